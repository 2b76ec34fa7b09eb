// "Blitz" (RV_calcPixelFlash, type "artwork"): a branching lightning bolt
// with a soft aura. The light buffer is cleared in row stripes; the bolt is a
// random walk drawn on the calling thread into it (each step's disc adds to
// the sums of the steps before, in float, so the order stays); two row passes
// add the buffer to the picture, once sharp and once blurred.
//   0 "Breite" 1..100 % (0.25): bolt radius r = (15 p + 1) pf pixels
//   1 "Energie" 0..100 % (0.75): start energy E of the main bolt
//   2 "Teilung" 0..100 % (0.20): fork chance growth per step p^1.5 0.00007
//   3 "Aura" 0..100 % (0.5): blur size trunc(min(w, h) 0.45 p pf), gain 13 p
//   4 "Dynamik" 0..100 % (0.5): wiggle a = 2 p
//   5 "Variation" 0..1000 (0): trunc(1000 p) re-seedings of the generator
//   6 "Position" line (0.5, 0.10) - (0.5, 0.80): start and direction
//   7 "Farbton" (0.31, 0.31, 0.35): bolt colour, not normalised
// pf is the preview scaling factor. The combo and geometry slots are not
// read.
//
// Buffers: the light buffer (three floats per pixel) and behind it the work
// image (RGB16) share the scratch buffer, whose pages stay mapped from run to
// run; missing, it gives -1 with nothing written. The aura blur's own buffer missing gives -1 as well
// (the destination is written only at the end, from the work image), so a
// picture never silently goes without its aura. Source and destination may
// be one buffer.
//
// The generator starts at 0x12345678 and is re-seeded as the variation
// says, so equal settings always give the same bolt. Prints one timing line
// per step; progress at fixed fractions 0.1, 0.2, 0.9 and 1 of the range
// (the last one also on failure).
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_system.h"

void RV_TaskAddGlow_calcPixelFlash(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_flashSlots[] = {
    RV_OpSlider("Breite", 1.0f, 100.0f, "%", 0.25f).captions("schmal", "breit"),
    RV_OpSlider("Energie", 0.0f, 100.0f, "%", 0.75f).captions("gering", "hoch"),
    RV_OpSlider("Teilung", 0.0f, 100.0f, "%", 0.20f).captions("gering", "hoch"),
    RV_OpSlider("Aura", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Dynamik", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"),
    RV_OpSlider("Variation", 0.0f, 1000.0f, " ", 0.0f).captions("-", "+"),
    RV_OpLine("Position", 0.5f, 0.10f, 0.5f, 0.80f),
    RV_OpColor("Farbton", 0.31f, 0.31f, 0.35f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// The deepest nesting of bolt calls: a bolt forks only while at most this
// many calls are open, so at most 300 are ever nested.
constexpr int kMaxNesting = 299;

struct FlashValues : RV_OpValues
{
    float gain = 0.0f;             // k of the compositing pass
    float* light = nullptr;        // three floats per pixel
};

// The light buffer, the nesting depth of the open bolt calls and the
// number of bolts drawn.
struct Canvas
{
    float* light;
    int width, height;
    int depth;
    int bolts;
};

// One bolt as RV_calcFlash draws it.
struct Bolt
{
    bool main;
    float wiggle;      // a
    float radius;      // r
    float energy;      // E
    float loss;        // energy lost per step
    float chance;      // start fork chance p0
    float growth;      // fork chance growth g per step
    float x, y;        // start, pixels
    float dx0, dy0;    // base direction, pixels per step
    float red, green, blue;
};

// A draw of the generator as a value in [-1, 1).
inline float signedDraw()
{
    return (float)((RV_rand() & 0x7fff) - 16384) / 16384.0f;
}

// Adds colour x k x (1 - d)^4 to the pixels of the disc of radius r about
// the pixel (cx, cy), d the squared distance over r^2; pixels outside the
// image are left out.
void drawDisc(Canvas& canvas, int cx, int cy, int ri, float r2, float red, float green, float blue)
{
    const int x0 = RV_imax(cx - ri, 0), x1 = RV_imin(cx + ri, canvas.width - 1);
    const int y0 = RV_imax(cy - ri, 0), y1 = RV_imin(cy + ri, canvas.height - 1);
    for (int py = y0; py <= y1; ++py)
    {
        const int qy = (py - cy) * (py - cy);
        float* row = canvas.light + (size_t)py * canvas.width * 3;
        for (int px = x0; px <= x1; ++px)
        {
            const float d = (float)((px - cx) * (px - cx) + qy) / r2;
            if (!(d < 1.0f))
                continue;
            float w = 1.0f - d;
            w *= w;
            w *= w;
            float* l = row + (size_t)px * 3;
            l[0] += red * w;
            l[1] += green * w;
            l[2] += blue * w;
        }
    }
}

// Draws one bolt with all its branches into the light buffer, depth first;
// the order of the generator draws is part of the result.
void drawBolt(Canvas& canvas, const Bolt& bolt)
{
    ++canvas.depth;
    if (!(bolt.energy >= 0.001f) || !(bolt.radius > 0.0f))
    {
        --canvas.depth;
        return;
    }
    ++canvas.bolts;
    const float E = bolt.energy;
    const int ri = (int)bolt.radius;
    const float r2 = bolt.radius * bolt.radius;
    float x = bolt.x, y = bolt.y;
    float e = E, p = bolt.chance;
    float sx = bolt.dx0, sy = bolt.dy0;
    do
    {
        // Fade-in of the main bolt over the first 5 % of its energy.
        const float k = bolt.main && e > 0.95f * E ? (E - e) * e / (0.05f * E) : e;
        drawDisc(canvas, (int)x, (int)y, ri, r2, bolt.red * k, bolt.green * k, bolt.blue * k);
        x += sx;
        y += sy;
        const float u1 = signedDraw();
        const float m = 0.5f * e + 0.5f;
        const float u2 = signedDraw();
        sx = 0.875f * (sx + u1 * 0.5f * m * bolt.wiggle) + 0.125f * bolt.dx0;
        sy = 0.875f * (sy + u2 * 0.5f * m * bolt.wiggle) + 0.125f * bolt.dy0;
        e -= bolt.loss;
        p += bolt.growth;
        if (canvas.depth <= kMaxNesting)
        {
            const int r3 = RV_rand() & 0x7fff;
            if (r3 < (int)(32767.0f * p))
            {
                const float q = (float)(RV_rand() & 0x7fff) / 32767.0f * 0.25f + 0.5f;
                Bolt branch = bolt;
                branch.main = false;
                branch.radius = bolt.radius * q;
                branch.energy = e * q;
                branch.loss = 0.001f;
                branch.x = x;
                branch.y = y;
                branch.dx0 = (bolt.dx0 + sx) * 0.5f;
                branch.dy0 = (bolt.dy0 + sy) * 0.5f;
                drawBolt(canvas, branch);
            }
        }
    } while (e >= 0.001f);
    --canvas.depth;
}
}  // namespace

int RV_calcFlash(float* light, bool mainBolt, int width, int height, float a, float r, float E, float loss,
                 float p0, float g, float x, float y, float dx0, float dy0, float red, float green, float blue)
{
    if (!light || width <= 0 || height <= 0)
        return 0;
    Canvas canvas{light, width, height, 0, 0};
    const Bolt bolt{mainBolt, a, r, E, loss, p0, g, x, y, dx0, dy0, red, green, blue};
    drawBolt(canvas, bolt);
    return canvas.bolts;
}

const RV_OpDescriptor RV_FlashDescriptor = {"RV_calcPixelFlash", "Blitz", s_flashSlots, 10};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelFlash", RV_calcPixelFlash, &RV_FlashDescriptor)
        .geometry(9).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_flash, s_kernelRecords);

namespace
{
// Rows [ystart, yend) of the light buffer set to 0 (the pages of a fresh
// buffer touched by every worker, not by the calling thread alone).
void clearLightRows(TaskFuncParams tp)
{
    const FlashValues& v = RV_OpValuesOf<FlashValues>(tp);
    const size_t row = (size_t)v.width * 3;
    if (tp.yend > tp.ystart)
        std::memset(v.light + row * (size_t)tp.ystart, 0, row * (size_t)(tp.yend - tp.ystart) * sizeof(float));
}
}  // namespace

RV_EFFECT_DRIVER(RV_calcPixelFlash)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    FlashValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();

    // A preview scale that is not a positive number draws nothing; one above
    // 16 is taken as 16 (the bolt's disc stays bounded).
    float pf = params->previewscalingfactor;
    pf = pf > 0.0f ? (pf < 16.0f ? pf : 16.0f) : 0.0f;
    const float widthValue = RV_FxSlot(params->p[0][0]);
    const float energy = RV_FxSlot(params->p[1][0]);
    const float division = RV_FxSlot(params->p[2][0]);
    const float aura = RV_FxSlot(params->p[3][0]);
    const float dynamics = RV_FxSlot(params->p[4][0]);
    const int reseeds = (int)(RV_FxSlot(params->p[5][0]) * 1000.0f);
    const float* line = params->p[6];
    const float x1 = RV_FxSlot(line[0]), y1 = RV_FxSlot(line[1]);
    const float x2 = RV_FxSlot(line[2]), y2 = RV_FxSlot(line[3]);
    const float* colour = params->p[7];
    const float red = RV_FxSlot(colour[2]), green = RV_FxSlot(colour[3]), blue = RV_FxSlot(colour[4]);
    const int auraSize = (int)((float)RV_imin(width, height) * 0.45f * aura * pf);
    const float auraGain = 13.0f * aura;
    const float radius = (15.0f * widthValue + 1.0f) * pf;
    const float growth = std::pow(division, 1.5f) * 0.00007f;
    const float wiggle = 2.0f * dynamics;

    // The light buffer and the work image in the scratch buffer (a fresh
    // heap image would have its pages cleared on every run).
    if (!run.useDestinationTarget(3 * sizeof(float) + 3 * sizeof(uint16_t)))
    {
        RV_ReportProgress(1.0f);
        return RV_ERR_NOMEM;
    }
    float* light = run.planes<float>();
    uint16_t* work = reinterpret_cast<uint16_t*>(run.planes<uint8_t>() + run.pixels() * 3 * sizeof(float));
    v.target = work;
    double t = RV_UI_GetActualTime();
    v.light = light;
    RV_RunBasicStripes(clearLightRows, run.record(), height, RV_BalancedStripeCount(RV_OP_ROW_SHARE));
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms Clear Buffer\r\n", RV_UI_CalcTimeDifference(t));

    t = RV_UI_GetActualTime();
    RV_UI_SetRandomSeed(0x12345678u);
    for (int i = 0; i < reseeds; ++i)
    {
        const int a = RV_rand();
        const int b = RV_rand();
        RV_UI_SetRandomSeed(((uint32_t)(a & 0x7fff) << 16) + (uint32_t)(b & 0x7fff));
    }
    // The line's ends 0 and 1 lie slightly beyond the image edges; a step
    // moves about 0.7 pixel and the main bolt runs about E 1.414 line
    // lengths. A line of no length draws no bolt.
    const float vx = 1.04f * (x2 - x1) * (float)width, vy = 1.04f * (y2 - y1) * (float)height;
    const float lineLength = std::sqrt(vx * vx + vy * vy);
    if (lineLength > 0.0f)
        RV_calcFlash(light, true, width, height, wiggle, radius, energy, 0.5f / lineLength, 0.0f, growth,
                     (1.04f * x1 - 0.02f) * (float)width, (1.04f * y1 - 0.02f) * (float)height,
                     vx / lineLength * 0.70710677f, vy / lineLength * 0.70710677f, red, green, blue);
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms Calc Streaks\r\n", RV_UI_CalcTimeDifference(t));
    RV_ReportProgress(0.1f);

    // The sharp bolt over the source into the work image.
    t = RV_UI_GetActualTime();
    v.light = light;
    v.gain = 1.0f;
    run.rowPass(RV_TaskAddGlow_calcPixelFlash, 0);
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms Add Streaks to Image\r\n", RV_UI_CalcTimeDifference(t));
    RV_ReportProgress(0.2f);

    t = RV_UI_GetActualTime();
    const int blurred = RV_MT_BlurFloat3BufferKernelSize(auraSize, 8, width, height, light, light, 12, 12);
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms gauss-soften Aura\r\n", RV_UI_CalcTimeDifference(t));
    if (blurred != RV_OK)
    {
        RV_ReportProgress(1.0f);
        return RV_ERR_NOMEM;
    }

    // The aura over the work image, in place.
    t = RV_UI_GetActualTime();
    v.source = v.target;
    v.gain = auraGain;
    run.rowPass(RV_TaskAddGlow_calcPixelFlash, 0);
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms Add Aura to Image\r\n", RV_UI_CalcTimeDifference(t));
    RV_ReportProgress(0.9f);

    run.copyImage(work, dest);
    RV_ReportProgress(1.0f);
    return RV_OK;
}

// Both compositing passes: out = in + k light per channel, 65535 above 1.
void RV_TaskAddGlow_calcPixelFlash(TaskFuncParams tp)
{
    const FlashValues& v = RV_OpValuesOf<FlashValues>(tp);
    const size_t w = (size_t)v.width;
    const float k = v.gain;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* in = v.source + (size_t)y * w * 3;
        uint16_t* out = v.target + (size_t)y * w * 3;
        const float* l = v.light + (size_t)y * w * 3;
        for (size_t i = 0; i < w * 3; ++i)
            out[i] = RV_OpToChannel((float)in[i] * RV_INV65535 + k * l[i]);
    }
}
