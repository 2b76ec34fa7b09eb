// The compare dock in the real main window with the desktop series merged:
// the window's compare action opens it, the two halves show different
// pictures (master exposure and merged image), and dragging the divider
// moves the boundary; the window's sequence-player and panorama actions open
// their windows on the same series. Keeps <temp>/hdrtessaly-tests/compareview/
// comparedock.png for a person to look at (run under Xvfb with
// QT_QPA_PLATFORM=xcb xvfb-run ... for the real look).
#include "mainwindow/hdrmainwindow.h"

#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"

#include <QVector>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// How many of the sampled pixels of a column differ between two pictures.
int differingRows(const QImage& a, const QImage& b, int x)
{
    int n = 0;
    for (int y = 0; y < a.height(); y += 3)
        if (a.pixel(x, y) != b.pixel(x, y))
            ++n;
    return n;
}
}  // namespace

TEST(CompareDockWindow, DesktopSeriesMergedShowsDifferentHalvesAndTheDividerMoves)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("desktop"));
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "the shared sample series is absent";
    }
    hdrtest::TempHome home;
    QTemporaryDir dir;
    // The interface in German, as the program shows it.
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_de_DE.qm"));
    QCoreApplication::installTranslator(&translator);
    auto window = hdrtest::makeTestWindow(dir, true);
    window->resize(1400, 900);
    window->show();
    QApplication::processEvents();

    window->SetExposureSeries(new CExposureSeries());
    ASSERT_TRUE(window->prepareExposureSeries());
    QVector<SExposure> records;
    for (const QString& file : hdrtest::seriesImageFiles(folder))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    window->ExposureSeries()->AddSeries(records);
    ASSERT_GT(window->ExposureSeries()->GetNumActive(), 1);
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    QApplication::processEvents();
    ASSERT_TRUE(window->IsExposureStage());

    // The user opens the compare window through the window's action.
    ASSERT_FALSE(window->Actions().compareWindowAct->isChecked());
    window->Actions().compareWindowAct->trigger();
    QApplication::processEvents();
    auto* dock = window->findChild<CCompareDockWidget*>(QStringLiteral("compare_window"));
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    CCompareLabel* view = dock->SplitView();
    ASSERT_FALSE(view->pixmap().isNull());
    ASSERT_TRUE(view->IsCompareAvailable());
    const QImage centred = view->pixmap().toImage();

    // The two halves are two pictures: flipping the sides changes both halves.
    const Helper::SRangedRect<int>& frame = view->Divider()->GetImageFrame();
    const int w = frame.Right() - frame.Left();
    const int quarter = frame.Left() + w / 4, threeQuarters = frame.Left() + 3 * w / 4;
    dock->FlipButton()->click();
    const QImage flipped = view->pixmap().toImage();
    EXPECT_GT(differingRows(centred, flipped, quarter), 10);
    EXPECT_GT(differingRows(centred, flipped, threeQuarters), 10);
    dock->FlipButton()->click();
    EXPECT_EQ(differingRows(centred, view->pixmap().toImage(), quarter), 0);

    // Dragging the line to three quarters: the second quarter now shows the
    // left picture, the first still does.
    const QLine line = view->Divider()->GetDividerPoints();
    const QPoint grip(line.x1(), (frame.Top() + frame.Bottom()) / 2);
    const QPoint target(frame.Left() + 7 * w / 8, grip.y());
    mouse(view, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    mouse(view, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_NEAR(view->Divider()->GetDividerPoints().x1(), target.x(), 1);
    const QImage moved = view->pixmap().toImage();
    EXPECT_EQ(differingRows(centred, moved, quarter), 0);
    EXPECT_GT(differingRows(centred, moved, threeQuarters), 10);
    EXPECT_GT(differingRows(flipped, moved, quarter), 10);

    dock->LuminanceToggle()->click();
    QApplication::processEvents();
    const QString out = QDir(hdrtest::artefactDir(QStringLiteral("compareview"))).filePath("comparedock.png");
    ASSERT_TRUE(dock->grab().save(out)) << out.toStdString();

    // Closing the dock unchecks the action.
    dock->close();
    EXPECT_FALSE(window->Actions().compareWindowAct->isChecked());

    // The window's sequence-player and panorama actions open the real
    // windows on the loaded series (each closed from inside its own loop).
    bool playerShown = false, panoramaShown = false;
    QTimer::singleShot(0, [&] {
        auto* player = window->findChild<CSequencePlayer*>(QStringLiteral("sequence_player_window"));
        ASSERT_NE(player, nullptr);
        playerShown = player->isVisible() && player->Metric().IsValid() && !player->ImageLabel()->pixmap().isNull();
        player->OnFinish();
    });
    window->Actions().sequencePlayerAct->trigger();
    EXPECT_TRUE(playerShown);
    QTimer::singleShot(0, [&] {
        auto* view = window->findChild<HDRPanoramaView*>(QStringLiteral("panorama_window"));
        ASSERT_NE(view, nullptr);
        panoramaShown = view->isVisible() && !view->PictureLabel()->pixmap().isNull();
        view->CloseControlled();
    });
    window->Actions().panoramaViewAct->trigger();
    EXPECT_TRUE(panoramaShown);
    delete window->ExposureSeries();
    window->SetExposureSeries(nullptr);
    window.reset();
    QCoreApplication::removeTranslator(&translator);
}
