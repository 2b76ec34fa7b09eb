// The RAW adjust window's shared state, busy mode, preview calculation and
// right column, over a series of three exposures and one synthetic one with a
// stand-in calculation that runs only when the test lets it.
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include "raw/hdrrawmodule.h"
#include "raw/hdrrawmodulehost.h"
#include "raw/rawmodulecontrols.h"
#include "raw/rawmoduleimage.h"
#include "raw/rawmoduleoptions.h"
#include "raw/rawmoduleprofilecontrols.h"
#include "tests/support/diagnostics_capture.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcollapsible.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kWAIT_MS = 60000;

class SeriesHost : public IRawModuleHost
{
public:
    CExposureSeries* RawModuleSeries() const override { return pSeries; }
    void RawModuleApply(RV_RAWADJUST_DATA data) override
    {
        ++iApplied;
        applied = data;
    }
    CExposureSeries* pSeries = nullptr;
    int iApplied = 0;
    RV_RAWADJUST_DATA applied{};
};

// The calculation stand-in: each run records what it was given and waits
// until the test releases it; it writes a flat grey that depends on the
// white-balance temperature, so a result is recognisable.
class GatedCalculation
{
public:
    struct SRun
    {
        bool bThumbnail;
        const unsigned short* pSource;
        QSize size;
    };

    GatedCalculation()
    {
        CRawModuleCalcThread::SetCalculation([this](const SRawModuleCalcThreadParam& p) { Run(p); });
    }
    ~GatedCalculation()
    {
        ReleaseAll();
        CRawModuleLabel::WaitForCalculation();
        CRawModuleCalcThread::SetCalculation(nullptr);
    }
    void Release(int n = 1)
    {
        std::lock_guard<std::mutex> g(m_Mutex);
        m_iTickets += n;
        m_Cond.notify_all();
    }
    void ReleaseAll()
    {
        std::lock_guard<std::mutex> g(m_Mutex);
        m_bOpen = true;
        m_Cond.notify_all();
    }
    std::vector<SRun> Runs()
    {
        std::lock_guard<std::mutex> g(m_Mutex);
        return m_Runs;
    }
    int MaxConcurrent() const { return m_iMaxConcurrent; }

private:
    void Run(const SRawModuleCalcThreadParam& p)
    {
        const int now = ++m_iConcurrent;
        int seen = m_iMaxConcurrent;
        while (now > seen && !m_iMaxConcurrent.compare_exchange_weak(seen, now))
        {
        }
        {
            std::unique_lock<std::mutex> g(m_Mutex);
            m_Runs.push_back({p.Source.pusBuffer == p.Target.pusBuffer, p.Source.pusBuffer, p.Source.Size});
            m_Cond.wait(g, [this] { return m_bOpen || m_iTickets > 0; });
            if (!m_bOpen)
                --m_iTickets;
        }
        const auto grey = (unsigned short)(p.Data.GetValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE) * 65535.0f);
        const size_t n = (size_t)p.Target.Size.width() * (size_t)p.Target.Size.height() * 3;
        for (size_t i = 0; i < n; ++i)
            p.Target.pusBuffer[i] = grey;
        --m_iConcurrent;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    std::vector<SRun> m_Runs;
    int m_iTickets = 0;
    bool m_bOpen = false;
    std::atomic<int> m_iConcurrent{0};
    std::atomic<int> m_iMaxConcurrent{0};
};

// Three file exposures (the middle one the master) and a synthetic one.
class RawModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSeries = std::make_unique<hdrtest::TestSeries>(640, 480);
        for (int i = 0; i < 3; ++i)
        {
            CExposure* e = m_pSeries->add(hdrtest::makeTexture(640, 480, 7 + i), -1.0f, 0.5f,
                                          QStringLiteral("/photos/IMG_%1.tif").arg(i));
            if (i == 1)
            {
                e->m_bMaster = true;
                m_pSeries->m_pMaster = e;
            }
        }
        CExposure* synthetic = m_pSeries->add(hdrtest::makeTexture(640, 480, 99));
        synthetic->m_bSynthetic = true;
        m_Host.pSeries = m_pSeries.get();
        m_pWindow = std::make_unique<CRawModule>(nullptr);
        m_pWindow->SetHost(&m_Host);
        // Questions (whether a changed profile is saved) are answered "Nein".
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& request) {
            m_Questions.append(request.text);
            return false;
        });
    }
    void TearDown() override
    {
        m_Calc.ReleaseAll();
        CRawModuleLabel::WaitForCalculation();
        m_pWindow.reset();
        m_pSeries.reset();
        HDRDialogService::SetQuestionAnswerer(nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The slider of one value.
    GUI::CSlider* Slider(SRawModuleData::EValueFloat value)
    {
        CRawModuleControls* controls = m_pWindow->GetControls();
        for (int i = 0; i < controls->GetSliderCount(); ++i)
            if (controls->GetSliderDescs().GetDesc(i).eValue == value)
                return controls->GetSlider(i);
        return nullptr;
    }
    // A profile file written as the profile bar writes one.
    void WriteProfile(const QString& name, float brilliance, const QString& fileName = QString())
    {
        CRawModuleProfile profile;
        profile.m_Data = m_pWindow->GetControls()->GetDefaultData();
        profile.m_Data.SetValue(SRawModuleData::eEXPOSE_BRILLIANCE, brilliance);
        profile.m_Data.strName = name;
        profile.m_strFileName = CRawModuleProfile::FileNameFor(name);
        profile.m_Data.strHash = CRawModuleProfileControls::HashFilename(profile.m_strFileName);
        profile.Store();
        if (!fileName.isEmpty())
            QFile::rename(CRawModuleProfile::GetDirName() + profile.m_strFileName,
                          CRawModuleProfile::GetDirName() + fileName);
    }
    float StoredBrilliance(const QString& name)
    {
        const QSettings file(CRawModuleProfile::GetDirName() + CRawModuleProfile::FileNameFor(name),
                             QSettings::IniFormat);
        return file.value(QStringLiteral("Param/eEXPOSE_BRILLIANCE"), -1.0f).toFloat();
    }
    void SetCamera()
    {
        CExposure* master = m_pSeries->m_vExposures[1];
        master->SetCameraMaker(QStringLiteral("Canon"));
        master->SetCameraModel(QStringLiteral("EOS 5D"));
        master->SetISOSpeedRatings(200);
    }

    // What Show does, without the modal loop.
    void Open()
    {
        ASSERT_TRUE(m_pWindow->InitParts());
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), 60000));
    }
    // Lets calculations through one by one until none waits.
    void Drain()
    {
        for (int guard = 0; guard < 20 && CRawModuleLabel::IsAnyCalculationRunning(); ++guard)
        {
            const size_t before = m_Calc.Runs().size();
            m_Calc.Release();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !CRawModuleLabel::IsAnyCalculationRunning() || m_Calc.Runs().size() > before; },
                kWAIT_MS));
            QApplication::processEvents();
        }
        ASSERT_FALSE(CRawModuleLabel::IsAnyCalculationRunning());
    }

    hdrtest::TempHome m_Home;  // the camera profiles go to its folder
    QStringList m_Questions;
    GatedCalculation m_Calc;
    SeriesHost m_Host;
    std::unique_ptr<hdrtest::TestSeries> m_pSeries;
    std::unique_ptr<CRawModule> m_pWindow;
};

class AbortReceiver : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int iAborts = 0;
    int iPresses = 0;
public Q_SLOTS:
    void OnAbort() { ++iAborts; }

protected:
    void mousePressEvent(QMouseEvent*) override { ++iPresses; }
};
}  // namespace

TEST_F(RawModuleTest, PreviewsRunOneAtATimeImageViewFirstThenTheVisibleThumbnailsTopDown)
{
    Open();
    CRawModuleImage* image = m_pWindow->GetImage();
    CRawModuleExposureSeries* strip = m_pWindow->GetExposureSeries();
    // Three items (no synthetic one), the master selected.
    ASSERT_EQ(strip->GetCount(), 3);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), 1u);
    EXPECT_TRUE(strip->GetItem(1)->IsMaster());

    // Showing applies the defaults and starts the image view's calculation;
    // the window is busy and every thumbnail waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Calc.Runs().size() == 1; }, kWAIT_MS));
    EXPECT_TRUE(m_pWindow->IsBusy());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_TRUE(image->IsCalculating());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(strip->GetItem(i)->NeedsCalc());
    const GatedCalculation::SRun first = m_Calc.Runs()[0];
    EXPECT_FALSE(first.bThumbnail);
    EXPECT_EQ(first.pSource, m_pSeries->m_vExposures[1]->m_pusBufferPrev);  // preview mode
    EXPECT_EQ(first.size, QSize((int)m_pSeries->m_vExposures[1]->m_uiWidthPrev,
                                (int)m_pSeries->m_vExposures[1]->m_uiHeightPrev));

    Drain();
    EXPECT_EQ(m_Calc.MaxConcurrent(), 1);
    const std::vector<GatedCalculation::SRun> runs = m_Calc.Runs();
    ASSERT_GE(runs.size(), 2u);
    // After the image view only thumbnails, each on the shared buffer, in place,
    // just above 160 x 120.
    unsigned int w = 0, h = 0;
    CExposureSeries::CalcRAWAdjustMinimumSize(m_pSeries->m_vExposures[0]->m_uiWidthPrev,
                                              m_pSeries->m_vExposures[0]->m_uiHeightPrev, &w, &h);
    for (size_t i = 1; i < runs.size(); ++i)
    {
        EXPECT_TRUE(runs[i].bThumbnail) << i;
        EXPECT_EQ(runs[i].size, QSize((int)w, (int)h)) << i;
    }
    // Visible thumbnails are done top-down; those out of view still wait.
    int done = 0;
    for (int i = 0; i < 3; ++i)
    {
        const bool inView = !strip->GetItem(i)->GetLabel()->visibleRegion().isEmpty();
        EXPECT_EQ(strip->GetItem(i)->NeedsCalc(), !inView) << i;
        if (inView)
        {
            EXPECT_EQ(i, done) << "thumbnails out of order";
            EXPECT_EQ(strip->GetItem(i)->GetLabel()->GetShownPicture(), 2);
            ++done;
        }
    }
    EXPECT_EQ(runs.size(), (size_t)(1 + done));
    EXPECT_EQ(image->GetShownPicture(), 2);
    EXPECT_FALSE(m_pWindow->IsBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Scrolling brings waiting thumbnails into view and they start.
    if (done < 3)
    {
        strip->verticalScrollBar()->setValue(strip->verticalScrollBar()->maximum());
        QApplication::processEvents();
        Drain();
        for (int i = 0; i < 3; ++i)
            if (!strip->GetItem(i)->GetLabel()->visibleRegion().isEmpty())
            {
                EXPECT_FALSE(strip->GetItem(i)->NeedsCalc()) << i;
            }
    }

    // Preview mode off: only the image view, at full size.
    const size_t before = m_Calc.Runs().size();
    m_pWindow->GetOptions()->GetPreviewModeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Calc.Runs().size() == before + 1; }, kWAIT_MS));
    EXPECT_FALSE(m_Calc.Runs().back().bThumbnail);
    EXPECT_EQ(m_Calc.Runs().back().pSource, m_pSeries->m_vExposures[1]->m_pusBuffer);
    EXPECT_EQ(m_Calc.Runs().back().size, QSize(640, 480));
    Drain();
    EXPECT_EQ(m_Calc.Runs().size(), before + 1);

    // Clicking another thumbnail recalculates the image view for it.
    QTest::mouseClick(strip->GetItem(0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Calc.Runs().size() == before + 2; }, kWAIT_MS));
    EXPECT_EQ(m_Calc.Runs().back().pSource, m_pSeries->m_vExposures[0]->m_pusBuffer);
    EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), 0u);
    Drain();
}

TEST_F(RawModuleTest, BusyModeSwallowsInputAndAnOutsidePressAborts)
{
    Open();
    Drain();
    CRawModuleControls* controls = m_pWindow->GetControls();
    GUI::CSlider* slider = controls->GetSlider(0);
    controls->GetGroup(0)->Collapse(true);
    QApplication::processEvents();

    auto* receiver = new AbortReceiver(m_pWindow.get());
    receiver->setGeometry(0, 0, 40, 40);
    receiver->show();
    ASSERT_TRUE(m_pWindow->DisableControls(receiver));
    EXPECT_FALSE(m_pWindow->DisableControls(nullptr));  // already busy: nothing changes
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);

    // Keys and the wheel reach no control.
    const int value = slider->GetValue();
    slider->GetSlider()->setFocus();
    QTest::keyClick(slider->GetSlider(), Qt::Key_Right);
    QWheelEvent wheel(QPointF(5, 5), slider->GetSlider()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider->GetSlider(), &wheel);
    EXPECT_EQ(slider->GetValue(), value);

    // The receiver gets its presses; a press elsewhere only aborts.
    QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(receiver->iPresses, 1);
    EXPECT_EQ(receiver->iAborts, 0);
    QSignalSpy closed(m_pWindow.get(), &QDialog::finished);
    QTest::mouseClick(m_pWindow->GetCloseButton(), Qt::LeftButton);
    EXPECT_EQ(receiver->iAborts, 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(m_pWindow->isVisible());
    // Escape aborts too.
    QTest::keyClick(m_pWindow.get(), Qt::Key_Escape);
    EXPECT_EQ(receiver->iAborts, 2);
    EXPECT_TRUE(m_pWindow->isVisible());

    m_pWindow->EnableControls();
    EXPECT_FALSE(m_pWindow->IsBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The abort is disconnected with busy mode; input works again.
    QTest::mouseClick(m_pWindow->GetResetButton(), Qt::LeftButton);
    EXPECT_EQ(receiver->iAborts, 2);
    QTest::keyClick(slider->GetSlider(), Qt::Key_Right);
    EXPECT_NE(slider->GetValue(), value);
}

TEST_F(RawModuleTest, DuringACalculationCloseIsRefusedAndEscapeClosesWhenItEnds)
{
    Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Calc.Runs().size() == 1; }, kWAIT_MS));
    ASSERT_TRUE(m_pWindow->IsBusy());
    QSignalSpy finished(m_pWindow.get(), &QDialog::finished);
    QTest::mouseClick(m_pWindow->GetCloseButton(), Qt::LeftButton);
    m_pWindow->reject();
    EXPECT_TRUE(m_pWindow->isVisible());
    EXPECT_EQ(finished.count(), 0);

    QTest::keyClick(m_pWindow.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_pWindow->isVisible());
    m_Calc.ReleaseAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWAIT_MS));
    EXPECT_EQ(finished.at(0).at(0).toInt(), (int)QDialog::Rejected);
    EXPECT_FALSE(m_pWindow->isVisible());
    EXPECT_FALSE(m_pWindow->IsBusy());
    // Nothing starts once the window is closed.
    QApplication::processEvents();
    EXPECT_FALSE(CRawModuleLabel::IsAnyCalculationRunning());
    EXPECT_EQ(m_Host.iApplied, 0);
}

TEST_F(RawModuleTest, TheBusyIndicatorWaitsHalfASecondThenTurnsClockwise)
{
    Open();
    m_Calc.ReleaseAll();
    CRawModuleLabel::WaitForCalculation();
    CRawModuleImage* image = m_pWindow->GetImage();
    // No event is processed in between, so the 500 ms start delay is still
    // pending whatever the machine's load: the indicator stays hidden, and a
    // request that ends now has never shown it.
    image->SetNeedsCalc(true);
    for (int i = 0; i < 5; ++i)
        image->OnProgressTimeout();
    EXPECT_FALSE(image->IsProgressVisible());
    EXPECT_EQ(image->GetProgressPhase(), 0);
    image->SetNeedsCalc(false);
    image->OnProgressTimeout();
    EXPECT_FALSE(image->IsProgressVisible());

    // Once the start delay has run out, every tick shows it one dot further
    // back (clockwise), wrapping from 0 to 15.
    image->SetNeedsCalc(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->IsProgressVisible(); }, kWAIT_MS));
    const int phase = image->GetProgressPhase();
    image->OnProgressTimeout();
    EXPECT_EQ(image->GetProgressPhase(), Helper::MathLoop(phase - 1, 0, 15));
    image->SetNeedsCalc(false);
    EXPECT_FALSE(image->IsProgressVisible());
}

TEST_F(RawModuleTest, ASliderReleaseSendsOneUpdateAndAnUnchangedReleaseNone)
{
    Open();
    Drain();
    CRawModuleControls* controls = m_pWindow->GetControls();
    m_pWindow->GetSelector()->GetButton(4)->click();  // "Belichtung"
    QApplication::processEvents();
    // The brilliance slider of the exposure group.
    GUI::CSlider* slider = nullptr;
    for (int i = 0; i < controls->GetSliderCount(); ++i)
        if (controls->GetSliderDescs().GetDesc(i).eValue == SRawModuleData::eEXPOSE_BRILLIANCE)
            slider = controls->GetSlider(i);
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisible());
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);

    // The handle held down while it moves over several steps (as a drag
    // does), then let go: one update.
    QSlider* inner = slider->GetSlider();
    const float before = m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE);
    const int start = inner->value();
    inner->setSliderDown(true);
    for (int step = 1; step <= 10; ++step)
        inner->setValue(start + 3 * step);
    EXPECT_EQ(updates.count(), 0);
    inner->setSliderDown(false);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_TRUE(updates.at(0).at(0).toBool());
    EXPECT_TRUE(updates.at(0).at(1).toBool());
    const float after = m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE);
    EXPECT_GT(after, before);
    Drain();

    // Away and back to where it was, then let go: nothing changed, nothing sent.
    updates.clear();
    const int at = inner->value();
    inner->setSliderDown(true);
    inner->setValue(at + 20);
    inner->setValue(at);
    inner->setSliderDown(false);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FLOAT_EQ(m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE), after);

    // The change marks the group and its selector button; the defaults clear both.
    EXPECT_TRUE(controls->IsGroupModified(3));
    EXPECT_TRUE(m_pWindow->GetResetButton()->isEnabled());
    EXPECT_TRUE(m_pWindow->GetApplyButton()->isEnabled());
    EXPECT_FALSE(m_pWindow->GetSelector()->GetButton(4)->styleSheet().isEmpty());
    m_pWindow->GetResetButton()->click();
    Drain();
    EXPECT_FALSE(controls->IsGroupModified(3));
    EXPECT_TRUE(m_pWindow->GetSelector()->GetButton(4)->styleSheet().isEmpty());
    EXPECT_FALSE(m_pWindow->GetResetButton()->isEnabled());
    EXPECT_FALSE(m_pWindow->GetApplyButton()->isEnabled());
}

TEST_F(RawModuleTest, SelectingAGroupHidesTheOthersAndAllGroupsOpenTheModifiedOnes)
{
    Open();
    Drain();
    CRawModuleControls* controls = m_pWindow->GetControls();
    CRawModuleSelector* selector = m_pWindow->GetSelector();
    // Defaults: nothing modified, every group closed and shown.
    for (int g = 0; g < CRawModuleControls::iNUM_GROUPS; ++g)
    {
        EXPECT_FALSE(controls->IsGroupModified(g)) << g;
        EXPECT_FALSE(controls->GetGroup(g)->IsOpened()) << g;
        EXPECT_TRUE(controls->GetGroup(g)->isVisible()) << g;
    }
    EXPECT_EQ(controls->GetGroupName(0), QStringLiteral("Weißabgleich"));
    EXPECT_TRUE(controls->GetGroupName(9).isNull());

    selector->GetButton(4)->click();  // group 3
    QApplication::processEvents();
    for (int g = 0; g < CRawModuleControls::iNUM_GROUPS; ++g)
    {
        EXPECT_EQ(controls->GetGroup(g)->isVisible(), g == 3) << g;
        EXPECT_FALSE(controls->GetGroupSpacer(g)->isVisible()) << g;
    }
    EXPECT_TRUE(controls->GetGroup(3)->IsOpened());
    EXPECT_FALSE(controls->GetGroup(3)->IsCollapseEnabled());

    // A white-balance colour change marks group 0 and its selector button.
    GUI::CSpinBox* red = controls->GetSpinBox(0);
    EXPECT_FALSE(controls->GetResetColorButton()->isEnabled());
    red->SetValue(200, false);
    Drain();
    EXPECT_TRUE(controls->IsGroupModified(0));
    EXPECT_FALSE(selector->GetButton(1)->styleSheet().isEmpty());
    EXPECT_TRUE(controls->GetResetColorButton()->isEnabled());
    EXPECT_NEAR(m_pWindow->GetCurrentData().GetValue(SRawModuleData::eWHITEBALANCE_RED), 200.0f / 255.0f, 1e-6);

    // All groups: shown and foldable again, exactly the modified one open.
    selector->GetButton(0)->click();
    QApplication::processEvents();
    for (int g = 0; g < CRawModuleControls::iNUM_GROUPS; ++g)
    {
        EXPECT_TRUE(controls->GetGroup(g)->isVisible()) << g;
        EXPECT_TRUE(controls->GetGroupSpacer(g)->isVisible() || g == 0) << g;
        EXPECT_TRUE(controls->GetGroup(g)->IsCollapseEnabled()) << g;
        EXPECT_EQ(controls->GetGroup(g)->IsOpened(), g == 0) << g;
    }

    // The colour reset button returns the spin boxes and recalculates once.
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    controls->GetResetColorButton()->click();
    EXPECT_EQ(updates.count(), 1);
    Drain();
    EXPECT_EQ(red->GetValue(), 255);
    EXPECT_FALSE(controls->IsGroupModified(0));
    EXPECT_FALSE(controls->GetResetColorButton()->isEnabled());
}

TEST_F(RawModuleTest, ThePipettePicksTheColourOnTheImageAndAClickElsewhereCancelsIt)
{
    Open();
    Drain();
    CRawModuleControls* controls = m_pWindow->GetControls();
    CRawModuleImage* image = m_pWindow->GetImage();
    controls->GetGroup(0)->Collapse(true);
    QApplication::processEvents();

    // A click on another control cancels and does not reach it.
    controls->GetPipetteButton()->click();
    ASSERT_TRUE(image->IsPipetteActive());
    ASSERT_TRUE(m_pWindow->IsBusy());
    QSignalSpy finished(m_pWindow.get(), &QDialog::finished);
    QTest::mouseClick(m_pWindow->GetCloseButton(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(image->IsPipetteActive());
    EXPECT_FALSE(controls->GetPipetteButton()->isChecked());
    EXPECT_FALSE(m_pWindow->IsBusy());

    // A click on the picture picks its colour (the stand-in's grey) once.
    controls->GetPipetteButton()->click();
    ASSERT_TRUE(image->IsPipetteActive());
    QSignalSpy updates(controls, &CRawModuleControls::SigUpdate);
    const QRect picture = image->PictureRect();
    ASSERT_FALSE(picture.isEmpty());
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, picture.center());
    EXPECT_EQ(updates.count(), 1);
    EXPECT_FALSE(image->IsPipetteActive());
    EXPECT_FALSE(controls->GetPipetteButton()->isChecked());
    const int grey = (int)(controls->GetDefaultData().GetValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE) * 65535.0f) >> 8;
    Drain();
    EXPECT_EQ(controls->GetSpinBox(0)->GetValue(), grey);
    EXPECT_EQ(controls->GetSpinBox(1)->GetValue(), grey);
    EXPECT_EQ(controls->GetSpinBox(2)->GetValue(), grey);
}

TEST_F(RawModuleTest, HistogramAndGridFollowTheirControls)
{
    Open();
    Drain();
    CRawModuleTopControls* top = m_pWindow->GetTopControls();
    // Every shown picture is drawn into the histogram.
    EXPECT_GE(top->GetHistogramm()->GetDrawCount(), 1);
    EXPECT_FALSE(top->GetHistogramm()->pixmap().isNull());
    EXPECT_FALSE(top->IsGridEnabled());
    EXPECT_FALSE(top->GetGridSizeSlider()->isEnabled());
    QSignalSpy updates(top, &CRawModuleTopControls::SigUpdate);
    top->GetGridButton()->click();
    EXPECT_TRUE(top->IsGridEnabled());
    EXPECT_TRUE(top->GetGridSizeSlider()->isEnabled());
    top->GetGridSizeSlider()->SetValueFloat(0.8f, false);
    EXPECT_FLOAT_EQ(top->GetGridSize(), 0.8f);
    ASSERT_EQ(updates.count(), 2);
    EXPECT_FALSE(updates.at(1).at(0).toBool());  // repaint only
    EXPECT_FALSE(CRawModuleLabel::IsAnyCalculationRunning());

    // Smooth display repaints only; the zoom slider follows the view.
    QSignalSpy options(m_pWindow->GetOptions(), &CRawModuleOptions::SigUpdate);
    m_pWindow->GetOptions()->GetSmoothButton()->click();
    EXPECT_FALSE(m_pWindow->GetOptions()->IsSmoothTransform());
    m_pWindow->GetOptions()->GetZoomSlider()->SetValueFloat(0.9f, false);
    EXPECT_NEAR(m_pWindow->GetImage()->GetZoomStrengthRel(), 0.9f, 0.01f);
    ASSERT_EQ(options.count(), 2);
    EXPECT_FALSE(options.at(0).at(0).toBool());
    EXPECT_FALSE(CRawModuleLabel::IsAnyCalculationRunning());
}

TEST_F(RawModuleTest, ApplyHandsTheRecordToTheHostAndShowNeedsASeries)
{
    // Without a series the window does not open.
    m_Host.pSeries = nullptr;
    m_pWindow->Show();
    EXPECT_FALSE(m_pWindow->isVisible());
    m_Host.pSeries = m_pSeries.get();

    m_Calc.ReleaseAll();
    bool changed = false;
    QTimer::singleShot(0, m_pWindow.get(), [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !CRawModuleLabel::IsAnyCalculationRunning() && !m_pWindow->IsBusy(); },
                                    kWAIT_MS));
        // An untouched window can only be closed.
        EXPECT_FALSE(m_pWindow->GetApplyButton()->isEnabled());
        m_pWindow->GetControls()->GetPanoramaCheckBox()->click();
        changed = m_pWindow->GetApplyButton()->isEnabled();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_pWindow->IsBusy(); }, kWAIT_MS));
        m_pWindow->GetApplyButton()->click();
    });
    m_pWindow->Show();
    EXPECT_TRUE(changed);
    ASSERT_EQ(m_Host.iApplied, 1);
    EXPECT_NE(m_Host.applied.flags[ePANORAMA_MODE], 0);
    EXPECT_EQ(m_pWindow->GetExposureSeries()->GetCount(), 0);  // released after the showing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RawModuleTest, TheCamerasProfileIsCreatedSelectedSavedAndAskedForOnClosing)
{
    SetCamera();
    const QString name = m_pSeries->GetProfileName(true);
    ASSERT_EQ(name, QStringLiteral("Canon EOS 5D - ISO 200"));
    const QString file = CRawModuleProfile::GetDirName() + CRawModuleProfile::FileNameFor(name);
    ASSERT_FALSE(QFile::exists(file));
    Open();
    Drain();
    CRawModuleProfileControls* bar = m_pWindow->GetProfileControls();
    // Created with the default values in the temporary home, listed, selected.
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_TRUE(file.startsWith(m_Home.path()));
    EXPECT_EQ(bar->GetCountLabel()->text(), QStringLiteral("Profile (1):"));
    ASSERT_EQ(bar->GetProfileList()->count(), 1);
    EXPECT_EQ(bar->GetProfileList()->currentIndex(), 0);
    EXPECT_EQ(bar->GetAutoProfileRow(), 0);
    EXPECT_EQ(m_pWindow->GetCurrentData().strName, name);
    EXPECT_EQ(m_pWindow->GetCurrentData().strHash, CRawModuleProfileControls::HashFilename(name + ".prf"));
    EXPECT_TRUE(m_pWindow->GetCurrentData().IsEqual(m_pWindow->GetControls()->GetDefaultData()));
    const float neutral = StoredBrilliance(name);
    EXPECT_FLOAT_EQ(neutral, m_pWindow->GetControls()->GetDefaultData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE));
    for (QPushButton* b : {bar->GetResetButton(), bar->GetSaveButton(), bar->GetAutoProfileButton()})
        EXPECT_FALSE(b->isEnabled());

    // A change enables reset and save; saving disables them and writes the value.
    Slider(SRawModuleData::eEXPOSE_BRILLIANCE)->SetValueFloat(0.8f, false);
    Drain();
    const float saved = m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE);
    ASSERT_NE(saved, neutral);
    EXPECT_TRUE(bar->GetResetButton()->isEnabled());
    EXPECT_TRUE(bar->GetSaveButton()->isEnabled());
    bar->GetSaveButton()->click();
    EXPECT_FALSE(bar->GetResetButton()->isEnabled());
    EXPECT_FALSE(bar->GetSaveButton()->isEnabled());
    EXPECT_FLOAT_EQ(StoredBrilliance(name), saved);
    EXPECT_TRUE(m_Questions.isEmpty());

    // Reset returns to the saved values.
    Slider(SRawModuleData::eEXPOSE_BRILLIANCE)->SetValueFloat(0.3f, false);
    Drain();
    bar->GetResetButton()->click();
    Drain();
    EXPECT_FLOAT_EQ(m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE), saved);

    // Closing after a change asks; "Nein" leaves the file as it was.
    Slider(SRawModuleData::eEXPOSE_BRILLIANCE)->SetValueFloat(0.3f, false);
    Drain();
    QSignalSpy finished(m_pWindow.get(), &QDialog::finished);
    m_pWindow->GetCloseButton()->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(m_Questions, QStringList{QStringLiteral("Soll das Profil gespeichert werden?")});
    EXPECT_FLOAT_EQ(StoredBrilliance(name), saved);
    // "Ja" saves: on "Anwenden" too.
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return true; });
    m_pWindow->show();
    m_pWindow->GetApplyButton()->click();
    EXPECT_FLOAT_EQ(StoredBrilliance(name), m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE));
}

TEST_F(RawModuleTest, AnotherShowingSelectsTheSavedProfileAndTheAutoButtonReturnsToIt)
{
    SetCamera();
    const QString name = m_pSeries->GetProfileName(true);
    WriteProfile(name, 0.8f);
    WriteProfile(QStringLiteral("Another Camera - ISO 100"), 0.2f);
    WriteProfile(QStringLiteral("Renamed"), 0.2f, QStringLiteral("Copy.prf"));  // no longer valid
    const QStringList before = QDir(CRawModuleProfile::GetDirName()).entryList(QDir::Files);
    ASSERT_EQ(before.size(), 3);
    {
        hdrtest::DiagnosticsCapture console;
        Open();
        EXPECT_TRUE(console.has("Profile isn't valid: Copy.prf"));
    }
    Drain();
    CRawModuleProfileControls* bar = m_pWindow->GetProfileControls();
    // Nothing new; the names sorted; the camera's profile with its values.
    EXPECT_EQ(QDir(CRawModuleProfile::GetDirName()).entryList(QDir::Files), before);
    EXPECT_EQ(bar->GetCountLabel()->text(), QStringLiteral("Profile (2):"));
    ASSERT_EQ(bar->GetProfileList()->count(), 2);
    EXPECT_EQ(bar->GetProfileList()->itemText(0), QStringLiteral("Another Camera - ISO 100"));
    EXPECT_EQ(bar->GetProfileList()->currentIndex(), 1);
    EXPECT_NEAR(m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE), 0.8f, 1e-6);
    EXPECT_FALSE(bar->GetAutoProfileButton()->isEnabled());
    // The profile's values differ from the defaults: the window can apply them.
    EXPECT_TRUE(m_pWindow->GetApplyButton()->isEnabled());

    // Another camera's profile: its values, and the way back.
    bar->GetProfileList()->setCurrentIndex(0);
    Drain();
    EXPECT_NEAR(m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE), 0.2f, 1e-6);
    EXPECT_EQ(m_pWindow->GetCurrentData().strName, QStringLiteral("Another Camera - ISO 100"));
    ASSERT_TRUE(bar->GetAutoProfileButton()->isEnabled());
    bar->GetAutoProfileButton()->click();
    Drain();
    EXPECT_EQ(bar->GetProfileList()->currentIndex(), 1);
    EXPECT_EQ(m_pWindow->GetCurrentData().strName, name);
    EXPECT_FALSE(bar->GetAutoProfileButton()->isEnabled());
    // "Unbearbeitet" asks nothing for an unchanged profile and returns to the defaults.
    m_pWindow->GetResetButton()->click();
    Drain();
    EXPECT_TRUE(m_Questions.isEmpty());
    EXPECT_TRUE(m_pWindow->GetCurrentData().IsEqual(m_pWindow->GetControls()->GetDefaultData()));
    EXPECT_TRUE(bar->GetSaveButton()->isEnabled());
}

namespace
{
// Opens both ends of a FIFO once a generous guard has passed, unless ended
// before: whatever waits on the FIFO then goes on.
class FifoGuard
{
public:
    explicit FifoGuard(const QByteArray& fifo)
        : m_Thread([this, fifo] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              if (m_Ended.wait_for(lock, std::chrono::seconds(30), [this] { return m_bEnded; }))
                  return;
              m_bReleased = true;
              const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
              const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
              for (int end : {reader, writer})
                  if (end >= 0)
                      ::close(end);
          })
    {
    }
    ~FifoGuard()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_bEnded = true;
        }
        m_Ended.notify_all();
        m_Thread.join();
    }
    bool Released()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_bReleased;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Ended;
    bool m_bEnded = false;
    bool m_bReleased = false;
    std::thread m_Thread;
};
}  // namespace

// A link under the camera's profile name (to a file of the user's outside
// the profile folder, to a FIFO): showing the profile bar neither writes
// through it nor waits on it; the link and its target stay as they were and
// the user is told why the profile was not written. Saving the profile
// through a link to a valid profile elsewhere is refused the same way.
TEST_F(RawModuleTest, ALinkUnderTheCamerasProfileNameIsNeverWrittenThrough)
{
    SetCamera();
    const QString name = m_pSeries->GetProfileName(true);
    const QString file = CRawModuleProfile::GetDirName() + CRawModuleProfile::FileNameFor(name);
    ASSERT_TRUE(QDir().mkpath(CRawModuleProfile::GetDirName()));
    QTemporaryDir outside;
    const QString document = outside.filePath(QStringLiteral("brief.txt"));
    hdrtest::writeFile(document, "Sehr geehrte Damen und Herren");
    const QString fifo = outside.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray fifoPath = QFile::encodeName(fifo);
    for (const QString& target : {document, fifo})
    {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(target, file));
        m_Questions.clear();
        {
            // A read or write that waited on the FIFO would hang here: a
            // guard on another thread releases it (and the test fails).
            FifoGuard guard(fifoPath);
            m_pWindow = std::make_unique<CRawModule>(nullptr);
            m_pWindow->SetHost(&m_Host);
            Open();
            EXPECT_FALSE(guard.Released());
        }
        Drain();
        EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
        EXPECT_EQ(hdrtest::readFile(document), QByteArray("Sehr geehrte Damen und Herren"));
        EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        ASSERT_EQ(m_Questions.size(), 1);
        EXPECT_EQ(m_Questions[0], QStringLiteral("Dateifehler: ") + file +
                                      QStringLiteral(" konnte nicht erstellt werden (an dieser Stelle steht eine "
                                                     "Verknüpfung, sie wird nicht überschrieben)"));
        m_pWindow->hide();
    }

    // A link to a valid profile elsewhere is read, and saving through it is refused.
    const QString elsewhere = outside.filePath(QStringLiteral("geteilt.prf"));
    QFile::remove(file);
    WriteProfile(name, 0.8f);
    ASSERT_TRUE(QFile::rename(file, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, file));
    const QByteArray shared = hdrtest::readFile(elsewhere);
    m_Questions.clear();
    m_pWindow = std::make_unique<CRawModule>(nullptr);
    m_pWindow->SetHost(&m_Host);
    Open();
    Drain();
    EXPECT_TRUE(m_Questions.isEmpty());
    EXPECT_NEAR(m_pWindow->GetCurrentData().GetValue(SRawModuleData::eEXPOSE_BRILLIANCE), 0.8f, 1e-6);
    Slider(SRawModuleData::eEXPOSE_BRILLIANCE)->SetValueFloat(0.3f, false);
    Drain();
    m_pWindow->GetProfileControls()->GetSaveButton()->click();
    EXPECT_EQ(m_Questions.size(), 1);
    EXPECT_EQ(hdrtest::readFile(elsewhere), shared);
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), elsewhere);
}

TEST_F(RawModuleTest, PreviewModeOffShowsTheFullPictureAtOneToOneAndOnFitsIt)
{
    Open();
    Drain();
    CRawModuleImage* image = m_pWindow->GetImage();
    EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.0f);
    m_pWindow->GetOptions()->GetPreviewModeButton()->click();
    Drain();
    const QRectF S = image->fSafeContentsRect();
    const float oneToOne = std::max(1.0f, (float)std::max(640.0 / S.width(), 480.0 / S.height()));
    EXPECT_FLOAT_EQ(image->GetZoomFactor(), oneToOne);
    if (oneToOne > 1.0f)
    {
        EXPECT_NEAR(image->PictureRectF().width(), 640.0, 0.01);
        EXPECT_NEAR(image->PictureRectF().height(), 480.0, 0.01);
    }
    m_pWindow->GetOptions()->GetPreviewModeButton()->click();
    Drain();
    EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.0f);
}

TEST(RawModuleWindow, AOneExposureSeriesHidesTheStripButItsMasterDrivesTheView)
{
    hdrtest::TempHome home;
    GatedCalculation calc;
    calc.ReleaseAll();
    hdrtest::TestSeries series(320, 240);
    CExposure* only = series.add(hdrtest::makeTexture(320, 240, 3), -1.0f, 0.5f, QStringLiteral("/photos/one.tif"));
    only->m_bMaster = true;
    series.m_pMaster = only;
    SeriesHost host;
    host.pSeries = &series;
    CRawModule window(nullptr);
    window.SetHost(&host);
    ASSERT_TRUE(window.InitParts());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
    EXPECT_FALSE(window.GetExposureSeries()->isVisible());
    EXPECT_EQ(window.GetExposureSeries()->GetSelectedExposureSourceIdx(), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.GetImage()->GetShownPicture() == 2 && !window.IsBusy(); },
                                kWAIT_MS));
    // Only the view was calculated: the hidden strip's thumbnail waits.
    EXPECT_EQ(calc.Runs().size(), 1u);
    EXPECT_FALSE(calc.Runs()[0].bThumbnail);
    window.reject();
}

TEST(RawModuleWindow, SizeIsEightyFivePercentOfTheGivenScreenTruncatedWithFixedColumns)
{
    const struct
    {
        QSize screen;
        QSize window;
    } cases[] = {{QSize(1920, 1200), QSize(1632, 1020)}, {QSize(1366, 768), QSize(1161, 652)}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CRawModule::CalcWindowSize(c.screen), c.window);
        CRawModule window(nullptr, c.screen);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
        EXPECT_EQ(window.size(), c.window);
        EXPECT_EQ(window.minimumSize(), c.window);
        EXPECT_EQ(window.maximumSize(), c.window);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(window.GetExposureSeries()->width(), 222);
        EXPECT_EQ(window.GetOptions()->width(), 360);
        EXPECT_EQ(window.GetControls()->width(), 360);
        // The middle column: the profile bar over the image view, which takes the rest.
        const QRect bar = window.GetProfileControls()->geometry();
        const QRect image = window.GetImage()->geometry();
        EXPECT_LT(bar.bottom(), image.top());
        EXPECT_EQ(bar.width(), image.width());
        EXPECT_GT(image.width(), c.window.width() - 222 - 360 - 80);
        EXPECT_GT(image.height(), c.window.height() - bar.height() - 34 - 80);
        window.reject();
    }
}

#include "rawmodule_test.moc"
