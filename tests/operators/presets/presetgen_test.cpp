// The preset generator: the shipped presets are what the table gives, and a
// faulty table is refused without writing.
#include "tests/support/harness.h"
#include "tools/presetgen/presetgen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Runs the generator into temporary folders, once with the real table and once per faulty one. The
// first test compares its output byte for byte with the shipped presets, so the table and the
// shipped files must be changed together. The second expects an empty result, a telling message
// and no file.
const QString kSource = hdrtest::sourceRoot();
}  // namespace

TEST(PresetGenerator, ShippedPresetsAreTheTablesOutput)
{
    QTemporaryDir out;
    QString error;
    const QStringList written = HDRPresetGen::Generate(
        QString::fromUtf8(hdrtest::readFile(kSource + "/tools/presetgen/presets.table")), out.path(), &error);
    ASSERT_FALSE(written.isEmpty()) << error.toStdString();
    const QStringList shipped =
        QDir(kSource + "/resources/settings").entryList({QStringLiteral("pp_v2_*.ini")}, QDir::Files, QDir::Name);
    // The loop below visits only generated files; the equal count catches a shipped preset the
    // table no longer gives.
    ASSERT_EQ(shipped.size(), written.size());
    // Regenerate with: hdrpresetgen tools/presetgen/presets.table resources/settings
    for (const QString& path : written)
        EXPECT_EQ(hdrtest::readFile(path), hdrtest::readFile(kSource + "/resources/settings/" + QFileInfo(path).fileName()))
            << path.toStdString();
}

TEST(PresetGenerator, RefusesFaultyTables)
{
    const struct
    {
        const char* table;
        // Only a part of the message is compared, either the line number or the reason.
        const char* error;
    } cases[] = {
        {"preset a | natural | A | t | 1\nop RV_calcPixelNoSuchKernel\n", "line 2"},
        {"preset a | weird | A | t | 1\n", "unknown category"},
        {"preset a | natural | A | t\n", "line 1"},
        {"op RV_calcPixelSharpen\n", "before the first preset"},
        {"preset a | natural | A | t | 1\nop RV_calcPixelSharpen | 1.5\n", "no fraction"},
        {"preset a | natural | A | t | 1\nop RV_calcPixelSharpen | 0.1 0.2\n", "sliders"},
        {"preset a | natural | A | t | 1\nbogus\n", "unknown line"},
    };
    for (const auto& c : cases)
    {
        QTemporaryDir out;
        QString error;
        EXPECT_TRUE(HDRPresetGen::Generate(QString::fromUtf8(c.table), out.path(), &error).isEmpty()) << c.table;
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    }
}
