// Error-diffusion dither and artefact removal. Both take the image to work on
// from the destination buffer and leave the result there; the source is not
// read (the pipeline runs them in place).
//
// "Dither (Floyd Steinberg)" (RV_calcPixelDitherFS, type "enhance", pano 0):
// slot 0 "Intensität" (0..100 %, default 0.5) I: each channel is quantised to
// L = (1 - I^0.001) 65503 + 32 levels (65535 at 0, about 77.39 at 0.5, 32 at
// 1) and the error, in 1/512 of a level, is spread Floyd-Steinberg (7, 3, 5,
// 1) to the unprocessed neighbours, scaled by the neighbour's own value
// (x 4 / 65536). Row after row, left to right (as a wavefront of rows on the
// task pool, the bits of one thread), from a copy of the image in the
// scratch buffer. I = 0 only passes the image
// through the float round trip.
//
// "Artefakte reduzieren" (RV_calcPixelRemoveArtifacts, "enhance", pano 0):
// slot 0 "Korrektur" (1..100 %, 0.3) K: scale weights (1 - k / (2s + 1))^e
// with e = 1 + 8 (1 - K); slot 1 "Streuung" (1..9, 0.3): s = trunc(1 + 8
// slot 1) scales above the pixel (radii 0, 1, 3, .., 2^k - 1 up to 2^s and
// below the width, larger ones sampled on an 8 x 8 grid); slot 2 "Dither"
// (1..100 %, 0): L = (1 - D^0.001) 65521 + 14 levels. A row task mixes each
// pixel with the weighted multi-scale mean by a = min(1.5 sqrt(v), 1), v the
// mean squared deviation of (R + G + B) over all samples, and writes the
// flatness 1 - v; then the error diffusion (errors in 1/128 of a level,
// scaled by the neighbour's flatness) writes the destination. Progress over
// 0.7 of the range for the row task, the rest for the diffusion.
//
// Combo and geometry slots are not read. Result 0, -1 when the scratch
// buffer (dither) or the two planes (artefact removal) cannot be had, the
// destination then untouched; -2 without a buffer.
#include "engine/denoise/RV_denoise.h"
#include "engine/denoise/RV_denoisetasks.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripelambda.h"

namespace
{
const RV_OpSlot s_ditherSlots[] = {
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_artifactSlots[] = {
    RV_OpSlider("Korrektur", 1.0f, 100.0f, "%", 0.3f).captions("gering", "stark"),
    RV_OpSlider("Streuung", 1.0f, 9.0f, "", 0.3f).captions("1", "9"),
    RV_OpSlider("Dither", 1.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kMaxScales = 10;

struct ArtifactValues : RV_OpValues
{
    float exponent = 1;          // e = 1 + 8 (1 - K)
    int spread = 1;              // s
    uint16_t* smoothed = nullptr;  // A
    uint16_t* flatness = nullptr;  // B
    const int* columns = nullptr;  // columns[2 width + x + dx]: x + dx clamped into the image, times 3
};

// A level count from its slider: (1 - value^0.001) * span + floor, kept
// within floor..65535 (the slider's range is 0..1).
float levelCount(float value, float span, float floor)
{
    float v = value == value ? RV_clamp(value, 0.0f, 1.0f) : 0.0f;
    return (1.0f - powf(v, 0.001f)) * span + floor;
}

// Error diffusion of `work` (changed as it goes) into `out`; the multiplier of
// a neighbour is its value in `multiplier` (per channel, stride 3) or in the
// one-channel `flatness` plane.
//
// A channel's level and error depend on its 16-bit value alone, so they come
// from two tables built once. The rows run as a wavefront on the task pool:
// each task takes the next row not yet taken and works along it in chunks,
// a chunk waiting until the row above has passed two pixels beyond it. Every
// pixel then sees its shares from above (left, middle, right) and from the
// left in the order of the plain row-by-row walk, and the multiplier is read
// before it is written, so the bits equal those of one thread. A row only
// ever waits for the row taken just before it, which a running task holds,
// so the wavefront moves on however many tasks the pool runs at once.
struct DiffuseTables
{
    uint16_t* level = nullptr;  // the quantised channel
    int* error = nullptr;       // its error, at least 0
};

constexpr int kDiffuseChunk = 256;  // pixels between two hand-overs to the next row

// A row's progress (pixels done) on a cache line of its own.
struct RowProgressMark
{
    std::atomic<int> done;
    char pad[64 - sizeof(std::atomic<int>)];
};

bool allocateDiffusion(RV_OpRun& run, int height, DiffuseTables* tables, RowProgressMark** marks)
{
    tables->level = run.allocate<uint16_t>(65536);
    tables->error = run.allocate<int>(65536);
    *marks = run.allocate<RowProgressMark>((size_t)height);
    return tables->level && tables->error && *marks;
}

void fillDiffuseTables(const DiffuseTables& t, float levels, int errorScale)
{
    for (int i = 0; i < 65536; ++i)
    {
        const float c = (float)i * RV_INV65535;
        const float q = (float)(int)(levels * c) / levels;
        t.level[i] = RV_OpToChannel(q);
        t.error[i] = RV_imax(0, RV_OpFixed(c - q, (float)errorScale));
    }
}

inline void waitForPixels(const std::atomic<int>& done, int pixels)
{
    int spins = 0;
    while (done.load(std::memory_order_acquire) < pixels)
    {
        if (++spins < 64)
        {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        else
            std::this_thread::yield();
    }
}

void diffuse(int width, int height, uint16_t* work, uint16_t* out, const DiffuseTables& tables,
             RowProgressMark* marks, const uint16_t* multiplier, const uint16_t* flatness)
{
    const size_t stride = (size_t)width * 3;
    for (int y = 0; y < height; ++y)
        new (&marks[y].done) std::atomic<int>(0);
    std::atomic<int> nextRow{0};
    auto spread = [&](int x, int y, int weight, const int e[3]) {
        const size_t at = (size_t)y * width + (size_t)x;
        uint16_t* w = work + at * 3;
        for (int ch = 0; ch < 3; ++ch)
        {
            const int64_t m = flatness ? flatness[at] : multiplier[at * 3 + ch];
            const int64_t v = (int64_t)w[ch] + ((weight * m * e[ch]) >> 11);
            w[ch] = (uint16_t)(v > 65535 ? 65535 : v);
        }
    };
    auto row = [&](int y) {
        const bool below = y < height - 1;
        for (int a = 0; a < width; a += kDiffuseChunk)
        {
            const int b = RV_imin(width, a + kDiffuseChunk);
            if (y > 0)
                waitForPixels(marks[y - 1].done, RV_imin(width, b + 2));
            for (int x = a; x < b; ++x)
            {
                const uint16_t* w = work + (size_t)y * stride + (size_t)x * 3;
                int e[3];
                uint16_t q16[3];
                for (int ch = 0; ch < 3; ++ch)
                {
                    q16[ch] = tables.level[w[ch]];
                    e[ch] = tables.error[w[ch]];
                }
                const bool right = x < width - 1;
                if (right)
                    spread(x + 1, y, 7, e);
                if (below && x >= 1)
                    spread(x - 1, y + 1, 3, e);
                if (below)
                    spread(x, y + 1, 5, e);
                if (right && below)
                    spread(x + 1, y + 1, 1, e);
                // Written after the shares: the multiplier may be this image.
                uint16_t* o = out + (size_t)y * stride + (size_t)x * 3;
                o[0] = q16[0];
                o[1] = q16[1];
                o[2] = q16[2];
            }
            marks[y].done.store(b, std::memory_order_release);
        }
    };
    // Progress on the calling thread (stripe 0): a row it finishes ends
    // every row above it too; the reports are those of the row-by-row walk.
    int nextReport = 0;
    auto report = [&](int finished) {
        for (; nextReport <= finished && nextReport < height; nextReport += 1024)
            RV_ReportProgress(0.7f + 0.3f * (float)nextReport / (float)height);
    };
    const int stripes = RV_imin(RV_StripeCount(), RV_imax(1, height / 2));
    rv_stripes::runStripes(height, stripes, [&](int, int, int stripe) {
        for (int y = nextRow.fetch_add(1); y < height; y = nextRow.fetch_add(1))
        {
            row(y);
            if (stripe == 0)
                report(y);
        }
    });
    report(height - 1);
}

// The sample step of a scale radius.
int scaleStep(int r)
{
    if (r <= 3)
        return 1;
    if (r <= 7)
        return 2;
    if (r <= 15)
        return 4;
    if (r <= 31)
        return 8;
    if (r <= 63)
        return 16;
    if (r <= 127)
        return 32;
    if (r <= 255)
        return 64;
    if (r < 512)
        return 128;
    return 256;
}
}  // namespace

const RV_OpDescriptor RV_DitherFSDescriptor = {"RV_calcPixelDitherFS", "Dither (Floyd Steinberg)", s_ditherSlots, 3};
const RV_OpDescriptor RV_RemoveArtifactsDescriptor = {"RV_calcPixelRemoveArtifacts", "Artefakte reduzieren",
                                                      s_artifactSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    // Not in place: works on the image in the destination; the source is not read.
    RV_Kernel("RV_calcPixelRemoveArtifacts", RV_calcPixelRemoveArtifacts, &RV_RemoveArtifactsDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
    // Not in place: the dither works on the image in the destination; the source is not read.
    RV_Kernel("RV_calcPixelDitherFS", RV_calcPixelDitherFS, &RV_DitherFSDescriptor)
        .geometry(2).with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_dither, s_kernelRecords);

float RV_DitherLevels(float intensity)
{
    return levelCount(intensity, 65503.0f, 32.0f);
}

float RV_RemoveArtifactsLevels(float dither)
{
    return levelCount(dither, 65521.0f, 14.0f);
}

// ------------------------------------------------------------------ dither

int RV_calcPixelDitherFS(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    const size_t bytes = RV_SafeSize(run.pixels(), 6);
    DiffuseTables tables;
    RowProgressMark* marks = nullptr;
    if (!allocateDiffusion(run, height, &tables, &marks))
        return RV_ERR_NOMEM;
    uint16_t* work = static_cast<uint16_t*>(RV_UpdateBuffer(bytes));
    if (!work)
        return RV_ERR_NOMEM;
    run.copyImage(dest, work);
    fillDiffuseTables(tables, RV_DitherLevels(params->p[0][0]), 512);
    // The multiplier is the input: the destination where it is not yet written.
    diffuse(width, height, work, dest, tables, marks, dest, nullptr);
    return RV_OK;
}

// ------------------------------------------------------------------ artefact removal

// Reads the input image (source field: the destination buffer), writes the
// smoothed image and the flatness plane of its rows.
void RV_TaskLayer_calcPixelRemoveArtifacts(TaskFuncParams tp)
{
    const ArtifactValues& v = RV_OpValuesOf<ArtifactValues>(tp);
    const int width = v.width, height = v.height;
    const int* column = v.columns + 2 * width;
    // The scales and their weights.
    int radius[kMaxScales], step[kMaxScales];
    float weight[kMaxScales];
    int scales = 0;
    const int limit = 1 << v.spread;
    for (int k = 0; k < kMaxScales; ++k)
    {
        const int r = (1 << k) - 1;
        if (r > limit || r >= width)
            break;
        radius[scales] = r;
        step[scales] = scaleStep(r);
        weight[scales] = powf(1.0f - (float)k / (float)(2 * v.spread + 1), v.exponent);
        ++scales;
    }
    float weightSum = 0.0f;
    for (int k = 0; k < scales; ++k)
        weightSum += weight[k];
    const size_t stride = (size_t)width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* outA = v.smoothed + (size_t)y * stride;
        uint16_t* outB = v.flatness + (size_t)y * width;
        for (int x = 0; x < width; ++x)
        {
            const uint16_t* px = src + x * 3;
            const float g0 = (float)(px[0] + px[1] + px[2]) * 5.085832e-6f;
            float mean[3] = {0.0f, 0.0f, 0.0f};
            float deviation = 0.0f;
            int64_t samples = 0;
            for (int k = 0; k < scales; ++k)
            {
                const int r = radius[k], t = step[k];
                int64_t sum[3] = {0, 0, 0};
                int64_t n = 0;
                for (int dy = -r; dy <= r; dy += t)
                {
                    const int row = RV_imin(RV_imax(y + dy, 0), height - 1);
                    const uint16_t* line = v.source + (size_t)row * stride;
                    for (int dx = -r; dx <= r; dx += t)
                    {
                        const uint16_t* s = line + column[x + dx];
                        sum[0] += s[0];
                        sum[1] += s[1];
                        sum[2] += s[2];
                        const float dg = (float)(s[0] + s[1] + s[2]) * 5.085832e-6f - g0;
                        deviation += dg * dg;
                        ++n;
                    }
                }
                samples += n;
                for (int ch = 0; ch < 3; ++ch)
                    mean[ch] += weight[k] * ((float)sum[ch] / (float)n);
            }
            const float var = deviation / (float)samples;
            outB[x] = RV_OpToChannel(1.0f - var);
            const float a = RV_min(1.5f * sqrtf(var), 1.0f);
            for (int ch = 0; ch < 3; ++ch)
                outA[x * 3 + ch] = RV_OpToChannel16((float)px[ch] * a + mean[ch] / weightSum * (1.0f - a));
        }
    }
}

int RV_calcPixelRemoveArtifacts(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                                RV_Params* params)
{
    ArtifactValues v;
    RV_OpRun run(v, width, height, source, dest, params);
    if (!run.ready())
        return run.result();
    v.smoothed = run.allocate<uint16_t>(RV_SafeSize(run.pixels(), 3));
    v.flatness = run.allocate<uint16_t>(run.pixels());
    int* columns = run.allocate<int>(RV_SafeSize((size_t)width, 5));
    DiffuseTables tables;
    RowProgressMark* marks = nullptr;
    if (!v.smoothed || !v.flatness || !columns || !allocateDiffusion(run, height, &tables, &marks))
        return RV_ERR_NOMEM;
    // One column table for all stripes: x + dx for |dx| < 2 width, clamped.
    for (int i = 0; i < 5 * width; ++i)
        columns[i] = RV_imin(RV_imax(i - 2 * width, 0), width - 1) * 3;
    v.columns = columns;
    v.source = dest;
    const float K = params->p[0][0];
    v.exponent = 1.0f + 8.0f * (1.0f - (K == K ? RV_clamp(K, 0.0f, 1.0f) : 0.0f));
    v.spread = RV_imin(9, RV_imax(1, RV_OpFixed(1.0f + 8.0f * params->p[1][0], 1.0f)));
    // The smoothing reports over the first 0.7 of the range.
    const float range = RV_progress._progressdelta;
    RV_progress._progressdelta = range * 0.7f;
    run.rowPass(RV_TaskLayer_calcPixelRemoveArtifacts, 1);
    RV_progress._progressdelta = range;
    fillDiffuseTables(tables, RV_RemoveArtifactsLevels(params->p[2][0]), 128);
    diffuse(width, height, v.smoothed, dest, tables, marks, nullptr, v.flatness);
    return RV_OK;
}
