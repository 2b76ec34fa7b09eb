/*
 * Compares a test's result with a stored 16-bit picture, or stores it when the environment asks
 * for that. expectPicture() loads the stored file first in both modes, since writing also needs to
 * know whether anything changed. Only a failed comparison writes pictures to the artefact folder.
 * Loading and saving turn the rows over, because FreeImage counts them from the bottom while Image
 * counts from the top.
 */
#include "tests/support/expectedpictures.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace hdrtest
{
bool writingExpectedPictures()
{
    const char* v = std::getenv("HDR_WRITE_EXPECTED");
    // An unset or empty variable and exactly "0" mean comparing; any other text, even "no", turns
    // writing on.
    return v && *v && std::strcmp(v, "0") != 0;
}

bool savePicture16(const Image& img, const QString& path)
{
    if (img.width <= 0 || img.height <= 0 || (img.channels != 1 && img.channels != 3))
        return false;
    // FreeImage doesn't create folders, so a picture in a new subfolder needs this first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    FIBITMAP* bmp = FreeImage_AllocateT(img.channels == 3 ? FIT_RGB16 : FIT_UINT16, img.width, img.height);
    if (!bmp)
        return false;
    for (int y = 0; y < img.height; ++y)
    {
        // FreeImage keeps the rows bottom-up.
        uint16_t* line = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(bmp, img.height - 1 - y));
        // Rows are copied one by one because FreeImage pads each to a multiple of four bytes: a
        // grey row of 3 pixels holds 6 bytes but takes up 8.
        std::copy_n(&img.pixels[(size_t)y * img.width * img.channels], (size_t)img.width * img.channels, line);
    }
    const QByteArray file = QFile::encodeName(path);
    // The match is case-sensitive, and every other ending is written as PNG.
    const bool tiff = path.endsWith(QLatin1String(".tif"));
    const BOOL ok = tiff ? FreeImage_Save(FIF_TIFF, bmp, file.constData(), TIFF_ADOBE_DEFLATE)
                         : FreeImage_Save(FIF_PNG, bmp, file.constData(), PNG_Z_BEST_COMPRESSION);
    FreeImage_Unload(bmp);
    return ok != 0;
}

Image loadPicture16(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    // The format is recognised from the file's content; a file that can't be opened gives
    // FIF_UNKNOWN and so an empty image.
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.constData(), 0);
    FIBITMAP* bmp = fif == FIF_UNKNOWN ? nullptr : FreeImage_Load(fif, file.constData(), 0);
    if (!bmp)
        return Image();
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bmp);
    Image img;
    // Other pixel types, such as 8-bit pictures, aren't converted; they give the empty image,
    // which callers treat like a missing file.
    if (type == FIT_RGB16 || type == FIT_UINT16)
    {
        img = makeImage((int)FreeImage_GetWidth(bmp), (int)FreeImage_GetHeight(bmp), type == FIT_RGB16 ? 3 : 1);
        for (int y = 0; y < img.height; ++y)
        {
            const uint16_t* line = reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(bmp, img.height - 1 - y));
            std::copy_n(line, (size_t)img.width * img.channels, &img.pixels[(size_t)y * img.width * img.channels]);
        }
    }
    FreeImage_Unload(bmp);
    return img;
}

Image reducedTo(const Image& img, int width)
{
    if (img.width <= width || width <= 0)
        return img;
    // The height is rounded down but kept at one row at least: 640 x 3 reduced to 100 columns
    // would otherwise have none.
    const int height = std::max(1, (int)((int64_t)img.height * width / img.width));
    Image out = makeImage(width, height, img.channels);
    for (int ty = 0; ty < height; ++ty)
    {
        // Each block ends where the next begins, so no source row is skipped or counted twice.
        // Reducing 10 rows to 3 gives the bounds 0, 3, 6 and 10, that is blocks of 3, 3 and 4
        // rows.
        const int y0 = (int)((int64_t)ty * img.height / height), y1 = (int)((int64_t)(ty + 1) * img.height / height);
        for (int tx = 0; tx < width; ++tx)
        {
            const int x0 = (int)((int64_t)tx * img.width / width), x1 = (int)((int64_t)(tx + 1) * img.width / width);
            const int64_t count = (int64_t)(y1 - y0) * (x1 - x0);
            for (int c = 0; c < img.channels; ++c)
            {
                int64_t sum = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        sum += img.at(x, y, c);
                // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels
                // gives 3, not 2.
                out.at(tx, ty, c) = (uint16_t)((sum + count / 2) / count);
            }
        }
    }
    return out;
}

uint64_t pictureHash(const uint16_t* channels, size_t count)
{
    // These are the standard 64-bit FNV-1a start value and prime; the multiplication is meant to
    // wrap. With no values the start value itself is returned.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < count; ++i)
    {
        // Splitting the value by arithmetic keeps the hash the same on machines of either byte
        // order.
        hash = (hash ^ (channels[i] & 0xff)) * 1099511628211ull;
        hash = (hash ^ (channels[i] >> 8)) * 1099511628211ull;
    }
    return hash;
}

namespace
{
// |got - expected| per value, times 64 (a difference of one step shows as a
// dark grey, 1024 steps and more as white); 65535 where the sizes differ.
Image differencePicture(const Image& got, const Image& expected)
{
    Image diff = makeImage(got.width, got.height, got.channels);
    const bool same = got.width == expected.width && got.height == expected.height && got.channels == expected.channels;
    for (size_t i = 0; i < diff.pixels.size(); ++i)
    {
        // With different sizes the expected pixels aren't read at all, as the index could run past
        // their end.
        const int d = same ? std::abs((int)got.pixels[i] - (int)expected.pixels[i]) : 65535;
        diff.pixels[i] = (uint16_t)std::min(65535, d * 64);
    }
    return diff;
}
}  // namespace

void expectPicture(const Image& got, const QString& relativePath, const PictureTolerance& tolerance,
                   const QString& artefactName)
{
    const QString path = QDir(expectedPicturesDir()).filePath(relativePath);
    const Image expected = loadPicture16(path);
    const bool sameShape =
        expected.width == got.width && expected.height == got.height && expected.channels == got.channels;
    if (writingExpectedPictures())
    {
        // A missing file loads with width 0, so it counts as a different shape and gets stored.
        if (!sameShape || expected.pixels != got.pixels)
        {
            EXPECT_TRUE(savePicture16(got, path)) << "cannot write " << qPrintable(path);
        }
        return;
    }
    const char* regenerate = "(the stored pictures are made with: cmake --build <build> --target expected-pictures)";
    if (expected.width == 0)
    {
        ADD_FAILURE() << "no stored picture " << qPrintable(path) << " " << regenerate;
        return;
    }
    int largest = 0;
    double sum = 0.0;
    size_t differing = 0;
    // Pixels are compared by index, which only makes sense, and stays within both buffers, when
    // the shapes agree.
    if (sameShape)
        for (size_t i = 0; i < got.pixels.size(); ++i)
        {
            const int d = std::abs((int)got.pixels[i] - (int)expected.pixels[i]);
            largest = std::max(largest, d);
            sum += d;
            differing += d != 0 ? 1 : 0;
        }
    const double mean = got.pixels.empty() ? 0.0 : sum / (double)got.pixels.size();
    // Both limits must hold: with a maximum of 2, a single value off by 3 fails however small the
    // mean is.
    const bool within = sameShape && largest <= tolerance.maxDifference &&
                        (tolerance.meanDifference <= 0.0 || mean <= tolerance.meanDifference);
    if (within)
        return;
    const QDir out(artefactDir(artefactName));
    // Drops the folder and the last ending only, so "a/b.c.tif" gives "b.c_got.png" and its two
    // companions.
    const QString stem = QFileInfo(relativePath).completeBaseName();
    savePicture16(got, out.filePath(stem + QStringLiteral("_got.png")));
    savePicture16(expected, out.filePath(stem + QStringLiteral("_expected.png")));
    savePicture16(differencePicture(got, expected), out.filePath(stem + QStringLiteral("_difference.png")));
    if (!sameShape)
    {
        ADD_FAILURE() << qPrintable(relativePath) << ": got " << got.width << " x " << got.height << " x "
                      << got.channels << ", stored " << expected.width << " x " << expected.height << " x "
                      << expected.channels << "; pictures in " << qPrintable(out.path()) << " " << regenerate;
    }
    else
    {
        ADD_FAILURE() << qPrintable(relativePath) << ": largest difference " << largest << " (allowed "
                      << tolerance.maxDifference << "), mean " << mean << " (allowed " << tolerance.meanDifference
                      << "), " << differing << " of " << got.pixels.size() << " values differ; got, expected and "
                      << "difference pictures in " << qPrintable(out.path()) << " " << regenerate;
    }
}
}  // namespace hdrtest
