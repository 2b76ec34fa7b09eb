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
#include "engine/core/RV_tables.h"

#include <cmath>
#include <cstring>
#include <vector>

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

// The half-width of window row ky (within -r..r) for a grid of step s > 1,
// not rounded: the mean of the outline lx (0..500) over the rows ky - s / 2
// .. ky + s / 2 (taken within -r..r), less s / 2. The outline's half-widths
// are whole pixels and step by one or more from row to row; a sample at a
// row's end takes a fraction of 1 / s per pixel of the half-width, so as the
// window moved down a step of the outline would let a bright row's end
// samples jump by 1 / s at once, every few rows. The mean over a step of rows
// moves smoothly.
inline float RV_OpGridHalfWidthSmooth(const RV_Params* params, int ky, int r, int s)
{
    auto at = [&](int k) { return RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + RV_iclamp(k, -r, r)]), RV_LX_CENTER); };
    const int h = s / 2;
    int sum = 0;
    for (int k = ky - h; k <= ky + h; ++k)
        sum += at(k);
    return RV_max(0.0f, (float)sum / (float)(2 * h + 1) - (float)h);
}

// The fraction of a sample at distance d from a window row of half-width hw
// (not rounded) sampled with step s: 1 up to hw, falling to 0 at hw + s.
inline float RV_OpGridRampSmooth(int d, float hw, int s)
{
    const float a = (float)(d < 0 ? -d : d);
    if (a <= hw)
        return 1.0f;
    const float left = hw + (float)s - a;
    return left > 0.0f ? RV_min(1.0f, left / (float)s) : 0.0f;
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
// ky taken within -r..r (RV_OpGridHalfWidthSmooth, not rounded;
// RV_OpGridHalfWidth for step 1); full weight up to half a step inside r and
// hw, the fraction falling over one step beyond, so the window has as many
// samples as -r..r on a grid of its own and the same reach on average.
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
            float hwf = s == 1 ? (float)RV_OpGridHalfWidth(params, row.kw, m_r)
                               : RV_OpGridHalfWidthSmooth(params, row.kw, m_r, s);
            if (v.panorama)
                hwf = RV_max(0.0f, RV_min(hwf, (float)(v.width - s)));
            // The last offset with a fraction above 0: below hw + s.
            const int farx = (int)std::ceil(hwf + (float)s) - 1;
            row.farx = v.panorama ? RV_imin(farx, RV_imin(RV_LX_CENTER, v.width)) : RV_imin(farx, RV_LX_CENTER);
            row.hw = (int)hwf;
            row.hwf = hwf;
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
                visit(RV_iclamp(c - x, -m_reach, m_reach), row.kw, g, wrap ? wrap[c] : c, fy * end(c - x, row.hwf));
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
                visit(RV_iclamp(c - x, -m_reach, m_reach), row.kw, g, wrap ? wrap[c] : c, fy * end(c - x, row.hwf));
                ++samples;
            }
        }
        return samples;
    }

    int step() const { return m_s; }
    // Rows and columns at most this far from the pixel carry samples.
    int farRows() const { return m_far; }
    int farColumns() const
    {
        int far = 0;
        for (int ky = -m_far; ky <= m_far; ++ky)
            far = RV_imax(far, m_rows[ky + m_far].farx);
        return far;
    }

    // The samples of window row ky (-far..far) for a pixel whose column is xm
    // modulo s, the picture's sides left aside: the first one's offset d0
    // from the pixel (x + d0 a grid column), then one every s; each one's
    // fraction and kernel column written to frac and kx, as visit passes
    // them (room for 2 farColumns() / s + 1); the samples [*a, *b) have
    // the row's full fraction, those before and after (one at most each)
    // less. Returns their count.
    int span(int ky, int xm, int* d0, float* frac, int* kx, int* a, int* b) const
    {
        const Row& row = m_rows[ky + m_far];
        const int s = m_s;
        int d = -row.farx;
        const int t = ((d + xm) % s + s) % s;
        if (t != 0)
            d += s - t;
        *d0 = d;
        *a = -1;
        *b = 0;
        int n = 0;
        for (; d <= row.farx; d += s, ++n)
        {
            if ((d < 0 ? -d : d) <= row.hw)
            {
                frac[n] = row.fy;
                kx[n] = d;
                if (*a < 0)
                    *a = n;
                *b = n + 1;
            }
            else
            {
                frac[n] = row.fy * end(d, row.hwf);
                kx[n] = RV_iclamp(d, -m_reach, m_reach);
            }
        }
        if (*a < 0)
        {
            // No full sample: the ends lie on either side of the pixel.
            *a = 0;
            while (*a < n && *d0 + *a * s < 0)
                ++*a;
            *b = *a;
        }
        return n;
    }

    float rowFraction(int ky) const { return m_rows[ky + m_far].fy; }
    int kernelRow(int ky) const { return m_rows[ky + m_far].kw; }

private:
    struct Row
    {
        int kw, hw, farx, farxMod;
        float fy, hwf;  // hw = hwf rounded down
    };

    // The fraction of a column at distance d beyond the half-width hwf.
    float end(int d, float hwf) const
    {
        const float left = hwf + (float)m_s - (float)(d < 0 ? -d : d);
        return left > 0.0f ? RV_min(1.0f, left * m_invS) : 0.0f;
    }

    const RV_OpValues& m_v;
    int m_s, m_r, m_reach, m_far = 0;
    float m_invS = 1.0f;
    Row m_rows[2 * RV_LX_CENTER + 1];
};

// The shared grid as spans of samples, for the kernels that read a compact
// copy of the grid (one value per grid row and grid column, the columns
// side by side): for a window row and the pixel's column modulo the step,
// where its samples start and each one's fraction and kernel column. A
// pixel's samples in a row are then a run of neighbouring entries of the
// compact row, and the pixels x, x + s, x + 2s ... read the same run shifted
// by one entry each: their sums can go side by side in vector lanes, each in
// the order of visit. Panorama columns wrap off the grid: those operators
// keep visit.
class RV_OpGridSpans
{
public:
    struct Span
    {
        int d0;     // offset of the first sample's column from the pixel
        int n;      // samples, one every step
        int first;  // index of the first one in fractions() and columns()
        int kw;     // kernel weight row
        int a, b;   // the samples [a, b) have the row's full fraction fy
        float fy;
        int k0;     // the first sample's compact column less the pixel's, x / s
    };

    explicit RV_OpGridSpans(const RV_OpGrid& grid)
        : m_s(grid.step()), m_far(grid.farRows()), m_farColumns(grid.farColumns())
    {
        const int most = 2 * m_farColumns / m_s + 2;
        m_spans.resize((size_t)(2 * m_far + 1) * (size_t)m_s);
        m_frac.reserve(m_spans.size() * (size_t)most);
        std::vector<float> frac((size_t)most);
        std::vector<int> kx((size_t)most);
        for (int ky = -m_far; ky <= m_far; ++ky)
            for (int xm = 0; xm < m_s; ++xm)
            {
                Span& span = m_spans[(size_t)(ky + m_far) * (size_t)m_s + (size_t)xm];
                span.n = grid.span(ky, xm, &span.d0, frac.data(), kx.data(), &span.a, &span.b);
                span.first = (int)m_frac.size();
                span.kw = grid.kernelRow(ky);
                span.fy = grid.rowFraction(ky);
                span.k0 = (span.d0 + xm) / m_s;
                m_frac.insert(m_frac.end(), frac.begin(), frac.begin() + span.n);
                m_kx.insert(m_kx.end(), kx.begin(), kx.begin() + span.n);
            }
    }

    const Span& at(int ky, int xm) const { return m_spans[(size_t)(ky + m_far) * (size_t)m_s + (size_t)xm]; }
    const std::vector<float>& fractions() const { return m_frac; }
    const std::vector<int>& columns() const { return m_kx; }
    int step() const { return m_s; }
    int farRows() const { return m_far; }
    int farColumns() const { return m_farColumns; }

    // The grid rows the rows [y0, y1) of a picture `height` high read.
    int firstRow(int y0) const { return RV_OpGridUp(RV_imax(0, y0 - m_far), m_s); }
    int lastRow(int y1, int height) const { return RV_imin(height - 1, y1 - 1 + m_far); }

    // Whether every sample of the pixel in column x lies inside a picture
    // `width` wide.
    bool inside(int x, int width) const { return x >= m_farColumns && x + m_farColumns <= width - 1; }

    // The part [*lo, *hi) of a span whose columns lie inside a picture
    // `width` wide, for the pixel in column x; returns the compact column
    // of its first sample (of sample 0, even when that lies outside).
    int clip(const Span& span, int x, int width, int* lo, int* hi) const
    {
        const int c0 = x + span.d0;
        *lo = c0 < 0 ? -c0 / m_s : 0;
        *hi = c0 > width - 1 ? 0 : RV_imin(span.n, (width - 1 - c0) / m_s + 1);
        return c0 / m_s;
    }

private:
    int m_s, m_far, m_farColumns;
    std::vector<Span> m_spans;
    std::vector<float> m_frac;
    std::vector<int> m_kx;
};

// The shared grid as weight rows, for kernels that weigh their samples in a
// loop of their own (and, with `lanes` > 1, for neighbouring pixels side by
// side): the window of RV_OpGrid (radius r = values.radius, step s =
// values.loopstep, the kernel outline lx, the kernel weights of `localexp`
// up to reach = max(r, values.reach)), each sample's kernel weight and
// fraction folded into one number. Row i of the window (the grid row g = y +
// i of pixel row y, i within -far..far) holds at weights(i)[-kx] the weight of
// column offset kx, 0 beyond farx(i); the row reaches lanes - 1 further on
// both sides, so that the pixels x .. x + lanes - 1 find the weights of grid
// column c at weights(i) + (x - c), one after the other.
//
// With `centre` the pixel itself joins its window as one sample more, with
// the kernel weight of offset 0, unless it is a grid node and so among the
// samples already. A range weight that favours the levels nearest the
// pixel's own would otherwise find, along a smooth gradient, its nearest grid
// row 0 to s - 1 rows' worth of the gradient away, depending on where the
// pixel lies between grid rows, and lay bands one step apart.
//
// Built by the driver after the kernel weight pass (it reads localexp), once
// for the run; the tasks read it.
class RV_OpGridRows
{
public:
    RV_OpGridRows(const RV_OpValues& v, const RV_Params* params, bool centre, int lanes = 1)
        : RV_OpGridRows(v.width, v.height, v.radius, v.loopstep, v.reach, v.panorama, v.wrap, params, centre, lanes)
    {
    }

    // Plain samples: the weight of a sample is its fraction alone (for the
    // operators without kernel weights, which do not fill localexp).
    struct Plain
    {
    };
    RV_OpGridRows(const RV_OpValues& v, const RV_Params* params, Plain)
        : RV_OpGridRows(v.width, v.height, v.radius, v.loopstep, 0, v.panorama, v.wrap, params, false, 1, true)
    {
    }

    // The same from the numbers of a value block of another kind: `wrap` the
    // panorama column table (wrap[width + x + dx] for |dx| <= width).
    RV_OpGridRows(int width, int height, int radius, int loopstep, int weightReach, bool panorama, const int* wrap,
                  const RV_Params* params, bool centre, int lanes, bool plain = false)
        : m_width(width), m_height(height), m_s(RV_imax(1, loopstep)), m_panorama(panorama), m_wrap(wrap),
          m_centre(centre)
    {
        const int s = m_s, r = RV_imax(0, radius);
        const int reach = RV_imin(RV_LX_CENTER, RV_imax(r, weightReach));
        const int rFull = RV_imax(0, r - s / 2);
        m_far = RV_imin(rFull + s - 1, RV_LX_CENTER);
        m_farx.resize((size_t)(2 * m_far + 1));
        std::vector<float> hws(m_farx.size());
        for (int ky = -m_far; ky <= m_far; ++ky)
        {
            const int kw = RV_iclamp(ky, -r, r);
            // Step 1 samples every pixel of the outline as it is.
            float hw = s == 1 ? (float)RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + kw]), RV_LX_CENTER)
                              : RV_OpGridHalfWidthSmooth(params, kw, r, s);
            if (m_panorama)
                hw = RV_max(0.0f, RV_min(hw, (float)(width - s)));
            // The last offset with a fraction above 0: below hw + s.
            int farx = (int)std::ceil(hw + (float)s) - 1;
            farx = m_panorama ? RV_imin(farx, RV_imin(RV_LX_CENTER, width)) : RV_imin(farx, RV_LX_CENTER);
            hws[(size_t)(ky + m_far)] = hw;
            m_farx[(size_t)(ky + m_far)] = farx;
            m_farxMax = RV_imax(m_farxMax, farx);
        }
        m_half = m_farxMax + RV_imax(1, lanes) - 1;
        m_stride = 2 * m_half + 1;
        m_weights.assign((size_t)m_stride * (size_t)(2 * m_far + 1), 0.0f);
        for (int ky = -m_far; ky <= m_far; ++ky)
        {
            const int kw = RV_iclamp(ky, -r, r);
            const float fy = RV_OpGridRamp(ky, rFull, s);
            const float hw = hws[(size_t)(ky + m_far)];
            const int farx = m_farx[(size_t)(ky + m_far)];
            const float* spatial = localexp[RV_LX_CENTER + kw] + RV_LX_CENTER;
            float* row = m_weights.data() + (size_t)(ky + m_far) * (size_t)m_stride + (size_t)m_half;
            for (int kx = -farx; kx <= farx; ++kx)
                row[-kx] = (plain ? 1.0f : spatial[RV_iclamp(kx, -reach, reach)]) * (fy * RV_OpGridRampSmooth(kx, hw, s));
        }
        m_centreWeight = plain ? 1.0f : localexp[RV_LX_CENTER][RV_LX_CENTER];
    }

    int step() const { return m_s; }
    int farRows() const { return m_far; }
    int farColumns() const { return m_farxMax; }
    int farColumns(int i) const { return m_farx[(size_t)(i + m_far)]; }
    const float* weights(int i) const
    {
        return m_weights.data() + (size_t)(i + m_far) * (size_t)m_stride + (size_t)m_half;
    }

    // The grid rows of pixel row y: g0, g0 + s, .. up to g1.
    int firstRow(int y) const { return RV_OpGridUp(RV_imax(0, y - m_far), m_s); }
    int lastRow(int y) const { return RV_imin(m_height - 1, y + m_far); }

    // Whether the windows of the pixels x .. x + n - 1 lie inside the
    // picture's sides (for panorama mode: need no wrapping).
    bool inside(int x, int n) const { return x >= m_farxMax && x + n - 1 + m_farxMax <= m_width - 1; }

    // The weight of the pixel itself in its window (0 for a grid node or
    // without `centre`).
    float centreWeight(int x, int y) const
    {
        return !m_centre || (y % m_s == 0 && x % m_s == 0) ? 0.0f : m_centreWeight;
    }

    // f(row, column, weight) for every sample of pixel (x, y), rows then
    // columns increasing, then the pixel itself (when it is a sample of its
    // own); returns the number of samples.
    template <class Visit>
    int visit(int x, int y, Visit&& f) const
    {
        const int s = m_s, w = m_width;
        const int g1 = lastRow(y);
        int samples = 0;
        for (int g = firstRow(y); g <= g1; g += s)
        {
            const int i = g - y;
            const int fx = farColumns(i);
            const float* wrow = weights(i) + x;
            if (m_panorama)
            {
                const int* wrap = m_wrap + w;
                for (int c = RV_OpGridUp(x - fx, s); c <= x + fx; c += s, ++samples)
                    f(g, wrap[c], wrow[-c]);
            }
            else
            {
                const int c1 = RV_imin(w - 1, x + fx);
                for (int c = RV_OpGridUp(RV_imax(0, x - fx), s); c <= c1; c += s, ++samples)
                    f(g, c, wrow[-c]);
            }
        }
        const float own = centreWeight(x, y);
        if (own > 0.0f)
        {
            f(y, x, own);
            ++samples;
        }
        return samples;
    }

private:
    int m_width, m_height, m_s;
    bool m_panorama;
    const int* m_wrap;
    bool m_centre;
    int m_far = 0, m_farxMax = 0, m_half = 0, m_stride = 1;
    float m_centreWeight = 0.0f;
    std::vector<int> m_farx;
    std::vector<float> m_weights;
};

// Eight pixels side by side (GCC/Clang vector extension: the x86-64
// baseline splits it into two SSE registers).
typedef float RV_GridLanes __attribute__((vector_size(32)));
constexpr int RV_GRID_LANES = 8;

inline void RV_GridLoad(RV_GridLanes& v, const float* p)
{
    std::memcpy(&v, p, sizeof v);
}

// For every pixel of row y: the sums of weight x value over its samples in
// C compact planes, into sums[c * width + x], and the sum of the weights
// into totals[x]. weights holds one weight per sample of the spans (by
// Span::first); plane c's grid row g begins at planes[c] + (g - firstRow) /
// s * planeWidth. Every pixel adds its samples in the order of visit, rows
// then columns, alone or in a lane: the same bits either way.
template <int C>
void RV_OpGridSums(const RV_OpGridSpans& spans, const float* weights, const float* const* planes, int planeWidth,
                   int firstRow, int y, int width, int height, float* sums, float* totals)
{
    const int s = spans.step();
    const int g0 = RV_OpGridUp(RV_imax(0, y - spans.farRows()), s);
    const int g1 = RV_imin(height - 1, y + spans.farRows());
    auto single = [&](int x) {
        float sum[C] = {};
        float total = 0.0f;
        const int xm = x % s;
        for (int g = g0; g <= g1; g += s)
        {
            const RV_OpGridSpans::Span& span = spans.at(g - y, xm);
            int lo, hi;
            const int k = spans.clip(span, x, width, &lo, &hi);
            const size_t row = (size_t)((g - firstRow) / s) * (size_t)planeWidth + (size_t)k;
            const float* w = weights + span.first;
            for (int j = lo; j < hi; ++j)
            {
                const float wt = w[j];
                for (int c = 0; c < C; ++c)
                    sum[c] += wt * planes[c][row + (size_t)j];
                total += wt;
            }
        }
        for (int c = 0; c < C; ++c)
            sums[(size_t)c * (size_t)width + (size_t)x] = sum[c];
        totals[x] = total;
    };
    // Pixels whose samples all lie inside the picture go eight at a time:
    // x, x + s, ... x + 7s share their spans.
    const int far = spans.farColumns();
    const int block = RV_GRID_LANES * s;
    const int inner0 = RV_imin(width, far);
    int x = 0;
    for (; x < inner0; ++x)
        single(x);
    for (; x + block - 1 + far <= width - 1; x += block)
        for (int xm = 0; xm < s; ++xm)
        {
            const int xl = x + xm;
            RV_GridLanes sum[C];
            for (int c = 0; c < C; ++c)
                sum[c] = RV_GridLanes{};
            float total = 0.0f;
            for (int g = g0; g <= g1; g += s)
            {
                const RV_OpGridSpans::Span& span = spans.at(g - y, xl % s);
                const size_t row = (size_t)((g - firstRow) / s) * (size_t)planeWidth + (size_t)((xl + span.d0) / s);
                const float* w = weights + span.first;
                for (int j = 0; j < span.n; ++j)
                {
                    const float wt = w[j];
                    for (int c = 0; c < C; ++c)
                    {
                        RV_GridLanes value;
                        RV_GridLoad(value, planes[c] + row + (size_t)j);
                        sum[c] += wt * value;
                    }
                    total += wt;
                }
            }
            for (int l = 0; l < RV_GRID_LANES; ++l)
            {
                const size_t at = (size_t)(xl + l * s);
                for (int c = 0; c < C; ++c)
                    sums[(size_t)c * (size_t)width + at] = sum[c][l];
                totals[at] = total;
            }
        }
    for (; x < width; ++x)
        single(x);
}
