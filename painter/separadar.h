// CSePa_Radar: the selective painter's overview. It shows the whole source
// picture (not the painted result) fitted and centred, and frames in white
// the part the painting view shows; an area smaller than 5 radar pixels on
// either side is marked with a cross instead. Pressing or dragging moves the
// view's centre to the pointed picture position (SigSetZoomCenter, relative;
// outside 0..1 beside the picture, where the view clamps it); the wheel
// zooms the view (SigWheel). The picture is rebuilt only on uiUPDATE_RADAR.
#pragma once

#include "painter/sepawindowinterface.h"
#include "widgets/GUI_BaseLabel.h"

#include <QPointF>
#include <QRect>
#include <QRectF>

class CSePa_Radar : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    explicit CSePa_Radar(ISePa_Window* pSelectivePainter, QWidget* parent = nullptr);

    void Init();
    // Removes the picture.
    void Exit();
    void Reset();
    // Rebuilds the picture on uiUPDATE_RADAR; schedules a repaint always.
    void Update(unsigned int uiUpdateFlags);

    void CalcParam();
    void UpdateImage();
    QPointF GetImagePosRel(const QPoint& rPnt) const;
    QPoint iMapToImageAera(const QPointF& rfPntRel) const;
    QRect iMapToImageAera(const QRectF& rfRectRel) const;

    const QRect& GetRectImage() const { return m_RectImage; }
    const QRectF& GetZoomAeraRel() const { return m_fRectZoomAeraRel; }
    bool IsPressed() const { return m_bPressed; }

public slots:
    void OnSetZoomAera(const QRectF& fRectZoomAeraRel);

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigSetZoomCenter(const QPointF& rfPntCenterRel);
    void SigWheel(int iDelta);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    ISePa_Window* m_pSelectivePainter;
    bool m_bPressed;
    QRect m_RectImage;
    QRectF m_fRectZoomAeraRel;
};
