// The main window applies an accepted RAW adjust record to every exposure of
// the series and merges again (the recompute step after a change of the
// series' pixels); a neutral record leaves the merge as it was.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Side in pixels of the square test pictures. The fixture and the buffer copies share it, so one
// buffer holds 200 * 200 * 3 = 120000 values.
constexpr int kRawAdjustSide = 200;

// Starts with 0.5 in every slot and then overwrites the slots whose neutral value differs, so the
// loop has to come first. A slot not named below stays at 0.5.
RV_RAWADJUST_DATA neutralRecord()
{
    RV_RAWADJUST_DATA d{};
    for (float& v : d.values)
        v = 0.5f;
    d.values[eWHITEBALANCE_TEMPERATURE] = 0.34814814f;
    d.values[eWHITEBALANCE_RED] = d.values[eWHITEBALANCE_GREEN] = d.values[eWHITEBALANCE_BLUE] = 1.0f;
    for (int k : {eDENOISE_NOISE, eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eEXPOSE_BRILLIANCE,
                  eEXPOSE_BLACKPOINT, eCOLOR_ABERRATION})
        d.values[k] = 0.0f;
    d.values[eDENOISE_QUALITY] = 2.0f / 9.0f;
    d.values[eEXPOSE_WHITEPOINT] = 1.0f;
    d.values[eDETAIL_CLARITY] = d.values[eDETAIL_MICRODETAIL] = 0.25f;
    return d;
}

// A window over a three-exposure series, merged once at full size, in the exposure stage.
struct RawAdjustWindow
{
    // The order matters: the shortcuts file and the dialog answerers are set before the window is
    // created, and the series is filled and has its master before the window gets it. The forced
    // update at the end does the first merge, so a test starts with a filled result.
    RawAdjustWindow()
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        // Fixed answers stand in for a user; a dialog that waited for a click would stall the
        // test.
        HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
        COptions::getInstance()->m_bPreviewMode = false;
        COptions::getInstance()->m_bRealTimeMode = true;
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        g_sImagePreviewState = SImagePreviewState();
        g_sImagePreviewState.m_iScrollAreaRight = 299;
        g_sImagePreviewState.m_iScrollAreaBottom = 299;
        series = new hdrtest::TestSeries(kRawAdjustSide, kRawAdjustSide);
        const hdrtest::Image base = hdrtest::makeTexture(kRawAdjustSide, kRawAdjustSide, 11);
        // Each exposure scales a fresh copy of base, so the gains don't compound. The cast
        // truncates: a value of 101 becomes 35, 70 and 101. With no gain above 1, nothing
        // overflows 16 bits.
        for (float gain : {0.35f, 0.7f, 1.0f})
        {
            hdrtest::Image img = base;
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v * gain);
            exposures.push_back(series->add(img));
        }
        series->SetMaster(exposures[1]);
        window->SetExposureSeries(series);
        window->prepareExposureSeries();
        window->updateDockWidgets(1);
        window->UpdateHDRForced(true);
    }
    ~RawAdjustWindow()
    {
        // The window goes before the series because it was handed the raw series pointer. The
        // lines after that reset process-wide state that later tests would otherwise inherit.
        window.reset();
        delete series;
        g_sImagePreviewState = SImagePreviewState();
        CPostProcessing::DeleteBuffer();
        COptions::getInstance()->m_bPreviewMode = true;
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    // Returns a copy, so a picture taken earlier survives the next merge. The series buffer must
    // not be null.
    std::vector<uint16_t> result() const
    {
        return std::vector<uint16_t>(series->m_pusBuffer, series->m_pusBuffer + (size_t)kRawAdjustSide * kRawAdjustSide * 3);
    }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    // Owned by the fixture and deleted in its destructor.
    hdrtest::TestSeries* series = nullptr;
    std::vector<CExposure*> exposures;
};

// Summed in double, since 120000 values of up to 65535 exceed 32 bits. An empty vector would give
// NaN.
double mean(const std::vector<uint16_t>& v)
{
    double sum = 0.0;
    for (uint16_t x : v)
        sum += x;
    return sum / (double)v.size();
}
}  // namespace

TEST(MainWindowRAWAdjust, AcceptedRecordDevelopsEveryExposureAndMergesAgain)
{
    RawAdjustWindow r;
    ASSERT_TRUE(r.series->m_pusBuffer);
    const std::vector<uint16_t> before = r.result();
    const std::vector<uint16_t> master(r.exposures[1]->m_pusBuffer,
                                       r.exposures[1]->m_pusBuffer + (size_t)kRawAdjustSide * kRawAdjustSide * 3);
    // Read after the fixture's own merge, so the checks below count only merges caused by the
    // test.
    const int merges = g_sMainWindowState.m_iHDRCounter;

    // Neutral: merged again, the same picture.
    r.window->UpdateRAWAdjust(neutralRecord());
    EXPECT_EQ(g_sMainWindowState.m_iHDRCounter, merges + 1);
    EXPECT_EQ(r.result(), before);

    // Brighter: every exposure and the merge.
    RV_RAWADJUST_DATA bright = neutralRecord();
    // Only this slot differs from the neutral record, 0.8 instead of 0.5, so the brightening comes
    // from it alone.
    bright.values[eEXPOSE_GAMMA] = 0.8f;
    r.window->UpdateRAWAdjust(bright);
    EXPECT_EQ(g_sMainWindowState.m_iHDRCounter, merges + 2);
    const std::vector<uint16_t> master2(r.exposures[1]->m_pusBuffer,
                                        r.exposures[1]->m_pusBuffer + (size_t)kRawAdjustSide * kRawAdjustSide * 3);
    // The margins rule out rounding noise: a master mean of 20000 has to rise above 21000, a merge
    // mean of 20000 above 20400.
    EXPECT_GT(mean(master2), mean(master) * 1.05);
    EXPECT_GT(mean(r.result()), mean(before) * 1.02);

    // Without a series nothing happens.
    CExposureSeries* series = r.window->ExposureSeries();
    r.window->SetExposureSeries(nullptr);
    r.window->UpdateRAWAdjust(bright);
    r.window->geometryClicked();
    EXPECT_EQ(g_sMainWindowState.m_iHDRCounter, merges + 2);
    // Puts the series back so that teardown finds the window as the fixture set it up.
    r.window->SetExposureSeries(series);
}
