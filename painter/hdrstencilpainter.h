// CStencilPainter: the modal clone-stamp (retouch) editor over the post-
// processed picture. The main window creates one at start-up
// ("stencil_painter_window"), calls CreateShortcuts once and keeps it; the
// post-processing dock's stencil area opens it with Show(picture, W, H) on
// the result computed without stencils. The editor keeps up to 200 stencils
// between showings: the dock's project section reads and writes them
// (GetNumStencils, GetStencilData, SetStencilData, Clear), the main window's
// new-project command clears them, and the post-processing run applies them
// (GetStencilRawData on the GUI thread, CopyStencilRawData from its worker).
//
// Left: the canvas (CStencilLabel, 0.7 x the screen). Right, top to bottom:
// the overview with the zoom slider, the variation view with its intensity,
// the stencils-on and show-sources switches; recalculate all and delete all;
// the stencil group (new stencil with its size, the selected stencil's size,
// best match, delete), drawn at opacity 0.25 and disabled while the canvas
// is zoomed out below the editing threshold; finish. Stencil marks show only
// while the pointer is over the window. Shortcuts: category
// "StencilPainter" of "shortcuts.ini" (zoom, stencils on/off, new, delete,
// size, previous/next, moves of 1, 5 and 10 picture pixels without auto-
// repeat); all but zoom act only with the pointer over the window.
//
// Pictures: GetPixmap(0) is the picture with the stencils copied from the
// untouched picture (unless switched off) and optionally the variation view;
// GetPixmap(1), the overview's, is always the plain picture. Both are built
// lazily while the editor is open; Show frees them when it returns, and the
// caller's buffer is never written nor kept afterwards.
#pragma once

#include "model/stencildata.h"
#include "model/stencilrawdata.h"
#include "painter/hdrstencilcanvashost.h"
#include "services/TW_Helper.h"

#include <QDialog>
#include <QSize>

class CShortcutHelper;
class CStencilLabel;
class CStencilPainterRadarLabel;
class HDRSlider;
class QLabel;
class QPixmap;
class QPushButton;
class QShortcut;
class QSignalMapper;
class QVBoxLayout;
struct HDRPixmapCreator;

namespace GUI
{
class COpacityGroupBox;
class COpacityLabel;
class COpacityPushButton;
class CSlider;
}  // namespace GUI

class CStencilPainter : public QDialog, public IStencilCanvasHost
{
    Q_OBJECT

public:
    static constexpr unsigned int uiMAX_STENCILS = 200;
    // The order of Shortcut(i): zoom in, zoom out, enable stencils, new
    // stencil, delete selected, size plus, size minus, previous, next, then
    // the twelve moves (left, right, up, down; plain, Shift, Control).
    static constexpr int iSHORTCUTS = 21;

    // `screen`: the screen size the canvas is measured on (empty: the
    // primary screen's geometry); the canvas is trunc(0.7 x screen).
    explicit CStencilPainter(QWidget* parent, QSize screen = QSize());
    ~CStencilPainter() override;

    // Runs the editor modally on the caller's RGB16 picture (read only, valid
    // until Show returns). A null picture or a zero size returns at once.
    void Show(unsigned short* picture, unsigned int width, unsigned int height);
    // No stencils, default view switches and template.
    void Clear();
    unsigned int GetNumStencils() const;
    const SStencilData& GetStencilData(unsigned int index) const;
    void SetStencilData(unsigned int index, const SStencilData& data);
    const SStencilRawData* GetStencilRawData() const;
    // The stencils as last changed, copied; safe from any thread.
    SStencilRawData CopyStencilRawData() const;
    void CreateShortcuts(CShortcutHelper* helper);
    QRectF GetZoomRect() const;

    // IStencilCanvasHost
    Helper::SImageMetric StencilPicture() const override { return m_Picture; }
    bool IsNewStencilMode() const override { return m_bNewStencil; }
    bool IsMouseOverWindow() const override { return m_bMouseOverWindow; }
    const SStencilData& NewStencilTemplate() const override { return m_Template; }
    bool ShowSources() const override { return m_bShowSources; }
    // 0: the main picture, 1: the overview's; null for any other index,
    // without resources or without a picture.
    const QPixmap* GetPixmap(unsigned int index) const override;

    int CanvasWidth() const { return m_iCanvasWidth; }
    int CanvasHeight() const { return m_iCanvasHeight; }
    float VariationIntensity() const { return m_fVariationIntensity; }
    bool IsVariationEnabled() const { return m_bVariationEnabled; }
    bool AreStencilsEnabled() const { return m_bStencilsEnabled; }
    bool ArePicturesDirty() const { return m_bPicturesDirty; }
    bool AreResourcesValid() const;

    CStencilLabel* Canvas() const { return m_pCanvas; }
    CStencilPainterRadarLabel* Radar() const { return m_pRadar; }
    GUI::CSlider* ZoomSlider() const { return m_pZoomSlider; }
    QPushButton* VariationButton() const { return m_pVariationButton; }
    HDRSlider* IntensitySlider() const { return m_pIntensitySlider; }
    QPushButton* StencilsActiveButton() const { return m_pStencilsActiveButton; }
    QPushButton* ShowSourcesButton() const { return m_pShowSourcesButton; }
    QPushButton* RecalcAllButton() const { return m_pRecalcAllButton; }
    QPushButton* DeleteAllButton() const { return m_pDeleteAllButton; }
    GUI::COpacityGroupBox* StencilGroup() const { return m_pStencilGroup; }
    GUI::COpacityPushButton* NewStencilButton() const { return m_pNewStencilButton; }
    GUI::CSlider* NewSizeSlider() const { return m_pNewSizeSlider; }
    GUI::COpacityLabel* SelectionLabel() const { return m_pSelectionLabel; }
    GUI::CSlider* SelectedSizeSlider() const { return m_pSelectedSizeSlider; }
    GUI::COpacityPushButton* BestMatchButton() const { return m_pBestMatchButton; }
    GUI::COpacityPushButton* DeleteButton() const { return m_pDeleteButton; }
    QPushButton* FinishButton() const { return m_pFinishButton; }
    // Null where the shortcut file gives no key, and before CreateShortcuts.
    QShortcut* Shortcut(int i) const;

public Q_SLOTS:
    void OnUpdate();
    void OnSetNewStencil(bool state);
    void OnCreatePixmap();
    void OnToggleBestMatch();
    void OnZoomUpdated();
    void OnEnableVariation(bool state);
    void OnVariationIntensityUpdated();
    void OnEnableStencils(bool state);
    void OnShowSources(bool state);
    void OnRecalcAll();
    void OnDeleteAll();
    void OnNewStencil(bool state);
    void OnNewSizeUpdated();
    void OnSizeUpdated();
    void OnSizeUpdateFinished();
    void OnBestMatch();
    void OnDeleteSelected();
    void OnFinish();
    // 0 the previous, 1 the next stencil.
    void OnSelectOther(int iMode);
    // 0..3: 1 picture pixel left, right, up, down; 4..7: 5; 8..11: 10.
    void OnMoveStencil(int iIdx);
    void OnSizePlus();
    void OnSizeMinus();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreateImage(QVBoxLayout* column);
    void CreateRadarControl(QVBoxLayout* column);
    void CreateGeneralControls(QVBoxLayout* column);
    void CreateStencilControl(QVBoxLayout* column);
    void CreatePageControls(QVBoxLayout* column);
    GUI::CSlider* CreateSizeSlider(int width, const QString& tooltip);

    void Update();
    void Reset();
    void SetNewStencil(bool state);
    void SetShowSources(bool state);
    void SetStencilsEnabled(bool state);
    void SetVariationEnabled(bool state);
    void UpdateBestMatch(bool toggle);
    void UpdateSelectedSize(bool finished);
    void UpdateControls();
    void UpdateShortcuts();
    bool CreateResources(unsigned int width, unsigned int height);
    void FreeResources();

    int m_iCanvasWidth = 0;
    int m_iCanvasHeight = 0;
    float m_fVariationIntensity = 0.5f;
    bool m_bShortcutsCreated = false;
    mutable bool m_bPicturesDirty = true;
    bool m_bMouseOverWindow = false;
    bool m_bNewStencil = false;
    bool m_bVariationEnabled = false;
    bool m_bStencilsEnabled = true;
    bool m_bShowSources = false;
    Helper::SImageMetric m_Picture;
    SStencilData m_Template;
    mutable Helper::CGrowingBuffer<unsigned int> m_DisplayBuffer;
    mutable Helper::CGrowingBuffer<unsigned short> m_WorkBuffer;
    bool m_bBuffersAllocated = false;
    HDRPixmapCreator* m_apPixmaps[2] = {nullptr, nullptr};

    CStencilLabel* m_pCanvas = nullptr;
    CStencilPainterRadarLabel* m_pRadar = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
    QPushButton* m_pVariationButton = nullptr;
    HDRSlider* m_pIntensitySlider = nullptr;
    QPushButton* m_pStencilsActiveButton = nullptr;
    QPushButton* m_pShowSourcesButton = nullptr;
    QPushButton* m_pRecalcAllButton = nullptr;
    QPushButton* m_pDeleteAllButton = nullptr;
    GUI::COpacityGroupBox* m_pStencilGroup = nullptr;
    GUI::COpacityPushButton* m_pNewStencilButton = nullptr;
    GUI::CSlider* m_pNewSizeSlider = nullptr;
    GUI::COpacityLabel* m_pSelectionLabel = nullptr;
    GUI::CSlider* m_pSelectedSizeSlider = nullptr;
    GUI::COpacityPushButton* m_pBestMatchButton = nullptr;
    GUI::COpacityPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pFinishButton = nullptr;

    QShortcut* m_apShortcuts[iSHORTCUTS] = {};
    QSignalMapper* m_pSelectMapper = nullptr;
    QSignalMapper* m_pMoveMapper = nullptr;
};
