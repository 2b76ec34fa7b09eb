// hdrcataloguegen <operators.table> <PPOperators.xml>: writes the shipped
// post-processing catalogue from its table. Run by hand after changing the
// table and commit both files; a test checks that they agree.
#include "tools/cataloguegen/cataloguegen.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc != 3)
    {
        err << "usage: hdrcataloguegen <operators.table> <PPOperators.xml>\n";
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
