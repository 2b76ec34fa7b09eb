// The merge operator dock inside the main window, over a three-exposure
// series: which dock changes merge (counted through the window record), that
// the series takes the dock's kernel and parameter block, that the black-and-
// white point reaches the merge, the automatic compression, the
// dynamic-range label and the safety question of the de-ghosting switch.
#include "mainwindow/hdrmainwindow.h"

#include "model/hdroperatordockstate.h"
#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "operators/hdroperatordockwidget.h"
#include "settings/hdroptionswindow.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kOperatorDockSide = 240;

struct DockInWindow
{
    DockInWindow()
    {
        window = hdrtest::makeTestWindow(dir, false);
        dock = window->HDROperatorDock();

        series = new hdrtest::TestSeries(kOperatorDockSide, kOperatorDockSide);
        const hdrtest::Image base = hdrtest::makeTexture(kOperatorDockSide, kOperatorDockSide, 11);
        for (float gain : {0.3f, 0.6f, 1.0f})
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
        merges0 = g_sMainWindowState.m_iHDRCounter;
    }
    ~DockInWindow()
    {
        window.reset();
        delete series;
        g_sImagePreviewState = SImagePreviewState();
        g_sHDROperatorDockState = SHDROperatorDockState();
        COptions::getInstance()->m_bPreviewMode = true;
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    int merges() const { return g_sMainWindowState.m_iHDRCounter - merges0; }
    std::vector<uint16_t> merged()
    {
        int w = 0, h = 0;
        const unsigned short* p = window->GetActualHDRBuffer(&w, &h);
        return p ? std::vector<uint16_t>(p, p + size_t(w) * size_t(h) * 3) : std::vector<uint16_t>();
    }
    HDRSlider* slider(int row, int slot) const { return dock->m_pppParameterSliders[row][slot]; }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    HDROperatorDockWidget* dock = nullptr;
    hdrtest::TestSeries* series = nullptr;
    std::vector<CExposure*> exposures;
    int merges0 = 0;
};
}  // namespace

TEST(MainWindowOperatorDock, StartsOnEntropyAndTheSeriesTakesItsBlock)
{
    DockInWindow t;
    EXPECT_EQ(g_pHDROperatorDockWidget, t.dock);
    EXPECT_EQ(t.dock->m_pOperatorListWidget->currentRow(), 1);  // the start-up reset
    EXPECT_EQ(t.series->m_sHDRKernel, QStringLiteral("RV_calcPixelFastHDRentropy"));
    EXPECT_EQ(t.series->m_afHDRParams[3][0], 0.5f);
    EXPECT_EQ(t.series->m_afHDRParams[4][0], 0.5f);
    EXPECT_EQ(t.series->m_afHDRParams[0][0], 0.0f);

    // A user step on "Glättung": one merge with the new value.
    t.slider(1, 4)->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(t.merges(), 1);
    EXPECT_EQ(t.series->m_afHDRParams[4][0], t.slider(1, 4)->GetValueF());
    EXPECT_EQ(t.dock->m_pPresetComboBox->currentIndex(), 0);

    // A preset that changes the operator merges once, though the dock reports twice.
    QSignalSpy updated(t.dock, &HDROperatorDockWidget::operatorUpdated);
    t.dock->m_pPresetComboBox->setCurrentIndex(
        t.dock->m_pPresetComboBox->findText(QStringLiteral("HDR Preset LumDist weich")));
    EXPECT_EQ(updated.count(), 2);
    EXPECT_EQ(t.merges(), 2);
    EXPECT_EQ(t.series->m_sHDRKernel, QStringLiteral("RV_calcPixelFastHDRdistance"));
    EXPECT_EQ(t.series->m_afHDRParams[1][0], 0.5f);
}

TEST(MainWindowOperatorDock, BlackWhitePointForcesAMergeThatUsesIt)
{
    DockInWindow t;
    ASSERT_TRUE(t.dock->m_pBWCheckBox->isChecked());
    const std::vector<uint16_t> withPoint = t.merged();
    t.dock->m_pBWCheckBox->click();
    EXPECT_EQ(t.merges(), 1);
    const std::vector<uint16_t> without = t.merged();
    ASSERT_EQ(withPoint.size(), without.size());
    EXPECT_NE(withPoint, without);
    t.dock->m_pBWCheckBox->click();
    EXPECT_EQ(t.merges(), 2);
    EXPECT_EQ(t.merged(), withPoint);
}

TEST(MainWindowOperatorDock, OptimalCompressionMergesUntilTheBrightnessSettles)
{
    DockInWindow t;
    QSignalSpy forced(t.dock, &HDROperatorDockWidget::operatorUpdatedForced);
    t.dock->m_pSigmoidOptimalButton->click();
    EXPECT_GE(t.merges(), 2);
    EXPECT_LE(t.merges(), 10);
    EXPECT_EQ(t.merges(), forced.count());
    EXPECT_NE(t.dock->m_pSigmoidSlider->GetValueF(), 0.5f);
    EXPECT_EQ(g_sHDROperatorDockState.m_fSigmoidSlider, t.dock->m_pSigmoidSlider->GetValueF());

    t.series->m_fHDRContrast = 1000.0f;
    t.dock->UpdateHDRContrastLabel();
    EXPECT_EQ(t.dock->m_pHDRContrastLabel->text(), QStringLiteral("Dynamik: 1000:1 ( 9.97 EV)"));
}

// The dock asks the window whether the settings want a safety question before
// the de-ghosting switch drops the painted weights.
TEST(MainWindowOperatorDock, DeGhostSwitchAsksOnlyWhenTheSettingsSaySo)
{
    DockInWindow t;
    t.window->show();
    QApplication::processEvents();
    // The dock keeps the group hidden; its switch answers only while shown.
    QGroupBox* box = t.dock->m_pDeGhostGroupBox;
    box->show();
    ASSERT_TRUE(box->isVisible());
    QStringList asked;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        asked << r.title;
        return false;
    });
    for (bool safety : {true, false})
    {
        SCOPED_TRACE(safety);
        asked.clear();
        t.window->OptionsWindow()->m_pSafetyQueriesCheckBox->setChecked(safety);
        box->setChecked(false);
        Q_EMIT box->clicked(false);
        EXPECT_EQ(asked, safety ? QStringList{QStringLiteral("automatische Geisterbildkorrektur deaktivieren?")}
                                : QStringList());
        // Declined: the switch is back on; without the question it stays off.
        EXPECT_EQ(box->isChecked(), safety);
        box->setChecked(true);
    }
}
