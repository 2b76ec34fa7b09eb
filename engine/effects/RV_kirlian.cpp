// The Kirlian family of the streak effects: glow, soft streak blur, liquify.
// The shared passes are in RV_streaks.h; each driver prints one timing line
// per step ("%8.2f ms <step>\r\n"). pf = previewscalingfactor, R the
// gradient window radius max(1, (int)(pf 25 um)), at most 50.
//
// "Kirlian Leuchten" (RV_calcPixelKirlian, type "smooth"):
//   0 "Glättung" 0..25 (0.40): smoothing radius rs = (int)(p sqrt(pf) 25)
//   1 "Länge" 1..100 % (0.50): decay q = sqrt(p) sqrt(pf) 0.01 + 0.989
//   2 "Leuchten" 1..100 % (0.35): start weight w0 = (2 p / sqrt(pf)) 0.006 + 0.001,
//     normalisation target A = p^2 12 (pf + 1) + 0.25
//   3 "Original" 0..100 % (1.00): strength k of the reduced image
//   4 "Basis" 0..1 (1.00): direction scale D = 1 - 2 p
//   5 "Kohäsion" -100..100 % (0.50): cohesion -sign(D) (2 p - 1) 0.02
//   6 "Unruhe" 0..100 % (0.00): unrest p 0.02
//   7 "Farbton" (1, 1, 1): the streaks' end colour, normalised to length 1
// Every pixel whose local contrast stands out starts a streak of up to
// B points (B from w0 and q, at most 5000) along its slope; its colour fades
// from the reduced image's colour to the tint, its weight decays by q per
// point. The summed streaks are scaled so that their maximum is A and added
// onto the reduced image times k. Reseeds the generator with 0x12345678 and
// leaves it after 2 w h draws.
//
// "Kirlian Weichzeichnung" (RV_calcPixelSoftKirlian) and "Verflüssigen"
// (RV_calcPixelFluidKirlian), type "smooth":
//   0 "Glättung" 0..25 (0.40 / 0.35): rs as above
//   1 "Länge" 1..100 (0.495 / 0.748): samples per path S = max(1, (int)(sqrt(pf) p 100))
//   2 "Kohäsion" -100..100 % (0.25 / 0.95): steering kappa = (p - 0.5) 2
// Every pixel becomes the average of the source along a path of up to S
// samples from its centre, the velocity gaining fx of the red and fy of the
// blue slope per step: soft fx = fy = (v - 32767) kappa / 65535; liquify
// doubles fx and subtracts 0.15 from fy (an upward drift) and walks on the
// turned image. A path that leaves the image averages the samples it took.
//
// All three: source and destination may be one buffer. Result 0, -1 when a
// buffer cannot be obtained (destination untouched, source in its normal
// layout), -2 without source, destination or block.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/effects/RV_kirlian.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_streaks.h"
#include "engine/effects/RV_streakswide-inl.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_vector.h"

#ifndef RV_KIRLIAN_SHARED
#define RV_KIRLIAN_SHARED
namespace
{
// ------------------------------------------------------------------ Kirlian streaks

// A float coordinate whose truncation toward zero is a cell of 0..size-1.
inline bool inside(float p, int size)
{
    return p > -1.0f && p < (float)size;
}

// How a glow streak walks: steered by the slopes and the random field
// (curved), or straight in fixed point or in float.
enum KirlianWalk
{
    kCurved,
    kStraightFixed,
    kStraightFloat
};

// A glow streak: position and step (1/32768 pixel for the fixed-point
// straight walk, else pixels), its cell, its colour fading towards the tint,
// its weight and its points.
template <int WALK>
struct KirlianWalker
{
    using Position = typename std::conditional<WALK == kStraightFixed, int32_t, float>::type;
    struct State
    {
        Position x, y, dx, dy;
        int32_t cx, cy;
        float c[3], dc[3];
        float weight;  // in cell units
        int32_t k, N;
    };

    int64_t* cells;
    const uint16_t* gradient;
    const uint16_t* input;
    const int16_t* noise;
    int w, h;
    float F, kappa, upsilon, weight, decay, direction;
    float tint[3];
    int budget;

    explicit KirlianWalker(const RV_StreakValues& v)
        : cells(v.cells), gradient(v.gradient), input(v.input), noise(v.noise), w(v.width), h(v.height),
          F(std::sqrt(std::sqrt((float)w * (float)h)) * 0.5f * 5000.0f), kappa(v.cohesion / 65535.0f),
          upsilon(v.unrest / 65535.0f), weight(v.weight * RV_STREAK_CELL_UNIT_F), decay(v.decay),
          direction(v.direction),
          tint{v.tint[0], v.tint[1], v.tint[2]}, budget(v.budget)
    {
    }

    static constexpr int kLanes = 4;

    int row(const State& s) const { return s.cy; }
    int column(const State& s) const { return s.cx; }

    bool begin(int y0, int x0, State& s) const
    {
        const size_t start = (size_t)y0 * w + x0;
        const uint16_t* g = gradient + start * 3;
        const float Lambda = RV_StreakLength(g[1], F, 0.005f, budget);
        if (Lambda == 0.0f)
            return false;
        s.N = (int)Lambda;
        s.k = 0;
        const float dx = 2.0f * ((float)g[0] / 65535.0f - 0.5f) * direction;
        const float dy = 2.0f * ((float)g[2] / 65535.0f - 0.5f) * direction;
        s.weight = weight;
        RV_StreakStartColour(input + start * 3, tint, Lambda, s.c, s.dc);
        if constexpr (WALK == kStraightFixed)
        {
            s.x = (Position)(x0 * RV_STREAK_FIXED_UNIT);
            s.y = (Position)(y0 * RV_STREAK_FIXED_UNIT);
            s.dx = (Position)(int)(dx * (float)RV_STREAK_FIXED_UNIT);
            s.dy = (Position)(int)(dy * (float)RV_STREAK_FIXED_UNIT);
        }
        else
        {
            s.x = (Position)x0;
            s.y = (Position)y0;
            s.dx = (Position)dx;
            s.dy = (Position)dy;
        }
        s.cx = x0;
        s.cy = y0;
        return true;
    }

    template <bool ATOMIC>
    inline RV_StreakStep step(State& s, const RV_StreakBox& box) const
    {
        const size_t cell = (size_t)s.cy * w + s.cx;
        int64_t* at = cells + cell * 3;
        RV_StreakDeposit<ATOMIC>(at, s.c, s.dc, s.weight);
        s.weight *= decay;
        if (++s.k >= s.N)
            return RV_STREAK_DONE;
        if constexpr (WALK == kCurved)
        {
            const uint16_t* gc = gradient + cell * 3;
            const int16_t* nc = noise + cell * 2;
            s.dx += ((float)gc[0] - 32767.0f) * kappa + (float)nc[0] * upsilon;
            s.x += s.dx;
            if (!inside((float)s.x, w))
                return RV_STREAK_DONE;
            s.cx = (int)s.x;
            s.dy += ((float)gc[2] - 32767.0f) * kappa + (float)nc[1] * upsilon;
            s.y += s.dy;
            if (!inside((float)s.y, h))
                return RV_STREAK_DONE;
            s.cy = (int)s.y;
        }
        else if constexpr (WALK == kStraightFixed)
        {
            // The tile lies inside the image, so a cell on it needs no test
            // against the image's sides.
            const int32_t x = s.x + s.dx, y = s.y + s.dy;
            const int32_t cx = x >> 15, cy = y >> 15;
            const bool on = box.holds(cy, cx);
            if (!on && (cx < 0 || cx >= w || cy < 0 || cy >= h))
                return RV_STREAK_DONE;
            s.x = x;
            s.y = y;
            s.cx = cx;
            s.cy = cy;
            return on ? RV_STREAK_ON : RV_STREAK_LEFT;
        }
        else
        {
            s.x += s.dx;
            if (!inside((float)s.x, w))
                return RV_STREAK_DONE;
            s.y += s.dy;
            if (!inside((float)s.y, h))
                return RV_STREAK_DONE;
            s.cx = (int)s.x;
            s.cy = (int)s.y;
        }
        if (!box.holds(s.cy, s.cx))
            return RV_STREAK_LEFT;
        prefetch(s);
        return RV_STREAK_ON;
    }

    // A bent walk's next cell, slopes and random vector are asked for while
    // the task walks its other streaks. A straight walk asks for nothing: its
    // next cell is this one or a neighbour, which the cache holds or the
    // processor's own prefetch brings, and asking costs more than it saves.
    inline void prefetch(const State& s) const
    {
        if constexpr (WALK == kCurved)
        {
            const size_t cell = (size_t)s.cy * w + s.cx;
            __builtin_prefetch(cells + cell * 3, 1);
            __builtin_prefetch(gradient + cell * 3);
            __builtin_prefetch(noise + cell * 2);
        }
        else
            (void)s;
    }
};

// The tiles are laid out for any of the walks.
static_assert(sizeof(KirlianWalker<kCurved>::State) == sizeof(KirlianWalker<kStraightFixed>::State) &&
                  sizeof(KirlianWalker<kCurved>::State) == sizeof(KirlianWalker<kStraightFloat>::State),
              "one state size");

// The straight fixed-point glow many at a time (RV_streakswide-inl.h) while
// the vector paths run. Position words: y, x (working row and column in
// 1/32768 pixel), dy, dx; a move adds the step, as step() does (the sums
// stay far inside 32 bits).
struct KirlianStraightWideWalker : KirlianWalker<kStraightFixed>
{
    explicit KirlianStraightWideWalker(const RV_StreakValues& v) : KirlianWalker<kStraightFixed>(v), rows(h), columns(w)
    {
    }
    int rows, columns;

    static constexpr int32_t State::*kWords[4] = {&State::y, &State::x, &State::dy, &State::dx};
    static constexpr int32_t State::*kCell[2] = {&State::cy, &State::cx};

    static bool wideTiles() { return RV_WideLanes(); }
    void walkTileWide(RV_StreakTileFeed<KirlianStraightWideWalker>& feed, const RV_StreakBox& box,
                      RV_StreakTiles& tiles, int worker) const;
};

// Whether the glow's streaks bend.
inline bool curvedWalk(const RV_StreakValues& v)
{
    return std::fabs(v.cohesion) >= 0.001f || v.unrest >= 0.001f;
}
}  // namespace
#endif

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_StreakWide::HWY_NAMESPACE;

// The straight glow's move: every lane's position plus its step.
struct StraightMove
{
    HWY_INLINE void operator()(RV_SD, VI& y, VI& x, VI& dy, VI& dx, VI, MI) const
    {
        y = hn::Add(y, dy);
        x = hn::Add(x, dx);
    }
};

void walkStraightTile(const KirlianStraightWideWalker& walker, RV_StreakTileFeed<KirlianStraightWideWalker>& feed,
                      const RV_StreakBox& box, RV_StreakTiles& tiles, int worker)
{
    RV_StreakFixedWalkTile(walker, StraightMove(), feed, box, tiles, worker);
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(walkStraightTile);
}  // namespace

void RV_Task_calcPixelKirlianStreaks(TaskFuncParams tp);
void RV_Task_calcPixelSoftKirlian(TaskFuncParams tp);
void RV_Task_calcPixelFluidKirlian(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_kirlianSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 25.0f, " ", 0.40f).captions("hart", "weich"),     RV_OpSlider("Länge", 1.0f, 100.0f, "%", 0.50f).captions("kurz", "lang"),
    RV_OpSlider("Leuchten", 1.0f, 100.0f, "%", 0.35f).captions("gering", "hoch"),    RV_OpSlider("Original", 0.0f, 100.0f, "%", 1.00f).captions("gering", "hoch"),
    RV_OpSlider("Basis", 0.0f, 1.0f, " ", 1.00f).captions("dunkel", "hell"),         RV_OpSlider("Kohäsion", -100.0f, 100.0f, "%", 0.50f).captions("-", "+"),
    RV_OpSlider("Unruhe", 0.0f, 100.0f, "%", 0.00f).captions("klar", "hoch"),      RV_OpColor("Farbton", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),                                         RV_OpGeometry(),
};
const RV_OpSlot s_softSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 25.0f, " ", 0.40f).captions("hart", "weich"),     RV_OpSlider("Länge", 1.0f, 100.0f, " ", 0.495f).captions("kurz", "lang"),
    RV_OpSlider("Kohäsion", -100.0f, 100.0f, "%", 0.25f).captions("-", "+"), RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_fluidSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 25.0f, " ", 0.35f).captions("hart", "weich"),     RV_OpSlider("Länge", 1.0f, 100.0f, " ", 0.748f).captions("kurz", "lang"),
    RV_OpSlider("Kohäsion", -100.0f, 100.0f, "%", 0.95f).captions("-", "+"), RV_OpCombo(),
    RV_OpGeometry(),
};

void KirlianStraightWideWalker::walkTileWide(RV_StreakTileFeed<KirlianStraightWideWalker>& feed,
                                             const RV_StreakBox& box, RV_StreakTiles& tiles, int worker) const
{
    HWY_DYNAMIC_DISPATCH(walkStraightTile)(*this, feed, box, tiles, worker);
}
}  // namespace

const RV_OpDescriptor RV_KirlianDescriptor = {"RV_calcPixelKirlian", "Kirlian Leuchten", s_kirlianSlots, 10};
const RV_OpDescriptor RV_SoftKirlianDescriptor = {"RV_calcPixelSoftKirlian", "Kirlian Weichzeichnung", s_softSlots,
                                                  5};
const RV_OpDescriptor RV_FluidKirlianDescriptor = {"RV_calcPixelFluidKirlian", "Verflüssigen", s_fluidSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelKirlian", RV_calcPixelKirlian, &RV_KirlianDescriptor)
        .geometry(9).size(RV_KSIZE_SCALED, 25).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelSoftKirlian", RV_calcPixelSoftKirlian, &RV_SoftKirlianDescriptor)
        .geometry(4).size(RV_KSIZE_SCALED, 25).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelFluidKirlian", RV_calcPixelFluidKirlian, &RV_FluidKirlianDescriptor)
        .geometry(4).size(RV_KSIZE_SCALED, 25).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_kirlian, s_kernelRecords);

void RV_Task_calcPixelKirlianStreaks(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const RV_StreakBox whole = RV_StreakWholeBox(v);
    if (curvedWalk(v))
        RV_StreakWalkTask(KirlianWalker<kCurved>(v), tp, whole, 1);
    else if (v.fixedPoint)
        RV_StreakWalkTask(KirlianWalker<kStraightFixed>(v), tp, whole, 1);
    else
        RV_StreakWalkTask(KirlianWalker<kStraightFloat>(v), tp, whole, 1);
}

RV_KirlianSettings RV_KirlianSettingsOf(const RV_Params* params)
{
    const float pf = RV_StreakPreviewScale(params);
    const float length = RV_StreakSlot(params->p[1][0]);
    const float glow = RV_StreakSlot(params->p[2][0]);
    RV_KirlianSettings k;
    k.decay = std::sqrt(length) * std::sqrt(pf) * 0.01f + 0.989f;
    k.weight = (2.0f * glow / std::sqrt(pf)) * 0.006f + 0.001f;
    k.target = glow * glow * 12.0f * (pf + 1.0f) + 0.25f;
    k.strength = RV_StreakSlot(params->p[3][0]);
    k.direction = 1.0f - 2.0f * RV_StreakSlot(params->p[4][0]);
    k.cohesion = -RV_sign(k.direction) * (2.0f * RV_StreakSlot(params->p[5][0]) - 1.0f) * 0.02f;
    k.unrest = RV_StreakSlot(params->p[6][0]) * 0.02f;
    k.budget = RV_StreakBudget(k.weight, k.decay, RV_STREAK_KIRLIAN_CAP);
    return k;
}

RV_EFFECT_DRIVER(RV_calcPixelKirlian)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    const int open = RV_StreakOpening(width, height, source, dest, params);
    if (open != 1)
        return open;
    RV_StreakTimer timer;

    // 1. Slots and derived values.
    const RV_KirlianSettings k = RV_KirlianSettingsOf(params);
    RV_StreakValues v;
    v.setImage(width, height);
    v.decay = k.decay;
    v.weight = k.weight;
    const float target = k.target;
    v.strength = k.strength;
    v.direction = k.direction;
    v.cohesion = k.cohesion;
    v.unrest = k.unrest;
    v.budget = k.budget;
    RV_StreakNormalisedTint(params->p[7], v.tint);
    v.radius = RV_StreakRadius(params);
    v.fixedPoint = RV_StreakFixedPoint(width, height);
    const int rs = RV_StreakSmoothRadius(params->p[0][0], params);
    const size_t pixels = (size_t)width * (size_t)height;

    // 2., 3. The reduced image; luminance plane, gradient data, glow accumulator; luminance and tables.
    RV_StreakSetup setup;
    if (setup.prepare(v, source, params, 3,
                      RV_StreakTileLayoutFor(height, width, sizeof(KirlianWalker<kCurved>::State), 256, 256),
                      timer) != RV_OK)
        return RV_ERR_NOMEM;
    RV_ScopedArray<uint16_t>& reduced = *setup.reduced;
    RV_ScopedArray<uint16_t>& gradient = *setup.gradient;
    RV_StreakAccumulator& accumulator = *setup.accumulator;

    // 4., 5. Gradient data and their smoothing.
    RV_StreakGradient(v, params);
    timer.line("create gradient data");
    if (RV_StreakSmooth(v, rs) != RV_OK)
        return RV_ERR_NOMEM;
    timer.line("smooth gradient data");

    // 6. The random vector field takes the scratch buffer over.
    int16_t* noise = static_cast<int16_t*>(RV_UpdateBuffer(RV_SafeSize(pixels, 2 * sizeof(int16_t))));
    if (!noise)
        return RV_ERR_NOMEM;
    v.lum = nullptr;
    RV_UI_SetRandomSeed(0x12345678u);
    for (size_t i = 0; i < pixels; ++i)
    {
        noise[2 * i] = (int16_t)(RV_rand() * 2 - 32767);
        noise[2 * i + 1] = (int16_t)(RV_rand() * 2 - 32767);
    }
    v.noise = noise;
    timer.line("create random vector field");

    // 7. The streaks.
    v.cells = accumulator.cells();
    RV_StreakTiles& tiles = *setup.tiles;
    if (curvedWalk(v))
    {
        const KirlianWalker<kCurved> walker(v);
        tiles.run(RV_StreakTiledTask<KirlianWalker<kCurved>>, &walker, params);
    }
    else if (v.fixedPoint)
    {
        const KirlianStraightWideWalker walker(v);
        tiles.run(RV_StreakTiledTask<KirlianStraightWideWalker>, &walker, params);
    }
    else
    {
        const KirlianWalker<kStraightFloat> walker(v);
        tiles.run(RV_StreakTiledTask<KirlianWalker<kStraightFloat>>, &walker, params);
    }
    RV_Free(gradient.release());
    v.gradient = nullptr;
    timer.line("calc streaks");

    // 8. Normalisation.
    float* glowValues = accumulator.floats();
    const float sigma = RV_StreakNormalise(glowValues, accumulator.count(), target);
    timer.normaliseLine(sigma);

    // 9. Additive merge onto the reduced image.
    v.base = reduced.get();
    v.glow = glowValues;
    v.dest = dest;
    RV_StreakMerge(RV_STREAK_MERGE_ADDITIVE, v, params);
    timer.line("merge");
    return RV_OK;
}

// ------------------------------------------------------------------ soft streak blur and liquify

namespace
{
// The path walk's float steering: f(v) = (v - 32767) scale / 65535 + offset
// for red (horizontal) and blue (vertical).
struct PathValues : RV_StreakValues
{
    float scale[2] = {0.0f, 0.0f};
    float offset[2] = {0.0f, 0.0f};
};

inline const PathValues& pathValuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const PathValues*>(static_cast<const RV_StreakValues*>(tp.values));
}

// The average of the source along the path from the centre of (x0, y0),
// stored into its path-average cell; TURNED reads and writes the turned layout.
template <bool TURNED>
inline void pathAverage(const PathValues& v, int x0, int y0)
{
    const int W = v.imageWidth, H = v.imageHeight;
    const auto at = [W, H](int x, int y) { return TURNED ? (size_t)x * H + y : (size_t)y * W + x; };
    const int S = v.samples;
    int64_t sum[3] = {0, 0, 0};
    int count = 0;
    if (v.fixedPoint)
    {
        // The pixel centre in 1/32768 pixel, so that position >> 15 is the pixel.
        int px = x0 * RV_STREAK_FIXED_UNIT + RV_STREAK_FIXED_UNIT / 2;
        int py = y0 * RV_STREAK_FIXED_UNIT + RV_STREAK_FIXED_UNIT / 2;
        int vx = 0, vy = 0;
        int cx = px >> 15, cy = py >> 15;
        for (;;)
        {
            const size_t i = at(cx, cy) * 3;
            sum[0] += v.input[i];
            sum[1] += v.input[i + 1];
            sum[2] += v.input[i + 2];
            if (++count >= S)
                break;
            vx += (int)v.gradient[i] - 32767;
            px += vx;
            cx = px >> 15;
            if (cx < 0 || cx >= W)
                break;
            vy += (int)v.gradient[i + 2] - 32767;
            py += vy;
            cy = py >> 15;
            if (cy < 0 || cy >= H)
                break;
        }
    }
    else
    {
        float x = (float)x0 + 0.5f, y = (float)y0 + 0.5f, vx = 0.0f, vy = 0.0f;
        int cx = x0, cy = y0;
        for (;;)
        {
            const size_t i = at(cx, cy) * 3;
            sum[0] += v.input[i];
            sum[1] += v.input[i + 1];
            sum[2] += v.input[i + 2];
            if (++count >= S)
                break;
            vx += ((float)v.gradient[i] - 32767.0f) * v.scale[0] / 65535.0f + v.offset[0];
            vy += ((float)v.gradient[i + 2] - 32767.0f) * v.scale[1] / 65535.0f + v.offset[1];
            const float nx = x + vx, ny = y + vy;
            if (!inside(nx, W) || !inside(ny, H))
                break;
            x = nx;
            y = ny;
            cx = (int)x;
            cy = (int)y;
        }
    }
    float* out = v.averages + at(x0, y0) * 3;
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = (float)sum[ch] / (float)count;
}

// Luminance plane and gradient data of the source, smoothed: the shared
// steps 2 to 5 of both drivers. Returns 0 or -1; the caller owns `gradient`.
int pathPrelude(PathValues& v, RV_Params* params, const uint16_t* source, RV_ScopedArray<uint16_t>& gradient,
                RV_StreakTimer& timer)
{
    const size_t pixels = (size_t)v.imageWidth * (size_t)v.imageHeight;
    v.lum = static_cast<float*>(RV_UpdateBuffer(RV_SafeSize(pixels, sizeof(float))));
    if (!v.lum || !gradient)
        return RV_ERR_NOMEM;
    v.input = source;
    v.gradient = gradient.get();
    RV_StreakLuminance(v, params);
    RV_StreakWeightTables(v);
    timer.line("create tables");
    RV_StreakGradient(v, params);
    timer.line("create gradient data");
    if (RV_StreakSmooth(v, RV_StreakSmoothRadius(params->p[0][0], params)) != RV_OK)
        return RV_ERR_NOMEM;
    timer.line("smooth gradient data");
    return RV_OK;
}

// Slots of both path effects.
void readPathSlots(PathValues& v, const RV_Params* params, int width, int height)
{
    v.setImage(width, height);
    const float pf = RV_StreakPreviewScale(params);
    v.samples = RV_imax(1, (int)(std::sqrt(pf) * RV_StreakSlot(params->p[1][0]) * 100.0f));
    v.cohesion = (RV_StreakSlot(params->p[2][0]) - 0.5f) * 2.0f;
    v.radius = RV_StreakRadius(params);
    v.fixedPoint = RV_StreakFixedPoint(width, height);
}
}  // namespace

// Rows [ystart, yend), every column: each pixel's path average is its own
// cell, so any split of the rows gives the same cells.
void RV_Task_calcPixelSoftKirlian(TaskFuncParams tp)
{
    const PathValues& v = pathValuesOf(tp);
    for (int y0 = tp.ystart; y0 < tp.yend; ++y0)
        for (int x0 = 0; x0 < v.imageWidth; ++x0)
            pathAverage<false>(v, x0, y0);
}

void RV_Task_calcPixelFluidKirlian(TaskFuncParams tp)
{
    // Turned rows are image columns, turned columns image rows.
    const PathValues& v = pathValuesOf(tp);
    const int step = RV_imax(1, tp.stripes);
    int first, last;
    RV_StreakTaskColumns(tp, v.imageHeight, first, last);
    for (int x0 = tp.ystart; x0 < tp.yend; ++x0)
        for (int y0 = first + tp.stripe; y0 < last; y0 += step)
            pathAverage<true>(v, x0, y0);
}

RV_EFFECT_DRIVER(RV_calcPixelSoftKirlian)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    const int open = RV_StreakOpening(width, height, source, dest, params);
    if (open != 1)
        return open;
    RV_StreakTimer timer;
    PathValues v;
    readPathSlots(v, params, width, height);
    v.scale[0] = v.scale[1] = v.cohesion;
    const size_t pixels = (size_t)width * (size_t)height;

    RV_ScopedArray<uint16_t> gradient(RV_SafeSize(pixels, 3));
    if (pathPrelude(v, params, source, gradient, timer) != RV_OK)
        return RV_ERR_NOMEM;

    RV_ScopedArray<float> averages(RV_SafeSize(pixels, 3), true);
    if (!averages)
        return RV_ERR_NOMEM;
    if (v.fixedPoint)
        RV_StreakPrescale(v, v.scale[0], v.offset[0], v.scale[1], v.offset[1]);
    v.averages = averages.get();
    // The paths in row stripes, four per worker, so that a slower core takes
    // fewer of them; progress after every group.
    TaskFuncParams record{};
    record.params = params;
    record.values = static_cast<RV_StreakValues*>(&v);
    RV_RunGroupedBalanced(RV_Task_calcPixelSoftKirlian, record, height, 4, true);
    timer.line("calc streaks");

    v.dest = dest;
    RV_StreakMerge(RV_STREAK_MERGE_AVERAGE, v, params);
    timer.line("merge");
    return RV_OK;
}

RV_EFFECT_DRIVER(RV_calcPixelFluidKirlian)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    const int open = RV_StreakOpening(width, height, source, dest, params);
    if (open != 1)
        return open;
    RV_StreakTimer timer;
    PathValues v;
    readPathSlots(v, params, width, height);
    v.scale[0] = 2.0f * v.cohesion;
    v.scale[1] = v.cohesion;
    v.offset[1] = -0.15f;
    const size_t pixels = (size_t)width * (size_t)height;

    RV_ScopedArray<uint16_t> gradient(RV_SafeSize(pixels, 3));
    if (pathPrelude(v, params, source, gradient, timer) != RV_OK)
        return RV_ERR_NOMEM;

    // Everything the walk needs before the source is turned.
    RV_StreakTurn turn(width, height);
    if (!turn.ready())
        return RV_ERR_NOMEM;
    RV_ScopedArray<float> averages(RV_SafeSize(pixels, 3), true);
    if (!averages)
        return RV_ERR_NOMEM;
    if (v.fixedPoint)
        RV_StreakPrescale(v, v.scale[0], v.offset[0], v.scale[1], v.offset[1]);
    turn.turnSource(source);
    turn.turn(gradient.get());
    v.width = height;
    v.height = width;
    v.averages = averages.get();
    timer.restart();
    RV_StreakPass(RV_Task_calcPixelFluidKirlian, v, params, width, height, 32, RV_STREAK_SPLIT_COLUMNS);
    RV_Free(gradient.release());
    v.gradient = nullptr;
    timer.line("calc streaks");

    turn.restore();
    v.dest = dest;
    RV_StreakMerge(RV_STREAK_MERGE_AVERAGE_TURNED, v, params);
    timer.line("merge");
    return RV_OK;
}
#endif  // HWY_ONCE
