// The shipped translations name the program in every interface language.
#include "services/hdrstatistic.h"

#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(ProgramTexts, EveryShippedLanguageTranslatesTheProgramKeys)
{
    // The translations built beside the test programs.
    const QString folder = QDir(QCoreApplication::applicationDirPath() + "/../translations").absolutePath();
    hdrtest::TempHome home;
    for (const char* locale : {"de_DE", "en_GB", "en_US", "fr_FR"})
    {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(folder + "/hdrtessaly_" + locale + ".qm"));
        for (const char* key : {"VERSION_NAME", "VERSION_VIREO", "V3.34.02375"})
            EXPECT_FALSE(translator.translate("Program", key).isEmpty()) << key;

        // The statistics report shows names, not keys.
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
        HDRStatistic statistic(home.path() + "/");
        const QString text = statistic.CreateText();
        QCoreApplication::removeTranslator(&translator);
        EXPECT_FALSE(text.contains("VERSION_NAME")) << text.left(120).toStdString();
        EXPECT_FALSE(text.contains("VERSION_VIREO")) << text.left(120).toStdString();
    }
}
