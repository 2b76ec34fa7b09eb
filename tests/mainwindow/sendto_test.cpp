// Saving the result, printing and sending it to other programs: the format
// table and "lastsaveformat.ini", the preview question, the send-to folder
// and names, the launcher's argument list, the start warning, the family
// program records, and a PDF print.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrsaveformats.h"
#include "model/imagepreviewstate.h"
#include "model/postprocessing.h"
#include "platform/launcher.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/exportwindow.h"
#include "tests/support/harness.h"
#include "tests/support/iccprofile.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <memory>
#include <vector>

namespace
{
void touch(const QString& path, const QByteArray& content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Window : hdrtest::ExportWindow
{
    using hdrtest::ExportWindow::ExportWindow;
    HDROptionsWindow* options() const { return window->OptionsWindow(); }
    QString lastSaveIni() const { return HDRMainWindow::UserDataPath() + QStringLiteral("lastsaveformat.ini"); }
};
}  // namespace

TEST(SaveFormats, TableAndRememberedIndex)
{
    const char* filters[] = {"TIF 8-Bit (*.tif)",
                             "Jpeg 8-Bit (*.jpg)",
                             "TIFF 16-Bit (*.tiff)",
                             "Radiance RGBE (*.hdr)",
                             "Open EXR (*.exr)",
                             "TIFF 32-Bit (*.tif32 *.tif)",
                             "Portable Floatmap 32-Bit (*.pfm)",
                             "PNG 16-Bit (*.png)",
                             "Jpeg 16-Bit (*.jp2)"};
    const char* endings[] = {".tif", ".jpg", ".tiff", ".hdr", ".exr", ".tif32", ".pfm", ".png", ".jp2"};
    for (int i = 0; i < HDRSaveFormats::kFormats; ++i)
    {
        EXPECT_EQ(HDRSaveFormats::FilterText(i), QLatin1String(filters[i]));
        EXPECT_EQ(HDRSaveFormats::IndexForPath(QStringLiteral("/a/b") + QLatin1String(endings[i]), 7), i);
    }
    EXPECT_EQ(HDRSaveFormats::FilterText(9), QString());
    // Unknown or capitalised endings keep what was remembered.
    for (const char* path : {"x.pn8", "x.TIF", "x.tif.bak", "tif"})
        EXPECT_EQ(HDRSaveFormats::IndexForPath(QLatin1String(path), 7), 7) << path;
    EXPECT_EQ(HDRSaveFormats::DialogFilters(),
              QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png);;"
                             "Jpeg 16-Bit (*.jp2)"));

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("lastsaveformat.ini"));
    EXPECT_EQ(HDRSaveFormats::RememberedIndex(ini), 1);
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("lastDialogPath"), QStringLiteral("/x"));
    }
    EXPECT_EQ(HDRSaveFormats::RememberedIndex(ini), 0);
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("lastSavedFormat"), QStringLiteral("abc"));
    }
    EXPECT_EQ(HDRSaveFormats::RememberedIndex(ini), 0);
}

TEST(FamilyPrograms, OrderedByFamilyVersionAndName)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("apps"));
    ASSERT_TRUE(QDir().mkpath(installed + QStringLiteral("/Prog")));
    struct Record
    {
        const char* file;
        const char* name;
        const char* app;
        int family, version;
        bool installed;
    } records[] = {
        {"a.ini", "Prog", "id.a", 0, 3, true},       {"b.ini", "Prog", "id.b", 0, 4, true},
        {"c.ini", "Prog", "id.c", 1, 0, true},       {"d.ini", "Prog", "id.d", 0, 2, true},
        {"e.ini", "", "id.e", 0, 4, true},           {"f.ini", "Prog", "", 0, 4, true},
        {"g.ini", "Gone", "id.g", 0, 4, false},      {"h.ini", "Prog", "id.h", 0, 5, true},
        {"i.ini", "Prog", "id.i", -1, 1, true},      {"0.ini", "Prog", "id.0", 0, 3, true},
    };
    for (const Record& r : records)
    {
        QSettings s(dir.filePath(QLatin1String(r.file)), QSettings::IniFormat);
        s.setValue(QStringLiteral("Path"), r.installed ? installed : dir.filePath(QStringLiteral("nowhere")));
        s.setValue(QStringLiteral("Display_Name"), QLatin1String(r.name));
        s.setValue(QStringLiteral("Application"), QLatin1String(r.app));
        s.setValue(QStringLiteral("Version_Family"), r.family);
        s.setValue(QStringLiteral("Version_Version"), r.version);
    }
    touch(dir.filePath(QStringLiteral("damaged.ini")), "\x01\x02[[[");
    QStringList apps;
    for (const SFamilyProgram& p : HDRFamilyPrograms::Load(dir.path()))
        apps << p.application;
    EXPECT_EQ(apps, QStringList({"id.b", "id.0", "id.a", "id.c"}));
    EXPECT_TRUE(HDRFamilyPrograms::Load(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(SaveResult, DialogPreselectsAndRecordsTheFormat)
{
    Window w;
    const QString target = w.dir.filePath(QStringLiteral("out.tiff"));
    w.answer = target;
    w.window->saveResultImage();
    ASSERT_EQ(w.fileRequests.size(), 1u);
    EXPECT_EQ(w.fileRequests[0].selectedFilter, QStringLiteral("Jpeg 8-Bit (*.jpg)"));
    EXPECT_TRUE(w.fileRequests[0].directory.endsWith(QLatin1Char('/') + w.series->GetMergedFilename(100)));
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(HDRSaveFormats::RememberedIndex(w.lastSaveIni()), 2);

    // Next time the dialog preselects it; a cancelled dialog writes nothing.
    w.answer.clear();
    w.window->saveResultImage();
    ASSERT_EQ(w.fileRequests.size(), 2u);
    EXPECT_EQ(w.fileRequests[1].selectedFilter, QStringLiteral("TIFF 16-Bit (*.tiff)"));
    EXPECT_EQ(HDRSaveFormats::RememberedIndex(w.lastSaveIni()), 2);

    // A send-to save records nothing.
    w.window->saveResultImage(w.dir.filePath(QStringLiteral("s.jpg")), true);
    EXPECT_EQ(HDRSaveFormats::RememberedIndex(w.lastSaveIni()), 2);
    EXPECT_EQ(w.fileRequests.size(), 2u);
}

TEST(SaveResult, ABareNameGetsTheEndingOfTheChosenFilter)
{
    // The suggested name has no ending; whatever filter is picked, the file
    // is written in its format, under its ending.
    Window w;
    const QStringList filters = HDRSaveFormats::DialogFilters().split(QStringLiteral(";;"));
    const QStringList endings = {".tif", ".jpg", ".tiff", ".png", ".jp2"};
    ASSERT_EQ(filters.size(), endings.size());
    w.yes = false;  // keep the preview size: quicker
    for (int i = 0; i < filters.size(); ++i)
    {
        SCOPED_TRACE(filters[i].toStdString());
        const QString bare = w.dir.filePath(QStringLiteral("DSC_0092_093_%1").arg(i));
        w.answer = bare;
        w.chooseFilter = filters[i];
        w.window->saveResultImage();
        EXPECT_TRUE(QFileInfo(bare + endings[i]).isFile());
        EXPECT_FALSE(QFileInfo::exists(bare));
        EXPECT_EQ(HDRSaveFormats::RememberedIndex(w.lastSaveIni()), HDRSaveFormats::IndexForPath(bare + endings[i], -1));
    }
    // Untouched filter: the preselected one's ending.
    w.chooseFilter.clear();
    w.answer = w.dir.filePath(QStringLiteral("again"));
    w.window->saveResultImage();
    EXPECT_TRUE(QFileInfo(w.answer + QStringLiteral(".jp2")).isFile());
}

// The saved result carries the master's colour profile in every format
// the dialog offers.
TEST(SaveResult, EveryFormatCarriesTheMastersColourProfile)
{
    Window w;
    const QString master = w.dir.filePath(QStringLiteral("n2.jpg"));
    {
        hdrtest::BitmapPtr picture(FreeImage_Allocate(32, 24, 24));
        const QByteArray profile = hdrtest::makeIccProfile("Testprofil Adobe RGB (1998)");
        FreeImage_CreateICCProfile(picture.get(), const_cast<char*>(profile.constData()), long(profile.size()));
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, picture.get(), QFile::encodeName(master).constData(), 90));
    }
    w.yes = false;  // keep the preview size: quicker
    for (const char* ending : {".jpg", ".tif", ".tiff", ".png", ".jp2"})
    {
        SCOPED_TRACE(ending);
        const QString path = w.dir.filePath(QStringLiteral("profile") + QLatin1String(ending));
        w.window->saveResultImage(path, false);
        ASSERT_TRUE(QFileInfo(path).isFile());
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-ProfileDescription"), path});
        ASSERT_TRUE(exiftool.waitForFinished(120000));
        EXPECT_EQ(QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed(),
                  QStringLiteral("Testprofil Adobe RGB (1998)"));
    }
}

TEST(SaveResult, PreviewQuestionGivesFullOrPreviewSize)
{
    Window w;
    ASSERT_LT(RV_UI_GetPreviewScalingFactor(), 1.0f);
    struct Case
    {
        bool yes;
        int width;
    } cases[] = {{true, 600}, {false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yes);
        w.yes = c.yes;
        w.questions.clear();
        const QString path = w.dir.filePath(QStringLiteral("p%1.png").arg(c.yes));
        w.window->saveResultImage(path, false);
        ASSERT_EQ(w.questions, QStringList{QStringLiteral("Preview-Modus! Neu berechnen?")});
        const hdrtest::Image img = hdrtest::readImageFile(path);
        if (c.yes)
        {
            EXPECT_EQ(img.width, 600);
            EXPECT_EQ(img.height, 400);
        }
        else
        {
            EXPECT_LT(img.width, 600);
        }
        // Back in preview mode either way.
        EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    }
}

TEST(SendTo, PrivateFolderCleanUpAndArgumentList)
{
    Window w;
    const QString folder = w.window->SendToFolder();
    EXPECT_TRUE(folder.startsWith(HDRMainWindow::UserDataPath()));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"old.tif", "old.tiff", "old.jpg", "old.jp2", "keep.txt", "keep.png"})
        touch(folder + QLatin1String(name));
    w.options()->m_pUseOriginalPathCheckBox->setChecked(false);
    w.options()->m_pExportFormatComboBox->setCurrentIndex(2);
    const QString program = QStringLiteral("/bin/true");

    w.window->saveResultImageAndSendTo(program, false, QStringLiteral(".tiff"));
    const QString sent = folder + w.series->GetMergedFilename(100) + QStringLiteral(".tiff");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"keep.png", "keep.txt", QFileInfo(sent).fileName()}));
    ASSERT_EQ(w.launches.size(), 1u);
    EXPECT_EQ(w.launches[0].program, program);
    EXPECT_EQ(w.launches[0].arguments, QStringList{sent});
    EXPECT_EQ(w.questions, QStringList{QStringLiteral("Preview-Modus! Neu berechnen für SendTo?")});

    // Beside the master: name, "_", suffix, ending; the folder is left alone.
    touch(w.dir.filePath(QStringLiteral("n2.jpg")));
    w.options()->m_pExportPrefixLineEdit->clear();
    w.options()->m_pExportSuffixLineEdit->setText(QStringLiteral("HDR Tessaly"));
    w.window->saveResultImageAndSendTo(program, true, QStringLiteral(".tiff"));
    const QString beside = w.dir.filePath(w.series->GetMergedFilename(100) + QStringLiteral("_HDR Tessaly.tiff"));
    EXPECT_TRUE(QFileInfo(beside).isFile());
    ASSERT_EQ(w.launches.size(), 2u);
    EXPECT_EQ(w.launches[1].arguments, QStringList{beside});
    EXPECT_TRUE(QFileInfo(sent).isFile());
}

TEST(SendTo, AnIdentifierOfAnotherSystemOpensThroughXdgOpenOrLeavesNothingBehind)
{
    // The defaults name programs of another system: the desktop's image
    // application opens the picture, the file as xdg-open's one argument.
    Window w;
    touch(w.dir.filePath(QStringLiteral("n2.jpg")));
    const QString program = QStringLiteral("com.adobe.photoshop");
    w.window->saveResultImageAndSendTo(program, true, QStringLiteral(".tiff"));
    const QString beside = w.dir.filePath(w.series->GetMergedFilename(100) + QStringLiteral("_HDR Tessaly.tiff"));
    ASSERT_EQ(w.launches.size(), 1u);
    EXPECT_EQ(w.launches[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(w.launches[0].arguments, QStringList{beside});
    EXPECT_TRUE(QFileInfo(beside).isFile());

    // xdg-open started but found no application: the same warning, later,
    // and the picture written for it is gone.
    ASSERT_TRUE(w.launches[0].onFailedLater);
    w.questions.clear();
    w.launches[0].onFailedLater(3);
    EXPECT_EQ(w.questions, QStringList{program + QStringLiteral(": App konnte nicht gestartet werden.")});
    EXPECT_FALSE(QFileInfo::exists(beside));

    // Nothing could start: a warning, and the picture written for it is gone.
    Platform::SetLaunchHandler([](const Platform::SLaunchRequest&) { return false; });
    w.questions.clear();
    w.window->saveResultImageAndSendTo(program, true, QStringLiteral(".tiff"));
    EXPECT_TRUE(w.questions.contains(program + QStringLiteral(": App konnte nicht gestartet werden.")));
    EXPECT_FALSE(QFileInfo::exists(beside));
}

// "Original path" with a master path that names a folder which is not (or no
// longer) the picture's: nothing there is deleted or written; the picture
// goes to the private folder with a note.
TEST(SendTo, TheOriginalPathIsUsedOnlyWhereItsFolderStillHoldsThePicture)
{
    Window w;
    QTemporaryDir canary;
    const QString program = QStringLiteral("/bin/true");
    w.options()->m_pExportPrefixLineEdit->clear();
    w.options()->m_pExportSuffixLineEdit->setText(QStringLiteral("HDR Tessaly"));
    const QString name = w.series->GetMergedFilename(100) + QStringLiteral("_HDR Tessaly.tiff");
    // The canary folder holds a file of the send-to name and other files,
    // but not the master picture; a missing folder is the other case.
    touch(canary.filePath(name), "keep");
    touch(canary.filePath(QStringLiteral("other.jpg")), "other");
    const QString note = QStringLiteral("Der Ordner des Originalbilds ist nicht vorhanden oder enthält das Bild "
                                        "nicht mehr. Das Bild wird im Exportordner gespeichert.");
    for (const QString& master : {canary.filePath(QStringLiteral("n2.jpg")),
                                  canary.filePath(QStringLiteral("gone/n2.jpg"))})
    {
        SCOPED_TRACE(master.toStdString());
        w.series->m_pMaster->m_sFilePath = master;
        w.launches.clear();
        w.questions.clear();
        w.window->saveResultImageAndSendTo(program, true, QStringLiteral(".tiff"));
        EXPECT_TRUE(w.questions.contains(note));
        ASSERT_EQ(w.launches.size(), 1u);
        EXPECT_EQ(w.launches[0].arguments,
                  QStringList{w.window->SendToFolder() + w.series->GetMergedFilename(100) + QStringLiteral(".tiff")});
        EXPECT_TRUE(QFileInfo(w.launches[0].arguments[0]).isFile());
        EXPECT_EQ(QDir(canary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{name, QStringLiteral("other.jpg")}));
        EXPECT_EQ(readAll(canary.filePath(name)), QByteArray("keep"));
    }
    // Once the folder holds the picture, the result goes beside it.
    touch(canary.filePath(QStringLiteral("n2.jpg")), "master");
    w.series->m_pMaster->m_sFilePath = canary.filePath(QStringLiteral("n2.jpg"));
    w.launches.clear();
    w.questions.clear();
    w.window->saveResultImageAndSendTo(program, true, QStringLiteral(".tiff"));
    EXPECT_FALSE(w.questions.contains(note));
    ASSERT_EQ(w.launches.size(), 1u);
    EXPECT_EQ(w.launches[0].arguments, QStringList{canary.filePath(name)});
    EXPECT_NE(readAll(canary.filePath(name)), QByteArray("keep"));
}

TEST(SendTo, FailuresWarnAndLaunchNothingUnsaved)
{
    Window w;
    // An empty identifier: the warning names it (nothing before the colon).
    w.window->startExternalProgram(QString(), {QStringLiteral("/tmp/x.tif")});
    EXPECT_TRUE(w.launches.empty());
    EXPECT_EQ(w.questions, QStringList{QStringLiteral(": App konnte nicht gestartet werden.")});

    // A launcher that cannot start the program.
    Platform::SetLaunchHandler([](const Platform::SLaunchRequest&) { return false; });
    w.questions.clear();
    w.window->startExternalProgram(QStringLiteral("/bin/true"), {QStringLiteral("/tmp/x.tif")});
    EXPECT_EQ(w.questions, QStringList{QStringLiteral("/bin/true: App konnte nicht gestartet werden.")});

    // A save that writes nothing (an ending the writer does not know) starts nothing.
    int launched = 0;
    Platform::SetLaunchHandler([&](const Platform::SLaunchRequest&) { return ++launched > 0; });
    w.window->saveResultImageAndSendTo(QStringLiteral("/bin/true"), false, QStringLiteral(".xyz"));
    EXPECT_EQ(launched, 0);
}

TEST(Printing, PdfIsLandscapeForAWidePicture)
{
    for (bool wide : {true, false})
    {
        SCOPED_TRACE(wide);
        Window w(wide ? 600 : 400, wide ? 400 : 600);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = w.dir.filePath(QStringLiteral("print.pdf"));
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(w.window->PrintResultImageOn(printer));
        EXPECT_EQ(printer.pageLayout().orientation(), wide ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
    }
}

// Names from an opened project (folders, "..", absolute paths): save and
// send-to propose and write the plain names inside their folders only; a
// file the names point at keeps its bytes.
TEST(SendTo, HostileExposureNamesStayInsideTheirFolders)
{
    Window w;
    const QString folder = w.window->SendToFolder();
    const QString victim = QDir::cleanPath(folder + QStringLiteral("../../somewhere/holiday.tiff"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(victim).absolutePath()));
    touch(victim, "holiday");
    // As a project could name them (the reader cleans them; the writers do not rely on it).
    w.series->m_vExposures[0]->m_sFileName = QStringLiteral("../../somewhere/holiday.x");
    w.series->m_vExposures[1]->m_sFileName = QFileInfo(victim).absolutePath() + QStringLiteral("/holiday2.x");
    w.series->m_vExposures[2]->m_sFileName = QStringLiteral("..\\..\\somewhere\\holiday3.x");
    w.series->m_pMaster->m_sFilePath = w.dir.filePath(QStringLiteral("x/../../somewhere/holiday.x"));
    w.options()->m_pExportPrefixLineEdit->setText(QStringLiteral("../.."));
    w.options()->m_pExportSuffixLineEdit->clear();
    const QString program = QStringLiteral("/bin/true");

    for (bool beside : {false, true})
    {
        SCOPED_TRACE(beside);
        w.launches.clear();
        w.window->saveResultImageAndSendTo(program, beside, QStringLiteral(".tiff"));
        ASSERT_EQ(w.launches.size(), 1u);
        const QString sent = w.launches[0].arguments.value(0);
        EXPECT_EQ(sent, folder + QStringLiteral("holiday_2_3.tiff"));
        EXPECT_TRUE(QFileInfo(sent).isFile());
        EXPECT_EQ(readAll(victim), QByteArray("holiday"));
        EXPECT_EQ(QDir(QFileInfo(victim).absolutePath()).entryList(QDir::Files), QStringList{"holiday.tiff"});
    }

    // The save dialog proposes the plain name in the results folder.
    w.window->saveResultImage(QString(), false);
    ASSERT_FALSE(w.fileRequests.empty());
    EXPECT_TRUE(w.fileRequests.back().directory.endsWith(QStringLiteral("/holiday_2_3")))
        << w.fileRequests.back().directory.toStdString();
}
