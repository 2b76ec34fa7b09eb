/*
 * Exercises how the program picks its interface language and keeps that choice in "language.ini".
 * The fixture points the home and the application base folder at temporary directories, so a test
 * decides which translations exist and what is stored before it calls init. From there init
 * settles on a locale, prints it, loads its translation and writes the choice back; the tests
 * check these results through the COptions singleton and the raw file. The singleton and the base
 * folder are process-wide, so TearDown resets both between tests.
 */
#include "services/hdrfolders.h"
#include "services/options.h"

#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A temporary HOME and a temporary application base folder whose
// "translations" folder holds the chosen test translations.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_base.isValid());
        HDRFolders::SetApplicationBaseFolder(m_base.path());
        QDir(m_base.path()).mkpath("translations");
    }
    void TearDown() override
    {
        // Without this the next test would start with the locale, translator and mode flags left
        // by this one. The temporary folders still exist here, as members are destroyed only after
        // TearDown.
        COptions::destroy();
        HDRFolders::SetApplicationBaseFolder(QString());
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with fewer
    // translations than it asked for.
    void provide(const std::vector<QString>& locales)
    {
        for (const QString& locale : locales)
        {
            const QString name = "hdrtessaly_" + locale + ".qm";
            ASSERT_TRUE(QFile::copy(QStringLiteral(HDR_TEST_TRANSLATIONS_DIR) + "/" + name,
                                    m_base.path() + "/translations/" + name))
                << name.toStdString();
        }
    }
    void storeLocale(const QString& locale)
    {
        // The settings object writes its changes to disk when it is destroyed at the end of this
        // function, so the file is complete before a caller runs init.
        QSettings settings(COptions::LanguageIniPath(), QSettings::IniFormat);
        settings.setValue("locale", locale);
    }
    // The raw text of "language.ini" (read past any settings cache).
    static QString languageIni()
    {
        QFile file(COptions::LanguageIniPath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
    static QString versionName()
    {
        return COptions::getInstance()->m_Translator.translate("Program", "VERSION_NAME");
    }
    // Runs init with the given system locale and returns what it printed.
    static std::string initWith(const QString& systemLocale)
    {
        testing::internal::CaptureStdout();
        COptions::getInstance()->init(systemLocale);
        return testing::internal::GetCapturedStdout();
    }

    hdrtest::TempHome m_home;
    QTemporaryDir m_base;
};

// The match ignores case, as "DE_at" gives "de_DE". A name without a mapping comes back unchanged,
// so "nl_NL" and "C" pass through although they may not be supported.
TEST_F(OptionsTest, SystemLocalesMapToSupportedOnes)
{
    const struct
    {
        const char* system;
        const char* mapped;
    } cases[] = {
        {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_LU", "de_DE"}, {"de_LI", "de_DE"},
        {"en_AU", "en_GB"}, {"en_CA", "en_GB"}, {"en_IE", "en_GB"}, {"en_ZA", "en_GB"},
        {"en_TT", "en_GB"}, {"fr_BE", "fr_FR"}, {"fr_CA", "fr_FR"}, {"fr_CH", "fr_FR"},
        {"DE_at", "de_DE"}, {"en_US", "en_US"}, {"nl_NL", "nl_NL"}, {"C", "C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COptions::MapSystemLocale(c.system), c.mapped) << c.system;

    // Unlike the mapping, this check is exact: a different case, a trailing space or an empty name
    // is refused.
    EXPECT_TRUE(COptions::CheckValidLocale("en_US"));
    EXPECT_TRUE(COptions::CheckValidLocale("es_ES"));
    EXPECT_FALSE(COptions::CheckValidLocale("en_us"));
    EXPECT_FALSE(COptions::CheckValidLocale("de_DE "));
    EXPECT_FALSE(COptions::CheckValidLocale(""));
}

TEST_F(OptionsTest, FirstStartTakesTheMappedSystemLocaleAndStoresIt)
{
    provide({"de_DE", "en_GB", "en_US", "fr_FR"});
    const struct
    {
        const char* system;
        const char* chosen;
    } cases[] = {
        {"de_AT", "de_DE"}, {"en_US", "en_US"}, {"en_IN", "en_GB"},
        {"fr_CH", "fr_FR"}, {"nl_NL", "en_GB"}, {"C", "en_GB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.system);
        // Each round has to be a first start; otherwise the locale stored by the round before
        // would win over the system locale.
        QFile::remove(COptions::LanguageIniPath());
        const std::string out = initWith(c.system);
        EXPECT_EQ(out, std::string("Selected Locale: ") + c.chosen + "\n");
        EXPECT_EQ(COptions::getInstance()->m_sLocale, c.chosen);
        EXPECT_EQ(versionName(), QString("Test ") + c.chosen);
        EXPECT_TRUE(languageIni().contains(QString("locale=") + c.chosen)) << languageIni().toStdString();
    }
}

TEST_F(OptionsTest, StoredLocaleWinsAndOnlyExactSupportedNamesCount)
{
    provide({"de_DE", "en_GB", "fr_FR"});
    const struct
    {
        const char* stored;
        const char* chosen;
    } cases[] = {
        {"fr_FR", "fr_FR"}, {"de_de", "en_GB"}, {"de_AT", "en_GB"}, {"klingon", "en_GB"}, {"", "en_GB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        storeLocale(c.stored);
        // The system locale is German and its translation is present, so a result of "en_GB" shows
        // that an unusable stored name leads to the default and not back to the system locale.
        initWith("de_DE");
        EXPECT_EQ(COptions::getInstance()->m_sLocale, c.chosen);
        EXPECT_TRUE(languageIni().contains(QString("locale=") + c.chosen));
    }

    // A file without the key counts as an empty choice.
    {
        // The inner scope ends the settings object, and so writes the file, before init reads it.
        // The "other" key keeps the file from being empty.
        QSettings settings(COptions::LanguageIniPath(), QSettings::IniFormat);
        settings.remove("locale");
        settings.setValue("other", 1);
    }
    initWith("fr_FR");
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "en_GB");
}

TEST_F(OptionsTest, MissingTranslationFallsBackToTheFirstAvailableOne)
{
    // de_DE is asked for and missing; en_GB is the first available in table order.
    provide({"fr_FR", "en_GB"});
    storeLocale("de_DE");
    EXPECT_EQ(initWith("de_DE"), "Selected Locale: en_GB\n");
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "en_GB");
    EXPECT_EQ(versionName(), "Test en_GB");
    EXPECT_TRUE(languageIni().contains("locale=en_GB"));
}

TEST_F(OptionsTest, TranslationWithoutVersionNameIsNotAvailable)
{
    // The it_IT file is there but has no VERSION_NAME, while es_ES has no file at all; both count
    // as unavailable. With en_GB not provided either, the fallback reaches fr_FR.
    provide({"it_IT", "fr_FR"});
    COptions* options = COptions::getInstance();
    EXPECT_FALSE(options->IsLocaleAvailable("it_IT"));
    EXPECT_FALSE(options->IsLocaleAvailable("es_ES"));
    EXPECT_TRUE(options->IsLocaleAvailable("fr_FR"));

    storeLocale("it_IT");
    initWith("it_IT");
    EXPECT_EQ(options->m_sLocale, "fr_FR");
    EXPECT_EQ(versionName(), "Test fr_FR");
}

TEST_F(OptionsTest, WithoutAnyTranslationTheCandidateIsStoredAndTheTranslatorIsEmpty)
{
    // The candidate is the mapped name: "fr_CA" becomes "fr_FR", which is stored even though
    // nothing could be loaded for it.
    initWith("fr_CA");
    COptions* options = COptions::getInstance();
    EXPECT_EQ(options->m_sLocale, "fr_FR");
    EXPECT_TRUE(options->m_Translator.isEmpty());
    EXPECT_TRUE(languageIni().contains("locale=fr_FR"));
}

TEST_F(OptionsTest, SetLocaleWritesOnlySupportedLocalesAtOnce)
{
    COptions* options = COptions::getInstance();
    options->SetLocale("en_us");
    EXPECT_FALSE(QFile::exists(COptions::LanguageIniPath()));
    EXPECT_TRUE(options->m_sLocale.isEmpty());

    // No translation is provided in this test, so acceptance depends on the list of supported
    // names, not on an available file.
    options->SetLocale("es_ES");
    EXPECT_EQ(options->m_sLocale, "es_ES");
    EXPECT_TRUE(languageIni().contains("locale=es_ES"));
    EXPECT_TRUE(COptions::LanguageIniPath().startsWith(QDir::homePath() + "/.local/share/HDR Tessaly 3/"));

    options->SetLocale("xx_XX");
    EXPECT_EQ(options->m_sLocale, "es_ES");
    EXPECT_TRUE(languageIni().contains("locale=es_ES"));
}

TEST_F(OptionsTest, InitSwitchesBothModesOnAgain)
{
    COptions* options = COptions::getInstance();
    EXPECT_TRUE(options->m_bPreviewMode);
    EXPECT_TRUE(options->m_bRealTimeMode);
    options->m_bPreviewMode = false;
    options->m_bRealTimeMode = false;
    initWith("de_DE");
    EXPECT_TRUE(options->m_bPreviewMode);
    EXPECT_TRUE(options->m_bRealTimeMode);

    // getInstancePtr only reports the current instance and does not create one, hence null after
    // destroy.
    EXPECT_EQ(COptions::getInstancePtr(), options);
    COptions::destroy();
    EXPECT_EQ(COptions::getInstancePtr(), nullptr);
}

TEST_F(OptionsTest, ShippedTranslationsCoverTheInterfaceLanguages)
{
    // The program's own translations, built beside the test programs.
    HDRFolders::SetApplicationBaseFolder(QString());
    // An empty base folder selects the default, the parent of the executable's folder. The test
    // stops here if that differs, as the checks below would search the wrong place.
    ASSERT_EQ(HDRFolders::ApplicationBaseFolder(),
              QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath());
    COptions* options = COptions::getInstance();
    for (const char* locale : {"de_DE", "en_GB", "en_US", "fr_FR"})
        EXPECT_TRUE(options->IsLocaleAvailable(locale)) << locale;
    EXPECT_FALSE(options->IsLocaleAvailable("it_IT"));
}
}  // namespace
