// Natural cubic splines, Lagrange and parabola interpolation, the
// superquadric kernel outline and the dark-to-grey operator.
#include "engine/core/RV_spline.h"

#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"

namespace
{
// Coefficients of a natural cubic spline, 1-based: knots xp[1..n], values
// a[1..n]; b, c, d get the polynomial of each segment (b[n] = c[n] = d[n] = 0,
// so the last segment is the constant a[n]). `work` holds 5 * (n + 1) floats.
// `nPoint` selects the N-point arithmetic (multiplying by 0.333333 instead of
// dividing by 3).
void solveNatural(int n, const float* xp, const float* a, float* b, float* c, float* d, float* work,
                  bool nPoint)
{
    // The workspace is cut into five runs of n + 1 floats, so that each can be indexed from 1 like
    // the knots: T takes the interval widths, r the right-hand sides, and l, u and z the forward
    // elimination of the tridiagonal system whose solution is c.
    float* T = work;
    float* r = T + (n + 1);
    float* l = r + (n + 1);
    float* u = l + (n + 1);
    float* z = u + (n + 1);

    for (int i = 1; i <= n - 1; ++i)
        T[i] = xp[i + 1] - xp[i];
    for (int i = 2; i <= n - 1; ++i)
    {
        // r[i] is three times the slope right of knot i minus the slope left of it, brought over
        // one denominator. For knots 0, 1, 3 with values 0, 1, 1 the widths are 1 and 2, and r[2]
        // = 3 * (1 * 1 - 1 * 3 + 0 * 2) / 2 = -3.
        float denominator = T[i] * T[i - 1];
        if (denominator == 0.f)  // coinciding knots: the same stand-in width as below
            denominator = (T[i] == 0.f ? 0.001f : T[i]) * (T[i - 1] == 0.f ? 0.001f : T[i - 1]);
        r[i] = 3.f * (a[i + 1] * T[i - 1] - a[i] * (xp[i + 1] - xp[i - 1]) + a[i - 1] * T[i]) / denominator;
    }
    // These start values make c[1] come out as 0 in the back substitution. Together with c[n] = 0
    // that gives zero curvature at both ends, the natural boundary condition.
    l[1] = 1.f;
    u[1] = 0.f;
    z[1] = 0.f;
    for (int i = 2; i <= n - 1; ++i)
    {
        // Row i needs u and z of row i - 1, so the loop must run upwards. In the example above
        // l[2] = 2 * 3 - 0 = 6, u[2] = 2 / 6 and z[2] = -3 / 6 = -0.5.
        l[i] = 2.f * (xp[i + 1] - xp[i - 1]) - T[i - 1] * u[i - 1];
        if (l[i] == 0.f)
            l[i] = 0.001f;
        u[i] = T[i] / l[i];
        z[i] = (r[i] - T[i - 1] * z[i - 1]) / l[i];
    }
    if (n >= 1)
    {
        b[n] = 0.f;
        c[n] = 0.f;
        d[n] = 0.f;
    }
    // Runs downwards because c[j], b[j] and d[j] all need c[j + 1]. The example gives c[2] = -0.5,
    // c[1] = 0, b[1] = 1 + 0.5 / 3 = 1.1667 and d[1] = -0.1667, so segment 1 ends at 1.1667 -
    // 0.1667 = 1, the value of knot 2.
    for (int j = n - 1; j >= 1; --j)
    {
        c[j] = z[j] - u[j] * c[j + 1];
        if (T[j] == 0.f)
            T[j] = 0.001f;
        if (nPoint)
        {
            b[j] = (a[j + 1] - a[j]) / T[j] - T[j] * (c[j + 1] + 2.f * c[j]) * 0.333333f;
            d[j] = (c[j + 1] - c[j]) * 0.333333f / T[j];
        }
        else
        {
            b[j] = (a[j + 1] - a[j]) / T[j] - T[j] * (c[j + 1] + 2.f * c[j]) / 3.f;
            d[j] = (c[j + 1] - c[j]) / (3.f * T[j]);
        }
    }
}

inline float evalSegment(int i, float x, const float* xp, const float* a, const float* b, const float* c,
                         const float* d)
{
    // The cubic is written in the distance from the segment's left knot, so at that knot it yields
    // a[i]. An x left of knot 1 gives a negative t and extends the first cubic.
    const float t = x - xp[i];
    return a[i] + b[i] * t + c[i] * t * t + d[i] * t * t * t;
}

// The last knot i with x >= xp[i], starting from 1.
inline int segmentOf(int n, float x, const float* xp)
{
    // The scan does not stop early, so among coinciding knots the last one wins and their
    // zero-width segments are skipped. An x below every knot, or NaN, stays in segment 1.
    int segment = 1;
    for (int i = 2; i <= n; ++i)
        if (x >= xp[i])
            segment = i;
    return segment;
}

// The six-point spline with its outer knots at -0.01 and 1.01.
struct SixPoint
{
    // Slot 0 is padding for the 1-based solver. The constructor solves everything, so one object
    // can be evaluated at many x.
    float xp[7], a[7], b[7], c[7], d[7];

    SixPoint(float x2, float x3, float x4, float x5, float y1, float y2, float y3, float y4, float y5, float y6)
    {
        // With the last knot at 1.01, an x within 0..1 never reaches the constant last segment.
        // The curve meets y1 at -0.01 and y6 at 1.01, not at 0 and 1.
        const float knots[7] = {0.f, -0.01f, x2, x3, x4, x5, 1.01f};
        const float values[7] = {0.f, y1, y2, y3, y4, y5, y6};
        std::memcpy(xp, knots, sizeof xp);
        std::memcpy(a, values, sizeof a);
        b[0] = c[0] = d[0] = 0.f;
        float work[5 * 7];
        solveNatural(6, xp, a, b, c, d, work, false);
    }

    float at(float x) const { return evalSegment(segmentOf(6, x, xp), x, xp, a, b, c, d); }
};

// Coefficients of an N-point spline in one engine allocation.
struct NPoint
{
    // One block holds ten runs of n + 1 floats: xp, a, b, c, d and the solver's five work runs.
    // For n = 4 the stride is 5 and the work area starts at float 25 of 50. The pointers lead into
    // this block and live only as long as it does.
    RV_ScopedArray<float> storage;
    float *xp, *a, *b, *c, *d;
    int n;

    NPoint(int count, const float* xs, const float* ys)
        : storage(RV_SafeSize(static_cast<size_t>(count > 0 ? count : 0) + 1, 10)), n(count)
    {
        // The pointers stay unset on this path, so callers must test `storage` before evaluating.
        if (!storage)
            return;
        const size_t stride = static_cast<size_t>(n) + 1;
        xp = storage.get();
        a = xp + stride;
        b = a + stride;
        c = b + stride;
        d = c + stride;
        xp[0] = a[0] = b[0] = c[0] = d[0] = 0.f;
        for (int i = 1; i <= n; ++i)
        {
            // Shifts the caller's 0-based points to the solver's 1-based slots.
            xp[i] = xs[i - 1];
            a[i] = ys[i - 1];
        }
        solveNatural(n, xp, a, b, c, d, d + stride, true);
    }
};

// Sums ys[j] times a product that is 1 at xs[j] and 0 at the other knots. The xs must differ
// pairwise, since their differences are divisors. For points (0,0), (1,1), (2,4) at x = 3 the
// terms are 0, -3 and 12, which add up to 9.
float lagrangeSum(int n, const float* xs, const float* ys, float x)
{
    float sum = 0.f;
    for (int j = 0; j < n; ++j)
    {
        float term = ys[j];
        for (int i = 0; i < n; ++i)
            if (i != j)
                term = (term * (x - xs[i])) / (xs[j] - xs[i]);
        sum += term;
    }
    return sum;
}

// The parabola through points i, j, k (0-based) at x.
float parabola(const float* px, const float* py, int i, int j, int k, float x)
{
    const float xs[3] = {px[i], px[j], px[k]};
    const float ys[3] = {py[i], py[j], py[k]};
    return lagrangeSum(3, xs, ys, x);
}
}  // namespace

float RV_cubicSpline(int clamp, float x, float /*x1*/, float x2, float x3, float x4, float x5, float /*x6*/,
                     float y1, float y2, float y3, float y4, float y5, float y6)
{
    // Returns before the clamp, so six y of 1.2 give 1.2 even with `clamp` set.
    if (y1 == y2 && y1 == y3 && y1 == y4 && y1 == y5 && y1 == y6)
        return y1;
    const SixPoint spline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    const float value = spline.at(x);
    return clamp != 0 ? RV_clamp(value, 0.f, 1.f) : value;
}

void RV_cubicSplineTable(int first, int end, float* table, float /*x1*/, float x2, float x3, float x4, float x5,
                         float /*x6*/, float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (first >= end || table == nullptr)
        return;
    // The spline is solved once for the whole range. An entry depends only on its index, so
    // separate ranges of one table can be filled independently.
    const SixPoint spline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    for (int i = first; i < end; ++i)
        table[i] = RV_clamp(spline.at(static_cast<float>(i) * RV_INV65535), 0.f, 1.f);
}

void RV_cubicSplineCoefficients(RV_Params* params, float /*x1*/, float x2, float x3, float x4, float x5,
                                float /*x6*/, float y1, float y2, float y3, float y4, float y5, float y6)
{
    const SixPoint spline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    for (int i = 1; i <= 6; ++i)
    {
        params->a[i] = spline.a[i];
        params->b[i] = spline.b[i];
        params->c[i] = spline.c[i];
        params->d[i] = spline.d[i];
        params->xp[i] = spline.xp[i];
    }
    params->a[0] = params->b[0] = params->c[0] = params->d[0] = 0.f;
    // Differs from the 0 that the solver's own slot 0 holds: -0.02 lies below the first knot at
    // -0.01, so the array begins in ascending order.
    params->xp[0] = -0.02f;
}

int RV_CubicNPtSplineTable(int count, float* output, int n, const float* xs, const float* ys, float from,
                           float to)
{
    if (count < 0 || output == nullptr)
        return RV_OK;
    if (n < 1)
    {
        for (int k = 0; k <= count; ++k)
            output[k] = 0.f;
        return RV_OK;
    }
    const NPoint spline(n, xs, ys);
    if (!spline.storage)
        return RV_ERR_NOMEM;
    // A count of 0 still writes one sample, taken at `from`, and must not divide by 0.
    const float step = count > 0 ? (1.f / static_cast<float>(count)) * (to - from) : 0.f;
    float x = from;
    // The segment index only moves forward, so the table needs one pass over the knots. This
    // relies on ascending xs and on `to` not lying below `from`. The inner loop can pass several
    // knots in one step.
    int segment = 1;
    for (int k = 0; k <= count; ++k, x += step)
    {
        while (segment < n && x >= spline.xp[segment + 1])
            ++segment;
        output[k] = RV_max(0.f, evalSegment(segment, x, spline.xp, spline.a, spline.b, spline.c, spline.d));
    }
    return RV_OK;
}

float RV_CubicNPtSpline(int n, const float* xs, const float* ys, float x)
{
    if (n < 1)
        return 0.f;
    // Each call allocates and solves anew; for many x the table function does that work once.
    const NPoint spline(n, xs, ys);
    if (!spline.storage)
        return 0.f;
    const int segment = segmentOf(n, x, spline.xp);
    return RV_max(0.f, evalSegment(segment, x, spline.xp, spline.a, spline.b, spline.c, spline.d));
}

float RV_NptLagrangePolynom(int n, const float* xs, const float* ys, float x)
{
    if (n < 1)
        return 0.f;
    return lagrangeSum(n, xs, ys, x);
}

float RV_LagrangeNPtSpline(int n, const float* xs, const float* ys, float x)
{
    return RV_max(0.f, RV_NptLagrangePolynom(n, xs, ys, x));
}

void RV_LagrangeNPtSplineTable(int count, float* output, int n, const float* xs, const float* ys, float from,
                               float to)
{
    if (count < 0 || output == nullptr)
        return;
    for (int k = 0; k <= count; ++k)
    {
        // Each x is computed from k, so rounding does not build up along the table. With count = 4
        // and a range of 0 to 2, k = 3 gives 1.5.
        const float x = count > 0 ? static_cast<float>(k) / static_cast<float>(count) * (to - from) + from : from;
        output[k] = n < 1 ? 0.f : RV_max(0.f, lagrangeSum(n, xs, ys, x));
    }
}

float RV_lagrangePolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                         float y3, float y4, float y5, float y6)
{
    // Here x1 and x6 count as given, unlike in the six-point cubic spline.
    const float xs[6] = {x1, x2, x3, x4, x5, x6};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    return RV_clamp(lagrangeSum(6, xs, ys, x), 0.f, 1.f);
}

float RV_parabelPolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                        float y3, float y4, float y5, float y6)
{
    const float px[6] = {x1, x2, x3, x4, x5, x6};
    const float py[6] = {y1, y2, y3, y4, y5, y6};
    // Remains 0 when x lies outside x1..x6. The two outer intervals use a single parabola, the
    // inner ones mix the two whose triples contain the interval.
    float value = 0.f;
    if (x >= x1 && x < x2)
        value = parabola(px, py, 0, 1, 2, x);
    else if (x >= x2 && x < x3)
        value = (1.f - (x - x2)) * parabola(px, py, 0, 1, 2, x) + (x - x2) * parabola(px, py, 1, 2, 3, x);
    else if (x >= x3 && x < x4)
        value = (1.f - (x - x3)) * parabola(px, py, 1, 2, 3, x) + (x - x3) * parabola(px, py, 2, 3, 4, x);
    else if (x >= x4 && x < x5)
        value = (1.f - (x - x4)) * parabola(px, py, 2, 3, 4, x) + (x - x4) * parabola(px, py, 3, 4, 5, x);
    else if (x >= x5 && x <= x6)
        value = parabola(px, py, 3, 4, 5, x);
    return RV_clamp(value, 0.f, 1.f);
}

void RV_setKernelSuperquadricTable(int radius, RV_Params* params)
{
    // The table is written at up to 500 entries on either side of its centre.
    if (radius > 500 || radius < 0)
        return;
    const float e = params->kernel_exponent;
    const float m = 1.f / static_cast<float>(RV_imax(radius, 1));
    for (int k = 0; k <= radius; ++k)
    {
        // k * m may round just above 1 at the rim; the outline is 0 there.
        const float inner = RV_max(0.f, 1.f - RV_pow(static_cast<float>(k) * m, 2.f / e));
        // With an exponent of 1 the outline is a circle: radius 10 and k = 5 give sqrt(0.75) * 10
        // = 8.66, cut to 8 and raised to 9 below. At the rim 0 becomes 1, so no row is empty.
        int w = static_cast<int>(RV_pow(inner, e / 2.f) * static_cast<float>(radius));
        if (w % 2 == 0)
            w += 1;
        params->lx[RV_LX_CENTER + k] = static_cast<int16_t>(w);
        params->lx[RV_LX_CENTER - k] = static_cast<int16_t>(w);
    }
}

int RV_calcPixeldarktogrey(int width, int height, uint16_t* source, uint16_t* destination, int /*sourceSize*/,
                           int destinationSize, RV_Params* params)
{
    if (source == nullptr || destination == nullptr || params == nullptr || width <= 0 || height <= 0)
        return RV_ERR_NOBUFFER;
    // The scratch copy holds RGB16 pixels; it is sized by the destination's
    // pixel size but never smaller than what is written into it.
    const size_t bytes = RV_SafeSize(static_cast<size_t>(width), static_cast<size_t>(height),
                                     static_cast<size_t>(RV_imax(destinationSize, 6)));
    if (bytes == 0)
        return RV_ERR_NOMEM;
    uint16_t* scratch = static_cast<uint16_t*>(RV_UpdateBuffer(bytes));
    if (scratch == nullptr)
        return RV_ERR_NOMEM;

    const float wr = params->lumr, wg = params->lumg, wb = params->lumb;
    // Rows between progress reports; images of 100000 rows or more report every row.
    const int interval = RV_imax(1, 100000 / (height + 1));
    const size_t rowSamples = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
    {
        if (y % interval == 0)
            RV_ReportProgress(static_cast<float>(y) / static_cast<float>(height));
        // Rows are tightly packed RGB16 in both buffers, whatever pixel size was passed in.
        const uint16_t* in = source + rowSamples * y;
        uint16_t* out = scratch + rowSamples * y;
        for (int x = 0; x < width; ++x, in += 3, out += 3)
        {
            float c[3] = {in[0] * RV_INV65535, in[1] * RV_INV65535, in[2] * RV_INV65535};
            const float l = wr * c[0] + wg * c[1] + wb * c[2];
            if (l < 0.5f)
            {
                // t grows from 0 at half luminance to 1 at black, and its square makes the effect
                // set in without a step. For l = 0.25, t2 is 0.25 and a channel of 0.4 becomes 0.4
                // * 0.75 + 0.25 * 0.25 = 0.3625.
                const float t = 2.f * (0.5f - l);
                const float t2 = t * t;
                for (float& v : c)
                    v = v * (1.f - t2) + t2 * l;
            }
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<uint16_t>(static_cast<int>(c[k] * 65535.f));
        }
    }
    // The destination is written only after the whole source has been read, so both may be the
    // same buffer.
    std::memcpy(destination, scratch, rowSamples * height * sizeof(uint16_t));
    return RV_OK;
}
