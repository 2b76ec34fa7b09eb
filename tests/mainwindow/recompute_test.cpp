// The main window's result display and recompute controllers on a
// three-exposure 600 x 600 series: when a change merges or post-processes
// (counted through the window record's counters), the refresh button, the
// stage switch, the preview-mode switch, the progress delay, the buffer
// accessors, and the calculation runner that keeps the work off the GUI
// thread.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "engine/core/RV_records.h"
#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/openclmanager.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kRecomputeSide = 600;

// A window over a three-exposure series (dark, middle master, bright),
// merged once, in the exposure stage, real-time and preview mode on.
struct Recompute
{
    Recompute()
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        HDRDialogService::SetMessageAnswerer([this](const HDRDialogService::SMessageRequest& r) {
            messages << r.text;
            return QMessageBox::Ok;
        });
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTimeMode = true;
        previewMegapixels = RV_UI_GetPreviewSize();
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        // A preview smaller than the series, so that the two working sizes differ.
        RV_UI_SetPreviewSize(0.1f);
        // A 300 x 300 display area: the merge fits the preview size to it.
        g_sImagePreviewState = SImagePreviewState();
        g_sImagePreviewState.m_iScrollAreaRight = 299;
        g_sImagePreviewState.m_iScrollAreaBottom = 299;

        series = new hdrtest::TestSeries(kRecomputeSide, kRecomputeSide);
        const hdrtest::Image base = hdrtest::makeTexture(kRecomputeSide, kRecomputeSide, 7);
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
        merges0 = g_sMainWindowState.m_iHDRCounter;
        runs0 = g_sMainWindowState.m_iPostProcessingCounter;
    }
    ~Recompute()
    {
        window.reset();
        delete series;
        g_sImagePreviewState = SImagePreviewState();
        CPostProcessing::DeleteBuffer();
        RV_UI_SetPreviewSize(previewMegapixels);
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTimeMode = true;
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    int merges() const { return g_sMainWindowState.m_iHDRCounter - merges0; }
    int runs() const { return g_sMainWindowState.m_iPostProcessingCounter - runs0; }
    void resetCounts()
    {
        merges0 = g_sMainWindowState.m_iHDRCounter;
        runs0 = g_sMainWindowState.m_iPostProcessingCounter;
    }
    HDRImagePreview& preview() const { return *window->ImagePreview(); }
    bool refreshEnabled() const { return preview().GetRefreshButtonEnabled(); }
    void realTimeOff() { preview().RealTimeButton()->setChecked(false); }
    CPostProcessing* preset() const
    {
        return window->PresetsDock()->GetSelectedPresetGroupBox()->PostProcessing();
    }
    void toneMapping()
    {
        window->postProcessing();
        ASSERT_FALSE(window->IsExposureStage());
        ASSERT_EQ(window->CurrentPostProcessing(), preset());
        resetCounts();
    }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    QStringList messages;
    std::unique_ptr<HDRMainWindow> window;
    hdrtest::TestSeries* series = nullptr;
    std::vector<CExposure*> exposures;
    int merges0 = 0;
    int runs0 = 0;
    float previewMegapixels = 1.0f;
};

TEST(MainWindowRecompute, RealTimeWeightMergesOnlyOnChange)
{
    Recompute r;
    CExposure* e = r.exposures[0];
    r.window->globalWeightChanged(e, e->m_fGlobalWeight);
    EXPECT_EQ(r.merges(), 0);
    r.window->globalWeightChanged(e, 0.9f);
    EXPECT_EQ(r.merges(), 1);
    EXPECT_FALSE(r.refreshEnabled());
    // A hand-set weight turns the weight preset into the custom one.
    EXPECT_EQ(r.window->ExposureSeriesDock()->PresetIndex(), 0);
}

TEST(MainWindowRecompute, NonRealTimeWaitsForRefresh)
{
    Recompute r;
    r.realTimeOff();
    CExposure* e = r.exposures[2];
    r.window->activateExposure(e, false);
    r.window->activateExposure(e, true);
    EXPECT_EQ(r.merges(), 0);
    EXPECT_TRUE(r.refreshEnabled());
    r.window->refreshClicked();
    EXPECT_EQ(r.merges(), 1);
    EXPECT_FALSE(r.refreshEnabled());

    // A weight change followed by a no-op keeps the waiting change: the refresh merges it.
    r.resetCounts();
    r.window->globalWeightChanged(r.exposures[0], 0.8f);
    r.window->globalWeightChanged(r.exposures[1], r.exposures[1]->m_fGlobalWeight);
    EXPECT_EQ(r.merges(), 0);
    r.window->refreshClicked();
    EXPECT_EQ(r.merges(), 1);

    // A forced change (cleared de-ghosting maps) is not in the snapshot; the refresh still merges.
    r.resetCounts();
    r.window->DeGhostErase();
    EXPECT_EQ(r.merges(), 0);
    EXPECT_TRUE(r.refreshEnabled());
    r.window->globalWeightChanged(r.exposures[0], r.exposures[0]->m_fGlobalWeight);
    r.window->refreshClicked();
    EXPECT_EQ(r.merges(), 1);

    // Switching real-time mode on computes what waited.
    r.resetCounts();
    r.window->activateExposure(e, false);
    r.preview().RealTimeButton()->setChecked(true);
    EXPECT_EQ(r.merges(), 1);
    EXPECT_FALSE(r.refreshEnabled());
}

TEST(MainWindowRecompute, ExposureValueAndDelete)
{
    Recompute r;
    CExposure* master = r.exposures[1];
    ASSERT_FALSE(r.series->AddSynthetic(nullptr, -1.0f, true, false));
    CExposure* synthetic = r.series->m_vExposures.last();
    ASSERT_TRUE(synthetic->m_bSynthetic);
    r.resetCounts();
    // Preview mode: the synthetic exposure is computed at preview size.
    const size_t values = (size_t)synthetic->m_uiWidthPrev * synthetic->m_uiHeightPrev * 3;
    const std::vector<uint16_t> before(synthetic->m_pusBufferPrev, synthetic->m_pusBufferPrev + values);

    // The same value again does nothing.
    r.window->synExposureValueChanged(master, master->m_fExposureValue);
    EXPECT_EQ(r.merges(), 0);
    EXPECT_EQ(0, std::memcmp(before.data(), synthetic->m_pusBufferPrev, values * 2));

    // A new value on the master recomputes the synthetic exposures and merges.
    r.window->synExposureValueChanged(master, 0.7f);
    EXPECT_FLOAT_EQ(master->m_fExposureValue, 0.7f);
    EXPECT_NE(0, std::memcmp(before.data(), synthetic->m_pusBufferPrev, values * 2));
    EXPECT_EQ(r.merges(), 1);

    // Deleting the master is refused; the refresh button is disabled all the same.
    r.realTimeOff();
    r.window->globalWeightChanged(r.exposures[0], 0.3f);
    ASSERT_TRUE(r.refreshEnabled());
    const int count = r.series->m_vExposures.size();
    r.window->deleteExposure(master);
    EXPECT_EQ(r.series->m_vExposures.size(), count);
    EXPECT_EQ(r.series->m_pMaster, master);
    EXPECT_FALSE(r.refreshEnabled());

    // Deleting another exposure removes it.
    r.window->deleteExposure(synthetic);
    EXPECT_EQ(r.series->m_vExposures.size(), count - 1);
}

TEST(MainWindowRecompute, PostProcessingEditAndRefresh)
{
    Recompute r;
    r.toneMapping();
    r.realTimeOff();
    CPostProcessing* pp = r.preset();
    pp->m_bChanged = true;
    r.window->updateCurrentPostProcessing();
    EXPECT_EQ(r.runs(), 0);
    EXPECT_TRUE(r.refreshEnabled());
    EXPECT_TRUE(r.window->PresetsDock()->GetSelectedPresetGroupBox()->ResetButton()->isEnabled());
    r.window->refreshClicked();
    EXPECT_EQ(r.runs(), 1);
    EXPECT_FALSE(r.refreshEnabled());
    EXPECT_FALSE(pp->m_bChanged);
    EXPECT_FALSE(pp->m_bForceRecalc);

    // Real time: a change computes at once; the same tile clicked again only marks it.
    r.preview().RealTimeButton()->setChecked(true);
    r.resetCounts();
    pp->m_bChanged = true;
    r.window->updateCurrentPostProcessing();
    EXPECT_EQ(r.runs(), 1);
    HDRPresetGroupBox* tile = r.window->PresetsDock()->GetSelectedPresetGroupBox();
    r.window->updatePostProcessing(pp, tile);
    EXPECT_EQ(r.runs(), 1);
    EXPECT_TRUE(tile->IsCalculated());

    // Back to the exposure stage and to tone mapping again: the preset is computed afresh.
    r.window->editExposureLatitude();
    EXPECT_TRUE(r.window->IsExposureStage());
    EXPECT_EQ(r.window->CurrentPostProcessing(), nullptr);
    r.window->postProcessing();
    EXPECT_EQ(r.runs(), 2);
}

TEST(MainWindowRecompute, PreviewModeToggleRecomputesAtNewSize)
{
    Recompute r;
    r.toneMapping();
    const QSize previewSize((int)r.series->m_uiWidthPrev, (int)r.series->m_uiHeightPrev);
    ASSERT_LT(previewSize.width(), kRecomputeSide);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), previewSize);
    r.preview().ZoomSlider();  // the view starts fitted

    r.preview().PreviewModeButton()->setChecked(false);
    EXPECT_EQ(r.merges(), 1);
    EXPECT_EQ(r.runs(), 1);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(kRecomputeSide, kRecomputeSide));
    EXPECT_EQ(r.preview().GetZoomValue(), 100);
    EXPECT_EQ(r.preview().PictureWidth(), kRecomputeSide);
    EXPECT_FALSE(r.refreshEnabled());

    r.preview().PreviewModeButton()->setChecked(true);
    EXPECT_EQ(r.merges(), 2);
    EXPECT_EQ(r.runs(), 2);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), previewSize);
}

TEST(MainWindowRecompute, ProgressDelayFollowsPreviewMegapixels)
{
    Recompute r;
    const float previewSize = RV_UI_GetPreviewSize();
    RV_UI_SetPreviewSize(1.0f);
    COptions::getInstance()->m_bPreviewMode = false;
    const struct
    {
        unsigned w, h, delay;
    } cases[] = {{1000, 1000, 500}, {9901, 101, 0}, {600, 600, 500}, {2000, 1000, 0}};
    const unsigned w0 = r.series->m_uiWidth, h0 = r.series->m_uiHeight;
    for (const auto& c : cases)
    {
        r.series->m_uiWidth = c.w;
        r.series->m_uiHeight = c.h;
        EXPECT_EQ(r.window->getProgressThreadDelay(), c.delay) << c.w << " x " << c.h;
    }
    r.series->m_uiWidth = w0;
    r.series->m_uiHeight = h0;
    RV_UI_SetPreviewSize(previewSize);
    HDRMainWindow* w = r.window.get();
    w->SetExposureSeries(nullptr);
    EXPECT_EQ(w->getProgressThreadDelay(), 0u);
    w->SetExposureSeries(r.series);
}

TEST(MainWindowRecompute, BufferAccessorsFollowTheStage)
{
    Recompute r;
    HDRMainWindow& w = *r.window;
    int width = -1, height = -1;
    const QSize previewSize((int)r.series->m_uiWidthPrev, (int)r.series->m_uiHeightPrev);

    // Exposure stage: the merged and master working buffers; no post-processing buffer.
    EXPECT_EQ(w.GetActualHDRBuffer(&width, &height), r.series->m_pusBufferPrev);
    EXPECT_EQ(QSize(width, height), previewSize);
    EXPECT_EQ(w.GetActualMasterBuffer(&width, &height), r.exposures[1]->m_pusBufferPrev);
    EXPECT_EQ(w.GetActualResultBuffer(&width, &height), r.series->m_pusBufferPrev);
    EXPECT_EQ(w.GetActualPPBuffer(&width, &height), nullptr);
    EXPECT_EQ(QSize(width, height), QSize(0, 0));

    // Tone-mapping stage: the post-processing buffer with its own size.
    r.toneMapping();
    EXPECT_EQ(w.GetActualPPBuffer(&width, &height), CPostProcessing::GetBuffer());
    EXPECT_EQ(QSize(width, height), CPostProcessing::GetBufferSize());
    EXPECT_EQ(w.GetActualResultBuffer(&width, &height), CPostProcessing::GetBuffer());
    EXPECT_EQ(QSize(width, height), CPostProcessing::GetBufferSize());
    w.SetCurrentPostProcessing(nullptr);
    EXPECT_EQ(w.GetActualPPBuffer(&width, &height), nullptr);
    EXPECT_EQ(w.GetActualResultBuffer(&width, &height), CPostProcessing::GetBuffer());
    // No buffer at all: null, never the working size with another buffer.
    CPostProcessing::DeleteBuffer();
    EXPECT_EQ(w.GetActualResultBuffer(&width, &height), nullptr);
    EXPECT_EQ(QSize(width, height), QSize(0, 0));

    // Without a series every accessor gives null and 0 x 0, every picture a null pixmap.
    w.SetExposureSeries(nullptr);
    using Accessor = unsigned short* (HDRMainWindow::*)(int*, int*);
    for (Accessor a : {&HDRMainWindow::GetActualMasterBuffer, &HDRMainWindow::GetActualHDRBuffer,
                       &HDRMainWindow::GetActualPPBuffer, &HDRMainWindow::GetActualResultBuffer})
    {
        width = height = -1;
        EXPECT_EQ((w.*a)(&width, &height), nullptr);
        EXPECT_EQ(QSize(width, height), QSize(0, 0));
    }
    EXPECT_TRUE(w.GetSourceImage().isNull());
    w.SetExposureSeries(r.series);
}

TEST(MainWindowRecompute, DisplayedExposureToggles)
{
    Recompute r;
    HDRMainWindow& w = *r.window;
    CExposure* e = r.exposures[0];
    w.displayExposureColour(e);
    EXPECT_EQ(w.DisplayedExposure(), e);
    EXPECT_TRUE(w.DisplayedExposureColour());
    EXPECT_EQ(w.ExifDock()->ShownExposure(), e);
    w.displayExposureWeightmap(e);
    EXPECT_EQ(w.DisplayedExposure(), e);
    EXPECT_FALSE(w.DisplayedExposureColour());
    // The same form twice returns to the series picture.
    w.displayExposureWeightmap(e);
    EXPECT_EQ(w.DisplayedExposure(), nullptr);
    EXPECT_EQ(w.ExifDock()->ShownExposure(), r.exposures[1]);
    EXPECT_FALSE(r.preview().IsCleared());

    // A series without exposures: preview cleared, series actions off.
    for (CExposure* x : r.exposures)
        r.series->m_vExposures.removeOne(x);
    w.updateExposureDisplay(false, true, false);
    EXPECT_TRUE(r.preview().IsCleared());
    EXPECT_FALSE(w.Actions().postProcessingAct->isEnabled());
    EXPECT_FALSE(w.Actions().saveResultImageAct->isEnabled());
    for (CExposure* x : r.exposures)
        r.series->m_vExposures.append(x);
    w.updateExposureDisplay(false, true, false);
    EXPECT_TRUE(w.Actions().postProcessingAct->isEnabled());
}

TEST(MainWindowRecompute, ResultBufferAllocationFailureIsReported)
{
    Recompute r;
    r.toneMapping();
    CPostProcessing* pp = r.preset();
    CPostProcessing::DeleteBuffer();
    r.window->PresetsDock()->SetSelectedPresetGroupBox(nullptr);  // no tile render
    pp->m_bChanged = true;
    {
        hdrtest::FailAllocations fail(0);
        r.window->updateCurrentPostProcessing();
    }
    EXPECT_EQ(r.messages.size(), 1);
    int width = -1, height = -1;
    EXPECT_EQ(r.window->GetActualResultBuffer(&width, &height), nullptr);
    // The next run works again.
    pp->m_bChanged = true;
    r.window->updateCurrentPostProcessing();
    EXPECT_NE(r.window->GetActualResultBuffer(&width, &height), nullptr);
}

TEST(MainWindowRecompute, RequestsDuringARunWaitAndCloseIsRefused)
{
    Recompute r;
    CExposure* e = r.exposures[0];
    bool closed = true;
    std::atomic<bool> release{false};
    QTimer::singleShot(0, [&] {
        // From the event loop that runs while the work goes on: deferred, not run beside it.
        r.window->globalWeightChanged(e, 0.85f);
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
        closed = r.window->close();
        release = true;
    });
    r.window->CalculationRunner()->Run(
        [&] {
            while (!release)
                QThread::msleep(1);
        },
        false);
    EXPECT_FALSE(closed);
    EXPECT_EQ(r.merges(), 0);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.85f);
    EXPECT_EQ(r.merges(), 1);
}

TEST(CalculationRunner, WorkRunsOffTheGuiThreadAndNewerRequestsSupersedePreviewRuns)
{
    HDRCalculationRunner runner;
    QThread* worker = nullptr;
    EXPECT_TRUE(runner.Run([&] { worker = QThread::currentThread(); }, false));
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_FALSE(runner.Defer(QStringLiteral("k"), [] {}));  // idle: run now

    // A supersedable run is asked to stop by a newer request, which runs after it;
    // requests with the same key collapse to the newest.
    std::vector<int> ran;
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(runner.Defer(QStringLiteral("slider"), [&] { ran.push_back(1); }));
        EXPECT_TRUE(runner.Defer(QStringLiteral("slider"), [&] { ran.push_back(2); }));
        EXPECT_TRUE(runner.Defer(QString(), [&] { ran.push_back(3); }));
    });
    const bool completed = runner.Run(
        [] {
            while (RV_UI_GetIsCalculatingCancelRequest() == 0)
                QThread::msleep(1);
        },
        true);
    EXPECT_FALSE(completed);
    EXPECT_EQ(RV_UI_GetIsCalculatingCancelRequest(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));

    // A merge is never cancelled: the request waits for it.
    bool later = false;
    std::atomic<bool> cancelSeen{false};
    QTimer::singleShot(10, [&] { runner.Defer(QStringLiteral("x"), [&] { later = true; }); });
    EXPECT_TRUE(runner.Run(
        [&] {
            QThread::msleep(60);
            cancelSeen = RV_UI_GetIsCalculatingCancelRequest() != 0;
        },
        false));
    EXPECT_FALSE(cancelSeen);
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
}

// A dispatcher that holds the first kernel call of the given width until the
// test lets it go, so the GUI thread can act while that run is under way.
std::atomic<int> s_holdWidth{0};
std::atomic<bool> s_held{false};
std::atomic<bool> s_release{false};
RV_KernelDispatcher s_nextDispatcher = nullptr;

int holdingDispatch(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                    uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                    RV_Params* params, int category, float progressStart, float progressRange)
{
    if ((int)width == s_holdWidth.load() && !s_held.exchange(true))
        while (!s_release.load())
            QThread::msleep(1);
    return s_nextDispatcher(kernel, width, height, source, destination, sourcePixelSize, destinationPixelSize,
                            params, category, progressStart, progressRange);
}

SOperator chainOperator(const char* kernel, std::initializer_list<float> sliders)
{
    SOperator op;
    op.Kernel = QString::fromLatin1(kernel);
    for (float v : sliders)
    {
        SParameter p;
        p.pfValues[0] = v;
        op.vParameters.append(p);
    }
    return op;
}

// The running post-processing works on its own copy of the preset: slider
// values the GUI thread changes while it runs reach the next run, not this one.
// The run is held at its first kernel while the GUI thread moves the channel
// gamma's red slider (0.5 leaves the picture as it is, 0.9 brightens red).
TEST(MainWindowRecompute, SlidersMovedDuringARunReachTheNextRunOnly)
{
    Recompute r;
    r.toneMapping();
    CPostProcessing* pp = r.preset();
    pp->m_vOperators = {chainOperator("RV_calcPixelSharpen", {0.5f}),
                        chainOperator("RV_calcPixelGammaColor", {0.3f, 0.5f, 0.5f})};
    float& strength = pp->m_vOperators[1].vParameters[0].pfValues[0];
    auto result = [] {
        const QSize size = CPostProcessing::GetBufferSize();
        const unsigned short* b = CPostProcessing::GetBuffer();
        return b ? std::vector<unsigned short>(b, b + (size_t)size.width() * size.height() * 3)
                 : std::vector<unsigned short>();
    };
    auto run = [&] {
        pp->m_bChanged = true;
        r.window->updateCurrentPostProcessing();
        return result();
    };
    const std::vector<unsigned short> started = run();
    ASSERT_FALSE(started.empty());
    strength = 0.9f;
    const std::vector<unsigned short> moved = run();
    ASSERT_NE(started, moved) << "the slider must change the picture";
    strength = 0.3f;

    s_holdWidth = CPostProcessing::GetBufferSize().width();
    s_held = false;
    s_release = false;
    s_nextDispatcher = OpenCLManager::SetKernelDispatcher(&holdingDispatch);
    QTimer gui;
    gui.setInterval(1);
    QObject::connect(&gui, &QTimer::timeout, [&] {
        if (!s_held.load())
            return;
        gui.stop();
        // What the dock's slider does: the new value into the preset, the preset marked changed.
        strength = 0.9f;
        pp->m_bChanged = true;
        s_release = true;
    });
    gui.start();
    pp->m_bChanged = true;
    r.window->updateCurrentPostProcessing();
    OpenCLManager::SetKernelDispatcher(s_nextDispatcher);
    ASSERT_TRUE(s_held.load());
    EXPECT_TRUE(result() == started) << "the run computed with the values it started with";
    EXPECT_FLOAT_EQ(strength, 0.9f);
    EXPECT_TRUE(pp->m_bChanged) << "the edit made during the run is computed next";
    EXPECT_TRUE(run() == moved);
}
}  // namespace
