// Ini files read and changed through Qt's settings object (see
// hdrsettingsfile.h).
#include "services/hdrsettingsfile.h"

#include "engine/core/RV_diagnostics.h"
#include "services/hdrsafefile_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HDRSafeFile
{
namespace
{
std::atomic<CommitStepHook> s_commitStepHook{nullptr};

void CommitStep(int step)
{
    if (const CommitStepHook hook = s_commitStepHook.load())
        hook(step);
}

// The settings object an edit works on: it lives in memory only. Its name
// lies below a device (/dev/null), where no folder or file can ever be made,
// so Qt's own sync of its changes (at its end, or from the event loop) fails
// without writing anything. Every object gets a name of its own: Qt shares
// the keys of all objects over one name.
std::unique_ptr<QSettings> InMemorySettings()
{
    static std::atomic<quint64> s_count{0};
    return std::make_unique<QSettings>(QStringLiteral("/dev/null/hdrsettings-%1.ini").arg(++s_count),
                                       QSettings::IniFormat);
}

// The reason a name that is no regular file cannot be read: a link (not
// followed) or a folder stands there (iERROR_LINK, EISDIR), else `error`.
int UnreadableReason(const QString& path, bool followLink, int error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat node;
    if (error != iERROR_NOT_REGULAR || (followLink ? ::stat(name.constData(), &node) : ::lstat(name.constData(), &node)) != 0)
        return error;
    return S_ISLNK(node.st_mode) ? iERROR_LINK : S_ISDIR(node.st_mode) ? EISDIR : error;
}

// Whether the file at `path` may be read: 0 when it is a regular file of at
// most `maxBytes` (through a link when `followLink`), ENOENT when nothing is
// there, else the reason. It is opened without blocking and closed again;
// its size goes to *size.
int CheckReadable(const QString& path, qint64 maxBytes, bool followLink, qint64* size = nullptr)
{
    int error = 0;
    qint64 bytes = 0;
    const int fd = Internal::OpenRegular(path, followLink, &bytes, &error);
    if (fd < 0)
        return UnreadableReason(path, followLink, error);
    ::close(fd);
    if (size)
        *size = bytes;
    return bytes > maxBytes ? EFBIG : 0;
}

// A key that Qt's interface can name: Qt's reader also gives keys that its
// setValue and remove would turn into others ("" from a line "=", "g//" from
// "/=" in a section "[g]").
bool Nameable(const QString& key)
{
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) &&
           !key.contains(QLatin1String("//"));
}

// The keys and values an object holds, from the top.
QVariantMap KeysOf(QSettings& settings)
{
    while (!settings.group().isEmpty())
        settings.endGroup();
    QVariantMap keys;
    for (const QString& key : settings.allKeys())
        keys.insert(key, settings.value(key));
    return keys;
}

// The name a commit writes: `path` itself, or with ELinks::Follow the final
// target of the links there (a target that does not exist yet is made, as
// Qt's save file does). 0 or the reason.
int FinalName(const QString& path, ELinks links, QByteArray* target)
{
    QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    for (int depth = 0; links == ELinks::Follow; ++depth)
    {
        struct stat node;
        if (::lstat(name.constData(), &node) != 0 || !S_ISLNK(node.st_mode))
            break;
        if (depth == 40)
            return ELOOP;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(name.constData(), buffer, sizeof buffer);
        if (n < 0)
            return errno;
        if (n == (ssize_t)sizeof buffer)
            return ENAMETOOLONG;
        const QByteArray link(buffer, (qsizetype)n);
        name = link.startsWith('/') ? link : name.left(name.lastIndexOf('/') + 1) + link;
    }
    *target = name;
    return 0;
}

// Whether the file a commit writes may be replaced: 0 when it is missing or
// a readable regular file of at most `maxBytes` that may be written (not
// through a link: `target` is the final name), else the reason. Its size
// goes to *size.
int CheckWritable(const QByteArray& target, qint64 maxBytes, qint64* size)
{
    struct stat node;
    *size = 0;
    if (::lstat(target.constData(), &node) != 0)
        return errno == ENOENT ? 0 : errno;
    if (const int error = CheckReadable(QFile::decodeName(target), maxBytes, false, size))
        return error;
    // A write-protected file stays, also for a user whom the system lets
    // write anything (the mode bits decide, not only the permission check).
    if ((node.st_mode & 0222) == 0 || (::access(target.constData(), W_OK) != 0 && errno == EACCES))
        return EACCES;
    return 0;
}

// The bytes Qt's writer takes for a value, at most: its text, each byte
// escaped.
qint64 ValueBytes(const QVariant& value)
{
    qint64 text = 0;
    switch (value.typeId())
    {
    case QMetaType::QByteArray: text = value.toByteArray().size(); break;
    case QMetaType::QString: text = value.toString().toUtf8().size(); break;
    case QMetaType::QStringList: text = value.toStringList().join(QStringLiteral(", ")).toUtf8().size(); break;
    default: text = value.toString().toUtf8().size() + 64; break;
    }
    return 4 * text + 16;
}

// The room Qt's save needs, at least: the file as it is now, written again,
// every key the edit sets (with its section), and a few blocks for Qt's lock
// file and the new file's last block.
qint64 NewFileBytes(qint64 current, const QVariantMap& set)
{
    qint64 bytes = current + current / 4 + 16384;
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        bytes += 2 * it.key().toUtf8().size() + ValueBytes(it.value()) + 8;
    return bytes;
}

// Waits at most CSettingsFile::iLOCK_WAIT_MS for the lock Qt's settings
// object takes for `path` ("<path>.lock", which it also takes over when it is
// stale) and gives it back at once: 0 when it was free, else the reason.
int WaitForSettingsLock(const QString& path)
{
    QLockFile lock(QFileInfo(path).absoluteFilePath() + QStringLiteral(".lock"));
    if (lock.tryLock(CSettingsFile::iLOCK_WAIT_MS))
    {
        lock.unlock();
        return 0;
    }
    switch (lock.error())
    {
    case QLockFile::LockFailedError: return iERROR_LOCKED;
    case QLockFile::PermissionError: return EACCES;
    default: return EIO;
    }
}

// Whether a value that an edit holds is the one that was read: Qt reads the
// values it writes as text back as text ("7" for 7, "true" for true).
bool SameValue(const QVariant& read, const QVariant& now)
{
    if (read.typeId() == now.typeId())
        return read == now;
    switch (now.typeId())
    {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float: return read.typeId() == QMetaType::QString && read.toString() == now.toString();
    default: return false;
    }
}

// Hands the edit's changes to Qt's settings object on `path` and lets it
// save them: removed keys first (remove() takes a key's subkeys along, so
// those the edit kept come back), then the keys set. Qt's status after the
// save: 0, or the reason (Qt does not say it: what stops a file written
// beside the target, else "no permission", Qt's own name for it).
int SaveThroughQt(const QString& path, const QByteArray& target, const QVariantMap& set, const QStringList& removed)
{
    QSettings file(path, QSettings::IniFormat);
    QVariantMap kept = set;
    if (!removed.isEmpty())
    {
        const QSet<QString> gone(removed.cbegin(), removed.cend());
        for (const QString& key : file.allKeys())
            if (Nameable(key) && !gone.contains(key) && !kept.contains(key))
                for (qsizetype slash = key.indexOf(QLatin1Char('/')); slash > 0;
                     slash = key.indexOf(QLatin1Char('/'), slash + 1))
                    if (gone.contains(key.left(slash)))
                    {
                        kept.insert(key, file.value(key));
                        break;
                    }
    }
    for (const QString& key : removed)
        file.remove(key);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        file.setValue(it.key(), it.value());
    file.sync();
    CommitStep(3);
    // Qt keeps the first error it met: a file with a damaged line (a format
    // error, the line left out) hides a later one, which the checks before
    // the save have made unlikely.
    if (file.status() != QSettings::AccessError)
        return 0;
    const int probe = Internal::ProbeRoom(QFile::decodeName(target), 1);
    return probe != 0 ? probe : EACCES;
}

// The notice that tells the user about failed saves, the files told about
// and the texts kept for a notice to come.
std::mutex s_noticeMutex;
SettingsFailureNotice s_notice;
bool s_bKeep = false;
QSet<QString> s_told;
QStringList s_kept;

// Tells the user, once for each file, that `path` could not be saved.
void TellUser(const QString& path, int error)
{
    const QString text = SettingsFailureText(path, error);
    SettingsFailureNotice notice;
    {
        const std::lock_guard<std::mutex> lock(s_noticeMutex);
        const QString file = QFileInfo(path).absoluteFilePath();
        if (s_told.contains(file) || (!s_notice && !s_bKeep))
            return;
        s_told.insert(file);
        if (!s_notice)
        {
            s_kept << text;
            return;
        }
        notice = s_notice;
    }
    notice(text);
}

SResult Say(const QString& path, const SResult& result)
{
    if (!result)
    {
        RV_Diag(RV_DIAG_WARNING, "%s\n", qPrintable(FileErrorText(QDir::toNativeSeparators(path), result.iError)));
        TellUser(path, result.iError);
    }
    return result;
}
}  // namespace

CSettingsFile::CSettingsFile(const QString& path, qint64 maxBytes, ELinks links)
    : m_sPath(path), m_iMaxBytes(maxBytes), m_eLinks(links), m_pSettings(InMemorySettings())
{
    // Checked before Qt opens anything: Qt would wait on a FIFO, follow a
    // link and read a file of any size.
    m_iReadError = CheckReadable(path, maxBytes, links == ELinks::Follow);
    if (m_iReadError == 0)
    {
        const QSettings parser(path, QSettings::IniFormat);
        // A format error is the file's own (Qt leaves a damaged line out).
        if (parser.status() == QSettings::AccessError)
            m_iReadError = EACCES;
        else
            for (const QString& key : parser.allKeys())
                if (Nameable(key))
                    m_pSettings->setValue(key, parser.value(key));
    }
    m_Read = KeysOf(*m_pSettings);
}

CSettingsFile::~CSettingsFile() = default;

SResult CSettingsFile::Commit()
{
    if (m_iReadError != 0 && m_iReadError != ENOENT)
        return SResult::Failure(m_iReadError);
    // This edit's changes: the keys set since the file was read, and those
    // removed.
    const QVariantMap now = KeysOf(*m_pSettings);
    QVariantMap set;
    QStringList removed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
    {
        const auto read = m_Read.constFind(it.key());
        if (read == m_Read.cend() || !SameValue(*read, it.value()))
            set.insert(it.key(), it.value());
    }
    for (auto it = m_Read.cbegin(); it != m_Read.cend(); ++it)
        if (!now.contains(it.key()))
            removed << it.key();
    if (set.isEmpty() && removed.isEmpty())
        return SResult();

    // As Qt's settings object does, the file's missing folders are made.
    QDir().mkpath(QFileInfo(m_sPath).absolutePath());
    struct stat node;
    if (m_eLinks == ELinks::Refuse && ::lstat(QFile::encodeName(m_sPath).constData(), &node) == 0 &&
        S_ISLNK(node.st_mode))
        return SResult::Failure(iERROR_LINK);
    QByteArray target;
    if (const int error = FinalName(m_sPath, m_eLinks, &target))
        return SResult::Failure(error);
    // Qt's lock file ("<name>.lock") and its save file ("<name>.XXXXXX") need
    // names that are longer than the file's own.
    if (QFile::encodeName(QFileInfo(m_sPath).fileName()).size() + 5 > NAME_MAX ||
        target.size() - target.lastIndexOf('/') - 1 + 7 > NAME_MAX)
        return SResult::Failure(ENAMETOOLONG);
    qint64 size = 0;
    if (const int error = CheckWritable(target, m_iMaxBytes, &size))
        return SResult::Failure(error);
    CommitStep(1);
    const QString targetName = QFile::decodeName(target);
    if (const int error = Internal::ProbeRoom(targetName, NewFileBytes(size, set)))
        return SResult::Failure(error);
    if (const int error = WaitForSettingsLock(m_sPath))
        return SResult::Failure(error);
    CommitStep(2);
    if (const int error = SaveThroughQt(m_sPath, target, set, removed))
        return SResult::Failure(error);
    if (const int error = Internal::SyncWritten(targetName))
        return SResult::Failure(error);
    m_Read = now;
    m_iReadError = 0;
    return SResult();
}

SResult CSettingsFile::CommitOrSay()
{
    return Say(m_sPath, Commit());
}

SResult EditSettings(const QString& path, const std::function<void(QSettings&)>& edit, ELinks links)
{
    CSettingsFile file(path, CSettingsFile::iDEFAULT_MAX_BYTES, links);
    edit(*file);
    return file.CommitOrSay();
}

QString SettingsFailureText(const QString& path, int error)
{
    return QCoreApplication::translate("HDRSafeFile", "Eine Einstellung konnte nicht gespeichert werden.") +
           QLatin1Char('\n') + FileErrorText(QDir::toNativeSeparators(path), error);
}

void SetSettingsFailureNotice(SettingsFailureNotice notice)
{
    QStringList kept;
    {
        const std::lock_guard<std::mutex> lock(s_noticeMutex);
        s_notice = notice;
        if (notice)
            kept.swap(s_kept);
    }
    for (const QString& text : kept)
        notice(text);
}

void KeepSettingsFailuresForNotice()
{
    const std::lock_guard<std::mutex> lock(s_noticeMutex);
    s_bKeep = true;
}

void SetCommitStepHookForTests(CommitStepHook hook)
{
    s_commitStepHook.store(hook);
}
}  // namespace HDRSafeFile
