// The image file writer: every picture the program writes (results, frames,
// undo previews, exports, the batch's files) goes through here. The target
// path's ending chooses the format; the RGB16 image is converted to 8-bit,
// 16-bit or 32-bit float samples, the metadata of a source file (normally
// the master exposure) is copied into it with 300 dots per inch and the two
// program tags, an optional crop with caption is applied first, and the
// outcome goes to category 4 of the running progress display.
//
// Endings (in any case: "x.JPG" is a JPEG, "x.EXR" an OpenEXR file, each
// written under the name as typed; any other ending writes nothing, and
// SaveImageFile posts that no format knows it):
//   ".tif"   8-bit TIFF           ".tiff"  16-bit TIFF    ".hdr"   Radiance RGBE
//   ".pn8"   8-bit PNG (as .png)  ".png"   16-bit PNG     ".exr"   OpenEXR, half, uncompressed
//   ".jpg"   JPEG                 ".jp2"   JPEG 2000      ".tif32" float TIFF (as .tif)
//   ".jpeg"  JPEG                                         ".pfm"   portable float map
// ".pn8" and ".tif32" are replaced by ".png" and ".tif" at the end of the
// path only (in capitals for an ending typed in capitals); messages name the
// path as given.
//
// Files are written all or nothing (services/hdrsafefile.h): a temporary
// file in the target's folder, every write checked, synced, then renamed
// over the target. When anything fails (no space left, file too large, no
// permission, ...) the earlier file stays as it was, no temporary file is
// left, and "Dateifehler: <path> konnte nicht erstellt werden (<reason>)" is
// posted as an error with the progress at its end; the caller gets false.
//
// The writer reads no widgets: the settings window's file-format choices and
// the engine's preview-generation switch come in an SImageSaveSettings
// record; the 32-bit fresh merge reads the current exposure series, the
// preview-mode flag and the HDR operator dock's record. Safe on any thread
// under the rule that one calculation runs at a time (it releases the
// engine's scratch buffer).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <FreeImage.h>

#include "model/imagemetadata.h"
#include "services/hdrsafefile.h"

struct SCropData;
class CExposureSeries;

// What the writer reads of the settings window and the engine.
struct SImageSaveSettings
{
    int iJpegQuality = 95;       // the quality slider's value, used when the caller gives none
    bool bJpegOptimize = false;  // JPEG_OPTIMIZE
    bool bJpegProgressive = false;
    int iTiffCompression = 3;    // 0 none, 1 PackBits, 2 Deflate, 3 LZW, other: FreeImage's default
    int iPngCompression = 2;     // 0 none, 1 fastest, 2 default, 3 best, other: FreeImage's default
    bool bPngInterlaced = false;
    // The engine's preview-generation switch: 8-bit PNGs are then written
    // uncompressed and not interlaced.
    bool bPreviewGeneration = false;
    // The series a 32-bit file of the exposure stage is merged afresh from;
    // null: the given image is written. The caller names it (the main
    // window its current series); the current settings leave it null.
    CExposureSeries* pMergeSeries = nullptr;

    // The program's current settings (settings window record, engine switch).
    static SImageSaveSettings Current();
};

namespace HDRMainWindowServices
{
// Progress category of saving an image.
constexpr unsigned int uiSAVE_CATEGORY = 4;

// One row of the format table.
struct SImageFileFormat
{
    const char* pcEnding;       // ".tif", ".pn8", ...
    FREE_IMAGE_TYPE eType;      // bitmap type written
    int iBits;                  // 8, 16 or 32 (float)
    FREE_IMAGE_FORMAT eFormat;  // FreeImage format
    const char* pcReplacement;  // the ending written instead, or null
    const char* pcText;         // progress text behind the path
};
// The row whose ending the path has (in any case), or null.
const SImageFileFormat* ImageFileFormatForPath(const QString& path);
// Every ending the writer knows, in table order.
QStringList ImageFileEndings();
// The file actually written: the path with a ".pn8" or ".tif32" ending
// replaced (".PN8" by ".PNG", ".TIF32" by ".TIF").
QString ImageFileTarget(const QString& path, const SImageFileFormat& format);
// FreeImage save flags of a format. `quality` 1..99 is the JPEG quality;
// any other value takes the settings' quality.
int ImageFileSaveFlags(const SImageFileFormat& format, const SImageSaveSettings& settings, int quality);

// Writes an RGB16 image (width x height, top row first; never changed).
// `quality`: JPEG quality 1..99, other values take the settings' quality.
// `exposureStage`: the image is the series' merged image at the size of the
// current preview-mode flag; a 32-bit file is then merged afresh from the
// settings' merge series (without crop data). `metadataSource`: a file whose metadata,
// together with 300 dpi and the program tags, goes into the new file; empty:
// none of them. `crop`: crop selection and caption applied first (null:
// none). Returns true when the file was written; the outcome is posted to
// progress category 4 either way (an unknown ending too), and the reason of
// a failure (services/hdrsafefile.h) goes to *error when given.
bool SaveImageFile(const QString& path, const unsigned short* image, int quality, bool exposureStage, int width,
                   int height, const QString& metadataSource, const SCropData* crop,
                   const SImageSaveSettings& settings = SImageSaveSettings::Current(), int* error = nullptr);

// Writes a FIT_RGBF bitmap built by the caller (not changed, not unloaded) to
// a path ending in ".hdr", ".exr", ".tif32" (always LZW) or ".pfm"; no
// metadata, resolution or tags. Width and height are not used. True when
// the file was written; other endings write and post nothing.
bool SaveImageFileFromFiBitmap(const QString& path, int width, int height, FIBITMAP* bitmap);

// An ASCII tag (length and count include the terminating zero) under its key
// in the metadata model; nothing when the tag cannot be created.
void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value);
// The IPTC tags "OriginatingProgram" (the program's display name) and
// "ProgramVersion" (version and edition words).
void add_tags(FIBITMAP* bitmap);
// Both resolutions to dpi dots per inch (as dots per metre, truncated);
// nothing for a null bitmap.
void SetFreeImageDpi(FIBITMAP* bitmap, int dpi);

// Bare JPEG writers without metadata, settings or messages: only a path
// ending in ".jpg" (in any case) is written; quality is FreeImage's JPEG
// flags. A bare quality (0..127) is encoded in bands on the task pool
// (jpegbands.h: the pixels of FreeImage's file, with restart markers between
// the bands); other flags go to FreeImage's writer. True when written
// (atomically, like every writer here).
bool SaveJpgImageFileSimple(const QString& path, const unsigned short* rgb, int width, int height, int quality);
// The same into a caller-owned memory stream; `path` only for the ending
// test. True when written; false for a null stream.
bool SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path, const unsigned short* rgb, int width,
                                    int height, int quality);

// Writes an RGB16 buffer as a 16-bit TIFF to exactly `path` (whatever its
// ending), FreeImage's default compression, atomically; true when written.
// For tests and tools; no messages.
bool SaveTiff16ImageFile(const QString& path, const unsigned short* rgb, int width, int height);

// Loads the metadata source (the master picture); null when there is none or
// it cannot be read. Formats that can skip their pixels do.
FIBITMAP* LoadMetadataSource(const QString& path);

// Saves a bitmap to `path` all or nothing (services/hdrsafefile.h): a
// temporary file beside the target, every write checked (FreeImage's
// encoders report success after failed writes, so the stream's error
// decides), synced, renamed over the target, the folder synced; the target
// stays as it was on failure, and the result gives the reason. With
// `metadata` the file is encoded in memory first and libexiv2 adds the
// metadata there (a file it cannot tag is written untagged). beforeReplace,
// when given, gets the written temporary file before it replaces the target;
// it must still be a regular file then.
HDRSafeFile::SResult SaveBitmapAtomically(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags,
                                          const SImageMetadata* metadata = nullptr,
                                          const std::function<void(const QString&)>& beforeReplace = nullptr);
}  // namespace HDRMainWindowServices
