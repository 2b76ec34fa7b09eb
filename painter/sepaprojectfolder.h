// The selective painter's section of a project: the folder "SelectivePainter"
// inside the project's data folder, holding "SelectivePainter.ini" (top-level
// keys VersionMajor = 1 and VersionMinor = 3, then what the mask and image
// containers write) and one ".dat" buffer file per occupied buffer.
//
// Saving writes the whole section into a fresh folder beside it
// ("SelectivePainter.XXXXXX"), every file through the safe-file facility
// (services/hdrsafefile.h: each write checked, the file synced, the ini file
// checked whole), and swaps that in only when every file was written: a save
// that fails (a full disk, a size limit) leaves the earlier folder byte for
// byte, and a folder that cannot be made leaves everything untouched. In the swap only
// the painter's own files (SelectivePainter.ini, StandardMaskNN.dat,
// CompositeMaskNN.dat, TextureMaskNN.dat, CompositeImageNN.dat) of the
// earlier folder are dropped; every other entry moves into the new one.
//
// A section folder that is a symbolic link, or that holds one, is never
// saved into (Helper::CExceptionIOFailure, nothing written or moved): the
// swap would move and delete files wherever the link points.
//
// Loading reads the section when the folder and its ini file exist and the
// major version is 1 (any minor); else it reads nothing. The stored sizes
// must fit the picture being painted (the window's source picture), else the
// containers throw before allocating.
//
// The save and load throw what the containers throw; a file that could not
// be written and a failed swap throw Helper::CExceptionFileFailure, which
// names the file (in the section's own folder) and the reason. The window
// reports it. GUI thread only.
#pragma once

#include <QString>

class CSePa_MaskContainer;
class CSePa_ImageContainer;

class CSePa_ProjectFolder
{
public:
    static const QString STR_DIR_NAME;           // "SelectivePainter"
    static const QString ID_FILE_VERSION_MAJOR;  // "VersionMajor"
    static const QString ID_FILE_VERSION_MINOR;  // "VersionMinor"
    static constexpr int iVERSION_MAJOR = 1;
    static constexpr int iVERSION_MINOR = 3;

    // "<folder>/SelectivePainter.ini"
    static QString SettingsFilepath(const QString& folder);
    // A name the painter writes into its folder.
    static bool IsPainterFile(const QString& fileName);

    // Writes both containers into the section below the data folder `path`.
    // False, with nothing written or changed, when the new folder cannot be
    // made; true when the section was replaced.
    static bool tSave(const CSePa_MaskContainer& masks, const CSePa_ImageContainer& images, const QString& path);
    // Reads both containers from the section below `path`; false (nothing
    // read, containers untouched) without the folder or its ini file, or for
    // another major version.
    static bool tLoad(CSePa_MaskContainer& masks, CSePa_ImageContainer& images, const QString& path);
};
