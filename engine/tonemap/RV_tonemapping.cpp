// The ten bilateral tone-mapping operators.
//
// Each compares every pixel with a weighted mean of its neighbourhood. The
// driver turns the slots into a kernel half-width k, a sampling step L and a
// strength s, builds the colour map (adaptive luminance), the luminance
// picture, the kernel weight table and the lookup tables, then runs the
// operator's row task over the image in groups of row stripes.
//
// Per pixel the row task gathers, over the window rows -k..k and the columns
// of each row's half-width in `lx`, sampled on the picture's grid of step L
// (samples just beyond the window fade out over one step, so that a bright
// edge leaves no bands one step apart), and the pixel itself as the centre,
// bilateral sums of the neighbours' 16-bit luminance L1 against the pixel's
// L0:
//   w = localexp[ky][kx] * fraction * RV_temp_table[|L0 - L1|]
//   lumsum  = mean of L1        lumdist = mean of |L0 - L1|
//   lumdelta = mean of L0 - L1  lumdet  = mean of +-sqrt(|L0 - L1| / 65535)
// then compresses highlights, maps the colour by the operator's formula,
// damps, protects edges and blends with the source through the mask curve
// "Maskierung" (slot 5).
//
// Slots: 0 "Radius" (0..1 for 1..500 px), 1 "Intensität", 2 "Lichtkompression",
// 3 "Makrodetail" and 4 "Mikrodetail" (hidden; no pass reads them), 5 the mask
// curve. Slots 6 and 7 (blend combo and geometry) are read by nothing here.
//
// All operators but "Tonemapping Surreal" take the neighbours' luminance from
// the luminance picture, so they work in place. Surreal reads the neighbours'
// colours from the source; its row task writes into the scratch buffer, which
// is copied into the destination at the end.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/tonemap/RV_tonemapping.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/tonemap/RV_tonemap.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_samplegrid.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/tonemap/RV_tmcurves.h"
#include "engine/tonemap/RV_tmtables.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifndef RV_TONEMAPPING_SHARED
#define RV_TONEMAPPING_SHARED
namespace
{
constexpr float kInv32767 = 3.0518509e-05f;   // single-precision 1/32767
constexpr float kDampBrightness = 0.7f;       // RV_TM_DAMPBRIGHTNESS

enum ETonemapOperator
{
    eTMfattal,
    eTMmeanlog,
    eTMmeanexp,
    eTMsigmoid,
    eTMmeandiff,
    eTMmeanlin,
    eTMgradlum,
    eTMconstgradlum,
    eTMlummeangrad,
    eTMintense
};

// Which window sums an operator gathers besides the weight, the luminance sum
// and the absolute-difference sum.
constexpr bool needsSignedSum(ETonemapOperator op)
{
    return op == eTMsigmoid || op == eTMlummeangrad;
}
constexpr bool needsDetailSum(ETonemapOperator op)
{
    return op == eTMmeanlin || op == eTMintense;
}

// The tone mappers' block: the common one and the window on the picture's
// shared sample grid (filled by the driver): for the row offset ky in
// -gridfar..gridfar, the row gridweights + (ky + gridfar) * gridstride +
// gridhalf holds at [-kx] the weight of the column offset kx (the kernel
// weight times the fractions of RV_OpGridRamp), 0 beyond gridfarx[ky +
// gridfar]; gridhalf exceeds every gridfarx by gridlanes - 1, so that
// gridlanes neighbouring pixels (a run of the vector path, at least four)
// read one row.
struct GridValues : RV_TonemapValues
{
    const float* gridweights = nullptr;
    const int* gridfarx = nullptr;
    int gridfar = 0;
    int gridhalf = 0;
    int gridstride = 0;
    int gridlanes = 0;
};

// The window statistics of one pixel.
struct WindowStats
{
    float lumsum = 0;
    float lumdist = 0;
    float lumdelta = 0;
    float lumdet = 0;
    RV_float3 colora{0, 0, 0};
};

inline float normalised(float c, float r, float g, float b)
{
    return c / std::sqrt(((r * r + g * g) + b * b) + 0.001f);
}

// The mapping formula of each operator: the light-compressed colour c0b and
// the pixel's luminance and statistics give the mapped colour.
template <ETonemapOperator OP>
inline RV_float3 mapColour(RV_float3 c0b, float lum0, int L0, float s, const WindowStats& st,
                           float meanlogP)
{
    const float r = c0b.x, g = c0b.y, b = c0b.z;
    RV_float3 e;
    if constexpr (OP == eTMfattal)
    {
        float q = 0.0f;
        if (st.lumsum > 0.0f)
            q = (s / st.lumsum) * RV_pow((1.0f / s) * st.lumsum, st.lumdist + 0.05f);
        const float f = q * s + (1.0f - s);
        e = RV_make_float3(f * r, f * g, f * b);
    }
    else if constexpr (OP == eTMmeanlog)
    {
        const int Lm = (int)(st.lumsum * 65535.0f) & 0xFFFF;
        const float q = meanlogP * RV_temp4_table[Lm];
        e = RV_make_float3(q * r, q * g, q * b);
    }
    else if constexpr (OP == eTMmeanexp)
    {
        const float v = 0.999f * s;
        float q = 1.0f;
        if (st.lumsum > 0.0f)
            q = RV_pow((v + lum0) * 0.5f / st.lumsum, 1.5f * v);
        e = RV_make_float3(q * r, q * g, q * b);
    }
    else if constexpr (OP == eTMsigmoid)
    {
        // RV_temp4_table[L0] = exp(-4 (2 log2(1 + L0) - 1)).
        const float v = 1.0f / (1.0f + std::exp(st.lumdelta * 4.0f * 4.0f) * RV_temp4_table[L0 & 0xFFFF]);
        const float k = lum0 / v;
        const float u = 1.0f - s;
        const float h = s * 0.5f;
        e.x = u * r + h * (r + normalised(r, r, g, b)) * k;
        e.y = u * g + h * (g + normalised(g, r, g, b)) * k;
        e.z = u * b + h * (b + normalised(b, r, g, b)) * k;
    }
    else if constexpr (OP == eTMmeandiff)
    {
        const RV_float3 ca = st.colora;
        const float n = std::sqrt(((ca.x * ca.x + ca.y * ca.y) + ca.z * ca.z) + 0.001f);
        const float k = (lum0 + 0.001f) / (st.lumsum + 0.001f);
        const float u = 1.0f - s;
        e.x = u * r + (ca.x / n) * k * s;
        e.y = u * g + (ca.y / n) * k * s;
        e.z = u * b + (ca.z / n) * k * s;
    }
    else if constexpr (OP == eTMmeanlin)
    {
        const float d = RV_clamp(st.lumsum - st.lumdet, 0.0f, 1.0f) + 1.0f;
        const float n = std::sqrt(((r * r + g * g) + b * b) + 0.001f);
        const float f = (1.0f + lum0) / n / d * s;
        const float u = 1.0f - s;
        e = RV_make_float3(r * f + u * r, g * f + u * g, b * f + u * b);
    }
    else if constexpr (OP == eTMgradlum)
    {
        const float t = 0.99f * s;
        const float i = 1.0f / (lum0 + 0.01f);
        const float v = i * st.lumsum * st.lumdist;
        const float u = 1.0f - t;
        const float w = 1.0f - v;
        e.x = (u * r + 0.75f * r * i * t) * w + normalised(r, r, g, b) * v;
        e.y = (u * g + 0.75f * g * i * t) * w + normalised(g, r, g, b) * v;
        e.z = (u * b + 0.75f * b * i * t) * w + normalised(b, r, g, b) * v;
    }
    else if constexpr (OP == eTMconstgradlum)
    {
        const float gr = std::sqrt(std::sqrt(st.lumdist));
        const float m = (1.0f - gr) * 0.75f / (st.lumsum + 0.01f);
        const float u = 1.0f - s;
        e.x = u * r + s * (gr * r + m * r);
        e.y = u * g + s * (gr * g + m * g);
        e.z = u * b + s * (gr * b + m * b);
    }
    else if constexpr (OP == eTMlummeangrad)
    {
        const float ex = 1.0f - 0.5f * s;
        const float B = 1.0f / (st.lumsum + 0.01f);
        const float q = st.lumdelta >= 0.0f ? B + RV_pow(st.lumdelta, ex)
                                            : B - RV_pow(-st.lumdelta, ex);
        const float u = 1.0f - s;
        e.x = u * r + s * r * q;
        e.y = u * g + s * g * q;
        e.z = u * b + s * b * q;
    }
    else  // eTMintense
    {
        float q = 0.0f;
        if (lum0 > 0.0f)
            q = (0.4f * s + 0.1f) / lum0 * 1.5f;
        float ex = 1.0f - 0.25f * s - st.lumdet;
        if (ex < 0.001f)
            ex = 0.001f;
        e = RV_make_float3(RV_pow(q * r, ex), RV_pow(q * g, ex), RV_pow(q * b, ex));
    }
    return e;
}

// The window sums of one pixel, in the order the samples arrive.
struct WindowSums
{
    float sw = 0.0f, sumL = 0.0f, sumA = 0.0f, sumD = 0.0f, sumDet = 0.0f;
    float sumR = 0.01f, sumG = 0.01f, sumB = 0.01f;  // Surreal's colour sums
};

// What the row task reads, unpacked once per task call.
struct RowContext
{
    int sizex, sizey, k, L;
    float s, licomp;
    bool panorama, adaptive, edgeProtect;
    RV_float3 weights;
    int64_t iwr, iwg, iwb;  // 16384-scaled integer weights (Surreal)
    const uint16_t* source;
    const uint16_t* lumpic;
    const uint16_t* colmap;
    const int* wrap;
    float meanlogP;
};

// Adds one sample: the neighbour at pixel index `at` with spatial weight `sp`.
template <ETonemapOperator OP>
inline void addSample(WindowSums& acc, const RowContext& cx, int L0d, size_t at, float sp)
{
    if constexpr (OP == eTMmeandiff)
    {
        const uint16_t* n = cx.source + at * 3;
        int64_t lum;
        if (cx.adaptive)
        {
            const uint16_t* nm = cx.colmap + at * 3;
            lum = ((int64_t)nm[0] * n[0] + (int64_t)nm[1] * n[1] + (int64_t)nm[2] * n[2]) >> 15;
        }
        else
        {
            lum = (cx.iwr * n[0] + cx.iwg * n[1] + cx.iwb * n[2]) >> 14;
        }
        const int L1 = lum < 0 ? 0 : (lum > 65535 ? 65535 : (int)lum);
        const int D = L0d - L1;
        const int A = D < 0 ? -D : D;
        const float w = sp * RV_temp_table[A];
        acc.sumR += (float)n[0] * w;
        acc.sumG += (float)n[1] * w;
        acc.sumB += (float)n[2] * w;
        acc.sumA += (float)A * w;
        acc.sumL += (float)L1 * w;
        acc.sw += w;
    }
    else
    {
        const int L1 = cx.lumpic[at];
        const int D = L0d - L1;
        const int A = D < 0 ? -D : D;
        const float w = sp * RV_temp_table[A];
        acc.sw += w;
        acc.sumL += (float)L1 * w;
        acc.sumA += (float)A * w;
        if constexpr (needsSignedSum(OP))
            acc.sumD += (float)D * w;
        if constexpr (needsDetailSum(OP))
        {
            // +1 for D >= 0, -1 below: exact, and without a branch.
            const float sign = (float)((D >> 31) | 1);
            acc.sumDet += sign * RV_temp2_table[A] * w;
        }
    }
}

#if defined(__SSE2__)
// The sums of four neighbouring pixels whose windows have the same offsets,
// one pixel per lane: every lane adds its samples in the order of addSample
// with the same single-precision operations, so it ends with the same bits.
// For the operators that read the luminance picture (all but Mean Diff).
struct WindowSums4
{
    __m128 sw = _mm_setzero_ps(), sumL = _mm_setzero_ps(), sumA = _mm_setzero_ps();
    __m128 sumD = _mm_setzero_ps(), sumDet = _mm_setzero_ps();

    void to(WindowSums* acc) const
    {
        alignas(16) float f[5][4];
        _mm_store_ps(f[0], sw);
        _mm_store_ps(f[1], sumL);
        _mm_store_ps(f[2], sumA);
        _mm_store_ps(f[3], sumD);
        _mm_store_ps(f[4], sumDet);
        for (int j = 0; j < 4; ++j)
        {
            acc[j].sw = f[0][j];
            acc[j].sumL = f[1][j];
            acc[j].sumA = f[2][j];
            acc[j].sumD = f[3][j];
            acc[j].sumDet = f[4][j];
        }
    }
};

// Adds one sample of luminance L1 (the same in every lane: the four pixels
// share it) with each lane's spatial weight in sp.
template <ETonemapOperator OP>
inline void addSamples4(WindowSums4& acc, __m128i L1, __m128i L0d, __m128 sp)
{
    const __m128i D = _mm_sub_epi32(L0d, L1);
    const __m128i neg = _mm_srai_epi32(D, 31);
    const __m128i A = _mm_sub_epi32(_mm_xor_si128(D, neg), neg);
    alignas(16) int a[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(a), A);
    const __m128 t = _mm_setr_ps(RV_temp_table[a[0]], RV_temp_table[a[1]], RV_temp_table[a[2]], RV_temp_table[a[3]]);
    const __m128 w = _mm_mul_ps(sp, t);
    acc.sw = _mm_add_ps(acc.sw, w);
    acc.sumL = _mm_add_ps(acc.sumL, _mm_mul_ps(_mm_cvtepi32_ps(L1), w));
    acc.sumA = _mm_add_ps(acc.sumA, _mm_mul_ps(_mm_cvtepi32_ps(A), w));
    if constexpr (needsSignedSum(OP))
        acc.sumD = _mm_add_ps(acc.sumD, _mm_mul_ps(_mm_cvtepi32_ps(D), w));
    if constexpr (needsDetailSum(OP))
    {
        const __m128 sign = _mm_cvtepi32_ps(_mm_or_si128(neg, _mm_set1_epi32(1)));
        const __m128 t2 = _mm_setr_ps(RV_temp2_table[a[0]], RV_temp2_table[a[1]], RV_temp2_table[a[2]],
                                      RV_temp2_table[a[3]]);
        acc.sumDet = _mm_add_ps(acc.sumDet, _mm_mul_ps(_mm_mul_ps(sign, t2), w));
    }
}
#endif

// The pixel's colour and luminance (16-bit form L0, and clamped for indexing
// the range-weight table with differences).
struct PixelStart
{
    RV_float3 color0;
    float lum0;
    int L0, L0d;
};

inline PixelStart startPixel(const RowContext& cx, size_t at)
{
    const uint16_t* px = cx.source + at * 3;
    PixelStart p;
    const float R = (float)px[0] * RV_INV65535;
    const float G = (float)px[1] * RV_INV65535;
    const float B = (float)px[2] * RV_INV65535;
    p.color0 = RV_make_float3(R, G, B);
    if (cx.adaptive)
    {
        const uint16_t* mp = cx.colmap + at * 3;
        p.lum0 = ((float)mp[0] * kInv32767) * R + ((float)mp[1] * kInv32767) * G +
                 ((float)mp[2] * kInv32767) * B;
    }
    else
    {
        p.lum0 = cx.weights.x * R + cx.weights.y * G + cx.weights.z * B;
    }
    p.L0 = (int)(p.lum0 * 65535.0f);
    // Weights outside 0..1 must not lead outside the range-weight table.
    p.L0d = RV_iclamp(p.L0, 0, RV_TM_MAX_TABLE_INDEX);
    return p;
}

// Statistics, light compression, mapping, damping, edge protection, mask and
// output of one pixel.
template <ETonemapOperator OP>
inline void finishPixel(const RowContext& cx, const PixelStart& p, WindowSums acc, size_t at,
                        uint16_t* out)
{
    if (!(acc.sw > 0.0f))
    {
        // No sample in the window (k below L at the first row or column):
        // the pixel stands for its own neighbourhood.
        const uint16_t* px = cx.source + at * 3;
        acc = WindowSums{};
        acc.sw = 1.0f;
        acc.sumL = (float)p.L0d;
        acc.sumR += (float)px[0];
        acc.sumG += (float)px[1];
        acc.sumB += (float)px[2];
    }
    WindowStats st;
    const float inv = 1.0f / acc.sw;
    const float n = inv * RV_INV65535;
    st.lumsum = acc.sumL * n;
    st.lumdist = acc.sumA * n;
    if constexpr (needsSignedSum(OP))
        st.lumdelta = acc.sumD * n;
    if constexpr (needsDetailSum(OP))
        st.lumdet = acc.sumDet * inv;
    if constexpr (OP == eTMmeandiff)
        st.colora = RV_make_float3(acc.sumR * n, acc.sumG * n, acc.sumB * n);

    const RV_float3 color0b = RV_calcTMtonecompressionfromtable(p.color0, p.lum0, cx.licomp);
    RV_float3 colore = mapColour<OP>(color0b, p.lum0, p.L0, cx.s, st, cx.meanlogP);
    colore = RV_calcTMdampdark(color0b, colore, cx.weights, kDampBrightness, p.lum0);
    if (cx.edgeProtect)
        colore = RV_calcTMedgeprotect_table(color0b, colore, st.lumdist, cx.s);

    const float m = RV_temp3_table[p.L0 & 0xFFFF];
    const float u = 1.0f - m;
    out[0] = RV_ChannelFromUnit(p.color0.x * u + colore.x * m);
    out[1] = RV_ChannelFromUnit(p.color0.y * u + colore.y * m);
    out[2] = RV_ChannelFromUnit(p.color0.z * u + colore.z * m);
}
}  // namespace
#endif  // RV_TONEMAPPING_SHARED

// Runs of Lanes(df) neighbouring pixels of a row side by side, one lane
// each, for the windows that no side edge cuts (or wraps): every lane adds
// its samples in the order of addSample with the same single-precision
// operations, so it ends with the bits of one pixel at a time; the
// finishing steps are finishPixel's, side by side but for the operator's
// mapping, which goes one pixel at a time.
HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

using VF = hn::Vec<RV_DF>;
using VI = hn::Vec<RV_DI>;

// The lanes of a run (the driver pads the weight rows for them).
int wideLanes()
{
    return (int)hn::Lanes(RV_DF());
}

// One sample per lane: luminance L1 (for Surreal also the colour R, G, B)
// with each lane's spatial weight sp.
template <ETonemapOperator OP>
HWY_INLINE void addWideSample(VF& sw, VF& sumL, VF& sumA, VF& sumD, VF& sumDet, VF& sumR, VF& sumG, VF& sumB,
                              VI L1, VI L0d, VF sp, VF R, VF G, VF B)
{
    const RV_DF df;
    const VI D = hn::Sub(L0d, L1);
    const VI A = hn::Abs(D);
    const VF Af = hn::ConvertTo(df, A);
    // The table entries at A, computed as the table pass fills them
    // (1 / (a + 0.001) and sqrt(a), a = A / 65535; a division costs less
    // than a gather), 0 for the guard entries beyond 65535.
    const auto inTable = hn::RebindMask(df, hn::Lt(A, hn::Set(RV_DI(), 65536)));
    const VF a = hn::Mul(Af, hn::Set(df, RV_INV65535));
    const VF t = hn::IfThenElseZero(inTable, hn::Div(hn::Set(df, 1.0f), hn::Add(a, hn::Set(df, 0.001f))));
    const VF w = hn::Mul(sp, t);
    if constexpr (OP == eTMmeandiff)
    {
        sumR = hn::Add(sumR, hn::Mul(R, w));
        sumG = hn::Add(sumG, hn::Mul(G, w));
        sumB = hn::Add(sumB, hn::Mul(B, w));
    }
    else
    {
        (void)sumR, (void)sumG, (void)sumB, (void)R, (void)G, (void)B;
    }
    sw = hn::Add(sw, w);
    sumL = hn::Add(sumL, hn::Mul(hn::ConvertTo(df, L1), w));
    sumA = hn::Add(sumA, hn::Mul(Af, w));
    if constexpr (needsSignedSum(OP))
        sumD = hn::Add(sumD, hn::Mul(hn::ConvertTo(df, D), w));
    else
        (void)sumD;
    if constexpr (needsDetailSum(OP))
    {
        // (+-1 * t2) * w: the sign of D goes onto t2 exactly.
        const RV_DU du;
        const auto signBit = hn::And(hn::BitCast(du, D), hn::Set(du, 0x80000000u));
        const VF t2 = hn::BitCast(df, hn::Xor(hn::BitCast(du, hn::IfThenElseZero(inTable, hn::Sqrt(a))), signBit));
        sumDet = hn::Add(sumDet, hn::Mul(t2, w));
    }
    else
    {
        (void)sumDet;
    }
}

// RV_calcTMtonecompressionfromtable's blend of one channel in the bright lanes.
template <class M>
HWY_INLINE VF compressWide(M bright, VF a, VF b, VF c)
{
    const RV_DF df;
    const VF q = RV_Gather(df, RV_litemp_table, RV_TableIndex(df, c));
    return hn::IfThenElse(bright, hn::Add(hn::Mul(a, q), hn::Mul(b, c)), c);
}

// finishPixel for the run's pixels p (lanes with windows that hold a
// sample), written to out.
template <ETonemapOperator OP>
HWY_INLINE void finishWide(const RowContext& cx, const PixelStart* p, VF sw, VF sumL, VF sumA, VF sumD, VF sumDet,
                           VF sumR, VF sumG, VF sumB, uint16_t* out)
{
    const RV_DF df;
    const RV_DI di;
    const int lanes = (int)hn::Lanes(df);
    constexpr size_t kMax = hn::MaxLanes(RV_DF());
    HWY_ALIGN float c0[3][kMax];
    HWY_ALIGN float lum0[kMax];
    HWY_ALIGN int32_t L0[kMax];
    for (int j = 0; j < lanes; ++j)
    {
        c0[0][j] = p[j].color0.x;
        c0[1][j] = p[j].color0.y;
        c0[2][j] = p[j].color0.z;
        lum0[j] = p[j].lum0;
        L0[j] = p[j].L0;
    }
    const VF one = hn::Set(df, 1.0f);
    const VF zero = hn::Zero(df);
    const VF l0 = hn::Load(df, lum0);
    const VF r0 = hn::Load(df, c0[0]), g0 = hn::Load(df, c0[1]), b0 = hn::Load(df, c0[2]);

    // The statistics.
    const VF inv = hn::Div(one, sw);
    const VF n = hn::Mul(inv, hn::Set(df, RV_INV65535));
    const VF lumdist = hn::Mul(sumA, n);
    HWY_ALIGN float st[7][kMax];
    hn::Store(hn::Mul(sumL, n), df, st[0]);
    hn::Store(lumdist, df, st[1]);
    if constexpr (needsSignedSum(OP))
        hn::Store(hn::Mul(sumD, n), df, st[2]);
    else
        (void)sumD;
    if constexpr (needsDetailSum(OP))
        hn::Store(hn::Mul(sumDet, inv), df, st[3]);
    else
        (void)sumDet;
    if constexpr (OP == eTMmeandiff)
    {
        hn::Store(hn::Mul(sumR, n), df, st[4]);
        hn::Store(hn::Mul(sumG, n), df, st[5]);
        hn::Store(hn::Mul(sumB, n), df, st[6]);
    }
    else
    {
        (void)sumR, (void)sumG, (void)sumB;
    }

    // Light compression (RV_calcTMtonecompressionfromtable).
    VF rb = r0, gb = g0, bb = b0;
    {
        const float v = cx.licomp * 0.99f + 0.01f;
        const VF t = hn::Sub(l0, hn::Set(df, 1.0f - v));
        const auto bright = hn::Gt(t, zero);
        if (!hn::AllFalse(df, bright))
        {
            const VF a = hn::Div(t, hn::Set(df, v));
            const VF b = hn::Sub(one, a);
            rb = compressWide(bright, a, b, r0);
            gb = compressWide(bright, a, b, g0);
            bb = compressWide(bright, a, b, b0);
        }
    }

    // The operator's mapping, one pixel at a time.
    HWY_ALIGN float cb[3][kMax];
    HWY_ALIGN float ce[3][kMax];
    hn::Store(rb, df, cb[0]);
    hn::Store(gb, df, cb[1]);
    hn::Store(bb, df, cb[2]);
    for (int j = 0; j < lanes; ++j)
    {
        WindowStats s;
        s.lumsum = st[0][j];
        s.lumdist = st[1][j];
        if constexpr (needsSignedSum(OP))
            s.lumdelta = st[2][j];
        if constexpr (needsDetailSum(OP))
            s.lumdet = st[3][j];
        if constexpr (OP == eTMmeandiff)
            s.colora = RV_make_float3(st[4][j], st[5][j], st[6][j]);
        const RV_float3 e =
            mapColour<OP>(RV_make_float3(cb[0][j], cb[1][j], cb[2][j]), lum0[j], L0[j], cx.s, s, cx.meanlogP);
        ce[0][j] = e.x;
        ce[1][j] = e.y;
        ce[2][j] = e.z;
    }
    VF re = hn::Load(df, ce[0]), ge = hn::Load(df, ce[1]), be = hn::Load(df, ce[2]);

    // Damping (RV_calcTMdampdark).
    {
        const VF d = hn::Add(hn::Add(hn::Mul(re, hn::Set(df, cx.weights.x)), hn::Mul(ge, hn::Set(df, cx.weights.y))),
                             hn::Mul(be, hn::Set(df, cx.weights.z)));
        // d < 0 ? 0 : RV_min(1, d), the comparisons as written (d where it
        // is not a number).
        const VF a = hn::IfThenElse(hn::Lt(d, zero), zero, hn::IfThenElse(hn::Lt(one, d), one, d));
        const VF vb = hn::Sub(one, hn::Mul(a, hn::Set(df, kDampBrightness)));
        const VF h = hn::Sub(hn::Set(df, 0.5f), l0);
        const VF t = hn::Add(h, h);
        const VF t3 = hn::Mul(hn::Mul(t, t), t);
        const VF t6 = hn::Mul(t3, t3);
        const VF vd = hn::Sub(one, t6);
        const VF w0 = hn::Add(hn::Mul(hn::Sub(one, vb), vd), t6);
        const VF w1 = hn::Mul(vb, vd);
        re = hn::Add(hn::Mul(w0, rb), hn::Mul(w1, re));
        ge = hn::Add(hn::Mul(w0, gb), hn::Mul(w1, ge));
        be = hn::Add(hn::Mul(w0, bb), hn::Mul(w1, be));
    }
    // Edge protection (RV_calcTMedgeprotect_table).
    if (cx.edgeProtect)
    {
        const VF v = RV_Gather(df, RV_eptemp_table, RV_TableIndex(df, hn::Mul(lumdist, hn::Set(df, cx.s))));
        const VF u = hn::Sub(one, v);
        re = hn::Add(hn::Mul(u, rb), hn::Mul(v, re));
        ge = hn::Add(hn::Mul(u, gb), hn::Mul(v, ge));
        be = hn::Add(hn::Mul(u, bb), hn::Mul(v, be));
    }
    // The mask curve, and out.
    const VF m = RV_Gather(df, RV_temp3_table, hn::And(hn::Load(di, L0), hn::Set(di, 0xFFFF)));
    const VF u = hn::Sub(one, m);
    RV_StoreChannels(di, RV_UnitToChannel(df, hn::Add(hn::Mul(r0, u), hn::Mul(re, m))),
                     RV_UnitToChannel(df, hn::Add(hn::Mul(g0, u), hn::Mul(ge, m))),
                     RV_UnitToChannel(df, hn::Add(hn::Mul(b0, u), hn::Mul(be, m))), out);
}

// The pixels x.. of row y (rows g0..g1 of the grid) in runs of Lanes(df),
// up to xEnd (exclusive); the pixels' own samples last, with the centre's
// weight where the pixel is no grid node. A run with a window that holds no
// sample (sum of weights not above 0) is finished one pixel at a time.
// Returns the first pixel not done.
template <ETonemapOperator OP>
int rowRunsWide(const GridValues& v, const RowContext& cx, int y, int x, int xEnd, int g0, int g1, float centre)
{
    const RV_DF df;
    const RV_DI di;
    const int lanes = (int)hn::Lanes(df);
    // The weight rows are padded for runs of gridlanes pixels.
    if (lanes > v.gridlanes)
        return x;
    constexpr size_t kMax = hn::MaxLanes(RV_DF());
    const int sizex = cx.sizex, L = cx.L, far = v.gridfar;
    const size_t rowAt = (size_t)y * sizex;
    uint16_t* dstRow = v.dest + rowAt * 3;
    const bool rowOnGrid = y % L == 0;
    const VF zero = hn::Zero(df);
    for (; x + lanes <= xEnd; x += lanes)
    {
        PixelStart p[kMax];
        HWY_ALIGN int32_t l0d[kMax];
        HWY_ALIGN float own[kMax];
        for (int j = 0; j < lanes; ++j)
        {
            p[j] = startPixel(cx, rowAt + x + j);
            l0d[j] = p[j].L0d;
            own[j] = rowOnGrid && (x + j) % L == 0 ? 0.0f : centre;
        }
        const VI L0d = hn::Load(di, l0d);
        VF sw = zero, sumL = zero, sumA = zero, sumD = zero, sumDet = zero;
        VF sumR = hn::Set(df, 0.01f), sumG = sumR, sumB = sumR;
        for (int g = g0; g <= g1; g += L)
        {
            const int i = g - y + far;
            const int fx = v.gridfarx[i];
            // Lane j reads the weight of offset c - x - j at [x + j - c].
            const float* wrow = v.gridweights + (size_t)i * v.gridstride + v.gridhalf + x;
            const size_t rowBase = (size_t)g * sizex;
            const int c1 = RV_imin(sizex - 1, x + lanes - 1 + fx);
            for (int c = RV_OpGridUp(RV_imax(0, x - fx), L); c <= c1; c += L)
            {
                const VF sp = hn::LoadU(df, wrow - c);
                if constexpr (OP == eTMmeandiff)
                {
                    // The sample's colour and luminance, once for the run.
                    const uint16_t* n = cx.source + (rowBase + c) * 3;
                    int64_t lum;
                    if (cx.adaptive)
                    {
                        const uint16_t* nm = cx.colmap + (rowBase + c) * 3;
                        lum = ((int64_t)nm[0] * n[0] + (int64_t)nm[1] * n[1] + (int64_t)nm[2] * n[2]) >> 15;
                    }
                    else
                    {
                        lum = (cx.iwr * n[0] + cx.iwg * n[1] + cx.iwb * n[2]) >> 14;
                    }
                    const int L1 = lum < 0 ? 0 : (lum > 65535 ? 65535 : (int)lum);
                    addWideSample<OP>(sw, sumL, sumA, sumD, sumDet, sumR, sumG, sumB, hn::Set(di, L1), L0d, sp,
                                      hn::Set(df, (float)n[0]), hn::Set(df, (float)n[1]), hn::Set(df, (float)n[2]));
                }
                else
                {
                    addWideSample<OP>(sw, sumL, sumA, sumD, sumDet, sumR, sumG, sumB,
                                      hn::Set(di, (int32_t)cx.lumpic[rowBase + c]), L0d, sp, zero, zero, zero);
                }
            }
        }
        const VF ownWeights = hn::Load(df, own);
        if constexpr (OP == eTMmeandiff)
        {
            HWY_ALIGN int32_t l1[kMax];
            HWY_ALIGN float r[kMax];
            HWY_ALIGN float gr[kMax];
            HWY_ALIGN float b[kMax];
            for (int j = 0; j < lanes; ++j)
            {
                const uint16_t* n = cx.source + (rowAt + x + j) * 3;
                int64_t lum;
                if (cx.adaptive)
                {
                    const uint16_t* nm = cx.colmap + (rowAt + x + j) * 3;
                    lum = ((int64_t)nm[0] * n[0] + (int64_t)nm[1] * n[1] + (int64_t)nm[2] * n[2]) >> 15;
                }
                else
                {
                    lum = (cx.iwr * n[0] + cx.iwg * n[1] + cx.iwb * n[2]) >> 14;
                }
                l1[j] = lum < 0 ? 0 : (lum > 65535 ? 65535 : (int)lum);
                r[j] = (float)n[0];
                gr[j] = (float)n[1];
                b[j] = (float)n[2];
            }
            addWideSample<OP>(sw, sumL, sumA, sumD, sumDet, sumR, sumG, sumB, hn::Load(di, l1), L0d, ownWeights,
                              hn::Load(df, r), hn::Load(df, gr), hn::Load(df, b));
        }
        else
        {
            addWideSample<OP>(sw, sumL, sumA, sumD, sumDet, sumR, sumG, sumB,
                              hn::BitCast(di, RV_LoadU16(di, cx.lumpic + rowAt + x)), L0d, ownWeights, zero, zero,
                              zero);
        }
        uint16_t* dst = dstRow + (size_t)x * 3;
        if (hn::AllTrue(df, hn::Gt(sw, zero)))
        {
            finishWide<OP>(cx, p, sw, sumL, sumA, sumD, sumDet, sumR, sumG, sumB, dst);
            continue;
        }
        HWY_ALIGN float f[8][kMax];
        hn::Store(sw, df, f[0]);
        hn::Store(sumL, df, f[1]);
        hn::Store(sumA, df, f[2]);
        hn::Store(sumD, df, f[3]);
        hn::Store(sumDet, df, f[4]);
        hn::Store(sumR, df, f[5]);
        hn::Store(sumG, df, f[6]);
        hn::Store(sumB, df, f[7]);
        for (int j = 0; j < lanes; ++j)
        {
            WindowSums acc;
            acc.sw = f[0][j];
            acc.sumL = f[1][j];
            acc.sumA = f[2][j];
            acc.sumD = f[3][j];
            acc.sumDet = f[4][j];
            acc.sumR = f[5][j];
            acc.sumG = f[6][j];
            acc.sumB = f[7][j];
            finishPixel<OP>(cx, p[j], acc, rowAt + x + j, dst + (size_t)j * 3);
        }
    }
    return x;
}

// rowRunsWide of the operator op.
int tonemapRunsWide(int op, const GridValues& v, const RowContext& cx, int y, int x, int xEnd, int g0, int g1,
                    float centre)
{
    switch (op)
    {
    case eTMfattal:
        return rowRunsWide<eTMfattal>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMmeanlog:
        return rowRunsWide<eTMmeanlog>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMmeanexp:
        return rowRunsWide<eTMmeanexp>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMsigmoid:
        return rowRunsWide<eTMsigmoid>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMmeandiff:
        return rowRunsWide<eTMmeandiff>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMmeanlin:
        return rowRunsWide<eTMmeanlin>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMgradlum:
        return rowRunsWide<eTMgradlum>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMconstgradlum:
        return rowRunsWide<eTMconstgradlum>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMlummeangrad:
        return rowRunsWide<eTMlummeangrad>(v, cx, y, x, xEnd, g0, g1, centre);
    case eTMintense:
        return rowRunsWide<eTMintense>(v, cx, y, x, xEnd, g0, g1, centre);
    }
    return x;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();
#if HWY_ONCE
namespace
{
HWY_EXPORT(wideLanes);
HWY_EXPORT(tonemapRunsWide);

// The row task frame shared by the ten operators.
//
// The window lies on the picture's shared sample grid (see RV_OpGrid):
// rows g and columns c that are multiples of the step L, rows with
// |g - y| < k + L / 2 and in each row columns with |c - x| < hw + L / 2;
// samples beyond k - L / 2 (rows) or hw - L / 2 (columns) enter with a
// fraction that falls to 0 over one step, folded into the driver's weight rows (GridValues::gridweights). The picture's edges cut the window on the same grid; in
// panorama mode columns wrap round and rows are cut.
//
// The pixel itself joins the samples as the window's centre (unless it is a
// grid node, and so among them already). The range weight favours the
// levels nearest the pixel's own; without the pixel, along a smooth
// gradient the nearest grid row's level would lie 0 to L - 1 rows' worth of
// the gradient away, depending on where the pixel lies between grid rows,
// and "Tonemapping Fattal", whose range weight is the sharpest, would lay
// bands one step apart.
//
// Neighbouring pixels read the same samples, each with its own weight (0
// outside its window); they are done together, each keeping its own sums in
// the order of one pixel at a time, so the result is that of one pixel at a
// time: a run of the vector path's lanes where the vector paths run (and
// the finishing steps side by side too, rowRunsWide), else four (in the
// lanes of WindowSums4 for the operators that read the luminance picture).
template <ETonemapOperator OP>
void tonemapRows(TaskFuncParams tp)
{
    const GridValues& v = *static_cast<const GridValues*>(static_cast<const RV_TonemapValues*>(tp.values));
    const RV_Params* params = tp.params;
    RowContext cx;
    cx.sizex = v.sizex;
    cx.sizey = v.sizey;
    cx.k = v.kernelsize;
    cx.L = v.loopstep;
    cx.s = v.strength;
    cx.licomp = v.licomp;
    cx.panorama = v.panorama;
    cx.adaptive = v.adaptive;
    cx.edgeProtect = params->tmedgeprotectmul >= 0.001f;
    cx.weights = RV_make_float3(params->lumr, params->lumg, params->lumb);
    cx.iwr = (int)(params->lumr * 16384.0f);
    cx.iwg = (int)(params->lumg * 16384.0f);
    cx.iwb = (int)(params->lumb * 16384.0f);
    cx.source = v.source;
    cx.lumpic = v.lumpic;
    cx.colmap = v.colmap;
    cx.wrap = v.wrap;
    cx.meanlogP = 0.0f;
    if constexpr (OP == eTMmeanlog)
    {
        // log2(1 + v)^v at v = 0.999 s, once per call.
        const float vv = 0.999f * cx.s;
        const int Lv = (int)(vv * 65535.0f) & 0xFFFF;
        cx.meanlogP = RV_pow(RV_log2_table[Lv], vv);
    }
    const int sizex = cx.sizex;
    const int L = cx.L;
    const int far = v.gridfar;
    int farxMax = 0;
    for (int i = 0; i <= 2 * far; ++i)
        farxMax = RV_imax(farxMax, v.gridfarx[i]);
    // Panorama windows that stay inside the picture need no wrapping.
    const int wrapFreeStart = farxMax;
    const int wrapFreeEnd = sizex - 1 - farxMax;  // last pixel of a block
    // The kernel weight of the window's centre.
    const float centre = v.gridweights[(size_t)far * v.gridstride + v.gridhalf];
    const bool wide = RV_WideLanes();

    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const size_t rowAt = (size_t)y * sizex;
        uint16_t* dstRow = v.dest + rowAt * 3;
        const int g0 = RV_OpGridUp(RV_imax(0, y - far), L);
        const int g1 = RV_imin(cx.sizey - 1, y + far);
        // The pixel itself joins its window as the centre, unless it is a
        // grid node and so among the samples already.
        const bool rowOnGrid = y % L == 0;
        auto ownWeight = [&](int xx) { return rowOnGrid && xx % L == 0 ? 0.0f : centre; };

        int x = 0;
        bool wideTried = false;
        while (x < sizex)
        {
            if (wide && !wideTried && (!cx.panorama || x >= wrapFreeStart))
            {
                // Runs of the vector path up to the row's end (in panorama
                // mode to the last pixel whose window needs no wrapping).
                wideTried = true;
                const int end = cx.panorama ? wrapFreeEnd + 1 : sizex;
                x = HWY_DYNAMIC_DISPATCH(tonemapRunsWide)(OP, v, cx, y, x, end, g0, g1, centre);
                continue;
            }
#if defined(__SSE2__)
            if constexpr (OP != eTMmeandiff)
            {
                if (x + 4 <= sizex && (!cx.panorama || (x >= wrapFreeStart && x + 3 <= wrapFreeEnd)))
                {
                    PixelStart p[4];
                    WindowSums acc[4];
                    for (int j = 0; j < 4; ++j)
                        p[j] = startPixel(cx, rowAt + x + j);
                    WindowSums4 acc4;
                    const __m128i L0d = _mm_setr_epi32(p[0].L0d, p[1].L0d, p[2].L0d, p[3].L0d);
                    for (int g = g0; g <= g1; g += L)
                    {
                        const int i = g - y + far;
                        const int fx = v.gridfarx[i];
                        // Lane j reads the weight of offset c - x - j at [x + j - c].
                        const float* wrow = v.gridweights + (size_t)i * v.gridstride + v.gridhalf;
                        const uint16_t* lum = cx.lumpic + (size_t)g * sizex;
                        const int c1 = RV_imin(sizex - 1, x + 3 + fx);
                        for (int c = RV_OpGridUp(RV_imax(0, x - fx), L); c <= c1; c += L)
                            addSamples4<OP>(acc4, _mm_set1_epi32(lum[c]), L0d, _mm_loadu_ps(wrow + (x - c)));
                    }
                    const uint16_t* own = cx.lumpic + rowAt + x;
                    addSamples4<OP>(acc4, _mm_setr_epi32(own[0], own[1], own[2], own[3]), L0d,
                                    _mm_setr_ps(ownWeight(x), ownWeight(x + 1), ownWeight(x + 2), ownWeight(x + 3)));
                    acc4.to(acc);
                    for (int j = 0; j < 4; ++j)
                        finishPixel<OP>(cx, p[j], acc[j], rowAt + x + j, dstRow + (size_t)(x + j) * 3);
                    x += 4;
                    continue;
                }
            }
#endif
            if constexpr (OP == eTMmeandiff)
            {
                // Surreal reads colours: four pixels share each sample's
                // colour and luminance, one weight each.
                if (x + 4 <= sizex && (!cx.panorama || (x >= wrapFreeStart && x + 3 <= wrapFreeEnd)))
                {
                    PixelStart p[4];
                    WindowSums acc[4];
                    for (int j = 0; j < 4; ++j)
                        p[j] = startPixel(cx, rowAt + x + j);
                    for (int g = g0; g <= g1; g += L)
                    {
                        const int i = g - y + far;
                        const int fx = v.gridfarx[i];
                        const float* wrow = v.gridweights + (size_t)i * v.gridstride + v.gridhalf;
                        const size_t rowBase = (size_t)g * sizex;
                        const int c1 = RV_imin(sizex - 1, x + 3 + fx);
                        for (int c = RV_OpGridUp(RV_imax(0, x - fx), L); c <= c1; c += L)
                            for (int j = 0; j < 4; ++j)
                                addSample<OP>(acc[j], cx, p[j].L0d, rowBase + c, wrow[x + j - c]);
                    }
                    for (int j = 0; j < 4; ++j)
                        addSample<OP>(acc[j], cx, p[j].L0d, rowAt + x + j, ownWeight(x + j));
                    for (int j = 0; j < 4; ++j)
                        finishPixel<OP>(cx, p[j], acc[j], rowAt + x + j, dstRow + (size_t)(x + j) * 3);
                    x += 4;
                    continue;
                }
            }
            const PixelStart p = startPixel(cx, rowAt + x);
            WindowSums acc;
            for (int g = g0; g <= g1; g += L)
            {
                const int i = g - y + far;
                const int fx = v.gridfarx[i];
                const float* wrow = v.gridweights + (size_t)i * v.gridstride + v.gridhalf;
                const size_t rowBase = (size_t)g * sizex;
                int c0, c1;
                if (cx.panorama)
                {
                    c0 = RV_OpGridUp(x - fx, L);
                    c1 = x + fx;
                }
                else
                {
                    c0 = RV_OpGridUp(RV_imax(0, x - fx), L);
                    c1 = RV_imin(sizex - 1, x + fx);
                }
                for (int c = c0; c <= c1; c += L)
                {
                    const int col = cx.panorama ? cx.wrap[sizex + c] : c;
                    addSample<OP>(acc, cx, p.L0d, rowBase + col, wrow[x - c]);
                }
            }
            addSample<OP>(acc, cx, p.L0d, rowAt + x, ownWeight(x));
            finishPixel<OP>(cx, p, acc, rowAt + x, dstRow + (size_t)x * 3);
            ++x;
        }
    }
}

// How the ten drivers differ.
struct TonemapKind
{
    RV_TaskFunc tablePass;
    RV_TaskFunc rowTask;
    bool gaussianKernel;  // kernelscale 65535 / (2 k^2) instead of 1 / k^2
    bool surreal;         // no luminance picture; row task writes into the scratch
};

int runTonemap(const TonemapKind& kind, int width, int height, const uint16_t* source,
               uint16_t* dest, int destBytesPerPixel, RV_Params* params)
{
    (void)destBytesPerPixel;  // the row task always writes RGB16
    if (width <= 0 || height <= 0)
        return RV_OK;

    // Kernel half-width, sampling step and strength.
    const float radius = ((500.0f * params->p[0][0]) * params->previewscalingfactor) *
                         params->unit_kernel_multiplier;
    // Truncated; a broken block (not a number, beyond any int) must not overflow.
    const int kRaw = radius > 0.0f ? (int)RV_min(radius, 1.0e6f) : 0;
    const float strength =
        kind.surreal ? params->p[1][0] * 0.99f + 0.01f : params->p[1][0] + 0.001f;
    const float licomp = params->p[2][0];
    const float detail = params->p[3][0];
    const float microdetail = params->p[4][0];
    // A block without a loop step would give L = 0 for small radii.
    const int L = RV_imax(1, RV_calcLoopstep(params->loopstep, kRaw, params));
    int k = kRaw - kRaw % L;
    if (k <= 0)
        k = 1;
    if (k > RV_MAX_TM_KERNELSIZE)
        k = RV_MAX_TM_KERNELSIZE;
    const float kernelscale = kind.gaussianKernel
                                  ? 65535.0f / ((float)k * ((float)k + (float)k))
                                  : 1.0f / (float)(k * k);

    // Working memory first: nothing runs when any of it is missing.
    const size_t pixels = RV_SafeSize((size_t)width, (size_t)height);
    const size_t scratchBytes = RV_SafeSize(pixels, kind.surreal ? 6 : 2);
    if (scratchBytes == 0)
        return RV_ERR_NOMEM;
    void* scratch = RV_UpdateBuffer(scratchBytes);
    if (!scratch)
        return RV_ERR_NOMEM;
    const bool adaptive = RV_UI_GetAdaptiveLumPerPixelMode() > 0;
    RV_ScopedArray<uint16_t> colmap(adaptive ? RV_SafeSize(pixels, 3) : 0);
    if (adaptive && !colmap)
        return RV_ERR_NOMEM;
    const bool panorama = RV_UI_GetPanoramaMode() != 0;
    RV_ScopedArray<int> wrap(panorama ? RV_SafeSize((size_t)width, 3) : 0);
    if (panorama && !wrap)
        return RV_ERR_NOMEM;
    if (panorama)
        for (int i = 0; i < 3 * width; ++i)
            wrap[i] = i % width;

    if (adaptive)
        RV_calcTMcalcColmap(source, colmap.get(), width, height, 6, 6, params->p[0][0]);
    uint16_t* lumpic = static_cast<uint16_t*>(scratch);
    if (!kind.surreal)
        RV_calcPixelTMlumpic(width, height, source, lumpic, colmap.get(), params);

    // The kernel weights cover every column a window row can reach: the
    // rows' half-widths in `lx` may exceed k (k is trimmed to the grid).
    int reach = k;
    for (int ky = -k; ky <= k; ++ky)
        reach = RV_imax(reach, RV_iclamp(params->lx[RV_LX_CENTER + ky], 0, RV_MAX_TM_KERNELSIZE));
    RV_calcPixelTMkernelexptable(reach, kernelscale);

    // The window's weight rows on the shared sample grid: the kernel weight
    // of the offset (taken within -k..k and -reach..reach) times the
    // fractions of the rows beyond k and the columns beyond the row's
    // half-width, reversed, 0 beyond the row's last sample.
    // Full weight up to half a step inside k and the row's half-width, the
    // fraction falling over the step beyond: as many samples as the window
    // -k..k on a grid of its own, and the same reach on average.
    const int kFull = RV_imax(0, k - L / 2);
    const int far = RV_imin(kFull + L - 1, RV_MAX_TM_KERNELSIZE);
    const int hwLimit = panorama ? RV_imax(0, RV_imin(RV_MAX_TM_KERNELSIZE, width - L)) : RV_MAX_TM_KERNELSIZE;
    RV_ScopedArray<int> gridfarx(RV_SafeSize(2 * (size_t)far + 1, 1));
    if (!gridfarx)
        return RV_ERR_NOMEM;
    // Rows padded for a run of the vector path or four pixels.
    const int gridlanes = RV_imax(4, HWY_DYNAMIC_DISPATCH(wideLanes)());
    int gridhalf = 0;
    for (int ky = -far; ky <= far; ++ky)
    {
        const int hw = RV_imax(0, RV_iclamp(params->lx[RV_LX_CENTER + RV_iclamp(ky, -k, k)], 0, hwLimit) - L / 2);
        int fx = RV_imin(hw + L - 1, RV_MAX_TM_KERNELSIZE);
        if (panorama)
            fx = RV_imin(fx, width - 1);
        gridfarx[ky + far] = fx;
        gridhalf = RV_imax(gridhalf, fx + gridlanes - 1);
    }
    const int gridstride = 2 * gridhalf + 1;
    RV_ScopedArray<float> gridweights(RV_SafeSize(2 * (size_t)far + 1, (size_t)gridstride), true);
    if (!gridweights)
        return RV_ERR_NOMEM;
    for (int ky = -far; ky <= far; ++ky)
    {
        const int kw = RV_iclamp(ky, -k, k);
        const int hw = RV_imax(0, RV_iclamp(params->lx[RV_LX_CENTER + kw], 0, hwLimit) - L / 2);
        const float fy = RV_OpGridRamp(ky, kFull, L);
        const float* spatial = localexp[RV_LX_CENTER + kw] + RV_LX_CENTER;
        float* row = gridweights.get() + (size_t)(ky + far) * gridstride + gridhalf;
        const int fx = gridfarx[ky + far];
        for (int kx = -fx; kx <= fx; ++kx)
            row[-kx] = spatial[RV_iclamp(kx, -reach, reach)] * (fy * RV_OpGridRamp(kx, hw, L));
    }

    GridValues values;
    values.kernelscale = kernelscale;
    values.strength = strength;
    TaskFuncParams record{};
    record.params = params;
    record.values = static_cast<RV_TonemapValues*>(&values);
    if (kind.surreal)
        RV_RunBasic(RV_TaskPre2_calcPixelTMmeandiff, record, 65536);
    RV_RunBasic(kind.tablePass, record, 65536);

    RV_Pre_calcPixelLItable(licomp);
    RV_Pre_calcPixelEPtable(params->tmedgeprotectexp, params->tmedgeprotectmul);

    values.sizex = width;
    values.sizey = height;
    values.loopstep = L;
    values.kernelsize = k;
    values.source = source;
    values.dest = kind.surreal ? static_cast<uint16_t*>(scratch) : dest;
    values.lumpic = kind.surreal ? nullptr : lumpic;
    values.colmap = colmap.get();
    values.licomp = licomp;
    values.microdetail = microdetail;
    values.detail = detail;
    values.panorama = panorama;
    values.adaptive = adaptive;
    values.wrap = wrap.get();
    values.gridweights = gridweights.get();
    values.gridfarx = gridfarx.get();
    values.gridfar = far;
    values.gridhalf = gridhalf;
    values.gridstride = gridstride;
    values.gridlanes = gridlanes;

    // Rows are independent of each other: finer stripes let the faster
    // workers take more of them.
    RV_RunGroupedBalanced(kind.rowTask, record, height, 4, true);

    if (kind.surreal)
        std::memcpy(dest, scratch, pixels * 3 * sizeof(uint16_t));
    return RV_OK;
}
}  // namespace

// ---------------------------------------------------------------- row tasks

void RV_Task_calcPixelTMfattal_reduced(TaskFuncParams tp) { tonemapRows<eTMfattal>(tp); }
void RV_Task_calcPixelTMmeanlog_reduced(TaskFuncParams tp) { tonemapRows<eTMmeanlog>(tp); }
void RV_Task_calcPixelTMmeanexp_reduced(TaskFuncParams tp) { tonemapRows<eTMmeanexp>(tp); }
void RV_Task_calcPixelTMsigmoid_reduced(TaskFuncParams tp) { tonemapRows<eTMsigmoid>(tp); }
void RV_Task_calcPixelTMmeandiff_reduced(TaskFuncParams tp) { tonemapRows<eTMmeandiff>(tp); }
void RV_Task_calcPixelTMmeanlin_reduced(TaskFuncParams tp) { tonemapRows<eTMmeanlin>(tp); }
void RV_Task_calcPixelTMgradlum_reduced(TaskFuncParams tp) { tonemapRows<eTMgradlum>(tp); }
void RV_Task_calcPixelTMconstgradlum_reduced(TaskFuncParams tp)
{
    tonemapRows<eTMconstgradlum>(tp);
}
void RV_Task_calcPixelTMlummeangrad_reduced(TaskFuncParams tp)
{
    tonemapRows<eTMlummeangrad>(tp);
}
void RV_Task_calcPixelTMintense_reduced(TaskFuncParams tp) { tonemapRows<eTMintense>(tp); }

// ---------------------------------------------------------------- drivers

#define RV_TONEMAP_DRIVER(name, pass, task, gaussian, surreal)                                 \
    int name(int width, int height, const uint16_t* source, uint16_t* dest,                    \
             int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)                \
    {                                                                                          \
        (void)sourceBytesPerPixel;                                                             \
        static const TonemapKind kind{pass, task, gaussian, surreal};                          \
        return runTonemap(kind, width, height, source, dest, destBytesPerPixel, params);      \
    }

RV_TONEMAP_DRIVER(RV_calcPixelTMfattal, RV_TaskPre1_calcPixelTMfattal,
                  RV_Task_calcPixelTMfattal_reduced, false, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMintense, RV_TaskPre1_calcPixelTMintense,
                  RV_Task_calcPixelTMintense_reduced, false, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMlummeangrad, RV_TaskPre1_calcPixelTMlummeangrad,
                  RV_Task_calcPixelTMlummeangrad_reduced, false, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMsigmoid, RV_TaskPre1_calcPixelTMsigmoid,
                  RV_Task_calcPixelTMsigmoid_reduced, false, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMconstgradlum, RV_TaskPre1_calcPixelTMconstgradlum,
                  RV_Task_calcPixelTMconstgradlum_reduced, false, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMgradlum, RV_TaskPre1_calcPixelTMgradlum,
                  RV_Task_calcPixelTMgradlum_reduced, false, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMmeanexp, RV_TaskPre1_calcPixelTMmeanexp,
                  RV_Task_calcPixelTMmeanexp_reduced, true, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMmeanlin, RV_TaskPre1_calcPixelTMmeanlin,
                  RV_Task_calcPixelTMmeanlin_reduced, true, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMmeanlog, RV_TaskPre1_calcPixelTMmeanlog,
                  RV_Task_calcPixelTMmeanlog_reduced, true, false)
RV_TONEMAP_DRIVER(RV_calcPixelTMmeandiff, RV_TaskPre1_calcPixelTMmeandiff,
                  RV_Task_calcPixelTMmeandiff_reduced, false, true)

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls the ten bilateral tone mappers share; only the intensity's
// default differs between them.
#define RV_TM_BILATERAL_SLOTS(intensity)                                                          \
    {                                                                                          \
        RV_OpSlider("Radius", 1.0f, 500.0f, "px", 1.0f).captions("klein", "groß").radius(),    \
        RV_OpSlider("Intensität", 0.0f, 100.0f, "%", intensity).captions("niedrig", "hoch"),   \
        RV_OpSlider("Lichtkompression", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"), \
        RV_OpSlider("Makrodetail", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch").hidden(), \
        RV_OpSlider("Mikrodetail", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch").hidden(), \
        RV_OpSpline("Maskierung", 1.0f).picker(1),                                             \
        RV_OpCombo(),                                                                          \
        RV_OpGeometry(),                                                                       \
    }

// The controls of RV_calcPixelTMfattal.
constexpr RV_OpSlot s_tmFattalCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.65f);
constexpr RV_OpDescriptor s_tmFattalDescriptor = {"RV_calcPixelTMfattal", "Tonemapping Fattal", s_tmFattalCatalogueSlots, 8};

// The controls of RV_calcPixelTMmeanlog.
constexpr RV_OpSlot s_tmMeanlogCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.701f);
constexpr RV_OpDescriptor s_tmMeanlogDescriptor = {"RV_calcPixelTMmeanlog", "Tonemapping Mittelwert", s_tmMeanlogCatalogueSlots, 8};

// The controls of RV_calcPixelTMmeanexp.
constexpr RV_OpSlot s_tmMeanexpCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.701f);
constexpr RV_OpDescriptor s_tmMeanexpDescriptor = {"RV_calcPixelTMmeanexp", "Tonemapping Mittelwert-Exponent", s_tmMeanexpCatalogueSlots, 8};

// The controls of RV_calcPixelTMsigmoid.
constexpr RV_OpSlot s_tmSigmoidCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.701f);
constexpr RV_OpDescriptor s_tmSigmoidDescriptor = {"RV_calcPixelTMsigmoid", "Tonemapping Sigmoid", s_tmSigmoidCatalogueSlots, 8};

// The controls of RV_calcPixelTMmeandiff.
constexpr RV_OpSlot s_tmMeandiffCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.701f);
constexpr RV_OpDescriptor s_tmMeandiffDescriptor = {"RV_calcPixelTMmeandiff", "Tonemapping Surreal", s_tmMeandiffCatalogueSlots, 8};

// The controls of RV_calcPixelTMintense.
constexpr RV_OpSlot s_tmIntenseCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.50f);
constexpr RV_OpDescriptor s_tmIntenseDescriptor = {"RV_calcPixelTMintense", "Tonemapping Intensiv", s_tmIntenseCatalogueSlots, 8};

// The controls of RV_calcPixelTMmeanlin.
constexpr RV_OpSlot s_tmMeanlinCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.701f);
constexpr RV_OpDescriptor s_tmMeanlinDescriptor = {"RV_calcPixelTMmeanlin", "Tonemapping Quotient", s_tmMeanlinCatalogueSlots, 8};

// The controls of RV_calcPixelTMgradlum.
constexpr RV_OpSlot s_tmGradlumCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.601f);
constexpr RV_OpDescriptor s_tmGradlumDescriptor = {"RV_calcPixelTMgradlum", "Tonemapping Gradient-Luminanz", s_tmGradlumCatalogueSlots, 8};

// The controls of RV_calcPixelTMconstgradlum.
constexpr RV_OpSlot s_tmConstgradlumCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.601f);
constexpr RV_OpDescriptor s_tmConstgradlumDescriptor = {"RV_calcPixelTMconstgradlum", "Tonemapping Konstanter Gradient", s_tmConstgradlumCatalogueSlots, 8};

// The controls of RV_calcPixelTMlummeangrad.
constexpr RV_OpSlot s_tmLummeangradCatalogueSlots[] = RV_TM_BILATERAL_SLOTS(0.401f);
constexpr RV_OpDescriptor s_tmLummeangradDescriptor = {"RV_calcPixelTMlummeangrad", "Tonemapping Mittelwert-Gradient", s_tmLummeangradCatalogueSlots, 8};

constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelTMmeandiff", RV_calcPixelTMmeandiff, &s_tmMeandiffDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMmeanlog", RV_calcPixelTMmeanlog, &s_tmMeanlogDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMmeanlin", RV_calcPixelTMmeanlin, &s_tmMeanlinDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMmeanexp", RV_calcPixelTMmeanexp, &s_tmMeanexpDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMfattal", RV_calcPixelTMfattal, &s_tmFattalDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMgradlum", RV_calcPixelTMgradlum, &s_tmGradlumDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMconstgradlum", RV_calcPixelTMconstgradlum, &s_tmConstgradlumDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMsigmoid", RV_calcPixelTMsigmoid, &s_tmSigmoidDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE),
    RV_Kernel("RV_calcPixelTMlummeangrad", RV_calcPixelTMlummeangrad, &s_tmLummeangradDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE | RV_KERNEL_COARSER_STEP),
    RV_Kernel("RV_calcPixelTMintense", RV_calcPixelTMintense, &s_tmIntenseDescriptor)
        .geometry(7).spline(5).size(RV_KSIZE_SLOT0_SCALED, 500)
        .with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ADAPTIVE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_tonemapping, s_kernelRecords);
#endif  // HWY_ONCE
