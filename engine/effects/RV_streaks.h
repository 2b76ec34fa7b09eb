// The streak machinery: the passes, buffers and walk conventions that the
// streak effects share (Kirlian glow, soft streak blur, liquify, smoke, fire).
//
// Pipeline of a streak driver, each step one call here:
//   1. (Kirlian, smoke, fire) a local-contrast reduction of the input into a
//      reduced image: RV_StreakPrePassParams + RV_pre_calcPixelKirlianLocalContrast;
//   2. the luminance plane (floats 0..1, one per pixel): RV_StreakLuminance;
//   3. the weight tables s(k) = sign(k) R / (|k| + 1), a(k) = |s(k)|:
//      RV_StreakWeightTables;
//   4. the gradient data (RGB16: red the horizontal slope, green the relative
//      local contrast, blue the vertical slope, 0.5 meaning zero):
//      RV_StreakGradient;
//   5. five box passes of radius rs over red and blue: RV_StreakSmooth;
//   6. optional pre-scaling of the slope channels for fixed-point walks
//      (RV_StreakPrescale) and the turned layout (RV_StreakTurn);
//   7. the streak pass: in tiles that tasks own in turn, adding into an exact
//      accumulator (RV_StreakTiles, RV_StreakAccumulator), or in chunks, each
//      task taking its own run of the chunk's rows or columns and writing its
//      own path-average cells (RV_StreakPass);
//   8. normalisation of a glow (RV_StreakNormalise) and one of the merges
//      (RV_StreakMerge).
// Each step prints "%8.2f ms <step>\r\n" through RV_StreakTimer.
//
// Determinism: streak tasks add into the cells in 64-bit fixed point with
// integer additions, which commute, so the sums (and so the image) are the
// same for any thread count, any task order and any way of sharing the cells
// (atomic additions into shared cells, plain ones into the tiles a task owns,
// RV_StreakTiles).
//
// The source guard: a driver that walks on the turned layout turns the
// caller's source in place. RV_StreakTurn obtains its temporary buffer first
// (a failure leaves the source untouched) and turns the source back in
// restore() or at the latest in its destructor, so no path (allocation
// failures included) leaves the source turned.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_system.h"
#include "engine/core/kernelthreads.h"

enum
{
    RV_STREAK_MAX_RADIUS = 50,        // weight tables hold offsets -50..50; R is clamped to it
    RV_STREAK_FIXED_LIMIT = 32766,    // fixed-point walks while width and height are at most this
    RV_STREAK_FIXED_ONE = 32767,      // pre-scaled channels: 32767 + (int)(f * 32767)
    RV_STREAK_FIXED_UNIT = 32768,     // fixed-point positions in 1/32768 pixel: pixel = position >> 15
    RV_STREAK_KIRLIAN_CAP = 5000,     // Kirlian's step budget cap
};

// 2^32: the unit of the exact accumulator cells.
constexpr double RV_STREAK_CELL_UNIT = 4294967296.0;

// ------------------------------------------------------------------ value block

// The per-run block of a streak driver; tasks read it through tp.values.
// Working layout: width x height are the image's, or (h, w) when turned.
struct RV_StreakValues
{
    int width = 0, height = 0;              // working layout
    int imageWidth = 0, imageHeight = 0;    // the image
    // The image in its own layout (before any turn).
    void setImage(int w, int h)
    {
        width = imageWidth = w;
        height = imageHeight = h;
    }
    int radius = 1;                         // gradient window radius R (1..50)
    int samples = 1;                        // samples per path (soft, liquify)
    int budget = 0;                         // step budget B
    bool fixedPoint = true;                 // RV_StreakFixedPoint(width, height)
    float tint[3] = {0.0f, 0.0f, 0.0f};     // walk's end colour / smoke colour
    float decay = 0.0f;                     // q
    float weight = 0.0f;                    // w0
    float cohesion = 0.0f;                  // kappa
    float strength = 0.0f;                  // merge strength k
    float direction = 0.0f;                 // Kirlian's D, smoke's and fire's wind
    float unrest = 0.0f;                    // Kirlian's unrest
    float pull = 0.0f;                      // smoke's and fire's slope pull c

    const uint16_t* input = nullptr;        // luminance/gradient input; the walk's colour source
    const uint16_t* base = nullptr;         // merge base image (normal layout)
    uint16_t* dest = nullptr;               // merge output (normal layout)
    float* lum = nullptr;                   // luminance plane
    uint16_t* gradient = nullptr;           // gradient data (working layout)
    const int16_t* noise = nullptr;         // Kirlian's random vector field (x, y per pixel)
    const float* field = nullptr;           // smoke field (four floats per pixel)
    int64_t* cells = nullptr;               // exact accumulator (RV_StreakAccumulator::cells)
    const float* glow = nullptr;            // the accumulator as floats, for the merges
    float* averages = nullptr;              // path averages, three floats per pixel (0..65535)
    void* extra = nullptr;                  // an operator's own data

    float s[2 * RV_STREAK_MAX_RADIUS + 1];  // s(k) at [k + 50]
    float a[2 * RV_STREAK_MAX_RADIUS + 1];  // a(k) at [k + 50]
};

inline const RV_StreakValues& RV_StreakValuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const RV_StreakValues*>(tp.values);
}

// ------------------------------------------------------------------ derived values

// A slot value clamped to 0..1 (not a number gives 0).
float RV_StreakSlot(float v);
// previewscalingfactor held to 0.001..1 (not a number gives 1).
float RV_StreakPreviewScale(const RV_Params* params);
// R = max(1, (int)(pf * 25 * um)), at most RV_STREAK_MAX_RADIUS.
int RV_StreakRadius(const RV_Params* params);
// rs = (int)(p * sqrt(pf) * 25) of the first slider.
int RV_StreakSmoothRadius(float p, const RV_Params* params);
// The smallest k >= 1 with w0 q^k < 0.0001 (repeated float products), at most
// cap; 0 when w0 < 0.0001. A decay of 1 or more, or not a number, gives cap.
int RV_StreakBudget(float w0, float q, int cap);
// The fixed-point rule: both sides at most 32766.
inline bool RV_StreakFixedPoint(int width, int height)
{
    return width <= RV_STREAK_FIXED_LIMIT && height <= RV_STREAK_FIXED_LIMIT;
}
// A tint used as (r, g, b) / sqrt(max(r^2 + g^2 + b^2, 0.001)) of a colour slot (items 2..4).
void RV_StreakNormalisedTint(const float* colourSlot, float tint[3]);

// A streak's length Λ = min(λ, budget) from the green value of its start's
// gradient data, with λ = (2 |g / 65535 - 0.5| - offset) × F; 0 when the
// start draws nothing (λ below 1 or fewer than one whole point).
inline float RV_StreakLength(uint16_t green, float F, float offset, int budget)
{
    const float lambda = (2.0f * std::fabs((float)green / 65535.0f - 0.5f) - offset) * F;
    if (!(lambda >= 1.0f))
        return 0.0f;
    const float length = lambda < (float)budget ? lambda : (float)budget;
    return (int)length >= 1 ? length : 0.0f;
}

// The drivers' first test: -2 without a buffer or block, 0 for an empty
// picture (nothing to do), 1 to go on.
inline int RV_StreakOpening(int width, int height, const uint16_t* source, const uint16_t* dest,
                            const RV_Params* params)
{
    if (!source || !dest || !params)
        return RV_ERR_NOBUFFER;
    if (width <= 0 || height <= 0)
        return RV_OK;
    return 1;
}

// ------------------------------------------------------------------ timing lines

// "%8.2f ms <step>\r\n" after each step; the clock restarts after each line.
class RV_StreakTimer
{
public:
    RV_StreakTimer() : m_start(RV_UI_GetActualTime()) {}
    void restart() { m_start = RV_UI_GetActualTime(); }
    void line(const char* step);
    // "%8.2f ms normalize glow - %f\r\n"
    void normaliseLine(float sigma);

private:
    double m_start;
};

// ------------------------------------------------------------------ pre-pass

// The private copy of `params` for the pre-pass: slot 0 = 0.2 (radius),
// slot 1 = 0 (strength), slot 2 the flat curve at 1; the row half-widths `lx`
// are filled for the pre-pass's own radius (superquadric of the block's
// kernel exponent), since the kernel manager filled them only for the streak
// kernel size.
void RV_StreakPrePassParams(const RV_Params* params, RV_Params* copy);
// The local-contrast reduction over a wide window: source -> destination
// (the caller's reduced image). Returns 0 or -1 (scratch buffer).
int RV_pre_calcPixelKirlianLocalContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ passes

// Luminance plane of v.input into v.lum (image layout), n stripes.
void RV_StreakLuminance(RV_StreakValues& v, RV_Params* params);
// s(k) and a(k) for k = -R..R of v.radius.
void RV_StreakWeightTables(RV_StreakValues& v);
// Gradient data of v.input (with v.lum, the tables and params->lx) into
// v.gradient, image layout.
void RV_StreakGradient(RV_StreakValues& v, RV_Params* params);
// Five box passes of radius rs over red and blue of the gradient data (image
// layout); rs < 1 does nothing. Returns 0, or -1 when the blur's memory cannot
// be had (the data are then unsmoothed).
int RV_StreakSmooth(RV_StreakValues& v, int rs);
// Rewrites red and blue of the gradient data (image layout) as
// 32767 + (int)(f(v) * 32767), f(v) = (v - 32767) * scale / 65535 + offset,
// one (scale, offset) per channel. Only within the fixed-point rule.
void RV_StreakPrescale(RV_StreakValues& v, float redScale, float redOffset, float blueScale, float blueOffset);

// How the streak pass shares a chunk among its n tasks. Runs of neighbouring
// starts keep a task's streaks on cells of its own, so the tasks seldom add
// into the same cells at once.
enum RV_StreakSplit
{
    // Task i takes the i-th of n runs of the chunk's rows, each starting a
    // whole multiple of indexStep rows after the chunk's first, and every
    // indexStep-th column from 0 (stripe 0, stripes indexStep).
    RV_STREAK_SPLIT_ROWS,
    // Task i takes all of the chunk's rows and the i-th of n runs
    // [xstart, xend) of the `columns` columns (stripe 0, stripes 1).
    RV_STREAK_SPLIT_COLUMNS
};

// A pass task's columns [first, last): xstart..xend when the pass set them
// (xend > xstart), else 0..columns.
inline void RV_StreakTaskColumns(const TaskFuncParams& tp, int columns, int& first, int& last)
{
    first = tp.xend > tp.xstart ? tp.xstart : 0;
    last = tp.xend > tp.xstart ? tp.xend : columns;
}

// The streak pass over `rows` working rows of `columns` columns:
// m = max(1, (int)(rows / (chunkFactor n))) chunks; per chunk up to n tasks
// split as `split` says, task i with spare1 = i; wait, then progress
// _progressstart + _progressdelta * e / rows (also after an empty chunk).
void RV_StreakPass(RV_TaskFunc task, RV_StreakValues& v, RV_Params* params, int rows, int columns, int chunkFactor,
                   RV_StreakSplit split, int indexStep = 1);

// ------------------------------------------------------------------ exact accumulator

// Cells of 64-bit fixed point (units of 2^-32), zeroed at allocation. Tasks
// add with RV_StreakAdd; floats() converts them in place to floats (the
// first half of the memory) for normalisation and merging.
class RV_StreakAccumulator
{
public:
    explicit RV_StreakAccumulator(size_t count);
    ~RV_StreakAccumulator();
    RV_StreakAccumulator(const RV_StreakAccumulator&) = delete;
    RV_StreakAccumulator& operator=(const RV_StreakAccumulator&) = delete;
    bool valid() const { return m_cells != nullptr; }
    int64_t* cells() const { return m_cells; }
    size_t count() const { return m_count; }
    void zero();
    // Converts every cell to a float in place and returns the float view.
    float* floats();

private:
    int64_t* m_cells;
    size_t m_count;
};

// A value (finite, |value| < 2^31) in cell units.
inline int64_t RV_StreakCellValue(float value)
{
    return (int64_t)((double)value * RV_STREAK_CELL_UNIT);
}

// A walk may carry its weight in cell units (w 2^32, decaying by the same
// factor): scaling by a power of two commutes with rounding, so the product
// of a colour and that weight is the product with w times 2^32, bit for bit,
// and its truncation is RV_StreakCellValue of the product with w (weights
// and products in the normal range of floats).
constexpr float RV_STREAK_CELL_UNIT_F = 4294967296.0f;
inline int64_t RV_StreakUnits(float inCellUnits)
{
    return (int64_t)inCellUnits;
}

// Adds a value to a cell; exact and order-independent.
inline void RV_StreakAdd(int64_t* cell, float value)
{
    __atomic_fetch_add(cell, RV_StreakCellValue(value), __ATOMIC_RELAXED);
}

// ------------------------------------------------------------------ tiled pass

// The streak pass at large sizes. One point costs a few nanoseconds of
// arithmetic, so it must find its cell and the data its walk reads in the
// core's own cache; but a task's streaks run hundreds of pixels from their
// starts and together cover far more cells than that cache holds. So the
// working layout is cut into tiles whose cells and data the core's caches
// can hold (the drivers take 256 x 256 cells: smaller tiles fit closer
// caches, but their streaks change tiles so often that the hand-overs cost
// more than the misses they save): in a
// round, each tile has one owner task, which walks every streak that is on
// the tile until the streak ends or steps onto another tile; the streak's
// state then waits in that tile's inbox for the next round. The starts are
// taken in bands of rows: a band joins a round while the inboxes have room
// for all the streaks the round walks, so a band's first rounds run beside
// the last rounds of the bands before it and no round waits for a band to
// drain, yet the inboxes hold at most kBandsInFlight bands' streaks.
//
// A tile's cells have one writer in a round and take plain additions; the
// sums are exact integers, so the image is the same as with atomic additions
// in any order, for any thread count and tile size.

// A tile: working rows [row0, row1) x columns [column0, column1).
struct RV_StreakBox
{
    int row0, row1, column0, column1;
    bool holds(int row, int column) const
    {
        return (unsigned)(row - row0) < (unsigned)(row1 - row0) &&
               (unsigned)(column - column0) < (unsigned)(column1 - column0);
    }
};

// What one step of a walk did.
enum RV_StreakStep
{
    RV_STREAK_ON,    // the streak goes on in the same tile
    RV_STREAK_DONE,  // the streak ended
    RV_STREAK_LEFT   // the streak goes on, from a cell of another tile
};

// The box of the whole working layout (a pass that is not tiled).
inline RV_StreakBox RV_StreakWholeBox(const RV_StreakValues& v)
{
    return RV_StreakBox{0, v.height, 0, v.width};
}

// Adds a value (cell units) to a cell: plainly in a tile the task owns,
// atomically where tasks share the cells.
template <bool ATOMIC>
inline void RV_StreakAddCell(int64_t* cell, int64_t value)
{
    if (ATOMIC)
        __atomic_fetch_add(cell, value, __ATOMIC_RELAXED);
    else
        *cell += value;
}

// A glow or flame streak's colour: it starts at the start pixel's colour
// and moves by equal steps towards the tint over the streak's length.
inline void RV_StreakStartColour(const uint16_t* colour, const float tint[3], float length, float c[3], float dc[3])
{
    for (int ch = 0; ch < 3; ++ch)
    {
        c[ch] = (float)colour[ch] * RV_INV65535;
        dc[ch] = (tint[ch] - c[ch]) / length;
    }
}

// One point of such a streak: its colour times its weight into the three
// channels of the cell, then the colour's step.
template <bool ATOMIC>
inline void RV_StreakDeposit(int64_t* cell, float c[3], const float dc[3], float weight)
{
    for (int ch = 0; ch < 3; ++ch)
    {
        RV_StreakAddCell<ATOMIC>(cell + ch, RV_StreakUnits(c[ch] * weight));
        c[ch] += dc[ch];
    }
}

struct RV_StreakTileLayout
{
    int rows = 0, columns = 0;          // the working layout
    int tileRows = 1, tileColumns = 1;  // a tile (the last ones may be smaller)
    int bandRows = 1;                   // start rows per band
    size_t stateBytes = 0;              // a walker's state (trivially copyable)
};

// The tiles, their inboxes and the round bookkeeping of a tiled pass; all
// memory is one block obtained in the constructor (check ready()).
class RV_StreakTiles
{
public:
    enum
    {
        kBandsInFlight = 4   // the inboxes hold the streaks of this many bands
    };

    RV_StreakTiles(const RV_StreakTileLayout& layout, int workers);
    ~RV_StreakTiles();
    RV_StreakTiles(const RV_StreakTiles&) = delete;
    RV_StreakTiles& operator=(const RV_StreakTiles&) = delete;
    bool ready() const { return m_memory != nullptr; }
    size_t bytes() const { return m_bytes; }

    // Runs `task` (RV_StreakTiledTask<W>) with the walker over every band
    // and round: per round one task per worker (spare1 = worker), progress
    // _progressstart + _progressdelta * (band start / rows) when a band
    // starts, and 1 at the end.
    void run(RV_TaskFunc task, const void* walker, RV_Params* params);

    // ---- for the tasks
    const void* walker() const { return m_walker; }
    int tileOf(int row, int column) const
    {
        return (row / m_layout.tileRows) * m_across + column / m_layout.tileColumns;
    }
    RV_StreakBox box(int tile) const;
    // The next tile of the round for a task, -1 when there is none.
    int nextTile();
    // The rows whose starts the round walks, [bandStart(), bandEnd()) (empty
    // in a round that starts no band).
    int bandStart() const { return m_band0; }
    int bandEnd() const { return m_band1; }
    // The inbox of a tile in this round: its first block (-1 for none), a
    // block's next block, its count and its states.
    int32_t firstBlock(int tile) const { return m_heads[m_read][tile]; }
    int32_t nextBlock(int32_t block) const { return header(m_read, block)[0]; }
    int32_t blockCount(int32_t block) const { return header(m_read, block)[1]; }
    const unsigned char* blockState(int32_t block, int i) const
    {
        return reinterpret_cast<const unsigned char*>(header(m_read, block)) + kHeaderBytes +
               (size_t)i * m_layout.stateBytes;
    }
    // A slot for a state that goes to `tile` in the next round.
    unsigned char* push(int worker, int tile);
    // Hands the worker's partly filled blocks to their inboxes (end of its task).
    void flush(int worker);

private:
    static constexpr size_t kHeaderBytes = 16;
    int32_t* header(int arena, int32_t block) const
    {
        return reinterpret_cast<int32_t*>(m_arenas[arena] + (size_t)block * m_blockBytes);
    }
    void link(int tile, int32_t block);
    void handOver(int write, int tile, int32_t* open);
    void runRound(RV_TaskFunc task, RV_Params* params);

    RV_StreakTileLayout m_layout;
    int m_workers, m_down, m_across, m_tiles;
    int m_blockStates = 16;  // states per inbox block
    size_t m_blockBytes = 0, m_capacity = 0, m_bytes = 0;
    size_t m_room = 0;  // streaks a round may walk
    unsigned char* m_memory = nullptr;
    int32_t* m_heads[2] = {nullptr, nullptr};  // inbox heads per arena
    int32_t* m_current = nullptr;              // workers x tiles: open block, its count, states handed over
    int32_t* m_order = nullptr;                // the round's tiles, most states first
    int32_t* m_counts = nullptr;               // states per tile (ordering)
    unsigned char* m_arenas[2] = {nullptr, nullptr};
    int m_read = 0;
    int m_orderCount = 0;
    int m_band0 = 0, m_band1 = 0;
    const void* m_walker = nullptr;
    // The counters every worker bumps, each on a cache line of its own:
    // beside the fields above, every bump would take from the other workers
    // the line that each push and each feed reads.
    alignas(64) int32_t m_used[2] = {0, 0};
    alignas(64) int m_next = 0;
};

// The streaks one task walks on a tile in a round, in order: the tile's
// inbox, then its starts in the band that the round starts.
template <class W>
class RV_StreakTileFeed
{
public:
    RV_StreakTileFeed(const RV_StreakTiles& tiles, const W& walker, int tile, const RV_StreakBox& box)
        : m_tiles(tiles), m_walker(walker), m_box(box), m_row1(RV_imin(box.row1, tiles.bandEnd())),
          m_row(RV_imax(box.row0, tiles.bandStart())), m_column(box.column0), m_block(tiles.firstBlock(tile))
    {
    }
    // The next streak into `s`; false when the tile has none left.
    bool next(typename W::State& s)
    {
        while (m_block >= 0)
        {
            if (m_at < m_tiles.blockCount(m_block))
            {
                std::memcpy(&s, m_tiles.blockState(m_block, m_at++), sizeof s);
                return true;
            }
            m_block = m_tiles.nextBlock(m_block);
            m_at = 0;
        }
        for (; m_row < m_row1; ++m_row, m_column = m_box.column0)
            for (; m_column < m_box.column1;)
                if (m_walker.begin(m_row, m_column++, s))
                    return true;
        return false;
    }

private:
    const RV_StreakTiles& m_tiles;
    const W& m_walker;
    const RV_StreakBox m_box;
    const int m_row1;
    int m_row, m_column;
    int32_t m_block;
    int m_at = 0;
};

// A walker may walk a tile's streaks many at a time while the vector paths
// run (engine/core/RV_vector.h): it then has
//   bool wideTiles() const;   // whether this run takes that path (RV_WideLanes())
//   void walkTileWide(RV_StreakTileFeed<W>&, const RV_StreakBox&, RV_StreakTiles&, int worker) const;
// which walks every streak the feed gives as step() would and pushes the
// streaks that leave the tile as RV_StreakTiledTask does
// (RV_streakswide-inl.h walks glow and flame streaks many at a time that
// way, and smoke's walk takes its machinery).
template <class W, class = void>
struct RV_StreakWalksWide : std::false_type
{
};
template <class W>
struct RV_StreakWalksWide<W, std::void_t<decltype(&W::walkTileWide)>> : std::true_type
{
};

// The task of a tiled pass with walker W:
//   struct W {
//       struct State { ... };                    // trivially copyable
//       static constexpr int kLanes;             // streaks walked side by side
//       bool begin(int row, int column, State&) const;   // a streak from this start?
//       template <bool ATOMIC> RV_StreakStep step(State&, const RV_StreakBox&) const;
//       int row(const State&) const; int column(const State&) const;  // its cell
//   };
// A step adds the point at the state's cell and moves on. Each task walks
// W::kLanes streaks side by side, so that the waits for their data overlap.
template <class W>
void RV_StreakTiledTask(TaskFuncParams tp)
{
    constexpr int kLanes = W::kLanes;
    using State = typename W::State;
    RV_StreakTiles& tiles = *static_cast<RV_StreakTiles*>(tp.values);
    const W& walker = *static_cast<const W*>(tiles.walker());
    const int worker = (int)tp.spare1;
    bool wide = false;
    if constexpr (RV_StreakWalksWide<W>::value)
        wide = walker.wideTiles();
    for (int tile; (tile = tiles.nextTile()) >= 0;)
    {
        const RV_StreakBox box = tiles.box(tile);
        RV_StreakTileFeed<W> feed(tiles, walker, tile, box);
        if constexpr (RV_StreakWalksWide<W>::value)
            if (wide)
            {
                walker.walkTileWide(feed, box, tiles, worker);
                continue;
            }
        State lane[kLanes];
        bool live[kLanes];
        int alive = 0;
        for (int l = 0; l < kLanes; ++l)
            alive += (live[l] = feed.next(lane[l])) ? 1 : 0;
        while (alive > 0)
            for (int l = 0; l < kLanes; ++l)
            {
                if (!live[l])
                    continue;
                const RV_StreakStep r = walker.template step<false>(lane[l], box);
                if (r == RV_STREAK_ON)
                    continue;
                if (r == RV_STREAK_LEFT)
                    std::memcpy(tiles.push(worker, tiles.tileOf(walker.row(lane[l]), walker.column(lane[l]))),
                                &lane[l], sizeof(State));
                if (!(live[l] = feed.next(lane[l])))
                    --alive;
            }
    }
    tiles.flush(worker);
}

// The untiled walk of the starts of one RV_StreakPass task (rows
// [ystart, yend) in steps of `rowStep`, columns from RV_StreakTaskColumns in
// steps of tp.stripes from tp.stripe) with atomic additions.
template <class W>
void RV_StreakWalkTask(const W& walker, const TaskFuncParams& tp, const RV_StreakBox& whole, int rowStep)
{
    typename W::State s;
    const int step = RV_imax(1, tp.stripes);
    int first, last;
    RV_StreakTaskColumns(tp, whole.column1, first, last);
    for (int row = tp.ystart; row < tp.yend; row += rowStep)
        for (int column = first + tp.stripe; column < last; column += step)
            if (walker.begin(row, column, s))
                while (walker.template step<true>(s, whole) == RV_STREAK_ON)
                {
                }
}

// The rows of a streak pass's lattice: flags[r] = 1 when RV_StreakPass with
// this chunk factor and index step gives row r to a task (its chunks start
// at rows that need not be multiples of the step).
void RV_StreakLatticeRows(int rows, int chunkFactor, int indexStep, unsigned char* flags);

// ------------------------------------------------------------------ shared set-up

// The tiles of a tiled pass over `rows` x `columns` working cells: tiles of
// tileRows x tileColumns cells, bands of starts of a thirty-second of the
// rows, at most 128 (the inboxes hold kBandsInFlight bands' streaks). Wide
// bands make few rounds: each round ends with its last tiles walked while
// the other workers wait, and at 24 MP bands of 32 rows cost fire's walk
// about 6 % more than bands of 128.
RV_StreakTileLayout RV_StreakTileLayoutFor(int rows, int columns, size_t stateBytes, int tileRows, int tileColumns);
// Test hook: tile rows, tile columns and band rows that every later layout
// takes instead of its own (0 keeps a layout's own; all 0 undoes it).
void RV_StreakSetTestTiles(int tileRows, int tileColumns, int bandRows);

// The glow's, smoke's and fire's buffers up to their gradient data: the
// reduced image of the local-contrast pre-pass, the luminance plane (the
// scratch buffer), the gradient data, an accumulator of `cellsPerPixel`
// cells a pixel and the tiles of the streak pass, obtained in that order.
// prepare() runs the pre-pass, the luminance and the weight tables with
// their timing lines ("reduce LocalContrast", "create tables"), points
// v.input at the reduced image and v.gradient at the gradient data, and
// gives -1 when a buffer is missing.
struct RV_StreakSetup
{
    std::optional<RV_ScopedArray<uint16_t>> reduced;
    std::optional<RV_ScopedArray<uint16_t>> gradient;
    std::optional<RV_StreakAccumulator> accumulator;
    std::optional<RV_StreakTiles> tiles;
    int prepare(RV_StreakValues& v, const uint16_t* source, RV_Params* params, size_t cellsPerPixel,
                const RV_StreakTileLayout& layout, RV_StreakTimer& timer);
};

// ------------------------------------------------------------------ turned layout

// Turns the caller's source (and the driver's gradient data) so that the
// value at (x, y) sits at x * h + y, and turns the source back.
class RV_StreakTurn
{
public:
    // Obtains the temporary buffer of w x h x 6 bytes; check ready().
    RV_StreakTurn(int width, int height);
    ~RV_StreakTurn();
    RV_StreakTurn(const RV_StreakTurn&) = delete;
    RV_StreakTurn& operator=(const RV_StreakTurn&) = delete;
    bool ready() const { return m_temp != nullptr; }
    // Turns the caller's source in place and remembers it for restore().
    void turnSource(const uint16_t* source);
    // Turns one of the driver's own RGB16 buffers in place.
    void turn(uint16_t* buffer);
    // Turns the source back to its normal layout (once; later calls do nothing).
    void restore();
    bool sourceTurned() const { return m_source != nullptr; }

private:
    int m_width, m_height;
    uint16_t* m_temp;
    uint16_t* m_source = nullptr;
};

// Copies an RGB16 matrix of `rows` x `cols` pixels into its transpose
// (cols x rows), multi-threaded.
void RV_StreakTranspose(const uint16_t* in, uint16_t* out, int rows, int cols);

// ------------------------------------------------------------------ normalisation and merges

// M = the largest of the floats (from 0); sigma = A / M when M > 0, else 0;
// every float times sigma. Returns sigma.
float RV_StreakNormalise(float* glow, size_t count, float A);

enum RV_StreakMergeKind
{
    RV_STREAK_MERGE_ADDITIVE,   // min(1, base k + glow), glow at the same pixel
    RV_STREAK_MERGE_ALPHA,      // c + q g, g = k glow (turned index), q = (sum g + 1) / (sum c + 1)
    RV_STREAK_MERGE_DARKEN,     // c a + (1 - a) tint, a = max(0, 1 - sqrt(3 d)), d turned density
    RV_STREAK_MERGE_AVERAGE,    // path average / 65535
    RV_STREAK_MERGE_AVERAGE_TURNED  // the same at the turned index
};

// One merge over n stripes of the image rows, from v.base (and v.glow or
// v.averages) into v.dest; reads and writes only at the pixel it writes.
void RV_StreakMerge(RV_StreakMergeKind kind, RV_StreakValues& v, RV_Params* params);

// The merge tasks by their names.
void RV_Task_calcPixelKirlianMergeAdditiveReduced(TaskFuncParams tp);
void RV_Task_calcPixelKirlianMergeAlpha(TaskFuncParams tp);
void RV_Task_calcPixelKirlianMergeAlphaReduced(TaskFuncParams tp);
void RV_Task_calcPixelKirlianMergeDarkenReduced(TaskFuncParams tp);
void RV_Task_calcPixelSoftKirlianMergeReduced(TaskFuncParams tp);
void RV_Task_calcPixelFluidKirlianMergeReduced(TaskFuncParams tp);
// The luminance and gradient tasks.
void RV_TaskPre2_calcPixelKirlian(TaskFuncParams tp);
void RV_Task_calcPixelKirlianData(TaskFuncParams tp);
