// Names the series derives from its exposures: the proposed file name of a
// merged result and the name of a camera profile.
#include "model/exposureseries.h"

#include "model/mainwindowstate.h"

#include <QStringList>

#include <algorithm>

namespace
{
// Derives two display texts from the exposures in the series without changing any of them: a
// merged file name and a camera label. The first reduces each non-synthetic exposure's file name
// to a bare name without extension, sorts these names and joins them so that their common start
// appears once. The second reads maker, model and ISO speed from exposures flagged as master and
// uses the table below both to recognise makers and to normalise their spelling. The path cleaner
// also serves project loading, where it strips folder parts from stored names.
const char* const kCameraMakers[] = {
    "Canon",   "Fujifilm", "Leica",           "Nikon", "Olympus", "Panasonic", "Pentax",         "Ricoh",
    "Samsung", "Sigma",    "Sony",            "Apple", "Asus",    "BenQ",      "Casio",          "Epson",
    "Hewlett Packard",     "HTC",             "JVC",   "Kodak",   "Konica",    "Kyocera",        "LG Electronics",
    "Maxell",  "Medion",   "Minolta",         "Motorola", "Sanyo", "Sony Ericsson", "Toshiba"};

// Contains the underscore, so the replacement character is itself allowed, but neither a dot nor a
// path separator.
const char kFileSafeCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ";

QString withoutExtension(const QString& fileName)
{
    // Cuts at the last dot only: "a.b.tif" gives "a.b".
    const int dot = fileName.lastIndexOf('.');
    return dot < 0 ? fileName : fileName.left(dot);
}
}  // namespace

// Accepts both separators, so "C:\pics\a.tif" gives "a.tif" on any platform. A name ending in a
// separator gives an empty string.
QString CExposureSeries::PlainFileName(const QString& name)
{
    QString plain = name;
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    plain = plain.mid(plain.lastIndexOf(QLatin1Char('/')) + 1);
    plain.erase(std::remove_if(plain.begin(), plain.end(),
                               [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }),
                plain.end());
    // Tested after the control characters are gone, since removing one from between two dots could
    // produce "..".
    if (plain == QLatin1String(".") || plain == QLatin1String(".."))
        return QString();
    return plain;
}

bool CExposureSeries::caseInsensitiveLessThan(const QString& a, const QString& b)
{
    return a.toLower() < b.toLower();
}

// Swaps the operands instead of negating the other comparison: equal names must yield false both
// ways, as std::stable_sort requires a strict ordering.
bool CExposureSeries::caseInsensitiveGreaterThan(const QString& a, const QString& b)
{
    return b.toLower() < a.toLower();
}

QString CExposureSeries::GetMergedFilename(int iMaxLength) const
{
    QStringList names;
    for (const CExposure* exposure : m_vExposures)
        if (!exposure->m_bSynthetic)
            names.append(withoutExtension(PlainFileName(exposure->m_sFileName)));
    // A series without file exposures has no name to propose.
    if (names.isEmpty())
        return QString();

    if (g_sMainWindowState.m_bWindowExists && g_sMainWindowState.m_sImportApplication == QLatin1String("Lightroom"))
        std::stable_sort(names.begin(), names.end(), caseInsensitiveGreaterThan);
    else
        std::stable_sort(names.begin(), names.end(), caseInsensitiveLessThan);

    int shortest = names.first().size();
    for (const QString& name : names)
        shortest = std::min(shortest, (int)name.size());
    int prefix = 0;
    // Grows the common start one character at a time, case-sensitively although the sort ignores
    // case. IMG_001, IMG_002 and IMG_003 give 6 ("IMG_00").
    for (int k = 1; k <= shortest; ++k)
    {
        const QString head = names.first().left(k);
        bool common = true;
        for (const QString& name : names)
            if (name.left(k) != head)
            {
                common = false;
                break;
            }
        if (!common)
            break;
        prefix = k;
    }
    // The first name keeps the common start, so the example above joins to "IMG_001_2_3".
    for (int i = 1; i < names.size(); ++i)
        names[i].remove(0, prefix);

    QString result = names.first();
    for (int i = 1; i < names.size(); ++i)
        result += QLatin1Char('_') + names[i];
    if (result.size() > iMaxLength)
    {
        // With IMG_001 to IMG_005 and a limit of 14, the 15 characters of "IMG_001_2_3_4_5" become
        // "IMG_001_2___5"; the triple underscore marks the gap.
        result = names.first();
        if (names.size() >= 2)
            result += QLatin1Char('_') + names[1];
        if (names.size() >= 3)
            result += QLatin1String("___") + names.last();
    }
    return result;
}

QString CExposureSeries::GetProfileName(bool bFileSafe) const
{
    QString result;
    for (const CExposure* exposure : m_vExposures)
    {
        if (!exposure->m_bMaster)
            continue;
        const int speed = exposure->m_iISOSpeedRatings;
        QString model = exposure->m_sCameraModel.trimmed();
        QString maker = exposure->m_sCameraMaker.trimmed();
        for (const char* entry : kCameraMakers)
            if (maker.contains(QLatin1String(entry), Qt::CaseInsensitive))
                maker = QLatin1String(entry);
        // A model that already names a maker makes the separate one redundant: "NIKON CORPORATION"
        // with "NIKON D90" ends as "Nikon D90".
        for (const char* entry : kCameraMakers)
            if (model.contains(QLatin1String(entry), Qt::CaseInsensitive))
                maker.clear();
        // Shortened only after the maker search, which therefore sees the full text.
        if (model.size() > 25)
            model.truncate(25);
        if (maker.size() > 20)
            maker.truncate(20);
        if (maker.size() > 1)
            result += maker + QLatin1Char(' ');
        if (model.size() > 1)
        {
            result += model;
            if (speed > 0)
                result += QStringLiteral(" - ISO %1").arg(speed);
        }
        for (const char* entry : kCameraMakers)
        {
            const QString name = QLatin1String(entry);
            result.replace(name.toUpper(), name, Qt::CaseSensitive);
        }
    }
    if (result.isEmpty())
        return QStringLiteral("Unknown");
    if (bFileSafe)
    {
        const QString allowed = QLatin1String(kFileSafeCharacters);
        for (int i = 0; i < result.size(); ++i)
        {
            // Copied because the replacement changes every occurrence in the string at once; the
            // length stays the same, so the index remains valid.
            const QChar c = result.at(i);
            if (!allowed.contains(c))
                result.replace(c, QLatin1Char('_'));
        }
        result = result.trimmed();
    }
    return result;
}
