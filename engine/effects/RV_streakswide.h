// Glow and flame streaks sixteen at a time (AVX-512), for the tiled streak
// pass: two groups of eight vector lanes whose steps interleave, so that one
// group's data arrive while the other group moves. A lane holds one streak:
// its four fixed-point position words, its colour fading towards the tint,
// its weight (in cell units) and its count of points.
//
// Every lane does what the walker's step() does, in the same float and
// integer operations: the point's three channels trunc(c * weight) into the
// cell, then c += dc, weight *= decay, ++k, the end at k >= N, the move, and
// the tests against the tile and the image. So the cells receive the same
// integers, and as integer additions commute the image is the same as with
// one streak at a time. A step's eight points are added one after the other,
// so two lanes on one cell add both. A lane whose streak ends, leaves the
// image or steps onto another tile (which then gets the streak's state in
// its inbox, as RV_StreakTiledTask posts it) takes the feed's next streak.
//
// A walker W that walks this way derives from RV_StreakWideWalk<W> and has
//   struct State { ...; float c[3], dc[3], weight; int32_t k, N; };
//   // Its four 32-bit position words (working row and column in 1/32768
//   // pixel, then the two the move adds to them), and its cell's row and
//   // column fields:
//   static constexpr int32_t State::*kWords[4], State::*kCell[2];
//   // The move of one group: the position words given three times the
//   // cell index (the cell's offset in its data of three words a cell).
//   void move(__m512i& w0, __m512i& w1, __m512i& w2, __m512i& w3, __m512i cell3, __mmask8 going) const;
//   int64_t* cells; int rows, columns (working layout, row-major cells);
//   float decay;
// where the working row of a lane is words[0] >> 15 and its column
// words[1] >> 15.
#pragma once

#include "engine/effects/RV_streaks.h"
#include "engine/core/RV_vectorclones.h"

#include <cstdint>
#include <cstring>

#if RV_WIDE_LANES

#define RV_STREAK_INLINE __attribute__((always_inline)) inline
// Every multiply and add rounds on its own, as in the one-at-a-time walks.
#define RV_STREAK_WIDE_TARGET \
    __attribute__((target("avx512f,avx512dq,avx512bw,avx512vl"), optimize("fp-contract=off")))

// Shifts and products through the zero-masked forms (GCC 12 reports the
// unmasked ones' undefined start register as uninitialised).
RV_STREAK_WIDE_TARGET inline __m512i RV_StreakShiftRight(__m512i a, unsigned n)
{
    return _mm512_maskz_srai_epi64(0xFF, a, n);
}
RV_STREAK_WIDE_TARGET inline __m512i RV_StreakShiftLeft(__m512i a, unsigned n)
{
    return _mm512_maskz_slli_epi64(0xFF, a, n);
}

// The free lanes of a group (G: `mem` with get/put of W::State, `live`):
// the leaving ones post their state to their tile's inbox, then every free
// lane takes the feed's next streak (a lane left without one holds a zero
// state, whose points add nothing).
template <class W, class G>
void RV_StreakWideRefill(const W& walker, G& g, __mmask8 leaving, __mmask8 free, RV_StreakTileFeed<W>& feed,
                         RV_StreakTiles& tiles, int worker)
{
    for (int l = 0; l < 8; ++l)
    {
        if (!(free & (1u << l)))
            continue;
        typename W::State s;
        if (leaving & (1u << l))
        {
            g.mem.get(l, s);
            std::memcpy(tiles.push(worker, tiles.tileOf(walker.row(s), walker.column(s))), &s, sizeof s);
        }
        if (feed.next(s))
        {
            g.mem.put(l, s);
            g.live |= (__mmask8)(1u << l);
        }
        else
            g.mem.put(l, typename W::State{});
    }
}

// The tile's streaks in two groups of lanes whose steps interleave. W has
// the group type G, its vectors R = W::load(G::mem), W::store(R, G::mem)
// and stepGroup(R&, G&, const F&, __mmask8& leaving) (true when lanes are
// to be refilled).
template <class W, class G, class F>
RV_STREAK_WIDE_TARGET RV_STREAK_INLINE void RV_StreakWideGroups(const W& walker, const F& f,
                                                                RV_StreakTileFeed<W>& feed, RV_StreakTiles& tiles,
                                                                int worker)
{
    G a, b;
    RV_StreakWideRefill(walker, a, 0, 0xFF, feed, tiles, worker);
    RV_StreakWideRefill(walker, b, 0, 0xFF, feed, tiles, worker);
    auto ra = W::load(a.mem), rb = W::load(b.mem);
    while (a.live | b.live)
    {
        __mmask8 leaving = 0;
        if (walker.stepGroup(ra, a, f, leaving))
        {
            W::store(ra, a.mem);
            RV_StreakWideRefill(walker, a, leaving, (__mmask8)~a.live, feed, tiles, worker);
            ra = W::load(a.mem);
        }
        if (walker.stepGroup(rb, b, f, leaving))
        {
            W::store(rb, b.mem);
            RV_StreakWideRefill(walker, b, leaving, (__mmask8)~b.live, feed, tiles, worker);
            rb = W::load(b.mem);
        }
    }
}

template <class W>
struct RV_StreakWideWalk
{
    // Whether this run takes the wide path.
    static bool wideTiles()
    {
        static const bool dq = __builtin_cpu_supports("avx512dq");
        return dq && RV_WideLanes512();
    }

    // One group's lanes in memory: where streaks are put in and taken out,
    // and the values a step reads but does not change.
    struct alignas(64) Lanes
    {
        int64_t words[4][8];
        int32_t k[8], N[8];
        float c[3][8], dc[3][8], weight[8];

        void put(int l, const typename W::State& s)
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
        void get(int l, typename W::State& s) const
        {
            for (int i = 0; i < 4; ++i)
                s.*W::kWords[i] = (int32_t)words[i][l];
            s.*W::kCell[0] = (int32_t)(words[0][l] >> 15);
            s.*W::kCell[1] = (int32_t)(words[1][l] >> 15);
            s.k = k[l];
            s.N = N[l];
            for (int ch = 0; ch < 3; ++ch)
            {
                s.c[ch] = c[ch][l];
                s.dc[ch] = dc[ch][l];
            }
            s.weight = weight[l];
        }
    };

    // A group's vectors. They live in locals of walkTileWide whose address
    // never escapes: in memory, every store into a cell (through an
    // int64_t pointer, which may alias vector types) would send them back to
    // the stack and fetch them again.
    struct Regs
    {
        __m512i w0, w1, w2, w3;  // the position words
        __m256i k;
        __m256 c0, c1, c2, weight;
    };

    // A group's lanes in memory and which of them walk a streak.
    struct Group
    {
        Lanes mem;
        __mmask8 live = 0;
    };

    RV_STREAK_WIDE_TARGET RV_STREAK_INLINE static Regs load(const Lanes& m)
    {
        Regs r;
        r.w0 = _mm512_load_si512(m.words[0]);
        r.w1 = _mm512_load_si512(m.words[1]);
        r.w2 = _mm512_load_si512(m.words[2]);
        r.w3 = _mm512_load_si512(m.words[3]);
        r.k = _mm256_load_si256(reinterpret_cast<const __m256i*>(m.k));
        r.c0 = _mm256_load_ps(m.c[0]);
        r.c1 = _mm256_load_ps(m.c[1]);
        r.c2 = _mm256_load_ps(m.c[2]);
        r.weight = _mm256_load_ps(m.weight);
        return r;
    }
    RV_STREAK_WIDE_TARGET RV_STREAK_INLINE static void store(const Regs& r, Lanes& m)
    {
        _mm512_store_si512(m.words[0], r.w0);
        _mm512_store_si512(m.words[1], r.w1);
        _mm512_store_si512(m.words[2], r.w2);
        _mm512_store_si512(m.words[3], r.w3);
        _mm256_store_si256(reinterpret_cast<__m256i*>(m.k), r.k);
        _mm256_store_ps(m.c[0], r.c0);
        _mm256_store_ps(m.c[1], r.c1);
        _mm256_store_ps(m.c[2], r.c2);
        _mm256_store_ps(m.weight, r.weight);
    }

    // The tile's and the layout's bounds and the cells, as vectors.
    struct Frame
    {
        __m512i rows, columns, row0, tileRows, column0, tileColumns, base, spare;
        __m256 decay;
    };

    // One step of a group. Returns false when every lane stays on the tile;
    // else `live` keeps the lanes that stay and `leaving` says which of the
    // others step onto another tile of the image.
    RV_STREAK_WIDE_TARGET RV_STREAK_INLINE bool stepGroup(Regs& r, Group& g, const Frame& f, __mmask8& leaving) const
    {
        const W& walker = static_cast<const W&>(*this);
        const __m512i row = RV_StreakShiftRight(r.w0, 15), column = RV_StreakShiftRight(r.w1, 15);
        const __m512i cell = _mm512_add_epi64(_mm512_maskz_mul_epi32(0xFF, row, f.columns), column);
        const __m512i cell3 = _mm512_add_epi64(RV_StreakShiftLeft(cell, 1), cell);
        alignas(64) int64_t* to[8];
        alignas(64) int64_t add[3][8];
        const __m512i at = _mm512_add_epi64(f.base, RV_StreakShiftLeft(cell3, 3));
        _mm512_store_si512(to, _mm512_mask_mov_epi64(f.spare, g.live, at));
        _mm512_store_si512(add[0], _mm512_maskz_cvttps_epi64(0xFF, _mm256_mul_ps(r.c0, r.weight)));
        _mm512_store_si512(add[1], _mm512_maskz_cvttps_epi64(0xFF, _mm256_mul_ps(r.c1, r.weight)));
        _mm512_store_si512(add[2], _mm512_maskz_cvttps_epi64(0xFF, _mm256_mul_ps(r.c2, r.weight)));
        // Read back from memory: lifting the values out of the registers one
        // by one costs more.
        asm volatile("" ::: "memory");
        for (int l = 0; l < 8; ++l)
        {
            to[l][0] += add[0][l];
            to[l][1] += add[1][l];
            to[l][2] += add[2][l];
        }
        r.c0 = _mm256_add_ps(r.c0, _mm256_load_ps(g.mem.dc[0]));
        r.c1 = _mm256_add_ps(r.c1, _mm256_load_ps(g.mem.dc[1]));
        r.c2 = _mm256_add_ps(r.c2, _mm256_load_ps(g.mem.dc[2]));
        r.weight = _mm256_mul_ps(r.weight, f.decay);
        r.k = _mm256_add_epi32(r.k, _mm256_set1_epi32(1));
        const __m256i N = _mm256_load_si256(reinterpret_cast<const __m256i*>(g.mem.N));
        const __mmask8 going = g.live & (__mmask8)~_mm256_mask_cmpge_epi32_mask(g.live, r.k, N);
        walker.move(r.w0, r.w1, r.w2, r.w3, cell3, going);
        const __m512i nr = RV_StreakShiftRight(r.w0, 15), nc = RV_StreakShiftRight(r.w1, 15);
        // Range tests as one unsigned comparison each (a cell before the
        // range wraps to a large offset): two comparisons on the way to the
        // branch instead of four in a chain.
        const __mmask8 on = _mm512_mask_cmplt_epu64_mask(going, _mm512_sub_epi64(nr, f.row0), f.tileRows) &
                            _mm512_cmplt_epu64_mask(_mm512_sub_epi64(nc, f.column0), f.tileColumns);
        if (on == g.live)
            return false;
        const __mmask8 inside = _mm512_cmplt_epu64_mask(nr, f.rows) & _mm512_cmplt_epu64_mask(nc, f.columns);
        leaving = going & (__mmask8)~on & inside;
        g.live = on;
        return true;
    }

    RV_STREAK_WIDE_TARGET void walkTileWide(RV_StreakTileFeed<W>& feed, const RV_StreakBox& box, RV_StreakTiles& tiles,
                                            int worker) const
    {
        const W& walker = static_cast<const W&>(*this);
        int64_t spare[3] = {0, 0, 0};  // the cell of lanes without a streak
        Frame f;
        f.rows = _mm512_set1_epi64(walker.rows);
        f.columns = _mm512_set1_epi64(walker.columns);
        f.row0 = _mm512_set1_epi64(box.row0);
        f.tileRows = _mm512_set1_epi64(box.row1 - box.row0);
        f.column0 = _mm512_set1_epi64(box.column0);
        f.tileColumns = _mm512_set1_epi64(box.column1 - box.column0);
        f.base = _mm512_set1_epi64((int64_t)(uintptr_t)walker.cells);
        f.spare = _mm512_set1_epi64((int64_t)(uintptr_t)spare);
        f.decay = _mm256_set1_ps(walker.decay);
        RV_StreakWideGroups<W, Group>(walker, f, feed, tiles, worker);
    }
};

#endif
