// Error-diffusion dither and artefact removal. Both take the image to work on
// from the destination buffer and leave the result there; the source is not
// read (the pipeline runs them in place).
//
// "Dither (Floyd Steinberg)" (RV_calcPixelDitherFS, type "enhance", pano 0):
// slot 0 "Intensität" (0..100 %, default 0.5) I: each channel is quantised to
// L = (1 - I^0.001) 65503 + 32 levels (65535 at 0, about 77.39 at 0.5, 32 at
// 1) and the error, in 1/512 of a level, is spread Floyd-Steinberg (7, 3, 5,
// 1) to the unprocessed neighbours, scaled by the neighbour's own value
// (x 4 / 65536). Row after row, left to right, on the calling thread, from a
// copy of the image in the scratch buffer. I = 0 only passes the image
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

#include <cmath>
#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"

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
void diffuse(int width, int height, uint16_t* work, uint16_t* out, float levels, int errorScale,
             const uint16_t* multiplier, const uint16_t* flatness)
{
    const size_t stride = (size_t)width * 3;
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
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const uint16_t* w = work + (size_t)y * stride + (size_t)x * 3;
            int e[3];
            uint16_t q16[3];
            for (int ch = 0; ch < 3; ++ch)
            {
                const float c = (float)w[ch] * RV_INV65535;
                const float q = (float)(int)(levels * c) / levels;
                q16[ch] = RV_OpToChannel(q);
                e[ch] = RV_imax(0, RV_OpFixed(c - q, (float)errorScale));
            }
            const bool right = x < width - 1, below = y < height - 1;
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
        if (y % 1024 == 0)
            RV_ReportProgress(0.7f + 0.3f * (float)y / (float)height);
    }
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
    uint16_t* work = static_cast<uint16_t*>(RV_UpdateBuffer(bytes));
    if (!work)
        return RV_ERR_NOMEM;
    std::memcpy(work, dest, bytes);
    // The multiplier is the input: the destination where it is not yet written.
    diffuse(width, height, work, dest, RV_DitherLevels(params->p[0][0]), 512, dest, nullptr);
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
    if (!v.smoothed || !v.flatness || !columns)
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
    diffuse(width, height, v.smoothed, dest, RV_RemoveArtifactsLevels(params->p[2][0]), 128, nullptr, v.flatness);
    return RV_OK;
}
