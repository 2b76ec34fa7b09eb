// The stencil editor's canvas: view geometry, zoom, panning, mouse handling,
// painting, and the 200 stencil slots with the best-match search.
#include "painter/hdrstencillabel.h"

#include "engine/core/RV_errors.h"
#include "engine/render/RV_stencilsearch.h"
#include "painter/hdrstencilcanvashost.h"
#include "services/TW_Helper.h"
#include "widgets/TW_Global.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>

namespace
{
constexpr float fBORDER = 3.0f;
constexpr float fEDIT_MIN_RADIUS = 6.0f;               // view pixels of the smallest stencil
// Ties CalcEnableZoomFactor to IsStencilEditEnabled, so it must follow any change to
// fEDIT_MIN_RADIUS or SStencilData::fRADIUS_MIN. Otherwise the initial zoom no longer lands past
// the editing threshold.
constexpr float fEDIT_ZOOM_NUMERATOR = 666.6667f;      // 6 / 0.009
// Both the wheel step and the base of the logarithmic zoom slider, so one wheel step moves the
// slider by the same distance at every zoom.
constexpr float fZOOM_STEP = 1.1f;
}  // namespace

CStencilLabel::CStencilLabel(IStencilCanvasHost* host, QWidget* parent) : GUI::CBaseLabel(parent), m_pHost(host)
{
    SetBorderSize(fBORDER);
    setMouseTracking(true);
    for (unsigned int i = 0; i < uiMAX_STENCILS; ++i)
        m_apStencils[i] = new CStencil(this);
    Reset();
}

CStencilLabel::~CStencilLabel()
{
    // SortStencils only swaps pointers within the array, so each object still sits in exactly one
    // slot and is deleted once.
    for (CStencil*& stencil : m_apStencils)
    {
        delete stencil;
        stencil = nullptr;
    }
}

// Leaves the picture rectangle empty and does not recompute it. Until the next CalcParam,
// GetImagePosRel returns (-1, -1) and IsStencilEditEnabled is false.
void CStencilLabel::Reset()
{
    m_fZoomFactor = 1.0f;
    m_bPanning = false;
    m_bMouseInside = false;
    m_Center = QPointF(0.5, 0.5);
    m_AspectTransform = QPointF(1.0, 1.0);
    m_MousePosRel = QPointF(0.0, 0.0);
    m_LastMousePosRel = QPointF(0.0, 0.0);
    m_ImageSize = QRectF();
    m_RectImageAera = QRectF();
    m_adXLimit[0] = m_adXLimit[1] = 0.0;
    m_adYLimit[0] = m_adYLimit[1] = 0.0;
    m_ImagePosRel.Reset();
    m_RawData.Reset();
}

// ---------------------------------------------------------------------------
// View geometry

bool CStencilLabel::HasPicture() const
{
    return m_pHost && m_pHost->StencilPicture().IsValid();
}

QSize CStencilLabel::PictureSize() const
{
    if (!HasPicture())
        return QSize();
    const Helper::SImageMetric picture = m_pHost->StencilPicture();
    return QSize(picture.m_Size.Width(), picture.m_Size.Height());
}

// Derives the picture's rectangle in the view from zoom and centre. It must run after either
// changes, because hit testing, painting and the editing threshold read its result. The rectangles
// are emptied first, so an early return leaves no stale geometry behind.
void CStencilLabel::CalcParam()
{
    m_ImageSize = QRectF();
    m_RectImageAera = QRectF();
    const QRectF S = fSafeContentsRect();
    if (!(S.width() > 0.0 && S.height() > 0.0) || !HasPicture() || !(m_fZoomFactor > 0.0f))
        return;
    const QSize picture = PictureSize();
    m_ImageSize = QRectF(0.0, 0.0, picture.width(), picture.height());
    const QSizeF fitted = Helper::MathAdjustAspect(S.size(), QSizeF(picture));
    // Ratio of the view to the fitted picture on each axis, at least 1 on the side with empty
    // bars. The panning code uses it to turn view fractions into picture fractions.
    m_AspectTransform = QPointF(S.width() / fitted.width(), S.height() / fitted.height());
    QRectF A = S;
    A.setSize(fitted * (double)m_fZoomFactor);

    // The allowed range of the centre: the picture never leaves a gap inside
    // the view along a side where it is larger than the view.
    auto limits = [](double view, double picture, double* limit) {
        // A view of 100 over a picture of 400 gives lower bound 0.125 and range 0.75, so the
        // centre may run from 0.125 to 0.875. A picture no larger than the view is pinned to 0.5.
        if (view - picture < 0.0)
        {
            limit[0] = 0.5 * view / picture;
            limit[1] = (picture - view) / picture;
        }
        else
        {
            limit[0] = 0.5;
            limit[1] = 0.0;
        }
    };
    limits(S.width(), A.width(), m_adXLimit);
    limits(S.height(), A.height(), m_adYLimit);
    // Panning and OnSetZoomCenter write the centre unchecked. This is where it is brought back
    // into range, against limits that belong to the current zoom.
    m_Center.setX(Helper::MathClamp(m_Center.x(), m_adXLimit[0], m_adXLimit[0] + m_adXLimit[1]));
    m_Center.setY(Helper::MathClamp(m_Center.y(), m_adYLimit[0], m_adYLimit[0] + m_adYLimit[1]));
    // Places the picture so that its relative point m_Center lies in the middle of the view.
    A.moveLeft(S.x() + 0.5 * S.width() - m_Center.x() * A.width());
    A.moveTop(S.y() + 0.5 * S.height() - m_Center.y() * A.height());
    m_RectImageAera = A;
}

QPointF CStencilLabel::GetImagePos(const QPointF& rel) const
{
    const QRectF& A = m_RectImageAera;
    if (A.isEmpty())
        return QPointF(0.0, 0.0);
    return QPointF((float)(A.x() + A.width() * rel.x()), (float)(A.y() + A.height() * rel.y()));
}

CImagePosRel CStencilLabel::GetImagePosRel(const QPoint& pos) const
{
    const QRectF S = fSafeContentsRect();
    const QRectF& A = m_RectImageAera;
    if (S.isEmpty() || A.isEmpty())
        return CImagePosRel(-1.0, -1.0);
    const Helper::SRangedPointRel m = MousePosToRel(pos);
    const QRectF contents = fContentsRect();
    return CImagePosRel(((double)m.X() * contents.width() - A.x()) / A.width(),
                        ((double)m.Y() * contents.height() - A.y()) / A.height());
}

// Relative radii refer to the shorter side of the zoomed picture, so a stencil stays a circle:
// 0.05 on a 1200 by 800 rectangle gives 40 view pixels.
float CStencilLabel::RadiusRelToRadius(float radius) const
{
    const QRectF& A = m_RectImageAera;
    if (A.isEmpty())
        return 0.0f;
    return radius * (float)Helper::MathMin(A.width(), A.height());
}

bool CStencilLabel::IsStencilEditEnabled() const
{
    return RadiusRelToRadius(SStencilData::fRADIUS_MIN) >= fEDIT_MIN_RADIUS;
}

bool CStencilLabel::ShowSources() const
{
    return m_pHost && m_pHost->ShowSources();
}

QRectF CStencilLabel::GetZoomRect() const
{
    const QRectF S = fSafeContentsRect();
    const QRectF& A = m_RectImageAera;
    if (S.isEmpty() || A.isEmpty())
        return QRectF(0.0, 0.0, 0.0, 0.0);
    double x, w, y, h;
    // The offset of the picture's edge from the view's edge. It is negative when the picture
    // extends beyond the view, and then -ox / width is the hidden fraction. Otherwise the whole
    // side is visible and, with the picture centred, the size comes out as 1.
    const double ox = A.x() - S.x(), oy = A.y() - S.y();
    if (ox >= 0.0)
        x = 0.0, w = (S.width() - 2.0 * ox) / A.width();
    else
        x = -ox / A.width(), w = S.width() / A.width();
    if (oy >= 0.0)
        y = 0.0, h = (S.height() - 2.0 * oy) / A.height();
    else
        y = -oy / A.height(), h = S.height() / A.height();
    return QRectF(x, y, w, h);
}

// A 6000 by 4000 picture in a 1000 by 800 view gives 60 and 50, so the limit is 60. The fitted
// width of 1000 then grows to 60000, ten view pixels per picture pixel. The 1.0 keeps the range
// valid for tiny pictures.
float CStencilLabel::GetZoomFactorMax() const
{
    const QRectF S = fSafeContentsRect();
    if (!HasPicture() || S.isEmpty())
        return 1.0f;
    const QSize picture = PictureSize();
    return Helper::MathMax((float)(10.0 * picture.width() / S.width()), (float)(10.0 * picture.height() / S.height()),
                           1.0f);
}

// Stores only the clamped factor. The caller must see that CalcParam follows, directly as in Zoom
// or through Update.
void CStencilLabel::SetZoomFactor(float zoom)
{
    m_fZoomFactor = Helper::MathClamp(zoom, 1.0f, GetZoomFactorMax());
}

void CStencilLabel::Zoom(float step)
{
    if (fSafeContentsRect().isEmpty() || !HasPicture())
        return;
    SetZoomFactor(step * m_fZoomFactor);
    CalcParam();
}

// Solves fRADIUS_MIN * side * zoom = 6 for the zoom, where side is the shorter side of the fitted
// picture. A side of 400 gives about 1.67; a side of 800 gives less than 1 and is raised to 1.
float CStencilLabel::CalcEnableZoomFactor() const
{
    const QRectF S = fSafeContentsRect();
    const QSize picture = PictureSize();
    const QSizeF fitted = Helper::MathAdjustAspect(S.size(), QSizeF(picture));
    const double side = Helper::MathMin(fitted.width(), fitted.height());
    if (side > 0.0 && !picture.isEmpty())
        return Helper::MathMax(fEDIT_ZOOM_NUMERATOR / (float)side, 1.0f);
    return 1.0f;
}

// Goes 10 percent past the threshold so that rounding cannot leave the view just below it. The
// result is still subject to the maximum in SetZoomFactor.
void CStencilLabel::SetInitialZoom()
{
    const float e = CalcEnableZoomFactor();
    SetZoomFactor(e > 1.0f ? e * 1.1f : 1.0f);
}

// Position of the zoom between 1 and the maximum on a logarithmic scale: with a maximum of 64, a
// zoom of 8 gives 0.5. SetZoomStrengthRel is the inverse.
float CStencilLabel::GetZoomStrengthRel() const
{
    const float max = GetZoomFactorMax();
    return Helper::MathPos<float>(0.0f, Helper::MathLogB(fZOOM_STEP, max), Helper::MathLogB(fZOOM_STEP, m_fZoomFactor));
}

void CStencilLabel::SetZoomStrengthRel(float strength)
{
    const float max = GetZoomFactorMax();
    SetZoomFactor(std::pow(fZOOM_STEP, Helper::MathLerp<float>(0.0f, Helper::MathLogB(fZOOM_STEP, max), strength)));
}

void CStencilLabel::Update()
{
    CalcParam();
    for (CStencil* stencil : m_apStencils)
        stencil->Update();
    Publish();
    update();
}

void CStencilLabel::OnSetZoomCenter(const QPointF& rfPosRel)
{
    m_Center = rfPosRel;
    emit SigUpdate();
}

// Zoom recomputes the picture rectangle first, so that SetMousePos finds the picture point now
// under the cursor. Zooming out below the editing threshold also ends new-stencil mode, since
// nothing could be placed there.
void CStencilLabel::OnWheel(int iDelta, const QPoint& rPos)
{
    Zoom(iDelta >= 0 ? fZOOM_STEP : 0.9090909f);
    SetMousePos(rPos);
    if (!IsStencilEditEnabled())
        emit SigSetNewStencil(false);
    emit SigUpdate();
}

void CStencilLabel::OnZoomIn()
{
    OnWheel(1, mapFromGlobal(QCursor::pos()));
}

void CStencilLabel::OnZoomOut()
{
    OnWheel(-1, mapFromGlobal(QCursor::pos()));
}

// ---------------------------------------------------------------------------
// Mouse

void CStencilLabel::SetMousePos(const QPoint& pos)
{
    const Helper::SRangedPointRel m = MousePosToRel(pos);
    m_MousePosRel = QPointF(m.X(), m.Y());
    m_ImagePosRel = GetImagePosRel(pos);
}

// A press on the picture either places a new stencil, goes to the hovered stencil, or starts
// panning. The hover state comes from the last mouse move, and the old selection is dropped in
// every case, even for a press beside the picture.
void CStencilLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    SetMousePos(pos);
    const bool action = GUI::IsActionButton(e->button());
    Deselect();
    if (m_ImagePosRel.IsHittingImage())
    {
        if (m_pHost && m_pHost->IsNewStencilMode())
        {
            // Any button ends new-stencil mode, but only the action button also places a stencil.
            // The mode is therefore good for one stencil per activation.
            emit SigSetNewStencil(false);
            if (IsStencilEditEnabled() && action)
            {
                const unsigned int i = AddStencil(m_ImagePosRel);
                if (i < uiMAX_STENCILS)
                {
                    // The new stencil must first learn that the mouse is over it. The press that
                    // follows then lets the user go on dragging it without releasing the button.
                    OnMouseMove(pos, m_ImagePosRel, true);
                    m_apStencils[i]->OnMousePress(m_ImagePosRel, true);
                }
            }
        }
        else if (IsMouseOver() && IsStencilEditEnabled())
            m_apStencils[MouseOverIdx()]->OnMousePress(m_ImagePosRel, action);
        else if (action)
        {
            m_bPanning = true;
            m_LastMousePosRel = m_MousePosRel;
        }
    }
    emit SigUpdate();
    GUI::CBaseLabel::mousePressEvent(e);
}

// The source search is left to the release, since it blocks the GUI thread and would stall a drag.
// A release that ends panning changes no stencil, so it starts no search and leaves the pictures
// valid.
void CStencilLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_bPanning)
    {
        if (IsSelected())
            UpdateStencilData(SelectedIdx(), false);
        emit SigCreatePixmap();
    }
    m_bPanning = false;
    m_LastMousePosRel = QPointF(0.0, 0.0);
    emit SigUpdate();
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CStencilLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    const bool edit = IsStencilEditEnabled();
    if (edit && IsMouseOver() && m_apStencils[MouseOverIdx()]->MouseOverElement() == 2)
        emit SigToggleBestMatch();
    // The exact opposite of being over a stencil while editing, so a double click never both
    // toggles the best match and resets the zoom.
    if (!edit || !IsMouseOver())
    {
        SetZoomFactor(1.0f);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(e);
}

void CStencilLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    SetMousePos(pos);
    if (m_bPanning)
    {
        if (m_fZoomFactor > 0.0f)
        {
            // Converts the mouse step from a fraction of the view to a fraction of the picture.
            // With a view 1000 wide, a fitted width of 600 and zoom 2, a step of 0.1 is 100 pixels
            // of 1200: 0.1 * 1.667 / 2 = 0.083. Subtracting makes the picture follow the mouse.
            m_Center.rx() -= (m_MousePosRel.x() - m_LastMousePosRel.x()) * m_AspectTransform.x() / m_fZoomFactor;
            m_Center.ry() -= (m_MousePosRel.y() - m_LastMousePosRel.y()) * m_AspectTransform.y() / m_fZoomFactor;
            m_LastMousePosRel = m_MousePosRel;
        }
    }
    else if (IsStencilEditEnabled())
        OnMouseMove(pos, m_ImagePosRel, GUI::IsActionButtonPressed(e->buttons()));
    emit SigUpdate();
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CStencilLabel::wheelEvent(QWheelEvent* e)
{
    OnWheel(e->angleDelta().y(), e->position().toPoint());
    GUI::CBaseLabel::wheelEvent(e);
}

void CStencilLabel::enterEvent(QEnterEvent* e)
{
    m_bMouseInside = true;
    emit SigUpdate();
    GUI::CBaseLabel::enterEvent(e);
}

void CStencilLabel::leaveEvent(QEvent* e)
{
    m_bMouseInside = false;
    emit SigUpdate();
    GUI::CBaseLabel::leaveEvent(e);
}

// ---------------------------------------------------------------------------
// Painting

void CStencilLabel::paintEvent(QPaintEvent*)
{
    // With CStencilPainter as host, this call rebuilds outdated pictures, so the cost of applying
    // all stencils falls into the paint event.
    const QPixmap* pixmap = m_pHost ? m_pHost->GetPixmap(0) : nullptr;
    const QRectF S = fSafeContentsRect();
    const QRectF& A = m_RectImageAera;
    if (!GUI::IsPixmapValid(pixmap) || S.isEmpty() || A.isEmpty() || m_ImageSize.isEmpty())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), QBrush(BackgroundColor(), Qt::SolidPattern));
    DrawBorder(painter);
    painter.setClipRect(S);
    painter.drawPixmap(A, *pixmap, m_ImageSize);
    if (m_pHost->IsMouseOverWindow())
    {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Limits the overlay to the visible part of the picture, so circles near its edge do not
        // spill into the empty bars or the border.
        painter.setClipRect(S.intersected(A));
        DrawStencils(painter);
        DrawNewStencilCursor(painter);
    }
}

// Paints in three passes so that the hovered stencil covers the plain ones and the selected one
// lies on top of everything, whatever their slots.
void CStencilLabel::DrawStencils(QPainter& painter) const
{
    for (const CStencil* stencil : m_apStencils)
        if (!stencil->IsMouseOver() && !stencil->IsSelected())
            stencil->OnPaint(painter);
    for (const CStencil* stencil : m_apStencils)
        if (stencil->IsMouseOver())
            stencil->OnPaint(painter);
    for (const CStencil* stencil : m_apStencils)
        if (stencil->IsSelected())
            stencil->OnPaint(painter);
}

void CStencilLabel::DrawNewStencilCursor(QPainter& painter) const
{
    if (!m_pHost || !m_pHost->IsNewStencilMode() || !m_bMouseInside || !m_ImagePosRel.IsHittingImage())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(0xFF, 0xFF, 0xFF));
    pen.setWidth(1);
    painter.setPen(pen);
    const QPointF centre = GetImagePos(m_ImagePosRel);
    GUI::DrawShadowedEllipse(painter,
                             QPoint(Helper::MathRound((float)centre.x()), Helper::MathRound((float)centre.y())),
                             (int)RadiusRelToRadius(m_pHost->NewStencilTemplate().m_fRadius), 2);
    painter.restore();
}

// ---------------------------------------------------------------------------
// Stencil slots

void CStencilLabel::Clear()
{
    for (CStencil* stencil : m_apStencils)
        stencil->Reset();
    Publish();
}

unsigned int CStencilLabel::GetNumStencils() const
{
    unsigned int n = 0;
    for (const CStencil* stencil : m_apStencils)
        n += stencil->IsValid() ? 1u : 0u;
    return n;
}

bool CStencilLabel::IsStencilValid(unsigned int index) const
{
    return index < uiMAX_STENCILS && m_apStencils[index]->IsValid();
}

// Returns a reference, not a copy. It follows later changes of the slot, and all invalid indices
// share one default record that is reset on each such call. Callers that edit the record copy it
// first.
const SStencilData& CStencilLabel::GetStencilData(unsigned int index) const
{
    if (IsStencilValid(index))
        return m_apStencils[index]->GetData();
    m_DefaultData.Reset();
    return m_DefaultData;
}

void CStencilLabel::SetStencilData(unsigned int index, const SStencilData& data)
{
    // With 3 stencils, indices 0 to 3 are accepted and 4 is ignored. When all 200 slots are used,
    // the first test already rejects the next index.
    if (index >= uiMAX_STENCILS || (!IsStencilValid(index) && index != GetNumStencils()))
        return;
    m_apStencils[index]->SetData(data);
    Publish();
}

unsigned int CStencilLabel::MouseOverIdx() const
{
    for (unsigned int i = 0; i < uiMAX_STENCILS; ++i)
        if (m_apStencils[i]->IsMouseOver())
            return i;
    return uiNO_INDEX;
}

unsigned int CStencilLabel::SelectedIdx() const
{
    for (unsigned int i = 0; i < uiMAX_STENCILS; ++i)
        if (m_apStencils[i]->IsSelected())
            return i;
    return uiNO_INDEX;
}

void CStencilLabel::Deselect()
{
    for (CStencil* stencil : m_apStencils)
        stencil->Select(false);
}

bool CStencilLabel::Select(unsigned int index)
{
    Deselect();
    if (index < uiMAX_STENCILS)
        return m_apStencils[index]->Select(true);
    return false;
}

// Tries each slot at most once and comes back to the starting slot last, so a lone stencil is
// selected again. If no slot accepts, nothing stays selected, because Select deselects first.
void CStencilLabel::SelectOther(unsigned int from, bool forward)
{
    unsigned int candidate = from;
    if (from >= uiMAX_STENCILS)
        candidate = forward ? uiMAX_STENCILS - 1 : 0;  // the first step lands on 0 / 199
    for (unsigned int n = 0; n < uiMAX_STENCILS; ++n)
    {
        candidate = forward ? (candidate + 1) % uiMAX_STENCILS : (candidate + uiMAX_STENCILS - 1) % uiMAX_STENCILS;
        if (Select(candidate))
            return;
    }
}

void CStencilLabel::DeleteSelected()
{
    const unsigned int i = SelectedIdx();
    if (i >= uiMAX_STENCILS)
        return;
    for (unsigned int j = i + 1; j < uiMAX_STENCILS; ++j)
        m_apStencils[j - 1]->CopyData(*m_apStencils[j]);
    m_apStencils[uiMAX_STENCILS - 1]->Reset();
    // Runs after the shift. Going backward from slot i selects i - 1, and from slot 0 it wraps
    // round to the highest used slot.
    SelectOther(i, false);
    Publish();
    emit SigCreatePixmap();
}

unsigned int CStencilLabel::AddStencil(const QPointF& destination)
{
    const unsigned int n = GetNumStencils();
    if (n >= uiMAX_STENCILS)
        return n;
    SStencilData data = m_pHost ? m_pHost->NewStencilTemplate() : SStencilData();
    data.m_dDstX = destination.x();
    data.m_dDstY = destination.y();
    CStencil* added = m_apStencils[n];
    added->SetData(data);
    UpdateStencilData(n, true);
    // Sorting may have moved the stencil out of slot n, so it is found again by its pointer.
    // Callers must use the returned index, not the earlier count.
    for (unsigned int i = 0; i < uiMAX_STENCILS; ++i)
        if (m_apStencils[i] == added)
            return i;
    return n;
}

void CStencilLabel::MoveSelected(const QPoint& delta)
{
    const unsigned int i = SelectedIdx();
    if (i >= uiMAX_STENCILS)
        return;
    m_apStencils[i]->Move(delta);
    UpdateStencilData(i, false);
    Publish();
}

bool CStencilLabel::OnMouseMove(const QPoint& mouse, const CImagePosRel& pos, bool action)
{
    // Hover is decided afresh on each move. The selected stencil is asked first and keeps the
    // mouse where stencils overlap. The others follow from the highest slot down, so with sorted
    // slots the smallest wins, and the search stops at the first hit.
    for (CStencil* stencil : m_apStencils)
        stencil->ClrMouseOver();
    const unsigned int selected = SelectedIdx();
    if (selected < uiMAX_STENCILS)
        m_apStencils[selected]->OnMouseMove(mouse, pos, action);
    for (int i = (int)uiMAX_STENCILS - 1; i >= 0 && !IsMouseOver(); --i)
        m_apStencils[i]->OnMouseMove(mouse, pos, action);
    if (action)
        Publish();
    return IsMouseOver();
}

bool CStencilLabel::UpdateStencilData(unsigned int index, bool sort)
{
    if (!IsStencilValid(index))
        return false;
    // The search must come before the sort, because index names this stencil only until the slots
    // are reordered.
    FindBestMatch(index);
    DetectCollisions(index);
    if (sort)
        SortStencils();
    Publish();
    return true;
}

// Does nothing for a stencil whose flag is off, so a source set by hand survives. After a failed
// search the cleared flag stops further attempts until UpdateBestMatch or a resize sets it again.
void CStencilLabel::FindBestMatch(unsigned int index)
{
    if (!IsStencilValid(index) || !HasPicture())
        return;
    SStencilData data = m_apStencils[index]->GetData();
    if (!data.m_bFindBestMatch)
        return;
    const SStencilRawData* raw = GetStencilRawData();
    if ((int)index >= raw->iCount)
        return;
    const Helper::SImageMetric picture = m_pHost->StencilPicture();
    float x = 0.0f, y = 0.0f;
    const int result = RV_MT_StencilFindBestMatch(raw->iCount, (int)index, raw->afDestinationX, raw->afDestinationY,
                                                  raw->afRadius, (unsigned int)picture.m_Size.Width(),
                                                  (unsigned int)picture.m_Size.Height(), picture.m_pBuffer, &x, &y,
                                                  1.0f);
    if (result == RV_OK)
    {
        data.m_dSrcX = x;
        data.m_dSrcY = y;
    }
    else
        data.m_bFindBestMatch = false;
    m_apStencils[index]->SetData(data);
    Publish();
    emit SigCreatePixmap();
}

// Calls FindBestMatch rather than UpdateStencilData for the others, so one changed stencil cannot
// set off an endless chain of updates. Colliding stencils with their flag off keep their source.
void CStencilLabel::DetectCollisions(unsigned int index)
{
    if (!IsStencilValid(index))
        return;
    for (unsigned int j = 0; j < uiMAX_STENCILS; ++j)
        if (j != index && m_apStencils[j]->DetectCollision(*m_apStencils[index]))
            FindBestMatch(j);
}

// Swaps pointers instead of records, so hover and selection travel with the stencil. Radii 0.02,
// 0.05, 0.03 become 0.05, 0.02, 0.03 and then 0.05, 0.03, 0.02. Slot indices taken before the call
// may name other stencils afterwards.
void CStencilLabel::SortStencils()
{
    for (unsigned int i = 0; i + 1 < uiMAX_STENCILS; ++i)
    {
        if (!m_apStencils[i]->IsValid())
            continue;
        for (unsigned int j = i + 1; j < uiMAX_STENCILS; ++j)
            if (m_apStencils[j]->IsValid() &&
                m_apStencils[j]->GetData().m_fRadius > m_apStencils[i]->GetData().m_fRadius)
                Helper::Swap<CStencil*>(m_apStencils[i], m_apStencils[j]);
    }
    Publish();
}

void CStencilLabel::UpdateAllStencils()
{
    // No sorting here: reordering during the loop could skip one stencil and handle another twice.
    for (unsigned int i = 0; i < uiMAX_STENCILS; ++i)
        UpdateStencilData(i, false);
}

void CStencilLabel::Pack(SStencilRawData& raw) const
{
    raw.Reset();
    for (const CStencil* stencil : m_apStencils)
    {
        if (!stencil->IsValid())
            continue;
        const SStencilData& d = stencil->GetData();
        const int i = raw.iCount++;
        raw.afDestinationX[i] = (float)d.m_dDstX;
        raw.afDestinationY[i] = (float)d.m_dDstY;
        raw.afSourceX[i] = (float)d.m_dSrcX;
        raw.afSourceY[i] = (float)d.m_dSrcY;
        raw.afRadius[i] = d.m_fRadius;
    }
}

const SStencilRawData* CStencilLabel::GetStencilRawData() const
{
    // Rewrites the shared member without a lock, so it is for the GUI thread only. Other threads
    // take CopyStencilRawData.
    Pack(m_RawData);
    return &m_RawData;
}

SStencilRawData CStencilLabel::CopyStencilRawData() const
{
    std::lock_guard<std::mutex> lock(m_PublishedMutex);
    return m_Published;
}

void CStencilLabel::Publish()
{
    // Packs into a local record before locking, so a reader on another thread waits only for the
    // copy and never sees a half-written set.
    SStencilRawData packed;
    Pack(packed);
    std::lock_guard<std::mutex> lock(m_PublishedMutex);
    m_Published = packed;
}
