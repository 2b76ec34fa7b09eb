/*
 * Decides from a picture's header and length whether it may be decoded, and decodes Radiance and
 * PFM data itself. LoadChecked sends these two formats to the own readers; the others pass
 * CheckFile, then TiffLoad::Load, then a second size check on the loaded bitmap. CheckFile and
 * CheckData use a header-only load where the format allows one. The size decisions end in Fits.
 * The parsing helpers share one Reader by reference, so each continues where the one before it
 * stopped. Nothing is kept between calls, and a returned bitmap belongs to the caller.
 */
#include "model/picturefiles.h"

#include "model/memorybudget.h"
#include "model/tiffload.h"

#include <QCoreApplication>
#include <QFile>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace PictureFiles
{
namespace
{
// No side of a picture from a file may exceed this.
constexpr uint64_t uiMAX_SIDE = 1u << 20;

// A cursor over the data that never reads past its end.
struct Reader
{
    // Next unread byte. Code that moves it directly has to compare with `end` or left() first.
    const uint8_t* p;
    const uint8_t* end;

    size_t left() const { return (size_t)(end - p); }
    bool byte(uint8_t* out)
    {
        if (p >= end)
            return false;
        *out = *p++;
        return true;
    }
    // One header line without its '\n'; false without a '\n' within `limit`.
    bool line(std::string* out, size_t limit)
    {
        out->clear();
        // A line of exactly `limit` characters still gets one more read to find its '\n'; a
        // further character ends the loop and the line is refused.
        while (p < end && out->size() <= limit)
        {
            const char c = (char)*p++;
            if (c == '\n')
                return true;
            out->push_back(c);
        }
        return false;
    }
};

// A whole positive decimal number within 1..uiMAX_SIDE.
bool side(const char* text, uint64_t* value, const char** rest)
{
    // Refuses an empty text, a sign or a leading blank. The cast is needed because isdigit is
    // undefined for negative char values.
    if (!std::isdigit((unsigned char)*text))
        return false;
    uint64_t v = 0;
    while (std::isdigit((unsigned char)*text))
    {
        v = v * 10 + (uint64_t)(*text++ - '0');
        // Tested after every digit, so v is at most 1048576 before the next step and v * 10 + 9
        // cannot overflow, however many digits follow.
        if (v > uiMAX_SIDE)
            return false;
    }
    if (v == 0)
        return false;
    *value = v;
    *rest = text;
    return true;
}

// The mantissas of a pixel share one exponent with a bias of 128; the further 8 makes the mantissa
// a fraction of 256. Mantissa 128 with exponent 129 gives 128 * 2^-7 = 1.0. Exponent 0 means 0
// whatever the mantissa.
float rgbeToFloat(uint8_t mantissa, uint8_t exponent)
{
    return exponent == 0 ? 0.0f : std::ldexp((float)mantissa, (int)exponent - (128 + 8));
}

void storeRgbe(FIRGBF* out, const uint8_t rgbe[4])
{
    out->red = rgbeToFloat(rgbe[0], rgbe[3]);
    out->green = rgbeToFloat(rgbe[1], rgbe[3]);
    out->blue = rgbeToFloat(rgbe[2], rgbe[3]);
}

// A scanline in the flat or the old run-length form: a pixel 1, 1, 1, n
// repeats the previous pixel n times (n shifted by 8 per repeated marker).
bool flatScanline(Reader& r, FIRGBF* out, uint64_t width)
{
    uint64_t x = 0;
    int shift = 0;
    uint8_t last[4] = {0, 0, 0, 0};
    while (x < width)
    {
        uint8_t px[4];
        if (r.left() < 4)
            return false;
        std::memcpy(px, r.p, 4);
        r.p += 4;
        if (px[0] == 1 && px[1] == 1 && px[2] == 1)
        {
            // A repeat needs an earlier pixel in the same row. Markers in succession shift by 0, 8
            // and 16; a fourth is refused.
            if (x == 0 || shift > 16)
                return false;
            // Successive markers are the digits of one count in base 256, lowest first: 1, 1, 1, 2
            // and then 1, 1, 1, 1 repeat the pixel 2 + 256 = 258 times.
            const uint64_t run = (uint64_t)px[3] << shift;
            if (run > width - x)
                return false;
            // Without `out` nothing is stored and only the position moves, as the checking pass of
            // ReadRadiance needs.
            for (uint64_t i = 0; out && i < run; ++i)
                storeRgbe(&out[x + i], last);
            x += run;
            shift += 8;
            continue;
        }
        if (out)
            storeRgbe(&out[x], px);
        ++x;
        std::memcpy(last, px, 4);
        // An ordinary pixel ends a series of markers, so the next marker starts at the lowest
        // digit again.
        shift = 0;
    }
    return true;
}

// A scanline in the new run-length form: four channel runs of width bytes.
bool rleScanline(Reader& r, FIRGBF* out, uint64_t width, uint8_t* planes)
{
    // The row is stored channel by channel (red, green, blue, exponent), so all of it has to be
    // expanded into `planes`, 4 * width bytes, before a pixel can be put together.
    for (int c = 0; c < 4; ++c)
    {
        uint8_t* plane = planes + (size_t)c * width;
        uint64_t x = 0;
        while (x < width)
        {
            uint8_t count = 0;
            if (!r.byte(&count))
                return false;
            // A count above 128 is a run: 131 repeats the next byte 3 times. 1 to 128 announce
            // that many literal bytes.
            if (count > 128)
            {
                const uint64_t run = count - 128u;
                uint8_t value = 0;
                if (run > width - x || !r.byte(&value))
                    return false;
                std::memset(plane + x, value, (size_t)run);
                x += run;
            }
            else
            {
                // A count of 0 would not advance the row and is refused; the other tests keep the
                // copy inside the plane and the data.
                if (count == 0 || count > width - x || r.left() < count)
                    return false;
                std::memcpy(plane + x, r.p, count);
                r.p += count;
                x += count;
            }
        }
    }
    for (uint64_t x = 0; out && x < width; ++x)
    {
        const uint8_t px[4] = {planes[x], planes[width + x], planes[2 * width + x], planes[3 * width + x]};
        storeRgbe(&out[x], px);
    }
    return true;
}

bool isSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next whitespace-separated token of a portable map header (comments from
// '#' to the end of the line are skipped); false at the end of the data or
// when the token is longer than 32 characters.
bool token(Reader& r, std::string* out)
{
    out->clear();
    while (r.p < r.end)
    {
        if (*r.p == '#')
        {
            while (r.p < r.end && *r.p != '\n')
                ++r.p;
        }
        else if (isSpace(*r.p))
            ++r.p;
        else
            break;
    }
    // The character that ends the token stays unread; ReadPfm relies on this to check the
    // separator before its pixels.
    while (r.p < r.end && !isSpace(*r.p) && *r.p != '#')
    {
        out->push_back((char)*r.p++);
        if (out->size() > 32)
            return false;
    }
    return !out->empty();
}

// The whole token has to be the number: "640" passes, "640x" leaves a rest and is refused.
bool sideToken(Reader& r, uint64_t* value)
{
    std::string t;
    const char* rest = nullptr;
    return token(r, &t) && side(t.c_str(), value, &rest) && *rest == '\0';
}

// Sets *tooLarge when Fits refuses but never clears it, so the caller clears it first. A failed
// allocation gives null with the flag untouched.
FIBITMAP* checkedAllocate(FREE_IMAGE_TYPE type, uint64_t width, uint64_t height, unsigned int bits, bool* tooLarge)
{
    if (!Fits(width, height, bits))
    {
        if (tooLarge)
            *tooLarge = true;
        return nullptr;
    }
    return FreeImage_AllocateT(type, (int)width, (int)height);
}
}  // namespace

// Bounding the sides first keeps width * height at 2^40 or less, so the product cannot overflow.
// Bits are rounded up to whole bytes: a pixel of 96 bits counts 12 + 16 = 28 bytes, one of 1 bit 1
// + 16 = 17.
bool Fits(uint64_t width, uint64_t height, unsigned int bitsPerPixel)
{
    if (width == 0 || height == 0 || width > uiMAX_SIDE || height > uiMAX_SIDE)
        return false;
    return MemoryBudget::Fits(width * height, (bitsPerPixel + 7) / 8 + uiROAD_BYTES_PER_PIXEL);
}

// Needs no pixels, so it also serves header-only bitmaps; null does not fit.
bool Fits(FIBITMAP* bitmap)
{
    return bitmap && Fits(FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap), FreeImage_GetBPP(bitmap));
}

FIBITMAP* ReadRadiance(const uint8_t* data, size_t size, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (!data)
        return nullptr;
    Reader r{data, data + size};
    std::string line;
    if (!r.line(&line, 256) || line.compare(0, 2, "#?") != 0)
        return nullptr;
    // The header ends with an empty line; only RGBE pixels are read.
    for (int lines = 0;; ++lines)
    {
        // The limits on number and length of lines end the search for the empty line early when
        // the data hold none.
        if (lines > 1000 || !r.line(&line, 4096))
            return nullptr;
        if (line.empty())
            break;
        if (line.compare(0, 7, "FORMAT=") == 0 && line != "FORMAT=32-bit_rle_rgbe")
            return nullptr;
    }
    // The resolution: rows from top to bottom, columns from left to right.
    if (!r.line(&line, 64) || line.compare(0, 3, "-Y ") != 0)
        return nullptr;
    uint64_t width = 0, height = 0;
    const char* rest = nullptr;
    // For "-Y 480 +X 640" the first call leaves `rest` at " +X 640", the second at the end of the
    // line. The order matters: `rest` is set only when side succeeds, and rest + 4 is valid only
    // after the comparison.
    if (!side(line.c_str() + 3, &height, &rest) || std::strncmp(rest, " +X ", 4) != 0 ||
        !side(rest + 4, &width, &rest) || *rest != '\0')
        return nullptr;
    if (!Fits(width, height, 96))
    {
        if (tooLarge)
            *tooLarge = true;
        return nullptr;
    }
    // Two passes over the scanlines: the first checks their structure
    // without storing anything, so a damaged file costs no picture memory;
    // the second decodes into the bitmap.
    const bool rleWidth = width >= 8 && width < 0x8000;
    // Scratch for one row, shared by all rows of both passes and freed once after them; a return
    // added in between would have to free it too.
    uint8_t* planes = rleWidth ? static_cast<uint8_t*>(std::malloc((size_t)width * 4)) : nullptr;
    if (rleWidth && !planes)
        return nullptr;
    const uint8_t* pixels = r.p;
    FIBITMAP* bitmap = nullptr;
    bool ok = true;
    for (int pass = 0; ok && pass < 2; ++pass)
    {
        if (pass == 1)
        {
            bitmap = FreeImage_AllocateT(FIT_RGBF, (int)width, (int)height);
            // Leaves `ok` true, which is why the exit after the loops tests the bitmap as well.
            if (!bitmap)
                break;
        }
        // The second pass has to read the same bytes as the first, or the first pass's check would
        // say nothing about it.
        r.p = pixels;
        for (uint64_t y = 0; ok && y < height; ++y)
        {
            // FreeImage counts scanlines from the bottom, so the first row of the file goes to
            // height - 1.
            auto* out = bitmap ? reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bitmap, (int)(height - 1 - y)))
                               : nullptr;
            // Chosen for each row, so a picture may mix both forms. The new form opens with 2, 2
            // and the width in two bytes, high byte first, whose top bit is clear below 0x8000.
            const bool rle = rleWidth && r.left() >= 4 && r.p[0] == 2 && r.p[1] == 2 && !(r.p[2] & 0x80);
            if (rle)
            {
                // A width of 1000 is stored as 3, 232 (3 * 256 + 232); a row that names another
                // width is damaged.
                ok = (((uint64_t)r.p[2] << 8) | r.p[3]) == width;
                r.p += 4;
                ok = ok && rleScanline(r, out, width, planes);
            }
            else
                ok = flatScanline(r, out, width);
        }
    }
    std::free(planes);
    if (!ok || !bitmap)
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
        return nullptr;
    }
    return bitmap;
}

FIBITMAP* ReadPfm(const uint8_t* data, size_t size, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (!data || size < 3 || data[0] != 'P' || (data[1] != 'F' && data[1] != 'f') || !isSpace(data[2]))
        return nullptr;
    const bool colour = data[1] == 'F';
    Reader r{data + 2, data + size};
    uint64_t width = 0, height = 0;
    std::string scaleText;
    if (!sideToken(r, &width) || !sideToken(r, &height) || !token(r, &scaleText))
        return nullptr;
    char* end = nullptr;
    const double scale = std::strtod(scaleText.c_str(), &end);
    // The token has to be a number to its last character, and 0 is refused.
    if (*end != '\0' || !std::isfinite(scale) || scale == 0.0)
        return nullptr;
    // One whitespace character, then the rows.
    uint8_t separator = 0;
    if (!r.byte(&separator) || !isSpace(separator))
        return nullptr;
    const uint64_t channels = colour ? 3 : 1;
    const uint64_t rowBytes = width * channels * 4;
    // Dividing avoids a large product. A colour row of 100 pixels takes 100 * 3 * 4 = 1200 bytes,
    // so 12000 bytes hold 10 rows. Being tested before the allocation, a header that promises more
    // rows than follow counts as damaged and costs no picture memory.
    if (rowBytes != 0 && height > r.left() / rowBytes)
        return nullptr;
    FIBITMAP* bitmap = checkedAllocate(colour ? FIT_RGBF : FIT_FLOAT, width, height, colour ? 96 : 32, tooLarge);
    if (!bitmap)
        return nullptr;
    // Only the sign of the scale is used: negative means the lowest byte comes first. Its size
    // does not change the values.
    const bool littleEndian = scale < 0.0;
    // Rows in the order FreeImage has always read (and written) them here:
    // the first row of the file is the top row of the picture.
    for (uint64_t y = 0; y < height; ++y)
    {
        auto* out = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, (int)(height - 1 - y)));
        const uint8_t* in = r.p + y * rowBytes;
        for (uint64_t i = 0; i < width * channels; ++i, in += 4)
        {
            // Shifting single bytes together works on any host byte order and at any alignment of
            // the input.
            const uint32_t bits = littleEndian ? ((uint32_t)in[0] | (uint32_t)in[1] << 8 | (uint32_t)in[2] << 16 |
                                                  (uint32_t)in[3] << 24)
                                               : ((uint32_t)in[3] | (uint32_t)in[2] << 8 | (uint32_t)in[1] << 16 |
                                                  (uint32_t)in[0] << 24);
            std::memcpy(&out[i], &bits, 4);
        }
    }
    return bitmap;
}

ECheck CheckPnm(const uint8_t* data, size_t size)
{
    if (!data || size < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '6')
        return ECheck::eDamaged;
    const int kind = data[1] - '0';
    Reader r{data + 2, data + size};
    uint64_t width = 0, height = 0, maximum = 1;
    if (!sideToken(r, &width) || !sideToken(r, &height))
        return ECheck::eDamaged;
    const bool bitmap = kind == 1 || kind == 4;
    // P1 and P4 carry no maximum; theirs stays 1, which gives one byte per sample below.
    if (!bitmap && (!sideToken(r, &maximum) || maximum > 65535))
        return ECheck::eDamaged;
    const uint64_t channels = (kind == 3 || kind == 6) ? 3 : 1;
    const uint64_t bytesPerSample = maximum > 255 ? 2 : 1;
    // The pixels must be there: the binary forms hold them exactly, the text
    // forms need at least one character per sample.
    uint64_t needed = 0;
    // P4 packs eight pixels into a byte and pads each row to a whole one: 10 pixels take 2 bytes.
    if (kind == 4)
        needed = (width + 7) / 8 * height;
    else if (kind >= 5)
        needed = width * height * channels * bytesPerSample;
    else
        needed = width * height * channels;
    if (needed > r.left())
        return ECheck::eDamaged;
    // P6 with a maximum of 65535 gives 3 * 2 * 8 = 48 bits. Bit maps count as 8 bits, which Fits
    // would round 1 bit up to anyway.
    const unsigned int bits = (unsigned int)(channels * bytesPerSample * 8);
    return Fits(width, height, bits) ? ECheck::eOk : ECheck::eTooLarge;
}

ECheck CheckData(FREE_IMAGE_FORMAT fif, const uint8_t* data, size_t size)
{
    switch (fif)
    {
    case FIF_PBM:
    case FIF_PBMRAW:
    case FIF_PGM:
    case FIF_PGMRAW:
    case FIF_PPM:
    case FIF_PPMRAW:
        return CheckPnm(data, size);
    case FIF_GIF:
        // The logical screen, which FreeImage allocates whatever the frames hold.
        if (size < 10)
            return ECheck::eDamaged;
        // Both sides are 16-bit numbers, low byte first: 128, 2 is 128 + 2 * 256 = 640.
        return Fits((uint64_t)data[6] | (uint64_t)data[7] << 8, (uint64_t)data[8] | (uint64_t)data[9] << 8, 32)
                   ? ECheck::eOk
                   : ECheck::eTooLarge;
    default:
        break;
    }
    // For such a format eOk only means that nothing was measured; LoadChecked measures its bitmap
    // after loading.
    if (!FreeImage_FIFSupportsNoPixels(fif))
        return ECheck::eOk;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), (DWORD)size);
    if (!memory)
        return ECheck::eDamaged;
    // The header-only bitmap does not depend on the memory stream, which can be closed first, but
    // has to be unloaded like any other.
    FIBITMAP* header = FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS);
    FreeImage_CloseMemory(memory);
    if (!header)
        return ECheck::eDamaged;
    const ECheck result = Fits(header) ? ECheck::eOk : ECheck::eTooLarge;
    FreeImage_Unload(header);
    return result;
}

ECheck CheckFile(FREE_IMAGE_FORMAT fif, const QByteArray& file)
{
    switch (fif)
    {
    case FIF_PBM:
    case FIF_PBMRAW:
    case FIF_PGM:
    case FIF_PGMRAW:
    case FIF_PPM:
    case FIF_PPMRAW:
    case FIF_GIF:
    {
        // These checks need the whole file (portable maps) or its first bytes.
        QFile f(QFile::decodeName(file));
        if (!f.open(QIODevice::ReadOnly))
            return ECheck::eDamaged;
        // Portable maps are read whole, so the file's own length has to fit before readAll. A GIF
        // needs only 16 bytes, which cover the 10 that CheckData asks for.
        if (fif != FIF_GIF && !MemoryBudget::Fits((uint64_t)f.size(), 1))
            return ECheck::eTooLarge;
        const QByteArray data = fif == FIF_GIF ? f.read(16) : f.readAll();
        return CheckData(fif, reinterpret_cast<const uint8_t*>(data.constData()), (size_t)data.size());
    }
    default:
        break;
    }
    if (!FreeImage_FIFSupportsNoPixels(fif))
        return ECheck::eOk;
    FIBITMAP* header = TiffLoad::Load(fif, file, FIF_LOAD_NOPIXELS);
    if (!header)
        return ECheck::eDamaged;
    const ECheck result = Fits(header) ? ECheck::eOk : ECheck::eTooLarge;
    FreeImage_Unload(header);
    return result;
}

// `flags` does not reach the own readers. `headerChecked` skips only CheckFile and means nothing
// for Radiance and PFM; a bitmap from TiffLoad::Load is measured either way.
FIBITMAP* LoadChecked(FREE_IMAGE_FORMAT fif, const QByteArray& file, int flags, ECheck* check, bool headerChecked)
{
    ECheck result = ECheck::eOk;
    FIBITMAP* bitmap = nullptr;
    if (fif == FIF_HDR || fif == FIF_PFM)
    {
        QFile f(QFile::decodeName(file));
        if (!f.open(QIODevice::ReadOnly))
            result = ECheck::eDamaged;
        else if (!MemoryBudget::Fits((uint64_t)f.size(), 1))
            result = ECheck::eTooLarge;
        else
        {
            const QByteArray data = f.readAll();
            bool tooLarge = false;
            const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
            bitmap = fif == FIF_HDR ? ReadRadiance(bytes, (size_t)data.size(), &tooLarge)
                                    : ReadPfm(bytes, (size_t)data.size(), &tooLarge);
            if (!bitmap)
                result = tooLarge ? ECheck::eTooLarge : ECheck::eDamaged;
        }
    }
    else
    {
        if (!headerChecked)
            result = CheckFile(fif, file);
        if (result == ECheck::eOk)
        {
            bitmap = TiffLoad::Load(fif, file, flags);
            // Formats without a header-only load are checked once loaded.
            if (bitmap && !Fits(bitmap))
            {
                FreeImage_Unload(bitmap);
                bitmap = nullptr;
                result = ECheck::eTooLarge;
            }
        }
    }
    if (check)
        *check = result;
    return bitmap;
}

// All colour channels are compared with one shared first value, so a plain grey picture is uniform
// while a plain red one (1, 0, 0) is not.
bool IsUniformFloat(FIBITMAP* bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    int channels = 0, used = 0;
    switch (FreeImage_GetImageType(bitmap))
    {
    // `channels` is the step from pixel to pixel, `used` the number compared; alpha is stepped
    // over.
    case FIT_FLOAT: channels = used = 1; break;
    case FIT_RGBF: channels = used = 3; break;
    case FIT_RGBAF: channels = 4; used = 3; break;
    default: return false;
    }
    // As the conversion counts them: negative and undefined values are 0,
    // infinities the largest finite value.
    const unsigned int w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    bool any = false;
    float first = 0.0f;
    for (unsigned int y = 0; y < h; ++y)
    {
        const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(bitmap, y));
        for (unsigned int x = 0; x < w; ++x)
            for (int c = 0; c < used; ++c)
            {
                float v = line[x * channels + c];
                // Standing for the largest finite value of the picture, an infinity cannot differ
                // once the finite values agree. A picture of nothing but positive infinities is
                // uniform.
                if (std::isinf(v) && v > 0.0f)
                    continue;
                // The negated comparison also catches NaN, for which v <= 0.0f would be false.
                if (!(v > 0.0f))
                    v = 0.0f;
                if (!any)
                {
                    first = v;
                    any = true;
                }
                else if (v != first)
                    return false;
            }
    }
    return true;
}

// The context "CLoadThread" and the German text are the lookup key of the translation; changing
// either loses the translated message.
QString Message(ECheck check)
{
    return check == ECheck::eTooLarge
               ? QCoreApplication::translate("CLoadThread", "Das Bild ist zu groß für den verfügbaren Arbeitsspeicher")
               : QCoreApplication::translate("CLoadThread", "Datei ist kein Bild");
}
}  // namespace PictureFiles
