// Dark-frame (hot-pixel) and flat-frame calibration.
//
// The hot-pixel mask holds one flag word per pixel: bits 1, 2, 4 when the
// pixel's own red, green or blue is hot in the dark frame; bit 16 when any of
// its own channels or the red of one of its four edge neighbours is hot, bits
// 32 and 64 when the green or blue of an edge neighbour is. Pixels with one of
// the bits 16, 32, 64 are repaired; all others are copied.
#include "engine/core/RV_calibration.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
enum
{
    kOwnRed = 1,
    kOwnGreen = 2,
    kOwnBlue = 4,
    kNearRed = 16,  // also: any own channel
    kNearGreen = 32,
    kNearBlue = 64,
    kRepair = kNearRed | kNearGreen | kNearBlue
};

// Value block of one dark-frame calibration.
struct DarkValues
{
    const uint16_t* dark;
    uint16_t* mask;
    const uint16_t* source;  // the pass's input
    uint16_t* destination;   // the pass's output
    int width, height;
    int radius;
    int threshold;
    int wr, wg, wb;  // luminance weights x 16384
};

// Own-channel bits of the dark-frame pixel p.
inline int hotBits(const uint16_t* p, int threshold)
{
    return (p[0] > threshold ? kOwnRed : 0) | (p[1] > threshold ? kOwnGreen : 0) |
           (p[2] > threshold ? kOwnBlue : 0);
}

// The blend of a repaired channel: bright pixels keep more of their own value.
inline uint16_t blendRepair(int mean, int own, int L)
{
    return (uint16_t)((mean * (16384 - L) + own * L) >> 14);
}

inline int blendWeight(const DarkValues& v, const uint16_t* s)
{
    return (v.wr * s[0] + v.wg * s[1] + v.wb * s[2]) >> 16;
}

// Sums of one window row's columns x0..x1: per channel all samples, and the
// samples whose own hot bit for the channel is clear (with their number).
template <class Int>
struct WindowSums
{
    Int sum[3] = {0, 0, 0}, all[3] = {0, 0, 0}, n[3] = {0, 0, 0}, count = 0;

    void addRow(const uint16_t* srow, const uint16_t* mrow, int x0, int x1)
    {
        for (int xx = x0; xx <= x1; ++xx)
        {
            const uint16_t* q = srow + (size_t)xx * 3;
            ++count;
            for (int c = 0; c < 3; ++c)
            {
                all[c] += q[c];
                if ((mrow[xx] & (1 << c)) == 0)
                {
                    sum[c] += q[c];
                    ++n[c];
                }
            }
        }
    }
};

// Copies the pixel when its mask word asks for no repair.
inline bool copyUnaffected(uint16_t mask, const uint16_t* s, uint16_t* o)
{
    if ((mask & kRepair) != 0)
        return false;
    o[0] = s[0], o[1] = s[1], o[2] = s[2];
    return true;
}
}  // namespace

void RV_taskpre_CalibrateDarkFrame(TaskFuncParams t)
{
    const DarkValues& v = *static_cast<const DarkValues*>(t.values);
    const int w = v.width, h = v.height;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* row = v.dark + (size_t)y * w * 3;
        const uint16_t* up = v.dark + (size_t)std::max(0, y - 1) * w * 3;
        const uint16_t* down = v.dark + (size_t)std::min(h - 1, y + 1) * w * 3;
        uint16_t* m = v.mask + (size_t)y * w;
        for (int x = 0; x < w; ++x)
        {
            const int own = hotBits(row + (size_t)x * 3, v.threshold);
            const int near = hotBits(row + (size_t)std::max(0, x - 1) * 3, v.threshold) |
                             hotBits(row + (size_t)std::min(w - 1, x + 1) * 3, v.threshold) |
                             hotBits(up + (size_t)x * 3, v.threshold) | hotBits(down + (size_t)x * 3, v.threshold);
            int word = own;
            if (own != 0 || (near & kOwnRed))
                word |= kNearRed;
            if (near & kOwnGreen)
                word |= kNearGreen;
            if (near & kOwnBlue)
                word |= kNearBlue;
            m[x] = (uint16_t)word;
        }
    }
}

// Repair with radius 1: three rows (clamped into the image, so the edge row
// counts twice at the top and bottom), columns cut at the left and right.
void RV_task1_CalibrateDarkFrame(TaskFuncParams t)
{
    const DarkValues& v = *static_cast<const DarkValues*>(t.values);
    const int w = v.width, h = v.height;
    int reciprocal[10];
    reciprocal[0] = 0;
    for (int n = 1; n <= 9; ++n)
        reciprocal[n] = 16384 / n;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const int rows[3] = {std::max(0, y - 1), y, std::min(h - 1, y + 1)};
        const uint16_t* s = v.source + (size_t)y * w * 3;
        uint16_t* o = v.destination + (size_t)y * w * 3;
        const uint16_t* m = v.mask + (size_t)y * w;
        for (int x = 0; x < w; ++x, s += 3, o += 3)
        {
            if (copyUnaffected(m[x], s, o))
                continue;
            const int x0 = std::max(0, x - 1), x1 = std::min(w - 1, x + 1);
            const bool edgeColumn = x == 0 || x == w - 1;
            WindowSums<int> window;
            for (int r = 0; r < 3; ++r)
                window.addRow(v.source + (size_t)rows[r] * w * 3, v.mask + (size_t)rows[r] * w, x0, x1);
            const int* sum = window.sum;
            const int* n = window.n;
            const int L = blendWeight(v, s);
            for (int c = 0; c < 3; ++c)
            {
                int mean;
                if (n[c] == 0)
                    mean = window.all[c] / window.count;
                else if (edgeColumn)
                    mean = sum[c] / n[c];
                else
                    mean = ((sum[c] >> 4) * reciprocal[n[c]]) >> 10;
                o[c] = blendRepair(mean, s[c], L);
            }
        }
    }
}

// Repair with any other radius: the window cut at the image border.
void RV_task2_CalibrateDarkFrame(TaskFuncParams t)
{
    const DarkValues& v = *static_cast<const DarkValues*>(t.values);
    const int w = v.width, h = v.height, r = v.radius;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * w * 3;
        uint16_t* o = v.destination + (size_t)y * w * 3;
        const uint16_t* m = v.mask + (size_t)y * w;
        const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
        for (int x = 0; x < w; ++x, s += 3, o += 3)
        {
            if (copyUnaffected(m[x], s, o))
                continue;
            const int x0 = std::max(0, x - r), x1 = std::min(w - 1, x + r);
            WindowSums<long long> window;
            for (int yy = y0; yy <= y1; ++yy)
                window.addRow(v.source + (size_t)yy * w * 3, v.mask + (size_t)yy * w, x0, x1);
            const int L = blendWeight(v, s);
            for (int c = 0; c < 3; ++c)
            {
                const int mean = (int)(window.n[c] == 0 ? window.all[c] / window.count : window.sum[c] / window.n[c]);
                o[c] = blendRepair(mean, s[c], L);
            }
        }
    }
}

void RV_UI_CalibrateDarkFrame(int iterations, uint16_t* image, const uint16_t* darkFrame, int width, int height,
                              int radius, int threshold)
{
    const int passes = std::max(1, iterations);
    if (image && darkFrame && width >= 1 && height >= 1)
    {
        const size_t pixels = (size_t)width * height;
        RV_ScopedArray<uint16_t> second(RV_SafeSize(pixels, 3));
        RV_ScopedArray<uint16_t> mask(pixels);
        if (second && mask)
        {
            float lr, lg, lb;
            RV_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
            DarkValues values{darkFrame, mask.get(), image, second.get(), width, height,
                              std::max(0, radius), threshold,
                              RV_truncToInt(lr * 16384.0f), RV_truncToInt(lg * 16384.0f),
                              RV_truncToInt(lb * 16384.0f)};
            TaskFuncParams record{};
            record.values = &values;
            RV_RunBasic(RV_taskpre_CalibrateDarkFrame, record, height);
            for (int pass = 0; pass < passes; ++pass)
            {
                // The first pass reads the image and writes the second buffer;
                // every later pass reads what the one before wrote.
                values.source = pass % 2 == 0 ? image : second.get();
                values.destination = pass % 2 == 0 ? second.get() : image;
                RV_RunBasic(values.radius == 1 ? RV_task1_CalibrateDarkFrame : RV_task2_CalibrateDarkFrame, record,
                            height);
            }
            if (passes % 2 == 1)
                std::memcpy(image, second.get(), RV_SafeSize(pixels, 3, sizeof(uint16_t)));
        }
    }
    RV_Diag(RV_DIAG_INFO, "RV_UI_CalibrateDarkFrame: s=%d, It=%d, sigma=%d \r\n", radius, passes, threshold);
}

// ---------------------------------------------------------------------------
// Flat frame.

namespace
{
struct FlatValues
{
    uint16_t* image;
    const uint16_t* flat;
    int width;
    float average;      // luminance average (one factor per pixel)
    float strength;
    float averages[3];  // channel averages (per-channel factors)
};

}  // namespace

void RV_task_CalibrateFlatFrame(TaskFuncParams t)
{
    const FlatValues& v = *static_cast<const FlatValues*>(t.values);
    const float keep = 1.0f - v.strength;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        uint16_t* p = v.image + (size_t)y * v.width * 3;
        const uint16_t* f = v.flat + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, p += 3, f += 3)
        {
            const float level = (float)((int)f[0] + f[1] + f[2]) / 65535.0f * 0.33333334f;
            const float k = (v.average + keep) / (std::max(level, 0.001f) + keep);
            for (int c = 0; c < 3; ++c)
                p[c] = RV_ChannelFromUnit((float)p[c] / 65535.0f * k);
        }
    }
}

void RV_task_CalibrateFlatFrameColored(TaskFuncParams t)
{
    const FlatValues& v = *static_cast<const FlatValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        uint16_t* p = v.image + (size_t)y * v.width * 3;
        const uint16_t* f = v.flat + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, p += 3, f += 3)
            for (int c = 0; c < 3; ++c)
                p[c] = RV_ChannelFromUnit((float)p[c] / 65535.0f *
                                 (v.averages[c] / std::max((float)f[c] * RV_INV65535, 0.001f)));
    }
}

void RV_UI_CalibrateFlatFrame(float strength, uint16_t* image, const uint16_t* flatFrame, int width, int height)
{
    if (!image || !flatFrame || width < 1 || height < 1)
        return;
    FlatValues values{};
    values.image = image;
    values.flat = flatFrame;
    values.width = width;
    values.average = RV_UI_GetAverageLuminanceFull(flatFrame, (float)width, (float)height);
    // Above 1 the denominator can reach 0; full strength is the most there is.
    values.strength = std::min(strength, 1.0f);
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_CalibrateFlatFrame, record, height);
}

void RV_UI_CalibrateFlatFrameColored(uint16_t* image, const uint16_t* flatFrame, int width, int height)
{
    if (!image || !flatFrame || width < 1 || height < 1)
        return;
    FlatValues values{};
    values.image = image;
    values.flat = flatFrame;
    values.width = width;
    RV_UI_GetAverageRGBFull(flatFrame, &values.averages[0], &values.averages[1], &values.averages[2],
                            (float)width, (float)height);
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_CalibrateFlatFrameColored, record, height);
}
