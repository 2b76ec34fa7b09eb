// The shared sample grid of large strided windows: the operators whose window
// (up to 500 px) is sampled with the loop step.
//
// Large strided windows sampled on one grid for the whole picture: the rows
// and columns that are multiples of the step s. Neighbouring pixels then
// share their samples, and a sample whose distance d from the pixel lies
// beyond the window's half-width h enters with the fraction (h + s - d) / s
// (RV_OpGridRamp): as the window moves, a bright row or column fades in over
// s pixels instead of entering at once every s pixels, so a strided window
// leaves no bands one step apart along a bright edge, and a picture border
// cuts every window on the same grid. A window of half-width h has as many
// samples per row as the window -h..h on a grid of its own (2h / s + 1 when h
// is a multiple of s).
#pragma once

#include "engine/core/RV_math.h"
#include "engine/core/RV_operatorframe.h"

// The fraction of a sample at distance d (either sign) from a window of
// half-width h sampled with step s: 1 up to h, falling to 0 at h + s.
inline float RV_OpGridRamp(int d, int h, int s)
{
    const int a = d < 0 ? -d : d;
    if (a <= h)
        return 1.0f;
    const int left = h + s - a;
    return left > 0 ? (float)left / (float)s : 0.0f;
}

// The half-width of window row ky (within -r..r) for the shared grid: the
// outline lx (0..500) of the row, or, where the outline steps by 2 (its
// half-widths are odd), the mean of the row and its neighbours rounded
// down, so that the columns at a row's ends follow the outline one pixel
// at a time as the window moves.
inline int RV_OpGridHalfWidth(const RV_Params* params, int ky, int r)
{
    auto at = [&](int k) { return RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + RV_iclamp(k, -r, r)]), RV_LX_CENTER); };
    return (at(ky - 1) + 2 * at(ky) + at(ky + 1)) / 4;
}

// The first multiple of s at or above p (p may be negative, s >= 1).
inline int RV_OpGridUp(int p, int s)
{
    const int m = p % s;
    return m == 0 ? p : (m > 0 ? p + s - m : p - m);
}

// The sampled neighbourhood on the shared grid, with radius r =
// values.radius, step s = values.loopstep and the kernel outline lx: the grid
// rows g with |g - y| < r + s / 2 inside the picture, and in each the grid
// columns c with |c - x| < hw + s / 2, hw the half-width of the row's offset
// ky taken within -r..r (RV_OpGridHalfWidth); full weight up to half a step
// inside r and hw, the fraction of RV_OpGridRamp beyond, so the window has as
// many samples as -r..r on a grid of its own and the same reach on average.
// Offsets beyond 500 are left out. In panorama mode the columns wrap
// (values.wrap) and hw is at most the width less s.
//
// Built once per task (what every window row needs, by its offset), then
// visit(x, y, f) calls f(kx, ky, row, column, fraction) for every sample of
// pixel (x, y) in increasing row, then column, with the offsets of the
// sample's kernel weight (ky within -r..r, kx within -reach..reach, reach =
// max(r, values.reach)), the sample's image row and column and its fraction
// in (0, 1]; it returns the number of samples.
class RV_OpGrid
{
public:
    RV_OpGrid(const RV_OpValues& v, const RV_Params* params)
        : m_v(v), m_s(RV_imax(1, v.loopstep)), m_r(v.radius),
          m_reach(RV_imin(RV_LX_CENTER, RV_imax(v.radius, v.reach)))
    {
        const int s = m_s;
        const int rFull = RV_imax(0, m_r - s / 2);
        m_far = RV_imin(rFull + s - 1, RV_LX_CENTER);
        m_invS = 1.0f / (float)s;
        for (int ky = -m_far; ky <= m_far; ++ky)
        {
            Row& row = m_rows[ky + m_far];
            row.kw = RV_iclamp(ky, -m_r, m_r);
            row.fy = RV_OpGridRamp(ky, rFull, s);
            int hw = RV_imax(0, RV_OpGridHalfWidth(params, row.kw, m_r) - s / 2);
            if (v.panorama)
            {
                hw = RV_imax(0, RV_imin(hw, v.width - s));
                row.farx = RV_imin(hw + s - 1, RV_imin(RV_LX_CENTER, v.width));
            }
            else
            {
                row.farx = RV_imin(hw + s - 1, RV_LX_CENTER);
            }
            row.hw = hw;
            row.farxMod = row.farx % s;
        }
    }

    template <class Visit>
    int visit(int x, int y, Visit&& visit) const
    {
        const int s = m_s, w = m_v.width;
        const int g1 = RV_imin(m_v.height - 1, y + m_far);
        const int xMod = x % s;
        const int* wrap = m_v.panorama ? m_v.wrap + w : nullptr;
        int samples = 0;
        for (int g = RV_OpGridUp(RV_imax(0, y - m_far), s); g <= g1; g += s)
        {
            const Row& row = m_rows[g - y + m_far];
            // The first grid column at or after x - farx, without a division.
            int t = xMod - row.farxMod;
            if (t < 0)
                t += s;
            int c = x - row.farx + (t == 0 ? 0 : s - t);
            int c1 = x + row.farx;
            if (!wrap)
            {
                while (c < 0)
                    c += s;
                c1 = RV_imin(w - 1, c1);
            }
            const float fy = row.fy;
            // At most one column on each side lies beyond hw: those take
            // their fraction, the columns between take the row's.
            if (c <= c1 && c < x - row.hw)
            {
                visit(RV_iclamp(c - x, -m_reach, m_reach), row.kw, g, wrap ? wrap[c] : c, fy * end(c - x, row.hw));
                c += s;
                ++samples;
            }
            const int last = RV_imin(c1, x + row.hw);
            if (wrap)
            {
                for (; c <= last; c += s, ++samples)
                    visit(c - x, row.kw, g, wrap[c], fy);
            }
            else
            {
                for (; c <= last; c += s, ++samples)
                    visit(c - x, row.kw, g, c, fy);
            }
            if (c <= c1)
            {
                visit(RV_iclamp(c - x, -m_reach, m_reach), row.kw, g, wrap ? wrap[c] : c, fy * end(c - x, row.hw));
                ++samples;
            }
        }
        return samples;
    }

private:
    struct Row
    {
        int kw, hw, farx, farxMod;
        float fy;
    };

    // The fraction of a column at distance d beyond the half-width hw.
    float end(int d, int hw) const
    {
        const int left = hw + m_s - (d < 0 ? -d : d);
        return left > 0 ? RV_min(1.0f, (float)left * m_invS) : 0.0f;
    }

    const RV_OpValues& m_v;
    int m_s, m_r, m_reach, m_far = 0;
    float m_invS = 1.0f;
    Row m_rows[2 * RV_LX_CENTER + 1];
};
