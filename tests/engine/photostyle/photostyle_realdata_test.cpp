// The photo styles, the polarising filter and the season on a real
// photograph at preview size (half the size, preview scale 0.5), with the
// catalogue defaults. The results are written as PNG for a person to look
// at; the checks are coarse and follow what each style is for.
#include "tests/support/operators.h"

#include <QDir>

using hdrtest::Image;

namespace
{
// Mean of one channel over the pixels inside (or outside) the central third.
double channelMean(const Image& img, int channel, bool centre)
{
    double sum = 0;
    long n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const bool inside = x > img.width / 3 && x < 2 * img.width / 3 && y > img.height / 3 &&
                                y < 2 * img.height / 3;
            if (inside != centre)
                continue;
            sum += img.at(x, y, channel);
            ++n;
        }
    return n ? sum / (double)n : 0.0;
}

double lumMean(const Image& img, bool centre)
{
    return 0.3 * channelMean(img, 0, centre) + 0.59 * channelMean(img, 1, centre) + 0.11 * channelMean(img, 2, centre);
}

// The largest channel spread (max - min) of any pixel.
int largestSpread(const Image& img)
{
    int spread = 0;
    for (size_t i = 0; i + 2 < img.pixels.size(); i += 3)
    {
        const int a = img.pixels[i], b = img.pixels[i + 1], c = img.pixels[i + 2];
        spread = std::max(spread, std::max(a, std::max(b, c)) - std::min(a, std::min(b, c)));
    }
    return spread;
}
}  // namespace

TEST(PhotoStyleRealData, TheDesktopAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const Image full = hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("desktop")).filePath("DSC_0110.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const QString out = hdrtest::artefactDir("photostyle_desktop");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));

    const RV_OpDescriptor* runs[] = {
        &RV_StyleDraganDescriptor, &RV_StyleLowKeyDescriptor,      &RV_StyleHighKeyDescriptor,
        &RV_StyleCrossDescriptor,  &RV_StyleLomoDescriptor,        &RV_StyleHolgaDescriptor,
        &RV_StyleOrtonDescriptor,  &RV_StyleButtercreamDescriptor, &RV_StyleLithPrintDescriptor,
        &RV_StyleInfraredDescriptor, &RV_StyleIndianSummerDescriptor, &RV_PolfilterDescriptor,
        &RV_YeartimeDescriptor,
    };
    for (const RV_OpDescriptor* d : runs)
    {
        RV_Params p = hdrtest::operatorBlock(*d);
        p.previewscalingfactor = 0.5f;
        const Image dst = hdrtest::operatorResult(d->kernel, src, p);
        const std::string name = d->kernel;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(QString::fromLatin1(d->kernel + 12) + ".png"), 8));
        EXPECT_NE(dst.pixels, src.pixels) << name;
        if (d == &RV_StyleLowKeyDescriptor)
        {
                EXPECT_LT(hdrtest::meanValue(dst), hdrtest::meanValue(src)) << "low key darkens";
        }
        if (d == &RV_StyleHighKeyDescriptor)
        {
                EXPECT_GT(hdrtest::meanValue(dst), hdrtest::meanValue(src)) << "high key brightens";
        }
        if (d == &RV_StyleLomoDescriptor)
        {
            // (The Holga style also darkens the highlights, which here are the centre.)
            EXPECT_GT(lumMean(dst, true) / lumMean(dst, false), lumMean(src, true) / lumMean(src, false))
                << name << ": a bright centre and dark borders";
        }
        if (d == &RV_StyleInfraredDescriptor)
        {
                EXPECT_LT(largestSpread(dst), 2000) << "infrared ends in grey";
        }
        if (d == &RV_StyleLithPrintDescriptor)
        {
                EXPECT_GT(channelMean(dst, 0, true), channelMean(dst, 2, true)) << "toned warm";
        }
    }
}
