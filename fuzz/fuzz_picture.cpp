// Fuzz target: picture files and the conversion of every bitmap kind.
// Byte 0 chooses what the rest is: a Radiance file, a PFM file, a portable
// map, a file of another format whose header FreeImage reads, or the pixels
// of a bitmap of one of FreeImage's types (byte 1: the type, byte 2: the
// width) that is converted into the engine's RGB16.
#include "fuzz/fuzz_common.h"

#include "model/exposure.h"
#include "model/picturefiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Accepts a null bitmap and returns quietly, so callers can hand over a reader's result unchecked.
// The bitmap stays the caller's to unload.
void convert(FIBITMAP* bitmap, bool striped)
{
    if (!bitmap || !CExposure::IsConvertibleToRGB16(bitmap) || !PictureFiles::Fits(bitmap))
        return;
    // The cast comes first so that the product is formed in size_t and not in 32 bits. A 4 x 3
    // bitmap gives 36 values, and the vector has no slack behind them.
    const size_t values = (size_t)FreeImage_GetWidth(bitmap) * FreeImage_GetHeight(bitmap) * 3;
    std::vector<unsigned short> rgb(values);
    CExposure::own_FreeImage_ConvertToRGB16(bitmap, rgb.data(), striped);
}

// The position in this list is part of the input format: fuzz_seeds.cpp writes indices 0 to 3 and
// 7, so a reordering would turn its seeds into other formats.
const FREE_IMAGE_FORMAT kHeaderFormats[] = {FIF_PNG, FIF_JPEG, FIF_TIFF, FIF_BMP, FIF_GIF, FIF_TARGA,
                                            FIF_PSD, FIF_PPMRAW, FIF_PGM, FIF_EXR, FIF_WEBP, FIF_ICO};
struct SType
{
    FREE_IMAGE_TYPE type;
    int bpp;
};
// Also addressed by index from the seeds (0 to 13). The bpp must fit the type, since it sizes both
// the allocation and the rows copied into it.
const SType kTypes[] = {{FIT_BITMAP, 8},  {FIT_BITMAP, 24},  {FIT_BITMAP, 32}, {FIT_UINT16, 16},
                        {FIT_INT16, 16},  {FIT_UINT32, 32},  {FIT_INT32, 32},  {FIT_FLOAT, 32},
                        {FIT_DOUBLE, 64}, {FIT_RGB16, 48},   {FIT_RGBA16, 64}, {FIT_RGBF, 96},
                        {FIT_RGBAF, 128}, {FIT_COMPLEX, 128}};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (2u << 20))
        return 0;
    // Values 4 to 7 all reach the default branch, so half of the byte values build a bitmap from
    // raw pixels.
    const uint8_t mode = data[0] % 8;
    const uint8_t* rest = data + 1;
    const size_t length = size - 1;
    switch (mode)
    {
    case 0:
    case 1:
    {
        bool tooLarge = false;
        FIBITMAP* bitmap = mode == 0 ? PictureFiles::ReadRadiance(rest, length, &tooLarge)
                                     : PictureFiles::ReadPfm(rest, length, &tooLarge);
        // A reader either returns a bitmap or reports it as too large, never both.
        if (bitmap && tooLarge)
            std::abort();
        convert(bitmap, length % 2 == 0);
        if (bitmap)
            FreeImage_Unload(bitmap);
        break;
    }
    case 2:
        PictureFiles::CheckPnm(rest, length);
        break;
    case 3:
    {
        if (length < 1)
            break;
        const FREE_IMAGE_FORMAT fif = kHeaderFormats[rest[0] % (sizeof kHeaderFormats / sizeof *kHeaderFormats)];
        PictureFiles::CheckData(fif, rest + 1, length - 1);
        break;
    }
    default:
    {
        if (length < 3)
            break;
        const SType& t = kTypes[rest[0] % (sizeof kTypes / sizeof *kTypes)];
        const unsigned int width = 1 + rest[1] % 32;
        const uint8_t* pixels = rest + 3;
        const size_t available = length - 3;
        const size_t rowBytes = (size_t)width * (size_t)t.bpp / 8;
        // Only whole rows present in the input count, so the copy below cannot read past its end:
        // 192 bytes at 64 per row give 3 rows.
        const unsigned int height = (unsigned int)std::min<size_t>(available / rowBytes, 64);
        if (height == 0)
            break;
        FIBITMAP* bitmap = FreeImage_AllocateT(t.type, (int)width, (int)height, t.bpp);
        if (!bitmap)
            break;
        if (t.bpp == 8)
        {
            RGBQUAD* palette = FreeImage_GetPalette(bitmap);
            for (int i = 0; palette && i < 256; ++i)
                palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = (BYTE)i;
        }
        // Copied row by row because FreeImage pads scan lines to 4 bytes while the input is
        // packed: 3 pixels of 24 bits are 9 bytes here, 12 in the bitmap.
        for (unsigned int y = 0; y < height; ++y)
            std::memcpy(FreeImage_GetScanLine(bitmap, (int)y), pixels + y * rowBytes, rowBytes);
        convert(bitmap, (rest[2] & 1) != 0);
        FreeImage_Unload(bitmap);
        break;
    }
    }
    return 0;
}
