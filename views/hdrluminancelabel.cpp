// CLuminanceLabel and CLuminanceHandle: the luminance threshold bar of the
// compare dock (see hdrluminancelabel.h).
#include "views/hdrluminancelabel.h"

#include "engine/core/RV_settings.h"
#include "engine/render/RV_compareview.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/TW_Global.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>

using Helper::MathClamp;
using Helper::MathRound;

namespace
{
QColor lineColor(int variant)
{
    QColor c = QColor::fromRgb(RV_UI_GetLineColor(variant));
    c.setAlpha(255);
    return c;
}
}  // namespace

// ---------------------------------------------------------------------------
// CLuminanceHandle

CLuminanceHandle::CLuminanceHandle(CLuminanceLabel* owner) : m_pOwner(owner)
{
    Reset();
}

// Also moves the handle to position 0, so CLuminanceLabel::Reset() has to assign the default
// places afterwards.
void CLuminanceHandle::Reset()
{
    m_bHover = false;
    m_bActive = false;
    m_iGrabOffset = 0;
    m_Position = 0.0f;
}

// The column is worked out from the relative position on each call, so a resized bar needs no
// update of its handles.
int CLuminanceHandle::GetPos() const
{
    return m_pOwner->GetPos(m_Position);
}

// With the handle at column 100, columns 92 to 108 hit. On a narrow bar both handles can hit at
// once: 200 columns put handles at the minimum distance only 10 pixels apart.
bool CLuminanceHandle::IsHitting(int x) const
{
    return std::abs(x - GetPos()) < 9;
}

// bHover is false while a button is held. The hover flag then stays as it was, which keeps a
// grabbed handle highlighted even when the mouse runs ahead of it.
void CLuminanceHandle::OnMouseMove(int x, bool bHover)
{
    if (!m_bActive && bHover)
        m_bHover = IsHitting(x);
}

void CLuminanceHandle::OnMouseMoveEvent(const QMouseEvent* e)
{
    OnMouseMove(e->position().toPoint().x(), e->buttons() == Qt::NoButton);
}

void CLuminanceHandle::OnMousePressEvent(const QMouseEvent* e)
{
    // The hover flag set by an earlier move or release decides the grab; the press position itself
    // is not tested.
    if (!m_bHover || !GUI::IsActionButton(e->button()))
        return;
    // Keeps the handle from jumping to the mouse. Handle at 100, pressed at 103: the offset is -3,
    // and a move to 110 puts the handle at 107.
    m_iGrabOffset = GetPos() - e->position().toPoint().x();
    m_bActive = true;
}

void CLuminanceHandle::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!GUI::IsActionButton(e->button()))
        return;
    m_bHover = false;
    m_bActive = false;
    m_iGrabOffset = 0;
    // Tests the release column at once, so the highlight is right without waiting for the next
    // move.
    OnMouseMove(e->position().toPoint().x(), true);
}

void CLuminanceHandle::OnLeaveEvent(const QEvent* e)
{
    Q_UNUSED(e);
    m_bHover = false;
    m_bActive = false;
    m_iGrabOffset = 0;
}

void CLuminanceHandle::OnPaint(QPainter& painter) const
{
    painter.save();
    const QRect g = m_pOwner->GetGradientRect();
    const int x = GetPos();
    QPen pen(m_bHover ? QColor(255, 0, 0) : QColor(192, 0, 0));
    // A cosmetic pen keeps its width whatever transform the painter carries.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(x, g.top(), x, g.bottom());
    DrawGrip(painter, QPoint(x, g.bottom()));
    painter.restore();
}

// The triangle hangs below the gradient with its tip on the last gradient row. It reaches down to
// height() - 4, inside the strip GetGradientRect() leaves free. Hovering moves outline and fill
// one colour variant up.
void CLuminanceHandle::DrawGrip(QPainter& painter, const QPoint& p) const
{
    painter.save();
    painter.setPen(QPen(lineColor(m_bHover ? 1 : 0), 1, Qt::SolidLine));
    painter.setBrush(QBrush(lineColor(m_bHover ? 2 : 1), Qt::SolidPattern));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPoint tip = p, left(p.x() - 4, p.y() + 8), right(p.x() + 4, p.y() + 8);
    QPolygon triangle;
    triangle << tip << left << right;
    painter.drawPolygon(triangle, Qt::OddEvenFill);
    painter.drawLine(tip, left);
    painter.drawLine(tip, right);
    painter.drawLine(right, left);
    painter.restore();
}

// ---------------------------------------------------------------------------
// CLuminanceLabel

CLuminanceLabel::CLuminanceLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    // The handles must exist before Reset() below uses them.
    m_pHandles[0] = new CLuminanceHandle(this);
    m_pHandles[1] = new CLuminanceHandle(this);
    // Ignored lets the layout set the width freely; otherwise the pixmap's own width would count
    // as the size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Without tracking, Qt reports moves only while a button is down, and hovering would not be
    // noticed.
    setMouseTracking(true);
    Reset();
}

CLuminanceLabel::~CLuminanceLabel()
{
    // The handles are not QObjects, so no parent deletes them.
    delete m_pHandles[0];
    delete m_pHandles[1];
}

void CLuminanceLabel::Reset()
{
    m_pHandles[0]->Reset();
    m_pHandles[1]->Reset();
    m_pHandles[0]->SetPosRel(pfHANDLE_DEFAULT_POS[0]);
    m_pHandles[1]->SetPosRel(pfHANDLE_DEFAULT_POS[1]);
}

// A label of 208 by 40 gives columns 4 to 203 and rows 1 to 28. The side inset of 4 equals half a
// grip's width, so a grip at either end still fits into the label.
QRect CLuminanceLabel::GetGradientRect() const
{
    return QRect(QPoint(4, 1), QPoint(width() - 5, height() - 12));
}

// Handle positions are drawn into the legend, so it has to be rendered again after they change;
// the label leaves that call to its user. Each early return keeps the previous pixmap.
void CLuminanceLabel::Update(unsigned int lumMode)
{
    const QRect g = GetGradientRect();
    const int w = g.right() + 1 - g.left(), h = g.bottom() + 1 - g.top();
    if (w < 1 || h < 1 || !m_Buffer.Grow((unsigned int)(w * h)))
        return;
    const float a = GetPosRel(0), b = GetPosRel(1);
    if (RV_UI_previewCompareViewBarLumMode(w, h, m_Buffer.Get(), (int)lumMode, 2, a, b) == 0)
        return;
    // QImage only wraps the buffer here, which must therefore stay unchanged until the pixmap is
    // made.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Get()), w, h, 4 * w, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
}

Helper::SRangedValueRel CLuminanceLabel::GetPosRel(unsigned int index) const
{
    if (index > 1)
        return Helper::SRangedValueRel(0.0f);
    return m_pHandles[index]->GetPosRel();
}

void CLuminanceLabel::SetHandlePos(unsigned int index, float f)
{
    if (!m_pHandles[0] || !m_pHandles[1])
        return;
    const float v = MathClamp(f, 0.0f, 1.0f);
    if (index == 0)
    {
        m_pHandles[0]->SetPosRel(v);
        m_pHandles[1]->SetPosRel(MathClamp((float)m_pHandles[1]->GetPosRel(), v + fHANDLE_MIN_DIST_REL, 1.0f));
    }
    else if (index == 1)
    {
        m_pHandles[1]->SetPosRel(v);
        m_pHandles[0]->SetPosRel(MathClamp((float)m_pHandles[0]->GetPosRel(), 0.0f, v - fHANDLE_MIN_DIST_REL));
    }
}

int CLuminanceLabel::GetPos(const Helper::SRangedValueRel& value) const
{
    const QRect g = GetGradientRect();
    // With columns 4 to 203, 0.5 gives 104, while 1.0 gives 204 and is clamped to 203.
    return MathClamp(MathRound((float)g.left() + (float)(g.right() + 1 - g.left()) * (float)value), g.left(),
                     g.right());
}

// Divides by the full width, so the last of 200 columns gives 0.995, not 1.
float CLuminanceLabel::GetXPosRel(int x) const
{
    const QRect g = GetGradientRect();
    const int w = g.right() + 1 - g.left();
    if (w < 1)
        return 0.0f;
    return (float)(MathClamp(x, g.left(), g.right()) - g.left()) / (float)w;
}

unsigned int CLuminanceLabel::GetMouseOverHandle() const
{
    for (unsigned int i = 0; i < 2; ++i)
        if (m_pHandles[i]->IsHovered())
            return i;
    return ~0u;
}

// If a press grabbed both handles, handle 0 wins and is the one dragged.
unsigned int CLuminanceLabel::GetActiveHandle() const
{
    for (unsigned int i = 0; i < 2; ++i)
        if (m_pHandles[i]->IsActive())
            return i;
    return ~0u;
}

QColor CLuminanceLabel::AdjustColor(const QColor& color) const
{
    // darker(255) divides the brightness by 2.55, so 255 becomes 100.
    return isEnabled() ? color : color.darker(255);
}

// Mouse handling and painting stay off until Update() has set a first pixmap.
bool CLuminanceLabel::hasLegend() const
{
    const QPixmap shown = pixmap();
    return GUI::IsPixmapValid(&shown);
}

void CLuminanceLabel::mousePressEvent(QMouseEvent* e)
{
    if (hasLegend())
    {
        m_pHandles[0]->OnMousePressEvent(e);
        m_pHandles[1]->OnMousePressEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CLuminanceLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (hasLegend())
    {
        m_pHandles[0]->OnMouseReleaseEvent(e);
        m_pHandles[1]->OnMouseReleaseEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CLuminanceLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (hasLegend())
    {
        const unsigned int h = GetActiveHandle();
        if (h < 2)
        {
            const float r = GetXPosRel(e->position().toPoint().x() + m_pHandles[h]->GetGrabOffset());
            // The limit leaves room for the other handle: at 0.95, handle 1 still fits at 1.0.
            if (h == 0)
                SetHandlePos(0, MathClamp(r, 0.0f, 1.0f - fHANDLE_MIN_DIST_REL));
            else
                SetHandlePos(1, MathClamp(r, fHANDLE_MIN_DIST_REL, 1.0f));
        }
        else
        {
            m_pHandles[0]->OnMouseMoveEvent(e);
            m_pHandles[1]->OnMouseMoveEvent(e);
        }
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CLuminanceLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (hasLegend())
    {
        const unsigned int h = GetMouseOverHandle();
        if (h < 2)
        {
            SetHandlePos(h, pfHANDLE_DEFAULT_POS[h]);
            Q_EMIT SigUpdate();
        }
    }
    // QWidget's default passes a double click on to mousePressEvent(), so the hovered handle is
    // also grabbed, with an offset taken from its new default place.
    QWidget::mouseDoubleClickEvent(e);
}

void CLuminanceLabel::leaveEvent(QEvent* e)
{
    if (hasLegend())
    {
        m_pHandles[0]->OnLeaveEvent(e);
        m_pHandles[1]->OnLeaveEvent(e);
        Q_EMIT SigUpdate();
    }
    QWidget::leaveEvent(e);
}

void CLuminanceLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    if (!hasLegend())
        return;
    const QPixmap shown = pixmap();
    const QRect g = GetGradientRect();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // After a resize the old legend is stretched to the new rectangle until the next Update().
    painter.drawPixmap(QRectF(g.left(), g.top(), g.width(), g.height()), shown, QRectF(shown.rect()));
    if (isEnabled())
    {
        // Thin marks at the default places, painted before the handles so that a handle standing
        // there covers its mark.
        painter.setPen(QPen(QColor(192, 0, 255), 1));
        int x = GetPos(pfHANDLE_DEFAULT_POS[0]);
        painter.drawLine(x, g.top(), x, g.bottom());
        painter.setPen(QPen(QColor(255, 192, 0), 1));
        x = GetPos(pfHANDLE_DEFAULT_POS[1]);
        painter.drawLine(x, g.top(), x, g.bottom());
    }
    painter.setPen(QPen(AdjustColor(lineColor(1)), 1));
    painter.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size, so the
    // reduced corner puts the frame exactly on the gradient's edge.
    painter.drawRect(QRect(QPoint(g.left(), g.top()), QPoint(g.right() - 1, g.bottom() - 1)));
    if (isEnabled())
    {
        m_pHandles[0]->OnPaint(painter);
        m_pHandles[1]->OnPaint(painter);
    }
}
