// Exports of the series and its depth map (see sceneexport.h).
#include "model/sceneexport.h"

#include "model/exposureseries.h"
#include "model/imagefilewriter.h"
#include "model/imagemetadata.h"
#include "model/mainwindowservices.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_zoom.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace HDRSceneExport
{
namespace
{
// The context must stay "HDRMainWindow", the one the QT_TRANSLATE_NOOP marks at the callers name;
// under another context the lookup finds no entry and the German source text is shown.
QString Tr(const char* text)
{
    return QCoreApplication::translate("HDRMainWindow", text);
}

// The text goes through "%s", so a percent sign in a file name is printed and not read as a
// format. The temporary byte array lives until the call returns.
void Console(const QString& line)
{
    RV_Diag(RV_DIAG_INFO, "%s\n", line.toLocal8Bit().constData());
}

void PostFileError(unsigned int category, const QString& path, int error)
{
    HDRProgressThread::AddMessage(category, HDRSafeFile::FileErrorText(path, error), 2);
}

// Lets BitmapPtr release the bitmap on every return path of ExportExposureFile, including the
// early ones after a failed allocation or save.
struct BitmapDeleter
{
    void operator()(FIBITMAP* b) const
    {
        if (b)
            FreeImage_Unload(b);
    }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapDeleter>;

QByteArray ProgramName()
{
    return QCoreApplication::translate("Program", "VERSION_NAME").toLatin1();
}

// Both texts go into one arg() call, which fills the two places in a single pass, so a "%2" inside
// the first text would not be replaced.
QByteArray ProgramVersion()
{
    return QStringLiteral("%1 %2")
        .arg(QCoreApplication::translate("Program", "V3.34.02375"),
             QCoreApplication::translate("Program", "VERSION_VIREO"))
        .toLatin1();
}

// Fills an RGBA bitmap (8 or 16 bits per channel), bottom scan line = last row.
void FillSeriesBitmap(FIBITMAP* bitmap, const SSeriesExposure& e, bool sixteen, bool opaque)
{
    const int w = e.iWidth, h = e.iHeight;
    for (int y = 0; y < h; ++y)
    {
        BYTE* line = FreeImage_GetScanLine(bitmap, h - 1 - y);
        // The cast comes before the product, so the offset is computed in size_t; 30000 x 30000 x
        // 3 = 2.7 billion would not fit an int.
        const uint16_t* rgb = e.pusRGB + (size_t)y * w * 3;
        const size_t row = (size_t)y * w;
        for (int x = 0; x < w; ++x)
        {
            // Opaque pixels skip the weights. Otherwise both weights decide the alpha, and a
            // weight plane the exposure does not have counts as 0 for every pixel.
            const uint16_t a = opaque ? 65535
                                      : SeriesAlpha(e.pusAutoWeight ? e.pusAutoWeight[row + x] : 0,
                                                    e.psManualWeight ? e.psManualWeight[row + x] : 0);
            if (sixteen)
            {
                FIRGBA16* p = reinterpret_cast<FIRGBA16*>(line) + x;
                p->red = rgb[3 * x];
                p->green = rgb[3 * x + 1];
                p->blue = rgb[3 * x + 2];
                p->alpha = a;
            }
            else
            {
                // Eight bits keep the high byte and cut the rest: 65535 becomes 255, 256 becomes
                // 1, 255 becomes 0. The FI_RGBA_ indices are needed because FreeImage's byte order
                // for 32-bit bitmaps depends on the platform.
                BYTE* p = line + 4 * x;
                p[FI_RGBA_RED] = (BYTE)(rgb[3 * x] >> 8);
                p[FI_RGBA_GREEN] = (BYTE)(rgb[3 * x + 1] >> 8);
                p[FI_RGBA_BLUE] = (BYTE)(rgb[3 * x + 2] >> 8);
                p[FI_RGBA_ALPHA] = (BYTE)(a >> 8);
            }
        }
    }
}

// Whether the text ends in `ending`, in any case (like the image writer).
bool EndsWith(const QString& text, const char* ending)
{
    return text.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}
}  // namespace

// Cuts at the last dot and drops it: "pic.x.tif" gives "pic.x" and "tif". SeriesFileName puts the
// dot back, so both must agree on who holds it.
void SplitSeriesPath(const QString& path, QString* base, QString* extension)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
    {
        *base = path;
        // Cleared explicitly, since the caller's string may still hold an older value.
        extension->clear();
        return;
    }
    *base = path.left(dot);
    *extension = path.mid(dot + 1);
}

// The number is padded to at least two digits, not cut to two: 7 gives "pic_07.tif", 100 gives
// "pic_100.tif".
QString SeriesFileName(const QString& base, int number, const QString& extension)
{
    return QStringLiteral("%1_%2.%3").arg(base).arg(number, 2, 10, QLatin1Char('0')).arg(extension);
}

// The ending alone picks the depth: ".tif" writes 8 bits per channel, ".tiff" 16. An unknown
// ending returns false without a message; the other failures post one. The exposure at position 0
// is written fully opaque, the later ones carry their weights as alpha.
bool ExportExposureFile(const QString& fileName, const SSeriesExposure& exposure, int position,
                        const QString& metadataSource)
{
    RV_ClearBuffer();
    // At most one of the two flags is set, because a name ending in ".tiff" does not end in
    // ".tif".
    const bool eight = EndsWith(fileName, ".tif");
    const bool sixteen = EndsWith(fileName, ".tiff");
    if (!eight && !sixteen)
        return false;
    if (!exposure.pusRGB || exposure.iWidth < 1 || exposure.iHeight < 1)
    {
        PostFileError(uiSAVE_CATEGORY, fileName, HDRSafeFile::iERROR_CONTENT);
        return false;
    }
    // May come back null; the picture is then still saved, but without cloned metadata, dpi, tags
    // or the record for the encoded file.
    BitmapPtr source(HDRMainWindowServices::LoadMetadataSource(metadataSource));
    BitmapPtr bitmap(sixteen ? FreeImage_AllocateT(FIT_RGBA16, exposure.iWidth, exposure.iHeight, 64)
                             : FreeImage_AllocateT(FIT_BITMAP, exposure.iWidth, exposure.iHeight, 32,
                                                   FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
    if (!bitmap)
    {
        HDRProgressThread::AddMessage(
            uiSAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Arbeitsspeicher zum Speichern verfügbar.")),
            2);
        return false;
    }
    FillSeriesBitmap(bitmap.get(), exposure, sixteen, position == 0);
    HDRMainWindowServices::SImageMetadata metadata;
    if (source)
    {
        // The clone has to come first: it copies the source's tags and resolution, and would
        // replace the 300 dpi and the program tags if they were set before it.
        FreeImage_CloneMetadata(bitmap.get(), source.get());
        HDRMainWindowServices::SetFreeImageDpi(bitmap.get(), 300);
        HDRMainWindowServices::add_tags(bitmap.get());
        // FreeImage's TIFF writer cuts the IPTC record short: libexiv2 writes
        // the camera EXIF and the program tags into the encoded file instead.
        FreeImage_SetMetadata(FIMD_IPTC, bitmap.get(), nullptr, nullptr);
        metadata.sSourcePath = metadataSource;
        // The size is that of the picture being written, which need not equal the size of the file
        // the metadata comes from.
        metadata.iWidth = exposure.iWidth;
        metadata.iHeight = exposure.iHeight;
        metadata.program = ProgramName();
        metadata.version = ProgramVersion();
    }
    const HDRSafeFile::SResult saved = HDRMainWindowServices::SaveBitmapAtomically(
        bitmap.get(), FIF_TIFF, fileName, TIFF_NONE, source ? &metadata : nullptr);
    if (!saved)
    {
        PostFileError(uiSAVE_CATEGORY, fileName, saved.iError);
        return false;
    }
    return true;
}

// Holds the engine lock until it returns. A failed exposure does not stop the run: the remaining
// ones are still tried, and the returned list names only the files that were written.
QStringList RunSeriesExport(const SSeriesJob& job)
{
    const RV_EngineRunLock lock;
    QString base, extension;
    SplitSeriesPath(job.sPath, &base, &extension);
    QStringList written;
    const int n = job.vExposures.size();
    for (int k = 0; k < n; ++k)
    {
        const QString name = SeriesFileName(base, k + 1, extension);
        const bool ok = ExportExposureFile(name, job.vExposures[k], k, job.sMetadataSource);
        Console(QStringLiteral("Exportiere ") + name);
        // The casts keep the division from being an integer one, which would report 0 until the
        // last file. Three exposures report about 0.33, 0.67 and 1.
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY, (float)(k + 1) / (float)n);
        if (ok)
            written << QDir::toNativeSeparators(name);
    }
    // An empty series never enters the loop, so this is what completes its progress.
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, 1.0f);
    return written;
}

// Builds a falling geometric row with 1 at its centre, so the middle picture keeps its tones.
// Choice 0 gives 4, 1, 0.25; choice 1 gives 4, 2, 1, 0.5, 0.25; choice 2 runs from 16 down to
// 0.0625. Any other choice gives an empty list, for which RunSyntheticSeries writes nothing.
QVector<float> SyntheticExponents(int choice)
{
    int n = 0;
    float first = 0.0f, factor = 0.0f;
    switch (choice)
    {
    case 0: n = 3; first = 4.0f; factor = 0.25f; break;
    case 1: n = 5; first = 4.0f; factor = 0.5f; break;
    case 2: n = 9; first = 16.0f; factor = 0.5f; break;
    default: return {};
    }
    QVector<float> exponents;
    float e = first;
    for (int k = 0; k < n; ++k)
    {
        exponents << e;
        e *= factor;
    }
    return exponents;
}

// Applies a power curve to a 16-bit value scaled to 0..1 and cuts the fraction. Exponents above 1
// darken and those below 1 brighten: 32768 becomes 4096 with exponent 4 and about 55108 with 0.25.
// With a positive exponent 0 and 65535 stay as they are, so the result fits 16 bits.
int ToneValue(int value, float exponent)
{
    const float x = (float)value * 1.5259022e-05f;
    return (int)(std::pow(x, exponent) * 65535.0f);
}

// One entry for every 16-bit value, so any sample is a valid index and the power is computed 65536
// times per exposure and not once per sample.
void BuildToneTable(float exponent, std::vector<int>* table)
{
    table->resize(65536);
    for (int v = 0; v < 65536; ++v)
        (*table)[v] = ToneValue(v, exponent);
}

// Derives each picture of the series from the one finished result by a tone curve and saves it
// under a numbered name. As in RunSeriesExport, a failed file is left out of the list and the loop
// goes on.
QStringList RunSyntheticSeries(const SSyntheticJob& job)
{
    const RV_EngineRunLock lock;
    QString base, extension;
    SplitSeriesPath(job.sPath, &base, &extension);
    const size_t count = job.pusResult && job.iWidth > 0 && job.iHeight > 0
                             ? RV_SafeSize((size_t)job.iWidth, (size_t)job.iHeight, 3)
                             : 0;
    RV_ScopedArray<uint16_t> work(count);
    std::vector<int> table;
    QStringList written;
    const int n = job.vExponents.size();
    for (int k = 0; k < n; ++k)
    {
        const QString name = SeriesFileName(base, k + 1, extension);
        const uint16_t* picture = job.pusResult;
        if (work)
        {
            BuildToneTable(job.vExponents[k], &table);
            // Each round starts again from the unchanged result, so the curves do not add up and
            // one work buffer serves all exposures.
            for (size_t i = 0; i < count; ++i)
                work[i] = (uint16_t)table[job.pusResult[i]];
            picture = work.get();
        }
        const bool ok = HDRMainWindowServices::SaveImageFile(name, picture, 100, false, job.iWidth, job.iHeight,
                                                             QString(), nullptr, job.sSave);
        Console(QStringLiteral("Exportiere ") + name);
        HDRProgressThread::AddMessage(uiSYNTHETIC_CATEGORY, (float)(k + 1) / (float)n);
        // The file as written: ".pn8" and ".tif32" become ".png" and ".tif".
        if (ok)
            written << QDir::toNativeSeparators(
                HDRMainWindowServices::ImageFileTarget(name, *HDRMainWindowServices::ImageFileFormatForPath(name)));
    }
    HDRProgressThread::AddMessage(uiSYNTHETIC_CATEGORY, 1.0f);
    return written;
}

// Repeats the middle channel of each pixel in all three: (10, 200, 30) becomes (200, 200, 200).
// VrmlScene takes its heights from the same channel. The output is emptied first, so after a
// failure the caller holds no old data.
bool DepthMapToGrey(const uint16_t* depth, int width, int height, std::vector<uint16_t>* grey)
{
    grey->clear();
    if (!depth || width < 1 || height < 1)
        return false;
    const size_t pixels = RV_SafeSize((size_t)width, (size_t)height);
    const size_t values = RV_SafeSize(pixels, 3);
    if (values == 0)
        return false;
    // A failed allocation becomes a false return, which SaveDepthMap turns into its message.
    try
    {
        grey->resize(values);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint16_t g = depth[3 * i + 1];
        (*grey)[3 * i] = g;
        (*grey)[3 * i + 1] = g;
        (*grey)[3 * i + 2] = g;
    }
    return true;
}

bool SaveDepthMap(const QString& path, const uint16_t* depth, int width, int height,
                  const QString& metadataSource, const SImageSaveSettings& settings)
{
    std::vector<uint16_t> grey;
    if (!DepthMapToGrey(depth, width, height, &grey))
    {
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                      Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug RAM zum Speichern verfügbar.")), 0);
        return false;
    }
    return HDRMainWindowServices::SaveImageFile(path, grey.data(), 100, false, width, height, metadataSource, nullptr,
                                                settings);
}

// Replaces the series' depth map by a copy that the series owns. An empty input only removes the
// map and counts as success. The input must not point into the series' present map, which is
// released before the copy is made.
bool SetSeriesDepthMap(CExposureSeries* series, const uint16_t* depth, int width, int height)
{
    if (!series)
        return false;
    RV_Free(series->m_pusDepthMap);
    series->m_pusDepthMap = nullptr;
    series->m_uiDepthWidth = 0;
    series->m_uiDepthHeight = 0;
    if (!depth || width < 1 || height < 1)
        return true;
    const size_t values = RV_SafeSize((size_t)width, (size_t)height, 3);
    uint16_t* copy = RV_AllocArray<uint16_t>(values);
    // The old map is already gone here, so the series is left without one, with both sizes 0.
    if (!copy)
        return false;
    std::memcpy(copy, depth, values * sizeof(uint16_t));
    // Pointer and sizes are set only after the copy is complete, so they describe the same map.
    series->m_pusDepthMap = copy;
    series->m_uiDepthWidth = (unsigned int)width;
    series->m_uiDepthHeight = (unsigned int)height;
    return true;
}

// Divides the density by the root of the megapixels, so the number of grid points hardly depends
// on the picture size. For 4000 x 3000 and density 0.1 the factor is 0.1 / 3.464 = 0.0289, which
// gives 115 x 86, close to 0.1 * 0.1 * 1000000 = 10000 points.
void VrmlGridSize(int width, int height, float density, int* columns, int* rows)
{
    float d = density;
    if (width > 0 && height > 0)
        d = density / std::sqrt(((float)height * (float)width) / 1000000.0f);
    int gx = (int)((float)width * d);
    int gy = (int)((float)height * d);
    // At least 5 points per side also keeps the divisions by gx - 1 and gy - 1 in VrmlScene away
    // from zero.
    if (gx <= 4)
        gx = 5;
    if (gy <= 4)
        gy = 5;
    *columns = gx;
    *rows = gy;
}

// Returns columns x rows pixels of three channels, the layout VrmlScene expects. Bad sizes, a null
// map or a failed allocation give an empty grid, from which VrmlScene makes an empty scene that
// RunVrmlExport reports as an error.
std::vector<uint16_t> ResampleDepthMap(const uint16_t* depth, int depthWidth, int depthHeight, int columns, int rows)
{
    std::vector<uint16_t> grid;
    if (!depth || depthWidth < 1 || depthHeight < 1 || columns < 1 || rows < 1)
        return grid;
    try
    {
        grid.assign(RV_SafeSize((size_t)columns, (size_t)rows, 3), 0);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
    const RV_EngineRunLock lock;
    RV_MT_zoomPreviewPicture(depth, grid.data(), (float)columns, (float)rows, (float)columns, (float)depthWidth,
                             (float)depthHeight, 0.0f, 0.0f, (float)depthWidth, (float)depthHeight);
    return grid;
}

namespace
{
// Appends printf-formatted text.
void Append(QByteArray& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// vsnprintf returns the length the full text would have had, so the appended length is capped at
// the 159 characters the buffer can hold. A negative result appends nothing. The index lines, six
// integers of at most 11 characters plus separators, fit.
void Append(QByteArray& out, const char* format, ...)
{
    char buffer[160];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n > 0)
        out.append(buffer, std::min<int>(n, (int)sizeof(buffer) - 1));
}

void Line(QByteArray& out, const char* text)
{
    out.append(text);
    out.append('\n');
}

// The triangle pairs of the mesh in file order: surface quads (one group
// per quad row), lower-layer quads (likewise), then all walls as one group.
struct SQuad
{
    // Point indices of a quad: a-b is one edge, c-e the opposite one, with c next to a. It is
    // written as the triangles a b c and b e c, which share the diagonal b-c.
    int a, b, c, e;
};
// Point (x, y) of a layer has the index layer * gx * gy + y * gx + x, which must match the order
// in which VrmlScene writes its points. A 3 x 3 grid gives 5 groups with 16 quads: 4 surface, 4
// lower and 8 wall quads.
std::vector<std::vector<SQuad>> QuadGroups(int gx, int gy)
{
    const int n = gx * gy;
    std::vector<std::vector<SQuad>> groups;
    for (int layer = 0; layer < 2; ++layer)
        for (int r = 0; r < gy - 1; ++r)
        {
            std::vector<SQuad> row;
            for (int j = 0; j < gx - 1; ++j)
            {
                const int i = r * gx + j + layer * n;
                row.push_back({i, i + 1, i + gx, i + gx + 1});
            }
            groups.push_back(std::move(row));
        }
    std::vector<SQuad> walls;
    // Left edge, x = 0. Each wall joins a surface edge to the same edge n points later in the
    // lower layer; in a 3 x 3 grid the first is 0, 3, 9, 12.
    for (int k = 0; k < gy - 1; ++k)
    {
        const int a = k * gx, b = (k + 1) * gx;
        walls.push_back({a, b, n + a, n + b});
    }
    // Right edge, x = gx - 1; in a 3 x 3 grid the first wall is 2, 5, 11, 14.
    for (int k = 0; k < gy - 1; ++k)
    {
        const int a = k * gx + gx - 1, b = a + gx;
        walls.push_back({a, b, n + a, n + b});
    }
    // Last row, y = gy - 1, followed by the first row, y = 0; together the four loops close the
    // gap between the layers all round.
    for (int j = 0; j < gx - 1; ++j)
    {
        const int a = (gy - 1) * gx + j, b = a + 1;
        walls.push_back({a, b, n + a, n + b});
    }
    for (int j = 0; j < gx - 1; ++j)
    {
        const int a = j, b = j + 1;
        walls.push_back({a, b, n + a, n + b});
    }
    groups.push_back(std::move(walls));
    return groups;
}
}  // namespace

QByteArray VrmlScene(const std::vector<uint16_t>& grid, int gx, int gy, const SVrmlArguments& args,
                     const QString& versionText, int* triangles, int* vertices, void (*progress)(float))
{
    QByteArray out;
    const size_t n = (size_t)gx * (size_t)gy;
    // Fewer than two points per side have no quad and would make cx, cy, gx - 1 or gy - 1 zero as
    // divisors. The empty result is the error sign for the caller.
    if (gx < 2 || gy < 2 || grid.size() < n * 3)
        return out;
    // Only a size estimate that saves regrowing the text; the cap of 1 GiB keeps the cast to int
    // in range.
    out.reserve((int)std::min<size_t>(n * 220 + 4096, (size_t)1 << 30));
    // The longer side is scaled to the scene size and the shorter one in proportion.
    const float m = std::max((float)gx, (float)gy);
    const float cx = (float)(gx - 1) * 0.5f;
    const float cy = (float)(gy - 1) * 0.5f;
    const float k = 1.0f / 65535.0f;
    const float size = args.fSceneSize;
    const float bt = args.fBaseThickness;

    Line(out, "#VRML V2.0 utf8");
    out.append("#created with ");
    out.append(versionText.toUtf8());
    out.append('\n');
    Line(out, "");
    out.append("DEF Entry1 Viewpoint { position 0.0   0.0 ");
    out.append("20");
    Line(out, " orientation 0.0 0.0 1.0 0.0 description \"Top view\" }");
    Line(out, "DEF Entry2 Viewpoint { position 0.0 -10.0 15 orientation 1.0 0.0 0.0 0.7 description \"Front view\" }");
    Line(out, "");
    Line(out, "NavigationInfo {");
    Line(out, "    type [ \"EXAMINE\", \"ANY\" ]");
    Line(out, "    headlight FALSE");
    Line(out, "}");
    Line(out, "");
    Line(out, "Background { skyColor 0.18 0.18 0.18 }");
    Line(out, "PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location -10.0 -15.0 20.0 }");
    Line(out, "PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location   5.0   5.0 20.0 }");
    Line(out, "Shape {");
    Line(out, "    appearance Appearance {");
    Line(out, "    material Material { ambientIntensity 0.1 shininess 0.9 specularColor 0.6 0.6 0.6 }");
    Line(out, "    texture ImageTexture { url \"texture.jpg\" }");
    Line(out, "    }");
    Line(out, "    geometry IndexedFaceSet {");
    Line(out, "    coord Coordinate {");
    Line(out, "        point [");

    // Points: the surface, then the lower layer.
    int visited = 0;
    // Row by row, surface before lower layer: QuadGroups computes its indices from this order and
    // the texture coordinates repeat it, so the three must change together.
    for (int layer = 0; layer < 2; ++layer)
        for (int y = 0; y < gy; ++y)
        {
            for (int x = 0; x < gx; ++x)
            {
                const float fx = (float)x, fy = (float)y;
                // Centres the grid on the origin, with row 0 at the top, since Y grows upwards.
                // For 100 x 50 points and size 10, X runs from -5 to 4.9 and Y from 2.5 down to
                // -2.4.
                const float X = ((float)gx * ((fx / (float)gx - 0.5f) * size)) / m;
                const float Y = (((1.0f - fy / (float)gy) - 0.5f) * size * (float)gy) / m;
                float f = 1.0f;
                if (args.bFadeEdges)
                {
                    // The distance from the centre, 0 in the middle and 1 on the outermost points,
                    // taken from the farther axis. The twelfth power leaves the inside almost
                    // untouched: 0.5 keeps 99.98 per cent of the height, 0.9 keeps 72, and 1 keeps
                    // none.
                    const float t = std::max(std::fabs(cx - fx) / cx, std::fabs(cy - fy) / cy);
                    f = 1.0f - std::pow(t, 12.0f);
                }
                const float g = (float)grid[3 * ((size_t)y * gx + x) + 1];
                const float s = ((g * k) * args.fHeightScale) * f;
                float Z = s;
                if (layer == 1)
                {
                    // Mode 1 follows the surface at distance bt but drops to a flat rim, mode 2 is
                    // a flat floor at -bt, and any other value follows the surface everywhere.
                    switch (args.iBaseMode)
                    {
                    case 1:
                    {
                        // The rim is at least the two outer rows and columns, and wider where bt
                        // spans more. With gx = 100 as the longer side, size 10 and bt 0.25,
                        // columns 0 to 2 and 98 to 99 belong to it.
                        const bool rim = x <= 1 || x >= gx - 2 || y <= 1 || y >= gy - 2 || size * fx / m <= bt ||
                                         ((float)(gx - x) * size) / m <= bt || size * fy / m <= bt ||
                                         ((float)(gy - y) * size) / m <= bt;
                        Z = rim ? -bt : s - bt;
                        break;
                    }
                    case 2: Z = -bt; break;
                    default: Z = s - bt; break;
                    }
                }
                Append(out, "%.4f %.4f %.4f,", (double)X, (double)Y, (double)Z);
                ++visited;
            }
            out.append('\n');
        }
    Line(out, "    ]");
    Line(out, "}");
    if (progress)
        progress(0.3f);

    // Faces.
    const std::vector<std::vector<SQuad>> groups = QuadGroups(gx, gy);
    int count = 0;
    Line(out, "coordIndex [");
    for (size_t gi = 0; gi < groups.size(); ++gi)
    {
        for (const SQuad& q : groups[gi])
        {
            // The -1 ends a face. The first surface quad of a 3 x 3 grid is written as "0 1 3 -1 1
            // 4 3 -1".
            Append(out, "%d %d %d -1 %d %d %d -1 ", q.a, q.b, q.c, q.b, q.e, q.c);
            count += 2;
        }
        out.append(gi + 1 == groups.size() ? "]\n" : "\n");
    }
    if (progress)
        progress(0.6f);

    // Texture coordinates, in the order of the points.
    Line(out, "texCoord TextureCoordinate {");
    Line(out, "point [");
    for (int layer = 0; layer < 2; ++layer)
        for (int y = 0; y < gy; ++y)
        {
            for (int x = 0; x < gx; ++x)
            {
                // Reduces to x / gx, so u stays below 1: with gx = 100 the last column gets 0.99.
                // v is turned round, because texture coordinates start at the bottom of the
                // picture. Both layers get the same values, so the walls continue the colours of
                // the edge.
                const float u = ((float)x / (float)(gx - 1)) * (1.0f - 1.0f / (float)gx);
                const float v = (1.0f - (float)y / (float)(gy - 1)) * (1.0f - 1.0f / (float)gy);
                Append(out, "%f %f,", (double)u, (double)v);
            }
            out.append('\n');
        }
    Line(out, " ]");
    Line(out, "}");
    if (progress)
        progress(0.85f);

    // Repeats the face list exactly, since a viewer pairs the two lists entry by entry. The commas
    // count as white space in VRML.
    out.append("texCoordIndex [ ");
    for (const std::vector<SQuad>& group : groups)
        for (const SQuad& q : group)
            Append(out, "%d %d %d -1, %d %d %d -1, ", q.a, q.b, q.c, q.b, q.e, q.c);
    Line(out, " ]");
    // Makes viewers draw both sides of each face; surface, lower layer and walls are not wound to
    // face outwards consistently.
    Line(out, " solid FALSE");
    Line(out, " }");
    Line(out, "}");
    if (triangles)
        *triangles = count;
    if (vertices)
        *vertices = visited;
    return out;
}

// The date is zero-padded, so names with the same program name sort by day. The colons are taken
// out of the time because Windows does not allow them in file names: 14:05:09 becomes 140509.
QString VrmlFolderName(const QString& programName, const QDateTime& when)
{
    const QDate date = when.date();
    return programName + QStringLiteral("_vrml_") +
           QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day()) + QLatin1Char('_') +
           when.time().toString(Qt::TextDate).remove(QLatin1Char(':'));
}

namespace
{
void PostVrmlProgress(float value)
{
    HDRProgressThread::AddMessage(uiVRML_CATEGORY, value);
}
}  // namespace

// Writes the texture, then the scene beside it; the name "texture.jpg" must match the url in
// VrmlScene. Returns the path of the scene, or an empty string after posting the error.
QString RunVrmlExport(const SVrmlJob& job)
{
    const RV_EngineRunLock lock;
    if (!QDir(job.sFolder).exists())
        QDir().mkpath(job.sFolder);
    HDRProgressThread::AddMessage(uiVRML_CATEGORY, 0.0f);
    // The scene is written even when its texture is not: it then names a
    // missing picture, which viewers show untextured.
    HDRMainWindowServices::SaveImageFile(job.sFolder + QStringLiteral("/texture.jpg"), job.pusResult, 95, false,
                                         job.iWidth, job.iHeight, QString(), nullptr, job.sSave);
    HDRProgressThread::AddMessage(uiVRML_CATEGORY, 0.05f);
    int triangles = 0, vertices = 0;
    const QByteArray scene =
        VrmlScene(job.vGrid, job.iColumns, job.iRows, job.sArgs, job.sVersionText, &triangles, &vertices, PostVrmlProgress);
    const QString path = job.sFolder + QStringLiteral("/vrml.wrl");
    // An empty scene never reaches the disk; it becomes a content error and takes the same path as
    // a failed write.
    const HDRSafeFile::SResult written = scene.isEmpty() ? HDRSafeFile::SResult::Failure(HDRSafeFile::iERROR_CONTENT)
                                                         : HDRSafeFile::WriteBytes(path, scene);
    if (!written)
    {
        PostFileError(uiVRML_CATEGORY, path, written.iError);
        return QString();
    }
    HDRProgressThread::AddMessage(uiVRML_CATEGORY, 1.0f);
    RV_Diag(RV_DIAG_INFO, "VRML Export - %d triganles / vertices %d\n", triangles, vertices);
    return path;
}
}  // namespace HDRSceneExport
