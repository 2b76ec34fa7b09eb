// The rules of batch processing as plain QtCore functions: which files a
// folder scan keeps and in which order, how a loaded image finds its series,
// how often a growing series is redrawn, how a series and its output file are
// named, the remaining-time text of a run, the window's series-area heights
// and the benchmark's star rating. The batch windows call them; nothing here
// touches a widget, a thread or the engine.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace BatchRules
{
// File kinds of the scan, as bits of a type mask.
enum EFileKind : unsigned int
{
    eKIND_JPEG = 1,
    eKIND_TIFF = 2,
    eKIND_HDR = 4,
    eKIND_RAW = 8,
    eKIND_PNG = 16,
    eKIND_OTHER = 32,
    eKIND_ALL = 63
};

// One entry of the file type box: its German source text (translated in the
// context "HDRBatchWindow") and its type mask.
struct SFileTypeItem
{
    const char* pText;
    unsigned int uiMask;
};
// The six entries, "alle Bilder" (63) first.
const QVector<SFileTypeItem>& FileTypeItems();

// The extensions (lower case, with the dot) of the kinds in `mask`, appended
// in the order JPEG, TIFF, PNG, other, HDR, RAW.
QStringList ExtensionsForMask(unsigned int mask);

// True when `path` ends with one of `extensions` (case ignored) and, for a
// non-empty `filterText`, its name part (from the last "/" on, the slash
// included) contains the text, case ignored. Folder names are never searched.
bool FileAccepted(const QString& path, const QStringList& extensions, const QString& filterText);
// The accepted files of `files`, in list order.
QStringList FilterFiles(const QStringList& files, unsigned int mask, const QString& filterText);

// True when the lower-case form of a is greater than that of b (plain order
// of UTF-16 code units).
bool CaseInsensitiveGreaterThan(const QString& a, const QString& b);
// The files of `folder`: without subfolders the folder's files ascending by
// name (case-sensitive), each as folder + "/" + name; with subfolders every
// file below the folder as its full path, descending case-insensitively.
// An empty folder text gives an empty list.
QStringList ListFolder(const QString& folder, bool recursive);

// Automatic grouping. An image is kept when 0.01 <= L < 0.95 (not a number:
// dropped). Its match threshold is 0.5, lowered by |L - 0.8| for L >= 0.8 and
// by |L - 0.2| for L <= 0.2 (single precision).
bool LuminanceAccepted(float luminance);
float MatchThreshold(float luminance);
// A series holding more than this many images is offered no further image.
constexpr int iMAX_SERIES_BEFORE_APPEND = 18;
// The series an image of luminance L joins: the series are walked from the
// last (newest) to the first, skipping those with more than 18 images; a
// match of at least 0.99 is taken at once, otherwise the highest match above
// the threshold, the newer one winning a tie. `match(i)` is asked only for
// the series it needs. -1: none fits, the image starts a new series.
int ChooseSeries(const QVector<int>& imageCounts, float luminance, const std::function<float(int)>& match);
// Fixed groups of `groupSize`: the last series with fewer images whose size
// equals width x height; -1 when none.
struct SSeriesShape
{
    int iCount;
    int iWidth;
    int iHeight;
};
int ChooseFixedGroup(const QVector<SSeriesShape>& series, int groupSize, int width, int height);
// The progress bar value while loading: maximum x 0.8 x loaded / total,
// truncated, in single precision.
int LoadingProgress(int maximum, int loaded, int total);

// Refresh throttle of a growing series: the step of its image count (1 for
// 1 to 9, then 3, 4, 5, 6, 10, 15, 25, 50), and whether a refresh redraws
// the thumbnails (always when forced or n <= 9, else when n is a multiple).
int RefreshStep(int count);
bool RefreshRedraws(int count, bool force);

// The title of a series: the merged base name, followed by "_" and the first
// file's extension (the text after its last "."; a name without one is taken
// whole) under automatic grouping (perSeries 0).
QString SeriesTitle(const QString& firstFileName, const QString& mergedBase, unsigned int perSeries);
// The 16-bit output path: folder + "/" + title + extension when no such file
// exists, else title + "_" + k + extension with the first k from 0 that is free.
QString UniqueOutputPath(const QString& folder, const QString& title, const QString& extension,
                         const std::function<bool(const QString&)>& exists);
// "%1/%2 abgeschlossen", followed by the estimated remaining time in minutes
// and seconds when at least one second is left (context "HDRBatchProcessThread").
QString CompletionText(int processed, int total, double remainingMs);

// Series-area heights: at construction by the screen height (405 above 899
// pixels, else 315); per window mode by the main window's height H
// (batch max(H - 590, 315), browser max(H - 500, 415)).
int SeriesAreaHeightForScreen(int screenHeight);
int SeriesAreaHeight(int windowMode, int mainWindowHeight);

// The benchmark's rating in quarter stars (4 to 20) for its marks; marks that
// are not a number give 4.
int StarQuarters(float marks);
// " (1.25/5)" and so on.
QString StarRatingText(int quarters);
}  // namespace BatchRules
