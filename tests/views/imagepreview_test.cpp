// The central preview: zoom, fit, scrolling, source swap, the recompute rule's
// refresh button, the mode buttons, the extras toggle and the status bar.
#include "tests/views/previewtest.h"
#include "engine/core/RV_settings.h"
#include "model/exposureseries.h"
#include "model/imagepreviewstate.h"
#include "services/options.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrimagepreview.h"
#include "views/hdrimagepreviewhost.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace
{
// The window that holds the preview: records what the preview asks of it.
class FakeHost : public QWidget, public IImagePreviewHost
{
public:
    // Like the main window, the host stores the modes in the options.
    void previewModeToggled(bool b) override
    {
        COptions::getInstance()->m_bPreviewMode = b;
        // Records whether the real-time button is checked at the moment of the call, which lets
        // tests prove the order of the two mode switches. The global is used because the host
        // keeps no pointer to the preview.
        calls << QStringLiteral("previewMode %1 realtime-checked %2")
                     .arg(b)
                     .arg(g_pHDRImagePreview->RealTimeButton()->isChecked());
    }
    void realTimeModeToggled(bool b) override
    {
        COptions::getInstance()->m_bRealTimeMode = b;
        calls << QStringLiteral("realTime %1").arg(b);
    }
    void refreshClicked() override { calls << QStringLiteral("refresh"); }
    void weightDrawEnded(QVarLengthArray<QPoint> points, f32 size, f32 opacity) override
    {
        strokes.push_back(points);
        strokeRadius = size;
        strokeOpacity = opacity;
    }
    QPixmap GetSourceImage() override { return source; }
    QPixmap GetResultImage() override { return result; }
    void Mirror() override { calls << QStringLiteral("mirror"); }
    void EnableSaveProjectAction() override { saveEnabled = true; }
    // Returns the count after the step, so the first change gives 1; the preview goes by this
    // number when it clears the timeline.
    int IncrementChangeCount() override { return ++changes; }
    void ClearTimelineSelection() override { calls << QStringLiteral("timeline cleared at %1").arg(changes); }
    void updateWindowTitle() override { ++titleUpdates; }
    void CountUsage(const QString& key, int value) override { calls << QStringLiteral("%1 +%2").arg(key).arg(value); }
    void UpdateRadarLabel(float x, float y) override { radar = QPointF(x, y); }
    // Like the main window, the host shows the current series.
    CExposureSeries* PreviewSeries() const override { return g_pExposureSeries; }

    QStringList calls;
    std::vector<QVarLengthArray<QPoint>> strokes;
    float strokeRadius = 0.0f;
    float strokeOpacity = 0.0f;
    QPixmap source;
    QPixmap result;
    bool saveEnabled = false;
    int changes = 0;
    int titleUpdates = 0;
    QPointF radar{-1.0, -1.0};
};

// Restores the option switches and the engine settings a test changes.
class OptionsScope
{
public:
    // The options are a singleton and the engine settings global, so a value left changed would
    // reach the next test.
    OptionsScope()
        : m_preview(COptions::getInstance()->m_bPreviewMode), m_realTime(COptions::getInstance()->m_bRealTimeMode),
          m_sizeMode(RV_UI_GetImageSizeMode()), m_quality(RV_UI_GetDisplayQualityMode()),
          m_limits(RV_UI_GetLimitPixelMode())
    {
    }
    ~OptionsScope()
    {
        COptions::getInstance()->m_bPreviewMode = m_preview;
        COptions::getInstance()->m_bRealTimeMode = m_realTime;
        RV_UI_SetImageSizeMode(m_sizeMode);
        RV_UI_SetDisplayQualityMode(m_quality);
        RV_UI_SetLimitPixelMode(m_limits);
    }

private:
    bool m_preview;
    bool m_realTime;
    int m_sizeMode;
    int m_quality;
    int m_limits;
};

// The host owns the preview and both tool bars through the widget tree, so host.reset() is how a
// test ends the preview while the test object lives on.
class PreviewTest : public ::testing::Test
{
protected:
    // Real-time mode off unless a test says otherwise, so the refresh
    // button starts enabled.
    void build(bool previewMode = false, bool realTime = false)
    {
        // The modes must stand in the options before the preview is constructed, because its
        // buttons take their first state from them.
        COptions::getInstance()->m_bPreviewMode = previewMode;
        COptions::getInstance()->m_bRealTimeMode = realTime;
        host = std::make_unique<FakeHost>();
        mainBar = new QToolBar(host.get());
        paintBar = new QToolBar(host.get());
        preview = new HDRImagePreview(host.get(), mainBar, paintBar, &viewArea);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(preview);
    }
    // Shows the window with a view of about w x h pixels.
    void show(int w, int h)
    {
        // 30 pixels more than the height of the view; tests that resize the host themselves add
        // the same, as 630 for a view of 600.
        host->resize(w, h + 30);
        host->show();
        // Handles the pending layout and resize events, so the scroll area has its size when the
        // test goes on.
        QApplication::processEvents();
    }
    // As the user sets it on the slider.
    void setZoom(int z)
    {
        // Sets the value and then calls the slot itself, so a test does not depend on the slider
        // sending a signal.
        preview->ZoomSlider()->SetValueInt(z);
        preview->sliderValueUpdated();
    }
    int zoom() const { return preview->GetZoomValue(); }
    QScrollBar* hbar() const { return preview->ScrollArea()->horizontalScrollBar(); }
    QScrollBar* vbar() const { return preview->ScrollArea()->verticalScrollBar(); }

    // Declared first, so it reads the settings before build() changes them and is destroyed last,
    // after the preview.
    OptionsScope options;
    SImagePreviewState viewArea;  // outlives the preview
    std::unique_ptr<FakeHost> host;
    QToolBar* mainBar = nullptr;
    QToolBar* paintBar = nullptr;
    HDRImagePreview* preview = nullptr;
};

TEST_F(PreviewTest, PublishesItselfAndStartsCleared)
{
    build();
    EXPECT_EQ(g_pHDRImagePreview, preview);
    EXPECT_EQ(g_pPreviewImage, preview->PreviewLabel());
    EXPECT_EQ(HDRPositionPicker::PreviewLabel(), preview->PreviewLabel());
    EXPECT_EQ(preview->Host(), static_cast<IImagePreviewHost*>(host.get()));
    EXPECT_TRUE(preview->IsCleared());
    EXPECT_EQ(preview->PictureWidth(), -1);
    EXPECT_EQ(zoom(), 100);
    EXPECT_EQ(preview->ZoomSlider()->minimum(), 5);
    EXPECT_EQ(preview->ZoomSlider()->maximum(), 1000);
    EXPECT_FALSE(preview->ZoomSlider()->IsCenterOnDoubleClick());
    EXPECT_TRUE(preview->ZoomSlider()->IsLiveUpdate());
    EXPECT_EQ(preview->ScrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(preview->ScrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(preview->BrushTypeBox()->count(), 11);  // ten shapes and a separator
    EXPECT_EQ(preview->BrushTypeBox()->itemData(8).toInt(), 2);
    // Destroys the preview with its parent. The three global pointers have to be null then, or
    // later code would use a dead widget.
    host.reset();
    EXPECT_EQ(g_pHDRImagePreview, nullptr);
    EXPECT_EQ(g_pPreviewImage, nullptr);
    EXPECT_EQ(HDRPositionPicker::PreviewLabel(), nullptr);
}

TEST_F(PreviewTest, ZoomStepsAndTheLabelFollows)
{
    build();
    // 400 x 300 makes each percent of zoom exactly 4 x 3 pixels, so the label sizes below need no
    // rounding.
    preview->SetPixmap(filled(400, 300));
    enum Op
    {
        In,
        Out,
        Wheel
    };
    struct Case
    {
        int from;
        Op op;
        int delta;  // wheel delta
        int to;
    };
    // The buttons go to the next multiple of 25, so 110 gives 125 or 100, and 20 down stops at the
    // minimum of 5. The wheel changes by a tenth, at small values by 1, as 5 to 6. Only the sign
    // of delta counts: 480 moves as far as 120, and 0 not at all.
    const Case cases[] = {
        {100, In, 0, 125},     {110, In, 0, 125},    {1000, In, 0, 1000},  {100, Out, 0, 75},
        {110, Out, 0, 100},    {20, Out, 0, 5},      {5, Wheel, 120, 6},   {100, Wheel, 120, 110},
        {100, Wheel, 480, 110}, {100, Wheel, -120, 90}, {6, Wheel, -120, 5}, {5, Wheel, -120, 5},
        {1000, Wheel, 120, 1000}, {100, Wheel, 0, 100},
    };
    for (const Case& c : cases)
    {
        setZoom(c.from);
        // Checked again for each case, because each step has to release it, also the steps that
        // leave the zoom as it is, such as In at 1000.
        preview->FitButton()->setChecked(true);
        if (c.op == In)
            preview->zoomInClicked();
        else if (c.op == Out)
            preview->zoomOutClicked();
        else
            preview->wheelZoom(c.delta, QPoint(10, 10));
        EXPECT_EQ(zoom(), c.to) << "from " << c.from << " delta " << c.delta;
        EXPECT_FALSE(preview->FitButton()->isChecked());
        EXPECT_EQ(preview->PreviewLabel()->size(), QSize(400 * c.to / 100, 300 * c.to / 100)) << c.to;
    }
    setZoom(300);
    preview->ActualSizeButton()->click();
    EXPECT_EQ(zoom(), 100);
}

TEST_F(PreviewTest, WheelOverThePictureZoomsAndMovesTheRadar)
{
    build();
    hdrtest::TestSeries series(800, 600);
    preview->SetPixmap(filled(800, 600));
    setZoom(50);  // label 400 x 300: label pixel (100, 30) is picture pixel (200, 60)
    // An angle of 120 is one notch of an ordinary wheel; at 50 percent a tenth more is 55.
    QWheelEvent e(QPointF(100, 30), QPointF(100, 30), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview->PreviewLabel(), &e);
    EXPECT_EQ(zoom(), 55);
    // The radar gets the centre of the pixel as a fraction of the picture: (200 + 0.5) / 800 =
    // 0.250625 across and 60.5 / 600 down.
    EXPECT_FLOAT_EQ(float(host->radar.x()), 200.5f / 800.0f);
    EXPECT_FLOAT_EQ(float(host->radar.y()), 60.5f / 600.0f);
}

TEST_F(PreviewTest, FitUsesNinetyNinePercentOfTheLimitingSide)
{
    build();
    const QPixmap big = filled(4000, 3000);
    struct Case
    {
        QSize view;
        int zoom;
    };
    // In 1000 x 600 the height limits: 600 / 3000 x 99 = 19.8, cut to 19. In 1000 x 800 the width
    // does: 1000 / 4000 x 99 = 24.75, cut to 24, where the height would allow 26.
    for (const Case& c : {Case{QSize(1000, 600), 19}, Case{QSize(1000, 800), 24}})
    {
        preview->ScrollArea()->resize(c.view);
        preview->SetPixmap(big);
        setZoom(100);
        preview->FitToScreen();
        EXPECT_EQ(zoom(), c.zoom) << c.view.width() << "x" << c.view.height();
        EXPECT_TRUE(preview->FitButton()->isChecked());
    }
}

TEST_F(PreviewTest, WhileFittedAResizeOfTheViewFitsAgain)
{
    build();
    show(400, 300);
    preview->SetPixmap(filled(4000, 3000));
    preview->FitToScreen();
    // The exact values depend on the room the other widgets leave, so the test compares the two
    // fits and not fixed numbers.
    const int small = zoom();
    host->resize(800, 630);
    QApplication::processEvents();
    const int large = zoom();
    EXPECT_GT(large, small);
    // A fitted picture has to lie inside the view on both sides, which a limit taken from one side
    // alone would not ensure.
    EXPECT_LE(preview->PreviewLabel()->width(), preview->ScrollArea()->width());
    EXPECT_LE(preview->PreviewLabel()->height(), preview->ScrollArea()->height());
    // A zoom step unchecks the fit, and resizes no longer fit.
    preview->zoomInClicked();
    host->resize(400, 330);
    QApplication::processEvents();
    // The first multiple of 25 above the fitted zoom, so a fit of 19 gives 25. The smaller window
    // must not change it any more.
    EXPECT_EQ(zoom(), (large / 25 + 1) * 25);
}

TEST_F(PreviewTest, FitWithoutAPictureChangesNothing)
{
    build();
    preview->ScrollArea()->resize(500, 400);
    setZoom(130);
    // There is no picture size to divide by, so the zoom of 130 has to stay.
    preview->fitToScreenClicked();
    EXPECT_EQ(zoom(), 130);
}

TEST_F(PreviewTest, SameSizeKeepsTheScrollPositionOtherSizesAreCentred)
{
    build();
    show(300, 200);
    preview->SetPixmap(filled(1000, 800));
    // Without scroll range on both axes the positions 40 and 70 and the middle would prove
    // nothing. The bars are not shown, but still hold the position.
    ASSERT_GT(hbar()->maximum(), 100);
    ASSERT_GT(vbar()->maximum(), 100);
    // A new picture of another size is centred.
    EXPECT_EQ(hbar()->value(), hbar()->maximum() / 2);
    hbar()->setValue(40);
    vbar()->setValue(70);
    // A recomputed picture of the same size: the user keeps looking at the same spot.
    preview->SetPixmap(filled(1000, 800, Qt::red));
    EXPECT_EQ(hbar()->value(), 40);
    EXPECT_EQ(vbar()->value(), 70);
    preview->SetPixmap(filled(900, 800));
    EXPECT_EQ(hbar()->value(), hbar()->maximum() / 2);
    EXPECT_EQ(vbar()->value(), vbar()->maximum() / 2);

    // A zoom keeps the relative position.
    hbar()->setValue(hbar()->maximum());
    // At the right end before the zoom, at the right end after it, although the maximum has grown.
    preview->zoomInClicked();
    EXPECT_EQ(hbar()->value(), hbar()->maximum());
}

TEST_F(PreviewTest, APictureSetWhileHiddenIsCentredWhenShown)
{
    // The main window hides the preview until its workflow shows it.
    build();
    // The hidden view has no final size, so the centre cannot be known yet; centring has to wait
    // for the first layout.
    preview->SetPixmap(filled(1000, 800));
    show(300, 200);
    ASSERT_GT(hbar()->maximum(), 100);
    EXPECT_EQ(hbar()->value(), hbar()->maximum() / 2);
    EXPECT_EQ(vbar()->value(), vbar()->maximum() / 2);
    // Once the user has moved the picture, later layout changes leave it alone.
    preview->cursorDrag(-5, -7, 15, 17);
    // Another view size would move a centred picture, to (1000 - 310) / 2 = about 345 across; the
    // bars have to stay at 10.
    host->resize(310, 230);
    QApplication::processEvents();
    EXPECT_EQ(hbar()->value(), 10);
    EXPECT_EQ(vbar()->value(), 10);
    // Hidden again, a recomputed picture of the same size keeps that position.
    preview->hide();
    preview->SetPixmap(filled(1000, 800, Qt::red));
    preview->show();
    QApplication::processEvents();
    EXPECT_EQ(hbar()->value(), 10);
    EXPECT_EQ(vbar()->value(), 10);
}

TEST_F(PreviewTest, DraggingPansAndAPickerHoldingTheMousePreventsIt)
{
    build();
    show(300, 200);
    preview->SetPixmap(filled(1000, 800));
    hbar()->setValue(100);
    vbar()->setValue(100);
    QWidget* viewport = preview->ScrollArea()->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(preview->ScrollArea()->IsPressed());
    sendMouse(viewport, QEvent::MouseMove, QPoint(60, 80), Qt::NoButton, Qt::LeftButton);
    // The picture follows the mouse: 40 pixels to the left and 20 up from the press raise the bars
    // from 100 to 140 and 120.
    EXPECT_EQ(hbar()->value(), 140);
    EXPECT_EQ(vbar()->value(), 120);
    // The override cursor is the sign that a picker holds the mouse. The button is still down, yet
    // the move to (0, 0) must not pan.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    sendMouse(viewport, QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::LeftButton);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(hbar()->value(), 140);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(preview->ScrollArea()->IsPressed());
    // Without a held button a move does not pan.
    sendMouse(viewport, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(hbar()->value(), 140);
}

TEST_F(PreviewTest, DoubleClickTogglesBetweenFitAndActualSize)
{
    build();
    show(400, 300);
    preview->SetPixmap(filled(2000, 1500));
    QWidget* viewport = preview->ScrollArea()->viewport();
    sendMouse(viewport, QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(preview->FitButton()->isChecked());
    const int fitted = zoom();
    EXPECT_LT(fitted, 100);
    sendMouse(viewport, QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(preview->FitButton()->isChecked());
    EXPECT_EQ(zoom(), 100);
    // In paint mode a double click does nothing.
    preview->EnablePaintMode(true, QCursor(), 1.0f, 1.0f, 255, 0, 0);
    // Outside paint mode this double click would fit the picture, as the first one did; the zoom
    // has to stay at 100.
    sendMouse(viewport, QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(zoom(), 100);
}

TEST_F(PreviewTest, HistogramIsAlwaysFitted)
{
    build();
    preview->ScrollArea()->resize(600, 400);
    preview->SetPixmap(filled(1200, 800));
    setZoom(100);
    const QPixmap histogram = filled(300, 200);
    // The second round shows that a new picture takes back the mark and that marking it fits
    // again.
    for (int round = 0; round < 2; ++round)
    {
        preview->SetPixmap(histogram);
        EXPECT_FALSE(preview->IsHistogram());
        preview->SetIsHistogram(true);
        EXPECT_TRUE(preview->IsHistogram());
        EXPECT_EQ(zoom(), 198) << round;  // 400 / 200 * 99
        // Moves the zoom away from 198, so that the next fit, or its absence after the loop, can
        // be seen.
        setZoom(100);
    }
    // Told again without a new picture: no second fit.
    preview->SetIsHistogram(true);
    EXPECT_EQ(zoom(), 100);
}

TEST_F(PreviewTest, RightButtonShowsTheSourceWhileHeld)
{
    build();
    host->source = filled(200, 100, Qt::blue);
    host->result = filled(200, 100, Qt::green);
    preview->SetPixmap(host->result);
    QWidget* viewport = preview->ScrollArea()->viewport();
    // Reads what the label shows at that moment; one pixel is enough, as the pictures have a
    // single colour.
    const auto colour = [this] { return preview->PreviewLabel()->pixmap().toImage().pixelColor(0, 0); };
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(colour(), QColor(Qt::blue));
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(colour(), QColor(Qt::green));
    // A stage without a source picture leaves the picture alone.
    host->source = QPixmap();
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(colour(), QColor(Qt::green));
    // An empty source must not be taken over as the picture: its width stays 200.
    EXPECT_EQ(preview->PictureWidth(), 200);
}

TEST_F(PreviewTest, ClearResetsZoomFitWeightAndStatus)
{
    build();
    preview->SetPixmap(filled(100, 100));
    // Zoom, fit, weight and coordinates are moved away from their cleared values first, so that
    // Clear has to reset each of them.
    setZoom(300);
    preview->FitButton()->setChecked(true);
    preview->m_pWeightSlider->SetValueInt(70);
    preview->StatusLabel(3)->setText(QStringLiteral("(1,1) -"));
    preview->Clear();
    EXPECT_TRUE(preview->IsCleared());
    EXPECT_TRUE(preview->PreviewLabel()->pixmap().isNull());
    EXPECT_EQ(zoom(), 100);
    EXPECT_FALSE(preview->FitButton()->isChecked());
    EXPECT_EQ(preview->m_pWeightSlider->GetValueInt(), 0);
    EXPECT_TRUE(preview->StatusLabel(3)->text().isEmpty());
    preview->SetPixmap(filled(100, 100));
    EXPECT_FALSE(preview->IsCleared());
}

TEST_F(PreviewTest, FillsTheViewRecordItIsHanded)
{
    build();
    show(640, 480);
    const QRect r = preview->ScrollArea()->geometry();
    EXPECT_EQ(viewArea.DisplayWidth(), r.width());
    EXPECT_EQ(viewArea.DisplayHeight(), r.height());
    host->resize(500, 330);
    QApplication::processEvents();
    EXPECT_EQ(viewArea.DisplayWidth(), preview->ScrollArea()->width());
    EXPECT_EQ(viewArea.DisplayHeight(), preview->ScrollArea()->height());
    // The record belongs to the test and outlives the preview, which leaves a width of 0 or less
    // behind, so a reader can tell that there is no view.
    host.reset();
    EXPECT_LE(viewArea.DisplayWidth(), 0);
}

TEST_F(PreviewTest, AmbientFrameTakesTheColourOfTheLastPicture)
{
    build();
    // The colour is static and shared by the whole program, and OptionsScope does not cover it, so
    // the test keeps and restores it by hand.
    const unsigned char saved[3] = {IExposure::sm_pbBackgroundColor[0], IExposure::sm_pbBackgroundColor[1],
                                    IExposure::sm_pbBackgroundColor[2]};
    IExposure::sm_pbBackgroundColor[0] = 12;
    IExposure::sm_pbBackgroundColor[1] = 34;
    IExposure::sm_pbBackgroundColor[2] = 56;
    preview->updateFrameColor(true);
    preview->SetPixmap(filled(10, 10));
    EXPECT_TRUE(preview->IsAmbientFrame());
    EXPECT_TRUE(preview->ScrollArea()->styleSheet().contains(QStringLiteral("rgb(12, 34, 56)")));
    EXPECT_FALSE(preview->ScrollArea()->styleSheet().contains(QStringLiteral("STYLE_")));
    preview->updateFrameColor(false);
    EXPECT_FALSE(preview->ScrollArea()->styleSheet().contains(QStringLiteral("rgb(")));
    for (int i = 0; i < 3; ++i)
        IExposure::sm_pbBackgroundColor[i] = saved[i];
}

// --- recompute rule and mode buttons -------------------------------------------

TEST_F(PreviewTest, IgnoreNextRefreshKeepsTheButtonOnce)
{
    build();
    preview->SetRefreshButtonEnabled(true);
    // The flag swallows one call of SetRefreshButtonEnabled in either direction and is then used
    // up: the first false below changes nothing, the second one disables.
    preview->SetNextRefreshButtonEnabledIgnore(true);
    preview->SetRefreshButtonEnabled(false);
    EXPECT_TRUE(preview->GetRefreshButtonEnabled());
    preview->SetRefreshButtonEnabled(false);
    EXPECT_FALSE(preview->GetRefreshButtonEnabled());
    // The flag also protects a disabled button from being enabled.
    preview->SetNextRefreshButtonEnabledIgnore(true);
    preview->SetRefreshButtonEnabled(true);
    EXPECT_FALSE(preview->GetRefreshButtonEnabled());
}

TEST_F(PreviewTest, EveryEnablingCountsAChangeAndTheThirdClearsTheTimeline)
{
    build();
    preview->SetRefreshButtonEnabled(false);
    // Disabling is no change to the project, and the state given while building has not been
    // counted either.
    EXPECT_EQ(host->changes, 0);
    EXPECT_FALSE(host->saveEnabled);
    for (int i = 0; i < 4; ++i)
        preview->SetRefreshButtonEnabled(true);  // the button already is enabled after the first
    EXPECT_EQ(host->changes, 4);
    EXPECT_TRUE(host->saveEnabled);
    EXPECT_EQ(host->titleUpdates, 4);
    // From the third change on each one clears the timeline, so four changes give two calls, at 3
    // and 4.
    EXPECT_EQ(host->calls, QStringList({QStringLiteral("timeline cleared at 3"), QStringLiteral("timeline cleared at 4")}));
}

TEST_F(PreviewTest, RefreshButtonCallsTheHost)
{
    build();
    // click() does nothing on a disabled button; with real time off build() leaves this one
    // enabled.
    preview->RefreshButton()->click();
    EXPECT_EQ(host->calls, QStringList(QStringLiteral("refresh")));
}

TEST_F(PreviewTest, PreviewModeForcesRealTime)
{
    build(false, false);
    EXPECT_TRUE(preview->GetRefreshButtonEnabled());
    preview->PreviewModeButton()->click();
    // The host hears of the preview mode first, before real time is switched on.
    EXPECT_EQ(host->calls, QStringList({QStringLiteral("previewMode 1 realtime-checked 0"),
                                        QStringLiteral("realTime 1")}));
    EXPECT_TRUE(preview->RealTimeButton()->isChecked());
    EXPECT_FALSE(preview->GetRefreshButtonEnabled());
    host->calls.clear();
    // Leaving the preview mode leaves real time on: one call is recorded, not two.
    preview->PreviewModeButton()->click();
    EXPECT_EQ(host->calls, QStringList(QStringLiteral("previewMode 0 realtime-checked 1")));
    EXPECT_TRUE(preview->RealTimeButton()->isChecked());
    // Real time off disables refresh too (the host enables it with the next change).
    preview->RealTimeButton()->click();
    EXPECT_FALSE(preview->GetRefreshButtonEnabled());
}

TEST_F(PreviewTest, InitialButtonStateFollowsTheOptions)
{
    build(true, true);
    EXPECT_FALSE(preview->GetRefreshButtonEnabled());
    preview->SetPreviewButtonVisible(false);
    EXPECT_FALSE(preview->IsPreviewButtonVisible());
    // Limits, display quality and fit are moved off their defaults, so that SetInitialButtonState
    // has something to undo.
    preview->EnableShowLimits();
    preview->LimitPixelButton()->click();
    preview->DisplayQualityButton()->click();
    EXPECT_EQ(RV_UI_GetDisplayQualityMode(), 0);
    preview->FitButton()->setChecked(true);
    host->calls.clear();
    // Options of a new project: both modes off.
    COptions::getInstance()->m_bRealTimeMode = false;
    COptions::getInstance()->m_bPreviewMode = false;
    // Goes by the options, not by the buttons: both modes were set to off there while the buttons
    // are still on.
    preview->SetInitialButtonState();
    EXPECT_TRUE(preview->IsPreviewButtonVisible());
    EXPECT_FALSE(preview->PreviewModeButton()->isChecked());
    EXPECT_FALSE(preview->RealTimeButton()->isChecked());
    EXPECT_TRUE(preview->GetRefreshButtonEnabled());
    // The toggles ran the host's slots as a click would.
    EXPECT_EQ(host->calls, QStringList({QStringLiteral("previewMode 0 realtime-checked 1"),
                                        QStringLiteral("realTime 0")}));
    EXPECT_FALSE(preview->FitButton()->isChecked());
    EXPECT_TRUE(preview->DisplayQualityButton()->isChecked());
    EXPECT_EQ(RV_UI_GetDisplayQualityMode(), 1);
    EXPECT_FALSE(preview->LimitPixelButton()->isChecked());
    EXPECT_FALSE(preview->LimitPixelAction()->isVisible());
    // Unchecking the button is not enough; the engine's mode has to go back to 0 too.
    EXPECT_EQ(RV_UI_GetLimitPixelMode(), 0);
}

TEST_F(PreviewTest, LimitPixelsAreShownOnlyInPostProcessing)
{
    build();
    EXPECT_FALSE(preview->LimitPixelAction()->isVisible());
    preview->EnableShowLimits();
    EXPECT_TRUE(preview->LimitPixelAction()->isVisible());
    QSignalSpy clicked(preview, &HDRImagePreview::showLimitsClicked);
    preview->LimitPixelButton()->click();
    EXPECT_EQ(RV_UI_GetLimitPixelMode(), 1);
    EXPECT_EQ(clicked.count(), 1);
    // The use is counted when the limits are switched on, while the signal comes with both
    // directions.
    EXPECT_EQ(host->calls, QStringList(QStringLiteral("m_iBorderPixelViewed +1")));
    preview->LimitPixelButton()->click();  // off: no count
    EXPECT_EQ(RV_UI_GetLimitPixelMode(), 0);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(host->calls.size(), 1);
    // Switched on once more, so that DisableShowLimits has a checked button and an engine mode to
    // reset.
    preview->LimitPixelButton()->click();
    preview->DisableShowLimits();
    EXPECT_FALSE(preview->LimitPixelButton()->isChecked());
    EXPECT_EQ(RV_UI_GetLimitPixelMode(), 0);
    EXPECT_FALSE(preview->LimitPixelAction()->isVisible());
}

TEST_F(PreviewTest, ExtrasToggleSwapsTheSevenButtonsForTheSpacer)
{
    build();
    const auto extrasVisible = [this](bool visible) {
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(preview->ExtraAction(i)->isVisible(), visible) << i;
    };
    EXPECT_FALSE(preview->ExtrasButton()->isChecked());
    extrasVisible(false);
    EXPECT_TRUE(preview->FixedSpacerAction()->isVisible());
    preview->ExtrasButton()->click();
    extrasVisible(true);
    EXPECT_FALSE(preview->FixedSpacerAction()->isVisible());
    // Visibility is part of the count, since the bar also holds actions that are merely hidden.
    int separators = 0;
    for (QAction* a : mainBar->actions())
        separators += a->isSeparator() && a->isVisible() ? 1 : 0;
    EXPECT_EQ(separators, 5);
    QSignalSpy shift(preview, &HDRImagePreview::alignScrollClicked);
    // Two ways out: extra 0 calls the host directly, extra 4 emits a signal of the preview.
    preview->ExtraButton(0)->click();
    preview->ExtraButton(4)->click();
    EXPECT_EQ(host->calls, QStringList(QStringLiteral("mirror")));
    EXPECT_EQ(shift.count(), 1);

    preview->ExtrasButton()->click();
    extrasVisible(false);
    EXPECT_TRUE(preview->FixedSpacerAction()->isVisible());
}

// --- status bar -------------------------------------------------------------------

class StatusBarTest : public PreviewTest
{
protected:
    QString text(int i) const { return preview->StatusLabel(i)->text(); }
    // Translates in the context of the preview, so the expected texts match in whatever language
    // is loaded.
    static QString tr(const char* key) { return QCoreApplication::translate("HDRImagePreview", key); }
};

TEST_F(StatusBarTest, ShowsFileSizeAndCameraOfTheMaster)
{
    build();
    hdrtest::TestSeries series(4000, 3000);
    for (int i = 0; i < 3; ++i)
        series.m_vExposures.append(new CExposure());
    // The master is not the first exposure, so path, ISO and model must be taken from m_pMaster.
    CExposure* master = series.m_vExposures[1];
    series.m_pMaster = master;
    master->m_sFilePath = QStringLiteral("/fotos/reihe/IMG_0002.CR2");
    master->m_iISOSpeedRatings = 100;
    master->m_sCameraModel = QStringLiteral("EOS 5D Mark II");

    preview->updateStatusBar(QPoint(0, 0), qRgb(10, 20, 30));
    const QString size = QStringLiteral("4000x3000 ") + tr("Pixel") + QStringLiteral(" (12.00 ") +
                         tr("Abkürzung Megapixel") + QStringLiteral(")");
    // (+2) counts the exposures besides the master. The 4000 x 3000 pixels, 12.00 million, come
    // from the series, as no picture is set here.
    EXPECT_EQ(text(0), QStringLiteral("/fotos/reihe/IMG_0002.CR2 (+2) - ") + size);
    EXPECT_EQ(text(1), QStringLiteral(" - ") + tr("ISO") + QStringLiteral(" 100 - EOS 5D Mark II"));
    EXPECT_EQ(text(2), tr("Position"));
    EXPECT_EQ(text(4), QStringLiteral("10"));
    EXPECT_EQ(text(5), QStringLiteral("20"));
    EXPECT_EQ(text(6), QStringLiteral("30"));
    EXPECT_EQ(preview->StatusLabel(7)->styleSheet(),
              QStringLiteral("QLabel { background: rgb(10, 20, 30); border: 1px solid; border-color: #6f6f7f; }"));

    // A picture without metadata: only the size.
    master->m_iISOSpeedRatings = -1;
    // With neither ISO nor camera the path is left out too, although it is still set; -1 stands
    // for no ISO.
    master->m_sCameraModel.clear();
    preview->updateStatusBar(QPoint(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(text(0), size);
    EXPECT_TRUE(text(1).isEmpty());

    // ISO 0 is a value; a single exposure gets no count.
    master->m_iISOSpeedRatings = 0;
    // takeLast() takes the exposure out of the list before it is deleted. The old master, index 1,
    // goes as well, so m_pMaster must be set anew before the status bar reads it.
    while (series.m_vExposures.size() > 1)
        delete series.m_vExposures.takeLast();
    series.m_pMaster = series.m_vExposures[0];
    series.m_pMaster->m_sFilePath = QStringLiteral("a.tif");
    series.m_pMaster->m_iISOSpeedRatings = 0;
    preview->updateStatusBar(QPoint(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(text(0), QStringLiteral("a.tif - ") + size);
    EXPECT_EQ(text(1), QStringLiteral(" - ") + tr("ISO") + QStringLiteral(" 0"));

    preview->clearStatusBar();
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(text(i).isEmpty()) << i;
    // Label 7 is the colour field and has no text; it is cleared through its style sheet.
    EXPECT_TRUE(preview->StatusLabel(7)->styleSheet().isEmpty());
}

TEST_F(StatusBarTest, CoordinatesAreThoseOfTheImageFileBeforeReduction)
{
    build(true);
    hdrtest::TestSeries series(4096, 2048);
    series.m_uiWidthPrev = 1024;
    series.m_uiHeightPrev = 512;
    struct Case
    {
        bool previewMode;
        int divisor;
        QPoint pos;
        const char* expected;
    };
    // The centre of the pixel is scaled and then cut: reduction 4096 / 1024 = 4, times divisor 2,
    // gives 255.5 x 8 = 2044 and 127.5 x 8 = 1020. Without preview mode only the divisor counts:
    // 100.5 x 2 = 201.
    const Case cases[] = {
        {true, 2, QPoint(255, 127), "(2044,1020) -"},  // preview pixel -> full size x 2
        {true, 1, QPoint(255, 127), "(1022,510) -"},
        {false, 1, QPoint(100, 50), "(100,50) -"},
        {false, 2, QPoint(100, 50), "(201,101) -"},
    };
    for (const Case& c : cases)
    {
        // Both settings are changed after the preview was built, so updateStatusBar must read them
        // at each call.
        COptions::getInstance()->m_bPreviewMode = c.previewMode;
        RV_UI_SetImageSizeMode(c.divisor);
        preview->updateStatusBar(c.pos, 0);
        EXPECT_EQ(text(3), QString::fromLatin1(c.expected)) << c.previewMode << " " << c.divisor;
        EXPECT_EQ(text(2), tr("Position"));
    }
}

TEST_F(StatusBarTest, MouseOverThePictureReportsThePixelAndLeavingClears)
{
    build();
    hdrtest::TestSeries series(200, 100);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    // A single pixel in another colour: a position off by one would report 1, 2, 3.
    picture.setPixel(60, 20, qRgb(200, 100, 50));
    preview->SetPixmap(QPixmap::fromImage(picture));
    setZoom(200);
    preview->resizeLabel();
    ASSERT_EQ(preview->PreviewLabel()->size(), QSize(400, 200));
    // At 200 percent label pixel (121, 41) lies at 60.5 and 20.5, cut to picture pixel (60, 20),
    // the marked one.
    sendMouse(preview->PreviewLabel(), QEvent::MouseMove, QPoint(121, 41), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(text(3), QStringLiteral("(60,20) -"));
    EXPECT_EQ(text(4), QStringLiteral("200"));
    EXPECT_EQ(text(5), QStringLiteral("100"));
    EXPECT_EQ(text(6), QStringLiteral("50"));
    EXPECT_FLOAT_EQ(float(host->radar.x()), 60.5f / 200.0f);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(preview->PreviewLabel(), &leave);
    EXPECT_TRUE(text(3).isEmpty());
}

TEST_F(StatusBarTest, WithoutASeriesKeepsItsContent)
{
    build();
    ASSERT_EQ(g_pExposureSeries, nullptr);
    preview->StatusLabel(0)->setText(QStringLiteral("vorher"));
    preview->updateStatusBar(QPoint(1, 1), qRgb(1, 1, 1));
    EXPECT_EQ(text(0), QStringLiteral("vorher"));
}

// --- weight painting controls -------------------------------------------------------

TEST_F(PreviewTest, AClickInPaintModeHandsOnAStrokeOfOnePoint)
{
    build();
    hdrtest::TestSeries series(4000, 3000);
    preview->SetPixmap(filled(400, 300));
    preview->EnablePaintMode(true, QCursor(), 4.0f, 1.5f, 255, 0, 0);
    QWidget* label = preview->PreviewLabel();
    sendMouse(label, QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(host->strokes.size(), 1u);
    ASSERT_EQ(host->strokes[0].size(), 1);
    // At zoom 100 label pixels are picture pixels, so the point arrives unchanged.
    EXPECT_EQ(host->strokes[0][0], QPoint(30, 40));
    // The size is converted for the host, from 4 to 800 with this 4000 x 3000 series, while the
    // opacity passes as it is.
    EXPECT_FLOAT_EQ(host->strokeRadius, 800.0f);
    EXPECT_FLOAT_EQ(host->strokeOpacity, 1.5f);
    // A release without points hands nothing on; the view does not pan in paint mode.
    sendMouse(label, QEvent::MouseButtonRelease, QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host->strokes.size(), 1u);
    // The wheel does not zoom during a stroke.
    sendMouse(label, QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton, Qt::LeftButton);
    QWheelEvent e(QPointF(30, 40), QPointF(30, 40), QPoint(), QPoint(0, 120), Qt::LeftButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(label, &e);
    EXPECT_EQ(zoom(), 100);
    preview->EnablePaintMode(false, QCursor(), 1.0f, 1.0f, 0, 0, 0);
    EXPECT_FALSE(preview->ScrollArea()->IsPaintMode());
    // Leaving paint mode still takes over the brush values given with it, here a size of 1.
    EXPECT_FLOAT_EQ(preview->PreviewLabel()->BrushSize(), 1.0f);
}

TEST_F(PreviewTest, WeightButtonsReportEvenWithoutAChange)
{
    build();
    QSignalSpy updated(preview, &HDRImagePreview::weightSliderUpdated);
    preview->m_pWeightFullButton->click();
    // The second click finds the slider at 100 already and has to report all the same, which makes
    // three reports in the end.
    preview->m_pWeightFullButton->click();
    EXPECT_EQ(preview->m_pWeightSlider->GetValueInt(), 100);
    EXPECT_FLOAT_EQ(preview->GetWeightSliderValue(), 1.0f);
    preview->m_pWeightZeroButton->click();
    EXPECT_EQ(preview->m_pWeightSlider->GetValueInt(), 0);
    EXPECT_EQ(updated.count(), 3);
}
}  // namespace
