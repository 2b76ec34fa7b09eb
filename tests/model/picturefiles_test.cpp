// Hostile and unusual picture files: damaged headers, memory bombs, float
// pictures without contrast, scientific sample types, the own Radiance and
// PFM readers.
#include "services/hdrprogressthread.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/memorybudget.h"
#include "model/picturefiles.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using hdrtest::readFile;
using hdrtest::writeFile;

namespace
{
// Fixes the available memory for one scope, so the size checks do not depend on the machine. The
// destructor puts the override back to 0 even when an ASSERT leaves the test early.
struct BudgetOverride
{
    explicit BudgetOverride(uint64_t bytes) { MemoryBudget::SetAvailableOverride(bytes); }
    ~BudgetOverride() { MemoryBudget::SetAvailableOverride(0); }
};

// A PNG of nothing but its signature and header chunk, declaring w x h.
QByteArray pngHeader(uint32_t w, uint32_t h)
{
    // Type and data stay together in one array because the checksum covers both but not the
    // length. Width and height go in with the highest byte first: 60000 becomes 00 00 EA 60.
    QByteArray ihdr("IHDR");
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.append((char)(v >> s));
    ihdr.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append("\x00\x00\x00\x0d", 4);
    png.append(ihdr);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(ihdr.constData()), (uInt)ihdr.size());
    for (int s = 24; s >= 0; s -= 8)
        png.append((char)(crc >> s));
    // The start of the pixel data, where a header-only read stops.
    const QByteArray idat("IDAT\x78\x9c", 6);
    png.append("\x00\x00\x00\x02", 4);
    png.append(idat);
    const uLong idatCrc = crc32(0, reinterpret_cast<const Bytef*>(idat.constData()), (uInt)idat.size());
    for (int s = 24; s >= 0; s -= 8)
        png.append((char)(idatCrc >> s));
    return png;
}

// A small JPEG whose frame header is made to declare w x h.
QByteArray jpegDeclaring(const QTemporaryDir& dir, uint16_t w, uint16_t h)
{
    const QString path = dir.filePath(QStringLiteral("small.jpg"));
    EXPECT_TRUE(hdrtest::writeImageFile(hdrtest::makeTexture(16, 16, 3), path, 8));
    QByteArray jpeg = readFile(path);
    // The baseline frame header: two bytes of marker, two of length and one of precision, then
    // height before width, high byte first. 30000 is written as 75 30.
    const int sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    jpeg[sof + 5] = (char)(h >> 8);
    jpeg[sof + 6] = (char)h;
    jpeg[sof + 7] = (char)(w >> 8);
    jpeg[sof + 8] = (char)w;
    return jpeg;
}

// A float RGB picture as FreeImage writes it in `format` (HDR or PFM).
QByteArray floatPictureFile(const QTemporaryDir& dir, FREE_IMAGE_FORMAT format, int w, int h)
{
    // The values of a pixel lie far apart, which Radiance's shared exponent cannot hold: next to a
    // blue of 100 the step is 0.5 and a red of 0.01 becomes 0. The reader test therefore compares
    // two readers of the file, not the file with these values.
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBF, w, h);
    for (int y = 0; y < h; ++y)
    {
        auto* line = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < w; ++x)
        {
            line[x].red = 0.01f * (float)(x + 1);
            line[x].green = 4.0f * (float)(y + 1);
            line[x].blue = (x + y) % 3 == 0 ? 0.0f : 100.0f;
        }
    }
    // The name is fixed for each format. Callers open f.hdr or f.pfm again through FreeImage, and
    // a second call with the same directory and format overwrites the file.
    const QString path = dir.filePath(format == FIF_HDR ? QStringLiteral("f.hdr") : QStringLiteral("f.pfm"));
    EXPECT_TRUE(FreeImage_Save(format, bitmap, QFile::encodeName(path).constData(), 0));
    FreeImage_Unload(bitmap);
    return readFile(path);
}

const uint8_t* bytes(const QByteArray& a)
{
    return reinterpret_cast<const uint8_t*>(a.constData());
}

// Whether two float bitmaps hold the same pixels.
void expectSamePixels(FIBITMAP* a, FIBITMAP* b)
{
    // An ASSERT leaves only this helper, so the caller goes on and still unloads both bitmaps.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(FreeImage_GetImageType(a), FreeImage_GetImageType(b));
    ASSERT_EQ(FreeImage_GetWidth(a), FreeImage_GetWidth(b));
    ASSERT_EQ(FreeImage_GetHeight(a), FreeImage_GetHeight(b));
    // The used bytes of a row, without the padding at its end, which need not match. memcmp
    // compares bits, so even the sign of a zero counts.
    const unsigned rowBytes = FreeImage_GetLine(a);
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(a, (int)y), FreeImage_GetScanLine(b, (int)y), rowBytes), 0)
            << "row " << y;
}

// Runs the loader by a direct call and collects the messages it reports on the way. *bitmap
// becomes null when nothing was loaded.
QList<SMessage> loadThroughLoader(const QString& path, FIBITMAP** bitmap)
{
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(1, 0);
    QSignalSpy spy(&display, &HDRProgressThread::sendMessage);
    CImageLoader loader;
    loader.Enqueue(path, true);
    loader.Load();
    *bitmap = loader.m_vBitmaps.value(0, nullptr);
    QList<SMessage> list;
    for (const QList<QVariant>& m : spy)
        list << m.first().value<SMessage>();
    return list;
}

bool hasError(const QList<SMessage>& messages, const QString& text)
{
    // Only the end of the text is compared, so a folder in front of the file name does not matter;
    // type 2 is what counts as an error here.
    for (const SMessage& m : messages)
        if (m.uiType == 2 && m.sText.endsWith(text))
            return true;
    return false;
}
}  // namespace

TEST(PictureFiles, FloatPictureOfOneValueHasNoContrastButConverts)
{
    // Above about 32768 the thousandth added to the range is lost in the float.
    for (float value : {0.5f, 40000.0f, 5.0e7f})
    {
        // Between 32768 and 65536 neighbouring floats are 1/256 apart, about 0.0039, so 40000 +
        // 0.001 rounds back to 40000. At 0.5 the sum is still distinct; both ways must end in
        // white.
        SCOPED_TRACE(value);
        FIBITMAP* bitmap = FreeImage_AllocateT(FIT_FLOAT, 9, 7);
        for (int y = 0; y < 7; ++y)
            std::fill_n(reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, y)), 9, value);
        std::vector<unsigned short> out(9 * 7 * 3, 1234);
        CExposure::own_FreeImage_ConvertToRGB16(bitmap, out.data(), false);
        FreeImage_Unload(bitmap);
        // A picture of one value above zero has nothing to scale against:
        // it shows white (zero shows black), and the loader says why.
        EXPECT_EQ(out, std::vector<unsigned short>(9 * 7 * 3, 65535));
    }
}

TEST(PictureFiles, ScientificSampleTypesAreNormalisedByTheirRange)
{
    struct Case
    {
        FREE_IMAGE_TYPE type;
        std::function<void(void* line, int x)> set;  // sample x of a row: a ramp
    };
    // The ramps reach where narrow arithmetic fails: the unsigned one ends at 4000000000, above
    // the largest signed 32-bit value, and the signed one runs from -2000000000 to 2000000000, a
    // range that overflows int32_t. The last double ramp ends at 64 * 1e300 = 6.4e301, against
    // about 3.4e38 for the largest float.
    const Case cases[] = {
        {FIT_INT16, [](void* l, int x) { static_cast<int16_t*>(l)[x] = (int16_t)(-3000 + 1000 * x); }},
        {FIT_UINT32, [](void* l, int x) { static_cast<uint32_t*>(l)[x] = 4000000000u / 8u * (uint32_t)x; }},
        {FIT_INT32, [](void* l, int x) { static_cast<int32_t*>(l)[x] = (int32_t)(-2000000000LL + 500000000LL * x); }},
        {FIT_DOUBLE, [](void* l, int x) { static_cast<double*>(l)[x] = 1.0e-3 * x * x; }},
        // Far beyond the float range: the same ramp, not a black picture.
        {FIT_DOUBLE, [](void* l, int x) { static_cast<double*>(l)[x] = 1.0e300 * x * x; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        FIBITMAP* bitmap = FreeImage_AllocateT(c.type, 9, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 9; ++x)
                c.set(FreeImage_GetScanLine(bitmap, y), x);
        EXPECT_TRUE(CExposure::IsConvertibleToRGB16(bitmap));
        std::vector<unsigned short> out(9 * 2 * 3, 7);
        CExposure::own_FreeImage_ConvertToRGB16(bitmap, out.data(), true);
        FreeImage_Unload(bitmap);
        // Black at the minimum, white at the maximum, rising in between, grey.
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(out[8 * 3], 65535);
        for (int x = 1; x < 9; ++x)
            EXPECT_GT(out[(size_t)x * 3], out[(size_t)(x - 1) * 3]) << x;
        EXPECT_EQ(out[4 * 3], out[4 * 3 + 2]);
    }
    FIBITMAP* complex = FreeImage_AllocateT(FIT_COMPLEX, 4, 4);
    EXPECT_FALSE(CExposure::IsConvertibleToRGB16(complex));
    FreeImage_Unload(complex);
}

TEST(PictureFiles, DeclaredSizesAreCheckedBeforeDecoding)
{
    QTemporaryDir dir;
    // With 512 MiB the outcome follows from the declared numbers: 60000 x 60000 in RGB needs 10.8
    // GB, 640 x 480 less than 1 MB.
    BudgetOverride budget(512u << 20);
    struct Case
    {
        const char* name;
        QByteArray data;
        FREE_IMAGE_FORMAT fif;
        PictureFiles::ECheck expected;
    };
    // For PPM and PGM the data present are held against the declared size, and too few count as
    // damaged even if the size is also over the budget. The negative width comes with 48 bytes,
    // enough for 4 x 4 RGB, so the sign alone is wrong. The 16-bit picture needs 4 * 2 * 3 * 2 =
    // 48 bytes and has exactly that.
    const Case cases[] = {
        {"PNG declaring 60000 x 60000", pngHeader(60000, 60000), FIF_PNG, PictureFiles::ECheck::eTooLarge},
        {"PNG declaring 640 x 480", pngHeader(640, 480), FIF_PNG, PictureFiles::ECheck::eOk},
        {"JPEG declaring 30000 x 30000", jpegDeclaring(dir, 30000, 30000), FIF_JPEG, PictureFiles::ECheck::eTooLarge},
        {"binary PPM declaring far more than it holds", QByteArray("P6\n60000 60000\n255\n") + QByteArray(20, 'x'),
         FIF_PPMRAW, PictureFiles::ECheck::eDamaged},
        {"text PGM declaring far more than it holds", QByteArray("P2 # grau\n900 900\n65535\n1 2 3\n"), FIF_PGM,
         PictureFiles::ECheck::eDamaged},
        {"PPM with a negative width", QByteArray("P6\n-4 4\n255\n") + QByteArray(48, 'x'), FIF_PPMRAW,
         PictureFiles::ECheck::eDamaged},
        {"16-bit PPM that holds its pixels", QByteArray("P6\n4 2\n65535\n") + QByteArray(48, 'x'), FIF_PPMRAW,
         PictureFiles::ECheck::eOk},
        {"GIF with a huge logical screen", QByteArray("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13), FIF_GIF,
         PictureFiles::ECheck::eTooLarge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureFiles::CheckData(c.fif, bytes(c.data), (size_t)c.data.size()), c.expected);
        const QString path = dir.filePath(QStringLiteral("case.bin"));
        writeFile(path, c.data);
        EXPECT_EQ(PictureFiles::CheckFile(c.fif, QFile::encodeName(path)), c.expected);
    }

    // Through the loader: a message, and no bitmap.
    const QString bomb = dir.filePath(QStringLiteral("bomb.jpg"));
    writeFile(bomb, jpegDeclaring(dir, 30000, 30000));
    FIBITMAP* bitmap = nullptr;
    const QList<SMessage> messages = loadThroughLoader(bomb, &bitmap);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(hasError(messages, QStringLiteral("bomb.jpg: Das Bild ist zu groß für den verfügbaren Arbeitsspeicher")));
}

TEST(PictureFiles, ANarrowPictureIsNotEnlargedToGigabytes)
{
    CExposureSeries series;
    // Raising the short side from 1 to 500 would take the long one to 32767500, more than 16
    // thousand million pixels in all.
    FIBITMAP* narrow = FreeImage_Allocate(1, 65535, 24);
    FIBITMAP* result = series.RescaleFreeImage(narrow, 1.0f, -1, -1);
    // The input itself comes back, so the single Unload below frees it.
    EXPECT_EQ(result, narrow);
    EXPECT_EQ(FreeImage_GetWidth(result), 1u);
    FreeImage_Unload(result);
    // An ordinary small picture is still enlarged to the smallest side.
    FIBITMAP* small = FreeImage_Allocate(200, 100, 24);
    FIBITMAP* enlarged = series.RescaleFreeImage(small, 1.0f, -1, -1);
    EXPECT_EQ(FreeImage_GetHeight(enlarged), 500u);
    FreeImage_Unload(enlarged);
}

TEST(PictureFiles, OwnReadersMatchFreeImageOnItsOwnFiles)
{
    QTemporaryDir dir;
    // 40 columns: the run-length form; 5 columns: the flat form.
    for (int w : {40, 5})
    {
        // Radiance's run-length form starts at 8 columns, hence one width on either side of that.
        SCOPED_TRACE(w);
        const QByteArray hdr = floatPictureFile(dir, FIF_HDR, w, 6);
        FIBITMAP* own = PictureFiles::ReadRadiance(bytes(hdr), (size_t)hdr.size());
        FIBITMAP* theirs = FreeImage_Load(FIF_HDR, QFile::encodeName(dir.filePath(QStringLiteral("f.hdr"))), 0);
        expectSamePixels(own, theirs);
        FreeImage_Unload(own);
        FreeImage_Unload(theirs);
    }
    const QByteArray pfm = floatPictureFile(dir, FIF_PFM, 7, 5);
    FIBITMAP* own = PictureFiles::ReadPfm(bytes(pfm), (size_t)pfm.size());
    FIBITMAP* theirs = FreeImage_Load(FIF_PFM, QFile::encodeName(dir.filePath(QStringLiteral("f.pfm"))), 0);
    expectSamePixels(own, theirs);
    FreeImage_Unload(own);
    FreeImage_Unload(theirs);
}

TEST(PictureFiles, DamagedRadianceAndPfmFilesAreRefused)
{
    QTemporaryDir dir;
    const QByteArray hdr = floatPictureFile(dir, FIF_HDR, 40, 6);
    // Offset of the first scanline byte, just behind the six characters searched for. If they were
    // absent, indexOf would give -1 and the sum 5, which the ASSERT catches.
    const int pixels = hdr.indexOf("+X 40\n") + 6;
    ASSERT_GT(pixels, 6);
    const QByteArray pfm = floatPictureFile(dir, FIF_PFM, 7, 5);
    // Overwrites as many bytes as it puts in, so the file keeps its length and only the chosen
    // field is wrong. data is a copy; hdr stays whole for the next case.
    auto replaced = [](QByteArray data, int at, const QByteArray& with) { return data.replace(at, with.size(), with); };
    BudgetOverride budget(256u << 20);
    struct Case
    {
        const char* name;
        QByteArray data;
        bool radiance;
        // True only for a size over the budget. The huge PFM expects false: it holds 64 bytes of
        // the 43.2 GB it declares and counts as damaged.
        bool tooLarge;
    };
    // A scanline opens with 02 02 and its width, here 0x29 = 41 instead of 40; the first run code
    // follows at pixels + 4. There FF asks for 255 - 128 = 127 equal values, 7F for 127 literal
    // ones and 00 for none, where the line has room for 40. Old-style runs, 01 01 01 n, repeat the
    // pixel before them, so one at the very start has nothing to repeat.
    const Case cases[] = {
        {"truncated scanlines", hdr.left(hdr.size() - 50), true, false},
        {"scanline of another width", replaced(hdr, pixels, QByteArray("\x02\x02\x00\x29", 4)), true, false},
        {"run past the end of the line", replaced(hdr, pixels + 4, QByteArray("\xff\x00", 2)), true, false},
        {"literal run past the end of the line", replaced(hdr, pixels + 4, QByteArray("\x7f", 1)), true, false},
        {"zero-length run", replaced(hdr, pixels + 4, QByteArray("\x00", 1)), true, false},
        {"no resolution line", QByteArray("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n"), true, false},
        {"other orientation", QByteArray("#?RADIANCE\n\n+Y 2 +X 2\n") + QByteArray(16, '\x40'), true, false},
        {"XYZ pixels", QByteArray("#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 1 +X 1\n@@@@"), true, false},
        {"header without an end", QByteArray("#?RADIANCE\n") + QByteArray(9000, 'a'), true, false},
        {"huge size", QByteArray("#?RADIANCE\n\n-Y 1000000 +X 1000000\n\x01\x01\x01\xff"), true, true},
        {"old run without a pixel before it", QByteArray("#?RADIANCE\n\n-Y 1 +X 4\n\x01\x01\x01\x04"), true, false},
        {"old runs shifted past the line", QByteArray("#?RADIANCE\n\n-Y 1 +X 4\n@@@@\x01\x01\x01\xff\x01\x01\x01\xff", 34),
         true, false},
        {"PFM with short data", pfm.left(pfm.size() - 1), false, false},
        {"PFM with a huge size", QByteArray("PF\n60000 60000\n-1.0\n") + QByteArray(64, '\0'), false, false},
        {"PFM with scale 0", QByteArray("PF\n1 1\n0\n") + QByteArray(12, '\0'), false, false},
        {"PFM with scale nan", QByteArray("Pf\n1 1\nnan\n") + QByteArray(4, '\0'), false, false},
        {"PFM without the separator", QByteArray("Pf\n1 1\n-1.0"), false, false},
        {"PFM with a width of letters", QByteArray("PF\nzehn 1\n-1.0\n") + QByteArray(12, '\0'), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a reader that did not write it would fail
        // the case.
        bool tooLarge = !c.tooLarge;
        FIBITMAP* bitmap = c.radiance ? PictureFiles::ReadRadiance(bytes(c.data), (size_t)c.data.size(), &tooLarge)
                                      : PictureFiles::ReadPfm(bytes(c.data), (size_t)c.data.size(), &tooLarge);
        EXPECT_EQ(bitmap, nullptr);
        EXPECT_EQ(tooLarge, c.tooLarge);
        if (bitmap)
            FreeImage_Unload(bitmap);
    }

    // Through the loader: named as damaged, never FreeImage's own reader.
    const QString damaged = dir.filePath(QStringLiteral("kaputt.hdr"));
    // The cut takes bytes from the end only; the header stays whole, so the damage shows only once
    // the pixels are read.
    writeFile(damaged, hdr.left(hdr.size() - 50));
    FIBITMAP* bitmap = nullptr;
    const QList<SMessage> messages = loadThroughLoader(damaged, &bitmap);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(hasError(messages, QStringLiteral("kaputt.hdr: Die Bilddatei ist beschädigt oder unvollständig und "
                                                  "wird nicht geladen.")));
}
