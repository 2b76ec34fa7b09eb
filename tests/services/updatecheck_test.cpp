// The update check's rules: version values and texts, which version lists are
// accepted and stored, the update note's escaping, the news language, and the
// welcome page's file name and digest.
#include "services/hdrupdatecheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Must match the key names written by list(): decoded, HDR%20Tessaly%203%20Studio_major reads as
// this text plus _major. Change both together, or the numbers are no longer found.
const QString kPrefix = QStringLiteral("HDR Tessaly 3 Studio");

// arg() fills the lowest-numbered place marker first and reads %20 as marker 20. The four calls
// therefore use up %1 to %4 and leave the encoded blanks alone; further arg() calls on the result
// would start replacing the %20 parts.
QString list(int major, int minor, int build, const QString& url = QStringLiteral("https://example.org/dl"))
{
    // Blanks inside keys are percent-encoded in Qt's ini files.
    return QStringLiteral("[General]\nHDR%20Tessaly%203%20Studio_major=%1\nHDR%20Tessaly%203%20Studio_minor=%2\n"
                          "HDR%20Tessaly%203%20Studio_build=%3\nHDR%20Tessaly%203%20Studio_mac_url=%4\n")
        .arg(major)
        .arg(minor)
        .arg(build)
        .arg(url);
}

// Gives an empty text for a file that cannot be opened, so comparing with a non-empty stored text
// also notices a file that has disappeared.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(UpdateCheck, VersionValuesAndTexts)
{
    // Ties the program's own version to 3.34.2375. The cases of the update note test lie just
    // around this value and have to move with it.
    EXPECT_EQ(HDRUpdateCheck::VersionValue(3, 34, 2375), HDRUpdateCheck::iOWN_VERSION);
    // Minor 100 has to outrank minor 99 even with a five-digit build, so a build may not carry
    // over into the minor part.
    EXPECT_GT(HDRUpdateCheck::VersionValue(3, 100, 0), HDRUpdateCheck::VersionValue(3, 99, 99999));
    // The text starts with a blank so that it can follow the program name directly. Minor is
    // padded to two digits and build to five: 2376 becomes 02376.
    EXPECT_EQ(HDRUpdateCheck::VersionText(3, 34, 2376), QStringLiteral(" V3.34.02376"));
    EXPECT_EQ(HDRUpdateCheck::VersionText(4, 0, 0), QStringLiteral(" V4.00.00000"));
    // The length 5 keeps the zero byte and "cd" in the array; the text still ends before the zero
    // byte.
    EXPECT_EQ(HDRUpdateCheck::TextOfReply(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
}

TEST(UpdateCheck, UpdateNoteOnlyForNewerVersions)
{
    // The own build and the one before it give no note, one build more does. 4.0.0 shows that a
    // higher major wins although its minor and build are lower.
    struct Case
    {
        int major, minor, build;
        const char* version;  // empty: no note
    } cases[] = {{3, 34, 2375, ""}, {3, 34, 2374, ""}, {3, 34, 2376, " V3.34.02376"}, {4, 0, 0, " V4.00.00000"}};
    for (const Case& c : cases)
    {
        HDRUpdateCheck::SVersionList l;
        l.iMajor = c.major;
        l.iMinor = c.minor;
        l.iBuild = c.build;
        l.sUrl = QStringLiteral("https://example.org/dl?a=1&b=2");
        const QString note = HDRUpdateCheck::UpdateNote(l, kPrefix, QStringLiteral("Neu"), QStringLiteral("Klick"));
        if (!*c.version)
        {
            EXPECT_TRUE(note.isEmpty()) << c.build;
            continue;
        }
        EXPECT_TRUE(note.contains(kPrefix + QLatin1String(c.version))) << note.toStdString();
        // The address goes into an HTML attribute, so its & has to appear as &amp;.
        EXPECT_TRUE(note.contains(QStringLiteral("<a href=\"https://example.org/dl?a=1&amp;b=2\">")));
    }
}

TEST(UpdateCheck, HostileListsAreRefusedAndKeepTheStoredOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("versiondownload.ini"));
    ASSERT_TRUE(HDRUpdateCheck::StoreVersionList(list(3, 34, 2376), path, kPrefix));
    const QString stored = readAll(path);
    // The list already ends with a line feed and storing adds one more, so the file ends with two.
    EXPECT_EQ(stored, list(3, 34, 2376) + QLatin1Char('\n'));

    // Build 2377 is newer than the stored 2376, so the two lists with bad addresses cannot be
    // turned down for their age. Build 123456 has one digit more than the five of the version
    // text.
    const QString refused[] = {
        QString(),                                                        // failed download
        list(3, 34, 2377, QStringLiteral("javascript:alert(1)")),         // not a web address
        list(3, 34, 2377, QStringLiteral("http://example.org/plain")),   // not https
        list(3, 34, -1),                                                  // negative
        list(3, 34, 123456),                                              // out of range
        QStringLiteral("[General]\nHDR%20Tessaly%203%20Studio_major=3x\n"),  // not a number
        QStringLiteral("[General]\nHDR%20Tessaly%203%20Studio_en_GB=") + QString(5000, QLatin1Char('n')),
    };
    for (const QString& text : refused)
    {
        // Shortened because the entry with 5000 characters would otherwise flood the failure
        // message.
        SCOPED_TRACE(text.left(120).toStdString());
        EXPECT_FALSE(HDRUpdateCheck::StoreVersionList(text, path, kPrefix));
        EXPECT_EQ(readAll(path), stored);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("versiondownload.ini")})
        << "no probe file is left behind";
}

TEST(UpdateCheck, NewsFollowsTheLocale)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    // The news lines can simply be appended: list() ends with a line feed and its [General]
    // section is still the current one.
    const QString text = list(3, 34, 2375) + QStringLiteral("HDR%20Tessaly%203%20Studio_de_DE=Deutsch\n"
                                                            "HDR%20Tessaly%203%20Studio_en_GB=English\n");
    ASSERT_TRUE(HDRUpdateCheck::StoreVersionList(text, path, kPrefix));
    // en_US, it_IT and es_ES have no entry of their own and get the en_GB text; fr_FR gets an
    // empty text although English is present.
    struct Case
    {
        const char* locale;
        const char* news;
    } cases[] = {{"de_DE", "Deutsch"}, {"en_US", "English"}, {"it_IT", "English"}, {"es_ES", "English"},
                 {"fr_FR", ""}};  // French never falls back
    for (const Case& c : cases)
    {
        HDRUpdateCheck::SVersionList l;
        ASSERT_TRUE(HDRUpdateCheck::ReadVersionList(path, kPrefix, QLatin1String(c.locale), &l));
        EXPECT_EQ(l.sNews, QLatin1String(c.news)) << c.locale;
        EXPECT_EQ(l.iBuild, 2375);
    }
    // A missing file is no error: reading succeeds and the version value is 0, which is below the
    // own version.
    HDRUpdateCheck::SVersionList none;
    ASSERT_TRUE(HDRUpdateCheck::ReadVersionList(dir.filePath(QStringLiteral("absent.ini")), kPrefix,
                                                QStringLiteral("de_DE"), &none));
    EXPECT_EQ(HDRUpdateCheck::VersionValue(none.iMajor, none.iMinor, none.iBuild), 0);
}

TEST(UpdateCheck, PlainTextStaysText)
{
    const QString shown = HDRUpdateCheck::PlainTextAsHtml(
        QStringLiteral("<script>alert(1)</script>\n<a href=\"javascript:alert(2)\">x</a>"));
    EXPECT_FALSE(shown.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(shown.contains(QStringLiteral("<a ")));
    EXPECT_TRUE(shown.contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_TRUE(shown.contains(QStringLiteral("<br/>")));
}

TEST(UpdateCheck, WelcomeFileNameAndDigest)
{
    // With an empty first argument both underscores remain in the name.
    EXPECT_EQ(HDRUpdateCheck::WelcomeFileName(QString(), QStringLiteral("de_DE")),
              QStringLiteral("welcome__de_DE.html"));
    // These are the well-known MD5 values of the empty text and of abc. The comparison is exact,
    // so the digits have to be lower case.
    EXPECT_EQ(HDRUpdateCheck::Md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(HDRUpdateCheck::Md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}
