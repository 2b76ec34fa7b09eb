// CStencilLabel: the large image view of the stencil editor and the owner of
// its 200 stencil slots.
//
// The view shows the host's picture at a zoom between 1 (the whole picture
// fits the view) and ten view pixels per picture pixel along the side that
// limits the fit (GetZoomFactorMax). The user pans by dragging the picture,
// zooms with the wheel (only its sign counts; the view keeps its centre),
// the zoom slots and a double click on empty picture (back to 1). Stencils
// can be edited only while the smallest possible stencil (radius 0.009) is
// at least 6 view pixels in radius (IsStencilEditEnabled); below that they
// are drawn as crosses and the mouse neither hovers nor drags them.
//
// The slots: the used ones are always the lowest (0 .. n - 1), so a slot
// index is also the stencil's index in the engine form (GetStencilRawData).
// Adding writes slot n and orders the stencils by radius, largest first (the
// order in which the engine applies them, so a small stencil inside a large
// one wins); deleting shifts the later slots down. A stencil with its
// best-match flag set gets its source from the engine's search, which never
// takes a source circle that overlaps a destination; a new or moved
// destination also drives away other stencils' sources that copied from the
// area it now replaces (one level deep). A search that fails clears the
// stencil's flag and keeps its source.
//
// Threads: everything runs on the GUI thread; a search blocks it until the
// engine's tasks are done (the engine holds its run lock). The post-
// processing run reads the stencils from its worker thread only through
// CopyStencilRawData, a copy of the record published after every change.
#pragma once

#include "model/stencildata.h"
#include "model/stencilrawdata.h"
#include "painter/hdrstencil.h"
#include "widgets/GUI_BaseLabel.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <mutex>

class IStencilCanvasHost;

class CStencilLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    static constexpr unsigned int uiMAX_STENCILS = 200;
    static constexpr unsigned int uiNO_INDEX = 0xFFFFFFFFu;

    // The host may be null (no picture: nothing to show or search).
    CStencilLabel(IStencilCanvasHost* host, QWidget* parent = nullptr);
    ~CStencilLabel() override;

    IStencilCanvasHost* Host() const { return m_pHost; }
    // View state back to its start (zoom 1, centred, no panning); the
    // stencils stay.
    void Reset();

    // ---- View geometry
    void CalcParam();
    // The view position of a relative picture position; (0, 0) without a
    // picture rectangle.
    QPointF GetImagePos(const QPointF& rel) const;
    // The relative picture position of a label position; (-1, -1) without a
    // picture rectangle.
    CImagePosRel GetImagePosRel(const QPoint& pos) const;
    float RadiusRelToRadius(float radius) const;
    bool IsStencilEditEnabled() const;
    bool ShowSources() const;
    // The visible part of the picture, relative (the overview's rectangle).
    QRectF GetZoomRect() const;
    // The host's picture size in pixels (empty without a valid picture).
    QSize PictureSize() const;

    float GetZoomFactor() const { return m_fZoomFactor; }
    float GetZoomFactorMax() const;
    void SetZoomFactor(float zoom);
    void Zoom(float step);
    // The zoom from which editing is possible (depends on the view only).
    float CalcEnableZoomFactor() const;
    // Just past the editing threshold, or 1 when the fit already allows it.
    void SetInitialZoom();
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float strength);
    // CalcParam, the clamping of every stencil, a repaint.
    void Update();

    const QRectF& ImageSize() const { return m_ImageSize; }
    const QRectF& RectImageAera() const { return m_RectImageAera; }
    QPointF Center() const { return m_Center; }
    const CImagePosRel& ImagePosRel() const { return m_ImagePosRel; }
    bool IsPanning() const { return m_bPanning; }
    bool IsMouseInside() const { return m_bMouseInside; }

    // ---- Stencil slots
    void Clear();
    unsigned int GetNumStencils() const;
    bool IsStencilValid(unsigned int index) const;
    // The slot's record; the defaults for a free slot or an index of 200 or more.
    const SStencilData& GetStencilData(unsigned int index) const;
    // Writes a used slot, or the first free one (slot n); no search, check or
    // ordering follows. Any other index changes nothing, so the used slots
    // stay 0 .. n - 1.
    void SetStencilData(unsigned int index, const SStencilData& data);
    CStencil* Stencil(unsigned int index) const { return index < uiMAX_STENCILS ? m_apStencils[index] : nullptr; }

    unsigned int MouseOverIdx() const;
    bool IsMouseOver() const { return MouseOverIdx() < uiMAX_STENCILS; }
    unsigned int SelectedIdx() const;
    bool IsSelected() const { return SelectedIdx() < uiMAX_STENCILS; }
    void Deselect();
    bool Select(unsigned int index);
    // The next (forward) or previous used slot after `from`, wrapping; from
    // uiNO_INDEX starts at slot 0 forward and slot 199 backward.
    void SelectOther(unsigned int from, bool forward);
    // Deletes the selected stencil and selects the previous one.
    void DeleteSelected();
    // A new stencil from the host's template at the relative destination;
    // returns its slot after ordering, or the count (200) when full.
    unsigned int AddStencil(const QPointF& destination);
    // Moves the selected stencil's destination by picture pixels and updates it.
    void MoveSelected(const QPoint& delta);
    // Hover and drag of every stencil; true when one is hovered.
    bool OnMouseMove(const QPoint& mouse, const CImagePosRel& pos, bool action);
    // Search, collisions and (with sort) ordering; false for a free slot.
    bool UpdateStencilData(unsigned int index, bool sort);
    void FindBestMatch(unsigned int index);
    void DetectCollisions(unsigned int index);
    void SortStencils();
    // Recomputes every stencil (search and collisions), slot by slot.
    void UpdateAllStencils();

    // The used slots packed in slot order (GUI thread); valid until the next
    // call.
    const SStencilRawData* GetStencilRawData() const;
    // The last published packing, copied; safe from any thread.
    SStencilRawData CopyStencilRawData() const;

public Q_SLOTS:
    void OnSetZoomCenter(const QPointF& rfPosRel);
    void OnWheel(int iDelta, const QPoint& rPos);
    void OnZoomIn();
    void OnZoomOut();

Q_SIGNALS:
    void SigUpdate();
    void SigSetNewStencil(bool on);
    void SigToggleBestMatch();
    void SigCreatePixmap();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool HasPicture() const;
    void SetMousePos(const QPoint& pos);
    void DrawStencils(QPainter& painter) const;
    void DrawNewStencilCursor(QPainter& painter) const;
    void Pack(SStencilRawData& raw) const;
    // Copies the packing for other threads; after every change of a slot.
    void Publish();

    IStencilCanvasHost* m_pHost;
    float m_fZoomFactor = 1.0f;
    bool m_bPanning = false;
    bool m_bMouseInside = false;
    QPointF m_Center{0.5, 0.5};
    QPointF m_AspectTransform{1.0, 1.0};
    QPointF m_MousePosRel;
    QPointF m_LastMousePosRel;
    QRectF m_ImageSize;
    QRectF m_RectImageAera;
    double m_adXLimit[2] = {0.0, 0.0};  // lower, range
    double m_adYLimit[2] = {0.0, 0.0};
    CImagePosRel m_ImagePosRel;
    mutable SStencilData m_DefaultData;
    CStencil* m_apStencils[uiMAX_STENCILS];
    mutable SStencilRawData m_RawData;

    mutable std::mutex m_PublishedMutex;
    SStencilRawData m_Published;
};
