// Threshold bitmaps and their congruence.
//
// A threshold bitmap classes every pixel of an RGB16 image by its luminance
// against the luminance quantiles of the same image, so two exposures of one
// scene give nearly the same bitmap whatever their exposure times. The
// alignment searches score candidates by the congruence of such bitmaps; the
// series code scores whole exposures with them.
//
// Parameters and ranges:
// - luminance index i = (R * wr + G * wg + B * wb) >> 16 with the luminance
//   weights times 16384 (truncated), 0..16383;
// - the histogram samples rows and columns in steps of width / 400 and
//   height / 400 (at least 1), so at most about 800 x 800 pixels;
// - classes: 2, 4, 6 or 12; the alignment and the series code use 4.
//
// All functions but the striped variants are single-threaded and stateless:
// working memory lives in the call, the only global read is the luminance
// weights. The striped variants give the same bytes with the per-pixel passes
// in row stripes on the task pool.
#include "engine/fusion/RV_fusion.h"

#include "engine/fusion/RV_fusionstripes.h"
#include "engine/fusion/RV_mtbluminance.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"

#include <cstring>

namespace
{
constexpr int kLumBins = RV_MTB_LUM_BINS;
constexpr int kLastBin = kLumBins - 1;

// Quantiles that are not a whole per cent of the samples.
enum EQuantileKind
{
    kHalf = -1,
    kQuarter = -2
};

int quantileCount(int n, int percent)
{
    if (percent == kHalf)
        return n / 2;
    if (percent == kQuarter)
        return n / 4;
    return n * percent / 100;
}

// Converts with `count` quantiles in ascending order; separates[j] tells
// whether quantile j is a class boundary. The thresholds of the 17, 50 and
// 83 % quantiles (indices low, mid, high into the list) go to the
// out-pointers.
void convertLevels(const uint16_t* image, uint8_t* bitmap, int width, int height,
                   const int* percents, const bool* separates, int count, int low, int mid,
                   int high, float* lowThreshold, float* midThreshold, float* highThreshold,
                   bool striped = false)
{
    const RV_MTBLuminance lumIndex;

    uint32_t histogram[kLumBins];
    std::memset(histogram, 0, sizeof(histogram));
    int stepX = width / 400;
    int stepY = height / 400;
    if (stepX < 1)
        stepX = 1;
    if (stepY < 1)
        stepY = 1;
    int samples = 0;
    for (int y = 0; y < height; y += stepY)
    {
        const uint16_t* row = image + (size_t)y * width * 3;
        for (int x = 0; x < width; x += stepX)
        {
            ++histogram[lumIndex(row + (size_t)x * 3)];
            ++samples;
        }
    }

    // Walk the cumulative histogram upward; bin 16383 is never tested, so a
    // quantile not exceeded by the count up to bin 16382 lands on 1.0.
    float thresholds[16];
    int boundaries[16];
    int bin = 0;
    uint32_t cumulative = histogram[0];
    for (int j = 0; j < count; ++j)
    {
        const uint32_t q = (uint32_t)quantileCount(samples, percents[j]);
        while (bin < kLastBin && !(cumulative > q))
        {
            ++bin;
            if (bin < kLastBin)
                cumulative += histogram[bin];
        }
        if (bin >= kLastBin)
        {
            thresholds[j] = 1.0f;
            boundaries[j] = kLastBin;
        }
        else
        {
            const float t = (float)bin * 6.103888e-5f;
            thresholds[j] = t;
            boundaries[j] = (int)(t * 16383.0f);
        }
    }

    // Class table: each separating boundary raises the class from there on.
    uint8_t classes[kLumBins];
    std::memset(classes, 0, sizeof(classes));
    uint8_t level = 0;
    for (int j = 0; j < count; ++j)
    {
        if (!separates[j])
            continue;
        ++level;
        std::memset(classes + boundaries[j], level, (size_t)(kLumBins - boundaries[j]));
    }

    if (width > 0 && height > 0)
    {
        const int stripes = striped ? rv_fusion::stripeCount(width, height) : 1;
        rv_fusion::runStripes(height, stripes, [&](int y0, int y1, int) {
            const size_t end = (size_t)y1 * width;
            const uint16_t* px = image + (size_t)y0 * width * 3;
            for (size_t i = (size_t)y0 * width; i < end; ++i, px += 3)
                bitmap[i] = classes[lumIndex(px)];
        });
    }

    if (lowThreshold)
        *lowThreshold = thresholds[low];
    if (midThreshold)
        *midThreshold = thresholds[mid];
    if (highThreshold)
        *highThreshold = thresholds[high];
}

}  // namespace

void RV_convertToMTB2(const uint16_t* image, uint8_t* bitmap, int width, int height,
                      float* lowThreshold, float* midThreshold, float* highThreshold)
{
    static const int percents[] = {17, kHalf, 83};
    static const bool separates[] = {false, true, false};
    convertLevels(image, bitmap, width, height, percents, separates, 3, 0, 1, 2, lowThreshold,
                  midThreshold, highThreshold);
}

void RV_convertToMTB4(const uint16_t* image, uint8_t* bitmap, int width, int height,
                      float* lowThreshold, float* midThreshold, float* highThreshold)
{
    static const int percents[] = {17, kHalf, 83};
    static const bool separates[] = {true, true, true};
    convertLevels(image, bitmap, width, height, percents, separates, 3, 0, 1, 2, lowThreshold,
                  midThreshold, highThreshold);
}

void RV_convertToMTB(const uint16_t* image, uint8_t* bitmap, int width, int height,
                     float* lowThreshold, float* midThreshold, float* highThreshold)
{
    RV_convertToMTB4(image, bitmap, width, height, lowThreshold, midThreshold, highThreshold);
}

void RV_convertToMTBStriped(const uint16_t* image, uint8_t* bitmap, int width, int height,
                            float* lowThreshold, float* midThreshold, float* highThreshold)
{
    static const int percents[] = {17, kHalf, 83};
    static const bool separates[] = {true, true, true};
    convertLevels(image, bitmap, width, height, percents, separates, 3, 0, 1, 2, lowThreshold,
                  midThreshold, highThreshold, true);
}

void RV_convertToMTB6(const uint16_t* image, uint8_t* bitmap, int width, int height,
                      float* lowThreshold, float* midThreshold, float* highThreshold)
{
    static const int percents[] = {17, 33, kHalf, 66, 83};
    static const bool separates[] = {true, true, true, true, true};
    convertLevels(image, bitmap, width, height, percents, separates, 5, 0, 2, 4, lowThreshold,
                  midThreshold, highThreshold);
}

void RV_convertToMTB12(const uint16_t* image, uint8_t* bitmap, int width, int height,
                       float* lowThreshold, float* midThreshold, float* highThreshold)
{
    static const int percents[] = {8, 17, kQuarter, 33, 42, kHalf, 58, 66, 74, 83, 92};
    static const bool separates[] = {true, true, true, true, true, true,
                                     true, true, true, true, true};
    convertLevels(image, bitmap, width, height, percents, separates, 11, 1, 5, 9, lowThreshold,
                  midThreshold, highThreshold);
}

void RV_smoothMTB(uint32_t mode, int width, int height, uint8_t* bitmap, uint8_t* scratch)
{
    if (mode == 2 && width >= 5 && height >= 5)
        RV_smoothMTB4x4(width, height, bitmap, scratch);
    else
        RV_smoothMTBNxN(mode, width, height, bitmap, scratch);
}

namespace
{
// Horizontal pass of the 4 x 4 smoothing over rows [y0, y1).
void smooth4x4Rows(int width, int y0, int y1, const uint8_t* bitmap, uint8_t* scratch)
{
    const int lastX = width - 1;
    for (int y = y0; y < y1; ++y)
    {
        const uint8_t* s = bitmap + (size_t)y * width;
        uint8_t* h = scratch + (size_t)y * width;
        // Sum for x = -1: columns -2, -1, 0, 1 clamped.
        unsigned sum = 3u * s[0] + s[RV_iclamp(1, 0, lastX)];
        // Clamped reads only near the edges.
        const int inner0 = width < 2 ? width : 2;
        const int inner1 = width - 2 > inner0 ? width - 2 : inner0;
        int x = 0;
        for (; x < inner0; ++x)
        {
            sum += s[RV_iclamp(x + 2, 0, lastX)];
            sum -= s[RV_iclamp(x - 2, 0, lastX)];
            h[x] = (uint8_t)(sum >> 2);
        }
        for (; x < inner1; ++x)
        {
            sum += s[x + 2];
            sum -= s[x - 2];
            h[x] = (uint8_t)(sum >> 2);
        }
        for (; x < width; ++x)
        {
            sum += s[RV_iclamp(x + 2, 0, lastX)];
            sum -= s[RV_iclamp(x - 2, 0, lastX)];
            h[x] = (uint8_t)(sum >> 2);
        }
    }
}

// Vertical pass over rows [y0, y1): the column sums start with rows
// y0 - 2 .. y0 + 1 (edges repeated), the state one pass from the top has
// before row y0, so any stripe gives the same sums.
void smooth4x4Columns(int width, int height, int y0, int y1, const uint8_t* scratch, uint8_t* bitmap,
                      uint16_t* sums)
{
    const int lastY = height - 1;
    for (int x = 0; x < width; ++x)
        sums[x] = 0;
    for (int k = y0 - 2; k <= y0 + 1; ++k)
    {
        const uint8_t* row = scratch + (size_t)RV_iclamp(k, 0, lastY) * width;
        for (int x = 0; x < width; ++x)
            sums[x] = (uint16_t)(sums[x] + row[x]);
    }
    for (int y = y0; y < y1; ++y)
    {
        const uint8_t* add = scratch + (size_t)RV_iclamp(y + 2, 0, lastY) * width;
        const uint8_t* drop = scratch + (size_t)RV_iclamp(y - 2, 0, lastY) * width;
        uint8_t* out = bitmap + (size_t)y * width;
        for (int x = 0; x < width; ++x)
        {
            const uint16_t v = (uint16_t)(sums[x] + add[x] - drop[x]);
            sums[x] = v;
            out[x] = (uint8_t)(v >> 2);
        }
    }
}

void smooth4x4(int width, int height, uint8_t* bitmap, uint8_t* scratch, bool striped)
{
    if (width < 1 || height < 1 || !bitmap || !scratch)
        return;
    const int stripes = striped ? rv_fusion::stripeCount(width, height) : 1;
    uint16_t* sums = RV_AllocArray<uint16_t>(RV_SafeSize((size_t)width, (size_t)stripes));
    if (!sums)
        return;
    rv_fusion::runStripes(height, stripes,
                          [&](int y0, int y1, int) { smooth4x4Rows(width, y0, y1, bitmap, scratch); });
    rv_fusion::runStripes(height, stripes, [&](int y0, int y1, int stripe) {
        smooth4x4Columns(width, height, y0, y1, scratch, bitmap, sums + (size_t)stripe * width);
    });
    RV_Free(sums);
}
}  // namespace

// Window x - 1 .. x + 2 in both passes, edge pixels repeated, running sums.
// The column sums are 16 bits wide so that any byte values stay exact; the
// vertical pass is a plain loop over all columns that the compiler vectorises.
void RV_smoothMTB4x4(int width, int height, uint8_t* bitmap, uint8_t* scratch)
{
    smooth4x4(width, height, bitmap, scratch, false);
}

void RV_smoothMTBStriped(uint32_t mode, int width, int height, uint8_t* bitmap, uint8_t* scratch)
{
    if (mode == 2 && width >= 5 && height >= 5)
        smooth4x4(width, height, bitmap, scratch, true);
    else
        RV_smoothMTBNxN(mode, width, height, bitmap, scratch);
}

// Window of 2r positions x - r + 1 .. x + r in both passes, edge pixels
// repeated. A radius below 1 (a one-pixel-wide bitmap) is taken as 1.
void RV_smoothMTBNxN(uint32_t mode, int width, int height, uint8_t* bitmap, uint8_t* scratch)
{
    if (width < 1 || height < 1 || !bitmap || !scratch)
        return;
    long long radius = (long long)width > (long long)mode ? (long long)mode : (long long)width - 1;
    if (radius < 1)
        radius = 1;
    const int r = (int)radius;
    uint32_t* sums = RV_AllocArray<uint32_t>((size_t)width);
    if (!sums)
        return;
    const uint64_t scale = 1048576u / (uint64_t)(2 * (int64_t)r);
    const int lastX = width - 1;
    const int lastY = height - 1;

    for (int y = 0; y < height; ++y)
    {
        const uint8_t* s = bitmap + (size_t)y * width;
        uint8_t* h = scratch + (size_t)y * width;
        // Sum for x = -1: positions -r .. r - 1.
        uint64_t sum = 0;
        for (int i = -r; i <= r - 1; ++i)
            sum += s[RV_iclamp(i, 0, lastX)];
        for (int x = 0; x < width; ++x)
        {
            sum += s[RV_iclamp(x + r, 0, lastX)];
            sum -= s[RV_iclamp(x - r, 0, lastX)];
            h[x] = (uint8_t)((sum * scale) >> 20);
        }
    }

    for (int x = 0; x < width; ++x)
    {
        uint32_t sum = 0;
        for (int i = -r; i <= r - 1; ++i)
            sum += scratch[(size_t)RV_iclamp(i, 0, lastY) * width + x];
        sums[x] = sum;
    }
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* add = scratch + (size_t)RV_iclamp(y + r, 0, lastY) * width;
        const uint8_t* drop = scratch + (size_t)RV_iclamp(y - r, 0, lastY) * width;
        uint8_t* out = bitmap + (size_t)y * width;
        for (int x = 0; x < width; ++x)
        {
            const uint32_t v = sums[x] + add[x] - drop[x];
            sums[x] = v;
            out[x] = (uint8_t)(((uint64_t)v * scale) >> 20);
        }
    }
    RV_Free(sums);
}

namespace
{
inline void sort3(uint8_t& a, uint8_t& b, uint8_t& c)
{
    if (a > b)
    {
        const uint8_t t = a;
        a = b;
        b = t;
    }
    if (b > c)
    {
        const uint8_t t = b;
        b = c;
        c = t;
    }
    if (a > b)
    {
        const uint8_t t = a;
        a = b;
        b = t;
    }
}

inline uint8_t median3(uint8_t a, uint8_t b, uint8_t c)
{
    sort3(a, b, c);
    return b;
}
}  // namespace

void RV_smoothmedianMTB3x3(int width, int height, uint8_t* bitmap, uint8_t* scratch)
{
    if (width < 1 || height < 1 || !bitmap || !scratch)
        return;
    const int lastX = width - 1;
    const int lastY = height - 1;
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* rows[3] = {bitmap + (size_t)RV_iclamp(y - 1, 0, lastY) * width,
                                  bitmap + (size_t)y * width,
                                  bitmap + (size_t)RV_iclamp(y + 1, 0, lastY) * width};
        uint8_t* out = scratch + (size_t)y * width;
        for (int x = 0; x < width; ++x)
        {
            const int xl = RV_iclamp(x - 1, 0, lastX), xr = RV_iclamp(x + 1, 0, lastX);
            uint8_t lo[3], md[3], hi[3];
            for (int k = 0; k < 3; ++k)
            {
                uint8_t a = rows[k][xl], b = rows[k][x], c = rows[k][xr];
                sort3(a, b, c);
                lo[k] = a;
                md[k] = b;
                hi[k] = c;
            }
            const uint8_t maxOfMins = lo[0] > lo[1] ? (lo[0] > lo[2] ? lo[0] : lo[2])
                                                    : (lo[1] > lo[2] ? lo[1] : lo[2]);
            const uint8_t minOfMaxs = hi[0] < hi[1] ? (hi[0] < hi[2] ? hi[0] : hi[2])
                                                    : (hi[1] < hi[2] ? hi[1] : hi[2]);
            out[x] = median3(maxOfMins, median3(md[0], md[1], md[2]), minOfMaxs);
        }
    }
    std::memcpy(bitmap, scratch, (size_t)width * height);
}

float RV_calcMTBcongruence(const uint8_t* bitmapA, const uint8_t* bitmapB, int width, int height)
{
    if (!bitmapA || !bitmapB || width < 1 || height < 1)
        return 0.0f;
    uint32_t equal = 0, excluded = 0;
    for (int y = 0; y < height; y += 4)
    {
        const uint8_t* a = bitmapA + (size_t)y * width;
        const uint8_t* b = bitmapB + (size_t)y * width;
        for (int x = 0; x < width; x += 4)
        {
            const bool out = a[x] == RV_MTB_EXCLUDED || b[x] == RV_MTB_EXCLUDED;
            excluded += out;
            equal += !out && a[x] == b[x];
        }
    }
    const float counted = (float)((int64_t)width * height) * 0.0625f - (float)excluded;
    return counted > 0.0f ? (float)equal / counted : 0.0f;
}

float RV_calcMTBcongruenceFull(const uint8_t* bitmapA, const uint8_t* bitmapB, int width,
                               int height)
{
    if (!bitmapA || !bitmapB || width < 1 || height < 1)
        return 0.0f;
    const size_t count = (size_t)width * height;
    size_t equal = 0, excluded = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const bool out = bitmapA[i] == RV_MTB_EXCLUDED || bitmapB[i] == RV_MTB_EXCLUDED;
        excluded += out;
        equal += !out && bitmapA[i] == bitmapB[i];
    }
    return count > excluded ? (float)equal / (float)(count - excluded) : 0.0f;
}

// 1 minus the mean distance of the two images' normalised colour directions.
float RV_calcRGBcongruenceFull(const uint16_t* imageA, const uint16_t* imageB, int width,
                               int height)
{
    if (!imageA || !imageB || width < 1 || height < 1)
        return 0.0f;
    const size_t count = (size_t)width * height;
    const float scale = 1.5259022e-5f;
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const uint16_t* a = imageA + i * 3;
        const uint16_t* b = imageB + i * 3;
        const RV_float3 ca = RV_normalize(RV_make_float3(a[0] * scale, a[1] * scale, a[2] * scale));
        const RV_float3 cb = RV_normalize(RV_make_float3(b[0] * scale, b[1] * scale, b[2] * scale));
        sum += RV_length(RV_make_float3(ca.x - cb.x, ca.y - cb.y, ca.z - cb.z));
    }
    return 1.0f - sum / (float)count;
}

float RV_UI_CalcImageCongruenceConstantSrc(const uint8_t* referenceBitmap, uint8_t* scratch,
                                           uint8_t* bitmap, const uint16_t* image, int width,
                                           int height)
{
    if (!referenceBitmap || !scratch || !bitmap || !image || width < 1 || height < 1)
        return 0.0f;
    RV_convertToMTB(image, bitmap, width, height, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, width, height, bitmap, scratch);
    return RV_calcMTBcongruenceFull(referenceBitmap, bitmap, width, height);
}

float RV_UI_CalcImageCongruence(const uint16_t* imageA, const uint16_t* imageB, int width,
                                int height)
{
    if (!imageA || !imageB || width < 1 || height < 1)
        return 0.0f;
    const size_t count = (size_t)width * height;
    RV_ScopedArray<uint8_t> bitmapA(count), bitmapB(count), scratch(count);
    if (!bitmapA || !bitmapB || !scratch)
        return 0.0f;
    RV_convertToMTB(imageA, bitmapA.get(), width, height, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, width, height, bitmapA.get(), scratch.get());
    RV_convertToMTB(imageB, bitmapB.get(), width, height, nullptr, nullptr, nullptr);
    RV_smoothMTB(2, width, height, bitmapB.get(), scratch.get());
    return RV_calcMTBcongruenceFull(bitmapA.get(), bitmapB.get(), width, height);
}

uint32_t RV_UI_CalcImageCongruencePossible(const uint16_t* image, int width, int height)
{
    if (!image || width < 1 || height < 1)
        return 0;
    const size_t count = (size_t)width * height;
    RV_ScopedArray<uint8_t> bitmap(count), unused(count);
    if (!bitmap || !unused)
        return 0;
    float low = 0.0f, high = 0.0f;
    RV_convertToMTB(image, bitmap.get(), width, height, &low, nullptr, &high);
    return (low <= 0.97f && high >= 0.03f) ? 1u : 0u;
}
