// Fuzz target: a preset file chosen for import. The input's first part is the
// file, the second one a preset already there. The import check runs, an
// importable file is copied and read as a preset; a file beyond the size cap
// is refused and never copied.
#include "fuzz/fuzz_common.h"

#include "model/postprocessing.h"
#include "model/presetimport.h"

#include <QFileInfo>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int run = 0;
    ++run;
    hdrfuzz::ClearScratch();
    const QList<QByteArray> parts = hdrfuzz::Split(data, size);
    const QString chosen = hdrfuzz::WriteScratch(QStringLiteral("pp_chosen%1.ini").arg(run), parts.value(0));
    const QString known = hdrfuzz::WriteScratch(QStringLiteral("pp_vu_000001.ini"), parts.value(1));
    const int code = HDRPresetImport::Check(chosen, {known});
    if (code < HDRPresetImport::eImportable || code > HDRPresetImport::eTooLarge)
        std::abort();
    const QString target = hdrfuzz::Scratch() + QStringLiteral("/pp_vu_000002.ini");
    const bool copied = HDRPresetImport::Copy(chosen, target).Ok();
    if (copied != (QFileInfo(chosen).size() <= CPostProcessing::iMAX_FILE_BYTES))
        std::abort();
    if (!copied)
        return 0;
    CPostProcessing preset;
    preset.SetSettingsPath(target);
    preset.FromSettings();
    if (preset.m_vOperators.size() > (size_t)CPostProcessing::iMAX_OPERATORS)
        std::abort();
    return 0;
}
