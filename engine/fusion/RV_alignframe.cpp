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
#include "engine/core/RV_settings.h"
#include "engine/fusion/RV_alignpresets.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_fusionstripes.h"
#include "engine/fusion/RV_mtbluminance.h"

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
    t.lowPassCheck = RV_align_lowpass_check != 0;
    return t;
}

namespace
{
constexpr int kLumBins = RV_MTB_LUM_BINS;

// Luminance index of every pixel, (R wr + G wg + B wb) >> 16 with the
// luminance weights in 14-bit fixed point, as the threshold bitmaps use it.
void luminanceIndices(const uint16_t* image, uint16_t* lum, int width, int height)
{
    const RV_MTBLuminance index;
    rv_fusion::runStripes(height, rv_fusion::stripeCount(width, height), [&](int y0, int y1, int) {
        const size_t end = (size_t)y1 * width;
        for (size_t i = (size_t)y0 * width; i < end; ++i)
            lum[i] = (uint16_t)index(image + 3 * i);
    });
}

// A class threshold in the shadows (below about 24 of 255) lies where a few
// levels of sensor noise decide on which side a pixel falls; luminance
// indices within the band around it (about four levels of 255) cannot say
// where the scene lies. In a well-exposed frame that is a thin seam along the
// darkest edges; in a very dark frame, whose 17/50/83 % thresholds fall at a
// few levels of 255, it is most of the picture, which then shows noise
// instead of structure. Higher up the same noise is a small part of the
// level and the thresholds fall on real edges: no band there. Pixels in a
// band are marked RV_MTB_EXCLUDED after the smoothing; every congruence and
// candidate score counts only the other pixels, so only the pixels that
// record the scene decide the search and the acceptance.
constexpr float kNoiseFloor = 24.0f / 255.0f;
constexpr int kThresholdBand = 257;
constexpr uint8_t kExcluded = RV_MTB_EXCLUDED;

// Table over the luminance indices: 1 where an index lies within the band of
// one of the three thresholds (fractions of the index range, as the bitmaps
// give them) that lie in the noise floor. False when none does (the table is
// then all 0).
bool thresholdBands(const float thresholds[3], uint8_t* table)
{
    std::memset(table, 0, kLumBins);
    bool any = false;
    for (int j = 0; j < 3; ++j)
    {
        if (!(thresholds[j] < kNoiseFloor))
            continue;
        any = true;
        const int b = (int)(thresholds[j] * 16383.0f);
        const int from = b - kThresholdBand < 0 ? 0 : b - kThresholdBand;
        const int to = b + kThresholdBand > kLumBins - 1 ? kLumBins - 1 : b + kThresholdBand;
        std::memset(table + from, 1, (size_t)(to - from + 1));
    }
    return any;
}

// 5 x 5 box filter in place, edges repeated. `rows` holds 12 x width bytes.
void boxFilter5(uint16_t* lum, int width, int height, uint8_t* rows)
{
    uint16_t* copy = reinterpret_cast<uint16_t*>(rows);
    uint16_t* history = copy + width;  // three original rows, ring by row index
    uint32_t* sums = reinterpret_cast<uint32_t*>(history + 3 * (size_t)width);
    auto clampX = [width](int x) { return x < 0 ? 0 : (x >= width ? width - 1 : x); };
    auto clampY = [height](int y) { return y < 0 ? 0 : (y >= height ? height - 1 : y); };

    // Rows in stripes, each stripe with its own row copy.
    const int stripes = rv_fusion::stripeCount(width, height);
    uint16_t* copies = stripes > 1 ? RV_AllocArray<uint16_t>(RV_SafeSize((size_t)width, (size_t)stripes)) : nullptr;
    rv_fusion::runStripes(height, copies ? stripes : 1, [&](int y0, int y1, int stripe) {
        uint16_t* own = copies ? copies + (size_t)stripe * width : copy;
        for (int y = y0; y < y1; ++y)
        {
            uint16_t* row = lum + (size_t)y * width;
            std::memcpy(own, row, sizeof(uint16_t) * width);
            uint32_t sum = 0;
            for (int d = -2; d <= 2; ++d)
                sum += own[clampX(d)];
            for (int x = 0; x < width; ++x)
            {
                row[x] = (uint16_t)(sum / 5);
                sum += own[clampX(x + 3)];
                sum -= own[clampX(x - 2)];
            }
        }
    });
    RV_Free(copies);

    for (int x = 0; x < width; ++x)
        sums[x] = 0;
    for (int d = -2; d <= 2; ++d)
    {
        const uint16_t* row = lum + (size_t)clampY(d) * width;
        for (int x = 0; x < width; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < height; ++y)
    {
        uint16_t* row = lum + (size_t)y * width;
        uint16_t* saved = history + (size_t)(y % 3) * width;
        std::memcpy(saved, row, sizeof(uint16_t) * width);
        for (int x = 0; x < width; ++x)
            row[x] = (uint16_t)(sums[x] / 5);
        const int add = clampY(y + 3);
        if (add <= y)
            break;
        // Row max(y - 2, 0) leaves the window: its original is in the ring.
        const uint16_t* leaving = history + (size_t)((y >= 2 ? y - 2 : 0) % 3) * width;
        const uint16_t* entering = lum + (size_t)add * width;
        for (int x = 0; x < width; ++x)
            sums[x] += (uint32_t)entering[x] - leaving[x];
    }
}
// Marks the pixels of `bitmap` whose luminance in `image` lies in a
// threshold band; returns how many are left unmarked.
size_t excludeBands(const uint16_t* image, uint8_t* bitmap, int width, size_t pixels, const float thresholds[3])
{
    uint8_t table[kLumBins];
    if (!thresholdBands(thresholds, table))
        return pixels;
    const RV_MTBLuminance index;
    // Rows of `width` pixels in stripes, each counting its own marks.
    const int stripes = rv_fusion::stripeCount(width, (int)(pixels / (size_t)width));
    size_t marks[64] = {};
    rv_fusion::runStripes((int)(pixels / (size_t)width), stripes, [&](int y0, int y1, int stripe) {
        size_t count = 0;
        const size_t end = (size_t)y1 * width;
        for (size_t i = (size_t)y0 * width; i < end; ++i)
        {
            if (table[index(image + 3 * i)])
            {
                bitmap[i] = kExcluded;
                ++count;
            }
        }
        marks[stripe] = count;
    });
    size_t recorded = pixels;
    for (int k = 0; k < stripes; ++k)
        recorded -= marks[k];
    return recorded;
}
}  // namespace

float RV_calcLowPassCongruence(const uint16_t* image, int width, int height, const uint8_t* referenceBitmap,
                               uint8_t* buffer)
{
    if (!image || !referenceBitmap || !buffer || width < 1 || height < 1)
        return 0.0f;
    const size_t pixels = (size_t)width * (size_t)height;
    uint8_t* rows = static_cast<uint8_t*>(RV_Alloc(RV_SafeSize((size_t)width, 12)));
    if (!rows)
        return -1.0f;
    uint16_t* lum = reinterpret_cast<uint16_t*>(buffer);
    luminanceIndices(image, lum, width, height);
    boxFilter5(lum, width, height, rows);
    RV_Free(rows);

    // Thresholds at 17, 50 and 83 % of the sampled indices, as for the
    // plain bitmaps.
    uint32_t histogram[kLumBins];
    std::memset(histogram, 0, sizeof(histogram));
    const int stepX = width / 400 > 1 ? width / 400 : 1;
    const int stepY = height / 400 > 1 ? height / 400 : 1;
    uint32_t samples = 0;
    for (int y = 0; y < height; y += stepY)
        for (int x = 0; x < width; x += stepX, ++samples)
            ++histogram[lum[(size_t)y * width + x]];
    uint8_t classes[kLumBins];
    const uint32_t quantiles[3] = {samples * 17 / 100, samples / 2, samples * 83 / 100};
    int boundaries[3];
    float thresholds[3];
    uint32_t cumulative = 0;
    int bin = 0;
    for (int j = 0; j < 3; ++j)
    {
        while (bin < kLumBins - 1 && !(cumulative + histogram[bin] > quantiles[j]))
            cumulative += histogram[bin++];
        boundaries[j] = bin;
        thresholds[j] = bin >= kLumBins - 1 ? 1.0f : (float)bin / 16383.0f;
    }
    for (int i = 0; i < kLumBins; ++i)
        classes[i] = (uint8_t)((i >= boundaries[0]) + (i >= boundaries[1]) + (i >= boundaries[2]));
    // The marks of the threshold bands, taken before the classes overwrite
    // the indices.
    uint8_t bands[kLumBins];
    uint8_t* excluded = nullptr;
    if (thresholdBands(thresholds, bands))
    {
        excluded = static_cast<uint8_t*>(RV_Alloc(pixels));
        if (!excluded)
            return -1.0f;
        rv_fusion::runStripes(height, rv_fusion::stripeCount(width, height), [&](int y0, int y1, int) {
            const size_t end = (size_t)y1 * width;
            for (size_t i = (size_t)y0 * width; i < end; ++i)
                excluded[i] = bands[lum[i]];
        });
    }

    // Byte i of the bitmap lies in index i / 2, read before it: in place,
    // and so in one pass from the top (a stripe below would overwrite the
    // indices of the one above).
    for (size_t i = 0; i < pixels; ++i)
        buffer[i] = classes[lum[i]];
    RV_smoothMTBStriped(2, width, height, buffer, buffer + pixels);
    if (excluded)
    {
        rv_fusion::runStripes(height, rv_fusion::stripeCount(width, height), [&](int y0, int y1, int) {
            const size_t end = (size_t)y1 * width;
            for (size_t i = (size_t)y0 * width; i < end; ++i)
                if (excluded[i])
                    buffer[i] = kExcluded;
        });
        RV_Free(excluded);
    }
    return RV_calcMTBcongruence(referenceBitmap, buffer, width, height);
}

RV_AlignFrame::~RV_AlignFrame()
{
    RV_Free(m_owned);
}

int RV_AlignFrame::begin(void* workspace, const uint16_t* referenceImage, const uint16_t* image,
                         int width, int height, const uint8_t* referenceBitmap, size_t extraBytes,
                         bool flatTest, float* congruenceBefore, float* congruenceAfter,
                         bool markUnrecorded)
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
    RV_convertToMTBStriped(image, m_bitmap, width, height, &low, &mid, &high);
    if (high < 0.001f || low > 0.999f)
        return RV_ERR_UNUSABLE;
    if (flatTest && high - low < 0.0001f)
        return RV_ERR_UNUSABLE;

    RV_smoothMTBStriped(2, width, height, m_bitmap, m_scratch);
    // With the marks the search reads them from its bitmap; without, the
    // marked copy goes to the scratch (free after the smoothing) and serves
    // only the congruence before.
    uint8_t* marked = m_bitmap;
    if (!markUnrecorded)
    {
        std::memcpy(m_scratch, m_bitmap, pixels);
        marked = m_scratch;
    }
    const float thresholds[3] = {low, mid, high};
    const size_t recorded = excludeBands(image, marked, width, pixels, thresholds);
    // A frame that records less than a tenth of the picture clearly (a very
    // dark frame of a long series, the rest of which is noise floor) has
    // too few pixels to tell a real move from a fit to a few specks: it is
    // left as it is.
    if (recorded < pixels / 10)
        return RV_ERR_UNUSABLE;
    m_before = RV_calcMTBcongruence(referenceBitmap, marked, width, height);
    *congruenceBefore = m_before;
    if (m_before >= 0.99f)
        return RV_ERR_NOTHING_TO_DO;
    return RV_OK;
}

int RV_AlignFrame::finish(uint16_t* image)
{
    float thresholds[3] = {0.0f, 0.0f, 0.0f};
    RV_convertToMTBStriped(m_work, m_bitmap, m_width, m_height, &thresholds[0], &thresholds[1], &thresholds[2]);
    RV_smoothMTBStriped(2, m_width, m_height, m_bitmap, m_scratch);
    excludeBands(m_work, m_bitmap, m_width, (size_t)m_width * m_height, thresholds);
    const float after = RV_calcMTBcongruence(m_reference, m_bitmap, m_width, m_height);
    *m_congruenceAfter = after;
    if (!(after > m_before + m_tuning.minimumImprovement && after >= m_tuning.minEquality))
        return RV_ERR_NOT_FOUND;
    if (m_tuning.lowPassCheck)
    {
        // The bitmap and the scratch behind it are free now: the filter works there.
        const float lowBefore = RV_calcLowPassCongruence(image, m_width, m_height, m_reference, m_bitmap);
        const float lowAfter = RV_calcLowPassCongruence(m_work, m_width, m_height, m_reference, m_bitmap);
        if (lowBefore < 0.0f || lowAfter < 0.0f)
            return RV_ERR_NOMEM;
        if (!(lowAfter > lowBefore + m_tuning.minimumImprovement))
            return RV_ERR_NOT_FOUND;
    }
    const int width = m_width;
    const uint16_t* work = m_work;
    rv_fusion::runStripes(m_height, rv_fusion::stripeCount(m_width, m_height), [&](int y0, int y1, int) {
        std::memcpy(image + (size_t)y0 * width * 3, work + (size_t)y0 * width * 3, (size_t)(y1 - y0) * width * 6);
    });
    return RV_OK;
}
