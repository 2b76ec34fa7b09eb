// The panorama view: its size for a screen, the wheel's zoom limits, the
// pole stop, the joystick drag with its inversion switches and their
// settings file, the tour, and one timer per showing.
#include "views/hdrpanoramaview.h"

#include "engine/render/RV_panoramaview.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Serves one fixed test picture as 16-bit RGB, or none at all while m_present is false. The tests
// flip that flag on a live view to let the result vanish and come back without changing hosts.
class ResultHost : public IViewWindowHost
{
public:
    ResultHost(int w, int h) : m_w(w), m_h(h), m_pixels((size_t)w * h * 3)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Three values per pixel, rows packed without padding. For 512 x 256, pixel (16,
                // 0) gets red 16 * 65535 / 512 = 2047, green 0 and, as 1 + 0 is odd, blue 50000.
                // The product is int arithmetic, so it overflows from x = 32769 on.
                uint16_t* p = &m_pixels[((size_t)y * w + x) * 3];
                p[0] = (uint16_t)(x * 65535 / w);
                p[1] = (uint16_t)(y * 65535 / h);
                p[2] = (uint16_t)(((x / 16 + y / 16) & 1) ? 50000 : 10000);
            }
    }
    const unsigned short* ViewWindowResultBuffer(int* w, int* h) const override
    {
        *w = m_present ? m_w : 0;
        *h = m_present ? m_h : 0;
        // Points into m_pixels, so the host has to outlive its use by a view. The tests declare
        // the host before the view, which destroys it after the view.
        return m_present ? m_pixels.data() : nullptr;
    }
    bool m_present = true;

private:
    int m_w, m_h;
    std::vector<unsigned short> m_pixels;
};
}  // namespace

TEST(PanoramaView, ViewSizeIsTwoToOneInWholeTiles)
{
    struct Case
    {
        QSize screen, view;
    };
    // Two to one holds only as far as whole tiles allow: 800 wide would need 400 rows and gets
    // 384. In the last case the low screen is the limit, so the width stays at 992 although 2000
    // are there.
    for (const Case& c : {Case{QSize(1920, 1080), QSize(1536, 768)}, Case{QSize(1024, 768), QSize(800, 384)},
                          Case{QSize(800, 600), QSize(640, 320)}, Case{QSize(2000, 500), QSize(992, 480)}})
    {
        SCOPED_TRACE(c.screen.width());
        const QSize v = HDRPanoramaView::ViewSizeForScreen(c.screen);
        EXPECT_EQ(v, c.view);
        // The tile size depends on the width that came out, so it is asked for again per case
        // instead of being a constant.
        const int tile = RV_PanoramaTileSize(v.width());
        EXPECT_EQ(v.width() % tile, 0);
        EXPECT_EQ(v.height() % tile, 0);
    }
    hdrtest::TempHome home;
    HDRPanoramaView view(nullptr, QSize(1024, 768));
    EXPECT_EQ(view.ViewSize(), QSize(800, 384));
    EXPECT_EQ(view.PictureLabel()->size(), QSize(800, 384));
}

TEST(PanoramaView, WheelZoomClampsAndIsIgnoredWhileDragging)
{
    hdrtest::TempHome home;
    HDRPanoramaView view(nullptr, QSize(800, 600));
    // After the reset the zoom is 1.3 easing to 1.0.
    EXPECT_FLOAT_EQ(view.Zoom(), 1.3f);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 1.0f);
    struct Case
    {
        int delta;
        float target;
    };
    // Each target is worked out from the current zoom, which stays at 1.3 because no frame runs
    // here, and not from the previous target. The factor is 1 + delta / 250: 1200 gives 5.8 * 1.3
    // = 7.54, capped to 5.0, and the next case, 100, still gives 1.4 * 1.3 = 1.82.
    for (const Case& c : {Case{-240, 0.5f}, Case{1200, 5.0f}, Case{100, 1.4f * 1.3f}, Case{-100, 0.6f * 1.3f}})
    {
        view.wheelZoom(c.delta);
        EXPECT_FLOAT_EQ(view.ZoomTarget(), c.target) << c.delta;
    }
    // Through the scroll area: only without the left button held.
    auto wheel = [&](int delta, Qt::MouseButtons buttons) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), buttons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the target can be checked straight away.
        QApplication::sendEvent(view.ScrollArea()->viewport(), &e);
    };
    wheel(-240, Qt::LeftButton);
    // Unchanged from the last case of the loop above, which shows that the wheel was ignored.
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 0.6f * 1.3f);
    wheel(-240, Qt::NoButton);
    EXPECT_FLOAT_EQ(view.ZoomTarget(), 0.5f);
}

TEST(PanoramaView, DragTurnsLikeAJoystickAndStopsAtThePoles)
{
    hdrtest::TempHome home;
    ResultHost host(512, 256);
    HDRPanoramaView view(nullptr, QSize(800, 600));
    view.SetHost(&host);
    // A drag downwards (pointer below the press point) far enough to reach the pole.
    view.cursorDrag(0, -3000);
    EXPECT_GT(view.VerticalSpeed(), 0.0f);
    float last = view.Pitch();
    // The pole stop sets the speed to exactly zero, which ends the loop. The limit of 400 keeps a
    // missing stop from hanging the test.
    for (int i = 0; i < 400 && view.VerticalSpeed() != 0.0f; ++i)
    {
        view.calcView();
        EXPECT_GE(view.Pitch(), last);
        last = view.Pitch();
    }
    EXPECT_FLOAT_EQ(view.Pitch(), 1.5707963f);
    EXPECT_EQ(view.VerticalSpeed(), 0.0f);
    view.cursorDrag(0, 30000);
    for (int i = 0; i < 400 && view.VerticalSpeed() != 0.0f; ++i)
        view.calcView();
    EXPECT_FLOAT_EQ(view.Pitch(), -1.5707963f);
    EXPECT_GT(view.FrameCount(), 0);
    EXPECT_FALSE(view.PictureLabel()->pixmap().isNull());

    // The same drag turns more slowly when zoomed in, and the other way with
    // the horizontal inversion.
    view.cursorDrag(150, 0);
    const float plain = view.HorizontalSpeed();
    // The loops above also eased the zoom, so the expected value reads it from the view. At zoom 1
    // an offset of 150 gives 2 * 0.01 = 0.02 per frame, at zoom 4 half of that.
    EXPECT_FLOAT_EQ(plain, 2.0f * (150.0f / 15000.0f) / std::sqrt(view.Zoom()));
    view.HorizontalInvertButton()->click();
    // No frame runs between the two drags, so the zoom is the same and the speeds differ in sign
    // only.
    view.cursorDrag(150, 0);
    EXPECT_FLOAT_EQ(view.HorizontalSpeed(), -plain);

    // At rest (no motion, zoom reached, no redraw) frames are skipped.
    view.resetClicked();
    // The easing from 1.3 to 1.0 runs out while there is no picture. The picture returns before
    // the count is taken, so the skipped frame below is due to rest and not to a missing result.
    host.m_present = false;
    for (int i = 0; i < 4000; ++i)
        view.calcView();
    host.m_present = true;
    const int frames = view.FrameCount();
    view.calcView();
    EXPECT_EQ(view.FrameCount(), frames);
    view.resetClicked();
    view.calcView();
    EXPECT_EQ(view.FrameCount(), frames + 1);
}

TEST(PanoramaView, InversionSwitchesPersistInPanoramaIni)
{
    hdrtest::TempHome home;
    QDir().mkpath(home.path() + QStringLiteral("/HDR Tessaly 3"));
    {
        // This view is gone before the second one is built, so the file is all that can carry the
        // switch over.
        HDRPanoramaView view(nullptr, QSize(800, 600));
        view.VerticalInvertButton()->click();
        // QSettings objects on the same file within one process see each other's changes at once,
        // so no sync is needed before reading.
        QSettings ini(HDRPanoramaView::SettingsPath(), QSettings::IniFormat);
        EXPECT_TRUE(ini.value(QStringLiteral("mousevertikalinvert")).toBool());
        EXPECT_FALSE(ini.value(QStringLiteral("mousehorizontalinvert")).toBool());
        // A missing key also reads as false above. This check proves that the unchanged switch was
        // written too.
        EXPECT_TRUE(ini.contains(QStringLiteral("mousehorizontalinvert")));
    }
    EXPECT_EQ(HDRPanoramaView::SettingsPath(), home.path() + QStringLiteral("/HDR Tessaly 3/panorama.ini"));
    HDRPanoramaView again(nullptr, QSize(800, 600));
    // The constructor leaves the switches off. The stored state arrives only with
    // MouseInvertFromSettings.
    EXPECT_FALSE(again.VerticalInvertButton()->isChecked());
    again.MouseInvertFromSettings();
    EXPECT_TRUE(again.VerticalInvertButton()->isChecked());
    EXPECT_FALSE(again.HorizontalInvertButton()->isChecked());
    // Inverted vertically, the same drag turns the other way.
    again.cursorDrag(0, -3000);
    EXPECT_LT(again.VerticalSpeed(), 0.0f);
}

TEST(PanoramaView, TourShowingAndClosing)
{
    hdrtest::TempHome home;
    ResultHost host(512, 256);
    host.m_present = false;
    HDRPanoramaView view(nullptr, QSize(800, 600));
    view.SetHost(&host);
    view.show();
    QApplication::processEvents();
    // Without a result the view opens empty and its timer runs.
    ASSERT_NE(view.Timer(), nullptr);
    EXPECT_TRUE(view.Timer()->isActive());
    EXPECT_TRUE(view.PictureLabel()->pixmap().isNull());
    // A second show event keeps the one timer.
    QTimer* timer = view.Timer();
    QShowEvent show;
    QApplication::sendEvent(&view, &show);
    EXPECT_EQ(view.Timer(), timer);
    // Counts the view's own children, so a second timer is found even if Timer() still returned
    // the first.
    EXPECT_EQ(view.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    host.m_present = true;
    view.AutoButton()->click();
    EXPECT_TRUE(view.IsTouring());
    view.calcView();
    view.calcView();
    // No event loop runs after processEvents, so the timer cannot add frames and the step comes
    // from these two calls alone.
    EXPECT_EQ(view.TourStep(), 8);
    EXPECT_LE(std::fabs(view.Pitch()), 0.24f);
    EXPECT_FALSE(view.PictureLabel()->pixmap().isNull());
    // A drag ends the tour; reset keeps the tour step.
    view.AutoButton()->click();
    view.cursorDrag(10, 0);
    EXPECT_FALSE(view.IsTouring());
    EXPECT_FALSE(view.AutoButton()->isChecked());
    view.AutoButton()->click();
    view.resetClicked();
    EXPECT_FALSE(view.IsTouring());
    EXPECT_EQ(view.TourStep(), 8);

    // Closing gives up the timer, so the local pointer from above must not be used after this
    // call.
    view.CloseControlled();
    EXPECT_EQ(view.Timer(), nullptr);
    EXPECT_FALSE(view.isVisible());
}
