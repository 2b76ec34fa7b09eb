/*
 * Turns a road's name into its picture files, runs the whole road on them once and hands the
 * stored result to later callers. A name with the example prefix has its series shot into a
 * temporary folder; another name is looked up as a shared series. sharedRoad() combines that file
 * list with a preset file it writes, and a callback copies the merged picture and runs the shipped
 * presets while the series is at hand.
 */
#include "tests/wholeroad/sharedroad.h"

#include "model/exposureseries.h"
#include "tests/support/harness.h"
#include "tools/examplegen/examplescenes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <map>

namespace wholeroad
{
const SharedRoadPreset kSharedRoadPresets[2] = {
    {"pp_v2_102_natural_soft.ini", "soft"},  // "Sanft": mean-log tone mapping, soft contrast
    {"pp_v2_204_surreal_glow.ini", "glow"},  // "Leuchtende Kanten": sigmoid, veiling glare, colour contrast
};

namespace
{
// The example projects' size (tools/examplegen/main.cpp).
constexpr int kExampleWidth = 960;
constexpr int kExampleHeight = 640;
const QLatin1String kExamplePrefix("example_");

QTemporaryDir& runFolder()
{
    // Created on first use and kept until the program ends, when QTemporaryDir removes the folder
    // with what was put in it.
    static QTemporaryDir dir;
    return dir;
}
}  // namespace

bool isExampleScene(const QString& road)
{
    return road.startsWith(kExamplePrefix);
}

QStringList roadFiles(const QString& road)
{
    if (!isExampleScene(road))
    {
        const QString folder = hdrtest::sharedSeriesDir(road);
        return folder.isEmpty() ? QStringList() : hdrtest::seriesImageFiles(folder);
    }
    // "example_sunset" becomes "sunset", which must equal a scene's name; an unknown name fails
    // the test and gives an empty list.
    const QString name = road.mid(kExamplePrefix.size());
    for (const HDRExampleScenes::Scene& scene : HDRExampleScenes::Scenes())
        if (scene.name == name)
        {
            QString error;
            const QStringList files = HDRExampleScenes::ShootSeries(
                scene, kExampleWidth, kExampleHeight, QDir(runFolder().path()).filePath(road), &error);
            EXPECT_FALSE(files.isEmpty()) << qPrintable(error);
            return files;
        }
    ADD_FAILURE() << "no example scene " << qPrintable(name);
    return {};
}

const SharedRoad& sharedRoad(const QString& name)
{
    static std::map<QString, SharedRoad> roads;
    auto it = roads.find(name);
    if (it != roads.end())
        return it->second;
    // The entry exists before the road is run, so a road that stops early stays stored and is not
    // tried again. References into a std::map survive later insertions, so callers may keep
    // theirs.
    SharedRoad& shared = roads[name];
    const QStringList files = roadFiles(name);
    const QString preset = QDir(runFolder().path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    if (files.size() < 2 || !hdrtest::writeToneMappingPreset(preset))
        return shared;
    shared.base = QDir(hdrtest::artefactDir(QStringLiteral("wholeroad"))).filePath(name);
    const hdrtest::ThreadCount threads(QThread::idealThreadCount());
    shared.road = hdrtest::runWholeRoad(
        files, preset, shared.base, false, hdrtest::WholeRoadKind::Measured, [&](const CExposureSeries& series) {
            shared.merged = hdrtest::makeImage((int)series.m_uiWidth, (int)series.m_uiHeight);
            // The size of the new image sets how many values are read from the series' buffer.
            std::copy(series.m_pusBuffer, series.m_pusBuffer + shared.merged.pixels.size(),
                      shared.merged.pixels.begin());
            for (const SharedRoadPreset& p : kSharedRoadPresets)
            {
                hdrtest::Image picture;
                std::vector<uint16_t> pixels = hdrtest::postProcessMerged(
                    series, hdrtest::sourcePath(QStringLiteral("resources/settings/")) + QLatin1String(p.file));
                if (!pixels.empty())
                {
                    picture.width = (int)series.m_uiWidth;
                    picture.height = (int)series.m_uiHeight;
                    picture.pixels = std::move(pixels);
                }
                // Pushed even when the preset gave no pixels, so that index i stays the picture of
                // kSharedRoadPresets[i].
                shared.presetPictures.push_back(std::move(picture));
            }
        });
    return shared;
}
}  // namespace wholeroad
