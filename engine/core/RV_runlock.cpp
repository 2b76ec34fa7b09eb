// The engine run lock (see RV_runlock.h): one mutex, and a per-thread depth so
// that nested holds and shared holds do not lock again.
#include "engine/core/RV_runlock.h"

#include "engine/core/RV_threadsanitizer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{
std::timed_mutex s_runMutex;
thread_local int t_depth = 0;  // holds (and shares) on this thread
std::atomic<RV_EngineRunWaitHook> s_waitHook{nullptr};
// The waiting step between two runs of the hook.
constexpr std::chrono::milliseconds kWAIT_STEP{5};

// Takes the lock within one waiting step.
bool lockWithinStep()
{
#if defined(HDR_THREAD_SANITIZER)
    // A timed lock is the C library's pthread_mutex_clocklock, which GCC 12's
    // ThreadSanitizer does not intercept: it would not see the lock taken and
    // would report its unlock. These builds poll within the step instead.
    const auto end = std::chrono::steady_clock::now() + kWAIT_STEP;
    do
    {
        if (s_runMutex.try_lock())
            return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < end);
    return false;
#else
    return s_runMutex.try_lock_for(kWAIT_STEP);
#endif
}
}  // namespace

RV_EngineRunLock::RV_EngineRunLock()
{
    if (t_depth == 0)
    {
        if (!s_runMutex.try_lock())
        {
            for (;;)
            {
                const RV_EngineRunWaitHook hook = s_waitHook.load();
                if (!hook)
                {
                    s_runMutex.lock();
                    break;
                }
                hook();
                if (lockWithinStep())
                    break;
            }
        }
    }
    ++t_depth;
}

void RV_SetEngineRunWaitHook(RV_EngineRunWaitHook hook)
{
    s_waitHook.store(hook);
}

RV_EngineRunLock::~RV_EngineRunLock()
{
    if (--t_depth == 0)
        s_runMutex.unlock();
}

bool RV_EngineRunHeld()
{
    return t_depth > 0;
}

RV_EngineRunShare::RV_EngineRunShare(bool shared) : m_shared(shared)
{
    if (m_shared)
        ++t_depth;
}

RV_EngineRunShare::~RV_EngineRunShare()
{
    if (m_shared)
        --t_depth;
}

// Debug builds, and the sanitizer build through HDR_CHECK_RUN_LOCK (set on
// this file alone by engine/CMakeLists.txt, so that turning the check on does
// not change how anything else is compiled).
#if !defined(NDEBUG) || defined(HDR_CHECK_RUN_LOCK)
constexpr bool kCHECK_RUN_LOCK = true;
#else
constexpr bool kCHECK_RUN_LOCK = false;
#endif

// Engine test programs switch it off (RV_SetRunLockCheck).
static std::atomic<bool> s_checkOn{true};

void RV_CheckRunHeld(const char* file, int line, const char* function)
{
    if (!kCHECK_RUN_LOCK || t_depth > 0 || !s_checkOn.load(std::memory_order_relaxed))
        return;
    std::fprintf(stderr, "%s:%d: %s: engine shared state written without the run lock\n", file, line, function);
    std::fflush(stderr);
    std::abort();
}

bool RV_RunLockChecked()
{
    return kCHECK_RUN_LOCK && s_checkOn.load(std::memory_order_relaxed);
}

void RV_SetRunLockCheck(bool on)
{
    s_checkOn.store(on, std::memory_order_relaxed);
}
