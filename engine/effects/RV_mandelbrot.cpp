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
// two vectors of double lanes: 8 with AVX2, 16 with AVX-512) while the
// vector paths run: each lane does the same double operations in the same
// order as the single orbit of RV_MandelbrotEscape, so the counts are the
// same; a lane whose orbit ends takes the row's next pixel.
//
// Direct output: the row task writes every pixel of its rows of the
// destination and reads nothing of the image, so the operator runs in place.
// Progress after every batch of stripes. Result 0; -2 without a buffer or
// block. It needs no working memory.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/effects/RV_mandelbrot.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/effects/RV_effects.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/effects/RV_structure.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"

#include <vector>

// The orbits of a row side by side (RV_MandelbrotEscapeRow): two groups of
// double lanes whose steps interleave, so that one group's multiplies run
// while the other waits. Each lane is one pixel's orbit and does the double
// operations of RV_MandelbrotEscape in their order (every multiply and add
// rounded on its own), so its count is the single orbit's; a lane whose
// orbit ends takes the row's next pixel, or goes idle when there is none
// (c = 0 + i cy, its ends not counted). xx and yy are the squares that the
// escape test of the step before computed.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;
using VD = hn::Vec<RV_DD>;
using MD = hn::Mask<RV_DD>;

// One step of a group's orbits; returns its active lanes whose orbit ended
// in it, and in `inside` those of them taken as inside the set.
HWY_INLINE MD stepOrbits(RV_DD d, VD ci, VD m, VD& zx, VD& zy, VD& xx, VD& yy, VD cx, VD& probeX, VD& probeY, VD& k,
                         VD& period, VD& n, MD active, MD& inside)
{
    const VD one = hn::Set(d, 1.0), limit = hn::Set(d, 1e-8);
    zy = hn::Add(hn::Mul(hn::Mul(hn::Set(d, 2.0), zx), zy), ci);
    zx = hn::Add(hn::Sub(xx, yy), cx);
    const MD closed = hn::And(hn::Lt(hn::Abs(hn::Sub(zx, probeX)), limit), hn::Lt(hn::Abs(hn::Sub(zy, probeY)), limit));
    k = hn::Add(k, one);
    const MD move = hn::Eq(k, period);
    probeX = hn::IfThenElse(move, zx, probeX);
    probeY = hn::IfThenElse(move, zy, probeY);
    period = hn::Add(period, hn::IfThenElseZero(move, one));
    k = hn::IfThenZeroElse(move, k);
    n = hn::Add(n, one);
    const MD atLimit = hn::Ge(n, m);
    xx = hn::Mul(zx, zx);
    yy = hn::Mul(zy, zy);
    const MD escaped = hn::Ge(hn::Add(xx, yy), hn::Set(d, 4.0));
    const MD notEscaped = hn::Or(closed, atLimit);
    inside = hn::And(notEscaped, active);
    return hn::And(hn::Or(notEscaped, escaped), active);
}

// The lanes `ended` write their counts (-1 for those `inside`) and start
// again at the row's next pixels; `pixel` holds each lane's pixel (-1 for
// an idle lane), `busy` the count of lanes that have one.
HWY_INLINE void restartOrbits(RV_DD d, MD ended, MD inside, VD& zx, VD& zy, VD& xx, VD& yy, VD& cx, VD& probeX,
                              VD& probeY, VD& k, VD& period, VD& n, MD& active, int* pixel, int* counts, int& next,
                              int width, double left, double stepX, int& busy)
{
    const size_t lanes = hn::Lanes(d);
    // The ended lanes' counts, -2 in the others.
    HWY_ALIGN double count[hn::MaxLanes(d)];
    HWY_ALIGN double start[hn::MaxLanes(d)];
    HWY_ALIGN double live[hn::MaxLanes(d)];
    hn::Store(hn::IfThenElse(inside, hn::Set(d, -1.0), hn::IfThenElse(ended, n, hn::Set(d, -2.0))), d, count);
    hn::Store(cx, d, start);
    for (size_t j = 0; j < lanes; ++j)
    {
        if (count[j] != -2.0)
        {
            if (pixel[j] >= 0)
            {
                counts[pixel[j]] = (int)count[j];
                --busy;
            }
            const bool more = next < width;
            pixel[j] = more ? next : -1;
            start[j] = more ? left + (double)next * stepX : 0.0;
            next += more;
            busy += more;
        }
        live[j] = pixel[j] >= 0 ? 1.0 : 0.0;
    }
    const VD zero = hn::Zero(d), one = hn::Set(d, 1.0);
    cx = hn::Load(d, start);
    zx = hn::IfThenElse(ended, zero, zx);
    zy = hn::IfThenElse(ended, zero, zy);
    xx = hn::IfThenElse(ended, zero, xx);
    yy = hn::IfThenElse(ended, zero, yy);
    probeX = hn::IfThenElse(ended, one, probeX);
    probeY = hn::IfThenElse(ended, one, probeY);
    k = hn::IfThenElse(ended, zero, k);
    period = hn::IfThenElse(ended, one, period);
    n = hn::IfThenElse(ended, zero, n);
    active = hn::Eq(hn::Load(d, live), one);
}

// The counts of the whole row; returns width.
int escapeRowWide(double left, double stepX, double cy, int iterations, int width, int* counts)
{
    const RV_DD d;
    HWY_ALIGN int pixelA[hn::MaxLanes(d)];
    HWY_ALIGN int pixelB[hn::MaxLanes(d)];
    for (size_t j = 0; j < hn::Lanes(d); ++j)
        pixelA[j] = pixelB[j] = -1;
    VD zxA = hn::Zero(d), zyA = zxA, xxA = zxA, yyA = zxA, cxA = zxA, probeXA = zxA, probeYA = zxA, kA = zxA,
       periodA = zxA, nA = zxA;
    VD zxB = zxA, zyB = zxA, xxB = zxA, yyB = zxA, cxB = zxA, probeXB = zxA, probeYB = zxA, kB = zxA, periodB = zxA,
       nB = zxA;
    MD activeA = hn::FirstN(d, 0), activeB = activeA;
    const MD all = hn::FirstN(d, hn::Lanes(d)), none = activeA;
    int next = 0, busy = 0;
    restartOrbits(d, all, none, zxA, zyA, xxA, yyA, cxA, probeXA, probeYA, kA, periodA, nA, activeA, pixelA, counts,
                  next, width, left, stepX, busy);
    restartOrbits(d, all, none, zxB, zyB, xxB, yyB, cxB, probeXB, probeYB, kB, periodB, nB, activeB, pixelB, counts,
                  next, width, left, stepX, busy);
    const VD ci = hn::Set(d, cy), m = hn::Set(d, (double)iterations);
    while (busy > 0)
    {
        MD insideA, insideB;
        const MD endedA =
            stepOrbits(d, ci, m, zxA, zyA, xxA, yyA, cxA, probeXA, probeYA, kA, periodA, nA, activeA, insideA);
        const MD endedB =
            stepOrbits(d, ci, m, zxB, zyB, xxB, yyB, cxB, probeXB, probeYB, kB, periodB, nB, activeB, insideB);
        if (HWY_UNLIKELY(!hn::AllFalse(d, hn::Or(endedA, endedB))))
        {
            restartOrbits(d, endedA, insideA, zxA, zyA, xxA, yyA, cxA, probeXA, probeYA, kA, periodA, nA, activeA,
                          pixelA, counts, next, width, left, stepX, busy);
            restartOrbits(d, endedB, insideB, zxB, zyB, xxB, yyB, cxB, probeXB, probeYB, kB, periodB, nB, activeB,
                          pixelB, counts, next, width, left, stepX, busy);
        }
    }
    return width;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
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

namespace
{
HWY_EXPORT(escapeRowWide);
}  // namespace

void RV_MandelbrotEscapeRow(double left, double stepX, double cy, int iterations, int width, int* counts)
{
    int x = RV_WideLanes() ? HWY_DYNAMIC_DISPATCH(escapeRowWide)(left, stepX, cy, iterations, width, counts) : 0;
    for (; x < width; ++x)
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
#endif  // HWY_ONCE
