/*
 * Freezes a preset for one run and decides afterwards whether the run's change flags may go back
 * to it. The constructor calls SetProcessData on the caller's preset before copying, so that what
 * the call sets is in both and does not look like an edit later. Finish then relies on SameChain,
 * which leaves the two change flags out of its comparison because the run may alter them.
 */
#include "model/postprocessingrun.h"

#include <cstring>

CPostProcessingRun::CPostProcessingRun(CPostProcessing& preset)
{
    preset.SetProcessData();
    m_Run = preset;
}

void CPostProcessingRun::Finish(CPostProcessing& preset) const
{
    if (!SameChain(preset, m_Run))
        return;
    preset.m_bChanged = m_Run.m_bChanged;
    preset.m_bParameterChanged = m_Run.m_bParameterChanged;
}

bool CPostProcessingRun::SameChain(const CPostProcessing& a, const CPostProcessing& b)
{
    if (a.m_vOperators.size() != b.m_vOperators.size())
        return false;
    for (size_t i = 0; i < a.m_vOperators.size(); ++i)
    {
        const SOperator& x = a.m_vOperators[i];
        const SOperator& y = b.m_vOperators[i];
        if (x.Kernel != y.Kernel || x.bActive != y.bActive || x.iprecalcSmooth != y.iprecalcSmooth ||
            x.bReadBWPoint != y.bReadBWPoint || x.bCalcBW != y.bCalcBW || x.bCalcGradation != y.bCalcGradation ||
            x.vParameters.size() != y.vParameters.size())
            return false;
        // The arrays are compared bytewise over all their slots, so even 0.0 and -0.0 count as
        // different; the cost is only that the flags stay set.
        for (int k = 0; k < x.vParameters.size(); ++k)
            if (x.vParameters[k].eType != y.vParameters[k].eType ||
                std::memcmp(x.vParameters[k].pfValues, y.vParameters[k].pfValues, sizeof x.vParameters[k].pfValues) != 0)
                return false;
    }
    return a.m_fGreyScaleColor == b.m_fGreyScaleColor && a.m_fGreyScaleSaturation == b.m_fGreyScaleSaturation &&
           a.m_iStructureType == b.m_iStructureType && a.m_bStructureLocked == b.m_bStructureLocked &&
           std::memcmp(a.m_afStructureValues, b.m_afStructureValues, sizeof a.m_afStructureValues) == 0 &&
           std::memcmp(a.m_aiStructureColors, b.m_aiStructureColors, sizeof a.m_aiStructureColors) == 0 &&
           a.m_iFilmTyp == b.m_iFilmTyp && a.m_fFilmTypValue1 == b.m_fFilmTypValue1 &&
           a.m_fFilmTypValue2 == b.m_fFilmTypValue2;
}
