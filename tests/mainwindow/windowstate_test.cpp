// The main window's layout file and its restore rules, the remembered dialog
// folder, the title, full screen with the application-wide event filter, the
// close request, the two work-dock stages with the view actions that follow
// the docks, and the modal tool windows and help manual.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "engine/core/RV_settings.h"
#include "mainwindow/hdrinfodock.h"
#include "operators/hdrpresetsdockwidget.h"
#include "widgets/hdrdockwidget.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "services/hdrfolders.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrtimelinedockwidget.h"

#include <QDialog>
#include <QDockWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A main window under a temporary home folder; questions are answered no.
struct StateWindowScope
{
    // The shortcuts path and the question answerer are static settings, so they are set before
    // open() builds the first window. home and dir are already constructed at this point because
    // members are initialised before the constructor body runs.
    StateWindowScope()
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
        open();
    }
    // The window goes first, while the answerer and the temporary folders still exist. The two
    // static settings outlive this object and would otherwise reach the next test, so they are put
    // back by hand. The folders follow when the members are destroyed.
    ~StateWindowScope()
    {
        window.reset();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    // Stands for a restart of the program with the same home folder. The old window is destroyed
    // before the new one is built; a plain assignment would construct the second while the first
    // is still alive. References taken from an earlier window dangle after this call.
    HDRMainWindow& open()
    {
        window.reset();
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        return *window;
    }
    QString windowIni() const { return HDRFolders::UserDataFolder() + QStringLiteral("window.ini"); }
    // Opens the statistics file anew on each call. A missing file or key gives an invalid variant
    // and therefore 0, so 0 means either "never written" or "written as zero".
    int counter(const char* key) const
    {
        return QSettings(HDRFolders::UserDataFolder() + QStringLiteral("statistic.ini"), QSettings::IniFormat)
            .value(QLatin1String(key))
            .toInt();
    }

    // The order of these members matters: destruction runs backwards, so the window goes before
    // the folders and home is removed last.
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
};

// Restores the engine's playback and calculating flags.
struct EngineFlags
{
    // Doing this in a destructor also covers a test that leaves early through an ASSERT. The flags
    // belong to the engine and not to a window, so a value left set would carry over into later
    // tests.
    ~EngineFlags()
    {
        RV_UI_SetAnimMode(0);
        RV_UI_SetIsCalculatingMode(0);
    }
};

// A QCloseEvent starts out accepted, so false means that the window called ignore() on it.
// sendEvent delivers at once and runs only the event handling; unlike QWidget::close() it does not
// hide the window, so w can still be examined afterwards.
bool sendClose(HDRMainWindow& w)
{
    QCloseEvent e;
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

// Closes the next modal dialog as soon as it runs.
void rejectNextModal(QDialog* dialog, bool* wasShown = nullptr)
{
    QTimer::singleShot(0, dialog, [dialog, wasShown] {
        if (wasShown)
            *wasShown = dialog->isVisible();
        dialog->reject();
    });
}
}  // namespace

TEST(WindowState, AnOrderlyCloseWritesTheLayoutThatTheNextStartRestores)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // The switch only takes effect on the information dock while it is enabled, and the dock sizes
    // are among the keys expected below.
    w.Actions().showInfoAct->setEnabled(true);
    w.Actions().showInfoAct->setChecked(true);
    w.Actions().showExifAct->setChecked(true);
    w.Actions().showHistogramAct->setChecked(true);
    ASSERT_FALSE(w.Actions().frameColorAct->isChecked());  // the default layout turns the frame colour off
    w.Actions().frameColorAct->toggle();
    w.ImagePreview()->ExtrasButton()->setChecked(true);
    w.Actions().compareWindowAct->setChecked(true);
    w.Actions().timelineWindowAct->setChecked(true);

    ASSERT_TRUE(sendClose(w));
    QSettings ini(scope.windowIni(), QSettings::IniFormat);
    QStringList keys = ini.allKeys();
    // Both lists are sorted and compared as a whole, so a key too many fails just like a missing
    // one. A new stored setting has to be added to the expected list.
    keys.sort();
    QStringList expected = {"window/geometry",   "window/state",           "presetsdock/width",
                            "presetsdock/height", "infoact/checked",        "infodock/width",
                            "infodock/height",    "exifact/checked",        "histogramact/checked",
                            "framecoloract/checked", "imagepreview/additional/checked", "comparewindowact/checked",
                            "timelinewindowact/checked"};
    expected.sort();
    EXPECT_EQ(keys, expected);
    for (const char* key : {"infoact/checked", "exifact/checked", "histogramact/checked", "framecoloract/checked",
                            "imagepreview/additional/checked", "comparewindowact/checked",
                            "timelinewindowact/checked"})
        EXPECT_TRUE(ini.value(QLatin1String(key)).toBool()) << key;
    EXPECT_FALSE(ini.value(QStringLiteral("window/state")).toByteArray().isEmpty());

    // The next start: the switches come back; without pictures showInfoAct is
    // disabled, so the start page shows and the information dock stays hidden.
    HDRMainWindow& next = scope.open();
    // open() has destroyed the first window, so w must not be used from here on.
    EXPECT_TRUE(next.Actions().showInfoAct->isChecked());
    EXPECT_FALSE(next.InfoDock()->isVisibleTo(&next));
    EXPECT_TRUE(next.InfoDockStart()->isVisibleTo(&next));
    EXPECT_TRUE(next.Actions().showExifAct->isChecked());
    EXPECT_TRUE(next.Actions().showHistogramAct->isChecked());
    // This action has no key of its own in the file and was not set above; it comes back through
    // histogramact/checked.
    EXPECT_TRUE(next.Actions().showHistogramMenuAct->isChecked());
    EXPECT_TRUE(next.Actions().frameColorAct->isChecked());
    EXPECT_TRUE(next.ImagePreview()->ExtrasButton()->isChecked());
    EXPECT_TRUE(next.Actions().compareWindowAct->isChecked());
    EXPECT_TRUE(next.Actions().timelineWindowAct->isChecked());
    // The start-up reset of the layout is not counted.
    EXPECT_EQ(scope.counter("m_iWindowsResetted"), 0);
}

TEST(WindowState, RestoreAppliesOnlyWhatTheFileHolds)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // Writes a layout file that holds exactly the given keys and lets the window read it.
    const auto restoreFrom = [&](const QVariantMap& values) {
        // Without the removal, keys from an earlier call would stay in the file and the "missing
        // key" cases would test nothing.
        QFile::remove(scope.windowIni());
        {
            // The inner block ends the life of this QSettings, which writes its values to disk
            // before the window reads the file.
            QSettings ini(scope.windowIni(), QSettings::IniFormat);
            for (auto it = values.begin(); it != values.end(); ++it)
                ini.setValue(it.key(), it.value());
        }
        // The argument false selects restoring.
        w.persistentWindowState(false);
    };

    // Dock sizes need both keys.
    w.PresetsDock()->resize(312, 300);
    // With the height alone the dock stays at 312 x 300. Once the width is stored too, the height
    // moves from 300 to 345; the width is the same in both cases, so only the presence of the key
    // makes the difference.
    restoreFrom({{"presetsdock/height", 345}});
    EXPECT_EQ(w.PresetsDock()->size(), QSize(312, 300));
    restoreFrom({{"presetsdock/width", 312}, {"presetsdock/height", 345}});
    EXPECT_EQ(w.PresetsDock()->size(), QSize(312, 345));

    // The stored histogram switch sets both histogram actions.
    w.Actions().showHistogramAct->setChecked(true);
    // Both actions start checked, so the stored false has to change each of them.
    w.Actions().showHistogramMenuAct->setChecked(true);
    restoreFrom({{"histogramact/checked", false}});
    EXPECT_FALSE(w.Actions().showHistogramAct->isChecked());
    EXPECT_FALSE(w.Actions().showHistogramMenuAct->isChecked());

    // The frame colour is toggled only when the stored value differs.
    QSignalSpy toggled(w.Actions().frameColorAct, &QAction::toggled);
    // The current state is read instead of assumed, so the check holds whichever way the default
    // layout leaves the action.
    const bool now = w.Actions().frameColorAct->isChecked();
    restoreFrom({{"framecoloract/checked", now}});
    EXPECT_EQ(toggled.count(), 0);
    restoreFrom({{"framecoloract/checked", !now}});
    // The spy adds up over both calls: none from the equal value and one from the opposite value.
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(w.Actions().frameColorAct->isChecked(), !now);

    // Missing keys leave the actions as they are; the information docks
    // follow showInfoAct whatever the file says.
    w.Actions().showExifAct->setChecked(true);
    w.Actions().showInfoAct->setEnabled(true);
    restoreFrom({{"infoact/checked", true}});
    EXPECT_TRUE(w.Actions().showExifAct->isChecked());
    EXPECT_TRUE(w.InfoDock()->isVisibleTo(&w));
    EXPECT_FALSE(w.InfoDockStart()->isVisibleTo(&w));
    // Same file content as before, but with the action disabled the two information docks swap
    // places. The dock needs the action to be both enabled and checked; otherwise the start page
    // shows.
    w.Actions().showInfoAct->setEnabled(false);
    restoreFrom({{"infoact/checked", true}});
    EXPECT_FALSE(w.InfoDock()->isVisibleTo(&w));
    EXPECT_TRUE(w.InfoDockStart()->isVisibleTo(&w));
}

TEST(WindowState, ResetLayoutCountsAndTurnsTheFrameColourOff)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // The frame colour, the extras button and the information switch are all moved away from their
    // defaults first, so that the reset has something to undo in each of them.
    w.Actions().frameColorAct->setEnabled(true);
    w.Actions().frameColorAct->toggle();
    ASSERT_TRUE(w.Actions().frameColorAct->isChecked());
    w.ImagePreview()->ExtrasButton()->setChecked(true);
    w.Actions().showInfoAct->setEnabled(true);
    w.Actions().showInfoAct->setChecked(true);
    // trigger() does nothing on a disabled action, so this also relies on the reset being
    // available in a fresh window.
    w.Actions().restoreDefaultWindowStateAct->trigger();
    EXPECT_FALSE(w.Actions().frameColorAct->isChecked());
    EXPECT_FALSE(w.ImagePreview()->ExtrasButton()->isChecked());
    EXPECT_FALSE(w.Actions().showInfoAct->isChecked());
    EXPECT_EQ(w.dockWidgetArea(w.InfoDock()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(w.dockWidgetArea(w.InfoDockStart()), Qt::TopDockWidgetArea);
    EXPECT_TRUE(w.ExifDock()->isFloating());
    EXPECT_FALSE(w.PresetsDock()->isFloating());
    w.TimelineWindow()->show();
    w.InfoDock()->show();
    // tabifiedDockWidgets() leaves out the dock it is asked about. A list with just the
    // information dock therefore means that these two share one tab group with nobody else in it.
    EXPECT_EQ(w.tabifiedDockWidgets(w.TimelineWindow()), QList<QDockWidget*>({w.InfoDock()}));
    // One for the triggered action; the layout reset during construction must not add to it.
    EXPECT_EQ(scope.counter("m_iWindowsResetted"), 1);
}

TEST(WindowState, DialogFolderIsRememberedWithForwardSlashes)
{
    // The two path functions are static, so this test needs a home folder but no main window. The
    // data folder is created by hand because no window has done it.
    hdrtest::TempHome home;
    QDir().mkpath(HDRFolders::UserDataFolder());
    const QString key = QStringLiteral("lastDialogPath");
    EXPECT_EQ(HDRMainWindow::pathfromFolderSettings(key), QString());  // no file yet

    // With cut set, the last path part is dropped after the backslashes are turned:
    // "C:\Bilder\a.jpg" becomes "C:/Bilder/a.jpg" and then "C:/Bilder". Without cut the path is
    // kept whole. "a.jpg" has no slash to cut at and is stored unchanged instead of becoming
    // empty.
    const struct
    {
        const char* path;
        bool cut;
        const char* stored;
    } cases[] = {{"C:\\Bilder\\a.jpg", true, "C:/Bilder"},
                 {"/home/anna/Bilder/serie", false, "/home/anna/Bilder/serie"},
                 {"a.jpg", true, "a.jpg"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        HDRMainWindow::pathToFolderSettings(QString::fromUtf8(c.path), key, c.cut);
        EXPECT_EQ(HDRMainWindow::pathfromFolderSettings(key), QString::fromUtf8(c.stored));
    }
    // The file exists by now, so this is the other empty case: a key that was never written.
    EXPECT_EQ(HDRMainWindow::pathfromFolderSettings(QStringLiteral("missing")), QString());
    // Reads the file directly to fix its name and key. The value is that of the last case, since
    // each write replaces the one before it.
    EXPECT_EQ(QSettings(HDRFolders::UserDataFolder() + "lastsaveformat.ini", QSettings::IniFormat).value(key),
              QStringLiteral("a.jpg"));
}

TEST(WindowState, TitleNamesTheProjectOrTheSeries)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    const QString head = QStringLiteral("VERSION_NAME VERSION_VIREO (64-Bit) - V3.34.02375");
    EXPECT_EQ(w.windowTitle(), head);  // the two empty places leave no double blanks

    // The tail is built from caption, then project or series. An unsaved project gets a star
    // before its path, while the series case ignores the changed flag. For a series the master
    // picture is named and the others are counted: with 5 pictures the master is bild2 and 5 - 1
    // gives "(+4)"; with a single picture the bracket is left out.
    const struct
    {
        const char* project;
        bool changed;
        int pictures;
        const char* caption;
        const char* tail;
    } cases[] = {
        {"/p/a.hdrTessaly", true, 0, "", " - */p/a.hdrTessaly"},
        {"/p/a.hdrTessaly", false, 5, "", " - /p/a.hdrTessaly"},  // the project wins over the series
        {"", false, 1, "", " - /s/bild0.jpg"},
        {"", true, 5, "", " - /s/bild2.jpg (+4)"},
        {"", false, 0, "", ""},  // a series without pictures adds nothing
        {"", false, 2, " - Studio", " - Studio - /s/bild1.jpg (+1)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tail);
        CExposureSeries series;
        for (int i = 0; i < c.pictures; ++i)
        {
            auto* e = new CExposure();
            e->m_sFilePath = QStringLiteral("/s/bild%1.jpg").arg(i);
            series.m_vExposures.append(e);
        }
        // The master is index 2 when there are more than two pictures, otherwise the last one. It
        // is thus not the first picture in the longer cases, which shows that the title follows
        // m_pMaster and not the list order.
        if (c.pictures)
            series.m_pMaster = series.m_vExposures.at(c.pictures > 2 ? 2 : c.pictures - 1);
        w.SetProjectFilePath(QString::fromUtf8(c.project));
        // The enabled state of the save action is what marks the project as changed in the title.
        w.Actions().saveProjectAct->setEnabled(c.changed);
        w.SetCaptionText(QString::fromUtf8(c.caption));
        w.SetExposureSeries(&series);
        w.updateWindowTitle();
        // The series lives only for this pass, so the window must let go of it before the pass
        // ends. The check below relies on this leaving the title as it was just computed.
        w.SetExposureSeries(nullptr);
        EXPECT_EQ(w.windowTitle(), head + QString::fromUtf8(c.tail));
    }
}

TEST(WindowState, FullScreenHidesTheInterfaceAndEscapeBringsItBack)
{
    for (const bool maximised : {false, true})
    {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        StateWindowScope scope;
        HDRMainWindow& w = *scope.window;
        // The window is really shown here, because isVisible() is false for every child of a
        // window that is not on screen. Other tests get by with isVisibleTo().
        w.show();
        if (maximised)
            w.showMaximized();
        w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);
        w.CompareDock()->show();
        QAction* const actions[] = {w.Actions().editExposureLatitudeAct, w.Actions().editWeightMapsAct,   w.Actions().postProcessingAct,
                                    w.Actions().showInfoAct,             w.Actions().showExifAct,         w.Actions().showHistogramAct,
                                    w.Actions().showHistogramMenuAct,    w.Actions().restoreDefaultWindowStateAct};
        // All actions start enabled, so that full screen has to disable each one and leaving it
        // has to enable each one again.
        for (QAction* a : actions)
            a->setEnabled(true);
        QWidget* const windows[] = {w.ExposureSeriesDock(), w.HDROperatorDock(), w.PresetsDock(),
                                    w.PostProcessingDock(), w.HistogramDock(), w.ExifDock(),
                                    w.InfoDock(), w.Actions().toolBarPaint, w.Actions().toolBar, w.CompareDock(),
                                    w.TimelineWindow()};
        // The visibility is recorded per window because the return must restore this mixture, not
        // simply show everything.
        QList<bool> before;
        for (QWidget* x : windows)
            before << x->isVisible();
        // If nothing were visible beforehand, the checks for hidden windows would pass without
        // proving anything.
        ASSERT_TRUE(before.contains(true));
        const QRect normal = w.geometry();

        // Escape outside full screen goes on to its receiver.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The filter is called directly. False lets the event go on to its receiver, true means
        // that it is swallowed.
        EXPECT_FALSE(w.eventFilter(&w, &escape));

        w.Actions().showFullscreenAct->setEnabled(true);
        w.Actions().showFullscreenAct->trigger();
        EXPECT_TRUE(w.isFullScreen());
        for (QWidget* x : windows)
            EXPECT_FALSE(x->isVisible()) << x->objectName().toStdString();
        for (QAction* a : actions)
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(w.ImagePreview()->FitButton()->isChecked());

        // Escape anywhere in the application leaves full screen and is consumed.
        QKeyEvent escape2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The receiver here is the preview and not the main window, as the filter sees the events
        // of every widget. It also has to uncheck the action, or the menu would disagree with the
        // window.
        EXPECT_TRUE(w.eventFilter(w.ImagePreview(), &escape2));
        EXPECT_FALSE(w.Actions().showFullscreenAct->isChecked());
        EXPECT_FALSE(w.isFullScreen());
        EXPECT_EQ(w.isMaximized(), maximised);
        // The earlier geometry is compared only for a normal window; for a maximised one the
        // maximised state itself is the thing to get back.
        if (!maximised)
        {
            EXPECT_EQ(w.geometry(), normal);
        }
        // The 11 is the number of entries in windows[] and has to follow when that list changes.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(windows[i]->isVisible(), before.at(i)) << windows[i]->objectName().toStdString();
        for (QAction* a : actions)
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
}

TEST(WindowState, WheelTurnsNeverReachAnyComboBox)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // A subclass shows that the filter goes by inheritance and not by the exact class.
    class DerivedBox : public QComboBox
    {
    };
    DerivedBox derived;
    QWidget other;
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user.
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_TRUE(w.eventFilter(&derived, &wheel));
    EXPECT_FALSE(w.eventFilter(&other, &wheel));
}

TEST(WindowState, CloseIsRefusedDuringPlaybackOrCalculationAndOtherwiseClearsTheUndoPoints)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // Declared after scope and so destroyed before it: the flags are already cleared when the
    // window is torn down.
    EngineFlags restore;
    for (const bool playback : {true, false})
    {
        SCOPED_TRACE(playback ? "playback" : "calculation");
        // Exactly one flag is set in each pass, so each of them is shown to refuse the close by
        // itself.
        RV_UI_SetAnimMode(playback ? 1 : 0);
        RV_UI_SetIsCalculatingMode(playback ? 0 : 1);
        EXPECT_FALSE(sendClose(w));
        // A refused close must leave no trace, so the layout file may not be written before the
        // flags are checked.
        EXPECT_FALSE(QFile::exists(scope.windowIni()));
    }
    RV_UI_SetAnimMode(0);
    RV_UI_SetIsCalculatingMode(0);

    // Undo points are the folders "temp" + number; nothing else is touched,
    // and a link in place of a point is removed without following it.
    const QString data = HDRFolders::UserDataFolder();
    // Only temp0 and temp12 fit the pattern. In temp1a a letter follows the digits, mytemp does
    // not begin with the word, and template continues with letters.
    for (const char* folder : {"temp0", "temp12", "temp1a", "mytemp", "template"})
        ASSERT_TRUE(QDir().mkpath(data + folder));
    QTemporaryDir outside;
    QFile keep(outside.filePath("keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // temp7 has the name of an undo point but leads to a folder elsewhere. Deleting through it
    // would take keep.txt along, which the last check of this test would notice.
    ASSERT_TRUE(QFile::link(outside.path(), data + "temp7"));
    w.Actions().editWeightMapsAct->setEnabled(true);
    w.Actions().editWeightMapsAct->setChecked(true);
    w.Actions().showFullscreenAct->setEnabled(true);
    w.Actions().showFullscreenAct->trigger();

    EXPECT_TRUE(sendClose(w));
    EXPECT_TRUE(QFile::exists(scope.windowIni()));
    EXPECT_FALSE(w.Actions().showFullscreenAct->isChecked());  // the layout is stored in its normal form
    EXPECT_FALSE(w.Actions().editWeightMapsAct->isChecked());
    // exists() follows a link and reports false when its target is gone, so isSymLink() is asked
    // as well to catch a link that was left behind.
    for (const char* gone : {"temp0", "temp12", "temp7"})
        EXPECT_FALSE(QFileInfo::exists(data + gone) || QFileInfo(data + gone).isSymLink()) << gone;
    for (const char* kept : {"temp1a", "mytemp", "template"})
        EXPECT_TRUE(QFileInfo(data + kept).isDir()) << kept;
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
}

TEST(Docks, OneStageAtATimeWithExactlyTheNamedDockHighlighted)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // The order matters: index i holds the dock with the number i + 1 that updateDockWidgets()
    // takes.
    HDRDockWidget* const docks[] = {w.ExposureSeriesDock(), w.HDROperatorDock(), w.PresetsDock(),
                                    w.PostProcessingDock()};
    // 0 and 5 lie outside the four docks and must hide all of them.
    for (int e = 0; e <= 5; ++e)
    {
        SCOPED_TRACE(e);
        w.updateDockWidgets(e);
        for (int i = 0; i < 4; ++i)
        {
            const int id = i + 1;
            // Docks 1 and 2 form the first stage, 3 and 4 the second. For e = 2 docks 1 and 2 are
            // shown, yet only dock 2 carries the ">> <<" marks.
            const bool shown = (e == 1 || e == 2) ? id <= 2 : (e == 3 || e == 4) ? id >= 3 : false;
            EXPECT_EQ(docks[i]->isVisibleTo(&w), shown) << id;
            EXPECT_EQ(docks[i]->windowTitle(),
                      id == e ? ">> " + docks[i]->GetTitle() + " <<" : docks[i]->GetTitle())
                << id;
        }
        // The two actions are not symmetrical: this one is checked for dock 1 alone and not for
        // dock 2 of the same stage, while the post-processing action is checked for both docks of
        // its stage.
        EXPECT_EQ(w.Actions().editExposureLatitudeAct->isChecked(), e == 1);
        EXPECT_EQ(w.Actions().postProcessingAct->isChecked(), e == 3 || e == 4);
    }

    // A work dock that becomes visible by other means makes its stage current;
    // one that becomes hidden changes nothing.
    w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    // The signals are emitted by hand, so the docks themselves have not changed. Whatever moves
    // afterwards was done by the window's handler.
    emit w.PostProcessingDock()->visibilityChanged(false);
    EXPECT_TRUE(w.Actions().editExposureLatitudeAct->isChecked());
    emit w.PresetsDock()->visibilityChanged(true);
    EXPECT_TRUE(w.PresetsDock()->isVisibleTo(&w));
    EXPECT_FALSE(w.ExposureSeriesDock()->isVisibleTo(&w));
    EXPECT_TRUE(w.Actions().postProcessingAct->isChecked());

    // Hiding every sub-window leaves the information docks alone.
    const bool start = w.InfoDockStart()->isVisibleTo(&w);
    w.hideAllSubWindows();
    for (HDRDockWidget* d : docks)
        EXPECT_FALSE(d->isVisibleTo(&w));
    EXPECT_FALSE(w.ImagePreview()->isVisibleTo(&w));
    EXPECT_EQ(w.InfoDockStart()->isVisibleTo(&w), start);
}

TEST(Docks, HelpTextsOfHighlightedDocksReachTheInformationDock)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    // Supplies a known help text. GetInfoText() adds to the string it is given, so the exact
    // comparison below also shows that nothing else was put in front.
    class HelpDock : public HDRDockWidget
    {
    public:
        using HDRDockWidget::HDRDockWidget;
        void GetInfoText(QString& text) override { text += QStringLiteral("<p>Hilfe zum Dock</p>"); }
    };
    // The dock is a local object with the window as its parent. It must be destroyed before the
    // window, as the order of declaration ensures; otherwise the parent would delete an object on
    // the stack.
    HelpDock dock(QStringLiteral("Test"), &w);
    dock.SetHighlighted(true);
    // The highlighted dock is given no reference to the information dock; this global has to point
    // at the one of the current window.
    EXPECT_EQ(g_pInfoDockWidget, w.InfoDock());
    EXPECT_EQ(w.InfoDock()->m_sText, QStringLiteral("<p>Hilfe zum Dock</p>"));
    EXPECT_TRUE(w.InfoDock()->m_pTextBrowser->toPlainText().contains(QStringLiteral("Hilfe zum Dock")));
}

TEST(Docks, ViewActionsFollowTheirDocks)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;

    // Information dock: nothing shows while showInfoAct is disabled; a help
    // button of a dialog changes only the check mark.
    w.Actions().showInfoAct->setChecked(true);
    // setChecked() emits toggled but not triggered, so the handler for a click is called by hand.
    w.showInfoClicked();
    EXPECT_FALSE(w.InfoDock()->isVisibleTo(&w));
    w.Actions().showInfoAct->setEnabled(true);
    w.Actions().showInfoAct->setChecked(false);
    w.showInfoClickedExternal(true);
    EXPECT_TRUE(w.Actions().showInfoAct->isChecked());
    EXPECT_FALSE(w.InfoDock()->isVisibleTo(&w));
    // Counts toggled signals, which setChecked() would emit on each real change.
    QSignalSpy triggered(w.Actions().showInfoAct, &QAction::toggled);
    w.SetShowInfoActChecked(false);
    w.SetShowInfoActChecked(true);
    EXPECT_EQ(triggered.count(), 0);  // set with the action's signals blocked
    // With the signals blocked no slot can react to the action, so SetShowInfoActChecked() has to
    // bring the dock up to date itself.
    EXPECT_TRUE(w.InfoDock()->isVisibleTo(&w));
    w.InfoDock()->close();  // its close button
    EXPECT_FALSE(w.Actions().showInfoAct->isChecked());

    // EXIF, histogram, compare and timeline windows.
    w.Actions().showExifAct->setEnabled(true);
    // trigger() behaves like a click: it flips the check mark and also emits triggered, which is
    // where the view counter can tell a user's click from a restored state.
    w.Actions().showExifAct->trigger();
    EXPECT_TRUE(w.ExifDock()->isVisibleTo(&w));
    EXPECT_EQ(scope.counter("m_iExifViewed"), 1);
    emit w.ExifDock()->closeClicked();
    EXPECT_FALSE(w.Actions().showExifAct->isChecked());

    w.Actions().showHistogramAct->setChecked(true);
    w.Actions().showHistogramMenuAct->setChecked(true);
    emit w.HistogramDock()->closeClicked();
    EXPECT_FALSE(w.Actions().showHistogramAct->isChecked());
    EXPECT_FALSE(w.Actions().showHistogramMenuAct->isChecked());

    w.Actions().timelineWindowAct->setEnabled(true);
    const struct
    {
        QAction* action;
        QDockWidget* window;
        std::function<void()> closed;
    } tools[] = {{w.Actions().compareWindowAct, w.CompareDock(), [&] { emit w.CompareDock()->SigClosed(); }},
                 {w.Actions().timelineWindowAct, w.TimelineWindow(), [&] { emit w.TimelineWindow()->SigClosed(); }}};
    for (const auto& t : tools)
    {
        SCOPED_TRACE(t.action->objectName().toStdString());
        t.action->trigger();
        EXPECT_TRUE(t.window->isVisibleTo(&w));
        t.closed();
        EXPECT_FALSE(t.action->isChecked());
        // The closing signal has cleared the check mark, so the first trigger checks the action
        // again and the second unchecks it, which must hide the window.
        t.action->trigger();
        t.action->trigger();
        EXPECT_FALSE(t.window->isVisibleTo(&w));
    }
}

TEST(ToolWindows, PlayerAndViewerPausePresetPreviewsOnlyWhileThePresetsDockShows)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    w.show();
    HDRPresetsDockWidget* presets = w.PresetsDock();
    const struct
    {
        QAction* action;
        QDialog* window;
        const char* counter;
    } cases[] = {{w.Actions().sequencePlayerAct, w.SequencePlayer(), "m_iSequencePlayerOpened"},
                 {w.Actions().panoramaViewAct, w.PanoramaView(), "m_iPanoramaViewerOpened"}};
    // The usage statistics keep no count of the sequence player.
    const int expectedCounts[] = {0, 2};
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.counter);
        // Set back for each tool, since both tools act on the same presets dock.
        presets->m_iStopCount = presets->m_iCreateCount = 0;
        w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);
        bool shown = false;
        // Queued before the trigger because the trigger only returns once the dialog has been
        // closed.
        rejectNextModal(c.window, &shown);
        c.action->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(presets->m_iStopCount, 0);
        EXPECT_EQ(presets->m_iCreateCount, 0);

        w.updateDockWidgets(HDRMainWindow::eDockPresets);
        rejectNextModal(c.window);
        c.action->trigger();
        // The totals cover the change to the presets stage as well as the dialog, so the stage
        // change must not count as a stop or a creation. One stop and one creation mean that the
        // previews pause once and resume once.
        EXPECT_EQ(presets->m_iStopCount, 1);
        EXPECT_EQ(presets->m_iCreateCount, 1);
        // Each tool was opened twice by now, once per stage, hence 2 for the viewer. index
        // advances with the cases, so both arrays must keep the same order.
        EXPECT_EQ(scope.counter(c.counter), expectedCounts[index++]);
    }
}

TEST(ToolWindows, PresetCombinationHoldsThePreviewTimerUntilTheOutermostPauseEnds)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    QTimer* timer = w.PresetsDock()->m_pPreviewTimer;
    // An interval of 5 differs from the 20 checked at the end. This shows that the timer is
    // started afresh with its own interval and not merely resumed with the old one.
    timer->start(5);
    {
        // The block sets the life of the outer pause. The dialog opens and closes inside it, and
        // the timer must still be stopped afterwards because this pause has not ended.
        const HDRPresetTimerStopHelper outer;
        bool shown = false;
        rejectNextModal(w.PresetCombineWindow(), &shown);
        emit w.PresetsDock()->combineClicked();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(timer->isActive());
    }
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 20);
    // Every pause has to be matched by its end; a depth left above 0 would keep the preview timer
    // stopped in later tests.
    EXPECT_EQ(HDRPresetTimerStopHelper::Depth(), 0);
}

TEST(ToolWindows, HelpOpensTheManualOfTheLocaleOrSaysItIsMissing)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    QTemporaryDir base;
    HDRFolders::SetApplicationBaseFolder(base.path());
    // The options are a shared instance, so the locale is kept and put back at the end.
    const QString previousLocale = COptions::getInstance()->m_sLocale;
    QList<QUrl> opened;
    QStringList messages;
    // This answerer and the next one capture local variables by reference and are therefore
    // removed before the test ends.
    HDRDialogService::SetUrlAnswerer([&](const QUrl& url) {
        opened << url;
        return true;
    });
    HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    // Only the French manual exists, so the two locales below take the two different paths.
    ASSERT_TRUE(QDir().mkpath(base.filePath("help")));
    QFile manual(base.filePath("help/help2_fr_FR.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();

    COptions::getInstance()->m_sLocale = QStringLiteral("fr_FR");
    w.help();
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(base.path() + "/help/help2_fr_FR.pdf")}));
    EXPECT_TRUE(messages.isEmpty());

    COptions::getInstance()->m_sLocale = QStringLiteral("de_DE");
    w.help();
    // Still the one URL from the French call: a missing manual is reported and not handed to the
    // system.
    EXPECT_EQ(opened.size(), 1);
    // An ASSERT, because first() must not be called on an empty list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("help2_de_DE.pdf")));
    // Both calls count, including the one that found no manual.
    EXPECT_EQ(scope.counter("m_iHelpOpened"), 2);

    COptions::getInstance()->m_sLocale = previousLocale;
    HDRDialogService::SetUrlAnswerer(nullptr);
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRFolders::SetApplicationBaseFolder(QString());
}

TEST(ToolWindows, SettingsClosedWithoutApplyingRecomputeNothing)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    CExposureSeries series;  // no pictures: a merge would find nothing to do either way
    w.SetExposureSeries(&series);
    w.updateDockWidgets(HDRMainWindow::eDockPresets);
    // Cleared after the change of stage, so that only what happens around the settings window is
    // counted.
    w.PresetsDock()->m_iCreateCount = 0;
    rejectNextModal(w.OptionsWindow());
    w.properties();
    EXPECT_FALSE(w.OptionsWindow()->m_bSettingsApplied);
    EXPECT_EQ(w.PresetsDock()->m_iCreateCount, 0);
    // The series is destroyed before the window, being declared later, so the window must release
    // it first.
    w.SetExposureSeries(nullptr);
}

// The information dock of a loaded-series layout: docked at the bottom with
// its fixed height, beside the exposure stage. The picture is kept as
// <temp>/hdrtessaly-tests/mainwindow/infodock.png for a person to look at.
TEST(InfoDockScreenshot, DockedAtTheBottomOfTheMainWindow)
{
    StateWindowScope scope;
    HDRMainWindow& w = *scope.window;
    w.Actions().showInfoAct->setEnabled(true);
    w.Actions().showInfoAct->setChecked(true);
    w.InfoDockStart()->hide();
    w.InfoDock()->EnableFixedSize(true);
    w.show();
    w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    // Checking the action in code does not count as a click, so the dock is brought into line with
    // it here.
    w.showInfoClicked();
    w.InfoDock()->raise();
    w.InfoDock()->UpdateText(QStringLiteral(
        "<h3>Belichtungsreihe</h3><p>Die Bilder der Reihe, nach Helligkeit geordnet. Ein Klick auf ein Bild "
        "zeigt es in der Vorschau; das Master-Bild bestimmt die Ausrichtung.</p>"));
    // Layout and paint requests are posted events and can post further ones. Several rounds let
    // the docks reach their final size before the height is checked and the picture is taken.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(w.dockWidgetArea(w.InfoDock()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(w.InfoDock()->height(), 193);
    const QString file = hdrtest::artefactDir(QStringLiteral("mainwindow")) + QStringLiteral("/infodock.png");
    // save() returns false when the file cannot be written, so this checks that the picture was
    // stored, not what it shows.
    EXPECT_TRUE(w.grab().save(file, "PNG"));
}
