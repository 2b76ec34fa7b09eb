// Saving the result, printing and sending it to other programs: the format
// table and "lastsaveformat.ini", the preview question, the send-to folder
// and names, the launcher's argument list, the start warning, the family
// program records, and a PDF print.
#include "mainwindow/hdrmainwindow.h"

#include "appwindows/hdrprogresswindow.h"
#include "mainwindow/hdrsaveformats.h"
#include "model/imagepreviewstate.h"
#include "model/postprocessing.h"
#include "platform/launcher.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <memory>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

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
    // Endings in capitals are their format; unknown endings keep what was remembered.
    for (const auto& [path, index] : {std::pair<const char*, int>{"x.TIF", 0}, {"x.TIFF", 2}, {"x.Tif32", 5},
                                      {"x.EXR", 4}, {"x.JPEG", 1}, {"x.pn8", 7}, {"x.tif.bak", 7}, {"tif", 7}})
        EXPECT_EQ(HDRSaveFormats::IndexForPath(QLatin1String(path), 7), index) << path;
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

// A typed ".hdr", ".exr", ".tif32" or ".pfm" (endings no filter of the
// dialog offers) is written in that format whatever filter is chosen, and
// the format is recorded.
TEST(SaveResult, ATypedFloatEndingIsWrittenInItsFormatAndRecorded)
{
    Window w;
    w.yes = false;  // keep the preview size: quicker
    struct Case
    {
        const char* ending;
        const char* written;  // the file's name
        FREE_IMAGE_FORMAT format;
        int index;
    } cases[] = {{".hdr", ".hdr", FIF_HDR, 3},
                 {".exr", ".exr", FIF_EXR, 4},
                 {".tif32", ".tif", FIF_TIFF, 5},
                 {".pfm", ".pfm", FIF_PFM, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ending);
        const QString typed = w.dir.filePath(QStringLiteral("result") + QLatin1String(c.ending));
        const QString file = w.dir.filePath(QStringLiteral("result") + QLatin1String(c.written));
        w.answer = typed;
        w.chooseFilter = QStringLiteral("Jpeg 8-Bit (*.jpg)");
        w.window->saveResultImage();
        EXPECT_FALSE(QFileInfo::exists(typed + QStringLiteral(".jpg")));
        ASSERT_TRUE(QFileInfo(file).isFile());
        const QByteArray name = QFile::encodeName(file);
        EXPECT_EQ(FreeImage_GetFileType(name.constData(), 0), c.format);
        hdrtest::BitmapPtr read(FreeImage_Load(c.format, name.constData(), 0));
        ASSERT_TRUE(read);
        EXPECT_EQ(FreeImage_GetImageType(read.get()), FIT_RGBF);
        EXPECT_EQ(HDRSaveFormats::RememberedIndex(w.lastSaveIni()), c.index);
    }
    // A name without a known ending still gets the chosen filter's.
    w.answer = w.dir.filePath(QStringLiteral("result.v2"));
    w.window->saveResultImage();
    EXPECT_TRUE(QFileInfo(w.answer + QStringLiteral(".jpg")).isFile());
}

namespace
{
// Takes the file-permission override from this thread while it lives, so
// that a test run as the superuser meets a read-only folder as a user does
// (capabilities are per thread; the save runs on this one).
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        if (::geteuid() != 0)
            return;
        if (::syscall(SYS_capget, &m_Header, m_Saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_Saved[0], m_Saved[1]};
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        reduced[0].effective &= ~mask;
        m_bChanged = ::syscall(SYS_capset, &m_Header, reduced) == 0;
    }
    ~WithoutPermissionOverride()
    {
        if (m_bChanged)
            ::syscall(SYS_capset, &m_Header, m_Saved);
    }

private:
    __user_cap_header_struct m_Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_Saved[2] = {};
    bool m_bChanged = false;
};

// What the real progress window showed when its save failed: it waits for
// "Fortfahren" then; the test reads the window and presses the button.
struct SeenProgress
{
    QString log;
    int bar = -1;
    bool logVisible = false;
    bool continued = false;
};

SeenProgress SaveThroughTheProgressWindow(Window& w, const QString& path, const QString& screenshot)
{
    SeenProgress seen;
    HDRProgressWindow::Install();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HDRProgressThread* display = HDRProgressThread::Instance();
        auto* window = display ? dynamic_cast<HDRProgressWindow*>(display->Window()) : nullptr;
        // The window is read once it shows the continue button and the log
        // (it shows them one after the other, posting the closing line between).
        if (!window || window->ContinueButton()->isHidden() || window->Log()->isHidden() || seen.continued)
            return;
        QCoreApplication::processEvents();
        seen.log = window->Log()->toPlainText();
        seen.bar = window->findChild<QProgressBar*>()->value();
        seen.logVisible = !window->Log()->isHidden();
        if (!screenshot.isEmpty())
            window->grab().save(screenshot);
        seen.continued = true;
        window->ContinueButton()->click();
    });
    poll.start(50);
    w.window->saveResultImage(path, false);
    poll.stop();
    HDRProgressThread::SetWindowFactory(nullptr);
    return seen;
}
}  // namespace

// A save that fails (a read-only folder, a full disk, a file too large)
// says so in the progress window: the file and the reason, no internal
// line; the bar ends at 100 % and the window closes with "Fortfahren"; the
// earlier file keeps every byte and no temporary file is left.
TEST(SaveResult, AFailedSaveNamesTheFileAndTheReasonAndEndsItsProgress)
{
    Window w;
    w.yes = false;
    const QString art = hdrtest::artefactDir(QStringLiteral("SaveResult"));
    const QString locked = w.dir.filePath(QStringLiteral("schreibgeschuetzt"));
    ASSERT_TRUE(QDir().mkpath(locked));
    struct Case
    {
        const char* what;
        QString path;
        int hook;  // the write hook's error; 0: none
        const char* reason;
    } cases[] = {
        {"read-only folder", locked + QStringLiteral("/ergebnis.tiff"), 0, "keine Berechtigung"},
        {"full disk", w.dir.filePath(QStringLiteral("voll.tiff")), ENOSPC, "kein Speicherplatz mehr frei"},
        {"file too large", w.dir.filePath(QStringLiteral("gross.jpg")), EFBIG, "Datei zu groß"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QByteArray earlier("earlier picture");
        if (c.hook)
            hdrtest::writeFile(c.path, earlier);
        SeenProgress seen;
        {
            ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), c.hook ? 0755 : 0555), 0);
            const WithoutPermissionOverride user;
            HDRSafeFile::FailWritesForTests(c.hook ? 100 : -1, c.hook);
            seen = SaveThroughTheProgressWindow(w, c.path, art + QStringLiteral("/failed_%1.png").arg(c.hook));
            HDRSafeFile::FailWritesForTests(-1, 0);
        }
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        ASSERT_TRUE(seen.continued);
        EXPECT_TRUE(seen.logVisible);
        EXPECT_EQ(seen.bar, 100);
        const QString line = QStringLiteral("Dateifehler: ") + c.path + QStringLiteral(" konnte nicht erstellt werden (") +
                             QString::fromUtf8(c.reason) + QLatin1Char(')');
        EXPECT_TRUE(seen.log.contains(line)) << seen.log.toStdString();
        for (const char* internal : {"RV_", "CropData", "Saving ", "TIFF", "FreeImage"})
            EXPECT_FALSE(seen.log.contains(QLatin1String(internal))) << seen.log.toStdString();
        if (c.hook)
            EXPECT_EQ(hdrtest::readFile(c.path), earlier);
        else
            EXPECT_FALSE(QFileInfo::exists(c.path));
        EXPECT_TRUE(QDir(QFileInfo(c.path).absolutePath())
                        .entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)
                        .isEmpty());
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
