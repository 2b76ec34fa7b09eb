// "Polfilter" and "Jahreszeit": two composites (RV_composite.h) that work on
// panoramas too and leave the progress statics alone, so that every step
// reports over the whole range given to the operator.
#include "engine/photostyle/RV_photostyle.h"

#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourcast.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_statistics.h"
#include "engine/photostyle/RV_composite.h"
#include "engine/tonemap/RV_tonemap.h"

namespace
{
constexpr RV_OpSlot s_polfilterSlots[] = {
    RV_OpSlider("Details", 0, 200, "%", 0.50f).captions("gering", "stark"), RV_OpSlider("Lichter", 0, 200, "%", 0.75f).captions("gering", "stark"),
    RV_OpSlider("Farbe", 0, 200, "%", 0.75f).captions("gering", "stark"),   RV_OpCombo(),
    RV_OpGeometry()};
constexpr RV_OpSlot s_yeartimeSlots[] = {RV_OpSlider("Tag", 1, 365, " ", 0.50f).captions("Januar", "Dezember"), RV_OpCombo(), RV_OpGeometry()};

// The season table: one row per setting, one column per fixed point of the
// year (start, a quarter, a half, three quarters, end = start).
constexpr float kSeason[10][5] = {
    {0.25f, 0.5f, 0.5f, 0.95f, 0.25f},   // colour palette "Rot"
    {0.28f, 0.55f, 0.57f, 0.92f, 0.28f}, // "Orange"
    {0.3f, 0.8f, 0.62f, 0.8f, 0.3f},     // "Gelb"
    {0.4f, 0.85f, 0.58f, 0.65f, 0.4f},   // "Grün"
    {0.5f, 0.55f, 0.5f, 0.43f, 0.5f},    // "Himmelblau"
    {0.5f, 0.5f, 0.5f, 0.42f, 0.5f},     // "Königsblau"
    {0.46f, 0.5f, 0.5f, 0.47f, 0.46f},   // "Lila"
    {0.4f, 0.5f, 0.5f, 0.5f, 0.4f},      // "Magenta"
    {0.28f, 0.4f, 0.5f, 0.39f, 0.28f},   // colour temperature "Temperatur"
    {0.1f, 0.45f, 0.5f, 0.25f, 0.1f},    // light-shadow "Lichter anpassen"
};

void lightShadowHighlights(RV_Composite& c, float highlights)
{
    c.slider(0, 1.0f);
    c.slider(1, 0.0f);
    c.slider(2, highlights);
    c.slider(3, 0.5f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelLightShadow));
}
}  // namespace

const RV_OpDescriptor RV_PolfilterDescriptor = {"RV_calcPixelPolfilter", "Polfilter", s_polfilterSlots, 5};
const RV_OpDescriptor RV_YeartimeDescriptor = {"RV_calcPixelYeartime", "Jahreszeit", s_yeartimeSlots, 3};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelYeartime", RV_calcPixelYeartime, &RV_YeartimeDescriptor)
        .geometry(2).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelPolfilter", RV_calcPixelPolfilter, &RV_PolfilterDescriptor)
        .geometry(4).size(RV_KSIZE_SLOT0_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_polfilter, s_kernelRecords);

void RV_SeasonSettings(float d, float settings[10], float* tOut)
{
    float t = d * 4.0f * 0.9999f;
    // A slider outside 0..1 (or not a number) reads the nearest end of the table.
    if (!(t >= 0.0f))
        t = 0.0f;
    if (t > 3.9996f)
        t = 3.9996f;
    const int j = (int)t;
    const float f = t - (float)j;
    for (int row = 0; row < 10; ++row)
        settings[row] = (1.0f - f) * kSeason[row][j] + f * kSeason[row][j + 1];
    if (tOut)
        *tOut = t;
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelPolfilter)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 0);
    if (!c.ready())
        return c.result();
    const float D = c.caller().p[0][0], H = c.caller().p[1][0], F = c.caller().p[2][0];

    // Local contrast at 500 px. The block's outline was made for the
    // operator's own kernel size, 500 D px; the step gets the outline of the
    // radius it really uses, which is that one at D = 1.
    c.kernelRadius(1.0f);
    c.slider(1, 0.25f + 0.75f * D);
    c.curve(2, RV_COMPOSITE_MIDTONES);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelLocalContrast));

    // The soft contrast reads and writes only its destination, the work buffer.
    c.slider(0, 1.0f);
    c.slider(1, 0.5f - 0.15f * D);
    c.curve(2, RV_COMPOSITE_MIDTONES);
    c.runWithSourceArgument(RV_COMPOSITE_STEP(RV_calcPixelSoftContrast));

    lightShadowHighlights(c, H);

    c.slider(0, F);
    c.slider(1, 0.5f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorLightShadow));

    const float a = 1.0f - 0.4f * H;
    c.curve(0, RV_CompositeCurve{{0.0f, 0.2f * a, 0.4f * a, 0.6f * a, 0.8f * a, 1.0f}});
    c.run(RV_COMPOSITE_STEP(RV_calcPixelGradationLagrange));

    // Stretch every channel from the darkest to the brightest luminance.
    RV_UI_GetMinMaxLuminance(c.work(), &c.block().lummin, &c.block().lummax, (float)width, (float)height);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelautomaticbwpoint));
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelYeartime)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 0);
    if (!c.ready())
        return c.result();
    float v[10];
    RV_SeasonSettings(c.caller().p[0][0], v);

    for (int slot = 0; slot < 8; ++slot)
        c.slider(slot, v[slot]);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorPalette));

    c.slider(0, v[8]);
    c.curve(1, RV_COMPOSITE_FLAT);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorTemperature));

    lightShadowHighlights(c, v[9]);
    return c.finish();
}
