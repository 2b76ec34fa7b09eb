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
//   7. the streak pass in chunks, each task taking its own run of the
//      chunk's rows or columns (RV_StreakPass) adding into an exact accumulator
//      (RV_StreakAccumulator) or writing their own path-average cell;
//   8. normalisation of a glow (RV_StreakNormalise) and one of the merges
//      (RV_StreakMerge).
// Each step prints "%8.2f ms <step>\r\n" through RV_StreakTimer.
//
// Determinism: streak tasks add into shared cells in 64-bit fixed point with
// atomic integer additions, which commute, so the sums (and so the image) are
// the same for any thread count, any task order and any way of gathering the
// additions first (RV_StreakPen, RV_StreakCache).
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
#include <optional>

#include "engine/core/RV_errors.h"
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
    int64_t* caches = nullptr;              // the pass tasks' private cell caches (RV_StreakCache), or null
    int cacheCount = 0;                     // how many: one per task of a chunk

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
// split as `split` says, task i with spare1 = i (it owns cache i of
// v.caches; without one cache per task the pass runs without them); wait,
// then progress _progressstart + _progressdelta * e / rows (also after an
// empty chunk).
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

// Adds a value to a cell; exact and order-independent.
inline void RV_StreakAdd(int64_t* cell, float value)
{
    __atomic_fetch_add(cell, RV_StreakCellValue(value), __ATOMIC_RELAXED);
}

// A pass task's private share of the exact accumulator: a direct-mapped
// table of cells (C values each) whose sums reach the shared cells with one
// atomic addition per value when another pixel takes the slot over, and in
// flush() or the destructor. Neighbouring streaks of one task run over the
// same cells again and again, so the shared cells see a small part of the
// additions and the tasks no longer fight over their cache lines; the sums
// are exact, so the result equals one addition per point. Without storage
// every addition goes straight to the shared cells.
enum
{
    RV_STREAK_CACHE_BITS = 17
};

// Words (int64) of one task's cache storage.
constexpr size_t RV_StreakCacheWords(int cellsPerPixel)
{
    return ((size_t)1 << RV_STREAK_CACHE_BITS) * (size_t)(cellsPerPixel + 1);
}

// The storage of the task `tp` of a streak pass (task i has spare1 = i), or
// null when the block has no caches.
inline int64_t* RV_StreakCacheStorage(const RV_StreakValues& v, const TaskFuncParams& tp, int cellsPerPixel)
{
    if (!v.caches || tp.spare1 < 0 || tp.spare1 >= v.cacheCount)
        return nullptr;
    return v.caches + (size_t)tp.spare1 * RV_StreakCacheWords(cellsPerPixel);
}

template <int C>
class RV_StreakCache
{
public:
    static constexpr size_t kSlots = (size_t)1 << RV_STREAK_CACHE_BITS;

    RV_StreakCache(int64_t* cells, int64_t* storage) : m_cells(cells), m_slots(storage)
    {
        if (m_slots)
            for (size_t s = 0; s < kSlots; ++s)
                m_slots[s * (C + 1)] = -1;
    }
    ~RV_StreakCache() { flush(); }
    RV_StreakCache(const RV_StreakCache&) = delete;
    RV_StreakCache& operator=(const RV_StreakCache&) = delete;

    // Adds values[0..C-1] (cell units) to pixel `pixel`.
    inline void add(size_t pixel, const int64_t* values)
    {
        if (!m_slots)
        {
            int64_t* at = m_cells + pixel * C;
            for (int c = 0; c < C; ++c)
                if (values[c] != 0)
                    __atomic_fetch_add(at + c, values[c], __ATOMIC_RELAXED);
            return;
        }
        int64_t* slot = m_slots + (pixel & (kSlots - 1)) * (C + 1);
        if (slot[0] == (int64_t)pixel)
        {
            for (int c = 0; c < C; ++c)
                slot[1 + c] += values[c];
            return;
        }
        evict(slot);
        slot[0] = (int64_t)pixel;
        for (int c = 0; c < C; ++c)
            slot[1 + c] = values[c];
    }
    void flush()
    {
        if (!m_slots)
            return;
        for (size_t s = 0; s < kSlots; ++s)
        {
            int64_t* slot = m_slots + s * (C + 1);
            evict(slot);
            slot[0] = -1;
        }
    }

private:
    inline void evict(const int64_t* slot)
    {
        if (slot[0] < 0)
            return;
        int64_t* at = m_cells + (size_t)slot[0] * C;
        for (int c = 0; c < C; ++c)
            if (slot[1 + c] != 0)
                __atomic_fetch_add(at + c, slot[1 + c], __ATOMIC_RELAXED);
    }

    int64_t* m_cells;
    int64_t* m_slots;
};

// The pen of one streak: points that follow each other on one pixel are
// summed privately and handed to the task's cache when the streak moves on
// (or in flush() / the destructor). The sums are exact, so the result equals
// one addition per point.
template <int C>
class RV_StreakPen
{
public:
    explicit RV_StreakPen(RV_StreakCache<C>& cache) : m_cache(cache) {}
    ~RV_StreakPen() { flush(); }
    RV_StreakPen(const RV_StreakPen&) = delete;
    RV_StreakPen& operator=(const RV_StreakPen&) = delete;

    // Adds values[0..C-1] to pixel `pixel`.
    inline void add(size_t pixel, const float* values)
    {
        if (pixel != m_pixel)
        {
            flush();
            m_pixel = pixel;
        }
        for (int c = 0; c < C; ++c)
            m_sum[c] += RV_StreakCellValue(values[c]);
    }
    inline void flush()
    {
        if (m_pixel == kNone)
            return;
        m_cache.add(m_pixel, m_sum);
        for (int c = 0; c < C; ++c)
            m_sum[c] = 0;
        m_pixel = kNone;
    }

private:
    static constexpr size_t kNone = ~(size_t)0;
    RV_StreakCache<C>& m_cache;
    size_t m_pixel = kNone;
    int64_t m_sum[C] = {};
};

// ------------------------------------------------------------------ shared set-up
// The glow's, smoke's and fire's buffers up to their gradient data: the
// reduced image of the local-contrast pre-pass, the luminance plane (the
// scratch buffer), the gradient data, an accumulator of `cellsPerPixel`
// cells a pixel and one RV_StreakCache storage per stripe (v.caches),
// obtained in that order. prepare() runs the pre-pass, the
// luminance and the weight tables with their timing lines ("reduce
// LocalContrast", "create tables"), points v.input at the reduced image and
// v.gradient at the gradient data, and gives -1 when a buffer is missing.
struct RV_StreakSetup
{
    std::optional<RV_ScopedArray<uint16_t>> reduced;
    std::optional<RV_ScopedArray<uint16_t>> gradient;
    std::optional<RV_StreakAccumulator> accumulator;
    std::optional<RV_ScopedArray<int64_t>> caches;
    int prepare(RV_StreakValues& v, const uint16_t* source, RV_Params* params, size_t cellsPerPixel,
                RV_StreakTimer& timer);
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
