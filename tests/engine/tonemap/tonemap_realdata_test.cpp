// The tone-mapping operators at their catalogue defaults on the real radiance
// map of the memorial series: the results must use the display range. The
// pictures are written as PNG for a person to look at.
#include "tests/support/harness.h"

#include "engine/RV_engine.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
struct Entry
{
    const char* kernel;
    const char* file;
    float intensity;  // catalogue default of "Intensität"
};

const Entry kEntries[] = {
    {"RV_calcPixelTMfattal", "fattal", 0.65f},
    {"RV_calcPixelTMintense", "intense", 0.50f},
    {"RV_calcPixelTMlummeangrad", "lummeangrad", 0.401f},
    {"RV_calcPixelTMsigmoid", "sigmoid", 0.701f},
    {"RV_calcPixelTMconstgradlum", "constgradlum", 0.601f},
    {"RV_calcPixelTMgradlum", "gradlum", 0.601f},
    {"RV_calcPixelTMmeanexp", "meanexp", 0.701f},
    {"RV_calcPixelTMmeanlin", "meanlin", 0.701f},
    {"RV_calcPixelTMmeanlog", "meanlog", 0.701f},
    {"RV_calcPixelTMmeandiff", "meandiff", 0.701f},
};

// The radiance map as RGB16 through the engine's float conversion (stretched
// from its minimum to its maximum, gamma-encoded).
Image loadMemorial()
{
    // A missing or unreadable map gives back a default Image, which the test catches through its
    // width check before any statistics are taken.
    const QString path = QDir(hdrtest::sharedSeriesDir("memorial")).filePath("memorial.hdr");
    const QByteArray file = QFile::encodeName(path);
    FIBITMAP* bmp = FreeImage_Load(FIF_HDR, file.constData(), 0);
    Image img;
    if (!bmp)
        return img;
    const int width = (int)FreeImage_GetWidth(bmp);
    const int height = (int)FreeImage_GetHeight(bmp);
    img = hdrtest::makeImage(width, height);
    const int pitch = (int)FreeImage_GetPitch(bmp);
    // A failed conversion drops the half-filled picture but still falls through to the unload, so
    // the bitmap is released on both outcomes.
    if (RV_own_FreeImage_fromrgbf(width, height, bmp, pitch, img.data()) != RV_OK)
        img = Image{};
    FreeImage_Unload(bmp);
    return img;
}

struct Stats
{
    float p05, p50, p95, p99;
    double black, white;  // share of pixels at luminance 0 and 1
    int usedBins;         // bins of 64 holding at least 0.25 % of the pixels
};

// Needs at least one pixel: with n = 0 the percentile lookups would index an empty vector. The
// caller checks the width first.
Stats statsOf(const Image& img)
{
    std::vector<float> lum((size_t)img.width * img.height);
    for (size_t i = 0; i < lum.size(); ++i)
        lum[i] = (0.2125f * img.pixels[i * 3] + 0.7154f * img.pixels[i * 3 + 1] +
                  0.0721f * img.pixels[i * 3 + 2]) / 65535.0f;
    // The percentiles below are read by rank, so the sort has to come first. With n = 1000, p95 is
    // lum[950].
    std::sort(lum.begin(), lum.end());
    const size_t n = lum.size();
    Stats st{lum[n * 5 / 100], lum[n / 2], lum[n * 95 / 100], lum[n * 99 / 100], 0, 0, 0};
    std::vector<size_t> bins(64, 0);
    for (float l : lum)
    {
        st.black += l <= 0.0f;
        // The threshold sits just under 1 because the weighted float sum of a white pixel may
        // round to slightly less; a grey of about 65529 and up already counts.
        st.white += l >= 0.9999f;
        // Luminance 1 would give index 64, one past the end, so it shares bin 63 with its
        // neighbours.
        ++bins[std::min(63, (int)(l * 64.0f))];
    }
    st.black /= (double)n;
    st.white /= (double)n;
    // The 0.25 % limit in whole numbers: of 400000 pixels a bin must hold 1000 or more.
    for (size_t b : bins)
        st.usedBins += b * 400 >= n;
    return st;
}
}  // namespace

TEST(TonemapRealData, MemorialUsesTheDisplayRange)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    RV_UI_Init("", 8);
    const Image src = loadMemorial();
    ASSERT_GT(src.width, 0) << "memorial.hdr could not be read";
    const QString out = hdrtest::artefactDir("tonemap_memorial");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    const Stats source = statsOf(src);

    for (const Entry& e : kEntries)
    {
        SCOPED_TRACE(e.kernel);
        std::vector<std::vector<float>> slotValues(6);
        slotValues[0] = {1.0f};
        slotValues[1] = {e.intensity};
        slotValues[2] = {0.25f};
        slotValues[3] = {0.0f};
        slotValues[4] = {0.0f};
        // Builds six x, y pairs from (0, 1) to (1, 1), a flat curve in 12 floats.
        for (int i = 0; i < 6; ++i)
            slotValues[5].insert(slotValues[5].end(), {0.2f * (float)i, 1.0f});
        RV_Params params = hdrtest::makeKernelParams();
        for (size_t k = 0; k < slotValues.size(); ++k)
            std::copy(slotValues[k].begin(), slotValues[k].end(), params.p[k]);
        hdrtest::KernelRunOptions options;
        options.unitKernelMultiplier = RV_UI_GetCalculationQuality();
        // The kernel runs in place, so each operator gets its own copy and src stays intact for
        // the next one.
        Image img = src;
        ASSERT_EQ(hdrtest::runKernel(e.kernel, img, img, params, options), 0);
        // Written before the checks, so the picture is there to look at even when they fail. The
        // checks below don't stop the loop, while a failure here ends the whole test.
        ASSERT_TRUE(hdrtest::writeImageFile(img, QDir(out).filePath(QString(e.file) + ".png"), 8));

        const Stats st = statsOf(img);
        std::printf("%-28s p05 %.3f p50 %.3f p95 %.3f p99 %.3f black %.4f white %.4f bins %d\n",
                    e.kernel, st.p05, st.p50, st.p95, st.p99, st.black, st.white, st.usedBins);
        EXPECT_LT(st.black, 0.05) << "mostly black";
        EXPECT_LT(st.white, 0.05) << "mostly white";
        // Measured against the source, not a fixed level: a source median of 0.1 demands more than
        // 0.2.
        EXPECT_GT(st.p50, 2.0f * source.p50) << "the shadows were not lifted";
        // Likewise relative: a source spread of 0.4 demands more than 0.6.
        EXPECT_GT(st.p95 - st.p05, 1.5f * (source.p95 - source.p05)) << "too little spread";
        EXPECT_GT(st.p99, 0.3f) << "the upper half of the range is unused";
        EXPECT_GE(st.usedBins, 10) << "the histogram is bunched";
    }
}
