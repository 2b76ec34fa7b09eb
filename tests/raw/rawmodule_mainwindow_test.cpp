// The RAW adjust window through the real main window: its action opens the
// window over a real merged series, the previews are developed by the
// series' own chain, a picture of the window is kept for a person to look at
// (<temp>/hdrtessaly-tests/raw/rawadjust.png), and "Anwenden" develops every
// exposure so that the merged result changes.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "raw/hdrrawmodule.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "raw/rawmodulecontrols.h"
#include "raw/rawmoduleimage.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "widgets/GUI_Slider.h"

#include <QVector>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 600000)
    {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}
}  // namespace

TEST(RawModuleMainWindow, TheActionOpensTheWindowAndAnwendenDevelopsTheSeries)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto window = hdrtest::makeTestWindow(dir, true);
    window->show();
    QApplication::processEvents();

    window->m_pExposureSeries = new CExposureSeries();
    ASSERT_TRUE(window->prepareExposureSeries());
    QVector<SExposure> records;
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop")));
    for (int i = 0; i < files.size() && i < 3; ++i)
    {
        SExposure record;
        record.m_sFilePath = files[i];
        records.append(record);
    }
    window->m_pExposureSeries->AddSeries(records);
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    ASSERT_TRUE(waitFor([&] { return !window->CalculationRunner()->IsBusy(); }));
    int w = 0, h = 0;
    const unsigned short* result = window->GetActualResultBuffer(&w, &h);
    ASSERT_NE(result, nullptr);
    const std::vector<unsigned short> before(result, result + (size_t)w * (size_t)h * 3);

    auto* raw = window->findChild<CRawModule*>(QStringLiteral("raw_adjust_window"));
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(window->rawModuleAct->isEnabled());
    bool opened = false;
    QTimer::singleShot(0, raw, [&] {
        ASSERT_TRUE(waitFor([&] {
            return raw->isVisible() && !raw->IsBusy() && !CRawModuleLabel::IsAnyCalculationRunning();
        }));
        opened = true;
        EXPECT_EQ(raw->GetExposureSeries()->GetCount(), 3);
        EXPECT_EQ(raw->GetImage()->GetShownPicture(), 2);
        // Brighter and warmer: two sliders let go.
        CRawModuleControls* controls = raw->GetControls();
        for (int i = 0; i < controls->GetSliderCount(); ++i)
        {
            const SRawModuleData::EValueFloat id = controls->GetSliderDescs().GetDesc(i).eValue;
            if (id == SRawModuleData::eEXPOSE_BRILLIANCE)
                controls->GetSlider(i)->SetValueFloat(0.75f, false);
            if (id == SRawModuleData::eWHITEBALANCE_TEMPERATURE)
                controls->GetSlider(i)->SetValueFloat(0.55f, false);
            ASSERT_TRUE(waitFor([&] { return !raw->IsBusy() && !CRawModuleLabel::IsAnyCalculationRunning(); }));
        }
        EXPECT_TRUE(controls->IsGroupModified(0));
        EXPECT_TRUE(controls->IsGroupModified(3));
        const QDir out(hdrtest::artefactDir(QStringLiteral("raw")));
        EXPECT_TRUE(raw->grab().toImage().save(out.filePath(QStringLiteral("rawadjust.png"))));
        ASSERT_TRUE(raw->GetApplyButton()->isEnabled());
        raw->GetApplyButton()->click();
    });
    window->rawModuleAct->trigger();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(raw->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The accepted record developed the exposures and merged again.
    ASSERT_TRUE(waitFor([&] { return !window->CalculationRunner()->IsBusy(); }));
    result = window->GetActualResultBuffer(&w, &h);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(before.size(), (size_t)w * (size_t)h * 3);
    double sumBefore = 0.0, sumAfter = 0.0;
    for (size_t i = 0; i < before.size(); ++i)
    {
        sumBefore += before[i];
        sumAfter += result[i];
    }
    EXPECT_NE(sumAfter, sumBefore);
}
