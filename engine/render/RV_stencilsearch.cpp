// Clone stencils: forbidden discs, best-match search and the variation map.
//
// Best match (RV_MT_StencilFindBestMatch): the searched picture (the full
// picture, or a copy reduced to 0.75 quality + 0.25 of its area) is scanned
// by T = min(threads, 32) tasks, task t taking the columns t, t + T, ... of
// every row. A candidate centre keeps the disc inside the picture and lies
// outside every destination's forbidden disc (its radius plus the searched
// radius plus one pixel). Its error sums, over N = radius x pi/2 sample
// angles, the absolute differences of five rings between 1.05 r and 0.95 r
// around the destination and around the candidate (15 values per sample), and
// stops as soon as it reaches the best error so far. The lowest error wins;
// equal errors go to the first candidate in row order, whatever the number of
// tasks, so every thread count gives the same answer.
//
// Variation map (RV_UI_StencilCalcVariationToBuffer, intensity s): luminance
// (R + 2G + B) >> 3, blurred (radius 3, two passes); v = sqrt(sum of the eight
// squared neighbour differences / (8 x 32767^2)); g = table[v] with the table
// (i / 65535)^(2 (0.8 - 0.5 s)); k = trunc(256 (0.96 + 0.04 s)); each channel
// (g k + old (256 - k)) >> 8; then the automatic black and white point.
#include "engine/render/RV_stencilsearch.h"

#include "engine/core/RV_blur.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_zoom.h"
#include "engine/tonemap/RV_tonemap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

float stencil_bestx[RV_STENCIL_SEARCH_TASKS];
float stencil_besty[RV_STENCIL_SEARCH_TASKS];
float stencil_bestdist[RV_STENCIL_SEARCH_TASKS];

namespace
{
constexpr int iRINGS = 5;

// One sample angle: the offsets of its five rings, outermost first.
struct SRingSample
{
    int dx[iRINGS];
    int dy[iRINGS];
};

// What every search task shares (read only).
struct SSearch
{
    int width, height;  // the searched picture
    const uint16_t* picture;
    const uint8_t* mask;
    const SRingSample* samples;
    int n;           // sample count
    float nFloat;    // N' (the starting error's count)
    int ri;          // integer disc radius in the searched picture
    int tx, ty;      // destination centre
    int tasks;
    // Per task: best position and error.
    int bestX[RV_STENCIL_SEARCH_TASKS];
    int bestY[RV_STENCIL_SEARCH_TASKS];
    double bestError[RV_STENCIL_SEARCH_TASKS];
};

bool inUnit(float v)
{
    return v >= 0.0f && v <= 1.0f;
}

void report(double start, float error)
{
    RV_Diag(RV_DIAG_TIMING, "%6.2f ms - RV_StencilFindBestMatch - ME: %8.6f\n", RV_UI_GetActualTime() - start,
            (double)error);
}

// One search task: the columns t, t + T, ... of every row.
void RV_task_StencilFindBestMatch(SSearch& s, int t)
{
    const int w = s.width, h = s.height, ri = s.ri;
    const uint16_t* pic = s.picture;
    double best = 15.0 * (double)s.nFloat * 65535.0;
    int bestX = -1, bestY = -1;
    auto inside = [&](int x, int y) { return x >= 0 && x < w && y >= 0 && y < h; };
    const bool targetInside = inside(s.tx, s.ty);
    for (int y = ri; y + ri < h; ++y)
    {
        for (int x = t; x < w; x += s.tasks)
        {
            if (x - ri < 0 || x + ri >= w || s.mask[(size_t)y * w + x])
                continue;
            double error = 0.0;
            for (int i = 0; i < s.n && error < best; ++i)
            {
                const SRingSample& smp = s.samples[i];
                if (!inside(s.tx + smp.dx[0], s.ty + smp.dy[0]) || !inside(x + smp.dx[0], y + smp.dy[0]))
                    continue;
                // The inner rings lie between the centre and the outermost
                // one (same direction, shorter offsets), so they are inside
                // too; only a destination centre on the far edge (x or y 1.0)
                // needs each ring checked.
                for (int j = 0; j < iRINGS; ++j)
                {
                    const int ax = s.tx + smp.dx[j], ay = s.ty + smp.dy[j];
                    const int bx = x + smp.dx[j], by = y + smp.dy[j];
                    if (!targetInside && !inside(ax, ay))
                        continue;
                    const uint16_t* a = pic + ((size_t)ay * w + ax) * 3;
                    const uint16_t* b = pic + ((size_t)by * w + bx) * 3;
                    error += std::abs((int)a[0] - (int)b[0]) + std::abs((int)a[1] - (int)b[1]) +
                             std::abs((int)a[2] - (int)b[2]);
                }
            }
            if (error < best)
            {
                best = error;
                bestX = x;
                bestY = y;
            }
        }
    }
    s.bestX[t] = bestX;
    s.bestY[t] = bestY;
    s.bestError[t] = best;
}
}  // namespace

int RV_StencilSetForbidden(unsigned int width, unsigned int height, uint8_t* mask, float x, float y, float radius)
{
    if (!mask)
        return RV_ERR_NOBUFFER;
    const float r = (float)std::min(width, height) * radius;
    const int ri = RV_truncToInt(r);
    const float r2 = r > 0.0f ? r * r : 0.000001f;
    const int cx = RV_truncToInt(x * (float)width), cy = RV_truncToInt(y * (float)height);
    for (int dy = -ri; dy <= ri; ++dy)
    {
        const int py = cy + dy;
        if (py < 0 || py >= (int)height)
            continue;
        for (int dx = -ri; dx <= ri; ++dx)
        {
            const int px = cx + dx;
            if (px < 0 || px >= (int)width)
                continue;
            if (r2 - (float)(dy * dy) > (float)(dx * dx))
                mask[(size_t)py * width + px] = 1;
        }
    }
    return RV_OK;
}

int RV_MT_StencilFindBestMatch(int count, int index, const float* destinationX, const float* destinationY,
                               const float* radius, unsigned int width, unsigned int height, const uint16_t* picture,
                               float* outX, float* outY, float quality)
{
    const RV_EngineRunLock lock;
    const double start = RV_UI_GetActualTime();
    if (!destinationX || !destinationY || !radius || !picture || !outX || !outY)
    {
        report(start, -1.0f);
        return RV_ERR_NOBUFFER;
    }
    if (index < 0 || index >= count || count > 200 || !inUnit(destinationX[index]) ||
        !inUnit(destinationY[index]) || width == 0 || height == 0)
    {
        *outX = *outY = -1.0f;
        report(start, -1.0f);
        return RV_ERR_UNUSABLE;
    }

    // Search size.
    float W = (float)width, H = (float)height;
    if (quality < 1.0f)
    {
        const float target = (float)width * (float)height * (0.75f * std::max(quality, 0.0f) + 0.25f);
        while (W * H > target)
        {
            W *= 0.99f;
            H *= 0.99f;
        }
    }
    const int sw = std::max(1, RV_truncToInt(W)), sh = std::max(1, RV_truncToInt(H));
    const size_t pixels = (size_t)sw * (size_t)sh;

    // Everything the tasks need, allocated before any of them runs.
    const float minSide = std::min(W, H);
    const float rr = minSide * radius[index];
    const float nFloat = std::max(1.0f, minSide * radius[index] * 1.5707964f);
    const int n = RV_truncToInt(nFloat);
    RV_ScopedArray<uint16_t> search(RV_SafeSize(pixels, 3));
    RV_ScopedArray<uint8_t> mask(pixels, true);
    RV_ScopedArray<SRingSample> samples((size_t)std::max(n, 1));
    if (!search || !mask || !samples)
    {
        *outX = *outY = -1.0f;
        report(start, -1.0f);
        return RV_ERR_NOMEM;
    }
    if (quality < 1.0f)
        RV_MT_zoomPreviewPicture(picture, search.get(), (float)sw, (float)sh, (float)sw, (float)width,
                                 (float)height, 0.0f, 0.0f, (float)width, (float)height);
    else
        std::memcpy(search.get(), picture, pixels * 3 * sizeof(uint16_t));

    // No source centre so close to a destination that the discs would touch.
    const float pixel = 1.0f / (float)std::min(width, height);
    for (int j = 0; j < count; ++j)
        RV_StencilSetForbidden((unsigned)sw, (unsigned)sh, mask.get(), destinationX[j], destinationY[j],
                               radius[j] + radius[index] + pixel);

    for (int i = 0; i < n; ++i)
    {
        const float a = (float)i / nFloat * 6.2831855f;
        for (int j = 0; j < iRINGS; ++j)
        {
            const float rho = (float)j * 0.95f * rr * 0.25f + (float)(iRINGS - 1 - j) * 1.05f * rr * 0.25f;
            samples[i].dx[j] = RV_truncToInt(std::sin(a) * rho);
            samples[i].dy[j] = RV_truncToInt(rho * std::cos(a));
        }
    }

    SSearch s{};
    s.width = sw;
    s.height = sh;
    s.picture = search.get();
    s.mask = mask.get();
    s.samples = samples.get();
    s.n = n;
    s.nFloat = nFloat;
    s.ri = RV_truncToInt(rr);
    s.tx = RV_truncToInt(destinationX[index] * W);
    s.ty = RV_truncToInt(destinationY[index] * H);
    s.tasks = std::max(1, std::min(RV_StripeCount(), RV_STENCIL_SEARCH_TASKS));
    // One stripe per task: stripe t runs task t.
    rv_stripes::runStripes(s.tasks, s.tasks, [&s](int y0, int y1, int) {
        for (int t = y0; t < y1; ++t)
            RV_task_StencilFindBestMatch(s, t);
    });

    // The lowest error; equal errors go to the earlier candidate in row order.
    int chosen = 0;
    for (int t = 0; t < s.tasks; ++t)
    {
        stencil_bestx[t] = s.bestX[t] >= 0 ? (float)s.bestX[t] / W : -1.0f / W;
        stencil_besty[t] = s.bestY[t] >= 0 ? (float)s.bestY[t] / H : -1.0f / H;
        stencil_bestdist[t] = (float)(s.bestError[t] / (double)n / 65535.0 / 3.0 / 5.0);
        const bool found = s.bestX[t] >= 0, chosenFound = s.bestX[chosen] >= 0;
        if (t == 0 || !found)
            continue;
        const bool better = !chosenFound || s.bestError[t] < s.bestError[chosen] ||
                            (s.bestError[t] == s.bestError[chosen] &&
                             (s.bestY[t] < s.bestY[chosen] || (s.bestY[t] == s.bestY[chosen] && s.bestX[t] < s.bestX[chosen])));
        if (better)
            chosen = t;
    }
    *outX = stencil_bestx[chosen];
    *outY = stencil_besty[chosen];
    report(start, stencil_bestdist[chosen]);
    return *outX < 0.0f || *outY < 0.0f ? RV_ERR_UNUSABLE : RV_OK;
}

void RV_UI_StencilCalcVariationToBuffer(unsigned int width, unsigned int height, const uint16_t* source,
                                        uint16_t* destination, float intensity)
{
    if (!source || !destination || width == 0 || height == 0)
        return;
    const RV_EngineRunLock lock;
    const int w = (int)width, h = (int)height;
    RV_ScopedArray<int16_t> lum((size_t)w * (size_t)h);
    if (!lum)
        return;
    const int stripes = rv_stripes::stripeCount((size_t)w * h, 65536, h);

    // Luminance, 0..32767.
    rv_stripes::runStripes(h, stripes, [&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y)
        {
            const uint16_t* p = source + (size_t)y * w * 3;
            int16_t* l = lum.get() + (size_t)y * w;
            for (int x = 0; x < w; ++x, p += 3)
                l[x] = (int16_t)(((int)p[0] + 2 * (int)p[1] + (int)p[2]) >> 3);
        }
    });

    RV_Params blur{};
    RV_Slot(blur, 0) = 6.0f;
    RV_Slot(blur, 1) = 2.0f;
    if (RV_BlurSignedShortBuffer(w, h, lum.get(), lum.get(), 2, 2, &blur) != RV_OK)
        return;  // destination untouched

    const float s = intensity;
    const float e = 0.8f - 0.5f * s;
    rv_stripes::runStripes(65536, rv_stripes::stripeCount(65536, 0, 65536, 4096), [&](int i0, int i1, int) {
        for (int i = i0; i < i1; ++i)
            RV_temp_table[i] = std::pow((float)i / 65535.0f, 2.0f * e) * 65535.0f;
    });

    const int k = RV_truncToInt(256.0f * (0.96f + 0.04f * s));
    rv_stripes::runStripes(h, stripes, [&](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y)
        {
            const int16_t* rows[3] = {lum.get() + (size_t)std::max(y - 1, 0) * w, lum.get() + (size_t)y * w,
                                      lum.get() + (size_t)std::min(y + 1, h - 1) * w};
            uint16_t* out = destination + (size_t)y * w * 3;
            for (int x = 0; x < w; ++x, out += 3)
            {
                const int c = rows[1][x];
                const int xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
                double sum = 0.0;
                for (int r = 0; r < 3; ++r)
                    for (int q = 0; q < 3; ++q)
                    {
                        if (r == 1 && q == 1)
                            continue;
                        const double d = (double)(rows[r][xs[q]] - c);
                        sum += d * d;
                    }
                const float v = std::sqrt((float)(sum * 1.1642243e-10));
                const int idx = std::min(65535, std::max(0, RV_truncToInt(v * 65535.0f)));
                const int g = RV_truncToInt(RV_temp_table[idx]);
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = (uint16_t)((g * k + (int)out[ch] * (256 - k)) >> 8);
            }
        }
    });

    // The stretch: the automatic black and white point over the map itself.
    RV_Params bw{};
    bw.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&bw.lumr, &bw.lumg, &bw.lumb);
    bw.lummin = 0.1f;
    bw.lummax = 0.9f;
    RV_UI_GetMinMaxLuminance(destination, &bw.lummin, &bw.lummax, (float)w, (float)h);
    bw.previewscalingfactor = 1.0f;
    bw.kernel_exponent = RV_UI_GetKernelExponent();
    bw.p[0][0] = 0.0f;
    bw.p[0][1] = 100.0f;
    RV_calcPixelautomaticbwpoint(w, h, destination, destination, 6, 6, &bw);
}
