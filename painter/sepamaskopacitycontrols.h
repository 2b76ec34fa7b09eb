// CSePa_MaskOpacityControls: the panel with the opacity at which the painting
// view lays the selected mask's overlay over the picture. A slider sets it;
// the shortcut "toggleMaskOpacity" forces it to 0 (Shift: to 1) until the
// same shortcut is pressed again. Three states: off (the slider's opacity,
// slider enabled), forced to 0 and forced to 1 (slider disabled, showing its
// own unchanged value). The panel stays usable while the texture selector is
// shown. Shortcut category "SelectivePainter" (chosen by the window).
#pragma once

#include "painter/sepacontrolbase.h"
#include "widgets/GUI_SectionFrame.h"

class CShortcutHelper;

namespace GUI
{
class CSlider;
}

class CSePa_MaskOpacityControls : public CSePa_ControlBase<GUI::CSectionFrame>
{
    Q_OBJECT

public:
    explicit CSePa_MaskOpacityControls(CSelectivePainter* selectivePainter);

    // Opacity 0.5, override off; the slider follows at the next Update.
    void Clear();
    float GetMaskOpacity() const { return m_bOverwrite ? m_fOverwriteOpacity : m_fMaskOpacity; }
    // The flags are not looked at.
    void Update(unsigned int uiUpdateFlags);
    // Off when the override is on with this value, else on with it.
    void ToggleMaskOpacityOverwrite(float fValue);
    void CreateShortcuts(CShortcutHelper* helper);

    bool IsOverwrite() const { return m_bOverwrite; }
    GUI::CSlider* Slider() const { return m_pOpacitySlider; }

public slots:
    void OnMaskOpacity();
    void OnOpacityOverwriteMin();
    void OnOpacityOverwriteMax();

signals:
    void SigUpdate(quint32 uiUpdateFlags);

private:
    GUI::CSlider* m_pOpacitySlider = nullptr;
    float m_fMaskOpacity = 0.5f;
    float m_fOverwriteOpacity = 0.0f;
    bool m_bOverwrite = false;
};
