// The benchmark window: its rates, marks and stars, the needle, the ticks
// of a run driven by an injected clock (phases, borders, engine settings put
// back), and a whole run opened through the main window's own action.
#include "batch/hdrbenchmarkwindow.h"

#include "mainwindow/hdrmainwindow.h"
#include "model/openclmanager.h"
#include "services/hdrfolders.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"

#include "engine/core/RV_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A clock that reads out the times it is given, then stays at the last one.
struct ScriptedClock
{
    std::deque<double> script;
    // Until a script is set, every reading is 1000000. The first show therefore takes this as its
    // start time and its first tick finds no time elapsed.
    double last = 1.0e6;
    double operator()()
    {
        // Each reading uses up one entry; the last one is kept, so extra readings see a clock that
        // stands still instead of an empty script.
        if (!script.empty())
        {
            last = script.front();
            script.pop_front();
        }
        return last;
    }
};

// What the engine saw at each operator call of a tick.
struct SSeen
{
    std::string kernel;
    float quality, sampleRate, exponent;
    int adaptive;
    unsigned int kernelOutput;
    // A copy, since the pointer given to the dispatcher need not hold these values any more when
    // the test looks at them.
    RV_Params params;
    bool first = false;
};
// The dispatcher is a free function with no argument for a test object, so its records go into
// this shared list. RecordingDispatcher empties it at the start, and the tests empty it before a
// tick they want to look at alone.
std::vector<SSeen> g_seen;

// Reads the engine settings at the moment of the call. A tick puts them back before it returns, so
// the test could not see them afterwards. The output buffer is left untouched.
int recordSettings(const char* kernel, uint32_t, uint32_t, const uint16_t*, uint16_t*, uint32_t, uint32_t,
                   RV_Params* params, int, float, float)
{
    SSeen s;
    s.kernel = kernel;
    s.quality = RV_UI_GetCalculationQuality();
    s.sampleRate = RV_UI_GetKernelSampleRate();
    s.exponent = RV_UI_GetKernelExponent();
    s.adaptive = RV_UI_GetAdaptiveLumPerPixelMode();
    s.kernelOutput = RV_UI_GetShowExexcuteKernelOutput();
    s.params = *params;
    g_seen.push_back(s);
    // With 0 returned the chain goes on to its next operator, so a tick at 2500 ms leaves four
    // records, not one.
    return 0;
}

// Records the engine calls instead of running them, for a scope.
struct RecordingDispatcher
{
    // Setting the new dispatcher returns the one in force, which is kept for the destructor;
    // scopes may therefore be nested if they end in reverse order.
    RecordingDispatcher() : previous(OpenCLManager::SetKernelDispatcher(recordSettings)) { g_seen.clear(); }
    ~RecordingDispatcher() { OpenCLManager::SetKernelDispatcher(previous); }
    std::vector<std::string> kernels() const
    {
        std::vector<std::string> out;
        for (const SSeen& s : g_seen)
            out.push_back(s.kernel);
        return out;
    }
    RV_KernelDispatcher previous;
};

// Engine settings set to values of the user's for a scope, restored after.
struct UserSettings
{
    // The initialisers read the settings in force before the body overwrites them, so the
    // destructor can bring back what the process had before the test.
    UserSettings()
        : quality(RV_UI_GetCalculationQuality()),
          sampleRate(RV_UI_GetKernelSampleRate()),
          exponent(RV_UI_GetKernelExponent()),
          adaptive(RV_UI_GetAdaptiveLumPerPixelMode()),
          kernelOutput(RV_UI_GetShowExexcuteKernelOutput())
    {
        // Quality 0.7, sample rate 0.3, exponent 2.0 and adaptive mode 4641 all differ from the
        // 0.25, 0.45, 3.5 and 0 that a tick sets, so any of these that is not put back shows up in
        // expectUnchanged().
        RV_UI_SetCalculationQuality(0.7f);
        RV_UI_SetKernelSampleRate(0.3f);
        RV_UI_SetKernelExponent(2.0f);
        RV_UI_SetAdaptiveLumPerPixelMode(4641);
        RV_UI_SetShowExexcuteKernelOutput(0);
    }
    ~UserSettings()
    {
        RV_UI_SetCalculationQuality(quality);
        RV_UI_SetKernelSampleRate(sampleRate);
        RV_UI_SetKernelExponent(exponent);
        RV_UI_SetAdaptiveLumPerPixelMode(adaptive);
        RV_UI_SetShowExexcuteKernelOutput(kernelOutput);
    }
    void expectUnchanged() const
    {
        // Compared exactly, not within a tolerance: the settings are to be put back, not worked
        // out again.
        EXPECT_EQ(RV_UI_GetCalculationQuality(), 0.7f);
        EXPECT_EQ(RV_UI_GetKernelSampleRate(), 0.3f);
        EXPECT_EQ(RV_UI_GetKernelExponent(), 2.0f);
        EXPECT_EQ(RV_UI_GetAdaptiveLumPerPixelMode(), 4641);
        EXPECT_EQ(RV_UI_GetShowExexcuteKernelOutput(), 0u);
    }
    float quality, sampleRate, exponent;
    int adaptive;
    unsigned int kernelOutput;
};

// A window whose clock the test drives; shown (with its first tick, at
// t = 0) and its timer stopped, so ticks run only when the test calls them.
struct DrivenWindow
{
    DrivenWindow()
    {
        // Must come before the show, whose first tick already reads the clock. The function keeps
        // a pointer to this object, so a DrivenWindow must not be copied or moved.
        window.SetClock([this] { return clock(); });
        window.SetSystemText(QStringLiteral("Testsystem 1.0"));
    }
    void show()
    {
        // The show creates the timer and closing removes it, so the timer has to be stopped after
        // every show, not once in the constructor.
        window.show();
        if (window.m_pTimer)
            window.m_pTimer->stop();
    }
    // One tick at t milliseconds after the show whose operators take ms: the
    // tick reads the clock for the elapsed time, then before and after the operators.
    void tickAt(double t, double ms)
    {
        // Counted from the start time the window took at its last show, so t is the elapsed time
        // the tick will find, after a second show as well.
        const double at = window.m_dStartTime + t;
        // With a start at 1000000, tickAt(2500, 20) gives the readings 1002500, 1002500 and
        // 1002520: 2500 ms elapsed and 20 ms for the operators. The assignment also drops readings
        // that an earlier tick did not use.
        clock.script = {at, at, at + ms};
        window.calcView();
    }
    // Declared before the window, so it is built first and destroyed last; the window's clock
    // function refers to it.
    ScriptedClock clock;
    HDRBenchmarkWindow window{nullptr};
};

// The running line's colour: #7f1f00 where it reads on the panel of the
// theme in force.
QString coloured()
{
    return QStringLiteral("<font color=\"%1\">").arg(HDRBenchmarkWindow::RunningColour());
}
}  // namespace

TEST(BenchmarkResult, RatesMarksAndStars)
{
    // 4 ticks in 40 ms: 524.288 / 10.001.
    EXPECT_NEAR(HDRBenchmarkWindow::PhaseRate({4.0f, 40.0f}), 52.4236f, 1e-3f);
    // A phase without ticks has the rate 0, even with time booked on it.
    EXPECT_EQ(HDRBenchmarkWindow::PhaseRate({0.0f, 40.0f}), 0.0f);
    // A phase whose ticks took no measurable time stays finite.
    EXPECT_NEAR(HDRBenchmarkWindow::PhaseRate({3.0f, 0.0f}), 524288.0f, 1.0f);

    // Five phases at 100 MP/s: 500 x 9.80665.
    SBenchmarkPhase hundred[5];
    // The rate is 524.288 divided by the time per tick plus 0.001 ms. Taking 0.001 off beforehand
    // cancels that addition: 524.288 / 5.24288 is 100.
    for (SBenchmarkPhase& p : hundred)
        p = {1.0f, 5.24288f - 0.001f};
    EXPECT_NEAR(HDRBenchmarkWindow::Marks(hundred), 4903.3f, 0.5f);

    // Stars rise in quarter steps, and a border belongs to the step above it: 999.9 marks give 1
    // star, 1000 give 1.25. The scale ends at 5 from 16000 marks on, and NaN, for which every
    // greater or less comparison is false, falls to the lowest step.
    const struct
    {
        float marks;
        float stars;
        const char* text;
    } table[] = {
        {0.0f, 1.0f, " (1/5)"},         {999.9f, 1.0f, " (1/5)"},
        {1000.0f, 1.25f, " (1.25/5)"},  {1299.9f, 1.25f, " (1.25/5)"},
        {1300.0f, 1.5f, " (1.5/5)"},    {2200.0f, 2.0f, " (2/5)"},
        {4903.3f, 2.75f, " (2.75/5)"},  {9800.0f, 4.0f, " (4/5)"},
        {15999.0f, 4.75f, " (4.75/5)"}, {16000.0f, 5.0f, " (5/5)"},
        {1.0e9f, 5.0f, " (5/5)"},       {std::numeric_limits<float>::quiet_NaN(), 1.0f, " (1/5)"},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.marks);
        EXPECT_EQ(HDRBenchmarkWindow::Stars(row.marks), row.stars);
        const QString line = HDRBenchmarkWindow::StarLine(row.marks);
        EXPECT_TRUE(line.endsWith(QLatin1String(row.text))) << line.toStdString();
        // The line has five pictures whatever the marks, so its width does not change with the
        // result.
        EXPECT_EQ(line.count(QLatin1String("<img ")), 5);
        // The cast drops the quarters: 2.75 stars have two full pictures, and the 0.75 is a third
        // picture with a name of its own.
        EXPECT_EQ(line.count(QLatin1String("Star100")), (int)row.stars);
    }
    EXPECT_EQ(HDRBenchmarkWindow::StarLine(4903.3f),
              "<img src=\":images/Star100.png\"><img src=\":images/Star100.png\"><img src=\":images/Star075.png\">"
              "<img src=\":images/Star000.png\"><img src=\":images/Star000.png\"> (2.75/5)");
}

TEST(BenchmarkResult, PanelShowsStartedPhasesTheRunningOneColouredAndMarksAfterFiftySeconds)
{
    HDRBenchmarkWindow w(nullptr);
    w.SetSystemText(QStringLiteral("Testsystem 1.0"));
    EXPECT_TRUE(w.m_sResultHtml.isEmpty());

    // The window is never shown here, so no tick interferes: the test writes the booked phases and
    // the elapsed time itself and lets SetText() turn them into the panel. Four ticks in 40 ms
    // make 52.4236, shown as 52.42.
    w.m_aPhase[0] = {4.0f, 40.0f};
    w.m_dElapsedTime = 5000.0;
    w.SetText();
    QString html = w.m_sResultHtml;
    EXPECT_TRUE(html.startsWith(QLatin1String("<center><font size=\"4\"><u>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("Testsystem 1.0<br/>")));
    EXPECT_TRUE(
        html.contains(QLatin1String("<b>Tonemapping</b><br/>") + coloured() +
                      QLatin1String(" 52.42 Megapixel/Sekunde<br/></font></font><font size=\"3\"><br/></font>")))
        << html.toStdString();
    // The second phase has no ticks yet, so the panel leaves it out altogether instead of showing
    // a rate of 0.
    EXPECT_FALSE(html.contains(QLatin1String("Geometrie")));
    EXPECT_FALSE(html.contains(QLatin1String("Ihr Ergebnis")));
    EXPECT_TRUE(html.endsWith(QLatin1String("</font></center>")));
    EXPECT_TRUE(w.m_pResultBrowser->toPlainText().contains(QLatin1String("52.42 Megapixel/Sekunde")));

    // At exactly 10000 ms no phase counts as running.
    w.m_dElapsedTime = 10000.0;
    w.SetText();
    EXPECT_FALSE(w.m_sResultHtml.contains(coloured()));
    // The lower border belongs to the phase in the panel.
    w.m_aPhase[1] = {1.0f, 10.0f};
    // The time is still 10000. The second phase was missing before only because it had no tick;
    // with one booked it appears and takes the colour, while the first phase stays plain.
    w.SetText();
    EXPECT_EQ(w.m_sResultHtml.count(coloured()), 1);
    EXPECT_TRUE(w.m_sResultHtml.contains(QLatin1String("<b>Geometrie</b><br/>") + coloured()));

    // Exactly 50000: still no result section.
    for (SBenchmarkPhase& p : w.m_aPhase)
        p = {1.0f, 5.24288f - 0.001f};
    // The result section needs more than 50000 ms, so at the border itself the five rates stand
    // there without marks and without a coloured line.
    w.m_dElapsedTime = 50000.0;
    w.SetText();
    EXPECT_FALSE(w.m_sResultHtml.contains(QLatin1String("Ihr Ergebnis")));
    EXPECT_TRUE(w.m_sResultHtml.contains(coloured()) == false);
    EXPECT_TRUE(w.m_sResultHtml.endsWith(QLatin1String("</font></center>")));

    w.m_dElapsedTime = 50001.0;
    w.SetText();
    html = w.m_sResultHtml;
    EXPECT_FALSE(html.contains(coloured()));
    for (const char* name : {"Tonemapping", "Geometrie", "Details extrahieren", "Farbtöne", "Skizze"})
        EXPECT_TRUE(
            html.contains(QStringLiteral("<b>%1</b><br/>100.00 Megapixel/Sekunde").arg(QString::fromUtf8(name))))
            << name;
    // Five times 100 times 9.80665 is 4903.3, printed without decimals in a field six wide, hence
    // the two blanks before the number.
    EXPECT_TRUE(
        html.contains(QLatin1String("<br/><font size=\"5\"><b>Ihr Ergebnis</b><br/>  4903  VERSION_NAME-Marks<br/>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(HDRBenchmarkWindow::StarLine(4903.3f) + QLatin1String("<br/></font></center>")));
    EXPECT_TRUE(html.endsWith(QLatin1String("</font></center>")));
}

TEST(BenchmarkNeedle, TargetAngleAndColour)
{
    // The argument is the time of a tick in milliseconds. Longer ticks turn the target back toward
    // the rest position at -120: 10 ms give 33.8, 100 ms give -40.1 and 1000 ms give -96.9.
    EXPECT_NEAR(benchmarkQLabel::TargetAngle(1000.0f), -96.9f, 0.05f);
    EXPECT_NEAR(benchmarkQLabel::TargetAngle(10.0f), 33.8f, 0.05f);
    EXPECT_NEAR(benchmarkQLabel::TargetAngle(100.0f), -40.1f, 0.05f);
    // A tick of no measurable time keeps the target finite.
    EXPECT_TRUE(std::isfinite(benchmarkQLabel::TargetAngle(0.0f)));
    EXPECT_TRUE(std::isfinite(benchmarkQLabel::TargetAngle(std::numeric_limits<float>::infinity())));

    // From -120 to 0 green rises from 0 to 255 beside full red, then red falls from 255 to 0 up to
    // 120. At -60 half of 255 is 127.5, cut to 127. Angles beyond either end keep the colour of
    // that end.
    const struct
    {
        float angle;
        QColor colour;
    } colours[] = {
        {-200.0f, QColor(255, 0, 0)},  {-120.0f, QColor(255, 0, 0)}, {0.0f, QColor(255, 255, 0)},
        {-60.0f, QColor(255, 127, 0)}, {60.0f, QColor(127, 255, 0)}, {119.995f, QColor(0, 255, 0)},
        {300.0f, QColor(0, 255, 0)},
    };
    for (const auto& c : colours)
        EXPECT_EQ(benchmarkQLabel::NeedleColour(c.angle), c.colour) << c.angle;
}

TEST(BenchmarkView, NeedleEasesTowardTheRateAndTheExitButtonPutsItToRest)
{
    DrivenWindow d;
    benchmarkQLabel* view = d.window.m_pView;
    EXPECT_EQ(view->m_fAngle, -120.0f);
    d.show();
    // Set after the show, which runs a tick of its own, so that the easing starts from known
    // values.
    view->m_fTickTime = 10.0f;
    view->m_fAngle = -120.0f;
    // grab() paints the view, and painting is what moves the needle: each grab is one step of the
    // easing.
    view->grab();
    EXPECT_NEAR(view->m_fTargetAngle, 33.8f, 0.05f);
    // One step covers 7.5 percent of the way left: from -120 to 33.8 are 153.8 degrees, so the
    // needle gets to about -108.5.
    EXPECT_NEAR(view->m_fAngle, -120.0f + (33.8f + 120.0f) * 0.075f, 0.01f);
    const float eased = view->m_fAngle;
    view->grab();
    EXPECT_GT(view->m_fAngle, eased);

    // Escape keeps the needle where it is; the exit button puts it to rest.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d.window, &escape);
    EXPECT_FALSE(d.window.isVisible());
    // Closing removes the timer and clears the pointer, so no tick can run on a closed window; the
    // next show makes a new one.
    EXPECT_EQ(d.window.m_pTimer, nullptr);
    EXPECT_GT(view->m_fAngle, -120.0f);
    d.show();
    d.window.m_pExitButton->click();
    EXPECT_FALSE(d.window.isVisible());
    EXPECT_EQ(view->m_fAngle, -120.0f);
    EXPECT_EQ(view->m_fTargetAngle, -120.0f);
}

TEST(BenchmarkRun, PhasesRunTheirChainsBookTheirTimeAndPutTheEngineSettingsBack)
{
    // The order of these three matters. The recorder must be in place before the show runs its
    // first tick, and at the end the window goes first, then the dispatcher, and the engine
    // settings are restored last.
    UserSettings user;
    RecordingDispatcher recorder;
    DrivenWindow d;
    d.show();
    // The show's first tick ran at t = 0: no phase window holds it.
    EXPECT_TRUE(recorder.kernels().empty());
    EXPECT_EQ(d.window.m_aPhase[0].fTicks, 0.0f);
    user.expectUnchanged();

    // Each phase lasts 10 seconds and its borders belong to no phase: at 10000, 20000 and 50000 no
    // operator runs. Every phase moves the strip target on by 512 pixels, and a border keeps the
    // target it finds. After 50000 operators still run but nothing is booked; a target of -1 marks
    // that run-out.
    const struct
    {
        double t;
        std::vector<std::string> chain;
        int phase;  // booked phase, -1 none
        float target;
    } ticks[] = {
        {2500.0,
         {"RV_calcPixelTMmeanlog", "RV_calcPixelTMmeanlog", "RV_calcPixelColorIntensity", "RV_calcPixelSharpen"},
         0,
         0.0f},
        {10000.0, {}, -1, 0.0f},
        {15000.0, {"RV_calcPixelRotate", "RV_calcPixelLensCorrection"}, 1, 512.0f},
        {20000.0, {}, -1, 512.0f},
        {25000.0, {"RV_calcPixelLocalContrast", "RV_calcPixelColorContrast", "RV_calcPixelSharpen"}, 2, 1024.0f},
        {35000.0, {"RV_calcPixelColorIntensity", "RV_calcPixelHueShift", "RV_calcPixelSharpen"}, 3, 1536.0f},
        {45000.0, {"RV_calcPixelPencilPaint"}, 4, 2048.0f},
        {50000.0, {}, -1, 2048.0f},
        {60000.0, {"RV_calcPixelRotate", "RV_calcPixelWarp"}, -1, -1.0f},
    };
    for (const auto& tick : ticks)
    {
        SCOPED_TRACE(tick.t);
        g_seen.clear();
        SBenchmarkPhase before[5];
        // The phases add up over the whole table, so each tick is checked against the state just
        // before it.
        std::copy(d.window.m_aPhase, d.window.m_aPhase + 5, before);
        d.tickAt(tick.t, 20.0);
        EXPECT_EQ(d.window.m_dElapsedTime, tick.t);
        EXPECT_EQ(recorder.kernels(), tick.chain);
        for (const SSeen& s : g_seen)
        {
            // These are the benchmark's own settings, in force only while the operators run; the
            // check after the loop finds the user's values again.
            EXPECT_EQ(s.quality, 0.25f);
            EXPECT_EQ(s.sampleRate, 0.45f);
            EXPECT_EQ(s.exponent, 3.5f);
            EXPECT_EQ(s.adaptive, 0);
            EXPECT_EQ(s.kernelOutput, 0u);
            EXPECT_EQ(s.params.kernel_exponent, 3.5f);
            EXPECT_EQ(s.params.lummin, 0.1f);
            EXPECT_EQ(s.params.lummax, 0.9f);
            EXPECT_EQ(s.params.previewscalingfactor, 1.0f);
        }
        for (int i = 0; i < 5; ++i)
        {
            // Just one phase may change, by one tick and 20 ms. For the borders and the run-out
            // the phase is -1, which matches no index, so all five must stay as they were.
            EXPECT_EQ(d.window.m_aPhase[i].fTicks, before[i].fTicks + (i == tick.phase ? 1.0f : 0.0f)) << i;
            EXPECT_EQ(d.window.m_aPhase[i].fMilliseconds, before[i].fMilliseconds + (i == tick.phase ? 20.0f : 0.0f))
                << i;
        }
        if (tick.target >= 0.0f)
        {
            EXPECT_EQ(d.window.m_fStripTarget, tick.target);
        }
        else
        {
            EXPECT_EQ(d.window.m_fStripPos, d.window.m_fStripTarget);  // the run-out moves both together
        }
        if (!tick.chain.empty())
        {
            // The run-out passes this check too: its operators still drive the needle although
            // their time is not booked.
            EXPECT_EQ(d.window.m_pView->m_fTickTime, 20.0f);
        }
        // Checked after every tick, so the ticks that run no operator must leave the settings
        // alone as well.
        user.expectUnchanged();
    }

    // The values of one call: the tone mapping at t = 2500 and the sketch's mask curve.
    g_seen.clear();
    // The clock goes back from 60000 to 2500 here. That works because each tick works out its time
    // from the start of the run, not from the tick before.
    d.tickAt(2500.0, 20.0);
    ASSERT_EQ(g_seen.size(), 4u);
    EXPECT_FLOAT_EQ(g_seen[0].params.p[0][0], 0.25f);
    // 0.0017 times 2500 is 4.25, whose sine is about -0.895, so the parameter is about 0.05. The
    // cast to float comes before the sine, which picks its float version.
    EXPECT_FLOAT_EQ(g_seen[0].params.p[1][0], 0.5f + 0.5f * std::sin((float)(0.0017 * 2500.0)));
    for (int k = 0; k < 6; ++k)
    {
        // The row holds six pairs: the even places run 0, 0.2, 0.4 up to 1, and each odd place
        // after them is 1, a flat curve.
        EXPECT_FLOAT_EQ(g_seen[0].params.p[5][2 * k], 0.2f * k);
        EXPECT_FLOAT_EQ(g_seen[0].params.p[5][2 * k + 1], 1.0f);
    }
    EXPECT_FLOAT_EQ(g_seen[3].params.p[0][0], 0.75f);
    g_seen.clear();
    d.tickAt(45000.0, 20.0);
    ASSERT_EQ(g_seen.size(), 1u);
    // 0.0013 times 45000 is 58.5, whose sine is about 0.928, so the value is about 0.964.
    EXPECT_FLOAT_EQ(g_seen[0].params.p[2][3], 0.5f + 0.5f * std::sin((float)(0.0013 * 45000.0)));
}

TEST(BenchmarkRun, TheViewSlidesTowardThePanelAndASecondShowStartsAfresh)
{
    RecordingDispatcher recorder;
    DrivenWindow d;
    d.show();
    d.tickAt(12000.0, 2.0);
    // 512 x 0.005 x 2 ms = 5.12 pixels.
    EXPECT_NEAR(d.window.m_fStripPos, 5.12f, 1e-4f);
    // By the rule above, 0.01 ms would move the strip by only about 0.03 pixels, so the minimum of
    // one pixel applies: 5.12 becomes 6.12.
    d.tickAt(12001.0, 0.01);
    // At least a pixel a tick.
    EXPECT_NEAR(d.window.m_fStripPos, 6.12f, 1e-4f);
    // Gives the second phase something to lose, without which the checks after the second show
    // would prove nothing.
    EXPECT_GT(d.window.m_aPhase[1].fTicks, 0.0f);
    const QImage tile = d.window.m_pView->pixmap().toImage();
    EXPECT_EQ(tile.size(), QSize(512, 512));

    d.window.close();
    d.show();
    for (const SBenchmarkPhase& p : d.window.m_aPhase)
    {
        EXPECT_EQ(p.fTicks, 0.0f);
        EXPECT_EQ(p.fMilliseconds, 0.0f);
    }
    EXPECT_EQ(d.window.m_fStripPos, 0.0f);
    // The clock still stands some 12 seconds past the first start, so 0 here means that the second
    // show took a new start time.
    EXPECT_EQ(d.window.m_dElapsedTime, 0.0);
    EXPECT_FALSE(d.window.m_sResultHtml.contains(QLatin1String("Geometrie")));
    d.window.close();
}

TEST(BenchmarkRun, WithoutItsBuffersATickRunsNothingBooksNothingAndStillRestores)
{
    UserSettings user;
    RecordingDispatcher recorder;
    DrivenWindow d;
    d.show();
    // The pointer is cleared along with the buffer, since the tick must find it null and not
    // pointing at freed memory.
    delete[] d.window.m_pusTile;
    d.window.m_pusTile = nullptr;
    d.tickAt(5000.0, 20.0);
    EXPECT_TRUE(recorder.kernels().empty());
    EXPECT_EQ(d.window.m_aPhase[0].fTicks, 0.0f);
    // The 20 ms of the script do not reach the view, so the needle gets no rate from a tick that
    // ran nothing. The elapsed time below moves on all the same.
    EXPECT_EQ(d.window.m_pView->m_fTickTime, 1000.0f);
    EXPECT_EQ(d.window.m_dElapsedTime, 5000.0);
    user.expectUnchanged();
    d.window.close();
}

// The real road: the main window's "Benchmark" action opens the window
// modally, the real operators run on the strip picture, and after the five
// phases the panel shows the marks and stars. The clock jumps by 1.5 seconds
// after every tick (a slot on the window's own timer), so the measured
// operator times are real while the phases pass quickly.
TEST(BenchmarkRun, TheMainWindowsActionRunsAllFivePhasesAndShowsTheMarks)
{
    // Declared before the main window and so destroyed after it; the opening count read at the end
    // comes from the user data folder.
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    HDRBenchmarkWindow* bench = w->findChild<HDRBenchmarkWindow*>(QStringLiteral("benchmark_window"));
    ASSERT_NE(bench, nullptr);
    EXPECT_FALSE(bench->isVisible());

    double offset = 0.0;
    // The real time plus an offset held by reference: raising the offset makes the run older
    // without touching the difference between two readings taken inside one tick.
    bench->SetClock([&offset] { return RV_UI_GetActualTime() + offset; });
    bool hooked = false, finished = false;
    QString text;
    // The action below does not return until the window closes, so the test can act only from a
    // timer that the window's own event loop keeps serving.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         if (!bench->isVisible())
                             return;
                         // The window's timer exists only once it has been shown, so it is looked
                         // for on each call. The flag keeps the connection single; a second one
                         // would add 3000 ms a tick.
                         if (!hooked && bench->m_pTimer)
                         {
                             // Slots run in the order they were connected, so the window's tick
                             // comes first and the jump after it. A 10 second phase therefore gets
                             // at most seven ticks.
                             QObject::connect(bench->m_pTimer, &QTimer::timeout, bench,
                                              [&offset] { offset += 1500.0; });
                             hooked = true;
                         }
                         text = bench->m_pResultBrowser->toPlainText();
                         // The limit on the offset, reached after 134 jumps, ends a run that never
                         // shows its result; without it the action would not return and the test
                         // would hang.
                         if (text.contains(QLatin1String("Ihr Ergebnis")) || offset > 200000.0)
                         {
                             finished = text.contains(QLatin1String("Ihr Ergebnis"));
                             const QString folder = hdrtest::artefactDir(QStringLiteral("benchmark"));
                             bench->grab().save(QDir(folder).filePath(QStringLiteral("benchmark_window.png")));
                             // Closing ends the wait in trigger(). The panel text and the picture
                             // are taken before this, while the window is still open.
                             bench->m_pExitButton->click();
                         }
                     });
    watch.start(20);
    w->Actions().benchmarkAct->trigger();  // returns when the window closes
    watch.stop();

    EXPECT_TRUE(finished) << text.toStdString();
    EXPECT_FALSE(bench->isVisible());
    EXPECT_EQ(bench->m_pTimer, nullptr);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_GT(bench->m_aPhase[i].fTicks, 0.0f) << i;
        EXPECT_GT(bench->m_aPhase[i].fMilliseconds, 0.0f) << i;
    }
    // The phases keep their values after closing, and ticks past 50 seconds book nothing, so the
    // marks worked out here equal those in the panel.
    const float marks = HDRBenchmarkWindow::Marks(bench->m_aPhase);
    EXPECT_GT(marks, 0.0f);
    // The number is trimmed because the panel's plain text need not keep the padding. The blank
    // after it stops a longer number from matching: 4903 would otherwise be found in 49031.
    EXPECT_TRUE(text.contains(QStringLiteral("%1 ").arg(QString::asprintf("%6.0f", (double)marks).trimmed())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("test system")));
    EXPECT_FALSE(bench->m_pView->pixmap().isNull());
    // The count starts at nothing in the temporary home, so opening the window once leaves exactly
    // 1.
    EXPECT_EQ(QSettings(HDRFolders::UserDataFolder() + QStringLiteral("statistic.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("m_iBenchmarkOpened"))
                  .toInt(),
              1);
}

// A new project closes an open benchmark like its exit button.
TEST(BenchmarkRun, ANewProjectClosesTheWindowWithTheNeedleAtRest)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    HDRBenchmarkWindow* bench = w->findChild<HDRBenchmarkWindow*>(QStringLiteral("benchmark_window"));
    ASSERT_NE(bench, nullptr);
    // Shown directly and not through the action, so the call returns at once and the test can
    // start a new project while the window is open.
    bench->show();
    ASSERT_NE(bench->m_pTimer, nullptr);
    // Any angle away from -120 will do; without it the needle might still be at rest and the last
    // check would pass without a reset.
    bench->m_pView->m_fAngle = 40.0f;
    ASSERT_TRUE(w->newProject());
    EXPECT_FALSE(bench->isVisible());
    EXPECT_EQ(bench->m_pTimer, nullptr);
    EXPECT_EQ(bench->m_pView->m_fAngle, -120.0f);
}
