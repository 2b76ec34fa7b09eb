// hdrpresetgen <table> <folder>: writes the shipped presets of the table
// into the folder (resources/settings).
//
// hdrpresetgen --ts <language> <out.ts> <preset.ini>...: writes the presets'
// display names, categories and search tags as unfinished messages for the
// translators.
#include "tools/cataloguegen/cataloguegen.h"
#include "tools/presetgen/presetgen.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Has two modes with one exit code scheme: 0 for success, 1 for a file or table failure, 2 for
// wrong usage.
int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin on construction; the
    // widgets then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one preset path is required: "--ts de_DE out.ts" alone makes argc 4 and ends at the
    // usage text.
    if (argc >= 5 && QByteArray(argv[1]) == "--ts")
    {
        QStringList paths;
        for (int i = 4; i < argc; ++i)
            paths << QString::fromLocal8Bit(argv[i]);
        const QByteArray ts =
            HDRCatalogueGen::TsDocument(HDRPresetGen::PresetTexts(paths), QString::fromLocal8Bit(argv[2]));
        QSaveFile out(QString::fromLocal8Bit(argv[3]));
        // The target is replaced only by commit(), so a failed open or a short write leaves an
        // earlier file as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(ts) != ts.size() || !out.commit())
        {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: hdrpresetgen <table> <folder>\n"
                             "       hdrpresetgen --ts <language> <out.ts> <preset.ini>...\n");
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
    // An empty list is the failure signal; the reason is in error.
    if (written.isEmpty())
    {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    for (const QString& path : written)
        std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
