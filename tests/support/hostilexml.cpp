// The worst outside XML texts within the readers' caps (see hostilexml.h).
#include "tests/support/hostilexml.h"

#include "tests/support/wholeroad.h"

#include <time.h>

#include <algorithm>

namespace hdrtest
{
namespace
{
// head, then as many units as fit before tail in `bytes`, then tail.
QByteArray filled(const QByteArray& head, const QByteArray& unit, const QByteArray& tail, int64_t bytes)
{
    const int64_t room = bytes - head.size() - tail.size();
    return head + unit.repeated(room > 0 ? (qsizetype)(room / unit.size()) : 0) + tail;
}

// head, then the units unit(0), unit(1), ... that fit before tail.
QByteArray numbered(const QByteArray& head, const std::function<QByteArray(int)>& unit, const QByteArray& tail,
                    int64_t bytes)
{
    QByteArray text = head;
    for (int i = 0;; ++i)
    {
        const QByteArray next = unit(i);
        if (text.size() + next.size() + tail.size() > bytes)
            break;
        text += next;
    }
    return text + tail;
}

QByteArray n(int i)
{
    return QByteArray::number(i);
}

// Elements nested `levels` deep, each declaring 64 namespace prefixes, then
// empty elements (each resolved against all of them while namespaces are
// resolved).
QByteArray namespaces(const QByteArray& root, const QByteArray& rootEnd, int levels, int64_t bytes)
{
    QByteArray head = root;
    for (int level = 0; level < levels; ++level)
    {
        head += "<a";
        for (int i = 0; i < 64; ++i)
            head += " xmlns:q" + n(level * 64 + i) + "=\"u\"";
        head += ">";
    }
    QByteArray tail;
    for (int level = 0; level < levels; ++level)
        tail += "</a>";
    return filled(head, "<x/>", tail + rootEnd, bytes);
}

QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + n(i) + "=\"\"";
    return text;
}

// What both readers meet alike, inside root (its start and end tag).
void common(std::vector<SHostileText>* texts, const QByteArray& root, const QByteArray& rootEnd,
            const QByteArray& value, const QByteArray& valueEnd, int nestedLevels, int64_t bytes)
{
    const QByteArray name = root.mid(1, root.indexOf('>') - 1);
    const QByteArray doctype = "<!DOCTYPE " + name + " [\n";
    const QByteArray body = root + rootEnd;
    *texts = {
        // Qt's reader gives an element every attribute its document type
        // declares a default for, comparing each with every other one.
        {"a document type of attribute declarations",
         numbered("<?xml version=\"1.0\"?>\n" + doctype,
                  [](int i) { return "<!ATTLIST a a" + n(i) + " CDATA \"1\">\n"; }, "]>\n" + root + "<a/>" + rootEnd,
                  bytes)},
        {"a document type of element declarations", filled(doctype, "<!ELEMENT e (a|b|c)*>\n", "]>" + body, bytes)},
        {"a document type of comments and instructions",
         filled(doctype, "<!-- c --><?p d?>", "]>" + body, bytes)},
        {"an external document type with a long literal",
         filled("<!DOCTYPE " + name + " SYSTEM \"", "x", "\">" + body, bytes)},
        {"an entity referred to in one text",
         filled("<!DOCTYPE " + name + " [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>" + root + value, "&e;",
                valueEnd + rootEnd, bytes)},
        {"undeclared entities", filled(root + value, "&e;", valueEnd + rootEnd, bytes)},
        {"one comment", filled(root + "<!--", "c", "-->" + rootEnd, bytes)},
        {"comments", filled(root, "<!---->", rootEnd, bytes)},
        {"one processing instruction", filled(root + "<?p ", "d", "?>" + rootEnd, bytes)},
        {"processing instructions", filled(root, "<?p?>", rootEnd, bytes)},
        {"deep nesting", filled(root, "<a>", "", bytes)},
        {"a long element name", filled(root + "<", "n", "/>" + rootEnd, bytes)},
        {"a long attribute name", filled(root + "<a ", "n", "=\"1\"/>" + rootEnd, bytes)},
        {"a long attribute value", filled(root + "<a v=\"", "v", "\"/>" + rootEnd, bytes)},
        {"a long text", filled(root + value, "t", valueEnd + rootEnd, bytes)},
        {"character references", filled(root + value, "&#65;", valueEnd + rootEnd, bytes)},
        {"a long CDATA section", filled(root + "<![CDATA[", "x", "]]>" + rootEnd, bytes)},
        {"attributes in one tag", numbered(root + "<a", [](int i) { return " a" + n(i) + "=\"\""; }, "/>" + rootEnd,
                                           bytes)},
        {"64 attributes in every tag", filled(root, "<b" + attributes(64) + "/>", rootEnd, bytes)},
        {"namespace declarations in scope", namespaces(root, rootEnd, nestedLevels, bytes)},
    };
}
}  // namespace

std::vector<SHostileText> HostileCatalogues(int64_t bytes)
{
    std::vector<SHostileText> texts;
    // The reader takes elements eight levels deep.
    common(&texts, "<operators>", "</operators>", "<operator>", "</operator>", 6, bytes);
    // The most the reader takes: 400 operators of ten controls each, their
    // tool tips as long as the byte cap leaves them (at most 4 096).
    const auto operators = [](qsizetype length) {
        const QByteArray tooltip(length, 'v');
        QByteArray text = "<operators>";
        for (int op = 0; op < 400; ++op)
        {
            text += "<operator visible=\"1\" version=\"0\" name=\"O" + n(op) + "\" kernel=\"RV_hostile" + n(op) +
                    "\" type=\"color\">";
            for (int c = 0; c < 10; ++c)
                text += "<slider visible=\"1\" version=\"0\" name=\"S" + n(c) + "\" tooltip=\"" + tooltip +
                        "\" min=\"0\" max=\"100\" default=\"50\"/>";
            text += "</operator>";
        }
        return text + "</operators>";
    };
    const int64_t rest = bytes - operators(0).size();
    // First: the pages it builds count against a dock's budget for add-ons.
    texts.insert(texts.begin(), {"400 operators of ten sliders with long values",
                                 operators((qsizetype)std::clamp<int64_t>(rest / 4000, 0, 4096))});
    return texts;
}

std::vector<SHostileText> HostileLists(int64_t bytes, int markup)
{
    std::vector<SHostileText> texts;
    // The list reader takes any depth: about the most declarations in scope
    // times the elements that fit.
    common(&texts, "<r>", "</r>", "<ImportPath>/", "</ImportPath>", 480, bytes);
    const QByteArray folder = "<r><ImportPath>/in</ImportPath><ImageCount>2000000000</ImageCount>";
    // A table cell spanning thousands of columns: Qt's HTML reader takes
    // tens of milliseconds for each.
    const QByteArray cell = "<SourceApplication><![CDATA[<td colspan=99999>]]></SourceApplication>";
    const QByteArray plain = "<SourcePath>p</SourcePath>";
    texts.insert(texts.end(), {
        {"HTML tags in values, as many as are read", filled("<r>" + cell.repeated(markup), plain, "</r>", bytes)},
        {"HTML tags in 128 values", filled("<r>" + cell.repeated(128), plain, "</r>", bytes)},
        {"HTML tags in a value", filled("<r><SourceApplication><![CDATA[", "<td colspan=99999>",
                                        "]]></SourceApplication></r>", bytes)},
        {"HTML entities in a value", filled("<r><ImportPath>/", "&amp;nbsp;", "</ImportPath></r>", bytes)},
        {"many values", filled("<r>", "<SourceApplication>a</SourceApplication>", "</r>", bytes)},
        {"many refused images",
         numbered(folder, [](int i) { return "<Image" + QByteArray::number(1000000 + i) + ">/</Image" +
                                            QByteArray::number(1000000 + i) + ">"; },
                  "</r>", bytes)},
        {"repeated images", filled(folder, "<Image0000>a.jpg</Image0000>", "</r>", bytes)},
    });
    return texts;
}

SCost MeasureCost(const std::function<void()>& work)
{
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
    };
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    const double start = cpu();
    work();
    SCost cost;
    cost.cpuSeconds = cpu() - start;
    const uint64_t after = peakResidentBytes();
    cost.peakBytes = after > before ? after - before : 0;
    return cost;
}
}  // namespace hdrtest
