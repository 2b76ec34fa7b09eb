// A camera profile: one set of RAW adjust values (SRawModuleData) kept for
// one camera and ISO setting, so that the RAW adjust window can start a new
// series of the same camera with the values last saved for it.
//
// Each profile is one ini file "<profile name>.prf" in the folder
// "Camera Profiles" of the product family's folder (GetDirName). The record's
// strName is the profile name, its strHash the salted hash of the file name
// (CRawModuleProfileControls::HashFilename): a renamed file no longer passes
// IsValid. The hash only detects renames; it is no protection.
//
// Profile names come from the pictures' EXIF data, so a file name is made
// from one only through FileNameFor (one plain path component: file-safe
// characters, no leading dot, bounded length), and Store writes only such a
// name inside the profile folder.
#pragma once

#include "raw/rawmoduledata.h"
#include "services/hdrsafefile.h"

#include <QString>

class CRawModuleProfile
{
public:
    static constexpr const char* pcPROFILE_DIR_NAME = "Camera Profiles";
    // The longest profile name a file name keeps (characters before ".prf").
    static constexpr int iMAX_NAME_LENGTH = 100;
    // A profile file holds a header and 50 values (a few kilobytes); larger
    // files are not read.
    static constexpr qint64 iMAX_FILE_BYTES = 64 * 1024;

    // File name "___EMPTY___", data cleared.
    CRawModuleProfile() { Clr(); }

    bool IsSet() const;
    void Clr();

    // The family folder + "Camera Profiles" + "/".
    static QString GetDirName();
    // The file name of a profile name: characters outside letters, digits,
    // blank and "-+()_" become "_", leading dots and blanks are dropped, the
    // name is cut to iMAX_NAME_LENGTH, an empty one becomes "Unknown"; then
    // ".prf".
    static QString FileNameFor(const QString& profileName);
    // One plain path component that names a profile file: not empty, at most
    // iMAX_NAME_LENGTH + 4 characters, no separator or control character, no
    // leading dot, ending in ".prf".
    static bool IsSafeFileName(const QString& fileName);

    // Writes the data to the profile folder under the file name (creating the
    // folder), all or nothing (services/hdrsafefile.h); nothing for an unset
    // or unsafe file name (success). A link under the name is refused
    // (iERROR_LINK): neither the link nor what it points to is written.
    HDRSafeFile::SResult Store() const;
    // Reads the data from the file `path` (a regular file of at most
    // iMAX_FILE_BYTES, also through a link, opened without blocking; else the
    // defaults).
    void Restore(const QString& path, const SRawModuleData& defaults);

    QString m_strFileName;
    SRawModuleData m_Data;
};
