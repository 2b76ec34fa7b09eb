// The geometry record, its shapes and size handles (see hdrgeometry.h).
#include "painter/hdrgeometry.h"

#include "painter/hdrgeometrypainter.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrpositionpicker.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// Edges are inclusive here: a rectangle whose left and right coincide still counts as valid, and
// only crossed edges fail.
bool isValid(const Helper::SRangedRect<int>& r)
{
    return r.Left() <= r.Right() && r.Top() <= r.Bottom();
}

// Unlike a half-open test, a point exactly on the right or bottom edge is inside, so a press on
// the outline itself still counts as a hit.
bool containsEdgesIncluded(const Helper::SRangedRect<int>& r, const QPoint& p)
{
    return p.x() >= r.Left() && p.x() <= r.Right() && p.y() >= r.Top() && p.y() <= r.Bottom();
}

// Integer part of the distance between two points.
int distance(const QPoint& a, const QPoint& b)
{
    // The cast drops the fraction, so a test such as distance <= 10 reaches almost 11 pixels: an
    // offset of (8, 7) is 10.63 long and counts as 10.
    return (int)QLineF(a, b).length();
}

const QPoint mousePos(const QMouseEvent* e)
{
    return e->position().toPoint();
}
}  // namespace

// ---------------------------------------------------------------------------
// SGeometryData

SGeometryData::SGeometryData()
{
    Reset();
}

// The zero centre is the image's top left corner, not its middle; SetDefaultPosition supplies the
// middle when a slot is taken into use.
void SGeometryData::Reset()
{
    uiMode = eNONE;
    RadiusX = 0.0f;
    RadiusY = 0.0f;
    Sharpness = 0.0f;
    Roundness = 0.0f;
    Strength = 0.0f;
    CenterX = 0.0f;
    CenterY = 0.0f;
}

float SGeometryData::ModeFloat() const
{
    return uiMode == ePOSITIVE ? 1.0f : (uiMode == eNEGATIVE ? 2.0f : 0.0f);
}

// ---------------------------------------------------------------------------
// CSizeHandle

CSizeHandle::CSizeHandle(CSizeControl* control, unsigned int alignment) : m_pControl(control), m_uiAlignment(alignment)
{
    Reset();
}

// Leaves the handle hidden, and a hidden handle ignores press, move and release, so it stays inert
// until Update finds room for it.
void CSizeHandle::Reset()
{
    m_bVisible = false;
    m_bMouseOver = false;
    m_bActive = false;
    m_Pos = QPoint();
    m_DragOffset = QPoint();
}

// Starts from hidden, so an early return on an invalid box or frame leaves the handle off. The
// hover and drag flags are not touched here; IsActive and IsMouseOver mask them while the handle
// is hidden.
void CSizeHandle::Update()
{
    m_bVisible = false;
    const CGeometry* g = m_pControl->Geometry();
    const Helper::SRangedRect<int> D = g->GetDimension();
    const Helper::SRangedRect<int> F = g->GetImageFrame();
    if (!isValid(D) || !isValid(F))
        return;
    const QPoint C = g->GetCenter();

    // Both coordinates start at the centre, which is what a side handle keeps on the axis it has
    // no bit for. That axis needs a longer half of more than 42 pixels, so a box with halves of 30
    // shows its corners but no side middles.
    int x = C.x(), y = C.y();
    bool roomX = false, roomY = false;
    if (m_uiAlignment & eLEFT)
    {
        x = D.Left();
        // An edge lying on the image's edge needs more room. With the centre at 100 and the box's
        // left at 85 there are 15 pixels: enough for the usual 10, but not for 22 if the frame
        // also starts at 85.
        roomX = C.x() - D.Left() >= (D.Left() == F.Left() ? 22 : 10);
    }
    else if (m_uiAlignment & eRIGHT)
    {
        x = D.Right();
        roomX = D.Right() - C.x() >= (D.Right() == F.Right() ? 22 : 10);
    }
    else
        roomX = std::max(D.Right() - C.x(), C.x() - D.Left()) > 42;

    // The vertical axis follows the same rules with its own bits and edges.
    if (m_uiAlignment & eTOP)
    {
        y = D.Top();
        roomY = C.y() - D.Top() >= (D.Top() == F.Top() ? 22 : 10);
    }
    else if (m_uiAlignment & eBOTTOM)
    {
        y = D.Bottom();
        roomY = D.Bottom() - C.y() >= (D.Bottom() == F.Bottom() ? 22 : 10);
    }
    else
        roomY = std::max(D.Bottom() - C.y(), C.y() - D.Top()) > 42;

    // The position is stored even when the handle ends up hidden, so code that reads m_Pos
    // directly has to check visibility first. GetPos does this itself.
    m_Pos = QPoint(x, y);
    m_bVisible = roomX && roomY;
}

void CSizeHandle::Draw(QPainter& painter) const
{
    if (!m_bVisible)
        return;
    painter.save();
    painter.setBrush(QBrush(m_bMouseOver ? QColor(255, 255, 255) : QColor(160, 160, 160), Qt::SolidPattern));
    painter.setPen(QPen(QColor(32, 32, 32), 1, Qt::SolidLine));
    // The signs mirror the corner shape so that its two long arms run along the edges of the box,
    // away from the corner. The default branch takes the left and right handles.
    switch (m_uiAlignment)
    {
    case eLEFT | eTOP:
        DrawCorner(painter, 1, 1);
        break;
    case eRIGHT | eTOP:
        DrawCorner(painter, -1, 1);
        break;
    case eRIGHT | eBOTTOM:
        DrawCorner(painter, -1, -1);
        break;
    case eLEFT | eBOTTOM:
        DrawCorner(painter, 1, -1);
        break;
    case eTOP:
    case eBOTTOM:
        DrawSide(painter, true);
        break;
    default:
        DrawSide(painter, false);
        break;
    }
    painter.restore();
}

void CSizeHandle::DrawCorner(QPainter& painter, int sx, int sy) const
{
    // Outline of an L for the top left corner: the arms reach 9 pixels right and down, and the
    // shape extends 3 pixels outwards. Multiplying by sx and sy flips it, so (7, -3) becomes (-7,
    // -3) at the top right.
    static const int xs[11] = {-1, 7, 9, 9, 7, 3, 3, 1, -1, -3, -3};
    static const int ys[11] = {-3, -3, -1, 1, 3, 3, 7, 9, 9, 7, -1};
    QPoint points[11];
    for (int i = 0; i < 11; ++i)
        points[i] = m_Pos + QPoint(xs[i] * sx, ys[i] * sy);
    GUI::DrawPolygon(painter, points, 11);
}

void CSizeHandle::DrawSide(QPainter& painter, bool bHorizontal) const
{
    // A bar of 18 by 6 pixels with cut corners, centred on the handle; the vx and vy tables hold
    // the same bar upright.
    static const int hx[8] = {-9, -7, 7, 9, 9, 7, -7, -9};
    static const int hy[8] = {-1, -3, -3, -1, 1, 3, 3, 1};
    static const int vx[8] = {-3, -1, 1, 3, 3, 1, -1, -3};
    static const int vy[8] = {-7, -9, -9, -7, 7, 9, 9, 7};
    QPoint points[8];
    for (int i = 0; i < 8; ++i)
        points[i] = m_Pos + (bHorizontal ? QPoint(hx[i], hy[i]) : QPoint(vx[i], vy[i]));
    GUI::DrawPolygon(painter, points, 8);
}

int CSizeHandle::GetHitDistance() const
{
    // Half the gap minus one keeps the grab areas of two neighbours apart until the lower limit
    // takes over: a gap of 44 gives 21, a gap of 15 gives 6 and is raised to 10. With nothing to
    // measure against, the distance is INT_MAX and the result is 30.
    const int d = m_pControl->Geometry()->GetMinHandleDistance(m_uiAlignment);
    return Helper::MathClamp(d / 2 - 1, 10, 30);
}

// Does not look at visibility; the callers check that first, because m_Pos of a hidden handle may
// be out of date.
bool CSizeHandle::IsHitting(const QPoint& p) const
{
    return distance(p, m_Pos) <= GetHitDistance();
}

void CSizeHandle::OnMousePressEvent(const QMouseEvent* e)
{
    if (!m_bVisible || e->button() != Qt::LeftButton)
        return;
    const QPoint p = mousePos(e);
    if (m_bMouseOver || IsHitting(p))
    {
        m_bActive = true;
        // Remembers where inside its grab area the handle was caught, so it does not jump to the
        // pointer on the first move.
        m_DragOffset = p - m_Pos;
    }
}

void CSizeHandle::OnMouseMoveEvent(const QMouseEvent* e)
{
    if (!m_bVisible)
        return;
    CGeometry* g = m_pControl->Geometry();
    const Helper::SRangedRect<int> F = g->GetImageFrame();
    if (!isValid(F))
        return;
    // Where the handle itself should be: grabbed 3 pixels to its right, it stays 3 pixels left of
    // the pointer. Without a drag the offset is zero and this is the pointer position.
    const QPoint p = mousePos(e) - m_DragOffset;
    if (m_bActive)
    {
        const QPoint C = g->GetCenter();
        // Starts from the current radius because SetRadius writes both axes; a side handle changes
        // one and passes the other back in whole pixels.
        QPoint r = g->GetRadius();
        // The radius is measured from the fixed centre, so the opposite edge moves as well. With
        // the centre at 200, a pointer at 150 gives 50; at 195, or beyond the centre at 230, the
        // minimum of 11 applies.
        if (m_uiAlignment & eLEFT)
            r.setX(std::max(C.x() - p.x(), CGeometry::iMIN_RADIUS));
        else if (m_uiAlignment & eRIGHT)
            r.setX(std::max(p.x() - C.x(), CGeometry::iMIN_RADIUS));
        if (m_uiAlignment & eTOP)
            r.setY(std::max(C.y() - p.y(), CGeometry::iMIN_RADIUS));
        else if (m_uiAlignment & eBOTTOM)
            r.setY(std::max(p.y() - C.y(), CGeometry::iMIN_RADIUS));
        // Changes only the record. The handle's own position follows at the next Update.
        g->SetRadius(r);
    }
    else if (e->buttons() == Qt::NoButton)
        m_bMouseOver = g->IsHittingFrame(p) && IsHitting(p);
}

void CSizeHandle::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!m_bVisible || e->button() != Qt::LeftButton)
        return;
    // Hover is cleared too; CGeometry passes the same event on as a move afterwards, which tests
    // it afresh.
    m_bMouseOver = false;
    m_bActive = false;
    m_DragOffset = QPoint();
}

void CSizeHandle::OnLeaveEvent(const QEvent* /*e*/)
{
    // Only the highlight goes. An active drag keeps its flag and offset, so it can continue
    // outside the view.
    m_bMouseOver = false;
}

// ---------------------------------------------------------------------------
// CSizeControl

CSizeControl::CSizeControl(CGeometry* geometry) : m_pGeometry(geometry)
{
    // Sums of the alignment bits: 3 is left and top, 6 top and right, 12 right and bottom, 9
    // bottom and left, then the four sides. Drawing follows this order, so side handles are
    // painted over corners where they overlap.
    static const unsigned int alignments[iHANDLES] = {3, 6, 12, 9, 1, 2, 4, 8};
    for (int i = 0; i < iHANDLES; ++i)
        m_apHandles[i] = new CSizeHandle(this, alignments[i]);
}

CSizeControl::~CSizeControl()
{
    for (CSizeHandle*& h : m_apHandles)
    {
        delete h;
        h = nullptr;
    }
}

void CSizeControl::Reset()
{
    for (CSizeHandle* h : m_apHandles)
        h->Reset();
}

void CSizeControl::Update()
{
    for (CSizeHandle* h : m_apHandles)
        h->Update();
}

void CSizeControl::Draw(QPainter& painter) const
{
    for (CSizeHandle* h : m_apHandles)
        h->Draw(painter);
}

void CSizeControl::OnMousePressEvent(const QMouseEvent* e)
{
    for (CSizeHandle* h : m_apHandles)
        h->OnMousePressEvent(e);
}

void CSizeControl::OnMouseMoveEvent(const QMouseEvent* e)
{
    for (CSizeHandle* h : m_apHandles)
        h->OnMouseMoveEvent(e);
}

void CSizeControl::OnMouseReleaseEvent(const QMouseEvent* e)
{
    for (CSizeHandle* h : m_apHandles)
        h->OnMouseReleaseEvent(e);
}

void CSizeControl::OnLeaveEvent(const QEvent* e)
{
    for (CSizeHandle* h : m_apHandles)
        h->OnLeaveEvent(e);
}

bool CSizeControl::IsActive() const
{
    return std::any_of(std::begin(m_apHandles), std::end(m_apHandles), [](const CSizeHandle* h) { return h->IsActive(); });
}

bool CSizeControl::IsMouseOver() const
{
    return std::any_of(std::begin(m_apHandles), std::end(m_apHandles),
                       [](const CSizeHandle* h) { return h->IsMouseOver(); });
}

// Works on the pointer position alone, without the hover flags, so it also answers for a press
// that no move came before.
bool CSizeControl::IsHitting(const QPoint& p) const
{
    return std::any_of(std::begin(m_apHandles), std::end(m_apHandles),
                       [&](const CSizeHandle* h) { return h->IsVisible() && h->IsHitting(p); });
}

int CSizeControl::GetMinHandleDistance(unsigned int alignment) const
{
    // Remains INT_MAX when no handle of this alignment is visible, which GetHitDistance turns into
    // its upper limit.
    int d = INT_MAX;
    const QPoint C = m_pGeometry->GetCenter();
    for (const CSizeHandle* h : m_apHandles)
    {
        if (!h->IsVisible() || h->GetAlignment() != alignment)
            continue;
        // The centre takes part with alignment 0, so it shares a line with side handles but never
        // with corners. Example for the top left corner with halves of 50 and 45: the top middle
        // is 50 away, the left middle 45, so the result is 45 and the hit distance 21.
        d = DetermineMinDistane(d, alignment, 0, h->GetPos(), C);
        for (const CSizeHandle* o : m_apHandles)
            if (o != h && o->IsVisible() && o->GetAlignment() != alignment)
                d = DetermineMinDistane(d, alignment, o->GetAlignment(), o->GetPos(), h->GetPos());
    }
    return d;
}

int CSizeControl::DetermineMinDistane(int d, unsigned int a, unsigned int b, const QPoint& p, const QPoint& q) const
{
    // Mask 10 keeps the top and bottom bits: equal bits mean the same row, where the horizontal
    // gap counts. Mask 5 keeps left and right in the same way for columns. Points that share
    // neither leave d unchanged.
    if ((a & 10u) == (b & 10u))
        d = std::min(d, std::abs(p.x() - q.x()));
    if ((a & 5u) == (b & 5u))
        d = std::min(d, std::abs(p.y() - q.y()));
    return std::max(d, 0);
}

// ---------------------------------------------------------------------------
// CGeometry: record

CGeometry::CGeometry(CGeometryLabel* canvas, unsigned int index) : QObject(nullptr), m_uiIndex(index), m_pCanvas(canvas)
{
    // Must exist before Reset, which resets the handles through it. The QObject has no parent, so
    // whoever creates the geometry has to delete it.
    m_pSizeControl = new CSizeControl(this);
    Reset();
}

CGeometry::~CGeometry()
{
    delete m_pSizeControl;
}

// Returns to idle without a signal; index and canvas stay.
void CGeometry::Reset()
{
    m_uiState = eIDLE;
    m_DragOffset = QPoint();
    m_Data.Reset();
    m_pSizeControl->Reset();
}

void CGeometry::SetDefaults(bool bPositive)
{
    Reset();
    m_Data.uiMode = bPositive ? SGeometryData::ePOSITIVE : SGeometryData::eNEGATIVE;
    // The radius is half the extent, so a quarter gives a box of half the image: on 800 x 600
    // pixels, 400 x 300 around the middle.
    m_Data.RadiusX = 0.25f;
    m_Data.RadiusY = 0.25f;
    m_Data.Sharpness = 0.5f;
    m_Data.Roundness = 0.5f;
    m_Data.Strength = 1.0f;
    SetDefaultPosition();
}

void CGeometry::SetDefaultPosition()
{
    m_Data.CenterX = 0.5f;
    m_Data.CenterY = 0.5f;
}

void CGeometry::SetData(const SGeometryData& data)
{
    m_Data = data;
}

void CGeometry::CopyData(const CGeometry& other)
{
    // Runs before the other record is read, so the source must be a different geometry; copying
    // from itself would leave an empty slot.
    Reset();
    m_Data = other.m_Data;
}

void CGeometry::GetData(float* values) const
{
    // Slot 31 fills floats 248 to 255, the last of the 256-float array; a higher index would write
    // past its end.
    if (!values || m_uiIndex >= 32)
        return;
    const bool all = m_pCanvas && m_pCanvas->DisplayGeometriesMode() == 2;
    // The slot's floats are left untouched in this case, so the caller has to fill the array with
    // its neutral values beforehand.
    if (!all && !IsActive())
        return;
    float* v = values + 8 * m_uiIndex;
    v[0] = m_Data.ModeFloat();
    v[1] = m_Data.RadiusX;
    v[2] = m_Data.RadiusY;
    v[3] = m_Data.Sharpness;
    v[4] = m_Data.Roundness;
    v[5] = m_Data.Strength;
    v[6] = m_Data.CenterX;
    v[7] = m_Data.CenterY;
}

// Unlike the array form, this writes whether or not the geometry is active, and an unused slot is
// written with mode 0.
void CGeometry::GetData(HDRPositionPicker* picker) const
{
    if (!picker)
        return;
    picker->SetGeometry(m_Data.ModeFloat(), m_Data.RadiusX, m_Data.RadiusY, m_Data.Sharpness, m_Data.Roundness,
                        m_Data.Strength, m_Data.CenterX, m_Data.CenterY, m_uiIndex);
}

void CGeometry::SetData(const HDRPositionPicker* picker)
{
    // Comes before the null check, so a missing picker leaves a free, idle slot instead of the old
    // record.
    Reset();
    if (!picker)
        return;
    float v[8] = {};
    picker->GetGeometry(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], m_uiIndex);
    const int mode = Helper::MathRound(v[0]);
    m_Data.uiMode = mode == 1 ? SGeometryData::ePOSITIVE : (mode == 2 ? SGeometryData::eNEGATIVE : SGeometryData::eNONE);
    m_Data.RadiusX = v[1];
    m_Data.RadiusY = v[2];
    m_Data.Sharpness = v[3];
    m_Data.Roundness = v[4];
    m_Data.Strength = v[5];
    m_Data.CenterX = v[6];
    m_Data.CenterY = v[7];
}

// ---------------------------------------------------------------------------
// CGeometry: interaction

void CGeometry::Select(bool bSelect)
{
    if (bSelect)
    {
        // Set before the signal, so a receiver already sees the geometry as selected. Deselecting
        // sends no signal.
        m_uiState = eSELECTED;
        Q_EMIT SigSelectionChanged();
    }
    else
        m_uiState = eIDLE;
}

void CGeometry::Select()
{
    // Takes only an idle geometry. This keeps a repeated call from signalling again or from ending
    // a move or resize in progress.
    if (m_uiState == eIDLE)
        Select(true);
}

void CGeometry::Deselect()
{
    // Also breaks off a running move or resize, without SigUpdateGeometry.
    if (m_uiState != eIDLE)
        Select(false);
}

void CGeometry::Resizing(bool bResizing)
{
    m_uiState = bResizing ? eRESIZING : eSELECTED;
}

void CGeometry::Drag(bool bDrag, const QPoint& p)
{
    if (bDrag)
    {
        m_uiState = eMOVING;
        // Keeps the gap between pointer and centre: pressed at (210, 105) with the centre at (200,
        // 100), the offset is (10, 5), and a pointer at (260, 125) later puts the centre at (250,
        // 120).
        m_DragOffset = p - GetCenter();
    }
    else
    {
        m_uiState = eSELECTED;
        m_DragOffset = QPoint();
    }
}

Helper::SRangedRect<int> CGeometry::GetImageFrame() const
{
    return m_pCanvas ? m_pCanvas->GetImageFrame() : Helper::SRangedRect<int>();
}

QPoint CGeometry::GetCenter() const
{
    const Helper::SRangedRect<int> F = GetImageFrame();
    if (F.IsEmpty())
        return QPoint();
    // With a frame starting at 6 and 500 wide, a centre of 0.5 gives 6 + 250 = 256. The clamp
    // below keeps rounding at the far edge within the frame's own range.
    const int x = F.Left() + Helper::MathRound(m_Data.CenterX * (float)F.Width());
    const int y = F.Top() + Helper::MathRound(m_Data.CenterY * (float)F.Height());
    return QPoint(Helper::MathClamp(x, F.GetXRange().Min(), F.GetXRange().Max()),
                  Helper::MathClamp(y, F.GetYRange().Min(), F.GetYRange().Max()));
}

QPoint CGeometry::GetRadius() const
{
    const Helper::SRangedRect<int> F = GetImageFrame();
    if (F.IsEmpty())
        return QPoint();
    // Limited by the frame's size only, not by the distance from the centre to the edge.
    return QPoint(Helper::MathClamp(Helper::MathRound(m_Data.RadiusX * (float)F.Width()), 0, F.Width()),
                  Helper::MathClamp(Helper::MathRound(m_Data.RadiusY * (float)F.Height()), 0, F.Height()));
}

Helper::SRangedRect<int> CGeometry::GetDimension() const
{
    const Helper::SRangedRect<int> F = GetImageFrame();
    Helper::SRangedRect<int> D;
    if (F.IsEmpty())
        return D;
    D.CopyRange(F);
    const QPoint c = GetCenter(), r = GetRadius();
    // Centre plus and minus radius: centre (256, 200) and radius (125, 100) give 131 to 381 across
    // and 100 to 300 down. With an empty frame the default rectangle is returned earlier.
    D.Set(c.x() - r.x(), c.y() - r.y(), c.x() + r.x(), c.y() + r.y());
    return D;
}

void CGeometry::SetPos(const QPoint& p)
{
    const Helper::SRangedRect<int> F = GetImageFrame();
    if (F.IsEmpty())
        return;
    // The inverse of GetCenter: (256 - 6) / 500 is 0.5 again. The empty-frame check above also
    // prevents a division by zero.
    m_Data.CenterX = (float)(p.x() - F.Left()) / (float)F.Width();
    m_Data.CenterY = (float)(p.y() - F.Top()) / (float)F.Height();
}

void CGeometry::SetRadius(const QPoint& r)
{
    const Helper::SRangedRect<int> F = GetImageFrame();
    if (F.IsEmpty())
        return;
    // Negative radii become 0. The 11-pixel minimum belongs to the handles and is not applied
    // here.
    m_Data.RadiusX = std::max((float)r.x() / (float)F.Width(), 0.0f);
    m_Data.RadiusY = std::max((float)r.y() / (float)F.Height(), 0.0f);
}

void CGeometry::Move(const QPoint& offset)
{
    // Ignored while a drag or resize runs. The shift is not signalled, so the caller has to pass
    // the change on.
    if (m_uiState == eSELECTED)
        SetPos(GetCenter() + offset);
}

int CGeometry::GetMinHandleDistance(unsigned int alignment) const
{
    return m_pSizeControl->GetMinHandleDistance(alignment);
}

bool CGeometry::IsHittingFrame(const QPoint& p) const
{
    return m_pCanvas && m_pCanvas->IsHittingFrame(p);
}

bool CGeometry::IsHittingCenter(const QPoint& p) const
{
    // Counts only while idle or hovered; once selected, the box and the handles decide instead.
    return IsHittingFrame(p) && IsCenterHitEnabled() && distance(p, GetCenter()) <= iCENTER_HIT;
}

bool CGeometry::IsHittingDimension(const QPoint& p) const
{
    const Helper::SRangedRect<int> D = GetDimension();
    // Tests the bounding box, so its corners count even where the drawn shape is rounded.
    return isValid(D) && containsEdgesIncluded(D, p);
}

bool CGeometry::IsHitting(const QPoint& p) const
{
    // Handles reach beyond the box, so a highlighted one counts as a hit even with the pointer
    // outside.
    return m_pSizeControl->IsMouseOver() || IsHittingDimension(p);
}

void CGeometry::OnMousePressEvent(const QMouseEvent* e, bool bForce)
{
    if (!IsInUse() || e->button() != Qt::LeftButton)
        return;
    const QPoint p = mousePos(e);
    // A press selects only a geometry that an earlier move has marked as hovered. The others are
    // deselected first, because the reverse order could undo the new selection. The event is then
    // handled again so that the same press can start a drag.
    if (m_uiState == eHOVERED)
    {
        if (m_pCanvas)
            m_pCanvas->DeselectGeometries();
        Select(true);
        OnMousePressEvent(e, true);
        return;
    }
    if (m_uiState != eSELECTED)
        return;
    // bForce skips this test for a press that has just selected the geometry: the centre reacts
    // within 30 pixels, so with a radius of 11 a press 25 pixels away lies outside the box and
    // would deselect it at once.
    if (!bForce && !m_pSizeControl->IsHitting(p) && !IsHitting(p))
    {
        Select(false);
        return;
    }
    // Handles are asked first, so a press where a handle overlaps the box resizes; anything else
    // moves the whole geometry.
    m_pSizeControl->OnMousePressEvent(e);
    if (m_pSizeControl->IsActive())
        Resizing(true);
    else
        Drag(true, p);
}

void CGeometry::OnMouseMoveEvent(const QMouseEvent* e)
{
    if (!IsInUse())
        return;
    const QPoint p = mousePos(e);
    switch (m_uiState)
    {
    case eIDLE:
    case eHOVERED:
        // With a button held the state is frozen, so dragging one geometry across another's centre
        // does not highlight it.
        if (e->buttons() == Qt::NoButton)
            m_uiState = IsHittingCenter(p) ? eHOVERED : eIDLE;
        break;
    case eSELECTED:
    case eRESIZING:
        // Serves two purposes: while selected the handles update their highlight, while resizing
        // the grabbed one sets the radius.
        m_pSizeControl->OnMouseMoveEvent(e);
        break;
    case eMOVING:
        SetPos(p - m_DragOffset);
        break;
    default:
        break;
    }
}

void CGeometry::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!IsInUse())
        return;
    // The handles let go before the state changes, so the move event replayed below can only
    // refresh hover and not resize any further.
    m_pSizeControl->OnMouseReleaseEvent(e);
    const bool left = e->button() == Qt::LeftButton;
    if (m_uiState == eMOVING && left)
    {
        // Back to selected first, then the replay, then the signal, so receivers find a finished
        // state. The signal also comes after a press and release without movement.
        Drag(false);
        OnMouseMoveEvent(e);
        Q_EMIT SigUpdateGeometry();
    }
    else if (m_uiState == eRESIZING && left)
    {
        Resizing(false);
        OnMouseMoveEvent(e);
        Q_EMIT SigUpdateGeometry();
    }
    else
        OnMouseMoveEvent(e);
}

void CGeometry::OnLeaveEvent(const QEvent* e)
{
    m_pSizeControl->OnLeaveEvent(e);
}

void CGeometry::Update()
{
    // Handles store their positions, so this has to run after a change of the record or the frame,
    // before they are drawn or hit-tested.
    if (IsInUse())
        m_pSizeControl->Update();
}

// ---------------------------------------------------------------------------
// CGeometry: drawing

QColor CGeometry::GetColor() const
{
    switch (m_Data.uiMode)
    {
    case SGeometryData::ePOSITIVE:
        return QColor(128, 255, 128);
    case SGeometryData::eNEGATIVE:
        return QColor(255, 128, 128);
    default:
        return QColor(0, 0, 0);
    }
}

QColor CGeometry::GetLineColor() const
{
    // Black stands for no line: DrawBoundery and DrawDimension return on it, so an idle geometry
    // shows only its centre marker.
    return IsActive() ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QPainter::CompositionMode CGeometry::GetLineCompositionMode(const QPainter& painter) const
{
    // White in difference mode inverts the picture underneath, which keeps the lines visible on
    // light and dark areas. A hovered geometry gets plain white lines.
    return IsSelected() ? QPainter::CompositionMode_Difference : painter.compositionMode();
}

void CGeometry::OnPaint(QPainter& painter) const
{
    if (!IsInUse() || !m_pCanvas || !m_pCanvas->ShowGeometries())
        return;
    painter.save();
    // Painted from back to front, so the handles end up on top of the lines and the marker.
    DrawBoundery(painter);
    DrawDimension(painter);
    DrawCenter(painter);
    DrawSizeControls(painter);
    painter.restore();
}

void CGeometry::DrawBoundery(QPainter& painter) const
{
    const QColor line = GetLineColor();
    if (line == QColor(0, 0, 0))
        return;
    const Helper::SRangedRect<int> D = GetDimension();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(GetLineCompositionMode(painter));
    // Dashes scale with the side: 1/64 of it drawn, 1/32 left free. A side of 320 pixels gets 5 on
    // and 10 off, so the number of dashes stays about the same at any size. A side without length
    // keeps a solid pen.
    auto dashed = [&](int length) {
        QPen pen(line, 1);
        if (length > 0)
            pen.setDashPattern({(qreal)length * 0.015625, (qreal)length * 0.03125});
        return pen;
    };
    painter.setPen(dashed(D.Width()));
    painter.drawLine(D.Left(), D.Top(), D.Right(), D.Top());
    painter.drawLine(D.Right(), D.Bottom(), D.Left(), D.Bottom());
    painter.setPen(dashed(D.Height()));
    painter.drawLine(D.Left(), D.Top(), D.Left(), D.Bottom());
    painter.drawLine(D.Right(), D.Bottom(), D.Right(), D.Top());
    painter.restore();
}

void CGeometry::DrawDimension(QPainter& painter) const
{
    const QColor line = GetLineColor();
    if (line == QColor(0, 0, 0) || GetImageFrame().IsEmpty())
        return;
    const Helper::SRangedRect<int> D = GetDimension();
    const QPoint C = GetCenter();
    painter.save();
    painter.setPen(QPen(line, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(GetLineCompositionMode(painter));
    // All four lines start at the centre, so the dot pattern spreads outwards evenly from there.
    painter.drawLine(C, QPoint(D.Left(), C.y()));
    painter.drawLine(C, QPoint(D.Right(), C.y()));
    painter.drawLine(C, QPoint(C.x(), D.Top()));
    painter.drawLine(C, QPoint(C.x(), D.Bottom()));
    painter.restore();
}

void CGeometry::DrawCenter(QPainter& painter) const
{
    QColor fill = GetColor(), ring(0, 0, 0);
    if (!IsActive())
    {
        // The clock is read at painting time, so an idle marker changes colour only as often as
        // the canvas repaints. Active geometries skip this and keep a steady colour.
        const float t = m_pCanvas ? m_pCanvas->FlashClock() : 0.0f;
        fill = Helper::MathCycle(QColor(64, 64, 64), GetColor(), Helper::MathLimitToMax(t, 2000.0f, 0.0f));
        ring = Helper::MathCycle(QColor(0, 0, 0), QColor(128, 128, 128), Helper::MathLimitToMax(t, 2000.0f, 0.5f));
    }
    const QPoint C = GetCenter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    // Three discs on top of each other: of the ring disc only the rim outside radius 4 remains
    // visible, and the innermost one is a lighter core.
    GUI::DrawEllipse(painter, C, 5);
    painter.setBrush(fill);
    GUI::DrawEllipse(painter, C, 4);
    painter.setBrush(fill.lighter(120));
    GUI::DrawEllipse(painter, C, 2);
    painter.restore();
}

void CGeometry::DrawSizeControls(QPainter& painter) const
{
    // Handles are left out while the geometry is being moved.
    if (m_uiState == eSELECTED || m_uiState == eRESIZING)
        m_pSizeControl->Draw(painter);
}
