// The central preview: display, zoom, panning, the tool-bar controls, the
// recompute rule's refresh button and the status bar (see hdrimagepreview.h).
#include "views/hdrimagepreview.h"

#include "engine/core/RV_settings.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/imagepreviewstate.h"
#include "services/hdrtheme.h"
#include "services/options.h"
#include "views/hdrimagepreviewhost.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Neither pointer owns its object. The preview's constructor sets both, and each destructor clears
// its pointer only if it still refers to the object being destroyed, so a preview created later
// keeps its entry when an earlier one goes.
HDRImagePreview* g_pHDRImagePreview = nullptr;
HDRImageLabel* g_pPreviewImage = nullptr;

namespace
{
constexpr int kZoomMin = 5;
constexpr int kZoomMax = 1000;
constexpr int kZoomCentre = 100;
// Seven buttons of 34 pixels come to 238. This is the spacer's maximum width, not a fixed one.
constexpr int kFixedSpacerWidth = 238;

QString RichToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Created without a parent: the tool bar it is added to with addWidget takes ownership, so a
// spacer that is not added to one would leak.
QWidget* TransparentSpacer()
{
    auto* spacer = new QWidget();
    spacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    return spacer;
}

// Width and height of the series' working pictures: preview size in preview
// mode, else full size.
void WorkingSize(const CExposureSeries* series, unsigned int* w, unsigned int* h)
{
    // Either size can be zero, so callers test the results before dividing by them. The mode is
    // read on each call, since the user can switch it at run time.
    if (COptions::getInstance()->m_bPreviewMode)
    {
        *w = series->m_uiWidthPrev;
        *h = series->m_uiHeightPrev;
    }
    else
    {
        *w = series->m_uiWidth;
        *h = series->m_uiHeight;
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// HDRImageScrollArea

HDRImageScrollArea::HDRImageScrollArea(QWidget* parent) : QScrollArea(parent) {}

// Panning starts with whichever button is pressed. The start point and both scroll values are
// kept, and later moves are measured from them instead of from the previous move, so rounding does
// not add up during a long drag.
void HDRImageScrollArea::mousePressEvent(QMouseEvent* e)
{
    if (!m_bPaintMode)
    {
        setCursor(HDRCursor::ClosedHand);
        // The position is relative to the viewport, which stays in place while the picture scrolls
        // beneath it. Label coordinates would move along with the picture and make the drag
        // jitter.
        m_DragStart = e->position().toPoint();
        m_iScrollStartX = horizontalScrollBar()->value();
        m_iScrollStartY = verticalScrollBar()->value();
        if (!m_bPressed)
        {
            m_bPressed = true;
            viewport()->update();
        }
    }
    // Outside the paint mode test, so holding the right button swaps the picture while painting
    // too. The press sends true and the release sends false, and OnSwapImage turns these into
    // source and result picture.
    if (e->button() == Qt::RightButton)
        emit SigSwapImage(true);
    QScrollArea::mousePressEvent(e);
}

void HDRImageScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_bPaintMode)
    {
        setCursor(HDRCursor::OpenHand);
        if (m_bPressed)
        {
            m_bPressed = false;
            viewport()->update();
        }
    }
    if (e->button() == Qt::RightButton)
        emit SigSwapImage(false);
    QScrollArea::mouseReleaseEvent(e);
}

void HDRImageScrollArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_bPaintMode && e->button() == Qt::LeftButton)
        emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(e);
}

void HDRImageScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    // A picker holding the mouse sets an override cursor: no panning then.
    if (!m_bPaintMode && e->buttons() != Qt::NoButton && QApplication::overrideCursor() == nullptr)
    {
        const QPoint pos = e->position().toPoint();
        // Start minus current position: moving the mouse 30 pixels to the left gives +30, which
        // raises the scroll value and makes the picture follow the hand. The casts rely on scroll
        // values not being negative.
        emit cursorDrag(m_DragStart.x() - pos.x(), m_DragStart.y() - pos.y(), quint32(m_iScrollStartX),
                        quint32(m_iScrollStartY));
    }
    QScrollArea::mouseMoveEvent(e);
}

void HDRImageScrollArea::resizeEvent(QResizeEvent* e)
{
    // Qt has already given the area its new size when this event arrives, so the connected slots
    // can read width() and height(). The base class brings the scroll ranges up to date only
    // afterwards.
    emit sizeUpdated();
    QScrollArea::resizeEvent(e);
}

// ---------------------------------------------------------------------------
// HDRImageLabel

HDRImageLabel::HDRImageLabel(QScrollArea* view) : QLabel(view), m_pView(view)
{
    // The magnifier is a window of its own, so it can reach beyond the preview's edges. Having no
    // parent, it is not deleted by Qt and the destructor has to do it.
    m_pMagnifier = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pMagnifier->setFixedSize(105, 105);
    m_pMagnifier->hide();
    m_Stroke.reserve(1000);
    m_FilmStrip = QImage(QStringLiteral(":/images/Filmstreifen.png"));
    // Without tracking, Qt reports moves only while a button is held; the status bar, the
    // magnifier and the brush outline would then stop following the mouse.
    setMouseTracking(true);
}

HDRImageLabel::~HDRImageLabel()
{
    delete m_pMagnifier;
    if (g_pPreviewImage == this)
        g_pPreviewImage = nullptr;
    if (HDRPositionPicker::PreviewLabel() == this)
        HDRPositionPicker::SetPreviewLabel(nullptr);
}

// Switching the mode in either direction drops an unfinished stroke without sending drawEnded.
// Switching it off also puts size and opacity back to 1 and the colour to black, whatever the
// arguments say.
void HDRImageLabel::SetPaintMode(bool bEnable, float fSize, float fOpacity, unsigned int uiRed,
                                  unsigned int uiGreen, unsigned int uiBlue)
{
    m_bPaintMode = bEnable;
    m_fBrushSize = bEnable ? fSize : 1.0f;
    m_fBrushOpacity = bEnable ? fOpacity : 1.0f;
    m_Stroke.clear();
    m_uiPaintRed = bEnable ? uiRed : 0;
    m_uiPaintGreen = bEnable ? uiGreen : 0;
    m_uiPaintBlue = bEnable ? uiBlue : 0;
    repaint();
}

// Turns a label position into a pixel of the picture. A picture 1000 pixels wide at 50% zoom has a
// 500 pixel label, so r is 2 and (120, 80) becomes (240, 160). The ratio of the widths serves for
// both axes because resizeLabel scales both by the same zoom. A label without width gives (0, 0).
// Positions outside the label give pixels outside the picture, so callers check the range.
QPoint HDRImageLabel::PixmapPoint(const QPointF& pos) const
{
    const QPixmap pm = pixmap();
    const float r = width() > 0 ? float(pm.width()) / float(width()) : 0.0f;
    return QPoint(int(float(pos.x()) * r), int(float(pos.y()) * r));
}

void HDRImageLabel::mousePressEvent(QMouseEvent* e)
{
    if (m_bPaintMode && (e->buttons() & Qt::LeftButton))
    {
        // Stroke points stay in label coordinates, that is, at the current zoom, and drawEnded
        // passes them on unconverted.
        m_Stroke.append(e->position().toPoint());
        repaint();
    }
    // QLabel leaves a press on a picture unaccepted, so the event goes on to the scroll area,
    // which handles panning and the right button. Accepting it here would stop both.
    QLabel::mousePressEvent(e);
}

void HDRImageLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_bPaintMode && !m_Stroke.isEmpty())
    {
        // The signal gets a copy of its own, so clearing m_Stroke afterwards does not touch what
        // the receivers were given.
        QVarLengthArray<QPoint> points;
        points.reserve(m_Stroke.size());
        for (const QPoint& p : m_Stroke)
            points.append(p);
        // At brush size 1 the diameter is a tenth of the series' long side: with 6000 pixels the
        // radius is 6000 * 0.1 * 0.5 = 300, and at size 0.5 it is 150. The radius is therefore in
        // pixels of the series and does not depend on the zoom, unlike the points.
        const float radius = SeriesLongSide() * 0.1f * 0.5f * m_fBrushSize;
        emit drawEnded(points, radius, m_fBrushOpacity);
        m_Stroke.clear();
        repaint();
    }
    QLabel::mouseReleaseEvent(e);
}

// Reports the pixel under the mouse first, then chooses between brush and magnifier. In paint mode
// the label is repainted on moves without a button too, because the brush outline follows the
// mouse, and the magnifier stays hidden so that it does not cover the stroke.
void HDRImageLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPixmap pm = pixmap();
    if (!pm.isNull() && width() > 0)
    {
        const QPoint p = PixmapPoint(e->position());
        // Stays 0 when the mouse is outside the picture, which can happen while a button is held.
        // Copying a single pixel avoids converting the whole pixmap to an image on every move.
        QRgb rgb = 0;
        if (p.x() >= 0 && p.y() >= 0 && p.x() < pm.width() && p.y() < pm.height())
            rgb = pm.copy(p.x(), p.y(), 1, 1).toImage().pixel(0, 0);
        emit moveSignal(p, rgb);
    }
    if (m_bPaintMode)
    {
        if (e->buttons() & Qt::LeftButton)
            m_Stroke.append(e->position().toPoint());
        repaint();
        m_pMagnifier->hide();
    }
    else if (!MagnifierWanted())
        m_pMagnifier->hide();
    else if (!pm.isNull() && width() > 0)
        UpdateMagnifier(e->globalPosition().toPoint(), PixmapPoint(e->position()));
    QLabel::mouseMoveEvent(e);
}

void HDRImageLabel::wheelEvent(QWheelEvent* e)
{
    // No zoom during a stroke.
    if (m_bPaintMode && (e->buttons() & Qt::LeftButton))
    {
        // The points collected so far are in label coordinates and are not rescaled, so a new zoom
        // would move the start of the stroke to another place in the picture. The event is still
        // accepted, or the scroll area would scroll instead.
        e->accept();
        return;
    }
    // The position is converted before the signal goes out, because the zoom it starts resizes the
    // label and changes the ratio.
    emit wheelZoom(e->angleDelta().y(), PixmapPoint(e->position()));
    e->accept();
}

void HDRImageLabel::enterEvent(QEnterEvent* e)
{
    m_bMouseInside = true;
    if (!m_bPaintMode)
        m_pMagnifier->setVisible(MagnifierWanted());
    QLabel::enterEvent(e);
}

void HDRImageLabel::leaveEvent(QEvent* e)
{
    m_bMouseInside = false;
    // Empties the status bar through clearStatusBar, in paint mode as well; the magnifier needs
    // hiding only outside it, as paint mode keeps it hidden.
    emit leaveSignal();
    if (!m_bPaintMode)
        m_pMagnifier->hide();
    QLabel::leaveEvent(e);
}

// Draws the pixmap itself instead of calling QLabel::paintEvent, so that the display quality mode
// decides whether scaling is smooth. Without a pixmap nothing is drawn, the overlays and the brush
// included.
void HDRImageLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter p(this);
    // Source mode writes the picture's pixels as they are, alpha included, instead of blending
    // them with the background. PaintNavigator still runs in this mode; the overlays and the brush
    // need SourceOver, so the switch has to come before them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, RV_UI_GetDisplayQualityMode() == 1);
    p.drawPixmap(rect(), pm);
    PaintNavigator(p, pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const float brushSide = BrushSide();
    PaintAnimationOverlay(p);
    PaintPreviewGenerationOverlay(p);
    if (m_bPaintMode)
        PaintBrush(p, brushSide);
}

// ---------------------------------------------------------------------------
// HDRImagePreview

HDRImagePreview::HDRImagePreview(QWidget* parent, QToolBar* mainToolBar, QToolBar* paintToolBar,
                                 SImagePreviewState* viewArea)
    : QWidget(parent), m_pHost(dynamic_cast<IImagePreviewHost*>(parent)), m_pViewArea(viewArea)
{
    // The ambient frame colour until the first SetPixmap copies the one from IExposure.
    m_aucAmbientColor[0] = m_aucAmbientColor[1] = m_aucAmbientColor[2] = 46;
    g_pHDRImagePreview = this;

    // Without the window's tool bars the controls go into hidden ones of
    // the preview's own, so that every control exists.
    const auto ownToolBar = [this] {
        auto* toolBar = new QToolBar(this);
        toolBar->hide();
        return toolBar;
    };
    // The tool bars are built before the scroll area and the picture label exist. What runs during
    // the building must therefore not reach resizeLabel or updateFrameColor, which use them.
    BuildMainToolBar(mainToolBar != nullptr ? mainToolBar : ownToolBar());
    BuildPaintToolBar(paintToolBar != nullptr ? paintToolBar : ownToolBar());
    SetButtonIconsByState();

    // The view and the picture.
    m_pScrollArea = new HDRImageScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pScrollArea->setCursor(HDRCursor::OpenHand);
    // The bars are not shown, but their ranges and values still hold the view position: panning,
    // zooming and MoveToPosition all work through them.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label must keep the size that resizeLabel gives it. A resizable widget would be
    // stretched to the viewport, which would undo the zoom.
    m_pScrollArea->setWidgetResizable(false);
    m_pPreviewLabel = new HDRImageLabel(m_pScrollArea);
    m_pPreviewLabel->setScaledContents(true);
    m_pScrollArea->setWidget(m_pPreviewLabel);
    g_pPreviewImage = m_pPreviewLabel;
    HDRPositionPicker::SetPreviewLabel(m_pPreviewLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* viewRow = new QHBoxLayout();
    viewRow->setContentsMargins(0, 0, 0, 0);
    viewRow->addWidget(m_pScrollArea);
    layout->addLayout(viewRow);
    auto* statusBar = new QWidget(this);
    BuildStatusBar(statusBar);
    layout->addWidget(statusBar);

    updateFrameColor(false);

    connect(m_pScrollArea, &HDRImageScrollArea::cursorDrag, this, &HDRImagePreview::cursorDrag);
    // A view that was hidden gets its real scroll ranges only when it is laid out. These two
    // connections put the remembered position back as the range of each axis arrives; 0 is
    // horizontal and 1 is vertical.
    connect(m_pScrollArea->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ApplyPendingScroll(0); });
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ApplyPendingScroll(1); });
    // Qt runs slots in the order they were connected, so the geometry is published before the
    // picture is fitted again.
    connect(m_pScrollArea, &HDRImageScrollArea::sizeUpdated, this, &HDRImagePreview::PublishViewGeometry);
    connect(m_pScrollArea, &HDRImageScrollArea::sizeUpdated, this, &HDRImagePreview::fitToScreenResize);
    connect(m_pScrollArea, &HDRImageScrollArea::doubleClick, this, &HDRImagePreview::doubleClick);
    connect(m_pScrollArea, &HDRImageScrollArea::drawQuit, this, [this] {
        if (m_pHost != nullptr)
            m_pHost->weightDrawQuit();
    });
    connect(m_pScrollArea, &HDRImageScrollArea::SigSwapImage, this, &HDRImagePreview::OnSwapImage);
    connect(m_pPreviewLabel, &HDRImageLabel::drawEnded, this,
            [this](QVarLengthArray<QPoint> points, f32 size, f32 opacity) {
                if (m_pHost != nullptr)
                    m_pHost->weightDrawEnded(points, size, opacity);
            });
    connect(m_pPreviewLabel, &HDRImageLabel::wheelZoom, this, &HDRImagePreview::wheelZoom);
    connect(m_pPreviewLabel, &HDRImageLabel::moveSignal, this, &HDRImagePreview::updateStatusBar);
    connect(m_pPreviewLabel, &HDRImageLabel::leaveSignal, this, &HDRImagePreview::clearStatusBar);
}

HDRImagePreview::~HDRImagePreview()
{
    if (g_pHDRImagePreview == this)
        g_pHDRImagePreview = nullptr;
    // The state belongs to the caller and outlives the preview. Resetting it keeps readers from
    // using the geometry of a view that no longer exists.
    if (m_pViewArea != nullptr)
        *m_pViewArea = SImagePreviewState();
}

// The tool bar wraps the button in an action, and it is the action's visibility that takes the
// button out of the bar's layout. Callers that hide their button later pass a pointer to receive
// it, the others pass nullptr. The tooltip key must be marked with QT_TR_NOOP at the call, since
// tr() sees only a variable here.
QPushButton* HDRImagePreview::AddToolButton(QToolBar* toolBar, const char* icon, const char* tooltipKey,
                                            QAction** action)
{
    auto* button = new QPushButton(toolBar);
    button->setFixedSize(34, 34);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), QIcon()));
    button->setToolTip(RichToolTip(tr(tooltipKey)));
    QAction* a = toolBar->addWidget(button);
    if (action != nullptr)
        *action = a;
    return button;
}

void HDRImagePreview::BuildMainToolBar(QToolBar* toolBar)
{
    COptions* options = COptions::getInstance();
    // Null when the parent does not implement IImagePreviewHost. The lambdas test for that, so the
    // buttons also work in a preview without a host.
    IImagePreviewHost* host = m_pHost;

    // This spacer and the one at the end both expand, which keeps the controls in the middle of
    // the bar.
    QWidget* spacer = TransparentSpacer();
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolBar->addWidget(spacer);

    // Mode buttons: the host's slot runs first, then the preview's own.
    m_pPreviewModeButton = AddToolButton(toolBar, "PreviewMode", QT_TR_NOOP("Vorschaumodus an/aus"),
                                         &m_pPreviewModeAction);
    m_pPreviewModeButton->setCheckable(true);
    // Set before the connects, so the host is not told of a start value that comes from the
    // options anyway.
    m_pPreviewModeButton->setChecked(options->m_bPreviewMode);
    // Connected to toggled and not to clicked, so changes made with setChecked, as in
    // SetInitialButtonState, reach the host as well.
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, [host](bool b) {
        if (host != nullptr)
            host->previewModeToggled(b);
    });
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &HDRImagePreview::previewModeToggled);

    m_pRealTimeButton = AddToolButton(toolBar, "RealtimeMode", QT_TR_NOOP("Echtzeitberechnung an/aus"), nullptr);
    m_pRealTimeButton->setCheckable(true);
    m_pRealTimeButton->setChecked(options->m_bRealTimeMode);
    connect(m_pRealTimeButton, &QPushButton::toggled, this, [host](bool b) {
        if (host != nullptr)
            host->realTimeModeToggled(b);
    });
    connect(m_pRealTimeButton, &QPushButton::toggled, this, &HDRImagePreview::realTimeModeToggled);

    m_pRefreshButton = AddToolButton(toolBar, "RealtimeModeRefresh", QT_TR_NOOP("neu berechnen"), nullptr);
    // With real time off, the button starts enabled, so a first calculation can be requested.
    // Later toggles of the real time button go through realTimeModeToggled, which disables it.
    m_pRefreshButton->setEnabled(!options->m_bRealTimeMode);
    connect(m_pRefreshButton, &QPushButton::clicked, this, [host] {
        if (host != nullptr)
            host->refreshClicked();
    });
    toolBar->addSeparator();

    m_pDisplayQualityButton = AddToolButton(toolBar, "DisplayQuality", QT_TR_NOOP("Tooltip DisplayQuality"),
                                            &m_pDisplayQualityAction);
    m_pDisplayQualityButton->setCheckable(true);
    m_pDisplayQualityButton->setChecked(true);
    RV_UI_SetDisplayQualityMode(1);
    // clicked comes only from the user or from click(), not from setChecked. Code that sets this
    // button or the limit pixel button therefore has to set the matching RV_UI mode itself.
    connect(m_pDisplayQualityButton, &QPushButton::clicked, this, &HDRImagePreview::updateDisplayQuality);
    toolBar->addSeparator();

    m_pLimitPixelButton = AddToolButton(toolBar, "BorderPixel", QT_TR_NOOP("Grenzpixel anzeigen"),
                                        &m_pLimitPixelAction);
    m_pLimitPixelButton->setCheckable(true);
    m_pLimitPixelButton->setChecked(false);
    m_pLimitPixelButton->hide();
    m_pLimitPixelAction->setVisible(false);
    connect(m_pLimitPixelButton, &QPushButton::clicked, this, &HDRImagePreview::updateShowLimits);
    toolBar->addSeparator();

    m_pActualSizeButton = AddToolButton(toolBar, "Zoom1to1", QT_TR_NOOP("Originalgröße"), nullptr);
    connect(m_pActualSizeButton, &QPushButton::clicked, this, &HDRImagePreview::actualSizeClicked);

    m_pZoomSlider = new HDRSlider(toolBar, tr("Zoomfaktor"), tr("kleiner"), tr("größer"), QStringLiteral("%"),
                                  kZoomMin, kZoomMax, 5, 1, true, QStringLiteral(" "), false);
    // At least 220 pixels, wider where the texts need it (French).
    m_pZoomSlider->setFixedWidth(std::max(220, m_pZoomSlider->sizeHint().width()));
    m_pZoomSlider->SetCenterValueInt(kZoomCentre);
    m_pZoomSlider->SetValueInt(kZoomCentre);
    m_pZoomSlider->SetLiveUpdate(true);
    m_pZoomSlider->SetCenterOnDoubleClick(false);
    toolBar->addWidget(m_pZoomSlider);
    // Connected after the start values are set: sliderValueUpdated leads to resizeLabel, which
    // needs the fit button and the scroll area, and neither exists yet.
    connect(m_pZoomSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::sliderValueUpdated);

    m_pFitButton = AddToolButton(toolBar, "ZoomFit2Screen", QT_TR_NOOP("passende Größe"), nullptr);
    m_pFitButton->setCheckable(true);
    m_pFitButton->setChecked(false);
    connect(m_pFitButton, &QPushButton::clicked, this, &HDRImagePreview::fitToScreenClicked);
    toolBar->addSeparator();

    m_pExtrasButton = AddToolButton(toolBar, "Geometrie", QT_TR_NOOP("Zusatzfunktionen ein-/ausblenden"), nullptr);
    m_pExtrasButton->setCheckable(true);
    // Starts checked so that setChecked(false) at the end of this method is a real change. toggled
    // is sent only for a change, and it is toggled that hides the extras and shows the spacer.
    m_pExtrasButton->setChecked(true);

    // Keeps the room of the extras while they are hidden, as far as the tool
    // bar's row has it: on a narrow screen it gives way (a fixed width would
    // push the bar's controls behind its overflow button).
    m_pFixedSpacer = TransparentSpacer();
    m_pFixedSpacer->setMinimumWidth(0);
    m_pFixedSpacer->setMaximumWidth(kFixedSpacerWidth);
    m_pFixedSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pFixedSpacerAction = toolBar->addWidget(m_pFixedSpacer);

    struct SExtra
    {
        const char* icon;
        const char* key;
        void (HDRImagePreview::*slot)();
    };
    // The position in this table is the index that ExtraButton and ExtraAction take, so a
    // reordered row changes what their callers get.
    static const SExtra kExtras[iEXTRA_COUNT] = {
        {"Mirror", QT_TR_NOOP("horizontal spiegeln"), &HDRImagePreview::updateMirror},
        {"Flip", QT_TR_NOOP("vertikal spiegeln"), &HDRImagePreview::updateFlip},
        {"RotateLeft", QT_TR_NOOP("90 Grad nach links drehen"), &HDRImagePreview::updateRotateLeft},
        {"RotateRight", QT_TR_NOOP("90 Grad nach rechts drehen"), &HDRImagePreview::updateRotateRight},
        {"AlignScroll", QT_TR_NOOP("Align Verschiebung"), &HDRImagePreview::updateAlignScroll},
        {"AlignRotate", QT_TR_NOOP("Align Rotate"), &HDRImagePreview::updateAlignRotate},
        {"AlignZoom", QT_TR_NOOP("Align Zoom"), &HDRImagePreview::updateAlignZoom},
    };
    for (int i = 0; i < iEXTRA_COUNT; ++i)
    {
        // Separates the four functions that go to the host from the three align functions, which
        // are sent out as signals. The separator has no connection to the extras button and stays
        // when the extras are hidden.
        if (i == 4)
            toolBar->addSeparator();
        m_apExtraButton[i] = AddToolButton(toolBar, kExtras[i].icon, kExtras[i].key, &m_apExtraAction[i]);
        connect(m_apExtraButton[i], &QPushButton::clicked, this, kExtras[i].slot);
        // Hiding has to go through the action; hiding just the button would not remove it from the
        // bar.
        connect(m_pExtrasButton, &QPushButton::toggled, m_apExtraAction[i], &QAction::setVisible);
    }
    connect(m_pExtrasButton, &QPushButton::toggled, this, &HDRImagePreview::additionalButtonToggled);

    QWidget* endSpacer = TransparentSpacer();
    endSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolBar->addWidget(endSpacer);

    // The extras start hidden.
    m_pExtrasButton->setChecked(false);
}

void HDRImagePreview::BuildPaintToolBar(QToolBar* toolBar)
{
    m_pBrushTypeBox = new QComboBox(toolBar);
    struct SBrush
    {
        const char* key;
        const char* icon;
        int type;
    };
    // The number in a row is the brush type, stored as the item's data, so the order of the list
    // is free: Raute stands third and has type 3. The row with a null key becomes the separator.
    static const SBrush kBrushes[] = {
        {QT_TR_NOOP("Kreis"), "BrushTypeCircle", 0},      {QT_TR_NOOP("Quadrat"), "BrushTypeSquareSoft", 1},
        {QT_TR_NOOP("Raute"), "BrushTypeRaute", 3},       {QT_TR_NOOP("Rechteck"), "BrushTypeBlock1", 4},
        {QT_TR_NOOP("Rechteck"), "BrushTypeBlock2", 5},   {QT_TR_NOOP("Stab"), "BrushTypeStab1", 8},
        {QT_TR_NOOP("Stab"), "BrushTypeStab2", 9},        {nullptr, nullptr, -1},
        {QT_TR_NOOP("Quadrat"), "BrushTypeSquareHard", 2}, {QT_TR_NOOP("Dreieck"), "BrushTypeDreieck1", 6},
        {QT_TR_NOOP("Dreieck"), "BrushTypeDreieck2", 7},
    };
    for (const SBrush& b : kBrushes)
    {
        if (b.key == nullptr)
            m_pBrushTypeBox->insertSeparator(m_pBrushTypeBox->count());
        else
            m_pBrushTypeBox->addItem(QIcon::fromTheme(QString::fromLatin1(b.icon), QIcon()),
                                     QStringLiteral(" ") + tr(b.key), b.type);
    }
    m_pBrushTypeBox->setToolTip(RichToolTip(tr("Tooltip Brushtype")));
    m_pBrushTypeBox->setFixedHeight(30);
    m_pBrushTypeBox->setMaxVisibleItems(20);
    m_pBrushTypeBox->adjustSize();
    // Fixes the width that adjustSize found for the filled list. It has to come after the items,
    // or longer texts would be cut.
    m_pBrushTypeBox->setFixedWidth(m_pBrushTypeBox->width());
    toolBar->addWidget(m_pBrushTypeBox);
    // Connected after filling, because the first addItem already changes the current index and
    // would otherwise report a brush type.
    connect(m_pBrushTypeBox, &QComboBox::currentIndexChanged, this, &HDRImagePreview::brushTypeIndexChanged);
    toolBar->addSeparator();

    // Builds the opacity and the size slider alike, from 1 to 100 percent with 50 as start and
    // centre value. The lambda needs no this, since tr() is static.
    auto brushSlider = [toolBar](const QString& name, const char* tooltipKey) {
        auto* s = new HDRSlider(toolBar, name, tr("-"), tr("+"), QStringLiteral("%"), 1, 100, 5, 1, false,
                                QStringLiteral("stop:0 #1f1f1f, stop:1 #dfdfdf"), false);
        s->setFixedWidth(170);
        s->setToolTip(RichToolTip(tr(tooltipKey)));
        s->SetCenterValueInt(50);
        s->SetValueInt(50);
        return s;
    };
    m_pBrushOpacitySlider = brushSlider(tr("Deckkraft"), QT_TR_NOOP("tooltip m_pBrushOpacitySlider"));
    toolBar->addWidget(m_pBrushOpacitySlider);
    connect(m_pBrushOpacitySlider, &HDRSlider::valueUpdated, this,
            &HDRImagePreview::brushOpacitySliderValueUpdated);
    toolBar->addSeparator();

    m_pBrushSlider = brushSlider(tr("Brushsize"), QT_TR_NOOP("tooltip m_pBrushSlider"));
    // The host's actions for a smaller and a larger brush go on either side of the slider.
    // addAction does not take ownership, so they stay the host's; without them the slider stands
    // alone.
    if (m_pHost != nullptr && m_pHost->PaintSizeMinusAction() != nullptr)
        toolBar->addAction(m_pHost->PaintSizeMinusAction());
    toolBar->addWidget(m_pBrushSlider);
    if (m_pHost != nullptr && m_pHost->PaintSizePlusAction() != nullptr)
        toolBar->addAction(m_pHost->PaintSizePlusAction());
    connect(m_pBrushSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::brushSliderValueUpdated);
    toolBar->addSeparator();

    m_pWeightZeroButton = AddToolButton(toolBar, "MergeSliderZero", QT_TR_NOOP("m_pWeightZeroButton"), nullptr);
    connect(m_pWeightZeroButton, &QPushButton::clicked, this, &HDRImagePreview::weightZeroClicked);
    m_pWeightSlider = new HDRSlider(toolBar, tr("Weight blending"), tr("zero"), tr("full"), QStringLiteral("%"), 0,
                                    100, 5, 1, false,
                                    QStringLiteral("stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000"),
                                    false);
    m_pWeightSlider->setFixedWidth(230);
    m_pWeightSlider->setToolTip(RichToolTip(tr("m_pWeightSlider")));
    m_pWeightSlider->SetCenterValueInt(0);
    m_pWeightSlider->SetValueInt(0);
    toolBar->addWidget(m_pWeightSlider);
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::weightSliderValueUpdated);
    m_pWeightFullButton = AddToolButton(toolBar, "MergeSliderRGB", QT_TR_NOOP("m_pWeightFullButton"), nullptr);
    connect(m_pWeightFullButton, &QPushButton::clicked, this, &HDRImagePreview::weightFullClicked);

    QWidget* spacer = TransparentSpacer();
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolBar->addWidget(spacer);
}

// The label indexes are fixed and used by updateStatusBar and clearStatusBar: 0 file and picture
// size, 1 camera, 2 the word for position, 3 the coordinates, 4 to 6 red, green and blue, 7 the
// colour swatch. Labels 0 and 1 are on the left, the rest on the right.
void HDRImagePreview::BuildStatusBar(QWidget* statusBar)
{
    auto* row = new QHBoxLayout(statusBar);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = new QHBoxLayout();
    auto* indent = new QLabel(statusBar);
    indent->setFixedWidth(4);
    left->addWidget(indent);
    for (int i = 0; i < iSTATUS_LABELS; ++i)
        m_apStatusLabel[i] = new QLabel(statusBar);
    m_apStatusLabel[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_apStatusLabel[0]->setMinimumWidth(20);
    m_apStatusLabel[1]->setMinimumWidth(20);
    left->addWidget(m_apStatusLabel[0]);
    left->addWidget(m_apStatusLabel[1]);
    row->addLayout(left);
    row->setAlignment(left, Qt::AlignLeft | Qt::AlignVCenter);

    auto* right = new QHBoxLayout();
    m_apStatusLabel[2]->setAlignment(Qt::AlignRight);
    m_apStatusLabel[2]->setMinimumWidth(20);
    m_apStatusLabel[3]->setAlignment(Qt::AlignRight);
    m_apStatusLabel[3]->setMinimumWidth(70);
    right->addWidget(m_apStatusLabel[2]);
    right->addWidget(m_apStatusLabel[3]);
    for (int i = 4; i < iSTATUS_LABELS; ++i)
    {
        m_apStatusLabel[i]->setAlignment(Qt::AlignRight);
        m_apStatusLabel[i]->setFixedSize(25, 20);
        right->addWidget(m_apStatusLabel[i]);
    }
    row->addLayout(right);
    row->setAlignment(right, Qt::AlignRight | Qt::AlignVCenter);
}

// --- display ---------------------------------------------------------------

void HDRImagePreview::SetPixmap(QPixmap const& pixmap)
{
    // The size and scroll position must be read before the new picture goes in, because
    // resizeLabel(false) centres the view. They are put back when the label ends up the same size,
    // so a recalculated picture does not jump; a picture of another size is shown centred.
    const QSize oldSize = m_pPreviewLabel->size();
    const int oldX = m_pScrollArea->horizontalScrollBar()->value();
    const int oldY = m_pScrollArea->verticalScrollBar()->value();
    const int oldMaxX = m_pScrollArea->horizontalScrollBar()->maximum();
    const int oldMaxY = m_pScrollArea->verticalScrollBar()->maximum();

    m_iPictureWidth = pixmap.width();
    m_iPictureHeight = pixmap.height();
    m_pPreviewLabel->setPixmap(pixmap);

    // The background colour can change with the picture, so the frame is updated again in the mode
    // it already has.
    for (int i = 0; i < 3; ++i)
        m_aucAmbientColor[i] = IExposure::sm_pbBackgroundColor[i];
    updateFrameColor(m_bAmbientFrame);
    resizeLabel(false);
    if (m_pPreviewLabel->size() == oldSize)
    {
        m_pScrollArea->horizontalScrollBar()->setValue(oldX);
        m_pScrollArea->verticalScrollBar()->setValue(oldY);
        // A hidden view shows the kept position when it appears.
        if (m_afPendingScroll[0] >= 0.0f)
        {
            // resizeLabel has just stored 0.5 for the hidden view; this replaces it with the old
            // relative position. An old value of 300 with a maximum of 400 gives 0.75. A maximum
            // of 0 has no position, so the middle is taken.
            m_afPendingScroll[0] = oldMaxX >= 1 ? float(oldX) / float(oldMaxX) : 0.5f;
            m_afPendingScroll[1] = oldMaxY >= 1 ? float(oldY) / float(oldMaxY) : 0.5f;
        }
    }
    m_bCleared = false;
    // Every new picture counts as no histogram. A caller showing one must call
    // SetIsHistogram(true) after SetPixmap; called before it, the flag would be lost here.
    m_bIsHistogram = false;
}

void HDRImagePreview::Clear()
{
    m_pPreviewLabel->clear();
    m_pPreviewLabel->adjustSize();
    m_pZoomSlider->SetToCenterValue();
    m_pFitButton->setChecked(false);
    m_pWeightSlider->SetToCenterValue();
    clearStatusBar();
    m_bCleared = true;
}

void HDRImagePreview::FitToScreen()
{
    fitToScreenClicked();
    // Checked last, because sliderValueUpdated unchecks the button if moving the slider leads
    // there. setChecked does not send clicked, so the picture is not fitted a second time.
    m_pFitButton->setChecked(true);
}

// Fits the view on a change in either direction, since a histogram and a photo rarely share a
// useful zoom. Setting the same value again leaves zoom and position alone.
void HDRImagePreview::SetIsHistogram(bool b)
{
    if (b != m_bIsHistogram)
        fitToScreenClicked();
    m_bIsHistogram = b;
}

void HDRImagePreview::SetDisplayText(QString text)
{
    m_sDisplayText = text;
}

void HDRImagePreview::EnableShowHeatmap() {}

void HDRImagePreview::DisableShowHeatmap() {}

// Scrolls so that the relative point (x, y) of the picture, 0 to 1 on both axes, comes to the
// middle of the view, as far as the edges allow.
void HDRImagePreview::MoveToPosition(float x, float y)
{
    // Otherwise a range change arriving later would put the old remembered position back over this
    // one.
    ClearPendingScroll();
    QScrollBar* hs = m_pScrollArea->horizontalScrollBar();
    QScrollBar* vs = m_pScrollArea->verticalScrollBar();
    const int mx = hs->maximum();
    const int my = vs->maximum();
    const float vw = float(m_pScrollArea->width());
    const float vh = float(m_pScrollArea->height());
    if (mx > 0)
    {
        // Example: a view of 500 pixels and a maximum of 1500 mean a picture 2000 wide, and kx is
        // 2000 / 1500. For x = 0.25 the clamped value is about 0.167 and the scroll value about
        // 250, so the view covers 250 to 750 with pixel 500 in the middle. For x = 0.1 the result
        // is below 0 and is clamped to the left edge. A maximum of 0 is left out, as it would
        // divide by zero.
        const float kx = (vw + float(mx)) / float(mx);
        hs->setValue(int(float(mx) * std::clamp((x - 0.5f) * kx + 0.5f, 0.0f, 1.0f)));
    }
    if (my > 0)
    {
        const float ky = (vh + float(my)) / float(my);
        vs->setValue(int(float(my) * std::clamp((y - 0.5f) * ky + 0.5f, 0.0f, 1.0f)));
    }
}

void HDRImagePreview::updateFrameColor(bool bAmbient)
{
    QString style;
    if (bAmbient)
        style = QStringLiteral("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: rgb(%1, %2, %3); }")
                    .arg(m_aucAmbientColor[0])
                    .arg(m_aucAmbientColor[1])
                    .arg(m_aucAmbientColor[2]);
    else
        style = QStringLiteral("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: #STYLE_BACKGROUND; }");
    style = GUI::ReplaceStyleSheetCodes(style, 2147483647);
    // Setting a style sheet makes Qt restyle the widget even when the text is the same, and
    // SetPixmap comes here for every picture, so an unchanged sheet is left out.
    if (m_pScrollArea->styleSheet() != style)
        m_pScrollArea->setStyleSheet(style);
    // Remembered so that SetPixmap can apply the same kind of frame again with the new colour.
    m_bAmbientFrame = bAmbient;
}

// --- zoom ------------------------------------------------------------------

int HDRImagePreview::GetZoomValue() const
{
    return m_pZoomSlider->GetValueInt();
}

QSize HDRImagePreview::GetViewSize() const
{
    return m_pScrollArea->size();
}

// Moves just the slider. The label follows when resizeLabel reads the zoom back from it, so
// callers call that next, and the value the slider ends up with is the one that counts.
void HDRImagePreview::SetZoom(int zoom)
{
    m_pZoomSlider->SetValueInt(zoom);
}

// Gives the label the size for the current zoom and then sets the scroll position: at the same
// relative place with bKeepScrollBarPos, else in the middle. The ratios have to be read before the
// resize, which changes the ranges. A value of 300 with a maximum of 600 gives 0.5; if the maximum
// then grows to 1400, the new value is 700.
void HDRImagePreview::resizeLabel(bool bKeepScrollBarPos)
{
    QScrollBar* hs = m_pScrollArea->horizontalScrollBar();
    QScrollBar* vs = m_pScrollArea->verticalScrollBar();
    const bool visible = m_pScrollArea->isVisible();
    float rx = 0.5f;
    float ry = 0.5f;
    if (bKeepScrollBarPos)
    {
        rx = hs->maximum() >= 1 ? float(hs->value()) / float(hs->maximum()) : 0.5f;
        ry = vs->maximum() >= 1 ? float(vs->value()) / float(vs->maximum()) : 0.5f;
        // A hidden view's scroll bars are stale: keep the position still waiting.
        if (!visible && m_afPendingScroll[0] >= 0.0f)
        {
            rx = m_afPendingScroll[0];
            ry = m_afPendingScroll[1];
        }
    }
    // A negative size means there is no picture to scale, so the label and the remembered position
    // stay as they are.
    if (m_iPictureWidth < 0 || m_iPictureHeight < 0)
        return;
    const float z = float(m_pZoomSlider->GetValueInt()) / 100.0f;
    // Fractions are cut off: a width of 1001 at 33% becomes 330.
    m_pPreviewLabel->resize(int(float(m_iPictureWidth) * z), int(float(m_iPictureHeight) * z));
    hs->setValue(int(float(hs->maximum()) * rx));
    vs->setValue(int(float(vs->maximum()) * ry));
    // While the view is hidden its scroll ranges follow only when it is shown:
    // the relative position is applied again as the ranges arrive.
    if (visible)
        ClearPendingScroll();
    else
    {
        m_afPendingScroll[0] = rx;
        m_afPendingScroll[1] = ry;
    }
}

// Real positions lie between 0 and 1, so -1 marks that none is waiting. Both axes are set and
// cleared together, which is why testing axis 0 is enough elsewhere.
void HDRImagePreview::ClearPendingScroll()
{
    m_afPendingScroll[0] = m_afPendingScroll[1] = -1.0f;
}

// The position is not cleared after use, because a range can change several times while a view is
// being laid out and the last change has to win. It goes when a visible view is resized, dragged
// or moved with MoveToPosition.
void HDRImagePreview::ApplyPendingScroll(int axis)
{
    if (m_afPendingScroll[axis] < 0.0f)
        return;
    QScrollBar* bar = axis == 0 ? m_pScrollArea->horizontalScrollBar() : m_pScrollArea->verticalScrollBar();
    bar->setValue(int(float(bar->maximum()) * m_afPendingScroll[axis]));
}

void HDRImagePreview::zoomInClicked()
{
    const int z = m_pZoomSlider->GetValueInt();
    // Goes to the next multiple of 25: 60 becomes 75, and 75 becomes 100.
    SetZoom((z / 25 + 1) * 25);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::zoomOutClicked()
{
    const int z = m_pZoomSlider->GetValueInt();
    // Goes to the multiple of 25 below: 60 becomes 50 by the rounding alone, while 75 is already a
    // multiple and needs the extra step to reach 50.
    int nz = (z / 25) * 25;
    if (z % 25 == 0)
        nz -= 25;
    SetZoom(nz);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::actualSizeClicked()
{
    SetZoom(m_pZoomSlider->GetCenterValueInt());
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::sliderValueUpdated()
{
    // A zoom chosen by hand ends the fitted state, or the next resize of the view would replace
    // it.
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::fitToScreenClicked()
{
    const float vw = float(m_pScrollArea->width());
    const float vh = float(m_pScrollArea->height());
    const float pw = float(m_iPictureWidth);
    const float ph = float(m_iPictureHeight);
    // Nothing to fit before the first picture or while the view has no size.
    if (pw <= 0.0f || ph <= 0.0f || vw <= 0.0f || vh <= 0.0f)
        return;
    // Compares the proportions to find the side that limits the size. A view of 800 x 600 (1.33)
    // and a picture of 4000 x 2000 (2.0) make the width decide: f = 800 / 4000 = 0.2. The factor
    // 99 instead of 100 keeps the picture slightly smaller than the view, here 19% or 760 x 380.
    const float f = (vw / vh >= pw / ph) ? vh / ph : vw / pw;
    SetZoom(int(f * 99.0f));
    resizeLabel(false);
}

void HDRImagePreview::fitToScreenResize()
{
    // The checked button stands for "keep fitted", so the picture follows the view's size until
    // another zoom control unchecks it.
    if (m_pFitButton->isChecked())
        fitToScreenClicked();
}

// Zooms by about a tenth up or down and leaves the fitted state. Just the sign of iDelta matters:
// a delta of 360 is still one step.
void HDRImagePreview::wheelZoom(qint32 iDelta, QPoint iPos)
{
    const float s = float(iDelta) / 120.0f;
    const int z = m_pZoomSlider->GetValueInt();
    int nz = z;
    if (s > 0.0f)
    {
        nz = int(double(z) * 1.101);
        // At small values the tenth is lost when the fraction is cut off: 8 * 1.101 is 8.8 and
        // gives 8 again, so one percent is added to get on to 9.
        if (nz == z)
            nz = z + 1;
    }
    else if (s < 0.0f)
    {
        nz = int(float(z) * 0.9090909f);
        if (nz == z)
            nz = z - 1;
    }
    SetZoom(nz);
    m_pFitButton->setChecked(false);
    resizeLabel(true);

    if (m_pHost != nullptr && Series() != nullptr)
    {
        unsigned int w = 0;
        unsigned int h = 0;
        WorkingSize(Series(), &w, &h);
        // iPos is a pixel of the shown picture; adding 0.5 aims at the middle of that pixel. In a
        // picture 1000 pixels wide, pixel 0 gives 0.0005 and pixel 999 gives 0.9995.
        if (w > 0 && h > 0)
            m_pHost->UpdateRadarLabel((float(iPos.x()) + 0.5f) / float(w), (float(iPos.y()) + 0.5f) / float(h));
    }
}

void HDRImagePreview::cursorDrag(qint32 iDeltaX, qint32 iDeltaY, quint32 uiScrollStartX, quint32 uiScrollStartY)
{
    // The user's drag overrides a position still waiting for a range change.
    ClearPendingScroll();
    // The sum is made in 64 bits with sign. From a start of 10, a delta of -30 gives -20, which
    // the scroll bar limits to its minimum; in unsigned arithmetic it would wrap to a huge number.
    m_pScrollArea->horizontalScrollBar()->setValue(int(qint64(uiScrollStartX) + iDeltaX));
    m_pScrollArea->verticalScrollBar()->setValue(int(qint64(uiScrollStartY) + iDeltaY));
}

void HDRImagePreview::doubleClick()
{
    // Switches between fitted and actual size. click() is used so that the buttons' own slots run
    // and the checkable fit button changes its state, as if the user had pressed it.
    if (m_pFitButton->isChecked())
        m_pActualSizeButton->click();
    else
        m_pFitButton->click();
}

// The right button's press shows the source picture and its release the result. Both go through
// SetPixmap, so the scroll position stays when the two have the same size.
void HDRImagePreview::OnSwapImage(bool bSource)
{
    if (m_pHost == nullptr)
        return;
    const QPixmap pixmap = bSource ? m_pHost->GetSourceImage() : m_pHost->GetResultImage();
    // Without a picture for that stage the current one stays.
    if (!pixmap.isNull())
        SetPixmap(pixmap);
}

void HDRImagePreview::PublishViewGeometry()
{
    if (m_pViewArea == nullptr)
        return;
    // The rectangle is relative to the preview widget. QRect's right() and bottom() are the last
    // pixels inside, so a left of 0 and a width of 800 give a right of 799.
    const QRect r = m_pScrollArea->geometry();
    m_pViewArea->m_iScrollAreaLeft = r.left();
    m_pViewArea->m_iScrollAreaTop = r.top();
    m_pViewArea->m_iScrollAreaRight = r.right();
    m_pViewArea->m_iScrollAreaBottom = r.bottom();
}

// --- mode buttons and the recompute rule ------------------------------------

void HDRImagePreview::SetButtonIconsByState()
{
    m_pPreviewModeButton->setIcon(QIcon::fromTheme(
        m_pPreviewModeButton->isChecked() ? QStringLiteral("PreviewMode") : QStringLiteral("PreviewMode_off"),
        QIcon()));
    m_pRealTimeButton->setIcon(QIcon::fromTheme(
        m_pRealTimeButton->isChecked() ? QStringLiteral("RealtimeMode") : QStringLiteral("RealtimeMode_off"),
        QIcon()));
}

// If real time was off, setChecked sends toggled, so the host hears of that change too. Switching
// preview mode off leaves real time as it is.
void HDRImagePreview::previewModeToggled(bool bEnabled)
{
    // Preview mode always runs in real time.
    if (bEnabled)
        m_pRealTimeButton->setChecked(true);
    SetButtonIconsByState();
}

void HDRImagePreview::realTimeModeToggled(bool)
{
    // Disabled in both directions: with real time on nothing waits for a refresh, and just after
    // switching it off nothing has changed yet. The next change enables the button through
    // SetRefreshButtonEnabled(true).
    m_pRefreshButton->setEnabled(false);
    SetButtonIconsByState();
}

// Called with true when something has changed that needs a new calculation. Besides enabling the
// button it therefore tells the host, which makes saving possible, counts the change and updates
// the title. The timeline selection is cleared once the count returned is above 2.
void HDRImagePreview::SetRefreshButtonEnabled(bool bEnable)
{
    if (bEnable && m_pHost != nullptr)
    {
        m_pHost->EnableSaveProjectAction();
        if (m_pHost->IncrementChangeCount() > 2)
            m_pHost->ClearTimelineSelection();
        m_pHost->updateWindowTitle();
    }
    // The ignore flag holds back just the button's state, not the reports to the host. It lasts
    // for one call and is used up even when that call passes false.
    if (!m_bNextRefreshButtonEnabledIgnore)
        m_pRefreshButton->setEnabled(bEnable);
    m_bNextRefreshButtonEnabledIgnore = false;
}

void HDRImagePreview::SetNextRefreshButtonEnabledIgnore(bool bIgnore)
{
    m_bNextRefreshButtonEnabledIgnore = bIgnore;
}

bool HDRImagePreview::GetRefreshButtonEnabled() const
{
    return m_pRefreshButton->isEnabled();
}

void HDRImagePreview::SetInitialButtonState()
{
    COptions* options = COptions::getInstance();
    m_pPreviewModeButton->show();
    m_pPreviewModeAction->setVisible(true);
    // setChecked sends toggled where the state differs, so the host's slots for the two modes can
    // run here.
    m_pPreviewModeButton->setChecked(options->m_bPreviewMode);
    m_pRealTimeButton->setChecked(options->m_bRealTimeMode);
    // Must come after both setChecked calls, since realTimeModeToggled disables the refresh button
    // and would undo this.
    m_pRefreshButton->setEnabled(!options->m_bRealTimeMode);
    m_pFitButton->setChecked(false);
    m_pDisplayQualityButton->setChecked(true);
    m_pDisplayQualityButton->show();
    m_pDisplayQualityAction->setVisible(true);
    // This button and the limit pixel button act on clicked, which setChecked does not send, so
    // the modes are set directly to match.
    RV_UI_SetDisplayQualityMode(1);
    m_pLimitPixelButton->setChecked(false);
    RV_UI_SetLimitPixelMode(0);
    m_pLimitPixelButton->hide();
    m_pLimitPixelAction->setVisible(false);
}

void HDRImagePreview::SetPreviewButtonVisible(bool b)
{
    m_pPreviewModeButton->setVisible(b);
    m_pPreviewModeAction->setVisible(b);
}

bool HDRImagePreview::IsPreviewButtonVisible() const
{
    // The action is asked and not the button, because a button also counts as invisible while its
    // window is hidden.
    return m_pPreviewModeAction->isVisible();
}

void HDRImagePreview::EnableShowLimits()
{
    m_pLimitPixelButton->show();
    m_pLimitPixelAction->setVisible(true);
}

// Also switches the display of limit pixels off, as a hidden button would leave the user no way to
// do it. EnableShowLimits just brings the button back and leaves the mode off.
void HDRImagePreview::DisableShowLimits()
{
    m_pLimitPixelButton->setChecked(false);
    RV_UI_SetLimitPixelMode(0);
    m_pLimitPixelButton->hide();
    m_pLimitPixelAction->setVisible(false);
}

void HDRImagePreview::updateDisplayQuality()
{
    RV_UI_SetDisplayQualityMode(m_pDisplayQualityButton->isChecked() ? 1 : 0);
    // paintEvent reads the mode, so repainting is enough to show the other scaling; nothing is
    // calculated again.
    m_pPreviewLabel->repaint();
}

void HDRImagePreview::updateShowLimits()
{
    const bool on = m_pLimitPixelButton->isChecked();
    // Set before the signal at the end, so its receivers already find the new mode. The use is
    // counted when the display is switched on, not when it is switched off.
    RV_UI_SetLimitPixelMode(on ? 1 : 0);
    if (on && m_pHost != nullptr)
        m_pHost->CountUsage(QStringLiteral("m_iBorderPixelViewed"), 1);
    emit showLimitsClicked();
}

void HDRImagePreview::updateShowHeatmap() {}

void HDRImagePreview::updateMirror()
{
    if (m_pHost != nullptr)
        m_pHost->Mirror();
}

void HDRImagePreview::updateFlip()
{
    if (m_pHost != nullptr)
        m_pHost->Flip();
}

void HDRImagePreview::updateRotateLeft()
{
    if (m_pHost != nullptr)
        m_pHost->RotateLeft();
}

void HDRImagePreview::updateRotateRight()
{
    if (m_pHost != nullptr)
        m_pHost->RotateRight();
}

void HDRImagePreview::updateAlignScroll()
{
    emit alignScrollClicked();
}

void HDRImagePreview::updateAlignRotate()
{
    emit alignRotateClicked();
}

void HDRImagePreview::updateAlignZoom()
{
    emit alignZoomClicked();
}

void HDRImagePreview::updateAlignDetail() {}

void HDRImagePreview::updateAlignMikro() {}

void HDRImagePreview::additionalButtonToggled(bool bChecked)
{
    // The spacer is there exactly when the extras are not, so the controls before them shift as
    // little as the bar's width allows.
    m_pFixedSpacerAction->setVisible(!bChecked);
}

QAction* HDRImagePreview::ExtraAction(int i) const
{
    return (i >= 0 && i < iEXTRA_COUNT) ? m_apExtraAction[i] : nullptr;
}

QPushButton* HDRImagePreview::ExtraButton(int i) const
{
    return (i >= 0 && i < iEXTRA_COUNT) ? m_apExtraButton[i] : nullptr;
}

// --- weight painting controls ------------------------------------------------

void HDRImagePreview::EnablePaintMode(bool bEnable, QCursor cursor, float fSize, float fOpacity,
                                      unsigned int uiRed, unsigned int uiGreen, unsigned int uiBlue)
{
    // The scroll area and the label each have their own paint flag and must be switched together:
    // the area stops panning and changing the cursor, while the label starts collecting strokes.
    // With only one of them set, a drag would both paint and pan, or do neither.
    m_pScrollArea->SetPaintMode(bEnable);
    m_pScrollArea->setCursor(bEnable ? cursor : HDRCursor::OpenHand);
    m_pPreviewLabel->SetPaintMode(bEnable, fSize, fOpacity, uiRed, uiGreen, uiBlue);
}

float HDRImagePreview::GetBrushSliderValue() const
{
    return m_pBrushSlider->GetValueF();
}

float HDRImagePreview::GetBrushOpacitySliderValue() const
{
    return m_pBrushOpacitySlider->GetValueF();
}

float HDRImagePreview::GetWeightSliderValue() const
{
    return m_pWeightSlider->GetValueF();
}

void HDRImagePreview::weightZeroClicked()
{
    m_pWeightSlider->SetValueF(0.0f);
    // Called directly, so weightSliderUpdated goes out for a click without relying on the slider
    // to report a value set by code.
    weightSliderValueUpdated();
}

void HDRImagePreview::weightFullClicked()
{
    m_pWeightSlider->SetValueF(1.0f);
    weightSliderValueUpdated();
}

void HDRImagePreview::brushTypeIndexChanged()
{
    // Takes the type from the item's data and not from its position, which differs because of the
    // separator and the order of the list.
    RV_UI_SetBrushTypeMode(m_pBrushTypeBox->currentData().toInt());
}

void HDRImagePreview::weightSliderValueUpdated()
{
    emit weightSliderUpdated();
}

void HDRImagePreview::brushOpacitySliderValueUpdated()
{
    emit brushOpacitySliderUpdated();
}

void HDRImagePreview::brushSliderValueUpdated()
{
    emit brushSliderUpdated();
}

// --- status bar ----------------------------------------------------------------

CExposureSeries* HDRImagePreview::Series() const
{
    // Asked of the host each time and not kept, since the series can change or be missing; callers
    // test for null.
    return m_pHost != nullptr ? m_pHost->PreviewSeries() : nullptr;
}

QLabel* HDRImagePreview::StatusLabel(int i) const
{
    return (i >= 0 && i < iSTATUS_LABELS) ? m_apStatusLabel[i] : nullptr;
}

// Runs for every mouse move over the picture. pos is a pixel of the shown picture, which can be
// the smaller preview, while the size and the coordinates in the status bar refer to the full
// picture. Without a series the bar stays as it is.
void HDRImagePreview::updateStatusBar(QPoint pos, QRgb rgb)
{
    CExposureSeries* series = Series();
    if (series == nullptr)
        return;
    const unsigned int w = series->m_uiWidth;
    const unsigned int h = series->m_uiHeight;
    const CExposure* master = series->m_pMaster;

    // The number the program's language's way ("0,39" in German).
    const QString mp = QStringLiteral(" (") +
                       QLocale().toString(double(float(double(w) * double(h)) / 1000000.0f), 'f', 2) +
                       QLatin1Char(' ') + tr("Abkürzung Megapixel") + QStringLiteral(")");
    const QString size = QStringLiteral("%1x%2 ").arg(w).arg(h) + tr("Pixel") + mp;
    // Without an ISO value and a camera model just the size is shown, and the file path is left
    // out too. A negative ISO value means it is not known.
    if (master == nullptr || (master->m_iISOSpeedRatings < 0 && master->m_sCameraModel.isEmpty()))
    {
        m_apStatusLabel[0]->setText(size);
        m_apStatusLabel[1]->setText(QString());
    }
    else
    {
        QString file = master->m_sFilePath;
        // The path is the master's, and the number counts the other exposures: a series of three
        // shows (+2).
        if (series->m_vExposures.size() > 1)
            file += QStringLiteral(" (+%1)").arg(series->m_vExposures.size() - 1);
        m_apStatusLabel[0]->setText(file + QStringLiteral(" - ") + size);
        QString camera;
        if (master->m_iISOSpeedRatings >= 0)
            camera += QStringLiteral(" - ") + tr("ISO") + QStringLiteral(" %1").arg(master->m_iISOSpeedRatings);
        if (!master->m_sCameraModel.isEmpty())
            camera += QStringLiteral(" - ") + master->m_sCameraModel;
        m_apStatusLabel[1]->setText(camera);
    }
    m_apStatusLabel[2]->setText(tr("Position"));

    unsigned int ww = 0;
    unsigned int wh = 0;
    WorkingSize(series, &ww, &wh);
    // Goes through a relative position, so the preview's pixels can be shown as full-size ones: in
    // a preview 1000 wide of a picture 5000 wide, x = 10 gives 0.0105 and, with s = 1, the
    // coordinate 52. A zero working size gives 0 instead of a division by zero.
    const float fx = ww > 0 ? (float(pos.x()) + 0.5f) / float(ww) : 0.0f;
    const float fy = wh > 0 ? (float(pos.y()) + 0.5f) / float(wh) : 0.0f;
    const float s = float(RV_UI_GetImageSizeMode());
    m_apStatusLabel[3]->setText(QStringLiteral("(%1,%2)")
                                    .arg(int(s * float(w) * fx))
                                    .arg(int(s * float(h) * fy)) +
                                QStringLiteral(" -"));

    const int r = qRed(rgb);
    const int g = qGreen(rgb);
    const int b = qBlue(rgb);
    // The channels in their colours, lightened or darkened until they read
    // on the status line of the theme in force.
    static const QColor kChannelColours[3] = {QColor(0xff, 0x3f, 0x3f), QColor(0x3f, 0xff, 0x3f),
                                              QColor(0x4f, 0x4f, 0xff)};
    const QColor background = HDRTheme::PlaceholderColour("STYLE_BACKGROUND");
    const int channels[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
    {
        const QColor colour = background.isValid() ? HDRTheme::ReadableColour(kChannelColours[i], {background},
                                                                               HDRTheme::dMIN_CONTRAST + 0.1)
                                                   : kChannelColours[i];
        m_apStatusLabel[4 + i]->setText(QString::number(channels[i]));
        // The colours change just with the theme, so on most moves the sheet is the same, and
        // leaving it unset saves restyling the label.
        GUI::SetStyleSheetIfChanged(m_apStatusLabel[4 + i],
                                    QStringLiteral("QLabel { color: %1; }").arg(colour.name()));
    }
    // The swatch shows the pixel itself, so its colour is not adjusted for contrast as the
    // numbers' colours are.
    m_apStatusLabel[7]->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(%1, %2, %3); border: 1px solid; border-color: #6f6f7f; }")
            .arg(r)
            .arg(g)
            .arg(b));

    if (m_pHost != nullptr)
        m_pHost->UpdateRadarLabel(fx, fy);
}

void HDRImagePreview::clearStatusBar()
{
    // The seven text labels lose their text, but the channel labels keep their colours for the
    // next move. The swatch has no text; removing its style sheet takes away both colour and
    // border.
    for (int i = 0; i < 7; ++i)
        m_apStatusLabel[i]->setText(QString());
    m_apStatusLabel[7]->setStyleSheet(QString());
}
