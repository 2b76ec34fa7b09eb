// Preset files: naming new user presets, the import check and report,
// export, copy and delete.
#include "tests/operators/presets/presetsfixture.h"

#include "model/postprocessing.h"
#include "model/presetimport.h"
#include "services/options.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>
#include <QTranslator>

#include <gtest/gtest.h>

using presettest::DockFixture;
using presettest::SPresetFile;

namespace
{
// Runs the dock's file operations on real folders: naming, import, export, copy and delete. Each
// test builds a DockFixture, installs answerers that stand in for the file, input and question
// dialogs, then clicks a button or calls the dock. The results are read back from the files on
// disk, the tiles, the button texts and the questions the fixture recorded. An answerer must be
// set before the click that opens its dialog, and the variables it captures by reference must
// outlive that click.
bool touch(const QString& path)
{
    // WriteOnly creates a missing file and empties an existing one, so call this only for names
    // whose content does not matter. The destructor closes the file.
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// A library with no user preset, so numbering starts from an empty user folder. The name, the
// category and the 5 are repeated in the shippedcopy.ini row below, which has to be recognised as
// this preset.
std::vector<std::pair<QString, SPresetFile>> shippedOnly()
{
    return {{QStringLiteral("shipped"),
             {QStringLiteral("pp_v2_a.ini"), QStringLiteral("natural"), QStringLiteral("Klar"), QString(),
              QStringLiteral("RV_calcPixelSharpen"), 5}}};
}

// Writes an ini file with the given top-level lines.
bool writeIni(const QString& path, const QByteArray& lines)
{
    QFile f(path);
    // write returns the byte count or -1, so a failed write gives false like a failed open.
    // QSettings reads keys under [General] as keys without a group, which makes these lines
    // top-level.
    return f.open(QIODevice::WriteOnly) && f.write("[General]\n" + lines) > 0;
}
}  // namespace

TEST(PresetFiles, NewNamesFollowTheHighestAndNeverAnExistingFile)
{
    DockFixture f(shippedOnly());
    const QString user = DockFixture::UserFolder();
    // Asking for a path already creates the file. The lambda deletes it again, because a
    // reservation left behind would count as the highest number in the next call.
    auto next = [&] {
        const QString path = f.dock->createNewPresetFilePath();
        const QString name = QFileInfo(path).fileName();
        EXPECT_TRUE(QFileInfo::exists(path));  // reserved
        QFile::remove(path);
        return name;
    };
    // No numbered file yet: counting starts at zero.
    EXPECT_EQ(next(), "pp_vu_000000.ini");
    ASSERT_TRUE(touch(user + "pp_vu_000007.ini"));
    ASSERT_TRUE(touch(user + "pp_vu_000041.ini"));
    // The highest number plus one: 41 gives 42, and the gap from 8 to 40 is not filled.
    EXPECT_EQ(next(), "pp_vu_000042.ini");
    QFile::remove(user + "pp_vu_000041.ini");
    // With 41 gone, 7 is the highest again, so a number freed at the top is given out once more.
    EXPECT_EQ(next(), "pp_vu_000008.ini");
    // A foreign name sorted last points the rule at an existing preset: the
    // name advances past it, and the existing file stays as it was.
    ASSERT_TRUE(writeIni(user + "pp_vu_000000.ini", "DisplayName=Mine\n"));
    QFile::remove(user + "pp_vu_000007.ini");
    ASSERT_TRUE(touch(user + "pp_vu_zz.ini"));
    // Only 000000 and zz are left. 000000 is taken, so the first free name after it is 000001.
    EXPECT_EQ(next(), "pp_vu_000001.ini");
    // Compared byte for byte, since opening the existing file for writing while reserving a name
    // would have emptied it.
    EXPECT_EQ(hdrtest::readFile(user + "pp_vu_000000.ini"), "[General]\nDisplayName=Mine\n");
}

TEST(PresetFiles, ImportCheckCodes)
{
    DockFixture f(shippedOnly());
    QTemporaryDir dir;
    // The three keys an acceptable file needs. The stamp 77 differs from the shipped preset's 5,
    // so these rows do not count as duplicates.
    const QByteArray complete = "TimeStamp=77\nDisplayName=Neu\nCategory=user\n";
    // Several rows fix which finding wins. Without stamp and category the result is 3, not 1; a
    // newer version without a name gives 4. A version lacking one of its parts is ignored, so
    // partial.ini passes despite major 9, while family 1 is refused even at 1.0.0.
    const struct
    {
        const char* name;
        QByteArray lines;
        // 0 accepts the file, 1 is a missing time stamp, 3 a missing category, 4 a version or
        // family that does not fit, 5 a preset already in the library and 6 an add-on's file name.
        // The add-on prefix is case-sensitive, as PP_VA_upper.ini shows.
        int code;
    } cases[] = {
        {"ok.ini", complete + "VersionMajor=3\nVersionMinor=34\nVersionBuild=2375\nVersionFamily=0\n", 0},
        {"newer.ini", complete + "VersionMajor=3\nVersionMinor=34\nVersionBuild=2376\nVersionFamily=0\n", 4},
        {"family.ini", complete + "VersionMajor=1\nVersionMinor=0\nVersionBuild=0\nVersionFamily=1\n", 4},
        {"partial.ini", complete + "VersionMajor=9\nVersionMinor=0\nVersionFamily=0\n", 0},
        {"nostamp.ini", "DisplayName=Neu\nCategory=user\n", 1},
        {"nostampcat.ini", "DisplayName=Neu\n", 3},
        {"noname4.ini", "TimeStamp=1\nCategory=user\nVersionMajor=4\nVersionMinor=0\nVersionBuild=0\nVersionFamily=0\n",
         4},
        {"pp_va_addon.ini", complete, 6},
        {"PP_VA_upper.ini", complete, 0},
        {"shippedcopy.ini", "TimeStamp=5\nDisplayName=Klar\nCategory=natural\n", 5},
    };
    for (const auto& c : cases)
    {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeIni(path, c.lines));
        EXPECT_EQ(f.dock->CheckSettingsImportable(path), c.code) << c.name;
    }
    // Nothing can be read from a missing file, so it ends as one without a category.
    EXPECT_EQ(f.dock->CheckSettingsImportable(dir.filePath("missing.ini")), 3);
}

TEST(PresetFiles, ImportCopiesAcceptedFilesAndReportsEachSectionOnce)
{
    DockFixture f;
    QTemporaryDir dir;
    // A new preset, a byte copy of a user preset, a newer version, a faulty
    // file, an add-on preset, and a second copy of the new preset.
    const QString fresh = dir.filePath("frisch<b>.ini");
    // The angle brackets in the file name test the escaping: the report is rich text and would
    // otherwise take them for a tag.
    ASSERT_TRUE(presettest::writePreset(fresh, {"", "user", "Frisch", "Wald", "RV_calcPixelSharpen", 999}));
    const QString copy = dir.filePath("kopie.ini");
    ASSERT_TRUE(QFile::copy(DockFixture::UserFolder() + "pp_vu_000001.ini", copy));
    const QString newer = dir.filePath("neuer.ini");
    ASSERT_TRUE(writeIni(newer, "TimeStamp=1\nDisplayName=X\nCategory=user\nVersionMajor=3\nVersionMinor=34\n"
                                "VersionBuild=2376\nVersionFamily=0\n"));
    const QString faulty = dir.filePath("kaputt.ini");
    ASSERT_TRUE(writeIni(faulty, "DisplayName=X\n"));
    const QString addon = dir.filePath("pp_va_paket.ini");
    ASSERT_TRUE(presettest::writePreset(addon, {"", "user", "Paket", "", "RV_calcPixelSharpen", 5}));
    const QString twin = dir.filePath("zwilling.ini");
    // The same bytes as the new preset. It becomes a duplicate only once the first copy is in the
    // library, so the check has to see files imported earlier in the same run.
    ASSERT_TRUE(QFile::copy(fresh, twin));

    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        EXPECT_EQ(r.kind, HDRDialogService::EFileKind::OpenFiles);
        EXPECT_EQ(r.caption, "Presets importieren");
        // The order matters: fresh must come before twin, or the twin would be the one imported.
        return QStringList({fresh, copy, newer, faulty, addon, twin});
    });
    // Emptied so that the entry checked below can only come from the import.
    f.applied.clear();
    f.dock->importButtonClicked();

    // One new user preset, byte for byte, applied and highlighted.
    const QString added = DockFixture::UserFolder() + "pp_vu_000002.ini";
    EXPECT_EQ(hdrtest::readFile(added), hdrtest::readFile(fresh));
    // The next free number stays unused: neither the twin nor a refused file left a reservation
    // behind.
    EXPECT_FALSE(QFileInfo::exists(DockFixture::UserFolder() + "pp_vu_000003.ini"));
    HDRPresetGroupBox* tile = f.tile("Frisch");
    ASSERT_TRUE(tile);
    EXPECT_EQ(f.dock->Tiles().last(), tile);
    EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), tile);
    ASSERT_FALSE(f.applied.empty());
    EXPECT_EQ(f.applied.back().pTile, tile);
    // Two user presets in the fixture plus the imported one.
    EXPECT_EQ(f.buttonText(1), "Benutzer: 3");
    EXPECT_TRUE(f.dock->m_vTagList.contains("Wald"));

    // One message for all six files, not one per file or section.
    ASSERT_EQ(f.questions.size(), 1);
    // The sections come in a fixed order with the imported files first, in green, and the others
    // in red. Within a section the files keep the order of selection, and only their names are
    // shown, not their paths.
    EXPECT_EQ(f.questions[0], "<font color=\"#5fbf5f\">Importierte Presets:<br/> - frisch&lt;b&gt;.ini</font><br/><br/>"
                              "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - kopie.ini<br/> - "
                              "zwilling.ini</font><br/><br/>"
                              "<font color=\"#bf5f5f\">Inkompatible Presets:<br/> - neuer.ini</font><br/><br/>"
                              "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - kaputt.ini</font><br/><br/>"
                              "<font color=\"#bf5f5f\">Zu Addons gehörende Presets:<br/> - pp_va_paket.ini</font>");

    // Cancelling the dialog does nothing at all.
    HDRDialogService::SetFileAnswerer([](const HDRDialogService::SFileRequest&) { return QStringList(); });
    f.dock->importButtonClicked();
    // Still the one question from before, so an empty selection gives no report either.
    EXPECT_EQ(f.questions.size(), 1);
}

TEST(PresetFiles, ImportDialogAndReportSpeakTheInterfaceLanguage)
{
    const QString translations = COptions::TranslationFolder();  // before the fixture moves the base folder
    DockFixture f;
    QTemporaryDir dir;
    const QString faulty = dir.filePath("kaputt.ini");
    ASSERT_TRUE(writeIni(faulty, "DisplayName=X\n"));
    const QString addon = dir.filePath("pp_va_paket.ini");
    ASSERT_TRUE(presettest::writePreset(addon, {"", "user", "Paket", "", "RV_calcPixelSharpen", 5}));
    const struct
    {
        const char* language;
        const char* caption;
        const char* title;
        const char* faulty;
        const char* addon;
    } cases[] = {
        {"en_GB", "Import presets", "Preset import", "Faulty presets:", "Presets belonging to add-ons:"},
        {"fr_FR", "Importer des préréglages", "Importation de préréglages", "Préréglages défectueux :",
         "Préréglages appartenant à des modules complémentaires :"},
    };
    // Both files are refused, so the library stays the same and the second language meets the same
    // situation as the first.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("hdrtessaly_") + QLatin1String(c.language), translations));
        // Installed before the click because the caption and the report are put together during
        // it.
        QCoreApplication::installTranslator(&translator);
        QString caption;
        HDRDialogService::SQuestionRequest report;
        HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
            caption = r.caption;
            return QStringList({faulty, addon});
        });
        // Replaces the fixture's own answerer, because title and button text are checked here as
        // well as the message.
        HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
            report = r;
            return true;
        });
        f.dock->importButtonClicked();
        // Removed before the next round so that its language does not mix with this one.
        QCoreApplication::removeTranslator(&translator);

        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(report.title, QString::fromUtf8(c.title));
        // Only sections that have files appear. The two-argument arg fills both places in one
        // pass, so a percent sign in a translation is not taken for a place marker.
        EXPECT_EQ(report.text, QStringLiteral("<font color=\"#bf5f5f\">%1<br/> - kaputt.ini</font><br/><br/>"
                                              "<font color=\"#bf5f5f\">%2<br/> - pp_va_paket.ini</font>")
                                   .arg(QString::fromUtf8(c.faulty), QString::fromUtf8(c.addon)));
        EXPECT_FALSE(report.noText.isEmpty());
    }
}

// A 100 MB preset and a preset linked to a device are refused before they are
// parsed or copied, with their own section in the report; a user preset that
// large (imported before the cap) is not read at start either.
TEST(PresetFiles, HugeAndSpecialFilesAreRefusedWithAMessage)
{
    DockFixture f;
    QTemporaryDir dir;
    const QString huge = dir.filePath("riesig.ini");
    {
        QFile out(huge);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[General]\nTimeStamp=1\nDisplayName=Riesig\nCategory=user\n");
        // 45 bytes times 16384 is about 0.7 MB per write, so some 143 writes pass the 100 MB mark.
        // The head of the file is complete, which leaves the size as the only reason to refuse it.
        const QByteArray filler = QByteArray("[Operator_000000]\nKernel=RV_calcPixelSharpen\n").repeated(1 << 14);
        while (out.size() < (100 << 20))
            out.write(filler);
    }
    const QString device = dir.filePath("geraet.ini");
    // The device reports size 0 but never ends when read, so a check of the size alone would let
    // it through and reading it would not finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    EXPECT_EQ(f.dock->CheckSettingsImportable(huge), HDRPresetImport::eTooLarge);
    EXPECT_EQ(f.dock->CheckSettingsImportable(device), HDRPresetImport::eTooLarge);

    const int before = (int)f.dock->Tiles().size();
    HDRDialogService::SetFileAnswerer(
        [&](const HDRDialogService::SFileRequest&) { return QStringList({huge, device}); });
    f.dock->importButtonClicked();
    EXPECT_EQ((int)f.dock->Tiles().size(), before);
    // 000002 is the next free name here, so its absence shows that nothing was reserved for the
    // refused files.
    EXPECT_FALSE(QFileInfo::exists(DockFixture::UserFolder() + "pp_vu_000002.ini"));
    ASSERT_EQ(f.questions.size(), 1);
    EXPECT_EQ(f.questions[0], "<font color=\"#bf5f5f\">Zu große Presets (mehr als 4 MB) oder keine Dateien:<br/> - "
                              "riesig.ini<br/> - geraet.ini</font>");

    // Already in the user folder: read as an empty preset that failed, with a message.
    CPostProcessing preset;
    // Setting the path directly goes round the import check, so FromSettings has to apply the
    // limit itself.
    preset.SetSettingsPath(huge);
    EXPECT_FALSE(preset.FromSettings());
    EXPECT_TRUE(preset.m_vOperators.empty());
    // The oversized file and the device are passed along in the second argument; the call must
    // still return, with the result for the missing file.
    EXPECT_TRUE(HDRPresetImport::Check(dir.filePath("missing.ini"), {huge, device}) == HDRPresetImport::eNoCategory);
}

TEST(PresetFiles, ExportWritesUserCategoryAndKeepsUserTimeStamps)
{
    DockFixture f;
    QTemporaryDir dir;
    QStringList proposals;
    // Captured by reference and set anew before each export, so one answerer serves both.
    QString target;
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        EXPECT_EQ(r.kind, HDRDialogService::EFileKind::SaveFile);
        proposals << r.directory;
        return QStringList({target});
    });
    // Nothing selected: nothing asked.
    f.dock->exportButtonClicked();
    EXPECT_TRUE(proposals.isEmpty());

    f.dock->SetSelectedPresetGroupBox(f.tile("Weite Sicht"));
    // Changed in memory only. The export must write this value, not the one in the tile's file.
    f.tile("Weite Sicht")->PostProcessing()->m_vOperators[0].vParameters[0].pfValues[0] = 0.25f;  // unsaved
    target = dir.filePath("shipped.ini");
    // Taken before the click in whole seconds, as the lower bound for the new stamp.
    const qint64 before = QDateTime::currentDateTimeUtc().toSecsSinceEpoch();
    f.dock->exportButtonClicked();
    ASSERT_EQ(proposals.size(), 1);
    // No presets folder set and none remembered: the user's folder, not the root.
    EXPECT_EQ(proposals[0], HDRDialogService::UserFolder() + "/landscape Weite Sicht");
    {
        const QSettings s(target, QSettings::IniFormat);
        EXPECT_EQ(s.value("Category").toString(), "user");
        // A shipped preset gets the current time as its stamp when exported; five seconds leave
        // room for a slow run.
        EXPECT_GE(s.value("TimeStamp").toLongLong(), before);
        EXPECT_LE(s.value("TimeStamp").toLongLong(), before + 5);
        EXPECT_EQ(s.value("VersionMajor").toInt(), 3);
        EXPECT_EQ(s.value("VersionMinor").toInt(), 34);
        EXPECT_EQ(s.value("VersionBuild").toInt(), 2375);
        EXPECT_EQ(s.value("VersionFamily").toInt(), 0);
        EXPECT_EQ(s.value("Operator_000000/Kernel").toString(), "RV_calcPixelSharpen");
        // QSettings counts array entries from 1, so pfValues[0] is stored under pfValues/1. Values
        // are kept in thousandths: 0.25 becomes 250.
        EXPECT_EQ(s.value("Operator_000000/Parameter_0/pfValues/1/uiValue").toInt(), 250);
    }
    // The tile's own file is untouched; the export imports as a new preset.
    EXPECT_TRUE(hdrtest::readFile(f.ShippedFolder() + "pp_v2_a_land.ini").contains("Category=landscape"));
    // The version written equals the highest accepted one, and the new stamp keeps the file from
    // matching the preset it came from.
    EXPECT_EQ(f.dock->CheckSettingsImportable(target), 0);

    f.dock->SetSelectedPresetGroupBox(f.tile("Mein Abend"));
    target = dir.filePath("user.ini");
    f.dock->exportButtonClicked();
    const QSettings s(target, QSettings::IniFormat);
    // A user preset keeps its own stamp of 21, unlike the shipped one above.
    EXPECT_EQ(s.value("TimeStamp").toInt(), 21);
    EXPECT_EQ(s.value("Category").toString(), "user");
}

TEST(PresetFiles, CopyMakesANewUserPresetWithItsOwnTimeStamp)
{
    DockFixture f;
    HDRPresetGroupBox* source = f.tile("Weite Sicht");
    source->PostProcessing()->m_vOperators[0].vParameters[0].pfValues[0] = 0.75f;  // unsaved
    // Runs for both clicks, so the expected proposal also shows that the first copy did not rename
    // the source.
    HDRDialogService::SetInputAnswerer([](const HDRDialogService::SInputRequest& r, QString* text) {
        EXPECT_EQ(r.text, "Weite Sicht (Kopie)");
        *text = QStringLiteral("Meine Sicht");
        return true;
    });
    source->CopyButton()->click();
    // The same name a second time is allowed: display names need not be unique, only the files
    // differ.
    source->CopyButton()->click();
    const QString first = DockFixture::UserFolder() + "pp_vu_000002.ini";
    const QString second = DockFixture::UserFolder() + "pp_vu_000003.ini";
    ASSERT_TRUE(QFileInfo::exists(first));
    ASSERT_TRUE(QFileInfo::exists(second));
    EXPECT_FALSE(QFileInfo::exists(DockFixture::UserFolder() + "temp.ini"));
    {
        const QSettings s(first, QSettings::IniFormat);
        EXPECT_EQ(s.value("DisplayName").toString(), "Meine Sicht");
        EXPECT_EQ(s.value("Category").toString(), "user");
        EXPECT_EQ(s.value("SearchTag").toString(), "Nebel, Herbst");
        // 11 is the source's stamp; with it the copy could not be told apart from the original by
        // its stamp.
        EXPECT_NE(s.value("TimeStamp").toUInt(), 11u);
        // 0.75 in thousandths: the copy takes over the unsaved value.
        EXPECT_EQ(s.value("Operator_000000/Parameter_0/pfValues/1/uiValue").toInt(), 750);
    }
    // Only the copy is stamped; the source file keeps its saved values.
    EXPECT_EQ(source->PostProcessing()->m_uiTimeStamp, 11u);
    // The saved 0.5, still in the source's file after both copies.
    EXPECT_TRUE(hdrtest::readFile(source->PostProcessing()->m_sSettingsPath).contains("uiValue=500"));
    HDRPresetGroupBox* copy = f.dock->Tiles().last();
    EXPECT_EQ(copy->PostProcessing()->m_sSettingsPath, second);
    EXPECT_TRUE(copy->IsUserPreset());
    EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), copy);
    // Two user presets before, two copies added.
    EXPECT_EQ(f.buttonText(1), "Benutzer: 4");
}

TEST(PresetFiles, DeleteRemovesFileFavouriteAndFallsBackToAlle)
{
    DockFixture f;
    HDRPresetGroupBox* evening = f.tile("Mein Abend");
    HDRPresetGroupBox* second = f.tile("Zweiter");
    // Fetched now, because the tile must not be used after its deletion; later only its pointer is
    // compared.
    const QString eveningPath = evening->PostProcessing()->m_sSettingsPath;
    evening->FavouriteButton()->click();
    f.dock->SelectFilterButton(1);  // Benutzer: applies "Zweiter"

    // Answering no keeps everything.
    f.answerYes = false;
    // The file, and with it the tile, may go only after the question was answered with yes.
    evening->DeleteButton()->click();
    EXPECT_TRUE(QFileInfo::exists(eveningPath));
    f.answerYes = true;

    evening->DeleteButton()->click();
    EXPECT_FALSE(QFileInfo::exists(eveningPath));
    EXPECT_FALSE(f.dock->Tiles().contains(evening));
    EXPECT_FALSE(hdrtest::readFile(HDRPresetGroupBox::FavouritesFilePath()).contains("pp_vu_000001"));
    // Its only favourite is gone, so the favourites button is disabled too.
    EXPECT_FALSE(f.dock->m_vCategoryButtons[8]->isEnabled());
    EXPECT_TRUE(f.dock->IsFilterButtonChecked(1));
    // Deleting a tile that is not selected leaves the selection where it was.
    EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), second);

    // The last user preset gone while "Benutzer" shows: "Alle".
    second->DeleteButton()->click();
    EXPECT_TRUE(f.dock->IsFilterButtonChecked(0));
    EXPECT_FALSE(f.dock->m_vCategoryButtons[1]->isEnabled());
    EXPECT_EQ(f.buttonText(1), "Benutzer");
    EXPECT_EQ(f.visibleNames(), QStringList({"Weite Sicht", "Grau"}));
    // "Stadt" was the tag of the deleted preset alone, so the tag list is built from the presets
    // that remain.
    EXPECT_FALSE(f.dock->m_vTagList.contains("Stadt"));

    // A shipped preset is never deleted, whoever asks.
    HDRPresetGroupBox* shipped = f.tile("Grau");
    // Called directly, past the tile's button and with yes still set as the answer, so the refusal
    // has to come from the dock itself.
    f.dock->deletePresetClicked(shipped);
    EXPECT_TRUE(QFileInfo::exists(shipped->PostProcessing()->m_sSettingsPath));
    EXPECT_TRUE(f.dock->Tiles().contains(shipped));
}
