// The image view and the exposure strip of the RAW adjust window (see
// rawmoduleimage.h).
#include "raw/rawmoduleimage.h"

#include "appwindows/ShortcutHelper.h"
#include "model/exposureseries.h"
#include "raw/hdrrawmodule.h"
#include "raw/rawmoduleoptions.h"
#include "services/TW_HelperMarks.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcursor.h"

#include <QApplication>
#include <QCursor>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalMapper>
#include <QVBoxLayout>

// This one buffer is handed out by GetCalcBuffer for the large view, while the thumbnails share
// the separate one below, so a thumbnail's result does not overwrite the view's data.
Helper::CGrowingBuffer<unsigned short> CRawModuleImage::g_usImageBuffer;
Helper::CGrowingBuffer<unsigned short> CRawModuleExposureLabel::g_usImageBuffer;

namespace
{
// The largest rectangle of the picture's aspect inside `box`, centred.
QRect fittedRect(const QRect& box, const QSize& picture)
{
    // An empty size has no aspect to fit, so the null rectangle is returned before
    // MathAdjustAspect is asked.
    if (picture.isEmpty() || box.isEmpty())
        return QRect();
    const QSize size = Helper::MathAdjustAspect(box.size(), picture);
    // The + 1 rounds an odd remainder up on the left and top: a 157 pixel wide picture in a 160
    // pixel box leaves 3, giving 2 on the left and 1 on the right. The lower bound of 0 keeps the
    // corner from moving outside the box.
    return QRect(box.x() + std::max(0, (box.width() - size.width() + 1) / 2),
                 box.y() + std::max(0, (box.height() - size.height() + 1) / 2), size.width(), size.height());
}
}  // namespace

// ---------------------------------------------------------------------------
// Image view
// ---------------------------------------------------------------------------

CRawModuleImage::CRawModuleImage(QWidget* parent) : CRawModuleLabel(false, parent)
{
    setObjectName(QStringLiteral("raw_image"));
    // Without tracking, Qt sends move events only while a button is held, and m_bOverPicture,
    // which chooses the pipette cursor, would not follow the free mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setMinimumSize(200, 150);
    SetBorderSize(fBORDER_SIZE);
    Init();
}

CRawModuleImage::~CRawModuleImage()
{
    Exit();
}

void CRawModuleImage::Init()
{
    Exit();
    CRawModuleLabel::Init();
    m_iMouseMode = eIDLE;
    m_bOverPicture = false;
    m_bResetZoomPending = false;
    m_fZoom = 1.0f;
    m_Centre = QPointF(0.5, 0.5);
    m_FitRatio = QPointF(1.0, 1.0);
    m_LastMousePos = QPointF(0.0, 0.0);
    m_PictureRect = QRectF();
}

void CRawModuleImage::Exit()
{
    // A null buffer makes the next paint allocate a new one filled with the background, so nothing
    // of the old picture survives a reset.
    m_BackBuffer = QImage();
    setPixmap(QPixmap());
}

void CRawModuleImage::Update(bool bUpdateImage, unsigned int sourceIndex, const SRawModuleData& data)
{
    // 0xFFFFFFFF is what the strip returns when nothing is selected; it neither marks nor starts a
    // calculation. Marking is separate from starting, so a request that is still marked from an
    // earlier call can be started by a later one with bUpdateImage false.
    if (sourceIndex != 0xFFFFFFFFu && (bUpdateImage || GetExposureIdx() != (int)sourceIndex))
        SetNeedsCalc(true);
    if (NeedsCalc() && sourceIndex != 0xFFFFFFFFu)
    {
        StartCalc(sourceIndex, data);
        return;
    }
    update();
    if (m_iMouseMode == ePIPETTE)
        UpdatePipetteCursor();
}

// Turns m_bOverPicture, which the move and leave handlers keep, into a cursor. The top override
// cursor is replaced and not pushed, so the cursor stack keeps its depth and the restore that ends
// busy mode still balances.
void CRawModuleImage::UpdatePipetteCursor()
{
    // Busy mode pushed the forbidden cursor; the pipette only replaces it.
    if (!QApplication::overrideCursor())
        return;
    if (m_bOverPicture)
        QApplication::changeOverrideCursor(HDRCursor::Pipette);
    else
        QApplication::changeOverrideCursor(QCursor(Qt::ForbiddenCursor));
}

void CRawModuleImage::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts)
        return;
    if (QShortcut* s = shortcuts->CreateShortcut(this, QStringLiteral("zoomIn")))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomIn);
    if (QShortcut* s = shortcuts->CreateShortcut(this, QStringLiteral("zoomOut")))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomOut);
}

// ---- geometry --------------------------------------------------------------

void CRawModuleImage::CalcParam()
{
    // Cleared first, so that every early return leaves an empty rectangle. GetImagePosRel then
    // answers (-1, -1) and the paint draws no picture.
    m_PictureRect = QRectF();
    const QRectF S = fSafeContentsRect();
    const QRectF P = fPixmapRect();
    if (S.isEmpty() || P.isEmpty() || m_fZoom <= 0.0f)
        return;
    const QSizeF F = Helper::MathAdjustAspect(S.size(), P.size());
    if (F.isEmpty())
        return;
    // How much larger the view is than the fitted picture on each axis. A 4000 x 2000 picture in
    // an 800 x 600 view fits as 800 x 400, which gives (1.0, 1.5). Panning needs this to turn view
    // distances into picture distances.
    m_FitRatio = QPointF(S.width() / F.width(), S.height() / F.height());
    const QSizeF D = F * (double)m_fZoom;
    // Per axis: a picture smaller than the view is centred; a larger one is
    // kept from showing beyond its edges.
    const auto clampAxis = [](double centre, double safe, double shown) -> double {
        if (safe - shown >= 0.0)
            return 0.5;
        // Half the view's share of the shown picture, which is the nearest the centre may come to
        // an edge. With 800 pixels of view and 1600 shown, lo is 0.25 and the centre stays within
        // 0.25 to 0.75.
        const float lo = (float)(safe / 2.0 / shown);
        return (double)Helper::MathClamp((float)centre, lo, 1.0f - lo);
    };
    m_Centre.setX(clampAxis(m_Centre.x(), S.width(), D.width()));
    m_Centre.setY(clampAxis(m_Centre.y(), S.height(), D.height()));
    // Places the picture point m_Centre in the middle of the safe area. With S starting at 0, 800
    // wide, 1600 shown and a centre of 0.25, the left edge is 0 + 400 - 400 = 0, flush with the
    // view.
    m_PictureRect = QRectF(S.x() + S.width() / 2.0 - m_Centre.x() * D.width(),
                           S.y() + S.height() / 2.0 - m_Centre.y() * D.height(), D.width(), D.height());
}

QRectF CRawModuleImage::PictureRectF()
{
    // This also clamps m_Centre, so asking for the rectangle can change the view's state; that is
    // why the method is not const.
    CalcParam();
    return m_PictureRect;
}

float CRawModuleImage::GetZoomFactorMax() const
{
    const QRectF S = fSafeContentsRect();
    const QRectF P = fPixmapRect();
    if (S.isEmpty() || P.isEmpty())
        return 0.0f;
    // The larger ratio belongs to the axis that limits the fit. For 4000 x 2000 in 800 x 600 the
    // ratios are 5 and 3.33, so the maximum is 50: the fitted width of 800 becomes 40000, ten
    // screen pixels for each picture pixel.
    return std::max({fZOOM_SIZE_MAX * (float)(P.width() / S.width()), fZOOM_SIZE_MAX * (float)(P.height() / S.height()),
                     1.0f});
}

void CRawModuleImage::SetZoomFactor(float fZoom)
{
    // GetZoomFactorMax is 0 in this case, below the minimum of 1, so the clamp would have no valid
    // range.
    if (fSafeContentsRect().isEmpty() || fPixmapRect().isEmpty())
        return;
    m_fZoom = Helper::MathClamp(fZoom, fZOOM_FACTOR_MIN, GetZoomFactorMax());
}

void CRawModuleImage::Zoom(float fFactor)
{
    if (fSafeContentsRect().isEmpty() || fPixmapRect().isEmpty())
        return;
    SetZoomFactor(fFactor * m_fZoom);
}

void CRawModuleImage::SetZoom(const QPointF& centre, float size)
{
    const QRectF S = fSafeContentsRect();
    const QRectF P = fPixmapRect();
    if (S.isEmpty() || P.isEmpty())
        return;
    // Same ratio as in GetZoomFactorMax: 4000 x 2000 in 800 x 600 at size 1 gives a factor of 5, a
    // shown width of 4000. A picture smaller than the view gives a factor below 1, which
    // SetZoomFactor raises to the fit, so the requested size is not reached there.
    SetZoomFactor(std::max(size * (float)(P.width() / S.width()), size * (float)(P.height() / S.height())));
    // Stored as given; the next CalcParam clamps it to what the new zoom allows.
    m_Centre = centre;
}

float CRawModuleImage::GetZoomStrengthRel() const
{
    const float max = GetZoomFactorMax();
    // At a maximum of 1 its logarithm is 0, and the division below would have no result.
    if (max <= 1.0f)
        return 0.0f;
    // The base cancels out in the quotient. With a maximum of 50, a zoom of about 7.07, its square
    // root, puts the slider at 0.5.
    return Helper::MathClamp(Helper::MathLogB(fZOOM_DELTA, m_fZoom) / Helper::MathLogB(fZOOM_DELTA, max), 0.0f, 1.0f);
}

void CRawModuleImage::SetZoomStrengthRel(float strength)
{
    // The inverse of GetZoomStrengthRel, equal to the maximum raised to the power of strength: 0
    // gives 1.0, 0.5 with a maximum of 50 gives about 7.07, and 1 gives 50.
    SetZoomFactor(std::pow(fZOOM_DELTA, strength * Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax())));
}

// Reads m_PictureRect as the last CalcParam left it, so the mouse handlers run CalcParam first.
// Positions beside the picture are not clamped to it here; they come out below 0 or at 1 and
// above, which IsOnImage rejects.
QPointF CRawModuleImage::GetImagePosRel(const QPoint& pos) const
{
    const QRectF S = fSafeContentsRect();
    if (S.isEmpty() || m_PictureRect.width() <= 0.0 || m_PictureRect.height() <= 0.0)
        return QPointF(-1.0, -1.0);
    const Helper::SRangedPointRel r = MousePosToRel(pos);
    const QRectF contents = fContentsRect();
    const double x = contents.x() + (double)r.X() * contents.width();
    const double y = contents.y() + (double)r.Y() * contents.height();
    return QPointF((x - m_PictureRect.x()) / m_PictureRect.width(), (y - m_PictureRect.y()) / m_PictureRect.height());
}

bool CRawModuleImage::PickColor(QColor& color, const QPointF& p) const
{
    // Set before the checks, so a caller that gets false finds black and not an old value.
    color = QColor(0, 0, 0);
    const QPixmap picture = pixmap();
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return false;
    // Rounding can reach one past the last column: 0.999 on a width of 1000 stays at 999, but
    // 0.9999 rounds to 1000 and is clamped back to 999.
    const int x = Helper::MathClamp((int)std::lround(picture.width() * p.x()), 0, picture.width() - 1);
    const int y = Helper::MathClamp((int)std::lround(picture.height() * p.y()), 0, picture.height() - 1);
    // Cutting out the single pixel first avoids converting the whole pixmap to an image for one
    // colour.
    color = picture.copy(x, y, 1, 1).toImage().pixelColor(0, 0);
    color.setAlpha(255);
    return true;
}

// ---- zoom slots ------------------------------------------------------------

void CRawModuleImage::OnWheel(int iDelta)
{
    // Zooming is refused while panning or picking, so the scale does not change in the middle of
    // either. The shortcuts come through here too and obey the same rule.
    if (m_iMouseMode != eIDLE)
        return;
    // The sign alone decides the direction; the size of the delta is ignored, which is why the
    // shortcuts can pass plain 1 and -1.
    Zoom(iDelta < 0 ? 1.0f / fZOOM_DELTA : fZOOM_DELTA);
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleImage::OnZoomIn()
{
    OnWheel(1);
}

void CRawModuleImage::OnZoomOut()
{
    OnWheel(-1);
}

void CRawModuleImage::OnResetZoom()
{
    // Only noted here and carried out in SpecialUpdate, because the zoom limit and the 1:1 factor
    // depend on the size of the picture.
    m_bResetZoomPending = true;
}

void CRawModuleImage::SpecialUpdate(const SRawModuleImageParam& param)
{
    if (g_pRawModule && g_pRawModule->GetTopControls())
        g_pRawModule->GetTopControls()->UpdateHistogramm(param);
    if (!m_bResetZoomPending)
        return;
    // A missing module or missing options count as preview mode, which resets to the fit.
    // Otherwise the reset shows the picture 1:1 around its middle.
    const bool preview = !g_pRawModule || !g_pRawModule->GetOptions() || g_pRawModule->GetOptions()->IsPreviewMode();
    // The centre needs no reset here: at the fit no axis exceeds the view, so CalcParam returns it
    // to 0.5.
    if (preview)
        SetZoomFactor(1.0f);
    else
        SetZoom(QPointF(0.5, 0.5), 1.0f);
    // Cleared once used, so later pictures keep the zoom the user has chosen.
    m_bResetZoomPending = false;
}

// ---- pipette ---------------------------------------------------------------

void CRawModuleImage::OnPipette(bool bState)
{
    if (bState)
    {
        // DisableControls stands last in the condition, so busy mode is not requested unless the
        // view is idle. The mode changes only if the request succeeds, which keeps ePIPETTE paired
        // with the EnableControls below.
        if (m_iMouseMode == eIDLE && g_pRawModule && g_pRawModule->DisableControls(this))
        {
            m_iMouseMode = ePIPETTE;
            UpdatePipetteCursor();
        }
        return;
    }
    // Only the pipette's own busy mode ends here, never a calculation's.
    if (m_iMouseMode != ePIPETTE)
        return;
    if (g_pRawModule)
        g_pRawModule->EnableControls();
    if (QWidget* under = QApplication::widgetAt(QCursor::pos()))
        under->update();
    update();
    m_iMouseMode = eIDLE;
}

void CRawModuleImage::OnAbort()
{
    // The mode is left untouched here; it stays ePIPETTE until OnPipette(false) runs, which also
    // ends busy mode.
    Q_EMIT SigPipette(false);
}

// ---- mouse -----------------------------------------------------------------

void CRawModuleImage::mousePressEvent(QMouseEvent* e)
{
    // GetImagePosRel reads m_PictureRect, so it must match the current size and zoom before the
    // position is converted.
    CalcParam();
    const QPointF p = GetImagePosRel(e->pos());
    if (IsOnImage(p) && GUI::IsActionButton(e->button()))
    {
        if (m_iMouseMode == eIDLE)
        {
            const Helper::SRangedPointRel r = MousePosToRel(e->pos());
            // Kept in the same relative units that mouseMoveEvent uses, so the first move measures
            // its distance from this press.
            m_LastMousePos = QPointF(r.X(), r.Y());
            m_iMouseMode = ePANNING;
        }
        else if (m_iMouseMode == ePIPETTE)
        {
            QColor color;
            // The colour is read before either signal goes out, so it comes from the picture that
            // was clicked, whatever the receivers then change.
            if (PickColor(color, p))
            {
                Q_EMIT SigPipette(false);
                Q_EMIT SigSetColor(color);
            }
        }
    }
    // The comparison picture is withheld while a calculation is pending or running; the view does
    // not draw a picture at all while one is pending.
    if (m_iMouseMode == eIDLE && GUI::IsContextButton(e->button()) && !NeedsCalc() && !IsCalculating())
        ShowSourceImage();
    Q_EMIT SigUpdate(false, false);
    CRawModuleLabel::mousePressEvent(e);
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (GUI::IsContextButton(e->button()) && GetShownPicture() == 1)
        ShowCalcImage();
    // A press that missed the picture leaves the pipette waiting for the
    // next click: busy mode holds until a pick or a cancel.
    if (m_iMouseMode != ePIPETTE)
        m_iMouseMode = eIDLE;
    m_LastMousePos = QPointF(0.0, 0.0);
    Q_EMIT SigUpdate(false, false);
    CRawModuleLabel::mouseReleaseEvent(e);
}

void CRawModuleImage::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (GUI::IsActionButton(e->button()) && m_iMouseMode != ePIPETTE)
    {
        CalcParam();
        if (Helper::MathIsEqualFlt(m_fZoom, 1.0f))
        {
            // The point has to be converted before SetZoom, while m_PictureRect still describes
            // the fitted picture. Zooming in needs a point on the picture; going back to the fit
            // works from anywhere in the view.
            const QPointF p = GetImagePosRel(e->pos());
            if (IsOnImage(p))
                SetZoom(p, fDOUBLE_CLICK_ZOOM_SIZE);
        }
        else
            SetZoomFactor(1.0f);
        Q_EMIT SigUpdate(false, false);
    }
    CRawModuleLabel::mouseDoubleClickEvent(e);
}

void CRawModuleImage::mouseMoveEvent(QMouseEvent* e)
{
    CalcParam();
    const Helper::SRangedPointRel r = MousePosToRel(e->pos());
    m_bOverPicture = IsOnImage(GetImagePosRel(e->pos()));
    if (m_iMouseMode == ePANNING && m_fZoom > 0.0f)
    {
        // Converts a drag into a share of the picture, and subtracts it so that the picture
        // follows the mouse. Leaving the border aside: in an 800 pixel view with fit ratio 2 and
        // zoom 4 the picture is 1600 wide; a drag of 0.1 (80 pixels) moves the centre by 0.1 * 2 /
        // 4 = 0.05, again 80 pixels.
        m_Centre.rx() -= ((double)r.X() - m_LastMousePos.x()) * m_FitRatio.x() / (double)m_fZoom;
        m_Centre.ry() -= ((double)r.Y() - m_LastMousePos.y()) * m_FitRatio.y() / (double)m_fZoom;
        // Moved on even when CalcParam later clamps the centre, so after dragging past an edge the
        // picture responds at once when the mouse turns back.
        m_LastMousePos = QPointF(r.X(), r.Y());
    }
    Q_EMIT SigUpdate(false, false);
    CRawModuleLabel::mouseMoveEvent(e);
}

void CRawModuleImage::wheelEvent(QWheelEvent* e)
{
    OnWheel(e->angleDelta().y());
    CRawModuleLabel::wheelEvent(e);
}

void CRawModuleImage::leaveEvent(QEvent* e)
{
    // No move event follows once the mouse has left, so the flag must be dropped here or the
    // pipette cursor would remain.
    m_bOverPicture = false;
    Q_EMIT SigUpdate(false, false);
    CRawModuleLabel::leaveEvent(e);
}

// ---- painting --------------------------------------------------------------

void CRawModuleImage::paintEvent(QPaintEvent*)
{
    CalcParam();
    const QRect contents = contentsRect();
    if (contents.isEmpty())
        return;
    // The buffer is replaced only when the size changes. In between it keeps the last picture,
    // which therefore stays visible behind the progress display while a new calculation is
    // pending.
    if (m_BackBuffer.isNull() || m_BackBuffer.size() != contents.size())
    {
        m_BackBuffer = QImage(contents.size(), QImage::Format_RGB32);
        m_BackBuffer.fill(BackgroundColor());
    }
    {
        QPainter back(&m_BackBuffer);
        // Source mode overwrites what the buffer still holds from the previous paint instead of
        // blending with it.
        back.setCompositionMode(QPainter::CompositionMode_Source);
        // The back buffer's origin is the contents rectangle's corner.
        back.translate(-contents.topLeft());
        DrawBorder(back);
        if (!NeedsCalc())
        {
            const QRectF S = fSafeContentsRect();
            const QPixmap picture = pixmap();
            if (!S.isEmpty() && !picture.isNull())
                back.fillRect(S, BackgroundColor());
            if (!picture.isNull() && !m_PictureRect.isEmpty())
            {
                const bool smooth = !g_pRawModule || !g_pRawModule->GetOptions() ||
                                    g_pRawModule->GetOptions()->IsSmoothTransform();
                back.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
                // A zoomed picture's rectangle reaches beyond the safe area; without the clip it
                // would paint over the border drawn above.
                back.setClipRect(S);
                back.drawPixmap(m_PictureRect, picture, QRectF(picture.rect()));
                back.setClipping(false);
            }
            // The grid has to blend with the picture beneath it, so the mode changes back before
            // the opacity is halved. The painter ends with this block, so neither setting needs
            // restoring.
            back.setCompositionMode(QPainter::CompositionMode_SourceOver);
            back.setOpacity(0.5);
            DrawGrid(back);
        }
    }
    QPainter painter(this);
    painter.drawImage(contents.topLeft(), m_BackBuffer);
    // Drawn straight onto the widget and not into the back buffer, which would carry it over into
    // the following paints.
    DrawProgress(painter);
}

void CRawModuleImage::DrawGrid(QPainter& painter)
{
    const CRawModuleTopControls* top = g_pRawModule ? g_pRawModule->GetTopControls() : nullptr;
    if (!top || !top->IsGridEnabled())
        return;
    const QRect R = contentsRect();
    if (R.isEmpty())
        return;
    const int m = std::min(R.width(), R.height());
    // Spacing runs from a fiftieth to a fifth of the shorter side, with 3 pixels as the floor for
    // both. For a side of 600 that is 12 to 120, and a grid size of 0.5 gives 12 + 54 = 66.
    const int lo = std::max(m / 50, 3);
    const int hi = std::max(m / 5, 3);
    // The lower bound of 1 guarantees that the loops below advance and end.
    const int spacing = std::max(1, lo + (int)std::lround((hi - lo) * top->GetGridSize()));
    painter.save();
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    const int cx = (R.left() + R.right()) / 2;
    const int cy = (R.top() + R.bottom()) / 2;
    // The lines start half a spacing to either side of the middle, so the centre of the view lies
    // inside a cell and not on a line: with cx 400 and spacing 66 the first two are at 367 and
    // 433.
    for (int x = cx - spacing / 2; x >= R.left(); x -= spacing)
        GUI::DrawShadowedLine(painter, QLine(x, R.top(), x, R.bottom()), 0);
    for (int x = cx + spacing / 2; x <= R.right(); x += spacing)
        GUI::DrawShadowedLine(painter, QLine(x, R.top(), x, R.bottom()), 0);
    for (int y = cy - spacing / 2; y >= R.top(); y -= spacing)
        GUI::DrawShadowedLine(painter, QLine(R.left(), y, R.right(), y), 0);
    for (int y = cy + spacing / 2; y <= R.bottom(); y += spacing)
        GUI::DrawShadowedLine(painter, QLine(R.left(), y, R.right(), y), 0);
    painter.restore();
}

// ---------------------------------------------------------------------------
// Exposure strip
// ---------------------------------------------------------------------------

CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure* item) : CRawModuleLabel(true, item), m_pItem(item)
{
    setFixedSize(160, 120);
}

CRawModuleExposureLabel::~CRawModuleExposureLabel()
{
    Exit();
}

void CRawModuleExposureLabel::Exit()
{
    setPixmap(QPixmap());
}

void CRawModuleExposureLabel::Update(bool bUpdate, const SRawModuleData& data)
{
    // The mark is set even when the thumbnail is out of view. The request then waits, and a later
    // Update with bUpdate false takes it up once part of the label is visible.
    if (bUpdate)
        SetNeedsCalc(true);
    else if (!NeedsCalc())
    {
        update();
        return;
    }
    // Out of view (scrolled away, or the strip hidden) it keeps waiting.
    if (visibleRegion().isEmpty())
        return;
    StartCalc(m_pItem->GetSourceIdx(), data);
}

void CRawModuleExposureLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), BackgroundColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPixmap p = pixmap();
    if (!p.isNull())
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(fittedRect(contentsRect(), p.size()), p);
    }
    if (m_pItem->IsSelected())
        DrawSelectedFrame(painter);
    DrawProgress(painter);
}

void CRawModuleExposureLabel::DrawSelectedFrame(QPainter& painter)
{
    bool ok = false;
    const QColor select = GUI::ThemeColor(QStringLiteral("STYLE_SELECTCOLOR"), QColor(), &ok);
    if (!ok)
        return;
    const QRect c = contentsRect();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i)
    {
        painter.setPen(i == 0 || i == 3 ? QColor(46, 46, 46) : select);
        // Each pass moves one pixel inwards. QRect's right and bottom are the last pixels inside,
        // so for contents from 0 to 159 the outermost ring uses columns 0 and 159 and the
        // innermost 3 and 156.
        const QRect r = c.adjusted(i, i, -i, -i);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomRight(), r.bottomLeft());
        painter.drawLine(r.bottomLeft(), r.topLeft());
    }
    painter.restore();
}

CRawModuleExposure::CRawModuleExposure(QWidget* parent) : QGroupBox(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QGroupBox { margin-top: 8px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    m_pLabel = new CRawModuleExposureLabel(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    m_pMasterLabel = new QLabel(tr("Masterbild"), this);
    m_pMasterLabel->hide();
    layout->addWidget(m_pMasterLabel, 0, Qt::AlignLeft);
    // Must follow the creation of both labels, since Init uses them without checking.
    Init();
    if (g_pRawModule)
        connect(m_pLabel, &CRawModuleLabel::SigUpdate, g_pRawModule, &CRawModule::OnUpdate);
}

CRawModuleExposure::~CRawModuleExposure()
{
    // The labels are children of this widget and are destroyed only after this body, in the base
    // class, so they can still be used here.
    Exit();
}

void CRawModuleExposure::Init()
{
    Exit();
    m_bSelected = false;
    m_bMaster = false;
    m_uiSourceIdx = 0xFFFFFFFFu;
    m_pLabel->Init();
    m_pMasterLabel->hide();
    setTitle(QLatin1String(Helper::pcEMPTY));
}

void CRawModuleExposure::Exit()
{
    m_pLabel->Exit();
}

void CRawModuleExposure::SetMaster(bool master)
{
    m_bMaster = master;
    m_pMasterLabel->setVisible(master);
}

void CRawModuleExposure::Select(bool selected)
{
    m_bSelected = selected;
    // The frame is painted by the label, which reads IsSelected at paint time, so it is the label
    // that needs the repaint.
    m_pLabel->update();
}

void CRawModuleExposure::UpdateTitle()
{
    const CExposureSeries* series = g_pRawModule ? g_pRawModule->GetSeries() : nullptr;
    // The unsigned comparison also catches the "no source" value 0xFFFFFFFF, which leaves the
    // title as it was.
    if (!series || m_uiSourceIdx >= (unsigned int)series->m_vExposures.size() ||
        !series->m_vExposures[(int)m_uiSourceIdx])
        return;
    const QString name = QFileInfo(series->GetFileName((int)m_uiSourceIdx)).fileName();
    // Shortened from the full name every time and not from the current title, so an item that
    // grows gets its text back. The result depends on the width, hence the calls on resize and
    // show.
    setTitle(GUI::TruncateString(name, QStringLiteral("..."), font(), width()));
    setToolTip(RawModuleToolTip(name));
}

void CRawModuleExposure::mousePressEvent(QMouseEvent* e)
{
    if (GUI::IsActionButton(e->button()))
        Q_EMIT SigClicked();
    QGroupBox::mousePressEvent(e);
}

void CRawModuleExposure::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    UpdateTitle();
}

void CRawModuleExposure::showEvent(QShowEvent* e)
{
    m_pMasterLabel->setVisible(m_bMaster);
    UpdateTitle();
    QGroupBox::showEvent(e);
}

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("raw_exposure_strip"));
    setFixedWidth(222);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRawModuleExposureSeries::OnSliderValueChanged);
    auto* content = new QWidget;
    m_pLayout = new QVBoxLayout(content);
    GUI::AdjustLayout(m_pLayout);
    // Keeps the content widget at its layout's size hint, so the scrollable area follows the items
    // as they are added and removed without an explicit resize.
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(content);
    // Translates the SigClicked of an item, which carries no argument, into the item's index for
    // OnExposureClicked.
    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &CRawModuleExposureSeries::OnExposureClicked);
}

CRawModuleExposureSeries::~CRawModuleExposureSeries()
{
    Exit();
}

void CRawModuleExposureSeries::Init()
{
    Exit();
    CExposureSeries* series = g_pRawModule ? g_pRawModule->GetSeries() : nullptr;
    if (series)
    {
        for (int i = 0; i < series->m_vExposures.size(); ++i)
        {
            CExposure* exposure = series->m_vExposures[i];
            // Skipping entries makes item and source indices differ: with a synthetic exposure in
            // the middle of three, the items 0 and 1 have the sources 0 and 2. SetSourceIdx keeps
            // the link back to the series.
            if (!exposure || exposure->m_bSynthetic)
                continue;
            auto* item = new CRawModuleExposure(widget());
            item->SetSourceIdx((unsigned int)i);
            item->SetMaster(exposure == series->m_pMaster || exposure->m_bMaster);
            item->UpdateTitle();
            m_pLayout->addWidget(item);
            m_Items.append(item);
        }
        for (int i = 0; i < m_Items.size(); ++i)
        {
            m_pMapper->setMapping(m_Items[i], i);
            connect(m_Items[i], &CRawModuleExposure::SigClicked, m_pMapper, qOverload<>(&QSignalMapper::map));
            // The first master wins if several are marked. SelectExposure sends no signal, so
            // filling the strip does not itself ask for an update.
            if (m_Items[i]->IsMaster() && GetSelectedExposureIdx() < 0)
                SelectExposure(i);
        }
        // A series without a master among its file exposures shows its first.
        if (GetSelectedExposureIdx() < 0 && !m_Items.isEmpty())
            SelectExposure(0);
    }
    // A single exposure needs no strip; it still drives the image view.
    setVisible(m_Items.size() >= 2);
}

void CRawModuleExposureSeries::Exit()
{
    // Calculations are started on the items' labels, so a running one has to finish before the
    // items are deleted.
    CRawModuleLabel::WaitForCalculation();
    for (CRawModuleExposure* item : m_Items)
    {
        m_pMapper->removeMappings(item);
        m_pLayout->removeWidget(item);
        delete item;
    }
    // Drops the pointers that have just been deleted. Both Init and the destructor call this
    // method, and an empty list makes a repeated call harmless.
    m_Items.clear();
}

void CRawModuleExposureSeries::Update(bool bUpdateThumbnails, const SRawModuleData& data)
{
    if (!isVisible() || m_Items.isEmpty())
        return;
    // Runs in strip order, so thumbnails higher up make their request first.
    for (CRawModuleExposure* item : m_Items)
        item->Update(bUpdateThumbnails, data);
}

void CRawModuleExposureSeries::SelectExposure(int idx)
{
    // An index out of range leaves the current selection alone. A valid one clears the others
    // first, so at most one item is selected.
    if (idx < 0 || idx >= m_Items.size())
        return;
    DeselectAll();
    m_Items[idx]->Select(true);
}

void CRawModuleExposureSeries::DeselectAll()
{
    for (CRawModuleExposure* item : m_Items)
        item->Select(false);
}

int CRawModuleExposureSeries::GetSelectedExposureIdx() const
{
    for (int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i]->IsSelected())
            return i;
    return -1;
}

unsigned int CRawModuleExposureSeries::GetSelectedExposureSourceIdx() const
{
    // Converts the item index into the series index; the value for "none" makes
    // CRawModuleImage::Update start nothing.
    const int i = GetSelectedExposureIdx();
    return i < 0 ? 0xFFFFFFFFu : m_Items[i]->GetSourceIdx();
}

unsigned int CRawModuleExposureSeries::GetNumNeedsCalc() const
{
    unsigned int n = 0;
    for (const CRawModuleExposure* item : m_Items)
        if (item->NeedsCalc())
            ++n;
    return n;
}

void CRawModuleExposureSeries::AdjustScrollAera()
{
    const int i = GetSelectedExposureIdx();
    if (i < 0)
    {
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        return;
    }
    // From the bottom the item scrolls in at the top edge of the view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // Scrolls only as far as needed to show the item with a 50 pixel margin, so the starting
    // position decides at which edge it appears. Both scroll steps can change the bar's value and
    // so reach OnSliderValueChanged.
    ensureWidgetVisible(m_Items[i], 50, 50);
}

void CRawModuleExposureSeries::showEvent(QShowEvent* e)
{
    QScrollArea::showEvent(e);
    AdjustScrollAera();
}

void CRawModuleExposureSeries::OnExposureClicked(int iIdx)
{
    // The selection changes before the signal goes out, so receivers that ask for the selected
    // source get the new one. The thumbnails themselves are not recalculated, as their pictures do
    // not depend on the selection.
    SelectExposure(iIdx);
    Q_EMIT SigUpdate(true, false);
}

void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    // Scrolling is reported only while some thumbnail waits. Both flags are false, so nothing new
    // is marked for calculation; waiting thumbnails that have come into view just get their chance
    // to start.
    if (GetNumNeedsCalc() > 0)
        Q_EMIT SigUpdate(false, false);
}
