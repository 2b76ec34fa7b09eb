// The stencil editor's overview: the whole picture, the canvas's visible part
// framed, clicks and drags that move the canvas, the wheel that zooms it.
#include "painter/hdrstencilradarlabel.h"

#include "painter/hdrstencilcanvashost.h"
#include "painter/hdrstencillabel.h"
#include "services/TW_Helper.h"
#include "widgets/TW_Global.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

// Fits the whole picture into the label, frames the part the canvas shows and turns mouse
// positions into relative picture positions. CalcParam() derives the rectangles from the host's
// picture size and the label's contents; painting, mapping and the mouse handlers only read them,
// so they stay as they were until CalcParam() or Update() runs again. The canvas is only read
// here, for its zoom rectangle; requests to move or zoom it leave as signals.
CStencilPainterRadarLabel::CStencilPainterRadarLabel(IStencilCanvasHost* host, const CStencilLabel* canvas,
                                                     QWidget* parent)
    : GUI::CBaseLabel(parent), m_pHost(host), m_pCanvas(canvas)
{
    // With tracking on, move events arrive without a pressed button too, which is why
    // mouseMoveEvent() has to test m_bDragging.
    setMouseTracking(true);
    Reset();
}

void CStencilPainterRadarLabel::Reset()
{
    m_bDragging = false;
    // Empty rectangles are the "no picture" state: paintEvent() draws nothing and GetImagePosRel()
    // answers (-1, -1).
    m_RectContent = QRectF();
    m_ImageSize = QRectF();
    m_RectImageAera = QRectF();
}

void CStencilPainterRadarLabel::CalcParam()
{
    // Emptied before the checks, so that the early return cannot leave the rectangles of an
    // earlier picture behind.
    m_RectContent = QRectF();
    m_ImageSize = QRectF();
    m_RectImageAera = QRectF();
    const QRectF contents = fContentsRect();
    const Helper::SImageMetric picture = m_pHost ? m_pHost->StencilPicture() : Helper::SImageMetric();
    if (contents.isEmpty() || !picture.IsValid())
        return;
    m_RectContent = contents;
    const double W = picture.m_Size.Width(), H = picture.m_Size.Height();
    m_ImageSize = QRectF(0.0, 0.0, W, H);
    // The 6 pixels taken off leave 3 on each side. Contents of 206 x 106 offer 200 x 100; a 400 x
    // 100 picture fitted to 200 x 50 then gets margins of 3 and 28.
    const QSizeF fitted =
        Helper::MathAdjustAspect(QSizeF(contents.width() - 6.0, contents.height() - 6.0), QSizeF(W, H));
    m_RectImageAera = QRectF(0.5 * Helper::MathMax(contents.width() - fitted.width(), 0.0),
                             0.5 * Helper::MathMax(contents.height() - fitted.height(), 0.0), fitted.width(),
                             fitted.height());
}

void CStencilPainterRadarLabel::Update()
{
    CalcParam();
    update();
}

QPointF CStencilPainterRadarLabel::MapToImageAera(const QPointF& rel) const
{
    const QRectF& A = m_RectImageAera;
    // With an empty area, every relative position maps to the origin, so a mapped rectangle has no
    // size.
    if (A.isEmpty())
        return QPointF(0.0, 0.0);
    return QPointF(A.width() * rel.x() + A.x(), A.height() * rel.y() + A.y());
}

QRectF CStencilPainterRadarLabel::MapToImageAera(const QRectF& rel) const
{
    return QRectF(MapToImageAera(rel.topLeft()),
                  MapToImageAera(QPointF(rel.x() + rel.width(), rel.y() + rel.height())));
}

QPointF CStencilPainterRadarLabel::GetImagePosRel(const QPoint& pos) const
{
    const QRectF& A = m_RectImageAera;
    if (A.isEmpty())
        return QPointF(-1.0, -1.0);
    // The relative position spans the whole label, margins included. With a 200 pixel wide area
    // and margins of 3, 0.5 becomes -3 + 0.5 * 206 = 100, which is 0.5 of the picture, while the
    // left edge gives -3 / 200 = -0.015.
    const Helper::SRangedPointRel m = MousePosToRel(pos);
    // The picture lies centred with equal margins (A.x, A.y) on both sides.
    const double x = -A.x() + (double)m.X() * (A.width() + 2.0 * A.x());
    const double y = -A.y() + (double)m.Y() * (A.height() + 2.0 * A.y());
    return QPointF(x / A.width(), y / A.height());
}

void CStencilPainterRadarLabel::mousePressEvent(QMouseEvent* e)
{
    m_bDragging = true;
    // Emitted on the press itself, so a click without any movement already moves the view.
    emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
    GUI::CBaseLabel::mousePressEvent(e);
}

void CStencilPainterRadarLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bDragging)
        emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CStencilPainterRadarLabel::mouseReleaseEvent(QMouseEvent* e)
{
    m_bDragging = false;
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CStencilPainterRadarLabel::wheelEvent(QWheelEvent* e)
{
    // Unlike the zoom centre, the position is passed on in label pixels, not relative to the
    // picture.
    emit SigWheel(e->angleDelta().y(), e->position().toPoint());
    GUI::CBaseLabel::wheelEvent(e);
}

void CStencilPainterRadarLabel::paintEvent(QPaintEvent*)
{
    const QPixmap* pixmap = m_pHost ? m_pHost->GetPixmap(1) : nullptr;
    if (!GUI::IsPixmapValid(pixmap) || m_ImageSize.isEmpty() || m_RectImageAera.isEmpty())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(contentsRect(), QBrush(BackgroundColor(), Qt::SolidPattern));
    // The source rectangle is in pixmap pixels but takes its size from StencilPicture(), so the
    // whole picture appears only if picture 1 has that same size.
    painter.drawPixmap(m_RectImageAera, *pixmap, m_ImageSize);
    QPen pen(QColor(255, 255, 255, 255));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    QRectF zoom = MapToImageAera(m_pCanvas ? m_pCanvas->GetZoomRect() : QRectF());
    // A one pixel outline reaches one pixel beyond its rectangle to the right and below; the
    // reduction keeps the frame within the visible part.
    zoom.setWidth(zoom.width() - 1.0);
    zoom.setHeight(zoom.height() - 1.0);
    // Tested after the reduction, so the part must cover 6 overview pixels each way to get a
    // frame. Without a canvas the width is -1 and the cross lands at the picture's top left
    // corner.
    if (zoom.width() >= 5.0 && zoom.height() >= 5.0)
        painter.drawRect(zoom);
    else
        GUI::DrawCross(painter, zoom.center(), 6.0f);
}
