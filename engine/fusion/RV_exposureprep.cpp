// Exposure preparation: the operators that turn a loaded picture into an
// exposure (colour-space conversion, the combined pre-pass), re-expose it to
// another exposure value, make a synthetic brighter or darker exposure, and
// smooth a weight map before the merge. The RAW geometry lives in
// RV_rawgeometry.cpp.
//
// Slot k is element 0 of parameter slot k of the record. Images are RGB16;
// the linear blur works on one-channel 16-bit maps.
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_core.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"
#include "engine/fusion/RV_exposureprep.h"
#include "engine/fusion/RV_fusion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
inline float RV_ClampMatrixEntry(float v)
{
    return v > 64.0f ? 64.0f : v < -64.0f ? -64.0f : v == v ? v : 0.0f;
}

// A channel result: 0 when negative (or not a number), 65535 above 65535,
// else truncated.
uint16_t clampChannel(float c)
{
    if (!(c >= 0.0f))
        return 0;
    if (c > 65535.0f)
        return 65535;
    return (uint16_t)(int)c;
}

// ---------------------------------------------------------------------------
// Colour-space conversion in 10-bit fixed point.

struct ColorSpaceValues
{
    const uint16_t* source;
    uint16_t* destination;
    int width;
    int toXYZ[9];    // slot 3 x 1024
    int fromXYZ[9];  // slot 4 x 1024
};

void RV_Task_calcPixelColorSpaceConversion(TaskFuncParams t)
{
    const ColorSpaceValues& v = *static_cast<const ColorSpaceValues*>(t.values);
    const int* a = v.toXYZ;
    const int* b = v.fromXYZ;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * v.width * 3;
        uint16_t* d = v.destination + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, s += 3, d += 3)
        {
            // 64-bit sums: the same values as 32-bit ones for every matrix of
            // the tables, and no overflow for odd ones.
            const int64_t r = s[0], g = s[1], bl = s[2];
            const int64_t X = (a[0] * r + a[1] * g + a[2] * bl) >> 8;
            const int64_t Y = (a[3] * r + a[4] * g + a[5] * bl) >> 8;
            const int64_t Z = (a[6] * r + a[7] * g + a[8] * bl) >> 8;
            const int64_t out[3] = {(b[0] * X + b[1] * Y + b[2] * Z) >> 12,
                                    (b[3] * X + b[4] * Y + b[5] * Z) >> 12,
                                    (b[6] * X + b[7] * Y + b[8] * Z) >> 12};
            for (int c = 0; c < 3; ++c)
                d[c] = (uint16_t)(out[c] < 0 ? 0 : out[c] > 65535 ? 65535 : out[c]);
        }
    }
}

// ---------------------------------------------------------------------------
// Combined pre-pass.

struct PrePassValues
{
    const uint16_t* source;
    uint16_t* destination;  // the scratch buffer
    int width, height;
    bool panorama;
    float contrast;   // g, slot 0; negative: no local contrast
    float contrastRoot;  // g^0.25
    float contrastGain;  // 1 + (1 - g^4) * 10
    float shadows;    // s, slot 1
    float balance[3];  // m - aR, m - aG, m - aB
    float toXYZ[9], fromXYZ[9];
    float lumr, lumg, lumb;
    int ilumr, ilumg, ilumb;  // weights x 16383, truncated
};

void RV_Task_calcPixelCombinedPrePass(TaskFuncParams t)
{
    const PrePassValues& v = *static_cast<const PrePassValues*>(t.values);
    const int w = v.width;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* row = v.source + (size_t)y * w * 3;
        uint16_t* d = v.destination + (size_t)y * w * 3;
        const int y0 = y > 0 ? y - 1 : 0;
        const int y1 = y < v.height - 1 ? y + 1 : v.height - 1;
        for (int x = 0; x < w; ++x, d += 3)
        {
            const uint16_t* px = row + (size_t)x * 3;
            float c[3] = {(float)px[0], (float)px[1], (float)px[2]};
            float l = (v.lumr * c[0] + v.lumg * c[1] + v.lumb * c[2]) / 65535.0f;

            if (v.contrast >= 0.0f)
            {
                int sum = 0, count = 0, lo = 65535, hi = 0;
                for (int yy = y0; yy <= y1; ++yy)
                {
                    const uint16_t* wr = v.source + (size_t)yy * w * 3;
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        int xx = x + dx;
                        if (xx < 0 || xx >= w)
                        {
                            if (!v.panorama)
                                continue;
                            xx = xx < 0 ? xx + w : xx - w;
                        }
                        const uint16_t* q = wr + (size_t)xx * 3;
                        const int lum = (q[0] * v.ilumr + q[1] * v.ilumg + q[2] * v.ilumb) >> 14;
                        sum += lum;
                        ++count;
                        lo = lum < lo ? lum : lo;
                        hi = lum > hi ? lum : hi;
                    }
                }
                if (hi - lo > 0)
                {
                    float f = (float)(hi - lo) / 65535.0f * v.contrastGain;
                    f = f < 1.0f ? f : 1.0f;
                    const float mean = (float)sum / (float)count / 65535.0f;
                    const float k = mean / ((float)RV_truncToInt(l * 65535.0f) / 65535.0f + 0.001f);
                    for (int i = 0; i < 3; ++i)
                        c[i] = (c[i] * f + c[i] * k * (1.0f - f)) * v.contrastRoot +
                               (1.0f - v.contrastRoot) * c[i];
                    l = (v.lumr * c[0] + v.lumg * c[1] + v.lumb * c[2]) / 65535.0f;
                }
            }

            if (l < 0.5f)
            {
                // Shadows are pulled towards their own grey value (l on the
                // channels' 0..65535 scale).
                const float dd = 2.0f * (0.5f - l);
                const float d2 = dd * dd;
                const float grey = l * 65535.0f;
                for (int i = 0; i < 3; ++i)
                    c[i] = (c[i] * (1.0f - d2) + d2 * grey) * v.shadows + (1.0f - v.shadows) * c[i];
            }

            for (int i = 0; i < 3; ++i)
                c[i] *= v.balance[i];

            const float* m1 = v.toXYZ;
            const float* m2 = v.fromXYZ;
            const float X = m1[0] * c[0] + m1[1] * c[1] + m1[2] * c[2];
            const float Y = m1[3] * c[0] + m1[4] * c[1] + m1[5] * c[2];
            const float Z = m1[6] * c[0] + m1[7] * c[1] + m1[8] * c[2];
            d[0] = clampChannel(m2[0] * X + m2[1] * Y + m2[2] * Z);
            d[1] = clampChannel(m2[3] * X + m2[4] * Y + m2[5] * Z);
            d[2] = clampChannel(m2[6] * X + m2[7] * Y + m2[8] * Z);
        }
    }
}

// ---------------------------------------------------------------------------
// Re-exposure and synthetic exposure: a power curve as a table, built in
// bands of table entries (ystart/yend carry the entry range), then applied per
// channel.

struct CurveValues
{
    const uint16_t* source;
    uint16_t* destination;
    int width;
    uint16_t* table;      // re-exposure
    float exponent;       // q x r (re-exposure), E - 1 (synthetic exposure)
    float offset;         // synthetic exposure
    float lumr, lumg, lumb;
};

void RV_TaskPre_calcPixelReExposePicture(TaskFuncParams t)
{
    const CurveValues& v = *static_cast<const CurveValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float base = (float)i * (1.0f / 65535.0f);
        // Exposure values outside 0..1 give exponents whose powers leave the
        // 16-bit range (or are no number): held to 0..65535.
        const double r = std::pow((double)base, (double)v.exponent) * 65535.0;
        v.table[i] = !(r >= 0.0) ? 0 : (r >= 65535.0 ? 65535 : (uint16_t)(int)r);
    }
}

void RV_Task_calcPixelReExposePicture(TaskFuncParams t)
{
    const CurveValues& v = *static_cast<const CurveValues*>(t.values);
    const uint16_t* table = v.table;
    const size_t begin = (size_t)t.ystart * v.width * 3;
    const size_t end = (size_t)t.yend * v.width * 3;
    for (size_t i = begin; i < end; ++i)
        v.destination[i] = table[v.source[i]];
}

void RV_TaskPre1_calcPixelSyntheticExposePicture(TaskFuncParams t)
{
    const CurveValues& v = *static_cast<const CurveValues*>(t.values);
    for (int i = t.ystart; i < t.yend; ++i)
        RV_temp_table[i] = powf((float)i * (1.0f / 65535.0f), v.exponent);
}

inline float syntheticFactor(const CurveValues& v, const uint16_t* px)
{
    const float lum = v.lumr * ((float)px[0] * RV_INV65535) + v.lumg * ((float)px[1] * RV_INV65535) +
                      v.lumb * ((float)px[2] * RV_INV65535);
    int index = RV_truncToInt((lum + 0.001f) * 65535.0f);
    index = index < 0 ? 0 : index > 65535 ? 65535 : index;
    return RV_temp_table[index];
}

// Per channel c / 65535 x factor + offset, stored as (int)(result x 65535).
// The brighter stripe's results reach above 1 (stored as 65535), the darker
// stripe's below 0 (stored as 0); both clamp the same way.
void syntheticRows(const TaskFuncParams& t)
{
    const CurveValues& v = *static_cast<const CurveValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint16_t* s = v.source + (size_t)y * v.width * 3;
        uint16_t* d = v.destination + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, s += 3, d += 3)
        {
            const float factor = syntheticFactor(v, s);
            for (int c = 0; c < 3; ++c)
                d[c] = clampChannel(((float)s[c] * RV_INV65535 * factor + v.offset) * 65535.0f);
        }
    }
}

void RV_Task1_calcPixelSyntheticExposePicture(TaskFuncParams t)
{
    syntheticRows(t);
}

void RV_Task2_calcPixelSyntheticExposePicture(TaskFuncParams t)
{
    syntheticRows(t);
}
}  // namespace

TaskFuncParams RV_PrepTaskRecord(RV_Params* params, void* values)
{
    TaskFuncParams record;
    std::memset(&record, 0, sizeof record);
    record.params = params;
    record.values = values;
    return record;
}

uint16_t* RV_PrepScratch(int width, int height, size_t& bytes)
{
    bytes = width > 0 && height > 0 ? RV_SafeSize((size_t)width, (size_t)height, 6) : 0;
    return bytes ? static_cast<uint16_t*>(RV_UpdateBuffer(bytes)) : nullptr;
}


int RV_calcPixelColorSpaceConversion(int width, int height, const uint16_t* source,
                                     uint16_t* destination, int, int, RV_Params* params)
{
    ColorSpaceValues v;
    v.source = source;
    v.destination = destination;
    v.width = width;
    for (int i = 0; i < 9; ++i)
    {
        // Real colour-space matrices hold entries well inside +-64; the clamp
        // keeps the integer sums of the stripes in range for any slot value.
        v.toXYZ[i] = RV_truncToInt(RV_ClampMatrixEntry(params->p[3][i]) * 1024.0f);
        v.fromXYZ[i] = RV_truncToInt(RV_ClampMatrixEntry(params->p[4][i]) * 1024.0f);
    }
    RV_RunGrouped(RV_Task_calcPixelColorSpaceConversion, RV_PrepTaskRecord(params, &v), height, false);
    return RV_OK;
}

int RV_calcPixelCombinedPrePass(int width, int height, const uint16_t* source,
                                uint16_t* destination, int, int destinationPixelSize,
                                RV_Params* params)
{
    // The stripes write RGB16 pixels, so the scratch buffer holds six bytes
    // per pixel whatever pixel size the caller names.
    (void)destinationPixelSize;
    if (width <= 0 || height <= 0)
        return RV_OK;
    size_t bytes = 0;
    uint16_t* scratch = RV_PrepScratch(width, height, bytes);
    if (!scratch)
        return RV_ERR_NOMEM;

    PrePassValues v;
    v.source = source;
    v.destination = scratch;
    v.width = width;
    v.height = height;
    v.panorama = RV_UI_GetPanoramaMode() != 0;
    const float g = params->p[0][0];
    v.contrast = g;
    v.contrastRoot = g >= 0.0f ? RV_pow(g, 0.25f) : 0.0f;
    v.contrastGain = 1.0f + (1.0f - g * g * g * g) * 10.0f;
    v.shadows = params->p[1][0];
    const float* a = params->p[2];
    const float m = (a[0] + a[1] + a[2]) * 0.33333f + 1.0f;
    for (int i = 0; i < 3; ++i)
        v.balance[i] = m - a[i];
    std::memcpy(v.toXYZ, params->p[3], sizeof v.toXYZ);
    std::memcpy(v.fromXYZ, params->p[4], sizeof v.fromXYZ);
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.ilumr = RV_truncToInt(params->lumr * 16383.0f);
    v.ilumg = RV_truncToInt(params->lumg * 16383.0f);
    v.ilumb = RV_truncToInt(params->lumb * 16383.0f);

    RV_RunGrouped(RV_Task_calcPixelCombinedPrePass, RV_PrepTaskRecord(params, &v), height, false);
    std::memcpy(destination, scratch, bytes);
    return RV_OK;
}

int RV_calcPixelReExposePicture(int width, int height, const uint16_t* source,
                                uint16_t* destination, int, int, RV_Params* params)
{
    RV_ScopedArray<uint16_t> table(65536);
    if (!table)
        return RV_ERR_NOMEM;
    CurveValues v;
    std::memset(&v, 0, sizeof v);
    v.source = source;
    v.destination = destination;
    v.width = width;
    v.table = table.get();
    v.exponent = RV_reExposeExponent(params->p[0][0], params->p[1][0]);
    const TaskFuncParams record = RV_PrepTaskRecord(params, &v);
    RV_RunBasic(RV_TaskPre_calcPixelReExposePicture, record, 65536);
    RV_RunBasic(RV_Task_calcPixelReExposePicture, record, height);
    return RV_OK;
}

float RV_reExposeExponent(float oldValue, float newValue)
{
    const float q = 1.0f / RV_pow((1.0f - oldValue) + 0.5f, 1.3f);
    const float r = RV_pow((1.0f - newValue) + 0.5f, 1.3f);
    return q * r;
}

int RV_calcPixelSyntheticExposePicture(int width, int height, const uint16_t* source,
                                       uint16_t* destination, int, int, RV_Params* params)
{
    CurveValues v;
    std::memset(&v, 0, sizeof v);
    v.source = source;
    v.destination = destination;
    v.width = width;
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    const float value = params->p[0][0];
    const bool brighter = value > 0.5f;
    if (brighter)
    {
        const float t = 2.0f * (value - 0.5f);
        v.exponent = 1.0f / (2.0f * t + 1.0f) - 1.0f;
        v.offset = 0.5f * t;
    }
    else
    {
        const float t = 2.0f * (0.5f - value);
        v.exponent = (2.0f * t + 1.0f) - 1.0f;
        v.offset = -0.125f * t;
    }
    const TaskFuncParams record = RV_PrepTaskRecord(params, &v);
    RV_RunBasic(RV_TaskPre1_calcPixelSyntheticExposePicture, record, 65536);
    RV_RunBasic(brighter ? RV_Task1_calcPixelSyntheticExposePicture
                         : RV_Task2_calcPixelSyntheticExposePicture,
                record, height);
    return RV_OK;
}

// ---------------------------------------------------------------------------
// Linear blur of a weight map: P passes of a box blur of half-width k, each a
// horizontal running sum and a vertical one, so the cost per pixel does not
// depend on the radius. Both run in place in the destination, without a
// temporary map: the horizontal one reads each row into a padded copy first,
// the vertical one keeps the original values of the rows its window still
// has to drop in a ring of rows per group of columns, small enough to stay
// in the processor's cache, where it would otherwise read them again from
// memory. The merge runs one blur per exposure on its job threads; each
// blur's passes run in stripes on the task pool as well, so three maps keep
// more than three workers busy.
namespace
{
// Columns per ring of the vertical pass: a ring of 2 k rows of these stays
// in a core's cache for the radii the merge uses.
constexpr int kBlurRingColumns = 128;

// Rows fetched ahead of the vertical pass.
constexpr int kBlurAhead = 8;

// The vertical pass of one group of columns [x0, x0 + count) of the map in
// place: rows y - k + 1 .. y + k, always clamped. ring holds `slots` rows of
// kBlurRingColumns values: original row r sits in slot r % slots from when it
// enters the window until it leaves it (slots = min(2 k, height), so a slot
// is taken again only by the row that enters as its row leaves). edge holds
// the original first and last rows, which the clamped window repeats.
RV_VECTOR_CLONES void blurColumnsInPlace(uint16_t* map, int width, int height, int k, uint32_t q, int x0,
                                         int count, uint16_t* ring, int slots, uint16_t* edge, uint32_t* acc)
{
    constexpr int C = kBlurRingColumns;
    uint16_t* first = edge;
    uint16_t* last = edge + C;
    auto rowAt = [&](int y) { return map + (size_t)y * width + x0; };
    auto slotOf = [&](int y) { return ring + (size_t)(y % slots) * C; };
    std::memcpy(first, rowAt(0), (size_t)count * sizeof(uint16_t));
    std::memcpy(last, rowAt(height - 1), (size_t)count * sizeof(uint16_t));
    // The window about row 0: rows -k + 1 .. k, those above the map the
    // first row, those below it the last one.
    const int inside = std::min(k, height - 1);
    const uint32_t above = (uint32_t)(k - 1), below = (uint32_t)(k - inside);
    for (int x = 0; x < count; ++x)
        acc[x] = above * first[x] + below * last[x];
    for (int j = 0; j <= inside; ++j)
    {
        const uint16_t* r = rowAt(j);
        for (int x = 0; x < count; ++x)
            acc[x] += r[x];
        std::memcpy(slotOf(j), r, (size_t)count * sizeof(uint16_t));
    }
    for (int y = 0; y < height; ++y)
    {
        uint16_t* d = rowAt(y);
        const int enters = y + k + 1, leaves = y - k + 1;
        // The rows come a row's width apart, which the processor does not
        // foresee for pieces this short: the row that enters some rows on,
        // and the row written then, are fetched ahead.
        if (enters + kBlurAhead < height)
            RV_PrefetchBytes(rowAt(enters + kBlurAhead), (size_t)count * sizeof(uint16_t));
        if (y + kBlurAhead < height)
            RV_PrefetchBytes(rowAt(y + kBlurAhead), (size_t)count * sizeof(uint16_t));
        if (enters < height && leaves >= 0)
        {
            // The entering row takes the slot of the leaving one.
            const uint16_t* add = rowAt(enters);
            uint16_t* slot = slotOf(leaves);
            for (int x = 0; x < count; ++x)
            {
                const uint16_t out = (uint16_t)(((acc[x] >> 8) * q) >> 8);
                const uint16_t a = add[x];
                acc[x] += a;
                acc[x] -= slot[x];
                slot[x] = a;
                d[x] = out;
            }
            continue;
        }
        // Near the top the leaving row is the first one repeated, near the
        // bottom the entering row is the last one.
        const uint16_t* add = enters < height ? rowAt(enters) : last;
        const uint16_t* sub = leaves < 0 ? first : slotOf(leaves);
        for (int x = 0; x < count; ++x)
        {
            const uint16_t out = (uint16_t)(((acc[x] >> 8) * q) >> 8);
            acc[x] += add[x];
            acc[x] -= sub[x];
            d[x] = out;
        }
        if (enters < height)
            std::memcpy(slotOf(enters), add, (size_t)count * sizeof(uint16_t));
    }
}
}  // namespace

int RV_calcPixelHDRlinBlurHorVer(int width, int height, const uint16_t* source,
                                 uint16_t* destination, int, int, RV_Params* params)
{
    if (width <= 0 || height <= 0)
        return RV_OK;
    // More passes than these change nothing visible on a weight map; the cap
    // keeps a wild slot value from running for hours.
    const int kMaxPasses = 64;
    int passes = RV_truncToInt(params->p[1][0]);
    passes = passes < 0 ? 0 : passes > kMaxPasses ? kMaxPasses : passes;
    int k = passes > 0 ? RV_truncToInt(params->p[0][0] / params->p[1][0]) : 0;
    // A one-pixel-wide map has nothing to average: no pass runs.
    k = k < width - 1 ? k : width - 1;
    if (k <= 0 || passes == 0)
    {
        // The blur is the identity: the destination gets the map unchanged.
        if (source != destination)
            std::memmove(destination, source, (size_t)width * height * sizeof(uint16_t));
        return RV_OK;
    }
    const bool wrap = RV_UI_GetPanoramaMode() != 0;
    // Integer sums, each row (horizontal) and each column (vertical) on its
    // own: any split gives the same map.
    const size_t work = (size_t)width * (size_t)height;
    const int rowStripes = rv_stripes::stripeCount(work, size_t(1) << 16, height);
    const int columnStripes = rv_stripes::stripeCount(work, size_t(1) << 16, width, 64);
    // Each row stripe's copy of the row it blurs, with the columns the window
    // reaches beyond the borders repeated (or wrapped) on either side; each
    // column stripe's ring, first and last rows and column sums.
    const size_t paddedWidth = (size_t)width + 2 * (size_t)k;
    const int slots = std::min(2 * k, height);
    const size_t ringSize = RV_SafeSize((size_t)slots + 2, (size_t)kBlurRingColumns);
    RV_ScopedArray<uint16_t> paddedRows(RV_SafeSize(paddedWidth, (size_t)rowStripes));
    RV_ScopedArray<uint16_t> rings(RV_SafeSize(ringSize, (size_t)columnStripes));
    RV_ScopedArray<uint32_t> sums(RV_SafeSize((size_t)kBlurRingColumns, (size_t)columnStripes));
    if (!paddedRows || !rings || !sums)
        return RV_ERR_NOMEM;
    const uint16_t* in = source;
    for (int pass = 0; pass < passes; ++pass)
    {
        const uint32_t q = 65536u / (uint32_t)(2 * k);

        // Horizontal, in row stripes: the window holds the columns
        // x - k + 1 .. x + k. The padded row p holds column c at p[c + k - 1]
        // for c = -k + 1 .. width + k, so the window's sum moves along it
        // without a check per pixel; the row is written from it in place.
        rv_stripes::runStripes(height, rowStripes, [&](int y0, int y1, int stripe) {
            auto col = [&](int x) {
                if (wrap)
                {
                    x %= width;
                    return x < 0 ? x + width : x;
                }
                return x < 0 ? 0 : x >= width ? width - 1 : x;
            };
            uint16_t* p = paddedRows.get() + (size_t)stripe * paddedWidth;
            for (int y = y0; y < y1; ++y)
            {
                const uint16_t* s = in + (size_t)y * width;
                uint16_t* t = destination + (size_t)y * width;
                if (wrap)
                {
                    for (int c = -k + 1; c <= width + k; ++c)
                        p[c + k - 1] = s[col(c)];
                }
                else
                {
                    for (int c = 0; c < k - 1; ++c)
                        p[c] = s[0];
                    std::memcpy(p + k - 1, s, (size_t)width * sizeof(uint16_t));
                    for (int c = width + k - 1; c < width + 2 * k; ++c)
                        p[c] = s[width - 1];
                }
                uint32_t sum = 0;
                for (int j = 0; j < 2 * k; ++j)
                    sum += p[j];
                const uint16_t* ahead = p + 2 * k;
                for (int x = 0; x < width; ++x)
                {
                    t[x] = (uint16_t)(((sum >> 8) * q) >> 8);
                    sum += ahead[x];
                    sum -= p[x];
                }
            }
        });
        // Every further step works on the destination.
        in = destination;

        // Vertical, in column stripes, each in groups of ring columns.
        rv_stripes::runStripes(width, columnStripes, [&](int x0, int x1, int stripe) {
            uint16_t* ring = rings.get() + (size_t)stripe * ringSize;
            uint32_t* acc = sums.get() + (size_t)stripe * kBlurRingColumns;
            // The first two rows of the stripe's share hold the edge rows,
            // the others the ring.
            for (int x = x0; x < x1; x += kBlurRingColumns)
                blurColumnsInPlace(destination, width, height, k, q, x, std::min(kBlurRingColumns, x1 - x),
                                   ring + 2 * kBlurRingColumns, slots, ring, acc);
        });
    }
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelCombinedPrePass", RV_calcPixelCombinedPrePass)
        .size(RV_KSIZE_FIXED, 2).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelSyntheticExposePicture", RV_calcPixelSyntheticExposePicture)
        .cpuFlag(&forceCPU_RV_calcPixelSyntheticExposePicture),
    RV_Kernel("RV_calcPixelReExposePicture", RV_calcPixelReExposePicture)
        .cpuFlag(&forceCPU_RV_calcPixelReExposePicture),
    RV_Kernel("RV_calcPixelColorSpaceConversion", RV_calcPixelColorSpaceConversion)
        .cpuFlag(&forceCPU_RV_calcPixelColorSpaceConversion),
    RV_Kernel("RV_calcPixelHDRlinBlurHorVer", RV_calcPixelHDRlinBlurHorVer)
        .size(RV_KSIZE_SLOT0).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_WEIGHT_BLUR),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_exposureprep, s_kernelRecords);
