// The post-processing dock's assistant areas inside the real main window on
// a merged real series: each area's controls reach the result through the
// main window's recomputation and reach every preset; the film comparison
// opens the main window's variants browser; a preset saved with a film type
// and a grey filter renders the same picture in a new project. Pictures of
// every area and of film results are written for a person to look at
// (<temp>/hdrtessaly-tests/PPAssistants/).
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"

#include "engine/core/RV_settings.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "model/rawdevelopmentstate.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Dock = HDRPostProcessingDockWidget;

// Returns an own copy, so a picture can be kept and compared after later runs. Width and height
// are filled by the window and read only once the buffer is known to exist.
std::vector<unsigned short> resultCopy(HDRMainWindow& w, int* width, int* height)
{
    const unsigned short* buffer = w.GetActualResultBuffer(width, height);
    if (!buffer)
        return {};
    return std::vector<unsigned short>(buffer, buffer + (size_t)*width * (size_t)*height * 3);
}

// The result is on the 16-bit scale of the samples, so 1.0 is one step in 65535, averaged over
// every channel value.
double meanAbsDifference(const std::vector<unsigned short>& a, const std::vector<unsigned short>& b)
{
    // Different sizes or empty pictures give a huge difference. A check for "nearly equal" then
    // fails instead of passing on missing data.
    if (a.size() != b.size() || a.empty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::fabs((double)a[i] - (double)b[i]);
    return sum / (double)a.size();
}

// The mean spread between a pixel's largest and smallest channel.
double meanChroma(const std::vector<unsigned short>& p)
{
    double sum = 0;
    // A pixel of 1000, 400 and 700 adds 600, and a pure grey one adds 0. The condition i + 2 keeps
    // the last access inside the vector.
    for (size_t i = 0; i + 2 < p.size(); i += 3)
        sum += std::max({p[i], p[i + 1], p[i + 2]}) - std::min({p[i], p[i + 1], p[i + 2]});
    return sum / (double)(p.size() / 3);
}

// Writes the 16-bit samples as an 8-bit picture by keeping the upper byte: 65535 becomes 255 and
// 256 becomes 1.
bool savePicture(const std::vector<unsigned short>& p, int width, int height, const QString& name)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
    {
        // Each row is fetched by itself, because QImage pads its lines to four bytes and the
        // packed source has no padding.
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            row[x] = (uchar)(p[(size_t)y * width * 3 + x] >> 8);
    }
    return image.save(QDir(hdrtest::artefactDir(QStringLiteral("PPAssistants"))).filePath(name));
}

// Gives -1 for a text that is not in the list. Callers that check for more than 0 therefore also
// rule out the first entry.
int entryOf(QComboBox* combo, const QString& text)
{
    return combo->findText(text);
}

// Gives each test its own main window and puts the engine's global settings back afterwards. A
// test calls load() first if it needs a result to look at.
class PPAssistantsRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        // Questions are answered with no and messages with Ok, so no dialog waits for a person.
        // Both answers are installed before the window is built, which covers its construction
        // too.
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
        HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
        // The current values are kept before anything changes them, because TearDown writes them
        // back for the tests that follow.
        savedMode = RV_UI_GetTonemappingMultipleMode();
        savedAfter = RV_UI_GetFilmTypeAfterPPMode();
        savedPreview = RV_UI_GetPreviewSize();
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTimeMode = true;
        RV_UI_SetPreviewSize(0.3f);
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        raw.state().m_bShowAgainCheckBox = false;
    }
    void TearDown() override
    {
        // The window is still null if SetUp stopped at its file check. The project is closed and
        // the window destroyed before the shared buffer and the dialog answers are taken away.
        if (window)
            window->newProject();
        window.reset();
        CPostProcessing::DeleteBuffer();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetMessageAnswerer(nullptr);
        RV_UI_SetTonemappingMultipleMode(savedMode);
        RV_UI_SetFilmTypeAfterPPMode(savedAfter);
        RV_UI_SetPreviewSize(savedPreview);
        COptions::getInstance()->m_bPreviewMode = false;
    }
    // Loads three exposures of the living-room series and shows the first
    // preset's result.
    bool load()
    {
        // The result is a bool, since a fatal gtest assertion needs a void function. Callers wrap
        // the call in ASSERT_TRUE.
        const QDir series(hdrtest::sharedSeriesDir(QStringLiteral("living_room1")));
        QStringList files;
        for (const char* name : {"DSC_0070.png", "DSC_0073.png", "DSC_0076.png"})
            files << series.absoluteFilePath(QLatin1String(name));
        w().OptionsWindow()->m_pImportPreparationCheckBox->setChecked(false);
        w().InterpretReceivedMessage(files.join(QLatin1Char(' ')));
        // The series arrives while events are handled, which qWait does. The loop gives up after
        // 600 rounds of 50 ms, about 30 seconds.
        for (int i = 0; i < 600 && !w().ExposureSeries(); ++i)
            QTest::qWait(50);
        if (!w().ExposureSeries())
            return false;
        // The action moves the window out of the exposure stage. The return value confirms both
        // that change and a current preset, which the tests use without further checks.
        w().Actions().postProcessingAct->trigger();
        return !w().IsExposureStage() && w().CurrentPostProcessing();
    }
    HDRMainWindow& w() { return *window; }
    Dock* dock() { return w().PostProcessingDock(); }
    int runs() const { return g_sMainWindowState.m_iPostProcessingCounter; }

    // Members are destroyed in reverse order, so the home and the folder outlast the window even
    // if TearDown did not release it.
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> window;
    unsigned int savedMode = 0, savedAfter = 1;
    float savedPreview = 0.0f;
};
}  // namespace

TEST_F(PPAssistantsRoad, EveryAreaReachesTheResultAndThePresets)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    ASSERT_TRUE(load());
    Dock* d = dock();
    // The areas checked next belong to this mode. isVisibleTo asks whether a widget would show if
    // the dock did, so the window need not be on screen.
    ASSERT_TRUE(d->m_pFinishModeButton->isChecked());
    EXPECT_TRUE(d->m_pMultipleTonemappingArea->isVisibleTo(d));
    EXPECT_TRUE(d->m_pSCAArea->isVisibleTo(d));
    int width = 0, height = 0;
    const std::vector<unsigned short> plain = resultCopy(w(), &width, &height);
    ASSERT_FALSE(plain.empty());
    const QVector<HDRPresetGroupBox*>& tiles = w().PresetsDock()->Tiles();
    // Without tiles the loops over the presets below would pass without checking anything.
    ASSERT_FALSE(tiles.isEmpty());

    // Light effect: "Nacht" tone-maps three times.
    int before = runs();
    // The button's index is also the mode number expected from the engine, and one click must cost
    // exactly one run.
    d->m_apTonemappingMultipleButtons[2]->click();
    EXPECT_EQ(runs(), before + 1);
    EXPECT_EQ(RV_UI_GetTonemappingMultipleMode(), 2u);
    EXPECT_GT(meanAbsDifference(resultCopy(w(), &width, &height), plain), 50.0);
    d->m_apTonemappingMultipleButtons[0]->click();
    // Going back to the first button has to restore the plain picture to within one 16-bit step on
    // average, so nothing of the effect may linger.
    EXPECT_LT(meanAbsDifference(resultCopy(w(), &width, &height), plain), 1.0);

    // SCA: supersampling switches the settings window's boxes too.
    before = runs();
    d->m_pSCAComboBox->setCurrentIndex(2);
    EXPECT_EQ(runs(), before + 1);
    EXPECT_TRUE(w().OptionsWindow()->m_pLuminanceAutoPerPixelCheckBox->isChecked());
    // This entry has to give the plain picture again, because the film reset further down is
    // compared with it.
    d->m_pSCAComboBox->setCurrentIndex(1);

    // Film: a black-and-white film takes the colour out of every preset's result.
    const int bw = entryOf(d->m_pFilmTypComboBox, QStringLiteral("Schwarzweiß klassisch"));
    ASSERT_GT(bw, 0);
    before = runs();
    d->m_pFilmTypComboBox->setCurrentIndex(bw);
    EXPECT_EQ(runs(), before + 1);
    // Presets store the number held in the entry's data, not its position in the list, so the data
    // is what they are compared with.
    const int film = d->m_pFilmTypComboBox->currentData().toInt();
    for (HDRPresetGroupBox* tile : tiles)
        EXPECT_EQ(tile->PostProcessing()->m_iFilmTyp, film);
    const std::vector<unsigned short> grey = resultCopy(w(), &width, &height);
    // The limit is relative, so it does not depend on how colourful the series is: a plain spread
    // of 8000 asks for less than 2000 with the film.
    EXPECT_LT(meanChroma(grey), 0.25 * meanChroma(plain)) << meanChroma(grey) << " " << meanChroma(plain);
    d->m_pFilmTypResetButton->click();
    EXPECT_LT(meanAbsDifference(resultCopy(w(), &width, &height), plain), 1.0);

    // Grey filter and structure data go into every preset.
    d->m_apGreyFilterButtons[1]->click();
    d->m_apStructureTypeButtons[1]->click();
    d->m_pStructureShowButton->click();
    // The clicks were made once in the dock, yet every tile's preset must carry the values, not
    // just the one being shown.
    for (HDRPresetGroupBox* tile : tiles)
    {
        EXPECT_FLOAT_EQ(tile->PostProcessing()->GetGreyScaleColor(), 0.0f);
        EXPECT_NEAR(tile->PostProcessing()->GetGreyScaleSaturation(), 0.333f, 0.004f);
        EXPECT_EQ(tile->PostProcessing()->m_iStructureType, 1);
        EXPECT_TRUE(tile->PostProcessing()->m_bStructureLocked);
        EXPECT_EQ(tile->PostProcessing()->m_aiStructureColors[0], 0x1fdf1f);
    }
    // The clicks above may have caused runs of their own, so the counter is read afresh before the
    // single click it measures.
    before = runs();
    d->m_pColorTonesButtons[0]->click();
    EXPECT_EQ(runs(), before + 1);
}

TEST_F(PPAssistantsRoad, TheFilmComparisonOpensTheVariantsBrowser)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    ASSERT_TRUE(load());
    Dock* d = dock();
    // Starting from a film other than the first lets the second half tell a restored choice from a
    // fall back to entry 0.
    const int start = entryOf(d->m_pFilmTypComboBox, QStringLiteral("Sepia"));
    d->m_pFilmTypComboBox->setCurrentIndex(start);
    int shown = 0;
    QStringList captions;
    // The hook acts on the browser in place of a person: it records what is offered and then picks
    // an image. The results go into locals, so the checks after the click also show that the hook
    // ran.
    d->m_fnRunFilmBrowser = [&](HDRAlgorithmBrowser* browser) {
        EXPECT_EQ(browser, w().AlgorithmBrowser());
        shown = browser->m_iNumImages;
        captions = browser->m_ImageNames;
        for (int i = 0; i < shown; ++i)
            EXPECT_TRUE(browser->HasImage(i)) << i;
        browser->m_iSelectedImage = 3;
    };
    d->m_pFilmTypBrowserButton->click();
    EXPECT_EQ(shown, d->m_iFilmTypeCount) << "every film, no separator";
    // Guards the reads of captions 0 and 3 below. It also stops the test if the hook was never
    // called, since the list is then still empty.
    ASSERT_GT(captions.size(), 3);
    EXPECT_EQ(captions[0], d->m_pFilmTypComboBox->itemText(0));
    // Image 3 was picked in the hook, so the dock's list and the current preset must both have
    // moved to film 3.
    EXPECT_EQ(d->m_pFilmTypComboBox->currentText(), captions[3]);
    EXPECT_EQ(w().CurrentPostProcessing()->m_iFilmTyp, 3);
    // SetUp switched preview mode on, and rendering the variants must not leave it off.
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);

    // Closed without a choice: the film chosen before comes back.
    d->m_fnRunFilmBrowser = [](HDRAlgorithmBrowser* browser) { browser->m_iSelectedImage = -1; };
    // The first round left film 3 selected, so the starting film is set again before the browser
    // is closed with -1, meaning no choice.
    d->m_pFilmTypComboBox->setCurrentIndex(start);
    d->m_pFilmTypBrowserButton->click();
    EXPECT_EQ(d->m_pFilmTypComboBox->currentIndex(), start);
    d->m_fnRunFilmBrowser = nullptr;
}

// Asked for while a calculation runs, the variants browser opens once it
// has ended and shows the variants it requested: the same pictures as a
// browser opened when the window is idle, not the picture of the run.
TEST_F(PPAssistantsRoad, AVariantsBrowserAskedForDuringARunShowsItsOwnVariants)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    ASSERT_TRUE(load());
    Dock* d = dock();
    using Pictures = std::vector<std::vector<unsigned char>>;
    // Builds a hook that copies every picture into the given vector and then closes without a
    // choice, so the film stays the same between the two rounds. The pointer is captured by value
    // because the hook outlives this call.
    auto collect = [](Pictures* into) {
        return [into](HDRAlgorithmBrowser* browser) {
            into->clear();
            for (int i = 0; i < browser->m_iNumImages; ++i)
            {
                const QSize size = browser->ImageSize(i);
                const unsigned char* data = browser->ImageData(i);
                // An image without data adds an empty entry, which keeps the indices of both
                // rounds aligned.
                into->emplace_back(data, data + (data ? (size_t)size.width() * size.height() * 3 : 0));
            }
            browser->m_iSelectedImage = -1;
        };
    };
    Pictures idle, during;
    d->m_fnRunFilmBrowser = collect(&idle);
    d->m_pFilmTypBrowserButton->click();
    ASSERT_GT(idle.size(), 3u);
    // If all films looked alike, the comparison at the end could not tell the right variants from
    // the picture of the run.
    EXPECT_NE(idle[1], idle[2]) << "each film its own picture";

    d->m_fnRunFilmBrowser = collect(&during);
    // Starts as true, so the check below also fails if the timer never fires.
    bool openedDuringTheRun = true;
    // Set by the timer's handler and polled by the calculation, hence atomic. The calculation can
    // end only if events are handled while it runs.
    std::atomic<bool> release{false};
    // Queued before Run, so the click falls into the time in which the calculation is waiting for
    // the release.
    QTimer::singleShot(0, [&] {
        d->m_pFilmTypBrowserButton->click();
        openedDuringTheRun = !during.empty();
        // Released last, so the click and the look at the pictures both happen while the run is
        // certainly still busy.
        release = true;
    });
    w().CalculationRunner()->Run(
        [&] {
            while (!release)
                QThread::msleep(1);
        },
        false);
    EXPECT_FALSE(openedDuringTheRun);
    // Gives the postponed request its turn now that the run has ended. The size check then shows
    // that the browser did open.
    QCoreApplication::processEvents();
    ASSERT_EQ(during.size(), idle.size());
    // Comparing inside EXPECT_TRUE reports just the index of a differing picture rather than its
    // bytes.
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_TRUE(during[i] == idle[i]) << i;
    // The hook points to a vector of this test, while the dock lives on until TearDown, so it is
    // removed here.
    d->m_fnRunFilmBrowser = nullptr;
}

TEST_F(PPAssistantsRoad, APresetWithFilmAndGreyFilterRendersTheSameInANewProject)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    ASSERT_TRUE(load());
    Dock* d = dock();
    d->m_pFilmTypComboBox->setCurrentIndex(entryOf(d->m_pFilmTypComboBox, QStringLiteral("Diafilm warm")));
    d->m_apGreyFilterButtons[2]->click();
    CPostProcessing* preset = w().CurrentPostProcessing();
    int width = 0, height = 0;
    const std::vector<unsigned short> first = resultCopy(w(), &width, &height);
    ASSERT_FALSE(first.empty());
    const QString path = dir.filePath(QStringLiteral("pp_film.ini"));
    // The preset is written before the new project starts, and its pointer is not used after that.
    ASSERT_TRUE(preset->ToSettings(path, true));

    ASSERT_TRUE(w().newProject());
    ASSERT_TRUE(load());
    // A freshly built object holds neither the film nor the filter, so both have to come from the
    // file.
    CPostProcessing loaded;
    loaded.SetSettingsPath(path);
    ASSERT_TRUE(loaded.FromSettings());
    w().updatePostProcessing(&loaded, nullptr);
    // The window works with this very object and not a copy, so the object must stay alive for as
    // long as it is current.
    ASSERT_EQ(w().CurrentPostProcessing(), &loaded);
    // The dock must follow the loaded preset, so its selected film is compared with the preset's
    // own.
    EXPECT_EQ(loaded.m_iFilmTyp, d->m_pFilmTypComboBox->currentData().toInt());
    EXPECT_NEAR(loaded.GetGreyScaleColor(), 1.0f / 12.0f, 0.003f);
    const std::vector<unsigned short> second = resultCopy(w(), &width, &height);
    // A different picture size counts as 1e9 and fails here too, so this also checks that both
    // projects render at the same size.
    EXPECT_LT(meanAbsDifference(first, second), 0.5);
    savePicture(second, width, height, QStringLiteral("preset_round_trip.png"));
    // The current preset is a local object, so the project is closed while that object still
    // exists.
    w().newProject();
}

// Pictures of each area as a photographer would see it, and of the result
// with a few films, on the merged living-room series.
TEST_F(PPAssistantsRoad, PicturesOfTheAreasAndTheFilms)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    ASSERT_TRUE(load());
    Dock* d = dock();
    const QDir out(hdrtest::artefactDir(QStringLiteral("PPAssistants")));
    int width = 0, height = 0;
    const std::vector<unsigned short> plain = resultCopy(w(), &width, &height);
    ASSERT_FALSE(plain.empty()) << width << " x " << height;
    ASSERT_TRUE(savePicture(plain, width, height, QStringLiteral("film_none.png")));
    for (const char* name : {"Farbnegativ Standard", "Diafilm brillant", "Vintage Siebziger", "Kreuzentwicklung",
                             "Infrarot Farbe", "Schwarzweiß klassisch", "Schwarzweiß Infrarot", "Sepia", "Blauton"})
    {
        // The names hold non-ASCII letters such as ß, so they are read as UTF-8. The check below
        // stops at a missing film, since -1 would clear the selection.
        const int entry = entryOf(d->m_pFilmTypComboBox, QString::fromUtf8(name));
        ASSERT_GT(entry, 0) << name;
        d->m_pFilmTypComboBox->setCurrentIndex(entry);
        // Spaces become underscores, so "Vintage Siebziger" ends up as film_Vintage_Siebziger.png.
        const QString file = QStringLiteral("film_%1.png").arg(QString::fromUtf8(name).replace(QLatin1Char(' '), QLatin1Char('_')));
        ASSERT_TRUE(savePicture(resultCopy(w(), &width, &height), width, height, file));
    }
    d->m_pFilmTypComboBox->setCurrentIndex(0);

    // The hidden areas are shown for the picture only.
    w().resize(1400, 1000);
    // The window is really shown here, unlike in the other tests, so that the areas get their
    // layout before they are grabbed.
    w().show();
    d->m_apStructureTypeButtons[1]->click();
    d->m_apStructureSliders[1]->SetValueF(0.6f);
    d->m_pColorTonesButtons[1]->click();
    d->m_pFilmTypComboBox->setCurrentIndex(entryOf(d->m_pFilmTypComboBox, QStringLiteral("Sepia")));
    d->m_pFilmTypBrowserButton->show();
    for (QWidget* area : {d->m_pStructureArea, d->m_pColorTonesArea, d->m_pFilmTypeArea, d->m_pGreyConversionArea})
        area->show();
    d->m_pFilmTypIntensitySlider->show();
    d->m_pFilmTypGrainingSlider->show();
    d->m_apGreyFilterButtons[2]->click();
    // Handles the pending layout and paint events first, as the areas were shown only just now.
    QApplication::processEvents();
    // Two more areas than were shown above: the light effect and SCA areas are already visible in
    // the finish mode.
    for (QWidget* area : {d->m_pStructureArea, d->m_pMultipleTonemappingArea, d->m_pSCAArea, d->m_pColorTonesArea,
                          d->m_pFilmTypeArea, d->m_pGreyConversionArea})
    {
        const QImage picture = area->grab().toImage();
        // Catches an area that has collapsed to almost nothing. The object name doubles as the
        // file name, so it has to differ between areas.
        EXPECT_GT(picture.height(), 30) << area->objectName().toStdString();
        ASSERT_TRUE(picture.save(out.filePath(area->objectName() + QStringLiteral(".png"))));
    }
    ASSERT_TRUE(w().grab().toImage().save(out.filePath(QStringLiteral("mainwindow_assistants.png"))));
    d->m_pFilmTypComboBox->setCurrentIndex(0);
}
