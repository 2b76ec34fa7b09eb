// The update check and the welcome-page check: what the main window does
// with the version list and the welcome page that the download server sends.
//
// Replies are untrusted outside input. A version list is read as Qt ini text
// and accepted only when every version number present is a whole number
// 0..99999, the download address (when present) is an https address with a
// host, and each news text is at most iMAX_NEWS_CHARS long; only an accepted
// list replaces the stored "versiondownload.ini" (written whole or not at
// all). Texts that reach the screen are HTML-escaped; nothing received is
// ever run or opened by itself.
//
// Version numbers compare as one integer, major * 100000000 + minor * 100000
// + build; this program is 3.34.2375 (303402375).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace HDRUpdateCheck
{
constexpr qint64 iOWN_VERSION = 303402375;
constexpr double dMAX_WAIT_MS = 2000.0;
constexpr int iMAX_VERSION_PART = 99999;
constexpr int iMAX_NEWS_CHARS = 4000;

struct SVersionList
{
    int iMajor = 0;
    int iMinor = 0;
    int iBuild = 0;
    QString sUrl;   // https download page, or empty
    QString sNews;  // news text of the language, or empty
};

// The milliseconds clock the checks measure their 2000 ms with (the engine's
// clock unless a test sets another; null restores it).
double Now();
void SetClock(std::function<double()> clock);

// The key prefix: product name, a blank, edition name (e.g. "HDR Tessaly 3 Studio").
QString KeyPrefix();
// The bytes up to the first zero byte as UTF-8 text.
QString TextOfReply(const QByteArray& bytes);
qint64 VersionValue(int major, int minor, int build);
// " V%d.%02d.%05d".
QString VersionText(int major, int minor, int build);
// The news key's ending for a locale: "_de_DE", "_fr_FR", else "_en_GB".
QString NewsSuffix(const QString& locale);

// Reads a version list file; false (and *list untouched) when it breaks the
// rules above. A file without the prefix's keys is a valid list of 0.0.0.
bool ReadVersionList(const QString& iniPath, const QString& prefix, const QString& locale, SVersionList* list);
// Checks downloaded text as a version list (through a temporary file beside
// iniPath); when it is valid, replaces iniPath by the text and a line feed.
// False when it was refused or could not be written (the stored file stays).
bool StoreVersionList(const QString& text, const QString& iniPath, const QString& prefix);

// The update note (HTML) for a newer list, empty when the list is not newer.
// prefix, version and address are escaped; the link appears only for an
// https address.
QString UpdateNote(const SVersionList& list, const QString& prefix, const QString& newVersionText,
                   const QString& clickText);
// Plain text made safe for a rich-text box: escaped, line breaks kept.
QString PlainTextAsHtml(const QString& text);

// "welcome_" + edition code + "_" + locale + ".html".
QString WelcomeFileName(const QString& edition, const QString& locale);
// The MD5 digest of the text's UTF-8 form, 32 lower-case hex digits.
QString Md5Hex(const QString& text);
}  // namespace HDRUpdateCheck
