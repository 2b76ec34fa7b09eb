// The engine run lock (see RV_runlock.h): one mutex, and a per-thread depth so
// that nested holds and shared holds do not lock again.
#include "engine/core/RV_runlock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace
{
std::timed_mutex s_runMutex;
thread_local int t_depth = 0;  // holds (and shares) on this thread
std::atomic<RV_EngineRunWaitHook> s_waitHook{nullptr};
// The waiting step between two runs of the hook.
constexpr std::chrono::milliseconds kWAIT_STEP{5};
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
                if (s_runMutex.try_lock_for(kWAIT_STEP))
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
