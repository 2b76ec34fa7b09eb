// The integral merges: the 32-bit float merge into an RGBF bitmap, its
// double-precision and 16-bit forms.
#include "tests/engine/fusion/merge_series.h"


#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <memory>

using hdrtest::Image;
using hdrtest::MergeSeries;

namespace
{
// FreeImage allocates the bitmap, so FreeImage_Unload has to release it, not delete. Holding it in
// a unique_ptr also frees it when a failing ASSERT returns from the test early.
struct BitmapDeleter
{
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Allocates three floats per pixel and sets every channel to fill. Callers choose fill as a
// marker: a value the merge cannot produce shows up pixels it did not write.
Bitmap floatBitmap(int w, int h, float fill)
{
    Bitmap b(FreeImage_AllocateT(FIT_RGBF, w, h));
    for (int y = 0; y < h; ++y)
    {
        float* p = reinterpret_cast<float*>(FreeImage_GetScanLine(b.get(), y));
        std::fill(p, p + 3 * w, fill);
    }
    return b;
}

// Pixel (x, y) of the bitmap, rows top-down like the engine's buffers.
const FIRGBF& pixel(FIBITMAP* b, int x, int y)
{
    // FreeImage stores rows bottom-up, so y is mirrored: with height 7, y = 0 reads scanline 6 and
    // y = 6 reads scanline 0.
    return reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(b, (int)FreeImage_GetHeight(b) - 1 - y))[x];
}

// Copies the rows in FreeImage's bottom-up order for comparison as a whole. FreeImage_GetLine is
// the row length without padding, so bytes outside the pixels cannot make two equal pictures
// differ.
std::vector<uint8_t> bitmapBytes(FIBITMAP* b)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < (int)FreeImage_GetHeight(b); ++y)
    {
        const uint8_t* p = FreeImage_GetScanLine(b, y);
        out.insert(out.end(), p, p + FreeImage_GetLine(b));
    }
    return out;
}

// The closing normalisation applied to raw merged pixels.
std::vector<float> normalised(const std::vector<float>& raw, float gamma)
{
    // The range is taken from the mean of a pixel's three channels, not from single channels. The
    // start values assume means between 0 and 100000.
    float low = 100000.0f, high = 0.0f;
    for (size_t i = 0; i < raw.size(); i += 3)
    {
        const float l = (raw[i] + raw[i + 1] + raw[i + 2]) / 3.0f;
        low = std::min(low, l);
        high = std::max(high, l);
    }
    std::vector<float> out(raw.size());
    // Needs at least two different brightnesses in raw, since the range is the divisor. With low
    // 0.2, high 0.6 and gamma 2, a channel of 0.4 becomes 0.5 squared, 0.25. A channel below low
    // is held at 0, while one above high goes past 1.
    for (size_t i = 0; i < raw.size(); ++i)
        out[i] = std::pow(std::max(0.0f, (raw[i] - low) / (high - low)), gamma);
    return out;
}

// The sink is a plain function with no context argument, so its log lives at namespace scope and
// outlasts a test. Tests that read it clear it first.
std::vector<float> progressLog;
void recordMergeProgress(int category, float progress)
{
    // The same number the tests hand to the float merges as their last argument; reports under
    // other categories are dropped.
    if (category == 4)
        progressLog.push_back(progress);
}

// The merge settings are global to the process, so they are set before each test and put back
// afterwards, even when an ASSERT ends the test early. A test that needs other values sets them in
// its body, after SetUp has run.
class FloatMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RV_Pre_calcPixelMWtable(0.0f);
        RV_UI_SetIntegralHDRMultiplier(0.0f);
        RV_UI_SetIntegralHDRFusionMetric(0);
        RV_UI_SetHDRGammaValue(1.0f);
        RV_UI_SetPainterPanoramaMode(0);
    }
    void TearDown() override
    {
        RV_UI_SetIntegralHDRMultiplier(1.0f);
        RV_UI_SetHDRGammaValue(2.2f);
        // SetUp does not touch this mode. Tests that switch it to 0 rely on this line to keep the
        // change from reaching the next test.
        RV_UI_SetHDRRecordedWeightsMode(1);
        // Without this, merges in later tests would go on appending to progressLog.
        C_SetMessageSink(nullptr);
    }
};
}  // namespace

TEST_F(FloatMergeTest, OneExposureIsNormalisedAndRaisedToGamma)
{
    RV_UI_SetHDRGammaValue(2.2f);
    const Image img = hdrtest::makeTexture(9, 7, 3);
    MergeSeries s(9, 7);
    s.add(img, 40000);
    // Expected values are never negative, so a pixel still at -1 fails the comparison.
    Bitmap bmp = floatBitmap(9, 7, -1.0f);
    s.data.bitmap = bmp.get();
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 7, 4), 0);

    // With a single exposure its weight of 40000 cancels out of the weighted mean, leaving just
    // the pixel values scaled to 0..1.
    std::vector<float> raw;
    for (uint16_t v : img.pixels)
        raw.push_back((float)v / 65535.0f);
    const std::vector<float> expected = normalised(raw, 2.2f);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
        {
            const FIRGBF& p = pixel(bmp.get(), x, y);
            // Three interleaved channels per pixel, rows top-down: x = 2, y = 1 is pixel 11,
            // starting at element 33.
            const float* e = &expected[((size_t)y * 9 + x) * 3];
            ASSERT_NEAR(p.red, e[0], 1e-4f) << x << "," << y;
            ASSERT_NEAR(p.green, e[1], 1e-4f);
            ASSERT_NEAR(p.blue, e[2], 1e-4f);
        }
}

TEST_F(FloatMergeTest, RadianceRampIsMonotone)
{
    // The plain weighted mean: the recording rule drops an exposure where it
    // clips, which steps the ramp there by design.
    RV_UI_SetHDRRecordedWeightsMode(0);
    // Three exposures of a radiance ramp 0..2 at exposure factors 1/4, 1
    // and 4, clipped like a sensor, with constant weights of their own.
    const int w = 400, h = 3;
    MergeSeries s(w, h);
    // The factor 4 exposure clips from radiance 0.25 and the factor 1 exposure from 1.0. Above
    // that only the factor 1/4 exposure still rises, reaching 0.5 at radiance 2, and it alone
    // keeps the merged ramp strictly increasing.
    const float factors[] = {0.25f, 1.0f, 4.0f};
    const uint16_t weights[] = {20000, 65535, 40000};
    for (int k = 0; k < 3; ++k)
    {
        Image img = hdrtest::makeImage(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // 400 columns make 399 steps of about 0.005. At factor 1/4 a step is about 82 of
                // 65535 levels, so rounding to 16 bits cannot make two neighbouring columns equal.
                const float radiance = 2.0f * (float)x / (float)(w - 1);
                const uint16_t v = (uint16_t)(std::min(1.0f, radiance * factors[k]) * 65535.0f);
                img.at(x, y, 0) = v;
                img.at(x, y, 1) = v;
                img.at(x, y, 2) = (uint16_t)(v / 2);
            }
        s.add(img, weights[k]);
    }
    Bitmap bmp = floatBitmap(w, h, 0.0f);
    s.data.bitmap = bmp.get();
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, h, 4), 0);
    for (int y = 0; y < h; ++y)
    {
        float previous = -1.0f;
        for (int x = 0; x < w; ++x)
        {
            const FIRGBF& p = pixel(bmp.get(), x, y);
            const float l = p.red + p.green + p.blue;
            ASSERT_GT(l, previous) << "x " << x;
            previous = l;
        }
        EXPECT_FLOAT_EQ(pixel(bmp.get(), 0, y).red, 0.0f);
        // The brightest pixel has a channel mean of 1, not channels of 1. Blue is half of red and
        // green here, so red and green come out near 1.2 and blue near 0.6.
        EXPECT_NEAR((pixel(bmp.get(), w - 1, y).red + pixel(bmp.get(), w - 1, y).green +
                     pixel(bmp.get(), w - 1, y).blue) / 3.0f, 1.0f, 1e-5f);
    }
}

TEST_F(FloatMergeTest, MissingMemoryLeavesTheBitmapUntouched)
{
    MergeSeries s(16, 12);
    s.add(hdrtest::makeTexture(16, 12, 1), 30000);
    s.add(hdrtest::makeTexture(16, 12, 2), 50000);
    Bitmap bmp = floatBitmap(16, 12, 0.125f);
    s.data.bitmap = bmp.get();
    const std::vector<uint8_t> before = bitmapBytes(bmp.get());
    C_SetMessageSink(recordMergeProgress);
    int successes = 0;
    // Repeats the merge with one more permitted allocation each time, so it fails at every
    // allocation in turn until it has enough. The loop ends only through the break on success, and
    // successes then holds the allowance that sufficed.
    for (;; ++successes)
    {
        progressLog.clear();
        // Declared outside the inner block, which limits the life of fail to the merge call. The
        // byte copies and asserts below allocate memory themselves and must run after it is gone.
        int result;
        {
            hdrtest::FailAllocations fail(successes);
            result = RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 12, 4);
        }
        if (result == 0)
            break;
        ASSERT_EQ(result, -1);
        ASSERT_EQ(bitmapBytes(bmp.get()), before) << "after " << successes << " allocations";
        // A failing merge must give up before its first progress report as well as before its
        // first write to the bitmap.
        ASSERT_TRUE(progressLog.empty());
    }
    EXPECT_GE(successes, 3);  // working rows, ghost strength, row ranges (and the blur's)
    EXPECT_NE(bitmapBytes(bmp.get()), before);
    ASSERT_FALSE(progressLog.empty());
    // The merge's last report in this category is 0.8, not 1.
    EXPECT_FLOAT_EQ(progressLog.back(), 0.8f);
    // 0.25 has an exact float representation, so searching for it by equality works.
    EXPECT_NE(std::find(progressLog.begin(), progressLog.end(), 0.25f), progressLog.end());
}

TEST_F(FloatMergeTest, BitmapOfTheWrongKindIsRefused)
{
    MergeSeries s(8, 8);
    s.add(hdrtest::makeTexture(8, 8, 1), 30000);
    C_SetMessageSink(recordMergeProgress);
    progressLog.clear();
    EXPECT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 8, 4), -2);  // no bitmap
    // The width fits, but four rows cannot hold the requested rows 0 to 8.
    Bitmap small = floatBitmap(8, 4, 0.0f);
    s.data.bitmap = small.get();
    EXPECT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 8, 4), -2);
    // The right size with the wrong pixel type: 16-bit integers where the merge writes floats.
    Bitmap rgb16(FreeImage_AllocateT(FIT_RGB16, 8, 8));
    s.data.bitmap = rgb16.get();
    EXPECT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 8, 4), -2);
    EXPECT_EQ(RV_UI_calcHDRfusionf64toFiBitmap(&s.data, 0, 8, 4), -2);
    // The refusals come before any progress is reported, for both the single and the double
    // precision form.
    EXPECT_TRUE(progressLog.empty());
}

TEST_F(FloatMergeTest, FlatPictureDoesNotDivideByZero)
{
    RV_UI_SetHDRGammaValue(2.0f);
    MergeSeries s(5, 4);
    s.add(hdrtest::makeConstant(5, 4, 30000, 30000, 30000), 65535);
    s.add(hdrtest::makeConstant(5, 4, 30000, 30000, 30000), 100);
    Bitmap bmp = floatBitmap(5, 4, 0.0f);
    s.data.bitmap = bmp.get();
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 4, 4), 0);
    // Both exposures are equal, so their very different weights do not matter and the mean is
    // 30000 / 65535, about 0.458. The brightness range is zero, so the value skips the
    // normalisation and is only squared by the gamma of 2: about 0.21.
    const float v = 30000.0f / 65535.0f;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_NEAR(pixel(bmp.get(), x, y).green, v * v, 1e-5f);  // kept, raised to gamma
    ASSERT_EQ(RV_UI_calcHDRfusionf64toFiBitmap(&s.data, 0, 4, 4), 0);
    EXPECT_NEAR(pixel(bmp.get(), 2, 2).blue, v * v, 1e-5f);
}

TEST_F(FloatMergeTest, GhostedPixelsTakeTheReferenceBrightness)
{
    // Both exposures fully ghosted: every pixel takes the brightness of the
    // reference image and keeps its own colour ratio.
    RV_Pre_calcPixelMWtable(1.0f);
    const int w = 12, h = 10;
    MergeSeries s(w, h);
    s.add(hdrtest::makeTexture(w, h, 7), 65535);
    s.add(hdrtest::makeTexture(w, h, 8), 65535);
    // One ghost value per pixel and exposure; the same strongly negative value goes everywhere, so
    // no pixel escapes the ghost handling.
    for (auto& g : s.ghosts)
        std::fill(g.begin(), g.end(), (int16_t)-32767);
    const Image reference = hdrtest::makeTexture(w, h, 9);
    // The field is a non-const pointer, hence the cast. It does not own the pixels, so reference
    // must outlive the merge.
    s.data.reference = const_cast<uint16_t*>(reference.data());
    Bitmap bmp = floatBitmap(w, h, 0.0f);
    s.data.bitmap = bmp.get();
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, h, 4), 0);

    // Raw: the weighted mean (equal weights) scaled to the reference's sum.
    std::vector<float> raw;
    for (size_t i = 0; i < (size_t)w * h; ++i)
    {
        float rgb[3], sum = 0.0f, refSum = 0.0f;
        for (int c = 0; c < 3; ++c)
        {
            // The two 16-bit values are added as int, so a sum of up to 131070 does not overflow.
            rgb[c] = (s.images[0].pixels[3 * i + c] + s.images[1].pixels[3 * i + c]) / 2.0f / 65535.0f;
            sum += rgb[c];
            refSum += reference.pixels[3 * i + c] / 65535.0f;
        }
        for (int c = 0; c < 3; ++c)
            raw.push_back(rgb[c] * refSum / sum);
    }
    const std::vector<float> expected = normalised(raw, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const FIRGBF& p = pixel(bmp.get(), x, y);
            const float* e = &expected[((size_t)y * w + x) * 3];
            ASSERT_NEAR(p.red, e[0], 2e-4f) << x << "," << y;
            ASSERT_NEAR(p.blue, e[2], 2e-4f) << x << "," << y;
        }
}

TEST_F(FloatMergeTest, MetricPaths)
{
    // mu = 1, metric 0 (1 - mean): exposures at 0.2 and 0.8 grey with equal
    // weights count 0.8 and 0.2, giving 0.32. A second pixel of black pins
    // the closing normalisation at 0, a third of 0.32 grey at... itself.
    RV_UI_SetIntegralHDRMultiplier(1.0f);
    MergeSeries s(3, 1);
    Image a = hdrtest::makeConstant(3, 1, 13107, 13107, 13107);  // 0.2
    Image b = hdrtest::makeConstant(3, 1, 52428, 52428, 52428);  // 0.8
    // Pixel 0 is black and pixel 2 white in both exposures, which fixes the range at 0 to 1. The
    // normalisation then changes nothing, and pixel 1 can be compared directly with (0.8 * 0.2 +
    // 0.2 * 0.8) / (0.8 + 0.2) = 0.32.
    for (int c = 0; c < 3; ++c)
    {
        a.at(0, 0, c) = b.at(0, 0, c) = 0;          // black
        a.at(2, 0, c) = b.at(2, 0, c) = 65535;      // white: the metric is 0, the mean takes over
    }
    s.add(a, 30000);
    s.add(b, 30000);
    Bitmap bmp = floatBitmap(3, 1, 0.0f);
    s.data.bitmap = bmp.get();
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 1, 4), 0);
    EXPECT_FLOAT_EQ(pixel(bmp.get(), 0, 0).red, 0.0f);
    EXPECT_NEAR(pixel(bmp.get(), 1, 0).red, 0.32f, 1e-4f);
    EXPECT_NEAR(pixel(bmp.get(), 2, 0).red, 1.0f, 1e-6f);

    // The response integral over the same pixels stays finite and ordered.
    RV_UI_SetIntegralHDRMultiplier(3.0f);
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, 1, 4), 0);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(std::isfinite(pixel(bmp.get(), x, 0).green));
    EXPECT_LT(pixel(bmp.get(), 0, 0).green, pixel(bmp.get(), 1, 0).green);
    EXPECT_LT(pixel(bmp.get(), 1, 0).green, pixel(bmp.get(), 2, 0).green);
}

TEST_F(FloatMergeTest, SameBytesForAnyThreadCount)
{
    const int w = 61, h = 150;
    RV_Pre_calcPixelMWtable(0.7f);
    MergeSeries s(w, h);
    for (uint32_t k = 0; k < 3; ++k)
    {
        s.add(hdrtest::makeTexture(w, h, 20 + k), (uint16_t)(20000 + 10000 * k));
        const Image g = hdrtest::makeTexture(w, h, 30 + k);
        // Halving gives 0 to 32767 and the shift -20000 to 12767, which fits int16_t and covers
        // both signs.
        for (size_t i = 0; i < s.ghosts[k].size(); ++i)
            s.ghosts[k][i] = (int16_t)((int)g.pixels[3 * i] / 2 - 20000);
    }
    const Image reference = hdrtest::makeTexture(w, h, 40);
    s.data.reference = const_cast<uint16_t*>(reference.data());
    for (float mu : {0.0f, 1.0f, 0.5f})
    {
        RV_UI_SetIntegralHDRMultiplier(mu);
        // Each run gets a fresh bitmap, so no result can be left over from a run with another
        // thread count.
        hdrtest::expectSameForThreadCounts([&]() {
            Bitmap bmp = floatBitmap(w, h, 0.0f);
            s.data.bitmap = bmp.get();
            // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda
            // returning bytes does not allow.
            EXPECT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, h, 4), 0);
            // The bitmap is freed when the lambda returns, so the series must not keep its
            // address.
            s.data.bitmap = nullptr;
            return bitmapBytes(bmp.get());
        });
    }
}

TEST_F(FloatMergeTest, OtherFormsAgreeWithTheirPartners)
{
    const int w = 20, h = 9;
    MergeSeries s(w, h);
    for (uint32_t k = 0; k < 3; ++k)
        s.add(hdrtest::makeTexture(w, h, 50 + k), (uint16_t)(15000 + 20000 * k));

    // Double precision against single precision.
    Bitmap f32 = floatBitmap(w, h, 0.0f);
    Bitmap f64 = floatBitmap(w, h, 0.0f);
    s.data.bitmap = f32.get();
    ASSERT_EQ(RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, h, 4), 0);
    s.data.bitmap = f64.get();
    ASSERT_EQ(RV_UI_calcHDRfusionf64toFiBitmap(&s.data, 0, h, 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_NEAR(pixel(f32.get(), x, y).red, pixel(f64.get(), x, y).red, 1e-4f);

    // The 16-bit integral form without a multiplier is the 16-bit fusion's
    // plain weighted mean (the recording rule belongs to the fusion alone).
    RV_UI_SetHDRRecordedWeightsMode(0);
    RV_UI_calcHDRfusion(&s.data, 0, h);
    // A copy, because the second merge writes to the same output. Clearing that output afterwards
    // keeps the first result from passing as the second.
    const std::vector<uint16_t> fused = s.output.pixels;
    std::fill(s.output.pixels.begin(), s.output.pixels.end(), 0);
    RV_UI_calcHDRfusionIntegral(&s.data, 0, h, 0, 0);
    EXPECT_EQ(s.output.pixels, fused);
}

// Runs without the fixture, so no SetUp or TearDown applies: the test sets the global settings it
// depends on itself.
TEST(FloatMergeRealData, MemorialFollowsItsRadianceMap)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const QDir dir(hdrtest::sharedSeriesDir("memorial"));
    QFile list(dir.filePath("image_list.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList files;
    QTextStream in(&list);
    while (!in.atEnd())
    {
        const QString line = in.readLine().trimmed();
        // Blank lines and lines starting with # are skipped. The file name is the first field, and
        // whatever follows the first whitespace is ignored.
        if (!line.isEmpty() && !line.startsWith('#'))
            files << line.section(QRegularExpression("\\s+"), 0, 0);
    }
    ASSERT_EQ(files.size(), 16);

    std::vector<Image> exposures;
    for (const QString& f : files)
    {
        exposures.push_back(hdrtest::readImageFile(dir.filePath(f)));
        ASSERT_GT(exposures.back().width, 0) << f.toStdString();
    }
    const int w = exposures[0].width, h = exposures[0].height;
    MergeSeries s(w, h);
    for (const Image& img : exposures)
        s.add(img, 65535);  // the constant weights of the average operator
    s.data.reference = s.images[5].data();

    const float gamma = 2.2f;
    RV_Pre_calcPixelMWtable(0.0f);
    RV_UI_SetIntegralHDRMultiplier(0.0f);
    RV_UI_SetHDRGammaValue(gamma);
    Bitmap bmp = floatBitmap(w, h, 0.0f);
    s.data.bitmap = bmp.get();
    const int result = RV_UI_calcHDRfusionIntegralf32toFiBitmap(&s.data, 0, h, 4);
    // Restored before the result is checked, because a failing ASSERT would leave the test with
    // the multiplier still at 0. The gamma needs no such step, as 2.2 is also what the fixture's
    // TearDown leaves behind.
    RV_UI_SetIntegralHDRMultiplier(1.0f);
    ASSERT_EQ(result, 0);
    // The checks below read the bitmap in memory, not this file.
    FreeImage_Save(FIF_HDR, bmp.get(),
                   QFile::encodeName(QDir(hdrtest::artefactDir("memorial_merge")).filePath("memorial_merge.hdr")).constData(),
                   0);

    const hdrtest::FloatImage ref = hdrtest::readFloatImageFile(dir.filePath("memorial.hdr"));
    ASSERT_EQ(ref.width, w);
    ASSERT_EQ(ref.height, h);

    // The merge averages the exposures' pixel values, so its brightness (with
    // the HDR gamma undone) follows the logarithm of the radiance. Compared on
    // a grid of 8 x 8 blocks, leaving out the blue registration borders.
    auto isBorder = [&](int x, int y) {
        // A pixel counts as border if any one exposure shows it nearly pure blue: red and green
        // under 512 and blue over 65000 of 65535.
        for (const Image& img : s.images)
            if (img.at(x, y, 0) < 512 && img.at(x, y, 1) < 512 && img.at(x, y, 2) > 65000)
                return true;
        return false;
    };
    std::vector<double> merged, logRadiance;
    // Only whole blocks count: with a height of 20, blocks start at rows 0 and 8 and the last four
    // rows are left out.
    for (int by = 0; by + 8 <= h; by += 8)
        for (int bx = 0; bx + 8 <= w; bx += 8)
        {
            double lm = 0.0, lr = 0.0;
            bool border = false;
            // Both loops stop at the first border pixel. The sums are then incomplete, but the
            // whole block is discarded below.
            for (int y = by; y < by + 8 && !border; ++y)
                for (int x = bx; x < bx + 8 && !border; ++x)
                {
                    border = isBorder(x, y);
                    const FIRGBF& p = pixel(bmp.get(), x, y);
                    lm += std::pow((p.red + p.green + p.blue) / 3.0, 1.0 / gamma);
                    const float* r = &ref.pixels[((size_t)y * w + x) * 3];
                    lr += r[0] + r[1] + r[2];
                }
            // A block without any radiance has no logarithm.
            if (!border && lr > 0.0)
            {
                // Sums over 64 pixels serve as well as means: a constant factor does not change a
                // correlation, and inside the logarithm it is only a constant offset.
                merged.push_back(lm);
                logRadiance.push_back(std::log(lr));
            }
        }
    // Guards the divisions by n below as well as making sure enough blocks remain for the
    // correlation to mean something.
    ASSERT_GT(merged.size(), 1000u);
    const double n = (double)merged.size();
    double ma = 0, mb = 0;
    for (size_t i = 0; i < merged.size(); ++i)
    {
        ma += merged[i] / n;
        mb += logRadiance[i] / n;
    }
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < merged.size(); ++i)
    {
        sab += (merged[i] - ma) * (logRadiance[i] - mb);
        saa += (merged[i] - ma) * (merged[i] - ma);
        sbb += (logRadiance[i] - mb) * (logRadiance[i] - mb);
    }
    // Pearson's coefficient: the covariance over the root of both variances, with the common
    // factor n cancelled. It reaches 1 for an exactly linear rising relation, whatever its slope
    // and offset.
    const double correlation = sab / std::sqrt(saa * sbb);
    std::printf("correlation with the log-luminance of memorial.hdr: %.4f over %zu blocks\n", correlation,
                merged.size());
    EXPECT_GT(correlation, 0.9);
}
