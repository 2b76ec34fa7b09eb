// The selective painter's central area, main and page panels (see
// sepacentralcontrols.h).
#include "painter/sepacentralcontrols.h"

#include "painter/sepaimage.h"
#include "painter/separadar.h"
#include "painter/sepathumbnail.h"
#include "painter/selectivepainter.h"
#include "widgets/GUI_Slider.h"

#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// The markup makes Qt show the tooltip as rich text. The text goes in unescaped, so a translation
// holding an angle bracket or ampersand is read as markup too.
QString tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
}  // namespace

CSePa_CentralControls::CSePa_CentralControls(CSelectivePainter* selectivePainter)
    : GUI::CSectionFrame(selectivePainter), m_pSelectivePainter(selectivePainter)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(this);
    m_pStack = new QStackedWidget(this);
    layout->addWidget(m_pStack);
    // The stack numbers its pages in the order they are added, so this call gives the picture page
    // 0 and the next gives the selector page 1. ShowArea() casts EArea straight to that index, so
    // swapping the calls would show the wrong page.
    CreateImageArea();
    CreateSelectorArea();
    m_pCloseShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pCloseShortcut->setContext(Qt::WindowShortcut);
    // The stack starts on its first page, the painting view, so the shortcut starts disabled to
    // match.
    m_pCloseShortcut->setEnabled(false);
    connect(m_pCloseShortcut, &QShortcut::activated, this, &CSePa_CentralControls::OnCloseSelector);
}

void CSePa_CentralControls::CreateImageArea()
{
    m_pImageArea = new QWidget;
    m_pImageArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(m_pImageArea);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pImage = new CSePa_Image(m_pSelectivePainter);
    layout->addWidget(m_pImage);
    m_pStack->addWidget(m_pImageArea);
}

void CSePa_CentralControls::CreateSelectorArea()
{
    m_pSelector = new CSePa_Selector(nullptr);
    connect(m_pSelector, &CSePa_Selector::SigClose, this, &CSePa_CentralControls::OnCloseSelector);
    m_pStack->addWidget(m_pSelector);
}

// Sets page and shortcut together so that they cannot disagree. It emits nothing itself; the open
// and close slots send SigUpdate(0) afterwards.
void CSePa_CentralControls::ShowArea(EArea area)
{
    m_pCloseShortcut->setEnabled(area == eAREA_SELECTOR);
    m_pStack->setCurrentIndex((int)area);
}

bool CSePa_CentralControls::IsImageActive() const
{
    return m_pStack->currentIndex() == eAREA_IMAGE;
}

// The page switches first, so panels refreshed by SigUpdate already find the selector showing.
// SigStopPainting goes out ahead of that refresh, and the 0 asks for no rebuild of picture or
// brush.
void CSePa_CentralControls::OnOpenSelector(int iSelectedTextureIdx)
{
    ShowArea(eAREA_SELECTOR);
    m_pSelector->Init(iSelectedTextureIdx);
    emit SigStopPainting();
    emit SigUpdate(0);
}

void CSePa_CentralControls::OnCloseSelector()
{
    ShowArea(eAREA_IMAGE);
    emit SigUpdate(0);
}

// Zoom and pan go back to their defaults, but the image widget holds no picture until an Update()
// with uiUPDATE_IMAGE follows.
void CSePa_CentralControls::Init()
{
    ShowArea(eAREA_IMAGE);
    m_pImage->Init();
}

void CSePa_CentralControls::Exit()
{
    m_pImage->Exit();
}

void CSePa_CentralControls::Update(unsigned int uiUpdateFlags)
{
    m_pImage->Update(uiUpdateFlags);
}

void CSePa_CentralControls::CreateShortcuts(CShortcutHelper* helper)
{
    if (helper)
        m_pImage->CreateShortcuts(helper);
}

// ---------------------------------------------------------------------------

CSePa_MainControls::CSePa_MainControls(CSelectivePainter* selectivePainter)
    : CSePa_ControlBase<GUI::CSectionFrame>(selectivePainter)
{
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    m_pRadar = new CSePa_Radar(selectivePainter);
    m_pRadar->setFixedSize(230, 172);
    layout->addWidget(m_pRadar);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pZoomSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pZoomSlider->setFixedWidth(220);
    m_pZoomSlider->setToolTip(tooltip(tr("tooltip Selective Painter Window Zoom")));
    // Strength 0 means 1.1 to the power 0, a zoom factor of 1, so a reset shows the picture fitted
    // to the view.
    m_pZoomSlider->SetResetValueFloat(0.0f);
    m_pZoomSlider->SetSmoothUpdate(true);
    layout->addWidget(m_pZoomSlider, 0, Qt::AlignHCenter);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MainControls::OnZoom);
}

void CSePa_MainControls::OnZoom()
{
    m_pSelectivePainter->GetCentralControls()->GetImage()->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    emit SigUpdate(0);
}

// Reads the strength back from the image, so a zoom by wheel, shortcut or double click reaches the
// slider too. This overload hides the base's Update() without arguments, hence the qualified call
// that enables or disables the panel.
void CSePa_MainControls::Update(unsigned int uiUpdateFlags)
{
    m_pRadar->Update(uiUpdateFlags);
    m_pZoomSlider->SetValueFloat(m_pSelectivePainter->GetCentralControls()->GetImage()->GetZoomStrengthRel(), true);
    CSePa_ControlBase<GUI::CSectionFrame>::Update();
}

void CSePa_MainControls::Init()
{
    Exit();
    m_pRadar->Init();
}

void CSePa_MainControls::Exit()
{
    m_pRadar->Exit();
}

// ---------------------------------------------------------------------------

CSePa_PageControls::CSePa_PageControls(CSelectivePainter* selectivePainter)
    : CSePa_ControlBase<GUI::CSectionFrame>(selectivePainter)
{
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 18);
    // The click is connected by the slot's text at the end of this constructor, so renaming
    // OnClose() in the window still compiles, but the button then fails to connect at run time.
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setObjectName(QStringLiteral("selective_painter_close"));
    m_pCloseButton->setFixedSize(230, 34);
    m_pCloseButton->setToolTip(tooltip(tr("tooltip Selective Painter Window Close")));
    layout->addWidget(m_pCloseButton, 0, Qt::AlignHCenter);
    // The window's close slot is private; the button reaches it by name.
    connect(m_pCloseButton, SIGNAL(clicked()), SePa_Widget(selectivePainter), SLOT(OnClose()));
}
