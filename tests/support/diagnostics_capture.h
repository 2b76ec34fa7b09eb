// Capturing the engine's and the model's console diagnostics in a test.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace hdrtest
{
// While it lives, every message of the diagnostics sink (engine/core/
// RV_diagnostics.h) comes here instead of the console, collected as lines
// (split at "\n", a trailing "\r" removed). The threshold is left as it is
// unless `threshold` is given (then restored afterwards). Messages may come
// from any thread (job threads, pool workers) while the test reads the lines
// on its own: both sides take the capture's mutex.
class DiagnosticsCapture
{
public:
    struct Line
    {
        int level;  // the level of the message that ended the line
        std::string text;
    };

    DiagnosticsCapture();
    explicit DiagnosticsCapture(int threshold);
    ~DiagnosticsCapture();
    DiagnosticsCapture(const DiagnosticsCapture&) = delete;
    DiagnosticsCapture& operator=(const DiagnosticsCapture&) = delete;

    // The finished lines, and an unfinished last one if any.
    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    // Whether a line equals `text` exactly.
    bool has(const std::string& text) const;

private:
    static void handler(int level, const char* text, void* user);

    mutable std::mutex m_mutex;  // guards the three members below
    std::vector<Line> m_lines;
    std::string m_pending;
    int m_pendingLevel = 0;
    void* m_previousHandler;
    int m_previousThreshold;
    bool m_setThreshold;
};
}  // namespace hdrtest
