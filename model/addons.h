// Add-on packages: the package format (".tsaddon", group "Addon"), the
// installed layout under "Addons/" of the user data folder, the add-on file
// lists, the table of 128 add-on slots filled at start-up, the start-up
// clean-up, and the import, removal and information texts behind the
// main window's "Addons" menu (mainwindow/hdraddonwindow.h shows the dialogs).
//
// Installed layout (under the user data folder):
//   Addons/<package>.tsaddon   copy of the package
//   Addons/<package base>.ini  its file list (keys Amount, name%d, size%d,
//                              remove%d, checksize%d at the top level)
//   Addons/xml/<ppxml>         its operator catalogue
//   Addons/settings/<*.ini>    preset files of every add-on
//   Addons/textures/<*.dat>    texture files of every add-on
//
// Every file belongs to the add-ons whose file lists name it. An import
// writes or deletes no file of another add-on and none that no add-on lists
// (the user's): it is refused, naming them, before anything is written (a
// file of the same bytes that another add-on lists is shared); a removal
// deletes no file that another add-on's list names.
//
// Everything a package names is a single file or folder name of a safe
// character set; every file written or deleted lies inside "Addons/"; links
// are never followed into or out of it; file lists are read by the part of
// each path below "Addons/", so a moved home folder keeps its add-ons.
// Nothing here shows a window; all of it runs on the GUI thread.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// One add-on slot: the package's keys and the start-up verdict.
struct sAddon
{
    bool bValid = false;  // accepted at this start; the only field readers test
    QString sName;
    bool bTextures2d = false;
    bool bTextures3d = false;  // stored, nothing reads it
    bool bTexturesAn = false;
    bool bTexturesLi = false;
    bool bTexturesNat = false;
    bool bTexturesCd0 = false;
    bool bTexturesCd2 = false;
    QString sPPXml;     // catalogue file name (in the package's xml folder)
    QString sSettings;  // sub-folder of preset files ("*.ini"); empty: the package's folder
    QString sTextures;  // sub-folder of texture files ("*.dat"); empty: the package's folder
    QString sXml;       // sub-folder holding the catalogue
    QString sPresets;   // file-name prefix of the presets
    qint32 iAddonVersion = -1;
    qint32 iFamily = -1;
    qint32 iMajorVersion = -1;
    qint32 iMinorVersion = -1;
    qint32 iBuildVersion = -1;
    qint32 iHash = 0;
    qint32 iState = 0;  // 0 accepted (or no file list), 1 incompatible, 2 changed files
};

namespace HDRAddons
{
inline constexpr int kSlotCount = 128;
// The program's version 3.34.2375 as a required-version number.
inline constexpr qint32 kProgramVersion = 33402375;
// The add-on marker that package authors write into "hash".
inline constexpr qint32 kAddonMarker = 0x54534144;
// The program version as the add-on texts show it.
inline constexpr const char* pcPROGRAM_VERSION_TEXT = "V3.34.02375";

// Caps on what an import copies and what start-up reads.
inline constexpr qint64 kMaxPackageBytes = 1 << 20;
inline constexpr qint64 kMaxFileListBytes = 4 << 20;
inline constexpr qint64 kMaxCatalogueBytes = 32 << 20;  // start-up parses at most 4 MiB of it (cataloguedocument.h)
inline constexpr qint64 kMaxPresetBytes = 4 << 20;
inline constexpr qint64 kMaxTextureBytes = 64 << 20;
inline constexpr int kMaxFilesPerFolder = 4096;
inline constexpr int kMaxFileListEntries = 16384;

// major * 10000000 + minor * 100000 + build (computed without overflow,
// saturated to the 32-bit range).
qint32 RequiredVersion(const sAddon& addon);
// Family 0 and a required version not above the program's.
bool IsCompatible(const sAddon& addon);

// A name a package may give to a file or sub-folder: one path component
// (no "/", "\\" or ":", no control characters), not "." or "..", at most 255
// characters.
bool IsSafeName(const QString& name);

// The user data folder's add-on folder: userDataFolder + "Addons/".
QString AddonFolder(const QString& userDataFolder);
}  // namespace HDRAddons

// The add-on slots of one run and the two lists of changes pending a restart.
class CAddons
{
public:
    // userDataFolder ends with "/".
    explicit CAddons(const QString& userDataFolder);

    QString UserDataFolder() const { return m_sUserData; }
    QString AddonFolder() const { return HDRAddons::AddonFolder(m_sUserData); }

    // Resets the record to its defaults and reads the package at path into it;
    // a missing, unreadable or oversized file leaves the defaults.
    static void LoadToStructure(const QString& path, sAddon* record);

    // Start-up: deletes texture and preset files that no file list names any
    // more and removes empty add-on folders.
    void CleanupFiles();
    // Start-up: fills the 128 slots from the packages in "Addons/" in name order.
    void LoadAllInformation();

    bool IsValid(int n) const;
    QString GetXmlName(int n) const;
    QString GetPresetPrefix(int n) const;
    // The slot record; a slot outside 0..127 gives a default record.
    const sAddon& Slot(int n) const;

    // Texture families that an accepted add-on declares, indexed by
    // HDRTextureTable::EFamily.
    std::array<bool, 6> TextureFamilies() const;

    QStringList ImportedAddons() const { return m_lImportedAddons; }
    QStringList RemovedAddons() const { return m_lRemovedAddons; }
    // Move a package file name to the end of its list.
    void NoteImported(const QString& packageFileName);
    void NoteRemoved(const QString& packageFileName);
    // Start of a run: both lists empty.
    void ClearPendingLists();

    // Import of the package file at path. A package of the same file name
    // as an installed one replaces that one's files (its file list says which).
    enum class EImport
    {
        Nothing,       // empty path
        Incompatible,  // family or marker wrong (also an unreadable package)
        TooNew,        // needs a newer program; record tells which version
        Refused,       // names outside the safe set
        LinkedFolder,  // "Addons" or one of its sub-folders is a link (nothing written)
        Imported,
        WriteFailed,   // a file could not be written (full disk, ...): sFailedPath, iError
        Clash          // would replace or delete files of another add-on or the user's: vClashes (nothing written)
    };
    // A file the package would write that is there already and not its own.
    struct SClash
    {
        QString sFile;         // below the add-on folder ("textures/an_paper01.dat")
        QStringList vOwners;   // package file names of the add-ons that list it; empty: no add-on's
    };
    struct SImportResult
    {
        EImport result = EImport::Nothing;
        sAddon record;            // the package as read
        QString packageFileName;  // without folder
        QString sFailedPath;      // the first file that could not be written
        int iError = 0;           // its reason (services/hdrsafefile.h)
        QVector<SClash> vClashes; // in the order of the file list
    };
    SImportResult Import(const QString& path);

    // "Addons" or those of its sub-folders "xml", "settings" and "textures"
    // that are links (or no folders): nothing is written or deleted through
    // them. Empty when all are real folders or absent.
    QStringList LinkedFolders() const;

    // Removal is offered when a slot is valid or judged and a package is installed.
    bool HasRemovableAddons() const;
    // Deletes the files the package's file list marks for removal (but those
    // another add-on's file list names too) and the file list itself, only
    // inside the add-on folder. false when the name is no safe package file
    // name (nothing deleted).
    bool RemoveFiles(const QString& packageFileName);

    // The rich text of the information box; productName and editionName are
    // the translated "VERSION_NAME" and "VERSION_VIREO".
    QString InfoText(const QString& productName, const QString& editionName) const;

private:
    // The file below the add-on folder that a file-list path names ("textures/a.dat"),
    // empty when it names none.
    static QString RelativeAddonName(const QString& path);
    // One console warning per linked folder.
    void warnAboutLinks() const;
    // Every file the file lists ("*.ini" of the add-on folder) name, by its
    // name below the add-on folder, with the lists that name it.
    QHash<QString, QStringList> listedFiles() const;
    QString m_sUserData;
    std::array<sAddon, HDRAddons::kSlotCount> m_aAddons;
    QStringList m_lImportedAddons;
    QStringList m_lRemovedAddons;
};
