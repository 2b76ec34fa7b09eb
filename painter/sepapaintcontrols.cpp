// The selective painter's tool strip (see sepapaintcontrols.h).
#include "painter/sepapaintcontrols.h"

#include "appwindows/ShortcutHelper.h"
#include "engine/render/RV_spbrush.h"
#include "painter/sepacentralcontrols.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepapainter.h"
#include "painter/selectivepainter.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_Slider.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QShortcut>

namespace
{
QString tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Both the edit and the mode buttons are checkable, since their handlers and Init treat the
// checked state as the current choice. An icon the theme lacks becomes an empty QIcon, leaving a
// blank button with its tooltip.
void prepareButton(QPushButton* button, const char* icon, const QString& tip)
{
    button->setFixedSize(30, 30);
    button->setCheckable(true);
    button->setChecked(false);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
    button->setToolTip(tooltip(tip));
}
}  // namespace

// Builds the row from left to right in the order of the calls, with an expanding spacer at both
// ends to keep it centred. The painter is stored but not queried here; Init and Update read its
// state, so they must run before the controls show real values.
CSePa_PaintControls::CSePa_PaintControls(CSelectivePainter* selectivePainter)
    : GUI::CSectionFrame(selectivePainter), m_pSelectivePainter(selectivePainter)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto* layout = new QHBoxLayout(this);
    layout->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    CreateEditButtons(layout);
    layout->addSpacing(20);
    CreateModeButtons(layout);
    layout->addSpacing(40);
    CreateSlider(layout);
    layout->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    Clear();
}

// The two buttons are in no button group because both may be off, which means no painting.
// OnAdding and OnSubtracting therefore keep them from being on together.
void CSePa_PaintControls::CreateEditButtons(QBoxLayout* layout)
{
    auto* box = new QHBoxLayout;
    m_pAddButton = new GUI::CPushButton(this);
    prepareButton(m_pAddButton, "SP_paint_add", tr("tooltip Selective Painter Window Paint Mode Add"));
    m_pSubtractButton = new GUI::CPushButton(this);
    prepareButton(m_pSubtractButton, "SP_paint_sub", tr("tooltip Selective Painter Window Paint Mode Subtract"));
    box->addWidget(m_pAddButton);
    box->addWidget(m_pSubtractButton);
    layout->addLayout(box);
    // Qt emits clicked after a checkable button has toggled, so the handlers can read isChecked as
    // the new state.
    connect(m_pAddButton, &QPushButton::clicked, this, &CSePa_PaintControls::OnAdding);
    connect(m_pSubtractButton, &QPushButton::clicked, this, &CSePa_PaintControls::OnSubtracting);
}

void CSePa_PaintControls::CreateModeButtons(QBoxLayout* layout)
{
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    // idPressed arrives before the button's checked state changes, so OnMode goes by the id and
    // not by isChecked. Setting a button checked from code, as Init does, does not emit it.
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnMode);
    auto* box = new QHBoxLayout;
    m_pFillButton = new QPushButton(this);
    prepareButton(m_pFillButton, "SP_mode_fill", tr("tooltip Selective Painter Window Brush Mode Fill"));
    m_pRayCastButton = new QPushButton(this);
    prepareButton(m_pRayCastButton, "SP_mode_raycast", tr("tooltip Selective Painter Window Brush Mode Raycast"));
    // OnMode compares with these ids: 1 is ray casting and 0 is filling.
    m_pModeGroup->addButton(m_pFillButton, 0);
    m_pModeGroup->addButton(m_pRayCastButton, 1);
    box->addWidget(m_pFillButton);
    box->addWidget(m_pRayCastButton);
    layout->addLayout(box);
}

GUI::CSlider* CSePa_PaintControls::MakeSlider(const QString& caption, const QString& tooltipKey)
{
    auto* slider = new GUI::CSlider(this, caption, tr("-"), tr("+"));
    slider->SetSingleStep(0);
    slider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    slider->setMinimumWidth(100);
    slider->setMaximumWidth(200);
    slider->SetResetValueFloat(0.5f);
    slider->setToolTip(tooltip(tooltipKey));
    return slider;
}

void CSePa_PaintControls::CreateSlider(QBoxLayout* layout)
{
    m_pSizeSlider = MakeSlider(tr("Size"), tr("tooltip Selective Painter Window Brush Size"));
    m_pOpacitySlider = MakeSlider(tr("Opacity"), tr("tooltip Selective Painter Window Brush Opacity"));
    m_pEdgeDetectSlider = MakeSlider(tr("Edgedetect"), tr("tooltip Selective Painter Window Brush Edgedetect"));
    m_pSoftnessSlider = MakeSlider(tr("Softness"), tr("tooltip Selective Painter Window Brush Softness"));
    layout->addWidget(m_pSizeSlider);
    layout->addSpacing(20);
    layout->addWidget(m_pOpacitySlider);
    layout->addSpacing(20);
    layout->addWidget(m_pEdgeDetectSlider);
    layout->addSpacing(20);
    layout->addWidget(m_pSoftnessSlider);
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnSize);
    connect(m_pOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnOpacity);
    connect(m_pEdgeDetectSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnEdgeDetect);
    connect(m_pSoftnessSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnSoftness);
}

// Resets the brush values alone. The sliders and buttons keep their look until Update and Init are
// called.
void CSePa_PaintControls::Clear()
{
    m_BrushParam.Reset();
}

// Sets up the brush for the current source image and brings the buttons in line with the brush and
// the painter. The sliders are not touched, so Update has to follow to show the new values. It
// needs the painter to exist, as its mode is read without a null check.
void CSePa_PaintControls::Init()
{
    const Helper::SImageMetric source = m_pSelectivePainter->GetSourceImage();
    // The starting size is derived from the image's width and height; without a valid image there
    // is nothing to measure and 0.5 is used.
    if (source.IsValid())
        m_BrushParam.Init(RV_UI_MatchSPBrushSizeToReferenceSize(source.m_Size.Width(), source.m_Size.Height(), 1.0f));
    else
        m_BrushParam.Init(0.5f);
    // Checking one button is enough, as the exclusive group releases the other.
    if (m_BrushParam.IsRayCast())
        m_pRayCastButton->setChecked(true);
    else
        m_pFillButton->setChecked(true);
    const int mode = m_pSelectivePainter->GetPainter()->GetMode();
    // At most one comparison is true, so a painter in neither mode leaves both buttons up.
    m_pAddButton->SetChecked(mode == CSePa_Painter::eMODE_ADD, true);
    m_pSubtractButton->SetChecked(mode == CSePa_Painter::eMODE_SUBTRACT, true);
}

// Copies the brush to the sliders, the reverse of OnSize and its siblings, then refreshes which
// controls can be used.
void CSePa_PaintControls::Update()
{
    m_pSizeSlider->SetValueFloat(m_BrushParam.GetSizeRel(), true);
    m_pOpacitySlider->SetValueFloat(m_BrushParam.GetOpacityRel(), true);
    m_pEdgeDetectSlider->SetValueFloat(m_BrushParam.GetEdgeDetectRel(), true);
    m_pSoftnessSlider->SetValueFloat(m_BrushParam.GetSoftnessRel(), true);
    EnableControls();
}

// Works in two stages. With an image and a valid selected mask, Add and Subtract can be used; the
// brush controls also wait until the painter is active. So after selecting a mask the sliders stay
// disabled until a paint mode is chosen and the controls are updated again.
void CSePa_PaintControls::EnableControls()
{
    const bool image = SePa_IsImageActive(m_pSelectivePainter);
    const bool mask = m_pSelectivePainter->GetMaskContainer()->SelectedMask().IsValid();
    const bool painting = m_pSelectivePainter->GetPainter()->IsActive();
    m_pAddButton->setEnabled(image && mask);
    m_pSubtractButton->setEnabled(image && mask);
    m_pFillButton->setEnabled(image && painting);
    m_pRayCastButton->setEnabled(image && painting);
    for (GUI::CSlider* slider : {m_pSizeSlider, m_pOpacitySlider, m_pEdgeDetectSlider, m_pSoftnessSlider})
        slider->SetEnabled(image && painting);
}

// Requires the buttons and sliders to exist already, which the constructor ensures. Without a
// helper no shortcuts are made.
void CSePa_PaintControls::CreateShortcuts(CShortcutHelper* helper)
{
    if (!helper)
        return;
    // Generic in target and slot so that buttons and sliders can share it. A shortcut the helper
    // does not supply is skipped.
    const auto make = [&](const char* name, auto* target, auto slot) {
        if (QShortcut* s = helper->CreateShortcut(this, QLatin1String(name), CShortcutHelper::eNONE))
            connect(s, &QShortcut::activated, target, slot);
    };
    // Going through click() gives a key the same path as the mouse: the button toggles and its
    // handler runs, so pressing the key again ends painting. QAbstractButton::click does nothing
    // on a disabled button, so the rules of EnableControls apply to these keys too.
    make("paintModeAdd", m_pAddButton, &QAbstractButton::click);
    make("paintModeSubtract", m_pSubtractButton, &QAbstractButton::click);
    make("brushModeFill", m_pFillButton, &QAbstractButton::click);
    make("brushModeRaycast", m_pRayCastButton, &QAbstractButton::click);
    make("brushSizePlus", m_pSizeSlider, &GUI::CSlider::SingleStepPlus);
    make("brushSizeMinus", m_pSizeSlider, &GUI::CSlider::SingleStepMinus);
}

void CSePa_PaintControls::SetPainterMode(int mode)
{
    m_pSelectivePainter->GetPainter()->SetActive((CSePa_Painter::EMode)mode);
}

// Stores the slider's relative value in the brush before emitting, so that a receiver reading the
// brush sees the new size. The other three slider handlers follow the same order.
void CSePa_PaintControls::OnSize()
{
    m_BrushParam.SetSizeRel(m_pSizeSlider->GetValueFloat());
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnOpacity()
{
    m_BrushParam.SetOpacityRel(m_pOpacitySlider->GetValueFloat());
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnEdgeDetect()
{
    m_BrushParam.SetEdgeDetectRel(m_pEdgeDetectSlider->GetValueFloat());
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnSoftness()
{
    m_BrushParam.SetSoftnessRel(m_pSoftnessSlider->GetValueFloat());
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnMode(int iButtonId)
{
    // Any id other than 1 selects filling, so a third mode button would need more than this test.
    m_BrushParam.EnableRayCast(iButtonId == 1);
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

// Switches adding on or off and keeps Subtract in step. With Add on, clicking Subtract runs
// OnSubtracting, which lifts Add and sets eMODE_SUBTRACT; clicking Subtract again finds it
// unchecked and sets eMODE_NONE.
void CSePa_PaintControls::OnAdding()
{
    if (m_pAddButton->isChecked())
    {
        // Adding and subtracting exclude each other, and with no button group the other button has
        // to be released by hand.
        m_pSubtractButton->SetChecked(false, true);
        SetPainterMode(CSePa_Painter::eMODE_ADD);
    }
    else
        SetPainterMode(CSePa_Painter::eMODE_NONE);
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

void CSePa_PaintControls::OnSubtracting()
{
    if (m_pSubtractButton->isChecked())
    {
        m_pAddButton->SetChecked(false, true);
        SetPainterMode(CSePa_Painter::eMODE_SUBTRACT);
    }
    else
        SetPainterMode(CSePa_Painter::eMODE_NONE);
    emit SigUpdate(uiUPDATE_BRUSH | uiUPDATE_PARTIAL);
}

// Ends painting whichever mode was on: both buttons are lifted and the painter is set to
// eMODE_NONE before the signal goes out, so receivers find buttons and painter in agreement. It
// emits 0 and not the brush flags, as the brush itself has not changed.
void CSePa_PaintControls::OnStopPainting()
{
    SePa_Print(QStringLiteral("CSePa_PaintControls::OnStopPainting()"));
    m_pSubtractButton->SetChecked(false, true);
    m_pAddButton->SetChecked(false, true);
    SetPainterMode(CSePa_Painter::eMODE_NONE);
    emit SigUpdate(0);
}
