// Ghost detection: things that moved between the exposures of a series.
//
// Each exposure is compared with the reference exposure through three-class
// ghost bitmaps (0 dark, 1 bright, 2 uncertain), block by block at
// decreasing block sizes; where too large a share of a block's pixels
// disagree, negative values are painted into the exposure's ghost maps so
// that the merge gives it less weight there. After the merge the luminance
// balance pulls merged pixels toward the reference image's brightness where
// the ghost maps removed weight.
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
