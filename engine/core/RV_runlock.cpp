// The engine run lock (see RV_runlock.h): one mutex, and a per-thread depth so
// that nested holds and shared holds do not lock again.
#include "engine/core/RV_runlock.h"

#include <mutex>

namespace
{
std::mutex s_runMutex;
thread_local int t_depth = 0;  // holds (and shares) on this thread
}  // namespace

RV_EngineRunLock::RV_EngineRunLock()
{
    if (t_depth == 0)
        s_runMutex.lock();
    ++t_depth;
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
