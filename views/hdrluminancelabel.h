// CLuminanceLabel: the luminance threshold bar under the compare dock's split
// view. It shows the engine's luminance legend (a grey ramp with ten tick
// columns and the hatched bands of the current mode) and carries two
// draggable handles whose relative positions are the thresholds a (handle 0)
// and b (handle 1) of the compare view. The two handles stay at least 0.05
// apart: moving one pushes the other. A double click puts a hovered handle
// back to its default place.
//
// CLuminanceHandle: one handle, owned by the bar.
//
// The bar emits SigUpdate() after every mouse event it handles (only while it
// shows a legend); the dock renders both pictures again on it.
#pragma once

#include "services/TW_Helper.h"
#include "widgets/GUI_BaseLabel.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class CLuminanceLabel;
class QEvent;
class QMouseEvent;
class QPainter;

class CLuminanceHandle
{
public:
    explicit CLuminanceHandle(CLuminanceLabel* owner);

    void Reset();
    void SetPosRel(const Helper::SRangedValueRel& value) { m_Position = value; }
    const Helper::SRangedValueRel& GetPosRel() const { return m_Position; }
    // The pixel column of the handle on the bar.
    int GetPos() const;
    // The column lies less than 9 pixels from the handle.
    bool IsHitting(int x) const;
    bool IsHovered() const { return m_bHover; }
    bool IsActive() const { return m_bActive; }
    int GetGrabOffset() const { return m_iGrabOffset; }

    void OnMouseMove(int x, bool bHover);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void OnPaint(QPainter& painter) const;
    void DrawGrip(QPainter& painter, const QPoint& p) const;

private:
    CLuminanceLabel* m_pOwner;
    Helper::SRangedValueRel m_Position;
    bool m_bHover = false;
    bool m_bActive = false;
    int32_t m_iGrabOffset = 0;
};

class CLuminanceLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    static constexpr float fHANDLE_OFFSET = 1.0f / 22.0f;
    static constexpr float fHANDLE_MIN_DIST_REL = 0.05f;
    static constexpr float pfHANDLE_DEFAULT_POS[2] = {1.0f / 22.0f, 21.0f / 22.0f};

    explicit CLuminanceLabel(QWidget* parent = nullptr);
    ~CLuminanceLabel() override;

    // Both handles to their defaults (1/22 and 21/22).
    void Reset();
    // Renders the legend for luminance mode 0..3 into the label's pixmap.
    void Update(unsigned int lumMode);
    // A copy of the handle's position; 0 for an index above 1.
    Helper::SRangedValueRel GetPosRel(unsigned int index) const;
    // Moves one handle to f (clamped into 0..1) and pushes the other so that
    // the two stay 0.05 apart.
    void SetHandlePos(unsigned int index, float f);
    // The gradient's pixel column of a relative position, and back.
    int GetPos(const Helper::SRangedValueRel& value) const;
    float GetXPosRel(int x) const;
    // The first hovered, or active, handle; all bits set for none.
    unsigned int GetMouseOverHandle() const;
    unsigned int GetActiveHandle() const;
    // Dimmed while the bar is disabled.
    QColor AdjustColor(const QColor& color) const;
    // The legend's rectangle (inclusive edges): the label inset by 4 left and
    // right, 1 at the top and 11 at the bottom.
    QRect GetGradientRect() const;
    const CLuminanceHandle* Handle(unsigned int index) const { return index < 2 ? m_pHandles[index] : nullptr; }

Q_SIGNALS:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool hasLegend() const;

    CLuminanceHandle* m_pHandles[2] = {nullptr, nullptr};
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};
