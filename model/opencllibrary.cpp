// The OpenCL runtime opened at run time (see opencllibrary.h).
#include "model/opencllibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <type_traits>

namespace OpenCLLibrary
{
namespace
{
// What every call answers without the library.
constexpr cl_int iNOT_FOUND = -1001;  // CL_PLATFORM_NOT_FOUND_KHR

template <typename F>
struct Missing;

// Stands in for an entry of the missing library: an error code, or a null
// object with the code in its error argument.
template <typename R, typename... A>
struct Missing<R(CL_API_CALL*)(A...)>
{
    static R CL_API_CALL call(A... args)
    {
        (setError(args), ...);
        if constexpr (std::is_pointer_v<R>)
            return nullptr;
        else
            return R(iNOT_FOUND);
    }
    template <typename T>
    static void setError(T value)
    {
        if constexpr (std::is_same_v<T, cl_int*>)
        {
            if (value)
                *value = iNOT_FOUND;
        }
        else
        {
            (void)value;
        }
    }
};

template <typename F>
F missing(F)
{
    return &Missing<F>::call;
}

// Looks `name` up; false (and the stand-in kept) when it is not there.
template <typename F>
bool resolve(void* library, const char* name, F* entry)
{
    void* symbol = library ? ::dlsym(library, name) : nullptr;
    if (!symbol)
        return false;
    *entry = reinterpret_cast<F>(symbol);
    return true;
}

// Every entry point the back end uses, once: each use below defines
// HDR_OPENCL_ENTRY for what it does with one of them.
#define HDR_OPENCL_ENTRIES                                                                                     \
    HDR_OPENCL_ENTRY(GetPlatformIDs); HDR_OPENCL_ENTRY(GetPlatformInfo); HDR_OPENCL_ENTRY(GetDeviceIDs);      \
    HDR_OPENCL_ENTRY(GetDeviceInfo); HDR_OPENCL_ENTRY(CreateContext); HDR_OPENCL_ENTRY(ReleaseContext);       \
    HDR_OPENCL_ENTRY(CreateCommandQueue); HDR_OPENCL_ENTRY(ReleaseCommandQueue);                              \
    HDR_OPENCL_ENTRY(GetCommandQueueInfo); HDR_OPENCL_ENTRY(CreateBuffer); HDR_OPENCL_ENTRY(ReleaseMemObject); \
    HDR_OPENCL_ENTRY(CreateProgramWithSource); HDR_OPENCL_ENTRY(BuildProgram);                                \
    HDR_OPENCL_ENTRY(GetProgramBuildInfo); HDR_OPENCL_ENTRY(ReleaseProgram); HDR_OPENCL_ENTRY(CreateKernel);  \
    HDR_OPENCL_ENTRY(ReleaseKernel); HDR_OPENCL_ENTRY(SetKernelArg); HDR_OPENCL_ENTRY(EnqueueWriteBuffer);    \
    HDR_OPENCL_ENTRY(EnqueueReadBuffer); HDR_OPENCL_ENTRY(EnqueueNDRangeKernel); HDR_OPENCL_ENTRY(Finish);    \
    HDR_OPENCL_ENTRY(Flush);

struct SState
{
    SApi api{};
    bool loaded = false;
};

SState& state()
{
    static SState s;
    static std::once_flag once;
    std::call_once(once, [] {
        SApi& a = s.api;
#define HDR_OPENCL_ENTRY(n) a.p##n = missing(a.p##n)
        HDR_OPENCL_ENTRIES
#undef HDR_OPENCL_ENTRY
        void* library = ::dlopen(LibraryName(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        // All or nothing: a library that lacks an entry is not used at all.
        SApi found = a;
        bool all = true;
#define HDR_OPENCL_ENTRY(n) all = resolve(library, "cl" #n, &found.p##n) && all
        HDR_OPENCL_ENTRIES
#undef HDR_OPENCL_ENTRY
        if (!all)
        {
            ::dlclose(library);
            return;
        }
        a = found;
        s.loaded = true;
    });
    return s;
}
}  // namespace

const SApi& Api()
{
    return state().api;
}

bool Loaded()
{
    return state().loaded;
}

const char* LibraryName()
{
    const char* chosen = std::getenv("HDR_OPENCL_LIBRARY");
    return chosen && *chosen ? chosen : "libOpenCL.so.1";
}
}  // namespace OpenCLLibrary
