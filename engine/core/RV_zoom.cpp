// Preview resolution and the zoom resamplers (copy, bilinear, box average),
// single-threaded and as row stripes of the destination.
#include "engine/core/RV_zoom.h"

#include <cstring>

#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_stripes.h"

namespace
{
// The eleven arguments of a resampler, as the running operation's value block.
struct ZoomArgs
{
    // The pointers carry no sample type, so one block serves 16-bit colour pictures, unsigned maps
    // and signed maps. Each row function casts them back to the type it works on.
    const void* source;
    void* destination;
    float width, height, stride;
    float sourceWidth, sourceHeight;
    float left, top, right, bottom;

    // These casts drop any fraction. A width of 0.5 becomes 0, which is why usable() tests the
    // converted sizes as well as the floats.
    int w() const { return static_cast<int>(width); }
    int h() const { return static_cast<int>(height); }
    int s() const { return static_cast<int>(stride); }
    int sw() const { return static_cast<int>(sourceWidth); }
    int sh() const { return static_cast<int>(sourceHeight); }
    // Source pixels per destination pixel: a rectangle from 100 to 500 shown 200 wide gives 2. The
    // division needs a positive width, so callers go through usable() before they depend on the
    // result.
    float xs() const { return (right - left) / width; }
    float ys() const { return (bottom - top) / height; }

    // Buffers present, destination and source of at least one pixel.
    bool usable() const
    {
        // The stride and the rectangle are not tested here. The resamplers clamp their source
        // indices, and copyRectangle() tests its rectangle itself.
        return source != nullptr && destination != nullptr && width > 0.f && height > 0.f && w() >= 1 &&
               h() >= 1 && sw() >= 1 && sh() >= 1;
    }
};

// The two neighbours and the 14-bit weight of one sample position.
struct Neighbours
{
    // For a size of at least 1 both indices lie in [0, size - 1], so they can be used for reading
    // without another test. f is the share of i1 in units of 1/16384; i0 gets the rest.
    int i0, i1, f;
};

// Splits a position into its whole part and its fraction. Position 1.5 in a row of 3 gives i0 = 1,
// i1 = 2 and f = 8192, an even mix of samples 1 and 2.
inline Neighbours neighboursOf(float position, int size)
{
    const int t = static_cast<int>(position);
    Neighbours n;
    n.i0 = RV_imax(t, 0);
    // At or past the last sample both indices end on size - 1. Position 10.25 in a row of 10 gives
    // 9 and 9, so the weight of 4096 mixes a sample with itself and the edge value is repeated.
    if (n.i0 >= size)
        n.i0 = size - 1;
    n.i1 = RV_imax(n.i0 + 1, 0);
    if (n.i1 >= size)
        n.i1 = size - 1;
    // The fraction is taken against the unclamped t. For positions from 0 upwards f therefore
    // stays within 0 to 16383, and the two weights add up to exactly 16384.
    n.f = static_cast<int>((position - static_cast<float>(t)) * 16384.f);
    return n;
}

// Column table of the bilinear resamplers, one entry per destination column.
void fillColumnTable(const ZoomArgs& a, Neighbours* table)
{
    // Each position is computed afresh from x instead of by adding xs repeatedly, so rounding
    // errors do not pile up along the row and every stripe builds an identical table.
    const float xs = a.xs();
    for (int x = 0; x < a.w(); ++x)
        table[x] = neighboursOf(a.left + static_cast<float>(x) * xs, a.sw());
}

// Bilinear rows [y0, y1) of a picture with `Channels` samples per pixel.
template <int Channels>
void interpolateRows(const ZoomArgs& a, const Neighbours* columns, int y0, int y1)
{
    const uint16_t* src = static_cast<const uint16_t*>(a.source);
    uint16_t* dst = static_cast<uint16_t*>(a.destination);
    // Source rows are packed: their stride is the source width. Only the destination has a stride
    // of its own.
    const size_t sourceRow = static_cast<size_t>(a.sw()) * Channels;
    const float ys = a.ys();
    const int w = a.w();
    for (int y = y0; y < y1; ++y)
    {
        // y counts from the top of the whole destination, not of the stripe, so a row gets the
        // same neighbours and weight however the rows are divided.
        const Neighbours row = neighboursOf(a.top + static_cast<float>(y) * ys, a.sh());
        const uint16_t* r0 = src + sourceRow * row.i0;
        const uint16_t* r1 = src + sourceRow * row.i1;
        const int fy = row.f;
        // The cast to size_t comes first so that the whole offset is computed in that type and not
        // in int. The stride counts pixels, hence the factor Channels.
        uint16_t* out = dst + static_cast<size_t>(y) * a.s() * Channels;
        for (int x = 0; x < w; ++x, out += Channels)
        {
            const Neighbours& col = columns[x];
            const size_t c0 = static_cast<size_t>(col.i0) * Channels;
            const size_t c1 = static_cast<size_t>(col.i1) * Channels;
            for (int c = 0; c < Channels; ++c)
            {
                // Mixes vertically first, in the left and the right column. Samples 100 above and
                // 200 below with fy = 4096 give (200 * 4096 + 100 * 12288) >> 14 = 125. As the
                // weights add up to 16384, the sum is at most 65535 * 16384 = 1073725440, which
                // fits an int.
                const int va = (r1[c0 + c] * fy + r0[c0 + c] * (16384 - fy)) >> 14;
                const int vb = (r1[c1 + c] * fy + r0[c1 + c] * (16384 - fy)) >> 14;
                // Then mixes the two columns: va = 125 and vb = 225 with f = 8192 give 175. Both
                // shifts round down, and equal inputs come out unchanged, so flat areas keep their
                // value.
                out[c] = static_cast<uint16_t>((vb * col.f + va * (16384 - col.f)) >> 14);
            }
        }
    }
}

// Bilinear rows [y0, y1); the column table is built per call (per stripe).
// Without it the rows stay unwritten.
template <int Channels>
void interpolateStripe(const ZoomArgs& a, int y0, int y1)
{
    // Tested here as well as in runStripes(), because the single-threaded entry point calls this
    // function directly.
    if (!a.usable())
        return;
    RV_ScopedArray<Neighbours> columns(static_cast<size_t>(a.w()));
    if (!columns)
        return;
    fillColumnTable(a, columns.get());
    interpolateRows<Channels>(a, columns.get(), y0, y1);
}

// Box average of an RGB16 picture, rows [y0, y1). The window of a
// destination pixel runs from half a step before its position to just before
// half a step after it, cut at the source edges. The sums are 64-bit so that
// large reductions cannot overflow.
void boxRows(const ZoomArgs& a, int y0, int y1)
{
    const uint16_t* src = static_cast<const uint16_t*>(a.source);
    uint16_t* dst = static_cast<uint16_t*>(a.destination);
    const float xs = a.xs(), ys = a.ys();
    // Half the window in whole pixels. A scale of 4 gives hx = 2 and windows 4 wide; a scale of 3
    // gives hx = 1 and windows 2 wide. Below a scale of 2 it is 0 and the window is empty, which
    // is why methodFor() picks this average only from 2 upwards on both axes.
    const int hx = static_cast<int>(xs * 0.5f), hy = static_cast<int>(ys * 0.5f);
    const int left = static_cast<int>(a.left), top = static_cast<int>(a.top);
    const int sw = a.sw(), sh = a.sh();
    for (int y = y0; y < y1; ++y)
    {
        const int cy = static_cast<int>(static_cast<float>(y) * ys);
        // The window is [ya, yb) around top + cy. With ys = 4 and top = 0, row 0 would cover -2 to
        // 1 and is cut to 0 and 1, while row 1 covers 2 to 5.
        const int ya = RV_imax(top - hy + cy, 0);
        const int yb = RV_imin(top + hy + cy, sh);
        uint16_t* out = dst + static_cast<size_t>(y) * a.s() * 3;
        for (int x = 0; x < a.w(); ++x, out += 3)
        {
            const int cx = static_cast<int>(static_cast<float>(x) * xs);
            const int xa = RV_imax(left - hx + cx, 0);
            const int xb = RV_imin(left + hx + cx, sw);
            if (xb <= xa || yb <= ya)
            {
                // An empty window, from a half width of 0 or a position outside the source, gives
                // black. Leaving early also keeps the division below away from a zero area.
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            uint64_t sum[3] = {0, 0, 0};
            for (int j = ya; j < yb; ++j)
            {
                // p starts at column xa of source row j. The inner loop moves it three samples per
                // pixel, in step with i.
                const uint16_t* p = src + (static_cast<size_t>(j) * sw + xa) * 3;
                for (int i = xa; i < xb; ++i, p += 3)
                {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            // Divides by the area left after the cut, so pixels at the edge are not darkened by
            // samples that were never added. The result is truncated: 10, 11, 11 and 11 sum to 43,
            // average 10.75 and store 10.
            const float inverse = 1.f / static_cast<float>((xb - xa) * (yb - ya));
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint16_t>(static_cast<int>(static_cast<float>(sum[c]) * inverse));
        }
    }
}

// The box counterpart of interpolateStripe(), shared by the single-threaded call and the stripe
// task. It needs no table, so the argument test is its only way to write nothing.
void boxStripe(const ZoomArgs& a, int y0, int y1)
{
    if (!a.usable())
        return;
    boxRows(a, y0, y1);
}

// Follows the field order of ZoomArgs, which is filled by position: a field moved there must be
// moved here too, or values of the same type swap places unnoticed.
ZoomArgs argsOf(const void* source, void* destination, float width, float height, float stride, float sourceWidth,
                float sourceHeight, float left, float top, float right, float bottom)
{
    return ZoomArgs{source, destination, width, height, stride, sourceWidth, sourceHeight,
                    left, top, right, bottom};
}

// Hands a stripe task to the engine's runner. The test comes before the height is passed on, so an
// unusable block starts no tasks.
void runStripes(RV_TaskFunc task, ZoomArgs& args)
{
    if (!args.usable())
        return;
    TaskFuncParams record{};
    record.xstart = 0;
    record.xend = args.w();
    // Only the address travels in the record, so args must stay alive and unchanged until the last
    // stripe has finished. The callers here keep it on their stack.
    record.values = &args;
    RV_RunBasic(task, record, args.h());
}

// The three ways zoomChosen() can produce a picture; methodFor() decides between them.
enum class Method
{
    Copy,
    Bilinear,
    Box
};

// The order of the tests matters: a 1:1 rectangle has a scale of 1 and would otherwise be taken as
// bilinear. A 4000 x 3000 rectangle shown at 1000 x 1500 has scales 4 and 2 and is averaged; at
// 1000 x 2000 the vertical scale is 1.5 and it is interpolated.
Method methodFor(const ZoomArgs& a)
{
    // Exact float comparison works because the sizes and coordinates hold whole numbers. Both axes
    // must match; one alone is not enough for a copy.
    if (a.right - a.left == a.width && a.bottom - a.top == a.height)
        return Method::Copy;
    if (a.xs() < 2.f)
        return Method::Bilinear;
    if (a.ys() < 2.f)
        return Method::Bilinear;
    return Method::Box;
}

// Equal-size copy of the rectangle; nothing when it leaves the source.
void copyRectangle(const ZoomArgs& a, bool stripes)
{
    if (!a.usable())
        return;
    const int x0 = static_cast<int>(a.left), y0 = static_cast<int>(a.top);
    // memcpy reads whole rows with no clamping, so a rectangle that sticks out by a single pixel
    // is refused completely instead of being cut.
    if (x0 < 0 || y0 < 0 || x0 + a.w() > a.sw() || y0 + a.h() > a.sh())
        return;
    const uint16_t* src = static_cast<const uint16_t*>(a.source);
    uint16_t* dst = static_cast<uint16_t*>(a.destination);
    // Bytes of picture data in a row, without the padding of the stride: destination pixels
    // between width and stride keep their content.
    const size_t rowBytes = static_cast<size_t>(a.w()) * 3 * sizeof(uint16_t);
    auto rows = [&](int from, int to, int) {
        for (int row = from; row < to; ++row)
            std::memcpy(dst + static_cast<size_t>(row) * a.s() * 3,
                        src + (static_cast<size_t>(y0 + row) * a.sw() + x0) * 3, rowBytes);
    };
    // A full-size copy is mostly the first touch of a fresh destination:
    // in stripes every worker takes its share of the page faults.
    const int count = stripes ? rv_stripes::stripeCount(rowBytes * static_cast<size_t>(a.h()), size_t(1) << 22, a.h())
                              : 1;
    rv_stripes::runStripes(a.h(), count, rows);
}

// Copy, bilinear or box average; in row stripes on the task pool when asked.
void zoomChosen(ZoomArgs& a, bool stripes)
{
    // Must come before methodFor(), whose scales divide by the width and height.
    if (!a.usable())
        return;
    switch (methodFor(a))
    {
    case Method::Copy:
        copyRectangle(a, stripes);
        break;
    case Method::Bilinear:
        if (stripes)
            runStripes(RV_task_zoomPreviewPictureInterpolate, a);
        else
            interpolateStripe<3>(a, 0, a.h());
        break;
    case Method::Box:
        if (stripes)
            runStripes(RV_task_zoomPreviewPictureInterpolateLowQuantize, a);
        else
            boxStripe(a, 0, a.h());
        break;
    }
}
}  // namespace

void RV_UI_calcPreviewResolution(float* previewWidth, float* previewHeight, float* factor, float width,
                                 float height, float megapixels)
{
    float w = width, h = height;
    // Megapixels are millions of pixels here, not 1024 * 1024.
    const float budget = megapixels * 1000000.f;
    if (width * height > budget)
    {
        float f = 0.999f;
        // Lowers the factor in steps of 0.001 until the area fits. For 6000 x 4000 and 10
        // megapixels it stops near 0.645, at about 3870 x 2580. If no attempt fits, the sizes of
        // the last one, near 0.02, are kept.
        for (int attempt = 1; attempt <= 980; ++attempt)
        {
            w = width * f;
            h = height * f;
            if (!(w * h > budget))
                break;
            f -= 0.001f;
        }
    }
    // Taken from w before truncation, so it is the factor that was tried and not the ratio of the
    // whole-number sizes. An image within the budget gives 1.
    const float scale = w / width;
    if (previewWidth != nullptr)
        *previewWidth = static_cast<float>(static_cast<int>(w));
    if (previewHeight != nullptr)
        *previewHeight = static_cast<float>(static_cast<int>(h));
    if (factor != nullptr)
        *factor = scale;
    // The engine's factor is set even when all three output pointers are null.
    RV_UI_SetPreviewScalingFactor(scale);
}

// Picks up the parameters by name, so every function that uses it must spell all eleven exactly
// like this.
#define RV_ZOOM_ARGS                                                                                         \
    argsOf(source, destination, width, height, stride, sourceWidth, sourceHeight, left, top, right, bottom)

void RV_UI_zoomPreviewPictureSimple(const uint16_t* source, uint16_t* destination, float width, float height,
                                    float stride, float sourceWidth, float sourceHeight, float left, float top,
                                    float right, float bottom)
{
    copyRectangle(RV_ZOOM_ARGS, false);
}

void RV_UI_zoomPreviewPictureInterpolate(const uint16_t* source, uint16_t* destination, float width,
                                         float height, float stride, float sourceWidth, float sourceHeight,
                                         float left, float top, float right, float bottom)
{
    const ZoomArgs a = RV_ZOOM_ARGS;
    interpolateStripe<3>(a, 0, a.h());
}

// The record brings the row range and the shared argument block. Stripes only read the block and
// write separate rows, so they need no lock.
void RV_task_zoomPreviewPictureInterpolate(TaskFuncParams record)
{
    interpolateStripe<3>(*static_cast<const ZoomArgs*>(record.values), record.ystart, record.yend);
}

void RV_MT_zoomPreviewPictureInterpolate(const uint16_t* source, uint16_t* destination, float width,
                                         float height, float stride, float sourceWidth, float sourceHeight,
                                         float left, float top, float right, float bottom)
{
    ZoomArgs a = RV_ZOOM_ARGS;
    runStripes(RV_task_zoomPreviewPictureInterpolate, a);
}

void RV_UI_zoomPreviewPictureInterpolateLowQuantize(const uint16_t* source, uint16_t* destination, float width,
                                                    float height, float stride, float sourceWidth,
                                                    float sourceHeight, float left, float top, float right,
                                                    float bottom)
{
    const ZoomArgs a = RV_ZOOM_ARGS;
    boxStripe(a, 0, a.h());
}

void RV_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams record)
{
    boxStripe(*static_cast<const ZoomArgs*>(record.values), record.ystart, record.yend);
}

void RV_MT_zoomPreviewPictureInterpolateLowQuantize(const uint16_t* source, uint16_t* destination, float width,
                                                    float height, float stride, float sourceWidth,
                                                    float sourceHeight, float left, float top, float right,
                                                    float bottom)
{
    ZoomArgs a = RV_ZOOM_ARGS;
    runStripes(RV_task_zoomPreviewPictureInterpolateLowQuantize, a);
}

void RV_UI_zoomPreviewPicture(const uint16_t* source, uint16_t* destination, float width, float height,
                              float stride, float sourceWidth, float sourceHeight, float left, float top,
                              float right, float bottom)
{
    // Not const, unlike in the purely single-threaded functions, because zoomChosen() may pass the
    // block's address into a task record.
    ZoomArgs a = RV_ZOOM_ARGS;
    zoomChosen(a, false);
}

void RV_MT_zoomPreviewPicture(const uint16_t* source, uint16_t* destination, float width, float height,
                              float stride, float sourceWidth, float sourceHeight, float left, float top,
                              float right, float bottom)
{
    ZoomArgs a = RV_ZOOM_ARGS;
    zoomChosen(a, true);
}

void RV_task_zoomWeightBufferInterpolate(TaskFuncParams record)
{
    // One channel: the column table and the arithmetic are the same as for pictures, but strides
    // and offsets count single samples.
    interpolateStripe<1>(*static_cast<const ZoomArgs*>(record.values), record.ystart, record.yend);
}

void RV_MT_zoomWeightBufferInterpolate(const uint16_t* source, uint16_t* destination, float width, float height,
                                       float stride, float sourceWidth, float sourceHeight, float left, float top,
                                       float right, float bottom)
{
    ZoomArgs a = RV_ZOOM_ARGS;
    runStripes(RV_task_zoomWeightBufferInterpolate, a);
}

namespace
{
// Rows [y0, y1) of the weight-map box average.
void weightmapBoxRows(const ZoomArgs& a, const int16_t* source, int16_t* destination, int y0Row, int y1Row)
{
    const float xs = a.xs(), ys = a.ys();
    // The same half widths as in boxRows(), but both ends are included, so a full window is 2 * hx
    // + 1 wide. A scale of 4 gives 5 columns, and neighbouring windows share one; below 2 a single
    // sample remains.
    const int hx = static_cast<int>(xs * 0.5f), hy = static_cast<int>(ys * 0.5f);
    const int x0 = static_cast<int>(a.left), y0 = static_cast<int>(a.top);
    for (int y = y0Row; y < y1Row; ++y)
    {
        const int cy = static_cast<int>(static_cast<float>(y) * ys);
        const int ya = RV_imax(y0 - hy + cy, 0);
        // The last row itself, not one past it, hence sh - 1 here, the <= in the loops and the + 1
        // in the area.
        const int yb = RV_imin(y0 + hy + cy, a.sh() - 1);
        int16_t* out = destination + static_cast<size_t>(y) * a.s();
        for (int x = 0; x < a.w(); ++x)
        {
            const int cx = static_cast<int>(static_cast<float>(x) * xs);
            const int xa = RV_imax(x0 - hx + cx, 0);
            const int xb = RV_imin(x0 + hx + cx, a.sw() - 1);
            // Only a window wholly outside the source is empty here: with inclusive ends xa == xb
            // still means one column.
            if (xb < xa || yb < ya)
            {
                out[x] = 0;
                continue;
            }
            // Signed, as the samples may be negative; positive and negative values cancel in the
            // average.
            int64_t sum = 0;
            for (int j = ya; j <= yb; ++j)
            {
                const int16_t* p = source + static_cast<size_t>(j) * a.sw();
                for (int i = xa; i <= xb; ++i)
                    sum += p[i];
            }
            const float inverse = 1.f / static_cast<float>((xb + 1 - xa) * (yb + 1 - ya));
            // The cast truncates towards zero, so -10.75 becomes -10 and 10.75 becomes 10.
            out[x] = static_cast<int16_t>(static_cast<int>(static_cast<float>(sum) * inverse));
        }
    }
}
}  // namespace

void RV_UI_zoomPreviewWeightmapInterpolateLowQuantize(const int16_t* source, int16_t* destination, float width,
                                                      float height, float stride, float sourceWidth,
                                                      float sourceHeight, float left, float top, float right,
                                                      float bottom)
{
    const ZoomArgs a = RV_ZOOM_ARGS;
    // weightmapBoxRows() makes no test of its own, so both entry points must do it first.
    if (!a.usable())
        return;
    weightmapBoxRows(a, source, destination, 0, a.h());
}

void RV_MT_zoomPreviewWeightmapInterpolateLowQuantize(const int16_t* source, int16_t* destination, float width,
                                                      float height, float stride, float sourceWidth,
                                                      float sourceHeight, float left, float top, float right,
                                                      float bottom)
{
    const ZoomArgs a = RV_ZOOM_ARGS;
    if (!a.usable())
        return;
    // The lambda captures the arguments by reference, and each call writes only its own rows [y0,
    // y1). Every row is computed from its absolute index, so the number of stripes does not change
    // the values.
    rv_stripes::runStripes(a.h(), rv_stripes::stripeCount((size_t)a.w() * (size_t)a.h(), size_t(1) << 12, a.h()),
                           [&](int y0, int y1, int) { weightmapBoxRows(a, source, destination, y0, y1); });
}

#undef RV_ZOOM_ARGS
