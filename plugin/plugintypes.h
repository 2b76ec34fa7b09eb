// The export plug-in's state block, its one exception and its result codes.
//
// The host keeps the state block (SGlobals) in a handle between calls; the
// plug-in throws EError by value when an argument guard trips, and the entry
// point turns it into the code -1715.
#pragma once

#include "plugin/hostinterface.h"

#include <cstdint>

class IConvertBuffer;

// The only exception of the plug-in, thrown by value.
enum EError : int16_t
{
    eErrBadArgument = -1715  // a null pointer, an empty string, an index outside its buffer, an unused converter
};

// Result codes the host sees.
namespace PluginResult
{
constexpr int16_t iNO_ERROR = 0;
constexpr int16_t iBAD_PARAMETER = -50;
constexpr int16_t iWRITE_ERROR = -20;
constexpr int16_t iFILE_OPEN_ERROR = -23;
constexpr int16_t iOUT_OF_MEMORY = -108;
constexpr int16_t iCANCELLED = -128;
constexpr int16_t iBAD_ARGUMENT = -1715;
constexpr int16_t iUNSUPPORTED_MODE = -30201;
constexpr int16_t iNOT_STARTED = -30901;
}  // namespace PluginResult

// The plug-in's state between calls.
struct SGlobals
{
    int16_t* pResult;                // the host's result word of the current call
    ExportRecord* pRecord;           // the parameter block of the current call
    int32_t iFile;                   // the open export file; -1 when none is open
    IConvertBuffer* pConvertBuffer;  // the converter of the running export; null when none exists
    char acPath[256];                // the export file's full path, zero-terminated
};

// First values of a new block: result 0, no file, no converter, path zeroed.
void CB_InitGlobals(void* globals);
