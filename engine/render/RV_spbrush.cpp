// The selective painter's brush stencil and its stamping into effect masks.
//
// Stencil (RV_UI_CalcSPBrush), radius r = max(1, trunc(size x 510)):
//   edge exponent e = edgeDetect^0.166 (0 below 0.001); contrast threshold
//   T = 65536 without edges, else trunc((1 - e) 16384 + (1 - 0.99 e) 2048);
//   edge table (rebuilt when e changes) i -> min(65535, trunc(e 65535
//   (i / 65535)^(1 - 0.25 e)));
//   window: the picture around the centre, blurred (kernel 4, one pass) over
//   the rows the disc needs; contrast map: inside the disc of radius
//   max(1, trunc(size x 509)) the largest channel difference to the 12
//   neighbours with |di| + |dj| <= 2, 65535 elsewhere;
//   fill: from the centre, neighbours (0,-1), (-1,0), (1,0), (0,1) inside the
//   disc whose contrast is below T take the paraboloid weight
//   trunc((r^2 - d^2) x A / r^2), A = opacity x 65535 (the centre trunc(A));
//   ray cast: trunc(r x 2 pi) rays, each with energy 65535 depositing
//   (E x trunc(16384 opacity)) >> 14 on its pixel and four neighbours
//   (keeping the larger weight), losing trunc(65536 / L) per step and the edge
//   table entry of the contrast excess over T;
//   softness: k = trunc(r x softness^1.5 x 0.1) blurs the stencil (k = 1 one
//   pass of kernel 1, k > 1 two passes of kernel k).
//
// The fill fronts hold as many points as the stencil, so a front never
// overflows. The rays of different stripes meet on shared pixels; their
// larger-weight writes are atomic, so the stencil is the same for every
// thread count. Blur failures keep the unblurred window or stencil.
#include "engine/render/RV_spbrush.h"

#include "engine/core/RV_blur.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_stripes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kSize = RV_SP_BRUSH_SIZE;
constexpr int kCentre = RV_SP_BRUSH_CENTER;
constexpr int kPixels = kSize * kSize;
}  // namespace

uint16_t RV_SP_BrushPic[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE * 3];
uint16_t RV_SP_BrushEdgeTable[65536];
float RV_SP_BrushEdgeDetect = -1.0f;
uint8_t RV_SP_BrushDone[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];
// The two fronts of the fill, sized to the stencil.
uint16_t RV_SP_BrushX1[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];
uint16_t RV_SP_BrushY1[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];
uint16_t RV_SP_BrushX2[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];
uint16_t RV_SP_BrushY2[RV_SP_BRUSH_SIZE * RV_SP_BRUSH_SIZE];

namespace
{
struct StampValues
{
    int firstColumn, lastColumn;  // stencil columns [first, last)
    int firstRow;                 // stencil row of stripe row 0
    int x, y;                     // stencil centre on the mask
    int maskWidth;
    uint16_t* mask;
    int value;
};

struct BrushValues
{
    int x, y, width, height;
    const uint16_t* image;
    float exponent;
    int contrastRadius;
    int radius;
    int rays;
    int threshold;
    int opacity14;  // trunc(16384 x opacity)
};

inline void depositMax(uint16_t* p, uint16_t v)
{
    uint16_t old = __atomic_load_n(p, __ATOMIC_RELAXED);
    while (old < v && !__atomic_compare_exchange_n(p, &old, v, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
    {
    }
}

inline float clamp01(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN gives 0
}

void runTask(RV_TaskFunc task, void* values, int rows)
{
    TaskFuncParams record{};
    record.values = values;
    RV_RunBasic(task, record, rows);
}
}  // namespace

uint16_t* RV_UI_GetSPBrushPointer()
{
    return RV_SP_Brush;
}

void RV_UI_ClearSPBrush()
{
    const RV_EngineRunLock lock;
    std::memset(RV_SP_Brush, 0, sizeof(RV_SP_Brush));
}

float RV_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float size)
{
    const double pixels = (double)width * (double)height;
    const double ratio = pixels / 24000000.0;
    const float f = ratio > 0.0 ? (float)std::min(1.0, std::sqrt(ratio)) : 0.0f;
    return size * f;
}

// ---------------------------------------------------------------- stamping

void RV_Task_ClrSPBrushToMask(TaskFuncParams t)
{
    const StampValues& v = *static_cast<const StampValues*>(t.values);
    for (int row = t.ystart; row < t.yend; ++row)
    {
        const int j = row + v.firstRow;
        const uint16_t* brush = RV_SP_Brush + (size_t)j * kSize;
        uint16_t* m = v.mask + (size_t)(v.y - kCentre + j) * v.maskWidth + (v.x - kCentre);
        for (int i = v.firstColumn; i < v.lastColumn; ++i)
        {
            const int b = brush[i] >> 3;
            m[i] = (uint16_t)(((16384 - b) * (int)m[i] + b * v.value) >> 14);
        }
    }
}

void RV_UI_ClrSPBrushToMask(int x, int y, int maskWidth, int maskHeight, uint16_t* mask, uint16_t value)
{
    if (!mask || maskWidth < 1 || maskHeight < 1)
        return;
    // 64-bit bounds: a centre far outside the mask must not overflow.
    const long long i0 = std::max(0LL, (long long)kCentre - x);
    const long long i1 = std::min((long long)kSize, (long long)maskWidth - x + kCentre);
    const long long j0 = std::max(0LL, (long long)kCentre - y);
    const long long j1 = std::min((long long)kSize, (long long)maskHeight - y + kCentre);
    if (i1 <= i0 || j1 <= j0)
        return;
    const RV_EngineRunLock lock;
    StampValues values{(int)i0, (int)i1, (int)j0, x, y, maskWidth, mask, value};
    runTask(RV_Task_ClrSPBrushToMask, &values, (int)(j1 - j0));
}

void RV_UI_AddSPBrushToMask(int x, int y, int maskWidth, int maskHeight, uint16_t* mask)
{
    RV_UI_ClrSPBrushToMask(x, y, maskWidth, maskHeight, mask, 65535);
}

void RV_UI_SubSPBrushToMask(int x, int y, int maskWidth, int maskHeight, uint16_t* mask)
{
    RV_UI_ClrSPBrushToMask(x, y, maskWidth, maskHeight, mask, 0);
}

// ---------------------------------------------------------------- stencil

void RV_TaskPre_CalcSPBrush(TaskFuncParams t)
{
    const BrushValues& v = *static_cast<const BrushValues*>(t.values);
    const float power = 1.0f - 0.25f * v.exponent;
    const float scale = v.exponent * 65535.0f;
    // Rows of 256 entries.
    for (int row = t.ystart; row < t.yend; ++row)
        for (int i = row * 256; i < row * 256 + 256; ++i)
        {
            const float e = scale * std::pow((float)i / 65535.0f, power);
            RV_SP_BrushEdgeTable[i] = e > 65535.0f ? (uint16_t)65535 : (uint16_t)RV_truncToInt(e);
        }
}

void RV_TaskCopy_CalcSPBrush(TaskFuncParams t)
{
    const BrushValues& v = *static_cast<const BrushValues*>(t.values);
    for (int j = t.ystart; j < t.yend; ++j)
    {
        uint16_t* out = RV_SP_BrushPic + (size_t)j * kSize * 3;
        const long long sy = (long long)v.y - kCentre + j;
        if (!v.image || sy < 0 || sy >= v.height)
        {
            std::memset(out, 0, (size_t)kSize * 3 * sizeof(uint16_t));
            continue;
        }
        const uint16_t* in = v.image + (size_t)sy * v.width * 3;
        for (int i = 0; i < kSize; ++i)
        {
            const long long sx = (long long)v.x - kCentre + i;
            if (sx < 0 || sx >= v.width)
            {
                out[i * 3] = out[i * 3 + 1] = out[i * 3 + 2] = 0;
                continue;
            }
            const uint16_t* p = in + sx * 3;
            out[i * 3] = p[0];
            out[i * 3 + 1] = p[1];
            out[i * 3 + 2] = p[2];
        }
    }
}

void RV_TaskGradient_CalcSPBrush(TaskFuncParams t)
{
    const BrushValues& v = *static_cast<const BrushValues*>(t.values);
    static const int offsets[12][2] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0},
                                       {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2}};
    const int rr = v.contrastRadius;
    for (int j = t.ystart; j < t.yend; ++j)
    {
        uint16_t* out = RV_SP_BrushLumBase + (size_t)j * kSize;
        const int dj = j - kCentre;
        int h = -1;
        if (std::abs(dj) <= rr)
            h = (int)std::sqrt((float)(rr * rr - dj * dj));
        const int c0 = h < 0 ? kSize : std::max(2, kCentre - h);
        const int c1 = h < 0 ? kSize : std::min(kSize - 2, kCentre + h);  // exclusive
        for (int i = 0; i < kSize; ++i)
        {
            if (i < c0 || i >= c1)
            {
                out[i] = 65535;
                continue;
            }
            const uint16_t* p = RV_SP_BrushPic + ((size_t)j * kSize + i) * 3;
            int best = 0;
            for (const auto& o : offsets)
            {
                const int nj = std::clamp(j + o[1], 0, kSize - 1);
                const uint16_t* q = RV_SP_BrushPic + ((size_t)nj * kSize + i + o[0]) * 3;
                for (int c = 0; c < 3; ++c)
                    best = std::max(best, std::abs((int)p[c] - (int)q[c]));
            }
            out[i] = (uint16_t)best;
        }
    }
}

void RV_TaskRayCast_CalcSPBrush(TaskFuncParams t)
{
    const BrushValues& v = *static_cast<const BrushValues*>(t.values);
    const int r = v.radius;
    for (int ray = t.ystart; ray < t.yend; ++ray)
    {
        const float a = 2.0f * ((float)ray / (float)v.rays) * 3.1415927f;
        const int ox = -(int)(std::sin(a) * (float)r);
        const int oy = -(int)(std::cos(a) * (float)r);
        const float L = std::sqrt((float)(ox * ox + oy * oy));
        int stepX = 0, stepY = 0, loss = 65536;
        if (L > 0.0f)
        {
            stepX = (int)((float)ox / L * 65536.0f);
            stepY = (int)((float)oy / L * 65536.0f);
            loss = (int)(65536.0f / L);
        }
        int px = kCentre << 16, py = kCentre << 16;
        int energy = 65535;
        while (energy > 0)
        {
            const int cx = px >> 16, cy = py >> 16;
            if (cx < 1 || cx > kSize - 2 || cy < 1 || cy > kSize - 2)
                break;
            const uint16_t w = (uint16_t)std::min(65535, (energy * v.opacity14) >> 14);
            uint16_t* s = RV_SP_Brush + (size_t)cy * kSize + cx;
            depositMax(s, w);
            depositMax(s - 1, w);
            depositMax(s + 1, w);
            depositMax(s - kSize, w);
            depositMax(s + kSize, w);
            const int excess = (int)RV_SP_BrushLumBase[(size_t)cy * kSize + cx] - v.threshold;
            if (excess > 0)
                energy -= RV_SP_BrushEdgeTable[std::min(excess, 65535)];
            energy -= loss;
            px += stepX;
            py += stepY;
        }
    }
}

namespace
{
void fillBrush(int r2, float opacity, int threshold)
{
    std::memset(RV_SP_Brush, 0, sizeof(RV_SP_Brush));
    std::memset(RV_SP_BrushDone, 1, sizeof(RV_SP_BrushDone));
    for (int j = 0; j < kSize; ++j)
    {
        const int dj = j - kCentre;
        for (int i = 0; i < kSize; ++i)
        {
            const int di = i - kCentre;
            if (di * di + dj * dj <= r2)
                RV_SP_BrushDone[(size_t)j * kSize + i] = 0;
        }
    }
    const float A = opacity * 65535.0f;
    const float perUnit = A / (float)r2;
    RV_SP_Brush[(size_t)kCentre * kSize + kCentre] = (uint16_t)RV_truncToInt(A);
    RV_SP_BrushDone[(size_t)kCentre * kSize + kCentre] = 2;

    uint16_t* fx = RV_SP_BrushX1;
    uint16_t* fy = RV_SP_BrushY1;
    uint16_t* nx = RV_SP_BrushX2;
    uint16_t* ny = RV_SP_BrushY2;
    size_t count = 1;
    fx[0] = kCentre;
    fy[0] = kCentre;
    static const int steps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (int round = 0; round < 1048575 && count > 0; ++round)
    {
        size_t next = 0;
        for (size_t p = 0; p < count; ++p)
            for (const auto& s : steps)
            {
                const int i = fx[p] + s[0], j = fy[p] + s[1];
                if (i < 0 || i >= kSize || j < 0 || j >= kSize)
                    continue;
                const size_t at = (size_t)j * kSize + i;
                if (RV_SP_BrushDone[at] != 0 || (int)RV_SP_BrushLumBase[at] >= threshold)
                    continue;
                const int di = i - kCentre, dj = j - kCentre;
                RV_SP_Brush[at] = (uint16_t)RV_truncToInt((float)(r2 - di * di - dj * dj) * perUnit);
                RV_SP_BrushDone[at] = 2;
                // Every pixel joins a front at most once, so a front never
                // holds more than the stencil's pixels.
                nx[next] = (uint16_t)i;
                ny[next] = (uint16_t)j;
                ++next;
            }
        std::swap(fx, nx);
        std::swap(fy, ny);
        count = next;
    }
}
}  // namespace

void RV_UI_CalcSPBrush(int mode, int x, int y, int width, int height, const uint16_t* image, float relativeSize,
                       float opacity, float edgeDetect, float softness)
{
    const RV_EngineRunLock lock;
    relativeSize = clamp01(relativeSize);
    opacity = clamp01(opacity);
    edgeDetect = clamp01(edgeDetect);
    softness = clamp01(softness);
    if (width < 1 || height < 1)
        image = nullptr;

    const int r = std::max(1, (int)(relativeSize * 510.0f));
    const int r2 = std::max(1, r * r);
    if (edgeDetect < 0.001f)
        edgeDetect = 0.0f;
    const float e = std::pow(edgeDetect, 0.166f);

    BrushValues values{};
    values.x = x;
    values.y = y;
    values.width = width;
    values.height = height;
    values.image = image;
    values.exponent = e;
    values.radius = r;
    values.contrastRadius = std::max(1, (int)(relativeSize * 509.0f));
    values.threshold = e < 0.001f ? 65536 : (int)((1.0f - e) * 16384.0f + (1.0f - 0.99f * e) * 2048.0f);
    values.opacity14 = (int)(16384.0f * opacity);

    if (e != RV_SP_BrushEdgeDetect)
    {
        RV_SP_BrushEdgeDetect = e;
        runTask(RV_TaskPre_CalcSPBrush, &values, 256);
    }
    runTask(RV_TaskCopy_CalcSPBrush, &values, kSize);
    const int d = std::min(514 - r, 512);
    if (kSize - 2 * d > 0)
    {
        uint16_t* rows = RV_SP_BrushPic + (size_t)d * kSize * 3;
        RV_MT_BlurUnsignedShort3BufferKernelSize(4, 1, kSize, kSize - 2 * d, rows, rows, 6, 6);
    }
    runTask(RV_TaskGradient_CalcSPBrush, &values, kSize);

    if (mode == RV_SP_BRUSH_FILL)
        fillBrush(r2, opacity, values.threshold);
    else if (mode == RV_SP_BRUSH_RAYCAST)
    {
        std::memset(RV_SP_Brush, 0, sizeof(RV_SP_Brush));
        values.rays = (int)((float)r * 6.2831855f);
        runTask(RV_TaskRayCast_CalcSPBrush, &values, values.rays);
    }

    const int k = (int)((float)r * std::pow(softness, 1.5f) * 0.1f);
    if (k == 1)
        RV_MT_BlurUnsignedShortBufferKernelSize(1, 1, kSize, kSize, RV_SP_Brush, RV_SP_Brush, 2, 2);
    else if (k > 1)
        RV_MT_BlurUnsignedShortBufferKernelSize(k, 2, kSize, kSize, RV_SP_Brush, RV_SP_Brush, 2, 2);
}
