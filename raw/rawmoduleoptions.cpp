// The options, histogram and grid controls and group selector of the RAW
// adjust window (see rawmoduleoptions.h).
#include "raw/rawmoduleoptions.h"

#include "engine/core/RV_settings.h"
#include "engine/render/RV_histogram.h"
#include "raw/hdrrawmodule.h"
#include "raw/rawmodulecontrols.h"
#include "raw/rawmoduleimage.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_Slider.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// A null icon is for a button whose icon depends on its state; the preview button gets its own in
// UpdateControls.
QPushButton* squareButton(QWidget* parent, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(30, 30);
    button->setCheckable(true);
    if (icon)
        button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    return button;
}

// Carries stored state to a button without emitting toggled(). Otherwise a refresh would run the
// toggle slots, and these would send SigUpdate and ask for another refresh.
void setCheckedSilently(QPushButton* button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}
}  // namespace

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

CRawModuleOptions::CRawModuleOptions(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    QMargins m = layout->contentsMargins();
    // The margins come from the style, so the reduced values are kept from going below zero.
    m.setTop(std::max(0, m.top() - 6));
    m.setBottom(std::max(0, m.bottom() - 12));
    layout->setContentsMargins(m);

    layout->addSpacing(6);
    m_pPreviewModeButton = squareButton(this, nullptr);
    m_pPreviewModeButton->setObjectName(QStringLiteral("raw_preview_mode"));
    m_pPreviewModeButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Preview Mode")));
    layout->addWidget(m_pPreviewModeButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &CRawModuleOptions::OnPreviewModeEnable);
    layout->addSpacing(4);
    m_pSmoothButton = squareButton(this, "RAWDisplayQuality");
    m_pSmoothButton->setObjectName(QStringLiteral("raw_smooth"));
    m_pSmoothButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Smooth Transform")));
    layout->addWidget(m_pSmoothButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pSmoothButton, &QPushButton::toggled, this, &CRawModuleOptions::OnSmoothTransformEnable);
    layout->addSpacing(6);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), QStringLiteral("-"), QStringLiteral("+"));
    m_pZoomSlider->setObjectName(QStringLiteral("raw_zoom"));
    m_pZoomSlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pZoomSlider->SetResetValueFloat(0.0f);
    m_pZoomSlider->SetValueFloat(0.5f, true);
    m_pZoomSlider->SetSmoothUpdate(true);
    m_pZoomSlider->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Zoom")));
    layout->addWidget(m_pZoomSlider);
    // Connected after the start value is set, so building the slider does not run OnZoom.
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnZoom);
    layout->addSpacing(6);
    // Init sets the fields and UpdateControls then shows them, so the order matters. The toggled()
    // connections already exist here, but the silent update keeps them quiet.
    Init();
    UpdateControls();
}

// Changes the fields only; the buttons follow at the next UpdateControls.
void CRawModuleOptions::Init()
{
    m_bPreviewMode = true;
    m_bSmoothTransform = true;
}

void CRawModuleOptions::Update()
{
    UpdateControls();
}

void CRawModuleOptions::UpdateControls()
{
    setCheckedSilently(m_pPreviewModeButton, m_bPreviewMode);
    setCheckedSilently(m_pSmoothButton, m_bSmoothTransform);
    // Set on every update because this button shows its state by a different icon as well as by
    // being checked.
    m_pPreviewModeButton->setIcon(
        QIcon::fromTheme(m_bPreviewMode ? QStringLiteral("RAWPreviewMode") : QStringLiteral("RAWPreviewMode_off")));
    // The image view holds the zoom and the slider only mirrors it. As long as there is no window
    // or image, the slider keeps its present value.
    if (g_pRawModule && g_pRawModule->GetImage())
        m_pZoomSlider->SetValueFloat(g_pRawModule->GetImage()->GetZoomStrengthRel(), true);
}

void CRawModuleOptions::OnPreviewModeEnable(bool bState)
{
    // Stored before the signals go out, so that a receiver asking for the mode during the update
    // gets the new one.
    m_bPreviewMode = bState;
    // The preview and the full picture of an exposure can differ in size, so the zoom is reset
    // before the image is requested anew.
    Q_EMIT SigResetZoom();
    Q_EMIT SigUpdate(true, false);
}

void CRawModuleOptions::OnSmoothTransformEnable(bool bState)
{
    m_bSmoothTransform = bState;
    // Smoothing concerns the display alone, so neither the image nor the thumbnails are reported
    // as changed.
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleOptions::OnZoom()
{
    // Writes the slider value straight to the image view; no copy is kept here, and UpdateControls
    // reads it back from there.
    if (g_pRawModule && g_pRawModule->GetImage())
        g_pRawModule->GetImage()->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    Q_EMIT SigUpdate(false, false);
}

// ---------------------------------------------------------------------------
// Histogram
// ---------------------------------------------------------------------------

CRawModuleHistogramm::CRawModuleHistogramm(const QSize& size, QWidget* parent) : QLabel(parent), m_Size(size)
{
    setFixedSize(size);
}

void CRawModuleHistogramm::Init()
{
    const int w = m_Size.width();
    const int h = m_Size.height();
    // If the size is empty or the buffer cannot grow, the label keeps whatever it showed before.
    if (w < 1 || h < 1 || !m_Buffer.Grow((unsigned int)(w * h)))
        return;
    // Without a source the engine draws the background and the frame only.
    RV_UI_calcHistogram(nullptr, m_Buffer.Get(), w, 0, 0, w, h, 0, 0, 0, 0, 0, 0);
    ShowBuffer();
}

void CRawModuleHistogramm::Update(const SRawModuleImageParam& param)
{
    const int w = m_Size.width();
    const int h = m_Size.height();
    // One 32-bit value a pixel: the 336 x 134 histogram of the top controls needs 45,024. An
    // invalid picture leaves the last histogram on screen.
    if (w < 1 || h < 1 || !param.IsValid() || !m_Buffer.Grow((unsigned int)(w * h)))
        return;
    // A result other than 0 means the buffer is not shown, and the draw is not counted either.
    if (RV_UI_calcHistogram(param.pusBuffer, m_Buffer.Get(), w, param.Size.width(), param.Size.height(), w, h, 1, 1, 1,
                            1, 0, 0) != 0)
        return;
    // Counts histograms drawn from a picture; the empty one made by Init is left out.
    ++m_iDrawCount;
    ShowBuffer();
}

void CRawModuleHistogramm::ShowBuffer()
{
    const int w = m_Size.width();
    const int h = m_Size.height();
    // The image only refers to m_Buffer, with packed rows of 4 * w bytes, so callers must have
    // grown and filled the buffer first.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Get()), w, h, 4 * w, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
}

// ---------------------------------------------------------------------------
// Top controls
// ---------------------------------------------------------------------------

CRawModuleTopControls::CRawModuleTopControls(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    QMargins m = layout->contentsMargins();
    m.setBottom(std::max(0, m.bottom() - 12));
    layout->setContentsMargins(m);

    m_pHistogramm = new CRawModuleHistogramm(QSize(336, 134), this);
    m_pHistogramm->setObjectName(QStringLiteral("raw_histogram"));
    layout->addWidget(m_pHistogramm, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addSpacing(6);
    m_pGridButton = squareButton(this, "RAWadjust_grid");
    m_pGridButton->setObjectName(QStringLiteral("raw_grid"));
    m_pGridButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Grid")));
    row->addWidget(m_pGridButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pGridButton, &QPushButton::toggled, this, &CRawModuleTopControls::OnGridEnable);
    row->addSpacing(20);
    m_pGridSizeSlider = new GUI::CSlider(this, tr("Größe"), QStringLiteral("-"), QStringLiteral("+"));
    m_pGridSizeSlider->setObjectName(QStringLiteral("raw_grid_size"));
    m_pGridSizeSlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"));
    m_pGridSizeSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pGridSizeSlider->SetResetValueFloat(0.5f);
    m_pGridSizeSlider->SetValueFloat(0.5f, true);
    m_pGridSizeSlider->SetSmoothUpdate(true);
    m_pGridSizeSlider->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Grid Size")));
    row->addWidget(m_pGridSizeSlider);
    // As with the zoom slider, the connection follows the start value, so OnGridSize does not run
    // during construction.
    connect(m_pGridSizeSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleTopControls::OnGridSize);
    row->addSpacing(6);
    // Must come after all three controls exist: Init draws the empty histogram, and UpdateControls
    // uses the grid button and the size slider.
    Init();
    UpdateControls();
}

void CRawModuleTopControls::Init()
{
    m_bGridEnabled = false;
    m_fGridSize = 0.5f;
    m_pHistogramm->Init();
}

void CRawModuleTopControls::Update()
{
    UpdateControls();
}

void CRawModuleTopControls::UpdateControls()
{
    // The fields are the reference and the widgets are set from them, so a call to Init takes
    // effect on the button and slider only after this method has run.
    setCheckedSilently(m_pGridButton, m_bGridEnabled);
    // Two different methods: SetEnabled is the slider's own and setEnabled is the one of QWidget.
    // Both get the same state, so the size can be changed only while the grid is on.
    m_pGridSizeSlider->SetEnabled(m_bGridEnabled);
    m_pGridSizeSlider->setEnabled(m_bGridEnabled);
    m_pGridSizeSlider->SetValueFloat(m_fGridSize, true);
}

void CRawModuleTopControls::UpdateHistogramm(const SRawModuleImageParam& param)
{
    m_pHistogramm->Update(param);
}

void CRawModuleTopControls::OnGridEnable(bool bState)
{
    // Only stores the state and asks for a refresh; the size slider is enabled or disabled in
    // UpdateControls.
    m_bGridEnabled = bState;
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleTopControls::OnGridSize()
{
    // Kept in a field so that UpdateControls can put the same value back into the slider at each
    // refresh.
    m_fGridSize = m_pGridSizeSlider->GetValueFloat();
    Q_EMIT SigUpdate(false, false);
}

// ---------------------------------------------------------------------------
// Selector
// ---------------------------------------------------------------------------

CRawModuleSelector::CRawModuleSelector(QWidget* parent) : GUI::CSectionFrame(parent)
{
    // Indexed by button id, so the order is fixed: entry 0 stands for all groups and entry k + 1
    // for group k.
    static const char* const icons[iNUM_BUTTONS] = {
        "Raw_Cat00_All",      "Raw_Cat01_WhiteBalance", "Raw_Cat02_DeNoise", "Raw_Cat03_ColorBalance",
        "Raw_Cat04_Luminance", "Raw_Cat05_Detail",      "Raw_Cat06_Color",   "Raw_Cat07_Palette",
        "Raw_Cat08_Verzeichnung", "Raw_Cat09_General"};
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(12, 14, 12, 18);
    layout->addSpacing(6);
    m_pButtonGroup = new QButtonGroup(this);
    // Exclusive, so checking one button unchecks the one before it and a single selection remains.
    m_pButtonGroup->setExclusive(true);
    const QColor modified = QColor::fromRgb(RV_UI_GetSliderIsChangedColor());
    for (int id = 0; id < iNUM_BUTTONS; ++id)
    {
        auto* button = new GUI::CPushButton(this);
        button->setObjectName(QStringLiteral("raw_group_%1").arg(id));
        button->setFixedSize(26, 26);
        button->setCheckable(true);
        button->setIcon(QIcon::fromTheme(QLatin1String(icons[id])));
        button->SetModifiedColor(modified);
        // Group names count from 0 and button ids from 1, as id 0 is the button for all groups;
        // button 3 takes the name of group 2.
        button->setToolTip(RawModuleToolTip(
            id == 0 ? tr("tooltip Raw Adjust Window Category Selector All")
                    : tr("tooltip Raw Adjust Window Category Selector %1").arg(CRawModuleControls::GetGroupName(id - 1))));
        // The id given here is the number that idPressed later hands to OnSelection.
        m_pButtonGroup->addButton(button, id);
        // The button for all groups stays at the left. Button 1 alone has a stretch factor and is
        // aligned right, so it takes the spare width and pushes the group buttons to the right
        // edge.
        if (id == 0)
            layout->addWidget(button, 0, Qt::AlignLeft);
        else
            layout->addWidget(button, id == 1 ? 1 : 0, Qt::AlignRight);
        m_pButtons[id] = button;
    }
    layout->addSpacing(6);
    // idPressed reacts when the button goes down, not on release, and also reports a press on the
    // button that is already selected.
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CRawModuleSelector::OnSelection);
}

void CRawModuleSelector::Init()
{
    m_pButtons[0]->SetChecked(true, true);
    // Checking a button from code is not a press and sends no idPressed, so the selection is
    // announced by hand.
    OnSelection(0);
}

void CRawModuleSelector::Update()
{
    // The button for all groups is never marked, even when single groups are modified.
    m_pButtons[0]->SetModified(false);
    CRawModuleControls* controls = g_pRawModule ? g_pRawModule->GetControls() : nullptr;
    // k is the group and k + 1 its button, so the loop ends one short of the button count. Without
    // a window or controls every mark is removed.
    for (int k = 0; k + 1 < iNUM_BUTTONS; ++k)
        m_pButtons[k + 1]->SetModified(controls && controls->IsGroupModified(k));
}

void CRawModuleSelector::OnSelection(int iButtonId)
{
    // Turns the button id into a group index: button 4 sends 3, and button 0 sends -1 for all
    // groups.
    Q_EMIT SigGroupSelected(iButtonId - 1);
}
