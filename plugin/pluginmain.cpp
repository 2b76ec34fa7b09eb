// The export plug-in's entry point: the host calls PluginMain once for each
// step of an export (selector 4 prepare, 1 start, 3 finish; 0 shows the
// about box). All the work happens in start: choose the file, write it,
// start the application on it.
//
// The state block lives in a handle of the host between calls. The first
// failing step's code is the one the host sees (CheckStore); an EError
// thrown anywhere ends the call with -1715 after the open file is closed
// (and removed: it is incomplete) and the converter destroyed. A failed or
// cancelled export removes its partial file and starts nothing.
#include "plugin/pluginmain.h"

#include "plugin/exportwriter.h"
#include "plugin/hostinterface.h"
#include "plugin/hostkit.h"
#include "plugin/pluginhelpers.h"
#include "plugin/plugintypes.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const char* const pcABOUT_TITLE = "HDRTessalyImport";
const char* const pcABOUT_TEXT =
    "HDRTessalyImport\n\nHands the current image to HDR Tessaly 3: 8- and 16-bit images as 16-bit PPM, "
    "32-bit images as PFM.";

void Guard(bool ok)
{
    if (!ok)
        throw eErrBadArgument;
}

// Stores a non-zero code in the host's result word unless an earlier step
// of the call stored one; true for 0.
bool CheckStore(SGlobals* globals, int16_t code)
{
    Guard(globals);
    if (code == 0)
        return true;
    if (globals->pResult && *globals->pResult == 0)
        *globals->pResult = code;
    return false;
}

int16_t SetExportFinished(SGlobals* globals)
{
    if (!globals || !globals->pRecord)
        return PluginResult::iBAD_PARAMETER;
    _hlp::SetRect(globals->pRecord->theRect32, 0, 0, 0, 0);
    return PluginResult::iNO_ERROR;
}

int16_t CheckMode(const ExportRecord* record)
{
    return _exp::GetInputMode(record) == 0 ? PluginResult::iUNSUPPORTED_MODE : PluginResult::iNO_ERROR;
}

int16_t CheckEnvironment(const ExportRecord* record)
{
    Guard(record);
    if (record->HostSupports32BitCoordinates != 1)
        return PluginResult::iBAD_PARAMETER;
    return CheckMode(record);
}

void DoPrepare(SGlobals* globals)
{
    ExportRecord* record = globals->pRecord;
    if (!CheckStore(globals, CheckEnvironment(record)))
        return;
    record->maxData = _hlp::MathMin<int32_t>(record->maxData, 0x80000);
    record->PluginUsing32BitCoordinates = 1;
}

int16_t SetExportFile(SGlobals* globals)
{
    std::memset(globals->acPath, 0, sizeof(globals->acPath));
    std::string folder, name;
    if (!_exp::GetExportFolder(folder, 1) || !_exp::GetExportFilename(globals->pRecord, name))
        return PluginResult::iBAD_PARAMETER;
    _hlp::StrCopy(globals->acPath, sizeof(globals->acPath), _hlp::CreatePath(folder, name).c_str());
    return PluginResult::iNO_ERROR;
}

void DoStart(SGlobals* globals)
{
    if (CheckStore(globals, SetExportFile(globals)) && CheckStore(globals, _exp::OpenExportFile(globals)))
    {
        const bool exported = CheckStore(globals, _exp::ExportImage(globals));
        const bool closed = CheckStore(globals, _exp::CloseExportFile(globals));
        if (exported && closed)
            CheckStore(globals, _sys::StartApplication(globals->acPath));
        else
            _sys::RemoveFile(globals->acPath);  // incomplete: the application never sees it
    }
    SetExportFinished(globals);
}

// After an exception: an open (so incomplete) file is closed and removed,
// the converter destroyed, and the host asked for nothing more.
void CleanUpAfterError(SGlobals* globals, ExportRecord* record) noexcept
{
    if (!globals)
        return;
    if (globals->iFile != -1)
    {
        _sys::CloseFile(globals->iFile);
        if (globals->acPath[0])
            std::remove(globals->acPath);
    }
    _exp::DestroyBuffer(globals->pConvertBuffer);
    _hlp::SetRect(record->theRect32, 0, 0, 0, 0);
}

void DoContinue(SGlobals* globals)
{
    SetExportFinished(globals);
    CheckStore(globals, PluginResult::iBAD_PARAMETER);
}
}  // namespace

void CB_InitGlobals(void* block)
{
    Guard(block);
    SGlobals* globals = static_cast<SGlobals*>(block);
    globals->pResult = nullptr;
    globals->pRecord = nullptr;
    globals->iFile = -1;
    globals->pConvertBuffer = nullptr;
    std::memset(globals->acPath, 0, sizeof(globals->acPath));
}

// The about box: the host's UI hooks show its text; a host without them shows nothing.
int16_t ShowAboutDlg(AboutRecord* record)
{
    Guard(record);
    SPBasicSuite* basic = record->sSPBasic;
    const void* suite = nullptr;
    if (basic && basic->AcquireSuite &&
        basic->AcquireSuite(pcUI_HOOKS_SUITE, iUI_HOOKS_SUITE_VERSION, &suite) == 0 && suite)
    {
        const auto* hooks = static_cast<const UIHooksSuite*>(suite);
        if (hooks->showAbout)
            hooks->showAbout(pcABOUT_TITLE, pcABOUT_TEXT);
        if (basic->ReleaseSuite)
            basic->ReleaseSuite(pcUI_HOOKS_SUITE, iUI_HOOKS_SUITE_VERSION);
    }
    return PluginResult::iNO_ERROR;
}

void MainProc(short selector, ExportRecord* record, long* data, short* result)
{
    if (!record || !data || !result)
        return;
    if (selector == iSELECTOR_ABOUT)
    {
        AboutRecord* about = reinterpret_cast<AboutRecord*>(record);
        HostKit::SetBasicSuite(about->sSPBasic);
        try
        {
            *result = ShowAboutDlg(about);
        }
        catch (EError e)
        {
            *result = e;
        }
        return;
    }

    SGlobals* globals = nullptr;
    try
    {
        HostKit::SetBasicSuite(record->sSPBasic);
        void* block = nullptr;
        *result = HostKit::AllocateGlobals(record->handleProcs, data, sizeof(SGlobals), &block, CB_InitGlobals);
        if (*result != 0)
            return;
        globals = static_cast<SGlobals*>(block);
        globals->pResult = result;
        globals->pRecord = record;
        switch (selector)
        {
        case iSELECTOR_START: DoStart(globals); break;
        case iSELECTOR_CONTINUE: DoContinue(globals); break;
        case iSELECTOR_FINISH: break;
        case iSELECTOR_PREPARE: DoPrepare(globals); break;
        default: break;
        }
        if (*data != 0)
            HostKit::HostUnlockHandle(record->handleProcs, reinterpret_cast<Handle>(*data));
    }
    catch (EError e)
    {
        CleanUpAfterError(globals, record);
        *result = e;
    }
    catch (...)
    {
        // Nothing but EError is expected; whatever else happens must not
        // reach the host.
        CleanUpAfterError(globals, record);
        *result = PluginResult::iOUT_OF_MEMORY;
    }
}
