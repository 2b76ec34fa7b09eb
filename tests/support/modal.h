// Modal windows and waits in the window tests, bounded so that a fault fails
// the test instead of hanging it.
//
// ModalAnswerer answers every modal dialog (a QDialog: not the progress
// window, which belongs to the work it shows) that shows while it lives,
// once the dialog's own event loop has started and waits for input (the
// event dispatcher's aboutToBlock inside that loop): its handler is called
// with the dialog and must close it before it returns (accept, reject, a
// click on a button that closes it). When the loop goes idle again with an answered
// window still open, the window is closed (rejected, else hidden) and the
// test fails with its name: a handler that cannot close its window, or a
// window that refuses to close, fails at once, and so does a modal window
// the handler did not expect (it is handed to the handler like any other,
// which may close it and record it). Whether the expected window showed at
// all is the test's to check (Answered(), Names()).
//
// The GUI test programs' watchdog (installModalWatchdog, main_gui.cpp) is
// the net under every modal window a test drives otherwise (a timer of its
// own): one that stays the active modal window for ten minutes is closed the
// same way and the test fails.
//
// waitUntil turns the event loop until a condition holds, waking on every
// event (and at least every 50 ms for a condition a worker thread sets); it
// fails with what it waited for after ten minutes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace hdrtest
{
class ModalAnswerer : public QObject
{
public:
    using Handler = std::function<void(QWidget*)>;
    explicit ModalAnswerer(Handler handler);
    ~ModalAnswerer() override;
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // How many modal windows the handler was given, and their names
    // (class, then "#object name" when it has one), in order.
    int Answered() const { return int(m_Names.size()); }
    QStringList Names() const { return m_Names; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SWindow
    {
        QPointer<QWidget> window;
        int loopLevel = 0;     // the event loops running when it showed
        bool answered = false;
        bool handling = false;  // its handler runs
    };
    void loopIdle();

    Handler m_Handler;
    QVector<SWindow> m_Windows;
    QStringList m_Names;
};

// A modal window's name for messages: class, then "#object name".
QString modalName(const QWidget* window);

// Closes a window as its cancel would: rejects a dialog, hides anything else.
void closeModal(QWidget* window);

// Runs `open`, which shows `expected` modally and returns once it has
// closed, and calls `act` on it once it waits for input; any other modal
// window that shows meanwhile is closed and fails the test. False when
// `expected` never showed.
bool answerModal(const std::function<void()>& open, QWidget* expected, const std::function<void(QWidget*)>& act);

// The GUI test programs' net under every modal window (see above).
void installModalWatchdog();

// Turns the event loop until `done` holds; false, and a failure naming
// `what`, after ten minutes.
bool waitUntil(const std::function<bool()>& done, const QString& what);
}  // namespace hdrtest
