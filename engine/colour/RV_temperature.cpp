// Colour temperature and time of day: a white balance against the colour of a
// black-body light, blended in by a masking curve of the luminance. Both read
// only the pixel they write and run in place; one table pass and one row pass
// (progress every 8th batch); result 0 (-2 without a buffer). Combo and
// geometry slots (2, 3) are not read.
//
// The shared integer white balance of a light colour W (RV_UI_GetRGBFromTemperatur):
// V = trunc(mean(W) 16384) + 16384, k_c = V - trunc(W_c 16384), and a channel
// x becomes f_c(x) = (k_c x) >> 14 clamped to 0..65535, that is
// x (1 + mean(W) - W_c): channels where the light is weak are raised.
//
// "Farbtemperatur" (RV_calcPixelColorTemperature, type "color", pano 1):
// slot 0 "Temperatur" (1000..14500 K shown, default 0.353851852) applies
// T = v 15500 + 1000 K (the default is 6484.7 K, almost white); slot 1
// "Maskierung" tabulated as m = trunc(curve 32767) in RV_itemp_table. Per
// pixel with fixed-point luminance L: out = ((32767 - m[L]) c + m[L] f_c(c)) >> 15.
//
// "Tageszeit" (RV_calcPixelDaytime, type "color", pano 1): slot 0 "Uhrzeit"
// (0..24 h, default 0.65): hour h = v 24 0.9999 interpolates the day tables
// (daylight A, temperature B), e = ((-0.5 a) + 1) 1.99 + 0.005 squared when
// it is 1 or more, T = b 15500 + 1000; gamma g = (average luminance - 0.5)
// 1.7 + 1 evens out the brightness first. Tables: mask (RV_itemp_table),
// x^e 65535 (RV_itemp2_table), x^g 65535 (RV_temp_table). Per pixel:
// x' = trunc(gamma[x]), m = mask[L(x')], out = (m dark[f_c(x')] + (32767 - m) x') >> 15.
#include "engine/colour/RV_colourcast.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_tables.h"

#include <cmath>

namespace
{
const RV_OpSlot s_temperatureSlots[] = {
    RV_OpSlider("Temperatur", 1000.0f, 14500.0f, "K", 0.353851852f).captions("kalt", "warm"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_daytimeSlots[] = {
    RV_OpSlider("Uhrzeit", 0.0f, 24.0f, "h", 0.65f).captions("0", "24"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The day tables, entry i at hour i; entry 24 closes the day.
const float kDaylight[25] = {0.0f,  0.08f, 0.15f, 0.3f,  0.55f, 0.7f, 0.8f,  0.86f, 0.92f,
                             0.95f, 0.98f, 1.01f, 1.0f,  0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                             0.7f,  0.55f, 0.3f,  0.15f, 0.08f, 0.0f,  0.0f};
const float kDayTemperature[25] = {0.25f, 0.25f, 0.26f,   0.28f,   0.32f, 0.38f, 0.43f, 0.42f, 0.41f,
                                   0.38f, 0.36f, 0.3538f, 0.3538f, 0.36f, 0.38f, 0.41f, 0.43f, 0.45f,
                                   0.35f, 0.31f, 0.28f,   0.26f,   0.25f, 0.25f, 0.25f};

struct TemperatureValues : RV_OpValues
{
    int k[3] = {16384, 16384, 16384};  // the white balance factors, 14-bit fixed point
    float exponent = 1.0f;             // time of day: darkening exponent e
    float gamma = 1.0f;                // time of day: gamma g
};

// The factors k_c of the light colour W (each clamped to 0..1).
void storeLight(TemperatureValues& v, float kelvin)
{
    float w[3] = {0.0f, 0.0f, 0.0f};
    RV_UI_GetRGBFromTemperatur(&w[0], &w[1], &w[2], kelvin);
    for (float& c : w)
        c = c > 0.0f ? (c < 1.0f ? c : 1.0f) : 0.0f;
    const int V = (int)((w[0] + w[1] + w[2]) / 3.0f * 16384.0f) + 16384;
    for (int c = 0; c < 3; ++c)
        v.k[c] = V - (int)(w[c] * 16384.0f);
}

inline int balanced(int k, int x)
{
    const int f = (k * x) >> 14;
    return f < 0 ? 0 : (f > 65535 ? 65535 : f);
}

// The masking curve of the block's slot 1 as 0..32767 in RV_itemp_table
// (RV_temp4_table holds the float curve of the band on the way).
void fillMask(const TaskFuncParams& tp)
{
    const float* s = tp.params->p[1];
    RV_cubicSplineTable(tp.ystart, tp.yend, RV_temp4_table, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3],
                        s[5], s[7], s[9], s[11]);
    for (int j = tp.ystart; j < tp.yend; ++j)
        RV_itemp_table[j] = RV_OpFixed(RV_temp4_table[j], 32767.0f);
}

int maskAt(const RV_OpLumWeights& w, int r, int g, int b)
{
    const int64_t L = w.sum(r, g, b) >> 14;
    return RV_itemp_table[L < 0 ? 0 : (L > 65535 ? 65535 : L)];
}
}  // namespace

const RV_OpDescriptor RV_ColorTemperatureDescriptor = {"RV_calcPixelColorTemperature", "Farbtemperatur",
                                                       s_temperatureSlots, 4};
const RV_OpDescriptor RV_DaytimeDescriptor = {"RV_calcPixelDaytime", "Tageszeit", s_daytimeSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelColorTemperature", RV_calcPixelColorTemperature, &RV_ColorTemperatureDescriptor)
        .geometry(3).spline(1).idle(RV_KIDLE_DEFAULT_TEMPERATURE)
        .cpuFlag(&forceCPU_RV_calcPixelColorTemperature),
    RV_Kernel("RV_calcPixelDaytime", RV_calcPixelDaytime, &RV_DaytimeDescriptor)
        .geometry(3).spline(1).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_temperature, s_kernelRecords);

float RV_ColorTemperatureKelvin(float slot)
{
    return slot * 15500.0f + 1000.0f;
}

RV_DaytimeLight RV_DaytimeLightOf(float slot)
{
    RV_DaytimeLight light;
    light.hour = slot * 24.0f * 0.9999f;
    // A stored value outside 0..1 (or not a number) takes the nearest hour of the day.
    const float h = light.hour > 0.0f ? (light.hour < 23.9999f ? light.hour : 23.9999f) : 0.0f;
    const int i = (int)h;
    const float f = h - (float)i;
    const float a = (1.0f - f) * kDaylight[i] + f * kDaylight[i + 1];
    float e = (a * -0.5f + 1.0f) * 1.99f + 0.005f;
    if (e >= 1.0f)
        e *= e;
    light.exponent = e;
    const float t = (1.0f - f) * kDayTemperature[i] + f * kDayTemperature[i + 1];
    light.kelvin = t * 15500.0f + 1000.0f;
    return light;
}

// ------------------------------------------------------------------ colour temperature

void RV_TaskPre1_calcPixelColorTemperature(TaskFuncParams tp)
{
    fillMask(tp);
}

void RV_Task_calcPixelColorTemperatureReduced(TaskFuncParams tp)
{
    const TemperatureValues& v = RV_OpValuesOf<TemperatureValues>(tp);
    const RV_OpLumWeights w(tp.params);
    const int kr = v.k[0], kg = v.k[1], kb = v.k[2];
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * stride;
        uint16_t* d = v.target + (size_t)y * stride;
        for (size_t i = 0; i < stride; i += 3)
        {
            const int r = s[i], g = s[i + 1], b = s[i + 2];
            const int m = maskAt(w, r, g, b);
            d[i] = (uint16_t)(((32767 - m) * r + m * balanced(kr, r)) >> 15);
            d[i + 1] = (uint16_t)(((32767 - m) * g + m * balanced(kg, g)) >> 15);
            d[i + 2] = (uint16_t)(((32767 - m) * b + m * balanced(kb, b)) >> 15);
        }
    }
}

int RV_calcPixelColorTemperature(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                 RV_Params* params)
{
    TemperatureValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    storeLight(v, RV_ColorTemperatureKelvin(params->p[0][0]));
    run.tablePass(RV_TaskPre1_calcPixelColorTemperature);
    run.rowPass(RV_Task_calcPixelColorTemperatureReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ time of day

void RV_TaskPre1_calcPixelDaytime(TaskFuncParams tp)
{
    const TemperatureValues& v = RV_OpValuesOf<TemperatureValues>(tp);
    fillMask(tp);
    for (int j = tp.ystart; j < tp.yend; ++j)
    {
        const float x = (float)j * RV_INV65535;
        RV_itemp2_table[j] = RV_OpFixed(powf(x, v.exponent), 65535.0f);
        RV_temp_table[j] = powf(x, v.gamma) * 65535.0f;
    }
}

void RV_Task_calcPixelDaytimeReduced(TaskFuncParams tp)
{
    const TemperatureValues& v = RV_OpValuesOf<TemperatureValues>(tp);
    const RV_OpLumWeights w(tp.params);
    const size_t stride = (size_t)v.width * 3;
    const float* gamma = RV_temp_table;
    const int32_t* dark = RV_itemp2_table;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * stride;
        uint16_t* d = v.target + (size_t)y * stride;
        for (size_t i = 0; i < stride; i += 3)
        {
            int x[3];
            for (int c = 0; c < 3; ++c)
                x[c] = RV_OpIndex16(gamma[s[i + c]]);
            const int m = maskAt(w, x[0], x[1], x[2]);
            for (int c = 0; c < 3; ++c)
            {
                const int64_t out = ((int64_t)m * dark[balanced(v.k[c], x[c])] + (int64_t)(32767 - m) * x[c]) >> 15;
                d[i + c] = (uint16_t)(out < 0 ? 0 : (out > 65535 ? 65535 : out));
            }
        }
    }
}

int RV_calcPixelDaytime(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    TemperatureValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const RV_DaytimeLight light = RV_DaytimeLightOf(params->p[0][0]);
    storeLight(v, light.kelvin);
    v.exponent = light.exponent;
    v.gamma = (RV_UI_GetAverageLuminance(source, (float)width, (float)height) - 0.5f) * 1.7f + 1.0f;
    run.tablePass(RV_TaskPre1_calcPixelDaytime);
    run.rowPass(RV_Task_calcPixelDaytimeReduced, 8);
    return run.finish();
}
