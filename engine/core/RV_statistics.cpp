// Image statistics: luminance averages and extremes, average and border
// colours, the white point, image-derived luminance weights, the merge's
// dynamic-range figure, the histogram counts and the colour of a
// temperature.
#include "engine/core/RV_statistics.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

// Start values for running extremes: the minima begin very high and the maximum very low, so that
// ordinary values replace them. RV_UI_calcHDRDynamik reads all three.
float EVmin = 1e10f;
float EVmax = 1e-8f;
float EVmin2 = 1e10f;

namespace
{
// Dividing by 65536 instead of 65535 keeps a full-scale sample just below 1, so its product with a
// bin count stays below that count.
constexpr float kInv65536 = 1.5258789e-05f;

// A float width or height truncated to a pixel count (negative and not a number: 0).
inline int dimension(float v)
{
    // The negated comparison also catches NaN. The upper limit below keeps the cast inside the int
    // range; 1919.7 becomes 1919.
    if (!(v > 0.0f))
        return 0;
    return v < 1.0e9f ? (int)v : 1000000000;
}

// trunc(v) for values that may lie far outside the int range.
inline long long truncHeld(float v)
{
    // Only NaN differs from itself. Other values are held within 1e15 either way, which long long
    // can represent, so the cast is defined even for infinities.
    if (v != v)
        return 0;
    return (long long)std::max(-1.0e15f, std::min(1.0e15f, v));
}

inline const uint16_t* pixel(const uint16_t* buffer, int width, int x, int y)
{
    // The cast comes first so that the offset is computed in size_t and cannot overflow int on
    // large images. Rows follow each other without padding.
    return buffer + ((size_t)y * width + x) * 3;
}

struct Weights
{
    float r, g, b;
};

Weights luminanceWeights()
{
    Weights w{};
    RV_UI_GetLuminanzConvRGB(&w.r, &w.g, &w.b);
    return w;
}

// The number of whole groups of four, never below 1 (tiny images sample one
// pixel per row or column and must not divide by zero).
inline float groupDivisor(int width, int height)
{
    return (float)std::max(1LL, (long long)(height / 4) * (width / 4));
}

// Min/max over every pixel of the 14-bit weighted luminance; `useForMin` and
// `useForMax` choose the pixels each extreme is taken over. Whole numbers,
// so the row stripes' extremes combine into the same result in any order.
template <class MinFilter, class MaxFilter>
struct MinMaxScan
{
    // One scan object is shared by the stripes. They only read it, apart from the two atomics at
    // the end, where they merge their results.
    const uint16_t* buffer;
    int width;
    long long iwr, iwg, iwb;
    MinFilter useForMin;
    MaxFilter useForMax;
    // These values survive when no pixel passes a filter. With weights that add up to at most 1
    // the largest luminance is 65535 * 16384 = 1073725440, well below the starting minimum.
    std::atomic<long long> lo{2147483647LL}, hi{0};

    static void rows(TaskFuncParams tp)
    {
        MinMaxScan& s = *static_cast<MinMaxScan*>(tp.values);
        // The locals hide the members of the same name, so the atomics are touched once per stripe
        // and not once per pixel.
        long long lo = 2147483647LL, hi = 0;
        for (int y = tp.ystart; y < tp.yend; ++y)
        {
            const uint16_t* p = pixel(s.buffer, s.width, 0, y);
            for (int x = 0; x < s.width; ++x, p += 3)
            {
                const long long l = p[0] * s.iwr + p[1] * s.iwg + p[2] * s.iwb;
                // The two extremes are tested independently, because one pixel may count for the
                // one and be filtered out of the other.
                if (l < lo && s.useForMin(l))
                    lo = l;
                if (l > hi && s.useForMax(l))
                    hi = l;
            }
        }
        RV_CombineMin(s.lo, lo);
        RV_CombineMax(s.hi, hi);
    }
};

template <class MinFilter, class MaxFilter>
void minMaxLuminance(const uint16_t* buffer, float* minimum, float* maximum, float width,
                     float height, long long iwr, long long iwg, long long iwb, float scale,
                     MinFilter useForMin, MaxFilter useForMax)
{
    const int w = dimension(width), h = dimension(height);
    // The scan lives on this stack frame and the stripes reach it through record.values, so they
    // must have finished before the results are read below.
    MinMaxScan<MinFilter, MaxFilter> scan{buffer, w, iwr, iwg, iwb, useForMin, useForMax};
    if (buffer && w > 0 && h > 0)
    {
        TaskFuncParams record{};
        record.values = &scan;
        RV_RunBasicStripesToTheEnd(MinMaxScan<MinFilter, MaxFilter>::rows, record, h, RV_StripeCount());
    }
    // Without a buffer, or when the minimum filter accepted nothing, this gives 2147483647 /
    // scale, about 2.0 with the fixed-point scale. The maximum is then 0 if nothing passed its
    // filter.
    if (minimum)
        *minimum = (float)scan.lo.load() / scale;
    if (maximum)
        *maximum = (float)scan.hi.load() / scale;
}

void fixedWeights(long long& iwr, long long& iwg, long long& iwb)
{
    const Weights w = luminanceWeights();
    iwr = (long long)(w.r * 16384.0f);
    iwg = (long long)(w.g * 16384.0f);
    iwb = (long long)(w.b * 16384.0f);
}

constexpr float kFixedLuminanceScale = 1073725440.0f;  // 65535 * 16384
}  // namespace

float RV_UI_GetAverageLuminance(const uint16_t* buffer, float width, float height)
{
    if (!buffer)
        return 0.0f;
    const int w = dimension(width), h = dimension(height);
    const Weights wt = luminanceWeights();
    // 8-bit weights keep each product within 65535 * 256, which fits an int as long as no weight
    // exceeds 1. The shift by 8 below removes the factor again.
    const int iwr = (int)(wt.r * 256.0f), iwg = (int)(wt.g * 256.0f), iwb = (int)(wt.b * 256.0f);
    float total = 0.0f;
    // Samples every fourth pixel of every fourth row; twelve samples are four RGB pixels. Each row
    // is summed in whole numbers and only its total goes through float.
    for (int y = 0; y < h; y += 4)
    {
        long long sum = 0;
        const uint16_t* p = pixel(buffer, w, 0, y);
        for (int x = 0; x < w; x += 4, p += 12)
            sum += (p[0] * iwr + p[1] * iwg + p[2] * iwb) >> 8;
        total += (float)sum * kInv65536;
    }
    return RV_clamp(total / groupDivisor(w, h), 0.0f, 1.0f);
}

// The full-image averages add every pixel in double precision: a float sum
// stops growing long before the last row of a large image.
float RV_UI_GetAverageLuminanceFull(const uint16_t* buffer, float width, float height)
{
    const int w = dimension(width), h = dimension(height);
    if (!buffer || w < 1 || h < 1)
        return 0.0f;
    const Weights wt = luminanceWeights();
    double sum = 0.0;
    for (int y = 0; y < h; ++y)
    {
        const uint16_t* p = pixel(buffer, w, 0, y);
        for (int x = 0; x < w; ++x, p += 3)
            sum += (float)p[0] * wt.r + (float)p[1] * wt.g + (float)p[2] * wt.b;
    }
    // The pixel count is formed in double, since w * h in int could overflow.
    return RV_clamp((float)(sum / ((double)w * h)) * RV_INV65535, 0.0f, 1.0f);
}

void RV_UI_GetAverageRGBFull(const uint16_t* buffer, float* red, float* green, float* blue,
                             float width, float height)
{
    const int w = dimension(width), h = dimension(height);
    // The samples are whole numbers, which a double adds exactly up to 2^53.
    double sum[3] = {0.0, 0.0, 0.0};
    if (buffer)
        for (int y = 0; y < h; ++y)
        {
            const uint16_t* p = pixel(buffer, w, 0, y);
            for (int x = 0; x < w; ++x, p += 3)
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c];
        }
    // At least 1, so a null buffer or an empty image yields 0 for each colour instead of 0 / 0.
    const double count = std::max(1.0, (double)w * h);
    float* out[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c)
        if (out[c])
            *out[c] = RV_clamp((float)(sum[c] / count) * RV_INV65535, 0.0f, 1.0f);
}

float RV_UI_GetAverageLuminanceDistance(const uint16_t* buffer, float width, float height,
                                        float target)
{
    if (!buffer)
        return 0.0f;
    const int w = dimension(width), h = dimension(height);
    const Weights wt = luminanceWeights();
    double sum = 0.0;
    for (int y = 0; y < h; y += 4)
    {
        const uint16_t* p = pixel(buffer, w, 0, y);
        for (int x = 0; x < w; x += 4, p += 12)
        {
            const float l = ((float)p[0] * wt.r + (float)p[1] * wt.g + (float)p[2] * wt.b) * RV_INV65535;
            const float d = target - l;
            sum += d * d;
        }
    }
    // This is the root of the mean squared distance, so deviations to either side add up. In an 8
    // x 8 image, four samples of luminance 0.2, 0.2, 0.8 and 0.8 with target 0.5 give sqrt(0.36 /
    // 4) = 0.3.
    return std::sqrt((float)(sum / groupDivisor(w, h)));
}

void RV_UI_GetMinMaxLuminance(const uint16_t* buffer, float* minimum, float* maximum, float width,
                              float height)
{
    long long iwr, iwg, iwb;
    fixedWeights(iwr, iwg, iwb);
    minMaxLuminance(
        buffer, minimum, maximum, width, height, iwr, iwg, iwb, kFixedLuminanceScale,
        [](long long) { return true; }, [](long long) { return true; });
}

void RV_UI_GetMinMaxLuminanceNoBlack(const uint16_t* buffer, float* minimum, float* maximum,
                                     float width, float height)
{
    long long iwr, iwg, iwb;
    fixedWeights(iwr, iwg, iwb);
    // Black is left out of the minimum only. An entirely black image therefore reports a minimum
    // of about 2.0, the untouched start value, and a maximum of 0.
    minMaxLuminance(
        buffer, minimum, maximum, width, height, iwr, iwg, iwb, kFixedLuminanceScale,
        [](long long l) { return l > 0; }, [](long long) { return true; });
}

void RV_UI_GetMinMaxLuminancePercent(const uint16_t* buffer, float* minimum, float* maximum,
                                     float clip, float width, float height)
{
    long long iwr, iwg, iwb;
    fixedWeights(iwr, iwg, iwb);
    // `clip` is a share of the luminance range, not of the pixels. With 0.01, pixels darker than
    // 0.01 cannot set the minimum and pixels brighter than 0.99 cannot set the maximum; both
    // limits are in the scan's fixed-point units.
    const long long upper = truncHeld((1.0f - clip) * 16384.0f * 65535.0f);
    const long long lower = truncHeld(clip * 16384.0f * 65535.0f);
    minMaxLuminance(
        buffer, minimum, maximum, width, height, iwr, iwg, iwb, kFixedLuminanceScale,
        [lower](long long l) { return l >= lower; }, [upper](long long l) { return l <= upper; });
}

void RV_UI_EstimateMinMaxLuminance(const uint16_t* buffer, float* minimum, float* maximum,
                                   float width, float height)
{
    // Unit weights make the luminance the plain sum of the channels, and 196605 is 3 * 65535, so
    // the result is their mean: a pure red pixel gives 1/3. The configured weights are not
    // consulted.
    minMaxLuminance(
        buffer, minimum, maximum, width, height, 1, 1, 1, 196605.0f,
        [](long long) { return true; }, [](long long) { return true; });
}

namespace
{
// Luminance extreme of a float RGB buffer; non-finite luminances (from NaN or
// infinite channels) take no part, so one damaged pixel cannot take over.
template <class Better>
float floatLuminanceExtreme(const float* buffer, float width, float height, float start,
                            Better better)
{
    const int w = dimension(width), h = dimension(height);
    // A null buffer returns the start value, as does an image where no finite luminance beats it.
    if (!buffer)
        return start;
    const Weights wt = luminanceWeights();
    float best = start;
    const float* p = buffer;
    for (size_t i = 0, n = (size_t)w * h; i < n; ++i, p += 3)
    {
        const float l = wt.r * p[0] + wt.g * p[1] + wt.b * p[2];
        if (std::isfinite(l) && better(l, best))
            best = l;
    }
    return best;
}
}  // namespace

float RV_GetMinLuminance(const float* buffer, float width, float height)
{
    // 1e8 is therefore both the upper bound of the search and the answer for an empty image.
    return floatLuminanceExtreme(buffer, width, height, 1e8f, [](float l, float b) { return l < b; });
}

float RV_GetMaxLuminance(const float* buffer, float width, float height)
{
    // Starting at 0 means that a buffer holding only negative luminances reports 0.
    return floatLuminanceExtreme(buffer, width, height, 0.0f, [](float l, float b) { return l > b; });
}

void RV_UI_GetBorderColorFromBuffer(int width, int height, const uint32_t* buffer, uint8_t* red,
                                    uint8_t* green, uint8_t* blue)
{
    long long sum[3] = {0, 0, 0};
    int count = 0;
    const auto add = [&](int x, int y) {
        // Pixels are packed in 32-bit words with red in bits 16..23, green in 8..15 and blue in
        // 0..7. The top byte is ignored.
        const uint32_t word = buffer[(size_t)y * width + x];
        sum[0] += (word >> 16) & 0xFF;
        sum[1] += (word >> 8) & 0xFF;
        sum[2] += word & 0xFF;
        ++count;
    };
    if (buffer && width > 0 && height > 0)
    {
        // The sampled frame is one pixel deep per 25 pixels of size, at most 10. A 640 x 100 image
        // gets 10 columns at each side and 4 rows at top and bottom; a side shorter than 25 adds
        // none.
        const int bw = std::min(10, std::max(0, width / 25));
        const int bh = std::min(10, std::max(0, height / 25));
        for (int i = 0; i < bh; ++i)
            for (int x = 0; x < width; x += 4)
            {
                add(x, i);
                add(x, height - 1 - i);
            }
        // The side bands run over the full height, so corner pixels can be counted here as well as
        // in the rows above.
        for (int i = 0; i < bw; ++i)
            for (int y = 0; y < height; y += 4)
            {
                add(i, y);
                add(width - 1 - i, y);
            }
    }
    // Nothing sampled has no average: black.
    uint8_t* out[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c)
        if (out[c])
            *out[c] = count > 0 ? (uint8_t)(int)(sum[c] / count) : 0;
}

float RV_GetWhiteValueFromPicture(const uint16_t* buffer, float* red, float* green, float* blue,
                                  float width, float height)
{
    const int w = dimension(width), h = dimension(height);
    float value[3];
    if (!buffer || w < 1 || h < 1)
    {
        // NaN marks that there was nothing to measure, so callers can tell this from a black
        // picture. It reaches the return value too.
        std::fill(value, value + 3, std::numeric_limits<float>::quiet_NaN());
    }
    else
    {
        float total[3] = {0.0f, 0.0f, 0.0f};
        long long count = 0;
        for (int y = 0; y < h; y += 4)
        {
            long long row[3] = {0, 0, 0};
            const uint16_t* p = pixel(buffer, w, 0, y);
            for (int x = 0; x < w; x += 4, p += 12, ++count)
                for (int c = 0; c < 3; ++c)
                    row[c] += p[c];
            for (int c = 0; c < 3; ++c)
                total[c] += (float)row[c];
        }
        // Divides by the number of samples really taken, so the mean also holds for sizes that are
        // not multiples of 4.
        for (int c = 0; c < 3; ++c)
            value[c] = total[c] * RV_INV65535 / (float)count;
    }
    if (red)
        *red = value[0];
    if (green)
        *green = value[1];
    if (blue)
        *blue = value[2];
    // The return value repeats the blue mean.
    return value[2];
}

void RV_UI_GetWhiteValue(const uint16_t* buffer, float* red, float* green, float* blue,
                         float temperature, float width, float height)
{
    // A negative temperature asks for the colour to be measured from the picture. The means are
    // squared, as the temperature formula squares its result, so a mean of 0.5 is reported as
    // 0.25.
    if (temperature < 0.0f)
    {
        float v[3];
        RV_GetWhiteValueFromPicture(buffer, &v[0], &v[1], &v[2], width, height);
        float* out[3] = {red, green, blue};
        for (int c = 0; c < 3; ++c)
            if (out[c])
                *out[c] = (float)((double)v[c] * (double)v[c]);
        return;
    }
    RV_UI_GetRGBFromTemperatur(red, green, blue, temperature);
}

namespace
{
// Fixed stripe count of the threaded weight derivation: its partial sums are
// added in slot order, so the stripes must not depend on the thread count.
constexpr int kLuminanceSlots = 64;

struct LuminanceSums
{
    // Each stripe writes only the slot of its own number, so the arrays need no locking.
    const uint16_t* buffer;
    int width;
    float r[kLuminanceSlots], g[kLuminanceSlots], b[kLuminanceSlots], w[kLuminanceSlots];
};

// Mid-tone weighted sums of one sample.
inline void addMidtone(const uint16_t* p, float& sr, float& sg, float& sb, float& sw)
{
    const float r = (float)p[0] * RV_INV65535, g = (float)p[1] * RV_INV65535, b = (float)p[2] * RV_INV65535;
    // The weight peaks at 1.5 when the channels add up to 1.5 and falls to 0 at black and at
    // white. A sample of 0.2, 0.4, 0.3 adds up to 0.9 and gets weight 0.9.
    const float w = 1.5f - std::fabs(r + g + b - 1.5f);
    sr += r * w;
    sg += g * w;
    sb += b * w;
    sw += w;
}

void normaliseWeights(float v[3])
{
    // The lower bound avoids dividing by 0. Three zeros stay zeros, which the caller detects by
    // their sum.
    const float inv = 1.0f / RV_max(0.001f, v[0] + v[1] + v[2]);
    for (int c = 0; c < 3; ++c)
        v[c] *= inv;
}
}  // namespace

void RV_task_SetLuminanceRGBFromBuffer(TaskFuncParams record)
{
    auto* sums = static_cast<LuminanceSums*>(record.values);
    float sr = 0.0f, sg = 0.0f, sb = 0.0f, sw = 0.0f;
    // Takes every second pixel of every second row, counted from the stripe's first row, so the
    // chosen rows depend on how the image was divided.
    for (int y = record.ystart; y < record.yend; y += 2)
    {
        const uint16_t* p = pixel(sums->buffer, sums->width, 0, y);
        for (int x = 0; x < sums->width; x += 2, p += 6)
            addMidtone(p, sr, sg, sb, sw);
    }
    sums->r[record.stripe] = sr;
    sums->g[record.stripe] = sg;
    sums->b[record.stripe] = sb;
    sums->w[record.stripe] = sw;
}

void RV_UI_SetLuminanceRGBFromBuffer(const uint16_t* buffer, int width, int height, int threaded)
{
    float v[3] = {0.0f, 0.0f, 0.0f};
    bool fallback = buffer == nullptr;
    if (!fallback)
    {
        const int w = std::max(0, width), h = std::max(0, height);
        float sr = 0.0f, sg = 0.0f, sb = 0.0f, sw = 0.0f;
        if (threaded)
        {
            // Zeroed, so that a slot no stripe writes adds nothing to the totals.
            LuminanceSums sums{};
            sums.buffer = buffer;
            sums.width = w;
            TaskFuncParams record{};
            record.values = &sums;
            RV_RunBasicStripes(RV_task_SetLuminanceRGBFromBuffer, record, h, kLuminanceSlots);
            for (int i = 0; i < kLuminanceSlots; ++i)
            {
                sr += sums.r[i];
                sg += sums.g[i];
                sb += sums.b[i];
                sw += sums.w[i];
            }
        }
        else
        {
            // This path samples every fourth pixel and row, the threaded one every second, so the
            // two can arrive at slightly different weights for the same image.
            for (int y = 0; y < h; y += 4)
            {
                const uint16_t* p = pixel(buffer, w, 0, y);
                for (int x = 0; x < w; x += 4, p += 12)
                    addMidtone(p, sr, sg, sb, sw);
            }
        }
        if (sw > 0.0f)
        {
            v[0] = sr / sw;
            v[1] = sg / sw;
            v[2] = sb / sw;
        }
        else
        {
            // With no mid-tone weight these sums have nothing to be divided by. For a purely black
            // or an empty image they are 0, and the check at the end puts equal weights in their
            // place.
            v[0] = sr;
            v[1] = sg;
            v[2] = sb;
        }
        normaliseWeights(v);
        // Spread the weights apart while all three stay above 0.2.
        for (int pass = 0; pass < 100 && v[0] > 0.2f && v[1] > 0.2f && v[2] > 0.2f; ++pass)
        {
            for (float& c : v)
                c = std::pow(c, 1.01f);
            normaliseWeights(v);
        }
    }
    float t = v[0] + v[1] + v[2];
    // Rounding can leave the sum slightly above 1, which the range check below would reject.
    if (t > 1.0f)
    {
        for (float& c : v)
            c /= t;
        t = v[0] + v[1] + v[2];
    }
    // Written as a negated range so that a NaN sum also falls back to equal weights.
    if (fallback || !(t > 0.95f && t <= 1.0f))
        v[0] = v[1] = v[2] = 0.33333334f;
    RV_UI_SetLuminanzConvRGB(v[0], v[1], v[2]);
}

double RV_UI_calcHDRDynamik(RV_HDR_DATA*, float* a, float* b)
{
    const double lo = EVmin, hi = EVmax, lo2 = EVmin2;
    const double d = hi - lo;
    // Places EVmin2 between EVmin and EVmax as a fraction and bends it with a power. For 1, 11 and
    // 101 the fraction is 0.1, va is about 0.041 and the returned ratio about 24.5. The results
    // come from the three globals, not from the record.
    const double va = std::pow((lo2 - lo) * (1.0 / d), 1.39);
    const double vb = std::pow(d * (1.0 / d), 1.39);
    if (a)
        *a = (float)va;
    if (b)
        *b = (float)vb;
    // When EVmin2 equals EVmin, as with the start values, va is 0 and the ratio is reported as 1.
    // A NaN va takes the same way out.
    return va > 0.0 ? vb / va : 1.0;
}


long long RV_HistogramCounts(const uint16_t* source, int sourceWidth, int sourceHeight, int bins,
                             int smooth, int cumulative, int32_t* red, int32_t* green,
                             int32_t* blue, int32_t* lum, int32_t* scratch)
{
    const int w = bins;
    if (w < 1)
        return 0;
    // All four arrays are cleared unconditionally, so each must hold `bins` entries. `scratch` is
    // used only for smoothing.
    for (int32_t* hist : {red, green, blue, lum})
        std::fill(hist, hist + w, 0);
    long long samples = 0;
    const Weights wt = luminanceWeights();
    const int sw = std::max(0, sourceWidth), sh = std::max(0, sourceHeight);
    // The step grows with the image, so that about 150 columns and rows are read: a width of 3000
    // gives step 20. Small images use step 4.
    const int sx = std::max(sw / 150, 4), sy = std::max(sh / 150, 4);
    // Holds the index within 0..w-1, which matters for luminance when the weights add up to more
    // than 1 or are negative.
    const auto bin = [w](long long b) { return (int)std::min<long long>(w - 1, std::max(0LL, b)); };
    if (w <= 16383)
    {
        const int iwr = (int)(wt.r * 256.0f), iwg = (int)(wt.g * 256.0f), iwb = (int)(wt.b * 256.0f);
        for (int y = 0; y < sh; y += sy)
            for (int x = 0; x < sw; x += sx)
            {
                const uint16_t* p = pixel(source, sw, x, y);
                // Scales a 16-bit sample to the bin count in whole numbers: with 256 bins, 32768
                // lands in bin 128 and 65535 in bin 255.
                red[bin(((long long)p[0] * w) >> 16)]++;
                green[bin(((long long)p[1] * w) >> 16)]++;
                blue[bin(((long long)p[2] * w) >> 16)]++;
                const long long l = (p[1] * iwg + p[0] * iwr + p[2] * iwb) >> 8;
                lum[bin((l * w) >> 16)]++;
                ++samples;
            }
    }
    else
    {
        for (int y = 0; y < sh; y += sy)
            for (int x = 0; x < sw; x += sx)
            {
                const uint16_t* p = pixel(source, sw, x, y);
                const float r = (float)p[0] * kInv65536, g = (float)p[1] * kInv65536,
                            b = (float)p[2] * kInv65536;
                // With this many bins the position is computed in float. truncHeld keeps the
                // conversion defined before the index is clamped.
                red[bin(truncHeld(r * (float)w))]++;
                green[bin(truncHeld(g * (float)w))]++;
                blue[bin(truncHeld(b * (float)w))]++;
                lum[bin(truncHeld((r * wt.r + g * wt.g + b * wt.b) * (float)w))]++;
                ++samples;
            }
    }

    int32_t* const hists[4] = {red, green, blue, lum};
    const int s = smooth;
    if (s >= 1)
        for (int32_t* hist : hists)
        {
            for (int i = 0; i < w; ++i)
            {
                long long sum = 0;
                // Averages 2 * s + 1 neighbours, repeating the edge bin beyond either end. The
                // factor 64 keeps some of the fraction, so smoothed counts are 64 times larger:
                // with s = 1, the counts 1, 2, 4 give 448 / 3 = 149 in the middle.
                for (int k = -s; k <= s; ++k)
                    sum += (long long)hist[std::min(w - 1, std::max(0, i + k))] * 64;
                scratch[i] = (int32_t)(sum / (2 * s + 1));
            }
            // Copied back only when the pass is complete, since later bins still need the
            // unsmoothed values of earlier ones.
            std::memcpy(hist, scratch, sizeof(int32_t) * w);
        }
    // Runs after the smoothing, so the running totals are of smoothed counts if both are
    // requested. Without smoothing the last bin equals the returned sample count.
    if (cumulative)
        for (int32_t* hist : hists)
            for (int i = 1; i < w; ++i)
                hist[i] += hist[i - 1];

    return samples;
}

void RV_UI_GetRGBFromTemperatur(float* red, float* green, float* blue, float kelvin)
{
    const float p = (float)std::pow((double)kelvin, -1.5);
    const float l = std::log(kelvin);
    // Red and green each switch formula with the temperature; blue has one. At 10000 K, p is 1e-6,
    // so red is 204.1 and green 219.2, while blue comes to about 340.
    const float r = kelvin >= 800.0f ? 56100000.0f * p + 148.0f : 36.09f * l - 2204.0f;
    const float g = kelvin > 6500.0f ? 35200000.0f * p + 184.0f : 100.04f * l - 623.6f;
    const float b = 194.18f * l - 1448.6f;
    const auto scaled = [](float v) {
        // The clamp limits values beyond 0..255 before squaring, so the 10000 K example yields
        // about 0.64, 0.74 and 1.
        const double s = RV_clamp(v, 0.0f, 255.0f) / 255.0f;
        return (float)(s * s);
    };
    if (red)
        *red = scaled(r);
    if (green)
        *green = scaled(g);
    if (blue)
        *blue = scaled(b);
}
