// The post-processing dock's optimizer, expert information and export
// buttons on their own: the channels' start state and switches, the slider
// colours, the trends learned in "optimizer.ini" (temporary home), the
// reset, the batch memory, the project keys, what a worker thread sees, the
// expert information rows and the export buttons by application name.
#include "model/postprocessing.h"
#include "operators/hdroperatordockshost.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/hdrfolders.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/optionswindow_host.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using Dock = HDRPostProcessingDockWidget;
// The order matches the channel indices the tests use, from ch(0) for "DeNoise" to ch(4) for
// "Sharpen". The names serve as the middle part of the project keys and are also the channel
// groups in "optimizer.ini".
const char* const kKeys[] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};

// Whole seconds since the epoch, the same unit as the "timestamp" entries, so results can be
// compared with them directly.
quint32 now()
{
    return (quint32)QDateTime::currentSecsSinceEpoch();
}

// Built anew on each call and joined without a separator, so the folder string has to bring its
// own trailing slash.
QString iniPath()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("optimizer.ini");
}

// Writes entries (trend value, time) of one channel into "optimizer.ini".
void writeEntries(const char* key, const std::vector<std::pair<int, quint32>>& entries)
{
    // The settings object lives only for this call, and its destructor writes the file. Keys that
    // are already there and not named here stay, so a caller who wants a fresh history removes the
    // file first.
    QSettings s(iniPath(), QSettings::IniFormat);
    const QString k = QLatin1String(key);
    // The count goes in "amount" and the entries are numbered from 0. The pair {30, t}, {10, t +
    // 100} for "Gamma" gives Gamma/amount = 2, Gamma/0/trend = 30 and Gamma/1/trend = 10, each
    // with its timestamp beside it.
    s.setValue(k + QStringLiteral("/amount"), (int)entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Trends are stored as whole hundredths: 20 in the file is read back as an offset of 0.2.
        s.setValue(k + QStringLiteral("/%1/trend").arg(i), entries[i].first);
        s.setValue(k + QStringLiteral("/%1/timestamp").arg(i), (uint)entries[i].second);
    }
}

// Stands in for the application around the dock and counts the send requests, so a test can tell
// one click from none or two.
class SendHost : public IOperatorDocksHost
{
public:
    void DocksSendToImportApplication() override { ++sent; }
    int sent = 0;
};

// Gives each test a dock of its own over an empty temporary home. The dock is both a child of
// parent and owned by the unique_ptr, so it has to be deleted before parent is. TearDown() sees to
// that, and the member order would do the same.
class PPOptimizerTest : public ::testing::Test
{
protected:
    void SetUp() override { make(); }
    void TearDown() override
    {
        spy.reset();
        dock.reset();
        // The answerer is set through a static call and outlives the dock. The reset test installs
        // a lambda that refers to its own local variables, so it must not stay in place for the
        // next test.
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    // Tests call this again after writing "optimizer.ini" or another input, because a new dock
    // takes up the stored trends while it is being set up. The old dock is gone before the new one
    // is built.
    void make()
    {
        spy.reset();
        dock.reset();
        dock = std::make_unique<Dock>(QStringLiteral("Expertenmodus"), &parent);
        dock->SetCurrentPostProcessing(&preset);
        // Connected last, so signals sent while the dock is built or given its preset are not
        // counted and each test starts from zero.
        spy = std::make_unique<QSignalSpy>(dock.get(), &Dock::updateCurrentPostProcessing);
    }
    Dock::SOptimizerChannel& ch(int c) { return dock->m_aOptimizerChannels[c]; }
    // The dock itself is never shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the widget would appear if the dock were shown.
    bool visible(QWidget* w) { return w->isVisibleTo(dock.get()); }

    // Declared first and so destroyed last: the home outlasts the dock that reads and writes in
    // it. In the same way preset outlasts the dock, which was handed its address.
    hdrtest::TempHome home;
    QWidget parent;
    CPostProcessing preset;
    std::unique_ptr<Dock> dock;
    std::unique_ptr<QSignalSpy> spy;
};
}  // namespace

TEST_F(PPOptimizerTest, StartsWithEveryChannelOnAtTheCentreAndTheTypeRowHidden)
{
    ASSERT_NE(dock->m_pOptimizerGroupBox, nullptr);
    EXPECT_EQ(dock->m_pOptimizerArea, dock->m_pOptimizerGroupBox);
    EXPECT_TRUE(visible(dock->m_pOptimizerGroupBox)) << "finish mode";
    for (int c = 0; c < Dock::eOptimizeChannels; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_TRUE(ch(c).pButton->isChecked());
        EXPECT_TRUE(visible(ch(c).pSlider));
        EXPECT_EQ(ch(c).pSlider->value(), 50);
        // The centre value is the optimum in hundredths, here 0.5 as 50. With an offset of 0 the
        // slider stands exactly on it.
        EXPECT_EQ(ch(c).pSlider->GetCenterValueInt(), 50);
        EXPECT_EQ(ch(c).fOptimum, 0.5f);
        EXPECT_EQ(ch(c).fOffset, 0.0f);
        EXPECT_EQ(ch(c).fTrend, 0.0f);
        EXPECT_TRUE(dock->IsOptimizeChannelOn((Dock::EOptimizeChannel)c));
    }
    EXPECT_TRUE(dock->m_pOptimizeAllActiveButton->isChecked());
    EXPECT_FALSE(dock->m_pOptimizeAllInActiveButton->isChecked());
    // Nothing to reset yet: every trend and every offset is 0.
    EXPECT_FALSE(dock->m_pOptimizerResetButton->isEnabled());
    EXPECT_FALSE(visible(dock->m_pOptimizeTypComboBox));
    EXPECT_FALSE(visible(dock->m_pOptimizeTypBrowserButton));
    // The row is hidden but still filled, and GetOptimizeType() answers with the first entry's
    // index.
    EXPECT_EQ(dock->m_pOptimizeTypComboBox->count(), 8);
    EXPECT_EQ(dock->GetOptimizeType(), 0);
    EXPECT_EQ(ch(0).pButton->text(), QStringLiteral("optimale Entrauschung"));

    // Pictures of both modes for a person to look at.
    const QDir pictures(hdrtest::artefactDir(QStringLiteral("PPOptimizer")));
    dock->resize(320, 1000);
    dock->grab().save(pictures.filePath(QStringLiteral("dock_finish.png")));

    // The expert mode shows the information area in its place.
    dock->m_pExpertModeButton->click();
    dock->grab().save(pictures.filePath(QStringLiteral("dock_expert.png")));
    EXPECT_FALSE(visible(dock->m_pOptimizerGroupBox));
    EXPECT_FALSE(visible(dock->m_pOptimizeTypComboBox)) << "never shown, whatever the mode";
    EXPECT_TRUE(visible(dock->m_pInfoAreaGroupBox));
    EXPECT_TRUE(visible(dock->m_pInfoAreaOptimizerLabel));
    // The "none" row appears only when no other row does, and the optimizer row is shown because
    // the channels start switched on.
    EXPECT_FALSE(visible(dock->m_pInfoAreaNoneLabel));
}

TEST_F(PPOptimizerTest, SliderGrooveMarksTheBandFromOptimumToValue)
{
    // The band runs from the smaller to the larger of the two numbers, with the grey groove ending
    // 0.001 before it and resuming 0.001 after it. Its colour tells the side: #9f9f9f for a value
    // below the optimum, #bfbfbf for one at or above it. When both are 0.5 the band shrinks to a
    // single stop. The text is compared literally, so the six decimals count too.
    const struct
    {
        float optimum, value;
        const char* stops;
    } cases[] = {
        {0.5f, 0.3f,
         "stop:0 #5f5f5f, stop:0.299000 #5f5f5f, stop:0.300000 #9f9f9f, stop:0.500000 #9f9f9f, stop:0.501000 "
         "#5f5f5f, stop:1 #5f5f5f"},
        {0.5f, 0.5f,
         "stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #bfbfbf, stop:0.501000 #5f5f5f, stop:1 #5f5f5f"},
        {0.3f, 0.5f,
         "stop:0 #5f5f5f, stop:0.299000 #5f5f5f, stop:0.300000 #bfbfbf, stop:0.500000 #bfbfbf, stop:0.501000 "
         "#5f5f5f, stop:1 #5f5f5f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dock::CalcOptimizeSliderStylesheet(c.optimum, c.value), QLatin1String(c.stops))
            << c.optimum << " " << c.value;
}

TEST_F(PPOptimizerTest, AnOptimumPlacesTheSliderAtOptimumPlusOffset)
{
    // Set directly in the channel, which sends no signal. The reported optimum then places the
    // slider at 0.25 + 0.5 = 0.75, that is 75, while the centre mark goes to 25.
    ch(1).fOffset = 0.5f;
    dock->SetOptimizeGammaSliderValueF(0.25f);
    EXPECT_EQ(ch(1).fOptimum, 0.25f);
    EXPECT_EQ(ch(1).pSlider->value(), 75);
    EXPECT_EQ(ch(1).pSlider->GetCenterValueInt(), 25);
    EXPECT_TRUE(dock->m_pOptimizerResetButton->isEnabled()) << "an offset of 0.5";
    EXPECT_EQ(spy->count(), 0) << "a reported optimum recomputes nothing";

    // Clamped: the slider at 1, the groove's optimum drawn at 0.99.
    ch(4).fOffset = 0.1f;
    // 0.995 + 0.1 is 1.095, so the slider stops at 100. The channel keeps the reported 0.995
    // unchanged, since later offsets are measured from it.
    dock->SetOptimizeSharpenSliderValueF(0.995f);
    EXPECT_EQ(ch(4).pSlider->value(), 100);
    EXPECT_EQ(ch(4).fOptimum, 0.995f);

    // Moving the slider: the offset is measured from the optimum.
    ch(1).pSlider->SetValueInt(40);
    ch(1).pSlider->EmitValueUpdated();
    EXPECT_NEAR(ch(1).fOffset, 0.15f, 1e-5f);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_TRUE(preset.m_bChanged);
    EXPECT_TRUE(preset.m_bSharedSettingsChanged);
}

TEST_F(PPOptimizerTest, ChannelSwitchesKeepSlidersAndTheAllButtonsInStep)
{
    // The trends run 0, 0.05, 0.1, 0.15 and 0.2, one per channel, so an offset taken from the
    // wrong channel would show.
    for (int c = 0; c < Dock::eOptimizeChannels; ++c)
        ch(c).fTrend = 0.05f * (float)c;
    ch(2).fOffset = 0.3f;

    // Off: the slider goes, the offset stays.
    ch(2).pButton->click();
    EXPECT_FALSE(visible(ch(2).pSlider));
    EXPECT_EQ(ch(2).fOffset, 0.3f);
    EXPECT_FALSE(dock->IsOptimizeChannelOn(Dock::eOptimizeContrast));
    EXPECT_EQ(spy->count(), 1);
    // On again: the trend replaces a manual shift.
    ch(2).pButton->click();
    EXPECT_TRUE(visible(ch(2).pSlider));
    // An exact comparison works here: 0.05f * 2 only doubles the float and gives the same bits as
    // 0.1f.
    EXPECT_EQ(ch(2).fOffset, 0.1f);

    dock->m_pOptimizeAllInActiveButton->click();
    for (int c = 0; c < Dock::eOptimizeChannels; ++c)
        EXPECT_FALSE(visible(ch(c).pSlider)) << c;
    EXPECT_TRUE(dock->m_pOptimizeAllInActiveButton->isChecked());
    EXPECT_FALSE(dock->m_pOptimizeAllActiveButton->isChecked());

    // One channel is enough to swap the pair: the "all active" button stays checked as long as any
    // channel is on, and the "all inactive" one is checked only when none is.
    ch(3).pButton->click();
    EXPECT_TRUE(dock->m_pOptimizeAllActiveButton->isChecked());
    EXPECT_FALSE(dock->m_pOptimizeAllInActiveButton->isChecked());

    // The checked "Alle aktivieren" clicked again stays checked and resets offsets.
    ch(0).fOffset = 0.4f;
    // The button is already checked because channel 3 is on. The first click switches on the other
    // four, and the second finds everything on. Channel 0 loses its offset of 0.4 to its trend of
    // 0.
    dock->m_pOptimizeAllActiveButton->click();
    dock->m_pOptimizeAllActiveButton->click();
    EXPECT_TRUE(dock->m_pOptimizeAllActiveButton->isChecked());
    for (int c = 0; c < Dock::eOptimizeChannels; ++c)
    {
        EXPECT_TRUE(ch(c).pButton->isChecked()) << c;
        EXPECT_EQ(ch(c).fOffset, ch(c).fTrend) << c;
    }
    // One signal per click, not per channel: two for channel 2, one for all off, one for channel 3
    // and two for all on.
    EXPECT_EQ(spy->count(), 6);
}

TEST_F(PPOptimizerTest, TrendsWeighTheNewest30EntriesByAge)
{
    // Far enough in the past that even t + 100 lies before the present, so only the entry meant to
    // be in the future is dropped for its date.
    const quint32 t = now() - 100000;
    // The trend is a weighted mean in which newer entries count more. For 30 and 10 taken 100 s
    // apart, 0.1538 means weights of about 0.269 and 0.731: 0.3 * 0.269 + 0.1 * 0.731. The two
    // cases with an entry to be left out must give the same number, as if it were not in the file.
    struct
    {
        const char* what;
        std::vector<std::pair<int, quint32>> entries;
        float trend;
    } cases[] = {
        {"one entry", {{20, t}}, 0.2f},
        {"two entries 100 s apart", {{30, t}, {10, t + 100}}, 0.1538f},
        {"dated after now: left out", {{30, t}, {10, t + 100}, {-90, now() + 100000}}, 0.1538f},
        {"without a time: left out", {{30, t}, {10, t + 100}, {70, 0}}, 0.1538f},
        {"none", {}, 0.0f},
    };
    for (const auto& c : cases)
    {
        // Without this, entries of the case before would remain under higher numbers.
        QFile::remove(iniPath());
        writeEntries("Gamma", c.entries);
        // The trend is read from the file at the time of the call, so the dock need not be rebuilt
        // for each case.
        EXPECT_NEAR(dock->GetSingleTrendFromSettings(QStringLiteral("Gamma")), c.trend, 1e-4f) << c.what;
    }

    // Forty entries: only the 30 newest count (all 50; the ten oldest 100).
    QFile::remove(iniPath());
    // The weights add up to one, so thirty equal entries give exactly their value, 0.5, whatever
    // their ages. A single one of the ten older 100s would lift the result.
    std::vector<std::pair<int, quint32>> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back({i < 10 ? 100 : 50, t + (quint32)i});
    writeEntries("Color", forty);
    EXPECT_NEAR(dock->GetSingleTrendFromSettings(QStringLiteral("Color")), 0.5f, 1e-5f);
    EXPECT_EQ(dock->GetSingleTrendFromSettings(QStringLiteral("Sharpen")), 0.0f) << "absent channel";
}

TEST_F(PPOptimizerTest, ALearnedTrendBecomesTheStartingOffsetAndEnablesTheReset)
{
    // The values 0, 1 and -3 show that one hundredth is enough to enable the reset and that the
    // sign does not matter. With a single entry its weight drops out, so -3 gives a trend of
    // -0.03.
    const struct
    {
        int value;
        bool enabled;
    } cases[] = {{0, false}, {1, true}, {-3, true}};
    for (const auto& c : cases)
    {
        QFile::remove(iniPath());
        writeEntries("Contrast", {{c.value, now() - 10}});
        make();
        EXPECT_FLOAT_EQ(ch(2).fTrend, 0.01f * (float)c.value);
        EXPECT_FLOAT_EQ(ch(2).fOffset, ch(2).fTrend);
        EXPECT_EQ(dock->m_pOptimizerResetButton->isEnabled(), c.enabled) << c.value;
    }
}

TEST_F(PPOptimizerTest, SavingRecordsTheOffsetsOfTheChannelsThatAreOn)
{
    // All channels off: nothing is written.
    dock->m_pOptimizeAllInActiveButton->click();
    dock->OptimizerDataToSettings();
    EXPECT_TRUE(QSettings(iniPath(), QSettings::IniFormat).allKeys().isEmpty());

    // The click has to come before the offset is set, because switching a channel on replaces its
    // offset with the trend.
    ch(0).pButton->click();
    ch(0).fOffset = -0.157f;
    // The two times bracket the save, so the stamp can be checked without knowing the exact
    // second.
    const quint32 before = now();
    dock->OptimizerDataToSettings();
    const quint32 after = now();
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        EXPECT_EQ(s.value(QStringLiteral("DeNoise/amount")).toInt(), 1);
        // -0.157 is -15.7 hundredths, and the fraction is cut off towards zero; rounding would
        // have given -16.
        EXPECT_EQ(s.value(QStringLiteral("DeNoise/0/trend")).toInt(), -15);
        const quint32 stamp = s.value(QStringLiteral("DeNoise/0/timestamp")).toUInt();
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        EXPECT_FALSE(s.contains(QStringLiteral("Gamma/amount")));
    }
    EXPECT_FLOAT_EQ(ch(0).fTrend, -0.15f) << "trends are read again";
    EXPECT_FLOAT_EQ(ch(0).fOffset, -0.157f) << "the offset stays";

    // A second save appends instead of overwriting: entry 0 stays, the same offset becomes entry 1
    // and the amount rises to 2.
    dock->OptimizerDataToSettings();
    QSettings s(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("DeNoise/amount")).toInt(), 2);
    EXPECT_EQ(s.value(QStringLiteral("DeNoise/1/trend")).toInt(), -15);
}

TEST_F(PPOptimizerTest, ResetDeletesTheTrendsAfterTheConfirmation)
{
    writeEntries("Sharpen", {{40, now() - 10}});
    make();
    ASSERT_TRUE(dock->m_pOptimizerResetButton->isEnabled());
    // The learned 40 is an offset of 0.4, so an optimum of 0.3 puts the slider at 70. After the
    // reset it has to fall back to 30.
    dock->SetOptimizeSharpenSliderValueF(0.3f);
    EXPECT_EQ(ch(4).pSlider->value(), 70);

    HDROptionsWindow options(nullptr);
    const hdrtest::OptionsWindowDocksHost host(options);
    // This check box decides whether the dock asks before it deletes the trends.
    options.m_pSafetyQueriesCheckBox->setChecked(true);
    QStringList asked;
    bool answer = false;
    // Notes each question as "title|text" and returns the current value of answer, which is
    // captured by reference, so setting it to true later changes the reply to the next click.
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        asked << r.title + QLatin1Char('|') + r.text;
        return answer;
    });
    dock->m_pOptimizerResetButton->click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Alle Trends löschen?|Sollen alle Trends gelöscht werden?")});
    EXPECT_TRUE(QFile::exists(iniPath())) << "Nein changes nothing";
    EXPECT_FLOAT_EQ(ch(4).fTrend, 0.4f);
    EXPECT_EQ(spy->count(), 0);

    answer = true;
    dock->m_pOptimizerResetButton->click();
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(ch(4).fTrend, 0.0f);
    EXPECT_EQ(ch(4).fOffset, 0.0f);
    EXPECT_EQ(ch(4).pSlider->value(), 30) << "back at the optimum";
    EXPECT_FALSE(dock->m_pOptimizerResetButton->isEnabled());
    EXPECT_EQ(spy->count(), 1);

    // Without the safety setting nobody is asked.
    options.m_pSafetyQueriesCheckBox->setChecked(false);
    // Written past the dock, which still holds a trend of 0 and a disabled button. The button is
    // therefore enabled by hand, as a click on a disabled one does nothing.
    writeEntries("Sharpen", {{40, now() - 10}});
    dock->m_pOptimizerResetButton->setEnabled(true);
    dock->m_pOptimizerResetButton->click();
    // Still the two questions from the clicks above.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(PPOptimizerTest, BatchMemoryAndProjectKeysBringTheChannelsBack)
{
    // The batch window remembers, switches and restores.
    ch(1).pButton->click();
    // 0.25 and -0.125 are exact in binary, so they can be compared for equality even after a trip
    // through the project file.
    ch(0).fOffset = 0.25f;
    ch(3).fTrend = -0.125f;
    // Has to come before the switching below: turning all channels on replaces their offsets with
    // the trends, and only the remembered state brings the 0.25 back.
    dock->RememberOptimizerForBatchProcessing();
    dock->SetAllOptimizerButtonsActive();
    EXPECT_TRUE(ch(1).pButton->isChecked());
    dock->SetAllOptimizerButtonsInActive();
    EXPECT_FALSE(dock->m_pOptimizeAllActiveButton->isChecked());
    dock->RecoverOptimizerForBatchProcessing();
    EXPECT_FALSE(ch(1).pButton->isChecked());
    EXPECT_TRUE(ch(0).pButton->isChecked());
    EXPECT_EQ(ch(0).fOffset, 0.25f);
    EXPECT_EQ(ch(3).fTrend, -0.125f);
    EXPECT_TRUE(dock->m_pOptimizeAllActiveButton->isChecked());
    EXPECT_FALSE(visible(ch(1).pSlider));

    // The fifteen project keys: checked states, trends, the user's offsets.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.ini"));
    {
        QSettings s(path, QSettings::IniFormat);
        dock->SaveOptimizerProject(s);
        QStringList expected;
        for (const char* what : {"Checked", "Trend", "Offset"})
            for (const char* key : kKeys)
                expected << QStringLiteral("PostProcessingDock/Optimizer") + QLatin1String(key) + QLatin1String(what);
        // Both lists are sorted because only the set of keys matters, not the order in which they
        // are saved. Three kinds for five channels make fifteen.
        QStringList keys = s.allKeys();
        std::sort(keys.begin(), keys.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
    }
    // A new dock starts with every channel on and all trends and offsets at 0, so whatever is
    // found after loading came from the file.
    make();
    ASSERT_TRUE(ch(1).pButton->isChecked());
    QSettings s(path, QSettings::IniFormat);
    dock->LoadOptimizerProject(s);
    EXPECT_FALSE(ch(1).pButton->isChecked());
    EXPECT_FALSE(visible(ch(1).pSlider));
    EXPECT_TRUE(ch(0).pButton->isChecked());
    EXPECT_EQ(ch(3).fTrend, -0.125f);
    // The offset comes back, not the trend: the picture is the one saved.
    EXPECT_EQ(ch(0).fOffset, 0.25f);
    // 0.5 + 0.25 gives 0.75; the tolerance is one slider step of 0.01.
    EXPECT_NEAR(ch(0).pSlider->GetValueF(), std::min(1.0f, ch(0).fOptimum + 0.25f), 0.01f);
    EXPECT_TRUE(dock->m_pOptimizerResetButton->isEnabled());

    // Absent keys (a project of an earlier version) leave the channels as
    // they are; all off shows in the pair.
    ch(0).fOffset = -0.125f;
    QSettings partial(dir.filePath(QStringLiteral("partial.ini")), QSettings::IniFormat);
    for (const char* key : kKeys)
        partial.setValue(QStringLiteral("PostProcessingDock/Optimizer") + QLatin1String(key) + QLatin1String("Checked"),
                         false);
    dock->LoadOptimizerProject(partial);
    EXPECT_EQ(ch(3).fTrend, -0.125f);
    EXPECT_EQ(ch(0).fOffset, -0.125f);
    EXPECT_TRUE(dock->m_pOptimizeAllInActiveButton->isChecked());
    EXPECT_FALSE(dock->m_pOptimizeAllActiveButton->isChecked());
}

TEST_F(PPOptimizerTest, AWorkerSeesTheSwitchesAsLastSetAndItsOptimaReachTheSliders)
{
    ch(0).pButton->click();
    // Overwritten by the slider move that follows: 0.60 - 0.50 leaves an offset of about 0.1, and
    // that is what the worker has to read.
    ch(2).fOffset = 0.125f;
    ch(2).pSlider->SetValueInt(60);
    ch(2).pSlider->EmitValueUpdated();
    const float offset = ch(2).fOffset;
    // Each starts as the opposite of what is expected, so a worker that never ran would fail the
    // checks.
    bool denoise = true, contrast = false;
    float seenOffset = 0.0f;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        denoise = dock->IsOptimizeChannelOn(Dock::eOptimizeDenoise);
        contrast = dock->IsOptimizeChannelOn(Dock::eOptimizeContrast);
        seenOffset = dock->GetOptimizeOffset(Dock::eOptimizeContrast);
        dock->SetOptimizeColorSliderValueF(0.2f);
    }));
    worker->start();
    // Blocks the main thread without handling its events. The optimum reported by the worker is
    // therefore still waiting when the next lines run, and channel 3 keeps 0.5.
    worker->wait();
    EXPECT_FALSE(denoise);
    EXPECT_TRUE(contrast);
    EXPECT_EQ(seenOffset, offset);
    EXPECT_EQ(ch(3).fOptimum, 0.5f) << "not touched from the worker";
    // Handles events until the waiting optimum arrives, for at most 200 rounds of 10 ms, about two
    // seconds. With an offset of 0 the slider then stands at 20.
    for (int i = 0; i < 200 && ch(3).fOptimum != 0.2f; ++i)
        QTest::qWait(10);
    EXPECT_EQ(ch(3).fOptimum, 0.2f);
    EXPECT_EQ(ch(3).pSlider->value(), 20);
}

TEST_F(PPOptimizerTest, ExpertInformationReportsFilmAndOptimizer)
{
    QTemporaryDir films;
    const QString list = films.filePath(QStringLiteral("filmtypes.xml"));
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<filmtypes><operator visible=\"1\" name=\"a\"/><operator visible=\"1\" name=\"b\"/></filmtypes>");
    }
    // Must be set before make(), as the new dock fills its film type box from this list. It is
    // cleared right after, so that docks built later do not read a file from the temporary folder.
    Dock::SetFilmTypesPath(list);
    make();
    Dock::SetFilmTypesPath(QString());
    ASSERT_EQ(dock->m_pFilmTypComboBox->count(), 2);
    dock->m_pExpertModeButton->click();
    // Six flags in a fixed order: colour filter, film type, optimizer, HSL blend, colour tone,
    // none. Comparing them all at once also catches a row that appears when it should not.
    auto shown = [&] {
        return QVector<bool>{visible(dock->m_pInfoAreaColorFilterLabel), visible(dock->m_pInfoAreaFilmTypeLabel),
                             visible(dock->m_pInfoAreaOptimizerLabel),   visible(dock->m_pInfoAreaHSLBlendLabel),
                             visible(dock->m_pInfoAreaColorToneLabel),   visible(dock->m_pInfoAreaNoneLabel)};
    };
    EXPECT_EQ(shown(), (QVector<bool>{false, false, true, false, false, false}));

    // A film type: refreshed only by the next refresh (here: the mode button).
    dock->m_pFilmTypComboBox->setCurrentIndex(1);
    EXPECT_FALSE(visible(dock->m_pInfoAreaFilmTypeLabel));
    // The button is already checked; clicking it again keeps the mode and refreshes the rows.
    dock->m_pExpertModeButton->click();
    EXPECT_EQ(shown(), (QVector<bool>{false, true, true, false, false, false}));
    dock->m_pInfoAreaFilmTypeClearButton->click();
    EXPECT_EQ(dock->m_pFilmTypComboBox->currentIndex(), 1) << "only refreshed";
    EXPECT_TRUE(visible(dock->m_pInfoAreaFilmTypeLabel));
    // Back to the first film type, though its row stays until the next refresh. Otherwise it would
    // still be shown after the optimizer is cleared, and the "none" row would not appear.
    dock->m_pFilmTypComboBox->setCurrentIndex(0);

    // The optimizer's clear button switches every channel off and recomputes.
    spy->clear();
    dock->m_pInfoAreaOptimizerClearButton->click();
    for (int c = 0; c < Dock::eOptimizeChannels; ++c)
        EXPECT_FALSE(ch(c).pButton->isChecked()) << c;
    EXPECT_GE(spy->count(), 1);
    EXPECT_EQ(shown(), (QVector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(dock->m_pExpertModeButton->isChecked()) << "stays in the expert mode";

    // A row's function button goes back to the finish mode.
    dock->m_pInfoAreaOptimizerButton->click();
    EXPECT_TRUE(dock->m_pFinishModeButton->isChecked());
    EXPECT_FALSE(dock->m_pExpertModeButton->isChecked());
    EXPECT_FALSE(visible(dock->m_pInfoAreaGroupBox));
    EXPECT_TRUE(visible(dock->m_pOptimizerGroupBox));
}

TEST_F(PPOptimizerTest, ExportButtonsFollowTheHandingOverApplication)
{
    SendHost host;
    // The dock sends its request to the installed host. This one lives on the stack, so it is
    // taken out again at the end of the test.
    HDROperatorDocksHost::Install(&host);
    QPushButton* const buttons[] = {dock->m_pExportLRButton, dock->m_pExportPSButton, dock->m_pExportPSEButton};
    auto shown = [&] {
        return QVector<bool>{visible(buttons[0]), visible(buttons[1]), visible(buttons[2])};
    };
    EXPECT_EQ(shown(), (QVector<bool>{false, false, false})) << "hidden before a name arrives";
    EXPECT_FALSE(visible(dock->m_pExportArea));
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("  Export -> Lightroom"));
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("  Export -> Photoshop Elements"));
    EXPECT_TRUE(buttons[1]->toolTip().startsWith(QStringLiteral("<H3><p>")));

    // The name has to match exactly: another case or a trailing blank shows nothing, and
    // "Photoshop Elements" must not bring up the Photoshop button as well. All cases use the same
    // dock, so each call also has to hide the button of the one before.
    const struct
    {
        const char* name;
        QVector<bool> shown;
    } cases[] = {
        {"Lightroom", {true, false, false}},
        {"Photoshop Elements", {false, false, true}},
        {"Photoshop", {false, true, false}},
        {"photoshop", {false, false, false}},
        {"Lightroom ", {false, false, false}},
        {"", {false, false, false}},
        {"none", {false, false, false}},
    };
    for (const auto& c : cases)
    {
        dock->SetExportAreaByImportApplication(QLatin1String(c.name));
        EXPECT_EQ(shown(), c.shown) << c.name;
    }
    // The last case left everything hidden, so the Photoshop button is brought back for the mode
    // and click checks.
    dock->SetExportAreaByImportApplication(QStringLiteral("Photoshop"));
    EXPECT_TRUE(visible(dock->m_pExportArea));
    // The modes leave the buttons alone.
    dock->m_pExpertModeButton->click();
    EXPECT_TRUE(visible(buttons[1]));
    buttons[1]->click();
    EXPECT_EQ(host.sent, 1);
    HDROperatorDocksHost::Install(nullptr);
}
