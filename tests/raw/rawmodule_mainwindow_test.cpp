// The RAW adjust window through the real main window: its action opens the
// window over a real merged series, the previews are developed by the
// series' own chain, a picture of the window is kept for a person to look at
// (<temp>/hdrtessaly-tests/raw/rawadjust.png), the camera's profile is made
// in the home folder and selected, and "Anwenden" develops every exposure
// with exactly the window's 200-byte record so that the merged result
// changes.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "raw/hdrrawmodule.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "raw/rawmodulecontrols.h"
#include "raw/rawmoduleimage.h"
#include "raw/rawmoduleoptions.h"
#include "raw/rawmoduleprofilecontrols.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "widgets/GUI_Slider.h"

#include <QVector>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
bool waitFor(const std::function<bool()>& done)
{
    return hdrtest::waitUntil(done, QStringLiteral("the development to end"));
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

    window->SetExposureSeries(new CExposureSeries());
    ASSERT_TRUE(window->prepareExposureSeries());
    QVector<SExposure> records;
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop")));
    for (int i = 0; i < files.size() && i < 3; ++i)
    {
        SExposure record;
        record.m_sFilePath = files[i];
        records.append(record);
    }
    window->ExposureSeries()->AddSeries(records);
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    ASSERT_TRUE(waitFor([&] { return !window->CalculationRunner()->IsBusy(); }));
    int w = 0, h = 0;
    const unsigned short* result = window->GetActualResultBuffer(&w, &h);
    ASSERT_NE(result, nullptr);
    const std::vector<unsigned short> before(result, result + (size_t)w * (size_t)h * 3);

    auto* raw = window->findChild<CRawModule*>(QStringLiteral("raw_adjust_window"));
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(window->Actions().rawModuleAct->isEnabled());
    // The master exposure as it was, to develop it here with the handed record.
    CExposure* master = window->ExposureSeries()->m_pMaster;
    ASSERT_NE(master, nullptr);
    std::vector<unsigned short> developed(master->m_pusBuffer,
                                          master->m_pusBuffer + (size_t)master->m_uiWidth * master->m_uiHeight * 3);
    RV_RAWADJUST_DATA handed{};
    static_assert(sizeof(handed) == 200, "the adjustment record is 200 bytes");
    bool opened = false;
    QTimer::singleShot(0, raw, [&] {
        ASSERT_TRUE(waitFor([&] {
            return raw->isVisible() && !raw->IsBusy() && !CRawModuleLabel::IsAnyCalculationRunning();
        }));
        opened = true;
        // The camera's profile, made in the temporary home and selected.
        const QString profile = window->ExposureSeries()->GetProfileName(true);
        EXPECT_TRUE(QFile::exists(CRawModuleProfile::GetDirName() + CRawModuleProfile::FileNameFor(profile)));
        EXPECT_TRUE(CRawModuleProfile::GetDirName().startsWith(home.path()));
        EXPECT_EQ(raw->GetProfileControls()->GetProfileList()->currentText(), profile);
        EXPECT_EQ(raw->GetCurrentData().strName, profile);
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
        // Four screen pixels per picture pixel around a point, with the grid
        // (rawadjust_zoom.png), then back to fit.
        CRawModuleImage* image = raw->GetImage();
        raw->GetTopControls()->GetGridButton()->click();
        image->SetZoom(QPointF(0.3, 0.6), 4.0f);
        image->update();
        QApplication::processEvents();
        EXPECT_GT(image->GetZoomFactor(), 1.0f);
        EXPECT_TRUE(raw->grab().toImage().save(out.filePath(QStringLiteral("rawadjust_zoom.png"))));
        image->SetZoomFactor(1.0f);
        raw->GetTopControls()->GetGridButton()->click();
        ASSERT_TRUE(raw->GetApplyButton()->isEnabled());
        handed = raw->GetCurrentData().GetAdjustData();
        EXPECT_EQ(std::memcmp(&handed, &raw->GetCurrentData(), sizeof(handed)), 0);
        raw->GetApplyButton()->click();
    });
    window->Actions().rawModuleAct->trigger();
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

    // The master was developed with exactly the window's record.
    window->ExposureSeries()->CalcRAWAdjustOnBuffer(handed, master->m_uiWidth, master->m_uiHeight, developed.data(),
                                                     developed.data(), -1, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(std::memcmp(developed.data(), master->m_pusBuffer, developed.size() * sizeof(unsigned short)), 0);
}
