#include "engine/core/RV_settings.h"

#include <atomic>

namespace
{
std::atomic<int> s_IdealThreadCount{32};
std::atomic<unsigned int> s_IsCalculatingCancelRequest{0};
}  // namespace

void RV_UI_SetIdealThreadCount(int count)
{
    s_IdealThreadCount.store(count < 1 ? 1 : count);
}

int RV_UI_GetIdealThreadCount()
{
    return s_IdealThreadCount.load();
}

void RV_UI_SetIsCalculatingCancelRequest(unsigned int flag)
{
    s_IsCalculatingCancelRequest.store(flag);
}

unsigned int RV_UI_GetIsCalculatingCancelRequest()
{
    return s_IsCalculatingCancelRequest.load();
}
