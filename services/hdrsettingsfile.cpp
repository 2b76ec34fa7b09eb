// Ini files changed without losing what an edit did not change (see
// hdrsettingsfile.h).
#include "services/hdrsettingsfile.h"

#include "engine/core/RV_diagnostics.h"
#include "services/hdrsafefile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/file.h>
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

// A settings object that lives in memory only: its name lies below a device
// (/dev/null), where no folder or file can ever be made, so Qt's own sync of
// its changes fails without writing anything. Every object gets a name of
// its own: Qt shares the keys of all objects over one name.
std::unique_ptr<QSettings> InMemorySettings()
{
    static std::atomic<quint64> s_count{0};
    return std::make_unique<QSettings>(QStringLiteral("/dev/null/hdrsettings-%1.ini").arg(++s_count),
                                       QSettings::IniFormat);
}

// The reason a name that is no regular file cannot be read: a link or a
// folder stands there (iERROR_LINK, EISDIR), else `error`.
int UnreadableReason(const QString& path, int error)
{
    struct stat node;
    if (error != iERROR_NOT_REGULAR || ::lstat(QFile::encodeName(path).constData(), &node) != 0)
        return error;
    return S_ISLNK(node.st_mode) ? iERROR_LINK : S_ISDIR(node.st_mode) ? EISDIR : error;
}

// Reads the regular file `path` (at most `maxBytes`, through a link when
// `followLink`) with Qt's ini reader into *keys: 0, ENOENT when it is
// missing, else the reason. Qt reads the open descriptor through its name in
// /proc, so it parses the very file that was checked.
int ReadKeys(const QString& path, qint64 maxBytes, bool followLink, QVariantMap* keys)
{
    int error = 0;
    qint64 size = 0;
    const int fd = Internal::OpenRegular(path, followLink, &size, &error);
    if (fd < 0)
        return UnreadableReason(path, error);
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    struct stat opened, named;
    if (size > maxBytes)
        error = EFBIG;
    else if (::fstat(fd, &opened) != 0 || ::stat(QFile::encodeName(name).constData(), &named) != 0 ||
             opened.st_ino != named.st_ino || opened.st_dev != named.st_dev)
        error = ENOSYS;  // no /proc: Qt could only read a copy
    else
    {
        QSettings parser(name, QSettings::IniFormat);
        // A format error is the file's own (Qt leaves a damaged line out).
        if (parser.status() == QSettings::AccessError)
            error = EIO;
        else
            for (const QString& key : parser.allKeys())
                keys->insert(key, parser.value(key));
        // Qt keeps what it parsed for the next object of the same name (the
        // next file with this descriptor number) unless the file was empty:
        // with /dev/null in the descriptor's place it finds it empty.
        const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (empty >= 0)
        {
            ::dup3(empty, fd, O_CLOEXEC);
            ::close(empty);
        }
        parser.sync();
    }
    ::close(fd);
    return error;
}

// The name a commit replaces: `path` itself, or with ELinks::Follow the
// final target of the links there (a target that does not exist yet is
// made, as Qt's save file does). 0 or the reason.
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

// An exclusive lock of a folder for the settings edits in it: flock on a
// descriptor of the folder, which the system releases when the process
// ends, however it ends, so nothing is left behind. Where the file system
// has no locks the edit goes on without.
class CFolderLock
{
public:
    explicit CFolderLock(const QByteArray& folder)
        : m_fd(::open(folder.isEmpty() ? "/" : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0)
            m_iError = errno;
        else
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR)
            {
            }
    }
    ~CFolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;
    int Error() const { return m_iError; }

private:
    int m_fd;
    int m_iError = 0;
};

// Writes `bytes` to `fd` from where it stands up to `upTo` bytes (repeating
// them); 0 or the first error.
int WriteUpTo(int fd, const QByteArray& bytes, qint64 upTo)
{
    static const QByteArray s_filler(65536, '\n');
    const QByteArray& data = bytes.isEmpty() ? s_filler : bytes;
    for (qint64 done = 0; done < upTo;)
    {
        const ssize_t n = ::write(fd, data.constData() + done % data.size(),
                                  (size_t)std::min<qint64>(upTo - done, data.size() - done % data.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

// The bytes Qt's writer takes for a value, at least.
qint64 ValueBytes(const QVariant& value)
{
    switch (value.typeId())
    {
    case QMetaType::QByteArray: return value.toByteArray().size();
    case QMetaType::QString: return value.toString().toUtf8().size();
    case QMetaType::QStringList: return value.toStringList().join(QStringLiteral(", ")).toUtf8().size();
    default: return value.toString().toUtf8().size() + 16;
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

// Qt's ini text of the file whose bytes are now `current` with the keys of
// `set` set and those of `removed` removed, into *bytes: `current` is
// written into a hidden scratch file beside `target`, Qt's settings object
// reads it, applies the changes and writes it back (keeping the file's
// order), and what it wrote is read back, checked whole; the scratch file is
// removed. 0 or the reason.
int Serialise(const QByteArray& target, const QByteArray& current, const QVariantMap& set, const QStringList& removed,
              QByteArray* bytes)
{
    QByteArray scratch = Internal::TemporaryPattern(QFile::decodeName(target));
    const int fd = ::mkostemps(scratch.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = WriteUpTo(fd, current, current.size());
    struct stat ours;
    if (::fstat(fd, &ours) != 0 && error == 0)
        error = errno;
    ::close(fd);
    CommitStep(2);
    if (error != 0)
    {
        ::unlink(scratch.constData());
        return error;
    }
    QSettings settings(QFile::decodeName(scratch), QSettings::IniFormat);
    // remove() takes a key's subkeys along: those the edit kept come back.
    const QSet<QString> gone(removed.cbegin(), removed.cend());
    QVariantMap kept = set;
    if (!gone.isEmpty())
        for (const QString& key : settings.allKeys())
            if (!gone.contains(key) && !kept.contains(key))
                for (qsizetype slash = key.indexOf(QLatin1Char('/')); slash > 0;
                     slash = key.indexOf(QLatin1Char('/'), slash + 1))
                    if (gone.contains(key.left(slash)))
                    {
                        kept.insert(key, settings.value(key));
                        break;
                    }
    for (const QString& key : removed)
        settings.remove(key);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    CommitStep(3);
    // Qt writes a new file in the scratch file's place; the scratch file
    // itself still there means it wrote nothing (its status may hold the
    // earlier file's format error instead).
    struct stat now;
    const bool rewritten = ::lstat(scratch.constData(), &now) == 0 && now.st_ino != ours.st_ino;
    const SResult read = ReadRegularFile(QFile::decodeName(scratch), qint64(1) << 30, bytes);
    if (!rewritten || !read || !Internal::HoldsEveryKey(*bytes, settings))
    {
        // Qt does not say why: a file about twice as long as the new content
        // is tried in its place, and what stops it is the reason (a full
        // disk, a file size limit).
        qint64 estimate = current.size();
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            estimate += it.key().toUtf8().size() + ValueBytes(it.value()) + 2;
        const int probe = ::open(scratch.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        error = probe < 0 ? errno : WriteUpTo(probe, QByteArray(), 2 * estimate + 4096);
        if (probe >= 0)
            ::close(probe);
        if (error == 0)
            error = iERROR_INCOMPLETE;
    }
    ::unlink(scratch.constData());
    // Qt then finds the file gone and keeps nothing of it under its name
    // (changes it could not write stay unsynced: a second sync would write
    // the scratch file anew).
    if (rewritten)
        settings.sync();
    return error;
}
}  // namespace

CSettingsFile::CSettingsFile(const QString& path, qint64 maxBytes, ELinks links)
    : m_sPath(path), m_iMaxBytes(maxBytes), m_eLinks(links), m_pSettings(InMemorySettings())
{
    m_iReadError = ReadKeys(path, maxBytes, links == ELinks::Follow, &m_Read);
    for (auto it = m_Read.cbegin(); it != m_Read.cend(); ++it)
        m_pSettings->setValue(it.key(), it.value());
}

CSettingsFile::~CSettingsFile() = default;

SResult CSettingsFile::Commit()
{
    if (m_iReadError != 0 && m_iReadError != ENOENT)
        return SResult::Failure(m_iReadError);
    QSettings& settings = *m_pSettings;
    while (!settings.group().isEmpty())
        settings.endGroup();
    // This edit's changes: the keys set since the file was read, and those
    // removed.
    QVariantMap now, set;
    QStringList removed;
    for (const QString& key : settings.allKeys())
    {
        const QVariant value = settings.value(key);
        now.insert(key, value);
        const auto read = m_Read.constFind(key);
        if (read == m_Read.cend() || !SameValue(*read, value))
            set.insert(key, value);
    }
    for (auto it = m_Read.cbegin(); it != m_Read.cend(); ++it)
        if (!now.contains(it.key()))
            removed << it.key();
    if (set.isEmpty() && removed.isEmpty())
        return SResult();

    // As Qt's settings object does, the file's missing folders are made.
    QDir().mkpath(QFileInfo(m_sPath).absolutePath());
    QByteArray target;
    if (const int error = FinalName(m_sPath, m_eLinks, &target))
        return SResult::Failure(error);
    const CFolderLock lock(target.left(target.lastIndexOf('/')));
    if (lock.Error() != 0)
        return SResult::Failure(lock.Error());
    CommitStep(1);
    const QString targetName = QFile::decodeName(target);
    RemoveLeftParts(targetName);
    // What the file holds now, with what other edits gave it since it was read.
    QByteArray current;
    const SResult read = ReadRegularFile(targetName, m_iMaxBytes, &current);
    if (!read && read.iError != ENOENT)
        return SResult::Failure(UnreadableReason(targetName, read.iError));
    QByteArray bytes;
    if (const int error = Serialise(target, current, set, removed, &bytes))
        return SResult::Failure(error);
    CommitStep(4);
    const SResult written = WriteStream(
        targetName,
        [&bytes](FILE* stream) {
            const size_t size = (size_t)bytes.size();
            return size == 0 || std::fwrite(bytes.constData(), 1, size, stream) == size;
        },
        [](const QString&) { CommitStep(5); });
    if (written)
    {
        CommitStep(6);
        m_Read = now;
        m_iReadError = 0;
    }
    return written;
}

SResult CSettingsFile::CommitOrSay()
{
    const SResult result = Commit();
    if (!result)
        RV_Diag(RV_DIAG_WARNING, "%s\n", qPrintable(FileErrorText(QDir::toNativeSeparators(m_sPath), result.iError)));
    return result;
}

SResult EditSettings(const QString& path, const std::function<void(QSettings&)>& edit, ELinks links)
{
    CSettingsFile file(path, CSettingsFile::iDEFAULT_MAX_BYTES, links);
    edit(*file);
    return file.CommitOrSay();
}

void SetCommitStepHookForTests(CommitStepHook hook)
{
    s_commitStepHook.store(hook);
}
}  // namespace HDRSafeFile
