// "Mandelbrot" (RV_calcPixelMandelbrot), type artwork, pano 0: the image is
// replaced by a tinted escape-time rendering of the Mandelbrot set. The
// source is not read. Also run once at engine start to paint the 250 x 250
// background of the operator's position box (RV_pic_mandelbrot).
//
// Slots (each clamped to 0..1 when read):
//   0 "Iterationen" (16..10000, 0.0241): M = (int)(s0 9984 + 16)
//   1 "Zoom" (100..10000 %, 0.0):        Z = (s1 9900 + 100) / 100, 1..100
//   2 "FarbOffset" (0..100 %, 0.25):     colour phase o = 2 s2
//   3 position "Position" (0.5, 0.5):    centre px = x 3.3 - 2.3, py = y 2.6 - 1.3
//   4 colour "Farbton" (0.5, 0.7, 0.7):  tint, each + 0.001, scaled so the
//                                         strongest channel is 1
// Combo and geometry are not read. The defaults give M = 256, Z = 1, o = 0.5
// and the centre -0.65 + 0i: the window spans -2.3 .. 1.0 on the real axis
// and -1.3 .. 1.3 on the imaginary axis, stretched to the image.
//
// Per pixel: c = (px - 1.65 / Z + x dx, py - 1.3 / Z + y dy); the row whose
// imaginary part lies within half a step of 0 is put on the real axis. The
// orbit from 0 is iterated in double precision with a periodicity probe
// (the probe takes the orbit's value after 1, 2, 3, .. further steps); an
// orbit that returns to the probe within 1e-8, or that has not escaped after
// M steps, is black. A point that escapes (|z|^2 >= 4) after n steps gets
// the triangle wave v = 1 - tri((n / 256 + o) mod 2) times the tint.
//
// The row task follows several orbits side by side (RV_MandelbrotEscapeRow,
// 8 with AVX2, 16 with AVX-512): each lane does the same double operations
// in the same order as the single orbit of RV_MandelbrotEscape, so the
// counts are the same; a lane whose orbit ends takes the row's next pixel.
//
// Direct output: the row task writes every pixel of its rows of the
// destination and reads nothing of the image, so the operator runs in place.
// Progress after every batch of stripes. Result 0; -2 without a buffer or
// block. It needs no working memory.
#include "engine/effects/RV_effects.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/effects/RV_structure.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_system.h"

#include <vector>

namespace
{
const RV_OpSlot s_mandelbrotSlots[] = {
    RV_OpSlider("Iterationen", 16.0f, 10000.0f, " ", 0.0241f).captions("wenig", "viel"),
    RV_OpSlider("Zoom", 100.0f, 10000.0f, "%", 0.0f).captions("klein", "groß"),
    RV_OpSlider("FarbOffset", 0.0f, 100.0f, "%", 0.25f).captions("-", "+"),
    RV_OpPosition("Position", 0.5f, 0.5f).picker(2),
    RV_OpColor("Farbton", 0.5f, 0.7f, 0.7f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct MandelbrotValues : RV_OpValues
{
    RV_MandelbrotView view;
};
}  // namespace

const RV_OpDescriptor RV_MandelbrotDescriptor = {"RV_calcPixelMandelbrot", "Mandelbrot", s_mandelbrotSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelMandelbrot", RV_calcPixelMandelbrot, &RV_MandelbrotDescriptor)
        .geometry(6).with(RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_mandelbrot, s_kernelRecords);

RV_MandelbrotView RV_MandelbrotViewOf(const RV_Params* params, int width, int height)
{
    RV_MandelbrotView v;
    const float s0 = RV_FxSlot(params->p[0][0]), s1 = RV_FxSlot(params->p[1][0]);
    v.iterations = (int)(s0 * 9984.0f + 16.0f);
    v.zoom = (s1 * 9900.0f + 100.0f) / 100.0f;
    v.phase = 2.0f * RV_FxSlot(params->p[2][0]);
    v.centreX = RV_FxSlot(params->p[3][0]) * 3.3f - 2.3f;
    v.centreY = RV_FxSlot(params->p[3][1]) * 2.6f - 1.3f;

    const float r = RV_FxSlot(params->p[4][2]) + 0.001f, g = RV_FxSlot(params->p[4][3]) + 0.001f,
                b = RV_FxSlot(params->p[4][4]) + 0.001f;
    float m = RV_max(r, RV_max(g, b));
    if (!(m > 0.0f))
        m = 0.001f;
    v.tint[0] = r / m;
    v.tint[1] = g / m;
    v.tint[2] = b / m;

    const double z = v.zoom;
    v.left = (double)v.centreX - 1.65 / z;
    v.top = (double)v.centreY - 1.3 / z;
    v.stepX = (((double)v.centreX + 1.65 / z) - v.left) / (width > 0 ? width : 1);
    v.stepY = (((double)v.centreY + 1.3 / z) - v.top) / (height > 0 ? height : 1);
    return v;
}

int RV_MandelbrotEscape(double cx, double cy, int iterations)
{
    double zx = 0.0, zy = 0.0;
    double probeX = 1.0, probeY = 1.0;
    int k = 0, period = 1;
    for (int n = 0;;)
    {
        const double x2 = zx * zx, y2 = zy * zy;
        zy = 2.0 * zx * zy + cy;
        zx = x2 - y2 + cx;
        if (std::fabs(zx - probeX) < 1e-8 && std::fabs(zy - probeY) < 1e-8)
            return -1;
        if (++k == period)
        {
            probeX = zx;
            probeY = zy;
            ++period;
            k = 0;
        }
        if (++n >= iterations)
            return -1;
        if (zx * zx + zy * zy >= 4.0)
            return n;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define RV_MANDELBROT_AVX2 1
#include <immintrin.h>
#endif

#if defined(RV_MANDELBROT_AVX2)
namespace
{
#define RV_AVX2 __attribute__((target("avx2"), always_inline)) inline
// Four orbits in the lanes of AVX2 registers (asked for without FMA: every
// multiply and add rounds on its own, as in RV_MandelbrotEscape). xx and yy
// are the squares the escape test of the step before computed.
struct OrbitGroup
{
    __m256d zx, zy, xx, yy, cx, probeX, probeY, k, period, n, active;
    int pixel[4];
};

// Lane j of the group takes pixel `next` of the row, or goes idle (pixel -1)
// when there is none.
RV_AVX2 void startLane(OrbitGroup& g, int j, int& next, int width, double left, double stepX)
{
    alignas(32) double v[11][4];
    _mm256_store_pd(v[0], g.zx);
    _mm256_store_pd(v[1], g.zy);
    _mm256_store_pd(v[2], g.xx);
    _mm256_store_pd(v[3], g.yy);
    _mm256_store_pd(v[4], g.cx);
    _mm256_store_pd(v[5], g.probeX);
    _mm256_store_pd(v[6], g.probeY);
    _mm256_store_pd(v[7], g.k);
    _mm256_store_pd(v[8], g.period);
    _mm256_store_pd(v[9], g.n);
    _mm256_store_pd(v[10], g.active);
    const bool more = next < width;
    g.pixel[j] = more ? next : -1;
    v[4][j] = more ? left + (double)next * stepX : 0.0;
    next += more;
    v[0][j] = v[1][j] = v[2][j] = v[3][j] = 0.0;
    v[5][j] = v[6][j] = 1.0;
    v[7][j] = 0.0;
    v[8][j] = 1.0;
    v[9][j] = 0.0;
    uint64_t mask = more ? ~uint64_t(0) : 0;
    std::memcpy(&v[10][j], &mask, sizeof mask);
    g.zx = _mm256_load_pd(v[0]);
    g.zy = _mm256_load_pd(v[1]);
    g.xx = _mm256_load_pd(v[2]);
    g.yy = _mm256_load_pd(v[3]);
    g.cx = _mm256_load_pd(v[4]);
    g.probeX = _mm256_load_pd(v[5]);
    g.probeY = _mm256_load_pd(v[6]);
    g.k = _mm256_load_pd(v[7]);
    g.period = _mm256_load_pd(v[8]);
    g.n = _mm256_load_pd(v[9]);
    g.active = _mm256_load_pd(v[10]);
}

// One step of the group's orbits; returns the lanes whose orbit ended in it
// (bit j) and in `inside` those of them taken as inside the set.
RV_AVX2 int stepGroup(OrbitGroup& g, __m256d ci, __m256d m, int& inside)
{
    const __m256d one = _mm256_set1_pd(1.0), two = _mm256_set1_pd(2.0), four = _mm256_set1_pd(4.0);
    const __m256d limit = _mm256_set1_pd(1e-8), signless = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    g.zy = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, g.zx), g.zy), ci);
    g.zx = _mm256_add_pd(_mm256_sub_pd(g.xx, g.yy), g.cx);
    const __m256d dx = _mm256_and_pd(_mm256_sub_pd(g.zx, g.probeX), signless);
    const __m256d dy = _mm256_and_pd(_mm256_sub_pd(g.zy, g.probeY), signless);
    const __m256d closed = _mm256_and_pd(_mm256_cmp_pd(dx, limit, _CMP_LT_OQ), _mm256_cmp_pd(dy, limit, _CMP_LT_OQ));
    g.k = _mm256_add_pd(g.k, one);
    const __m256d move = _mm256_cmp_pd(g.k, g.period, _CMP_EQ_OQ);
    g.probeX = _mm256_blendv_pd(g.probeX, g.zx, move);
    g.probeY = _mm256_blendv_pd(g.probeY, g.zy, move);
    g.period = _mm256_add_pd(g.period, _mm256_and_pd(move, one));
    g.k = _mm256_andnot_pd(move, g.k);
    g.n = _mm256_add_pd(g.n, one);
    const __m256d atLimit = _mm256_cmp_pd(g.n, m, _CMP_GE_OQ);
    g.xx = _mm256_mul_pd(g.zx, g.zx);
    g.yy = _mm256_mul_pd(g.zy, g.zy);
    const __m256d escaped = _mm256_cmp_pd(_mm256_add_pd(g.xx, g.yy), four, _CMP_GE_OQ);
    const __m256d notEscaped = _mm256_or_pd(closed, atLimit);
    inside = _mm256_movemask_pd(_mm256_and_pd(notEscaped, g.active));
    return _mm256_movemask_pd(_mm256_and_pd(_mm256_or_pd(notEscaped, escaped), g.active));
}

// Writes the ended lanes' counts and starts them again; the lanes that went
// idle are taken off `busy`.
RV_AVX2 void restartLanes(OrbitGroup& g, int ended, int inside, int* counts, int& next, int width, double left,
                          double stepX, int& busy)
{
    alignas(32) double n[4];
    _mm256_store_pd(n, g.n);
    for (int j = 0; j < 4; ++j)
        if (ended & (1 << j))
        {
            counts[g.pixel[j]] = inside & (1 << j) ? -1 : (int)n[j];
            startLane(g, j, next, width, left, stepX);
            busy -= g.pixel[j] < 0;
        }
}

__attribute__((target("avx2"))) void escapeRowAvx2(double left, double stepX, double cy, int iterations,
                                                   int width, int* counts)
{
    // Two groups, so that one group's multiplies run while the other waits.
    OrbitGroup a{}, b{};
    int next = 0, busy = 0;
    for (int j = 0; j < 4; ++j)
    {
        startLane(a, j, next, width, left, stepX);
        busy += a.pixel[j] >= 0;
    }
    for (int j = 0; j < 4; ++j)
    {
        startLane(b, j, next, width, left, stepX);
        busy += b.pixel[j] >= 0;
    }
    const __m256d ci = _mm256_set1_pd(cy), m = _mm256_set1_pd((double)iterations);
    while (busy > 0)
    {
        int insideA, insideB;
        const int endedA = stepGroup(a, ci, m, insideA);
        const int endedB = stepGroup(b, ci, m, insideB);
        if (__builtin_expect((endedA | endedB) != 0, 0))
        {
            restartLanes(a, endedA, insideA, counts, next, width, left, stepX, busy);
            restartLanes(b, endedB, insideB, counts, next, width, left, stepX, busy);
        }
    }
}
#undef RV_AVX2

#define RV_AVX512 __attribute__((target("avx512f"), optimize("fp-contract=off"), always_inline)) inline
// Eight orbits in the lanes of AVX-512 registers, the same steps as
// OrbitGroup; AVX-512 brings FMA along, so contraction is turned off (every
// multiply and add rounds on its own). Lane masks in mask registers.
struct OrbitGroup8
{
    __m512d zx, zy, xx, yy, cx, probeX, probeY, k, period, n;
    __mmask8 active;
    int pixel[8];
};

RV_AVX512 void startLane8(OrbitGroup8& g, int j, int& next, int width, double left, double stepX)
{
    const bool more = next < width;
    g.pixel[j] = more ? next : -1;
    const __mmask8 lane = (__mmask8)(1u << j);
    const __m512d zero = _mm512_setzero_pd(), one = _mm512_set1_pd(1.0);
    g.cx = _mm512_mask_mov_pd(g.cx, lane, _mm512_set1_pd(more ? left + (double)next * stepX : 0.0));
    next += more;
    g.zx = _mm512_mask_mov_pd(g.zx, lane, zero);
    g.zy = _mm512_mask_mov_pd(g.zy, lane, zero);
    g.xx = _mm512_mask_mov_pd(g.xx, lane, zero);
    g.yy = _mm512_mask_mov_pd(g.yy, lane, zero);
    g.probeX = _mm512_mask_mov_pd(g.probeX, lane, one);
    g.probeY = _mm512_mask_mov_pd(g.probeY, lane, one);
    g.k = _mm512_mask_mov_pd(g.k, lane, zero);
    g.period = _mm512_mask_mov_pd(g.period, lane, one);
    g.n = _mm512_mask_mov_pd(g.n, lane, zero);
    g.active = more ? (__mmask8)(g.active | lane) : (__mmask8)(g.active & ~lane);
}

RV_AVX512 int stepGroup8(OrbitGroup8& g, __m512d ci, __m512d m, int& inside)
{
    const __m512d one = _mm512_set1_pd(1.0), two = _mm512_set1_pd(2.0), four = _mm512_set1_pd(4.0);
    const __m512d limit = _mm512_set1_pd(1e-8);
    g.zy = _mm512_add_pd(_mm512_mul_pd(_mm512_mul_pd(two, g.zx), g.zy), ci);
    g.zx = _mm512_add_pd(_mm512_sub_pd(g.xx, g.yy), g.cx);
    const __m512d dx = _mm512_abs_pd(_mm512_sub_pd(g.zx, g.probeX));
    const __m512d dy = _mm512_abs_pd(_mm512_sub_pd(g.zy, g.probeY));
    const __mmask8 closed =
        _mm512_cmp_pd_mask(dx, limit, _CMP_LT_OQ) & _mm512_cmp_pd_mask(dy, limit, _CMP_LT_OQ);
    g.k = _mm512_add_pd(g.k, one);
    const __mmask8 move = _mm512_cmp_pd_mask(g.k, g.period, _CMP_EQ_OQ);
    g.probeX = _mm512_mask_mov_pd(g.probeX, move, g.zx);
    g.probeY = _mm512_mask_mov_pd(g.probeY, move, g.zy);
    g.period = _mm512_mask_add_pd(g.period, move, g.period, one);
    g.k = _mm512_mask_mov_pd(g.k, move, _mm512_setzero_pd());
    g.n = _mm512_add_pd(g.n, one);
    const __mmask8 atLimit = _mm512_cmp_pd_mask(g.n, m, _CMP_GE_OQ);
    g.xx = _mm512_mul_pd(g.zx, g.zx);
    g.yy = _mm512_mul_pd(g.zy, g.zy);
    const __mmask8 escaped = _mm512_cmp_pd_mask(_mm512_add_pd(g.xx, g.yy), four, _CMP_GE_OQ);
    const __mmask8 notEscaped = closed | atLimit;
    inside = notEscaped & g.active;
    return (notEscaped | escaped) & g.active;
}

RV_AVX512 void restartLanes8(OrbitGroup8& g, int ended, int inside, int* counts, int& next, int width,
                             double left, double stepX, int& busy)
{
    alignas(64) double n[8];
    _mm512_store_pd(n, g.n);
    for (int j = 0; j < 8; ++j)
        if (ended & (1 << j))
        {
            counts[g.pixel[j]] = inside & (1 << j) ? -1 : (int)n[j];
            startLane8(g, j, next, width, left, stepX);
            busy -= g.pixel[j] < 0;
        }
}

__attribute__((target("avx512f"), optimize("fp-contract=off"))) void escapeRowAvx512(double left, double stepX, double cy, int iterations,
                                                       int width, int* counts)
{
    OrbitGroup8 a{}, b{};
    int next = 0, busy = 0;
    for (int j = 0; j < 8; ++j)
    {
        startLane8(a, j, next, width, left, stepX);
        busy += a.pixel[j] >= 0;
    }
    for (int j = 0; j < 8; ++j)
    {
        startLane8(b, j, next, width, left, stepX);
        busy += b.pixel[j] >= 0;
    }
    const __m512d ci = _mm512_set1_pd(cy), m = _mm512_set1_pd((double)iterations);
    while (busy > 0)
    {
        int insideA, insideB;
        const int endedA = stepGroup8(a, ci, m, insideA);
        const int endedB = stepGroup8(b, ci, m, insideB);
        if (__builtin_expect((endedA | endedB) != 0, 0))
        {
            restartLanes8(a, endedA, insideA, counts, next, width, left, stepX, busy);
            restartLanes8(b, endedB, insideB, counts, next, width, left, stepX, busy);
        }
    }
}
#undef RV_AVX512

bool processorHasAvx512()
{
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    return avx512;
}
}  // namespace
#endif

void RV_MandelbrotEscapeRow(double left, double stepX, double cy, int iterations, int width, int* counts)
{
#if defined(RV_MANDELBROT_AVX2)
    if (processorHasAvx512())
    {
        escapeRowAvx512(left, stepX, cy, iterations, width, counts);
        return;
    }
    if (RV_ProcessorHasAvx2())
    {
        escapeRowAvx2(left, stepX, cy, iterations, width, counts);
        return;
    }
#endif
    for (int x = 0; x < width; ++x)
        counts[x] = RV_MandelbrotEscape(left + (double)x * stepX, cy, iterations);
}

void RV_Task_calcPixelMandelbrotReduced(TaskFuncParams tp)
{
    const MandelbrotValues& v = RV_OpValuesOf<MandelbrotValues>(tp);
    const RV_MandelbrotView& view = v.view;
    const size_t width = (size_t)v.width;
    const float t0 = view.tint[0] * 65535.0f, t1 = view.tint[1] * 65535.0f, t2 = view.tint[2] * 65535.0f;
    std::vector<int> counts(width);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        double cy = view.top + y * view.stepY;
        if (std::fabs(cy) < view.stepY * 0.5)
            cy = 0.0;
        uint16_t* out = v.target + (size_t)y * width * 3;
        RV_MandelbrotEscapeRow(view.left, view.stepX, cy, view.iterations, (int)width, counts.data());
        for (size_t x = 0; x < width; ++x, out += 3)
        {
            const int n = counts[x];
            if (n < 0)
            {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            float f = std::fmod((float)n / 256.0f + view.phase, 2.0f);
            if (f > 1.0f)
                f = 2.0f - f;
            f = 1.0f - f;
            out[0] = (uint16_t)(int)(t0 * f);
            out[1] = (uint16_t)(int)(t1 * f);
            out[2] = (uint16_t)(int)(t2 * f);
        }
    }
}

int RV_calcPixelMandelbrot(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    MandelbrotValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    v.view = RV_MandelbrotViewOf(params, width, height);
    run.rowPass(RV_Task_calcPixelMandelbrotReduced, 1);
    return run.finish();
}
