// Water effects: wave distortion, water reflection and underwater tint.
// Slot values are clamped to 0..1 when read.
//
// "Wave Distort" (RV_calcPixelWaveDistort, type "artwork", pano 0):
//   0 "horizontal Frequenz" 1..100 % (0.3): fx = 6 pi p
//   1 "vertikal Frequenz" 1..100 % (0.3): fy = 6 pi p
//   2 "horizontal Amplitude" 1..30 % (0.3): ax = 0.1 p, a share of the width
//   3 "vertikal Amplitude" 1..30 % (0.3): ay = 0.1 p, a share of the height
//   4 "Zoom" 100..200 % (0): Z = 1 / (p + 1)
//   5 spline "Wellenreflektion": shimmer weight over the luminance
//   Tables: RV_temp_table = the curve of slot 5, RV_temp2_table[i] =
//   sin(2 pi i / 65535), RV_temp3_table[i] = cos(2 pi i / 65535); S(phi) and
//   C(phi) read them at (int)(phi / 2 pi 65535) modulo 65536 (negative phases
//   wrap by their two's-complement low 16 bits).
//   Per pixel, with A = anim_count and zooming a coordinate p of an axis of
//   size n as ((p / n - 0.5) Z + 0.5) n:
//     x1 = x + ax W S((x + y + 5A) fx / W), y1 = y + ay H C((y - x - 6.7A) fy / H),
//     zoomed; outside the image the pixel is black; col = the source there
//     (bilinear), lum its luminance; nx = x + 0.1 lum W, ny = y - 0.1 lum H;
//     x2 = nx + 1.5 ax W S((nx + ny + 2.1A) 3fx / W),
//     y2 = ny + 1.5 ay H C((ny - nx - 2.5A) 3fy / H), zoomed;
//     g = 1 - 0.5 |S((x2 + y2 - 1.3A) 1.7fx / W) + C((y2 - x2 + 1.9A) 2.1fy / H)|;
//     shimmer L1 = 0.5 g^4 + 0.001, v = curve(lum);
//     out = col ((1 - v) + (1 + L1) v), clamped.
//   Work image in the scratch buffer (in place is safe); progress after
//   batches 0, 4, 8, ...; -1 without the scratch buffer.
//
// "Spiegelung" (RV_calcPixelReflection, type "artwork", pano 0):
//   0 "Intensität" 0..100 % (0.5): opacity I of the reflection
//   1 "Winkel" 0..100 % (0.25): a = 2 p - 0.5, the reflection is compressed
//     by a + 1 (1:1 at 0.25)
//   2 "Brechung" 0..100 % (0.25): ripple strength and frequency r
//   3 position "Horizont" (0.5, 0.5): horizon row Hr = height y (x unused)
//   Per row y at or below the horizon: t = pi y / height,
//   sy = Hr - (y - Hr)(a + 1) + (sin(67.73521 r t) + cos(91.56325 r t))
//   0.05 |Hr - y| r; where 0 <= sy < height every pixel becomes
//   c (1 - I) + I source(x, sy) (bilinear). Other pixels are copied.
//   Writes the destination directly (nothing to do for the copied rows in
//   place); in place, the mirrored rows that a mirrored row reads (those
//   near the horizon) are written aside and put in after the pass. Every
//   batch of rows is cut into column tiles; progress after batches 0, 8,
//   16, ...; -1 when the rows aside cannot be had.
//
// "Unter Wasser" (RV_calcPixelUnderWater, type "artwork", pano 1):
//   0 "Wassertiefe" 0..50 m (0.3): depth D0 = p
//   Per row y: D = D0 + 0.2 y / height; absorption kR = clamp(1.5 D),
//   kG = clamp(1.5 (D - 0.25)), kB = clamp(1.5 (D - 0.5)) (0..1); each
//   channel becomes (c (16384 - (int)(k 16384))) >> 14.
//   Writes the destination directly; progress after batches 0, 8, 16, ...;
//   cannot fail.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

#include <cmath>
#include <cstring>

void RV_TaskPre1_calcPixelWaveDistort(TaskFuncParams tp);
void RV_Task_calcPixelWaveDistortReduced(TaskFuncParams tp);
void RV_Task_calcPixelReflectionReduced(TaskFuncParams tp);
void RV_Task_calcPixelUnderWaterReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_waveSlots[] = {
    RV_OpSlider("horizontal Frequenz", 1.0f, 100.0f, "%", 0.3f).captions("gering", "hoch"),
    RV_OpSlider("vertikal Frequenz", 1.0f, 100.0f, "%", 0.3f).captions("gering", "hoch"),
    RV_OpSlider("horizontal Amplitude", 1.0f, 30.0f, "%", 0.3f).captions("gering", "hoch"),
    RV_OpSlider("vertikal Amplitude", 1.0f, 30.0f, "%", 0.3f).captions("gering", "hoch"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpSpline("Wellenreflektion", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_reflectionSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Winkel", 0.0f, 100.0f, "%", 0.25f).captions("1:1", "flach"),
    RV_OpSlider("Brechung", 0.0f, 100.0f, "%", 0.25f).captions("-", "+"),
    RV_OpPosition("Horizont", 0.5f, 0.5f).picker(3),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_underWaterSlots[] = {
    RV_OpSlider("Wassertiefe", 0.0f, 50.0f, "m", 0.3f).captions("0m", "50m"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr float kTwoPi = 6.28318530718f;
// Table steps per radian of the sine and cosine tables.
constexpr float kPhaseScale = 65535.0f / kTwoPi;

struct WaterValues : RV_OpValues
{
    // wave
    float zoom = 1, fx = 0, fy = 0, ax = 0, ay = 0;
    float curve[12] = {};
    // reflection
    float angle = 0, horizon = 0, opacity = 0, ripple = 0;
    uint16_t* aside = nullptr;  // in place: rows asideStart.. of the result
    int asideStart = 0, asideEnd = 0;
    // underwater
    float depth = 0;
};

// The table index of a phase already scaled to table steps: its truncation's
// low 16 bits (0 for a value beyond the int range or not a number).
inline int phaseIndex(float steps)
{
    if (!(std::fabs(steps) < 2.0e9f))
        return 0;
    return (int)((unsigned int)(int)steps & 0xFFFFu);
}

inline float zoomed(float p, float size, float z)
{
    return ((p / size - 0.5f) * z + 0.5f) * size;
}

// Whether row y of the reflection is mirrored, and the source row sy it
// then reads (bilinear: rows trunc(sy) and the one below).
inline bool reflectionRow(const WaterValues& v, int y, float& sy)
{
    const float H = (float)v.height, Hr = v.horizon;
    const float r = v.ripple, stretch = v.angle + 1.0f;
    const float fy = (float)y;
    const float t = fy / H * 3.14159265f;
    sy = Hr - (fy - Hr) * stretch +
         (std::sin(67.73521f * r * t) + std::cos(91.56325f * r * t)) * 0.05f * std::fabs(Hr - fy) * r;
    return fy >= Hr && sy >= 0.0f && sy < H;
}
}  // namespace

const RV_OpDescriptor RV_WaveDistortDescriptor = {"RV_calcPixelWaveDistort", "Wave Distort", s_waveSlots, 8};
const RV_OpDescriptor RV_ReflectionDescriptor = {"RV_calcPixelReflection", "Spiegelung", s_reflectionSlots, 6};
const RV_OpDescriptor RV_UnderWaterDescriptor = {"RV_calcPixelUnderWater", "Unter Wasser", s_underWaterSlots, 3};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelUnderWater", RV_calcPixelUnderWater, &RV_UnderWaterDescriptor)
        .geometry(2).with(RV_KERNEL_FULL_SIZE).cpuFlag(&forceCPU_RV_calcPixelUnderWater),
    RV_Kernel("RV_calcPixelWaveDistort", RV_calcPixelWaveDistort, &RV_WaveDistortDescriptor)
        .geometry(7).spline(5).with(RV_KERNEL_FULL_SIZE)
        .cpuFlag(&forceCPU_RV_calcPixelWaveDistort),
    RV_Kernel("RV_calcPixelReflection", RV_calcPixelReflection, &RV_ReflectionDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_water, s_kernelRecords);

// ------------------------------------------------------------------ wave distortion

int RV_calcPixelWaveDistort(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    WaterValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.fx = RV_FxSlot(params->p[0][0]) * 3.0f * kTwoPi;
    v.fy = RV_FxSlot(params->p[1][0]) * 3.0f * kTwoPi;
    v.ax = RV_FxSlot(params->p[2][0]) * 0.1f;
    v.ay = RV_FxSlot(params->p[3][0]) * 0.1f;
    v.zoom = 1.0f / (RV_FxSlot(params->p[4][0]) + 1.0f);
    const RV_FxCurve curve(params->p[5]);
    for (int i = 0; i < 12; ++i)
        v.curve[i] = curve.points[i];
    run.tablePass(RV_TaskPre1_calcPixelWaveDistort);
    run.rowPass(RV_Task_calcPixelWaveDistortReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_TaskPre1_calcPixelWaveDistort(TaskFuncParams tp)
{
    const WaterValues& v = RV_OpValuesOf<WaterValues>(tp);
    RV_OpFillTable(RV_OpCurveTable(RV_temp_table, v.curve), tp.ystart, tp.yend);
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        const float phase = kTwoPi * (float)i / 65535.0f;
        RV_temp2_table[i] = std::sin(phase);
        RV_temp3_table[i] = std::cos(phase);
    }
}

void RV_Task_calcPixelWaveDistortReduced(TaskFuncParams tp)
{
    const WaterValues& v = RV_OpValuesOf<WaterValues>(tp);
    const float* curve = RV_temp_table;
    const float* sine = RV_temp2_table;
    const float* cosine = RV_temp3_table;
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    // The animation phase, kept finite so the table indices stay defined.
    const float A = std::isfinite(tp.params->anim_count) ? RV_clamp(tp.params->anim_count, -1e6f, 1e6f) : 0.0f;
    const float W = (float)v.width, H = (float)v.height;
    const float Z = v.zoom;
    // Phase factors in table steps per pixel.
    const float kx1 = v.fx / W * kPhaseScale, ky1 = v.fy / H * kPhaseScale;
    const float kx2 = 3.0f * kx1, ky2 = 3.0f * ky1;
    const float kx3 = 1.7f * kx1, ky3 = 2.1f * ky1;
    const float axW = v.ax * W, ayH = v.ay * H;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* dst = v.target + (size_t)y * v.width * 3;
        const float fyy = (float)y;
        for (int x = 0; x < v.width; ++x)
        {
            uint16_t* out = dst + (size_t)x * 3;
            const float fxx = (float)x;
            const float x1 = zoomed(fxx + axW * sine[phaseIndex((fxx + fyy + 5.0f * A) * kx1)], W, Z);
            const float y1 = zoomed(fyy + ayH * cosine[phaseIndex((fyy - fxx - 6.7f * A) * ky1)], H, Z);
            if (!(x1 >= 0.0f && x1 < W && y1 >= 0.0f && y1 < H))
            {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            const RV_float3 col = RV_tex2D16intBilinear(v.width, v.height, v.source, x1, y1);
            const float lum = lumr * col.x + lumg * col.y + lumb * col.z;
            const float nx = fxx + lum * W * 0.1f, ny = fyy - lum * H * 0.1f;
            const float x2 = zoomed(nx + 1.5f * axW * sine[phaseIndex((nx + ny + 2.1f * A) * kx2)], W, Z);
            const float y2 = zoomed(ny + 1.5f * ayH * cosine[phaseIndex((ny - nx - 2.5f * A) * ky2)], H, Z);
            const float g = 1.0f - 0.5f * std::fabs(sine[phaseIndex((x2 + y2 - 1.3f * A) * kx3)] +
                                                    cosine[phaseIndex((y2 - x2 + 1.9f * A) * ky3)]);
            const float g2 = g * g;
            const float L1 = 0.5f * g2 * g2 + 0.001f;
            const float wv = curve[RV_OpIndex(lum)];
            const float f = (1.0f - wv) + (1.0f + L1) * wv;
            out[0] = RV_OpToChannel(col.x * f);
            out[1] = RV_OpToChannel(col.y * f);
            out[2] = RV_OpToChannel(col.z * f);
        }
    }
}

// ------------------------------------------------------------------ reflection

int RV_calcPixelReflection(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    WaterValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    v.opacity = RV_FxSlot(params->p[0][0]);
    v.angle = 2.0f * RV_FxSlot(params->p[1][0]) - 0.5f;
    v.ripple = RV_FxSlot(params->p[2][0]);
    v.horizon = (float)height * RV_FxSlot(params->p[3][1]);
    const size_t stride = (size_t)width * 3;
    if (source == dest)
    {
        // The mirrored rows up to the lowest row that any mirrored row reads
        // go aside: the rows they are read by must see the source there.
        int reads = -1;
        int first = height;
        for (int y = 0; y < height; ++y)
        {
            float sy = 0.0f;
            if (!reflectionRow(v, y, sy))
                continue;
            first = RV_imin(first, y);
            reads = RV_imax(reads, RV_imin(height - 1, (int)sy + 1));
        }
        if (first <= reads)
        {
            v.asideStart = first;
            v.asideEnd = reads + 1;
            v.aside = run.allocate<uint16_t>(RV_SafeSize(stride, (size_t)(v.asideEnd - v.asideStart)));
            if (!v.aside)
                return RV_ERR_NOMEM;
        }
    }
    run.tilePass(RV_Task_calcPixelReflectionReduced, 8);
    for (int y = v.asideStart; y < v.asideEnd; ++y)
    {
        float sy = 0.0f;
        if (reflectionRow(v, y, sy))
            std::memcpy(dest + (size_t)y * stride, v.aside + (size_t)(y - v.asideStart) * stride,
                        stride * sizeof(uint16_t));
    }
    return run.finish();
}

void RV_Task_calcPixelReflectionReduced(TaskFuncParams tp)
{
    const WaterValues& v = RV_OpValuesOf<WaterValues>(tp);
    const float I = v.opacity;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * v.width * 3;
        const uint16_t* src = v.source + row;
        float sy = 0.0f;
        if (!reflectionRow(v, y, sy))
        {
            if (v.target != v.source)
                std::memcpy(v.target + row + (size_t)tp.xstart * 3, src + (size_t)tp.xstart * 3,
                            (size_t)(tp.xend - tp.xstart) * 3 * sizeof(uint16_t));
            continue;
        }
        uint16_t* dst = y >= v.asideStart && y < v.asideEnd ? v.aside + (size_t)(y - v.asideStart) * v.width * 3
                                                            : v.target + row;
        for (int x = tp.xstart; x < tp.xend; ++x)
        {
            const uint16_t* s = src + (size_t)x * 3;
            uint16_t* d = dst + (size_t)x * 3;
            const RV_float3 m = RV_tex2D16intBilinear(v.width, v.height, v.source, (float)x, sy);
            d[0] = RV_OpToChannel(s[0] * RV_INV65535 * (1.0f - I) + I * m.x);
            d[1] = RV_OpToChannel(s[1] * RV_INV65535 * (1.0f - I) + I * m.y);
            d[2] = RV_OpToChannel(s[2] * RV_INV65535 * (1.0f - I) + I * m.z);
        }
    }
}

// ------------------------------------------------------------------ underwater tint

int RV_calcPixelUnderWater(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                           RV_Params* params)
{
    WaterValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    v.depth = RV_FxSlot(params->p[0][0]);
    run.rowPass(RV_Task_calcPixelUnderWaterReduced, 8);
    return run.finish();
}

void RV_Task_calcPixelUnderWaterReduced(TaskFuncParams tp)
{
    const WaterValues& v = RV_OpValuesOf<WaterValues>(tp);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const float D = v.depth + 0.2f * (float)y / (float)v.height;
        const float k[3] = {RV_clamp(1.5f * D, 0.0f, 1.0f), RV_clamp(1.5f * (D - 0.25f), 0.0f, 1.0f),
                            RV_clamp(1.5f * (D - 0.5f), 0.0f, 1.0f)};
        const uint32_t f[3] = {(uint32_t)(16384 - (int)(k[0] * 16384.0f)), (uint32_t)(16384 - (int)(k[1] * 16384.0f)),
                               (uint32_t)(16384 - (int)(k[2] * 16384.0f))};
        const size_t row = (size_t)y * v.width * 3;
        const uint16_t* src = v.source + row;
        uint16_t* dst = v.target + row;
        for (int x = 0; x < v.width * 3; x += 3)
        {
            dst[x] = (uint16_t)((src[x] * f[0]) >> 14);
            dst[x + 1] = (uint16_t)((src[x + 1] * f[1]) >> 14);
            dst[x + 2] = (uint16_t)((src[x + 2] * f[2]) >> 14);
        }
    }
}
