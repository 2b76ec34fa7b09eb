/*
 * Drives the add-on window's import, removal and info actions against a CAddons working on the
 * folder userData() names, then starts a whole main window with add-ons installed there. The
 * fixture puts lambdas in place of the file and question dialogs: each request is appended to
 * files or boxes, and the reply comes from fileAnswers or yesAnswer. The tests read those lists by
 * index and size, so the order of the clicks is part of what they check. Results are compared
 * twice, in the state CAddons reports and in the files left on disk.
 */
#include "mainwindow/hdraddonwindow.h"

#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/addons.h"
#include "model/outsidexml.h"
#include "model/postprocessing.h"
#include "model/texturetable.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "engine/core/RV_diagnostics.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using hdrtest::writeFile;

namespace
{
using HDRDialogService::SFileRequest;
using HDRDialogService::SQuestionRequest;

// Gives the ini text of a package for program version 3.34 with the given build, whose catalogue
// is xml/kit.xml beside it. Callers append further keys directly, so the text has to end in a
// newline and stay in the [Addon] section. The document type test also replaces "kit.xml" and
// "name=Kit" in it, so these spellings cannot change alone.
QByteArray packageText(const QByteArray& build)
{
    return "[Addon]\nname=Kit\nfamily=0\nhash=" + QByteArray::number(HDRAddons::kAddonMarker) +
           "\nmajorversion=3\nminorversion=34\nbuildversion=" + build + "\nppxml=kit.xml\nxml=xml\n";
}

// Answers the window's dialogs from queues and records every request.
class AddonWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty list stands for a cancelled dialog, so a test that queues nothing tests the
        // cancel. Each queued path serves one request.
        HDRDialogService::SetFileAnswerer([this](const SFileRequest& r) {
            files.append(r);
            return fileAnswers.isEmpty() ? QStringList() : QStringList{fileAnswers.takeFirst()};
        });
        // Boxes with a single button arrive here too; the same yesAnswer is returned for them.
        HDRDialogService::SetQuestionAnswerer([this](const SQuestionRequest& r) {
            boxes.append(r);
            return yesAnswer;
        });
        // The program reports build 2375, so kit.tsaddon just meets the requirement and
        // new.tsaddon, one build higher, just misses it.
        writeFile(src.path() + "/kit.tsaddon", packageText("2375"));
        writeFile(src.path() + "/xml/kit.xml", "<operators/>");
        writeFile(src.path() + "/new.tsaddon", packageText("2376"));
    }
    void TearDown() override
    {
        // The lambdas hold this fixture's address and the dialog service keeps them beyond the
        // test, so they have to go before the fixture does.
        HDRDialogService::SetFileAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    // Worked out from the home folder at each call. The closing slash is needed: callers append
    // file names directly.
    QString userData() const { return QDir::homePath() + QStringLiteral("/.local/share/HDR Tessaly 3/"); }

    // Declared first, so it is set up before the other members and outlives them.
    hdrtest::TempHome home;
    QTemporaryDir src;
    // A plain widget is enough as the window's parent; the import test checks that the file dialog
    // is given it.
    QWidget mainWindow;
    QList<SFileRequest> files;
    QStringList fileAnswers;
    QList<SQuestionRequest> boxes;
    bool yesAnswer = false;
};

// The box count runs through the whole test: 1 after the refused build, 4 after three imports, 5
// after the incompatible package.
TEST_F(AddonWindowTest, ImportDialogAndBoxes)
{
    // The folder name has a space, which has to survive the way from the ini file to the dialog's
    // start directory.
    const QString start = src.path() + "/start here";
    ASSERT_TRUE(QDir().mkpath(start));
    writeFile(userData() + "lastsaveformat.ini", ("[General]\nlastDialogPath=" + start + "\n").toUtf8());
    CAddons addons(userData());
    HDRAddonWindow window(&mainWindow, &addons);

    window.importAddonClicked();  // cancelled
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].caption, QStringLiteral("Addon importieren"));
    EXPECT_EQ(files[0].directory, start);
    EXPECT_EQ(files[0].filter, QStringLiteral("tessaly Addon (*.tsaddon)"));
    EXPECT_EQ(files[0].parent, &mainWindow);
    EXPECT_TRUE(boxes.isEmpty());
    // Neither building the objects nor a cancelled import may create the folder.
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons"));

    fileAnswers = {src.path() + "/new.tsaddon"};
    window.importAddonClicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Warnung"));
    // The required build is printed as the package writes it, the program's own with five digits:
    // 2376 against 02375.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Dieses Addon benötigt mindestens die Programmversion V3.34.2376\r\n\r\n"
                                            "Ihre Programmversion ist V3.34.02375"));
    // Only noText is set on a box that has nothing to decide.
    EXPECT_TRUE(boxes[0].yesText.isEmpty());
    EXPECT_EQ(boxes[0].noText, QStringLiteral("Ok"));
    EXPECT_EQ(boxes[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    EXPECT_TRUE(addons.ImportedAddons().isEmpty());

    // Build 1 lies below the program's 2375 and is accepted: the number is a minimum, not a match.
    writeFile(src.path() + "/other.tsaddon", packageText("1"));
    window.AddonImport(src.path() + "/kit.tsaddon");
    window.AddonImport(src.path() + "/other.tsaddon");
    window.AddonImport(src.path() + "/kit.tsaddon");
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Addon importiert"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Das Addon wurde erfolgtreich importiert.\r\n\r\n\r\nNEUSTART erforderlich:"
                                            "\r\n\r\nUm das Addon nutzen zu können, schließen Sie bitte das Programm "
                                            "und starten es erneut."));
    // Importing kit.tsaddon again leaves one entry and moves it to the end: kit, other becomes
    // other, kit.
    EXPECT_EQ(addons.ImportedAddons(), (QStringList{"other.tsaddon", "kit.tsaddon"}));
    EXPECT_TRUE(QFileInfo::exists(userData() + "Addons/xml/kit.xml"));

    writeFile(src.path() + "/bad.tsaddon", "[Addon]\nfamily=-1\n");
    window.AddonImport(src.path() + "/bad.tsaddon");
    EXPECT_EQ(boxes.last().text, QStringLiteral("Dieses Addon ist nicht kompatibel zu VERSION_NAME VERSION_VIREO"));
    // An empty path is dropped without a box, so the count stays at 5.
    window.AddonImport(QString());
    EXPECT_EQ(boxes.size(), 5);
}

// A second add-on with a preset of the first one's name and textures of the
// names of the user's own files: the import chosen in the dialog is refused
// with a box that names the files (the first ten) and their owners, and
// nothing of the first add-on or the user's changes.
TEST_F(AddonWindowTest, ImportOfClashingFilesIsRefusedNamingThem)
{
    const QString a = userData() + QStringLiteral("Addons/");
    writeFile(src.path() + "/kit.tsaddon", packageText("2375") + "settings=presets\n");
    writeFile(src.path() + "/presets/kit_a.ini", "[kit]\n");
    CAddons addons(userData());
    HDRAddonWindow window(&mainWindow, &addons);
    fileAnswers = {src.path() + "/kit.tsaddon"};
    window.importAddonClicked();
    ASSERT_EQ(addons.ImportedAddons(), QStringList{"kit.tsaddon"});
    // Written straight into the installed folder after the import, so no add-on owns an_00.dat to
    // an_10.dat.
    for (int i = 0; i < 11; ++i)
        writeFile(a + QStringLiteral("textures/an_%1.dat").arg(i, 2, 10, QLatin1Char('0')), "mine");

    QTemporaryDir other;
    // Clashes in 12 files: one preset owned by kit.tsaddon and eleven textures owned by nobody.
    writeFile(other.path() + "/other.tsaddon",
              "[Addon]\nname=Other\nfamily=0\nhash=" + QByteArray::number(HDRAddons::kAddonMarker) +
                  "\nsettings=presets\ntextures=tex\n");
    writeFile(other.path() + "/presets/kit_a.ini", "[other]\n");
    for (int i = 0; i < 11; ++i)
        writeFile(other.path() + QStringLiteral("/tex/an_%1.dat").arg(i, 2, 10, QLatin1Char('0')), "other");
    // Drops the success box of the first import, so that boxes[0] is the refusal.
    boxes.clear();
    fileAnswers = {other.path() + "/other.tsaddon"};
    window.importAddonClicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Warnung"));
    QString expected = QStringLiteral("Dieses Addon wurde nicht importiert: Es würde diese vorhandenen Dateien anderer "
                                      "Addons oder eigene Dateien ersetzen:\r\n\r\nsettings/kit_a.ini (kit.tsaddon)");
    // The preset and nine textures make the ten names shown; 12 - 10 leaves the "2 weitere" of the
    // last line.
    for (int i = 0; i < 9; ++i)
        expected += QStringLiteral("\r\ntextures/an_%1.dat (keinem Addon zugeordnet)").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(boxes[0].text, expected + QStringLiteral("\r\nund 2 weitere"));
    EXPECT_EQ(addons.ImportedAddons(), QStringList{"kit.tsaddon"});
    EXPECT_EQ(hdrtest::readFile(a + "settings/kit_a.ini"), QByteArray("[kit]\n"));
    // an_10.dat is one of the two files the box does not name; it has to be untouched as well.
    EXPECT_EQ(hdrtest::readFile(a + "textures/an_10.dat"), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(a + "other.tsaddon"));
    EXPECT_FALSE(QFileInfo::exists(a + "other.ini"));
}

// Two CAddons objects stand for two runs of the program: the first imports, the second loads what
// the first left on disk.
TEST_F(AddonWindowTest, RemovalAsksAndDeletesOnYes)
{
    {
        CAddons addons(userData());
        // Imported without the window, so no success box is recorded and the one counted below
        // comes from the removal.
        addons.Import(src.path() + "/kit.tsaddon");
        HDRAddonWindow window(&mainWindow, &addons);
        window.removeAddonClicked();  // imported in this run: nothing to remove yet
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Es konnten keine importierten Addons gefunden werden."));
        // The refusal comes before any file dialog is opened.
        EXPECT_TRUE(files.isEmpty());
    }
    boxes.clear();
    CAddons addons(userData());
    addons.LoadAllInformation();
    HDRAddonWindow window(&mainWindow, &addons);

    window.removeAddonClicked();  // dialog cancelled
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].caption, QStringLiteral("Addon entfernen"));
    EXPECT_EQ(files[0].directory, userData() + "Addons/");
    EXPECT_TRUE(boxes.isEmpty());

    // Chosen from anywhere: the name decides. "Nein" keeps everything.
    fileAnswers = {QStringLiteral("C:\\somewhere\\kit.tsaddon")};
    // The path uses backslashes and lies outside the add-on folder, yet the question shows the
    // bare kit.tsaddon: the name is cut out after the last backslash.
    window.removeAddonClicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Addon entfernen"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("kit.tsaddon\r\n\r\nWollen Sie das Addon wirklich entfernen?"));
    EXPECT_EQ(boxes[0].yesText, QStringLiteral("Ja"));
    EXPECT_EQ(boxes[0].noText, QStringLiteral("Nein"));
    EXPECT_TRUE(QFileInfo::exists(userData() + "Addons/kit.tsaddon"));
    EXPECT_TRUE(addons.RemovedAddons().isEmpty());

    yesAnswer = true;
    fileAnswers = {userData() + "Addons/kit.tsaddon"};
    window.removeAddonClicked();
    // One question answered "Nein", one answered "Ja", then the notice of success, hence boxes[2].
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].title, QStringLiteral("Addon entfernt"));
    EXPECT_EQ(boxes[2].text, QStringLiteral("Das Addon wurde erfolgtreich entfernt.\r\n\r\n\r\nNEUSTART erforderlich:"
                                            "\r\n\r\nDiese Erweiterung wird mit dem nächsten Start der "
                                            "Hauptanwendung wirksam."));
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons/kit.tsaddon"));
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons/xml/kit.xml"));
    EXPECT_EQ(addons.RemovedAddons(), QStringList{"kit.tsaddon"});

    // Still listed as active for this run, and as pending removal.
    yesAnswer = false;
    // The files are already deleted here, so the active entry comes from what was loaded at the
    // start of this run.
    window.infoAddonClicked();
    EXPECT_EQ(boxes.last().title, QStringLiteral("Addon Information"));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Addon -> Kit -  aktiv")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("kit.tsaddon - Deaktivierung")));
}
// The start with two installed add-ons whose catalogues have a document
// type: one declares an entity of 4 000 characters and refers to it a
// million times in one text (3 MB; 4 GB once expanded, an abort at every
// start), the other declares only attributes of the operator (2 MB; Qt's
// reader gives the operator each of them, comparing each with every other
// one: some 20 s at every start). For each one line names the catalogue
// and its document type, the reader never gets the text, and the add-on's
// preset and textures are in use as before.
TEST_F(AddonWindowTest, AStartWithCataloguesOfADocumentTypeKeepsTheAddonsPresetsAndTextures)
{
    QByteArray attributes = "<?xml version=\"1.0\"?>\n<!DOCTYPE operators [\n";
    for (int i = 0; attributes.size() < (2 << 20); ++i)
        attributes += "<!ATTLIST operator a" + QByteArray::number(i) + " CDATA \"1\">\n";
    const struct
    {
        const char* name;
        QByteArray catalogue;
        // Serves as the file prefix of the texture and as the ending of the textures_ key;
        // familyIndex is the same family's place in TextureFamilies().
        const char* family;
        int familyIndex;
        const char* line;
    } addons[] = {
        // Slots in name order.
        {"dtd", attributes + "]>\n<operators><operator name=\"D\" kernel=\"RV_dtdAddon\"/></operators>", "li",
         HDRTextureTable::FAMILY_LI, ": declares the document type \"operators\" at line 2 column 1"},
        {"kit",
         "<!DOCTYPE operators [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]><operators><operator name=\"" +
             QByteArray("&e;").repeated(1000000) + "\" kernel=\"RV_kitAddon\"/></operators>",
         "an", HDRTextureTable::FAMILY_AN, ": declares the document type \"operators\" at line 1 column 1"},
    };
    for (const auto& a : addons)
    {
        const QByteArray name(a.name);
        // The source folders are shared, so at the second import they still hold the first
        // add-on's preset and texture; it has to succeed all the same.
        writeFile(src.path() + "/" + name + ".tsaddon",
                  packageText("2375").replace("kit.xml", name + ".xml").replace("name=Kit", "name=" + name) +
                      "settings=presets\ntextures=tex\npresets=" + name + "_\ntextures_" + a.family + "=true\n");
        writeFile(src.path() + "/xml/" + name + ".xml", a.catalogue);
        writeFile(src.path() + "/presets/" + name + "_a.ini",
                  "[General]\nTimeStamp=1\nDisplayName=Vorgabe " + name + "\nCategory=artwork\n");
        writeFile(src.path() + "/tex/" + a.family + "_paper01.dat", QByteArray(60, 'p'));
        CAddons installer(userData());
        ASSERT_EQ(installer.Import(src.path() + "/" + name + ".tsaddon").result, CAddons::EImport::Imported)
            << name.data();
    }
    const QString shortcuts = src.path() + "/shortcuts.ini";
    writeFile(shortcuts, QByteArray());
    HDRMainWindow::SetShortcutsIniPath(shortcuts);
    std::unique_ptr<HDRMainWindow> window;
    // A running total, so only the growth during the start counts. Its limit is the size of the
    // smaller catalogue (2 MB against 3 MB): reading either one in full would reach it.
    const qint64 opened = HDROutsideXml::CharactersOpened();
    std::vector<std::string> lines;
    {
        hdrtest::DiagnosticsCapture capture;
        // Constructing the window is the start under test. The capture ends with the block while
        // the window lives on for the checks below.
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        lines = capture.texts();
    }
    // (The shipped catalogue, 226 KB, is read.)
    EXPECT_LT(HDROutsideXml::CharactersOpened() - opened, attributes.size()) << "the reader saw an add-on's catalogue";
    QStringList titles;
    for (const HDRPresetGroupBox* tile : window->PresetsDock()->Tiles())
        titles << tile->PostProcessing()->GetDisplayName();
    for (int i = 0; i < 2; ++i)
    {
        const auto& a = addons[i];
        SCOPED_TRACE(a.name);
        const std::string path = (userData() + "Addons/xml/" + a.name + ".xml").toStdString();
        // Collects every line that mentions the catalogue, so a second message about it fails the
        // test like a missing one.
        std::vector<std::string> named;
        for (const std::string& line : lines)
            if (line.find(path) != std::string::npos)
                named.push_back(line);
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0], "ERROR in " + path + a.line + ": no document type is read");
        // The operator after the document type is dropped too: the catalogue is refused whole,
        // while the checks below find the rest of the add-on in use.
        EXPECT_FALSE(window->PostProcessingDock()->IsKernelInWidgetList(QStringLiteral("RV_%1Addon").arg(a.name)));
        EXPECT_TRUE(window->Addons()->IsValid(i));
        EXPECT_TRUE(window->Addons()->TextureFamilies()[a.familyIndex]);
        EXPECT_TRUE(titles.contains(QStringLiteral("Vorgabe %1").arg(a.name))) << titles.join(", ").toStdString();
    }
    window.reset();
    // The path is static and would otherwise point later tests at a file in this test's temporary
    // folder.
    HDRMainWindow::SetShortcutsIniPath(QString());
}

}  // namespace
