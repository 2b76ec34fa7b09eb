// The three small sections above the slider panel in the right column of the
// RAW adjust window, each a framed section 360 pixels wide:
//
// CRawModuleOptions: how the image view computes and shows the picture:
// preview mode (the exposure's preview picture instead of the full-size one),
// smooth display and the zoom slider. Switching preview mode recalculates the
// image view only (SigUpdate(true, false)) and resets its zoom.
//
// CRawModuleTopControls: the histogram of the picture the image view shows
// (CRawModuleHistogramm, 336 x 134) and the grid switch with its size slider,
// which is enabled only while the grid is on.
//
// CRawModuleSelector: ten buttons, the first for all groups of the slider
// panel, then one per group; a press sends SigGroupSelected(-1 or 0..8). A
// group button wears the modified frame while its group holds values that
// differ from the defaults.
//
// The image view reads the preview-mode and smooth flags and the grid state
// through g_pRawModule. All of them run on the GUI thread only and keep
// nothing between showings: Init at every showing sets preview mode and
// smooth display on, the grid off at size 0.5, an empty histogram and all
// groups selected.
#pragma once

#include "raw/rawmodulelabel.h"
#include "widgets/GUI_SectionFrame.h"

#include <QLabel>
#include <QSize>
#include <QVarLengthArray>

class QButtonGroup;
class QPushButton;

namespace GUI
{
class CPushButton;
class CSlider;
}  // namespace GUI

class CRawModuleOptions : public GUI::CSectionFrame
{
    Q_OBJECT

public:
    explicit CRawModuleOptions(QWidget* parent);

    void Init();
    void Update();
    void UpdateControls();
    bool IsPreviewMode() const { return m_bPreviewMode; }
    bool IsSmoothTransform() const { return m_bSmoothTransform; }

    QPushButton* GetPreviewModeButton() const { return m_pPreviewModeButton; }
    QPushButton* GetSmoothButton() const { return m_pSmoothButton; }
    GUI::CSlider* GetZoomSlider() const { return m_pZoomSlider; }

Q_SIGNALS:
    void SigResetZoom();
    void SigUpdate(bool bUpdateImage, bool bUpdateThumbnails);

public Q_SLOTS:
    void OnPreviewModeEnable(bool bState);
    void OnSmoothTransformEnable(bool bState);
    void OnZoom();

private:
    bool m_bPreviewMode = true;
    bool m_bSmoothTransform = true;
    QPushButton* m_pPreviewModeButton = nullptr;
    QPushButton* m_pSmoothButton = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
};

class CRawModuleHistogramm : public QLabel
{
    Q_OBJECT

public:
    CRawModuleHistogramm(const QSize& size, QWidget* parent);

    // An empty histogram (background and frame).
    void Init();
    // The histogram of the picture; unchanged for an invalid picture or a
    // failed calculation.
    void Update(const SRawModuleImageParam& param);
    // How many histograms of a picture were drawn since construction.
    int GetDrawCount() const { return m_iDrawCount; }

private:
    void ShowBuffer();

    QSize m_Size;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
    int m_iDrawCount = 0;
};

class CRawModuleTopControls : public GUI::CSectionFrame
{
    Q_OBJECT

public:
    explicit CRawModuleTopControls(QWidget* parent);

    void Init();
    void Update();
    void UpdateControls();
    void UpdateHistogramm(const SRawModuleImageParam& param);
    bool IsGridEnabled() const { return m_bGridEnabled; }
    float GetGridSize() const { return m_fGridSize; }

    CRawModuleHistogramm* GetHistogramm() const { return m_pHistogramm; }
    QPushButton* GetGridButton() const { return m_pGridButton; }
    GUI::CSlider* GetGridSizeSlider() const { return m_pGridSizeSlider; }

Q_SIGNALS:
    void SigUpdate(bool bUpdateImage, bool bUpdateThumbnails);

public Q_SLOTS:
    void OnGridEnable(bool bState);
    void OnGridSize();

private:
    bool m_bGridEnabled = false;
    float m_fGridSize = 0.5f;
    CRawModuleHistogramm* m_pHistogramm = nullptr;
    QPushButton* m_pGridButton = nullptr;
    GUI::CSlider* m_pGridSizeSlider = nullptr;
};

class CRawModuleSelector : public GUI::CSectionFrame
{
    Q_OBJECT

public:
    static constexpr int iNUM_BUTTONS = 10;

    explicit CRawModuleSelector(QWidget* parent);

    void Init();
    void Update();
    GUI::CPushButton* GetButton(int id) const { return id >= 0 && id < iNUM_BUTTONS ? m_pButtons[id] : nullptr; }

Q_SIGNALS:
    void SigGroupSelected(int iSelectedGroup);

public Q_SLOTS:
    void OnSelection(int iButtonId);

private:
    GUI::CPushButton* m_pButtons[iNUM_BUTTONS] = {};
    QButtonGroup* m_pButtonGroup = nullptr;
};
