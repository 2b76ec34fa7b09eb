/*
 * Handles the server's version list and welcome page as text: decoding a reply, testing it,
 * storing it and building what the user sees. A list goes through one parser twice, first as a
 * probe file when StoreVersionList() decides whether to keep it, later from the stored file when
 * its values are needed. The key prefix has to be the same text in both steps, since every ini key
 * starts with it. The replaceable clock is the only state held here; everything else depends on
 * arguments, files and the installed translation.
 */
#include "services/hdrupdatecheck.h"

#include "engine/core/RV_diagnostics.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_system.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QUrl>

namespace
{
std::function<double()> s_fnClock;

bool readPart(const QSettings& settings, const QString& key, int* value)
{
    // Missing and empty differ: an absent key leaves the caller's 0 standing, while a present key
    // without digits fails the conversion and refuses the whole list.
    if (!settings.contains(key))
        return true;  // a missing number counts as 0
    bool ok = false;
    const qint64 v = settings.value(key).toString().trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > HDRUpdateCheck::iMAX_VERSION_PART)
        return false;
    *value = static_cast<int>(v);
    return true;
}

bool isHttpsAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty();
}
}  // namespace

double HDRUpdateCheck::Now()
{
    return s_fnClock ? s_fnClock() : RV_UI_GetActualTime();
}

void HDRUpdateCheck::SetClock(std::function<double()> clock)
{
    s_fnClock = std::move(clock);
}

QString HDRUpdateCheck::KeyPrefix()
{
    // Both parts come from the installed translation. Without one, translate() returns the
    // identifiers themselves and the prefix becomes "VERSION_NAME VERSION_VIREO", so the
    // translator has to be installed before this is called.
    return QCoreApplication::translate("Program", "VERSION_NAME") + QLatin1Char(' ') +
           QCoreApplication::translate("Program", "VERSION_VIREO");
}

QString HDRUpdateCheck::TextOfReply(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

qint64 HDRUpdateCheck::VersionValue(int major, int minor, int build)
{
    // Widened before multiplying, because a major of 99999 gives 9999900000000, far beyond an int.
    // Example: 3.34.2375 gives 300000000 + 3400000 + 2375 = 303402375.
    return static_cast<qint64>(major) * 100000000 + static_cast<qint64>(minor) * 100000 + build;
}

QString HDRUpdateCheck::VersionText(int major, int minor, int build)
{
    // The leading blank separates the number from the prefix in UpdateNote(); 3, 34, 2375 gives "
    // V3.34.02375".
    return QString::asprintf(" V%d.%02d.%05d", major, minor, build);
}

QString HDRUpdateCheck::NewsSuffix(const QString& locale)
{
    if (locale == QLatin1String("de_DE"))
        return QStringLiteral("_de_DE");
    if (locale == QLatin1String("fr_FR"))
        return QStringLiteral("_fr_FR");
    return QStringLiteral("_en_GB");
}

bool HDRUpdateCheck::ReadVersionList(const QString& iniPath, const QString& prefix, const QString& locale,
                                     SVersionList* list)
{
    // No stored file is a normal state, not an error: the list becomes 0.0.0, which UpdateNote()
    // never takes as newer.
    if (!QFileInfo::exists(iniPath))
    {
        *list = SVersionList();
        return true;
    }
    QSettings settings(iniPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    // Filled locally and copied out only after the last check, so a refusal halfway leaves the
    // caller's list as it was.
    SVersionList read;
    if (!readPart(settings, prefix + QStringLiteral("_major"), &read.iMajor) ||
        !readPart(settings, prefix + QStringLiteral("_minor"), &read.iMinor) ||
        !readPart(settings, prefix + QStringLiteral("_build"), &read.iBuild))
        return false;
    read.sUrl = settings.value(prefix + QStringLiteral("_mac_url")).toString().trimmed();
    if (!read.sUrl.isEmpty() && !isHttpsAddress(read.sUrl))
        return false;
    // All three languages are measured, not just the requested one, so the verdict does not depend
    // on the locale: a list stored after the check with "en_GB" is not refused later for its
    // German news.
    for (const char* suffix : {"_de_DE", "_fr_FR", "_en_GB"})
        if (settings.value(prefix + QLatin1String(suffix)).toString().size() > iMAX_NEWS_CHARS)
            return false;
    read.sNews = settings.value(prefix + NewsSuffix(locale)).toString();
    *list = read;
    return true;
}

bool HDRUpdateCheck::StoreVersionList(const QString& text, const QString& iniPath, const QString& prefix)
{
    if (text.trimmed().isEmpty())
        return false;  // a failed download keeps the list of an earlier start
    // The same bytes go to the probe and to the final file, so what was checked is exactly what
    // gets stored.
    const QByteArray bytes = text.toUtf8() + '\n';
    {
        // The block ends the probe's life, and with it the file on disk, before the real file is
        // written.
        QTemporaryFile probe(QFileInfo(iniPath).absolutePath() + QStringLiteral("/versioncheck_XXXXXX.ini"));
        if (!probe.open() || probe.write(bytes) != bytes.size() || !probe.flush())
            return false;
        // Flushed and closed first, because ReadVersionList() opens the file again by name;
        // closing does not remove it.
        probe.close();
        SVersionList list;
        if (!ReadVersionList(probe.fileName(), prefix, QStringLiteral("en_GB"), &list))
            return false;
    }
    const HDRSafeFile::SResult written = HDRSafeFile::WriteBytes(iniPath, bytes);
    if (!written)
        RV_Diag(RV_DIAG_WARNING, "%s not written: %s\n", qPrintable(iniPath),
                qPrintable(HDRSafeFile::ReasonText(written.iError)));
    return written.Ok();
}

QString HDRUpdateCheck::UpdateNote(const SVersionList& list, const QString& prefix, const QString& newVersionText,
                                   const QString& clickText)
{
    // An equal version gives no note either: 303402375 is not newer, 3.35.0 (303500000) is.
    if (VersionValue(list.iMajor, list.iMinor, list.iBuild) <= iOWN_VERSION)
        return QString();
    QString note = QStringLiteral("<center><p><font size=\"4\" color=\"#001f00\"><b>") + newVersionText.toHtmlEscaped() +
                   QStringLiteral("</b><br/>") + prefix.toHtmlEscaped() +
                   VersionText(list.iMajor, list.iMinor, list.iBuild) + QStringLiteral("<br/><br/>");
    // Tested again because the list is a plain struct that a caller can fill without
    // ReadVersionList(). Both branches close the font element opened above.
    if (isHttpsAddress(list.sUrl))
    {
        const QString url = list.sUrl.toHtmlEscaped();
        note += clickText.toHtmlEscaped() + QStringLiteral("</font><br/><font size=\"4\" color=\"#1f0000\"><a href=\"") +
                url + QStringLiteral("\">") + url + QStringLiteral("</a></font><br/>");
    }
    else
    {
        note += QStringLiteral("</font><br/>");
    }
    return note + QStringLiteral("</p></center>");
}

QString HDRUpdateCheck::PlainTextAsHtml(const QString& text)
{
    // Escaping comes first; the other way round the inserted line breaks would be escaped too and
    // show up as text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return QStringLiteral("<p>") + escaped + QStringLiteral("</p>");
}

QString HDRUpdateCheck::WelcomeFileName(const QString& edition, const QString& locale)
{
    return QStringLiteral("welcome_") + edition + QLatin1Char('_') + locale + QStringLiteral(".html");
}

QString HDRUpdateCheck::Md5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
