// Channel conversions, HSL blends, grey conversion and the intensity
// cross-fade.
#include "engine/core/RV_channelconvert.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

#include <algorithm>
#include <cmath>

namespace
{

// The value block of one running conversion.
struct ConvertValues
{
    uint16_t* image;          // converted in place, or the blend's B
    const uint16_t* other;    // second image, colour image A, or the source
    uint16_t* destination;    // grey conversion
    int width;
    float amount;             // strength, or the HSL blend's s
    float weights[3];         // luminance or filter weights
    float weightSum;          // grey conversion divisor
    int fixedAmount;          // intensity blend, 13-bit
    float exponent;           // difference curve
};

// Wraps the caller's value block in a task record and cuts the range 0 to height into stripes. The
// record holds a pointer to values on the caller's stack, so this relies on RV_RunBasic returning
// after the last stripe has finished. The range need not be image rows: the difference conversion
// passes table entries here.
void runStripes(void (*task)(TaskFuncParams), ConvertValues& values, int height)
{
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(task, record, height);
}

bool usable(const void* image, int width, int height)
{
    return image != nullptr && width >= 1 && height >= 1;
}

// Offset in samples, three per pixel, of the first sample of row y. The cast comes first so that
// the whole product is formed in size_t; 30000 rows of 40000 pixels give 3.6 billion samples, too
// many for an int.
inline size_t rowStart(int y, int width)
{
    return (size_t)y * width * 3;
}

template <int Channel>
void copyChannel(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    uint16_t* p = v.image + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    for (; p < end; p += 3)
        p[0] = p[1] = p[2] = p[Channel];
}

// Shared entry of the five one-image conversions. An image that is null or has no pixels returns
// before a stripe starts.
void convertInPlace(void (*task)(TaskFuncParams), uint16_t* image, int width, int height)
{
    if (!usable(image, width, height))
        return;
    ConvertValues values{};
    values.image = image;
    values.width = width;
    // The weights are fetched once, before the stripes start, so that all rows use the same set.
    // Of the tasks started here, the luminance task is the one that reads them.
    RV_UI_GetLuminanzConvRGB(&values.weights[0], &values.weights[1], &values.weights[2]);
    runStripes(task, values, height);
}
}  // namespace

// ---------------------------------------------------------------------------
// Channel conversions.

void RV_task_ChannelConvertLuminance(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    const float wr = v.weights[0], wg = v.weights[1], wb = v.weights[2];
    uint16_t* p = v.image + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    // The sum on the right is complete before the first channel is stored, which is what makes
    // overwriting the pixel possible.
    for (; p < end; p += 3)
        p[0] = p[1] = p[2] = RV_ChannelFrom16(wr * (float)p[0] + wg * (float)p[1] + wb * (float)p[2]);
}

void RV_task_ChannelConvertRedLuminance(TaskFuncParams record)
{
    copyChannel<0>(record);
}

void RV_task_ChannelConvertGreenLuminance(TaskFuncParams record)
{
    copyChannel<1>(record);
}

void RV_task_ChannelConvertBlueLuminance(TaskFuncParams record)
{
    copyChannel<2>(record);
}

void RV_task_ChannelConvertColorMap(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    uint16_t* p = v.image + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    for (; p < end; p += 3)
    {
        // The channels are copied first because the length and the three quotients need the old
        // values while p is being overwritten. Example: (300, 400, 0) has length 500 and becomes
        // (39321, 52428, 0).
        const float r = p[0], g = p[1], b = p[2];
        const float length = std::sqrt(r * r + g * g + b * b);
        // Black has no direction and would divide by zero. It gets the value of a neutral grey
        // pixel, 65535 / sqrt(3) = 37836 after truncation.
        if (length > 0.0f)
        {
            p[0] = RV_ChannelFrom16(r * 65535.0f / length);
            p[1] = RV_ChannelFrom16(g * 65535.0f / length);
            p[2] = RV_ChannelFrom16(b * 65535.0f / length);
        }
        else
            p[0] = p[1] = p[2] = 37836;  // the grey direction
    }
}

void RV_UI_ChannelConvertLuminance(uint16_t* image, int width, int height)
{
    convertInPlace(RV_task_ChannelConvertLuminance, image, width, height);
}

void RV_UI_ChannelConvertRedLuminance(uint16_t* image, int width, int height)
{
    convertInPlace(RV_task_ChannelConvertRedLuminance, image, width, height);
}

void RV_UI_ChannelConvertGreenLuminance(uint16_t* image, int width, int height)
{
    convertInPlace(RV_task_ChannelConvertGreenLuminance, image, width, height);
}

void RV_UI_ChannelConvertBlueLuminance(uint16_t* image, int width, int height)
{
    convertInPlace(RV_task_ChannelConvertBlueLuminance, image, width, height);
}

void RV_UI_ChannelConvertColorMap(uint16_t* image, int width, int height)
{
    convertInPlace(RV_task_ChannelConvertColorMap, image, width, height);
}

// ---------------------------------------------------------------------------
// Difference conversion.

// Table entries [ystart, yend): trunc((n / 65535)^e x 65535).
void RV_TaskPre_ChannelConvertDifference(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    // Here ystart and yend count table entries, not rows. Stripes fill separate ranges of the
    // shared table, so they need no lock.
    for (int n = t.ystart; n < t.yend; ++n)
        RV_itemp_table[n] = RV_ChannelFrom16(RV_pow((float)n * RV_INV65535, v.exponent) * 65535.0f);
}

void RV_task_ChannelConvertDifference(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    uint16_t* p = v.image + rowStart(t.ystart, v.width);
    const uint16_t* q = v.other + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    for (; p < end; ++p, ++q)
    {
        // The difference lies in -65535..65535. Its magnitude is the table index, so the table has
        // to reach entry 65535; the sign is put back after the lookup, which makes the curve
        // symmetric around zero.
        const int d = (int)*q - (int)*p;
        const int curve = d >= 0 ? RV_itemp_table[d] : -RV_itemp_table[-d];
        *p = (uint16_t)std::max(0, 32767 + (curve >> 1));
    }
}

void RV_UI_ChannelConvertDifference(float strength, uint16_t* image, const uint16_t* second, int width,
                                    int height)
{
    if (!image || !second || !usable(image, width, height))
        return;
    ConvertValues values{};
    values.image = image;
    values.other = second;
    values.width = width;
    // Strength 0 keeps the difference linear. Strength 1 gives the exponent 0.25, which lifts
    // small differences strongly: 1/16 of full scale becomes 1/2.
    values.exponent = 1.0f - 0.75f * strength;
    // The whole table must be filled before the first row is converted, hence two separate runs.
    // Both work on the global RV_itemp_table, so nothing else may write it until the second run
    // has ended.
    runStripes(RV_TaskPre_ChannelConvertDifference, values, RV_TABLE_ENTRIES);
    runStripes(RV_task_ChannelConvertDifference, values, height);
}

// ---------------------------------------------------------------------------
// HSL blends: A (other) gives the colour, B (image) the brightness.

void RV_task_HslBlend(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    const float s = v.amount;
    uint16_t* b = v.image + rowStart(t.ystart, v.width);
    const uint16_t* a = v.other + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    for (; b < end; b += 3, a += 3)
    {
        const float R = a[0] * RV_INV65535, G = a[1] * RV_INV65535, B = a[2] * RV_INV65535;
        const float mx = std::max(R, std::max(G, B)), mn = std::min(R, std::min(G, B));
        // A grey pixel has no spread; 0.001 stands in so that the hue quotients below do not
        // become 0 / 0. Such a pixel gets hue 0.
        const float delta = mx - mn > 0.0f ? mx - mn : 0.001f;
        float hue = 0.0f, saturation = 0.0f;
        if (mx != 0.0f)
        {
            saturation = delta / mx;
            // The largest channel picks the 120 degree sector, and the difference of the other two
            // moves the hue up to 60 degrees to either side. Example: A = (1, 0, 0.5) gives -30,
            // which wraps to 330.
            if (mx == R)
                hue = 60.0f * ((G - B) / delta);
            else if (mx == G)
                hue = 60.0f * ((B - R) / delta + 2.0f);
            else
                hue = 60.0f * ((R - G) / delta + 4.0f);
            if (hue < 0.0f)
                hue += 360.0f;
        }
        // The brightness is taken from B's green before the loop at the end overwrites b.
        const float V = RV_clamp(b[1] * RV_INV65535, 0.0f, 1.0f);
        const float S = RV_clamp(saturation, 0.001f, 1.0f);
        // Adding 360 to a tiny negative hue can round to exactly 360, which would be a seventh
        // sector; this folds it back to 0.
        if (hue >= 360.0f)
            hue -= 360.0f;
        const float h6 = hue / 60.0f;
        // i is the 60 degree sector and f the position inside it. For hue 330, h6 is 5.5, so i = 5
        // and f = 0.5; with V = S = 1 this gives p = 0 and q = 0.5, and the last case returns (1,
        // 0, 0.5).
        const int i = RV_iclamp((int)std::floor(h6), 0, 5);
        const float f = h6 - (float)i;
        const float p = V * (1.0f - S), q = V * (1.0f - S * f), u = V * (1.0f - S * (1.0f - f));
        float rgb[3];
        switch (i)
        {
        case 0: rgb[0] = V, rgb[1] = u, rgb[2] = p; break;
        case 1: rgb[0] = q, rgb[1] = V, rgb[2] = p; break;
        case 2: rgb[0] = p, rgb[1] = V, rgb[2] = u; break;
        case 3: rgb[0] = p, rgb[1] = q, rgb[2] = V; break;
        case 4: rgb[0] = u, rgb[1] = p, rgb[2] = V; break;
        default: rgb[0] = V, rgb[1] = p, rgb[2] = q; break;
        }
        for (int c = 0; c < 3; ++c)
            b[c] = RV_ChannelFrom16((rgb[c] * s + b[c] * RV_INV65535 * (1.0f - s)) * 65535.0f);
    }
}

namespace
{
// Brightness ratio k of methods 1 to 4 from A and B on the 0..1 scale.
template <int Method>
inline float brightnessRatio(const float* A, const float* B)
{
    // Method is a template constant, so the choice is made at compile time and not for each pixel.
    // The lower limit of 0.001 on A's brightness keeps the ratio finite where A is black.
    if (Method == 1)
        return std::max(0.001f, B[1]) / std::max(0.001f, (A[0] + A[1] + A[2]) / 3.0f);
    // Fixed Rec. 709 luminance weights, independent of the engine's current weights that the
    // luminance conversion uses.
    if (Method == 2)
        return std::max(0.001f, B[1]) / std::max(0.001f, 0.2126f * A[0] + 0.7152f * A[1] + 0.0722f * A[2]);
    // A ratio of squared lengths: where B is twice as long as A this gives 4, while method 4 gives
    // 2. The numerator has no lower limit, so a black B gives 0.
    if (Method == 3)
        return (B[0] * B[0] + B[1] * B[1] + B[2] * B[2]) / std::max(0.001f, A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
    return std::sqrt(B[0] * B[0] + B[1] * B[1] + B[2] * B[2]) /
           std::max(0.001f, std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]));
}

template <int Method>
void scaledBlend(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    const float s = v.amount;
    uint16_t* b = v.image + rowStart(t.ystart, v.width);
    const uint16_t* a = v.other + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    for (; b < end; b += 3, a += 3)
    {
        // Both pixels are copied as floats first, since k and the blend need B's old channels.
        // Example for method 1: A = (0.4, 0.2, 0) has mean 0.2, a B green of 0.4 gives k = 2, and
        // full strength writes about (0.8, 0.4, 0).
        const float A[3] = {a[0] * RV_INV65535, a[1] * RV_INV65535, a[2] * RV_INV65535};
        const float B[3] = {b[0] * RV_INV65535, b[1] * RV_INV65535, b[2] * RV_INV65535};
        const float k = brightnessRatio<Method>(A, B);
        for (int c = 0; c < 3; ++c)
            b[c] = RV_ChannelFromUnit(A[c] * k * s + B[c] * (1.0f - s));
    }
}
}  // namespace

void RV_task_HslBlend2(TaskFuncParams record)
{
    // The task names count one ahead of the method numbers: HslBlend2 is method 1, and so on up to
    // HslBlend5 for method 4.
    scaledBlend<1>(record);
}

void RV_task_HslBlend3(TaskFuncParams record)
{
    scaledBlend<2>(record);
}

void RV_task_HslBlend4(TaskFuncParams record)
{
    scaledBlend<3>(record);
}

void RV_task_HslBlend5(TaskFuncParams record)
{
    scaledBlend<4>(record);
}

void RV_UI_HslBlend(float strength, int width, int height, const uint16_t* colourImage, uint16_t* image,
                    int method)
{
    static void (*const kTasks[5])(TaskFuncParams) = {RV_task_HslBlend, RV_task_HslBlend2, RV_task_HslBlend3,
                                                      RV_task_HslBlend4, RV_task_HslBlend5};
    // The range check guards the index into kTasks. Like the null checks, it leaves the image
    // untouched.
    if (method < 0 || method > 4 || !colourImage || !usable(image, width, height))
        return;
    ConvertValues values{};
    values.image = image;
    values.other = colourImage;
    values.width = width;
    values.amount = strength;
    runStripes(kTasks[method], values, height);
}

// ---------------------------------------------------------------------------
// Grey conversion and cross-fade.

void RV_task_calcGreyConversion(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    const float wr = v.weights[0], wg = v.weights[1], wb = v.weights[2], sum = v.weightSum;
    const uint16_t* p = v.other + rowStart(t.ystart, v.width);
    uint16_t* d = v.destination + rowStart(t.ystart, v.width);
    uint16_t* end = v.destination + rowStart(t.yend, v.width);
    // Dividing by the sum of the weights keeps neutral grey at its level, whatever the filter
    // colour.
    for (; d < end; d += 3, p += 3)
        d[0] = d[1] = d[2] = RV_ChannelFrom16(((float)p[0] * wr + (float)p[1] * wg + (float)p[2] * wb) / sum);
}

void RV_UI_calcGreyConversion(float hue, float strength, const uint16_t* source, uint16_t* destination, int width,
                              int height)
{
    static const float kFilters[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                         {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};
    if (!source || !usable(destination, width, height))
        return;
    // The fraction is measured from the floor, so it lies in 0..1 for negative hues too. A hue of
    // -0.25 gives f = 0.75 with a = 5 and b = 0, three quarters of the way from magenta to red.
    const float f = hue - std::floor(hue);
    // The whole part taken modulo 6 on the positive side (for hues of 0 or
    // more the truncation), so a hue below 0 wraps around the circle instead
    // of indexing before the table.
    const int position = RV_truncToInt(std::floor(hue)) % 6;
    const int a = (position + 6) % 6, b = (a + 1) % 6;
    // The equal share that replaces the filter as strength falls. At strength 0 the three weights
    // are 0.5 and the result is the plain mean. At hue 0 and strength 1 they are 1, 0.1 and 0.1
    // with sum 1.2, so a red of 60000 alone gives 50000 and a green of 60000 alone gives 5000.
    const float c = (1.0f - strength) * 0.5f;
    ConvertValues values{};
    values.other = source;
    values.destination = destination;
    values.width = width;
    for (int k = 0; k < 3; ++k)
        values.weights[k] = ((1.0f - f) * kFilters[a][k] + f * kFilters[b][k]) * strength + c;
    const float sum = values.weights[0] + values.weights[1] + values.weights[2];
    // For strengths from 0 to 1 the sum is at least about 1.2. Values far outside that range can
    // bring it to zero or below, and the divisor is then 1.
    values.weightSum = sum > 0.0f ? sum : 1.0f;
    runStripes(RV_task_calcGreyConversion, values, height);
}

void RV_task_blendBufferIntensity(TaskFuncParams t)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(t.values);
    const long long k = v.fixedAmount;
    uint16_t* b = v.image + rowStart(t.ystart, v.width);
    const uint16_t* a = v.other + rowStart(t.ystart, v.width);
    uint16_t* end = v.image + rowStart(t.yend, v.width);
    for (; b < end; ++b, ++a)
    {
        // The product is formed in 64 bits because an intensity above 4 can exceed an int. The
        // shift rounds down: at half intensity (k = 4096) A = 100 with B = 101 gives 100, and with
        // B = 99 gives 99. Intensities outside 0..1 extrapolate, hence the limits.
        const long long mixed = (long long)*a + ((((long long)*b - *a) * k) >> 13);
        *b = (uint16_t)std::min(65535LL, std::max(0LL, mixed));
    }
}

void RV_blendBufferIntensity(float intensity, const uint16_t* imageA, uint16_t* imageB, int width, int height)
{
    if (!imageA || !usable(imageB, width, height))
        return;
    ConvertValues values{};
    values.image = imageB;
    values.other = imageA;
    values.width = width;
    // 8192 stands for 1.0, matching the shift by 13 in the task. Intensity 1 leaves B as it is and
    // 0 turns it into A.
    values.fixedAmount = RV_truncToInt(8192.0f * intensity);
    runStripes(RV_task_blendBufferIntensity, values, height);
}
