// The rules of batch processing (see batchrules.h).
#include "model/batchrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <cmath>

namespace BatchRules
{
namespace
{
struct SKindExtensions
{
    unsigned int uiBit;
    const char* const* ppExtensions;
    int iCount;
};

// Files are matched by the end of their path, so each spelling needs its own entry: ".tif" does
// not match "a.tiff". Capitals need none, as FileAccepted ignores case.
const char* const kJpeg[] = {".jpg", ".jpeg", ".jif"};
const char* const kTiff[] = {".tif", ".tiff", ".tif32"};
const char* const kPng[] = {".png"};
const char* const kOther[] = {".jp2", ".bmp", ".psd", ".pcx", ".tga", ".pcd", ".ppm",
                              ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"};
const char* const kHdr[] = {".exr", ".hdr", ".pfm"};
const char* const kRaw[] = {".dng", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".iiq", ".kdc",
                            ".dcr", ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw",
                            ".rwl", ".pef", ".x3f", ".srw", ".sr2", ".srf", ".arw"};

// Takes the length from the array's type, so an extension added to a list is counted without
// further change.
template <int N>
constexpr SKindExtensions kind(unsigned int bit, const char* const (&list)[N])
{
    return SKindExtensions{bit, list, N};
}

// In the order the scan appends them.
const SKindExtensions kKinds[] = {kind(eKIND_JPEG, kJpeg), kind(eKIND_TIFF, kTiff), kind(eKIND_PNG, kPng),
                                  kind(eKIND_OTHER, kOther), kind(eKIND_HDR, kHdr), kind(eKIND_RAW, kRaw)};

QString trThread(const char* text)
{
    return QCoreApplication::translate("HDRBatchProcessThread", text);
}
}  // namespace

// The texts are only marked for translation here and the caller translates them. The kind
// eKIND_OTHER has no entry of its own; within this list it is reached through "alle Bilder".
const QVector<SFileTypeItem>& FileTypeItems()
{
    static const QVector<SFileTypeItem> items = {
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "alle Bilder"), eKIND_ALL},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Kamera RAW"), eKIND_RAW},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg"), eKIND_JPEG},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Tif"), eKIND_TIFF},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Png"), eKIND_PNG},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "HDR-Formate"), eKIND_HDR},
    };
    return items;
}

// Mask 5 (JPEG and HDR) gives .jpg, .jpeg, .jif, .exr, .hdr, .pfm. Mask 0 gives an empty list,
// with which FileAccepted rejects every file.
QStringList ExtensionsForMask(unsigned int mask)
{
    QStringList out;
    for (const SKindExtensions& k : kKinds)
        if (mask & k.uiBit)
            for (int i = 0; i < k.iCount; ++i)
                out << QLatin1String(k.ppExtensions[i]);
    return out;
}

bool FileAccepted(const QString& path, const QStringList& extensions, const QString& filterText)
{
    bool typeOk = false;
    for (const QString& ext : extensions)
        if (path.endsWith(ext, Qt::CaseInsensitive))
        {
            typeOk = true;
            break;
        }
    if (!typeOk)
        return false;
    if (filterText.isEmpty())
        return true;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // Because the slash stays in the name part, a filter such as "/img" finds just the names that
    // begin with "img". For "/Trip/IMG_1.JPG" the filter "img" matches and "trip" does not.
    const QString name = slash < 0 ? path : path.mid(slash);
    return name.contains(filterText, Qt::CaseInsensitive);
}

QStringList FilterFiles(const QStringList& files, unsigned int mask, const QString& filterText)
{
    const QStringList extensions = ExtensionsForMask(mask);
    QStringList out;
    for (const QString& f : files)
        if (FileAccepted(f, extensions, filterText))
            out << f;
    return out;
}

// Strictly greater, as std::sort requires: names that differ only in case compare as equal, and
// their order among each other is then not defined.
bool CaseInsensitiveGreaterThan(const QString& a, const QString& b)
{
    return b.toLower() < a.toLower();
}

QStringList ListFolder(const QString& folder, bool recursive)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    if (recursive)
    {
        // The absolute path makes every entry a full path, whereas the branch without subfolders
        // keeps the folder text as the caller gave it.
        QDirIterator it(QDir(folder).absolutePath(), QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            it.next();
            // The iterator also delivers the folders themselves, which must not enter the file
            // list.
            if (!it.fileInfo().isDir())
                files << it.filePath();
        }
        std::sort(files.begin(), files.end(), CaseInsensitiveGreaterThan);
    }
    else
    {
        const QStringList names =
            QDir(folder).entryList(QStringList{QStringLiteral("*.*")}, QDir::Files, QDir::Name);
        for (const QString& n : names)
            files << folder + QLatin1Char('/') + n;
    }
    return files;
}

bool LuminanceAccepted(float luminance)
{
    // A value that is not a number fails both comparisons.
    return luminance >= 0.01f && luminance < 0.95f;
}

// Very bright and very dark images join a series on a weaker match: L = 0.9 gives about 0.4 and L
// = 0.05 about 0.35. At exactly 0.8 or 0.2 the deduction is 0, so the threshold does not jump
// there. A value that is not a number gives 0.5.
float MatchThreshold(float luminance)
{
    float t = 0.5f;
    if (luminance >= 0.8f)
        t = 0.5f - std::fabs(luminance - 0.8f);
    if (luminance <= 0.2f)
        t = t - std::fabs(luminance - 0.2f);
    return t;
}

// Example with L = 0.5 and three series, the last holding 19 images: it is skipped without asking
// for its match, series 1 with 0.6 raises the threshold to 0.6, and series 0 with 0.7 then wins. A
// match of exactly 0.5 would not be enough.
int ChooseSeries(const QVector<int>& imageCounts, float luminance, const std::function<float(int)>& match)
{
    float threshold = MatchThreshold(luminance);
    int best = -1;
    for (int i = (int)imageCounts.size() - 1; i >= 0; --i)
    {
        // A series with exactly 18 images still takes one more, so it can grow to 19.
        if (imageCounts[i] > iMAX_SERIES_BEFORE_APPEND)
            continue;
        const float m = match(i);
        // Ends the walk early and spares the remaining match calls, even if an older series would
        // match better still.
        if (m >= 0.99f)
            return i;
        if (m > threshold)
        {
            // The threshold doubles as the best match so far; as the comparison is strict, an
            // older series with an equal match does not replace the newer one.
            threshold = m;
            best = i;
        }
    }
    return best;
}

// Width and height must agree exactly, so a portrait image does not join a landscape group. With
// groups of 3 and equally sized series of 3, 2 and 3 images the answer is index 1.
int ChooseFixedGroup(const QVector<SSeriesShape>& series, int groupSize, int width, int height)
{
    for (int i = (int)series.size() - 1; i >= 0; --i)
        if (series[i].iCount < groupSize && series[i].iWidth == width && series[i].iHeight == height)
            return i;
    return -1;
}

int LoadingProgress(int maximum, int loaded, int total)
{
    if (total <= 0)
        return 0;
    // The casts keep the quotient from being an integer division, which would stay 0 until the
    // last image. With maximum 100, 3 of 4 images give 60 and 4 of 4 give 80.
    return (int)(((float)maximum * 0.8f) * ((float)loaded / (float)total));
}

int RefreshStep(int count)
{
    if (count <= 9)
        return 1;
    if (count <= 15)
        return 3;
    if (count <= 24)
        return 4;
    if (count <= 35)
        return 5;
    if (count <= 49)
        return 6;
    if (count <= 74)
        return 10;
    if (count <= 99)
        return 15;
    if (count <= 149)
        return 25;
    return 50;
}

// From 10 images on, the redraws fall on 12, 15, 16, 20, 24, 25, 30, 35, 36, 42, 48, 50, 60, 70,
// 75, 90, 100, 125, 150, 200 and so on. A series that stops at 17 therefore shows the state of 16
// until a forced refresh.
bool RefreshRedraws(int count, bool force)
{
    return force || count <= 9 || count % RefreshStep(count) == 0;
}

// Under automatic grouping "IMG_1.CR2" with the base "IMG_1-3" gives "IMG_1-3_CR2"; the extension
// keeps its case.
QString SeriesTitle(const QString& firstFileName, const QString& mergedBase, unsigned int perSeries)
{
    if (perSeries != 0)
        return mergedBase;
    const int dot = firstFileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? firstFileName : firstFileName.mid(dot + 1);
    return mergedBase + QLatin1Char('_') + extension;
}

// For "a.tif" the candidates are "a.tif", "a_0.tif", "a_1.tif" and so on. The path is not
// reserved, so the file has to be created before the same title is asked for again, and `exists`
// must return false at some point for the loop to end.
QString UniqueOutputPath(const QString& folder, const QString& title, const QString& extension,
                         const std::function<bool(const QString&)>& exists)
{
    const QString dir = folder + QLatin1Char('/');
    QString name = title + extension;
    for (int k = 0; exists(dir + name); ++k)
        name = QStringLiteral("%1_%2%3").arg(title).arg(k).arg(extension);
    return dir + name;
}

QString CompletionText(int processed, int total, double remainingMs)
{
    QString text = QStringLiteral("%1/%2 ").arg(processed).arg(total) + trThread(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "abgeschlossen"));
    // Both parts truncated toward zero; a negative or absent estimate shows no time.
    const long long minutes = (long long)(remainingMs / 60000.0);
    // The remainder leaves the seconds beyond the full minutes: 125500 ms are 2 minutes and 125 %
    // 60 = 5 seconds.
    const long long seconds = ((long long)(remainingMs / 1000.0)) % 60;
    if (minutes > 0 || seconds > 0)
    {
        text += QStringLiteral(" - ") + trThread(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "geschätze Restzeit")) +
                QStringLiteral(": ");
        // A part that is 0 is left out and 1 takes the singular word, so 60000 ms read "1 Minute"
        // without seconds.
        if (minutes > 1)
            text += QStringLiteral("%1 ").arg(minutes) + trThread(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Minuten")) +
                    QLatin1Char(' ');
        else if (minutes == 1)
            text += QStringLiteral("1 ") + trThread(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Minute")) +
                    QLatin1Char(' ');
        if (seconds > 1)
            text += QStringLiteral("%1 ").arg(seconds) + trThread(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Sekunden"));
        else if (seconds == 1)
            text += QStringLiteral("1 ") + trThread(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Sekunde"));
    }
    return text;
}

int SeriesAreaHeightForScreen(int screenHeight)
{
    return screenHeight > 899 ? 405 : 315;
}

// The lower limits take over for small windows: mode 1 stays at 415 up to a height of 915, the
// other modes at 315 up to 905.
int SeriesAreaHeight(int windowMode, int mainWindowHeight)
{
    if (windowMode == 1)
        return std::max(mainWindowHeight - 500, 415);
    return std::max(mainWindowHeight - 590, 315);
}

// Counting starts at 4 quarters, one star, and each bound reached adds one, so the 16 bounds lead
// to at most 20. Marks of 3000 reach five bounds and give 9.
int StarQuarters(float marks)
{
    // Lower bounds of 1.25, 1.5, ... 5 stars.
    static const float bounds[] = {1000.f, 1300.f, 1700.f, 2200.f, 2800.f, 3500.f, 4300.f, 5200.f,
                                   6200.f, 7300.f, 8500.f, 9800.f, 11200.f, 12700.f, 14300.f, 16000.f};
    int quarters = 4;
    for (float b : bounds)
        if (marks >= b)  // false for a value that is not a number
            ++quarters;
    return quarters;
}

// 9 quarters give " (2.25/5)" and 8 give " (2/5)", as whole stars carry no decimals. The remainder
// indexes the table, so the argument must not be negative.
QString StarRatingText(int quarters)
{
    const int whole = quarters / 4;
    static const char* const parts[] = {"", ".25", ".5", ".75"};
    return QStringLiteral(" (%1%2/5)").arg(whole).arg(QLatin1String(parts[quarters % 4]));
}
}  // namespace BatchRules
