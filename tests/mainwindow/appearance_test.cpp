// Themes, the interface style window, the update check, the welcome-page
// check and the links, driven through the main window's own actions. The
// download server is a local QTcpServer named in a test "link_hdr.ini", and
// the 2000 ms rule reads an injected clock; nothing reaches the real network.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "appwindows/hdrwelcomewindow.h"
#include "engine/core/RV_settings.h"
#include "mainwindow/hdrinfodock.h"
#include "operators/hdrstyleselectwindow.h"
#include "services/filedownloader.h"
#include "services/hdrfolders.h"
#include "services/hdrtheme.h"
#include "services/hdrupdatecheck.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"
#include "operators/hdroperatordockwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

namespace
{
// Answers GET requests by path; records the paths asked for.
class DownloadServer
{
public:
    // The port is left to the system, so address() is valid only after this listen() has
    // succeeded. m_server is declared last and therefore destroyed first, taking its child sockets
    // and their lambdas with it while files and paths still exist.
    DownloadServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The path is the second blank-separated word of the request: "GET
                    // /tessaly/int/versions.ini HTTP/1.1" gives "/tessaly/int/versions.ini".
                    const QByteArray request = socket->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    paths << QString::fromLatin1(path);
                    // The path is recorded before this return, so a test can wait on paths.size()
                    // even when no answer will come.
                    if (hold)
                        return;
                    // Replies are looked up when the request arrives, not when the server is
                    // built; a path with no entry gets 404 with the body "missing".
                    const auto it = files.find(path);
                    const int status = it == files.end() ? 404 : 200;
                    const QByteArray body = it == files.end() ? QByteArray("missing") : it->second;
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Pending bytes are still sent before the socket closes, so the body is not
                    // cut short.
                    socket->disconnectFromHost();
                });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Keyed by the path exactly as requested, with its leading slash.
    std::map<QByteArray, QByteArray> files;
    QStringList paths;
    // Requests are recorded and never answered.
    bool hold = false;

private:
    QTcpServer m_server;
};

// The version list's keys begin with the program's name and edition as the
// running translation gives them; blanks are percent-encoded in ini files.
QByteArray keyPrefix()
{
    return HDRUpdateCheck::KeyPrefix().toUtf8().replace(" ", "%20");
}

// Builds the text of a version list. Every line, the address line included, ends in a newline, so
// extra can follow directly as further complete "key=value" lines.
QByteArray versionList(int major, int minor, int build, const QByteArray& extra = QByteArray())
{
    const QByteArray p = keyPrefix();
    return "[General]\n" + p + "_major=" + QByteArray::number(major) + "\n" + p + "_minor=" +
           QByteArray::number(minor) + "\n" + p + "_build=" + QByteArray::number(build) + "\n" + p +
           "_mac_url=https://tessaly.example.org/download\n" + extra;
}

// Test surroundings for one main window: user files, link and shortcut settings, download server,
// clock and dialog answers. The constructor sets process-wide hooks but builds no window, so a
// test can still place files in the user folder before open(). The destructor takes the hooks
// back, which keeps one test's state out of the next.
struct AppearanceScope
{
    explicit AppearanceScope(bool withServer)
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        QSettings link(dir.filePath(QStringLiteral("link_hdr.ini")), QSettings::IniFormat);
        // This text reappears in the window title as " - Studio".
        link.setValue(QStringLiteral("captiontext"), QStringLiteral("Studio"));
        // With false the key is left out of the file; the tests that do so neither fill the server
        // nor wait for downloads.
        if (withServer)
            link.setValue(QStringLiteral("downloadserver"), server.address());
        // Puts the keys on disk before the path is handed on.
        link.sync();
        HDRMainWindow::SetLinkIniPath(link.fileName());
        // Each question is logged as "title|text" and answered with false, so nobody has to click
        // and a test can check the title with startsWith("Update-Information|").
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& q) {
            boxes << q.title + QLatin1Char('|') + q.text;
            return false;
        });
        // Addresses the program wants to open land in this list in order, and true reports them as
        // opened.
        HDRDialogService::SetUrlAnswerer([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        // The clock reads now at each call. It is 0 while open() runs, so a value set afterwards
        // is the elapsed time in milliseconds.
        HDRUpdateCheck::SetClock([this] { return now; });
        // The locale decides which welcome page is requested (welcome__de_DE.html) and which news
        // key is read (the one ending in _de_DE), so it has to be set before the window exists.
        locale = COptions::getInstance()->m_sLocale;
        COptions::getInstance()->m_sLocale = QStringLiteral("de_DE");
        // The theme is process-wide and the tests switch it; code, colour and round flag are kept
        // here for the destructor.
        theme[0] = HDRTheme::Code();
        theme[1] = HDRTheme::Colour();
        theme[2] = HDRTheme::Round();
    }
    ~AppearanceScope()
    {
        // The window goes first, while the hooks and the members their lambdas capture are still
        // there. The hooks capture this and so must be cleared before the scope itself is gone.
        window.reset();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRMainWindow::SetLinkIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetUrlAnswerer(nullptr);
        HDRUpdateCheck::SetClock(nullptr);
        COptions::getInstance()->m_sLocale = locale;
        HDRTheme::SetTheme(theme[0], theme[1], theme[2] != 0);
    }
    // Builds the window from the state prepared so far. The reference holds until window is reset
    // or open() is called again.
    HDRMainWindow& open()
    {
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        return *window;
    }
    // Lets both downloads end and their slots run.
    void finishDownloads()
    {
        // A timeout fails the test, but ASSERT leaves only this function; the caller carries on
        // with its own checks.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return window->VersionDownloader()->isFinished() && window->WelcomeDownloader()->isFinished();
        }, 60000));
        // isFinished() may turn true before the connected slots have run; these 20 ms of event
        // loop let them.
        QTest::qWait(20);
    }
    // The name is appended without a separator, so the folder string has to end in one.
    QString userFile(const char* name) const { return HDRFolders::UserDataFolder() + QLatin1String(name); }
    // A missing file and an empty one both give an empty string.
    QString readUserFile(const char* name) const
    {
        QFile f(userFile(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Declared first, so it is in place before the constructor body asks for folders or options,
    // and it is destroyed last.
    hdrtest::TempHome home;
    QTemporaryDir dir;
    DownloadServer server;
    double now = 0.0;
    int theme[3] = {};
    QString locale;
    QStringList boxes;
    QStringList opened;
    std::unique_ptr<HDRMainWindow> window;
};

// Reads the file afresh. Values are converted to int, int and bool because an ini file holds text,
// and the comparison with a typed list needs matching types. Missing keys read as 0, 0 and false.
QVariantList storedTheme(const QString& path)
{
    QSettings s(path, QSettings::IniFormat);
    return {s.value(QStringLiteral("stylecode")).toInt(), s.value(QStringLiteral("stylecolor")).toInt(),
            s.value(QStringLiteral("styleborder")).toBool()};
}

// Gives the object names of the checked entries in menu order. Comparing the whole list proves
// both that the expected entry is marked and that no second one is.
QStringList checkedThemeEntries(const HDRMainWindow& w)
{
    QStringList out;
    for (QAction* a : w.Actions().styleMenu->actions())
        if (a->isChecked())
            out << a->objectName();
    return out;
}
}  // namespace

TEST(Appearance, ThemeMenuStoresAndReappliesTheTheme)
{
    AppearanceScope s(false);
    HDRMainWindow& w = s.open();
    // First start: theme 3 of the menu, nothing written.
    EXPECT_EQ(w.StyleCode(), 2);
    // 6250335 is 0x5f5f5f.
    EXPECT_EQ(w.StyleColor(), 6250335);
    EXPECT_TRUE(w.StyleBorder());
    EXPECT_FALSE(QFile::exists(s.userFile("stylecode.ini")));
    EXPECT_EQ(w.Actions().styleMenu->title(), QStringLiteral("Styles... (StyleSheet 3)"));
    EXPECT_EQ(checkedThemeEntries(w), QStringList{QStringLiteral("styleSheet3Act")});
    EXPECT_TRUE(w.styleSheet().contains(QStringLiteral("QWidget { background-color: #0e0e0e; }")));
    // No placeholder may be left once a known theme has been filled in; compare the unknown theme
    // further down.
    EXPECT_FALSE(w.styleSheet().contains(QStringLiteral("STYLE_")));
    EXPECT_EQ(RV_UI_GetBackgroundColor(), 0x1e1e1eu);
    EXPECT_TRUE(w.StartText().startsWith(QStringLiteral("<html><body bgcolor=\"#1e1e1e\">")));
    EXPECT_EQ(w.windowTitle().contains(QStringLiteral(" - Studio")), true) << w.windowTitle().toStdString();

    // "StyleSheet 3" stores its own colour: a change, so everything is re-applied.
    QStackedWidget* pages = w.HDROperatorDock()->findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    // Emptied by hand, so that a sheet found afterwards can only come from the theme being applied
    // again.
    pages->setStyleSheet(QString());
    // The actions count from 0 and the titles from 1: index 2 is "StyleSheet 3" with code 2. It
    // stores 6776679 (0x676767) where the first start used 0x5f5f5f, so the theme differs although
    // the code is the same.
    w.Actions().styleSheetAct[2]->trigger();
    EXPECT_EQ(storedTheme(s.userFile("stylecode.ini")), (QVariantList{2, 6776679, true}));
    EXPECT_FALSE(pages->styleSheet().isEmpty()) << "the merge operator dock's pages are restyled";

    // "StyleSheet 4": the bright palette everywhere, the engine and the start page included.
    w.Actions().styleSheetAct[3]->trigger();
    // 12566463 is 0xbfbfbf.
    EXPECT_EQ(storedTheme(s.userFile("stylecode.ini")), (QVariantList{3, 12566463, false}));
    EXPECT_EQ(w.StyleCode(), 3);
    EXPECT_TRUE(w.styleSheet().contains(QStringLiteral("QWidget { background-color: #8e8e8e; }")));
    EXPECT_TRUE(pages->styleSheet().contains(QStringLiteral("#bebebe")));
    EXPECT_TRUE(w.Actions().sendResultImageToMenu->styleSheet().contains(QStringLiteral("#bebebe")));
    EXPECT_EQ(RV_UI_GetBackgroundColor(), 0x9e9e9eu);
    EXPECT_TRUE(w.StartText().startsWith(QStringLiteral("<html><body bgcolor=\"#9e9e9e\">")));
    EXPECT_EQ(w.InfoDockStart()->m_sText, w.StartText());
    EXPECT_EQ(w.Actions().styleMenu->title(), QStringLiteral("Styles... (StyleSheet 4)"));
    EXPECT_EQ(checkedThemeEntries(w), QStringList{QStringLiteral("styleSheet4Act")});

    // The entry in force again: stored, still checked, nothing re-applied.
    w.SetStartText(QStringLiteral("unchanged"));
    w.Actions().styleSheetAct[3]->trigger();
    EXPECT_EQ(checkedThemeEntries(w), QStringList{QStringLiteral("styleSheet4Act")});
    EXPECT_EQ(w.StartText(), QStringLiteral("unchanged"));
}

// A settings file the program cannot save (one run as root left it
// write-protected; the mode bits decide, for root too): the theme menu still
// switches the theme, the file stays as it was, and the user is told once,
// in a warning that names the file and the reason, not at every save.
TEST(Appearance, ASettingsFileThatCannotBeSavedIsToldOnce)
{
    AppearanceScope s(false);
    const QString ini = s.userFile("stylecode.ini");
    // The window does not exist yet, so the folder is made here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).absolutePath()));
    const QByteArray earlier("[General]\nstylecode=2\nstylecolor=6776679\nstyleborder=true\n");
    hdrtest::writeFile(ini, earlier);
    ASSERT_TRUE(QFile(ini).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QStringList warnings;
    HDRDialogService::SetMessageAnswerer([&warnings](const HDRDialogService::SMessageRequest& r) {
        warnings << r.title + QLatin1Char('|') + r.text;
        return QMessageBox::Ok;
    });
    HDRMainWindow& w = s.open();
    w.Actions().styleSheetAct[3]->trigger();
    // Gives a warning that was posted rather than shown directly the chance to arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.StyleCode(), 3);
    EXPECT_EQ(hdrtest::readFile(ini), earlier);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Warnung|Eine Einstellung konnte nicht gespeichert werden.\n"
                                                   "Dateifehler: ") +
                                    ini + QStringLiteral(" konnte nicht erstellt werden (keine Berechtigung)")});
    // Another theme: the save fails again, told on the console only.
    w.Actions().styleSheetAct[0]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.StyleCode(), 0);
    EXPECT_EQ(hdrtest::readFile(ini), earlier);
    EXPECT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    // The answerer writes into the local list warnings, which is destroyed before the scope. The
    // window therefore closes here, and the answerer, which the scope's destructor does not clear,
    // is removed after it.
    s.window.reset();
    HDRDialogService::SetMessageAnswerer(nullptr);
    QFile(ini).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(Appearance, FreeThemeThroughTheStyleWindow)
{
    AppearanceScope s(false);
    {
        // The block ends the QSettings object, which writes the file before the window reads it.
        QSettings file(s.userFile("stylecode.ini"), QSettings::IniFormat);
        file.setValue(QStringLiteral("stylecode"), 4);
        file.setValue(QStringLiteral("stylecolor"), 0x808080);
        file.setValue(QStringLiteral("styleborder"), true);
    }
    HDRMainWindow& w = s.open();
    HDRStyleSelectWindow* styleWindow = w.findChild<HDRStyleSelectWindow*>(QStringLiteral("styleseelect_window"));
    ASSERT_NE(styleWindow, nullptr);

    // Discarded: nothing changes, the fixed theme keeps its mark.
    bool bright = false;
    // trigger() returns only after the style window has closed, so the clicks are queued
    // beforehand and run in that window's event loop.
    QTimer::singleShot(0, styleWindow, [&] {
        bright = styleWindow->m_pBrightCheckBox->isChecked();
        // Picks another colour first, so that discarding has something to throw away.
        QTest::mouseClick(styleWindow->m_pColorSelectLabel, Qt::LeftButton, {}, QPoint(30, 40));
        styleWindow->m_pDiscardButton->click();
    });
    w.SetStartText(QStringLiteral("unchanged"));
    w.Actions().styleSheetFreeAct->trigger();
    EXPECT_TRUE(bright) << "0x808080 opens with \"helles Design\"";
    EXPECT_EQ(w.StyleCode(), 4);
    EXPECT_EQ(w.StartText(), QStringLiteral("unchanged"));
    EXPECT_EQ(checkedThemeEntries(w), QStringList{QStringLiteral("styleSheet5Act")});

    // Only the round flag changed and confirmed: the free theme with the stored colour.
    QTimer::singleShot(0, styleWindow, [&] {
        // The stored flag is true, so one click makes it false.
        styleWindow->m_pBorderCheckBox->click();
        styleWindow->m_iNewStyleColor = 0x808080;  // the marker's colour, kept as it was stored
        styleWindow->m_pConfirmButton->click();
    });
    w.Actions().styleSheetFreeAct->trigger();
    EXPECT_EQ(storedTheme(s.userFile("stylecode.ini")), (QVariantList{99, 0x808080, false}));
    EXPECT_EQ(checkedThemeEntries(w), QStringList{QStringLiteral("styleSheetFreeAct")});
    EXPECT_EQ(w.Actions().styleMenu->title(), QStringLiteral("Styles... (StyleSheet free)"));
    // 0x808080 takes the bright rule: background 0.8 (#666666, lightened to
    // #7d7d7d, on which its black text reads), engine background the colour
    // itself.
    EXPECT_TRUE(w.styleSheet().contains(QStringLiteral("QWidget { background-color: #7d7d7d; }")));
    EXPECT_EQ(RV_UI_GetBackgroundColor(), 0x808080u);
}

TEST(Appearance, UnknownStoredThemeLeavesSheetsUnexpanded)
{
    AppearanceScope s(false);
    {
        QSettings file(s.userFile("stylecode.ini"), QSettings::IniFormat);
        // Code 7 belongs to no menu entry, and neither colour nor border is stored with it.
        file.setValue(QStringLiteral("stylecode"), 7);
    }
    HDRMainWindow& w = s.open();
    EXPECT_EQ(w.StyleColor(), 0);
    EXPECT_FALSE(w.StyleBorder());
    EXPECT_TRUE(checkedThemeEntries(w).isEmpty());
    EXPECT_EQ(w.Actions().styleMenu->title(), QStringLiteral("Styles..."));
    EXPECT_TRUE(w.styleSheet().contains(QStringLiteral("#STYLE_BACKGROUND")));
}

TEST(Appearance, ClosingTheWindowWhileItsDownloadsRunIsSafe)
{
    AppearanceScope scope(true);
    // Set before open(), so that no request can be answered early.
    scope.server.hold = true;
    scope.open();
    // Two recorded paths mean that both downloads have reached the server and are waiting for a
    // reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.server.paths.size() >= 2; }, 60000));
    EXPECT_FALSE(scope.window->VersionDownloader()->isFinished());
    scope.window.reset();
    // Signals still queued for the destroyed window would be delivered here, while the server is
    // alive.
    QTest::qWait(20);
}

TEST(Appearance, UpdateCheckShowsANoteForANewerVersion)
{
    AppearanceScope s(true);
    // One build above the 3.34.2375 that the next test treats as the same version. The news line
    // carries markup and a script link to show how the box treats them.
    s.server.files["/tessaly/int/versions.ini"] =
        versionList(3, 34, 2376, keyPrefix() + "_de_DE=<script>alert(1)</script> "
                                               "<a href=\"javascript:alert(2)\">hier</a>\n");
    s.server.files["/tessaly/int/welcome__de_DE.html"] = "<html>Willkommen</html>";
    HDRMainWindow& w = s.open();
    w.WelcomeWindow()->m_pShowAlwaysCheckBox->setChecked(false);
    s.now = 2000.0;  // exactly at the limit: still accepted
    s.finishDownloads();

    EXPECT_TRUE(s.server.paths.contains(QStringLiteral("/tessaly/int/welcome__de_DE.html")));
    EXPECT_TRUE(s.server.paths.contains(QStringLiteral("/tessaly/int/versions.ini")));
    // The file holds the reply plus one newline.
    EXPECT_EQ(s.readUserFile("versiondownload.ini"),
              QString::fromUtf8(s.server.files["/tessaly/int/versions.ini"]) + QLatin1Char('\n'));
    ASSERT_EQ(s.boxes.size(), 1);
    EXPECT_TRUE(s.boxes[0].startsWith(QStringLiteral("Update-Information|")));
    // The build number is padded to five digits: 2376 becomes 02376.
    EXPECT_TRUE(s.boxes[0].contains(HDRUpdateCheck::KeyPrefix() + QStringLiteral(" V3.34.02376")));
    EXPECT_TRUE(s.boxes[0].contains(
        QStringLiteral("<a href=\"https://tessaly.example.org/download\">https://tessaly.example.org/download</a>")));
    EXPECT_EQ(w.Actions().logoButton->icon().name(), QStringLiteral("VeltraneNews"));

    // The welcome page's digest is recorded.
    QSettings welcome(s.userFile("welcome.ini"), QSettings::IniFormat);
    EXPECT_EQ(welcome.value(QStringLiteral("Hash")).toString(),
              HDRUpdateCheck::Md5Hex(QStringLiteral("<html>Willkommen</html>")));

    // The news box shows the hostile news as text, and links never open by themselves.
    s.boxes.clear();
    // With news waiting, the logo opens the news box instead of the web site.
    w.Actions().logoButton->click();
    ASSERT_EQ(s.boxes.size(), 1);
    EXPECT_TRUE(s.boxes[0].startsWith(QStringLiteral("Neuigkeiten|")));
    EXPECT_TRUE(s.boxes[0].contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_FALSE(s.boxes[0].contains(QStringLiteral("<script>")));
    EXPECT_FALSE(s.boxes[0].contains(QStringLiteral("<a href")));
    EXPECT_TRUE(s.opened.isEmpty());
}

TEST(Appearance, LateOrRefusedListsKeepTheStoredOne)
{
    // Each case has one reason to be turned down: the first is not newer, the second is 1 ms over
    // the 2000 ms limit, and the third is newer and in time at 10 ms but has an address that is
    // not a web address.
    struct Case
    {
        const char* name;
        QByteArray reply;
        double at;
    } cases[] = {
        {"same version, in time", versionList(3, 34, 2375), 1500.0},
        {"newer, 2001 ms late", versionList(3, 34, 2377), 2001.0},
        {"javascript address", versionList(4, 0, 0).replace("https://tessaly.example.org/download", "javascript:x"),
         10.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppearanceScope s(true);
        QFile stored(s.userFile("versiondownload.ini"));
        ASSERT_TRUE(QDir().mkpath(HDRFolders::UserDataFolder()));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        // Same form as the check itself stores, reply plus newline. In the first case a rewritten
        // file would look identical, so there the missing box and the plain icon carry the proof.
        stored.write(versionList(3, 34, 2375) + "\n");
        stored.close();
        s.server.files["/tessaly/int/versions.ini"] = c.reply;
        HDRMainWindow& w = s.open();
        // Set before the event loop runs in finishDownloads(), so the replies are judged at this
        // time.
        s.now = c.at;
        s.finishDownloads();
        EXPECT_TRUE(s.boxes.isEmpty()) << "no newer version stored or accepted";
        EXPECT_EQ(s.readUserFile("versiondownload.ini"), QString::fromUtf8(versionList(3, 34, 2375) + "\n"));
        EXPECT_EQ(w.Actions().logoButton->icon().name(), QStringLiteral("Veltrane"));
    }
}

TEST(Appearance, WelcomeDigestOnlyOnChangeAndLinks)
{
    AppearanceScope s(true);
    // The web addresses come from the translations.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("hdrtessaly_de_DE"), COptions::TranslationFolder()));
    QCoreApplication::installTranslator(&german);
    // No version list is offered, so that request gets 404 and the logo has no news to show.
    s.server.files["/tessaly/int/welcome__de_DE.html"] = "page";
    const QString digest = HDRUpdateCheck::Md5Hex(QStringLiteral("page"));
    {
        QSettings welcome(s.userFile("welcome.ini"), QSettings::IniFormat);
        welcome.setValue(QStringLiteral("Hash"), digest);
        welcome.setValue(QStringLiteral("ShowAlways"), false);
    }
    const QDateTime before = QFileInfo(s.userFile("welcome.ini")).lastModified();
    // Keeps a rewrite from falling on the same modification time as the one just noted.
    QTest::qWait(20);
    HDRMainWindow& w = s.open();
    w.WelcomeWindow()->m_pShowAlwaysCheckBox->setChecked(false);
    s.finishDownloads();
    EXPECT_EQ(QFileInfo(s.userFile("welcome.ini")).lastModified(), before) << "unchanged page: file untouched";

    // Without news the logo opens the web site; the two menu pages count their use.
    w.Actions().logoButton->click();
    w.Actions().homepageAct->trigger();
    w.Actions().updatePageAct->trigger();
    EXPECT_TRUE(s.boxes.isEmpty());
    // In click order: logo, home page, update page. The first two lead to the same address.
    EXPECT_EQ(s.opened, (QStringList{QStringLiteral("https://tessaly.example.org/"),
                                     QStringLiteral("https://tessaly.example.org/"),
                                     QStringLiteral("https://tessaly.example.org/update/")}));

    // showWelcomeWindow shows the window once.
    w.showWelcomeWindow();
    EXPECT_TRUE(w.WelcomeWindow()->isVisible());
    w.WelcomeWindow()->hide();
    // The second call must leave the hidden window hidden.
    w.showWelcomeWindow();
    EXPECT_FALSE(w.WelcomeWindow()->isVisible());
    // The window closes while the translation is still installed; german is a local object and is
    // taken out before it is destroyed.
    s.window.reset();
    QCoreApplication::removeTranslator(&german);
}
