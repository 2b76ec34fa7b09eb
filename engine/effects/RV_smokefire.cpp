// Smoke and fire: two streak effects whose streaks rise from the structures
// of the image (shared passes in RV_streaks.h). Both reduce local contrast,
// measure the gradient data of the reduced image, smooth its slope channels
// and walk on the turned layout (the caller's source is turned in place for
// the walk and always turned back). pf = previewscalingfactor (held to
// 0.001..1), R = max(1, (int)(pf 25 um)) the gradient window, at most 50.
// Each step prints "%8.2f ms <step>\r\n".
//
// "Rauch" (RV_calcPixelSmoke, type "artwork", pano 0):
//   0 "Glättung" 0..25 (0.25): smoothing radius rs = (int)(p sqrt(pf) 25);
//     the density is softened with kernel 2 rs + 6, three passes
//   1 "LEER" (hidden, 0.50): not read
//   2 "Dichte" 1..100 % (0.75): start weight w0 = 2 (1.2 p)^2 / sqrt(pf) 0.006 + 0.001
//   3 "Wind" -100..100 % (0.50): wind Wd = (2 p - 1) 1.5, the streaks' first sideways step
//   4 "Kohäsion" 1..100 % (0.40): slope pull c = (p + 0.1) 0.2
//   5 "Wirbel" 1..100 % (0.70): swirl omega = p + 0.1
//   6 "Variation" 0..100 (0.00): the generator is re-seeded (int)(p 100 + 9) times
//   7 "Farbton" (0.1, 0.1, 0.1): the smoke colour
// Decay q = sqrt(pf) 0.70710677 0.01 + 0.989. Streaks start on the even
// image rows and every second column of a chunk, rise from the pixel centre
// with vertical velocity -0.8, are pulled by the slopes (f0, f1) and swirled
// by six random waves along the diagonals (f2, f3), and lay down a density
// t w0 q^k along their way (t running 0..1). The softened density darkens
// the image towards the smoke colour: a = max(0, 1 - sqrt(3 d)),
// out = source a + (1 - a) colour. Re-seeds the generator with 0x12345678
// and leaves it after the re-seeding rounds and six draws.
//
// "Feuer" (RV_calcPixelFire, type "artwork", pano 0):
//   0 "Flammen" 0..25 (0.25): smoothing radius rs
//   1 "Länge" (hidden, 0.50): decay q = sqrt(p) sqrt(pf) 0.01 + 0.989
//   2 "Hitze" 1..100 % (0.40): w0 = (2 p / sqrt(pf)) 0.006 + 0.001,
//     normalisation target A = p^2 10 (pf + 1) + 0.25
//   3 "Aura" 0..100 % (0.50): flames at strength 1 - 0.5 p, aura at 2 p
//   4 "Wind" -100..100 % (0.50): Wd = (2 p - 1) 1.5
//   5 "Kohäsion" 1..100 % (0.50): slope pull c = (p + 0.1) 0.1
//   6 "LEER" (hidden, 0.00): not read
//   7 "Farbton" (0.7, 0.22, 0.05): the flames' end colour, normalised to length 1
// Every pixel whose local contrast stands out starts a flame that rises with
// vertical velocity -0.8 plus the pulled slopes, its colour fading from the
// source pixel's colour to the tint. The glow is normalised to A, alpha-merged
// onto the source (sharp flames), then blurred with radius (int)((w + h) 0.2
// sqrt(pf)) in five passes and alpha-merged again (the aura) when that radius
// is at least 1. Draws no random numbers.
//
// Both: source and destination may be one buffer. Result 0, -1 when a buffer
// cannot be obtained (destination untouched, source in its normal layout),
// -2 without source, destination or block.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/effects/RV_smokefire.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_streaks.h"
#include "engine/effects/RV_streakswide-inl.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/RV_blur.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"

#ifndef RV_SMOKEFIRE_SHARED
#define RV_SMOKEFIRE_SHARED
namespace
{
// A float coordinate whose truncation toward zero is a cell of 0..size-1.
inline bool inside(float p, int size)
{
    return p > -1.0f && p < (float)size;
}

// ------------------------------------------------------------------ smoke

// A smoke streak: position and velocity in pixels, its time t (0..1 over
// its length), weight and points, its cell (working row = image column,
// working column = image row).
struct SmokeWalker
{
    struct State
    {
        float x, y, vx, vy, t, dt, weight;  // weight in cell units
        int32_t k, N, cx, cy;
    };

    int64_t* cells;
    const uint16_t* gradient;
    const float* field;
    const unsigned char* lattice;  // start rows of the tiled pass (columns even), or null: every start
    int w, h;
    float F, weight, decay, direction;
    int budget;

    SmokeWalker(const RV_StreakValues& v, const unsigned char* rows)
        : cells(v.cells), gradient(v.gradient), field(v.field), lattice(rows), w(v.imageWidth), h(v.imageHeight),
          F(std::sqrt(std::sqrt((float)w * (float)h)) * (float)w), weight(v.weight * RV_STREAK_CELL_UNIT_F),
          decay(v.decay), direction(v.direction), budget(v.budget)
    {
    }

    // A smoke step's float arithmetic waits longest for its field, so more
    // streaks walk side by side.
    static constexpr int kLanes = 8;

    int row(const State& s) const { return s.cx; }
    int column(const State& s) const { return s.cy; }

    bool begin(int x0, int y0, State& s) const
    {
        if (lattice && (!lattice[x0] || (y0 & 1)))
            return false;
        const size_t start = (size_t)x0 * h + y0;
        const uint16_t* g = gradient + start * 3;
        const float Lambda = RV_StreakLength(g[1], F, 0.001f, budget);
        if (Lambda == 0.0f)
            return false;
        s.N = (int)Lambda;
        s.k = 0;
        s.dt = 1.0f / Lambda;
        s.x = (float)x0 + 0.5f;
        s.y = (float)y0 + 0.5f;
        s.vy = -0.8f;
        s.vx = ((float)g[0] / 65535.0f - 0.5f) + direction;
        s.t = 0.0f;
        s.weight = weight;
        s.cx = x0;
        s.cy = y0;
        return true;
    }

    template <bool ATOMIC>
    inline RV_StreakStep step(State& s, const RV_StreakBox& box) const
    {
        const size_t cell = (size_t)s.cx * h + (size_t)s.cy;
        const float add = s.t * s.weight;
        if (add > 0.0f)
            RV_StreakAddCell<ATOMIC>(cells + cell, RV_StreakUnits(add));
        s.weight *= decay;
        if (++s.k >= s.N)
            return RV_STREAK_DONE;
        const float* f = field + cell * 4;
        const float t = s.t, tau = t * t, tau2 = tau * tau;
        s.vy = (1.0f - tau) * -0.008f + (f[3] * tau2 + f[1] + s.vy) * 0.998f;
        s.y += s.vy;
        if (!(s.y >= 0.0f && s.y < (float)h))
            return RV_STREAK_DONE;
        s.vx = (f[2] * tau2 + f[0] + s.vx) * 0.998f;
        s.x += s.vx;
        if (!(s.x >= 0.0f && s.x < (float)w))
            return RV_STREAK_DONE;
        s.t = t + s.dt;
        s.cx = (int)s.x;
        s.cy = (int)s.y;
        if (!box.holds(s.cx, s.cy))
            return RV_STREAK_LEFT;
        // The next step's cell and field are asked for while the task walks
        // its other streaks.
        const size_t next = (size_t)s.cx * h + (size_t)s.cy;
        __builtin_prefetch(cells + next, 1);
        __builtin_prefetch(field + next * 4);
        return RV_STREAK_ON;
    }
};

// Smoke streaks many at a time while the vector paths run (the walk in this
// file's vector code, the machinery of RV_streakswide-inl.h): two groups of
// lanes whose steps interleave, each lane doing step()'s float operations in
// its order (every multiply and add rounded on its own), with the cell's
// four field values gathered at once. The points of a step are added one
// after the other (a point of 0 adds nothing, as step() skips it), so the
// cells receive the same integers as one streak at a time. A lane whose
// streak ends or leaves the tile takes the feed's next streak; those that
// step onto another tile of the image go to its inbox.
struct SmokeWideWalker : SmokeWalker
{
    using SmokeWalker::SmokeWalker;

    static bool wideTiles() { return RV_WideLanes(); }
    void walkTileWide(RV_StreakTileFeed<SmokeWideWalker>& feed, const RV_StreakBox& box, RV_StreakTiles& tiles,
                      int worker) const;
};

// ------------------------------------------------------------------ fire

// A flame: position and velocity (1/32768 pixel in fixed point, where the
// pre-scaled slopes add (stored - 32767) per step; pixels in float), its
// cell (working row = image column, working column = image row), its colour
// fading towards the tint, its weight and its points.
template <bool FIXED>
struct FireWalker
{
    using Position = typename std::conditional<FIXED, int32_t, float>::type;
    struct State
    {
        Position px, py, vx, vy;
        int32_t cx, cy;
        float c[3], dc[3];
        float weight;  // in cell units
        int32_t k, N;
    };

    int64_t* cells;
    const uint16_t* gradient;
    const uint16_t* input;
    int w, h;
    float F, gain, weight, decay, direction;
    float tint[3];
    int budget;

    explicit FireWalker(const RV_StreakValues& v)
        : cells(v.cells), gradient(v.gradient), input(v.input), w(v.imageWidth), h(v.imageHeight),
          F(std::sqrt(std::sqrt((float)w * (float)h)) * (float)w), gain(v.pull / 65535.0f),
          weight(v.weight * RV_STREAK_CELL_UNIT_F), decay(v.decay), direction(v.direction),
          tint{v.tint[0], v.tint[1], v.tint[2]}, budget(v.budget)
    {
    }

    static constexpr int kLanes = 4;

    int row(const State& s) const { return s.cx; }
    int column(const State& s) const { return s.cy; }

    bool begin(int x0, int y0, State& s) const
    {
        const size_t start = (size_t)x0 * h + y0;
        const uint16_t* g = gradient + start * 3;
        const float Lambda = RV_StreakLength(g[1], F, 0.005f, budget);
        if (Lambda == 0.0f)
            return false;
        s.N = (int)Lambda;
        s.k = 0;
        s.weight = weight;
        RV_StreakStartColour(input + start * 3, tint, Lambda, s.c, s.dc);
        const float s0 = ((float)g[0] / 65535.0f - 0.5f) + direction;
        if constexpr (FIXED)
        {
            // Positions from the start pixel itself (a scale of 32767 would
            // start every flame one pixel up and to the left).
            const float unit = (float)RV_STREAK_FIXED_UNIT;
            s.px = (Position)(x0 * RV_STREAK_FIXED_UNIT);
            s.py = (Position)(y0 * RV_STREAK_FIXED_UNIT);
            s.vx = (Position)(int)(s0 * unit);
            s.vy = (Position)(int)(-0.8f * unit);
        }
        else
        {
            s.px = (Position)x0;
            s.py = (Position)y0;
            s.vx = (Position)s0;
            s.vy = (Position)-0.8f;
        }
        s.cx = x0;
        s.cy = y0;
        return true;
    }

    template <bool ATOMIC>
    inline RV_StreakStep step(State& s, const RV_StreakBox& box) const
    {
        const size_t cell = (size_t)s.cx * h + (size_t)s.cy;
        int64_t* at = cells + cell * 3;
        RV_StreakDeposit<ATOMIC>(at, s.c, s.dc, s.weight);
        s.weight *= decay;
        if (++s.k >= s.N)
            return RV_STREAK_DONE;
        const uint16_t* gc = gradient + cell * 3;
        if constexpr (FIXED)
        {
            // In 64 bits as the walk's sums may pass 2^31 just before they
            // leave the image; what is kept fits 32 bits (|v| < 2^31 for at
            // most 32766 steps, positions inside the image below 2^30).
            // The tile lies inside the image, so a cell on it needs no
            // test against the image's sides.
            const int64_t vy = (int64_t)s.vy + ((int64_t)gc[2] - 32767);
            const int64_t py = (int64_t)s.py + vy;
            const int64_t cy = py >> 15;
            const int64_t vx = (int64_t)s.vx + ((int64_t)gc[0] - 32767);
            const int64_t px = (int64_t)s.px + vx;
            const int64_t cx = px >> 15;
            const bool on = box.holds((int)cx, (int)cy);
            if (!on && (cy < 0 || cy >= h || cx < 0 || cx >= w))
                return RV_STREAK_DONE;
            s.vy = (Position)vy;
            s.py = (Position)py;
            s.vx = (Position)vx;
            s.px = (Position)px;
            s.cx = (int32_t)cx;
            s.cy = (int32_t)cy;
            // The next cell is this one or a neighbour, which the cache holds
            // or the processor's own prefetch brings: asking for it ahead
            // costs a flame more than it saves.
            return on ? RV_STREAK_ON : RV_STREAK_LEFT;
        }
        else
        {
            s.vy += ((float)gc[2] - 32767.0f) * gain;
            s.py += s.vy;
            if (!inside((float)s.py, h))
                return RV_STREAK_DONE;
            s.vx += ((float)gc[0] - 32767.0f) * gain;
            s.px += s.vx;
            if (!inside((float)s.px, w))
                return RV_STREAK_DONE;
            s.cx = (int)s.px;
            s.cy = (int)s.py;
        }
        return box.holds(s.cx, s.cy) ? RV_STREAK_ON : RV_STREAK_LEFT;
    }
};

// The fixed-point flames many at a time while the vector paths run
// (RV_streakswide-inl.h). Position words: px, py (working row and column in
// 1/32768 pixel), vx, vy. A move gathers the lanes' cells' slopes (stored -
// 32767 in the first and third word of the cell's data; the data hold one
// pixel more, so the 8-byte read at the last cell stays inside) and adds
// them as step() does, in 64 bits.
struct FireWideWalker : FireWalker<true>
{
    // Working rows are image columns (w of them), working columns image rows.
    explicit FireWideWalker(const RV_StreakValues& v) : FireWalker<true>(v), rows(w), columns(h) {}
    int rows, columns;

    static constexpr int32_t State::*kWords[4] = {&State::px, &State::py, &State::vx, &State::vy};
    static constexpr int32_t State::*kCell[2] = {&State::cx, &State::cy};

    static bool wideTiles() { return RV_WideLanes(); }
    void walkTileWide(RV_StreakTileFeed<FireWideWalker>& feed, const RV_StreakBox& box, RV_StreakTiles& tiles,
                      int worker) const;
};
}  // namespace

// The tiles are laid out for either walk.
static_assert(sizeof(FireWalker<true>::State) == sizeof(FireWalker<false>::State), "one state size");
#endif

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_StreakWide::HWY_NAMESPACE;
using RV_Vector::HWY_NAMESPACE::RV_TruncateWhere;
using VK = hn::Vec<RV_SDI>;
using MF = hn::Mask<RV_SDF>;

// One group's smoke lanes in memory: where streaks are put in and taken
// out, and the values a step reads but does not change.
struct SmokeLanes
{
    float x[kStreakLanes], y[kStreakLanes], vx[kStreakLanes], vy[kStreakLanes], t[kStreakLanes],
        dt[kStreakLanes], weight[kStreakLanes];
    int32_t k[kStreakLanes], N[kStreakLanes];
    int32_t live[kStreakLanes];  // all ones where the lane walks a streak

    void put(size_t l, const SmokeWalker::State& s)
    {
        x[l] = s.x;
        y[l] = s.y;
        vx[l] = s.vx;
        vy[l] = s.vy;
        t[l] = s.t;
        dt[l] = s.dt;
        weight[l] = s.weight;
        k[l] = s.k;
        N[l] = s.N;
    }
    // The cell is the position's whole pixel ((int)x, (int)y).
    void get(size_t l, SmokeWalker::State& s) const
    {
        s.x = x[l];
        s.y = y[l];
        s.vx = vx[l];
        s.vy = vy[l];
        s.t = t[l];
        s.dt = dt[l];
        s.weight = weight[l];
        s.k = k[l];
        s.N = N[l];
        s.cx = (int)x[l];
        s.cy = (int)y[l];
    }
};

HWY_INLINE void loadSmoke(const SmokeLanes& m, VF& x, VF& y, VF& vx, VF& vy, VF& t, VF& weight, VK& k, MF& live)
{
    const RV_SDF df;
    const RV_SDI di;
    x = hn::LoadU(df, m.x);
    y = hn::LoadU(df, m.y);
    vx = hn::LoadU(df, m.vx);
    vy = hn::LoadU(df, m.vy);
    t = hn::LoadU(df, m.t);
    weight = hn::LoadU(df, m.weight);
    k = hn::LoadU(di, m.k);
    live = hn::RebindMask(df, hn::MaskFromVec(hn::LoadU(di, m.live)));
}
HWY_INLINE void storeSmoke(SmokeLanes& m, VF x, VF y, VF vx, VF vy, VF t, VF weight, VK k, MF live)
{
    const RV_SDF df;
    const RV_SDI di;
    hn::StoreU(x, df, m.x);
    hn::StoreU(y, df, m.y);
    hn::StoreU(vx, df, m.vx);
    hn::StoreU(vy, df, m.vy);
    hn::StoreU(t, df, m.t);
    hn::StoreU(weight, df, m.weight);
    hn::StoreU(k, di, m.k);
    hn::StoreU(hn::VecFromMask(di, hn::RebindMask(di, live)), di, m.live);
}

// One step of a group of smoke streaks. Returns false when every lane stays
// on the tile; else `live` keeps the lanes that stay and `leaving` says
// which of the others step onto another tile of the image.
HWY_INLINE bool stepSmoke(const SmokeWideWalker& w, const RV_StreakBox& box, const SmokeLanes& mem, VF& x, VF& y,
                          VF& vx, VF& vy, VF& t, VF& weight, VK& k, MF& live, const int64_t* spare, int32_t* leaving)
{
    const RV_SD d;
    const RV_SDF df;
    const RV_SDI di;
    const size_t lanes = hn::Lanes(d);
    const VI cx = hn::PromoteTo(d, RV_TruncateWhere(df, live, x)), cy = hn::PromoteTo(d, RV_TruncateWhere(df, live, y));
    const VI cell = hn::Add(RV_StreakMul32(cx, hn::Set(d, (int64_t)w.h)), cy);
    HWY_ALIGN int64_t address[kStreakLanes];
    HWY_ALIGN float add[kStreakLanes];
    const VF point = hn::Mul(t, weight);
    RV_StreakCellAddresses(w.cells, cell, RV_StreakWideMask(live), spare, address);
    hn::StoreU(hn::IfThenElseZero(hn::Gt(point, hn::Zero(df)), point), df, add);
    // Read back from memory: lifting the values out of the registers one
    // by one costs more.
    asm volatile("" ::: "memory");
    for (size_t l = 0; l < lanes; ++l)
        *reinterpret_cast<int64_t*>(address[l]) += RV_StreakUnits(add[l]);
    weight = hn::Mul(weight, hn::Set(df, w.decay));
    k = hn::Add(k, hn::Set(di, 1));
    const MF going = hn::And(live, hn::RebindMask(df, hn::Lt(k, hn::LoadU(di, mem.N))));
    // The field: (pull x, pull y) and (swirl x, swirl y) of the cell.
    const VI at = hn::IfThenElseZero(RV_StreakWideMask(going), hn::ShiftLeft<4>(cell));
    const int64_t* field = reinterpret_cast<const int64_t*>(w.field);
    const VI pulls = hn::GatherOffset(d, field, at), swirls = hn::GatherOffset(d, field + 1, at);
    const VF f0 = RV_StreakLowFloats(pulls), f1 = RV_StreakHighFloats(pulls);
    const VF f2 = RV_StreakLowFloats(swirls), f3 = RV_StreakHighFloats(swirls);
    const VF tau = hn::Mul(t, t), tau2 = hn::Mul(tau, tau);
    const VF keep = hn::Set(df, 0.998f);
    const VF sink = hn::Mul(hn::Sub(hn::Set(df, 1.0f), tau), hn::Set(df, -0.008f));
    const VF pullY = hn::Add(hn::Add(hn::Mul(f3, tau2), f1), vy);
    vy = hn::Add(sink, hn::Mul(pullY, keep));
    y = hn::Add(y, vy);
    const MF inY = hn::And(going, hn::And(hn::Ge(y, hn::Zero(df)), hn::Lt(y, hn::Set(df, (float)w.h))));
    vx = hn::Mul(hn::Add(hn::Add(hn::Mul(f2, tau2), f0), vx), keep);
    x = hn::Add(x, vx);
    const MF inside = hn::And(inY, hn::And(hn::Ge(x, hn::Zero(df)), hn::Lt(x, hn::Set(df, (float)w.w))));
    t = hn::Add(t, hn::LoadU(df, mem.dt));
    const VK nx = RV_TruncateWhere(df, inside, x), ny = RV_TruncateWhere(df, inside, y);
    const auto insideI = hn::RebindMask(di, inside);
    const auto onRows = hn::And(hn::Gt(nx, hn::Set(di, box.row0 - 1)), hn::Lt(nx, hn::Set(di, box.row1)));
    const auto onColumns = hn::And(hn::Gt(ny, hn::Set(di, box.column0 - 1)), hn::Lt(ny, hn::Set(di, box.column1)));
    const auto on = hn::And(insideI, hn::And(onRows, onColumns));
    // The next step's cells and fields are asked for while the other group
    // moves (the lanes off the tile ask for cell 0).
    HWY_ALIGN int64_t next[kStreakLanes];
    hn::StoreU(hn::Add(RV_StreakMul32(hn::PromoteTo(d, hn::IfThenElseZero(on, nx)), hn::Set(d, (int64_t)w.h)),
                       hn::PromoteTo(d, hn::IfThenElseZero(on, ny))),
               d, next);
    for (size_t l = 0; l < lanes; ++l)
    {
        __builtin_prefetch(w.cells + next[l], 1);
        __builtin_prefetch(w.field + next[l] * 4);
    }
    if (hn::AllFalse(df, hn::Xor(hn::RebindMask(df, on), live)))
        return false;
    hn::StoreU(hn::VecFromMask(di, hn::AndNot(on, insideI)), di, leaving);
    live = hn::RebindMask(df, on);
    return true;
}

void walkSmokeTile(const SmokeWideWalker& walker, RV_StreakTileFeed<SmokeWideWalker>& feed, const RV_StreakBox& box,
                   RV_StreakTiles& tiles, int worker)
{
    const RV_SDF df;
    int64_t spare = 0;  // the cell of lanes without a streak
    SmokeLanes a, b;
    std::memset(a.live, 0, sizeof a.live);
    std::memset(b.live, 0, sizeof b.live);
    HWY_ALIGN int32_t leaving[kStreakLanes];
    RV_StreakWideRefill(walker, a, (const int32_t*)nullptr, feed, tiles, worker);
    RV_StreakWideRefill(walker, b, (const int32_t*)nullptr, feed, tiles, worker);
    VF ax, ay, avx, avy, at, aweight, bx, by, bvx, bvy, bt, bweight;
    VK ak, bk;
    MF alive, blive;
    loadSmoke(a, ax, ay, avx, avy, at, aweight, ak, alive);
    loadSmoke(b, bx, by, bvx, bvy, bt, bweight, bk, blive);
    while (!hn::AllFalse(df, hn::Or(alive, blive)))
    {
        if (stepSmoke(walker, box, a, ax, ay, avx, avy, at, aweight, ak, alive, &spare, leaving))
        {
            storeSmoke(a, ax, ay, avx, avy, at, aweight, ak, alive);
            RV_StreakWideRefill(walker, a, leaving, feed, tiles, worker);
            loadSmoke(a, ax, ay, avx, avy, at, aweight, ak, alive);
        }
        if (stepSmoke(walker, box, b, bx, by, bvx, bvy, bt, bweight, bk, blive, &spare, leaving))
        {
            storeSmoke(b, bx, by, bvx, bvy, bt, bweight, bk, blive);
            RV_StreakWideRefill(walker, b, leaving, feed, tiles, worker);
            loadSmoke(b, bx, by, bvx, bvy, bt, bweight, bk, blive);
        }
    }
}

// The flames' move: each going lane's velocity gains its cell's slopes, its
// position the velocity, in 64 bits.
struct FireMove
{
    const uint16_t* gradient;

    HWY_INLINE void operator()(RV_SD d, VI& px, VI& py, VI& vx, VI& vy, VI cell3, MI going) const
    {
        const RV_SDU du;
        const VI at = hn::IfThenElseZero(going, hn::ShiftLeft<1>(cell3));
        const auto slopes = hn::BitCast(du, hn::GatherOffset(d, reinterpret_cast<const int64_t*>(gradient), at));
        const auto low = hn::Set(du, 0xFFFFu);
        const VI mid = hn::Set(d, 32767);
        const VI up = hn::BitCast(d, hn::And(hn::ShiftRight<32>(slopes), low));
        const VI across = hn::BitCast(d, hn::And(slopes, low));
        vy = hn::Add(vy, hn::IfThenElseZero(going, hn::Sub(up, mid)));
        py = hn::Add(py, vy);
        vx = hn::Add(vx, hn::IfThenElseZero(going, hn::Sub(across, mid)));
        px = hn::Add(px, vx);
    }
};

void walkFireTile(const FireWideWalker& walker, RV_StreakTileFeed<FireWideWalker>& feed, const RV_StreakBox& box,
                  RV_StreakTiles& tiles, int worker)
{
    RV_StreakFixedWalkTile(walker, FireMove{walker.gradient}, feed, box, tiles, worker);
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(walkSmokeTile);
HWY_EXPORT(walkFireTile);
}  // namespace

namespace
{
const RV_OpSlot s_smokeSlots[] = {
    RV_OpSlider("Glättung", 0.0f, 25.0f, " ", 0.25f).captions("hart", "weich"),     RV_OpSlider("LEER", 1.0f, 100.0f, "%", 0.50f).captions("kurz", "lang").hidden(),
    RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.75f).captions("gering", "hoch"),      RV_OpSlider("Wind", -100.0f, 100.0f, "%", 0.50f).captions("links", "rechts"),
    RV_OpSlider("Kohäsion", 1.0f, 100.0f, "%", 0.40f).captions("-", "+"),    RV_OpSlider("Wirbel", 1.0f, 100.0f, "%", 0.70f).captions("gering", "stark"),
    RV_OpSlider("Variation", 0.0f, 100.0f, " ", 0.00f).captions("-", "+"),   RV_OpColor("Farbton", 0.1f, 0.1f, 0.1f),
    RV_OpCombo(),                                         RV_OpGeometry(),
};
const RV_OpSlot s_fireSlots[] = {
    RV_OpSlider("Flammen", 0.0f, 25.0f, " ", 0.25f).captions("klein", "groß"),      RV_OpSlider("Länge", 1.0f, 100.0f, "%", 0.50f).captions("kurz", "lang").hidden(),
    RV_OpSlider("Hitze", 1.0f, 100.0f, "%", 0.40f).captions("warm", "heiß"),       RV_OpSlider("Aura", 0.0f, 100.0f, "%", 0.50f).captions("gering", "hoch"),
    RV_OpSlider("Wind", -100.0f, 100.0f, "%", 0.50f).captions("links", "rechts"),     RV_OpSlider("Kohäsion", 1.0f, 100.0f, "%", 0.50f).captions("-", "+"),
    RV_OpSlider("LEER", 0.0f, 100.0f, "%", 0.00f).captions("klar", "hoch").hidden(),        RV_OpColor("Farbton", 0.7f, 0.22f, 0.05f),
    RV_OpCombo(),                                         RV_OpGeometry(),
};

// The six swirl frequencies' constants C1..C6.
constexpr float kSwirlC[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};

// The smoke field pass: the swirl terms (from the table, or computed per
// pixel when there is none) and the slope pull, at the turned index.
struct FieldValues
{
    const uint16_t* gradient;  // smoothed, image layout
    float* field;              // four floats per pixel, turned layout
    float* table;              // (w + h) rows of T1..T6, or null
    int width, height;
    float pull, omega;
    float phi[6];
};

inline float swirlTerm(const FieldValues& f, int term, int i)
{
    if (f.table)
        return f.table[(size_t)i * 6 + term];
    return RV_SmokeSwirlTerm(term, i, f.phi[term]);
}

void fieldRows(TaskFuncParams tp)
{
    const FieldValues& f = *static_cast<const FieldValues*>(tp.values);
    const int w = f.width, h = f.height;
    const float k = 0.333f, s = f.omega * 1.4f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* g = f.gradient + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, g += 3)
        {
            const int a = x + y, b = h + x - y;
            float* out = f.field + ((size_t)x * h + y) * 4;
            out[0] = ((float)g[0] / 65535.0f - 0.5f) * f.pull;
            out[1] = ((float)g[2] / 65535.0f - 0.5f) * f.pull;
            out[2] = (swirlTerm(f, 0, a) + swirlTerm(f, 1, b) + swirlTerm(f, 2, b)) * k * s;
            out[3] = ((swirlTerm(f, 3, b) + swirlTerm(f, 4, a) + swirlTerm(f, 5, a)) * k - 0.2f) * s;
        }
    }
}

// The swirl table's rows [ystart, yend).
void tableRows(TaskFuncParams tp)
{
    const FieldValues& f = *static_cast<const FieldValues*>(tp.values);
    for (int i = tp.ystart; i < tp.yend; ++i)
        for (int term = 0; term < 6; ++term)
            f.table[(size_t)i * 6 + term] = RV_SmokeSwirlTerm(term, i, f.phi[term]);
}
}  // namespace

const RV_OpDescriptor RV_SmokeDescriptor = {"RV_calcPixelSmoke", "Rauch", s_smokeSlots, 10};
const RV_OpDescriptor RV_FireDescriptor = {"RV_calcPixelFire", "Feuer", s_fireSlots, 10};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelFire", RV_calcPixelFire, &RV_FireDescriptor)
        .geometry(9).size(RV_KSIZE_SCALED, 25).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelSmoke", RV_calcPixelSmoke, &RV_SmokeDescriptor)
        .geometry(9).size(RV_KSIZE_SCALED, 25).with(RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_smokefire, s_kernelRecords);

float RV_SmokeSwirlTerm(int term, int i, float phi)
{
    const float arg = (float)i * phi;
    switch (term)
    {
    case 0:
        return -std::sin(arg);
    case 1:
        return std::cos(arg);
    case 2:
        return std::sin(arg);
    case 3:
        return std::cos(arg);
    case 4:
        return std::sin(arg);
    default:
        return std::cos(arg);
    }
}

void RV_SmokeSwirlFrequencies(float omega, int width, int height, float variation, float phi[6])
{
    const float base = 3.1415927f * omega / (float)(width + height);
    RV_UI_SetRandomSeed(0x12345678u);
    const int rounds = (int)(RV_StreakSlot(variation) * 100.0f + 9.0f);
    for (int r = 0; r < rounds; ++r)
    {
        const int r1 = RV_rand(), r2 = RV_rand();
        RV_UI_SetRandomSeed(((unsigned)(r1 & 0x7fff) << 16) + (unsigned)(r2 & 0x7fff));
    }
    for (int i = 0; i < 6; ++i)
        phi[i] = ((float)(RV_rand() % 32767) / 32767.0f + 1.5f) * kSwirlC[i] * base;
}

// ------------------------------------------------------------------ smoke

namespace
{
void SmokeWideWalker::walkTileWide(RV_StreakTileFeed<SmokeWideWalker>& feed, const RV_StreakBox& box,
                                   RV_StreakTiles& tiles, int worker) const
{
    HWY_DYNAMIC_DISPATCH(walkSmokeTile)(*this, feed, box, tiles, worker);
}
}  // namespace

void RV_Task_calcPixelSmokeStreaks(TaskFuncParams tp)
{
    // Turned rows are image columns x, turned columns image rows y.
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    RV_StreakWalkTask(SmokeWalker(v, nullptr), tp, RV_StreakWholeBox(v), 2);
}

RV_EFFECT_DRIVER(RV_calcPixelSmoke)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    const int open = RV_StreakOpening(width, height, source, dest, params);
    if (open != 1)
        return open;
    RV_StreakTimer timer;

    // 1. Slots and derived values.
    const float pf = RV_StreakPreviewScale(params);
    const float density = 1.2f * RV_StreakSlot(params->p[2][0]);
    RV_StreakValues v;
    v.setImage(width, height);
    v.weight = 2.0f * density * density / std::sqrt(pf) * 0.006f + 0.001f;
    v.decay = std::sqrt(pf) * 0.70710677f * 0.01f + 0.989f;
    v.direction = (2.0f * RV_StreakSlot(params->p[3][0]) - 1.0f) * 1.5f;
    v.pull = (RV_StreakSlot(params->p[4][0]) + 0.1f) * 0.2f;
    const float omega = RV_StreakSlot(params->p[5][0]) + 0.1f;
    const float variation = params->p[6][0];
    for (int c = 0; c < 3; ++c)
        v.tint[c] = RV_StreakSlot(params->p[7][2 + c]);
    v.radius = RV_StreakRadius(params);
    v.budget = RV_StreakBudget(v.weight, v.decay, width);
    const int rs = RV_StreakSmoothRadius(params->p[0][0], params);
    const size_t pixels = (size_t)width * (size_t)height;

    // 2., 3. The reduced image; luminance plane, gradient data, density; luminance and tables.
    RV_StreakSetup setup;
    if (setup.prepare(v, source, params, 1, RV_StreakTileLayoutFor(width, height, sizeof(SmokeWalker::State), 256, 256),
                      timer) != RV_OK)
        return RV_ERR_NOMEM;
    RV_ScopedArray<unsigned char> lattice((size_t)width);
    if (!lattice)
        return RV_ERR_NOMEM;
    RV_StreakLatticeRows(width, 8, 2, lattice.get());
    RV_ScopedArray<uint16_t>& reduced = *setup.reduced;
    RV_ScopedArray<uint16_t>& gradient = *setup.gradient;
    RV_StreakAccumulator& accumulator = *setup.accumulator;

    // 4. Gradient data.
    RV_StreakGradient(v, params);
    RV_Free(reduced.release());
    v.input = nullptr;
    timer.line("create gradient data");

    // 5. The smoke field takes the scratch buffer over; smoothing.
    float* field = static_cast<float*>(RV_UpdateBuffer(RV_SafeSize(pixels, 4 * sizeof(float))));
    if (!field)
        return RV_ERR_NOMEM;
    v.lum = nullptr;
    if (RV_StreakSmooth(v, rs) != RV_OK)
        return RV_ERR_NOMEM;
    timer.line("smooth gradient data");

    // 6. The swirl field. Without its table the terms are computed per pixel,
    // the same values in the same order, so the image does not change.
    {
        FieldValues f{gradient.get(), field, nullptr, width, height, v.pull, omega, {}};
        RV_SmokeSwirlFrequencies(omega, width, height, variation, f.phi);
        const int rows = width + height;
        RV_ScopedArray<float> table(RV_SafeSize((size_t)rows, 6));
        TaskFuncParams record{};
        record.params = params;
        record.values = &f;
        if (table)
        {
            f.table = table.get();
            RV_RunBasic(tableRows, record, rows);
        }
        RV_RunBasic(fieldRows, record, height);
    }
    v.field = field;
    timer.line("create alldata vector field");

    // 7. Everything the walk needs is there: turn the source and the data.
    RV_StreakTurn turn(width, height);
    if (!turn.ready())
        return RV_ERR_NOMEM;
    turn.turnSource(source);
    turn.turn(gradient.get());
    v.width = height;
    v.height = width;
    timer.line("Rotate Buffer");

    // 8. The streaks: even image rows, every second column of a chunk.
    v.cells = accumulator.cells();
    {
        const SmokeWideWalker walker(v, lattice.get());
        setup.tiles->run(RV_StreakTiledTask<SmokeWideWalker>, &walker, params);
    }
    timer.line("calc streaks");

    // 9. The source back in its layout.
    turn.restore();
    timer.line("rotate Back");

    // 10. Soften the density (still turned: h columns, w rows).
    float* smoke = accumulator.floats();
    if (RV_BlurFloatBufferKernelSize(2 * rs + 6, 3, height, width, smoke, smoke, 4, 4) != RV_OK)
        return RV_ERR_NOMEM;
    timer.line("soften");

    // 11. Darken towards the smoke colour.
    v.base = source;
    v.glow = smoke;
    v.dest = dest;
    RV_StreakMerge(RV_STREAK_MERGE_DARKEN, v, params);
    timer.line("merge");
    return RV_OK;
}

// ------------------------------------------------------------------ fire

namespace
{
void FireWideWalker::walkTileWide(RV_StreakTileFeed<FireWideWalker>& feed, const RV_StreakBox& box,
                                  RV_StreakTiles& tiles, int worker) const
{
    HWY_DYNAMIC_DISPATCH(walkFireTile)(*this, feed, box, tiles, worker);
}
}  // namespace

void RV_Task_calcPixelFireStreaks(TaskFuncParams tp)
{
    // Turned rows are image columns x, turned columns image rows y.
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    if (v.fixedPoint)
        RV_StreakWalkTask(FireWalker<true>(v), tp, RV_StreakWholeBox(v), 1);
    else
        RV_StreakWalkTask(FireWalker<false>(v), tp, RV_StreakWholeBox(v), 1);
}

RV_EFFECT_DRIVER(RV_calcPixelFire)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    const int open = RV_StreakOpening(width, height, source, dest, params);
    if (open != 1)
        return open;
    RV_StreakTimer timer;

    // 1. Slots and derived values.
    const float pf = RV_StreakPreviewScale(params);
    const float heat = RV_StreakSlot(params->p[2][0]);
    const float aura = RV_StreakSlot(params->p[3][0]);
    RV_StreakValues v;
    v.setImage(width, height);
    v.decay = std::sqrt(RV_StreakSlot(params->p[1][0])) * std::sqrt(pf) * 0.01f + 0.989f;
    v.weight = (2.0f * heat / std::sqrt(pf)) * 0.006f + 0.001f;
    const float target = heat * heat * 10.0f * (pf + 1.0f) + 0.25f;
    v.direction = (2.0f * RV_StreakSlot(params->p[4][0]) - 1.0f) * 1.5f;
    v.pull = (RV_StreakSlot(params->p[5][0]) + 0.1f) * 0.1f;
    RV_StreakNormalisedTint(params->p[7], v.tint);
    v.radius = RV_StreakRadius(params);
    v.fixedPoint = RV_StreakFixedPoint(width, height);
    v.budget = RV_StreakBudget(v.weight, v.decay, width);
    const int rs = RV_StreakSmoothRadius(params->p[0][0], params);
    const int ra = (int)((float)(height + width) * 0.2f * std::sqrt(pf));

    // 2., 3. The reduced image; luminance plane, gradient data, glow accumulator; luminance and tables.
    RV_StreakSetup setup;
    if (setup.prepare(v, source, params, 3,
                      RV_StreakTileLayoutFor(width, height, sizeof(FireWalker<true>::State), 256, 256), timer) != RV_OK)
        return RV_ERR_NOMEM;
    RV_ScopedArray<uint16_t>& reduced = *setup.reduced;
    RV_ScopedArray<uint16_t>& gradient = *setup.gradient;
    RV_StreakAccumulator& accumulator = *setup.accumulator;

    // 4., 5. Gradient data and their smoothing.
    RV_StreakGradient(v, params);
    RV_Free(reduced.release());
    v.input = nullptr;
    v.lum = nullptr;
    timer.line("create gradient data");
    if (RV_StreakSmooth(v, rs) != RV_OK)
        return RV_ERR_NOMEM;
    timer.line("smooth gradient data");

    // 6. Pre-scaling, then the source and the data turned.
    RV_StreakTurn turn(width, height);
    if (!turn.ready())
        return RV_ERR_NOMEM;
    if (v.fixedPoint)
        RV_StreakPrescale(v, v.pull, 0.0f, v.pull, 0.0f);
    turn.turnSource(source);
    turn.turn(gradient.get());
    v.width = height;
    v.height = width;
    v.input = source;  // the walk's colours, turned
    timer.line("Rotate Buffer");

    // 7. The flames.
    v.cells = accumulator.cells();
    if (v.fixedPoint)
    {
        const FireWideWalker walker(v);
        setup.tiles->run(RV_StreakTiledTask<FireWideWalker>, &walker, params);
    }
    else
    {
        const FireWalker<false> walker(v);
        setup.tiles->run(RV_StreakTiledTask<FireWalker<false>>, &walker, params);
    }
    RV_Free(gradient.release());
    v.gradient = nullptr;
    timer.line("calc streaks");

    // 8. The source back in its layout.
    turn.restore();
    v.input = nullptr;
    timer.line("rotate Back");

    // 9. Normalisation.
    const size_t count = accumulator.count();
    float* glow = accumulator.floats();
    const float sigma = RV_StreakNormalise(glow, count, target);
    timer.normaliseLine(sigma);

    // 10., 11. The sharp flames, then the aura. The aura is blurred before
    // the destination is first written, so that a blur without memory fails
    // the run with the destination untouched; it lives in the second half of
    // the accumulator's memory, which the float view leaves free. Its timing
    // line keeps its place after "merge base".
    float* auraGlow = glow + count;
    double softenMs = 0.0;
    if (ra >= 1)
    {
        const double start = RV_UI_GetActualTime();
        std::memcpy(auraGlow, glow, count * sizeof(float));
        if (RV_MT_BlurFloat3BufferKernelSize(ra, 5, height, width, auraGlow, auraGlow, 12, 12) != RV_OK)
            return RV_ERR_NOMEM;
        softenMs = RV_UI_CalcTimeDifference(start);
        timer.restart();
    }
    v.base = source;
    v.glow = glow;
    v.dest = dest;
    v.strength = 1.0f - 0.5f * aura;
    RV_StreakMerge(RV_STREAK_MERGE_ALPHA, v, params);
    timer.line("merge base");
    if (ra >= 1)
    {
        RV_Diag(RV_DIAG_TIMING, "%8.2f ms %s\r\n", (double)(float)softenMs, "soften");
        timer.restart();
        v.base = dest;
        v.glow = auraGlow;
        v.strength = 2.0f * aura;
        RV_StreakMerge(RV_STREAK_MERGE_ALPHA, v, params);
        timer.line("merge");
    }
    return RV_OK;
}
#endif  // HWY_ONCE
