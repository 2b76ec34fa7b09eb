// CHistoryStore: the history folder's entries (see historystore.h).
#include "model/historystore.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_system.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
// Gives the settings key of picture i, counted from 0 and padded to five digits: picture 3 is
// "ImagePath_00003". The validity check, the path list and the duplicate search all build their
// keys here, so they stay in step.
QString imageKey(int i)
{
    return QString::asprintf("ImagePath_%05d", i);
}

// These names are part of the stored file format. With a changed spelling, entries already on disk
// would no longer be found valid.
const QString sPROJECT = QStringLiteral("IsProject");
const QString sFAMILY = QStringLiteral("ProductFamily");
const QString sIMAGES = QStringLiteral("Images");
const QString sPROJECT_PATH = QStringLiteral("ProjectPath");

void printLine(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    // Flushed so that the line appears at once even when stdout is a pipe or a file, which is
    // buffered in blocks.
    std::fflush(stdout);
}

// A stored picture count held to what a series can have; -1 when the value
// lies outside (the entry is not valid).
int boundedImages(const QSettings& s, int fallback)
{
    // The fallback counts only when the key is missing; text that is no number reads as 0. A
    // stored 19 passes, 20 and -3 both give -1.
    const int count = s.value(sIMAGES, fallback).toInt();
    return count >= 0 && count <= CHistoryStore::iMAX_ENTRY_IMAGES ? count : -1;
}
}  // namespace

CHistoryStore::CHistoryStore(const QString& folder)
    : m_sFolder(folder.isEmpty() ? HDRFolders::UserDataFolder() + QStringLiteral("History/") : folder)
{
    // Paths are built by plain concatenation, so the folder must end in a slash: "/tmp/h" becomes
    // "/tmp/h/".
    if (!m_sFolder.endsWith(QLatin1Char('/')))
        m_sFolder += QLatin1Char('/');
}

// Without an index file the result is 0, and the list methods, which ask for entries 1 to the
// index, then find nothing even if entry files exist.
int CHistoryStore::GetHistoryIndex() const
{
    const QString path = m_sFolder + QStringLiteral("index.ini");
    if (!QFile::exists(path))
        return 0;
    const int index = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Index"), 0).toInt();
    if (index < 0 || index > iMAX_INDEX)
    {
        printLine(QStringLiteral("History index out of range: %1").arg(index));
        // The value is held to the range for this call only and the file stays as it is: -5 reads
        // as 0.
        return std::clamp(index, 0, iMAX_INDEX);
    }
    return index;
}

QVector<int> CHistoryStore::EntryNumbers(int first, int last) const
{
    // The entries that exist, from the folder itself: an index far ahead of
    // them costs nothing.
    static const QRegularExpression name(QStringLiteral("^hist_([0-9]{9})\\.ini$"));
    QVector<int> numbers;
    // The wildcard is only a coarse filter, which also lets a name like "hist_old.ini" through;
    // the expression below accepts exactly nine digits.
    const QStringList files = QDir(m_sFolder).entryList({QStringLiteral("hist_*.ini")}, QDir::Files | QDir::Hidden);
    for (const QString& file : files)
    {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            continue;
        // Nine digits reach at most 999999999, which fits an int, so the conversion cannot
        // overflow.
        const int n = match.captured(1).toInt();
        if (n >= first && n <= last)
            numbers << n;
    }
    // Callers rely on the ascending order: the lists come out oldest first, and the cleanup
    // deletes from their front.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The index is written without a range check; GetHistoryIndex holds it to the range when it is
// read back.
void CHistoryStore::SetHistoryIndex(int index) const
{
    HDRSafeFile::EditSettings(m_sFolder + QStringLiteral("index.ini"),
                              [index](QSettings& settings) { settings.setValue(QStringLiteral("Index"), index); });
}

QString CHistoryStore::EntryPath(int n) const
{
    // The padding must match the nine digits that EntryNumbers and HistoryClearAll look for: 42
    // gives "hist_000000042.ini".
    return m_sFolder + QString::asprintf("hist_%09d.ini", n);
}

QString CHistoryStore::ThumbnailPath(const QString& entryPath)
{
    // The name is split off first, so a folder called "hist" stays untouched:
    // ".../hist/hist_000000007.ini" gives ".../hist/image_000000007.png". Without a slash the
    // position is -1, and the whole text is taken as the name.
    const int slash = entryPath.lastIndexOf(QLatin1Char('/'));
    QString name = entryPath.mid(slash + 1);
    name.replace(QStringLiteral("hist"), QStringLiteral("image"));
    name.replace(QStringLiteral(".ini"), QStringLiteral(".png"));
    return entryPath.left(slash + 1) + name;
}

// Checks the entry's keys and also the files it names, so an entry turns invalid when its project
// file or a single one of its pictures is moved or deleted.
bool CHistoryStore::IsHistoryEntryValid(const QString& entry) const
{
    if (!QFile::exists(entry))
        return false;
    const QSettings s(entry, QSettings::IniFormat);
    if (!s.contains(sPROJECT) || !s.contains(sFAMILY))
        return false;
    bool ok = false;
    // toInt returns 0 for unreadable text too; ok tells that case from a real family 0.
    if (s.value(sFAMILY).toInt(&ok) != 0 || !ok)
        return false;
    if (!s.value(sPROJECT, false).toBool())
    {
        if (!s.contains(sIMAGES))
            return false;
        // A count of 0 is accepted: the loop below has nothing to check and the entry is valid.
        const int count = boundedImages(s, 0);
        if (count < 0)
            return false;
        for (int i = 0; i < count; ++i)
        {
            if (!s.contains(imageKey(i)) || !QFileInfo::exists(s.value(imageKey(i)).toString()))
                return false;
        }
        return true;
    }
    return s.contains(sPROJECT_PATH) && QFileInfo::exists(s.value(sPROJECT_PATH).toString());
}

bool CHistoryStore::IsHistoryEntryProject(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(sPROJECT, false).toBool();
}

int CHistoryStore::GetHistoryEntryProductFamily(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(sFAMILY, -1).toInt();
}

int CHistoryStore::GetHistoryEntryJulianDay(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(QStringLiteral("NumberOfDay"), iNO_DAY).toInt();
}

int CHistoryStore::GetHistoryEntryWidth(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(QStringLiteral("Width"), -1).toInt();
}

int CHistoryStore::GetHistoryEntryHeight(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(QStringLiteral("Height"), -1).toInt();
}

// A missing count reads as 1, and one outside the permitted range as 0. GetHistoryEntryFilePaths
// takes a missing count as 0 instead and returns no paths.
int CHistoryStore::GetHistoryEntryImages(const QString& entry) const
{
    return std::max(boundedImages(QSettings(entry, QSettings::IniFormat), 1), 0);
}

QStringList CHistoryStore::GetHistoryEntryFilePaths(const QString& entry) const
{
    const QSettings s(entry, QSettings::IniFormat);
    QStringList paths;
    // The -1 of an invalid count ends the loop before its first step, so the list stays empty.
    const int count = boundedImages(s, 0);
    for (int i = 0; i < count; ++i)
        paths << s.value(imageKey(i)).toString();
    return paths;
}

QString CHistoryStore::GetHistoryEntryProjectPath(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(sPROJECT_PATH).toString();
}

QString CHistoryStore::GetHistoryEntryCameraData(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(QStringLiteral("CameraData")).toString();
}

QString CHistoryStore::GetHistoryEntryTimeDate(const QString& entry) const
{
    const QSettings s(entry, QSettings::IniFormat);
    // The separator is added in any case, so an entry without both keys gives ", ".
    return s.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") + s.value(QStringLiteral("Time")).toString();
}

void CHistoryStore::CreateHistoryList(QStringList* list, bool projects, bool images) const
{
    const double start = RV_UI_GetActualTime();
    if (!list)
        return;
    list->clear();
    for (int k : EntryNumbers(1, GetHistoryIndex()))
    {
        const QString path = EntryPath(k);
        if (!IsHistoryEntryValid(path))
            continue;
        const bool project = IsHistoryEntryProject(path);
        if ((project && projects) || (!project && images))
            list->append(path);
    }
    printLine(QStringLiteral("CreateHistoryList: ") + QString::number(RV_UI_CalcTimeDifference(start)) +
              QStringLiteral(" ms"));
}

// Sorts the valid entries into two lists in one pass. Either list may be null, and entries of that
// kind are then dropped.
void CHistoryStore::CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool projects, bool images,
                                       bool progress) const
{
    const double start = RV_UI_GetActualTime();
    if (projectList)
        projectList->clear();
    if (imageList)
        imageList->clear();
    const QVector<int> numbers = EntryNumbers(1, GetHistoryIndex());
    const int n = (int)numbers.size();
    // The display exists only when progress is asked for; the pointer doubles as the flag for
    // posting in the loop.
    std::unique_ptr<HDRProgressThread> display;
    if (progress)
    {
        display = std::make_unique<HDRProgressThread>(1, 125);
        HDRProgressThread::OpenCategory(27, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
    }
    for (int i = 1; i <= n; ++i)
    {
        const QString path = EntryPath(numbers[i - 1]);
        if (IsHistoryEntryValid(path))
        {
            const bool project = IsHistoryEntryProject(path);
            if (project && projects && projectList)
                projectList->append(path);
            else if (!project && images && imageList)
                imageList->append(path);
        }
        // Posts at every 64th entry and at the last, so that the display is not flooded: 130
        // entries give posts at 64, 128 and 130.
        if (display && (i % 64 == 0 || i == n))
            HDRProgressThread::AddMessage(27, (float)i / (float)n);
    }
    display.reset();
    printLine(QStringLiteral("CreateHistoryLists: ") + QString::number(RV_UI_CalcTimeDifference(start)) +
              QStringLiteral(" ms"));
}

// An entry is a duplicate when kind, picture count, project path and every picture path are equal.
// The order counts: the same pictures in another sequence are kept as a separate entry. Thumbnails
// of deleted entries stay.
void CHistoryStore::HistoryRemoveDoubleEntriesByIndex(int n) const
{
    const int last = GetHistoryIndex();
    const QString own = EntryPath(n);
    const QSettings a(own, QSettings::IniFormat);
    const int m = boundedImages(a, 0);
    if (m < 0)
        return;
    for (int k : EntryNumbers(0, last))
    {
        // Entry n equals itself and would be deleted without this.
        if (k == n)
            continue;
        const QString path = EntryPath(k);
        const QSettings b(path, QSettings::IniFormat);
        if (a.value(sPROJECT, false).toBool() != b.value(sPROJECT, false).toBool() ||
            a.value(sIMAGES, 0).toInt() != b.value(sIMAGES, 0).toInt() ||
            a.value(sPROJECT_PATH).toString() != b.value(sPROJECT_PATH).toString())
            continue;
        bool same = true;
        // For an entry with no pictures the loop does not run, and the comparison above has
        // already decided.
        for (int i = 0; i < m && same; ++i)
            same = a.value(imageKey(i)).toString() == b.value(imageKey(i)).toString();
        if (same)
            QFile::remove(path);
    }
}

void CHistoryStore::CleanupHistoryEntries() const
{
    const QString rule(63, QLatin1Char('-'));
    printLine(rule);
    printLine(QStringLiteral("CleanupHistoryEntries"));
    QStringList projects, images;
    // Only valid entries are listed, so invalid ones neither count towards the limits nor get
    // deleted here.
    CreateHistoryLists(&projects, &images, true, true, false);
    printLine(QStringLiteral("Project entries found: %1 - %2 allowed").arg(projects.size()).arg(iMAX_PROJECT_ENTRIES));
    printLine(QStringLiteral("Image entries found: %1 - %2 allowed").arg(images.size()).arg(iMAX_IMAGE_ENTRIES));
    auto trim = [](const QStringList& list, int keep) {
        // The oldest entries are at the front. With 503 projects and 500 allowed, indexes 0 to 2
        // go; below the limit the bound is negative and nothing happens.
        for (int i = 0; i < list.size() - keep; ++i)
        {
            const QString thumbnail = ThumbnailPath(list[i]);
            printLine(QStringLiteral("Remove: ") + list[i]);
            printLine(QStringLiteral("Remove: ") + thumbnail);
            QFile::remove(list[i]);
            QFile::remove(thumbnail);
        }
    };
    trim(projects, iMAX_PROJECT_ENTRIES);
    trim(images, iMAX_IMAGE_ENTRIES);
    printLine(rule);
}

void CHistoryStore::HistoryClearAll() const
{
    // Anchored at both ends, so that other files in the folder, such as "hist_1.ini" or
    // "index.ini.bak", are left alone.
    static const QRegularExpression own(QStringLiteral("^(hist_[0-9]{9}\\.ini|image_[0-9]{9}\\.png|index\\.ini)$"));
    const QDir dir(m_sFolder);
    // The names are read completely before the first deletion, so removing files does not disturb
    // the loop. With the index gone, GetHistoryIndex gives 0 again.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (own.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}
