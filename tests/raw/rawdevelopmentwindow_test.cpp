// The RAW development dialog under a temporary HOME: rawdev.ini on the first
// close and from a partial or damaged file, the quality and type rows, the
// white-balance controls, reset, confirm and close, the de-ghost mirror, and
// the record it fills driving the series' alignment and de-ghosting.
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/seriesfixture.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_settings.h"
#include "engine/render/RV_optionpictures.h"
#include "model/exposureseries.h"
#include "model/seriesalignment.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "raw/hdrwhitebalancewidgets.h"
#include "widgets/hdrinfohost.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <FreeImage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// Keeps the information dock's text.
class InfoHost : public IHDRInfoHost
{
public:
    // Construction registers this object as the dock's host and destruction registers a null one,
    // so the global host pointer never outlives the object. Only the HTML text is kept; the
    // visibility calls do nothing.
    InfoHost() { HDRInfoHost::Install(this); }
    ~InfoHost() override { HDRInfoHost::Install(nullptr); }
    void UpdateInfoText(const QString& html) override { text = html; }
    QString InfoTextHtml() const override { return text; }
    void SetInfoDockVisible(bool) override {}
    bool IsShowInfoActChecked() const override { return false; }
    void SetShowInfoActChecked(bool) override {}
    void ShowInfoClickedExternal(bool) override {}
    QString text;
};

// What every test needs: a temporary HOME, the record and the engine's
// painter panorama mode restored afterwards, an information dock.
struct Environment
{
    // The engine's mode is read before a test can change it. On the way out the destructor body
    // restores it first, then the members go in reverse order: the information host, the record
    // and last the temporary HOME. A dialog declared after the Environment is destroyed before all
    // of them.
    Environment() : panorama(RV_UI_GetPainterPanoramaMode()) {}
    ~Environment() { RV_UI_SetPainterPanoramaMode(panorama); }
    hdrtest::TempHome home;
    hdrtest::RAWDevelopmentScope record;
    InfoHost info;
    unsigned int panorama;
};

// Every field of the record, for comparisons with a readable failure.
std::vector<double> Fields(const SRAWDevelopmentState& s)
{
    // Flattening to doubles lets one EXPECT_EQ compare two records exactly and print both lists on
    // a mismatch. A field added to the record must be added here too, otherwise the comparisons
    // pass without looking at it.
    std::vector<double> f;
    for (bool b : s.m_abTypButton)
        f.push_back(b);
    f.insert(f.end(), {(double)s.m_bColorspaceGroupBox, (double)s.m_iColorspaceComboBox,
                       (double)s.m_bOrientationCheckBox, s.m_dScaleSpinBox, (double)s.m_iScaleComboBox,
                       (double)s.m_bWhiteBalanceGroupBox, (double)s.m_fWhiteBalanceTemperature,
                       (double)s.m_bDenoiseGroupBox});
    for (bool b : s.m_abDenoiseQualityButton)
        f.push_back(b);
    f.insert(f.end(), {(double)s.m_fDenoiseSlider, (double)s.m_bDenoiseDarkCheckBox,
                       (double)s.m_bDenoiseHotPixelCheckBox, (double)s.m_bOptimizeGroupBox,
                       (double)s.m_bOptimizeExposureCheckBox, (double)s.m_bOptimizeDarkGreyCheckBox,
                       (double)s.m_bOptimizeLightsCheckBox, (double)s.m_bOptimizeUseSensorDataCheckBox,
                       (double)s.m_bAlignmentGroupBox});
    for (bool b : s.m_abAlignmentQualityButton)
        f.push_back(b);
    f.insert(f.end(),
             {(double)s.m_bAlignmentAutoCropCheckBox, (double)s.m_iAlignmentReduceArtifactsComboBox,
              (double)s.m_bAlignmentDisplacementCheckBox, (double)s.m_bAlignmentRotateCheckBox,
              (double)s.m_bAlignmentZoomCheckBox, (double)s.m_bAlignmentDetailCheckBox,
              (double)s.m_bAlignmentMicroDetailsCheckBox, (double)s.m_bAlignmentAlignGeneticCheckBox,
              (double)s.m_fAlignmentAccuracySlider, (double)s.m_fAlignmentSearchRadiusSlider,
              (double)s.m_bDeGhostGroupBox, (double)s.m_bDeGhostLocalCheckBox, (double)s.m_iDeGhostLocalComboBox,
              (double)s.m_fDeGhostBlendSlider, (double)s.m_fDeGhostSlider, (double)s.m_bDeGhostPanoramaCheckBox,
              (double)s.m_bShowAgainCheckBox});
    return f;
}

// Columns of the strip picture that differ from a strip painted without a marker.
std::set<int> MarkedColumns(const QLabel* strip)
{
    // The conversion gives both pictures the same 32-bit pixel layout, so that colours can be
    // compared as integers. The comparison masks off the top byte, so alpha does not count as a
    // difference.
    const QImage shown = strip->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> plain((size_t)shown.width() * shown.height());
    // The reference strip covers the same 1000 to 16500 range at the same size. Its marker
    // temperature of -1 lies outside that range, so no marker is painted.
    RV_UI_paintColorTemperatur(plain.data(), shown.width(), shown.height(), shown.width(), 1000.0f, 16500.0f, -1.0f);
    std::set<int> columns;
    for (int x = 0; x < shown.width(); ++x)
        if ((shown.pixel(x, shown.height() / 2) & 0xFFFFFFu) != (plain[(size_t)x + shown.width() * 15] & 0xFFFFFFu))
            columns.insert(x);
    return columns;
}
}  // namespace

TEST(RAWDevelopmentSettings, FirstCloseWritesEveryKeyWithItsDefault)
{
    // The path is asked for only after the Environment exists, so it lies in the temporary HOME
    // and a user's own rawdev.ini can neither influence the test nor be overwritten by it.
    Environment env;
    const QString path = HDRRAWDevelopmentWindow::SettingsPath();
    ASSERT_FALSE(QFile::exists(path));
    g_sRAWDevelopmentState.m_bAlignmentGroupBox = false;  // the dialog fills the record at once

    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    // The constructor publishes the dialog through the global pointer and fills the record, but it
    // must not write the settings file. That happens on the first close.
    EXPECT_EQ(g_pRAWDevelopment, &dialog);
    EXPECT_FALSE(QFile::exists(path));
    // The dialog's defaults and the record's start values are the same.
    EXPECT_EQ(Fields(dialog.CurrentState()), Fields(SRAWDevelopmentState()));
    // The alignment flag was set to false before construction, so equality with a fresh record
    // proves that the constructor overwrote the record instead of leaving it alone.
    EXPECT_EQ(Fields(g_sRAWDevelopmentState), Fields(SRAWDevelopmentState()));

    dialog.show();
    dialog.reject();
    ASSERT_TRUE(QFile::exists(path));
    QSettings ini(path, QSettings::IniFormat);
    // The exact count guards the set of stored keys: a setting added to or dropped from the file
    // makes this fail until the number is adjusted.
    EXPECT_EQ(ini.allKeys().size(), 47);
    EXPECT_EQ(ini.value("m_pColorspaceComboBox").toInt(), 1);
    EXPECT_EQ(ini.value("m_pScaleSpinBox").toDouble(), 100.0);
    EXPECT_EQ(ini.value("m_pScaleComboBox").toInt(), 4);
    EXPECT_EQ(ini.value("m_pAlignmentReduceArtifactsComboBox").toInt(), 6);
    EXPECT_EQ(ini.value("m_pDeGhostLocalComboBox").toInt(), 2);
    EXPECT_TRUE(ini.value("m_pDenoiseGroupBox").toBool());
    EXPECT_TRUE(ini.value("m_pAlignmentGroupBox").toBool());
    EXPECT_TRUE(ini.value("m_pShowAgainCheckBox").toBool());
    EXPECT_FALSE(ini.value("Typ1Button").toBool());
    // Sliders are stored as fractions of their range, not as positions. On a 1..100 scale,
    // position 25 gives (25 - 1) / (100 - 1) = 24/99.
    EXPECT_NEAR(ini.value("m_pDenoiseSlider").toFloat(), 24.0f / 99.0f, 1e-6f);
    EXPECT_NEAR(ini.value("m_pDeGhostBlendSlider").toFloat(), 0.5f, 1e-6f);
}

TEST(RAWDevelopmentSettings, EditedValuesComeBackAtTheNextStart)
{
    Environment env;
    // Declared outside the block because the copy has to survive the first dialog, which is
    // destroyed before the second one reads the file.
    SRAWDevelopmentState edited;
    {
        HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
        dialog.m_pTypButton[6]->click();
        dialog.m_pColorspaceGroupBox->setChecked(true);
        dialog.m_pColorspaceComboBox->setCurrentIndex(8);
        dialog.m_pOrientationCheckBox->setChecked(true);
        dialog.m_pScaleSpinBox->setValue(250.0);
        dialog.m_pScaleComboBox->setCurrentIndex(0);
        dialog.m_pDenoiseQualityButton[2]->click();
        dialog.m_pDenoiseSlider->SetValueInt(77);
        dialog.m_pAlignmentQualityButton[3]->click();
        dialog.m_pAlignmentZoomCheckBox->setChecked(false);
        dialog.m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(0);
        dialog.m_pDeGhostGroupBox->setChecked(true);
        dialog.m_pDeGhostLocalComboBox->setCurrentIndex(3);
        // A position near the end of the range checks the rounding of the round trip: 199 of
        // 0..200 is stored as 0.995, and trunc(0.995 x 201) = trunc(199.995) gives 199 again.
        dialog.m_pDeGhostBlendSlider->SetValueInt(199);
        dialog.m_pDeGhostSlider->SetValueInt(1);
        dialog.m_pShowAgainCheckBox->setChecked(false);
        dialog.show();
        dialog.reject();
        // Copied after the close, when the record holds the edited widget values.
        edited = g_sRAWDevelopmentState;
    }
    // Image types count from 1 because 0 means none, so button 6 reports 7. The quality rows below
    // report the button's own index.
    EXPECT_EQ(edited.getImageTypeIndex(), 7);
    EXPECT_EQ(edited.GetDenoiseQualityByCheckdState(), 2);
    EXPECT_EQ(edited.GetAlignQualityByCheckdState(), 3);

    // Resetting the record leaves the file as the only source from which the second dialog can get
    // the edited values.
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    HDRRAWDevelopmentWindow again(nullptr, &g_sRAWDevelopmentState);
    EXPECT_EQ(again.m_pDenoiseSlider->GetValueInt(), 77);
    EXPECT_EQ(again.m_pDeGhostBlendSlider->GetValueInt(), 199);
    EXPECT_EQ(again.m_pDeGhostSlider->GetValueInt(), 1);
    // White balance and the hidden alignment sliders are not stored: they start afresh.
    EXPECT_EQ(Fields(again.CurrentState()), Fields(edited));
    EXPECT_EQ(Fields(g_sRAWDevelopmentState), Fields(edited));
    // Enabling is not stored; it follows from the loaded boxes. De-ghosting was saved as on and
    // the local box was left at its default, which is on.
    EXPECT_TRUE(again.m_pDeGhostLocalComboBox->isEnabled());
}

TEST(RAWDevelopmentSettings, PartialOrDamagedFileChangesOnlyItsGoodKeys)
{
    Environment env;
    {
        // The fresh HOME has no settings directory yet, and QFile does not create missing
        // directories when it opens a file for writing. The enclosing block closes the file, and
        // so flushes it, before the dialog reads it.
        QDir().mkpath(QFileInfo(HDRRAWDevelopmentWindow::SettingsPath()).path());
        QFile file(HDRRAWDevelopmentWindow::SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // QSettings maps the [General] section of an INI file to keys without a group prefix,
        // which is how the dialog's plain key names find these entries.
        file.write("[General]\n"
                   "m_pAlignmentGroupBox=false\n"
                   "m_pDeGhostGroupBox=true\n"
                   "m_pDeGhostSlider=0.25\n"
                   "m_pScaleSpinBox=1000\n"
                   "m_pColorspaceComboBox=99\n"           // outside the list: ignored
                   "m_pAlignmentReduceArtifactsComboBox=-1\n"
                   "m_pDenoiseDarkCheckBox=perhaps\n"     // not a switch: ignored
                   "m_pDenoiseSlider=nan\n"
                   "m_pDeGhostBlendSlider=7.5\n");         // clamped to the range
    }
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    SRAWDevelopmentState expected;
    expected.m_bAlignmentGroupBox = false;
    expected.m_bDeGhostGroupBox = true;
    // A stored fraction f becomes the value min + trunc(f x (max - min + 1)): 26 of 1..100.
    expected.m_fDeGhostSlider = 25.0f / 99.0f;
    expected.m_dScaleSpinBox = 400.0;  // the spin box keeps its range
    expected.m_fDeGhostBlendSlider = 1.0f;
    // Starting from a default record, this also covers what was rejected. The list index -1 and
    // the slider value nan are dropped like 99 and "perhaps", and their fields keep the defaults,
    // whereas the numbers 1000 and 7.5 are pulled to the nearest limit.
    EXPECT_EQ(Fields(dialog.CurrentState()), Fields(expected));
    EXPECT_TRUE(dialog.m_pDeGhostLocalComboBox->isEnabled());  // group and local box on
}

TEST(RAWDevelopmentDialog, QualityRowsAndImageTypes)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);

    struct Case
    {
        std::vector<int> on;  // checked buttons (set directly, past the exclusive rows)
        int align, denoise;
    };
    // With nothing checked both rows fall back to 1, and with two buttons checked the higher one
    // wins. The denoise row has only three buttons, so button 3 does not exist there: {3} counts
    // as nothing checked and gives 1, and {0, 3} gives 0.
    const Case cases[] = {{{}, 1, 1}, {{0}, 0, 0}, {{0, 2}, 2, 2}, {{1}, 1, 1}, {{2}, 2, 2}, {{3}, 3, 1}, {{0, 3}, 3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "buttons on: " << c.on.size());
        // setChecked does not emit clicked, so combinations can be built here that a user's clicks
        // would not leave behind.
        for (int i = 0; i < 4; ++i)
            dialog.m_pAlignmentQualityButton[i]->setChecked(std::count(c.on.begin(), c.on.end(), i) > 0);
        for (int i = 0; i < 3; ++i)
            dialog.m_pDenoiseQualityButton[i]->setChecked(std::count(c.on.begin(), c.on.end(), i) > 0);
        EXPECT_EQ(dialog.GetAlignQualityByCheckdState(), c.align);
        EXPECT_EQ(dialog.GetDenoiseQualityByCheckdState(), c.denoise);
    }

    // Clicks keep exactly one quality button on, even a click on the checked one.
    dialog.m_pAlignmentQualityButton[2]->click();
    dialog.m_pAlignmentQualityButton[2]->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.m_pAlignmentQualityButton[i]->isChecked(), i == 2) << i;
    dialog.m_pDenoiseQualityButton[0]->click();
    dialog.m_pDenoiseQualityButton[0]->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.m_pDenoiseQualityButton[i]->isChecked(), i == 0) << i;

    // At most one image type; clicking the checked one leaves none.
    EXPECT_EQ(dialog.getImageTypeIndex(), 0);
    // Button 2 is checked first so that the click on button 8 has something to switch off. Button
    // 8 then reports 9, its index plus one.
    dialog.m_pTypButton[2]->click();
    dialog.m_pTypButton[8]->click();
    EXPECT_EQ(dialog.getImageTypeIndex(), 9);
    EXPECT_FALSE(dialog.m_pTypButton[2]->isChecked());
    dialog.m_pTypButton[8]->click();
    EXPECT_EQ(dialog.getImageTypeIndex(), 0);

    // The genetic search is offered while at least one correction is on.
    for (QCheckBox* box : {dialog.m_pAlignmentDisplacementCheckBox, dialog.m_pAlignmentRotateCheckBox,
                           dialog.m_pAlignmentZoomCheckBox})
        box->setChecked(false);
    EXPECT_FALSE(dialog.m_pAlignmentAlignGeneticCheckBox->isEnabled());
    // The micro details box counts as a correction as well: it alone brings the genetic search
    // back after displacement, rotation and zoom were switched off.
    dialog.m_pAlignmentMicroDetailsCheckBox->setChecked(true);
    EXPECT_TRUE(dialog.m_pAlignmentAlignGeneticCheckBox->isEnabled());
}

TEST(RAWDevelopmentDialog, SlidersAndScaleReachTheModelAsTheyShouldBeTaken)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);

    // Search radius (0..100): fractions below one half are remapped by the alignment.
    const struct
    {
        // The values up to one half fit 0.2 + 0.6 x f: position 25 gives 0.2 + 0.15 = 0.35,
        // position 0 gives 0.2, and at 50 the result meets the unchanged fraction 0.5 without a
        // jump. Position 80 passes through as 0.8.
        int value;
        float taken;
    } radii[] = {{25, 0.35f}, {50, 0.5f}, {80, 0.8f}, {0, 0.2f}};
    for (const auto& r : radii)
    {
        dialog.m_pAlignmentSearchRadiusSlider->SetValueInt(r.value);
        // The alignment reads the record and not the widgets, so the slider value has to be copied
        // over before it is converted.
        dialog.FillState();
        EXPECT_FLOAT_EQ(HDRSeriesAlignment::DialogSliderValue(g_sRAWDevelopmentState.m_fAlignmentSearchRadiusSlider),
                        r.taken)
            << r.value;
    }

    // The scale is a percentage of the pixel count.
    const struct
    {
        // Because the percentage applies to the pixel count, each side is scaled by its square
        // root: 400 % doubles 1400 x 1100 to 2800 x 2200, and 25 % halves it to 700 x 550.
        double percent;
        unsigned width, height;
    } scales[] = {{400.0, 2800, 2200}, {100.0, 1400, 1100}, {25.0, 700, 550}};
    CExposureSeries series;
    for (const auto& s : scales)
    {
        dialog.m_pScaleSpinBox->setValue(s.percent);
        // The series is given no dialog and no percentage; the scale reaches it through the
        // record, which must therefore be filled before the rescale.
        dialog.FillState();
        // The rescale takes the bitmap over and hands back the one to keep.
        FIBITMAP* scaled = series.RescaleFreeImage(FreeImage_Allocate(1400, 1100, 24), 0.0f, 0, 0);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(scaled), s.width) << s.percent;
        EXPECT_EQ(FreeImage_GetHeight(scaled), s.height) << s.percent;
        FreeImage_Unload(scaled);
    }
}

TEST(RAWDevelopmentDialog, WhiteBalancePresetsTypedValuesAndTheStrip)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    QListWidget* list = dialog.m_pWhiteBalanceListWidget;
    // Fourteen visible presets are followed by a hidden row. It becomes the current row when the
    // temperature matches no preset, so the list still has a valid selection.
    ASSERT_EQ(list->count(), 15);
    EXPECT_TRUE(list->isRowHidden(14));
    EXPECT_EQ(list->item(14)->text(), QStringLiteral("###invisible###"));

    // Start: automatic, no marker, number hidden.
    EXPECT_EQ(list->currentRow(), 0);
    // A negative temperature stands for automatic white balance, which is why no marker appears on
    // the strip.
    EXPECT_LT(dialog.WhiteBalanceTemperature(), 0.0f);
    EXPECT_TRUE(MarkedColumns(dialog.m_pWhiteBalanceColorLabel).empty());
    // The number is hidden by its text colour and the field itself stays usable, so that touching
    // it can leave the automatic mode.
    EXPECT_TRUE(dialog.m_pWhiteBalanceSpinBox->styleSheet().contains("color: transparent"));

    list->setCurrentRow(11);  // "Nebel"
    EXPECT_EQ(dialog.WhiteBalanceTemperature(), 8000.0f);
    EXPECT_EQ(dialog.m_pWhiteBalanceSpinBox->value(), 8000);
    EXPECT_FALSE(dialog.m_pWhiteBalanceSpinBox->styleSheet().contains("transparent"));
    // Marker at 7000 / 15500 of the 100 columns: column 45 inverted, two brightened on each side.
    EXPECT_EQ(MarkedColumns(dialog.m_pWhiteBalanceColorLabel), (std::set<int>{43, 44, 45, 46, 47}));

    list->setCurrentRow(0);  // "automatisch"
    EXPECT_FLOAT_EQ(dialog.WhiteBalanceTemperature(), -1.0f);
    EXPECT_TRUE(MarkedColumns(dialog.m_pWhiteBalanceColorLabel).empty());
    EXPECT_TRUE(dialog.m_pWhiteBalanceSpinBox->styleSheet().contains("color: transparent"));

    // Touching the field shows the number again; typing 4200 selects no preset.
    dialog.m_pWhiteBalanceSpinBox->setValue(4200);
    EXPECT_TRUE(dialog.m_pWhiteBalanceSpinBox->styleSheet().contains("color: black"));
    // setValue emits valueChanged but not editingFinished, which Qt sends when Return is pressed
    // or the field loses focus. The test raises it by hand to complete the typing.
    Q_EMIT dialog.m_pWhiteBalanceSpinBox->editingFinished();
    EXPECT_EQ(list->currentRow(), 14);
    // Moving the selection to the hidden row must not replace the temperature, as selecting a
    // visible preset does.
    EXPECT_EQ(dialog.WhiteBalanceTemperature(), 4200.0f);
    dialog.FillState();
    EXPECT_EQ(g_sRAWDevelopmentState.m_fWhiteBalanceTemperature, 4200.0f);

    // Picks on the strip are clamped to the field's range.
    const struct
    {
        // At 155 K per column of the 100-column strip, -550 lies ten columns left of the strip and
        // 18050 ten columns right of it, as a drag beyond the edges would produce. 8750 is the
        // exact middle and passes unchanged.
        float picked, kelvin;
    } picks[] = {{-550.0f, 1000.0f}, {18050.0f, 16500.0f}, {8750.0f, 8750.0f}};
    for (const auto& p : picks)
    {
        // Selecting a preset first makes the jump to row 14 visible in each round; otherwise the
        // row would still be current from the pick before.
        list->setCurrentRow(3);
        Q_EMIT dialog.m_pWhiteBalanceColorLabel->valueSelected(p.picked);
        EXPECT_EQ(dialog.WhiteBalanceTemperature(), p.kelvin) << p.picked;
        EXPECT_EQ(dialog.m_pWhiteBalanceSpinBox->value(), (int)p.kelvin);
        EXPECT_EQ(list->currentRow(), 14);
    }
}

TEST(RAWDevelopmentDialog, ResetRestoresTheDefaultsButNotThePanoramaBox)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    // The edits touch each kind of widget, so a reset that forgets one shows up in the comparison
    // of all fields.
    dialog.m_pTypButton[0]->click();
    dialog.m_pColorspaceComboBox->setCurrentIndex(5);
    dialog.m_pDenoiseGroupBox->setChecked(false);
    dialog.m_pDenoiseSlider->SetValueInt(90);
    dialog.m_pAlignmentQualityButton[0]->click();
    dialog.m_pAlignmentDisplacementCheckBox->setChecked(false);
    dialog.m_pAlignmentSearchRadiusSlider->SetValueInt(3);
    dialog.m_pDeGhostGroupBox->setChecked(true);
    dialog.m_pDeGhostLocalCheckBox->click();
    dialog.m_pDeGhostBlendSlider->SetValueInt(10);
    dialog.m_pDeGhostPanoramaCheckBox->setChecked(true);
    dialog.m_pShowAgainCheckBox->setChecked(false);
    // Automatic white balance whose number was made visible by a touch.
    dialog.m_pWhiteBalanceListWidget->setCurrentRow(0);
    // Row 0 may already be current, in which case selecting it emits no change. The slot is
    // therefore called directly to make the number visible while the mode stays automatic.
    dialog.whiteBalanceSpinboxChanged();

    dialog.m_pDefaultButton->click();

    SRAWDevelopmentState expected;
    // The panorama box belongs to the engine's painter mode and is not one of the values that the
    // reset touches, so it is expected to keep its check mark.
    expected.m_bDeGhostPanoramaCheckBox = true;
    EXPECT_EQ(Fields(dialog.CurrentState()), Fields(expected));
    // Row 0 was current already: the reset still hides the number again.
    EXPECT_TRUE(dialog.m_pWhiteBalanceSpinBox->styleSheet().contains("color: transparent"));
    // Enabling is recomputed last: de-ghosting off disables the local method.
    EXPECT_FALSE(dialog.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_TRUE(dialog.m_pAlignmentAlignGeneticCheckBox->isEnabled());
}

TEST(RAWDevelopmentDialog, ConfirmAndEveryOtherCloseSaveButOnlyConfirmCounts)
{
    Environment env;
    env.info.text = QStringLiteral("main window help");
    // With the engine's mode at 1 the box appears checked at a show. Clearing it in the dialog
    // then makes the two differ, which reveals whether a close passed the box on.
    RV_UI_SetPainterPanoramaMode(1);
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    QSignalSpy closed(&dialog, &HDRRAWDevelopmentWindow::closed);
    QSignalSpy mirrored(&dialog, &HDRRAWDevelopmentWindow::deGhostValuesForOperatorDock);

    // Confirm has to stay last: it sets the engine's mode to 0, and a further round would then
    // find the panorama box unchecked at its show.
    const struct
    {
        const char* how;
        std::function<void()> close;
        bool confirmed;
    } ways[] = {
        {"close box", [&] { dialog.close(); }, false},
        {"Escape", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }, false},
        {"confirm", [&] { dialog.m_pConfirmButton->click(); }, true},
    };
    int round = 0;
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        ++round;
        // Removing the file first makes its existence after the close proof that this particular
        // way of closing wrote it.
        QFile::remove(HDRRAWDevelopmentWindow::SettingsPath());
        dialog.show();
        EXPECT_FALSE(dialog.IsConfirmed());
        EXPECT_TRUE(dialog.m_pDeGhostPanoramaCheckBox->isChecked());  // taken from the engine at every show
        EXPECT_TRUE(env.info.text.contains("HDRRAWDevelopmentWindow Topic"));
        dialog.m_pDeGhostPanoramaCheckBox->setChecked(false);
        // The value alternates false, true, false over the rounds, so the record has to change
        // with every close and a leftover from the previous round cannot pass.
        dialog.m_pAlignmentGroupBox->setChecked(round % 2 == 0);
        way.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.IsConfirmed(), way.confirmed);
        // The count equals the round number, so a close emits the signal exactly once whichever
        // way was taken, even though several handlers may be involved.
        EXPECT_EQ(closed.count(), round);
        EXPECT_TRUE(QFile::exists(HDRRAWDevelopmentWindow::SettingsPath()));
        EXPECT_EQ(g_sRAWDevelopmentState.m_bAlignmentGroupBox, round % 2 == 0);
        // Showing the dialog put its own help into the dock; closing has to put back the text that
        // was there before.
        EXPECT_EQ(env.info.text, QStringLiteral("main window help"));
        // Only the confirm button hands the panorama box to the engine.
        EXPECT_EQ(RV_UI_GetPainterPanoramaMode(), way.confirmed ? 0u : 1u);
    }
    // Only a lower limit is checked, because changes inside the dialog may send the mirror signal
    // in addition to the closes. The last one must carry the cleared panorama box.
    ASSERT_GE(mirrored.count(), 3);
    EXPECT_FALSE(mirrored.last().at(0).value<SRAWDeGhostValues>().m_bPanorama);
}

TEST(RAWDevelopmentDialog, DeGhostMirrorTakesTheDockValuesWithoutSignals)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    // The first two spies watch the inner widgets, the third the dialog's own signal. Values that
    // come from the dock must not leave the widgets as new changes, or the two sides could keep
    // answering each other.
    QSignalSpy toggled(dialog.m_pDeGhostGroupBox, &QGroupBox::toggled);
    QSignalSpy method(dialog.m_pDeGhostLocalComboBox, &QComboBox::currentIndexChanged);
    QSignalSpy panorama(&dialog, &HDRRAWDevelopmentWindow::painterPanoramaChanged);

    SRAWDeGhostValues dock;
    dock.m_bGroup = true;
    dock.m_bLocal = false;
    dock.m_iLocalMethod = 0;
    dock.m_fIntensity = 0.25f;
    dock.m_fStrength = 1.0f;
    dock.m_bPanorama = true;
    dialog.SetDeGhostValuesFromHDROperator(dock);

    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(method.count(), 0);
    // The panorama switch is the exception: the dialog reports it once, with the new value,
    // although the other fields change silently.
    ASSERT_EQ(panorama.count(), 1);
    EXPECT_TRUE(panorama.at(0).at(0).toBool());
    const SRAWDeGhostValues back = dialog.DeGhostValues();
    EXPECT_TRUE(back.m_bGroup);
    EXPECT_FALSE(back.m_bLocal);
    EXPECT_EQ(back.m_iLocalMethod, 0);
    EXPECT_EQ(dialog.m_pDeGhostBlendSlider->GetValueInt(), 50);  // 0 + trunc(0.25 x 201)
    // Full strength would give 1 + trunc(1.0 x 100) = 101 on the range 1..100, so the result is
    // held at the upper end.
    EXPECT_EQ(dialog.m_pDeGhostSlider->GetValueInt(), 100);
    EXPECT_TRUE(back.m_bPanorama);
    // De-ghosting is on here but the local mode is off, and the method list needs both.
    EXPECT_FALSE(dialog.m_pDeGhostLocalComboBox->isEnabled());
    // The merge reads the record, which follows the dock at once.
    EXPECT_TRUE(g_sRAWDevelopmentState.m_bDeGhostGroupBox);
    EXPECT_FALSE(g_sRAWDevelopmentState.m_bDeGhostLocalCheckBox);
    EXPECT_FLOAT_EQ(g_sRAWDevelopmentState.m_fDeGhostBlendSlider, 0.25f);

    // A method outside the list is not taken.
    dock.m_iLocalMethod = 9;
    // The other values of the same call still apply; only the method index 9 is refused, and the
    // list keeps its earlier entry 0.
    dialog.SetDeGhostValuesFromHDROperator(dock);
    EXPECT_EQ(dialog.m_pDeGhostLocalComboBox->currentIndex(), 0);

    // The local method is offered only with de-ghosting and the local mode on.
    dock.m_bLocal = true;
    dialog.SetDeGhostValuesFromHDROperator(dock);
    EXPECT_TRUE(dialog.m_pDeGhostLocalComboBox->isEnabled());
    dock.m_bGroup = false;
    dialog.SetDeGhostValuesFromHDROperator(dock);
    EXPECT_FALSE(dialog.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_FALSE(g_sRAWDevelopmentState.m_bDeGhostGroupBox);
}

TEST(RAWDevelopmentDialog, GroupStatesAroundHandedOverFiles)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    // Denoise off and de-ghosting on are both the opposite of their defaults, so the recovery
    // cannot pass by restoring defaults or by switching all groups on.
    dialog.m_pColorspaceGroupBox->setChecked(true);
    dialog.m_pDenoiseGroupBox->setChecked(false);
    dialog.m_pDeGhostGroupBox->setChecked(true);
    dialog.FillState();
    const SRAWDevelopmentState before = g_sRAWDevelopmentState;

    // The order matters: remembering after the disabling would store six unchecked groups, and the
    // recovery would have nothing to bring back.
    dialog.rememberGroupboxStates();
    dialog.disableAllGroupboxStates();
    for (QGroupBox* g : {dialog.m_pColorspaceGroupBox, dialog.m_pWhiteBalanceGroupBox, dialog.m_pDenoiseGroupBox,
                         dialog.m_pOptimizeGroupBox, dialog.m_pAlignmentGroupBox, dialog.m_pDeGhostGroupBox})
        EXPECT_FALSE(g->isChecked()) << g->title().toStdString();
    // The record follows the disabling without a call to FillState, so code that reads only the
    // record sees the groups as off at once.
    EXPECT_FALSE(g_sRAWDevelopmentState.m_bAlignmentGroupBox);
    EXPECT_FALSE(g_sRAWDevelopmentState.m_bColorspaceGroupBox);

    dialog.recoverGroupboxStates();
    EXPECT_EQ(Fields(g_sRAWDevelopmentState), Fields(before));
}

// The record the dialog fills drives the series: alignment off leaves the
// exposures where they are, de-ghosting on marks what moved (a dark block
// that only the second frame shows).
TEST(RAWDevelopmentRoad, DialogSettingsDriveAlignmentAndDeGhosting)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    dialog.m_pAlignmentQualityButton[0]->click();  // fast
    // Cropping could shrink the aligned frames, while the copy below reads w x h x 3 values from
    // the buffer. Keeping the full frame keeps that size valid and comparable with the input.
    dialog.m_pAlignmentAutoCropCheckBox->setChecked(false);

    const int w = 192, h = 160;
    const hdrtest::Image texture = hdrtest::makeTexture(w, h, 11);
    // The second frame is the same texture displaced by 4 and -3 pixels. The flat 50 x 50 block
    // written into it afterwards has no counterpart in the master and serves as the ghost.
    hdrtest::Image movedInput = hdrtest::shifted(texture, 4, -3);
    for (int y = 50; y < 100; ++y)
        for (int x = 70; x < 120; ++x)
            for (int c = 0; c < 3; ++c)
                movedInput.at(x, y, c) = 3000;
    // Results leave through references because ASSERT macros return from the enclosing function
    // without a value, so the lambda must return void. A failed assertion ends only this run, not
    // the test.
    auto run = [&](bool align, bool deghost, std::vector<uint16_t>& movedAfter, int& painted) {
        dialog.show();
        dialog.m_pAlignmentGroupBox->setChecked(align);
        dialog.m_pDeGhostGroupBox->setChecked(deghost);
        dialog.m_pConfirmButton->click();
        ASSERT_TRUE(dialog.IsConfirmed());

        // A new series is built from the untouched inputs for each run, so the first result cannot
        // leak into the second. It is destroyed with the lambda, which is why pixels and counts
        // are copied out before the end.
        hdrtest::TestSeries s(w, h);
        // Both frames get the same two exposure values, so the displacement and the block are the
        // only differences between them.
        CExposure* master = s.add(texture, -1.0f, 0.5f, QStringLiteral("master"));
        master->m_bMaster = true;
        CExposure* moved = s.add(movedInput, -1.0f, 0.5f, QStringLiteral("moved"));
        s.AlignAndOptimizeFromDialog(nullptr, false);
        movedAfter.assign(moved->m_pusBuffer, moved->m_pusBuffer + (size_t)w * h * 3);
        painted = 0;
        // A missing weight buffer counts as nothing painted. Otherwise the nonzero entries are
        // counted over the preview size, which is taken from the series and need not equal w x h.
        if (moved->m_pusMWeightPrev)
            painted = (int)std::count_if(moved->m_pusMWeightPrev,
                                         moved->m_pusMWeightPrev + (size_t)s.m_uiWidthPrev * s.m_uiHeightPrev,
                                         [](unsigned short v) { return v != 0; });
    };

    std::vector<uint16_t> after;
    int painted = 0;
    run(false, true, after, painted);
    EXPECT_EQ(after, movedInput.pixels);  // alignment off: unmoved
    EXPECT_GT(painted, 0);                 // de-ghosting on: ghost weights painted

    // The settings are swapped on the same dialog, so the second run also shows that a new confirm
    // replaces the values of the first one in the record.
    run(true, false, after, painted);
    EXPECT_NE(after, movedInput.pixels);  // alignment on: moved towards the master
    EXPECT_EQ(painted, 0);
}

TEST(RAWDevelopmentRoad, UsageKeyAndProgressCategoriesOfALoad)
{
    Environment env;
    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    // The key ends in the image type index: 0 while no type is checked, and 9 for button 8.
    EXPECT_EQ(dialog.CurrentState().ImageTypeUsageKey(), QStringLiteral("m_iRawDevMotiv0"));
    dialog.m_pTypButton[8]->click();
    EXPECT_EQ(dialog.CurrentState().ImageTypeUsageKey(), QStringLiteral("m_iRawDevMotiv9"));

    // The rows fit a base of 3, one more if alignment is on together with shift or detail, and two
    // more for optimizing and de-ghosting together. With alignment off, shift and detail add
    // nothing: 3 + 2 = 5. The last row gives 3 + 1 + 2 = 6.
    const struct
    {
        bool align, shift, detail, optimize, deghost;
        int categories;
    } cases[] = {
        {true, true, false, false, false, 4},  // the defaults
        {false, true, true, true, true, 5},    {true, false, false, false, false, 3},
        {true, false, true, false, false, 4},  {true, true, false, true, true, 6},
    };
    for (const auto& c : cases)
    {
        // All five boxes are set in each round, so no case depends on what the previous one left.
        // CurrentState reads the widgets directly and needs no FillState here.
        dialog.m_pAlignmentGroupBox->setChecked(c.align);
        dialog.m_pAlignmentDisplacementCheckBox->setChecked(c.shift);
        dialog.m_pAlignmentDetailCheckBox->setChecked(c.detail);
        dialog.m_pOptimizeGroupBox->setChecked(c.optimize);
        dialog.m_pDeGhostGroupBox->setChecked(c.deghost);
        EXPECT_EQ(dialog.CurrentState().LoadProgressCategoryCount(), c.categories)
            << c.align << c.shift << c.detail << c.optimize << c.deghost;
    }
}
