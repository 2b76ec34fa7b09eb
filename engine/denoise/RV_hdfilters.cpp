// The HD filters: patch-based (non-local means) denoise and sharpen.
//
// A pixel's clean estimate m is the weighted mean over a diamond search
// window |tx - x| + |ty - y| <= L of candidate pixels; a candidate's weight is
// exp(-D^2 / h^2) from RV_temp_table, D being the mean squared difference of
// the diamond patches |dx| + |dy| <= K around candidate and pixel, weighted by
// a Gaussian of the offset and scaled to 0..65535. The denoisers output m,
// the sharpeners push the pixel away from it; both mix with the pixel by the
// masking curve (RV_temp2_table at the pixel's luminance).
//
// Chrominance forms (RV_calcPixelDeNoiseHD, RV_calcPixelHDSharpen): a patch
// distance and a weight per channel, on the RGB float plane (12 bytes per
// pixel in the scratch buffer); row stripes in batches of 16 T rows. Inside
// the borders the pixels of a row go through their common candidates side by
// side, their three channels as one run of samples.
// Luminance forms (RV_calcPixelDeNoiseLum{HD,UHD,IterHD,ClassHD},
// RV_calcPixel{HD,UHD}LumSharpen): one distance on the luminance weighs all
// three channels, on the RGBL float plane (16 bytes per pixel); row stripes
// of 8 rows in batches of T stripes (8 T when T takes the whole pool, so
// that faster workers take more of them), each task taking whole rows (a pixel's
// result depends on the plane alone, so any split gives the same bits; whole
// rows keep a worker's reads and writes on its own cache lines). Inside the
// borders the pixels of up to 8 rows of a task go through their common
// candidates side by side, on a copy of the search band's luminance rows
// (in one of a few rings the driver allocates before any task runs, one for
// each task that can run at a time; a task takes a free one when it starts
// and gives it back at its end); a
// candidate's squared differences and their products with the patch weights
// are taken once for all those rows.
//
// Windows and patches are clipped at the four borders: a pixel's patch keeps
// only the offsets inside the image, and candidates are restricted so that
// their patch, taken with the same offsets, lies inside as well. Away from
// the borders the full patch is used (the fast path); both paths sum in the
// same order, so they give the same bits. The side-by-side loops square each
// candidate's patch rows once and then sum the taps in patch order; they are
// built for AVX2 as well (RV_VECTOR_CLONES): same bits, twice the width. The
// luminance forms' candidate sums run in vector lanes as well, whose pixels
// fetch their range weights by gather (the table lookups are most of their
// cost).
//
// The luminance denoisers weigh each candidate by a round Gaussian of its
// distance from the pixel as well (WindowWeights, a = 0.4 L). Noise that lies
// well inside the range width (a flat sky: every candidate weighs about 1)
// would otherwise be averaged over the whole diamond alike, and the diamond's
// mean leaves what is left of the noise as a lattice of diamond- and X-shaped
// blotches (its transfer function has side lobes along the diagonals). With
// the taper the remaining noise is a fine, round grain. The sharpeners keep
// the plain mean over the diamond.
//
// Results are rounded to the nearest level (an unchanged pixel keeps its
// value exactly) and clamped to 0..65535. The row tasks read only the float
// plane, the class map and the tables, and write the destination directly,
// so source and destination may be one buffer.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/denoise/RV_hdfilters.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <atomic>
#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vector-inl.h"
#include "engine/core/RV_vector.h"
#include "engine/core/RV_vectorclones.h"

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
using namespace RV_Vector::HWY_NAMESPACE;

// The rows of a group for one candidate in vector lanes (see lumFastRows),
// the range weights fetched by gather: per pixel the same float operations in
// the same order as the loop there. `product` is lumFastRows' array, row k's
// products `rowStride` apart, `offset` the positions of the patch's `taps`
// taps in it; `rgb[k]` row k's red plane from the candidate's column on
// (green and blue one and two widths further), the sums `sumStride` apart
// per row. Takes the first n pixels of each row in whole runs and returns
// how many it did; the rest are left to lumFastRows' own loop.
int candidateRowsWide(const float* product, size_t rowStride, const int* offset, int taps, int count, int n,
                      float g, float scale, const float* const* rgb, int width, size_t sumStride, float* sr,
                      float* sg, float* sb, float* sw)
{
    const RV_DF df;
    const RV_DI di;
    const int lanes = (int)hn::Lanes(df);
    const int done = n - n % lanes;
    const auto vscale = hn::Set(df, scale), vg = hn::Set(df, g);
    const auto top = hn::Set(df, 65535.0f);
    for (int k = 0; k < count; ++k)
    {
        const float* pr = rgb[k];
        const float* pg = pr + width;
        const float* pb = pg + width;
        const float* row = product + (size_t)k * rowStride;
        float* ar = sr + (size_t)k * sumStride;
        float* ag = sg + (size_t)k * sumStride;
        float* ab = sb + (size_t)k * sumStride;
        float* aw = sw + (size_t)k * sumStride;
        for (int j = 0; j < done; j += lanes)
        {
            const float* base = row + j;
            auto e = hn::LoadU(df, base + offset[0]);
            for (int t = 1; t < taps; ++t)
                e = hn::Add(e, hn::LoadU(df, base + offset[t]));
            const auto d = hn::Mul(vscale, e);
            // RV_OpIndex16: 65535 from 65535 on, the truncation above 0,
            // else (and for a value that is not a number) 0.
            const auto full = hn::Ge(d, top);
            const auto inside = hn::AndNot(full, hn::Gt(d, hn::Zero(df)));
            const auto index =
                hn::IfThenElse(hn::RebindMask(di, full), hn::Set(di, 65535), RV_TruncateWhere(df, inside, d));
            const auto wt = hn::Mul(vg, RV_Gather(df, RV_temp_table, index));
            hn::StoreU(hn::Add(hn::LoadU(df, ar + j), hn::Mul(wt, hn::LoadU(df, pr + j))), df, ar + j);
            hn::StoreU(hn::Add(hn::LoadU(df, ag + j), hn::Mul(wt, hn::LoadU(df, pg + j))), df, ag + j);
            hn::StoreU(hn::Add(hn::LoadU(df, ab + j), hn::Mul(wt, hn::LoadU(df, pb + j))), df, ab + j);
            hn::StoreU(hn::Add(hn::LoadU(df, aw + j), wt), df, aw + j);
        }
    }
    return done;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace
{
HWY_EXPORT(candidateRowsWide);

bool s_generalPathOnly = false;

// ------------------------------------------------------------------ descriptors

const RV_OpSlot s_deNoiseHDSlots[] = {
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.3f).captions("scharf", "weich"),
    RV_OpSlider("Qualität", 1.0f, 10.0f, "", 0.223f).captions("1", "10"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_deNoiseUHDSlots[] = {
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.3f).captions("scharf", "weich"),
    RV_OpSlider("Qualität", 11.0f, 20.0f, "", 0.5f).captions("11", "20"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_deNoiseIterHDSlots[] = {
    RV_OpSlider("Schärfe", 0.0f, 1000.0f, "‰", 0.3f).captions("scharf", "weich"),
    RV_OpSlider("Qualität", 1.0f, 10.0f, "", 0.223f).captions("1", "10"),
    RV_OpSlider("Iterationen", 1.0f, 200.0f, "", 0.05f).captions("1", "200"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_sharpenHDSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Qualität", 1.0f, 10.0f, "", 0.223f).captions("1", "10"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_sharpenUHDSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 1000.0f, "‰", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Qualität", 11.0f, 20.0f, "", 0.5f).captions("11", "20"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

// ------------------------------------------------------------------ level tables

const int kPatchHD[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
const int kPatchOne[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const int kPatchTwo[10] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const int kSearchHD[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const int kSearchUHD[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// ------------------------------------------------------------------ patch weights

// The spatial Gaussian entry(dy, dx) = exp(-(dx^2 + dy^2) / a^2) for
// |dx|, |dy| <= K, built at the start of each row task call; N x N entries
// around the centre N / 2. `fullScale` is 65535 / (sum of the entries of the
// whole diamond patch), summed in patch order.
template <int N>
struct PatchWeights
{
    static constexpr int kCentre = N / 2;
    int K = 0, L = 0;
    float entry[N][N];
    float fullScale = 0;

    PatchWeights(const RV_HDValues& v, int maxL)
    {
        K = RV_imin(kCentre, RV_imax(0, v.K));
        L = RV_imin(maxL, RV_imax(0, v.L));
        const float inv = 1.0f / (v.a * v.a);
        for (int dy = -K; dy <= K; ++dy)
            for (int dx = -K; dx <= K; ++dx)
                entry[kCentre + dy][kCentre + dx] = expf(-(float)(dx * dx + dy * dy) * inv);
        float sum = 0.0f;
        for (int dy = -K; dy <= K; ++dy)
        {
            const int r = K - (dy < 0 ? -dy : dy);
            for (int dx = -r; dx <= r; ++dx)
                sum += at(dy, dx);
        }
        fullScale = 65535.0f / sum;
    }
    float at(int dy, int dx) const { return entry[kCentre + dy][kCentre + dx]; }
};

// The clipped patch extents of pixel (x, y) and its candidate window.
struct Window
{
    int kxs, kxe, kys, kye;  // patch offsets within the image
    int ty0, ty1;            // candidate rows
    bool fast;               // the whole window with its patches lies inside

    Window(int x, int y, int K, int L, int width, int height)
    {
        kxs = RV_imax(-K, -x);
        kxe = RV_imin(K, width - 1 - x);
        kys = RV_imax(-K, -y);
        kye = RV_imin(K, height - 1 - y);
        ty0 = RV_imax(0, y - L + kys) - kys;
        ty1 = RV_imin(height - 1, y + L + kye) - kye;
        fast = !s_generalPathOnly && x - L - K >= 0 && x + L + K <= width - 1 && y - L - K >= 0 &&
               y + L + K <= height - 1;
    }
    // Candidate columns of row ty: [*tx0, *tx1].
    void columns(int x, int y, int ty, int L, int width, int* tx0, int* tx1) const
    {
        const int lr = L - (ty > y ? ty - y : y - ty);
        *tx0 = RV_imax(x - lr, -kxs);
        *tx1 = RV_imin(x + lr, width - 1 - kxe);
    }
};

// 65535 / W for the clipped patch offsets (W = sum of their entries), or the
// full patch's scale on the fast path.
template <int N>
float patchScale(const PatchWeights<N>& pw, const Window& w)
{
    if (w.fast)
        return pw.fullScale;
    const int K = pw.K;
    float sum = 0.0f;
    for (int dy = w.kys; dy <= w.kye; ++dy)
    {
        const int r = K - (dy < 0 ? -dy : dy);
        const int dx0 = RV_imax(-r, w.kxs), dx1 = RV_imin(r, w.kxe);
        for (int dx = dx0; dx <= dx1; ++dx)
            sum += pw.at(dy, dx);
    }
    return 65535.0f / sum;
}

// The weight of a scaled patch distance (0..65535).
inline float rangeWeight(float d)
{
    return RV_temp_table[RV_OpIndex16(d)];
}

// The luminance denoisers' window weight of a candidate at (dx, dy) from the
// pixel, by its squared distance: exp(-(dx^2 + dy^2) / (0.4 L)^2) (at L = 2
// the neighbours 0.21, the diagonal ones 0.04, the diamond's tips 0.002);
// 1 everywhere for the sharpeners, which keep the plain mean. Built at the
// start of each row task call; inside the diamond dx^2 + dy^2 <= L^2.
struct WindowWeights
{
    static constexpr int kMaxR2 = 40 * 40;
    static constexpr float kScale = 0.4f;
    float byR2[kMaxR2 + 1];

    WindowWeights(int L, bool round)
    {
        const int top = RV_imin(kMaxR2, L * L);
        const float a = kScale * (float)L;
        const float inv = L > 0 ? 1.0f / (a * a) : 0.0f;
        for (int r2 = 0; r2 <= top; ++r2)
            byR2[r2] = round ? expf(-(float)r2 * inv) : 1.0f;
    }
    float at(int dx, int dy) const { return byR2[dx * dx + dy * dy]; }
};

// The masking weight of a pixel from its float channels.
inline float maskWeight(const RV_Params* params, float r, float g, float b)
{
    const float lum = params->lumr * r + params->lumg * g + params->lumb * b;
    return RV_temp2_table[RV_OpFixed(lum, 65535.0f) & 0xFFFF];
}

// A result on the 0..1 scale as a channel, rounded to the nearest level.
inline uint16_t toChannel(float x)
{
    return RV_ChannelFrom16(x * 65535.0f + 0.5f);
}

enum class Effect
{
    Denoise,    // m
    Sharpen,    // 2 c - m (chrominance form)
    LumSharpen  // c + 1.2 (c - m)
};

template <Effect E>
inline float effectOf(float c, float m)
{
    if (E == Effect::Denoise)
        return m;
    if (E == Effect::Sharpen)
        return 2.0f * c - m;
    return c + 1.2f * (c - m);
}

// ------------------------------------------------------------------ chrominance row task

// Pixels per chunk of the side-by-side fast paths.
constexpr int kChunk = 64;

// The taps of a diamond patch of radius KF as (row, column) offsets, in
// patch order (row by row, left to right), known at compile time.
template <int KF>
struct DiamondTaps
{
    static constexpr int kCount = 2 * KF * KF + 2 * KF + 1;
    int dy[kCount] = {};
    int dx[kCount] = {};

    constexpr DiamondTaps()
    {
        int n = 0;
        for (int y = -KF; y <= KF; ++y)
        {
            const int r = KF - (y < 0 ? -y : y);
            for (int x = -r; x <= r; ++x, ++n)
            {
                dy[n] = y;
                dx[n] = x;
            }
        }
    }
};


// Weighted squared differences of the three channels over the patch offsets
// (dy in [dy0, dy1], dx within the diamond and [dxs, dxe]), in patch order.
template <int N>
inline void chromaDistance(const PatchWeights<N>& pw, size_t rowFloats, const float* centre,
                           const float* cand, int dy0, int dy1, int dxs, int dxe, float e[3])
{
    const int K = pw.K;
    float er = 0.0f, eg = 0.0f, eb = 0.0f;
    for (int dy = dy0; dy <= dy1; ++dy)
    {
        const int r = K - (dy < 0 ? -dy : dy);
        const int dx0 = RV_imax(-r, dxs), dx1 = RV_imin(r, dxe);
        const ptrdiff_t off = (ptrdiff_t)dy * (ptrdiff_t)rowFloats;
        for (int dx = dx0; dx <= dx1; ++dx)
        {
            const float w = pw.at(dy, dx);
            const float* p = cand + off + dx * 3;
            const float* q = centre + off + dx * 3;
            const float d0 = p[0] - q[0], d1 = p[1] - q[1], d2 = p[2] - q[2];
            er += w * (d0 * d0);
            eg += w * (d1 * d1);
            eb += w * (d2 * d2);
        }
    }
    e[0] = er;
    e[1] = eg;
    e[2] = eb;
}

// The pixels of one chrominance row side by side, like the luminance fast
// path below: for x0 <= x < x1 every window and patch lies inside, so the
// pixels share their candidates and their visiting order. The three channels
// of a chunk's pixels are one flat run of samples (sample i is channel i mod 3
// of pixel i / 3), each keeping its own patch sum and weighted sums in the
// order of the per-pixel path (same bits; the loops over the run vectorise).
template <int KF, Effect E>
RV_VECTOR_CLONES void chromaFastRow(TaskFuncParams tp, const PatchWeights<41>& pw, int y, int x0, int x1)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const int width = v.width, L = pw.L;
    const size_t rowFloats = (size_t)width * 3;
    const float* P = v.plane;
    const float scale = pw.fullScale;
    constexpr int kCount = DiamondTaps<KF>::kCount;
    constexpr DiamondTaps<KF> taps{};
    constexpr int kRun = 3 * kChunk;
    float weight[kCount];
    for (int t = 0; t < kCount; ++t)
        weight[t] = pw.at(taps.dy[t], taps.dx[t]);
    // Squared differences of candidate and centre along the patch rows,
    // from column xc - KF on.
    float sq[2 * KF + 1][3 * (kChunk + 2 * KF)];
    float e[kRun], sum[kRun], wsum[kRun];
    const float* cen[2 * KF + 1];
    const float* candRows[2 * KF + 1];
    uint16_t* outRow = v.target + (size_t)y * rowFloats;
    for (int xc = x0; xc < x1; xc += kChunk)
    {
        const int n = x1 - xc < kChunk ? x1 - xc : kChunk;
        const int run = 3 * n, span = 3 * (n + 2 * KF);
        for (int r = 0; r <= 2 * KF; ++r)
            cen[r] = P + (size_t)(y - KF + r) * rowFloats + (size_t)(xc - KF) * 3;
        for (int i = 0; i < run; ++i)
            sum[i] = wsum[i] = 0.0f;
        for (int ty = y - L; ty <= y + L; ++ty)
        {
            const int lr = L - (ty > y ? ty - y : y - ty);
            for (int r = 0; r <= 2 * KF; ++r)
                candRows[r] = P + (size_t)(ty - KF + r) * rowFloats + (size_t)(xc - KF) * 3;
            for (int dx = -lr; dx <= lr; ++dx)
            {
                for (int r = 0; r <= 2 * KF; ++r)
                {
                    const float* cand = candRows[r] + dx * 3;
                    const float* centre = cen[r];
                    float* s = sq[r];
                    for (int i = 0; i < span; ++i)
                    {
                        const float d = cand[i] - centre[i];
                        s[i] = d * d;
                    }
                }
                for (int i = 0; i < run; ++i)
                {
                    float acc = 0.0f;
                    for (int t = 0; t < kCount; ++t)
                        acc += weight[t] * sq[taps.dy[t] + KF][i + 3 * (KF + taps.dx[t])];
                    e[i] = acc;
                }
                const float* cand = candRows[KF] + (KF + dx) * 3;
                for (int i = 0; i < run; ++i)
                {
                    const float wc = rangeWeight(scale * e[i]);
                    sum[i] += wc * cand[i];
                    wsum[i] += wc;
                }
            }
        }
        for (int j = 0; j < n; ++j)
        {
            const float* centre = P + (size_t)y * rowFloats + (size_t)(xc + j) * 3;
            const float m = maskWeight(tp.params, centre[0], centre[1], centre[2]);
            uint16_t* out = outRow + (size_t)(xc + j) * 3;
            for (int c = 0; c < 3; ++c)
            {
                const float mean = sum[3 * j + c] / wsum[3 * j + c];
                out[c] = toChannel(RV_OpMask(centre[c], effectOf<E>(centre[c], mean), m));
            }
        }
    }
}

template <Effect E>
void chromaRows(TaskFuncParams tp)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const PatchWeights<41> pw(v, 20);
    const int width = v.width, height = v.height, K = pw.K, L = pw.L;
    const size_t rowFloats = (size_t)width * 3;
    const float* P = v.plane;
    const int x0 = L + K, x1 = width - L - K;  // the row's pixels with uncut windows
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * rowFloats;
        const bool chunked = !s_generalPathOnly && (K == 1 || K == 2) && x1 > x0 && y - L - K >= 0 &&
                             y + L + K <= height - 1;
        for (int x = 0; x < width; ++x)
        {
            if (chunked && x == x0)
            {
                if (K == 1)
                    chromaFastRow<1, E>(tp, pw, y, x0, x1);
                else
                    chromaFastRow<2, E>(tp, pw, y, x0, x1);
                x = x1 - 1;
                continue;
            }
            const Window w(x, y, K, L, width, height);
            const float scale = patchScale(pw, w);
            const float* centre = P + (size_t)y * rowFloats + (size_t)x * 3;
            const int dy0 = w.fast ? -K : w.kys, dy1 = w.fast ? K : w.kye;
            const int dxs = w.fast ? -K : w.kxs, dxe = w.fast ? K : w.kxe;
            float sum[3] = {0.0f, 0.0f, 0.0f}, wsum[3] = {0.0f, 0.0f, 0.0f};
            for (int ty = w.ty0; ty <= w.ty1; ++ty)
            {
                int tx0, tx1;
                w.columns(x, y, ty, L, width, &tx0, &tx1);
                const float* row = P + (size_t)ty * rowFloats;
                for (int tx = tx0; tx <= tx1; ++tx)
                {
                    const float* cand = row + (size_t)tx * 3;
                    float e[3];
                    chromaDistance(pw, rowFloats, centre, cand, dy0, dy1, dxs, dxe, e);
                    for (int c = 0; c < 3; ++c)
                    {
                        const float wc = rangeWeight(scale * e[c]);
                        sum[c] += wc * cand[c];
                        wsum[c] += wc;
                    }
                }
            }
            const float m = maskWeight(tp.params, centre[0], centre[1], centre[2]);
            for (int c = 0; c < 3; ++c)
            {
                const float mean = sum[c] / wsum[c];
                out[x * 3 + c] = toChannel(RV_OpMask(centre[c], effectOf<E>(centre[c], mean), m));
            }
        }
    }
}

// ------------------------------------------------------------------ luminance row tasks

// Weighted squared luminance differences over the clipped patch (general
// path), in the order of FullPatch::distance.
template <int N>
inline float lumDistance(const PatchWeights<N>& pw, size_t rowFloats, const float* centre, const float* cand,
                         const Window& w)
{
    const int K = pw.K;
    float e = 0.0f;
    for (int dy = w.kys; dy <= w.kye; ++dy)
    {
        const int r = K - (dy < 0 ? -dy : dy);
        const int dx0 = RV_imax(-r, w.kxs), dx1 = RV_imin(r, w.kxe);
        const ptrdiff_t off = (ptrdiff_t)dy * (ptrdiff_t)rowFloats;
        for (int dx = dx0; dx <= dx1; ++dx)
        {
            const float d = cand[off + dx * 4 + 3] - centre[off + dx * 4 + 3];
            e += pw.at(dy, dx) * (d * d);
        }
    }
    return e;
}

// The fast path's patch sum for radius KF with the centre's luminances and
// the entries gathered in patch order.
template <int KF>
struct FullPatch
{
    static constexpr int kCount = 2 * KF * KF + 2 * KF + 1;
    ptrdiff_t offset[kCount];
    float weight[kCount];
    float centre[kCount];

    template <int N>
    void build(const PatchWeights<N>& pw, size_t rowFloats)
    {
        int n = 0;
        for (int dy = -KF; dy <= KF; ++dy)
        {
            const int r = KF - (dy < 0 ? -dy : dy);
            for (int dx = -r; dx <= r; ++dx, ++n)
            {
                offset[n] = (ptrdiff_t)dy * (ptrdiff_t)rowFloats + dx * 4 + 3;
                weight[n] = pw.at(dy, dx);
            }
        }
    }
    void load(const float* pixel)
    {
        for (int n = 0; n < kCount; ++n)
            centre[n] = pixel[offset[n]];
    }
    float distance(const float* cand) const
    {
        float e = 0.0f;
        for (int n = 0; n < kCount; ++n)
        {
            const float d = cand[offset[n]] - centre[n];
            e += weight[n] * (d * d);
        }
        return e;
    }
};

// The luminance tasks' batches hold this many stripes per worker (see
// RV_OpRun::rowPassBalanced): a batch waits for its last stripe, so short
// stripes keep that wait short.
constexpr int kBalanceShare = 8;

// A ring of the luminance tasks: the lowest one not in use, marked in use
// (-1 when all are busy: the task then takes the general path, with the
// same bits); handed back with releaseRing.
int acquireRing(std::atomic<uint32_t>* busy, int rings)
{
    if (!busy)
        return -1;
    uint32_t seen = busy->load(std::memory_order_relaxed);
    for (;;)
    {
        int free = 0;
        while (free < rings && (seen & (1u << free)) != 0)
            ++free;
        if (free >= rings)
            return -1;
        if (busy->compare_exchange_weak(seen, seen | (1u << free), std::memory_order_acquire,
                                        std::memory_order_relaxed))
            return free;
    }
}

void releaseRing(std::atomic<uint32_t>* busy, int ring)
{
    if (busy && ring >= 0)
        busy->fetch_and(~(1u << ring), std::memory_order_release);
}

// Candidates of a search window of radius 40 (the luminance tasks' bound).
constexpr int kMaxCandidates = 2 * 40 * 40 + 2 * 40 + 1;

enum class Gate
{
    None,
    Class
};

// The taps of a diamond patch of radius KF by their squared distance
// r2 = dx^2 + dy^2 from the centre: PatchWeights gives every tap of one r2
// the same float, so the product of a tap's weight and a square is the same
// for all taps of that class.
constexpr int tapClassCount(int KF)
{
    int count = 0;
    int seen[64] = {};
    for (int y = -KF; y <= KF; ++y)
    {
        const int r = KF - (y < 0 ? -y : y);
        for (int x = -r; x <= r; ++x)
        {
            const int r2 = x * x + y * y;
            bool known = false;
            for (int i = 0; i < count; ++i)
                known = known || seen[i] == r2;
            if (!known)
                seen[count++] = r2;
        }
    }
    return count;
}

template <int KF>
struct TapClasses
{
    static constexpr int kCount = DiamondTaps<KF>::kCount;
    static constexpr int kClasses = tapClassCount(KF);
    int r2[kClasses] = {};   // r2 of each class
    int first[kClasses] = {};  // a tap of each class
    int cls[kCount] = {};    // class of each tap

    constexpr TapClasses()
    {
        const DiamondTaps<KF> taps{};
        int count = 0;
        for (int t = 0; t < kCount; ++t)
        {
            const int rr = taps.dx[t] * taps.dx[t] + taps.dy[t] * taps.dy[t];
            int c = 0;
            while (c < count && r2[c] != rr)
                ++c;
            if (c == count)
            {
                r2[count] = rr;
                first[count] = t;
                ++count;
            }
            cls[t] = c;
        }
    }
};

// Rows of one stripe that go through their candidates together on the fast
// path (the search band's rows in the ring: 2 (L + K) + kGroup).
constexpr int kGroup = 8;

// The fast path of `count` consecutive rows y0.. for the pixels x0 <= x < x1,
// all of whose windows and patches lie inside: every such pixel has the same
// candidates in the same order, so the pixels go through them side by side,
// in chunks of a row's pixels, all rows of the group at once. Per candidate,
// the squared luminance differences along the rows of the group's patches
// are taken once and multiplied once by each of the patch's weights (a patch
// row of one pixel is another row's neighbour patch row); each pixel then
// sums its taps' products in patch order and adds its weighted candidate,
// keeping its own sums in the order of the per-pixel path (same bits; the
// loops over the chunk's pixels vectorise). `ring` holds the rows of the
// search band as four planes, luminance, red, green and blue: row ty's at
// ring[(ty mod rows) * 4 width], one width after another.
template <int KF, Effect E>
RV_WIDE_VECTOR_CLONES void lumFastRows(TaskFuncParams tp, const PatchWeights<11>& pw, const WindowWeights& ww,
                                  const FullPatch<KF>& full, const float* ring, int y0, int count, int x0, int x1,
                                  bool gather)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const int width = v.width, L = pw.L, rows = v.ringRows;
    const size_t rowFloats = (size_t)width * 4;
    const float* P = v.plane;
    const float scale = pw.fullScale;
    auto lumRow = [&](int ty) { return ring + (size_t)(ty % rows) * (size_t)width * 4; };
    constexpr int kCount = FullPatch<KF>::kCount;
    constexpr DiamondTaps<KF> taps{};
    constexpr TapClasses<KF> classes{};
    constexpr int kClasses = TapClasses<KF>::kClasses;
    constexpr int kSpan = kChunk + 2 * KF;
    constexpr int kBand = kGroup + 2 * KF;
    float weight[kClasses];
    for (int c = 0; c < kClasses; ++c)
        weight[c] = full.weight[classes.first[c]];
    // Per candidate: product[c][r][i] = weight of class c times the squared
    // difference of candidate and centre on patch row y0 - KF + r, column
    // xc - KF + i.
    float product[kClasses][kBand][kSpan];
    // The centre rows of the group's patches, from column xc - KF on.
    const float* cen[kBand];
    float sr[kGroup][kChunk], sg[kGroup][kChunk], sb[kGroup][kChunk], sw[kGroup][kChunk];
    const int band = count + 2 * KF;
    // The taps' places in `product` for the vector lanes.
    int offset[kCount];
    for (int t = 0; t < kCount; ++t)
        offset[t] = (classes.cls[t] * kBand + KF + taps.dy[t]) * kSpan + KF + taps.dx[t];
    for (int xc = x0; xc < x1; xc += kChunk)
    {
        const int n = x1 - xc < kChunk ? x1 - xc : kChunk;
        const int span = n + 2 * KF;
        for (int r = 0; r < band; ++r)
            cen[r] = lumRow(y0 - KF + r) + xc - KF;
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < n; ++j)
                sr[k][j] = sg[k][j] = sb[k][j] = sw[k][j] = 0.0f;
        for (int dy = -L; dy <= L; ++dy)
        {
            const int lr = L - (dy < 0 ? -dy : dy);
            for (int dx = -lr; dx <= lr; ++dx)
            {
                for (int r = 0; r < band; ++r)
                {
                    const float* cand = lumRow(y0 - KF + r + dy) + xc - KF + dx;
                    const float* centre = cen[r];
                    for (int i = 0; i < span; ++i)
                    {
                        const float e = cand[i] - centre[i];
                        const float s = e * e;
                        for (int c = 0; c < kClasses; ++c)
                            product[c][r][i] = weight[c] * s;
                    }
                }
                const float g = ww.at(dx, dy);
                int done = 0;  // the pixels of each row the vector lanes took
                if (gather)
                {
                    const float* rgb[kGroup];
                    for (int k = 0; k < count; ++k)
                        rgb[k] = lumRow(y0 + k + dy) + (size_t)width + xc + dx;
                    done = HWY_DYNAMIC_DISPATCH(candidateRowsWide)(&product[0][0][0], kSpan, offset, kCount, count,
                                                                   n, g, scale, rgb, width, kChunk, &sr[0][0],
                                                                   &sg[0][0], &sb[0][0], &sw[0][0]);
                    if (done == n)
                        continue;
                }
                for (int k = 0; k < count; ++k)
                {
                    const float* pr = lumRow(y0 + k + dy) + (size_t)width + xc + dx;
                    const float* pg = pr + width;
                    const float* pb = pg + width;
                    float* ar = sr[k];
                    float* ag = sg[k];
                    float* ab = sb[k];
                    float* aw = sw[k];
                    for (int j = done; j < n; ++j)
                    {
                        // The patch sum starts at +0, and every product is
                        // +0 or more: the first tap's product is the sum.
                        float e = product[classes.cls[0]][k + KF + taps.dy[0]][j + KF + taps.dx[0]];
                        for (int t = 1; t < kCount; ++t)
                            e += product[classes.cls[t]][k + KF + taps.dy[t]][j + KF + taps.dx[t]];
                        const float wt = g * rangeWeight(scale * e);
                        ar[j] += wt * pr[j];
                        ag[j] += wt * pg[j];
                        ab[j] += wt * pb[j];
                        aw[j] += wt;
                    }
                }
            }
        }
        for (int k = 0; k < count; ++k)
        {
            const int y = y0 + k;
            uint16_t* outRow = v.target + (size_t)y * width * 3;
            for (int j = 0; j < n; ++j)
            {
                const float* centre = P + (size_t)y * rowFloats + (size_t)(xc + j) * 4;
                const float m = maskWeight(tp.params, centre[0], centre[1], centre[2]);
                const float inv = 1.0f / sw[k][j];
                const float mean[3] = {sr[k][j] * inv, sg[k][j] * inv, sb[k][j] * inv};
                uint16_t* out = outRow + (size_t)(xc + j) * 3;
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = toChannel(RV_OpMask(centre[ch], effectOf<E>(centre[ch], mean[ch]), m));
            }
        }
    }
}

template <int KF, Effect E, Gate G>
void lumRows(TaskFuncParams tp)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    RV_HDValues local = v;
    local.K = KF;  // the task serves its own patch radius
    const PatchWeights<11> pw(local, 40);
    const int width = v.width, height = v.height, L = pw.L;
    const size_t rowFloats = (size_t)width * 4;
    const float* P = v.plane;
    const uint16_t* cls = v.classmap;
    const int theta = RV_OpFixed(v.h + 0.02f, 65535.0f);
    FullPatch<KF> full;
    full.build(pw, rowFloats);
    const WindowWeights ww(L, E == Effect::Denoise);
    float dist[kMaxCandidates];  // the fast path's distances, in visiting order
    // The task's luminance rows and chunk distances (Gate::None only), in a
    // ring no other running task uses.
    const int ringIndex = G == Gate::None && v.lumring ? acquireRing(v.ringsBusy, v.ringStripes) : -1;
    float* ring = ringIndex >= 0 ? v.lumring + (size_t)ringIndex * v.ringStride : nullptr;
    const int x0 = L + KF, x1 = width - L - KF;  // the row's pixels with uncut windows
    int loadedTo = -1;                            // rows up to this one are in the ring
    int groupEnd = tp.ystart;                     // rows before this one had their fast path
    const bool gather = RV_WideLanes();
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* outRow = v.target + (size_t)y * width * 3;
        const bool chunked = ring && !s_generalPathOnly && x1 > x0 && y - L - KF >= 0 &&
                             y + L + KF <= height - 1 && 2 * (L + KF) + 1 <= v.ringRows;
        if (chunked && y >= groupEnd)
        {
            // This row and the following ones of the task that take the fast
            // path, as many as the ring holds the search band of.
            const int count = RV_imin(RV_imin(kGroup, v.ringRows - 2 * (L + KF)),
                                      RV_imin(tp.yend, height - L - KF) - y);
            const int last = y + count - 1;
            for (int r = RV_imax(y - L - KF, loadedTo + 1); r <= last + L + KF; ++r)
            {
                float* dst = ring + (size_t)(r % v.ringRows) * (size_t)width * 4;
                const float* src = P + (size_t)r * rowFloats;
                for (int c = 0; c < 4; ++c)
                {
                    const int from = (c + 3) % 4;  // l, r, g, b
                    for (int x = 0; x < width; ++x)
                        dst[(size_t)c * width + x] = src[(size_t)x * 4 + from];
                }
            }
            loadedTo = last + L + KF;
            lumFastRows<KF, E>(tp, pw, ww, full, ring, y, count, x0, x1, gather);
            groupEnd = y + count;
        }
        for (int x = 0; x < width; ++x)
        {
            if (chunked && x == x0)
            {
                x = x1 - 1;  // done by lumFastRows
                continue;
            }
            const Window w(x, y, KF, L, width, height);
            const float* centre = P + (size_t)y * rowFloats + (size_t)x * 4;
            float sr = 0.0f, sg = 0.0f, sb = 0.0f, sw = 0.0f;
            if (w.fast)
            {
                full.load(centre);
                const float scale = pw.fullScale;
                int n = 0;
                const uint16_t* c0 = cls ? cls + ((size_t)y * width + x) * 2 : nullptr;
                for (int ty = w.ty0; ty <= w.ty1; ++ty)
                {
                    int tx0, tx1;
                    w.columns(x, y, ty, L, width, &tx0, &tx1);
                    const float* row = P + (size_t)ty * rowFloats;
                    for (int tx = tx0; tx <= tx1; ++tx)
                    {
                        if (G == Gate::Class)
                        {
                            const uint16_t* ct = cls + ((size_t)ty * width + tx) * 2;
                            const int dr = (int)c0[0] - (int)ct[0], dm = (int)c0[1] - (int)ct[1];
                            if ((dr < 0 ? -dr : dr) >= theta || (dm < 0 ? -dm : dm) >= theta)
                                continue;
                        }
                        dist[n++] = scale * full.distance(row + (size_t)tx * 4);
                    }
                }
                n = 0;
                for (int ty = w.ty0; ty <= w.ty1; ++ty)
                {
                    int tx0, tx1;
                    w.columns(x, y, ty, L, width, &tx0, &tx1);
                    const float* row = P + (size_t)ty * rowFloats;
                    for (int tx = tx0; tx <= tx1; ++tx)
                    {
                        if (G == Gate::Class)
                        {
                            const uint16_t* ct = cls + ((size_t)ty * width + tx) * 2;
                            const int dr = (int)c0[0] - (int)ct[0], dm = (int)c0[1] - (int)ct[1];
                            if ((dr < 0 ? -dr : dr) >= theta || (dm < 0 ? -dm : dm) >= theta)
                                continue;
                        }
                        const float wt = ww.at(tx - x, ty - y) * rangeWeight(dist[n++]);
                        const float* p = row + (size_t)tx * 4;
                        sr += wt * p[0];
                        sg += wt * p[1];
                        sb += wt * p[2];
                        sw += wt;
                    }
                }
            }
            else
            {
                const float scale = patchScale(pw, w);
                for (int ty = w.ty0; ty <= w.ty1; ++ty)
                {
                    int tx0, tx1;
                    w.columns(x, y, ty, L, width, &tx0, &tx1);
                    const float* row = P + (size_t)ty * rowFloats;
                    for (int tx = tx0; tx <= tx1; ++tx)
                    {
                        const float* p = row + (size_t)tx * 4;
                        const float wt =
                            ww.at(tx - x, ty - y) * rangeWeight(scale * lumDistance(pw, rowFloats, centre, p, w));
                        sr += wt * p[0];
                        sg += wt * p[1];
                        sb += wt * p[2];
                        sw += wt;
                    }
                }
            }
            const float m = maskWeight(tp.params, centre[0], centre[1], centre[2]);
            const float inv = 1.0f / sw;
            const float mean[3] = {sr * inv, sg * inv, sb * inv};
            uint16_t* out = outRow + (size_t)x * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = toChannel(RV_OpMask(centre[c], effectOf<E>(centre[c], mean[c]), m));
        }
    }
    releaseRing(v.ringsBusy, ringIndex);
}

// ------------------------------------------------------------------ drivers

int runChroma(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params, RV_TaskFunc task)
{
    RV_HDValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useDestinationTarget(3 * sizeof(float)))
        return RV_ERR_NOMEM;
    v.plane = run.planes<float>();
    v.h = RV_HDRangeWidth(params, 0.27f);
    v.curveSlot = 2;
    run.tablePass(RV_TaskPre2_calcPixelDeNoiseHD);
    // The float plane row by row, in the row pass's balanced stripes.
    run.rowPass(RV_TaskPre1_calcPixelDeNoiseHD, 0);
    v.level = RV_HDLevel(params->p[1][0]);
    v.a = 1.0f;
    v.K = kPatchHD[v.level];
    v.L = kSearchHD[v.level];
    run.rowPass(task, v.level > 4 ? 1 : 4, 16);
    return run.finish();
}

struct LumPlan
{
    float factor;          // 0.09 (denoise and sharpen alike)
    const int* patch;      // K by level
    const int* search;     // L by level
    int curveSlot;
    RV_TaskFunc k1, k2;
    bool classMap;
};

int runLuminance(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                 const LumPlan& plan)
{
    RV_HDValues v;
    std::atomic<uint32_t> ringsBusy{0};
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useDestinationTarget(4 * sizeof(float)))
        return RV_ERR_NOMEM;
    v.plane = run.planes<float>();
    if (plan.classMap)
    {
        v.classmap = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 2));
        if (!v.classmap)
            return RV_ERR_NOMEM;
    }
    v.h = RV_HDRangeWidth(params, plan.factor);
    v.curveSlot = plan.curveSlot;
    v.level = RV_HDLevel(params->p[1][0]);
    v.a = 1.0f;
    v.K = plan.patch[v.level];
    v.L = plan.search[v.level];
    if (!plan.classMap)
    {
        // Per stripe: the rows of the search band of a group of rows, as
        // four planes (l, r, g, b).
        const int L = RV_imin(40, RV_imax(0, v.L));
        v.ringRows = 2 * (L + v.K) + kGroup;
        // One ring per task that can run at once: every pool thread and the
        // waiting caller, which may run a task itself.
        v.ringStripes = RV_imin(32, RV_imax(RV_StripeCount(), CKernelThreads::PoolThreads()) + 1);
        v.ringsBusy = &ringsBusy;
        v.ringStride = RV_SafeSize((size_t)v.ringRows * 4, (size_t)width);
    }
    // Not cleared: a task writes every row of its ring before it reads it,
    // and its first rows are the first touch of the ring's pages on the task's
    // own thread instead of a clearing of all rings before the pass.
    const RV_ScopedArray<float> ring(plan.classMap ? 0 : RV_SafeSize(v.ringStride, (size_t)v.ringStripes));
    if (!plan.classMap)
    {
        v.lumring = ring.get();
        if (!v.lumring)
            return RV_ERR_NOMEM;
    }
    run.tablePass(RV_TaskPre2_calcPixelDeNoiseLumHD);
    // The float plane and the class map row by row, in the row pass's
    // balanced stripes.
    run.rowPass(RV_TaskPre1_calcPixelDeNoiseLumHD, 0);
    if (plan.classMap)
        run.rowPass(RV_TaskPre1_calcPixelDeNoiseLumClassHD, 0);

    run.rowPassBalanced(v.K == 1 ? plan.k1 : plan.k2, kBalanceShare, 1, 8);
    return run.finish();
}
}  // namespace

// h = (1 - (1 - ps)^0.5) (s^2 ps factor) + 0.000001; a value that is not a
// number (a preview factor above 1) gives the narrowest width.
float RV_HDRangeWidth(const RV_Params* params, float factor)
{
    const float s = params->p[0][0];
    const float ps = params->previewscalingfactor;
    const float h = (1.0f - powf(1.0f - ps, 0.5f)) * (s * s * ps * factor) + 0.000001f;
    return h == h ? h : 0.000001f;
}

// (int)(q * 9 + 0.1), kept within the ten levels.
int RV_HDLevel(float q)
{
    const float l = q * 9.0f + 0.1f;
    if (l >= 9.0f)
        return 9;
    return l > 0.0f ? (int)l : 0;
}

void RV_HDSetGeneralPathOnly(bool on)
{
    s_generalPathOnly = on;
}

const RV_OpDescriptor RV_DeNoiseHDDescriptor = {"RV_calcPixelDeNoiseHD", "Entrauschen Chrominance (HD)",
                                                s_deNoiseHDSlots, 5};
const RV_OpDescriptor RV_DeNoiseLumHDDescriptor = {"RV_calcPixelDeNoiseLumHD", "Entrauschen Luminance (HD)",
                                                   s_deNoiseHDSlots, 5};
const RV_OpDescriptor RV_DeNoiseLumUHDDescriptor = {"RV_calcPixelDeNoiseLumUHD", "Entrauschen Luminance (UHD)",
                                                    s_deNoiseUHDSlots, 5};
const RV_OpDescriptor RV_DeNoiseLumIterHDDescriptor = {"RV_calcPixelDeNoiseLumIterHD",
                                                       "Entrauschen Luminance (HD iter)", s_deNoiseIterHDSlots, 6};
const RV_OpDescriptor RV_DeNoiseLumClassHDDescriptor = {"RV_calcPixelDeNoiseLumClassHD", nullptr,
                                                        s_deNoiseHDSlots, 5};
const RV_OpDescriptor RV_HDSharpenDescriptor = {"RV_calcPixelHDSharpen", "Schärfen Chrominance (HD)",
                                                s_sharpenHDSlots, 5};
const RV_OpDescriptor RV_HDLumSharpenDescriptor = {"RV_calcPixelHDLumSharpen", "Schärfen Luminance (HD)",
                                                   s_sharpenHDSlots, 5};
const RV_OpDescriptor RV_UHDLumSharpenDescriptor = {"RV_calcPixelUHDLumSharpen", "Schärfen Luminance (UHD)",
                                                    s_sharpenUHDSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelDeNoiseHD", RV_calcPixelDeNoiseHD, &RV_DeNoiseHDDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_QUALITY)
        .cpuFlag(&forceCPU_RV_calcPixelDeNoiseHD),
    RV_Kernel("RV_calcPixelDeNoiseLumHD", RV_calcPixelDeNoiseLumHD, &RV_DeNoiseLumHDDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_QUALITY)
        .cpuFlag(&forceCPU_RV_calcPixelDeNoiseLumHD),
    RV_Kernel("RV_calcPixelDeNoiseLumClassHD", RV_calcPixelDeNoiseLumClassHD, &RV_DeNoiseLumClassHDDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelDeNoiseLumIterHD", RV_calcPixelDeNoiseLumIterHD, &RV_DeNoiseLumIterHDDescriptor)
        .geometry(5).spline(3).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_QUALITY)
        .cpuFlag(&forceCPU_RV_calcPixelDeNoiseLumHD),
    RV_Kernel("RV_calcPixelDeNoiseLumUHD", RV_calcPixelDeNoiseLumUHD, &RV_DeNoiseLumUHDDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_ULTRA),
    RV_Kernel("RV_calcPixelHDSharpen", RV_calcPixelHDSharpen, &RV_HDSharpenDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_QUALITY)
        .cpuFlag(&forceCPU_RV_calcPixelHDSharpen),
    RV_Kernel("RV_calcPixelHDLumSharpen", RV_calcPixelHDLumSharpen, &RV_HDLumSharpenDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_QUALITY)
        .cpuFlag(&forceCPU_RV_calcPixelHDLumSharpen),
    RV_Kernel("RV_calcPixelUHDLumSharpen", RV_calcPixelUHDLumSharpen, &RV_UHDLumSharpenDescriptor)
        .geometry(4).spline(2).size(RV_KSIZE_FIXED, 80).with(RV_KERNEL_SLOW_ULTRA),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_hdfilters, s_kernelRecords);

// ------------------------------------------------------------------ passes

// Range weights exp(-(i / 65535)^2 / h^2) and the masking curve of slot 2.
void RV_TaskPre2_calcPixelDeNoiseHD(TaskFuncParams tp)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const float c = 1.0f / (v.h * v.h);
    for (int i = tp.ystart; i < tp.yend; ++i)
    {
        const float f = (float)i;
        RV_temp_table[i] = expf(-(f * (f * RV_INV65535) * RV_INV65535) * c);
    }
    const int slot = RV_imin(RV_PARAM_SLOTS - 1, RV_imax(0, v.curveSlot));
    RV_OpFillTable(RV_OpCurveTable(RV_temp2_table, tp.params->p[slot]), tp.ystart, tp.yend);
}

void RV_TaskPre2_calcPixelDeNoiseLumHD(TaskFuncParams tp)
{
    RV_TaskPre2_calcPixelDeNoiseHD(tp);
}

// The RGB float plane: every 16-bit value times 1/65535.
void RV_TaskPre1_calcPixelDeNoiseHD(TaskFuncParams tp)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const size_t n = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * n;
        float* plane = v.plane + (size_t)y * n;
        for (size_t i = 0; i < n; ++i)
            plane[i] = (float)src[i] * RV_INV65535;
    }
}

// The RGBL float plane: r, g, b and l = r lumr + g lumg + b lumb.
void RV_TaskPre1_calcPixelDeNoiseLumHD(TaskFuncParams tp)
{
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const float wr = tp.params->lumr, wg = tp.params->lumg, wb = tp.params->lumb;
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        float* plane = v.plane + (size_t)y * width * 4;
        for (size_t x = 0; x < width; ++x)
        {
            const float r = (float)src[x * 3] * RV_INV65535;
            const float g = (float)src[x * 3 + 1] * RV_INV65535;
            const float b = (float)src[x * 3 + 2] * RV_INV65535;
            plane[x * 4] = r;
            plane[x * 4 + 1] = g;
            plane[x * 4 + 2] = b;
            plane[x * 4 + 3] = r * wr + g * wg + b * wb;
        }
    }
}

// The class map: range and mean of the 16-bit luminances of the radius-2
// diamond, coordinates clamped into the image.
void RV_TaskPre1_calcPixelDeNoiseLumClassHD(TaskFuncParams tp)
{
    static const int kOffsets[13][2] = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 0},
                                        {0, 1},  {0, 2},   {1, -1}, {1, 0},  {1, 1},  {2, 0}};
    const RV_HDValues& v = RV_OpValuesOf<RV_HDValues>(tp);
    const int width = v.width, height = v.height;
    uint16_t* cls = const_cast<uint16_t*>(v.classmap);
    for (int y = tp.ystart; y < tp.yend; ++y)
        for (int x = 0; x < width; ++x)
        {
            int hi = 0, lo = 65535, sum = 0;
            for (const auto& o : kOffsets)
            {
                const int yy = RV_imin(height - 1, RV_imax(0, y + o[0]));
                const int xx = RV_imin(width - 1, RV_imax(0, x + o[1]));
                const int l = RV_OpIndex(v.plane[((size_t)yy * width + xx) * 4 + 3]);
                hi = l > hi ? l : hi;
                lo = l < lo ? l : lo;
                sum += l;
            }
            uint16_t* rec = cls + ((size_t)y * width + x) * 2;
            rec[0] = (uint16_t)(hi - lo);
            rec[1] = (uint16_t)(sum / 13);
        }
}

// ------------------------------------------------------------------ row tasks

void RV_Task_calcPixelDeNoiseHDReduced(TaskFuncParams tp)
{
    chromaRows<Effect::Denoise>(tp);
}
void RV_Task_calcPixelHDSharpenReduced(TaskFuncParams tp)
{
    chromaRows<Effect::Sharpen>(tp);
}
void RV_Task_calcPixelDeNoiseLumHDk1Reduced(TaskFuncParams tp)
{
    lumRows<1, Effect::Denoise, Gate::None>(tp);
}
void RV_Task_calcPixelDeNoiseLumHDk2Reduced(TaskFuncParams tp)
{
    lumRows<2, Effect::Denoise, Gate::None>(tp);
}
void RV_Task_calcPixelDeNoiseLumClassHDk2Reduced(TaskFuncParams tp)
{
    lumRows<2, Effect::Denoise, Gate::Class>(tp);
}
void RV_Task_calcPixelHDLumSharpenk1Reduced(TaskFuncParams tp)
{
    lumRows<1, Effect::LumSharpen, Gate::None>(tp);
}
void RV_Task_calcPixelHDLumSharpenk2Reduced(TaskFuncParams tp)
{
    lumRows<2, Effect::LumSharpen, Gate::None>(tp);
}

// ------------------------------------------------------------------ operators

int RV_calcPixelDeNoiseHD(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    return runChroma(width, height, source, dest, params, RV_Task_calcPixelDeNoiseHDReduced);
}

int RV_calcPixelHDSharpen(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                          RV_Params* params)
{
    return runChroma(width, height, source, dest, params, RV_Task_calcPixelHDSharpenReduced);
}

int RV_calcPixelDeNoiseLumHD(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    const LumPlan plan{0.09f, kPatchHD, kSearchHD, 2, RV_Task_calcPixelDeNoiseLumHDk1Reduced,
                       RV_Task_calcPixelDeNoiseLumHDk2Reduced, false};
    return runLuminance(width, height, source, dest, params, plan);
}

int RV_calcPixelDeNoiseLumUHD(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    const LumPlan plan{0.09f, kPatchTwo, kSearchUHD, 2, RV_Task_calcPixelDeNoiseLumHDk2Reduced,
                       RV_Task_calcPixelDeNoiseLumHDk2Reduced, false};
    return runLuminance(width, height, source, dest, params, plan);
}

int RV_calcPixelDeNoiseLumIterHD(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                 RV_Params* params)
{
    const LumPlan plan{0.09f, kPatchOne, kSearchHD, 3, RV_Task_calcPixelDeNoiseLumHDk1Reduced,
                       RV_Task_calcPixelDeNoiseLumHDk1Reduced, false};
    return runLuminance(width, height, source, dest, params, plan);
}

int RV_calcPixelDeNoiseLumClassHD(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                  RV_Params* params)
{
    const LumPlan plan{0.09f, kPatchHD, kSearchHD, 2, RV_Task_calcPixelDeNoiseLumHDk1Reduced,
                       RV_Task_calcPixelDeNoiseLumClassHDk2Reduced, true};
    return runLuminance(width, height, source, dest, params, plan);
}

int RV_calcPixelHDLumSharpen(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    const LumPlan plan{0.09f, kPatchHD, kSearchHD, 2, RV_Task_calcPixelHDLumSharpenk1Reduced,
                       RV_Task_calcPixelHDLumSharpenk2Reduced, false};
    return runLuminance(width, height, source, dest, params, plan);
}

int RV_calcPixelUHDLumSharpen(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    const LumPlan plan{0.09f, kPatchTwo, kSearchUHD, 2, RV_Task_calcPixelHDLumSharpenk2Reduced,
                       RV_Task_calcPixelHDLumSharpenk2Reduced, false};
    return runLuminance(width, height, source, dest, params, plan);
}
#endif  // HWY_ONCE
