/*
 * Maps a driver's fraction onto the current kernel's share of progress, offers it to a replaceable
 * callback, then raises a global value that falls only on reset.
 */
#include "engine/core/RV_progress.h"

#include <algorithm>
#include <atomic>

RV_ProgressStatics RV_progress = {-1, 0.0f, 1.0f};

namespace
{
std::atomic<C_MessageSink> s_sink{nullptr};
std::atomic<float> s_globalProgress{0.0f};
}  // namespace

void C_SetMessageSink(C_MessageSink sink)
{
    s_sink.store(sink);
}

void C_AddMessage(int category, float progress)
{
    if (category >= 0)
    {
        // Loaded once, so a concurrent removal cannot null the pointer between test and call.
        if (C_MessageSink sink = s_sink.load())
            sink(category, progress);
    }
    RV_UI_SetGlobalCalculationProgress(progress);
}

void RV_UI_ResetGlobalCalculationProgress()
{
    s_globalProgress.store(0.0f);
}

void RV_UI_SetGlobalCalculationProgress(float value)
{
    const float v = std::clamp(value, 0.0f, 1.0f);
    float current = s_globalProgress.load();
    // A failed exchange reloads current, so the loop ends once another thread has stored v or
    // more.
    while (v > current && !s_globalProgress.compare_exchange_weak(current, v))
    {
    }
}

float RV_UI_GetGlobalCalculationProgress()
{
    return std::clamp(s_globalProgress.load(), 0.0f, 1.0f);
}

void RV_ReportProgress(float fraction)
{
    C_AddMessage(RV_progress._category,
                 RV_progress._progressstart + fraction * RV_progress._progressdelta);
}
