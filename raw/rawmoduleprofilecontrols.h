// The profile bar of the RAW adjust window: its constants and the file-name
// hash of camera profiles. (The bar's controls come with the window.)
#pragma once

#include <QString>

class CRawModuleProfileControls
{
public:
    static constexpr const char* pcPROFILE_EXTENSION = ".prf";
    // Appended to a file name before hashing; the same when profiles are
    // written and when they are tested.
    static constexpr const char* pcFILENAME_SALT = "5a3c9e71";

    // 32 lower-case hexadecimal digits: the MD5 digest of the UTF-8 file name
    // (with extension, without folder) followed by the salt.
    static QString HashFilename(const QString& fileName);
};
