// The preview labels of the RAW adjust window and their calculation thread
// (see rawmodulelabel.h).
#include "raw/rawmodulelabel.h"

#include "engine/core/RV_progress.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_zoom.h"
#include "engine/render/RV_display.h"
#include "model/exposureseries.h"
#include "raw/hdrrawmodule.h"
#include "raw/rawmoduleoptions.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrthreadjoin.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <mutex>

namespace
{
// Protects g_Calculation, which SetCalculation writes and run() reads on the calculation thread.
std::mutex g_CalculationMutex;
CRawModuleCalcThread::Calculation g_Calculation;
}  // namespace

CRawModuleCalcThread* CRawModuleLabel::g_pCalcThread = nullptr;
CRawModuleLabel* CRawModuleLabel::g_pCalcLabel = nullptr;
Helper::CGrowingBuffer<unsigned int> CRawModuleLabel::g_uiBitmapBuffer;

// ---------------------------------------------------------------------------
// CRawModuleCalcThread
// ---------------------------------------------------------------------------

void CRawModuleCalcThread::SetCalculation(Calculation calculation)
{
    const std::lock_guard<std::mutex> guard(g_CalculationMutex);
    g_Calculation = std::move(calculation);
}

CRawModuleCalcThread::CRawModuleCalcThread(const SRawModuleCalcThreadParam& param, QObject* parent)
    : QThread(parent), m_Param(param)
{
}

void CRawModuleCalcThread::run()
{
    // Constructed before the first check, so it lives until run() is left by any path, the early
    // returns included.
    const HDRThreadJoin::CRunEnd end(this);
    // Both sizes must agree because the engine call below gets one width and height for the two
    // buffers.
    if (!m_Param.IsValid() || m_Param.Source.Size != m_Param.Target.Size)
        return;
    Calculation calculation;
    {
        // The function is copied under the lock and called after its release, so a long
        // calculation never holds the mutex.
        const std::lock_guard<std::mutex> guard(g_CalculationMutex);
        calculation = g_Calculation;
    }
    if (calculation)
    {
        calculation(m_Param);
        return;
    }
    if (!m_Param.pSeries)
        return;
    // Source and target may be the same memory, as StartCalc arranges for thumbnails; the picture
    // is then developed in place.
    m_Param.pSeries->CalcRAWAdjustOnBuffer(m_Param.Data.GetAdjustData(), (unsigned int)m_Param.Source.Size.width(),
                                           (unsigned int)m_Param.Source.Size.height(), m_Param.Source.pusBuffer,
                                           m_Param.Target.pusBuffer, -1, 0.0f, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// CRawModuleLabel
// ---------------------------------------------------------------------------

CRawModuleLabel::CRawModuleLabel(bool thumbnail, QWidget* parent) : GUI::CBaseLabel(parent), m_bThumbnail(thumbnail)
{
    // No slot is connected to this timer. OnProgressTimeout only asks whether it is still active,
    // to learn whether the waiting time is over.
    m_pStartDelayTimer = new QTimer(this);
    m_pStartDelayTimer->setSingleShot(true);
    m_pStartDelayTimer->setInterval(iSTART_DELAY_MS);
    m_pAnimationTimer = new QTimer(this);
    // Single shot, because OnProgressTimeout restarts it by hand as long as a calculation is
    // wanted; the animation therefore ends by itself.
    m_pAnimationTimer->setSingleShot(true);
    m_pAnimationTimer->setInterval(iANIMATION_MS);
    connect(m_pAnimationTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
}

CRawModuleLabel::~CRawModuleLabel()
{
    // A running calculation writes into buffers this label named; it ends
    // before the label goes, and its result goes nowhere.
    if (g_pCalcLabel == this)
        WaitForCalculation();
}

// The timers are left alone: a pending animation tick finds m_bNeedsCalc false and stops. Clearing
// the two pictures frees nothing, since they only point to buffers held elsewhere.
void CRawModuleLabel::Init()
{
    m_bNeedsCalc = false;
    m_bCalculating = false;
    m_bProgressVisible = false;
    m_iProgressPhase = 0;
    m_iExposureIdx = -1;
    m_iShownPicture = 0;
    m_Source.Clr();
    m_Calculated.Clr();
}

void CRawModuleLabel::SetNeedsCalc(bool needsCalc)
{
    m_bNeedsCalc = needsCalc;
    // Hides the dots for a new request too. Starting a running QTimer begins its interval again,
    // so requests less than 500 ms apart keep the dots hidden.
    m_bProgressVisible = false;
    if (needsCalc)
    {
        m_iProgressPhase = 0;
        m_pStartDelayTimer->start();
        m_pAnimationTimer->start();
    }
}

void CRawModuleLabel::OnProgressTimeout()
{
    if (!m_bNeedsCalc)
        return;
    if (!m_pStartDelayTimer->isActive())
    {
        m_bProgressVisible = true;
        // Counting down turns the white dot clockwise, because the angles in DrawProgress grow
        // counter-clockwise: from phase 4 (90 degrees, top) it goes to phase 3 (67.5 degrees). The
        // bounds 0 and 15 match the 16 dots.
        m_iProgressPhase = Helper::MathLoop(m_iProgressPhase - 1, 0, 15);
    }
    m_pAnimationTimer->start();
    update();
}

void CRawModuleLabel::StartCalc(unsigned int exposureIdx, const SRawModuleData& data)
{
    // None of the early returns here clears m_bNeedsCalc, so the request stays open and a later
    // call can try again.
    if (g_pCalcThread || !g_pRawModule)
        return;
    CExposureSeries* series = g_pRawModule->GetSeries();
    if (!series || exposureIdx >= (unsigned int)series->m_vExposures.size())
        return;
    CExposure* exposure = series->m_vExposures[(int)exposureIdx];
    if (!exposure)
        return;

    SRawModuleCalcThreadParam param;
    param.pSeries = series;
    param.Data = data;
    if (!m_bThumbnail)
    {
        // Without an options object the preview picture is used.
        const bool preview = !g_pRawModule->GetOptions() || g_pRawModule->GetOptions()->IsPreviewMode();
        unsigned short* picture = preview ? exposure->m_pusBufferPrev : exposure->m_pusBuffer;
        const QSize size = preview ? QSize((int)exposure->m_uiWidthPrev, (int)exposure->m_uiHeightPrev)
                                   : QSize((int)exposure->m_uiWidth, (int)exposure->m_uiHeight);
        if (!picture || size.width() < 1 || size.height() < 1)
            return;
        // The large view calculates into a separate buffer, so the exposure's own picture is only
        // read and remains available to ShowSourceImage.
        Helper::CGrowingBuffer<unsigned short>* buffer = GetCalcBuffer();
        // Three samples a pixel: a picture of 1200 x 800 needs 2,880,000 elements.
        if (!buffer->Grow((unsigned int)(size.width() * size.height() * 3)))
            return;
        param.Source = SRawModuleImageParam(picture, size);
        param.Target = SRawModuleImageParam(buffer->Get(), size);
    }
    else
    {
        // Thumbnails start from the preview picture whatever the preview mode says.
        if (!exposure->m_pusBufferPrev || exposure->m_uiWidthPrev < 1 || exposure->m_uiHeightPrev < 1)
            return;
        unsigned int w = 0, h = 0;
        CExposureSeries::CalcRAWAdjustMinimumSize(exposure->m_uiWidthPrev, exposure->m_uiHeightPrev, &w, &h);
        if (w < 1 || h < 1)
            return;
        Helper::CGrowingBuffer<unsigned short>* buffer = GetCalcBuffer();
        if (!buffer->Grow(w * h * 3))
            return;
        {
            // No calculation runs (checked above); the lock keeps any other
            // engine user out of the task pool meanwhile.
            const RV_EngineRunLock lock;
            // The block around this call releases the lock before the thread starts, as the
            // development takes the same lock and would otherwise have to wait.
            RV_MT_zoomPreviewPicture(exposure->m_pusBufferPrev, buffer->Get(), (float)w, (float)h, (float)w,
                                     (float)exposure->m_uiWidthPrev, (float)exposure->m_uiHeightPrev, 0.0f, 0.0f,
                                     (float)exposure->m_uiWidthPrev, (float)exposure->m_uiHeightPrev);
        }
        param.Source = SRawModuleImageParam(buffer->Get(), QSize((int)w, (int)h));
        // The scaled copy is overwritten by its own development, so after the run m_Source and
        // m_Calculated of a thumbnail name the same developed pixels.
        param.Target = param.Source;
    }
    m_Source = param.Source;
    m_Calculated = param.Target;
    StartCalcThread(param);
    m_iExposureIdx = (int)exposureIdx;
}

void CRawModuleLabel::StartCalcThread(const SRawModuleCalcThreadParam& param)
{
    // Checked again because this method is public and can be called without StartCalc.
    if (g_pCalcThread || !g_pRawModule)
        return;
    // Busy mode comes before any change of state, so a refusal leaves no flag or thread to undo.
    if (!g_pRawModule->DisableControls(nullptr))
        return;
    m_bCalculating = true;
    RV_UI_ResetGlobalCalculationProgress();
    auto* thread = new CRawModuleCalcThread(param);
    // finished() is emitted on the calculation thread; the queued connection moves the slot to the
    // label's thread, where widgets may be touched and the thread object can be joined and
    // deleted.
    connect(thread, &QThread::finished, this, &CRawModuleLabel::OnCalcFinished, Qt::QueuedConnection);
    // Thread and label pointer are set and cleared as a pair. A non-null thread pointer is what
    // blocks a second calculation from any label.
    g_pCalcThread = thread;
    g_pCalcLabel = this;
    thread->start(QThread::InheritPriority);
}

void CRawModuleLabel::OnCalcFinished()
{
    if (g_pCalcLabel != this || !g_pCalcThread)
        return;
    // finished() arrives shortly before the thread has really ended, and destroying a QThread that
    // still runs aborts the program, so it is joined first.
    g_pCalcThread->wait();
    HDRThreadJoin::Joined(g_pCalcThread);
    delete g_pCalcThread;
    g_pCalcThread = nullptr;
    g_pCalcLabel = nullptr;
    // Both flags must be false before ShowCalcImage, which otherwise returns without showing
    // anything.
    SetNeedsCalc(false);
    m_bCalculating = false;
    ShowCalcImage();
    if (g_pRawModule)
        g_pRawModule->EnableControls();
    // Sent last, with the pointers cleared and the controls enabled, because the refresh may start
    // the next label's calculation, which enters busy mode again.
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleLabel::WaitForCalculation()
{
    if (!g_pCalcThread)
        return;
    // Kept in a local because the static pointer is cleared before the label's flags are reset.
    // Unlike OnCalcFinished, this path shows no picture and sends no SigUpdate.
    CRawModuleLabel* label = g_pCalcLabel;
    g_pCalcThread->wait();
    HDRThreadJoin::Joined(g_pCalcThread);
    // Take the result now (the queued finished() then finds nothing to do);
    // serving pixmap requests is not needed: the thread makes none.
    delete g_pCalcThread;
    g_pCalcThread = nullptr;
    g_pCalcLabel = nullptr;
    if (label)
    {
        label->m_bCalculating = false;
        label->SetNeedsCalc(false);
    }
    if (g_pRawModule && g_pRawModule->IsBusy())
        g_pRawModule->EnableControls();
}

void CRawModuleLabel::ShowCalcImage()
{
    // While a calculation is wanted or running, m_Calculated is out of date or being written.
    if (m_bNeedsCalc || m_bCalculating)
        return;
    ShowImageBuffer(m_Calculated);
    m_iShownPicture = 2;
}

void CRawModuleLabel::ShowSourceImage()
{
    ShowImageBuffer(m_Source);
    m_iShownPicture = 1;
}

void CRawModuleLabel::ShowImageBuffer(const SRawModuleImageParam& param)
{
    if (!param.IsValid())
        return;
    const int w = param.Size.width();
    const int h = param.Size.height();
    if (!g_uiBitmapBuffer.Grow((unsigned int)(w * h)))
        return;
    RV_UI_ConvertRGB48toARGB8888(w, h, param.pusBuffer, g_uiBitmapBuffer.Get());
    // QImage wraps the memory without copying, with rows of 4 * w bytes. All labels share that
    // buffer, so the pixmap is made at once, before another conversion overwrites it.
    const QImage image(reinterpret_cast<const uchar*>(g_uiBitmapBuffer.Get()), w, h, 4 * w, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
    SpecialUpdate(param);
}

void CRawModuleLabel::paintEvent(QPaintEvent* e)
{
    // The base class paints first so that the dots lie on top of the picture.
    QLabel::paintEvent(e);
    QPainter painter(this);
    DrawProgress(painter);
}

void CRawModuleLabel::DrawProgress(QPainter& painter)
{
    if (!m_bProgressVisible)
        return;
    const int R = m_bThumbnail ? 24 : 40;
    const int r = m_bThumbnail ? 3 : 5;
    const QRect contents = contentsRect();
    // The dots need R + r pixels on each side of the centre: 90 pixels of width and height in the
    // image view, 54 in a thumbnail. Smaller labels show none.
    if (std::min(contents.width(), contents.height()) / 2 < R + r)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = QRectF(contents).center();
    painter.setPen(QColor(80, 80, 80));
    for (int i = 0; i < 16; ++i)
    {
        QLineF ray(centre, centre + QPointF(R, 0));
        // 16 steps of 22.5 degrees make the full circle, starting at three o'clock.
        ray.setAngle(i * 22.5);
        painter.setBrush(i == m_iProgressPhase ? Qt::white : Qt::black);
        painter.drawEllipse(ray.p2(), r, r);
    }
    painter.restore();
    if (!m_bThumbnail && m_bCalculating && R > 10)
        DrawInnerProgress(painter, R - 10);
}

void CRawModuleLabel::DrawInnerProgress(QPainter& painter, int radius)
{
    const float p = RV_UI_GetGlobalCalculationProgress();
    const int angle = (int)(Helper::MathClamp(p, 0.0f, 1.0f) * 360.0f);
    const QPoint c = contentsRect().center();
    const QRect outer(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    const int ri = radius - 6;
    const QRect inner(c.x() - ri, c.y() - ri, 2 * ri, 2 * ri);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The clip is the outer square without the inner disc. Full discs and pies drawn through it
    // leave only a band 6 pixels wide, from radius 24 to 30 for the radius DrawProgress passes.
    QPainterPath ring;
    ring.addRect(outer);
    QPainterPath hole;
    hole.addEllipse(inner);
    painter.setClipPath(ring.subtracted(hole));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(outer);
    if (angle > 1)
    {
        painter.setBrush(Qt::white);
        // drawPie counts in sixteenths of a degree; 90 * 16 is twelve o'clock and a negative span
        // runs clockwise. Progress 0.25 gives angle 90 and a white quarter ending at three
        // o'clock.
        painter.drawPie(outer, 90 * 16, -angle * 16);
    }
    // The outlines are drawn unclipped, since half of the inner circle's pen width lies inside the
    // hole.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(80, 80, 80), 2));
    painter.drawEllipse(outer);
    painter.drawEllipse(inner);
    painter.restore();
}
