// The selective painter's overview: the whole source picture and the frame
// of the painting view's visible part.
#include "painter/separadar.h"

#include "engine/core/RV_runlock.h"
#include "engine/core/RV_zoom.h"
#include "engine/render/RV_display.h"
#include "services/hdrpixmapcreator.h"
#include "services/TW_Helper.h"
#include "widgets/TW_Global.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <vector>

using Helper::MathRound;

// The widget holds no picture or frame of its own until Update() is called with uiUPDATE_RADAR and
// OnSetZoomAera() has supplied an area.
CSePa_Radar::CSePa_Radar(ISePa_Window* pSelectivePainter, QWidget* parent)
    : GUI::iCBaseLabel(parent), m_pSelectivePainter(pSelectivePainter)
{
    // With tracking on, move events also arrive while no button is down, which is why
    // mouseMoveEvent checks m_bPressed.
    setMouseTracking(true);
    iSetBorderSize(MathRound(3.0f));
    // m_bPressed has no initialiser in the class, so this call gives it its first value.
    Reset();
}

void CSePa_Radar::Init()
{
    Exit();
    Reset();
}

void CSePa_Radar::Exit()
{
    setPixmap(QPixmap());
}

void CSePa_Radar::Reset()
{
    m_bPressed = false;
    m_RectImage = QRect();
    // The frame covers the whole picture until the view reports its visible part.
    m_fRectZoomAeraRel = QRectF(0.0, 0.0, 1.0, 1.0);
}

void CSePa_Radar::Update(unsigned int uiUpdateFlags)
{
    if (uiUpdateFlags & uiUPDATE_RADAR)
        UpdateImage();
    update();
}

// Only stores the area. The frame moves at the next repaint, for instance after Update().
void CSePa_Radar::OnSetZoomAera(const QRectF& fRectZoomAeraRel)
{
    m_fRectZoomAeraRel = fRectZoomAeraRel;
}

void CSePa_Radar::UpdateImage()
{
    // Without a window the metric is invalid, and the check below then leaves the current pixmap
    // in place.
    const Helper::SImageMetric source = m_pSelectivePainter ? m_pSelectivePainter->GetSourceImage()
                                                            : Helper::SImageMetric();
    const QRect K = iContentsRect();
    if (!source.IsValid() || K.isEmpty())
        return;
    const int sw = source.m_Size.Width(), sh = source.m_Size.Height();
    // For example, contents of 300 x 300 and a picture of 6000 x 4000 give 300 x 200.
    const QSize fitted = Helper::MathAdjustAspect(K.size(), QSize(sw, sh));
    const int w = fitted.width(), h = fitted.height();
    // A picture too thin for the radar keeps the old overview.
    if (w < 1 || h < 1)
        return;
    // Three 16-bit channels per pixel. The cast comes first so that the product is computed in
    // size_t, not int.
    std::vector<uint16_t> scaled((size_t)w * h * 3);
    std::vector<uint32_t> pixels((size_t)w * h);
    {
        // Held for both engine calls and released at the end of the block, before the Qt pixmap is
        // built.
        const RV_EngineRunLock lock;
        RV_MT_zoomPreviewPicture(source.m_pBuffer, scaled.data(), (float)w, (float)h, (float)w, (float)sw, (float)sh,
                                 0.0f, 0.0f, (float)sw, (float)sh);
        RV_UI_ConvertRGB48toARGB8888(w, h, scaled.data(), pixels.data());
    }
    // The image refers to the vector's memory without copying it, so pixels must outlive image.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), w, h, 4 * w, QImage::Format_ARGB32);
    const HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
}

// Places the pixmap centred in the contents, in widget coordinates. paintEvent runs it before
// drawing, and the mouse mapping uses the rectangle it left, which stays empty while there is no
// picture.
void CSePa_Radar::CalcParam()
{
    m_RectImage = QRect();
    const QRect V = iSafeContentsRect();
    const QRect P = iPixmapRect();
    if (V.isEmpty() || P.isEmpty())
        return;
    const QSize F = Helper::MathAdjustAspect(V.size(), P.size());
    // A 300 x 200 fit in 300 x 300 contents moves down by 100 * 0.5 = 50 pixels and not sideways.
    m_RectImage = QRect(V.topLeft(), F)
                      .translated(MathRound((float)Helper::MathMax(V.width() - F.width(), 0) * 0.5f),
                                  MathRound((float)Helper::MathMax(V.height() - F.height(), 0) * 0.5f));
}

// Relative 1.0 lands on the last pixel, not one past it, because right() - left() is the width
// less 1. With left 10 and width 101, 0.5 gives 60 and 1.0 gives 110.
QPoint CSePa_Radar::iMapToImageAera(const QPointF& rel) const
{
    const QRect& R = m_RectImage;
    if (!(R.width() > 1 && R.height() > 1))
        return QPoint(0, 0);
    return QPoint(R.left() + MathRound((float)((R.right() - R.left()) * rel.x())),
                  R.top() + MathRound((float)((R.bottom() - R.top()) * rel.y())));
}

QRect CSePa_Radar::iMapToImageAera(const QRectF& r) const
{
    // This QRect constructor takes both corners as inclusive, so the area 0, 0, 1, 1 gives
    // m_RectImage back.
    return QRect(iMapToImageAera(QPointF(r.x(), r.y())), iMapToImageAera(QPointF(r.x() + r.width(), r.y() + r.height())));
}

// Returns (-1, -1) when no picture is laid out, which includes the time before the first paint.
QPointF CSePa_Radar::GetImagePosRel(const QPoint& p) const
{
    const QRect K = iContentsRect();
    const QRect& R = m_RectImage;
    if (R.isEmpty() || K.isEmpty())
        return QPointF(-1.0, -1.0);
    const Helper::SRangedPointRel t = iMousePosToRel(p);
    // With contents 300 wide and a picture 200 wide at left 50, x runs from -50 to 249, so the
    // result runs from -0.25 to 1.245.
    const int x = Helper::MathLerp<int>(-R.left(), -R.left() + K.width() - 1, t.X());
    const int y = Helper::MathLerp<int>(-R.top(), -R.top() + K.height() - 1, t.Y());
    return QPointF((double)x / R.width(), (double)y / R.height());
}

void CSePa_Radar::paintEvent(QPaintEvent*)
{
    CalcParam();
    const QRect K = iContentsRect();
    if (m_RectImage.isEmpty() || K.isEmpty())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.fillRect(K, iBackgroundColor());
    const QPixmap shown = pixmap();
    if (GUI::IsPixmapValid(&shown))
        p.drawPixmap(m_RectImage, shown);
    p.setPen(QPen(QBrush(QColor(255, 255, 255, 255)), 1.0, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    const QRect z = iMapToImageAera(m_fRectZoomAeraRel);
    // A one-pixel outline covers one pixel more than the width passed to drawRect. A frame 20 wide
    // at x 10 is therefore passed as 19 and covers 10 to 29.
    if (z.width() >= 5 && z.height() >= 5)
        p.drawRect(z.x(), z.y(), z.width() - 1, z.height() - 1);
    else
        GUI::DrawCross(p, QPointF((z.left() + z.right()) / 2, (z.top() + z.bottom()) / 2), 6.0f);
}

void CSePa_Radar::mousePressEvent(QMouseEvent* e)
{
    // Any mouse button starts a drag, and the press itself already moves the centre.
    m_bPressed = true;
    emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
    GUI::iCBaseLabel::mousePressEvent(e);
}

void CSePa_Radar::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bPressed)
        emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
    GUI::iCBaseLabel::mouseMoveEvent(e);
}

void CSePa_Radar::mouseReleaseEvent(QMouseEvent* e)
{
    m_bPressed = false;
    GUI::iCBaseLabel::mouseReleaseEvent(e);
}

void CSePa_Radar::wheelEvent(QWheelEvent* e)
{
    // angleDelta counts eighths of a degree, so a usual notch of 15 degrees sends 120. Only
    // vertical turning is reported.
    emit SigWheel(e->angleDelta().y());
    // The QWidget handler ignores the event, so it goes on to the parent widget as well.
    QWidget::wheelEvent(e);
}
