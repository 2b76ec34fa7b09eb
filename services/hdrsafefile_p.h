// The parts the two sources of the safe-file facility share
// (hdrsafefile.cpp, hdrsettingsfile.cpp); not for other callers.
#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

namespace HDRSafeFile
{
namespace Internal
{
// Opens a regular file for reading without blocking (a FIFO or device is
// refused, not waited on) and, unless `followLink`, not through a link: the
// descriptor and its size in *size, or -1 with the reason in *error.
int OpenRegular(const QString& path, bool followLink, qint64* size, int* error);
// The pattern of the hidden temporary files beside `path`
// (".<name>.XXXXXX.part", for mkostemps with a suffix of 5). A name so long
// that the temporary name, or the names Qt's settings writer adds to it
// (".lock", ".XXXXXX"), would pass the folder's limit of 255 bytes keeps its
// first bytes and a checksum of the whole name instead.
QByteArray TemporaryPattern(const QString& path);
// Whether the ini text Qt's writer made from `settings` holds every key on
// a line of its own and ends with its last line (open groups are ended).
bool HoldsEveryKey(const QByteArray& bytes, QSettings& settings);
}  // namespace Internal
}  // namespace HDRSafeFile
