/*
 * Runs a timed image-processing benchmark in a dialog and shows its progress as a picture, a
 * needle and an HTML panel. showEvent clears the run's state, runs one tick directly and then lets
 * a timer call calcView. Each tick goes through cutTile, runStage, the display conversion, the
 * booking and SetText in that order, all working on the shared members for tile, strip position
 * and phase records. The elapsed time is read once per tick, and phaseAt turns it into the stage
 * to run and the record to book. The view gets its data through its pixmap and m_fTickTime, and
 * moves its needle while painting. done deletes the timer, which ends the ticks.
 */
#include "batch/hdrbenchmarkwindow.h"

#include "model/batchrules.h"
#include "model/openclmanager.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrtheme.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfodialog.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_display.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace
{
// Indexed by phase number, so the order must match phaseAt and the cases in runStage. The macro
// just marks the texts for translation; SetText looks them up under the same "Benchmark" context.
const char* const kPhaseNames[HDRBenchmarkWindow::iPHASES] = {
    QT_TRANSLATE_NOOP("Benchmark", "Tonemapping"), QT_TRANSLATE_NOOP("Benchmark", "Geometrie"),
    QT_TRANSLATE_NOOP("Benchmark", "Details extrahieren"), QT_TRANSLATE_NOOP("Benchmark", "Farbtöne"),
    QT_TRANSLATE_NOOP("Benchmark", "Skizze")};

// The phase (0..4) whose open window (10000 i, 10000 (i + 1)) holds t, 5 for
// the run-out (t > 50000), -1 for none (t <= 0 and the window borders).
int phaseAt(double t)
{
    // Held as double so that the borders are compared in the same type as t.
    const double length = HDRBenchmarkWindow::iPHASE_MILLISECONDS;
    if (t > length * HDRBenchmarkWindow::iPHASES)
        return HDRBenchmarkWindow::iPHASES;
    // Both comparisons are strict: t = 25000 gives 2, while t = 20000 lies in no window and falls
    // through to -1. So does t = 50000, which the test above does not yet count as run-out.
    for (int i = 0; i < HDRBenchmarkWindow::iPHASES; ++i)
        if (t > length * i && t < length * (i + 1))
            return i;
    return -1;
}

// The mask curve of six points at height 1.
void flatMask(float* slot)
{
    // Writes twelve floats as x, y pairs, with x running 0, 0.2 .. 1.0, so the slot must have room
    // for at least twelve.
    for (int k = 0; k < 6; ++k)
    {
        slot[2 * k] = 0.2f * (float)k;
        slot[2 * k + 1] = 1.0f;
    }
}

void position(float* slot, float x, float y)
{
    slot[0] = x;
    slot[1] = y;
}

// sin(c t) with the product narrowed to float first.
float wave(double c, double t)
{
    // The product is formed in double, so t keeps its precision until the angle is known. With c =
    // 0.0017 one full swing takes about 3700 ms.
    return std::sin((float)(c * t));
}
float waveCos(double c, double t)
{
    return std::cos((float)(c * t));
}

// Runs one kernel of a chain, with the same tile as input and output so that the next call
// continues from this result. first and last mark the ends of the chain; the caller fills the
// parameter slots before each call.
void run(const char* kernel, unsigned short* tile, RV_Params* block, bool first, bool last)
{
    const int size = HDRBenchmarkWindow::iTILE_SIZE;
    // A failing operator does not stop the benchmark; its time is booked all the same.
    OpenCLManager::getInstance()->executeKernel(kernel, size, size, tile, tile, 6, 6, block, -1, 0.0f, 0.0f, first,
                                                last);
}
}  // namespace

// ---------------------------------------------------------------------------
// The view

benchmarkQLabel::benchmarkQLabel(QWidget* parent) : QLabel(parent)
{
    m_imgTacho = QImage(QStringLiteral(":/images/Tacho.png"));
    setMouseTracking(false);
}

float benchmarkQLabel::TargetAngle(float tickMilliseconds)
{
    // The test also catches infinity and not-a-number. Worked values: 1000 ms gives log 2 = 2.31
    // and so about -96.9 degrees; 10 ms gives log 101 = 15.38 and so about 33.8. The result has no
    // upper stop: ticks shorter than about 0.745 ms point beyond +120.
    const float ms = (tickMilliseconds > 0.0f && std::isfinite(tickMilliseconds)) ? tickMilliseconds : 0.001f;
    return RV_logb(1000.0f / ms + 1.0f, 1.35f) * 10.0f - 120.0f;
}

QColor benchmarkQLabel::NeedleColour(float angle)
{
    // Colour stops for f = 0, 1 and 2; the code below blends two neighbours.
    static const int stops[3][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}};
    // Maps -120 .. +120 degrees to 0 .. 2. At 60 degrees f is 1.5, so i = 1 and fraction = 0.5,
    // which blends yellow and green to (127, 255, 0).
    const float f = 2.0f * (120.0f + angle) / 240.0f;
    // Written as a negated comparison so that not-a-number also ends here, before the conversion
    // to int below.
    if (!(f >= 0.0f))
        return QColor(255, 0, 0, 255);
    // These defaults serve the top end. Larger f values must not be converted to an index, because
    // i + 1 would run past the third stop.
    int i = 1;
    float fraction = 0.9999f;
    if (!(f > 1.9999f))
    {
        i = (int)f;
        fraction = f - (float)i;
    }
    int c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = (int)((float)stops[i][k] * (1.0f - fraction) + (float)stops[i + 1][k] * fraction);
    return QColor(c[0], c[1], c[2], 255);
}

void benchmarkQLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Source mode copies the tile without blending. The dial needs SourceOver, set further down,
    // so that its transparent parts let the tile show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPixmap picture = pixmap();
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
    else
        painter.fillRect(rect(), Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QPoint(4, 4), m_imgTacho);

    // The needle covers 7.5 % of the remaining gap per repaint, not per unit of time. From -120
    // toward 33.8 the first step is about 11.5 degrees, and later steps shrink. Each extra repaint
    // therefore moves it further.
    m_fTargetAngle = TargetAngle(m_fTickTime);
    m_fAngle = m_fAngle + (m_fTargetAngle - m_fAngle) * 0.075f;
    // A needle that left the numbers (never in a normal run) starts again at rest.
    if (!std::isfinite(m_fAngle))
        m_fAngle = -120.0f;

    painter.setPen(QPen(QColor(16, 16, 16, 255), 1, Qt::SolidLine));
    painter.setBrush(QBrush(NeedleColour(m_fAngle), Qt::SolidPattern));
    // The origin goes to the dial's centre before the rotation, so the needle turns about that
    // point; the 4 is the offset at which the dial was drawn. Swapping the two calls would swing
    // the needle around the widget's corner.
    painter.translate(m_imgTacho.width() / 2 + 4, m_imgTacho.height() / 2 + 4);
    painter.rotate(m_fAngle);
    // Coordinates are relative to the pivot and y grows downward, so the tip points straight up at
    // 0 degrees. Positive angles turn clockwise.
    const QPointF arrow[4] = {{0.0, -26.0}, {-5.0, 10.0}, {0.0, 5.0}, {5.0, 10.0}};
    painter.drawPolygon(arrow, 4, Qt::OddEvenFill);
}

// ---------------------------------------------------------------------------
// The window

HDRBenchmarkWindow::HDRBenchmarkWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    m_dStartTime = now();
    setWindowTitle(tr("Benchmark Window Title"));

    QVBoxLayout* column = new QVBoxLayout();
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QHBoxLayout* top = new QHBoxLayout();
    column->addLayout(top);
    QHBoxLayout* bottom = new QHBoxLayout();
    column->addLayout(bottom);

    m_pView = new benchmarkQLabel(this);
    top->addWidget(m_pView);
    m_pView->setScaledContents(true);
    m_pView->setFixedSize(iTILE_SIZE, iTILE_SIZE);

    // The result panel has no links of its own; any link opens through the dialog service.
    auto* browser = new HDRInfoTextBrowser(this);
    m_pResultBrowser = browser;
    top->addWidget(m_pResultBrowser);
    m_pResultBrowser->setReadOnly(true);
    m_pResultBrowser->setFixedSize(400, iTILE_SIZE);
    m_pResultBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // Keeps the browser from loading a clicked link itself, which would replace the result text;
    // the click still arrives as anchorClicked.
    m_pResultBrowser->setOpenLinks(false);
    connect(m_pResultBrowser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { HDRDialogService::OpenUrl(url); });

    m_pExitButton = new QPushButton(tr("Benchmark Exit"), this);
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pExitButton->setFixedSize(106, 34);
    m_pExitButton->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip BenchnarkWindow verlassen") +
                              QStringLiteral("</p></H3><p></p>"));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBenchmarkWindow::exitClicked);

    // A failed allocation yields null instead of an exception. calcView checks both buffers and
    // then skips cutting, operators and booking, while the panel is still refreshed.
    const size_t pixels = (size_t)iTILE_SIZE * iTILE_SIZE;
    m_pusTile = new (std::nothrow) unsigned short[pixels * 3];
    m_puiDisplay = new (std::nothrow) unsigned int[pixels];
    // The strip is read as 0xAARRGGBB words; a missing picture leaves a grey tile.
    const QImage strip(QStringLiteral(":/images/Benchmark1.png"));
    // RGB32 stores one 32-bit word per pixel, which lets cutTile read scan lines as QRgb. If
    // loading failed, m_imgStrip stays null with width 0, and cutTile takes its grey path.
    if (!strip.isNull())
        m_imgStrip = strip.convertToFormat(QImage::Format_RGB32);
    m_sResultHtml.clear();
}

HDRBenchmarkWindow::~HDRBenchmarkWindow()
{
    // The widgets and the timer are children of the dialog and go with it; these two plain arrays
    // are not, so they are released here. delete[] accepts null.
    delete[] m_pusTile;
    delete[] m_puiDisplay;
}

// Set the clock before the window is shown: showEvent stores the start time from the current
// clock, and a later change would subtract readings of two different clocks.
void HDRBenchmarkWindow::SetClock(std::function<double()> clock)
{
    m_clock = std::move(clock);
}

double HDRBenchmarkWindow::now() const
{
    return m_clock ? m_clock() : RV_UI_GetActualTime();
}

// Every show event starts a new run from zero, including one that follows without done in between.
void HDRBenchmarkWindow::showEvent(QShowEvent* event)
{
    m_dStartTime = now();
    m_dElapsedTime = 0.0;
    for (SBenchmarkPhase& phase : m_aPhase)
        phase = SBenchmarkPhase();
    m_fStripPos = m_fStripTarget = 0.0f;

    // The first tick runs before the timer exists, so picture and panel are filled when the window
    // appears. It relies on the start time, records and strip position having been reset above.
    calcView();
    SetText();

    m_fTimerInterval = 1.0f;
    // Removes a timer left by an earlier show event, so that two timers never drive the ticks
    // together; deleting null does nothing.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRBenchmarkWindow::calcView);
    m_pTimer->start((int)m_fTimerInterval);
    QDialog::showEvent(event);
}

void HDRBenchmarkWindow::done(int r)
{
    // The pointer must be cleared after the delete, because showEvent deletes whatever it holds.
    // The check also allows done to be called when no timer exists.
    if (m_pTimer)
    {
        m_pTimer->stop();
        delete m_pTimer;
        m_pTimer = nullptr;
    }
    QDialog::done(r);
}

void HDRBenchmarkWindow::exitClicked()
{
    // Puts the needle at rest for the next show. Both values are set, although the next repaint
    // recomputes the target from m_fTickTime and starts easing from here.
    m_pView->m_fTargetAngle = -120.0f;
    m_pView->m_fAngle = -120.0f;
    close();
}

void HDRBenchmarkWindow::CloseControlled()
{
    exitClicked();
}

void HDRBenchmarkWindow::cutTile()
{
    const int size = iTILE_SIZE;
    // The strip must hold at least one full tile. This also guarantees that the upper limit of the
    // clamp below is not less than 0.
    const bool usable = m_imgStrip.width() >= size && m_imgStrip.height() >= size;
    // The fractional position is cut to a whole column and kept where 512 columns still fit: a
    // strip 2560 wide allows 0 .. 2048.
    const int x0 = usable ? std::clamp((int)m_fStripPos, 0, m_imgStrip.width() - size) : 0;
    for (int y = 0; y < size; ++y)
    {
        unsigned short* out = m_pusTile + (size_t)y * size * 3;
        const QRgb* row = usable ? reinterpret_cast<const QRgb*>(m_imgStrip.constScanLine(y)) + x0 : nullptr;
        for (int c = 0; c < size; ++c, out += 3)
        {
            const QRgb v = row ? row[c] : qRgb(128, 128, 128);
            // Scaling by 256 maps 128 to 32768 and 255 to 65280, so full white stays a little
            // below 65535.
            out[0] = (unsigned short)(qRed(v) * 256);
            out[1] = (unsigned short)(qGreen(v) * 256);
            out[2] = (unsigned short)(qBlue(v) * 256);
        }
    }
}

// Each case sets the pan target and then runs its chain. The false return tells calcView that no
// operator ran, so the needle keeps its previous rate.
bool HDRBenchmarkWindow::runStage(double t)
{
    const int stage = phaseAt(t);
    if (stage < 0)
        return false;

    auto block = std::make_unique<RV_Params>();
    std::memset(block.get(), 0, sizeof(RV_Params));
    block->loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&block->lumr, &block->lumg, &block->lumb);
    block->lummin = 0.1f;
    block->lummax = 0.9f;
    block->previewscalingfactor = 1.0f;
    // calcView has set the exponent before calling, so this reads the benchmark's value and not
    // the user's.
    block->kernel_exponent = RV_UI_GetKernelExponent();
    // All kernels of a chain share these slots. A slot that is not rewritten keeps the previous
    // kernel's values, so any slot a kernel depends on must be set just before its run call.
    float(*p)[RV_PARAM_SLOT_SIZE] = block->p;
    unsigned short* tile = m_pusTile;
    RV_Params* b = block.get();

    switch (stage)
    {
        // The same tone-mapping kernel runs twice with different settings, followed by colour
        // intensity and sharpening. The waves have different rates, so the parameters drift
        // against each other; 0.5 + 0.5 * wave covers 0 .. 1.
        case 0:  // tone mapping
            m_fStripTarget = 0.0f;
            p[0][0] = 0.25f;
            p[1][0] = 0.5f + 0.5f * wave(0.0017, t);
            p[2][0] = 0.5f + 0.5f * wave(0.0009, t);
            p[3][0] = 0.5f + 0.5f * wave(0.0031, t);
            p[4][0] = 0.0f;
            flatMask(p[5]);
            run("RV_calcPixelTMmeanlog", tile, b, true, false);
            p[0][0] = 0.05f;
            p[1][0] = 0.5f + 0.25f * wave(0.0013, t);
            p[2][0] = 0.25f;
            p[3][0] = 0.0f;
            p[4][0] = 0.0f;
            flatMask(p[5]);
            run("RV_calcPixelTMmeanlog", tile, b, false, false);
            p[0][0] = 0.5f + 0.2f * wave(0.0015, t);
            flatMask(p[1]);
            run("RV_calcPixelColorIntensity", tile, b, false, false);
            p[0][0] = 0.75f;
            flatMask(p[1]);
            run("RV_calcPixelSharpen", tile, b, false, true);
            break;
        case 1:  // geometry
            // Targets are multiples of the tile size: 512 is the left column of the second panel.
            m_fStripTarget = 512.0f;
            p[0][0] = 0.5f + 0.05f * wave(0.0017, t);
            p[1][0] = 0.5f + 0.15f * wave(0.0025, t);
            p[2][0] = 0.1f + 0.1f * wave(0.0011, t);
            position(p[3], 0.5f, 0.5f);
            run("RV_calcPixelRotate", tile, b, true, false);
            p[0][0] = 0.65f + 0.15f * wave(0.0029, t);
            position(p[1], 0.5f, 0.5f);
            run("RV_calcPixelLensCorrection", tile, b, false, true);
            break;
        case 2:  // details
            m_fStripTarget = 1024.0f;
            p[0][0] = 0.1f;
            p[1][0] = 0.63f + 0.37f * wave(0.0037, t);
            flatMask(p[2]);
            run("RV_calcPixelLocalContrast", tile, b, true, false);
            p[0][0] = 0.25f;
            p[1][0] = 0.63f + 0.37f * wave(0.0025, t);
            flatMask(p[2]);
            run("RV_calcPixelColorContrast", tile, b, false, false);
            p[0][0] = 0.75f;
            flatMask(p[1]);
            run("RV_calcPixelSharpen", tile, b, false, true);
            break;
        case 3:  // colour tones
            m_fStripTarget = 1536.0f;
            p[0][0] = 0.5f + 0.25f * wave(0.0029, t);
            flatMask(p[1]);
            run("RV_calcPixelColorIntensity", tile, b, true, false);
            // Six slots, each with a slightly faster wave (0.0011 up to 0.0016), so the values
            // start close together and spread apart over time.
            for (int k = 0; k < 6; ++k)
                p[k][0] = 0.5f + 0.35f * wave(0.0011 + 0.0001 * k, t);
            run("RV_calcPixelHueShift", tile, b, false, false);
            p[0][0] = 0.5f;
            flatMask(p[1]);
            run("RV_calcPixelSharpen", tile, b, false, true);
            break;
        case 4:  // sketch
            m_fStripTarget = 2048.0f;
            p[0][0] = 0.75f;
            p[1][0] = 0.5f + 0.25f * wave(0.0027, t);
            // Builds a moving curve in the layout of flatMask: x stays fixed at 0 .. 1.0 while
            // each height swings between 0 and 1 at its own rate.
            for (int k = 0; k < 6; ++k)
            {
                p[2][2 * k] = 0.2f * (float)k;
                p[2][2 * k + 1] = 0.5f + 0.5f * wave(0.0011 + 0.0002 * k, t);
            }
            // This chain has a single kernel, so it is both first and last.
            run("RV_calcPixelPencilPaint", tile, b, true, true);
            break;
        default:  // run-out: books nothing, the view pans to and fro
        {
            // The cosine is 1 at t = 50000, so the run-out begins at column 2047, next to the
            // sketch panel at 2048, without a visible jump. One trip to column 0 and back takes
            // about 110 seconds.
            const float s = 0.5f + 0.5f * waveCos(0.000057, t - 50000.0);
            // Position and target are set together, so calcView finds no distance left and adds no
            // pan of its own.
            m_fStripTarget = m_fStripPos = s * 2047.0f;
            p[0][0] = 0.5f;
            p[1][0] = 0.5f + 0.05f * wave(0.00031, t);
            p[2][0] = 0.3f + 0.1f * wave(0.00043, t);
            position(p[3], 0.5f, 0.5f);
            run("RV_calcPixelRotate", tile, b, true, false);
            p[0][0] = 0.4f;
            p[1][0] = 0.9f;
            position(p[2], 0.5f + 0.35f * wave(0.00051, t), 0.5f + 0.35f * waveCos(0.00063, t));
            flatMask(p[3]);
            run("RV_calcPixelWarp", tile, b, false, true);
            break;
        }
    }
    return true;
}

void HDRBenchmarkWindow::calcView()
{
    // The engine settings belong to this tick from here until they are put back.
    const RV_EngineRunLock lock;
    // These five values are written back at the end of the function. A return added in between
    // would leave the benchmark's settings in force for the rest of the program.
    const float quality = RV_UI_GetCalculationQuality();
    const float sampleRate = RV_UI_GetKernelSampleRate();
    const float exponent = RV_UI_GetKernelExponent();
    const int adaptive = RV_UI_GetAdaptiveLumPerPixelMode();
    const unsigned int kernelOutput = RV_UI_GetShowExexcuteKernelOutput();
    RV_UI_SetCalculationQuality(0.25f);
    RV_UI_SetKernelSampleRate(0.45f);
    RV_UI_SetKernelExponent(3.5f);
    RV_UI_SetShowExexcuteKernelOutput(0);
    RV_UI_SetAdaptiveLumPerPixelMode(0);

    const bool buffers = m_pusTile != nullptr && m_puiDisplay != nullptr;
    if (buffers)
        cutTile();
    // Read once, so that the stage, the booking and the panel text agree even if a phase border
    // passes during the tick.
    m_dElapsedTime = now() - m_dStartTime;
    const double t = m_dElapsedTime;

    double tickMilliseconds = 0.0;
    bool measured = false;
    if (buffers)
    {
        // Just runStage lies between the two clock readings; cutting the tile before and
        // converting it for display afterwards do not count toward the rate.
        const double tickStart = now();
        measured = runStage(t);
        tickMilliseconds = now() - tickStart;

        RV_UI_previewColorSimple(m_pusTile, m_puiDisplay, iTILE_SIZE, iTILE_SIZE, iTILE_SIZE, iTILE_SIZE, iTILE_SIZE,
                                 0.0f, 0.0f, iTILE_SIZE, iTILE_SIZE);
        // The QImage wraps m_puiDisplay without copying it, at 2048 bytes per row, so the buffer
        // must stay alive while the image is in use.
        const QImage image(reinterpret_cast<const uchar*>(m_puiDisplay), iTILE_SIZE, iTILE_SIZE, iTILE_SIZE * 4,
                           QImage::Format_RGB32);
        HDRPixmapCreator creator(&image);
        m_pView->setPixmap(creator.m_Pixmap);

        // The view pans toward the phase's panel: at least a pixel a tick,
        // 0.5 % of the way per millisecond of operator time.
        const float d = (m_fStripTarget - m_fStripPos) * 0.005f * (float)tickMilliseconds;
        // A gap of 512 columns and a tick of 20 ms give d = 51.2. The inner max and min enforce
        // the one-pixel minimum, and the outer ones stop at the target instead of passing it. A
        // tick of 0 ms gives d = 0 and no movement.
        if (d > 0.0f)
            m_fStripPos = std::min(m_fStripTarget, m_fStripPos + std::max(1.0f, d));
        else if (d < 0.0f)
            m_fStripPos = std::max(m_fStripTarget, m_fStripPos + std::min(-1.0f, d));

        // Without the buffers nothing was measured: such a tick books nothing.
        const int phase = phaseAt(t);
        // Leaves out -1 and the run-out value 5, which would also be outside the array. A tick
        // that crosses a border is booked whole under the phase in which it began.
        if (phase >= 0 && phase < iPHASES)
        {
            m_aPhase[phase].fTicks += 1.0f;
            m_aPhase[phase].fMilliseconds = (float)((double)m_aPhase[phase].fMilliseconds + tickMilliseconds);
        }
    }

    // Must follow the booking, so that the panel includes the current tick.
    SetText();
    // A tick that ran no operator (a phase border, no buffers) leaves the needle's rate alone.
    if (measured)
        m_pView->m_fTickTime = (float)tickMilliseconds;

    RV_UI_SetShowExexcuteKernelOutput(kernelOutput);
    RV_UI_SetKernelSampleRate(sampleRate);
    RV_UI_SetKernelExponent(exponent);
    RV_UI_SetCalculationQuality(quality);
    RV_UI_SetAdaptiveLumPerPixelMode(adaptive);
}

// ---------------------------------------------------------------------------
// The result panel

float HDRBenchmarkWindow::PhaseRate(const SBenchmarkPhase& phase)
{
    // Avoids dividing by zero ticks; SetText skips such phases and Marks adds 0 for them.
    if (!(phase.fTicks > 0.0f))
        return 0.0f;
    // Ten ticks totalling 200 ms average 20 ms, giving 524.288 / 20.001 = about 26.21. The 0.001
    // keeps the divisor above zero when the clock measured no time at all.
    return 512.0f * (2000.0f / (phase.fMilliseconds / phase.fTicks + 0.001f) * 512.0f) / 1000000.0f;
}

float HDRBenchmarkWindow::Marks(const SBenchmarkPhase phases[iPHASES])
{
    // Five phases at 26.21 each sum to about 131.07, which gives roughly 1285 marks.
    float sum = 0.0f;
    for (int i = 0; i < iPHASES; ++i)
        sum += PhaseRate(phases[i]);
    return sum * 9.80665f;
}

float HDRBenchmarkWindow::Stars(float marks)
{
    // The batch rules hold the rating's bounds.
    return 0.25f * (float)BatchRules::StarQuarters(marks);
}

QString HDRBenchmarkWindow::StarLine(float marks)
{
    const float stars = Stars(marks);
    const int full = (int)stars;
    // For 2.75 stars, full is 2 and part is 3, so the line shows two full stars, Star075 and two
    // empty ones. Since Stars returns quarter steps, part stays within 0 .. 3 and is a valid index
    // into partial.
    const int part = (int)((stars - (float)full) * 4.0f + 0.5f);
    static const char* const partial[4] = {"", "Star025", "Star050", "Star075"};
    QString line;
    for (int i = 0; i < full; ++i)
        line += QStringLiteral("<img src=\":images/Star100.png\">");
    int shown = full;
    if (part > 0)
    {
        line += QStringLiteral("<img src=\":images/%1.png\">").arg(QLatin1String(partial[part]));
        ++shown;
    }
    for (; shown < 5; ++shown)
        line += QStringLiteral("<img src=\":images/Star000.png\">");
    line += QStringLiteral(" (%1/5)").arg(QString::number(stars));
    return line;
}

QString HDRBenchmarkWindow::RunningColour()
{
    // The dark red reads on the bright theme's panel; on a dark panel it is
    // lightened until it reads there.
    const QColor panel = HDRTheme::PlaceholderColour("STYLE_BACKGROUND+1");
    // Without a valid panel colour there is nothing to measure contrast against, so the unmodified
    // dark red is used.
    if (!panel.isValid())
        return QStringLiteral("#7f1f00");
    return HDRTheme::ReadableColour(QColor(0x7f, 0x1f, 0x00), {panel}, HDRTheme::dMIN_CONTRAST + 0.1).name();
}

// Works from m_dElapsedTime and the phase records and never reads the benchmark clock, so calling
// it again without a tick leaves rates and marks unchanged.
void HDRBenchmarkWindow::SetText()
{
    const double t = m_dElapsedTime;
    m_sResultHtml.clear();
    m_sResultHtml += QStringLiteral("<center>");

    const QString title =
        QStringLiteral("%1 %2 - %3%4")
            .arg(QCoreApplication::translate("Program", "VERSION_NAME"),
                 QCoreApplication::translate("Program", "VERSION_VIREO"), QStringLiteral("V3.34.02375"), QString());
    m_sResultHtml += QStringLiteral("<font size=\"4\">") + QStringLiteral("<u>") + title + QStringLiteral("</u>") +
                     QStringLiteral("<br/><br/>") + QStringLiteral("</font>");
    m_sResultHtml += QStringLiteral("<font size=\"6\">") + QCoreApplication::translate("Benchmark", "Benchmark") +
                     QStringLiteral("<br/>") + QStringLiteral("</font>");
    const QLocale locale;
    m_sResultHtml += QStringLiteral("<font size=\"4\">") + m_sSystemText + QStringLiteral("<br/>") +
                     locale.toString(QDate::currentDate(), QStringLiteral("dd.MMMM yyyy")) + QStringLiteral(" - ") +
                     QTime::currentTime().toString(Qt::TextDate) + QStringLiteral("<br/><br/>") +
                     QStringLiteral("</font>");

    for (int i = 0; i < iPHASES; ++i)
    {
        // A phase gets its block with its first booked tick, so the panel grows as the run
        // proceeds and finished phases keep their last rate.
        if (!(m_aPhase[i].fTicks > 0.0f))
            continue;
        // The lower border is included here, unlike in phaseAt. Only the current phase's rate is
        // coloured, and after 50 seconds none is.
        const bool running = t >= (double)iPHASE_MILLISECONDS * i && t < (double)iPHASE_MILLISECONDS * (i + 1);
        m_sResultHtml += QStringLiteral("<font size=\"4\">");
        m_sResultHtml += QStringLiteral("<b>") + QCoreApplication::translate("Benchmark", kPhaseNames[i]) +
                         QStringLiteral("</b><br/>");
        if (running)
            m_sResultHtml += QStringLiteral("<font color=\"%1\">").arg(RunningColour());
        m_sResultHtml += QString::asprintf("%6.2f ", (double)PhaseRate(m_aPhase[i])) +
                         QCoreApplication::translate("Statistic", "Megapixel/Sekunde") + QStringLiteral("<br/>");
        if (running)
            m_sResultHtml += QStringLiteral("</font>");
        m_sResultHtml += QStringLiteral("</font>") + QStringLiteral("<font size=\"3\"><br/></font>");
    }

    // The same strict limit as the run-out in phaseAt: from here on no phase gets further ticks,
    // so the marks and stars are final.
    if (t > (double)iPHASE_MILLISECONDS * iPHASES)
    {
        const float marks = Marks(m_aPhase);
        m_sResultHtml += QStringLiteral("<br/>") + QStringLiteral("<font size=\"5\">") + QStringLiteral("<b>") +
                         QCoreApplication::translate("Benchmark", "Ihr Ergebnis") + QStringLiteral("</b><br/>");
        m_sResultHtml += QString::asprintf("%6.0f ", (double)marks) + QStringLiteral(" ") +
                         QCoreApplication::translate("Program", "VERSION_NAME") + QStringLiteral("-") +
                         QCoreApplication::translate("Benchmark", "Marks") + QStringLiteral("<br/>");
        m_sResultHtml += StarLine(marks) + QStringLiteral("<br/>");
    }
    m_sResultHtml += QStringLiteral("</font>") + QStringLiteral("</center>");
    m_pResultBrowser->setHtml(m_sResultHtml);
}
