// IViewWindowHost: what the sequence player, the panorama view and the
// geometry editor ask of the window that holds them. Each finds its host by casting the parent given to
// its constructor (or is given one with SetHost); without a host there is no
// series and no result, and the windows show empty pictures.
#pragma once

class CExposureSeries;

class IViewWindowHost
{
public:
    virtual ~IViewWindowHost() = default;

    // The current exposure series, null without one (the sequence player).
    virtual CExposureSeries* ViewWindowSeries() const { return nullptr; }
    // The current result picture (RGB16) with its size; null with 0 x 0
    // without one (the panorama view).
    virtual const unsigned short* ViewWindowResultBuffer(int* width, int* height) const
    {
        *width = *height = 0;
        return nullptr;
    }
    // Whether a run of the window holds the engine (the geometry editor keeps
    // its last picture meanwhile).
    virtual bool ViewWindowCalculationBusy() const { return false; }
};
