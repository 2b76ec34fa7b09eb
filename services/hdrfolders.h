// The folders the program works with. Every path is built by plain string
// concatenation, so the user data and family folders end with "/". They lie
// in the XDG data folder; folders that an earlier version made in the home
// folder stay in use until the user agrees to move them.
#pragma once

#include <QString>
#include <QStringList>

namespace HDRFolders
{
// The name of the user data folder (the program's settings, presets, undo
// points, add-ons).
inline constexpr const char* pcUSER_DATA_FOLDER_NAME = "HDR Tessaly 3";
// The name of the product-family folder (the records of the family's programs).
inline constexpr const char* pcFAMILY_FOLDER_NAME = "Tessaly Series";

// The user's home folder (QDir's home path), without trailing separator.
QString HomeFolder();
// The folder both lie in: the XDG data folder ($XDG_DATA_HOME, by default
// ~/.local/share), without trailing separator.
QString DataHomeFolder();
// Data folder + "/" + "HDR Tessaly 3" + "/"; while only an earlier version's
// folder exists (home folder + "/HDR Tessaly 3/"), that one.
QString UserDataFolder();
// Data folder + "/" + "Tessaly Series" + "/"; the same rule.
QString FamilyFolder();
// The places of earlier versions: home folder + "/" + name + "/".
QString LegacyUserDataFolder();
QString LegacyFamilyFolder();
// The earlier folders still in use (they exist and their new places do not).
QStringList LegacyFoldersInUse();
// Moves the earlier folders in use to their new places. False when one could
// not be moved; it then stays in use where it is.
bool MoveLegacyFolders();
// The user's answer to keep the earlier folders where they are: not asked
// again (kept in the earlier user data folder's "folders.ini").
bool LegacyMoveDeclined();
void DeclineLegacyMove();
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
