// Preparing the exposures for a merge: the engine's luminance weights from
// the master, automatic de-ghosting (the moving regions, marked into the
// manual weight maps), and the exposure-latitude optimisation that spreads
// the exposures' luminances.
#include "model/exposureseries.h"

#include "services/hdrprogressthread.h"
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "model/alignmentthread.h"
#include "model/rawdevelopmentstate.h"
#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Looks the text up at run time in the same context that QT_TRANSLATE_NOOP names at the call
// sites. If the two contexts differed, Qt would find no entry and show the German source text.
QString seriesText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

void printSeparator()
{
    RV_Diag(RV_DIAG_TIMING, "%s\n", std::string(61, '_').c_str());
}
}  // namespace

// Sets the engine's luminance weights, which both the de-ghosting below and each pass of the merge
// request before they calculate.
void CExposureSeries::CreateLuminanceRGBFromMaster()
{
    const unsigned short* master = nullptr;
    // The loop does not stop at a match, so with several masters the last one counts. A master
    // without a full-size buffer ends up like no master at all.
    for (const CExposure* exposure : m_vExposures)
        if (exposure->m_bMaster)
            master = exposure->m_pusBuffer;
    if (OptionsWindowState().bLuminanceAuto.load() && master)
    {
        const double start = RV_UI_GetActualTime();
        // The full-size pixels and dimensions are used even when the merge calls this from its
        // preview pass, so both passes measure the same image.
        RV_UI_SetLuminanceRGBFromBuffer(master, (int)m_uiWidth, (int)m_uiHeight, 1);
        if (RV_UI_GetShowExexcuteKernelOutput() != 0)
            RV_Diag(RV_DIAG_TIMING, "%11.4f ms CreateLuminanceRGBFromMaster\n", RV_UI_CalcTimeDifference(start));
        return;
    }
    SetLuminanceRGBBySliderValues();
}

// Leaves its result in the manual weight maps of the exposures, preview and full size, which the
// merge later reads as its ghost maps. Nothing is returned to the caller.
void CExposureSeries::CalcDeGhostWeights(float fStrength)
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    constexpr unsigned int category = 8;
    HDRProgressThread::OpenCategory(category, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Geisterbildkorrektur"));
    HDRProgressThread::AddMessage(category, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Ermittle Geisterbilder")), 0, 0.0f);
    RV_ClearBuffer();
    printSeparator();
    RV_Diag(RV_DIAG_INFO, "Automatic De-Ghosting\n");

    CreateLuminanceRGBFromMaster();
    RV_UI_SetDeGhostLocalMode(g_sRAWDevelopmentState.m_bDeGhostLocalCheckBox ? 1 : 0);
    RV_UI_SetDeGhostLocalMethod(0);
    // An empty series has no exposure that could serve as reference, so the progress is completed
    // and the function ends here.
    if (m_vExposures.isEmpty())
    {
        HDRProgressThread::AddMessage(category, 1.0f);
        return;
    }

    RV_Diag(RV_DIAG_INFO, "Find best exposure:\n");
    // Without a master the first exposure is the reference; with several, the last one wins.
    int reference = 0;
    for (int i = 0; i < m_vExposures.size(); ++i)
        if (m_vExposures[i]->m_bMaster)
            reference = i;
    RV_Diag(RV_DIAG_INFO, "Best Exposure is %d\n", reference);
    HDRProgressThread::AddMessage(category, 0.2f);

    // Only what moves is taken from one exposure: the moving regions mark
    // the exposures that show something else there, and nothing is painted
    // where the scene holds still, so that it merges as it would without
    // de-ghosting. (The engine's block detection, RV_CalcDeGhost, paints soft
    // dabs wherever its threshold bitmaps disagree, which noise alone does
    // all over a still scene, and the smoothing spreads them further; the
    // regions judge the exposures within their noise and tone curves.)
    const double start = RV_UI_GetActualTime();
    {
        const int n = m_vExposures.size();
        // The three lists keep one entry per exposure so that an index, the reference included,
        // means the same exposure in each. A synthetic exposure keeps a null image here but still
        // hands over its maps.
        std::vector<const uint16_t*> images((size_t)n, nullptr);
        std::vector<int16_t*> maps((size_t)n, nullptr), fullMaps((size_t)n, nullptr);
        for (int i = 0; i < n; ++i)
        {
            CExposure* exposure = m_vExposures[i];
            if (!exposure->m_bSynthetic)
                images[(size_t)i] = exposure->m_pusBufferPrev;
            // The exposure declares its maps as unsigned while the engine takes signed 16-bit
            // values; the cast passes the same memory, so the marks are written in place.
            maps[(size_t)i] = reinterpret_cast<int16_t*>(exposure->m_pusMWeightPrev);
            fullMaps[(size_t)i] = reinterpret_cast<int16_t*>(exposure->m_pusMWeight);
        }
        // A negative result is only logged; the progress still runs to its end.
        if (RV_DeGhostRegions(images.data(), n, reference, (int)m_uiWidthPrev, (int)m_uiHeightPrev, (int)m_uiWidth,
                              (int)m_uiHeight, maps.data(), fullMaps.data(), fStrength) < 0)
            RV_Diag(RV_DIAG_INFO, "DeGhost regions: not enough memory\n");
    }
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms DeGhostRegions\n", RV_UI_CalcTimeDifference(start));
    HDRProgressThread::AddMessage(category, 1.0f);
}

// Works in two rounds: the first finds the darkest and brightest average luminance, the second
// gives each measurable exposure a target between them and queues a job that re-exposes it.
void CExposureSeries::OptimizeLatitudeExpose()
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    constexpr unsigned int category = 7;
    RV_UI_SetShowExexcuteKernelOutput(0);
    const double start = RV_UI_GetActualTime();
    HDRProgressThread::OpenCategory(category, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsoptimierung"));
    const float exponent = RV_UI_GetLatitudeOptimizeExponent();
    printSeparator();
    RV_Diag(RV_DIAG_INFO, "OptimizeLatitude -> Exponent: %f\n", (double)exponent);
    HDRProgressThread::AddMessage(category, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Belichtungsreihen Optimierung")), 0, 0.0f);
    HDRProgressThread::AddMessage(category, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungen werden ermittelt")), 0);

    const int widthPrev = (int)m_uiWidthPrev, heightPrev = (int)m_uiHeightPrev;
    const int n = m_vExposures.size();
    // Both rounds use this one test, so m from the first and k from the second count the same
    // exposures.
    auto measurable = [](const CExposure* e) { return !e->m_bSynthetic && e->m_pusBufferPrev; };
    // The limits start inverted so that the first measured value between 0 and 1 replaces both.
    float minimum = 1.0f, maximum = 0.0f;
    int m = 0;
    for (int i = 0; i < n; ++i)
    {
        const CExposure* exposure = m_vExposures[i];
        if (measurable(exposure))
        {
            const float l = RV_UI_GetAverageLuminanceFull(exposure->m_pusBufferPrev, (float)widthPrev, (float)heightPrev);
            minimum = std::min(minimum, l);
            maximum = std::max(maximum, l);
            ++m;
        }
        HDRProgressThread::AddMessage(category, (float)(i + 1) * 0.1f / (float)n);
    }
    RV_Diag(RV_DIAG_INFO, "Bilder:%d Min: %f Max:%f\n", m, (double)minimum, (double)maximum);
    // A narrow range is widened, since for values between 0 and 1 the larger power lowers the
    // minimum and the smaller one raises the maximum: 0.40 and 0.45 become about 0.22 and 0.62.
    if (maximum - minimum < 0.1f)
    {
        minimum = (float)std::pow((double)minimum, 1.6666666);
        maximum = (float)std::pow((double)maximum, 0.6);
        RV_Diag(RV_DIAG_INFO, "Belichtungsdistanz vergrößern Min: %f Max:%f\n", (double)minimum, (double)maximum);
    }

    // Six bytes per preview pixel, three 16-bit channels. The pointer is only tested: if it is
    // null, no exposure is changed.
    const void* scratch = RV_UpdateBuffer(RV_SafeSize((size_t)widthPrev, (size_t)heightPrev, 6));
    // Requiring three measurable exposures also keeps the divisor m - 1 below from being zero.
    if (m > 2 && scratch)
    {
        CAlignmentScheduler scheduler(RV_UI_getPossibleThreadsFromMemorySize(m_uiWidth, m_uiHeight, 6));
        int k = 0;
        for (int i = 0; i < n; ++i)
        {
            CExposure* exposure = m_vExposures[i];
            if (measurable(exposure))
            {
                const float l =
                    RV_UI_GetAverageLuminanceFull(exposure->m_pusBufferPrev, (float)widthPrev, (float)heightPrev);
                if (l >= minimum && l <= maximum)
                {
                    // The target follows the position k in the series, not the measured luminance.
                    // With limits 0.2 and 0.8 and m = 4, exponent 1 gives 0.2, 0.4, 0.6, 0.8;
                    // exponent 2 gives about 0.2, 0.27, 0.47, 0.8.
                    const double target =
                        (double)minimum + (double)(maximum - minimum) *
                                              std::pow((double)k / (double)(m - 1), (double)exponent);
                    RV_Diag(RV_DIAG_INFO, "%s: %6.4f dlum: %6.4f\n", exposure->m_sFileName.toLocal8Bit().constData(), (double)l,
                                target);
                    CAlignmentThread* job = scheduler.Enqueue(eAlignReExpose);
                    job->m_iWidth = (int)m_uiWidth;
                    job->m_iHeight = (int)m_uiHeight;
                    job->m_iWidthPreview = widthPrev;
                    job->m_iHeightPreview = heightPrev;
                    // Source and target are the same buffers, at full size and in the preview, so
                    // the original pixels are overwritten and a second run starts from the changed
                    // ones.
                    job->m_pSource = exposure->m_pusBuffer;
                    job->m_pTarget = exposure->m_pusBuffer;
                    job->m_pSourcePreview = exposure->m_pusBufferPrev;
                    job->m_pTargetPreview = exposure->m_pusBufferPrev;
                    job->m_fLuminance = l;
                    job->m_fTargetLuminance = (float)target;
                }
                // Counts an exposure even when the range test queued no job for it, so the last
                // measurable one reaches k = m - 1 and the maximum.
                ++k;
            }
            HDRProgressThread::AddMessage(category, 0.1f + (float)(i + 1) * 0.7f / (float)n);
        }
        scheduler.Process();
    }

    HDRProgressThread::AddMessage(category, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihen Optimierung abgeschlossen")), 0, 1.0f);
    RV_Diag(RV_DIAG_TIMING, "%6.2f ms OptimizeLatitude Full\n", RV_UI_CalcTimeDifference(start));
    // Ends the silence set at the start; no path returns in between, so the kernel output cannot
    // stay off.
    RV_UI_SetShowExexcuteKernelOutput(1);
}
