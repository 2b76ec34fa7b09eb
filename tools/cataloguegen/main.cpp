// hdrcataloguegen <operators.table> <PPOperators.xml>: writes the
// post-processing catalogue from its table and the engine's kernel records.
// hdrcataloguegen --merge <mergeoperators.table> <HDROperators_hdr_2vireo.xml>:
// writes the merge dock's catalogue the same way. The build runs both.
//
// hdrcataloguegen --ts <language> <out.ts> (<context> <catalogue> <max version>)...:
// writes the texts the program shows from the catalogues (names, captions,
// tool tip keys of the listed operators) as unfinished messages for the
// translators. A catalogue is an XML document or a table (a file ending in
// ".table", generated first; one whose name starts with "merge" is a merge
// table), for example
//   hdrcataloguegen --ts fr_FR texts.ts PPOperators.xml tools/cataloguegen/operators.table 2
#include "tools/cataloguegen/cataloguegen.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace
{
bool ReadFile(const QString& path, QByteArray* data, QTextStream& err)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
    {
        err << "cannot read " << path << "\n";
        return false;
    }
    *data = in.readAll();
    return true;
}

bool WriteFile(const QString& path, const QByteArray& data, QTextStream& err)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
    {
        err << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool IsMergeTable(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QLatin1String("merge"));
}

// The catalogue document of `path`: the file itself, or the generated
// document of a table.
bool ReadCatalogue(const QString& path, QByteArray* xml, QTextStream& err)
{
    if (!ReadFile(path, xml, err))
        return false;
    if (!path.endsWith(QLatin1String(".table")))
        return true;
    QString error;
    const QString table = QString::fromUtf8(*xml);
    *xml = IsMergeTable(path) ? HDRCatalogueGen::GenerateMerge(table, &error) : HDRCatalogueGen::Generate(table, &error);
    if (xml->isEmpty())
    {
        err << path << ": " << error << "\n";
        return false;
    }
    return true;
}

int WriteTexts(int argc, char** argv, QTextStream& err)
{
    QList<QPair<QString, QString>> texts;
    for (int i = 4; i + 2 < argc; i += 3)
    {
        const QString path = QString::fromLocal8Bit(argv[i + 1]);
        QByteArray xml;
        if (!ReadCatalogue(path, &xml, err))
            return 1;
        QString error;
        const QStringList found =
            HDRCatalogueGen::CatalogueTexts(xml, QString::fromLocal8Bit(argv[i + 2]).toInt(), &error);
        if (!error.isEmpty())
        {
            err << path << ": " << error << "\n";
            return 1;
        }
        for (const QString& text : found)
            texts.append({QString::fromLocal8Bit(argv[i]), text});
    }
    const QByteArray ts = HDRCatalogueGen::TsDocument(texts, QString::fromLocal8Bit(argv[2]));
    return WriteFile(QString::fromLocal8Bit(argv[3]), ts, err) ? 0 : 1;
}

int WriteCatalogue(const QString& tablePath, const QString& xmlPath, bool merge, QTextStream& err)
{
    QByteArray table;
    if (!ReadFile(tablePath, &table, err))
        return 1;
    QString error;
    const QByteArray xml = merge ? HDRCatalogueGen::GenerateMerge(QString::fromUtf8(table), &error)
                                 : HDRCatalogueGen::Generate(QString::fromUtf8(table), &error);
    if (xml.isEmpty())
    {
        err << tablePath << ": " << error << "\n";
        return 1;
    }
    return WriteFile(xmlPath, xml, err) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc >= 7 && (argc - 4) % 3 == 0 && QByteArray(argv[1]) == "--ts")
        return WriteTexts(argc, argv, err);
    if (argc == 4 && QByteArray(argv[1]) == "--merge")
        return WriteCatalogue(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), true, err);
    if (argc == 3)
        return WriteCatalogue(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), false, err);
    err << "usage: hdrcataloguegen <operators.table> <PPOperators.xml>\n"
           "       hdrcataloguegen --merge <mergeoperators.table> <HDROperators_hdr_2vireo.xml>\n"
           "       hdrcataloguegen --ts <language> <out.ts> (<context> <catalogue.xml|table> <max version>)...\n";
    return 2;
}
