// The clone stencils of the stencil editor in the engine's form: a count and
// five arrays (destination x, destination y, source x, source y, radius),
// positions relative to the picture, the radius relative to its smaller side.
// Entries at and beyond the count are not read.
#pragma once

#include <algorithm>

struct SStencilRawData
{
    static constexpr int iMAX_STENCILS = 200;

    SStencilRawData() { Reset(); }
    void Reset()
    {
        iCount = 0;
        std::fill(afDestinationX, afDestinationX + iMAX_STENCILS, 0.0f);
        std::fill(afDestinationY, afDestinationY + iMAX_STENCILS, 0.0f);
        std::fill(afSourceX, afSourceX + iMAX_STENCILS, 0.0f);
        std::fill(afSourceY, afSourceY + iMAX_STENCILS, 0.0f);
        std::fill(afRadius, afRadius + iMAX_STENCILS, 0.0f);
    }

    int iCount;
    float afDestinationX[iMAX_STENCILS];
    float afDestinationY[iMAX_STENCILS];
    float afSourceX[iMAX_STENCILS];
    float afSourceY[iMAX_STENCILS];
    float afRadius[iMAX_STENCILS];
};
