// CSeriesController: the main window's exposure series. It brings a change
// of the HDR operator dock or of the exposure-series dock into the current
// series, decides through the series' state snapshot whether the merge has
// to run again, has the recompute controller run it (real-time mode) or
// enable the preview's refresh button, and refreshes the exposure-stage
// display. It also prepares the series a load fills: the RAW development
// dialog first when due, then the merge dock's kernel and parameters.
//
// The snapshot is taken before a handler applies its change. A change that
// the snapshot does not cover (cleared or recomputed de-ghosting maps) is
// remembered as a forced merge, so the next refresh really merges.
//
// Private state: whether a load has already shown the RAW development
// dialog before the current work gave way (then preparing the new series
// does not ask again). The window's slots of these commands stay and
// forward here.
#pragma once

#include "engine/core/RV_records.h"

class CExposure;
class CRecomputeController;
class HDRMainWindow;

class CSeriesController
{
public:
    CSeriesController(HDRMainWindow& window, CRecomputeController& recompute)
        : m_w(window), m_recompute(recompute)
    {
    }
    CSeriesController(const CSeriesController&) = delete;
    CSeriesController& operator=(const CSeriesController&) = delete;

    // Whether loading a series shows the RAW development dialog first.
    bool RawDevelopmentDueOnLoad() const;
    // A load answered the RAW development dialog already (answered) or gave
    // up after it (not answered).
    void SetRawDevelopmentAnswered(bool answered) { m_bRawDevelopmentAnswered = answered; }
    // Makes the series when there is none (false when the RAW development
    // dialog was not confirmed) and hands it the merge dock's kernel and
    // parameters.
    bool Prepare();

    // The commands (the window's slots of the same names forward here).
    void OperatorUpdated();
    void OperatorUpdatedForced();
    void UpdateHDRForced(bool bUpdateDisplay);
    void ActivateExposure(CExposure* e, bool bActive);
    void GlobalWeightChanged(CExposure* e, float fWeight);
    void SynExposureValueChanged(CExposure* e, float fValue);
    void DeleteExposure(CExposure* e);
    void SyntheticExposure(CExposure* e);
    void DeGhostHDROnly();
    void DeGhostErase();
    void DeGhostFull();
    // The full de-ghosting on the series at once (no deferral): replaces the
    // painted weights with automatic ones at the dialog's strength and merges.
    void RunFullDeGhost();
    void UpdateRAWAdjust(RV_RAWADJUST_DATA data);
    // What the exposure dock asks (IExposureDockHost).
    void PresetChosen(int preset);
    void SetMaster(CExposure* exposure);
    void Move(CExposure* exposure, int direction);

private:
    HDRMainWindow& m_w;
    CRecomputeController& m_recompute;
    bool m_bRawDevelopmentAnswered = false;
};
