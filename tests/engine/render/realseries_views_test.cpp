// The views on two exposures of the real "desktop" series, saved as PNG
// files into the artefact folder for a person to look at.
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QImage>

#include <vector>

namespace
{
using hdrtest::Image;

void save(const std::vector<uint32_t>& argb, int width, int height, const QString& name)
{
    QImage image(reinterpret_cast<const uchar*>(argb.data()), width, height, width * 4, QImage::Format_ARGB32);
    EXPECT_TRUE(image.save(QDir(hdrtest::artefactDir("render_views")).filePath(name))) << name.toStdString();
}

// A preview-sized copy of an exposure.
Image preview(const Image& full, int width)
{
    const int height = width * full.height / full.width;
    Image small = hdrtest::makeImage(width, height);
    RV_UI_zoomPreviewPicture(full.data(), small.data(), (float)width, (float)height, (float)width, (float)full.width,
                             (float)full.height, 0.f, 0.f, (float)full.width, (float)full.height);
    return small;
}

uint32_t argbOf(const Image& image, int x, int y)
{
    return 0xFF000000u | (uint32_t)(image.at(x, y, 0) >> 8) << 16 | (uint32_t)(image.at(x, y, 1) >> 8) << 8 |
           (uint32_t)(image.at(x, y, 2) >> 8);
}
}  // namespace

TEST(RealSeriesViews, AnalysisGeometryAndRadarViews)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QDir dir(hdrtest::sharedSeriesDir("desktop"));
    const Image darkFull = hdrtest::readImageFile(dir.filePath("DSC_0106.png"));
    const Image brightFull = hdrtest::readImageFile(dir.filePath("DSC_0112.png"));
    ASSERT_GT(darkFull.width, 0);
    ASSERT_GT(brightFull.width, 0);
    const Image dark = preview(darkFull, 900), bright = preview(brightFull, 900);

    // Compare view, slanted divider, highlights of band a hatched, left side grey.
    const int vw = 1000, vh = 500;
    std::vector<uint32_t> view((size_t)vw * vh);
    ASSERT_EQ(RV_UI_previewCompareViewLumMode(vw, vh, view.data(), dark.width, dark.height, dark.data(), 0.3f, 0.0f,
                                              0.7f, 1.0f, 0.8f, 0.1f, bright.data(), 0, 0, 0, 1, 1),
              1);
    save(view, vw, vh, "compare_slanted_band.png");
    float l = 0, t = 0, r = 0, b = 0;
    RV_UI_previewCompareViewCalcValues(vw, vh, dark.width, dark.height, &l, &t, &r, &b);
    const int left = (int)(l * vw), right = (int)(r * vw);
    EXPECT_EQ(view[(size_t)(vh / 2) * vw + left - 1], 0xFF000000u | RV_UI_GetBackgroundColor());

    std::vector<uint32_t> bar(400 * 24);
    ASSERT_EQ(RV_UI_previewCompareViewBarLumMode(400, 24, bar.data(), 1, 0, 0.8f, 0.1f), 1);
    save(bar, 400, 24, "compare_bar.png");

    // Fusion view: the weights of the two exposures (their own luminance) in
    // red and green over the dark picture.
    std::vector<uint16_t> wDark((size_t)dark.width * dark.height), wBright(wDark.size());
    for (size_t i = 0; i < wDark.size(); ++i)
    {
        wDark[i] = (uint16_t)((dark.pixels[i * 3] + 2 * dark.pixels[i * 3 + 1] + dark.pixels[i * 3 + 2]) >> 2);
        wBright[i] = (uint16_t)(65535 - ((bright.pixels[i * 3] + 2 * bright.pixels[i * 3 + 1] +
                                          bright.pixels[i * 3 + 2]) >> 2));
    }
    std::vector<uint32_t> fusion((size_t)dark.width * dark.height);
    ASSERT_EQ(RV_UI_previewWeightmapFusion(dark.width, dark.height, dark.width, dark.width, dark.height, dark.data(),
                                           0, 0, (float)dark.width, (float)dark.height, 0.5f, wDark.data(),
                                           wBright.data(), nullptr, nullptr, nullptr, nullptr, fusion.data(), 1),
              0);
    save(fusion, dark.width, dark.height, "fusion.png");

    // Crop view with a centred crop, geometry view.
    ASSERT_EQ(RV_UI_previewCropView(vw, vh, view.data(), bright.width, bright.height, bright.data(), 0.2f, 0.25f,
                                    0.8f, 0.75f, nullptr, nullptr, nullptr, nullptr),
              1);
    save(view, vw, vh, "crop.png");
    ASSERT_EQ(RV_UI_previewGeometryViewGeometries(vw, vh, view.data(), bright.width, bright.height, bright.data(),
                                                  0, nullptr, 0),
              1);
    save(view, vw, vh, "geometry.png");
    EXPECT_EQ(view[(size_t)(vh / 2) * vw + right], 0xFF000000u | RV_UI_GetBackgroundColor());

    // Radar at full size around the middle, split and difference.
    std::vector<uint32_t> radar(300 * 200);
    for (int mode : {0, 1})
    {
        ASSERT_EQ(RV_UI_argb_clearRadarCompare(radar.data(), 300, 200, 300), 0);
        ASSERT_EQ(RV_UI_argb_paintRadarCompare(radar.data(), 300, 200, 300, darkFull.width, darkFull.height,
                                               darkFull.data(), brightFull.data(), mode, 1, 0.5f, 0.5f),
                  0);
        save(radar, 300, 200, QString("radar_mode%1.png").arg(mode));
        const int ox = darkFull.width / 2 - 150, oy = darkFull.height / 2 - 100;
        EXPECT_EQ(radar[(size_t)50 * 300 + 60], argbOf(darkFull, ox + 60, oy + 50));
    }
}
