/*
 * Checks the way between FreeImage bitmaps and the engine's 16-bit RGB buffers, and the palettes
 * that turn a 16-bit map into screen colours. FreeImage keeps its scan lines bottom-up and the
 * engine top-down, so the tests flip rows when they fill a bitmap or read one back. Float pictures
 * are stretched to their own range and gamma-encoded on the way in, and raised to the gamma on the
 * way out. The gamma is shared engine state, so tests that rely on its value set it through
 * GammaScope.
 */
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <FreeImage.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using hdrtest::BitmapPtr;
using hdrtest::Image;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An 8-bit bitmap whose pixel (x, scan line y) is blue x, green 128 + y, red 255 - x.
BitmapPtr makeBitmap8(int width, int height, int bpp)
{
    BitmapPtr bmp(FreeImage_Allocate(width, height, bpp));
    const int bytes = bpp / 8;
    for (int y = 0; y < height; ++y)
    {
        // Scan lines are fetched one by one because FreeImage pads rows to 4 bytes: 5 pixels of 24
        // bits take 15 bytes, and the next row starts at 16.
        BYTE* line = FreeImage_GetScanLine(bmp.get(), y);
        for (int x = 0; x < width; ++x)
        {
            line[x * bytes + FI_RGBA_BLUE] = (BYTE)x;
            line[x * bytes + FI_RGBA_GREEN] = (BYTE)(128 + y);
            line[x * bytes + FI_RGBA_RED] = (BYTE)(255 - x);
            // Alpha varies along the row, so any influence it had on the colours would show.
            if (bytes == 4)
                line[x * bytes + FI_RGBA_ALPHA] = (BYTE)(17 * x);
        }
    }
    return bmp;
}

// Copies the rows in bitmap order, so the first row of values becomes the bottom scan line. The
// vector must hold width x height x 3 floats.
BitmapPtr makeRGBF(int width, int height, const std::vector<float>& values)
{
    BitmapPtr bmp(FreeImage_AllocateT(FIT_RGBF, width, height));
    for (int y = 0; y < height; ++y)
        std::memcpy(FreeImage_GetScanLine(bmp.get(), y), values.data() + (size_t)y * width * 3,
                    sizeof(float) * width * 3);
    return bmp;
}

// Takes the size from the output picture, which must therefore be created with the bitmap's
// dimensions.
int fromRGBF(FIBITMAP* bmp, Image& out)
{
    return RV_own_FreeImage_fromrgbf(out.width, out.height, bmp, (int)FreeImage_GetPitch(bmp), out.data());
}

// A PFM file written byte by byte: header, then little-endian float rows.
bool writePfm(const QString& path, int width, int height, const std::vector<float>& values)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The negative scale in the header marks the floats as little-endian. They are written as they
    // lie in memory, so this fits a little-endian machine. Leaving the function closes the file,
    // which makes it ready to load.
    f.write(QByteArray("PF\n") + QByteArray::number(width) + " " + QByteArray::number(height) + "\n-1.0\n");
    f.write(reinterpret_cast<const char*>(values.data()), (qint64)(values.size() * sizeof(float)));
    return true;
}

struct GammaScope
{
    // Member initialisers run before the constructor body, so this reads the old gamma before the
    // new one is set. The destructor puts it back even when a failed ASSERT leaves the test early.
    float previous = RV_UI_GetHDRGammaValue();
    explicit GammaScope(float g) { RV_UI_SetHDRGammaValue(g); }
    ~GammaScope() { RV_UI_SetHDRGammaValue(previous); }
};
}  // namespace

// Bitmap row y is engine row height - 1 - y; bytes blue, green, red become
// red = R << 8, green = G << 8, blue = B << 8, whatever the alpha.
TEST(BitmapConversion, EightBitChannelsAndRowOrder)
{
    for (int bpp : {24, 32})
    {
        BitmapPtr bmp = makeBitmap8(5, 3, bpp);
        Image out = hdrtest::makeImage(5, 3);
        ASSERT_EQ(RV_own_FreeImage_frombitmap(5, 3, bmp.get(), 0, out.data()), RV_OK);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
            {
                const int row = 2 - y;
                EXPECT_EQ(out.at(x, row, 0), (255 - x) << 8);
                EXPECT_EQ(out.at(x, row, 1), (128 + y) << 8);
                EXPECT_EQ(out.at(x, row, 2), x << 8);
            }
        EXPECT_EQ(out.at(0, 2, 0), 65280) << "255 becomes 65280";
        EXPECT_EQ(out.at(0, 2, 1), 32768);
        EXPECT_EQ(out.at(0, 2, 2), 0);
    }
}

TEST(BitmapConversion, SixteenBitCopyAndFloatOut)
{
    const Image img = hdrtest::makeTexture(7, 4, 11);
    BitmapPtr bmp(FreeImage_AllocateT(FIT_RGB16, 7, 4));
    // A row has 42 bytes of samples but a pitch of 44 in the bitmap. Only the samples are copied,
    // and the conversion must use the pitch it is given to find the next row.
    for (int y = 0; y < 4; ++y)
        std::memcpy(FreeImage_GetScanLine(bmp.get(), y), &img.pixels[(size_t)(3 - y) * 7 * 3], 7 * 6);
    Image out = hdrtest::makeImage(7, 4);
    ASSERT_EQ(RV_own_FreeImage_fromrgb16(7, 4, bmp.get(), (int)FreeImage_GetPitch(bmp.get()), out.data()), RV_OK);
    EXPECT_EQ(out.pixels, img.pixels);

    GammaScope gamma(2.2f);
    Image src = hdrtest::makeImage(2, 2);
    src.at(0, 0, 0) = 65535;   // top row: bitmap scan line 1
    src.at(1, 1, 2) = 32768;   // bottom row: scan line 0
    BitmapPtr f(FreeImage_AllocateT(FIT_RGBF, 2, 2));
    ASSERT_EQ(RV_own_FreeImage_torgbf(2, 2, f.get(), src.data()), RV_OK);
    const FIRGBF* top = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(f.get(), 1));
    const FIRGBF* bottom = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(f.get(), 0));
    EXPECT_FLOAT_EQ(top[0].red, 1.0f);
    // 32768 / 65535 is about 0.5, and 0.5 to the power 2.2 is about 0.2176.
    EXPECT_NEAR(bottom[1].blue, 0.2176f, 1e-4f);
    EXPECT_EQ(bottom[0].red, 0.0f);
}

// A float picture is stretched to its own range and gamma-encoded.
TEST(BitmapConversion, FloatStretchedWithGamma)
{
    GammaScope gamma(2.2f);
    {
        BitmapPtr bmp = makeRGBF(2, 1, {0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.5f});
        Image out = hdrtest::makeImage(2, 1);
        ASSERT_EQ(fromRGBF(bmp.get(), out), RV_OK);
        // The values already span 0 to 1, so only the gamma acts: 0.5 to the power 1 / 2.2 is
        // about 0.7297, times 65535 gives 47823.
        EXPECT_EQ(out.pixels, (std::vector<uint16_t>{0, 47823, 65535, 65535, 0, 47823}));
    }
    {
        // One value everywhere has no range of its own: it is shown against
        // black, so any value above 0 is white (1e6 once fell to black).
        for (float value : {0.5f, 1e6f, 3e38f})
        {
            BitmapPtr bmp = makeRGBF(1, 2, std::vector<float>(6, value));
            // The output starts at 7, a value no result may have, so a sample left unwritten would
            // be noticed.
            Image out = hdrtest::makeConstant(1, 2, 7, 7, 7);
            ASSERT_EQ(fromRGBF(bmp.get(), out), RV_OK);
            EXPECT_EQ(out.pixels, std::vector<uint16_t>(6, 65535)) << value;
        }
        BitmapPtr zero = makeRGBF(1, 2, std::vector<float>(6, 0.0f));
        Image out = hdrtest::makeConstant(1, 2, 7, 7, 7);
        ASSERT_EQ(fromRGBF(zero.get(), out), RV_OK);
        EXPECT_EQ(out.pixels, std::vector<uint16_t>(6, 0)) << "a black picture stays black";
    }
    {
        // Range 100: the exponent becomes 1 / (2.2 + ln(ln 100 + 1)).
        BitmapPtr bmp = makeRGBF(2, 1, {0.0f, 50.0f, 100.0f, -4.0f, 25.0f, 100.0f});
        // The -4 must count as 0 before the range is taken, otherwise the range would be 104 and
        // each result would shift. The exponent comes to about 0.255, which puts 50 near 54900 and
        // 25 near 46000.
        Image out = hdrtest::makeImage(2, 1);
        ASSERT_EQ(fromRGBF(bmp.get(), out), RV_OK);
        const double e = 1.0 / (2.2 + std::log(std::log(100.0) + 1.0));
        EXPECT_NEAR(out.pixels[1], std::pow(0.5, e) * 65535.0, 1.0);
        EXPECT_NEAR(out.pixels[4], std::pow(0.25, e) * 65535.0, 1.0);
        EXPECT_EQ(out.pixels[3], 0) << "negative values map to 0";
        // The conversion changes its source: a caller that keeps the bitmap finds the negative
        // value replaced.
        const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(bmp.get(), 0));
        EXPECT_EQ(line[3], 0.0f) << "and are set to 0 in the bitmap";
    }
}

// NaN and infinite values in a float file: NaN and -Inf count as 0 (like a
// negative value), +Inf as the largest finite value; the finite values map
// exactly as they would without them.
TEST(BitmapConversion, NonFiniteFloatFileValues)
{
    GammaScope gamma(2.2f);
    // The comparison below is exact, so this takes the power in float, the product in double and
    // then cuts off the fraction. The result is about 34898.
    const uint16_t kQuarter = (uint16_t)(int)((double)std::pow(0.25f, 1.0f / 2.2f) * 65535.0);
    // The largest finite value is 1, so the range stays 0 to 1 and 0.5 still maps to 47823 as in
    // the stretch test.
    const std::vector<float> values = {0.0f, 0.5f, 1.0f, kNaN, kInf, -kInf, 0.5f, -3.0f, 1.0f,
                                       kInf, 0.25f, kNaN};
    QTemporaryDir dir;
    const QString pfm = dir.filePath("crafted.pfm");
    ASSERT_TRUE(writePfm(pfm, 2, 2, values));
    std::vector<QString> files{pfm};
    {
        BitmapPtr exr = makeRGBF(2, 2, values);
        const QString path = dir.filePath("crafted.exr");
        // The EXR file joins the list only if it could be saved; otherwise the PFM file is tested
        // alone.
        if (FreeImage_Save(FIF_EXR, exr.get(), QFile::encodeName(path).constData(), EXR_FLOAT))
            files.push_back(path);
    }
    for (const QString& file : files)
    {
        BitmapPtr bmp(FreeImage_Load(FreeImage_GetFileType(QFile::encodeName(file).constData()),
                                     QFile::encodeName(file).constData()));
        ASSERT_TRUE(bmp) << file.toStdString();
        ASSERT_EQ(FreeImage_GetImageType(bmp.get()), FIT_RGBF) << file.toStdString();
        // The rows as loaded, top-down like the engine buffer, with the bad values mended.
        std::vector<float> loaded;
        // The rows must be read before the conversion, which overwrites NaN and negative values in
        // the bitmap. Taking the expectation from the loaded rows also makes it independent of the
        // order in which a format stores them.
        for (int y = 1; y >= 0; --y)
        {
            const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(bmp.get(), y));
            loaded.insert(loaded.end(), line, line + 6);
        }
        Image out = hdrtest::makeImage(2, 2);
        ASSERT_EQ(fromRGBF(bmp.get(), out), RV_OK);
        for (size_t i = 0; i < loaded.size(); ++i)
        {
            const float f = loaded[i];
            // NaN has to be asked for by name, since it fails each of the comparisons that follow.
            // -Inf falls under the test for 0 or less, and +Inf under the one for 1 or more.
            const uint16_t want = std::isnan(f) || f <= 0.0f ? 0 : f >= 1.0f ? 65535 : f == 0.5f ? 47823 : kQuarter;
            EXPECT_EQ(out.pixels[i], want) << file.toStdString() << " value " << f;
        }
        for (int y = 0; y < 2; ++y)
        {
            const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(bmp.get(), y));
            for (int i = 0; i < 6; ++i)
                EXPECT_FALSE(std::isnan(line[i]) || line[i] < 0.0f) << "NaN and negatives are set to 0";
        }
    }
}

TEST(BitmapConversion, SameForEveryThreadCount)
{
    std::vector<float> values(61 * 37 * 3);
    // Spreads values from 0 to about 369.6 over the picture, so the range found by the threads
    // also enters the exponent. A thread that missed the largest value would change the whole
    // output.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = (float)((i * 7919) % 1000) * 0.37f;
    hdrtest::expectSameForThreadCounts([&] {
        BitmapPtr bmp = makeRGBF(61, 37, values);
        Image out = hdrtest::makeImage(61, 37);
        fromRGBF(bmp.get(), out);
        BitmapPtr back(FreeImage_AllocateT(FIT_RGBF, 61, 37));
        RV_own_FreeImage_torgbf(61, 37, back.get(), out.data());
        std::vector<uint8_t> bytes = hdrtest::asBytes(out.pixels);
        const BYTE* bits = FreeImage_GetBits(back.get());
        // A row of 61 float pixels takes 732 bytes, a multiple of 4, so there is no padding with
        // undefined content in the comparison.
        bytes.insert(bytes.end(), bits, bits + FreeImage_GetPitch(back.get()) * 37);
        return bytes;
    });
}

// Bitmaps of another kind or smaller than the given size are refused and
// nothing is written (an 8-bit palette bitmap would be read three bytes a pixel).
TEST(BitmapConversion, UnsuitableBitmapsAreRefused)
{
    // One picture serves all the calls below and is compared once at the end, so a write by any of
    // them would be caught.
    Image out = hdrtest::makeConstant(4, 4, 1, 2, 3);
    const Image before = out;
    BitmapPtr grey(FreeImage_Allocate(4, 4, 8));
    EXPECT_EQ(RV_own_FreeImage_frombitmap(4, 4, grey.get(), 0, out.data()), RV_ERR_WRONG_SIZE);
    BitmapPtr small = makeBitmap8(3, 4, 24);
    EXPECT_EQ(RV_own_FreeImage_frombitmap(4, 4, small.get(), 0, out.data()), RV_ERR_WRONG_SIZE);
    BitmapPtr rgb16(FreeImage_AllocateT(FIT_RGB16, 4, 4));
    EXPECT_EQ(RV_own_FreeImage_fromrgbf(4, 4, rgb16.get(), (int)FreeImage_GetPitch(rgb16.get()), out.data()),
              RV_ERR_WRONG_SIZE);
    // The kind and size fit this time; only the pitch is wrong, as a row of four pixels takes 24
    // bytes.
    EXPECT_EQ(RV_own_FreeImage_fromrgb16(4, 4, rgb16.get(), 4096, out.data()), RV_ERR_WRONG_SIZE)
        << "a pitch beyond the bitmap's rows";
    EXPECT_EQ(RV_own_FreeImage_fromrgb16(4, 4, nullptr, 24, out.data()), RV_ERR_NOBUFFER);
    EXPECT_EQ(out.pixels, before.pixels);
}

TEST(PaletteConversion, PalettesAndRectangle)
{
    uint32_t hi[256], hiLo[256], hiAlpha[256], hiLoAlpha[256];
    RV_BuildPaletteHi(hi, 0);
    RV_BuildPaletteHi(hiAlpha, 1);
    RV_BuildPaletteHiLo(hiLo, 0);
    RV_BuildPaletteHiLo(hiLoAlpha, 1);
    // Entries are alpha, red, green, blue from the top byte down. In the checked entries red and
    // green climb together to the middle, then green falls back to 1 while red goes on to 254.
    EXPECT_EQ(hi[0], 0xFF000000u);
    EXPECT_EQ(hi[127], 0xFF7F7F00u);
    EXPECT_EQ(hi[128], 0xFF808000u);
    EXPECT_EQ(hi[255], 0xFFFE0100u);
    EXPECT_EQ(hiAlpha[0] >> 24, 0u);
    EXPECT_EQ(hiAlpha[200] >> 24, 200u);
    // This palette runs from blue at 0 through black at 128 to red at 255. With alpha on, opacity
    // follows the distance from the middle, so 128 is fully transparent and 0 opaque.
    EXPECT_EQ(hiLo[0], 0xFF0000FFu);
    EXPECT_EQ(hiLo[63], 0xFF7E0082u);
    EXPECT_EQ(hiLo[128], 0xFF000000u);
    EXPECT_EQ(hiLo[255], 0xFFFD0200u);
    EXPECT_EQ(hiLoAlpha[128] >> 24, 0u);
    EXPECT_EQ(hiLoAlpha[0] >> 24, 255u);

    // A 6 x 5 map, value (x + 10 y) << 8; rectangle (2, 1)-(9, 4) clamps to (2, 1)-(6, 4).
    std::vector<uint16_t> map(30);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            map[y * 6 + x] = (uint16_t)((x + 10 * y) << 8);
    // The filler marks pixels that were never written, both outside the clamped rectangle and past
    // its end.
    std::vector<uint32_t> dst(8 * 4, 0xDEADBEEFu);
    RV_MT_ConvertRGB16toARGB8888_Hi(0.0f, 6, 5, 2, 1, 9, 4, 8, 4, map.data(), dst.data(), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const bool inside = y < 3 && x < 4;
            // The high byte of a map value is the palette index. The rectangle is drawn from the
            // destination's corner, so pixel (0, 0) shows map position (2, 1), entry 12, and (3,
            // 2) shows (5, 3), entry 35.
            EXPECT_EQ(dst[y * 8 + x], inside ? hi[(x + 2) + 10 * (y + 1)] : 0xDEADBEEFu) << x << "," << y;
        }
    // A rectangle larger than the destination is cut to it.
    std::vector<uint32_t> tiny(2 * 2 + 1, 0xDEADBEEFu);
    RV_MT_ConvertRGB16toARGB8888_HiLo(0.0f, 6, 5, 0, 0, 6, 5, 2, 2, map.data(), tiny.data(), 0);
    // The last pixel shows map position (1, 1), entry 11, so the picture is cut and not scaled
    // down. The fifth element lies past the 2 x 2 destination and must keep its filler.
    EXPECT_EQ(tiny[3], hiLo[11]);
    EXPECT_EQ(tiny[4], 0xDEADBEEFu);
}
