// hdrcataloguegen <operators.table> <PPOperators.xml>: writes the shipped
// post-processing catalogue from its table. Run by hand after changing the
// table and commit both files; a test checks that they agree.
//
// hdrcataloguegen --ts <language> <out.ts> (<context> <catalogue.xml> <max version>)...:
// writes the texts the program shows from the catalogues as unfinished
// messages for the translators, for example
//   hdrcataloguegen --ts fr_FR texts.ts PPOperators.xml resources/operators/PPOperators.xml 2
#include "tools/cataloguegen/cataloguegen.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace
{
int WriteTexts(int argc, char** argv, QTextStream& err)
{
    QList<QPair<QString, QString>> texts;
    for (int i = 4; i + 2 < argc; i += 3)
    {
        QFile in(QString::fromLocal8Bit(argv[i + 1]));
        if (!in.open(QIODevice::ReadOnly))
        {
            err << "cannot read " << in.fileName() << "\n";
            return 1;
        }
        QString error;
        const QStringList found =
            HDRCatalogueGen::CatalogueTexts(in.readAll(), QString::fromLocal8Bit(argv[i + 2]).toInt(), &error);
        if (!error.isEmpty())
        {
            err << in.fileName() << ": " << error << "\n";
            return 1;
        }
        for (const QString& text : found)
            texts.append({QString::fromLocal8Bit(argv[i]), text});
    }
    const QByteArray ts = HDRCatalogueGen::TsDocument(texts, QString::fromLocal8Bit(argv[2]));
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ts) != ts.size() || !out.commit())
    {
        err << "cannot write " << out.fileName() << "\n";
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc >= 7 && (argc - 4) % 3 == 0 && QByteArray(argv[1]) == "--ts")
        return WriteTexts(argc, argv, err);
    if (argc != 3)
    {
        err << "usage: hdrcataloguegen <operators.table> <PPOperators.xml>\n"
               "       hdrcataloguegen --ts <language> <out.ts> (<context> <catalogue.xml> <max version>)...\n";
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
    {
        err << "cannot read " << in.fileName() << "\n";
        return 1;
    }
    QString error;
    const QByteArray xml = HDRCatalogueGen::Generate(QString::fromUtf8(in.readAll()), &error);
    if (xml.isEmpty())
    {
        err << in.fileName() << ": " << error << "\n";
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size() || !out.commit())
    {
        err << "cannot write " << out.fileName() << "\n";
        return 1;
    }
    return 0;
}
