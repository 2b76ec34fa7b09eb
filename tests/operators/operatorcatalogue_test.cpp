// The post-processing catalogue reader and its pages: the shipped catalogue,
// the gates, the slot order of the controls, their defaults and wiring, and
// damaged or hostile catalogues.
#include "engine/blur/RV_blurglow.h"
#include "engine/colour/RV_colour.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_operatorframe.h"
#include "engine/core/RV_textures.h"
#include "engine/denoise/RV_denoise.h"
#include "engine/effects/RV_effects.h"
#include "engine/enhance/RV_enhance.h"
#include "engine/paint/RV_paint.h"
#include "engine/photostyle/RV_photostyle.h"
#include "operators/hdroperatorcatalogue.h"
#include "services/options.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace
{
// Counts the calls of the dock slots the controls are wired to.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Keyed by slot name. Reading a count with operator[] inserts a 0 entry for a slot that was
    // never called, so a check that the map is empty must come before any single count is read.
    std::map<std::string, int> calls;
public Q_SLOTS:
    void parameterValueChanged() { ++calls["parameterValueChanged"]; }
    void opactiySpinBoxValueChanged() { ++calls["opactiySpinBoxValueChanged"]; }
    void textureButtonPressed() { ++calls["textureButtonPressed"]; }
    void sliderButtonPressed() { ++calls["sliderButtonPressed"]; }
    void geometryButtonPressed() { ++calls["geometryButtonPressed"]; }
};

// A dock stand-in: the page parent, its page stack and the catalogue.
struct Dock
{
    // The parent is declared first and so destroyed last: the catalogue and the receiver go before
    // it, and the parent then deletes the stack as its Qt child. The stack is a plain pointer and
    // must not be deleted here. The parent is never shown, which is why the tests ask isHidden()
    // and not isVisible(): the latter would be false for active controls too.
    QWidget parent;
    QStackedWidget* stack = new QStackedWidget(&parent);
    Receiver receiver;
    std::unique_ptr<HDROperatorCatalogue> catalogue{new HDROperatorCatalogue(&parent, stack, &receiver)};

    // Takes the same path as an add-on text, parse then build, but passes no error pointer. A
    // mistake in a test's XML therefore shows only as operators missing from the catalogue.
    // Calling it again on the same dock appends to what is already there.
    void read(const QString& text) { catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ParseCatalogue(text.toUtf8())); }
    // Finds an operator by the name shown to the user, which is the translated one if a translator
    // was installed while the pages were built. The index found serves for m_CatalogueOperators,
    // m_ParameterSets, DefaultParameters() and the pages of the stack alike, as these run in
    // parallel. -1 means that no operator has that name.
    int indexOf(const QString& name) const
    {
        for (int i = 0; i < catalogue->m_CatalogueOperators.size(); ++i)
            if (catalogue->m_CatalogueOperators[i].sDisplayName == name)
                return i;
        return -1;
    }
    // Reduces the default parameters of an operator to their kinds in slot order, so that a test
    // can compare a whole page with a short list of numbers.
    std::vector<int> kinds(int index) const
    {
        std::vector<int> k;
        for (const SParameter& p : catalogue->DefaultParameters(index))
            k.push_back(p.eType);
        return k;
    }
    QLabel* noParameterLabel(int index) const
    {
        // Only direct children of the page are searched, so a label that belongs to one of the
        // controls cannot be taken for the page's own notice.
        for (QLabel* label : stack->widget(index)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (label->text() == QString::fromUtf8("keine Parameter verfügbar"))
                return label;
        return nullptr;
    }
};

// Wraps the children in an operator that also has a blend combo and a geometry element. Its
// parameter count is therefore the number of children plus 2, and its kinds end in 5, 6. Both
// texts go in through one arg() call, which does not search the inserted text for place markers
// again.
QString Operator(const QString& attributes, const QString& children)
{
    return QStringLiteral("<operator %1>%2<combo visible=\"1\" version=\"0\" tooltip=\"t\"/>"
                          "<geometry visible=\"1\" version=\"0\" tooltip=\"t\"/></operator>")
        .arg(attributes, children);
}

QString Catalogue(const QString& operators)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><operators>%1</operators>").arg(operators);
}

// Builds one slider element on version 0 with a grating of 0. The bare % of the unit is no place
// marker for arg(), as no digit follows it. Some tests swap version="0" or grating="0" in the
// result by text replacement, so these two must stay spelled exactly like this. Further
// attributes, such as hastexture, go into extra.
QString Slider(const QString& min, const QString& max, const QString& def, const QString& extra = QString())
{
    return QStringLiteral("<slider visible=\"1\" version=\"0\" tooltip=\"t\" name=\"S\" low=\"a\" high=\"b\" unit=\"%\""
                          " min=\"%1\" max=\"%2\" default=\"%3\" grating=\"0\" style=\" \" %4/>")
        .arg(min, max, def, extra);
}

// Kernels of offered operators whose engine operators are still being built,
// each with the issue that brings it. Remove a line when its kernel lands in
// the dispatch table.
const std::map<std::string, const char*> s_PendingKernels = {
};
}  // namespace

// The reader offers exactly the catalogue's visible operators up to its
// version, each with a page, in catalogue order and grouped by category.
TEST(OperatorCatalogue, ShippedCatalogueOffersItsListedOperatorsInSevenCategories)
{
    // The expected list is worked out here from the raw document, apart from the reader, and then
    // compared with what the reader offers.
    const QDomDocument doc = HDROperatorCatalogue::ShippedCatalogue();
    const QDomNodeList all = doc.documentElement().elementsByTagName(QStringLiteral("operator"));
    QStringList listed;
    std::map<QString, int> perCategory;
    for (int i = 0; i < all.count(); ++i)
    {
        const QDomElement op = all.at(i).toElement();
        // The gate is written more loosely than the reader's, which takes nothing but the exact
        // text "1" as visible. The two agree as long as the shipped catalogue writes 0 or 1; a
        // "true" there would be listed here but not offered, and the comparison would fail.
        if (op.attribute("visible") == "0" || op.attribute("version").toInt() > HDROperatorCatalogue::iMAX_VERSION)
            continue;
        listed << op.attribute("kernel");
        ++perCategory[op.attribute("type")];
    }
    // With an empty list the size comparisons below would hold as 0 against 0 and prove nothing.
    ASSERT_FALSE(listed.isEmpty());
    const int offeredCount = int(listed.size());

    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(doc);
    const HDROperatorCatalogue& c = *dock.catalogue;
    // Compares order as well as content. A kernel that stood twice in the shipped catalogue would
    // also show here, because the reader skips a kernel it already knows while the list above
    // takes both.
    EXPECT_EQ(c.m_KernelList, listed);
    EXPECT_EQ(c.m_OperatorItems.size(), offeredCount);
    EXPECT_EQ(c.m_CatalogueOperators.size(), offeredCount);
    EXPECT_EQ(c.m_ParameterSets.size(), offeredCount);
    EXPECT_EQ(dock.stack->count(), offeredCount);
    EXPECT_EQ(c.m_CategoryList, HDROperatorCatalogue::CategoryTypes());
    for (const QString& category : HDROperatorCatalogue::CategoryTypes())
    {
        EXPECT_GT(perCategory[category], 0) << category.toStdString();
        EXPECT_EQ(c.m_CategoryItems.value(category).size(), perCategory[category]) << category.toStdString();
    }

    // The ID is the hash of the kernel name cut to unsigned int, so two different kernels could in
    // principle get the same one. Collecting the IDs in a set and comparing its size with the
    // operator count at the end shows that no two offered kernels collide.
    std::set<unsigned int> ids;
    for (int i = 0; i < offeredCount; ++i)
    {
        const SOperator& op = c.m_CatalogueOperators[i];
        QListWidgetItem* item = c.m_OperatorItems[i];
        EXPECT_EQ(item->data(Qt::UserRole).toUInt(), (unsigned int)qHash(op.Kernel));
        EXPECT_EQ(op.uiID, (unsigned int)qHash(op.Kernel));
        EXPECT_EQ(item->background().color(), HDROperatorCatalogue::s_PPOperatorColors[op.eType]);
        EXPECT_EQ(static_cast<QGroupBox*>(dock.stack->widget(i))->title(), op.sDisplayName);
        // Reading leaves the operator's own parameter list empty; the starting values come from
        // DefaultParameters(), which is asked with the operator's index.
        EXPECT_TRUE(op.vParameters.isEmpty());
        EXPECT_LE(c.DefaultParameters(i).size(), 10);
        // Every control slot of the kernel's record is a control of the
        // page, besides the blend mode and the geometry.
        const RV_KernelRecord* record = RV_FindKernelRecord(op.Kernel.toLatin1().constData());
        ASSERT_NE(record, nullptr) << op.Kernel.toStdString();
        // Starts at 2 for the blend mode and the geometry, which the loop leaves out. A record
        // without a descriptor adds nothing, so its page may hold just these two.
        int controls = 2;
        for (int k = 0; record->descriptor && k < record->descriptor->slotCount; ++k)
            controls += record->descriptor->slotTable[k].kind <= RV_OPSLOT_LINE;
        EXPECT_EQ(c.DefaultParameters(i).size(), controls) << op.Kernel.toStdString();
        ids.insert(op.uiID);
    }
    // Fewer IDs than operators would mean that two kernels share one hash.
    EXPECT_EQ(int(ids.size()), offeredCount);
    // The comparison includes the alpha of 28, so an opaque background of the same colour would
    // not pass.
    EXPECT_EQ(c.m_CategoryItems.value("color").front()->background().color(), QColor(57, 99, 255, 28));

    const SOperator& fattal = c.m_CatalogueOperators[dock.indexOf("Tonemapping Fattal")];
    EXPECT_TRUE(fattal.bCalcGradation && fattal.bPanorama);
    EXPECT_TRUE(c.m_CatalogueOperators[dock.indexOf("automatischer Schwarz/Weißpunkt")].bReadBWPoint);
    EXPECT_TRUE(c.m_CatalogueOperators[dock.indexOf("manueller Weißabgleich")].bCalcBW);
    EXPECT_EQ(c.m_CatalogueOperators[dock.indexOf("Comic-Stil")].iprecalcSmooth, 95);
    // All texture sliders belong to operators that are not offered.
    for (int slot = 0; slot < RV_TEXTURE_SLOTS; ++slot)
        ASSERT_EQ(RV_UI_GetTextureNeeded(slot), 0u) << slot;
}

TEST(OperatorCatalogue, EveryOfferedKernelIsInTheDispatchTableOrPending)
{
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    std::set<std::string> offered;
    for (const QString& kernel : dock.catalogue->m_KernelList)
    {
        const std::string name = kernel.toStdString();
        offered.insert(name);
        // An entry may exist without a function: the dispatch table then has a line for the
        // kernel, but nothing to run. Only an entry with a function counts as built.
        const RV_KernelEntry* entry = RV_FindKernel(name.c_str());
        const bool built = entry && entry->function;
        const bool pending = s_PendingKernels.count(name) > 0;
        EXPECT_TRUE(built || pending) << name << " is neither built nor pending";
        // Keeps the pending list from going stale: a kernel that is both built and listed fails
        // until its line is removed. While the list is empty, pending is false throughout and an
        // offered kernel has to be built.
        EXPECT_FALSE(built && pending) << name << " is built now: remove it from the pending list";
        if (pending)
        {
            EXPECT_NE(entry, nullptr) << name << " has no line in the dispatch table";
        }
    }
    // The reverse direction: a pending name that the catalogue no longer offers, or that is
    // misspelt, would otherwise never be noticed by the loop above.
    for (const auto& pending : s_PendingKernels)
        EXPECT_TRUE(offered.count(pending.first)) << pending.first << " is not offered";
}

TEST(OperatorCatalogue, PagesHoldTheirControlsInSlotOrder)
{
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    // The cases cover a page with inactive sliders, pages with a position, colour, spline or line
    // control, and two pages with nothing but blend and geometry.
    const struct
    {
        const char* name;
        std::vector<int> kinds;  // slider 0, position 1, spline 2, colour 3, line 4, blend 5, geometry 6
    } cases[] = {
        {"Tonemapping Fattal", {0, 0, 0, 0, 0, 2, 5, 6}},
        {"Vignettierung", {0, 0, 0, 1, 3, 5, 6}},
        {"Sin City", {2, 3, 5, 6}},
        {"Tilt Shift", {0, 0, 0, 4, 5, 6}},
        {"automatischer Schwarz/Weißpunkt", {5, 6}},
        {"Negativ", {5, 6}},
    };
    for (const auto& c : cases)
    {
        const int i = dock.indexOf(QString::fromUtf8(c.name));
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(dock.kinds(i), c.kinds) << c.name;
        // Two kinds are the blend mode and the geometry, which do not count as parameters for the
        // user. Exactly these pages show the notice that no parameters are available.
        const bool none = c.kinds.size() == 2;
        EXPECT_EQ(dock.noParameterLabel(i) != nullptr, none) << c.name;
    }

    // Fattal: the detail sliders exist hidden and disabled, and hold 0.
    const int fattal = dock.indexOf("Tonemapping Fattal");
    const HDROperatorParameterSet& set = dock.catalogue->m_ParameterSets[fattal];
    ASSERT_EQ(set.vSliders.size(), 5);
    ASSERT_EQ(set.vSliderButtons.size(), 5);
    for (int s = 0; s < 5; ++s)
    {
        // Sliders 0 to 2 are offered, 3 and 4 are not. The latter two are still built because the
        // slots are counted by control: without them the spline would move from slot 5 to slot 3
        // and the kernel would read the wrong values.
        const bool active = s < 3;
        EXPECT_EQ(set.vSliders[s]->isHidden(), !active) << s;
        EXPECT_EQ(set.vSliders[s]->isEnabled(), active) << s;
        // The button that goes with a slider follows its visibility, so an inactive slider leaves
        // no lone button on the page.
        EXPECT_EQ(set.vSliderButtons[s]->isHidden(), !active) << s;
    }
    EXPECT_EQ(set.vSliders[3]->GetName(), QStringLiteral("Makrodetail"));
    // Fattal's slots are the five sliders in 0 to 4, the spline in 5, the blend mode in 6 and the
    // geometry in 7.
    const QVector<SParameter> p = dock.catalogue->DefaultParameters(fattal);
    EXPECT_FLOAT_EQ(p[0].pfValues[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1].pfValues[0], 0.65f);
    EXPECT_FLOAT_EQ(p[3].pfValues[0], 0.0f);
    EXPECT_FLOAT_EQ(p[4].pfValues[0], 0.0f);
    // The blend slot holds the mode in value 0 and the opacity in percent in value 1, so a new
    // operator starts with mode 0 at 100 percent.
    EXPECT_FLOAT_EQ(p[6].pfValues[0], 0.0f);
    EXPECT_FLOAT_EQ(p[6].pfValues[1], 100.0f);
    EXPECT_TRUE(set.vSliders[0]->m_bRadius);
    EXPECT_TRUE(set.vGeometryPickers[0]->isHidden());
    // The geometry control takes its slot on an active page as well, but its picker and its four
    // buttons start hidden.
    for (QPushButton* b : {set.vGeometryEditButtons[0], set.vGeometryCopyButtons[0], set.vGeometryPasteButtons[0],
                           set.vGeometryDeleteButtons[0]})
        EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(set.vGeometryPasteButtons[0]->isEnabled());

    // Vignettierung: position (0.5, 0.5) in slot 3, white tint in slot 4.
    const QVector<SParameter> v = dock.catalogue->DefaultParameters(dock.indexOf("Vignettierung"));
    EXPECT_FLOAT_EQ(v[3].pfValues[0], 0.5f);
    EXPECT_FLOAT_EQ(v[3].pfValues[1], 0.5f);
    // A colour slot keeps red, green and blue in values 2, 3 and 4, whereas a position uses values
    // 0 and 1. Red and blue, the two ends, are checked here.
    EXPECT_FLOAT_EQ(v[4].pfValues[2], 1.0f);
    EXPECT_FLOAT_EQ(v[4].pfValues[4], 1.0f);

    // Sin City: the hidden spline holds the linear gradation curve.
    const HDROperatorParameterSet& sin = dock.catalogue->m_ParameterSets[dock.indexOf("Sin City")];
    EXPECT_TRUE(sin.vSplinePickers[0]->isHidden());
    EXPECT_FALSE(sin.vSplinePickers[0]->isEnabled());
    const QVector<SParameter> s = dock.catalogue->DefaultParameters(dock.indexOf("Sin City"));
    // The spline is stored as six points of x and y in turn, twelve values in all. Point 3, for
    // example, lies in values 6 and 7 as (0.6, 0.6). A curve whose y equals its x leaves the tones
    // unchanged, so the hidden control has no effect of its own.
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_NEAR(s[0].pfValues[2 * k], 0.2f * k, 1e-6f);
        EXPECT_NEAR(s[0].pfValues[2 * k + 1], 0.2f * k, 1e-6f);
    }
}

// The engine's operator descriptors state each slot's kind, range and
// default: the pages the dock built must agree with them.
static void ExpectPagesAgree(const Dock& dock, std::initializer_list<const RV_OpDescriptor*> descriptors)
{
    // The pages are found by kernel name, so the order of the descriptors need not follow the
    // catalogue. An ASSERT here leaves only this function: the remaining descriptors are then not
    // compared, but the calling test goes on.
    for (const RV_OpDescriptor* d : descriptors)
    {
        const int index = int(dock.catalogue->m_KernelList.indexOf(QLatin1String(d->kernel)));
        ASSERT_GE(index, 0) << d->kernel;
        const QVector<SParameter> p = dock.catalogue->DefaultParameters(index);
        ASSERT_EQ(p.size(), d->slotCount) << d->kernel;
        // The sliders of a page have a list of their own, while k counts slots of all kinds. With
        // a colour between two sliders, the second slider would be slot 2 but vSliders[1], so k
        // cannot be used as the index.
        int slider = 0;
        for (int k = 0; k < d->slotCount; ++k)
        {
            const RV_OpSlot& slot = d->slotTable[k];
            // Translates the engine's slot kind into the page's parameter kind, as the two number
            // position, spline and colour differently: engine kind 1 is page kind 2, the spline,
            // and engine kind 3 is page kind 1, the position. The final -1 equals no page kind, so
            // a slot of that engine kind fails the check. A new engine kind needs a new entry
            // here.
            static const int kinds[] = {0, 2, 3, 1, 4, 5, 6, -1};
            EXPECT_EQ(p[k].eType, kinds[slot.kind]) << d->kernel << " slot " << k;
            if (slot.kind == RV_OPSLOT_SLIDER)
            {
                HDRSlider* s = dock.catalogue->m_ParameterSets[index].vSliders[slider++];
                EXPECT_EQ(s->GetName(), QString::fromUtf8(slot.name)) << d->kernel << " slot " << k;
                EXPECT_EQ(s->minimum(), int(slot.shownMin)) << d->kernel << " slot " << k;
                EXPECT_EQ(s->maximum(), int(slot.shownMax)) << d->kernel << " slot " << k;
                // The stored value is a fraction of the range while the slider moves in whole
                // numbers, so the default may be off by one slider step: 0.01 on a range of 0 to
                // 100, about 0.002 on 1 to 500.
                EXPECT_NEAR(p[k].pfValues[0], slot.defaultValue, 1.0f / (slot.shownMax - slot.shownMin))
                    << d->kernel << " slot " << k;
            }
            else if (slot.kind == RV_OPSLOT_COLOR)
            {
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(p[k].pfValues[2 + c], slot.defaultColor[c], 1.0f / 255.0f) << d->kernel;
            }
            else if (slot.kind == RV_OPSLOT_POSITION)
            {
                // A position has no field of its own in the descriptor: its x and y are the first
                // two numbers of defaultColor.
                EXPECT_FLOAT_EQ(p[k].pfValues[0], slot.defaultColor[0]) << d->kernel;
                EXPECT_FLOAT_EQ(p[k].pfValues[1], slot.defaultColor[1]) << d->kernel;
            }
        }
    }
}

TEST(OperatorCatalogue, PagesAgreeWithTheEngineDescriptors)
{
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    // The descriptors named here must belong to offered operators. One that the version gate holds
    // back has no page and stops the comparison; such operators are covered by the next test.
    ExpectPagesAgree(dock, {
        &RV_EnhanceDescriptor,          &RV_ColorEnhanceDescriptor,   &RV_FocusDescriptor,
        &RV_ImageBloomDescriptor,       &RV_ColorIntensityDescriptor, &RV_ColorLightShadowDescriptor,
        &RV_SinCityDescriptor,          &RV_InvSinCityDescriptor,     &RV_OriginalBlendDescriptor,
        &RV_WhitebalanceDescriptor,     &RV_HSLDescriptor,            &RV_HueShiftDescriptor,
        &RV_ColorPaletteDescriptor,     &RV_ColorBalanceDescriptor,   &RV_NegativeDescriptor,
        &RV_SepiaDescriptor,            &RV_ImageSmoothDescriptor,    &RV_ColorSmoothDescriptor,
        &RV_DeNoiseIterativeDescriptor, &RV_HDLumSharpenDescriptor,   &RV_SharpenDescriptor,
        &RV_SkySmoothDescriptor,        &RV_DeNoiseAverageDescriptor, &RV_DeNoiseMinMaxDescriptor,
        &RV_DeNoiseMedianDescriptor,    &RV_PolfilterDescriptor,
    });
}

// Operators shipped with a version above the offered ones: read as if they
// were offered, their pages agree with the engine's descriptors. The photo
// styles and the structures are not for panoramas, the season is.
TEST(OperatorCatalogue, HiddenPagesAgreeWithTheirOperators)
{
    const std::initializer_list<const RV_OpDescriptor*> hidden = {
        &RV_StyleDraganDescriptor,   &RV_StyleLowKeyDescriptor,       &RV_StyleHighKeyDescriptor,
        &RV_StyleCrossDescriptor,    &RV_StyleLomoDescriptor,         &RV_StyleHolgaDescriptor,
        &RV_StyleOrtonDescriptor,    &RV_StyleButtercreamDescriptor,  &RV_StyleLithPrintDescriptor,
        &RV_StyleInfraredDescriptor, &RV_StyleIndianSummerDescriptor, &RV_YeartimeDescriptor,
        &RV_StructureWaveDescriptor, &RV_StructurePuzzleDescriptor,   &RV_StructureMetalDescriptor,
        &RV_StructurePaperDescriptor, &RV_StructureStoneDescriptor,   &RV_StructureCrackDescriptor,
        &RV_StructureLinenDescriptor, &RV_StructureClothDescriptor,   &RV_StructureDustDescriptor,
        &RV_ReflectionDescriptor,     &RV_TiltFogDescriptor,
        &RV_PolarLightDescriptor,    &RV_StarsDescriptor,             &RV_MoonDescriptor,
        // particle scenes (for panoramas) and bubble raster
        &RV_SnowDescriptor, &RV_AirBubblesDescriptor, &RV_SoapBubblesDescriptor, &RV_RainDescriptor,
        &RV_BubbleDescriptor,
        &RV_LensGlowDescriptor,       &RV_LensFlareDescriptor,        &RV_FlashDescriptor,
        &RV_RegenbogenDescriptor,
        &RV_MandelbrotDescriptor,      &RV_SmokeDescriptor,             &RV_FireDescriptor};
    // The kernels among the hidden ones that are marked for panoramas. Operators of the list above
    // that are missing here must have the mark unset, so a new panorama operator has to be entered
    // in both places.
    const std::set<QString> panoramaKernels = {
        QStringLiteral("RV_calcPixelYeartime"), QStringLiteral("RV_calcPixelSnow"),
        QStringLiteral("RV_calcPixelAirBubbles"), QStringLiteral("RV_calcPixelSoapBubbles"),
        QStringLiteral("RV_calcPixelRain")};
    const QDomDocument shipped = HDROperatorCatalogue::ShippedCatalogue();
    // The wanted operators are copied into a document of their own, which leaves the shipped one
    // as it is and keeps the already offered operators out of the count.
    QDomDocument styles;
    QDomElement root = styles.createElement(QStringLiteral("operators"));
    styles.appendChild(root);
    const QDomNodeList ops = shipped.documentElement().elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < ops.count(); ++i)
    {
        QDomElement op = ops.at(i).toElement();
        const QString kernel = op.attribute(QStringLiteral("kernel"));
        for (const RV_OpDescriptor* d : hidden)
            if (kernel == QLatin1String(d->kernel))
            {
                // A node belongs to the document that made it, so it is imported before it is
                // appended. The true takes the children along; without them the pages would have
                // no controls to compare.
                QDomElement copy = styles.importNode(op, true).toElement();
                // Version 0 passes the reader's version gate. The visible attribute is copied
                // unchanged, so an operator switched off by it would still be missing from the
                // count below.
                copy.setAttribute(QStringLiteral("version"), QStringLiteral("0"));
                root.appendChild(copy);
            }
    }
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(styles);
    // Falls short if a descriptor's kernel is not in the shipped catalogue or its copy is not
    // offered, and so shows a misspelt kernel before the pages are compared.
    ASSERT_EQ(dock.catalogue->m_KernelList.size(), int(hidden.size()));
    ExpectPagesAgree(dock, hidden);

    const int dragan = int(dock.catalogue->m_KernelList.indexOf(QStringLiteral("RV_calcPixelStyleDragan")));
    ASSERT_GE(dragan, 0);
    EXPECT_EQ(dock.catalogue->m_CatalogueOperators[dragan].sDisplayName, QStringLiteral("Fotostil: Dragan"));
    EXPECT_EQ(dock.catalogue->m_ParameterSets[dragan].vSliders.size(), 4);
    for (const SOperator& op : dock.catalogue->m_CatalogueOperators)
        EXPECT_EQ(op.bPanorama, panoramaKernels.count(op.Kernel) > 0) << op.Kernel.toStdString();
}

TEST(OperatorCatalogue, BlendComboListsThirtyTwoModesInSevenGroups)
{
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    const HDROperatorParameterSet& set = dock.catalogue->m_ParameterSets[0];
    ASSERT_EQ(set.vBlendCombos.size(), 1);
    QComboBox* combo = set.vBlendCombos[0];
    // Seven groups are divided by six separators, and a separator takes a row: 32 + 6 = 38. The
    // visible item count is the same number, so the list opens without scrolling.
    EXPECT_EQ(combo->count(), 38);
    EXPECT_EQ(combo->maxVisibleItems(), 38);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(combo->currentData().toInt(), 0);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("Blendmode Durchschnitt"));
    // From this row on, the row number and the mode differ. The mode has to be read from the item
    // data and must not be taken from currentIndex().
    EXPECT_TRUE(combo->itemText(4).isEmpty());  // the first separator
    EXPECT_EQ(combo->itemText(5), QStringLiteral("Blendmode Multiplizieren"));
    EXPECT_EQ(combo->itemData(combo->findText(QStringLiteral("Blendmode Division"))).toInt(), 25);
    EXPECT_EQ(combo->itemData(combo->findText(QStringLiteral("Blendmode Invers Addieren"))).toInt(), 31);
    std::set<int> modes;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).isValid())
            modes.insert(combo->itemData(i).toInt());
    EXPECT_EQ(modes.size(), 32u);
    // 32 different values with 31 as the largest are the modes 0 to 31 without a gap, provided
    // none is negative.
    EXPECT_EQ(*modes.rbegin(), 31);
    QDoubleSpinBox* opacity = set.vOpacitySpinBoxes[0];
    EXPECT_TRUE(opacity->isHidden());
    EXPECT_EQ(opacity->value(), 100.0);
    EXPECT_EQ(opacity->suffix(), QStringLiteral("%"));
}

TEST(OperatorCatalogue, SliderAndColourDefaults)
{
    // The value column is the whole number the slider shows, the stored column the fraction handed
    // on as parameter. A default is a fraction of the range: 0.5 on -100 to 100 is shown as -100 +
    // 0.5 * 200 = 0 and stored as (0 + 100) / 200 = 0.5. A default of 0.701 on 0 to 100 lands on
    // 70 and comes back as 0.70, so what falls between two steps is lost.
    const struct
    {
        const char* min;
        const char* max;
        const char* def;
        int value;
        float stored;
    } cases[] = {
        {"0", "100", "0.65", 65, 0.65f},   {"0", "100", "0.701", 70, 0.70f}, {"1", "500", "1.0", 500, 1.0f},
        {"-100", "100", "0.5", 0, 0.5f},   {"", "", "0.5", 0, 0.0f},         {"0", "100", "", 0, 0.0f},
    };
    QString sliders;
    for (const auto& c : cases)
        sliders += Slider(c.min, c.max, c.def);
    sliders += QStringLiteral("<color visible=\"1\" version=\"0\" tooltip=\"t\" name=\"C\" r=\"0.39\" g=\"0.50\" b=\"0.74\"/>"
                              "<color visible=\"1\" version=\"0\" tooltip=\"t\" name=\"W\" r=\"1.0\" g=\"1.0\" b=\"1.0\"/>");
    Dock dock;
    dock.read(Catalogue(Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"K\" type=\"color\"", sliders)));
    ASSERT_EQ(dock.catalogue->m_ParameterSets.size(), 1);
    const HDROperatorParameterSet& set = dock.catalogue->m_ParameterSets[0];
    const QVector<SParameter> p = dock.catalogue->DefaultParameters(0);
    for (int i = 0; i < int(std::size(cases)); ++i)
    {
        EXPECT_EQ(set.vSliders[i]->GetValueInt(), cases[i].value) << cases[i].def << " on " << cases[i].min;
        EXPECT_NEAR(p[i].pfValues[0], cases[i].stored, 1e-6f) << cases[i].def << " on " << cases[i].min;
    }
    // The six sliders take slots 0 to 5, so the first colour is slot 6 and the second slot 7.
    const int c = int(std::size(cases));
    EXPECT_FLOAT_EQ(p[c].pfValues[2], 99.0f / 255.0f);
    // The channels are cut to whole steps and not rounded: 0.50 * 255 = 127.5 gives 127, and 0.74
    // * 255 = 188.7 gives 188. Rounding would give 128 and 189 and fail here.
    EXPECT_FLOAT_EQ(p[c].pfValues[3], 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(p[c].pfValues[4], 188.0f / 255.0f);
    EXPECT_FLOAT_EQ(p[c + 1].pfValues[2], 1.0f);
    EXPECT_FLOAT_EQ(p[c + 1].pfValues[4], 1.0f);
}

TEST(OperatorCatalogue, GratingOfNinetyTakesOnlyThreeValues)
{
    Dock dock;
    dock.read(Catalogue(Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"K\"",
                                 Slider("0", "180", "0.3").replace("grating=\"0\"", "grating=\"90\""))));
    HDRSlider* slider = dock.catalogue->m_ParameterSets[0].vSliders[0];
    std::set<int> values;
    // The loop ends at 175 and never sets 180 itself. That 180 is still among the results shows
    // that the slider goes to the nearer multiple of 90 and does not just cut down, which would
    // leave 175 at 90.
    for (int v = 0; v <= 180; v += 7)
    {
        slider->SetValueInt(v);
        values.insert(slider->GetValueInt());
    }
    EXPECT_EQ(values, (std::set<int>{0, 90, 180}));
}

TEST(OperatorCatalogue, OperatorAndControlGates)
{
    // Version 2 is still offered and version 3 is not, which pins the limit of the version gate.
    // The visible attribute is compared as text: "01" and "true" are refused although they could
    // be read as yes.
    const struct
    {
        const char* visible;
        const char* version;
        bool offered;
    } cases[] = {{"1", "2", true}, {"1", "3", false}, {"01", "0", false}, {"true", "0", false}, {"1", "", true},
                 {"", "0", false}};
    QString ops;
    for (int i = 0; i < int(std::size(cases)); ++i)
        ops += Operator(QStringLiteral("visible=\"%1\" version=\"%2\" name=\"N%3\" kernel=\"K%3\"")
                            .arg(cases[i].visible, cases[i].version)
                            .arg(i),
                        QString());
    Dock dock;
    dock.read(Catalogue(ops));
    // The kernels were written as K0, K1 and so on but are asked for in lower case, so this also
    // checks that the lookup ignores the case of letters.
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(dock.catalogue->IsKernelInWidgetList(QStringLiteral("k%1").arg(i)), cases[i].offered) << i;

    // Controls: an inactive one is built hidden and disabled and keeps its
    // slot; an operator whose only slider is inactive still has parameters.
    Dock controls;
    controls.read(Catalogue(Operator(
        "visible=\"1\" version=\"0\" name=\"A\" kernel=\"K\"",
        Slider("0", "100", "0.5").replace("version=\"0\"", "version=\"3\"") +
            "<color visible=\"1\" version=\"0\" tooltip=\"t\" name=\"C\" r=\"1\" g=\"1\" b=\"1\"/>"
            "<position visible=\"0\" version=\"0\" tooltip=\"t\" name=\"P\" type=\"1\" x=\"0.25\"/>")));
    const HDROperatorParameterSet& set = controls.catalogue->m_ParameterSets[0];
    EXPECT_TRUE(set.vSliders[0]->isHidden());
    EXPECT_FALSE(set.vSliders[0]->isEnabled());
    EXPECT_TRUE(set.vPositionPickers[0]->isHidden());
    // The colour comes first in the document, the position still takes the lower slot.
    EXPECT_EQ(controls.kinds(0), (std::vector<int>{0, 1, 3, 5, 6}));
    const QVector<SParameter> p = controls.catalogue->DefaultParameters(0);
    // The hidden position still hands on the x of the document, 0.25, from its slot.
    EXPECT_FLOAT_EQ(p[1].pfValues[0], 0.25f);
    EXPECT_FLOAT_EQ(p[1].pfValues[1], 0.0f);  // no y: 0
    EXPECT_EQ(controls.noParameterLabel(0), nullptr);
}

TEST(OperatorCatalogue, LaterCataloguesAppendAndSkipKnownKernels)
{
    Dock dock;
    dock.read(Catalogue(Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"RV_calcPixelA\" type=\"smooth\"", "") +
                        Operator("visible=\"1\" version=\"0\" name=\"B\" kernel=\"RV_calcPixelB\" type=\"color\"", "")));
    // An add-on: one kernel known in another letter case, one new with a
    // category text of its own, and a second copy of the new one.
    dock.read(Catalogue(Operator("visible=\"1\" version=\"0\" name=\"A2\" kernel=\"rv_calcpixela\" type=\"smooth\"", "") +
                        Operator("visible=\"1\" version=\"0\" name=\"C\" kernel=\"RV_calcPixelC\" type=\"Effekte\"", "") +
                        Operator("visible=\"1\" version=\"0\" name=\"C2\" kernel=\"RV_calcPixelC\" type=\"color\"", "")));
    const HDROperatorCatalogue& c = *dock.catalogue;
    // Kernels are compared without regard to case, and the first one read wins: neither
    // "rv_calcpixela" from the second catalogue nor the second RV_calcPixelC in it is added. The
    // spelling kept is that of the first.
    EXPECT_EQ(c.m_KernelList, (QStringList{"RV_calcPixelA", "RV_calcPixelB", "RV_calcPixelC"}));
    EXPECT_EQ(dock.stack->count(), 3);
    // The page title is that of the first copy, "C", and not "C2".
    EXPECT_EQ(static_cast<QGroupBox*>(dock.stack->widget(2))->title(), QStringLiteral("C"));
    // A category text that is not one of the built-in types gets type number 0, which also selects
    // the item's colour, while the text itself is kept as a category of its own in the list.
    EXPECT_EQ(c.m_CatalogueOperators[2].eType, 0);
    EXPECT_EQ(c.m_CategoryList, (QStringList{"smooth", "color", "Effekte"}));
    EXPECT_EQ(c.m_CategoryItems.value("Effekte").size(), 1);
}

TEST(OperatorCatalogue, DamagedDocumentKeepsWhatCameBeforeTheDamage)
{
    // Two whole operators come first; the damage lies inside the slider tag of a third, whose own
    // start tag is still complete.
    const QString good = Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"KA\"", Slider("0", "100", "0.5")) +
                         Operator("visible=\"1\" version=\"0\" name=\"B\" kernel=\"KB\"", "");
    QString error;
    const QDomDocument doc = HDROperatorCatalogue::ParseCatalogue(
        ("<?xml version=\"1.0\"?><operators>" + good + "<operator visible=\"1\" version=\"0\" name=\"C\" kernel=\"KC\"><slider min=\"0\" <broken")
            .toUtf8(),
        &error);
    EXPECT_FALSE(error.isEmpty());
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(doc);
    // KC is offered although its operator was never closed: its start tag with all attributes had
    // been read before the broken slider. Only the slider itself is lost.
    EXPECT_EQ(dock.catalogue->m_KernelList, (QStringList{"KA", "KB", "KC"}));
    EXPECT_EQ(dock.catalogue->m_ParameterSets[0].vSliders.size(), 1);

    // Nothing readable at all, and no document: nothing added, no crash.
    for (const char* text : {"", "not xml", "<?xml version=\"1.0\"?>"})
    {
        Dock empty;
        empty.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ParseCatalogue(text));
        EXPECT_EQ(empty.stack->count(), 0) << text;
    }
}

TEST(OperatorCatalogue, RefusesOperatorsWithMoreThanTenControls)
{
    QString nine;
    for (int i = 0; i < 9; ++i)
        nine += Slider("0", "100", "0.5");
    // The nine sliders are the same text nine times, so cutting at eight ninths of the length
    // falls exactly between two elements.
    const QString eight = QString(nine).left(nine.size() / 9 * 8);
    // The capture has to exist before the catalogue is read, as the warning is issued during
    // reading.
    hdrtest::DiagnosticsCapture capture(RV_DIAG_WARNING);
    Dock dock;
    dock.read(Catalogue(Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"KA\"", nine) +
                        Operator("visible=\"1\" version=\"0\" name=\"B\" kernel=\"KB\"", eight)));
    // The limit counts the blend mode and the geometry as well: nine sliders make 9 + 2 = 11 and
    // are refused, eight make 10 and just fit. A refused operator is left out whole, with no
    // controls cut off, and takes no index, so KB is operator 0.
    EXPECT_EQ(dock.catalogue->m_KernelList, QStringList{"KB"});
    EXPECT_EQ(dock.catalogue->DefaultParameters(0).size(), 10);
    EXPECT_TRUE(capture.has("PPOperators: KA has 11 control elements, at most 10: left out"));
}

TEST(OperatorCatalogue, TextureSlidersMarkOnlyEngineSlots)
{
    // The texture marks belong to the engine and would stay set for the tests that follow. A
    // destructor clears them, so this happens even when an ASSERT leaves the test early.
    struct Restore
    {
        ~Restore()
        {
            for (int s = 0; s < RV_TEXTURE_SLOTS; ++s)
                RV_UI_SetTextureNeeded(s, 0);
        }
    } restore;
    Dock dock;
    // For a slider with a texture, min and max are a range of texture slots. The second range
    // starts below slot 0 and the third runs backwards; neither may lead to a write outside the
    // engine's slots.
    dock.read(Catalogue(
        Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"KA\"",
                 Slider("140", "143", "0.0", "hastexture=\"1\"") + Slider("-5", "2000", "0.0", "hastexture=\"1\"") +
                     Slider("9", "3", "0.0", "hastexture=\"1\""))));
    const HDROperatorParameterSet& set = dock.catalogue->m_ParameterSets[0];
    ASSERT_EQ(set.vSliderButtons.size(), 3);
    // With a texture the slider itself is hidden, and its button stays as the visible control, 51
    // pixels high.
    EXPECT_TRUE(set.vSliders[0]->isHidden());
    EXPECT_FALSE(set.vSliderButtons[0]->isHidden());
    EXPECT_EQ(set.vSliderButtons[0]->height(), 51);
    // The second range runs across both ends of the table, so the first and the last slot must be
    // marked while the numbers outside are dropped.
    EXPECT_EQ(RV_UI_GetTextureNeeded(0), 1u);
    EXPECT_EQ(RV_UI_GetTextureNeeded(RV_TEXTURE_SLOTS - 1), 1u);
    // Asking for a slot outside the table answers 0.
    EXPECT_EQ(RV_UI_GetTextureNeeded(-1), 0u);
}

TEST(OperatorCatalogue, ControlsReachTheDockOnlyAfterConstruction)
{
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    // Setting ranges and defaults while the pages are built changes control values, but none of
    // these changes may reach the dock: it would take them for input by the user. This check
    // stands before the first single count is read, since reading a count adds an entry.
    EXPECT_TRUE(dock.receiver.calls.empty());
    const HDROperatorParameterSet& set = dock.catalogue->m_ParameterSets[dock.indexOf("Vignettierung")];
    // Qt's combo and spin boxes signal only a real change, so both values differ from the
    // defaults, mode 0 and 100 percent. Row 5 is used because row 4 is a separator.
    set.vBlendCombos[0]->setCurrentIndex(5);
    set.vOpacitySpinBoxes[0]->setValue(40.0);
    set.vSliderButtons[0]->click();
    set.vGeometryEditButtons[0]->click();
    set.vColorPickers[0]->ForceValueUpdate();
    // Five actions give five calls. The blend combo and the colour picker share this slot and make
    // 2; the opacity, the slider button and the geometry button have one each.
    EXPECT_EQ(dock.receiver.calls["parameterValueChanged"], 2);
    EXPECT_EQ(dock.receiver.calls["opactiySpinBoxValueChanged"], 1);
    EXPECT_EQ(dock.receiver.calls["sliderButtonPressed"], 1);
    EXPECT_EQ(dock.receiver.calls["geometryButtonPressed"], 1);
}

TEST(OperatorCatalogue, CatalogueTextsWithUmlautsFindTheirTranslation)
{
    hdrtest::TempHome home;
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("hdrtessaly_en_GB"), COptions::TranslationFolder()));
    // The translator must be in place before the catalogue is read, because the texts are
    // translated while the pages are built. It is removed before the checks, which still find
    // English: the translated texts are stored and not looked up again.
    QCoreApplication::installTranslator(&english);
    Dock dock;
    dock.catalogue->AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    QCoreApplication::removeTranslator(&english);
    const int fattal = dock.indexOf(QStringLiteral("Tone mapping Fattal"));
    ASSERT_GE(fattal, 0);
    const HDROperatorParameterSet& set = dock.catalogue->m_ParameterSets[fattal];
    EXPECT_EQ(set.vSliders[1]->GetName(), QStringLiteral("Intensity"));
    EXPECT_EQ(set.vBlendCombos[0]->itemText(6), QStringLiteral("Length"));  // "Blendmode Länge"
    EXPECT_TRUE(set.vSliders[1]->toolTip().contains(QStringLiteral("Sets “Intensity”.")));
    // The key in the catalogue has umlauts. The translation is found only if the text reaches the
    // translator with the same characters, so a wrong encoding on the way would leave the German
    // name.
    EXPECT_GE(dock.indexOf(QStringLiteral("Add grain")), 0);  // "Körnung hinzufügen"
}

TEST(OperatorCatalogue, AddOnCatalogueNames)
{
    const struct
    {
        // A catalogue name is a bare file name. Both kinds of slash are refused, and so is any
        // pair of dots, even in "x..xml", where it does not lead out of the folder.
        const char* name;
        bool safe;
    } cases[] = {{"MyEffects.xml", true}, {"", false}, {"../x.xml", false}, {"a/b.xml", false},
                 {"a\\b.xml", false}, {"..", false}, {"x..xml", false}};
    for (const auto& c : cases)
        EXPECT_EQ(HDROperatorCatalogue::IsSafeCatalogueName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

#include "operatorcatalogue_test.moc"

// Hostile add-on catalogues, read at every start: 36 000 levels of nesting
// (252 KB) and one operator of ten sliders more than the reader takes. The
// reader stops at the first element beyond its limits and keeps what came
// before; pages are built only within the budget, and the rest is named.
TEST(OperatorCatalogue, DeepAndHugeCataloguesStopAtTheLimits)
{
    {
        SCOPED_TRACE("36 000 levels");
        const QByteArray deep = "<operators>" + QByteArray("<a>").repeated(36000) + QByteArray("</a>").repeated(36000) +
                                "</operators>";
        QString error;
        const QDomDocument doc = HDROperatorCatalogue::ParseCatalogue(deep, &error);
        EXPECT_TRUE(error.contains(QStringLiteral("nested too deeply"))) << error.toStdString();
        // Walks down the first children and counts the root as level 1, so the depth limit
        // includes the root element. What was read down to the limit is kept.
        int depth = 0;
        for (QDomElement e = doc.documentElement(); !e.isNull(); e = e.firstChildElement())
            ++depth;
        EXPECT_EQ(depth, HDRCatalogueDocument::kMaxDepth);
    }
    {
        SCOPED_TRACE("one operator of ten sliders too many");
        QString ten;
        // These operators are written without the helper, which would add a blend mode and a
        // geometry: ten sliders are just the ten controls an operator may have, twelve would be
        // refused for another reason.
        for (int i = 0; i < 10; ++i)
            ten += Slider("0", "100", "0.5");
        QString operators;
        // The loop runs to iMAX_OPERATORS inclusive and so writes one operator more than the
        // reader takes.
        for (int i = 0; i <= HDROperatorCatalogue::iMAX_OPERATORS; ++i)
            operators += QStringLiteral("<operator visible=\"1\" version=\"0\" name=\"O%1\" kernel=\"K%1\">%2</operator>")
                             .arg(i)
                             .arg(ten);
        QString error;
        const QDomDocument doc = HDROperatorCatalogue::ParseCatalogue(Catalogue(operators).toUtf8(), &error);
        EXPECT_TRUE(error.contains(QStringLiteral("too many operators"))) << error.toStdString();
        EXPECT_EQ(doc.documentElement().childNodes().count(), HDROperatorCatalogue::iMAX_OPERATORS);
        // Pages are built within the add-ons' budget of pages and controls:
        // a page with ten sliders counts eleven.
        hdrtest::DiagnosticsCapture capture(RV_DIAG_WARNING);
        Dock dock;
        // The budget of pages and controls belongs to this way in for add-ons.
        dock.catalogue->AddAddonToStackedWidgetFromDoc(doc);
        // A page counts 1 and its ten sliders 10, so 11 per operator. The division drops the
        // remainder, as a page that no longer fits is not built in part. K0 to K(built - 1) get a
        // page, and K(built) is the first one left out.
        const int built = HDROperatorCatalogue::iMAX_ADDON_PAGE_CONTROLS / 11;
        EXPECT_EQ(dock.stack->count(), built);
        EXPECT_EQ(dock.catalogue->m_KernelList.last(), QStringLiteral("K%1").arg(built - 1));
        EXPECT_TRUE(capture.has(QStringLiteral("PPOperators: the catalogues hold more than %1 pages and controls: K%2 "
                                               "and the operators after it are left out")
                                    .arg(HDROperatorCatalogue::iMAX_ADDON_PAGE_CONTROLS)
                                    .arg(built)
                                    .toStdString()));
        // One line says how many were dropped and names the first of them.
        EXPECT_TRUE(capture.has(QStringLiteral("PPOperators: Nicht aufgenommene Operatoren des Katalogs: %1 (K%2, "
                                               "K%3, K%4, K%5, K%6, K%7, K%8, K%9, K%10, K%11, %12)")
                                    .arg(HDROperatorCatalogue::iMAX_OPERATORS - built)
                                    .arg(built)
                                    .arg(built + 1)
                                    .arg(built + 2)
                                    .arg(built + 3)
                                    .arg(built + 4)
                                    .arg(built + 5)
                                    .arg(built + 6)
                                    .arg(built + 7)
                                    .arg(built + 8)
                                    .arg(built + 9)
                                    .arg(QChar(0x2026))
                                    .toStdString()));
    }
    {
        SCOPED_TRACE("an element with a thousand attributes, and 50 000 elements");
        QString attributes;
        for (int i = 0; i < 1000; ++i)
            attributes += QStringLiteral(" a%1=\"x\"").arg(i);
        QString error;
        HDROperatorCatalogue::ParseCatalogue(("<operators><operator" + attributes + "/></operators>").toUtf8(), &error);
        EXPECT_TRUE(error.contains(QStringLiteral("too many attributes"))) << error.toStdString();
        const QDomDocument many = HDROperatorCatalogue::ParseCatalogue(
            "<operators>" + QByteArray("<b/>").repeated(50000) + "</operators>", &error);
        EXPECT_TRUE(error.contains(QStringLiteral("too many nodes"))) << error.toStdString();
        // The root counts as a node too, which leaves kMaxNodes - 1 for its children.
        EXPECT_EQ(many.documentElement().childNodes().count(), HDRCatalogueDocument::kMaxNodes - 1);
    }
}

// Every node counts and every name, value and text has a length limit: a
// catalogue of comments, texts or processing instructions stops at the node
// limit, a megabyte name or text at its first character too many, a text
// beyond the byte limit is not parsed at all. What came before the limit
// stays (here the operator "A" first), and the shipped catalogue is far
// inside every limit.
TEST(OperatorCatalogue, EveryNodeAndEveryNameCountsAgainstTheLimits)
{
    using namespace HDRCatalogueDocument;
    const QByteArray first = Operator("visible=\"1\" version=\"0\" name=\"A\" kernel=\"KA\"", "").toUtf8();
    // One character over the limit, so the limit itself is tested and not just a very long text.
    const QByteArray longName(kMaxValueLength + 1, 'n');
    const QByteArray longText(kMaxTextLength + 1, 't');
    const struct
    {
        const char* what;
        QByteArray body;
        const char* error;
    } cases[] = {
        {"comments", QByteArray("<!-- c -->").repeated(kMaxNodes), "too many nodes"},
        {"texts between elements", QByteArray("t<b/>").repeated(kMaxNodes / 2), "too many nodes"},
        {"processing instructions", QByteArray("<?p d?>").repeated(kMaxNodes), "too many nodes"},
        {"an operator name", "<operator name=\"" + longName + "\"/>", "attribute too long"},
        // (Qt's reader itself refuses names this long as malformed.)
        {"an attribute name", "<operator " + longName + "=\"1\"/>", ""},
        {"an element name", "<" + longName + "/>", ""},
        {"a comment", "<!--" + longText + "-->", "text too long"},
        {"a text", "<b>" + longText + "</b>", "text too long"},
        // Qt's reader would compare each of a start tag's attributes with every other one.
        {"400 000 attributes", "<b" + QByteArray(" a=\"1\"").repeated(400000) + "/>", "too many attributes"},
        {"attributes in all",
         QByteArray("<b a0=\"\" a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\"/>").repeated(7000),
         "too many attributes in all"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QString error;
        // The operator KA stands in front of the excess, so what the reader kept can be told by
        // its kernel.
        const QDomDocument doc = HDROperatorCatalogue::ParseCatalogue("<operators>" + first + c.body + "</operators>",
                                                                      &error);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral(" at line 1 column "))) << error.toStdString();
        Dock dock;
        dock.catalogue->AddAddonToStackedWidgetFromDoc(doc);
        EXPECT_EQ(dock.catalogue->m_KernelList, QStringList{QStringLiteral("KA")});
    }

    // Entities of the document type that would blow 50 KB up into 10 MB of
    // attribute values: the text is not read at all (model/outsidexml.h).
    {
        QString error;
        const QDomDocument doc = HDROperatorCatalogue::ParseCatalogue(
            "<!DOCTYPE operators [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]><operators>" + first +
                QByteArray("<b a=\"&e;\" c=\"&e;\"/>").repeated(1200) + "</operators>",
            &error);
        EXPECT_EQ(error.toStdString(),
                  "declares the document type \"operators\" at line 1 column 1: no document type is read");
        // Unlike at the other limits, nothing is kept here: the operator KA is in the text too,
        // but the document type refuses the text as a whole.
        EXPECT_FALSE(doc.hasChildNodes());
    }

    // One byte beyond the byte limit: nothing is parsed.
    QByteArray huge = "<operators>" + first;
    // The 11 is one less than the 12 bytes of the closing tag. Filled up to kMaxBytes - 11 and
    // closed with 12 more, the text is exactly one byte over the limit.
    huge += QByteArray(kMaxBytes - huge.size() - 11, ' ');
    huge += "</operators>";
    ASSERT_EQ(huge.size(), kMaxBytes + 1);
    QString error;
    EXPECT_TRUE(HDROperatorCatalogue::ParseCatalogue(huge, &error).documentElement().isNull());
    EXPECT_EQ(error, QStringLiteral("%1 bytes, at most %2 are read").arg(kMaxBytes + 1).arg(kMaxBytes));
    // The closing tag is the last 12 bytes, so the byte at size - 13 is the last of the filling
    // spaces. Taking it out keeps the XML whole and brings the text to exactly kMaxBytes.
    huge.remove(huge.size() - 13, 1);  // at the limit: read
    EXPECT_FALSE(HDROperatorCatalogue::ParseCatalogue(huge, &error).documentElement().isNull());
    // The error text still held the message of the refused read, so this also shows that a
    // successful read empties it.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // The shipped catalogue reads with its document type, without an error;
    // an add-on that copies it whole is refused by its document type.
    QFile shipped(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    // Leaves the shipped catalogue room to grow: it must stay below an eighth of the byte limit.
    EXPECT_LT(text.size(), kMaxBytes / 8);
    EXPECT_TRUE(HDROperatorCatalogue::ParseShippedCatalogue(text, &error).hasChildNodes());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The same bytes go through the other entry point. Only ParseShippedCatalogue() accepts a
    // document type, so text from outside must not be passed to it.
    EXPECT_FALSE(HDROperatorCatalogue::ParseCatalogue(text, &error).hasChildNodes());
    EXPECT_EQ(error.toStdString(),
              "declares the document type \"operators\" at line 2 column 1: no document type is read");
}
