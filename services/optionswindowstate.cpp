/*
 * Keeps one process-wide settings record, created on first use, and passes its three luminance
 * weights to the engine.
 */
#include "services/optionswindowstate.h"

#include "engine/core/RV_settings.h"

SOptionsWindowState& OptionsWindowState()
{
    static SOptionsWindowState s_state;
    return s_state;
}

void SetLuminanceRGBBySliderValues()
{
    const SOptionsWindowState& s = OptionsWindowState();
    RV_UI_SetLuminanzConvRGB(s.fLuminanceR.load(), s.fLuminanceG.load(), s.fLuminanceB.load());
}
