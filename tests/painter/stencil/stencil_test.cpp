// Clone stencils: the record and its radius conversions, the packing, the
// shapes' clamping and moves, the canvas's zoom geometry, the slot list with
// its ordering, deletion and selection, the best-match search and its
// collisions, the mouse on the canvas, and the stencils applied by the
// post-processing run.
#include "tests/painter/stencil/stencilrecord.h"
#include "engine/RV_engine.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "model/stencildata.h"
#include "model/stencilrawdata.h"
#include "painter/hdrstencil.h"
#include "painter/hdrstencilcanvashost.h"
#include "painter/hdrstencillabel.h"
#include "painter/hdrstencilradarlabel.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The editor window's part: a picture, the template and the switches.
class FakeHost : public IStencilCanvasHost
{
public:
    Helper::SImageMetric StencilPicture() const override { return picture; }
    bool IsNewStencilMode() const override { return newStencilMode; }
    bool IsMouseOverWindow() const override { return mouseOverWindow; }
    const SStencilData& NewStencilTemplate() const override { return templ; }
    bool ShowSources() const override { return showSources; }
    // The index is ignored, so the canvas and the overview get the same pixmap here. That the two
    // display pictures differ is tested with the editor window instead.
    const QPixmap* GetPixmap(unsigned int) const override { return &pixmap; }

    // Hands one image to the canvas in two forms: the 16-bit samples for the search and an 8-bit
    // pixmap for painting. The shift by 8 keeps the high byte of a sample, so 20000 is shown as
    // 78. Tests that replace the image call Update afterwards to bring the canvas in line with it.
    void SetImage(hdrtest::Image& image)
    {
        picture.Set(image.data(), Helper::CSize(image.width, image.height));
        QImage display(image.width, image.height, QImage::Format_RGB32);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                display.setPixel(x, y, qRgb(image.at(x, y, 0) >> 8, image.at(x, y, 1) >> 8, image.at(x, y, 2) >> 8));
        pixmap = QPixmap::fromImage(display);
    }
    // A size without pixels, for what never reads them (the zoom geometry).
    void SetSizeOnly(int width, int height)
    {
        // Static, so the address handed to the picture stays valid after this call returns. It
        // holds one RGB pixel, whatever size is claimed for the picture.
        static unsigned short dummy[3];
        picture.Set(dummy, Helper::CSize(width, height));
    }

    Helper::SImageMetric picture;
    QPixmap pixmap;
    // AddStencil takes the radius of a new stencil from here, so tests set it before each call.
    SStencilData templ;
    bool newStencilMode = false;
    bool mouseOverWindow = true;
    bool showSources = true;
};

// A canvas whose safe rectangle is `w` x `h` (3-pixel border).
struct Canvas
{
    Canvas(int w, int h) : label(&host)
    {
        label.resize(w + 6, h + 6);
    }
    // The order of the two members matters. The label gets the host's address in its constructor,
    // and members are built in declaration order and destroyed in reverse, so the host exists for
    // the label's whole life.
    FakeHost host;
    CStencilLabel label;
};

// Builds a mouse event and delivers it synchronously, so its effects can be checked on the next
// line. `b` is the button that caused the event and `held` the buttons down afterwards, as Qt
// reports them: a press has the button in both, a move has no causing button, and a release no
// longer lists the button as held.
void Mouse(QWidget* w, QEvent::Type type, QPointF p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Distance in pixels between a source and a destination centre.
double PixelDistance(const SStencilData& a, const SStencilData& b, int w, int h)
{
    // Positions are fractions of the width and height, so both axes are scaled to pixels before
    // the distance is taken. In a picture that is not square, a distance of fractions could not be
    // compared with a radius.
    return std::hypot((a.m_dSrcX - b.m_dDstX) * w, (a.m_dSrcY - b.m_dDstY) * h);
}
}  // namespace

// ---------------------------------------------------------------- records

TEST(StencilRecord, DefaultsConversionsAndPositions)
{
    const SStencilData d;
    EXPECT_TRUE(d.m_bFindBestMatch);
    EXPECT_FLOAT_EQ(0.025f, d.m_fRadius);
    EXPECT_FLOAT_EQ(1.0f, d.m_fOpacity);
    EXPECT_EQ(0.5, d.m_dDstX);
    EXPECT_EQ(0.5, d.m_dSrcY);

    struct Row
    {
        float radius, fraction;
    };
    // The fraction runs linearly from radius 0.009 to 0.05 and is clamped at both ends. For 0.025
    // it is (0.025 - 0.009) / (0.05 - 0.009) = 0.016 / 0.041 = 0.3902; 0.2 gives 1 and 0 gives 0.
    for (const Row& r : {Row{0.009f, 0.0f}, Row{0.05f, 1.0f}, Row{0.2f, 1.0f}, Row{0.0f, 0.0f},
                         Row{0.025f, 0.3902439f}})
        EXPECT_NEAR(r.fraction, SStencilData::RadiusRelToPercent(r.radius), 1e-5) << r.radius;
    EXPECT_FLOAT_EQ(0.009f, SStencilData::PercentToRadiusRel(-1.0f));
    EXPECT_FLOAT_EQ(0.05f, SStencilData::PercentToRadiusRel(2.0f));
    EXPECT_NEAR(0.025f, SStencilData::PercentToRadiusRel(SStencilData::RadiusRelToPercent(0.025f)), 1e-6);

    // The picture covers the half-open range from 0 up to, but not including, 1 on both axes, so
    // 0.0 hits it and 1.0 does not.
    EXPECT_FALSE(CImagePosRel(1.0, 0.5).IsHittingImage());
    EXPECT_FALSE(CImagePosRel(-1.0, -1.0).IsHittingImage());
    EXPECT_TRUE(CImagePosRel(0.0, 0.0).IsHittingImage());
    EXPECT_TRUE(CImagePosRel(0.999, 0.999).IsHittingImage());
}

TEST(StencilRecord, PackingListsTheUsedSlotsInOrderWithoutFlagOrOpacity)
{
    // Equal sizes also rule out padding bytes in the struct. The memcmp at the end of this test
    // depends on that, since padding could differ between two equal packings.
    static_assert(sizeof(SStencilRawData) == sizeof(int) + 5 * 200 * sizeof(float), "count + 5 x 200 floats");
    Canvas c(200, 150);
    const SStencilRawData* empty = c.label.GetStencilRawData();
    EXPECT_EQ(0, empty->iCount);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(empty->afDestinationX[i] == 0.0f && empty->afSourceY[i] == 0.0f && empty->afRadius[i] == 0.0f);

    for (unsigned int i = 0; i < 3; ++i)
    {
        // The radii grow with the index (0.01, 0.02, 0.03), and the checks below expect them in
        // the same order. SetStencilData writes the slot it is given and does not sort by radius
        // as AddStencil does.
        SStencilData d = Record(0.1 * (i + 1), 0.2, 0.3, 0.4 + 0.1 * i, 0.01f + 0.01f * i, true);
        d.m_fOpacity = 0.5f;
        c.label.SetStencilData(i, d);
    }
    const SStencilRawData* raw = c.label.GetStencilRawData();
    ASSERT_EQ(3, raw->iCount);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(0.1f * (i + 1), raw->afDestinationX[i]);
        EXPECT_FLOAT_EQ(0.2f, raw->afDestinationY[i]);
        EXPECT_FLOAT_EQ(0.3f, raw->afSourceX[i]);
        EXPECT_FLOAT_EQ(0.4f + 0.1f * i, raw->afSourceY[i]);
        EXPECT_FLOAT_EQ(0.01f + 0.01f * i, raw->afRadius[i]);
    }
    EXPECT_EQ(0.0f, raw->afRadius[3]);
    // The copy for other threads is the same packing.
    const SStencilRawData copy = c.label.CopyStencilRawData();
    EXPECT_EQ(0, std::memcmp(&copy, raw, sizeof(SStencilRawData)));
}

// ---------------------------------------------------------------- shapes

TEST(StencilShape, UpdateClampsAndMoveShiftsTheDestinationOnly)
{
    Canvas c(400, 200);
    c.host.SetSizeOnly(400, 200);
    CStencil* s = c.label.Stencil(0);
    // Radii are relative to the shorter side, so 0.05 means 0.05 x 200 = 10 pixels. Update moves
    // the source in until the whole circle fits: 10 / 400 = 0.025 from the left edge and 10 / 200
    // = 0.05 from the top. The second record reaches the opposite limits, 0.975 and 0.95, after
    // its radius has been cut from 0.2 to 0.05.
    s->SetData(Record(0.5, 0.5, -1.0, -1.0, 0.05f));
    s->Update();
    EXPECT_NEAR(0.025, s->GetData().m_dSrcX, 1e-6);
    EXPECT_NEAR(0.05, s->GetData().m_dSrcY, 1e-6);
    s->SetData(Record(0.5, 0.5, 2.0, 2.0, 0.2f));
    s->Update();
    EXPECT_FLOAT_EQ(0.05f, s->GetData().m_fRadius);
    EXPECT_NEAR(0.975, s->GetData().m_dSrcX, 1e-6);
    EXPECT_NEAR(0.95, s->GetData().m_dSrcY, 1e-6);

    c.host.SetSizeOnly(100, 80);
    // Shows that the margin is a whole number of pixels, rounded down: 0.02 x 80 = 1.6 becomes 1,
    // and 1 / 100 puts the limit at 0.99. Without rounding it would be 0.984, and rounding to
    // nearest would give 0.98.
    s->SetData(Record(1.0, 0.5, 0.5, 0.5, 0.02f));
    s->Update();
    EXPECT_NEAR(0.99, s->GetData().m_dDstX, 1e-6);

    c.host.SetSizeOnly(1000, 500);
    s->SetData(Record(0.2, 0.3, 0.6, 0.7, 0.02f));
    // The offset counts picture pixels, not view pixels: 10 of 1000 add 0.01, although the view is
    // just 400 wide. Nothing calls Update in between, so the other three coordinates can be
    // compared exactly.
    s->Move(QPoint(10, 0));
    EXPECT_NEAR(0.21, s->GetData().m_dDstX, 1e-12);
    EXPECT_EQ(0.3, s->GetData().m_dDstY);
    EXPECT_EQ(0.6, s->GetData().m_dSrcX);
    EXPECT_EQ(0.7, s->GetData().m_dSrcY);

    // A free slot answers nothing and does not move.
    CStencil* free = c.label.Stencil(1);
    EXPECT_FALSE(free->Select(true));
    free->Move(QPoint(10, 10));
    EXPECT_EQ(0.5, free->GetData().m_dDstX);
    EXPECT_EQ(0, free->MouseOverElement());
}

// ---------------------------------------------------------------- canvas geometry

TEST(StencilCanvas, ZoomLimitsAndTheEditingThreshold)
{
    Canvas c(1000, 700);
    c.host.SetSizeOnly(4000, 3000);
    c.label.Reset();
    c.label.CalcParam();
    // The height decides the fit: 700 / 3000 = 0.2333 is smaller than 1000 / 4000 = 0.25, so the
    // picture is shown 4000 x 0.2333 = 933.3 wide. The largest zoom of 42.857 is 10 / 0.2333, at
    // which one picture pixel covers 10 view pixels.
    EXPECT_NEAR(933.333, c.label.RectImageAera().width(), 1e-2);
    EXPECT_NEAR(700.0, c.label.RectImageAera().height(), 1e-3);
    EXPECT_NEAR(42.857f, c.label.GetZoomFactorMax(), 1e-3);
    EXPECT_FLOAT_EQ(1.0f, c.label.CalcEnableZoomFactor());
    c.label.SetInitialZoom();
    EXPECT_FLOAT_EQ(1.0f, c.label.GetZoomFactor());
    const QRectF whole = c.label.GetZoomRect();
    EXPECT_NEAR(0.0, whole.x(), 1e-9);
    EXPECT_NEAR(1.0, whole.width(), 1e-6);
    EXPECT_NEAR(1.0, whole.height(), 1e-6);
    EXPECT_EQ(QPointF(0.5, 0.5), c.label.Center());

    // The wheel stays inside 1 .. max; only the sign counts.
    c.label.OnWheel(-120, QPoint(10, 10));
    EXPECT_FLOAT_EQ(1.0f, c.label.GetZoomFactor());
    // A hundred steps are more than enough to reach the limit: at 1.1 per step, the 40th would
    // give 45.3, past 42.857. The delta of 1 here has the effect of a full notch.
    for (int i = 0; i < 100; ++i)
        c.label.OnWheel(1, QPoint(10, 10));
    EXPECT_FLOAT_EQ(c.label.GetZoomFactorMax(), c.label.GetZoomFactor());
    EXPECT_FLOAT_EQ(1.0f, c.label.GetZoomStrengthRel());
    c.label.SetZoomStrengthRel(0.0f);
    EXPECT_FLOAT_EQ(1.0f, c.label.GetZoomFactor());

    // Zoomed in, the visible part shrinks and the centre stays inside its limits.
    c.label.SetZoomFactor(4.0f);
    // The requested corner cannot be the centre, because the view would leave the picture. At zoom
    // 4 the view covers 1 / 4 of the height, so the centre's y stops at 1 - 0.125 = 0.875. Across,
    // it covers 1000 / (4 x 933.333) = 0.268, and x stops at half of that. The limits are checked
    // after CalcParam has run.
    c.label.OnSetZoomCenter(QPointF(0.0, 1.0));
    c.label.CalcParam();
    const QRectF part = c.label.GetZoomRect();
    EXPECT_NEAR(0.0, part.x(), 1e-6);
    EXPECT_NEAR(0.25, part.height(), 1e-6);
    EXPECT_NEAR(1.0, part.y() + part.height(), 1e-6);
    EXPECT_NEAR(0.5 * 1000.0 / (4.0 * 933.333), c.label.Center().x(), 1e-4);
    EXPECT_NEAR(0.875, c.label.Center().y(), 1e-6);

    // A large picture shown small: the threshold depends on the view only.
    Canvas small(600, 450);
    small.host.SetSizeOnly(20000, 15000);
    // At this zoom the shown height is 1.4815 x 450 = 667 view pixels. The first canvas already
    // shows 700 pixels at zoom 1, which is why its threshold was 1.
    EXPECT_NEAR(1.4815f, small.label.CalcEnableZoomFactor(), 1e-3);
    small.label.SetInitialZoom();
    // The starting zoom is 1.1 times the threshold (1.1 x 1.4815 = 1.6296), so this view opens
    // with editing enabled.
    EXPECT_NEAR(1.6296f, small.label.GetZoomFactor(), 1e-3);
    small.label.CalcParam();
    EXPECT_TRUE(small.label.IsStencilEditEnabled());
    small.label.SetZoomFactor(1.0f);
    small.label.CalcParam();
    EXPECT_FALSE(small.label.IsStencilEditEnabled());
}

TEST(StencilCanvas, PositionsMapBetweenViewAndPicture)
{
    Canvas c(400, 300);
    hdrtest::Image image = hdrtest::makeTexture(400, 300, 3);
    c.host.SetImage(image);
    c.label.Update();
    const QRectF A = c.label.RectImageAera();
    EXPECT_EQ(QRectF(3, 3, 400, 300), A);
    // View and picture have the same size, so the scale is 1 and just the 3-pixel border is added:
    // 0.25 x 400 + 3 = 103 and 0.5 x 300 + 3 = 153.
    const QPointF view = c.label.GetImagePos(QPointF(0.25, 0.5));
    EXPECT_EQ(QPointF(103, 153), view);
    const CImagePosRel back = c.label.GetImagePosRel(QPoint(103, 153));
    EXPECT_NEAR(0.25, back.x(), 1e-6);
    EXPECT_NEAR(0.5, back.y(), 1e-6);
    // The border maps outside the picture.
    EXPECT_FALSE(c.label.GetImagePosRel(QPoint(1, 1)).IsHittingImage());
    EXPECT_FLOAT_EQ(0.01f * 300.0f, c.label.RadiusRelToRadius(0.01f));
}

// ---------------------------------------------------------------- slots

TEST(StencilList, AddingOrdersByRadiusAndTheListRefusesGapsAndOverflow)
{
    Canvas c(200, 150);
    for (float r : {0.02f, 0.04f, 0.03f})
    {
        // The radii arrive unsorted, so the descending order below has to come from AddStencil
        // itself.
        c.host.templ.m_fRadius = r;
        c.label.AddStencil(QPointF(0.5, 0.5));
    }
    ASSERT_EQ(3u, c.label.GetNumStencils());
    EXPECT_FLOAT_EQ(0.04f, c.label.GetStencilData(0).m_fRadius);
    EXPECT_FLOAT_EQ(0.03f, c.label.GetStencilData(1).m_fRadius);
    EXPECT_FLOAT_EQ(0.02f, c.label.GetStencilData(2).m_fRadius);
    // A larger stencil lands in front of the smaller ones.
    c.host.templ.m_fRadius = 0.035f;
    // The return value is the slot the stencil ended up in, not the slot that was free: 0.035 goes
    // between 0.04 and 0.03 and pushes the later ones back.
    EXPECT_EQ(1u, c.label.AddStencil(QPointF(0.1, 0.1)));

    // No gaps: only used slots and the first free one can be written.
    const SStencilData before = c.label.GetStencilData(3);
    // Four stencils are in use, so slot 4 is the first free one. Index 6 would leave a gap and 250
    // lies beyond the 200 slots; both writes are dropped silently. Reading slot 250 is allowed and
    // yields the default record.
    c.label.SetStencilData(250, Record(0.1, 0.1, 0.1, 0.1, 0.01f));
    c.label.SetStencilData(6, Record(0.1, 0.1, 0.1, 0.1, 0.01f));
    EXPECT_EQ(4u, c.label.GetNumStencils());
    EXPECT_FALSE(c.label.IsStencilValid(6));
    EXPECT_FLOAT_EQ(0.025f, c.label.GetStencilData(250).m_fRadius);
    EXPECT_TRUE(c.label.GetStencilData(250).m_bFindBestMatch);
    EXPECT_FLOAT_EQ(before.m_fRadius, c.label.GetStencilData(3).m_fRadius);

    // The 201st stencil is refused.
    c.label.Clear();
    for (unsigned int i = 0; i < 200; ++i)
        c.label.SetStencilData(i, Record(0.5, 0.5, 0.2, 0.2, 0.01f));
    // A refused stencil is reported by returning 200, which is no valid slot index, and the list
    // stays as it was.
    EXPECT_EQ(200u, c.label.AddStencil(QPointF(0.3, 0.3)));
    EXPECT_EQ(200u, c.label.GetNumStencils());
}

TEST(StencilList, DeletionSelectionAndWrapping)
{
    Canvas c(200, 150);
    for (unsigned int i = 0; i < 5; ++i)
        c.label.SetStencilData(i, Record(0.1 * (i + 1), 0.5, 0.5, 0.5, 0.01f));
    // Stepping forward from the last slot wraps to the first. With nothing selected, forward
    // starts at the first stencil and backward at the last.
    c.label.SelectOther(4, true);
    EXPECT_EQ(0u, c.label.SelectedIdx());
    c.label.Deselect();
    c.label.SelectOther(CStencilLabel::uiNO_INDEX, false);
    EXPECT_EQ(4u, c.label.SelectedIdx());
    c.label.Deselect();
    c.label.SelectOther(CStencilLabel::uiNO_INDEX, true);
    EXPECT_EQ(0u, c.label.SelectedIdx());

    ASSERT_TRUE(c.label.Select(2));
    // The later stencils move up to close the gap, and the selection goes to the one before the
    // deleted slot, here 1. Deleting slot 0 has no predecessor, so below the selection wraps to
    // the end of the three that remain.
    c.label.DeleteSelected();
    ASSERT_EQ(4u, c.label.GetNumStencils());
    const double expected[] = {0.1, 0.2, 0.4, 0.5};
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], c.label.GetStencilData(i).m_dDstX, 1e-12) << i;
    EXPECT_EQ(1u, c.label.SelectedIdx());
    EXPECT_EQ(4u, c.label.GetStencilRawData()->iCount);

    c.label.Select(0);
    c.label.DeleteSelected();
    EXPECT_EQ(2u, c.label.SelectedIdx());  // the last one

    c.label.Clear();
    c.label.SetStencilData(0, Record(0.5, 0.5, 0.5, 0.5, 0.01f));
    c.label.Select(0);
    c.label.DeleteSelected();
    EXPECT_EQ(0u, c.label.GetNumStencils());
    EXPECT_FALSE(c.label.IsSelected());
    EXPECT_FALSE(c.label.Select(0));
}

// ---------------------------------------------------------------- best match

TEST(StencilSearch, SourcesNeverOverlapADestinationAndFailureKeepsTheSource)
{
    Canvas c(240, 180);
    hdrtest::Image image = hdrtest::makeTexture(240, 180, 11);
    c.host.SetImage(image);
    c.label.Update();
    const double dst[][2] = {{0.5, 0.5}, {0.3, 0.4}, {0.7, 0.6}};
    for (const auto& p : dst)
    {
        c.host.templ.m_fRadius = 0.05f;
        c.label.AddStencil(QPointF(p[0], p[1]));
    }
    ASSERT_EQ(3u, c.label.GetNumStencils());
    // The shorter side, which turns the relative radii into pixels: 0.05 x 180 = 9, so the centres
    // must be more than 18 pixels apart.
    const double side = 180.0;
    for (unsigned int i = 0; i < 3; ++i)
    {
        const SStencilData& a = c.label.GetStencilData(i);
        EXPECT_TRUE(a.m_bFindBestMatch) << i;
        EXPECT_NE(0.5, a.m_dSrcX) << i;  // moved away from the template's place
        // The loop includes j == i on purpose: a source must also stay clear of its own stencil's
        // destination.
        for (unsigned int j = 0; j < 3; ++j)
        {
            const SStencilData& b = c.label.GetStencilData(j);
            EXPECT_GT(PixelDistance(a, b, 240, 180), (a.m_fRadius + b.m_fRadius) * side) << i << " " << j;
        }
    }

    // A destination outside the picture: the search fails (-3), the flag
    // goes off and the source stays.
    c.label.SetStencilData(3, Record(1.5, 0.5, 0.3, 0.2, 0.02f, true));
    // The result tells whether the slot is in use, not whether the search succeeded: it is true
    // for slot 3 in spite of the failed search, and false for the free slot 7.
    EXPECT_TRUE(c.label.UpdateStencilData(3, false));
    EXPECT_FALSE(c.label.GetStencilData(3).m_bFindBestMatch);
    EXPECT_EQ(0.3, c.label.GetStencilData(3).m_dSrcX);
    EXPECT_EQ(0.2, c.label.GetStencilData(3).m_dSrcY);
    EXPECT_FALSE(c.label.UpdateStencilData(7, false));
}

TEST(StencilSearch, AMovedDestinationDrivesAwayTheSourcesItCovers)
{
    Canvas c(240, 180);
    hdrtest::Image image = hdrtest::makeTexture(240, 180, 5);
    c.host.SetImage(image);
    c.label.Update();
    // Stencil 0 searches; stencil 1 keeps the source the user chose.
    c.label.SetStencilData(0, Record(0.2, 0.2, 0.8, 0.8, 0.03f, true));
    c.label.SetStencilData(1, Record(0.5, 0.8, 0.5, 0.3, 0.03f, false));
    c.label.UpdateAllStencils();
    // Copied by value, because the move below changes slot 0 and the old source is needed for
    // comparison.
    const SStencilData first = c.label.GetStencilData(0);
    EXPECT_TRUE(first.m_bFindBestMatch);
    EXPECT_EQ(0.5, c.label.GetStencilData(1).m_dSrcX);

    // Move stencil 1's destination onto stencil 0's source: 0 searches again.
    c.label.Select(1);
    // The offset in picture pixels from stencil 1's destination (0.5, 0.8) to stencil 0's source.
    // Rounding leaves less than a pixel between the two centres, far below the 0.06 x 180 = 10.8
    // pixels that must separate them.
    const int dx = (int)std::lround((first.m_dSrcX - 0.5) * 240), dy = (int)std::lround((first.m_dSrcY - 0.8) * 180);
    c.label.MoveSelected(QPoint(dx, dy));
    const SStencilData moved = c.label.GetStencilData(0);
    EXPECT_GT(PixelDistance(moved, c.label.GetStencilData(1), 240, 180), (0.03 + 0.03) * 180.0);
    EXPECT_TRUE(moved.m_dSrcX != first.m_dSrcX || moved.m_dSrcY != first.m_dSrcY);
    // The stencil whose flag is clear kept its source through all of it.
    EXPECT_EQ(0.5, c.label.GetStencilData(1).m_dSrcX);
    EXPECT_EQ(0.3, c.label.GetStencilData(1).m_dSrcY);
}

// ---------------------------------------------------------------- mouse

TEST(StencilMouse, HoverPressAndDragOnTheCanvas)
{
    Canvas c(800, 800);
    hdrtest::Image image = hdrtest::makeTexture(300, 300, 9);
    c.host.SetImage(image);
    c.label.show();
    c.label.Update();
    ASSERT_TRUE(c.label.IsStencilEditEnabled());
    // Overlapping circles: destination (0.5, 0.5), source (0.52, 0.5), radius 40 view pixels.
    c.label.SetStencilData(0, Record(0.5, 0.5, 0.52, 0.5, 0.05f, true));
    // The midpoint is 8 view pixels from either centre (0.01 x 800), so it lies inside both
    // circles. The press then shows which one wins: the destination is selected and the source is
    // not.
    const QPointF both = c.label.GetImagePos(QPointF(0.51, 0.5));
    Mouse(&c.label, QEvent::MouseMove, both, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(2, c.label.Stencil(0)->MouseOverElement());
    Mouse(&c.label, QEvent::MouseButtonPress, both, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(c.label.Stencil(0)->Destination()->IsSelected());
    EXPECT_FALSE(c.label.Stencil(0)->Source()->IsSelected());
    Mouse(&c.label, QEvent::MouseButtonRelease, both, Qt::LeftButton, Qt::NoButton);

    // Dragging the source clears the best-match flag; the release keeps the
    // source where the user put it.
    c.label.SetStencilData(0, Record(0.3, 0.3, 0.7, 0.7, 0.05f, true));
    const QPointF src = c.label.GetImagePos(QPointF(0.7, 0.7));
    const QPointF to = c.label.GetImagePos(QPointF(0.75, 0.6));
    Mouse(&c.label, QEvent::MouseMove, src, Qt::NoButton, Qt::NoButton);
    Mouse(&c.label, QEvent::MouseButtonPress, src, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(c.label.Stencil(0)->Source()->IsSelected());
    Mouse(&c.label, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(&c.label, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const SStencilData d = c.label.GetStencilData(0);
    EXPECT_FALSE(d.m_bFindBestMatch);
    // The tolerance allows for positions rounded to whole pixels: one picture pixel is 1 / 300 =
    // 0.0033, one view pixel 1 / 800 = 0.00125.
    EXPECT_NEAR(0.75, d.m_dSrcX, 0.005);
    EXPECT_NEAR(0.6, d.m_dSrcY, 0.005);
    EXPECT_EQ(0.3, d.m_dDstX);
    EXPECT_FALSE(c.label.IsPanning());

    // In new-stencil mode a press adds a stencil there and grabs it.
    c.host.newStencilMode = true;
    c.host.templ.m_fRadius = 0.02f;
    int ended = 0;
    // Counts the emissions that carry false, with which the canvas ends new-stencil mode. The
    // host's own flag is not changed by this, so the test clears it itself further down.
    QObject::connect(&c.label, &CStencilLabel::SigSetNewStencil, [&](bool on) { ended += on ? 0 : 1; });
    const QPointF at = c.label.GetImagePos(QPointF(0.2, 0.8));
    Mouse(&c.label, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(1, ended);
    ASSERT_EQ(2u, c.label.GetNumStencils());
    // The new radius 0.02 is smaller than the 0.05 already in the list, so the stencil is sorted
    // behind it into slot 1 and is selected there.
    EXPECT_EQ(1u, c.label.SelectedIdx());
    EXPECT_NEAR(0.2, c.label.GetStencilData(1).m_dDstX, 0.005);
    Mouse(&c.label, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    c.host.newStencilMode = false;

    // A press on empty picture pans only a zoomed view; a double click there
    // goes back to the whole picture.
    c.label.SetZoomFactor(3.0f);
    c.label.Update();
    const QPointF centre = c.label.Center();
    const QPointF empty(150, 40);
    Mouse(&c.label, QEvent::MouseMove, empty, Qt::NoButton, Qt::NoButton);
    ASSERT_FALSE(c.label.IsMouseOver());
    Mouse(&c.label, QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(c.label.IsPanning());
    Mouse(&c.label, QEvent::MouseMove, empty + QPointF(60, 0), Qt::NoButton, Qt::LeftButton);
    Mouse(&c.label, QEvent::MouseButtonRelease, empty + QPointF(60, 0), Qt::LeftButton, Qt::NoButton);
    c.label.CalcParam();
    // Dragging to the right brings in picture from the left, so the centre's x becomes smaller.
    EXPECT_LT(c.label.Center().x(), centre.x());
    Mouse(&c.label, QEvent::MouseButtonDblClick, empty, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(1.0f, c.label.GetZoomFactor());
}

TEST(StencilMouse, PaintingShowsCirclesOnlyWhileThePointerIsOverTheWindow)
{
    Canvas c(1200, 800);
    hdrtest::Image image = hdrtest::makeConstant(300, 200, 0, 0, 0);
    c.host.SetImage(image);
    c.host.showSources = false;
    c.label.Update();
    ASSERT_TRUE(c.label.IsStencilEditEnabled());
    c.label.SetStencilData(0, Record(0.25, 0.5, 0.75, 0.5, 0.05f, false));
    auto grab = [&] { return c.label.grab().toImage(); };
    // Destination circle: radius 40 view pixels around (303, 403); source around (903, 403).
    auto lit = [](const QImage& img, int x0) {
        // Counts bright pixels in a 110 x 110 window that encloses one circle: for the
        // destination, x runs from 250 to 359 around 263 to 343. The picture is black, so a grey
        // value above 100 can come from painted marks alone.
        int n = 0;
        for (int y = 350; y < 460; ++y)
            for (int x = x0; x < x0 + 110; ++x)
                n += qGray(img.pixel(x, y)) > 100 ? 1 : 0;
        return n;
    };
    const QImage shown = grab();
    shown.save(hdrtest::artefactDir(QStringLiteral("stencil_paint")) + QStringLiteral("/shown.png"));
    EXPECT_GT(lit(shown, 250), 100);
    EXPECT_EQ(0, lit(shown, 850));  // sources hidden, stencil neither hovered nor selected
    c.host.showSources = true;
    const QImage sources = grab();
    sources.save(hdrtest::artefactDir(QStringLiteral("stencil_paint")) + QStringLiteral("/sources.png"));
    EXPECT_GT(lit(sources, 850), 50);
    c.host.mouseOverWindow = false;
    const QImage plain = grab();
    EXPECT_EQ(0, lit(plain, 250) + lit(plain, 850));
    // Zoomed out below the editing threshold the stencil is a cross.
    c.label.SetZoomFactor(1.0f);
    c.label.resize(306, 206);
    c.label.Update();
    EXPECT_FALSE(c.label.IsStencilEditEnabled());
}

// ---------------------------------------------------------------- overview

TEST(StencilRadar, FramesTheVisiblePartAndMovesAndZoomsTheCanvas)
{
    Canvas c(600, 400);
    hdrtest::Image image = hdrtest::makeConstant(3000, 1000, 20000, 20000, 20000);
    c.host.SetImage(image);
    c.label.Update();
    CStencilPainterRadarLabel radar(&c.host, &c.label);
    radar.resize(226, 151);
    // Connected as in a running editor. Both labels live in one thread, so the slots run inside
    // sendEvent and the canvas has the new centre or zoom when the event returns.
    QObject::connect(&radar, &CStencilPainterRadarLabel::SigSetZoomCenter, &c.label, &CStencilLabel::OnSetZoomCenter);
    QObject::connect(&radar, &CStencilPainterRadarLabel::SigWheel, &c.label, &CStencilLabel::OnWheel);
    radar.Update();
    // 3000 x 1000 fitted into 220 x 145: 220 x 73.3, centred.
    const QRectF A = radar.RectImageAera();
    EXPECT_NEAR(220.0, A.width(), 1e-3);
    EXPECT_NEAR(3.0, A.x(), 1e-3);
    EXPECT_NEAR(0.5 * (151.0 - A.height()), A.y(), 1e-3);

    // At zoom 1 the white frame is the whole picture.
    const QRectF frame = radar.MapToImageAera(c.label.GetZoomRect());
    EXPECT_NEAR(A.x(), frame.x(), 1e-3);
    EXPECT_NEAR(A.width(), frame.width(), 1e-3);
    const QImage shown = radar.grab().toImage();
    // The frame's left edge is drawn on the first column of the picture. Setting the alpha byte on
    // the grabbed pixel limits the comparison to the colour; the picture itself is a grey of 78.
    EXPECT_EQ(qRgb(255, 255, 255), shown.pixel((int)A.x(), (int)(A.y() + A.height() / 2)) | 0xff000000u);

    // The wheel over the overview zooms the canvas by 1.1.
    QWheelEvent wheel(QPointF(100, 70), QPointF(100, 70), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&radar, &wheel);
    EXPECT_FLOAT_EQ(1.1f, c.label.GetZoomFactor());
    c.label.SetZoomFactor(4.0f);
    c.label.CalcParam();

    // A click in the left margin asks for a centre left of the picture; the
    // canvas clamps it to its limit. A drag follows the mouse.
    Mouse(&radar, QEvent::MouseButtonPress, QPointF(1, 75), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(radar.IsDragging());
    // View x 1 lies 2 pixels left of the picture, which is (1 - 3) / 220 = -0.009. The overview
    // passes this on unclamped and leaves the limit to the canvas.
    EXPECT_LT(radar.GetImagePosRel(QPoint(1, 75)).x(), 0.0);
    c.label.CalcParam();
    EXPECT_NEAR(0.125, c.label.Center().x(), 1e-6);  // 0.5 x 600 / (4 x 600)
    Mouse(&radar, QEvent::MouseMove, QPointF(113, 75), Qt::NoButton, Qt::LeftButton);
    c.label.CalcParam();
    EXPECT_NEAR(0.5, c.label.Center().x(), 0.01);
    Mouse(&radar, QEvent::MouseButtonRelease, QPointF(113, 75), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(radar.IsDragging());
    // A move without a held button must not steer the canvas. Were it followed, x 200 would ask
    // for (200 - 3) / 220 = 0.895 instead of 0.5.
    Mouse(&radar, QEvent::MouseMove, QPointF(200, 75), Qt::NoButton, Qt::NoButton);
    c.label.CalcParam();
    EXPECT_NEAR(0.5, c.label.Center().x(), 0.01);

    // Zoomed so far that the frame is under 5 pixels: a cross at its centre.
    c.label.SetZoomFactor(c.label.GetZoomFactorMax());
    c.label.CalcParam();
    const QRectF tiny = radar.MapToImageAera(c.label.GetZoomRect());
    ASSERT_LT(tiny.width() - 1.0, 5.0);
    const QImage cross = radar.grab().toImage();
    EXPECT_EQ(qRgb(255, 255, 255), cross.pixel((int)tiny.center().x(), (int)tiny.center().y()) | 0xff000000u);
}

// ---------------------------------------------------------------- post-processing

TEST(StencilPipeline, AStencilChangesTheResultInsideItsDestinationCircleOnly)
{
    const int W = 96, H = 64;
    Canvas c(W, H);
    hdrtest::Image source = hdrtest::makeTexture(W, H, 21);
    c.host.SetImage(source);
    // The radius of 0.2 exceeds the 0.05 to which a stencil's Update would cut it, and holds
    // because the stencil is written and packed without one. The count below depends on it: 12.8
    // pixels give a disc of about 515 pixels, 3.2 pixels would give just 32.
    c.label.SetStencilData(0, Record(0.25, 0.5, 0.75, 0.5, 0.2f, false));
    // The post-processing fetches the stencils through this callback while it runs, so the later
    // Clear reaches it without another assignment.
    g_sMainWindowState.m_fnGetStencilRawData = [&c] { return c.label.CopyStencilRawData(); };
    const unsigned int mode = RV_UI_GetPPStencilCopyMode();
    RV_UI_SetPPStencilCopyMode(1);

    CPostProcessing::DeleteBuffer();
    CPostProcessing preset;
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(W, H), QSize(0, 0), false));
    preset.Process(W, H, false);
    const unsigned short* out = CPostProcessing::GetBuffer();
    ASSERT_NE(nullptr, out);
    const double r = 0.2 * H, cx = 0.25 * W, cy = 0.5 * H;
    int changedInside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            // One extra pixel allows for rounding at the rim of the circle.
            const bool inside = std::hypot(x - cx, y - cy) <= r + 1.0;
            bool changed = false;
            for (int ch = 0; ch < 3; ++ch)
                changed |= out[((size_t)y * W + x) * 3 + ch] != source.at(x, y, ch);
            if (!inside)
            {
                ASSERT_FALSE(changed) << x << "," << y;
            }
            changedInside += changed ? 1 : 0;
        }
    // The disc has 3.14 x 12.8 x 12.8 = 514 pixels, of which 80 percent (411) must differ. The
    // rest leaves room for the rim and for pixels whose replacement happens to be equal.
    EXPECT_GT(changedInside, (int)(3.14 * r * r * 0.8));

    // Without stencils the run leaves the picture as it was.
    c.label.Clear();
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(W, H), QSize(0, 0), false));
    preset.Process(W, H, false);
    EXPECT_EQ(0, std::memcmp(CPostProcessing::GetBuffer(), source.data(), source.bytes()));

    // The buffer, the copy mode and the window state are global and would carry over into later
    // tests. The callback also refers to the local canvas and must be gone before that is
    // destroyed.
    CPostProcessing::DeleteBuffer();
    RV_UI_SetPPStencilCopyMode(mode);
    g_sMainWindowState = SMainWindowState();
}

// ---------------------------------------------------------------- a real photograph

TEST(StencilPhoto, BestMatchPatchesRetouchARealPicture)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::Image photo =
        hdrtest::readImageFile(hdrtest::sharedSeriesDir(QStringLiteral("desktop")) + QStringLiteral("/DSC_0108.png"));
    ASSERT_GT(photo.width, 0);
    const int W = photo.width, H = photo.height;
    Canvas c(W, H);
    c.host.SetImage(photo);
    c.label.Update();
    // The computer mouse, the white cup and a drawer handle.
    const struct
    {
        double x, y;
        float radius;
    } places[] = {{0.43, 0.705, 0.035f}, {0.232, 0.70, 0.045f}, {0.586, 0.759, 0.025f}};
    for (const auto& p : places)
    {
        // The radii differ, so AddStencil reorders the places: the cup (0.045) takes slot 0, the
        // mouse (0.035) slot 1 and the handle (0.025) slot 2. Select(1) below therefore marks the
        // mouse.
        c.host.templ.m_fRadius = p.radius;
        c.label.AddStencil(QPointF(p.x, p.y));
    }
    ASSERT_EQ(3u, c.label.GetNumStencils());
    const SStencilRawData raw = c.label.CopyStencilRawData();
    hdrtest::Image result = photo;
    // The patches are read from the photo and written to its copy, so one stencil cannot pick up
    // pixels another has already replaced.
    RV_UI_StencilCopyAll(raw.iCount, raw.afDestinationX, raw.afDestinationY, raw.afRadius, raw.afSourceX,
                         raw.afSourceY, W, H, result.data(), photo.data());
    const QString dir = hdrtest::artefactDir(QStringLiteral("stencil_photo"));
    hdrtest::writeImageFile(photo, dir + QStringLiteral("/before.png"), 8);
    hdrtest::writeImageFile(result, dir + QStringLiteral("/after.png"), 8);
    // The canvas over the retouched picture, one stencil selected.
    c.host.SetImage(result);
    // SetImage has pointed both forms at the result. Putting the samples back to the photo keeps
    // the search on untouched pixels, while the pixmap goes on showing the retouched picture.
    c.host.picture.Set(photo.data(), Helper::CSize(W, H));
    c.label.Select(1);
    c.label.Update();
    c.label.grab().save(dir + QStringLiteral("/canvas.png"));

    const double side = std::min(W, H);
    for (unsigned int i = 0; i < 3; ++i)
    {
        const SStencilData& a = c.label.GetStencilData(i);
        EXPECT_TRUE(a.m_bFindBestMatch);
        for (unsigned int j = 0; j < 3; ++j)
            EXPECT_GT(PixelDistance(a, c.label.GetStencilData(j), W, H),
                      (a.m_fRadius + c.label.GetStencilData(j).m_fRadius) * side);
    }
    // Pixels change inside the destination discs only.
    for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2)
        {
            bool inside = false;
            for (int i = 0; i < raw.iCount; ++i)
                inside |= std::hypot(x - raw.afDestinationX[i] * W, y - raw.afDestinationY[i] * H) <=
                          raw.afRadius[i] * side + 1.0;
            if (!inside)
            {
                // Samples every second pixel in both directions and compares one channel, which
                // keeps the pass over a full photograph short. The ASSERT stops at the first wrong
                // pixel instead of reporting thousands.
                ASSERT_EQ(photo.at(x, y, 1), result.at(x, y, 1)) << x << "," << y;
            }
        }
}
