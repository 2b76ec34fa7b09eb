// Every text the program shows has a finished English and French translation.
//
// The used texts are what lupdate finds in the program's sources (tr(),
// translate() and the QT_TR_NOOP / QT_TRANSLATE_NOOP marks), plus what the
// generators extract from the shipped catalogues and presets. They are
// compared with all .ts files of a language under resources/translations
// together, whatever area folder a file lives in: a used text fails when no
// file of the language translates it, or when a file of the language holds
// it unfinished or empty.
#include "operators/hdroperatorcatalogue.h"
#include "operators/hdroperatordockwidget.h"
#include "tools/cataloguegen/cataloguegen.h"
#include "tools/presetgen/presetgen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <tuple>

namespace
{
const QString s_sRoot = QDir(QStringLiteral(HDR_TEST_SOURCE_DIR "/..")).absolutePath();

// Context, source and disambiguation comment of one message.
struct SKey
{
    QString context, source, comment;
    bool operator<(const SKey& o) const
    {
        return std::tie(context, source, comment) < std::tie(o.context, o.source, o.comment);
    }
};

QString Describe(const SKey& k)
{
    QString s = QStringLiteral("[%1] \"%2\"").arg(k.context, k.source);
    if (!k.comment.isEmpty())
        s += QStringLiteral(" (%1)").arg(k.comment);
    return s;
}

// The messages of a .ts file, each with whether its translation is finished
// (present, not marked unfinished or obsolete, not empty).
QMap<SKey, bool> ReadTs(const QString& path, QString* error)
{
    QMap<SKey, bool> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        *error = QStringLiteral("cannot read ") + path;
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    SKey key;
    bool finished = false;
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
                key = SKey{context, QString(), QString()};
                finished = false;
            }
            else if (name == QLatin1String("source"))
                key.source = xml.readElementText();
            else if (name == QLatin1String("comment"))
                key.comment = xml.readElementText();
            else if (name == QLatin1String("translation"))
            {
                const auto type = xml.attributes().value(QLatin1String("type"));
                const bool marked = type == QLatin1String("unfinished") || type == QLatin1String("obsolete") ||
                                    type == QLatin1String("vanished");
                // A plural message keeps its texts in numerusform children.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                finished = !marked && !text.trimmed().isEmpty();
            }
        }
        else if (xml.isEndElement() && xml.name() == QLatin1String("message"))
        {
            // A text translated in one file and left unfinished in another
            // of the same file counts as unfinished.
            auto it = out.find(key);
            if (it == out.end())
                out.insert(key, finished);
            else
                *it = *it && finished;
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return out;
}

// The program's source folders: every top-level folder of the source tree
// but the tests, benchmarks, fuzzers, generators, resources and build output.
QStringList ProgramFolders()
{
    static const QSet<QString> notProgram = {"tests", "bench", "fuzz", "tools", "resources", "docs",
                                             "scripts", "cmake", "engine"};
    QStringList folders;
    for (const QString& name : QDir(s_sRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!notProgram.contains(name) && !name.startsWith(QLatin1String("build")) && !name.startsWith('.'))
            folders << QDir(s_sRoot).filePath(name);
    return folders;
}

// The texts lupdate finds in the program's sources.
QMap<SKey, bool> SourceTexts(const QString& scratch, QString* error)
{
    const QString ts = scratch + QStringLiteral("/used.ts");
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(HDR_LUPDATE),
                  QStringList{"-silent", "-no-obsolete", "-locations", "none", "-I", s_sRoot} + ProgramFolders() +
                      QStringList{"-ts", ts});
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0)
    {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAll());
        return {};
    }
    return ReadTs(ts, error);
}

QByteArray ReadFile(const QString& relative)
{
    QFile file(QDir(s_sRoot).filePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// The texts the generators extract from the shipped catalogues and presets.
QMap<SKey, bool> GeneratedTexts(QString* error)
{
    QMap<SKey, bool> out;
    const struct
    {
        const char* path;
        const char* context;
        int maxVersion;
    } catalogues[] = {
        {"resources/operators/PPOperators.xml", "PPOperators.xml", HDROperatorCatalogue::iMAX_VERSION},
        {"resources/operators/HDROperators_hdr_2vireo.xml", "HDROperators.xml", HDROperatorDockWidget::iMAX_VERSION},
    };
    for (const auto& c : catalogues)
    {
        const QStringList texts = HDRCatalogueGen::CatalogueTexts(ReadFile(QLatin1String(c.path)), c.maxVersion, error);
        if (texts.isEmpty())
        {
            *error = QLatin1String(c.path) + QStringLiteral(": no texts; ") + *error;
            return {};
        }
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
    for (const auto& t : presetTexts)
        out.insert(SKey{t.first, t.second, QString()}, false);
    return out;
}

// All .ts files of a language below resources/translations, read together.
QMap<SKey, bool> LanguageTexts(const QString& language, QStringList* files, QString* error)
{
    QMap<SKey, bool> all;
    QDirIterator it(QDir(s_sRoot).filePath(QStringLiteral("resources/translations")),
                    {QStringLiteral("*_") + language + QStringLiteral(".ts")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        files->append(path);
        const QMap<SKey, bool> one = ReadTs(path, error);
        for (auto m = one.cbegin(); m != one.cend(); ++m)
        {
            auto found = all.find(m.key());
            if (found == all.end())
                all.insert(m.key(), m.value());
            else
                *found = *found && m.value();
        }
    }
    return all;
}
}  // namespace

TEST(Translations, EveryUsedTextIsTranslatedInEnglishAndFrench)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QString error;
    QMap<SKey, bool> used = SourceTexts(scratch.path(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // A run that found nothing proves nothing: a few texts every start shows.
    for (const SKey& k : {SKey{"Program", "VERSION_NAME", ""}, SKey{"SplashScreen", "Initialisiere System", ""},
                          SKey{"HDRMainWindow", "Datei", ""}})
        ASSERT_TRUE(used.contains(k)) << Describe(k).toStdString() << " not found by lupdate";

    const QMap<SKey, bool> generated = GeneratedTexts(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(generated.contains(SKey{"PPOperators.xml", "tooltip RV_calcPixelTMfattal", ""}));
    used.insert(generated);

    for (const char* language : {"en_GB", "fr_FR"})
    {
        SCOPED_TRACE(language);
        QStringList files;
        const QMap<SKey, bool> translated = LanguageTexts(QLatin1String(language), &files, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_FALSE(files.isEmpty());
        QStringList missing, unfinished;
        for (auto it = used.cbegin(); it != used.cend(); ++it)
        {
            const auto found = translated.constFind(it.key());
            if (found == translated.cend())
                missing << Describe(it.key());
            else if (!found.value())
                unfinished << Describe(it.key());
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " used texts have no " << language
                                       << " translation in any resources/translations/**/*_" << language
                                       << ".ts:\n  " << missing.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(unfinished.isEmpty()) << unfinished.size() << " used texts are unfinished or empty in a "
                                          << language << " file:\n  "
                                          << unfinished.join(QStringLiteral("\n  ")).toStdString();
    }
}
