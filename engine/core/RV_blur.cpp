// Separable box blurs (running sums), single- and multi-threaded.
//
// Every member is one instance of the templates below: a buffer kind (sample
// type, accumulator, pixel stride, blurred channels), the mean of the
// horizontal and of the vertical step, and the edge rule.
#include "engine/core/RV_blur.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_system.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define RV_BLUR_AVX2 1
#include <immintrin.h>
#endif

namespace
{
std::atomic<bool>& vectorUnitsSetting()
{
    static std::atomic<bool> enabled{true};
    return enabled;
}

// Test hook: the row where the two walks of a shared tile meet; -1 where
// they happen to.
std::atomic<int>& meetingRowSetting()
{
    static std::atomic<int> row{-1};
    return row;
}

// Float pictures of this many bytes and more have their passes' results
// written past the caches (see streamColumnRow); a test hook moves it.
std::atomic<size_t>& streamingSetting()
{
    static std::atomic<size_t> bytes{size_t(64) << 20};
    return bytes;
}

// The AVX2 runs below, when the processor has them and they are not
// switched off; they give the same bits as the scalar loops (integer sums
// and means only).
bool useVectorUnits()
{
#if defined(RV_BLUR_AVX2)
    return RV_ProcessorHasAvx2() && vectorUnitsSetting().load(std::memory_order_relaxed);
#else
    return false;
#endif
}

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

// The 16-bit kinds whose every channel is blurred run their rows and columns
// through AVX2 where the processor has it: eight samples a step, in 32-bit
// lanes, with the same integer sums and means as the scalar loops.
template <class K, Mean M>
constexpr bool kVectorKind = (M == Mean::U16 || M == Mean::S16) && K::count == K::stride &&
                             (K::stride == 1 || K::stride == 3) && sizeof(typename K::T) == 2;

#if defined(RV_BLUR_AVX2)
#define RV_BLUR_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#define RV_BLUR_AVX2_FUNCTION __attribute__((target("avx2")))

constexpr int laneFrom(int lane, int shift)
{
    return lane >= shift ? lane - shift : 0;
}

// Lane j gets lane j - Shift, the first Shift lanes 0.
template <int Shift>
RV_BLUR_AVX2_INLINE __m256i lanesUp(__m256i v)
{
    const __m256i index = _mm256_setr_epi32(laneFrom(0, Shift), laneFrom(1, Shift), laneFrom(2, Shift),
                                            laneFrom(3, Shift), laneFrom(4, Shift), laneFrom(5, Shift),
                                            laneFrom(6, Shift), laneFrom(7, Shift));
    return _mm256_blend_epi32(_mm256_setzero_si256(), _mm256_permutevar8x32_epi32(v, index),
                              (0xFF << Shift) & 0xFF);
}

// Eight 16-bit samples widened to 32-bit lanes.
template <bool Signed>
RV_BLUR_AVX2_INLINE __m256i widen(const void* p)
{
    const __m128i v = _mm_loadu_si128(static_cast<const __m128i*>(p));
    return Signed ? _mm256_cvtepi16_epi32(v) : _mm256_cvtepu16_epi32(v);
}

// The mean of eight sums ((sum >> 8) * fixed) >> 8, logical or arithmetic.
template <bool Signed>
RV_BLUR_AVX2_INLINE __m256i meanLanes(__m256i sum, __m256i fixed)
{
    if (Signed)
        return _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sum, 8), fixed), 8);
    return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(sum, 8), fixed), 8);
}

// Eight means (each fits its 16-bit sample) stored as samples.
template <bool Signed>
RV_BLUR_AVX2_INLINE void storeSamples(void* p, __m256i mean)
{
    const __m256i packed = Signed ? _mm256_packs_epi32(mean, mean) : _mm256_packus_epi32(mean, mean);
    _mm_storeu_si128(static_cast<__m128i*>(p), _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08)));
}

// The middle of a row, samples [k, end): sum(k) = sum(k - St) + s[k + reach]
// - s[k - reach], o[k] = mean(sum(k)), where St is the pixel stride. last[t]
// holds sum(k - St + t) on entry and on return. Returns where it stopped
// (whole steps of eight only).
template <int St, bool Signed>
RV_BLUR_AVX2_FUNCTION int rowMiddleAvx2(const void* source, void* output, int k, int end, int reach, uint32_t* last,
                                        int fixed)
{
    const int16_t* s = static_cast<const int16_t*>(source);
    int16_t* o = static_cast<int16_t*>(output);
    const __m256i scale = _mm256_set1_epi32(fixed);
    __m256i carry;
    if (St == 3)
        carry = _mm256_setr_epi32(last[0], last[1], last[2], last[0], last[1], last[2], last[0], last[1]);
    else
        carry = _mm256_set1_epi32(static_cast<int>(last[0]));
    const __m256i carryIndex =
        St == 3 ? _mm256_setr_epi32(5, 6, 7, 5, 6, 7, 5, 6) : _mm256_set1_epi32(7);
    __m256i sum = carry;
    bool moved = false;
    for (; k + 8 <= end; k += 8)
    {
        __m256i d = _mm256_sub_epi32(widen<Signed>(s + k + reach), widen<Signed>(s + k - reach));
        // Sums of every St-th lane: a prefix sum within the step.
        if (St == 3)
        {
            d = _mm256_add_epi32(d, lanesUp<3>(d));
            d = _mm256_add_epi32(d, lanesUp<6>(d));
        }
        else
        {
            d = _mm256_add_epi32(d, lanesUp<1>(d));
            d = _mm256_add_epi32(d, lanesUp<2>(d));
            d = _mm256_add_epi32(d, lanesUp<4>(d));
        }
        sum = _mm256_add_epi32(d, carry);
        carry = _mm256_permutevar8x32_epi32(sum, carryIndex);
        storeSamples<Signed>(o + k, meanLanes<Signed>(sum, scale));
        moved = true;
    }
    if (moved)
    {
        alignas(32) uint32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sum);
        for (int t = 0; t < St; ++t)
            last[t] = lanes[8 - St + t];
    }
    return k;
}

// One output row of the vertical step over n samples: sums[j] += add[j] -
// sub[j], out[j] = mean (through table when Mapped). Returns where it
// stopped (whole steps of eight only).
template <bool Signed, bool Mapped>
RV_BLUR_AVX2_FUNCTION int columnRowAvx2(uint32_t* __restrict sums, const void* addRow, const void* subRow,
                                        void* outRow, int n, int fixed, const uint16_t* __restrict table)
{
    const int16_t* add = static_cast<const int16_t*>(addRow);
    const int16_t* sub = static_cast<const int16_t*>(subRow);
    int16_t* out = static_cast<int16_t*>(outRow);
    const __m256i scale = _mm256_set1_epi32(fixed);
    int j = 0;
    for (; j + 8 <= n; j += 8)
    {
        __m256i* at = reinterpret_cast<__m256i*>(sums + j);
        const __m256i sum = _mm256_add_epi32(_mm256_loadu_si256(at),
                                             _mm256_sub_epi32(widen<Signed>(add + j), widen<Signed>(sub + j)));
        _mm256_storeu_si256(at, sum);
        const __m256i mean = meanLanes<Signed>(sum, scale);
        if (Mapped)
        {
            alignas(32) uint32_t means[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(means), mean);
            uint16_t* o = reinterpret_cast<uint16_t*>(out + j);
            for (int q = 0; q < 8; ++q)
                o[q] = table[means[q]];
        }
        else
            storeSamples<Signed>(out + j, mean);
    }
    return j;
}
#undef RV_BLUR_AVX2_INLINE
#undef RV_BLUR_AVX2_FUNCTION
#endif

// The vertical step of a float pass over a large picture writes rows that
// the next pass reads only after many more rows have gone through the
// caches, so its stores go straight to memory: the processor then neither
// reads each line before writing it nor evicts lines the step still needs.
// (The horizontal step's rows are read back within the same step; they stay
// cached.) The values are those of plain stores; a stripe that streamed ends
// with streamEnd(), so that they are in memory before it counts as done.
#if defined(RV_BLUR_AVX2)
// One vertical output row of a float pass: sums += add - sub, out = sums x
// factor, the same operations as columnRow's.
void streamColumnRow(float* __restrict sums, const float* __restrict add, const float* __restrict sub,
                     float* __restrict out, int n, float factor)
{
    int j = 0;
    for (; j < n && (reinterpret_cast<uintptr_t>(out + j) & 15) != 0; ++j)
    {
        sums[j] += add[j] - sub[j];
        out[j] = sums[j] * factor;
    }
    const __m128 f = _mm_set1_ps(factor);
    for (; j + 4 <= n; j += 4)
    {
        const __m128 sum = _mm_add_ps(_mm_loadu_ps(sums + j), _mm_sub_ps(_mm_loadu_ps(add + j), _mm_loadu_ps(sub + j)));
        _mm_storeu_ps(sums + j, sum);
        _mm_stream_ps(out + j, _mm_mul_ps(sum, f));
    }
    for (; j < n; ++j)
    {
        sums[j] += add[j] - sub[j];
        out[j] = sums[j] * factor;
    }
}

inline void streamEnd()
{
    _mm_sfence();
}
constexpr bool kCanStream = true;
#else
constexpr bool kCanStream = false;
inline void streamColumnRow(float*, const float*, const float*, float*, int, float) {}
inline void streamEnd() {}
#endif

inline int wrap(int k, int n)
{
    k %= n;
    return k < 0 ? k + n : k;
}

// Outputs [i, end) of a row whose windows lie inside it (r <= i, end <= n -
// r): sum[c] += s[i + r] - s[i - r] per channel, o[i] = mean.
template <class K, Mean M>
void middleRun(const typename K::T* s, typename K::T* o, int i, int end, int r, typename K::Acc* sum,
               const Scale& scale)
{
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    if (end <= i)
        return;
    if constexpr (kVectorKind<K, M>)
    {
        // Every channel blurred: one run of samples, the sum of sample k
        // being the one of sample k - st plus the change.
        const int reach = r * st, last = end * st;
        int k = i * st;
#if defined(RV_BLUR_AVX2)
        if (useVectorUnits())
        {
            uint32_t carried[st];
            for (int c = 0; c < st; ++c)
                carried[c] = static_cast<uint32_t>(sum[c]);
            k = rowMiddleAvx2<st, std::is_signed_v<typename K::T>>(s, o, k, last, reach, carried, scale.fixed);
            // carried[t] is the sum of sample k - st + t, of channel (k + t) % st.
            for (int t = 0; t < st; ++t)
                sum[(k + t) % st] = static_cast<Acc>(carried[t]);
        }
#endif
        for (int c = k % st; k < last; ++k)
        {
            sum[c] += static_cast<Acc>(s[k + reach]) - static_cast<Acc>(s[k - reach]);
            o[k] = meanOf<M, typename K::T>(sum[c], scale);
            if (++c == st)
                c = 0;
        }
    }
    else
    {
        for (; i < end; ++i)
            for (int c = 0; c < K::count; ++c)
            {
                const int ch = K::channel[c];
                sum[c] += static_cast<Acc>(s[(i + r) * st + ch]) - static_cast<Acc>(s[(i - r) * st + ch]);
                o[i * st + ch] = meanOf<M, typename K::T>(sum[c], scale);
            }
    }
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
        middleRun<K, M>(s, o, i, n - r, r, sum, scale);
        i = n - r;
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
// Passes that run at the same time, each a few groups behind the one before
// (more passes run in rounds of this many).
constexpr int kChainedPasses = 4;

// One pass in flight: its input, its ring and column sums, and what it does
// in the current step.
template <class K>
struct BlurLane
{
    using T = typename K::T;
    using Acc = typename K::Acc;

    const T* source;   // this pass's input
    T* ring;           // row j of the horizontal result sits in slot j % ringRows
    Acc* sums;         // one per column and blurred channel, kept from group to group
    int firstRow;      // horizontal step: rows firstRow + [0, rows)
    int rows;
    int offset;        // where those rows start in the step's row count
    int groupStart, groupEnd;  // vertical step: these output rows
    bool mapped;       // the vertical step writes table[mean]
};

// The state of one running blur (the value block of its stripes).
template <class K>
struct BlurJob
{
    using T = typename K::T;

    int width, height, radius;
    int ringRows;
    T* destination;
    const uint16_t* table;   // output table of the last pass (16-bit kinds), or null
    bool stream;             // float results past the caches
    BlurLane<K> lane[kChainedPasses];
    int lanes;               // lanes busy in this step

    size_t rowLength() const { return static_cast<size_t>(width) * K::stride; }
    T* ringRow(const BlurLane<K>& l, int j) const
    {
        return l.ring + rowLength() * static_cast<size_t>(j % ringRows);
    }
};

// Horizontal step of the rows [y0, y1) of one lane into its ring.
template <class K, Mean M, bool Wrapped>
void horizontalRows(const BlurJob<K>& job, const BlurLane<K>& lane, int y0, int y1)
{
    const Scale scale(job.radius);
    for (int j = y0; j < y1; ++j)
        blurRow<K, M, Wrapped>(lane.source + job.rowLength() * j, job.ringRow(lane, j), job.width, job.radius,
                               scale);
}

// One vertical output row over n samples: sums += add - sub, out = mean
// (through the table when Mapped).
template <class K, Mean M, bool Mapped>
void columnRow(typename K::Acc* __restrict sums, const typename K::T* __restrict add,
               const typename K::T* __restrict sub, typename K::T* __restrict out, int n, const Scale& scale,
               const uint16_t* __restrict table)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    int j = 0;
#if defined(RV_BLUR_AVX2)
    if constexpr (kVectorKind<K, M>)
        if (useVectorUnits())
            j = columnRowAvx2<std::is_signed_v<T>, Mapped>(reinterpret_cast<uint32_t*>(sums), add, sub, out, n,
                                                            scale.fixed, table);
#endif
    for (int t = j; t < n; ++t)
        sums[t] += static_cast<Acc>(add[t]) - static_cast<Acc>(sub[t]);
    for (; j < n; ++j)
    {
        if constexpr (Mapped)
            out[j] = static_cast<T>(table[meanOf<M, T>(sums[j], scale)]);
        else
            out[j] = meanOf<M, T>(sums[j], scale);
    }
}

// Vertical step of the columns [x0, x1) for the lane's output rows, walking
// whole rows with one running sum per column and channel. The first group
// starts the sums with the rows -r .. r-1 under the edge rule. With Mapped
// every result goes through the job's table.
template <class K, Mean M, bool Wrapped, bool Mapped>
void verticalColumns(const BlurJob<K>& job, const BlurLane<K>& lane, int x0, int x1)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    const int r = job.radius, height = job.height;
    const size_t offset = static_cast<size_t>(x0) * st;
    const int columns = x1 - x0;
    Acc* __restrict sums = lane.sums + static_cast<size_t>(x0) * K::count;
    const Scale scale(r);
    const uint16_t* __restrict table = job.table;

    if (lane.groupStart == 0)
    {
        for (int j = 0; j < columns * K::count; ++j)
            sums[j] = Acc(0);
        for (int k = -r; k < r; ++k)
        {
            const T* row = job.ringRow(lane, lineIndex<Wrapped>(k, height)) + offset;
            Acc* sum = sums;
            for (int x = 0; x < columns; ++x, row += st)
                for (int c = 0; c < K::count; ++c)
                    *sum++ += static_cast<Acc>(row[K::channel[c]]);
        }
    }
    for (int i = lane.groupStart; i < lane.groupEnd; ++i)
    {
        const T* __restrict add = job.ringRow(lane, lineIndex<Wrapped>(i + r, height)) + offset;
        const T* __restrict sub = job.ringRow(lane, lineIndex<Wrapped>(i - r, height)) + offset;
        T* __restrict out = job.destination + job.rowLength() * i + offset;
        if constexpr (K::count == K::stride)
        {
            // Every channel: one flat run.
            if constexpr (M == Mean::Float || M == Mean::FloatSquare)
                if (job.stream)
                {
                    streamColumnRow(sums, add, sub, out, columns * st, M == Mean::Float ? scale.inverse : scale.square);
                    continue;
                }
            columnRow<K, M, Mapped>(sums, add, sub, out, columns * st, scale, table);
        }
        else
        {
            Acc* sum = sums;
            for (int x = 0; x < columns; ++x, add += st, sub += st, out += st)
                for (int c = 0; c < K::count; ++c, ++sum)
                {
                    const int ch = K::channel[c];
                    *sum += static_cast<Acc>(add[ch]) - static_cast<Acc>(sub[ch]);
                    if constexpr (Mapped)
                        out[ch] = static_cast<T>(table[meanOf<M, T>(*sum, scale)]);
                    else
                        out[ch] = meanOf<M, T>(*sum, scale);
                }
        }
    }
}

template <class K, Mean M, bool Wrapped>
void verticalLane(const BlurJob<K>& job, const BlurLane<K>& lane, int x0, int x1)
{
    if constexpr (std::is_same_v<typename K::T, uint16_t>)
    {
        if (lane.mapped)
        {
            verticalColumns<K, M, Wrapped, true>(job, lane, x0, x1);
            return;
        }
    }
    verticalColumns<K, M, Wrapped, false>(job, lane, x0, x1);
}

// The lanes' horizontal rows of a step are numbered one after the other;
// a stripe may cover parts of several lanes.
template <class K, Mean M>
void horizontalTask(TaskFuncParams record)
{
    const BlurJob<K>& job = *static_cast<const BlurJob<K>*>(record.values);
    for (int l = 0; l < job.lanes; ++l)
    {
        const BlurLane<K>& lane = job.lane[l];
        const int y0 = RV_imax(record.ystart, lane.offset), y1 = RV_imin(record.yend, lane.offset + lane.rows);
        if (y1 > y0)
            horizontalRows<K, M, false>(job, lane, lane.firstRow + y0 - lane.offset, lane.firstRow + y1 - lane.offset);
    }
}

template <class K, Mean M>
void verticalTask(TaskFuncParams record)
{
    const BlurJob<K>& job = *static_cast<const BlurJob<K>*>(record.values);
    const int x0 = RV_ColumnStripeStart(record.stripe, job.width, record.stripes);
    const int x1 = RV_ColumnStripeEnd(record.stripe, job.width, record.stripes);
    if (x1 <= x0)
        return;
    for (int l = 0; l < job.lanes; ++l)
        if (job.lane[l].groupEnd > job.lane[l].groupStart)
            verticalLane<K, M, false>(job, job.lane[l], x0, x1);
    if (job.stream)
        streamEnd();
}

// Maps every sample of `source` through `table` into `destination`.
struct TableJob
{
    const uint16_t* source;
    uint16_t* destination;
    const uint16_t* table;
    size_t rowLength;
};

void tableRowsTask(TaskFuncParams record)
{
    const TableJob& job = *static_cast<const TableJob*>(record.values);
    for (int y = record.ystart; y < record.yend; ++y)
    {
        const uint16_t* __restrict in = job.source + job.rowLength * static_cast<size_t>(y);
        uint16_t* __restrict out = job.destination + job.rowLength * static_cast<size_t>(y);
        for (size_t i = 0; i < job.rowLength; ++i)
            out[i] = job.table[in[i]];
    }
}

// The fused blur of the 16-bit kinds whose every channel is blurred: all
// passes of a chain, horizontal and vertical, on one tile of columns at a
// time, walking along the rows. Each pass keeps a ring of the 2r + 1
// horizontally blurred rows its vertical sums still need, its column sums
// and one row of its result, which the next pass blurs horizontally right
// away; so the picture is read once and written once, and a walk's rings
// stay in the cache. A tile also computes the columns a pass needs from the
// one before (r more on either side for every pass still to come); the
// integer sums and means are those of one whole pass after the other, so the
// result is the same for any tiling.
//
// Two workers share a tile: one walks down from the top row, the other up
// from the bottom row (a window's integer sum is the same from either side),
// each taking the next row from its own end until they meet. So a core that
// runs slower or starts later does fewer rows, and tiles twice as wide
// compute fewer columns twice. With an odd number of workers, one tile of
// half the width has a worker of its own.
//
// In place, a walk must not write samples that another walk has still to
// read. A walk reads the source reach = passes x r columns beyond either side
// of its tile, and up to reach rows ahead of the row it writes. So every
// tile's outer reach columns on either side, which a neighbour reads, go into
// a hold of its own instead of the destination. And a walk that shares its
// tile keeps its latest reach rows back: once it has taken row i, the other
// walk takes only rows beyond i and reads less than reach rows past the rows
// it takes, so row i - reach (going down; i + reach going up) can go out.
// The holds and the rows kept back go into the destination once every walk
// is done.
template <class K>
struct FusedPass
{
    using T = typename K::T;
    using Acc = typename K::Acc;

    T* ring;        // row j of the horizontal result in slot j % ringRows
    Acc* sums;      // one per sample of the walk's buffers
    T* out;         // the vertical result of the latest row
    int c0, c1;     // columns this pass computes
    int nextRow;    // next horizontal row
    int nextOut;    // next vertical row
};

// One worker's walk along a tile's rows.
template <class K>
struct FusedWalk
{
    FusedPass<K> pass[kChainedPasses];
    int step;  // 1: down from the top row; -1: up from the bottom row
    int tile;
    // In place, when two walks share the tile: the results of the columns
    // [leftEnd, rightStart) of the latest reach rows, row i in slot i %
    // reach. Null where the rows go straight to the destination.
    typename K::T* kept;
};

template <class K>
struct FusedTile
{
    int origin;     // column of sample 0 of the tile's buffers
    int walks;      // 1 or 2
    int firstWalk;  // the one going down; the one going up follows it
    // In place: the results of the columns [x0, leftEnd) and [rightStart,
    // x1) of the tile's own [x0, x1), which the tiles beside it read, go
    // into these (rows of leftEnd - x0 and x1 - rightStart pixels); null
    // where the columns go straight to the destination.
    typename K::T* holdLeft;
    typename K::T* holdRight;
    int leftEnd, rightStart;
    // The rows no walk has taken yet, [first, end), as first << 32 | end.
    std::atomic<uint64_t> rows;
};

template <class K>
struct FusedJob
{
    using T = typename K::T;

    int width, height, radius, passes, ringRows, reach;
    int meet;               // the test hook's meeting row, or -1
    size_t bufferRow;       // samples of one buffer row
    const T* source;
    T* destination;
    const uint16_t* table;  // for the last pass, or null
    FusedTile<K>* tiles;
    int tileCount;
    FusedWalk<K>* walks;

    size_t rowLength() const { return static_cast<size_t>(width) * K::stride; }
};

// Takes the next row of the tile from the walk's end; -1 once the walks
// have met (or, with a meeting row `meet` >= 0, once this walk reaches it).
inline int takeRow(std::atomic<uint64_t>& rows, int step, int meet)
{
    uint64_t now = rows.load(std::memory_order_relaxed);
    for (;;)
    {
        const uint32_t first = static_cast<uint32_t>(now >> 32), end = static_cast<uint32_t>(now);
        if (first >= end)
            return -1;
        if (meet >= 0 && (step > 0 ? first >= static_cast<uint32_t>(meet) : end <= static_cast<uint32_t>(meet)))
            return -1;
        const uint64_t next = step > 0 ? now + (uint64_t(1) << 32) : now - 1;
        // Which walk takes which row is all the two agree on; what each
        // reads and writes follows from its own rows.
        if (rows.compare_exchange_weak(now, next, std::memory_order_relaxed))
            return step > 0 ? static_cast<int>(first) : static_cast<int>(end) - 1;
    }
}

// Horizontal pass over the outputs [c0, c1) of a row of n pixels, from `s`
// into `o`, both starting at column `origin` and `s` holding the columns
// [max(0, c0 - r), min(n, c1 + r)).
template <class K, Mean M>
void blurSegment(const typename K::T* s, typename K::T* o, int origin, int c0, int c1, int n, int r,
                 const Scale& scale)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    const auto at = [&](int column, int c) {
        return static_cast<Acc>(s[(RV_imin(RV_imax(column, 0), n - 1) - origin) * st + c]);
    };
    // The window of output i is columns i - r + 1 .. i + r; sum[c] starts as
    // the one of output c0 - 1.
    Acc sum[st] = {};
    if (c0 - r >= 0 && c0 + r <= n)
    {
        const T* w = s + (c0 - r - origin) * st;
        for (int k = 0; k < 2 * r; ++k, w += st)
            for (int c = 0; c < st; ++c)
                sum[c] += static_cast<Acc>(w[c]);
    }
    else
        for (int k = c0 - r; k < c0 + r; ++k)
            for (int c = 0; c < st; ++c)
                sum[c] += at(k, c);
    // The middle run reads no column outside the row.
    const int middle0 = RV_imin(c1, RV_imax(c0, r));
    const int middle1 = RV_imax(middle0, RV_imin(c1, n - r));
    for (int i = c0; i < middle0; ++i)
        for (int c = 0; c < st; ++c)
        {
            sum[c] += at(i + r, c) - at(i - r, c);
            o[(i - origin) * st + c] = meanOf<M, T>(sum[c], scale);
        }
    middleRun<K, M>(s, o, middle0 - origin, middle1 - origin, r, sum, scale);
    for (int i = middle1; i < c1; ++i)
        for (int c = 0; c < st; ++c)
        {
            sum[c] += at(i + r, c) - at(i - r, c);
            o[(i - origin) * st + c] = meanOf<M, T>(sum[c], scale);
        }
}

// The next vertical row of pass p of a walk (rows in the walk's order), into
// the pass's row, or for the last pass into the destination, the holds and
// the rows kept back.
template <class K, Mean M>
void fusedNextRow(const FusedJob<K>& job, const FusedTile<K>& tile, FusedWalk<K>& walk, int p, const Scale& scale)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    FusedPass<K>& pass = walk.pass[p];
    const int r = job.radius, height = job.height, d = walk.step;
    const auto ringRow = [&](int j) { return pass.ring + job.bufferRow * static_cast<size_t>(j % job.ringRows); };
    const int i = pass.nextOut;
    pass.nextOut += d;
    // The window of row i is the rows i - r + 1 .. i + r: going down it
    // adds row i + r and drops row i - r, going up it adds row i - r + 1
    // and drops row i + r + 1.
    const int need = d > 0 ? RV_imin(height - 1, i + r) : RV_imax(0, i - r + 1);
    for (; d > 0 ? pass.nextRow <= need : pass.nextRow >= need; pass.nextRow += d)
    {
        const int j = pass.nextRow;
        const T* in;
        if (p == 0)
            in = job.source + job.rowLength() * static_cast<size_t>(j) + static_cast<size_t>(tile.origin) * st;
        else
        {
            fusedNextRow<K, M>(job, tile, walk, p - 1, scale);
            in = walk.pass[p - 1].out;
        }
        blurSegment<K, M>(in, ringRow(j), tile.origin, pass.c0, pass.c1, job.width, r, scale);
    }

    const size_t offset = static_cast<size_t>(pass.c0 - tile.origin) * st;
    const int n = (pass.c1 - pass.c0) * st;
    Acc* sums = pass.sums + offset;
    if (i == (d > 0 ? 0 : height - 1))
    {
        // The sums start as the window of the row before the first.
        for (int t = 0; t < n; ++t)
            sums[t] = Acc(0);
        const int from = d > 0 ? i - r : i - r + 2;
        for (int k = from; k < from + 2 * r; ++k)
        {
            const T* row = ringRow(lineIndex<false>(k, height)) + offset;
            for (int t = 0; t < n; ++t)
                sums[t] += static_cast<Acc>(row[t]);
        }
    }
    const T* add = ringRow(lineIndex<false>(d > 0 ? i + r : i - r + 1, height)) + offset;
    const T* sub = ringRow(lineIndex<false>(d > 0 ? i - r : i + r + 1, height)) + offset;
    if (p + 1 < job.passes)
    {
        columnRow<K, M, false>(sums, add, sub, pass.out + offset, n, scale, nullptr);
        return;
    }
    // The last pass's columns are the tile's own: [c0, leftEnd) and
    // [rightStart, c1) to the holds when the tile has them, the columns
    // between to the destination or into the rows kept back.
    T* row = job.destination + job.rowLength() * static_cast<size_t>(i);
    const auto write = [&](int from, int to, T* out) {
        const size_t at = static_cast<size_t>(from - pass.c0) * st;
        const int count = (to - from) * st;
        if (count <= 0)
            return;
        if constexpr (std::is_same_v<T, uint16_t>)
        {
            if (job.table != nullptr)
            {
                columnRow<K, M, true>(sums + at, add + at, sub + at, out, count, scale, job.table);
                return;
            }
        }
        columnRow<K, M, false>(sums + at, add + at, sub + at, out, count, scale, nullptr);
    };
    T* middle = row + static_cast<size_t>(tile.leftEnd) * st;
    if (walk.kept != nullptr)
    {
        const size_t keptRow = static_cast<size_t>(tile.rightStart - tile.leftEnd) * st;
        T* slot = walk.kept + keptRow * static_cast<size_t>(i % job.reach);
        const int out = i - d * job.reach;  // the row the slot holds, which may go out now
        if (out >= 0 && out < height && keptRow > 0)
            std::memcpy(job.destination + job.rowLength() * static_cast<size_t>(out) +
                            static_cast<size_t>(tile.leftEnd) * st,
                        slot, keptRow * sizeof(T));
        middle = slot;
    }
    if (tile.holdLeft == nullptr && tile.holdRight == nullptr && walk.kept == nullptr)
    {
        write(pass.c0, pass.c1, row + static_cast<size_t>(pass.c0) * st);
        return;
    }
    const auto holdRow = [&](T* hold, int columns) {
        return hold + static_cast<size_t>(columns) * st * static_cast<size_t>(i);
    };
    write(pass.c0, tile.leftEnd,
          tile.holdLeft ? holdRow(tile.holdLeft, tile.leftEnd - pass.c0) : row + static_cast<size_t>(pass.c0) * st);
    write(tile.leftEnd, tile.rightStart, middle);
    write(tile.rightStart, pass.c1,
          tile.holdRight ? holdRow(tile.holdRight, pass.c1 - tile.rightStart)
                         : row + static_cast<size_t>(tile.rightStart) * st);
}

// Every row the stripe's walks take.
template <class K, Mean M>
void fusedTask(TaskFuncParams record)
{
    const FusedJob<K>& job = *static_cast<const FusedJob<K>*>(record.values);
    const Scale scale(job.radius);
    for (int w = record.ystart; w < record.yend; ++w)
    {
        FusedWalk<K>& walk = job.walks[w];
        FusedTile<K>& tile = job.tiles[walk.tile];
        if (tile.walks == 1)
        {
            for (int i = 0; i < job.height; ++i)
                fusedNextRow<K, M>(job, tile, walk, job.passes - 1, scale);
            continue;
        }
        while (takeRow(tile.rows, walk.step, job.meet) >= 0)
            fusedNextRow<K, M>(job, tile, walk, job.passes - 1, scale);
    }
}

// The rows [ystart, yend) of every tile's holds and of the rows its walks
// kept back into the destination.
template <class K>
void fusedHoldsTask(TaskFuncParams record)
{
    using T = typename K::T;
    constexpr int st = K::stride;
    const FusedJob<K>& job = *static_cast<const FusedJob<K>*>(record.values);
    const auto rowAt = [&](int i, int column) {
        return job.destination + job.rowLength() * static_cast<size_t>(i) + static_cast<size_t>(column) * st;
    };
    for (int t = 0; t < job.tileCount; ++t)
    {
        const FusedTile<K>& tile = job.tiles[t];
        const FusedWalk<K>& walk = job.walks[tile.firstWalk];
        const FusedPass<K>& last = walk.pass[job.passes - 1];
        const auto put = [&](const T* hold, int from, int to) {
            if (hold == nullptr || to <= from)
                return;
            const size_t count = static_cast<size_t>(to - from) * st;
            for (int i = record.ystart; i < record.yend; ++i)
                std::memcpy(rowAt(i, from), hold + count * static_cast<size_t>(i), count * sizeof(T));
        };
        put(tile.holdLeft, last.c0, tile.leftEnd);
        put(tile.holdRight, tile.rightStart, last.c1);
        if (walk.kept == nullptr || tile.rightStart <= tile.leftEnd)
            continue;
        // The walk going down took the rows [0, first) and kept the last
        // reach of them back, the one going up took [end, height) and kept
        // the first reach; first is end once both are done (not when
        // cancelling dropped a walk's task).
        const uint64_t rows = tile.rows.load(std::memory_order_relaxed);
        const int first = static_cast<int>(rows >> 32), end = static_cast<int>(static_cast<uint32_t>(rows));
        const size_t keptRow = static_cast<size_t>(tile.rightStart - tile.leftEnd) * st;
        for (int k = 0; k < 2; ++k)
        {
            const FusedWalk<K>& keeper = job.walks[tile.firstWalk + k];
            const int from = RV_imax(record.ystart, keeper.step > 0 ? first - job.reach : end);
            const int to = RV_imin(record.yend, keeper.step > 0 ? first : end + job.reach);
            for (int i = from; i < to; ++i)
                std::memcpy(rowAt(i, tile.leftEnd), keeper.kept + keptRow * static_cast<size_t>(i % job.reach),
                            keptRow * sizeof(T));
        }
    }
}

// In place, blurs of a smaller reach (passes x r) run pass by pass.
constexpr int kFusedMinReach = 32;

// Runs the blur fused when it can (multi-threaded, at most kChainedPasses
// passes, every tile at least as wide as the columns the passes reach).
// Returns false to leave it to the pass-by-pass pipeline, with nothing
// written.
template <class K, Mean M>
bool fusedBlur(int r, int passes, int width, int height, const typename K::T* source, typename K::T* destination,
               const uint16_t* table)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    constexpr int st = K::stride;
    if (passes < 1 || passes > kChainedPasses)
        return false;
    const int reach = passes * r;  // rows (and columns) the result reaches into the source
    const bool inPlace = source == destination;
    if (inPlace && reach < kFusedMinReach)
        return false;
    // One walk per worker: pairs of walks share a tile of two shares of the
    // width, an odd worker has a tile of one share.
    const int workers = RV_StripeCount();
    const int pairs = workers / 2;
    const int tiles = pairs + workers % 2;
    const auto tileStart = [&](int t) {
        const long long share = 2LL * RV_imin(t, pairs) + RV_imax(0, t - pairs);
        return static_cast<int>(share * width / workers);
    };
    int widest = 0;
    for (int t = 0; t < tiles; ++t)
    {
        if (tileStart(t + 1) - tileStart(t) < reach)
            return false;
        widest = RV_imax(widest, tileStart(t + 1) - tileStart(t));
    }
    const int walkCount = workers;

    const int ringRows = RV_imin(height, 2 * r + 1);
    const int bufferWidth = RV_imin(width, widest + 2 * reach);
    const size_t bufferRow = static_cast<size_t>(bufferWidth) * st;
    const auto rounded = [](size_t bytes) { return (bytes + 63) & ~size_t(63); };
    const size_t ringBytes = rounded(RV_SafeSize(bufferRow, static_cast<size_t>(ringRows), sizeof(T)));
    const size_t rowBytes = rounded(RV_SafeSize(bufferRow, sizeof(T)));
    const size_t sumBytes = rounded(RV_SafeSize(bufferRow, sizeof(Acc)));
    const size_t passBytes = ringBytes + rowBytes + sumBytes;
    // In place, the walks of a shared tile keep their latest reach rows.
    const bool keeps = inPlace && pairs > 0;
    const size_t keptBytes =
        keeps ? rounded(RV_SafeSize(static_cast<size_t>(widest) * st, static_cast<size_t>(reach), sizeof(T))) : 0;
    const size_t walkBytes = passBytes * static_cast<size_t>(passes) + keptBytes;
    RV_ScopedArray<uint8_t> scratch(RV_SafeSize(walkBytes, static_cast<size_t>(walkCount)) + 64);
    RV_ScopedArray<FusedTile<K>> tileState(static_cast<size_t>(tiles));
    RV_ScopedArray<FusedWalk<K>> walkState(static_cast<size_t>(walkCount));
    if (!scratch || !tileState || !walkState)
        return false;
    // In place, the columns within reach of a tile's border with another
    // tile are held (each tile's own holds, reach columns at most).
    const bool holds = inPlace && tiles > 1;
    size_t holdColumns = 0;
    for (int t = 0; holds && t < tiles; ++t)
    {
        const int x0 = tileStart(t), x1 = tileStart(t + 1);
        const int left = t > 0 ? RV_imin(reach, x1 - x0) : 0;
        const int right = t + 1 < tiles ? RV_imin(reach, x1 - x0 - left) : 0;
        holdColumns += static_cast<size_t>(left + right);
    }
    RV_ScopedArray<T> held(holds ? RV_SafeSize(RV_SafeSize(holdColumns, st), static_cast<size_t>(height)) : 1);
    if (!held)
        return false;
    if (holds)
        adviseHugePages(held.get(), RV_SafeSize(RV_SafeSize(holdColumns, st), static_cast<size_t>(height), sizeof(T)));
    uint8_t* base = reinterpret_cast<uint8_t*>(rounded(reinterpret_cast<uintptr_t>(scratch.get())));
    adviseHugePages(base, walkBytes * static_cast<size_t>(walkCount));

    T* nextHold = held.get();
    const auto takeHold = [&](int columns) {
        if (columns <= 0)
            return static_cast<T*>(nullptr);
        T* hold = nextHold;
        nextHold += static_cast<size_t>(columns) * st * static_cast<size_t>(height);
        return hold;
    };
    int w = 0;
    for (int t = 0; t < tiles; ++t)
    {
        const int x0 = tileStart(t);
        const int x1 = tileStart(t + 1);
        FusedTile<K>& tile = *new (&tileState[t]) FusedTile<K>{};
        tile.origin = RV_imax(0, x0 - reach);
        tile.walks = t < pairs ? 2 : 1;
        tile.firstWalk = w;
        tile.leftEnd = holds && t > 0 ? RV_imin(x1, x0 + reach) : x0;
        tile.rightStart = holds && t + 1 < tiles ? RV_imax(tile.leftEnd, x1 - reach) : x1;
        tile.holdLeft = takeHold(tile.leftEnd - x0);
        tile.holdRight = takeHold(x1 - tile.rightStart);
        tile.rows.store(static_cast<uint64_t>(height), std::memory_order_relaxed);  // [0, height)
        for (int k = 0; k < tile.walks; ++k, ++w)
        {
            uint8_t* at = base + walkBytes * static_cast<size_t>(w);
            FusedWalk<K>& walk = walkState[w];
            walk.step = k == 0 ? 1 : -1;
            walk.tile = t;
            walk.kept = keeps && tile.walks == 2 ? reinterpret_cast<T*>(at + passBytes * static_cast<size_t>(passes))
                                                 : nullptr;
            for (int p = 0; p < passes; ++p, at += passBytes)
            {
                FusedPass<K>& pass = walk.pass[p];
                pass.ring = reinterpret_cast<T*>(at);
                pass.out = reinterpret_cast<T*>(at + ringBytes);
                pass.sums = reinterpret_cast<Acc*>(at + ringBytes + rowBytes);
                const int grow = (passes - 1 - p) * r;
                pass.c0 = RV_imax(0, x0 - grow);
                pass.c1 = RV_imin(width, x1 + grow);
                pass.nextRow = walk.step > 0 ? 0 : height - 1;
                pass.nextOut = pass.nextRow;
            }
        }
    }

    FusedJob<K> job{};
    job.width = width;
    job.height = height;
    job.radius = r;
    job.passes = passes;
    job.ringRows = ringRows;
    job.reach = reach;
    job.meet = RV_imin(meetingRowSetting().load(std::memory_order_relaxed), height);
    job.bufferRow = bufferRow;
    job.source = source;
    job.destination = destination;
    job.table = table;
    job.tiles = tileState.get();
    job.tileCount = tiles;
    job.walks = walkState.get();
    TaskFuncParams record{};
    record.values = &job;
    RV_RunBasicStripes(fusedTask<K, M>, record, walkCount, walkCount);
    if (holds || keeps)
        RV_RunBasic(fusedHoldsTask<K>, record, height);
    return true;
}

// Stripes per worker in the steps of the pass-by-pass pipeline: the pool
// hands them out as workers come free, so a slower core takes fewer of them
// and a step does not wait for it. Rows and columns are computed the same way
// in any split (a column's sums belong to the column), so the bits stay.
constexpr int kStepShare = 4;

// The vertical step in column stripes: RV_BalancedStripeCount(kStepShare)
// of at least 32 columns each, and never fewer than RV_StripeCount().
void runColumnStripes(RV_TaskFunc task, TaskFuncParams record, int height, int width)
{
    RV_RunColumnStripes(task, record, height,
                        RV_imax(RV_StripeCount(), RV_imin(RV_BalancedStripeCount(kStepShare), width / 32)));
}

// A whole blur: `passes` passes of radius `radius`, horizontal then vertical,
// on the calling thread or (with `stripes`) as row stripes for the
// horizontal and column stripes for the vertical step. Everything is
// allocated before the first pass; on failure the destination is untouched.
//
// With source == destination, or with `chained`, each pass blurs the result
// of the one before (the first one reading the source); otherwise every pass
// starts again from the source, so one pass gives the same result. Up to
// kChainedPasses passes run as one pipeline: in each step every pass takes
// one group of rows, `lag` groups behind the pass before, whose rows it
// reads are then finished; the passes write their groups in place behind
// the rows the next pass still has to read. The order of the sums is that of
// one pass after the other, so the result is the same.
//
// `table` (16-bit kinds only, 65536 entries): every sample of the result
// becomes table[sample], also when there is nothing to blur.
template <class K, Mean HM, Mean VM, bool Wrapped>
int blurImage(RV_TaskFunc horizontal, RV_TaskFunc vertical, int radius, int passes, int width, int height,
              const typename K::T* source, typename K::T* destination, int itemSize, bool chained = false,
              const uint16_t* table = nullptr)
{
    using T = typename K::T;
    using Acc = typename K::Acc;
    if (source == nullptr || destination == nullptr)
        return RV_ERR_NOBUFFER;
    if (width <= 0 || height <= 0)
        return RV_OK;
    const bool stripes = horizontal != nullptr && vertical != nullptr;
    const int r = radius < 1 || passes < 1 ? 0 : effectiveRadius(radius, width);
    if (r < 1)
    {
        if constexpr (std::is_same_v<T, uint16_t>)
        {
            if (table != nullptr)
            {
                TableJob job{source, destination, table, static_cast<size_t>(width) * K::stride};
                TaskFuncParams record{};
                record.values = &job;
                if (stripes)
                    RV_RunBasic(tableRowsTask, record, height);
                else
                {
                    record.ystart = 0;
                    record.yend = height;
                    tableRowsTask(record);
                }
            }
        }
        return RV_OK;
    }
    if (source != destination && !chained)
        passes = 1;
    if constexpr (kVectorKind<K, HM> && HM == VM && !Wrapped)
    {
        if (stripes && fusedBlur<K, HM>(r, passes, width, height, source, destination, table))
            return RV_OK;
    }

    // The wrapped members read rows from the other border first: they keep
    // the whole horizontal result, and each pass waits for the one before.
    const int group = Wrapped ? height : kGroupRows;
    const int groups = (height + group - 1) / group;
    const int lag = Wrapped ? 1 : 1 + (RV_imin(r, height) + group - 1) / group;
    const int ringRows = Wrapped ? height : static_cast<int>(RV_imin(height, group + 2 * RV_imin(r, height)));
    // Passes in flight: their rings together stay below about one image.
    const int inFlight = Wrapped ? 1 : RV_imax(1, RV_imin(RV_imin(passes, kChainedPasses), height / ringRows));
    const size_t ringBytes = temporaryBytes(width, ringRows, itemSize, sizeof(T) * K::stride);
    RV_ScopedArray<uint8_t> rings(RV_SafeSize(ringBytes, static_cast<size_t>(inFlight)));
    if (!rings)
        return RV_ERR_NOMEM;
    const size_t sumCount = RV_SafeSize(static_cast<size_t>(width), K::count);
    RV_ScopedArray<Acc> sums(RV_SafeSize(sumCount, static_cast<size_t>(inFlight)));
    if (!sums)
        return RV_ERR_NOMEM;
    adviseHugePages(rings.get(), ringBytes * static_cast<size_t>(inFlight));

    BlurJob<K> job{};
    job.width = width;
    job.height = height;
    job.radius = r;
    job.ringRows = ringRows;
    job.destination = destination;
    job.table = std::is_same_v<T, uint16_t> ? table : nullptr;
    job.stream = kCanStream && std::is_same_v<T, float> && stripes &&
                 RV_SafeSize(static_cast<size_t>(width) * K::stride, static_cast<size_t>(height), sizeof(T)) >=
                     streamingSetting().load(std::memory_order_relaxed);
    TaskFuncParams record{};
    record.xstart = 0;
    record.xend = width;
    record.values = &job;

    for (int first = 0; first < passes; first += inFlight)
    {
        const int count = RV_imin(inFlight, passes - first);
        int done[kChainedPasses] = {};  // rows of each pass's horizontal result computed so far
        const int steps = groups + (count - 1) * lag;
        for (int step = 0; step < steps; ++step)
        {
            // The passes busy in this step, the latest pass first.
            job.lanes = 0;
            int rows = 0;
            for (int p = count - 1; p >= 0; --p)
            {
                const int g = step - p * lag;
                if (g < 0 || g >= groups)
                    continue;
                const int g0 = g * group, g1 = RV_imin(height, g0 + group);
                const int need = Wrapped ? height : RV_imin(height, g1 + r);
                BlurLane<K>& lane = job.lane[job.lanes++];
                lane.source = first + p == 0 ? source : destination;
                lane.ring = reinterpret_cast<T*>(rings.get() + ringBytes * static_cast<size_t>(p));
                lane.sums = sums.get() + sumCount * static_cast<size_t>(p);
                lane.firstRow = done[p];
                lane.rows = RV_imax(0, need - done[p]);
                lane.offset = rows;
                lane.groupStart = g0;
                lane.groupEnd = g1;
                lane.mapped = job.table != nullptr && first + p == passes - 1;
                rows += lane.rows;
                done[p] = RV_imax(done[p], need);
            }
            if (stripes)
            {
                if (rows > 0)
                    RV_RunBasicStripes(horizontal, record, rows, RV_BalancedStripeCount(kStepShare));
                runColumnStripes(vertical, record, height, width);
            }
            else
            {
                for (int l = 0; l < job.lanes; ++l)
                    horizontalRows<K, HM, Wrapped>(job, job.lane[l], job.lane[l].firstRow,
                                                   job.lane[l].firstRow + job.lane[l].rows);
                for (int l = 0; l < job.lanes; ++l)
                    verticalLane<K, VM, Wrapped>(job, job.lane[l], 0, width);
            }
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
                      typename K::T* destination, int itemSize, RV_TaskFunc horizontal, RV_TaskFunc vertical,
                      bool chained = false, const uint16_t* table = nullptr)
{
    if (passes < 1 && table == nullptr)
        return source == nullptr || destination == nullptr ? RV_ERR_NOBUFFER : RV_OK;
    return blurImage<K, HM, VM, false>(horizontal, vertical, passes < 1 ? 0 : kernelSize / passes, passes, width,
                                       height, source, destination, itemSize, chained, table);
}
}  // namespace

void RV_BlurSetVectorUnits(bool enabled)
{
    vectorUnitsSetting().store(enabled, std::memory_order_relaxed);
}

bool RV_BlurVectorUnits()
{
    return vectorUnitsSetting().load(std::memory_order_relaxed);
}

void RV_BlurSetStreamingFrom(size_t bytes)
{
    streamingSetting().store(bytes, std::memory_order_relaxed);
}

size_t RV_BlurStreamingFrom()
{
    return streamingSetting().load(std::memory_order_relaxed);
}

void RV_BlurSetMeetingRow(int row)
{
    meetingRowSetting().store(row < 0 ? -1 : row, std::memory_order_relaxed);
}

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

int RV_MT_BlurUnsignedShort3BufferChained(int kernelSize, int passes, int width, int height, const uint16_t* source,
                                          uint16_t* destination, const uint16_t* table)
{
    return blurMultiThreaded<KindU16x3, Mean::U16, Mean::U16>(
        kernelSize, passes, width, height, source, destination, 6, RV_hor_BlurUnsignedShort3BufferKernelSize,
        RV_vert_BlurUnsignedShort3BufferKernelSize, true, table);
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
