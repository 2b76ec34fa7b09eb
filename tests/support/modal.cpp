/*
 * Answers, closes and times modal windows from inside Qt's event loop. An application-wide event
 * filter notes each modal dialog as it shows, with the loop depth at that moment; the dispatcher's
 * aboutToBlock signal then passes the active one to the handler, once a deeper loop is waiting. An
 * answered window that is still visible at a later idle is reported and closed. The watchdog and
 * the bounded wait work without that list and share one time limit.
 */
#include "tests/support/modal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace hdrtest
{
namespace
{
// The failure texts below spell out ten minutes, so they have to change together with this value.
constexpr std::chrono::minutes kBound{10};

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}
}  // namespace

QString modalName(const QWidget* window)
{
    if (!window)
        return QStringLiteral("(gone)");
    QString name = QLatin1String(window->metaObject()->className());
    if (!window->objectName().isEmpty())
        name += QLatin1Char('#') + window->objectName();
    if (!window->windowTitle().isEmpty())
        name += QStringLiteral(" \"") + window->windowTitle() + QLatin1Char('"');
    return name;
}

void closeModal(QWidget* window)
{
    // Rejecting can run slots that delete the window, so the check below goes through a guarded
    // pointer, not the raw one.
    QPointer<QWidget> w = window;
    if (auto* dialog = qobject_cast<QDialog*>(w.data()))
        dialog->reject();
    // Reached by windows that are no dialogs and by dialogs whose reject() left them open.
    if (w && w->isVisible())
        w->hide();
}

ModalAnswerer::ModalAnswerer(Handler handler) : m_Handler(std::move(handler))
{
    qApp->installEventFilter(this);
    // The signal comes just before the dispatcher sleeps, when pending events have been handled.
    // With this object as context, the connection ends with it.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &ModalAnswerer::loopIdle);
}

ModalAnswerer::~ModalAnswerer()
{
    qApp->removeEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
    {
        auto* w = static_cast<QWidget*>(watched);
        // Dialogs only: the progress window is modal too, and belongs to the
        // work it shows.
        if (w->isWindow() && w->isModal() && qobject_cast<QDialog*>(w))
        {
            SWindow* entry = nullptr;
            // A dialog shown again reuses its entry with the flags reset, so it is answered once
            // per showing.
            for (SWindow& known : m_Windows)
                if (known.window == w)
                    entry = &known;
            if (!entry)
            {
                m_Windows.push_back(SWindow());
                entry = &m_Windows.back();
                entry->window = w;
            }
            // QDialog::exec() shows the dialog before it starts its loop, so this is the depth
            // outside that loop.
            entry->loopLevel = loopLevel();
            entry->answered = false;
            entry->handling = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::loopIdle()
{
    // Answered windows still open when a loop waits again: their answer did
    // not close them, and nothing else will.
    for (int i = 0; i < m_Windows.size();)
    {
        // A copy, because the removal and the close below would leave a reference into the list
        // dangling.
        const SWindow entry = m_Windows[i];
        if (!entry.window || !entry.window->isVisible())
        {
            m_Windows.removeAt(i);
            continue;
        }
        // A handler may run a nested loop that idles here; its window is not judged until the
        // handler has returned.
        if (!entry.answered || entry.handling)
        {
            ++i;
            continue;
        }
        // Removed before closing, so a loop run by the close cannot report the same window twice.
        m_Windows.removeAt(i);
        ADD_FAILURE() << modalName(entry.window).toStdString() << " was still open after its answer; closed";
        closeModal(entry.window);
        i = 0;  // closing may have run loops that changed the list
    }
    // The active modal window, once its own loop waits for input (also one
    // that a handler's action opens over the window it answers).
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        return;
    for (SWindow& entry : m_Windows)
    {
        // A dialog opened with no loop running records depth 0 and is answered at depth 1; opened
        // from a loop at depth 1, it has to wait for depth 2.
        if (entry.window != active || entry.answered || entry.handling || loopLevel() <= entry.loopLevel)
            continue;
        entry.handling = true;
        const QPointer<QWidget> window = entry.window;
        // Taken before the handler runs, since the window may be gone afterwards.
        m_Names << modalName(window);
        m_Handler(window);
        // Searched afresh because the handler may have opened further dialogs and changed the
        // list, which makes `entry` unusable.
        for (SWindow& after : m_Windows)
            if (after.window == window)
            {
                after.handling = false;
                after.answered = true;
            }
        return;
    }
}

bool answerModal(const std::function<void()>& open, QWidget* expected, const std::function<void(QWidget*)>& act)
{
    bool shown = false;
    // `expected` is acted on once; a second showing counts as unexpected. The answerer outlives
    // open(), so it covers everything shown during that call.
    ModalAnswerer answerer([&](QWidget* window) {
        if (window == expected && !shown)
        {
            shown = true;
            act(window);
            return;
        }
        ADD_FAILURE() << "an unexpected modal window: " << modalName(window).toStdString() << "; closed";
        closeModal(window);
    });
    open();
    return shown;
}

void installModalWatchdog()
{
    struct SState
    {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };
    auto state = std::make_shared<SState>();
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [state] {
        QWidget* modal = QApplication::activeModalWidget();
        // Any change of the active window restarts the clock, including a change to none.
        if (modal != state->window)
        {
            state->window = modal;
            state->since.start();
            return;
        }
        // The null test comes first: until a modal window has been seen, the clock was never
        // started.
        if (!modal || !state->since.hasExpired(std::chrono::milliseconds(kBound).count()))
            return;
        // Forgotten before the close, so a window that stays open is timed from zero again.
        state->window = nullptr;
        ADD_FAILURE() << modalName(modal).toStdString() << " stayed open for ten minutes; closed";
        closeModal(modal);
    });
    timer->start(1000);
}

bool waitUntil(const std::function<bool()>& done, const QString& what)
{
    const QDeadlineTimer bound(kBound);
    QTimer wake;  // a condition a worker thread sets without an event
    wake.start(50);
    while (!done())
    {
        if (bound.hasExpired())
        {
            ADD_FAILURE() << "still waiting after ten minutes for " << what.toStdString();
            return false;
        }
        // Blocks until something arrives; the 50 ms timer guarantees that `done` is asked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents() alone can leave deleteLater() objects alive, and a condition waiting for
        // their destruction would not come true.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
}  // namespace hdrtest
