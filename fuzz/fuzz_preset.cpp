// Fuzz target: a post-processing preset file (ini text), read, written and
// read again.
#include "fuzz/fuzz_common.h"

#include "model/postprocessing.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (4u << 20))
        return 0;
    // Numbers both files of a run, because Qt caches settings files by path and a reused name
    // could return an earlier input.
    static int run = 0;
    ++run;
    hdrfuzz::ClearScratch();
    const QString path = hdrfuzz::WriteScratch(QStringLiteral("preset%1.ini").arg(run),
                                               QByteArray(reinterpret_cast<const char*>(data), (qsizetype)size));
    CPostProcessing preset;
    preset.SetSettingsPath(path);
    preset.FromSettings();
    if (preset.m_vOperators.size() > (size_t)CPostProcessing::iMAX_OPERATORS)
        std::abort();
    for (const SOperator& op : preset.m_vOperators)
        if (op.vParameters.size() > CPostProcessing::iMAX_PARAMETERS)
            std::abort();

    // One write and read keep every operator and every value's sign.
    const QString again = QDir::cleanPath(hdrfuzz::Scratch() + QStringLiteral("/again%1.ini").arg(run));
    // A preset that could not be written leaves nothing to compare; that is no finding.
    if (!preset.ToSettings(again, false))
        return 0;
    CPostProcessing back;
    back.SetSettingsPath(again);
    back.FromSettings();
    if (back.m_vOperators.size() != preset.m_vOperators.size())
        std::abort();
    for (size_t i = 0; i < back.m_vOperators.size(); ++i)
    {
        const SOperator& a = preset.m_vOperators[i];
        const SOperator& b = back.m_vOperators[i];
        // Walks the parameters both sides have; the value count follows the type from the first
        // read.
        for (int j = 0; j < std::min(a.vParameters.size(), b.vParameters.size()); ++j)
            for (int k = 0; k < SParameter::ValueCount(a.vParameters[j].eType); ++k)
            {
                const float x = a.vParameters[j].pfValues[k], y = b.vParameters[j].pfValues[k];
                // A small value may be rounded to zero but may not change sign: 0.0004 may return
                // as 0, not as -0.0004. The allowed difference is 0.0011 up to about 1100 and
                // relative beyond that, so 1000000 may be off by about 1.
                if ((x > 0.0f && y < 0.0f) || (x < 0.0f && y > 0.0f) ||
                    std::fabs(x - y) > std::max(0.0011f, std::fabs(x) * 1e-6f))
                    std::abort();
            }
    }
    return 0;
}
