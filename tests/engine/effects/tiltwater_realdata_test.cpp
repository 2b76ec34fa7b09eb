// Tilt-shift, fog band and the water effects on a real photograph at preview
// size, at the catalogue defaults and a few settings that show more. The
// results are written as PNG for a person to look at; the checks are coarse:
// the tilt-shift keeps the detail along its line and blurs away from it, the
// fog brightens its band, the reflection repeats the rows above the horizon,
// the underwater tint takes more red than blue.
#include "tests/support/operators.h"

#include "engine/core/RV_textures.h"
#include "tools/texturegen/basetextures.h"

#include <QDir>

using hdrtest::Image;

namespace
{
// The fog's generated base texture in its first slot, as the loader does it.
void loadFogTexture()
{
    for (const HDRTextureTable::SEntry& e : HDRTextureTable::Entries())
        if (e.slot == 520)
        {
            const QVector<quint16> pixels = HDRBaseTextures::Generate(e);
            RV_UI_AllocTextureData(520, e.width, e.height, 3, e.type);
            uint8_t* p = static_cast<uint8_t*>(RV_UI_GetTexturePointer(520));
            ASSERT_TRUE(p);
            for (int i = 0; i < pixels.size(); ++i)
                p[i] = (uint8_t)(pixels[i] >> 8);
        }
}

// The local detail of rows y0..y1 (mean absolute difference of neighbours in green).
double rowDetail(const Image& img, int y0, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = 1; x < img.width; ++x)
            sum += std::abs((int)img.at(x, y, 1) - (int)img.at(x - 1, y, 1));
    return sum / ((double)(y1 - y0) * (img.width - 1));
}

double channelMean(const Image& img, int c)
{
    double sum = 0.0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += img.at(x, y, c);
    return sum / ((double)img.width * img.height);
}

double rowsMean(const Image& img, int y0, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += img.at(x, y, 0) + img.at(x, y, 1) + img.at(x, y, 2);
    return sum / ((double)(y1 - y0) * img.width * 3);
}
}  // namespace

TEST(TiltWaterRealData, TheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const Image full =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir("living_room1")).filePath("DSC_0073.png"));
    ASSERT_GT(full.width, 1);
    const Image src = hdrtest::halved(full);
    const int w = src.width, h = src.height;
    const QString out = hdrtest::artefactDir("tiltwater_living_room");
    ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath("source.png"), 8));
    loadFogTexture();

    auto runOne = [&](const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values,
                      const float* line, int lineSlot, const char* file) {
        RV_Params p = hdrtest::operatorBlock(d, values);
        if (line)
            for (int i = 0; i < 4; ++i)
                p.p[lineSlot][i] = line[i];
        p.previewscalingfactor = 0.5f;
        Image dst = src;
        EXPECT_EQ(hdrtest::runOperator(d.kernel, dst, dst, p), RV_OK) << file;
        EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(file), 8));
        EXPECT_NE(dst.pixels, src.pixels) << file;
        return dst;
    };

    // Tilt-shift with a horizontal line through the middle: the middle rows
    // keep their detail, the top and bottom rows lose most of it.
    const float middle[4] = {0.1f, 0.5f, 0.9f, 0.5f};
    const Image tilt = runOne(RV_TiltShiftDescriptor, {}, middle, 3, "tiltshift_middle.png");
    const double keep = rowDetail(tilt, h / 2 - 4, h / 2 + 4) / rowDetail(src, h / 2 - 4, h / 2 + 4);
    const double top = rowDetail(tilt, 0, h / 10) / rowDetail(src, 0, h / 10);
    EXPECT_GT(keep, 0.7);
    EXPECT_LT(top, 0.5);
    runOne(RV_TiltShiftDescriptor, {}, RV_TiltShiftLine, 3, "tiltshift_default.png");
    runOne(RV_TiltShiftDescriptor, {{0, 0.1f}, {1, 0.2f}, {2, 0.9f}}, RV_TiltShiftLine, 3, "tiltshift_strong.png");

    // Fog along the lower line: its band is brighter, the top is untouched.
    const Image fog = runOne(RV_TiltFogDescriptor, {}, RV_TiltFogLine, 4, "fog_default.png");
    const int band = (int)(0.85f * h);
    EXPECT_GT(rowsMean(fog, band - 3, band + 3), rowsMean(src, band - 3, band + 3) * 1.05);
    EXPECT_EQ(rowsMean(fog, 0, h / 4), rowsMean(src, 0, h / 4));
    runOne(RV_TiltFogDescriptor, {{1, 0.9f}, {2, 1.0f}}, middle, 4, "fog_wide.png");

    runOne(RV_WaveDistortDescriptor, {}, nullptr, 0, "wave_default.png");
    runOne(RV_WaveDistortDescriptor, {{0, 0.1f}, {1, 0.1f}, {4, 0.5f}}, nullptr, 0, "wave_slow_zoomed.png");

    // Reflection at the default horizon, full opacity, no ripple: the row
    // k below the horizon (row h / 2) repeats the row k above it.
    const Image mirror = runOne(RV_ReflectionDescriptor, {{0, 1.0f}, {2, 0.0f}}, nullptr, 0, "reflection_mirror.png");
    const int hr = h / 2;
    EXPECT_NEAR(rowsMean(mirror, hr + 10, hr + 11), rowsMean(src, h - hr - 10, h - hr - 9), 200.0);
    runOne(RV_ReflectionDescriptor, {}, nullptr, 0, "reflection_default.png");

    const Image water = runOne(RV_UnderWaterDescriptor, {}, nullptr, 0, "underwater_default.png");
    EXPECT_LT(channelMean(water, 0) / channelMean(src, 0), channelMean(water, 2) / channelMean(src, 2) - 0.2);
    runOne(RV_UnderWaterDescriptor, {{0, 0.05f}}, nullptr, 0, "underwater_shallow.png");
    (void)w;
    RV_UI_FreeTextureData(520);
}
