// Preparation of an exposure from a FreeImage bitmap: buffers, conversion,
// the match of a RAW decode to its embedded preview, the preparation
// operators chosen in the RAW development dialog and the preview image; the
// short chain of the batch; re-exposure and the preview size.
#include "model/exposure.h"

#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/openclmanager.h"
#include "model/missingoperators.h"
#include "model/picturefiles.h"
#include "model/rawdevelopmentstate.h"
#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// The entries of the engine's colour-space tables (ColorSpacesRGBXYZ,
// ColorSpacesXYZRGB) that the dialog's combo box offers: 0 sRGB .. 8
// ColorMatch RGB. The input is always sRGB; no chromatic adaptation between
// the D65 input and a D50 or E output.
constexpr int iCOLOR_SPACES = 9;

// The mask curve that lets an operator work everywhere: six points with y = 1.
const float afFLAT_MASK_CURVE[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};

// Step flags of the combined pass.
enum
{
    eDARK_AREAS = 1,
    eWHITE_BALANCE = 2,
    eDENOISE = 4,
    eCOLOR_SPACE = 8
};

std::unique_ptr<RV_Params> zeroedParams()
{
    auto params = std::make_unique<RV_Params>();
    std::memset(params.get(), 0, sizeof(RV_Params));
    return params;
}

// A zeroed block with the fields every preparation operator reads.
std::unique_ptr<RV_Params> preparationParams()
{
    auto params = zeroedParams();
    params->loopstep = 1;
    params->previewscalingfactor = 1.0f;
    params->kernel_exponent = RV_UI_GetKernelExponent();
    RV_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
    return params;
}

// Runs an operator in place over a whole RGB16 image, without progress.
int runInPlace(const char* kernel, unsigned int width, unsigned int height, unsigned short* image,
               RV_Params* params)
{
    return OpenCLManager::getInstance()->executeKernel(kernel, width, height, image, image, 6, 6, params, -1, 0.0f,
                                                       0.0f, true, true);
}

// Sets the engine's panorama mode for a scope.
class PanoramaModeScope
{
public:
    explicit PanoramaModeScope(unsigned int mode) : m_uiPrevious(RV_UI_GetPanoramaMode())
    {
        RV_UI_SetPanoramaMode(mode);
    }
    ~PanoramaModeScope() { RV_UI_SetPanoramaMode(m_uiPrevious); }

private:
    unsigned int m_uiPrevious;
};

bool previewMode()
{
    const COptions* options = COptions::getInstancePtr();
    return options && options->m_bPreviewMode;
}

template <class T>
void freeBlock(T*& p)
{
    RV_Free(p);
    p = nullptr;
}
}  // namespace

bool CExposure::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    // Preparation operators that are not built yet are named once.
    CMissingOperatorReport missing(2);
    // The conversion makes the buffers (once: a block made here as well
    // would only be freed and made again there).
    if (!ConvertToExposure(bitmap, previewLuminance))
        return false;
    m_fAvgLuminance = RV_UI_GetAverageLuminance(m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
    return true;
}

bool CExposure::ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance)
{
    const SRAWDevelopmentState& dialog = g_sRAWDevelopmentState;
    auto message = [this](const char* text) {
        HDRProgressThread::AddMessage(
            2, m_sFileName + QStringLiteral(": ") + QCoreApplication::translate("IExposure", text), 0);
    };

    // 1. Buffers (the manual maps keep what was painted).
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    freeBlock(m_pusAWeight);
    freeBlock(m_pusAWeightPrev);
    if (!CreateBuffer())
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
        bitmap = nullptr;
        return false;
    }

    // 2. Conversion. A float picture of one value has no contrast to show:
    // said, so that a white (or black) exposure is no surprise.
    if (PictureFiles::IsUniformFloat(bitmap))
    {
        RV_Diag(RV_DIAG_WARNING, "%s: one value everywhere, no contrast to show\n", qPrintable(m_sFileName));
        message(QT_TRANSLATE_NOOP("IExposure", "Das Bild hat überall denselben Wert und zeigt keinen Kontrast"));
    }
    RV_UI_SetTime();
    own_FreeImage_ConvertToRGB16(bitmap, m_pusBuffer, true);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms own_FreeImage_ConvertToRGB16\n", RV_UI_GetTimeDifference());
    if (bitmap)
        FreeImage_Unload(bitmap);
    bitmap = nullptr;

    // 3. A RAW decode as bright as its embedded preview.
    ReExposeRAWPrv(previewLuminance);

    const unsigned int width = m_uiWidth;
    const unsigned int height = m_uiHeight;
    const int quality = dialog.GetDenoiseQualityByCheckdState();
    const float denoise = dialog.m_fDenoiseSlider;

    // 4. Luminance noise reduction.
    if (dialog.m_bDenoiseGroupBox && (quality == 1 || quality == 2))
    {
        const float sigma = RV_UI_CalcOptimizeDeNoiseValue((int)width, (int)height, m_pusBuffer, 2);
        float strength;
        if (!dialog.m_bDenoiseDarkCheckBox)
        {
            strength = RV_clamp(RV_pow(sigma, 0.75f) * RV_pow(denoise, 0.1f), 0.0f, 1.0f);
        }
        else
        {
            const float luminance = RV_UI_GetAverageLuminance(m_pusBuffer, (float)width, (float)height);
            strength = RV_clamp(RV_pow(denoise, (1.0f - luminance) * -0.04f + 0.12f) * RV_pow(sigma, 0.75f), 0.0f,
                                1.0f);
        }
        RV_Diag(RV_DIAG_INFO, "DeNoiseLumHD -> sigma: %f -> %f\n", (double)sigma, (double)strength);
        auto params = preparationParams();
        params->p[0][0] = strength;
        params->p[1][0] = quality == 1 ? 0.112f : 0.445f;
        std::memcpy(params->p[2], afFLAT_MASK_CURVE, sizeof afFLAT_MASK_CURVE);
        params->p[3][0] = 0.0f;
        params->p[3][1] = 100.0f;
        runInPlace("RV_calcPixelDeNoiseLumHD", width, height, m_pusBuffer, params.get());
    }

    // 5. The combined block.
    auto params = preparationParams();

    // 6. Hot pixels.
    if (dialog.m_bDenoiseGroupBox && dialog.m_bDenoiseHotPixelCheckBox)
    {
        message(QT_TRANSLATE_NOOP("IExposure", "Hotpixel werden entfernt"));
        PanoramaModeScope panorama(1);
        params->p[0][0] = 1.0f;
        std::memcpy(params->p[1], afFLAT_MASK_CURVE, sizeof afFLAT_MASK_CURVE);
        runInPlace("RV_calcPixelDeNoiseMedian", width, height, m_pusBuffer, params.get());
    }

    // 7. Dark areas.
    params->p[1][0] = 0.0f;
    int flags = 0;
    if (dialog.m_bOptimizeGroupBox && dialog.m_bOptimizeDarkGreyCheckBox)
    {
        message(QT_TRANSLATE_NOOP("IExposure", "dunkle Bereiche werden optimiert"));
        params->p[1][0] = 1.0f;
        flags = eDARK_AREAS;
    }

    // 8. White balance.
    params->p[2][0] = params->p[2][1] = params->p[2][2] = 1.0f;
    if (dialog.m_bWhiteBalanceGroupBox)
    {
        message(QT_TRANSLATE_NOOP("IExposure", "Weißabgleich wird berechnet"));
        flags += eWHITE_BALANCE;
        const double start = RV_UI_GetActualTime();
        RV_UI_GetWhiteValue(m_pusBuffer, &params->p[2][0], &params->p[2][1], &params->p[2][2],
                            dialog.m_fWhiteBalanceTemperature, (float)width, (float)height);
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_GetWhiteValue r:%f g:%f b:%f\n", RV_UI_CalcTimeDifference(start),
                    (double)params->p[2][0], (double)params->p[2][1], (double)params->p[2][2]);
    }

    // 9. Noise reduction inside the combined pass.
    params->p[0][0] = -1.0f;
    if (dialog.m_bDenoiseGroupBox && quality == 0)
    {
        message(QT_TRANSLATE_NOOP("IExposure", "Entrauschen wird berechnet"));
        flags += eDENOISE;
        float strength = RV_pow(denoise, 0.5f);
        if (dialog.m_bDenoiseDarkCheckBox)
        {
            const double start = RV_UI_GetActualTime();
            const float luminance = RV_UI_GetAverageLuminance(m_pusBuffer, (float)width, (float)height);
            strength = strength + (1.0f - luminance) * (1.0f - strength);
            RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_GetAverageLuminance Lum:%f -> Schärfe:%f\n",
                        RV_UI_CalcTimeDifference(start), (double)luminance, (double)strength);
        }
        params->p[0][0] = strength;
    }

    // 10. Colour space. An index outside the table (an empty combo box)
    // converts nothing.
    std::memcpy(params->p[3], ColorSpacesRGBXYZ[0], sizeof ColorSpacesRGBXYZ[0]);
    std::memcpy(params->p[4], ColorSpacesXYZRGB[0], sizeof ColorSpacesXYZRGB[0]);
    if (dialog.m_bColorspaceGroupBox)
    {
        const int index = dialog.m_iColorspaceComboBox;
        if (index > 0 && index < iCOLOR_SPACES)
        {
            std::memcpy(params->p[4], ColorSpacesXYZRGB[index], sizeof ColorSpacesXYZRGB[index]);
            flags += eCOLOR_SPACE;
        }
    }

    // 11. One pass for all chosen steps.
    if (flags == eCOLOR_SPACE)
    {
        runInPlace("RV_calcPixelColorSpaceConversion", width, height, m_pusBuffer, params.get());
    }
    else if (flags > 0)
    {
        PanoramaModeScope panorama(1);
        runInPlace("RV_calcPixelCombinedPrePass", width, height, m_pusBuffer, params.get());
    }

    // 12. The preview, unless the series makes it after a moving alignment.
    if (dialog.m_bAlignmentGroupBox &&
        (dialog.m_bAlignmentDisplacementCheckBox || dialog.m_bAlignmentDetailCheckBox ||
         dialog.m_bAlignmentMicroDetailsCheckBox))
        return true;
    const double start = RV_UI_GetActualTime();
    RV_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev,
                             (float)m_uiWidthPrev, (float)width, (float)height, 0.0f, 0.0f, (float)width,
                             (float)height);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_zoomPreviewPicture(%d,%d) to (%d,%d)\n", RV_UI_CalcTimeDifference(start),
                (int)width, (int)height, (int)m_uiWidthPrev, (int)m_uiHeightPrev);
    return true;
}

void CExposure::ReExpose(float value)
{
    auto params = zeroedParams();
    params->p[0][0] = m_fExposureValue;
    params->p[1][0] = value;
    if (m_pusBufferPrev)
        runInPlace("RV_calcPixelReExposePicture", m_uiWidthPrev, m_uiHeightPrev, m_pusBufferPrev, params.get());
    if (m_pusBuffer)
    {
        // The kernel manager completes the block; start again from the caller's values.
        params = zeroedParams();
        params->p[0][0] = m_fExposureValue;
        params->p[1][0] = value;
        runInPlace("RV_calcPixelReExposePicture", m_uiWidth, m_uiHeight, m_pusBuffer, params.get());
    }
    m_fExposureValue = value;
    if (m_pusBuffer)
        m_fAvgLuminance = RV_UI_GetAverageLuminance(m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
}

void CExposure::ReExposeRAWPrv(float previewLuminance)
{
    // Also false for a preview that measured as not a number.
    if (!(previewLuminance >= 0.0f))
        return;
    const int forcedMode = RV_UI_GetCalcForceMode();
    RV_UI_SetCalcForceMode(1);
    const unsigned int kernelOutput = RV_UI_GetShowExexcuteKernelOutput();
    RV_UI_SetShowExexcuteKernelOutput(0);

    m_fExposureValue = 0.5f;
    const float raw = RV_UI_GetAverageLuminance(m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
    const float d = previewLuminance - raw;
    const float slider = RV_clamp(0.5f + RV_sign(d) * 0.5f * RV_pow(RV_fabs(d), 0.175f), 0.01f, 1.0f);
    ReExpose(slider);
    m_fExposureValue = 0.5f;
    RV_Diag(RV_DIAG_INFO, "Raw:%f, Preview:%f - Slider:%f -> New:%f\n", (double)raw, (double)previewLuminance,
                (double)slider, (double)m_fAvgLuminance);

    RV_UI_SetShowExexcuteKernelOutput(kernelOutput);
    RV_UI_SetCalcForceMode(forcedMode);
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
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    freeBlock(m_pusAWeight);
    freeBlock(m_pusAWeightPrev);
    if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetWidth(bitmap) < 500 ||
        FreeImage_GetHeight(bitmap) < 500)
        return false;
    if (!CreateBuffer())
        return false;
    own_FreeImage_ConvertToRGB16(bitmap, m_pusBuffer, true);
    ReExposeRAWPrv(previewLuminance);
    if (previewMode())
    {
        RV_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev,
                                 (float)m_uiWidthPrev, (float)m_uiWidth, (float)m_uiHeight, 0.0f, 0.0f,
                                 (float)m_uiWidth, (float)m_uiHeight);
        freeBlock(m_pusBuffer);
    }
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
