// The image file writer (see imagefilewriter.h).
#include "engine/core/RV_diagnostics.h"
#include "model/imagefilewriter.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_convert.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripelambda.h"
#include "engine/fusion/RV_fusion.h"
#include "model/cropdata.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/imagecropcaption.h"
#include "model/imagemetadata.h"
#include "model/jpegbands.h"
#include "model/ordereddither.h"
#include "model/tiffload.h"
#include "model/mainwindowservices.h"
#include "model/rawdevelopmentstate.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
#include "services/options.h"
#include "services/optionswindowstate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

SImageSaveSettings SImageSaveSettings::Current()
{
    const SOptionsWindowState& o = OptionsWindowState();
    SImageSaveSettings s;
    s.iJpegQuality = o.iJpegQuality;
    s.bJpegOptimize = o.bJpegOptimize;
    s.bJpegProgressive = o.bJpegProgressive;
    s.iTiffCompression = o.iTiffCompression;
    s.iPngCompression = o.iPngCompression;
    s.bPngInterlaced = o.bPngInterlaced;
    s.bPreviewGeneration = RV_UI_GetShowPreviewGenerationMode() != 0;
    return s;
}

namespace HDRMainWindowServices
{
namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("HDRMainWindow", text);
}

void Console(const QString& line)
{
    RV_Diag(RV_DIAG_INFO, "%s\n", line.toLocal8Bit().constData());
}

const SImageFileFormat asFORMATS[] = {
    {".tif", FIT_BITMAP, 8, FIF_TIFF, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .tif gespeichert.")},
    {".pn8", FIT_BITMAP, 8, FIF_PNG, ".png", QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .png gespeichert.")},
    {".jpg", FIT_BITMAP, 8, FIF_JPEG, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert.")},
    {".jpeg", FIT_BITMAP, 8, FIF_JPEG, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert.")},
    {".tiff", FIT_RGB16, 16, FIF_TIFF, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .tiff gespeichert.")},
    {".png", FIT_RGB16, 16, FIF_PNG, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .png gespeichert.")},
    {".jp2", FIT_RGB16, 16, FIF_JP2, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .jp2 gespeichert.")},
    {".hdr", FIT_RGBF, 32, FIF_HDR, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert.")},
    {".exr", FIT_RGBF, 32, FIF_EXR, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert.")},
    {".tif32", FIT_RGBF, 32, FIF_TIFF, ".tif", QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert.")},
    {".pfm", FIT_RGBF, 32, FIF_PFM, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert.")},
};

int TiffFlags(int index)
{
    switch (index)
    {
    case 0: return TIFF_NONE;
    case 1: return TIFF_PACKBITS;
    case 2: return TIFF_DEFLATE;
    case 3: return TIFF_LZW;
    default: return TIFF_DEFAULT;
    }
}

int PngFlags(int index, bool interlaced)
{
    int flags = 0;
    switch (index)
    {
    case 0: flags = PNG_Z_NO_COMPRESSION; break;
    case 1: flags = PNG_Z_BEST_SPEED; break;
    case 2: flags = PNG_Z_DEFAULT_COMPRESSION; break;
    case 3: flags = PNG_Z_BEST_COMPRESSION; break;
    default: flags = 0; break;
    }
    return interlaced ? flags | PNG_INTERLACED : flags;
}

// The failure of a save: the path as given, the reason, and the end of the
// save's progress (the bar does not stay where the writing stopped).
void PostFileError(const QString& path, int error)
{
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, HDRSafeFile::FileErrorText(path, error), 2, 1.0f);
}

void PostOutOfMemory()
{
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Arbeitsspeicher zum Speichern verfügbar.")), 2,
                                  1.0f);
}

// Fills an 8-bit (24-bit RGB, ordered dither) or RGB16 bitmap from an RGB16
// buffer, bottom scan line = last image row. With `progress` the share
// y / height * 0.5 is posted for every row that is a multiple of
// height / 20 + 1. The rows between two such posts are filled in stripes on
// the engine's task pool; every row depends on its source row alone.
void FillRows(FIBITMAP* bitmap, const unsigned short* rgb, int width, int height, int bits, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
    {
        const unsigned short* src = rgb + size_t(y) * size_t(width) * 3;
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        if (bits == 8)
        {
            const uint8_t* thresholds = OrderedDither().t[y & 15];
            for (int x = 0; x < width; ++x, src += 3, line += 3)
            {
                const int t = thresholds[x & 15];
                line[FI_RGBA_BLUE] = OrderedDithered(src[2], t);
                line[FI_RGBA_GREEN] = OrderedDithered(src[1], t);
                line[FI_RGBA_RED] = OrderedDithered(src[0], t);
            }
        }
        else
        {
            std::memcpy(line, src, size_t(width) * 3 * sizeof(unsigned short));
        }
    }
}

void FillBitmap(FIBITMAP* bitmap, const unsigned short* rgb, int width, int height, int bits, bool progress)
{
    const int step = height / 20 + 1;
    for (int y = 0; y < height; y += step)
    {
        if (progress)
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, float(y) / float(height) * 0.5f);
        const int rows = std::min(step, height - y);
        const int stripes =
            rv_stripes::stripeCount(size_t(rows) * size_t(std::max(width, 0)), size_t(1) << 16, rows, 16);
        rv_stripes::runStripes(rows, stripes, [&](int r0, int r1, int) {
            FillRows(bitmap, rgb, width, height, bits, y + r0, y + r1);
        });
    }
}

// Marks the picture as upright in the copied EXIF: the orientation tag
// becomes 1 in the main tags and in the raw EXIF block that the JPEG writer
// stores as it is (an "Exif\0\0"-prefixed TIFF structure; only a
// well-formed IFD0 entry of type SHORT is changed).
void MarkUpright(FIBITMAP* bitmap)
{
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", nullptr);
    FITAG* raw = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_RAW, bitmap, "ExifRaw", &raw) || !raw || !FreeImage_GetTagValue(raw))
        return;
    const BYTE* value = static_cast<const BYTE*>(FreeImage_GetTagValue(raw));
    std::vector<BYTE> data(value, value + FreeImage_GetTagLength(raw));
    size_t base = 0;
    if (data.size() >= 6 && std::memcmp(data.data(), "Exif\0\0", 6) == 0)
        base = 6;
    if (data.size() < base + 8)
        return;
    const bool little = data[base] == 'I' && data[base + 1] == 'I';
    if (!little && !(data[base] == 'M' && data[base + 1] == 'M'))
        return;
    auto read16 = [&](size_t at) {
        return little ? unsigned(data[at]) | unsigned(data[at + 1]) << 8 : unsigned(data[at]) << 8 | unsigned(data[at + 1]);
    };
    auto read32 = [&](size_t at) {
        return little ? read16(at) | read16(at + 2) << 16 : read16(at) << 16 | read16(at + 2);
    };
    const size_t ifd = base + size_t(read32(base + 4));
    if (ifd + 2 > data.size() || ifd < base + 8)
        return;
    const unsigned entries = read16(ifd);
    for (unsigned i = 0; i < entries; ++i)
    {
        const size_t entry = ifd + 2 + size_t(i) * 12;
        if (entry + 12 > data.size())
            return;
        if (read16(entry) != 0x0112)
            continue;
        if (read16(entry + 2) != 3 || read32(entry + 4) != 1)
            return;
        data[entry + 8] = little ? 1 : 0;
        data[entry + 9] = little ? 0 : 1;
        FITAG* copy = FreeImage_CloneTag(raw);
        if (!copy)
            return;
        FreeImage_SetTagValue(copy, data.data());
        FreeImage_SetMetadata(FIMD_EXIF_RAW, bitmap, FreeImage_GetTagKey(copy), copy);
        FreeImage_DeleteTag(copy);
        return;
    }
}

// The 32-bit merge of `series` into an RGBF bitmap of its size; false
// (nothing written into the bitmap) when there is no series or it cannot be
// merged. *outOfMemory tells whether the merge ran out of memory.
bool MergeSeriesAfresh(const CExposureSeries* series, FIBITMAP* bitmap, int width, int height, bool* outOfMemory)
{
    *outOfMemory = false;
    if (!series)
        return false;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    auto data = std::make_unique<RV_HDR_DATA>();
    std::memset(static_cast<void*>(data.get()), 0, sizeof(RV_HDR_DATA));
    data->width = int(preview ? series->m_uiWidthPrev : series->m_uiWidth);
    data->height = int(preview ? series->m_uiHeightPrev : series->m_uiHeight);
    if (data->width != width || data->height != height)
        return false;
    int n = 0;
    unsigned short* masterImage = nullptr;
    unsigned short* darkImage = nullptr;
    for (CExposure* exposure : series->m_vExposures)
    {
        if (!exposure->m_bActive || n >= RV_HDR_MAX_IMAGES)
            continue;
        data->images[n] = preview ? exposure->m_pusBufferPrev : exposure->m_pusBuffer;
        data->weights[n] = preview ? exposure->m_pusAWeightPrev : exposure->m_pusAWeight;
        data->ghosts[n] = reinterpret_cast<int16_t*>(preview ? exposure->m_pusMWeightPrev : exposure->m_pusMWeight);
        data->averages[n] = exposure->m_fAvgLuminance;
        if (!data->images[n] || !data->weights[n] || !data->ghosts[n])
            return false;
        if (exposure->m_bMaster)
            masterImage = data->images[n];
        if (exposure->m_fAvgLuminance < 0.5f)
            darkImage = data->images[n];
        ++n;
    }
    if (n == 0)
        return false;
    data->reference = masterImage ? masterImage : darkImage ? darkImage : data->images[n / 2];
    data->contrast = g_sHDROperatorDockState.m_fSigmoidSlider;
    data->bitmap = bitmap;
    const int result = RV_UI_calcHDRfusionIntegralf32toFiBitmap(data.get(), 0, data->height, uiSAVE_CATEGORY);
    *outOfMemory = result == -1;
    return result == 0;
}

// Writes `bitmap` in `format` to the target; posts the outcome for `path`
// (the reason of a failure also in *error, when given).
bool SaveAndReport(FIBITMAP* bitmap, const SImageFileFormat& format, const QString& path, int flags,
                   const SImageMetadata* metadata = nullptr, int* error = nullptr)
{
    const HDRSafeFile::SResult result =
        SaveBitmapAtomically(bitmap, format.eFormat, ImageFileTarget(path, format), flags, metadata);
    if (!result && error)
        *error = result.iError;
    if (result)
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Speichern erfolgreich")), 0, 1.0f);
    else
        PostFileError(path, result.iError);
    return result.Ok();
}

struct BitmapDeleter
{
    void operator()(FIBITMAP* b) const
    {
        if (b)
            FreeImage_Unload(b);
    }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// A bitmap whose pixels the writer fills completely. FreeImage would zero
// the pixels of a bitmap it allocates, and for a large picture touching
// fresh memory page by page costs more than converting and encoding it; so
// the pixels live in memory of our own, aligned to 2 MiB and advised for
// huge pages, which the conversion touches once. The header bitmap points
// at it and is unloaded before the memory is freed.
class CFilledBitmap
{
public:
    CFilledBitmap(FREE_IMAGE_TYPE type, int width, int height, int bpp)
    {
        if (width <= 0 || height <= 0)
            return;
        const size_t pitch = (size_t(width) * size_t(bpp) / 8 + 3) & ~size_t(3);
        const size_t bytes = pitch * size_t(height);
        constexpr size_t align = size_t(2) << 20;
        if (bytes / size_t(height) != pitch || bytes > SIZE_MAX - align || pitch > 0x7fffffffu)
            return;
        const size_t rounded = (bytes + align - 1) / align * align;
        m_pPixels = static_cast<BYTE*>(std::aligned_alloc(align, rounded));
        if (!m_pPixels)
            return;
#ifdef __linux__
        madvise(m_pPixels, rounded, MADV_HUGEPAGE);
#endif
        // Not copied: a header bitmap over our memory, scan lines bottom-up.
        m_pBitmap = FreeImage_ConvertFromRawBitsEx(FALSE, m_pPixels, type, width, height, int(pitch), unsigned(bpp),
                                                   FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE);
    }
    ~CFilledBitmap()
    {
        if (m_pBitmap)
            FreeImage_Unload(m_pBitmap);
        std::free(m_pPixels);
    }
    CFilledBitmap(const CFilledBitmap&) = delete;
    CFilledBitmap& operator=(const CFilledBitmap&) = delete;
    FIBITMAP* get() const { return m_pBitmap; }
    explicit operator bool() const { return m_pBitmap != nullptr; }

private:
    BYTE* m_pPixels = nullptr;
    FIBITMAP* m_pBitmap = nullptr;
};

// Resolution of every picture written with a metadata source.
constexpr int iSAVED_DPI = 300;

// The colour profile of the written pixels: the master's, which the pixels
// keep through merge and post-processing. None when the master has none,
// and none when the preparation converted the exposures into another
// working space, for which the master's profile no longer holds.
// libexiv2 reads the profile of every format; FreeImage's PNG reader keeps
// none, so its copy is only the fallback (camera RAW previews).
QByteArray PixelProfile(FIBITMAP* source, const QString& path)
{
    if (!source)
        return QByteArray();
    if (g_sRAWDevelopmentState.m_bColorspaceGroupBox && g_sRAWDevelopmentState.m_iColorspaceComboBox != 0)
        return QByteArray();
    const QByteArray read = ReadIccProfile(path);
    if (!read.isEmpty())
        return read;
    const FIICCPROFILE* icc = FreeImage_GetICCProfile(source);
    if (!icc || !icc->data || icc->size <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char*>(icc->data), int(icc->size));
}

int BitsPerPixel(const SImageFileFormat& format)
{
    return format.iBits == 8 ? 24 : format.iBits == 16 ? 48 : 96;
}
}  // namespace

// Loads the metadata source; null when there is none or it cannot be read.
// Only the metadata is needed, so formats that can skip their pixels do.
FIBITMAP* LoadMetadataSource(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const QByteArray file = FreeImagePath(path);
    const FREE_IMAGE_FORMAT fif = ReadableImageFormat(file);
    if (fif == FIF_UNKNOWN)
        return nullptr;
    int flags = fif == FIF_RAW ? RAW_PREVIEW : 0;
    if (FreeImage_FIFSupportsNoPixels(fif))
        flags |= FIF_LOAD_NOPIXELS;
    FIBITMAP* source = TiffLoad::Load(fif, file, flags);
    if (!source)
        return nullptr;
    Console(QStringLiteral("Load Master to CloneMetaData: ") + path);
    const FIICCPROFILE* icc = FreeImage_GetICCProfile(source);
    if (icc && icc->data)
        Console(QStringLiteral("ICC Profile in ") + path + QStringLiteral(" -> Size: ") + QString::number(icc->size));
    return source;
}

const SImageFileFormat* ImageFileFormatForPath(const QString& path)
{
    for (const SImageFileFormat& f : asFORMATS)
        if (path.endsWith(QLatin1String(f.pcEnding), Qt::CaseInsensitive))
            return &f;
    return nullptr;
}

QStringList ImageFileEndings()
{
    QStringList endings;
    for (const SImageFileFormat& f : asFORMATS)
        endings << QLatin1String(f.pcEnding);
    return endings;
}

QString ImageFileTarget(const QString& path, const SImageFileFormat& format)
{
    if (!format.pcReplacement)
        return path;
    // The written ending keeps the typed one's case: "x.TIF32" is written as "x.TIF".
    const int stem = path.size() - int(std::strlen(format.pcEnding));
    const QString typed = path.mid(stem);
    const QString replacement = QLatin1String(format.pcReplacement);
    return path.left(stem) + (typed == typed.toUpper() ? replacement.toUpper() : replacement);
}

int ImageFileSaveFlags(const SImageFileFormat& format, const SImageSaveSettings& settings, int quality)
{
    switch (format.eFormat)
    {
    case FIF_TIFF:
        return TiffFlags(settings.iTiffCompression);
    case FIF_PNG:
        if (format.iBits == 8 && settings.bPreviewGeneration)
            return PNG_Z_NO_COMPRESSION;
        return PngFlags(settings.iPngCompression, settings.bPngInterlaced);
    case FIF_JPEG:
    {
        int q = quality;
        if (q < 1 || q > 99)
            q = settings.iJpegQuality < 1 ? 1 : settings.iJpegQuality > 100 ? 100 : settings.iJpegQuality;
        if (settings.bJpegOptimize)
            q |= JPEG_OPTIMIZE;
        if (settings.bJpegProgressive)
            q |= JPEG_PROGRESSIVE;
        return q;
    }
    case FIF_EXR:
        return EXR_NONE;
    default:
        return 0;
    }
}

namespace
{
// FreeImage's input/output over a stdio stream (the safe file's).
unsigned DLL_CALLCONV StreamRead(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    return (unsigned)std::fread(buffer, size, count, static_cast<FILE*>(handle));
}
unsigned DLL_CALLCONV StreamWrite(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    return (unsigned)std::fwrite(buffer, size, count, static_cast<FILE*>(handle));
}
int DLL_CALLCONV StreamSeek(fi_handle handle, long offset, int origin)
{
    return std::fseek(static_cast<FILE*>(handle), offset, origin);
}
long DLL_CALLCONV StreamTell(fi_handle handle)
{
    return std::ftell(static_cast<FILE*>(handle));
}

// A file in memory that FreeImage writes (and reads back, as its TIFF
// writer does), so that libexiv2 can add the metadata before anything
// reaches the disk. Grows by half its size; a failed allocation fails the
// write.
struct SMemoryFile
{
    uint8_t* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    size_t position = 0;
    bool failed = false;

    explicit SMemoryFile(size_t expected)
    {
        Reserve(expected);
    }
    ~SMemoryFile() { std::free(data); }
    SMemoryFile(const SMemoryFile&) = delete;
    SMemoryFile& operator=(const SMemoryFile&) = delete;

    bool Reserve(size_t bytes)
    {
        if (bytes <= capacity)
            return true;
        void* grown = std::realloc(data, bytes);
        if (!grown)
            return false;
        data = static_cast<uint8_t*>(grown);
        capacity = bytes;
        return true;
    }
};

unsigned DLL_CALLCONV MemoryRead(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    SMemoryFile& m = *static_cast<SMemoryFile*>(handle);
    if (size == 0 || m.position >= m.size)
        return 0;
    const size_t items = std::min<size_t>(count, (m.size - m.position) / size);
    std::memcpy(buffer, m.data + m.position, items * size);
    m.position += items * size;
    return (unsigned)items;
}

unsigned DLL_CALLCONV MemoryWrite(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    SMemoryFile& m = *static_cast<SMemoryFile*>(handle);
    const size_t bytes = size_t(size) * size_t(count);
    if (m.failed || bytes == 0)
        return m.failed ? 0 : count;
    const size_t end = m.position + bytes;
    if (end > m.capacity && !m.Reserve(std::max(end, m.capacity + m.capacity / 2)))
    {
        m.failed = true;
        return 0;
    }
    // A seek beyond the end leaves a gap of zeros, as a file would.
    if (m.position > m.size)
        std::memset(m.data + m.size, 0, m.position - m.size);
    std::memcpy(m.data + m.position, buffer, bytes);
    m.position = end;
    m.size = std::max(m.size, end);
    return count;
}

int DLL_CALLCONV MemorySeek(fi_handle handle, long offset, int origin)
{
    SMemoryFile& m = *static_cast<SMemoryFile*>(handle);
    const long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? long(m.position) : long(m.size);
    if (offset < -base)
        return -1;
    m.position = size_t(base + offset);
    return 0;
}

long DLL_CALLCONV MemoryTell(fi_handle handle)
{
    return long(static_cast<SMemoryFile*>(handle)->position);
}

// The bytes a bitmap's pixels take, as a first guess of an encoded file's size.
size_t PixelBytes(FIBITMAP* bitmap)
{
    return size_t(FreeImage_GetPitch(bitmap)) * size_t(FreeImage_GetHeight(bitmap)) + (size_t(1) << 16);
}
}  // namespace

namespace
{
// JPEG flags that are a bare quality: FreeImage reads 1..127 as the quality
// (libjpeg takes 100 for more) and 0 as its default 75. Other flags (the
// named qualities, optimised or progressive coding, subsampling) are left to
// FreeImage's writer.
bool IsPlainQuality(int flags)
{
    return flags >= 0 && flags <= 0x7F;
}

// The plain JPEG that FreeImage's writer makes of the 8-bit picture for the
// plain quality flags, encoded in bands (see jpegbands.h) and handed to
// `write` in order; false when the picture cannot be encoded or written.
bool EncodePlainJpeg(const unsigned short* rgb, int width, int height, int quality, const JpegBytesSink& write)
{
    return EncodeJpegBands(rgb, width, height, quality == 0 ? 75 : std::min(quality, 100), write);
}
}  // namespace

HDRSafeFile::SResult SaveBitmapAtomically(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags,
                                          const SImageMetadata* metadata,
                                          const std::function<void(const QString&)>& beforeReplace)
{
    if (!bitmap)
        return HDRSafeFile::SResult::Failure(HDRSafeFile::iERROR_CONTENT);
    if (!metadata)
        return HDRSafeFile::WriteStream(
            path,
            [&](FILE* stream) {
                FreeImageIO io{StreamRead, StreamWrite, StreamSeek, StreamTell};
                return FreeImage_SaveToHandle(format, bitmap, &io, static_cast<fi_handle>(stream), flags) != 0;
            },
            beforeReplace);
    // The file is encoded and tagged in memory, then written as a whole: a
    // write that fails half-way never meets a file that libexiv2 rewrites.
    SMemoryFile memory(PixelBytes(bitmap));
    FreeImageIO io{MemoryRead, MemoryWrite, MemorySeek, MemoryTell};
    const bool encoded = FreeImage_SaveToHandle(format, bitmap, &io, static_cast<fi_handle>(&memory), flags) != 0;
    if (memory.failed)
        return HDRSafeFile::SResult::Failure(ENOMEM);
    if (!encoded || memory.size == 0)
        return HDRSafeFile::SResult::Failure(HDRSafeFile::iERROR_CONTENT);
    auto write = [&](const uint8_t* data, size_t size) {
        return HDRSafeFile::WriteStream(
            path, [data, size](FILE* stream) { return std::fwrite(data, 1, size, stream) == size; }, beforeReplace);
    };
    HDRSafeFile::SResult result;
    QString error;
    // A file that cannot be tagged keeps its pixels: it is written untagged.
    if (!TagImageInMemory(memory.data, memory.size, *metadata,
                          [&](const uint8_t* data, size_t size) { result = write(data, size); }, &error))
    {
        Console(QStringLiteral("No EXIF/IPTC written: ") + error);
        result = write(memory.data, memory.size);
    }
    return result;
}

void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value)
{
    if (!bitmap || !key || !value)
        return;
    FITAG* tag = FreeImage_CreateTag();
    if (!tag)
        return;
    const DWORD length = DWORD(std::strlen(value) + 1);
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagCount(tag, length);
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(model, bitmap, FreeImage_GetTagKey(tag), tag);
    FreeImage_DeleteTag(tag);
}

namespace
{
QByteArray programName()
{
    return QStringLiteral("%1").arg(QCoreApplication::translate("Program", "VERSION_NAME")).toLatin1();
}

QByteArray programVersion()
{
    return QStringLiteral("%1 %2")
        .arg(QCoreApplication::translate("Program", "V3.34.02375"),
             QCoreApplication::translate("Program", "VERSION_VIREO"))
        .toLatin1();
}
}  // namespace

void add_tags(FIBITMAP* bitmap)
{
    const QByteArray name = programName();
    const QByteArray version = programVersion();
    add_tag(FIMD_IPTC, bitmap, "OriginatingProgram", name.constData());
    add_tag(FIMD_IPTC, bitmap, "ProgramVersion", version.constData());
}

void SetFreeImageDpi(FIBITMAP* bitmap, int dpi)
{
    if (!bitmap)
        return;
    const unsigned int perMetre = (unsigned int)((float)dpi / 0.0254f);
    FreeImage_SetDotsPerMeterX(bitmap, perMetre);
    FreeImage_SetDotsPerMeterY(bitmap, perMetre);
}

bool SaveImageFile(const QString& path, const unsigned short* image, int quality, bool exposureStage, int width,
                   int height, const QString& metadataSource, const SCropData* crop,
                   const SImageSaveSettings& settings, int* error)
{
    const auto fail = [error](int reason) {
        if (error)
            *error = reason;
        return false;
    };
    RV_ClearBuffer();
    const SImageFileFormat* format = ImageFileFormatForPath(path);
    if (!format)
    {
        // No writer for this ending: nothing is written, and the user hears so.
        PostFileError(path, HDRSafeFile::iERROR_FORMAT);
        return fail(HDRSafeFile::iERROR_FORMAT);
    }

    SCroppedImage cropped;
    if (crop)
    {
        if (CropAndCaption(image, width, height, *crop, cropped))
        {
            image = cropped.pusImage;
            width = cropped.iWidth;
            height = cropped.iHeight;
        }
    }
    else
    {
        Console(QStringLiteral("CropData=NULL"));
    }

    const bool merge = format->iBits == 32 && exposureStage && !crop;
    if (width <= 0 || height <= 0 || (!image && !merge))
    {
        PostFileError(path, HDRSafeFile::iERROR_CONTENT);
        return fail(HDRSafeFile::iERROR_CONTENT);
    }
    BitmapPtr source(LoadMetadataSource(metadataSource));

    CFilledBitmap bitmap(format->eType, width, height, BitsPerPixel(*format));
    if (!bitmap)
    {
        PostOutOfMemory();
        return fail(ENOMEM);
    }

    if (format->iBits == 32)
    {
        bool merged = false;
        if (merge)
        {
            bool outOfMemory = false;
            merged = MergeSeriesAfresh(settings.pMergeSeries, bitmap.get(), width, height, &outOfMemory);
            if (outOfMemory)
            {
                PostOutOfMemory();
                return fail(ENOMEM);
            }
        }
        // Without a series to merge the image itself is written.
        if (!merged && (!image || RV_own_FreeImage_torgbf(width, height, bitmap.get(), image) != 0))
        {
            PostFileError(path, HDRSafeFile::iERROR_CONTENT);
            return fail(HDRSafeFile::iERROR_CONTENT);
        }
    }
    else
    {
        FillBitmap(bitmap.get(), image, width, height, format->iBits, true);
    }

    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, path + QLatin1Char(' ') + Tr(format->pcText), 0, 0.5f);
    const QByteArray profile = format->iBits == 32 ? QByteArray() : PixelProfile(source.get(), metadataSource);
    if (!profile.isEmpty())
        FreeImage_CreateICCProfile(bitmap.get(), const_cast<char*>(profile.constData()), long(profile.size()));
    if (source)
    {
        FreeImage_CloneMetadata(bitmap.get(), source.get());
        // The loader has turned the pictures upright by this tag already.
        if (g_sRAWDevelopmentState.m_bOrientationCheckBox)
            MarkUpright(bitmap.get());
        SetFreeImageDpi(bitmap.get(), iSAVED_DPI);
        add_tags(bitmap.get());
        // FreeImage's TIFF writer stores the IPTC record cut to a quarter of
        // its length, and its reader then reads beyond that stump: TIFF files
        // get no IPTC record.
        if (format->eFormat == FIF_TIFF)
            FreeImage_SetMetadata(FIMD_IPTC, bitmap.get(), nullptr, nullptr);
        // Its TIFF writer looks every EXIF tag up in libtiff's table, which
        // lacks most of them, and libtiff prints an error line on the
        // console for each. libexiv2 writes the EXIF of TIFF files below;
        // FreeImage writes only the tags of the picture itself.
        if (format->eFormat == FIF_TIFF)
            for (FREE_IMAGE_MDMODEL model : {FIMD_EXIF_MAIN, FIMD_EXIF_EXIF, FIMD_EXIF_GPS, FIMD_EXIF_MAKERNOTE,
                                             FIMD_EXIF_INTEROP})
                FreeImage_SetMetadata(model, bitmap.get(), nullptr, nullptr);
    }
    // FreeImage's TIFF, PNG and JPEG 2000 writers leave the camera EXIF and
    // the IPTC tags out, the JPEG 2000 writer the profile too, and the JPEG
    // writer keeps the camera's resolution and colour space tags: libexiv2
    // completes the encoded file before it is written. A file it cannot tag
    // keeps its pixels.
    SImageMetadata metadata;
    const bool tagged = source && ImageMetadataWritable(format->eFormat);
    if (tagged)
    {
        metadata.sSourcePath = metadataSource;
        metadata.bUpright = g_sRAWDevelopmentState.m_bOrientationCheckBox;
        metadata.iWidth = width;
        metadata.iHeight = height;
        metadata.program = programName();
        metadata.version = programVersion();
        metadata.iDpi = iSAVED_DPI;
        metadata.iccProfile = profile;
    }
    return SaveAndReport(bitmap.get(), *format, path, ImageFileSaveFlags(*format, settings, quality),
                         tagged ? &metadata : nullptr, error);
}

bool SaveImageFileFromFiBitmap(const QString& path, int width, int height, FIBITMAP* bitmap)
{
    (void)width;
    (void)height;
    RV_ClearBuffer();
    const SImageFileFormat* format = ImageFileFormatForPath(path);
    if (!format || format->iBits != 32)
        return false;
    if (!bitmap)
    {
        PostOutOfMemory();
        return false;
    }
    // Only float RGB bitmaps are what the float formats expect.
    if (FreeImage_GetImageType(bitmap) != FIT_RGBF)
    {
        PostFileError(path, HDRSafeFile::iERROR_CONTENT);
        return false;
    }
    Console(QStringLiteral("Saving ") + path);
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, path + QLatin1Char(' ') + Tr(format->pcText), 0, 0.5f);
    const int flags = format->eFormat == FIF_TIFF ? TIFF_LZW : format->eFormat == FIF_EXR ? EXR_NONE : 0;
    return SaveAndReport(bitmap, *format, path, flags);
}

FIBITMAP* CreateBitmapFromRGB16(const unsigned short* rgb, int width, int height, int bits)
{
    if (!rgb || width <= 0 || height <= 0)
        return nullptr;
    FIBITMAP* bitmap = bits == 8 ? FreeImage_AllocateT(FIT_BITMAP, width, height, 24)
                                 : FreeImage_AllocateT(FIT_RGB16, width, height);
    if (bitmap)
        FillBitmap(bitmap, rgb, width, height, bits == 8 ? 8 : 16, false);
    return bitmap;
}

bool SaveJpgImageFileSimple(const QString& path, const unsigned short* rgb, int width, int height, int quality)
{
    if (!path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || !rgb)
        return false;
    if (!IsPlainQuality(quality))
    {
        CFilledBitmap bitmap(FIT_BITMAP, width, height, 24);
        if (!bitmap)
            return false;
        FillBitmap(bitmap.get(), rgb, width, height, 8, false);
        return SaveBitmapAtomically(bitmap.get(), FIF_JPEG, path, quality).Ok();
    }
    // A picture that cannot be encoded is refused before any file is made.
    if (width <= 0 || height <= 0 || width > iJPEG_MAX_DIMENSION || height > iJPEG_MAX_DIMENSION)
        return false;
    return HDRSafeFile::WriteStream(path, [&](FILE* stream) {
               return EncodePlainJpeg(rgb, width, height, quality, [stream](const uint8_t* data, size_t size) {
                   return std::fwrite(data, 1, size, stream) == size;
               });
           }).Ok();
}

bool SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path, const unsigned short* rgb, int width,
                                    int height, int quality)
{
    if (!memory || !path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || !rgb)
        return false;
    if (!IsPlainQuality(quality))
    {
        BitmapPtr bitmap(CreateBitmapFromRGB16(rgb, width, height, 8));
        return bitmap && FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), memory, quality) != 0;
    }
    return EncodePlainJpeg(rgb, width, height, quality, [memory](const uint8_t* data, size_t size) {
        return FreeImage_WriteMemory(const_cast<uint8_t*>(data), 1, unsigned(size), memory) == unsigned(size);
    });
}

bool SaveTiff16ImageFile(const QString& path, const unsigned short* rgb, int width, int height)
{
    if (!rgb)
        return false;
    CFilledBitmap bitmap(FIT_RGB16, width, height, 48);
    if (!bitmap)
        return false;
    FillBitmap(bitmap.get(), rgb, width, height, 16, false);
    return SaveBitmapAtomically(bitmap.get(), FIF_TIFF, path, TIFF_DEFAULT).Ok();
}
}  // namespace HDRMainWindowServices
