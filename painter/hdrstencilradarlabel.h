// CStencilPainterRadarLabel: the overview of the stencil editor. It always
// shows the whole picture without stencils (the host's picture 1), centred
// with at least 3 pixels of margin, and frames in white the part the canvas
// shows (a cross of size 6 when that part is smaller than 5 overview pixels).
// A press or a drag moves the canvas's view centre to that point
// (SigSetZoomCenter, a relative picture position that may lie outside 0..1
// in the margins; the canvas clamps it), and the wheel zooms the canvas
// (SigWheel).
#pragma once

#include "widgets/GUI_BaseLabel.h"

#include <QPointF>
#include <QRectF>

class CStencilLabel;
class IStencilCanvasHost;

class CStencilPainterRadarLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    // The canvas supplies the visible part; either may be null.
    CStencilPainterRadarLabel(IStencilCanvasHost* host, const CStencilLabel* canvas, QWidget* parent = nullptr);

    void Reset();
    void CalcParam();
    // CalcParam and a repaint.
    void Update();
    QPointF MapToImageAera(const QPointF& rel) const;
    QRectF MapToImageAera(const QRectF& rel) const;
    // (-1, -1) while there is no picture area.
    QPointF GetImagePosRel(const QPoint& pos) const;

    const QRectF& ImageSize() const { return m_ImageSize; }
    const QRectF& RectImageAera() const { return m_RectImageAera; }
    bool IsDragging() const { return m_bDragging; }

Q_SIGNALS:
    void SigSetZoomCenter(const QPointF& rfPosRel);
    void SigWheel(int iDelta, const QPoint& rPos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    IStencilCanvasHost* m_pHost;
    const CStencilLabel* m_pCanvas;
    bool m_bDragging = false;
    QRectF m_RectContent;
    QRectF m_ImageSize;
    QRectF m_RectImageAera;
};
