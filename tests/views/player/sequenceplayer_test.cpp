// The sequence player: the mapping of the play position onto a pair of
// exposures, the speed range, the play modes with an injected clock, the
// picture rate, scrubbing on the strip and the default button.
#include "views/hdrsequenceplayer.h"

#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
class SeriesHost : public IViewWindowHost
{
public:
    explicit SeriesHost(CExposureSeries* series) : m_series(series) {}
    CExposureSeries* ViewWindowSeries() const override { return m_series; }
    CExposureSeries* m_series;
};

// A series of n exposures of 64 x 48 getting brighter, named e0.png, e1.png ...
std::unique_ptr<hdrtest::TestSeries> makeSeries(int n)
{
    auto series = std::make_unique<hdrtest::TestSeries>(64, 48);
    for (int i = 0; i < n; ++i)
    {
        const uint16_t v = (uint16_t)(8000 + 20000 * i);
        series->add(hdrtest::makeConstant(64, 48, v, v, v), -1.0f, 0.5f, QStringLiteral("e%1.png").arg(i));
    }
    return series;
}

struct Clock
{
    double t = 1000.0;
    std::function<double()> fn() { return [this] { return t; }; }
};
}  // namespace

TEST(SequencePlayer, PositionsMapOntoPairsAndFractions)
{
    struct Case
    {
        int n;
        float position;
        unsigned first, second;
        float fraction;
    };
    const Case cases[] = {
        {3, 0.0f, 0, 1, 0.0f},      {3, 0.25f, 0, 1, 127.0f / 256.0f}, {3, 0.5f, 1, 2, 0.0f},
        {3, 1.0f, 1, 2, 1.0f},      {2, 1.0f, 0, 1, 1.0f},             {19, 1.0f, 17, 18, 1.0f},
        {19, 0.5f, 9, 10, 0.0f},    {3, 0.99f, 1, 2, 250.0f / 256.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n * 1000 + (int)(c.position * 100));
        SSequenceMetric metric;
        metric.Init(c.n);
        EXPECT_EQ(metric.m_uiTotalSteps, (unsigned)(c.n * 255 - 254));
        metric.Update(c.position);
        EXPECT_TRUE(metric.IsValid());
        EXPECT_EQ(metric.m_uiFirst, c.first);
        EXPECT_EQ(metric.m_uiSecond, c.second);
        EXPECT_FLOAT_EQ(metric.m_fFraction, c.fraction);
    }
    // One exposure: nothing to play.
    SSequenceMetric single;
    single.Init(1);
    single.Update(0.5f);
    EXPECT_FALSE(single.IsValid());
    EXPECT_EQ(single.m_fStepPerMs, 0.0f);
}

TEST(SequencePlayer, SpeedRangeFollowsTheSeriesAndTheDefaultButtonTheChanges)
{
    struct Case
    {
        int n;
        float min, max, def;
    };
    for (const Case& c : {Case{2, 0.2f, 5.0f, 0.8f}, Case{3, 0.24f, 6.0f, 1.2f}, Case{19, 1.0f, 38.0f, 7.6f}})
    {
        SCOPED_TRACE(c.n);
        SPlayParam p;
        p.Init(c.n);
        EXPECT_FLOAT_EQ(p.m_fSpeedMin, c.min);
        EXPECT_FLOAT_EQ(p.m_fSpeedMax, c.max);
        EXPECT_FLOAT_EQ(p.m_fSpeedDefault, c.def);
        EXPECT_FLOAT_EQ(p.m_fSpeed, c.def);
        EXPECT_FLOAT_EQ(p.PercentToSpeed(p.SpeedToPercent(c.def)), c.def);
    }
    // A speed chosen earlier survives a new range that holds it.
    SPlayParam p;
    p.Init(19);
    p.m_fSpeed = 20.0f;
    p.Init(10);
    EXPECT_FLOAT_EQ(p.m_fSpeed, 20.0f);
    p.Init(3);
    EXPECT_FLOAT_EQ(p.m_fSpeed, 6.0f);
    EXPECT_EQ(SPlayParam::FromString(SPlayParam::ToString(SPlayParam::ePM_BACKWARD)), SPlayParam::ePM_BACKWARD);
    EXPECT_EQ(SPlayParam::FromString(QStringLiteral("x")), SPlayParam::ePM_NONE);

    auto series = makeSeries(3);
    SeriesHost host(series.get());
    CSequencePlayer player(nullptr, QSize(800, 600));
    player.SetHost(&host);
    player.show();
    QApplication::processEvents();
    EXPECT_EQ(player.ImageLabel()->size(), QSize(400, 300));
    EXPECT_EQ(player.TimelineLabel()->size(), QSize(400, 30));
    EXPECT_FALSE(player.DefaultButton()->isEnabled());
    EXPECT_TRUE(player.ModeButton(0)->isChecked());
    EXPECT_TRUE(player.ImageBlendButton()->isChecked());

    // Each change away from the defaults enables the button; it restores them.
    player.ModeButton(1)->click();
    EXPECT_TRUE(player.DefaultButton()->isEnabled());
    player.DefaultButton()->click();
    EXPECT_FALSE(player.DefaultButton()->isEnabled());
    player.ImageBlendButton()->click();
    EXPECT_FALSE(player.PlayParam().m_bImageBlend);
    EXPECT_TRUE(player.DefaultButton()->isEnabled());
    player.DefaultButton()->click();
    player.WeightSlider()->SetValueFloat(0.5f);
    player.OnWeightBlendUpdated();
    EXPECT_TRUE(player.DefaultButton()->isEnabled());
    player.OnDefault();
    // Within one percent of the speed range the speed still counts as default
    // (the slider's whole-percent steps stay within it).
    player.SpeedSlider()->SetValueFloat(player.PlayParam().SpeedToPercent(1.2f));
    player.OnSpeedUpdated();
    EXPECT_FALSE(player.DefaultButton()->isEnabled());
    player.SpeedSlider()->SetValueFloat(0.9f);
    player.OnSpeedUpdated();
    EXPECT_TRUE(player.DefaultButton()->isEnabled());
    player.hide();
}

TEST(SequencePlayer, PlayModesRunByTheClockAndPicturesComeAtMostEvery50ms)
{
    auto series = makeSeries(3);
    SeriesHost host(series.get());
    Clock clock;
    CSequencePlayer player(nullptr, QSize(800, 600));
    player.SetHost(&host);
    player.SetClock(clock.fn());
    player.show();
    QApplication::processEvents();
    ASSERT_TRUE(player.Timer()->isActive());
    player.Timer()->stop();  // the test drives the ticks
    ASSERT_FALSE(player.IsPlaying());
    ASSERT_FLOAT_EQ(player.PlayParam().m_fSpeed, 1.2f);

    auto tick = [&](double ms) {
        clock.t += ms;
        player.OnTimer();
    };
    // Pictures: twenty ticks of 10 ms give four pictures.
    const int before = player.PictureCount();
    for (int i = 0; i < 20; ++i)
        tick(10);
    EXPECT_EQ(player.PictureCount() - before, 4);
    ASSERT_FALSE(player.ImageLabel()->pixmap().isNull());
    // Paused, the position stays.
    tick(500);
    EXPECT_EQ(player.PlayParam().m_fPosition, 0.0f);

    player.PlayButton()->click();
    ASSERT_TRUE(player.IsPlaying());
    // Ping-pong: 2.5 s from 0 to 1 at the default speed, then back.
    tick(1250);
    EXPECT_NEAR(player.PlayParam().m_fPosition, 0.5f, 1e-4f);
    tick(1300);
    EXPECT_EQ(player.PlayParam().m_fPosition, 1.0f);
    EXPECT_EQ(player.PlayParam().m_fDirection, -1.0f);
    EXPECT_EQ(player.Metric().m_uiFirst, 1u);
    EXPECT_EQ(player.Metric().m_fFraction, 1.0f);
    tick(625);
    EXPECT_NEAR(player.PlayParam().m_fPosition, 0.75f, 1e-4f);
    tick(2000);
    EXPECT_EQ(player.PlayParam().m_fPosition, 0.0f);
    EXPECT_EQ(player.PlayParam().m_fDirection, 1.0f);

    // Forward wraps from the end to the start, backward from the start to the end.
    player.ModeButton(1)->click();
    tick(2400);
    EXPECT_NEAR(player.PlayParam().m_fPosition, 0.96f, 1e-4f);
    tick(200);
    EXPECT_EQ(player.PlayParam().m_fPosition, 0.0f);
    player.ModeButton(2)->click();
    EXPECT_EQ(player.PlayParam().m_fDirection, -1.0f);
    tick(100);
    EXPECT_EQ(player.PlayParam().m_fPosition, 1.0f);
    tick(1250);
    EXPECT_NEAR(player.PlayParam().m_fPosition, 0.5f, 1e-4f);


    // Hiding stops the timer; showing again starts paused.
    player.hide();
    EXPECT_FALSE(player.Timer()->isActive());
    player.show();
    QApplication::processEvents();
    EXPECT_TRUE(player.Timer()->isActive());
    EXPECT_FALSE(player.IsPlaying());
    player.hide();
}

TEST(SequencePlayer, TheStripScrubsAndTheFileNameFollowsTheDominantExposure)
{
    auto series = makeSeries(3);
    SeriesHost host(series.get());
    Clock clock;
    CSequencePlayer player(nullptr, QSize(800, 600));
    player.SetHost(&host);
    player.SetClock(clock.fn());
    player.show();
    QApplication::processEvents();
    player.Timer()->stop();
    CSequenceTimelineLabel* strip = player.TimelineLabel();
    ASSERT_FALSE(strip->pixmap().isNull());
    const QRectF r = strip->PictureRect();
    ASSERT_EQ(r, QRectF(3, 3, 394, 24));

    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), QPointF(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(strip, &e);
    };
    // The last column and the last row are no hit.
    EXPECT_FALSE(strip->IsHitting(QPoint(396, 10)));
    EXPECT_FALSE(strip->IsHitting(QPoint(100, 26)));
    EXPECT_TRUE(strip->IsHitting(QPoint(395, 25)));
    send(QEvent::MouseButtonPress, QPoint(396, 10), Qt::LeftButton);
    EXPECT_FALSE(strip->IsDragging());

    // Press at three quarters, drag back to one quarter: the position follows,
    // and play does not move it while the strip is held.
    send(QEvent::MouseButtonPress, QPoint(3 + 394 * 3 / 4, 10), Qt::LeftButton);
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_NEAR(player.PlayParam().m_fPosition, 0.75f, 0.01f);
    player.PlayButton()->click();
    send(QEvent::MouseMove, QPoint(3 + 394 / 4, 10), Qt::LeftButton);
    clock.t += 500;
    player.OnTimer();
    EXPECT_NEAR(player.PlayParam().m_fPosition, 0.25f, 0.01f);
    send(QEvent::MouseButtonRelease, QPoint(3 + 394 / 4, 10), Qt::NoButton);
    EXPECT_FALSE(strip->IsDragging());
    EXPECT_NEAR(strip->GetTimelinePos(), 3 + 394 * player.PlayParam().m_fPosition, 0.01f);

    // Position 0.25 is 127/256 of the way from e0 to e1: e0 dominates; at
    // 0.45 e1 does.
    player.OnSequencePosRel(0.25f);
    player.Update(false, true);
    EXPECT_EQ(player.ImageLabel()->FileNameText(), QStringLiteral("e0.png"));
    player.OnSequencePosRel(0.45f);
    player.Update(false, true);
    EXPECT_EQ(player.ImageLabel()->FileNameText(), QStringLiteral("e1.png"));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(strip, &enter);
    EXPECT_TRUE(player.ImageLabel()->IsShowingFileName());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(strip, &leave);
    EXPECT_FALSE(player.ImageLabel()->IsShowingFileName());

    // Clear (a new project) puts everything back to the start.
    player.hide();
    player.Clear();
    EXPECT_EQ(player.PlayParam().m_fPosition, 0.0f);
    EXPECT_FALSE(player.Metric().IsValid());
}

TEST(SequencePlayer, FewerThanTwoExposuresRenderNothing)
{
    auto series = makeSeries(1);
    SeriesHost host(series.get());
    CSequencePlayer player(nullptr, QSize(800, 600));
    player.SetHost(&host);
    EXPECT_FALSE(player.IsEnabled());
    player.show();
    QApplication::processEvents();
    player.PlayButton()->click();
    player.OnTimer();
    EXPECT_TRUE(player.ImageLabel()->pixmap().isNull());
    EXPECT_TRUE(player.TimelineLabel()->pixmap().isNull());
    EXPECT_EQ(player.PlayParam().m_fPosition, 0.0f);
    player.hide();
}
