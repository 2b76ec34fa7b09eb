// RAW development of the series: the RAW adjust window's 48 values and two
// flags (RV_RAWADJUST_DATA) applied as one fixed chain of engine operators.
//
// CalcRAWAdjustOnBuffer develops one RGB16 buffer (the window's preview or a
// full-size exposure); CalcRAWAdjust develops every file exposure of the
// series and rebuilds their previews; CalcRAWAdjustMinimumSize gives the size
// of the window's preview picture.
//
// The chain, in order (a step runs only when its values leave the neutral
// setting, so an untouched record only copies the buffer):
//   1, 2  luminance denoise (HD), strong then a third      values 4, 8
//   3     smoothing: local contrast twice                   value 5
//   4     hot pixels: median denoise                        value 6
//   5     colour temperature                                value 0 (neutral 0.34814814)
//   6     white balance by colour                           values 1..3 (neutral: all equal)
//   7     chromatic aberration                              value 27
//   8     colour balance                                    values 9..11
//   9     brilliance: weighed black/white point, blended    value 12
//   10    brightness and contrast                           values 13, 14
//   11    lights and shadows                                values 15, 16
//   12    black and white point                             values 17, 18
//   13    clarity: local contrast, tonal curve              values 19..22
//   14    micro details: local contrast, tonal curve        values 23..26
//   15    colour intensity                                  value 28
//   16    colour palette                                    values 31..38
//   17    colour in lights and shadows                      values 29, 30
//   18    vignette                                          value 39
//   19    lens geometry                                     values 40..47, flag 0
//   20    sharpening (HD)                                   values 7, 8
// The panorama flag holds for the whole chain. Every step runs in place on
// the target through the kernel manager; the whole chain holds the engine
// run lock, since it changes engine-wide settings (panorama mode, kernel
// output, luminance weights, calculation progress) for its duration.
#include "model/exposureseries.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_runlock.h"
#include "model/openclmanager.h"
#include "services/hdrprogressthread.h"
#include "services/optionswindowstate.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace
{
// Progress category of the RAW development of a whole series.
constexpr int kRAW_CATEGORY = 22;

// A mask curve of six points as x, y pairs in floats 0..11 of a slot.
void setCurve(float* slot, const float (&y)[6])
{
    for (int i = 0; i < 6; ++i)
    {
        slot[2 * i] = 0.2f * (float)i;
        slot[2 * i + 1] = y[i];
    }
}
void setFlatCurve(float* slot)
{
    setCurve(slot, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
}
void setBellCurve(float* slot)
{
    setCurve(slot, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f});
}
// The tonal curve of clarity and micro details: shadows a, midtones b, lights c.
void setTonalCurve(float* slot, float a, float b, float c)
{
    const float y[6] = {a, a + b / 4.0f, a / 4.0f + b, b + c / 4.0f, b / 4.0f + c, c};
    float limited[6];
    for (int i = 0; i < 6; ++i)
        limited[i] = std::fmin(std::fmax(y[i], 0.0f), 1.0f);
    setCurve(slot, limited);
}
// Strength of clarity and micro details: 0.25 is neutral, the upper range reaches 1.5.
float localContrastStrength(float v)
{
    return v <= 0.25f ? v : 2.0f * (v - 0.25f);
}
bool differs(float v, float neutral, float threshold = 0.001f)
{
    return std::fabs(v - neutral) >= threshold;
}

enum EStep
{
    eSTEP_DENOISE = 0,  // steps 1 and 2
    eSTEP_SMOOTH,
    eSTEP_HOTPIXEL,
    eSTEP_TEMPERATURE,
    eSTEP_WHITEBALANCE,
    eSTEP_ABERRATION,
    eSTEP_COLORBALANCE,
    eSTEP_BRILLIANCE,
    eSTEP_BASICTOOLS,
    eSTEP_LIGHTSHADOW,
    eSTEP_BWPOINT,
    eSTEP_CLARITY,
    eSTEP_MICRODETAIL,
    eSTEP_INTENSITY,
    eSTEP_PALETTE,
    eSTEP_COLORLIGHTSHADOW,
    eSTEP_VIGNETTE,
    eSTEP_GEOMETRY,
    eSTEP_SHARPEN,
    eSTEP_COUNT
};

// Which steps a record runs and their relative costs (the progress weights).
struct SChainPlan
{
    explicit SChainPlan(const RV_RAWADJUST_DATA& data)
    {
        const float* D = data.values;
        const float quality = 3.0f * D[eDENOISE_QUALITY] + 0.1f;
        active[eSTEP_DENOISE] = std::fabs(D[eDENOISE_NOISE]) >= 0.001f;
        weight[eSTEP_DENOISE] = 177.3f * quality;
        active[eSTEP_SMOOTH] = std::fabs(D[eDENOISE_SMOOTH]) >= 0.001f;
        weight[eSTEP_SMOOTH] = 147.5f;
        active[eSTEP_HOTPIXEL] = std::fabs(D[eDENOISE_HOTPIXEL]) >= 0.001f;
        weight[eSTEP_HOTPIXEL] = 27.3f;
        active[eSTEP_TEMPERATURE] = differs(D[eWHITEBALANCE_TEMPERATURE], 0.34814814f);
        weight[eSTEP_TEMPERATURE] = 2.1f;
        const float r = D[eWHITEBALANCE_RED], g = D[eWHITEBALANCE_GREEN], b = D[eWHITEBALANCE_BLUE];
        active[eSTEP_WHITEBALANCE] = differs(r, g) || differs(g, b) || differs(r, b);
        weight[eSTEP_WHITEBALANCE] = 1.3f;
        active[eSTEP_ABERRATION] = std::fabs(D[eCOLOR_ABERRATION]) >= 0.001f;
        weight[eSTEP_ABERRATION] = 29.1f;
        active[eSTEP_COLORBALANCE] = differs(D[eCOLORBALANCE_MG], 0.5f) || differs(D[eCOLORBALANCE_CR], 0.5f) ||
                                     differs(D[eCOLORBALANCE_YB], 0.5f);
        weight[eSTEP_COLORBALANCE] = 1.9f;
        active[eSTEP_BRILLIANCE] = std::fabs(D[eEXPOSE_BRILLIANCE]) >= 0.001f;
        weight[eSTEP_BRILLIANCE] = 4.2f;
        active[eSTEP_BASICTOOLS] = differs(D[eEXPOSE_GAMMA], 0.5f) || differs(D[eEXPOSE_CONTRAST], 0.5f);
        weight[eSTEP_BASICTOOLS] = 4.9f;
        active[eSTEP_LIGHTSHADOW] = differs(D[eEXPOSE_LIGHTS], 0.5f) || differs(D[eEXPOSE_SHADOWS], 0.5f);
        weight[eSTEP_LIGHTSHADOW] = 3.6f;
        active[eSTEP_BWPOINT] = std::fabs(D[eEXPOSE_BLACKPOINT]) >= 0.001f || differs(D[eEXPOSE_WHITEPOINT], 1.0f);
        weight[eSTEP_BWPOINT] = 0.5f;
        active[eSTEP_CLARITY] = differs(D[eDETAIL_CLARITY], 0.25f);
        weight[eSTEP_CLARITY] = 68.8f;
        active[eSTEP_MICRODETAIL] = differs(D[eDETAIL_MICRODETAIL], 0.25f);
        weight[eSTEP_MICRODETAIL] = 60.1f;
        active[eSTEP_INTENSITY] = differs(D[eCOLOR_INTENSITY], 0.5f);
        weight[eSTEP_INTENSITY] = 3.8f;
        active[eSTEP_PALETTE] = false;
        for (int k = ePALETTE_RED; k <= ePALETTE_MAGENTA; ++k)
            active[eSTEP_PALETTE] = active[eSTEP_PALETTE] || differs(D[k], 0.5f);
        weight[eSTEP_PALETTE] = 14.5f;
        active[eSTEP_COLORLIGHTSHADOW] = differs(D[eCOLOR_LIGHTS], 0.5f) || differs(D[eCOLOR_SHADOWS], 0.5f);
        weight[eSTEP_COLORLIGHTSHADOW] = 3.6f;
        active[eSTEP_VIGNETTE] = differs(D[eDISTORTION_VIGNETTE], 0.5f);
        weight[eSTEP_VIGNETTE] = 4.9f;
        // Lens correction and rotation react to a tenth of the usual step.
        active[eSTEP_GEOMETRY] =
            differs(D[eDISTORTION_LENS], 0.5f, 0.0001f) || differs(D[eDISTORTION_ROTATE], 0.5f, 0.0001f);
        for (int k = eDISTORTION_VERTICAL; k <= eDISTORTION_SCROLLV; ++k)
            active[eSTEP_GEOMETRY] = active[eSTEP_GEOMETRY] || differs(D[k], 0.5f);
        weight[eSTEP_GEOMETRY] = 23.8f;
        active[eSTEP_SHARPEN] = std::fabs(D[eDENOISE_SHARPEN]) >= 0.001f;
        weight[eSTEP_SHARPEN] = 177.0f * quality;
        for (int s = 0; s < eSTEP_COUNT; ++s)
            if (active[s])
                total += weight[s];
    }

    bool active[eSTEP_COUNT];
    float weight[eSTEP_COUNT];
    float total = 0.0f;
};

// The engine's luminance weights for the chain: from the buffer itself with
// the settings window's smart colour-space adaptation, else from its
// sliders; the parameter block follows them.
void refreshLuminance(const unsigned short* buffer, unsigned int width, unsigned int height, RV_Params& params)
{
    if (OptionsWindowState().bLuminanceAuto.load())
        RV_UI_SetLuminanceRGBFromBuffer(buffer, (int)width, (int)height, 1);
    else
        SetLuminanceRGBBySliderValues();
    RV_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
}
}  // namespace

void CExposureSeries::CalcRAWAdjustMinimumSize(unsigned int uiWidth, unsigned int uiHeight, unsigned int* puiWidth,
                                               unsigned int* puiHeight)
{
    double w = uiWidth, h = uiHeight;
    if (w > 160.0 && h > 120.0)
    {
        for (int i = 0; i < 1000000 && w > 160.0 && h > 120.0; ++i)
        {
            w *= 0.999;
            h *= 0.999;
        }
        w /= 0.999;
        h /= 0.999;
    }
    if (puiWidth)
        *puiWidth = (unsigned int)w;
    if (puiHeight)
        *puiHeight = (unsigned int)h;
}

void CExposureSeries::CalcRAWAdjustOnBuffer(RV_RAWADJUST_DATA data, unsigned int uiWidth, unsigned int uiHeight,
                                            unsigned short* pSource, unsigned short* pTarget, int iCategory,
                                            float fStart, float fRange, float fCount)
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    RV_UI_ResetGlobalCalculationProgress();
    if (!pSource || !pTarget || uiWidth == 0 || uiHeight == 0)
        return;
    const double start = RV_UI_GetActualTime();
    const unsigned int kernelOutput = RV_UI_GetShowExexcuteKernelOutput();
    RV_UI_SetShowExexcuteKernelOutput(0);
    const size_t bytes = (size_t)uiWidth * (size_t)uiHeight * 6u;
    if (pSource != pTarget)
        std::memcpy(pTarget, pSource, bytes);
    const unsigned int panorama = RV_UI_GetPanoramaMode();
    RV_UI_SetPanoramaMode((unsigned int)data.flags[ePANORAMA_MODE]);

    const SChainPlan plan(data);
    const float* D = data.values;
    if (fCount <= 0.0f)
        fCount = 1.0f;

    // One block for the whole chain: each step writes its own slots, the
    // others keep what earlier steps wrote.
    std::unique_ptr<RV_Params> block(new (std::nothrow) RV_Params());
    if (!block)
    {
        RV_UI_SetShowExexcuteKernelOutput(kernelOutput);
        RV_UI_SetPanoramaMode(panorama);
        return;
    }
    RV_Params& params = *block;
    std::memset(&params, 0, sizeof(params));
    const float psf =
        RV_UI_GetPreviewScalingFactorFromResolution((int)m_uiWidth, (int)m_uiHeight, (int)uiWidth, (int)uiHeight);
    params.previewscalingfactor = psf;
    params.kernel_exponent = RV_UI_GetKernelExponent();
    params.loopstep = RV_UI_GetLoopstep();
    refreshLuminance(pTarget, uiWidth, uiHeight, params);

    OpenCLManager* manager = OpenCLManager::getInstance();
    float done = 0.0f;
    // Runs one kernel over the target with its share of the progress.
    auto run = [&](const char* kernel, float weight)
    {
        const float at = plan.total > 0.0f ? fStart + done / (plan.total * fCount) : fStart;
        const float range = plan.total > 0.0f ? weight / plan.total * fRange : 0.0f;
        manager->executeKernel(kernel, uiWidth, uiHeight, pTarget, pTarget, 6, 6, &params, iCategory, at, range, true,
                               true);
        done += weight;
    };
    const float quality = std::fmin(D[eDENOISE_QUALITY] + 0.001f, 1.0f);

    if (plan.active[eSTEP_DENOISE])
    {
        const float wd = plan.weight[eSTEP_DENOISE];
        params.p[0][0] = std::pow(D[eDENOISE_NOISE], 1.2f) * std::sqrt(psf);
        params.p[1][0] = quality;
        setFlatCurve(params.p[2]);
        run("RV_calcPixelDeNoiseLumHD", 0.75f * wd);
        params.p[0][0] = std::pow(D[eDENOISE_NOISE], 1.2f) * 0.33333f * std::sqrt(psf);
        params.p[1][0] = quality * 0.5f;
        setFlatCurve(params.p[2]);
        run("RV_calcPixelDeNoiseLumHD", 0.25f * wd);
    }
    if (plan.active[eSTEP_SMOOTH])
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            params.p[0][0] = 0.1f;
            params.p[1][0] = 0.25f - 0.1875f * std::pow(D[eDENOISE_SMOOTH], 0.75f);
            setFlatCurve(params.p[2]);
            run("RV_calcPixelLocalContrast", 0.5f * plan.weight[eSTEP_SMOOTH]);
        }
    }
    if (plan.active[eSTEP_HOTPIXEL])
    {
        params.p[0][0] = D[eDENOISE_HOTPIXEL];
        setBellCurve(params.p[1]);
        run("RV_calcPixelDeNoiseMedian", plan.weight[eSTEP_HOTPIXEL]);
    }
    if (plan.active[eSTEP_TEMPERATURE])
    {
        params.p[0][0] = D[eWHITEBALANCE_TEMPERATURE];
        setFlatCurve(params.p[1]);
        run("RV_calcPixelColorTemperature", plan.weight[eSTEP_TEMPERATURE]);
    }
    if (plan.active[eSTEP_WHITEBALANCE])
    {
        params.p[0][2] = D[eWHITEBALANCE_RED];
        params.p[0][3] = D[eWHITEBALANCE_GREEN];
        params.p[0][4] = D[eWHITEBALANCE_BLUE];
        run("RV_calcPixelWhitebalance", plan.weight[eSTEP_WHITEBALANCE]);
    }
    if (plan.active[eSTEP_ABERRATION])
    {
        params.p[0][0] = 0.4f;
        params.p[1][0] = D[eCOLOR_ABERRATION];
        run("RV_calcPixelChromaticAberration", plan.weight[eSTEP_ABERRATION]);
    }
    if (plan.active[eSTEP_COLORBALANCE])
    {
        params.p[0][0] = 0.5f + 0.5f * (D[eCOLORBALANCE_CR] - 0.5f);
        params.p[1][0] = 0.5f + 0.5f * (D[eCOLORBALANCE_MG] - 0.5f);
        params.p[2][0] = 0.5f + 0.5f * (D[eCOLORBALANCE_YB] - 0.5f);
        run("RV_calcPixelColorBalance", plan.weight[eSTEP_COLORBALANCE]);
    }
    if (plan.active[eSTEP_BRILLIANCE])
    {
        const float luminance = RV_UI_GetAverageLuminance(pTarget, (float)uiWidth, (float)uiHeight);
        params.p[0][0] = std::pow(luminance, 1.5f) * D[eEXPOSE_BRILLIANCE];
        // The result is blended with the input by the square root of the value.
        std::unique_ptr<unsigned short[]> before(new (std::nothrow) unsigned short[bytes / 2]);
        if (before)
            std::memcpy(before.get(), pTarget, bytes);
        run("RV_calcPixelWeighedBW", plan.weight[eSTEP_BRILLIANCE]);
        if (before)
        {
            const unsigned int a = (unsigned int)(std::sqrt(D[eEXPOSE_BRILLIANCE]) * 16384.0f);
            const unsigned int keep = 16384u - a;
            const unsigned short* in = before.get();
            const size_t channels = bytes / 2;
            for (size_t i = 0; i < channels; ++i)
                pTarget[i] = (unsigned short)(((unsigned int)in[i] * keep + (unsigned int)pTarget[i] * a) >> 14);
        }
    }
    if (plan.active[eSTEP_BASICTOOLS])
    {
        params.p[0][0] = 0.5f;
        params.p[1][0] = D[eEXPOSE_CONTRAST];
        params.p[2][0] = 0.5f + 0.5f * (D[eEXPOSE_GAMMA] - 0.5f);
        setFlatCurve(params.p[3]);
        run("RV_calcPixelBasicTools", plan.weight[eSTEP_BASICTOOLS]);
    }
    if (plan.active[eSTEP_LIGHTSHADOW])
    {
        params.p[0][0] = 1.0f;
        params.p[1][0] = 0.0f;
        params.p[2][0] = D[eEXPOSE_LIGHTS];
        params.p[3][0] = D[eEXPOSE_SHADOWS];
        run("RV_calcPixelLightShadow", plan.weight[eSTEP_LIGHTSHADOW]);
    }
    if (plan.active[eSTEP_BWPOINT])
    {
        params.p[0][0] = D[eEXPOSE_BLACKPOINT];
        params.p[1][0] = D[eEXPOSE_WHITEPOINT];
        run("RV_calcPixelmanualbwpoint", plan.weight[eSTEP_BWPOINT]);
    }
    refreshLuminance(pTarget, uiWidth, uiHeight, params);
    if (plan.active[eSTEP_CLARITY])
    {
        params.p[0][0] = 1.0f;
        params.p[1][0] = localContrastStrength(D[eDETAIL_CLARITY]);
        setTonalCurve(params.p[2], D[eDETAIL_CLARITY_SHADOWS], D[eDETAIL_CLARITY_MIDTONES], D[eDETAIL_CLARITY_LIGHTS]);
        run("RV_calcPixelLocalContrast", plan.weight[eSTEP_CLARITY]);
    }
    if (plan.active[eSTEP_MICRODETAIL])
    {
        params.p[0][0] = 0.1f;
        params.p[1][0] = localContrastStrength(D[eDETAIL_MICRODETAIL]);
        setTonalCurve(params.p[2], D[eDETAIL_MICRODETAIL_SHADOWS], D[eDETAIL_MICRODETAIL_MIDTONES],
                      D[eDETAIL_MICRODETAIL_LIGHTS]);
        run("RV_calcPixelLocalContrast", plan.weight[eSTEP_MICRODETAIL]);
    }
    if (plan.active[eSTEP_INTENSITY])
    {
        params.p[0][0] = D[eCOLOR_INTENSITY];
        setFlatCurve(params.p[1]);
        run("RV_calcPixelColorIntensity", plan.weight[eSTEP_INTENSITY]);
    }
    if (plan.active[eSTEP_PALETTE])
    {
        for (int k = 0; k < 8; ++k)
            params.p[k][0] = D[ePALETTE_RED + k];
        run("RV_calcPixelColorPalette", plan.weight[eSTEP_PALETTE]);
    }
    if (plan.active[eSTEP_COLORLIGHTSHADOW])
    {
        params.p[0][0] = D[eCOLOR_LIGHTS];
        params.p[1][0] = D[eCOLOR_SHADOWS];
        run("RV_calcPixelColorLightShadow", plan.weight[eSTEP_COLORLIGHTSHADOW]);
    }
    if (plan.active[eSTEP_VIGNETTE])
    {
        const float t = 2.0f * (D[eDISTORTION_VIGNETTE] - 0.5f);
        const float sign = t > 0.0f ? 1.0f : (t < 0.0f ? -1.0f : 0.0f);
        params.p[0][0] = 0.5f + 0.35f * sign * std::pow(std::fabs(t), 1.5f);
        params.p[1][0] = 0.0f;
        params.p[2][0] = 1.0f;
        params.p[3][0] = 0.5f;
        params.p[3][1] = 0.5f;
        params.p[4][2] = 1.0f;
        params.p[4][3] = 1.0f;
        params.p[4][4] = 1.0f;
        run("RV_calcPixelVignette", plan.weight[eSTEP_VIGNETTE]);
    }
    if (plan.active[eSTEP_GEOMETRY])
    {
        params.p[0][0] = D[eDISTORTION_LENS];
        params.p[1][0] = D[eDISTORTION_VERTICAL];
        params.p[2][0] = D[eDISTORTION_HORIZONTAL];
        params.p[3][0] = D[eDISTORTION_ROTATE];
        params.p[4][0] = D[eDISTORTION_ZOOM] - 0.5f;
        params.p[5][0] = D[eDISTORTION_ASPECT];
        params.p[6][0] = D[eDISTORTION_SCROLLH];
        params.p[6][1] = D[eDISTORTION_SCROLLV];
        params.p[7][0] = 0.5f;
        params.p[7][1] = 0.5f;
        params.p[8][0] = (float)data.flags[eDISTORTION_AUTOFIT];
        run("RV_calcPixelRAWGeometry", plan.weight[eSTEP_GEOMETRY]);
    }
    refreshLuminance(pTarget, uiWidth, uiHeight, params);
    if (plan.active[eSTEP_SHARPEN])
    {
        params.p[0][0] = std::sqrt(psf) * D[eDENOISE_SHARPEN];
        params.p[1][0] = quality;
        setFlatCurve(params.p[2]);
        run("RV_calcPixelHDLumSharpen", plan.weight[eSTEP_SHARPEN]);
    }

    RV_UI_SetGlobalCalculationProgress(1.0f);
    RV_UI_SetShowExexcuteKernelOutput(kernelOutput);
    RV_Diag(RV_DIAG_TIMING, "CalcRAWAdjustOnBuffer: %.3f ms\n", RV_UI_CalcTimeDifference(start));
    RV_UI_SetPanoramaMode(panorama);
}

void CExposureSeries::CalcRAWAdjust(RV_RAWADJUST_DATA data)
{
    const RV_EngineRunLock lock;  // one engine calculation at a time
    const unsigned int kernelOutput = RV_UI_GetShowExexcuteKernelOutput();
    RV_UI_SetShowExexcuteKernelOutput(0);
    int n = 0;
    for (const CExposure* exposure : m_vExposures)
        if (!exposure->m_bSynthetic)
            ++n;
    if (n == 0)
        n = 1;
    RV_UI_SetGlobalCalculationProgress(0.0f);
    const bool neutral = SChainPlan(data).total <= 0.0f;
    int k = 0;
    for (CExposure* exposure : m_vExposures)
    {
        if (exposure->m_bSynthetic)
            continue;
        const double start = RV_UI_GetActualTime();
        const QString title = QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung") +
                              QStringLiteral(" %1/%2").arg(k + 1).arg(n);
        HDRProgressThread::SetTitle(title);
        // A neutral record changes no pixel: the previews stay as they are.
        if (exposure->m_pusBuffer && !neutral)
        {
            CalcRAWAdjustOnBuffer(data, exposure->m_uiWidth, exposure->m_uiHeight, exposure->m_pusBuffer,
                                  exposure->m_pusBuffer, kRAW_CATEGORY, (float)k / (float)n, 1.0f / (float)n, (float)n);
            if (exposure->m_pusBufferPrev)
            {
                const float w = (float)exposure->m_uiWidth, h = (float)exposure->m_uiHeight;
                RV_MT_zoomPreviewPicture(exposure->m_pusBuffer, exposure->m_pusBufferPrev,
                                         (float)exposure->m_uiWidthPrev, (float)exposure->m_uiHeightPrev,
                                         (float)exposure->m_uiWidthPrev, w, h, 0.0f, 0.0f, w, h);
            }
        }
        HDRProgressThread::SetTitle(title);
        HDRProgressThread::AddMessage(kRAW_CATEGORY, (float)(k + 1) / (float)n);
        RV_Diag(RV_DIAG_TIMING, "RAW-Adjust %d/%d: %.3f ms\n", k + 1, n, RV_UI_CalcTimeDifference(start));
        ++k;
    }
    UpdateSynthetics();
    RV_UI_SetShowExexcuteKernelOutput(kernelOutput);
}
