// The views on two exposures of the real "desktop" series, saved as PNG
// files into the artefact folder for a person to look at.
#include "tests/engine/render/viewpixels.h"
#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QImage>

#include <vector>

namespace
{
using hdrtest::Image;

// The QImage wraps the vector's memory without copying it, so argb must hold width * height values
// and outlive the image. A 32-bit 0xAARRGGBB value is exactly what Format_ARGB32 expects. A failed
// save is reported but doesn't end the test, so later views are still written.
void save(const std::vector<uint32_t>& argb, int width, int height, const QString& name)
{
    QImage image(reinterpret_cast<const uchar*>(argb.data()), width, height, width * 4, QImage::Format_ARGB32);
    EXPECT_TRUE(image.save(QDir(hdrtest::artefactDir("render_views")).filePath(name))) << name.toStdString();
}

// A preview-sized copy of an exposure.
Image preview(const Image& full, int width)
{
    // Keeps the aspect ratio, rounding down: 6000 x 4000 at width 900 gives 600 rows. The division
    // needs a full.width above 0.
    const int height = width * full.height / full.width;
    Image small = hdrtest::makeImage(width, height);
    RV_UI_zoomPreviewPicture(full.data(), small.data(), (float)width, (float)height, (float)width, (float)full.width,
                             (float)full.height, 0.f, 0.f, (float)full.width, (float)full.height);
    return small;
}

}  // namespace

// Most of the output is for the eye; the automatic checks are the return codes and a few pixels
// whose source or colour is known. The success code differs between calls: the compare, bar, crop
// and geometry views return 1, fusion and radar return 0.
TEST(RealSeriesViews, AnalysisGeometryAndRadarViews)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QDir dir(hdrtest::sharedSeriesDir("desktop"));
    const Image darkFull = hdrtest::readImageFile(dir.filePath("DSC_0106.png"));
    const Image brightFull = hdrtest::readImageFile(dir.filePath("DSC_0112.png"));
    ASSERT_GT(darkFull.width, 0);
    ASSERT_GT(brightFull.width, 0);
    // Both previews must come out the same size, because the compare and fusion calls take only
    // the dark picture's dimensions and the weight loop indexes both pictures with one counter.
    const Image dark = preview(darkFull, 900), bright = preview(brightFull, 900);

    // Compare view, slanted divider, highlights of band a hatched, left side grey.
    const int vw = 1000, vh = 500;
    std::vector<uint32_t> view((size_t)vw * vh);
    ASSERT_EQ(RV_UI_previewCompareViewLumMode(vw, vh, view.data(), dark.width, dark.height, dark.data(), 0.3f, 0.0f,
                                              0.7f, 1.0f, 0.8f, 0.1f, bright.data(), 0, 0, 0, 1, 1),
              1);
    save(view, vw, vh, "compare_slanted_band.png");
    float l = 0, t = 0, r = 0, b = 0;
    // Returns the picture's borders as fractions of the view, so a left border of 0.125 would be
    // column 125 of 1000. The column before it must show background, checked here because the crop
    // view later overwrites the buffer.
    RV_UI_previewCompareViewCalcValues(vw, vh, dark.width, dark.height, &l, &t, &r, &b);
    const int left = (int)(l * vw), right = (int)(r * vw);
    EXPECT_EQ(view[(size_t)(vh / 2) * vw + left - 1], 0xFF000000u | RV_UI_GetBackgroundColor());

    std::vector<uint32_t> bar(400 * 24);
    ASSERT_EQ(RV_UI_previewCompareViewBarLumMode(400, 24, bar.data(), 1, 0, 0.8f, 0.1f), 1);
    save(bar, 400, 24, "compare_bar.png");

    // Fusion view: the weights of the two exposures (their own luminance) in
    // red and green over the dark picture.
    std::vector<uint16_t> wDark((size_t)dark.width * dark.height), wBright(wDark.size());
    // The dark weight is (first + 2 * second + third) / 4: channels 1000, 2000, 3000 give 2000.
    // The sum is at most 4 * 65535, so the result fits 16 bits. The bright weight is the
    // complement, 63535 for the same channels, so a fully white pixel gets 0.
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
    // The right border was calculated for the compare view with the dark preview; it applies here
    // because the bright preview has the same size and is placed alike.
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
        // The window is centred, so a 6000 x 4000 exposure starts at (2850, 1900). Column 60 is in
        // the left half, which shows the first picture in both modes, so one check serves both.
        const int ox = darkFull.width / 2 - 150, oy = darkFull.height / 2 - 100;
        EXPECT_EQ(radar[(size_t)50 * 300 + 60], argbOf(darkFull, ox + 60, oy + 50));
    }
}

TEST(RealSeriesViews, TextureSequenceTimelinePanoramaAndPositionBox)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QDir dir(hdrtest::sharedSeriesDir("desktop"));
    const QStringList files = dir.entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 5);
    std::vector<Image> frames;
    for (int i = 0; i < files.size(); i += 3)
        frames.push_back(preview(hdrtest::readImageFile(dir.filePath(files[i])), 600));
    // These pointers only borrow the pixels, so frames must stay alive and unchanged while they
    // are in use.
    std::vector<const uint16_t*> pointers;
    for (const Image& f : frames)
        pointers.push_back(f.data());
    // The size of the first frame stands for the whole series: the timeline and blend calls take a
    // single size, so the frames must all match it.
    const int fw = frames[0].width, fh = frames[0].height;

    // Film strip of the series, cut and smooth.
    std::vector<uint32_t> strip(1200 * 80);
    for (int smooth : {0, 1})
    {
        ASSERT_EQ(RV_UI_previewSequenceTimeline(fw, fh, 1200, 80, (int)frames.size(), pointers.data(), strip.data(),
                                                smooth),
                  0);
        save(strip, 1200, 80, QString("timeline_smooth%1.png").arg(smooth));
    }

    // Sequence frame between two exposures, their luminance as weights, mode 2.
    const Image& a = frames[1];
    const Image& b = frames[2];
    std::vector<uint16_t> wa((size_t)fw * fh), wb(wa.size());
    std::vector<int16_t> manual(wa.size(), 0);
    for (size_t i = 0; i < wa.size(); ++i)
    {
        // The weight is the inverted second channel alone: 60000 becomes 5535, so bright areas
        // count less. The manual maps stay zero and one vector serves both pictures.
        wa[i] = (uint16_t)(65535 - a.pixels[i * 3 + 1]);
        wb[i] = (uint16_t)(65535 - b.pixels[i * 3 + 1]);
    }
    std::vector<uint32_t> view(800 * 533);
    // Mode 2 shows the weight as opacity in the left half and as brightness in the right; with
    // smoothing on, 0.4 is the share of b in the mix.
    ASSERT_EQ(RV_UI_previewSequenceBlend(fw, fh, a.data(), wa.data(), manual.data(), b.data(), wb.data(),
                                         manual.data(), 800, 533, view.data(), 2, 1, 0.4f, 0.8f),
              0);
    save(view, 800, 533, "sequence_mode2.png");
    for (int k : {1, 2})
    {
        std::vector<uint32_t> plain((size_t)fw * fh);
        RV_UI_ConvertRGB48toARGB8888(fw, fh, frames[k].data(), plain.data());
        save(plain, fw, fh, QString("sequence_input%1.png").arg(k));
    }

    // An exposure as a 16-bit texture of type 1 and 2.
    for (int type : {1, 2})
    {
        // Item size 6 means three 16-bit channels, so the slot holds exactly the fw * fh * 3
        // values copied next. It is freed at the end of each pass, before the next type is
        // allocated.
        RV_UI_AllocTextureData(1001, fw, fh, 6, type);
        std::copy(a.pixels.begin(), a.pixels.end(), static_cast<uint16_t*>(RV_UI_GetTexturePointer(1001)));
        std::vector<uint32_t> texture(300 * 300);
        ASSERT_EQ(RV_UI_previewTextureView(300, 300, texture.data(), 1001), 1);
        save(texture, 300, 300, QString("texture_type%1.png").arg(type));
        RV_UI_FreeTextureData(1001);
    }

    // A panorama frame over the whole exposure, seam in view.
    const Image full = hdrtest::readImageFile(dir.filePath(files[files.size() / 2]));
    std::vector<uint32_t> pano(960 * 480);
    for (float yaw : {0.0f, 1.2f})
    {
        ASSERT_EQ(RV_MT_CalcPanoramaView(960, 480, 960, full.width, full.height, full.data(), yaw, 0.3f, 1.0f,
                                         pano.data()),
                  0);
        save(pano, 960, 480, QString("panorama_yaw%1.png").arg(yaw));
    }

    // The position box in gradation mode over the exposure and in colour mode.
    const float curve[12] = {0, 0.05f, 0.2f, 0.3f, 0.4f, 0.55f, 0.6f, 0.75f, 0.8f, 0.9f, 1.0f, 1.0f};
    std::vector<uint32_t> box(220 * 160);
    ASSERT_EQ(RV_UI_positionBox(fw, fh, a.data(), 220, 160, box.data(), curve, 11776, 11776, 11776, 1, 1, 0, 0, 0, 1,
                                0, 0, 2, 1),
              0);
    save(box, 220, 160, "positionbox_gradation.png");
    const float colour[5] = {0.35f, 0.3f, 0.9f, 0.4f, 0.1f};
    // Colour mode needs no picture, so a null pointer with size 0 x 0 still succeeds. The length
    // of the value array depends on the mode: 12 for the curve, 5 here and 2 for the point below.
    ASSERT_EQ(RV_UI_positionBox(0, 0, nullptr, 220, 160, box.data(), colour, 11776, 11776, 11776, 1, 0, 0, 0, 0, 0, 1,
                                0, 0, 0),
              0);
    save(box, 220, 160, "positionbox_colour.png");
    const float point[2] = {0.3f, 0.6f};
    ASSERT_EQ(RV_UI_positionBox(fw, fh, a.data(), 220, 160, box.data(), point, 11776, 11776, 11776, 1, 1, 1, 0, 0, 0,
                                0, 1, 0, 0),
              0);
    save(box, 220, 160, "positionbox_sun.png");
}
