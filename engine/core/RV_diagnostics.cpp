// The diagnostics sink (see RV_diagnostics.h).
#include "engine/core/RV_diagnostics.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
// Drops messages above a threshold, formats the rest and passes each to the installed handler or
// the console. The threshold is atomic, so a dropped message costs neither formatting nor a lock.
// One mutex guards the handler, its user pointer and the output; it is held during the handler
// call and is not recursive, so a handler must not set a handler or send a message that passes the
// threshold.
int held(int level)
{
    return level < RV_DIAG_OFF ? RV_DIAG_OFF : (level > RV_DIAG_TIMING ? RV_DIAG_TIMING : level);
}

std::atomic<int>& threshold()
{
    // Initialised once, on first use, even with several threads; later changes to the environment
    // variable have no effect.
    static std::atomic<int> value{RV_DiagParseThreshold(std::getenv("HDR_DIAGNOSTICS"), RV_DIAG_TIMING)};
    return value;
}

std::mutex s_outputMutex;
RV_DiagHandler s_handler = nullptr;
void* s_handlerUser = nullptr;
}  // namespace

int RV_DiagParseThreshold(const char* text, int fallback)
{
    if (!text || !*text)
        return fallback;
    static const char* const names[] = {"off", "error", "warning", "info", "timing"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(text, names[i]) == 0)
            return i - 1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number in range: "2x" and "7" both give the fallback and are not
    // clamped.
    if (end && *end == '\0' && value >= RV_DIAG_OFF && value <= RV_DIAG_TIMING)
        return (int)value;
    return fallback;
}

int RV_DiagSetThreshold(int level)
{
    return threshold().exchange(held(level));
}

int RV_DiagThreshold()
{
    return threshold().load();
}

RV_DiagHandler RV_DiagSetHandler(RV_DiagHandler handler, void* user)
{
    const std::lock_guard<std::mutex> guard(s_outputMutex);
    const RV_DiagHandler previous = s_handler;
    s_handler = handler;
    s_handlerUser = handler ? user : nullptr;
    return previous;
}

void RV_Diag(int level, const char* format, ...)
{
    if (!format || level > threshold().load() || level < RV_DIAG_ERROR)
        return;
    char small[512];
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    // The first formatting pass uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    const char* text = small;
    std::vector<char> large;
    // The length excludes the terminator, so 511 characters still fit and 512 need the larger
    // buffer.
    if (length >= (int)sizeof small)
    {
        large.resize((size_t)length + 1);
        std::vsnprintf(large.data(), large.size(), format, copy);
        text = large.data();
    }
    va_end(copy);
    if (length < 0)
        return;

    const std::lock_guard<std::mutex> guard(s_outputMutex);
    if (s_handler)
    {
        s_handler(level, text, s_handlerUser);
        return;
    }
    std::FILE* stream = level == RV_DIAG_ERROR ? stderr : stdout;
    std::fputs(text, stream);
}
