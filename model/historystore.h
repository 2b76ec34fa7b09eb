// CHistoryStore: the record of earlier work in the user data folder's
// "History/" folder. Each entry n is a settings file "hist_%09d.ini" (n in
// nine digits) with its thumbnail "image_%09d.png" beside it; "index.ini"
// holds the newest entry number under `Index`. An entry names either the
// image files of one series (`IsProject` false, `Images`, "ImagePath_%05d")
// or a project file (`IsProject` true, `ProjectPath`), with `ProductFamily`
// (0 for this program), `NumberOfDay` (Julian day), `Width`, `Height`,
// `CameraData`, `Date` and `Time`.
//
// The store keeps nothing in memory: every operation reads or deletes the
// files anew, and missing files and keys read as the documented defaults.
// It deletes only files of its own names inside its folder.
//
// Nothing in this version writes entries or shows the history; the history
// view (views/hdrhistoryview.h) reads the store.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CHistoryStore
{
public:
    static constexpr int iNO_DAY = 134217727;  // 0x7FFFFFF: a day far ahead
    static constexpr int iMAX_PROJECT_ENTRIES = 500;
    static constexpr int iMAX_IMAGE_ENTRIES = 1000;
    // Entry numbers have nine digits; an index beyond is held to them.
    static constexpr int iMAX_INDEX = 999999999;
    // An image entry names one series: at most 19 pictures. An entry with
    // more (or fewer than 0) is not valid and gives no paths.
    static constexpr int iMAX_ENTRY_IMAGES = 19;

    // The user data folder's "History/" unless another folder is given (a
    // path ending in "/").
    explicit CHistoryStore(const QString& folder = QString());

    QString GetHistoryPath() const { return m_sFolder; }
    int GetHistoryIndex() const;
    void SetHistoryIndex(int index) const;
    QString EntryPath(int n) const;
    // The numbers first..last of the entry files that exist, ascending (read
    // from the folder, so an index far ahead of the entries costs nothing).
    QVector<int> EntryNumbers(int first, int last) const;
    // The thumbnail of an entry file: "hist" and ".ini" replaced in the file
    // name only, never in the folder path.
    static QString ThumbnailPath(const QString& entryPath);

    bool IsHistoryEntryValid(const QString& entry) const;
    bool IsHistoryEntryValid(int n) const { return IsHistoryEntryValid(EntryPath(n)); }
    bool IsHistoryEntryProject(const QString& entry) const;
    bool IsHistoryEntryProject(int n) const { return IsHistoryEntryProject(EntryPath(n)); }
    int GetHistoryEntryProductFamily(const QString& entry) const;
    int GetHistoryEntryJulianDay(const QString& entry) const;
    int GetHistoryEntryWidth(const QString& entry) const;
    int GetHistoryEntryHeight(const QString& entry) const;
    int GetHistoryEntryImages(const QString& entry) const;
    QStringList GetHistoryEntryFilePaths(const QString& entry) const;
    QString GetHistoryEntryProjectPath(const QString& entry) const;
    QString GetHistoryEntryCameraData(const QString& entry) const;
    QString GetHistoryEntryTimeDate(const QString& entry) const;

    // The valid entries of the chosen kinds, oldest first.
    void CreateHistoryList(QStringList* list, bool projects, bool images) const;
    void CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool projects, bool images,
                            bool progress) const;
    // Deletes the settings files of the entries that duplicate entry n.
    void HistoryRemoveDoubleEntriesByIndex(int n) const;
    // Keeps the newest 500 project and 1000 image entries; older ones go
    // with their thumbnails.
    void CleanupHistoryEntries() const;
    // Deletes the store's own files (entries, thumbnails, index).
    void HistoryClearAll() const;

private:
    QString m_sFolder;
};
