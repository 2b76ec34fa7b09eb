// Replacing a file all or nothing (see hdrsafefile.h).
#include "services/hdrsafefile.h"

#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HDRSafeFile
{
namespace
{
std::atomic<qint64> s_failAfter{-1};
std::atomic<int> s_failError{ENOSPC};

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

// The stream's state: its descriptor, the first error of a write, and what
// the test hook still lets through.
struct SCookie
{
    int fd = -1;
    int error = 0;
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
    const SCookie& cookie = *static_cast<SCookie*>(c);
    for (;;)
    {
        const ssize_t n = ::read(cookie.fd, buffer, size);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

int CookieSeek(void* c, off64_t* offset, int whence)
{
    const SCookie& cookie = *static_cast<SCookie*>(c);
    const off64_t position = ::lseek64(cookie.fd, *offset, whence);
    if (position < 0)
        return -1;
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

// Syncs the folder so that a rename in it is on the disk.
int SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    ::close(fd);
    return error;
}
}  // namespace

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

SResult WriteStream(const QString& path, const StreamWriter& write,
                    const std::function<void(const QString&)>& beforeReplace, bool replaceExisting)
{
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
    QByteArray temporaryFile =
        folder + "/." + QFile::encodeName(target.fileName()) + QByteArrayLiteral(".XXXXXX.part");
    const int fd = ::mkostemps(temporaryFile.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return SResult::Failure(errno);
    const mode_t mode = replaces && S_ISREG(earlier.st_mode) ? (earlier.st_mode & 0777) : NewFileMode();

    SCookie cookie;
    cookie.fd = fd;
    const qint64 failAfter = s_failAfter.load();
    if (failAfter >= 0)
    {
        cookie.budget = failAfter;
        cookie.budgetError = s_failError.load();
    }
    int error = 0;
    struct stat created;
    FILE* stream = nullptr;
    if (::fstat(fd, &created) != 0 || ::fchmod(fd, mode) != 0)
        error = errno;
    else
    {
        const cookie_io_functions_t functions{CookieRead, CookieWrite, CookieSeek, CookieClose};
        stream = ::fopencookie(&cookie, "w+", functions);
        if (!stream)
            error = errno ? errno : ENOMEM;
    }
    if (stream)
    {
        std::setvbuf(stream, nullptr, _IOFBF, size_t(1) << 18);
        const bool produced = write(stream);
        const bool flushed = std::fflush(stream) == 0;
        // The stream decides: the writer may report success after failed writes.
        if (cookie.error != 0)
            error = cookie.error;
        else if (std::ferror(stream) || !flushed)
            error = errno ? errno : EIO;
        else if (!produced)
            error = iERROR_CONTENT;
        std::fclose(stream);
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // Still the file we wrote: nobody put something else under its name.
    if (error == 0 && !IsWrittenFile(temporaryFile, &created))
        error = iERROR_REPLACED;
    if (error == 0 && beforeReplace)
    {
        beforeReplace(QFile::decodeName(temporaryFile));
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
    if (const int synced = SyncFolder(folder))
        RV_Diag(RV_DIAG_WARNING, "Folder of %s not synced: %s\n", targetFile.constData(), std::strerror(synced));
    return SResult();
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

namespace
{
// Opens a regular file for reading without blocking; -1 with the reason in
// *error otherwise, and its size in *size.
int OpenRegular(const QString& path, bool followLink, qint64* size, int* error)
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
}  // namespace

SResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, bool followLink)
{
    if (bytes)
        bytes->clear();
    int error = 0;
    qint64 size = 0;
    const int fd = OpenRegular(path, followLink, &size, &error);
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
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
            {
                error = errno;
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
    int error = 0;
    qint64 size = 0;
    const int fd = OpenRegular(source, false, &size, &error);
    if (fd < 0)
        return SResult::Failure(error);
    SResult result;
    if (size > maxBytes)
        result = SResult::Failure(EFBIG);
    else
    {
        int readError = 0;
        result = WriteStream(target, [&](FILE* stream) {
            char buffer[65536];
            qint64 copied = 0;
            for (;;)
            {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                {
                    readError = errno;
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
        }, nullptr, replaceExisting);
        if (!result && result.iError == iERROR_CONTENT && readError != 0)
            result = SResult::Failure(readError);
    }
    ::close(fd);
    return result;
}

namespace
{
// Where the copies of settings files live: memory (/dev/shm) when there is
// one, so that the settings object's own sync of the copy costs no disk
// write; else the temporary folder.
QString StageFolder()
{
    static const QString s_folder = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }();
    return s_folder;
}
}  // namespace

CSettingsFile::CSettingsFile(const QString& path, qint64 maxBytes, bool followLink) : m_sPath(path)
{
    QTemporaryDir stage(StageFolder() + QStringLiteral("/hdrsettings-XXXXXX"));
    QString copy;
    if (stage.isValid())
    {
        stage.setAutoRemove(false);
        m_sStage = stage.path();
        copy = m_sStage + QStringLiteral("/settings.ini");
        QByteArray bytes;
        const SResult read = ReadRegularFile(path, maxBytes, &bytes, followLink);
        m_bRead = read.Ok();
        if (m_bRead)
        {
            QFile file(copy);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
                m_iStageError = file.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
        }
    }
    else
    {
        m_iStageError = errno ? errno : EIO;
        // A settings object over a name that does not exist reads nothing.
        copy = QDir::tempPath() + QStringLiteral("/hdrsettings-missing/settings.ini");
    }
    m_pSettings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

CSettingsFile::~CSettingsFile()
{
    m_pSettings.reset();
    if (!m_sStage.isEmpty())
        QDir(m_sStage).removeRecursively();
}

SResult CSettingsFile::Commit()
{
    if (m_iStageError != 0)
        return SResult::Failure(m_iStageError);
    m_pSettings->sync();
    // A format error is the earlier file's (a damaged line is left out);
    // only a copy that could not be written stops the commit.
    if (m_pSettings->status() == QSettings::AccessError)
        return SResult::Failure(EIO);
    QByteArray bytes;
    const QString copy = m_pSettings->fileName();
    if (QFileInfo::exists(copy))
    {
        const SResult read = ReadRegularFile(copy, qint64(1) << 30, &bytes);
        if (!read)
            return read;
    }
    // As Qt's settings object does, the file's missing folders are made.
    QDir().mkpath(QFileInfo(m_sPath).absolutePath());
    return WriteBytes(m_sPath, bytes);
}

SResult CSettingsFile::CommitOrSay()
{
    const SResult result = Commit();
    if (!result)
        RV_Diag(RV_DIAG_WARNING, "%s\n", qPrintable(FileErrorText(QDir::toNativeSeparators(m_sPath), result.iError)));
    return result;
}

SResult EditSettings(const QString& path, const std::function<void(QSettings&)>& edit)
{
    CSettingsFile file(path);
    edit(*file);
    return file.CommitOrSay();
}

void FailWritesForTests(qint64 afterBytes, int error)
{
    s_failError.store(error);
    s_failAfter.store(afterBytes);
}
}  // namespace HDRSafeFile
