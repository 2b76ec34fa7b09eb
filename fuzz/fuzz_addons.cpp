// Fuzz target: an add-on package with its catalogue and an installed file
// list. The input's parts are the package (ini text), its catalogue (XML)
// and a file list; the catalogue is also read on its own. The package is
// imported from a scratch folder into a scratch user folder, then start-up
// reads and cleans it up and the add-on is removed again. A file outside the
// add-on folder must keep its content, a catalogue document never grows
// beyond the reader's limits (levels, operators, nodes of every kind, the
// length of names, values and texts) nor takes more than 300 MB of heap
// while it is read, and a catalogue refused for a document type or an entity
// never reaches Qt's reader.
#include "fuzz/fuzz_common.h"

#include "model/addons.h"
#include "model/cataloguedocument.h"
#include "model/outsidexml.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace
{
// What a document holds: its deepest element level, its operator elements,
// its nodes and its longest name or attribute value and text or comment (no
// recursion: a deep document must not overflow this stack either).
struct SMeasure
{
    int depth = 0, operators = 0, nodes = 0;
    qsizetype value = 0, text = 0;
};

SMeasure measure(const QDomDocument& doc)
{
    SMeasure m;
    QDomNode node = doc.firstChild();
    int level = node.isNull() ? 0 : 1;
    while (!node.isNull())
    {
        ++m.nodes;
        if (node.isElement())
        {
            m.depth = std::max(m.depth, level);
            m.operators += node.nodeName() == QLatin1String("operator") ? 1 : 0;
            m.value = std::max(m.value, node.nodeName().size());
            const QDomNamedNodeMap attributes = node.attributes();
            for (int i = 0; i < attributes.count(); ++i)
                m.value = std::max({m.value, attributes.item(i).nodeName().size(),
                                    attributes.item(i).nodeValue().size()});
        }
        else
            m.text = std::max(m.text, node.nodeValue().size());
        if (!node.firstChild().isNull())
        {
            node = node.firstChild();
            ++level;
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
        {
            node = node.parentNode();
            --level;
        }
        if (!node.isNull())
            node = node.nextSibling();
    }
    return m;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = hdrfuzz::Split(data, size);
    const QByteArray packageText = parts.value(0);
    const QByteArray catalogue = parts.value(1);
    const QByteArray fileList = parts.value(2);

    {
        QString error;
        const qint64 opened = HDROutsideXml::CharactersOpened();
        QDomDocument doc;
        if (hdrfuzz::PeakHeapGrowth([&] { doc = HDRCatalogueDocument::Parse(catalogue, &error); }) >
            hdrfuzz::kMaxReaderHeapBytes)
            std::abort();
        const SMeasure m = measure(doc);
        using namespace HDRCatalogueDocument;
        if (m.depth > kMaxDepth || m.operators > kMaxOperators || m.nodes > kMaxNodes ||
            m.value > kMaxValueLength || m.text > kMaxTextLength)
            std::abort();
        const bool refused = error.startsWith(QLatin1String("declares the document type ")) ||
                             error.startsWith(QLatin1String("declares the entity ")) ||
                             error.startsWith(QLatin1String("refers to the entity "));
        if (refused && (HDROutsideXml::CharactersOpened() != opened || doc.hasChildNodes()))
            std::abort();
    }

    hdrfuzz::ClearScratch();
    const QString root = hdrfuzz::Scratch();
    const QString outside = root + QStringLiteral("/outside/");
    QDir().mkpath(outside);
    hdrfuzz::WriteScratch(QStringLiteral("outside/keep.dat"), "keep");
    // Half of the runs link the texture folder of the add-on folder outside.
    const QString user = root + QStringLiteral("/user/");
    QDir().mkpath(user + QStringLiteral("Addons"));
    if (!packageText.isEmpty() && (packageText.at(0) & 1))
        QFile::link(outside, user + QStringLiteral("Addons/textures"));

    const QString source = root + QStringLiteral("/source/");
    QDir().mkpath(source + QStringLiteral("xml"));
    QDir().mkpath(source + QStringLiteral("tex"));
    hdrfuzz::WriteScratch(QStringLiteral("source/pack.tsaddon"), packageText);
    hdrfuzz::WriteScratch(QStringLiteral("source/xml/pack.xml"), catalogue);
    hdrfuzz::WriteScratch(QStringLiteral("source/tex/an_a.dat"), "texture");
    hdrfuzz::WriteScratch(QStringLiteral("user/Addons/other.tsaddon"), packageText);
    hdrfuzz::WriteScratch(QStringLiteral("user/Addons/other.ini"), fileList);

    CAddons addons(user);
    addons.Import(source + QStringLiteral("pack.tsaddon"));
    CAddons next(user);
    next.CleanupFiles();
    next.LoadAllInformation();
    (void)next.InfoText(QStringLiteral("P"), QStringLiteral("E"));
    next.RemoveFiles(QStringLiteral("other.tsaddon"));
    next.RemoveFiles(QStringLiteral("pack.tsaddon"));
    next.CleanupFiles();

    if (readFile(outside + QStringLiteral("keep.dat")) != QByteArray("keep") ||
        QDir(outside).entryList(QDir::Files | QDir::Hidden | QDir::System) != QStringList{QStringLiteral("keep.dat")})
        std::abort();
    return 0;
}
