// The catalogue generator (see cataloguegen.h).
#include "tools/cataloguegen/cataloguegen.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

#include "engine/core/RV_kerneltable.h"

namespace HDRCatalogueGen
{
namespace
{
// Turns a line-based table into an XML catalogue by joining it with the slot descriptors the
// engine keeps for each kernel. Generate and GenerateMerge work in two passes: the first checks
// the lines and collects rows, the second looks up each row's kernel and writes its slots in slot
// order. The table gives categories, flags and extra attributes; the descriptor gives names,
// ranges and defaults. A failure returns an empty array and a message, so half-written output
// never gets out. CatalogueTexts reads catalogue XML and collects its visible texts, and
// TsDocument writes pairs of context and text as a Qt translation file.
const char* const s_pcDoctype =
    "<!DOCTYPE operators [\n"
    "<!ELEMENT operators (operator+)>\n"
    "<!ELEMENT operator (slider*, position*, color*, spline*, combo*)>\n"
    "<!ELEMENT slider EMPTY>\n"
    "<!ELEMENT position EMPTY>\n"
    "<!ELEMENT color EMPTY>\n"
    "<!ELEMENT spline EMPTY>\n"
    "<!ELEMENT combo EMPTY>\n"
    "<!ATTLIST operator visible (0|1) \"1\" version CDATA #REQUIRED pano (0|1) \"0\" name CDATA #REQUIRED\n"
    "          kernel CDATA #REQUIRED\n"
    "          type (tonemapping|enhance|geometry|exposure|color|smooth|artwork) \"tonemapping\"\n"
    "          precalcSmooth CDATA #REQUIRED readBWpoint (0|1) \"0\" calcBW (0|1) \"0\" calcGradation (0|1) \"0\">\n"
    "<!ATTLIST slider visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED name CDATA #REQUIRED\n"
    "          low CDATA #REQUIRED high CDATA #REQUIRED unit CDATA #REQUIRED min CDATA #REQUIRED\n"
    "          max CDATA #REQUIRED default CDATA #REQUIRED grating CDATA #REQUIRED style CDATA #REQUIRED\n"
    "          isradius (0|1) \"0\" hastexture (0|1) \"0\">\n"
    "<!ATTLIST position visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED name CDATA #REQUIRED\n"
    "          type CDATA #REQUIRED x CDATA #REQUIRED y CDATA #REQUIRED>\n"
    "<!ATTLIST line visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED name CDATA #REQUIRED\n"
    "          x1 CDATA #REQUIRED y1 CDATA #REQUIRED x2 CDATA #REQUIRED y2 CDATA #REQUIRED>\n"
    "<!ATTLIST spline visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED name CDATA #REQUIRED\n"
    "          category CDATA #REQUIRED default CDATA #REQUIRED color (0|1|2|3) \"0\">\n"
    "<!ATTLIST color visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED name CDATA #REQUIRED\n"
    "          r CDATA #REQUIRED g CDATA #REQUIRED b CDATA #REQUIRED>\n"
    "<!ATTLIST combo visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED>\n"
    "<!ATTLIST geometry visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #REQUIRED>\n"
    "]>\n";

// The words allowed as first field of an operator line. They repeat the type list in the DOCTYPE
// above, so a new category has to go into both.
const QStringList s_Types = {"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork"};

// Copied unchanged to the head of the merge catalogue. Its closing remark that parameter k is slot
// k holds because GenerateMerge writes every slot in table order and refuses a slot that is not a
// slider.
const char* const s_pcMergeHeader =
    "<!DOCTYPE operators [\n"
    "<!ELEMENT operators (operator+)>\n"
    "<!ELEMENT operator (parameter+)>\n"
    "<!ELEMENT parameter EMPTY>\n"
    "<!ATTLIST operator visible (0|1) \"1\" version CDATA #REQUIRED name CDATA #REQUIRED kernel CDATA #REQUIRED>\n"
    "<!ATTLIST parameter visible (0|1) \"1\" order CDATA #REQUIRED type (slider) \"slider\" style CDATA #REQUIRED\n"
    "          tooltip CDATA #REQUIRED name CDATA #REQUIRED low CDATA #REQUIRED high CDATA #REQUIRED\n"
    "          unit CDATA #REQUIRED min CDATA #REQUIRED max CDATA #REQUIRED default CDATA #REQUIRED\n"
    "          grating CDATA #REQUIRED>\n"
    "]>\n"
    "<!-- The merge operators. Parameter k of an operator is slot k of the merge's parameter block;\n"
    "     \"order\" is its place on the operator's page. Operators above version 200 are not listed. -->\n";

// The catalogue-only attributes of one control, by control name.
struct SControlExtras
{
    // Index of the table line counted from 0, kept so that an error found in the second pass can
    // still name the line; fail adds the 1.
    int line = 0;
    QMap<QString, QString> flags;
};

// One parsed operator line. The parsers fill it with a braced list in member order, so moving a
// member means changing both of them. For merge operators type and controls stay empty.
struct SOperatorRow
{
    QString type, name, kernel;
    QMap<QString, QString> flags;
    QMap<QString, SControlExtras> controls;
    int line = 0;
};

// The ampersand has to be replaced first. Otherwise the "&lt;" made from "<" would be escaped
// again into "&amp;lt;".
QString Escape(QString text)
{
    text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return text;
}

// The leading space lets calls be chained straight after a tag name. Both arguments go into one
// arg call, so a "%1" inside the value is left as it is.
QString Attr(const char* name, const QString& value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), Escape(value));
}

// Splits at the bars and trims each field, but keeps a field of blanks as one space, so a blank
// text differs from an empty one: "a| |b|" gives "a", " ", "b" and "". Empty input gives one empty
// field, which is why callers test both the size and the content.
QStringList SplitFields(const QString& text)
{
    QStringList fields;
    for (const QString& raw : text.split('|'))
    {
        const QString field = raw.trimmed();
        fields << ((field.isEmpty() && !raw.isEmpty()) ? QStringLiteral(" ") : field);
    }
    return fields;
}

// Only the success flag of the conversion counts. As an integer "12" passes, while "1.5", an empty
// text and a number too large for int fail.
bool IsNumber(const QString& text, bool real)
{
    bool ok = false;
    if (real)
        text.toFloat(&ok);
    else
        text.toInt(&ok);
    return ok;
}

// Flags "word" or "word=value" into the map; false for an unknown word.
bool ReadFlags(const QStringList& fields, int from, const QStringList& known, QMap<QString, QString>* flags,
               QString* bad)
{
    // Starts behind the positional fields. A bar at the end of a line leaves an empty field, which
    // is no known word and so makes the line fail.
    for (int i = from; i < fields.size(); ++i)
    {
        const QString& f = fields[i];
        // Only the first '=' separates, so a value such as a tooltip may contain more of them.
        const int eq = f.indexOf('=');
        const QString key = eq < 0 ? f : f.left(eq);
        if (!known.contains(key))
        {
            *bad = f;
            return false;
        }
        // A bare word is stored as "1". A word given twice keeps its last value.
        flags->insert(key, eq < 0 ? QStringLiteral("1") : f.mid(eq + 1));
    }
    return true;
}

// The shortest decimal text that reads back as the same float, never with
// an exponent ("1", "0.701", "-180").
QString Number(float value)
{
    // Tries 0 to 9 decimals and stops at the first text that gives the same float again. For 0.701
    // the texts "1", "0.7" and "0.70" fail and "0.701" is returned. Negative zero compares equal
    // as "-0" and is written as "0".
    for (int decimals = 0; decimals < 10; ++decimals)
    {
        const QString text = QString::number(double(value), 'f', decimals);
        if (text.toFloat() == value)
            return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }
    // Reached when nine decimals are not enough; 1e-12, for example, comes out as "0.000000000".
    return QString::number(double(value), 'f', 9);
}

// A null or blank text becomes a single space, so the attribute is never empty. Other text keeps
// its outer blanks.
QString Text(const char* text)
{
    const QString t = QString::fromUtf8(text ? text : "");
    return t.trimmed().isEmpty() ? QStringLiteral(" ") : t;
}

// Decides which slots get an element. ControlElement has a tag name and a case for just these
// kinds, so a new kind has to be added in both places.
bool IsControl(const RV_OpSlot& slot)
{
    switch (slot.kind)
    {
    case RV_OPSLOT_SLIDER:
    case RV_OPSLOT_POSITION:
    case RV_OPSLOT_LINE:
    case RV_OPSLOT_SPLINE:
    case RV_OPSLOT_COLOR:
        return true;
    default:
        return false;
    }
}

// Keeps two cases apart: a kernel with no record sets known to false, while a record with no
// descriptor sets it to true and returns null. Generate accepts the second case, GenerateMerge
// refuses it.
const RV_OpDescriptor* RecordLookup(const QString& kernel, bool* known)
{
    const RV_KernelRecord* record = RV_FindKernelRecord(kernel.toLatin1().constData());
    *known = record != nullptr;
    return record ? record->descriptor : nullptr;
}
}  // namespace

// Looks kernels up in the engine's own records; the overload that takes a lookup does the work.
QByteArray Generate(const QString& table, QString* error)
{
    return Generate(table, RecordLookup, error);
}

// Writes one element from the engine's slot and the attributes of the table's control line. The
// extras may be empty; then each attribute taken from them has a default, for example "tooltip "
// and the slot name for the tooltip.
static QString ControlElement(const RV_OpSlot& slot, const QMap<QString, QString>& extras)
{
    const QString name = QString::fromUtf8(slot.name);
    // Indexed by the slot kind, so the order must match the numeric values of the RV_OPSLOT
    // constants. Generate filters with IsControl first, which keeps other kinds from reaching this
    // index.
    static const char* const tags[] = {"slider", "spline", "color", "position", "line"};
    QString e = QStringLiteral("    <") + QLatin1String(tags[slot.kind]) +
                Attr("visible", (slot.show & RV_OPSHOW_HIDDEN) ? "0" : "1") + Attr("version", "0") +
                Attr("tooltip", extras.value("tooltip", QStringLiteral("tooltip %1").arg(name))) + Attr("name", name);
    switch (slot.kind)
    {
    case RV_OPSLOT_SLIDER:
        e += Attr("low", Text(slot.low)) + Attr("high", Text(slot.high)) + Attr("unit", Text(slot.unit)) +
             Attr("min", Number(slot.shownMin)) + Attr("max", Number(slot.shownMax)) +
             Attr("default", Number(slot.defaultValue)) + Attr("grating", extras.value("grating", "0")) +
             Attr("style", extras.value("style", " ")) +
             Attr("isradius", (slot.show & RV_OPSHOW_RADIUS) ? "1" : "0") +
             Attr("hastexture", (slot.show & RV_OPSHOW_TEXTURE) ? "1" : "0");
        break;
    case RV_OPSLOT_POSITION:
        // A position has no fields of its own here: its x and y are the first two components of
        // the default colour.
        e += Attr("type", QString::number(slot.pickerType)) + Attr("x", Number(slot.defaultColor[0])) +
             Attr("y", Number(slot.defaultColor[1]));
        break;
    case RV_OPSLOT_LINE:
        e += Attr("x1", Number(slot.defaultLine[0])) + Attr("y1", Number(slot.defaultLine[1])) +
             Attr("x2", Number(slot.defaultLine[2])) + Attr("y2", Number(slot.defaultLine[3]));
        break;
    case RV_OPSLOT_SPLINE:
        // For a curve the picker type is written as the category. The default is the constant "1",
        // and the colour comes from the table or is "0".
        e += Attr("category", QString::number(slot.pickerType)) + Attr("default", "1") +
             Attr("color", extras.value("color", "0"));
        break;
    case RV_OPSLOT_COLOR:
        e += Attr("r", Number(slot.defaultColor[0])) + Attr("g", Number(slot.defaultColor[1])) +
             Attr("b", Number(slot.defaultColor[2]));
        break;
    default:
        break;
    }
    return e + QStringLiteral("/>\n");
}

// A control line belongs to the operator line above it, so the order of the table matters. The
// lookup is not called until the whole table has been read, so a fault in a line is reported
// before a kernel without a record.
QByteArray Generate(const QString& table, const DescriptorLookup& lookup, QString* error)
{
    // A caller may pass no error string. Pointing at a local one lets the code below write to it
    // without further tests.
    QString dummy;
    if (!error)
        error = &dummy;
    std::vector<SOperatorRow> rows;
    // The key is the number of operators read so far, which is the index of the next one. Of two
    // category lines in a row the later one wins, and one after the last operator is not written.
    QMap<int, QString> comments;  // before operator index
    QSet<QString> kernels;
    const QStringList lines = table.split('\n');
    auto fail = [&](int line, const QString& what) {
        *error = QStringLiteral("line %1: %2").arg(line + 1).arg(what);
        return QByteArray();
    };
    for (int n = 0; n < lines.size(); ++n)
    {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The first space ends the keyword; everything after it is split at the bars.
        const int space = line.indexOf(' ');
        const QString word = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        if (word == QLatin1String("category"))
        {
            comments[int(rows.size())] = rest.trimmed();
            continue;
        }
        if (word == QLatin1String("operator"))
        {
            const QStringList f = SplitFields(rest);
            // The category needs no test for being empty, because the list lookup below rejects
            // that as well.
            if (f.size() < 3 || f[1].isEmpty() || f[2].isEmpty())
                return fail(n, QStringLiteral("an operator needs type, name and kernel"));
            if (!s_Types.contains(f[0]))
                return fail(n, QStringLiteral("unknown category \"%1\"").arg(f[0]));
            // Compared in lower case, so two spellings of one kernel count as the same. The output
            // keeps the spelling of the table.
            if (kernels.contains(f[2].toLower()))
                return fail(n, QStringLiteral("kernel %1 is listed twice").arg(f[2]));
            kernels.insert(f[2].toLower());
            SOperatorRow row{f[0], f[1], f[2], {}, {}, n};
            QString bad;
            if (!ReadFlags(f, 3,
                           {"version", "hidden", "pano", "precalcSmooth", "readBWpoint", "calcBW", "calcGradation"},
                           &row.flags, &bad))
                return fail(n, QStringLiteral("unknown operator flag \"%1\"").arg(bad));
            // These two values are copied into the XML as text, so they are checked here, where
            // the line is known.
            for (const char* number : {"version", "precalcSmooth"})
                if (row.flags.contains(number) && !IsNumber(row.flags[number], false))
                    return fail(n, QStringLiteral("%1 is not a number").arg(number));
            rows.push_back(row);
            continue;
        }
        if (word != QLatin1String("control"))
            return fail(n, QStringLiteral("unknown line \"%1\"").arg(word));
        // Without this test rows.back() below would be called on an empty vector.
        if (rows.empty())
            return fail(n, QStringLiteral("a control before the first operator"));
        const QStringList f = SplitFields(rest);
        if (f.size() < 2 || f[0].isEmpty())
            return fail(n, QStringLiteral("a control needs a name and an attribute"));
        SControlExtras extras;
        extras.line = n;
        QString bad;
        if (!ReadFlags(f, 1, {"grating", "style", "tooltip", "color"}, &extras.flags, &bad))
            return fail(n, QStringLiteral("unknown control attribute \"%1\"").arg(bad));
        for (const char* number : {"grating", "color"})
            if (extras.flags.contains(number) && !IsNumber(extras.flags[number], false))
                return fail(n, QStringLiteral("%1 is not a number").arg(number));
        // Names need to be unique only within one operator; another operator may have a control of
        // the same name.
        if (rows.back().controls.contains(f[0]))
            return fail(n, QStringLiteral("control %1 is listed twice").arg(f[0]));
        rows.back().controls.insert(f[0], extras);
    }
    // No single line is at fault here, so the message carries no line number.
    if (rows.empty())
    {
        *error = QStringLiteral("no operator");
        return QByteArray();
    }

    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out += QLatin1String(s_pcDoctype);
    out += QStringLiteral("<operators>\n");
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (comments.contains(int(i)))
            out += QStringLiteral("  <!-- %1 -->\n").arg(comments[int(i)]);
        const SOperatorRow& op = rows[i];
        bool known = false;
        const RV_OpDescriptor* descriptor = lookup(op.kernel, &known);
        if (!known)
            return fail(op.line, QStringLiteral("kernel %1 has no engine record").arg(op.kernel));
        // A flag counts by being present; its value is not read.
        auto flag = [&](const char* key) {
            return op.flags.contains(key) ? QStringLiteral("1") : QStringLiteral("0");
        };
        out += QStringLiteral("  <operator") + Attr("visible", op.flags.contains("hidden") ? "0" : "1") +
               Attr("version", op.flags.value("version", "0")) + Attr("pano", flag("pano")) + Attr("name", op.name) +
               Attr("kernel", op.kernel) + Attr("type", op.type) +
               Attr("precalcSmooth", op.flags.value("precalcSmooth", "0")) + Attr("readBWpoint", flag("readBWpoint")) +
               Attr("calcBW", flag("calcBW")) + Attr("calcGradation", flag("calcGradation")) + QStringLiteral(">\n");
        // The controls in slot order; the engine's slot kinds come grouped
        // (sliders, positions, lines, curves, colours), so document order is
        // slot order.
        QSet<QString> used;
        int count = 0;
        // A kernel with a record but no descriptor skips the loop and gets only the two fixed
        // elements at the end. A control line for it then fails in the check below, as no name was
        // used.
        for (int k = 0; descriptor && k < descriptor->slotCount; ++k)
        {
            const RV_OpSlot& slot = descriptor->slotTable[k];
            if (!IsControl(slot))
                continue;
            const QString name = QString::fromUtf8(slot.name);
            used.insert(name);
            // For a slot without a control line, value returns an empty entry and the element gets
            // its defaults.
            out += ControlElement(slot, op.controls.value(name).flags);
            ++count;
        }
        // The 2 stands for the combo and geometry elements added below, so at most iMAX_CONTROLS -
        // 2 slots may be controls.
        if (count + 2 > iMAX_CONTROLS)
            return fail(op.line, QStringLiteral("%1 has more than %2 control elements").arg(op.name).arg(iMAX_CONTROLS));
        // Finds control lines that match no slot, such as a misspelt name or one the engine no
        // longer has. The message names the line of the control, not that of the operator.
        for (auto it = op.controls.begin(); it != op.controls.end(); ++it)
            if (!used.contains(it.key()))
                return fail(it.value().line, QStringLiteral("%1 has no control %2").arg(op.kernel, it.key()));
        out += QStringLiteral("    <combo visible=\"1\" version=\"0\" tooltip=\"tooltip Blendmode\"/>\n");
        out += QStringLiteral("    <geometry visible=\"1\" version=\"0\" tooltip=\"tooltip Geometry\"/>\n");
        out += QStringLiteral("  </operator>\n");
    }
    out += QStringLiteral("</operators>\n");
    // Cleared only on success, so an old message in the caller's string does not look like a new
    // failure.
    error->clear();
    return out.toUtf8();
}

QByteArray GenerateMerge(const QString& table, QString* error)
{
    return GenerateMerge(table, RecordLookup, error);
}

// Here the control lines come first and are shared by all operators, matched by slot name. Each
// slot must be a slider with a control line, but a control line that no slot uses is not an error.
QByteArray GenerateMerge(const QString& table, const DescriptorLookup& lookup, QString* error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    auto fail = [&](int line, const QString& what) {
        *error = QStringLiteral("line %1: %2").arg(line + 1).arg(what);
        return QByteArray();
    };
    QMap<QString, SControlExtras> controls;
    std::vector<SOperatorRow> rows;
    QSet<QString> kernels;
    const QStringList lines = table.split('\n');
    for (int n = 0; n < lines.size(); ++n)
    {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int space = line.indexOf(' ');
        const QString word = space < 0 ? line : line.left(space);
        const QStringList f = SplitFields(space < 0 ? QString() : line.mid(space + 1));
        QString bad;
        if (word == QLatin1String("control"))
        {
            // A control is not tied to the operator above it, so one further down would wrongly
            // look like part of that operator.
            if (!rows.empty())
                return fail(n, QStringLiteral("a control after the first operator"));
            SControlExtras extras;
            extras.line = n;
            if (f.size() < 2 || f[0].isEmpty())
                return fail(n, QStringLiteral("a control needs a name and an attribute"));
            if (!ReadFlags(f, 1, {"order", "style", "tooltip", "grating", "decimals"}, &extras.flags, &bad))
                return fail(n, QStringLiteral("unknown control attribute \"%1\"").arg(bad));
            // The grating is not checked as an integer, so a value such as "0.5" is written just
            // as the table has it.
            for (const char* number : {"order", "decimals"})
                if (extras.flags.contains(number) && !IsNumber(extras.flags[number], false))
                    return fail(n, QStringLiteral("%1 is not a number").arg(number));
            // The order is the one attribute without a default when the parameter is written, so
            // it is required here.
            if (!extras.flags.contains("order"))
                return fail(n, QStringLiteral("control %1 has no order").arg(f[0]));
            if (controls.contains(f[0]))
                return fail(n, QStringLiteral("control %1 is listed twice").arg(f[0]));
            controls.insert(f[0], extras);
            continue;
        }
        if (word != QLatin1String("operator"))
            return fail(n, QStringLiteral("unknown line \"%1\"").arg(word));
        if (f.size() < 2 || f[0].isEmpty() || f[1].isEmpty())
            return fail(n, QStringLiteral("an operator needs name and kernel"));
        if (kernels.contains(f[1].toLower()))
            return fail(n, QStringLiteral("kernel %1 is listed twice").arg(f[1]));
        kernels.insert(f[1].toLower());
        SOperatorRow row{QString(), f[0], f[1], {}, {}, n};
        if (!ReadFlags(f, 2, {"version", "hidden"}, &row.flags, &bad))
            return fail(n, QStringLiteral("unknown operator flag \"%1\"").arg(bad));
        if (row.flags.contains("version") && !IsNumber(row.flags["version"], false))
            return fail(n, QStringLiteral("version is not a number"));
        rows.push_back(row);
    }
    if (rows.empty())
    {
        *error = QStringLiteral("no operator");
        return QByteArray();
    }

    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + QLatin1String(s_pcMergeHeader) +
                  QStringLiteral("<operators>\n");
    for (const SOperatorRow& op : rows)
    {
        bool known = false;
        const RV_OpDescriptor* descriptor = lookup(op.kernel, &known);
        if (!known)
            return fail(op.line, QStringLiteral("kernel %1 has no engine record").arg(op.kernel));
        // Null is tested before the slot count is read. Unlike in Generate, an operator without
        // slots is refused.
        if (!descriptor || descriptor->slotCount == 0)
            return fail(op.line, QStringLiteral("kernel %1 has no slot descriptors").arg(op.kernel));
        out += QStringLiteral("  <operator") + Attr("visible", op.flags.contains("hidden") ? "0" : "1") +
               Attr("version", op.flags.value("version", "0")) + Attr("name", op.name) + Attr("kernel", op.kernel) +
               QStringLiteral(">\n");
        for (int k = 0; k < descriptor->slotCount; ++k)
        {
            const RV_OpSlot& slot = descriptor->slotTable[k];
            const QString name = QString::fromUtf8(slot.name);
            // Skipping a slot would shift all later parameters, and parameter k must stay slot k.
            // So another kind is an error, not left out.
            if (slot.kind != RV_OPSLOT_SLIDER)
                return fail(op.line, QStringLiteral("%1: slot %2 is not a slider").arg(op.kernel).arg(k));
            if (!controls.contains(name))
                return fail(op.line, QStringLiteral("%1: no control line for %2").arg(op.kernel, name));
            // On this map operator[] would insert a missing name; the test above makes sure the
            // entry exists. Nothing is inserted later, so the reference stays valid.
            const QMap<QString, QString>& x = controls[name].flags;
            // -1 means that no number of decimals was given, and the default value is then written
            // in its shortest form. With decimals=2 a default of 1 becomes "1.00"; the minimum and
            // maximum are not affected.
            const int decimals = x.value("decimals", "-1").toInt();
            auto defaultText = [decimals](float v) {
                return decimals < 0 ? Number(v) : QString::number(double(v), 'f', decimals);
            };
            out += QStringLiteral("    <parameter") + Attr("visible", (slot.show & RV_OPSHOW_HIDDEN) ? "0" : "1") +
                   Attr("order", x.value("order")) + Attr("type", "slider") + Attr("style", x.value("style", " ")) +
                   Attr("tooltip", x.value("tooltip", QStringLiteral("tooltip %1").arg(name))) + Attr("name", name) +
                   QStringLiteral("\n              ") + Attr("low", Text(slot.low)) + Attr("high", Text(slot.high)) +
                   Attr("unit", Text(slot.unit)) + Attr("min", Number(slot.shownMin)) +
                   Attr("max", Number(slot.shownMax)) + Attr("default", defaultText(slot.defaultValue)) +
                   Attr("grating", x.value("grating", "0.0")) + QStringLiteral("/>\n");
        }
        out += QStringLiteral("  </operator>\n");
    }
    out += QStringLiteral("</operators>\n");
    error->clear();
    return out.toUtf8();
}

// Returns each text once, in document order, for visible operators up to the given version and
// their visible controls. An empty list can also be a valid result, so the error string tells the
// two apart.
QStringList CatalogueTexts(const QByteArray& xml, int iMaxVersion, QString* error)
{
    QStringList texts;
    QSet<QString> seen;
    auto add = [&](const QString& text) {
        // Blank texts are skipped, among them the single space the generator writes for an empty
        // one. Other texts are kept untrimmed.
        if (!text.trimmed().isEmpty() && !seen.contains(text))
        {
            seen.insert(text);
            texts.append(text);
        }
    };
    // Only "0" hides an element; a missing attribute counts as visible.
    auto visible = [](const QXmlStreamAttributes& a) { return a.value(QLatin1String("visible")) != QLatin1String("0"); };

    QXmlStreamReader reader(xml);
    int depth = 0;
    bool listed = false;
    while (!reader.atEnd())
    {
        reader.readNext();
        // The root is at depth 1, operators at 2 and controls at 3. An empty element also delivers
        // a start and an end, so the count stays balanced.
        if (reader.isEndElement())
            --depth;
        if (!reader.isStartElement())
            continue;
        ++depth;
        const QXmlStreamAttributes a = reader.attributes();
        if (depth == 2 && reader.name() == QLatin1String("operator"))
        {
            // Stays set for the controls that follow and is decided anew at the next operator, so
            // a hidden or too new operator hides its controls as well.
            listed = visible(a) && a.value(QLatin1String("version")).toInt() <= iMaxVersion;
            if (listed)
            {
                add(a.value(QLatin1String("name")).toString());
                add(QStringLiteral("tooltip ") + a.value(QLatin1String("kernel")).toString());
            }
        }
        else if (depth == 3 && listed && visible(a))
        {
            // Elements without one of these attributes give an empty text, which add drops, so no
            // test of the element name is needed.
            for (const char* attribute : {"name", "low", "high", "tooltip"})
                add(a.value(QLatin1String(attribute)).toString());
        }
    }
    // The reader also reaches its end on malformed XML. The texts found up to there are dropped,
    // so a partial list is not taken for a full one.
    if (reader.hasError())
    {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return QStringList();
    }
    if (error)
        error->clear();
    return texts;
}

QByteArray TsDocument(const QList<QPair<QString, QString>>& texts, const QString& language)
{
    // Holds the contexts in the order they first appear, because the map below sorts by key.
    QStringList contexts;
    QMap<QString, QStringList> sources;
    for (const auto& t : texts)
    {
        if (!contexts.contains(t.first))
            contexts << t.first;
        // A text is dropped as a duplicate only within its own context; under another context it
        // becomes a message again.
        if (!sources[t.first].contains(t.second))
            sources[t.first] << t.second;
    }
    // Quotes can stay, as these texts are written between tags and not as attribute values.
    auto escape = [](QString text) {
        return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    };
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                 "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"de_DE\">\n")
                      .arg(language);
    for (const QString& context : contexts)
    {
        out += QStringLiteral("<context>\n    <name>%1</name>\n").arg(escape(context));
        for (const QString& source : sources.value(context))
            out += QStringLiteral("    <message>\n        <source>%1</source>\n"
                                  "        <translation type=\"unfinished\"></translation>\n    </message>\n")
                       .arg(escape(source));
        out += QStringLiteral("</context>\n");
    }
    out += QStringLiteral("</TS>\n");
    return out.toUtf8();
}
}  // namespace HDRCatalogueGen
