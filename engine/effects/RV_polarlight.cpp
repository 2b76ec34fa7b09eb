// "Polarlicht" (RV_calcPixelPolarLight, type "artwork", not for panoramas):
// an aurora of thin vertical light curtains hung along a line, waving
// sideways and up and down, changing height and brightness along its length.
//   0 "Intensität" 0..100 % (0.5): gain G = 25 p
//   1 "Höhe" 0..100 % (0.25): curtain height h, times the image height
//   2 "Fluktuation" 0..100 % (0.7): F = 0.7 p, how strongly the band waves
//   3 "Variante" 0..100 (0.3): re-seed rounds while rounds < 100 p (single
//     precision: 0.3 gives 31 rounds)
//   4 "Position" line (0.1, 0.15) - (0.9, 0.35), relative to the image
//   5 "Farbton" colour (0.55, 0.98, 0.69)
// The band is sampled at N = max(1, 10 |D|) points (D the line in pixels);
// each sample adds one vertical curtain, two columns wide with sub-pixel
// weights and a fixed 13-step profile, brightest just above its lower edge,
// fading out towards both line ends. Nine frequencies are drawn from the
// engine generator after seeding it with 0x12345678 and the rounds.
//
// Light is added into the destination in place (the source is copied there
// first when they differ), so pixels no curtain reaches keep their value.
// The samples' geometry is computed in stripes on the task pool (each
// sample from its index alone); the driver then walks them once on the
// calling thread (the travel guard that keeps x moving along the line, the
// brightness threshold) and lists the curtains to draw; the stripe tasks
// split the rows that any curtain reaches, four per worker, and draw their
// rows of every curtain. Result 0, or -1 when the scratch buffer or the curtain list
// cannot be had (destination untouched). No progress is reported.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_stripes.h"

void RV_Task_calcPixelPolarLight(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_polarSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Höhe", 0.0f, 100.0f, "%", 0.25f).captions("niedrig", "hoch"),
    RV_OpSlider("Fluktuation", 0.0f, 100.0f, "%", 0.7f).captions("gering", "stark"),
    RV_OpSlider("Variante", 0.0f, 100.0f, " ", 0.3f).captions("-", "+"),
    // The catalogue's line; RV_OpApplyDefaults leaves a line slot as it is.
    RV_OpLine("Position", 0.1f, 0.15f, 0.9f, 0.35f),
    RV_OpColor("Farbton", 0.55f, 0.98f, 0.69f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The curtain's light from top to bottom.
constexpr int kProfile[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};
constexpr float kPi = 3.14159265f;

// One curtain to draw: columns cx and cx + 1, rows top .. top + rows - 1.
struct Curtain
{
    int cx;
    int top;
    int rows;
    int left[3];   // fixed-point weights of column cx per channel
    int right[3];  // and of column cx + 1
};

struct PolarValues : RV_OpValues
{
    int firstRow = 0;  // the stripes' row 0 is this image row
    int count = 0;
    const Curtain* curtains = nullptr;
};

struct Frequencies
{
    float f[10];  // f[1] .. f[9]
};

float frequency(float base)
{
    return (1.0f + (float)(RV_rand() & 0x7fff) / 26384.0f) * base;
}

// The band's geometry at sample i of N.
struct Sample
{
    float x;
    int cx;
    int top;
    int rows;
    float brightness;
};

struct Band
{
    float p1x, p1y, dx, dy, n, F, h, height;
    Frequencies q;

    Sample at(int i) const
    {
        const float t = (float)i / n;
        const float phi = kPi * t * F;
        Sample s;
        s.x = p1x + dx * t + 0.05f * dx * std::sin(phi * q.f[1]) + 0.03f * dx * std::sin(phi * q.f[2]);
        s.cx = RV_OpFixed(s.x, 1.0f);
        const int cy = RV_OpFixed(p1y + dy * t, 1.0f);
        const float shape = 0.7f + 0.1f * std::sin(phi * q.f[3]) + 0.05f * std::sin(phi * q.f[4]);
        int rows = RV_OpFixed(shape * h * height * (1.0f - 0.8f * (float)cy / height), 1.0f);
        int half = rows >> 1;
        if (rows <= 0)
        {
            rows = 1;
            half = 0;
        }
        const int offset =
            RV_OpFixed((0.05f * dy * std::sin(phi * q.f[8]) + 0.03f * dy * std::sin(phi * q.f[9])) * 0.5f * F, 1.0f);
        s.top = cy + offset - half;
        s.rows = rows;
        const float e = std::fabs(n * 0.5f - (float)i) / (n * 0.5f);
        s.brightness = (1.0f - e * e) * (0.4f + 0.15f * std::sin(phi * q.f[5]) + 0.1f * std::sin(phi * q.f[6]) +
                                         0.05f * std::sin(phi * q.f[7]));
        return s;
    }
};
}  // namespace

const RV_OpDescriptor RV_PolarLightDescriptor = {"RV_calcPixelPolarLight", "Polarlicht", s_polarSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelPolarLight", RV_calcPixelPolarLight, &RV_PolarLightDescriptor)
        .geometry(7).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_polarlight, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelPolarLight)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    PolarValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();

    const float gain = 25.0f * RV_FxSlot(params->p[0][0]);
    const float h = RV_FxSlot(params->p[1][0]);
    const float F = 0.7f * RV_FxSlot(params->p[2][0]);
    const float variation = RV_FxSlot(params->p[3][0]);
    const float* line = params->p[4];
    const float colour[3] = {RV_FxSlot(params->p[5][2]), RV_FxSlot(params->p[5][3]), RV_FxSlot(params->p[5][4])};

    Band band;
    band.p1x = RV_FxSlot(line[0]) * (float)width;
    band.p1y = RV_FxSlot(line[1]) * (float)height;
    band.dx = RV_FxSlot(line[2]) * (float)width - band.p1x;
    band.dy = RV_FxSlot(line[3]) * (float)height - band.p1y;
    band.n = 10.0f * std::sqrt(band.dx * band.dx + band.dy * band.dy);
    if (!(band.n > 1.0f))
        band.n = 1.0f;
    band.F = F;
    band.h = h;
    band.height = (float)height;
    const int samples = (int)std::ceil(band.n);

    // The scratch buffer is not drawn into, but an operator without it fails.
    if (!run.useDestinationTarget(6))
        return RV_ERR_NOMEM;
    Curtain* curtains = run.allocate<Curtain>((size_t)samples);
    Sample* geometry = run.allocate<Sample>((size_t)samples);
    if (!curtains || !geometry)
        return RV_ERR_NOMEM;
    if (dest != source)
        std::memcpy(dest, source, run.pixels() * 3 * sizeof(uint16_t));

    RV_UI_SetRandomSeed(0x12345678u);
    const float rounds = variation * 100.0f;
    for (int done = 0; (float)done < rounds; ++done)
    {
        const int r1 = RV_rand();
        const int r2 = RV_rand();
        RV_UI_SetRandomSeed(((uint32_t)(r2 & 0xffff) << 15) + (uint32_t)(r1 & 0xffff));
    }
    const float bases[10] = {0.0f, 2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};
    for (int k = 1; k <= 9; ++k)
        band.q.f[k] = frequency(bases[k]);
    rv_stripes::runStripes(samples, rv_stripes::balancedStripeCount((size_t)samples, 4096, samples, 4, 256),
                           [&](int i0, int i1, int) {
                               for (int i = i0; i < i1; ++i)
                                   geometry[i] = band.at(i);
                           });

    // The curtains in sample order. A sample is drawn only while x moves on in
    // the line's direction, inside columns 1 .. width - 2, and bright enough.
    const float guardStart = band.dx > 0.0f ? -1.0e9f : (band.dx < 0.0f ? 1.0e9f : 0.0f);
    float guard = guardStart;
    int count = 0;
    int firstRow = height, endRow = 0;
    for (int i = 0; (float)i < band.n && i < samples; ++i)
    {
        const Sample& s = geometry[i];
        const bool onward = band.dx > 0.0f ? s.x > guard : (band.dx < 0.0f ? s.x < guard : true);
        if (!onward || s.cx < 1 || s.cx > width - 2)
            continue;
        guard = s.x;
        if (!(s.brightness * gain > 0.05f))
            continue;
        const int end = s.top + s.rows;
        if (end <= 0 || s.top >= height)
            continue;
        Curtain& c = curtains[count++];
        c.cx = s.cx;
        c.top = s.top;
        c.rows = s.rows;
        const float frac = s.x - (float)s.cx;
        for (int ch = 0; ch < 3; ++ch)
        {
            const float k = colour[ch] * gain * s.brightness * 256.0f;
            c.left[ch] = (int)(k * (1.0f - frac));
            c.right[ch] = (int)(k * frac);
        }
        firstRow = RV_imin(firstRow, RV_imax(0, s.top));
        endRow = RV_imax(endRow, RV_imin(height, end));
    }
    if (count == 0 || endRow <= firstRow)
        return RV_OK;

    v.firstRow = firstRow;
    v.count = count;
    v.curtains = curtains;
    RV_RunBasicStripes(RV_Task_calcPixelPolarLight, run.record(), endRow - firstRow,
                       RV_BalancedStripeCount(4));
    return RV_OK;
}

void RV_Task_calcPixelPolarLight(TaskFuncParams tp)
{
    const PolarValues& v = RV_OpValuesOf<PolarValues>(tp);
    const int y0 = tp.ystart + v.firstRow, y1 = tp.yend + v.firstRow;
    const size_t stride = (size_t)v.width * 3;
    for (int i = 0; i < v.count; ++i)
    {
        const Curtain& c = v.curtains[i];
        const int from = RV_imax(c.top, y0), to = RV_imin(c.top + c.rows, y1);
        for (int y = from; y < to; ++y)
        {
            const float q = (float)(y - c.top) * 12.0f / (float)c.rows;
            const int k0 = RV_imin(11, (int)q);
            const int a = (int)((q - (float)k0) * 256.0f);
            const int p = (256 - a) * kProfile[k0] + a * kProfile[k0 + 1];
            uint16_t* px = v.target + (size_t)y * stride + (size_t)c.cx * 3;
            for (int ch = 0; ch < 3; ++ch)
            {
                px[ch] = (uint16_t)RV_imin(65535, px[ch] + ((c.left[ch] * p) >> 16));
                px[ch + 3] = (uint16_t)RV_imin(65535, px[ch + 3] + ((c.right[ch] * p) >> 16));
            }
        }
    }
}
