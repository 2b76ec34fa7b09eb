// The geometry editor on its own: the packing of geometries into a position
// picker, the canvas's set operations, the shapes' pixel frame, handles and
// mouse handling, and the window's buttons, sliders, reset question and
// shortcuts. A fake host hands it a textured picture as the current result.
#include "appwindows/ShortcutHelper.h"
#include "painter/hdrgeometry.h"
#include "painter/hdrgeometrypainter.h"
#include "tests/support/harness.h"
#include "views/hdrviewwindowhost.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// A parent window that serves a textured picture as the current result.
class FakeHost : public QWidget, public IViewWindowHost
{
public:
    FakeHost(int w, int h) : m_Image(hdrtest::makeTexture(w, h, 11)) {}
    // The returned pointer leads straight into m_Image, so it is valid only while this host lives
    // and keeps that image. The painter built on the host must therefore go first.
    const unsigned short* ViewWindowResultBuffer(int* width, int* height) const override
    {
        *width = m_Image.width;
        *height = m_Image.height;
        return m_Image.data();
    }
    hdrtest::Image m_Image;
};

// For a move, b is NoButton and held names the buttons that are down. For a release, b is the
// button let go and held no longer contains it. Callers keep to this so that the canvas sees the
// same pairs as from a real mouse.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
    // sendEvent delivers directly and returns after the handler has run, so a test can check the
    // state on its next line without spinning the event loop.
    QApplication::sendEvent(w, &e);
}

void enter(QWidget* w)
{
    QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(w->mapToGlobal(QPoint(10, 10))));
    QApplication::sendEvent(w, &e);
}

std::vector<float> pickerValues(const HDRPositionPicker& picker)
{
    // GetValues receives a bare pointer without a size, so the buffer has to hold the whole set:
    // 32 geometries of 8 floats each are 256.
    std::vector<float> v(256);
    picker.GetValues(v.data());
    return v;
}

// The editor over a 600 x 400 picture, its view measured on a 1000 x 800
// screen (700 x 560), shown without running it modally.
struct Editor
{
    Editor() : host(600, 400), picker(HDRPositionPicker::eModeGeometry, QStringLiteral("Geometrie"))
    {
        painter = std::make_unique<CGeometryPainter>(&host, QSize(1000, 800));
        // The spy counts how often the picker reports a change. The tests use it to tell edits
        // that only touch the canvas from edits that are written back.
        spy = std::make_unique<QSignalSpy>(&picker, &HDRPositionPicker::valueUpdated);
    }
    // Reads the picker like Show does and shows the window.
    void open()
    {
        // Only the canvas reads the picker here. The window itself is given none, so later edits
        // on the canvas change shapes but write nothing back, unlike in a run through Show.
        painter->Canvas()->SetGeometries(&picker);
        painter->show();
        QApplication::processEvents();
    }
    CGeometryLabel* canvas() const { return painter->Canvas(); }

    // The order of these members matters. They are destroyed from the bottom up, so the spy goes
    // before the picker it watches and the painter before the host it was built on.
    FakeHost host;
    HDRPositionPicker picker;
    std::unique_ptr<CGeometryPainter> painter;
    std::unique_ptr<QSignalSpy> spy;
};

// Runs Show() on the editor and calls `act` once it is visible; the cap only
// guards against a hang.
void showAndDo(Editor& ed, const std::function<void()>& act)
{
    // Show does not return until the window is closed, so act cannot simply follow it. It runs
    // from a timer inside Show's own event loop, and this flag records that it got its turn.
    bool done = false;
    std::function<void()> poll;
    poll = [&] {
        if (ed.painter->isVisible())
        {
            act();
            done = true;
            // act may have closed the window itself. OnFinish is called only when it is still
            // open, which ends the modal loop and lets Show return.
            if (ed.painter->isVisible())
                ed.painter->OnFinish();
            return;
        }
        // Not visible yet, so look again in 10 ms. The timer takes a copy of the function, but
        // that copy still refers to the locals here, which live until Show has returned.
        QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    QTimer guard;
    guard.setSingleShot(true);
    // After two minutes the window is rejected, which makes Show return. If act has not run by
    // then, done is still false and the test fails instead of blocking the whole run.
    QObject::connect(&guard, &QTimer::timeout, ed.painter.get(), [&] { ed.painter->reject(); });
    guard.start(120000);
    ed.painter->Show(&ed.picker, QStringLiteral("Struktur (Vignette)"));
    EXPECT_TRUE(done);
}
}  // namespace

// ---------------------------------------------------------------------------
// Record and picker packing

TEST(GeometryPacking, GeometryNTakesPickerPositions4nTo4nPlus3)
{
    HDRPositionPicker picker(HDRPositionPicker::eModeGeometry, QStringLiteral("Geometrie"));
    // The slot index fixes where the record lands: index 5 takes positions 20 to 23, and at two
    // floats per position these are floats 40 to 47. No canvas is needed for packing, hence the
    // null pointer.
    CGeometry g(nullptr, 5);
    g.SetDefaults(false);
    SGeometryData d = g.GetData();
    d.RadiusX = 0.1f;
    d.RadiusY = 0.2f;
    d.Sharpness = 0.3f;
    d.Roundness = 0.4f;
    d.Strength = 0.6f;
    d.CenterX = 0.7f;
    d.CenterY = 0.8f;
    g.SetData(d);
    g.GetData(&picker);
    const std::vector<float> v = pickerValues(picker);
    // The order of the eight floats is mode, radius x, radius y, sharpness, roundness, strength,
    // centre x, centre y. The leading 2 comes from SetDefaults(false), which makes a negative
    // geometry; true gives mode 1.
    const float expected[8] = {2.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(v[40 + i], expected[i]) << i;
    // A single geometry may write only its own eight floats. Anything non-zero elsewhere would
    // mean that it had spilled into a neighbouring slot.
    for (int i = 0; i < 256; ++i)
    {
        if (i < 40 || i >= 48)
        {
            EXPECT_EQ(v[i], 0.0f) << i;
        }
    }

    // Read back into another slot object of the same index.
    CGeometry back(nullptr, 5);
    back.SetData(&picker);
    EXPECT_EQ(back.GetData().uiMode, 2u);
    EXPECT_FLOAT_EQ(back.GetData().Strength, 0.6f);
    EXPECT_FLOAT_EQ(back.GetData().CenterY, 0.8f);
    EXPECT_EQ(back.GetState(), (unsigned)CGeometry::eIDLE);
}

TEST(GeometryPacking, ModesRoundAndValuesClampWhenRead)
{
    // The mode travels as a float and has to come back as 0, 1 or 2. Near values go to the closest
    // mode, so 1.4 is 1 and 1.6 is 2, while values out of range count as unused: 2.5 gives 0 and
    // not 2.
    struct Case
    {
        float mode;
        unsigned int expected;
    } cases[] = {{1.4f, 1}, {1.6f, 2}, {2.5f, 0}, {-1.0f, 0}, {1.0f, 1}, {2.0f, 2}, {0.4f, 0}};
    for (const Case& c : cases)
    {
        HDRPositionPicker picker(HDRPositionPicker::eModeGeometry, QStringLiteral("Geometrie"));
        picker.SetGeometry(c.mode, -0.2f, 0.25f, 0.5f, 0.5f, 1.0f, 1.3f, 0.5f, 0);
        CGeometry g(nullptr, 0);
        g.SetData(&picker);
        EXPECT_EQ(g.GetData().uiMode, c.expected) << c.mode;
        EXPECT_EQ(g.GetData().RadiusX, 0.0f) << "a radius of -0.2 reads as 0";
        EXPECT_EQ(g.GetData().CenterX, 1.0f) << "a centre of 1.3 reads as 1";
        EXPECT_FLOAT_EQ(g.GetData().RadiusY, 0.25f);
    }
}

TEST(GeometryPacking, NewGeometryDefaultsAndRecordCopies)
{
    CGeometry g(nullptr, 0);
    g.SetDefaults(true);
    // This is a reference to the geometry's own record, not a copy, so the mode check further down
    // sees whatever Select and GetData might have done to it.
    const SGeometryData& d = g.GetData();
    const float expected[8] = {1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
    float all[256] = {};
    // Active geometries hand their floats on in every display mode.
    g.Select(true);
    g.GetData(all);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(all[i], expected[i]) << i;
    EXPECT_EQ(d.uiMode, 1u);

    // An idle geometry outside the display mode "all" writes nothing.
    float none[256] = {};
    // Deselecting returns the geometry to idle although it is still in use with mode 1. A float of
    // 0 afterwards therefore shows that the write was skipped, not that the record was empty.
    g.Deselect();
    g.GetData(none);
    EXPECT_EQ(none[0], 0.0f);

    // Copying an unused geometry into a used one leaves it unused and idle.
    CGeometry target(nullptr, 1), unused(nullptr, 2);
    target.SetDefaults(false);
    target.Select(true);
    // The source never got defaults, so its mode is still 0. The copy takes that over and also
    // drops the target's selection, because a free slot must not stay selected.
    target.CopyData(unused);
    EXPECT_FALSE(target.IsInUse());
    EXPECT_EQ(target.GetState(), (unsigned)CGeometry::eIDLE);

    // Values written to a record are clamped.
    SGeometryData r;
    // The record's fields limit a value at the moment it is assigned, so 3 is stored as 1 and -1
    // as 0. Code that fills a record does not have to clamp first.
    r.Strength = 3.0f;
    r.CenterX = -1.0f;
    EXPECT_EQ(r.Strength, 1.0f);
    EXPECT_EQ(r.CenterX, 0.0f);
}

TEST(GeometryPacking, WritingTheSetOverwritesEveryPickerPosition)
{
    Editor ed;
    CGeometryLabel* canvas = ed.canvas();
    canvas->SetGeometries(&ed.picker);
    canvas->AddGeometry(true);
    // Defaults (and current values) that are not zero appear afterwards.
    for (unsigned int n = 0; n < 128; ++n)
        ed.picker.SetDefaultValue(0.3f, 0.7f, n);
    // Now the picker holds 0.3 and 0.7 throughout. If GetGeometries wrote just the one used slot,
    // floats 8 to 255 would keep these values; it has to write zeros for the 31 free slots as
    // well.
    ed.picker.ResetToDefaultValues();
    canvas->GetGeometries(&ed.picker);
    const std::vector<float> v = pickerValues(ed.picker);
    EXPECT_EQ(v[0], 1.0f);
    for (int i = 8; i < 256; ++i)
        EXPECT_EQ(v[i], 0.0f) << "no trace of the defaults at " << i;
}

// ---------------------------------------------------------------------------
// Canvas set operations

TEST(GeometryCanvas, AddingStopsAt32AndDeletingShiftsDown)
{
    Editor ed;
    CGeometryLabel* c = ed.canvas();
    for (int i = 0; i < 32; ++i)
        c->AddGeometry(i % 2 == 0);
    EXPECT_EQ(c->GetNumGeometries(), 32u);
    // A new geometry becomes the selected one, so after 32 adds the selection is on the last slot,
    // 31.
    EXPECT_EQ(c->GetSelectedGeometry(), 31u);
    EXPECT_FALSE(c->IsGeometryUnused());
    c->AddGeometry(true);
    EXPECT_EQ(c->GetNumGeometries(), 32u) << "the 33rd add is ignored";
    c->DuplicateSelectedGeometry();
    EXPECT_EQ(c->GetNumGeometries(), 32u);

    Editor small;
    CGeometryLabel* s = small.canvas();
    for (int i = 0; i < 3; ++i)
        s->AddGeometry(true);
    // GetData gives read access only, so a change goes through a copy that is edited and handed
    // back with SetData. The centres 0.1 and 0.2 mark slots 1 and 2 so that they can be recognised
    // after the shift.
    SGeometryData marked = s->Geometry(1)->GetData();
    marked.CenterX = 0.1f;
    s->Geometry(1)->SetData(marked);
    marked = s->Geometry(2)->GetData();
    marked.CenterX = 0.2f;
    marked.uiMode = 2;
    s->Geometry(2)->SetData(marked);
    s->SelectGeometry(0);
    // Deleting slot 0 moves slot 1 to 0 and slot 2 to 1 with their full records, mode included.
    // The selection then sits on the last used slot, here 1, so repeated deletes empty the set
    // from the end.
    s->DeleteSelectedGeometry();
    EXPECT_EQ(s->GetNumGeometries(), 2u);
    EXPECT_FLOAT_EQ(s->Geometry(0)->GetData().CenterX, 0.1f);
    EXPECT_FLOAT_EQ(s->Geometry(1)->GetData().CenterX, 0.2f);
    EXPECT_EQ(s->Geometry(1)->GetData().uiMode, 2u);
    EXPECT_EQ(s->GetSelectedGeometry(), 1u);
    s->DeleteSelectedGeometry();
    s->DeleteSelectedGeometry();
    EXPECT_FALSE(s->IsGeometryInUse());
    EXPECT_FALSE(s->IsGeometrySelected()) << "deleting the only geometry leaves nothing selected";
}

TEST(GeometryCanvas, DuplicateInvertAndSelectedRecord)
{
    Editor ed;
    CGeometryLabel* c = ed.canvas();
    c->AddGeometry(true);
    SGeometryData d = c->GetSelectedData();
    d.CenterX = 0.2f;
    d.CenterY = 0.7f;
    d.RadiusX = 0.1f;
    d.Roundness = 0.9f;
    c->SetSelectedData(d);
    EXPECT_TRUE(c->Geometry(0)->IsSelected()) << "SetData keeps the selection";
    // The duplicate keeps radii, roundness and mode but is put in the middle of the picture at
    // 0.5, 0.5 instead of on top of its original, and it takes over the selection.
    c->DuplicateSelectedGeometry();
    const SGeometryData& copy = c->Geometry(1)->GetData();
    EXPECT_EQ(c->GetSelectedGeometry(), 1u);
    EXPECT_FLOAT_EQ(copy.CenterX, 0.5f);
    EXPECT_FLOAT_EQ(copy.CenterY, 0.5f);
    EXPECT_FLOAT_EQ(copy.RadiusX, 0.1f);
    EXPECT_FLOAT_EQ(copy.Roundness, 0.9f);
    EXPECT_EQ(copy.uiMode, 1u);

    // The selected record is a copy: a later call does not change it.
    const SGeometryData first = c->GetSelectedData();
    c->SelectGeometry(0);
    const SGeometryData second = c->GetSelectedData();
    EXPECT_FLOAT_EQ(first.CenterX, 0.5f);
    EXPECT_FLOAT_EQ(second.CenterX, 0.2f);

    c->InvertSelectedGeometry();
    EXPECT_EQ(c->Geometry(0)->GetData().uiMode, 2u);
    EXPECT_TRUE(c->Geometry(0)->IsSelected());
    c->AddGeometry(true);
    // The modes before this call are 2, 1, 1: slot 0 was inverted above, slot 1 is the copy made
    // earlier and slot 2 is new. Each one is swapped, which gives 1, 2, 2.
    c->InvertAll();
    EXPECT_EQ(c->Geometry(0)->GetData().uiMode, 1u);
    EXPECT_EQ(c->Geometry(1)->GetData().uiMode, 2u);
    EXPECT_EQ(c->Geometry(2)->GetData().uiMode, 2u);

    c->DeselectGeometries();
    EXPECT_EQ(c->GetSelectedData().uiMode, 0u) << "without a selection a free record";
}

TEST(GeometryCanvas, SteppingWrapsAndSkipsFreeSlots)
{
    Editor ed;
    CGeometryLabel* c = ed.canvas();
    c->SelectOther(true);
    EXPECT_FALSE(c->IsGeometrySelected()) << "nothing in use: nothing to step to";

    // A set read from a picker with a gap: slots 0 and 2.
    ed.picker.SetGeometry(1.0f, 0.2f, 0.2f, 0.5f, 0.5f, 1.0f, 0.3f, 0.5f, 0);
    // Slot 1 stays free between the two. Such gaps can come from a picker, so the stepping has to
    // test each slot for use instead of counting up to the number of geometries.
    ed.picker.SetGeometry(2.0f, 0.2f, 0.2f, 0.5f, 0.5f, 1.0f, 0.7f, 0.5f, 2);
    c->SetGeometries(&ed.picker);
    EXPECT_FALSE(c->IsGeometrySelected());
    c->SelectOther(true);
    EXPECT_EQ(c->GetSelectedGeometry(), 0u);
    c->SelectOther(true);
    EXPECT_EQ(c->GetSelectedGeometry(), 2u) << "slot 2 is reachable past the free slot 1";
    c->SelectOther(true);
    EXPECT_EQ(c->GetSelectedGeometry(), 0u) << "wraps";
    c->SelectOther(false);
    EXPECT_EQ(c->GetSelectedGeometry(), 2u);
    c->DeselectGeometries();
    c->SelectOther(false);
    EXPECT_EQ(c->GetSelectedGeometry(), 2u) << "previous without selection: the last one";
    c->AddGeometry(true);
    EXPECT_EQ(c->GetSelectedGeometry(), 1u) << "adding fills the gap first";
}

// ---------------------------------------------------------------------------
// Shapes on the shown canvas

TEST(GeometryShapes, PixelFrameHandlesAndHitDistances)
{
    Editor ed;
    ed.open();
    CGeometryLabel* c = ed.canvas();
    const Helper::SRangedRect<int>& F = c->GetImageFrame();
    // 600 x 400 in a 690 x 550 view: the whole width, centred vertically.
    EXPECT_EQ(F.Left(), 5);
    // The picture is scaled by 690 / 600 = 1.15 to 690 x 460. The spare height of 90 is split, so
    // the top is 5 + 45 = 50. The right and bottom edges are the last pixels inside: 5 + 690 - 1 =
    // 694 and 50 + 460 - 1 = 509.
    EXPECT_EQ(F.Right(), 694);
    EXPECT_EQ(F.Top(), 50);
    EXPECT_EQ(F.Bottom(), 509);
    EXPECT_EQ(c->GetFrame().Left(), 0);
    EXPECT_EQ(c->GetFrame().Bottom(), 514);

    c->AddGeometry(true);
    CGeometry* g = c->Geometry(0);
    // Relative values are spread over the size minus one and rounded: 5 + 0.5 * 689 = 349.5
    // becomes 350 and 50 + 0.5 * 459 = 279.5 becomes 280. The radii follow the same way, 0.25 *
    // 689 giving 172 and 0.25 * 459 giving 115.
    EXPECT_EQ(g->GetCenter(), QPoint(350, 280));
    EXPECT_EQ(g->GetRadius(), QPoint(172, 115));

    auto place = [&](QPoint centre, QPoint radius) {
        g->SetPos(centre);
        g->SetRadius(radius);
        c->Update();
    };
    CSizeControl* handles = g->SizeControl();
    // Handle order: top-left, top-right, bottom-right, bottom-left, left, top, right, bottom.
    struct Room
    {
        QPoint centre, radius;
        // The axes cross over here: the vertical radius decides about the left handle and the
        // horizontal one about the top handle, since each needs a long enough edge to sit on
        // between two corners.
        bool topLeft, left, top;
    } rooms[] = {
        {QPoint(300, 280), QPoint(10, 10), true, false, false},   // 10 pixels suffice away from the edge
        {QPoint(300, 280), QPoint(9, 10), false, false, false},   // 9 do not
        {QPoint(300, 280), QPoint(10, 43), true, true, false},    // a box higher than 42: side handles
        {QPoint(300, 280), QPoint(43, 42), true, false, true},    // wider than 42: top and bottom
        {QPoint(26, 280), QPoint(30, 30), false, false, false},   // at the image's left edge 21 are too few
        {QPoint(27, 280), QPoint(30, 30), true, false, false},    // 22 suffice
    };
    for (const Room& r : rooms)
    {
        place(r.centre, r.radius);
        EXPECT_EQ(handles->Handle(0)->IsVisible(), r.topLeft) << r.centre.x() << "," << r.radius.x();
        EXPECT_EQ(handles->Handle(4)->IsVisible(), r.left) << r.radius.y();
        EXPECT_EQ(handles->Handle(5)->IsVisible(), r.top) << r.radius.x();
    }

    struct Hit
    {
        QPoint radius;
        // The reach of a corner handle is at most 30 pixels. On a narrow shape it is one pixel
        // less than the radius, 14 for 15 and 10 for 11, so it ends before the centre line and
        // leaves room to grab the shape for moving.
        int distance;
    } hits[] = {{QPoint(100, 100), 30}, {QPoint(15, 100), 14}, {QPoint(11, 100), 10}};
    for (const Hit& h : hits)
    {
        place(QPoint(350, 280), h.radius);
        ASSERT_TRUE(handles->Handle(0)->IsVisible());
        EXPECT_EQ(handles->Handle(0)->GetHitDistance(), h.distance) << h.radius.x();
    }

    // A view on the flash clock: 2500 ms from 0 leave 500.
    c->OnTimer(2500.0f);
    EXPECT_FLOAT_EQ(c->FlashClock(), 500.0f);
}

TEST(GeometryShapes, HoverPressMovesAndHandleDragResizes)
{
    Editor ed;
    ed.open();
    CGeometryLabel* c = ed.canvas();
    c->AddGeometry(true);
    c->AddGeometry(false);
    // Adding selects, so the selection is cleared to start with two idle shapes. Both have the
    // default centre and lie exactly on top of each other.
    c->DeselectGeometries();
    CGeometry* first = c->Geometry(0);
    CGeometry* second = c->Geometry(1);
    const QPoint centre = first->GetCenter();

    // Both centres lie under the mouse: the lower slot wins the press.
    mouse(c, QEvent::MouseMove, centre + QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(first->GetState(), (unsigned)CGeometry::eHOVERED);
    EXPECT_EQ(second->GetState(), (unsigned)CGeometry::eHOVERED);
    QSignalSpy selected(first, &CGeometry::SigSelectionChanged);
    QSignalSpy finished(first, &CGeometry::SigUpdateGeometry);
    mouse(c, QEvent::MouseButtonPress, centre + QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(first->GetState(), (unsigned)CGeometry::eMOVING) << "selected and moving in one press";
    EXPECT_EQ(second->GetState(), (unsigned)CGeometry::eIDLE);
    EXPECT_EQ(selected.count(), 1);
    mouse(c, QEvent::MouseMove, centre + QPoint(63, 43), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(ed.spy->count(), 0) << "the picker waits for the end of the move";
    mouse(c, QEvent::MouseButtonRelease, centre + QPoint(63, 43), Qt::LeftButton, Qt::NoButton);
    // The shape moves by the distance the mouse travelled, from (3, 3) to (63, 43), which is (60,
    // 40). Its centre does not jump to the pointer when the press is a little off.
    EXPECT_EQ(first->GetCenter(), centre + QPoint(60, 40));
    EXPECT_EQ(first->GetState(), (unsigned)CGeometry::eSELECTED);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(ed.spy->count(), 0) << "without Show there is no picker to write";

    // The left handle dragged past the centre stops at 11 pixels.
    CSizeHandle* left = first->SizeControl()->Handle(4);
    ASSERT_TRUE(left->IsVisible());
    const QPoint grip = left->GetPos();
    mouse(c, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(left->IsMouseOver());
    mouse(c, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(first->GetState(), (unsigned)CGeometry::eRESIZING);
    mouse(c, QEvent::MouseMove, first->GetCenter() + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    mouse(c, QEvent::MouseButtonRelease, first->GetCenter() + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    // The pointer ended 30 pixels beyond the centre, yet the box neither flips nor collapses. At
    // 11 it stays above the 10 pixels that corner handles need, so it can be pulled open again.
    EXPECT_EQ(first->GetRadius().x(), 11);
    EXPECT_EQ(finished.count(), 2);

    // A press far outside box and handles deselects without a signal.
    selected.clear();
    // This point is inside the picture, which starts at (5, 50), but far left of both boxes, so
    // the press hits nothing.
    mouse(c, QEvent::MouseButtonPress, QPoint(8, 60), Qt::LeftButton, Qt::LeftButton);
    mouse(c, QEvent::MouseButtonRelease, QPoint(8, 60), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(first->GetState(), (unsigned)CGeometry::eIDLE);
    EXPECT_EQ(selected.count(), 0);

    // Move() acts only on a selected geometry that is not hovered.
    const QPoint before = first->GetCenter();
    first->Move(QPoint(5, 0));
    EXPECT_EQ(first->GetCenter(), before);
}

// ---------------------------------------------------------------------------
// The window

TEST(GeometryPainterWindow, ControlsFollowTheSetAndChangesReachThePicker)
{
    Editor ed;
    CGeometryPainter* w = ed.painter.get();
    EXPECT_EQ(w->ViewWidth(), 700);
    EXPECT_EQ(w->ViewHeight(), 560);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Geometry Painter"));
    EXPECT_FALSE(w->Refresh()) << "hidden: nothing rendered";

    showAndDo(ed, [&] {
        EXPECT_EQ(w->Title()->text(), QStringLiteral("Struktur (Vignette)"));
        EXPECT_EQ(w->Picker(), &ed.picker);
        EXPECT_TRUE(w->Refresh());
        // An empty set: only add, display and finish.
        for (QWidget* off : std::initializer_list<QWidget*>{w->RoundnessSlider(), w->ResetButton(), w->InvertButton(),
                                                          w->DuplicateButton(), w->DeleteButton(), w->InvertAllButton(),
                                                          w->NextButton(), w->PreviousButton()})
            EXPECT_FALSE(off->isEnabled()) << off->toolTip().toStdString();
        for (QWidget* on : std::initializer_list<QWidget*>{w->AddPositiveButton(), w->AddNegativeButton(),
                                                         w->DisplayButton(0), w->DisplayButton(2), w->FinishButton()})
            EXPECT_TRUE(on->isEnabled());

        w->AddPositiveButton()->click();
        EXPECT_EQ(ed.spy->count(), 1);
        EXPECT_EQ(pickerValues(ed.picker)[0], 1.0f);
        EXPECT_FLOAT_EQ(w->StrengthSlider()->GetValueF(), 1.0f);
        EXPECT_FLOAT_EQ(w->RoundnessSlider()->GetValueF(), 0.5f);
        // OnUpdate is called directly, so the enabled states checked next do not depend on when
        // the event loop would get round to it.
        w->OnUpdate();
        EXPECT_TRUE(w->RoundnessSlider()->isEnabled());
        EXPECT_TRUE(w->DeleteButton()->isEnabled());
        EXPECT_FALSE(w->NextButton()->isEnabled()) << "one geometry: nothing to step to";

        // Dragging the strength slider: the view follows, the picker once on release.
        QSlider* knob = w->StrengthSlider()->Slider();
        // Setting the slider down makes the following setValue calls count as a drag. Letting it
        // up again is what emits the release, and only that writes the picker, so three values
        // cost one update.
        knob->setSliderDown(true);
        for (int v : {90, 70, 40})
            knob->setValue(v);
        EXPECT_EQ(ed.spy->count(), 1);
        EXPECT_NEAR(ed.canvas()->GetSelectedData().Strength, 0.4f, 0.011f);
        EXPECT_EQ(pickerValues(ed.picker)[5], 1.0f);
        knob->setSliderDown(false);
        EXPECT_EQ(ed.spy->count(), 2);
        EXPECT_NEAR(pickerValues(ed.picker)[5], 0.4f, 0.011f);

        w->AddNegativeButton()->click();
        w->DuplicateButton()->click();
        w->InvertAllButton()->click();
        // Two updates so far plus one for each of the three clicks. The modes went from 1, 2, 2 to
        // 2, 1, 1, and each geometry's mode is the first of its eight floats, at 0, 8 and 16.
        EXPECT_EQ(ed.spy->count(), 5);
        const std::vector<float> v = pickerValues(ed.picker);
        EXPECT_EQ(v[0], 2.0f);
        EXPECT_EQ(v[8], 1.0f);
        EXPECT_EQ(v[16], 1.0f);
        w->DeleteButton()->click();
        EXPECT_EQ(pickerValues(ed.picker)[16], 0.0f);

        // Display modes hand the floats to the engine only with the mouse inside.
        w->DisplayButton(2)->click();
        EXPECT_EQ(w->DisplayGeometriesMode(), 2);
        EXPECT_FALSE(ed.canvas()->GeometryFloatsHandedOn());
        // The enter event is sent by hand because a test has no real pointer over the window, and
        // the display mode alone does not hand the floats on.
        enter(w);
        EXPECT_TRUE(w->ShowGeometries());
        EXPECT_TRUE(ed.canvas()->GeometryFloatsHandedOn());
        EXPECT_EQ(ed.canvas()->GeometryFloats()[8], 1.0f);

        // A view of the window for the record.
        const QString dir = hdrtest::artefactDir(QStringLiteral("geometrypainter"));
        // artefactDir may return an empty path; then no picture is kept and the test goes on
        // without it.
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(QStringLiteral("geometry_painter.png")));
    });
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Canvas()->GetWorkingSize(), QSize(0, 0));
}

TEST(GeometryPainterWindow, ResetAsksAndNeedsAPicker)
{
    Editor ed;
    ed.picker.SetGeometry(1.0f, 0.2f, 0.2f, 0.5f, 0.5f, 1.0f, 0.3f, 0.5f, 0);
    QStringList asked;
    bool answer = false;
    // The answerer stands in for the message box, which would otherwise wait for a click. It
    // refers to asked and answer by reference, so changing answer later changes the next reply.
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        asked << r.title + QLatin1Char('|') + r.text;
        return answer;
    });
    ed.painter->OnReset();
    EXPECT_TRUE(asked.isEmpty()) << "without a picker nothing is asked";
    // With a null picker Show has to return without opening the window. No timer is waiting to
    // close it here, so a modal loop would never end.
    ed.painter->Show(nullptr, QStringLiteral("x"));
    EXPECT_FALSE(ed.painter->isVisible());

    showAndDo(ed, [&] {
        ed.painter->ResetButton()->click();
        EXPECT_EQ(asked, QStringList(QStringLiteral("Alle Geometrien löschen|Sollen alle Geometrien wirklich gelöscht werden?")));
        EXPECT_EQ(ed.spy->count(), 0) << "Nein changes nothing";
        EXPECT_EQ(ed.canvas()->GetNumGeometries(), 1u);
        answer = true;
        ed.painter->ResetButton()->click();
        EXPECT_EQ(ed.spy->count(), 1);
        EXPECT_EQ(ed.canvas()->GetNumGeometries(), 0u);
        EXPECT_EQ(pickerValues(ed.picker)[0], 0.0f);
    });
    // The answerer is set for the whole process, not for this editor. It must be removed before
    // the locals it refers to go out of scope, or a question in a later test would call into them.
    HDRDialogService::SetQuestionAnswerer(nullptr);
}

TEST(GeometryPainterWindow, ShortcutsComeFromTheirCategoryAndActOnlyWithTheMouseInside)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // No key for "displayAll": that shortcut is not made.
    f.write("[GeometryPainter]\ndeleteSelected=Del\nselectPrevious=PgUp\nselectNext=PgDown\ndisplayNone=1\n"
            "displaySelected=2\nmoveLeft=Qt::Key_Left\nmoveRight=Qt::Key_Right\nmoveUp=Qt::Key_Up\n"
            "moveDown=Qt::Key_Down\n");
    // The file has to be closed so that its buffered text is on disk before the helper reads it.
    f.close();
    CShortcutHelper helper(ini);
    Editor ed;
    ed.painter->EnableShortcuts(true);  // before CreateShortcuts: no effect, no crash
    ed.painter->CreateShortcuts(&helper);
    // Four move keys in the file give twelve shortcuts: 6 to 9 plain, 10 to 13 with Shift and 14
    // to 17 with Ctrl, each in the order left, right, up, down. Index 5 is the one without a key
    // and stays null.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(ed.painter->Shortcut(i) != nullptr, i != 5) << i;
    EXPECT_EQ(ed.painter->Shortcut(7)->key(), QKeySequence(Qt::Key_Right));
    EXPECT_EQ(ed.painter->Shortcut(11)->key(), QKeySequence(Qt::SHIFT | Qt::Key_Right));
    EXPECT_EQ(ed.painter->Shortcut(15)->key(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_FALSE(ed.painter->Shortcut(7)->autoRepeat());

    showAndDo(ed, [&] {
        ed.painter->AddPositiveButton()->click();
        const QPoint centre = ed.canvas()->Geometry(0)->GetCenter();
        // Emitting the signal skips the key handling and the enabled check of QShortcut. That
        // nothing moves therefore shows that the connected code itself looks for the mouse.
        Q_EMIT ed.painter->Shortcut(11)->activated();
        EXPECT_EQ(ed.canvas()->Geometry(0)->GetCenter(), centre) << "blocked until the mouse comes in";
        enter(ed.painter.get());
        Q_EMIT ed.painter->Shortcut(11)->activated();
        EXPECT_EQ(ed.canvas()->Geometry(0)->GetCenter(), centre + QPoint(5, 0));
        Q_EMIT ed.painter->Shortcut(14)->activated();
        // Shift moved the shape 5 pixels to the right; Ctrl with left now takes it 10 back, which
        // leaves it 5 left of where it began.
        EXPECT_EQ(ed.canvas()->Geometry(0)->GetCenter(), centre + QPoint(-5, 0));
        // Float 6 is the centre's x. The shape now stands at pixel 345, which is 340 from the
        // picture's left edge at 5, and that is divided by the width minus one, 689.
        EXPECT_NEAR(pickerValues(ed.picker)[6], 340.0f / 689.0f, 1e-5f);
        Q_EMIT ed.painter->Shortcut(0)->activated();
        EXPECT_FALSE(ed.canvas()->IsGeometryInUse());
    });
}
