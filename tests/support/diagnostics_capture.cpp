/*
 * Collects diagnostics by taking over the sink's handler for the lifetime of the object. The
 * handler cuts incoming text into lines and keeps an unfinished rest for the next message; lines()
 * copies both out under the mutex, and the other readers work on that copy. The destructor puts
 * the earlier handler back.
 */
#include "tests/support/diagnostics_capture.h"

#include "engine/core/RV_diagnostics.h"

namespace hdrtest
{
// The buffers and the mutex are declared before m_previousHandler and so already exist when the
// handler goes in; a message arriving at once is collected properly.
DiagnosticsCapture::DiagnosticsCapture()
    : m_previousHandler(reinterpret_cast<void*>(RV_DiagSetHandler(&DiagnosticsCapture::handler, this))),
      m_previousThreshold(RV_DiagThreshold()),
      m_setThreshold(false)
{
}

DiagnosticsCapture::DiagnosticsCapture(int threshold) : DiagnosticsCapture()
{
    m_setThreshold = true;
    m_previousThreshold = RV_DiagSetThreshold(threshold);
}

DiagnosticsCapture::~DiagnosticsCapture()
{
    RV_DiagSetHandler(reinterpret_cast<RV_DiagHandler>(m_previousHandler), nullptr);
    if (m_setThreshold)
        RV_DiagSetThreshold(m_previousThreshold);
}

void DiagnosticsCapture::handler(int level, const char* text, void* user)
{
    // The sink serialises handler calls among themselves; the mutex orders
    // them against the test's reads.
    auto* self = static_cast<DiagnosticsCapture*>(user);
    const std::lock_guard<std::mutex> guard(self->m_mutex);
    // A message needn't end at a line break: "a\nb" finishes line "a" and leaves "b" pending, and
    // a following "c\n" completes it as "bc".
    for (const char* p = text; *p; ++p)
    {
        if (*p == '\n')
        {
            std::string line = self->m_pending;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            self->m_lines.push_back({level, line});
            self->m_pending.clear();
        }
        else
            self->m_pending += *p;
    }
    self->m_pendingLevel = level;
}

std::vector<DiagnosticsCapture::Line> DiagnosticsCapture::lines() const
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<Line> all = m_lines;
    if (!m_pending.empty())
        all.push_back({m_pendingLevel, m_pending});
    return all;
}

std::vector<std::string> DiagnosticsCapture::texts() const
{
    std::vector<std::string> all;
    // lines() takes the mutex itself, which isn't recursive, so it must not be held here.
    for (const Line& l : lines())
        all.push_back(l.text);
    return all;
}

bool DiagnosticsCapture::has(const std::string& text) const
{
    for (const Line& l : lines())
        if (l.text == text)
            return true;
    return false;
}
}  // namespace hdrtest
