// Median and gap-fill denoise on the 3 x 3 window of every pixel.
//
// "Entrauschen (Median)" (RV_calcPixelDeNoiseMedian, type "enhance",
// pano 1): slot 0 "Schärfe" (0..100 %, default 0.5) the strength k, slot 1
// the curve "Maskierung"; combo and geometry are not read. Each channel
// becomes the median of that channel over the nine pixels (sorted columns of
// three inside, the exchange network of 19 steps at the edges), mixed as med k + c (1 - k), then with the pixel by the mask
// at its float luminance. Passes: curve table, row task into a work
// image in the scratch buffer (progress after every 8th batch), copied at the end.
//
// "Entrauschen (Gap Fill)" (RV_calcPixelDeNoiseGapfill, "enhance", pano 1):
// slot 0 "Grenzwert" (0..100 %, 0.25) the threshold T; slot 1 "Iterationen"
// (1..10, 0.3): N = trunc(9 slot 1 + 0.1) + 1 (default 3); slot 2 "Glätten"
// (0..100 %, 0) the smoothing S; slot 3 "Maskierung". In iteration j the
// threshold and smoothing are T (N - j) / N and S (N - j) / N; a pixel whose
// largest luminance difference d to the window lies in [min(0.02, Tj / 4),
// Tj) becomes mean Sj + median (1 - Sj), masked; flat pixels and strong edges
// stay. Iterations alternate between the scratch buffer and a heap image; a
// progress report after each; the last result is copied into the destination.
//
// Edge rows and columns repeat; in panorama mode the columns wrap. Both run
// in place. Result 0, -1 when a buffer cannot be had (nothing written), -2
// without a buffer.
#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <cstring>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_vectorclones.h"

namespace
{
const RV_OpSlot s_medianSlots[] = {
    RV_OpSlider("Schärfe", 0.0f, 100.0f, "%", 0.5f).captions("scharf", "weich"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_gapfillSlots[] = {
    RV_OpSlider("Grenzwert", 0.0f, 100.0f, "%", 0.25f).captions("gering", "hoch"),
    RV_OpSlider("Iterationen", 1.0f, 10.0f, "", 0.3f).captions("1", "10"),
    RV_OpSlider("Glätten", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct MedianValues : RV_OpValues
{
    float strength = 0;   // median: k
    float threshold = 0;  // gap fill: Tj
    float smoothing = 0;  // gap fill: Sj
};

// The nine samples of channel ch around column x: rows[3] are the three rows,
// columns[3] the three pixel offsets (x * 3).
inline void gather(const uint16_t* const rows[3], const int columns[3], int ch, uint16_t v[9])
{
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            v[j * 3 + i] = rows[j][columns[i] + ch];
}

void windowRows(const RV_OpValues& v, int y, const uint16_t* const image, const uint16_t* rows[3])
{
    int above, below;
    RV_OpSideRows(y, v.height, &above, &below);
    const size_t stride = (size_t)v.width * 3;
    rows[0] = image + (size_t)above * stride;
    rows[1] = image + (size_t)y * stride;
    rows[2] = image + (size_t)below * stride;
}

void windowColumns(const RV_OpValues& v, int x, int columns[3])
{
    int left, right;
    RV_OpSideColumns(x, v.width, v.panorama, &left, &right);
    columns[0] = left * 3;
    columns[1] = x * 3;
    columns[2] = right * 3;
}
}  // namespace

const RV_OpDescriptor RV_DeNoiseMedianDescriptor = {"RV_calcPixelDeNoiseMedian", "Entrauschen (Median)",
                                                    s_medianSlots, 4};
const RV_OpDescriptor RV_DeNoiseGapfillDescriptor = {"RV_calcPixelDeNoiseGapfill", "Entrauschen (Gap Fill)",
                                                     s_gapfillSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelDeNoiseMedian", RV_calcPixelDeNoiseMedian, &RV_DeNoiseMedianDescriptor)
        .geometry(3).spline(1).size(RV_KSIZE_FIXED, 1).idle(RV_KIDLE_SLOT0_OFF)
        .with(RV_KERNEL_NO_SCALING).cpuFlag(&forceCPU_RV_calcPixelDeNoiseMedian),
    RV_Kernel("RV_calcPixelDeNoiseGapfill", RV_calcPixelDeNoiseGapfill, &RV_DeNoiseGapfillDescriptor)
        .geometry(5).spline(3).size(RV_KSIZE_FIXED, 1)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_mediandenoise, s_kernelRecords);

uint16_t RV_Median9(uint16_t v[9])
{
    static const unsigned char kNetwork[19][2] = {{1, 2}, {4, 5}, {7, 8}, {0, 1}, {3, 4}, {6, 7}, {1, 2},
                                                  {4, 5}, {7, 8}, {0, 3}, {5, 8}, {4, 7}, {3, 6}, {1, 4},
                                                  {2, 5}, {4, 7}, {4, 2}, {6, 4}, {4, 2}};
    for (const auto& e : kNetwork)
    {
        const uint16_t a = v[e[0]], b = v[e[1]];
        v[e[0]] = a < b ? a : b;
        v[e[1]] = a < b ? b : a;
    }
    return v[4];
}

int RV_GapfillIterations(float slider)
{
    return RV_imin(9, RV_imax(0, RV_OpFixed(slider * 9.0f + 0.1f, 1.0f))) + 1;
}

// ------------------------------------------------------------------ median

namespace
{
// Samples per block of the median rows (a multiple of 3: whole pixels).
constexpr int kMedianBlock = 768;

inline uint16_t min16(uint16_t a, uint16_t b)
{
    return a < b ? a : b;
}
inline uint16_t max16(uint16_t a, uint16_t b)
{
    return a < b ? b : a;
}
inline uint16_t median3(uint16_t a, uint16_t b, uint16_t c)
{
    return max16(min16(a, b), min16(max16(a, b), c));
}

// The 3 x 3 medians of the samples [begin, end) of a row (interleaved RGB,
// begin >= 3, end <= stride - 3: the neighbours of sample j are j - 3 and
// j + 3) into med[0 .. end - begin). Each column of three is sorted once into
// low, middle and high; the median of the nine is then the median of the
// highest low, the middle middle and the lowest high, the same value the
// exchange network finds.
RV_VECTOR_CLONES void medianSamples(const uint16_t* __restrict r0, const uint16_t* __restrict r1,
                                    const uint16_t* __restrict r2, int begin, int end, uint16_t* __restrict med)
{
    uint16_t lo[kMedianBlock + 6], mid[kMedianBlock + 6], hi[kMedianBlock + 6];
    const int n = end - begin;
    const int first = begin - 3;
    for (int k = 0; k < n + 6; ++k)
    {
        const uint16_t a = r0[first + k], b = r1[first + k], c = r2[first + k];
        const uint16_t l = min16(a, b), h = max16(a, b);
        lo[k] = min16(l, c);
        hi[k] = max16(h, c);
        mid[k] = max16(l, min16(h, c));
    }
    for (int j = 0; j < n; ++j)
    {
        const uint16_t highestLow = max16(max16(lo[j], lo[j + 3]), lo[j + 6]);
        const uint16_t lowestHigh = min16(min16(hi[j], hi[j + 3]), hi[j + 6]);
        const uint16_t middle = median3(mid[j], mid[j + 3], mid[j + 6]);
        med[j] = median3(highestLow, middle, lowestHigh);
    }
}
}  // namespace

namespace
{
// The strength and the mask mix of the samples [0, 3 n) of a row's inner
// pixels, from their medians `med` and the pixels `centre`: o = med k +
// c (1 - k), then o mk + c (1 - mk) where the mask mk of the pixel's float
// luminance is below 1. The mask is looked up per pixel first, so that the
// sample loop runs side by side (same operations, same bits).
RV_VECTOR_CLONES void blendSamples(const uint16_t* __restrict centre, const uint16_t* __restrict med, int n,
                                   const float* __restrict mask, float lumr, float lumg, float lumb, float k,
                                   uint16_t* __restrict out)
{
    float mk[kMedianBlock];
    for (int i = 0; i < n; ++i)
    {
        const uint16_t* c = centre + 3 * i;
        const float m = mask[RV_OpIndex16(lumr * (float)c[0] + lumg * (float)c[1] + lumb * (float)c[2])];
        mk[3 * i] = mk[3 * i + 1] = mk[3 * i + 2] = m;
    }
    const float rest = 1.0f - k;
    for (int j = 0; j < 3 * n; ++j)
    {
        const float c = (float)centre[j];
        const float m = mk[j];
        float o = (float)med[j] * k + c * rest;
        o = m < 1.0f ? o * m + c * (1.0f - m) : o;
        out[j] = o > 65535.0f ? (uint16_t)65535 : (o > 0.0f ? (uint16_t)(int)o : (uint16_t)0);
    }
}
}  // namespace

// Mask in RV_temp2_table; target = the work image. The medians of the inner
// columns come a block at a time from medianSamples, those of the edge
// columns (repeated or wrapped) from the exchange network.
void RV_Task_calcPixelDeNoiseMedianReduced(TaskFuncParams tp)
{
    const MedianValues& v = RV_OpValuesOf<MedianValues>(tp);
    const RV_Params* p = tp.params;
    const float k = v.strength;
    const float* mask = RV_temp2_table;
    const int stride = v.width * 3;
    uint16_t med[kMedianBlock];
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* rows[3];
        windowRows(v, y, v.source, rows);
        uint16_t* out = v.target + (size_t)y * stride;
        // One pixel from its medians m[0..2].
        auto blend = [&](int x, const uint16_t* m) {
            const uint16_t* centre = rows[1] + x * 3;
            const float c[3] = {(float)centre[0], (float)centre[1], (float)centre[2]};
            const int L = RV_OpIndex16(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            const float mk = mask[L];
            for (int ch = 0; ch < 3; ++ch)
            {
                float o = (float)m[ch] * k + c[ch] * (1.0f - k);
                if (mk < 1.0f)
                    o = o * mk + c[ch] * (1.0f - mk);
                out[x * 3 + ch] = RV_OpToChannel16(o);
            }
        };
        auto edge = [&](int x) {
            int columns[3];
            windowColumns(v, x, columns);
            uint16_t m[3];
            for (int ch = 0; ch < 3; ++ch)
            {
                uint16_t s[9];
                gather(rows, columns, ch, s);
                m[ch] = RV_Median9(s);
            }
            blend(x, m);
        };
        edge(0);
        for (int x0 = 1; x0 < v.width - 1; x0 += kMedianBlock / 3)
        {
            const int x1 = RV_imin(v.width - 1, x0 + kMedianBlock / 3);
            medianSamples(rows[0], rows[1], rows[2], x0 * 3, x1 * 3, med);
            blendSamples(rows[1] + x0 * 3, med, x1 - x0, mask, p->lumr, p->lumg, p->lumb, k, out + x0 * 3);
        }
        if (v.width > 1)
            edge(v.width - 1);
    }
}

int RV_calcPixelDeNoiseMedian(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    MedianValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.radius = 1;
    v.strength = params->p[0][0];
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[1])});
    run.rowPass(RV_Task_calcPixelDeNoiseMedianReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ gap fill

// Mask in RV_temp2_table; source and target of the current iteration.
void RV_Task_calcPixelDeNoiseGapfillReduced(TaskFuncParams tp)
{
    const MedianValues& v = RV_OpValuesOf<MedianValues>(tp);
    const RV_Params* p = tp.params;
    const RV_OpLumWeights w(p);
    const float T = v.threshold, S = v.smoothing;
    const float lower = RV_min(0.02f, T * 0.25f);
    const float* mask = RV_temp2_table;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* rows[3];
        windowRows(v, y, v.source, rows);
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x)
        {
            int columns[3];
            windowColumns(v, x, columns);
            const uint16_t* centre = rows[1] + x * 3;
            float c[3] = {(float)centre[0] * RV_INV65535, (float)centre[1] * RV_INV65535,
                          (float)centre[2] * RV_INV65535};
            const int L0 = RV_OpIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            int64_t spread = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    int64_t d = w.luminance(rows[j] + columns[i]) - L0;
                    d = d < 0 ? -d : d;
                    spread = d > spread ? d : spread;
                }
            const float d = (float)spread * RV_INV65535;
            if (T > d && d >= lower)
            {
                const float m = mask[L0];
                for (int ch = 0; ch < 3; ++ch)
                {
                    uint16_t s[9];
                    gather(rows, columns, ch, s);
                    int sum = 0;
                    for (int i = 0; i < 9; ++i)
                        sum += s[i];
                    const float mean = (float)sum / 9.0f * RV_INV65535;
                    const float med = (float)RV_Median9(s) * RV_INV65535;
                    c[ch] = c[ch] * (1.0f - m) + (mean * S + med * (1.0f - S)) * m;
                }
            }
            for (int ch = 0; ch < 3; ++ch)
                out[x * 3 + ch] = RV_OpToChannel(c[ch]);
        }
    }
}

int RV_calcPixelDeNoiseGapfill(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    MedianValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    uint16_t* B = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    if (!B || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    uint16_t* A = v.target;
    v.radius = 1;
    run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[3])});
    const int N = RV_GapfillIterations(params->p[1][0]);
    const float T = params->p[0][0], S = params->p[2][0];
    for (int j = 0; j < N; ++j)
    {
        v.threshold = T * (float)(N - j) / (float)N;
        v.smoothing = S * (float)(N - j) / (float)N;
        v.source = j == 0 ? source : (j % 2 == 1 ? A : B);
        v.target = j % 2 == 0 ? A : B;
        run.rowPass(RV_Task_calcPixelDeNoiseGapfillReduced, 0);
        RV_ReportProgress((float)(j + 1) / (float)N);
    }
    std::memcpy(dest, v.target, run.pixels() * 3 * sizeof(uint16_t));
    return RV_OK;
}
