// Detail-remove steps: an alternative to the weight operators. Every weight
// map starts as a constant; then, at every pixel, the exposures are sorted
// into N brightness classes and a vote zeroes the weights, in the square of
// radius r around the pixel, of the exposures it rejects:
//   Lum        classes by the mean of R, G, B; rejects the exposures outside
//              the most populated class(es)
//   RGB        the same vote for R, then G, then B on its own
//   MTB        classes of threshold bitmaps of 4, 6 or 12 levels
//   RevealLum  as Lum, but rejects the exposures inside the most populated
//              class(es)
// Stripes of one pass may zero weights in their neighbours' rows; they read
// only images and bitmaps and every write stores 0, so the outcome does not
// depend on the order of the stripes.
#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_tables.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kMaxClasses = 16;

enum EDetailVote
{
    eVOTE_LUM,
    eVOTE_RGB,
    eVOTE_MTB,
    eVOTE_REVEAL_LUM
};

struct DetailValues
{
    RV_HDR_DATA* data;
    int classes;
    int radius;
    int count;
    uint8_t* const* bitmaps;  // threshold bitmaps of the MTB vote
    unsigned int category;
    float start, range;
    int passes = 0;      // progress: passes of the run and those done
    int passesDone = 0;
};

// The classes of one pixel: per class the count and the member slots in the
// order they were classified.
struct ClassLists
{
    int count[kMaxClasses];
    uint8_t members[kMaxClasses][RV_HDR_MAX_IMAGES];
};

// Zeroes the weights of slot k in the square of radius r around (x, y).
inline void zeroSquare(uint16_t* weights, int width, int height, int x, int y, int r)
{
    const int x0 = std::max(0, x - r), x1 = std::min(width - 1, x + r);
    const int y0 = std::max(0, y - r), y1 = std::min(height - 1, y + r);
    for (int yy = y0; yy <= y1; ++yy)
        std::memset(weights + (size_t)yy * width + x0, 0, sizeof(uint16_t) * (size_t)(x1 - x0 + 1));
}

// Votes once at (x, y): `classOf(k)` gives slot k's class.
template <class ClassOf>
inline void vote(const DetailValues& v, int x, int y, bool rejectLargest, ClassOf classOf)
{
    ClassLists lists;
    std::memset(lists.count, 0, sizeof(lists.count));
    int largest = 0;
    for (int k = 0; k < v.count; ++k)
    {
        const int c = classOf(k);
        lists.members[c][lists.count[c]++] = (uint8_t)k;
        largest = std::max(largest, lists.count[c]);
    }
    const RV_HDR_DATA& d = *v.data;
    for (int c = 0; c < v.classes; ++c)
    {
        const int n = lists.count[c];
        if (n < 1 || (n == largest) != rejectLargest)
            continue;
        for (int m = 0; m < n; ++m)
            zeroSquare(d.weights[lists.members[c][m]], d.width, d.height, x, y, v.radius);
    }
}

template <EDetailVote kind>
void detailStripe(TaskFuncParams t)
{
    const DetailValues& v = *static_cast<const DetailValues*>(t.values);
    const RV_HDR_DATA& d = *v.data;
    const int n = v.classes;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * d.width;
        for (int x = 0; x < d.width; ++x)
        {
            const size_t i = row + x;
            switch (kind)
            {
            case eVOTE_LUM:
            case eVOTE_REVEAL_LUM:
                vote(v, x, y, kind == eVOTE_REVEAL_LUM, [&](int k) {
                    const uint16_t* p = d.images[k] + 3 * i;
                    return (((p[0] + p[1] + p[2]) / 3) * n) >> 16;
                });
                break;
            case eVOTE_RGB:
                for (int channel = 0; channel < 3; ++channel)
                    vote(v, x, y, false, [&](int k) { return (d.images[k][3 * i + channel] * n) >> 16; });
                break;
            case eVOTE_MTB:
                vote(v, x, y, false, [&](int k) { return std::min<int>(v.bitmaps[k][i], n - 1); });
                break;
            }
        }
    }
}

void RV_Task_calcPixelHDRDetailLum(TaskFuncParams t) { detailStripe<eVOTE_LUM>(t); }
void RV_Task_calcPixelHDRDetailRGB(TaskFuncParams t) { detailStripe<eVOTE_RGB>(t); }
void RV_Task_calcPixelHDRDetailMTB(TaskFuncParams t) { detailStripe<eVOTE_MTB>(t); }
void RV_Task_calcPixelHDRDetailRevealLum(TaskFuncParams t) { detailStripe<eVOTE_REVEAL_LUM>(t); }

// Builds the threshold bitmaps of the exposures [ystart, yend).
void RV_TaskCreateMTB_calcPixelHDRDetailMTB(TaskFuncParams t)
{
    const DetailValues& v = *static_cast<const DetailValues*>(t.values);
    const RV_HDR_DATA& d = *v.data;
    for (int k = t.ystart; k < t.yend; ++k)
    {
        if (v.classes == 4)
            RV_convertToMTB4(d.images[k], v.bitmaps[k], d.width, d.height, nullptr, nullptr, nullptr);
        else if (v.classes == 6)
            RV_convertToMTB6(d.images[k], v.bitmaps[k], d.width, d.height, nullptr, nullptr, nullptr);
        else
            RV_convertToMTB12(d.images[k], v.bitmaps[k], d.width, d.height, nullptr, nullptr, nullptr);
    }
}

bool reportDetailProgress(void* context, int)
{
    DetailValues& v = *static_cast<DetailValues*>(context);
    ++v.passesDone;
    C_AddMessage((int)v.category, v.start + v.range * (float)v.passesDone / (float)v.passes);
    return true;
}

// The exposures the vote can use: the leading slots 0..count-1 that hold an
// image and a weight map.
int usableCount(const RV_HDR_DATA* data, int count)
{
    count = std::min(count, (int)RV_HDR_MAX_IMAGES);
    int n = 0;
    while (n < count && data->images[n] && data->weights[n])
        ++n;
    return n;
}

// The passes common to the four steps: about 64 rows per stripe, at least
// two passes, progress after each.
int runDetailPasses(RV_TaskFunc task, DetailValues& v)
{
    const int height = v.data->height;
    const int threads = RV_StripeCount();
    int passes = height / (64 * threads);
    if (passes <= 1)
        passes = 2;
    v.passes = passes;
    v.passesDone = 0;
    TaskFuncParams record{};
    record.values = &v;
    RV_RunPasses(task, record, height, passes, reportDetailProgress, &v);
    return RV_OK;
}

int runDetailStep(RV_TaskFunc task, RV_HDR_DATA* data, int classes, int radius, int count,
                  unsigned int category, float start, float range)
{
    if (!data || data->width <= 0 || data->height <= 0)
        return RV_OK;
    DetailValues v{data, std::clamp(classes, 1, kMaxClasses), std::max(0, radius), usableCount(data, count),
                   nullptr, category, start, range};
    if (v.count < 1)
        return RV_OK;
    return runDetailPasses(task, v);
}
}  // namespace

int RV_calcPixelHDRDetailLum(RV_HDR_DATA* data, int classes, int radius, int count, unsigned int category,
                             float start, float range)
{
    return runDetailStep(RV_Task_calcPixelHDRDetailLum, data, classes, radius, count, category, start, range);
}

int RV_calcPixelHDRDetailRGB(RV_HDR_DATA* data, int classes, int radius, int count, unsigned int category,
                             float start, float range)
{
    return runDetailStep(RV_Task_calcPixelHDRDetailRGB, data, classes, radius, count, category, start, range);
}

int RV_calcPixelHDRDetailRevealLum(RV_HDR_DATA* data, int classes, int radius, int count,
                                   unsigned int category, float start, float range)
{
    return runDetailStep(RV_Task_calcPixelHDRDetailRevealLum, data, classes, radius, count, category, start,
                         range);
}

int RV_calcPixelHDRDetailMTB(RV_HDR_DATA* data, int classes, int radius, int count, unsigned int category,
                             float start, float range)
{
    RV_ClearBuffer();
    if (!data || data->width <= 0 || data->height <= 0)
        return RV_OK;
    const int n = usableCount(data, count);
    if (n < 1)
        return RV_OK;
    uint8_t* bitmaps[RV_HDR_MAX_IMAGES] = {};
    const size_t bytes = RV_SafeSize((size_t)data->width, (size_t)data->height);
    for (int k = 0; k < n; ++k)
    {
        bitmaps[k] = static_cast<uint8_t*>(RV_Alloc(bytes));
        if (!bitmaps[k])
        {
            for (int j = 0; j < k; ++j)
                RV_Free(bitmaps[j]);
            return RV_ERR_NOMEM;
        }
    }
    const int levels = classes <= 4 ? 4 : (classes <= 8 ? 6 : 12);
    DetailValues v{data, levels, std::max(0, radius), n, bitmaps, category, start, range};
    TaskFuncParams record{};
    record.values = &v;
    // One exposure per stripe when there are threads enough.
    RV_RunBasic(RV_TaskCreateMTB_calcPixelHDRDetailMTB, record, n);
    runDetailPasses(RV_Task_calcPixelHDRDetailMTB, v);
    for (int k = 0; k < n; ++k)
        RV_Free(bitmaps[k]);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelDetailCreateLUM", nullptr)
        .with(RV_KERNEL_DETAIL_REMOVE | RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixelDetailLUM", nullptr)
        .with(RV_KERNEL_DETAIL_REMOVE | RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixelDetailMTB", nullptr)
        .with(RV_KERNEL_DETAIL_REMOVE | RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixelDetailRGB", nullptr)
        .with(RV_KERNEL_DETAIL_REMOVE | RV_KERNEL_NOT_DISPATCHED),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_detailremove, s_kernelRecords);
