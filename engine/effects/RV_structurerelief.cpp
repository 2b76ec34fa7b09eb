// Relief and material structures: an 8-bit texture read not as a picture but
// as a relief whose slopes shift the source samples (a refraction) and whose
// height or light changes the brightness. All of them write a work image in
// the scratch buffer (in place is safe), report progress after batches 0, 4,
// 8, .. and return -1 with the destination untouched when the texture slot
// is empty or memory is missing. Texture channels read c x 256 / 65535.
//
// "Struktur (Wellen)" (RV_calcPixelStructureWave): 0 "Typ" 400..403, 1
//   "Prägung" P (E = 0.4 P), 2 "Unschärfe" U, 3 "Lichtquelle" (0.75, 0.25).
//   The texture spans the image once; slopes nx = 8 - 16 R, ny = 8 - 16 B
//   shift the source by D = E U 256 previewscale; the contrast term
//   c = 2 mean(s) - 1 and the squared cosine of the light shade it.
// "Struktur (Puzzle)" (RV_calcPixelStructurePuzzle): 0 "Typ" 33..39, 1
//   "Feinheit" (k = 1 + 3 t tiles a side), 2 "Prägung" P, 3 "Lichtquelle"
//   (0.9, 0.1). Every channel times T[i] = 1.2 (i / 65535)^(4 P), i the
//   light's cosine on the normal (R - 0.5, B - 0.5, 2).
// The materials tile their texture F times across the shorter image side,
// its origin on the image centre:
// "Struktur (Metalle)" (25..31): a normal map lit from "Lichtquelle", F =
//   1 + 1.5 "Feinheit", E = 0.4 "Prägung", shift 16 "Unschärfe" E.
// "Struktur (Papier)" (18..24): red and blue shift the source by 30
//   "Prägung", green the relief tinted by "Farbton", F = 1 + 5 "Feinheit".
// "Struktur (Stein)" (200..227): the texture turned by 180° "Winkel" and
//   moved by "Position", green the relief, F = (1 + 3 "Feinheit") / 2.
// "Struktur (Risse)", "Struktur (Leinen)", "Struktur (Stoffe)" (11..17,
//   46..52, 4..10): green the relief, a diagonal shift, F = 1 + 5 "Feinheit".
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_rotate.h"
#include "engine/core/RV_tables.h"

// Shades and displaces a 16-bit RGB image from the relief in an 8-bit texture, with one driver and
// one row task per effect. A driver copies the parameter slots and texture into a ReliefValues,
// then has RV_OpRun pass that struct to the row task, which handles rows ystart to yend - 1. The
// tasks read v.source and write v.target, which stay separate because a shifted sample may come
// from a row another batch has to write. Metal, paper, crack, linen and cloth run through
// materialDriver; wave, puzzle and stone have drivers of their own. Finish() comes last, after the
// row pass.
void RV_Task_calcPixelStructureWaveReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructurePuzzleReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelStructurePuzzle(TaskFuncParams tp);
void RV_Task_calcPixelStructureMetalReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructurePaperReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureStoneReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureCrackReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureLinenReduced(TaskFuncParams tp);
void RV_Task_calcPixelStructureClothReduced(TaskFuncParams tp);

namespace
{
// The position in this array is the index the driver reads: params->p[1] is "Prägung", p[3] the
// light with x in [0] and y in [1]. Moving an entry means changing the driver as well. The limits
// of "Typ" are repeated there too, as the 400 and 403 given to takeTexture.
const RV_OpSlot s_waveSlots[] = {
    RV_OpSlider("Typ", 400.0f, 403.0f, " ", 0.0f).captions("idx1", "idx7").texture(),      RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),  RV_OpPosition("Lichtquelle", 0.75f, 0.25f).picker(1),
    RV_OpCombo(),                                       RV_OpGeometry(),
};
// "Feinheit" shows 100..400 % because the driver maps its slot t to 1 + 3 t tiles a side: t = 0 is
// one tile, t = 1 four.
const RV_OpSlot s_puzzleSlots[] = {
    RV_OpSlider("Typ", 33.0f, 39.0f, " ", 0.0f).captions("idx1", "idx7").texture(),         RV_OpSlider("Feinheit", 100.0f, 400.0f, "%", 0.0f).captions("1:1", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),     RV_OpPosition("Lichtquelle", 0.9f, 0.1f).picker(1),
    RV_OpCombo(),                                        RV_OpGeometry(),
};
// Metal has one slider more than wave, so its light sits at p[4] instead of p[3].
const RV_OpSlot s_metalSlots[] = {
    RV_OpSlider("Typ", 25.0f, 31.0f, " ", 0.0f).captions("idx1", "idx7").texture(),        RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.10f).captions("grob", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),   RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpPosition("Lichtquelle", 0.75f, 0.25f).picker(1),         RV_OpCombo(),
    RV_OpGeometry(),
};
// The colour of "Farbton" is read from p[3][2] to p[3][4], not from p[3][0].
const RV_OpSlot s_paperSlots[] = {
    RV_OpSlider("Typ", 18.0f, 24.0f, " ", 0.0f).captions("idx1", "idx7").texture(),      RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.10f).captions("grob", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"), RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),                                     RV_OpGeometry(),
};
// "Position" ends up in the lx and ly fields, which hold the light in other effects; the stone has
// no light.
const RV_OpSlot s_stoneSlots[] = {
    RV_OpSlider("Typ", 200.0f, 227.0f, " ", 0.0f).captions("idx1", "idx7").texture(),      RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.25f).captions("grob", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),   RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Winkel", 0.0f, 180.0f, "°", 0.0f).captions("normal", "rechts"),     RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpCombo(),                                       RV_OpGeometry(),
};
// Crack, linen and cloth are all read by crackSetup, so slots 1 to 3 must keep the same order in
// the three arrays; they differ in the range of "Typ".
const RV_OpSlot s_crackSlots[] = {
    RV_OpSlider("Typ", 11.0f, 17.0f, " ", 0.0f).captions("idx1", "idx7").texture(),        RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.10f).captions("grob", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),   RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpCombo(),                                       RV_OpGeometry(),
};
const RV_OpSlot s_linenSlots[] = {
    RV_OpSlider("Typ", 46.0f, 52.0f, " ", 0.0f).captions("idx1", "idx7").texture(),        RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.10f).captions("grob", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),   RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpCombo(),                                       RV_OpGeometry(),
};
const RV_OpSlot s_clothSlots[] = {
    RV_OpSlider("Typ", 4.0f, 10.0f, " ", 0.0f).captions("idx1", "idx7").texture(),         RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.10f).captions("grob", "fein"),
    RV_OpSlider("Prägung", 0.0f, 100.0f, "%", 0.50f).captions("gering", "stark"),   RV_OpSlider("Unschärfe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpCombo(),                                       RV_OpGeometry(),
};

// Parameters of one run, filled by the driver before the row pass and only read by the tasks.
// Several fields change meaning with the effect, so check the driver and its task together before
// reusing one.
struct ReliefValues : RV_OpValues
{
    // With slots in 0..1 both lie in -0.5..0.5; the light is taken to stand at height 1 above the
    // surface, as (lx, ly, 1).
    float lx = 0, ly = 0;        // light (or the stone texture's offset) relative to the centre
    float fineness = 1;          // wave: unused; puzzle: tiles a side; materials: repeats F
    // Wave and metal scale it to 0..0.4, the other effects use the slot as it is. At 0 the shading
    // factor becomes 1, except in the puzzle, whose table is then 1.2 throughout.
    float emboss = 0;            // E
    // Source shift in pixels. Wave has E multiplied in already, whereas metal stores it without E
    // and its task multiplies.
    float shift = 0;             // D
    float tint[3] = {0, 0, 0};   // paper: k per channel
    int tw = 0, th = 0;
    // One of the two texture pointers is set per run: texture8 by takeTexture, texture16 by the
    // stone driver. A task has to use the one its driver fills.
    const uint8_t* texture8 = nullptr;
    const uint16_t* texture16 = nullptr;  // stone: the turned copy
};

inline float squared(float v)
{
    return v * v;
}

// The squared cosine between the normal (nx, ny, nz) and the light (lx, ly, 1);
// 0 where the surface faces away.
inline float shadeOf(float nx, float ny, float nz, float lx, float ly)
{
    // Squaring the cosine lets one square root serve both lengths. For a flat normal (0, 0, 1) and
    // the light at (0.25, -0.25), d = 1 and the result is 1 / 1.125 = 0.89. The test on d comes
    // first since squaring would turn a negative cosine into light.
    const float d = lx * nx + ly * ny + nz;
    return d > 0.0f ? squared(d / std::sqrt((nx * nx + ny * ny + nz * nz) * (lx * lx + ly * ly + 1.0f))) : 0.0f;
}

// The values go to RV_OpToChannel as computed; the shading factors can lift them above 1, and the
// blends towards white can push them below 0.
inline void store(uint16_t* out, float r, float g, float b)
{
    out[0] = RV_OpToChannel(r);
    out[1] = RV_OpToChannel(g);
    out[2] = RV_OpToChannel(b);
}

// Coordinates are in pixels and may be fractional. Near the border the shift can carry them
// outside the image; they are passed to the sampler without a test here.
inline RV_float3 sourceAt(const ReliefValues& v, float x, float y)
{
    return RV_tex2D16intBilinear(v.width, v.height, v.source, x, y);
}

// The materials' texture placement: the texel under pixel (x, y) is
// (x sx - ox, y sy - oy).
struct Placement
{
    // sx and sy are texels per pixel, ox and oy the texel offsets of the image centre.
    float sx, sy, ox, oy;
    Placement(const ReliefValues& v, float repeats, float offsetX, float offsetY)
    {
        // Measuring by the shorter side makes a tile m / repeats pixels wide and high, whatever
        // the texture's own proportions. For a 3000 x 2000 image, a 500 texel texture and 2
        // repeats, sx = 500 x 2 / 2000 = 0.5, so a tile covers 1000 pixels.
        const float m = (float)RV_imin(v.width, v.height);
        sx = (float)v.tw * repeats / m;
        sy = (float)v.th * repeats / m;
        // Texel 0 falls on the image centre: in the same example ox = 0.5 x 3000 x 0.5 = 750, and
        // pixel 1500 gives 1500 x 0.5 - 750 = 0. An offset of 0.25 moves the pattern a quarter
        // tile to the right.
        ox = 0.5f * (float)v.width * sx + (float)v.tw * offsetX;
        oy = 0.5f * (float)v.height * sy + (float)v.th * offsetY;
    }
};

// The materials' row loop: pixel(x, y, tu, tv, out) for every pixel of the
// task's rows, (tu, tv) the texel under it.
template <class Pixel>
void placedRows(const TaskFuncParams& tp, const ReliefValues& v, const Placement& at, Pixel pixel)
{
    // Texel positions are computed from x and y rather than added up, so a pixel gets the same
    // value however the rows are split into batches. Left of and above the centre they are
    // negative, and further out they pass the texture size, which is why the pixel functions use
    // the "Seemless" samplers.
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        // The cast to size_t comes first so that the whole product is formed in that type and
        // large images do not overflow an int.
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float tv = (float)y * at.sy - at.oy;
        for (int x = 0; x < v.width; ++x, out += 3)
            pixel((float)x, (float)y, (float)x * at.sx - at.ox, tv, out);
    }
}

// A material driver: slot rule, texture, scratch target, row pass.
using MaterialSetup = void (*)(ReliefValues& v, const RV_Params* params);

// The 8-bit texture of the "Typ" slot and the scratch target; false when
// either is missing.
bool takeTexture(ReliefValues& v, RV_OpRun& run, const RV_Params* params, int first, int last)
{
    // first and last must match the limits of the effect's "Typ" slider. The scratch target is
    // requested only once the texture has proved valid.
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], first, last), RV_FX_TEXEL8);
    if (!tex.valid() || !run.useScratchTarget())
        return false;
    v.tw = tex.width;
    v.th = tex.height;
    // The pointer is used in the row pass, after tex has gone out of scope, so the tasks rely on
    // the texels staying in place until then.
    v.texture8 = tex.texels8();
    return true;
}

// Runs the steps the five plain materials share; an effect supplies its texture range, a setup
// that turns slots into values, and its row task. An early return skips finish().
int materialDriver(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, int first,
                   int last, MaterialSetup setup, RV_TaskFunc task)
{
    ReliefValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    // Comes after ready(), so params is not read before that check has passed.
    if (!takeTexture(v, run, params, first, last))
        return RV_ERR_NOMEM;
    // Must precede the row pass: fineness would otherwise keep its default of 1, while emboss and
    // shift would stay 0.
    setup(v, params);
    run.rowPass(task, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

// Scales pixel distances so that a reduced preview shows the same shift relative to its size: 20
// pixels become 5 at a factor of 0.25. Zero, negative or NaN factors give 0, which turns the shift
// off but leaves the shading.
float previewScale(const RV_Params* params)
{
    const float s = params->previewscalingfactor;
    return s > 0.0f ? s : 0.0f;
}

// Crack, linen and cloth share one body: green is the relief.
void greenReliefRows(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const float E = v.emboss, D = v.shift;
    placedRows(tp, v, Placement(v, v.fineness, 0.0f, 0.0f), [&](float x, float y, float tu, float tv, uint16_t* out) {
        const float g = RV_tex2D8intBilinearSeemlessG(v.tw, v.th, v.texture8, tu, tv);
        // Green 0.5 is the neutral height. With D = 5, g = 0.75 gives d = 2.5 and the source is
        // read at (x - 2.5, y + 2.5); a lower height reads along the same diagonal in the other
        // direction.
        const float d = (2.0f * g - 1.0f) * D;
        const RV_float3 s = sourceAt(v, x - d, y + d);
        // A mix of 1 and 1.8 g by E. The factor is 1 at g = 0.556 for any E; with E = 0.5 it runs
        // from 0.5 at g = 0 to 1.4 at g = 1.
        const float f = 1.8f * g * E + 1.0f - E;
        store(out, f * s.x, f * s.y, f * s.z);
    });
}

// Setup for crack, linen and cloth alike, so a changed constant alters all three.
void crackSetup(ReliefValues& v, const RV_Params* params)
{
    v.fineness = 5.0f * RV_FxSlot(params->p[1][0]) + 1.0f;
    v.emboss = RV_FxSlot(params->p[2][0]);
    v.shift = 20.0f * RV_FxSlot(params->p[3][0]) * previewScale(params);
}
}  // namespace

// The last number of each descriptor is the length of its slot array, written by hand; adding or
// removing a slot means updating it.
const RV_OpDescriptor RV_StructureWaveDescriptor = {"RV_calcPixelStructureWave", "Struktur (Wellen)", s_waveSlots, 6};
const RV_OpDescriptor RV_StructurePuzzleDescriptor = {"RV_calcPixelStructurePuzzle", "Struktur (Puzzle)",
                                                      s_puzzleSlots, 6};
const RV_OpDescriptor RV_StructureMetalDescriptor = {"RV_calcPixelStructureMetal", "Struktur (Metalle)",
                                                     s_metalSlots, 7};
const RV_OpDescriptor RV_StructurePaperDescriptor = {"RV_calcPixelStructurePaper", "Struktur (Papier)",
                                                     s_paperSlots, 6};
const RV_OpDescriptor RV_StructureStoneDescriptor = {"RV_calcPixelStructureStone", "Struktur (Stein)",
                                                     s_stoneSlots, 8};
const RV_OpDescriptor RV_StructureCrackDescriptor = {"RV_calcPixelStructureCrack", "Struktur (Risse)",
                                                     s_crackSlots, 6};
const RV_OpDescriptor RV_StructureLinenDescriptor = {"RV_calcPixelStructureLinen", "Struktur (Leinen)",
                                                     s_linenSlots, 6};
const RV_OpDescriptor RV_StructureClothDescriptor = {"RV_calcPixelStructureCloth", "Struktur (Stoffe)",
                                                     s_clothSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
// The name strings repeat those in the descriptors above, so a rename has to touch both.
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStructureCloth", RV_calcPixelStructureCloth, &RV_StructureClothDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureLinen", RV_calcPixelStructureLinen, &RV_StructureLinenDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureCrack", RV_calcPixelStructureCrack, &RV_StructureCrackDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureStone", RV_calcPixelStructureStone, &RV_StructureStoneDescriptor)
        .geometry(6).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructurePaper", RV_calcPixelStructurePaper, &RV_StructurePaperDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureMetal", RV_calcPixelStructureMetal, &RV_StructureMetalDescriptor)
        .geometry(6).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructureWave", RV_calcPixelStructureWave, &RV_StructureWaveDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelStructurePuzzle", RV_calcPixelStructurePuzzle, &RV_StructurePuzzleDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_structurerelief, s_kernelRecords);

// ------------------------------------------------------------------ wave

RV_EFFECT_DRIVER(RV_calcPixelStructureWave)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    ReliefValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    if (!takeTexture(v, run, params, 400, 403))
        return RV_ERR_NOMEM;
    // E goes in first because the shift below is built from it: without "Prägung" there is no
    // displacement, whatever "Unschärfe" says. Both at 0.5 give E = 0.2 and D = 0.2 x 0.5 x 256 =
    // 25.6 pixels per unit of slope at preview scale 1.
    v.emboss = 0.4f * RV_FxSlot(params->p[1][0]);
    v.shift = v.emboss * RV_FxSlot(params->p[2][0]) * 256.0f * previewScale(params);
    v.lx = RV_FxSlot(params->p[3][0]) - 0.5f;
    v.ly = RV_FxSlot(params->p[3][1]) - 0.5f;
    run.rowPass(RV_Task_calcPixelStructureWaveReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_Task_calcPixelStructureWaveReduced(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const float E = v.emboss, D = v.shift;
    // E / 0.4 undoes the driver's scaling, so light is the square root of the slot: E = 0.1 gives
    // 0.5, E = 0.4 gives 1. E must not be negative.
    const float light = std::sqrt(E / 0.4f), lift = std::sqrt(E);
    const float scaleX = (float)v.tw / (float)v.width, scaleY = (float)v.th / (float)v.height;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const RV_float3 t =
                RV_tex2D8intBilinearSeemless(v.tw, v.th, v.texture8, (float)x * scaleX, (float)y * scaleY);
            // Texel value 128 is flat: 128 x 256 / 65535 is about 0.5 and the slope about 0. Red
            // carries the x slope and blue the y slope; green is not used here.
            const float nx = 8.0f - 16.0f * t.x, ny = 8.0f - 16.0f * t.z;
            // The two signs differ, so red and blue act in opposite senses on their axes. With D =
            // 25.6, red 136 gives nx = -0.5 and the sample lies 12.8 pixels to the right.
            const RV_float3 s = sourceAt(v, (float)x - D * nx, (float)y + D * ny);
            const float c = 2.0f * (s.x + s.y + s.z) * 0.33333f - 1.0f;
            // At E = 0 this is 0 + 0 + 1, and with D and q also 0 the image comes out unchanged.
            // For E = 0.2, a flat texel, the light at (0.25, -0.25) and mid grey (c near 0) it is
            // 0.89 x 0.707 + 0.8 = 1.43.
            const float f = shadeOf(nx, ny, 1.0f, v.lx, v.ly) * light + E * c + (1.0f - E);
            // A positive q blends towards white; a negative one pushes dark pixels further down,
            // since s (1 - q) + q = s + q (1 - s).
            const float q = c * lift;
            store(out, (s.x * (1.0f - q) + q) * f, (s.y * (1.0f - q) + q) * f, (s.z * (1.0f - q) + q) * f);
        }
    }
}

// ------------------------------------------------------------------ puzzle

RV_EFFECT_DRIVER(RV_calcPixelStructurePuzzle)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    ReliefValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    if (!takeTexture(v, run, params, 33, 39))
        return RV_ERR_NOMEM;
    v.fineness = 1.0f + 3.0f * RV_FxSlot(params->p[1][0]);
    v.emboss = RV_FxSlot(params->p[2][0]);
    v.lx = RV_FxSlot(params->p[3][0]) - 0.5f;
    v.ly = RV_FxSlot(params->p[3][1]) - 0.5f;
    // The table must be complete before the row pass, which looks up every pixel in it.
    // RV_temp_table is shared storage outside v and holds this run's values only after this step.
    run.tablePass(RV_TaskPre1_calcPixelStructurePuzzle);
    run.rowPass(RV_Task_calcPixelStructurePuzzleReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_TaskPre1_calcPixelStructurePuzzle(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    // "Prägung" 0 makes the exponent 0, so the whole table is 1.2, entry 0 included, as pow(0, 0)
    // is 1. Larger values darken slopes turned away from the light more strongly.
    const float exponent = 4.0f * v.emboss;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = 1.2f * std::pow((float)i * (1.0f / 65535.0f), exponent);
}

void RV_Task_calcPixelStructurePuzzleReduced(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const float k = v.fineness;
    // Tiles are counted along each side separately, so they take on the proportions of the image,
    // unlike the tiles of the materials.
    const float scaleX = k * (float)v.tw / (float)v.width, scaleY = k * (float)v.th / (float)v.height;
    // The light's squared length is the same for all pixels and is taken out of the loop.
    const float lightNorm = v.lx * v.lx + v.ly * v.ly + 1.0f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * v.width * 3;
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3, src += 3)
        {
            const RV_float2 rb =
                RV_tex2D8intBilinearSeemlessRB(v.tw, v.th, v.texture8, (float)x * scaleX, (float)y * scaleY);
            // The normal's z is 2 and x and y stay within about 0.5, a much gentler relief than
            // the slopes of up to 8 in wave and metal. The 4.0f below is that z squared.
            const float nx = rb.x - 0.5f, ny = rb.y - 0.5f;
            const float d = v.lx * nx + v.ly * ny + 2.0f;
            // Turns the cosine into a table index; the mask keeps it within 16 bits. A flat texel
            // with the light at (0.4, -0.4) has the cosine 1 / sqrt(1.32) = 0.87, an index of
            // about 57040; with "Prägung" 0.5 the table gives T = 1.2 x 0.87² = 0.91.
            const int i = d > 0.0f ? (int)(d / std::sqrt((nx * nx + ny * ny + 4.0f) * lightNorm) * 65535.0f) & 0xffff
                                   : 0;
            const float T = RV_temp_table[i];
            store(out, (float)src[0] * RV_INV65535 * T, (float)src[1] * RV_INV65535 * T,
                  (float)src[2] * RV_INV65535 * T);
        }
    }
}

// ------------------------------------------------------------------ metal

RV_EFFECT_DRIVER(RV_calcPixelStructureMetal)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return materialDriver(
        width, height, source, dest, params, 25, 31,
        [](ReliefValues& v, const RV_Params* p) {
            v.fineness = 1.5f * RV_FxSlot(p->p[1][0]) + 1.0f;
            v.emboss = 0.4f * RV_FxSlot(p->p[2][0]);
            v.shift = 16.0f * RV_FxSlot(p->p[3][0]) * previewScale(p);
            v.lx = RV_FxSlot(p->p[4][0]) - 0.5f;
            v.ly = RV_FxSlot(p->p[4][1]) - 0.5f;
        },
        RV_Task_calcPixelStructureMetalReduced);
}

void RV_Task_calcPixelStructureMetalReduced(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    // E is multiplied in here because the setup leaves it out of shift. Slots of 0.25 for
    // "Unschärfe" and 0.5 for "Prägung" give 4 x 0.2 = 0.8 pixels per unit of slope.
    const float E = v.emboss, DE = v.shift * v.emboss;
    const float light = std::sqrt(E / 0.4f), lift = std::sqrt(E);
    placedRows(tp, v, Placement(v, v.fineness, 0.0f, 0.0f), [&](float x, float y, float tu, float tv, uint16_t* out) {
        const RV_float3 t = RV_tex2D8intBilinearSeemless(v.tw, v.th, v.texture8, tu, tv);
        // Red and blue are slopes as in wave, but the height h in -1..1 comes from the texture's
        // green, where wave uses the brightness of the source.
        const float nx = 8.0f - 16.0f * t.x, ny = 8.0f - 16.0f * t.z, h = 2.0f * t.y - 1.0f;
        const RV_float3 s = sourceAt(v, x - DE * nx, y + DE * ny);
        const float S = shadeOf(nx, ny, 1.0f, v.lx, v.ly) * light + E * h + (1.0f - E);
        // High spots blend towards white, low ones away from it, by at most sqrt(0.4) = 0.63.
        // Green 0.5 leaves the colour to the factor S alone.
        const float t2 = h * lift;
        store(out, ((1.0f - t2) * s.x + t2) * S, ((1.0f - t2) * s.y + t2) * S, ((1.0f - t2) * s.z + t2) * S);
    });
}

// ------------------------------------------------------------------ paper

RV_EFFECT_DRIVER(RV_calcPixelStructurePaper)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return materialDriver(
        width, height, source, dest, params, 18, 24,
        [](ReliefValues& v, const RV_Params* p) {
            v.fineness = 5.0f * RV_FxSlot(p->p[1][0]) + 1.0f;
            v.emboss = RV_FxSlot(p->p[2][0]);
            v.shift = 30.0f * v.emboss * previewScale(p);
            // Black behaves like white: every component at least 0.001, then
            // normalised by the largest.
            float c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = RV_max(RV_FxSlot(p->p[3][2 + k]), 0.001f);
            const float m = RV_max(c[0], RV_max(c[1], c[2]));
            // For white each k is 1.5 E, so the factor k g + 1 - E is neutral at g = 2/3. For pure
            // red and E = 0.5, red gets k = 0.75 and the others about 0.25: at g = 1 red is
            // multiplied by 1.25, green and blue by 0.75.
            for (int k = 0; k < 3; ++k)
                v.tint[k] = (c[k] / m + 0.5f) * v.emboss;
        },
        RV_Task_calcPixelStructurePaperReduced);
}

void RV_Task_calcPixelStructurePaperReduced(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const float E = v.emboss, D = v.shift;
    placedRows(tp, v, Placement(v, v.fineness, 0.0f, 0.0f), [&](float x, float y, float tu, float tv, uint16_t* out) {
        const RV_float3 t = RV_tex2D8intBilinearSeemless(v.tw, v.th, v.texture8, tu, tv);
        // Red and blue shift the two axes independently, with the signs used in wave and metal;
        // 0.5 in a channel means no shift on its axis.
        const RV_float3 s = sourceAt(v, x + (2.0f * t.x - 1.0f) * D, y - (2.0f * t.z - 1.0f) * D);
        store(out, (v.tint[0] * t.y + 1.0f - E) * s.x, (v.tint[1] * t.y + 1.0f - E) * s.y,
              (v.tint[2] * t.y + 1.0f - E) * s.z);
    });
}

// ------------------------------------------------------------------ stone

RV_EFFECT_DRIVER(RV_calcPixelStructureStone)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    // Does not go through materialDriver because it needs the texture's size for its buffers and a
    // turned copy before the row pass.
    ReliefValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 200, 227), RV_FX_TEXEL8);
    if (!tex.valid())
        return RV_ERR_NOMEM;
    const size_t texels = (size_t)tex.width * (size_t)tex.height;
    uint16_t* copy = run.allocate<uint16_t>(texels * 3);
    // The rotation reads one buffer and writes the other, so two are needed. The row tasks read
    // turned, which therefore has to last until the row pass is done.
    uint16_t* turned = run.allocate<uint16_t>(texels * 3);
    if (!copy || !turned || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    const uint8_t* t8 = tex.texels8();
    // Times 256 and not 257, so 255 becomes 65280: the copy keeps the scale in which the 8-bit
    // textures are read, c x 256 / 65535.
    for (size_t i = 0; i < texels * 3; ++i)
        copy[i] = (uint16_t)(t8[i] * 256);
    // Turned about the texture centre by 180° "Winkel", sampled with
    // wrap-around so that nothing black comes in.
    if (RV_UI_RotateBuffer(tex.width, tex.height, copy, turned, 0.5f + 0.5f * RV_FxSlot(params->p[4][0]), 0.5f, 0.0f,
                           0.5f, 0.5f, 1) != RV_OK)
        return RV_ERR_NOMEM;
    v.tw = tex.width;
    v.th = tex.height;
    // Turning the texture once beforehand lets the row task use the same straight placement as the
    // other materials.
    v.texture16 = turned;
    v.fineness = 3.0f * RV_FxSlot(params->p[1][0]) + 1.0f;
    v.emboss = RV_FxSlot(params->p[2][0]);
    v.shift = 20.0f * RV_FxSlot(params->p[3][0]) * previewScale(params);
    // The offset in tiles, -0.5..0.5, passed to Placement by the task; 0.5 in the slot leaves the
    // texture centred.
    v.lx = RV_FxSlot(params->p[5][0]) - 0.5f;
    v.ly = RV_FxSlot(params->p[5][1]) - 0.5f;
    run.rowPass(RV_Task_calcPixelStructureStoneReduced, RV_FX_PROGRESS_PERIOD);
    return run.finish();
}

void RV_Task_calcPixelStructureStoneReduced(TaskFuncParams tp)
{
    const ReliefValues& v = RV_OpValuesOf<ReliefValues>(tp);
    const float E = v.emboss, D = v.shift;
    // The factor 0.5 halves the repeats: a "Feinheit" slot of 0.25 gives 1.75 x 0.5 = 0.875 tiles
    // across the shorter side.
    placedRows(tp, v, Placement(v, 0.5f * v.fineness, v.lx, v.ly), [&](float x, float y, float tu, float tv, uint16_t* out) {
        const float g = RV_tex2D16intBilinearSeemlessG(v.tw, v.th, v.texture16, tu, tv);
        const float d = (2.0f * g - 1.0f) * D;
        const RV_float3 s = sourceAt(v, x - d, y + d);
        // The same mix as in greenReliefRows with 2.5 for 1.8: neutral at g = 0.4, and for E = 0.5
        // running from 0.5 to 1.75.
        const float f = 2.5f * g * E + 1.0f - E;
        store(out, f * s.x, f * s.y, f * s.z);
    });
}

// ------------------------------------------------------------------ crack, linen, cloth

RV_EFFECT_DRIVER(RV_calcPixelStructureCrack)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return materialDriver(width, height, source, dest, params, 11, 17, crackSetup,
                          RV_Task_calcPixelStructureCrackReduced);
}

RV_EFFECT_DRIVER(RV_calcPixelStructureLinen)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return materialDriver(width, height, source, dest, params, 46, 52, crackSetup,
                          RV_Task_calcPixelStructureLinenReduced);
}

RV_EFFECT_DRIVER(RV_calcPixelStructureCloth)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return materialDriver(width, height, source, dest, params, 4, 10, crackSetup,
                          RV_Task_calcPixelStructureClothReduced);
}

// The three tasks below differ only in name; a change to the shading belongs in greenReliefRows
// and affects them all.
void RV_Task_calcPixelStructureCrackReduced(TaskFuncParams tp)
{
    greenReliefRows(tp);
}

void RV_Task_calcPixelStructureLinenReduced(TaskFuncParams tp)
{
    greenReliefRows(tp);
}

void RV_Task_calcPixelStructureClothReduced(TaskFuncParams tp)
{
    greenReliefRows(tp);
}
