// Automatic estimators, the automatic re-exposure of single exposures and the
// flat-rectangle search for noise measurement.
#include "engine/core/RV_estimators.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_blur.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_system.h"
#include "engine/core/kernelthreads.h"
#include "engine/core/RV_zoom.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

// Number of valid entries in the NoiseGrid arrays. RV_UI_FindBestDeNoiseRectangles fills them and
// they keep their content between calls; 0 makes RV_MT_GetOptimizeDeNoiseValue measure the whole
// image instead.
int NoiseGridam = 0;
// Class of each rectangle, 1 to 7. Class 1 has the tightest limit on the brightness range inside
// the cell and gets the largest weight in the measurement.
int NoiseGridk[RV_NOISEGRID_MAX];
// The corners are fractions of the image size, not pixels, so the same rectangles can be applied
// to the full image and to its reduced copy.
float NoiseGridx1[RV_NOISEGRID_MAX];
float NoiseGridx2[RV_NOISEGRID_MAX];
float NoiseGridy1[RV_NOISEGRID_MAX];
float NoiseGridy2[RV_NOISEGRID_MAX];
// Measured noise per rectangle. Each measuring task writes just the slot of its own index, so the
// tasks need no lock here.
float NoiseGridv[RV_NOISEGRID_MAX];
// Lowest class found. Together with the spread it selects the rectangles that are displayed, those
// of class NoiseGridkmin to NoiseGridkmin + NoiseGridkspread; the measurement itself uses every
// stored class.
int NoiseGridkmin = 0;
int NoiseGridkspread = 0;
float VarianceSum = 0.0f;

namespace
{

// Turns a sum of absolute mask responses on R + G + B into a standard
// deviation on the 0..1 scale (before the division by the window count).
inline float noiseScale(float sum)
{
    // 0.33333 turns the sum of three channels into their mean, and 1.2533141 is the square root of
    // pi / 2, the ratio of standard deviation to mean absolute value for zero-mean Gaussian noise.
    return sum * 0.33333f * RV_INV65535 * 1.2533141f;
}

// Channel sum of one pixel, 0 to 196605. Even the 7 x 7 mask, whose positive weights add up to 56,
// stays at or below 11009880 with it, so the responses fit an int.
inline int S(const uint16_t* p)
{
    return (int)p[0] + (int)p[1] + (int)p[2];
}

// The pixel (x, y) of an RGB16 image of width w.
inline const uint16_t* at(const uint16_t* image, int w, int x, int y)
{
    // y is widened before the multiplication, so the offset is not computed in int. Nothing is
    // checked here: the caller keeps x and y inside the image.
    return image + ((size_t)y * w + x) * 3;
}

// N3 response of the 3 x 3 window with top-left corner (x0, y0).
inline int noiseResponse(const uint16_t* image, int w, int x0, int y0)
{
    const uint16_t* r0 = at(image, w, x0, y0);
    const uint16_t* r1 = r0 + (size_t)w * 3;
    const uint16_t* r2 = r1 + (size_t)w * 3;
    // The weights are the product of (1, -2, 1) across and (1, -2, 1) down, so flat areas, even
    // slopes and straight horizontal or vertical edges give 0 and mostly grain remains.
    return S(r0) + S(r0 + 6) + S(r2) + S(r2 + 6) - 2 * (S(r0 + 3) + S(r1) + S(r1 + 6) + S(r2 + 3)) +
           4 * S(r1 + 3);
}

// L3 response of the window with top-left corner (x0, y0).
inline int laplaceResponse(const uint16_t* image, int w, int x0, int y0)
{
    const uint16_t* r0 = at(image, w, x0, y0);
    const uint16_t* r1 = r0 + (size_t)w * 3;
    const uint16_t* r2 = r1 + (size_t)w * 3;
    // The weights add up to 0, so flat areas and even slopes vanish, but unlike the N3 response
    // this one also answers to straight horizontal and vertical edges.
    return 8 * S(r1 + 3) - (S(r0) + S(r0 + 3) + S(r0 + 6) + S(r1) + S(r1 + 6) + S(r2) + S(r2 + 3) + S(r2 + 6));
}

bool timingShown()
{
    return RV_UI_GetAnimMode() != 1;
}

void printEstimate(const char* format, double start, float value)
{
    if (timingShown())
        RV_Diag(RV_DIAG_TIMING, format, RV_UI_CalcTimeDifference(start), (double)value);
}

// Sum of |response| over the 3 x 3 windows of step s (single precision, as
// the windows come). On a large image the responses of a block of window
// rows are found in stripes on the task pool and then added in the same
// order on the calling thread, which gives the same sum. From about 32 000
// windows on (the detail estimate of a 1 MP preview takes 110 000 at step 3)
// the stripes cost less than they save.
template <class Response>
float windowSum(int width, int height, const uint16_t* image, int s, Response response)
{
    float sum = 0.0f;
    // These counts must match the number of passes of the plain loops below. For height 10 and
    // step 3 the loop visits y0 = 0, 3 and 6, and (10 - 3) / 3 + 1 is 3 as well.
    const int rows = height > 2 ? (height - 3) / s + 1 : 0;
    const int columns = width > 2 ? (width - 3) / s + 1 : 0;
    constexpr int kBlockRows = 256;
    const int stripes = rv_stripes::stripeCount((size_t)rows * (size_t)columns, size_t(1) << 15,
                                                std::min(rows, kBlockRows), 8);
    int* block = stripes > 1 ? RV_AllocArray<int>(RV_SafeSize((size_t)columns, kBlockRows)) : nullptr;
    // One stripe and a failed allocation both end here, so lack of memory costs time but does not
    // change the result.
    if (!block)
    {
        for (int y0 = 0; y0 + 1 < height - 1; y0 += s)
            for (int x0 = 0; x0 + 1 < width - 1; x0 += s)
                sum += (float)std::abs(response(image, width, x0, y0));
        return sum;
    }
    // Working in blocks of at most 256 window rows bounds the buffer for tall images. The
    // responses are stored instead of summed per stripe because float addition rounds differently
    // in another order, and the result would then depend on the number of stripes.
    for (int first = 0; first < rows; first += kBlockRows)
    {
        const int count = std::min(kBlockRows, rows - first);
        rv_stripes::runStripes(count, std::min(stripes, count), [&](int r0, int r1, int) {
            for (int r = r0; r < r1; ++r)
            {
                // The buffer row counts from the start of the block, while the image row counts
                // from the top of the image. Stripes have separate rows, so they never write to
                // the same element.
                int* out = block + (size_t)r * columns;
                const int y0 = (first + r) * s;
                for (int c = 0; c < columns; ++c)
                    out[c] = std::abs(response(image, width, c * s, y0));
            }
        });
        const int* in = block;
        for (size_t i = 0, n = (size_t)count * columns; i < n; ++i)
            sum += (float)in[i];
    }
    RV_Free(block);
    return sum;
}

// a x b when both factors are above 0, else 0 (two negative factors must not
// make a positive divisor for an image too small to measure).
long long positiveProduct(long long a, long long b)
{
    return a > 0 && b > 0 ? a * b : 0;
}

// 6 x ((width - 2) div a - 2) x ((height - 2) div b - 2) in 64 bits.
long long windowDivisor(int width, int height, int a, int b)
{
    // The factor 6 fits the N3 mask: the squares of its weights add up to 36, so independent noise
    // leaves it 6 times as strong. A side shorter than 3 x a + 2 pixels gives 0, for example 10
    // pixels with a = 3: 8 / 3 - 2 = 0.
    return 6LL * positiveProduct((width - 2) / a - 2, (height - 2) / b - 2);
}

// ---------------------------------------------------------------------------
// Re-exposure table.

// T[i] = trunc((i / 65535)^e x 65535) with e from the two slider values.
void buildReExposeTable(uint16_t* table, float a, float b)
{
    // Equal values give exponent 1, no change. With a = 0.5 the divisor is 1, so b = 1 gives
    // 0.5^1.3, about 0.41, which brightens, and b = 0 gives 1.5^1.3, about 1.69, which darkens.
    // Both values must stay below 1.5 to keep the bases positive.
    const float e = RV_pow(1.0f - b + 0.5f, 1.3f) / RV_pow(1.0f - a + 0.5f, 1.3f);
    for (int i = 0; i < 65536; ++i)
    {
        const int v = RV_truncToInt(RV_pow((float)i * RV_INV65535, e) * 65535.0f);
        table[i] = (uint16_t)RV_iclamp(v, 0, 65535);
    }
}

// The table needs all 65536 entries, because each sample is used as an index without a check.
// Source and destination may be the same buffer, since every sample is read before its own place
// is written.
void applyTable(const uint16_t* table, const uint16_t* source, uint16_t* destination, size_t samples)
{
    for (size_t i = 0; i < samples; ++i)
        destination[i] = table[source[i]];
}

// Number of 16-bit samples of an RGB image. An empty or negative size gives 0, which the callers
// use as the sign that there is nothing to do.
size_t rgbSamples(int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    return RV_SafeSize((size_t)width, (size_t)height, 3);
}
}  // namespace

// ---------------------------------------------------------------------------
// Estimators of the optimiser.

float RV_UI_CalcOptimizeDeNoiseValue(int width, int height, const uint16_t* image, int step)
{
    const double start = RV_UI_GetActualTime();
    const int s = std::max(1, step);
    float value = 0.0f;
    // The divisor uses the same step as the window sum, so the result depends little on the step.
    // An image too small for a positive divisor, or a null image, gives 0.
    const long long divisor = windowDivisor(width, height, s, s);
    if (image && divisor > 0)
    {
        const float sum = noiseScale(windowSum(width, height, image, s, noiseResponse));
        value = sum / (float)divisor * 10.0f;
    }
    printEstimate("%11.4f ms Estimate DeNoise - %f\r\n", start, value);
    return value;
}

float RV_UI_CalcOptimizeSharpenValue(int width, int height, int step, const uint16_t* image)
{
    const double start = RV_UI_GetActualTime();
    const int s = std::max(1, step);
    float value = 0.0f;
    // The divisor assumes a spacing of 3 whatever step is passed, while the sum follows the step.
    // Values are therefore comparable only between calls made with the same step.
    const long long divisor = windowDivisor(width, height, 3, 3);
    if (image && divisor > 0)
        value = noiseScale(windowSum(width, height, image, s, laplaceResponse)) / (float)divisor;
    printEstimate("%11.4f ms Estimate Sharpen - %f\r\n", start, value);
    return value;
}

float RV_UI_CalcOptimizeContrastValue(int width, int height, const uint16_t* image)
{
    const double start = RV_UI_GetActualTime();
    float value = 0.0f;
    if (image && width >= 1 && height >= 1)
    {
        float w = (float)width, h = (float)height;
        // Shrinks both sides by 5% at a time until at most 400000 pixels remain, which keeps the
        // aspect ratio. 2000 x 1500 takes 20 rounds and ends at 716 x 537.
        while (w * h > 400000.0f)
        {
            w *= 0.95f;
            h *= 0.95f;
        }
        const int W = std::max(1, (int)w), H = std::max(1, (int)h);
        const long long divisor = 6LL * positiveProduct(W - 4, H - 4);
        // The block is not released here. If none is available the estimate is 0.01, as the
        // function has no way to return an error code; a reduced image with a side of 4 pixels or
        // less gives 0.
        uint16_t* reduced = static_cast<uint16_t*>(RV_UpdateBuffer(RV_SafeSize((size_t)W * H, 6)));
        if (!reduced)
            value = 0.01f;
        else if (divisor > 0)
        {
            RV_MT_zoomPreviewPicture(image, reduced, (float)W, (float)H, (float)W, (float)width, (float)height,
                                     0.0f, 0.0f, (float)width, (float)height);
            value = noiseScale(windowSum(W, H, reduced, 1, noiseResponse)) / (float)divisor;
        }
    }
    printEstimate("%11.4f ms Estimate Contrast - %f\r\n", start, value);
    return value;
}

float RV_UI_CalcOptimizeGammaValue(int width, int height, const uint16_t* image)
{
    const double start = RV_UI_GetActualTime();
    float value = 0.0f;
    if (image && width >= 1 && height >= 1)
    {
        float sum = 0.0f;
        long long samples = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2, ++samples)
                sum += (float)S(at(image, width, x, y));
        // With even sides this equals the number of pixels visited, for example 320 x 480 / 2 =
        // 76800 for 640 x 480. A one-pixel-wide image would give 0, so the real count replaces it.
        long long divisor = ((long long)(width / 2) * height) / 2;
        if (divisor <= 0)
            divisor = samples;
        value = sum * 0.33333f * RV_INV65535 / (float)divisor;
    }
    printEstimate("%11.4f ms Estimate Gamma - %f\r\n", start, value);
    return value;
}

float RV_UI_CalcOptimizeColorValue(int width, int height, const uint16_t* image)
{
    const double start = RV_UI_GetActualTime();
    float value = 0.0f;
    if (image && width >= 1 && height >= 1)
    {
        float sum = 0.0f;
        long long samples = 0;
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3, ++samples)
            {
                const uint16_t* p = at(image, width, x, y);
                const float m = (float)S(p) * 0.33333f;
                const int mi = (int)m;
                // Sum of the channels' distances from their mean, a measure of colourfulness. The
                // pixel (60000, 30000, 0) has the mean 29999 and the spread 60001, about 2 after
                // the division; a grey pixel comes out near 0.
                const int spread = std::abs(mi - p[0]) + std::abs(mi - p[1]) + std::abs(mi - p[2]);
                // Dividing by the mean makes dark and bright pixels count alike, and the 0.001
                // keeps a black pixel from dividing by zero.
                sum += (float)spread / (m + 0.001f);
            }
        // One pixel in nine is visited. For images of fewer than nine pixels the integer division
        // gives 0 and the real count is used.
        long long divisor = ((long long)width * height) / 9;
        if (divisor <= 0)
            divisor = samples;
        value = 0.33333f * sum / (float)divisor;
    }
    printEstimate("%11.4f ms Estimate Color - %f\r\n", start, value);
    return value;
}

// ---------------------------------------------------------------------------
// Re-exposure.

int RV_calcOptimizeReExposePicture(int width, int height, const uint16_t* source, uint16_t* destination,
                                   int /*sourceItemSize*/, int /*itemSize*/, const RV_Params* params)
{
    const size_t samples = rgbSamples(width, height);
    // An empty image counts as success and is tested before the pointers, so null buffers are
    // accepted with it.
    if (samples == 0)
        return RV_OK;
    if (!source || !destination || !params)
        return RV_ERR_NOBUFFER;
    RV_ScopedArray<uint16_t> table(65536);
    if (!table)
        return RV_ERR_NOMEM;
    buildReExposeTable(table.get(), RV_Slot(*params, 0), RV_Slot(*params, 1));
    applyTable(table.get(), source, destination, samples);
    return RV_OK;
}

// Halving search for the table value that brings the average luminance of the copy closest to the
// target. The direction is fixed at the start by comparing target and current, and k then moves by
// 32, 16, 8, 4, 2 and 1. That makes at most seven tries, so `tried` needs room for seven values.
// It returns 0.5 when no try comes closer than the given current luminance.
float RV_SingleExposeSearch(const uint16_t* copy, uint16_t* work, uint16_t* table, int width, int height,
                            float current, float target, float* tried, int* triedCount)
{
    const size_t samples = rgbSamples(width, height);
    float bestLuminance = current;
    float bestValue = 0.5f;
    int k = 64, step = 64, count = 0;
    float difference = current - target;
    while (step != 0 && std::fabs(difference) > 0.001f)
    {
        // The table is applied in place, so each try starts again from the untouched copy;
        // otherwise the re-exposures would add up.
        std::memcpy(work, copy, samples * sizeof(uint16_t));
        // k stays between 1 and 127, so v stays below 1.5 and the base of the power in
        // buildReExposeTable stays positive. The first try, k = 64, gives 1.0 when brightening and
        // 0.0 when darkening.
        const float v = target > current ? 0.5f + (float)k / 128.0f : 0.5f - (float)k / 128.0f;
        if (tried)
            tried[count] = v;
        ++count;
        buildReExposeTable(table, 0.5f, v);
        applyTable(table, work, work, samples);
        const float L = RV_UI_GetAverageLuminanceFull(work, (float)width, (float)height);
        difference = L - target;
        // The best try is remembered separately because the last one need not be the closest.
        if (std::fabs(bestLuminance - target) > std::fabs(L - target))
        {
            bestLuminance = L;
            bestValue = v;
        }
        step = std::abs(step) == 1 ? 0 : std::abs(step) / 2;
        // A result at or above the target lowers k when brightening and raises it when darkening.
        // For example, when brightening, k = 64 too bright leads to 32, and 32 too dark leads to
        // 48, which is v = 0.875.
        if (L >= target)
            step = -step;
        k = current <= target ? k + step : k - step;
    }
    if (triedCount)
        *triedCount = count;
    return bestValue;
}

int RV_UI_OptimizeSingleExpose(int width, int height, int previewWidth, int previewHeight, uint16_t* image,
                               void* /*unused1*/, uint16_t* preview, void* /*unused2*/, float current,
                               float target)
{
    // A null image is accepted as long as its size is empty; then just the preview is re-exposed.
    if (!preview || previewWidth < 1 || previewHeight < 1 || (!image && rgbSamples(width, height) > 0))
        return RV_ERR_NOBUFFER;
    // The search runs on a quarter-size copy of the preview, 200 x 150 for 800 x 600, because each
    // try re-exposes and measures the whole copy. The lower limit of 2 keeps tiny previews from
    // vanishing.
    const int w4 = std::max(previewWidth / 4, 2), h4 = std::max(previewHeight / 4, 2);
    const size_t samples4 = (size_t)w4 * h4 * 3;
    // Everything the search and the final re-exposure need is taken here, so
    // that no later step can fail half way.
    RV_ScopedArray<uint16_t> copy(samples4);
    RV_ScopedArray<uint16_t> work(samples4);
    RV_ScopedArray<uint16_t> table(65536);
    if (!copy || !work || !table)
        return RV_ERR_NOMEM;

    RV_UI_zoomPreviewPicture(preview, copy.get(), (float)w4, (float)h4, (float)w4, (float)previewWidth,
                             (float)previewHeight, 0.0f, 0.0f, (float)previewWidth, (float)previewHeight);

    const float bestValue =
        RV_SingleExposeSearch(copy.get(), work.get(), table.get(), w4, h4, current, target, nullptr, nullptr);
    // The exact comparison works because 0.5 is returned only for "no change", and every tried
    // value is 0.5 plus or minus a nonzero multiple of 1/128, which a float holds exactly.
    if (bestValue != 0.5f)
    {
        buildReExposeTable(table.get(), 0.5f, bestValue);
        // Image and preview go through the same table, so they stay in step. The preview is
        // changed at full size, not its reduced copy.
        applyTable(table.get(), image, image, rgbSamples(width, height));
        applyTable(table.get(), preview, preview, (size_t)previewWidth * previewHeight * 3);
    }
    return RV_OK;
}

// ---------------------------------------------------------------------------
// Flat-rectangle search.

namespace
{
// Value block of the rectangle measurements.
struct NoiseValues
{
    const uint16_t* image;
    int width, height;
    int step;
    std::atomic<long long> sum;  // the masks' integer sum (order-independent)
};

// The weights of each mask add up to 0 and are symmetric, so flat areas and even slopes give no
// response.
const int kMask5[5][5] = {{0, -1, 2, -1, 0},
                          {-1, 2, -4, 2, -1},
                          {2, -4, 8, -4, 2},
                          {-1, 2, -4, 2, -1},
                          {0, -1, 2, -1, 0}};
const int kMask7[7][7] = {{0, 0, 1, -2, 1, 0, 0},
                          {0, 1, -2, 4, -2, 1, 0},
                          {1, -2, 4, -8, 4, -2, 1},
                          {-2, 4, -8, 12, -8, 4, -2},
                          {1, -2, 4, -8, 4, -2, 1},
                          {0, 1, -2, 4, -2, 1, 0},
                          {0, 0, 1, -2, 1, 0, 0}};
// Same weights as noiseResponse, in the table form that maskStripe needs.
const int kMask3[3][3] = {{1, -2, 1}, {-2, 4, -2}, {1, -2, 1}};

// Adds the |response| of every window centre of the stripe's rows (centres
// every step-th pixel from 3 to size - 4) into the running sum.
template <int N>
void maskStripe(TaskFuncParams t, const int (&mask)[N][N])
{
    NoiseValues& v = *static_cast<NoiseValues*>(t.values);
    const int r = N / 2;
    long long sum = 0;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        // Rows are chosen by their position in the image, not in the stripe, so the same centres
        // are measured however the rows are divided. The margin of 3 holds the 7 x 7 mask and is
        // kept for the smaller masks too.
        if (y < 3 || y >= v.height - 3 || (y - 3) % v.step != 0)
            continue;
        for (int x = 3; x < v.width - 3; x += v.step)
        {
            int response = 0;
            for (int j = 0; j < N; ++j)
            {
                const uint16_t* row = at(v.image, v.width, x - r, y - r + j);
                for (int i = 0; i < N; ++i)
                    response += mask[j][i] * S(row + 3 * i);
            }
            sum += std::abs(response);
        }
    }
    // Each stripe sums locally and touches the shared total once, which keeps the tasks from
    // contending for it at every window.
    v.sum.fetch_add(sum);
}

// Rectangle of a stored cell in pixels of a width x height image.
void cellPixels(int i, int width, int height, int* x0, int* x1, int* y0, int* y1)
{
    *x0 = RV_iclamp(RV_truncToInt(NoiseGridx1[i] * (float)width), 0, width);
    *x1 = RV_iclamp(RV_truncToInt(NoiseGridx2[i] * (float)width), 0, width);
    *y0 = RV_iclamp(RV_truncToInt(NoiseGridy1[i] * (float)height), 0, height);
    *y1 = RV_iclamp(RV_truncToInt(NoiseGridy2[i] * (float)height), 0, height);
}

// Measures every stored rectangle of class 1 or more on the image (one task
// per rectangle, at most one batch of the thread count outstanding) and
// returns their mean weighted by exp(factor x (7 - class)).
float measureRectangles(const uint16_t* image, int width, int height, int step, float factor)
{
    // This block lives on the stack and the tasks hold a pointer to it, so the function must not
    // return before the last wait.
    NoiseValues values{image, width, height, std::max(1, step), {0}};
    TaskFuncParams record{};
    record.values = &values;
    const int batch = RV_StripeCount();
    int outstanding = 0;
    for (int i = 0; i < NoiseGridam; ++i)
    {
        NoiseGridv[i] = 0.0f;
        if (NoiseGridk[i] < 1)
            continue;
        cellPixels(i, width, height, &record.xstart, &record.xend, &record.ystart, &record.yend);
        // Here the stripe number carries the index of the rectangle, which tells the task which
        // NoiseGridv slot to fill.
        record.stripe = i;
        record.stripes = NoiseGridam;
        C_AddTask(RV_MT_CalcOptimizeDeNoiseValuePattern3x3, record);
        if (++outstanding == batch)
        {
            C_WaitTasks();
            outstanding = 0;
        }
    }
    // Collects the last incomplete batch. The slots may be read only after this.
    C_WaitTasks();
    double weighted = 0.0, weights = 0.0;
    for (int i = 0; i < NoiseGridam; ++i)
        if (NoiseGridk[i] >= 1)
        {
            // Lower classes dominate: with factor 1 a class 1 rectangle weighs exp(6), about 403,
            // against 1 for class 7; with factor 1.25 it is exp(7.5), about 1808.
            const double w = std::exp((double)factor * (7 - NoiseGridk[i]));
            weighted += w * NoiseGridv[i];
            weights += w;
        }
    return weights > 0.0 ? (float)(weighted / weights) : 0.0f;
}
}  // namespace

float RV_UI_CalcDetailValue(int width, int height, const uint16_t* image, int step)
{
    const double start = RV_UI_GetActualTime();
    const int s = std::max(1, step);
    double detail = 0.0, brightness = 0.0;
    if (image && height >= 3)
    {
        double responses = 0.0, centres = 0.0;
        long long n = 0;
        for (int y0 = 0; y0 + 1 < height - 1; y0 += s)
            for (int x0 = 0; x0 + 1 < width - 1; x0 += s, ++n)
            {
                responses += std::abs(noiseResponse(image, width, x0, y0));
                centres += S(at(image, width, x0 + 1, y0 + 1));
            }
        if (n > 0)
        {
            detail = responses / 196605.0 / (double)n;
            brightness = centres / 3.0 / 65535.0 / (double)n;
        }
    }
    // The divisor is 1 at medium brightness and falls to 0.5 at black or white, so it is never
    // zero. The weighted value goes only into the timing line; the caller gets the plain detail
    // value.
    const double weighted = detail / (0.5 - std::fabs(0.5 - brightness) + 0.5);
    if (timingShown())
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_CalcDetailValue - %f L:%f -> %f\r\n", RV_UI_CalcTimeDifference(start),
                    detail, brightness, weighted);
    return (float)detail;
}

float RV_CalcOptimizeDeNoiseValuePattern3x3(int x0, int x1, int y0, int y1, int width, int height, int step,
                                            const uint16_t* image)
{
    if (!image)
        return 0.0f;
    const int s = std::max(1, step);
    // x and y are window centres here, so the rectangle is cut back to leave one neighbour on
    // every side; noiseResponse is then given the corner one pixel up and left.
    const int xs = std::max(x0, 1), xe = std::min(width - 1, x1);
    const int ys = std::max(y0, 1), ye = std::min(height - 1, y1);
    // For a 40 x 40 rectangle inside the image at step 1 this is 36 x (6 x 38 - 12) = 7776. A
    // rectangle that is too small, or lies outside the image, gives 0 and is reported as having no
    // noise.
    const long long divisor = positiveProduct((ye - ys - 2) / s - 2, 6LL * ((xe - xs - 2) / s) - 12);
    if (divisor <= 0)
        return 0.0f;
    float sum = 0.0f;
    for (int y = ys; y < ye; y += s)
        for (int x = xs; x < xe; x += s)
            sum += (float)std::abs(noiseResponse(image, width, x - 1, y - 1));
    return noiseScale(sum) / (float)divisor * 10.0f;
}

void RV_MT_CalcOptimizeDeNoiseValuePattern3x3(TaskFuncParams t)
{
    const NoiseValues& v = *static_cast<const NoiseValues*>(t.values);
    NoiseGridv[t.stripe] = RV_CalcOptimizeDeNoiseValuePattern3x3(t.xstart, t.xend, t.ystart, t.yend, v.width,
                                                                 v.height, v.step, v.image);
}

// The three task functions exist because the task runner takes a plain function, so the mask
// cannot be passed along and is fixed by the choice of function.
void RV_task3x3_CalcOptimizeDeNoiseValue(TaskFuncParams record)
{
    maskStripe(record, kMask3);
}

void RV_task5x5_CalcOptimizeDeNoiseValue(TaskFuncParams record)
{
    maskStripe(record, kMask5);
}

void RV_task7x7_CalcOptimizeDeNoiseValue(TaskFuncParams record)
{
    maskStripe(record, kMask7);
}

float RV_MT_CalcOptimizeDeNoiseValue(int width, int height, const uint16_t* image, int step, int maskSize)
{
    const double start = RV_UI_GetActualTime();
    const int s = std::max(1, step);
    // Any size other than 5 or 7 is measured with the 3 x 3 mask.
    if (maskSize != 5 && maskSize != 7)
        maskSize = 3;
    VarianceSum = 0.0f;
    float value = 0.0f;
    // Centres run from 3 to size - 4, hence the 6 pixels taken off each side. The divisor is the
    // same for every mask size; what differs per mask is the factor applied to the sum.
    const long long divisor = positiveProduct(6LL * ((width - 6) / s) - 12, (height - 6) / s - 2);
    if (image && width >= 1 && height >= 1)
    {
        NoiseValues values{image, width, height, s, {0}};
        TaskFuncParams record{};
        record.values = &values;
        RV_RunBasic(maskSize == 3   ? RV_task3x3_CalcOptimizeDeNoiseValue
                    : maskSize == 5 ? RV_task5x5_CalcOptimizeDeNoiseValue
                                    : RV_task7x7_CalcOptimizeDeNoiseValue,
                    record, height);
        const float factor = maskSize == 3 ? 1.0f : maskSize == 5 ? 0.6f : 0.32f;
        // Stored even when the image is too small for a positive divisor; the returned value is
        // then 0.
        VarianceSum = (float)values.sum.load() * factor;
        if (divisor > 0)
            value = noiseScale(VarianceSum) / (float)divisor * 10.0f;
    }
    // The printed number is 50 times the returned one.
    if (timingShown())
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms Estimate DeNoise (%dx%d) - %f\r\n", RV_UI_CalcTimeDifference(start), maskSize,
                    maskSize, (double)value * 50.0);
    return value;
}

void RV_UI_FindBestDeNoiseRectangles(int width, int height, const uint16_t* image)
{
    const double start = RV_UI_GetActualTime();
    static const int kLimits[8] = {0, 10, 21, 33, 46, 60, 75, 91};
    // Cells are a fiftieth of the longer side but at least 20 pixels. For 6000 x 4000 that is 120,
    // giving 50 x 33 cells, and the 40 rows left over are split evenly above and below the grid.
    int c = std::max(width, height) / 50;
    int half = c / 2;
    if (c < 20)
    {
        c = 20;
        half = 10;
    }
    NoiseGridam = 0;
    if (image && width >= 1 && height >= 1)
    {
        const int nx = width / c, ny = height / c;
        const int ox = (width - nx * c) / 2, oy = (height - ny * c) / 2;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx && NoiseGridam < RV_NOISEGRID_MAX; ++i)
            {
                const int cx = ox + i * c + half, cy = oy + j * c + half;
                long long sum = 0;
                int lo = 65535, hi = 0, count = 0;
                for (int y = cy - half + 1; y <= cy + half - 1; ++y)
                    for (int x = cx - half + 1; x <= cx + half - 1; ++x, ++count)
                    {
                        const int s = S(at(image, width, x, y));
                        // The mean is built from sums reduced by 256, so it comes out as a
                        // multiple of 256: a cell of value 20000 gives 60000 >> 8 = 234, then 234
                        // / 3 x 256 = 19968. The range keeps full precision.
                        sum += s >> 8;
                        lo = std::min(lo, s / 3);
                        hi = std::max(hi, s / 3);
                    }
                if (count == 0)
                    continue;
                const long long m = sum / 3 / count * 256;
                const int range = hi - lo;
                for (int k = 1; k <= 7; ++k)
                {
                    const int level = 1024 * k;
                    // The first class that fits is taken. Higher classes allow a wider range but
                    // demand a mean further from black and white. With mean 19968 and range 10000,
                    // class 1 fails (limit 6400) and class 2 fits (limit 13568). A range of 0, a
                    // cell without any variation, is refused.
                    if (level <= m && m < 65536 - level && range >= 1 &&
                        range < ((kLimits[k] * 256) / 100) * 256)
                    {
                        const int n = NoiseGridam++;
                        NoiseGridk[n] = k;
                        NoiseGridx1[n] = (float)(cx - half) / (float)width;
                        NoiseGridx2[n] = (float)(cx + half) / (float)width;
                        NoiseGridy1[n] = (float)(cy - half) / (float)height;
                        NoiseGridy2[n] = (float)(cy + half) / (float)height;
                        NoiseGridv[n] = 0.0f;
                        break;
                    }
                }
            }
    }
    // With no usable cell, one rectangle of twice the cell size around the image centre is stored
    // as class 1. Any call with a valid size therefore leaves at least one rectangle. The clamps
    // matter for small images, where it would reach past the edges.
    if (NoiseGridam == 0 && width >= 1 && height >= 1)
    {
        NoiseGridam = 1;
        NoiseGridk[0] = 1;
        NoiseGridx1[0] = RV_clamp((float)(width / 2 - c) / (float)width, 0.0f, 1.0f);
        NoiseGridx2[0] = RV_clamp((float)(width / 2 + c) / (float)width, 0.0f, 1.0f);
        NoiseGridy1[0] = RV_clamp((float)(height / 2 - c) / (float)height, 0.0f, 1.0f);
        NoiseGridy2[0] = RV_clamp((float)(height / 2 + c) / (float)height, 0.0f, 1.0f);
        NoiseGridv[0] = 0.0f;
    }
    NoiseGridkmin = 7;
    for (int i = 0; i < NoiseGridam; ++i)
        NoiseGridkmin = std::min(NoiseGridkmin, NoiseGridk[i]);
    NoiseGridkspread = 0;
    // Widens the class span until it covers eight rectangles, or all of them, or reaches class 7.
    // With three rectangles in class 1 and six in class 2 it stops at spread 1 with nine.
    for (;;)
    {
        int count = 0;
        for (int i = 0; i < NoiseGridam; ++i)
            count += NoiseGridk[i] >= NoiseGridkmin && NoiseGridk[i] <= NoiseGridkmin + NoiseGridkspread;
        RV_Diag(RV_DIAG_INFO, "NoiseGridkspread: %d - Count: %d\r\n", NoiseGridkspread, count);
        if (count <= 15 && count < 8 && count < NoiseGridam && NoiseGridkmin + NoiseGridkspread < 7)
            ++NoiseGridkspread;
        else
            break;
    }
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Best Rectangles of %dx%d - Found: %d - Min.Category: %d\r\n",
                RV_UI_CalcTimeDifference(start), width, height, NoiseGridam, NoiseGridkmin);
}

float RV_MT_GetOptimizeDeNoiseValue(int width, int height, const uint16_t* image, int step)
{
    const double start = RV_UI_GetActualTime();
    if (!image || width < 1 || height < 1)
        return 0.0f;
    // Large images are also measured at a third of their size, where coarse grain that the small
    // mask hardly sees at full size becomes visible. Without a copy the full-size value stands
    // alone.
    const bool third = width > 1049 && height > 1050;
    const int w3 = (int)((float)width * 0.333f), h3 = (int)((float)height * 0.333f);
    RV_ScopedArray<uint16_t> copy(third ? (size_t)w3 * h3 * 3 : 0);
    if (copy)
        RV_MT_zoomPreviewPicture(image, copy.get(), (float)w3, (float)h3, (float)w3, (float)width,
                                 (float)height, 0.0f, 0.0f, (float)width, (float)height);

    float v;
    // The rectangles are those left by the last RV_UI_FindBestDeNoiseRectangles call, so that must
    // have run for this image first.
    if (NoiseGridam > 0)
    {
        v = measureRectangles(image, width, height, step, 1.0f);
        RV_Diag(RV_DIAG_INFO, "Estimate DeNoise (100%%) - %f\r\n", (double)v * 50.0);
        if (copy)
        {
            const float v3 = measureRectangles(copy.get(), w3, h3, step, 1.25f);
            RV_Diag(RV_DIAG_INFO, "Estimate DeNoise ( 33%%) - %f\r\n", (double)v3 * 50.0);
            if (v3 > 2.0f * v)
            {
                RV_Diag(RV_DIAG_INFO, "Adapting Noise value from %f to ", (double)v);
                // Only the part of the reduced image's value above twice the full-size value
                // counts, and a third of it is added: 0.1 and 0.5 give 0.1 + 0.333 x 0.3, about
                // 0.2.
                v = v + 0.333f * (v3 - 2.0f * v);
                RV_Diag(RV_DIAG_INFO, "%f\n", (double)v);
            }
        }
    }
    else
    {
        v = RV_MT_CalcOptimizeDeNoiseValue(width, height, image, step, 3);
        if (copy)
        {
            const float v3 = RV_MT_CalcOptimizeDeNoiseValue(w3, h3, copy.get(), step, 3);
            // The whole-image measurement instead takes the mean of both values, and only when the
            // reduced image shows more noise.
            if (v3 > v)
                v = (v + v3) * 0.5f;
        }
    }
    // Images below 1102500 pixels get a lower result, by the square root of their share: 525 x 525
    // has a quarter of the pixels, so its value is halved.
    const float size = RV_clamp((float)((double)width * height / 1102500.0), 0.0f, 1.0f);
    const float result = RV_clamp(0.5f * v * std::sqrt(size), 0.0f, 1.999f);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Estimate DeNoise (All) - %f\r\n", RV_UI_CalcTimeDifference(start),
                (double)result * 100.0);
    return result;
}

// ---------------------------------------------------------------------------
// Display of the chosen rectangles.

namespace
{
struct ShowValues
{
    uint16_t* image;
    const int16_t* mask;
    uint8_t* border;  // 1 where the mask's edge passes
    int width, height;
    int half;         // half size of the painted squares
};

// Threshold on the blurred mask, which is filled with 32767 inside the rectangles; pixels at or
// above it count as inside.
const int kShown = 12288;
}  // namespace

void RV_task1_ShowDeNoiseRectangles(TaskFuncParams t)
{
    const ShowValues& v = *static_cast<const ShowValues*>(t.values);
    const int w = v.width, h = v.height;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const int16_t* row = v.mask + (size_t)y * w;
        const int16_t* up = v.mask + (size_t)std::max(0, y - 1) * w;
        const int16_t* down = v.mask + (size_t)std::min(h - 1, y + 1) * w;
        uint16_t* p = v.image + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, p += 3)
        {
            // Counts the pixel and its four neighbours that are inside: 5 means interior, 0
            // exterior, and 1 to 4 an edge. Neighbours are clamped to the image, so a rectangle
            // touching the image border gets no edge line there.
            const int points = (row[x] >= kShown) + (row[std::max(0, x - 1)] >= kShown) +
                               (row[std::min(w - 1, x + 1)] >= kShown) + (up[x] >= kShown) +
                               (down[x] >= kShown);
            v.border[(size_t)y * w + x] = points >= 1 && points <= 4;
            if (row[x] < kShown)
            {
                // Outside the rectangles the pixel becomes grey with a quarter of its contrast
                // around 32767, so black to white shrinks to about 24575 to 40959.
                const int g = ((((int)p[0] + 2 * p[1] + p[2]) >> 2) - 32767) >> 2;
                p[0] = p[1] = p[2] = (uint16_t)(g + 32767);
            }
        }
    }
}

void RV_task2_ShowDeNoiseRectangles(TaskFuncParams t)
{
    const ShowValues& v = *static_cast<const ShowValues*>(t.values);
    const int w = v.width, h = v.height, r = v.half;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        uint16_t* p = v.image + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, p += 3)
        {
            bool near = false;
            for (int yy = std::max(0, y - r); yy <= std::min(h - 1, y + r) && !near; ++yy)
            {
                const uint8_t* b = v.border + (size_t)yy * w;
                for (int xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); ++xx)
                    if (b[xx])
                    {
                        near = true;
                        break;
                    }
            }
            if (near)
                p[0] = p[1] = p[2] = 53739;
        }
    }
}

int RV_UI_ShowDeNoiseRectangles(int width, int height, uint16_t* image)
{
    const double start = RV_UI_GetActualTime();
    if (!image || width < 1 || height < 1)
        return RV_ERR_NOBUFFER;
    const size_t pixels = (size_t)width * height;
    RV_ScopedArray<int16_t> mask(pixels, true);
    RV_ScopedArray<uint8_t> border(pixels);
    if (!mask || !border)
        return RV_ERR_NOMEM;
    for (int i = 0; i < NoiseGridam; ++i)
    {
        // Shows only the classes chosen by the search; rectangles of higher classes stay hidden
        // although they were measured.
        if (NoiseGridk[i] < NoiseGridkmin || NoiseGridk[i] > NoiseGridkmin + NoiseGridkspread)
            continue;
        int x0, x1, y0, y1;
        cellPixels(i, width, height, &x0, &x1, &y0, &y1);
        for (int y = y0; y < y1; ++y)
            std::fill(mask.get() + (size_t)y * width + x0, mask.get() + (size_t)y * width + x1, (int16_t)32767);
    }
    // Blurring the filled rectangles in place before the threshold rounds their corners and lets
    // close neighbours merge into one outline.
    const int kernel = std::max(width, height) / 50;
    if (RV_MT_BlurSignedShortBufferKernelSize(kernel, 2, width, height, mask.get(), mask.get(), 2, 2) != RV_OK)
        return RV_ERR_NOMEM;

    ShowValues values{image, mask.get(), border.get(), width, height, std::max(width, height) / 2000};
    TaskFuncParams record{};
    record.values = &values;
    // The order matters: the first pass fills the border map and greys the image, and the second
    // paints the lines on top, where the greying would otherwise dull them.
    RV_RunBasic(RV_task1_ShowDeNoiseRectangles, record, height);
    RV_RunBasic(RV_task2_ShowDeNoiseRectangles, record, height);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_ShowDeNoiseRectangles\r\n", RV_UI_CalcTimeDifference(start));
    return RV_OK;
}
