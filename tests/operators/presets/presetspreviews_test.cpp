// Preset previews: the order of the ticks, a hidden dock, and every shipped
// preset rendered on a real series.
#include "tests/support/currentseries_hosts.h"
#include "tests/operators/presets/presetsfixture.h"

#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/operators.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/wholeroad.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

using presettest::DockFixture;
using presettest::SPresetFile;

namespace
{
// A small merged series: three exposures of one texture.
struct MergedSeries
{
    // The outcome is kept in merged for the test to assert, since GoogleTest's fatal assertions
    // cannot be used in a constructor. The hosts member is declared before series, so it exists
    // before the series is made and outlives it.
    MergedSeries()
    {
        series = std::make_unique<hdrtest::TestSeries>(320, 240);
        const hdrtest::Image base = hdrtest::makeTexture(320, 240, 5);
        for (float gain : {0.4f, 0.7f, 1.0f})
        {
            hdrtest::Image img = base;
            // Each image starts from a fresh copy of base, so the gains do not multiply up: a
            // value of 10000 becomes 4000, 7000 and 10000. No gain exceeds 1, so nothing overflows
            // 16 bits.
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v * gain);
            series->add(img);
        }
        // Index 1 is the middle exposure, the one with gain 0.7.
        series->SetMaster(series->m_vExposures[1]);
        series->m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
        // The same values as in the real series test below; slot 2, which is 0.0 there, is not set
        // here.
        series->m_afHDRParams[0][0] = 0.01f;
        series->m_afHDRParams[1][0] = 0.5f;
        series->m_afHDRParams[3][0] = 0.5f;
        series->m_afHDRParams[4][0] = 0.5f;
        // Both are needed: the merge must report success and leave a preview buffer for the
        // presets to work on.
        merged = series->HDR(true, true) && series->m_pusBufferPrev;
    }
    // The body of a destructor runs before the members go, so the shared buffer is released while
    // series and hosts still exist.
    ~MergedSeries() { CPostProcessing::DeleteBuffer(); }
    const hdrtest::CurrentSeriesHosts hosts;
    std::unique_ptr<hdrtest::TestSeries> series;
    bool merged = false;
};

// Six presets P0 to P5 with rising time stamps 100 to 105; even numbers are natural, odd ones
// landscape. Alternating them makes serving by category differ visibly from serving in plain
// order.
std::vector<std::pair<QString, SPresetFile>> interleavedLibrary()
{
    std::vector<std::pair<QString, SPresetFile>> lib;
    const char* categories[] = {"natural", "landscape", "natural", "landscape", "natural", "landscape"};
    for (int i = 0; i < 6; ++i)
        lib.push_back({QStringLiteral("shipped"),
                       {QStringLiteral("pp_v2_%1.ini").arg(i), QString::fromLatin1(categories[i]),
                        QStringLiteral("P%1").arg(i), QString(), QStringLiteral("RV_calcPixelSharpen"),
                        (unsigned int)(100 + i)}});
    return lib;
}
}  // namespace

// createOnePreview() is called directly throughout, so the result depends on the number of calls
// and not on timer speed. m_vPreviewOrder records which tiles were served and in what order.
TEST(PresetPreviews, TicksServeTheCheckedCategoryFirstAndOnlyWhileShown)
{
    MergedSeries m;
    ASSERT_TRUE(m.merged);
    DockFixture f(interleavedLibrary());
    HDRPresetsDockWidget& dock = *f.dock;

    // Hidden: a tick computes nothing.
    dock.createOnePreview();
    EXPECT_TRUE(dock.m_vPreviewOrder.isEmpty());

    dock.show();
    dock.SelectFilterButton(4);  // Landschaft: applies P1
    // Starts a new round with an empty m_vPreviewOrder; the second half of the test relies on this
    // when it expects an empty list after five entries.
    dock.CreateAllPreviews(true);
    dock.StopAllPreviews();  // ticks by hand
    EXPECT_TRUE(f.tile("P1")->IsPreviewDone());
    // Five and not six, because applying P1 already gave it its preview. The first tick adds P3
    // and P0, the second P5 and P2; then no landscape preset is left and the third adds P4 alone.
    // Requiring growth on each pass keeps the loop from running forever.
    while (dock.m_vPreviewOrder.size() < 5)
    {
        const int before = dock.m_vPreviewOrder.size();
        dock.createOnePreview();
        ASSERT_GT(dock.m_vPreviewOrder.size(), before);
        ASSERT_LE(dock.m_vPreviewOrder.size() - before, 2);
    }
    QStringList order;
    for (HDRPresetGroupBox* t : dock.m_vPreviewOrder)
        order << t->PostProcessing()->m_sDisplayName;
    // One of the landscape presets, then the next of all, in turn.
    EXPECT_EQ(order, QStringList({"P3", "P0", "P5", "P2", "P4"}));
    // P1 is let off with the added 1, since its picture did not come from a tick; every other tile
    // must have had its label updated at least once.
    for (HDRPresetGroupBox* t : dock.Tiles())
        EXPECT_GT(t->LabelUpdates() + (t == f.tile("P1") ? 1 : 0), 0);
    EXPECT_FALSE(f.tile("P3")->PictureLabel()->pixmap().isNull());

    // Hiding stops new previews; showing again continues.
    dock.CreateAllPreviews(true);
    dock.StopAllPreviews();
    dock.hide();
    dock.createOnePreview();
    EXPECT_TRUE(dock.m_vPreviewOrder.isEmpty());
    dock.show();
    dock.createOnePreview();
    // The tick made while hidden used nothing up, so the first one after show() adds a full pair.
    EXPECT_EQ(dock.m_vPreviewOrder.size(), 2);
}

// Needs the sample series on disk and skips without it, before any global setting is changed.
TEST(PresetPreviews, EveryShippedPresetRendersARealSeries)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("memorial"));
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "sample series absent";
    }
    hdrtest::TempHome home;
    HDRFolders::SetApplicationBaseFolder(hdrtest::sourcePath(QStringLiteral("resources")));
    COptions* options = COptions::getInstance();
    // The options object is shared by the whole process, so the old mode is kept and put back at
    // the end.
    const bool previewMode = options->m_bPreviewMode;
    options->m_bPreviewMode = true;

    const hdrtest::CurrentSeriesHosts hosts;
    auto series = std::make_unique<CExposureSeries>();
    series->m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
    const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
    for (int slot = 0; slot < 5; ++slot)
        series->m_afHDRParams[slot][0] = defaults[slot];
    QVector<SExposure> records;
    // Only the path is filled in; the other fields of each record keep their defaults.
    for (const QString& file : hdrtest::seriesImageFiles(folder))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    series->AddSeries(records);
    ASSERT_TRUE(series->HDR(true, true));
    ASSERT_TRUE(series->m_pusBufferPrev);

    {
        // The enclosing block ends the dock and its tiles before the series and the buffer are
        // released below.
        HDRPresetsDockWidget dock(QStringLiteral("Voreinstellungen"), nullptr);
        // Also guards the loop: with no tiles it would check nothing and still pass.
        ASSERT_GE(dock.Tiles().size(), 20);
        const QString out = hdrtest::artefactDir(QStringLiteral("PresetPreviews"));
        QStringList categories;
        for (HDRPresetGroupBox* tile : dock.Tiles())
        {
            const CPostProcessing* pp = tile->PostProcessing();
            // Names the preset file in every failure inside this pass of the loop.
            SCOPED_TRACE(pp->m_sSettingsPath.toStdString());
            EXPECT_FALSE(tile->IsLoadFailed());
            EXPECT_FALSE(pp->m_sDisplayName.isEmpty());
            EXPECT_FALSE(pp->m_sSearchTag.isEmpty());
            EXPECT_GE(pp->m_vOperators.size(), 2u);
            categories << pp->m_sCategory;
            // Renders at once without the tick queue, so the dock need not be shown. It must come
            // before the label's picture is read.
            ASSERT_TRUE(tile->UpdatePostProcessingInternal());
            const QImage picture = tile->PictureLabel()->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
            ASSERT_FALSE(picture.isNull());
            // A picture, not a flat or blown-out field.
            double sum = 0.0, sum2 = 0.0;
            const int n = picture.width() * picture.height();
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                {
                    const double v = qGray(picture.pixel(x, y));
                    sum += v;
                    sum2 += v * v;
                }
            // Variance is the mean of the squares minus the square of the mean: half 0 and half
            // 200 gives 20000 - 10000, a deviation of 100. For a flat picture rounding can push
            // the difference just below zero, and max() keeps the root from becoming NaN.
            const double mean = sum / n, deviation = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
            // Grey runs from 0 to 255, so these limits reject nearly black and nearly white
            // pictures; an even mid grey passes them but fails on its deviation of 0.
            EXPECT_GT(mean, 25.0);
            EXPECT_LT(mean, 230.0);
            EXPECT_GT(deviation, 10.0);
            // Saving is optional: without an output folder the checks above still run.
            if (!out.isEmpty())
                picture.save(out + QLatin1Char('/') + QFileInfo(pp->m_sSettingsPath).completeBaseName() + ".png");
        }
        for (const char* c : {"natural", "surreal", "landscape", "architecture", "monochrome", "artistic"})
            EXPECT_GE(categories.count(QString::fromLatin1(c)), 3) << c;
    }
    // The series goes before the static buffer, and the hosts, a local of the test, outlive both.
    series.reset();
    CPostProcessing::DeleteBuffer();
    options->m_bPreviewMode = previewMode;
    HDRFolders::SetApplicationBaseFolder(QString());
}
