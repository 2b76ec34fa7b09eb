// Preparation of an exposure from a FreeImage bitmap: buffers, conversion and
// the preview image.
#include "model/exposure.h"

#include "engine/RV_engine.h"

#include <cstdio>

bool CExposure::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    if (!CreateBuffer())
    {
        FreeImage_Unload(bitmap);
        return false;
    }
    if (!ConvertToExposure(bitmap, previewLuminance))
        return false;
    m_fAvgLuminance = RV_UI_GetAverageLuminance(m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
    return true;
}

bool CExposure::ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance)
{
    (void)previewLuminance;
    RV_Free(m_pusBuffer);
    RV_Free(m_pusBufferPrev);
    RV_Free(m_pusAWeight);
    RV_Free(m_pusAWeightPrev);
    m_pusBuffer = m_pusBufferPrev = m_pusAWeight = m_pusAWeightPrev = nullptr;
    if (!CreateBuffer())
    {
        FreeImage_Unload(bitmap);
        bitmap = nullptr;
        return false;
    }
    RV_UI_SetTime();
    own_FreeImage_ConvertToRGB16(bitmap, m_pusBuffer, true);
    std::printf("%11.4f ms own_FreeImage_ConvertToRGB16\n", (double)RV_UI_GetTimeDifference());
    FreeImage_Unload(bitmap);
    bitmap = nullptr;

    const double start = RV_UI_GetActualTime();
    RV_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev,
                             (float)m_uiWidthPrev, (float)m_uiWidth, (float)m_uiHeight, 0.0f, 0.0f,
                             (float)m_uiWidth, (float)m_uiHeight);
    std::printf("%11.4f ms RV_UI_zoomPreviewPicture(%d,%d) to (%d,%d)\n", RV_UI_CalcTimeDifference(start),
                (int)m_uiWidth, (int)m_uiHeight, (int)m_uiWidthPrev, (int)m_uiHeightPrev);
    return true;
}

bool CExposureBatch::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    if (!ConvertToExposure(bitmap, previewLuminance))
        return false;
    m_fAvgLuminance = RV_UI_GetAverageLuminance(m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev);
    return true;
}

bool CExposureBatch::ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance)
{
    (void)previewLuminance;
    RV_Free(m_pusBuffer);
    RV_Free(m_pusBufferPrev);
    RV_Free(m_pusAWeight);
    RV_Free(m_pusAWeightPrev);
    m_pusBuffer = m_pusBufferPrev = m_pusAWeight = m_pusAWeightPrev = nullptr;
    if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetWidth(bitmap) < 500 ||
        FreeImage_GetHeight(bitmap) < 500)
        return false;
    if (!CreateBuffer())
        return false;
    own_FreeImage_ConvertToRGB16(bitmap, m_pusBuffer, true);
    RV_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev,
                             (float)m_uiWidthPrev, (float)m_uiWidth, (float)m_uiHeight, 0.0f, 0.0f,
                             (float)m_uiWidth, (float)m_uiHeight);
    return true;
}

void CExposure::RecalcPreview()
{
    if (m_uiWidth == 0xFFFFFFFFu || m_uiHeight == 0xFFFFFFFFu)
        return;
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)m_uiWidth, (float)m_uiHeight, RV_UI_GetPreviewSize());
    m_uiWidthPrev = (unsigned int)pw;
    m_uiHeightPrev = (unsigned int)ph;
    ReallocatePreviewBuffers((size_t)m_uiWidthPrev * m_uiHeightPrev);
}

bool CExposure::ReallocatePreviewBuffers(size_t count)
{
    RV_Free(m_pusBufferPrev);
    RV_Free(m_pusAWeightPrev);
    RV_Free(m_pusMWeightPrev);
    // Zeroed, so that a preview nobody fills yet shows black rather than stale memory.
    m_pusBufferPrev = RV_AllocArrayZero<unsigned short>(RV_SafeSize(count, 3));
    m_pusAWeightPrev = RV_AllocArrayZero<unsigned short>(count);
    m_pusMWeightPrev = RV_AllocArrayZero<unsigned short>(count);
    if (count > 0 && (!m_pusBufferPrev || !m_pusAWeightPrev || !m_pusMWeightPrev))
    {
        SendOutOfMemMessage();
        return false;
    }
    return true;
}
