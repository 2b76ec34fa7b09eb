// One stamp of the stencil painter as the tests write it.
#pragma once

#include "model/stencildata.h"

// A stamp from (sx, sy) to (dx, dy) with the given radius; `best` asks the
// painter to look for the best-matching source near (sx, sy).
inline SStencilData Record(double dx, double dy, double sx, double sy, float radius, bool best = false)
{
    SStencilData d;
    d.m_dDstX = dx, d.m_dDstY = dy, d.m_dSrcX = sx, d.m_dSrcY = sy;
    d.m_fRadius = radius;
    d.m_bFindBestMatch = best;
    return d;
}
