// Preset import: whether a preset file chosen by the user can be imported
// into the user presets, and the copy that imports it. A file that is no
// regular file or larger than a preset may be (CPostProcessing::iMAX_FILE_BYTES,
// 4 MB as add-on presets) is refused before a byte of it is parsed; the
// comparison with the presets already there skips such files too.
#pragma once

#include "services/hdrsafefile.h"

#include <QString>
#include <QStringList>

namespace HDRPresetImport
{
// The verdicts; where several keys are missing the last one listed wins.
enum ECode : int
{
    eImportable = 0,
    eNoTimeStamp = 1,
    eNoDisplayName = 2,
    eNoCategory = 3,
    eTooNew = 4,        // another program family or a newer version
    eKnown = 5,         // a known preset has the same time stamp, name and category
    eAddonPreset = 6,   // an add-on's preset ("pp_va_")
    eTooLarge = 7       // no regular file, or larger than a preset may be
};

// The program version as a preset's required version (major * 10000000 +
// minor * 100000 + build).
inline constexpr qint64 kNewestPresetVersion = 33402375;

// The verdict for the file at path; knownPresets are the files of the
// presets already there (shipped and user presets).
int Check(const QString& path, const QStringList& knownPresets);

// Copies source to target all or nothing (services/hdrsafefile.h); the
// reason (target untouched) for a source refused by Check's size rule
// (EFBIG) or a failed read or write.
HDRSafeFile::SResult Copy(const QString& source, const QString& target);
}  // namespace HDRPresetImport
