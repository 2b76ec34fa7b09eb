// The whole road against stored pictures: the three example scenes and the
// shared series, each merged once (the shared roads), tone-mapped with the
// default road and with two shipped presets, are compared at reduced size
// with tests/data/expected/wholeroad/<road>_<preset>.tif (16 bit, deflate),
// and the full-size picture of the default road must have the hash stored in
// tests/data/expected/wholeroad/hashes.txt (the hash the whole-road benchmark
// prints). A wanted change is stored again with
//   cmake --build <build> --target expected-pictures
// and its diff reviewed like code.
#include "tests/support/expectedpictures.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "tests/wholeroad/sharedroad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace expectedroad
{
// The stored pictures are at most this wide and high (the other side in
// proportion): the mean of four or so pixels a side, so a change of a few
// pixels still moves them.
constexpr int kStoredSize = 256;
// The lowest bits of the reduced pictures are cleared before they are stored
// and compared, exactly: the low bits of real photographs are noise that no
// compression removes and would take the stored pictures over their budget.
// The full-size pictures' hashes check every bit.
constexpr int kClearedBits = 4;

// The reduced picture as it is stored.
hdrtest::Image storedForm(const hdrtest::Image& picture)
{
    const int width = picture.width >= picture.height
                          ? kStoredSize
                          : (int)((int64_t)picture.width * kStoredSize / picture.height);
    hdrtest::Image reduced = hdrtest::reducedTo(picture, width);
    for (uint16_t& v : reduced.pixels)
        v = (uint16_t)(v & (0xFFFFu << kClearedBits));
    return reduced;
}

// The stored form must match exactly: the road gives the same picture on
// every thread count.
const hdrtest::PictureTolerance kRoadTolerance{0, 0.0};

hdrtest::Image pictureOf(const hdrtest::WholeRoadResult& road)
{
    hdrtest::Image img;
    img.width = road.width;
    img.height = road.height;
    img.pixels = road.pixels;
    return img;
}

class ExpectedRoad : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ExpectedRoad, PicturesAndHashAreTheStoredOnes)
{
    const QString name = QString::fromLatin1(GetParam());
    if (!wholeroad::isExampleScene(name))
        HDR_SKIP_WITHOUT_SERIES(GetParam());
    const wholeroad::SharedRoad& shared = wholeroad::sharedRoad(name);
    ASSERT_TRUE(shared.road.merged) << "the series merge produced no image";
    ASSERT_FALSE(shared.road.pixels.empty());
    const QString artefacts = QStringLiteral("expected/wholeroad");
    hdrtest::expectPicture(storedForm(pictureOf(shared.road)),
                           QStringLiteral("wholeroad/%1_default.tif").arg(name), kRoadTolerance, artefacts);
    ASSERT_EQ(shared.presetPictures.size(), std::size(wholeroad::kSharedRoadPresets));
    for (size_t i = 0; i < shared.presetPictures.size(); ++i)
    {
        const hdrtest::Image& picture = shared.presetPictures[i];
        const QString preset = QLatin1String(wholeroad::kSharedRoadPresets[i].name);
        ASSERT_GT(picture.width, 0) << "the preset " << wholeroad::kSharedRoadPresets[i].file << " made no picture";
        hdrtest::expectPicture(storedForm(picture),
                               QStringLiteral("wholeroad/%1_%2.tif").arg(name, preset), kRoadTolerance, artefacts);
    }

    const uint64_t hash = shared.road.pictureHash;
    if (hdrtest::writingExpectedPictures())
    {
        EXPECT_TRUE(hdrtest::storeRoadHash(name, hash)) << "cannot write " << qPrintable(hdrtest::storedRoadHashesPath());
        return;
    }
    uint64_t stored = 0;
    ASSERT_TRUE(hdrtest::storedRoadHash(name, &stored))
        << "no stored hash in " << qPrintable(hdrtest::storedRoadHashesPath());
    EXPECT_EQ(QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0')).toStdString(),
              QStringLiteral("%1").arg(stored, 16, 16, QLatin1Char('0')).toStdString())
        << "the full-size picture of the default road changed";
}

INSTANTIATE_TEST_SUITE_P(Roads, ExpectedRoad,
                         ::testing::Values("example_window", "example_sunset", "example_night", "memorial", "desktop",
                                           "living_room1", "taipei"));
}  // namespace expectedroad
