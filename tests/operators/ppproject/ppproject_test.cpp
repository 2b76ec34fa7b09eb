// The post-processing dock's project section and its loupe: a save and load
// round trip of every area with the stored key names, projects without the
// section or with partial records, the loupe's position rules, lock and
// drawing, and the project change a real-time playback records.
#include "operators/hdrpostprocessingdockwidget.h"

#include "engine/core/RV_settings.h"
#include "model/postprocessing.h"
#include "model/stencildata.h"
#include "operators/hdroperatorcatalogue.h"
#include "operators/hdroperatordockshost.h"
#include "operators/hdroperatorlistwidgets.h"
#include "painter/hdrstencilpainter.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Dock = HDRPostProcessingDockWidget;

// The stencil editor and the two pictures the loupe compares.
class Host : public IOperatorDocksHost
{
public:
    Host() : editor(nullptr, QSize(1000, 800)) {}
    // The interface hands out a mutable editor from a const method, so the cast is needed while
    // the editor is a plain member. The dock and the tests therefore work on the same object: what
    // a load puts into it is read back through host.editor.
    CStencilPainter* DocksStencilPainter() const override { return const_cast<CStencilPainter*>(&editor); }
    // The size is written even when there is no picture. Before setPictures both sizes are default
    // QSize values, so a caller gets -1 by -1 together with a null pointer and has to check the
    // pointer.
    unsigned short* DocksHDRBuffer(int* width, int* height) override
    {
        *width = mergedSize.width();
        *height = mergedSize.height();
        return merged.empty() ? nullptr : merged.data();
    }
    unsigned short* DocksPPBuffer(int* width, int* height) override
    {
        *width = resultSize.width();
        *height = resultSize.height();
        return result.empty() ? nullptr : result.data();
    }
    void DocksMarkProjectChanged() override { ++changes; }
    // Two flat pictures: the merged one dark, the result bright.
    void setPictures(QSize mergedAt, QSize resultAt)
    {
        mergedSize = mergedAt;
        resultSize = resultAt;
        // Three 16-bit values per pixel, so 600 x 400 needs 720000 of them. Assigning can
        // reallocate, which makes pointers handed out earlier stale.
        merged.assign((size_t)mergedAt.width() * mergedAt.height() * 3, 8000);
        result.assign((size_t)resultAt.width() * resultAt.height() * 3, 60000);
    }

    CStencilPainter editor;
    std::vector<unsigned short> merged, result;
    QSize mergedSize, resultSize;
    // Counts the marks since the last reset; the playback test sets it to 0 just before the action
    // it measures.
    int changes = 0;
};

// Engine switches the section sets, put back after each test.
struct EngineState
{
    // The switches are process-wide, so a value left by one test would reach the next. A switch
    // that a new test changes has to be added here, in the destructor and in the fields; the
    // key-pressed mode, for example, is not covered and is reset by hand in the playback test.
    EngineState()
        : panorama(RV_UI_GetPanoramaMode()), radius(RV_UI_GetRadiusDisplayMode()),
          multiple(RV_UI_GetTonemappingMultipleMode()), filmAfter(RV_UI_GetFilmTypeAfterPPMode()),
          stencilCopy(RV_UI_GetPPStencilCopyMode()), sizeMode(RV_UI_GetImageSizeMode()),
          lum(RV_UI_GetAdaptiveLumPerPixelMode()), edge(RV_UI_GetTMEdgeProtectExponentSlider())
    {
    }
    ~EngineState()
    {
        RV_UI_SetPanoramaMode(panorama);
        RV_UI_SetRadiusDisplayMode(radius);
        RV_UI_SetTonemappingMultipleMode(multiple);
        RV_UI_SetFilmTypeAfterPPMode(filmAfter);
        RV_UI_SetPPStencilCopyMode(stencilCopy);
        RV_UI_SetImageSizeMode(sizeMode);
        RV_UI_SetAdaptiveLumPerPixelMode(lum);
        // The exponent is read and written as a slider value, so the pair of calls works in the
        // same scale.
        RV_UI_SetTMEdgeProtectExponentBySliderValue(edge);
    }
    unsigned int panorama, radius, multiple, filmAfter, stencilCopy;
    int sizeMode, lum;
    float edge;
};

// Each test gets a new fixture object, so nothing in these members carries over. The dock is a
// child of the parent window but owned by the unique_ptr; it has to be destroyed before the
// window, or the window would delete it as well.
class PPProjectTest : public ::testing::Test
{
protected:
    // The film list and the host are in place before the dock is built. If the file cannot be
    // opened, the fatal assertion skips the test body, but TearDown still runs, then with an empty
    // dock pointer.
    void SetUp() override
    {
        // Three films, so that the choice of one can be seen to go back.
        QFile f(dir.filePath(QStringLiteral("filmtypes.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<filmtypes><operator visible=\"1\" name=\"a\" grainstrength=\"0.2\"/>"
                "<operator visible=\"1\" name=\"b\" grainstrength=\"0.6\"/>"
                "<operator visible=\"1\" name=\"c\"/></filmtypes>");
        f.close();
        Dock::SetFilmTypesPath(f.fileName());
        HDROperatorDocksHost::Install(&host);
        dock = make();
    }
    void TearDown() override
    {
        // The dock goes first, while the host it may call is still installed and the film file is
        // still set.
        dock.reset();
        HDROperatorDocksHost::Install(nullptr);
        Dock::SetFilmTypesPath(QString());
    }
    // In "dock = make()" the new dock is complete before the old one is deleted, so two docks
    // exist for a moment, sharing the parent, the preset and the installed host.
    std::unique_ptr<Dock> make()
    {
        auto d = std::make_unique<Dock>(QStringLiteral("Expertenmodus"), &parent);
        d->SetCurrentPostProcessing(&preset);
        return d;
    }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QPushButton* category(int i) const { return dock->m_apCategoryButtons[i]; }
    void load(const QString& path)
    {
        QSettings s(path, QSettings::IniFormat);
        dock->LoadProject(s, QString());
    }
    // Appends at index GetNumStencils(), the end of the list. The records differ in x alone, which
    // is how the tests tell them apart, and best match is false because a default record has it
    // true.
    void addStencil(float x)
    {
        SStencilData d;
        d.m_dSrcX = x, d.m_dSrcY = 0.2, d.m_dDstX = 0.3, d.m_dDstY = 0.4;
        d.m_fRadius = 0.04f, d.m_fOpacity = 0.6f, d.m_bFindBestMatch = false;
        host.editor.SetStencilData(host.editor.GetNumStencils(), d);
    }

    hdrtest::TempHome home;
    EngineState engine;
    QTemporaryDir dir;
    Host host;
    QMainWindow parent;
    CPostProcessing preset;
    std::unique_ptr<Dock> dock;
};
}  // namespace

// Runs in three steps: change the controls and save, check the stored keys, then load into a new
// dock whose surroundings were set to other values. Without that last change a load that did
// nothing could still pass.
TEST_F(PPProjectTest, SaveAndLoadGiveBackEveryAreaAndResetFilmStructureAndLoupe)
{
    // A state away from every default.
    dock->m_pTonemappingCollapsible->Collapse(false);
    // Collapse(true) opens a group and Collapse(false) closes it, as the IsOpened checks after the
    // load show.
    dock->m_pPostProcessCollapsible->Collapse(true);
    // Clicks toggle: geometry and smoothing start checked and go off, panorama starts unchecked
    // and goes on.
    category(Dock::eFilterGeometry)->click();
    category(Dock::eFilterSmooth)->click();
    category(Dock::eFilterPanorama)->click();
    dock->m_pPanoramaModeCheckBox->click();
    dock->m_pRadiusDisplayButton->click();
    dock->m_pGreyHueSlider->SetValueF(0.3f);
    dock->m_pGreyIntensitySlider->SetValueF(0.6f);
    dock->m_pFilmTypComboBox->setCurrentIndex(1);
    dock->m_pFilmTypPreButton->click();
    dock->m_apTonemappingMultipleButtons[2]->click();
    dock->m_pTMEdgeProtectSlider->SetValueF(0.8f);
    dock->m_apStructureTypeButtons[10]->click();
    // Memory index 3 is stored as Value4, since the key counts from 1 while the structure type in
    // the key, 10, is the plain index.
    dock->m_afStructureMemory[10][3] = 0.125f;
    addStencil(0.1f);
    addStencil(0.7f);
    dock->m_pStencilActiveButton->click();
    dock->m_pSCAComboBox->setCurrentIndex(0);
    // Sets the actual and the last position at once. The checks below expect 0.2 and 0.3 unscaled,
    // which holds as long as the image size mode is not 2; there the position would be doubled to
    // 0.4 and 0.6.
    dock->UpdateRadarLabel(0.2f, 0.3f);
    // Confirms that the clicks reached the engine and the editor before saving; otherwise the
    // later comparisons would say nothing about the project file.
    ASSERT_EQ(RV_UI_GetTonemappingMultipleMode(), 2u);
    ASSERT_EQ(RV_UI_GetFilmTypeAfterPPMode(), 0u);
    ASSERT_EQ(host.editor.GetNumStencils(), 2u);

    const QString path = file("p.hdrTessaly");
    {
        // The inner block ends the writer's life, which flushes its values to disk before the file
        // is opened again for the checks.
        QSettings s(path, QSettings::IniFormat);
        dock->SaveProject(s, dir.path());
    }
    QSettings stored(path, QSettings::IniFormat);
    const QString p = QStringLiteral("PostProcessingDock/");
    // The key is stored with this spelling, and the regular spelling must be absent. The name is
    // part of the file format: under another name the value in a project saved with this one would
    // not be found.
    EXPECT_TRUE(stored.value(p + "ParnoramaMode").toBool());
    EXPECT_FALSE(stored.contains(p + "PanoramaMode"));
    EXPECT_EQ(stored.value(p + "StencilAmount").toUInt(), 2u);
    EXPECT_EQ(stored.value(p + "FilmTyp").toInt(), 1);
    EXPECT_EQ(stored.value(p + "StructureDetectionTyp").toInt(), 10);
    EXPECT_FLOAT_EQ(stored.value(p + "StructureDetectionRecoverTyp10/Value4").toFloat(), 0.125f);
    EXPECT_FLOAT_EQ(stored.value(p + "RadarActualX").toFloat(), 0.2f);
    EXPECT_FLOAT_EQ(stored.value(p + "RadarLastY").toFloat(), 0.3f);
    const struct
    {
        const char* field;
        // The expected values are those of the second stencil, record 1, hence 0.7 for srcx and
        // not the 0.1 of record 0.
        double value;
    } fields[] = {{"srcx", 0.7}, {"srcy", 0.2}, {"radius", 0.04}, {"opacity", 0.6},
                  {"dstx", 0.3}, {"dsty", 0.4}, {"findbestmatch", 0.0}};
    for (const auto& f : fields)
    {
        const QString k = p + QStringLiteral("Stencil1/") + QLatin1String(f.field);
        // Presence is asserted first because a missing key reads as 0.0, which would pass as a
        // correct findbestmatch. The tolerance below is needed since radius and opacity are
        // floats: 0.04f is not exactly 0.04.
        ASSERT_TRUE(stored.contains(k)) << f.field;
        EXPECT_NEAR(stored.value(k).toDouble(), f.value, 1e-6) << f.field;
    }
    // Saving must stay inside its own group and writes no SplittedMode keys, although loading does
    // act on them, as the expert mode case further down shows.
    for (const QString& k : stored.allKeys())
    {
        EXPECT_TRUE(k.startsWith(p)) << qPrintable(k);
        EXPECT_FALSE(k.contains(QStringLiteral("SplittedMode"))) << qPrintable(k);
    }

    // A fresh dock (the engine switches back at their starting values) reads it.
    RV_UI_SetPanoramaMode(0);
    RV_UI_SetRadiusDisplayMode(0);
    RV_UI_SetTonemappingMultipleMode(0);
    // The saved value is 0, so 1 is set here to make sure that a 0 after the load comes from the
    // project.
    RV_UI_SetFilmTypeAfterPPMode(1);
    host.editor.Clear();
    // A leftover stencil. If loading appended to the list, the count would become 3 and record 0
    // would have x 0.9.
    addStencil(0.9f);
    dock = make();
    // A position that matches neither the stored 0.2 and 0.3 nor the reset value of 0.5, so that
    // finding it unchanged proves the load left the loupe alone.
    dock->SetRadarPosition(0.7f, 0.6f);
    load(path);

    EXPECT_FALSE(dock->m_pTonemappingCollapsible->IsOpened());
    EXPECT_TRUE(dock->m_pPostProcessCollapsible->IsOpened());
    for (int i = Dock::eFilterEnhance; i <= Dock::eFilterArtistic; ++i)
        EXPECT_EQ(category(i)->isChecked(), i != Dock::eFilterGeometry && i != Dock::eFilterSmooth) << i;
    EXPECT_TRUE(category(Dock::eFilterPanorama)->isChecked());
    EXPECT_TRUE(dock->m_pPanoramaModeCheckBox->isChecked());
    EXPECT_EQ(RV_UI_GetPanoramaMode(), 1u);
    EXPECT_TRUE(dock->m_pRadiusDisplayButton->isChecked());
    EXPECT_EQ(RV_UI_GetRadiusDisplayMode(), 1u);
    // The tolerance of 0.01 still separates the stored 0.3 and 0.6 from the defaults, which are
    // 0.5 and 0.
    EXPECT_NEAR(dock->m_pGreyHueSlider->GetValueF(), 0.3f, 0.01f);
    EXPECT_NEAR(dock->m_pGreyIntensitySlider->GetValueF(), 0.6f, 0.01f);
    EXPECT_TRUE(dock->m_pGreyResetButton->isEnabled());
    EXPECT_EQ(RV_UI_GetTonemappingMultipleMode(), 2u);
    EXPECT_TRUE(dock->m_apTonemappingMultipleButtons[2]->isChecked());
    EXPECT_NEAR(dock->m_pTMEdgeProtectSlider->GetValueF(), 0.8f, 0.01f);
    EXPECT_EQ(RV_UI_GetFilmTypeAfterPPMode(), 0u);
    EXPECT_TRUE(dock->m_pFilmTypPreButton->isChecked());
    EXPECT_FALSE(dock->m_pFilmTypPostButton->isChecked());
    ASSERT_EQ(host.editor.GetNumStencils(), 2u) << "the editor was cleared first";
    for (unsigned int i = 0; i < 2; ++i)
    {
        const SStencilData& d = host.editor.GetStencilData(i);
        EXPECT_NEAR(d.m_dSrcX, i == 0 ? 0.1 : 0.7, 1e-6);
        EXPECT_NEAR(d.m_dDstY, 0.4, 1e-6);
        EXPECT_NEAR(d.m_fRadius, 0.04f, 1e-6);
        EXPECT_NEAR(d.m_fOpacity, 0.6f, 1e-6);
        EXPECT_FALSE(d.m_bFindBestMatch);
    }
    EXPECT_FALSE(dock->m_pStencilActiveButton->isChecked());
    EXPECT_EQ(RV_UI_GetPPStencilCopyMode(), 0u);
    EXPECT_EQ(dock->m_pSCAComboBox->currentIndex(), 0);
    // Not restored: film type, structure detection and the loupe.
    EXPECT_EQ(dock->m_pFilmTypComboBox->currentIndex(), 0);
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    // 0.2 is the grain strength of film a, the first in the list. The saved project named film b,
    // whose strength is 0.6, so this shows that the slider follows the reset choice as well.
    EXPECT_NEAR(dock->m_pFilmTypGrainingSlider->GetCenterValueF(), 0.2f, 1e-6);
    // The file holds type 10 and its value memory, yet the type is 0 and the sliders below stand
    // at their defaults: these keys are saved but not applied.
    EXPECT_EQ(dock->getStructureType(), 0);
    EXPECT_FLOAT_EQ(dock->m_pStructureSmoothSlider->GetValueF(), 0.25f);
    for (HDRSlider* s : dock->m_apStructureSliders)
        EXPECT_FLOAT_EQ(s->GetValueF(), 1.0f);
    EXPECT_FLOAT_EQ(dock->m_fRadarX, 0.7f);
    EXPECT_FLOAT_EQ(dock->m_fRadarY, 0.6f);
    EXPECT_FALSE(dock->m_bRadarLocked);
}

TEST_F(PPProjectTest, AProjectWithoutTheSectionShowsEveryCategoryAndTakesTheDefaults)
{
    // What a user had set before opening the older project.
    category(Dock::eFilterEnhance)->click();
    category(Dock::eFilterPanorama)->click();
    dock->m_pPanoramaModeCheckBox->click();
    dock->m_pGreyHueSlider->SetValueF(0.9f);
    RV_UI_SetFilmTypeAfterPPMode(0);
    addStencil(0.5f);
    dock->m_pTonemappingCollapsible->Collapse(true);
    const QString path = file("old.hdrTessaly");
    {
        QSettings s(path, QSettings::IniFormat);
        // One key of another group makes this a valid project that lacks just the section under
        // test.
        s.setValue(QStringLiteral("OperatorDock/Preset"), 2);
    }
    load(path);

    for (int i = Dock::eFilterEnhance; i <= Dock::eFilterArtistic; ++i)
        EXPECT_TRUE(category(i)->isChecked()) << i;
    EXPECT_TRUE(dock->m_pTonemappingCollapsible->IsOpened()) << "the groups stay as they were";
    // Panorama lies outside the range of the loop above and has the opposite default: the other
    // categories come back checked, this one unchecked.
    EXPECT_FALSE(category(Dock::eFilterPanorama)->isChecked());
    EXPECT_FALSE(dock->m_pPanoramaModeCheckBox->isChecked());
    EXPECT_EQ(RV_UI_GetPanoramaMode(), 0u);
    EXPECT_FALSE(dock->m_pRadiusDisplayButton->isChecked());
    EXPECT_FLOAT_EQ(dock->m_pGreyHueSlider->GetValueF(), 0.5f);
    EXPECT_FLOAT_EQ(dock->m_pGreyIntensitySlider->GetValueF(), 0.0f);
    EXPECT_EQ(RV_UI_GetFilmTypeAfterPPMode(), 1u);
    EXPECT_TRUE(dock->m_pFilmTypPostButton->isChecked());
    EXPECT_EQ(host.editor.GetNumStencils(), 0u);
    EXPECT_TRUE(dock->m_pStencilActiveButton->isChecked());
    EXPECT_TRUE(dock->m_pFinishModeButton->isChecked());
    EXPECT_FALSE(dock->m_pExpertModeButton->isChecked());
    // Every catalogue row is listed again.
    int hidden = 0;
    // Switching a category off hides its rows, so the click on the first category at the start
    // must have no effect left in the list.
    for (int r = 0; r < dock->m_pPostProcessListWidget->count(); ++r)
        hidden += dock->m_pPostProcessListWidget->item(r)->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 0);
}

// One dock runs through all the cases, so each load also has to undo what the case before it set.
TEST_F(PPProjectTest, PartialRecordsKeepTheirDefaultsAndTheStencilCountStaysBounded)
{
    struct Case
    {
        const char* name;
        QVariantMap keys;
        // This field and those below are the expected state after the load; keys holds the full
        // names written to the file.
        unsigned int stencils;
        bool stencilSwitch;
        float hue, intensity;
        bool expert;
    };
    const QString p = QStringLiteral("PostProcessingDock/");
    // The rules behind the rows: a hue counts only together with its intensity, so the lone 0.2
    // gives the default 0.5. The stencil count decides how many records are made even if their
    // keys are missing. 100000 is cut to 200, while -5 and text give 0.
    const Case cases[] = {
        {"grey hue without intensity", {{p + "GreyScaleColor", 0.2}, {p + "ToneMapping", true}}, 0, true, 0.5f, 0.0f,
         false},
        {"only srcx of two records",
         {{p + "StencilAmount", 2}, {p + "Stencil0/srcx", 0.125}},
         2,
         true,
         0.5f,
         0.0f,
         false},
        {"no stencils, switch off", {{p + "StencilAmount", 0}, {p + "StencilActive", false}}, 0, false, 0.5f, 0.0f,
         false},
        {"a huge count", {{p + "StencilAmount", 100000}}, 200, true, 0.5f, 0.0f, false},
        {"a negative count", {{p + "StencilAmount", -5}}, 0, true, 0.5f, 0.0f, false},
        {"a count that is no number", {{p + "StencilAmount", "x"}}, 0, true, 0.5f, 0.0f, false},
        {"expert mode", {{p + "SplittedModeExpertChecked", true}, {p + "SplittedModeFinishChecked", false}}, 0,
         true, 0.5f, 0.0f, true},
        {"both modes off", {{p + "SplittedModeExpertChecked", false}, {p + "SplittedModeFinishChecked", false}}, 0,
         true, 0.5f, 0.0f, false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        addStencil(0.9f);
        // Switches it back on after the case that stores it off, and gives that case a state to
        // change.
        dock->m_pStencilActiveButton->setChecked(true);
        // Each case needs a file of its own, because QSettings adds to an existing file and the
        // keys of earlier cases would stay in it.
        const QString path = file("case") + QString::number(n++);
        {
            QSettings s(path, QSettings::IniFormat);
            for (auto it = c.keys.begin(); it != c.keys.end(); ++it)
                s.setValue(it.key(), it.value());
        }
        load(path);
        EXPECT_EQ(host.editor.GetNumStencils(), c.stencils);
        EXPECT_EQ(dock->m_pStencilActiveButton->isChecked(), c.stencilSwitch);
        EXPECT_FLOAT_EQ(dock->m_pGreyHueSlider->GetValueF(), c.hue);
        EXPECT_FLOAT_EQ(dock->m_pGreyIntensitySlider->GetValueF(), c.intensity);
        EXPECT_EQ(dock->m_pExpertModeButton->isChecked(), c.expert);
        // Exactly one of the two modes is checked. With both stored as off, expert stays off and
        // finish is therefore on.
        EXPECT_NE(dock->m_pFinishModeButton->isChecked(), c.expert);
        if (c.stencils == 2)
        {
            const SStencilData& first = host.editor.GetStencilData(0);
            EXPECT_NEAR(first.m_dSrcX, 0.125, 1e-6);
            const SStencilData defaults;
            // Record 0 has srcx alone and record 1 has no keys at all, so apart from srcx both
            // must equal a default-constructed stencil.
            for (const SStencilData* d : {&first, &host.editor.GetStencilData(1)})
            {
                EXPECT_EQ(d->m_dSrcY, defaults.m_dSrcY);
                EXPECT_EQ(d->m_dDstX, defaults.m_dDstX);
                EXPECT_EQ(d->m_dDstY, defaults.m_dDstY);
                EXPECT_FLOAT_EQ(d->m_fRadius, defaults.m_fRadius);
                EXPECT_FLOAT_EQ(d->m_fOpacity, defaults.m_fOpacity);
                EXPECT_TRUE(d->m_bFindBestMatch);
            }
        }
    }

    // Radii beyond the editor's range are held to it on reading (a radius
    // of 1e9 once made every stencil run take minutes).
    const QString path = file("radii");
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(p + "StencilAmount", 3);
        s.setValue(p + "Stencil0/radius", 1e9);
        s.setValue(p + "Stencil1/radius", -3.0);
        // A value inside the range shows that the limits leave ordinary radii untouched.
        s.setValue(p + "Stencil2/radius", 0.03);
    }
    load(path);
    ASSERT_EQ(host.editor.GetNumStencils(), 3u);
    EXPECT_FLOAT_EQ(host.editor.GetStencilData(0).m_fRadius, SStencilData::fRADIUS_MAX);
    EXPECT_FLOAT_EQ(host.editor.GetStencilData(1).m_fRadius, SStencilData::fRADIUS_MIN);
    EXPECT_FLOAT_EQ(host.editor.GetStencilData(2).m_fRadius, 0.03f);
}

// ------------------------------------------------------------------- loupe

TEST_F(PPProjectTest, LoupePositionFollowsThePointerByTheRules)
{
    struct Case
    {
        const char* name;
        int sizeMode;
        float x, y;
        float expectX, expectY;
    };
    // A y of 0 rejects the whole position, so x stays at 0.5 too. In size mode 2 both coordinates
    // are doubled: 0.4 becomes 0.8, and 0.7 becomes 1.4 and is cut to 1. In mode 1 they are taken
    // as they are.
    const Case cases[] = {
        {"y must be above 0", 1, 0.25f, 0.0f, 0.5f, 0.5f},
        {"x may be 0", 1, 0.0f, 0.25f, 0.0f, 0.25f},
        {"(-1, -1) only draws", 1, -1.0f, -1.0f, 0.5f, 0.5f},
        {"reduced picture, held to 1", 2, 0.4f, 0.7f, 0.8f, 1.0f},
        {"full size", 1, 0.4f, 0.7f, 0.4f, 0.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the position back to 0.5, 0.5, so that a rejected update shows as exactly that and
        // not as the result of the previous case.
        dock->ResetRadarLabel();
        RV_UI_SetImageSizeMode(c.sizeMode);
        dock->UpdateRadarLabel(c.x, c.y);
        EXPECT_FLOAT_EQ(dock->m_fRadarX, c.expectX);
        EXPECT_FLOAT_EQ(dock->m_fRadarY, c.expectY);
        // The last position is kept raw, neither scaled nor limited, and is recorded even when the
        // loupe does not move.
        EXPECT_FLOAT_EQ(dock->m_fRadarLastX, c.x);
        EXPECT_FLOAT_EQ(dock->m_fRadarLastY, c.y);
    }
}

TEST_F(PPProjectTest, LoupeLockActsOnlyOverThePictureAndUnlockingJumpsToTheLastPosition)
{
    bool inside = false;
    // The flag is captured by reference, so the test moves the pointer in and out by changing it,
    // without a real cursor.
    dock->m_fnRadarPointerInside = [&] { return inside; };
    // The lock does nothing on a hidden dock, and a child widget becomes visible only when its
    // parent is shown as well.
    parent.show();
    dock->show();
    ASSERT_TRUE(dock->isVisible());

    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked) << "pointer outside the picture";
    inside = true;
    dock->OnRadarLock();
    ASSERT_TRUE(dock->m_bRadarLocked);
    dock->UpdateRadarLabel(0.2f, 0.3f);
    EXPECT_FLOAT_EQ(dock->m_fRadarX, 0.5f) << "locked";
    EXPECT_FLOAT_EQ(dock->m_fRadarLastX, 0.2f);
    // The second call unlocks and takes over the last position recorded while locked, moving the
    // loupe from 0.5 to 0.2 and 0.3.
    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked);
    EXPECT_FLOAT_EQ(dock->m_fRadarX, 0.2f);
    EXPECT_FLOAT_EQ(dock->m_fRadarY, 0.3f);

    // After a redraw request the last position is (-1, -1): unlocking stays put.
    dock->OnRadarLock();
    dock->UpdateRadarLabel(-1.0f, -1.0f);
    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked);
    EXPECT_FLOAT_EQ(dock->m_fRadarX, 0.2f);

    dock->hide();
    // The pointer flag is still true here, so being hidden is what stops the lock.
    dock->OnRadarLock();
    EXPECT_FALSE(dock->m_bRadarLocked) << "the dock is hidden";
}

TEST_F(PPProjectTest, LoupeDrawsBeforeAndAfterAndSkipsPicturesOfUnequalSize)
{
    auto picture = [&] { return dock->m_pRadarLabel->pixmap().toImage(); };
    EXPECT_EQ(dock->m_pRadarLabel->size(), QSize(262, 196));
    dock->UpdateRadarLabel(-1.0f, -1.0f);
    EXPECT_TRUE(dock->m_pRadarLabel->pixmap().isNull()) << "no pictures, nothing drawn";

    dock->ClearRadarLabel();
    const QImage empty = picture();
    ASSERT_EQ(empty.size(), QSize(262, 196));
    // The label is 262 pixels wide, so x = 40 lies in the left half and x = 220 in the right one.
    // The same two points are compared again once pictures are drawn.
    EXPECT_EQ(empty.pixel(40, 100), empty.pixel(220, 100)) << "the empty loupe is one colour on both sides";

    host.setPictures(QSize(600, 400), QSize(600, 400));
    dock->UpdateRadarLabel(0.5f, 0.5f);
    const QImage drawn = picture();
    ASSERT_EQ(drawn.size(), QSize(262, 196));
    EXPECT_LT(qGray(drawn.pixel(40, 100)), qGray(drawn.pixel(220, 100))) << "dark before, bright after";
    EXPECT_NE(drawn, empty);

    // A result of another size (a run on its way): the loupe keeps its picture.
    host.setPictures(QSize(600, 400), QSize(300, 200));
    dock->UpdateRadarLabel(0.3f, 0.3f);
    EXPECT_EQ(picture(), drawn);
    EXPECT_FLOAT_EQ(dock->m_fRadarX, 0.3f) << "the position still follows";

    // Resetting alone draws nothing.
    dock->ResetRadarLabel();
    EXPECT_EQ(picture(), drawn);
    dock->UpdateRadarTooltip(QStringLiteral("M"));
    EXPECT_EQ(dock->RadarTooltipKey(), QStringLiteral("M"));
    EXPECT_TRUE(dock->m_pRadarCollapsible->toolTip().startsWith(QStringLiteral("<H3><p>")));
}

// ---------------------------------------------------------------- playback

TEST_F(PPProjectTest, RealTimePlaybackMarksTheProjectChanged)
{
    // Operators are identified by the hash of their kernel name, cut to 32 bits where qHash
    // returns a wider type.
    const unsigned int id = (unsigned int)qHash(QStringLiteral("RV_calcPixelColorIntensity"));
    ASSERT_NE(dock->addNewOperator(dock->FindOperatorListItem(id)), nullptr);
    const HDROperatorParameterSet& set = dock->m_pCatalogue->m_ParameterSets[dock->FindOperatorListItemIdx(id)];
    ASSERT_FALSE(set.vSliderButtons.isEmpty());
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    options->m_bPreviewMode = true;
    // Stays -1 if no recomputation happens, so the expected 1 proves both that one ran and that
    // the mark came before it.
    int marksWhenFirstRun = -1;
    // The first recomputation ends the sweep as Escape would.
    QObject::connect(dock.get(), &Dock::updateCurrentPostProcessing, [&] {
        if (marksWhenFirstRun < 0)
            marksWhenFirstRun = host.changes;
        // Without this the click would play the whole sweep. The mode is process-wide and is set
        // back to 0 after the click.
        RV_UI_SetKeyPressedMode(1);
    });
    // Adding the operator may have marked the project already, so the count starts anew here.
    host.changes = 0;
    set.vSliderButtons[0]->click();
    options->m_bPreviewMode = previewMode;
    RV_UI_SetKeyPressedMode(0);
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(marksWhenFirstRun, 1) << "marked before the sweep starts";
}

// The loupe group over a real photograph (a brightened copy as the result),
// locked, saved to <temp>/hdrtessaly-tests/ppproject/loupe.png for a look.
TEST_F(PPProjectTest, LoupePictureForAPerson)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const hdrtest::Image photo = hdrtest::readImageFile(
        QDir(hdrtest::sharedSeriesDir(QStringLiteral("living_room1"))).filePath(QStringLiteral("DSC_0073.png")));
    ASSERT_GT(photo.width, 0);
    host.mergedSize = host.resultSize = QSize(photo.width, photo.height);
    host.merged.assign(photo.pixels.begin(), photo.pixels.end());
    host.result = host.merged;
    // The square root lifts dark values most: 16384 becomes 32768, while 0 and 65535 stay the
    // same.
    for (unsigned short& v : host.result)
        v = (unsigned short)std::min(65535.0, std::sqrt(v / 65535.0) * 65535.0);
    dock->m_fnRadarPointerInside = [] { return true; };
    parent.show();
    dock->show();
    // The position has to be set before the lock, since a locked loupe no longer follows updates.
    dock->UpdateRadarLabel(0.45f, 0.5f);
    dock->OnRadarLock();
    ASSERT_TRUE(dock->m_bRadarLocked);
    dock->m_pRadarCollapsible->Collapse(true);
    QApplication::processEvents();
    const QString art = hdrtest::artefactDir(QStringLiteral("ppproject"));
    EXPECT_TRUE(dock->m_pRadarCollapsible->grab().save(QDir(art).filePath(QStringLiteral("loupe.png"))));
}
