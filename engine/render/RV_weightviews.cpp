// The weight-map view and the weighted-fusion view. They draw on the GUI
// thread without the run lock, so the manual weights' ghost term comes from
// the views' copy of the merge weight table (RV_MergeWeightViewTable) and the
// gamma from the display's own table: neither view reads or writes a table a
// running merge fills.
#include "engine/render/RV_weightviews.h"

#include "engine/core/RV_errors.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/render/RV_display.h"

#include <algorithm>

namespace
{
// ghost: the merge weight table's middle entry (RV_MergeWeightViewTable() + 32768).
inline int manualWeight(const int16_t* ghost, const int16_t* manual, size_t i)
{
    // Manual values are signed, so the pointer to the middle entry lets -32768..32767 index the
    // table directly. Doubling brings a signed 16-bit entry to the scale of the 0..65535 weights,
    // so the term can cancel a weight or saturate it.
    return 2 * ghost[manual[i]];
}

// Filled once by RV_UI_previewWeightmapFusion and then only read by the row code. The task record
// carries just a pointer to it, so it has to outlive the row tasks.
struct SFusionValues
{
    int width, height, stride, sourceWidth, sourceHeight;
    const uint16_t* picture;
    // xs and ys are source pixels per destination pixel.
    float left, top, xs, ys;
    // 14-bit blend factors for weight and picture; they add up to 16384, which fusionRows relies
    // on for its shift.
    int alpha, beta;
    const uint16_t* weights[3];
    const int16_t* manual[3];
    uint32_t* destination;
    const int32_t* gamma;   // the display gamma table; null: no gamma
    const int16_t* ghost;   // the merge weight table's middle entry
};

inline int channelWeight(const SFusionValues& v, int k, size_t index)
{
    int w = v.weights[k] ? v.weights[k][index] : 0;
    // Only the manual term can leave the 16-bit range, so only this branch clamps: weight 40000
    // with a table entry of 20000 gives 80000 and is held at 65535.
    if (v.manual[k])
        w = std::clamp(w + manualWeight(v.ghost, v.manual[k], index), 0, 65535);
    return w;
}

inline int sourceRow(const SFusionValues& v, int y)
{
    // Truncates to the nearest-neighbour row: top 10, ys 2.5 and y 3 give 17.5, so row 17.
    return std::clamp((int)std::min((float)(v.sourceHeight - 1), v.top + (float)y * v.ys), 0,
                      v.sourceHeight - 1);
}

// Mark colour of a picture pixel in 16-bit units.
inline void markColour(const uint16_t* p, int c[3])
{
    const int s = p[0] + 2 * p[1] + p[2];
    const int L = s >> 2;
    // In this band s >> 7 runs from 1792 to 2047, so its remainder by 256 climbs from 0 to 255 and
    // green falls from 65280 to 0: yellow at the threshold, pure red at full white.
    if (L >= 57344)
    {
        c[0] = 65280;
        c[1] = (255 - ((s >> 7) % 256)) * 256;
        c[2] = 0;
    }
    else if (L >= 8192)
    {
        // Grey in 256 steps of the 8-bit display value; this band yields 32..223.
        c[0] = c[1] = c[2] = (s >> 10) * 256;
    }
    else
    {
        // Here s is below 32768, so s >> 7 stays within 0..255: black shows as pure blue and turns
        // to magenta towards the threshold.
        c[0] = (s >> 7) * 256;
        c[1] = 0;
        c[2] = 65280;
    }
}

// A source rectangle whose corners are numbers within +-10^7 (beyond that
// the sampling positions would not fit an int).
inline bool usableRectangle(float left, float top, float right, float bottom)
{
    // The test is written as a negated range so that NaN, which fails every comparison, is
    // rejected too.
    for (float v : {left, top, right, bottom})
        if (!(v >= -1e7f && v <= 1e7f))
            return false;
    return true;
}

// Marks is a compile-time choice, so the pixel loop carries no test for it; with marks on, the
// gamma table is not consulted.
template <bool Marks>
void fusionRows(const SFusionValues& v, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
    {
        const int sy = sourceRow(v, y);
        uint32_t* out = v.destination + (size_t)y * v.stride;
        for (int x = 0; x < v.width; ++x)
        {
            // The cast comes before the clamp, which is sound only because usableRectangle has
            // bounded the corners.
            const int sx = std::clamp((int)(v.left + (float)x * v.xs), 0, v.sourceWidth - 1);
            const size_t index = (size_t)sy * v.sourceWidth + sx;
            const uint16_t* p = v.picture + index * 3;
            int c[3];
            // The table is indexed by the raw 16-bit channel, so it needs 65536 entries, and these
            // must stay within 0..65535 or the byte taken below would wrap.
            if constexpr (Marks)
                markColour(p, c);
            else if (v.gamma)
                c[0] = v.gamma[p[0]], c[1] = v.gamma[p[1]], c[2] = v.gamma[p[2]];
            else
                c[0] = p[0], c[1] = p[1], c[2] = p[2];
            uint32_t word = 0xFF000000u;
            for (int k = 0; k < 3; ++k)
            {
                // A 16-bit value times a 14-bit factor fills 30 bits, so shifting by 22 leaves the
                // top 8. Weight 65535 over black at alpha 8192 gives 536862720 >> 22 = 127.
                // Channel 0 lands in the red byte, 2 in the blue.
                const int64_t mixed = (int64_t)channelWeight(v, k, index) * v.alpha + (int64_t)c[k] * v.beta;
                word |= (uint32_t)((mixed >> 22) & 0xFF) << (16 - 8 * k);
            }
            out[x] = word;
        }
    }
}
}  // namespace

int RV_UI_previewWeightmap(const uint16_t* weights, const int16_t* manual, uint32_t* destination, float width,
                           float height, float stride, float sourceWidth, float sourceHeight, float left,
                           float top, float right, float bottom)
{
    const int w = RV_truncToInt(width), h = RV_truncToInt(height), pitch = RV_truncToInt(stride);
    const int sw = RV_truncToInt(sourceWidth), sh = RV_truncToInt(sourceHeight);
    // Unlike the fusion view, both maps are required here. A pitch below the width would make rows
    // overlap.
    if (!weights || !manual || !destination || w < 2 || h < 2 || pitch < w || sw < 1 || sh < 1 ||
        !usableRectangle(left, top, right, bottom))
        return RV_ERR_NOBUFFER;
    const int16_t* table = RV_MergeWeightViewTable();
    if (!table)
        return RV_ERR_NOMEM;
    const int16_t* ghost = table + 32768;
    const float xs = (right - left) / width, ys = (bottom - top) / height;
    // Columns advance in 14-bit fixed point: 1000 source pixels over 300 give a step of 54613, and
    // x = 299 reads column 996. The corners may reach 10^7, which times 16384 needs 64 bits.
    const int64_t step = (int64_t)(16384.0f * xs);
    const int64_t start = (int64_t)(left * 16384.0f);
    for (int y = 0; y < h; ++y)
    {
        const size_t row = (size_t)std::clamp(RV_truncToInt(top + (float)y * ys), 0, sh - 1) * sw;
        uint32_t* out = destination + (size_t)y * pitch;
        int64_t accumulator = start;
        for (int x = 0; x < w; ++x, accumulator += step)
        {
            const size_t i = row + (size_t)std::clamp<int64_t>(accumulator >> 14, 0, sw - 1);
            // The sum can be negative or exceed 65535, so the shifted value is limited before
            // packing: 40000 + 2 x 15000 gives 273, shown as 255.
            const int value = (weights[i] + manualWeight(ghost, manual, i)) >> 8;
            const uint32_t grey = value < 0 ? 0u : (value > 255 ? 255u : (uint32_t)value);
            out[x] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
    }
    return RV_OK;
}

void RV_task_previewWeightmapFusion(TaskFuncParams record)
{
    fusionRows<false>(*static_cast<const SFusionValues*>(record.values), record.ystart, record.yend);
}

int RV_UI_previewWeightmapFusion(int width, int height, int stride, int sourceWidth, int sourceHeight,
                                 const uint16_t* picture, float left, float top, float right, float bottom,
                                 float blend, const uint16_t* weights1, const uint16_t* weights2,
                                 const uint16_t* weights3, const int16_t* manual1, const int16_t* manual2,
                                 const int16_t* manual3, uint32_t* destination, int gammaFlag)
{
    if (!picture || !destination || width < 2 || height < 2 || stride < width || sourceWidth < 1 ||
        sourceHeight < 1 || !usableRectangle(left, top, right, bottom))
        return RV_ERR_NOBUFFER;
    SFusionValues v{};
    v.width = width;
    v.height = height;
    v.stride = stride;
    v.sourceWidth = sourceWidth;
    v.sourceHeight = sourceHeight;
    v.picture = picture;
    v.left = left;
    v.top = top;
    v.xs = (right - left) / (float)width;
    v.ys = (bottom - top) / (float)height;
    // Beta is derived from the truncated alpha, so rounding cannot break the sum: blend 0.3 gives
    // 4915 and 11469.
    v.alpha = RV_truncToInt(RV_clamp(blend, 0.0f, 1.0f) * 16384.0f);
    v.beta = 16384 - v.alpha;
    v.weights[0] = weights1;
    v.weights[1] = weights2;
    v.weights[2] = weights3;
    v.manual[0] = manual1;
    v.manual[1] = manual2;
    v.manual[2] = manual3;
    v.destination = destination;
    // Fetched even when all manual maps are null, so a failed allocation stops the view in that
    // case too.
    const int16_t* table = RV_MergeWeightViewTable();
    if (!table)
        return RV_ERR_NOMEM;
    v.ghost = table + 32768;
    // Returns before the gamma lookup, so the marks keep their exact colours.
    if (RV_UI_GetLimitPixelMode() != 0)
    {
        fusionRows<true>(v, 0, height);
        return RV_OK;
    }
    if (gammaFlag != 0)
    {
        // Without the flag v.gamma stays null from the zero initialisation, which fusionRows takes
        // as no gamma.
        v.gamma = RV_DisplayGammaTable();
        if (!v.gamma)
            return RV_ERR_NOMEM;
    }
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_task_previewWeightmapFusion, record, height);
    return RV_OK;
}
