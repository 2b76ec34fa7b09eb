// Series alignment: every exposure is moved, rotated, scaled and warped onto
// the master in passes of up to five steps (rotation, shift, zoom, mesh
// detail, micro detail), each step one batch of job threads, while the passes
// still improve the congruence; then the borders the moves left empty can be
// cropped away.
//
// The threshold bitmaps of very dark or very bright pictures say little, so
// the master and the extreme exposures are aligned as re-exposed pictures.
// Those re-exposures are made on copies: the master's pixels are never
// changed, and an extreme exposure receives the re-exposed-back result only
// when a step actually aligned it.
#include "model/exposureseries.h"

#include "services/hdrprogressthread.h"
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "engine/fusion/RV_alignpresets.h"
#include "engine/fusion/RV_borderpadding.h"
#include "model/alignmentthread.h"
#include "model/openclmanager.h"
#include "model/rawdevelopmentstate.h"
#include "model/seriesalignment.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_stripelambda.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace HDRSeriesAlignment
{
SPassLimits PassLimits(bool bMultiPass)
{
    RV_UI_SetAlignMultiPassMode(bMultiPass ? 1 : 0);
    SPassLimits limits;
    if (RV_UI_GetAlignMultiPassMode() != 0)
    {
        limits.iFewest = 2;
        limits.iMost = std::max(2, RV_align_mulitpass_maxpasses);
    }
    return limits;
}

bool RunsAnotherPass(int passesDone, const SPassLimits& limits, float fSumOfAverages)
{
    return passesDone < limits.iFewest ||
           (passesDone < limits.iMost && fSumOfAverages > RV_align_multipass_minimumimprove);
}

bool ResultMessage(int iCode, QString* text, unsigned int* type)
{
    const char* source = nullptr;
    unsigned int kind = 0;
    switch (iCode)
    {
        case RV_OK: source = "wurde erfolgreich ausgerichtet"; kind = 0; break;
        case RV_ERR_NOMEM: source = QT_TRANSLATE_NOOP("CExposureSeries", "nicht genug freier Speicher verfügbar"); kind = 2; break;
        case RV_ERR_NOBUFFER: source = QT_TRANSLATE_NOOP("CExposureSeries", "enthält einen Leerzeiger"); kind = 2; break;
        case RV_ERR_UNUSABLE: source = QT_TRANSLATE_NOOP("CExposureSeries", "enthält zu wenig Information"); kind = 1; break;
        case RV_ERR_NOTHING_TO_DO: source = QT_TRANSLATE_NOOP("CExposureSeries", "benötigt keine Ausrichtung"); kind = 1; break;
        case RV_ERR_NOT_FOUND: source = QT_TRANSLATE_NOOP("CExposureSeries", "erreichte keine Verbesserung"); kind = 1; break;
        default: return false;
    }
    if (text)
        *text = QCoreApplication::translate("CExposureSeries", source);
    if (type)
        *type = kind;
    return true;
}

bool ExcludesExposure(int iCode, bool bDetailStep)
{
    return iCode == RV_ERR_UNUSABLE || (bDetailStep && iCode == RV_ERR_NOTHING_TO_DO);
}

int GrowCropRectangle(int& left, int& top, int& right, int& bottom, int width, int height)
{
    int steps = 0;
    while (steps < 1000 && (right - left < 500 || bottom - top < 500))
    {
        if (right - left < 500)
        {
            --left;
            ++right;
        }
        if (bottom - top < 500)
        {
            --top;
            ++bottom;
        }
        left = std::max(0, left);
        top = std::max(0, top);
        right = std::min(width, right);
        bottom = std::min(height, bottom);
        ++steps;
    }
    return steps;
}
}  // namespace HDRSeriesAlignment

namespace
{
using namespace HDRSeriesAlignment;

constexpr unsigned int uiCATEGORY = 6;

QString seriesText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

void message(const QString& text, unsigned int type)
{
    HDRProgressThread::AddMessage(uiCATEGORY, text, type);
}

// "RV_calcPixelReExposePicture" in place from exposure value `from` to `to`.
void reExpose(unsigned short* image, int width, int height, float from, float to)
{
    auto params = std::make_unique<RV_Params>();
    std::memset(static_cast<void*>(params.get()), 0, sizeof(RV_Params));
    params->p[0][0] = from;
    params->p[1][0] = to;
    OpenCLManager::getInstance()->executeKernel("RV_calcPixelReExposePicture", (uint32_t)width, (uint32_t)height,
                                                image, image, 6, 6, params.get(), -1, 0.0f, 0.0f, true, true);
}

// A copy of an RGB16 image re-exposed from `from` to `to`, into `into` when
// given (a block of width * height * 3 values the caller owns), else into a
// new block; null without memory.
unsigned short* reExposedCopy(const unsigned short* image, int width, int height, float from, float to,
                              unsigned short* into = nullptr)
{
    const size_t count = RV_SafeSize((size_t)width, (size_t)height, 3);
    unsigned short* copy = into ? into : count ? RV_AllocArray<unsigned short>(count) : nullptr;
    if (!copy)
        return nullptr;
    // Fresh memory is copied in row stripes on the task pool: its pages are
    // first touched on every worker instead of on this thread.
    const size_t rowValues = (size_t)width * 3;
    rv_stripes::runStripes(height, rv_stripes::stripeCount(count, size_t(1) << 16, height),
                           [&](int y0, int y1, int) {
                               std::memcpy(copy + (size_t)y0 * rowValues, image + (size_t)y0 * rowValues,
                                           (size_t)(y1 - y0) * rowValues * sizeof(unsigned short));
                           });
    reExpose(copy, width, height, from, to);
    return copy;
}

// Crops an RGB16 image of width columns to [left, right) x [top, bottom) in place.
void cropInPlace(unsigned short* image, int width, int left, int top, int right, int bottom)
{
    const size_t rowValues = (size_t)(right - left) * 3;
    for (int y = top; y < bottom; ++y)
        std::memmove(image + (size_t)(y - top) * rowValues, image + ((size_t)y * width + left) * 3,
                     rowValues * sizeof(unsigned short));
}

// One taking-part exposure during a call.
struct SAligned
{
    CExposure* exposure = nullptr;
    int index = 0;                 // list index
    unsigned short* copy = nullptr;  // re-exposed copy the jobs align, or null
    float exposureValue = -1.0f;   // the value the copy was re-exposed to, -1 when not
    bool excluded = false;
    bool passSuccess = false;
    bool everAligned = false;
    unsigned short* image() const { return copy ? copy : exposure->m_pusBuffer; }
};

struct SStep
{
    EAlignmentType type;
    const char* message;
    const char* timing;
    bool detail;  // detail and micro-detail steps
};
}  // namespace

void CExposureSeries::Align(int iFirstDetailPass, bool bShift, bool bRotate, bool bZoom, bool bDetail,
                            bool bMicroDetail, float fSearchRadius, float fAccuracy, bool bAutoCrop,
                            int iResampleMode, bool bMultiPass, CExposure* pOnly, bool bUnused)
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    (void)bUnused;
    HDRProgressThread::OpenCategory(uiCATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
    RV_UI_SetAlignQualityValues(g_sRAWDevelopmentState.GetAlignQualityByCheckdState());
    RV_UI_SetShowExexcuteKernelOutput(0);
    RV_UI_CalcZoomTable(iResampleMode);
    RV_Diag(RV_DIAG_TIMING, "%s\n", std::string(61, '_').c_str());
    RV_Diag(RV_DIAG_INFO, "Alignment -> Radius: %f Quality: %f\n", (double)fSearchRadius, (double)fAccuracy);
    HDRProgressThread::AddMessage(uiCATEGORY, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Bildausrichtung")), 0, 0.0f);

    const int enabled = (bShift ? 1 : 0) + (bRotate ? 1 : 0) + (bZoom ? 1 : 0) + (bDetail ? 1 : 0) +
                        (bMicroDetail ? 1 : 0);
    float stepProgress = (bShift ? 0.85f : 0.95f) / (float)std::max(1, enabled);

    // The scratch buffer the preparation's noise reduction left behind (16
    // bytes per pixel) is taken over rather than freed, see `held` below.
    size_t heldBytes = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> held(static_cast<unsigned char*>(RV_TakeBuffer(&heldBytes)),
                                                          RV_Free);
    RV_ClearBuffer();
    CreateLuminanceRGBFromMaster();
    CExposure* master = nullptr;
    for (CExposure* exposure : m_vExposures)
        if (exposure->m_bMaster)
            master = exposure;
    if (!master || !master->m_pusBuffer)
    {
        RV_UI_SetShowExexcuteKernelOutput(1);
        return;
    }

    int width = (int)m_uiWidth;
    int height = (int)m_uiHeight;
    const double alignStart = RV_UI_GetActualTime();

    // The reference: the smoothed bitmap of a re-exposed copy of the
    // master. The master never changes while it is aligned to, so the
    // bitmap serves every pass and is made anew only after a crop; the
    // copy and the smoothing scratch are given back as soon as it is made,
    // before the jobs take their work buffers.
    message(seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Masterbild wird temporär umbelichtet")), 0);
    const float masterLuminance = RV_UI_GetAverageLuminance(master->m_pusBuffer, (float)width, (float)height);
    const size_t pixels = RV_SafeSize((size_t)width, (size_t)height);

    std::vector<SAligned> aligned;
    for (int i = 0; i < m_vExposures.size(); ++i)
    {
        CExposure* exposure = m_vExposures[i];
        if (exposure == master || exposure->m_bSynthetic)
            continue;
        if (pOnly && exposure != pOnly)
            continue;
        SAligned a;
        a.exposure = exposure;
        a.index = i;
        aligned.push_back(a);
    }
    const int P = (int)aligned.size();

    // Each job's passes and candidate batches run on the task pool, so a
    // few jobs at once keep it busy (CAlignmentScheduler::StripedJobs), while
    // each holds a work buffer of 8 bytes per pixel. The jobs of a step run
    // in waves of that many, so job k takes work buffer k modulo the wave
    // size: a small pool of buffers handed on from wave to wave instead of
    // one per exposure. A buffer that cannot be had leaves its jobs to
    // allocate their own.
    const int threads = std::min(RV_UI_getPossibleThreadsFromMemorySize((unsigned)width, (unsigned)height, 8),
                                 CAlignmentScheduler::StripedJobs());
    const int workCount = std::min(CAlignmentScheduler::ConcurrencyLimitFor(threads), P);
    const size_t workStride = (RV_SafeSize(pixels, 8) + 63) & ~size_t(63);

    // The held scratch buffer is already in memory: when the work buffers
    // fit in it, it first holds the reference's copy and smoothing scratch
    // (7 bytes per pixel), then the work buffers, so that none of them has
    // its pages cleared by the system on the first touch (on eight threads
    // that clearing took longer than the alignment's own passes). A buffer
    // too small, or much larger than the work buffers, is freed, so that
    // the alignment never holds more memory than it would allocate.
    const size_t workBytes = workCount > 0 ? RV_SafeSize(workStride, (size_t)workCount) : 0;
    if (workBytes == 0 || heldBytes < workBytes || heldBytes - workBytes > workBytes / 8)
        held.reset();
    unsigned char* block = held.get();

    uint8_t* referenceBitmap = RV_AllocArray<uint8_t>(pixels);
    auto makeReferenceBitmap = [&]() {
        const size_t smoothOffset = (RV_SafeSize(pixels, 6) + 63) & ~size_t(63);
        unsigned short* reference =
            reExposedCopy(master->m_pusBuffer, width, height, 0.5f, 1.0f - masterLuminance,
                          block ? reinterpret_cast<unsigned short*>(block) : nullptr);
        uint8_t* smoothBitmap = !reference ? nullptr
                                : block    ? block + smoothOffset
                                           : RV_AllocArray<uint8_t>((size_t)width * (size_t)height);
        const bool made = smoothBitmap != nullptr;
        if (made)
        {
            RV_convertToMTBStriped(reference, referenceBitmap, width, height, nullptr, nullptr, nullptr);
            RV_smoothMTBStriped(2, width, height, referenceBitmap, smoothBitmap);
        }
        if (!block)
        {
            RV_Free(smoothBitmap);
            RV_Free(reference);
        }
        return made;
    };
    const auto outOfMemory = []() {
        HDRProgressThread::AddMessage(
            uiCATEGORY, QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
            2);
    };
    if (!referenceBitmap || !makeReferenceBitmap())
    {
        outOfMemory();
        message(seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Masterbild wird wieder hergestellt")), 0);
        RV_Free(referenceBitmap);
        RV_UI_SetShowExexcuteKernelOutput(1);
        return;
    }
    bool referenceCropped = false;
    RV_Diag(RV_DIAG_INFO, "%d Pictures found for alignment\n", P);

    // Extreme exposures are aligned as re-exposed copies.
    if (enabled > 0 && P > 0)
    {
        const double start = RV_UI_GetActualTime();
        for (SAligned& a : aligned)
        {
            const float l = RV_UI_GetAverageLuminance(a.exposure->m_pusBuffer, (float)width, (float)height);
            if (l > 0.02f && l < 0.98f)
                continue;
            const float t = RV_pow(1.0f - l, 2.0f);
            RV_Diag(RV_DIAG_INFO, "Luminance: %f -> %f\n", (double)l, (double)t);
            message(a.exposure->m_sFileName + QLatin1Char(' ') + seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "wird temporär umbelichtet")), 0);
            a.copy = reExposedCopy(a.exposure->m_pusBuffer, width, height, 0.5f, t);
            if (a.copy)
                a.exposureValue = t;
            else
                RV_Diag(RV_DIAG_WARNING, "No memory for the re-exposed copy: aligned as it is\n");
        }
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms Umbelichtung\n", RV_UI_CalcTimeDifference(start));
    }

    const SPassLimits limits = PassLimits(bMultiPass);
    const int divisor = P;
    RV_Diag(RV_DIAG_INFO, "Using up to %d threads at 32BIT\n", threads);
    std::vector<unsigned char*> workBuffers((size_t)std::max(0, workCount), nullptr);
    for (size_t k = 0; k < workBuffers.size(); ++k)
        workBuffers[k] = block ? block + k * workStride : RV_AllocArray<unsigned char>(RV_SafeSize(pixels, 8));

    stepProgress /= (float)limits.iMost;
    const float cropProgress = 0.1f / (float)limits.iMost;
    float progress = 0.0f;

    float averages[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};  // S, R, Z, D, M
    enum { S = 0, R = 1, Z = 2, D = 3, M = 4 };
    bool detailDone = false, microDone = false;
    int pass = 0;
    float overall = 0.0f;

    // The shift runs first: a turn about a pivot near the border imitates a
    // shift of a pixel or two well enough to be accepted, and would then
    // leave a real shift corrected by a small rotation.
    const SStep steps[5] = {
        {eAlignShift, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Verschiebungs-Bildausrichtung"), "AlignScroll Gesamt", false},
        {eAlignRotate, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Rotate-Bildausrichtung"), "AlignRotate Gesamt", false},
        {eAlignZoom, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Zoom-Bildausrichtung"), "AlignZoom Gesamt", false},
        {eAlignDetail, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Detail-Bildausrichtung"), "AlignDetail Gesamt", true},
        {eAlignMicroDetail, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Mikrodetail-Bildausrichtung"), "AlignMikro Gesamt", true},
    };
    const int stepAverage[5] = {S, R, Z, D, M};

    while (RunsAnotherPass(pass, limits, averages[S] + averages[R] + averages[Z] + averages[D] + averages[M]))
    {
        if (referenceCropped && !makeReferenceBitmap())
        {
            // The passes done so far stand.
            outOfMemory();
            break;
        }
        referenceCropped = false;
        ++pass;
        for (SAligned& a : aligned)
            a.passSuccess = false;
        int left = 0, top = 0, right = width, bottom = height;

        for (int s = 0; s < 5; ++s)
        {
            const SStep& step = steps[s];
            bool runs = false;
            switch (step.type)
            {
                case eAlignRotate: runs = bRotate; break;
                case eAlignShift: runs = bShift; break;
                case eAlignZoom: runs = bZoom; break;
                case eAlignDetail: runs = bDetail && !detailDone && pass >= iFirstDetailPass; break;
                default: runs = bMicroDetail && !microDone && pass >= iFirstDetailPass; break;
            }
            float& average = averages[stepAverage[s]];
            if (!runs)
            {
                average = 0.0f;
                continue;
            }
            message(seriesText(step.message), 0);
            const double start = RV_UI_GetActualTime();
            CAlignmentScheduler scheduler(threads);
            std::vector<SAligned*> jobOwners;
            for (SAligned& a : aligned)
            {
                if (a.excluded)
                    continue;
                CAlignmentThread* job = scheduler.Enqueue(step.type);
                const int k = (int)jobOwners.size();
                job->m_pExposure = a.exposure;
                // The searches compare with the reference bitmap; the master
                // itself is only checked for being there.
                job->m_pSource = master->m_pusBuffer;
                job->m_pTarget = a.image();
                job->m_iWidth = width;
                job->m_iHeight = height;
                job->m_fAccuracy = fAccuracy;
                job->m_fSearchRadius = fSearchRadius;
                if (step.type == eAlignRotate || step.type == eAlignZoom || step.type == eAlignDetail)
                    job->m_fDetailThreshold = 0.9f;
                if (step.type == eAlignDetail)
                    job->m_iGridSize = 64;
                job->m_pReferenceBitmap = referenceBitmap;
                job->m_iIndex = a.index;
                job->m_iResampleMode = iResampleMode;
                job->m_iPass = pass;
                job->m_pWorkBuffer = workCount > 0 ? workBuffers[(size_t)(k % workCount)] : nullptr;
                jobOwners.push_back(&a);
            }
            scheduler.Process();

            float sum = 0.0f;
            bool anySuccess = false;
            const QVector<CAlignmentThread*>& jobs = scheduler.Threads();
            for (int j = 0; j < jobs.size(); ++j)
            {
                const CAlignmentThread* job = jobs[j];
                SAligned& a = *jobOwners[(size_t)j];
                QString text;
                unsigned int type = 0;
                if (ResultMessage(job->m_iResult, &text, &type))
                    HDRProgressThread::AddMessage(uiCATEGORY, a.exposure->m_sFileName + QLatin1Char(' ') + text, type,
                                                  progress);
                if (job->m_iResult == RV_OK)
                {
                    sum += job->m_fCongruenceAfter - job->m_fCongruenceBefore;
                    a.passSuccess = true;
                    a.everAligned = true;
                    anySuccess = true;
                }
                if (ExcludesExposure(job->m_iResult, step.detail))
                    a.excluded = true;
                RV_Diag(RV_DIAG_INFO, "%d to Master - from %f to %f - Error:%d\n", j, (double)job->m_fCongruenceBefore,
                            (double)job->m_fCongruenceAfter, job->m_iResult);
                if (!step.detail)
                {
                    left = std::max(left, job->m_iCropLeft);
                    top = std::max(top, job->m_iCropTop);
                    right = std::min(right, job->m_iCropRight);
                    bottom = std::min(bottom, job->m_iCropBottom);
                }
            }
            average = divisor > 0 ? sum / (float)divisor : 0.0f;
            RV_Diag(RV_DIAG_TIMING, "%11.4f ms %s\n", RV_UI_CalcTimeDifference(start), step.timing);
            progress += stepProgress;
            HDRProgressThread::AddMessage(uiCATEGORY, progress);
            if (!anySuccess && step.type == eAlignDetail)
                detailDone = true;
            if (!anySuccess && step.type == eAlignMicroDetail)
                microDone = true;
        }

        if (RV_align_skip_on_no_change == 1)
            for (SAligned& a : aligned)
                if (!a.passSuccess)
                    a.excluded = true;

        if (bAutoCrop && (left > 0 || top > 0 || right < width || bottom < height))
        {
            const double start = RV_UI_GetActualTime();
            message(seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Unnötige Bereiche werden entfernt")), 0);
            RV_Diag(RV_DIAG_INFO, "Cropping Images\n");
            RV_Diag(RV_DIAG_INFO, "Old size: %d/%d - %u/%u\n", width, height, m_uiWidthPrev, m_uiHeightPrev);
            RV_Diag(RV_DIAG_INFO, "Planned Size: %d,%d - %d,%d\n", left, top, right, bottom);
            const int count = GrowCropRectangle(left, top, right, bottom, width, height);
            RV_Diag(RV_DIAG_INFO, "Count: %d Cropped Size: %d,%d - %d,%d\n", count, left, top, right, bottom);
            if (right > left && bottom > top && Resize(left, top, right, bottom, false) == 0 &&
                (int)m_uiWidth == right - left && (int)m_uiHeight == bottom - top)
            {
                // The copies follow the exposures: the reference bitmap is
                // made anew from the cropped master before the next pass, the
                // aligned copies are cropped alike.
                for (SAligned& a : aligned)
                    if (a.copy)
                        cropInPlace(a.copy, width, left, top, right, bottom);
                width = (int)m_uiWidth;
                height = (int)m_uiHeight;
                referenceCropped = true;
                RV_Diag(RV_DIAG_INFO, "New size: %d/%d - %u/%u\n", width, height, m_uiWidthPrev, m_uiHeightPrev);
            }
            progress += cropProgress;
            RV_Diag(RV_DIAG_TIMING, "%11.4f ms Alignment Rescale\n", RV_UI_CalcTimeDifference(start));
        }

        RV_Diag(RV_DIAG_INFO, "Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                    (double)averages[S], (double)averages[R], (double)averages[Z], (double)averages[D],
                    (double)averages[M]);
        overall += averages[S] + averages[R] + averages[Z] + averages[D] + averages[M];
    }
    RV_Diag(RV_DIAG_INFO, "Overall Improvement: %7.5f\n", (double)overall);
    if (!block)
        for (unsigned char* buffer : workBuffers)
            RV_Free(buffer);
    held.reset();

    // An aligned copy goes back into its exposure, re-exposed to the value
    // it was shot at; an exposure that no step moved keeps its pixels.
    if (enabled > 0 && P > 0)
    {
        const double start = RV_UI_GetActualTime();
        for (SAligned& a : aligned)
        {
            if (a.copy && a.everAligned)
            {
                std::memcpy(a.exposure->m_pusBuffer, a.copy, (size_t)width * height * 6);
                reExpose(a.exposure->m_pusBuffer, width, height, a.exposureValue, 0.5f);
            }
            RV_Free(a.copy);
            a.copy = nullptr;
        }
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms Zurückbelichtung\n", RV_UI_CalcTimeDifference(start));
    }
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Alignment Full\n", RV_UI_CalcTimeDifference(alignStart));

    message(seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Masterbild wird wieder hergestellt")), 0);

    // Synthetic exposures anew from the master, then every preview image.
    message(seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Erstelle Preview Belichtungsreihe")), 0);
    const double start = RV_UI_GetActualTime();
    {
        const int previewThreads = RV_UI_getPossibleThreadsFromMemorySize((unsigned)width, (unsigned)height, 0);
        RV_Diag(RV_DIAG_INFO, "Using up to %d threads at 32BIT\n", previewThreads);
        CAlignmentScheduler scheduler(previewThreads);
        for (CExposure* exposure : m_vExposures)
        {
            if (exposure->m_bSynthetic && exposure->m_pusBuffer && exposure != master &&
                exposure->m_uiWidth == master->m_uiWidth && exposure->m_uiHeight == master->m_uiHeight)
            {
                std::memcpy(exposure->m_pusBuffer, master->m_pusBuffer, (size_t)width * height * 6);
                reExpose(exposure->m_pusBuffer, width, height, 0.5f, exposure->m_fExposureValue);
            }
            CAlignmentThread* job = scheduler.Enqueue(eAlignRebuildPreview);
            job->m_pExposure = exposure;
        }
        scheduler.Process();
    }
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms build Preview exposure\n", RV_UI_CalcTimeDifference(start));
    RV_Free(referenceBitmap);
    HDRProgressThread::AddMessage(uiCATEGORY, 1.0f);
    RV_UI_SetShowExexcuteKernelOutput(1);
}

bool CExposureSeries::FillBorderPadding()
{
    std::vector<uint16_t*> frames;
    for (CExposure* exposure : m_vExposures)
        if (exposure->m_bActive && !exposure->m_bSynthetic && exposure->m_pusBuffer &&
            exposure->m_uiWidth == m_uiWidth && exposure->m_uiHeight == m_uiHeight)
            frames.push_back(exposure->m_pusBuffer);
    int filled = 0;
    if (frames.size() < 2 ||
        RV_UI_fillBorderPadding(frames.data(), (int)frames.size(), (int)m_uiWidth, (int)m_uiHeight, &filled) != RV_OK ||
        filled == 0)
        return false;
    RV_Diag(RV_DIAG_INFO, "Padding filled in %d frames\n", filled);
    CAlignmentScheduler scheduler(
        RV_UI_getPossibleThreadsFromMemorySize((unsigned)m_uiWidth, (unsigned)m_uiHeight, 0));
    for (CExposure* exposure : m_vExposures)
    {
        CAlignmentThread* job = scheduler.Enqueue(eAlignRebuildPreview);
        job->m_pExposure = exposure;
    }
    scheduler.Process();
    return true;
}

void CExposureSeries::AlignAndOptimizeFromDialog(CExposure* pOnly, bool bUnused)
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    const SRAWDevelopmentState& dialog = g_sRAWDevelopmentState;
    SetLuminanceRGBBySliderValues();

    bool changed = false;
    if (dialog.m_bAlignmentGroupBox &&
        (dialog.m_bAlignmentDisplacementCheckBox || dialog.m_bAlignmentRotateCheckBox ||
         dialog.m_bAlignmentZoomCheckBox || dialog.m_bAlignmentDetailCheckBox ||
         dialog.m_bAlignmentMicroDetailsCheckBox))
    {
        Align(2, dialog.m_bAlignmentDisplacementCheckBox, dialog.m_bAlignmentRotateCheckBox,
              dialog.m_bAlignmentZoomCheckBox, dialog.m_bAlignmentDetailCheckBox,
              dialog.m_bAlignmentMicroDetailsCheckBox, DialogSliderValue(dialog.m_fAlignmentSearchRadiusSlider),
              DialogSliderValue(dialog.m_fAlignmentAccuracySlider), dialog.m_bAlignmentAutoCropCheckBox,
              dialog.m_iAlignmentReduceArtifactsComboBox, dialog.m_bAlignmentAlignGeneticCheckBox, pOnly, bUnused);
        changed = true;
    }
    if (dialog.m_bOptimizeGroupBox && dialog.m_bOptimizeExposureCheckBox)
    {
        OptimizeLatitudeExpose();
        changed = true;
    }
    if (changed)
        UpdateSynthetics();
    if (dialog.m_bDeGhostGroupBox && !pOnly)
        CalcDeGhostWeights(dialog.m_fDeGhostSlider);
}
