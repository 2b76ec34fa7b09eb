// The main window as the exposure dock's host: a weight preset chosen in the
// dock recomputes the weights and merges while the preset stays selected; a
// weight set by hand turns it into "custom"; the make-master button.
#include "mainwindow/hdrmainwindow.h"

#include "views/hdrexposuredockwidget.h"
#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrexposuregroupbox.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_settings.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Side of the square test pictures in pixels; the series and its texture have to agree on it.
constexpr int kDockHostSide = 300;

// Holds a main window over three exposures of differing brightness and weight, with the middle one
// as master. The series is created and deleted here, while the window only receives its raw
// pointer.
struct Window
{
    Window()
    {
        window = hdrtest::makeTestWindow(dir, true);

        series = new hdrtest::TestSeries(kDockHostSide, kDockHostSide);
        const hdrtest::Image base = hdrtest::makeTexture(kDockHostSide, kDockHostSide, 5);
        // The middle weight already equals the 0.5 of the equal preset, so only the outer two have
        // to move in the preset test.
        const float weights[3] = {0.2f, 0.5f, 0.9f};
        for (int i = 0; i < 3; ++i)
        {
            // Each exposure scales its own copy of the texture by 0.35, 0.65 or 0.95. The factors
            // stay below 1, so a 16-bit value cannot overflow.
            hdrtest::Image img = base;
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v * (0.35f + 0.3f * (float)i));
            series->add(img, -1.0f, weights[i]);
        }
        series->SetMaster(series->m_vExposures[1]);
        window->SetExposureSeries(series);
        window->prepareExposureSeries();
        window->updateDockWidgets(1);
        window->UpdateHDRForced(true);
        // The counter is global and the forced merge above belongs to the setup. Taking the
        // baseline last makes merges() count just what a test causes.
        merges0 = g_sMainWindowState.m_iHDRCounter;
    }
    ~Window()
    {
        // The window goes before the series it was given, so it never outlives the exposures. The
        // state reset below is process-wide and would otherwise carry over into the next test.
        window.reset();
        delete series;
        g_sImagePreviewState = SImagePreviewState();
        CPostProcessing::DeleteBuffer();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    int merges() const { return g_sMainWindowState.m_iHDRCounter - merges0; }
    HDRExposureDockWidget* dock() const { return window->ExposureSeriesDock(); }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    hdrtest::TestSeries* series = nullptr;
    int merges0 = 0;
};
}  // namespace

TEST(ExposureDockHost, PresetRecomputesAndStaysSelected)
{
    Window w;
    ASSERT_EQ(w.dock()->GroupBox(0)->Exposure(), w.series->m_vExposures[0]);
    // QComboBox signals only when its index changes, so the dock is put on custom first to make
    // the equal choice a real change.
    w.dock()->ResetPresetToIndex(HDRExposureDockWidget::ePresetCustom);
    w.dock()->PresetCombo()->setCurrentIndex(HDRExposureDockWidget::ePresetEqual);
    for (CExposure* e : w.series->m_vExposures)
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
    EXPECT_EQ(w.dock()->PresetIndex(), HDRExposureDockWidget::ePresetEqual);
    // One merge covers the whole series, although two weights moved (0.2 and 0.9 to 0.5).
    EXPECT_EQ(w.merges(), 1);
    // The entries show the new weights.
    EXPECT_EQ(w.dock()->GroupBox(0)->WeightSlider()->GetValueInt(), 50);
    EXPECT_EQ(w.dock()->GroupBox(2)->WeightSlider()->GetValueInt(), 50);

    // The same preset again changes nothing: no merge, still selected.
    w.dock()->ResetPresetToIndex(HDRExposureDockWidget::ePresetCustom);
    w.dock()->PresetCombo()->setCurrentIndex(HDRExposureDockWidget::ePresetEqual);
    EXPECT_EQ(w.merges(), 1);
    EXPECT_EQ(w.dock()->PresetIndex(), HDRExposureDockWidget::ePresetEqual);

    // A weight set by hand on an entry's slider: custom, and a merge.
    HDRSlider* slider = w.dock()->GroupBox(2)->WeightSlider();
    // The handler is called after the value is set, so it runs with 80 in the box, which must
    // arrive as weight 0.8.
    slider->SpinBox()->setValue(80);
    slider->spinboxUpdated();
    EXPECT_EQ(w.dock()->PresetIndex(), HDRExposureDockWidget::ePresetCustom);
    EXPECT_NEAR(w.series->m_vExposures[2]->m_fGlobalWeight, 0.8f, 1e-6f);
    // One merge from the first preset choice and one from the slider; the repeated preset added
    // none.
    EXPECT_EQ(w.merges(), 2);
}

TEST(ExposureDockHost, MakeMasterButtonMerges)
{
    Window w;
    HDRExposureGroupBox* box = w.dock()->GroupBox(2);
    // isHidden() reads the button's own flag, so the check does not depend on the dock being on
    // screen.
    ASSERT_FALSE(box->SetMasterButton()->isHidden());
    QTest::mouseClick(box->SetMasterButton(), Qt::LeftButton);
    EXPECT_EQ(w.series->m_pMaster, w.series->m_vExposures[2]);
    EXPECT_EQ(w.merges(), 1);
    // The entries follow: the new master's entry lost its buttons.
    EXPECT_TRUE(w.dock()->GroupBox(2)->SetMasterButton()->isHidden());
    // Exposure 1 was the master until the click, so its entry must offer the button again.
    EXPECT_FALSE(w.dock()->GroupBox(1)->SetMasterButton()->isHidden());
}
