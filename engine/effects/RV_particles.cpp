// The weather particle scenes: "Schnee" (RV_calcPixelSnow), "Luftblasen"
// (RV_calcPixelAirBubbles), "Seifenblasen" (RV_calcPixelSoapBubbles) and
// "Regen" (RV_calcPixelRain), all of type "artwork" and fit for panoramas.
//
// Slots (0..1 each, clamped; s_k below):
//   Snow:    0 "Dichte" 1..100 % (0.495): D = 0.01 + 0.99 s0
//            1 "Größe" 1..100 % (0.495):  S = 0.01 + 0.99 s1
//            2 "Intensität" 0..100 % (0.75): I = s2
//   Bubbles: 0 "Dichte", 1 "Größe" (0.495 / soap 0.80), 2 "Intensität" (0.5)
//            as snow; 3 "Emitter" 0..100 % (air 0.25, soap 0.85): spread of
//            the start positions (air 0.5 s3, soap s3); 4 "Position" (0.5,
//            0.5): the emitter's centre
//   Rain:    0 "Dichte" 1..100 % (0.495): D as snow
//            1 "Länge" 1..100 % (0.40): streak length scale
//            (0.01 + 0.99 s1) h^0.6
//            2 "Richtung" -45..45 ° (0.39): 2 s2 - 1 pixels sideways per row
//            3 "Transparenz" 0..100 % (0.50): drop opacity up to 0.4 (1 - s3)
// psf = the preview scaling factor, clamped to 0..1, scales the snow count and
// the bubble radii; so the snow count stays within 40000 flakes a layer and
// the rain count within 50 (width + height).
//
// The generator is reset at every run (soap 0x86315279, the others
// 0x12345678), so equal settings on an equal image size give equal images.
// Every driver copies the source into the destination and draws there, one
// particle after another (in place or not, the result is the same; the
// source is never written). Each particle takes a fixed count of the
// generator's numbers (a snow flake 12, a soap bubble 4, an air bubble 7, a
// rain drop 3), so all particles are placed at once on the task pool, each
// stripe of them from the seed jumped ahead to its first number, and the
// generator is left where placing them one after another leaves it. They
// are then drawn in row stripes, four per worker: each stripe draws every
// particle that reaches its rows, in the generator's order, clipped to its
// rows, so every pixel sees the same blends in the same order for any thread
// count. Snow draws layer by layer, the bubbles in one pass over the band of
// rows they reach; a drop's streak walks on by adding its slant row
// after row, so a stripe walks every drop that reaches it from its first
// row (drawing only its own rows). Progress: snow after every layer, the
// bubbles and rain after the placement and at the end.
// Result: 0; RV_ERR_NOBUFFER without a buffer or block, RV_ERR_NOMEM when the
// particle lists cannot be had (destination untouched). A missing texture or
// one of the wrong texel size or too small (snow sheet below 576 x 640, a
// bubble image of another size than slot 40's) draws nothing: a plain copy.
#include "engine/effects/RV_particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_stripes.h"
#include "engine/effects/RV_structure.h"

namespace
{
const RV_OpSlot s_snowSlots[] = {
    RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.495f).captions("gering", "hoch"),
    RV_OpSlider("Größe", 1.0f, 100.0f, "%", 0.495f).captions("klein", "groß"),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.75f).captions("gering", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_airSlots[] = {
    RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.495f).captions("gering", "hoch"),   RV_OpSlider("Größe", 1.0f, 100.0f, "%", 0.495f).captions("klein", "groß"),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"), RV_OpSlider("Emitter", 0.0f, 100.0f, "%", 0.25f).captions("eng", "weit"),
    RV_OpPosition("Position", 0.5f, 0.5f),              RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_soapSlots[] = {
    RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.495f).captions("gering", "hoch"),   RV_OpSlider("Größe", 1.0f, 100.0f, "%", 0.80f).captions("klein", "groß"),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("gering", "hoch"), RV_OpSlider("Emitter", 0.0f, 100.0f, "%", 0.85f).captions("eng", "weit"),
    RV_OpPosition("Position", 0.5f, 0.5f),              RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_rainSlots[] = {
    RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.495f).captions("gering", "hoch"),
    RV_OpSlider("Länge", 1.0f, 100.0f, "%", 0.40f).captions("kurz", "lang"),
    RV_OpSlider("Richtung", -45.0f, 45.0f, "°", 0.39f).captions("links", "rechts"),
    RV_OpSlider("Transparenz", 0.0f, 100.0f, "%", 0.50f).captions("gering", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kSnowSlot = 32;
constexpr int kSnowSheetWidth = 576;   // eight flake columns and the modulation column
constexpr int kSnowSheetHeight = 640;  // ten tile rows
constexpr int kTile = 64;
constexpr int kSnowLayers = 10;
constexpr int kBubbleSlot = 40;
constexpr int kBubbleImages = 6;

// The preview scaling factor, 0..1 (not a number: 0).
float scaleOf(const RV_Params* params)
{
    return RV_FxSlot(params->previewscalingfactor);
}

struct SnowFlake;
struct Bubble;
struct BubbleImages;
struct BubbleSettings;

// Value block of the particle drivers: the image they draw into, and the
// particles of the current batch, which the stripe tasks draw in their order,
// each task clipped to its rows.
struct ParticleValues : RV_OpValues
{
    uint16_t* image = nullptr;
    const SnowFlake* flakes = nullptr;
    const Bubble* bubbles = nullptr;
    int count = 0;  // particles in the batch
    const BubbleImages* bubbleImages = nullptr;
    const BubbleSettings* bubbleSettings = nullptr;
    const uint16_t* sheet = nullptr;  // snow sheet
    int sheetWidth = 0;
};

// The destination holds the source: the picture the particles are drawn into.
void copySource(const RV_OpRun& run, const ParticleValues& v)
{
    if (v.image != v.source)
        run.copyImage(v.source, v.image);
}

inline int wrapIndex(int i, int size)
{
    i %= size;
    return i < 0 ? i + size : i;
}

inline uint16_t addClamped(uint16_t c, int add)
{
    const int v = (int)c + add;
    return (uint16_t)(v > 65535 ? 65535 : v);
}

inline float rand01(int r)
{
    return (float)r / 32768.0f;
}

inline float spread2047(int r)
{
    return (float)(r & 2047) / 2047.0f - 0.5f;
}

// ------------------------------------------------------------------ snow

// One flake: where its tile lands, its size step and its three shapes.
struct SnowFlake
{
    int x0, y0;
    int margin;                   // 3 k: the tile rows and columns margin .. 63 - margin are drawn
    const uint16_t* shape[3];
    const uint16_t* modulation[3];
    int a[3];
};

// Draws per flake: seven for the shapes, three amplitudes, the position.
constexpr int kSnowDraws = 12;

// Flake f of a layer from the generator's numbers at `seed` (kSnowDraws of them).
void makeSnowFlake(SnowFlake& flake, uint32_t& seed, int layer, const uint16_t* sheet, int tw, int w, int h,
                   float size, float amplitudeScale, float psf)
{
    int r[7];
    for (int i = 0; i < 7; ++i)
        r[i] = RV_randFrom(seed);
    for (int i = 0; i < 3; ++i)
        flake.a[i] = (int)((float)RV_randFrom(seed) * amplitudeScale);
    flake.x0 = (int)((float)RV_randFrom(seed) * (float)w / 32768.0f);
    flake.y0 = (int)((float)RV_randFrom(seed) * (float)h / 32768.0f);

    int k = 9 - (int)((float)layer * psf * rand01(r[0]) * size);
    k = RV_imin(9, RV_imax(1, k));
    flake.margin = 3 * k;
    for (int i = 0; i < 3; ++i)
    {
        flake.shape[i] = sheet + ((size_t)(kTile * k) * tw + (size_t)(kTile * (r[1 + i] & 7))) * 3;
        flake.modulation[i] = sheet + ((size_t)(kTile * (r[4 + i] % 10)) * tw + 512) * 3;
    }
}

// Whether a flake's rows (y0 + margin .. y0 + 63 - margin, wrapped) may meet
// [ys, ye): exact for pictures of at least a tile's height, always true below.
inline bool flakeMeetsRows(const SnowFlake& flake, int h, int ys, int ye)
{
    if (h < kTile)
        return true;
    const int first = wrapIndex(flake.y0 + flake.margin, h), count = kTile - 2 * flake.margin;
    if (count <= 0)
        return false;
    const int end = first + count;
    return (first < ye && end > ys) || (end > h && end - h > ys);
}

// The batch's flakes on the image rows [ystart, yend).
void snowRows(TaskFuncParams tp)
{
    const ParticleValues& v = RV_OpValuesOf<ParticleValues>(tp);
    const int w = v.width, h = v.height, tw = v.sheetWidth;
    for (int f = 0; f < v.count; ++f)
    {
        const SnowFlake& flake = v.flakes[f];
        if (!flakeMeetsRows(flake, h, tp.ystart, tp.yend))
            continue;
        const int margin = flake.margin;
        for (int j = margin; j < kTile - margin; ++j)
        {
            const int y = wrapIndex(flake.y0 + j, h);
            if (y < tp.ystart || y >= tp.yend)
                continue;
            uint16_t* row = v.image + (size_t)y * w * 3;
            const size_t texRow = (size_t)j * tw;
            for (int c = margin; c < kTile - margin; ++c)
            {
                const size_t t = (texRow + (size_t)c) * 3 + 1;  // green
                int add = 0;
                for (int i = 0; i < 3; ++i)
                    add += ((((int)(flake.shape[i][t] >> 1) * (int)(flake.modulation[i][t] >> 1)) >> 14) *
                            flake.a[i]) >>
                           14;
                if (add <= 0)
                    continue;
                uint16_t* px = row + (size_t)wrapIndex(flake.x0 + c, w) * 3;
                px[0] = addClamped(px[0], add);
                px[1] = addClamped(px[1], add);
                px[2] = addClamped(px[2], add);
            }
        }
    }
}

// Ten layers. Every flake takes kSnowDraws numbers of the generator, so the
// flakes of all layers are made at once on the task pool, each stripe of
// flakes from the seed jumped to its first number; then each layer is drawn
// in row stripes, four per worker, and the generator is left where drawing
// the flakes one after another would have left it.
void drawSnow(ParticleValues& v, SnowFlake* flakes, const TaskFuncParams& record, float size, float intensity,
              float psf, int perLayer)
{
    const float amplitudeScale = intensity * (0.166f / 32768.0f) * 16384.0f;
    const int total = kSnowLayers * perLayer;
    const uint32_t seed = RV_UI_GetRandomSeed();
    const int makers = rv_stripes::balancedStripeCount((size_t)total, 4096, total, 4, 256);
    rv_stripes::runStripes(total, makers, [&](int f0, int f1, int) {
        uint32_t s = RV_RandomSeedAfter(seed, (uint64_t)f0 * kSnowDraws);
        for (int f = f0; f < f1; ++f)
            makeSnowFlake(flakes[f], s, f / perLayer, v.sheet, v.sheetWidth, v.width, v.height, size,
                          amplitudeScale, psf);
    });
    RV_UI_SetRandomSeed(RV_RandomSeedAfter(seed, (uint64_t)total * kSnowDraws));
    const int stripes = RV_imax(1, RV_imin(RV_BalancedStripeCount(4), v.height / 8));
    v.count = perLayer;
    for (int layer = 0; layer < kSnowLayers; ++layer)
    {
        v.flakes = flakes + (size_t)layer * perLayer;
        if (perLayer > 0)
            RV_RunBasicStripes(snowRows, record, v.height, stripes);
        RV_ReportProgress((float)layer / 9.0f);
    }
}

// ------------------------------------------------------------------ bubbles

struct BubbleImages
{
    const uint16_t* pixels[kBubbleImages] = {};
    int width = 0, height = 0;
    bool valid = false;

    // All six slots hold RGB16 images of slot 40's size.
    BubbleImages()
    {
        for (int i = 0; i < kBubbleImages; ++i)
        {
            const RV_FxTexture t(kBubbleSlot + i, RV_FX_TEXEL16);
            if (!t.valid() || (i > 0 && (t.width != width || t.height != height)))
                return;
            pixels[i] = t.texels16();
            width = t.width;
            height = t.height;
        }
        valid = true;
    }
};

// One bubble of radius r > 0 at (cx, cy) from texture `tex`; texture row of
// an image row from rowOf(dy). grey: only bright texels, as grey light.
// Only the rows [rowStart, rowEnd) are drawn.
template <class RowOf>
void drawBubble(const ParticleValues& v, const BubbleImages& b, const uint16_t* tex, int cx, int cy, int r, int A,
                bool grey, RowOf rowOf, int rowStart, int rowEnd)
{
    const int w = v.width, tw = b.width, th = b.height;
    const int hw = tw >> 1;
    const float sx = (float)(hw - 1) / (float)r;
    const int y1 = RV_imax(rowStart, cy - r), y2 = RV_imin(rowEnd - 1, cy + r);
    for (int y = y1; y <= y2; ++y)
    {
        const int ty = rowOf(y - cy);
        if (ty < 0 || ty >= th)
            continue;
        const uint16_t* texRow = tex + (size_t)ty * tw * 3;
        uint16_t* row = v.image + (size_t)y * w * 3;
        for (int x = cx - r; x <= cx + r; ++x)
        {
            int ix = x;
            if (v.panorama)
                ix = wrapIndex(x, w);
            else if (x < 0 || x >= w)
                continue;
            const int tx = (int)((float)(x - cx) * sx) + hw;
            if (tx < 0 || tx >= tw)
                continue;
            const uint16_t* t = texRow + (size_t)tx * 3;
            uint16_t* px = row + (size_t)ix * 3;
            if (grey)
            {
                const int brightness = ((int)t[0] + 2 * (int)t[1] + (int)t[2]) >> 2;
                if (brightness <= 128)
                    continue;
                const int add = (A * brightness) >> 14;
                px[0] = addClamped(px[0], add);
                px[1] = addClamped(px[1], add);
                px[2] = addClamped(px[2], add);
            }
            else
            {
                px[0] = addClamped(px[0], ((int)t[0] * A) >> 14);
                px[1] = addClamped(px[1], ((int)t[1] * A) >> 14);
                px[2] = addClamped(px[2], ((int)t[2] * A) >> 14);
            }
        }
    }
}

struct BubbleSettings
{
    int count;
    int amplitude;
    float size;
    float spread;
    float px, py;
    float psf;
};

BubbleSettings bubbleSettings(const RV_Params* params, float spreadFactor)
{
    BubbleSettings s;
    s.count = (int)((0.01f + 0.99f * RV_FxSlot(params->p[0][0])) * 1000.0f);
    s.size = 0.01f + 0.99f * RV_FxSlot(params->p[1][0]);
    s.amplitude = (int)(RV_FxSlot(params->p[2][0]) * 16383.0f);
    s.spread = spreadFactor * RV_FxSlot(params->p[3][0]);
    s.px = RV_FxSlot(params->p[4][0]);
    s.py = RV_FxSlot(params->p[4][1]);
    s.psf = scaleOf(params);
    return s;
}

// One bubble as the generator placed it: centre, radius, image.
struct Bubble
{
    int cx, cy, r;
    int image;
};

// Numbers of the generator per bubble.
constexpr int kSoapDraws = 4;
constexpr int kAirDraws = 7;

Bubble makeSoapBubble(const ParticleValues& v, const BubbleImages& b, const BubbleSettings& s, uint32_t& seed)
{
    const int ra = RV_randFrom(seed), rb = RV_randFrom(seed), rc = RV_randFrom(seed), rt = RV_randFrom(seed);
    Bubble bubble;
    bubble.r = (int)(2.0f * ((float)(rc & 255) / 256.0f) * s.size * s.psf * (float)b.width);
    bubble.cx = (int)((spread2047(ra) * s.spread + s.px) * (float)v.width);
    bubble.cy = (int)((spread2047(rb) * s.spread + s.py) * (float)v.height);
    bubble.image = rt % kBubbleImages;
    return bubble;
}

Bubble makeAirBubble(const ParticleValues& v, const BubbleImages& b, const BubbleSettings& s, uint32_t& seed)
{
    const int r1 = RV_randFrom(seed), r2 = RV_randFrom(seed), r3 = RV_randFrom(seed), r4 = RV_randFrom(seed);
    const int r5 = RV_randFrom(seed), r6 = RV_randFrom(seed), r7 = RV_randFrom(seed);
    float bx = spread2047(r1) * s.spread + s.px;
    float by = spread2047(r2) * s.spread + s.py;
    const int age = r5 & 255;
    if (age > 0)
    {
        // The older the bubble, the faster it rises and the less it drifts.
        float vx = spread2047(r3) * 0.002f;
        float vy = ((float)(r4 & 2047) / 2047.0f + 0.1f) * 0.001f;
        for (int n = 0; n < age; ++n)
        {
            bx += vx;
            by -= vy;
            vx *= 0.99f;
            vy += 0.0001f;
        }
    }
    Bubble bubble;
    bubble.r = (int)(((float)(r6 & 255) / 256.0f) * s.size * s.psf * (float)b.width);
    bubble.cx = (int)((float)v.width * bx);
    bubble.cy = (int)((float)v.height * by);
    bubble.image = r7 % kBubbleImages;
    return bubble;
}

// The batch's soap bubbles (the bubble image upside down) on the rows
// [ystart, yend).
void soapBubbleRows(TaskFuncParams tp)
{
    const ParticleValues& v = RV_OpValuesOf<ParticleValues>(tp);
    const BubbleImages& b = *v.bubbleImages;
    const int hh = b.height >> 1, top = b.height - 1 - hh;
    for (int i = 0; i < v.count; ++i)
    {
        const Bubble& bubble = v.bubbles[i];
        if (bubble.r <= 0)
            continue;
        const float sy = (float)(hh - 1) / (float)bubble.r;
        drawBubble(v, b, b.pixels[bubble.image], bubble.cx, bubble.cy, bubble.r, v.bubbleSettings->amplitude, false,
                   [=](int dy) { return top - (int)((float)dy * sy); }, tp.ystart, tp.yend);
    }
}

// The batch's air bubbles (bright texels as grey light) on the rows
// [ystart, yend).
void airBubbleRows(TaskFuncParams tp)
{
    const ParticleValues& v = RV_OpValuesOf<ParticleValues>(tp);
    const BubbleImages& b = *v.bubbleImages;
    const int hh = b.height >> 1;
    for (int i = 0; i < v.count; ++i)
    {
        const Bubble& bubble = v.bubbles[i];
        if (bubble.r <= 0)
            continue;
        const float sy = (float)(hh - 1) / (float)bubble.r;
        drawBubble(v, b, b.pixels[bubble.image], bubble.cx, bubble.cy, bubble.r, v.bubbleSettings->amplitude, true,
                   [=](int dy) { return (int)((float)dy * sy) + hh; }, tp.ystart, tp.yend);
    }
}

// `task` over the rows [top, bottom) in stripes of at least eight rows,
// four per worker: a batch of particles covers only this band.
void runBand(RV_TaskFunc task, TaskFuncParams record, int top, int bottom)
{
    const int rows = bottom - top;
    if (rows <= 0)
        return;
    const int n = RV_imax(1, RV_imin(RV_BalancedStripeCount(4), rows / 8));
    for (int i = 0; i < n; ++i)
    {
        record.ystart = top + RV_BasicStripeEnd(i, rows, n);
        record.yend = top + RV_BasicStripeEnd(i + 1, rows, n);
        record.stripe = i;
        record.stripes = n;
        if (record.yend > record.ystart)
            C_AddTask(task, record);
    }
    C_WaitTasks();
}

// Every bubble takes a fixed count of the generator's numbers, so all are
// placed at once on the task pool (each stripe from the seed jumped to its
// first number; the generator is left where placing them one after another
// would have left it). They are then drawn in one pass of row stripes over
// the band of rows they reach, each stripe every bubble in order.
void drawBubbles(ParticleValues& v, Bubble* bubbles, const TaskFuncParams& record, bool soap)
{
    const BubbleSettings& s = *v.bubbleSettings;
    const BubbleImages& b = *v.bubbleImages;
    const int draws = soap ? kSoapDraws : kAirDraws;
    const uint32_t seed = RV_UI_GetRandomSeed();
    const int count = RV_imax(0, s.count);
    const int makers = rv_stripes::balancedStripeCount((size_t)count * (soap ? 1 : 64), 4096, count, 4, 16);
    rv_stripes::runStripes(count, makers, [&](int i0, int i1, int) {
        uint32_t r = RV_RandomSeedAfter(seed, (uint64_t)i0 * draws);
        for (int i = i0; i < i1; ++i)
            bubbles[i] = soap ? makeSoapBubble(v, b, s, r) : makeAirBubble(v, b, s, r);
    });
    RV_UI_SetRandomSeed(RV_RandomSeedAfter(seed, (uint64_t)count * draws));
    RV_ReportProgress(0.25f);
    v.bubbles = bubbles;
    v.count = count;
    int top = v.height, bottom = 0;
    for (int k = 0; k < count; ++k)
        if (bubbles[k].r > 0)
        {
            top = RV_imin(top, RV_imax(0, bubbles[k].cy - bubbles[k].r));
            bottom = RV_imax(bottom, RV_imin(v.height, bubbles[k].cy + bubbles[k].r + 1));
        }
    runBand(soap ? soapBubbleRows : airBubbleRows, record, top, bottom);
    RV_ReportProgress(1.0f);
}

// ------------------------------------------------------------------ rain

// The drops, in the generator's order (their start rows go down the picture).
struct RainDrops
{
    float* x = nullptr;       // start column
    int* row = nullptr;       // start row, min(h - 1, trunc(i / count h))
    float* alpha = nullptr;   // opacity
    float* length = nullptr;  // streak length L >= 1 (trunc(L) rows)
};

struct RainValues : ParticleValues
{
    float dx = 0;    // columns per row
    int count = 0;   // drops
    int longest = 0; // the most rows of a streak
    RainDrops drops;
};

// Blends channel c towards 80 % white with weight k / 16383.
inline uint16_t rainBlend(uint16_t c, uint32_t k)
{
    return (uint16_t)(((uint32_t)c * (16383u - k) + k * 52428u) >> 14);
}

inline void rainPixel(uint16_t* px, uint32_t k)
{
    px[0] = rainBlend(px[0], k);
    px[1] = rainBlend(px[1], k);
    px[2] = rainBlend(px[2], k);
}
}  // namespace

const RV_OpDescriptor RV_SnowDescriptor = {"RV_calcPixelSnow", "Schnee", s_snowSlots, 5};
const RV_OpDescriptor RV_AirBubblesDescriptor = {"RV_calcPixelAirBubbles", "Luftblasen", s_airSlots, 7};
const RV_OpDescriptor RV_SoapBubblesDescriptor = {"RV_calcPixelSoapBubbles", "Seifenblasen", s_soapSlots, 7};
const RV_OpDescriptor RV_RainDescriptor = {"RV_calcPixelRain", "Regen", s_rainSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelRain", RV_calcPixelRain, &RV_RainDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelSnow", RV_calcPixelSnow, &RV_SnowDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelAirBubbles", RV_calcPixelAirBubbles, &RV_AirBubblesDescriptor)
        .geometry(6).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelSoapBubbles", RV_calcPixelSoapBubbles, &RV_SoapBubblesDescriptor)
        .geometry(6).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_particles, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelSnow)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    ParticleValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    v.image = dest;
    const RV_FxTexture sheet(kSnowSlot, RV_FX_TEXEL16);
    const bool drawn = sheet.valid() && sheet.width >= kSnowSheetWidth && sheet.height >= kSnowSheetHeight;
    const float psf = scaleOf(params);
    const float density = 0.01f + 0.99f * RV_FxSlot(params->p[0][0]);
    const int perLayer = (int)(density * 40000.0f * psf);
    SnowFlake* flakes = drawn ? run.allocate<SnowFlake>((size_t)RV_imax(1, kSnowLayers * perLayer)) : nullptr;
    if (drawn && !flakes)
        return RV_ERR_NOMEM;
    copySource(run, v);
    if (!drawn)
        return RV_OK;
    v.sheet = sheet.texels16();
    v.sheetWidth = sheet.width;
    RV_UI_SetRandomSeed(0x12345678u);
    drawSnow(v, flakes, run.record(), 0.01f + 0.99f * RV_FxSlot(params->p[1][0]), RV_FxSlot(params->p[2][0]), psf,
             perLayer);
    return RV_OK;
}

namespace
{
// Soap and air bubbles: the source copied, then the bubbles drawn with their
// own seed and spread (nothing drawn without the bubble images).
int runBubbles(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, bool soap,
               uint32_t seed, float spreadFactor)
{
    ParticleValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    v.image = dest;
    const BubbleImages images;
    const BubbleSettings settings = bubbleSettings(params, spreadFactor);
    Bubble* bubbles = images.valid ? run.allocate<Bubble>((size_t)RV_imax(1, settings.count)) : nullptr;
    if (images.valid && !bubbles)
        return RV_ERR_NOMEM;
    copySource(run, v);
    if (!images.valid)
        return RV_OK;
    v.bubbleImages = &images;
    v.bubbleSettings = &settings;
    RV_UI_SetRandomSeed(seed);
    drawBubbles(v, bubbles, run.record(), soap);
    return RV_OK;
}
}  // namespace

RV_EFFECT_DRIVER(RV_calcPixelSoapBubbles)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return runBubbles(width, height, source, dest, params, true, 0x86315279u, 1.0f);
}

RV_EFFECT_DRIVER(RV_calcPixelAirBubbles)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    return runBubbles(width, height, source, dest, params, false, 0x12345678u, 0.5f);
}

RV_EFFECT_DRIVER(RV_calcPixelRain)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    RainValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    v.image = dest;

    const float density = 0.01f + 0.99f * RV_FxSlot(params->p[0][0]);
    const float lengthScale = (0.01f + 0.99f * RV_FxSlot(params->p[1][0])) * std::pow((float)height, 0.6f);
    const float opacity = 0.4f * (1.0f - RV_FxSlot(params->p[3][0]));
    v.dx = (RV_FxSlot(params->p[2][0]) - 0.5f) * 2.0f;
    const int count = (int)((float)((int64_t)height + width) * 50.0f * density);
    const size_t drops = (size_t)RV_imax(1, count);
    RainDrops& d = v.drops;
    d.x = run.allocate<float>(drops);
    d.row = run.allocate<int>(drops);
    d.alpha = run.allocate<float>(drops);
    d.length = run.allocate<float>(drops);
    if (!d.x || !d.row || !d.alpha || !d.length)
        return RV_ERR_NOMEM;
    copySource(run, v);

    // Three numbers of the generator per drop: the drops are placed at once
    // on the task pool, each stripe from the seed jumped to its first number.
    const uint32_t seed = 0x12345678u;
    const int makers = rv_stripes::balancedStripeCount((size_t)count, 16384, count, 4, 1024);
    std::vector<int> longest((size_t)makers, 0);
    rv_stripes::runStripes(count, makers, [&](int i0, int i1, int stripe) {
        uint32_t r = RV_RandomSeedAfter(seed, (uint64_t)i0 * 3);
        int most = 0;
        for (int i = i0; i < i1; ++i)
        {
            d.x[i] = rand01(RV_randFrom(r)) * (float)width;
            d.row[i] = RV_imin(height - 1, (int)((float)i / (float)count * (float)height));
            d.alpha[i] = rand01(RV_randFrom(r)) * opacity;
            d.length[i] = std::fmax(1.0f, (rand01(RV_randFrom(r)) * 0.5f + 0.5f) * lengthScale);
            most = RV_imax(most, (int)d.length[i]);
        }
        longest[(size_t)stripe] = most;
    });
    RV_UI_SetRandomSeed(RV_RandomSeedAfter(seed, (uint64_t)RV_imax(0, count) * 3));
    v.count = RV_imax(0, count);
    for (int most : longest)
        v.longest = RV_imax(v.longest, most);
    RV_ReportProgress(0.25f);
    // Each stripe walks, in order, the drops that reach its rows.
    if (v.count > 0)
        RV_RunBasicStripes(RV_Task_calcPixelRain, run.record(), height,
                           RV_imax(1, RV_imin(RV_BalancedStripeCount(4), height / 8)));
    RV_ReportProgress(1.0f);
    return RV_OK;
}

void RV_Task_calcPixelRain(TaskFuncParams tp)
{
    const RainValues& v = RV_OpValuesOf<RainValues>(tp);
    const RainDrops& d = v.drops;
    const int w = v.width, h = v.height;
    const float fw = (float)w;
    const int ys = tp.ystart, ye = tp.yend;
    // The drops that start in [ys - longest, ye), then those whose streak
    // may wrap past the bottom into the stripe (start rows only grow).
    const int* rows = d.row;
    const int lo = (int)(std::lower_bound(rows, rows + v.count, ys - v.longest) - rows);
    const int hi = (int)(std::lower_bound(rows, rows + v.count, ye) - rows);
    const int wrapFrom = ys < v.longest ? (int)(std::lower_bound(rows, rows + v.count, h + ys - v.longest) - rows)
                                        : v.count;
    const int ranges[2][2] = {{lo, hi}, {RV_imax(hi, wrapFrom), v.count}};
    for (const auto& range : ranges)
        for (int j = range[0]; j < range[1]; ++j)
        {
            const float a = d.alpha[j];
            const float L = d.length[j];
            const int steps = (int)L;
            float x = d.x[j];
            int row = rows[j];
            // The rows row .. row + steps - 1 (wrapping at the bottom; a streak
            // is shorter than the image): nothing to do outside the stripe.
            const int bottom = row + steps;
            if (!(row < ye && bottom > ys) && !(bottom > h && bottom - h > ys))
                continue;
            for (int t = 0; t < steps; ++t)
            {
                if (row < ys || row >= ye)
                {
                    // Only the walk: the steps before decide where the streak is.
                    if (x < 0.0f)
                        x += fw;
                    else if (x >= fw)
                        x -= fw;
                    if (++row >= h)
                        row = 0;
                    x += v.dx;
                    continue;
                }
                // x stays in 0..width: the streak wraps around the side edges.
                if (x < 0.0f)
                    x += fw;
                else if (x >= fw)
                    x -= fw;
                int xi = (int)x;
                if (xi >= w)  // rounding at the edge
                    xi = w - 1;
                const float u = (float)t / L;
                const float f = u < 0.8f ? 1.25f * u : 1.0f - 5.0f * (u - 0.8f);
                const float q = (1.0f - (x - (float)xi)) * a * f;
                const uint32_t k1 = (uint32_t)RV_imax(0, RV_imin(16383, (int)(q * 16383.0f)));
                const uint32_t k2 = (uint32_t)RV_imax(0, RV_imin(16383, (int)((1.0f - q) * a * f * 16383.0f)));
                uint16_t* line = v.image + (size_t)row * w * 3;
                rainPixel(line + (size_t)xi * 3, k1);
                rainPixel(line + (size_t)(xi + 1 < w ? xi + 1 : 0) * 3, k2);
                if (++row >= h)
                    row = 0;
                x += v.dx;
            }
        }
}
