// Pictures of the merge operator dock for a person to look at, in German and
// in English (<temp>/hdrtessaly-tests/operatordock/*.png).
#include "operators/hdroperatordockwidget.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTranslator>

#include <gtest/gtest.h>

// Each language gets a fresh translator and a fresh dock, which is checked by a few texts and then
// saved as dock_de_DE.png or dock_en_GB.png.
TEST(OperatorDockScreenshot, GermanAndEnglish)
{
    hdrtest::TempHome home;
    HDRIcons::InitTheme();
    const QDir dir(hdrtest::artefactDir(QStringLiteral("operatordock")));
    for (const char* language : {"de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("hdrtessaly_") + QLatin1String(language),
                                    COptions::TranslationFolder()));
        QCoreApplication::installTranslator(&translator);
        {
            // The dock is built after the translator is installed and destroyed by the inner scope
            // before it is removed, so it spends its whole life in one language.
            HDROperatorDockWidget dock(QStringLiteral("HDR Algorithmen"), nullptr, nullptr);
            dock.ResetAllValues();
            dock.resize(312, 700);
            dock.show();
            // Runs the pending layout and paint events, so that the grab shows a dock laid out at
            // 312 by 700.
            QApplication::processEvents();
            const QImage image = dock.grab().toImage();
            // grab() measures in device pixels, so this width holds at a device pixel ratio of 1.
            EXPECT_EQ(image.width(), 312);
            if (QLatin1String(language) == QLatin1String("en_GB"))
            {
                EXPECT_EQ(dock.m_pOperatorListWidget->item(1)->text(), QStringLiteral("Entropy"));
                EXPECT_EQ(dock.m_pSmoothingComboBox->currentText(), QStringLiteral("soft"));
            }
            else
            {
                EXPECT_EQ(dock.m_pOperatorListWidget->item(7)->text(), QStringLiteral("Luminanz-Schärfe"));
            }
            ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("dock_%1.png").arg(QLatin1String(language)))));
        }
        QCoreApplication::removeTranslator(&translator);
    }
}
