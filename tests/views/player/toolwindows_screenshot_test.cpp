// The sequence player and the panorama view with a real bracketed series,
// kept as <temp>/hdrtessaly-tests/toolwindows/sequenceplayer.png and
// panorama.png for a person to look at. Runs under the offscreen platform or
// Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"

#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Hands a real series to both tool windows: the player asks for the series itself, the panorama
// for a finished picture. The series is not owned and must outlive the host.
class RealHost : public IViewWindowHost
{
public:
    explicit RealHost(CExposureSeries* series) : m_series(series) {}
    CExposureSeries* ViewWindowSeries() const override { return m_series; }
    const unsigned short* ViewWindowResultBuffer(int* w, int* h) const override
    {
        // Read once per call, so width, height and buffer belong to the same picture. Mixing
        // preview and full size would make the reader step through the rows with a wrong length.
        const bool preview = COptions::getInstance()->m_bPreviewMode;
        *w = (int)(preview ? m_series->m_uiWidthPrev : m_series->m_uiWidth);
        *h = (int)(preview ? m_series->m_uiHeightPrev : m_series->m_uiHeight);
        return preview ? m_series->m_pusBufferPrev : m_series->m_pusBuffer;
    }
    CExposureSeries* m_series;
};

// Standard deviation of the grey values, taken from every fourth pixel in both directions. A
// picture of one colour gives 0; half at 0 and half at 100 gives sqrt(5000 - 2500) = 50. An empty
// image gives 0.
double deviation(const QImage& image)
{
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
        {
            const double v = qGray(image.pixel(x, y));
            sum += v;
            squares += v * v;
            ++n;
        }
    const double mean = n ? sum / n : 0.0;
    // Rounding can push the variance of an even picture slightly below zero, and the root would
    // then be NaN.
    return n ? std::sqrt(std::max(0.0, squares / n - mean * mean)) : 0.0;
}
}  // namespace

TEST(ToolWindowsScreenshot, SequencePlayerAndPanoramaWithARealSeries)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("taipei"));
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "the shared sample series is absent";
    }
    hdrtest::TempHome home;
    CExposureSeries series;
    hdrtest::addSeriesWithEntropyMerge(series, folder);
    // The player renders nothing with fewer than two exposures.
    ASSERT_GT(series.m_vExposures.size(), 1);
    ASSERT_TRUE(series.HDR(true, true));
    RealHost host(&series);

    QTranslator translator;
    // Found relative to the executable, so the working directory does not matter.
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
    // Installed before the windows are built, so texts translated during construction come out in
    // German.
    QCoreApplication::installTranslator(&translator);
    HDRIcons::InitTheme();
    HDRCursor::Init();
    const QString out = hdrtest::artefactDir(QStringLiteral("toolwindows"));
    {
        CSequencePlayer player(nullptr, QSize(1280, 900));
        player.SetHost(&host);
        player.show();
        QApplication::processEvents();
        // With the timer stopped, no tick can move the position or redraw between the steps below.
        // Update then draws the picture by hand.
        player.Timer()->stop();
        player.OnSequencePosRel(0.8f);
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(player.ImageLabel(), &enter);
        player.Update(true, true);
        QApplication::processEvents();
        ASSERT_FALSE(player.ImageLabel()->pixmap().isNull());
        ASSERT_FALSE(player.TimelineLabel()->pixmap().isNull());
        // Tells a real picture from a blank one, whose deviation would be about 0.
        EXPECT_GT(deviation(player.ImageLabel()->pixmap().toImage()), 8.0);
        const QImage shot = player.grab().toImage();
        ASSERT_TRUE(shot.save(QDir(out).filePath(QStringLiteral("sequenceplayer.png"))));
        player.hide();
    }
    {
        HDRPanoramaView view(nullptr, QSize(1280, 900));
        view.SetHost(&host);
        view.show();
        QApplication::processEvents();
        view.Timer()->stop();
        view.cursorDrag(-400, 60);
        // The drag only sets a speed, so the view turns with these frames. A fixed number run by
        // hand keeps the saved view independent of timing.
        for (int i = 0; i < 20; ++i)
            view.calcView();
        QApplication::processEvents();
        ASSERT_FALSE(view.PictureLabel()->pixmap().isNull());
        EXPECT_GT(deviation(view.PictureLabel()->pixmap().toImage()), 8.0);
        const QImage shot = view.grab().toImage();
        ASSERT_TRUE(shot.save(QDir(out).filePath(QStringLiteral("panorama.png"))));
        view.CloseControlled();
    }
    // The translator lives on this stack frame and must not stay installed for later tests.
    QCoreApplication::removeTranslator(&translator);
}
