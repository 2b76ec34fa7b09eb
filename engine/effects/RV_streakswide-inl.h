// Glow and flame streaks many at a time, for the tiled streak pass: two
// groups of vector lanes whose steps interleave, so that one group's data
// arrive while the other group moves. A lane holds one streak; the lanes
// are 64-bit (a streak's position words, its count of points, its cell), its
// floats (colour, weight) are the 32-bit lanes of as many streaks (RV_SDF),
// so a group is 8 streaks with AVX-512, 4 with AVX2, 2 with SSE4 or NEON,
// a processor's own number with SVE.
//
// Every lane does what the walker's step() does, in the same float and
// integer operations: the point's three channels trunc(c * weight) into the
// cell, then c += dc, weight *= decay, ++k, the end at k >= N, the move, and
// the tests against the tile and the image. So the cells receive the same
// integers, and as integer additions commute the image is the same as with
// one streak at a time. A step's points are added one after the other, so
// two lanes on one cell add both. A lane whose streak ends, leaves the image
// or steps onto another tile (which then gets the streak's state in its
// inbox, as RV_StreakTiledTask posts it) takes the feed's next streak.
//
// A walker W that walks this way (RV_StreakFixedWalkTile) has
//   struct State { ...; float c[3], dc[3], weight; int32_t k, N; };
//   // Its four 32-bit position words (working row and column in 1/32768
//   // pixel, then the two the move adds to them), and its cell's row and
//   // column fields:
//   static constexpr int32_t State::*kWords[4], State::*kCell[2];
//   int64_t* cells; int rows, columns (working layout, row-major cells);
//   float decay;
// where the working row of a lane is words[0] >> 15 and its column
// words[1] >> 15, and is walked with a move M of the target's code:
//   void operator()(RV_SD, VI& w0, VI& w1, VI& w2, VI& w3, VI cell3, MI going) const;
// which moves the lanes `going` given three times their cell index (the
// cell's offset in data of three words a cell). The helpers below the walk
// (the refill, the cells' additions) serve other walks too (smoke's).
//
// Included by a family file after <hwy/foreach_target.h> and
// <hwy/highway.h>, which compiles it once per target; the code lives in
// RV_StreakWide::HWY_NAMESPACE, which the family's own HWY_NAMESPACE takes
// in with `using namespace RV_StreakWide::HWY_NAMESPACE;`.
#if defined(RV_STREAKSWIDE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef RV_STREAKSWIDE_INL_H_
#undef RV_STREAKSWIDE_INL_H_
#else
#define RV_STREAKSWIDE_INL_H_
#endif

#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/effects/RV_streaks.h"

HWY_BEFORE_NAMESPACE();
namespace RV_StreakWide
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// A streak a lane: 64-bit words, the 32-bit floats and integers of as many
// streaks, and the 32-bit halves of the 64-bit lanes (MulEven).
using RV_SD = hn::ScalableTag<int64_t>;
using RV_SDU = hn::RebindToUnsigned<RV_SD>;
using RV_SDF = hn::Rebind<float, RV_SD>;
using RV_SDI = hn::Rebind<int32_t, RV_SD>;
using RV_SD32 = hn::Repartition<int32_t, RV_SD>;
using VI = hn::Vec<RV_SD>;
using VF = hn::Vec<RV_SDF>;
using MI = hn::Mask<RV_SD>;
// The longest group any processor of the target has.
constexpr size_t kStreakLanes = hn::MaxLanes(RV_SD());

// The floats in the low halves of the 64-bit words.
HWY_INLINE VF RV_StreakLowFloats(VI words)
{
    return hn::BitCast(RV_SDF(), hn::TruncateTo(hn::Rebind<uint32_t, RV_SD>(), hn::BitCast(RV_SDU(), words)));
}
// ... and in their high halves.
HWY_INLINE VF RV_StreakHighFloats(VI words)
{
    return RV_StreakLowFloats(hn::BitCast(RV_SD(), hn::ShiftRight<32>(hn::BitCast(RV_SDU(), words))));
}

// A mask of the 32-bit lanes as the mask of the same streaks' 64-bit lanes.
HWY_INLINE MI RV_StreakWideMask(hn::Mask<RV_SDF> m)
{
    return hn::MaskFromVec(hn::PromoteTo(RV_SD(), hn::BitCast(RV_SDI(), hn::VecFromMask(RV_SDF(), m))));
}

// The product of the low 32 bits of each lane of a and b, signed, in 64 bits.
HWY_INLINE VI RV_StreakMul32(VI a, VI b)
{
#if HWY_TARGET == HWY_SCALAR
    // One lane, whose halves make no vector of their own.
    return hn::Set(RV_SD(), (int64_t)(int32_t)hn::GetLane(a) * (int64_t)(int32_t)hn::GetLane(b));
#else
    const RV_SD32 d32;
    return hn::MulEven(hn::BitCast(d32, a), hn::BitCast(d32, b));
#endif
}

// The lanes' cell addresses: cells + offset (in int64 words) where `live`,
// else `spare` (the cell of lanes without a streak, whose points add
// nothing), stored into `address`.
HWY_INLINE void RV_StreakCellAddresses(const int64_t* cells, VI offset, MI live, const int64_t* spare,
                                       int64_t* address)
{
    const RV_SD d;
    const VI at = hn::Add(hn::Set(d, (int64_t)(uintptr_t)cells), hn::ShiftLeft<3>(offset));
    hn::StoreU(hn::IfThenElse(live, at, hn::Set(d, (int64_t)(uintptr_t)spare)), d, address);
}

// The free lanes of a group (L: put and get of W::State, `live` of each
// lane): the lanes `leaving` (if given) post their state to their tile's
// inbox, then every free lane takes the feed's next streak (a lane left
// without one holds a zero state, whose points add nothing).
template <class W, class L, typename F>
void RV_StreakWideRefill(const W& walker, L& mem, const F* leaving, RV_StreakTileFeed<W>& feed,
                         RV_StreakTiles& tiles, int worker)
{
    const size_t lanes = hn::Lanes(RV_SD());
    for (size_t l = 0; l < lanes; ++l)
    {
        if (mem.live[l])
            continue;
        typename W::State s;
        if (leaving && leaving[l])
        {
            mem.get(l, s);
            std::memcpy(tiles.push(worker, tiles.tileOf(walker.row(s), walker.column(s))), &s, sizeof s);
        }
        if (feed.next(s))
        {
            mem.put(l, s);
            mem.live[l] = -1;
        }
        else
            mem.put(l, typename W::State{});
    }
}

// One group's lanes of a fixed-point walk in memory: where streaks are put
// in and taken out, and the values a step reads but does not change.
template <class W>
struct RV_StreakFixedLanes
{
    int64_t words[4][kStreakLanes];
    int64_t k[kStreakLanes], N[kStreakLanes];
    int64_t live[kStreakLanes];  // all ones where the lane walks a streak
    float c[3][kStreakLanes], dc[3][kStreakLanes], weight[kStreakLanes];

    void put(size_t l, const typename W::State& s)
    {
        for (int i = 0; i < 4; ++i)
            words[i][l] = s.*W::kWords[i];
        k[l] = s.k;
        N[l] = s.N;
        for (int ch = 0; ch < 3; ++ch)
        {
            c[ch][l] = s.c[ch];
            dc[ch][l] = s.dc[ch];
        }
        weight[l] = s.weight;
    }
    // The position words fit 32 bits while the streak is on the image.
    void get(size_t l, typename W::State& s) const
    {
        for (int i = 0; i < 4; ++i)
            s.*W::kWords[i] = (int32_t)words[i][l];
        s.*W::kCell[0] = (int32_t)(words[0][l] >> 15);
        s.*W::kCell[1] = (int32_t)(words[1][l] >> 15);
        s.k = (int32_t)k[l];
        s.N = (int32_t)N[l];
        for (int ch = 0; ch < 3; ++ch)
        {
            s.c[ch] = c[ch][l];
            s.dc[ch] = dc[ch][l];
        }
        s.weight = weight[l];
    }
};

// A group's vectors from its lanes in memory, and back.
template <class L>
HWY_INLINE void RV_StreakFixedLoad(const L& m, VI& w0, VI& w1, VI& w2, VI& w3, VI& k, VF& c0, VF& c1, VF& c2,
                                   VF& weight, MI& live)
{
    const RV_SD d;
    const RV_SDF df;
    w0 = hn::LoadU(d, m.words[0]);
    w1 = hn::LoadU(d, m.words[1]);
    w2 = hn::LoadU(d, m.words[2]);
    w3 = hn::LoadU(d, m.words[3]);
    k = hn::LoadU(d, m.k);
    live = hn::MaskFromVec(hn::LoadU(d, m.live));
    c0 = hn::LoadU(df, m.c[0]);
    c1 = hn::LoadU(df, m.c[1]);
    c2 = hn::LoadU(df, m.c[2]);
    weight = hn::LoadU(df, m.weight);
}
template <class L>
HWY_INLINE void RV_StreakFixedStore(L& m, VI w0, VI w1, VI w2, VI w3, VI k, VF c0, VF c1, VF c2, VF weight, MI live)
{
    const RV_SD d;
    const RV_SDF df;
    hn::StoreU(w0, d, m.words[0]);
    hn::StoreU(w1, d, m.words[1]);
    hn::StoreU(w2, d, m.words[2]);
    hn::StoreU(w3, d, m.words[3]);
    hn::StoreU(k, d, m.k);
    hn::StoreU(hn::VecFromMask(d, live), d, m.live);
    hn::StoreU(c0, df, m.c[0]);
    hn::StoreU(c1, df, m.c[1]);
    hn::StoreU(c2, df, m.c[2]);
    hn::StoreU(weight, df, m.weight);
}

// One step of a group. Returns false when every lane stays on the tile;
// else `live` keeps the lanes that stay and `leaving` says which of the
// others step onto another tile of the image.
template <class W, class M>
HWY_INLINE bool RV_StreakFixedStep(const W& walker, const M& move, const RV_StreakBox& box,
                                   const RV_StreakFixedLanes<W>& mem, VI& w0, VI& w1, VI& w2, VI& w3, VI& k, VF& c0,
                                   VF& c1, VF& c2, VF& weight, MI& live, const int64_t* spare, int64_t* leaving)
{
    const RV_SD d;
    const RV_SDF df;
    const size_t lanes = hn::Lanes(d);
    const VI row = hn::ShiftRight<15>(w0), column = hn::ShiftRight<15>(w1);
    const VI cell = hn::Add(RV_StreakMul32(row, hn::Set(d, walker.columns)), column);
    const VI cell3 = hn::Add(hn::ShiftLeft<1>(cell), cell);
    HWY_ALIGN int64_t address[kStreakLanes];
    HWY_ALIGN float add[3][kStreakLanes];
    RV_StreakCellAddresses(walker.cells, cell3, live, spare, address);
    hn::StoreU(hn::Mul(c0, weight), df, add[0]);
    hn::StoreU(hn::Mul(c1, weight), df, add[1]);
    hn::StoreU(hn::Mul(c2, weight), df, add[2]);
    // Read back from memory: lifting the values out of the registers one
    // by one costs more.
    asm volatile("" ::: "memory");
    for (size_t l = 0; l < lanes; ++l)
    {
        int64_t* to = reinterpret_cast<int64_t*>(address[l]);
        to[0] += RV_StreakUnits(add[0][l]);
        to[1] += RV_StreakUnits(add[1][l]);
        to[2] += RV_StreakUnits(add[2][l]);
    }
    c0 = hn::Add(c0, hn::LoadU(df, mem.dc[0]));
    c1 = hn::Add(c1, hn::LoadU(df, mem.dc[1]));
    c2 = hn::Add(c2, hn::LoadU(df, mem.dc[2]));
    weight = hn::Mul(weight, hn::Set(df, walker.decay));
    k = hn::Add(k, hn::Set(d, 1));
    const MI going = hn::And(live, hn::Lt(k, hn::LoadU(d, mem.N)));
    move(d, w0, w1, w2, w3, cell3, going);
    const VI nr = hn::ShiftRight<15>(w0), nc = hn::ShiftRight<15>(w1);
    const MI onRows = hn::And(hn::Gt(nr, hn::Set(d, box.row0 - 1)), hn::Lt(nr, hn::Set(d, box.row1)));
    const MI onColumns = hn::And(hn::Gt(nc, hn::Set(d, box.column0 - 1)), hn::Lt(nc, hn::Set(d, box.column1)));
    const MI on = hn::And(going, hn::And(onRows, onColumns));
    if (hn::AllFalse(d, hn::Xor(on, live)))
        return false;
    const MI inRows = hn::And(hn::Gt(nr, hn::Set(d, -1)), hn::Lt(nr, hn::Set(d, walker.rows)));
    const MI inColumns = hn::And(hn::Gt(nc, hn::Set(d, -1)), hn::Lt(nc, hn::Set(d, walker.columns)));
    hn::StoreU(hn::VecFromMask(d, hn::AndNot(on, hn::And(going, hn::And(inRows, inColumns)))), d, leaving);
    live = on;
    return true;
}

// Every streak the feed gives for the tile, walked as step() walks it; the
// streaks that step onto another tile go to its inbox.
template <class W, class M>
void RV_StreakFixedWalkTile(const W& walker, const M& move, RV_StreakTileFeed<W>& feed, const RV_StreakBox& box,
                            RV_StreakTiles& tiles, int worker)
{
    const RV_SD d;
    int64_t spare[3] = {0, 0, 0};
    RV_StreakFixedLanes<W> a, b;
    std::memset(a.live, 0, sizeof a.live);
    std::memset(b.live, 0, sizeof b.live);
    HWY_ALIGN int64_t leaving[kStreakLanes];
    RV_StreakWideRefill(walker, a, (const int64_t*)nullptr, feed, tiles, worker);
    RV_StreakWideRefill(walker, b, (const int64_t*)nullptr, feed, tiles, worker);
    VI aw0, aw1, aw2, aw3, ak, bw0, bw1, bw2, bw3, bk;
    VF ac0, ac1, ac2, aweight, bc0, bc1, bc2, bweight;
    MI alive, blive;
    RV_StreakFixedLoad(a, aw0, aw1, aw2, aw3, ak, ac0, ac1, ac2, aweight, alive);
    RV_StreakFixedLoad(b, bw0, bw1, bw2, bw3, bk, bc0, bc1, bc2, bweight, blive);
    while (!hn::AllFalse(d, hn::Or(alive, blive)))
    {
        if (RV_StreakFixedStep(walker, move, box, a, aw0, aw1, aw2, aw3, ak, ac0, ac1, ac2, aweight, alive, spare,
                               leaving))
        {
            RV_StreakFixedStore(a, aw0, aw1, aw2, aw3, ak, ac0, ac1, ac2, aweight, alive);
            RV_StreakWideRefill(walker, a, leaving, feed, tiles, worker);
            RV_StreakFixedLoad(a, aw0, aw1, aw2, aw3, ak, ac0, ac1, ac2, aweight, alive);
        }
        if (RV_StreakFixedStep(walker, move, box, b, bw0, bw1, bw2, bw3, bk, bc0, bc1, bc2, bweight, blive, spare,
                               leaving))
        {
            RV_StreakFixedStore(b, bw0, bw1, bw2, bw3, bk, bc0, bc1, bc2, bweight, blive);
            RV_StreakWideRefill(walker, b, leaving, feed, tiles, worker);
            RV_StreakFixedLoad(b, bw0, bw1, bw2, bw3, bk, bc0, bc1, bc2, bweight, blive);
        }
    }
}
}  // namespace HWY_NAMESPACE
}  // namespace RV_StreakWide
HWY_AFTER_NAMESPACE();

#endif
