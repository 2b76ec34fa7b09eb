// The RAW development record for a scope: starts from the dialog's defaults
// (or keeps the current values) and is restored afterwards.
#pragma once

#include "model/rawdevelopmentstate.h"

namespace hdrtest
{
class RAWDevelopmentScope
{
public:
    explicit RAWDevelopmentScope(bool startFromDefaults = true) : m_saved(g_sRAWDevelopmentState)
    {
        if (startFromDefaults)
            g_sRAWDevelopmentState = SRAWDevelopmentState();
    }
    ~RAWDevelopmentScope() { g_sRAWDevelopmentState = m_saved; }
    RAWDevelopmentScope(const RAWDevelopmentScope&) = delete;
    RAWDevelopmentScope& operator=(const RAWDevelopmentScope&) = delete;

    SRAWDevelopmentState& state() { return g_sRAWDevelopmentState; }

private:
    SRAWDevelopmentState m_saved;
};
}  // namespace hdrtest
