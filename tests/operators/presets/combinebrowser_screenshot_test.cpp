// The preset combiner and the variants browser on a real merged series with
// the shipped presets, kept as <temp>/hdrtessaly-tests/combinebrowser/
// presetcombine.png and variantsbrowser.png for a person to look at. Runs
// under the offscreen platform or Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "tests/operators/presets/presetsfixture.h"
#include "tests/support/currentseries_hosts.h"

#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdrpresetcombinewindow.h"
#include "services/options.h"
#include "tests/support/wholeroad.h"
#include "views/hdrexposurelabel.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Standard deviation of the grey values, used to tell a drawn picture from a blank one. Every
// third pixel in both directions is read. A flat picture gives 0, and so does an empty one; equal
// shares of grey 100 and 120 give 12200 - 110 * 110 = 100 and so 10.
double deviation(const QImage& image)
{
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
        {
            const double v = qGray(image.pixel(x, y));
            sum += v;
            squares += v * v;
            ++n;
        }
    const double mean = n ? sum / n : 0.0;
    // Rounding can make the difference slightly negative for a flat picture, and its square root
    // would then be NaN.
    return n ? std::sqrt(std::max(0.0, squares / n - mean * mean)) : 0.0;
}
}  // namespace

TEST(CombineBrowserScreenshot, CombinerAndVariantsBrowserOnARealSeries)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("living_room1"));
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "the shared sample series is absent";
    }
    hdrtest::TempHome home;
    HDRFolders::SetApplicationBaseFolder(hdrtest::sourcePath(QStringLiteral("resources")));
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    options->m_bPreviewMode = true;
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
    // Installed before the windows are built, so that texts they translate while being constructed
    // come out in German.
    QCoreApplication::installTranslator(&translator);
    HDRIcons::InitTheme();

    const hdrtest::CurrentSeriesHosts hosts;
    auto series = std::make_unique<CExposureSeries>();
    hdrtest::addSeriesWithEntropyMerge(*series, folder);
    ASSERT_TRUE(series->HDR(true, true));
    ASSERT_TRUE(series->m_pusBufferPrev);
    const QString out = hdrtest::artefactDir(QStringLiteral("combinebrowser"));
    {
        // This block ends before the series and the shared buffers are released, so the dock and
        // both windows are gone by then.
        HDRPresetsDockWidget dock(QStringLiteral("Voreinstellungen"), nullptr);
        // Twelve tiles are needed because the loop further down reads indices 0 to 11.
        ASSERT_GE(dock.Tiles().size(), 12);
        dock.SetSelectedPresetGroupBox(dock.Tiles()[3]);

        // The combiner with A = the selected preset, B = the sixth one.
        HDRPresetCombineWindow combiner(nullptr, &dock);
        combiner.show();
        combiner.PickerB()->setCurrentIndex(5);
        QApplication::processEvents();
        for (HDRPresetGroupBox* frame : {combiner.TileA(), combiner.TileB(), combiner.ResultTile()})
        {
            ASSERT_FALSE(frame->PictureLabel()->pixmap().isNull());
            EXPECT_GT(deviation(frame->PictureLabel()->pixmap().toImage()), 8.0);
        }
        ASSERT_TRUE(combiner.grab().toImage().save(QDir(out).filePath(QStringLiteral("presetcombine.png"))));
        combiner.CloseControlled();

        // Twelve variants as an opener makes them: each shipped preset's
        // preview as 8-bit RGB.
        std::vector<QImage> variants;
        QList<QString> names;
        for (int i = 0; i < 12; ++i)
        {
            HDRPresetGroupBox* tile = dock.Tiles()[i];
            ASSERT_TRUE(tile->UpdatePostProcessingInternal());
            variants.push_back(tile->PictureLabel()->pixmap().toImage().convertToFormat(QImage::Format_RGB888));
            names << tile->PostProcessing()->GetDisplayName();
        }
        HDRAlgorithmBrowser browser(nullptr, QSize(1600, 1000));
        // Rows back to back, without the image's row padding.
        std::vector<std::vector<unsigned char>> packed(variants.size());
        for (int i = 0; i < (int)variants.size(); ++i)
        {
            const QImage& v = variants[(size_t)i];
            std::vector<unsigned char>& bytes = packed[(size_t)i];
            // QImage aligns each RGB888 row to 4 bytes. At a width of 101 a row has 303 bytes of
            // pixels but takes 304, so copying the image in one piece would shift each row by one
            // more byte; the rows are therefore copied one by one.
            bytes.resize((size_t)v.width() * v.height() * 3);
            for (int y = 0; y < v.height(); ++y)
                std::memcpy(bytes.data() + (size_t)y * v.width() * 3, v.constScanLine(y), (size_t)v.width() * 3);
            browser.SetImageBufferPointer(bytes.data(), i, v.width(), v.height());
        }
        // The count and the names are set by hand next to the buffers; the names are in the same
        // order as the buffer indices.
        browser.m_iNumImages = (int)variants.size();
        browser.m_ImageNames = names;
        browser.show();
        // With the timer stopped, the view advances through the calcView calls below, so the
        // picture does not depend on how fast the machine runs.
        browser.Timer()->stop();
        browser.SetSyncTime(33.33f);
        for (int i = 0; i < 80; ++i)
            browser.calcView();
        // Hover the sixth variant.
        const QPoint p = browser.DrawnRect(5).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent straight to the viewport, so no real cursor is needed. One more calcView follows
        // before the hovered index is checked.
        QApplication::sendEvent(browser.View()->viewport(), &move);
        browser.calcView();
        EXPECT_EQ(browser.m_iHoverImage, 5);
        QApplication::processEvents();
        EXPECT_GT(deviation(browser.CanvasImage()), 20.0);
        ASSERT_TRUE(browser.grab().toImage().save(QDir(out).filePath(QStringLiteral("variantsbrowser.png"))));
        browser.CloseControlled();
    }
    // The remaining lines undo process-wide state: the post-processing buffers, the translator,
    // the preview mode and the base folder would otherwise carry over into later tests.
    series.reset();
    CPostProcessing::DeleteBuffer();
    QCoreApplication::removeTranslator(&translator);
    options->m_bPreviewMode = previewMode;
    HDRFolders::SetApplicationBaseFolder(QString());
}
