// The benchmark window: a modal dialog that times five fixed chains of engine
// operators on a 512 x 512 tile and rates the machine in marks and stars.
//
// While it is shown, a 1 ms timer runs one tick after another on the GUI
// thread. A tick cuts a tile out of the strip picture ":/images/Benchmark1.png"
// (five 512 x 512 panels side by side), runs the chain of the current phase
// on it in place through the kernel manager, shows the result in the view,
// slides the cut toward the phase's panel and books the operator time under
// the phase. Phases of 10 seconds each: tone mapping, geometry, details,
// colour tones, sketch; after 50 seconds a run-out animation runs (books
// nothing) until the window closes. Each tick sets the engine's calculation
// quality (0.25), kernel sample rate (0.45), kernel exponent (3.5), adaptive
// per-pixel luminance mode (0) and silences the per-kernel console line, and
// puts all five back before it returns.
//
// The result panel beside the view is rebuilt after every tick: title,
// operating system, date and time, one block per started phase with its
// megapixels per second (rate = 524.288 / (ms per tick + 0.001)), and after
// 50 seconds the marks (sum of the five rates x 9.80665) and one to five
// stars in quarter steps.
//
// The view (benchmarkQLabel) draws the tile and a speedometer whose needle
// eases toward log base 1.35 of the tick rate (ticks per second + 1) x 10 -
// 120 degrees.
//
// The window owns no settings keys and fills no record: it only reads the
// engine settings it restores. The clock (milliseconds, default
// RV_UI_GetActualTime) can be replaced, so a run can be driven through its
// phases without waiting for them.
#pragma once

#include "widgets/hdrinfodialog.h"

#include <QImage>
#include <QLabel>
#include <QString>

#include <functional>

class QPushButton;
class QTextBrowser;
class QTimer;

// The ticks and operator milliseconds booked under one phase.
struct SBenchmarkPhase
{
    float fTicks = 0.0f;
    float fMilliseconds = 0.0f;
};

// The 512 x 512 view: the processed tile with the speedometer over it.
class benchmarkQLabel : public QLabel
{
    Q_OBJECT

public:
    explicit benchmarkQLabel(QWidget* parent);

    // The needle's target for a tick time in milliseconds:
    // log_1.35(1000 / ms + 1) x 10 - 120 degrees (a time of zero or less
    // counts as 0.001 ms, so the target stays finite).
    static float TargetAngle(float tickMilliseconds);
    // The needle's colour at an angle: red at -120 degrees and below, yellow
    // at 0, green (with a trace of yellow) from about +119.99.
    static QColor NeedleColour(float angle);

    float m_fTickTime = 1000.0f;  // operator time of the last tick, ms
    QImage m_imgTacho;            // the dial, ":/images/Tacho.png"
    float m_fTargetAngle = -120.0f;
    float m_fAngle = -120.0f;  // the drawn needle, easing toward the target

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HDRBenchmarkWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    enum
    {
        iTILE_SIZE = 512,
        iPHASES = 5,
        iPHASE_MILLISECONDS = 10000
    };

    explicit HDRBenchmarkWindow(QWidget* parent);
    ~HDRBenchmarkWindow() override;

    // The operating-system text of the result panel (the main window's).
    void SetSystemText(const QString& text) { m_sSystemText = text; }
    // Replaces the clock (milliseconds); an empty function restores the
    // engine's wall clock.
    void SetClock(std::function<double()> clock);
    // Same as the exit button; the main window calls it when a new project starts.
    void CloseControlled();
    // Rebuilds the result panel from the phase records and m_dElapsedTime.
    void SetText();
    // The colour of the running phase's line: #7f1f00, or a lighter red where
    // that does not read on the panel of the theme in force.
    static QString RunningColour();

    // Megapixels per second of a phase: 524.288 / (ms per tick + 0.001); 0
    // without ticks.
    static float PhaseRate(const SBenchmarkPhase& phase);
    // Sum of the five rates x 9.80665.
    static float Marks(const SBenchmarkPhase phases[iPHASES]);
    // The star rating 1 .. 5 in quarter steps (not a number: 1).
    static float Stars(float marks);
    // The five star pictures and the rating text, e.g. " (2.75/5)".
    static QString StarLine(float marks);

    benchmarkQLabel* m_pView;
    QTextBrowser* m_pResultBrowser;
    QPushButton* m_pExitButton;

    unsigned short* m_pusTile = nullptr;   // 512 x 512 RGB16, processed in place
    unsigned int* m_puiDisplay = nullptr;  // 512 x 512 0xAARRGGBB
    double m_dStartTime = 0.0;             // clock at the last show, ms
    double m_dElapsedTime = 0.0;           // ms since the show, taken once per tick
    QTimer* m_pTimer = nullptr;            // exists only while shown
    float m_fTimerInterval = 1.0f;
    float m_fStripPos = 0.0f;     // left column of the cut
    float m_fStripTarget = 0.0f;  // column the cut slides toward
    QImage m_imgStrip;            // ":/images/Benchmark1.png", as RGB32
    QString m_sResultHtml;
    SBenchmarkPhase m_aPhase[iPHASES];

public Q_SLOTS:
    void exitClicked();
    void done(int r) override;
    // One tick.
    void calcView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double now() const;
    // Cuts the tile at the strip position: 8-bit values into the high bytes.
    void cutTile();
    // Runs the chain of the stage whose window holds t; false in no window.
    bool runStage(double t);

    std::function<double()> m_clock;
    QString m_sSystemText;
};
