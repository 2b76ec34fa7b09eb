// The selective painter's painting view: geometry, zoom and pan, the brush,
// the mouse and the partial repaints.
#include "painter/sepaimage.h"

#include "appwindows/ShortcutHelper.h"
#include "engine/core/RV_runlock.h"
#include "engine/render/RV_display.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepapainter.h"
#include "services/TW_Helper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>

using Helper::MathRound;

namespace
{
QPointF relOf(const Helper::SRangedPointRel& t)
{
    return QPointF(t.X(), t.Y());
}
}  // namespace

CSePa_Image::CSePa_Image(ISePa_Window* pSelectivePainter, QWidget* parent)
    : GUI::iCBaseLabel(parent), m_pSelectivePainter(pSelectivePainter)
{
    // Without tracking, Qt sends moves only while a button is held, and the brush could not follow
    // a hovering pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    iSetBorderSize(0);
    Reset();
}

void CSePa_Image::Init()
{
    Exit();
    Reset();
}

void CSePa_Image::Exit()
{
    // The QImage only wraps the display buffer's memory, so it must go before the buffer is
    // destroyed.
    m_Image = QImage();
    m_DisplayBuffer.Destroy();
}

void CSePa_Image::Reset()
{
    m_bPanning = false;
    m_bPanMoved = false;
    m_bShowSource = false;
    m_fZoomFactor = 1.0f;
    m_fScale = 1.0f;
    // Negative coordinates mean that there is no brush position; SetBrushPosition() and
    // GetImagePos() use the same marker.
    m_PntBrush = QPoint(-1, -1);
    m_PntPress = QPoint(0, 0);
    m_fPntPanRel = QPointF(0.0, 0.0);
    m_fPntCenterRel = QPointF(0.5, 0.5);
    m_fSizeViewRel = QSizeF(1.0, 1.0);
    m_RectImage = QRect();
    m_fRectZoomAeraRel = QRectF(0.0, 0.0, 0.0, 0.0);
    ClearPartialRepaint();
}

bool CSePa_Image::painting() const
{
    const CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    return painter && painter->IsActive();
}

// ---------------------------------------------------------------- update

void CSePa_Image::Update(unsigned int uiUpdateFlags)
{
    CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    // The brush comes first because UpdatePartialRepaint() below reads its new position and size.
    // While a commit block is open, each brush update also commits, which is how dragging paints a
    // stroke.
    if (painter && painter->IsActive() && (uiUpdateFlags & uiUPDATE_BRUSH))
    {
        painter->GenerateBrush(m_PntBrush, GetImagePos(m_PntBrush));
        if (painter->IsCommitBlockOpen())
            painter->CommitBrush();
    }
    if (uiUpdateFlags & uiUPDATE_IMAGE)
        UpdateImage();
    UpdatePartialRepaint();
    QRegion region;
    // A rebuilt picture changes pixels everywhere, so uiUPDATE_IMAGE overrides the partial
    // request. An empty region also falls back to a full repaint.
    if ((uiUpdateFlags & uiUPDATE_PARTIAL) && !(uiUpdateFlags & uiUPDATE_IMAGE))
        region = GetPartialRepaintRegion();
    if (!region.isEmpty())
        repaint(region);
    else
        repaint();
}

// Shows the source while the right button is held, otherwise the painter's result. If the chosen
// image is not valid, the previous picture and its geometry stay.
void CSePa_Image::UpdateImage()
{
    if (!m_pSelectivePainter)
        return;
    Helper::SImageMetric image;
    if (m_bShowSource)
        image = m_pSelectivePainter->GetSourceImage();
    else if (const CSePa_Painter* painter = m_pSelectivePainter->GetPainter())
        image = painter->GetDestImage();
    if (!image.IsValid())
        return;
    const int w = image.m_Size.Width(), h = image.m_Size.Height();
    // The old image wraps the buffer that may be replaced.
    m_Image = QImage();
    m_DisplayBuffer.Hold(Helper::CSize(w, h));
    {
        // The inner block limits the engine lock to the conversion; the rest needs only this
        // widget's own data.
        const RV_EngineRunLock lock;
        RV_UI_ConvertRGB48toARGB8888(w, h, image.m_pBuffer, m_DisplayBuffer.Data());
    }
    // No pixels are copied here: m_DisplayBuffer must stay in place as long as m_Image is in use.
    // Rows are packed at 4 bytes per pixel, and RGB32 ignores the alpha byte.
    m_Image = QImage(reinterpret_cast<const uchar*>(m_DisplayBuffer.Data()), w, h, 4 * w, QImage::Format_RGB32);
    CalcParam();
}

// ---------------------------------------------------------------- geometry

void CSePa_Image::CalcParam()
{
    // Clearing the results first means that the early returns leave an empty m_RectImage, which
    // the drawing and position methods take as nothing to show.
    m_RectImage = QRect();
    m_fSizeViewRel = QSizeF(1.0, 1.0);
    m_fScale = 1.0f;
    m_fRectZoomAeraRel = QRectF(0.0, 0.0, 0.0, 0.0);

    const QRect V = iSafeContentsRect();
    if (V.isEmpty() || !(m_fZoomFactor > 0.0f) || m_Image.isNull() || m_Image.width() < 1 || m_Image.height() < 1)
        return;
    const int w = m_Image.width(), h = m_Image.height();
    const QSize F = Helper::MathAdjustAspect(V.size(), QSize(w, h));
    QRect R(V.topLeft(), F);
    if (R.isEmpty())
        return;
    // How many fitted pictures the view spans per axis, which panning needs to turn view distances
    // into picture fractions. With V 800x600 and F 800x400 it is (1.0, 1.5).
    m_fSizeViewRel = QSizeF((double)V.width() / F.width(), (double)V.height() / F.height());

    const QSize Z(MathRound(m_fZoomFactor * (float)F.width()), MathRound(m_fZoomFactor * (float)F.height()));
    R = QRect(V.topLeft(), Z);

    // Per axis: the offset of the zoomed picture from lo (its far edge at the
    // view's middle) to hi (its near edge at the view's middle).
    auto axis = [](int view, int zoomed, double& centre) {
        // Example: view 800 and zoomed 1600 give D -800, lo -1200 and hi 400. The centre is then
        // limited to 0.25..0.75, and those ends give offsets 0 and -800, so no gap opens at either
        // edge. A picture no larger than the view is centred instead.
        const int D = view - zoomed;
        const int lo = D + MathRound(-0.5f * (float)view);
        const int hi = MathRound(0.5f * (float)view);
        if (D >= 0)
            centre = 0.5;
        else
            centre = Helper::MathClamp(centre, (double)Helper::MathPos(lo, hi, D), (double)Helper::MathPos(lo, hi, 0));
        return Helper::MathLerp<int>(lo, hi, 1.0f - (float)centre);
    };
    double cx = m_fPntCenterRel.x(), cy = m_fPntCenterRel.y();
    // Not a number counts as the middle.
    if (!(cx == cx))
        cx = 0.5;
    if (!(cy == cy))
        cy = 0.5;
    const int dx = axis(V.width(), Z.width(), cx);
    const int dy = axis(V.height(), Z.height(), cy);
    // The limited centre is stored back, so dragging past an edge builds up no hidden distance and
    // reversing the drag moves the picture at once.
    m_fPntCenterRel = QPointF(cx, cy);
    R.translate(dx, dy);
    if (R.isEmpty())
        return;
    m_RectImage = R;
    // View pixels per picture pixel. Each side was rounded on its own, so the two ratios can
    // differ slightly and their mean is used for the brush sizes.
    m_fScale = Helper::MathMean<float>((float)R.width() / (float)w, (float)R.height() / (float)h);

    // Finds the visible part of one axis as a fraction of the picture. View 800, size 1600 and
    // offset -400 give start 0.25 and extent 0.5; size 400 at offset 200 gives start 0 and extent
    // 1.
    auto visible = [](int offset, int view, int size, double& start, double& extent) {
        if (offset >= 0)
        {
            start = 0.0;
            extent = (double)(view - 2 * offset) / size;
        }
        else
        {
            start = (double)-offset / size;
            extent = (double)view / size;
        }
    };
    double sx, ex, sy, ey;
    visible(R.left() - V.left(), V.width(), R.width(), sx, ex);
    visible(R.top() - V.top(), V.height(), R.height(), sy, ey);
    m_fRectZoomAeraRel = QRectF(sx, sy, ex, ey);
}

// ---------------------------------------------------------------- zoom

float CSePa_Image::GetZoomFactorMax() const
{
    const QRect V = iSafeContentsRect();
    if (V.isEmpty() || m_Image.isNull() || m_Image.width() < 1 || m_Image.height() < 1)
        return 0.0f;
    // The factor at which a picture pixel covers about ten view pixels, but at least 1 so that the
    // fitted picture is always allowed. A 4000x2000 picture in an 800x600 view gives 50. The 0
    // returned above means that there is nothing to zoom.
    return Helper::MathMax(10.0f * (float)m_Image.width() / (float)V.width(),
                           10.0f * (float)m_Image.height() / (float)V.height(), 1.0f);
}

// Zooming and panning both end here. The factor is kept within 1..max, with not a number counting
// as 1, and becomes 0 when there is no view or picture, which makes CalcParam() leave the geometry
// empty.
void CSePa_Image::SetZoomParam(const QPointF& rfPntCenterRel, float fZoomFactor)
{
    m_fPntCenterRel = rfPntCenterRel;
    const float max = GetZoomFactorMax();
    if (max <= 0.0f)
        m_fZoomFactor = 0.0f;
    else
        m_fZoomFactor = fZoomFactor == fZoomFactor ? Helper::MathClamp(fZoomFactor, 1.0f, max) : 1.0f;
    CalcParam();
    // Both signals must follow CalcParam(): the first carries the new visible area, and the brush
    // update maps the pointer through the new m_RectImage.
    emit SigSetZoomAera(m_fRectZoomAeraRel);
    emit SigUpdate(uiUPDATE_BRUSH);
}

// Takes a scale in view pixels per picture pixel rather than a factor relative to the fitted size.
// For 4000x2000 in 800x600, scale 1 becomes factor 5, since the fitted width of 800 times 5 is
// 4000. A picture smaller than the view ends at factor 1, as smaller factors are not allowed.
void CSePa_Image::SetZoom(const QPointF& rfPntCenterRel, float fScale)
{
    const QRect V = iSafeContentsRect();
    if (V.isEmpty() || m_Image.isNull() || m_Image.width() < 1 || m_Image.height() < 1)
        return;
    SetZoomParam(rfPntCenterRel, Helper::MathMax((float)m_Image.width() / (float)V.width() * fScale,
                                                 (float)m_Image.height() / (float)V.height() * fScale));
}

// Strength is logarithmic, so equal slider distances multiply the zoom equally. With a maximum of
// 50, a factor of about 7.07 lies at 0.5. SetZoomStrengthRel() is the inverse.
float CSePa_Image::GetZoomStrengthRel() const
{
    const float max = GetZoomFactorMax();
    return Helper::MathPos(0.0f, Helper::MathLogB(1.1f, max), Helper::MathLogB(1.1f, m_fZoomFactor));
}

void CSePa_Image::SetZoomStrengthRel(float f)
{
    const float max = GetZoomFactorMax();
    SetZoomParam(m_fPntCenterRel, std::pow(1.1f, Helper::MathLerp<float>(0.0f, Helper::MathLogB(1.1f, max), f)));
}

void CSePa_Image::OnWheel(int iDelta)
{
    if (!isVisible())
        return;
    // Only the sign of the delta counts. 0.9090909 is 1/1.1, so a step in and a step out cancel
    // unless a limit was reached.
    SetZoomParam(m_fPntCenterRel, m_fZoomFactor * (iDelta >= 0 ? 1.1f : 0.9090909f));
}

void CSePa_Image::OnZoomIn()
{
    if (isVisible())
        OnWheel(1);
}

void CSePa_Image::OnZoomOut()
{
    if (isVisible())
        OnWheel(-1);
}

void CSePa_Image::OnZoomActualSize()
{
    if (isVisible())
        SetZoom(m_fPntCenterRel, 1.0f);
}

void CSePa_Image::OnSetZoomCenter(const QPointF& rfPntCenterRel)
{
    if (isVisible())
        SetZoomParam(rfPntCenterRel, m_fZoomFactor);
}

// Toggles between the fitted picture and actual size. Zooming in centres on the clicked point, so
// a click beside the picture is ignored; zooming out needs no point.
void CSePa_Image::OnDoubleClick(const QPointF& rfPntImageRel)
{
    if (!isVisible())
        return;
    if (!Helper::MathIsEqualFlt(m_fZoomFactor, 1.0f))
        SetZoomParam(m_fPntCenterRel, 1.0f);
    else if (IsOnImage(rfPntImageRel))
        SetZoom(rfPntImageRel, 1.0f);
}

// ---------------------------------------------------------------- positions

bool CSePa_Image::IsOnImage(const QPointF& p)
{
    // The upper bound is excluded, and the (-1, -1) that GetImagePosRel() returns for no position
    // fails the test as well.
    return p.x() >= 0.0 && p.x() < 1.0 && p.y() >= 0.0 && p.y() < 1.0;
}

QPointF CSePa_Image::GetImagePosRel(const QPoint& p) const
{
    const QRect K = iContentsRect();
    const QRect& R = m_RectImage;
    if (p.x() < 0 || p.y() < 0 || R.isEmpty() || K.isEmpty())
        return QPointF(-1.0, -1.0);
    const Helper::SRangedPointRel t = iMousePosToRel(p);
    // Turns the pointer into a distance from the picture's left edge. With R.left() -400 and
    // R.width() 1600, a pointer at relative 0 gives 400, or 0.25. The result is not limited to the
    // picture, so that IsOnImage() can tell when the pointer is beside it.
    const int x = Helper::MathLerp<int>(-R.left(), -R.left() + K.width() - 1, t.X());
    const int y = Helper::MathLerp<int>(-R.top(), -R.top() + K.height() - 1, t.Y());
    return QPointF((double)x / R.width(), (double)y / R.height());
}

QPoint CSePa_Image::GetImagePos(const QPoint& p) const
{
    if (p.x() < 0 || p.y() < 0 || m_Image.isNull() || m_Image.width() < 1 || m_Image.height() < 1)
        return QPoint(-1, -1);
    const int w = m_Image.width(), h = m_Image.height();
    const QPointF r = GetImagePosRel(p);
    // Unlike the relative position, this one is limited to real pixels, so a pointer beside the
    // picture yields the nearest edge pixel.
    return QPoint(Helper::MathClamp(MathRound((float)(w * r.x())), 0, w - 1),
                  Helper::MathClamp(MathRound((float)(h * r.y())), 0, h - 1));
}

QRect CSePa_Image::iBrushRect() const
{
    const QRect K = iContentsRect();
    if (K.isEmpty() || m_RectImage.isEmpty())
        return QRect();
    const int b = iGetBorderSize();
    return m_RectImage.adjusted(-b, -b, b, b).intersected(K);
}

QRect CSePa_Image::iPaintingRect() const
{
    const QRect V = iSafeContentsRect();
    if (V.isEmpty() || m_RectImage.isEmpty())
        return QRect();
    return V.intersected(m_RectImage);
}

void CSePa_Image::SetBrushPosition(const QPoint& p)
{
    m_PntBrush = QPoint(-1, -1);
    if (p.x() < 0 || p.y() < 0)
        return;
    const CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    // Off the picture the brush normally has no position. During a stroke it is held at the
    // nearest visible picture pixel instead, so leaving the picture does not break the stroke.
    const bool stroke = painter && painter->IsCommitBlockOpen();
    if (!iBrushRect().contains(p) && !stroke)
        return;
    const QRect P = iPaintingRect();
    if (P.isEmpty())
        return;
    m_PntBrush = Helper::MathClamp(p, P.topLeft(), P.bottomRight());
}

// ---------------------------------------------------------------- drawing

void CSePa_Image::UpdatePartialRepaint()
{
    const CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    if (!painter || !painter->IsActive() || !painter->GetBrush().IsValid())
    {
        ClearPartialRepaint();
        return;
    }
    const SSePa_Brush& brush = painter->GetBrush();
    const float E = (float)(brush.iSize + 40) * m_fScale;
    const int A = MathRound(E);
    const int H = MathRound(0.5f * E);
    // The previous rectangle is kept because the old brush must be painted over where it was, as
    // well as drawn where it is now. This shift has to happen once per Update(). For iSize 100 and
    // scale 0.5, E is 70, giving a 70-pixel square around the brush.
    m_RectRepaintPrev = m_RectRepaintCur;
    m_RectRepaintCur = QRect(brush.PntView - QPoint(H, H), QSize(A, A));
}

void CSePa_Image::ClearPartialRepaint()
{
    m_RectRepaintPrev = QRect();
    m_RectRepaintCur = QRect();
}

QRegion CSePa_Image::GetPartialRepaintRegion() const
{
    QRegion region;
    for (const QRect& r : {m_RectRepaintPrev, m_RectRepaintCur})
        if (!r.isEmpty())
            region += r.adjusted(-2, -2, 2, 2);
    return region;
}

void CSePa_Image::paintEvent(QPaintEvent*)
{
    if (iContentsRect().isEmpty())
        return;
    QPainter p(this);
    DrawImage(p);
    // Once a pan in painting mode has really moved, the brush stays hidden until the button is
    // released.
    if (painting() && !m_bPanMoved)
        DrawBrush(p);
}

void CSePa_Image::DrawImage(QPainter& p)
{
    const QRect V = iSafeContentsRect();
    if (m_RectImage.isEmpty() || V.isEmpty())
        return;
    p.save();
    // Source mode replaces the pixels instead of blending them. The save() and restore() pair
    // keeps this mode, the opacity and the clip from reaching DrawBrush(), which uses the same
    // painter.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setOpacity(1.0);
    p.setClipRect(V, Qt::ReplaceClip);
    if (!m_Image.isNull())
        p.drawImage(QRectF(m_RectImage), m_Image);
    const CSePa_MaskContainer* masks = m_pSelectivePainter ? m_pSelectivePainter->GetMaskContainer() : nullptr;
    if (masks)
    {
        const QImage& mask = masks->GetSelectedMaskImage();
        // The mask is stretched over the same rectangle as the picture, so it lines up only if
        // both have equal pixel sizes; otherwise it is left out.
        if (!mask.isNull() && mask.size() == m_Image.size())
        {
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setOpacity(m_pSelectivePainter->GetMaskOpacity());
            p.drawImage(QRectF(m_RectImage), mask);
        }
    }
    p.restore();
}

void CSePa_Image::DrawBrush(QPainter& p)
{
    const CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    const QRect P = iPaintingRect();
    if (!painter || m_RectImage.isEmpty() || P.isEmpty() || m_Image.isNull() || !painter->GetBrush().IsValid())
        return;
    const SSePa_Brush& brush = painter->GetBrush();
    // The brush image is drawn as a square of 1024 picture pixels, so at scale 0.5 it covers 512
    // view pixels, centred by H 256. The disc's radius follows iSize: 100 at the same scale gives
    // 25.
    const int A = MathRound(1024.0f * m_fScale);
    const int H = MathRound(0.5f * 1024.0f * m_fScale);
    const int r = MathRound((float)brush.iSize * 0.5f * m_fScale);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Clipping to the visible picture keeps a brush near the edge from spilling onto the margin.
    p.setClipRect(P, Qt::ReplaceClip);
    p.setPen(QPen(QColor(210, 210, 210, 255)));
    p.setBrush(QBrush(QColor(46, 46, 46), Qt::SolidPattern));
    p.setOpacity(0.25);
    p.drawEllipse(QRect(brush.PntView - QPoint(r, r), QSize(2 * r, 2 * r)));
    p.setOpacity(1.0);
    p.drawImage(QRect(brush.PntView - QPoint(H, H), QSize(A, A)), brush.Image);
    p.restore();
}

// ---------------------------------------------------------------- mouse

void CSePa_Image::panStart(const QPoint& pos, quint32 uiFlags)
{
    // A pan starts only on the picture, but the signal is sent regardless, because a right press
    // has already switched to the source image.
    if (IsOnImage(GetImagePosRel(pos)))
    {
        m_PntPress = pos;
        m_fPntPanRel = relOf(iMousePosToRel(pos));
        m_bPanning = true;
    }
    emit SigUpdate(uiFlags);
}

void CSePa_Image::mousePressEvent(QMouseEvent* e)
{
    // A second button pressed during a pan must neither restart it nor begin a stroke.
    if (m_bPanning)
    {
        GUI::iCBaseLabel::mousePressEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    const bool active = painter && painter->IsActive();
    if (active && e->button() == Qt::LeftButton)
    {
        if (iBrushRect().contains(pos))
        {
            // Committing at once makes a click without any movement leave a mark. The brush used
            // is the one generated by the last brush update.
            painter->BeginCommitBlock();
            painter->CommitBrush();
        }
        emit SigUpdate(0);
    }
    else if (e->button() == Qt::RightButton)
    {
        // Set before panStart() emits its update, since UpdateImage() reads this flag to choose
        // the image.
        m_bShowSource = true;
        panStart(pos, uiUPDATE_IMAGE);
    }
    else if (!active && e->button() == Qt::LeftButton)
        panStart(pos, 0);
    else
        emit SigUpdate(0);
    GUI::iCBaseLabel::mousePressEvent(e);
}

void CSePa_Image::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Stored before any signal below, so the brush update works with the new pointer position.
    SetBrushPosition(pos);
    if (m_bPanning)
    {
        if (m_fZoomFactor > 0.0f)
        {
            if (painting() && !m_bPanMoved)
            {
                const int dx = pos.x() - m_PntPress.x(), dy = pos.y() - m_PntPress.y();
                // The threshold is a squared distance: a move of (2, 2) gives 8 and still counts
                // as a steady hand, (3, 0) gives 9 and hides the brush. The pan itself follows
                // smaller moves too.
                if (dx * dx + dy * dy > 8)
                    m_bPanMoved = true;
            }
            const QPointF r = relOf(iMousePosToRel(pos));
            const QPointF d = r - m_fPntPanRel;
            m_fPntPanRel = r;
            // Subtracting makes the picture follow the pointer. At zoom 2 and width ratio 1, a
            // step of 0.1 moves the centre by 0.05; in an 800-pixel view both amount to 80 pixels.
            const QPointF centre(m_fPntCenterRel.x() - d.x() * m_fSizeViewRel.width() / m_fZoomFactor,
                                 m_fPntCenterRel.y() - d.y() * m_fSizeViewRel.height() / m_fZoomFactor);
            SetZoomParam(centre, m_fZoomFactor);
        }
    }
    else if (painting())
        emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
    GUI::iCBaseLabel::mouseMoveEvent(e);
}

void CSePa_Image::mouseReleaseEvent(QMouseEvent* e)
{
    quint32 flags = 0;
    CSePa_Painter* painter = m_pSelectivePainter ? m_pSelectivePainter->GetPainter() : nullptr;
    // Ending a pan takes precedence over ending a stroke. The brush is refreshed because it may
    // have been hidden while the picture moved beneath it.
    if (m_bPanning)
    {
        m_bPanning = false;
        m_bPanMoved = false;
        flags = uiUPDATE_BRUSH;
    }
    else if (painter && painter->IsActive() && painter->IsCommitBlockOpen())
        flags = painter->EndCommitBlock() ? (quint32)uiUPDATE_IMAGE : 0u;
    if (m_bShowSource)
    {
        // Cleared before SigUpdate, so the rebuild picks the painter's result again. This also
        // covers a right press beside the picture, where no pan had started.
        m_bShowSource = false;
        flags |= uiUPDATE_IMAGE;
    }
    emit SigUpdate(flags);
    GUI::iCBaseLabel::mouseReleaseEvent(e);
}

void CSePa_Image::mouseDoubleClickEvent(QMouseEvent* e)
{
    // While painting, the left button belongs to the brush, so only a right double click toggles
    // the zoom.
    const bool accepted = painting() ? e->button() == Qt::RightButton
                                     : (e->button() == Qt::LeftButton || e->button() == Qt::RightButton);
    if (accepted)
        OnDoubleClick(GetImagePosRel(e->position().toPoint()));
    GUI::iCBaseLabel::mouseDoubleClickEvent(e);
}

void CSePa_Image::wheelEvent(QWheelEvent* e)
{
    // OnWheel() triggers a brush update, which needs the current pointer position. The zoom itself
    // keeps the view's centre, not the point under the pointer.
    SetBrushPosition(e->position().toPoint());
    OnWheel(e->angleDelta().y());
    QWidget::wheelEvent(e);
}

void CSePa_Image::leaveEvent(QEvent* e)
{
    SetBrushPosition(QPoint(-1, -1));
    emit SigUpdate(uiUPDATE_BRUSH);
    QWidget::leaveEvent(e);
}

// ---------------------------------------------------------------- keys

void CSePa_Image::CreateShortcuts(CShortcutHelper* pShortcutHelper)
{
    if (!pShortcutHelper)
        return;
    // Each shortcut is connected only if the helper returns one, so a missing key leaves the
    // others working.
    if (QShortcut* s = pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomIn")))
        connect(s, &QShortcut::activated, this, &CSePa_Image::OnZoomIn);
    if (QShortcut* s = pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomOut")))
        connect(s, &QShortcut::activated, this, &CSePa_Image::OnZoomOut);
    if (QShortcut* s = pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomActualSize")))
        connect(s, &QShortcut::activated, this, &CSePa_Image::OnZoomActualSize);
}
