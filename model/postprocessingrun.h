// CPostProcessingRun: the record a post-processing run works on. It is made on
// the GUI thread when the run starts: the preset's operator chain with its
// parameter values and the settings the chain reads (the film-type choice) are
// copied into it, so the dock may change the preset's sliders while the worker
// runs the copy; the worker never reads what the GUI writes. When the run has
// ended (again on the GUI thread) Finish hands its outcome back.
#pragma once

#include "model/postprocessing.h"

class CPostProcessingRun
{
public:
    // Takes the dock's film-type choice into `preset`, then copies it.
    explicit CPostProcessingRun(CPostProcessing& preset);

    // The copy the worker runs (InitBuffer, Process).
    CPostProcessing& Preset() { return m_Run; }

    // Hands the run's outcome to the preset it was copied from: the flags the
    // run cleared (changed, parameter changed) are cleared there too, unless
    // the preset's operators were edited while the run went on; then they stay
    // as the edit left them, so the edit is computed next.
    void Finish(CPostProcessing& preset) const;

    // Whether two presets run the same chain with the same values.
    static bool SameChain(const CPostProcessing& a, const CPostProcessing& b);

private:
    CPostProcessing m_Run;
};
