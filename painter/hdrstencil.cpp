// The clone stencils on the stencil editor's canvas: records, circles, hover,
// drag, clamping and drawing.
#include "painter/hdrstencil.h"

#include "painter/hdrstencillabel.h"
#include "services/TW_Helper.h"
#include "widgets/TW_Global.h"

#include <QColor>
#include <QLine>
#include <QPainter>

#include <cmath>

namespace
{
QPoint RoundedPoint(const QPointF& p)
{
    return QPoint(Helper::MathRound((float)p.x()), Helper::MathRound((float)p.y()));
}

// Colour priority for both circles and the connecting line: grabbed wins over hovered, and without
// a canvas or with editing off the pen stays grey whatever the flags say.
QPen StencilPen(const CStencil& stencil)
{
    QColor colour(0xA0, 0xA0, 0xA0);
    if (stencil.Canvas() && stencil.Canvas()->IsStencilEditEnabled())
    {
        if (stencil.IsSelected())
            colour = QColor(0xFF, 0xFF, 0xFF);
        else if (stencil.IsMouseOver())
            colour = QColor(0xE0, 0xE0, 0x64);
    }
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(1);
    return pen;
}
}  // namespace

// ---------------------------------------------------------------------------
// CStencilElement

CStencilElement::CStencilElement(CStencil* owner, EType type) : m_pOwner(owner), m_eType(type) {}

// Clears only the interaction state; the owner and the circle's type last as long as the element.
void CStencilElement::Reset()
{
    m_bMouseOver = false;
    m_bSelected = false;
    m_GrabOffset = QPointF(0.0, 0.0);
}

QPointF CStencilElement::PosRel() const
{
    if (m_eType == eDESTINATION)
        return m_pOwner->DstPosRel();
    if (m_eType == eSOURCE)
        return m_pOwner->SrcPosRel();
    return QPointF(0.0, 0.0);
}

QPointF CStencilElement::Pos() const
{
    return m_eType == eDESTINATION ? m_pOwner->DstPos() : m_pOwner->SrcPos();
}

float CStencilElement::Radius() const
{
    return m_pOwner->Radius();
}

void CStencilElement::SetPosRel(const QPointF& pos)
{
    if (m_eType == eDESTINATION)
        m_pOwner->SetDstPosRel(pos);
    else if (m_eType == eSOURCE)
        m_pOwner->SetSrcPosRel(pos);
}

// Relies on the hover flag left by the last OnMouseMove instead of testing the position again. A
// press over the circle without the action button changes neither the grab nor the offset.
void CStencilElement::OnMousePress(const CImagePosRel& pos, bool action)
{
    if (!m_bMouseOver)
    {
        m_bSelected = false;
        m_GrabOffset = QPointF(0.0, 0.0);
        return;
    }
    if (action)
    {
        m_bSelected = true;
        // Keeps the distance between pointer and centre so the circle does not jump when dragged:
        // with the centre at x 0.40 and a press at 0.43 the offset is 0.03, and a move to 0.50
        // puts the centre at 0.47.
        m_GrabOffset = pos - PosRel();
    }
}

void CStencilElement::OnMouseMove(const QPoint& mouse, const CImagePosRel& pos, bool action)
{
    // The destination can be hovered wherever the pointer is on the picture, the source only while
    // sources are shown or the stencil is selected, as it is not drawn otherwise. When no
    // condition holds, the hover flag keeps its previous value.
    const bool test = (pos.IsHittingImage() && m_eType == eDESTINATION) ||
                      (m_pOwner->Canvas() && m_pOwner->Canvas()->ShowSources()) || m_pOwner->IsSelected();
    if (test)
    {
        const QPointF d = QPointF(mouse) - Pos();
        m_bMouseOver = (float)std::sqrt(d.x() * d.x() + d.y() * d.y()) <= Radius();
    }
    // The drag does not depend on the hover result, so a fast move that leaves the circle behind
    // still pulls it along. The position is written unclamped; CStencil::Update brings it back
    // into range.
    if (m_bSelected && action)
        SetPosRel(pos - m_GrabOffset);
}

QPen CStencilElement::Pen() const
{
    return StencilPen(*m_pOwner);
}

void CStencilElement::OnPaint(QPainter& painter) const
{
    painter.save();
    painter.setPen(Pen());
    const QPoint centre = RoundedPoint(Pos());
    // The drawn radius drops the fraction, while the hover test compares against the full value.
    const int radius = (int)Radius();
    if (m_pOwner->Canvas() && m_pOwner->Canvas()->IsStencilEditEnabled())
    {
        if (m_eType == eDESTINATION)
            GUI::DrawShadowedEllipse(painter, centre, radius, 2);
        else
        {
            // A dashed circle: eight arcs of 22 degrees centred on multiples of 45.
            for (int start = -11; start < 349; start += 45)
                GUI::DrawShadowedArc(painter, centre, radius, start, 22, 2);
            // The ticks mark a source with a fixed position. With centre (100, 100) and radius 20
            // one tick runs from (80, 80) to (90, 90), crossing the circle.
            if (!m_pOwner->GetData().m_bFindBestMatch)
            {
                // Four ticks from the bounding square's corners halfway to the centre.
                const float x = (float)centre.x(), y = (float)centre.y(), r = (float)radius;
                for (int sx = -1; sx <= 1; sx += 2)
                    for (int sy = -1; sy <= 1; sy += 2)
                    {
                        const QPoint a(Helper::MathRound(x + sx * r), Helper::MathRound(y + sy * r));
                        const QPoint b(Helper::MathRound(x + sx * r * 0.5f), Helper::MathRound(y + sy * r * 0.5f));
                        GUI::DrawShadowedLine(painter, QLine(a, b), 2);
                    }
            }
        }
    }
    else
        GUI::DrawShadowedCross(painter, QPointF(centre), 6.0f, 2);
    painter.restore();
}

// ---------------------------------------------------------------------------
// CStencil

CStencil::CStencil(CStencilLabel* canvas)
    : m_pCanvas(canvas),
      m_pDst(new CStencilElement(this, CStencilElement::eDESTINATION)),
      m_pSrc(new CStencilElement(this, CStencilElement::eSOURCE))
{
    // Reset reaches into both circles, so it can run only after the initialiser list has created
    // them.
    Reset();
}

// The stencil owns both circles; copying is deleted in the class so that two stencils never free
// the same pair.
CStencil::~CStencil()
{
    delete m_pDst;
    delete m_pSrc;
}

void CStencil::Reset()
{
    m_bValid = false;
    m_Data.Reset();
    m_pDst->Reset();
    m_pSrc->Reset();
}

// Takes the record as it is, without clamping, and leaves selection and hover untouched.
void CStencil::SetData(const SStencilData& data)
{
    m_Data = data;
    m_bValid = true;
}

// The other stencil must be a different slot, because Reset empties this record before the copy
// reads the other one.
void CStencil::CopyData(const CStencil& other)
{
    Reset();
    m_Data = other.m_Data;
    m_bValid = other.m_bValid;
}

bool CStencil::Select(bool select)
{
    if (!m_bValid)
        return false;
    m_pDst->SetSelected(select);
    // The source is let go in both cases, so at most one circle is grabbed afterwards.
    m_pSrc->SetSelected(false);
    return true;
}

bool CStencil::IsSelected() const
{
    return m_bValid && (m_pSrc->IsSelected() || m_pDst->IsSelected());
}

void CStencil::ClrMouseOver()
{
    if (!m_bValid)
        return;
    m_pDst->SetMouseOver(false);
    m_pSrc->SetMouseOver(false);
}

int CStencil::MouseOverElement() const
{
    if (!m_bValid)
        return 0;
    if (m_pSrc->IsMouseOver())
        return 2;
    return m_pDst->IsMouseOver() ? 1 : 0;
}

void CStencil::SetDstPosRel(const QPointF& pos)
{
    m_Data.m_dDstX = pos.x();
    m_Data.m_dDstY = pos.y();
}

void CStencil::SetSrcPosRel(const QPointF& pos)
{
    m_Data.m_bFindBestMatch = false;
    m_Data.m_dSrcX = pos.x();
    m_Data.m_dSrcY = pos.y();
}

QPointF CStencil::DstPos() const
{
    return m_pCanvas ? m_pCanvas->GetImagePos(DstPosRel()) : QPointF();
}

QPointF CStencil::SrcPos() const
{
    return m_pCanvas ? m_pCanvas->GetImagePos(SrcPosRel()) : QPointF();
}

float CStencil::Radius() const
{
    return m_pCanvas ? m_pCanvas->RadiusRelToRadius(m_Data.m_fRadius) : 0.0f;
}

// Converts pixels to relative units: 10 pixels on a picture 2000 wide add 0.005. The result may
// lie outside the picture until Update clamps it.
void CStencil::Move(const QPoint& delta)
{
    if (!m_bValid || !m_pCanvas)
        return;
    const QSize size = m_pCanvas->PictureSize();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_Data.m_dDstX += (double)delta.x() / (double)size.width();
    m_Data.m_dDstY += (double)delta.y() / (double)size.height();
}

void CStencil::Update()
{
    if (!m_bValid)
        return;
    const QSize size = m_pCanvas ? m_pCanvas->PictureSize() : QSize();
    // The radius comes first because the limits of the source position below are derived from it.
    const float r = Helper::MathClamp<float>(m_Data.m_fRadius, SStencilData::fRADIUS_MIN, SStencilData::fRADIUS_MAX);
    m_Data.m_fRadius = r;
    // Without a picture there is no pixel grid to clamp the positions onto.
    if (size.isEmpty())
        return;
    const float W = (float)Helper::MathMax(size.width(), 1), H = (float)Helper::MathMax(size.height(), 1);
    // The upper limit is the last pixel column: at width 1000 it is 0.999, since 1.0 already
    // counts as outside the picture.
    m_Data.m_dDstX = Helper::MathClamp<float>((float)m_Data.m_dDstX, 0.0f, (W - 1.0f) / W);
    m_Data.m_dDstY = Helper::MathClamp<float>((float)m_Data.m_dDstY, 0.0f, (H - 1.0f) / H);
    // The radius is relative to the shorter side, so it shrinks along the longer one. At 2000 x
    // 1000 and r 0.05 the circle is 50 pixels, giving rx 0.025 and ry 0.05; the source then stays
    // within 0.025 to 0.975 across and 0.05 to 0.95 down.
    float rx = r, ry = r;  // the source circle's radius relative to width and height
    if (H > W)
        ry = r * W / H;
    else
        rx = r * H / W;
    m_Data.m_dSrcX = Helper::MathClamp<float>((float)m_Data.m_dSrcX, rx, 1.0f - rx);
    m_Data.m_dSrcY = Helper::MathClamp<float>((float)m_Data.m_dSrcY, ry, 1.0f - ry);
}

// The test has a direction: swapping the two stencils compares the other pair of circles.
bool CStencil::DetectCollision(const CStencil& other) const
{
    if (!m_bValid || !other.m_bValid || !m_pCanvas)
        return false;
    // In picture pixels: the view maps both circles with one scale, and the
    // test must not depend on whether the view has been laid out.
    const QSize size = m_pCanvas->PictureSize();
    if (size.isEmpty())
        return false;
    const double side = (double)Helper::MathMin(size.width(), size.height());
    const double dx = (m_Data.m_dSrcX - other.m_Data.m_dDstX) * size.width();
    const double dy = (m_Data.m_dSrcY - other.m_Data.m_dDstY) * size.height();
    const float distance = (float)std::sqrt(dx * dx + dy * dy);
    // Touching counts as a collision. On 2000 x 1000, radii 0.05 and 0.03 reach 80 pixels; centres
    // 0.03 apart in x lie 60 pixels apart and collide.
    return distance <= (float)(((double)m_Data.m_fRadius + (double)other.m_Data.m_fRadius) * side);
}

void CStencil::OnMousePress(const CImagePosRel& pos, bool action)
{
    if (!m_bValid)
        return;
    if (!m_pCanvas || !m_pCanvas->IsSelected())
        m_pDst->OnMousePress(pos, action);
    // Asked again because the destination may have taken the grab just above; where the circles
    // overlap, one press must not grab both.
    if (!m_pCanvas || !m_pCanvas->IsSelected())
        m_pSrc->OnMousePress(pos, action);
}

void CStencil::OnMouseMove(const QPoint& mouse, const CImagePosRel& pos, bool action)
{
    if (!m_bValid)
        return;
    m_pDst->OnMouseMove(mouse, pos, action);
    m_pSrc->OnMouseMove(mouse, pos, action);
}

QPen CStencil::LinePen() const
{
    return StencilPen(*this);
}

void CStencil::OnPaint(QPainter& painter) const
{
    if (!m_bValid)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool edit = m_pCanvas && m_pCanvas->IsStencilEditEnabled();
    QLineF line(SrcPos(), DstPos());
    // Shortens the line from centre to centre so it runs from rim to rim: at distance 100 and
    // radius 20 the start moves to 20 and the length drops from 80 to 60. Overlapping circles give
    // length 0. Equal centres are skipped because they have no direction for a unit vector.
    if (edit && line.length() != 0.0)
    {
        const double radius = Radius();
        QLineF unit = line.unitVector();
        line.setP1(line.p1() + (unit.p2() - unit.p1()) * radius);
        line.setLength(Helper::MathMax(line.length() - radius, 0.0));
    }
    const bool showSources = m_pCanvas && m_pCanvas->ShowSources();
    // A stencil at rest shows just its destination. This early exit needs its own restore to
    // balance the save above.
    if (!showSources && !IsMouseOver() && !IsSelected())
    {
        m_pDst->OnPaint(painter);
        painter.restore();
        return;
    }
    painter.setPen(LinePen());
    // Drawn before the circles so that they lie on top of the line.
    GUI::DrawShadowedLine(painter, QLine(RoundedPoint(line.p1()), RoundedPoint(line.p2())), 2);
    m_pSrc->OnPaint(painter);
    m_pDst->OnPaint(painter);
    painter.restore();
}
