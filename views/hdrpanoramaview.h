// HDRPanoramaView: the modal "Panorama Viewer" dialog. It shows the current
// result picture as a 360-degree spherical panorama to look around in:
// dragging turns the view like a joystick (the farther from the press point,
// the faster), the wheel zooms, and an automatic tour moves the viewing
// direction along a slow closed path. Motion glides to a stop after the
// mouse lets go. Every frame is rendered by the engine's panorama renderer
// into the engine's shared scratch buffer, on the GUI thread under the
// engine run lock; a timer drives the animation and every motion step is
// scaled by the measured frame interval, so the speed does not depend on the
// frame rate.
//
// Settings file: "panorama.ini" in the user data folder, keys
// "mousevertikalinvert" and "mousehorizontalinvert" (the two mouse
// inversion switches).
//
// The result picture comes from the host (IViewWindowHost).
#pragma once

#include "views/hdrviewwindowhost.h"
#include "widgets/hdrinfodialog.h"

#include <QLabel>
#include <QPoint>
#include <QScrollArea>
#include <QSize>

class QPushButton;
class QTimer;

class panoviewQScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit panoviewQScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}

Q_SIGNALS:
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPoint m_PressPos;
};

class panoviewQLabel : public QLabel
{
    Q_OBJECT

public:
    explicit panoviewQLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    float m_fFrameDuration = 1000.0f;  // ms of the last computed frame

protected:
    void paintEvent(QPaintEvent* e) override;
};

class HDRPanoramaView : public HDRInfoDialog
{
    Q_OBJECT

public:
    // The screen size decides the view's size; an empty size takes the
    // primary screen's.
    explicit HDRPanoramaView(QWidget* parent, QSize screen = QSize());

    void SetHost(IViewWindowHost* host) { m_pHost = host; }
    void CloseControlled();
    void SetPixmap(const QPixmap& pixmap);
    void MouseInvertFromSettings();
    void MouseInvertToSettings();
    // The settings file's path.
    static QString SettingsPath();
    // The view size for a screen: two to one, normally 80 % of its width,
    // both sides multiples of 32.
    static QSize ViewSizeForScreen(QSize screen);

    QSize ViewSize() const { return QSize(m_iViewWidth, m_iViewHeight); }
    float Yaw() const { return m_fYaw; }
    float Pitch() const { return m_fPitch; }
    float Zoom() const { return m_fZoom; }
    float ZoomTarget() const { return m_fZoomTarget; }
    float HorizontalSpeed() const { return m_fSpeedX; }
    float VerticalSpeed() const { return m_fSpeedY; }
    bool IsTouring() const { return m_bAuto; }
    int TourStep() const { return m_iTourStep; }
    float FrameInterval() const { return m_fFrameInterval; }
    QTimer* Timer() const { return m_pTimer; }
    panoviewQScrollArea* ScrollArea() const { return m_pScrollArea; }
    panoviewQLabel* PictureLabel() const { return m_pLabel; }
    QPushButton* AutoButton() const { return m_pAutoButton; }
    QPushButton* VerticalInvertButton() const { return m_pInvertVButton; }
    QPushButton* HorizontalInvertButton() const { return m_pInvertHButton; }
    // Frames rendered since construction.
    int FrameCount() const { return m_iFrames; }

public Q_SLOTS:
    void calcView();
    void resetClicked();
    void mouseVertikalInvertClicked();
    void mouseHorizontalInvertClicked();
    void autoClicked();
    void exitClicked();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    panoviewQScrollArea* m_pScrollArea = nullptr;
    panoviewQLabel* m_pLabel = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pInvertVButton = nullptr;
    QPushButton* m_pInvertHButton = nullptr;
    QPushButton* m_pAutoButton = nullptr;
    QPushButton* m_pExitButton = nullptr;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    float m_fSpeedX = 0.0f;
    float m_fSpeedY = 0.0f;
    float m_fZoom = 1.0f;
    float m_fZoomTarget = 1.0f;
    bool m_bRedraw = false;
    bool m_bAuto = false;
    int m_iTourStep = 0;
    bool m_bInvertV = false;
    bool m_bInvertH = false;
    float m_fFrameInterval = 1.0f;
    IViewWindowHost* m_pHost = nullptr;
    int m_iFrames = 0;
};
