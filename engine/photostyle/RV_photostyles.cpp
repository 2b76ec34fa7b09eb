// The photo styles: Dragan, low-key, high-key, cross, Lomo, Holga, Orton,
// buttercream, lith-print and infrared. Each is a fixed chain of other
// operators on the composite frame (RV_composite.h); the tables below are the
// chains, one step per paragraph, with the slot values written before it.
#include "engine/photostyle/RV_photostyle.h"

#include "engine/blur/RV_blurglow.h"
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourcast.h"
#include "engine/denoise/RV_denoise.h"
#include "engine/enhance/RV_enhance.h"
#include "engine/geometry/RV_geometry.h"
#include "engine/paint/RV_paint.h"
#include "engine/photostyle/RV_composite.h"
#include "engine/tonemap/RV_tonemap.h"

#include "engine/core/RV_kerneltable.h"

namespace
{
// Turns a caller's few sliders into slot values for a sequence of other operators that work on one
// RV_Composite. A driver builds the composite, returns its result() if it is not ready(), copies
// the caller's sliders into locals, then alternates slot writes with run() and ends with finish().
// The slots are shared by all steps of a chain and mean something else to each operator, so the
// writes must stand directly before the run() they serve. The slot tables fix which p[n] a driver
// reads, and the descriptors and kernel records publish the same layout, so all of these change
// together.
constexpr RV_CompositeCurve kFlat = RV_COMPOSITE_FLAT;
constexpr RV_CompositeCurve kMidtones = RV_COMPOSITE_MIDTONES;

// Steps that close many chains.
void brightness(RV_Composite& c, float B)
{
    // B goes through unscaled. Its slider is stored as 0 to 1 and shown as -100 to 100, so the
    // stored 0.5 is the shown 0.
    c.slider(0, B);
    c.slider(1, 0.0f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelDynamicLuminance));
}

// K is the grain slider as stored; the callers in this family leave the mask at its mid-tone
// default.
void grain(RV_Composite& c, float K, const RV_CompositeCurve& mask = kMidtones)
{
    c.slider(0, K);
    c.slider(1, 0.1f);
    c.curve(2, mask);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelAddGrain));
}

// Writes slots 1 and 2 only. The radius has to be in place before the call, either through
// kernelRadius() or by writing slot 0; otherwise the step runs with whatever the previous operator
// left there. A strength of 0.25 is neutral: callers go below it to soften and above it to
// strengthen.
void localContrast(RV_Composite& c, float strength, const RV_CompositeCurve& mask)
{
    c.slider(1, strength);
    c.curve(2, mask);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelLocalContrast));
}

// The curve holds six output levels for evenly spaced inputs from 0 to 1, so 0, 0.2, 0.4, 0.6,
// 0.8, 1 leaves the picture unchanged. The styles start from that line and add multiples of I,
// which makes this step do nothing at I = 0.
void toneCurve(RV_Composite& c, const RV_CompositeCurve& curve, bool advance = true)
{
    c.curve(0, curve);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelGradationLagrange), advance);
}

// The bloom's temperature slider at about 5700 K and 5777 K.
constexpr float kBloom5700K = 0.348147988f;
constexpr float kBloom5777K = 0.353851855f;

// Low-key and high-key share their chain; the curves are mirrored.
int keyStyle(bool high, int width, int height, const uint16_t* source, uint16_t* dest, int sbpp, int dbpp,
             RV_Params* params)
{
    // The last argument is the number of run() calls in the chain: ten here, and one more for
    // high-key because of its closing tint. Adding or removing a step means changing this count
    // too.
    RV_Composite c(width, height, source, dest, sbpp, dbpp, params, high ? 11 : 10);
    if (!c.ready())
        return c.result();
    // The two styles differ in slot 4: high-key has its bleach slider there, low-key already has
    // the combo. W is therefore read for both but may be used only when high is true.
    const float I = c.caller().p[0][0], D = c.caller().p[1][0], F = c.caller().p[2][0],
                G = c.caller().p[3][0], W = c.caller().p[4][0];
    // Weights for the detail steps in the loop. High-key favours the bright levels, with 0.65 and
    // 1.0 at the fourth and fifth points, and low-key the dark ones, with 1.0 at the second.
    const RV_CompositeCurve mask = high ? RV_CompositeCurve{{0.0f, 0.1f, 0.25f, 0.65f, 1.0f, 0.0f}}
                                        : RV_CompositeCurve{{0.0f, 1.0f, 0.35f, 0.1f, 0.05f, 0.0f}};
    // At I = 0.5 the inner points become 0.24, 0.52, 0.71, 0.865 for high-key and 0.135, 0.29,
    // 0.48, 0.76 for low-key. The loop below applies the curve three times, so the visible shift
    // is much larger than one pass suggests; small changes to these factors add up.
    const RV_CompositeCurve tone =
        high ? RV_CompositeCurve{{0.0f, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1.0f}}
             : RV_CompositeCurve{{0.0f, 0.2f - 0.13f * I, 0.4f - 0.22f * I, 0.6f - 0.24f * I, 0.8f - 0.08f * I, 1.0f}};

    c.slider(0, 0.5f * F);
    c.curve(1, kFlat);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorIntensity));

    c.kernelRadius(0.05f);
    // Smoothing pulls the finest radius below neutral: G = 0.5 gives 0.15 and G = 1 gives 0.05.
    // The same strength is used again after the loop to calm what the detail steps have raised.
    localContrast(c, 0.25f - 0.2f * G, kFlat);

    // Detail and tone alternate, so each wider radius works on a picture the curve has already
    // shifted. With radius 1.0 standing for 500 px, these are 50, 100 and 150 px.
    for (const float radius : {0.1f, 0.2f, 0.3f})
    {
        // Has to be set in every pass, because toneCurve() puts its curve into slot 0, which local
        // contrast needs for its radius.
        c.kernelRadius(radius);
        // D = 0 leaves the strength at the neutral 0.25, the default 0.25 gives 0.375 and D = 1
        // gives 0.75.
        localContrast(c, 0.25f + 0.5f * D, mask);
        toneCurve(c, tone);
    }

    c.kernelRadius(0.1f);
    localContrast(c, 0.25f - 0.2f * G, kFlat);

    c.slider(0, 0.0f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelWeighedBW));

    // Only high-key has this step, which is why its step count is one higher. W = 0, the default,
    // gives a strength of 0.
    if (high)
    {
        c.slider(0, 0.5f * W);
        c.curve(1, kFlat);
        c.run(RV_COMPOSITE_STEP(RV_calcPixelColorTint));
    }
    return c.finish();
}

// The sliders most styles share: 0 "Intensität" I, 1 "Helligkeit" B,
// 2 "Körnung" K, and (buttercream, lith print) the colour T of slot 3.
struct StyleSliders
{
    // The member order is part of the contract: drivers unpack the struct with auto [I, B, K, T],
    // which binds by position. Swapping two floats here would compile and silently exchange the
    // sliders.
    float I, B, K;
    float T[3];
};

StyleSliders slidersOf(const RV_Composite& c)
{
    const RV_Params& in = c.caller();
    // The colour sits in floats 2 to 4 of slot 3, whereas a position uses floats 0 and 1 of the
    // same slot. Styles without a colour slider still get T, because the binding must name every
    // member, but they must not use it.
    return StyleSliders{in.p[0][0], in.p[1][0], in.p[2][0], {in.p[3][2], in.p[3][3], in.p[3][4]}};
}

// Lomo and Holga: the centre position P is copied from slot 3 of the caller's
// block into the slot each step reads as its position.
struct Centre
{
    float x, y;
};

// Valid only for styles whose slot 3 is a position; elsewhere that slot is a colour, a slider or
// the combo.
Centre centreOf(const RV_Composite& c)
{
    return Centre{c.caller().p[3][0], c.caller().p[3][1]};
}

// Writes the radius as a plain slider and does not call kernelRadius(), so the step relies on the
// outline that came with the block. The style's kernel record must therefore have the matching
// size: 0.2 goes with 100 and 0.16 with 80.
void focus(RV_Composite& c, float radius, Centre P)
{
    c.slider(0, radius);
    c.slider(1, 0.7f);
    c.position(2, P.x, P.y);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelFocus));
}

void centreLight(RV_Composite& c, float centre, float border, Centre P)
{
    c.slider(0, centre);
    c.slider(1, border);
    c.slider(2, 1.0f);
    c.position(3, P.x, P.y);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelCenterLight));
}

// Slots 0 and 1 are fixed, and the callers vary only the last two, starting from 0.5 at I = 0.
// They lower the highlights and raise the shadows, which narrows the tonal range.
void lightShadow(RV_Composite& c, float highlights, float shadows)
{
    c.slider(0, 1.0f);
    c.slider(1, 0.0f);
    c.slider(2, highlights);
    c.slider(3, shadows);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelLightShadow));
}

void basicTools(RV_Composite& c, float s0, float s1, float s2, const RV_CompositeCurve& mask)
{
    c.slider(0, s0);
    c.slider(1, s1);
    c.slider(2, s2);
    c.curve(3, mask);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelBasicTools));
}

// Unlike focus(), this sets its own radius through kernelRadius(), so it does not depend on the
// size in the style's record. With advance false the step shares its part of the progress range
// with the step that follows.
void bloom(RV_Composite& c, float radius, float strength, float temperature, const RV_CompositeCurve& mask,
           bool advance = true)
{
    c.kernelRadius(radius);
    c.slider(1, strength);
    c.slider(2, temperature);
    c.curve(3, mask);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelImageBloom), advance);
}

// The position in the array is the slot index the driver reads as p[n], so a slider can't be moved
// or inserted without changing the driver. Each table ends with the combo and then the geometry
// slot, and that last index is repeated in the kernel record.
constexpr RV_OpSlot s_draganSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.5f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Detail", 0, 100, "%", 0.5f).captions("gering", "stark"),     RV_OpSlider("Farbe", 0, 100, "%", 0.5f).captions("grau", "bunt"),
    RV_OpCombo(),                                RV_OpGeometry()};
constexpr RV_OpSlot s_lowKeySlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.5f).captions("gering", "stark"), RV_OpSlider("Details", 0, 100, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Farbe", -100, 100, "%", 0.40f).captions("grau", "bunt"),  RV_OpSlider("Glättung", 0, 100, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),                                RV_OpGeometry()};
constexpr RV_OpSlot s_highKeySlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.5f).captions("gering", "stark"), RV_OpSlider("Details", 0, 100, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Farbe", -100, 100, "%", 0.15f).captions("grau", "bunt"),  RV_OpSlider("Glättung", 0, 100, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Bleichen", 0, 100, "%", 0.0f).captions("gering", "stark"),   RV_OpCombo(),
    RV_OpGeometry()};
// The three colour sliders come first, in the order red, green, blue, which the driver relies on
// when it uses the channel number as the curve slot.
constexpr RV_OpSlot s_crossSlots[] = {
    RV_OpSlider("Rot", -100, 100, "%", 0.5f).captions("weniger", "mehr"),         RV_OpSlider("Grün", -100, 100, "%", 0.5f).captions("weniger", "mehr"),
    RV_OpSlider("Blau", -100, 100, "%", 0.5f).captions("weniger", "mehr"),        RV_OpSlider("Helligkeit", -100, 100, "%", 0.55f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.20f).captions("gering", "stark"),       RV_OpSlider("Vignette", -100, 100, "%", 0.30f).captions("dunkel", "hell"),
    RV_OpCombo(),                                    RV_OpGeometry()};
constexpr RV_OpSlot s_lomoSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.5f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.15f).captions("gering", "stark"),  RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),                                RV_OpGeometry()};
constexpr RV_OpSlot s_holgaSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.75f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.25f).captions("gering", "stark"),   RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),                                 RV_OpGeometry()};
constexpr RV_OpSlot s_ortonSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.5f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.10f).captions("gering", "stark"),  RV_OpCombo(), RV_OpGeometry()};
constexpr RV_OpSlot s_buttercreamSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.5f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.10f).captions("gering", "stark"),  RV_OpColor("Farbton", 0.63f, 0.40f, 0.40f),
    RV_OpCombo(),                                RV_OpGeometry()};
constexpr RV_OpSlot s_lithPrintSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.75f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.40f).captions("gering", "stark"),   RV_OpColor("Farbton", 0.98f, 0.82f, 0.63f),
    RV_OpCombo(),                                 RV_OpGeometry()};
constexpr RV_OpSlot s_infraredSlots[] = {
    RV_OpSlider("Intensität", 0, 100, "%", 0.60f).captions("gering", "stark"), RV_OpSlider("Helligkeit", -100, 100, "%", 0.50f).captions("dunkel", "hell"),
    RV_OpSlider("Körnung", 0, 100, "%", 0.0f).captions("gering", "stark"),    RV_OpCombo(), RV_OpGeometry()};
}  // namespace

// The closing number is the length of the slot table, counted by hand: four sliders, the combo and
// the geometry make 6. It has to follow each change to the table.
const RV_OpDescriptor RV_StyleDraganDescriptor = {"RV_calcPixelStyleDragan", "Fotostil: Dragan", s_draganSlots, 6};
const RV_OpDescriptor RV_StyleLowKeyDescriptor = {"RV_calcPixelStyleLowKey", "Fotostil: Low-Key", s_lowKeySlots, 6};
const RV_OpDescriptor RV_StyleHighKeyDescriptor = {"RV_calcPixelStyleHighKey", "Fotostil: High-Key", s_highKeySlots,
                                                   7};
const RV_OpDescriptor RV_StyleCrossDescriptor = {"RV_calcPixelStyleCross", "Fotostil: Cross-Entwicklung",
                                                 s_crossSlots, 8};
const RV_OpDescriptor RV_StyleLomoDescriptor = {"RV_calcPixelStyleLomo", "Fotostil: Lomo", s_lomoSlots, 6};
const RV_OpDescriptor RV_StyleHolgaDescriptor = {"RV_calcPixelStyleHolga", "Fotostil: Holga", s_holgaSlots, 6};
const RV_OpDescriptor RV_StyleOrtonDescriptor = {"RV_calcPixelStyleOrton", "Fotostil: Orton", s_ortonSlots, 5};
const RV_OpDescriptor RV_StyleButtercreamDescriptor = {"RV_calcPixelStyleButtercream", "Fotostil: Buttercream",
                                                       s_buttercreamSlots, 6};
const RV_OpDescriptor RV_StyleLithPrintDescriptor = {"RV_calcPixelStyleLithPrint", "Fotostil: Lith-Print",
                                                     s_lithPrintSlots, 6};
const RV_OpDescriptor RV_StyleInfraredDescriptor = {"RV_calcPixelStyleInfrared", "Fotostil: Infrarot",
                                                    s_infraredSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
// geometry(n) names the index of the geometry slot, which is one less than the descriptor's slot
// count, for example 5 of 6 for Dragan and 7 of 8 for cross. The size matters to styles that write
// a radius straight into slot 0: radius times 500 must equal it, so buttercream's 0.1 needs 50,
// Holga's 0.16 needs 80, and Orton's and Lomo's 0.2 need 100.
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStyleButtercream", RV_calcPixelStyleButtercream, &RV_StyleButtercreamDescriptor)
        .geometry(5).size(RV_KSIZE_SCALED, 50).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleHolga", RV_calcPixelStyleHolga, &RV_StyleHolgaDescriptor)
        .geometry(5).size(RV_KSIZE_SCALED, 80).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleOrton", RV_calcPixelStyleOrton, &RV_StyleOrtonDescriptor)
        .geometry(4).size(RV_KSIZE_SCALED, 100).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleLomo", RV_calcPixelStyleLomo, &RV_StyleLomoDescriptor)
        .geometry(5).size(RV_KSIZE_SCALED, 100).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleDragan", RV_calcPixelStyleDragan, &RV_StyleDraganDescriptor)
        .geometry(5).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleLithPrint", RV_calcPixelStyleLithPrint, &RV_StyleLithPrintDescriptor)
        .geometry(5).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleInfrared", RV_calcPixelStyleInfrared, &RV_StyleInfraredDescriptor)
        .geometry(4).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleHighKey", RV_calcPixelStyleHighKey, &RV_StyleHighKeyDescriptor)
        .geometry(6).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleLowKey", RV_calcPixelStyleLowKey, &RV_StyleLowKeyDescriptor)
        .geometry(5).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStyleCross", RV_calcPixelStyleCross, &RV_StyleCrossDescriptor)
        .geometry(7).size(RV_KSIZE_SCALED, 500).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_photostyles, s_kernelRecords);

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleDragan)
{
    // Nine counts every run(), including the denoise step that does not advance the progress.
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 9);
    if (!c.ready())
        return c.result();
    const float I = c.caller().p[0][0], B = c.caller().p[1][0], D = c.caller().p[2][0], F = c.caller().p[3][0];

    // Bleach bypass on the mid-tones; its colour stays in proportion to F.
    c.slider(0, 0.3f * I);
    // Inverted, because the operator's slider removes colour while F keeps it: F = 1 passes 0 and
    // F = 0 passes 1.
    c.slider(1, 1.0f - F);
    c.curve(2, kMidtones);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelBleachBypass));

    // Below the neutral 0.25 the local contrast softens.
    c.kernelRadius(0.1f);
    localContrast(c, 0.25f - 0.125f * I, kFlat);

    c.kernelRadius(0.1f);
    // Detail weighs five times as much as intensity here. The defaults of 0.5 each give 0.05 +
    // 0.25 = 0.3, and the maximum is 0.6.
    c.slider(1, 0.1f * I + 0.5f * D);
    c.slider(2, I);
    c.curve(3, kFlat);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelEnhance));

    c.kernelRadius(0.3f);
    // After the softening at the small radius, the mid-tones are strengthened at two wide ones,
    // about 150 and 500 px. I = 0.5 gives a strength of 0.5 in both.
    localContrast(c, 0.25f + 0.5f * I, kMidtones);
    c.kernelRadius(1.0f);
    localContrast(c, 0.25f + 0.5f * I, kMidtones);

    // Sharpen, denoise and sharpen again; the denoise step shares its part
    // of the progress range with the second sharpen.
    c.slider(0, I);
    c.curve(1, kFlat);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelSharpen));
    c.slider(0, I);
    c.curve(1, kFlat);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelDeNoiseAverage), false);
    c.slider(0, I);
    c.curve(1, kFlat);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelSharpen));

    brightness(c, B);
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleLowKey)
{
    return keyStyle(false, width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params);
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleHighKey)
{
    return keyStyle(true, width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params);
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleCross)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 4);
    if (!c.ready())
        return c.result();
    const RV_Params& in = c.caller();
    // Maps the stored 0 to 1 to an offset from -0.5 to 0.5, so the default 0.5 becomes 0 and
    // leaves the channel alone.
    const float r = (2.0f * in.p[0][0] - 1.0f) * 0.5f;
    const float g = (2.0f * in.p[1][0] - 1.0f) * 0.5f;
    const float b = (2.0f * in.p[2][0] - 1.0f) * 0.5f;
    const float B = in.p[3][0], K = in.p[4][0], V = in.p[5][0];
    // Each channel's bend is its own offset minus a quarter of the other two;
    // a positive bend lifts the dark half of its channel and lowers the bright half.
    const float bend[3] = {r - 0.25f * (g + b), g - 0.25f * (b + r), b - 0.25f * (r + g)};
    for (int ch = 0; ch < 3; ++ch)
    {
        const float d = bend[ch];
        // A bend of 0.5 gives 0.2975, 0.4475, 0.5525 and 0.7025 for the inner points. Even at 0.75
        // they stay in rising order (about 0.346, 0.471, 0.529, 0.654), so no tones are reversed;
        // larger factors would have to keep that true.
        c.curve(ch, RV_CompositeCurve{{0.0f, 0.2f + 0.195f * d, 0.4f + 0.095f * d, 0.6f - 0.095f * d,
                                       0.8f - 0.195f * d, 1.0f}});
    }
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorGradation));

    brightness(c, B);
    grain(c, K);

    c.slider(0, 0.75f);
    c.slider(1, 0.05f);
    // Slots 2 to 5 all take the one vignette value, so the user can't set them separately.
    for (int slot = 2; slot <= 5; ++slot)
        c.slider(slot, V);
    c.curve(6, kFlat);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelSoftBorderlight));
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleLomo)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 7);
    if (!c.ready())
        return c.result();
    const auto [I, B, K, T] = slidersOf(c);
    const Centre P = centreOf(c);

    // The default I = 0.5 gives 0.575 at the centre and 0.25 at the border; the border falls more
    // than three times as fast as the centre rises.
    centreLight(c, 0.5f + 0.15f * I, 0.5f - 0.5f * I, P);
    basicTools(c, 0.5f - 0.05f * I, 0.5f + 0.25f * I, 0.5f, kMidtones);
    focus(c, 0.2f, P);

    // Red and green lifted, blue lowered.
    c.slider(0, 0.5f + 0.15f * I);
    c.slider(1, 0.5f + 0.1f * I);
    c.slider(2, 0.5f - 0.075f * I);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelGammaColor));

    // Only the two dark points move, to 0.24 and 0.43 at I = 1; the levels from 0.6 up stay as
    // they are.
    toneCurve(c, RV_CompositeCurve{{0.0f, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1.0f}});
    brightness(c, B);
    grain(c, K);
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleHolga)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 6);
    if (!c.ready())
        return c.result();
    const auto [I, B, K, T] = slidersOf(c);
    const Centre P = centreOf(c);

    // Neither this shift nor the focus step after it depends on I, so an intensity of 0 still
    // changes the picture.
    c.slider(0, 1.0f);
    c.slider(1, 1.0f);
    c.slider(2, 0.0f);
    c.slider(3, 0.0f);
    c.position(4, P.x, P.y);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelChromaticMove));

    focus(c, 0.16f, P);
    // The default I = 0.75 gives 0.275 for the highlights and 0.6875 for the shadows.
    lightShadow(c, 0.5f - 0.3f * I, 0.5f + 0.25f * I);
    centreLight(c, 0.5f + 0.25f * I, 0.5f - 0.4f * I, P);
    brightness(c, B);
    grain(c, K);
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleOrton)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 6);
    if (!c.ready())
        return c.result();
    const auto [I, B, K, T] = slidersOf(c);

    basicTools(c, 0.5f, 0.5f, 0.5f + 0.1f * I, kMidtones);

    // The smoothing and local contrast steps (100 px) use the outline the
    // block came with, made for the style's own kernel size.
    c.slider(0, 0.2f);
    c.slider(1, 0.5f);
    c.curve(2, kMidtones);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelImageSmooth));

    // Local contrast takes its radius from here, since localContrast() does not write slot 0. The
    // 0.2 has to agree with the size of 100 in this style's record.
    c.slider(0, 0.2f);
    localContrast(c, 0.25f + 0.5f * I, kMidtones);

    c.slider(0, 0.5f);
    c.slider(1, I);
    // The weights are 0 at both ends and highest at the third point, so deep black and pure white
    // are left out of the soft contrast.
    c.curve(2, RV_CompositeCurve{{0.0f, 0.8f, 1.0f, 0.9f, 0.5f, 0.0f}});
    c.run(RV_COMPOSITE_STEP(RV_calcPixelSoftRGBContrast));

    brightness(c, B);
    grain(c, K);
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleButtercream)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 7);
    if (!c.ready())
        return c.result();
    const auto [I, B, K, T] = slidersOf(c);

    lightShadow(c, 0.5f - 0.25f * I, 0.5f + 0.25f * I);

    // The colour T reaches only the colour mix; the sepia step always tones
    // the shadows blue.
    c.slider(0, 0.8f * I);
    c.colour(1, T[0], T[1], T[2]);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorMix));

    // Runs at full weight in the darkest tones and falls to 0 in the brightest. Neither curve nor
    // colour depends on I, so the blue stays even when I = 0 sets the colour mix above to 0.
    c.curve(0, RV_CompositeCurve{{1.0f, 0.8f, 0.2f, 0.04f, 0.02f, 0.0f}});
    c.colour(1, 0.1f, 0.1f, 0.8f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelSepia));

    // Set as a plain slider, so the outline from the block is used: 0.1 stands for 50 px, the size
    // in this style's record.
    c.slider(0, 0.1f);
    localContrast(c, 0.25f - 0.25f * I, kMidtones);

    basicTools(c, 0.5f, 0.5f, 0.5f + 0.25f * I, kFlat);
    brightness(c, B);
    grain(c, K);
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleLithPrint)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 7);
    if (!c.ready())
        return c.result();
    const auto [I, B, K, T] = slidersOf(c);

    // Darkens the lower points and lifts the upper ones, which steepens the middle. The default I
    // = 0.75 gives 0.065, 0.31, 0.6375 and 0.875.
    toneCurve(c, RV_CompositeCurve{{0.0f, 0.2f - 0.18f * I, 0.4f - 0.12f * I, 0.6f + 0.05f * I, 0.8f + 0.1f * I,
                                    1.0f}});
    c.kernelRadius(0.1f);
    // The small radius is softened while the wide one below is strengthened: at I = 0.75 the
    // strengths are 0.0625 and 0.625. Fine detail fades and large shapes stand out.
    localContrast(c, 0.25f - 0.25f * I, kMidtones);
    c.kernelRadius(1.0f);
    localContrast(c, 0.25f + 0.5f * I, kMidtones);

    c.curve(0, kFlat);
    // Here the user's colour T does the toning, and the flat curve in slot 0 treats all brightness
    // levels alike.
    c.colour(1, T[0], T[1], T[2]);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelSepia));

    // The glow and the brightness report over the same part of the range.
    bloom(c, 0.15f, I, kBloom5777K, RV_CompositeCurve{{0.0f, 0.04f, 0.1f, 0.6f, 0.8f, 1.0f}}, false);
    brightness(c, B);
    grain(c, K);
    return c.finish();
}

RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleInfrared)
{
    RV_Composite c(width, height, source, dest, sourceBytesPerPixel, destBytesPerPixel, params, 6);
    if (!c.ready())
        return c.result();
    const auto [I, B, K, T] = slidersOf(c);

    c.kernelRadius(0.1f);
    localContrast(c, 0.25f - 0.25f * I, kFlat);
    // Brightness comes early in this chain, so B changes the picture that the filters and the glow
    // work on, not just the finished result.
    brightness(c, B);

    // A red filter that keeps the colour, then one between yellow and green
    // that ends in grey.
    c.slider(0, 0.0f);
    c.slider(1, 0.5f * I);
    c.slider(2, 0.0f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorFilter));
    c.slider(0, 0.291f);
    // Nearly twice the strength of the first filter: the default I = 0.6 gives 0.3 there and 0.57
    // here. The order matters, because the first pass needs the colour that this one removes.
    c.slider(1, 0.95f * I);
    c.slider(2, 1.0f);
    c.run(RV_COMPOSITE_STEP(RV_calcPixelColorFilter));

    // The glow strength reaches only 0.3 at I = 1. The step passes false for advance, so it shares
    // its progress with the grain, yet it still counts among the six steps given to the
    // constructor.
    bloom(c, 0.1f, 0.3f * I, kBloom5700K, RV_CompositeCurve{{0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f}}, false);
    grain(c, K);
    return c.finish();
}
