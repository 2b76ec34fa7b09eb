// Global alignment searches: shift, rotation and zoom of one exposure
// against the reference bitmap of the series' master exposure.
//
// Each search compares the exposure's threshold bitmap, transformed by a
// candidate, with the reference bitmap on a sample grid, keeps the candidate
// that agrees best, warps the RGB16 image accordingly and keeps the result
// only when the agreement measurably improved (see RV_alignframe.h).
//
// Parameters and ranges (tuning values of the loaded quality preset):
// - shift: range (width + height) / 2 x scroll radius x the caller's radius
//   (0.2 .. 1) on each axis, about 37 samples per row and column, then the
//   found shift and its eight neighbours on every second pixel (of a frame
//   at most 1024 pixels long: larger frames on proportionally fewer);
// - rotation: angles up to the preset's maximum in quadratic steps, pivots on
//   a grid around the centre, about 80 or 100 samples per row and column,
//   then eighths of the best angle at every pivot on every third pixel (as
//   for the shift, counted on at most 1024 pixels); a
//   turn that moves no corner by a whole pixel about the centre is refused;
// - zoom: scales 1 +- percent in coarse steps, then a fine pass around the
//   best one, pivots as for rotation.
// Results: 0 aligned, -1 no memory or no reference bitmap, -2 missing image,
// -3 unusable image, -4 already congruent, -5 nothing (good enough) found;
// on every non-zero result the image is unchanged.
//
// These are job functions: the HDR model runs one per exposure on its job
// threads, each with its own workspace. They read the tuning values, the zoom
// table, the luminance weights and the reference bitmap, and write only their
// own image, workspace and outputs. Within a job the whole-frame passes run
// in row stripes and the candidates of a search on the task pool: each is
// scored against the best score of the finished candidates before it and
// the scores are then taken in search order, which picks exactly the
// candidate one candidate after the other would (a score cut short by the
// early stop never exceeds the bound it was given, and a candidate the stop
// would have cut cannot beat the best score anyway). With the vector paths
// on (WideLanesMode) the samples of a row are compared a run of lanes at a
// time, with the same positions and counts.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/fusion/RV_alignsearch.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/fusion/RV_alignframe.h"
#include "engine/fusion/RV_alignpresets.h"
#include "engine/fusion/RV_fusionstripes.h"
#include "engine/core/RV_memory.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The comparisons of one sample row, a run of samples at a time: the
// exposure's bitmap at the candidate's positions against the reference's
// samples, the counts of equal and of marked samples added to `matches` and
// `excluded`. The bitmaps are read as 32-bit words (RV_GatherBytes: none
// beyond a bitmap's end), so the callers take these only for bitmaps of at
// least four and fewer than 2^31 pixels. Lanes beyond the row's samples are
// masked off and never counted.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// `left` (at least 1) of the reference's samples from `samples` on, one a
// lane (the lanes beyond them 0); nothing beyond them is read.
hn::Vec<RV_DI> loadSamples(const uint8_t* samples, size_t left)
{
    const RV_DI di;
    const RV_D8 d8;
    if (left >= hn::Lanes(di))
        return hn::BitCast(di, RV_LoadU8(di, samples));
    return hn::BitCast(di, hn::PromoteTo(RV_DU(), RV_LoadN(d8, samples, left)));
}

// The bitmap's samples at `at` in the lanes of `valid` compared with
// `reference`.
void countSamples(const uint8_t* bitmap, size_t size, hn::Mask<RV_DI> valid, hn::Vec<RV_DI> at,
                  hn::Vec<RV_DI> reference, long long& matches, long long& excluded)
{
    const RV_DI di;
    const auto v = RV_GatherBytes(di, bitmap, size, valid, at);
    excluded += (long long)hn::CountTrue(di, hn::And(valid, hn::Eq(v, hn::Set(di, RV_MTB_EXCLUDED))));
    matches += (long long)hn::CountTrue(di, hn::And(valid, hn::Eq(v, reference)));
}

// One sample row of the zoom's comparison: the exposure's row `expRow`
// (offset into its bitmap) at the columns of the table against the
// reference's samples from offset `refRow` on, every stepX-th (or, where
// given, `samples`, the row's samples in a row).
void zoomRowWide(const uint8_t* referenceBitmap, const uint8_t* samples, const uint8_t* bitmap, int width,
                 int height, int expRow, int refRow, int stepX, const int32_t* columns, int count, int& matches,
                 int& excluded)
{
    const RV_DI di;
    const int n = (int)hn::Lanes(di);
    const size_t size = (size_t)width * (size_t)height;
    const auto lanes = hn::Iota(di, 0);
    long long m = 0, e = 0;
    for (int j0 = 0; j0 < count; j0 += n)
    {
        const size_t left = (size_t)(count - j0);
        const auto valid = hn::FirstN(di, left);
        const auto column = left >= (size_t)n ? hn::LoadU(di, columns + j0) : RV_LoadN(di, columns + j0, left);
        const auto at = hn::Add(hn::Set(di, expRow), column);
        const auto reference =
            samples ? loadSamples(samples + j0, left)
                    : RV_GatherBytes(di, referenceBitmap, size, valid,
                                     hn::Add(hn::Set(di, refRow), hn::Mul(hn::Add(hn::Set(di, j0), lanes),
                                                                          hn::Set(di, stepX))));
        countSamples(bitmap, size, valid, at, reference, m, e);
    }
    matches += (int)m;
    excluded += (int)e;
}

// One sample row of rotateScore: the same source positions (a multiply and
// an add, each rounded on its own, as the column table's products are), the
// same nearest sample (a position outside the exposure, or one that is not a
// number, counts as outside) and the same counts.
void rotateRowWide(const uint8_t* referenceBitmap, const uint8_t* samples, const uint8_t* bitmap, int width,
                   int height, int r, int stepX, int columns, float startX, float startY, float stepSrcX,
                   float stepSrcY, long long& matches, long long& excluded)
{
    const RV_DF df;
    const RV_DI di;
    const int n = (int)hn::Lanes(di);
    const size_t size = (size_t)width * (size_t)height;
    const auto lanes = hn::Iota(di, 0);
    const auto half = hn::Set(df, 0.5f), x0 = hn::Set(df, startX), y0 = hn::Set(df, startY);
    const auto dx = hn::Set(df, stepSrcX), dy = hn::Set(df, stepSrcY);
    const auto fWidth = hn::Set(df, (float)width), fHeight = hn::Set(df, (float)height);
    long long m = 0, e = 0;
    for (int j0 = 0; j0 < columns; j0 += n)
    {
        const size_t left = (size_t)(columns - j0);
        const auto inRow = hn::FirstN(di, left);
        const auto column = hn::Mul(hn::Add(hn::Set(di, j0), lanes), hn::Set(di, stepX));
        const auto offset = hn::ConvertTo(df, column);
        // nearestSample: floor(position + 0.5), inside when 0 <= it < size
        // (whole numbers below 2^24 compare as their ints do).
        const auto fx = hn::Floor(hn::Add(hn::Add(x0, hn::Mul(offset, dx)), half));
        const auto fy = hn::Floor(hn::Add(hn::Add(y0, hn::Mul(offset, dy)), half));
        const auto insideX = hn::And(hn::Ge(fx, hn::Zero(df)), hn::Lt(fx, fWidth));
        const auto insideY = hn::And(hn::Ge(fy, hn::Zero(df)), hn::Lt(fy, fHeight));
        const auto valid = hn::And(inRow, hn::RebindMask(di, hn::And(insideX, insideY)));
        const auto fValid = hn::RebindMask(df, valid);
        const auto at = hn::Add(hn::Mul(RV_TruncateWhere(df, fValid, fy), hn::Set(di, width)),
                                RV_TruncateWhere(df, fValid, fx));
        const auto reference =
            samples ? loadSamples(samples + j0, left)
                    : RV_GatherBytes(di, referenceBitmap, size, valid, hn::Add(hn::Set(di, r * width), column));
        countSamples(bitmap, size, valid, at, reference, m, e);
    }
    matches += m;
    excluded += e;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace
{
constexpr int kColumnTableSize = 30000;
constexpr float kPi = 3.14159265358979f;


inline int sampleStep(int size, int rate)
{
    const int step = rate > 0 ? size / rate : size;
    return step < 1 ? 1 : step;
}

// The fine passes sample a frame at most as densely as a frame of this many
// pixels on its long side: on a camera-size frame more samples cost time
// (seconds at 24 MP) without telling the candidates apart any better.
constexpr int kFineFrameSide = 1024;

// The long side of a frame as the fine passes count it.
inline int fineSide(int width, int height)
{
    const int side = width > height ? width : height;
    return side < kFineFrameSide ? side : kFineFrameSide;
}

// Whether a candidate that has `matches` equal and `excluded` marked samples
// so far, with `left` samples still to compare out of `total`, can still
// score above `best` (the share of equal samples among the unmarked ones):
// the share is highest when all the rest match, or when all the rest are
// marked.
inline bool canStillWin(long long matches, long long excluded, long long left, long long total, float best)
{
    const long long counted = total - excluded;
    if (counted <= 0)
        return false;
    const float allMatch = (float)(matches + left) / (float)counted;
    const float allMarked = counted > left ? (float)matches / (float)(counted - left) : 1.0f;
    return (allMatch > allMarked ? allMatch : allMarked) > best;
}

// The bitmap sample a candidate's source position falls on: the nearest
// one. (Cutting the position off would move every position that lands a
// hair below a whole pixel a full pixel away: any turn or scale then loses
// against the unmoved candidate, whose positions are exact.)
inline int nearestSample(float v)
{
    return (int)std::floor(v + 0.5f);
}

// One candidate of a rotation or zoom search: angle or scale, and pivot.
struct Candidate
{
    float value, pivotX, pivotY;
};

// Column tables for the tasks of a candidate batch: one per task, each of
// `floats` values (falls back to the caller's one table and one task when
// there is no memory).
class BatchTables
{
public:
    BatchTables(int tasks, size_t bytesPerTable, void* fallback)
        : m_bytes(bytesPerTable), m_fallback(fallback)
    {
        if (tasks > 1)
            m_tables = RV_Alloc(RV_SafeSize(bytesPerTable, (size_t)tasks));
        m_tasks = m_tables ? tasks : 1;
    }
    ~BatchTables() { RV_Free(m_tables); }
    BatchTables(const BatchTables&) = delete;
    BatchTables& operator=(const BatchTables&) = delete;
    int tasks() const { return m_tasks; }
    void* table(int task) const
    {
        return m_tables ? static_cast<uint8_t*>(m_tables) + (size_t)task * m_bytes : m_fallback;
    }

private:
    size_t m_bytes;
    void* m_fallback;
    void* m_tables = nullptr;
    int m_tasks = 1;
};

// The number of tasks the candidate batches of one search use.
inline int candidateTasks()
{
    const int n = RV_StripeCount();
    return n < 1 ? 1 : (n > 32 ? 32 : n);
}

// Scores the candidates and takes them in search order as one loop of
// `if (score(c, best) > best) take it` would, with the candidates spread
// over the tasks. score(candidate, bound, table) returns the candidate's
// score with the early stop at bound (none for bound 0). Returns the index
// of the candidate taken last, -1 when none beat the best score given.
//
// The tasks take the candidates in order as they come free, and each
// candidate is scored against the best score known from the candidates
// before it that are done. Such a bound never exceeds the best score that
// the loop would hold at that candidate: a finished score is either exact
// or was cut short below its own bound. So a candidate cut short could not
// have been taken, every candidate the loop takes is scored exactly, and
// reading the scores in order afterwards takes the same candidates, whatever
// the tasks' timing (only the values of the candidates cut short vary).
template <class Score>
int bestCandidate(const Candidate* candidates, int count, float& best, const BatchTables& tables, Score&& score)
{
    int taken = -1;
    const int tasks = std::min(tables.tasks(), count);
    if (tasks <= 1)
    {
        for (int i = 0; i < count; ++i)
        {
            const float v = score(candidates[i], best, tables.table(0));
            if (v > best)
            {
                best = v;
                taken = i;
            }
        }
        return taken;
    }
    std::vector<float> scores((size_t)count);
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[(size_t)count]);
    for (int i = 0; i < count; ++i)
        done[i].store(false, std::memory_order_relaxed);
    std::atomic<int> next{0};
    const float start = best;
    rv_fusion::runStripes(tasks, tasks, [&](int, int, int task) {
        void* table = tables.table(task);
        // The best score of the candidates 0 .. known - 1, all done.
        float known = start;
        int prefix = 0;
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed))
        {
            while (prefix < i && done[prefix].load(std::memory_order_acquire))
                known = std::max(known, scores[(size_t)prefix++]);
            float bound = known;
            for (int j = prefix; j < i; ++j)
                if (done[j].load(std::memory_order_acquire))
                    bound = std::max(bound, scores[(size_t)j]);
            scores[(size_t)i] = score(candidates[i], bound, table);
            done[i].store(true, std::memory_order_release);
        }
    });
    for (int i = 0; i < count; ++i)
        if (scores[(size_t)i] > best)
        {
            best = scores[(size_t)i];
            taken = i;
        }
    return taken;
}

// ---------------------------------------------------------------------------
// Shift

// Sampled agreement of the reference bitmap at (x, y) with the exposure's
// bitmap at (x + dx, y + dy) over the overlap. Returns true and raises best
// when the candidate beats it.
bool scoreShift(const uint8_t* reference, const uint8_t* bitmap, int width, int height, int dx,
                int dy, int stepX, int stepY, float& best)
{
    const int y0 = dy < 0 ? -dy : 0;
    const int y1 = dy > 0 ? height - dy : height;
    const int x0 = dx < 0 ? -dx : 0;
    const int x1 = dx > 0 ? width - dx : width;
    if (y1 <= y0 || x1 <= x0)
        return false;
    const long long rows = (y1 - y0 + stepY - 1) / stepY;
    const long long columns = (x1 - x0 + stepX - 1) / stepX;
    const long long samples = rows * columns;
    long long matches = 0, excluded = 0;
    long long rowsLeft = rows;
    for (int y = y0; y < y1; y += stepY)
    {
        const uint8_t* ref = reference + (size_t)y * width;
        const uint8_t* exp = bitmap + (size_t)(y + dy) * width + dx;
        for (int x = x0; x < x1; x += stepX)
        {
            excluded += exp[x] == RV_MTB_EXCLUDED;
            matches += ref[x] == exp[x];
        }
        --rowsLeft;
        if (!canStillWin(matches, excluded, rowsLeft * columns, samples, best))
            return false;
    }
    const long long counted = samples - excluded;
    if (counted > 0 && (float)matches > (float)counted * best)
    {
        best = (float)matches / (float)counted;
        return true;
    }
    return false;
}

// Offsets of one search phase: phase 0 is {0}, phase 1 is -1 .. -range,
// phase 2 is +1 .. +range.
inline int phaseCount(int phase, int range)
{
    return phase == 0 ? 1 : range;
}
inline int phaseOffset(int phase, int index)
{
    return phase == 0 ? 0 : (phase == 1 ? -(index + 1) : index + 1);
}

void searchShift(const RV_AlignFrame& frame, float radius, int& bestDx, int& bestDy)
{
    const RV_AlignTuning& t = frame.tuning();
    const int width = frame.width(), height = frame.height();
    int range = (int)((float)(width + height) * 0.5f * t.scrollRadius * radius);
    if (range < 0)
        range = 0;
    const int stepX = sampleStep(width, t.scrollSampleRate);
    const int stepY = sampleStep(height, t.scrollSampleRate);
    const int stopX = t.scrollEqualLinesXStop / 2;
    const int stopY = t.scrollEqualLinesYStop / 2;
    const uint8_t* reference = frame.referenceBitmap();
    const uint8_t* bitmap = frame.bitmap();

    float best = 0.0f;
    bestDx = 0;
    bestDy = 0;
    bool done = false;
    for (int phaseY = 0; phaseY < 3 && !done; ++phaseY)
    {
        int unchangedY = 0;
        const int countY = phaseCount(phaseY, range);
        for (int iy = 0; iy < countY && !done; ++iy)
        {
            const int dy = phaseOffset(phaseY, iy);
            const float bestBeforeRow = best;
            for (int phaseX = 0; phaseX < 3 && !done; ++phaseX)
            {
                int unchangedX = 0;
                const int countX = phaseCount(phaseX, range);
                for (int ix = 0; ix < countX; ++ix)
                {
                    if (best >= 0.99f)
                    {
                        done = true;
                        break;
                    }
                    const int dx = phaseOffset(phaseX, ix);
                    if (scoreShift(reference, bitmap, width, height, dx, dy, stepX, stepY, best))
                    {
                        bestDx = dx;
                        bestDy = dy;
                        unchangedX = 0;
                    }
                    else if (ix > 0 && ++unchangedX >= stopX)
                        break;
                }
            }
            if (done)
                break;
            if (best != bestBeforeRow)
                unchangedY = 0;
            else if (iy > 0 && ++unchangedY >= stopY)
                break;
        }
    }
}

// The coarse search compares some 37 samples per row and column: enough to
// find the right neighbourhood, but between two neighbouring whole-pixel
// shifts (a frame that moved by half a pixel fits both about as well) the
// choice rests on a few dozen samples, and those that lie in the noise of
// a class threshold flip with every frame's noise. How far the loading's
// noise reduction had smoothed that noise then decided by a pixel where a
// frame went. The shift found and its eight neighbours are therefore
// compared once more on every second pixel of every second row, the found
// one first (it keeps a tie); the unmoved frame may win too.
void refineShift(const RV_AlignFrame& frame, int& bestDx, int& bestDy)
{
    const int width = frame.width(), height = frame.height();
    const int fineRate = fineSide(width, height) / 2;
    const int stepX = sampleStep(width, fineRate), stepY = sampleStep(height, fineRate);
    const int cx = bestDx, cy = bestDy;
    float best = 0.0f;
    scoreShift(frame.referenceBitmap(), frame.bitmap(), width, height, cx, cy, stepX, stepY, best);
    for (int k = 0; k < 9; ++k)
    {
        const int i = k % 3 - 1, j = k / 3 - 1;
        if (i == 0 && j == 0)
            continue;
        if (scoreShift(frame.referenceBitmap(), frame.bitmap(), width, height, cx + i, cy + j, stepX, stepY, best))
        {
            bestDx = cx + i;
            bestDy = cy + j;
        }
    }
}

// out(x, y) = image(clamp(x + dx), clamp(y + dy)): the content moves by
// (-dx, -dy) whole pixels, edge pixels repeat.
void warpShift(const uint16_t* image, uint16_t* out, int width, int height, int dx, int dy)
{
    const int x0 = dx < 0 ? (-dx < width ? -dx : width) : 0;           // first column read in place
    const int x1 = dx > 0 ? (width - dx > 0 ? width - dx : 0) : width; // end of that run
    rv_fusion::runStripes(height, rv_fusion::stripeCount(width, height), [&](int ys, int ye, int) {
        for (int y = ys; y < ye; ++y)
        {
            const uint16_t* src = image + (size_t)RV_iclamp(y + dy, 0, height - 1) * width * 3;
            uint16_t* dst = out + (size_t)y * width * 3;
            for (int x = 0; x < x0; ++x)
                std::memcpy(dst + (size_t)x * 3, src, 6);
            if (x1 > x0)
                std::memcpy(dst + (size_t)x0 * 3, src + (size_t)(x0 + dx) * 3, (size_t)(x1 - x0) * 6);
            const uint16_t* last = src + (size_t)(width - 1) * 3;
            for (int x = x1 > x0 ? x1 : x0; x < width; ++x)
                std::memcpy(dst + (size_t)x * 3, last, 6);
        }
    });
}

// ---------------------------------------------------------------------------
// Rotation

struct Corners
{
    // (0, 0), (width, 0), (0, height), (width, height) after the transform.
    float x00, y00, x10, y10, x01, y01, x11, y11;
};

// Each corner turned about the pivot by the angle: at distance r and angle
// phi from the pivot it moves to angle phi + angle. Written with the angle's
// sine and cosine, which keeps the corners exact for angle 0, so that the
// sampled positions of the identity truncate to the sample itself.
Corners rotatedCorners(int width, int height, float angle, float pivotX, float pivotY)
{
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto rotate = [&](float cx, float cy, float& ox, float& oy) {
        const float dx = cx - pivotX, dy = cy - pivotY;
        ox = pivotX + (dx * cs - dy * sn);
        oy = pivotY + (dx * sn + dy * cs);
    };
    Corners c;
    rotate(0.0f, 0.0f, c.x00, c.y00);
    rotate((float)width, 0.0f, c.x10, c.y10);
    rotate(0.0f, (float)height, c.x01, c.y01);
    rotate((float)width, (float)height, c.x11, c.y11);
    return c;
}

// The point at row y of the edge from a (row 0) to b (row height): a blend
// by y / height, written so that an unturned edge gives the row exactly.
inline float rowPoint(float a, float b, int y, int height)
{
    return a + (b - a) * (float)y / (float)height;
}

inline bool nearCentre(int width, int height, float pivotX, float pivotY)
{
    return std::fabs(pivotX - (float)width * 0.5f) < 0.001f &&
           std::fabs(pivotY - (float)height * 0.5f) < 0.001f;
}

// Pivot on the grid around the centre: offset i of c steps on each side.
inline float pivotAt(int size, int offset, int steps)
{
    return (float)size * 0.5f + (float)offset / (float)(steps + 1) * (float)size * 0.5f;
}

void warpRotate(const uint16_t* image, uint16_t* out, int width, int height, const Corners& c,
                int interpolation)
{
    rv_fusion::runStripes(height, rv_fusion::stripeCount(width, height), [&](int ys, int ye, int) {
        std::memcpy(out + (size_t)ys * width * 3, image + (size_t)ys * width * 3, (size_t)(ye - ys) * width * 6);
        for (int y = ys; y < ye; ++y)
        {
            const float lx = rowPoint(c.x00, c.x01, y, height), ly = rowPoint(c.y00, c.y01, y, height);
            const float rx = rowPoint(c.x10, c.x11, y, height), ry = rowPoint(c.y10, c.y11, y, height);
            uint16_t* dst = out + (size_t)y * width * 3;
            for (int x = 0; x < width; ++x)
            {
                const float sx = lx + (float)x * (rx - lx) / (float)width;
                const float sy = ly + (float)x * (ry - ly) / (float)width;
                const int ix = (int)sx, iy = (int)sy;
                if (ix < 0 || ix >= width || iy < 0 || iy >= height)
                    continue;
                if (interpolation < 1)
                    std::memcpy(dst + (size_t)x * 3, image + ((size_t)iy * width + ix) * 3, 6);
                else
                    RV_tex2D16intAlignToUShort(width, height, image, dst + (size_t)x * 3, sx, sy);
            }
        }
    });
}

// ---------------------------------------------------------------------------
// Zoom

void warpZoom(const uint16_t* image, uint16_t* out, int width, int height, float scale,
              float pivotX, float pivotY, int interpolation)
{
    const float x0 = pivotX - pivotX * scale, x1 = pivotX + ((float)width - pivotX) * scale;
    const float y0 = pivotY - pivotY * scale, y1 = pivotY + ((float)height - pivotY) * scale;
    const float step = (x1 - x0) / (float)width;
    const float last = x0 + (float)(width - 1) * step;
    // A smaller scale reaches every output pixel; copying first keeps the
    // buffer defined whatever the rounding at the borders.
    rv_fusion::runStripes(height, rv_fusion::stripeCount(width, height), [&](int ys, int ye, int) {
        std::memcpy(out + (size_t)ys * width * 3, image + (size_t)ys * width * 3, (size_t)(ye - ys) * width * 6);
        for (int y = ys; y < ye; ++y)
        {
            const float t = (float)y / (float)height;
            const float sy = y0 * (1.0f - t) + y1 * t;
            const int iy = (int)sy;
            if (iy < 0 || iy >= height)
                continue;
            uint16_t* dst = out + (size_t)y * width * 3;
            if (interpolation < 1)
            {
                const uint16_t* src = image + (size_t)iy * width * 3;
                float sx = x0;
                for (int x = 0; x < width; ++x, sx += step)
                {
                    const int ix = (int)sx;
                    if (ix >= 0 && ix < width)
                        std::memcpy(dst + (size_t)x * 3, src + (size_t)ix * 3, 6);
                }
            }
            else if (x0 >= 0.0f && last < (float)width)
                RV_line2D16intAlignToUShort(width, height, image, dst, x0, step, sy);
            else
                RV_lineclip2D16intAlignToUShort(width, height, image, dst, x0, step, sy);
        }
    });
}
}  // namespace

// ---------------------------------------------------------------------------

int RV_UI_buildAlignmentScroll(void* workspace, const uint16_t* referenceImage, uint16_t* image,
                               int width, int height, float* congruenceBefore,
                               float* congruenceAfter, int* left, int* top, int* right,
                               int* bottom, const uint8_t* referenceBitmap, float /*quality*/,
                               float radius)
{
    if (!left || !top || !right || !bottom)
        return RV_ERR_NOBUFFER;
    *left = 0;
    *top = 0;
    *right = width;
    *bottom = height;

    RV_AlignFrame frame;
    int result = frame.begin(workspace, referenceImage, image, width, height, referenceBitmap, 0,
                             true, congruenceBefore, congruenceAfter);
    if (result != RV_OK)
        return result;

    int dx = 0, dy = 0;
    searchShift(frame, radius, dx, dy);
    if (dx == 0 && dy == 0)
        return RV_ERR_NOT_FOUND;
    refineShift(frame, dx, dy);
    if (dx == 0 && dy == 0)
        return RV_ERR_NOT_FOUND;

    warpShift(image, frame.work(), width, height, dx, dy);
    result = frame.finish(image);
    if (result == RV_OK)
    {
        *left = -dx;
        *top = -dy;
        *right = width - dx;
        *bottom = height - dy;
    }
    return result;
}

namespace
{
HWY_EXPORT(zoomRowWide);
HWY_EXPORT(rotateRowWide);

// Whether a bitmap of width x height pixels is compared a run of lanes at a
// time: with the vector paths on, from four pixels (the words the gathers
// read) to the largest count of 32-bit offsets, and sides that a float holds
// exactly (the positions are compared with them as floats).
inline bool wideSamples(int width, int height)
{
    const long long pixels = (long long)width * height;
    return RV_WideLanes() && pixels >= 4 && pixels <= 0x7FFFFF00 && width <= (1 << 24) && height <= (1 << 24);
}

// Whether the scores read the reference's samples from a row of their own
// (the comparisons a run of lanes at a time do).
inline bool readsSampleRows()
{
    return RV_WideLanes();
}

// The number of samples, and the reference bitmap's samples themselves row
// after row, at `rate` samples per row and column (for rotateScore's
// `samples`); no samples (0) where the scores do not read them.
size_t referenceSampleCount(int width, int height, int rate)
{
    if (!readsSampleRows())
        return 0;
    const int stepX = sampleStep(width, rate), stepY = sampleStep(height, rate);
    return (size_t)((width + stepX - 1) / stepX) * (size_t)((height + stepY - 1) / stepY);
}
void referenceSamples(const uint8_t* referenceBitmap, int width, int height, int rate, uint8_t* out)
{
    const int stepX = sampleStep(width, rate), stepY = sampleStep(height, rate);
    const int columns = (width + stepX - 1) / stepX;
    for (int r = 0; r < height; r += stepY, out += columns)
    {
        const uint8_t* ref = referenceBitmap + (size_t)r * width;
        for (int j = 0; j < columns; ++j)
            out[j] = ref[(size_t)j * stepX];
    }
}

// The score of one rotation with `rate` samples per row and column. With the
// vector paths the reference's samples are read from `samples` (made by
// referenceSamples for the same rate) where given.
float rotateScore(float* columnTable, const uint8_t* referenceBitmap, const uint8_t* bitmap, int width, int height,
                  float angle, float pivotX, float pivotY, float bestSoFar, int rate,
                  const uint8_t* samples = nullptr)
{
    const Corners c = rotatedCorners(width, height, angle, pivotX, pivotY);
    const int stepX = sampleStep(width, rate), stepY = sampleStep(height, rate);
    const long long divisor = (long long)(width / stepX) * height / stepY;
    const long long columns = (width + stepX - 1) / stepX;
    const long long rows = (height + stepY - 1) / stepY;

    const float stepSrcX = (c.x10 - c.x00) / (float)width;
    const float stepSrcY = (c.y10 - c.y00) / (float)width;
    const bool table = columnTable && width <= kColumnTableSize - 1;
    const bool wide = wideSamples(width, height);
    if (table && !wide)
        for (long long j = 0; j < columns; ++j)
        {
            const float offset = (float)(j * stepX);
            columnTable[2 * j] = offset * stepSrcX;
            columnTable[2 * j + 1] = offset * stepSrcY;
        }

    long long matches = 0, excluded = 0;
    long long k = 0;
    for (int r = 0; r < height; r += stepY, ++k)
    {
        const float startX = rowPoint(c.x00, c.x01, r, height);
        const float startY = rowPoint(c.y00, c.y01, r, height);
        const uint8_t* ref = referenceBitmap + (size_t)r * width;
        if (wide)
            HWY_DYNAMIC_DISPATCH(rotateRowWide)(referenceBitmap, samples ? samples + k * columns : nullptr, bitmap,
                                                width, height, r, stepX, (int)columns, startX, startY, stepSrcX,
                                                stepSrcY, matches, excluded);
        else
        for (long long j = 0; j < columns; ++j)
        {
            float sx, sy;
            if (table)
            {
                sx = startX + columnTable[2 * j];
                sy = startY + columnTable[2 * j + 1];
            }
            else
            {
                const float offset = (float)(j * stepX);
                sx = startX + offset * stepSrcX;
                sy = startY + offset * stepSrcY;
            }
            const int ix = nearestSample(sx), iy = nearestSample(sy);
            if (ix >= 0 && ix < width && iy >= 0 && iy < height)
            {
                const uint8_t v = bitmap[(size_t)iy * width + ix];
                excluded += v == RV_MTB_EXCLUDED;
                matches += v == ref[j * stepX];
            }
        }
        // Samples that fall outside the exposure count as misses.
        if (bestSoFar > 0.0f && !canStillWin(matches, excluded, (rows - k - 1) * columns, divisor, bestSoFar))
            break;
    }
    return divisor > excluded ? (float)matches / (float)(divisor - excluded) : 0.0f;
}
}  // namespace

float RV_buildAlignmentRotateSingle(float* columnTable, const uint8_t* referenceBitmap,
                                    const uint8_t* bitmap, int width, int height, float angle,
                                    float pivotX, float pivotY, float bestSoFar)
{
    if (!referenceBitmap || !bitmap || width < 1 || height < 1)
        return 0.0f;
    const int rate = nearCentre(width, height, pivotX, pivotY) ? RV_align_rotate_abtastrateC
                                                               : RV_align_rotate_abtastrate;
    return rotateScore(columnTable, referenceBitmap, bitmap, width, height, angle, pivotX, pivotY, bestSoFar,
                       rate);
}

namespace
{
// The score of one zoom with `rate` samples per row and column; with the
// vector paths the reference's samples are read from `samples` (see
// rotateScore) where given.
float zoomScore(int32_t* columnTable, const uint8_t* referenceBitmap, const uint8_t* bitmap, int width, int height,
                float scale, float pivotX, float pivotY, float bestSoFar, int rate, const uint8_t* samples)
{
    const int stepX = sampleStep(width, rate), stepY = sampleStep(height, rate);

    if (!columnTable || width > kColumnTableSize - 1 || height > kColumnTableSize - 1)
    {
        // Very large images: positions per sample, no early stop.
        long long validRows = 0, validColumns = 0, matches = 0, excluded = 0;
        for (int j = 0; j < width; j += stepX)
        {
            const int sx = nearestSample(pivotX + ((float)j - pivotX) * scale);
            validColumns += sx >= 0 && sx < width;
        }
        for (int r = 0; r < height; r += stepY)
        {
            const int sy = nearestSample(pivotY + ((float)r - pivotY) * scale);
            if (sy < 0 || sy >= height)
                continue;
            ++validRows;
            const uint8_t* ref = referenceBitmap + (size_t)r * width;
            const uint8_t* exp = bitmap + (size_t)sy * width;
            for (int j = 0; j < width; j += stepX)
            {
                const int sx = nearestSample(pivotX + ((float)j - pivotX) * scale);
                if (sx >= 0 && sx < width)
                {
                    excluded += exp[sx] == RV_MTB_EXCLUDED;
                    matches += exp[sx] == ref[j];
                }
            }
        }
        const long long total = validRows * validColumns - excluded;
        return total > 0 ? (float)matches / (float)total : 0.0f;
    }

    // Source columns of the contiguous run of sample columns inside the image.
    int firstColumn = -1, columnCount = 0;
    {
        float sx = pivotX + (0.0f - pivotX) * scale;
        const float step = (float)stepX * scale;
        int index = 0;
        for (int j = 0; j < width; j += stepX, ++index, sx += step)
        {
            const int ix = nearestSample(sx);
            if (ix >= 0 && ix < width)
            {
                if (firstColumn < 0)
                    firstColumn = index;
                if (index == firstColumn + columnCount)
                    columnTable[columnCount++] = ix;
            }
        }
    }
    if (columnCount == 0)
        return 0.0f;

    // Valid sample rows, then the comparison with the allowed mismatches.
    const float rowStep = (float)stepY * scale;
    long long validRows = 0;
    {
        float sy = pivotY + (0.0f - pivotY) * scale;
        for (int r = 0; r < height; r += stepY, sy += rowStep)
        {
            const int iy = nearestSample(sy);
            validRows += iy >= 0 && iy < height;
        }
    }
    const long long total = validRows * columnCount;
    if (total == 0)
        return 0.0f;
    const bool limited = bestSoFar > 0.0f;
    const bool wide = wideSamples(width, height);
    const int sampleColumns = (width + stepX - 1) / stepX;

    long long matches = 0, excluded = 0, compared = 0;
    float sy = pivotY + (0.0f - pivotY) * scale;
    for (int r = 0; r < height; r += stepY, sy += rowStep)
    {
        const int iy = nearestSample(sy);
        if (iy < 0 || iy >= height)
            continue;
        const uint8_t* ref = referenceBitmap + (size_t)r * width + (size_t)firstColumn * stepX;
        const uint8_t* exp = bitmap + (size_t)iy * width;
        int rowMatches = 0, rowExcluded = 0;
        if (wide)
            HWY_DYNAMIC_DISPATCH(zoomRowWide)(
                referenceBitmap, samples ? samples + (size_t)(r / stepY) * sampleColumns + firstColumn : nullptr,
                bitmap, width, height, iy * width, r * width + firstColumn * stepX, stepX, columnTable, columnCount,
                rowMatches, rowExcluded);
        else
        for (int j = 0; j < columnCount; ++j)
        {
            const uint8_t v = exp[columnTable[j]];
            rowExcluded += v == RV_MTB_EXCLUDED;
            rowMatches += v == ref[(size_t)j * stepX];
        }
        matches += rowMatches;
        excluded += rowExcluded;
        compared += columnCount;
        if (limited && !canStillWin(matches, excluded, total - compared, total, bestSoFar))
            break;
    }
    return total > excluded ? (float)matches / (float)(total - excluded) : 0.0f;
}
}  // namespace

float RV_buildAlignmentZoomSingle(int32_t* columnTable, const uint8_t* referenceBitmap,
                                  const uint8_t* bitmap, int width, int height, float scale,
                                  float pivotX, float pivotY, float bestSoFar)
{
    if (!referenceBitmap || !bitmap || width < 1 || height < 1)
        return 0.0f;
    const int rate = nearCentre(width, height, pivotX, pivotY) ? RV_align_zoom_abtastrateC
                                                               : RV_align_zoom_abtastrate;
    return zoomScore(columnTable, referenceBitmap, bitmap, width, height, scale, pivotX, pivotY, bestSoFar, rate,
                     nullptr);
}

int RV_UI_buildAlignmentRotate(int /*pass*/, void* workspace, const uint16_t* referenceImage,
                               uint16_t* image, int width, int height, int interpolation,
                               float* congruenceBefore, float* congruenceAfter, int* left,
                               int* top, int* right, int* bottom, const uint8_t* referenceBitmap,
                               float /*quality*/, float /*lowShare*/, float /*highShare*/)
{
    if (!left || !top || !right || !bottom)
        return RV_ERR_NOBUFFER;
    RV_AlignFrame frame;
    int result = frame.begin(workspace, referenceImage, image, width, height, referenceBitmap,
                             sizeof(float) * 2 * kColumnTableSize, false, congruenceBefore,
                             congruenceAfter);
    if (result != RV_OK)
        return result;

    const RV_AlignTuning& t = frame.tuning();
    float* table = static_cast<float*>(frame.extra());
    const uint8_t* reference = frame.referenceBitmap();
    const uint8_t* bitmap = frame.bitmap();
    const float cx = (float)width * 0.5f, cy = (float)height * 0.5f;

    float best = RV_buildAlignmentRotateSingle(table, reference, bitmap, width, height, 0.0f, cx,
                                               cy, 0.0f);
    float bestAngle = 0.0f, bestX = cx, bestY = cy;
    const int c = t.rotateCenterSteps > 0 ? t.rotateCenterSteps : 0;
    const int n = t.rotateAngleSteps;
    const BatchTables tables(candidateTasks(), sizeof(float) * 2 * kColumnTableSize, table);
    if (n > 0)
    {
        // Pivots on the grid, angles in the order 0, -1, +1, -2, ... steps.
        std::vector<Candidate> candidates;
        candidates.reserve((size_t)(2 * c + 1) * (2 * c + 1) * (2 * n + 1));
        for (int ky = 0; ky <= 2 * c; ++ky)
        {
            const int iy = RV_AlignOffset(ky);
            const float py = pivotAt(height, iy, c);
            for (int kx = 0; kx <= 2 * c; ++kx)
            {
                const int ix = RV_AlignOffset(kx);
                const float px = pivotAt(width, ix, c);
                for (int ka = 0; ka <= 2 * n; ++ka)
                {
                    const int k = RV_AlignOffset(ka);
                    if (k == 0 && ix == 0 && iy == 0)
                        continue;
                    const float share = (float)(k < 0 ? -k : k) / (float)n;
                    const float sign = k > 0 ? 1.0f : (k < 0 ? -1.0f : 0.0f);
                    const float angle = sign * share * share * t.rotateMaxAngle / 180.0f * kPi;
                    candidates.push_back({angle, px, py});
                }
            }
        }
        const int taken = bestCandidate(
            candidates.data(), (int)candidates.size(), best, tables, [&](const Candidate& k, float bound, void* own) {
                return RV_buildAlignmentRotateSingle(static_cast<float*>(own), reference, bitmap, width, height,
                                                     k.value, k.pivotX, k.pivotY, bound);
            });
        if (taken >= 0)
        {
            bestAngle = candidates[(size_t)taken].value;
            bestX = candidates[(size_t)taken].pivotX;
            bestY = candidates[(size_t)taken].pivotY;
        }
    }
    if (std::fabs(bestAngle * 180.0f / kPi) <= 0.0001f)
        return RV_ERR_NOT_FOUND;

    // The angle steps grow quadratically (0.05, 0.2, 0.45 degrees, ... at the
    // normal quality), so a turn between two steps is left a good part
    // uncorrected (0.3 degrees becomes 0.2, a pixel off at the corners). A fine
    // pass at the best pivot tries the angles within half the best one around
    // it, in eighths, on every third pixel: the coarse samples are too sparse
    // to tell such near angles apart. A turn about another pivot is the same
    // turn plus a shift, so a coarse angle that falls short is best matched
    // at a pivot whose shift makes up part of the difference; which pivot
    // that is, among several nearly as good, the noise of the sparse samples
    // decides. The fine pass therefore tries its angles at every pivot of the
    // grid, the coarse best one first.
    {
        const int fineRate = fineSide(width, height) / 3;
        const float coarse = bestAngle;
        const float coarseX = bestX, coarseY = bestY;
        const RV_ScopedArray<uint8_t> samples(referenceSampleCount(width, height, fineRate));
        if (samples)
            referenceSamples(reference, width, height, fineRate, samples.get());
        float fineBest =
            rotateScore(table, reference, bitmap, width, height, coarse, bestX, bestY, 0.0f, fineRate, samples.get());
        std::vector<Candidate> fine;
        fine.reserve((size_t)(2 * c + 2) * (2 * c + 1) * 9);
        for (int j = -4; j <= 4; ++j)
            if (j != 0)
                fine.push_back({coarse * (1.0f + 0.125f * (float)j), coarseX, coarseY});
        for (int ky = 0; ky <= 2 * c; ++ky)
        {
            const float py = pivotAt(height, RV_AlignOffset(ky), c);
            for (int kx = 0; kx <= 2 * c; ++kx)
            {
                const float px = pivotAt(width, RV_AlignOffset(kx), c);
                if (px == coarseX && py == coarseY)
                    continue;
                for (int ka = 0; ka <= 8; ++ka)
                    fine.push_back({coarse * (1.0f + 0.125f * (float)RV_AlignOffset(ka)), px, py});
            }
        }
        const int taken = bestCandidate(fine.data(), (int)fine.size(), fineBest, tables,
                                        [&](const Candidate& k, float bound, void* own) {
                                            return rotateScore(static_cast<float*>(own), reference, bitmap, width,
                                                               height, k.value, k.pivotX, k.pivotY, bound, fineRate,
                                                               samples.get());
                                        });
        if (taken >= 0)
        {
            bestAngle = fine[(size_t)taken].value;
            bestX = fine[(size_t)taken].pivotX;
            bestY = fine[(size_t)taken].pivotY;
        }
    }

    // A turn about a pivot off the centre is the turn about the centre plus a
    // shift. When the turn part moves no corner by a whole pixel, what the
    // candidate gains comes from its shift part: a frame left half a pixel
    // off by the whole-pixel shift search fits a slight tilt about a pivot
    // near the border a little better, however still the camera stood.
    // Such a turn is not taken.
    if (std::fabs(bestAngle) * std::hypot(cx, cy) < 1.0f)
        return RV_ERR_NOT_FOUND;
    const Corners corners = rotatedCorners(width, height, bestAngle, bestX, bestY);
    warpRotate(image, frame.work(), width, height, corners, interpolation);
    result = frame.finish(image);
    if (result == RV_OK)
    {
        const int l = (int)std::fmax(corners.x00, corners.x01);
        const int r = (int)std::fmin(corners.x10, corners.x11);
        const int tp = (int)std::fmax(corners.y00, corners.y10);
        const int b = (int)std::fmin(corners.y01, corners.y11);
        *left = l > 0 ? l : 0;
        *right = r < width ? r : width;
        *top = tp > 0 ? tp : 0;
        *bottom = b < height ? b : height;
    }
    return result;
}

int RV_UI_buildAlignmentZoom(int /*pass*/, void* workspace, const uint16_t* referenceImage,
                             uint16_t* image, int width, int height, int interpolation,
                             float* congruenceBefore, float* congruenceAfter, int* left, int* top,
                             int* right, int* bottom, const uint8_t* referenceBitmap,
                             float /*quality*/, float /*lowShare*/, float /*highShare*/)
{
    if (!left || !top || !right || !bottom)
        return RV_ERR_NOBUFFER;
    RV_AlignFrame frame;
    int result = frame.begin(workspace, referenceImage, image, width, height, referenceBitmap,
                             sizeof(int32_t) * kColumnTableSize, false, congruenceBefore,
                             congruenceAfter);
    if (result != RV_OK)
        return result;

    const RV_AlignTuning& t = frame.tuning();
    int32_t* table = static_cast<int32_t*>(frame.extra());
    const uint8_t* reference = frame.referenceBitmap();
    const uint8_t* bitmap = frame.bitmap();
    const float cx = (float)width * 0.5f, cy = (float)height * 0.5f;

    float best =
        RV_buildAlignmentZoomSingle(table, reference, bitmap, width, height, 1.0f, cx, cy, 0.0f);
    float bestScale = 1.0f, bestX = cx, bestY = cy;
    const int c = t.zoomCenterSteps > 0 ? t.zoomCenterSteps : 0;
    const int steps = t.zoomSteps;
    if (steps > 0)
    {
        const BatchTables tables(candidateTasks(), sizeof(int32_t) * kColumnTableSize, table);
        // The reference's samples at the two rates (about the centre and
        // about the other pivots), read once for all candidates.
        // (one set where both rates are the same, as in every preset).
        const int rates[2] = {RV_align_zoom_abtastrateC, RV_align_zoom_abtastrate};
        const bool oneRate = rates[0] == rates[1];
        const RV_ScopedArray<uint8_t> centreSamples(referenceSampleCount(width, height, rates[0]));
        const RV_ScopedArray<uint8_t> otherSamples(oneRate ? 0 : referenceSampleCount(width, height, rates[1]));
        if (centreSamples)
            referenceSamples(reference, width, height, rates[0], centreSamples.get());
        if (otherSamples)
            referenceSamples(reference, width, height, rates[1], otherSamples.get());
        const uint8_t* samples[2] = {centreSamples.get(), oneRate ? centreSamples.get() : otherSamples.get()};
        auto score = [&](const Candidate& k, float bound, void* own) {
            const int at = nearCentre(width, height, k.pivotX, k.pivotY) ? 0 : 1;
            return zoomScore(static_cast<int32_t*>(own), reference, bitmap, width, height, k.value, k.pivotX,
                             k.pivotY, bound, rates[at], samples[at]);
        };
        std::vector<Candidate> candidates;
        candidates.reserve((size_t)(2 * c + 1) * (2 * c + 1) * (2 * steps));
        for (int ky = 0; ky <= 2 * c; ++ky)
        {
            const float py = pivotAt(height, RV_AlignOffset(ky), c);
            for (int kx = 0; kx <= 2 * c; ++kx)
            {
                const float px = pivotAt(width, RV_AlignOffset(kx), c);
                for (int ks = 1; ks <= 2 * steps; ++ks)
                {
                    const float scale =
                        1.0f - (float)RV_AlignOffset(ks) * t.zoomPercent / (float)steps;
                    candidates.push_back({scale, px, py});
                }
            }
        }
        int taken = bestCandidate(candidates.data(), (int)candidates.size(), best, tables, score);
        if (taken >= 0)
        {
            bestScale = candidates[(size_t)taken].value;
            bestX = candidates[(size_t)taken].pivotX;
            bestY = candidates[(size_t)taken].pivotY;
        }
        // Fine pass at the best pivot around the coarse best scale.
        const float coarse = bestScale;
        const float fine = t.zoomPercent / ((float)steps * (float)steps);
        candidates.clear();
        for (int ks = 1; ks <= 2 * (steps - 1); ++ks)
            candidates.push_back({coarse - (float)RV_AlignOffset(ks) * fine, bestX, bestY});
        taken = bestCandidate(candidates.data(), (int)candidates.size(), best, tables, score);
        if (taken >= 0)
            bestScale = candidates[(size_t)taken].value;
    }
    if (std::fabs(bestScale - 1.0f) <= 0.0001f)
        return RV_ERR_NOT_FOUND;

    warpZoom(image, frame.work(), width, height, bestScale, bestX, bestY, interpolation);
    result = frame.finish(image);
    if (result == RV_OK && bestScale > 1.0f)
    {
        const float x0 = bestX - bestX * bestScale, x1 = bestX + ((float)width - bestX) * bestScale;
        const float y0 = bestY - bestY * bestScale, y1 = bestY + ((float)height - bestY) * bestScale;
        *left = (int)(-x0);
        *right = width - (int)(x1 - (float)width);
        *top = (int)(-y0);
        *bottom = height - (int)(y1 - (float)height);
    }
    return result;
}
#endif  // HWY_ONCE
