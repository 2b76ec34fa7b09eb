#include "tests/support/windowwalk.h"
#include "tests/support/modal.h"

#include "appwindows/hdraboutwindow.h"
#include "appwindows/hdrprogresswindow.h"
#include "appwindows/hdrwelcomewindow.h"
#include "batch/hdrbatchwindow.h"
#include "batch/hdrbenchmarkwindow.h"
#include "engine/core/RV_settings.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrinfodock.h"
#include "mainwindow/hdrmainwindowactions.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "operators/hdrpresetsdockwidget.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "settings/hdroptionswindow.h"
#include "services/hdrprogressthread.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrimagepreview.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>

#include <gtest/gtest.h>

#include <algorithm>

namespace hdrtest
{
namespace
{
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Waits until the window's calculations (the real-time runs its actions
// start) have ended.
void waitForCalculations(HDRMainWindow& w)
{
    const bool idle = waitUntil(
        [&w] {
            const HDRCalculationRunner* runner = w.CalculationRunner();
            return !runner || (!runner->IsBusy() && runner->PendingCount() == 0);
        },
        QStringLiteral("the window's calculations"));
    EXPECT_TRUE(idle);
    settle();
}

class CWalk
{
public:
    CWalk(HDRMainWindow& w, const WindowVisitor& visit) : m_w(w), m_visit(visit) {}

    // The window once, then once more for every further page of each tab
    // widget it shows; the pages shown before are shown again afterwards.
    void Visit(const QString& name, QWidget* window, QWidget* dock = nullptr)
    {
        settle();
        m_visit({name, window, dock});
        ++m_iCount;
        const QWidget* root = dock ? dock : window;
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>())
        {
            if (!tabs->isVisibleTo(window) || tabs->count() < 2)
                continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i)
            {
                if (i == shown || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                settle();
                m_visit({name + QLatin1Char('/') + tabs->tabText(i), window, dock});
                ++m_iCount;
            }
            tabs->setCurrentIndex(shown);
        }
        settle();
    }

    // Runs a command that shows `expected` modally and returns when it is
    // closed; the window is visited from inside its event loop, then closed
    // with `close` (its reject() without one).
    void VisitModal(const QString& name, QAction* action, QWidget* expected,
                    const std::function<void(QWidget*)>& prepare = nullptr,
                    const std::function<void(QWidget*)>& close = nullptr)
    {
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_NE(expected, nullptr) << name.toStdString();
        EXPECT_TRUE(action->isEnabled()) << name.toStdString();
        VisitModal(name, [action] { action->trigger(); }, expected, prepare, close);
    }

    void VisitModal(const QString& name, const std::function<void()>& open, QWidget* expected,
                    const std::function<void(QWidget*)>& prepare = nullptr,
                    const std::function<void(QWidget*)>& close = nullptr)
    {
        bool done = false;
        {
            // A dialog the command shows first (the batch commands' RAW
            // development window) is closed; the walk visits it on its own.
            // A dialog that does not close fails the walk (tests/support/modal.h).
            ModalAnswerer answerer([&](QWidget* modal) {
                if (modal != expected || done)
                {
                    closeModal(modal);
                    return;
                }
                done = true;
                if (prepare)
                    prepare(modal);
                Visit(name, modal);
                if (close)
                    close(modal);
                else
                    closeModal(modal);
            });
            open();
        }
        EXPECT_TRUE(done) << name.toStdString() << " did not show";
        settle();
    }

    // A dock a checkable action of the view menu switches on, visited in
    // the main window and switched off again.
    void VisitDock(const QString& name, QAction* action, QWidget* dock)
    {
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_NE(dock, nullptr) << name.toStdString();
        EXPECT_TRUE(action->isEnabled()) << name.toStdString();
        if (!action->isChecked())
            action->trigger();
        settle();
        EXPECT_TRUE(dock->isVisible()) << name.toStdString();
        Visit(name, dock->isWindow() ? dock : &m_w, dock);
        if (action->isChecked())
            action->trigger();
        settle();
    }

    void VisitMenus()
    {
        for (QAction* entry : m_w.menuBar()->actions())
        {
            QMenu* menu = entry->menu();
            if (!menu || !entry->isVisible())
                continue;
            menu->popup(m_w.mapToGlobal(m_w.menuBar()->actionGeometry(entry).bottomLeft()));
            settle();
            Visit(QStringLiteral("menu ") + menu->title(), menu);
            menu->hide();
        }
        settle();
    }

    HDRMainWindow& m_w;
    const WindowVisitor& m_visit;
    int m_iCount = 0;
};

// The preview's status line, as a pointer over the picture fills it.
void pointAtPreview(HDRMainWindow& w)
{
    HDRImagePreview* preview = w.ImagePreview();
    if (!preview || !preview->PreviewLabel())
        return;
    QWidget* label = preview->PreviewLabel();
    const QPoint at(label->width() / 2, label->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    settle();
}
}  // namespace

int walkWindows(HDRMainWindow& w, const QString& folder, const WindowVisitor& visit)
{
    CWalk walk(w, visit);
    const SMainWindowActions& act = w.Actions();
    settle();

    // The start: the start page in the main window, and the windows that
    // need no picture.
    walk.Visit(QStringLiteral("main window (start)"), &w);
    walk.VisitMenus();
    walk.VisitModal(QStringLiteral("about"), act.aboutAct, w.AboutWindow());
    walk.VisitModal(QStringLiteral("settings"), act.propertiesAct, w.OptionsWindow());
    walk.VisitModal(QStringLiteral("statistic"), act.statisticAct, w.findChild<QWidget*>(QStringLiteral("statistic_window")));
    walk.VisitModal(QStringLiteral("free style"), act.styleSheetFreeAct,
                    w.findChild<QWidget*>(QStringLiteral("styleseelect_window")));
    walk.VisitModal(QStringLiteral("RAW development"), act.rawDevelopmentAct, w.RAWDevelopmentWindow());
    // The benchmark after its first tick, with the first phase running.
    walk.VisitModal(
        QStringLiteral("benchmark"), act.benchmarkAct, w.BenchmarkWindow(),
        [](QWidget* window) {
            auto* bench = static_cast<HDRBenchmarkWindow*>(window);
            if (bench->m_pTimer)
                bench->m_pTimer->stop();
            bench->SetText();
        },
        [](QWidget* window) { static_cast<HDRBenchmarkWindow*>(window)->m_pExitButton->click(); });
    walk.VisitModal(QStringLiteral("batch (HDR and tone mapping)"), act.batchProcessingAct, w.BatchWindow());
    walk.VisitModal(QStringLiteral("batch (32-bit HDR)"), act.batchProcessingHDR32Act, w.BatchWindow());
    if (w.WelcomeWindow())
    {
        w.WelcomeWindow()->show();
        walk.Visit(QStringLiteral("welcome"), w.WelcomeWindow());
        w.WelcomeWindow()->hide();
    }

    // A series in the exposure stage: the exposure and merge docks, the
    // preview with its status line.
    QStringList pictures;
    for (float gain : {0.4f, 1.0f})
    {
        Image img = makeTexture(480, 320, 11);
        for (uint16_t& v : img.pixels)
            v = (uint16_t)std::min(65535.0f, v * gain);
        pictures << QDir(folder).filePath(QStringLiteral("IMG_%1.png").arg(pictures.size() + 1));
        EXPECT_TRUE(writeImageFile(img, pictures.last(), 8));
    }
    {
        // Loaded without the RAW development window the load would show first.
        RAWDevelopmentScope raw(false);
        raw.state().m_bShowAgainCheckBox = false;
        w.loadExposureLatitude(pictures, true);
    }
    EXPECT_NE(w.ExposureSeries(), nullptr);
    EXPECT_TRUE(w.IsExposureStage());
    waitForCalculations(w);
    pointAtPreview(w);
    walk.Visit(QStringLiteral("main window (exposure stage)"), &w);

    // The tone-mapping stage: the presets and post-processing docks, the
    // docks of the view menu and the windows that show the result.
    act.postProcessingAct->trigger();
    waitForCalculations(w);
    pointAtPreview(w);
    walk.Visit(QStringLiteral("main window (tone-mapping stage)"), &w);
    walk.VisitDock(QStringLiteral("histogram"), act.showHistogramAct, w.HistogramDock());
    walk.VisitDock(QStringLiteral("EXIF"), act.showExifAct, w.ExifDock());
    walk.VisitDock(QStringLiteral("information"), act.showInfoAct, w.InfoDock());
    walk.VisitDock(QStringLiteral("timeline"), act.timelineWindowAct, w.TimelineWindow());
    walk.VisitDock(QStringLiteral("compare"), act.compareWindowAct, w.CompareDock());
    walk.VisitModal(
        QStringLiteral("preset combiner"), [&w] { w.PresetsDock()->m_pCombineButton->click(); },
        w.PresetCombineWindow());
    walk.VisitModal(QStringLiteral("sequence player"), act.sequencePlayerAct, w.SequencePlayer());
    walk.VisitModal(QStringLiteral("panorama"), act.panoramaViewAct, w.PanoramaView());

    // The progress window with a message of every type: an error ends the
    // display with the log and the continue button shown, and it waits for
    // the button.
    HDRProgressWindow::Install();
    {
        auto display = std::make_unique<HDRProgressThread>(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0,
                                      0.4f);
        HDRProgressThread::AddMessage(1, pictures.first() + QStringLiteral(": 8 Bit"), 1, 0.5f);
        HDRProgressThread::AddMessage(1, pictures.last() + QStringLiteral(": ") +
                                             QCoreApplication::translate("HDRMainWindow", "Fehler"),
                                      2, 0.6f);
        settle();
        auto* progress = dynamic_cast<HDRProgressWindow*>(display->Window());
        EXPECT_NE(progress, nullptr);
        bool visited = false;
        QTimer poll;
        const QDeadlineTimer bound(std::chrono::minutes(10));
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (visited || !progress)
                return;
            if (!progress->ContinueButton()->isVisible())
            {
                // A display that waits for a button it never shows fails
                // the walk instead of hanging it.
                if (bound.hasExpired())
                {
                    visited = true;
                    ADD_FAILURE() << "the progress window's continue button did not show in ten minutes";
                    progress->ContinueButton()->click();
                }
                return;
            }
            visited = true;
            walk.Visit(QStringLiteral("progress"), progress);
            progress->ContinueButton()->click();
        });
        poll.start(5);
        display.reset();
        EXPECT_TRUE(visited);
    }
    HDRProgressThread::SetWindowFactory(nullptr);
    settle();

    // A new project frees the series.
    w.newProject();
    settle();
    return walk.m_iCount;
}
}  // namespace hdrtest
