// CSePa_Image: the selective painter's painting view. It shows the painted
// result (the painter's destination) or, while the context button is held,
// the unedited source; over it the selected mask's overlay at the mask
// opacity; and while painting the brush under the cursor (a grey disc of the
// brush size and the stamp's white glow).
//
// Zoom: factor 1 fits the whole picture into the view; the largest factor
// shows about ten view pixels per picture pixel. The wheel and the zoom keys
// step by 1.1, a double click switches between the fitted view and one view
// pixel per picture pixel at the clicked point, the zoom slider sets the
// factor geometrically (GetZoomStrengthRel). Dragging pans (the action
// button only while not painting, the context button always); the centre is
// clamped so that a zoomed picture always covers the view.
//
// While painting: every move regenerates the stamp at the cursor and
// repaints only the old and the new brush squares; a press of the action
// button on the picture opens a stroke and commits stamps as the pointer
// moves, the release closes it and the painted result is shown.
//
// Every change goes to the window as an update request (SigUpdate, whose
// flags come back through Update), every change of zoom or position to the
// radar as the visible area (SigSetZoomAera, relative to the picture).
#pragma once

#include "painter/sepabuffercontainer.h"
#include "painter/sepawindowinterface.h"
#include "widgets/GUI_BaseLabel.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSizeF>

class CShortcutHelper;
class QPainter;

class CSePa_Image : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    explicit CSePa_Image(ISePa_Window* pSelectivePainter, QWidget* parent = nullptr);

    void Init();
    void Exit();
    void Reset();

    // The window's update: regenerates (and while stroking commits) the
    // stamp, converts the displayed picture, repaints the brush area or the
    // whole view.
    void Update(unsigned int uiUpdateFlags);
    void UpdateImage();
    void CalcParam();

    // Zoom.
    float GetZoomFactorMax() const;
    void SetZoomParam(const QPointF& rfPntCenterRel, float fZoomFactor);
    // A display scale in view pixels per picture pixel.
    void SetZoom(const QPointF& rfPntCenterRel, float fScale);
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float f);

    // Positions.
    static bool IsOnImage(const QPointF& rfPntRel);
    QPointF GetImagePosRel(const QPoint& rPnt) const;
    QPoint GetImagePos(const QPoint& rPnt) const;
    QRect iBrushRect() const;
    QRect iPaintingRect() const;
    void SetBrushPosition(const QPoint& rPnt);

    // Drawing.
    void DrawImage(QPainter& p);
    void DrawBrush(QPainter& p);
    void UpdatePartialRepaint();
    void ClearPartialRepaint();
    QRegion GetPartialRepaintRegion() const;

    // "zoomIn", "zoomOut" and "zoomActualSize" of the helper's category.
    void CreateShortcuts(CShortcutHelper* pShortcutHelper);

    // State, for the panels and tests.
    float GetZoomFactor() const { return m_fZoomFactor; }
    float GetScale() const { return m_fScale; }
    const QPointF& GetCenterRel() const { return m_fPntCenterRel; }
    const QRect& GetRectImage() const { return m_RectImage; }
    const QRectF& GetZoomAeraRel() const { return m_fRectZoomAeraRel; }
    const QPoint& GetBrushPosition() const { return m_PntBrush; }
    bool IsPanning() const { return m_bPanning; }
    bool IsPanMoved() const { return m_bPanMoved; }
    bool IsShowingSource() const { return m_bShowSource; }
    const QImage& GetImage() const { return m_Image; }

public slots:
    void OnSetZoomCenter(const QPointF& rfPntCenterRel);
    void OnDoubleClick(const QPointF& rfPntImageRel);
    void OnWheel(int iDelta);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomActualSize();

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigSetZoomAera(const QRectF& fRectZoomAeraRel);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool painting() const;
    void panStart(const QPoint& pos, quint32 uiFlags);

    ISePa_Window* m_pSelectivePainter;
    bool m_bPanning;
    bool m_bPanMoved;
    bool m_bShowSource;
    float m_fZoomFactor;
    float m_fScale;
    QPoint m_PntBrush;
    QPoint m_PntPress;
    QPointF m_fPntPanRel;
    QPointF m_fPntCenterRel;
    QSizeF m_fSizeViewRel;
    QRect m_RectImage;
    QRectF m_fRectZoomAeraRel;
    QRect m_RectRepaintPrev;
    QRect m_RectRepaintCur;
    QImage m_Image;
    Helper::CARGB32Buffer m_DisplayBuffer;
};
