// The main window's frame: what construction builds (object names, menus,
// initial action states), the tool-bar sets, keys from "shortcuts.ini", the
// recovery offer and the pixmap hand-off for worker threads.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "appwindows/hdraboutwindow.h"
#include "appwindows/hdrwelcomewindow.h"
#include "services/hdrfolders.h"
#include "services/options.h"
#include "services/hdrstatistic.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"
#include "mainwindow/hdrinfodock.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"

#include <QDialog>
#include <QPixmap>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QWidgetAction>
#include <QHelpEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace
{
// A window under a temporary home folder with its own "shortcuts.ini";
// questions are answered by the test.
using RecordingWindow = HDRMainWindow;

// Member order matters here. The temporary home is declared first, so it exists before anything
// that reads the user folder and is destroyed after everything else, while the window is declared
// last.
struct WindowScope
{
    // The constructor prepares the surroundings but opens no window, so a test can still place
    // files in the user folder or set `answer` before calling `open()`. Without an argument the
    // ini file is still written, with no entries in it.
    explicit WindowScope(const QByteArray& shortcuts = QByteArray())
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(shortcuts);
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        // The lambda captures `this` and reads `answer` at the moment a question is asked, so a
        // test has to set it before the step that asks. Each title is recorded first, which lets a
        // test check both that a question came and which one.
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& q) {
            questions << q.title;
            return answer;
        });
    }
    ~WindowScope()
    {
        // The window goes first, while the ini path and the answerer are still in place for
        // anything it does on closing. The answerer points into this scope and must be cleared
        // before the scope's memory is gone.
        window.reset();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    // The new window is built before the old one is released, so a second call would have two main
    // windows alive for a moment. The tests call this once per scope.
    RecordingWindow& open(const QString& startMessage = QString())
    {
        window = std::make_unique<RecordingWindow>(HDRProgramRecords(), startMessage, QStringLiteral("test system"));
        return *window;
    }
    QString userPath() const { return HDRFolders::UserDataFolder(); }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    bool answer = false;
    QStringList questions;
    std::unique_ptr<RecordingWindow> window;
};

// Separators become "-", and an action without an object name becomes an empty string. This is why
// submenu entries and widget actions show up as "" in the expected lists.
QStringList names(const QList<QAction*>& actions)
{
    QStringList out;
    for (const QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

// The value is read from the ini file and not from the window, so it shows what was really stored.
// A missing key gives 0, so an expected 0 means either "never written" or "stored as 0". The file
// name is appended directly, so `userPath` has to end with a separator.
int counter(const QString& userPath, const char* key)
{
    return QSettings(userPath + QStringLiteral("statistic.ini"), QSettings::IniFormat).value(QLatin1String(key)).toInt();
}

// Width and height differ, so a hand-off that swapped them would fail the size checks. The pixels
// the tests read, (3, 3) and (4, 4), lie well inside.
QImage filled(QRgb colour)
{
    QImage image(37, 23, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
}  // namespace

TEST(MainWindow, ConstructionBuildsMenusDocksAndInitialStates)
{
    WindowScope scope;
    HDRMainWindow& w = scope.open();

    EXPECT_EQ(g_pHDRMainWindow, &w);
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}));
    EXPECT_EQ(names(w.Actions().fileMenu->actions()),
              QStringList({"newProjectAct", "-", "loadImageAct", "loadExposureLatitudeAct", "exposureSeriesBrowseAct",
                           "-", "saveResultImageAct", "sendResultImageToAct", "-", "", "-", "exitAct"}));
    // Index 9, counted from zero with separators included, is the entry that appears as "" in the
    // list above. Its name says nothing, so the submenu is identified by pointer.
    EXPECT_EQ(w.Actions().fileMenu->actions().at(9)->menu(), w.Actions().projectMenu);
    EXPECT_EQ(names(w.Actions().projectMenu->actions()), QStringList({"openProjectAct", "saveProjectAct", "saveProjectAsAct"}));
    EXPECT_EQ(names(w.Actions().viewMenu->actions()),
              QStringList({"showInfoAct", "showExifAct", "showHistogramMenuAct", "showFullscreenAct", "-", "-", "",
                           "-", "frameColorAct", "-", "restoreDefaultWindowStateAct"}));
    // Only the first entry of the style menu is pinned, so further styles can be added without
    // touching this test.
    EXPECT_EQ(names(w.Actions().styleMenu->actions()).first(), QStringLiteral("styleSheetFreeAct"));
    EXPECT_EQ(names(w.Actions().extrasMenu->actions()),
              QStringList({"batchProcessingAct", "batchProcessingHDR32Act", "rawDevelopmentAct", "-", "benchmarkAct",
                           "-", "propertiesAct", "-", "setUndoAct", "timelineWindowAct"}));
    // The third entry takes its label from the name table of the options window. The expected text
    // is therefore read from that table and not written out here.
    EXPECT_EQ(w.Actions().sendResultImageToAct->menu()->actions().size(), 4);
    EXPECT_EQ(w.Actions().sendResultImageToAct->menu()->actions().at(2)->text(),
              w.OptionsWindow()->m_strExternalName[HDROptionsWindow::EXTERNAL_EDITOR_LR4]);

    // Initial states: the frame-colour switch is made checked and disabled; the default
    // layout then toggles it off once, which gives it its text.
    EXPECT_TRUE(w.Actions().frameColorAct->isCheckable());
    EXPECT_FALSE(w.Actions().frameColorAct->isEnabled());
    EXPECT_FALSE(w.Actions().frameColorAct->isChecked());
    EXPECT_EQ(w.Actions().frameColorAct->text(), QStringLiteral("Rahmenfarbe: Graukarte"));
    for (QAction* a : {w.Actions().saveProjectAct, w.Actions().saveProjectAsAct, w.Actions().saveResultImageAct, w.Actions().setUndoAct, w.Actions().rawModuleAct,
                       w.Actions().editExposureLatitudeAct, w.Actions().postProcessingAct, w.Actions().showInfoAct, w.Actions().showHistogramAct})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction* a : {w.Actions().newProjectAct, w.Actions().openProjectAct, w.Actions().loadImageAct, w.Actions().propertiesAct, w.Actions().aboutAct,
                       w.Actions().compareWindowAct, w.Actions().importAddonAct})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.Actions().compareWindowAct->isCheckable());
    EXPECT_FALSE(w.Actions().compareWindowAct->isChecked());
    EXPECT_TRUE(w.Actions().sendResultImageToTessalyAct->text().startsWith(QStringLiteral("<H3><p>")));

    // Docks and windows under their object names, hidden; the start screen shows the start text.
    for (const char* name : {"options_window", "m_pExposureSeriesDock", "m_pHDROperatorDock", "m_pExifDock",
                             "m_pHistogramDock", "m_pPostProcessingDockWidget", "m_pPresetsDockWidget",
                             "m_pWelcomeWindow", "m_pInfoDockWidget", "about_window", "timeline_window",
                             "compare_window", "crop_window", "crop_window_es", "batch_window", "statistic_window",
                             "texture_selector_window"})
    {
        // `findChild` searches the whole tree below the window, so a dock or dialog may sit at any
        // depth but must be a descendant of `w`.
        QWidget* child = w.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(child, nullptr) << name;
        // The test never shows `w`, so `isVisible()` could be false for that reason alone.
        // `isVisibleTo(&w)` asks whether the child would appear once the window does, which
        // separates hidden docks from the start dock checked below.
        EXPECT_FALSE(child->isVisibleTo(&w)) << name;
    }
    EXPECT_EQ(w.ExposureSeriesDock()->windowTitle(), QStringLiteral("Belichtungsreihe"));
    EXPECT_TRUE(w.InfoDockStart()->isVisibleTo(&w));
    EXPECT_TRUE(w.InfoDockStart()->IsTitleScreen());
    ASSERT_NE(w.InfoDockStart()->titleBarWidget(), nullptr);
    EXPECT_TRUE(w.StartText().startsWith(QStringLiteral("<html><body bgcolor=\"#1e1e1e\">")));
    EXPECT_EQ(w.InfoDock()->m_sText, w.StartText());
    EXPECT_EQ(w.InfoDockStart()->m_sText, w.StartText());
    EXPECT_EQ(w.WelcomeText(), w.StartText());
    EXPECT_EQ(w.SystemInfo(), QStringLiteral("test system"));
    EXPECT_EQ(w.ShortcutHelper(), nullptr);

    // Filters.
    EXPECT_TRUE(w.ImageFileFilter().startsWith(QStringLiteral("Alle Dateien (*.*);;JPEG (*.jpeg *.jpg *.jp2 *.jif)")));
    EXPECT_TRUE(w.ImageFileFilter().endsWith(QStringLiteral(";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)")));
    EXPECT_EQ(w.SaveProjectFilter(), QStringLiteral("HDR-Tessaly Projektdatei(*.hdrTessaly)"));
    EXPECT_EQ(w.OpenProjectFilter(), w.SaveProjectFilter());

    // A start counts one program start and no layout reset; a first start asks nothing.
    EXPECT_EQ(counter(scope.userPath(), "m_iProgramStarted"), 1);
    EXPECT_EQ(counter(scope.userPath(), "m_iWindowsResetted"), 0);
    // The fresh user folder holds no recovery project, so there is nothing to offer. RecoveryOffer
    // covers the case where one exists.
    EXPECT_TRUE(scope.questions.isEmpty());
    EXPECT_TRUE(w.LastReceivedMessage().isEmpty());

    // The frame-colour text follows its toggles.
    w.Actions().frameColorAct->toggle();
    EXPECT_EQ(w.Actions().frameColorAct->text(), QStringLiteral("Rahmenfarbe: Ambient"));
}

TEST(MainWindow, ToolBarStartAndWorkSets)
{
    WindowScope scope;
    HDRMainWindow& w = scope.open();
    // The leading "" is the logo's widget action, which has no object name and is confirmed by
    // pointer further down.
    const QStringList start({"", "-", "exposureSeriesBrowseAct", "-", "loadImageAct", "loadExposureLatitudeAct",
                             "openProjectAct", "-", "batchProcessingAct", "-", "example1Act", "example2Act",
                             "example3Act"});
    const QStringList work({"newProjectAct", "-", "saveProjectAct", "-", "rawModuleAct", "editExposureLatitudeAct",
                            "editWeightMapsAct", "postProcessingAct", "-", "saveResultImageAct", "-",
                            "sendResultImageToAct", "-", "setUndoAct", "timelineWindowAct", "-", "panoramaViewAct",
                            "compareWindowAct", "-", "showHistogramAct"});
    EXPECT_EQ(names(w.Actions().toolBar->actions()), start);
    EXPECT_EQ(w.Actions().toolBar->actions().first(), static_cast<QAction*>(w.Actions().logoButtonAction));
    // Asking for the same set twice must leave one copy of each entry, so the set has to be
    // rebuilt and not appended. The second round shows that actions and widgets survive being
    // taken out and put back.
    for (int round = 0; round < 2; ++round)
    {
        w.setupToolBar(true);
        w.setupToolBar(true);
        EXPECT_EQ(names(w.Actions().toolBar->actions()), work);
        w.setupToolBar(false);
        EXPECT_EQ(names(w.Actions().toolBar->actions()), start);
        // An action can be listed again while its widget stays hidden, so the button itself is
        // checked after the way back from the work set.
        EXPECT_TRUE(w.Actions().logoButton->isVisibleTo(w.Actions().toolBar));
    }
    EXPECT_EQ(w.Actions().toolBar->iconSize(), QSize(32, 32));
    // With this action disabled, the user cannot hide the tool bar through it.
    EXPECT_FALSE(w.Actions().toolBar->toggleViewAction()->isEnabled());
    // No other program of the family is recorded in the fresh home, so the box is empty. This
    // matches the work set above, which has neither the send action nor the box behind
    // "saveResultImageAct".
    EXPECT_EQ(w.Actions().selectedTessalyComboBox->count(), 0);
}

TEST(MainWindow, ToolBarOffersFamilyProgramsWhenKnown)
{
    WindowScope scope;
    QDir().mkpath(HDRFolders::FamilyFolder());
    {
        // An installed program of the family (its entry exists inside Path),
        // and this program's own record (family 0, version 2), never listed.
        const QString installed = HDRFolders::FamilyFolder() + QStringLiteral("programs");
        QDir().mkpath(installed + QStringLiteral("/Tessaly Pano 2"));
        QDir().mkpath(installed + QStringLiteral("/HDR Tessaly 3"));
        // Both settings objects live in an inner block because `QSettings` writes its pending
        // values at the latest when it is destroyed. The records are thus on disk before `open()`
        // builds the window that reads them.
        QSettings other(HDRFolders::FamilyFolder() + QStringLiteral("Tessaly Pano 2.ini"), QSettings::IniFormat);
        other.setValue(QStringLiteral("Path"), installed);
        other.setValue(QStringLiteral("Display_Name"), QStringLiteral("Tessaly Pano 2"));
        other.setValue(QStringLiteral("Application"), QStringLiteral("com.tessaly.pano2"));
        other.setValue(QStringLiteral("Version_Family"), 1);
        other.setValue(QStringLiteral("Version_Version"), 2);
        // This record also has its folder inside "Path", so its absence from the list is due to
        // its family and version numbers and not to a missing installation.
        QSettings own(HDRFolders::FamilyFolder() + QStringLiteral("HDR Tessaly 3.ini"), QSettings::IniFormat);
        own.setValue(QStringLiteral("Path"), installed);
        own.setValue(QStringLiteral("Display_Name"), QStringLiteral("HDR Tessaly 3"));
        own.setValue(QStringLiteral("Application"), QStringLiteral("com.tessaly.hdr3"));
        own.setValue(QStringLiteral("Version_Family"), 0);
        own.setValue(QStringLiteral("Version_Version"), 2);
    }
    HDRMainWindow& w = scope.open();
    ASSERT_EQ(w.Actions().selectedTessalyComboBox->count(), 1);
    EXPECT_EQ(w.Actions().selectedTessalyComboBox->itemText(0), QStringLiteral("Tessaly Pano 2"));
    w.setupToolBar(true);
    const QStringList n = names(w.Actions().toolBar->actions());
    // The position is looked up instead of fixed. The four names from there show that the send
    // action and the box come directly behind the save action and before the next separator.
    const int save = n.indexOf(QStringLiteral("saveResultImageAct"));
    ASSERT_GE(save, 0);
    EXPECT_EQ(n.mid(save, 4), QStringList({"saveResultImageAct", "sendResultImageToTessalyAct", "", "-"}));
    // The box appears as "" in the name list, two places after the save action, so only the
    // pointer proves that it is the right widget.
    EXPECT_EQ(w.Actions().toolBar->actions().at(save + 2), static_cast<QAction*>(w.Actions().selectedTessalyComboBoxAction));
    w.setupToolBar(false);
    w.setupToolBar(true);
    EXPECT_TRUE(w.Actions().selectedTessalyComboBox->isVisibleTo(w.Actions().toolBar));
}

TEST(MainWindow, ShortcutsComeOnlyFromTheirCategory)
{
    // The entries cover three spellings of a key: a standard key name, plain text such as
    // "Ctrl+L", and a `Qt::Key_` name. They also include an empty value and a menu action placed
    // in the wrong group.
    WindowScope scope("[Menu]\n"
                      "saveProjectAct=QKeySequence::Save\n"
                      "openProjectAct=\n"
                      "loadImageAct=Ctrl+L\n"
                      "\n[PaintToolBar]\n"
                      "paintBrushAct=B\n"
                      "\n[Other]\n"
                      "exitAct=Ctrl+Q\n"
                      "zoomIn=Qt::Key_Plus\n"
                      "magnifierLock=M\n");
    HDRMainWindow& w = scope.open();
    EXPECT_EQ(w.Actions().saveProjectAct->shortcut(), QKeySequence(QKeySequence::Save));
    // The standard save key depends on the platform. If it had no binding there, both sides of the
    // comparison above would be empty and equal, so this line makes sure a key was really set.
    EXPECT_FALSE(w.Actions().saveProjectAct->shortcut().isEmpty());
    EXPECT_TRUE(w.Actions().openProjectAct->shortcut().isEmpty()) << "an empty value is no key";
    EXPECT_EQ(w.Actions().loadImageAct->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_TRUE(w.Actions().exitAct->shortcut().isEmpty()) << "a menu name in the group Other binds nothing";
    EXPECT_EQ(w.Actions().paintBrushAct->shortcut(), QKeySequence(QStringLiteral("B")));
    ASSERT_NE(w.Actions().zoomInShortcut, nullptr);
    // Shortcut objects of the group Other exist only for entries present in the file. Code that
    // uses these pointers has to expect null.
    EXPECT_EQ(w.Actions().zoomOutShortcut, nullptr);
    EXPECT_EQ(w.Actions().zoomActualSizeShortcut, nullptr);
    ASSERT_NE(w.Actions().magnifierLockShortcut, nullptr);
    // The same entry also reaches the post-processing dock, as text. Without it that text is
    // empty, as the next test shows.
    EXPECT_EQ(w.PostProcessingDock()->RadarTooltipKey(), QStringLiteral("M"));
    EXPECT_EQ(w.ShortcutHelper(), nullptr);
}

TEST(MainWindow, SameEntryInTheOtherGroupBindsNothing)
{
    WindowScope scope("[Other]\nsaveProjectAct=QKeySequence::Save\n");
    HDRMainWindow& w = scope.open();
    EXPECT_TRUE(w.Actions().saveProjectAct->shortcut().isEmpty());
    EXPECT_EQ(w.Actions().magnifierLockShortcut, nullptr);
    EXPECT_TRUE(w.PostProcessingDock()->RadarTooltipKey().isEmpty());
}

TEST(MainWindow, RecoveryOffer)
{
    // `kept` tells whether the recovery file and its data folder are still there after the start.
    // `reopened` tells whether the recovery file was passed on as the message to open. After "yes"
    // the project is opened and both are gone; with a start message the offer is skipped and both
    // stay, even though `answer` is true.
    struct Case
    {
        const char* name;
        const char* startMessage;
        bool answer;
        bool asked;
        bool kept;
        bool reopened;
    };
    const Case cases[] = {
        {"no", "", false, true, false, false},
        {"yes", "", true, true, false, true},
        {"start message", "/tmp/picture.jpg", true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowScope scope;
        const QString file = scope.userPath() + QStringLiteral("Recover.hdrTessaly");
        const QString data = scope.userPath() + QStringLiteral("Recover.data");
        // The data folder gets a subfolder with a file in it, so removing it has to work
        // recursively.
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/sub")));
        QFile(file).open(QIODevice::WriteOnly);
        QFile(data + QStringLiteral("/sub/buffer.dat")).open(QIODevice::WriteOnly);
        // The question comes while the window is being built, so the answer has to be set before
        // `open()`.
        scope.answer = c.answer;

        RecordingWindow& w = scope.open(QLatin1String(c.startMessage));
        EXPECT_EQ(scope.questions.size(), c.asked ? 1 : 0);
        if (c.asked)
        {
            EXPECT_EQ(scope.questions.first(), QStringLiteral("Automatisch gespeichertes Projekt"));
        }
        EXPECT_EQ(QFileInfo::exists(file), c.kept);
        EXPECT_EQ(QFileInfo::exists(data), c.kept);
        const QString expected = c.reopened ? file : QLatin1String(c.startMessage);
        EXPECT_EQ(w.LastReceivedMessage(), expected);
        EXPECT_EQ(w.Actions().saveProjectAct->isEnabled(), c.reopened);
        // Even after "yes" the project has no file path, so the recovery file does not become the
        // place where the project is saved.
        EXPECT_TRUE(w.ProjectFilePath().isEmpty());
    }
}

TEST(MainWindow, RecoveryNeverFollowsALinkedDataFolder)
{
    WindowScope scope;
    QTemporaryDir outside;
    const QString precious = outside.filePath(QStringLiteral("precious.txt"));
    QFile(precious).open(QIODevice::WriteOnly);
    QDir().mkpath(scope.userPath());
    QFile(scope.userPath() + QStringLiteral("Recover.hdrTessaly")).open(QIODevice::WriteOnly);
    // The data folder is a link to a folder outside the user data. The scope answers "no", so the
    // recovery data is discarded: the link has to go, but a removal that walked through it would
    // delete "precious.txt" as well.
    ASSERT_TRUE(QFile::link(outside.path(), scope.userPath() + QStringLiteral("Recover.data")));
    scope.open();
    // `exists()` would follow the link and report on its target. `isSymLink()` looks at the entry
    // itself.
    EXPECT_FALSE(QFileInfo(scope.userPath() + QStringLiteral("Recover.data")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(precious));
}

TEST(PixmapHandOff, OnTheGuiThreadAtOnceWithoutSignal)
{
    WindowScope scope;
    HDRMainWindow& w = scope.open();
    QSignalSpy spy(&w, &HDRMainWindow::CreatePixmapThreadSafeSignal);
    const QImage red = filled(qRgb(255, 0, 0));
    HDRPixmapCreator creator(&red);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_EQ(creator.m_Pixmap.size(), red.size());
    EXPECT_EQ(creator.m_Pixmap.toImage().pixel(3, 3), qRgb(255, 0, 0));

    const QImage green = filled(qRgb(0, 255, 0));
    // A creator can be used again, and the new picture replaces the old one. A null image leaves a
    // null pixmap and not the previous picture.
    creator.Create(&green);
    EXPECT_EQ(creator.m_Pixmap.toImage().pixel(3, 3), qRgb(0, 255, 0));
    const QImage none;
    creator.Create(&none);
    EXPECT_TRUE(creator.m_Pixmap.isNull());

    QPixmap kept(5, 5);
    kept.fill(Qt::blue);
    // Unlike a null image above, a null buffer, a zero size or a negative size leaves the caller's
    // pixmap as it was, both in size and in content.
    const unsigned short buffer[6] = {};
    w.CreatePixmap(kept, nullptr, 1, 1);
    w.CreatePixmap(kept, buffer, 0, 1);
    w.CreatePixmap(kept, buffer, 1, -1);
    EXPECT_EQ(kept.size(), QSize(5, 5));
    EXPECT_EQ(kept.toImage().pixel(2, 2), QColor(Qt::blue).rgb());
}

TEST(PixmapHandOff, WorkersWaitForTheBusyGuiThreadAndEachGetTheirOwn)
{
    WindowScope scope;
    scope.open();
    const QRgb colours[2] = {qRgb(200, 10, 10), qRgb(10, 10, 200)};
    QImage images[2] = {filled(colours[0]), filled(colours[1])};
    QPixmap results[2];
    // Each worker writes only its own slot of the plain arrays and raises this counter last. The
    // arrays are read after both threads have been joined.
    std::atomic<int> done{0};
    QElapsedTimer clock;
    clock.start();
    qint64 finishedAt[2] = {};
    std::unique_ptr<QThread> workers[2];
    for (int i = 0; i < 2; ++i)
    {
        // The index is captured by value because the loop variable changes while the threads
        // start. Everything else is captured by reference and has to outlive the workers.
        workers[i].reset(QThread::create([&, i] {
            HDRPixmapCreator creator(&images[i]);
            results[i] = creator.m_Pixmap;
            finishedAt[i] = clock.elapsed();
            ++done;
        }));
        workers[i]->start();
    }
    // The GUI thread is busy for 200 ms: no worker can finish meanwhile.
    QThread::msleep(200);
    EXPECT_EQ(done.load(), 0);
    // Processing events lets the GUI thread serve the waiting requests. The time limit ends the
    // loop if a hand-off never completes.
    while (done.load() < 2 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (auto& t : workers)
        t->wait();
    ASSERT_EQ(done.load(), 2);
    for (int i = 0; i < 2; ++i)
    {
        // The clock starts before the workers and before the sleep, so a pixmap delivered only
        // after the busy period has a time of at least 200 ms.
        EXPECT_GE(finishedAt[i], 200);
        ASSERT_EQ(results[i].size(), images[i].size());
        // Both requests can be pending at the same time, so the colour shows that each worker
        // received its own picture and not the other's.
        EXPECT_EQ(results[i].toImage().pixel(4, 4), colours[i]) << i;
    }
}

TEST(PixmapHandOff, GuiThreadWaitingForAWorkerServesItsRequest)
{
    WindowScope scope;
    scope.open();
    const QImage image = filled(qRgb(1, 2, 3));
    std::atomic<bool> done{false};
    QSize size;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        HDRPixmapCreator creator(&image);
        size = creator.m_Pixmap.size();
        done = true;
    }));
    worker->start();
    // A GUI-thread wait that processes no events but lets hand-offs through.
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 60000)
    {
        // No events run in this loop, so a queued signal could not be delivered and the worker
        // would wait forever. This call serves the pending request directly on the GUI thread.
        HDRPixmapHandOff::ServePending();
        QThread::msleep(1);
    }
    worker->wait();
    EXPECT_TRUE(done);
    EXPECT_EQ(size, image.size());
    QCoreApplication::processEvents();  // the queued signal arrives late and finds nothing to do
}

TEST(AboutAndWelcome, VersionLineAndShowAlwaysRoundTrip)
{
    WindowScope scope;
    HDRMainWindow& w = scope.open();
    EXPECT_TRUE(HDRAboutWindow::VersionLine().startsWith(QStringLiteral("<H4>")));
    EXPECT_TRUE(HDRAboutWindow::VersionLine().endsWith(QStringLiteral(" - V3.34.02375 - ")));
    EXPECT_EQ(w.AboutWindow()->m_pOKButton->size(), QSize(106, 34));

    // First start without welcome.ini: ticked. A click stores false, the next window shows it unticked.
    HDRWelcomeWindow* welcome = w.WelcomeWindow();
    EXPECT_TRUE(welcome->m_pShowAlwaysCheckBox->isChecked());
    welcome->m_pShowAlwaysCheckBox->click();
    // A second window on the same user folder has to read the stored value, which shows that the
    // click was saved at once and not on closing.
    HDRWelcomeWindow next(QStringLiteral("<p>x</p>"), scope.userPath(), true, nullptr);
    EXPECT_FALSE(next.m_pShowAlwaysCheckBox->isChecked());
    // Resetting the layout ticks it again and stores true.
    w.Actions().restoreDefaultWindowStateAct->trigger();
    EXPECT_TRUE(welcome->m_pShowAlwaysCheckBox->isChecked());
    EXPECT_TRUE(QSettings(scope.userPath() + QStringLiteral("welcome.ini"), QSettings::IniFormat)
                    .value(QStringLiteral("ShowAlways"))
                    .toBool());
    // Only the reset through the action is counted. The default layout applied during construction
    // is not, as the 0 in the construction test shows.
    EXPECT_EQ(counter(scope.userPath(), "m_iWindowsResetted"), 1);
}

// In every language, through the real about action: the version line goes on
// into the copyright line ("… - V3.34.02375 - © …"), no hyphen ends a line;
// and a message box without a title of its own is named by the window system
// after the application, which is the program's name.
TEST(AboutAndWelcome, VersionLineGoesOnIntoTheCopyrightAndBoxesCarryTheProgramsName)
{
    for (const char* locale : {"de_DE", "en_GB", "fr_FR"})
    {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("hdrtessaly_") + QLatin1String(locale),
                                    COptions::TranslationFolder()));
        // The translator goes in before the window is built, so texts set during construction are
        // already translated. It is removed only after the inner scope has destroyed the window.
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(QCoreApplication::applicationName(), QCoreApplication::translate("Program", "VERSION_NAME"));
        QString shown;
        {
            WindowScope scope;
            HDRMainWindow& w = scope.open();
            // `trigger()` returns only when the about window closes, so the timer is set up first
            // and fires inside the window's own event loop. The text is copied to `shown`, which
            // outlives the window.
            QTimer::singleShot(0, w.AboutWindow(), [&] {
                shown = w.AboutWindow()->m_pVersionBrowser->toPlainText();
                w.AboutWindow()->reject();
            });
            w.Actions().aboutAct->trigger();
        }
        QCoreApplication::removeTranslator(&translator);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 2) << shown.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("HDR Tessaly 3 Studio - V3.34.02375 - © HDR Tessaly developers"));
        for (const QString& line : lines)
            EXPECT_FALSE(line.trimmed().endsWith(QLatin1Char('-'))) << line.toStdString();
    }
}

TEST(MainWindow, ToolTipsFollowTheSettingsAndWheelsLeaveComboBoxesAlone)
{
    WindowScope scope;
    HDRMainWindow& w = scope.open();
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    // An angle of -120 is one wheel step down, which would normally move a box with two entries
    // from 0 to 1. The box does not belong to the window, so the protection has to reach combo
    // boxes outside it too.
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.currentIndex(), 0);

    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    ASSERT_NE(g_pOptionsWindow, nullptr);
    g_pOptionsWindow->m_pToolTipsCheckBox->setChecked(false);
    // A filter result of true swallows the event, so no tool tip appears; false lets it through.
    // The setting is read on each event, so a change takes effect without a restart.
    EXPECT_TRUE(w.eventFilter(w.Actions().logoButton, &tip));
    g_pOptionsWindow->m_pToolTipsCheckBox->setChecked(true);
    EXPECT_FALSE(w.eventFilter(w.Actions().logoButton, &tip));
}

TEST(MainWindow, MenuEntriesOpenTheSettingsAndAboutWindowsAndCountThem)
{
    WindowScope scope;
    HDRMainWindow& w = scope.open();
    const struct
    {
        QAction* action;
        QDialog* window;
        const char* counter;
    } cases[] = {{w.Actions().propertiesAct, w.OptionsWindow(), "m_iOptionsOpened"},
                 {w.Actions().aboutAct, w.AboutWindow(), "m_iAboutOpened"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.counter);
        bool wasShown = false;
        // The timer closes the modal window, otherwise `trigger()` would never return. Visibility
        // is recorded first, because the window is hidden again by the time the checks run.
        QTimer::singleShot(0, c.window, [&] {
            wasShown = c.window->isVisible();
            c.window->reject();
        });
        c.action->trigger();  // runs the window modally until the timer closes it
        EXPECT_TRUE(wasShown);
        // Each window has its own counter, and the fresh home starts both at 0, so opening one
        // must not raise the other.
        EXPECT_EQ(counter(scope.userPath(), c.counter), 1);
    }
}
