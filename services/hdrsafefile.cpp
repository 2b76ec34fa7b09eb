// Replacing a file all or nothing (see hdrsafefile.h).
#include "services/hdrsafefile.h"

#include "engine/core/RV_diagnostics.h"
#include "services/hdrsafefile_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HDRSafeFile
{
namespace
{
// The test hook: off while s_failAfter is negative (read without the lock);
// the error and the file it is limited to under the lock.
std::atomic<qint64> s_failAfter{-1};
std::mutex s_failMutex;
int s_failError = ENOSPC;
QString s_failEnding;
// The second test hook: the error each kind of call fails with, 0 for none.
std::atomic<int> s_failCalls[4] = {{0}, {0}, {0}, {0}};

// The error the test hook gives a call of `kind`, 0 when it lets it run.
int PlantedError(ECallForTests kind)
{
    return s_failCalls[(int)kind].load();
}

// Whether the test hook fails writes to `path` (an absolute path): its error,
// and in *allowed the bytes it lets through; 0 when it does not.
int HookFor(const QString& path, qint64* allowed)
{
    if (s_failAfter.load() < 0)
        return 0;
    const std::lock_guard<std::mutex> lock(s_failMutex);
    const qint64 after = s_failAfter.load();
    if (after < 0 || s_failError == 0)
        return 0;
    if (!s_failEnding.isEmpty() && path != s_failEnding && !path.endsWith(QLatin1Char('/') + s_failEnding))
        return 0;
    *allowed = after;
    return s_failError;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("HDRSafeFile", text);
}

// The permissions a new file gets (0666 less the umask). Read from the
// process status instead of umask(), which would change the mask for a moment
// under the other threads' feet.
mode_t NewFileMode()
{
    static const mode_t s_mode = [] {
        mode_t mask = 022;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("Umask:"))
                {
                    bool ok = false;
                    const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok)
                        mask = (mode_t)value;
                }
        return (mode_t)(0666 & ~mask);
    }();
    return s_mode;
}

// The stream's state: its descriptor, the first error of a write and of a
// read or seek (kept here: errno is stale by the time the stream's error
// flag is looked at), and what the test hook still lets through.
struct SCookie
{
    int fd = -1;
    int error = 0;
    int otherError = 0;
    qint64 budget = -1;     // bytes the test hook still lets through; negative: no limit
    int budgetError = 0;
    qint64 unsynced = 0;    // bytes written since writeback was last started
    off64_t syncedUpTo = 0; // writeback started for everything before
};

// Large files: writeback of what is written is started every few megabytes,
// so that the final fsync waits for little.
constexpr qint64 iWRITEBACK_STEP = qint64(8) << 20;

ssize_t CookieWrite(void* c, const char* buffer, size_t size)
{
    SCookie& cookie = *static_cast<SCookie*>(c);
    if (cookie.error != 0)
    {
        errno = cookie.error;
        return 0;
    }
    size_t done = 0;
    while (done < size)
    {
        size_t chunk = size - done;
        if (cookie.budget >= 0)
        {
            if (cookie.budget == 0)
            {
                cookie.error = cookie.budgetError;
                break;
            }
            chunk = (size_t)std::min<qint64>((qint64)chunk, cookie.budget);
        }
        const ssize_t n = ::write(cookie.fd, buffer + done, chunk);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            cookie.error = errno;
            break;
        }
        if (n == 0)
        {
            cookie.error = EIO;
            break;
        }
        done += (size_t)n;
        if (cookie.budget >= 0)
            cookie.budget -= n;
        cookie.unsynced += n;
    }
#ifdef SYNC_FILE_RANGE_WRITE
    if (cookie.unsynced >= iWRITEBACK_STEP)
    {
        const off64_t end = ::lseek64(cookie.fd, 0, SEEK_CUR);
        if (end > cookie.syncedUpTo)
        {
            ::sync_file_range(cookie.fd, cookie.syncedUpTo, end - cookie.syncedUpTo, SYNC_FILE_RANGE_WRITE);
            cookie.syncedUpTo = end;
        }
        cookie.unsynced = 0;
    }
#endif
    if (done < size)
        errno = cookie.error;
    // stdio reads a short count as an error and keeps the stream's error flag.
    return (ssize_t)done;
}

ssize_t CookieRead(void* c, char* buffer, size_t size)
{
    SCookie& cookie = *static_cast<SCookie*>(c);
    for (;;)
    {
        const int planted = PlantedError(ECallForTests::Read);
        const ssize_t n = planted != 0 ? -1 : ::read(cookie.fd, buffer, size);
        const int error = planted != 0 ? planted : errno;
        if (n < 0 && error == EINTR)
            continue;
        if (n < 0 && cookie.otherError == 0)
            cookie.otherError = error;
        if (n < 0)
            errno = error;
        return n;
    }
}

int CookieSeek(void* c, off64_t* offset, int whence)
{
    SCookie& cookie = *static_cast<SCookie*>(c);
    const int planted = PlantedError(ECallForTests::Seek);
    const off64_t position = planted != 0 ? -1 : ::lseek64(cookie.fd, *offset, whence);
    if (position < 0)
    {
        const int error = planted != 0 ? planted : errno;
        if (cookie.otherError == 0)
            cookie.otherError = error;
        errno = error;
        return -1;
    }
    *offset = position;
    return 0;
}

int CookieClose(void*)
{
    // The descriptor is synced and closed by the writer itself.
    return 0;
}

// The file at `path` itself (not followed): a regular file, and when `node`
// is given the very file that was created.
bool IsWrittenFile(const QByteArray& path, const struct stat* node)
{
    struct stat now;
    if (::lstat(path.constData(), &now) != 0 || !S_ISREG(now.st_mode))
        return false;
    return !node || (now.st_dev == node->st_dev && now.st_ino == node->st_ino);
}

// Syncs a descriptor; 0 or the reason. Only a folder on a file system that
// cannot sync folders counts as synced; a file that cannot be synced has
// not surely reached the disk.
int SyncDescriptor(int fd, bool folder)
{
    for (;;)
    {
        const int planted = PlantedError(folder ? ECallForTests::FolderSync : ECallForTests::FileSync);
        if (planted == 0 && ::fsync(fd) == 0)
            return 0;
        const int error = planted != 0 ? planted : errno;
        if (error == EINTR)
            continue;
        if (folder && (error == EINVAL || error == ENOTSUP || error == EROFS))
            return 0;
        return error;
    }
}

// Opens `name` read-only with `flags` and syncs it; 0 or the reason.
int SyncNamed(const QByteArray& name, int flags)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return errno;
    const int error = SyncDescriptor(fd, (flags & O_DIRECTORY) != 0);
    ::close(fd);
    return error;
}

int SyncFolderNamed(const QByteArray& folder)
{
    return SyncNamed(folder.isEmpty() ? QByteArrayLiteral("/") : folder, O_DIRECTORY);
}

// The part of a temporary name that stands for the target's name (see
// Internal::TemporaryPattern): the name itself when ".<name>.XXXXXX.part"
// and Qt's additions to it (".lock", ".XXXXXX") fit 255 bytes.
QByteArray TemporaryStem(const QByteArray& name)
{
    constexpr int iADDED = 13 + 7;  // "." ".XXXXXX" ".part", then Qt's ".XXXXXX"
    if (name.size() + iADDED <= NAME_MAX)
        return name;
    quint32 sum = 2166136261u;  // FNV-1a: the same for the same name in every run
    for (const char c : name)
        sum = (sum ^ (unsigned char)c) * 16777619u;
    const QByteArray tag = '~' + QByteArray::number(sum, 16).rightJustified(8, '0');
    qsizetype keep = NAME_MAX - iADDED - tag.size();
    // Cut before a character, never inside one (UTF-8).
    while (keep > 0 && ((unsigned char)name.at(keep) & 0xC0) == 0x80)
        --keep;
    return name.left(keep) + tag;
}
}  // namespace

int SyncFolder(const QString& folder)
{
    return SyncFolderNamed(QFile::encodeName(folder));
}

QString ReasonText(int error)
{
    switch (error)
    {
    case ENOSPC:
    case EDQUOT: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "kein Speicherplatz mehr frei"));
    case EFBIG: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Datei zu groß"));
    case EACCES:
    case EPERM: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "keine Berechtigung"));
    case EROFS: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Datenträger schreibgeschützt"));
    case ENOENT:
    case ENOTDIR: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Ordner nicht vorhanden"));
    case EISDIR: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "an dieser Stelle steht ein Ordner"));
    case EIO: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Ein-/Ausgabefehler des Datenträgers"));
    case ENOMEM: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "nicht genug Arbeitsspeicher"));
    case ENAMETOOLONG: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Name zu lang"));
    case iERROR_CONTENT: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Inhalt konnte nicht erzeugt werden"));
    case iERROR_REPLACED:
        return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "die temporäre Datei wurde von außen ersetzt"));
    case iERROR_NOT_REGULAR: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "keine gewöhnliche Datei"));
    case iERROR_FORMAT: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "kein Format für diese Dateiendung"));
    case iERROR_LINK:
        return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "an dieser Stelle steht eine Verknüpfung, sie wird nicht überschrieben"));
    case iERROR_INCOMPLETE:
        return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "die Datei wurde nicht vollständig geschrieben"));
    case iERROR_MISSING: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "nicht vorhanden"));
    case iERROR_LOCKED:
        return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "die Datei ist von einem anderen Vorgang gesperrt"));
    case EEXIST: return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "ist bereits vorhanden"));
    default:
        return Tr(QT_TRANSLATE_NOOP("HDRSafeFile", "Systemfehler %1: %2"))
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString FileErrorText(const QString& path, int error)
{
    // The two parts are the image writer's, in its context.
    return QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + QLatin1Char(' ') + path + QLatin1Char(' ') +
           QCoreApplication::translate("HDRMainWindow", "konnte nicht erstellt werden") + QStringLiteral(" (") +
           ReasonText(error) + QLatin1Char(')');
}

QString FailureText(const QString& path, int error)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + ReasonText(error);
}

QString FileErrorLine(const QString& failure)
{
    return QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + QLatin1Char(' ') + failure;
}

QByteArray Internal::TemporaryPattern(const QString& path)
{
    const QFileInfo target(path);
    return QFile::encodeName(target.absolutePath()) + "/." + TemporaryStem(QFile::encodeName(target.fileName())) +
           QByteArrayLiteral(".XXXXXX.part");
}

namespace
{
// Gives `from` the name `to` only when `to` is free, in one step
// (renameat2 with RENAME_NOREPLACE; where the file system lacks it, a hard
// link under the new name, then the old name goes). 0 or the reason.
int RenameToFreeName(const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    if (::link(from, to) != 0)
        return errno;
    ::unlink(from);
    return 0;
}
}  // namespace

namespace
{
// WriteStream with its choices; `mode` >= 0 gives the new file these
// permissions; `othersFile` lets it replace another user's file that this
// user may not write (see Internal::TakeOver).
SResult WriteFile(const QString& path, const StreamWriter& write,
                  const std::function<void(const QString&)>& beforeReplace, const SWriteOptions& options, int mode,
                  bool othersFile = false)
{
    const bool replaceExisting = options.replaceExisting;
    if (path.isEmpty())
        return SResult::Failure(ENOENT);
    const QFileInfo target(path);
    const QByteArray targetFile = QFile::encodeName(target.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    struct stat earlier;
    const bool replaces = ::lstat(targetFile.constData(), &earlier) == 0;
    if (replaces && S_ISDIR(earlier.st_mode))
        return SResult::Failure(EISDIR);
    if (replaces && !replaceExisting)
        return SResult::Failure(EEXIST);
    // A write-protected file stays, also for a user whom the system lets
    // write anything (the mode bits decide, not only the permission check).
    if (replaces && S_ISREG(earlier.st_mode) &&
        ((earlier.st_mode & 0222) == 0 || (!(othersFile && earlier.st_uid != ::geteuid()) &&
                                           ::access(targetFile.constData(), W_OK) != 0 && errno == EACCES)))
        return SResult::Failure(EACCES);
    QByteArray temporaryFile = Internal::TemporaryPattern(path);
    const int fd = ::mkostemps(temporaryFile.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return SResult::Failure(errno);
    const mode_t permissions = mode >= 0                                ? (mode_t)(mode & 0777)
                               : replaces && S_ISREG(earlier.st_mode) ? (earlier.st_mode & 0777)
                                                                      : NewFileMode();

    SCookie cookie;
    cookie.fd = fd;
    qint64 allowed = 0;
    if (const int hook = HookFor(QFile::decodeName(targetFile), &allowed))
    {
        cookie.budget = allowed;
        cookie.budgetError = hook;
    }
    int error = 0;
    struct stat created;
    FILE* stream = nullptr;
    // A writer (or the caller's last look) that throws: the stream is closed
    // while its state still lives, the descriptor too, and the temporary
    // file goes; an exception of the standard library's kind becomes the
    // result (out of memory, or the content that could not be made), any
    // other goes on to the caller.
    const auto discard = [&] {
        if (stream)
            std::fclose(stream);
        ::close(fd);
        ::unlink(temporaryFile.constData());
    };
    const auto thrown = [&](const std::exception& e) {
        RV_Diag(RV_DIAG_WARNING, "Writing %s stopped: %s\n", targetFile.constData(), e.what());
        discard();
        return SResult::Failure(dynamic_cast<const std::bad_alloc*>(&e) ? ENOMEM : iERROR_CONTENT);
    };
    if (::fstat(fd, &created) != 0 || ::fchmod(fd, permissions) != 0)
        error = errno;
    else
    {
        const cookie_io_functions_t functions{CookieRead, CookieWrite, CookieSeek, CookieClose};
        stream = ::fopencookie(&cookie, "w+", functions);
        if (!stream)
            error = ENOMEM;
    }
    if (stream)
    {
        std::setvbuf(stream, nullptr, _IOFBF, size_t(1) << 18);
        bool produced = false;
        try
        {
            produced = write(stream);
        }
        catch (const std::exception& e)
        {
            return thrown(e);
        }
        catch (...)
        {
            discard();
            throw;
        }
        const bool flushed = std::fflush(stream) == 0;
        // The stream decides: the writer may report success after failed
        // writes, reads or seeks. Their reasons were kept as they happened.
        if (cookie.error != 0)
            error = cookie.error;
        else if (cookie.otherError != 0)
            error = cookie.otherError;
        else if (std::ferror(stream) || !flushed)
            error = EIO;
        else if (!produced)
            error = iERROR_CONTENT;
        std::fclose(stream);
        stream = nullptr;
        if (error == 0)
            error = SyncDescriptor(fd, false);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // Still the file we wrote: nobody put something else under its name.
    if (error == 0 && !IsWrittenFile(temporaryFile, &created))
        error = iERROR_REPLACED;
    if (error == 0 && beforeReplace)
    {
        try
        {
            beforeReplace(QFile::decodeName(temporaryFile));
        }
        catch (const std::exception& e)
        {
            RV_Diag(RV_DIAG_WARNING, "Writing %s stopped: %s\n", targetFile.constData(), e.what());
            ::unlink(temporaryFile.constData());
            return SResult::Failure(dynamic_cast<const std::bad_alloc*>(&e) ? ENOMEM : iERROR_CONTENT);
        }
        catch (...)
        {
            ::unlink(temporaryFile.constData());
            throw;
        }
        if (!IsWrittenFile(temporaryFile, nullptr))
            error = iERROR_REPLACED;
    }
    if (error == 0)
    {
        if (replaceExisting)
            error = std::rename(temporaryFile.constData(), targetFile.constData()) == 0 ? 0 : errno;
        else
            error = RenameToFreeName(temporaryFile.constData(), targetFile.constData());
    }
    if (error != 0)
    {
        // Only a regular file of ours is removed; a link planted in its place goes as a name only.
        ::unlink(temporaryFile.constData());
        return SResult::Failure(error);
    }
    // The file is in place; a folder that cannot be synced is said on the
    // console but does not undo the save.
    SResult result;
    if (options.syncFolder)
    {
        result.iFolderSyncError = SyncFolderNamed(folder);
        if (result.iFolderSyncError != 0)
            RV_Diag(RV_DIAG_WARNING, "Folder of %s not synced: %s\n", targetFile.constData(),
                    std::strerror(result.iFolderSyncError));
    }
    return result;
}
}  // namespace

SResult WriteStream(const QString& path, const StreamWriter& write,
                    const std::function<void(const QString&)>& beforeReplace, bool replaceExisting)
{
    SWriteOptions options;
    options.replaceExisting = replaceExisting;
    return WriteFile(path, write, beforeReplace, options, -1);
}

SResult WriteStream(const QString& path, const StreamWriter& write, const SWriteOptions& options)
{
    return WriteFile(path, write, nullptr, options, -1);
}

SResult WriteBytes(const QString& path, const char* data, size_t size)
{
    if (!data && size > 0)
        return SResult::Failure(iERROR_CONTENT);
    return WriteStream(path, [data, size](FILE* stream) {
        return size == 0 || std::fwrite(data, 1, size, stream) == size;
    });
}

SResult WriteBytes(const QString& path, const QByteArray& bytes)
{
    return WriteBytes(path, bytes.constData(), (size_t)bytes.size());
}

SResult Internal::TakeOver(const QString& path, qint64 maxBytes)
{
    QByteArray bytes;
    const SResult read = ReadRegularFile(path, maxBytes, &bytes);
    if (!read)
        return read;
    return WriteFile(
        path,
        [&bytes](FILE* stream) {
            const size_t size = (size_t)bytes.size();
            return size == 0 || std::fwrite(bytes.constData(), 1, size, stream) == size;
        },
        nullptr, SWriteOptions(), -1, true);
}

int Internal::OpenRegular(const QString& path, bool followLink, qint64* size, int* error)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
    {
        *error = errno == ELOOP ? iERROR_NOT_REGULAR : errno;
        return -1;
    }
    struct stat node;
    if (::fstat(fd, &node) != 0)
    {
        *error = errno;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(node.st_mode))
    {
        *error = iERROR_NOT_REGULAR;
        ::close(fd);
        return -1;
    }
    // Reads of the regular file block as usual.
    ::fcntl(fd, F_SETFL, O_RDONLY);
    *size = (qint64)node.st_size;
    return fd;
}

SResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, bool followLink)
{
    if (bytes)
        bytes->clear();
    int error = 0;
    qint64 size = 0;
    const int fd = Internal::OpenRegular(path, followLink, &size, &error);
    if (fd < 0)
        return SResult::Failure(error);
    QByteArray data;
    if (size > maxBytes)
        error = EFBIG;
    else
    {
        // The file may grow while it is read: at most one byte beyond the cap.
        char buffer[65536];
        for (;;)
        {
            const int planted = PlantedError(ECallForTests::Read);
            const ssize_t n = planted != 0 ? -1 : ::read(fd, buffer, sizeof buffer);
            const int readError = planted != 0 ? planted : errno;
            if (n < 0 && readError == EINTR)
                continue;
            if (n < 0)
            {
                error = readError;
                break;
            }
            if (n == 0)
                break;
            data.append(buffer, (qsizetype)n);
            if (data.size() > maxBytes)
            {
                error = EFBIG;
                break;
            }
        }
    }
    ::close(fd);
    if (error != 0)
        return SResult::Failure(error);
    if (bytes)
        *bytes = data;
    return SResult();
}

SResult CopyFile(const QString& source, const QString& target, qint64 maxBytes, bool replaceExisting)
{
    SWriteOptions options;
    options.replaceExisting = replaceExisting;
    return CopyFile(source, target, maxBytes, options);
}

SResult CopyFile(const QString& source, const QString& target, qint64 maxBytes, const SWriteOptions& options)
{
    int error = 0;
    qint64 size = 0;
    const int fd = Internal::OpenRegular(source, false, &size, &error);
    if (fd < 0)
        return SResult::Failure(error);
    SResult result;
    struct stat node;
    if (size > maxBytes)
        result = SResult::Failure(EFBIG);
    else if (options.keepSourcePermissions && ::fstat(fd, &node) != 0)
        result = SResult::Failure(errno);
    else
    {
        int readError = 0;
        result = WriteFile(target, [&](FILE* stream) {
            char buffer[65536];
            qint64 copied = 0;
            for (;;)
            {
                const int planted = PlantedError(ECallForTests::Read);
                const ssize_t n = planted != 0 ? -1 : ::read(fd, buffer, sizeof buffer);
                const int error = planted != 0 ? planted : errno;
                if (n < 0 && error == EINTR)
                    continue;
                if (n < 0)
                {
                    readError = error;
                    return false;
                }
                if (n == 0)
                    return true;
                copied += n;
                // The source grew beyond the cap since it was measured.
                if (copied > maxBytes)
                {
                    readError = EFBIG;
                    return false;
                }
                if (std::fwrite(buffer, 1, (size_t)n, stream) != (size_t)n)
                    return false;
            }
        }, nullptr, options, options.keepSourcePermissions ? (int)(node.st_mode & 0777) : -1);
        if (!result && result.iError == iERROR_CONTENT && readError != 0)
            result = SResult::Failure(readError);
    }
    ::close(fd);
    return result;
}

void RemoveLeftParts(const QString& path)
{
    const QFileInfo target(path);
    if (target.fileName().isEmpty())
        return;
    // ".<name>.XXXXXX.part" and ".<name>.part" of earlier versions, and what
    // Qt's settings writer added to the scratch files of earlier versions'
    // settings edits (".<name>.XXXXXX.part.lock", ".<name>.XXXXXX.part.XXXXXX").
    const QString stem = QFile::decodeName(TemporaryStem(QFile::encodeName(target.fileName())));
    const QRegularExpression part(QStringLiteral("^\\.") + QRegularExpression::escape(stem) +
                                  QStringLiteral("(\\.[A-Za-z0-9]{6})?\\.part(\\.lock|\\.[A-Za-z0-9]{6})?$"));
    const QDir folder = target.absoluteDir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (entry.startsWith(QLatin1Char('.')) && part.match(entry).hasMatch())
            ::unlink(QFile::encodeName(folder.filePath(entry)).constData());
}

namespace
{
// The test hook for a file another writer made: a regular file longer than
// the hook lets through is cut to that length (never one whose data another
// name shares, such as a hard link into an earlier project) and fails with
// the hook's error; 0 when the hook leaves the file alone.
int CutForTests(const QString& path, const QString& hookedPath)
{
    qint64 allowed = 0;
    const int hook = HookFor(QFileInfo(hookedPath).absoluteFilePath(), &allowed);
    if (hook == 0)
        return 0;
    const QByteArray name = QFile::encodeName(path);
    struct stat node;
    if (::lstat(name.constData(), &node) != 0 || !S_ISREG(node.st_mode) || node.st_size <= allowed)
        return 0;
    if (node.st_nlink == 1 && ::truncate(name.constData(), allowed) != 0)
        return errno;
    return hook;
}

// The error that stops writing at the end of a file that came out short
// (Qt's writers do not say): one more byte is written there and taken back.
// iERROR_INCOMPLETE when the file can be written, which leaves the cause
// unknown. `hookedPath`: the file the test hook judges.
int ProbeWriteError(const QString& path, const QString& hookedPath)
{
    qint64 allowed = 0;
    const int hook = HookFor(QFileInfo(hookedPath).absoluteFilePath(), &allowed);
    const QByteArray name = QFile::encodeName(path);
    struct stat node;
    const bool exists = ::lstat(name.constData(), &node) == 0;
    if (hook != 0 && (!exists || node.st_size >= allowed))
        return hook;
    if (!exists)
    {
        // Not even made: a file beside it is made and written instead.
        QByteArray probeName = Internal::TemporaryPattern(path);
        const int fd = ::mkostemps(probeName.data(), 5, O_CLOEXEC);
        if (fd < 0)
            return errno;
        int error = 0;
        while (::write(fd, "\n", 1) != 1)
        {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        ::close(fd);
        ::unlink(probeName.constData());
        return error != 0 ? error : iERROR_INCOMPLETE;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fstat(fd, &node) == 0 && S_ISREG(node.st_mode) ? 0 : iERROR_NOT_REGULAR;
    if (error == 0 && ::lseek(fd, node.st_size, SEEK_SET) == node.st_size)
    {
        ssize_t n;
        while ((n = ::write(fd, "\n", 1)) < 0 && errno == EINTR)
        {
        }
        if (n != 1)
            error = n < 0 ? errno : EIO;
        else if (::ftruncate(fd, node.st_size) != 0)
            error = errno;
    }
    ::close(fd);
    return error != 0 ? error : iERROR_INCOMPLETE;
}

}  // namespace

// Each key is one line "key=value" (a key cannot start with "[", Qt writes
// it "%5B"), sections are lines in brackets, and the last line ends.
bool Internal::HoldsEveryKey(const QByteArray& bytes, QSettings& settings)
{
    // The keys are counted from the top.
    while (!settings.group().isEmpty())
        settings.endGroup();
    qsizetype lines = 0;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty() && !line.startsWith('['))
            ++lines;
    const qsizetype keys = settings.allKeys().size();
    return lines == keys && (keys == 0 || bytes.endsWith('\n'));
}

namespace
{
// Syncs a regular file (not through a link); 0 or the reason.
int SyncPath(const QString& path)
{
    return SyncNamed(QFile::encodeName(path), O_NOFOLLOW | O_NONBLOCK);
}
}  // namespace

SResult SyncFile(const QString& path, bool syncFolder)
{
    int error = CutForTests(path, path);
    if (error == 0)
        error = SyncPath(path);
    if (error == 0 && syncFolder)
        error = SyncFolder(QFileInfo(path).absolutePath());
    return error == 0 ? SResult() : SResult::Failure(error);
}

SResult FinishSettings(QSettings& settings)
{
    settings.sync();
    const QString path = settings.fileName();
    if (settings.status() != QSettings::NoError)
        return SResult::Failure(ProbeWriteError(path, path));
    if (const int hook = CutForTests(path, path))
        return SResult::Failure(hook);
    QByteArray bytes;
    const SResult read = ReadRegularFile(path, qint64(1) << 30, &bytes);
    if (!read || !Internal::HoldsEveryKey(bytes, settings))
        return SResult::Failure(ProbeWriteError(path, path));
    return SyncFile(path);
}

void FailWritesForTests(qint64 afterBytes, int error, const QString& fileEnding)
{
    const std::lock_guard<std::mutex> lock(s_failMutex);
    s_failError = error;
    s_failEnding = fileEnding;
    s_failAfter.store(afterBytes);
}

void FailCallsForTests(ECallForTests call, int error)
{
    s_failCalls[(int)call].store(error == EINTR ? 0 : error);
}

int Internal::ProbeRoom(const QString& path, qint64 bytes)
{
    QByteArray name = TemporaryPattern(path);
    const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::unlink(name.constData());
    qint64 allowed = 0;
    const int hook = HookFor(QFileInfo(path).absoluteFilePath(), &allowed);
    static const QByteArray s_filler(65536, '\n');
    const qint64 first = hook != 0 ? std::min(bytes, allowed) : bytes;
    int error = 0;
    for (qint64 done = 0; done < first && error == 0;)
    {
        const ssize_t n = ::write(fd, s_filler.constData(), (size_t)std::min<qint64>(first - done, s_filler.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += n;
    }
    if (error == 0 && hook != 0 && first < bytes)
        error = hook;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int Internal::SyncWritten(const QString& path)
{
    int error = SyncNamed(QFile::encodeName(path), O_NOFOLLOW | O_NONBLOCK);
    // A file that is not there was not written (nothing was left to change).
    if (error == 0 || error == ENOENT)
        error = SyncFolder(QFileInfo(path).absolutePath());
    return error;
}
}  // namespace HDRSafeFile
