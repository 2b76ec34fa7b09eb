// CCompareDivider: the movable dividing line of the compare dock's split view.
//
// The split view (CCompareLabel) tells the divider the rectangle in which the
// picture is shown, forwards its mouse events and paints it; the divider
// hands its two end points, relative to that rectangle, to the engine's
// compare view. The line is vertical, horizontal or one of the frame's two
// diagonals; whatever the orientation it keeps its direction and moves
// sideways along a rail perpendicular to it, its place on the rail being a
// relative position 0..1. Dragging the line moves it; a press anywhere else
// in the frame makes it jump under the pointer and starts a drag at once.
//
// The divider is available only while its frame is wider and higher than 9
// pixels; otherwise the geometry queries give their empty values and the
// mouse handlers and the painting do nothing.
#pragma once

#include "services/TW_Helper.h"

#include <QLine>
#include <QLineF>
#include <QPoint>

class QEvent;
class QMouseEvent;
class QPainter;

class CCompareDivider
{
public:
    enum EOrientation : int32_t
    {
        eOrientationNone = 0,
        eOrientationVertical = 1,
        eOrientationHorizontal = 2,
        eOrientationDiagonal1 = 3,  // top-right corner to bottom-left corner
        eOrientationDiagonal2 = 4,  // top-left corner to bottom-right corner
    };

    CCompareDivider();

    // Idle, no orientation, position 0, no frame.
    void Reset();
    // The orientation, with the line through the frame's centre (0.5).
    void SetOrientation(EOrientation orientation);
    EOrientation GetOrientation() const { return m_eOrientation; }
    // The picture's rectangle in label pixels; a rectangle 9 pixels or less
    // wide or high leaves the divider unavailable.
    void SetImageFrame(const Helper::SRangedRect<int>& rect);
    const Helper::SRangedRect<int>& GetImageFrame() const { return m_Frame; }
    bool IsAvailable() const;

    float GetPosition() const { return m_Position; }
    void SetPosition(float position) { m_Position = position; }
    bool IsHovered() const { return m_bHover; }
    bool IsActive() const { return m_bActive; }

    // The line through the frame's centre for the orientation.
    QLineF GetDividerBase() const;
    // The length of the rail on which the line moves, in pixels.
    float GetDividerRailLen() const;
    // The current line in label pixels, clipped to the frame.
    QLine GetDividerPoints() const;
    // Its end points as fractions of the frame.
    void GetDividerPointsRel(Helper::SRangedPointRel& p1, Helper::SRangedPointRel& p2) const;
    QPoint GetDividerCenterPos() const;
    QLine ClipToRect(const QLine& line, const Helper::SRangedRect<int>& rect) const;
    // Signed distance of the point from the current line; the largest float
    // for a line without length.
    float GetDistance(const QPoint& p) const;
    bool IsHittingFrame(const QPoint& p) const;
    bool IsHittingDivider(const QPoint& p) const;
    // Starts a drag when the line is hovered; true while a drag is active.
    bool Activate(const QPoint& p);

    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    // A drag step while active; else, with bHover, the hover test.
    void OnMouseMove(const QPoint& p, bool bHover);

    void DrawDivider(QPainter& painter) const;
    // The line and the frame's two-pixel border.
    void OnPaint(QPainter& painter) const;

private:
    bool m_bHover = false;
    bool m_bActive = false;
    EOrientation m_eOrientation = eOrientationNone;
    QPoint m_GrabOffset;
    Helper::SRangedValueRel m_Position;
    Helper::SRangedRect<int> m_Frame;
};
