// Colour palette and colour spectrum: the saturation of eight colour
// families pushed up or down independently.
//
// "Farbpalette" (RV_calcPixelColorPalette, type "color", pano 1): slots 0..7
// "Rot", "Orange", "Gelb", "Grün", "Himmelblau", "Königsblau", "Lila",
// "Magenta" (-100..100 %, default 0.5), strength 2v - 1 each; slots 8, 9
// (combo, geometry) are not read. RV_calcPixelColorSpectrum (no catalogue
// entry) reads the same slots and also moves the value against the push.
//
// A pixel belongs to family k by the closeness of its colour direction n
// (the channels + 0.001, scaled to unit length) to the family's reference
// direction c_k: w_k = (1 - 0.3333 |n - c_k|_1)^exponent_k. The push
// a = sum strength_k w_k changes the HSV saturation to s + a sqrt(s),
// clamped to 0.001..1 (the spectrum also sets v - a / 2, clamped to
// 0.001..1). A grey pixel counts as red with s = 0.001 / v, so at the
// neutral setting 65535 grey becomes (65535, 65469, 65469) and a grey below
// 0.001 turns red.
//
// One row pass, progress after every 4th batch; each pixel reads only
// itself, so both run in place. Result 0, -2 without a buffer. The registry
// skips either while slots 0..7 lie within 0.499..0.501.
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"

namespace
{
const RV_OpSlot s_paletteSlots[] = {
    RV_OpSlider("Rot", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),       RV_OpSlider("Orange", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Gelb", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),      RV_OpSlider("Grün", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Himmelblau", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"), RV_OpSlider("Königsblau", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Lila", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),      RV_OpSlider("Magenta", -100.0f, 100.0f, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct Family
{
    float r, g, b;
    int exponent;
};
constexpr Family kFamilies[8] = {
    {1.0f, 0.01f, 0.01f, 4},  {1.0f, 0.5f, 0.01f, 12}, {1.0f, 1.0f, 0.01f, 12}, {0.01f, 1.0f, 0.01f, 3},
    {0.01f, 1.0f, 1.0f, 7},   {0.01f, 0.01f, 1.0f, 2}, {1.0f, 0.01f, 1.0f, 12}, {1.0f, 0.05f, 0.5f, 12},
};

struct PaletteValues : RV_OpValues
{
    float strength[8] = {};
};

template <bool kSpectrum>
void paletteRows(TaskFuncParams tp)
{
    const PaletteValues& v = RV_OpValuesOf<PaletteValues>(tp);
    RV_float3 reference[8];
    for (int k = 0; k < 8; ++k)
        reference[k] = RV_normalize(RV_float3{kFamilies[k].r, kFamilies[k].g, kFamilies[k].b});
    const float* strength = v.strength;
    RV_ColourRows<PaletteValues>(tp, [&](const uint16_t* px, uint16_t* d) {
        const float r = (float)px[0] * RV_INV65535, g = (float)px[1] * RV_INV65535, b = (float)px[2] * RV_INV65535;
        const RV_float3 n = RV_normalize(RV_float3{r + 0.001f, g + 0.001f, b + 0.001f});
        float a = 0.0f;
        for (int k = 0; k < 8; ++k)
        {
            const float dk = 1.0f - 0.3333f * (fabsf(n.x - reference[k].x) + fabsf(n.y - reference[k].y) +
                                               fabsf(n.z - reference[k].z));
            float w = dk;
            for (int e = 1; e < kFamilies[k].exponent; ++e)
                w *= dk;
            a += strength[k] * w;
        }
        // HSV with the hue in sextants 0..6.
        const float mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const float mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
        float delta = mx - mn;
        if (!(delta > 0.0f))
            delta = 0.001f;
        float s = 0.0f, h = 0.0f, value = 0.0f;
        if (mx > 0.0f)
        {
            value = mx;
            s = delta / mx;
            float H;
            if (r == mx)
                H = 60.0f * (g - b) / delta;
            else if (g == mx)
                H = 60.0f * (2.0f + (b - r) / delta);
            else
                H = 60.0f * (4.0f + (r - g) / delta);
            h = H < 0.0f ? (H + 360.0f) / 60.0f : H / 60.0f;
        }
        const float s2 = RV_ColourClamp(s + a * sqrtf(s), 0.001f, 1.0f);
        const float v2 = kSpectrum ? RV_ColourClamp(value - 0.5f * a, 0.001f, 1.0f) : value;
        const int i = h >= 0.0f && h < 7.0f ? (int)h : 6;
        const float f = h - (float)i;
        const float p = v2 * (1.0f - s2);
        const float q = v2 * (1.0f - s2 * f);
        const float t = v2 * (1.0f - s2 * (1.0f - f));
        float out[3];
        switch (i)
        {
        case 0: out[0] = v2; out[1] = t; out[2] = p; break;
        case 1: out[0] = q; out[1] = v2; out[2] = p; break;
        case 2: out[0] = p; out[1] = v2; out[2] = t; break;
        case 3: out[0] = p; out[1] = q; out[2] = v2; break;
        case 4: out[0] = t; out[1] = p; out[2] = v2; break;
        case 5: out[0] = v2; out[1] = p; out[2] = q; break;
        default: out[0] = r; out[1] = g; out[2] = b; break;  // a hue rounded to 6 keeps the source
        }
        d[0] = RV_OpToChannel(out[0]);
        d[1] = RV_OpToChannel(out[1]);
        d[2] = RV_OpToChannel(out[2]);
    });
}

int runPalette(RV_TaskFunc task, int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params)
{
    PaletteValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    for (int k = 0; k < 8; ++k)
        v.strength[k] = 2.0f * params->p[k][0] - 1.0f;
    run.rowPass(task, 4);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_ColorPaletteDescriptor = {"RV_calcPixelColorPalette", "Farbpalette", s_paletteSlots, 10};
const RV_OpDescriptor RV_ColorSpectrumDescriptor = {"RV_calcPixelColorSpectrum", nullptr, s_paletteSlots, 10};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelColorPalette", RV_calcPixelColorPalette, &RV_ColorPaletteDescriptor)
        .geometry(9).idle(RV_KIDLE_SLOTS07_NEUTRAL).cpuFlag(&forceCPU_RV_calcPixelColorPalette),
    RV_Kernel("RV_calcPixelColorSpectrum", RV_calcPixelColorSpectrum, &RV_ColorSpectrumDescriptor)
        .geometry(9).idle(RV_KIDLE_SLOTS07_NEUTRAL),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_colorpalette, s_kernelRecords);

void RV_Task_calcPixelColorPaletteReduced(TaskFuncParams tp)
{
    paletteRows<false>(tp);
}

void RV_Task_calcPixelColorSpectrumReduced(TaskFuncParams tp)
{
    paletteRows<true>(tp);
}

int RV_calcPixelColorPalette(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    return runPalette(RV_Task_calcPixelColorPaletteReduced, width, height, source, dest, params);
}

int RV_calcPixelColorSpectrum(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    return runPalette(RV_Task_calcPixelColorSpectrumReduced, width, height, source, dest, params);
}
