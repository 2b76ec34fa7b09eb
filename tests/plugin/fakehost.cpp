/*
 * Drives the plug-in's entry point selector by selector and answers its callbacks from an
 * in-memory image, recording what it asks for. The callbacks are static and receive no host
 * pointer, so Call and About store the host in s_pCurrent before entering the module, and the
 * callbacks work on that one. SetImage has to come before an export, because AdvanceState checks
 * and copies against the stored image.
 */
#include "tests/plugin/fakehost.h"

#include <dlfcn.h>

namespace plugintest
{
CFakeHost* CFakeHost::s_pCurrent = nullptr;

CFakeHost::CFakeHost(const std::string& modulePath)
{
    // RTLD_NOW makes an unresolved symbol fail here, with a text for loadError(), instead of in
    // the middle of a test.
    m_pModule = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_pModule)
    {
        m_sLoadError = dlerror();
        return;
    }
    m_fnMain = reinterpret_cast<PluginMainProc>(dlsym(m_pModule, "PluginMain"));
    if (!m_fnMain)
        m_sLoadError = "PluginMain not exported";

    m_Procs.handleProcsVersion = 1;
    m_Procs.numHandleProcs = 5;
    m_Procs.newProc = &NewProc;
    m_Procs.disposeProc = &DisposeProc;
    m_Procs.getSizeProc = &GetSizeProc;
    m_Procs.lockProc = &LockProc;
    m_Procs.unlockProc = &UnlockProc;
    m_Basic.AcquireSuite = &AcquireSuite;
    m_Basic.ReleaseSuite = &ReleaseSuite;
    m_Hooks.processEvent = &ProcessEvent;
    m_Hooks.showAbout = &ShowAbout;

    m_Record.sSPBasic = &m_Basic;
    m_Record.handleProcs = &m_Procs;
    m_Record.maxData = 10 * 1024 * 1024;
    m_Record.HostSupports32BitCoordinates = 1;
    m_Record.abortProc = &Abort;
    m_Record.progressProc = &Progress;
    m_Record.advanceState = &AdvanceState;
}

CFakeHost::~CFakeHost()
{
    if (m_pModule)
        dlclose(m_pModule);
}

void CFakeHost::SetImage(const SImage& image, const std::string& documentName)
{
    m_Image = image;
    m_Record.imageMode = image.mode;
    m_Record.depth = image.depth;
    m_Record.planes = image.planes;
    // VPoint takes the vertical value first.
    m_Record.imageSize32 = VPoint{image.height, image.width};
    // The name is stored with its length in byte 0, which can hold 255 at most; longer names are
    // cut.
    const size_t n = documentName.size() < 255 ? documentName.size() : 255;
    m_Record.filename[0] = (unsigned char)n;
    std::memcpy(m_Record.filename + 1, documentName.data(), n);
}

int16_t CFakeHost::Call(int16_t selector)
{
    s_pCurrent = this;
    m_iResult = 0;
    // Set again on each call, so m_bNoAdvance takes effect even when a test changes it after
    // construction.
    m_Record.advanceState = m_bNoAdvance ? nullptr : &AdvanceState;
    m_fnMain(selector, &m_Record, &m_lData, &m_iResult);
    return m_iResult;
}

int16_t CFakeHost::Export()
{
    // Call leaves this flag alone, so without the reset a cancelled export would also cancel the
    // next one on this host.
    m_bCancelled = false;
    for (int16_t selector : {iSELECTOR_PREPARE, iSELECTOR_START, iSELECTOR_FINISH})
        if (const int16_t code = Call(selector))
            return code;
    return 0;
}

int16_t CFakeHost::About()
{
    s_pCurrent = this;
    // Starts non-zero, unlike in Call, so an about call that never writes its result does not pass
    // as success.
    m_iResult = -1;
    AboutRecord about{&m_Basic};
    m_fnMain(iSELECTOR_ABOUT, &about, &m_lData, &m_iResult);
    return m_iResult;
}

Handle CFakeHost::NewProc(int32_t size)
{
    if (s_pCurrent->m_bNoMemory || size <= 0)
        return nullptr;
    ++s_pCurrent->m_iAllocations;
    // The non-zero fill exposes a plug-in that expects cleared memory.
    s_pCurrent->m_vHandles.push_back(std::make_unique<std::vector<char>>(size_t(size), char(0x5a)));
    // The handle is the address of the vector object, not of its bytes; the unique_ptr keeps it
    // stable while m_vHandles grows.
    return reinterpret_cast<Handle>(s_pCurrent->m_vHandles.back().get());
}

// Blocks live until the host is destroyed.
void CFakeHost::DisposeProc(Handle) {}

int32_t CFakeHost::GetSizeProc(Handle h)
{
    return (int32_t)reinterpret_cast<std::vector<char>*>(h)->size();
}

char* CFakeHost::LockProc(Handle h, HostBoolean)
{
    return reinterpret_cast<std::vector<char>*>(h)->data();
}

void CFakeHost::UnlockProc(Handle) {}

int16_t CFakeHost::AdvanceState()
{
    CFakeHost* host = s_pCurrent;
    ExportRecord& r = host->m_Record;
    const SImage& image = host->m_Image;
    // Recorded before the range check, so refused requests are listed too.
    host->m_vRegions.push_back(r.theRect32);
    host->m_vPlanes.emplace_back(r.loPlane, r.hiPlane);
    const size_t sample = image.SampleBytes();
    const int planes = r.hiPlane - r.loPlane + 1;
    const int pixels = r.theRect32.right - r.theRect32.left;
    if (pixels <= 0 || r.theRect32.top < 0 || r.theRect32.top >= image.height || r.theRect32.right > image.width)
        return -50;
    // Overwrites the previous chunk, so r.data holds only until the next request. Only the row at
    // theRect32.top is delivered: 640 pixels of 3 planes at 16 bits give 3840 bytes.
    host->m_vChunk.assign(size_t(pixels) * planes * sample, 0);
    for (int x = 0; x < pixels; ++x)
        for (int p = 0; p < planes; ++p)
            std::memcpy(&host->m_vChunk[(size_t(x) * planes + p) * sample],
                        &image.samples[((size_t(r.theRect32.top) * image.width + r.theRect32.left + x) * image.planes +
                                        r.loPlane + p) *
                                       sample],
                        sample);
    r.data = host->m_vChunk.data();
    r.rowBytes = (int32_t)host->m_vChunk.size();
    // The row itself still arrives with code 0; the cancel shows at the next Abort.
    if (host->m_iCancelAtRow >= 0 && r.theRect32.top >= host->m_iCancelAtRow)
        host->m_bCancelled = true;
    return 0;
}

HostBoolean CFakeHost::Abort()
{
    return s_pCurrent->m_bCancelled ? 1 : 0;
}

void CFakeHost::Progress(int32_t done, int32_t total)
{
    s_pCurrent->m_vProgress.emplace_back(done, total);
}

int32_t CFakeHost::AcquireSuite(const char* name, int32_t, const void** suite)
{
    if (!s_pCurrent->m_bUIHooks || std::string(name) != pcUI_HOOKS_SUITE)
        return -1;
    *suite = &s_pCurrent->m_Hooks;
    return 0;
}

int32_t CFakeHost::ReleaseSuite(const char*, int32_t)
{
    return 0;
}

void CFakeHost::ShowAbout(const char* title, const char* text)
{
    s_pCurrent->m_vAboutTexts.push_back(std::string(title) + "|" + text);
}

void CFakeHost::ProcessEvent(void*) {}
}  // namespace plugintest
