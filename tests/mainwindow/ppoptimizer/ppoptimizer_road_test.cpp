// The optimizer, the expert information and the export buttons in the real
// main window: on merged real series the noise channel changes the result
// and its optimum follows the picture; saving the result teaches the
// optimizer ("optimizer.ini"); the export button of the application that
// handed the images over appears and a new project hides it; the batch
// window switches the channels and puts them back when it closes.
#include "mainwindow/hdrmainwindow.h"

#include "batch/hdrbatchwindow.h"
#include "engine/core/RV_settings.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "model/rawdevelopmentstate.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/hdrfolders.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Dock = HDRPostProcessingDockWidget;

std::vector<unsigned short> resultCopy(HDRMainWindow& w, int* width, int* height)
{
    const unsigned short* buffer = w.GetActualResultBuffer(width, height);
    // The sizes are checked as well, since a negative value cast to size_t would become an
    // enormous length.
    if (!buffer || *width <= 0 || *height <= 0)
        return {};
    return std::vector<unsigned short>(buffer, buffer + (size_t)*width * (size_t)*height * 3);
}

double meanAbsDifference(const std::vector<unsigned short>& a, const std::vector<unsigned short>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::fabs((double)a[i] - (double)b[i]);
    return sum / (double)a.size();
}

void savePicture(const std::vector<unsigned short>& p, int width, int height, const QString& name)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
    {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            row[x] = (uchar)(p[(size_t)y * width * 3 + x] >> 8);
    }
    image.save(QDir(hdrtest::artefactDir(QStringLiteral("PPOptimizer"))).filePath(name));
}

// Lets the optima that a worker's run handed in reach the dock.
void settle()
{
    // Several passes, because handling one event may post another that only the next pass
    // delivers.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Builds a window for each test and can load one series after another in it. Tests that need no
// pictures use the window without calling load().
class PPOptimizerRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPreview = RV_UI_GetPreviewSize();
        RV_UI_SetPreviewSize(0.3f);
        window = hdrtest::makeTestWindow(dir, true);
        raw.state().m_bShowAgainCheckBox = false;
    }
    void TearDown() override
    {
        if (window)
            window->newProject();
        window.reset();
        CPostProcessing::DeleteBuffer();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetMessageAnswerer(nullptr);
        RV_UI_SetPreviewSize(savedPreview);
        COptions::getInstance()->m_bPreviewMode = false;
    }
    // Loads three exposures of a series and shows the first preset's result.
    bool load(const char* name, std::initializer_list<const char*> pictures)
    {
        // A second series in the same test starts from a new project. Otherwise the wait below
        // would end at once on the old series.
        if (w().ExposureSeries())
            w().newProject();
        const QDir series(hdrtest::sharedSeriesDir(QLatin1String(name)));
        QStringList files;
        for (const char* picture : pictures)
            files << series.absoluteFilePath(QLatin1String(picture));
        w().OptionsWindow()->m_pImportPreparationCheckBox->setChecked(false);
        w().InterpretReceivedMessage(files.join(QLatin1Char(' ')));
        for (int i = 0; i < 600 && !w().ExposureSeries(); ++i)
            QTest::qWait(50);
        if (!w().ExposureSeries())
            return false;
        w().Actions().postProcessingAct->trigger();
        // The estimates arrive through the event queue, so they are delivered before a test reads
        // the optimum of a channel.
        settle();
        return !w().IsExposureStage() && w().CurrentPostProcessing();
    }
    HDRMainWindow& w() { return *window; }
    Dock* dock() { return w().PostProcessingDock(); }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> window;
    float savedPreview = 0.0f;
};
}  // namespace

TEST_F(PPOptimizerRoad, TheNoiseChannelChangesTheResultAndItsOptimumFollowsThePicture)
{
    // Both series are checked up front, so the test is skipped as a whole rather than stopping
    // halfway through.
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    HDR_SKIP_WITHOUT_SERIES("taipei");
    ASSERT_TRUE(load("living_room1", {"DSC_0070.png", "DSC_0073.png", "DSC_0076.png"}));
    Dock* d = dock();
    ASSERT_TRUE(d->m_pFinishModeButton->isChecked());
    EXPECT_TRUE(d->m_pOptimizerGroupBox->isVisibleTo(d));
    int width = 0, height = 0;
    // This first result still has the channels on. It is the reference for what switching them off
    // changes.
    const std::vector<unsigned short> optimised = resultCopy(w(), &width, &height);
    ASSERT_FALSE(optimised.empty());
    savePicture(optimised, width, height, QStringLiteral("living_room_optimised.png"));

    // One click switches every channel off, and the result is then the plain picture that the
    // single channel is measured against.
    d->m_pOptimizeAllInActiveButton->click();
    const std::vector<unsigned short> plain = resultCopy(w(), &width, &height);
    savePicture(plain, width, height, QStringLiteral("living_room_plain.png"));
    EXPECT_GT(meanAbsDifference(plain, optimised), 20.0) << "the five channels change the picture";

    // Only noise reduction comes back on, so any difference from the plain picture is due to this
    // channel.
    d->m_aOptimizerChannels[Dock::eOptimizeDenoise].pButton->click();
    settle();
    const std::vector<unsigned short> denoised = resultCopy(w(), &width, &height);
    savePicture(denoised, width, height, QStringLiteral("living_room_denoised.png"));
    EXPECT_GT(meanAbsDifference(plain, denoised), 1.0) << "noise reduction on";
    const float first = d->m_aOptimizerChannels[Dock::eOptimizeDenoise].fOptimum;
    EXPECT_NE(first, 0.5f) << "the estimate reached the dock";
    // The slider counts in hundredths: an optimum of 0.42 puts its centre at 42, give or take one
    // for rounding.
    EXPECT_NEAR(d->m_aOptimizerChannels[Dock::eOptimizeDenoise].pSlider->GetCenterValueInt(), first * 100.0f, 1.0f);

    // The user moves the slider: the offset reaches the next run.
    HDRSlider* slider = d->m_aOptimizerChannels[Dock::eOptimizeDenoise].pSlider;
    // The new value stays within the slider's upper end: 0.3 becomes 0.7, while 0.8 would stop at
    // 1.0.
    slider->SetValueF(std::min(1.0f, first + 0.4f));
    // The value was set from code, so the update is sent by hand, as it would follow a user's
    // move.
    slider->EmitValueUpdated();
    settle();
    const std::vector<unsigned short> stronger = resultCopy(w(), &width, &height);
    EXPECT_GT(meanAbsDifference(stronger, denoised), 0.5);

    // Another series: another estimate.
    ASSERT_TRUE(load("taipei", {"DSC_0059.png", "DSC_0062.png", "DSC_0065.png"}));
    d = dock();
    const float second = d->m_aOptimizerChannels[Dock::eOptimizeDenoise].fOptimum;
    EXPECT_NE(second, first);
    // Asks for a clear gap on top of plain inequality, so float noise between two runs cannot pass
    // as a new estimate.
    EXPECT_GT(std::fabs(second - first), 0.005f) << first << " " << second;
}

TEST(PPOptimizerSaving, SavingTheResultTeachesTheOptimizer)
{
    // Declared first, so it is in place before the window is built and goes away after it.
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const QString shortcuts = dir.filePath(QStringLiteral("shortcuts.ini"));
    // The temporary QFile creates an empty file and closes it again at the end of the statement.
    QFile(shortcuts).open(QIODevice::WriteOnly);
    hdrtest::ToneMappingWindow road(240, 160, shortcuts);
    HDRMainWindow& mw = *road.window;
    Dock* d = mw.PostProcessingDock();
    d->m_aOptimizerChannels[Dock::eOptimizeGamma].pButton->click();  // off
    // Written straight into the channel, without the slider. Saving has to turn this offset into
    // the trend checked below.
    d->m_aOptimizerChannels[Dock::eOptimizeColor].fOffset = 0.25f;
    const QString picture = dir.filePath(QStringLiteral("result.tif"));
    // Answers the file dialog with the target path. The hook refers to a local string, so it is
    // removed as soon as the action has returned.
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest&) { return QStringList{picture}; });
    // A disabled QAction ignores trigger(), so the action is enabled first.
    mw.Actions().saveResultImageAct->setEnabled(true);
    mw.Actions().saveResultImageAct->trigger();
    HDRDialogService::SetFileAnswerer(nullptr);
    EXPECT_TRUE(QFile::exists(picture));

    // Reads the ini file with a QSettings object of its own, so the checks cover what was stored
    // and not only the dock's fields.
    QSettings s(HDRFolders::UserDataFolder() + QStringLiteral("optimizer.ini"), QSettings::IniFormat);
    // One saving counts once for every channel that is on. Gamma was switched off above and is
    // checked separately.
    for (const char* key : {"DeNoise", "Contrast", "Color", "Sharpen"})
        EXPECT_EQ(s.value(QLatin1String(key) + QStringLiteral("/amount")).toInt(), 1) << key;
    EXPECT_FALSE(s.contains(QStringLiteral("Gamma/amount"))) << "a channel that is off records nothing";
    // The trend is stored in whole hundredths, so the offset of 0.25 is found as 25, while the
    // dock's own field keeps 0.25.
    EXPECT_EQ(s.value(QStringLiteral("Color/0/trend")).toInt(), 25);
    EXPECT_FLOAT_EQ(d->m_aOptimizerChannels[Dock::eOptimizeColor].fTrend, 0.25f);

    // The handing-over application's export button.
    mw.SetImportApplication(QStringLiteral("Photoshop Elements"));
    EXPECT_TRUE(d->m_pExportPSEButton->isVisibleTo(d));
    EXPECT_FALSE(d->m_pExportPSButton->isVisibleTo(d));
    // This name matches no button, so the one shown before has to disappear again.
    mw.SetImportApplication(QStringLiteral("none"));
    EXPECT_FALSE(d->m_pExportPSEButton->isVisibleTo(d));
}

TEST_F(PPOptimizerRoad, ANewProjectHidesTheExportButton)
{
    w().SetImportApplication(QStringLiteral("Lightroom"));
    EXPECT_TRUE(dock()->m_pExportLRButton->isVisibleTo(dock()));
    w().newProject();
    // The name is not reset by the test, so hiding the button is the work of the new project
    // alone.
    EXPECT_FALSE(dock()->m_pExportLRButton->isVisibleTo(dock()));
}

TEST_F(PPOptimizerRoad, TheBatchWindowSwitchesTheChannelsAndPutsThemBack)
{
    Dock* d = dock();
    // One channel off among four on makes a mixed pattern. Putting back all on or all off would
    // not match it.
    d->m_aOptimizerChannels[Dock::eOptimizeGamma].pButton->click();  // off
    d->m_aOptimizerChannels[Dock::eOptimizeSharpen].fOffset = 0.3f;
    HDRBatchWindow* batch = w().BatchWindow();
    ASSERT_NE(batch, nullptr);
    bool seen = false;
    QVector<bool> shown, afterClick;
    // Reads the buttons in channel order, so the vectors can be compared position by position.
    auto states = [d] {
        QVector<bool> on;
        for (const auto& channel : d->m_aOptimizerChannels)
            on << channel.pButton->isChecked();
        return on;
    };
    // Called for the modal windows that come up while the action runs. Anything but the first
    // showing of the batch window is just closed.
    hdrtest::ModalAnswerer answerer([&](QWidget* window) {
        if (window != batch || seen)
        {
            hdrtest::closeModal(window);  // the RAW development question before the window
            return;
        }
        seen = true;
        shown = states();
        batch->m_pOptimizerCheckBox->click();
        afterClick = states();
        // Ends the modal window, and only then does trigger() below return. The states inside the
        // window are therefore recorded before this.
        batch->reject();
    });
    // Read before the window opens, because the click inside flips the box and the expected states
    // depend on its first value.
    const bool box = batch->m_pOptimizerCheckBox->isChecked();
    w().Actions().batchProcessingAct->trigger();
    ASSERT_TRUE(seen);
    // Every channel takes the value of the box. If it is checked, gamma shows as on although it
    // was switched off above, and after the click all five are off.
    EXPECT_EQ(shown, QVector<bool>(Dock::eOptimizeChannels, box)) << "the window's box decides";
    EXPECT_EQ(afterClick, QVector<bool>(Dock::eOptimizeChannels, !box));
    // Gamma is the second channel, so the pattern from before the window opened has its one false
    // there.
    EXPECT_EQ(states(), (QVector<bool>{true, false, true, true, true})) << "put back on closing";
    // The window may switch channels on and off, but the user's offset has to survive unchanged.
    EXPECT_EQ(d->m_aOptimizerChannels[Dock::eOptimizeSharpen].fOffset, 0.3f);
}
