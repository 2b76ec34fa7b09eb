// CCropSelection: the interactive crop rectangle over the picture in the crop
// window's view (CCropLabel), in view pixels, always inside the picture's
// rectangle in the view (its frame). Nine CCropHandles edit it: four
// corners, four edge midpoints and the inside, which moves the whole
// rectangle. It paints its outline, optional help lines and the handles, and
// converts its rectangle into the relative rectangle of a crop record.
//
// The aspect ratio and the help-line fraction come from the crop window's
// live record (fAspect, fHelpLine), reached through the view
// (CCropLabel::GetCropData()).
//
// Lifecycle: without frame after construction and after every Reset(); the
// first SetFrame fixes the frame and a default selection (the whole frame,
// or the largest centred rectangle of the kept aspect); later SetFrame calls
// do nothing until the next Reset(). The view calls, on every update,
// SetFrame, Update (handle placement), GetRel; mouse events as they come;
// OnPaint inside its paint. GUI thread only.
#pragma once

#include "services/TW_Helper.h"

#include <QPoint>
#include <QRect>

class CCropLabel;
class CCropSelection;
class QEvent;
class QMouseEvent;
class QPainter;

class CCropHandle
{
public:
    // Bits of a handle's alignment; a corner carries two.
    enum EAlignment : unsigned int
    {
        eLEFT = 1,
        eTOP = 2,
        eRIGHT = 4,
        eBOTTOM = 8,
        eCENTER = 16
    };
    // A handle is hit within this Euclidean distance (inclusive).
    static constexpr int iHIT_DISTANCE = 9;

    explicit CCropHandle(CCropSelection* selection);
    // Not enabled, hovered or active; position and offset (0, 0); the
    // alignment stays.
    void Reset();

    void SetEnable(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetAlignment(unsigned int alignment) { m_uiAlignment = alignment; }
    unsigned int GetAlignment() const { return m_uiAlignment; }
    void SetPos(const QPoint& pos) { m_Pos = pos; }
    const QPoint& GetPos() const { return m_Pos; }
    const QPoint& GetOffset() const { return m_Offset; }
    bool IsHover() const { return m_bHover; }
    // Enabled and being dragged.
    bool IsActive() const { return m_bEnabled && m_bActive; }
    // Enabled and within iHIT_DISTANCE of the position.
    bool IsHitting(const QPoint& pos) const;

    // An enabled, hovered handle pressed with the left button starts a drag.
    void OnMousePressEvent(const QMouseEvent* e);
    // Hover, for an enabled handle not being dragged while no button is held.
    void OnMouseMoveEvent(const QMouseEvent* e);
    // The left button ends a drag; hover is computed again.
    void OnMouseReleaseEvent(const QMouseEvent* e);
    // Hover and drag end.
    void OnLeaveEvent(const QEvent* e);
    // Enabled edge and corner handles only (the centre is not drawn).
    void OnPaint(QPainter& painter);
    void DrawCorner(QPainter& painter, int signX, int signY);
    void DrawSide(QPainter& painter, bool horizontal);

private:
    bool hoverAt(const QPoint& pos) const;

    CCropSelection* m_pSelection;
    bool m_bEnabled = false;
    bool m_bHover = false;
    bool m_bActive = false;
    unsigned int m_uiAlignment = 0;
    QPoint m_Pos;
    QPoint m_Offset;
};

class CCropSelection
{
public:
    // An edge dragged toward the opposite one stops this many pixels before it.
    static constexpr int iMIN_EXTENT = 40;
    // With a kept aspect half an extent is at least this.
    static constexpr int iMIN_HALF = 20;
    static constexpr unsigned int uiNO_HANDLE = 0xFFFFFFFFu;

    explicit CCropSelection(CCropLabel* label);
    ~CCropSelection();
    CCropSelection(const CCropSelection&) = delete;
    CCropSelection& operator=(const CCropSelection&) = delete;

    // Frame and selection cleared (empty), every handle reset: the next
    // SetFrame takes effect again.
    void Reset();
    // Only while there is no frame: the rectangle less one pixel at its right
    // and bottom (inclusive edges) becomes the frame, its own extent its
    // range, and the selection the default one.
    void SetFrame(const Helper::SRangedRect<int>& frame);
    // The whole frame, or with a kept aspect a the largest centred rectangle
    // of that ratio.
    Helper::SRangedRect<int> GetDefaultSelection(const Helper::SRangedRect<int>& frame) const;
    // Places and enables the handles (nothing while there is no frame).
    void Update();
    // The selection as fractions of the frame; 0, 0, 1, 1 without selection.
    Helper::SRangedRectRel GetRel() const;
    // Fits q to the kept aspect after its edge `alignment` was dragged, about
    // the centre c.
    void AdjustAspect(CCropHandle::EAlignment alignment, const QPoint& c, QRect& q) const;
    void DrawHelpLines(QPainter& painter);
    void OnPaint(QPainter& painter);

    // A frame exists and the selection differs from it.
    bool HasSelection() const;
    // HasSelection() and the point lies inside the selection (edges included).
    bool IsHitting(const QPoint& pos) const;
    // The live record's aspect is above 0.
    bool KeepAspect() const;
    float Aspect() const;
    float HelpLine() const;
    // The lowest index of an active handle, uiNO_HANDLE when none.
    unsigned int GetActiveHandle() const;
    bool IsHandleActive() const { return GetActiveHandle() < 9; }

    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);

    const Helper::SRangedRect<int>& GetFrame() const { return m_Frame; }
    const Helper::SRangedRect<int>& GetSelection() const { return m_Selection; }
    const CCropHandle* GetHandle(unsigned int index) const { return index < 9 ? m_pHandles[index] : nullptr; }

private:
    bool hasFrame() const { return !m_Frame.IsEmpty(); }

    CCropLabel* m_pLabel;
    Helper::SRangedRect<int> m_Frame;
    Helper::SRangedRect<int> m_Selection;
    CCropHandle* m_pHandles[9] = {};
};
