/*
 * Writes the host's image as PPM or PFM, row by row, each row in chunks that the converter can
 * hold. The record's image mode, depth and plane count give one input mode number, from which
 * converter, header and file extension follow. ExportImage runs the loop of fetching, converting,
 * writing and asking for a cancel, and the first non-zero code ends it. It expects the file to be
 * open already, with the handle in the shared globals, and leaves it open. Broken preconditions
 * throw, while failed host and file calls come back as codes.
 */
#include "plugin/exportwriter.h"

#include "plugin/hostkit.h"
#include "plugin/pluginhelpers.h"

#include <new>

namespace
{
// Throws the same value as the converters, so one handler catches both.
void Guard(bool ok)
{
    if (!ok)
        throw eErrBadArgument;
}

bool OneOf(int16_t v, int16_t a, int16_t b, int16_t c)
{
    return v == a || v == b || v == c;
}
}  // namespace

bool _exp::IsRGBMode(const ExportRecord* record)
{
    Guard(record);
    // ConvertRGB reads three samples per pixel, so fewer planes are refused; extra ones are
    // accepted and later dropped.
    return OneOf(record->imageMode, 3, 11, 16) && record->planes >= 3;
}

bool _exp::IsGrayMode(const ExportRecord* record)
{
    Guard(record);
    return OneOf(record->imageMode, 1, 10, 17) && record->planes >= 1;
}

// Packs colour and depth into one number: 1 to 3 for RGB and 4 to 6 for grey, each in the order 8,
// 16, 32 bits, and 0 for unsupported. Grey at 16 bits gives 3 + 2 = 5. The functions below unpack
// it by arithmetic, so the order must not change.
unsigned _exp::GetInputMode(const ExportRecord* record)
{
    Guard(record);
    unsigned depthRow = 0;
    switch (record->depth)
    {
    case 8: depthRow = 1; break;
    case 16: depthRow = 2; break;
    case 32: depthRow = 3; break;
    default: return 0;
    }
    if (IsRGBMode(record))
        return depthRow;
    if (IsGrayMode(record))
        return 3 + depthRow;
    return 0;
}

unsigned _exp::GetInputDepth(const ExportRecord* record)
{
    const unsigned mode = GetInputMode(record);
    // Mode 5 gives (5 - 1) % 3 + 1 = 2, the 16-bit row. Zero is handled apart because 0 - 1 wraps
    // in unsigned arithmetic and would come out as 1, a valid depth.
    return mode == 0 ? 0 : (mode - 1) % 3 + 1;
}

unsigned _exp::GetExportMode(const ExportRecord* record)
{
    const unsigned depth = GetInputDepth(record);
    // Depth rows 1 and 2 both become PPM (1), as 8-bit samples are widened to 16; only float
    // becomes PFM (2).
    return depth == 0 ? 0 : (depth == 3 ? 2 : 1);
}

EInputFormat _exp::GetInputFormat(const ExportRecord* record)
{
    const unsigned mode = GetInputMode(record);
    return mode == 0 ? eInputNone : (mode <= 3 ? eInputRGB : eInputGray);
}

// The result is filled in only on success and is empty after any failure.
bool _exp::GetExportFolder(std::string& folder, unsigned char clean)
{
    folder.clear();
    std::string temp;
    if (!_sys::GetTempFolder(temp))
        return false;
    const std::string path = _hlp::CreatePath(temp, pcEXPORT_FOLDER);
    if (_sys::PathExists(path))
    {
        // A link or someone else's folder in our place is not written into;
        // our own folder is closed to others if it was not.
        if (!_sys::MakePrivate(path))
            return false;
        // Comes after MakePrivate, so a folder that was refused is not cleaned.
        if (clean)
            _sys::CleanFolder(path);
        folder = path;
        return true;
    }
    if (!_sys::CreateFolder(path))
        return false;
    folder = path;
    return true;
}

bool _exp::GetExportFilename(ExportRecord* record, std::string& name)
{
    Guard(record);
    name.clear();
    const unsigned mode = GetExportMode(record);
    if (mode == 0)
        return false;
    // The first byte of filename is the length and the text starts at the second, so no closing
    // NUL is needed.
    std::string document(reinterpret_cast<const char*>(record->filename + 1), record->filename[0]);
    const size_t slash = document.rfind('/');
    if (slash != std::string::npos)
        document = document.substr(slash + 1);
    const size_t dot = document.rfind('.');
    // Only the last extension goes: "scan.v2.tif" becomes "scan.v2".
    if (dot != std::string::npos)
        document = document.substr(0, dot);
    document = _hlp::RemoveIllegalChars(document);
    if (document.empty())
        return false;
    name = document + (mode == 2 ? ".pfm" : ".ppm");
    return true;
}

int16_t _exp::OpenExportFile(SGlobals* globals)
{
    Guard(globals);
    // Drops any handle of an earlier export before the new open is tried.
    globals->iFile = -1;
    return _sys::OpenFile(globals->iFile, globals->acPath, true, true) ? PluginResult::iNO_ERROR
                                                                      : PluginResult::iFILE_OPEN_ERROR;
}

int16_t _exp::CloseExportFile(SGlobals* globals)
{
    Guard(globals);
    return _sys::CloseFile(globals->iFile) ? PluginResult::iNO_ERROR : PluginResult::iBAD_PARAMETER;
}

int16_t _exp::WriteToExportFile(const SGlobals* globals, const void* data, unsigned length)
{
    Guard(globals);
    return _sys::WriteFile(globals->iFile, data, length) ? PluginResult::iNO_ERROR : PluginResult::iWRITE_ERROR;
}

int16_t _exp::WriteHeaderLine(const SGlobals* globals, const char* text)
{
    Guard(globals && text);
    return WriteToExportFile(globals, text, _hlp::StrGetLen(text));
}

template <typename T>
int16_t _exp::WriteHeaderLine(const SGlobals* globals, const char* format, T value)
{
    Guard(globals && format);
    char line[33];
    _hlp::StrPrintF(line, sizeof(line), format, value);
    const unsigned length = _hlp::StrGetLen(line);
    // With 30 characters the newline lands at index 30 and the NUL at 31, inside the 33 bytes;
    // longer text is refused.
    if (length > 30)
        return PluginResult::iBAD_PARAMETER;
    line[length] = '\n';
    line[length + 1] = 0;
    // Two arguments select the plain overload, which writes the line without formatting it again.
    return WriteHeaderLine(globals, line);
}
// The template body is visible only here, so other files can link only against the types
// instantiated here; a new value type needs its own line.
template int16_t _exp::WriteHeaderLine<long>(const SGlobals*, const char*, long);
template int16_t _exp::WriteHeaderLine<const char*>(const SGlobals*, const char*, const char*);

namespace
{
// Writes four lines; a 640 x 480 PPM gets P6, 640, 480 and 65535. With numeric set, fourth is not
// read and may be null. A failed line stops the rest, and its code is returned.
int16_t WriteHeader(const SGlobals* globals, const char* magic, const char* fourth, bool numeric)
{
    const ExportRecord* record = globals->pRecord;
    int16_t code = _exp::WriteHeaderLine<const char*>(globals, "%s", magic);
    if (code == 0)
        code = _exp::WriteHeaderLine<long>(globals, "%li", (long)record->imageSize32.h);
    if (code == 0)
        code = _exp::WriteHeaderLine<long>(globals, "%li", (long)record->imageSize32.v);
    if (code == 0)
        code = numeric ? _exp::WriteHeaderLine<long>(globals, "%li", 65535L)
                       : _exp::WriteHeaderLine<const char*>(globals, "%s", fourth);
    return code;
}
}  // namespace

int16_t _exp::WritePPMHeader(const SGlobals* globals)
{
    Guard(globals && globals->pRecord);
    return WriteHeader(globals, "P6", nullptr, true);
}

int16_t _exp::WritePFMHeader(const SGlobals* globals)
{
    Guard(globals && globals->pRecord);
    // The minus sign marks the samples as little-endian, which is how the float converter leaves
    // them.
    return WriteHeader(globals, "PF", "-1.0000", false);
}

int16_t _exp::WriteImageHeader(const SGlobals* globals)
{
    Guard(globals && globals->pRecord);
    switch (GetExportMode(globals->pRecord))
    {
    case 1: return WritePPMHeader(globals);
    case 2: return WritePFMHeader(globals);
    default: return PluginResult::iBAD_PARAMETER;
    }
}

IConvertBuffer* _exp::CreateBuffer(const ExportRecord* record)
{
    // A failed allocation gives null just as an unsupported depth does, so the caller needs one
    // test. The buffers lie inside the object: the float converter takes 2 x 30000 x 4 = 240000
    // bytes, too much to place lightly on a stack.
    switch (GetInputDepth(record))
    {
    case 1: return new (std::nothrow) CConvertBuffer<unsigned short, unsigned char>();
    case 2: return new (std::nothrow) CConvertBuffer<unsigned short, unsigned short>();
    case 3: return new (std::nothrow) CConvertBuffer<float, float>();
    default: return nullptr;
    }
}

// Takes the pointer by reference and clears it, so a second call deletes null and does nothing.
void _exp::DestroyBuffer(IConvertBuffer*& buffer)
{
    delete buffer;
    buffer = nullptr;
}

int16_t _exp::FetchData(SGlobals* globals, const SExportRegion* region, void** data, unsigned* length)
{
    Guard(globals && globals->pRecord && region && data && length);
    *data = nullptr;
    *length = 0;
    ExportRecord* record = globals->pRecord;
    if (!HostKit::WarnHostAdvanceStateAvailable(record))
        return PluginResult::iBAD_PARAMETER;
    // The request travels in the record itself: rectangle and planes must be set before
    // advanceState, and data and rowBytes are read only after it succeeds. One rowBytes is the
    // whole length because ExportImage asks for regions one row high.
    record->theRect32 = region->rect;
    record->loPlane = region->loPlane;
    record->hiPlane = region->hiPlane;
    const int16_t code = record->advanceState();
    if (code == 0)
    {
        *data = record->data;
        *length = record->rowBytes > 0 ? unsigned(record->rowBytes) : 0u;
    }
    return code;
}

// The data and length arguments serve both ways: the host's pixels go in, and the converter's own
// output buffer comes out, to be written before the next chunk overwrites it. For 100 RGB pixels
// of 8 bits, 300 bytes become 600.
int16_t _exp::ConvertData(SGlobals* globals, void** data, unsigned* length, unsigned pixels)
{
    Guard(globals && globals->pConvertBuffer && data && length);
    IConvertBuffer* buffer = globals->pConvertBuffer;
    if (!buffer->SetData(*data, *length, pixels) || !buffer->ConvertData(pixels) ||
        !buffer->GetData(data, length, pixels))
        return PluginResult::iBAD_PARAMETER;
    return PluginResult::iNO_ERROR;
}

int16_t _exp::CheckAbort(const ExportRecord* record)
{
    Guard(record);
    // Without an abortProc the export cannot be cancelled.
    return record->abortProc && record->abortProc() ? PluginResult::iCANCELLED : PluginResult::iNO_ERROR;
}

int16_t _exp::ExportImage(SGlobals* globals)
{
    Guard(globals && globals->pRecord);
    ExportRecord* record = globals->pRecord;
    int16_t code = PluginResult::iBAD_PARAMETER;
    globals->pConvertBuffer = CreateBuffer(record);
    if (!globals->pConvertBuffer)
        return code;
    // Negative sizes are raised to 0 before the cast, which would turn them into huge unsigned
    // numbers.
    const unsigned planes = (unsigned)_hlp::MathMax<int16_t>(record->planes, 0);
    const unsigned width = (unsigned)_hlp::MathMax<int32_t>(record->imageSize32.h, 0);
    const unsigned height = (unsigned)_hlp::MathMax<int32_t>(record->imageSize32.v, 0);
    unsigned m = 0;
    // The order matters: GetMaxPixel throws before Create has succeeded, and the header comes last
    // so that an unusable converter leaves the file untouched. If either of the first two fails,
    // code still holds iBAD_PARAMETER.
    if (globals->pConvertBuffer->Create(GetInputFormat(record), planes) &&
        (m = globals->pConvertBuffer->GetMaxPixel()) != 0 && (code = WriteImageHeader(globals)) == 0)
    {
        // Rounded up for a shorter last chunk: a width of 25000 with m = 10000 gives 3 chunks,
        // starting at 0, 10000 and 20000, the last cut to end at 25000.
        const unsigned chunks = width / m + (width % m ? 1 : 0);
        unsigned i = 0;
        do
        {
            unsigned j = 0;
            do
            {
                SExportRegion region;
                region.rect.top = (int32_t)i;
                region.rect.bottom = (int32_t)i + 1;
                region.rect.left = (int32_t)(j * m);
                region.rect.right = (int32_t)_hlp::MathMin((j + 1) * m, width);
                region.loPlane = 0;
                // The upper plane is included, so four planes are asked for as 0 to 3.
                region.hiPlane = (int16_t)_hlp::MathMax<int>(int(planes) - 1, 0);
                void* data = nullptr;
                unsigned length = 0;
                code = FetchData(globals, &region, &data, &length);
                if (code == 0)
                    code = ConvertData(globals, &data, &length, region.GetNumPixel());
                if (code == 0)
                    code = WriteToExportFile(globals, data, length);
                // Asked after each chunk, so a cancel can stop in the middle of a row and leave a
                // partly written file.
                if (code == 0)
                    code = CheckAbort(record);
            } while (code == 0 && ++j < chunks);
            // Also reported for a row that failed or was cancelled.
            if (record->progressProc)
                record->progressProc((int32_t)i, (int32_t)height);
        } while (code == 0 && ++i < height);
    }
    DestroyBuffer(globals->pConvertBuffer);
    return code;
}
