// The stencil editor window (see hdrstencilpainter.h): its controls, the
// display pictures, recalculating and deleting all stencils, the shortcuts.
#include "painter/hdrstencilpainter.h"

#include "appwindows/ShortcutHelper.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_stencilcopy.h"
#include "engine/render/RV_stencilsearch.h"
#include "painter/hdrstencillabel.h"
#include "painter/hdrstencilradarlabel.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrprogressthread.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalMapper>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace
{
QString richToolTip(const QString& text)
{
    // The tags make Qt treat the text as rich text, which tool tips wrap over several lines. The
    // text itself is inserted as markup, unescaped.
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

constexpr int iCOLUMN_WIDTH = 252;
constexpr int iINNER_WIDTH = 226;
// Two of these buttons side by side take 212 of the 226 inner pixels, and an icon button with a
// small slider takes 34 + 158 = 192. Wider values would push a row out of the column.
constexpr int iBUTTON_WIDTH = 106;
constexpr int iBUTTON_HEIGHT = 34;
constexpr int iICON_BUTTON = 34;
constexpr int iSMALL_SLIDER = 158;
constexpr QSize kBUTTON_SIZE(iBUTTON_WIDTH, iBUTTON_HEIGHT);
constexpr QSize kICON_SIZE(iICON_BUTTON, iICON_BUTTON);
const char* const kGROOVE = "stop:0 #3f3f3f, stop:1 #dfdfdf";
// The progress category of recalculating every stencil.
constexpr unsigned int uiRECALC_CATEGORY = 19;

// Offsets in picture pixels of OnMoveStencil's indices 0..11.
const QPoint kMoves[12] = {QPoint(-1, 0),  QPoint(1, 0),  QPoint(0, -1), QPoint(0, 1),
                           QPoint(-5, 0),  QPoint(5, 0),  QPoint(0, -5), QPoint(0, 5),
                           QPoint(-10, 0), QPoint(10, 0), QPoint(0, -10), QPoint(0, 10)};

// A button of the control column: fixed size, themed icon and rich tool tip,
// placed in its row; a checkable one starts unchecked.
template <class Button>
Button* addIconButton(QWidget* parent, QBoxLayout* row, Qt::Alignment align, QSize size, const char* icon,
                      const QString& tooltip, bool checkable)
{
    auto* button = new Button(parent);
    button->setFixedSize(size);
    if (checkable)
    {
        button->setCheckable(true);
        // Set before the caller connects toggled, so building the window triggers no handler here.
        button->setChecked(false);
    }
    button->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
    button->setToolTip(richToolTip(tooltip));
    row->addWidget(button, 0, align);
    return button;
}

// Stores a new opacity and repaints only when it changed.
template <class T>
void applyOpacity(T* widget, float opacity)
{
    // An exact comparison is enough, because UpdateControls passes only the constants 0.25 and
    // 1.0. It spares a repaint on each mouse move, as every move leads to UpdateControls.
    if (widget->GetOpacity() == opacity)
        return;
    widget->SetOpacity(opacity);
    widget->update();
}
}  // namespace

CStencilPainter::CStencilPainter(QWidget* parent, QSize screen) : QDialog(parent)
{
    // An empty size means the caller left the choice open, and the primary screen is used. Without
    // any screen the size stays as passed.
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    // The canvas takes 70 percent of the screen on each side, leaving room for the control column:
    // 1920 by 1080 gives 1344 by 756.
    m_iCanvasWidth = (int)((float)screen.width() * 0.7f);
    m_iCanvasHeight = (int)((float)screen.height() * 0.7f);

    setWindowTitle(tr("Stencil Painter"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowOpacity(1.0);

    auto* layout = new QHBoxLayout();
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the dialog at the size its contents ask for, so the fixed canvas and column widths
    // determine the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);

    auto* left = new QVBoxLayout();
    GUI::AdjustLayout(left);
    layout->addLayout(left);
    // The canvas has to exist before the controls, because the radar label takes it as an argument
    // and several connections use it as receiver.
    CreateImage(left);

    auto* right = new QVBoxLayout();
    GUI::AdjustLayout(right);
    layout->addLayout(right);
    CreateRadarControl(right);
    CreateGeneralControls(right);
    CreateStencilControl(right);
    right->addItem(new QSpacerItem(iINNER_WIDTH, 1, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));
    CreatePageControls(right);

    // Must stay last. Clear changes checked states, whose toggled signals run Update and
    // UpdateControls, and those touch the canvas, the radar and every control.
    Clear();
}

CStencilPainter::~CStencilPainter()
{
    FreeResources();
}

// ---------------------------------------------------------------------------
// Construction

void CStencilPainter::CreateImage(QVBoxLayout* column)
{
    m_pCanvas = new CStencilLabel(this, this);
    m_pCanvas->setObjectName(QStringLiteral("stencil_view"));
    m_pCanvas->setFixedSize(m_iCanvasWidth, m_iCanvasHeight);
    column->addWidget(m_pCanvas);
    connect(m_pCanvas, &CStencilLabel::SigUpdate, this, &CStencilPainter::OnUpdate);
    // Called directly, so the handler has finished when the canvas's emit returns. mousePressEvent
    // relies on the mode being off before it adds the stencil.
    connect(m_pCanvas, &CStencilLabel::SigSetNewStencil, this, &CStencilPainter::OnSetNewStencil,
            Qt::DirectConnection);
    connect(m_pCanvas, &CStencilLabel::SigToggleBestMatch, this, &CStencilPainter::OnToggleBestMatch);
    connect(m_pCanvas, &CStencilLabel::SigCreatePixmap, this, &CStencilPainter::OnCreatePixmap,
            Qt::DirectConnection);
}

void CStencilPainter::CreateRadarControl(QVBoxLayout* column)
{
    auto* group = new QGroupBox(this);
    group->setFixedWidth(iCOLUMN_WIDTH);
    auto* box = new QVBoxLayout();
    GUI::AdjustLayout(box);
    group->setLayout(box);
    column->addWidget(group, 0, Qt::AlignTop);

    m_pRadar = new CStencilPainterRadarLabel(this, m_pCanvas, group);
    m_pRadar->setObjectName(QStringLiteral("stencil_overview"));
    // Gives the overview the aspect ratio of the canvas: 226 * 756 / 1344 is 127.1, so 127 pixels.
    // The test avoids a division by zero when no screen size was known.
    const int radarHeight =
        m_iCanvasWidth > 0 ? (int)std::lround((double)iINNER_WIDTH * m_iCanvasHeight / m_iCanvasWidth) : 0;
    m_pRadar->setFixedSize(iINNER_WIDTH, radarHeight);
    box->addWidget(m_pRadar, 0, Qt::AlignTop);
    connect(m_pRadar, &CStencilPainterRadarLabel::SigSetZoomCenter, m_pCanvas, &CStencilLabel::OnSetZoomCenter);
    connect(m_pRadar, &CStencilPainterRadarLabel::SigWheel, m_pCanvas, &CStencilLabel::OnWheel);

    m_pZoomSlider = new GUI::CSlider(group, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->setObjectName(QStringLiteral("stencil_zoom"));
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    // Only a starting value. showEvent replaces it with the slider position of the initial zoom
    // for the current picture.
    m_pZoomSlider->SetResetValue(0);
    m_pZoomSlider->SetSmoothUpdate(true);
    m_pZoomSlider->setToolTip(richToolTip(tr("tooltip Stencil Window Zoom")));
    box->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnZoomUpdated);
    box->addSpacing(GUI::AdjustHeight(20));

    auto* variationRow = new QHBoxLayout();
    GUI::AdjustLayout(variationRow);
    box->addLayout(variationRow);
    m_pVariationButton = addIconButton<QPushButton>(
        group, variationRow, Qt::AlignLeft, kICON_SIZE, "StencilShowVariation",
        tr("tooltip Stencil Window Show Variation"), true);
    connect(m_pVariationButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableVariation);
    m_pIntensitySlider = new HDRSlider(group, tr("-"), tr("+"));
    m_pIntensitySlider->setFixedWidth(iSMALL_SLIDER);
    m_pIntensitySlider->SetValueVisible(false);
    m_pIntensitySlider->SetCenterValueF(0.5f);
    m_pIntensitySlider->SetStyleSheet(QLatin1String(kGROOVE));
    m_pIntensitySlider->setToolTip(richToolTip(tr("tooltip Stencil Window Variation Intensity")));
    variationRow->addWidget(m_pIntensitySlider, 0, Qt::AlignRight);
    connect(m_pIntensitySlider, &HDRSlider::valueUpdated, this, &CStencilPainter::OnVariationIntensityUpdated);
    box->addSpacing(GUI::AdjustHeight(4));

    auto* switchRow = new QHBoxLayout();
    GUI::AdjustLayout(switchRow);
    box->addLayout(switchRow);
    m_pStencilsActiveButton = addIconButton<QPushButton>(
        group, switchRow, Qt::AlignLeft, kBUTTON_SIZE, "StencilActive",
        tr("tooltip Stencil Window Stencil Active"), true);
    connect(m_pStencilsActiveButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableStencils);
    m_pShowSourcesButton = addIconButton<QPushButton>(
        group, switchRow, Qt::AlignRight, kBUTTON_SIZE, "StencilShowSources",
        tr("tooltip Stencil Window Show Sources"), true);
    connect(m_pShowSourcesButton, &QPushButton::toggled, this, &CStencilPainter::OnShowSources);
}

void CStencilPainter::CreateGeneralControls(QVBoxLayout* column)
{
    auto* group = new QGroupBox(this);
    group->setFixedWidth(iCOLUMN_WIDTH);
    auto* box = new QVBoxLayout();
    GUI::AdjustLayout(box);
    group->setLayout(box);
    column->addWidget(group, 0, Qt::AlignTop);

    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    box->addLayout(row);
    m_pRecalcAllButton = addIconButton<QPushButton>(
        group, row, Qt::AlignLeft, kBUTTON_SIZE, "StencilRecalcAll",
        tr("tooltip Stencil Window Recalc All"), false);
    connect(m_pRecalcAllButton, &QPushButton::clicked, this, &CStencilPainter::OnRecalcAll);
    m_pDeleteAllButton = addIconButton<QPushButton>(
        group, row, Qt::AlignRight, kBUTTON_SIZE, "StencilDeleteAll",
        tr("tooltip Stencil Window Delete All"), false);
    connect(m_pDeleteAllButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteAll);
}

// Shared by the sliders for the new and the selected stencil. Both work in percent, while the
// records hold relative radii, so each read and write goes through the SStencilData conversions.
GUI::CSlider* CStencilPainter::CreateSizeSlider(int width, const QString& tooltip)
{
    auto* slider = new GUI::CSlider(this, tr("Größe"), tr("-"), tr("+"));
    slider->setFixedWidth(width);
    slider->SetSmoothUpdate(true);
    slider->SetResetValueFloat(SStencilData::RadiusRelToPercent(SStencilData::fRADIUS_DEFAULT));
    slider->SetStyleSheet(QLatin1String(kGROOVE));
    slider->setToolTip(richToolTip(tooltip));
    return slider;
}

void CStencilPainter::CreateStencilControl(QVBoxLayout* column)
{
    column->addSpacing(4);
    m_pStencilGroup = new GUI::COpacityGroupBox(this);
    m_pStencilGroup->setObjectName(QStringLiteral("stencil_group"));
    m_pStencilGroup->setFixedWidth(iCOLUMN_WIDTH);
    // UpdateControls overwrites this with the real title and the stencil count, already during
    // construction.
    m_pStencilGroup->setTitle(QStringLiteral("Placeholder"));
    auto* box = new QVBoxLayout();
    GUI::AdjustLayout(box);
    m_pStencilGroup->setLayout(box);
    column->addWidget(m_pStencilGroup, 0, Qt::AlignTop);

    auto* newRow = new QHBoxLayout();
    GUI::AdjustLayout(newRow);
    box->addLayout(newRow);
    m_pNewStencilButton = addIconButton<GUI::COpacityPushButton>(
        m_pStencilGroup, newRow, Qt::AlignLeft, kICON_SIZE, "StencilNew",
        tr("tooltip Stencil Window New Stencil"), true);
    connect(m_pNewStencilButton, &QPushButton::toggled, this, &CStencilPainter::OnNewStencil);
    m_pNewSizeSlider = CreateSizeSlider(iSMALL_SLIDER, tr("tooltip Stencil Window New Stencil Size"));
    m_pNewSizeSlider->setObjectName(QStringLiteral("stencil_new_size"));
    newRow->addWidget(m_pNewSizeSlider, 0, Qt::AlignRight);
    connect(m_pNewSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnNewSizeUpdated);
    box->addSpacing(GUI::AdjustHeight(40));

    auto* selection = new QVBoxLayout();
    GUI::AdjustLayout(selection);
    box->addLayout(selection);
    m_pSelectionLabel = new GUI::COpacityLabel(tr("Selektierter Bereich"), m_pStencilGroup);
    m_pSelectionLabel->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    selection->addWidget(m_pSelectionLabel, 0, Qt::AlignHCenter);
    m_pSelectedSizeSlider = CreateSizeSlider(iINNER_WIDTH, tr("tooltip Stencil Window Stencil Size"));
    m_pSelectedSizeSlider->setObjectName(QStringLiteral("stencil_selected_size"));
    selection->addWidget(m_pSelectedSizeSlider, 0, Qt::AlignHCenter);
    connect(m_pSelectedSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnSizeUpdated);
    // Two signals share the work. Changes while sliding only store the radius, and the end of the
    // action starts the blocking search and the sorting.
    connect(m_pSelectedSizeSlider, &GUI::CSlider::SigControlFinished, this, &CStencilPainter::OnSizeUpdateFinished);
    selection->addSpacing(GUI::AdjustHeight(20));

    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    selection->addLayout(row);
    // Not checkable, since the button only switches the flag on. UpdateControls disables it while
    // the flag is already set.
    m_pBestMatchButton = addIconButton<GUI::COpacityPushButton>(
        m_pStencilGroup, row, Qt::AlignLeft, kBUTTON_SIZE, "StencilBestMatch",
        tr("tooltip Stencil Window Best Match"), false);
    connect(m_pBestMatchButton, &QPushButton::clicked, this, &CStencilPainter::OnBestMatch);
    m_pDeleteButton = addIconButton<GUI::COpacityPushButton>(
        m_pStencilGroup, row, Qt::AlignRight, kBUTTON_SIZE, "StencilDelete",
        tr("tooltip Stencil Window Delete"), false);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteSelected);
}

void CStencilPainter::CreatePageControls(QVBoxLayout* column)
{
    auto* group = new QGroupBox(this);
    group->setFixedWidth(iCOLUMN_WIDTH);
    auto* box = new QHBoxLayout();
    GUI::AdjustLayout(box);
    group->setLayout(box);
    column->addWidget(group, 0, Qt::AlignBottom);
    m_pFinishButton = new QPushButton(tr("Beenden"), group);
    m_pFinishButton->setFixedSize(iINNER_WIDTH, iBUTTON_HEIGHT);
    m_pFinishButton->setToolTip(richToolTip(tr("tooltip Stencil Window Finish")));
    box->addWidget(m_pFinishButton, 0, Qt::AlignHCenter);
    connect(m_pFinishButton, &QPushButton::clicked, this, &CStencilPainter::OnFinish);
}

// ---------------------------------------------------------------------------
// Called from outside

void CStencilPainter::Show(unsigned short* picture, unsigned int width, unsigned int height)
{
    if (!picture || width == 0 || height == 0)
        return;
    if (CreateResources(width, height))
    {
        // Set before exec, because showEvent needs the picture size to work out the initial zoom.
        m_Picture.Set(picture, Helper::CSize((int)width, (int)height));
        exec();
    }
    FreeResources();
    // The caller's buffer is only lent for this showing: no later search or
    // picture may read it.
    m_Picture.Reset();
}

// Back to the starting state including the stencils, whereas Reset keeps them. The setters go
// through the buttons, so toggled handlers may run Update several times on the way.
void CStencilPainter::Clear()
{
    m_pCanvas->Clear();
    m_fVariationIntensity = 0.5f;
    m_Template.Reset();
    SetVariationEnabled(false);
    SetStencilsEnabled(true);
    SetShowSources(false);
    Reset();
}

unsigned int CStencilPainter::GetNumStencils() const
{
    return m_pCanvas->GetNumStencils();
}

const SStencilData& CStencilPainter::GetStencilData(unsigned int index) const
{
    return m_pCanvas->GetStencilData(index);
}

void CStencilPainter::SetStencilData(unsigned int index, const SStencilData& data)
{
    m_pCanvas->SetStencilData(index, data);
}

const SStencilRawData* CStencilPainter::GetStencilRawData() const
{
    return m_pCanvas->GetStencilRawData();
}

SStencilRawData CStencilPainter::CopyStencilRawData() const
{
    return m_pCanvas->CopyStencilRawData();
}

QRectF CStencilPainter::GetZoomRect() const
{
    return m_pCanvas->GetZoomRect();
}

QShortcut* CStencilPainter::Shortcut(int i) const
{
    return (i >= 0 && i < iSHORTCUTS) ? m_apShortcuts[i] : nullptr;
}

// ---------------------------------------------------------------------------
// Pictures

bool CStencilPainter::CreateResources(unsigned int width, unsigned int height)
{
    // Drops the buffers and pixmaps of an earlier showing, which may have had another size.
    FreeResources();
    if (width == 0 || height == 0)
        return false;
    const unsigned long long pixels = (unsigned long long)width * height;
    // The buffer size is passed as unsigned int, so the count is formed in 64 bits and checked
    // before the cast. A picture of 40000 by 40000 would need 4.8 billion values and is refused.
    if (pixels * 3ull > 0xFFFFFFFFull)
        return false;
    // The work buffer holds three 16-bit values per pixel and the display buffer one 32-bit value.
    // If only one of them can be allocated, both are released again.
    if (!m_WorkBuffer.Grow((unsigned int)(pixels * 3ull)) || !m_DisplayBuffer.Grow((unsigned int)pixels))
    {
        FreeResources();
        return false;
    }
    m_bBuffersAllocated = true;
    m_apPixmaps[0] = new HDRPixmapCreator();
    m_apPixmaps[1] = new HDRPixmapCreator();
    m_bPicturesDirty = true;
    return true;
}

// May be called repeatedly and on a half-built state: deleting a null pointer does nothing, and
// the pointers are cleared afterwards.
void CStencilPainter::FreeResources()
{
    for (HDRPixmapCreator*& holder : m_apPixmaps)
    {
        delete holder;
        holder = nullptr;
    }
    m_WorkBuffer.Destroy();
    m_DisplayBuffer.Destroy();
    m_bBuffersAllocated = false;
}

bool CStencilPainter::AreResourcesValid() const
{
    return m_bBuffersAllocated && m_apPixmaps[0] && m_apPixmaps[1];
}

// Builds the display pictures on demand. Index 0 is the edited picture with stencils and
// variation, index 1 the unchanged one. Changes only set m_bPicturesDirty, so several of them
// before the next request cost one rebuild. The result is null outside a showing.
const QPixmap* CStencilPainter::GetPixmap(unsigned int index) const
{
    if (index >= 2 || !AreResourcesValid() || !m_Picture.IsValid())
        return nullptr;
    const int W = m_Picture.m_Size.Width(), H = m_Picture.m_Size.Height();
    const size_t values = (size_t)W * (size_t)H * 3u;
    // Both pictures are handled whichever was asked for, because one dirty flag covers the two.
    // Clearing it after building only one would leave the other outdated.
    for (unsigned int j = 0; j < 2; ++j)
    {
        if (!m_bPicturesDirty && !m_apPixmaps[j]->m_Pixmap.isNull())
            continue;
        unsigned short* work = m_WorkBuffer.Get();
        // Each picture starts from a fresh copy, since the steps below write into the work buffer.
        // The lent original must stay untouched: it is the source of the stencil copy and of the
        // search.
        std::memcpy(work, m_Picture.m_pBuffer, values * sizeof(unsigned short));
        if (j == 0)
        {
            // Stencils come before the variation, so the variation is computed from the corrected
            // picture and shows what the stencils changed.
            if (m_bStencilsEnabled)
            {
                const SStencilRawData* raw = m_pCanvas->GetStencilRawData();
                RV_UI_StencilCopyAll(raw->iCount, raw->afDestinationX, raw->afDestinationY, raw->afRadius,
                                     raw->afSourceX, raw->afSourceY, (unsigned int)W, (unsigned int)H, work,
                                     m_Picture.m_pBuffer);
            }
            if (m_bVariationEnabled)
                RV_UI_StencilCalcVariationToBuffer((unsigned int)W, (unsigned int)H, work, work,
                                                   m_fVariationIntensity);
        }
        RV_UI_ConvertRGB48toARGB8888(W, H, work, m_DisplayBuffer.Get());
        // The image only refers to the display buffer and does not own it. The next pass of the
        // loop overwrites the same memory.
        const QImage image(reinterpret_cast<const uchar*>(m_DisplayBuffer.Get()), W, H, W * 4,
                           QImage::Format_ARGB32);
        m_apPixmaps[j]->Create(&image);
    }
    m_bPicturesDirty = false;
    return &m_apPixmaps[index]->m_Pixmap;
}

// ---------------------------------------------------------------------------
// Internal operations

void CStencilPainter::Update()
{
    // The canvas comes first, because it recomputes the geometry from which the zoom slider
    // position and the editing state are then read.
    m_pCanvas->Update();
    m_pRadar->Update();
    UpdateControls();
}

void CStencilPainter::Reset()
{
    m_pCanvas->Reset();
    m_bPicturesDirty = true;
    SetNewStencil(false);
}

// Stores the flag before touching the button. If the checked state changes, toggled runs
// OnNewStencil at once, which stores the same value and updates the window. If it does not change,
// no signal follows. The three setters below work the same way.
void CStencilPainter::SetNewStencil(bool state)
{
    m_bNewStencil = state;
    m_pNewStencilButton->setChecked(state);
}

void CStencilPainter::SetShowSources(bool state)
{
    m_bShowSources = state;
    m_pShowSourcesButton->setChecked(state);
}

void CStencilPainter::SetStencilsEnabled(bool state)
{
    m_bStencilsEnabled = state;
    m_pStencilsActiveButton->setChecked(state);
}

void CStencilPainter::SetVariationEnabled(bool state)
{
    m_bVariationEnabled = state;
    m_pVariationButton->setChecked(state);
}

// With toggle the flag is inverted, without it the flag is switched on. Only switching on starts a
// search; switching off keeps the current source, which later collisions then leave alone.
void CStencilPainter::UpdateBestMatch(bool toggle)
{
    const unsigned int i = m_pCanvas->SelectedIdx();
    if (i >= uiMAX_STENCILS)
        return;
    // A copy, since GetStencilData returns a reference into the slot that is about to be written.
    SStencilData data = m_pCanvas->GetStencilData(i);
    data.m_bFindBestMatch = toggle ? !data.m_bFindBestMatch : true;
    m_pCanvas->SetStencilData(i, data);
    if (data.m_bFindBestMatch)
        m_pCanvas->UpdateStencilData(i, false);
}

// While the slider moves, only the record is written, so the circle follows without a search at
// each step. Once finished, the stencil is searched and sorted, because a new radius can change
// its place in the order. The selection moves along with it.
void CStencilPainter::UpdateSelectedSize(bool finished)
{
    const unsigned int i = m_pCanvas->SelectedIdx();
    if (i >= uiMAX_STENCILS)
        return;
    SStencilData data = m_pCanvas->GetStencilData(i);
    data.m_fRadius = SStencilData::PercentToRadiusRel(m_pSelectedSizeSlider->GetValueFloat());
    // A resized stencil looks for a new source.
    data.m_bFindBestMatch = true;
    m_pCanvas->SetStencilData(i, data);
    if (finished)
        m_pCanvas->UpdateStencilData(i, true);
}

// Derives the state of all controls from the canvas and the flags. Everything starts out disabled
// and is enabled by condition, so below the editing threshold the stencil controls stay faint and
// inactive.
void CStencilPainter::UpdateControls()
{
    const unsigned int n = m_pCanvas->GetNumStencils();
    bool newStencil = false, newSize = false, selectedSize = false, bestMatch = false, remove = false;
    float opacity = 0.25f;
    if (m_pCanvas->IsStencilEditEnabled())
    {
        opacity = 1.0f;
        newStencil = n <= uiMAX_STENCILS - 1;
        // New-stencil mode takes precedence over a selection, so at most one of the two size
        // sliders is enabled.
        if (m_bNewStencil)
            newSize = true;
        else if (m_pCanvas->IsSelected())
        {
            const SStencilData& selected = m_pCanvas->GetStencilData(m_pCanvas->SelectedIdx());
            m_pSelectedSizeSlider->SetValueFloat(SStencilData::RadiusRelToPercent(selected.m_fRadius), true);
            selectedSize = true;
            remove = true;
            bestMatch = !selected.m_bFindBestMatch;
        }
    }
    m_pZoomSlider->SetValueFloat(m_pCanvas->GetZoomStrengthRel(), true);

    applyOpacity(m_pStencilGroup, opacity);
    applyOpacity(m_pNewStencilButton, opacity);
    applyOpacity(m_pBestMatchButton, opacity);
    applyOpacity(m_pDeleteButton, opacity);
    applyOpacity(m_pSelectionLabel, opacity);
    m_pNewSizeSlider->SetOpacity(opacity);
    m_pSelectedSizeSlider->SetOpacity(opacity);

    m_pIntensitySlider->setEnabled(m_bVariationEnabled);
    m_pIntensitySlider->SetValueF(m_fVariationIntensity);

    m_pStencilGroup->setTitle(tr("Korrektureinheiten") + QStringLiteral(" ") +
                              QString::asprintf("( %i/%i )", (int)n, (int)uiMAX_STENCILS));
    m_pNewSizeSlider->SetValueFloat(SStencilData::RadiusRelToPercent(m_Template.m_fRadius), true);

    m_pNewStencilButton->setEnabled(newStencil);
    m_pNewSizeSlider->SetEnabled(newSize);
    m_pSelectedSizeSlider->SetEnabled(selectedSize);
    m_pBestMatchButton->setEnabled(bestMatch);
    m_pDeleteButton->setEnabled(remove);
    // Recalculating and deleting everything do not depend on the zoom, so they need only one
    // existing stencil.
    m_pRecalcAllButton->setEnabled(n > 0);
    m_pDeleteAllButton->setEnabled(n > 0);

    // The shortcuts depend on the same editing state, so they are brought up to date together with
    // the buttons.
    UpdateShortcuts();
}

// ---------------------------------------------------------------------------
// Shortcuts

void CStencilPainter::CreateShortcuts(CShortcutHelper* helper)
{
    if (!helper)
        return;
    helper->SetCategory(QStringLiteral("StencilPainter"));
    auto make = [&](int slot, const char* name, CShortcutHelper::EModifier modifier) -> QShortcut* {
        QShortcut* s = helper->CreateShortcut(this, QLatin1String(name), modifier);
        m_apShortcuts[slot] = s;
        // A new shortcut stays silent until UpdateShortcuts opens it. That function skips
        // everything until m_bShortcutsCreated is set at the end.
        if (s)
            s->blockSignals(true);
        return s;
    };
    if (QShortcut* s = make(0, "zoomIn", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, m_pCanvas, &CStencilLabel::OnZoomIn);
    if (QShortcut* s = make(1, "zoomOut", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, m_pCanvas, &CStencilLabel::OnZoomOut);
    // Goes through the button's click, so a checkable button toggles as with the mouse, and a
    // disabled one ignores the key.
    if (QShortcut* s = make(2, "enableStencils", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, m_pStencilsActiveButton, &QPushButton::click);
    if (QShortcut* s = make(3, "newStencil", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, m_pNewStencilButton, &QPushButton::click);
    if (QShortcut* s = make(4, "deleteSelected", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, m_pDeleteButton, &QPushButton::click);
    if (QShortcut* s = make(5, "sizePlus", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, this, &CStencilPainter::OnSizePlus);
    if (QShortcut* s = make(6, "sizeMinus", CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, this, &CStencilPainter::OnSizeMinus);

    m_pSelectMapper = new QSignalMapper(this);
    connect(m_pSelectMapper, &QSignalMapper::mappedInt, this, &CStencilPainter::OnSelectOther);
    static const char* const select[2] = {"selectPrevious", "selectNext"};
    for (int k = 0; k < 2; ++k)
        if (QShortcut* s = make(7 + k, select[k], CShortcutHelper::eNONE))
        {
            // The mapped value is the mode OnSelectOther receives: 0 selects backward, 1 forward.
            m_pSelectMapper->setMapping(s, k);
            // map is overloaded. The variant without arguments is chosen, which finds the number
            // through the sending shortcut.
            connect(s, &QShortcut::activated, m_pSelectMapper, qOverload<>(&QSignalMapper::map));
        }

    m_pMoveMapper = new QSignalMapper(this);
    connect(m_pMoveMapper, &QSignalMapper::mappedInt, this, &CStencilPainter::OnMoveStencil);
    static const char* const moves[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    static const CShortcutHelper::EModifier modifiers[3] = {CShortcutHelper::eNONE, CShortcutHelper::eSHIFT,
                                                            CShortcutHelper::eCONTROL};
    for (int m = 0; m < 3; ++m)
        for (int d = 0; d < 4; ++d)
        {
            // Combines modifier and direction into an index for kMoves. Shift with right is m = 1,
            // d = 1, so index 5: five pixels to the right, stored in shortcut slot 14. The order
            // of both name tables must match kMoves.
            const int index = 4 * m + d;
            if (QShortcut* s = make(9 + index, moves[d], modifiers[m]))
            {
                // Each move ends in a blocking search, so a held key must not queue up one after
                // another.
                s->setAutoRepeat(false);
                m_pMoveMapper->setMapping(s, index);
                connect(s, &QShortcut::activated, m_pMoveMapper, qOverload<>(&QSignalMapper::map));
            }
        }
    m_bShortcutsCreated = true;
    UpdateShortcuts();
}

// Opens or silences the shortcuts by blocking their signals. The two zoom keys are active
// throughout, switching the stencils needs the mouse over the window, and the rest also needs a
// zoom that allows editing.
void CStencilPainter::UpdateShortcuts()
{
    if (!m_bShortcutsCreated)
        return;
    const bool editing = m_bMouseOverWindow && m_pCanvas->IsStencilEditEnabled();
    for (int i = 0; i < iSHORTCUTS; ++i)
    {
        QShortcut* s = m_apShortcuts[i];
        if (!s)
            continue;
        bool active = editing;
        if (i <= 1)
            active = true;
        else if (i == 2)
            active = m_bMouseOverWindow;
        s->blockSignals(!active);
    }
}

// ---------------------------------------------------------------------------
// Slots

void CStencilPainter::OnUpdate()
{
    Update();
}

void CStencilPainter::OnSetNewStencil(bool state)
{
    SetNewStencil(state);
}

void CStencilPainter::OnCreatePixmap()
{
    // Only marks the pictures. They are rebuilt when GetPixmap is next asked for one, usually in
    // the paint event after the following update.
    m_bPicturesDirty = true;
}

void CStencilPainter::OnToggleBestMatch()
{
    UpdateBestMatch(true);
    Update();
}

void CStencilPainter::OnZoomUpdated()
{
    m_pCanvas->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat());
    Update();
}

void CStencilPainter::OnEnableVariation(bool state)
{
    m_bVariationEnabled = state;
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnVariationIntensityUpdated()
{
    m_fVariationIntensity = m_pIntensitySlider->GetValueF();
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnEnableStencils(bool state)
{
    m_bStencilsEnabled = state;
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnShowSources(bool state)
{
    m_bShowSources = state;
    m_bPicturesDirty = true;
    Update();
}

// Does the work of UpdateAllStencils itself in order to report progress in between. The slots are
// not sorted, so the loop meets each stencil once.
void CStencilPainter::OnRecalcAll()
{
    const unsigned int n = m_pCanvas->GetNumStencils();
    if (n > 0)
    {
        // Lives until the end of this block, so the progress display is gone before the final
        // Update.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(uiRECALC_CATEGORY, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Neuberechnung"));
        const double start = RV_UI_GetActualTime();
        unsigned int valid = 0;
        for (unsigned int slot = 0; slot < uiMAX_STENCILS; ++slot)
        {
            if (m_pCanvas->UpdateStencilData(slot, false))
                ++valid;
            // Counts stencils, not slots: the third of 4 reports 0.75. Used slots come first, so
            // the bar is full after the last stencil and the free slots repeat 1. The test for n >
            // 0 above rules out a division by zero.
            HDRProgressThread::AddMessage(uiRECALC_CATEGORY, (float)valid / (float)n);
        }
        RV_Diag(RV_DIAG_TIMING, "OnRecalcAll: %.0f ms\n", RV_UI_CalcTimeDifference(start));
        // Let the full bar be seen before the display closes.
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 250)
        {
            // Keeps the display painting while it waits, but holds back user input, so no click
            // can change the stencils in the middle of this slot.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(10);
        }
    }
    Update();
}

void CStencilPainter::OnDeleteAll()
{
    HDRDialogService::SQuestionRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.title = tr("Alle Korrekturen löschen");
    request.text = tr("Sollen alle Korrekturen wirklich gelöscht werden?");
    request.yesText = tr("Ja");
    request.noText = tr("Nein");
    // The default answer is No, so a hasty Enter does not delete everything.
    request.yesIsDefault = false;
    if (!HDRDialogService::Ask(request))
        return;
    m_pCanvas->Clear();
    // Needed here because the canvas's Clear does not emit SigCreatePixmap, unlike DeleteSelected.
    m_bPicturesDirty = true;
    Update();
}

// Reached from the button and through SetNewStencil. Switching the mode on drops the selection, so
// that the size controls refer to the stencil about to be placed.
void CStencilPainter::OnNewStencil(bool state)
{
    if (state)
        m_pCanvas->Deselect();
    m_bNewStencil = state;
    Update();
}

void CStencilPainter::OnNewSizeUpdated()
{
    // Only the template changes. It sets the size of the cursor circle and of the next stencil;
    // existing stencils keep theirs.
    m_Template.m_fRadius = SStencilData::PercentToRadiusRel(m_pNewSizeSlider->GetValueFloat());
    Update();
}

void CStencilPainter::OnSizeUpdated()
{
    UpdateSelectedSize(false);
    Update();
}

void CStencilPainter::OnSizeUpdateFinished()
{
    UpdateSelectedSize(true);
    Update();
}

void CStencilPainter::OnBestMatch()
{
    UpdateBestMatch(false);
    Update();
}

void CStencilPainter::OnDeleteSelected()
{
    m_pCanvas->DeleteSelected();
    Update();
}

void CStencilPainter::OnFinish()
{
    // Ends exec in Show, which then frees the buffers and gives up the caller's picture. The
    // stencils remain in the canvas.
    accept();
}

void CStencilPainter::OnSelectOther(int iMode)
{
    // Without a selection SelectedIdx returns uiNO_INDEX, and the search starts at the first slot
    // forward or the last slot backward.
    m_pCanvas->SelectOther(m_pCanvas->SelectedIdx(), iMode != 0);
    Update();
}

void CStencilPainter::OnMoveStencil(int iIdx)
{
    if (iIdx < 0 || iIdx >= 12)
        return;
    m_pCanvas->MoveSelected(kMoves[iIdx]);
    // Set here as well, because a stencil with its best-match flag off is moved without a search,
    // and then no SigCreatePixmap arrives.
    m_bPicturesDirty = true;
    Update();
}

void CStencilPainter::OnSizePlus()
{
    m_pNewSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_pSelectedSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CStencilPainter::OnSizeMinus()
{
    m_pNewSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepSub);
    m_pSelectedSizeSlider->TriggerAction(QAbstractSlider::SliderSingleStepSub);
}

// ---------------------------------------------------------------------------
// Events

void CStencilPainter::showEvent(QShowEvent* e)
{
    // Each showing starts from a fresh view. The order matters: Reset puts the zoom back to 1,
    // SetInitialZoom then picks the factor for this picture, and the slider takes that position as
    // its reset value. Update finally computes the geometry that Reset had emptied.
    Reset();
    m_pCanvas->SetInitialZoom();
    m_pZoomSlider->SetResetValueFloat(m_pCanvas->GetZoomStrengthRel());
    Update();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

void CStencilPainter::enterEvent(QEnterEvent* e)
{
    // The canvas draws the stencils only while this flag is set, so entering the window makes them
    // appear and also activates the editing shortcuts.
    m_bMouseOverWindow = true;
    Update();
    QDialog::enterEvent(e);
}

void CStencilPainter::leaveEvent(QEvent* e)
{
    // A move into a child widget also sends a leave event.
    if (!geometry().contains(QCursor::pos()))
    {
        m_bMouseOverWindow = false;
        Update();
    }
    QDialog::leaveEvent(e);
}
