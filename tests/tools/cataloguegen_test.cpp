// The catalogue generator: controls come out in slot order, a faulty table
// is refused, every slot descriptor agrees with its catalogue control, and
// the merge catalogue has every weight operator's controls from its record.
#include "tools/cataloguegen/cataloguegen.h"

#include "engine/core/RV_kerneltable.h"
#include "tests/support/harness.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// Reads a file of the source tree whole. A file that won't open is a non-fatal failure and gives
// an empty array, because the ASSERT macros can't be used in a function that returns a value;
// callers therefore go on with empty input.
QByteArray ReadSourceFile(const char* path)
{
    QFile file(hdrtest::sourcePath(QStringLiteral("")) + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// The shipped catalogues as the build generates them.
QByteArray ShippedCatalogue(const char* table, QByteArray (*generate)(const QString&, QString*))
{
    QString error;
    // The tables hold umlauts in control names, so the bytes have to be decoded as UTF-8 before
    // the generator compares them with the slot names.
    const QByteArray xml = generate(QString::fromUtf8(ReadSourceFile(table)), &error);
    // An empty result is how the generator refuses a table, and the reason is then in `error`. The
    // test goes on with the empty catalogue, which its own checks on the content then fail too.
    EXPECT_FALSE(xml.isEmpty()) << table << ": " << error.toStdString();
    return xml;
}
}  // namespace

namespace
{
// A fixture kernel whose slots come in the engine's order.
const RV_OpSlot s_probeSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "", 0.65f).captions("gering", "stark").radius(),
    RV_OpPosition("Mitte", 0.4f, 0.4f).picker(1),
    RV_OpLine("Linie", 0.1f, 0.4f, 0.9f, 0.6f),
    RV_OpSpline("Kurve", 1.0f).hidden(),
    RV_OpColor("Farbton", 0.39f, 0.5f, 0.74f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The last value is the number of slots. The descriptor holds only a pointer to the table, so this
// count has to change together with the array above: slider, position, line, spline, colour, combo
// and geometry make 7.
const RV_OpDescriptor s_probe = {"RV_calcPixelProbe", "Probe", s_probeSlots, 7};

// Stands in for the engine's records and gives three answers: a kernel with descriptors (known,
// pointer), one without (known, null) and an unknown one (not known, null). The comparison is
// case-sensitive, so a lower-case spelling counts as unknown here.
const RV_OpDescriptor* ProbeLookup(const QString& kernel, bool* known)
{
    *known = kernel == QLatin1String("RV_calcPixelProbe") || kernel == QLatin1String("RV_calcPixelBare");
    return kernel == QLatin1String("RV_calcPixelProbe") ? &s_probe : nullptr;
}
}  // namespace

TEST(CatalogueGenerator, WritesTheDescriptorsControlsInSlotOrder)
{
    // The table names Kurve before Stärke while the slots have them the other way round, so the
    // tag order checked below can only come from the descriptor. The second operator has a kernel
    // without descriptors.
    QString error;
    const QByteArray xml = HDRCatalogueGen::Generate(
        QStringLiteral("category Farbe\n"
                       "operator color | Probe | RV_calcPixelProbe | version=3 | pano | precalcSmooth=95\n"
                       "  control Kurve | color=2\n"
                       "  control Stärke | grating=90 | style=stop:0 #000000\n"
                       "operator color | Ohne | RV_calcPixelBare\n"),
        ProbeLookup, &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomElement op = doc.documentElement().firstChildElement(QStringLiteral("operator"));
    EXPECT_EQ(op.attribute("version"), "3");
    // A bare word on the operator line is a flag: `pano` is written as 1, and `calcBW`, which the
    // table leaves out, as 0.
    EXPECT_EQ(op.attribute("pano"), "1");
    EXPECT_EQ(op.attribute("precalcSmooth"), "95");
    EXPECT_EQ(op.attribute("calcBW"), "0");
    QStringList tags;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    EXPECT_EQ(tags, (QStringList{"slider", "position", "line", "spline", "color", "combo", "geometry"}));
    const QDomElement slider = op.firstChildElement("slider");
    EXPECT_EQ(slider.attribute("name"), QString::fromUtf8("Stärke"));
    EXPECT_EQ(slider.attribute("low"), "gering");
    // The slot's unit is an empty string; the catalogue holds a single space for it.
    EXPECT_EQ(slider.attribute("unit"), " ");
    EXPECT_EQ(slider.attribute("min"), "0");
    EXPECT_EQ(slider.attribute("max"), "100");
    EXPECT_EQ(slider.attribute("default"), "0.65");
    EXPECT_EQ(slider.attribute("isradius"), "1");
    EXPECT_EQ(slider.attribute("hastexture"), "0");
    // Grating and style come from the table's control line, whereas range, default and captions
    // come from the slot. The tool tip key is in neither, so it is built from the word "tooltip"
    // and the control's name.
    EXPECT_EQ(slider.attribute("grating"), "90");
    EXPECT_EQ(slider.attribute("style"), "stop:0 #000000");
    EXPECT_EQ(slider.attribute("tooltip"), QString::fromUtf8("tooltip Stärke"));
    EXPECT_EQ(op.firstChildElement("position").attribute("type"), "1");
    EXPECT_EQ(op.firstChildElement("line").attribute("x2"), "0.9");
    // Both sources meet in one element: `visible` is 0 because of the slot's hidden(), and the
    // colour 2 is the table's.
    const QDomElement spline = op.firstChildElement("spline");
    EXPECT_EQ(spline.attribute("visible"), "0");
    EXPECT_EQ(spline.attribute("color"), "2");
    EXPECT_EQ(op.firstChildElement("color").attribute("r"), "0.39");
    // A record without descriptors gives only the blend mode and the geometry.
    const QDomElement bare = op.nextSiblingElement("operator");
    EXPECT_EQ(bare.firstChildElement().tagName(), "combo");
    EXPECT_TRUE(xml.contains("<!-- Farbe -->"));
}

TEST(CatalogueGenerator, RefusesFaultyTables)
{
    const QString op = QStringLiteral("operator color | A | RV_calcPixelProbe\n");
    const struct
    {
        // Each case has one fault and the exact message for it. In the first, the second kernel
        // differs from the first only in case, and ProbeLookup doesn't know that spelling; the
        // expected message thus needs the duplicate check to ignore case and to come before the
        // lookup. The last message has no line number, since the fault is that of the whole table.
        QString table;
        const char* error;
    } cases[] = {
        {op + "operator color | B | rv_calcpixelprobe\n", "line 2: kernel rv_calcpixelprobe is listed twice"},
        {"operator colour | A | RV_calcPixelProbe\n", "line 1: unknown category \"colour\""},
        {"operator color | A | RV_calcPixelNone\n", "line 1: kernel RV_calcPixelNone has no engine record"},
        {op + "  control Stärke | grating=wide\n", "line 2: grating is not a number"},
        {op + "  control Stärke\n", "line 2: a control needs a name and an attribute"},
        {op + "  control Tiefe | grating=9\n", "line 2: RV_calcPixelProbe has no control Tiefe"},
        {op + "  control Kurve | colour=2\n", "line 2: unknown control attribute \"colour=2\""},
        {op + "  control Kurve | color=1\n  control Kurve | color=2\n", "line 3: control Kurve is listed twice"},
        {"  control Stärke | grating=9\n", "line 1: a control before the first operator"},
        {op + "  slider S | a | b | % | 0 | 100 | 0.5\n", "line 2: unknown line \"slider\""},
        {"# nothing\n", "no operator"},
    };
    for (const auto& c : cases)
    {
        QString error;
        EXPECT_TRUE(HDRCatalogueGen::Generate(c.table, ProbeLookup, &error).isEmpty()) << c.error;
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

// The controls (not operators) the docks keep hidden in the shipped catalogue.
TEST(CatalogueGenerator, ShippedCatalogueHidesItsControls)
{
    const QByteArray xml = ShippedCatalogue("tools/cataloguegen/operators.table", &HDRCatalogueGen::Generate);
    int hiddenControls = 0;
    // Counts lines of text, not elements: each line adds 0 or 1. This relies on the generator
    // starting every control on its own line with `visible` on it. Operator lines are indented,
    // hence the trim before they are told apart.
    for (const QByteArray& line : xml.split('\n'))
        hiddenControls += line.contains("visible=\"0\"") && !line.trimmed().startsWith("<operator");
    EXPECT_EQ(hiddenControls, 44);
}

// Every kernel's slot descriptors against the shipped catalogue's controls:
// the same controls in slot order, every attribute equal.
TEST(CatalogueGenerator, EveryDescriptorAgreesWithItsCatalogueControls)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(ShippedCatalogue("tools/cataloguegen/operators.table", &HDRCatalogueGen::Generate)));
    std::map<QString, QDomElement> byKernel;
    for (QDomElement op = doc.documentElement().firstChildElement("operator"); !op.isNull();
         op = op.nextSiblingElement("operator"))
        byKernel[op.attribute("kernel")] = op;
    // From the catalogue to the engine: each kernel named in it must have a record. The loop over
    // the records below goes the other way and compares the controls.
    for (const auto& entry : byKernel)
        EXPECT_NE(RV_FindKernelRecord(entry.first.toLatin1().constData()), nullptr) << entry.first.toStdString();

    // Attributes are read back as float, the precision of the slot fields, so that a written 0.65
    // equals the slot's 0.65f exactly.
    auto number = [](const QDomElement& e, const char* attribute) { return e.attribute(attribute).toFloat(); };
    // Applies the generator's rule for blank texts to the slot's side, so an empty caption or unit
    // is compared as a single space.
    auto text = [](const char* t) {
        const QString s = QString::fromUtf8(t);
        return s.trimmed().isEmpty() ? QStringLiteral(" ") : s;
    };
    // Indexed by the slot kind, so the order must follow the RV_OPSLOT_ values, with the line as
    // the last. Kinds above it are skipped before the lookup, which keeps the index within the
    // array.
    static const char* const tags[] = {"slider", "spline", "color", "position", "line"};
    int compared = 0;
    for (size_t i = 0; i < RV_KernelRecordCount(); ++i)
    {
        const RV_KernelRecord& r = RV_KernelRecords()[i];
        const auto found = byKernel.find(QString::fromLatin1(r.name));
        if (found == byKernel.end())
            continue;
        SCOPED_TRACE(r.name);
        ++compared;
        if (r.descriptor)
        {
            EXPECT_STREQ(r.descriptor->kernel, r.name);
        }
        // The blend mode and the geometry are left out on this side as the kinds above
        // RV_OPSLOT_LINE are on the other; otherwise the two sequences would not run in step.
        std::vector<QDomElement> controls;
        for (QDomElement e = found->second.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.tagName() != "combo" && e.tagName() != "geometry")
                controls.push_back(e);
        size_t next = 0;
        // A record without a descriptor never enters the loop, so `next` stays 0 and the check
        // after it demands that the catalogue has no controls for that kernel either.
        for (int k = 0; r.descriptor && k < r.descriptor->slotCount; ++k)
        {
            const RV_OpSlot& s = r.descriptor->slotTable[k];
            if (s.kind > RV_OPSLOT_LINE)
                continue;
            SCOPED_TRACE(s.name);
            // Has to be fatal, as the next line indexes the vector. It ends the whole test, not
            // just this kernel's comparison.
            ASSERT_LT(next, controls.size());
            const QDomElement c = controls[next++];
            EXPECT_EQ(c.tagName(), tags[s.kind]);
            EXPECT_EQ(c.attribute("name"), QString::fromUtf8(s.name));
            EXPECT_EQ(c.attribute("visible"), (s.show & RV_OPSHOW_HIDDEN) ? "0" : "1");
            switch (s.kind)
            {
            case RV_OPSLOT_SLIDER:
                EXPECT_EQ(c.attribute("low"), text(s.low));
                EXPECT_EQ(c.attribute("high"), text(s.high));
                EXPECT_EQ(c.attribute("unit"), text(s.unit));
                EXPECT_EQ(number(c, "min"), s.shownMin);
                EXPECT_EQ(number(c, "max"), s.shownMax);
                EXPECT_EQ(number(c, "default"), s.defaultValue);
                EXPECT_EQ(c.attribute("isradius"), (s.show & RV_OPSHOW_RADIUS) ? "1" : "0");
                EXPECT_EQ(c.attribute("hastexture"), (s.show & RV_OPSHOW_TEXTURE) ? "1" : "0");
                break;
            case RV_OPSLOT_POSITION:
                // Slot fields are shared between kinds: `pickerType` is a position's type and a
                // spline's category, and the first two values of `defaultColor` are a position's x
                // and y.
                EXPECT_EQ(c.attribute("type").toInt(), s.pickerType);
                EXPECT_EQ(number(c, "x"), s.defaultColor[0]);
                EXPECT_EQ(number(c, "y"), s.defaultColor[1]);
                break;
            case RV_OPSLOT_LINE:
                EXPECT_EQ(number(c, "x1"), s.defaultLine[0]);
                EXPECT_EQ(number(c, "y1"), s.defaultLine[1]);
                EXPECT_EQ(number(c, "x2"), s.defaultLine[2]);
                EXPECT_EQ(number(c, "y2"), s.defaultLine[3]);
                break;
            case RV_OPSLOT_SPLINE:
                EXPECT_EQ(c.attribute("category").toInt(), s.pickerType);
                break;
            case RV_OPSLOT_COLOR:
                EXPECT_EQ(number(c, "r"), s.defaultColor[0]);
                EXPECT_EQ(number(c, "g"), s.defaultColor[1]);
                EXPECT_EQ(number(c, "b"), s.defaultColor[2]);
                break;
            default:
                break;
            }
        }
        EXPECT_EQ(next, controls.size()) << "catalogue controls without a slot descriptor";
    }
    // Fails if a catalogue kernel was passed over, for instance because its name differs from the
    // record's in case.
    EXPECT_EQ(compared, int(byKernel.size()));
}

namespace
{
const RV_OpSlot s_mergeProbeSlots[] = {
    RV_OpSlider("Radius", 0.0f, 100.0f, "px", 0.01f).captions("niedrig", "hoch").hidden(),
    RV_OpSlider("Glättung", -360.0f, 360.0f, "", 0.5f).captions("hart", "weich"),
};
const RV_OpDescriptor s_mergeProbe = {"RV_calcPixelMergeProbe", "Probe", s_mergeProbeSlots, 2};

const RV_OpDescriptor* MergeProbeLookup(const QString& kernel, bool* known)
{
    *known = kernel == QLatin1String("RV_calcPixelMergeProbe") || kernel == QLatin1String("RV_calcPixelBare");
    return kernel == QLatin1String("RV_calcPixelMergeProbe") ? &s_mergeProbe : nullptr;
}
}  // namespace

// A merge operator's page: one slider per slot in slot order, with its place
// on the page, the table's tint, tool tip key and grating, and the default
// with the table's decimals.
TEST(CatalogueGenerator, MergeCatalogueWritesEverySlotWithItsPlace)
{
    QString error;
    // The page order is the reverse of the slot order: Radius is slot 0 with order 1, Glättung
    // slot 1 with order 0. The elements must still follow the slots, with the place only in the
    // `order` attribute.
    const QByteArray xml = HDRCatalogueGen::GenerateMerge(
        QStringLiteral("control Radius | order=1 | grating=5 | decimals=2\n"
                       "control Glättung | order=0 | tooltip=tooltip Glatt | style=stop:0 #000000\n"
                       "operator Probe | RV_calcPixelMergeProbe | version=100\n"),
        MergeProbeLookup, &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    // Compared as text, so line breaks, indentation and attribute order count as well. Radius
    // keeps its default of 0.01 with `decimals=2`, and Glättung, which has no grating in the
    // table, gets 0.0.
    EXPECT_TRUE(xml.contains(
        "  <operator visible=\"1\" version=\"100\" name=\"Probe\" kernel=\"RV_calcPixelMergeProbe\">\n"
        "    <parameter visible=\"0\" order=\"1\" type=\"slider\" style=\" \" tooltip=\"tooltip Radius\" name=\"Radius\"\n"
        "               low=\"niedrig\" high=\"hoch\" unit=\"px\" min=\"0\" max=\"100\" default=\"0.01\" grating=\"5\"/>\n"
        "    <parameter visible=\"1\" order=\"0\" type=\"slider\" style=\"stop:0 #000000\" tooltip=\"tooltip Glatt\" "
        "name=\"Glättung\"\n"
        "               low=\"hart\" high=\"weich\" unit=\" \" min=\"-360\" max=\"360\" default=\"0.5\" grating=\"0.0\"/>\n"
        "  </operator>\n"));

    const QString control = QStringLiteral("control Radius | order=1\ncontrol Glättung | order=0\n");
    const struct
    {
        QString table;
        const char* error;
    } faults[] = {
        {QStringLiteral("control Radius | order=1\noperator Probe | RV_calcPixelMergeProbe\n"),
         "line 2: RV_calcPixelMergeProbe: no control line for Glättung"},
        {control + "operator Ohne | RV_calcPixelBare\n", "line 3: kernel RV_calcPixelBare has no slot descriptors"},
        {control + "operator Probe | RV_calcPixelNone\n", "line 3: kernel RV_calcPixelNone has no engine record"},
        {QStringLiteral("control Radius | grating=5\n"), "line 1: control Radius has no order"},
        {control + "operator Probe | RV_calcPixelMergeProbe\ncontrol Radius | order=2\n",
         "line 4: a control after the first operator"},
    };
    for (const auto& f : faults)
    {
        EXPECT_TRUE(HDRCatalogueGen::GenerateMerge(f.table, MergeProbeLookup, &error).isEmpty()) << f.error;
        EXPECT_EQ(error.toStdString(), f.error);
    }
}

// Every operator of the shipped merge catalogue has an engine record whose
// descriptor gives its controls, and every weight operator with descriptors
// is in the catalogue.
TEST(CatalogueGenerator, ShippedMergeCatalogueCoversTheWeightOperators)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(
        ShippedCatalogue("tools/cataloguegen/mergeoperators.table", &HDRCatalogueGen::GenerateMerge)));
    std::map<QString, QDomElement> byKernel;
    for (QDomElement op = doc.documentElement().firstChildElement("operator"); !op.isNull();
         op = op.nextSiblingElement("operator"))
        byKernel[op.attribute("kernel")] = op;
    ASSERT_FALSE(byKernel.empty());
    for (size_t i = 0; i < RV_KernelRecordCount(); ++i)
    {
        const RV_KernelRecord& r = RV_KernelRecords()[i];
        // Only weight operators with slot descriptors belong in the merge catalogue; a catalogue
        // entry for a record skipped here stays in the map and is reported at the end.
        if (!r.has(RV_KERNEL_WEIGHT_MAP) || !r.descriptor)
            continue;
        SCOPED_TRACE(r.name);
        const auto found = byKernel.find(QString::fromLatin1(r.name));
        ASSERT_NE(found, byKernel.end());
        EXPECT_EQ(found->second.attribute("name"), QString::fromUtf8(r.descriptor->displayName));
        EXPECT_EQ(found->second.elementsByTagName("parameter").count(), r.descriptor->slotCount);
        // Each matched kernel is taken out, so what remains after the loop is exactly the
        // catalogue entries without a fitting record.
        byKernel.erase(found);
    }
    for (const auto& left : byKernel)
        ADD_FAILURE() << left.first.toStdString() << " has no weight operator record with descriptors";
}
