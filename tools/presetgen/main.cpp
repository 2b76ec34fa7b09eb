// hdrpresetgen <table> <folder>: writes the shipped presets of the table
// into the folder (resources/settings).
#include "tools/presetgen/presetgen.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: hdrpresetgen <table> <folder>\n");
        return 2;
    }
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const QStringList written =
        HDRPresetGen::Generate(QString::fromUtf8(table.readAll()), QString::fromLocal8Bit(argv[2]), &error);
    if (written.isEmpty())
    {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    for (const QString& path : written)
        std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
