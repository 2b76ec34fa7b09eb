// Export of the host's image to one file the application opens: a binary
// PPM with 16-bit samples for 8- and 16-bit images, a PFM with 32-bit float
// samples for 32-bit images.
//
// PPM: "P6\n<width>\n<height>\n65535\n", then the rows top first, each pixel
// red, green, blue as unsigned 16-bit, most significant byte first.
// PFM: "PF\n<width>\n<height>\n-1.0000\n", then the rows top first (not bottom
// first), each pixel red, green, blue as 32-bit floats, least significant
// byte first, the host's values unchanged.
//
// The export folder is "HDRTessalyImport" in the user's private temporary
// folder; each export empties it of the previous export's file first. The
// file name comes from the document name: the part after the last "/", cut
// at its last ".", every byte outside "a-zA-Z0-9+-()_" made "_", then
// ".ppm" or ".pfm". The pixels are asked for row by row in chunks of at
// most GetMaxPixel() pixels, converted and written one chunk at a time.
#pragma once

#include "plugin/convertbuffer.h"
#include "plugin/hostinterface.h"
#include "plugin/plugintypes.h"

#include <string>

namespace _exp
{
// One request to the host: a rectangle (right and bottom exclusive) and the
// first and last plane to deliver.
struct SExportRegion
{
    VRect rect = {0, 0, 0, 0};
    int16_t loPlane = 0;
    int16_t hiPlane = 0;
    unsigned GetNumPixel() const
    {
        return rect.left >= 0 && rect.right >= 0 && rect.left < rect.right ? unsigned(rect.right - rect.left) : 0u;
    }
};

constexpr const char* pcEXPORT_FOLDER = "HDRTessalyImport";

bool IsRGBMode(const ExportRecord* record);
bool IsGrayMode(const ExportRecord* record);
// 1..3 RGB 8/16/32-bit, 4..6 grey 8/16/32-bit, 0 unsupported.
unsigned GetInputMode(const ExportRecord* record);
// 1 8-bit, 2 16-bit, 3 float, 0 unsupported.
unsigned GetInputDepth(const ExportRecord* record);
// 1 PPM, 2 PFM, 0 none.
unsigned GetExportMode(const ExportRecord* record);
EInputFormat GetInputFormat(const ExportRecord* record);

bool GetExportFolder(std::string& folder, unsigned char clean);
bool GetExportFilename(ExportRecord* record, std::string& name);

int16_t OpenExportFile(SGlobals* globals);
int16_t CloseExportFile(SGlobals* globals);
int16_t WriteToExportFile(const SGlobals* globals, const void* data, unsigned length);

int16_t WriteHeaderLine(const SGlobals* globals, const char* text);
template <typename T>
int16_t WriteHeaderLine(const SGlobals* globals, const char* format, T value);
int16_t WritePPMHeader(const SGlobals* globals);
int16_t WritePFMHeader(const SGlobals* globals);
int16_t WriteImageHeader(const SGlobals* globals);

IConvertBuffer* CreateBuffer(const ExportRecord* record);
void DestroyBuffer(IConvertBuffer*& buffer);

int16_t FetchData(SGlobals* globals, const SExportRegion* region, void** data, unsigned* length);
int16_t ConvertData(SGlobals* globals, void** data, unsigned* length, unsigned pixels);
int16_t CheckAbort(const ExportRecord* record);

int16_t ExportImage(SGlobals* globals);
}  // namespace _exp
