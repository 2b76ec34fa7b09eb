// A host for the export plug-in in tests: loads the built module with
// dlopen, keeps the state handle in its data word, serves an in-memory image
// (8-, 16- or 32-bit samples, 1 to 5 planes interleaved) one requested region
// at a time, records the regions, progress calls and about texts, and can
// cancel at a given row or refuse memory.
#pragma once

#include "plugin/hostinterface.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace plugintest
{
struct SImage
{
    int16_t mode = 3;   // host image mode
    int16_t depth = 16; // bits per sample
    int16_t planes = 3;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> samples;  // rows top first, planes interleaved, native byte order

    size_t SampleBytes() const { return depth == 8 ? 1 : (depth == 16 ? 2 : 4); }
    template <typename T>
    void Set(int x, int y, int plane, T v)
    {
        std::memcpy(&samples[((size_t(y) * width + x) * planes + plane) * sizeof(T)], &v, sizeof(T));
    }
    template <typename T>
    static SImage Make(int16_t mode, int16_t depth, int16_t planes, int32_t w, int32_t h)
    {
        SImage i;
        i.mode = mode;
        i.depth = depth;
        i.planes = planes;
        i.width = w;
        i.height = h;
        i.samples.assign(size_t(w) * h * planes * sizeof(T), 0);
        return i;
    }
};

class CFakeHost
{
public:
    // Loads the plug-in module; ok() tells whether PluginMain was found.
    explicit CFakeHost(const std::string& modulePath);
    ~CFakeHost();
    bool ok() const { return m_fnMain != nullptr; }
    std::string loadError() const { return m_sLoadError; }

    // The document to export.
    void SetImage(const SImage& image, const std::string& documentName);

    // One call of the entry point; returns the result word.
    int16_t Call(int16_t selector);
    // Prepare, start, finish; the first non-zero code.
    int16_t Export();
    // Selector 0 with an about record.
    int16_t About();

    ExportRecord& record() { return m_Record; }
    long& dataWord() { return m_lData; }

    // Behaviour switches.
    int m_iCancelAtRow = -1;     // abortProc answers yes once a region of this row was delivered
    bool m_bNoMemory = false;    // newProc fails
    bool m_bNoAdvance = false;   // the host offers no advanceState
    bool m_bUIHooks = true;      // the basic suite offers the UI hooks

    // What the plug-in did.
    std::vector<VRect> m_vRegions;
    std::vector<std::pair<int16_t, int16_t>> m_vPlanes;
    std::vector<std::pair<int32_t, int32_t>> m_vProgress;
    std::vector<std::string> m_vAboutTexts;
    int m_iAllocations = 0;

private:
    static CFakeHost* s_pCurrent;
    static Handle NewProc(int32_t size);
    static void DisposeProc(Handle h);
    static int32_t GetSizeProc(Handle h);
    static char* LockProc(Handle h, HostBoolean);
    static void UnlockProc(Handle h);
    static int16_t AdvanceState();
    static HostBoolean Abort();
    static void Progress(int32_t done, int32_t total);
    static int32_t AcquireSuite(const char* name, int32_t version, const void** suite);
    static int32_t ReleaseSuite(const char* name, int32_t version);
    static void ShowAbout(const char* title, const char* text);
    static void ProcessEvent(void*);

    void* m_pModule = nullptr;
    PluginMainProc m_fnMain = nullptr;
    std::string m_sLoadError;
    ExportRecord m_Record{};
    HandleProcs m_Procs{};
    SPBasicSuite m_Basic{};
    UIHooksSuite m_Hooks{};
    long m_lData = 0;
    int16_t m_iResult = 0;
    SImage m_Image;
    std::vector<uint8_t> m_vChunk;
    std::vector<std::unique_ptr<std::vector<char>>> m_vHandles;
    bool m_bCancelled = false;
};
}  // namespace plugintest
