/*
 * Installs, checks and removes add-on packages in the folder Addons/ of the user data folder.
 * Import copies a package's files there and writes a file list beside it, an ini file with the
 * package's base name. That list carries the rest: LoadAllInformation compares file sizes with it,
 * RemoveFiles deletes by it, and CleanupFiles deletes textures and settings that no list names.
 * RelativeAddonName turns listed paths into names below the folder, so lists still work after the
 * user data folder has moved. The slots that the getters, TextureFamilies and InfoText read are
 * filled by LoadAllInformation, which has to run first and again after changes on disk.
 */
#include "model/addons.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_math.h"
#include "model/texturetable.h"
#include "services/hdrsafefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>

namespace
{
// One console line through the diagnostics sink.
void consoleLine(int level, const QString& text)
{
    // The text goes in as an argument and not as the format, since file and add-on names may
    // contain a percent sign.
    RV_Diag(level, "%s\n", text.toLocal8Bit().constData());
}
// Has to equal the context given to QT_TRANSLATE_NOOP in InfoText; with another one the lookup
// finds nothing and returns the source text.
const char* const kContext = "HDRMainWindow";

// Translates at run time. The argument is a variable here, so the literals are marked with
// QT_TRANSLATE_NOOP where they stand, or the translation tools would not collect them.
QString mainWindowText(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString underscores()
{
    return QString(61, QLatin1Char('_'));
}

// The path without trailing slashes: "link/" resolves the link, "link" does not.
QString withoutSlash(const QString& path)
{
    QString p = path;
    // A lone "/" is kept, so the root folder does not turn into an empty path.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// An existing folder that is no symbolic link (with or without a trailing slash).
bool isRealFolder(const QString& path)
{
    const QFileInfo info(withoutSlash(path));
    return info.exists() && info.isDir() && !info.isSymLink();
}

// The sub-folders that Import creates and isInsideAddons accepts. RelativeAddonName and
// CleanupFiles spell the same names out themselves, so a new sub-folder has to be added there too.
const char* const kSubFolders[] = {"xml", "settings", "textures"};

// Whether a file (or an empty sub-folder) at `path` may be written or deleted:
// the add-on folder is a real folder, the file's folder is that folder or one
// of its three real sub-folders once every link is resolved, and the path is
// no folder itself (a link in place of a file goes, never what it points to).
// Asked right before every write and delete.
bool isInsideAddons(const QString& addonFolder, const QString& path, bool folder = false)
{
    const QString root = withoutSlash(addonFolder);
    if (!isRealFolder(root))
        return false;
    // canonicalFilePath resolves links and is empty for a path that does not exist; an empty root
    // is refused below, since otherwise two empty paths could compare equal.
    const QString rootReal = QFileInfo(root).canonicalFilePath();
    const QFileInfo target(withoutSlash(path));
    const QString parent = target.absolutePath();
    if (rootReal.isEmpty() || !isRealFolder(parent))
        return false;
    const QString parentReal = QFileInfo(parent).canonicalFilePath();
    // A folder passes only as a direct child of the add-on folder whose resolved path is still
    // root plus its own name. CleanupFiles asks this before it removes an empty sub-folder.
    if (folder)
        return parentReal == rootReal && isRealFolder(target.absoluteFilePath()) &&
               QFileInfo(target.absoluteFilePath()).canonicalFilePath() == rootReal + QLatin1Char('/') + target.fileName();
    if (target.isDir() && !target.isSymLink())
        return false;
    if (parentReal == rootReal)
        return true;
    // Exactly one level is accepted: for ".../Addons/xml" the parent is the root and the name is
    // in the table, while ".../Addons/xml/deep" has ".../Addons/xml" as its parent and is refused.
    const QFileInfo parentInfo(parentReal);
    return parentInfo.absolutePath() == rootReal &&
           std::any_of(std::begin(kSubFolders), std::end(kSubFolders),
                       [&](const char* sub) { return parentInfo.fileName() == QLatin1String(sub); });
}

// Deletes a file (or a link itself) only inside the add-on folder.
bool removeInside(const QString& addonFolder, const QString& path)
{
    // Nothing at the path counts as success. exists() follows a link and is false for a broken
    // one, hence the second test: a broken link is still deleted.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!isInsideAddons(addonFolder, path))
    {
        RV_Diag(RV_DIAG_WARNING, "Addons: %s lies outside the add-on folder: not deleted\n",
                QFile::encodeName(path).constData());
        return false;
    }
    return QFile::remove(path);
}

// A regular file that is no symbolic link.
bool isRealFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isSymLink();
}

// The size of a file that can be opened for reading, else 0.
qint64 readableSize(const QString& path)
{
    // A missing, an unreadable and an empty file all give 0, so a recorded size of 0 matches each
    // of them.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

// An ini file small enough to read; null settings otherwise.
std::unique_ptr<QSettings> openIni(const QString& path, qint64 maxBytes)
{
    // The size is checked before QSettings parses the file into memory. QSettings would also take
    // a missing file and show it as empty; null lets the callers tell the two apart.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxBytes)
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Bounds the loops over a list whatever the file says: a missing, negative or non-numeric Amount
// gives 0, a huge one kMaxFileListEntries.
int fileListAmount(const QSettings& list)
{
    if (!list.contains(QStringLiteral("Amount")))
        return 0;
    return std::clamp(list.value(QStringLiteral("Amount")).toInt(), 0, HDRAddons::kMaxFileListEntries);
}

// Keys of a file list are numbered from 0: "name" and 3 give "name3", which belongs with "size3",
// "remove3" and "checksize3".
QString entryKey(const char* key, int j)
{
    return QString::fromLatin1(key) + QString::number(j);
}

// Copies src to dst all or nothing (services/hdrsafefile.h). A missing
// source leaves no destination; a source that is a link, too large, or the
// destination itself is not copied (success: nothing to write). The reason
// when the copy could not be written.
HDRSafeFile::SResult installFile(const QString& addonFolder, const QString& src, const QString& dst, qint64 maxBytes)
{
    if (!isInsideAddons(addonFolder, dst))
        return HDRSafeFile::SResult();
    const QFileInfo dstInfo(dst);
    if (dstInfo.isDir() && !dstInfo.isSymLink())
        return HDRSafeFile::SResult();
    // This test has to come before the removals below: if source and destination are one file and
    // it is larger than maxBytes, it would be deleted as its own outdated copy.
    const QFileInfo srcInfo(src);
    if (srcInfo.exists() && dstInfo.exists() && !dstInfo.isSymLink() &&
        srcInfo.canonicalFilePath() == dstInfo.canonicalFilePath())
        return HDRSafeFile::SResult();  // chosen from the add-on folder itself
    // A link in place of the destination goes; the file it points to stays.
    if (dstInfo.isSymLink())
        removeInside(addonFolder, dst);
    if (!isRealFile(src) || srcInfo.size() > maxBytes)
    {
        // A copy left by an earlier import goes too, so the folder does not keep a file that the
        // package no longer brings.
        removeInside(addonFolder, dst);
        return HDRSafeFile::SResult();
    }
    // Asked again right before the write: the folders may have changed.
    if (!isInsideAddons(addonFolder, dst))
        return HDRSafeFile::SResult();
    // EFBIG has two possible causes, a source above maxBytes or a limit of the file system. The
    // size is read again to tell them apart; only the second is reported as a failed write.
    const HDRSafeFile::SResult copied = HDRSafeFile::CopyFile(src, dst, maxBytes);
    // A source that went away or grew meanwhile is not installed; only a
    // failed write is one.
    if (!copied && (copied.iError == HDRSafeFile::iERROR_NOT_REGULAR || copied.iError == ENOENT ||
                    (copied.iError == EFBIG && QFileInfo(src).size() > maxBytes)))
        return HDRSafeFile::SResult();
    return copied;
}

// folder has to end with a slash, and so does the result: "/p/" with "textures" gives
// "/p/textures/", with an empty sub it stays "/p/".
QString joinFolder(const QString& folder, const QString& sub)
{
    return sub.isEmpty() ? folder : folder + sub + QLatin1Char('/');
}

// The safe file names of a folder that match the filter, sorted by name.
QStringList safeFiles(const QString& folder, const QString& filter)
{
    if (!isRealFolder(folder))
        return {};
    // Sorting by name makes the order of the file list, and the cut below, the same on each run
    // over the same folder.
    QStringList names = QDir(folder).entryList({filter}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return !HDRAddons::IsSafeName(n); }),
                names.end());
    // Cut after the unsafe names are gone, so that they take no place from usable ones.
    if (names.size() > HDRAddons::kMaxFilesPerFolder)
        names = names.mid(0, HDRAddons::kMaxFilesPerFolder);
    return names;
}

// Two regular files (no links) of the same bytes, neither larger than maxBytes.
bool sameContent(const QString& a, const QString& b, qint64 maxBytes)
{
    // Import uses this to decide whether a file that another add-on lists can be shared. Sizes are
    // compared before any byte is read, and two empty files are equal.
    if (!isRealFile(a) || !isRealFile(b))
        return false;
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size() ||
        fa.size() > maxBytes)
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!fa.atEnd())
    {
        const QByteArray ca = fa.read(kChunk);
        // An empty read before the end of the file is a read error. It counts as a difference;
        // without this test the loop might not end.
        if (ca.isEmpty() || ca != fb.read(kChunk))
            return false;
    }
    return fb.atEnd();
}
}  // namespace

// Packs the version into one comparable number: 4, 2 and 15 give 40000000 + 200000 + 15 =
// 40200015. The parts stay separate while minor is below 100 and build below 100000; a minor of
// 100 equals one major step.
qint32 HDRAddons::RequiredVersion(const sAddon& a)
{
    // Computed in 64 bits because the record's numbers come from a file: a major of 215 already
    // gives 2150000000, above the 32-bit limit of 2147483647. Clamping keeps such a version too
    // new instead of letting it wrap to a negative, acceptable one.
    const qint64 v = (qint64)a.iMajorVersion * 10000000 + (qint64)a.iMinorVersion * 100000 + a.iBuildVersion;
    return (qint32)std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// Import tests family and version separately, so that it can report Incompatible and TooNew as
// different results.
bool HDRAddons::IsCompatible(const sAddon& a)
{
    return a.iFamily == 0 && RequiredVersion(a) <= kProgramVersion;
}

// Accepts a single path component only. Names from package records and file lists are appended to
// folder paths, so "a/b.dat", ".." or "c:x" could otherwise lead out of the intended folder.
bool HDRAddons::IsSafeName(const QString& name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
    {
        // Other_Format covers invisible characters such as zero-width joiners and direction
        // overrides, which make a name look different from what it is.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':') || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

// userDataFolder has to end with a slash: "/u/" gives "/u/Addons/". The result ends with one as
// well, and the methods here append names to it directly.
QString HDRAddons::AddonFolder(const QString& userDataFolder)
{
    return userDataFolder + QStringLiteral("Addons/");
}

// Touches no file; the slots keep their defaults until LoadAllInformation is called.
CAddons::CAddons(const QString& userDataFolder) : m_sUserData(userDataFolder)
{
}

// The record is reset first, so a file that is missing or too large leaves plain defaults and no
// values of a previous package. There is no return value; callers judge by the fields.
void CAddons::LoadToStructure(const QString& path, sAddon* record)
{
    if (!record)
        return;
    *record = sAddon();
    const auto ini = openIni(path, HDRAddons::kMaxPackageBytes);
    if (!ini)
        return;
    QSettings& s = *ini;
    // Each of the three readers tests for the key first, so a missing key keeps the default from
    // sAddon instead of an empty value.
    auto text = [&](const char* key, QString* field) {
        const QString k = QStringLiteral("Addon/") + QLatin1String(key);
        if (s.contains(k))
            *field = s.value(k).toString();
    };
    auto flag = [&](const char* key, bool* field) {
        const QString k = QStringLiteral("Addon/") + QLatin1String(key);
        if (s.contains(k))
            *field = s.value(k).toBool();
    };
    // A value that is no number becomes 0 and does replace the default.
    auto number = [&](const char* key, qint32* field) {
        const QString k = QStringLiteral("Addon/") + QLatin1String(key);
        if (s.contains(k))
            *field = (qint32)s.value(k).toInt();
    };
    text("name", &record->sName);
    flag("textures_2d", &record->bTextures2d);
    flag("textures_3d", &record->bTextures3d);
    flag("textures_an", &record->bTexturesAn);
    flag("textures_li", &record->bTexturesLi);
    flag("textures_nat", &record->bTexturesNat);
    flag("textures_cd0", &record->bTexturesCd0);
    flag("textures_cd2", &record->bTexturesCd2);
    text("ppxml", &record->sPPXml);
    text("settings", &record->sSettings);
    text("textures", &record->sTextures);
    text("xml", &record->sXml);
    text("presets", &record->sPresets);
    number("hash", &record->iHash);
    number("addonversion", &record->iAddonVersion);
    number("family", &record->iFamily);
    number("majorversion", &record->iMajorVersion);
    number("minorversion", &record->iMinorVersion);
    number("buildversion", &record->iBuildVersion);
}

QString CAddons::RelativeAddonName(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The last occurrence counts, because the user data folder may itself lie below a folder named
    // Addons.
    const int at = p.lastIndexOf(QLatin1String("/Addons/"));
    if (at < 0)
        return {};
    // 8 is the length of "/Addons/".
    const QString rel = p.mid(at + 8);
    const QStringList parts = rel.split(QLatin1Char('/'));
    if (parts.size() == 1 && HDRAddons::IsSafeName(parts[0]))
        return rel;
    if (parts.size() == 2 && HDRAddons::IsSafeName(parts[1]) &&
        (parts[0] == QLatin1String("xml") || parts[0] == QLatin1String("settings") ||
         parts[0] == QLatin1String("textures")))
        return rel;
    return {};
}

// Works by elimination: collect the files in textures and settings, strike out those that a file
// list names, delete the rest. This is also what removes an add-on's textures and settings after
// RemoveFiles has deleted its list.
void CAddons::CleanupFiles()
{
    const QString addons = AddonFolder();
    const bool addonFolderReal = isRealFolder(addons);
    warnAboutLinks();
    // Candidates by their name below the add-on folder. A folder that is a
    // link is left alone: deleting through it would reach outside.
    QStringList candidates;
    if (addonFolderReal)
    {
        // Files in xml are no candidates and stay; further down that folder is removed only when
        // it is empty.
        for (const char* sub : {"textures", "settings"})
        {
            const QString folder = addons + QLatin1String(sub) + QLatin1Char('/');
            if (!isRealFolder(folder))
                continue;
            for (const QString& name : QDir(folder).entryList({QStringLiteral("*.*")}, QDir::Files | QDir::System,
                                                              QDir::Name))
                candidates.append(QLatin1String(sub) + QLatin1Char('/') + name);
        }
    }
    consoleLine(RV_DIAG_INFO, QStringLiteral("Removing unused Addon files..."));
    if (addonFolderReal)
    {
        for (const QString& listName : QDir(addons).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        {
            // A list that openIni does not accept strikes out nothing.
            const auto list = openIni(addons + listName, HDRAddons::kMaxFileListBytes);
            if (!list)
                continue;
            const int amount = fileListAmount(*list);
            for (int j = 0; j < amount; ++j)
            {
                const QString key = entryKey("name", j);
                if (!list->contains(key))
                    continue;
                // Brought to the form the candidates have, such as "textures/a.dat"; the
                // comparison is exact, including upper and lower case.
                const QString rel = RelativeAddonName(list->value(key).toString());
                if (!rel.isEmpty())
                    candidates.removeAll(rel);
            }
        }
        for (const QString& rel : candidates)
        {
            const QString path = addons + rel;
            consoleLine(RV_DIAG_INFO, QStringLiteral(" Removing: ") + path);
            removeInside(addons, path);
        }
    }
    consoleLine(RV_DIAG_INFO, QStringLiteral("Removing unused Addon directories..."));
    if (addonFolderReal)
    {
        // The sub-folders go before the add-on folder, which can only be removed once they are
        // gone.
        for (const char* sub : {"textures/", "settings/", "xml/"})
        {
            const QString folder = addons + QLatin1String(sub);
            if (!isRealFolder(folder))
                continue;
            if (QDir(folder).entryList({QStringLiteral("*.*")}, QDir::Files | QDir::System).isEmpty() &&
                isInsideAddons(addons, folder, true))
            {
                // rmdir takes empty folders only, so one that still holds something the filter did
                // not show, such as a sub-folder, stays.
                QDir().rmdir(withoutSlash(folder));
                consoleLine(RV_DIAG_INFO, folder);
            }
        }
        if (QDir(addons).entryList({QStringLiteral("*.*")}, QDir::Files | QDir::System).isEmpty())
        {
            QDir().rmdir(withoutSlash(addons));  // only when it holds no sub-folder either
            consoleLine(RV_DIAG_INFO, addons);
        }
    }
    consoleLine(RV_DIAG_INFO, underscores());
}

// Fills the slots from the packages on disk and judges each one. iState 1 means it needs another
// family or a newer program, 2 that a checked file has a different size, and 0 with bValid set
// that it is active. A package without a usable file list keeps bValid and iState at their
// defaults.
void CAddons::LoadAllInformation()
{
    consoleLine(RV_DIAG_INFO, QStringLiteral("Loading Addons..."));
    for (sAddon& a : m_aAddons)
        a = sAddon();
    const QString addons = AddonFolder();
    QStringList packages;
    // Slot numbers follow the sorted package names, so they can shift when an add-on is added or
    // removed. Packages beyond kSlotCount get no slot.
    if (isRealFolder(addons))
        packages = QDir(addons).entryList({QStringLiteral("*.tsaddon")}, QDir::Files, QDir::Name);
    const int count = RV_imin(HDRAddons::kSlotCount, (int)packages.size());
    for (int i = 0; i < count; ++i)
    {
        sAddon& slot = m_aAddons[(size_t)i];
        const QString path = addons + packages[i];
        LoadToStructure(path, &slot);
        if (!HDRAddons::IsCompatible(slot))
        {
            slot.iState = 1;
        }
        else if (const auto list = openIni(path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".ini"),
                                           HDRAddons::kMaxFileListBytes);
                 list && fileListAmount(*list) > 0)
        {
            slot.iState = 0;
            slot.bValid = true;
            const int amount = fileListAmount(*list);
            for (int j = 0; j < amount; ++j)
            {
                // Import clears this flag for preset files, so a changed preset does not disable
                // the add-on.
                const QString checkKey = entryKey("checksize", j);
                if (!list->contains(checkKey) || !list->value(checkKey).toBool())
                    continue;
                const QString name = list->value(entryKey("name", j)).toString();
                const QString sizeKey = entryKey("size", j);
                // A checked entry without a recorded size cannot match.
                const qint64 expected = list->contains(sizeKey) ? list->value(sizeKey).toInt() : -1;
                const QString rel = RelativeAddonName(name);
                // The cast to 32 bits matches the one Import applies when it records the size, so
                // both sides are cut the same way. A name that does not resolve counts as size 0,
                // which fits the empty entry of a package without a catalogue.
                const qint64 actual = rel.isEmpty() ? 0 : (qint32)readableSize(addons + rel);
                if (expected != actual)
                {
                    slot.bValid = false;
                    slot.iState = 2;
                    consoleLine(RV_DIAG_WARNING, QStringLiteral(" Addon File ") + name + QStringLiteral(" -> wrong size: ") +
                                     QString::number(expected) + QLatin1Char('/') + QString::number(actual));
                    // One mismatch decides; the remaining entries are not compared.
                    break;
                }
            }
        }
        consoleLine(RV_DIAG_INFO, QStringLiteral(" Addon '") + slot.sName +
                         (slot.bValid ? QStringLiteral("' accepted") : QStringLiteral("' rejected")));
    }
    consoleLine(RV_DIAG_INFO, underscores());
}

bool CAddons::IsValid(int n) const
{
    return n >= 0 && n < HDRAddons::kSlotCount && m_aAddons[(size_t)n].bValid;
}

// Gives the name even for a slot that was rejected, so callers who need an active add-on ask
// IsValid first. An index out of range gives an empty string; GetPresetPrefix works the same way.
QString CAddons::GetXmlName(int n) const
{
    return n >= 0 && n < HDRAddons::kSlotCount ? m_aAddons[(size_t)n].sPPXml : QString();
}

QString CAddons::GetPresetPrefix(int n) const
{
    return n >= 0 && n < HDRAddons::kSlotCount ? m_aAddons[(size_t)n].sPresets : QString();
}

// An index out of range returns a shared default record that lives until the program ends, so the
// reference stays valid. A reference to a real slot shows new content after the next
// LoadAllInformation.
const sAddon& CAddons::Slot(int n) const
{
    static const sAddon empty;
    return n >= 0 && n < HDRAddons::kSlotCount ? m_aAddons[(size_t)n] : empty;
}

// A family is on as soon as one valid add-on brings it; rejected add-ons add nothing. The FAMILY_
// constants serve as indices, so each has to be below 6.
std::array<bool, 6> CAddons::TextureFamilies() const
{
    using namespace HDRTextureTable;
    std::array<bool, 6> on{};
    for (const sAddon& a : m_aAddons)
    {
        if (!a.bValid)
            continue;
        on[FAMILY_2D] = on[FAMILY_2D] || a.bTextures2d;
        on[FAMILY_CD0] = on[FAMILY_CD0] || a.bTexturesCd0;
        on[FAMILY_CD2] = on[FAMILY_CD2] || a.bTexturesCd2;
        on[FAMILY_AN] = on[FAMILY_AN] || a.bTexturesAn;
        on[FAMILY_NAT] = on[FAMILY_NAT] || a.bTexturesNat;
        on[FAMILY_LI] = on[FAMILY_LI] || a.bTexturesLi;
    }
    return on;
}

// Removing before appending keeps a name in the list once and moves it to the end: importing A, B
// and A again leaves B, A.
void CAddons::NoteImported(const QString& name)
{
    m_lImportedAddons.removeAll(name);
    m_lImportedAddons.append(name);
}

void CAddons::NoteRemoved(const QString& name)
{
    m_lRemovedAddons.removeAll(name);
    m_lRemovedAddons.append(name);
}

// InfoText shows the restart notice as long as one of the two lists has an entry.
void CAddons::ClearPendingLists()
{
    m_lImportedAddons.clear();
    m_lRemovedAddons.clear();
}

// Runs in a fixed order: judge the record, check the names, prepare the folders, look for clashes,
// and only then copy and write the file list. Up to and including the clash check no add-on file
// is changed; at most missing folders have been created. An empty path returns the default result.
CAddons::SImportResult CAddons::Import(const QString& pathIn)
{
    SImportResult r;
    if (pathIn.isEmpty())
        return r;
    QString path = pathIn;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    LoadToStructure(path, &r.record);
    // Without a slash lastIndexOf gives -1, so the source folder becomes empty and the whole path
    // is the file name.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString sourceFolder = path.left(slash + 1);
    r.packageFileName = path.mid(slash + 1);
    const sAddon& a = r.record;
    if (a.iFamily != 0 || a.iHash != HDRAddons::kAddonMarker)
    {
        r.result = EImport::Incompatible;
        return r;
    }
    if (HDRAddons::RequiredVersion(a) > HDRAddons::kProgramVersion)
    {
        r.result = EImport::TooNew;
        return r;
    }
    auto emptyOrSafe = [](const QString& n) { return n.isEmpty() || HDRAddons::IsSafeName(n); };
    // The names in the record are appended to folder paths below, so each has to be a single
    // component or empty. The ending is required because LoadAllInformation finds packages by
    // "*.tsaddon" and the file list takes its name from the part before the dot.
    const bool namesSafe = HDRAddons::IsSafeName(r.packageFileName) &&
                           r.packageFileName.endsWith(QLatin1String(".tsaddon"), Qt::CaseInsensitive) &&
                           emptyOrSafe(a.sPPXml) && emptyOrSafe(a.sXml) && emptyOrSafe(a.sSettings) &&
                           emptyOrSafe(a.sTextures);
    const QString addons = AddonFolder();
    if (!namesSafe)
    {
        r.result = EImport::Refused;
        return r;
    }
    // mkpath also creates missing parents; the folders below it are made one level at a time by
    // makeFolder.
    QDir().mkpath(m_sUserData);
    // Nothing is created through a link: a link in place of a folder (even a
    // broken one) refuses the import.
    auto makeFolder = [](const QString& folder) {
        const QFileInfo info(withoutSlash(folder));
        if (!info.exists() && !info.isSymLink())
            QDir().mkdir(withoutSlash(folder));
    };
    makeFolder(addons);
    if (isRealFolder(addons))
        for (const char* sub : kSubFolders)
            makeFolder(addons + QLatin1String(sub));
    // Checked after the folders were made, so what is reported here was already there as a link or
    // as something that is no folder.
    if (!LinkedFolders().isEmpty())
    {
        warnAboutLinks();
        r.result = EImport::LinkedFolder;
        return r;
    }

    // What the package brings below xml/, settings/ and textures/, in the
    // order of its file list.
    struct SFile
    {
        QString src;
        QString rel;  // below the add-on folder
        qint64 cap;
    };
    // The order matters: the list file gets the package as entry 0, the catalogue as entry 1, then
    // the presets, then the textures. The remove and checksize flags are worked out from these
    // positions.
    QVector<SFile> files;
    if (!a.sPPXml.isEmpty())
        files.append({joinFolder(sourceFolder, a.sXml) + a.sPPXml, QStringLiteral("xml/") + a.sPPXml,
                      HDRAddons::kMaxCatalogueBytes});
    int presetCount = 0;
    struct SGroup
    {
        QString sub;
        QString filter;
        QString folder;
        qint64 cap;
    };
    // Settings have to stay first, because the loop takes presetCount from groups[0].
    const SGroup groups[] = {
        {a.sSettings, QStringLiteral("*.ini"), QStringLiteral("settings/"), HDRAddons::kMaxPresetBytes},
        {a.sTextures, QStringLiteral("*.dat"), QStringLiteral("textures/"), HDRAddons::kMaxTextureBytes}};
    for (const SGroup& g : groups)
    {
        const QString from = joinFolder(sourceFolder, g.sub);
        const QStringList names = safeFiles(from, g.filter);
        if (!isRealFolder(addons + g.folder))
            continue;  // a link in place of the folder: nothing goes through it
        for (const QString& name : names)
            files.append({from + name, g.folder + name, g.cap});
        if (&g == &groups[0])
            presetCount = (int)names.size();
    }

    // A file of another add-on, or one no add-on lists (the user's), is never
    // replaced or deleted: the import is refused, naming them. Only the files
    // of this package's own earlier import are replaced; a file of the same
    // bytes that another add-on lists is shared.
    const QString base = r.packageFileName.left(r.packageFileName.lastIndexOf(QLatin1Char('.')));
    // The package "forest.tsaddon" owns the list "forest.ini"; a second import under that name
    // counts as an update of the first.
    const QString ownList = base + QStringLiteral(".ini");
    // Read once before anything is written, so the clash check sees the state left by earlier
    // imports.
    const QHash<QString, QStringList> owners = listedFiles();
    for (const SFile& f : files)
    {
        const QString dst = addons + f.rel;
        const QFileInfo info(dst);
        if (!info.exists() && !info.isSymLink())
            continue;
        QStringList others = owners.value(f.rel);
        // Takes this package's own list out of the owners and notes whether it was there; what
        // remains are other add-ons.
        const bool mine = others.removeAll(ownList) > 0;
        // Listed by this package alone: replaced. Listed by another add-on too: accepted only with
        // the same bytes. Listed by nobody: a clash with no owners, since the file is then the
        // user's.
        if ((mine && others.isEmpty()) || (!others.isEmpty() && sameContent(f.src, dst, f.cap)))
            continue;
        SClash clash;
        clash.sFile = f.rel;
        // Cuts the four characters of ".ini", so "forest.ini" is shown as "forest.tsaddon".
        for (const QString& list : others)
            clash.vOwners.append(list.left(list.size() - 4) + QStringLiteral(".tsaddon"));
        r.vClashes.append(clash);
    }
    // Decided after the loop, so that the result names all clashing files at once.
    if (!r.vClashes.isEmpty())
    {
        r.result = EImport::Clash;
        return r;
    }

    QStringList installed;
    // The first file that could not be written; the import goes on with the
    // others so that the file list names everything that is there.
    auto note = [&r](const QString& path, const HDRSafeFile::SResult& result) {
        // Later failures do not replace the first, so path and error code belong together.
        if (!result && r.sFailedPath.isEmpty())
        {
            r.sFailedPath = path;
            r.iError = result.iError;
        }
    };
    auto install = [&](const QString& src, const QString& dst, qint64 cap) {
        note(dst, installFile(addons, src, dst, cap));
        // Added even when the copy failed or was skipped, which keeps the positions fixed; the
        // size recorded below is that of whatever is at the path then.
        installed.append(dst);
    };
    install(sourceFolder + r.packageFileName, addons + r.packageFileName, HDRAddons::kMaxPackageBytes);
    if (a.sPPXml.isEmpty())
        installed.append(QString());  // no catalogue: an empty entry keeps the order
    for (const SFile& f : files)
        install(f.src, addons + f.rel, f.cap);

    const QString listPath = addons + ownList;
    // Rewritten whole; also drops a link in its place.
    if (!removeInside(addons, listPath) || !isInsideAddons(addons, listPath))
    {
        r.result = EImport::LinkedFolder;
        return r;
    }
    {
        HDRSafeFile::CSettingsFile file(listPath, HDRAddons::kMaxPresetBytes);
        QSettings& list = *file;
        list.clear();
        list.setValue(QStringLiteral("Amount"), (int)installed.size());
        for (int d = 0; d < installed.size(); ++d)
        {
            list.setValue(entryKey("name", d), installed[d]);
            // Read from the installed copy and not the source, since this is the file that
            // LoadAllInformation measures later.
            list.setValue(entryKey("size", d), installed[d].isEmpty() ? 0 : (qint32)readableSize(installed[d]));
            // Only the package and its catalogue are marked for deletion by RemoveFiles. Presets
            // and textures stay until CleanupFiles finds them in no list.
            list.setValue(entryKey("remove", d), d < 2);
            // Presets start at entry 2 and are left out of the size check. With 3 presets, entries
            // 2, 3 and 4 are not checked, while 0, 1 and everything from 5 on are.
            list.setValue(entryKey("checksize", d), !(d >= 2 && d < 2 + presetCount));
        }
        note(listPath, file.Commit());
    }
    // WriteFailed does not undo anything: files copied before or after the failed one stay in
    // place.
    r.result = r.sFailedPath.isEmpty() ? EImport::Imported : EImport::WriteFailed;
    return r;
}

// Maps each listed file, by its name below the add-on folder, to the lists that name it. The
// asking package's own list is included, so Import and RemoveFiles take it out before they judge
// the others.
QHash<QString, QStringList> CAddons::listedFiles() const
{
    QHash<QString, QStringList> owners;
    const QString addons = AddonFolder();
    if (!isRealFolder(addons))
        return owners;
    for (const QString& listName : QDir(addons).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
    {
        const auto list = openIni(addons + listName, HDRAddons::kMaxFileListBytes);
        if (!list)
            continue;
        const int amount = fileListAmount(*list);
        for (int j = 0; j < amount; ++j)
        {
            const QString rel = RelativeAddonName(list->value(entryKey("name", j)).toString());
            // A list that names a file twice is entered once. An entry without a name resolves to
            // an empty string and is left out.
            if (!rel.isEmpty() && !owners[rel].contains(listName))
                owners[rel].append(listName);
        }
    }
    return owners;
}

// Empty when writing may go ahead. A folder that does not exist is not reported, so a first import
// passes; a broken link is, since isSymLink is true for it although exists() is false.
QStringList CAddons::LinkedFolders() const
{
    QStringList linked;
    const QString addons = AddonFolder();
    const QFileInfo root(withoutSlash(addons));
    // With the add-on folder itself a link, the sub-folders are not looked at, because their paths
    // would lead through it.
    if (root.isSymLink() || (root.exists() && !root.isDir()))
        return {withoutSlash(addons)};
    for (const char* sub : kSubFolders)
    {
        const QFileInfo info(addons + QLatin1String(sub));
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            linked.append(info.filePath());
    }
    return linked;
}

void CAddons::warnAboutLinks() const
{
    for (const QString& folder : LinkedFolders())
        consoleLine(RV_DIAG_WARNING, QStringLiteral(" Addon folder ") + folder +
                                         QStringLiteral(" is a link or no folder: nothing is written or deleted through it"));
}

// Combines two sources: the slots as last loaded and the packages on disk now. Before
// LoadAllInformation has run, the answer is therefore false even if packages exist.
bool CAddons::HasRemovableAddons() const
{
    const bool anyJudged = std::any_of(m_aAddons.begin(), m_aAddons.end(),
                                       [](const sAddon& a) { return a.bValid || a.iState != 0; });
    if (!anyJudged || !isRealFolder(AddonFolder()))
        return false;
    return !QDir(AddonFolder()).entryList({QStringLiteral("*.tsaddon")}, QDir::Files).isEmpty();
}

// Deletes what the package's file list marks with remove, then the list. False means only that the
// name was unsafe; a missing list, or a file that could not be deleted, still gives true.
bool CAddons::RemoveFiles(const QString& packageFileName)
{
    if (!HDRAddons::IsSafeName(packageFileName))
        return false;
    const QString addons = AddonFolder();
    if (!isRealFolder(addons))
        return true;
    const int dot = packageFileName.lastIndexOf(QLatin1Char('.'));
    // Builds the list name as Import does: "forest.tsaddon" gives "forest.ini"; a name without a
    // dot just gets the ending.
    const QString listPath = addons + (dot < 0 ? packageFileName : packageFileName.left(dot)) + QStringLiteral(".ini");
    const auto list = openIni(listPath, HDRAddons::kMaxFileListBytes);
    if (!list)
        return true;
    const int amount = fileListAmount(*list);
    if (amount <= 0)
        return true;
    const QString ownList = QFileInfo(listPath).fileName();
    // Taken before the loop deletes anything, while all lists are still in place.
    const QHash<QString, QStringList> owners = listedFiles();
    for (int d = 0; d < amount; ++d)
    {
        const QString removeKey = entryKey("remove", d);
        const QString nameKey = entryKey("name", d);
        // Both keys are needed; an entry without a remove flag is kept.
        if (!list->contains(removeKey) || !list->value(removeKey).toBool() || !list->contains(nameKey))
            continue;
        const QString rel = RelativeAddonName(list->value(nameKey).toString());
        if (rel.isEmpty())
            continue;
        // A file another add-on lists too stays theirs.
        QStringList others = owners.value(rel);
        others.removeAll(ownList);
        if (!others.isEmpty())
        {
            consoleLine(RV_DIAG_INFO, QStringLiteral(" Kept: ") + addons + rel + QStringLiteral(" (listed by ") +
                                          others.join(QStringLiteral(", ")) + QLatin1Char(')'));
            continue;
        }
        removeInside(addons, addons + rel);  // never through a linked folder
    }
    // Last, since its entries drive the loop. Once it is gone, CleanupFiles treats the add-on's
    // presets and textures as unused, unless another list names them.
    removeInside(addons, listPath);
    return true;
}

// Builds rich text from two parts: one line for each judged slot, green when active and red when
// not, then the names waiting for a restart. Without either it returns a plain sentence.
QString CAddons::InfoText(const QString& productName, const QString& editionName) const
{
    const bool anyJudged = std::any_of(m_aAddons.begin(), m_aAddons.end(),
                                       [](const sAddon& a) { return a.bValid || a.iState != 0; });
    if (!anyJudged && m_lImportedAddons.isEmpty() && m_lRemovedAddons.isEmpty())
        return mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Es konnten keine importierten Addons gefunden werden."));
    QString html;
    for (const sAddon& a : m_aAddons)
    {
        // Skips empty slots, and also packages without a usable file list, which look the same
        // here.
        if (!a.bValid && a.iState == 0)
            continue;
        html += a.bValid ? QStringLiteral("<font color=\"#5fbf5f\">") : QStringLiteral("<font color=\"#bf5f5f\">");
        // The add-on name comes from the package file, so it is escaped; a "<" in it would
        // otherwise be read as markup.
        html += mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon")) + QStringLiteral(" -> ") + a.sName.toHtmlEscaped() + QStringLiteral(" - ");
        if (a.iState == 1)
            html += QStringLiteral(" ") + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "deaktiviert")) + QStringLiteral(" - ") + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "erfordert")) +
                    QStringLiteral(" ") + productName + QStringLiteral(" ") + editionName + QStringLiteral(" ") +
                    QLatin1String(HDRAddons::pcPROGRAM_VERSION_TEXT);
        else if (a.iState == 2)
            html += QStringLiteral(" ") + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "deaktiviert")) + QStringLiteral(" - ") +
                    mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "veränderte Dateien wurden festgestellt."));
        else
            html += QStringLiteral(" ") + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "aktiv"));
        html += QStringLiteral("</font><br/><br/>");
    }
    // Imports and removals appear here because the slots above still show the state of the last
    // load.
    if (!m_lImportedAddons.isEmpty() || !m_lRemovedAddons.isEmpty())
    {
        html += QStringLiteral("<br/><font color=\"#bfbf5f\">") + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "NEUSTART erforderlich")) +
                QStringLiteral("</font><br/><br/>");
        for (const QString& name : m_lImportedAddons)
            html += QStringLiteral("<font color=\"#5fbf5f\">") + name.toHtmlEscaped() + QStringLiteral(" - ") +
                    mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Aktivierung")) + QStringLiteral("</font><br/><br/>");
        for (const QString& name : m_lRemovedAddons)
            html += QStringLiteral("<font color=\"#bf5f5f\">") + name.toHtmlEscaped() + QStringLiteral(" - ") +
                    mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Deaktivierung")) + QStringLiteral("</font><br/><br/>");
    }
    return html;
}
