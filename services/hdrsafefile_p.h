// The parts the two sources of the safe-file facility share
// (hdrsafefile.cpp, hdrsettingsfile.cpp); not for other callers.
#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

namespace HDRSafeFile
{
struct SResult;

namespace Internal
{
// Opens a regular file for reading without blocking (a FIFO or device is
// refused, not waited on) and, unless `followLink`, not through a link: the
// descriptor and its size in *size, or -1 with the reason in *error.
int OpenRegular(const QString& path, bool followLink, qint64* size, int* error);
// The pattern of the hidden temporary files beside `path`
// (".<name>.XXXXXX.part", for mkostemps with a suffix of 5). A name so long
// that the temporary name, or the names Qt's settings writer added to it in
// the settings edits of earlier versions (".lock", ".XXXXXX"), would pass
// the folder's limit of 255 bytes keeps its first bytes and a checksum of
// the whole name instead.
QByteArray TemporaryPattern(const QString& path);
// Whether the ini text Qt's writer made from `settings` holds every key on
// a line of its own and ends with its last line (open groups are ended).
bool HoldsEveryKey(const QByteArray& bytes, QSettings& settings);
// Whether `bytes` more bytes fit beside `path`: a hidden file is made in its
// folder (and its name removed at once, so nothing stays however the process
// ends), `bytes` bytes are written into it and it is closed. 0 or the reason
// (a full disk, a file size limit, no permission, a read-only disk); the
// write hook fails it as it fails a write to `path`.
int ProbeRoom(const QString& path, qint64 bytes);
// Replaces the regular file `path` (not through a link, at most `maxBytes`)
// by a copy of its bytes that belongs to this user, with its permissions,
// as WriteBytes does, also when it is another user's file that this user
// may not write (the folder must let the user make and rename files; the
// caller checks that it is the user's). A file without any write bit is
// still refused (EACCES). 0 or the reason in the result.
SResult TakeOver(const QString& path, qint64 maxBytes);
// Syncs the regular file `path` (not through a link; a missing one is left
// out) and its folder; 0 or the reason. The write hook does not touch it.
int SyncWritten(const QString& path);
}  // namespace Internal
}  // namespace HDRSafeFile
