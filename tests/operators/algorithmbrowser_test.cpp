// The variants browser: grid table, view size and frame intervals,
// registrations, drawing and placeholders, navigation limits, choosing and
// closing, shortcuts from the shipped file.
#include "operators/hdralgorithmbrowser.h"

#include "appwindows/ShortcutHelper.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Variant pictures of one colour each.
struct Pictures
{
    // Each picture is tightly packed with three equal bytes per pixel, so variant i is a grey of
    // 40 + (i * 37) % 200: 40 for variant 0, 77 for variant 1, 62 for variant 6. The values stay
    // between 40 and 239.
    Pictures(int count, int w, int h) : width(w), height(h)
    {
        for (int i = 0; i < count; ++i)
            data.emplace_back((size_t)w * h * 3, (unsigned char)(40 + (i * 37) % 200));
    }
    // Closing the browser drops its registrations, so a test that opens the same browser again
    // calls this first. The pointers lead into data, which must not be resized while they are
    // registered.
    void registerAll(HDRAlgorithmBrowser& browser)
    {
        QList<QString> names;
        for (int i = 0; i < (int)data.size(); ++i)
        {
            browser.SetImageBufferPointer(data[i].data(), i, width, height);
            names << QStringLiteral("Variante %1").arg(i);
        }
        browser.m_iNumImages = (int)data.size();
        browser.m_ImageNames = names;
    }
    std::vector<std::vector<unsigned char>> data;
    int width, height;
};

// Shows the browser without its timer and runs frames at the slowest
// interval until every thumbnail has grown in.
void openAndSettle(HDRAlgorithmBrowser& browser)
{
    // The browser has its timer once it is shown, so show() has to come before the stop. With the
    // timer stopped, the calcView() calls of a test are its frames and the result does not depend
    // on the speed of the machine.
    browser.show();
    browser.Timer()->stop();
    browser.SetSyncTime(100.0f);
    for (int i = 0; i < 40; ++i)
        browser.calcView();
}

void movePointer(HDRAlgorithmBrowser& browser, QPoint p)
{
    // No button is held, which makes this a hover and not a drag. The event goes to the viewport,
    // where a scroll area receives its mouse input, and sendEvent() returns after it was handled.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(browser.View()->viewport(), &move);
}

void doubleClickAt(HDRAlgorithmBrowser& browser, QPoint p)
{
    movePointer(browser, p);
    // The hovered variant is brought up to date by a frame, so one runs between the move and the
    // double click.
    browser.calcView();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), QPointF(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(browser.View()->viewport(), &dbl);
}
}  // namespace

TEST(AlgorithmBrowser, TablesGridViewSizeAndFrameIntervals)
{
    // The counts lie mostly on both sides of a change: 98 fills 14 x 7 exactly and 99 needs the
    // next grid. The largest grid has 25 * 12 = 300 cells, and 512 variants still get no more.
    const struct
    {
        int n, columns, rows;
    } grids[] = {{0, 3, 2},   {6, 3, 2},   {7, 4, 2},   {8, 4, 2},   {9, 4, 3},   {15, 5, 3},  {16, 6, 4},
                 {30, 6, 5},  {40, 8, 5},  {45, 9, 5},  {54, 9, 6},  {60, 10, 6}, {66, 11, 6}, {72, 12, 6},
                 {84, 12, 7}, {98, 14, 7}, {99, 20, 9}, {180, 20, 9}, {181, 25, 12}, {512, 25, 12}};
    for (const auto& g : grids)
        EXPECT_EQ(HDRAlgorithmBrowser::GridFor(g.n), QSize(g.columns, g.rows)) << g.n;

    // The view is twice as wide as high and starts at 85 % of the screen width: 1920 * 0.85 =
    // 1632, half of it 816.
    EXPECT_EQ(HDRAlgorithmBrowser::ViewSizeForScreen(QSize(1920, 1080)), QSize(1632, 816));
    // A wide, low screen lowers the share in 5 % steps until the height fits.
    const QSize low = HDRAlgorithmBrowser::ViewSizeForScreen(QSize(2000, 600));
    // The height must be below that of the screen, not equal to it: 60 % of 2000 gives 1200 x 600
    // and is passed over, 55 % gives 1100 x 550.
    EXPECT_LT(low.height(), 600);
    EXPECT_EQ(low, QSize(1100, 550));
    // At most 16 computations: the last with 10 %.
    EXPECT_EQ(HDRAlgorithmBrowser::ViewSizeForScreen(QSize(3000, 10)), QSize(300, 150));

    // A value on a limit belongs to the slower interval: 15.9 gives 16.66, but 16.0 gives 33.33.
    // Above the last limit the result stays at 100.
    const struct
    {
        float measured, snapped;
    } intervals[] = {{0.5f, 16.66f}, {15.9f, 16.66f}, {16.0f, 33.33f}, {31.9f, 33.33f}, {32.0f, 50.0f},
                     {48.9f, 50.0f}, {49.0f, 66.66f}, {64.9f, 66.66f}, {65.0f, 100.0f}, {900.0f, 100.0f}};
    for (const auto& t : intervals)
        EXPECT_FLOAT_EQ(HDRAlgorithmBrowser::SnapFrameInterval(t.measured), t.snapped) << t.measured;
}

TEST(AlgorithmBrowser, RegistrationsOutsideTheSlotsAreIgnoredAndClosingForgetsThem)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    std::vector<unsigned char> picture(10 * 10 * 3, 128);
    browser.SetImageBufferPointer(nullptr, 0, 10, 10);
    browser.SetImageBufferPointer(picture.data(), 512, 10, 10);
    browser.SetImageBufferPointer(picture.data(), -1, 10, 10);
    // Slot 0 would show an accepted null picture or a -1 moved up into the range, slot 511 a 512
    // moved down into it.
    for (int i : {0, 511})
        EXPECT_FALSE(browser.HasImage(i));
    browser.SetImageBufferPointer(picture.data(), 511, 10, 10);
    EXPECT_TRUE(browser.HasImage(511));
    // A fresh registration starts at a twentieth of its size and grows from there frame by frame.
    EXPECT_FLOAT_EQ(browser.GrowFactor(511), 0.05f);

    browser.show();
    ASSERT_NE(browser.Timer(), nullptr);
    browser.CloseControlled();
    EXPECT_EQ(browser.Timer(), nullptr);
    EXPECT_FALSE(browser.HasImage(511));
}

TEST(AlgorithmBrowser, SevenVariantsFillAFourByTwoGridAndGrowIn)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    Pictures pictures(7, 160, 120);
    pictures.registerAll(browser);
    browser.show();
    browser.Timer()->stop();
    EXPECT_EQ(browser.Columns(), 4);
    EXPECT_EQ(browser.Rows(), 2);
    // The first variant grows faster than the last.
    browser.SetSyncTime(16.66f);
    // One frame at a short interval leaves the thumbnails still growing. After many frames all
    // factors would be 1 and the comparison below could not tell them apart.
    browser.calcView();
    EXPECT_GT(browser.GrowFactor(0), browser.GrowFactor(6));
    EXPECT_LT(browser.GrowFactor(0), 1.0f);

    openAndSettle(browser);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_FLOAT_EQ(browser.GrowFactor(i), 1.0f) << i;
        EXPECT_FALSE(browser.DrawnRect(i).isEmpty()) << i;
    }
    // The eighth cell is a placeholder: nothing drawn, its background dimmed.
    EXPECT_TRUE(browser.DrawnRect(7).isEmpty());
    const QRect first = browser.DrawnRect(0);
    const QImage canvas = browser.CanvasImage();
    // 40 is the grey of variant 0. The centre is read because it lies well away from the
    // thumbnail's edges.
    EXPECT_EQ(qRed(canvas.pixel(first.center())), 40);
    EXPECT_FALSE(browser.Canvas()->pixmap().isNull());
    browser.CloseControlled();
}

TEST(AlgorithmBrowser, OnlyTheFirstThreeHundredOfMoreVariantsAreReachable)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    Pictures pictures(320, 8, 6);
    pictures.registerAll(browser);
    openAndSettle(browser);
    EXPECT_EQ(browser.Columns(), 25);
    EXPECT_EQ(browser.Rows(), 12);
    // Panning to the far corner reaches cell 299 and nothing beyond.
    for (int i = 0; i < 30; ++i)
    {
        browser.shortcutZoomIn();
        browser.shortcutMoveRight();
        browser.shortcutMoveDown();
        browser.calcView();
    }
    // The centre stops in the middle of the last column and row: 1 - 0.5 / 25 = 0.98 across and
    // about 0.958 down.
    EXPECT_FLOAT_EQ(browser.CentreTargetX(), 1.0f - 0.5f / 25.0f);
    EXPECT_FLOAT_EQ(browser.CentreTargetY(), 1.0f - 0.5f / 12.0f);
    EXPECT_FALSE(browser.DrawnRect(299).isEmpty());
    for (int i = 300; i < 320; ++i)
        EXPECT_TRUE(browser.DrawnRect(i).isEmpty()) << i;
    browser.CloseControlled();

    // 181 variants: 25 x 12 with the cells from 181 on as placeholders.
    HDRAlgorithmBrowser second(nullptr, QSize(1280, 1024));
    // 181 is the first count that no longer fits 20 x 9 = 180 cells, so 119 of the 300 cells stay
    // empty. Index 180 is the last picture.
    Pictures fewer(181, 8, 6);
    fewer.registerAll(second);
    openAndSettle(second);
    EXPECT_EQ(second.Columns() * second.Rows(), 300);
    EXPECT_FALSE(second.DrawnRect(180).isEmpty());
    second.CloseControlled();
}

TEST(AlgorithmBrowser, ZoomStopsAtItsLimitsAndTheHeldButtonBlocksTheWheel)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    // Pictures larger than their cells, so that zooming in shows more of them.
    Pictures pictures(7, 600, 400);
    pictures.registerAll(browser);
    openAndSettle(browser);
    const float maximum = browser.MaxZoom();
    ASSERT_GT(maximum, 1.0f);
    browser.shortcutZoomIn();
    // One step is half the way from 1 to the maximum. With a maximum of 3 the targets would be 2,
    // then 3, and the third step stays at 3.
    EXPECT_FLOAT_EQ(browser.ZoomTarget(), 1.0f + 0.5f * (maximum - 1.0f));
    browser.shortcutZoomIn();
    EXPECT_FLOAT_EQ(browser.ZoomTarget(), maximum);
    browser.shortcutZoomIn();
    EXPECT_FLOAT_EQ(browser.ZoomTarget(), maximum);
    // At the highest zoom a thumbnail shows at its own pixel size.
    for (int i = 0; i < 60; ++i)
        browser.calcView();
    // The shortcuts set only the target. The zoom itself follows over the frames, hence the 60
    // calls before it is compared.
    EXPECT_NEAR(browser.Zoom(), maximum, 1e-3f);
    EXPECT_NEAR(browser.DrawnRect(1).width(), 600, 1);

    browser.shortcutToStart();
    EXPECT_FLOAT_EQ(browser.ZoomTarget(), 1.0f);
    const QPointF at(50, 50);
    QWheelEvent held(at, at, QPoint(), QPoint(0, 120), Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(browser.View()->viewport(), &held);
    EXPECT_FLOAT_EQ(browser.ZoomTarget(), 1.0f);
    QWheelEvent free(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(browser.View()->viewport(), &free);
    // One wheel notch is 120, and the 100 is the frame interval set in openAndSettle(): 1 + 120 *
    // 100 * 0.0001 = 2.2, unless the maximum is lower. Another interval there changes this
    // expectation.
    EXPECT_FLOAT_EQ(browser.ZoomTarget(), std::min(maximum, 1.0f + 120.0f * 100.0f * 0.0001f));
    browser.CloseControlled();
}

TEST(AlgorithmBrowser, ChoosingAndClosingSetTheResult)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    Pictures pictures(7, 160, 120);

    // A double click on the background keeps the browser open at -1.
    pictures.registerAll(browser);
    openAndSettle(browser);
    doubleClickAt(browser, QPoint(2, 2));
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(browser.m_iSelectedImage, -1);

    // On a thumbnail: that variant, and the browser closes.
    const QPoint third = browser.DrawnRect(2).center();
    doubleClickAt(browser, third);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.m_iSelectedImage, 2);

    // The close button after a hover: -1.
    pictures.registerAll(browser);
    openAndSettle(browser);
    // The hover comes first to show that a variant merely under the pointer does not become the
    // result on closing.
    movePointer(browser, third);
    browser.calcView();
    EXPECT_EQ(browser.m_iHoverImage, 2);
    browser.CloseButton()->click();
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.m_iSelectedImage, -1);

    // Closed from outside after a hover: -2.
    pictures.registerAll(browser);
    openAndSettle(browser);
    movePointer(browser, third);
    browser.calcView();
    EXPECT_EQ(browser.m_iHoverImage, 2);
    browser.CloseControlled();
    EXPECT_EQ(browser.m_iSelectedImage, -2);

    // A reopening without registrations draws only placeholders: the
    // pictures of the last opening were forgotten.
    browser.m_iNumImages = 7;
    openAndSettle(browser);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(browser.DrawnRect(i).isEmpty()) << i;
    // With no picture in any cell there is nothing to select, so the browser must stay open.
    browser.shortcutSelect();
    EXPECT_TRUE(browser.isVisible());
    browser.CloseControlled();
}

TEST(AlgorithmBrowser, DraggingMovesTheMosaicWithThePointer)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    Pictures pictures(40, 40, 30);
    pictures.registerAll(browser);
    openAndSettle(browser);
    browser.shortcutZoomIn();
    browser.shortcutZoomIn();
    for (int i = 0; i < 60; ++i)
        browser.calcView();
    // The expected shift divides by the current zoom, so the frames above must have settled it. A
    // pull of 100 pixels in a view 1000 wide at zoom 2 would move the centre by 0.05.
    const float before = browser.CentreTargetX();
    QWidget* viewport = browser.View()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(400, 200), QPointF(400, 200), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), QPointF(300, 200), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // Pulling the pointer to the left shows what lies further right.
    EXPECT_NEAR(browser.CentreTargetX(), before + 100.0f / (browser.ViewSize().width() * browser.Zoom()), 1e-4f);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 200), QPointF(300, 200), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    const float after = browser.CentreTargetX();
    // After the release a move without a button must leave the centre alone.
    movePointer(browser, QPoint(100, 200));
    EXPECT_FLOAT_EQ(browser.CentreTargetX(), after);
    browser.CloseControlled();
}

TEST(AlgorithmBrowser, ShippedShortcutsDriveTheNavigation)
{
    HDRAlgorithmBrowser browser(nullptr, QSize(1280, 1024));
    browser.CreateShortcuts(nullptr);
    // Without a helper no shortcut is created and the accessor returns null.
    EXPECT_EQ(browser.Shortcut(0), nullptr);
    CShortcutHelper helper(hdrtest::sourcePath(QStringLiteral("resources/settings/shortcuts.ini")));
    browser.CreateShortcuts(&helper);
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(browser.Shortcut(i), nullptr) << i;
    EXPECT_EQ(browser.Shortcut(2)->key(), QKeySequence(Qt::Key_Left));
    Pictures pictures(20, 40, 30);
    pictures.registerAll(browser);
    openAndSettle(browser);
    // moveRight, then toCenter.
    Q_EMIT browser.Shortcut(3)->activated();
    // 20 variants make a grid of 6 columns and one step is one column, so the target goes from 0.5
    // to about 0.667. The target changes at once, without a frame.
    EXPECT_FLOAT_EQ(browser.CentreTargetX(), 0.5f + 1.0f / 6.0f);
    Q_EMIT browser.Shortcut(7)->activated();
    EXPECT_FLOAT_EQ(browser.CentreTargetX(), 0.5f);
    browser.CloseControlled();
}
