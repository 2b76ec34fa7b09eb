// The merge of the series into its 16-bit HDR result: one automatic weight
// map per active exposure (by the chosen merge operator or a detail-removal
// driver), normalisation, smoothing, the fusion in row bands on the task
// pool, the dynamic range, the ghost luminance balance and the finishing
// operators (noise reduction, weighted black and white point, sharpening for
// focus stacking, luminance map).
//
// In full-size mode the merge runs two passes: the preview first (silent),
// then the full size (reported); in preview mode only the preview pass.
//
// De-ghosting changes only the pixels its moving regions mark: where the
// manual maps hold a region's mark, those bands are merged once with the
// marks left out before the fusion proper, and the automatic black and white
// point are measured on those values, so the rest of the picture keeps the
// stretch of the merge without de-ghosting; the luminance balance gives the
// marked pixels the merge's tone and blends the regions into those values
// at their outlines.
//
// Memory at full size: the exposures whose manual maps are unpainted share
// one zero map in the fusion, and the weight maps are blurred in place, as
// many at once as there are threads, each with a few small rows of its own.
//
// A step whose memory cannot be had stops the merge with a message and a
// false result. The weight maps, their normalisation and their smoothing
// fail before the fusion writes anything, so the pass's result buffer keeps
// the previous merge; the fusion needs no memory of its own and cannot fail
// half-way. Only the ghost luminance balance, after the fusion, leaves the
// new merge without its balance when it fails. A weight operator that is not
// built yet is not fatal: it is named in the warning of missing operators.
#include "model/exposureseries.h"

#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/alignmentthread.h"
#include "model/hdroperatordockstate.h"
#include "model/mainwindowstate.h"
#include "model/mergestripes.h"
#include "model/missingoperators.h"
#include "model/openclmanager.h"
#include "model/rawdevelopmentstate.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_stripelambda.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int uiCATEGORY = 3;
constexpr const char* szAVERAGE_KERNEL = "RV_calcPixelHDRaverage";

QString mergeText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

// Diagnostic lines of one merge: printed while the engine's kernel output is
// on (some always). They stay on the console: none reaches the progress
// display.
class CMergeLog
{
public:
    CMergeLog() : m_bShow(RV_UI_GetShowExexcuteKernelOutput() != 0) {}

    void Line(const std::string& line, bool always = false)
    {
        if (!m_bShow && !always)
            return;
        RV_Diag(RV_DIAG_INFO, "%s\n", line.c_str());
        std::fflush(stdout);
    }
    void Time(double start, const char* what, bool always = false)
    {
        Line(Format("%11.4f ms %s", RV_UI_CalcTimeDifference(start), what), always);
    }
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)))
    {
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        return text;
    }
    bool Showing() const { return m_bShow; }

private:
    bool m_bShow;
};

// The flat mask curve of the finishing operators: six points (x, 1).
void setFlatCurve(float* slot)
{
    for (int i = 0; i < 6; ++i)
    {
        slot[2 * i] = 0.2f * (float)i;
        slot[2 * i + 1] = 1.0f;
    }
}

void zeroSlots(RV_Params& params)
{
    std::memset(params.p, 0, sizeof params.p);
}

void clearRecord(RV_HDR_DATA& data)
{
    std::memset(static_cast<void*>(&data), 0, sizeof data);
}

// The first failing result of a finished batch of jobs; RV_OK when every
// job succeeded.
int firstFailure(const CAlignmentScheduler& scheduler)
{
    for (const CAlignmentThread* job : scheduler.Threads())
        if (job->m_iResult != RV_OK)
            return job->m_iResult;
    return RV_OK;
}

// Reports a merge step that failed; the merge then stops.
void reportFailure(int result)
{
    const QString text =
        result == RV_ERR_NOMEM
            ? QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.")
            : mergeText(QT_TRANSLATE_NOOP("CExposureSeries", "Die HDR-Erzeugung ist fehlgeschlagen (Fehler %1).")).arg(result);
    HDRProgressThread::AddMessage(uiCATEGORY, text, 2);
}

// At full size the exposures whose manual maps are unpainted share one zero
// map (`zero`, made here when needed): the fusion reads every ghost map
// whole, and reading brings a map's memory in even where nothing was ever
// written. The maps are checked side by side on the task pool. Without
// memory for the shared map each keeps its own, which holds the same zeros.
void shareZeroGhostMaps(const QVector<CExposure*>& active, RV_HDR_DATA& data, int width, int height,
                        std::unique_ptr<int16_t, void (*)(void*)>& zero)
{
    zero.reset();
    const int n = active.size();
    std::vector<char> unpainted((size_t)n, 0);
    rv_stripes::runStripes(n, std::min(n, RV_StripeCount()), [&](int first, int end, int) {
        for (int k = first; k < end; ++k)
            unpainted[(size_t)k] = data.ghosts[k] && active[k]->ManualMapIsZero() ? 1 : 0;
    });
    for (int k = 0; k < n; ++k)
    {
        if (!unpainted[(size_t)k])
            continue;
        if (!zero)
            zero.reset(RV_AllocArrayZero<int16_t>(RV_SafeSize((size_t)width, (size_t)height)));
        if (!zero)
            return;
        data.ghosts[k] = zero.get();
    }
}

// The merge's row bands on the engine's task pool, one task per band
// [ends[i - 1], ends[i]) (the first from row 0), the first on the calling
// thread: `band(rowStart, rowEnd)` returns an engine result. Each band is
// computed from the record alone, so the order in which the pool runs them
// does not change the output. The first failing result in band order; RV_OK
// when every band succeeded.
template <class Band>
int runBands(const std::vector<int>& ends, Band band)
{
    const int bands = (int)ends.size();
    std::vector<int> results((size_t)bands, RV_OK);
    rv_stripes::runStripes(bands, bands, [&](int first, int end, int) {
        for (int i = first; i < end; ++i)
            results[(size_t)i] = band(i > 0 ? ends[(size_t)i - 1] : 0, ends[(size_t)i]);
    });
    for (const int result : results)
        if (result != RV_OK)
            return result;
    return RV_OK;
}

// The ends of the 32-band split of the normalisation and the luminance map.
std::vector<int> mergeBands(int height)
{
    std::vector<int> ends;
    for (int j = 1; j <= HDRMergeStripes::iJOBS; ++j)
        ends.push_back(HDRMergeStripes::StripeEnd(j, height));
    return ends;
}

// The ends of the fusion's 64 bands (its two halves of 32).
std::vector<int> fusionBands(int height)
{
    std::vector<int> ends;
    for (int half = 0; half < 2; ++half)
        for (int j = 1; j <= HDRMergeStripes::iJOBS; ++j)
            ends.push_back(HDRMergeStripes::FusionStripeEnd(half, j, height));
    return ends;
}

// De-ghosting changes only its moving regions, so the black and white point
// of the merge are measured as if they were not there, and the regions are
// blended into the merge without them at their outlines: the pixels whose ghost
// maps hold a region's mark (`marks`, ascending) and their values merged with
// the marks left out (`values`, three channels each), for which the bands
// holding marks are merged once before the fusion proper overwrites them.
// Maps that are the shared zero map hold no marks. Both stay empty when no
// map of the pass holds one. RV_OK, or the fusion's or the memory's failure.
int mergeWithoutRegionMarks(RV_HDR_DATA& data, int n, const int16_t* zero, std::vector<size_t>& marks,
                            std::vector<uint16_t>& values)
{
    marks.clear();
    values.clear();
    const int width = data.width, height = data.height;
    std::vector<const int16_t*> maps;
    for (int k = 0; k < n; ++k)
        if (data.ghosts[k] && data.ghosts[k] != zero)
            maps.push_back(data.ghosts[k]);
    if (maps.empty() || width <= 0 || height <= 0)
        return RV_OK;
    try
    {
        std::vector<char> rows((size_t)height, 0);
        rv_stripes::runStripes(height, std::min(height, RV_StripeCount()), [&](int first, int end, int) {
            for (int y = first; y < end; ++y)
                for (const int16_t* map : maps)
                {
                    const int16_t* row = map + (size_t)y * width;
                    bool marked = false;
                    for (int x = 0; x < width; ++x)
                        marked |= row[x] == RV_GHOST_REGION_MARK;
                    if (marked)
                    {
                        rows[(size_t)y] = 1;
                        break;
                    }
                }
        });
        for (int y = 0; y < height; ++y)
            if (rows[(size_t)y])
                for (int x = 0; x < width; ++x)
                {
                    const size_t i = (size_t)y * width + x;
                    for (const int16_t* map : maps)
                        if (map[i] == RV_GHOST_REGION_MARK)
                        {
                            marks.push_back(i);
                            break;
                        }
                }
        if (marks.empty())
            return RV_OK;
        int result;
        {
            const RV_RegionMarksLeftOut withoutRegions;
            result = runBands(fusionBands(height), [&](int rowStart, int rowEnd) {
                const bool marked =
                    std::any_of(rows.begin() + rowStart, rows.begin() + rowEnd, [](char row) { return row != 0; });
                return marked ? RV_UI_calcHDRfusion(&data, rowStart, rowEnd) : RV_OK;
            });
        }
        if (result != RV_OK)
            return result;
        values.resize(marks.size() * 3);
        for (size_t k = 0; k < marks.size(); ++k)
            std::copy(data.output + marks[k] * 3, data.output + marks[k] * 3 + 3, values.begin() + (ptrdiff_t)k * 3);
        return RV_OK;
    }
    catch (const std::bad_alloc&)
    {
        marks.clear();
        values.clear();
        return RV_ERR_NOMEM;
    }
}
}  // namespace

void CExposureSeries::TakeMergeSettings()
{
    m_sMergeSettings.sDock = g_sHDROperatorDockState;
    m_sMergeSettings.fDeGhostBlend = g_sRAWDevelopmentState.m_fDeGhostBlendSlider;
    m_sMergeSettings.bTaken = true;
}

bool CExposureSeries::HDR(bool bForce, bool bUnused)
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    (void)bUnused;
    // The settings this merge reads: the copy taken when it was started, else
    // the records as they are now.
    SMergeSettings settings = m_sMergeSettings;
    m_sMergeSettings.bTaken = false;
    if (!settings.bTaken)
    {
        settings.sDock = g_sHDROperatorDockState;
        settings.fDeGhostBlend = g_sRAWDevelopmentState.m_fDeGhostBlendSlider;
    }
    static double hdr_lasttime = 0.0;

    if (!bForce && !HasStateChanged(true))
        return false;

    // The record holds at most 19 exposures, and a merge without any active
    // exposure has nothing to fuse: both are refused before anything changes.
    const int activeCount = GetNumActive();
    if (activeCount == 0)
    {
        HDRProgressThread::AddMessage(uiCATEGORY, mergeText(QT_TRANSLATE_NOOP("CExposureSeries", "Keine aktive Belichtung für die HDR-Erzeugung vorhanden.")), 2);
        return false;
    }
    if (activeCount > RV_HDR_MAX_IMAGES)
    {
        HDRProgressThread::AddMessage(
            uiCATEGORY,
            mergeText(QT_TRANSLATE_NOOP("CExposureSeries", "Zu viele aktive Belichtungen für die HDR-Erzeugung (höchstens %1).")).arg(RV_HDR_MAX_IMAGES), 2);
        return false;
    }

    const unsigned int panoramaMode = RV_UI_GetPanoramaMode();
    if (RV_UI_GetPainterPanoramaMode() == 1)
        RV_UI_SetPanoramaMode(1);
    RV_UI_SetIsCalculatingMode(1);
    RV_UI_SetIntegralHDRMultiplier(0.0f);
    RV_UI_SetIntegralHDRFusionMetric(0);

    SMainWindowState& window = g_sMainWindowState;
    window.Post(window.m_fnEnableSaveProject);
    if (++window.m_iHDRCounter > 2)
        window.Post(window.m_fnTimelineSetAllUnselected);
    window.Post(window.m_fnUpdateWindowTitle);

    const double mergeStart = RV_UI_GetActualTime();
    HDRProgressThread::OpenCategory(uiCATEGORY, false);
    // Finishing operators that are not built yet are named once at the end.
    CMissingOperatorReport missing(uiCATEGORY);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "HDR Erzeugung"));

    RecalcPreviewSeries();
    if (window.m_fnFitToScreenOnFirstCalculation)
        window.m_fnFitToScreenOnFirstCalculation();

    RV_Pre_calcPixelMWtable(settings.fDeGhostBlend);

    COptions* options = COptions::getInstance();
    const bool previewBefore = options->m_bPreviewMode;
    const int passes = previewBefore ? 1 : 2;
    const QByteArray kernelName = m_sHDRKernel.toLatin1();
    const char* kernel = kernelName.constData();
    const bool focusStacking = RV_UI_checkKernelIsFocusStacking(kernel) != 0;

    auto data = std::make_unique<RV_HDR_DATA>();
    auto params = std::make_unique<RV_Params>();
    std::unique_ptr<int16_t, void (*)(void*)> zeroGhosts(nullptr, RV_Free);
    CMergeLog log;
    bool merged = true;

    for (int pass = 0; pass < passes; ++pass)
    {
        const bool preview = pass == 0;
        options->m_bPreviewMode = preview;
        const bool shown = pass == passes - 1;
        auto post = [shown](const char* text, float progress) {
            if (shown)
                HDRProgressThread::AddMessage(uiCATEGORY, mergeText(text), 0, progress);
        };

        post(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne HDR-Bild"), 0.0f);
        log.Line(std::string(61, '_'));
        const double passStart = RV_UI_GetActualTime();
        // Before the first merge there is no last one: 0, not the time since start-up.
        const double sinceLast = hdr_lasttime > 0.0 ? passStart - hdr_lasttime : 0.0;
        log.Line(CMergeLog::Format("%11.4f ms Time since last HDR", sinceLast) +
                 " - RV_buffer_size: " + std::to_string(RV_GetBufferCapacity()));
        hdr_lasttime = passStart;

        // A synthetic exposure is computed from the master; without one it keeps its pixels.
        if (m_pMaster)
            for (CExposure* exposure : m_vExposures)
                if (exposure->m_bSynthetic && exposure->m_bSyntheticPreview != preview)
                    exposure->Synthetic(m_pMaster, exposure->m_fExposureValue);

        // The record: the active exposures packed into the first n slots.
        clearRecord(*data);
        std::memset(static_cast<void*>(params.get()), 0, sizeof(RV_Params));
        const int width = (int)(preview ? m_uiWidthPrev : m_uiWidth);
        const int height = (int)(preview ? m_uiHeightPrev : m_uiHeight);
        data->width = width;
        data->height = height;
        QVector<CExposure*> active;
        unsigned short* masterImage = nullptr;
        unsigned short* darkImage = nullptr;
        for (CExposure* exposure : m_vExposures)
        {
            if (!exposure->m_bActive)
                continue;
            const int k = active.size();
            active.append(exposure);
            data->images[k] = preview ? exposure->m_pusBufferPrev : exposure->m_pusBuffer;
            data->weights[k] = preview ? exposure->m_pusAWeightPrev : exposure->m_pusAWeight;
            data->ghosts[k] =
                reinterpret_cast<int16_t*>(preview ? exposure->m_pusMWeightPrev : exposure->m_pusMWeight);
            data->synthetic[k] = exposure->m_bSynthetic ? 1 : 0;
            data->globalweights[k] = exposure->m_fGlobalWeight;
            data->averages[k] = exposure->m_fAvgLuminance;
            if (exposure->m_bMaster)
                masterImage = data->images[k];
            if (exposure->m_fAvgLuminance < 0.5f)
                darkImage = data->images[k];
        }
        const int n = active.size();
        data->reference = masterImage ? masterImage : darkImage ? darkImage : data->images[n / 2];
        if (!preview)
            shareZeroGhostMaps(active, *data, width, height, zeroGhosts);

        // The result buffers; a missing one of this pass's size is made here.
        bool buffersOk = true;
        if (!m_pusBuffer && !m_pusBufferPrev)
            buffersOk = CreateBuffer();
        unsigned short*& output = preview ? m_pusBufferPrev : m_pusBuffer;
        if (buffersOk && !output)
            output = RV_AllocArrayZero<unsigned short>(RV_SafeSize(RV_SafeSize((size_t)width, (size_t)height), 3));
        if (!buffersOk || !output)
        {
            HDRProgressThread::AddMessage(
                uiCATEGORY,
                QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
            merged = false;
            break;
        }
        data->output = output;

        CreateLuminanceRGBFromMaster();
        data->table[0][0] = m_afHDRParams[0][0];
        data->table[1][0] = m_afHDRParams[1][0];
        data->table[3][0] = m_afHDRParams[3][0];
        params->previewscalingfactor = preview ? RV_UI_GetPreviewScalingFactor() : 1.0f;
        params->loopstep = RV_UI_GetLoopstep();
        params->kernel_exponent = RV_UI_GetKernelExponent();
        RV_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
        std::memcpy(params->p, data->table, sizeof params->p);
        log.Line(CMergeLog::Format("Resolution (%d,%d) - Megapixel: %f - Preview scaling: %f", width, height,
                                   (double)width * height / 1000000.0, (double)params->previewscalingfactor));

        // Weight maps.
        post(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Gewichtungsmaps"), 0.01f);
        int result = RV_OK;
        float masterLuminance = 1.0f;
        for (CExposure* exposure : m_vExposures)
            if (exposure->m_bMaster)
            {
                masterLuminance = exposure->m_fAvgLuminance;
                break;
            }
        if (RV_UI_checkKernelIsDetailRemove(kernel) != 0)
        {
            const double start = RV_UI_GetActualTime();
            const size_t pixels = (size_t)width * (size_t)height;
            for (int k = 0; k < n; ++k)
            {
                // Weights above 1 would wrap around in a byte; they are clamped.
                const float weight = std::min(1.0f, std::max(0.0f, data->globalweights[k]));
                const int b = (int)(255.0f * weight);
                if (data->weights[k])
                    std::memset(data->weights[k], b, pixels * 2);
            }
            const int classes = (int)(params->p[1][0] * 14.0f + 2.0f);
            const int radius = (int)(params->p[0][0] * 5.0f);
            if (m_sHDRKernel == QLatin1String("RV_calcPixelDetailCreateLUM"))
                result = RV_calcPixelHDRDetailRevealLum(data.get(), classes, radius, n, uiCATEGORY, 0.01f, 0.5f);
            else if (m_sHDRKernel == QLatin1String("RV_calcPixelDetailMTB"))
                result = RV_calcPixelHDRDetailMTB(data.get(), classes, radius, n, uiCATEGORY, 0.01f, 0.5f);
            else if (m_sHDRKernel == QLatin1String("RV_calcPixelDetailLUM"))
                result = RV_calcPixelHDRDetailLum(data.get(), classes, radius, n, uiCATEGORY, 0.01f, 0.5f);
            else if (m_sHDRKernel == QLatin1String("RV_calcPixelDetailRGB"))
                result = RV_calcPixelHDRDetailRGB(data.get(), classes, radius, n, uiCATEGORY, 0.01f, 0.5f);
            log.Time(start, "DetailRemove", true);
        }
        else
        {
            const char* weightKernel = n == 1 ? szAVERAGE_KERNEL : kernel;
            const float range = 0.5f / (float)n;
            float progress = 0.01f;
            for (int k = 0; k < n; ++k)
            {
                params->p[2][0] = 0.25f + 0.75f * data->globalweights[k];
                params->p[5][0] = std::max(0.1f, masterLuminance / ((data->averages[k] + 1.0f) * 0.5f));
                const int weighted = OpenCLManager::getInstance()->executeKernel(
                    weightKernel, (uint32_t)width, (uint32_t)height, data->images[k], data->weights[k], 6, 2,
                    params.get(), (int)uiCATEGORY, progress, range, true, true);
                if (weighted == RV_ERR_NOMEM && result == RV_OK)
                    result = weighted;
                progress += range;
                if (shown)
                    HDRProgressThread::AddMessage(uiCATEGORY, progress);
            }
        }

        if (result == RV_ERR_NOMEM)
        {
            reportFailure(result);
            merged = false;
            break;
        }

        // Normalisation.
        post(QT_TRANSLATE_NOOP("CExposureSeries", "Normalisiere Gewichtungsmaps"), 0.51f);
        RV_UI_SetHDRNormalizeMode(focusStacking ? 1 : 0);
        RV_ClearBuffer();
        double start = RV_UI_GetActualTime();
        // A band left un-normalised must not be fused: the merge stops here,
        // before anything has touched the result.
        const unsigned int firstSlot = settings.sDock.m_bDepthmapInvert ? 1u : 0u;
        result = runBands(mergeBands(height), [&](int rowStart, int rowEnd) {
            return RV_UI_normalizeWeightmaps(data.get(), rowStart, rowEnd, firstSlot);
        });
        log.Time(start, "normalize weightmaps");
        if (result != RV_OK)
        {
            reportFailure(result);
            merged = false;
            break;
        }

        // Smoothing.
        post(QT_TRANSLATE_NOOP("CExposureSeries", "Glätte Gewichtungsmaps"), 0.55f);
        zeroSlots(*params);
        params->p[0][0] = std::pow(m_afHDRParams[4][0], 1.4f) * (float)std::max(width, height) * 0.48f - 1.0f;
        if (focusStacking)
            params->p[0][0] *= 0.2f;
        const int blurMode = RV_UI_GetBlurMode();
        if (blurMode >= 0 && blurMode <= 3)
            params->p[1][0] = (float)(blurMode + 1);
        RV_ClearBuffer();
        start = RV_UI_GetActualTime();
        {
            // Each blur runs its passes in stripes on the task pool and works
            // in place, so as many maps as there are threads are smoothed at
            // once.
            CAlignmentScheduler scheduler(std::max(1, std::min(n, RV_UI_GetIdealThreadCount())));
            for (int k = 0; k < n; ++k)
            {
                CAlignmentThread* job = scheduler.Enqueue(eAlignSmoothWeightMap);
                job->m_pSource = data->weights[k];
                job->m_pTarget = data->weights[k];
                job->m_iWidth = width;
                job->m_iHeight = height;
                job->m_pParams = params.get();
            }
            scheduler.Process();
            result = firstFailure(scheduler);
        }
        log.Time(start, "HDR Glättung");
        if (result != RV_OK)
        {
            reportFailure(result);
            merged = false;
            break;
        }

        // Fusion in 64 bands on the task pool.
        post(QT_TRANSLATE_NOOP("CExposureSeries", "Fusioniere Belichtungsreihe"), 0.7f);
        RV_UI_SetIsHDRLuminanceBalanceNeeded(0);
        EVmin = 1e10f;
        EVmin2 = 1e10f;
        EVmax = 1e-8f;
        RV_ClearBuffer();
        start = RV_UI_GetActualTime();
        std::vector<size_t> marks;
        std::vector<uint16_t> unmarked;
        result = mergeWithoutRegionMarks(*data, n, zeroGhosts.get(), marks, unmarked);
        if (result != RV_OK)
        {
            reportFailure(result);
            merged = false;
            break;
        }
        result = runBands(fusionBands(height),
                          [&](int rowStart, int rowEnd) { return RV_UI_calcHDRfusion(data.get(), rowStart, rowEnd); });
        if (shown)
            HDRProgressThread::AddMessage(uiCATEGORY, 0.775f);
        log.Time(start, "HDR fusion");
        if (result != RV_OK)
        {
            reportFailure(result);
            merged = false;
            break;
        }

        float a = 1.0f, b = 1.0f;
        m_fHDRContrast = (float)RV_UI_calcHDRDynamik(data.get(), &a, &b);

        if (RV_UI_GetIsHDRLuminanceBalanceNeeded() != 0)
        {
            start = RV_UI_GetActualTime();
            result = RV_CalcDeGhostLuminanceBalance(data.get(), width, height, unmarked.data(), marks.size());
            log.Time(start, "Luminance Correction");
            if (result != RV_OK)
            {
                reportFailure(result);
                merged = false;
                break;
            }
        }

        // Finishing operators on the result in place.
        post(QT_TRANSLATE_NOOP("CExposureSeries", "Entrausche HDR-Bild"), 0.85f);
        zeroSlots(*params);
        params->p[0][0] = m_afHDRParams[2][0];
        if (params->p[0][0] >= 0.005f)
        {
            setFlatCurve(params->p[1]);
            for (int i = 0; i < 2; ++i)
                OpenCLManager::getInstance()->executeKernel("RV_calcPixelDeNoiseMinMax", (uint32_t)width,
                                                            (uint32_t)height, output, output, 6, 6, params.get(), -1,
                                                            0.0f, 0.0f, true, true);
        }

        post(QT_TRANSLATE_NOOP("CExposureSeries", "Automatischer Schwarz/Weißpunkt"), 0.87f);
        if (settings.sDock.m_bBWMode)
        {
            // The weighed points, applied to the luminance: a per-channel
            // stretch from a black point at a coloured floor would multiply
            // the shadows' colour.
            zeroSlots(*params);
            params->p[0][0] = 0.0f;
            result = RV_MergeBlackWhitePoint(output, (int)width, (int)height, params.get(), marks.data(),
                                             unmarked.data(), marks.size());
            if (result != RV_OK)
            {
                reportFailure(result);
                merged = false;
                break;
            }
        }
        if (focusStacking)
        {
            zeroSlots(*params);
            params->p[0][0] = 0.25f;
            setFlatCurve(params->p[1]);
            OpenCLManager::getInstance()->executeKernel("RV_calcPixelSharpen", (uint32_t)width, (uint32_t)height,
                                                        output, output, 6, 6, params.get(), -1, 0.0f, 0.0f, true,
                                                        true);
        }

        const double total = RV_UI_CalcTimeDifference(mergeStart);
        log.Line(CMergeLog::Format("%11.4f ms HDR calculation time", total) +
                 " - RV_buffer_size: " + std::to_string(RV_GetBufferCapacity()) +
                 CMergeLog::Format(" (%5.2f Megapixel/s)",
                                   total > 0.0 ? (double)width * height / total / 1000.0 : 0.0));

        if (RV_UI_GetHeatmapMode() != 0)
        {
            post(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Luminanz-Karte"), 0.94f);
            start = RV_UI_GetActualTime();
            result = runBands(mergeBands(height), [&](int rowStart, int rowEnd) {
                return RV_UI_calcHDRLuminanceMap(data.get(), rowStart, rowEnd);
            });
            log.Time(start, "Luminance Map");
            if (result != RV_OK)
            {
                reportFailure(result);
                merged = false;
                break;
            }
        }

        // The timing line stays in the diagnostics: the user is told the end.
        if (shown)
            HDRProgressThread::AddMessage(
                uiCATEGORY, mergeText(QT_TRANSLATE_NOOP("CExposureSeries", "HDR-Berechnung abgeschlossen")), 0, 1.0f);
    }

    options->m_bPreviewMode = previewBefore;
    if (merged && !window.m_bPostProcessingDockVisible)
        window.Post(window.m_fnUpdateCompareWindow);
    RV_UI_SetPanoramaMode(panoramaMode);
    RV_UI_SetIsCalculatingMode(0);
    return merged;
}
