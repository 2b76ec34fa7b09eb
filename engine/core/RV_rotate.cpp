// Buffer rotation through a polar transform, and stacking into 32-bit sums.
#include "engine/core/RV_rotate.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kRadiansToSteps = 10430.378f;  // 65536 / 2 pi

struct RotateValues
{
    int width, height;
    const uint16_t* source;
    uint16_t* target;      // the temporary buffer
    const float* sine;     // RV_temp_table
    float startAngle;      // theta0
    float swirl;           // s
    float radiusFactor;    // f
    float cx, cy;
};

// Source position of destination pixel (x, y); the table angle is taken on
// its low 16 bits, so any angle wraps into the table.
inline void sourcePosition(const RotateValues& v, int x, int y, float& sx, float& sy)
{
    const float dx = (float)x - v.cx, dy = (float)y - v.cy;
    // A smaller factor enlarges the picture. At the centre itself r is 0, so the angle no longer
    // matters and the pixel reads the centre.
    const float r = std::sqrt(dx * dx + dy * dy) * v.radiusFactor;
    const float phi = std::atan2(dy, dx) + v.startAngle;
    const float steps = (v.swirl * r + phi) * kRadiansToSteps;
    // A swirl far outside the slider range can leave the int range: wrap it first.
    const long long k = std::fabs(steps) < 4.0e18f ? (long long)steps : 0;
    // The mask also wraps negative angles: -16384, a quarter turn back, becomes 49152, three
    // quarters forward.
    const unsigned int index = (unsigned int)(k & 0xFFFF);
    sx = v.cx - r * v.sine[index];
    // 16384 entries are a quarter of the table, so this reads a cosine from the sine table.
    sy = r * v.sine[(index + 16384) & 0xFFFF] + v.cy;
}

// Expects channels in 0..1 and truncates, so 0.5 becomes 32767 and only a full 1.0 reaches 65535.
inline void store(uint16_t* p, RV_float3 c)
{
    p[0] = (uint16_t)(int)(65535.0f * c.x);
    p[1] = (uint16_t)(int)(65535.0f * c.y);
    p[2] = (uint16_t)(int)(65535.0f * c.z);
}
}  // namespace

// Here the record's rows are table indices and values is the table itself, not a RotateValues.
void RV_TaskPre1_RotateBuffer(TaskFuncParams record)
{
    float* table = static_cast<float*>(record.values);
    for (int i = record.ystart; i < record.yend; ++i)
        table[i] = std::sin(2.0f * kPi * (float)i * 1.5259022e-05f);
}

void RV_Task_RotateBuffer(TaskFuncParams record)
{
    const auto& v = *static_cast<const RotateValues*>(record.values);
    const float w = (float)v.width, h = (float)v.height;
    for (int y = record.ystart; y < record.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            float sx, sy;
            sourcePosition(v, x, y, sx, sy);
            // Tested before any rounding: at width 100 a position of 99.9 is still sampled, while
            // 100.0 turns black.
            if (sx >= 0.0f && sx < w && sy >= 0.0f && sy < h)
                store(out, RV_tex2D16intBilinear(v.width, v.height, v.source, sx, sy));
            else
                out[0] = out[1] = out[2] = 0;
        }
    }
}

// Has no range test: positions outside the picture go to the sampler as they are, which repeats
// the source.
void RV_Task_RotateBufferSeemless(TaskFuncParams record)
{
    const auto& v = *static_cast<const RotateValues*>(record.values);
    for (int y = record.ystart; y < record.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            float sx, sy;
            sourcePosition(v, x, y, sx, sy);
            store(out, RV_tex2D16intBilinearSeemless(v.width, v.height, v.source, sx, sy));
        }
    }
}

int RV_UI_RotateBuffer(int width, int height, const uint16_t* source, uint16_t* destination,
                       float angle, float twist, float zoom, float centerX, float centerY,
                       int seamless)
{
    if (!source || !destination)
        return RV_ERR_NOBUFFER;
    if (width < 1 || height < 1)
        return RV_OK;
    const size_t bytes = RV_SafeSize((size_t)width * height, 6);
    // An output pixel may read any part of the source, so the result is built aside; with one
    // buffer for both, direct writes would spoil pixels still to be read.
    RV_ScopedArray<uint16_t> temporary(bytes / sizeof(uint16_t));
    if (!temporary)
        return RV_ERR_NOMEM;

    // The table is scratch shared with other calculations, so it is filled on every call, before
    // the rotation tasks read it; the run lock must cover both passes.
    TaskFuncParams prep{};
    prep.values = RV_temp_table;
    RV_RunBasic(RV_TaskPre1_RotateBuffer, prep, 65536);

    RotateValues v{};
    v.width = width;
    v.height = height;
    v.source = source;
    v.target = temporary.get();
    v.sine = RV_temp_table;
    // 0.5 gives -pi/2, which the minus sine and the cosine in sourcePosition turn back into x and
    // y. 0.75 gives 0, so a pixel 10 right of the centre reads about 10 below it.
    v.startAngle = (angle - 0.75f) * 2.0f * kPi;
    // Radians added per pixel of scaled radius: twist 0 gives 0.005, so a point 200 pixels out
    // turns by 1 radian; twist 1 turns it the other way.
    v.swirl = ((1.0f - twist) - 0.5f) * 0.01f;
    // A zoom of 1 halves the radius that is read, which doubles the picture's size.
    v.radiusFactor = (1.0f / (zoom + 1.0f)) * 0.9995f;
    v.cx = (float)width * centerX;
    v.cy = (float)height * centerY;
    TaskFuncParams record{};
    record.values = &v;
    // Each row on its own: four stripes per worker in each group.
    RV_RunGroupedBalanced(seamless ? RV_Task_RotateBufferSeemless : RV_Task_RotateBuffer, record, height, 4,
                          false);
    // The turned picture into the destination.
    RV_CopyRowsStriped(temporary.get(), destination, (size_t)width * 3, height, RV_BalancedStripeCount(4));
    return RV_OK;
}

namespace
{
struct StackValues
{
    int width;
    uint32_t* accumulation;
    const uint16_t* image;
};
}  // namespace

// Each call adds only into its own rows, so stripes with separate row ranges need no lock on the
// sums.
void RV_Task_calcPixelAddToStack(TaskFuncParams record)
{
    const auto& v = *static_cast<const StackValues*>(record.values);
    const size_t rowSamples = (size_t)v.width * 3;
    for (int y = record.ystart; y < record.yend; ++y)
    {
        uint32_t* sum = v.accumulation + (size_t)y * rowSamples;
        const uint16_t* in = v.image + (size_t)y * rowSamples;
        for (size_t i = 0; i < rowSamples; ++i)
            sum[i] += in[i];
    }
}

int RV_UI_calcAddToStack(int width, int height, uint32_t* accumulation, const uint16_t* image)
{
    if (!accumulation || !image)
        return RV_ERR_NOBUFFER;
    if (width < 1 || height < 1)
        return RV_OK;
    StackValues v{width, accumulation, image};
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_Task_calcPixelAddToStack, record, height);
    return RV_OK;
}
