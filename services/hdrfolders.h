// The folders the program works with. Every path is built by plain string
// concatenation, so the user data and family folders end with "/".
#pragma once

#include <QString>

namespace HDRFolders
{
// The name of the user data folder inside the home folder.
inline constexpr const char* pcUSER_DATA_FOLDER_NAME = "HDR Tessaly 3";
// The name of the product-family folder inside the home folder.
inline constexpr const char* pcFAMILY_FOLDER_NAME = "Tessaly Series";

// The user's home folder (QDir's home path), without trailing separator.
QString HomeFolder();
// Home folder + "/" + "HDR Tessaly 3" + "/".
QString UserDataFolder();
// Home folder + "/" + "Tessaly Series" + "/".
QString FamilyFolder();
// The folder of the running executable.
QString ExecutableFolder();
// The executable folder cut before its last "/" (holds "settings", "images",
// "textures" and "translations"), unless another base folder was set.
QString ApplicationBaseFolder();
// Replaces the application base folder for the rest of the run (tools and
// tests that carry their own settings or translations); an empty text goes
// back to the folder derived from the executable.
void SetApplicationBaseFolder(const QString& folder);
}  // namespace HDRFolders
