// The post-processing dock's assistant areas on their own: the structure
// assistant's per-type memory and buttons, the light effect's engine mode
// and detail protection, the SCA combo box, the colour-tone colours and
// presets, the film list read from "filmtypes.xml" with its buttons and
// sliders, the grey conversion's filter table, and the shipped film list
// against its generator.
#include "engine/core/RV_settings.h"
#include "model/postprocessing.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "tests/support/optionswindow_host.h"
#include "tools/filmtypegen/filmtypegen.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Dock = HDRPostProcessingDockWidget;

// Writes a film list and points the dock at it while the object lives.
class FilmList
{
public:
    // The path is static to the dock class and read while a dock is being built, so a test creates
    // the list first and then calls make(). The bytes are written as given, which lets a test
    // supply damaged XML. EXPECT is used because gtest's ASSERT macros return from the function
    // and cannot stand in a constructor.
    explicit FilmList(const QByteArray& xml)
    {
        path = dir.filePath(QStringLiteral("filmtypes.xml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        f.close();
        Dock::SetFilmTypesPath(path);
    }
    // Runs before the members are destroyed, so the dock class stops pointing at the file before
    // QTemporaryDir removes the directory around it.
    ~FilmList() { Dock::SetFilmTypesPath(QString()); }
    QTemporaryDir dir;
    QString path;
};

// Builds one list entry, putting the extra attributes ahead of the name: film("a") gives <operator
// visible="1" name="a"/>. An empty extra leaves out the visible attribute as well. Nothing is
// escaped, so names and attributes must already be valid XML.
QByteArray film(const char* name, const char* extra = "visible=\"1\"")
{
    return QByteArray("<operator ") + extra + " name=\"" + name + "\"/>";
}

// The engine settings are process-wide, so the fixture saves the three that these tests change and
// puts them back afterwards. A test that changes another engine setting has to look after it
// itself.
class PPAssistantsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before make(), so that anything the dock writes while being built cannot end up in
        // the saved values.
        savedMode = RV_UI_GetTonemappingMultipleMode();
        savedAfter = RV_UI_GetFilmTypeAfterPPMode();
        savedEdge = RV_UI_GetTMEdgeProtectExponentSlider();
        make();
    }
    void TearDown() override
    {
        // The dock goes first and the settings are restored last, so nothing the dock does on its
        // way out can overwrite them.
        spy.reset();
        dock.reset();
        RV_UI_SetTonemappingMultipleMode(savedMode);
        RV_UI_SetFilmTypeAfterPPMode(savedAfter);
        RV_UI_SetTMEdgeProtectExponentBySliderValue(savedEdge);
    }
    // Tests call this again when the dock must see something it reads at construction, such as a
    // new film list or a settings window.
    void make()
    {
        spy.reset();
        // Resetting first destroys the old dock before the new one is built; a plain assignment
        // would have both alive for a moment.
        dock.reset();
        dock = std::make_unique<Dock>(QStringLiteral("Expertenmodus"), &parent);
        dock->SetCurrentPostProcessing(&preset);
        // Attached last, so requests sent during construction or by SetCurrentPostProcessing() are
        // not counted and each test starts at zero.
        spy = std::make_unique<QSignalSpy>(dock.get(), &Dock::updateCurrentPostProcessing);
    }
    float slider(int i) const { return dock->m_apStructureSliders[i]->GetValueF(); }

    // Members are built in this order and destroyed in reverse: the home directory exists before
    // any widget, and parent and preset outlive the dock that points to them.
    hdrtest::TempHome home;
    QWidget parent;
    CPostProcessing preset;
    std::unique_ptr<Dock> dock;
    std::unique_ptr<QSignalSpy> spy;
    unsigned int savedMode = 0, savedAfter = 1;
    float savedEdge = 0.0f;
};
}  // namespace

// --- structure detection

TEST_F(PPAssistantsTest, StructureAreaStartsHiddenAtTypeNone)
{
    EXPECT_EQ(dock->m_pStructureArea->objectName(), QStringLiteral("m_pStructureArea"));
    // isVisibleTo() asks whether the widget would show if the dock were shown, so the check works
    // although the dock is not on screen.
    EXPECT_FALSE(dock->m_pStructureArea->isVisibleTo(dock.get()));
    EXPECT_EQ(dock->getStructureType(), 0);
    EXPECT_FALSE(dock->m_pStructureShowButton->isEnabled());
    EXPECT_FALSE(dock->m_pStructureZeroButton->isEnabled());
    EXPECT_FLOAT_EQ(dock->m_pStructureSmoothSlider->GetValueF(), 0.25f);
    // Every type starts with all its classes at full strength, 1.0 being 100 %.
    for (int t = 0; t < Dock::iSTRUCTURE_TYPES; ++t)
        for (int i = 0; i < Dock::iSTRUCTURE_VALUES; ++i)
            EXPECT_EQ(dock->m_afStructureMemory[t][i], 1.0f);
}

TEST_F(PPAssistantsTest, StructureValuesSurviveATypeRoundTrip)
{
    // The button index is the type number, so this click selects type 3.
    dock->m_apStructureTypeButtons[3]->click();
    EXPECT_EQ(dock->getStructureType(), 3);
    EXPECT_TRUE(dock->m_apStructureSliders[3]->isVisibleTo(dock->m_pStructureArea));
    EXPECT_EQ(dock->m_apStructureSliders[0]->GetName(), QStringLiteral("Sand"));
    EXPECT_EQ(dock->StructureColors()[0], 0xdfbf1f);

    // SetValueF() moves the slider silently. EmitValueUpdated() then plays the part of the user's
    // change, and without it no recomputation would be requested.
    dock->m_apStructureSliders[1]->SetValueF(0.4f);
    dock->m_apStructureSliders[1]->EmitValueUpdated();
    dock->m_apStructureTypeButtons[5]->click();
    EXPECT_EQ(dock->getStructureType(), 5);
    EXPECT_FLOAT_EQ(slider(1), 1.0f) << "type 5 comes up with its own values";
    dock->m_apStructureTypeButtons[3]->click();
    EXPECT_NEAR(slider(1), 0.4f, 1e-6f);
    // Four requests: the click on 3, the slider change, the click on 5 and the click back on 3.
    EXPECT_EQ(spy->count(), 4) << "each click and the slider change ask for one recomputation";

    // The types 8..10 hide their fourth class and end their colours in 0x0f0f0f.
    dock->m_apStructureTypeButtons[9]->click();
    EXPECT_FALSE(dock->m_apStructureSliders[3]->isVisibleTo(dock->m_pStructureArea));
    EXPECT_EQ(dock->StructureColors()[3], 0x0f0f0f);
    EXPECT_EQ(dock->m_apStructureSliders[1]->GetName(), QStringLiteral("Mitteltöne"));
}

TEST_F(PPAssistantsTest, StructureButtonsAndSetters)
{
    // The show-detection button keeps the type and the values.
    dock->m_apStructureTypeButtons[1]->click();
    spy->clear();
    dock->m_pStructureShowButton->click();
    EXPECT_TRUE(dock->m_pStructureShowButton->isChecked());
    EXPECT_EQ(dock->getStructureType(), 1);
    EXPECT_EQ(spy->count(), 1);

    // Full with all at 100 % does nothing; one at 99 % lifts all four.
    spy->clear();
    // Type 1 is still at its initial values here, all 1.0, so there is nothing to lift and no
    // request goes out.
    dock->m_pStructureFullButton->click();
    EXPECT_EQ(spy->count(), 0);
    // Type 8 hides its fourth class, yet the Full button still raises that class's value: slider 3
    // goes from 0.5 to 1.0 along with the others.
    dock->m_apStructureTypeButtons[8]->click();
    dock->m_apStructureSliders[0]->SetValueF(0.99f);
    dock->m_apStructureSliders[3]->SetValueF(0.5f);
    // Drops the request made by the type click, so that the count below belongs to the Full button
    // alone.
    spy->clear();
    dock->m_pStructureFullButton->click();
    EXPECT_EQ(spy->count(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(slider(i), 1.0f) << i;

    // Zero sets the values but not the memory; the type change stores them.
    dock->m_pStructureZeroButton->click();
    EXPECT_EQ(dock->m_afStructureMemory[8][0], 1.0f);
    // Leaving type 8 is what writes its zeros to row 8 of the memory; until then the row still
    // holds 1.0.
    dock->m_apStructureTypeButtons[2]->click();
    EXPECT_EQ(dock->m_afStructureMemory[8][0], 0.0f);

    // The last checked button wins; a type outside 0..10 unchecks them all.
    dock->m_apStructureTypeButtons[7]->setChecked(true);
    EXPECT_EQ(dock->getStructureType(), 7);
    // Both 11 and 0 read back as type 0, but they differ: 11 merely unchecks the type buttons,
    // while 0 also unchecks and disables the show-detection button.
    dock->setStructureType(11);
    for (QPushButton* b : dock->m_apStructureTypeButtons)
        EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(dock->getStructureType(), 0);
    EXPECT_TRUE(dock->m_pStructureShowButton->isChecked()) << "11 changes nothing else";
    dock->setStructureType(0);
    EXPECT_FALSE(dock->m_pStructureShowButton->isChecked());
    EXPECT_FALSE(dock->m_pStructureShowButton->isEnabled());

    spy->clear();
    // Five arguments for four class sliders: the leading 0.25 is not the first class's value, as
    // slider 0 reads 1.0. Setting values from code requests no recomputation.
    dock->setStructureSliderValues(0.25f, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(slider(0), 1.0f);
    EXPECT_EQ(spy->count(), 0);
}

// --- light effect

TEST_F(PPAssistantsTest, LightEffectDrivesTheEngineMode)
{
    EXPECT_EQ(RV_UI_GetTonemappingMultipleMode(), 0u);
    EXPECT_TRUE(dock->m_apTonemappingMultipleButtons[0]->isChecked());
    EXPECT_FALSE(dock->m_pTMEdgeProtectSlider->isVisibleTo(dock->m_pMultipleTonemappingArea));

    // A checkable button toggles off when clicked a second time, so the dock has to keep the
    // chosen one checked itself.
    dock->m_apTonemappingMultipleButtons[0]->click();
    EXPECT_TRUE(dock->m_apTonemappingMultipleButtons[0]->isChecked());
    EXPECT_EQ(spy->count(), 0) << "the chosen effect again recomputes nothing";

    dock->m_apTonemappingMultipleButtons[1]->click();
    dock->m_apTonemappingMultipleButtons[2]->click();
    EXPECT_EQ(RV_UI_GetTonemappingMultipleMode(), 2u);
    EXPECT_FALSE(dock->m_apTonemappingMultipleButtons[1]->isChecked());
    EXPECT_EQ(spy->count(), 2);
    EXPECT_TRUE(preset.m_bSharedSettingsChanged);

    // Mode 5 has no button, so button 0 is shown as checked while the engine still holds another
    // mode. Clicking button 0 must then count as a change: the dock decides by the engine mode,
    // not by which button looks checked.
    RV_UI_SetTonemappingMultipleMode(5);
    dock->setTonemappingMultipleButtonStateByMode();
    EXPECT_TRUE(dock->m_apTonemappingMultipleButtons[0]->isChecked());
    spy->clear();
    dock->m_apTonemappingMultipleButtons[0]->click();
    EXPECT_EQ(RV_UI_GetTonemappingMultipleMode(), 0u);
    EXPECT_EQ(spy->count(), 1);

    // Unchecking through setChecked() emits no clicked signal, which allows a state that clicking
    // does not lead to: no effect chosen at all.
    for (QPushButton* b : dock->m_apTonemappingMultipleButtons)
        b->setChecked(false);
    RV_UI_SetTonemappingMultipleMode(1);
    dock->setTonemappingMultipleModeByButtonState();
    EXPECT_EQ(RV_UI_GetTonemappingMultipleMode(), 1u) << "no button checked: the mode stays";

    dock->m_pTMEdgeProtectSlider->SetValueF(0.5f);
    dock->m_pTMEdgeProtectSlider->EmitValueUpdated();
    // Half way along the slider, 0.5^0.4 is about 0.7579, times 0.7 about 0.5305, which leaves
    // 0.4695. The fixed number on the next line also catches a mistake made in both the formula
    // here and the engine.
    EXPECT_NEAR(RV_UI_GetTMEdgeProtectExponent(), 1.0f - 0.7f * std::pow(0.5f, 0.4f), 1e-5f);
    EXPECT_NEAR(RV_UI_GetTMEdgeProtectExponent(), 0.4695f, 1e-4f);
    // This getter returns the slider position, not the exponent. SetUp saves that position because
    // TearDown restores it through the setter that takes a slider value.
    EXPECT_FLOAT_EQ(RV_UI_GetTMEdgeProtectExponentSlider(), 0.5f);
}

// --- SCA

TEST_F(PPAssistantsTest, SCAEntriesSetTheEngineModeAndBothSettingsBoxes)
{
    // The fixture does not save the adaptive luminance mode, which this test changes, so it is
    // handled here for the length of the test.
    const hdrtest::AdaptiveLumMode keepMode(0);
    HDROptionsWindow options(nullptr);
    const hdrtest::OptionsWindowDocksHost host(options);
    make();  // the area applies its entry to the settings window when built
    // The entries map to the two settings boxes as follows: 0 clears both, 1 checks the automatic
    // one, 2 checks both.
    EXPECT_EQ(dock->m_pSCAComboBox->currentIndex(), 1);
    EXPECT_TRUE(options.m_pLuminanceAutoCheckBox->isChecked());
    EXPECT_FALSE(options.m_pLuminanceAutoPerPixelCheckBox->isChecked());

    dock->m_pSCAComboBox->setCurrentIndex(2);
    EXPECT_EQ(RV_UI_GetAdaptiveLumPerPixelMode(), 4641);
    EXPECT_TRUE(options.m_pLuminanceAutoCheckBox->isChecked());
    EXPECT_TRUE(options.m_pLuminanceAutoPerPixelCheckBox->isChecked());
    EXPECT_EQ(spy->count(), 1);

    // QComboBox emits no index change when the index stays the same, so the count remains at one.
    dock->m_pSCAComboBox->setCurrentIndex(2);
    EXPECT_EQ(spy->count(), 1) << "the current entry again sends nothing";

    dock->m_pSCAComboBox->setCurrentIndex(0);
    EXPECT_EQ(RV_UI_GetAdaptiveLumPerPixelMode(), 0);
    EXPECT_FALSE(options.m_pLuminanceAutoCheckBox->isChecked());
    EXPECT_FALSE(options.m_pLuminanceAutoPerPixelCheckBox->isChecked());
    EXPECT_FALSE(dock->IsSCAViewOn());
}

// --- colour tones

TEST_F(PPAssistantsTest, ColourToneColours)
{
    // The hue runs from 0 to 1 round the colour circle, and the counter colour lies half a turn
    // away. Channels span 0.1 to 1.0: at 30 degrees green is half way up, 0.1 + 0.9 * 0.5 = 0.55.
    // Hue 1.0 wraps round to the same red as 0.0.
    struct
    {
        float hue;
        float main[3];
        float counter[3];
    } const cases[] = {
        {0.0f, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},
        {0.5f, {0.1f, 1.0f, 1.0f}, {1.0f, 0.1f, 0.1f}},
        {30.0f / 360.0f, {1.0f, 0.55f, 0.1f}, {0.1f, 0.55f, 1.0f}},
        {1.0f, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        dock->m_pColorTonesAngleSlider->SetValueF(c.hue);
        float m[3], k[3];
        dock->GetColorTonesColors(&m[0], &m[1], &m[2], &k[0], &k[1], &k[2]);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(m[i], c.main[i], 1e-5f) << c.hue << " main " << i;
            EXPECT_NEAR(k[i], c.counter[i], 1e-5f) << c.hue << " counter " << i;
        }
    }
    // Each output pointer may be null; a caller passes just the ones it needs.
    dock->GetColorTonesColors(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    float r, g, b;
    // Saturation 0 comes out almost grey, but a trace of the hue remains: red ends 0.013 above the
    // other two channels. At saturation 1 the result stays close to the input without matching it
    // exactly.
    dock->SaturateColorTones(1.0f, 0.1f, 0.1f, 0.0f, &r, &g, &b);
    EXPECT_NEAR(r, 0.586f, 1e-3f);
    EXPECT_NEAR(g, 0.573f, 1e-3f);
    EXPECT_NEAR(b, 0.573f, 1e-3f);
    dock->SaturateColorTones(1.0f, 0.1f, 0.1f, 1.0f, &r, &g, &b);
    EXPECT_NEAR(r, 0.991f, 1e-3f);
    EXPECT_NEAR(g, 0.097f, 1e-3f);
    // Black must stay black. The comparison would also fail on NaN, which a division by zero
    // brightness could produce.
    dock->SaturateColorTones(0.0f, 0.0f, 0.0f, 0.5f, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0.0f);
    dock->SaturateColorTones(1.0f, 0.5f, 0.1f, 0.5f, nullptr, &g, nullptr);
}

TEST_F(PPAssistantsTest, ColourTonePresetsAndReset)
{
    EXPECT_EQ(dock->GetColorTonesMode(), 0);
    EXPECT_FALSE(dock->m_pColorTonesResetButton->isEnabled());
    EXPECT_FALSE(dock->m_pColorTonesAngleSlider->isVisibleTo(dock->m_pColorTonesArea));
    EXPECT_EQ(dock->m_pColorTonesAngleSlider->GetValueInt(), 0);
    // Slider() is cast to the concrete bar type; another widget type would give null, and the
    // ASSERT then stops the test before the pointer is used.
    auto* inner = qobject_cast<HDRSliderBar*>(dock->m_pColorTonesAngleSlider->Slider());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->KeyInterval(), 400.0);

    // The mode is the button index plus one, since 0 means that no tone is chosen; button 7
    // therefore gives mode 8.
    dock->m_pColorTonesButtons[7]->click();
    EXPECT_EQ(dock->GetColorTonesMode(), 8);
    EXPECT_FLOAT_EQ(dock->GetColorTonesIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(dock->GetColorTonesSaturation(), 0.35f);
    EXPECT_FLOAT_EQ(dock->GetColorTonesAngle(), 0.0f);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_TRUE(dock->m_pColorTonesResetButton->isEnabled());
    EXPECT_TRUE(dock->m_pColorTonesAngleSlider->isVisibleTo(dock->m_pColorTonesArea));

    // Choosing another preset must release the first, so exactly one button remains checked.
    dock->m_pColorTonesButtons[1]->click();
    int checked = 0;
    for (QPushButton* b : dock->m_pColorTonesButtons)
        checked += b->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(dock->GetColorTonesMode(), 2);
    // The tolerance is one degree of the circle; 0.65 corresponds to 234 degrees.
    EXPECT_NEAR(dock->GetColorTonesAngle(), 0.65f, 1.0f / 360.0f);

    dock->m_pColorTonesResetButton->click();
    EXPECT_EQ(dock->GetColorTonesMode(), 0);
    EXPECT_FALSE(dock->m_pColorTonesResetButton->isEnabled());
    EXPECT_FALSE(dock->m_pColorTonesIntensitySlider->isVisibleTo(dock->m_pColorTonesArea));
    EXPECT_EQ(dock->GetColorTonesIntensity() + dock->GetColorTonesSaturation() + dock->GetColorTonesAngle(), 0.0f);
    // Three requests: two presets and the reset. Setting several sliders at once still makes one
    // request per click.
    EXPECT_EQ(spy->count(), 3);
}

// --- film types

TEST_F(PPAssistantsTest, FilmListRules)
{
    // Besides plain films the list holds an entry without the visible attribute and one with
    // version 201, which are both left out, while version 200 is accepted. Entries inside a nested
    // group are read too, and "Separator" anywhere in a name makes a separator.
    QByteArray xml = "<filmtypes>" + film("a", "visible=\"1\" grainstrength=\"0.35\" gradation=\"0.2\"") +
                     film("Separator") + film("b", "visible=\"1\" version=\"200\" brightness=\"0.7\"") +
                     film("hidden", "") + film("newer", "visible=\"1\" version=\"201\"") +
                     "<group>" + film("x Separator y") + film("c", "visible=\"1\" contrast=\"abc\"") + "</group>" +
                     "</filmtypes>";
    FilmList list(xml);
    // The capture has to exist before make(), because the list is read and reported while the dock
    // is built.
    hdrtest::DiagnosticsCapture capture(3);
    make();
    EXPECT_TRUE(capture.has("filmtypes: a, Separator, b, x Separator y, c, "));
    QComboBox* combo = dock->m_pFilmTypComboBox;
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("a"));
    EXPECT_TRUE(combo->itemText(1).isEmpty()) << "a separator line";
    // A separator row carries no film number. An invalid QVariant converts to 0, which would look
    // like film 0, so validity has to be checked before toInt().
    EXPECT_FALSE(combo->itemData(1).isValid());
    // Film numbers skip separators: b is in row 2 but is film 1, and c is in row 4 but is film 2.
    // GetFilmTypeRecord() takes the film number, not the row.
    EXPECT_EQ(combo->itemData(2).toInt(), 1);
    EXPECT_TRUE(combo->itemText(3).isEmpty());
    EXPECT_EQ(combo->itemData(4).toInt(), 2);
    float record[Dock::iFILMTYPE_VALUES];
    ASSERT_TRUE(dock->GetFilmTypeRecord(1, record));
    EXPECT_FLOAT_EQ(record[1], 0.7f);
    ASSERT_TRUE(dock->GetFilmTypeRecord(2, record));
    // Zero is not neutral for this value; the first film of the shipped list has 0.5 in the same
    // place.
    EXPECT_EQ(record[2], 0.0f) << "a malformed value reads as 0";
    EXPECT_FALSE(dock->GetFilmTypeRecord(3, record));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(spy->count(), 0) << "filling the list sends no change";

    // A worker gets no film choice from the widgets.
    int type = -7;
    float intensity = -1, grain = -1;
    QThread* worker = QThread::create([&] { dock->GetFilmTypeSelection(&type, &intensity, &grain); });
    worker->start();
    // The lambda works on this function's locals, and a running QThread must not be deleted, so
    // the thread has to finish before either is touched.
    worker->wait();
    delete worker;
    EXPECT_EQ(type, -7);
    EXPECT_TRUE(dock->GetFilmTypeSelection(&type, &intensity, &grain));
    EXPECT_EQ(type, 0);
}

// Each block has its own FilmList, whose destructor clears the path before the next block sets a
// new one.
TEST_F(PPAssistantsTest, FilmListLimitsAndDamage)
{
    {
        QByteArray xml = "<filmtypes>";
        for (int i = 0; i < 515; ++i)
            xml += film(QByteArray::number(i).constData());
        xml += "</filmtypes>";
        FilmList list(xml);
        make();
        // Of the 515 films, 0 to 511 are kept and the last three are dropped.
        EXPECT_EQ(dock->m_pFilmTypComboBox->count(), 512);
        EXPECT_EQ(dock->m_pFilmTypComboBox->itemText(511), QStringLiteral("511"));
    }
    {
        // The operator element is not closed, so the parser fails at the end tag. Film "a" comes
        // before the error but is not kept either.
        FilmList list("<filmtypes><operator visible=\"1\" name=\"a\"></filmtypes>");
        hdrtest::DiagnosticsCapture capture(3);
        make();
        EXPECT_EQ(dock->m_pFilmTypComboBox->count(), 0);
        bool reported = false;
        // rfind() with position 0 tests for a prefix. The column is left open because it depends
        // on where the parser notices the damage.
        for (const std::string& line : capture.texts())
            reported |= line.rfind("ERROR in filmtypes.xml: ", 0) == 0 && line.find(" at line 1 column ") != std::string::npos;
        EXPECT_TRUE(reported);
        // Starts at 5 so that the 0 below must have been written by the call.
        int type = 5;
        float intensity = 0, grain = 0;
        EXPECT_TRUE(dock->GetFilmTypeSelection(&type, &intensity, &grain));
        EXPECT_EQ(type, 0) << "an empty list reads as no film";
    }
    {
        FilmList list("");
        // The path now names a file that does not exist; the dock must still be built, with an
        // empty list.
        QFile::remove(list.path);
        make();
        EXPECT_EQ(dock->m_pFilmTypComboBox->count(), 0);
    }
}

TEST_F(PPAssistantsTest, FilmChoiceButtonsAndSliders)
{
    FilmList list("<filmtypes>" + film("none", "visible=\"1\" grainstrength=\"0.2\" gradation=\"0.5\"") +
                  film("grainy", "visible=\"1\" grainstrength=\"0.35\"") + "</filmtypes>");
    make();
    EXPECT_EQ(dock->m_pFilmTypGrainingSlider->GetValueInt(), 20);
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    // Moved silently off 100, so that the check below can show that choosing a film puts it back.
    dock->m_pFilmTypIntensitySlider->SetValueF(0.3f);

    dock->m_pFilmTypComboBox->setCurrentIndex(1);
    // Choosing a film resets several sliders but makes a single request.
    EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(dock->m_pFilmTypGrainingSlider->GetValueInt(), 35);
    EXPECT_EQ(dock->m_pFilmTypGrainingSlider->GetCenterValueInt(), 35);
    EXPECT_EQ(dock->m_pFilmTypIntensitySlider->GetValueInt(), 100);
    EXPECT_TRUE(dock->m_pFilmTypResetButton->isEnabled());
    EXPECT_EQ(preset.m_iFilmTyp, 1);
    EXPECT_TRUE(preset.m_bSharedSettingsChanged);

    // The before/after pair: the checked one again changes nothing.
    RV_UI_SetFilmTypeAfterPPMode(1);
    spy->clear();
    dock->m_pFilmTypPostButton->click();
    EXPECT_TRUE(dock->m_pFilmTypPostButton->isChecked());
    EXPECT_EQ(spy->count(), 0);
    dock->m_pFilmTypPreButton->click();
    EXPECT_TRUE(dock->m_pFilmTypPreButton->isChecked());
    EXPECT_FALSE(dock->m_pFilmTypPostButton->isChecked());
    EXPECT_EQ(RV_UI_GetFilmTypeAfterPPMode(), 0u);
    EXPECT_EQ(spy->count(), 1);

    dock->m_pFilmTypResetButton->click();
    EXPECT_EQ(dock->m_pFilmTypComboBox->currentIndex(), 0);
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    EXPECT_EQ(preset.m_iFilmTyp, 0);
    spy->clear();
    dock->m_pFilmTypPostButton->click();
    // The choice is still stored in the engine, ready for when a film is selected.
    EXPECT_EQ(RV_UI_GetFilmTypeAfterPPMode(), 1u);
    EXPECT_EQ(spy->count(), 0) << "without a film nothing is recomputed";

    // A preset that becomes current takes the dock's film and grey settings.
    dock->m_pFilmTypComboBox->setCurrentIndex(1);
    dock->m_apGreyFilterButtons[1]->click();
    CPostProcessing other;
    dock->SetCurrentPostProcessing(&other);
    EXPECT_EQ(other.m_iFilmTyp, 1);
    EXPECT_FLOAT_EQ(other.GetGreyScaleColor(), 0.0f);
    // Filter 1 puts the intensity slider at 100, which the preset holds as about a third; the
    // tolerance is one part in 300.
    EXPECT_NEAR(other.GetGreyScaleSaturation(), 0.333f, 1.0f / 300.0f);
    // The local preset ends with this function, before TearDown destroys the dock, so the dock
    // must be pointed back at the fixture's preset.
    dock->SetCurrentPostProcessing(&preset);
}

// Not built on the fixture, so it creates its own home, parent and dock.
TEST(PPAssistantsFilmList, TheShippedListIsItsTableAndStartsWithNoFilm)
{
    QFile table(hdrtest::sourcePath(QStringLiteral("tools/filmtypegen/filmtypes.table")));
    QFile shipped(hdrtest::sourcePath(QStringLiteral("resources/settings/filmtypes.xml")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString error;
    // The comparison is byte for byte, so an edit to the table without regenerating the list fails
    // here, and so does an edit to the list alone.
    EXPECT_EQ(HDRFilmTypeGen::Generate(QString::fromUtf8(table.readAll()), &error), shipped.readAll())
        << "regenerate resources/settings/filmtypes.xml with hdrfilmtypegen";
    EXPECT_TRUE(HDRFilmTypeGen::Generate(QStringLiteral("film a | 1 2 3"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    hdrtest::TempHome home;
    QWidget parent;
    // The path matters just while the dock is built, so it is cleared again straight after.
    Dock::SetFilmTypesPath(shipped.fileName());
    Dock dock(QStringLiteral("Expertenmodus"), &parent);
    Dock::SetFilmTypesPath(QString());
    ASSERT_GE(dock.m_iFilmTypeCount, 10);
    float record[Dock::iFILMTYPE_VALUES];
    ASSERT_TRUE(dock.GetFilmTypeRecord(0, record));
    // The record of the first film, which stands for no film. The neutral value differs by
    // position, so a zeroed record would not be neutral.
    const float neutral[Dock::iFILMTYPE_VALUES] = {0, 0.5f, 0.5f, 0, 0.5f, 0.36f, 0.2f, 0.3f, 0.5f,
                                                   0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0};
    for (int f = 0; f < Dock::iFILMTYPE_VALUES; ++f)
        EXPECT_FLOAT_EQ(record[f], neutral[f]) << f;
    bool separator = false;
    for (int i = 0; i < dock.m_pFilmTypComboBox->count(); ++i)
        separator |= dock.m_pFilmTypComboBox->itemText(i).isEmpty();
    EXPECT_TRUE(separator) << "colour and black-and-white films are apart";
}

// --- grey conversion

TEST_F(PPAssistantsTest, GreyFilterTable)
{
    // The middle, 0.5, is position 180 of the hue slider and means no filter.
    EXPECT_FLOAT_EQ(dock->m_pGreyHueSlider->GetValueF(), 0.5f);
    EXPECT_FALSE(dock->m_pGreyResetButton->isEnabled());
    struct
    {
        int button;  // -1 the reset button
        int hue;     // slider positions
        int intensity;
        // Button 0 and the reset button both lead back to hue 180 and intensity 0. Filter 1 is
        // chosen again before the last row so that the reset has something to undo.
        bool reset;
    } const table[] = {{1, 0, 100, true},   {2, 30, 100, true},  {3, 60, 100, true}, {4, 120, 100, true},
                       {5, 180, 100, true}, {6, 240, 100, true}, {7, 300, 100, true}, {0, 180, 0, false},
                       {1, 0, 100, true},   {-1, 180, 0, false}};
    int requests = 0;
    for (const auto& row : table)
    {
        QPushButton* b = row.button < 0 ? dock->m_pGreyResetButton : dock->m_apGreyFilterButtons[row.button];
        // click() does nothing on a disabled button, and the row's request would then be missing
        // from the count.
        b->setEnabled(true);
        b->click();
        EXPECT_EQ(dock->m_pGreyHueSlider->GetValueInt(), row.hue) << row.button;
        EXPECT_EQ(dock->m_pGreyIntensitySlider->GetValueInt(), row.intensity) << row.button;
        EXPECT_EQ(dock->m_pGreyResetButton->isEnabled(), row.reset) << row.button;
        EXPECT_EQ(spy->count(), ++requests) << row.button;
        EXPECT_FLOAT_EQ(preset.GetGreyScaleColor(), dock->m_pGreyHueSlider->GetValueF());
    }

    // The hue alone away from the middle counts as a filter.
    dock->m_pGreyHueSlider->SetValueInt(200);
    dock->m_pGreyHueSlider->EmitValueUpdated();
    EXPECT_TRUE(dock->m_pGreyResetButton->isEnabled());

    // Seeded with 0 so that each 0.5 must come from the call; the values are the same 0.5 although
    // the hue is off centre.
    std::vector<float> out(8, 0.0f);
    dock->GetFarbSpektrumColorValues(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7]);
    for (float v : out)
        EXPECT_EQ(v, 0.5f);
}

// --- modes

TEST_F(PPAssistantsTest, OnlyLightEffectAndSCAShowInTheFinishMode)
{
    parent.show();
    dock->show();
    dock->SetupDockWidgetByMode();
    EXPECT_TRUE(dock->m_pMultipleTonemappingArea->isVisibleTo(dock.get()));
    EXPECT_TRUE(dock->m_pSCAArea->isVisibleTo(dock.get()));
    for (QWidget* hidden : {dock->m_pStructureArea, dock->m_pColorTonesArea, dock->m_pFilmTypeArea,
                            dock->m_pGreyConversionArea})
        EXPECT_FALSE(hidden->isVisibleTo(dock.get())) << hidden->objectName().toStdString();
    // Leaving the finish mode reverses the picture for the light effect and SCA areas, which are
    // then hidden.
    dock->m_pExpertModeButton->click();
    EXPECT_FALSE(dock->m_pMultipleTonemappingArea->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pSCAArea->isVisibleTo(dock.get()));
}
