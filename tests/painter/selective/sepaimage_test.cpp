// The selective painter's painting view and radar: geometry, zoom and pan,
// the brush and strokes through the mouse, the overlay, the radar's frame,
// and a look at both on a real photograph.
#include "tests/painter/selective/sepawindow_fixture.h"

#include "appwindows/ShortcutHelper.h"
#include "painter/sepaimage.h"
#include "painter/separadar.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using D = CSePa_MaskDescription;
using namespace sepatest;

namespace
{
// The view and the radar wired as the window wires them: every update
// request comes back as an update of both.
struct Rig
{
    Rig(int w, int h, QSize viewSize, Helper::CSize maskSize = Helper::CSize())
        : window(w, h), view(&window), radar(&window)
    {
        window.init(maskSize);
        QObject::connect(&view, &CSePa_Image::SigUpdate, [this](quint32 f) { update(f); });
        QObject::connect(&view, &CSePa_Image::SigSetZoomAera, &radar, &CSePa_Radar::OnSetZoomAera);
        QObject::connect(&radar, &CSePa_Radar::SigSetZoomCenter, &view, &CSePa_Image::OnSetZoomCenter);
        QObject::connect(&radar, &CSePa_Radar::SigWheel, &view, &CSePa_Image::OnWheel);
        view.resize(viewSize);
        radar.setFixedSize(230, 172);
        view.show();
        radar.show();
        view.Init();
        radar.Init();
        update(uiUPDATE_IMAGE | uiUPDATE_RADAR);
    }
    void update(quint32 flags)
    {
        view.Update(flags);
        radar.Update(flags);
    }
    QRgb viewPixel(int x, int y) { return view.grab().toImage().pixel(x, y); }

    Window window;
    CSePa_Image view;
    CSePa_Radar radar;
};

void expectRect(const QRectF& r, double x, double y, double w, double h, double tol = 1e-4)
{
    EXPECT_NEAR(r.x(), x, tol);
    EXPECT_NEAR(r.y(), y, tol);
    EXPECT_NEAR(r.width(), w, tol);
    EXPECT_NEAR(r.height(), h, tol);
}

// A pointer move with the buttons held, sent to the widget itself.
void moveTo(QWidget* w, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A double click as the window system delivers it: press, release, double
// click, release.
void doubleClick(QWidget* w, const QPoint& pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}

bool isWhite(QRgb c)
{
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255;
}
}  // namespace

// A 4000 x 3000 picture in an 800 x 600 view (masks kept tiny: the overlay
// of another size is not drawn).
TEST(SePaImage, LargePictureGeometryZoomAndPan)
{
    Rig rig(4000, 3000, QSize(800, 600), Helper::CSize(1, 1));
    CSePa_Image& v = rig.view;
    ASSERT_EQ(v.GetImage().size(), QSize(4000, 3000));
    EXPECT_FLOAT_EQ(v.GetScale(), 0.2f);
    EXPECT_FLOAT_EQ(v.GetZoomFactorMax(), 50.0f);
    EXPECT_EQ(v.GetRectImage(), QRect(0, 0, 800, 600));
    expectRect(v.GetZoomAeraRel(), 0, 0, 1, 1);

    // At zoom factor 1 the centre stays in the middle.
    v.OnSetZoomCenter(QPointF(0.1, 0.9));
    EXPECT_EQ(v.GetCenterRel(), QPointF(0.5, 0.5));

    // The slider: geometric, half way is the square root of the maximum.
    v.SetZoomStrengthRel(0.5f);
    EXPECT_NEAR(v.GetZoomFactor(), 7.0711f, 0.002f);
    EXPECT_NEAR(v.GetZoomStrengthRel(), 0.5f, 1e-4f);
    v.SetZoomStrengthRel(1.0f);
    EXPECT_NEAR(v.GetZoomFactor(), 50.0f, 0.01f);
    EXPECT_NEAR(v.GetScale(), 10.0f, 0.01f);

    // The wheel: steps of 1.1, never below 1, a delta of 0 zooms in.
    const struct
    {
        float from;
        int delta;
        float to;
    } wheel[] = {{1.0f, -120, 1.0f}, {1.0f, 120, 1.1f}, {1.0f, 0, 1.1f}, {2.0f, -120, 1.818182f}, {50.0f, 120, 50.0f}};
    for (const auto& c : wheel)
    {
        v.SetZoomParam(QPointF(0.5, 0.5), c.from);
        v.OnWheel(c.delta);
        EXPECT_NEAR(v.GetZoomFactor(), c.to, 1e-4f) << c.from << " " << c.delta;
    }

    // Double click at factor 1 on the picture: that point at one view pixel
    // per picture pixel; the second returns to the fitted view.
    v.SetZoomParam(QPointF(0.5, 0.5), 1.0f);
    doubleClick(&v, QPoint(200, 450));
    EXPECT_NEAR(v.GetZoomFactor(), 5.0f, 1e-4f);
    EXPECT_NEAR(v.GetScale(), 1.0f, 1e-4f);
    // (One view pixel: positions map through the contents' last pixel.)
    EXPECT_NEAR(v.GetCenterRel().x(), 0.25, 0.002);
    EXPECT_NEAR(v.GetCenterRel().y(), 0.75, 0.002);
    expectRect(v.GetZoomAeraRel(), 0.15, 0.65, 0.2, 0.2, 0.002);
    // The radar follows the visible area.
    EXPECT_EQ(rig.radar.GetZoomAeraRel(), v.GetZoomAeraRel());
    doubleClick(&v, QPoint(200, 450));
    EXPECT_FLOAT_EQ(v.GetZoomFactor(), 1.0f);

    // A centre near the edge is held so that the picture covers the view.
    v.SetZoomParam(QPointF(0.0, 1.0), 5.0f);
    EXPECT_NEAR(v.GetCenterRel().x(), 0.1, 1e-6);
    EXPECT_NEAR(v.GetCenterRel().y(), 0.9, 1e-6);
    EXPECT_EQ(v.GetRectImage().topLeft(), QPoint(0, 600 - 3000));

    // Dragging with the action button (not painting): the picture follows
    // the pointer.
    v.SetZoomParam(QPointF(0.5, 0.5), 5.0f);
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_TRUE(v.IsPanning());
    moveTo(&v, QPoint(300, 250), Qt::LeftButton);
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_FALSE(v.IsPanning());
    EXPECT_NEAR(v.GetCenterRel().x(), 0.525, 1e-4);
    EXPECT_NEAR(v.GetCenterRel().y(), 0.5 + 50.0 / 600.0 / 5.0, 1e-4);
    // At factor 1 a drag changes nothing.
    v.SetZoomParam(QPointF(0.5, 0.5), 1.0f);
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    moveTo(&v, QPoint(100, 100), Qt::LeftButton);
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(v.GetCenterRel(), QPointF(0.5, 0.5));

    // The 1 x 1 overlay is not laid over the 4000 x 3000 picture.
    rig.window.masks.OnSelectMask(D(D::eTYPE_STANDARD, 1u));
    rig.window.masks.InvertSelectedMask();
    rig.window.opacity = 1.0f;
    EXPECT_FALSE(rig.window.masks.GetSelectedMaskImage().isNull());
    EXPECT_FALSE(isWhite(rig.viewPixel(400, 300)));
}

TEST(SePaImage, PositionsAndEmptyView)
{
    // 160 x 120 in 400 x 240: scale 2, the picture from x 40 to 359.
    Rig rig(160, 120, QSize(400, 240));
    CSePa_Image& v = rig.view;
    EXPECT_EQ(v.GetRectImage(), QRect(40, 0, 320, 240));
    EXPECT_EQ(v.iPaintingRect(), QRect(40, 0, 320, 240));
    EXPECT_EQ(v.iBrushRect(), QRect(40, 0, 320, 240));
    const struct
    {
        QPoint view, image;
    } cases[] = {{{40, 0}, {0, 0}}, {{140, 100}, {50, 50}}, {{359, 239}, {159, 119}}, {{10, 6}, {0, 3}},
                 {{-1, 5}, {-1, -1}}};
    for (const auto& c : cases)
        EXPECT_EQ(v.GetImagePos(c.view), c.image) << c.view.x() << "," << c.view.y();
    EXPECT_FALSE(CSePa_Image::IsOnImage(v.GetImagePosRel(QPoint(10, 5))));
    EXPECT_TRUE(CSePa_Image::IsOnImage(v.GetImagePosRel(QPoint(40, 0))));

    // The brush follows the pointer only over the picture.
    v.SetBrushPosition(QPoint(10, 100));
    EXPECT_EQ(v.GetBrushPosition(), QPoint(-1, -1));
    v.SetBrushPosition(QPoint(100, 100));
    EXPECT_EQ(v.GetBrushPosition(), QPoint(100, 100));

    // Without a picture: empty geometry, no maximum zoom, no positions.
    Window empty(8, 8);
    CSePa_Image none(&empty);
    none.resize(100, 100);
    none.show();
    none.Update(uiUPDATE_IMAGE);
    EXPECT_TRUE(none.GetRectImage().isEmpty());
    EXPECT_EQ(none.GetZoomFactorMax(), 0.0f);
    EXPECT_EQ(none.GetImagePos(QPoint(5, 5)), QPoint(-1, -1));
    EXPECT_EQ(none.GetImagePosRel(QPoint(5, 5)), QPointF(-1, -1));
    none.SetZoomParam(QPointF(0.5, 0.5), 3.0f);
    EXPECT_EQ(none.GetZoomFactor(), 0.0f);
}

TEST(SePaImage, StrokesThroughTheMouse)
{
    Rig rig(160, 120, QSize(400, 240));
    CSePa_Image& v = rig.view;
    Window& w = rig.window;
    const D expose(D::eTYPE_STANDARD, 1u);
    w.masks.OnSelectMask(expose);
    w.masks.GetParam(expose).fIntensityRel = 1.0f;
    setBrushSize(w.brush, 20);
    w.brush.SetOpacityRel(1.0f);
    w.brush.SetEdgeDetectRel(0.0f);
    w.opacity = 0.0f;
    w.painter.SetActive(CSePa_Painter::eMODE_ADD);
    rig.update(0);
    const QRgb before = rig.viewPixel(140, 100);

    // A move makes the stamp at the cursor and repaints only the brush area:
    // the squares of (20 + 40) x 2 view pixels, grown by 2.
    moveTo(&v, QPoint(140, 100));
    ASSERT_TRUE(w.painter.GetBrush().IsValid());
    EXPECT_EQ(w.painter.GetBrush().PntImage, QPoint(50, 50));
    EXPECT_EQ(v.GetPartialRepaintRegion(), QRegion(QRect(140 - 60 - 2, 100 - 60 - 2, 124, 124)));
    moveTo(&v, QPoint(150, 100));
    EXPECT_EQ(v.GetPartialRepaintRegion(),
              QRegion(QRect(78, 38, 124, 124)).united(QRegion(QRect(88, 38, 124, 124))));

    // A press beside the picture starts neither a stroke nor a pan.
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
    EXPECT_FALSE(w.painter.IsCommitBlockOpen());
    EXPECT_FALSE(v.IsPanning());
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));

    // A stroke: the press commits the stamp, a move far enough another one;
    // the release recomputes and shows the result.
    moveTo(&v, QPoint(140, 100));
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(140, 100));
    EXPECT_TRUE(w.painter.IsCommitBlockOpen());
    EXPECT_EQ(w.painter.CommittedCount(), 1);
    moveTo(&v, QPoint(142, 100), Qt::LeftButton);  // one image pixel: too close
    EXPECT_EQ(w.painter.CommittedCount(), 1);
    moveTo(&v, QPoint(170, 100), Qt::LeftButton);
    EXPECT_EQ(w.painter.CommittedCount(), 2);
    // During a stroke the brush slides along the picture's edge.
    moveTo(&v, QPoint(10, 100), Qt::LeftButton);
    EXPECT_EQ(v.GetBrushPosition(), QPoint(40, 100));
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
    EXPECT_FALSE(w.painter.IsCommitBlockOpen());
    EXPECT_GT(w.dest(50, 50), w.source[(50 * 160 + 50) * 3]);
    EXPECT_GT(qRed(rig.viewPixel(140, 100)), qRed(before));

    // The context button shows the source while held and pans; past about
    // 2.8 pixels of movement the brush is hidden.
    QTest::mousePress(&v, Qt::RightButton, Qt::NoModifier, QPoint(140, 100));
    EXPECT_TRUE(v.IsShowingSource());
    EXPECT_TRUE(v.IsPanning());
    EXPECT_EQ(qRed(rig.viewPixel(140, 100)), qRed(before));
    moveTo(&v, QPoint(142, 102), Qt::RightButton);  // 8: not yet
    EXPECT_FALSE(v.IsPanMoved());
    moveTo(&v, QPoint(143, 102), Qt::RightButton);
    EXPECT_TRUE(v.IsPanMoved());
    QTest::mouseRelease(&v, Qt::RightButton, Qt::NoModifier, QPoint(143, 102));
    EXPECT_FALSE(v.IsShowingSource());
    EXPECT_FALSE(v.IsPanMoved());
    EXPECT_GT(qRed(rig.viewPixel(140, 100)), qRed(before));

    // The overlay of the same size is laid over the picture.
    w.masks.ClearSelectedMask();
    w.masks.InvertSelectedMask();
    w.opacity = 1.0f;
    rig.update(0);
    EXPECT_TRUE(isWhite(rig.viewPixel(300, 200)));

    // Leaving the view clears the brush.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&v, &leave);
    EXPECT_EQ(v.GetBrushPosition(), QPoint(-1, -1));
    EXPECT_FALSE(w.painter.GetBrush().IsValid());
    EXPECT_TRUE(v.GetPartialRepaintRegion().isEmpty());
}

TEST(SePaImage, ShortcutsOfTheShippedFile)
{
    CShortcutHelper helper(hdrtest::sourcePath(QStringLiteral("resources/settings/shortcuts.ini")));
    helper.SetCategory(QStringLiteral("SelectivePainter"));
    for (const char* name : {"zoomIn", "zoomOut", "zoomActualSize", "toggleMaskOpacity", "paintModeAdd",
                             "paintModeSubtract", "brushModeFill", "brushModeRaycast", "brushSizePlus",
                             "brushSizeMinus", "undo"})
        EXPECT_FALSE(helper.GetShortcut(QLatin1String(name)).isEmpty()) << name;

    Rig rig(400, 300, QSize(200, 150));
    rig.view.CreateShortcuts(nullptr);
    EXPECT_TRUE(rig.view.findChildren<QShortcut*>().isEmpty());
    rig.view.CreateShortcuts(&helper);
    const QList<QShortcut*> shortcuts = rig.view.findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 3);
    for (QShortcut* s : shortcuts)
        if (s->key() == helper.GetShortcut(QStringLiteral("zoomIn")))
            emit s->activated();
    EXPECT_NEAR(rig.view.GetZoomFactor(), 1.1f, 1e-5f);
    for (QShortcut* s : shortcuts)
        if (s->key() == helper.GetShortcut(QStringLiteral("zoomActualSize")))
            emit s->activated();
    EXPECT_NEAR(rig.view.GetScale(), 1.0f, 1e-3f);
}

// A black 400 x 100 picture in the 230 x 172 radar: fitted 224 x 56 inside
// the 3-pixel border, centred vertically.
TEST(SePaRadar, FrameVersusCrossAndPointing)
{
    Rig rig(400, 100, QSize(400, 300));
    std::fill(rig.window.source.begin(), rig.window.source.end(), 0);
    rig.update(uiUPDATE_RADAR);
    CSePa_Radar& r = rig.radar;
    const QImage shot0 = r.grab().toImage();
    const QRect R = r.GetRectImage();
    EXPECT_EQ(R, QRect(3, 58, 224, 56));

    struct Case
    {
        const char* name;
        QRectF area;
        bool frame;
    } cases[] = {
        {"whole picture", QRectF(0, 0, 1, 1), true},
        {"a quarter", QRectF(0.5, 0.5, 0.5, 0.5), true},
        {"too small", QRectF(0.5, 0.5, 0.01, 0.5), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        r.OnSetZoomAera(c.area);
        const QImage shot = r.grab().toImage();
        const QRect z = r.iMapToImageAera(c.area);
        if (c.frame)
        {
            // The outline covers exactly z's border pixels.
            EXPECT_TRUE(isWhite(shot.pixel(z.topLeft())));
            EXPECT_TRUE(isWhite(shot.pixel(z.bottomRight())));
            EXPECT_TRUE(isWhite(shot.pixel(z.right(), z.center().y())));
            EXPECT_FALSE(isWhite(shot.pixel(z.center())));
            EXPECT_FALSE(isWhite(shot.pixel(z.right() + 1, z.center().y())));
        }
        else
        {
            const QPoint centre((z.left() + z.right()) / 2, (z.top() + z.bottom()) / 2);
            EXPECT_TRUE(isWhite(shot.pixel(centre)));
            EXPECT_FALSE(isWhite(shot.pixel(z.topLeft() - QPoint(5, 0))));
        }
    }
    EXPECT_EQ(r.iMapToImageAera(QRectF(0, 0, 1, 1)), R);

    // Pointing moves the view's centre; beside the picture the position
    // lies outside 0..1 and the view shows the nearest part it can.
    rig.view.SetZoomParam(QPointF(0.5, 0.5), 4.0f);
    QSignalSpy centres(&r, &CSePa_Radar::SigSetZoomCenter);
    QTest::mousePress(&r, Qt::LeftButton, Qt::NoModifier, QPoint(115, 10));
    ASSERT_EQ(centres.size(), 1);
    const QPointF sent = centres.at(0).at(0).toPointF();
    EXPECT_NEAR(sent.x(), 0.5, 0.01);
    EXPECT_LT(sent.y(), 0.0);
    EXPECT_NEAR(rig.view.GetCenterRel().y(), 0.375, 1e-6);  // the top edge at the view's top
    EXPECT_EQ(rig.view.GetRectImage().top(), 0);
    moveTo(&r, QPoint(30, 86), Qt::LeftButton);
    EXPECT_EQ(centres.size(), 2);
    QTest::mouseRelease(&r, Qt::LeftButton, Qt::NoModifier, QPoint(30, 86));
    moveTo(&r, QPoint(60, 86));
    EXPECT_EQ(centres.size(), 2);

    // The wheel over the radar zooms the view.
    QWheelEvent wheel(QPointF(100, 80), r.mapToGlobal(QPointF(100, 80)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&r, &wheel);
    EXPECT_NEAR(rig.view.GetZoomFactor(), 4.4f, 1e-4f);

    // Without a source the overview is kept.
    const qint64 key = r.pixmap().cacheKey();
    rig.window.hasSource = false;
    rig.update(uiUPDATE_RADAR);
    EXPECT_EQ(r.pixmap().cacheKey(), key);
    EXPECT_FALSE(shot0.isNull());
}

// Three stamps of the expose effect on a real photograph; the view and the
// radar are kept as PNGs to look at.
TEST(SePaImage, LookAtAStrokeOnAPhotograph)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QImage photo(hdrtest::sharedSeriesDir(QStringLiteral("desktop")) + QStringLiteral("/DSC_0108.png"));
    ASSERT_FALSE(photo.isNull());
    Rig rig(photo.width(), photo.height(), QSize(900, 600));
    Window& w = rig.window;
    w.setPicture(photo);
    w.painter.tInit();
    const D expose(D::eTYPE_STANDARD, 1u);
    w.masks.OnSelectMask(expose);
    w.masks.GetParam(expose).fIntensityRel = 1.0f;
    setBrushSize(w.brush, 160);
    w.brush.SetOpacityRel(1.0f);
    w.brush.SetEdgeDetectRel(0.0f);
    w.opacity = 0.3f;
    w.painter.SetActive(CSePa_Painter::eMODE_ADD);
    rig.update(uiUPDATE_IMAGE | uiUPDATE_RADAR);

    const QPoint from(250, 420), to(560, 380);
    moveTo(&rig.view, from);
    QTest::mousePress(&rig.view, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 10; ++i)
        moveTo(&rig.view, from + (to - from) * i / 10, Qt::LeftButton);
    QTest::mouseRelease(&rig.view, Qt::LeftButton, Qt::NoModifier, to);
    const QPoint p = rig.view.GetImagePos(from);
    moveTo(&rig.view, QPoint(700, 200));
    rig.view.SetZoomParam(QPointF(0.45, 0.6), 1.6f);

    const QString out = hdrtest::artefactDir(QStringLiteral("selectivepainter"));
    const QImage view = rig.view.grab().toImage();
    const QImage radar = rig.radar.grab().toImage();
    ASSERT_TRUE(view.save(QDir(out).filePath(QStringLiteral("paintingview.png"))));
    ASSERT_TRUE(radar.save(QDir(out).filePath(QStringLiteral("radar.png"))));
    // The stroke brightened the painted area and left the rest alone.
    const size_t at = ((size_t)p.y() * w.width + p.x()) * 3;
    EXPECT_GT(w.dest(p.x(), p.y()), w.source[at]);
    EXPECT_EQ(w.dest(5, 5), w.source[0 + (5 * (size_t)w.width + 5) * 3]);
}
