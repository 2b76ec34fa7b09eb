/*
 * Drives the progress display from test code and compares what its window shows with the messages
 * posted to it. Messages go in through static calls of HDRProgressThread, which name a category
 * and no display object, and come out in the window's bar and log once the event loop has run; so
 * the tests pump events between posting and reading. The fixture installs the window factory for
 * its tests, and the test without a window takes it out and puts it back, since later tests share
 * it. The last test hands messages straight to a window and measures their colours under several
 * themes.
 */
#include "appwindows/hdrprogresswindow.h"
#include "services/hdrprogressthread.h"
#include "services/hdrtheme.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_stripes.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Goes round the event loop five times, up to 20 ms each, because handling one event can post
// others that a single pass may leave behind.
void pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The cast gives null for a missing window or one of another class.
HDRProgressWindow* windowOf(HDRProgressThread& display)
{
    return dynamic_cast<HDRProgressWindow*>(display.Window());
}

class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override { HDRProgressWindow::Install(); }
};
}  // namespace

TEST_F(ProgressTest, BarFollowsCategoriesAsDeclared)
{
    {
        // One category is declared, so 0.5 of it puts the bar at 50. The lower 0.3 does not move
        // it back, and the -1.0 of the text message leaves it alone.
        HDRProgressThread display(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, 0.5f);
        HDRProgressThread::AddMessage(1, 0.3f);
        HDRProgressThread::AddMessage(1, QStringLiteral("Zeile"), 0, -1.0f);
        pump();
        HDRProgressWindow* w = windowOf(display);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ProgressBar()->value(), 50);
        EXPECT_TRUE(w->Log()->toPlainText().contains(QStringLiteral("Zeile")));
    }
    {
        // One finished category of three is 1.0 / 3, shown as 33. The category number 4 is above
        // the count of 3: it is a name, not an index.
        HDRProgressThread display(3, 0);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(4, 1.0f);
        pump();
        EXPECT_EQ(windowOf(display)->ProgressBar()->value(), 33);
    }
    {
        HDRProgressThread display(2, 0);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::OpenCategory(2, false);
        // Category 7 is never opened. Its text is logged at first, but dropped once a category has
        // been opened with true; its 0.9 counts in neither case, so the bar stays at 0.
        HDRProgressThread::AddMessage(7, QStringLiteral("offen"), 0, 0.9f);
        HDRProgressThread::OpenCategory(2, true);
        HDRProgressThread::AddMessage(7, QStringLiteral("verworfen"), 0, 0.9f);
        pump();
        const QString log = windowOf(display)->Log()->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("offen")));
        EXPECT_FALSE(log.contains(QStringLiteral("verworfen")));
        EXPECT_EQ(windowOf(display)->ProgressBar()->value(), 0);
    }
}

TEST_F(ProgressTest, DisplayEndingWithinItsDelayNeverShows)
{
    auto* display = new HDRProgressThread(1, 5000);
    // The spy may outlive its sender: the count it recorded stays readable after the delete.
    QSignalSpy shown(display, &HDRProgressThread::showWindow);
    delete display;
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(HDRProgressThread::Instance(), nullptr);
}

TEST_F(ProgressTest, MessagesFromEightThreadsArriveWholeAndInOrder)
{
    HDRProgressThread display(1, 0);
    HDRProgressThread::OpenCategory(1, false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                HDRProgressThread::AddMessage(1, QStringLiteral("t%1-%2").arg(t).arg(i), 0, i / 50.0f);
        });
    // This thread handles no events while it joins, so a post that waited for the window would
    // hang here.
    for (std::thread& t : threads)
        t.join();
    pump();
    const QStringList lines = windowOf(display)->Log()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 400);
    std::vector<int> next(8, 0);
    for (const QString& line : lines)
    {
        // "t3-17" loses its first letter and splits into 3 and 17. Lines of different threads may
        // mix, but next[3] must be 17 at that moment, so each thread's own lines count up without
        // a gap.
        const QStringList parts = line.mid(1).split(QLatin1Char('-'));
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        const int t = parts[0].toInt();
        EXPECT_EQ(parts[1].toInt(), next[t]++) << "thread " << t;
    }
}

TEST_F(ProgressTest, ErrorKeepsTheDisplayUntilContinueIsPressed)
{
    auto* display = new HDRProgressThread(1, 0);
    HDRProgressWindow* w = windowOf(*display);
    HDRProgressThread::AddMessage(0, QStringLiteral("Fehler"), 2);
    pump();
    bool clicked = false;
    // Set before the delete, which blocks this thread: the timer can fire only because the
    // destructor handles events while it waits. The window and the captured locals are still alive
    // then.
    QTimer::singleShot(300, [&] {
        EXPECT_TRUE(w->ContinueButton()->isVisible() || !w->ContinueButton()->isHidden());
        EXPECT_TRUE(w->Log()->toPlainText().contains(
            QStringLiteral("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren")));
        clicked = true;
        w->ContinueButton()->click();
    });
    delete display;  // returns only after the click
    EXPECT_TRUE(clicked);
}

TEST_F(ProgressTest, WarningEndsWithoutWaiting)
{
    // No click is prepared, so a destructor that waited for one would hang the test; getting to
    // the end is the check.
    auto* display = new HDRProgressThread(1, 0);
    HDRProgressThread::AddMessage(0, QStringLiteral("Warnung"), 1);
    pump();
    delete display;
    SUCCEED();
}

TEST_F(ProgressTest, EngineStripesReportThroughTheDisplay)
{
    HDRProgressThread display(1, 0);
    HDRProgressThread::OpenCategory(3, false);
    // Ties the engine's progress to category 3, opened just above. The task itself does nothing,
    // so the 1.0 expected below comes from the stripe runner. The value is set back to -1 because
    // it outlives the test.
    RV_progress = {3, 0.0f, 1.0f};
    TaskFuncParams rec{};
    RV_RunGrouped([](TaskFuncParams) {}, rec, 1000, true);
    RV_progress = {-1, 0.0f, 1.0f};
    ASSERT_EQ(display.Categories().size(), 1);
    EXPECT_FLOAT_EQ(display.Categories()[0].fProgress, 1.0f);

    RV_UI_ResetGlobalCalculationProgress();
    QSignalSpy sent(&display, &HDRProgressThread::sendMessage);
    // With -1 for the category the progress is kept in the engine's global value and nothing is
    // sent to the display.
    C_AddMessage(-1, 0.4f);
    EXPECT_EQ(sent.count(), 0);
    EXPECT_FLOAT_EQ(RV_UI_GetGlobalCalculationProgress(), 0.4f);
    RV_UI_ResetGlobalCalculationProgress();
}

TEST_F(ProgressTest, PostingWhileTheDisplayIsDestroyedIsSafe)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    auto* display = new HDRProgressThread(1, 0);
    HDRProgressThread::OpenCategory(1, false);
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&stop] {
            // The bound ends a worker even if stop is never set: 2000 rounds of at least 50
            // microseconds keep it posting for 100 ms or more.
            for (int i = 0; i < 2000 && !stop; ++i)
            {
                HDRProgressThread::AddMessage(1, QStringLiteral("x"), 0, 0.5f);
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    pump();
    delete display;
    // The workers go on posting while displays come and go, so their static calls also meet
    // moments without an instance.
    for (int i = 0; i < 3; ++i)
    {
        auto* again = new HDRProgressThread(1, 0);
        delete again;
    }
    stop = true;
    for (std::thread& w : workers)
        w.join();
    pump();
    EXPECT_EQ(HDRProgressThread::Instance(), nullptr);
}

TEST(ProgressWithoutWindow, CountsProgressAndNeverWaits)
{
    // Without a factory there is no window to press Continue in, so the error posted below must
    // not hold up the delete.
    HDRProgressThread::SetWindowFactory(nullptr);
    auto* display = new HDRProgressThread(2, 0);
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, 1.0f);
    HDRProgressThread::AddMessage(0, QStringLiteral("Fehler"), 2);
    // One of two categories is done: 1.0 / 2. The error in category 0 adds nothing.
    EXPECT_FLOAT_EQ(display->OverallProgress(), 0.5f);
    delete display;
    HDRProgressWindow::Install();
}

// The log's information, warning and error lines keep their green, yellow and
// red under every theme, and each reads on the log's background from its
// top to its bottom: also under a saturated free colour of middle
// brightness, on whose plain shades only white or black would read.
TEST(ProgressLog, MessagesKeepTheirColoursAndReadUnderEveryTheme)
{
    const int saved[3] = {HDRTheme::Code(), HDRTheme::Colour(), HDRTheme::Round() ? 1 : 0};
    struct SCase
    {
        // Code 99 goes with the free colour beside it; the other codes leave that at 0.
        int code, colour;
    } themes[] = {{2, 0}, {3, 0}, {0, 0}, {99, 0x5f5f5f}, {99, 0xd0d0d0}, {99, 0xd0a000}};
    // Hue in degrees, indexed by message type: 0 information, 1 warning, 2 error.
    const int hues[3] = {120, 60, 0};
    for (const SCase& t : themes)
    {
        SCOPED_TRACE(testing::Message() << "theme " << t.code << " colour " << std::hex << t.colour);
        HDRTheme::SetTheme(t.code, t.colour, true);
        HDRProgressWindow window(QStringLiteral("Fortschritt"));
        for (unsigned int type = 0; type < 3; ++type)
        {
            SMessage m;
            m.sText = QStringLiteral("Meldung der Art %1").arg(type);
            m.uiType = type;
            window.receiveMessage(m, 0.0f);
        }
        QVector<QColor> colours;
        // Blocks without a fragment are empty paragraphs and are skipped, so the colours stay in
        // the order of the message types.
        for (QTextBlock block = window.Log()->document()->begin(); block.isValid(); block = block.next())
            if (block.begin() != block.end())
                colours << block.begin().fragment().charFormat().foreground().color().toHsv();
        ASSERT_EQ(colours.size(), 3);
        // The log's background at its top and its bottom, without its text.
        window.Log()->clear();
        window.Log()->show();
        window.show();
        pump();
        const QImage ground = window.Log()->grab().toImage();
        const QColor top = ground.pixelColor(ground.width() / 2, 3);
        const QColor bottom = ground.pixelColor(ground.width() / 2, ground.height() - 4);
        window.hide();
        int type = 0;
        for (const QColor& c : colours)
        {
            SCOPED_TRACE(type);
            // Hue is a circle: a red of 350 is min(350, 10) = 10 degrees from 0 and passes.
            EXPECT_LE(std::min(std::abs(c.hsvHue() - hues[type]), 360 - std::abs(c.hsvHue() - hues[type])), 15);
            // Qt gives a grey the hue -1, which would pass as red, 1 away from 0; the saturation
            // bound turns it down.
            EXPECT_GE(c.hsvSaturationF(), 0.2f) << c.name().toStdString();
            EXPECT_GE(HDRTheme::ContrastRatio(c, top), HDRTheme::dMIN_CONTRAST) << c.name().toStdString();
            EXPECT_GE(HDRTheme::ContrastRatio(c, bottom), HDRTheme::dMIN_CONTRAST) << c.name().toStdString();
            ++type;
        }
        EXPECT_EQ(type, 3);
    }
    HDRTheme::SetTheme(saved[0], saved[1], saved[2] != 0);
}
