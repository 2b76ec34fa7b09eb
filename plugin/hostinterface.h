// The part of the image editors' export-module interface that the export
// plug-in uses, written down from what the plug-in reads and writes: the
// export parameter block, the about block, the host's handle callbacks and
// the basic suite through which the host offers its user-interface hooks.
// Only these fields exist here; a host fills them and calls PluginMain.
//
// Every field is plain C so that a host written in any language can fill the
// blocks. Result codes are signed 16-bit, 0 for success.
#pragma once

#include <cstdint>

extern "C" {

using HostBoolean = uint8_t;

// A rectangle of 32-bit coordinates; right and bottom are exclusive.
struct VRect
{
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

// A 32-bit point: v is the vertical coordinate (the height of an image
// size), h the horizontal one (its width).
struct VPoint
{
    int32_t v;
    int32_t h;
};

// A block of memory the host keeps for the plug-in between calls.
struct HostHandleOpaque;
using Handle = HostHandleOpaque*;

struct HandleProcs
{
    int16_t handleProcsVersion;
    int16_t numHandleProcs;
    Handle (*newProc)(int32_t size);               // null when the host has no memory
    void (*disposeProc)(Handle h);
    int32_t (*getSizeProc)(Handle h);
    char* (*lockProc)(Handle h, HostBoolean moveHigh);
    void (*unlockProc)(Handle h);
};

// The host's basic suite: hands out further suites by name.
struct SPBasicSuite
{
    int32_t (*AcquireSuite)(const char* name, int32_t version, const void** suite);
    int32_t (*ReleaseSuite)(const char* name, int32_t version);
};

// The user-interface hooks suite ("Photoshop UIHooks Suite for Plug-ins"):
// the host's event routine, which the about box passes events on to, and a
// routine that shows a text in a box of the host's.
struct UIHooksSuite
{
    void (*processEvent)(void* event);
    void (*showAbout)(const char* title, const char* text);
};
constexpr const char* pcUI_HOOKS_SUITE = "Photoshop UIHooks Suite for Plug-ins";
constexpr int32_t iUI_HOOKS_SUITE_VERSION = 1;

using TestAbortProc = HostBoolean (*)();
using ProgressProc = void (*)(int32_t done, int32_t total);
using AdvanceStateProc = int16_t (*)();

// The export parameter block of selectors 1 to 4.
struct ExportRecord
{
    SPBasicSuite* sSPBasic;
    HandleProcs* handleProcs;
    int32_t maxData;                         // bytes the plug-in may ask for at once
    HostBoolean HostSupports32BitCoordinates;
    HostBoolean PluginUsing32BitCoordinates;

    int16_t imageMode;                       // 1, 10, 17 grey; 3, 11, 16 RGB
    int16_t depth;                           // bits per sample: 8, 16 or 32
    int16_t planes;                          // samples per pixel (alpha and masks included)
    VPoint imageSize32;                      // height (v) and width (h)
    unsigned char filename[256];             // the document name: a length byte, then the characters

    TestAbortProc abortProc;                 // true when the user cancels
    ProgressProc progressProc;
    AdvanceStateProc advanceState;           // delivers theRect32, loPlane..hiPlane

    VRect theRect32;                         // the region the plug-in asks for next
    int16_t loPlane;
    int16_t hiPlane;
    void* data;                              // the delivered pixels, planes interleaved
    int32_t rowBytes;                        // their row stride
};

// The parameter block of selector 0.
struct AboutRecord
{
    SPBasicSuite* sSPBasic;
};

// Selectors.
constexpr int16_t iSELECTOR_ABOUT = 0;
constexpr int16_t iSELECTOR_START = 1;
constexpr int16_t iSELECTOR_CONTINUE = 2;
constexpr int16_t iSELECTOR_FINISH = 3;
constexpr int16_t iSELECTOR_PREPARE = 4;

// The entry point a host looks up by this unmangled name. For selector 0 the
// record points to an AboutRecord. `data` is the host's pointer-sized word
// that keeps the plug-in's state handle between calls.
using PluginMainProc = void (*)(int16_t selector, void* record, long* data, int16_t* result);

}  // extern "C"
