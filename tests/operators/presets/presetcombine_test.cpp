// The preset combiner: pickers, the joined preset file, confirming and
// cancelling (nothing under a preset name before the name is confirmed), the
// files it leaves (and never deletes), and the new tile rendering on a
// merged series.
#include "tests/operators/presets/presetsfixture.h"
#include "tests/support/currentseries_hosts.h"

#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetcombinewindow.h"
#include "services/hdrsafefile.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrexposurelabel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>

using presettest::DockFixture;
using presettest::SPresetFile;

namespace
{
// Three shipped presets with distinct kernels (one unknown) and one user preset.
std::vector<std::pair<QString, SPresetFile>> combineLibrary()
{
    return {
        {QStringLiteral("shipped"),
         {QStringLiteral("pp_v2_a.ini"), QStringLiteral("landscape"), QStringLiteral("Weite Sicht"), QString(),
          QStringLiteral("RV_calcPixelSharpen"), 11}},
        {QStringLiteral("shipped"),
         {QStringLiteral("pp_v2_b.ini"), QStringLiteral("natural"), QStringLiteral("Kaputt"), QString(),
          QStringLiteral("RV_calcPixelDoesNotExist"), 12}},
        {QStringLiteral("shipped"),
         {QStringLiteral("pp_v2_c.ini"), QStringLiteral("monochrome"), QStringLiteral("Braun"),
          QStringLiteral("Herbst"), QStringLiteral("RV_calcPixelSepia"), 13}},
        {QStringLiteral("user"),
         {QStringLiteral("pp_vu_000003.ini"), QStringLiteral("user"), QStringLiteral("Rand"), QString(),
          QStringLiteral("RV_calcPixelVignette"), 21}},
    };
}

QStringList kernelsOf(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    QStringList groups = ini.childGroups();
    groups.sort();
    QStringList kernels;
    for (const QString& g : groups)
        kernels << ini.value(g + QStringLiteral("/Kernel")).toString();
    return kernels;
}

QStringList userFiles()
{
    return QDir(DockFixture::UserFolder()).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
}

// The user presets alone (the combiner's temporary files left out).
QStringList userPresets()
{
    return QDir(DockFixture::UserFolder()).entryList({QStringLiteral("pp_vu_*.ini")}, QDir::Files, QDir::Name);
}

int pickerIndexOf(const QComboBox* picker, const QString& text)
{
    for (int i = 0; i < picker->count(); ++i)
        if (picker->itemText(i).endsWith(text))
            return i;
    return -1;
}

struct Combiner
{
    explicit Combiner(DockFixture& f) : window(nullptr, f.dock.get())
    {
        HDRDialogService::SetInputAnswerer([this](const HDRDialogService::SInputRequest& r, QString* text) {
            requests << r;
            if (!accept)
                return false;
            *text = name.isNull() ? r.text : name;
            return true;
        });
    }
    ~Combiner() { HDRDialogService::SetInputAnswerer(nullptr); }
    HDRPresetCombineWindow window;
    QList<HDRDialogService::SInputRequest> requests;
    bool accept = true;
    QString name;  // null: keep the proposed name
};
}  // namespace

TEST(PresetCombiner, PickersOfferLoadedPresetsStartingOnTheSelectedTile)
{
    DockFixture f(combineLibrary());
    ASSERT_EQ(f.dock->Tiles().size(), 4);
    f.dock->SetSelectedPresetGroupBox(f.tile(QStringLiteral("Braun")));
    Combiner c(f);
    c.window.show();

    // The unloadable preset is offered in neither picker; the stored positions
    // are those of the dock's whole list.
    QComboBox* a = c.window.PickerA();
    QComboBox* b = c.window.PickerB();
    ASSERT_EQ(a->count(), 3);
    ASSERT_EQ(b->count(), 3);
    EXPECT_EQ(a->itemData(1).toInt(), 2);
    EXPECT_EQ(a->itemText(1), f.tile(QStringLiteral("Braun"))->title());
    EXPECT_EQ(a->currentIndex(), 1);
    EXPECT_EQ(b->currentIndex(), 0);

    // While open: the temporary files of A, B and the joined preset, which
    // joins A then B under "A + B", category user, time stamp 0; the user
    // presets hold nothing of it before the name is confirmed.
    EXPECT_TRUE(c.window.ResultPath().isEmpty());
    EXPECT_EQ(userPresets(), QStringList{QStringLiteral("pp_vu_000003.ini")});
    const QString result = HDRPresetCombineWindow::TempPathJoined();
    EXPECT_EQ(c.window.ResultTile()->PostProcessing()->m_sSettingsPath, result);
    EXPECT_TRUE(QFile::exists(HDRPresetCombineWindow::TempPathA()));
    EXPECT_TRUE(QFile::exists(HDRPresetCombineWindow::TempPathB()));
    EXPECT_EQ(kernelsOf(result), (QStringList{QStringLiteral("RV_calcPixelSepia"), QStringLiteral("RV_calcPixelSharpen")}));
    QSettings joined(result, QSettings::IniFormat);
    EXPECT_EQ(joined.value("DisplayName").toString(), QStringLiteral("Braun + Weite Sicht"));
    EXPECT_EQ(joined.value("Category").toString(), QStringLiteral("user"));
    EXPECT_EQ(joined.value("TimeStamp").toLongLong(), 0);
    EXPECT_EQ(joined.value("SearchTag").toString(), QString());

    // Changing B rewrites the join; A and B may be one preset (its operators twice).
    b->setCurrentIndex(pickerIndexOf(b, QStringLiteral("Braun")));
    EXPECT_EQ(kernelsOf(result), (QStringList{QStringLiteral("RV_calcPixelSepia"), QStringLiteral("RV_calcPixelSepia")}));
    EXPECT_EQ(c.window.ResultTile()->PostProcessing()->m_sDisplayName, QStringLiteral("Braun + Braun"));
    EXPECT_EQ(c.window.TileA()->PostProcessing()->m_sDisplayName, QStringLiteral("Braun"));
    // The frames cannot be highlighted and show no buttons.
    EXPECT_FALSE(c.window.ResultTile()->PictureLabel()->m_bCheckable);
    EXPECT_FALSE(c.window.ResultTile()->DeleteButton()->isVisibleTo(&c.window));
    c.window.CloseControlled();
}

TEST(PresetCombiner, CancelLeavesNoFileAndTheReservedNumberFree)
{
    DockFixture f(combineLibrary());
    const QStringList before = userFiles();
    const QStringList presetsBefore = userPresets();
    for (int way = 0; way < 3; ++way)
    {
        SCOPED_TRACE(way);
        Combiner c(f);
        c.window.show();
        // Nothing is written under a preset name before the name is confirmed.
        EXPECT_EQ(userPresets(), presetsBefore);
        EXPECT_TRUE(c.window.ResultPath().isEmpty());
        if (way == 0)
            c.window.CancelButton()->click();
        else if (way == 1)
            c.window.CloseControlled();
        else
        {
            // A cancelled name question keeps the dialog open and changes nothing.
            c.accept = false;
            c.window.ConfirmButton()->click();
            ASSERT_EQ(c.requests.size(), 1);
            EXPECT_TRUE(c.window.isVisible());
            EXPECT_EQ(userPresets(), presetsBefore);
            c.window.close();
        }
        EXPECT_FALSE(c.window.isVisible());
        EXPECT_EQ(userFiles(), before);
        EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathJoined()));
        EXPECT_EQ(f.dock->Tiles().size(), 4);
    }
    // The next new user preset takes the number the combiner had reserved.
    const QString next = f.dock->createNewPresetFilePath();
    EXPECT_EQ(QFileInfo(next).fileName(), QStringLiteral("pp_vu_000004.ini"));

    // A later close of the hidden combiner deletes nothing it did not create.
    Combiner c(f);
    c.window.CloseControlled();
    EXPECT_TRUE(QFile::exists(next));
    // Nor does it delete temporary files that were not its own.
    QFile foreign(HDRPresetCombineWindow::TempPathA());
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    c.window.CloseControlled();
    EXPECT_TRUE(QFile::exists(HDRPresetCombineWindow::TempPathA()));
}

TEST(PresetCombiner, ConfirmStoresTheJoinUnderTheEnteredNameAsANewTile)
{
    DockFixture f(combineLibrary());
    // A preset with unsaved changes enters the join with them.
    CPostProcessing* rand = f.tile(QStringLiteral("Rand"))->PostProcessing();
    ASSERT_FALSE(rand->m_vOperators.empty());
    rand->m_vOperators[0].vParameters[0].pfValues[0] = 0.25f;

    for (const QString& entered : {QStringLiteral("Rand und Braun"), QString(QStringLiteral(""))})
    {
        SCOPED_TRACE(entered.toStdString());
        const int tiles = f.dock->Tiles().size();
        Combiner c(f);
        c.name = entered;
        f.dock->SetSelectedPresetGroupBox(f.tile(QStringLiteral("Rand")));
        c.window.show();
        c.window.PickerB()->setCurrentIndex(pickerIndexOf(c.window.PickerB(), QStringLiteral("Braun")));
        const QStringList before = userPresets();
        c.window.ConfirmButton()->click();
        // The confirmed preset takes the next free user preset name.
        const QString result = c.window.ResultPath();
        QStringList newPresets = userPresets();
        for (const QString& name : before)
            newPresets.removeAll(name);
        ASSERT_EQ(newPresets, QStringList{QFileInfo(result).fileName()});
        EXPECT_EQ(newPresets[0], tiles == 4 ? QStringLiteral("pp_vu_000004.ini") : QStringLiteral("pp_vu_000005.ini"));

        ASSERT_EQ(c.requests.size(), 1);
        EXPECT_EQ(c.requests[0].text, QStringLiteral("Rand + Braun"));
        EXPECT_EQ(c.requests[0].label, QStringLiteral("Vergeben sie einen Namen:"));
        EXPECT_EQ(c.requests[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        EXPECT_FALSE(c.window.isVisible());
        EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathA()));
        EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathB()));
        EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathJoined()));
        ASSERT_TRUE(QFile::exists(result));
        QSettings ini(result, QSettings::IniFormat);
        EXPECT_EQ(ini.value("DisplayName").toString(), entered);
        EXPECT_EQ(ini.value("Category").toString(), QStringLiteral("user"));
        EXPECT_EQ(ini.value("TimeStamp").toLongLong(), 0);
        EXPECT_EQ(kernelsOf(result),
                  (QStringList{QStringLiteral("RV_calcPixelVignette"), QStringLiteral("RV_calcPixelSepia")}));

        // The dock holds the new preset as its last tile, highlighted.
        ASSERT_EQ(f.dock->Tiles().size(), tiles + 1);
        HDRPresetGroupBox* added = f.dock->Tiles().last();
        EXPECT_EQ(added->PostProcessing()->m_sSettingsPath, result);
        EXPECT_EQ(added->PostProcessing()->m_sDisplayName, entered);
        ASSERT_EQ(added->PostProcessing()->m_vOperators.size(), 2u);
        EXPECT_FLOAT_EQ(added->PostProcessing()->m_vOperators[0].vParameters[0].pfValues[0], 0.25f);
        EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), added);
    }
}

TEST(PresetCombiner, PreviewsAndTheNewTileRenderOnAMergedSeries)
{
    const hdrtest::CurrentSeriesHosts hosts;
    hdrtest::TestSeries series(320, 240);
    const hdrtest::Image base = hdrtest::makeTexture(320, 240, 5);
    for (float gain : {0.4f, 0.7f, 1.0f})
    {
        hdrtest::Image img = base;
        for (uint16_t& v : img.pixels)
            v = (uint16_t)(v * gain);
        series.add(img);
    }
    series.SetMaster(series.m_vExposures[1]);
    series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
    series.m_afHDRParams[0][0] = 0.01f;
    series.m_afHDRParams[1][0] = 0.5f;
    series.m_afHDRParams[3][0] = 0.5f;
    series.m_afHDRParams[4][0] = 0.5f;
    ASSERT_TRUE(series.HDR(true, true));

    DockFixture f(combineLibrary());
    Combiner c(f);
    c.window.show();
    for (HDRPresetGroupBox* frame : {c.window.TileA(), c.window.TileB(), c.window.ResultTile()})
    {
        const QPixmap shown = frame->PictureLabel()->pixmap();
        ASSERT_FALSE(shown.isNull());
        EXPECT_LE(shown.width(), frame->PictureLabel()->width());
    }
    EXPECT_EQ(c.window.ResultTile()->PictureLabel()->size(), QSize(596, 320));
    c.window.ConfirmButton()->click();
    HDRPresetGroupBox* added = f.dock->Tiles().last();
    ASSERT_EQ(added->PostProcessing()->m_sSettingsPath.section('/', -1), QStringLiteral("pp_vu_000004.ini"));
    added->PictureLabel()->clear();
    EXPECT_TRUE(added->UpdatePostProcessingInternal());
    EXPECT_FALSE(added->PictureLabel()->pixmap().isNull());
    CPostProcessing::DeleteBuffer();
}

// A confirmed preset that cannot be written (a full disk) leaves no file
// under a preset name, says which file and why, and keeps the dialog open.
TEST(PresetCombiner, AFailedWriteAtConfirmLeavesNoPresetAndSaysWhy)
{
    DockFixture f(combineLibrary());
    const QStringList before = userPresets();
    QList<HDRDialogService::SQuestionRequest> told;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        told << r;
        return false;
    });
    Combiner c(f);
    c.window.show();
    HDRSafeFile::FailWritesForTests(0, ENOSPC, QStringLiteral("pp_vu_000004.ini"));
    c.window.ConfirmButton()->click();
    HDRSafeFile::FailWritesForTests(-1, 0);
    HDRDialogService::SetQuestionAnswerer(nullptr);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("pp_vu_000004.ini"))) << told[0].text.toStdString();
    EXPECT_TRUE(told[0].text.contains(HDRSafeFile::ReasonText(ENOSPC))) << told[0].text.toStdString();
    EXPECT_TRUE(c.window.isVisible());
    EXPECT_EQ(userPresets(), before);
    EXPECT_EQ(f.dock->Tiles().size(), 4);
    c.window.CloseControlled();
    EXPECT_EQ(userPresets(), before);
}
