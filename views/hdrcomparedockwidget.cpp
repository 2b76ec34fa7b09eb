// CCompareDockWidget and CCompareLabel: the compare dock and its split view
// (see hdrcomparedockwidget.h).
#include "views/hdrcomparedockwidget.h"

#include "engine/core/RV_runlock.h"
#include "engine/render/RV_compareview.h"
#include "services/hdrpixmapcreator.h"
#include "services/optionswindowstate.h"
#include "views/hdrluminancelabel.h"
#include "widgets/TW_Global.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

const char* const pcCOMPARE_WINDOW_CHECKED_ID = "comparewindowact/checked";

namespace
{
QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

QIcon themeIcon(const char* name)
{
    // The fallback is an empty icon, so a name that the theme lacks leaves the button without a
    // picture.
    return QIcon::fromTheme(QLatin1String(name), QIcon());
}

// Edge length in pixels of the docked window, and the least width and height of the floating one.
constexpr int iDOCK_SIZE = 312;
}  // namespace

// ---------------------------------------------------------------------------
// CCompareLabel

CCompareLabel::CCompareLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    // The divider is no QObject and has no parent to delete it; the label owns it and frees it in
    // the destructor.
    m_pDivider = new CCompareDivider();
    // Without tracking, Qt sends moves only while a button is held, and the divider could not
    // notice that the pointer hovers over the line.
    setMouseTracking(true);
    setMinimumSize(100, 100);
    // The label takes its size from the layout alone. Otherwise the size hint of the last pixmap
    // would feed back into the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Reset();
}

CCompareLabel::~CCompareLabel()
{
    delete m_pDivider;
}

void CCompareLabel::Reset()
{
    m_pDivider->Reset();
}

void CCompareLabel::SetOrientation(CCompareDivider::EOrientation orientation)
{
    m_pDivider->SetOrientation(orientation);
}

bool CCompareLabel::IsCompareAvailable() const
{
    return m_pDivider->IsAvailable();
}

void CCompareLabel::GetDividerPointsRel(Helper::SRangedPointRel& p1, Helper::SRangedPointRel& p2) const
{
    m_pDivider->GetDividerPointsRel(p1, p2);
}

const unsigned short* CCompareLabel::GetLeftBuffer(int& width, int& height) const
{
    // The size is zeroed first so that the caller also gets 0 x 0 when there is no host.
    width = height = 0;
    if (!m_pHost)
        return nullptr;
    // The HDR picture changes sides with the stage: it is on the left against the post-processing
    // result, and on the right against the master exposure.
    return m_pHost->CompareExposureStage() ? m_pHost->CompareMasterBuffer(&width, &height)
                                           : m_pHost->CompareHDRBuffer(&width, &height);
}

const unsigned short* CCompareLabel::GetRightBuffer(int& width, int& height) const
{
    width = height = 0;
    if (!m_pHost)
        return nullptr;
    return m_pHost->CompareExposureStage() ? m_pHost->CompareHDRBuffer(&width, &height)
                                           : m_pHost->ComparePPBuffer(&width, &height);
}

bool CCompareLabel::GetLeftShowGamma() const
{
    return OptionsWindowState().bGammaView.load();
}

bool CCompareLabel::GetRightShowGamma() const
{
    // Only in the exposure stage is the right picture the HDR image, which follows the gamma
    // option like the left one. The post-processing result is passed with the flag off.
    return m_pHost && m_pHost->CompareExposureStage() && OptionsWindowState().bGammaView.load();
}

// Renders both pictures into m_Buffer, split along the divider, and shows the result. It returns
// false when a picture is missing, the sizes differ or a step fails, and the label then keeps its
// last pixmap.
bool CCompareLabel::Update(unsigned int lumMode, bool flip, bool grey, const CLuminanceLabel* bar)
{
    int lw = 0, lh = 0, rw = 0, rh = 0;
    const unsigned short* left = GetLeftBuffer(lw, lh);
    const unsigned short* right = GetRightBuffer(rw, rh);
    // One divider position has to mean the same spot in both pictures, so only pictures of equal
    // size are compared. This exit comes before the frame is touched, so the divider also stays as
    // it was.
    if (!left || !right || lw != rw || lh != rh || lw < 1 || lh < 1)
        return false;
    const QSize area = contentsRect().size();
    const int W = area.width(), H = area.height();
    float rl = 0.0f, rt = 0.0f, rr = 0.0f, rb = 0.0f;
    if (!RV_UI_previewCompareViewCalcValues(W, H, lw, lh, &rl, &rt, &rr, &rb))
        return false;
    Helper::SRangedRectRel relative;
    relative.Set(rl, rt, rr, rb);
    Helper::SRangedRect<int> view;
    view.SetRange(Helper::SRange<int>(0, W), Helper::SRange<int>(0, H));
    view.Maximise();
    // The relative rectangle is laid over the label area to give the picture's place in pixels.
    // This must come before the divider points are read, because they are fractions of this frame;
    // it also makes the divider available after a Reset.
    m_pDivider->SetImageFrame(Helper::CombineRects(view, relative));

    if (!m_Buffer.Grow((unsigned int)(W * H)))
        return false;
    Helper::SRangedPointRel p1, p2;
    m_pDivider->GetDividerPointsRel(p1, p2);
    // Without a threshold bar the two thresholds take the bar's default handle positions.
    const float a = bar ? (float)bar->GetPosRel(0) : CLuminanceLabel::pfHANDLE_DEFAULT_POS[0];
    const float b = bar ? (float)bar->GetPosRel(1) : CLuminanceLabel::pfHANDLE_DEFAULT_POS[1];
    // The last argument has the opposite sense of the parameter: grey passes 0, colour passes 1.
    const int drawn = RV_UI_previewCompareViewLumMode(W, H, m_Buffer.Get(), lw, lh, left, p1.X(), p1.Y(), p2.X(),
                                                      p2.Y(), a, b, right, GetLeftShowGamma() ? 1 : 0,
                                                      GetRightShowGamma() ? 1 : 0, flip ? 1 : 0, (int)lumMode,
                                                      grey ? 0 : 1);
    // A failed render keeps the previous picture.
    if (drawn != 1)
        return false;
    // The QImage only wraps m_Buffer, with four bytes per pixel and no padding, so a width of 300
    // gives rows of 1200 bytes. The buffer must stay unchanged until the creator has made its
    // pixmap.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Get()), W, H, 4 * W, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
    return true;
}

bool CCompareLabel::hasPicture() const
{
    // The label returns its pixmap by value, so a local copy is needed to pass its address.
    const QPixmap shown = pixmap();
    return GUI::IsPixmapValid(&shown);
}

// The mouse handlers share one pattern: the divider takes the event first, then SigUpdate makes
// the dock render with the new line, and the base class follows. Without a picture there is
// nothing to divide, and the divider does not see the event.
void CCompareLabel::mousePressEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        m_pDivider->OnMousePressEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CCompareLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        m_pDivider->OnMouseReleaseEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CCompareLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        m_pDivider->OnMouseMoveEvent(e);
        // The signal goes out for plain hovering too, because the line changes its colours when
        // the pointer reaches or leaves it.
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CCompareLabel::leaveEvent(QEvent* e)
{
    if (hasPicture())
    {
        m_pDivider->OnLeaveEvent(e);
        Q_EMIT SigUpdate();
    }
    QWidget::leaveEvent(e);
}

void CCompareLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    if (!hasPicture())
        return;
    QPainter painter(this);
    // Source mode copies the pixels with their alpha instead of blending them with the background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The picture is drawn at the origin so that it matches the divider's frame, which is counted
    // from 0, 0.
    painter.drawPixmap(0, 0, pixmap());
    m_pDivider->OnPaint(painter);
}

// ---------------------------------------------------------------------------
// CCompareDockWidget

CCompareDockWidget::CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
    // The cast gives null when there is no parent or it does not implement the interface; SetHost
    // can supply a host later.
    m_pHost = dynamic_cast<ICompareDockHost*>(parent);
    m_sBaseTitle = tr("Compare Window");
    setWindowTitle(m_sBaseTitle);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(iDOCK_SIZE, iDOCK_SIZE);

    auto* content = new QWidget(this);
    setWidget(content);
    content->adjustSize();
    auto* layout = new QVBoxLayout(content);
    GUI::AdjustLayout(layout);
    CreateUpperControls(layout);
    CreateImage(layout);
    CreateLowerControls(layout);
    // The split view exists only after CreateImage, and Reset below touches controls from all
    // three Create methods, so this order must be kept.
    m_pSplitView->SetHost(m_pHost);
    Reset();
    // No frame has been set yet, so the orientation and flip buttons start disabled until a render
    // succeeds in placing the picture.
    EnableControls();
}

void CCompareDockWidget::SetHost(ICompareDockHost* host)
{
    m_pHost = host;
    // The split view keeps its own host pointer for fetching the pictures, so both have to change
    // together.
    m_pSplitView->SetHost(host);
}

void CCompareDockWidget::CreateUpperControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    layout->addSpacing(3);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pOrientationGroup = new QButtonGroup(this);
    m_pOrientationGroup->setExclusive(true);
    const QString tips[4] = {tr("tooltip Compare Window Vertikal"), tr("tooltip Compare Window Horizontal"),
                             tr("tooltip Compare Window Diagonal1"), tr("tooltip Compare Window Diagonal2")};
    for (int i = 0; i < 4; ++i)
    {
        auto* button = new QPushButton(this);
        button->setFixedSize(30, 30);
        button->setCheckable(true);
        button->setChecked(false);
        button->setToolTip(richToolTip(tips[i]));
        // The id is the index into the icon names and into the orientation table of
        // OnOrientationChanged; all three must keep the same order.
        m_pOrientationGroup->addButton(button, i);
        row->addWidget(button, 0, Qt::AlignHCenter);
        m_pOrientationButtons[i] = button;
    }
    // The group reports the press, not a change of the checked state, so pressing the button that
    // is already checked also arrives and centres the line again.
    connect(m_pOrientationGroup, &QButtonGroup::idPressed, this, &CCompareDockWidget::OnOrientationChanged);
    row->addSpacing(GUI::AdjustWidth(10));
    m_pFlipButton = new QPushButton(this);
    m_pFlipButton->setFixedSize(30, 30);
    m_pFlipButton->setIcon(themeIcon("CompareBufferFlip"));
    m_pFlipButton->setCheckable(true);
    m_pFlipButton->setChecked(false);
    m_pFlipButton->setToolTip(richToolTip(tr("tooltip Compare Window Buffer Flip")));
    row->addWidget(m_pFlipButton, 0, Qt::AlignHCenter);
    connect(m_pFlipButton, &QPushButton::toggled, this, &CCompareDockWidget::OnFlipSide);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

void CCompareDockWidget::CreateImage(QVBoxLayout* layout)
{
    m_pSplitView = new CCompareLabel(this);
    layout->addWidget(m_pSplitView, 0);
    connect(m_pSplitView, &CCompareLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
}

void CCompareDockWidget::CreateLowerControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pLuminanceToggle = new QPushButton(this);
    m_pLuminanceToggle->setFixedSize(30, 30);
    m_pLuminanceToggle->setIcon(themeIcon("CompareLuminanceSelectOnOff"));
    m_pLuminanceToggle->setCheckable(true);
    m_pLuminanceToggle->setChecked(false);
    m_pLuminanceToggle->setToolTip(richToolTip(tr("tooltip Compare Window Luminance Toggle")));
    row->addWidget(m_pLuminanceToggle, 0, Qt::AlignRight);
    connect(m_pLuminanceToggle, &QPushButton::toggled, this, &CCompareDockWidget::OnLuminanceEnable);
    m_pLuminanceModeButton = new QPushButton(this);
    m_pLuminanceModeButton->setFixedSize(30, 30);
    m_pLuminanceModeButton->setToolTip(richToolTip(tr("tooltip Compare Window Luminance Mode")));
    row->addWidget(m_pLuminanceModeButton, 0, Qt::AlignRight);
    connect(m_pLuminanceModeButton, &QPushButton::pressed, this, &CCompareDockWidget::OnLuminanceMode);
    m_pThresholdBar = new CLuminanceLabel(this);
    m_pThresholdBar->setFixedHeight(29);
    m_pThresholdBar->setMinimumWidth(30);
    m_pThresholdBar->setMaximumWidth(600);
    m_pThresholdBar->setToolTip(richToolTip(tr("tooltip Compare Window Luminance Thresholds")));
    row->addWidget(m_pThresholdBar, 1, Qt::AlignBottom);
    connect(m_pThresholdBar, &CLuminanceLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

void CCompareDockWidget::SetOrientationModeIcon()
{
    static const char* const plain[4] = {"CompareVertikal", "CompareHorizontal", "CompareDiagonal1",
                                         "CompareDiagonal2"};
    static const char* const flipped[4] = {"CompareVertikalFlipped", "CompareHorizontalFlipped",
                                           "CompareDiagonal1Flipped", "CompareDiagonal2Flipped"};
    // The icons show the sides as they are displayed, so they have to be set again whenever
    // m_bFlip changes.
    for (int i = 0; i < 4; ++i)
        m_pOrientationButtons[i]->setIcon(themeIcon(m_bFlip ? flipped[i] : plain[i]));
}

void CCompareDockWidget::SetLuminanceModeIcon()
{
    static const char* const names[3] = {"CompareLuminanceSelect1", "CompareLuminanceSelect2",
                                         "CompareLuminanceSelect3"};
    // The remainder keeps the index within the three names.
    m_pLuminanceModeButton->setIcon(themeIcon(names[m_uiLuminanceMode % 3]));
}

bool CCompareDockWidget::Refresh()
{
    // A hidden dock does no rendering; showEvent catches up when it appears.
    if (!isVisible())
        return false;
    Update();
    return true;
}

void CCompareDockWidget::SetDefaultSizing(bool adjust)
{
    if (!isFloating())
    {
        setFixedSize(iDOCK_SIZE, iDOCK_SIZE);
        return;
    }
    // The fixed size of the docked state set both limits. Raising the maximum again is what lets
    // the user enlarge the floating window.
    setMinimumSize(iDOCK_SIZE, iDOCK_SIZE);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (adjust)
        adjustSize();
}

void CCompareDockWidget::Reset()
{
    m_pSplitView->Reset();
    m_pThresholdBar->Reset();
    m_pOrientationButtons[0]->setChecked(true);
    // Checking a button in code does not emit idPressed, so the orientation has to be set here as
    // well. It must follow the split view's Reset, which clears it.
    m_pSplitView->SetOrientation(CCompareDivider::eOrientationVertical);
    // If a toggle was on, unchecking it emits toggled and runs its handler, including Update,
    // before the lines below are reached.
    m_pFlipButton->setChecked(false);
    m_pLuminanceToggle->setChecked(false);
    m_bFlip = false;
    m_bLuminance = false;
    m_bGrey = false;
    m_uiLuminanceMode = 0;
    SetOrientationModeIcon();
    SetLuminanceModeIcon();
}

void CCompareDockWidget::Update()
{
    // The engine's compare renderers share its tables with the calculations:
    // while the host's calculation runs, the refresh waits for its end (the
    // host keeps one waiting refresh, the newest).
    if (m_pHost)
    {
        // The host may run the request after the dock has been destroyed. The guarded pointer is
        // null by then and the request does nothing.
        QPointer<CCompareDockWidget> self(this);
        if (m_pHost->CompareDeferRefresh([self] {
                if (self)
                    self->Update();
            }))
            return;
    }
    UpdateTitle();
    render();
    // This follows render because the availability of the divider depends on the frame that
    // rendering sets.
    EnableControls();
    repaint();
}

void CCompareDockWidget::render()
{
    // The lock is held to the end of the function, so both updates run under it.
    const RV_EngineRunLock lock;
    // The mode is read once and handed to both, so the bar and the picture agree on it.
    const unsigned int m = GetEngineLumMode();
    m_pThresholdBar->Update(m);
    m_pSplitView->Update(m, m_bFlip, m_bGrey, m_pThresholdBar);
}

void CCompareDockWidget::EnableControls()
{
    const bool available = m_pSplitView->IsCompareAvailable();
    for (QPushButton* b : m_pOrientationButtons)
        b->setEnabled(available);
    m_pFlipButton->setEnabled(available);
    // The mode button and the thresholds depend on the luminance toggle alone, not on a picture.
    // The toggle itself stays enabled so that it can be switched at any time.
    m_pLuminanceModeButton->setEnabled(m_bLuminance);
    m_pThresholdBar->setEnabled(m_bLuminance);
    m_pLuminanceToggle->setEnabled(true);
}

// Tries the base title with the stage in brackets, then the stage alone, and falls back to the
// base title, which is used without measuring it.
QString CCompareDockWidget::TitleForWidth(int width) const
{
    const bool post = m_pHost && m_pHost->ComparePostProcessingStage();
    const QString stage =
        post ? tr("HDR Compare Window Post Processing") : tr("HDR Compare Window Exposure Series");
    QString title;
    if (!stage.isEmpty())
    {
        const QString full = m_sBaseTitle + QStringLiteral(" (") + stage + QStringLiteral(")");
        // While docked, 90 pixels of the title bar are left out of the reckoning: a width of 312
        // leaves 222 for the text. The limit does not fall below zero.
        const int available = isFloating() ? width : std::max(width - 90, 0);
        const QFontMetrics metrics(font());
        if (metrics.horizontalAdvance(full) <= available)
            title = full;
        else if (metrics.horizontalAdvance(stage) <= available)
            title = stage;
    }
    return title.isEmpty() ? m_sBaseTitle : title;
}

void CCompareDockWidget::UpdateTitle()
{
    setWindowTitle(TitleForWidth(width()));
}

void CCompareDockWidget::OnUpdate()
{
    Update();
}

void CCompareDockWidget::OnOrientationChanged(int iOrientationId)
{
    static const CCompareDivider::EOrientation orientations[4] = {
        CCompareDivider::eOrientationVertical, CCompareDivider::eOrientationHorizontal,
        CCompareDivider::eOrientationDiagonal1, CCompareDivider::eOrientationDiagonal2};
    // An id outside the table leaves the orientation alone, though the view is still refreshed.
    if (iOrientationId >= 0 && iOrientationId < 4)
        m_pSplitView->SetOrientation(orientations[iOrientationId]);
    Update();
}

void CCompareDockWidget::OnFlipSide(bool bChecked)
{
    // The flag has to be set first, since both the icons and the render read it.
    m_bFlip = bChecked;
    SetOrientationModeIcon();
    Update();
}

void CCompareDockWidget::OnGreyEnable(bool bChecked)
{
    m_bGrey = bChecked;
    Update();
}

void CCompareDockWidget::OnLuminanceEnable(bool bChecked)
{
    m_bLuminance = bChecked;
    // Update also enables or disables the mode button and the threshold bar to match the new flag.
    Update();
}

void CCompareDockWidget::OnLuminanceMode()
{
    // Each press steps through 0, 1, 2 and back to 0.
    m_uiLuminanceMode = m_uiLuminanceMode >= 2 ? 0 : m_uiLuminanceMode + 1;
    SetLuminanceModeIcon();
    Update();
}

void CCompareDockWidget::resizeEvent(QResizeEvent* e)
{
    Update();
    QDockWidget::resizeEvent(e);
}

void CCompareDockWidget::showEvent(QShowEvent* e)
{
    // The dock may have been docked or floated since it was last shown, so its limits are set
    // again. Passing false keeps the size of a floating window.
    SetDefaultSizing(false);
    Update();
    QDockWidget::showEvent(e);
}

void CCompareDockWidget::closeEvent(QCloseEvent* e)
{
    // Receivers are told before the base class handles the event, while the dock is not yet
    // hidden.
    Q_EMIT SigClosed();
    QDockWidget::closeEvent(e);
}
