// The streak machinery shared by the streak effects: pre-pass, luminance,
// gradient data, smoothing, pre-scaling, turning, the chunked streak pass,
// the exact accumulator, normalisation and the merges (see RV_streaks.h).
#include "engine/effects/RV_streaks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_blur.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_vectorclones.h"
#include "engine/tonemap/RV_tmtables.h"
#include "engine/tonemap/RV_tonal.h"

namespace
{
// Stripes per worker of the row passes (luminance, gradient data,
// pre-scaling, merges): the pool hands them out as workers come free, so a
// slower core takes fewer of them. Each row is computed on its own, so the
// split does not change the bits.
constexpr int kRowShare = 4;
}  // namespace

// ------------------------------------------------------------------ derived values

float RV_StreakSlot(float v)
{
    if (v > 0.0f)
        return v < 1.0f ? v : 1.0f;
    return 0.0f;
}

float RV_StreakPreviewScale(const RV_Params* params)
{
    const float pf = params->previewscalingfactor;
    if (!(pf == pf))
        return 1.0f;
    if (pf < 0.001f)
        return 0.001f;
    return pf < 1.0f ? pf : 1.0f;
}

namespace
{
// unit_kernel_multiplier held to 0..4 (not a number gives 1).
float unitMultiplier(const RV_Params* params)
{
    const float um = params->unit_kernel_multiplier;
    if (!(um == um))
        return 1.0f;
    return um < 0.0f ? 0.0f : (um > 4.0f ? 4.0f : um);
}
}  // namespace

int RV_StreakRadius(const RV_Params* params)
{
    const float r = RV_StreakPreviewScale(params) * 25.0f * unitMultiplier(params);
    return RV_iclamp((int)r, 1, RV_STREAK_MAX_RADIUS);
}

int RV_StreakSmoothRadius(float p, const RV_Params* params)
{
    return (int)(RV_StreakSlot(p) * std::sqrt(RV_StreakPreviewScale(params)) * 25.0f);
}

int RV_StreakBudget(float w0, float q, int cap)
{
    if (!(w0 >= 0.0001f))
        return 0;
    if (!(q < 1.0f))
        return cap;
    float wk = w0;
    for (int k = 1; k < cap; ++k)
    {
        wk *= q;
        if (wk < 0.0001f)
            return k;
    }
    return cap;
}

void RV_StreakNormalisedTint(const float* colourSlot, float tint[3])
{
    const float r = RV_StreakSlot(colourSlot[2]), g = RV_StreakSlot(colourSlot[3]), b = RV_StreakSlot(colourSlot[4]);
    const float l = std::sqrt(RV_max(r * r + g * g + b * b, 0.001f));
    tint[0] = r / l;
    tint[1] = g / l;
    tint[2] = b / l;
}

// ------------------------------------------------------------------ timing lines

void RV_StreakTimer::line(const char* step)
{
    const float ms = (float)RV_UI_CalcTimeDifference(m_start);
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms %s\r\n", (double)ms, step);
    restart();
}

void RV_StreakTimer::normaliseLine(float sigma)
{
    const float ms = (float)RV_UI_CalcTimeDifference(m_start);
    RV_Diag(RV_DIAG_TIMING, "%8.2f ms normalize glow - %f\r\n", (double)ms, (double)sigma);
    restart();
}

// ------------------------------------------------------------------ pre-pass

void RV_StreakPrePassParams(const RV_Params* params, RV_Params* copy)
{
    *copy = *params;
    copy->p[0][0] = 0.2f;
    copy->p[1][0] = 0.0f;
    for (int i = 0; i < 6; ++i)
    {
        copy->p[2][2 * i] = 0.2f * (float)i;
        copy->p[2][2 * i + 1] = 1.0f;
    }
    copy->p[2][10] = 1.0f;
    // Row half-widths for the pre-pass's radius: a superquadric of the
    // block's exponent, each made odd.
    const int r = RV_TonalRadius(0.2f * 500.0f * RV_StreakPreviewScale(params) * unitMultiplier(params),
                                 RV_MAX_TM_KERNELSIZE);
    float e = params->kernel_exponent;
    if (!(e > 0.01f && e < 1000.0f))
        e = 2.0f;
    for (int k = 0; k <= r; ++k)
    {
        int t = r;
        if (r > 0)
        {
            const float base = 1.0f - std::pow((float)k / (float)r, 2.0f / e);
            t = (int)((float)r * std::pow(RV_max(base, 0.0f), e / 2.0f));
        }
        if (t % 2 == 0)
            ++t;
        t = RV_imin(t, RV_MAX_TM_KERNELSIZE);
        copy->lx[RV_LX_CENTER + k] = (int16_t)t;
        copy->lx[RV_LX_CENTER - k] = (int16_t)t;
    }
}

int RV_pre_calcPixelKirlianLocalContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    if (!source || !dest || !params)
        return RV_ERR_NOBUFFER;
    if (width <= 0 || height <= 0)
        return RV_OK;
    const int r0 = RV_TonalRadius(RV_StreakSlot(params->p[0][0]) * 500.0f * RV_StreakPreviewScale(params) *
                                      unitMultiplier(params),
                                  RV_MAX_TM_KERNELSIZE);
    const int t = RV_imax(1, RV_calcLoopstep(params->loopstep, r0, params));
    int r = r0 - r0 % t;
    if (r < 1)
        r = 1;
    const float f = 65535.0f / ((float)r * ((float)r + (float)r));
    int reach = r;
    for (int ky = -r; ky <= r; ++ky)
        reach = RV_imax(reach, RV_iclamp(params->lx[RV_LX_CENTER + ky], 0, RV_MAX_TM_KERNELSIZE));

    const size_t lumBytes = RV_SafeSize((size_t)width * (size_t)height, 2);
    uint16_t* lumpic = lumBytes ? static_cast<uint16_t*>(RV_UpdateBuffer(lumBytes)) : nullptr;
    if (!lumpic)
        return RV_ERR_NOMEM;

    // Plain luminance weights in every mode (no colour map), no panorama wrap.
    RV_TonemapValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.lumpic = lumpic;
    values.settingsRead = true;
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    RV_RunBasic(RV_TaskPre2_calcPixelLocalContrast, record, height);
    values.kernelsize = reach;
    values.kernelscale = f;
    RV_RunBasic(RV_TaskPre3_calcPixelLocalContrast, record, 2 * reach + 1);
    RV_RunBasic(RV_TaskPre1_calcPixelLocalContrast, record, RV_TONAL_TABLE_ENTRIES);
    values.strength = (RV_StreakSlot(params->p[1][0]) - 0.25f) * 5.0f;
    values.kernelsize = r;
    values.loopstep = t;
    values.dest = dest;
    const RV_OpGridRows grid(width, height, r, t, reach, false, nullptr, params, true, 16);
    values.grid = &grid;
    RV_RunGroupedCapped(RV_Task_calcPixelLocalContrastReduced, record, height, RV_StripeCount(), nullptr, nullptr);
    return RV_OK;
}

// ------------------------------------------------------------------ luminance and gradient data

void RV_TaskPre2_calcPixelKirlian(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const RV_OpLumWeights weights(tp.params);
    const int w = v.imageWidth;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* in = v.input + (size_t)y * w * 3;
        float* out = v.lum + (size_t)y * w;
        for (int x = 0; x < w; ++x, in += 3)
            out[x] = (float)weights.luminance(in) * RV_INV65535;
    }
}

void RV_StreakLuminance(RV_StreakValues& v, RV_Params* params)
{
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    RV_RunBasicStripes(RV_TaskPre2_calcPixelKirlian, record, v.imageHeight, RV_BalancedStripeCount(kRowShare));
}

void RV_StreakWeightTables(RV_StreakValues& v)
{
    const int R = v.radius;
    for (int k = -RV_STREAK_MAX_RADIUS; k <= RV_STREAK_MAX_RADIUS; ++k)
    {
        float s = 0.0f;
        if (k != 0 && k >= -R && k <= R)
            s = RV_sign((float)k) * (float)R / (float)(std::abs(k) + 1);
        v.s[k + RV_STREAK_MAX_RADIUS] = s;
        v.a[k + RV_STREAK_MAX_RADIUS] = std::fabs(s);
    }
}

namespace
{
// The window tables of the gradient data: prefix sums of s and a over
// -R..R (the sum over [k1, k2] is pre[k2 + R + 1] - pre[k1 + R]) and the
// row half-widths.
struct GradientWindow
{
    const float* s;
    const float* a;
    float preS[2 * RV_STREAK_MAX_RADIUS + 2], preA[2 * RV_STREAK_MAX_RADIUS + 2];
    int halfwidth[2 * RV_STREAK_MAX_RADIUS + 1];
    int R;
    float lumr, lumg, lumb;
};

inline float gradientLuminance(const GradientWindow& t, const uint16_t* in)
{
    return (t.lumr * (float)in[0] + t.lumg * (float)in[1] + t.lumb * (float)in[2]) / 65535.0f;
}

inline void gradientChannels(float S, int N, float Gx, float Ax, float Gy, float Ay, float L0, uint16_t* out)
{
    const float red = 0.5f + (Ax != 0.0f ? 10.0f * Gx / Ax : Gx);
    const float blue = 0.5f + (Ay != 0.0f ? 10.0f * Gy / Ay : Gy);
    const float green = 0.5f + 0.5f * S / ((float)RV_imax(N, 1) * (L0 + 0.001f));
    out[0] = RV_OpToChannel(red);
    out[1] = RV_OpToChannel(green);
    out[2] = RV_OpToChannel(blue);
}

// The gradient data of pixel x of row y, window rows dy1..dy2.
inline void gradientPixel(const RV_StreakValues& v, const GradientWindow& t, int x, int y, int dy1, int dy2)
{
    const int w = v.imageWidth, R = t.R;
    const uint16_t* in = v.input + ((size_t)y * w + x) * 3;
    const float L0 = gradientLuminance(t, in);
    float S = 0.0f, Gx = 0.0f, Ax = 0.0f, Gy = 0.0f, Ay = 0.0f;
    int N = 0;
    for (int dy = dy1; dy <= dy2; ++dy)
    {
        const int hw = t.halfwidth[dy + R];
        const int dx1 = RV_imax(-hw, -x), dx2 = RV_imin(hw, w - 1 - x);
        const float* row = v.lum + (size_t)(y + dy) * w + x;
        float SL = 0.0f, SLs = 0.0f;
        for (int dx = dx1; dx <= dx2; ++dx)
        {
            const float L = row[dx];
            SL += L;
            SLs += L * t.s[dx];
        }
        const int count = dx2 - dx1 + 1;
        const float Sr = (float)count * L0 - SL;
        Gx += L0 * (t.preS[dx2 + R + 1] - t.preS[dx1 + R]) - SLs;
        Ax += t.preA[dx2 + R + 1] - t.preA[dx1 + R];
        S += Sr;
        N += count;
        Gy += Sr * t.s[dy];
        Ay += (float)count * t.a[dy];
    }
    gradientChannels(S, N, Gx, Ax, Gy, Ay, L0, v.gradient + ((size_t)y * w + x) * 3);
}

// Eight neighbouring pixels x..x+7 whose windows lie inside the row (x >= R,
// x + 7 + R < w): every lane does the additions and products of
// gradientPixel in its order, so the bits are the same.
constexpr int kGradientLanes = 8;
typedef float GradientLanes __attribute__((vector_size(kGradientLanes * sizeof(float))));

RV_VECTOR_CLONES void gradientLanes(const RV_StreakValues& v, const GradientWindow& t, int x, int y, int dy1,
                                    int dy2)
{
    const int w = v.imageWidth, R = t.R;
    GradientLanes L0;
    for (int l = 0; l < kGradientLanes; ++l)
        L0[l] = gradientLuminance(t, v.input + ((size_t)y * w + x + l) * 3);
    GradientLanes S = {}, Gx = {}, Gy = {};
    float Ax = 0.0f, Ay = 0.0f;
    int N = 0;
    for (int dy = dy1; dy <= dy2; ++dy)
    {
        const int hw = t.halfwidth[dy + R];
        const float* row = v.lum + (size_t)(y + dy) * w + x;
        GradientLanes SL = {}, SLs = {};
        for (int dx = -hw; dx <= hw; ++dx)
        {
            GradientLanes L;
            std::memcpy(&L, row + dx, sizeof L);
            SL += L;
            SLs += L * t.s[dx];
        }
        const int count = 2 * hw + 1;
        const GradientLanes Sr = (float)count * L0 - SL;
        Gx += L0 * (t.preS[hw + R + 1] - t.preS[-hw + R]) - SLs;
        Ax += t.preA[hw + R + 1] - t.preA[-hw + R];
        S += Sr;
        N += count;
        Gy += Sr * t.s[dy];
        Ay += (float)count * t.a[dy];
    }
    uint16_t* out = v.gradient + ((size_t)y * w + x) * 3;
    for (int l = 0; l < kGradientLanes; ++l)
        gradientChannels(S[l], N, Gx[l], Ax, Gy[l], Ay, L0[l], out + 3 * l);
}
}  // namespace

void RV_Task_calcPixelKirlianData(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const RV_Params* params = tp.params;
    const int w = v.imageWidth, h = v.imageHeight, R = v.radius;
    GradientWindow t;
    t.s = v.s + RV_STREAK_MAX_RADIUS;
    t.a = v.a + RV_STREAK_MAX_RADIUS;
    t.R = R;
    t.preS[0] = t.preA[0] = 0.0f;
    for (int k = -R; k <= R; ++k)
    {
        t.preS[k + R + 1] = t.preS[k + R] + t.s[k];
        t.preA[k + R + 1] = t.preA[k + R] + t.a[k];
        t.halfwidth[k + R] = RV_iclamp(params->lx[RV_LX_CENTER + k], 0, R);
    }
    t.lumr = params->lumr;
    t.lumg = params->lumg;
    t.lumb = params->lumb;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int dy1 = RV_imax(-R, -y), dy2 = RV_imin(R, h - 1 - y);
        int x = 0;
        for (; x < w && x < R; ++x)
            gradientPixel(v, t, x, y, dy1, dy2);
        for (; x + kGradientLanes - 1 + R < w; x += kGradientLanes)
            gradientLanes(v, t, x, y, dy1, dy2);
        for (; x < w; ++x)
            gradientPixel(v, t, x, y, dy1, dy2);
    }
}

void RV_StreakGradient(RV_StreakValues& v, RV_Params* params)
{
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    RV_RunGroupedBalanced(RV_Task_calcPixelKirlianData, record, v.imageHeight, kRowShare, nullptr, nullptr);
}

int RV_StreakSmooth(RV_StreakValues& v, int rs)
{
    if (rs < 1)
        return RV_OK;
    return RV_MT_BlurUnsignedShort3RBBufferKernelSize(5 * rs, 5, v.imageWidth, v.imageHeight, v.gradient,
                                                      v.gradient, 6, 6);
}

namespace
{
struct PrescaleValues
{
    uint16_t* gradient;
    int width;
    float scale[2], offset[2];
};

inline uint16_t prescaled(uint16_t value, float scale, float offset)
{
    const float f = ((float)value - 32767.0f) * scale / 65535.0f + offset;
    const int q = 32767 + (int)(f * 32767.0f);
    return (uint16_t)RV_iclamp(q, 0, 65535);
}

void prescaleRows(TaskFuncParams tp)
{
    const PrescaleValues& p = *static_cast<const PrescaleValues*>(tp.values);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* px = p.gradient + (size_t)y * p.width * 3;
        for (int x = 0; x < p.width; ++x, px += 3)
        {
            px[0] = prescaled(px[0], p.scale[0], p.offset[0]);
            px[2] = prescaled(px[2], p.scale[1], p.offset[1]);
        }
    }
}
}  // namespace

void RV_StreakPrescale(RV_StreakValues& v, float redScale, float redOffset, float blueScale, float blueOffset)
{
    PrescaleValues p{v.gradient, v.imageWidth, {redScale, blueScale}, {redOffset, blueOffset}};
    TaskFuncParams record{};
    record.values = &p;
    RV_RunBasicStripes(prescaleRows, record, v.imageHeight, RV_BalancedStripeCount(kRowShare));
}

// ------------------------------------------------------------------ streak pass

void RV_StreakPass(RV_TaskFunc task, RV_StreakValues& v, RV_Params* params, int rows, int columns, int chunkFactor,
                   RV_StreakSplit split, int indexStep)
{
    if (rows <= 0)
        return;
    const int n = RV_StripeCount();
    const int m = RV_imax(1, (int)((float)rows / (float)(chunkFactor * n)));
    const int step = RV_imax(1, indexStep);
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    int previous = 0;
    for (int c = 1; c <= m; ++c)
    {
        const int e = RV_imin(rows, (int)((float)c / (float)m * (float)rows));
        if (e > previous)
        {
            const int64_t units = (e - previous + step - 1) / step;
            for (int i = 0; i < n; ++i)
            {
                record.spare1 = i;
                if (split == RV_STREAK_SPLIT_ROWS)
                {
                    record.ystart = previous + step * (int)(units * i / n);
                    record.yend = RV_imin(e, previous + step * (int)(units * (i + 1) / n));
                    record.xstart = 0;
                    record.xend = RV_imax(columns, 1);
                    record.stripe = 0;
                    record.stripes = step;
                }
                else
                {
                    record.ystart = previous;
                    record.yend = e;
                    record.xstart = (int)((int64_t)columns * i / n);
                    record.xend = (int)((int64_t)columns * (i + 1) / n);
                    record.stripe = 0;
                    record.stripes = 1;
                }
                if (record.yend > record.ystart && record.xend > record.xstart)
                    C_AddTask(task, record);
            }
            previous = e;
        }
        C_WaitTasks();
        RV_ReportProgress((float)e / (float)rows);
    }
}

void RV_StreakLatticeRows(int rows, int chunkFactor, int indexStep, unsigned char* flags)
{
    if (rows <= 0)
        return;
    std::memset(flags, 0, (size_t)rows);
    const int n = RV_StripeCount();
    const int m = RV_imax(1, (int)((float)rows / (float)(chunkFactor * n)));
    const int step = RV_imax(1, indexStep);
    int previous = 0;
    for (int c = 1; c <= m; ++c)
    {
        const int e = RV_imin(rows, (int)((float)c / (float)m * (float)rows));
        if (e <= previous)
            continue;
        // The tasks' runs start whole steps after the chunk's first row and
        // together cover the chunk.
        for (int r = previous; r < e; r += step)
            flags[r] = 1;
        previous = e;
    }
}

// ------------------------------------------------------------------ tiled pass

RV_StreakTiles::RV_StreakTiles(const RV_StreakTileLayout& layout, int workers)
    : m_layout(layout), m_workers(RV_imax(1, workers)), m_down(0), m_across(0), m_tiles(0)
{
    RV_StreakTileLayout& l = m_layout;
    if (l.rows <= 0 || l.columns <= 0 || l.stateBytes == 0)
        return;
    l.tileRows = RV_iclamp(l.tileRows, 1, l.rows);
    l.tileColumns = RV_iclamp(l.tileColumns, 1, l.columns);
    l.bandRows = RV_iclamp(l.bandRows, 1, l.rows);
    m_down = (l.rows + l.tileRows - 1) / l.tileRows;
    m_across = (l.columns + l.tileColumns - 1) / l.tileColumns;
    m_tiles = m_down * m_across;
    // A round walks at most kBandsInFlight bands' worth of streaks and pushes
    // at most one state for each; each worker leaves at most one block per
    // tile partly filled.
    m_room = (size_t)kBandsInFlight * (size_t)l.bandRows * (size_t)l.columns;
    // Long blocks are read as one stream and linked seldom: at 24 MP fire's
    // walk took a sixth less with 256 states a block than with 16. Yet each
    // worker may leave a block per tile partly filled, so those blocks stay
    // within about a quarter of the round's room.
    m_blockStates = (int)std::clamp<size_t>(m_room / (4 * (size_t)m_workers * (size_t)m_tiles), 16, 256);
    m_blockBytes = (kHeaderBytes + (size_t)m_blockStates * l.stateBytes + 63) / 64 * 64;
    m_capacity = m_room / (size_t)m_blockStates + std::min((size_t)m_workers * (size_t)m_tiles, m_room) + 1;
    if (m_capacity > (size_t)INT32_MAX)
        return;
    const size_t words = (size_t)m_tiles * (4 + 3 * (size_t)m_workers);
    const size_t head = (words * sizeof(int32_t) + 63) / 64 * 64;
    const size_t arena = RV_SafeSize(m_capacity, m_blockBytes);
    if (!arena || arena > (SIZE_MAX - head) / 2)
        return;
    m_bytes = head + 2 * arena;
    m_memory = static_cast<unsigned char*>(RV_Alloc(m_bytes));
    if (!m_memory)
        return;
    int32_t* words32 = reinterpret_cast<int32_t*>(m_memory);
    m_heads[0] = words32;
    m_heads[1] = words32 + m_tiles;
    m_order = words32 + 2 * (size_t)m_tiles;
    m_counts = words32 + 3 * (size_t)m_tiles;
    m_current = words32 + 4 * (size_t)m_tiles;
    for (size_t i = 0; i < (size_t)m_workers * m_tiles; ++i)
    {
        m_current[3 * i] = -1;
        m_current[3 * i + 1] = 0;
        m_current[3 * i + 2] = 0;
    }
    m_arenas[0] = m_memory + head;
    m_arenas[1] = m_memory + head + arena;
}

RV_StreakTiles::~RV_StreakTiles()
{
    RV_Free(m_memory);
}

RV_StreakBox RV_StreakTiles::box(int tile) const
{
    const int r = tile / m_across, c = tile % m_across;
    const int row0 = r * m_layout.tileRows, column0 = c * m_layout.tileColumns;
    return RV_StreakBox{row0, RV_imin(m_layout.rows, row0 + m_layout.tileRows), column0,
                        RV_imin(m_layout.columns, column0 + m_layout.tileColumns)};
}

int RV_StreakTiles::nextTile()
{
    const int i = __atomic_fetch_add(&m_next, 1, __ATOMIC_RELAXED);
    return i < m_orderCount ? m_order[i] : -1;
}

void RV_StreakTiles::link(int tile, int32_t block)
{
    const int write = 1 - m_read;
    int32_t* head = &m_heads[write][tile];
    int32_t expected = __atomic_load_n(head, __ATOMIC_RELAXED);
    do
        header(write, block)[0] = expected;
    while (!__atomic_compare_exchange_n(head, &expected, block, true, __ATOMIC_RELEASE, __ATOMIC_RELAXED));
}

// The worker's open block of `tile` (open: block, count, tally) to the
// tile's inbox: its count into its header and the worker's tally.
void RV_StreakTiles::handOver(int write, int tile, int32_t* open)
{
    header(write, open[0])[1] = open[1];
    open[2] += open[1];
    link(tile, open[0]);
}

unsigned char* RV_StreakTiles::push(int worker, int tile)
{
    const int write = 1 - m_read;
    // The worker keeps the count of its open block beside the block's
    // number, so that a push reads nothing of the block but the slot it
    // fills; the count goes into the block's header when the block is
    // handed to its inbox, and into the worker's tally of the tile's states.
    int32_t* open = m_current + 3 * ((size_t)worker * m_tiles + tile);
    if (open[0] < 0 || open[1] == m_blockStates)
    {
        if (open[0] >= 0)
            handOver(write, tile, open);
        open[0] = __atomic_fetch_add(&m_used[write], 1, __ATOMIC_RELAXED);
        open[1] = 0;
    }
    return reinterpret_cast<unsigned char*>(header(write, open[0])) + kHeaderBytes +
           (size_t)(open[1]++) * m_layout.stateBytes;
}

void RV_StreakTiles::flush(int worker)
{
    const int write = 1 - m_read;
    int32_t* open = m_current + 3 * (size_t)worker * m_tiles;
    for (int tile = 0; tile < m_tiles; ++tile, open += 3)
        if (open[0] >= 0)
        {
            handOver(write, tile, open);
            open[0] = -1;
            open[1] = 0;
        }
}

void RV_StreakTiles::runRound(RV_TaskFunc task, RV_Params* params)
{
    m_next = 0;
    TaskFuncParams record{};
    record.params = params;
    record.values = this;
    const int n = RV_imin(m_workers, m_orderCount);
    for (int i = 0; i < n; ++i)
    {
        record.spare1 = i;
        record.stripe = i;
        record.stripes = n;
        C_AddTask(task, record);
    }
    C_WaitTasks();
}

void RV_StreakTiles::run(RV_TaskFunc task, const void* walker, RV_Params* params)
{
    if (!m_memory)
        return;
    m_walker = walker;
    const RV_StreakTileLayout& l = m_layout;
    m_read = 0;
    for (int t = 0; t < m_tiles; ++t)
        m_heads[0][t] = -1;
    int started = 0;  // rows whose starts have been handed to a round
    for (;;)
    {
        // The inboxes filled by the last round are read; the other arena
        // takes the next ones.
        const int write = 1 - m_read;
        m_used[write] = 0;
        size_t waiting = 0;
        // The workers' tallies give each inbox's count: walking the inboxes'
        // blocks here would fetch every block header the round wrote, one
        // after the other, while the workers wait.
        for (int t = 0; t < m_tiles; ++t)
        {
            m_heads[write][t] = -1;
            m_counts[t] = 0;
        }
        for (int w = 0; w < m_workers; ++w)
        {
            int32_t* tally = m_current + 3 * (size_t)w * m_tiles + 2;
            for (int t = 0; t < m_tiles; ++t, tally += 3)
            {
                m_counts[t] += *tally;
                waiting += (size_t)*tally;
                *tally = 0;
            }
        }
        // The next band's starts join the round while every streak the round
        // walks (each pushes at most one state) still finds room, so that the
        // first rounds of a band run beside the last rounds of the bands before.
        m_band0 = m_band1 = 0;
        if (started < l.rows)
        {
            const int end = RV_imin(l.rows, started + l.bandRows);
            if (waiting + (size_t)(end - started) * (size_t)l.columns <= m_room)
            {
                RV_ReportProgress((float)started / (float)l.rows);
                m_band0 = started;
                m_band1 = started = end;
                for (int r = m_band0 / l.tileRows; r <= (m_band1 - 1) / l.tileRows; ++r)
                    for (int c = 0; c < m_across; ++c)
                    {
                        const int t = r * m_across + c;
                        const RV_StreakBox b = box(t);
                        const int rows = RV_imin(b.row1, m_band1) - RV_imax(b.row0, m_band0);
                        m_counts[t] += rows * (b.column1 - b.column0);
                    }
            }
        }
        m_orderCount = 0;
        for (int t = 0; t < m_tiles; ++t)
            if (m_counts[t] > 0)
                m_order[m_orderCount++] = t;
        if (m_orderCount == 0)
            break;
        // The busiest tiles first, so that the round's last tiles are short ones.
        const int32_t* counts = m_counts;
        std::sort(m_order, m_order + m_orderCount, [counts](int32_t a, int32_t b) {
            return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
        });
        runRound(task, params);
        m_read = write;
    }
    RV_ReportProgress(1.0f);
}

// ------------------------------------------------------------------ exact accumulator

RV_StreakAccumulator::RV_StreakAccumulator(size_t count)
    : m_cells(RV_AllocArrayZero<int64_t>(count)), m_count(m_cells ? count : 0)
{
}

RV_StreakAccumulator::~RV_StreakAccumulator()
{
    RV_Free(m_cells);
}

void RV_StreakAccumulator::zero()
{
    if (m_cells)
        std::memset(m_cells, 0, m_count * sizeof(int64_t));
}

namespace
{
// A run of values in pieces of at least 64 Ki values, at most 64 of them
// (the last one may be shorter); one task a piece.
struct Pieces
{
    static constexpr int kMost = 64;
    size_t count, length;
    int used;

    explicit Pieces(size_t n)
        : count(n), length(std::max<size_t>(65536, (n + kMost - 1) / kMost)), used((int)((n + length - 1) / length))
    {
    }
    size_t begin(int piece) const { return (size_t)piece * length; }
    size_t end(int piece) const { return std::min(count, begin(piece) + length); }
};

// One task a piece (stripe = the piece), then the wait.
void runPieces(RV_TaskFunc task, void* values, const Pieces& pieces)
{
    TaskFuncParams record{};
    record.values = values;
    RV_RunColumnStripes(task, record, 0, pieces.used);
}

// The in-place conversion: piece p first writes its floats over the first
// half of its own cells, then moves them to floats p * length..: that is
// the second half of piece p / 2's cells when p is odd (free after its
// first step) and the first half of piece p / 2's cells when p is even, so
// an even piece moves after piece p / 2 has moved. Piece 0 is in place
// after its first step.
struct FloatPieces
{
    unsigned char* bytes;
    Pieces pieces;
};

void convertPiece(TaskFuncParams tp)
{
    const FloatPieces& f = *static_cast<const FloatPieces*>(tp.values);
    const size_t a = f.pieces.begin(tp.stripe), b = f.pieces.end(tp.stripe);
    // Float i of the piece lands on bytes 8a + 4(i - a) .. + 3, which belong
    // to cells already read.
    unsigned char* out = f.bytes + a * sizeof(int64_t);
    for (size_t i = a; i < b; ++i)
    {
        int64_t c;
        std::memcpy(&c, f.bytes + i * sizeof(int64_t), sizeof c);
        const float v = (float)((double)c / RV_STREAK_CELL_UNIT);
        std::memcpy(out + (i - a) * sizeof(float), &v, sizeof v);
    }
}

void movePiece(TaskFuncParams tp)
{
    const FloatPieces& f = *static_cast<const FloatPieces*>(tp.values);
    const size_t a = f.pieces.begin(tp.stripe);
    std::memcpy(f.bytes + a * sizeof(float), f.bytes + a * sizeof(int64_t),
                (f.pieces.end(tp.stripe) - a) * sizeof(float));
}

struct NormaliseValues
{
    float* glow;
    Pieces pieces;
    float maxima[Pieces::kMost];
    float sigma;
};

void maximumPiece(TaskFuncParams tp)
{
    NormaliseValues& n = *static_cast<NormaliseValues*>(tp.values);
    float M = 0.0f;
    for (size_t i = n.pieces.begin(tp.stripe), b = n.pieces.end(tp.stripe); i < b; ++i)
        if (n.glow[i] > M)
            M = n.glow[i];
    n.maxima[tp.stripe] = M;
}

void scalePiece(TaskFuncParams tp)
{
    const NormaliseValues& n = *static_cast<const NormaliseValues*>(tp.values);
    for (size_t i = n.pieces.begin(tp.stripe), b = n.pieces.end(tp.stripe); i < b; ++i)
        n.glow[i] *= n.sigma;
}
}  // namespace

float* RV_StreakAccumulator::floats()
{
    FloatPieces f{reinterpret_cast<unsigned char*>(m_cells), Pieces(m_count)};
    runPieces(convertPiece, &f, f.pieces);
    // The moves one level at a time: the odd pieces, then 2, 6, 10, ..., then
    // 4, 12, 20, ... (each after the half it lands on).
    TaskFuncParams record{};
    record.values = &f;
    for (int step = 1; step < f.pieces.used; step *= 2)
    {
        for (int p = step; p < f.pieces.used; p += 2 * step)
        {
            record.stripe = p;
            C_AddTask(movePiece, record);
        }
        C_WaitTasks();
    }
    return reinterpret_cast<float*>(m_cells);
}

// ------------------------------------------------------------------ turned layout

namespace
{
struct TransposeValues
{
    const uint16_t* in;
    uint16_t* out;
    int rows, cols;  // of the input
};

// Output rows [ystart, yend) (input columns), in blocks for the cache.
void transposeRows(TaskFuncParams tp)
{
    const TransposeValues& t = *static_cast<const TransposeValues*>(tp.values);
    constexpr int kBlock = 32;
    for (int c0 = tp.ystart; c0 < tp.yend; c0 += kBlock)
    {
        const int c1 = RV_imin(tp.yend, c0 + kBlock);
        for (int r0 = 0; r0 < t.rows; r0 += kBlock)
        {
            const int r1 = RV_imin(t.rows, r0 + kBlock);
            for (int c = c0; c < c1; ++c)
            {
                uint16_t* out = t.out + ((size_t)c * t.rows + r0) * 3;
                const uint16_t* in = t.in + ((size_t)r0 * t.cols + c) * 3;
                for (int r = r0; r < r1; ++r, out += 3, in += (size_t)t.cols * 3)
                {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                }
            }
        }
    }
}
}  // namespace

void RV_StreakTranspose(const uint16_t* in, uint16_t* out, int rows, int cols)
{
    TransposeValues t{in, out, rows, cols};
    TaskFuncParams record{};
    record.values = &t;
    RV_RunBasic(transposeRows, record, cols);
}

RV_StreakTurn::RV_StreakTurn(int width, int height)
    : m_width(width), m_height(height),
      m_temp(RV_AllocArray<uint16_t>(RV_SafeSize((size_t)RV_imax(width, 0) * (size_t)RV_imax(height, 0), 3)))
{
}

RV_StreakTurn::~RV_StreakTurn()
{
    restore();
    RV_Free(m_temp);
}

void RV_StreakTurn::turn(uint16_t* buffer)
{
    if (!m_temp)
        return;
    std::memcpy(m_temp, buffer, (size_t)m_width * m_height * 6);
    RV_StreakTranspose(m_temp, buffer, m_height, m_width);
}

void RV_StreakTurn::turnSource(const uint16_t* source)
{
    if (!m_temp || m_source)
        return;
    // The caller's source is turned in place and turned back before the
    // driver returns (restore() or the destructor).
    m_source = const_cast<uint16_t*>(source);
    turn(m_source);
}

void RV_StreakTurn::restore()
{
    if (!m_source || !m_temp)
        return;
    std::memcpy(m_temp, m_source, (size_t)m_width * m_height * 6);
    RV_StreakTranspose(m_temp, m_source, m_width, m_height);
    m_source = nullptr;
}

// ------------------------------------------------------------------ normalisation

float RV_StreakNormalise(float* glow, size_t count, float A)
{
    NormaliseValues n{glow, Pieces(count), {}, 0.0f};
    runPieces(maximumPiece, &n, n.pieces);
    float M = 0.0f;
    for (int p = 0; p < n.pieces.used; ++p)
        if (n.maxima[p] > M)
            M = n.maxima[p];
    n.sigma = M > 0.0f ? A / M : 0.0f;
    runPieces(scalePiece, &n, n.pieces);
    return n.sigma;
}

// ------------------------------------------------------------------ merges

namespace
{
inline float unit(uint16_t v)
{
    return (float)v * RV_INV65535;
}

// The accumulator cell of image pixel (x, y) in the turned layout.
inline size_t turnedIndex(const RV_StreakValues& v, int x, int y)
{
    return (size_t)x * v.imageHeight + y;
}
}  // namespace

void RV_Task_calcPixelKirlianMergeAdditiveReduced(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const int w = v.imageWidth;
    const float k = v.strength;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t row = (size_t)y * w * 3;
        const uint16_t* base = v.base + row;
        const float* glow = v.glow + row;
        uint16_t* out = v.dest + row;
        for (int i = 0; i < w * 3; ++i)
            out[i] = RV_OpToChannel(RV_min(1.0f, unit(base[i]) * k + glow[i]));
    }
}

void RV_Task_calcPixelKirlianMergeAlpha(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const int w = v.imageWidth;
    const float k = v.strength;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* base = v.base + (size_t)y * w * 3;
        uint16_t* out = v.dest + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, base += 3, out += 3)
        {
            const float* glow = v.glow + turnedIndex(v, x, y) * 3;
            const float c[3] = {unit(base[0]), unit(base[1]), unit(base[2])};
            const float g[3] = {k * glow[0], k * glow[1], k * glow[2]};
            const float q = (g[0] + g[1] + g[2] + 1.0f) / (c[0] + c[1] + c[2] + 1.0f);
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = RV_OpToChannel(c[ch] + q * g[ch]);
        }
    }
}

void RV_Task_calcPixelKirlianMergeAlphaReduced(TaskFuncParams tp)
{
    RV_Task_calcPixelKirlianMergeAlpha(tp);
}

void RV_Task_calcPixelKirlianMergeDarkenReduced(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const int w = v.imageWidth;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* base = v.base + (size_t)y * w * 3;
        uint16_t* out = v.dest + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, base += 3, out += 3)
        {
            const float d = v.glow[turnedIndex(v, x, y)];
            float a = 1.0f - (d > 0.0f ? std::sqrt(3.0f * d) : 0.0f);
            if (a < 0.0f)
                a = 0.0f;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = RV_OpToChannel(unit(base[ch]) * a + (1.0f - a) * v.tint[ch]);
        }
    }
}

void RV_Task_calcPixelSoftKirlianMergeReduced(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const int w = v.imageWidth;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const float* avg = v.averages + (size_t)y * w * 3;
        uint16_t* out = v.dest + (size_t)y * w * 3;
        for (int i = 0; i < w * 3; ++i)
            out[i] = RV_OpToChannel(avg[i] * RV_INV65535);
    }
}

void RV_Task_calcPixelFluidKirlianMergeReduced(TaskFuncParams tp)
{
    const RV_StreakValues& v = RV_StreakValuesOf(tp);
    const int w = v.imageWidth;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.dest + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, out += 3)
        {
            const float* avg = v.averages + turnedIndex(v, x, y) * 3;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = RV_OpToChannel(avg[ch] * RV_INV65535);
        }
    }
}

void RV_StreakMerge(RV_StreakMergeKind kind, RV_StreakValues& v, RV_Params* params)
{
    RV_TaskFunc task = RV_Task_calcPixelKirlianMergeAdditiveReduced;
    switch (kind)
    {
    case RV_STREAK_MERGE_ADDITIVE:
        task = RV_Task_calcPixelKirlianMergeAdditiveReduced;
        break;
    case RV_STREAK_MERGE_ALPHA:
        task = RV_Task_calcPixelKirlianMergeAlpha;
        break;
    case RV_STREAK_MERGE_DARKEN:
        task = RV_Task_calcPixelKirlianMergeDarkenReduced;
        break;
    case RV_STREAK_MERGE_AVERAGE:
        task = RV_Task_calcPixelSoftKirlianMergeReduced;
        break;
    case RV_STREAK_MERGE_AVERAGE_TURNED:
        task = RV_Task_calcPixelFluidKirlianMergeReduced;
        break;
    }
    TaskFuncParams record{};
    record.params = params;
    record.values = &v;
    RV_RunBasicStripes(task, record, v.imageHeight, RV_BalancedStripeCount(kRowShare));
}

// ------------------------------------------------------------------ shared set-up

namespace
{
int s_testTiles[3] = {0, 0, 0};
}  // namespace

RV_StreakTileLayout RV_StreakTileLayoutFor(int rows, int columns, size_t stateBytes, int tileRows, int tileColumns)
{
    RV_StreakTileLayout l;
    l.rows = rows;
    l.columns = columns;
    l.tileRows = tileRows;
    l.tileColumns = tileColumns;
    l.bandRows = RV_iclamp((rows + 31) / 32, 1, 128);
    l.stateBytes = stateBytes;
    const int forced[3] = {__atomic_load_n(&s_testTiles[0], __ATOMIC_RELAXED),
                           __atomic_load_n(&s_testTiles[1], __ATOMIC_RELAXED),
                           __atomic_load_n(&s_testTiles[2], __ATOMIC_RELAXED)};
    if (forced[0] > 0)
        l.tileRows = forced[0];
    if (forced[1] > 0)
        l.tileColumns = forced[1];
    if (forced[2] > 0)
        l.bandRows = forced[2];
    return l;
}

void RV_StreakSetTestTiles(int tileRows, int tileColumns, int bandRows)
{
    __atomic_store_n(&s_testTiles[0], tileRows, __ATOMIC_RELAXED);
    __atomic_store_n(&s_testTiles[1], tileColumns, __ATOMIC_RELAXED);
    __atomic_store_n(&s_testTiles[2], bandRows, __ATOMIC_RELAXED);
}

int RV_StreakSetup::prepare(RV_StreakValues& v, const uint16_t* source, RV_Params* params, size_t cellsPerPixel,
                            const RV_StreakTileLayout& layout, RV_StreakTimer& timer)
{
    const size_t pixels = (size_t)v.imageWidth * (size_t)v.imageHeight;
    RV_Params prepass;
    RV_StreakPrePassParams(params, &prepass);
    reduced.emplace(RV_SafeSize(pixels, 3));
    if (!*reduced)
        return RV_ERR_NOMEM;
    if (RV_pre_calcPixelKirlianLocalContrast(v.imageWidth, v.imageHeight, source, reduced->get(), 6, 6, &prepass) !=
        RV_OK)
        return RV_ERR_NOMEM;
    timer.line("reduce LocalContrast");

    v.lum = static_cast<float*>(RV_UpdateBuffer(RV_SafeSize(pixels, sizeof(float))));
    if (!v.lum)
        return RV_ERR_NOMEM;
    // One pixel more: a wide walk reads a cell's slopes as one 8-byte word,
    // which at the last cell reaches two bytes past it.
    gradient.emplace(RV_SafeSize(pixels + 1, 3));
    if (!*gradient)
        return RV_ERR_NOMEM;
    accumulator.emplace(RV_SafeSize(pixels, cellsPerPixel));
    if (!accumulator->valid())
        return RV_ERR_NOMEM;
    tiles.emplace(layout, RV_StripeCount());
    if (!tiles->ready())
        return RV_ERR_NOMEM;
    v.input = reduced->get();
    v.gradient = gradient->get();
    RV_StreakLuminance(v, params);
    RV_StreakWeightTables(v);
    timer.line("create tables");
    return RV_OK;
}
