// CCompareDivider: the geometry, the mouse handling and the painting of the
// compare dock's dividing line.
#include "views/hdrcomparedivider.h"

#include "engine/core/RV_settings.h"
#include "widgets/TW_Global.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cfloat>
#include <cmath>

using Helper::MathClamp;
using Helper::MathRound;

namespace
{
// The engine supplies the colour for a variant number, of which the painting below uses 0 to 2.
// Alpha is set to 255 so that the lines cover the picture.
QColor lineColor(int variant)
{
    QColor c = QColor::fromRgb(RV_UI_GetLineColor(variant));
    c.setAlpha(255);
    return c;
}
}  // namespace

CCompareDivider::CCompareDivider()
{
    Reset();
}

void CCompareDivider::Reset()
{
    m_bHover = false;
    m_bActive = false;
    m_eOrientation = eOrientationNone;
    m_GrabOffset = QPoint(0, 0);
    m_Position = 0.0f;
    m_Frame.Clr();
}

void CCompareDivider::SetOrientation(EOrientation orientation)
{
    // The old position is dropped, so choosing the same orientation again also brings the line
    // back to the centre.
    m_eOrientation = orientation;
    m_Position = 0.5f;
}

void CCompareDivider::SetImageFrame(const Helper::SRangedRect<int>& rect)
{
    m_Frame.Clr();
    // The frame is already cleared here, so a rectangle that is too small also ends the
    // availability of an earlier one. A difference of 9 is refused, 10 is accepted.
    if (rect.Right() - rect.Left() <= 9 || rect.Bottom() - rect.Top() <= 9)
        return;
    m_Frame = rect;
    m_Frame.SetBottom(m_Frame.Bottom() - 1);
    m_Frame.SetRight(m_Frame.Right() - 1);
    m_Frame.InheritRange();
}

bool CCompareDivider::IsAvailable() const
{
    return !m_Frame.IsEmpty();
}

QLineF CCompareDivider::GetDividerBase() const
{
    if (!IsAvailable())
        return QLineF();
    const double l = m_Frame.Left(), t = m_Frame.Top(), r = m_Frame.Right(), b = m_Frame.Bottom();
    const double halfW = (double)(0.5f * (float)m_Frame.Width());
    const double halfH = (double)(0.5f * (float)m_Frame.Height());
    switch (m_eOrientation)
    {
    case eOrientationVertical:
        return QLineF(l + halfW, t, l + halfW, b);
    case eOrientationHorizontal:
        return QLineF(l, t + halfH, r, t + halfH);
    case eOrientationDiagonal1:
        return QLineF(r, t, l, b);
    case eOrientationDiagonal2:
        return QLineF(l, t, r, b);
    default:
        // Without an orientation the base has no length, which GetDistance answers with FLT_MAX,
        // so neither a hit nor a drag can follow.
        return QLineF(0, 0, 0, 0);
    }
}

float CCompareDivider::GetDividerRailLen() const
{
    if (!IsAvailable())
        return 0.0f;
    const float w = (float)m_Frame.Width(), h = (float)m_Frame.Height();
    switch (m_eOrientation)
    {
    case eOrientationVertical:
        return w;
    case eOrientationHorizontal:
        return h;
    case eOrientationDiagonal1:
    case eOrientationDiagonal2:
        // Each of the two corners off the diagonal lies w * h / sqrt(w * w + h * h) away from it,
        // and the rail spans both sides. A frame of 300 x 400 gives 2 * 120000 / 500 = 480.
        return (w > 0.0f && h > 0.0f) ? 2.0f * w * h / std::sqrt(w * w + h * h) : 0.0f;
    default:
        return 0.0f;
    }
}

QLine CCompareDivider::GetDividerPoints() const
{
    if (!IsAvailable())
        return QLine();
    const float R = GetDividerRailLen();
    const QLineF B = GetDividerBase();
    const double dx = B.x2() - B.x1(), dy = B.y2() - B.y1();
    const QPointF M = (B.p1() + B.p2()) / 2.0;
    QPointF o(0.0, 0.0);
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0)
    {
        // The unit normal sets the direction in which the position grows: right for the vertical
        // line, up for the horizontal one, down right for the first diagonal and up right for the
        // second.
        const QPointF n(dy / len, -dx / len);
        const QPointF S = M - n * (R / 2.0);
        const float m = (m_eOrientation == eOrientationDiagonal1 || m_eOrientation == eOrientationDiagonal2) ? 20.0f
                                                                                                                : 10.0f;
        // The margin keeps the line away from the ends of the rail: with R = 300 and m = 10,
        // position 0 gives d = 10, 0.5 gives 150 and 1 gives 290. A rail of 2 * m or less has no
        // room for both margins, so the line stays in the middle whatever the position.
        const float d = R > 2.0f * m ? MathClamp((float)m_Position * R, m, Helper::MathMax(R - m, m)) : R / 2.0f;
        o = S + n * d - M;
    }
    const QLine line(MathRound((float)(B.x1() + o.x())), MathRound((float)(B.y1() + o.y())),
                     MathRound((float)(B.x2() + o.x())), MathRound((float)(B.y2() + o.y())));
    return ClipToRect(line, m_Frame);
}

void CCompareDivider::GetDividerPointsRel(Helper::SRangedPointRel& p1, Helper::SRangedPointRel& p2) const
{
    p1.Set(0.0f, 0.0f);
    p2.Set(0.0f, 0.0f);
    if (!IsAvailable())
        return;
    const QLine line = GetDividerPoints();
    const float w = (float)m_Frame.Width(), h = (float)m_Frame.Height();
    p1.Set((float)(line.x1() - m_Frame.Left()) / w, (float)(line.y1() - m_Frame.Top()) / h);
    p2.Set((float)(line.x2() - m_Frame.Left()) / w, (float)(line.y2() - m_Frame.Top()) / h);
}

QPoint CCompareDivider::GetDividerCenterPos() const
{
    if (!IsAvailable())
        return QPoint();
    const QLine line = GetDividerPoints();
    // Halves round up.
    auto mid = [](int a, int b) { return (int)std::floor((double)(a + b) / 2.0 + 0.5); };
    return QPoint(mid(line.x1(), line.x2()), mid(line.y1(), line.y2()));
}

QLine CCompareDivider::ClipToRect(const QLine& line, const Helper::SRangedRect<int>& rect) const
{
    const float dx = (float)(line.x2() - line.x1()), dy = (float)(line.y2() - line.y1());
    // The slopes come from the unclipped line, so each correction slides an end along that line.
    // Vertical and horizontal lines get 0 for both, which leaves the other coordinate alone.
    const float sx = dx != 0.0f ? dy / dx : 0.0f;
    const float sy = dy != 0.0f ? dx / dy : 0.0f;
    auto clip = [&](QPoint p) {
        int x = p.x(), y = p.y();
        float e = (float)(x - rect.Left());
        if (e < 0.0f)
        {
            // Since e is negative, y moves forward along the line: with slope 1 and the left edge
            // at 0, the point (-5, 3) becomes (0, 8).
            y -= (int)(e * sx);
            x = rect.Left();
        }
        e = (float)(y - rect.Top());
        if (e < 0.0f)
        {
            x -= (int)(e * sy);
            y = rect.Top();
        }
        e = (float)(x - rect.Right());
        if (e > 0.0f)
        {
            y -= (int)(e * sx);
            x = rect.Right();
        }
        e = (float)(y - rect.Bottom());
        if (e > 0.0f)
        {
            x -= (int)(e * sy);
            y = rect.Bottom();
        }
        return QPoint(x, y);
    };
    return QLine(clip(line.p1()), clip(line.p2()));
}

float CCompareDivider::GetDistance(const QPoint& p) const
{
    if (!IsAvailable())
        return FLT_MAX;
    const QLine line = GetDividerPoints();
    const float x1 = (float)line.x1(), y1 = (float)line.y1(), x2 = (float)line.x2(), y2 = (float)line.y2();
    const float L = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (!(L > 0.0f))
        return FLT_MAX;
    // The cross product over the length is the perpendicular distance. For a vertical line at x =
    // 150 a point at x = 180 gives -30: the sign is negative on the side to which the position
    // grows, so the callers subtract it.
    return ((y1 - (float)p.y()) * (x1 - x2) - (y1 - y2) * (x1 - (float)p.x())) / L;
}

bool CCompareDivider::IsHittingFrame(const QPoint& p) const
{
    return IsAvailable() && m_Frame.Left() <= p.x() && p.x() <= m_Frame.Right() && m_Frame.Top() <= p.y() &&
           p.y() <= m_Frame.Bottom();
}

bool CCompareDivider::IsHittingDivider(const QPoint& p) const
{
    if (!IsAvailable())
        return false;
    const float d = GetDistance(p);
    if (d >= FLT_MAX)
        return false;
    // The fraction is cut off before the test, so 12.9 pixels still hits and 13 does not.
    return std::fabs(std::trunc(d)) <= 12.0f;
}

bool CCompareDivider::Activate(const QPoint& p)
{
    if (m_bActive)
        return true;
    if (!m_bHover)
        return false;
    // Keeping the offset from the line's centre stops the line from jumping to the pointer when it
    // is grabbed a few pixels off.
    m_GrabOffset = p - GetDividerCenterPos();
    m_bActive = true;
    return true;
}

void CCompareDivider::OnMouseMove(const QPoint& p, bool bHover)
{
    if (!IsAvailable())
        return;
    if (m_bActive)
    {
        const float R = GetDividerRailLen();
        if (R > 0.0f)
        {
            // The pointer less its grab offset is measured against the line as it is drawn now. A
            // distance of -30 on a rail of 300 raises the position by 0.1.
            const float d = GetDistance(p - m_GrabOffset);
            if (d < FLT_MAX)
                m_Position = (float)m_Position - d / R;
        }
    }
    else if (bHover)
    {
        m_bHover = IsHittingFrame(p) && IsHittingDivider(p);
    }
}

void CCompareDivider::OnMouseMoveEvent(const QMouseEvent* e)
{
    if (!IsAvailable())
        return;
    // With a button held the hover state stays as it was, so a pointer dragged in from elsewhere
    // does not highlight the line.
    OnMouseMove(e->position().toPoint(), e->buttons() == Qt::NoButton);
}

void CCompareDivider::OnMousePressEvent(const QMouseEvent* e)
{
    if (!IsAvailable())
        return;
    const QPoint p = e->position().toPoint();
    if (!IsHittingFrame(p) || !GUI::IsActionButton(e->button()))
        return;
    // A hovered line is grabbed where it stands; only a press away from it goes on to the jump
    // below.
    if (Activate(p))
        return;
    const float R = GetDividerRailLen();
    if (!(R > 0.0f))
        return;
    const float d = GetDistance(p);
    if (d < FLT_MAX)
        m_Position = (float)m_Position - d / R;
    // Activate needs the hover flag, which still describes the line before the jump. Without this
    // test in between, the press would move the line but start no drag.
    OnMouseMove(p, true);
    Activate(p);
}

void CCompareDivider::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!IsAvailable() || !GUI::IsActionButton(e->button()))
        return;
    // The drag has to end before OnMouseMove runs, or the release would count as one more drag
    // step instead of renewing the hover state.
    m_bHover = false;
    m_bActive = false;
    m_GrabOffset = QPoint(0, 0);
    OnMouseMove(e->position().toPoint(), true);
}

void CCompareDivider::OnLeaveEvent(const QEvent* e)
{
    Q_UNUSED(e);
    if (!IsAvailable())
        return;
    m_bHover = false;
    m_bActive = false;
    m_GrabOffset = QPoint(0, 0);
}

void CCompareDivider::DrawDivider(QPainter& painter) const
{
    painter.save();
    if (IsAvailable())
    {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QLine line = GetDividerPoints();
        QPen outer(lineColor(m_bHover ? 1 : 0), 3, Qt::SolidLine, Qt::FlatCap);
        QPen inner(lineColor(m_bHover ? 2 : 1), 1, Qt::SolidLine, Qt::FlatCap);
        // The wide pen goes first, so the thin one leaves a core with an edge on both sides.
        painter.setPen(outer);
        painter.drawLine(line);
        painter.setPen(inner);
        painter.drawLine(line);
    }
    painter.restore();
}

void CCompareDivider::OnPaint(QPainter& painter) const
{
    painter.save();
    if (IsAvailable())
    {
        painter.setClipRect(QRect(QPoint(m_Frame.Left(), m_Frame.Top()), QPoint(m_Frame.Right(), m_Frame.Bottom())),
                            Qt::ReplaceClip);
        DrawDivider(painter);
        painter.setBrush(Qt::NoBrush);
        QPen pen(lineColor(0), 1, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        const int l = m_Frame.Left(), t = m_Frame.Top(), r = m_Frame.Right(), b = m_Frame.Bottom();
        // With a one-pixel pen drawRect reaches one pixel past the QRect, hence the smaller
        // corners: for a frame from 0 to 99 this border runs from 1 to 98 and the outer one from 0
        // to 99.
        painter.drawRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2)));
        pen.setColor(lineColor(1));
        painter.setPen(pen);
        painter.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }
    painter.restore();
}
