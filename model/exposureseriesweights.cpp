// Global HDR weights of the exposures and the congruence of a candidate
// exposure with the series, both on the preview-size images.
#include "model/exposureseries.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"

#include <cstdio>
#include <limits>
#include <string>
#include <algorithm>

namespace
{
// Wraps the luminance call so that the mode methods and the diagnostics all measure an exposure at
// the series' preview size, not at the size stored in the exposure.
float previewLuminance(const CExposureSeries& series, const CExposure* exposure)
{
    return RV_UI_GetAverageLuminance(exposure->m_pusBufferPrev, (float)series.m_uiWidthPrev,
                                     (float)series.m_uiHeightPrev);
}

void printSeparator()
{
    RV_Diag(RV_DIAG_TIMING, "%s\n", std::string(61, '_').c_str());
}

// The three byte buffers of the threshold-bitmap rules, all or none.
struct SBitmaps
{
    // Each of the three allocations can fail on its own, so a user must test ok() before touching
    // a buffer. The destructor then releases whatever was obtained on every return path.
    explicit SBitmaps(size_t bytes)
        : reference(RV_AllocArray<uint8_t>(bytes)), work(RV_AllocArray<uint8_t>(bytes)),
          scratch(RV_AllocArray<uint8_t>(bytes))
    {
    }
    ~SBitmaps()
    {
        RV_Free(reference);
        RV_Free(work);
        RV_Free(scratch);
    }
    // The struct owns raw pointers. A copy would make two destructors free the same buffers, hence
    // no copying.
    SBitmaps(const SBitmaps&) = delete;
    SBitmaps& operator=(const SBitmaps&) = delete;
    bool ok() const { return reference && work && scratch; }

    uint8_t* reference;
    uint8_t* work;
    uint8_t* scratch;
};

QString extensionOf(const QString& fileName)
{
    const int dot = fileName.lastIndexOf('.');
    // Only the last dot counts: "a.b.tif" gives "tif". A name without a dot is returned whole, and
    // the case of the letters is kept.
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}
}  // namespace

void CExposureSeries::CalcGlobalHDRWeights(int iMode)
{
    switch (iMode)
    {
        case 1: CalcGlobalHDRWeightsEqual(); break;
        case 2: CalcGlobalHDRWeightsLuminance(); break;
        case 3: CalcGlobalHDRWeightsCongruence(); break;
        case 4: CalcGlobalHDRWeightsLuminanceCongruence(); break;
        case 5: CalcGlobalHDRWeightsMasterDominant(); break;
        case 6: CalcGlobalHDRWeightsLightDominant(); break;
        case 7: CalcGlobalHDRWeightsDarkDominant(); break;
        // An unknown mode leaves the weights from the last calculation in place.
        default: break;
    }
}

void CExposureSeries::CalcGlobalHDRWeightsEqual()
{
    for (CExposure* exposure : m_vExposures)
        exposure->m_fGlobalWeight = 0.5f;
}

void CExposureSeries::CalcGlobalHDRWeightsLuminance()
{
    RV_UI_SetTime();
    printSeparator();
    RV_Diag(RV_DIAG_INFO, "Global Luminance HDR Weights\n");
    for (int i = 0; i < m_vExposures.size(); ++i)
    {
        CExposure* exposure = m_vExposures[i];
        const float lum = previewLuminance(*this, exposure);
        // The weight peaks at a luminance of 0.4, where it is sqrt(2 * 0.6) = 1.095, so it can
        // exceed 1. It falls to sqrt(0.4) = 0.632 at luminance 0 and to 0 at luminance 1. Within
        // 0..1 the argument of the root therefore never turns negative.
        exposure->m_fGlobalWeight = RV_pow(2.0f * (0.6f - RV_fabs(0.4f - lum)), 0.5f);
        RV_Diag(RV_DIAG_INFO, "GlobalWeight of Pic %d is %f\n", i, (double)exposure->m_fGlobalWeight);
    }
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms CalcGlobalHDRWeightsLuminance()\n", RV_UI_GetTimeDifference());
}

void CExposureSeries::CalcGlobalHDRWeightsCongruence()
{
    CalcGlobalHDRWeightsWithMaster(false);
}

void CExposureSeries::CalcGlobalHDRWeightsLuminanceCongruence()
{
    CalcGlobalHDRWeightsWithMaster(true);
}

// Shared body of modes 3 and 4. The first pass turns the master's preview into a smoothed
// threshold bitmap, the second compares the other exposures with it and stores the squared
// congruence, scaled by a luminance factor when asked for.
void CExposureSeries::CalcGlobalHDRWeightsWithMaster(bool withLuminance)
{
    RV_UI_SetTime();
    printSeparator();
    RV_Diag(RV_DIAG_INFO, "Global HDR Weights\n");
    const int width = (int)m_uiWidthPrev;
    const int height = (int)m_uiHeightPrev;
    SBitmaps bitmaps((size_t)m_uiWidthPrev * m_uiHeightPrev);
    // The weights are untouched up to here, so a failed allocation keeps the previous ones.
    if (!bitmaps.ok())
        return;

    bool haveReference = false;
    for (CExposure* exposure : m_vExposures)
    {
        // The loop does not stop at a hit: should more than one exposure be flagged as master, the
        // last one with a preview supplies the reference.
        if (!exposure->m_bMaster || !exposure->m_pusBufferPrev)
            continue;
        RV_convertToMTB(exposure->m_pusBufferPrev, bitmaps.reference, width, height, nullptr, nullptr, nullptr);
        RV_smoothMTB(2, width, height, bitmaps.reference, bitmaps.scratch);
        haveReference = true;
    }

    for (int i = 0; i < m_vExposures.size(); ++i)
    {
        CExposure* exposure = m_vExposures[i];
        // These defaults give a weight of exactly 1 in both modes, since 1 * 1 * (0.5 + 0.5 * 1) =
        // 1. The master, synthetic exposures and exposures without a preview keep them.
        float c = 1.0f;
        float d = 1.0f;
        // Without a master there is nothing to compare with: every exposure fits.
        if (!exposure->m_bSynthetic && !exposure->m_bMaster && haveReference && exposure->m_pusBufferPrev)
        {
            RV_convertToMTB(exposure->m_pusBufferPrev, bitmaps.work, width, height, nullptr, nullptr, nullptr);
            // The same smoothing as for the reference has to be applied here, otherwise the two
            // bitmaps would differ by their processing and not just by their content.
            RV_smoothMTB(2, width, height, bitmaps.work, bitmaps.scratch);
            c = RV_calcMTBcongruence(bitmaps.reference, bitmaps.work, width, height);
            // Distance from mid luminance, stretched to 0..1: a luminance of 0.5 gives 0, and both
            // 0 and 1 give 1.
            if (withLuminance)
                d = 2.0f * RV_fabs(0.5f - previewLuminance(*this, exposure));
        }
        if (withLuminance)
        {
            // The factor runs from 0.5 (d = 0) to 1 (d = 1), and the fourth root lifts it quickly
            // in between. With luminance 0.25, d is 0.5 and the factor 0.92; a congruence of 0.9
            // then yields 0.81 * 0.92 = 0.745.
            const float luminanceFactor = 0.5f + 0.5f * RV_pow(d, 0.25f);
            exposure->m_fGlobalWeight = c * c * luminanceFactor;
            RV_Diag(RV_DIAG_INFO, "GlobalWeight of Pic %d is %f * %f = %f\n", i, (double)(c * c), (double)luminanceFactor,
                        (double)exposure->m_fGlobalWeight);
        }
        else
        {
            exposure->m_fGlobalWeight = c * c;
            RV_Diag(RV_DIAG_INFO, "GlobalWeight of Pic %d is %f\n", i, (double)exposure->m_fGlobalWeight);
        }
    }
    RV_Diag(RV_DIAG_TIMING, withLuminance ? "%11.4f ms CalcGlobalHDRWeights()\n" : "%11.4f ms CalcGlobalHDRWeightsCongruence()\n",
                RV_UI_GetTimeDifference());
}

void CExposureSeries::CalcGlobalHDRWeightsMasterDominant()
{
    const int count = m_vExposures.size();
    // A lone exposure has no others to share with.
    const float others = count > 1 ? 1.0f / (float)(count - 1) : 1.0f;
    for (CExposure* exposure : m_vExposures)
        exposure->m_fGlobalWeight = exposure->m_bMaster ? 1.0f : others;
}

void CExposureSeries::CalcGlobalHDRWeightsLightDominant()
{
    for (CExposure* exposure : m_vExposures)
        exposure->m_fGlobalWeight = RV_sqrt(previewLuminance(*this, exposure));
}

void CExposureSeries::CalcGlobalHDRWeightsDarkDominant()
{
    for (CExposure* exposure : m_vExposures)
        exposure->m_fGlobalWeight = RV_sqrt(1.0f - previewLuminance(*this, exposure));
}

// Rates how well a candidate fits the series, with 0 for a clear mismatch. The cheap tests on
// size, extension and capture time come first; the bitmaps are computed only for a candidate that
// passes size and extension.
float CExposureSeries::CalcCongruence(CExposure* candidate)
{
    // An empty series has nothing to compare with.
    if (!candidate || m_vExposures.isEmpty())
        return 0.0f;
    if (candidate->m_uiWidth != m_uiWidth || candidate->m_uiHeight != m_uiHeight)
        return 0.0f;
    if (extensionOf(candidate->m_sFileName) != extensionOf(m_vExposures.first()->m_sFileName))
        return 0.0f;

    const int count = m_vExposures.size();
    float timeFactor = 1.0f;
    const qint64 t = candidate->m_iDateTime;
    // A negative time takes no part: such a candidate skips the time test, and such series members
    // are left out of the range. The test also needs at least three exposures in the series.
    if (t >= 0 && count > 2)
    {
        qint64 minTime = std::numeric_limits<qint64>::max();
        qint64 maxTime = 0;
        for (const CExposure* exposure : m_vExposures)
        {
            if (exposure->m_iDateTime < 0)
                continue;
            minTime = std::min(minTime, exposure->m_iDateTime);
            maxTime = std::max(maxTime, exposure->m_iDateTime);
        }
        // Inside the time range of the series the factor stays 1. Outside it drops linearly with
        // the distance to the nearer end: 300 units away gives 1 - 300 / 1200 = 0.75, and 1200 or
        // more gives 0.
        if (t < minTime)
            timeFactor = (float)(1.0 - (double)(minTime - t) / 1200.0);
        else if (t > maxTime)
            timeFactor = (float)(1.0 - (double)(t - maxTime) / 1200.0);
        // The clamp is needed because the final line takes the square root of this factor.
        if (timeFactor < 0.0f)
            timeFactor = 0.0f;
    }

    // The comparison reads candidate and series previews with one common width and height, so
    // previews of another size cannot be used.
    if (!candidate->m_pusBufferPrev || candidate->m_uiWidthPrev != m_uiWidthPrev ||
        candidate->m_uiHeightPrev != m_uiHeightPrev)
        return 0.0f;
    const int width = (int)m_uiWidthPrev;
    const int height = (int)m_uiHeightPrev;
    SBitmaps bitmaps((size_t)m_uiWidthPrev * m_uiHeightPrev);
    if (!bitmaps.ok())
        return 0.0f;
    // The roles differ from the master-based weights: here the reference buffer holds the
    // candidate, computed once and then compared with the series members.
    RV_convertToMTB(candidate->m_pusBufferPrev, bitmaps.reference, width, height, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, width, height, bitmaps.reference, bitmaps.scratch);

    // Long series are sampled to bound the work. Up to 39 exposures the step is 1 and all are
    // compared; with 100 it is 5, which leaves 20 comparisons.
    const int step = std::max(1, count / 20);
    float sum = 0.0f;
    for (int i = 0; i < count; i += step)
        sum += RV_UI_CalcImageCongruenceConstantSrc(bitmaps.reference, bitmaps.scratch, bitmaps.work,
                                                    m_vExposures[i]->m_pusBufferPrev, width, height);
    return RV_sqrt(timeFactor) * sum / (float)(count / step);
}
