// The translation files and the texts the program uses (see tsfiles.h).
#include "tests/translations/tsfiles.h"

#include "operators/hdroperatorcatalogue.h"
#include "operators/hdroperatordockwidget.h"
#include "tests/support/harness.h"
#include "tools/cataloguegen/cataloguegen.h"
#include "tools/presetgen/presetgen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace l10ntest
{
namespace
{
// Gathers the texts the program needs translated and the translations its .ts files hold, both
// keyed by SKey so that they can be compared. Needed texts come from lupdate run over the source
// folders and from the generators run over their tables and the shipped presets. ReadTs parses
// both lupdate's output and the language files, and Merge joins what several files say about one
// message. Failures are written to the caller's error string, which success does not clear, so
// pass in an empty string and check it before using a result.
const QString s_sRoot = QDir(hdrtest::sourceRoot()).absolutePath();

// The program's source folders: every top-level folder of the source tree
// but the tests, benchmarks, fuzzers, generators, engine (no Qt texts),
// resources and build output.
QStringList ProgramFolders()
{
    // These names must match exactly, while "build" is a prefix: "build-debug" is skipped too. A
    // new top-level folder counts as program source until it is named here.
    static const QSet<QString> notProgram = {"tests", "bench", "fuzz", "tools", "resources", "docs",
                                             "scripts", "cmake", "engine"};
    QStringList folders;
    for (const QString& name : QDir(s_sRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!notProgram.contains(name) && !name.startsWith(QLatin1String("build")) && !name.startsWith('.'))
            folders << QDir(s_sRoot).filePath(name);
    return folders;
}

QByteArray ReadSourceFile(const QString& relative, QString* error)
{
    QFile file(QDir(s_sRoot).filePath(relative));
    // A file that cannot be opened still reaches readAll, which then returns an empty array, so
    // the caller sees empty content along with the error.
    if (!file.open(QIODevice::ReadOnly))
        *error = QStringLiteral("cannot read ") + relative;
    return file.readAll();
}

// Merges a file's messages into a language's: finished only when finished
// in every file that holds the message.
void Merge(QMap<SKey, STranslation>* all, const QMap<SKey, STranslation>& one)
{
    // The text of the first file merged stays, and the flag can only change from finished to
    // unfinished. The flag therefore does not depend on the order of the files, but the text may.
    for (auto m = one.cbegin(); m != one.cend(); ++m)
    {
        auto found = all->find(m.key());
        if (found == all->end())
            all->insert(m.key(), m.value());
        else if (!m.value().finished)
            found->finished = false;
    }
}
}  // namespace

QString Describe(const SKey& k)
{
    // Both values go in with one arg call, so a "%2" inside the context is not taken for a
    // placeholder.
    QString s = QStringLiteral("[%1] \"%2\"").arg(k.context, k.source);
    if (!k.comment.isEmpty())
        s += QStringLiteral(" (%1)").arg(k.comment);
    return s;
}

bool LooksLikeKey(const QString& text)
{
    // The first group is tied to the start of the text, while RV_calcPixel and the message words
    // match anywhere. The capitals rule needs an underscore: "MY_KEY" is a key, "HDR" is not.
    static const QRegularExpression key(
        QStringLiteral("^(tooltip\\b|Tooltip\\b|VERSION_|HomepageURL|eSpl|m_p[A-Z])|RV_calcPixel|"
                       "^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$|Message ?title|Message ?text"));
    return text.contains(key);
}

bool IsTextKey(const QString& source)
{
    // Besides the shapes a leaked key shows, one identifier written in
    // camel case ("MyProject", "HDRExposureDockWidget").
    static const QRegularExpression camel(QStringLiteral("^[A-Za-z]*[a-z][A-Z][A-Za-z]*$"));
    // Trimmed first, because the anchored patterns would miss a key with blanks around it.
    const QString s = source.trimmed();
    return LooksLikeKey(s) || s.contains(camel);
}

QMap<SKey, STranslation> ReadTs(const QString& path, QString* error)
{
    QMap<SKey, STranslation> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        *error = QStringLiteral("cannot read ") + path;
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    SKey key;
    STranslation translation;
    // The context and the message being read are kept across loop turns, and a message is stored
    // at its end tag, once its source, comment and translation have been seen.
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            const auto name = xml.name();
            if (name == QLatin1String("context"))
                context.clear();
            else if (name == QLatin1String("name"))
                context = xml.readElementText();
            else if (name == QLatin1String("message"))
            {
                // Starting afresh keeps a comment or translation of the previous message from
                // carrying over to one that has none.
                key = SKey{context, QString(), QString()};
                translation = STranslation();
            }
            else if (name == QLatin1String("source"))
                key.source = xml.readElementText();
            else if (name == QLatin1String("comment"))
                key.comment = xml.readElementText();
            else if (name == QLatin1String("translation"))
            {
                // A missing type attribute compares as an empty string, so the message counts as
                // not marked.
                const auto type = xml.attributes().value(QLatin1String("type"));
                const bool marked = type == QLatin1String("unfinished") || type == QLatin1String("obsolete") ||
                                    type == QLatin1String("vanished");
                // A plural message keeps its texts in numerusform children.
                translation.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // A blank translation is unfinished even without a mark.
                translation.finished = !marked && !translation.text.trimmed().isEmpty();
            }
        }
        else if (xml.isEndElement() && xml.name() == QLatin1String("message"))
        {
            // Going through Merge means that a message held twice in one file is finished only if
            // both copies are.
            Merge(&out, {{key, translation}});
        }
    }
    // Messages read before the XML error stay in the result, so a map with entries does not prove
    // that the whole file was read.
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return out;
}

TMessages SourceTexts(const QString& scratch, QString* error)
{
    const QString ts = scratch + QStringLiteral("/used.ts");
    QProcess lupdate;
    // Brings lupdate's error output into readAll, which supplies the failure text below.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(HDR_LUPDATE),
                  QStringList{"-silent", "-no-obsolete", "-locations", "none", "-I", s_sRoot} + ProgramFolders() +
                      QStringList{"-ts", ts});
    // The wait is false when lupdate does not start or runs longer than two minutes; a crash and a
    // nonzero exit code are told apart from success by the other two checks.
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0)
    {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAll());
        return {};
    }
    TMessages used;
    const QMap<SKey, STranslation> read = ReadTs(ts, error);
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        used.insert(it.key(), false);
    return used;
}

TMessages GeneratedTexts(QString* error)
{
    TMessages out;
    // The catalogues as the build generates them from their tables.
    const struct
    {
        const char* table;
        const char* context;
        int maxVersion;
        // Both generators share this signature, so one loop serves both tables.
        QByteArray (*generate)(const QString&, QString*);
    } catalogues[] = {
        {"tools/cataloguegen/operators.table", "PPOperators.xml", HDROperatorCatalogue::iMAX_VERSION,
         &HDRCatalogueGen::Generate},
        {"tools/cataloguegen/mergeoperators.table", "HDROperators.xml", HDROperatorDockWidget::iMAX_VERSION,
         &HDRCatalogueGen::GenerateMerge},
    };
    for (const auto& c : catalogues)
    {
        // The table is read before the generator runs, and both report into the same error string.
        const QByteArray xml = c.generate(QString::fromUtf8(ReadSourceFile(QLatin1String(c.table), error)), error);
        if (xml.isEmpty())
        {
            *error = QLatin1String(c.table) + QStringLiteral(": ") + *error;
            return {};
        }
        const QStringList texts = HDRCatalogueGen::CatalogueTexts(xml, c.maxVersion, error);
        // An empty list counts as a failure even when no error was reported, so a catalogue cannot
        // silently drop out of the comparison.
        if (texts.isEmpty())
        {
            *error = QLatin1String(c.table) + QStringLiteral(": no texts; ") + *error;
            return {};
        }
        // The context is part of the key: "Stärke" in both catalogues makes two entries, while a
        // repeat within one context makes one.
        for (const QString& t : texts)
            out.insert(SKey{QLatin1String(c.context), t, QString()}, false);
    }
    QStringList presets;
    const QDir settings(QDir(s_sRoot).filePath(QStringLiteral("resources/settings")));
    for (const QString& name : settings.entryList({QStringLiteral("pp_*.ini")}, QDir::Files, QDir::Name))
        presets << settings.filePath(name);
    const auto presetTexts = HDRPresetGen::PresetTexts(presets);
    if (presetTexts.isEmpty())
    {
        *error = QStringLiteral("no texts in the shipped presets");
        return {};
    }
    // The pair holds the context first, then the text, as in "PPPreset" and "Ausgewogen".
    for (const auto& t : presetTexts)
        out.insert(SKey{t.first, t.second, QString()}, false);
    return out;
}

QMap<SKey, STranslation> LanguageTexts(const QString& language, QStringList* files, QString* error)
{
    QMap<SKey, STranslation> all;
    // For "fr_FR" the filter is "*_fr_FR.ts", looked for in subfolders too. If nothing matches,
    // the map is empty and no error is set, which the caller can tell from the list of files.
    QDirIterator it(QDir(s_sRoot).filePath(QStringLiteral("resources/translations")),
                    {QStringLiteral("*_") + language + QStringLiteral(".ts")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        files->append(path);
        // An unreadable file does not stop the loop; if several fail, the error names the last
        // one.
        Merge(&all, ReadTs(path, error));
    }
    return all;
}
}  // namespace l10ntest
