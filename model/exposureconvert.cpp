// Conversion of FreeImage bitmaps of every supported type into RGB16.
#include "model/exposure.h"

#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace
{
// Normalises a float bitmap by its own range into 0..65535 with a gamma that
// grows with the dynamic range. `channels` floats per pixel, of which the first
// `used` are colour values.
void normaliseFloat(FIBITMAP* bitmap, unsigned short* dst, int channels, int used)
{
    const unsigned int w = FreeImage_GetWidth(bitmap);
    const unsigned int h = FreeImage_GetHeight(bitmap);
    float minimum = 1e8f, maximum = 0.0f;
    bool hasInfinity = false;
    for (unsigned int y = 0; y < h; ++y)
    {
        // The cleaned values are written back into the bitmap, so the later loops need no test for
        // NaN or negative input; the caller's picture is changed by this.
        float* line = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, y));
        for (unsigned int x = 0; x < w; ++x)
            for (int c = 0; c < used; ++c)
            {
                float& v = line[x * channels + c];
                // Negative and undefined values count as black; infinities
                // become the largest finite value once it is known.
                if (std::isnan(v) || v < 0.0f)
                    v = 0.0f;
                if (std::isinf(v))
                {
                    hasInfinity = true;
                    continue;
                }
                minimum = std::min(minimum, v);
                maximum = std::max(maximum, v);
            }
    }
    // The minimum stays above the maximum only when no finite value was met, for example with
    // infinity in every sample. Both become 0 then, the infinities are replaced by that 0 and the
    // picture comes out black.
    if (hasInfinity || minimum > maximum)
    {
        if (minimum > maximum)
            minimum = maximum = 0.0f;
        for (unsigned int y = 0; y < h; ++y)
        {
            float* line = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, y));
            for (unsigned int x = 0; x < w; ++x)
                for (int c = 0; c < used; ++c)
                    if (std::isinf(line[x * channels + c]))
                        line[x * channels + c] = maximum;
        }
    }
    // One value everywhere has no range of its own to spread: it is shown
    // against black, so any value above 0 becomes white (and 0 stays black).
    if (!(minimum < maximum))
    {
        maximum = minimum > 0.0f ? minimum : 0.001f;
        minimum = 0.0f;
    }
    const float range = maximum - minimum;
    if (!(range > 0.0f))
    {
        for (unsigned int y = 0; y < h; ++y)
            std::fill(dst + (size_t)y * w * 3, dst + (size_t)(y + 1) * w * 3, (unsigned short)0);
        return;
    }
    // ln(1 + ln(range)) is undefined below a range of 1/e and negative below 1,
    // which would make every picture black or inverted: narrow ranges get no
    // extra gamma.
    const float add = std::log(1.0f + std::log(std::max(range, 1.0f)));
    RV_Diag(RV_DIAG_INFO, "Min: %f | Max: %f -> add: %f\r\n", minimum, maximum, add);
    // A range of 1000 gives add = ln(1 + 6.91), about 2.07. With a set gamma of 2 the exponent is
    // then 1 / 4.07, and a sample at 1 % of the range lands near 32 % of white; a range of 1 or
    // less adds 0, and the same sample lands at 10 %.
    const float exponent = 1.0f / (RV_UI_GetHDRGammaValue() + add);
    for (unsigned int y = 0; y < h; ++y)
    {
        const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(bitmap, y));
        // FreeImage stores the bottom row first and the RGB16 buffer starts with the top row, so
        // row 0 of the bitmap goes to row h - 1.
        unsigned short* out = dst + (size_t)(h - 1 - y) * w * 3;
        for (unsigned int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const float v = line[x * channels + (used == 1 ? 0 : c)];
                const float r = std::pow((v - minimum) / range, exponent) * 65535.0f;
                out[x * 3 + c] = !(r > 0.0f) ? 0 : (r > 65535.0f ? 65535 : (unsigned short)(int)r);
            }
    }
}

// Widens 8-bit colour into RGB16 by putting each byte in the high half: 255 becomes 65280 and 128
// becomes 32768. It reads bitmaps of 24 or 32 bits per pixel, so the caller converts others first.
void copyBytes(FIBITMAP* bitmap, unsigned short* dst)
{
    const unsigned int w = FreeImage_GetWidth(bitmap);
    const unsigned int h = FreeImage_GetHeight(bitmap);
    // FreeImage_GetLine leaves out the padding at the row end, so the division gives the exact
    // bytes per pixel, 3 or 4. With the padded pitch, a 24-bit row of 1 pixel (4 bytes) would look
    // like 32-bit.
    const unsigned int step = FreeImage_GetLine(bitmap) / w;
    for (unsigned int y = 0; y < h; ++y)
    {
        const BYTE* line = FreeImage_GetScanLine(bitmap, y);
        unsigned short* out = dst + (size_t)(h - 1 - y) * w * 3;
        for (unsigned int x = 0; x < w; ++x)
        {
            out[x * 3] = (unsigned short)(line[x * step + FI_RGBA_RED] << 8);
            out[x * 3 + 1] = (unsigned short)(line[x * step + FI_RGBA_GREEN] << 8);
            out[x * 3 + 2] = (unsigned short)(line[x * step + FI_RGBA_BLUE] << 8);
        }
    }
}

// Copies 16-bit samples unscaled, for grey pixels (unsigned short) as well as for pixel structs
// with red, green and blue members. The alpha of FIRGBA16 is dropped, not multiplied in.
template <class Pixel>
void copyShorts(FIBITMAP* bitmap, unsigned short* dst)
{
    const unsigned int w = FreeImage_GetWidth(bitmap);
    const unsigned int h = FreeImage_GetHeight(bitmap);
    for (unsigned int y = 0; y < h; ++y)
    {
        const Pixel* line = reinterpret_cast<const Pixel*>(FreeImage_GetScanLine(bitmap, y));
        unsigned short* out = dst + (size_t)(h - 1 - y) * w * 3;
        for (unsigned int x = 0; x < w; ++x)
        {
            if constexpr (std::is_same_v<Pixel, unsigned short>)
            {
                out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = line[x];
            }
            else
            {
                out[x * 3] = line[x].red;
                out[x * 3 + 1] = line[x].green;
                out[x * 3 + 2] = line[x].blue;
            }
        }
    }
}

// Scientific pictures of signed or 32-bit integers or doubles: copied into a
// float picture (signed ones shifted so that their minimum is 0) and
// normalised like float pictures. False when the float picture cannot be had.
template <class Sample>
bool normaliseScalar(FIBITMAP* bitmap, unsigned short* dst)
{
    const unsigned int w = FreeImage_GetWidth(bitmap);
    const unsigned int h = FreeImage_GetHeight(bitmap);
    // Starts at 0 and only falls, so a picture without negative samples is not shifted. Samples
    // from -100 to 300 give an offset of -100 and are moved to 0..400; without the shift
    // normaliseFloat would turn the negative ones black.
    double offset = 0.0;
    if constexpr (std::is_signed_v<Sample>)
    {
        for (unsigned int y = 0; y < h; ++y)
        {
            const Sample* line = reinterpret_cast<const Sample*>(FreeImage_GetScanLine(bitmap, y));
            for (unsigned int x = 0; x < w; ++x)
                if ((double)line[x] < offset)
                    offset = (double)line[x];
        }
        if (!std::isfinite(offset))
            offset = 0.0;
    }
    // Doubles beyond the float range are scaled into it first (the
    // normalisation divides by the largest value anyway): converted as they
    // are they would all become infinities and the picture black. Infinite
    // samples count as the largest finite one.
    double largest = 0.0;
    if constexpr (std::is_floating_point_v<Sample>)
        for (unsigned int y = 0; y < h; ++y)
        {
            const Sample* line = reinterpret_cast<const Sample*>(FreeImage_GetScanLine(bitmap, y));
            for (unsigned int x = 0; x < w; ++x)
            {
                const double v = (double)line[x] - offset;
                if (std::isfinite(v))
                    largest = std::max(largest, std::fabs(v));
            }
        }
    // The limit lies below the float maximum of about 3.4e38. With a largest value of 1e40 the
    // scale is 0.001, which brings it to 1e37; integer pictures keep a largest of 0 and a scale of
    // 1.
    const double scale = largest > 1.0e37 ? 1.0e37 / largest : 1.0;
    if (scale != 1.0)
        RV_Diag(RV_DIAG_INFO, "Picture values up to %g scaled into the float range\n", largest);
    FIBITMAP* floats = FreeImage_AllocateT(FIT_FLOAT, (int)w, (int)h);
    if (!floats)
        return false;
    for (unsigned int y = 0; y < h; ++y)
    {
        const Sample* line = reinterpret_cast<const Sample*>(FreeImage_GetScanLine(bitmap, y));
        float* out = reinterpret_cast<float*>(FreeImage_GetScanLine(floats, y));
        for (unsigned int x = 0; x < w; ++x)
        {
            const double v = ((double)line[x] - offset) * scale;
            // A NaN passes the clamp unchanged and is made black by normaliseFloat.
            out[x] = (float)std::clamp(v, -1.0e37, 1.0e37);
        }
    }
    normaliseFloat(floats, dst, 1, 1);
    FreeImage_Unload(floats);
    return true;
}

// Applies the set gamma to absolute values, without looking at the picture's own range as
// normaliseFloat does: 1.0 is white and anything above is cut off. With a gamma of 2, 0.25 becomes
// 0.5 * 65535, stored as 32767.
void gammaFloatRGB(FIBITMAP* bitmap, unsigned short* dst)
{
    const unsigned int w = FreeImage_GetWidth(bitmap);
    const unsigned int h = FreeImage_GetHeight(bitmap);
    const float inverse = 1.0f / RV_UI_GetHDRGammaValue();
    for (unsigned int y = 0; y < h; ++y)
    {
        const FIRGBF* line = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(bitmap, y));
        unsigned short* out = dst + (size_t)(h - 1 - y) * w * 3;
        for (unsigned int x = 0; x < w; ++x)
        {
            const float in[3] = {line[x].red, line[x].green, line[x].blue};
            for (int c = 0; c < 3; ++c)
            {
                const float v = in[c];
                // NaN and negative values give black; +Inf gives white.
                const float r = (std::isnan(v) || v <= 0.0f) ? 0.0f : std::pow(v, inverse) * 65535.0f;
                out[x * 3 + c] = r >= 65535.0f ? 65535 : (unsigned short)(int)r;
            }
        }
    }
}
}  // namespace

// The types listed here are the ones own_FreeImage_ConvertToRGB16 has a case for; a type added to
// one switch has to be added to the other, or a picture is accepted and its buffer not filled. A
// bitmap loaded without pixels is refused.
bool CExposure::IsConvertibleToRGB16(FIBITMAP* bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    switch (FreeImage_GetImageType(bitmap))
    {
    case FIT_BITMAP:
    case FIT_UINT16:
    case FIT_RGB16:
    case FIT_RGBA16:
    case FIT_FLOAT:
    case FIT_RGBF:
    case FIT_RGBAF:
    case FIT_INT16:
    case FIT_UINT32:
    case FIT_INT32:
    case FIT_DOUBLE:
        return true;
    default:
        return false;
    }
}

// Fills the destination by sample type, then updates the luminance setting. The destination must
// hold width x height x 3 values, as no size is passed to check against. Input it cannot take
// makes it return without a sign of failure; IsConvertibleToRGB16 tells beforehand.
void CExposure::own_FreeImage_ConvertToRGB16(FIBITMAP* bitmap, unsigned short* destination, bool striped)
{
    if (!bitmap || !destination || !FreeImage_HasPixels(bitmap))
        return;
    const unsigned int w = FreeImage_GetWidth(bitmap);
    const unsigned int h = FreeImage_GetHeight(bitmap);
    switch (FreeImage_GetImageType(bitmap))
    {
    case FIT_BITMAP:
    {
        RV_UI_SetLoadedIsHDRMode(0);
        const FREE_IMAGE_COLOR_TYPE type = FreeImage_GetColorType(bitmap);
        // The colour type alone is not enough: 16-bit pictures of 5 or 6 bits per colour count as
        // FIC_RGB too, and copyBytes cannot read them. Those, palettes and grey pictures go
        // through a 24-bit copy.
        const bool direct = (type == FIC_RGB || type == FIC_RGBALPHA) && FreeImage_GetBPP(bitmap) >= 24;
        FIBITMAP* source = direct ? bitmap : FreeImage_ConvertTo24Bits(bitmap);
        if (!source)
            return;
        if (striped)
            RV_own_FreeImage_frombitmap(w, h, source, FreeImage_GetPitch(source), destination);
        else
            copyBytes(source, destination);
        if (source != bitmap)
            FreeImage_Unload(source);
        break;
    }
    case FIT_UINT16:
        RV_UI_SetLoadedIsHDRMode(0);
        copyShorts<unsigned short>(bitmap, destination);
        break;
    case FIT_RGB16:
        RV_UI_SetLoadedIsHDRMode(0);
        if (striped)
            RV_own_FreeImage_fromrgb16(w, h, bitmap, FreeImage_GetPitch(bitmap), destination);
        else
            copyShorts<FIRGB16>(bitmap, destination);
        break;
    case FIT_RGBA16:
        RV_UI_SetLoadedIsHDRMode(0);
        copyShorts<FIRGBA16>(bitmap, destination);
        break;
    case FIT_FLOAT:
        RV_UI_SetLoadedIsHDRMode(1);
        normaliseFloat(bitmap, destination, 1, 1);
        break;
    case FIT_RGBF:
        RV_UI_SetLoadedIsHDRMode(1);
        if (striped)
            RV_own_FreeImage_fromrgbf(w, h, bitmap, FreeImage_GetPitch(bitmap), destination);
        else
            gammaFloatRGB(bitmap, destination);
        break;
    case FIT_RGBAF:
        RV_UI_SetLoadedIsHDRMode(1);
        // Four floats per pixel with three used: alpha neither widens the range nor reaches the
        // buffer. RGBF pictures, when not striped, take a fixed gamma instead of this spread over
        // their range.
        normaliseFloat(bitmap, destination, 4, 3);
        break;
    case FIT_INT16:
        RV_UI_SetLoadedIsHDRMode(1);
        // False means the temporary float picture could not be allocated: the destination is
        // untouched, and the return skips the luminance step, which may read it.
        if (!normaliseScalar<int16_t>(bitmap, destination))
            return;
        break;
    case FIT_UINT32:
        RV_UI_SetLoadedIsHDRMode(1);
        if (!normaliseScalar<uint32_t>(bitmap, destination))
            return;
        break;
    case FIT_INT32:
        RV_UI_SetLoadedIsHDRMode(1);
        if (!normaliseScalar<int32_t>(bitmap, destination))
            return;
        break;
    case FIT_DOUBLE:
        RV_UI_SetLoadedIsHDRMode(1);
        if (!normaliseScalar<double>(bitmap, destination))
            return;
        break;
    default:
        return;
    }
    // Comes last because the automatic setting is worked out from the finished buffer and is told
    // which layout was written; otherwise the slider values apply.
    if (OptionsWindowState().bLuminanceAuto.load())
        RV_UI_SetLuminanceRGBFromBuffer(destination, w, h, striped ? 1 : 0);
    else
        SetLuminanceRGBBySliderValues();
}
