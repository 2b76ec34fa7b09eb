// CHistoryStore: the history folder's entries (see historystore.h).
#include "model/historystore.h"

#include "engine/core/RV_system.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <cstdio>
#include <memory>

namespace
{
QString imageKey(int i)
{
    return QString::asprintf("ImagePath_%05d", i);
}

const QString sPROJECT = QStringLiteral("IsProject");
const QString sFAMILY = QStringLiteral("ProductFamily");
const QString sIMAGES = QStringLiteral("Images");
const QString sPROJECT_PATH = QStringLiteral("ProjectPath");

void printLine(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}
}  // namespace

CHistoryStore::CHistoryStore(const QString& folder)
    : m_sFolder(folder.isEmpty() ? HDRFolders::UserDataFolder() + QStringLiteral("History/") : folder)
{
    if (!m_sFolder.endsWith(QLatin1Char('/')))
        m_sFolder += QLatin1Char('/');
}

int CHistoryStore::GetHistoryIndex() const
{
    const QString path = m_sFolder + QStringLiteral("index.ini");
    if (!QFile::exists(path))
        return 0;
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Index"), 0).toInt();
}

void CHistoryStore::SetHistoryIndex(int index) const
{
    QSettings settings(m_sFolder + QStringLiteral("index.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Index"), index);
}

QString CHistoryStore::EntryPath(int n) const
{
    return m_sFolder + QString::asprintf("hist_%09d.ini", n);
}

QString CHistoryStore::ThumbnailPath(const QString& entryPath)
{
    const int slash = entryPath.lastIndexOf(QLatin1Char('/'));
    QString name = entryPath.mid(slash + 1);
    name.replace(QStringLiteral("hist"), QStringLiteral("image"));
    name.replace(QStringLiteral(".ini"), QStringLiteral(".png"));
    return entryPath.left(slash + 1) + name;
}

bool CHistoryStore::IsHistoryEntryValid(const QString& entry) const
{
    if (!QFile::exists(entry))
        return false;
    const QSettings s(entry, QSettings::IniFormat);
    if (!s.contains(sPROJECT) || !s.contains(sFAMILY))
        return false;
    bool ok = false;
    if (s.value(sFAMILY).toInt(&ok) != 0 || !ok)
        return false;
    if (!s.value(sPROJECT, false).toBool())
    {
        if (!s.contains(sIMAGES))
            return false;
        const int count = s.value(sIMAGES, 0).toInt();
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

int CHistoryStore::GetHistoryEntryImages(const QString& entry) const
{
    return QSettings(entry, QSettings::IniFormat).value(sIMAGES, 1).toInt();
}

QStringList CHistoryStore::GetHistoryEntryFilePaths(const QString& entry) const
{
    const QSettings s(entry, QSettings::IniFormat);
    QStringList paths;
    const int count = s.value(sIMAGES, 0).toInt();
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
    return s.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") + s.value(QStringLiteral("Time")).toString();
}

void CHistoryStore::CreateHistoryList(QStringList* list, bool projects, bool images) const
{
    const double start = RV_UI_GetActualTime();
    if (!list)
        return;
    list->clear();
    const int n = GetHistoryIndex();
    for (int k = 1; k <= n; ++k)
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

void CHistoryStore::CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool projects, bool images,
                                       bool progress) const
{
    const double start = RV_UI_GetActualTime();
    if (projectList)
        projectList->clear();
    if (imageList)
        imageList->clear();
    const int n = GetHistoryIndex();
    std::unique_ptr<HDRProgressThread> display;
    if (progress)
    {
        display = std::make_unique<HDRProgressThread>(1, 125);
        HDRProgressThread::OpenCategory(27, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
    }
    for (int k = 1; k <= n; ++k)
    {
        const QString path = EntryPath(k);
        if (IsHistoryEntryValid(path))
        {
            const bool project = IsHistoryEntryProject(path);
            if (project && projects && projectList)
                projectList->append(path);
            else if (!project && images && imageList)
                imageList->append(path);
        }
        if (display && (k % 64 == 0 || k == n))
            HDRProgressThread::AddMessage(27, (float)k / (float)n);
    }
    display.reset();
    printLine(QStringLiteral("CreateHistoryLists: ") + QString::number(RV_UI_CalcTimeDifference(start)) +
              QStringLiteral(" ms"));
}

void CHistoryStore::HistoryRemoveDoubleEntriesByIndex(int n) const
{
    const int last = GetHistoryIndex();
    const QString own = EntryPath(n);
    const QSettings a(own, QSettings::IniFormat);
    const int m = a.value(sIMAGES, 0).toInt();
    for (int k = 0; k <= last; ++k)
    {
        if (k == n)
            continue;
        const QString path = EntryPath(k);
        if (!QFile::exists(path))
            continue;
        const QSettings b(path, QSettings::IniFormat);
        if (a.value(sPROJECT, false).toBool() != b.value(sPROJECT, false).toBool() ||
            a.value(sIMAGES, 0).toInt() != b.value(sIMAGES, 0).toInt() ||
            a.value(sPROJECT_PATH).toString() != b.value(sPROJECT_PATH).toString())
            continue;
        bool same = true;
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
    CreateHistoryLists(&projects, &images, true, true, false);
    printLine(QStringLiteral("Project entries found: %1 - %2 allowed").arg(projects.size()).arg(iMAX_PROJECT_ENTRIES));
    printLine(QStringLiteral("Image entries found: %1 - %2 allowed").arg(images.size()).arg(iMAX_IMAGE_ENTRIES));
    auto trim = [](const QStringList& list, int keep) {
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
    static const QRegularExpression own(QStringLiteral("^(hist_[0-9]{9}\\.ini|image_[0-9]{9}\\.png|index\\.ini)$"));
    const QDir dir(m_sFolder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (own.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}
