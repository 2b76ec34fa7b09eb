// Ghost detection: things that moved between the exposures of a series.
//
// Each exposure is compared with the reference exposure through three-class
// ghost bitmaps (0 dark, 1 bright, 2 uncertain), block by block at
// decreasing block sizes; where too large a share of a block's pixels
// disagree, negative values are painted into the exposure's ghost maps so
// that the merge gives it less weight there. Whole moving objects are then
// found as connected regions of the pixels where an exposure disagrees with
// the reference, and each region is taken from one exposure alone. After the
// merge the luminance balance pulls merged pixels toward the reference
// image's brightness where the ghost maps removed weight.
#include "engine/fusion/RV_fusion.h"
#include "engine/fusion/RV_ghoststrength.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_blur.h"
#include "engine/core/RV_tables.h"
#include "engine/render/RV_brushes.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace
{
enum
{
    kDark = 0,
    kBright = 1,
    kUncertain = 2,
    kLumBins = 16384
};

// The luminance weights times 16384, truncated.
void luminanceWeights(int& wr, int& wg, int& wb)
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    wr = (int)(r * 16384.0f);
    wg = (int)(g * 16384.0f);
    wb = (int)(b * 16384.0f);
}

// Luminance index 0..16383 of an RGB16 pixel.
inline int luminanceIndex(const uint16_t* p, int wr, int wg, int wb)
{
    const int64_t i = ((int64_t)p[0] * wr + (int64_t)p[1] * wg + (int64_t)p[2] * wb) >> 16;
    return (int)std::clamp<int64_t>(i, 0, kLumBins - 1);
}

// ---- ghost strength ---------------------------------------------------------

struct StrengthValues
{
    const int16_t* const* ghosts;
    int count;
    int width;
    int16_t* map;
};

void RV_task_CalcDeGhostSumManualWeights(TaskFuncParams t)
{
    const StrengthValues& v = *static_cast<const StrengthValues*>(t.values);
    const int16_t* table = RV_mwtemp_table + 32768;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        int16_t* out = v.map + row;
        for (int x = 0; x < v.width; ++x)
        {
            int positive = 0;
            int negative = 0;
            for (int k = 0; k < v.count; ++k)
            {
                const int g = table[v.ghosts[k][row + x]];
                if (g >= 0)
                    positive = std::max(positive, g);
                else
                    negative += (-g) >> 1;
            }
            out[x] = (int16_t)std::max(0, std::min(negative, 32767) - positive);
        }
    }
}

// ---- local ghost bitmap -----------------------------------------------------

// The 8-bit measure of the local ghost bitmap for a method.
inline int localMeasure(const uint16_t* p, int method, int wr, int wg, int wb)
{
    switch (method)
    {
    case 1:
        return (p[0] + 2 * p[1] + p[2]) >> 10;
    case 2:
        return std::max(p[0], std::max(p[1], p[2])) >> 8;
    case 3:
        return (std::max(p[0], std::max(p[1], p[2])) - std::min(p[0], std::min(p[1], p[2]))) >> 8;
    default:
        return std::min(255, luminanceIndex(p, wr, wg, wb) >> 6);
    }
}

int localRadius(int method)
{
    switch (method)
    {
    case 0:
        return 4;
    case 1:
        return 6;
    case 2:
        return 5;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// ---- luminance balance ------------------------------------------------------

struct BalanceValues
{
    int width;
    const int16_t* balance;
    const uint16_t* reference;
    uint16_t* output;
};

void RV_task_CalcDeGhostLuminanceBalance(TaskFuncParams t)
{
    const BalanceValues& v = *static_cast<const BalanceValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x)
        {
            uint16_t* p = v.output + (row + x) * 3;
            const int total = p[0] + p[1] + p[2];
            if (total <= 0)
                continue;
            const double beta = std::min(1.0, v.balance[row + x] / 16383.0);
            const uint16_t* ref = v.reference + (row + x) * 3;
            const double f = (double)(ref[0] + ref[1] + ref[2]) / (double)total * beta + (1.0 - beta);
            for (int c = 0; c < 3; ++c)
                p[c] = (uint16_t)std::min(65535.0, std::trunc(p[c] * f));
        }
    }
}
}  // namespace

int RV_BlurredGhostStrength(const int16_t* const* ghosts, int count, int width, int height, int16_t* map)
{
    if (width <= 0 || height <= 0)
        return RV_OK;
    StrengthValues v{ghosts, count, width, map};
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_task_CalcDeGhostSumManualWeights, record, height);

    const float radius = (float)std::max(width, height) / 10.0f;
    if (RV_UI_GetPainterPanoramaMode() == 1)
    {
        RV_Params params;
        std::memset(&params, 0, sizeof(params));
        params.p[0][0] = radius;
        params.p[1][0] = 1.0f;
        return RV_BlurSignedShortBufferNoClip(width, height, map, map, 2, 2, &params) == RV_OK ? RV_OK
                                                                                               : RV_ERR_NOMEM;
    }
    return RV_MT_BlurSignedShortBufferKernelSize((int)radius, 1, width, height, map, map, 2, 2) == RV_OK
               ? RV_OK
               : RV_ERR_NOMEM;
}

void RV_convertToDeGhostMTB(const uint16_t* image, uint8_t* bitmap, int width, int height,
                            float* lowThreshold, float* highThreshold)
{
    if (!image || !bitmap || width <= 0 || height <= 0)
        return;
    int wr, wg, wb;
    luminanceWeights(wr, wg, wb);

    // Histogram over at most about 800 x 800 samples.
    static thread_local uint32_t hist[kLumBins];
    std::memset(hist, 0, sizeof(hist));
    const int sx = std::max(1, width / 400);
    const int sy = std::max(1, height / 400);
    int64_t samples = 0;
    for (int y = 0; y < height; y += sy)
    {
        const uint16_t* row = image + (size_t)y * width * 3;
        for (int x = 0; x < width; x += sx)
        {
            ++hist[luminanceIndex(row + 3 * x, wr, wg, wb)];
            ++samples;
        }
    }
    const int64_t q45 = samples * 45 / 100;
    const int64_t q55 = samples * 55 / 100;

    // The threshold is the bin before the one where the quantile is reached.
    float low = 0.0f, high = 1.0f;
    bool lowFound = false, highFound = false;
    int64_t cumulative = hist[0];
    for (int b = 0; b < kLumBins - 1; ++b)
    {
        const int64_t next = cumulative + hist[b + 1];
        if (!lowFound && q45 > cumulative && q45 <= next)
        {
            low = (float)(b / 16383.0);
            lowFound = true;
        }
        if (!highFound && q55 > cumulative && q55 <= next)
        {
            high = (float)(b / 16383.0);
            highFound = true;
        }
        cumulative = next;
    }
    const int lo = (int)(low * 16383.0f);
    const int hi = (int)(high * 16383.0f);
    uint8_t classOf[kLumBins];
    for (int i = 0; i < kLumBins; ++i)
        classOf[i] = i <= hi ? (i < lo ? kDark : kUncertain) : kBright;

    const size_t pixels = (size_t)width * height;
    for (size_t i = 0; i < pixels; ++i)
        bitmap[i] = classOf[luminanceIndex(image + 3 * i, wr, wg, wb)];
    if (lowThreshold)
        *lowThreshold = low;
    if (highThreshold)
        *highThreshold = high;
}

void RV_convertToDeGhostMTBlocal(const uint16_t* image, uint8_t* bitmap, int width, int height,
                                 float* lowThreshold, float* highThreshold)
{
    if (lowThreshold)
        *lowThreshold = 0.45f;
    if (highThreshold)
        *highThreshold = 0.55f;
    if (!image || !bitmap || width <= 0 || height <= 0)
        return;
    const int method = RV_UI_GetDeGhostLocalMethod();
    const int r = localRadius(method);
    int wr, wg, wb;
    luminanceWeights(wr, wg, wb);

    // The measure once per pixel; without memory for it, per use.
    RV_ScopedArray<uint16_t> measure(RV_SafeSize((size_t)width, (size_t)height));
    if (measure)
        for (size_t i = 0; i < (size_t)width * height; ++i)
            measure[i] = (uint16_t)localMeasure(image + 3 * i, method, wr, wg, wb);
    auto measureAt = [&](int x, int y) -> int {
        const size_t i = (size_t)y * width + x;
        return measure ? measure[i] : localMeasure(image + 3 * i, method, wr, wg, wb);
    };

    int values[2 * 6 * 7 + 1];
    int sorted[2 * 6 * 7 + 1];
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            int count = 0;
            for (int dy = -r; dy <= r; ++dy)
            {
                const int yy = y + dy;
                if (yy < 0 || yy >= height)
                    continue;
                const int h = r - std::abs(dy);
                const int x0 = std::max(0, x - h);
                const int x1 = std::min(width - 1, x + h);
                for (int xx = x0; xx <= x1; ++xx)
                    values[count++] = measureAt(xx, yy);
            }
            // The first bin whose cumulative count exceeds q is the q-th
            // smallest value (counted from 0).
            const int q45 = count * 45 / 100;
            const int q55 = count * 55 / 100;
            std::copy(values, values + count, sorted);
            std::nth_element(sorted, sorted + q45, sorted + count);
            const int lowBin = sorted[q45];
            std::nth_element(sorted + q45, sorted + q55, sorted + count);
            const int highBin = sorted[q55];

            const int v = measureAt(x, y);
            uint8_t c = v < lowBin ? kDark : (v <= highBin ? kUncertain : kBright);
            if (method == 0 && (v <= 8 || v >= 248))
                c = kUncertain;
            bitmap[(size_t)y * width + x] = c;
        }
    }
}

int RV_CalcDeGhost(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                   const uint8_t* referenceBitmap, int16_t* ghostMap, int16_t* fullGhostMap, float strength)
{
    if (!image || !referenceBitmap || width <= 0 || height <= 0)
        return 0;
    RV_ScopedArray<uint8_t> own(RV_SafeSize((size_t)width, (size_t)height));
    if (!own)
        return RV_ERR_NOMEM;
    uint8_t* bitmap = own.get();

    float low = 0.0f, high = 1.0f, threshold;
    if (RV_UI_GetDeGhostLocalMode())
    {
        RV_convertToDeGhostMTBlocal(image, bitmap, width, height, &low, &high);
        threshold = 0.18f - 0.06f * strength;
    }
    else
    {
        RV_convertToDeGhostMTB(image, bitmap, width, height, &low, &high);
        threshold = 0.14f - 0.06f * strength;
    }
    RV_Diag(RV_DIAG_INFO, "DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", threshold, low, high);
    if (low <= 0.02f || low >= 0.98f || high <= 0.02f || high >= 0.98f)
        return 0;

    // The ghost dabs are always the additive round brush, whatever brush the
    // user has chosen for painting.
    const int kGhostBrush = 0;
    const bool panorama = RV_UI_GetPainterPanoramaMode() == 1;
    const float scaling = RV_UI_GetPreviewScalingFactor();
    const int sizes[] = {16, 14, 12, 10, 8, 6, 4, 2, 1};
    const int sizeCount = RV_UI_GetDeGhostLocalMethod() == 3 ? 9 : 7;
    int result = 0;
    for (int si = 0; si < sizeCount; ++si)
    {
        const int b = sizes[si];
        const float radius = 66.0f * std::pow((float)b * 0.0625f, 0.8f);
        for (int y0 = 0; y0 < height; y0 += b)
        {
            const int y1 = std::min(height, y0 + b);
            for (int x0 = 0; x0 < width; x0 += b)
            {
                const int x1 = std::min(width, x0 + b);
                int total = 0, mismatches = 0, uncertain = 0;
                for (int y = y0; y < y1; ++y)
                {
                    const uint8_t* e = bitmap + (size_t)y * width;
                    const uint8_t* r = referenceBitmap + (size_t)y * width;
                    for (int x = x0; x < x1; ++x)
                    {
                        ++total;
                        if (e[x] == kUncertain || r[x] == kUncertain)
                            ++uncertain;
                        else if (e[x] != r[x])
                            ++mismatches;
                    }
                }
                const float share = (float)mismatches / (float)total;
                if (!(share > threshold && (float)uncertain / (float)total < 0.65f))
                    continue;
                // Smaller blocks inside a painted one are no longer counted.
                for (int y = y0; y < y1; ++y)
                    std::memset(bitmap + (size_t)y * width + x0, kUncertain, (size_t)(x1 - x0));
                const float s = -strength * std::pow(share, 0.25f);
                const float cx = (float)(x0 + b / 2);
                const float cy = (float)(y0 + b / 2);
                RV_BrushPaintType(kGhostBrush, width, height, ghostMap, cx, cy, radius, s);
                if (panorama)
                {
                    RV_BrushPaintType(kGhostBrush, width, height, ghostMap, cx + width, cy, radius, s);
                    RV_BrushPaintType(kGhostBrush, width, height, ghostMap, cx - width, cy, radius, s);
                }
                if (scaling > 0.0f)
                {
                    const float fx = cx / scaling, fy = cy / scaling, fr = radius / scaling;
                    RV_BrushPaintType(kGhostBrush, fullWidth, fullHeight, fullGhostMap, fx, fy, fr, s);
                    if (panorama)
                    {
                        RV_BrushPaintType(kGhostBrush, fullWidth, fullHeight, fullGhostMap, fx + fullWidth, fy, fr, s);
                        RV_BrushPaintType(kGhostBrush, fullWidth, fullHeight, fullGhostMap, fx - fullWidth, fy, fr, s);
                    }
                }
                result = 1;
            }
        }
    }
    return result;
}

int RV_CalcDeGhostLuminanceBalance(RV_HDR_DATA* data, int width, int height)
{
    if (!data || !data->reference)
        return RV_ERR_NOMEM;
    if (!data->output)
        return RV_ERR_NOBUFFER;
    if (width <= 0 || height <= 0)
        return RV_OK;
    RV_ScopedArray<int16_t> balance(RV_SafeSize((size_t)width, (size_t)height));
    if (!balance)
        return RV_ERR_NOMEM;
    const int16_t* ghosts[RV_HDR_MAX_IMAGES];
    int count = 0;
    for (int k = 0; k < RV_HDR_MAX_IMAGES; ++k)
        if (data->ghosts[k])
            ghosts[count++] = data->ghosts[k];
    if (RV_BlurredGhostStrength(ghosts, count, width, height, balance.get()) != RV_OK)
        return RV_ERR_NOMEM;

    BalanceValues v{width, balance.get(), data->reference, data->output};
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_task_CalcDeGhostLuminanceBalance, record, height);
    return RV_OK;
}

// ---- moving regions ---------------------------------------------------------

namespace
{
constexpr float kClipLevel = 0.97f * 65535.0f;  // a channel at or above it is clipped
constexpr float kFloor = 0.01f * 65535.0f;      // noise floor added to both sides of a ratio

// Luminance of each pixel, the mean over its 3 x 3 neighbourhood, and
// whether any channel of the pixel is clipped.
void regionLuminance(const uint16_t* image, int width, int height, float* lum, uint8_t* clipped)
{
    int wr, wg, wb;
    luminanceWeights(wr, wg, wb);
    const size_t pixels = (size_t)width * height;
    std::vector<float> raw(pixels);
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint16_t* p = image + 3 * i;
        raw[i] = (float)(((int64_t)p[0] * wr + (int64_t)p[1] * wg + (int64_t)p[2] * wb) >> 14);
        clipped[i] = std::max(p[0], std::max(p[1], p[2])) >= kClipLevel ? 1 : 0;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float sum = 0.0f;
            int n = 0;
            for (int yy = std::max(0, y - 1); yy <= std::min(height - 1, y + 1); ++yy)
                for (int xx = std::max(0, x - 1); xx <= std::min(width - 1, x + 1); ++xx)
                {
                    sum += raw[(size_t)yy * width + xx];
                    ++n;
                }
            lum[(size_t)y * width + x] = sum / (float)n;
        }
}

// The exposure ratio of an image to the reference: the median ratio of
// their luminances where both are well exposed; 0 when too few such pixels.
float exposureRatio(const float* lum, const uint8_t* clipped, const float* refLum, const uint8_t* refClipped,
                    size_t pixels)
{
    std::vector<float> ratios;
    ratios.reserve(pixels / 4 + 1);
    const float lo = 0.05f * 65535.0f, hi = 0.9f * 65535.0f;
    for (size_t i = 0; i < pixels; i += 4)
        if (!clipped[i] && !refClipped[i] && lum[i] > lo && lum[i] < hi && refLum[i] > lo && refLum[i] < hi)
            ratios.push_back(lum[i] / refLum[i]);
    if (ratios.size() < 64)
        return 0.0f;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

// Whether a pixel of an exposure (luminance l) disagrees with the
// reference's (r, scaled by the exposure ratio s) by more than factor; a
// clipped side only disagrees when the other side is clearly below it.
inline bool disagrees(float l, bool lClipped, float r, bool rClipped, float s, float factor)
{
    const float a = l + kFloor, b = s * r + kFloor;
    if (lClipped && rClipped)
        return false;
    if (rClipped)
        return a * factor < b;
    if (lClipped)
        return b * factor < a;
    return a > b * factor || b > a * factor;
}

// The pixels whose whole 3 x 3 neighbourhood is set in the mask; their count.
size_t erode(const std::vector<uint8_t>& mask, int width, int height, std::vector<uint8_t>& core)
{
    size_t cores = 0;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
        {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = mask[(size_t)(y + dy) * width + x + dx] != 0;
            if (all)
            {
                core[(size_t)y * width + x] = 1;
                ++cores;
            }
        }
    return cores;
}

// Grows the mask by d pixels in every direction (a square).
void dilate(std::vector<uint8_t>& mask, int width, int height, int d)
{
    std::vector<uint8_t> rows(mask.size());
    std::vector<int> prefix((size_t)std::max(width, height) + 1, 0);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* m = mask.data() + (size_t)y * width;
        for (int x = 0; x < width; ++x)
            prefix[x + 1] = prefix[x] + m[x];
        for (int x = 0; x < width; ++x)
            rows[(size_t)y * width + x] = prefix[std::min(width, x + d + 1)] - prefix[std::max(0, x - d)] > 0;
    }
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
            prefix[y + 1] = prefix[y] + rows[(size_t)y * width + x];
        for (int y = 0; y < height; ++y)
            mask[(size_t)y * width + x] = prefix[std::min(height, y + d + 1)] - prefix[std::max(0, y - d)] > 0;
    }
}

// Labels the 4-connected pixels whose mask equals `value`, grown from the
// given seeds or, without seeds, from every pixel; labels count from 1.
int labelRegions(const std::vector<uint8_t>& mask, uint8_t value, int width, int height, std::vector<int>& label,
                 const std::vector<size_t>& seeds)
{
    std::vector<size_t> stack;
    int regions = 0;
    auto grow = [&](size_t start) {
        if (mask[start] != value || label[start] != 0)
            return;
        ++regions;
        label[start] = regions;
        stack.push_back(start);
        while (!stack.empty())
        {
            const size_t i = stack.back();
            stack.pop_back();
            const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
            const size_t next[4] = {x > 0 ? i - 1 : i, x + 1 < width ? i + 1 : i, y > 0 ? i - width : i,
                                    y + 1 < height ? i + width : i};
            for (size_t j : next)
                if (mask[j] == value && label[j] == 0)
                {
                    label[j] = regions;
                    stack.push_back(j);
                }
        }
    };
    if (seeds.empty())
        for (size_t i = 0; i < mask.size(); ++i)
            grow(i);
    else
        for (size_t i : seeds)
            grow(i);
    return regions;
}
}  // namespace

int RV_DeGhostRegions(const uint16_t* const* images, int count, int reference, int width, int height,
                      int fullWidth, int fullHeight, int16_t* const* ghostMaps, int16_t* const* fullGhostMaps,
                      float strength)
{
    if (!images || count < 2 || reference < 0 || reference >= count || !images[reference] || width <= 2 ||
        height <= 2)
        return 0;
    const size_t pixels = (size_t)width * height;
    try
    {
        std::vector<float> lum(pixels * count);
        std::vector<uint8_t> clipped(pixels * count);
        for (int k = 0; k < count; ++k)
            if (images[k])
                regionLuminance(images[k], width, height, lum.data() + pixels * k, clipped.data() + pixels * k);
        const float* refLum = lum.data() + pixels * reference;
        const uint8_t* refClipped = clipped.data() + pixels * reference;

        // The pixels where any exposure disagrees with the reference.
        const float factor = 1.4f + 1.2f * (1.0f - std::clamp(strength, 0.0f, 1.0f));
        std::vector<uint8_t> moving(pixels, 0);
        std::vector<float> ratio((size_t)count, 0.0f);
        ratio[(size_t)reference] = 1.0f;
        for (int k = 0; k < count; ++k)
        {
            if (!images[k] || k == reference)
                continue;
            const float* l = lum.data() + pixels * k;
            const uint8_t* c = clipped.data() + pixels * k;
            const float s = exposureRatio(l, c, refLum, refClipped, pixels);
            ratio[(size_t)k] = s;
            if (s <= 0.0f)
                continue;
            for (size_t i = 0; i < pixels; ++i)
                if (disagrees(l[i], c[i] != 0, refLum[i], refClipped[i] != 0, s, factor))
                    moving[i] = 1;
        }

        // Specks of noise and the thin seams a pixel of misalignment leaves
        // are taken off: a pixel stays where its whole 3 x 3 neighbourhood
        // moved.
        std::vector<uint8_t> core(pixels, 0);
        const size_t cores = erode(moving, width, height, core);
        if (cores == 0)
            return 0;

        // Grown over the object's outline and the parts of it that happen to
        // match the background, and filled where it encloses a hole.
        std::vector<uint8_t> mask = core;
        const int grow = std::max(3, std::max(width, height) / 128);
        dilate(mask, width, height, grow);
        std::vector<int> label(pixels, 0);
        std::vector<size_t> border;
        for (int x = 0; x < width; ++x)
        {
            border.push_back((size_t)x);
            border.push_back((size_t)(height - 1) * width + x);
        }
        for (int y = 0; y < height; ++y)
        {
            border.push_back((size_t)y * width);
            border.push_back((size_t)y * width + width - 1);
        }
        labelRegions(mask, 0, width, height, label, border);
        for (size_t i = 0; i < pixels; ++i)
            mask[i] = label[i] == 0 ? 1 : 0;
        std::fill(label.begin(), label.end(), 0);
        const int regions = labelRegions(mask, 1, width, height, label, {});

        // One exposure per region: the reference when it records the region,
        // otherwise the one that records most of it. Regions grown from fewer
        // than nine moving pixels are left as they are.
        std::vector<int> coreCount((size_t)regions + 1, 0), area((size_t)regions + 1, 0);
        std::vector<int> recorded(((size_t)regions + 1) * count, 0);
        for (size_t i = 0; i < pixels; ++i)
        {
            const int r = label[i];
            if (r == 0)
                continue;
            ++area[r];
            coreCount[r] += core[i];
            for (int k = 0; k < count; ++k)
                if (images[k] && !clipped[pixels * k + i] && lum[pixels * k + i] > kFloor)
                    ++recorded[(size_t)r * count + k];
        }
        std::vector<int> chosen((size_t)regions + 1, -1);
        int taken = 0;
        for (int r = 1; r <= regions; ++r)
        {
            if (coreCount[r] < 9)
                continue;
            int best = reference;
            for (int k = 0; k < count; ++k)
                if (recorded[(size_t)r * count + k] > recorded[(size_t)r * count + best])
                    best = k;
            chosen[r] = recorded[(size_t)r * count + reference] >= 0.9 * area[r] ? reference : best;
            ++taken;
        }
        if (taken == 0)
            return 0;

        // In its region the chosen exposure gets the largest ghost-map value
        // (the reference's own map is never painted: it keeps its weight).
        // Every other exposure gets the smallest, leaving it the merge's least
        // weight, where it differs from the chosen one (grown as the motion
        // mask was), and a neutral value where it shows the same; one without
        // a picture to compare is left no weight in the whole region.
        std::vector<uint8_t> differs(pixels * count, 0);
        for (int k = 0; k < count; ++k)
        {
            uint8_t* d = differs.data() + pixels * k;
            std::vector<uint8_t> own(pixels, 0);
            for (size_t i = 0; i < pixels; ++i)
            {
                const int j = chosen[label[i]];
                if (j < 0 || j == k)
                    continue;
                if (!images[k] || ratio[(size_t)k] <= 0.0f || ratio[(size_t)j] <= 0.0f)
                    d[i] = 1;
                else
                    own[i] = disagrees(lum[pixels * k + i], clipped[pixels * k + i] != 0, lum[pixels * j + i],
                                       clipped[pixels * j + i] != 0, ratio[(size_t)k] / ratio[(size_t)j], factor);
            }
            std::vector<uint8_t> kept(pixels, 0);
            erode(own, width, height, kept);
            dilate(kept, width, height, grow);
            for (size_t i = 0; i < pixels; ++i)
                if (kept[i] && chosen[label[i]] >= 0 && chosen[label[i]] != k)
                    d[i] = 1;
        }
        auto mark = [&](int16_t* const* maps, size_t at, size_t i) {
            const int j = chosen[label[i]];
            for (int k = 0; k < count; ++k)
                if (maps[k] && k != reference)
                    maps[k][at] = k == j ? (int16_t)32767 : differs[pixels * k + i] ? (int16_t)-32768 : (int16_t)0;
        };
        if (ghostMaps)
            for (size_t i = 0; i < pixels; ++i)
                if (chosen[label[i]] >= 0)
                    mark(ghostMaps, i, i);
        if (fullGhostMaps && fullWidth > 0 && fullHeight > 0)
            for (int y = 0; y < fullHeight; ++y)
            {
                const size_t py = (size_t)std::min(height - 1, (int)((int64_t)y * height / fullHeight));
                for (int x = 0; x < fullWidth; ++x)
                {
                    const size_t i = py * width + (size_t)std::min(width - 1, (int)((int64_t)x * width / fullWidth));
                    if (chosen[label[i]] >= 0)
                        mark(fullGhostMaps, (size_t)y * fullWidth + x, i);
                }
            }
        RV_Diag(RV_DIAG_INFO, "DeGhost regions: %d of %d taken whole from one exposure\r\n", taken, regions);
        return taken;
    }
    catch (const std::bad_alloc&)
    {
        return RV_ERR_NOMEM;
    }
}
