// The crop window and its view (see hdrcropwindow.h).
#include "painter/hdrcropwindow.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_runlock.h"
#include "engine/render/RV_geometryviews.h"
#include "painter/hdrcropselection.h"
#include "services/hdrpixmapcreator.h"
#include "views/hdrviewwindowhost.h"
#include "widgets/TW_Global.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The result is HTML, which Qt shows as a rich-text tooltip with automatic line wrapping. The text
// is inserted unescaped, so markup inside a translation takes effect.
QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// A name the current icon theme lacks gives an empty icon. The button then still works but shows
// no picture.
QIcon themeIcon(const char* name)
{
    return QIcon::fromTheme(QLatin1String(name), QIcon());
}

// The aspect and help-line tables of the two meta-object slots.
const float kAspects[8] = {-1.0f, 1.0f, 2.0f, 1.5f, 1.3333334f, 1.7777778f, 0.5f, 0.6666667f};
// Indexed by the button id passed to OnHelpLinesChanged(). The first entry, -1, is also what that
// slot stores for an id outside the table.
const float kHelpLines[3] = {-1.0f, 0.381966f, 0.33333334f};

constexpr int iBUTTON_WIDTH = 106;
constexpr int iBUTTON_HEIGHT = 34;
constexpr int iTOGGLE_SIZE = 30;
}  // namespace

// ---------------------------------------------------------------------------
// CCropLabel

CCropLabel::CCropLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    m_pSelection = new CCropSelection(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, Qt sends move events only while a button is held, and the handles could
    // not show hover before a press.
    setMouseTracking(true);
    Reset();
}

// The selection is not a QObject, so Qt's parent ownership does not cover it and the view has to
// delete it.
CCropLabel::~CCropLabel()
{
    delete m_pSelection;
}

// Forgets the selection and the picture's place together. The next SetImageFrameRel() then
// installs a new frame with its default selection, using the aspect in the live record at that
// time.
void CCropLabel::Reset()
{
    m_pSelection->Reset();
    m_ImageFrame.Clr();
}

void CCropLabel::Update()
{
    m_pSelection->Update();
}

// Turns the picture's relative place, as reported by the engine, into view pixels inside the
// margin. m_ImageFrame is refreshed on every call, while the selection takes the frame only on the
// first call after a Reset(), so a drag in progress survives the updates.
void CCropLabel::SetImageFrameRel(const Helper::SRangedRectRel& rel)
{
    const int w = width(), h = height();
    Helper::SRangedRect<int> area;
    area.SetRange(Helper::SRange<int>(iMARGIN, w - iMARGIN), Helper::SRange<int>(iMARGIN, h - iMARGIN));
    area.Maximise();
    m_ImageFrame = Helper::CombineRects(area, rel);
    m_pSelection->SetFrame(m_ImageFrame);
}

Helper::SRangedRectRel CCropLabel::GetSelectionRel() const
{
    return m_pSelection->GetRel();
}

bool CCropLabel::HasSelection() const
{
    return m_pSelection->HasSelection();
}

// Finds the live record through the parent widget, so the view must stay a direct child of the
// crop window. Under any other parent it returns a shared default record, static so that the
// returned reference stays valid.
const SCropData& CCropLabel::GetCropData() const
{
    if (const auto* window = qobject_cast<const CCropWindow*>(parentWidget()))
        return window->GetCropData();
    static const SCropData defaults;
    return defaults;
}

void CCropLabel::DrawText(QPainter& painter, const Helper::SRangedRect<int>& rect, const SCropData& crop,
                          bool bPreview) const
{
    DrawCropCaption(painter, rect, crop, bPreview);
}

// pixmap() returns by value, so a named copy is needed to take its address. The mouse, leave and
// paint handlers do their own work only when this is true.
bool CCropLabel::hasPicture() const
{
    const QPixmap shown = pixmap();
    return GUI::IsPixmapValid(&shown);
}

// The selection sees the event before SigUpdate is emitted, because the window's slot runs
// directly inside the emit and renders from the new state. The base class gets the event last,
// whether or not there is a picture.
void CCropLabel::mousePressEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        m_pSelection->OnMousePressEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        m_pSelection->OnMouseReleaseEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

// Double-clicking inside a selection drops it; the update that follows sets the frame again and
// with it the default selection. When the selection equals the whole frame, IsHitting() is false
// and nothing is reset.
void CCropLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (hasPicture() && m_pSelection->IsHitting(e->position().toPoint()))
    {
        m_pSelection->Reset();
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(e);
}

// Every move triggers a complete update including the engine preview, even when only the hover
// state changed. Work added to Update() is therefore paid for at mouse-move rate.
void CCropLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        m_pSelection->OnMouseMoveEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CCropLabel::leaveEvent(QEvent* e)
{
    if (hasPicture())
    {
        m_pSelection->OnLeaveEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(e);
}

// Layers go from bottom to top: picture, caption, then selection outline and handles, so that the
// handles stay visible over the text.
void CCropLabel::paintEvent(QPaintEvent* /*e*/)
{
    if (!hasPicture())
        return;
    const QPixmap shown = pixmap();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The pixmap is as large as the view but is drawn scaled into the area inside the margin.
    // SetImageFrameRel() uses the same margin, which keeps the selection frame aligned with the
    // picture.
    painter.drawPixmap(QRectF(iMARGIN, iMARGIN, shown.width() - 2 * iMARGIN, shown.height() - 2 * iMARGIN), shown,
                       QRectF(shown.rect()));
    // The caption is laid out in the selected part of the picture, or in the whole picture frame
    // while GetRel() returns 0, 0, 1, 1.
    const Helper::SRangedRect<int> caption = Helper::CombineRects(m_ImageFrame, m_pSelection->GetRel());
    DrawText(painter, caption, GetCropData(), true);
    m_pSelection->OnPaint(painter);
    painter.end();
}

// ---------------------------------------------------------------------------
// CCropWindow

CCropWindow::CCropWindow(QWidget* parent, EMode mode, QSize screen) : QDialog(parent), m_eMode(mode)
{
    // Null when the parent does not implement the host interface; Update() then hands the engine a
    // null picture of size 0 x 0.
    m_pHost = dynamic_cast<IViewWindowHost*>(parent);
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    // The view takes 60 percent of each screen dimension plus 12 pixels: a 1920 x 1080 screen
    // gives 1152 + 12 = 1164 by 648 + 12 = 660. These values are also the size of the render
    // buffer's image.
    m_iWidth = (int)((float)screen.width() * 0.6f) + 12;
    m_iHeight = (int)((float)screen.height() * 0.6f) + 12;

    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    SetDialogTitle();
    setWindowOpacity(1.0);

    auto* layout = new QVBoxLayout();
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The layout pins the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);

    CreateImage(layout);
    CreateImageControls(layout);
    CreateDialogControls(layout);
    // Must come after the three Create calls, since it uses the view and the text controls without
    // null checks. Nothing is rendered here; the first Update() comes from showEvent().
    Reset();
}

CCropWindow::~CCropWindow()
{
    m_Buffer.Destroy();
}

void CCropWindow::SetDialogTitle()
{
    setWindowTitle(isSeriesMode() ? tr("Crop Window Exposure Series Title") : tr("Crop Window Title"));
}

void CCropWindow::CreateImage(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    m_pLabel = new CCropLabel(this);
    m_pLabel->setObjectName(QStringLiteral("crop_view"));
    // The same size as the image rendered in Update(), so the pixmap and the view match pixel for
    // pixel before the margin is applied.
    m_pLabel->setFixedSize(m_iWidth, m_iHeight);
    row->addWidget(m_pLabel, 0);
    connect(m_pLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);
}

// The controls are built in series mode too and only hidden at the end, because Reset() accesses
// them in both modes.
void CCropWindow::CreateImageControls(QVBoxLayout* layout)
{
    m_pTextControls = new QWidget(this);
    m_pTextControls->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    auto* controls = new QHBoxLayout(m_pTextControls);
    controls->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTextControls, 0);

    // Text and background box.
    auto* text = new QHBoxLayout();
    text->setSpacing(20);
    controls->addLayout(text);
    text->addSpacing(GUI::AdjustWidth(6));
    auto* label = new QLabel(tr("Texteingabe"), m_pTextControls);
    label->setFixedWidth(GUI::AdjustWidth(90));
    text->addWidget(label, 0, Qt::AlignLeft);
    m_pSubTitle = new QLineEdit(m_pTextControls);
    m_pSubTitle->setObjectName(QStringLiteral("crop_subtitle"));
    // Scales with the view but never falls below 50 pixels: a view width of 1164 gives (1164 -
    // 430) * 0.8 = 587, while a width of 400 would give a negative value and so yields 50.
    m_pSubTitle->setFixedWidth(std::max((int)((float)(m_iWidth - 430) * 0.8f), 50));
    m_pSubTitle->setFixedHeight(30);
    m_pSubTitle->setMaxLength(1000);
    m_pSubTitle->setToolTip(richToolTip(tr("tooltip Crop Window SubTitle")));
    text->addWidget(m_pSubTitle, 0, Qt::AlignLeft);
    connect(m_pSubTitle, &QLineEdit::textChanged, this, &CCropWindow::OnSubTitleChanged);
    m_pBackground = new QPushButton(m_pTextControls);
    m_pBackground->setFixedSize(iTOGGLE_SIZE, iTOGGLE_SIZE);
    m_pBackground->setIcon(themeIcon("CropTextBackground"));
    m_pBackground->setCheckable(true);
    m_pBackground->setChecked(false);
    m_pBackground->setToolTip(richToolTip(tr("tooltip Crop Window Background")));
    text->addWidget(m_pBackground, 1, Qt::AlignRight);
    // toggled also fires when code changes the check state, unlike idPressed of the two button
    // groups below.
    connect(m_pBackground, &QPushButton::toggled, this, &CCropWindow::OnBackgroundChanged);

    // Size.
    auto* size = new QHBoxLayout();
    size->setSpacing(20);
    controls->addLayout(size);
    size->addSpacing(GUI::AdjustWidth(50));
    m_pSizeGroup = new QButtonGroup(this);
    m_pSizeGroup->setExclusive(true);
    // idPressed reports only presses, so the setChecked() calls in Reset() do not come back
    // through this slot and cause no extra update.
    connect(m_pSizeGroup, &QButtonGroup::idPressed, this, &CCropWindow::OnSizeChanged);
    const char* const sizeIcons[3] = {"CropTextSmall", "CropTextMedium", "CropTextLarge"};
    const QString sizeTips[3] = {tr("tooltip Crop Window Font Small"), tr("tooltip Crop Window Font Normal"),
                                 tr("tooltip Crop Window Font Large")};
    for (int i = 0; i < 3; ++i)
    {
        m_pSize[i] = new QPushButton(m_pTextControls);
        m_pSize[i]->setFixedSize(iTOGGLE_SIZE, iTOGGLE_SIZE);
        m_pSize[i]->setIcon(themeIcon(sizeIcons[i]));
        m_pSize[i]->setCheckable(true);
        m_pSize[i]->setChecked(false);
        m_pSize[i]->setToolTip(richToolTip(sizeTips[i]));
        // The id is stored directly as the record's iSize, so the button order defines the size
        // values 0 to 2.
        m_pSizeGroup->addButton(m_pSize[i], i);
        size->addWidget(m_pSize[i], 0, Qt::AlignHCenter);
    }

    // Position.
    auto* position = new QHBoxLayout();
    position->setSpacing(20);
    controls->addLayout(position);
    position->addSpacing(GUI::AdjustWidth(50));
    m_pPositionGroup = new QButtonGroup(this);
    m_pPositionGroup->setExclusive(true);
    connect(m_pPositionGroup, &QButtonGroup::idPressed, this, &CCropWindow::OnPositionChanged);
    const char* const positionIcons[2] = {"CropTextBottom", "CropTextTop"};
    const QString positionTips[2] = {tr("tooltip Crop Window Position Bottom"), tr("tooltip Crop Window Position Top")};
    for (int i = 0; i < 2; ++i)
    {
        m_pPosition[i] = new QPushButton(m_pTextControls);
        m_pPosition[i]->setFixedSize(iTOGGLE_SIZE, iTOGGLE_SIZE);
        m_pPosition[i]->setIcon(themeIcon(positionIcons[i]));
        m_pPosition[i]->setCheckable(true);
        m_pPosition[i]->setChecked(false);
        m_pPosition[i]->setToolTip(richToolTip(positionTips[i]));
        // Id 0 means bottom and 1 means top; OnPositionChanged() and Reset() both depend on this
        // order.
        m_pPositionGroup->addButton(m_pPosition[i], i);
        position->addWidget(m_pPosition[i], 0, Qt::AlignHCenter);
    }
    position->addSpacing(GUI::AdjustWidth(6));

    m_pTextControls->setVisible(!isSeriesMode());
}

void CCropWindow::CreateDialogControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(20);
    layout->addLayout(row);
    row->addSpacing(GUI::AdjustWidth(6));
    m_pReset = new QPushButton(tr("Reset"), this);
    m_pReset->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pReset->setToolTip(richToolTip(tr("tooltip Crop Window Reset")));
    row->addWidget(m_pReset, 1, Qt::AlignLeft);
    connect(m_pReset, &QPushButton::clicked, this, &CCropWindow::OnResetClicked);
    // Only one of the two button sets is created, so m_pAccept is assigned only in series mode and
    // m_pSave only in the other mode.
    if (isSeriesMode())
        CreateDialogControlsB(row);
    else
        CreateDialogControlsA(row);
    row->addSpacing(GUI::AdjustWidth(6));
}

void CCropWindow::CreateDialogControlsA(QHBoxLayout* layout)
{
    m_pSave = new QPushButton(tr("Speichern"), this);
    m_pSave->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pSave->setToolTip(richToolTip(tr("tooltip Crop Window Speichern")));
    layout->addWidget(m_pSave, 1, Qt::AlignRight);
    connect(m_pSave, &QPushButton::clicked, this, &CCropWindow::OnAccept);
    m_pCancel = new QPushButton(tr("Abbrechen"), this);
    m_pCancel->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pCancel->setToolTip(richToolTip(tr("tooltip Crop Window Abbrechen")));
    layout->addWidget(m_pCancel, 0, Qt::AlignRight);
    connect(m_pCancel, &QPushButton::clicked, this, &CCropWindow::OnReject);
}

void CCropWindow::CreateDialogControlsB(QHBoxLayout* layout)
{
    m_pAccept = new QPushButton(tr("Übernehmen"), this);
    m_pAccept->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pAccept->setToolTip(richToolTip(tr("tooltip Crop Window Exposure Series Übernehmen")));
    layout->addWidget(m_pAccept, 1, Qt::AlignRight);
    connect(m_pAccept, &QPushButton::clicked, this, &CCropWindow::OnAccept);
    m_pCancel = new QPushButton(tr("Abbrechen"), this);
    m_pCancel->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pCancel->setToolTip(richToolTip(tr("tooltip Crop Window Exposure Series Abbrechen")));
    layout->addWidget(m_pCancel, 0, Qt::AlignRight);
    connect(m_pCancel, &QPushButton::clicked, this, &CCropWindow::OnReject);
}

// Renders in two passes. The first asks the engine where the whole picture lies in the view, which
// places the selection's frame and handles; the second renders with the resulting selection and
// supplies the displayed image. If either call does not return 1, the view keeps its previous
// pixmap.
void CCropWindow::Update()
{
    const int W = m_iWidth, H = m_iHeight;
    int w = 0, h = 0;
    const unsigned short* picture = m_pHost ? m_pHost->ViewWindowResultBuffer(&w, &h) : nullptr;
    // Grown by pixel count, not bytes: 1164 x 660 needs 768240 elements.
    if (W > 0 && H > 0 && m_Buffer.Grow((unsigned int)(W * H)))
    {
        // Held to the end of this block, so the synchronous repaint() and the painting it causes
        // also run under the lock.
        const RV_EngineRunLock lock;
        float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
        if (RV_UI_previewCropView(W, H, m_Buffer.Get(), w, h, picture, 0.0f, 0.0f, 1.0f, 1.0f, &l, &t, &r, &b) == 1)
        {
            Helper::SRangedRectRel place;
            place.Set(l, t, r, b);
            // The frame has to be set before the handles are placed and before the selection is
            // read; without a frame, Update() does nothing and GetSelectionRel() returns the full
            // 0, 0, 1, 1.
            m_pLabel->SetImageFrameRel(place);
            m_pLabel->Update();
            const Helper::SRangedRectRel rel = m_pLabel->GetSelectionRel();
            if (RV_UI_previewCropView(W, H, m_Buffer.Get(), w, h, picture, rel.Left(), rel.Top(), rel.Right(),
                                      rel.Bottom(), nullptr, nullptr, nullptr, nullptr) == 1)
            {
                // Wraps the buffer without copying, with a stride of 4 bytes per pixel (4656 for a
                // width of 1164). The buffer must not be grown or destroyed while this image is in
                // use.
                const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Get()), W, H, 4 * W,
                                   QImage::Format_ARGB32);
                HDRPixmapCreator creator(&image);
                m_pLabel->setPixmap(creator.m_Pixmap);
                repaint();
            }
        }
    }
    // Outside the render block, so the button state follows the selection even when rendering
    // failed.
    UpdateDialogControls();
}

// In series mode the dialog can be accepted only while the selection differs from the whole frame.
// With a kept aspect the default selection may already satisfy this.
void CCropWindow::UpdateDialogControls()
{
    if (isSeriesMode() && m_pAccept)
        m_pAccept->setEnabled(m_pLabel->HasSelection());
}

// The record is reset first and the view second, because clearing a non-empty text emits
// textChanged and so runs Update() at once. That update must already find the default aspect and
// an empty frame.
void CCropWindow::Reset()
{
    RV_Diag(RV_DIAG_INFO, "CCropWindow::Reset() - Window mode: %d\n", (int)m_eMode);
    m_CropData.Reset();
    m_pLabel->Reset();
    m_pSubTitle->clear();
    m_pBackground->setChecked(m_CropData.bBackground);
    // Index 0 is the bottom button and 1 the top one. The group is exclusive, so checking one
    // button unchecks the other.
    m_pPosition[std::min(m_CropData.bBottom ? 0 : 1, 1)]->setChecked(true);
    if (m_CropData.iSize >= 0 && m_CropData.iSize < 3)
        m_pSize[m_CropData.iSize]->setChecked(true);
}

// Runs the dialog modally and builds the result from the live record and the selection. bCancelled
// is set to false only after acceptance; other exits return the result as constructed. The state
// is not reset here, so showing the same window again continues with the previous settings.
SCropResult CCropWindow::Show()
{
    SCropResult result;
    if (!m_pLabel)
        return result;
    if (exec() != QDialog::Accepted)
        return result;
    // The dialog is already hidden at this point, but hideEvent() drops only the pixmap, so the
    // selection can still be read. Without a selection, bSelection and RectRel keep their
    // defaults.
    if (m_pLabel->HasSelection())
    {
        result.CropData.bSelection = true;
        result.CropData.RectRel = m_pLabel->GetSelectionRel();
    }
    result.CropData.strText = m_CropData.strText;
    result.CropData.bBackground = m_CropData.bBackground;
    result.CropData.strFont = m_CropData.strFont;
    result.CropData.iSize = m_CropData.iSize;
    result.CropData.bBottom = m_CropData.bBottom;
    result.CropData.fAspect = m_CropData.fAspect;
    result.bCancelled = false;
    return result;
}

// Draws the caption for final output rather than for the preview, using the whole paint device as
// the area. The record comes from the caller, not from the live state. A painter without a device,
// or a device with an empty area, draws nothing.
void CCropWindow::DrawText(QPainter& painter, const SCropData& crop) const
{
    const QPaintDevice* device = painter.device();
    if (!device || !m_pLabel)
        return;
    const int w = device->width(), h = device->height();
    if (w < 1 || h < 1)
        return;
    Helper::SRangedRect<int> rect;
    rect.SetRange(Helper::SRange<int>(0, w), Helper::SRange<int>(0, h));
    rect.Set(0, 0, w, h);
    m_pLabel->DrawText(painter, rect, crop, false);
}

void CCropWindow::OnUpdate()
{
    Update();
}

// The view is reset between storing the aspect and updating, because the default selection is
// computed only when a frame is first set. Any rectangle the user had drawn is lost. Id 3 stores
// 1.5; an id outside 0 to 7 stores -1, which switches the kept aspect off.
void CCropWindow::OnAspectChanged(int iButtonId)
{
    m_CropData.fAspect = (iButtonId >= 0 && iButtonId < 8) ? kAspects[iButtonId] : -1.0f;
    m_pLabel->Reset();
    Update();
}

// Unlike an aspect change this leaves the selection alone, since help lines affect only the
// painting.
void CCropWindow::OnHelpLinesChanged(int iButtonId)
{
    m_CropData.fHelpLine = (iButtonId >= 0 && iButtonId < 3) ? kHelpLines[iButtonId] : -1.0f;
    Update();
}

void CCropWindow::OnBackgroundChanged(bool bChecked)
{
    m_CropData.bBackground = bChecked;
    Update();
}

// Runs for each edit of the text, so every keystroke renders the preview again.
void CCropWindow::OnSubTitleChanged(QString strSubTitle)
{
    m_CropData.strText = strSubTitle;
    Update();
}

// An unknown id keeps the current size, but the preview is still refreshed.
void CCropWindow::OnSizeChanged(int iButtonId)
{
    if (iButtonId >= 0 && iButtonId < 3)
        m_CropData.iSize = iButtonId;
    Update();
}

void CCropWindow::OnPositionChanged(int iButtonId)
{
    if (iButtonId == 0)
        m_CropData.bBottom = true;
    else if (iButtonId == 1)
        m_CropData.bBottom = false;
    Update();
}

// Reset() does not reliably trigger an update itself, since its signals fire only if a value
// changes, so the explicit call is needed to set the frame again and show the defaults.
void CCropWindow::OnResetClicked()
{
    Reset();
    Update();
}

void CCropWindow::OnAccept()
{
    accept();
}

void CCropWindow::OnReject()
{
    reject();
}

// Every show renders again, because hideEvent() has discarded the pixmap.
void CCropWindow::showEvent(QShowEvent* e)
{
    Update();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

// With an empty pixmap hasPicture() is false, so the view ignores mouse input and paints nothing
// until the next show renders a new picture.
void CCropWindow::hideEvent(QHideEvent* e)
{
    m_pLabel->setPixmap(QPixmap());
    RV_Diag(RV_DIAG_INFO, "CCropWindow::hideEvent -> Pixmap has been destroyed.\n");
    QDialog::hideEvent(e);
}
