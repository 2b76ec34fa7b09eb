// Ini files read and changed through Qt's settings object (see
// hdrsettingsfile.h).
#include "services/hdrsettingsfile.h"

#include "engine/core/RV_diagnostics.h"
#include "services/hdrsafefile_p.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <algorithm>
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

// Whether the folder of `target` is this user's own and lets the user make
// and rename files in it.
bool FolderIsOurs(const QByteArray& target)
{
    const QByteArray folder = target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    struct stat node;
    return ::stat(folder.constData(), &node) == 0 && S_ISDIR(node.st_mode) && node.st_uid == ::geteuid() &&
           ::access(folder.constData(), W_OK | X_OK) == 0;
}

// Whether `target` is another user's file that this user may not write.
bool OthersFile(const QByteArray& target, const struct stat& node)
{
    return node.st_uid != ::geteuid() && ::access(target.constData(), W_OK) != 0 && errno == EACCES;
}

// Whether the file a commit writes may be replaced: 0 when it is missing or
// a readable regular file of at most `maxBytes` that may be written (not
// through a link: `target` is the final name), else the reason. Its size
// goes to *size. Another user's file that may not be written, in a folder
// of this user's, may be replaced once it is taken over (*takeOver).
int CheckWritable(const QByteArray& target, qint64 maxBytes, qint64* size, bool* takeOver)
{
    struct stat node;
    *size = 0;
    *takeOver = false;
    if (::lstat(target.constData(), &node) != 0)
        return errno == ENOENT ? 0 : errno;
    if (const int error = CheckReadable(QFile::decodeName(target), maxBytes, false, size))
        return error;
    // A write-protected file stays, also for a user whom the system lets
    // write anything (the mode bits decide, not only the permission check).
    if ((node.st_mode & 0222) == 0)
        return EACCES;
    if (::access(target.constData(), W_OK) == 0 || errno != EACCES)
        return 0;
    if (!OthersFile(target, node) || !FolderIsOurs(target))
        return EACCES;
    *takeOver = true;
    return 0;
}

// Takes over another user's file (see CheckWritable) under the lock of the
// commit: replaces it by a copy of this user's, unless it is no longer
// another user's (another process of the user's took it over meanwhile).
// 0 or the reason.
int TakeOver(const QByteArray& target, qint64 maxBytes)
{
    struct stat node;
    if (::lstat(target.constData(), &node) != 0 || !OthersFile(target, node))
        return 0;
    return Internal::TakeOver(QFile::decodeName(target), maxBytes).iError;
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

// Waits at most CSettingsFile::iLOCK_WAIT_MS for the lock file `lockName`
// (Qt's kind, taken over when it is stale), runs `whileHeld` (if given)
// while holding it and gives it back: whileHeld's result, or the reason the
// lock was not had.
int UnderLock(const QString& lockName, const std::function<int()>& whileHeld)
{
    QLockFile lock(lockName);
    if (lock.tryLock(CSettingsFile::iLOCK_WAIT_MS))
    {
        const int error = whileHeld ? whileHeld() : 0;
        lock.unlock();
        return error;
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

// The commit of a file that Qt can name its side files after: Qt's lock is
// waited for (another user's file is taken over while it is held) and given
// back, then Qt saves, and the file is synced. 0 or the reason.
int SaveInPlace(const QString& path, const QByteArray& target, qint64 maxBytes, bool takeOver,
                const QVariantMap& set, const QStringList& removed)
{
    const auto takeOverFile = [&] { return TakeOver(target, maxBytes); };
    if (const int error = UnderLock(QFileInfo(path).absoluteFilePath() + QStringLiteral(".lock"),
                                    takeOver ? std::function<int()>(takeOverFile) : nullptr))
        return error;
    CommitStep(2);
    if (const int error = SaveThroughQt(path, target, set, removed))
        return error;
    return Internal::SyncWritten(QFile::decodeName(target));
}

// Whether the names of Qt's side files pass the folder's limit: its lock
// file is named after the name edited ("<name>.lock"), its save file after
// the final target ("<name>.XXXXXX").
bool TooLongForQt(const QString& path, const QByteArray& target)
{
    return QFile::encodeName(QFileInfo(path).fileName()).size() + 5 > NAME_MAX ||
           target.size() - target.lastIndexOf('/') - 1 + 7 > NAME_MAX;
}

// The stand-in of a target whose name is too long for Qt's side files:
// ".settings-<hash of the name>.ini" in the target's folder, the same for
// every process.
QByteArray StandInFor(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + ".settings-" +
           QCryptographicHash::hash(target.mid(slash + 1), QCryptographicHash::Sha256).toHex().left(32) + ".ini";
}

// Removes the stand-in and what was left beside it (Qt's lock and save
// files, the safe writer's temporary files of the stand-in and the target).
void RemoveStandIn(const QByteArray& standIn, const QString& target)
{
    const qsizetype slash = standIn.lastIndexOf('/');
    const QString name = QFile::decodeName(standIn.mid(slash + 1));
    const QDir folder(QFile::decodeName(standIn.left(slash)));
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (entry.startsWith(name) || entry.startsWith(QLatin1Char('.') + name))
            ::unlink(QFile::encodeName(folder.filePath(entry)).constData());
    RemoveLeftParts(target);
}

// The commit of a file whose name is too long for Qt's side files: under a
// lock of its own beside the stand-in (".settings-<hash>.lock", held from
// the copy to the removal, so that commits of the file follow each other;
// Qt's lock of the stand-in covers its save only), what a killed commit
// left is removed, another user's file taken over, the file copied to the
// stand-in, Qt saves the stand-in, its status is checked, and the safe
// writer puts the stand-in's bytes in place of the file; the stand-in goes.
// 0 or the reason.
int SaveThroughStandIn(const QByteArray& target, qint64 maxBytes, qint64 newBytes, bool takeOver,
                       const QVariantMap& set, const QStringList& removed)
{
    const QByteArray standIn = StandInFor(target);
    const QString standInName = QFile::decodeName(standIn);
    const QString targetName = QFile::decodeName(target);
    const QString lockName = QFile::decodeName(standIn.left(standIn.size() - 4)) + QStringLiteral(".lock");
    return UnderLock(lockName, [&] {
        RemoveStandIn(standIn, targetName);
        int error = takeOver ? TakeOver(target, maxBytes) : 0;
        struct stat node;
        if (error == 0 && ::lstat(target.constData(), &node) == 0)
            error = CopyFile(targetName, standInName, maxBytes).iError;
        // Free, as every commit of the file holds the lock above (and a
        // killed one's is gone); never waited for without end all the same.
        if (error == 0)
            error = UnderLock(standInName + QStringLiteral(".lock"), nullptr);
        if (error == 0)
        {
            CommitStep(2);
            error = SaveThroughQt(standInName, standIn, set, removed);
        }
        QByteArray bytes;
        if (error == 0)
            error = ReadRegularFile(standInName, maxBytes + newBytes, &bytes).iError;
        if (error == 0)
            error = WriteBytes(targetName, bytes).iError;
        if (error == 0)
            CommitStep(4);
        RemoveStandIn(standIn, targetName);
        return error;
    });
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
    qint64 size = 0;
    bool takeOver = false;
    if (const int error = CheckWritable(target, m_iMaxBytes, &size, &takeOver))
        return SResult::Failure(error);
    CommitStep(1);
    // A name too long for Qt's lock and save files goes through a stand-in,
    // which needs room for its copy of the file too.
    const bool standIn = TooLongForQt(m_sPath, target);
    const qint64 newBytes = NewFileBytes(size, set);
    if (const int error = Internal::ProbeRoom(QFile::decodeName(target), newBytes + (standIn ? size : 0)))
        return SResult::Failure(error);
    if (const int error = standIn ? SaveThroughStandIn(target, m_iMaxBytes, newBytes, takeOver, set, removed)
                                  : SaveInPlace(m_sPath, target, m_iMaxBytes, takeOver, set, removed))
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
