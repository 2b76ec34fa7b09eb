// The compare dock with a host of test pictures: which pictures and gamma
// flags each stage compares, the controls' states and icons, the title, the
// sizing, and the refresh held back while the host calculates.
#include "views/hdrcomparedockwidget.h"
#include "views/hdrluminancelabel.h"

#include "engine/core/RV_runlock.h"
#include "services/optionswindowstate.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Stands in for the program behind the dock. The public flags let a test switch stage, pretend to
// be calculating or withhold a picture between two calls to the dock.
class TestHost : public ICompareDockHost
{
public:
    TestHost(int w, int h) : m_w(w), m_h(h)
    {
        // Each picture is one flat grey with three values per pixel: 10000, 30000 and 50000. The
        // later the picture, the brighter it is, so a grey level read from the screen tells which
        // picture is shown there.
        for (int i = 0; i < 3; ++i)
            m_pictures[i].assign((size_t)w * h * 3, (unsigned short)(10000 + 20000 * i));
    }
    // Both stage answers come from one flag, so exactly one stage is on at any time.
    bool CompareExposureStage() const override { return m_exposureStage; }
    bool ComparePostProcessingStage() const override { return !m_exposureStage; }
    const unsigned short* CompareMasterBuffer(int* w, int* h) const override { return give(0, w, h); }
    const unsigned short* CompareHDRBuffer(int* w, int* h) const override { return give(1, w, h); }
    const unsigned short* ComparePPBuffer(int* w, int* h) const override { return give(2, w, h); }
    // Returning true means the host has taken the request and the dock must not draw now. There is
    // a single slot: a second request while busy replaces the first, and nothing runs until the
    // test calls m_waiting itself.
    bool CompareDeferRefresh(std::function<void()> request) override
    {
        if (!m_busy)
            return false;
        m_waiting = std::move(request);
        return true;
    }

    bool m_exposureStage = true;
    bool m_busy = false;
    bool m_missingPP = false;
    std::function<void()> m_waiting;
    std::vector<unsigned short> m_pictures[3];

private:
    // Hands out the vector's own storage, not a copy, so tests can compare addresses to see which
    // picture the dock chose. A missing picture is reported as null with both sizes set to 0.
    const unsigned short* give(int i, int* w, int* h) const
    {
        if (i == 2 && m_missingPP)
        {
            *w = *h = 0;
            return nullptr;
        }
        *w = m_w;
        *h = m_h;
        return m_pictures[i].data();
    }
    int m_w, m_h;
};

// The grey level left and right of the divider in the middle row.
std::pair<int, int> sides(const CCompareDockWidget& dock)
{
    // Needs a rendered pixmap and a vertical line, as the samples are taken 15 pixels to either
    // side of the line's x, far enough away to miss the line itself.
    const QImage image = dock.SplitView()->pixmap().toImage();
    const QLine line = dock.SplitView()->Divider()->GetDividerPoints();
    const int y = (line.y1() + line.y2()) / 2;
    return {qGray(image.pixel(line.x1() - 15, y)), qGray(image.pixel(line.x1() + 15, y))};
}
}  // namespace

TEST(CompareDock, EachStageComparesItsPicturesWithItsGammaAndFlipSwapsThem)
{
    HDRIcons::InitTheme();
    TestHost host(120, 80);
    CCompareDockWidget dock(nullptr);
    dock.SetHost(&host);
    EXPECT_EQ(dock.size(), QSize(312, 312));
    // Hidden: nothing is rendered.
    EXPECT_FALSE(dock.Refresh());
    EXPECT_TRUE(dock.SplitView()->pixmap().isNull());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(dock.OrientationButton(i)->isEnabled());

    dock.show();
    QApplication::processEvents();
    EXPECT_TRUE(dock.Refresh());
    ASSERT_FALSE(dock.SplitView()->pixmap().isNull());
    EXPECT_TRUE(dock.SplitView()->IsCompareAvailable());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dock.OrientationButton(i)->isEnabled());
    EXPECT_TRUE(dock.FlipButton()->isEnabled());

    // One stage and gamma setting with the result expected for it; left and right are indexes into
    // m_pictures.
    struct Case
    {
        bool exposureStage, gamma;
        int left, right;         // host pictures
        bool leftGamma, rightGamma;
    };
    // With the gamma view on, the exposure stage applies it to both sides, but the post-processing
    // stage only to the left one.
    const Case cases[] = {
        {true, false, 0, 1, false, false},
        {true, true, 0, 1, true, true},
        {false, false, 1, 2, false, false},
        {false, true, 1, 2, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.exposureStage * 2 + c.gamma);
        // There is no Update between changing these settings and the checks below, so the split
        // view's getters have to ask for the stage and the gamma option on each call.
        host.m_exposureStage = c.exposureStage;
        OptionsWindowState().bGammaView = c.gamma;
        int w = 0, h = 0;
        EXPECT_EQ(dock.SplitView()->GetLeftBuffer(w, h), host.m_pictures[c.left].data());
        EXPECT_EQ(dock.SplitView()->GetRightBuffer(w, h), host.m_pictures[c.right].data());
        EXPECT_EQ(w, 120);
        EXPECT_EQ(dock.SplitView()->GetLeftShowGamma(), c.leftGamma);
        EXPECT_EQ(dock.SplitView()->GetRightShowGamma(), c.rightGamma);
    }
    // The option is shared by the whole test program, so it is put back before pictures are
    // compared and before other tests run.
    OptionsWindowState().bGammaView = false;

    // The darker picture sits left of the line; flipped, right of it, and
    // the orientation icons change set.
    host.m_exposureStage = true;
    dock.Update();
    auto [left, right] = sides(dock);
    // On a straight scale from 16 to 8 bits the pictures would be about 39 and 117, so a margin of
    // 40 leaves room for rounding while still telling them apart.
    EXPECT_LT(left + 40, right);
    const qint64 plainIcon = dock.OrientationButton(0)->icon().cacheKey();
    dock.FlipButton()->click();
    EXPECT_TRUE(dock.IsFlipped());
    std::tie(left, right) = sides(dock);
    EXPECT_GT(left, right + 40);
    EXPECT_NE(dock.OrientationButton(0)->icon().cacheKey(), plainIcon);

    // A missing picture keeps the previous one.
    host.m_exposureStage = false;
    // Picture 2 is used only in the post-processing stage, so the stage has to change as well. An
    // unchanged cache key then shows that the view was given no new pixmap.
    host.m_missingPP = true;
    const qint64 before = dock.SplitView()->pixmap().cacheKey();
    dock.Update();
    EXPECT_EQ(dock.SplitView()->pixmap().cacheKey(), before);

    // Reset: vertical, not flipped, luminance off.
    dock.OrientationButton(2)->click();
    dock.Reset();
    EXPECT_FALSE(dock.IsFlipped());
    EXPECT_TRUE(dock.OrientationButton(0)->isChecked());
    EXPECT_EQ(dock.SplitView()->Divider()->GetOrientation(), CCompareDivider::eOrientationVertical);
}

TEST(CompareDock, LuminanceControlsFollowTheToggleAndTheModeCycles)
{
    TestHost host(64, 64);
    CCompareDockWidget dock(nullptr);
    dock.SetHost(&host);
    dock.show();
    QApplication::processEvents();
    EXPECT_FALSE(dock.LuminanceModeButton()->isEnabled());
    EXPECT_FALSE(dock.ThresholdBar()->isEnabled());
    EXPECT_TRUE(dock.LuminanceToggle()->isEnabled());
    EXPECT_EQ(dock.GetEngineLumMode(), 0u);

    dock.LuminanceToggle()->click();
    EXPECT_TRUE(dock.LuminanceModeButton()->isEnabled());
    EXPECT_TRUE(dock.ThresholdBar()->isEnabled());
    // While the toggle is on, the engine's mode is the dock's mode plus one, because 0 is kept for
    // off: dock mode 0 gives 1 here.
    EXPECT_EQ(dock.GetEngineLumMode(), 1u);
    const qint64 firstIcon = dock.LuminanceModeButton()->icon().cacheKey();
    // Three presses go once round the three modes: dock modes 1, 2 and back to 0, seen by the
    // engine as 2, 3 and 1.
    for (unsigned int expected : {2u, 3u, 1u})
    {
        // Emits the signal directly, so one call is one step and no mouse events are needed.
        dock.LuminanceModeButton()->pressed();
        EXPECT_EQ(dock.GetEngineLumMode(), expected);
    }
    EXPECT_EQ(dock.GetLuminanceMode(), 0u);
    EXPECT_EQ(dock.LuminanceModeButton()->icon().cacheKey(), firstIcon);
    dock.LuminanceToggle()->click();
    EXPECT_EQ(dock.GetEngineLumMode(), 0u);
    EXPECT_FALSE(dock.ThresholdBar()->isEnabled());
}

TEST(CompareDock, TitleShortensAndFloatingDockGrows)
{
    QMainWindow window;
    TestHost host(64, 64);
    // The main window is the parent and deletes the dock, so the test must not.
    auto* dock = new CCompareDockWidget(&window);
    dock->SetHost(&host);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    QApplication::processEvents();
    host.m_exposureStage = false;
    EXPECT_EQ(dock->TitleForWidth(2000), QStringLiteral("Compare Window (HDR Compare Window Post Processing)"));
    host.m_exposureStage = true;
    EXPECT_EQ(dock->TitleForWidth(2000), QStringLiteral("Compare Window (HDR Compare Window Exposure Series)"));
    // Measured with the dock's own font, so the limits below hold whatever font the platform
    // supplies.
    const int stage = dock->fontMetrics().horizontalAdvance(QStringLiteral("HDR Compare Window Exposure Series"));
    // The stage title needs 90 pixels beyond its text. One pixel less falls back to the short
    // name, which is also used when the width is too small even for that.
    EXPECT_EQ(dock->TitleForWidth(stage + 90), QStringLiteral("HDR Compare Window Exposure Series"));
    EXPECT_EQ(dock->TitleForWidth(stage + 89), QStringLiteral("Compare Window"));
    EXPECT_EQ(dock->TitleForWidth(10), QStringLiteral("Compare Window"));

    dock->SetDefaultSizing(false);
    // Equal minimum and maximum pin the docked window to one size. Once it floats only the minimum
    // stays at 312, so the resize to 500 x 450 can take effect.
    EXPECT_EQ(dock->minimumSize(), QSize(312, 312));
    EXPECT_EQ(dock->maximumSize(), QSize(312, 312));
    dock->setFloating(true);
    dock->SetDefaultSizing(false);
    EXPECT_EQ(dock->minimumSize(), QSize(312, 312));
    dock->resize(500, 450);
    QApplication::processEvents();
    EXPECT_EQ(dock->size(), QSize(500, 450));
    // The larger split view gets a larger picture.
    dock->Refresh();
    // The host's picture is only 64 x 64, so this width also shows that it is scaled up to the
    // view.
    EXPECT_GT(dock->SplitView()->pixmap().width(), 300);
}

TEST(CompareDock, RefreshWaitsForTheHostsCalculationAndTheRunLock)
{
    TestHost host(64, 64);
    CCompareDockWidget dock(nullptr);
    dock.SetHost(&host);
    dock.show();
    QApplication::processEvents();
    host.m_busy = true;
    dock.Reset();
    // Emptied first, so that a null pixmap after Refresh proves that nothing was drawn, although
    // Refresh returns true for a request that was put off.
    dock.SplitView()->clear();
    EXPECT_TRUE(dock.Refresh());
    EXPECT_TRUE(dock.SplitView()->pixmap().isNull());
    ASSERT_TRUE(host.m_waiting);
    // Must be cleared before the stored request runs, or a request that asks the host again would
    // just be stored again.
    host.m_busy = false;
    host.m_waiting();
    EXPECT_FALSE(dock.SplitView()->pixmap().isNull());

    // While another thread holds the engine run lock the render waits for it.
    dock.SplitView()->clear();
    std::atomic<bool> held{false}, release{false};
    std::thread other([&] {
        const RV_EngineRunLock lock;
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    // Without this wait Refresh could get the lock before the other thread does, and the test
    // would prove nothing.
    while (!held)
        std::this_thread::yield();
    std::atomic<bool> rendered{false};
    // This needs a thread of its own because the GUI thread is blocked inside Refresh until the
    // lock is free.
    std::thread releaser([&] {
        // Lets the calculation end once the GUI thread is known to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(rendered.load());
        release = true;
    });
    dock.Refresh();
    // Set only after Refresh has returned, so a render that ignored the lock and finished within
    // the 50 milliseconds would fail the check in the releaser thread.
    rendered = true;
    // Both threads use local variables by reference and must be joined before these go out of
    // scope.
    other.join();
    releaser.join();
    EXPECT_FALSE(dock.SplitView()->pixmap().isNull());
}
