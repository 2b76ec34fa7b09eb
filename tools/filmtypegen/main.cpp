// hdrfilmtypegen <table> <xml>: writes the film list of the table
// (filmtypegen/filmtypes.table) to resources/settings/filmtypes.xml.
#include "tools/filmtypegen/filmtypegen.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Exit code 2 means wrong usage, 1 a failed read, conversion or write, 0 success.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: hdrfilmtypegen <table> <xml>\n");
        return 2;
    }
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const QByteArray xml = HDRFilmTypeGen::Generate(QString::fromUtf8(table.readAll()), &error);
    // Empty XML is the failure signal, as a successful result holds at least one film element.
    if (xml.isEmpty())
    {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing list intact.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size() || !out.commit())
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
