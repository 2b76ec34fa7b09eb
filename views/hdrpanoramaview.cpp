// HDRPanoramaView and its scroll area and picture label (see
// hdrpanoramaview.h).
#include "views/hdrpanoramaview.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_panoramaview.h"
#include "services/hdrfolders.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/hdrcursor.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace
{
constexpr float fHALF_PI = 1.5707963f;

QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
}  // namespace

// ---------------------------------------------------------------------------
// panoviewQScrollArea and panoviewQLabel

void panoviewQScrollArea::mousePressEvent(QMouseEvent* e)
{
    // Stays fixed for the whole drag, so cursorDrag reports the distance from the press point and
    // not the step since the last move.
    m_PressPos = e->position().toPoint();
    QScrollArea::mousePressEvent(e);
}

void panoviewQScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    Q_EMIT cursorDrag(m_PressPos.x() - p.x(), m_PressPos.y() - p.y());
    QScrollArea::mouseMoveEvent(e);
}

void panoviewQScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    QScrollArea::mouseReleaseEvent(e);
}

// The base class is not called, so the wheel never scrolls the area. While the left button is held
// the wheel is ignored, which keeps zooming out of a drag.
void panoviewQScrollArea::wheelEvent(QWheelEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        Q_EMIT wheelZoom(e->angleDelta().y());
}

void panoviewQScrollArea::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
}

// Replaces QLabel's painting: the pixmap is stretched over the whole label, and its pixels
// overwrite the background without blending.
void panoviewQLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(0, 0, width(), height()), shown, shown.rect());
}

// ---------------------------------------------------------------------------
// HDRPanoramaView

QSize HDRPanoramaView::ViewSizeForScreen(QSize screen)
{
    float f = 0.8f;
    int w = 0, h = 0;
    for (int i = 0; i < 15; ++i)
    {
        w = ((int)(f * (float)screen.width())) / 32 * 32;
        h = ((int)(f * (float)screen.width() * 0.5f)) / 32 * 32;
        if (h < screen.height())
            break;
        f -= 0.05f;
    }
    return QSize(w, h);
}

QString HDRPanoramaView::SettingsPath()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("panorama.ini");
}

HDRPanoramaView::HDRPanoramaView(QWidget* parent, QSize screen) : HDRInfoDialog(parent)
{
    // Null when the parent does not implement the interface; calcView() then renders nothing until
    // SetHost() supplies a host.
    m_pHost = dynamic_cast<IViewWindowHost*>(parent);
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize view = ViewSizeForScreen(screen);
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();

    setWindowTitle(tr("Panorama Viewer"));
    auto* layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    MainLayout()->addLayout(layout);

    m_pScrollArea = new panoviewQScrollArea(this);
    layout->addWidget(m_pScrollArea);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setCursor(HDRCursor::DragDirection);
    // The label has exactly the area's size, so there is nothing to scroll.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pScrollArea->setMouseTracking(true);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    connect(m_pScrollArea, &panoviewQScrollArea::wheelZoom, this, &HDRPanoramaView::wheelZoom);
    connect(m_pScrollArea, &panoviewQScrollArea::cursorDrag, this, &HDRPanoramaView::cursorDrag);

    m_pLabel = new panoviewQLabel(m_pScrollArea);
    m_pLabel->setMouseTracking(false);
    m_pScrollArea->setWidget(m_pLabel);
    m_pLabel->setScaledContents(true);
    m_pLabel->setFixedSize(m_iViewWidth, m_iViewHeight);

    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    // Adds each button to the row as it is made, so the order of the calls below is the order on
    // screen.
    auto makeButton = [&](const QString& text, const char* icon, QSize size, bool checkable, const QString& tip,
                          Qt::Alignment align) {
        auto* b = new QPushButton(text, this);
        if (icon)
            b->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
        b->setFixedSize(size);
        b->setCheckable(checkable);
        b->setChecked(false);
        b->setToolTip(richToolTip(tip));
        row->addWidget(b, 0, align);
        return b;
    };
    m_pResetButton = makeButton(tr("Panorama Reset"), nullptr, QSize(106, 34), false,
                                tr("tooltip Panoramaview reset"), Qt::AlignLeft | Qt::AlignBottom);
    m_pInvertVButton = makeButton(QString(), "MouseInvertVertikal", QSize(34, 34), true,
                                  tr("tooltip Panoramaview MouseVertikalInvert"), Qt::AlignRight | Qt::AlignBottom);
    m_pInvertHButton = makeButton(QString(), "MouseInvertHorizontal", QSize(34, 34), true,
                                  tr("tooltip Panoramaview MouseHorizontalInvert"), Qt::AlignLeft | Qt::AlignBottom);
    m_pAutoButton = makeButton(tr("Panorama Automatic"), nullptr, QSize(106, 34), true,
                               tr("tooltip Panoramaview automatic"), Qt::AlignLeft | Qt::AlignBottom);
    m_pExitButton = makeButton(tr("Panorama Exit"), nullptr, QSize(106, 34), false,
                               tr("tooltip Panoramaview verlassen"), Qt::AlignRight | Qt::AlignBottom);
    // clicked() arrives after a checkable button has changed state, so the slots can read
    // isChecked(). setChecked() does not emit it, so the code can release the automatic button
    // without running autoClicked().
    connect(m_pResetButton, &QPushButton::clicked, this, &HDRPanoramaView::resetClicked);
    connect(m_pInvertVButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseVertikalInvertClicked);
    connect(m_pInvertHButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseHorizontalInvertClicked);
    connect(m_pAutoButton, &QPushButton::clicked, this, &HDRPanoramaView::autoClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRPanoramaView::exitClicked);

    // Must come after the buttons are made, since it unchecks the automatic button.
    resetClicked();
    // Only construction rewinds the tour; after a reset or a drag, the automatic button resumes it
    // at the step reached.
    m_iTourStep = 0;
}

void HDRPanoramaView::CloseControlled()
{
    reject();
}

void HDRPanoramaView::SetPixmap(const QPixmap& pixmap)
{
    m_pLabel->setPixmap(pixmap);
}

// The view does not start at rest: it drifts sideways by about 0.06 radians in all until damping
// stops it, while the zoom glides from 1.3 to 1.0.
void HDRPanoramaView::resetClicked()
{
    m_bRedraw = true;
    m_fYaw = -1.57f;
    m_fPitch = 0.0f;
    m_fSpeedX = 0.003f;
    m_fSpeedY = 0.0f;
    m_fZoom = 1.3f;
    m_fZoomTarget = 1.0f;
    m_bAuto = false;
    m_pAutoButton->setChecked(false);
}

void HDRPanoramaView::autoClicked()
{
    if (m_pAutoButton->isChecked())
    {
        m_bAuto = true;
        // The tour sets the angles directly and skips damping, so leftover speed would still be
        // there when it ends. With zero speed the view stays where the tour left it.
        m_fSpeedX = m_fSpeedY = 0.0f;
        m_fZoomTarget = 1.0f;
    }
    else
        m_bAuto = false;
}

void HDRPanoramaView::exitClicked()
{
    close();
}

void HDRPanoramaView::wheelZoom(qint32 iDelta)
{
    // Scales the current zoom, not the pending target. A wheel step of 120 gives a factor of 1.48,
    // one of -120 gives 0.52.
    float target = ((float)iDelta * 0.004f + 1.0f) * m_fZoom;
    // A large negative delta would even give a negative target (-360 gives a factor of -0.44). The
    // limits keep the zoom positive, which the square root in cursorDrag() needs.
    if (target < 0.5f)
        target = 0.5f;
    if (target > 5.0f)
        target = 5.0f;
    m_fZoomTarget = target;
    m_bAuto = false;
    m_pAutoButton->setChecked(false);
}

// Sets the speed rather than adding to it. Without inversion, 150 pixels to the right at zoom 1
// arrive as -150 and give -0.02 radians per 30 ms; zoom 4 halves that. While the mouse rests no
// new speed arrives, and damping slows the view.
void HDRPanoramaView::cursorDrag(qint32 iDeltaX, qint32 iDeltaY)
{
    const float s = std::sqrt(m_fZoom);
    m_fSpeedX = 2.0f * ((float)iDeltaX / (m_bInvertH ? -15000.0f : 15000.0f)) / s;
    m_fSpeedY = 2.0f * ((float)iDeltaY / (m_bInvertV ? 7500.0f : -7500.0f)) / s;
    m_bAuto = false;
    m_pAutoButton->setChecked(false);
}

void HDRPanoramaView::mouseVertikalInvertClicked()
{
    m_bInvertV = m_pInvertVButton->isChecked();
    MouseInvertToSettings();
}

void HDRPanoramaView::mouseHorizontalInvertClicked()
{
    m_bInvertH = m_pInvertHButton->isChecked();
    MouseInvertToSettings();
}

void HDRPanoramaView::MouseInvertFromSettings()
{
    const QString path = SettingsPath();
    // Without a settings file the switches keep their current state.
    if (!QFile::exists(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    m_bInvertV = settings.value(QStringLiteral("mousevertikalinvert"), false).toBool();
    m_bInvertH = settings.value(QStringLiteral("mousehorizontalinvert"), false).toBool();
    // Only clicked() is connected, so loading the switches does not write them back.
    m_pInvertVButton->setChecked(m_bInvertV);
    m_pInvertHButton->setChecked(m_bInvertH);
}

void HDRPanoramaView::MouseInvertToSettings()
{
    HDRSafeFile::EditSettings(SettingsPath(), [this](QSettings& settings) {
        settings.setValue(QStringLiteral("mousevertikalinvert"), m_bInvertV);
        settings.setValue(QStringLiteral("mousehorizontalinvert"), m_bInvertH);
    });
}

void HDRPanoramaView::calcView()
{
    const double start = RV_UI_GetActualTime();
    // Zoom and speed approach their goals without quite reaching them, so small thresholds decide
    // that the view is at rest. Timer ticks then cost almost nothing. The tour or a requested
    // redraw gets past this test.
    if (std::fabs(m_fZoom - m_fZoomTarget) < 0.01f && std::fabs(m_fSpeedX) < 0.0001f &&
        std::fabs(m_fSpeedY) < 0.0001f && !m_bRedraw && !m_bAuto)
        return;

    // Speeds are meant per 30 ms: an interval of 15 ms gives k = 0.5 and half the step.
    const float k = m_fFrameInterval / 30.0f;
    m_fYaw += m_fSpeedX * k;
    m_fPitch += m_fSpeedY * k;
    // Stops at straight down and, below, straight up. Clearing the speed lets the view come to
    // rest there.
    if (m_fPitch <= -fHALF_PI)
    {
        m_fPitch = -fHALF_PI;
        m_fSpeedY = 0.0f;
    }
    if (m_fPitch >= fHALF_PI)
    {
        m_fPitch = fHALF_PI;
        m_fSpeedY = 0.0f;
    }
    if (m_bAuto)
    {
        const double pi = (double)3.1415927f;
        // The step counter is the tour's clock. Two waves of different length are summed for each
        // angle, and the pitch stays within 0.24 radians of the horizon. The angles replace those
        // computed above, so switching the tour on jumps to its path.
        m_iTourStep += 4;
        const float a = (float)m_iTourStep * 1.3f;
        m_fYaw = (float)(pi * std::sin((double)(a * 0.000473f * k)) + pi * 0.7721 * std::cos((double)(a * 0.000179f * k)));
        const float b = (float)m_iTourStep * 1.2f;
        m_fPitch = (float)(0.12 * std::cos((double)(b * 0.0037f * k)) + 0.12 * std::sin((double)(b * 0.0017f * k)));
    }
    else
    {
        // At 30 ms the speed keeps 95 % per frame, at 15 ms 97.5 %, so the glide lasts about
        // equally long.
        const float damping = 1.0f - 0.05f * m_fFrameInterval / 30.0f;
        m_fSpeedX *= damping;
        m_fSpeedY *= damping;
    }
    // Closes a tenth of the remaining gap per 30 ms, fast at first and then ever slower.
    m_fZoom += (m_fZoomTarget - m_fZoom) * 0.1f * k;

    int w = 0, h = 0;
    // Without a result the motion still advances, but the label keeps its last picture.
    const unsigned short* result = m_pHost ? m_pHost->ViewWindowResultBuffer(&w, &h) : nullptr;
    if (result && w > 0 && h > 0)
    {
        // The display buffer is the engine's shared scratch buffer, and the
        // renderer shares the engine's value block: both belong to whoever
        // holds the run lock.
        const RV_EngineRunLock lock;
        auto* view = static_cast<uint32_t*>(RV_UpdateBuffer((size_t)m_iViewWidth * m_iViewHeight * 4));
        if (view && RV_MT_CalcPanoramaView(m_iViewWidth, m_iViewHeight, m_iViewWidth, w, h, result, m_fYaw, m_fPitch,
                                           m_fZoom, view) >= 0)
        {
            const QImage image(reinterpret_cast<const uchar*>(view), m_iViewWidth, m_iViewHeight, m_iViewWidth * 4,
                               QImage::Format_RGB32);
            // The image only wraps the scratch buffer, so the pixmap has to be made while the run
            // lock is still held.
            HDRPixmapCreator creator(&image);
            m_pLabel->setPixmap(creator.m_Pixmap);
            ++m_iFrames;
        }
    }
    // The clock started at the top, so time spent waiting for the run lock counts as well.
    m_pLabel->m_fFrameDuration = (float)RV_UI_CalcTimeDifference(start);
    m_bRedraw = false;
}

void HDRPanoramaView::showEvent(QShowEvent* e)
{
    // Forces a full computation, so that the duration read below is a fresh measurement.
    m_bRedraw = true;
    calcView();
    // A frame of 10 ms gives an interval of 16 ms, which leaves the GUI thread time for input
    // between frames.
    m_fFrameInterval = 1.5f * m_pLabel->m_fFrameDuration + 1.0f;
    // A second show event (the application hidden and shown again while the
    // dialog is open) keeps the running timer.
    if (!m_pTimer)
    {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &HDRPanoramaView::calcView);
        m_pTimer->start((int)m_fFrameInterval);
    }
    MouseInvertFromSettings();
    QDialog::showEvent(e);
}

void HDRPanoramaView::done(int r)
{
    // Stops the animation while the dialog is closed. The pointer must become null, because
    // showEvent() creates and starts a timer only then.
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(r);
}
