// Separable box blurs (running sums), single- and multi-threaded.
//
// Every member is one instance of the templates below: a buffer kind (sample
// type, accumulator, pixel stride, blurred channels), the mean of the
// horizontal and of the vertical step, and the edge rule.
#include "engine/core/RV_blur.h"

#include <climits>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_stripes.h"

namespace
{
// Means of a window sum of 2r samples.
enum class Mean
{
    U16,          // ((sum >> 8) * trunc(65536 / 2r)) >> 8, logical shifts
    S16,          // the same with arithmetic shifts
    Float,        // sum * (1 / 2r)
    FloatPlain,   // the sum itself (horizontal step of the float RGB stripes)
    FloatSquare,  // sum * ((1 / 2r) / 2r) (their vertical step)
};

struct Scale
{
    int fixed;       // trunc(65536 / 2r)
    float inverse;   // 1 / 2r
    float square;    // (1 / 2r) / 2r

    explicit Scale(int r)
        : fixed(65536 / (2 * r)),
          inverse(1.f / static_cast<float>(2 * r)),
          square(inverse / static_cast<float>(2 * r))
    {
    }
};

template <Mean M, class T, class Acc>
inline T meanOf(Acc sum, const Scale& s)
{
    if constexpr (M == Mean::U16)
        return static_cast<T>(((static_cast<uint32_t>(sum) >> 8) * static_cast<uint32_t>(s.fixed)) >> 8);
    else if constexpr (M == Mean::S16)
        return static_cast<T>(((static_cast<int32_t>(sum) >> 8) * s.fixed) >> 8);
    else if constexpr (M == Mean::Float)
        return sum * s.inverse;
    else if constexpr (M == Mean::FloatPlain)
        return sum;
    else
        return sum * s.square;
}

// Buffer kinds: samples per pixel and the blurred channels.
template <class Sample, class Accumulator, int Stride, int... Channels>
struct Kind
{
    using T = Sample;
    using Acc = Accumulator;
    static constexpr int stride = Stride;
    static constexpr int count = sizeof...(Channels);
    static constexpr int channel[count] = {Channels...};
};

using KindU16x3 = Kind<uint16_t, uint32_t, 3, 0, 1, 2>;
using KindU16RB = Kind<uint16_t, uint32_t, 3, 0, 2>;
using KindU16 = Kind<uint16_t, uint32_t, 1, 0>;
using KindS16 = Kind<int16_t, int32_t, 1, 0>;
using KindF32x3 = Kind<float, float, 3, 0, 1, 2>;
using KindF32 = Kind<float, float, 1, 0>;

inline int wrap(int k, int n)
{
    k %= n;
    return k < 0 ? k + n : k;
}

// One horizontal pass over a row of n pixels (r <= n - 1).
template <class K, Mean M, bool Wrapped>
void blurRow(const typename K::T* s, typename K::T* o, int n, int r, const Scale& scale)
{
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    Acc sum[K::count];

    if (Wrapped)
    {
        for (int c = 0; c < K::count; ++c)
        {
            const int ch = K::channel[c];
            Acc v = Acc(0);
            for (int k = -r; k < r; ++k)
                v += static_cast<Acc>(s[wrap(k, n) * st + ch]);
            sum[c] = v;
        }
        for (int i = 0; i < n; ++i)
        {
            int add = i + r;
            if (add >= n)
                add -= n;
            int sub = i - r;
            if (sub < 0)
                sub += n;
            for (int c = 0; c < K::count; ++c)
            {
                const int ch = K::channel[c];
                sum[c] += static_cast<Acc>(s[add * st + ch]) - static_cast<Acc>(s[sub * st + ch]);
                o[i * st + ch] = meanOf<M, typename K::T>(sum[c], scale);
            }
        }
        return;
    }

    for (int c = 0; c < K::count; ++c)
    {
        const int ch = K::channel[c];
        Acc v = static_cast<Acc>(r) * static_cast<Acc>(s[ch]);
        for (int k = 0; k < r; ++k)
            v += static_cast<Acc>(s[RV_imin(k, n - 1) * st + ch]);
        sum[c] = v;
    }
    if (n > 2 * r)
    {
        // Three runs: left edge, middle, right edge.
        const int last = (n - 1) * st;
        int i = 0;
        for (; i < r; ++i)
            for (int c = 0; c < K::count; ++c)
            {
                const int ch = K::channel[c];
                sum[c] += static_cast<Acc>(s[(i + r) * st + ch]) - static_cast<Acc>(s[ch]);
                o[i * st + ch] = meanOf<M, typename K::T>(sum[c], scale);
            }
        for (; i < n - r; ++i)
            for (int c = 0; c < K::count; ++c)
            {
                const int ch = K::channel[c];
                sum[c] += static_cast<Acc>(s[(i + r) * st + ch]) - static_cast<Acc>(s[(i - r) * st + ch]);
                o[i * st + ch] = meanOf<M, typename K::T>(sum[c], scale);
            }
        for (; i < n; ++i)
            for (int c = 0; c < K::count; ++c)
            {
                const int ch = K::channel[c];
                sum[c] += static_cast<Acc>(s[last + ch]) - static_cast<Acc>(s[(i - r) * st + ch]);
                o[i * st + ch] = meanOf<M, typename K::T>(sum[c], scale);
            }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const int add = RV_imin(i + r, n - 1) * st;
        const int sub = RV_imax(i - r, 0) * st;
        for (int c = 0; c < K::count; ++c)
        {
            const int ch = K::channel[c];
            sum[c] += static_cast<Acc>(s[add + ch]) - static_cast<Acc>(s[sub + ch]);
            o[i * st + ch] = meanOf<M, typename K::T>(sum[c], scale);
        }
    }
}

template <bool Wrapped>
inline int lineIndex(int k, int n)
{
    if (Wrapped)
        return wrap(k, n);
    return k < 0 ? 0 : (k > n - 1 ? n - 1 : k);
}

// Radius of a blur: at most width - 1. 0 means nothing to blur.
inline int effectiveRadius(int radius, int width)
{
    return radius >= width ? width - 1 : radius;
}

inline size_t temporaryBytes(int width, int rows, int itemSize, size_t pixelBytes)
{
    const size_t item = itemSize > static_cast<int>(pixelBytes) ? static_cast<size_t>(itemSize) : pixelBytes;
    return RV_SafeSize(static_cast<size_t>(width), static_cast<size_t>(rows), item);
}

// A large temporary image is touched once per call: on Linux ask for huge
// pages, so that first touching it costs a few page faults instead of
// thousands. Only a hint; nothing changes when it is refused.
void adviseHugePages(void* buffer, size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    if (bytes < 4 * huge)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(buffer) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(buffer) + bytes) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)bytes;
#endif
}

// Output rows per group. The horizontal step runs ahead of the vertical one
// by the radius only, so the horizontally blurred rows live in a ring of
// group + 2r rows that stays in the cache while the vertical step reads it,
// instead of a whole temporary image. The result does not depend on it.
constexpr int kGroupRows = 128;

// The state of one running blur (the value block of its stripes).
template <class K>
struct BlurJob
{
    using T = typename K::T;
    using Acc = typename K::Acc;

    int width, height, radius;
    int ringRows;             // row j of the horizontal result sits in slot j % ringRows
    const T* source;          // this pass's input
    T* destination;
    T* ring;
    Acc* sums;                // one per column and blurred channel, kept from group to group
    int firstRow;             // horizontal step: rows firstRow + [ystart, yend)
    int groupStart, groupEnd; // vertical step: these output rows

    size_t rowLength() const { return static_cast<size_t>(width) * K::stride; }
    T* ringRow(int j) const { return ring + rowLength() * static_cast<size_t>(j % ringRows); }
};

// Horizontal step of the rows [y0, y1) into the ring.
template <class K, Mean M, bool Wrapped>
void horizontalRows(const BlurJob<K>& job, int y0, int y1)
{
    const Scale scale(job.radius);
    for (int j = y0; j < y1; ++j)
        blurRow<K, M, Wrapped>(job.source + job.rowLength() * j, job.ringRow(j), job.width, job.radius, scale);
}

// Vertical step of the columns [x0, x1) for the group's output rows, walking
// whole rows with one running sum per column and channel. The first group
// starts the sums with the rows -r .. r-1 under the edge rule.
template <class K, Mean M, bool Wrapped>
void verticalColumns(const BlurJob<K>& job, int x0, int x1)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    const int r = job.radius, height = job.height;
    const size_t offset = static_cast<size_t>(x0) * st;
    const int columns = x1 - x0;
    Acc* __restrict sums = job.sums + static_cast<size_t>(x0) * K::count;
    const Scale scale(r);

    if (job.groupStart == 0)
    {
        for (int j = 0; j < columns * K::count; ++j)
            sums[j] = Acc(0);
        for (int k = -r; k < r; ++k)
        {
            const T* row = job.ringRow(lineIndex<Wrapped>(k, height)) + offset;
            Acc* sum = sums;
            for (int x = 0; x < columns; ++x, row += st)
                for (int c = 0; c < K::count; ++c)
                    *sum++ += static_cast<Acc>(row[K::channel[c]]);
        }
    }
    for (int i = job.groupStart; i < job.groupEnd; ++i)
    {
        const T* __restrict add = job.ringRow(lineIndex<Wrapped>(i + r, height)) + offset;
        const T* __restrict sub = job.ringRow(lineIndex<Wrapped>(i - r, height)) + offset;
        T* __restrict out = job.destination + job.rowLength() * i + offset;
        if constexpr (K::count == K::stride)
        {
            // Every channel blurred: one flat run over the samples.
            const int n = columns * st;
            for (int j = 0; j < n; ++j)
            {
                sums[j] += static_cast<Acc>(add[j]) - static_cast<Acc>(sub[j]);
                out[j] = meanOf<M, T>(sums[j], scale);
            }
        }
        else
        {
            Acc* sum = sums;
            for (int x = 0; x < columns; ++x, add += st, sub += st, out += st)
                for (int c = 0; c < K::count; ++c, ++sum)
                {
                    const int ch = K::channel[c];
                    *sum += static_cast<Acc>(add[ch]) - static_cast<Acc>(sub[ch]);
                    out[ch] = meanOf<M, T>(*sum, scale);
                }
        }
    }
}

template <class K, Mean M>
void horizontalTask(TaskFuncParams record)
{
    const BlurJob<K>& job = *static_cast<const BlurJob<K>*>(record.values);
    horizontalRows<K, M, false>(job, job.firstRow + record.ystart, job.firstRow + record.yend);
}

template <class K, Mean M>
void verticalTask(TaskFuncParams record)
{
    const BlurJob<K>& job = *static_cast<const BlurJob<K>*>(record.values);
    const int x0 = RV_ColumnStripeStart(record.stripe, job.width, record.stripes);
    const int x1 = RV_ColumnStripeEnd(record.stripe, job.width, record.stripes);
    if (x1 > x0)
        verticalColumns<K, M, false>(job, x0, x1);
}

// A whole blur: `passes` passes of radius `radius`, horizontal then vertical,
// on the calling thread or (with `stripes`) as row stripes for the
// horizontal and column stripes for the vertical step. Everything is
// allocated before the first pass; on failure the destination is untouched.
template <class K, Mean HM, Mean VM, bool Wrapped>
int blurImage(RV_TaskFunc horizontal, RV_TaskFunc vertical, int radius, int passes, int width, int height,
              const typename K::T* source, typename K::T* destination, int itemSize)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    if (source == nullptr || destination == nullptr)
        return RV_ERR_NOBUFFER;
    if (radius < 1 || passes < 1 || width <= 0 || height <= 0)
        return RV_OK;
    const int r = effectiveRadius(radius, width);
    if (r < 1)
        return RV_OK;

    // The wrapped members read rows from the other border first: they keep
    // the whole horizontal result.
    const int group = Wrapped ? height : kGroupRows;
    const int ringRows = Wrapped ? height : static_cast<int>(RV_imin(height, group + 2 * RV_imin(r, height)));
    const size_t ringBytes = temporaryBytes(width, ringRows, itemSize, sizeof(T) * K::stride);
    RV_ScopedArray<uint8_t> ring(ringBytes);
    if (!ring)
        return RV_ERR_NOMEM;
    RV_ScopedArray<Acc> sums(RV_SafeSize(static_cast<size_t>(width), K::count));
    if (!sums)
        return RV_ERR_NOMEM;
    adviseHugePages(ring.get(), ringBytes);

    BlurJob<K> job{width, height, r, ringRows, nullptr, destination, reinterpret_cast<T*>(ring.get()),
                   sums.get(), 0, 0, 0};
    TaskFuncParams record{};
    record.xstart = 0;
    record.xend = width;
    record.values = &job;
    const bool stripes = horizontal != nullptr && vertical != nullptr;
    for (int pass = 0; pass < passes; ++pass)
    {
        job.source = source == destination ? destination : source;
        int done = 0;  // rows of the horizontal result computed so far
        for (int g0 = 0; g0 < height; g0 += group)
        {
            const int g1 = RV_imin(height, g0 + group);
            const int need = Wrapped ? height : RV_imin(height, g1 + r);
            if (need > done)
            {
                job.firstRow = done;
                if (stripes)
                    RV_RunBasic(horizontal, record, need - done);
                else
                    horizontalRows<K, HM, Wrapped>(job, done, need);
                done = need;
            }
            job.groupStart = g0;
            job.groupEnd = g1;
            if (stripes)
                RV_RunColumns(vertical, record, height);
            else
                verticalColumns<K, VM, Wrapped>(job, 0, width);
        }
    }
    return RV_OK;
}

template <class K, Mean M, bool Wrapped>
int blurSingleThreaded(int radius, int passes, int width, int height, const typename K::T* source,
                       typename K::T* destination, int itemSize)
{
    return blurImage<K, M, M, Wrapped>(nullptr, nullptr, radius, passes, width, height, source, destination,
                                       itemSize);
}

// Radius and passes from slots 0 and 1 of a parameter record.
template <class K, Mean M, bool Wrapped>
int blurFromRecord(int width, int height, const typename K::T* source, typename K::T* destination,
                   int itemSize, const RV_Params* params)
{
    if (params == nullptr)
        return RV_ERR_NOBUFFER;
    const float kernel = RV_Slot(*params, 0);
    const float passes = RV_Slot(*params, 1);
    if (!(passes >= 1.f))
        return RV_OK;
    const float radius = kernel / passes;
    if (!(radius >= 1.f))
        return RV_OK;
    // Radii beyond the width are cut to width - 1 anyway.
    const int r = radius >= static_cast<float>(width) ? RV_imax(width, 1) : static_cast<int>(radius);
    const int n = passes >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(passes);
    return blurSingleThreaded<K, M, Wrapped>(r, n, width, height, source, destination, itemSize);
}

template <class K, Mean HM, Mean VM>
int blurMultiThreaded(int kernelSize, int passes, int width, int height, const typename K::T* source,
                      typename K::T* destination, int itemSize, RV_TaskFunc horizontal, RV_TaskFunc vertical)
{
    if (passes < 1)
        return source == nullptr || destination == nullptr ? RV_ERR_NOBUFFER : RV_OK;
    return blurImage<K, HM, VM, false>(horizontal, vertical, kernelSize / passes, passes, width, height, source,
                                       destination, itemSize);
}
}  // namespace

// Stripe tasks.
void RV_hor_BlurUnsignedShort3BufferKernelSize(TaskFuncParams record)
{
    horizontalTask<KindU16x3, Mean::U16>(record);
}
void RV_vert_BlurUnsignedShort3BufferKernelSize(TaskFuncParams record)
{
    verticalTask<KindU16x3, Mean::U16>(record);
}
void RV_hor_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams record)
{
    horizontalTask<KindU16RB, Mean::U16>(record);
}
void RV_vert_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams record)
{
    verticalTask<KindU16RB, Mean::U16>(record);
}
void RV_hor_BlurUnsignedShortBufferKernelSize(TaskFuncParams record)
{
    horizontalTask<KindU16, Mean::U16>(record);
}
void RV_vert_BlurUnsignedShortBufferKernelSize(TaskFuncParams record)
{
    verticalTask<KindU16, Mean::U16>(record);
}
void RV_hor_BlurSignedShortBufferKernelSize(TaskFuncParams record)
{
    horizontalTask<KindS16, Mean::S16>(record);
}
void RV_vert_BlurSignedShortBufferKernelSize(TaskFuncParams record)
{
    verticalTask<KindS16, Mean::S16>(record);
}
void RV_hor_BlurFloat3BufferKernelSize(TaskFuncParams record)
{
    horizontalTask<KindF32x3, Mean::FloatPlain>(record);
}
void RV_vert_BlurFloat3BufferKernelSize(TaskFuncParams record)
{
    verticalTask<KindF32x3, Mean::FloatSquare>(record);
}

// Multi-threaded members.
int RV_MT_BlurUnsignedShort3BufferKernelSize(int kernelSize, int passes, int width, int height,
                                             const uint16_t* source, uint16_t* destination, int /*sourceItemSize*/,
                                             int itemSize)
{
    return blurMultiThreaded<KindU16x3, Mean::U16, Mean::U16>(
        kernelSize, passes, width, height, source, destination, itemSize,
        RV_hor_BlurUnsignedShort3BufferKernelSize, RV_vert_BlurUnsignedShort3BufferKernelSize);
}

int RV_MT_BlurUnsignedShort3RBBufferKernelSize(int kernelSize, int passes, int width, int height,
                                               const uint16_t* source, uint16_t* destination,
                                               int /*sourceItemSize*/, int itemSize)
{
    return blurMultiThreaded<KindU16RB, Mean::U16, Mean::U16>(
        kernelSize, passes, width, height, source, destination, itemSize,
        RV_hor_BlurUnsignedShort3RBBufferKernelSize, RV_vert_BlurUnsignedShort3RBBufferKernelSize);
}

int RV_MT_BlurUnsignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                            const uint16_t* source, uint16_t* destination, int /*sourceItemSize*/,
                                            int itemSize)
{
    return blurMultiThreaded<KindU16, Mean::U16, Mean::U16>(
        kernelSize, passes, width, height, source, destination, itemSize,
        RV_hor_BlurUnsignedShortBufferKernelSize, RV_vert_BlurUnsignedShortBufferKernelSize);
}

int RV_MT_BlurSignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                          const int16_t* source, int16_t* destination, int /*sourceItemSize*/,
                                          int itemSize)
{
    return blurMultiThreaded<KindS16, Mean::S16, Mean::S16>(
        kernelSize, passes, width, height, source, destination, itemSize,
        RV_hor_BlurSignedShortBufferKernelSize, RV_vert_BlurSignedShortBufferKernelSize);
}

int RV_MT_BlurFloat3BufferKernelSize(int kernelSize, int passes, int width, int height, const float* source,
                                     float* destination, int /*sourceItemSize*/, int itemSize)
{
    return blurMultiThreaded<KindF32x3, Mean::FloatPlain, Mean::FloatSquare>(
        kernelSize, passes, width, height, source, destination, itemSize,
        RV_hor_BlurFloat3BufferKernelSize, RV_vert_BlurFloat3BufferKernelSize);
}

// Single-threaded members.
namespace
{
inline int radiusOf(int kernelSize, int passes)
{
    return passes >= 1 ? kernelSize / passes : 0;
}
}  // namespace

int RV_BlurUnsignedShort3BufferKernelSize(int kernelSize, int passes, int width, int height,
                                          const uint16_t* source, uint16_t* destination, int /*sourceItemSize*/,
                                          int itemSize)
{
    return blurSingleThreaded<KindU16x3, Mean::U16, false>(radiusOf(kernelSize, passes), passes, width, height,
                                                           source, destination, itemSize);
}

int RV_BlurUnsignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                         const uint16_t* source, uint16_t* destination, int /*sourceItemSize*/,
                                         int itemSize)
{
    return blurSingleThreaded<KindU16, Mean::U16, false>(radiusOf(kernelSize, passes), passes, width, height,
                                                         source, destination, itemSize);
}

int RV_BlurFloat3BufferKernelSize(int kernelSize, int passes, int width, int height, const float* source,
                                  float* destination, int /*sourceItemSize*/, int itemSize)
{
    return blurSingleThreaded<KindF32x3, Mean::Float, false>(radiusOf(kernelSize, passes), passes, width, height,
                                                             source, destination, itemSize);
}

int RV_BlurFloatBufferKernelSize(int kernelSize, int passes, int width, int height, const float* source,
                                 float* destination, int /*sourceItemSize*/, int itemSize)
{
    return blurSingleThreaded<KindF32, Mean::Float, false>(radiusOf(kernelSize, passes), passes, width, height,
                                                           source, destination, itemSize);
}

int RV_BlurUnsignedShortBuffer(int width, int height, const uint16_t* source, uint16_t* destination,
                               int /*sourceItemSize*/, int itemSize, const RV_Params* params)
{
    return blurFromRecord<KindU16, Mean::U16, false>(width, height, source, destination, itemSize, params);
}

int RV_BlurSignedShortBuffer(int width, int height, const int16_t* source, int16_t* destination,
                             int /*sourceItemSize*/, int itemSize, const RV_Params* params)
{
    return blurFromRecord<KindS16, Mean::S16, false>(width, height, source, destination, itemSize, params);
}

int RV_BlurSignedShortBufferNoClip(int width, int height, const int16_t* source, int16_t* destination,
                                   int /*sourceItemSize*/, int itemSize, const RV_Params* params)
{
    return blurFromRecord<KindS16, Mean::S16, true>(width, height, source, destination, itemSize, params);
}

int RV_BlurUnsignedShortBufferNoClip(int width, int height, const uint16_t* source, uint16_t* destination,
                                     int /*sourceItemSize*/, int itemSize, const RV_Params* params)
{
    return blurFromRecord<KindU16, Mean::U16, true>(width, height, source, destination, itemSize, params);
}
