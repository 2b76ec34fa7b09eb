// CSequencePlayer, its picture and strip labels, SPlayParam and
// SSequenceMetric (see hdrsequenceplayer.h).
#include "views/hdrsequenceplayer.h"

#include "engine/core/RV_runlock.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_sequenceviews.h"
#include "model/exposureseries.h"
#include "services/hdrpixmapcreator.h"
#include "services/options.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrslider.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using Helper::MathClamp;

namespace
{
// The tags make Qt treat the tip as rich text, so a "<" or "&" in the translated text would be
// read as markup.
QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// The empty icon is the fallback: a name the theme lacks leaves the button without a picture and
// raises no error.
QIcon themeIcon(const char* name)
{
    return QIcon::fromTheme(QLatin1String(name), QIcon());
}

const QString sGROOVE = QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf");

// Grows the buffer to n words when it holds fewer (it never shrinks).
bool growTo(Helper::CGrowingBuffer<unsigned int>& buffer, int w, int h)
{
    // Refusing sides below 1 here also keeps a negative product from turning into a huge unsigned
    // count in the cast.
    if (w < 1 || h < 1)
        return false;
    return buffer.Grow((unsigned int)(w * h));
}

// QImage wraps the buffer's memory without copying it, so the buffer must hold at least w * h
// words and stay unchanged while the creator reads it. The rows are packed (4 * w bytes each); a
// buffer grown for a larger size earlier is simply used in part.
void setFromBuffer(QLabel* label, const Helper::CGrowingBuffer<unsigned int>& buffer, int w, int h)
{
    const QImage image(reinterpret_cast<const uchar*>(buffer.Get()), w, h, 4 * w, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    label->setPixmap(creator.m_Pixmap);
}

// Width and height are rounded by themselves, the same way the labels' Update methods size their
// pixel buffers, so the pixmap is drawn 1:1 and not rescaled by a pixel.
QRect rounded(const QRectF& r)
{
    return QRect((int)std::lround(r.x()), (int)std::lround(r.y()), (int)std::lround(r.width()),
                 (int)std::lround(r.height()));
}
}  // namespace

// ---------------------------------------------------------------------------
// SPlayParam

void SPlayParam::Reset()
{
    m_fSpeedMin = fSPEED_MIN;
    m_fSpeedMax = fSPEED_MAX;
    m_fSpeedDefault = 0.0f;
    m_eMode = ePM_NONE;
    m_bImageBlend = false;
    // The direction has to be 0 before SetDefault runs, because ping-pong mode derives its new
    // direction from the old one.
    m_fSpeed = m_fDirection = m_fPosition = m_fWeightBlend = 0.0f;
    SetDefault();
}

// m_fSpeedDefault must be set beforehand, as the speed is taken from it. The position is left
// alone, so going back to the defaults does not jump in the sequence.
void SPlayParam::SetDefault()
{
    m_bImageBlend = bDEFAULT_IMAGE_BLEND;
    m_fSpeed = m_fSpeedDefault;
    m_fWeightBlend = fDEFAULT_WEIGHT_BLEND_REL;
    SetPlayMode(eDEFAULT_MODE);
}

// The tolerances absorb rounding on the way through the sliders: the speed may be off by 1 % of
// its range. With limits 0.8 and 20 that is 0.192.
bool SPlayParam::IsDefault() const
{
    return m_eMode == ePM_PINGPONG && m_bImageBlend &&
           std::fabs(m_fSpeed - m_fSpeedDefault) <= (m_fSpeedMax - m_fSpeedMin) * 0.01f &&
           std::fabs(m_fWeightBlend - fDEFAULT_WEIGHT_BLEND_REL) <= 0.01f;
}

void SPlayParam::SetPlayMode(EPlayMode mode)
{
    m_eMode = mode;
    switch (mode)
    {
    case ePM_FORWARD:
        m_fDirection = 1.0f;
        break;
    case ePM_BACKWARD:
        m_fDirection = -1.0f;
        break;
    case ePM_PINGPONG:
        // Ping-pong keeps the way it is already running: -1 stays -1, while +1 or a standstill (0)
        // gives +1.
        m_fDirection = m_fDirection >= 0.0f ? 1.0f : -1.0f;
        break;
    default:
        // With direction 0 the step computed in OnTimer is zero, so the position stands still even
        // while playing.
        m_fDirection = 0.0f;
        break;
    }
}

// Fits the speed limits to the number of images. The default n / 2.5 runs through the whole
// sequence in about 2.5 seconds, whatever its length, as long as no limit cuts it. For n = 10, q
// is 4 and the limits are 0.8 and 20; for n = 2, q is 0.8 and the limits are raised to 0.2 and 5.
void SPlayParam::Init(int n)
{
    if (n <= 1)
    {
        Reset();
        return;
    }
    const float q = (float)n / 2.5f;
    m_fSpeedMin = MathClamp(0.2f * q, 0.2f, 1.0f);
    m_fSpeedMax = MathClamp(5.0f * q, 5.0f, 500.0f);
    m_fSpeedDefault = MathClamp(q, m_fSpeedMin, m_fSpeedMax);
    // A speed below the lowest possible limit, such as the 0 left by Reset, counts as not chosen
    // yet. Any other speed is kept from the previous sequence and only clamped to the new limits.
    if (m_fSpeed < 0.2f)
        m_fSpeed = m_fSpeedDefault;
    m_fSpeed = MathClamp(m_fSpeed, m_fSpeedMin, m_fSpeedMax);
}

// Despite its name the result is a share from 0 to 1, the scale the speed slider works with. With
// limits 0.8 and 20, speed 4 gives 3.2 / 19.2, about 0.167. Equal or reversed limits give 0
// instead of a division by zero.
float SPlayParam::SpeedToPercent(float speed) const
{
    if (m_fSpeedMax <= m_fSpeedMin)
        return 0.0f;
    return MathClamp((MathClamp(speed, m_fSpeedMin, m_fSpeedMax) - m_fSpeedMin) / (m_fSpeedMax - m_fSpeedMin), 0.0f,
                     1.0f);
}

// Inverse of SpeedToPercent within the limits; shares outside 0 to 1 are clamped first.
float SPlayParam::PercentToSpeed(float percent) const
{
    return MathClamp(m_fSpeedMin + (m_fSpeedMax - m_fSpeedMin) * MathClamp(percent, 0.0f, 1.0f), m_fSpeedMin,
                     m_fSpeedMax);
}

QString SPlayParam::ToString(EPlayMode mode)
{
    switch (mode)
    {
    case ePM_PINGPONG:
        return QStringLiteral("ePM_PINGPONG");
    case ePM_FORWARD:
        return QStringLiteral("ePM_FORWARD");
    case ePM_BACKWARD:
        return QStringLiteral("ePM_BACKWARD");
    default:
        return QStringLiteral("ePM_NONE");
    }
}

// Compares with the names ToString writes, so the two stay in step. The match is exact and
// case-sensitive; any other text gives ePM_NONE.
SPlayParam::EPlayMode SPlayParam::FromString(const QString& text)
{
    for (EPlayMode m : {ePM_PINGPONG, ePM_FORWARD, ePM_BACKWARD})
        if (text == ToString(m))
            return m;
    return ePM_NONE;
}

// ---------------------------------------------------------------------------
// SSequenceMetric

void SSequenceMetric::Reset()
{
    m_uiFirst = m_uiSecond = 0;
    m_fFraction = 0.0f;
    m_fStepPerMs = 0.0f;
    m_uiTotalSteps = 0;
    m_uiCount = 0;
}

void SSequenceMetric::Init(int n)
{
    Reset();
    if (n < 2)
        return;
    m_uiCount = (uint32_t)n;
    // Share of the sequence covered per millisecond at speed 1, which makes the speed a number of
    // images per second. For n = 10 it is 0.0001.
    m_fStepPerMs = (1.0f / (float)n) * 0.001f;
    // Equals (n - 1) * 255 + 1: 255 blend steps for each neighbouring pair and one more for the
    // end. Two images give 256, three give 511.
    m_uiTotalSteps = (uint32_t)n * 255u - 254u;
}

// The strict comparison demands a real pair of different images. After Reset both indices are 0,
// so the metric is invalid and the picture, the file name and seeking on the timeline do nothing.
bool SSequenceMetric::IsValid() const
{
    return m_uiFirst < m_uiSecond && IsIdxValid(m_uiFirst) && IsIdxValid(m_uiSecond);
}

// Clamps both indices to the last image. With three images, index 2 yields the pair 2/2, which
// IsValid rejects; Update handles that case itself.
void SSequenceMetric::SetImageIdx(unsigned int index)
{
    const unsigned int last = m_uiCount ? m_uiCount - 1 : 0;
    m_uiFirst = std::min(index, last);
    m_uiSecond = std::min(index + 1, last);
}

// Turns a position from 0 to 1 into a pair of neighbouring images and a blend fraction. With three
// images (511 steps), position 0.5 gives step 255, hence pair 1/2 with fraction 0. With fewer than
// two images the metric stays as it is.
void SSequenceMetric::Update(float position)
{
    if (m_uiCount <= 1 || m_uiTotalSteps == 0)
        return;
    const double steps = std::trunc((double)m_uiTotalSteps * (double)position);
    const uint32_t v = (uint32_t)std::clamp(steps, 0.0, (double)m_uiTotalSteps);
    SetImageIdx(v / 255);
    // Inside a pair the fraction runs from 0 to 254/256, about 0.992. Exactly 1 comes only from
    // the branch for the end of the sequence.
    if (m_uiFirst < m_uiSecond)
        m_fFraction = (float)(v % 255) * 0.00390625f;
    else
    {
        // At the end both indices fell on the last image. Stepping back to the last pair with
        // fraction 1 shows that image alone and keeps the pair valid: three images at position 1
        // give step 511, index 2, and so pair 1/2.
        SetImageIdx(m_uiCount - 2);
        m_fFraction = 1.0f;
    }
}

// ---------------------------------------------------------------------------
// CSequenceImageLabel

CSequenceImageLabel::CSequenceImageLabel(CSequencePlayer* player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    setMouseTracking(true);
    SetBorderSize(fBORDER_SIZE);
}

void CSequenceImageLabel::Reset()
{
    m_bShowFileName = false;
    m_PictureRect = QRectF();
}

void CSequenceImageLabel::Update()
{
    // Cleared first, so that an early return for an empty area or a missing series leaves no
    // outdated rectangle for paintEvent to draw into.
    m_PictureRect = QRectF();
    const QRectF safe = fSafeContentsRect();
    const QSize working = m_pPlayer->WorkingSize();
    if (safe.isEmpty() || working.isEmpty())
        return;
    const QSizeF size = Helper::MathAdjustAspect(safe.size(), QSizeF(working));
    QRectF r(safe.topLeft(), size);
    // Half of the spare space goes to each side: a picture 600 wide in an area of 800 moves 100 to
    // the right. The max keeps a size rounded slightly above the area from causing a negative
    // shift.
    r.translate(std::max(safe.width() - size.width(), 0.0) * 0.5, std::max(safe.height() - size.height(), 0.0) * 0.5);
    m_PictureRect = r;
    const int W = (int)std::lround(r.width()), H = (int)std::lround(r.height());
    if (!growTo(m_Buffer, W, H))
        return;
    const SSequenceMetric& metric = m_pPlayer->Metric();
    CExposureSeries* series = m_pPlayer->Series();
    // From here on a failure keeps the previous pixmap, so the last good picture stays visible.
    if (!metric.IsValid() || !series)
        return;
    const int a = (int)metric.m_uiFirst, b = (int)metric.m_uiSecond;
    const uint16_t* imageA = series->GetExposureBuffer(a);
    const uint16_t* weightsA = series->GetAWeightBuffer(a);
    const int16_t* manualA = reinterpret_cast<const int16_t*>(series->GetMWeightBuffer(a));
    const uint16_t* imageB = series->GetExposureBuffer(b);
    const uint16_t* weightsB = series->GetAWeightBuffer(b);
    const int16_t* manualB = reinterpret_cast<const int16_t*>(series->GetMWeightBuffer(b));
    if (!imageA || !weightsA || !manualA || !imageB || !weightsB || !manualB)
        return;
    const SPlayParam& param = m_pPlayer->PlayParam();
    int result;
    {
        // The inner block ends the lock's life right after the engine call, so the pixmap is built
        // outside it.
        const RV_EngineRunLock lock;
        result = RV_UI_previewSequenceBlend(working.width(), working.height(), imageA, weightsA, manualA, imageB,
                                            weightsB, manualB, W, H, m_Buffer.Get(), 1, param.m_bImageBlend ? 1 : 0,
                                            metric.m_fFraction, param.m_fWeightBlend);
    }
    if (result != 0)
        return;
    setFromBuffer(this, m_Buffer, W, H);
    // Reached only after a successful blend, so skipped or failed pictures are not counted.
    m_pPlayer->CountPicture();
}

QString CSequenceImageLabel::FileNameText() const
{
    const SSequenceMetric& metric = m_pPlayer->Metric();
    CExposureSeries* series = m_pPlayer->Series();
    if (!metric.IsValid() || !series)
        return QString();
    // Names the image that dominates the blend; at exactly 0.5 the second one wins.
    return series->GetFileName((int)(metric.m_fFraction < 0.5f ? metric.m_uiFirst : metric.m_uiSecond));
}

// Called by this label's own enter and leave events and by the timeline label's signal, so the
// name also appears while the mouse is over the timeline. An unchanged state returns early and
// saves a repaint.
void CSequenceImageLabel::OnShowFileName(bool bState)
{
    if (bState == m_bShowFileName)
        return;
    m_bShowFileName = bState;
    repaint();
}

void CSequenceImageLabel::enterEvent(QEnterEvent* e)
{
    OnShowFileName(true);
    GUI::CBaseLabel::enterEvent(e);
}

void CSequenceImageLabel::leaveEvent(QEvent* e)
{
    OnShowFileName(false);
    GUI::CBaseLabel::leaveEvent(e);
}

void CSequenceImageLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    const QPixmap shown = pixmap();
    if (!GUI::IsPixmapValid(&shown))
        return;
    QPainter painter(this);
    // Source mode replaces the pixels below, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(painter);
    if (!m_PictureRect.isEmpty())
        painter.drawPixmap(rounded(m_PictureRect), shown);
    if (m_bShowFileName)
        DrawFileName(painter);
}

void CSequenceImageLabel::DrawFileName(QPainter& painter)
{
    const QRect contents = contentsRect();
    const QString text = FileNameText();
    if (!contents.isValid() || text.isEmpty())
        return;
    painter.save();
    // The text needs blending for its smooth edges, so it leaves the caller's Source mode; save
    // and restore bring that mode back.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    painter.setFont(font);
    const QRect box = contents.adjusted(16, 16, -16, -16);
    painter.setPen(QColor(46, 46, 46));
    // The dark copy, one pixel down and right, must come first so that the white text covers it.
    painter.drawText(box.translated(1, 1), Qt::AlignHCenter | Qt::AlignBottom, text);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    painter.restore();
}

// ---------------------------------------------------------------------------
// CSequenceTimelineLabel

CSequenceTimelineLabel::CSequenceTimelineLabel(CSequencePlayer* player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    SetBorderSize(fBORDER_SIZE);
}

void CSequenceTimelineLabel::Reset()
{
    m_bUpdatePending = false;
    m_bDragging = false;
    m_PictureRect = QRectF();
}

// Only notes the request. The strip is rendered in the next Update, so several requests before
// then cost a single engine call.
void CSequenceTimelineLabel::OnUpdateTimeline()
{
    m_bUpdatePending = true;
}

// Runs on each player update, but calls the engine only when a request is pending; otherwise it
// just refreshes the rectangle and repaints so that the position line moves. An empty area returns
// before the flag is cleared, so the request survives until there is room.
void CSequenceTimelineLabel::Update()
{
    m_PictureRect = fSafeContentsRect();
    if (m_PictureRect.isEmpty())
        return;
    const int W = (int)std::lround(m_PictureRect.width()), H = (int)std::lround(m_PictureRect.height());
    if (growTo(m_Buffer, W, H) && m_bUpdatePending)
    {
        CExposureSeries* series = m_pPlayer->Series();
        const int n = m_pPlayer->ExposureCount();
        if (series && n > 1)
        {
            const uint16_t* frames[33];
            // Null entries mark the slots that a series of fewer than 33 exposures leaves unused.
            Helper::ArrFill(frames, (const uint16_t*)nullptr);
            for (int i = 0; i < n && i < 33; ++i)
                frames[i] = series->GetExposureBuffer(i);
            const QSize working = m_pPlayer->WorkingSize();
            int result;
            {
                const RV_EngineRunLock lock;
                // The frame count is capped at the array's size, so a longer series shows its
                // first 33 exposures in the strip.
                result = RV_UI_previewSequenceTimeline(working.width(), working.height(), W, H, std::min(n, 33),
                                                       frames, m_Buffer.Get(),
                                                       m_pPlayer->PlayParam().m_bImageBlend ? 1 : 0);
            }
            if (result == 0)
                setFromBuffer(this, m_Buffer, W, H);
        }
    }
    // Cleared after a failure too, so a strip that cannot be rendered is not retried on each timer
    // tick; the old one stays until the next request.
    m_bUpdatePending = false;
    repaint();
}

// Only x counts, and it is clamped, so dragging past either end gives 0 or 1. With the strip
// starting at 10 and 800 wide, x = 410 gives 0.5.
float CSequenceTimelineLabel::GetTimelinePosRel(const QPoint& p) const
{
    if (m_PictureRect.isEmpty())
        return 0.0f;
    return MathClamp((float)((p.x() - m_PictureRect.x()) / m_PictureRect.width()), 0.0f, 1.0f);
}

// Reverse of GetTimelinePosRel: the play position as an x coordinate in the label. -1 means there
// is no strip area, and paintEvent then draws no line.
float CSequenceTimelineLabel::GetTimelinePos() const
{
    if (m_PictureRect.isEmpty())
        return -1.0f;
    const float x = (float)m_PictureRect.x(), w = (float)m_PictureRect.width();
    return MathClamp(m_pPlayer->PlayParam().m_fPosition * w + x, x, x + w);
}

bool CSequenceTimelineLabel::IsHitting(const QPoint& p) const
{
    if (m_PictureRect.isEmpty())
        return false;
    const int left = (int)std::lround(m_PictureRect.x()), top = (int)std::lround(m_PictureRect.y());
    const int w = (int)std::lround(m_PictureRect.width()), h = (int)std::lround(m_PictureRect.height());
    return left <= p.x() && p.x() < left + w - 1 && top <= p.y() && p.y() < top + h - 1;
}

// A press inside the strip seeks at once and starts a drag. Later moves are not tested against the
// strip, so the drag goes on outside it until the button is released.
void CSequenceTimelineLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (IsHitting(p))
    {
        m_bDragging = true;
        Q_EMIT SigSequencePosRel(GetTimelinePosRel(p));
    }
    QLabel::mousePressEvent(e);
}

void CSequenceTimelineLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bDragging)
        Q_EMIT SigSequencePosRel(GetTimelinePosRel(e->position().toPoint()));
    QLabel::mouseMoveEvent(e);
}

void CSequenceTimelineLabel::mouseReleaseEvent(QMouseEvent* e)
{
    m_bDragging = false;
    QLabel::mouseReleaseEvent(e);
}

// Hovering over the timeline shows the file name in the picture label, through the connection made
// in CreateTimeline.
void CSequenceTimelineLabel::enterEvent(QEnterEvent* e)
{
    Q_EMIT SigShowFileName(true);
    QWidget::enterEvent(e);
}

void CSequenceTimelineLabel::leaveEvent(QEvent* e)
{
    Q_EMIT SigShowFileName(false);
    QWidget::leaveEvent(e);
}

void CSequenceTimelineLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    const QPixmap shown = pixmap();
    if (!GUI::IsPixmapValid(&shown))
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(painter);
    if (!m_PictureRect.isEmpty())
        painter.drawPixmap(rounded(m_PictureRect), shown);
    const float x = GetTimelinePos();
    if (x >= 0.0f)
    {
        painter.save();
        painter.setPen(QColor(255, 255, 255, 255));
        painter.drawLine(QPointF(x, m_PictureRect.y()), QPointF(x, m_PictureRect.y() + m_PictureRect.height()));
        painter.restore();
    }
}

// ---------------------------------------------------------------------------
// CSequencePlayer

CSequencePlayer::CSequencePlayer(QWidget* parent, QSize screen) : QDialog(parent)
{
    // Null when the parent does not implement IViewWindowHost. Series() then returns null and the
    // player behaves as with an empty series.
    m_pHost = dynamic_cast<IViewWindowHost*>(parent);
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    m_iHalfScreenWidth = (int)((float)screen.width() * fWINDOW_SCALE);
    m_iHalfScreenHeight = (int)((float)screen.height() * fWINDOW_SCALE);

    setWindowTitle(tr("Sequence Player"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowOpacity(1.0);

    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The dialog takes its size from its contents, mainly the fixed sizes of the picture and
    // timeline labels, and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The calls fix the order of the rows from top to bottom. CreateTimeline connects to the
    // picture label, so CreateImage has to run before it.
    CreateTimer();
    CreateUpperControls(layout);
    CreateImage(layout);
    CreatePlayControls(layout);
    CreateTimeline(layout);
    CreatePageControls(layout);
    connect(this, &CSequencePlayer::SigUpdateTimeline, m_pTimelineLabel, &CSequenceTimelineLabel::OnUpdateTimeline);
    Clear();
}

CSequencePlayer::~CSequencePlayer() = default;

// One clock serves all tick times, so their differences stay meaningful; m_fnClock, when set,
// replaces the engine's time.
double CSequencePlayer::now() const
{
    return m_fnClock ? m_fnClock() : RV_UI_GetActualTime();
}

void CSequencePlayer::CreateTimer()
{
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CSequencePlayer::OnTimer);
}

void CSequencePlayer::StartTimer()
{
    // Set before the timer starts, so the first tick does not count the time the dialog was hidden
    // as playing time.
    m_dLastTick = now();
    m_pTimer->start((int)SPlayParam::fREFRESH_INTERVAL);
}

void CSequencePlayer::StopTimer()
{
    m_pTimer->stop();
}

void CSequencePlayer::CreateUpperControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    row->addItem(new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pImageBlendButton = new QPushButton(this);
    m_pImageBlendButton->setFixedSize(34, 34);
    m_pImageBlendButton->setCheckable(true);
    m_pImageBlendButton->setChecked(false);
    m_pImageBlendButton->setIcon(themeIcon("SequenceEnableBlend"));
    m_pImageBlendButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Enable Image Blend")));
    row->addWidget(m_pImageBlendButton, 0, Qt::AlignHCenter);
    row->addSpacing(GUI::AdjustWidth(34));
    m_pWeightSlider = new HDRSlider(this, tr("Gewichtung"), QStringLiteral("-"), QStringLiteral("+"), true);
    m_pWeightSlider->SetStyleSheet(sGROOVE);
    m_pWeightSlider->setFixedWidth(136);
    m_pWeightSlider->SetValueVisible(false);
    m_pWeightSlider->SetCenterValueFloat(SPlayParam::fDEFAULT_WEIGHT_BLEND_REL);
    m_pWeightSlider->SetLiveUpdate(true);
    m_pWeightSlider->setToolTip(richToolTip(tr("tooltip Sequence Player Window Weight Blend")));
    row->addWidget(m_pWeightSlider, 0, Qt::AlignHCenter);
    row->addItem(new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    // Connected after the initial values are set, so building the controls does not trigger the
    // slots while later widgets are still missing.
    connect(m_pImageBlendButton, &QPushButton::toggled, this, &CSequencePlayer::OnEnableImageBlend);
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnWeightBlendUpdated);
}

void CSequencePlayer::CreateImage(QVBoxLayout* layout)
{
    m_pImageLabel = new CSequenceImageLabel(this);
    m_pImageLabel->setFixedSize(m_iHalfScreenWidth, m_iHalfScreenHeight);
    layout->addWidget(m_pImageLabel);
}

void CSequencePlayer::CreatePlayControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    row->addItem(new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    const char* icons[3] = {"SequenceFlipFlop", "SequenceForward", "SequenceBackward"};
    const QString tips[3] = {tr("tooltip Sequence Player Window Mode PingPong"),
                             tr("tooltip Sequence Player Window Mode Forward"),
                             tr("tooltip Sequence Player Window Mode Backward")};
    for (int i = 0; i < 3; ++i)
    {
        auto* b = new QPushButton(this);
        b->setFixedSize(34, 34);
        b->setCheckable(true);
        b->setChecked(false);
        b->setIcon(themeIcon(icons[i]));
        b->setToolTip(richToolTip(tips[i]));
        // The id i comes back in OnModeChanged as an index into its mode table, and UpdateControls
        // indexes the buttons by the mode's value. Icons, tips, that table and the enum must
        // therefore keep the same order.
        m_pModeGroup->addButton(b, i);
        row->addWidget(b, 0, Qt::AlignLeft);
        m_pModeButtons[i] = b;
    }
    row->addSpacing(GUI::AdjustWidth(34));
    m_pPlayButton = new QPushButton(this);
    m_pPlayButton->setFixedSize(68, 34);
    m_pPlayButton->setCheckable(false);
    m_pPlayButton->setIcon(themeIcon("SequencePlay"));
    m_pPlayButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Play Pause")));
    row->addWidget(m_pPlayButton, 0, Qt::AlignHCenter);
    row->addSpacing(GUI::AdjustWidth(34));
    m_pSpeedSlider = new HDRSlider(this, tr("Geschwindigkeit"), QStringLiteral("-"), QStringLiteral("+"), true);
    m_pSpeedSlider->SetStyleSheet(sGROOVE);
    m_pSpeedSlider->setFixedWidth(136);
    m_pSpeedSlider->SetValueVisible(false);
    m_pSpeedSlider->SetLiveUpdate(true);
    m_pSpeedSlider->setToolTip(richToolTip(tr("tooltip Sequence Player Window Speed")));
    row->addWidget(m_pSpeedSlider);
    row->addItem(new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    // idPressed comes only from a real press and not from setChecked, so UpdateControls can check
    // a mode button without calling OnModeChanged again.
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSequencePlayer::OnModeChanged);
    connect(m_pPlayButton, &QPushButton::clicked, this, &CSequencePlayer::OnPlay);
    connect(m_pSpeedSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnSpeedUpdated, Qt::DirectConnection);
}

void CSequencePlayer::CreateTimeline(QVBoxLayout* layout)
{
    m_pTimelineLabel = new CSequenceTimelineLabel(this);
    m_pTimelineLabel->setFixedSize(m_iHalfScreenWidth, m_iHalfScreenHeight / 10);
    layout->addWidget(m_pTimelineLabel);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigShowFileName, m_pImageLabel,
            &CSequenceImageLabel::OnShowFileName);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigSequencePosRel, this, &CSequencePlayer::OnSequencePosRel);
}

void CSequencePlayer::CreatePageControls(QVBoxLayout* layout)
{
    layout->addSpacing(GUI::AdjustHeight(17));
    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setFixedSize(106, 34);
    m_pDefaultButton->setIcon(themeIcon("SetDefault"));
    m_pDefaultButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Defaults")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Close")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &CSequencePlayer::OnDefault);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CSequencePlayer::OnFinish);
}

// Blocks in a modal event loop until the dialog closes; showEvent prepares the sequence.
int CSequencePlayer::Show()
{
    return exec();
}

void CSequencePlayer::Clear()
{
    m_Param.Reset();
    Reset();
}

// Leaves m_Param alone, unlike Clear. As showEvent calls only this method, speed, mode, blending
// and position carry over from one showing to the next.
void CSequencePlayer::Reset()
{
    m_bPlaying = false;
    m_fSinceLastPicture = 0.0f;
    m_Metric.Reset();
}

CExposureSeries* CSequencePlayer::Series() const
{
    return m_pHost ? m_pHost->ViewWindowSeries() : nullptr;
}

int CSequencePlayer::ExposureCount() const
{
    CExposureSeries* series = Series();
    return series ? (int)series->m_vExposures.size() : 0;
}

// The size goes to the engine together with the exposure buffers and must describe them, hence the
// preview dimensions in preview mode. Without a series it is invalid, which the picture label
// treats as empty.
QSize CSequencePlayer::WorkingSize() const
{
    CExposureSeries* series = Series();
    if (!series)
        return QSize();
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    return preview ? QSize((int)series->m_uiWidthPrev, (int)series->m_uiHeightPrev)
                   : QSize((int)series->m_uiWidth, (int)series->m_uiHeight);
}

bool CSequencePlayer::IsEnabled() const
{
    return ExposureCount() > 1;
}

// The metric must be brought up to the position first, since the picture label reads its image
// pair and fraction. The timer passes false for bControls because playing changes only position
// and direction, which no control displays.
void CSequencePlayer::Update(bool bControls, bool bPicture)
{
    m_Metric.Update(m_Param.m_fPosition);
    if (bPicture)
        m_pImageLabel->Update();
    m_pTimelineLabel->Update();
    if (bControls)
        UpdateControls();
}

void CSequencePlayer::UpdateControls()
{
    // A changed state emits toggled and so re-enters OnEnableImageBlend, which stores the same
    // value and updates again; the second pass finds nothing to change, so the recursion ends.
    // This is also how OnDefault gets the strip redrawn when blending changes.
    m_pImageBlendButton->setChecked(m_Param.m_bImageBlend);
    m_pWeightSlider->SetValueFloat(m_Param.m_fWeightBlend);
    if (m_Param.m_eMode >= SPlayParam::ePM_PINGPONG && m_Param.m_eMode <= SPlayParam::ePM_BACKWARD)
        m_pModeButtons[m_Param.m_eMode]->setChecked(true);
    else
    {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all three are cleared.
        m_pModeGroup->setExclusive(false);
        for (QPushButton* b : m_pModeButtons)
            b->setChecked(false);
        m_pModeGroup->setExclusive(true);
    }
    m_pSpeedSlider->SetValueFloat(m_Param.SpeedToPercent(m_Param.m_fSpeed));
    m_pDefaultButton->setEnabled(!m_Param.IsDefault());
}

void CSequencePlayer::InitSequence()
{
    const int n = ExposureCount();
    // With fewer than two exposures the metric stays in its reset, invalid state.
    if (n < 2)
        return;
    m_Param.Init(n);
    m_pSpeedSlider->SetCenterValueFloat(m_Param.SpeedToPercent(m_Param.m_fSpeedDefault));
    m_Metric.Init(n);
    Update(true, true);
    // Sent after Update, so the strip is rendered by the following one, which showEvent calls
    // right away.
    Q_EMIT SigUpdateTimeline();
}

void CSequencePlayer::OnTimer()
{
    if (!isVisible())
        return;
    const double t = now();
    // The step follows the time really elapsed, so a late tick moves further and the playing speed
    // stays the same.
    const float dt = (float)(t - m_dLastTick);
    m_dLastTick = t;
    // While the user drags on the timeline the mouse alone sets the position; otherwise playback
    // would pull it away.
    if (m_bPlaying && !m_pTimelineLabel->IsDragging())
    {
        // For ten images at speed 4, a tick of 20 ms moves the position by 4 * 0.0001 * 20 =
        // 0.008. The sign comes from the direction.
        float p = m_Param.m_fSpeed * m_Metric.m_fStepPerMs * dt * m_Param.m_fDirection + m_Param.m_fPosition;
        if (p > 1.0f)
        {
            // Ping-pong stops at the end and turns round; the other modes jump to the opposite
            // end. What overshoots the end is dropped, not carried over.
            if (m_Param.m_eMode == SPlayParam::ePM_PINGPONG)
            {
                m_Param.m_fDirection = -1.0f;
                p = 1.0f;
            }
            else
                p = 0.0f;
        }
        else if (p < 0.0f)
        {
            if (m_Param.m_eMode == SPlayParam::ePM_PINGPONG)
            {
                m_Param.m_fDirection = 1.0f;
                p = 0.0f;
            }
            else
                p = 1.0f;
        }
        m_Param.m_fPosition = MathClamp(p, 0.0f, 1.0f);
    }
    m_fSinceLastPicture += dt;
    bool picture = false;
    if (m_fSinceLastPicture >= SPlayParam::fIMAGE_INTERVAL)
    {
        // The remainder is carried over, which keeps the average picture rate even when ticks do
        // not divide the interval. A tick renders at most one picture; the position line moves on
        // every tick.
        m_fSinceLastPicture = std::max(m_fSinceLastPicture - SPlayParam::fIMAGE_INTERVAL, 0.0f);
        picture = true;
    }
    Update(false, picture);
}

void CSequencePlayer::OnDefault()
{
    m_Param.SetDefault();
    Update(true, true);
}

void CSequencePlayer::OnFinish()
{
    accept();
}

void CSequencePlayer::OnPlay()
{
    m_bPlaying = !m_bPlaying;
    // Playback counts from the moment of the click, not from the tick before it.
    if (m_bPlaying)
        m_dLastTick = now();
    m_pPlayButton->setIcon(themeIcon(m_bPlaying ? "SequencePause" : "SequencePlay"));
    Update(true, true);
}

void CSequencePlayer::OnEnableImageBlend(bool bState)
{
    m_Param.m_bImageBlend = bState;
    Update(true, true);
    // The strip depends on the blend flag, so it is rendered anew on the next update, normally the
    // next timer tick. The weight is not passed to the strip, which is why OnWeightBlendUpdated
    // sends no such request.
    Q_EMIT SigUpdateTimeline();
}

void CSequencePlayer::OnWeightBlendUpdated()
{
    m_Param.m_fWeightBlend = m_pWeightSlider->GetValueFloat();
    Update(true, true);
}

void CSequencePlayer::OnModeChanged(int iButtonIdx)
{
    static const SPlayParam::EPlayMode modes[3] = {SPlayParam::ePM_PINGPONG, SPlayParam::ePM_FORWARD,
                                                   SPlayParam::ePM_BACKWARD};
    if (iButtonIdx >= 0 && iButtonIdx < 3)
        m_Param.SetPlayMode(modes[iButtonIdx]);
    Update(true, true);
}

void CSequencePlayer::OnSpeedUpdated()
{
    m_Param.m_fSpeed = m_Param.PercentToSpeed(m_pSpeedSlider->GetValueFloat());
    Update(true, true);
}

// Only stores the position; the next timer tick shows it. Without a valid image pair the click is
// ignored.
void CSequencePlayer::OnSequencePosRel(float fPosRel)
{
    if (m_Metric.IsValid())
        m_Param.m_fPosition = MathClamp(fPosRel, 0.0f, 1.0f);
}

// InitSequence needs the reset metric and leaves a strip request behind, which the Update after it
// serves. The timer starts only then, so its first tick finds everything set up.
void CSequencePlayer::showEvent(QShowEvent* e)
{
    Reset();
    InitSequence();
    Update(true, true);
    StartTimer();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

void CSequencePlayer::hideEvent(QHideEvent* e)
{
    // Stops the ticks, and with them the engine calls, while the dialog is hidden; showEvent
    // starts them again.
    StopTimer();
    QDialog::hideEvent(e);
}
