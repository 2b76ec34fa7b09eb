// What a new project returns to its start, and the commands whose windows
// are not built yet: with a series loaded they leave it untouched.
#include "mainwindow/hdrmainwindow.h"

#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetgroupbox.h"
#include "tests/support/effecttextures.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/operators.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_settings.h"
#include "engine/effects/RV_effects.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// A main window in a temporary home, with the save question off and the RAW development dialog
// silenced, so that loading and starting a new project run without a user. The destructor ends the
// loaded project before it destroys the window, then puts the process-wide settings back for the
// next test.
struct Project
{
    // Declared first, so it is built before the window and destroyed after it.
    hdrtest::RAWDevelopmentScope raw;
    Project()
    {
        window = hdrtest::makeTestWindow(dir, false);
        // The RAW development dialog (which the window has just read) is not shown before loads.
        raw.state().m_bShowAgainCheckBox = false;
        // The mode is engine state shared by the whole process. The old value is kept here and put
        // back as the destructor's last step.
        savedAsk = RV_UI_GetAskForSaveProjectMode();
        RV_UI_SetAskForSaveProjectMode(0);
    }
    ~Project()
    {
        // The answerers go before anything else. Those a test installs capture its local variables
        // by reference, and these are already gone when this destructor runs, being declared after
        // the fixture.
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetFileAnswerer(nullptr);
        if (window)
        {
            // A test may have switched the question back on. With the answerers cleared nobody
            // would answer it, so it is turned off before the new project.
            RV_UI_SetAskForSaveProjectMode(0);
            window->newProject();
        }
        window.reset();
        HDRMainWindow::SetShortcutsIniPath(QString());
        RV_UI_SetAskForSaveProjectMode(savedAsk);
    }
    // Loads two textured pictures as a series.
    void load()
    {
        QStringList files;
        for (int i = 0; i < 2; ++i)
        {
            hdrtest::Image img = hdrtest::makeTexture(320, 240, 5 + i);
            // The first picture keeps its values and the second gets half: 40000 stays 40000 in
            // p0.png and becomes 20000 in p1.png.
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v / (i + 1));
            const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
            EXPECT_TRUE(hdrtest::writeImageFile(img, path, 8));
            files << path;
        }
        // The check follows with no event loop in between, so the series has to be there when the
        // call returns and tests can use it straight after load(). A failed ASSERT leaves only
        // load(), not the test that called it.
        window->loadExposureLatitude(files, true);
        ASSERT_NE(window->ExposureSeries(), nullptr);
    }
    HDRMainWindow& w() { return *window; }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    unsigned int savedAsk = 0;
    std::unique_ptr<HDRMainWindow> window;
};

// Rejects every modal dialog that opens while it lives (tests/support/modal.h:
// one that does not close fails the test).
struct ModalRejecter
{
    // The callback holds this object's address, so a ModalRejecter must stay where it was built,
    // as a local variable does.
    hdrtest::ModalAnswerer answerer{[this](QWidget* window) {
        opened << window->objectName();
        hdrtest::closeModal(window);
    }};
    QStringList opened;
};
}  // namespace

TEST(NewProject, ReturnsPresetsFiltersSearchCategoriesAndDepthMapToTheirStart)
{
    Project t;
    t.load();
    HDRMainWindow& w = t.w();
    HDRPresetsDockWidget* presets = w.PresetsDock();
    ASSERT_FALSE(presets->Tiles().isEmpty());
    CPostProcessing* preset = presets->Tiles().first()->PostProcessing();
    const QString name = preset->GetDisplayName();
    // Not the expected value: it is only printed beside a failure of the index check below.
    const int filterTag = presets->m_pFilterTagComboBox->currentIndex();
    HDRPostProcessingDockWidget* post = w.PostProcessingDock();
    HDRExifDockwidget* exif = w.ExifDock();
    HDROperatorDockWidget* op = w.HDROperatorDock();
    // The slider's value on arrival and its centre are read separately, because the new project is
    // expected to return it to the centre. SetToCenterValue() is used to learn that value.
    const float smoothStart = op->m_pDepthmapSmoothSlider->GetValueF();
    op->m_pDepthmapSmoothSlider->SetToCenterValue();
    const float smoothCentre = op->m_pDepthmapSmoothSlider->GetValueF();
    // A button that is not checkable ignores setChecked(true), and the check at the end would then
    // pass without a reset.
    op->m_pDepthmapInvertButton->setCheckable(true);

    // Everything the user can leave behind in one project.
    preset->SetDisplayName(QStringLiteral("unsaved edit"));
    presets->m_pSearchLineEdit->setText(QStringLiteral("Himmel"));
    presets->m_pFilterTagComboBox->setCurrentIndex(presets->m_pFilterTagComboBox->count() - 1);
    post->m_apCategoryButtons[HDRPostProcessingDockWidget::eFilterNone]->click();
    // Collapse(false) closes a section and Collapse(true) opens it. This closes the first two and
    // opens the others, the exact reverse of the state expected after the new project.
    for (int i = 0; i < HDRExifDockwidget::kSections; ++i)
        exif->Section(i)->Collapse(i >= 2);
    // Picks whichever end differs from the value on arrival: 0.1 if that was 0.9, otherwise 0.9.
    op->m_pDepthmapSmoothSlider->SetValueF(smoothStart == 0.9f ? 0.1f : 0.9f);
    op->m_pDepthmapInvertButton->setChecked(true);

    ASSERT_TRUE(w.newProject());
    EXPECT_EQ(w.ExposureSeries(), nullptr);
    // Read through the pointer taken before the reset, so the new project has to restore the same
    // preset object and not replace it.
    EXPECT_EQ(preset->GetDisplayName(), name);
    EXPECT_TRUE(presets->m_pSearchLineEdit->text().isEmpty());
    // The start is entry 1, whichever entry was current when the test began.
    EXPECT_EQ(presets->m_pFilterTagComboBox->currentIndex(), 1) << filterTag;
    // Walks the enum from the first category to the last, so the buttons between these two must
    // keep consecutive values.
    for (int i = HDRPostProcessingDockWidget::eFilterEnhance; i <= HDRPostProcessingDockWidget::eFilterArtistic; ++i)
        EXPECT_TRUE(post->m_apCategoryButtons[i]->isChecked()) << i;
    for (int i = 0; i < HDRExifDockwidget::kSections; ++i)
        EXPECT_EQ(exif->Section(i)->IsOpened(), i < 2) << i;
    EXPECT_FLOAT_EQ(op->m_pDepthmapSmoothSlider->GetValueF(), smoothCentre);
    EXPECT_FALSE(op->m_pDepthmapInvertButton->isChecked());
}

TEST(NewProject, TheDoubleExposurePictureOfOneProjectIsGoneInTheNext)
{
    Project t;
    t.load();
    // The double exposure keeps its own reduced copy of the processed image.
    const hdrtest::ScopedTexture texture(280, 16, 16, 3, [](int, int, int) { return (uint16_t)0x4000; });
    // The result image starts as a copy of the source, which gives the operator a buffer of the
    // same size to write to.
    const hdrtest::Image src = hdrtest::makeTexture(32, 32, 9);
    hdrtest::Image dst = src;
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelStructureDouble", src, dst,
                                   hdrtest::operatorBlock(RV_StructureDoubleDescriptor, {{0, 0.0f}, {1, 1.0f}})),
              RV_OK);
    // The premise of the test: without a stored picture here, the null check after the new project
    // would prove nothing.
    ASSERT_NE(RV_StructureDoubleImage(nullptr, nullptr), nullptr);

    // The stored picture is reached through a free function and not through the window, so it has
    // no owner that would take it along when the project ends. The new project has to drop it.
    ASSERT_TRUE(t.w().newProject());
    EXPECT_EQ(RV_StructureDoubleImage(nullptr, nullptr), nullptr);
}

TEST(PostLoad, TheExposureDockStartsAtItsTop)
{
    Project t;
    t.load();
    HDRExposureDockWidget* dock = t.w().ExposureSeriesDock();
    QScrollBar* bar = dock->ScrollArea()->verticalScrollBar();
    // A scroll bar clamps its value to its range. Setting 0 to 500 first makes the 300 stick,
    // however much the dock has to scroll.
    bar->setRange(0, 500);
    bar->setValue(300);
    // A second load over the first. The save question is off, so it goes through without asking.
    t.load();
    EXPECT_EQ(bar->value(), 0);
}

// Every command whose window is still a stand-in, or that may end the
// project before it opens its window: with a series loaded and the save
// question answered "Abbrechen", the series and its pictures stay as they are.
TEST(StandInCommands, LeaveTheLoadedSeriesUntouched)
{
    Project t;
    t.load();
    HDRMainWindow& w = t.w();
    // Only now, since load() relies on the question being off.
    RV_UI_SetAskForSaveProjectMode(1);
    w.Actions().saveProjectAct->setEnabled(true);
    QStringList asked;
    HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& r) {
        asked << r.text;
        return QMessageBox::Cancel;
    });
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& q) {
        asked << q.text;
        return false;
    });
    // An empty list is the answer of a file dialog in which nothing was chosen.
    HDRDialogService::SetFileAnswerer([](const HDRDialogService::SFileRequest&) { return QStringList(); });
    // Lives to the end of the test and so covers the dialogs of all the commands below.
    ModalRejecter rejecter;

    CExposureSeries* series = w.ExposureSeries();
    // Copies of the pointers, not of the exposures. Later comparisons show whether an exposure was
    // replaced, removed or moved, and the buffer pointers below show the same for the pictures.
    std::vector<CExposure*> exposures(series->m_vExposures.begin(), series->m_vExposures.end());
    const CExposure* master = series->m_pMaster;
    std::vector<unsigned short*> pictures;
    for (CExposure* e : exposures)
        pictures.push_back(e->m_pusBuffer);
    HDRImagePreview* preview = w.ImagePreview();
    const struct
    {
        const char* name;
        // Only stored here and run one at a time in the loop. Commands without an action in the
        // list are started by emitting the signal of the dock or preview that offers them.
        std::function<void()> run;
    } commands[] = {
        {"series browser", [&] { w.Actions().exposureSeriesBrowseAct->trigger(); }},
        {"batch", [&] { w.Actions().batchProcessingAct->trigger(); }},
        {"batch HDR", [&] { w.Actions().batchProcessingHDR32Act->trigger(); }},
        {"benchmark", [&] { w.Actions().benchmarkAct->trigger(); }},
        {"panorama", [&] { w.Actions().panoramaViewAct->trigger(); }},
        {"sequence player", [&] { w.Actions().sequencePlayerAct->trigger(); }},
        {"preset combination", [&] { emit w.PresetsDock()->combineClicked(); }},
        {"weight maps", [&] { w.Actions().editWeightMapsAct->trigger(); }},
        {"heat map", [&] { emit preview->showHeatmapClicked(); }},
        {"geometry", [&] { emit preview->geometryClicked(); }},
        {"align scroll", [&] { emit preview->alignScrollClicked(); }},
        {"align rotate", [&] { emit preview->alignRotateClicked(); }},
        {"align zoom", [&] { emit preview->alignZoomClicked(); }},
        {"align detail", [&] { emit preview->alignDetailClicked(); }},
        {"align micro", [&] { emit preview->alignMikroClicked(); }},
    };
    for (const auto& c : commands)
    {
        SCOPED_TRACE(c.name);
        c.run();
        // A deferred step (a dropped folder's browser) runs from the event loop.
        QCoreApplication::processEvents();
        // Must stop the test on a mismatch: the lines below read through the old series pointer,
        // which may be dangling once the window holds another series.
        ASSERT_EQ(w.ExposureSeries(), series);
        EXPECT_EQ(std::vector<CExposure*>(series->m_vExposures.begin(), series->m_vExposures.end()), exposures);
        EXPECT_EQ(series->m_pMaster, master);
        for (size_t i = 0; i < exposures.size(); ++i)
            EXPECT_EQ(exposures[i]->m_pusBuffer, pictures[i]);
        EXPECT_TRUE(w.Actions().saveProjectAsAct->isEnabled());
    }
    // Triggering a checkable action toggles it. If the weight map command left it checked, a
    // second trigger switches it off before the fixture ends the project.
    if (w.Actions().editWeightMapsAct->isChecked())
        w.Actions().editWeightMapsAct->trigger();
}
