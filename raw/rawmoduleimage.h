// The two picture parts of the RAW adjust window built on the preview labels
// (rawmodulelabel.h):
//
// CRawModuleImage: the large image view in the middle column. It shows the
// selected exposure with the current settings applied (smoothly while the
// options ask for it), with the grid of the top controls, and feeds the
// histogram with every picture it shows. The zoom factor scales the fitted
// picture (1.0 fits, up to ten screen pixels per picture pixel): wheel,
// "zoomIn"/"zoomOut" shortcuts, the options' zoom slider, a double click
// (1:1 on the clicked point from the fit, back to fit from any other zoom).
// Dragging with the left button pans; the centre is clamped so that the view
// never shows beyond the picture's edge, and an axis on which the picture is
// smaller than the view stays centred. Holding the right mouse button shows
// the unadjusted picture. The white-balance pipette enters busy mode with the
// view as abort receiver: a left click on the picture picks its colour
// (SigSetColor after SigPipette(false)), a click anywhere else or Escape
// cancels it. The picture is drawn through a back buffer that lives between
// paints; during a pending calculation only the frame is redrawn.
//
// CRawModuleExposureSeries: the strip of exposure thumbnails in the left
// column (CRawModuleExposure items holding a CRawModuleExposureLabel each),
// one per real exposure of the series (synthetic ones have none); a click
// selects the exposure the image view shows. Each item is titled with its
// file name, shortened in the middle to the item's width (whole in the tool
// tip), and the master is marked. Only thumbnails in view are calculated,
// from top to bottom; scrolling lets waiting ones start. The strip hides
// itself for a series of one exposure, whose master still drives the image
// view.
#pragma once

#include "raw/rawmodulelabel.h"

#include <QGroupBox>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QScrollArea>
#include <QVector>

class QLabel;
class QSignalMapper;
class QVBoxLayout;
class CShortcutHelper;

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT

public:
    // Mouse modes.
    enum EMouseMode
    {
        eIDLE = 0,
        ePANNING = 1,
        ePIPETTE = 2,
    };

    static constexpr float fBORDER_SIZE = 3.0f;
    static constexpr float fZOOM_DELTA = 1.1f;
    static constexpr float fZOOM_FACTOR_MIN = 1.0f;
    static constexpr float fZOOM_SIZE_MAX = 10.0f;
    static constexpr float fDOUBLE_CLICK_ZOOM_SIZE = 1.0f;

    explicit CRawModuleImage(QWidget* parent);
    ~CRawModuleImage() override;

    // Back to fit and centre, idle, no picture.
    void Init();
    // Drops the back buffer and the pixmap.
    void Exit();
    // bUpdateImage (or another exposure) asks for a new calculation; a
    // waiting request starts when none runs; otherwise only a repaint.
    void Update(bool bUpdateImage, unsigned int sourceIndex, const SRawModuleData& data);
    void CreateShortcuts(CShortcutHelper* shortcuts);

    // Zoom: 1.0 fits the picture into the view; the maximum shows ten screen
    // pixels per picture pixel but is never below the fit. Each does nothing
    // while the view or the picture is empty.
    float GetZoomFactor() const { return m_fZoom; }
    float GetZoomFactorMax() const;
    void SetZoomFactor(float fZoom);
    void Zoom(float fFactor);
    // The zoom at which `size` screen pixels show one picture pixel (1: the
    // 1:1 view) around the picture point `centre` (relative 0..1).
    void SetZoom(const QPointF& centre, float size);
    // The zoom slider's position: logarithmic from fit (0) to the maximum (1).
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float strength);
    QPointF GetCentre() const { return m_Centre; }

    // The picture point (relative 0..1) under a widget position; (-1, -1)
    // without a picture.
    QPointF GetImagePosRel(const QPoint& pos) const;
    static bool IsOnImage(const QPointF& p) { return p.x() >= 0.0 && p.x() < 1.0 && p.y() >= 0.0 && p.y() < 1.0; }
    // The colour of the shown picture's pixel at `p`; false without a picture.
    bool PickColor(QColor& color, const QPointF& p) const;
    // Fit ratio, clamped centre and picture rectangle for the current size,
    // picture and zoom (run at every paint).
    void CalcParam();

    int GetMouseMode() const { return m_iMouseMode; }
    bool IsPipetteActive() const { return m_iMouseMode == ePIPETTE; }
    bool IsOverPicture() const { return m_bOverPicture; }
    // Where the picture is drawn (widget coordinates), brought up to date.
    QRectF PictureRectF();
    QRect PictureRect() { return PictureRectF().toAlignedRect(); }

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

Q_SIGNALS:
    void SigSetColor(QColor Color);
    void SigPipette(bool bState);

public Q_SLOTS:
    void OnWheel(int iDelta);
    void OnZoomIn();
    void OnZoomOut();
    void OnPipette(bool bState);
    void OnResetZoom();
    void OnAbort();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    Helper::CGrowingBuffer<unsigned short>* GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam& param) override;

private:
    void DrawGrid(QPainter& painter);
    void UpdatePipetteCursor();

    int m_iMouseMode = eIDLE;
    bool m_bOverPicture = false;
    bool m_bResetZoomPending = false;
    float m_fZoom = 1.0f;
    QPointF m_Centre = QPointF(0.5, 0.5);
    QPointF m_FitRatio = QPointF(1.0, 1.0);
    QPointF m_LastMousePos;
    QRectF m_PictureRect;
    QImage m_BackBuffer;
};

class CRawModuleExposure;

class CRawModuleExposureLabel : public CRawModuleLabel
{
    Q_OBJECT

public:
    explicit CRawModuleExposureLabel(CRawModuleExposure* item);
    ~CRawModuleExposureLabel() override;

    void Init() { CRawModuleLabel::Init(); }
    void Exit();
    void Update(bool bUpdate, const SRawModuleData& data);
    // Two pixels of the theme's selection colour between dark edges; none
    // when the colour code does not resolve.
    void DrawSelectedFrame(QPainter& painter);

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

protected:
    Helper::CGrowingBuffer<unsigned short>* GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam&) override {}
    void paintEvent(QPaintEvent* e) override;

private:
    CRawModuleExposure* m_pItem;
};

class CRawModuleExposure : public QGroupBox
{
    Q_OBJECT

public:
    explicit CRawModuleExposure(QWidget* parent = nullptr);
    ~CRawModuleExposure() override;

    // Not selected, no master, no source, no picture, title "___EMPTY___".
    void Init();
    void Exit();
    void SetMaster(bool master);
    bool IsMaster() const { return m_bMaster; }
    void SetSourceIdx(unsigned int idx) { m_uiSourceIdx = idx; }
    unsigned int GetSourceIdx() const { return m_uiSourceIdx; }
    void Select(bool selected);
    bool IsSelected() const { return m_bSelected; }
    bool NeedsCalc() const { return m_pLabel->NeedsCalc(); }
    void Update(bool bUpdate, const SRawModuleData& data) { m_pLabel->Update(bUpdate, data); }
    CRawModuleExposureLabel* GetLabel() const { return m_pLabel; }
    // The exposure's file name shortened to the item's width; the whole name
    // in the tool tip.
    void UpdateTitle();

Q_SIGNALS:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool m_bSelected = false;
    bool m_bMaster = false;
    unsigned int m_uiSourceIdx = 0xFFFFFFFFu;
    CRawModuleExposureLabel* m_pLabel = nullptr;
    QLabel* m_pMasterLabel = nullptr;
};

class CRawModuleExposureSeries : public QScrollArea
{
    Q_OBJECT

public:
    explicit CRawModuleExposureSeries(QWidget* parent);
    ~CRawModuleExposureSeries() override;

    void Init();
    void Exit();
    void Update(bool bUpdateThumbnails, const SRawModuleData& data);
    void SelectExposure(int idx);
    void DeselectAll();
    int GetSelectedExposureIdx() const;
    unsigned int GetSelectedExposureSourceIdx() const;
    int GetCount() const { return m_Items.size(); }
    unsigned int GetNumExposures() const { return (unsigned int)m_Items.size(); }
    unsigned int GetNumNeedsCalc() const;
    // Scrolls the selected item into view near the top.
    void AdjustScrollAera();
    CRawModuleExposure* GetItem(int i) const { return i >= 0 && i < m_Items.size() ? m_Items[i] : nullptr; }

Q_SIGNALS:
    void SigUpdate(bool bUpdateImage, bool bUpdateThumbnails);

public Q_SLOTS:
    void OnExposureClicked(int iIdx);
    void OnSliderValueChanged(int iValue);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* m_pLayout = nullptr;
    QSignalMapper* m_pMapper = nullptr;
    QVector<CRawModuleExposure*> m_Items;
};
