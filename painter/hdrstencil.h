// The clone stencils on the stencil editor's canvas.
//
// CImagePosRel: a position relative to the picture (x 0 left .. 1 right,
// y 0 top .. 1 bottom); it hits the picture for 0 <= x < 1 and 0 <= y < 1.
//
// CStencil: one stencil slot of the canvas: its record (SStencilData), a
// valid flag (the slot is in use) and its two circles, the destination (the
// area replaced) and the source (the area copied), each a CStencilElement
// with its own hover and grab state. A stencil counts as selected when one
// of its circles is grabbed and as hovered when the mouse is over one of
// them; an invalid stencil answers false or 0 to every query. Positions on
// the view are canvas pixels; the canvas maps them (GetImagePos,
// RadiusRelToRadius). Dragging the source circle clears the best-match flag,
// so later searches leave that source where the user put it.
#pragma once

#include "model/stencildata.h"

#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QPointF>

class CStencil;
class CStencilLabel;
class QPainter;

class CImagePosRel : public QPointF
{
public:
    CImagePosRel() : QPointF(0.0, 0.0) {}
    CImagePosRel(double x, double y) : QPointF(x, y) {}
    void Reset() { setX(0.0), setY(0.0); }
    CImagePosRel& operator=(const QPointF& p)
    {
        setX(p.x());
        setY(p.y());
        return *this;
    }
    // 0 <= x < 1 and 0 <= y < 1: the right and bottom edges lie outside.
    bool IsHittingImage() const { return x() >= 0.0 && x() < 1.0 && y() >= 0.0 && y() < 1.0; }
};

class CStencilElement
{
public:
    enum EType
    {
        eDESTINATION = 1,
        eSOURCE = 2
    };

    CStencilElement(CStencil* owner, EType type);

    void Reset();
    EType Type() const { return m_eType; }
    bool IsMouseOver() const { return m_bMouseOver; }
    void SetMouseOver(bool over) { m_bMouseOver = over; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }

    // The owner's destination or source centre, relative and in view pixels.
    QPointF PosRel() const;
    QPointF Pos() const;
    // The owner's radius in view pixels.
    float Radius() const;
    // Moves the owner's destination or source (the latter clears its
    // best-match flag).
    void SetPosRel(const QPointF& pos);

    // Grabs the circle when the mouse is over it and the action button was
    // pressed; lets it go when the mouse is elsewhere.
    void OnMousePress(const CImagePosRel& pos, bool action);
    // Hover test in view pixels, then the drag of a grabbed circle.
    void OnMouseMove(const QPoint& mouse, const CImagePosRel& pos, bool action);

    QPen Pen() const;
    void OnPaint(QPainter& painter) const;

private:
    CStencil* m_pOwner;
    EType m_eType;
    bool m_bMouseOver = false;
    bool m_bSelected = false;
    QPointF m_GrabOffset;
};

class CStencil
{
public:
    explicit CStencil(CStencilLabel* canvas);
    ~CStencil();
    CStencil(const CStencil&) = delete;
    CStencil& operator=(const CStencil&) = delete;

    void Reset();
    void SetData(const SStencilData& data);
    const SStencilData& GetData() const { return m_Data; }
    bool IsValid() const { return m_bValid; }
    // Record and valid flag of the other stencil; selection and hover are
    // not copied.
    void CopyData(const CStencil& other);

    // Grabs (or lets go of) the destination circle; false for an invalid
    // stencil.
    bool Select(bool select);
    bool IsSelected() const;
    void ClrMouseOver();
    // 0 none, 1 the destination circle, 2 the source circle (the source wins
    // when the mouse is over both).
    int MouseOverElement() const;
    bool IsMouseOver() const { return MouseOverElement() != 0; }

    void SetDstPosRel(const QPointF& pos);
    // Clears the best-match flag, then moves the source.
    void SetSrcPosRel(const QPointF& pos);
    QPointF DstPosRel() const { return QPointF(m_Data.m_dDstX, m_Data.m_dDstY); }
    QPointF SrcPosRel() const { return QPointF(m_Data.m_dSrcX, m_Data.m_dSrcY); }
    QPointF DstPos() const;
    QPointF SrcPos() const;
    float Radius() const;
    // Moves the destination by image pixels; the source stays.
    void Move(const QPoint& delta);
    // Clamps the record: radius into 0.009 .. 0.05, the destination centre
    // onto a pixel of the picture, the whole source circle inside it.
    void Update();
    // Whether this stencil's source circle touches the other's destination
    // circle (view pixels).
    bool DetectCollision(const CStencil& other) const;

    void OnMousePress(const CImagePosRel& pos, bool action);
    void OnMouseMove(const QPoint& mouse, const CImagePosRel& pos, bool action);

    QPen LinePen() const;
    void OnPaint(QPainter& painter) const;

    CStencilLabel* Canvas() const { return m_pCanvas; }
    CStencilElement* Destination() const { return m_pDst; }
    CStencilElement* Source() const { return m_pSrc; }

private:
    CStencilLabel* m_pCanvas;
    bool m_bValid = false;
    SStencilData m_Data;
    CStencilElement* m_pDst;
    CStencilElement* m_pSrc;
};
