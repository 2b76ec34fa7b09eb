// IRawModuleHost: what the RAW adjust window needs of the main window: the
// series it develops and the hand-over of an accepted adjustment record. The
// main window implements it; the window finds it by casting the parent given
// to its constructor (or is given one with SetHost). Without a host there is
// no series and the window does not open.
#pragma once

#include "engine/core/RV_records.h"

class CExposureSeries;

class IRawModuleHost
{
public:
    virtual ~IRawModuleHost() = default;

    // The current exposure series, null without one.
    virtual CExposureSeries* RawModuleSeries() const = 0;
    // Applies the accepted 200-byte record to every exposure of the series
    // and merges again (HDRMainWindow::UpdateRAWAdjust).
    virtual void RawModuleApply(RV_RAWADJUST_DATA data) = 0;
};
