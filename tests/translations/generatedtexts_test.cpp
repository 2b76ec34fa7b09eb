// The generators' texts for the translators: what a catalogue and a preset
// show through the translation, and the .ts document they are written into.
#include "tests/translations/tsfiles.h"
#include "tools/cataloguegen/cataloguegen.h"
#include "tools/presetgen/presetgen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks HDRCatalogueGen and HDRPresetGen on small inputs built in place. The first test feeds
// catalogue XML to CatalogueTexts with 2 as the highest version and compares the whole list, so
// order and repeats count too. The second writes three presets to a temporary folder, takes their
// context and text pairs from PresetTexts, turns those into a .ts document and reads it back with
// ReadTs. The two halves of that round trip must agree on contexts, escaping and the unfinished
// state.
TEST(GeneratedTexts, CatalogueTextsAreThoseOfListedOperatorsAndShownControls)
{
    // The bound of 2 is inclusive: the version 2 operator stays and the version 14 one drops out.
    // The hidden slider, the "%" units and the blank low and high yield nothing, and the second
    // "Stärke" is not listed again.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<operators>
  <operator visible="1" version="0" name="Schärfen" kernel="RV_calcPixelSharpen">
    <slider visible="1" version="0" tooltip="tooltip Stärke" name="Stärke" low="gering" high="stark" unit="%" style=" "/>
    <slider visible="0" version="0" tooltip="tooltip Versteckt" name="Versteckt" low="a" high="b" unit="%" style=" "/>
    <spline visible="1" version="0" tooltip="tooltip Kurve" name="Kurve" category="1" default="1"/>
    <combo visible="1" version="0" tooltip="tooltip Blendmode"/>
  </operator>
  <operator visible="0" version="0" name="Unsichtbar" kernel="RV_calcPixelHidden"/>
  <operator visible="1" version="14" name="Zu neu" kernel="RV_calcPixelLater"/>
  <operator visible="1" version="2" name="Kontrast &amp; Farbe" kernel="RV_calcPixelBoth">
    <slider visible="1" version="0" tooltip="tooltip Stärke" name="Stärke" low=" " high=" " unit=" " style=" "/>
  </operator>
</operators>
)";
    QString error;
    EXPECT_EQ(HDRCatalogueGen::CatalogueTexts(xml, 2, &error),
              QStringList({"Schärfen", "tooltip RV_calcPixelSharpen", "Stärke", "gering", "stark", "tooltip Stärke",
                           "Kurve", "tooltip Kurve", "tooltip Blendmode", "Kontrast & Farbe",
                           "tooltip RV_calcPixelBoth"}));
    EXPECT_TRUE(error.isEmpty());

    // The XML breaks off inside a tag. The error string was empty until here, so the text found in
    // it afterwards comes from this call.
    EXPECT_TRUE(HDRCatalogueGen::CatalogueTexts("<operators><operator", 2, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(GeneratedTexts, PresetTextsLeaveUserPresetsOutAndTheTsDocumentReadsBack)
{
    QTemporaryDir dir;
    // The local QFile is closed when the lambda returns, so the text is on disk before a reader
    // opens the path.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QStringList paths = {
        write("a.ini", "[General]\nCategory=natural\nDisplayName=Ausgewogen\nSearchTag=\"Natur, <Weich>\"\n"),
        write("b.ini", "[General]\nCategory=user\nDisplayName=Mein Abend\nSearchTag=\"Stadt\"\n"),
        write("c.ini", "[General]\nCategory=natural\nDisplayName=Sanft\n"),
    };
    const auto texts = HDRPresetGen::PresetTexts(paths);
    // Three files give four pairs: b.ini adds none because its category is user, and c.ini repeats
    // the category natural, which is listed once. The search tag stays one text despite its comma.
    const QList<QPair<QString, QString>> expected = {{"PPPreset", "Ausgewogen"},
                                                     {"PPPresetCategory", "natural"},
                                                     {"PPPresetCategory", "Natur, <Weich>"},
                                                     {"PPPreset", "Sanft"}};
    EXPECT_EQ(texts, expected);

    // Every text comes back from the document, unfinished, escaping intact.
    const QString ts = write("texts_fr_FR.ts", HDRCatalogueGen::TsDocument(texts, QStringLiteral("fr_FR")));
    QString error;
    const auto read = l10ntest::ReadTs(ts, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(read.size(), 4);
    for (const auto& t : expected)
    {
        // ReadTs leaves the comment empty for a message without one, so the key looked up here has
        // an empty comment as well.
        const auto it = read.constFind(l10ntest::SKey{t.first, t.second, QString()});
        ASSERT_NE(it, read.cend()) << t.second.toStdString();
        EXPECT_FALSE(it->finished);
    }
}
