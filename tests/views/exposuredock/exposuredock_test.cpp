// The exposure dock and its entries: which entries a series shows, the paint
// colours (automatic and by clicking the swatches), the weight preset in
// project files and through the host, the last active exposure, the master's
// and a synthetic exposure's entry.
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/project.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrexposuredockhost.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrexposuregroupbox.h"
#include "views/hdrexposurelabel.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The window that holds the dock: hands out its series, records the rest.
class FakeHost : public QWidget, public IExposureDockHost
{
public:
    CExposureSeries* ExposureDockSeries() const override { return series; }
    void ExposureDockClearSelection() override { ++clears; }
    void ExposureDockPresetChosen(int preset) override { presets.push_back(preset); }
    void ExposureDockSetMaster(CExposure* e) override { masters.push_back(e); }

    CExposureSeries* series = nullptr;
    int clears = 0;
    std::vector<int> presets;
    std::vector<CExposure*> masters;
};

// Series, host and dock for one test. The constructor does not call UpdateDisplay, so a test that
// reads the entries has to do so first.
struct Dock
{
    explicit Dock(int exposures)
    {
        // The signals carry CExposure pointers; registering the type lets QSignalSpy store them as
        // variants.
        qRegisterMetaType<CExposure*>();
        series = std::make_unique<hdrtest::TestSeries>(64, 48);
        const hdrtest::Image img = hdrtest::makeTexture(64, 48, 3);
        for (int i = 0; i < exposures; ++i)
            series->add(img, -1.0f, 0.5f, QStringLiteral("img%1.jpg").arg(i));
        // The master is the middle exposure: index 1 for two or three exposures, index 2 for five.
        // Without exposures there is none to choose.
        if (exposures > 0)
            series->SetMaster(series->m_vExposures[exposures / 2]);
        host.series = series.get();
        dock = new HDRExposureDockWidget(QStringLiteral("Belichtungsreihe"), &host);
    }
    ~Dock()
    {
        // The entries point at exposures of the series, so the dock goes first. Deleting it also
        // takes it out of the host's children, so the host does not delete it a second time.
        delete dock;
        series.reset();
    }
    HDRExposureGroupBox* box(int i) const { return dock->GroupBox(i); }

    FakeHost host;
    std::unique_ptr<hdrtest::TestSeries> series;
    HDRExposureDockWidget* dock = nullptr;
};

void clickSwatch(HDRExposureGroupBox* box)
{
    // A real click on the label rather than a slot call, so that it passes from the entry through
    // the dock to the host as a user's click does.
    QTest::mouseClick(box->WeightColorLabel(), Qt::LeftButton);
}
}  // namespace

TEST(ExposureDock, EntriesAndAddEntryFollowTheSeries)
{
    struct Case
    {
        int exposures;
        int addEntry;  // -1: none
    } cases[] = {{3, 3}, {17, 17}, {18, -1}, {19, -1}};
    // With 17 exposures the entry after the last one still offers to add a synthetic picture; with
    // 18 and 19 there is no such entry.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.exposures);
        Dock d(c.exposures);
        d.dock->UpdateDisplay(d.series.get(), false);
        for (int i = 0; i < HDRExposureDockWidget::kEntries; ++i)
        {
            HDRExposureGroupBox* b = d.box(i);
            if (i < c.exposures)
            {
                EXPECT_EQ(b->Exposure(), d.series->m_vExposures[i]) << i;
                EXPECT_EQ(b->title(), QStringLiteral("img%1.jpg").arg(i));
                EXPECT_FALSE(b->isHidden());
            }
            else if (i == c.addEntry)
            {
                EXPECT_TRUE(b->IsSyntheticClickable());
                EXPECT_FALSE(b->isHidden());
                EXPECT_EQ(b->SyntheticCheck()->text(), QStringLiteral("synthetisches Bild hinzufügen"));
            }
            else
            {
                EXPECT_TRUE(b->isHidden()) << i;
                // An entry without a use must not merely be hidden: it must not count as the add
                // entry either.
                EXPECT_FALSE(b->IsSyntheticClickable()) << i;
            }
        }
        // The add entry counts as in use: 3 exposures give 4, 18 give 18.
        EXPECT_EQ(d.dock->GroupBoxesInUse(), c.exposures + (c.addEntry >= 0 ? 1 : 0));
    }

    // Back to no series: everything hidden, the plain title.
    Dock d(3);
    d.dock->UpdateDisplay(d.series.get(), false);
    EXPECT_EQ(d.dock->windowTitle(), QStringLiteral("Belichtungsreihe mit 3 Bild(ern)"));
    d.dock->UpdateDisplay(nullptr, false);
    for (int i = 0; i < HDRExposureDockWidget::kEntries; ++i)
        EXPECT_TRUE(d.box(i)->isHidden()) << i;
    EXPECT_EQ(d.dock->windowTitle(), QStringLiteral("Belichtungsreihe"));
}

// Green goes to the master or, if that is off, to the next active exposure after it. Red takes the
// nearest active one before the master, blue the next active one after green. With master 2 off
// that is 1, 3 and 4.
TEST(ExposureDock, AutomaticColoursAroundTheMaster)
{
    struct Case
    {
        const char* what;
        int inactive;  // -1: all active
        int red, green, blue;
    } cases[] = {
        {"all active", -1, 1, 2, 3},
        {"exposure 1 off", 1, 0, 2, 3},
        {"master off: green moves on", 2, 1, 3, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Dock d(5);
        // The expected indexes hold only for a master in the middle, at 5 / 2 = 2.
        ASSERT_EQ(d.series->m_pMaster, d.series->m_vExposures[2]);
        if (c.inactive >= 0)
            d.series->m_vExposures[c.inactive]->m_bActive = false;
        d.dock->UpdateDisplay(d.series.get(), false);
        d.dock->AutoSelectWeightColors();
        EXPECT_EQ(d.dock->GetExposureByWeightColor(eWeightColorRed), d.series->m_vExposures[c.red]);
        EXPECT_EQ(d.dock->GetExposureByWeightColor(eWeightColorGreen), d.series->m_vExposures[c.green]);
        EXPECT_EQ(d.dock->GetExposureByWeightColor(eWeightColorBlue), d.series->m_vExposures[c.blue]);
    }

    // Master the last one: no blue; nothing after an inactive master: no colours.
    Dock d(5);
    d.series->SetMaster(d.series->m_vExposures[4]);
    d.dock->UpdateDisplay(d.series.get(), false);
    d.dock->AutoSelectWeightColors();
    EXPECT_EQ(d.dock->GetExposureByWeightColor(eWeightColorGreen), d.series->m_vExposures[4]);
    EXPECT_EQ(d.dock->GetExposureByWeightColor(eWeightColorBlue), nullptr);
    d.series->m_vExposures[4]->m_bActive = false;
    // No UpdateDisplay in between: the active flag is read from the exposure at this call, and red
    // goes too, although exposures 0 to 3 are active. The colours of the first call must not stay
    // behind.
    d.dock->AutoSelectWeightColors();
    for (int c : {0, 1, 2})
        EXPECT_EQ(d.dock->GetExposureByWeightColor(c), nullptr);
}

TEST(ExposureDock, SwatchClicksCycleTheThreeColours)
{
    Dock d(5);
    d.dock->UpdateDisplay(d.series.get(), false);
    QSignalSpy selected(d.dock, &HDRExposureDockWidget::weightColorSelected);
    // Red, green and blue are handed out in this order; the fourth click finds none free.
    for (int i = 0; i < 4; ++i)
        clickSwatch(d.box(i));
    EXPECT_EQ(d.box(0)->GetWeightColor(), eWeightColorRed);
    EXPECT_EQ(d.box(1)->GetWeightColor(), eWeightColorGreen);
    // All three taken: blue moves from the third to the fourth.
    EXPECT_EQ(d.box(2)->GetWeightColor(), eWeightColorNone);
    EXPECT_EQ(d.box(3)->GetWeightColor(), eWeightColorBlue);
    // Each click reports once, also the one that takes blue from another entry.
    EXPECT_EQ(selected.count(), 4);
    // A lower bound, since the test leaves open whether one click clears the selection more than
    // once.
    EXPECT_GE(d.host.clears, 4);

    // A coloured swatch loses its colour; the next click takes the first free one.
    clickSwatch(d.box(0));
    EXPECT_EQ(d.box(0)->GetWeightColor(), eWeightColorNone);
    clickSwatch(d.box(4));
    EXPECT_EQ(d.box(4)->GetWeightColor(), eWeightColorRed);
    // The lookup by colour must follow the entries: red now belongs to the fifth.
    EXPECT_EQ(d.dock->GetExposureByWeightColor(eWeightColorRed), d.series->m_vExposures[4]);

    // The swatch shows the colour with a 1-pixel border, or the background.
    EXPECT_TRUE(d.box(1)->WeightColorLabel()->styleSheet().contains(QStringLiteral("rgb(0, 255, 0)")));
    EXPECT_TRUE(d.box(1)->WeightColorLabel()->styleSheet().contains(QStringLiteral("border-width: 1px")));
    EXPECT_FALSE(d.box(0)->WeightColorLabel()->styleSheet().contains(QStringLiteral("rgb(")));
    d.dock->ClearAllWeightColors();
    for (int c : {0, 1, 2})
        EXPECT_EQ(d.dock->GetExposureByWeightColor(c), nullptr);
}

TEST(ExposureDock, PresetInProjectsAndThroughTheHost)
{
    Dock d(3);
    EXPECT_EQ(d.dock->PresetIndex(), HDRExposureDockWidget::ePresetEqual);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    {
        // The block ends the life of this QSettings, whose destructor writes pending changes to
        // the file before the next one opens it.
        QSettings s(file, QSettings::IniFormat);
        d.dock->ResetPresetToIndex(HDRExposureDockWidget::ePresetCongruence);
        d.dock->SaveProject(s, dir.path());
    }
    // Moved away from the saved value, so that the load has something to restore.
    d.dock->ResetPresetToIndex(HDRExposureDockWidget::ePresetEqual);
    {
        QSettings s(file, QSettings::IniFormat);
        // The file holds the position in the list, here 3 for congruence.
        EXPECT_EQ(s.value(QStringLiteral("ExposureDock/Preset")).toInt(), 3);
        d.dock->LoadProject(s, dir.path());
    }
    EXPECT_EQ(d.dock->PresetIndex(), HDRExposureDockWidget::ePresetCongruence);

    // A file without the key, or with a value out of the list: custom.
    for (const char* value : {"", "12", "x"})
    {
        SCOPED_TRACE(value);
        // A file of its own for each value; the empty string leaves the key out.
        QSettings s(dir.filePath(QStringLiteral("q%1.ini").arg(QLatin1String(value))), QSettings::IniFormat);
        if (*value)
            s.setValue(QStringLiteral("ExposureDock/Preset"), QLatin1String(value));
        // Starting from equal shows that custom is set by the load and not left over from the pass
        // before.
        d.dock->ResetPresetToIndex(HDRExposureDockWidget::ePresetEqual);
        d.dock->LoadProject(s, dir.path());
        EXPECT_EQ(d.dock->PresetIndex(), HDRExposureDockWidget::ePresetCustom);
    }
    // Loading and resetting never recompute anything.
    EXPECT_TRUE(d.host.presets.empty());

    // The user's choice goes to the host, only with a series.
    d.dock->PresetCombo()->setCurrentIndex(HDRExposureDockWidget::ePresetLuminance);
    ASSERT_EQ(d.host.presets.size(), 1u);
    EXPECT_EQ(d.host.presets[0], HDRExposureDockWidget::ePresetLuminance);
    // Without a series the choice changes the box but the host is not told, so the count stays at
    // 1.
    d.host.series = nullptr;
    d.dock->PresetCombo()->setCurrentIndex(HDRExposureDockWidget::ePresetEqual);
    EXPECT_EQ(d.host.presets.size(), 1u);
}

TEST(ExposureDock, LastActiveExposureStaysChecked)
{
    Dock d(2);
    d.series->m_vExposures[0]->m_bActive = false;
    d.dock->UpdateDisplay(d.series.get(), false);
    HDRExposureGroupBox* on = d.box(1);
    HDRExposureGroupBox* off = d.box(0);
    ASSERT_TRUE(on->isChecked());
    ASSERT_FALSE(off->isChecked());
    QSignalSpy activated(d.dock, &HDRExposureDockWidget::activateExposure);

    // setChecked does not emit clicked, so the two lines together play a user's click: the box is
    // already off when the entry hears of it and has to switch itself on again.
    on->setChecked(false);
    Q_EMIT on->clicked(false);
    EXPECT_TRUE(on->isChecked());
    EXPECT_EQ(activated.count(), 0);

    // Switching the other one on is reported and enables its controls at once.
    off->setChecked(true);
    Q_EMIT off->clicked(true);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].value<CExposure*>(), d.series->m_vExposures[0]);
    EXPECT_TRUE(activated[0][1].toBool());
    EXPECT_TRUE(off->DeleteButton()->isEnabled());
    EXPECT_TRUE(off->WeightSlider()->Slider()->isEnabled());
}

TEST(ExposureDock, MasterAndSyntheticEntries)
{
    Dock d(3);
    CExposure* synthetic = d.series->m_vExposures[2];
    // The flag has to stand before UpdateDisplay, which arranges the entries by it.
    synthetic->m_bSynthetic = true;
    d.dock->UpdateDisplay(d.series.get(), false);
    HDRExposureGroupBox* master = d.box(1);
    ASSERT_EQ(master->Exposure(), d.series->m_pMaster);
    // The master can neither be deleted nor made master again; its label takes the place of the
    // two buttons.
    EXPECT_TRUE(master->DeleteButton()->isHidden());
    EXPECT_TRUE(master->SetMasterButton()->isHidden());
    EXPECT_FALSE(master->MasterLabel()->isHidden());
    EXPECT_EQ(master->MasterLabel()->text(), QStringLiteral("Master"));
    EXPECT_TRUE(master->styleSheet().contains(QStringLiteral("border-radius: 0px")));
    EXPECT_TRUE(master->styleSheet().contains(QStringLiteral("border-width: 2px")));

    HDRExposureGroupBox* syn = d.box(2);
    EXPECT_FALSE(syn->SyntheticCheck()->isHidden());
    EXPECT_TRUE(syn->SyntheticCheck()->isChecked());
    // A synthetic exposure cannot become the master, so the button is disabled here.
    EXPECT_FALSE(syn->SetMasterButton()->isEnabled());
    EXPECT_TRUE(syn->MasterLabel()->isHidden());

    HDRExposureGroupBox* plain = d.box(0);
    EXPECT_TRUE(plain->SyntheticCheck()->isHidden());
    EXPECT_TRUE(plain->SetMasterButton()->isEnabled());
    EXPECT_TRUE(plain->styleSheet().contains(QStringLiteral("border-width: 0px")));
    // Make-master goes to the host; the sliders' centres are 50 and 0.
    QTest::mouseClick(plain->SetMasterButton(), Qt::LeftButton);
    ASSERT_EQ(d.host.masters.size(), 1u);
    EXPECT_EQ(d.host.masters[0], d.series->m_vExposures[0]);
    EXPECT_EQ(plain->WeightSlider()->GetCenterValueInt(), 50);
    EXPECT_EQ(plain->ExposureValueSlider()->GetCenterValueInt(), 0);

    // A weight set on the slider is reported with its exposure.
    QSignalSpy weight(d.dock, &HDRExposureDockWidget::globalWeightChanged);
    plain->WeightSlider()->SpinBox()->setValue(80);
    // Setting the spin box and running its slot together must give a single report.
    plain->WeightSlider()->spinboxUpdated();
    ASSERT_EQ(weight.count(), 1);
    EXPECT_EQ(weight[0][0].value<CExposure*>(), d.series->m_vExposures[0]);
    // The slider counts in percent, the signal in fractions: 80 becomes 0.8.
    EXPECT_NEAR(weight[0][1].toFloat(), 0.8f, 1e-6f);
}

// A picture of the dock over a three-exposure series, for a person to look at.
TEST(ExposureDock, Screenshot)
{
    Dock d(3);
    d.series->m_vExposures[2]->m_bSynthetic = true;
    d.dock->UpdateDisplay(d.series.get(), false);
    d.dock->AutoSelectWeightColors();
    d.dock->resize(312, 900);
    d.dock->show();
    // Lets the layout and the first paint finish before the dock is grabbed.
    QCoreApplication::processEvents();
    const QString path =
        QDir(hdrtest::artefactDir(QStringLiteral("views"))).filePath(QStringLiteral("exposuredock.png"));
    // The test itself checks no more than that the picture could be written.
    EXPECT_TRUE(d.dock->grab().save(path));
}
