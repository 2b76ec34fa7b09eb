// CSePa_PaintControls: the selective painter window's tool strip above the
// painting view. Two paint-mode buttons (add to the selected mask, subtract
// from it; neither checked = not painting; the mode itself is the painter's),
// two brush-mode buttons (fill or ray cast, always exactly one checked) and
// four brush sliders (size, opacity, edge detection, softness). The strip
// owns the brush settings (CSePa_BrushParam); the painter reads them through
// GetBrushParam(). Every control is disabled while the texture selector
// covers the painting view; add and subtract need a valid selected mask, the
// others an active painter. Shortcuts of the category "SelectivePainter":
// "paintModeAdd", "paintModeSubtract", "brushModeFill", "brushModeRaycast",
// "brushSizePlus", "brushSizeMinus".
#pragma once

#include "painter/sepabrushparam.h"
#include "widgets/GUI_SectionFrame.h"

class CSelectivePainter;
class CShortcutHelper;
class QBoxLayout;
class QButtonGroup;
class QPushButton;

namespace GUI
{
class CPushButton;
class CSlider;
}  // namespace GUI

class CSePa_PaintControls : public GUI::CSectionFrame
{
    Q_OBJECT

public:
    explicit CSePa_PaintControls(CSelectivePainter* selectivePainter);

    // Brush settings back to their defaults; the widgets follow at Update().
    void Clear();
    CSePa_BrushParam* GetBrushParam() { return &m_BrushParam; }
    // The largest brush from the source picture, the brush-mode and
    // paint-mode buttons from the brush and the painter.
    void Init();
    // The sliders from the brush settings (silently), then the enabled states.
    void Update();
    void EnableControls();
    void CreateShortcuts(CShortcutHelper* helper);

    GUI::CPushButton* AddButton() const { return m_pAddButton; }
    GUI::CPushButton* SubtractButton() const { return m_pSubtractButton; }
    QPushButton* FillButton() const { return m_pFillButton; }
    QPushButton* RayCastButton() const { return m_pRayCastButton; }
    GUI::CSlider* SizeSlider() const { return m_pSizeSlider; }
    GUI::CSlider* OpacitySlider() const { return m_pOpacitySlider; }
    GUI::CSlider* EdgeDetectSlider() const { return m_pEdgeDetectSlider; }
    GUI::CSlider* SoftnessSlider() const { return m_pSoftnessSlider; }

public slots:
    void OnAdding();
    void OnSubtracting();
    void OnStopPainting();
    void OnMode(int iButtonId);
    void OnSize();
    void OnOpacity();
    void OnEdgeDetect();
    void OnSoftness();

signals:
    void SigUpdate(quint32 uiUpdateFlags);

private:
    void CreateEditButtons(QBoxLayout* layout);
    void CreateModeButtons(QBoxLayout* layout);
    void CreateSlider(QBoxLayout* layout);
    GUI::CSlider* MakeSlider(const QString& caption, const QString& tooltipKey);
    void SetPainterMode(int mode);

    CSelectivePainter* m_pSelectivePainter;
    GUI::CSlider* m_pSizeSlider = nullptr;
    GUI::CSlider* m_pOpacitySlider = nullptr;
    GUI::CSlider* m_pEdgeDetectSlider = nullptr;
    GUI::CSlider* m_pSoftnessSlider = nullptr;
    GUI::CPushButton* m_pAddButton = nullptr;
    GUI::CPushButton* m_pSubtractButton = nullptr;
    QPushButton* m_pFillButton = nullptr;
    QPushButton* m_pRayCastButton = nullptr;
    QButtonGroup* m_pModeGroup = nullptr;
    CSePa_BrushParam m_BrushParam;
};
