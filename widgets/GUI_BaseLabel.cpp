// The picture label bases (see GUI_BaseLabel.h).
#include "widgets/GUI_BaseLabel.h"

#include "widgets/TW_Global.h"

#include <QPainter>
#include <QPixmap>

namespace GUI
{
namespace
{
// Turns a position into fractions of the contents' size: x = 50 in contents 200 wide gives 0.25.
// It does no clamping itself; the limits 0..1 rest on SRangedPointRel.
Helper::SRangedPointRel relativePosition(const QPoint& pos, const QRect& contents)
{
    // Empty contents would mean a division by zero, so they give the default point.
    if (contents.width() <= 0 || contents.height() <= 0)
        return Helper::SRangedPointRel();
    return Helper::SRangedPointRel((float)pos.x() / (float)contents.width(),
                                   (float)pos.y() / (float)contents.height());
}

// Draws the frame for both label classes. QRect's right() and bottom() name the last pixel inside,
// so for contents 100 wide starting at 0 the right line lies on column 99 and is not cut off.
void drawContentsBorder(QPainter& painter, const QRect& r)
{
    if (!r.isValid())
        return;
    bool ok = false;
    // The fallback colour is invalid and ok tells whether the theme has the entry; without it no
    // border is drawn.
    const QColor colour = ThemeColor(QStringLiteral("STYLE_MAINCOLOR-2"), QColor(), &ok);
    if (!ok)
        return;
    painter.save();
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter.restore();
}
}  // namespace

CBaseLabel::CBaseLabel(QWidget* parent) : QLabel(parent) {}

void CBaseLabel::SetBorderSize(float border)
{
    // A negative border would make the safe rectangle larger than the contents.
    m_fBorderSize = Helper::MathMax(border, 0.0f);
}

QRectF CBaseLabel::fContentsRect() const
{
    return QRectF(contentsRect());
}

QRectF CBaseLabel::fPixmapRect() const
{
    // Held in a local because IsPixmapValid takes a pointer.
    const QPixmap shown = pixmap();
    if (!IsPixmapValid(&shown))
        return QRectF();
    return QRectF(0, 0, shown.width(), shown.height());
}

QRectF CBaseLabel::fSafeContentsRect() const
{
    const QRectF contents = fContentsRect();
    const qreal twice = 2.0 * m_fBorderSize;
    // With a border of 10, contents of 100 x 50 give 80 x 30 at an offset of (10, 10); with 25 the
    // height 50 is not above 50, so the result is empty.
    if (!(contents.width() > twice && contents.height() > twice))
        return QRectF();
    return contents.adjusted(m_fBorderSize, m_fBorderSize, -m_fBorderSize, -m_fBorderSize);
}

Helper::SRangedPointRel CBaseLabel::MousePosToRel(const QPoint& pos) const
{
    return relativePosition(pos, contentsRect());
}

QColor CBaseLabel::BackgroundColor() const
{
    return ThemeColor(QStringLiteral("STYLE_BACKGROUND"), QColor(Qt::black));
}

void CBaseLabel::DrawBorder(QPainter& painter) const
{
    drawContentsBorder(painter, contentsRect());
}

iCBaseLabel::iCBaseLabel(QWidget* parent) : QLabel(parent) {}

void iCBaseLabel::iSetBorderSize(int border)
{
    m_iBorderSize = Helper::MathMax(border, 0);
}

QRect iCBaseLabel::iContentsRect() const
{
    return contentsRect();
}

QRect iCBaseLabel::iPixmapRect() const
{
    const QPixmap shown = pixmap();
    if (!IsPixmapValid(&shown))
        return QRect();
    return QRect(0, 0, shown.width(), shown.height());
}

QRect iCBaseLabel::iSafeContentsRect() const
{
    const QRect contents = contentsRect();
    // The strict comparison leaves at least one pixel: with a border of 10, a width of 21 gives 1
    // and a width of 20 gives an empty rectangle.
    if (!(contents.width() > 2 * m_iBorderSize && contents.height() > 2 * m_iBorderSize))
        return QRect();
    return contents.adjusted(m_iBorderSize, m_iBorderSize, -m_iBorderSize, -m_iBorderSize);
}

Helper::SRangedPointRel iCBaseLabel::iMousePosToRel(const QPoint& pos) const
{
    return relativePosition(pos, contentsRect());
}

QColor iCBaseLabel::iBackgroundColor() const
{
    return ThemeColor(QStringLiteral("STYLE_BACKGROUND"), QColor(Qt::black));
}

void iCBaseLabel::iDrawBorder(QPainter& painter) const
{
    drawContentsBorder(painter, contentsRect());
}
}  // namespace GUI
