// Bitmap and display-buffer conversions.
#include "engine/core/RV_convert.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_diagnostics.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

// Converts pictures between FreeImage bitmaps and RGB16 buffers, and paints 16-bit maps through a
// 256-entry colour table. An entry point checks its input, fills one value block on its own stack
// and starts a stripe task, which reaches that block through the untyped pointer in the task
// record. The stripes share the block read-only and write only the rows they are given, so they
// need no lock, but the block must outlive the run. The float import first scans the whole bitmap
// on the calling thread, because its stripes need the final range.
struct BitmapValues
{
    int width, height;
    FIBITMAP* bitmap;
    const BYTE* bits;   // first bitmap row
    int pitch;          // bytes between bitmap rows
    int pixelBytes;     // FIT_BITMAP: 3 or 4
    uint16_t* rgb16;    // engine buffer (written or read)
    float minimum, maximum, exponent;
};

// Flips the row order: with height 4, bitmap row 0 is engine row 3. The cast comes before the
// multiplications so that large pictures do not overflow int.
inline uint16_t* engineRow(uint16_t* buffer, int width, int height, int bitmapRow)
{
    return buffer + (size_t)(height - 1 - bitmapRow) * width * 3;
}

// Checks a bitmap against the kind and size a conversion reads or writes.
// `rowBytes` is the pitch the conversion will step by (0: FreeImage's own).
int checkBitmap(FIBITMAP* bitmap, const void* buffer, FREE_IMAGE_TYPE type, int width, int height,
                int rowBytes, int pixelBytes)
{
    if (!bitmap || !buffer || !FreeImage_HasPixels(bitmap) || !FreeImage_GetBits(bitmap))
        return RV_ERR_NOBUFFER;
    // Negative sizes are refused before the unsigned casts, which would turn them into huge
    // values. A bitmap larger than the requested size passes; its rows 0 to height - 1 are then
    // used, which are the bottom rows of the picture.
    if (FreeImage_GetImageType(bitmap) != type || width < 0 || height < 0 ||
        (unsigned)width > FreeImage_GetWidth(bitmap) || (unsigned)height > FreeImage_GetHeight(bitmap))
        return RV_ERR_WRONG_SIZE;
    // The product is formed in 64 bits so that a large width cannot wrap. A negative pitch already
    // fails the first comparison, so the unsigned cast in the second one never sees it.
    if (rowBytes != 0 && ((long long)rowBytes < (long long)width * pixelBytes ||
                          (unsigned)rowBytes > FreeImage_GetPitch(bitmap)))
        return RV_ERR_WRONG_SIZE;
    return RV_OK;
}

// The value block of one conversion; the caller adds what its stripes need.
BitmapValues bitmapValues(int width, int height, FIBITMAP* bitmap, int pitch, uint16_t* rgb16)
{
    // Zero-initialised, so the fields a conversion does not set (pixel size, range, exponent) are
    // 0 and not garbage.
    BitmapValues v{};
    v.width = width;
    v.height = height;
    v.bitmap = bitmap;
    v.bits = FreeImage_GetBits(bitmap);
    v.pitch = pitch;
    v.rgb16 = rgb16;
    return v;
}

int runOverBitmapRows(RV_TaskFunc task, BitmapValues& v)
{
    TaskFuncParams record{};
    // Points at the caller's local block, which works because the run returns only after all
    // stripes are done.
    record.values = &v;
    RV_RunBasic(task, record, v.height);
    return RV_OK;
}

void RV_taskown_FreeImage_frombitmap(TaskFuncParams record)
{
    const auto* v = static_cast<const BitmapValues*>(record.values);
    for (int y = record.ystart; y < record.yend; ++y)
    {
        const BYTE* p = FreeImage_GetScanLine(v->bitmap, y);
        uint16_t* out = engineRow(v->rgb16, v->width, v->height, y);
        for (int x = 0; x < v->width; ++x, p += v->pixelBytes, out += 3)
        {
            // FreeImage's blue, green, red bytes are swapped to red, green, blue. A byte of 255
            // becomes 65280, so white from an 8-bit bitmap stays below 65535.
            out[0] = (uint16_t)(p[2] << 8);
            out[1] = (uint16_t)(p[1] << 8);
            out[2] = (uint16_t)(p[0] << 8);
        }
    }
}

void RV_taskown_FreeImage_fromrgb16(TaskFuncParams record)
{
    const auto* v = static_cast<const BitmapValues*>(record.values);
    // FIT_RGB16 pixels already have the engine's layout of three 16-bit channels, so only the row
    // order changes; padding at the end of a bitmap row is not copied.
    for (int y = record.ystart; y < record.yend; ++y)
        std::memcpy(engineRow(v->rgb16, v->width, v->height, y), v->bits + (size_t)y * v->pitch,
                    (size_t)v->width * 6);
}

void RV_taskown_FreeImage_fromrgbf(TaskFuncParams record)
{
    const auto* v = static_cast<const BitmapValues*>(record.values);
    const float mn = v->minimum, mx = v->maximum, e = v->exponent;
    for (int y = record.ystart; y < record.yend; ++y)
    {
        const float* p = reinterpret_cast<const float*>(v->bits + (size_t)y * v->pitch);
        uint16_t* out = engineRow(v->rgb16, v->width, v->height, y);
        for (int i = 0; i < v->width * 3; ++i)
        {
            // +Inf (left in the bitmap) counts as the largest finite value.
            const float f = std::min(p[i], mx);
            // The caller guarantees mn < mx, so the division is defined. With range 0 to 4 and
            // exponent 0.5, the value 1 gives 0.25^0.5 = 0.5, then 32767.5, stored as 32767.
            const double s = (double)RV_pow((f - mn) / (mx - mn), e) * 65535.0;
            // Written as a negated comparison so that NaN also ends up as 0; both bounds are
            // tested before the cast, which is undefined for values out of range.
            out[i] = !(s > 0.0) ? 0 : s > 65535.0 ? 65535 : (uint16_t)(int)s;
        }
    }
}

void RV_taskown_FreeImage_torgbf(TaskFuncParams record)
{
    const auto* v = static_cast<const BitmapValues*>(record.values);
    const float gamma = RV_UI_GetHDRGammaValue();
    for (int y = record.ystart; y < record.yend; ++y)
    {
        float* out = reinterpret_cast<float*>(FreeImage_GetScanLine(v->bitmap, y));
        const uint16_t* in = engineRow(v->rgb16, v->width, v->height, y);
        for (int i = 0; i < v->width * 3; ++i)
            out[i] = RV_pow((float)in[i] * RV_INV65535, gamma);
    }
}
}  // namespace

int RV_own_FreeImage_frombitmap(int width, int height, FIBITMAP* bitmap, int /*pitch*/,
                                uint16_t* destination)
{
    // A row size of 0 skips the pitch check, because this conversion finds its rows with
    // FreeImage_GetScanLine and never steps by a pitch.
    int result = checkBitmap(bitmap, destination, FIT_BITMAP, width, height, 0, 0);
    if (result != RV_OK)
        return result;
    const unsigned bitmapWidth = FreeImage_GetWidth(bitmap);
    // Uses the row length without padding: a 24-bit row one pixel wide has 3 bytes but a pitch of
    // 4, which would pass for a 32-bit pixel. The test for width 0 avoids a division by zero.
    const int pixelBytes = bitmapWidth ? (int)(FreeImage_GetLine(bitmap) / bitmapWidth) : 0;
    // Pixels of 1, 2 or 8 bits per channel other than 24/32 bits would be over-read.
    if (pixelBytes != 3 && pixelBytes != 4)
        return RV_ERR_WRONG_SIZE;
    BitmapValues v = bitmapValues(width, height, bitmap, 0, destination);
    v.pixelBytes = pixelBytes;
    return runOverBitmapRows(RV_taskown_FreeImage_frombitmap, v);
}

int RV_own_FreeImage_fromrgb16(int width, int height, FIBITMAP* bitmap, int pitch,
                               uint16_t* destination)
{
    int result = checkBitmap(bitmap, destination, FIT_RGB16, width, height, pitch, 6);
    if (result != RV_OK)
        return result;
    BitmapValues v = bitmapValues(width, height, bitmap, pitch, destination);
    return runOverBitmapRows(RV_taskown_FreeImage_fromrgb16, v);
}

int RV_own_FreeImage_fromrgbf(int width, int height, FIBITMAP* bitmap, int pitch,
                              uint16_t* destination)
{
    int result = checkBitmap(bitmap, destination, FIT_RGBF, width, height, pitch, 12);
    if (result != RV_OK)
        return result;
    BYTE* bits = FreeImage_GetBits(bitmap);
    // Negative values (and NaN, which has no better value) become 0 in the
    // bitmap itself; infinite values take no part in the range.
    float mn = 1e8f, mx = 0.0f;
    if (height < 1)
        mx = mn;
    // This pass changes the caller's bitmap and must finish before the stripes start, since they
    // rely on the cleaned values and on the range found here.
    for (int y = 0; y < height; ++y)
    {
        float* p = reinterpret_cast<float*>(bits + (size_t)y * pitch);
        for (int i = 0; i < width * 3; ++i)
        {
            // Only NaN differs from itself. Negative infinity is caught by the first test, so only
            // positive infinity reaches the check below.
            if (p[i] < 0.0f || p[i] != p[i])
                p[i] = 0.0f;
            if (std::isinf(p[i]))
                continue;
            mn = std::min(mn, p[i]);
            mx = std::max(mx, p[i]);
        }
    }
    // One value everywhere has no range of its own to spread: it is shown
    // against black, so any value above 0 becomes white (and 0 stays black)
    // instead of every value falling to the bottom of an empty range.
    if (!(mn < mx))
    {
        // A picture of 5 everywhere gets the range 0 to 5 and becomes white. If no finite value
        // was seen, mn is still its start value 1e8 and the small fallback 0.001 is used; it also
        // keeps the range above zero for an all-black picture.
        mx = mn > 0.0f && mn < 1e8f ? mn : 0.001f;
        mn = 0.0f;
    }
    const float range = mx - mn;
    // The guard keeps the outer logarithm's argument above 1; for small ranges it would be
    // negative. The term starts at 0 for range 1, so there is no jump, and grows slowly: range 100
    // gives ln(4.605 + 1), about 1.72.
    const float add = range > 1.0f ? std::log(std::log(range) + 1.0f) : 0.0f;
    RV_Diag(RV_DIAG_INFO, "Min: %f | Max: %f -> add: %f\r\n", mn, mx, add);

    BitmapValues v = bitmapValues(width, height, bitmap, pitch, destination);
    v.minimum = mn;
    v.maximum = mx;
    // A wider range gives a smaller exponent, which lifts the dark values more. With gamma 2.2 and
    // range 100 it is 1 / 3.92, about 0.26.
    v.exponent = 1.0f / (RV_UI_GetHDRGammaValue() + add);
    return runOverBitmapRows(RV_taskown_FreeImage_fromrgbf, v);
}

int RV_own_FreeImage_torgbf(int width, int height, FIBITMAP* bitmap, const uint16_t* source)
{
    int result = checkBitmap(bitmap, source, FIT_RGBF, width, height, 0, 12);
    if (result != RV_OK)
        return result;
    // The stripes only read the engine buffer.
    BitmapValues v = bitmapValues(width, height, bitmap, 0, const_cast<uint16_t*>(source));
    return runOverBitmapRows(RV_taskown_FreeImage_torgbf, v);
}

// The lower half raises red and green together to 127; the upper half lets red climb while green
// falls. Entry 192 has j = 64, so red is 128 + 63 = 191 and green 64. Entry 255 is red 254, green
// 1. Alpha equals the index, and the colours are not scaled by it.
void RV_BuildPaletteHi(uint32_t palette[256], int alpha)
{
    for (int i = 0; i < 256; ++i)
    {
        int r, g;
        if (i < 128)
            r = g = i;
        else
        {
            const int j = i - 128;
            r = 128 + (127 * j) / 128;
            g = 128 - j;
        }
        const uint32_t a = alpha ? (uint32_t)i : 255u;
        palette[i] = (a << 24) | ((uint32_t)r << 16) | ((uint32_t)g << 8);
    }
}

void RV_BuildPaletteHiLo(uint32_t palette[256], int alpha)
{
    for (int k = 0; k < 64; ++k)
    {
        // One colour for each quarter of the table at the same step k: blue to purple, purple to
        // black, black to olive, olive to red. At k = 0 the last three are (128, 0, 128), (0, 0,
        // 0) and (128, 128, 0).
        const int rgb[4][3] = {{2 * k, 0, 255 - (127 * k) / 64},
                               {128 - 2 * k, 0, 128 - 2 * k},
                               {2 * k, 2 * k, 0},
                               {128 + (127 * k) / 64, 128 - 2 * k, 0}};
        for (int q = 0; q < 4; ++q)
        {
            const int i = 64 * q + k;
            // Opacity grows with the distance from the middle: entry 0 gives 255, entry 64 gives
            // 127, entry 128 gives 0 and entry 255 gives 253.
            const uint32_t a = alpha ? (uint32_t)((std::abs(128 - i) * 255) >> 7) : 255u;
            palette[i] = (a << 24) | ((uint32_t)rgb[q][0] << 16) | ((uint32_t)rgb[q][1] << 8) |
                         (uint32_t)rgb[q][2];
        }
    }
}

namespace
{
// Holds the rectangle after clipping. There is no y1, because the height is passed as the number
// of rows to run.
struct PaletteValues
{
    uint32_t palette[256];
    const uint16_t* map;
    uint32_t* destination;
    int mapWidth, pitch;
    int x0, x1, y0;
};

// Both palette conversions share this stripe body; only the palette differs.
void RV_task_ConvertRGB16toARGB8888(TaskFuncParams record)
{
    const auto* v = static_cast<const PaletteValues*>(record.values);
    for (int local = record.ystart; local < record.yend; ++local)
    {
        const int y = v->y0 + local;
        const uint16_t* in = v->map + (size_t)y * v->mapWidth;
        // Shifted back by x0 so that one x serves both map and destination: with x0 = 10, map
        // column 10 lands in destination column 0.
        uint32_t* out = v->destination + (size_t)local * v->pitch - v->x0;
        for (int x = v->x0; x < v->x1; ++x)
            out[x] = v->palette[in[x] >> 8];
    }
}

void convertThroughPalette(void (*build)(uint32_t*, int), int mapWidth, int mapHeight, int x0,
                           int y0, int x1, int y1, int pitch, int rows, const uint16_t* map,
                           uint32_t* destination, int alpha)
{
    PaletteValues v{};
    build(v.palette, alpha);
    if (!map || !destination || mapWidth < 1 || mapHeight < 1 || pitch < 1 || rows < 1)
        return;
    // The start is clamped before the cut below, which measures from it. A rectangle from -5 to 20
    // becomes 0 to 20, and map column 0 then lands in destination column 0, not 5; with pitch 16
    // it ends at 16.
    x0 = std::min(std::max(x0, 0), mapWidth);
    x1 = std::min(std::max(x1, 0), mapWidth);
    y0 = std::min(std::max(y0, 0), mapHeight);
    y1 = std::min(std::max(y1, 0), mapHeight);
    // A rectangle wider or taller than the destination is cut to it.
    x1 = std::min(x1, x0 + pitch);
    y1 = std::min(y1, y0 + rows);
    // Empty, inverted or fully outside rectangles end here and leave the destination unchanged.
    if (x1 <= x0 || y1 <= y0)
        return;
    v.map = map;
    v.destination = destination;
    v.mapWidth = mapWidth;
    v.pitch = pitch;
    v.x0 = x0;
    v.x1 = x1;
    v.y0 = y0;
    TaskFuncParams record{};
    record.values = &v;
    // Stripes count rows from 0 within the rectangle; the task adds y0 for the map row.
    RV_RunBasic(RV_task_ConvertRGB16toARGB8888, record, y1 - y0);
}
}  // namespace

void RV_MT_ConvertRGB16toARGB8888_Hi(float, int mapWidth, int mapHeight, int x0, int y0, int x1,
                                     int y1, int pitch, int rows, const uint16_t* map,
                                     uint32_t* destination, int alpha)
{
    convertThroughPalette(RV_BuildPaletteHi, mapWidth, mapHeight, x0, y0, x1, y1, pitch, rows, map,
                          destination, alpha);
}

void RV_MT_ConvertRGB16toARGB8888_HiLo(float, int mapWidth, int mapHeight, int x0, int y0, int x1,
                                       int y1, int pitch, int rows, const uint16_t* map,
                                       uint32_t* destination, int alpha)
{
    convertThroughPalette(RV_BuildPaletteHiLo, mapWidth, mapHeight, x0, y0, x1, y1, pitch, rows,
                          map, destination, alpha);
}
