// The frame shared by the alignment searches: buffers, the exposure's
// threshold bitmap, the congruence before and after, and the acceptance test.
//
// Workspace layout (8 x width x height bytes, or allocated here when null):
// exposure bitmap (width x height), smoothing scratch (width x height), work
// image (RGB16, 6 x width x height). The reference bitmap is made by the
// caller (4 classes, smoothed with mode 2) and only read.
#include "engine/fusion/RV_alignframe.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/fusion/RV_alignpresets.h"
#include "engine/fusion/RV_fusion.h"

#include <cstring>

RV_AlignTuning RV_ReadAlignTuning()
{
    RV_AlignTuning t;
    t.scrollRadius = RV_align_scroll_radius;
    t.scrollEqualLinesXStop = RV_align_scroll_equallinesx_stop;
    t.scrollEqualLinesYStop = RV_align_scroll_equallinesy_stop;
    t.scrollSampleRate = RV_align_scroll_abtastrate;
    t.detailEqualLinesStop = RV_align_detail_equallines_stop;
    t.zoomPercent = RV_align_zoom_percent;
    t.zoomSteps = RV_align_zoom_steps;
    t.zoomCenterSteps = RV_align_zoom_centersteps;
    t.zoomSampleRate = RV_align_zoom_abtastrate;
    t.zoomSampleRateCenter = RV_align_zoom_abtastrateC;
    t.rotateMaxAngle = RV_align_rotate_maxangle;
    t.rotateAngleSteps = RV_align_rotate_anglesteps;
    t.rotateCenterSteps = RV_align_rotate_centersteps;
    t.rotateSampleRate = RV_align_rotate_abtastrate;
    t.rotateSampleRateCenter = RV_align_rotate_abtastrateC;
    t.minEquality = RV_def_pic_min_equality;
    t.minimumImprovement = RV_align_minimum_improvement;
    return t;
}

RV_AlignFrame::~RV_AlignFrame()
{
    RV_Free(m_owned);
}

int RV_AlignFrame::begin(void* workspace, const uint16_t* referenceImage, const uint16_t* image,
                         int width, int height, const uint8_t* referenceBitmap, size_t extraBytes,
                         bool flatTest, float* congruenceBefore, float* congruenceAfter)
{
    if (!referenceImage || !image || !congruenceBefore || !congruenceAfter)
        return RV_ERR_NOBUFFER;
    if (width < 1 || height < 1)
        return RV_ERR_UNUSABLE;
    m_width = width;
    m_height = height;
    m_congruenceAfter = congruenceAfter;
    m_tuning = RV_ReadAlignTuning();

    const size_t pixels = RV_SafeSize((size_t)width, (size_t)height);
    const size_t frameBytes = RV_SafeSize(pixels, 8);
    if (frameBytes == 0)
        return RV_ERR_NOMEM;
    const size_t ownBytes = workspace ? extraBytes : frameBytes + extraBytes;
    if (ownBytes < extraBytes)
        return RV_ERR_NOMEM;
    if (ownBytes > 0)
    {
        m_owned = RV_Alloc(ownBytes);
        if (!m_owned)
            return RV_ERR_NOMEM;
    }
    uint8_t* base = static_cast<uint8_t*>(workspace ? workspace : m_owned);
    m_bitmap = base;
    m_scratch = base + pixels;
    m_work = reinterpret_cast<uint16_t*>(base + 2 * pixels);
    if (extraBytes > 0)
        m_extra = workspace ? m_owned : static_cast<uint8_t*>(m_owned) + frameBytes;
    if (!referenceBitmap)
        return RV_ERR_NOMEM;
    m_reference = referenceBitmap;

    float low = 0.0f, mid = 0.0f, high = 0.0f;
    RV_convertToMTB(image, m_bitmap, width, height, &low, &mid, &high);
    if (high < 0.001f || low > 0.999f)
        return RV_ERR_UNUSABLE;
    if (flatTest && high - low < 0.0001f)
        return RV_ERR_UNUSABLE;

    RV_smoothMTB(2, width, height, m_bitmap, m_scratch);
    m_before = RV_calcMTBcongruence(referenceBitmap, m_bitmap, width, height);
    *congruenceBefore = m_before;
    if (m_before >= 0.99f)
        return RV_ERR_NOTHING_TO_DO;
    return RV_OK;
}

int RV_AlignFrame::finish(uint16_t* image)
{
    RV_convertToMTB(m_work, m_bitmap, m_width, m_height, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, m_width, m_height, m_bitmap, m_scratch);
    const float after = RV_calcMTBcongruence(m_reference, m_bitmap, m_width, m_height);
    *m_congruenceAfter = after;
    if (after > m_before + m_tuning.minimumImprovement && after >= m_tuning.minEquality)
    {
        std::memcpy(image, m_work, (size_t)m_width * m_height * 6);
        return RV_OK;
    }
    return RV_ERR_NOT_FOUND;
}
