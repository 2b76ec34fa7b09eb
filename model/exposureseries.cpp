// The exposure series: construction, the list, sorting, the master choice,
// synthetic exposures, the memory reserve and the state snapshot.
#include "model/exposureseries.h"
#include "model/currentseries.h"

#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>

#include <cstdio>
#include <algorithm>
#include <cstring>

// Holds the exposures of a series, chooses one as master and recomputes the synthetic exposures
// from it. AddExposure keeps the list sorted from dark to bright; UpdateMaster picks the file
// exposure nearest to a base brightness and passes it to SetMaster, which refreshes the synthetic
// ones if the master changed. Remove and AddSynthetic can start a new merge through HDR.
// RememberState and HasStateChanged compare the series with a snapshot of the inputs of that
// merge. This pointer names the current series, at first the one constructed last.
CExposureSeries* g_pExposureSeries = nullptr;

namespace
{
bool previewMode()
{
    const COptions* options = COptions::getInstancePtr();
    // Before the options object exists this answers false, so callers then work with the full size
    // buffers.
    return options && options->m_bPreviewMode;
}

bool realTimeMode()
{
    const COptions* options = COptions::getInstancePtr();
    return options && options->m_bRealTimeMode;
}
}  // namespace

CExposureSeries::CExposureSeries()
    : m_bFirstLoad(true), m_pMaster(nullptr), m_pbDummyBuffer(nullptr), m_uiDummyBufferRefs(0),
      m_fHDRContrast(1.0f), m_uiDepthWidth(0), m_uiDepthHeight(0), m_pusDepthMap(nullptr)
{
    m_vExposures.reserve(iMAX_EXPOSURES);
    std::memset(m_afHDRParams, 0, sizeof m_afHDRParams);
    m_sState.Clear();
    g_pExposureSeries = this;
}

CExposureSeries::~CExposureSeries()
{
    // The series owns its exposures, so a pointer held elsewhere is invalid from here on.
    for (CExposure* exposure : m_vExposures)
        delete exposure;
    m_vExposures.clear();
    m_pMaster = nullptr;
    RV_Free(m_pusDepthMap);
    m_pusDepthMap = nullptr;
    RV_Free(m_pbDummyBuffer);
    m_pbDummyBuffer = nullptr;
    // Another series may have become the current one since this one was made.
    if (g_pExposureSeries == this)
        g_pExposureSeries = nullptr;
}

CExposureSeries* HDRCurrentSeries()
{
    return g_pExposureSeries;
}

// Only redirects the pointer: the previous series is neither deleted nor changed, and null is
// accepted.
void HDRMakeCurrentSeries(CExposureSeries* series)
{
    g_pExposureSeries = series;
}

void CExposureSeries::AddExposure(CExposure* exposure)
{
    // The first exposure sets the size of the whole series. Later ones are not compared with it,
    // yet ClearManualWeightmaps relies on the common size.
    if (m_vExposures.isEmpty())
    {
        m_uiWidth = exposure->m_uiWidth;
        m_uiHeight = exposure->m_uiHeight;
        m_uiWidthPrev = exposure->m_uiWidthPrev;
        m_uiHeightPrev = exposure->m_uiHeightPrev;
    }
    if (m_vExposures.size() <= iMAX_BATCH_APPEND)
    {
        m_vExposures.append(exposure);
        // Sorting reads m_fAvgLuminance, so an exposure must have been measured before it is
        // added.
        Sort();
    }
}

bool CExposureSeries::Exists(CExposure* exposure) const
{
    return m_vExposures.contains(exposure);
}

void CExposureSeries::Remove(CExposure* exposure, bool bDelete, bool bForce)
{
    if (!bForce && exposure == m_pMaster)
        return;
    // The position is looked up before anything is deleted, so an exposure that is not in the list
    // is left untouched.
    const int index = m_vExposures.indexOf(exposure);
    if (index < 0)
        return;
    // A forced removal of the master leaves the series without one until
    // UpdateMaster chooses again; never keep a reference to a removed exposure.
    if (exposure == m_pMaster)
        m_pMaster = nullptr;
    // Without bDelete the exposure leaves the list alive and the caller has to free it. The
    // removal below goes by index and does not touch the deleted object.
    if (bDelete)
        delete exposure;
    m_vExposures.remove(index);
    if (!m_vExposures.isEmpty())
    {
        // If only synthetic exposures remain, UpdateMaster returns early, and after a forced
        // removal of the master m_pMaster stays null.
        UpdateMaster();
        HDR(false, true);
    }
}

void CExposureSeries::SetMaster(CExposure* exposure)
{
    if (!exposure)
        return;
    CExposure* previous = m_pMaster;
    // The old flag is cleared before the new one is set, so choosing the same exposure again
    // leaves it marked.
    if (previous)
        previous->m_bMaster = false;
    m_pMaster = exposure;
    exposure->m_bMaster = true;
    // Recomputing the synthetic exposures is needed only for a different master; setting the same
    // one again costs nothing.
    if (exposure != previous)
    {
        UpdateSynthetics();
        exposure->GetExif();
    }
}

void CExposureSeries::BubbleSortByLuminance(QVector<CExposure*>& list)
{
    const int count = list.size();
    // Each pass carries the brightest remaining entry to the end: 0.6, 0.2, 0.4 becomes 0.2, 0.4,
    // 0.6 in the first pass. Equal values are not swapped and keep their order.
    for (int pass = 0; pass < count; ++pass)
        for (int j = 0; j + 1 < count; ++j)
            if (list[j]->m_fAvgLuminance > list[j + 1]->m_fAvgLuminance)
                std::swap(list[j], list[j + 1]);
}

void CExposureSeries::Sort()
{
    BubbleSortByLuminance(m_vExposures);
}

void CExposureSeries::UpdateMaster()
{
    RV_Diag(RV_DIAG_INFO, "UpdateMaster()\n");
    // Candidates go into a list of their own, which keeps synthetic exposures from becoming master
    // and leaves the order of m_vExposures alone.
    QVector<CExposure*> files;
    for (CExposure* exposure : m_vExposures)
    {
        if (exposure->m_bSynthetic)
            continue;
        exposure->m_bMaster = false;
        files.append(exposure);
    }
    if (files.isEmpty())
        return;
    BubbleSortByLuminance(files);

    const int n = files.size();
    int masterIndex = n / 2;
    // The limits start reversed, so maxLum stays below minLum exactly when no exposure lies in the
    // usable range. The base brightness then falls back to 0.25.
    float minLum = 1.0f;
    float maxLum = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float lum = files[i]->m_fAvgLuminance;
        const bool inside = lum >= 0.07f && lum <= 0.9f;
        if (inside)
        {
            minLum = std::min(minLum, lum);
            maxLum = std::max(maxLum, lum);
        }
        RV_Diag(RV_DIAG_INFO, "%s%d - Lum: %f\n", inside ? "->Exposure: " : "  Exposure: ", i, (double)lum);
    }
    // The base lies nearer to the dark end. For 0.05, 0.2, 0.4 and 0.8 the first value is outside
    // the range, so the base is 0.2 * 0.7 + 0.8 * 0.3 = 0.38 and the exposure with 0.4 becomes
    // master.
    const float baseLum = maxLum >= minLum ? minLum * 0.7f + maxLum * 0.3f : 0.25f;
    RV_Diag(RV_DIAG_INFO, "MinLum: %f - MaxLum: %f -> BaseLum: %f\n", (double)minLum, (double)maxLum, (double)baseLum);

    float best = 1.0f;
    // Exposures outside the range did not shape the base but can still win here. On a tie the
    // darker one stays, because only a smaller distance replaces it.
    for (int i = 0; i < n; ++i)
    {
        const float d = RV_fabs(files[i]->m_fAvgLuminance - baseLum);
        if (d < best)
        {
            masterIndex = i;
            best = d;
        }
    }
    RV_Diag(RV_DIAG_INFO, "Masterindex: %d - Lum: %f\n", masterIndex, (double)files[masterIndex]->m_fAvgLuminance);
    SetMaster(files[masterIndex]);
}

// Both indexes must be valid, as nothing limits them here. The new order lasts only until the next
// Sort.
void CExposureSeries::ExchangeExposures(int i, int j)
{
    std::swap(m_vExposures[i], m_vExposures[j]);
}

// Switches a given exposure between file and synthetic, or creates a new synthetic one when
// exposure is null. The result does not report success: it tells whether the list now holds
// exactly iMAX_EXPOSURES entries.
bool CExposureSeries::AddSynthetic(CExposure* exposure, float fValue, bool bAppend, bool bRecalcHDR)
{
    if (exposure)
    {
        if (exposure == m_pMaster || !Exists(exposure))
            return m_vExposures.size() == iMAX_EXPOSURES;
        if (!exposure->m_bSynthetic)
        {
            if (!exposure->Synthetic(m_pMaster, -1.0f))
            {
                // A failed conversion deletes the exposure, so the caller's pointer must not be
                // used afterwards. The master was turned away above, so this unforced removal
                // takes effect.
                Remove(exposure, true, false);
                return m_vExposures.size() == iMAX_EXPOSURES;
            }
        }
        else
        {
            if (!exposure->Synthetic(nullptr, -1.0f, this))
            {
                Remove(exposure, true, false);
                return m_vExposures.size() == iMAX_EXPOSURES;
            }
            // The exposure counts as a file again and may be the better master. Its brightness may
            // have changed too, hence the sorting.
            UpdateMaster();
            Sort();
        }
    }
    else
    {
        if (m_vExposures.size() >= iMAX_EXPOSURES)
            return true;
        // The reserve is held while Synthetic allocates its buffers and released right after, so a
        // success leaves that much memory available again.
        if (!CreateDummyBuffer())
        {
            HDRProgressThread::AddMessage(
                2, QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
            // Needed although the allocation failed, because CreateDummyBuffer counts a reference
            // in either case.
            ClearDummyBuffer();
            return false;
        }
        CExposure* created = new CExposure();
        const bool ok = created->Synthetic(m_pMaster, fValue);
        ClearDummyBuffer();
        if (!ok)
        {
            delete created;
            return m_vExposures.size() == iMAX_EXPOSURES;
        }
        // No sorting here: the new exposure stays at the end the caller chose until the next Sort.
        if (bAppend)
            m_vExposures.append(created);
        else
            m_vExposures.prepend(created);
    }
    if (realTimeMode() && bRecalcHDR)
        HDR(false, true);
    return m_vExposures.size() == iMAX_EXPOSURES;
}

void CExposureSeries::UpdateSynthetics()
{
    // Without a master there is nothing to compute them from (and a synthetic
    // exposure must not turn into a file exposure by itself).
    if (!m_pMaster)
        return;
    // Each synthetic exposure keeps its own exposure value; only its content is computed again
    // from the present master.
    for (CExposure* exposure : m_vExposures)
        if (exposure->m_bSynthetic)
            exposure->Synthetic(m_pMaster, exposure->m_fExposureValue);
}

int CExposureSeries::GetNumActive() const
{
    int active = 0;
    for (const CExposure* exposure : m_vExposures)
        if (exposure->m_bActive)
            ++active;
    return active;
}

namespace
{
int limitedIndex(int i, int count)
{
    // With three exposures, 7 becomes 2 and -1 becomes 0. An empty list also gives 0, so the
    // getters below need at least one exposure.
    return std::max(0, std::min(i, count - 1));
}
}  // namespace

QString CExposureSeries::GetFileName(int i) const
{
    return m_vExposures[limitedIndex(i, m_vExposures.size())]->m_sFileName;
}

unsigned short* CExposureSeries::GetExposureBuffer(int i) const
{
    const CExposure* exposure = m_vExposures[limitedIndex(i, m_vExposures.size())];
    // The buffer still belongs to the exposure and may be null; callers must not free it.
    return previewMode() ? exposure->m_pusBufferPrev : exposure->m_pusBuffer;
}

unsigned short* CExposureSeries::GetAWeightBuffer(int i) const
{
    const CExposure* exposure = m_vExposures[limitedIndex(i, m_vExposures.size())];
    return previewMode() ? exposure->m_pusAWeightPrev : exposure->m_pusAWeight;
}

unsigned short* CExposureSeries::GetMWeightBuffer(int i) const
{
    const CExposure* exposure = m_vExposures[limitedIndex(i, m_vExposures.size())];
    return previewMode() ? exposure->m_pusMWeightPrev : exposure->m_pusMWeight;
}

void CExposureSeries::ClearManualWeightmaps()
{
    const size_t full = (size_t)m_uiWidth * m_uiHeight;
    const size_t prev = (size_t)m_uiWidthPrev * m_uiHeightPrev;
    for (CExposure* exposure : m_vExposures)
    {
        if (exposure->m_pusMWeight)
        {
            // The zeros must be written before the pages are released, since the release is meant
            // for memory that holds only zeros.
            std::memset(exposure->m_pusMWeight, 0, full * sizeof(unsigned short));
            // The cleared map's memory goes back until it is painted again.
            RV_ReleaseZeroPages(exposure->m_pusMWeight, full * sizeof(unsigned short));
        }
        if (exposure->m_pusMWeightPrev)
            std::memset(exposure->m_pusMWeightPrev, 0, prev * sizeof(unsigned short));
    }
}

bool CExposureSeries::CreateDummyBuffer()
{
    if (!m_pbDummyBuffer)
        m_pbDummyBuffer = RV_AllocArray<unsigned char>(uiDUMMY_BUFFER_BYTES);
    // Nested users share one block. Every call needs its own ClearDummyBuffer, whatever the
    // result.
    ++m_uiDummyBufferRefs;
    return m_pbDummyBuffer != nullptr;
}

void CExposureSeries::ClearDummyBuffer()
{
    // A surplus call ends here; otherwise the unsigned counter would wrap around from 0.
    if (m_uiDummyBufferRefs == 0)
        return;
    if (--m_uiDummyBufferRefs == 0)
    {
        RV_Free(m_pbDummyBuffer);
        m_pbDummyBuffer = nullptr;
    }
}

void CExposureSeries::RemoveFullSizeBuffer()
{
    if (!previewMode())
        return;
    // This is the series' own full size picture; the buffers of its exposures are not touched.
    RV_Free(m_pusBuffer);
    m_pusBuffer = nullptr;
}

void CExposureSeries::RememberState()
{
    m_sState.Remember(this);
}

bool CExposureSeries::HasStateChanged(bool bClear)
{
    // The comparison must come before the clearing. After a clear, a series with exposures counts
    // as changed, because the recorded pointers are null.
    const bool changed = !m_sState.Compare(this);
    if (bClear)
        m_sState.Clear();
    return changed;
}

CExposureSeries::SState::SState()
{
    Clear();
}

void CExposureSeries::SState::Clear()
{
    for (int i = 0; i < iMAX_EXPOSURES; ++i)
    {
        m_apExposure[i] = nullptr;
        m_afAvgLuminance[i] = 0.0f;
        m_afGlobalWeight[i] = 0.0f;
        m_abActive[i] = false;
        m_abMaster[i] = false;
        m_abSynthetic[i] = false;
        m_afExposureValue[i] = 0.0f;
    }
    m_sHDRKernel = QString();
    std::memset(m_afHDRParams, 0, sizeof m_afHDRParams);
}

// Records the settings of the exposures and the merge parameters, not pixels or weight maps.
void CExposureSeries::SState::Remember(CExposureSeries* series)
{
    const int count = std::min<int>(series->m_vExposures.size(), iMAX_EXPOSURES);
    for (int i = 0; i < count; ++i)
    {
        const CExposure* exposure = series->m_vExposures[i];
        // The pointer serves only as an identity to compare and is not followed, so it may outlast
        // its exposure.
        m_apExposure[i] = series->m_vExposures[i];
        m_afAvgLuminance[i] = exposure->m_fAvgLuminance;
        m_afGlobalWeight[i] = exposure->m_fGlobalWeight;
        m_abActive[i] = exposure->m_bActive;
        m_abMaster[i] = exposure->m_bMaster;
        m_abSynthetic[i] = exposure->m_bSynthetic;
        m_afExposureValue[i] = exposure->m_fExposureValue;
    }
    m_sHDRKernel = series->m_sHDRKernel;
    std::memcpy(m_afHDRParams, series->m_afHDRParams, sizeof m_afHDRParams);
}

bool CExposureSeries::SState::Compare(CExposureSeries* series)
{
    // A larger (batch) series cannot be recorded in full: it always counts as
    // changed, so the merge never skips a needed computation.
    if (series->m_vExposures.size() > iMAX_EXPOSURES)
        return false;
    const int count = series->m_vExposures.size();
    for (int i = 0; i < count; ++i)
    {
        const CExposure* exposure = series->m_vExposures[i];
        // The negated equality makes a luminance, weight or exposure value that is not a number
        // count as changed, which leads to a computation rather than a skipped one.
        if (m_apExposure[i] != exposure || !(m_afAvgLuminance[i] == exposure->m_fAvgLuminance) ||
            !(m_afGlobalWeight[i] == exposure->m_fGlobalWeight) || m_abActive[i] != exposure->m_bActive ||
            m_abMaster[i] != exposure->m_bMaster || m_abSynthetic[i] != exposure->m_bSynthetic ||
            !(m_afExposureValue[i] == exposure->m_fExposureValue))
            return false;
    }
    if (m_sHDRKernel != series->m_sHDRKernel)
        return false;
    for (int k = 0; k < 10; ++k)
        for (int i = 0; i < 256; ++i)
            if (!(m_afHDRParams[k][i] == series->m_afHDRParams[k][i]))
                return false;
    return true;
}
