// One real series through the whole road (tests/support/wholeroad.h: load,
// alignment, de-ghosting, merge, the default road's tone mapping, saving) on
// every vector target this processor runs, against the road with the
// one-pixel paths (the WideLanesMode setting off): the same merged picture
// and the same post-processed picture, bit for bit. Skips without the
// series.
#include "engine/core/RV_vector.h"
#include "model/exposureseries.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vectorroad
{
struct RoadPictures
{
    std::vector<uint16_t> merged;
    hdrtest::WholeRoadResult road;
};

RoadPictures takeRoad(const QStringList& files, const QString& preset, const QString& base)
{
    RoadPictures out;
    out.road = hdrtest::runWholeRoad(files, preset, base, false, hdrtest::WholeRoadKind::Measured,
                                     [&](const CExposureSeries& series) {
                                         out.merged.assign(series.m_pusBuffer,
                                                           series.m_pusBuffer + (size_t)series.m_uiWidth *
                                                                                    series.m_uiHeight * 3);
                                     });
    return out;
}

// The index of the first value that differs, or -1.
long long firstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    if (a.size() != b.size())
        return 0;
    const auto at = std::mismatch(a.begin(), a.end(), b.begin());
    return at.first == a.end() ? -1 : (long long)(at.first - a.begin());
}

TEST(VectorRoad, EveryTargetTakesTheSeriesToTheBitsOfOnePixelAtATime)
{
    HDR_SKIP_WITHOUT_SERIES("taipei");
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir("taipei"));
    ASSERT_GE(files.size(), 2);
    QTemporaryDir dir;
    const QString preset = QDir(dir.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    ASSERT_TRUE(hdrtest::writeToneMappingPreset(preset));
    const QString base = QDir(dir.path()).filePath(QStringLiteral("road"));
    RoadPictures single;
    {
        const hdrtest::WideLanesMode off(0);
        single = takeRoad(files, preset, base);
    }
    ASSERT_TRUE(single.road.merged);
    ASSERT_FALSE(single.road.pixels.empty());
    for (const int64_t target : RV_VectorTargets())
    {
        const char* name = RV_VectorTargetNameOf(target);
        RV_SetVectorTargetForTest(target);
        const RoadPictures wide = takeRoad(files, preset, base);
        EXPECT_TRUE(RV_VectorPathDispatched()) << "the road took no vector path on " << name;
        ASSERT_TRUE(wide.road.merged) << name;
        EXPECT_EQ(firstDifference(wide.merged, single.merged), -1) << "the merge on " << name;
        EXPECT_EQ(firstDifference(wide.road.pixels, single.road.pixels), -1) << "the post-processing on " << name;
        EXPECT_EQ(wide.road.pictureHash, single.road.pictureHash) << name;
    }
    RV_SetVectorTargetForTest(0);
}
}  // namespace vectorroad
