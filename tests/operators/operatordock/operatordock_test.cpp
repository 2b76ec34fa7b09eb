// The merge operator dock: the shipped merge catalogue and its reader's
// gates, the kernel name and parameter block, resetting, the merge presets
// and smoothing grades, the fusion and black-and-white controls, the
// automatic compression buttons, the dynamic-range label and the project
// section.
#include "tests/support/currentseries_hosts.h"
#include "operators/hdroperatordockwidget.h"

#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "tests/support/diagnostics_capture.h"
#include "widgets/hdrslider.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Each slot owns a fixed run of iSLOT_FLOATS floats and its value sits in the first of them. The
// expected indices below are therefore slot times 256: slot 2 is 512, slot 3 is 768 and slot 4 is
// 1024.
constexpr int kBlock = HDROperatorDockWidget::iSLOTS * HDROperatorDockWidget::iSLOT_FLOATS;

// A dock whose automatic compression buttons measure a picture the test gives.
class Dock : public HDROperatorDockWidget
{
public:
    // All docks here are given the same global record, so what one dock writes is still there for
    // the next. Tests that change the record therefore assign a default SHDROperatorDockState at
    // their end.
    Dock() : HDROperatorDockWidget(QStringLiteral("HDR Algorithmen"), nullptr, &g_sHDROperatorDockState) {}
    std::vector<unsigned short> picture;
    int width = 0, height = 0;
    QStringList counted;

protected:
    // Stands in for the merged image. The test must set width, height and picture together, with
    // three samples per pixel, because the sizes are reported without being checked against the
    // vector.
    const unsigned short* ActualHDRBuffer(int* w, int* h) const override
    {
        *w = width;
        *h = height;
        // An empty vector's data() need not be null, so the case without a merged image has to be
        // returned as an explicit nullptr.
        return picture.empty() ? nullptr : picture.data();
    }
    // The overridden method is const, yet the call has to be recorded. The cast is valid because
    // the tests create their docks as non-const objects.
    void CountUsage(const QString& key) const override { const_cast<Dock*>(this)->counted << key; }
};

// A dock built from a catalogue text of the test's own.
struct CatalogueScope
{
    // Create this before the Dock that is to read it, since the dock builds its pages from the
    // catalogue in its constructor. A constructor cannot use the ASSERT macros, which return from
    // the function, so a failed open is only recorded.
    explicit CatalogueScope(const QByteArray& xml)
    {
        path = dir.filePath(QStringLiteral("merge.xml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        // Closing flushes the buffered text; a dock created next would otherwise risk reading an
        // incomplete catalogue.
        f.close();
        HDROperatorDockWidget::SetCataloguePath(path);
    }
    // The catalogue path is static and outlasts this object, while the temporary directory is
    // deleted with it. Clearing the path keeps later docks from looking for a file that is gone.
    ~CatalogueScope() { HDROperatorDockWidget::SetCataloguePath(QString()); }
    QTemporaryDir dir;
    QString path;
};

std::vector<float> block(const HDROperatorDockWidget& dock)
{
    // Prefilled with -1 so that a float GetParameterValues leaves unwritten shows up as a mismatch
    // against the expected 0 instead of passing by luck.
    std::vector<float> b(kBlock, -1.0f);
    dock.GetParameterValues(b.data());
    return b;
}

// Every float of the block is zero except the given ones.
void expectBlock(const HDROperatorDockWidget& dock, const std::vector<std::pair<int, float>>& expected)
{
    // The comparison is exact, so a slider's fraction has to arrive as the same float as the
    // literal: 0.1f has to be 0.1f, not merely close to it.
    const std::vector<float> b = block(dock);
    std::vector<float> want(kBlock, 0.0f);
    for (const auto& [index, value] : expected)
        want[size_t(index)] = value;
    // ASSERT ends this helper at the first wrong float, which avoids a flood of messages, but it
    // does not end the calling test.
    for (int i = 0; i < kBlock; ++i)
        ASSERT_EQ(b[size_t(i)], want[size_t(i)]) << "at " << i;
}

// The row is the operator's place in the list, the slot the parameter's place in the catalogue
// document. The result is null for a parameter that has no slider, so callers may dereference it
// only for slots known to be shown.
HDRSlider* slider(const HDROperatorDockWidget& dock, int row, int slot)
{
    return dock.m_pppParameterSliders[row][slot];
}

// Walks the layout, so the names come in the order seen on the page and not in slot order. Layout
// items that hold no slider fail the cast and are skipped.
QStringList pageSliderNames(const HDROperatorDockWidget& dock, int row)
{
    QStringList names;
    QLayout* layout = dock.m_pOperatorStackedWidget->widget(row)->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto* s = qobject_cast<HDRSlider*>(layout->itemAt(i)->widget()))
            names << s->GetName();
    return names;
}

// One user step on the slider, as a key press or a click in the groove gives.
void userMove(HDRSlider* s)
{
    // Goes through the slider's own action handling, so the dock reacts as it does to a user.
    // Tests that call SetValueF or SetValueInt instead trigger the follow-up step themselves where
    // they need it.
    s->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
}
}  // namespace

TEST(OperatorDock, ShippedCatalogueListsNineOperatorsWithTheirPages)
{
    Dock dock;
    // ASSERT, because the loops below take item pointers for nine rows and would dereference null
    // if there were fewer.
    ASSERT_EQ(dock.m_uiOperatorCount, 9u);
    EXPECT_EQ(dock.m_pOperatorListWidget->count(), 9);
    EXPECT_EQ(dock.m_pOperatorListWidget->height(), 180);
    EXPECT_EQ(dock.m_pOperatorListWidget->width(), 282);
    const char* kernels[9] = {"RV_calcPixelHDRaverage",    "RV_calcPixelFastHDRentropy", "RV_calcPixelFastHDRdistance",
                              "RV_calcPixelFastHDRrgrbgb", "RV_calcPixelHDRlumentropy",  "RV_calcPixelHDRlumrgb",
                              "RV_calcPixelHDRlinear",     "RV_calcPixelHDRdetail",      "RV_calcPixelHDRrgbdetail"};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(dock.m_pOperatorListWidget->item(r)->data(Qt::UserRole).toString(), QLatin1String(kernels[r]));
    // German names come through untranslated and intact.
    EXPECT_EQ(dock.GetOperatorName(7), QStringLiteral("Luminanz-Schärfe"));
    EXPECT_EQ(dock.m_pOperatorStackedWidget->count(), 9);

    // Slots follow the document, places on the page follow "order".
    EXPECT_EQ(pageSliderNames(dock, 0), QStringList{QStringLiteral("Entrauschung")});
    EXPECT_EQ(pageSliderNames(dock, 1),
              (QStringList{QStringLiteral("Entrauschung"), QStringLiteral("Glättung"), QStringLiteral("Nacht-Tag")}));
    EXPECT_EQ(pageSliderNames(dock, 2), (QStringList{QStringLiteral("Entrauschung"), QStringLiteral("Glättung"),
                                                     QStringLiteral("Nacht-Tag"), QStringLiteral("Halo-Anpassung")}));
    // On row 1 the page shows slots 2, 4 and 3 in that order. Mixing up slot and page position
    // would send a slider's value to the wrong place in the parameter block.
    EXPECT_EQ(slider(dock, 1, 2)->GetName(), QStringLiteral("Entrauschung"));
    EXPECT_EQ(slider(dock, 1, 4)->GetName(), QStringLiteral("Glättung"));
    EXPECT_EQ(slider(dock, 1, 3)->minimum(), -360);
    EXPECT_EQ(slider(dock, 1, 3)->maximum(), 360);
    // The hidden parameter still uses up slot 0, which is why the visible ones begin at slot 1 or
    // later.
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(slider(dock, r, 0), nullptr) << "row " << r;  // "Radius" is never shown
    // The averaging operator has no slot 4, the slot that holds the smoothing value. Its smoothing
    // list is disabled for that reason in the preset test below.
    EXPECT_EQ(slider(dock, 0, 4), nullptr);

    // Start: row 0, preset entry 4 not yet applied, no smoothing choices.
    EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), 0);
    EXPECT_EQ(dock.m_pPresetComboBox->count(), 28);
    EXPECT_EQ(dock.m_pPresetComboBox->itemText(27), QStringLiteral("HDR Preset rgbDetail sehr weich"));
    // Entry 4 belongs to row 1 although row 0 is current. The two agree only after ResetAllValues
    // or ResetPreset.
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 4);
    EXPECT_EQ(dock.m_pSmoothingComboBox->count(), 0);
    EXPECT_TRUE(dock.m_pOperatorGroupBox->title().isEmpty());
    // isHidden() reports an explicit hide. The dock is never shown here, so isVisible() would be
    // false for all of its children and prove nothing.
    EXPECT_TRUE(dock.m_pPresetGroupBox->isHidden());
    EXPECT_TRUE(dock.m_pSigmoidGroupBox->isHidden());
    EXPECT_FALSE(dock.m_pBWGroupBox->isHidden());
    EXPECT_EQ(g_pHDROperatorDockWidget, &dock);
}

TEST(OperatorDock, ResetAllValuesSelectsEntropyWithItsDefaults)
{
    Dock dock;
    // Moves a row slider and the compression slider off their defaults, so that the reset has
    // something to undo.
    slider(dock, 1, 4)->SetValueF(0.9f);
    dock.m_pSigmoidSlider->SetValueF(0.1f);
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    dock.ResetAllValues();

    EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), 1);
    EXPECT_EQ(dock.m_pOperatorStackedWidget->currentIndex(), 1);
    EXPECT_EQ(dock.GetKernelName(), QStringLiteral("RV_calcPixelFastHDRentropy"));
    // Slot 3 runs from -360 to 360, so its default 0 is the fraction (0 + 360) / 720 = 0.5. Slot 4
    // stands at 50 of 100, also 0.5. The block carries fractions, not slider values.
    expectBlock(dock, {{768, 0.5f}, {1024, 0.5f}});
    EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QStringLiteral("weich"));
    EXPECT_EQ(dock.m_pOperatorGroupBox->title(), QStringLiteral("Entropie"));
    EXPECT_EQ(dock.m_pSmoothingGroupBox->title(), QStringLiteral("Entropie Glättung"));
    EXPECT_FLOAT_EQ(dock.m_pSigmoidSlider->GetValueF(), 0.5f);
    // The control and the shared record have to agree, since the merge reads the record and not
    // the slider.
    EXPECT_FLOAT_EQ(g_sHDROperatorDockState.m_fSigmoidSlider, 0.5f);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 4);  // the defaults match "Entropie weich"
    EXPECT_FALSE(dock.IsChangedToPreset());

    // Called again on row 1 the smoothing list follows the reset values too.
    slider(dock, 1, 4)->SetValueF(0.25f);
    dock.updateSmoothingComboBox();
    ASSERT_EQ(dock.m_pSmoothingComboBox->currentText(), QStringLiteral("normal"));
    dock.ResetAllValues();
    EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QStringLiteral("weich"));
}

TEST(OperatorDock, PresetsSetTheirOperatorAndSlots)
{
    struct Case
    {
        // Looked up by exact text in the preset list, so a changed spelling on either side makes
        // the lookup fail.
        const char* preset;
        int row;
        // Pairs of float index and fraction, the index being slot times 256; whatever is not
        // listed has to be zero.
        std::vector<std::pair<int, float>> block;
        // The same slot 4 value can carry different names. At 1.0 row 8 reads "sehr weich", while
        // rows 1 and 2 read "individuell" because their softest grade is 0.75.
        const char* smoothing;
        bool smoothingEnabled;
    };
    const Case cases[] = {
        {"HDR Preset Durchschintt", 0, {{512, 0.2f}}, "individuell", false},
        {"HDR Preset Entropie sehr weich", 1, {{512, 0.1f}, {768, 0.5f}, {1024, 1.0f}}, "individuell", true},
        {"HDR Preset LumDist sehr weich", 2, {{256, 0.5f}, {512, 0.1f}, {768, 0.5f}, {1024, 1.0f}}, "individuell", true},
        {"HDR Preset LumDist normal", 2, {{256, 0.5f}, {768, 0.5f}, {1024, 0.25f}}, "normal", true},
        {"HDR Preset Farbmix scharf", 3, {{256, 0.2f}, {768, 0.5f}, {1024, 0.25f}}, "normal", true},
        {"HDR Preset rgbDetail sehr weich", 8, {{512, 0.1f}, {768, 0.5f}, {1024, 1.0f}}, "sehr weich", true},
    };
    // Entry 4 must stay out of this table: ResetAllValues already leaves it chosen, and setting
    // the current index again emits no change, so nothing would be applied.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        Dock dock;
        dock.ResetAllValues();
        // Created after the reset so that signals from the reset are not counted as the preset's.
        QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
        const int index = dock.m_pPresetComboBox->findText(QString::fromUtf8(c.preset));
        // Rules out both -1, when the text is not found, and entry 0, the custom entry that
        // applies nothing.
        ASSERT_GT(index, 0);
        dock.m_pPresetComboBox->setCurrentIndex(index);
        EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), c.row);
        expectBlock(dock, c.block);
        EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QString::fromUtf8(c.smoothing));
        EXPECT_EQ(dock.m_pSmoothingComboBox->isEnabled(), c.smoothingEnabled);
        // Applying a preset moves sliders, and a slider moved by the user drops the list to entry
        // 0. The dock must not take its own moves for user changes.
        EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), index);  // the preset stays chosen
        EXPECT_FALSE(dock.IsChangedToPreset());
        // A lower bound on purpose: one preset can change the row and several sliders, and the
        // number of updates that causes is not fixed here.
        EXPECT_GE(updated.count(), 1);
    }
}

TEST(OperatorDock, PresetListFollowsTheSliders)
{
    Dock dock;
    dock.ResetAllValues();
    dock.m_pPresetComboBox->setCurrentIndex(2);  // "Entropie scharf"
    ASSERT_EQ(dock.m_pPresetComboBox->currentIndex(), 2);

    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    HDRSlider* denoise = slider(dock, 1, 2);
    const int before = denoise->GetValueInt();
    // One step has to cause exactly one update and drop the preset to the custom entry. The value
    // check after it guards against a slider already at its end, where a step would change
    // nothing.
    userMove(denoise);
    ASSERT_NE(denoise->GetValueInt(), before);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(updated.count(), 1);

    // Moving it back does not bring the preset back.
    denoise->SetValueInt(before);
    denoise->EmitValueUpdated();
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);

    // Setting the current entry again applies nothing; ResetPreset applies entry 4.
    updated.clear();
    dock.m_pPresetComboBox->setCurrentIndex(0);
    EXPECT_EQ(updated.count(), 0);
    // Puts slot 3 off its default so that the block check proves ResetPreset writes the sliders
    // again and does not merely select entry 4. The list stands at 0 here, so going to 4 is a real
    // change.
    slider(dock, 1, 3)->SetValueF(0.9f);
    dock.ResetPreset();
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 4);
    expectBlock(dock, {{768, 0.5f}, {1024, 0.5f}});
    EXPECT_EQ(slider(dock, 1, 3)->GetValueInt(), 0);
}

TEST(OperatorDock, SmoothingGradesSetSlotFourOnly)
{
    struct Case
    {
        int row;
        // The slot 4 fraction that the softest grade sets. It depends on the operator: 0.75 on
        // rows 1 and 2, 1.0 on rows 3 and 8.
        float veryWeak;
    };
    for (const Case& c : {Case{1, 0.75f}, Case{2, 0.75f}, Case{3, 1.0f}, Case{8, 1.0f}})
    {
        SCOPED_TRACE(c.row);
        Dock dock;
        dock.ResetAllValues();
        dock.m_pOperatorListWidget->setCurrentRow(c.row);
        // Created after the row change, so the count below covers the grade alone.
        QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
        // Kept to show that a grade leaves the neighbouring slot untouched, unlike a preset, which
        // sets several slots.
        const float denoise = slider(dock, c.row, 2)->GetValueF();
        dock.m_pSmoothingComboBox->setCurrentIndex(4);  // "sehr weich"
        EXPECT_FLOAT_EQ(slider(dock, c.row, 4)->GetValueF(), c.veryWeak);
        EXPECT_EQ(slider(dock, c.row, 2)->GetValueF(), denoise);
        EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
        EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), c.row);  // the custom entry applies nothing
        EXPECT_EQ(updated.count(), 1);
    }

    // 50 on a 0..100 slider shows "weich", 55 "individuell".
    Dock dock;
    dock.ResetAllValues();
    // 50 of 100 is 0.5, the value of the grade "weich". 55 gives 0.55, which matches no grade, so
    // the list falls back to the custom text instead of the nearest grade.
    for (const auto& [value, text] : {std::pair<int, const char*>{50, "weich"}, {55, "individuell"}})
    {
        slider(dock, 1, 4)->SetValueInt(value);
        dock.updateSmoothingComboBox();
        EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QString::fromUtf8(text));
    }
}

TEST(OperatorDock, ResetOfOneOperatorByDoubleClickAndContextMenu)
{
    Dock dock;
    dock.ResetAllValues();
    // Both rows are disturbed, so each reset can be seen to reach its own row.
    slider(dock, 1, 4)->SetValueF(0.1f);
    slider(dock, 2, 4)->SetValueF(0.1f);
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);

    dock.itemDoubleClicked(dock.m_pOperatorListWidget->item(1));
    EXPECT_FLOAT_EQ(slider(dock, 1, 4)->GetValueF(), 0.5f);
    EXPECT_EQ(updated.count(), 1);

    // The context menu resets the row under the pointer, not the current one.
    dock.m_pOperatorListWidget->m_pListWidgetItem = dock.m_pOperatorListWidget->item(2);
    dock.m_pOperatorListWidget->m_pResetAction->trigger();
    EXPECT_FLOAT_EQ(slider(dock, 2, 4)->GetValueF(), 0.5f);
    EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), 1);
    EXPECT_EQ(updated.count(), 2);

    // Hovering an item gives the list the operator's tool tip.
    EXPECT_TRUE(dock.m_pOperatorListWidget->toolTip().isEmpty());
    dock.listItemEntered(dock.m_pOperatorListWidget->item(1));
    EXPECT_EQ(dock.m_pOperatorListWidget->toolTip(),
              QStringLiteral("<H3><p>tooltip RV_calcPixelFastHDRentropy</p></H3><p></p>"));
}

TEST(OperatorDock, CatalogueGates)
{
    // The name is built from the order, so "P1" in slot 0 shows at once that slot and page
    // position differ. The default is written as a fraction of the range, not as a slider value.
    auto param = [](const char* visible, const char* order, const char* extra = "") {
        return QByteArray("<parameter visible=\"") + visible + "\" order=\"" + order +
               "\" type=\"slider\" style=\" \" tooltip=\"t\" name=\"P" + order +
               "\" low=\"a\" high=\"b\" unit=\"%\" min=\"0\" max=\"100\" default=\"0.01\" grating=\"0.0\"" + extra +
               "/>";
    };
    QByteArray eleven;
    // The orders run from 0 to 10, one more than there are slots. The number's temporary
    // QByteArray lives until the call has returned, so the pointer passed to param stays valid
    // while it is used.
    for (int i = 0; i < 11; ++i)
        eleven += param("1", QByteArray::number(i));
    // One gate per operator. A has the highest version still accepted, 200, and B is one above it.
    // C writes its visibility as "true" instead of "1", D is invisible, and E has a version that
    // is no number but is still let in. Only A and E remain.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operators>"
        "<operator visible=\"1\" version=\"200\" name=\"A\" kernel=\"kA\">" +
        param("1", "1") + param("1", "0") + param("0", "2") + param("1", "7") + param("1", "-1") +
        "</operator>"
        "<operator visible=\"1\" version=\"201\" name=\"B\" kernel=\"kB\">" + param("1", "0") + "</operator>"
        "<operator visible=\"true\" version=\"0\" name=\"C\" kernel=\"kC\">" + param("1", "0") + "</operator>"
        "<operator visible=\"0\" version=\"0\" name=\"D\" kernel=\"kD\">" + param("1", "0") + "</operator>"
        "<operator visible=\"1\" version=\"x\" name=\"E\" kernel=\"kE\">" + eleven + "</operator>"
        "</operators>";
    CatalogueScope scope(xml);
    Dock dock;
    ASSERT_EQ(dock.m_uiOperatorCount, 2u);
    EXPECT_EQ(dock.m_pOperatorListWidget->item(0)->data(Qt::UserRole).toString(), QStringLiteral("kA"));
    EXPECT_EQ(dock.m_pOperatorListWidget->item(1)->data(Qt::UserRole).toString(), QStringLiteral("kE"));
    EXPECT_EQ(dock.m_pOperatorListWidget->height(), 54);

    // Slot = document position; invisible, out-of-range and negative orders get none.
    ASSERT_NE(slider(dock, 0, 0), nullptr);
    ASSERT_NE(slider(dock, 0, 1), nullptr);
    EXPECT_EQ(slider(dock, 0, 2), nullptr);
    EXPECT_EQ(slider(dock, 0, 3), nullptr);
    EXPECT_EQ(slider(dock, 0, 4), nullptr);
    EXPECT_EQ(pageSliderNames(dock, 0), (QStringList{QStringLiteral("P0"), QStringLiteral("P1")}));
    // "0.0" as grating is quantum 1; default 0.01 on 0..100 is the value 1.
    EXPECT_EQ(slider(dock, 0, 0)->Quantum(), 1u);
    EXPECT_EQ(slider(dock, 0, 0)->GetValueInt(), 1);
    EXPECT_EQ(slider(dock, 0, 0)->GetCenterValueInt(), 1);

    // Eleven parameters: the first ten have slots, the eleventh none.
    for (int k = 0; k < 10; ++k)
        EXPECT_NE(slider(dock, 1, k), nullptr) << k;
    EXPECT_EQ(pageSliderNames(dock, 1).size(), 10);

    // Two operators offer only the presets of rows 0 and 1.
    EXPECT_EQ(dock.m_pPresetComboBox->count(), 6);
}

TEST(OperatorDock, CatalogueThatDoesNotParseLeavesTheDockEmpty)
{
    // The operator element is still open when the closing tag of the root arrives on the fourth
    // line, which is where the parser has to report the error.
    CatalogueScope scope("<?xml version=\"1.0\"?>\n<operators>\n  <operator name=\"A\">\n</operators>\n");
    // Has to exist before the dock, because the catalogue is read and the error reported during
    // construction.
    hdrtest::DiagnosticsCapture capture;
    Dock dock;
    bool found = false;
    // rfind with position 0 tests for a prefix. The line number is checked but the column is left
    // open, as its exact value is up to the parser.
    for (const std::string& line : capture.texts())
        if (line.rfind("ERROR in HDROperators.xml: ", 0) == 0 && line.find(" at line 4 column ") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(dock.m_uiOperatorCount, 0u);
    EXPECT_EQ(dock.m_pOperatorListWidget->count(), 0);
    EXPECT_EQ(dock.m_pOperatorStackedWidget->count(), 0);
    // The custom entry stays even when there is no operator to offer presets for.
    EXPECT_EQ(dock.m_pPresetComboBox->count(), 1);
    EXPECT_TRUE(dock.GetKernelName().isEmpty());
    // Without an operator the block must still be written in full with zeros; the -1 prefill would
    // reveal a skipped write.
    expectBlock(dock, {});

    // Nothing to select, reset or apply; nothing breaks.
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    dock.ResetAllValues();
    dock.ResetPreset();
    // Called directly, because a list with a single entry cannot select index 4 through the
    // control. The index must not lead to a row that does not exist.
    dock.comboBoxIndexChanged(0);
    dock.comboBoxIndexChanged(4);
    EXPECT_EQ(updated.count(), 0);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    // Saving and loading have no expectation of their own; they have to get through with no rows
    // and no sliders to visit.
    dock.SaveProject(settings, QString());
    dock.LoadProject(settings, QString());
}

TEST(OperatorDock, FusionAndBlackWhiteControls)
{
    Dock dock;
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);

    dock.m_pFusionComboBox->setCurrentIndex(1);
    EXPECT_EQ(forced.count(), 1);
    // Brings the two mode buttons and the metric controls in line with the list's index. The test
    // calls it itself after changing the list.
    dock.SetHdrFusionButtonState();
    EXPECT_FALSE(dock.m_pHDRMode1Button->isChecked());
    EXPECT_TRUE(dock.m_pHDRMode2Button->isChecked());
    EXPECT_FALSE(dock.m_pFusionMetricComboBox->isHidden());
    EXPECT_FALSE(dock.m_pFusionMetricLabel->isHidden());
    EXPECT_TRUE(dock.m_pFusionGroupBox->isHidden());

    // The button works through the list: it sets index 0, and that change forces the merge. This
    // is why a second press at index 0 forces none.
    dock.m_pHDRMode1Button->click();
    EXPECT_EQ(dock.m_pFusionComboBox->currentIndex(), 0);
    EXPECT_EQ(forced.count(), 2);
    EXPECT_TRUE(dock.m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(dock.m_pHDRMode2Button->isChecked());
    EXPECT_TRUE(dock.m_pFusionMetricComboBox->isHidden());
    // Pressed again at index 0: the states are set, no merge is forced.
    dock.m_pHDRMode1Button->click();
    EXPECT_EQ(forced.count(), 2);
    EXPECT_TRUE(dock.m_pHDRMode1Button->isChecked());

    // The black-and-white point and the depth-map inversion reach the merge's record.
    ASSERT_TRUE(g_sHDROperatorDockState.m_bBWMode);
    dock.m_pBWCheckBox->click();
    EXPECT_FALSE(g_sHDROperatorDockState.m_bBWMode);
    EXPECT_EQ(forced.count(), 3);
    dock.m_pDepthmapInvertButton->click();
    EXPECT_TRUE(g_sHDROperatorDockState.m_bDepthmapInvert);
    EXPECT_EQ(forced.count(), 4);

    dock.SetDepthmapGroupboxVisible(true);
    // The group stays hidden even though the call asked for it to be visible.
    EXPECT_TRUE(dock.m_pDepthmapGroupBox->isHidden());
    g_sHDROperatorDockState = SHDROperatorDockState();
}

TEST(OperatorDock, AutomaticCompressionMeasuresTheMergedImage)
{
    struct Case
    {
        // A pointer to member, so that the table can name a button before the dock that owns it
        // exists; each case builds a fresh dock.
        QPushButton* HDROperatorDockWidget::*button;
        // The picture is uniformly about half of the 16-bit range, 32768 of 65535. The three
        // values equal 0.5 raised to 2.2, to 6 and to 0.5, which gives 0.2176, 0.0156 and 0.7071.
        float expected;
        const char* counter;
    };
    const Case cases[] = {
        {&HDROperatorDockWidget::m_pSigmoidOptimalButton, 0.2176f, "m_iHDRDynamicOptimalUsed"},
        {&HDROperatorDockWidget::m_pSigmoidDarkButton, 0.0156f, "m_iHDRDynamicHighUsed"},
        {&HDROperatorDockWidget::m_pSigmoidBrightButton, 0.7071f, "m_iHDRDynamicCompressedUsed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.counter);
        Dock dock;
        dock.width = 16;
        dock.height = 8;
        // 16 by 8 pixels with three samples each, 384 in all, to match the width and height
        // reported to the dock.
        dock.picture.assign(size_t(16 * 8 * 3), 32768);
        QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
        (dock.*c.button)->click();
        // The slider's steps are 1/200 of the range.
        EXPECT_NEAR(dock.m_pSigmoidSlider->GetValueF(), c.expected, 0.006f);
        EXPECT_EQ(forced.count(), 2);  // the picture does not change: the second pass ends it
        // One press counts once, although it takes two passes.
        EXPECT_EQ(dock.counted, QStringList{QLatin1String(c.counter)});
        EXPECT_FLOAT_EQ(g_sHDROperatorDockState.m_fSigmoidSlider, dock.m_pSigmoidSlider->GetValueF());
    }

    // Without a merged image: fraction 1 after two passes.
    Dock dock;
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    dock.m_pSigmoidOptimalButton->click();
    EXPECT_FLOAT_EQ(dock.m_pSigmoidSlider->GetValueF(), 1.0f);
    EXPECT_EQ(forced.count(), 2);
    g_sHDROperatorDockState = SHDROperatorDockState();
}

TEST(OperatorDock, DynamicRangeLabel)
{
    // Declared first so that it is destroyed last, after the series and the dock.
    const hdrtest::CurrentSeriesHosts hosts;
    Dock dock;
    ASSERT_EQ(g_pExposureSeries, nullptr);
    dock.UpdateHDRContrastLabel();
    EXPECT_TRUE(dock.m_pHDRContrastLabel->text().isEmpty());  // no series: unchanged

    // The series is never handed to the dock. Creating it is enough for the label to change, as
    // the dock finds it through the global pointer checked above.
    auto series = std::make_unique<CExposureSeries>();
    dock.UpdateHDRContrastLabel();
    EXPECT_EQ(dock.m_pHDRContrastLabel->text(), QStringLiteral("Dynamik: 1:1 ( 1.00 EV)"));
    series->m_fHDRContrast = 1000.0f;
    dock.UpdateHDRContrastLabel();
    // The EV figure is the base-2 logarithm of the ratio: log2(1000) is about 9.97.
    EXPECT_EQ(dock.m_pHDRContrastLabel->text(), QStringLiteral("Dynamik: 1000:1 ( 9.97 EV)"));
}

TEST(OperatorDock, ProjectSectionAfterANewProject)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("project.ini"));
    {
        Dock dock;
        dock.ResetAllValues();
        // Goes to the custom entry first, so that ResetPreset makes a real change back to entry 4
        // and applies it.
        dock.m_pPresetComboBox->setCurrentIndex(0);
        dock.ResetPreset();
        QSettings settings(file, QSettings::IniFormat);
        // The settings object is destroyed at the end of this block, which writes the file before
        // a second one opens it.
        dock.SaveProject(settings, QString());
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/Preset")).toInt(), 4);
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/Operator")).toInt(), 1);
    // Keys are made of the row and the slot, each padded to four digits. The stored value is the
    // fraction: slot 3 is saved as 0.5 although its slider shows 0.
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/Operator0001/Parameter0002")).toFloat(), 0.0f);
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/Operator0001/Parameter0003")).toFloat(), 0.5f);
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/Operator0001/Parameter0004")).toFloat(), 0.5f);
    // Slots without a slider write no key, so row 1 contributes three of the thirty parameters
    // counted below.
    EXPECT_FALSE(settings.contains(QStringLiteral("OperatorDock/Operator0001/Parameter0000")));
    EXPECT_FALSE(settings.contains(QStringLiteral("OperatorDock/Operator0001/Parameter0001")));
    int parameters = 0;
    for (const QString& key : settings.allKeys())
        if (key.contains(QStringLiteral("/Parameter")))
            ++parameters;
    EXPECT_EQ(parameters, 30);
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/Sigmoid")).toFloat(), 0.5f);
    EXPECT_TRUE(settings.value(QStringLiteral("OperatorDock/BWMode")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("OperatorDock/DepthInverted")).toBool());
    EXPECT_EQ(settings.value(QStringLiteral("OperatorDock/m_pDeGhostLocalComboBox")).toInt(), 2);
}

TEST(OperatorDock, ProjectRoundTripRestoresWithoutMerging)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("project.ini"));
    int moved = 0;
    {
        Dock dock;
        dock.ResetAllValues();
        dock.m_pOperatorListWidget->setCurrentRow(3);
        // A user step, so the list falls to the custom entry. Loading must bring back that entry
        // together with the moved slider, not a preset that would overwrite it.
        userMove(slider(dock, 3, 1));
        moved = slider(dock, 3, 1)->GetValueInt();
        dock.m_pSigmoidSlider->SetValueF(0.25f);
        dock.m_pBWCheckBox->setChecked(false);
        // Group, local and method all differ from what an empty project gives (off, on, 2), so a
        // value that was not restored cannot pass as a default.
        SRAWDeGhostValues deGhost;
        deGhost.m_bGroup = true;
        deGhost.m_bLocal = false;
        deGhost.m_iLocalMethod = 3;
        deGhost.m_fIntensity = 0.25f;
        deGhost.m_bPanorama = true;
        dock.SetDeGhostValuesFromRAWDevelopment(deGhost);
        // The method list can be used only while the local correction is switched on.
        EXPECT_FALSE(dock.m_pDeGhostLocalComboBox->isEnabled());
        QSettings settings(file, QSettings::IniFormat);
        dock.SaveProject(settings, QString());
    }
    Dock dock;
    // Starts from the other fusion mode, so loading has to move the list back to 0 and set the
    // buttons as well. The spies come after this, because the change itself forces a merge.
    dock.m_pFusionComboBox->setCurrentIndex(1);
    dock.SetHdrFusionButtonState();
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    QSettings settings(file, QSettings::IniFormat);
    dock.LoadProject(settings, QString());
    // Loading changes many controls, and none of these changes may start a merge by itself.
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(forced.count(), 0);
    EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), 3);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(slider(dock, 3, 1)->GetValueInt(), moved);
    EXPECT_EQ(dock.GetKernelName(), QStringLiteral("RV_calcPixelFastHDRrgrbgb"));
    EXPECT_FLOAT_EQ(dock.m_pSigmoidSlider->GetValueF(), 0.25f);
    EXPECT_FALSE(dock.m_pBWCheckBox->isChecked());
    EXPECT_EQ(dock.m_pFusionComboBox->currentIndex(), 0);
    EXPECT_TRUE(dock.m_pHDRMode1Button->isChecked());
    // Read back through the dock's accessor, which shows that the controls were loaded and can be
    // turned into the same values again.
    const SRAWDeGhostValues v = dock.DeGhostValues();
    EXPECT_TRUE(v.m_bGroup);
    EXPECT_FALSE(v.m_bLocal);
    EXPECT_EQ(v.m_iLocalMethod, 3);
    EXPECT_FLOAT_EQ(v.m_fIntensity, 0.25f);
    EXPECT_TRUE(v.m_bPanorama);
    // What the merge reads follows the loaded controls.
    EXPECT_FALSE(g_sHDROperatorDockState.m_bBWMode);
    EXPECT_FLOAT_EQ(g_sHDROperatorDockState.m_fSigmoidSlider, 0.25f);
    g_sHDROperatorDockState = SHDROperatorDockState();
}

TEST(OperatorDock, ProjectWithoutTheDocksKeysRestoresTheDefaults)
{
    QTemporaryDir dir;
    Dock dock;
    dock.ResetAllValues();
    // Everything is moved off its default first; otherwise a load that skipped missing keys would
    // pass unnoticed.
    slider(dock, 1, 3)->SetValueF(0.9f);
    slider(dock, 1, 4)->SetValueF(0.9f);
    dock.m_pSigmoidSlider->SetValueF(0.9f);
    dock.m_pDepthmapSmoothSlider->SetValueF(0.9f);
    dock.m_pDepthmapInvertButton->setChecked(true);
    QSignalSpy updated(&dock, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(&dock, &HDROperatorDockWidget::operatorUpdatedForced);
    QSettings settings(dir.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
    dock.LoadProject(settings, QString());

    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(forced.count(), 0);
    // Every slider at its catalogue default.
    EXPECT_EQ(slider(dock, 1, 3)->GetValueInt(), 0);
    EXPECT_EQ(slider(dock, 1, 4)->GetValueInt(), 50);
    EXPECT_EQ(slider(dock, 2, 1)->GetValueInt(), 50);
    EXPECT_EQ(slider(dock, 0, 2)->GetValueInt(), 0);
    // Missing keys mean row 0 and the custom entry. This differs from ResetAllValues, which
    // selects row 1 and ends on entry 4.
    EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), 0);
    EXPECT_EQ(dock.m_pPresetComboBox->currentIndex(), 0);
    // The compression slider runs from -100 to 100, so 0 is the fraction 0.5.
    EXPECT_EQ(dock.m_pSigmoidSlider->GetValueInt(), 0);
    EXPECT_FLOAT_EQ(dock.m_pDepthmapSmoothSlider->GetValueF(), 0.5f);
    EXPECT_FALSE(dock.m_pDepthmapInvertButton->isChecked());
    EXPECT_TRUE(dock.m_pBWCheckBox->isChecked());
    EXPECT_FALSE(dock.m_pDeGhostGroupBox->isChecked());
    EXPECT_TRUE(dock.m_pDeGhostLocalCheckBox->isChecked());
    EXPECT_EQ(dock.m_pDeGhostLocalComboBox->currentIndex(), 2);
}

TEST(OperatorDock, DamagedProjectValuesAreHeldInRange)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("damaged.ini"));
    {
        // A block of its own, so that the damaged values are written to the file before the dock's
        // settings object reads it.
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("OperatorDock/Operator"), 99);
        s.setValue(QStringLiteral("OperatorDock/Preset"), QStringLiteral("many"));
        // Qt converts the text "nan" to a real NaN. Comparisons with NaN are false, so a plain
        // range check would let it through to the slider.
        s.setValue(QStringLiteral("OperatorDock/Operator0001/Parameter0003"), QStringLiteral("nan"));
        s.setValue(QStringLiteral("OperatorDock/Operator0001/Parameter0004"), 1e30);
        s.setValue(QStringLiteral("OperatorDock/Sigmoid"), -7);
        s.setValue(QStringLiteral("OperatorDock/m_pDeGhostLocalComboBox"), 17);
    }
    Dock dock;
    // Puts the dock on row 1, so that an ignored row number can be told from a fallback to row 0.
    dock.ResetAllValues();
    QSettings settings(file, QSettings::IniFormat);
    dock.LoadProject(settings, QString());
    EXPECT_EQ(dock.m_pOperatorListWidget->currentRow(), 1);  // row 99 selects nothing
    EXPECT_GE(dock.m_pPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(slider(dock, 1, 3)->GetValueInt(), 0);  // "nan": the catalogue default
    // 1e30 is a finite number, so it is held at the top of the range; the compression value -7
    // below ends at the bottom, -100, in the same way.
    EXPECT_EQ(slider(dock, 1, 4)->GetValueInt(), 100);
    EXPECT_EQ(dock.m_pSigmoidSlider->GetValueInt(), -100);
    // An index beyond the list gives the default entry 2, not the nearest valid one.
    EXPECT_EQ(dock.m_pDeGhostLocalComboBox->currentIndex(), 2);
    EXPECT_FALSE(dock.GetKernelName().isEmpty());
}
