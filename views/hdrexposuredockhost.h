// IExposureDockHost: what the exposure dock, its entries and the EXIF dock ask
// of the window that holds them. The dock finds its host by casting the parent given to its
// constructor; without one every call-out below is skipped.
//
// Everything that changes the series goes through the host, never straight
// into the series from the dock: the host knows whether a calculation is
// running on the series and holds the request back until it has ended.
#pragma once

class CExposure;
class CExposureSeries;

class IExposureDockHost
{
public:
    virtual ~IExposureDockHost() = default;

    // The series the dock shows; null without one.
    virtual CExposureSeries* ExposureDockSeries() const { return nullptr; }
    // Clears the selection flags of the dock's entries (a picture or weight
    // map label, the swatch, the delete or the add entry was pressed).
    virtual void ExposureDockClearSelection() {}
    // The user picked weight preset `preset` (1..4): the host recomputes the
    // series' global weights with it, merges when they changed, and refreshes
    // the dock. The preset stays selected (the weights come from it).
    virtual void ExposureDockPresetChosen(int /*preset*/) {}
    // Makes the exposure the master, recomputes the global weights with the
    // dock's preset and merges.
    virtual void ExposureDockSetMaster(CExposure* /*exposure*/) {}
    // Exchanges the exposure with its neighbour (-1 previous, +1 next),
    // merges, and restarts weight painting when it is on.
    virtual void ExposureDockMove(CExposure* /*exposure*/, int /*direction*/) {}
};
