// The alignment commands of the real main window (the slots the preview's
// alignment buttons are connected to): without a series they do nothing;
// with the desktop series merged, the shift command counts its use, drops
// what the crop windows held and merges the aligned series again.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "painter/hdrcropwindow.h"
#include "services/hdrstatistic.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "views/hdrimagepreview.h"

#include <QVector>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

TEST(AlignmentCommands, ShiftButtonAlignsAndMergesAgainOnlyWithASeries)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto window = hdrtest::makeTestWindow(dir, false);
    window->show();
    QApplication::processEvents();
    ASSERT_NE(window->Statistic(), nullptr);

    // Nothing loaded: no count, nothing happens.
    const int before = window->Statistic()->m_iAlignScrollClicked;
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "alignScrollClicked"));
    EXPECT_EQ(window->Statistic()->m_iAlignScrollClicked, before);

    window->SetExposureSeries(new CExposureSeries());
    ASSERT_TRUE(window->prepareExposureSeries());
    QVector<SExposure> records;
    for (const QString& file : hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop"))))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    window->ExposureSeries()->AddSeries(records);
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    QApplication::processEvents();
    int w = 0, h = 0;
    ASSERT_NE(window->GetActualResultBuffer(&w, &h), nullptr);

    auto* cropWindow = window->findChild<CCropWindow*>(QStringLiteral("crop_window"));
    ASSERT_NE(cropWindow, nullptr);
    cropWindow->SubTitleEdit()->setText(QStringLiteral("Schreibtisch"));
    ASSERT_FALSE(cropWindow->GetCropData().strText.isEmpty());

    // A run still going (the result's post-processing) holds the command back
    // until it ends; wait for the command itself, with a generous cap.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "alignScrollClicked"));
    QElapsedTimer clock;
    clock.start();
    while (window->Statistic()->m_iAlignScrollClicked == before && clock.elapsed() < 600000)
    {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    while (window->CalculationRunner()->IsBusy() && clock.elapsed() < 600000)
    {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(window->Statistic()->m_iAlignScrollClicked, before + 1);
    EXPECT_TRUE(cropWindow->GetCropData().strText.isEmpty());
    int w2 = 0, h2 = 0;
    ASSERT_NE(window->GetActualResultBuffer(&w2, &h2), nullptr);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);
}
