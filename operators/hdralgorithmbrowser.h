// HDRAlgorithmBrowser: the modal "Varianten-Browser". It shows many rendered
// variants of the current picture side by side as an animated mosaic that
// the user zooms and pans over, and returns the index of the variant picked
// with a double click (or the "select" key). It renders no variant itself:
// an opener registers one 8-bit RGB picture per variant, sets the count and
// the captions, runs exec() and reads the result:
//
//   browser->SetImageBufferPointer(picture_i, i, width_i, height_i);  // each i
//   browser->m_iNumImages = count;  browser->m_ImageNames = captions;
//   browser->exec();  // then release the pictures
//   browser->m_iSelectedImage:  >= 0 the chosen variant, -1 closed without a
//                               choice, -2 closed from outside (CloseControlled)
//
// Pictures are red, green, blue bytes, rows of width * 3 bytes back to back;
// the opener owns them and keeps them alive until exec() has returned. The
// browser forgets every registration when it closes, so a later opening
// never draws a picture that was not registered for it.
//
// The mosaic lies in content coordinates 0..1 on both axes; (centre x,
// centre y) is shown in the middle of the view and zoom 1 shows the whole
// grid. The grid's columns and rows follow the number of variants (at most
// 25 x 12 = 300 cells). Every frame glides zoom and centre towards their
// targets; navigation changes only the targets. Thumbnails grow in from 5 %
// of their size after each registration. The frame interval is measured at
// every opening and snapped to 16.66, 33.33, 50, 66.66 or 100 ms, and every
// animation step is scaled by it.
//
// The canvas is the browser's own 32-bit picture of the view's size,
// allocated once; frames are drawn on the GUI thread by the frame timer,
// which exists only while the browser is shown.
//
// Shortcuts: category "HDRAlgorithmBrowser" of the shortcuts file, keys
// "zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown",
// "toStart", "toCenter", "select". Settings keys owned: none.
#pragma once

#include "widgets/hdrinfodialog.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QScrollArea>
#include <QSize>
#include <QString>

class CShortcutHelper;
class QPushButton;
class QShortcut;
class QTimer;

// The view: collects the pointer input of the mosaic.
class algorithmviewQScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit algorithmviewQScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}
    // The pointer position of the last move (or press) in view pixels.
    QPoint PointerPos() const { return m_CurrentPos; }
    bool IsDragging() const { return m_bDragging; }

Q_SIGNALS:
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QPoint m_PreviousPos;
    QPoint m_CurrentPos{-1, -1};
    bool m_bDragging = false;
};

// The canvas: paints its pixmap stretched over its whole area.
class algorithmviewQLabel : public QLabel
{
    Q_OBJECT

public:
    explicit algorithmviewQLabel(QWidget* parent = nullptr) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
};

class HDRAlgorithmBrowser : public HDRInfoDialog
{
    Q_OBJECT

public:
    static constexpr int iMAX_IMAGES = 512;

    // The screen size decides the view's size; an empty size takes the
    // primary screen's.
    explicit HDRAlgorithmBrowser(QWidget* parent, QSize screen = QSize());
    ~HDRAlgorithmBrowser() override;

    // Creates the nine shortcuts of the category "HDRAlgorithmBrowser";
    // nothing without a helper. A name without a key gets no shortcut.
    void CreateShortcuts(CShortcutHelper* shortcuts);
    // Registers variant n (0..511) and restarts its grow-in; a null buffer or
    // an index outside the range is ignored.
    void SetImageBufferPointer(unsigned char* buffer, int n, int width, int height);
    // Closes from outside: the result becomes -2.
    void CloseControlled();
    // Puts a pixmap into the canvas directly.
    void SetPixmap(const QPixmap& pixmap);

    // The grid for a number of variants.
    static QSize GridFor(int numImages);
    // The view size for a screen: 85 % of its width, half as high, both
    // lowered in 5 % steps until the height fits below the screen's.
    static QSize ViewSizeForScreen(QSize screen);
    // A measured frame interval rounded up to one of the five intervals.
    static float SnapFrameInterval(float milliseconds);

    // Inspection (tests and the screenshot).
    QSize ViewSize() const { return QSize(m_iViewWidth, m_iViewHeight); }
    int Columns() const { return m_iColumns; }
    int Rows() const { return m_iRows; }
    float Zoom() const { return m_fZoom; }
    float ZoomTarget() const { return m_fZoomTarget; }
    float MaxZoom() const { return m_fMaxZoom; }
    float CentreX() const { return m_fCenterX; }
    float CentreY() const { return m_fCenterY; }
    float CentreTargetX() const { return m_fCenterTargetX; }
    float CentreTargetY() const { return m_fCenterTargetY; }
    float GrowFactor(int n) const { return n >= 0 && n < iMAX_IMAGES ? m_afGrow[n] : 0.0f; }
    bool HasImage(int n) const { return n >= 0 && n < iMAX_IMAGES && m_apImages[n]; }
    // Variant n's pixels (8-bit RGB rows) and size; null and empty without one.
    const unsigned char* ImageData(int n) const { return HasImage(n) ? m_apImages[n] : nullptr; }
    QSize ImageSize(int n) const { return HasImage(n) ? QSize(m_aiWidths[n], m_aiHeights[n]) : QSize(); }
    // The rectangle variant n was drawn in by the last frame (empty when it
    // was not drawn).
    QRect DrawnRect(int n) const { return n >= 0 && n < iMAX_IMAGES ? m_aDrawn[n] : QRect(); }
    QTimer* Timer() const { return m_pTimer; }
    algorithmviewQScrollArea* View() const { return m_pView; }
    algorithmviewQLabel* Canvas() const { return m_pCanvas; }
    QPushButton* CloseButton() const { return m_pCloseButton; }
    QShortcut* Shortcut(int i) const { return i >= 0 && i < 9 ? m_apShortcuts[i] : nullptr; }
    const QImage& CanvasImage() const { return m_Canvas; }
    void SetSyncTime(float milliseconds) { m_fSyncTime = milliseconds; }

    float m_fSyncTime = 1.0f;
    int m_iNumImages = 0;
    int m_iHoverImage = -1;
    int m_iSelectedImage = -1;
    QList<QString> m_ImageNames;

public Q_SLOTS:
    void calcView();
    void exitClicked();
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 x, qint32 y);
    void shortcutZoomIn();
    void shortcutZoomOut();
    void shortcutMoveLeft();
    void shortcutMoveRight();
    void shortcutMoveUp();
    void shortcutMoveDown();
    void shortcutToStart();
    void shortcutToCenter();
    void shortcutSelect();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void clearSlots();
    void clampTargets();

    algorithmviewQScrollArea* m_pView = nullptr;
    algorithmviewQLabel* m_pCanvas = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    int m_iColumns = 3;
    int m_iRows = 2;
    unsigned char* m_apImages[iMAX_IMAGES] = {};
    int m_aiWidths[iMAX_IMAGES] = {};
    int m_aiHeights[iMAX_IMAGES] = {};
    float m_afGrow[iMAX_IMAGES] = {};
    QRect m_aDrawn[iMAX_IMAGES];
    float m_fZoomTarget = 1.0f;
    float m_fCenterTargetX = 0.5f;
    float m_fCenterTargetY = 0.5f;
    float m_fZoom = 1.0f;
    float m_fCenterX = 0.5f;
    float m_fCenterY = 0.5f;
    float m_fMaxZoom = 2.2f;
    float m_fHalfCellWidth = 0.1f;
    float m_fHalfCellHeight = 0.1f;
    QShortcut* m_apShortcuts[9] = {};
    QImage m_Canvas;
};
