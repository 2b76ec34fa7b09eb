// HDRImagePreview: the main window's central view, in which every stage of
// the work is shown (an exposure, a weight map, the merged picture, the
// tone-mapped and post-processed result, a histogram). It is passive: the
// main window pushes finished pixmaps in with SetPixmap and the preview never
// computes a picture itself.
//
// The picture sits in a scroll area without scroll bars, zoomed by a percent
// value (5..1000); the user pans by dragging, zooms with the wheel, the
// tool-bar buttons or the zoom slider, fits with a double click and holds the
// right mouse button to see the source picture instead of the result.
//
// The preview also owns the controls it puts into the main window's two tool
// bars (preview, real-time and refresh buttons, display quality, limit
// pixels, the zoom group, the extra transforms and alignment buttons; the
// brush and weight controls of the paint tool bar) and the status bar under
// the view (file, size, camera data, the pixel under the mouse).
//
// The recompute rule: with real-time mode off every change enables the
// refresh button through SetRefreshButtonEnabled(true), which also records
// the change in the host; SetNextRefreshButtonEnabledIgnore(true) keeps the
// button as it is through the next call.
//
// The preview publishes itself in g_pHDRImagePreview and its picture label in
// g_pPreviewImage. It fills the record it is handed (SImagePreviewState,
// model/imagepreviewstate.h; the window that holds it hands in the one the
// model reads) with its view's geometry whenever the view is resized. The window that holds it reaches it through IImagePreviewHost
// (views/hdrimagepreviewhost.h) when the parent implements that interface.
#pragma once

#include "services/SMessage.h"

#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QVarLengthArray>
#include <QVector>
#include <QWidget>
#include <QtGui/qrgb.h>

class HDRSlider;
class CExposureSeries;
class IImagePreviewHost;
struct SImagePreviewState;
class QAction;
class QComboBox;
class QPainter;
class QPushButton;
class QToolBar;

// The view: pans by dragging (outside paint mode), reports resizes, double
// clicks and the right button's source swap.
class HDRImageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit HDRImageScrollArea(QWidget* parent = nullptr);

    void SetPaintMode(bool bPaintMode) { m_bPaintMode = bPaintMode; }
    bool IsPaintMode() const { return m_bPaintMode; }
    bool IsPressed() const { return m_bPressed; }

Q_SIGNALS:
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY, quint32 uiScrollStartX, quint32 uiScrollStartY);
    void sizeUpdated();
    void drawQuit();
    void doubleClick();
    void SigSwapImage(bool bOriginal);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPoint m_DragStart;
    int m_iScrollStartX = 0;
    int m_iScrollStartY = 0;
    bool m_bPaintMode = false;
    bool m_bPressed = false;
};

// The picture: the pixmap scaled to the label's size, the pixel under the
// mouse, the wheel zoom and, in paint mode, the collection of one stroke.
class HDRImageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRImageLabel(QScrollArea* view);
    ~HDRImageLabel() override;

    bool IsMouseInside() const { return m_bMouseInside; }
    // The long side of the preview host's series at full size, 0 without one.
    float SeriesLongSide() const;
    bool IsPaintMode() const { return m_bPaintMode; }
    // Paint mode: brush size and opacity, the paint colour; the stroke is emptied.
    void SetPaintMode(bool bEnable, float fSize, float fOpacity, unsigned int uiRed, unsigned int uiGreen,
                      unsigned int uiBlue);
    float BrushSize() const { return m_fBrushSize; }
    float BrushOpacity() const { return m_fBrushOpacity; }
    QLabel* Magnifier() const { return m_pMagnifier; }

    // Overlays over the picture (hdrpreviewoverlays.cpp): the navigator while
    // the view is dragged, the film strip and texts of the animation mode,
    // the preview-generation progress, the brush of paint mode and the
    // magnifier of the colour pipette.
    // The navigator's thumbnail rectangle in label pixels; empty when the
    // view is not dragged or the label fits into the view.
    QRect NavigatorRect() const;
    // The texts of the preview-generation overlay for a progress 0..1.
    static QString PreviewGenerationText(float fProgress);
    static QString PreviewGenerationHint(float fProgress);
    // The side, in label pixels, of the square the brush picture is drawn into.
    float BrushSide() const;
    // The centres at which a stroke's dabs are drawn on screen: a point
    // closer than 3 pixels in both directions to the last drawn one is left out.
    static QVector<QPoint> StrokeDabCentres(const QPoint* points, int count);
    int AnimationFrame() const { return m_iAnimationFrame; }
    int StrokeSize() const { return int(m_Stroke.size()); }

Q_SIGNALS:
    void drawEnded(QVarLengthArray<QPoint> PointList, f32 fBrushSize, f32 fBrushOpacity);
    void moveSignal(QPoint pos, QRgb rgb);
    void leaveSignal();
    void wheelZoom(qint32 iDelta, QPoint iPos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Label position -> pixel of the pixmap (ratio pixmap width / label width).
    QPoint PixmapPoint(const QPointF& pos) const;

    // Overlay steps of paintEvent and the magnifier (hdrpreviewoverlays.cpp).
    void PaintNavigator(QPainter& painter, const QPixmap& pixmap);
    void PaintAnimationOverlay(QPainter& painter);
    void PaintPreviewGenerationOverlay(QPainter& painter);
    void PaintBrush(QPainter& painter, float fSide);
    void DrawBrushCopy(QPainter& painter, int x, int y, float fSide);
    // The two text bands of the animation and preview-generation overlays.
    void TextBands(QRect* mainBand, QRect* hintBand) const;
    bool MagnifierWanted() const;
    void UpdateMagnifier(QPoint globalPos, QPoint pixmapPoint);

    QScrollArea* m_pView;
    QLabel* m_pMagnifier;
    bool m_bPaintMode = false;
    bool m_bMouseInside = false;
    float m_fBrushSize = 1.0f;
    float m_fBrushOpacity = 1.0f;
    QImage m_BrushImage;
    quint32 m_uiPaintRed = 0;
    quint32 m_uiPaintGreen = 0;
    quint32 m_uiPaintBlue = 0;
    QVarLengthArray<QPoint, 256> m_Stroke;
    int m_iAnimationFrame = 0;
    QImage m_FilmStrip;
};

class HDRImagePreview : public QWidget
{
    Q_OBJECT

public:
    // `viewArea` is the record the view's geometry goes to (null: none); it
    // outlives the preview, which empties it when it goes.
    HDRImagePreview(QWidget* parent, QToolBar* mainToolBar, QToolBar* paintToolBar, SImagePreviewState* viewArea);
    ~HDRImagePreview() override;

    // Display.
    void SetPixmap(QPixmap const& pixmap);
    void Clear();
    void FitToScreen();
    void SetIsHistogram(bool b);
    void SetDisplayText(QString text);
    void EnableShowHeatmap();
    void DisableShowHeatmap();
    void MoveToPosition(float x, float y);

    // Recompute rule and mode buttons.
    void SetRefreshButtonEnabled(bool bEnable);
    void SetNextRefreshButtonEnabledIgnore(bool bIgnore);
    bool GetRefreshButtonEnabled() const;
    void SetInitialButtonState();
    void SetButtonIconsByState();
    void SetPreviewButtonVisible(bool b);
    bool IsPreviewButtonVisible() const;
    void EnableShowLimits();
    void DisableShowLimits();

    // Weight painting.
    void EnablePaintMode(bool bEnable, QCursor cursor, float fSize, float fOpacity, unsigned int uiRed,
                         unsigned int uiGreen, unsigned int uiBlue);
    float GetBrushSliderValue() const;
    float GetBrushOpacitySliderValue() const;
    float GetWeightSliderValue() const;

    // State read by other parts.
    int GetZoomValue() const;
    QSize GetViewSize() const;
    int PictureWidth() const { return m_iPictureWidth; }
    int PictureHeight() const { return m_iPictureHeight; }
    bool IsCleared() const { return m_bCleared; }
    bool IsHistogram() const { return m_bIsHistogram; }
    bool IsAmbientFrame() const { return m_bAmbientFrame; }
    QString GetDisplayText() const { return m_sDisplayText; }
    IImagePreviewHost* Host() const { return m_pHost; }
    // The host's series, null without a host or series.
    CExposureSeries* Series() const;
    // The host may also be set later (null: none).
    void SetHost(IImagePreviewHost* host) { m_pHost = host; }

    // The controls, for the main window and tests.
    HDRSlider* ZoomSlider() const { return m_pZoomSlider; }
    HDRSlider* BrushSlider() const { return m_pBrushSlider; }
    HDRSlider* BrushOpacitySlider() const { return m_pBrushOpacitySlider; }
    HDRSlider* WeightSlider() const { return m_pWeightSlider; }
    QComboBox* BrushTypeBox() const { return m_pBrushTypeBox; }
    QPushButton* PreviewModeButton() const { return m_pPreviewModeButton; }
    QPushButton* RealTimeButton() const { return m_pRealTimeButton; }
    QPushButton* RefreshButton() const { return m_pRefreshButton; }
    QPushButton* DisplayQualityButton() const { return m_pDisplayQualityButton; }
    QPushButton* LimitPixelButton() const { return m_pLimitPixelButton; }
    QAction* LimitPixelAction() const { return m_pLimitPixelAction; }
    QAction* PreviewModeAction() const { return m_pPreviewModeAction; }
    QPushButton* ActualSizeButton() const { return m_pActualSizeButton; }
    QPushButton* FitButton() const { return m_pFitButton; }
    QPushButton* ExtrasButton() const { return m_pExtrasButton; }
    QAction* FixedSpacerAction() const { return m_pFixedSpacerAction; }
    // The seven extra buttons' actions: mirror, flip, rotate left, rotate
    // right, align shift, align rotate, align zoom.
    QAction* ExtraAction(int i) const;
    QPushButton* ExtraButton(int i) const;
    HDRImageScrollArea* ScrollArea() const { return m_pScrollArea; }
    HDRImageLabel* PreviewLabel() const { return m_pPreviewLabel; }
    // Status bar: 0 file and size, 1 camera data, 2 caption, 3 coordinates,
    // 4 red, 5 green, 6 blue, 7 swatch.
    QLabel* StatusLabel(int i) const;

Q_SIGNALS:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();

public Q_SLOTS:
    void zoomOutClicked();
    void zoomInClicked();
    void actualSizeClicked();
    void fitToScreenClicked();
    void fitToScreenResize();
    void wheelZoom(qint32 iDelta, QPoint iPos);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY, quint32 uiScrollStartX, quint32 uiScrollStartY);
    void doubleClick();
    void previewModeToggled(bool bEnabled);
    void realTimeModeToggled(bool bEnabled);
    void sliderValueUpdated();
    void resizeLabel(bool bKeepScrollBarPos = true);
    void updateFrameColor(bool bAmbient);
    void updateDisplayQuality();
    void updateShowLimits();
    void updateShowHeatmap();
    void updateMirror();
    void updateFlip();
    void updateRotateLeft();
    void updateRotateRight();
    void updateAlignScroll();
    void updateAlignRotate();
    void updateAlignZoom();
    void updateAlignDetail();
    void updateAlignMikro();
    void weightZeroClicked();
    void weightFullClicked();
    void brushTypeIndexChanged();
    void weightSliderValueUpdated();
    void brushOpacitySliderValueUpdated();
    void brushSliderValueUpdated();
    void updateStatusBar(QPoint pos, QRgb rgb);
    void clearStatusBar();
    void additionalButtonToggled(bool bChecked);
    void OnSwapImage(bool bSource);

private:
    QPushButton* AddToolButton(QToolBar* toolBar, const char* icon, const char* tooltipKey, QAction** action);
    void BuildMainToolBar(QToolBar* toolBar);
    void BuildPaintToolBar(QToolBar* toolBar);
    void BuildStatusBar(QWidget* statusBar);
    void SetZoom(int zoom);
    void PublishViewGeometry();
    // The relative scroll position (x, y) waiting for a hidden view to be
    // shown; negative when none waits.
    void ClearPendingScroll();
    void ApplyPendingScroll(int axis);

    QPushButton* m_pPreviewModeButton = nullptr;
    QAction* m_pPreviewModeAction = nullptr;
    QPushButton* m_pRealTimeButton = nullptr;
    QPushButton* m_pRefreshButton = nullptr;
    bool m_bNextRefreshButtonEnabledIgnore = false;
    unsigned char m_aucAmbientColor[3] = {46, 46, 46};
    QPushButton* m_pDisplayQualityButton = nullptr;
    QAction* m_pDisplayQualityAction = nullptr;
    QPushButton* m_pLimitPixelButton = nullptr;
    QAction* m_pLimitPixelAction = nullptr;
    HDRSlider* m_pZoomSlider = nullptr;
    QPushButton* m_pActualSizeButton = nullptr;
    QPushButton* m_pFitButton = nullptr;
    QPushButton* m_pExtrasButton = nullptr;
    QWidget* m_pFixedSpacer = nullptr;
    QAction* m_pFixedSpacerAction = nullptr;
    static constexpr int iEXTRA_COUNT = 7;
    QPushButton* m_apExtraButton[iEXTRA_COUNT] = {};
    QAction* m_apExtraAction[iEXTRA_COUNT] = {};

public:
    HDRSlider* m_pWeightSlider = nullptr;
    QPushButton* m_pWeightZeroButton = nullptr;
    QPushButton* m_pWeightFullButton = nullptr;
    HDRSlider* m_pBrushOpacitySlider = nullptr;
    QComboBox* m_pBrushTypeBox = nullptr;
    HDRSlider* m_pBrushSlider = nullptr;

private:
    HDRImageScrollArea* m_pScrollArea = nullptr;
    HDRImageLabel* m_pPreviewLabel = nullptr;
    int m_iPictureWidth = -1;
    int m_iPictureHeight = -1;
    bool m_bCleared = true;
    bool m_bIsHistogram = false;
    bool m_bAmbientFrame = false;
    static constexpr int iSTATUS_LABELS = 8;
    QLabel* m_apStatusLabel[iSTATUS_LABELS] = {};
    QString m_sDisplayText;

    IImagePreviewHost* m_pHost = nullptr;
    SImagePreviewState* m_pViewArea = nullptr;
    float m_afPendingScroll[2] = {-1.0f, -1.0f};
};

extern HDRImagePreview* g_pHDRImagePreview;
extern HDRImageLabel* g_pPreviewImage;
