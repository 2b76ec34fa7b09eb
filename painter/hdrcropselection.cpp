// The crop window's selection and its handles (see hdrcropselection.h).
#include "painter/hdrcropselection.h"

#include "engine/core/RV_settings.h"
#include "model/cropdata.h"
#include "painter/hdrcropwindow.h"
#include "widgets/TW_Global.h"

#include <QEvent>
#include <QLine>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

using Helper::MathClamp;
using Helper::MathRound;

// ---------------------------------------------------------------------------
// CCropHandle

CCropHandle::CCropHandle(CCropSelection* selection) : m_pSelection(selection)
{
    Reset();
}

// The alignment is kept: it is assigned once, when the selection creates its handles. A reset
// handle ignores the mouse and is not drawn until CCropSelection::Update enables it again.
void CCropHandle::Reset()
{
    m_bEnabled = false;
    m_bHover = false;
    m_bActive = false;
    m_Pos = QPoint(0, 0);
    m_Offset = QPoint(0, 0);
}

// The hit area is a circle around the handle position with its rim included, not the drawn shape.
bool CCropHandle::IsHitting(const QPoint& pos) const
{
    if (!m_bEnabled)
        return false;
    const double dx = pos.x() - m_Pos.x();
    const double dy = pos.y() - m_Pos.y();
    return std::sqrt(dx * dx + dy * dy) <= (double)iHIT_DISTANCE;
}

// The centre handle reacts on the whole selection area, so the selection can be dragged from
// anywhere inside it. It can therefore hover together with a border handle, and a press then
// activates both; GetActiveHandle settles which one counts.
bool CCropHandle::hoverAt(const QPoint& pos) const
{
    if (m_uiAlignment == eCENTER)
        return m_pSelection->IsHitting(pos);
    return IsHitting(pos);
}

// A press counts only if an earlier move has set the hover state. The offset keeps the handle from
// jumping to the pointer: with the handle at (100, 100) and a press at (104, 97) it is (4, -3), so
// a move to (114, 97) aims at (110, 100).
void CCropHandle::OnMousePressEvent(const QMouseEvent* e)
{
    if (!m_bEnabled || !m_bHover || e->button() != Qt::LeftButton)
        return;
    m_bActive = true;
    m_Offset = e->position().toPoint() - m_Pos;
}

void CCropHandle::OnMouseMoveEvent(const QMouseEvent* e)
{
    // Hover is frozen while a button is down, so a drag passing over other handles does not light
    // them up.
    if (!m_bEnabled || m_bActive || e->buttons() != Qt::NoButton)
        return;
    m_bHover = hoverAt(e->position().toPoint());
}

void CCropHandle::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!m_bEnabled || e->button() != Qt::LeftButton)
        return;
    m_bHover = false;
    m_bActive = false;
    m_Offset = QPoint(0, 0);
    // Hover is worked out again at once, as otherwise it would stay off until the next mouse move.
    m_bHover = hoverAt(e->position().toPoint());
}

void CCropHandle::OnLeaveEvent(const QEvent* /*e*/)
{
    if (!m_bEnabled)
        return;
    m_bHover = false;
    m_bActive = false;
    m_Offset = QPoint(0, 0);
}

void CCropHandle::OnPaint(QPainter& painter)
{
    if (!m_bEnabled || m_uiAlignment == eCENTER)
        return;
    QPen pen(m_bHover ? QColor(64, 64, 64) : QColor(32, 32, 32));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(QBrush(m_bHover ? QColor(255, 255, 255) : QColor(160, 160, 160), Qt::SolidPattern));
    // Corners are tested before sides because a corner also contains the single side bits and
    // would otherwise be drawn as a bar.
    const unsigned int a = m_uiAlignment;
    if ((a & (eLEFT | eTOP)) == (eLEFT | eTOP))
        DrawCorner(painter, 1, 1);
    else if ((a & (eTOP | eRIGHT)) == (eTOP | eRIGHT))
        DrawCorner(painter, -1, 1);
    else if ((a & (eRIGHT | eBOTTOM)) == (eRIGHT | eBOTTOM))
        DrawCorner(painter, -1, -1);
    else if ((a & (eLEFT | eBOTTOM)) == (eLEFT | eBOTTOM))
        DrawCorner(painter, 1, -1);
    else if (a & (eLEFT | eRIGHT))
        DrawSide(painter, false);
    else if (a & (eTOP | eBOTTOM))
        DrawSide(painter, true);
}

// The table holds the top left corner, whose arms point right and down into the selection. The
// signs mirror it for the others: with signX = -1 the point (9, -1) becomes (-9, -1), so the arm
// points left.
void CCropHandle::DrawCorner(QPainter& painter, int signX, int signY)
{
    static const int corner[11][2] = {{-1, -3}, {7, -3}, {9, -1}, {9, 1}, {7, 3}, {3, 3},
                                      {3, 7},   {1, 9},  {-1, 9}, {-3, 7}, {-3, -1}};
    QPoint points[11];
    for (int i = 0; i < 11; ++i)
        points[i] = m_Pos + QPoint(corner[i][0] * signX, corner[i][1] * signY);
    GUI::DrawPolygon(painter, points, 11);
}

void CCropHandle::DrawSide(QPainter& painter, bool horizontal)
{
    static const int bar[8][2] = {{-9, -1}, {-7, -3}, {7, -3}, {9, -1}, {9, 1}, {7, 3}, {-7, 3}, {-9, 1}};
    static const int column[8][2] = {{-3, -7}, {-1, -9}, {1, -9}, {3, -7}, {3, 7}, {1, 9}, {-1, 9}, {-3, 7}};
    const int(*shape)[2] = horizontal ? bar : column;
    QPoint points[8];
    for (int i = 0; i < 8; ++i)
        points[i] = m_Pos + QPoint(shape[i][0], shape[i][1]);
    GUI::DrawPolygon(painter, points, 8);
}

// ---------------------------------------------------------------------------
// CCropSelection

namespace
{
// The order must match the positions array in Update, which is indexed in parallel. The centre
// must stay last so that GetActiveHandle finds a border handle first.
const unsigned int kAlignments[9] = {
    CCropHandle::eLEFT | CCropHandle::eTOP,     CCropHandle::eTOP | CCropHandle::eRIGHT,
    CCropHandle::eRIGHT | CCropHandle::eBOTTOM, CCropHandle::eLEFT | CCropHandle::eBOTTOM,
    CCropHandle::eTOP,                          CCropHandle::eBOTTOM,
    CCropHandle::eLEFT,                         CCropHandle::eRIGHT,
    CCropHandle::eCENTER};
}  // namespace

// The selection owns the nine handles and deletes them in its destructor; the label is only
// referenced. Reset comes after the loop because it visits every handle.
CCropSelection::CCropSelection(CCropLabel* label) : m_pLabel(label)
{
    for (unsigned int i = 0; i < 9; ++i)
    {
        m_pHandles[i] = new CCropHandle(this);
        m_pHandles[i]->SetAlignment(kAlignments[i]);
    }
    Reset();
}

CCropSelection::~CCropSelection()
{
    for (CCropHandle*& h : m_pHandles)
    {
        delete h;
        h = nullptr;
    }
}

void CCropSelection::Reset()
{
    m_Frame.Clr();
    m_Selection.Clr();
    for (CCropHandle* h : m_pHandles)
        h->Reset();
}

// Without a label the result is -1, which the callers treat like any value up to 0: no fixed
// aspect. HelpLine follows the same rule for no help lines.
float CCropSelection::Aspect() const
{
    return m_pLabel ? m_pLabel->GetCropData().fAspect : -1.0f;
}

float CCropSelection::HelpLine() const
{
    return m_pLabel ? m_pLabel->GetCropData().fHelpLine : -1.0f;
}

bool CCropSelection::KeepAspect() const
{
    return Aspect() > 0.0f;
}

// A frame already set is kept; further calls do nothing. Right and bottom are lowered by one so
// that they name the last pixel inside: a right edge of 400 becomes 399. The range must be updated
// before GetDefaultSelection, which copies it from the frame.
void CCropSelection::SetFrame(const Helper::SRangedRect<int>& frame)
{
    if (hasFrame())
        return;
    m_Frame = frame;
    m_Frame.SetBottom(m_Frame.Bottom() - 1);
    m_Frame.SetRight(m_Frame.Right() - 1);
    m_Frame.InheritRange();
    m_Selection = GetDefaultSelection(m_Frame);
}

// Without a fixed aspect the whole frame is the default. Otherwise it is the largest centred
// rectangle of that aspect: a 300 x 200 frame with aspect 1 gives 200 x 200 shifted right by 50,
// with aspect 2 it gives 300 x 150 shifted down by 25. A frame of height 0 gets the ratio 0
// instead of a division by zero.
Helper::SRangedRect<int> CCropSelection::GetDefaultSelection(const Helper::SRangedRect<int>& frame) const
{
    const float a = Aspect();
    if (a <= 0.0f)
        return frame;
    const int fw = frame.Width(), fh = frame.Height();
    int w = 0, h = 0;
    const float r = fh > 0 ? (float)fw / (float)fh : 0.0f;
    if (r >= a)
    {
        w = MathRound((float)fh * a);
        h = fh;
    }
    else
    {
        w = fw;
        h = MathRound((float)fw / a);
    }
    const int dx = Helper::MathMax((fw - w) / 2, 0);
    const int dy = Helper::MathMax((fh - h) / 2, 0);
    Helper::SRangedRect<int> result;
    result.CopyRange(frame);
    result.Set(frame.Left() + dx, frame.Top() + dy, frame.Left() + dx + w, frame.Top() + dy + h);
    return result;
}

// Moves the handles to the current selection and decides which are usable. It must run after each
// change of the selection, as OnMouseMoveEvent does not call it: dragging the centre measures from
// the position stored here, so with a stale one the next move would add the same distance again.
void CCropSelection::Update()
{
    if (!hasFrame())
        return;
    const int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    const int cx = (L + R) / 2, cy = (T + B) / 2;
    const QPoint positions[9] = {QPoint(L, T),  QPoint(R, T),  QPoint(R, B),  QPoint(L, B), QPoint(cx, T),
                                 QPoint(cx, B), QPoint(L, cy), QPoint(R, cy), QPoint(cx, cy)};
    const int w = m_Selection.Width(), h = m_Selection.Height();
    const bool keep = KeepAspect();
    for (unsigned int i = 0; i < 9; ++i)
    {
        CCropHandle* handle = m_pHandles[i];
        handle->SetPos(positions[i]);
        const unsigned int a = handle->GetAlignment();
        const bool horizontal = (a & (CCropHandle::eLEFT | CCropHandle::eRIGHT)) != 0;
        const bool vertical = (a & (CCropHandle::eTOP | CCropHandle::eBOTTOM)) != 0;
        bool enabled = true;
        // A handle needs at least iMIN_EXTENT along each axis it changes. Corners are also off
        // with a fixed aspect, where the two axes cannot be set independently. The centre matches
        // no branch and stays enabled.
        if (horizontal && vertical)
            enabled = w > iMIN_EXTENT - 1 && h > iMIN_EXTENT - 1 && !keep;
        else if (horizontal)
            enabled = w > iMIN_EXTENT - 1;
        else if (vertical)
            enabled = h > iMIN_EXTENT - 1;
        handle->SetEnable(enabled);
    }
}

// Gives the selection as fractions of the frame, or the full 0..1 rectangle when there is no
// selection or the frame has no extent. The divisor is right minus left, so a selection reaching
// the right edge gives exactly 1; in a frame from 0 to 400, edges at 100 and 300 give 0.25 and
// 0.75.
Helper::SRangedRectRel CCropSelection::GetRel() const
{
    Helper::SRangedRectRel rel;
    rel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    const int fw = m_Frame.Right() - m_Frame.Left();
    const int fh = m_Frame.Bottom() - m_Frame.Top();
    if (!HasSelection() || fw < 1 || fh < 1)
        return rel;
    const float w = (float)fw, h = (float)fh;
    rel.SetLeft((float)Helper::MathMax(m_Selection.Left() - m_Frame.Left(), 0) / w);
    rel.SetRight((float)Helper::MathMax(m_Selection.Right() - m_Frame.Left(), 0) / w);
    rel.SetTop((float)Helper::MathMax(m_Selection.Top() - m_Frame.Top(), 0) / h);
    rel.SetBottom((float)Helper::MathMax(m_Selection.Bottom() - m_Frame.Top(), 0) / h);
    return rel;
}

// A selection equal to the frame counts as none. IsHitting is then false everywhere, so the centre
// handle cannot start a drag.
bool CCropSelection::HasSelection() const
{
    return hasFrame() && m_Selection != m_Frame;
}

bool CCropSelection::IsHitting(const QPoint& pos) const
{
    return HasSelection() && m_Selection.Left() <= pos.x() && pos.x() <= m_Selection.Right() &&
           m_Selection.Top() <= pos.y() && pos.y() <= m_Selection.Bottom();
}

// The lowest index wins when several handles are active, so a border handle takes precedence over
// the centre at index 8.
unsigned int CCropSelection::GetActiveHandle() const
{
    for (unsigned int i = 0; i < 9; ++i)
        if (m_pHandles[i]->IsActive())
            return i;
    return uiNO_HANDLE;
}

// Restores the aspect after one side was moved. The other axis is sized from the dragged one
// around c, then the dragged side is computed again from the result. Dragging left with aspect 2,
// left = 100, right = 399 and c.y = 150 gives half = 300 / 4 = 75, top 75 and bottom 225, then a
// width of 151 * 2 = 302 and left = 97. Corner alignments match no branch.
void CCropSelection::AdjustAspect(CCropHandle::EAlignment alignment, const QPoint& c, QRect& q) const
{
    const float a = Aspect();
    if (a <= 0.0f)
        return;
    const int fl = m_Frame.Left(), ft = m_Frame.Top(), fr = m_Frame.Right(), fb = m_Frame.Bottom();
    if (alignment == CCropHandle::eLEFT || alignment == CCropHandle::eRIGHT)
    {
        // Distance from the centre to the nearer frame edge. Limiting half to it keeps the
        // rectangle centred, and the dragged side then gives way to keep the aspect.
        const int m = Helper::MathMin(c.y() - ft, fb - c.y());
        const int half = MathClamp(MathRound((float)q.width() / (2.0f * a)), iMIN_HALF, m);
        q.setTop(c.y() - half);
        q.setBottom(c.y() + half);
        // QRect edges are inclusive, so the extent is bottom - top + 1.
        const int w = MathRound((float)(q.bottom() + 1 - q.top()) * a);
        if (alignment == CCropHandle::eLEFT)
            q.setLeft(q.right() - w);
        else
            q.setRight(q.left() + w);
    }
    else if (alignment == CCropHandle::eTOP || alignment == CCropHandle::eBOTTOM)
    {
        const int m = Helper::MathMin(c.x() - fl, fr - c.x());
        const int half = MathClamp(MathRound(0.5f * a * (float)q.height()), iMIN_HALF, m);
        q.setLeft(c.x() - half);
        q.setRight(c.x() + half);
        const int h = MathRound((float)(q.right() + 1 - q.left()) / a);
        if (alignment == CCropHandle::eTOP)
            q.setTop(q.bottom() - h);
        else
            q.setBottom(q.top() + h);
    }
}

void CCropSelection::OnMousePressEvent(const QMouseEvent* e)
{
    if (!hasFrame())
        return;
    for (CCropHandle* h : m_pHandles)
        h->OnMousePressEvent(e);
}

void CCropSelection::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!hasFrame())
        return;
    for (CCropHandle* h : m_pHandles)
        h->OnMouseReleaseEvent(e);
}

void CCropSelection::OnLeaveEvent(const QEvent* e)
{
    if (!hasFrame())
        return;
    for (CCropHandle* h : m_pHandles)
        h->OnLeaveEvent(e);
}

void CCropSelection::OnMouseMoveEvent(const QMouseEvent* e)
{
    if (!hasFrame())
        return;
    const unsigned int active = GetActiveHandle();
    // Without a drag the move only updates hover states. The test relies on uiNO_HANDLE being 9 or
    // more.
    if (active >= 9)
    {
        for (CCropHandle* h : m_pHandles)
            h->OnMouseMoveEvent(e);
        return;
    }
    const CCropHandle* handle = m_pHandles[active];
    const QPoint p = e->position().toPoint() - handle->GetOffset();
    const int fl = m_Frame.Left(), ft = m_Frame.Top(), fr = m_Frame.Right(), fb = m_Frame.Bottom();
    // The target is held inside the frame, so dragging beyond it pins the handle to the edge.
    const int x = MathClamp(p.x(), fl, fr);
    const int y = MathClamp(p.y(), ft, fb);
    int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    const unsigned int bits = handle->GetAlignment();

    // The whole selection is shifted first, then pushed back at any edge it crossed with its size
    // kept. In a frame ending at 399, a selection from 280 to 380 moved by 50 becomes 330 to 430
    // and ends up at 299 to 399.
    if (bits == CCropHandle::eCENTER)
    {
        const int w = R - L, h = B - T;
        const int dx = x - handle->GetPos().x(), dy = y - handle->GetPos().y();
        L += dx;
        T += dy;
        R += dx;
        B += dy;
        if (L < fl)
        {
            L = fl;
            R = L + w;
        }
        if (T < ft)
        {
            T = ft;
            B = T + h;
        }
        if (R > fr)
        {
            R = fr;
            L = R - w;
        }
        if (B > fb)
        {
            B = fb;
            T = B - h;
        }
        m_Selection.Set(L, T, R, B);
        return;
    }

    // The limits come from the edges before this move. They keep the dragged edge iMIN_EXTENT away
    // from the opposite one, so the selection cannot turn inside out.
    const int maxLeft = MathClamp(R - iMIN_EXTENT, fl, fr);
    const int maxTop = MathClamp(B - iMIN_EXTENT, ft, fb);
    const int minRight = MathClamp(L + iMIN_EXTENT, fl, fr);
    const int minBottom = MathClamp(T + iMIN_EXTENT, ft, fb);
    if (!KeepAspect())
    {
        // The bits are tested separately, so a corner moves two edges in one step.
        if (bits & CCropHandle::eLEFT)
            L = MathClamp(x, fl, maxLeft);
        if (bits & CCropHandle::eTOP)
            T = MathClamp(y, ft, maxTop);
        if (bits & CCropHandle::eRIGHT)
            R = MathClamp(x, minRight, fr);
        if (bits & CCropHandle::eBOTTOM)
            B = MathClamp(y, minBottom, fb);
        m_Selection.Set(L, T, R, B);
        return;
    }

    QRect q = m_Selection;
    // The centre is taken before any edge moves, so the selection grows evenly around it across
    // the drag direction.
    const QPoint c((L + R) / 2, (T + B) / 2);
    if (bits & CCropHandle::eLEFT)
    {
        q.setLeft(MathClamp(x, fl, maxLeft));
        AdjustAspect(CCropHandle::eLEFT, c, q);
    }
    if (bits & CCropHandle::eTOP)
    {
        q.setTop(MathClamp(y, ft, maxTop));
        AdjustAspect(CCropHandle::eTOP, c, q);
    }
    if (bits & CCropHandle::eRIGHT)
    {
        q.setRight(MathClamp(x, minRight, fr));
        AdjustAspect(CCropHandle::eRIGHT, c, q);
    }
    if (bits & CCropHandle::eBOTTOM)
    {
        q.setBottom(MathClamp(y, minBottom, fb));
        AdjustAspect(CCropHandle::eBOTTOM, c, q);
    }
    // AdjustAspect may put the dragged side beyond its limits again, so all edges are clamped once
    // more. Frame and minimum extent come before an exact aspect here.
    m_Selection.Set(MathClamp(q.left(), fl, maxLeft), MathClamp(q.top(), ft, maxTop), MathClamp(q.right(), minRight, fr),
                    MathClamp(q.bottom(), minBottom, fb));
}

// Draws two vertical and two horizontal lines, mirrored at f and 1 - f. With f = 0.33 and a width
// of 300 they lie 99 and 201 pixels from the left; 0.5 makes each pair coincide. Clamping to
// 0.1..0.9 keeps them off the border.
void CCropSelection::DrawHelpLines(QPainter& painter)
{
    const float f = HelpLine();
    if (f <= 0.0f)
        return;
    const float a = MathClamp(f, 0.1f, 0.9f);
    const float b = MathClamp(1.0f - f, 0.1f, 0.9f);
    const int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    const int w = Helper::MathMax(R - L, 0), h = Helper::MathMax(B - T, 0);
    QPen pen{QColor(Qt::lightGray)};
    pen.setWidth(1);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    const int x1 = L + MathRound(a * (float)w), x2 = L + MathRound(b * (float)w);
    const int y1 = T + MathRound(a * (float)h), y2 = T + MathRound(b * (float)h);
    GUI::DrawShadowedLine(painter, QLine(x1, T, x1, B), 1);
    GUI::DrawShadowedLine(painter, QLine(x2, T, x2, B), 1);
    GUI::DrawShadowedLine(painter, QLine(L, y1, R, y1), 1);
    GUI::DrawShadowedLine(painter, QLine(L, y2, R, y2), 1);
}

void CCropSelection::OnPaint(QPainter& painter)
{
    if (!hasFrame())
        return;
    // The help lines and handles set pens and brushes of their own; save and restore keep these
    // from the caller's later drawing.
    painter.save();
    QPen pen(QColor::fromRgb(RV_UI_GetLineColor(1) | 0xFF000000u));
    pen.setWidth(1);
    pen.setStyle(Qt::DashDotLine);
    painter.setPen(pen);
    const int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    painter.drawLine(L, T, R, T);
    painter.drawLine(L, T, L, B);
    painter.drawLine(R, B, R, T);
    painter.drawLine(R, B, L, B);
    DrawHelpLines(painter);
    // Handles are drawn last, on top of the lines, and are hidden during a drag.
    if (!IsHandleActive())
        for (CCropHandle* h : m_pHandles)
            h->OnPaint(painter);
    painter.restore();
}
