// The record of the pictures batch runs have written (see hdrbatchrun.h):
// its file format, its reading and its whole-file change under one lock.
//
// The format is the one earlier versions wrote through Qt's settings object,
// an ini array, so that either version reads the other's record:
//   [results]
//   1\path="/home/user/Bilder/Serie.jpg"
//   1\size=123456
//   1\modified=1734567890123
//   ...
//   size=2
// The entries are numbered from 1, the oldest first; "modified" is the
// file's modification time in milliseconds since the epoch. Paths are
// written in quotes with Qt's escapes (\" \\ and \x.. for control
// characters), so Qt's reader gives them back as they were; the reader here
// takes what Qt's writer wrote (quotes optional, the escapes of its
// grammar).
#include "batch/hdrbatchrun.h"

#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrqueuedcall.h"
#include "services/hdrsafefile.h"
#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <functional>
#include <vector>

#include <unistd.h>

namespace
{
// One written picture as the record keeps it.
struct SResultFile
{
    QString sPath;  // canonical
    qint64 iSize = -1;
    qint64 iModified = -1;  // ms since the epoch
};

// What is read of a record: earlier versions kept theirs within 4 MiB and
// could leave one a little longer; a record this version wrote is never
// longer than iMAX_RECORD_BYTES.
constexpr qint64 iMAX_READ_BYTES = (qint64(4) << 20) + (qint64(64) << 10);

// The wait for another program's record to end: tries, 20 ms apart. A
// record holds the lock for one read and one write of a small file.
constexpr int iLOCK_TRIES = 100;
constexpr unsigned long ulLOCK_PAUSE_MS = 20;

HDRBatchRun::RecordStepHook s_StepHook;

void step(HDRBatchRun::ERecordStep s)
{
    if (s_StepHook)
        s_StepHook(s);
}

// Size and modification time of a regular file (following links), by one
// stat: no time zone is involved (the milliseconds are those Qt gives).
bool regularFileState(const QByteArray& path, qint64* size, qint64* modified)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *size = (qint64)st.st_size;
    *modified = (qint64)st.st_mtim.tv_sec * 1000 + (qint64)(st.st_mtim.tv_nsec / 1000000);
    return true;
}

// The file as it is now, by its real path; empty path when it is no
// regular file.
SResultFile currentState(const QString& path)
{
    SResultFile r;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !regularFileState(QFile::encodeName(canonical), &r.iSize, &r.iModified))
        return r;
    r.sPath = canonical;
    return r;
}

// A kept entry's file is still the one recorded: a regular file of the
// recorded size and time at the recorded path.
bool stillAsRecorded(const SResultFile& kept)
{
    qint64 size = -1, modified = -1;
    return regularFileState(QFile::encodeName(kept.sPath), &size, &modified) && size == kept.iSize &&
           modified == kept.iModified;
}

// The name the record is read and written at: the record's path, or the
// final target of the links there (the data folder's files may be links;
// they stay, as with its other files). 0 or the reason.
int finalName(const QString& path, QByteArray* target)
{
    QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    for (int depth = 0;; ++depth)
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

// --- Qt's ini value escapes ------------------------------------------------

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A string value as Qt's ini writer writes it, in quotes: \ and " escaped,
// control characters as \x.. (and a hex digit right after one as well, so
// that the reader ends the escape there), everything else as UTF-8.
void appendQuoted(QByteArray& out, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const char* p = utf8.constData();
    const qsizetype n = utf8.size();
    out += '"';
    bool afterHexEscape = false;
    qsizetype run = 0;  // start of the bytes that go as they are
    for (qsizetype i = 0; i < n; ++i)
    {
        const char c = p[i];
        const unsigned char u = (unsigned char)c;
        const bool hexEscape = u < 0x20 || (afterHexEscape && isHexDigit(c));
        if (!hexEscape && c != '"' && c != '\\')
        {
            afterHexEscape = false;
            continue;
        }
        out.append(p + run, i - run);
        run = i + 1;
        afterHexEscape = hexEscape;
        if (hexEscape)
        {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            if (u >= 16)
                out += digits[u >> 4];
            out += digits[u & 15];
        }
        else
        {
            out += '\\';
            out += c;
        }
    }
    out.append(p + run, n - run);
    out += '"';
}

// The value of an ini line as Qt's reader reads a string: spaces before it
// skipped, quoted parts taken as they are, escapes (\a \b \f \n \r \t \v \"
// \? \' \\, \x hex and \ octal digits) resolved, spaces after an unquoted
// value dropped. A list (an unquoted comma) is taken as one string.
QString unescapedValue(QByteArrayView v)
{
    // What this version writes: one quoted string without escapes.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
    {
        const QByteArrayView inner = v.sliced(1, v.size() - 2);
        if (inner.indexOf('"') < 0 && inner.indexOf('\\') < 0)
            return QString::fromUtf8(inner);
    }
    QString out;
    qsizetype i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t'))
        ++i;
    bool quoted = false;
    qsizetype keep = 0;  // what the trailing spaces' cut may not reach
    while (i < v.size())
    {
        const char c = v[i];
        if (c == '"')
        {
            quoted = !quoted;
            ++i;
            keep = out.size();
            continue;
        }
        if (c == '\\')
        {
            ++i;
            if (i >= v.size())
                break;
            const char e = v[i++];
            static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                            {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                            {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool known = false;
            for (const auto& code : codes)
                if (e == code[0])
                {
                    out += QLatin1Char(code[1]);
                    known = true;
                    break;
                }
            if (!known && e == 'x')
            {
                char16_t value = 0;
                const qsizetype digits = i;
                while (i < v.size() && isHexDigit(v[i]))
                    value = char16_t(value * 16 + hexValue(v[i++]));
                if (i > digits)
                    out += QChar(value);
            }
            else if (!known && e >= '0' && e <= '7')
            {
                char16_t value = char16_t(e - '0');
                while (i < v.size() && v[i] >= '0' && v[i] <= '7')
                    value = char16_t(value * 8 + (v[i++] - '0'));
                out += QChar(value);
            }
            keep = out.size();
            continue;
        }
        qsizetype j = i + 1;
        while (j < v.size() && v[j] != '\\' && v[j] != '"')
            ++j;
        out += QString::fromUtf8(v.sliced(i, j - i));
        i = j;
        if (quoted)
            keep = out.size();
    }
    while (out.size() > keep && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char('\t')))
        out.chop(1);
    return out;
}

// --- The record ------------------------------------------------------------

// The entries of a record, oldest first: those of "[results]" numbered 1 to
// its "size", as Qt's array reader takes them; entries without an absolute
// path are left out.
QList<SResultFile> parseRecord(const QByteArray& bytes)
{
    // Every entry takes a line of at least 8 bytes: no larger number is one.
    const qint64 largestIndex = bytes.size() / 8 + 1;
    std::vector<SResultFile> byIndex;
    qint64 size = 0;
    bool inResults = false;
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size())
    {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        start = end + 1;
        while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.chop(1);
        while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
            line = line.sliced(1);
        if (line.isEmpty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[')
        {
            inResults = line == QByteArrayView("[results]");
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inResults || equals <= 0)
            continue;
        const QByteArrayView key = line.first(equals).trimmed();
        const QByteArrayView value = line.sliced(equals + 1);
        if (key == QByteArrayView("size"))
        {
            size = value.trimmed().toLongLong();
            continue;
        }
        qsizetype slash = key.indexOf('\\');
        if (slash < 0)
            slash = key.indexOf('/');
        bool number = false;
        const qint64 index = slash > 0 ? key.first(slash).toLongLong(&number) : 0;
        if (!number || index < 1 || index > largestIndex)
            continue;
        if ((size_t)index > byIndex.size())
            byIndex.resize((size_t)index);
        SResultFile& r = byIndex[(size_t)index - 1];
        const QByteArrayView field = key.sliced(slash + 1);
        if (field == QByteArrayView("path"))
            r.sPath = unescapedValue(value);
        else if (field == QByteArrayView("size"))
            r.iSize = value.trimmed().toLongLong();
        else if (field == QByteArrayView("modified"))
            r.iModified = value.trimmed().toLongLong();
    }
    QList<SResultFile> out;
    const qint64 count = std::min<qint64>(size, (qint64)byIndex.size());
    out.reserve((qsizetype)std::max<qint64>(0, count));
    for (qint64 i = 0; i < count; ++i)
        if (byIndex[(size_t)i].sPath.startsWith(QLatin1Char('/')))
            out.append(std::move(byIndex[(size_t)i]));
    return out;
}

constexpr int iMAX_INDEX_DIGITS = 4;  // entries are numbered up to iMAX_RESULTS
static_assert(HDRBatchRun::iMAX_RESULTS < 10000, "the record's numbers fit iMAX_INDEX_DIGITS");

void appendNumber(QByteArray& out, qint64 value)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr - digits);
}

qsizetype numberLength(qint64 value)
{
    char digits[24];
    return std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
}

// The record of `entries` (oldest first): the newest that fit, at most
// iMAX_RESULTS and iMAX_RECORD_BYTES in all, whatever their paths' lengths;
// *left receives how many of the oldest did not.
QByteArray recordText(const QList<SResultFile>& entries, qsizetype* left)
{
    static const QByteArray head = "[results]\n";
    const qint64 tail = qint64(sizeof("size=\n") - 1) + iMAX_INDEX_DIGITS;
    // Per entry besides its quoted path and its two numbers: the three keys
    // with the longest number an entry can get, and the line ends.
    const qint64 keys = 3 * iMAX_INDEX_DIGITS + qint64(sizeof("\\path=\\size=\\modified=") - 1) + 3;
    qint64 room = HDRBatchRun::iMAX_RECORD_BYTES - head.size() - tail;
    std::vector<QByteArray> quoted;  // the kept entries' paths, newest first
    for (qsizetype i = entries.size() - 1; i >= 0 && (int)quoted.size() < HDRBatchRun::iMAX_RESULTS; --i)
    {
        QByteArray path;
        appendQuoted(path, entries[i].sPath);
        const qint64 bytes = path.size() + keys + numberLength(entries[i].iSize) + numberLength(entries[i].iModified);
        if (bytes > room)
            break;
        room -= bytes;
        quoted.push_back(std::move(path));
    }
    QByteArray out;
    out.reserve(HDRBatchRun::iMAX_RECORD_BYTES - room);
    out += head;
    const qsizetype first = entries.size() - (qsizetype)quoted.size();
    for (qsizetype k = 0; k < (qsizetype)quoted.size(); ++k)
    {
        const SResultFile& r = entries[first + k];
        const qint64 index = k + 1;
        appendNumber(out, index);
        out += "\\path=";
        out += quoted[quoted.size() - 1 - (size_t)k];
        out += '\n';
        appendNumber(out, index);
        out += "\\size=";
        appendNumber(out, r.iSize);
        out += '\n';
        appendNumber(out, index);
        out += "\\modified=";
        appendNumber(out, r.iModified);
        out += '\n';
    }
    out += "size=";
    appendNumber(out, (qint64)quoted.size());
    out += '\n';
    *left = first;
    return out;
}

// Reads the record at its final name (nothing to read: an empty record).
// 0 or the reason.
int readRecord(const QByteArray& target, QList<SResultFile>* entries)
{
    QByteArray bytes;
    const HDRSafeFile::SResult read = HDRSafeFile::ReadRegularFile(QFile::decodeName(target), iMAX_READ_BYTES, &bytes);
    if (!read && read.iError != ENOENT)
        return read.iError;
    *entries = parseRecord(bytes);
    return 0;
}

QString recordFailureReason(int error)
{
    if (error == HDRBatchRun::iERROR_RECORD_LOCKED)
        return QCoreApplication::translate("HDRBatchProcessThread", "von einem anderen Vorgang gesperrt");
    return HDRSafeFile::ReasonText(error);
}

// Records a result on the calling thread and says a failure: on the console
// and in the progress display (a run's display shows it with the run).
void recordAndSay(const QString& writtenPath)
{
    const int error = HDRBatchRun::RecordResult(writtenPath);
    if (error == 0)
        return;
    const QString text =
        QCoreApplication::translate("HDRBatchProcessThread",
                                    "Das Ergebnis %1 wurde nicht vermerkt, eine neue Suche in seinem Ordner nimmt es "
                                    "als Belichtung auf: %2")
            .arg(QDir::toNativeSeparators(writtenPath),
                 QDir::toNativeSeparators(HDRBatchRun::ResultsRecordPath()) + QStringLiteral(": ") +
                     recordFailureReason(error));
    RV_Diag(RV_DIAG_WARNING, "%s\n", qPrintable(text));
    HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, text, 1);
}
}  // namespace

namespace HDRBatchRun
{
QString ResultsRecordPath()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("batchresults.ini");
}

int RecordResult(const QString& writtenPath)
{
    const SResultFile added = currentState(writtenPath);
    if (added.sPath.isEmpty())
        return 0;  // gone already: nothing a scan could take
    QByteArray target;
    if (const int error = finalName(ResultsRecordPath(), &target))
        return error;
    QDir().mkpath(QFileInfo(QFile::decodeName(target)).absolutePath());
    // One lock from the read to the write: a record of another program in
    // between would otherwise be lost.
    QLockFile lock(QFile::decodeName(target) + QStringLiteral(".lock"));
    for (int attempt = 0; !lock.tryLock(0); ++attempt)
    {
        if (lock.error() == QLockFile::PermissionError)
            return EACCES;
        if (lock.error() != QLockFile::LockFailedError)
            return EIO;
        if (attempt + 1 >= iLOCK_TRIES)
            return iERROR_RECORD_LOCKED;
        step(ERecordStep::Waiting);
        QThread::msleep(ulLOCK_PAUSE_MS);
    }
    QList<SResultFile> entries;
    if (const int error = readRecord(target, &entries))
        return error;  // a FIFO, a folder, a file too large, no right to read: left as it is
    QList<SResultFile> kept;
    kept.reserve(entries.size() + 1);
    for (const SResultFile& r : std::as_const(entries))
        if (r.sPath != added.sPath)
            kept.append(r);
    kept.append(added);
    qsizetype left = 0;
    QByteArray text = recordText(kept, &left);
    if (left > 0)
    {
        // No room for all: the entries whose files are gone or changed since
        // go before the oldest.
        QList<SResultFile> live;
        live.reserve(kept.size());
        for (qsizetype i = 0; i + 1 < kept.size(); ++i)
            if (stillAsRecorded(kept[i]))
                live.append(kept[i]);
        live.append(added);
        if (live.size() < kept.size())
            text = recordText(live, &left);
    }
    step(ERecordStep::Changed);
    const HDRSafeFile::SResult written = HDRSafeFile::WriteBytes(QFile::decodeName(target), text);
    return written ? 0 : written.iError;
}

void RememberResult(const QString& writtenPath)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
    {
        recordAndSay(writtenPath);
        return;
    }
    HDRQueueCall(application, [writtenPath] { recordAndSay(writtenPath); });
}

QStringList WithoutResults(const QStringList& files)
{
    QList<SResultFile> entries;
    QByteArray target;
    // A record that cannot be read leaves nothing out.
    if (finalName(ResultsRecordPath(), &target) != 0 || readRecord(target, &entries) != 0 || entries.isEmpty())
        return files;
    QHash<QString, SResultFile> results;
    results.reserve(entries.size());
    for (const SResultFile& r : std::as_const(entries))
        results.insert(r.sPath, r);
    QStringList out;
    for (const QString& file : files)
    {
        const SResultFile now = currentState(file);
        const auto it = results.constFind(now.sPath);
        if (now.sPath.isEmpty() || it == results.constEnd() || it->iSize != now.iSize ||
            it->iModified != now.iModified)
            out << file;
    }
    return out;
}

void SetRecordStepHookForTests(RecordStepHook hook)
{
    s_StepHook = std::move(hook);
}
}  // namespace HDRBatchRun
