// Synthetic exposures: pixels computed from another exposure of the series
// by re-exposing it to another exposure value.
#include "model/exposure.h"

#include "services/options.h"
#include "engine/RV_engine.h"

#include <cstring>
#include <memory>

// Fills this exposure with the pixels of the source, re-exposed from the neutral 0.5 to the given
// value. A null source turns it back into an ordinary exposure by reloading its own file, which
// requires a file path.
bool CExposure::Synthetic(CExposure* source, float value, CExposureSeries* series)
{
    if (!source)
    {
        if (m_sFilePath.isEmpty())
            return false;
        m_bSynthetic = false;
        return Reload(series);
    }
    // Existing buffers are not resized here, so a source of another size is refused before
    // anything in this exposure has changed.
    if (m_pusBuffer && (m_uiWidth != source->m_uiWidth || m_uiHeight != source->m_uiHeight ||
                        m_uiWidthPrev != source->m_uiWidthPrev || m_uiHeightPrev != source->m_uiHeightPrev))
        return false;
    if (!m_pusBuffer)
    {
        m_uiWidth = source->m_uiWidth;
        m_uiHeight = source->m_uiHeight;
        m_uiWidthPrev = source->m_uiWidthPrev;
        m_uiHeightPrev = source->m_uiHeightPrev;
        if (!CreateBuffer())
            return false;
    }
    const COptions* options = COptions::getInstancePtr();
    const bool preview = options && options->m_bPreviewMode;
    m_bSynthetic = true;
    // A negative value selects 0.5, the same as the starting value in p[0][0] below.
    m_fExposureValue = value >= 0.0f ? value : 0.5f;
    // In preview mode only the preview buffer is computed and the full-size one is left alone;
    // this flag records which of the two was chosen.
    m_bSyntheticPreview = preview;

    auto params = std::make_unique<RV_Params>();
    std::memset(params.get(), 0, sizeof(RV_Params));
    RV_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    params->p[0][0] = 0.5f;
    params->p[1][0] = m_fExposureValue;

    const unsigned short* from = preview ? source->m_pusBufferPrev : source->m_pusBuffer;
    unsigned short* to = preview ? m_pusBufferPrev : m_pusBuffer;
    const unsigned int width = preview ? m_uiWidthPrev : m_uiWidth;
    const unsigned int height = preview ? m_uiHeightPrev : m_uiHeight;
    if (!from || !to)
        return false;
    if (RV_calcPixelReExposePicture((int)width, (int)height, from, to, 6, 6, params.get()) != RV_OK)
        return false;
    m_fAvgLuminance = RV_UI_GetAverageLuminance(to, (float)width, (float)height);
    return true;
}
