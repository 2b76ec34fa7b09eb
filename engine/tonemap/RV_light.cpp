// Light operators: highlight and shadow clipping with exposure, relief
// lighting from a movable light source, a lit centre with darkened borders,
// and a coloured vignette.
//
// "Licht/Schatten anpassen" (RV_calcPixelLightShadow): slot 0 highlight cut
// hc = v / 2 + 0.5, slot 1 shadow cut sc = v / 2, slot 2 highlight exponent
// ((1 - v) * 1.9 + 0.05)^2, slot 3 shadow exponent (1 - v) * 1.9 + 0.05. The
// luminance (or, in adaptive mode, the colour map's weights) decides how much
// of each power is blended in.
//
// "Lichttuner" (RV_calcPixelLightTuner): slot 0 radius K (1..50 px), slot 1
// light sharpness E = 2 v + 0.001, slot 2 the light position. The luminance
// gradient over a Gaussian-weighted window is taken as the surface slope; the
// cosine between the surface normal and the light vector, raised to E and
// lifted by 1 + E / 2, multiplies the pixel.
//
// "Zentrum belichten" (RV_calcPixelCenterLight): slot 0 centre strength,
// slot 1 border strength, slot 2 aspect ("Kreis" .. "Motiv"), slot 3 the
// centre. Each channel is raised to an exponent that falls linearly to 1 at
// half the radius (centre) and grows to (1 + bo)^3 at the radius (borders).
//
// "Vignettierung" (RV_calcPixelVignette): slot 0 intensity, slot 1
// sharpness, slot 2 aspect, slot 3 the centre, slot 4 the tint. The cosine of
// the angle between the view axis and the pixel direction, raised to 3 sh,
// mixes towards the tinted grey and brightens or darkens.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each enabled SIMD target, so the name
// must follow this file if it moves. Everything above HWY_ONCE is compiled per target; the
// drivers, tasks and kernel records below it are compiled once.
#define HWY_TARGET_INCLUDE "engine/tonemap/RV_light.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/tonemap/RV_tonemap.h"

#include <cmath>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/tonemap/RV_tonal.h"

// Light and shadow with the global luminance weights, a run of pixels side by
// side: every lane the operations of the pixel loop of
// RV_Task_calcPixelLightShadowReduced in their order, the same bits. Returns
// the pixels done, the rest of the row is left to the pixel loop.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// A channel c of the pixel loop: times f above the highlight cut (high), 0
// and the tables' index 0 below the shadow cut (outside lit), the two table
// mixes.
HWY_INLINE hn::Vec<RV_DI> lightShadowChannel(hn::Vec<RV_DF> c, hn::Mask<RV_DF> high, hn::Mask<RV_DF> lit,
                                             hn::Vec<RV_DF> f, hn::Vec<RV_DF> L2, hn::Vec<RV_DF> u2, hn::Vec<RV_DF> s,
                                             hn::Vec<RV_DF> us)
{
    const RV_DF df;
    // The scaling is chosen first and the zeroing applied last, so a lane outside `lit` yields 0
    // whatever `high` says. Zero then goes through the table lookups like any other value, as in
    // the pixel loop.
    const auto cc = hn::IfThenElseZero(lit, hn::IfThenElse(high, hn::Mul(c, f), c));
    // The highlight power is blended in by the squared luminance: at L = 0.5 a quarter of the
    // result comes from the table and three quarters from the channel itself.
    const auto c1 = hn::Add(hn::Mul(cc, u2), hn::Mul(L2, RV_Gather(df, RV_temp_table, RV_TableIndex(df, cc))));
    // The shadow table is indexed with the mixed value c1, not with the input channel, so the two
    // mixes cannot be swapped or computed in parallel.
    const auto c2 = hn::Add(hn::Mul(c1, us), hn::Mul(s, RV_Gather(df, RV_temp2_table, RV_TableIndex(df, c1))));
    return RV_UnitToChannel(df, c2);
}

// Handles whole vectors from the left end of the row. Each step loads its pixels before it stores
// them, so src and dst may be the same row. The result is a multiple of the lane count, and 0 when
// the row is narrower than one vector.
int lightShadowWide(const uint16_t* src, uint16_t* dst, int width, float lumr, float lumg, float lumb, float hc,
                    float sc)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(df);
    const auto one = hn::Set(df, 1.0f), half = hn::Set(df, 0.5f);
    const auto highCut = hn::Set(df, hc), shadowCut = hn::Set(df, sc);
    int x = 0;
    // With 8 lanes and a width of 1003 the last step starts at x = 992 and the function returns
    // 1000, which leaves three pixels to the caller.
    for (; x + n <= width; x += n)
    {
        hn::Vec<RV_DF> r, g, b;
        RV_LoadUnitChannels(df, src + (size_t)x * 3, r, g, b);
        const auto L = RV_Luminance(df, r, g, b, lumr, lumg, lumb);
        const auto high = hn::Gt(L, highCut);
        // Written as "not below" to be the exact complement of the pixel loop's L < sc, so that an
        // unordered comparison takes the same branch in both.
        const auto lit = hn::Not(hn::Lt(L, shadowCut));
        // The quotient is formed in every lane, also where L is 0; the `high` mask later picks it
        // only where L exceeds the cut, so the other lanes' quotients are never used.
        const auto f = hn::Div(highCut, L);
        const auto L2 = hn::Mul(L, L);
        const auto s = hn::Mul(hn::Sub(one, L), half);
        const auto u2 = hn::Sub(one, L2), us = hn::Sub(one, s);
        RV_StoreChannels(di, lightShadowChannel(r, high, lit, f, L2, u2, s, us),
                         lightShadowChannel(g, high, lit, f, L2, u2, s, us),
                         lightShadowChannel(b, high, lit, f, L2, u2, s, us), dst + (size_t)x * 3);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
// Builds the table of the per-target versions from which HWY_DYNAMIC_DISPATCH picks one at run
// time. It needs the versions above and must itself exist only once.
HWY_EXPORT(lightShadowWide);

// The record carries an untyped pointer, so each task here must be started with an RV_LightValues
// behind it. That object lives on the driver's stack, and fields the driver sets between two
// passes are seen by the later pass through the same record.
inline RV_LightValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<RV_LightValues*>(tp.values);
}



// The LightTuner weights: ws(i) = sign(i) e^(-i^2 / K^2) / (pi K^2) at
// localexp[0][50 + i], |ws(i)| at localexp[1][50 + i].
inline float* tunerWeights() { return localexp[0] + RV_LIGHTTUNER_MAX_RADIUS; }
// Like tunerWeights(), this points at the middle of the row, so offsets from -50 to 50 index it
// directly. The driver fills both rows before the row pass, whose tasks only read them.
inline float* tunerAbsWeights() { return localexp[1] + RV_LIGHTTUNER_MAX_RADIUS; }

// Aspect-corrected offsets of the pixel (x, y) from the centre (cx, cy):
// circular in pixels at a = 0, following the image's proportions at a = 1.
struct AspectOffsets
{
    float invWidth, invHeight, wScale, hScale, a;

    // For 3000 x 2000 pixels wScale is 1.5 and hScale is 1. From a centre of 0.5 the side borders
    // then lie 0.75 away and the top 0.5 at aspect 0, but both lie 0.5 away at aspect 1.
    AspectOffsets(int width, int height, float aspect)
    {
        const float mn = RV_min((float)width, (float)height);
        invWidth = 1.0f / (float)width;
        invHeight = 1.0f / (float)height;
        wScale = (float)width / mn;
        hScale = (float)height / mn;
        a = aspect;
    }
    float dx(int x, float cx) const
    {
        const float d = (float)x * invWidth - cx;
        // Linear mix of the proportional and the pixel-true offset: with d = 0.5, wScale = 1.5 and
        // a = 0.5 the result is 0.25 + 0.375 = 0.625.
        return a * d + d * wScale * (1.0f - a);
    }
    float dy(int y, float cy) const
    {
        const float d = (float)y * invHeight - cy;
        return a * d + d * hScale * (1.0f - a);
    }
};
}  // namespace

// ------------------------------------------------------------------ light and shadow

void RV_TaskPre1_calcPixelLightShadow(TaskFuncParams tp)
{
    // Fills both tables for the exponents of this call. RV_temp_table is also written by the light
    // tuner and the vignette, so its contents hold for one operator run only and these operators
    // must not overlap.
    const RV_LightValues& v = valuesOf(tp);
    const float he = v.highlightExponent, se = v.shadowExponent;
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        const float x = (float)i * RV_INV65535;
        RV_temp_table[i] = RV_pow(x, he);
        // The small offset keeps the base above zero, so entry 0 is 0.001^se and an exponent near
        // 0 can lift even black. The highlight table has no offset and maps 0 to 0.
        RV_temp2_table[i] = RV_pow(x + 0.001f, se);
    }
}


// Per pixel: luminance, highlight cut, shadow cut, then the two table mixes. Any change to this
// arithmetic must be made in lightShadowWide too, or the left part of a row will differ from its
// remainder and from machines that use no wide path.
void RV_Task_calcPixelLightShadowReduced(TaskFuncParams tp)
{
    const RV_LightValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float hc = v.highlightCut, sc = v.shadowCut;
    const size_t width = (size_t)v.sizex;
    const bool wide = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const uint16_t* map = v.adaptive ? v.colmap + (size_t)y * width * 3 : nullptr;
        // The vector version knows only the global luminance weights. With a colour map x0 stays 0
        // and the loop below does the whole row.
        const size_t x0 =
            !map && wide ? (size_t)HWY_DYNAMIC_DISPATCH(lightShadowWide)(src, dst, (int)width, lumr, lumg, lumb, hc, sc)
                         : 0;
        for (size_t x = x0; x < width; ++x)
        {
            float c[3];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = (float)src[x * 3 + ch] * RV_INV65535;
            // The three map weights of a pixel add up to about 32767, so after scaling they act
            // like luminance weights with a sum of about 1. For equal weights of 10922 the sum is
            // 0.99997.
            float L;
            if (map)
                L = ((float)map[x * 3] * RV_INV32767) * c[0] +
                    ((float)map[x * 3 + 1] * RV_INV32767) * c[1] +
                    ((float)map[x * 3 + 2] * RV_INV32767) * c[2];
            else
                L = lumr * c[0] + lumg * c[1] + lumb * c[2];
            // Scaling all channels by one factor brings the pixel's luminance down to hc and keeps
            // its hue. With hc = 0.75 and L = 0.9 a channel of 0.96 becomes 0.8. L itself is not
            // updated, so the mixes below still use the original luminance.
            if (L > hc)
            {
                const float f = hc / L;
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] *= f;
            }
            int index[3];
            if (L < sc)
            {
                // A cut pixel is not written directly but still runs through the mixes: the first
                // gives 0, the second s * 0.001^se from entry 0 of the shadow table.
                for (int ch = 0; ch < 3; ++ch)
                {
                    c[ch] = 0.0f;
                    index[ch] = 0;
                }
            }
            else
            {
                for (int ch = 0; ch < 3; ++ch)
                    index[ch] = RV_TMtableIndex(c[ch]);
            }
            // The two blend weights pull in opposite directions. At L = 0.2 the highlight table
            // counts 0.04 and the shadow table 0.4; at L = 0.9 they count 0.81 and 0.05. The
            // shadow share never exceeds one half for L from 0 upwards.
            const float L2 = L * L;
            const float s = (1.0f - L) * 0.5f;
            for (int ch = 0; ch < 3; ++ch)
            {
                const float c1 = c[ch] * (1.0f - L2) + L2 * RV_temp_table[index[ch]];
                const float c2 = c1 * (1.0f - s) + s * RV_temp2_table[RV_TMtableIndex(c1)];
                dst[x * 3 + ch] = RV_TonalToChannel(c2);
            }
        }
    }
}

// Prepares all that the rows read, in the order colour map, power tables, cuts, and writes the
// destination only in the final row pass. The map is built from the source before that pass, which
// matters when source and destination are one buffer.
int RV_calcPixelLightShadow(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    // The colour map is needed only in the adaptive luminance mode.
    const bool adaptive = RV_UI_GetAdaptiveLumPerPixelMode() >= 1;
    // The size counts elements, three weights per pixel. Outside the adaptive mode the array is
    // deliberately empty, so a missing array is an error only when `adaptive` is set.
    RV_ScopedArray<uint16_t> colmap(adaptive ? RV_SafeSize((size_t)width, (size_t)height, 3) : 0);
    if (adaptive && !colmap)
        return RV_ERR_NOMEM;
    // The factor 0.25 shrinks the blur radius further: with mode 0x1221 and a 4000 x 3000 image it
    // is 3000 * 0.05 * 0.25 = 37.5, cut to 37 pixels.
    if (adaptive)
        RV_calcTMcalcColmap(source, colmap.get(), width, height, sourceBytesPerPixel,
                            destBytesPerPixel, 0.25f);

    // A slider value of 0.5 gives 1.0, which leaves the curve straight. The ends 0 and 1 give 1.95
    // and 0.05, squared for the highlights to 3.8025 and 0.0025; exponents below 1 brighten. The
    // exponent stays positive over the whole range.
    const float le = (1.0f - params->p[2][0]) * 1.9f + 0.05f;
    RV_LightValues values;
    values.highlightExponent = le * le;
    values.shadowExponent = (1.0f - params->p[3][0]) * 1.9f + 0.05f;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    // This pass needs just the two exponents and must finish before the rows start, since they
    // look up both tables. The remaining fields are filled in afterwards.
    RV_RunBasic(RV_TaskPre1_calcPixelLightShadow, record, RV_TONAL_TABLE_ENTRIES);

    values.sizex = width;
    values.sizey = height;
    // For slider values from 0 to 1 the highlight cut lies in 0.5..1 and the shadow cut in 0..0.5,
    // so no pixel can be above the one and below the other.
    values.highlightCut = params->p[0][0] * 0.5f + 0.5f;
    values.shadowCut = params->p[1][0] * 0.5f;
    values.adaptive = adaptive;
    values.colmap = colmap.get();
    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelLightShadowReduced, record, height, 8);
    return RV_OK;
}

// ------------------------------------------------------------------ light tuner

void RV_TaskPre2_calcPixelLightTuner(TaskFuncParams tp)
{
    // Stores the luminance of the untouched source as floats. The row pass takes every neighbour
    // from this map and reads the source only at the pixel it is about to write, so it can run in
    // place.
    const RV_LightValues& v = valuesOf(tp);
    const RV_TonalLumWeights weights(tp.params);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        float* out = v.lummap + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            out[x] = (float)(weights.sum(src + x * 3) >> 14) * RV_INV65535;
    }
}

void RV_TaskPre1_calcPixelLightTuner(TaskFuncParams tp)
{
    const float E = valuesOf(tp).exponent;
    // The lift makes up for the darkening by the power: with E = 1.001 a surface facing the light
    // gets the factor 1.5005, and the factor is 1 at a cosine of about 0.67. With E = 0.001 it is
    // close to 1 nearly everywhere.
    const float lift = 1.0f + E * 0.5f;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = RV_pow((float)i * RV_INV65535, E) * lift;
}

namespace
{
// What a LightTuner row task reads, unpacked once per task.
struct TunerRows
{
    // Held by reference: the values must outlive the task, which they do as the driver waits for
    // the row pass.
    const RV_LightValues& v;
    float lumr, lumg, lumb, N;
    const float* ws;
    const float* wa;
    // Shifted by `reach`, so that x + dx may run from -reach to width - 1 + reach; null outside
    // the panorama mode, which selects the clipped windows.
    const int* wrap;
    // Half-width of the window row dy at index dy + K. The array has room for K up to
    // RV_LIGHTTUNER_MAX_RADIUS, to which the driver clamps the radius.
    int halfwidth[2 * RV_LIGHTTUNER_MAX_RADIUS + 1];
    int maxhw;

    TunerRows(const RV_LightValues& values, const RV_Params* params)
        : v(values), lumr(params->lumr), lumg(params->lumg), lumb(params->lumb),
          N(std::sqrt(values.lightx * values.lightx + values.lighty * values.lighty +
                      values.lightz * values.lightz)),
          ws(tunerWeights()), wa(tunerAbsWeights()), wrap(values.wrap ? values.wrap + values.reach : nullptr),
          maxhw(0)
    {
        const int K = v.kernelsize;
        for (int dy = -K; dy <= K; ++dy)
        {
            // The window's outline comes from params->lx. The clamp keeps dx within the weights
            // and the wrap table, both of which cover no more than `reach` columns to each side.
            halfwidth[dy + K] = RV_iclamp(params->lx[RV_LX_CENTER + dy], 0, v.reach);
            maxhw = RV_imax(maxhw, halfwidth[dy + K]);
        }
    }

    float luminance(const uint16_t* px) const
    {
        // The centre pixel is evaluated in floating point while the map went through 16-bit
        // integers, so a flat area can show tiny differences. In a full window the signed weights
        // cancel and such a constant difference drops out.
        return (lumr * (float)px[0] + lumg * (float)px[1] + lumb * (float)px[2]) * RV_INV65535;
    }

    // The light factor of the slope sums, written into the pixel.
    void finish(const uint16_t* px, uint16_t* out, float Sx, float Sy, float Ax, float Ay) const
    {
        // Dividing by the sum of absolute weights turns the sum into a weighted mean difference,
        // so windows cut at the border are comparable with full ones. If only the zero weight of
        // the centre was met, the divisor is 0 and the sum is used as it is.
        const float gx = Ax > 0.0f ? Sx / Ax : Sx;
        const float gy = Ay > 0.0f ? Sy / Ay : Sy;
        // Cosine between the normal (gx, gy, 1) and the light vector. On a flat area it is lightz
        // / N: with the light at 0.4, 0.4 that is 0.1 / 0.1225 = 0.816. N cannot be 0 because
        // lightz is fixed at 0.1.
        const float c = (v.lightx * gx + v.lighty * gy + v.lightz) / (std::sqrt(gx * gx + gy * gy + 1.0f) * N);
        // The absolute value lights a slope facing away from the light as strongly as its mirror
        // image, and keeps the table index from going negative.
        const float f = RV_temp_table[RV_TonalIndexClamped(RV_fabs(c))];
        // The channels enter in their 16-bit scale, unlike the 0..1 values of the other operators,
        // hence the different conversion function.
        out[0] = RV_TonalToChannel16((float)px[0] * f);
        out[1] = RV_TonalToChannel16((float)px[1] * f);
        out[2] = RV_TonalToChannel16((float)px[2] * f);
    }
};

// Pixels whose window no image edge cuts are done eight at a time: their
// windows have the same offsets and each keeps its own sums in the same
// order, so the result equals that of one pixel at a time.
constexpr int kTunerBatch = 8;
}  // namespace

// For each pixel, sums the luminance differences to its window, weighted by signed x and y
// weights, and turns them into a light factor. The batched and the single path must add in the
// same order, otherwise the last bits change with the pixel's position.
void RV_Task_calcPixelLightTunerReduced(TaskFuncParams tp)
{
    const RV_LightValues& v = valuesOf(tp);
    const TunerRows t(v, tp.params);
    const int w = v.sizex, h = v.sizey, K = v.kernelsize;
    const float* ws = t.ws;
    const float* wa = t.wa;

    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * w * 3;
        uint16_t* dst = v.dest + (size_t)y * w * 3;
        // Rows beyond the top or bottom edge are left out, also in the panorama mode, which joins
        // the left and right edges only. With y = 0 and K = 5 the window covers dy = 0..5.
        const int dy0 = RV_imax(-K, -y);
        const int dy1 = RV_imin(K, h - 1 - y);
        int x = 0;
        while (x < w)
        {
            // Both the first and the last pixel of the batch must have their widest row inside the
            // image. With w = 100 and maxhw = 10 the batches cover x = 10..89 and the ten columns
            // at each side are done singly. No wrap table is needed here.
            if (x >= t.maxhw && x + kTunerBatch <= w - t.maxhw)
            {
                float L0[kTunerBatch], Sx[kTunerBatch], Sy[kTunerBatch];
                for (int j = 0; j < kTunerBatch; ++j)
                {
                    L0[j] = t.luminance(src + (size_t)(x + j) * 3);
                    Sx[j] = 0.0f;
                    Sy[j] = 0.0f;
                }
                // One pair of weight sums serves the whole batch, since it depends on the offsets
                // alone and these are equal for all eight pixels.
                float Ax = 0.0f, Ay = 0.0f;
                for (int dy = dy0; dy <= dy1; ++dy)
                {
                    const int hw = t.halfwidth[dy + K];
                    const float wy = ws[dy];
                    const float* row = v.lummap + (size_t)(y + dy) * w + x;
                    for (int dx = -hw; dx <= hw; ++dx)
                    {
                        const float wx = ws[dx];
                        const float* m = row + dx;
                        for (int j = 0; j < kTunerBatch; ++j)
                        {
                            const float d = L0[j] - m[j];
                            Sx[j] += d * wx;
                            Sy[j] += d * wy;
                        }
                        Ax += wa[dx];
                    }
                    // The y weight is constant along a row, so its sum is the number of columns
                    // times the weight. `count` plays the same part in the single path.
                    Ay += (float)(2 * hw + 1) * wa[dy];
                }
                for (int j = 0; j < kTunerBatch; ++j)
                    t.finish(src + (size_t)(x + j) * 3, dst + (size_t)(x + j) * 3, Sx[j], Sy[j], Ax, Ay);
                x += kTunerBatch;
                continue;
            }

            const float L0 = t.luminance(src + (size_t)x * 3);
            float Sx = 0.0f, Sy = 0.0f, Ax = 0.0f, Ay = 0.0f;
            for (int dy = dy0; dy <= dy1; ++dy)
            {
                const int hw = t.halfwidth[dy + K];
                const float wy = ws[dy];
                const float* row = v.lummap + (size_t)(y + dy) * w;
                int count = 0;
                // The wrap table maps columns beyond one side edge to the other side, so each
                // window row keeps its full width.
                if (t.wrap)
                {
                    for (int dx = -hw; dx <= hw; ++dx)
                    {
                        const float d = L0 - row[t.wrap[x + dx]];
                        Sx += d * ws[dx];
                        Sy += d * wy;
                        Ax += wa[dx];
                    }
                    count = 2 * hw + 1;
                }
                else
                {
                    // Without wrapping the row is cut at the side edges: at x = 2 with hw = 5 it
                    // starts at dx = -2. Ax and the count below cover just the columns that
                    // remain.
                    const int dx0 = RV_imax(-hw, -x);
                    const int dx1 = RV_imin(hw, w - 1 - x);
                    for (int dx = dx0; dx <= dx1; ++dx)
                    {
                        const float d = L0 - row[x + dx];
                        Sx += d * ws[dx];
                        Sy += d * wy;
                        Ax += wa[dx];
                    }
                    count = RV_imax(0, dx1 - dx0 + 1);
                }
                Ay += (float)count * wa[dy];
            }
            t.finish(src + (size_t)x * 3, dst + (size_t)x * 3, Sx, Sy, Ax, Ay);
            ++x;
        }
    }
}

int RV_calcPixelLightTuner(int width, int height, const uint16_t* source, uint16_t* dest,
                           int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    // The weight table covers offsets -50..50: a larger radius is clamped.
    int K = RV_TonalRadius(50.0f * params->p[0][0] * params->previewscalingfactor *
                               params->unit_kernel_multiplier,
                           RV_LIGHTTUNER_MAX_RADIUS);
    // A radius of 0 would make K2 and the norm below 0 and the weights undefined.
    if (K <= 0)
        K = 1;

    const size_t mapBytes = RV_SafeSize((size_t)width, (size_t)height, 4);
    // The map lives in the scratch buffer, so nothing is released here, and no other code may take
    // that buffer until the row pass is done. A size of 0 is reported as lack of memory without
    // asking for the buffer.
    float* lummap = mapBytes ? static_cast<float*>(RV_UpdateBuffer(mapBytes)) : nullptr;
    if (!lummap)
        return RV_ERR_NOMEM;
    // The weights cover every column a window row reaches (the rows' half-widths
    // in `lx` may exceed K), at most the table's 50.
    int reach = K;
    // With K = 10 and an `lx` entry of 14 the reach becomes 14, and the weights and the wrap table
    // are built for 14 columns although the window has rows only for dy = -10..10.
    for (int dy = -K; dy <= K; ++dy)
        reach = RV_imax(reach, RV_iclamp(params->lx[RV_LX_CENTER + dy], 0, RV_LIGHTTUNER_MAX_RADIUS));
    const bool panorama = RV_UI_GetPanoramaMode() != 0;
    RV_ScopedArray<int> wrap(panorama ? RV_TonalWrapEntries(width, reach) : 0);
    if (panorama && !wrap)
        return RV_ERR_NOMEM;
    if (panorama)
        RV_TonalFillWrapTable(wrap.get(), width, reach);

    RV_LightValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.lummap = lummap;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    // Despite its name this pass runs first. It reads only the size, the source and the map
    // pointer, which is why the other fields can wait.
    RV_RunBasic(RV_TaskPre2_calcPixelLightTuner, record, height);

    const float K2 = (float)(K * K);
    const float norm = 3.1415927f * K2;
    for (int i = -reach; i <= reach; ++i)
    {
        // For K = 2 the weight at offset 1 is e^(-0.25) / 12.57 = 0.062, and -0.062 at offset -1.
        // The norm appears in both the slope sums and the weight sums, so it cancels where
        // finish() divides them.
        const float wsi = RV_sign((float)i) * std::exp(-(float)(i * i) / K2) / norm;
        tunerWeights()[i] = wsi;
        tunerAbsWeights()[i] = RV_fabs(wsi);
    }

    values.exponent = 2.0f * params->p[1][0] + 0.001f;
    RV_RunBasic(RV_TaskPre1_calcPixelLightTuner, record, RV_TONAL_TABLE_ENTRIES);

    values.kernelsize = K;
    values.reach = reach;
    // A position of 0.5 puts the light straight above the surface, and the ends of the range give
    // -0.25 and 0.25. Against the height of 0.1 that is a steeply slanting light.
    values.lightx = (params->p[2][0] - 0.5f) * 0.5f;
    values.lighty = (params->p[2][1] - 0.5f) * 0.5f;
    values.lightz = 0.1f;
    values.panorama = panorama;
    values.wrap = wrap.get();
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelLightTunerReduced, record, height, 1);
    return RV_OK;
}

// ------------------------------------------------------------------ centre light

void RV_Task_calcPixelCenterLightReduced(TaskFuncParams tp)
{
    const RV_LightValues& v = valuesOf(tp);
    const AspectOffsets offsets(v.sizex, v.sizey, v.aspect);
    const float ce = v.centre, bo = v.border;
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const float dy = offsets.dy(y, v.cy);
        for (size_t x = 0; x < width; ++x)
        {
            const float dx = offsets.dx((int)x, v.cx);
            const float r = std::sqrt(dx * dx + dy * dy);
            // Equals 1.5 - 2r, so the test against 0.5 below separates the centre, r < 0.5, from
            // the border zone.
            const float d = 1.0f - (2.0f * r - 0.5f);
            float e;
            if (d > 0.5f)
            {
                float t = RV_min(1.0f, d - 0.5f);
                if (t < 0.0f)
                    t = 0.0f;
                // Here t is 1 - 2r, running from 1 at the centre to 0 at r = 0.5. With ce = 0.2
                // the centre gets the exponent 0.8, which lifts a channel of 0.5 to 0.574.
                e = 1.0f - t * ce;
            }
            else
            {
                // Here t is 2r - 1, held at 1 from r = 1 outwards. It starts at 0, so both
                // branches meet at the exponent 1 and no ring shows at r = 0.5. With bo = 0.2 and
                // r = 0.75, u is 1.1 and the exponent 1.331.
                const float t = RV_clamp(1.0f - (d + 0.5f), 0.0f, 1.0f);
                const float u = 1.0f + t * bo;
                e = u * u * u;
            }
            for (int ch = 0; ch < 3; ++ch)
                dst[x * 3 + ch] = RV_TonalToChannel(RV_pow((float)src[x * 3 + ch] * RV_INV65535, e));
        }
    }
}

int RV_calcPixelCenterLight(int width, int height, const uint16_t* source, uint16_t* dest,
                            int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    RV_LightValues values;
    values.sizex = width;
    values.sizey = height;
    // Slider value 0.5 is neutral. The default 0.6 gives 0.2, and larger values lower the exponent
    // and brighten the centre.
    values.centre = 2.0f * params->p[0][0] - 1.0f;
    // Runs against the slider: 0.5 is neutral, the default 0.4 gives 0.2 and so darker borders,
    // and values above 0.5 turn negative and brighten them.
    values.border = (1.0f - params->p[1][0]) * 2.0f - 1.0f;
    values.aspect = params->p[2][0];
    values.cx = params->p[3][0];
    values.cy = params->p[3][1];
    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelCenterLightReduced, RV_TonalRecord(params, &values), height, 4);
    return RV_OK;
}

// ------------------------------------------------------------------ vignette

void RV_TaskPre1_calcPixelVignette(TaskFuncParams tp)
{
    const float e = valuesOf(tp).exponent;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = RV_pow((float)i * RV_INV65535, e);
}

void RV_Task_calcPixelVignetteReduced(TaskFuncParams tp)
{
    const RV_LightValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const AspectOffsets offsets(v.sizex, v.sizey, v.aspect);
    const float V = v.strength;
    // The strength stays within -1.95..1.95 for slider values from 0 to 1, so z lies in 0.05..2. A
    // smaller z widens the viewing angle: at an offset of 0.75 the cosine is 0.936 for z = 2 but
    // only 0.067 for z = 0.05.
    const float z = 2.0f - RV_fabs(V);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* dst = v.dest + (size_t)y * width * 3;
        const float dy = offsets.dy(y, v.cy);
        for (size_t x = 0; x < width; ++x)
        {
            float c[3];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = (float)src[x * 3 + ch] * RV_INV65535;
            const float L = lumr * c[0] + lumg * c[1] + lumb * c[2];
            const float dx = offsets.dx((int)x, v.cx);
            const float len = std::sqrt(dx * dx + dy * dy + z * z);
            const int index = len > 0.0f ? RV_TMtableIndex(z / len) : 0;
            const float alpha = RV_temp_table[index];
            // The pixel keeps its own colour from alpha = 0.75 upwards and is pure tinted grey up
            // to 0.25; at 0.5 it is an even mix of both.
            const float m = RV_clamp((alpha - 0.25f) * 2.0f, 0.0f, 1.0f);
            const float inv = 1.0f / alpha;
            for (int ch = 0; ch < 3; ++ch)
            {
                // The tint is scaled by the pixel's luminance, so the drawing of the picture
                // survives in the tinted zone. This mix takes place at strength 0 as well; the
                // sign of V only decides whether the result is then divided or multiplied by
                // alpha.
                float c1 = c[ch] * m + v.tint[ch] * L * (1.0f - m);
                if (V > 0.0f)
                    c1 *= inv;
                else if (V < 0.0f)
                    c1 *= alpha;
                dst[x * 3 + ch] = RV_TonalToChannel(c1);
            }
        }
    }
}

int RV_calcPixelVignette(int width, int height, const uint16_t* source, uint16_t* dest,
                         int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    // Grows from 1 to 36 over the slider. The default 0.1 gives 1.5^2 = 2.25 and thus a table
    // exponent of 6.75; a higher exponent lets alpha fall off faster with the angle.
    const float sh = (5.0f * params->p[1][0] + 1.0f) * (5.0f * params->p[1][0] + 1.0f);
    RV_LightValues values;
    values.exponent = 3.0f * sh;
    const TaskFuncParams record = RV_TonalRecord(params, &values);
    RV_RunBasic(RV_TaskPre1_calcPixelVignette, record, RV_TONAL_TABLE_ENTRIES);

    const float centred = params->p[0][0] - 0.5f;
    values.sizex = width;
    values.sizey = height;
    // The default 0.45 gives -0.05 * 3.9 = -0.195, a slight darkening. The power with exponent 1
    // leaves the magnitude as it is, so the strength is linear in the slider.
    values.strength = RV_sign(centred) * RV_pow(RV_fabs(centred), 1.0f) * 3.9f;
    values.aspect = params->p[2][0];
    values.cx = params->p[3][0];
    values.cy = params->p[3][1];
    // The colour sits in components 2 to 4 of its slot; the first two are not used here.
    values.tint[0] = params->p[4][2];
    values.tint[1] = params->p[4][3];
    values.tint[2] = params->p[4][4];
    values.source = source;
    values.dest = dest;
    RV_TonalRowPass(RV_Task_calcPixelVignetteReduced, record, height, 4);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelLightShadow.
constexpr RV_OpSlot s_lightShadowCatalogueSlots[] = {
    RV_OpSlider("Lichter abschneiden", 50.0f, 100.0f, "%", 1.0f).captions("gering", "stark"),
    RV_OpSlider("Schatten abschneiden", 0.0f, 50.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpSlider("Lichter anpassen", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Schatten anpassen", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The slots' order is the index the driver uses in params->p, so a slot cannot be moved without
// changing the driver. Defaults are on the 0..1 scale, not the displayed one: they give cuts of 1
// and 0 and exponents of 1, almost the unchanged picture. The last number must match the length of
// the slot array.
constexpr RV_OpDescriptor s_lightShadowDescriptor = {"RV_calcPixelLightShadow", "Licht/Schatten anpassen", s_lightShadowCatalogueSlots, 6};

// The controls of RV_calcPixelVignette.
constexpr RV_OpSlot s_vignetteCatalogueSlots[] = {
    RV_OpSlider("Intensität", -100.0f, 100.0f, "%", 0.45f).captions("dunkel", "hell"),
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.10f).captions("weich", "hart"),
    RV_OpSlider("Seitenverhältnis", 0.0f, 100.0f, "%", 0.5f).captions("Kreis", "Motiv"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The position and the colour take one slot each, with several components in it, so the driver
// finds the centre in p[3] and the tint in p[4].
constexpr RV_OpDescriptor s_vignetteDescriptor = {"RV_calcPixelVignette", "Vignettierung", s_vignetteCatalogueSlots, 7};

// The controls of RV_calcPixelCenterLight.
constexpr RV_OpSlot s_centerLightCatalogueSlots[] = {
    RV_OpSlider("Mitte", -100.0f, 100.0f, "%", 0.6f).captions("dunkel", "hell"),
    RV_OpSlider("Ränder", -100.0f, 100.0f, "%", 0.4f).captions("hell", "dunkel"),
    RV_OpSlider("Aspekt", 0.0f, 100.0f, "%", 0.5f).captions("Kreis", "Motiv"),
    RV_OpPosition("Position", 0.5f, 0.5f).picker(0),
    RV_OpCombo(),
    RV_OpGeometry(),
};
constexpr RV_OpDescriptor s_centerLightDescriptor = {"RV_calcPixelCenterLight", "Zentrum belichten", s_centerLightCatalogueSlots, 6};

// The controls of RV_calcPixelLightTuner.
constexpr RV_OpSlot s_lightTunerCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.5f).captions("klein", "groß").radius(),
    RV_OpSlider("Lichtschärfe", 0.0f, 100.0f, " ", 0.5f).captions("weich", "hart"),
    RV_OpPosition("Position", 0.4f, 0.4f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The radius default of 0.5 stands for 25 pixels before the preview and unit scaling that the
// driver applies.
constexpr RV_OpDescriptor s_lightTunerDescriptor = {"RV_calcPixelLightTuner", "Lichttuner", s_lightTunerCatalogueSlots, 5};

// In each record the geometry number equals the position of RV_OpGeometry in the operator's slot
// list, counted from 0. Inserting a slot before it means raising this number and the descriptor's
// slot count as well.
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelLightShadow", RV_calcPixelLightShadow, &s_lightShadowDescriptor)
        .geometry(5).idle(RV_KIDLE_LIGHT_SHADOW).with(RV_KERNEL_CPU_ADAPTIVE)
        .cpuFlag(&forceCPU_RV_calcPixelLightShadow),
    RV_Kernel("RV_calcPixelVignette", RV_calcPixelVignette, &s_vignetteDescriptor)
        .geometry(6).with(RV_KERNEL_FULL_SIZE).cpuFlag(&forceCPU_RV_calcPixelVignette),
    RV_Kernel("RV_calcPixelCenterLight", RV_calcPixelCenterLight, &s_centerLightDescriptor)
        .geometry(5).with(RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelLightTuner", RV_calcPixelLightTuner, &s_lightTunerDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 50),
};
}  // namespace
// Stays inside the HWY_ONCE part: in the per-target part the family would be defined again for
// every SIMD target.
RV_KERNEL_FAMILY(RV_Family_light, s_kernelRecords);
#endif  // HWY_ONCE
