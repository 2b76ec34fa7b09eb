// The selective painter's mask opacity panel (see sepamaskopacitycontrols.h).
#include "painter/sepamaskopacitycontrols.h"

#include "appwindows/ShortcutHelper.h"
#include "painter/sepabuffercontainer.h"
#include "widgets/GUI_Slider.h"

#include <QShortcut>
#include <QVBoxLayout>

// Keeps two opacities, the slider's and a forced one, with a flag that picks between them, so
// forcing a value does not lose the slider's setting. Slider moves and shortcuts change these
// fields and emit SigUpdate; the widgets follow when Update is called, which these handlers do not
// do themselves. Clear changes the fields without emitting, so its caller has to see to the
// refresh.
CSePa_MaskOpacityControls::CSePa_MaskOpacityControls(CSelectivePainter* selectivePainter)
    : CSePa_ControlBase<GUI::CSectionFrame>(selectivePainter)
{
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    m_pOpacitySlider = new GUI::CSlider(this, tr("Mask opacity"), tr("-"), tr("+"));
    m_pOpacitySlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pOpacitySlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pOpacitySlider->setFixedWidth(220);
    m_pOpacitySlider->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip Selective Painter Window Mask Opacity") +
                                 QStringLiteral("</p></H3><p></p>"));
    m_pOpacitySlider->SetResetValueFloat(0.5f);
    m_pOpacitySlider->SetSmoothUpdate(true);
    layout->addWidget(m_pOpacitySlider, 0, Qt::AlignHCenter);
    connect(m_pOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskOpacityControls::OnMaskOpacity);
}

void CSePa_MaskOpacityControls::Clear()
{
    m_fMaskOpacity = 0.5f;
    m_fOverwriteOpacity = 0.0f;
    m_bOverwrite = false;
}

void CSePa_MaskOpacityControls::Update(unsigned int uiUpdateFlags)
{
    (void)uiUpdateFlags;
    m_pOpacitySlider->SetValueFloat(m_fMaskOpacity, true);
    m_pOpacitySlider->SetEnabled(!m_bOverwrite);
}

void CSePa_MaskOpacityControls::ToggleMaskOpacityOverwrite(float fValue)
{
    // Pressing the other shortcut switches the value and does not turn the override off: forced to
    // 0, a request for 1 stays on with 1, and a second request for 1 ends it.
    if (m_bOverwrite && Helper::MathIsEqualFlt(m_fOverwriteOpacity, fValue))
        m_bOverwrite = false;
    else
    {
        m_bOverwrite = true;
        m_fOverwriteOpacity = fValue;
    }
    emit SigUpdate(0);
}

void CSePa_MaskOpacityControls::CreateShortcuts(CShortcutHelper* helper)
{
    if (!helper)
        return;
    // Both shortcuts use one name and differ by the modifier. A null result is skipped, leaving
    // that action without a key.
    if (QShortcut* s = helper->CreateShortcut(this, QStringLiteral("toggleMaskOpacity"), CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, this, &CSePa_MaskOpacityControls::OnOpacityOverwriteMin);
    if (QShortcut* s = helper->CreateShortcut(this, QStringLiteral("toggleMaskOpacity"), CShortcutHelper::eSHIFT))
        connect(s, &QShortcut::activated, this, &CSePa_MaskOpacityControls::OnOpacityOverwriteMax);
}

void CSePa_MaskOpacityControls::OnMaskOpacity()
{
    m_fMaskOpacity = m_pOpacitySlider->GetValueFloat();
    emit SigUpdate(0);
}

void CSePa_MaskOpacityControls::OnOpacityOverwriteMin()
{
    SePa_Print(QStringLiteral("CSePa_MaskOpacityControls::OnOpacityOverwriteMin(): "));
    ToggleMaskOpacityOverwrite(0.0f);
}

void CSePa_MaskOpacityControls::OnOpacityOverwriteMax()
{
    SePa_Print(QStringLiteral("CSePa_MaskOpacityControls::OnOpacityOverwriteMax(): "));
    ToggleMaskOpacityOverwrite(1.0f);
}
