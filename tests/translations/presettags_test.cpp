// The presets dock's tag list under a translation: it offers the tags as the
// user reads them, the words of a tag keep their umlauts and accents, and a
// chosen translated tag finds its presets (the stored German tag does too).
#include "tests/operators/presets/presetsfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
std::vector<std::pair<QString, presettest::SPresetFile>> Library()
{
    return {{QStringLiteral("shipped"),
             {QStringLiteral("pp_v2_a.ini"), QStringLiteral("surreal"), QStringLiteral("Intensiv"),
              QStringLiteral("Surreal, Kräftig"), QStringLiteral("RV_calcPixelSharpen"), 11}},
            {QStringLiteral("shipped"),
             {QStringLiteral("pp_v2_b.ini"), QStringLiteral("landscape"), QStringLiteral("Nebelmorgen"),
              QStringLiteral("Landschaft, Nebel"), QStringLiteral("RV_calcPixelSharpen"), 12}}};
}
}  // namespace

TEST(PresetTags, TagListShowsTranslatedTagsAndWholeWords)
{
    {
        presettest::DockFixture german(Library());
        EXPECT_EQ(german.dock->m_vTagList, QStringList({"", "", "Surreal, Kräftig", "Surreal", "Kräftig",
                                                        "Landschaft, Nebel", "Landschaft", "Nebel"}));
    }

    QTranslator english;
    ASSERT_TRUE(english.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_en_GB.qm"));
    QCoreApplication::installTranslator(&english);
    {
        presettest::DockFixture f(Library());
        ASSERT_EQ(f.dock->m_vTagList, QStringList({"", "", "Surreal, Vivid", "Surreal", "Vivid", "Landscape, Mist",
                                                   "Landscape", "Mist"}));
        EXPECT_EQ(f.dock->m_pFilterTagComboBox->itemText(4), "Vivid");

        f.dock->m_pFilterTagComboBox->setCurrentIndex(4);
        EXPECT_EQ(f.dock->m_pSearchLineEdit->text(), "Vivid");
        EXPECT_EQ(f.visibleNames(), QStringList({"Intensiv"}));
        // The stored German tag still finds its preset.
        f.dock->m_pSearchLineEdit->setText(QStringLiteral("nebel"));
        EXPECT_EQ(f.visibleNames(), QStringList({"Nebelmorgen"}));
    }
    QCoreApplication::removeTranslator(&english);
}
