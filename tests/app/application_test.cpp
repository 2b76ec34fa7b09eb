/*
 * Feeds the one application object Qt events, thrown exceptions and local-socket messages, and
 * checks what reaches the main window, a plain widget or the exit code. File-open events and
 * handed-over paths both end as the window's last received message. The tests share process-wide
 * state: the application with its pending paths, the engine's playback modes and the message
 * answerer. Tests that change the modes or the answerer reset them before they return. The first
 * test expects an empty pending list and no main window, so nothing may send file-open events
 * before it.
 */
#include "app/hdrapplication.h"
#include "app/hdrprogramrecords.h"
#include "engine/RV_engine.h"
#include "mainwindow/hdrmainwindow.h"
#include "platform/filehandover.h"
#include "widgets/hdrdialogservice.h"

#include <QEventLoop>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QTest>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>

namespace
{
// Null when the running application object is of another class; the first test asserts this once
// before using the pointer.
HDRApplication* hdrApp()
{
    return qobject_cast<HDRApplication*>(QCoreApplication::instance());
}

// Counts in event(), which runs only when the application passes an event on, so a blocked event
// leaves its counter unchanged.
class CountingWidget : public QWidget
{
public:
    int presses = 0, keys = 0, paints = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        else if (e->type() == QEvent::KeyPress)
            ++keys;
        else if (e->type() == QEvent::Paint)
            ++paints;
        return QWidget::event(e);
    }
};

// Throws out of event delivery when it receives QEvent::User. The flag picks the exception, so one
// class serves both the memory error and the unknown error.
class ThrowingObject : public QObject
{
public:
    bool memory = true;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
        {
            if (memory)
                throw std::bad_alloc();
            // An int does not derive from std::exception, so only a catch-all handler can take it.
            throw 42;
        }
        return QObject::event(e);
    }
};

class RecordingMainWindow : public HDRMainWindow
{
public:
    RecordingMainWindow() : HDRMainWindow(HDRProgramRecords(), QString(), QString()) {}

    QString savedTo;
    // Records the path and writes no project. Returning true lets the caller go on as after a
    // successful save, which the message text checked below depends on.
    bool SaveProjectFromFilePath(const QString& path) override
    {
        savedTo = path;
        return true;
    }
};
}  // namespace

TEST(Application, EarlyOpenFileEventsAreAllKept)
{
    ASSERT_NE(hdrApp(), nullptr);
    ASSERT_EQ(g_pHDRMainWindow, nullptr);
    QFileOpenEvent first(QStringLiteral("/tmp/a.jpg"));
    QFileOpenEvent second(QStringLiteral("/tmp/b.jpg"));
    QCoreApplication::sendEvent(hdrApp(), &first);
    QCoreApplication::sendEvent(hdrApp(), &second);
    // The list keeps both paths in order of arrival, while the message holds only the latest one,
    // b.jpg.
    EXPECT_EQ(hdrApp()->PendingPaths(), QStringList({QStringLiteral("/tmp/a.jpg"), QStringLiteral("/tmp/b.jpg")}));
    EXPECT_EQ(hdrApp()->PendingMessage(), QStringLiteral("/tmp/b.jpg"));

    hdrtest::TempHome home;
    {
        // Only the latest path is handed over here, through the constructor. The inner block ends
        // the window's life before that of the temporary home.
        HDRMainWindow window(HDRProgramRecords(), hdrApp()->PendingMessage(), QString());
        EXPECT_EQ(hdrApp()->MainWindow(), &window);
        EXPECT_EQ(window.LastReceivedMessage(), QStringLiteral("/tmp/b.jpg"));
        QFileOpenEvent third(QStringLiteral("/tmp/c.jpg"));
        QCoreApplication::sendEvent(hdrApp(), &third);
        EXPECT_EQ(window.LastReceivedMessage(), QStringLiteral("/tmp/c.jpg"));
        // c.jpg went straight to the window, so the list still has the two early entries.
        EXPECT_EQ(hdrApp()->PendingPaths().size(), 2);
    }
    // Without a window the events wait again.
    EXPECT_EQ(hdrApp()->MainWindow(), nullptr);
    QFileOpenEvent fourth(QStringLiteral("/tmp/d.jpg"));
    QCoreApplication::sendEvent(hdrApp(), &fourth);
    EXPECT_EQ(hdrApp()->PendingMessage(), QStringLiteral("/tmp/d.jpg"));
}

TEST(Application, PlaybackBlocksInputButNotPainting)
{
    CountingWidget w;
    w.resize(50, 50);
    const QPointF pos(5, 5);
    // sendEvent delivers synchronously through the application, so the counters are final when the
    // call returns.
    auto press = [&] {
        QMouseEvent e(QEvent::MouseButtonPress, pos, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };
    auto key = [&](int code) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };

    RV_UI_SetAnimMode(0);
    press();
    key(Qt::Key_Escape);
    EXPECT_EQ(w.presses, 1);
    EXPECT_EQ(w.keys, 1);

    RV_UI_SetAnimMode(1);
    // Cleared first, so that the 1 expected below can only come from the events sent during
    // playback.
    RV_UI_SetKeyPressedMode(0);
    press();
    key(Qt::Key_A);
    key(Qt::Key_Escape);
    w.repaint();
    // Playback ends before the checks, because the mode belongs to the engine and would outlast
    // this test.
    RV_UI_SetAnimMode(0);
    EXPECT_EQ(w.presses, 1);
    // One key came through before playback, and exactly one of A and Escape during it: 1 + 1 = 2.
    // The count alone does not tell which.
    EXPECT_EQ(w.keys, 2);
    EXPECT_EQ(RV_UI_GetKeyPressedMode(), 1u);
    RV_UI_SetKeyPressedMode(0);
}

TEST(Application, CrashGuardSavesRecoveryAndEndsWithAnError)
{
    QString shownText;
    // Answers in place of a modal box, which would wait for a user. The lambda refers to a local
    // string, so it must be removed before the test returns.
    HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& r) {
        shownText = r.text;
        return QMessageBox::Ok;
    });

    // Without a main window nothing is saved.
    {
        ThrowingObject o;
        o.memory = false;
        QEvent e(QEvent::User);
        // The exception does not leave sendEvent; the caller just sees the event as not handled.
        EXPECT_FALSE(QCoreApplication::sendEvent(&o, &e));
        EXPECT_TRUE(shownText.contains(QStringLiteral("Ein schwerwiegender Fehler ist aufgetreten")));
        EXPECT_FALSE(shownText.contains(QStringLiteral("Projektdatei")));
    }

    // With a main window the recovery project is saved and the run ends with
    // an error code; leaving the event loop is checked in a child process,
    // since a left loop stays left for the rest of the process.
    auto crashInLoop = [] {
        QString text;
        HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& r) {
            text = r.text;
            return QMessageBox::Ok;
        });
        hdrtest::TempHome home;
        RecordingMainWindow window;
        ThrowingObject o;
        QEventLoop loop;
        // The timer fires only once loop.exec() runs, so the exception is thrown inside a running
        // loop that the crash handling can end with its code.
        QTimer::singleShot(0, [&] {
            QEvent e(QEvent::User);
            QCoreApplication::sendEvent(&o, &e);
        });
        const int code = loop.exec();
        const QStringList parts = text.split(QStringLiteral("\r\n"));
        // The size is tested first, so the indexes after it stay in range: eight parts mean seven
        // line breaks. Parts 2, 4 and 6 are left unchecked.
        const bool textOk = parts.size() == 8 &&
                            parts[0] == QStringLiteral("Client Version: V3.34.02375 (64-Bit)") &&
                            parts[1].startsWith(QStringLiteral("Betriebssystem: ")) &&
                            parts[3] == QStringLiteral("Ein schwerwiegender Speicherfehler ist aufgetreten") &&
                            parts[5].startsWith(QStringLiteral("Eine Projektdatei wurde gespeichert")) &&
                            parts[7].startsWith(QStringLiteral("Error ")) &&
                            parts[7].contains(QStringLiteral("sending event"));
        const bool savedOk = window.savedTo == HDRMainWindow::UserDataPath() + QStringLiteral("Recover.hdrTessaly");
        // The child can report only through its exit code: the loop's own code when text and path
        // are right, otherwise 100, which must differ from iCRASH_EXIT_CODE.
        std::exit(textOk && savedOk ? code : 100);
    };
    // In this style the child starts the test program anew and runs this test from its beginning,
    // so the part above is executed there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(crashInLoop(), ::testing::ExitedWithCode(HDRApplication::iCRASH_EXIT_CODE), "");
    HDRDialogService::SetMessageAnswerer(nullptr);
}

TEST(FileHandOver, SecondStartHandsItsPathsToTheRunningProgram)
{
    // The process id keeps test runs going on at the same time from sharing a server name.
    const QString name = QStringLiteral("hdrtessaly-test-%1").arg(QCoreApplication::applicationPid());
    // Nobody listens under this name yet, so the hand-over must report failure.
    EXPECT_FALSE(CFileHandOver::SendToRunning({QStringLiteral("/tmp/x.tif")}, name, 200));

    hdrtest::TempHome home;
    RecordingMainWindow window;
    CFileHandOver server(name);
    ASSERT_TRUE(server.Listen());
    QSignalSpy received(&server, &CFileHandOver::pathsReceived);
    const QStringList paths = {QStringLiteral("/tmp/Bild äöü.tif"), QStringLiteral("/tmp/zwei.jpg")};
    bool sent = false;
    // Sending needs its own thread, since the server works in this thread's event loop, which runs
    // inside received.wait().
    std::thread sender([&] { sent = CFileHandOver::SendToRunning(paths, name, 60000); });
    const bool arrived = received.wait(60000);
    // Joining comes before reading the flag, which the other thread writes, and before
    // ASSERT_TRUE, which may return; destroying a joinable std::thread ends the process.
    sender.join();
    EXPECT_TRUE(sent);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(received.first().first().toStringList(), paths);
    EXPECT_EQ(window.LastReceivedMessage(), paths.last());

    const QStringList args = {QStringLiteral("hdrtessaly3"), QStringLiteral("-Lang_DE"), QStringLiteral("rel.jpg")};
    // Of three arguments one is left: the program name and the option are dropped, and the
    // relative name gets a folder in front.
    const QStringList fromArgs = CFileHandOver::PathsFromArguments(args);
    ASSERT_EQ(fromArgs.size(), 1);
    EXPECT_TRUE(fromArgs[0].endsWith(QStringLiteral("/rel.jpg")));
}

namespace
{
// The bytes of a literal, NULs included.
template <size_t N>
QByteArray raw(const char (&s)[N])
{
    // N counts the NUL that the compiler appends, so raw("\0\0\0") has N = 4 and gives 3 bytes.
    // Passing the length matters, as QByteArray would otherwise stop at the first NUL.
    return QByteArray(s, (qsizetype)N - 1);
}
}  // namespace

TEST(FileHandOver, MessagesAreFramedAndOnlyAbsolutePathsPass)
{
    struct Case
    {
        const char* name;
        QByteArray message;
        QStringList paths;
    };
    // A NUL ends each entry, so the unfinished "/tmp/halb" is dropped while the entry before it is
    // kept. In "/photos/../../etc/passwd" the first ".." removes "photos" and the second finds
    // nothing left to remove. When adding cases, don't put an octal digit right after \0, or it
    // becomes part of the escape.
    const Case cases[] = {
        {"a newline belongs to the name", raw("/tmp/zwei\nzeilen.jpg\0"),
         {QStringLiteral("/tmp/zwei\nzeilen.jpg")}},
        {"relative and home paths", raw("../../etc/passwd\0~/x.png\0rel.jpg\0/tmp/ok.tif\0"),
         {QStringLiteral("/tmp/ok.tif")}},
        {"dot parts are cleaned", raw("/tmp/a/../b/./c.jpg\0"), {QStringLiteral("/tmp/b/c.jpg")}},
        {"no part climbs above the root", raw("/photos/../../etc/passwd\0/..\0//x//y/\0"),
         {QStringLiteral("/etc/passwd"), QStringLiteral("/"), QStringLiteral("/x/y")}},
        {"an entry that never ends", raw("/tmp/a.jpg\0/tmp/halb"), {QStringLiteral("/tmp/a.jpg")}},
        {"no UTF-8", raw("/tmp/\xff\xfe.jpg\0"), {}},
        {"empty entries", raw("\0\0\0"), {}},
        {"too long", QByteArray("/") + QByteArray(5000, 'a') + QByteArray(1, '\0'), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileHandOver::DecodeMessage(c.message), c.paths) << c.name;
    const QStringList round = {QStringLiteral("/tmp/Bild äöü.tif"), QStringLiteral("/tmp/neue\nZeile.jpg")};
    EXPECT_EQ(CFileHandOver::DecodeMessage(CFileHandOver::EncodeMessage(round)), round);
}

TEST(FileHandOver, IdleAndOversizedConnectionsAreDropped)
{
    const QString name = QStringLiteral("hdrtessaly-idle-%1").arg(QCoreApplication::applicationPid());
    CFileHandOver server(name);
    server.SetIdleTimeout(200);
    ASSERT_TRUE(server.Listen());
    QSignalSpy received(&server, &CFileHandOver::pathsReceived);

    // One client that sends a path and then nothing more, one that sends too much.
    QLocalSocket idle, flood;
    idle.connectToServer(name);
    flood.connectToServer(name);
    ASSERT_TRUE(idle.waitForConnected(60000));
    ASSERT_TRUE(flood.waitForConnected(60000));
    // This entry is complete, yet no signal may follow: the client stays connected and silent
    // until the 200 ms idle limit ends the connection.
    idle.write(raw("/tmp/still.jpg\0"));
    // 100 bytes above the limit and without a NUL, so no entry is ever completed.
    flood.write(QByteArray(CFileHandOver::iMAX_MESSAGE_BYTES + 100, '/'));
    // Both are dropped: wait for that, not for a fixed time.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Both clients live in this thread; qWaitFor runs the event loop that sends their data
            // and lets them notice the server's disconnect.
            return idle.state() == QLocalSocket::UnconnectedState && flood.state() == QLocalSocket::UnconnectedState;
        },
        60000));
    EXPECT_EQ(received.count(), 0);

    // The program still takes an ordinary hand-over afterwards.
    bool sent = false;
    std::thread sender([&] { sent = CFileHandOver::SendToRunning({QStringLiteral("/tmp/danach.jpg")}, name, 60000); });
    const bool arrived = received.wait(60000);
    sender.join();
    EXPECT_TRUE(sent);
    ASSERT_TRUE(arrived);
    // The count was 0 before this hand-over, so the first recorded signal belongs to it.
    EXPECT_EQ(received.first().first().toStringList(), QStringList{QStringLiteral("/tmp/danach.jpg")});
}
