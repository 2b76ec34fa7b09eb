// Every text the program shows has a finished English and French translation.
//
// The used texts are what lupdate finds in the program's sources (tr(),
// translate() and the QT_TR_NOOP / QT_TRANSLATE_NOOP marks), plus what the
// generators extract from the shipped catalogues and presets. They are
// compared with all .ts files of a language under resources/translations
// together, whatever area folder a file lives in: a used text fails when no
// file of the language translates it, or when a file of the language holds
// it unfinished or empty.
#include "tests/translations/tsfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace l10ntest;

TEST(Translations, EveryUsedTextIsTranslatedInEnglishAndFrench)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QString error;
    TMessages used = SourceTexts(scratch.path(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // A run that found nothing proves nothing: a few texts every start shows.
    for (const SKey& k : {SKey{"Program", "VERSION_NAME", ""}, SKey{"SplashScreen", "Initialisiere System", ""},
                          SKey{"HDRMainWindow", "Datei", ""}})
        ASSERT_TRUE(used.contains(k)) << Describe(k).toStdString() << " not found by lupdate";

    const TMessages generated = GeneratedTexts(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(generated.contains(SKey{"PPOperators.xml", "tooltip RV_calcPixelTMfattal", ""}));
    ASSERT_TRUE(generated.contains(SKey{"PPPreset", "Ausgewogen", ""}));
    used.insert(generated);

    for (const char* language : {"de_DE", "en_GB", "fr_FR"})
    {
        SCOPED_TRACE(language);
        // German is the source language: only the text keys need a German text.
        const bool keysOnly = QLatin1String(language) == QLatin1String("de_DE");
        QStringList files;
        const auto translated = LanguageTexts(QLatin1String(language), &files, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_FALSE(files.isEmpty());
        QStringList missing, unfinished;
        for (auto it = used.cbegin(); it != used.cend(); ++it)
        {
            if (keysOnly && !IsTextKey(it.key().source))
                continue;
            const auto found = translated.constFind(it.key());
            if (found == translated.cend())
                missing << Describe(it.key());
            else if (!found->finished)
                unfinished << Describe(it.key());
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " used texts have no " << language
                                       << " translation in any resources/translations/**/*_" << language
                                       << ".ts:\n  " << missing.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(unfinished.isEmpty()) << unfinished.size() << " used texts are unfinished or empty in a "
                                          << language << " file:\n  "
                                          << unfinished.join(QStringLiteral("\n  ")).toStdString();
    }
}
