// The automatic optimiser's passes: noise reduction before the operator
// chain; tonal value, clarity, colour dynamics and sharpness after it. A full
// run keeps the result of the first pass for the next run over the same
// picture (model/optimizerpass1cache.h).
#include "model/postprocessing.h"
#include "model/optimizerpass1cache.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_system.h"
#include "model/postprocessingpasses.h"
#include "model/ppdockstate.h"
#include "model/ppoptimizerestimators.h"
#include "engine/core/RV_diagnostics.h"

#include <cmath>
#include <cstdio>

using namespace pppasses;

namespace
{
enum
{
    iCATEGORY_PASS1 = 12,
    iCATEGORY_PASS2 = 13
};

using Channel = IPostProcessingDock::EOptimizeChannel;

// Like an arch with softened shoulders: 0 at the ends, 0.8 next to them and 1 in the middle.
void setBell(float* slot)
{
    SetCurve(slot, 0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f);
}

// The channel's amount: optimum plus the user's offset, within 0..1.
float amount(float offset, float optimum)
{
    // An optimum of 0.7 with an offset of 0.5 stops at 1; with -0.2 it gives 0.5.
    return RV_clamp(optimum + offset, 0.0f, 1.0f);
}

float amount(const IPostProcessingDock& dock, Channel channel, float optimum)
{
    return amount(dock.GetOptimizeOffset(channel), optimum);
}

// The first pass runs in full runs outside real-time playback and preview
// generation, with the noise channel on.
bool pass1Runs(const IPostProcessingDock& dock, bool preview)
{
    return !preview && RV_UI_GetAnimMode() != 1 && RV_UI_GetShowPreviewGenerationMode() == 0 &&
           dock.IsOptimizeChannelOn(IPostProcessingDock::eOptimizeDenoise);
}

bool hasPicture(const unsigned short* buffer, const QSize& size)
{
    return buffer && size.width() > 0 && size.height() > 0;
}
}  // namespace

// The direct way through the first pass: it neither looks for a kept result nor stores one, and
// takes the offset from the dock at the time of the call.
void CPostProcessing::ProcessOptimizerPass1(unsigned int fullWidth, unsigned int fullHeight,
                                            bool preview, unsigned short* buffer,
                                            const QSize& size)
{
    IPostProcessingDock& dock = PostProcessingDockOrDefaults();
    if (!pass1Runs(dock, preview) || !hasPicture(buffer, size))
        return;
    RunOptimizerDenoise(fullWidth, fullHeight, buffer, size,
                        dock.GetOptimizeOffset(IPostProcessingDock::eOptimizeDenoise));
}

// The first pass with a cache around it. A hit fills the buffer and the optima and ends the call;
// a miss runs the noise reduction and keeps its result if nothing disturbed the run.
void CPostProcessing::RunOptimizerPass1(unsigned int fullWidth, unsigned int fullHeight,
                                        unsigned short* buffer, const QSize& size)
{
    if (!pass1Runs(PostProcessingDockOrDefaults(), false) || !hasPicture(buffer, size))
        return;
    const double start = RV_UI_GetActualTime();
    // Taken before any work, so that it describes the settings the pass starts with and can be
    // compared with those in force afterwards.
    const SOptimizerPass1Key key = SOptimizerPass1Key::Current(fullWidth, fullHeight, size);
    COptimizerPass1Cache& cache = _s_OptimizerPass1Cache;
    if (cache.Restore(key, buffer, m_optimizerOptima))
    {
        RV_Diag(RV_DIAG_TIMING, "Optimizer DeNoise -------------------------------------------------\n");
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms the kept result\n", RV_UI_GetActualTime() - start);
        return;
    }
    // Has to come before the noise reduction, which overwrites the buffer in place; afterwards the
    // input pixels are gone.
    const bool keep = cache.Prepare(key, buffer);
    const double prepared = RV_UI_GetActualTime();
    // The pass takes the dock's offset from the key: the dock may change it
    // while the run goes on.
    const bool clean = RunOptimizerDenoise(fullWidth, fullHeight, buffer, size, key.fDenoiseOffset);
    // A cancelled pass is incomplete; a setting changed during the pass
    // leaves it unclear which value the kernels read.
    if (keep && clean && RV_UI_GetIsCalculatingCancelRequest() == 0 &&
        SOptimizerPass1Key::Current(fullWidth, fullHeight, size) == key)
    {
        const double kept = RV_UI_GetActualTime();
        cache.Keep(buffer, m_optimizerOptima);
        // Reports the cost of caching alone: the time up to the end of Prepare plus the time of
        // Keep, without the pass between them.
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms keeping the result\n",
                (prepared - start) + (RV_UI_GetActualTime() - kept));
    }
}

// Estimates the noise, turns it into an optimum, adds the offset and runs the same kernel twice,
// the second time weaker. The second run takes place even if the first one failed; the return
// value is true when both reported 0, which the caller needs before it keeps the picture.
bool CPostProcessing::RunOptimizerDenoise(unsigned int fullWidth, unsigned int fullHeight,
                                          unsigned short* buffer, const QSize& size, float offset)
{
    RV_Diag(RV_DIAG_TIMING, "Optimizer DeNoise -------------------------------------------------\n");

    RV_Params block;
    ResetBlock(block, fullWidth, fullHeight, size);
    const uint32_t w = (uint32_t)size.width(), h = (uint32_t)size.height();

    const float d = OptimizerEstimators().deNoise(w, h, buffer, 2);
    const float f = block.previewscalingfactor;
    // The preview scale lowers the optimum for reduced pictures. An estimate of 0.25 gives 0.5 to
    // the power 1.8, about 0.29, at scale 1, but about 0.08 at scale 0.25. The clamp holds the
    // base within 0..1.
    const float o =
        std::pow(RV_clamp(std::sqrt(d) * std::sqrt(f), 0.0f, 1.0f), 1.8f);
    // Batch runs leave the stored optimum alone, yet still use the computed one for the amount
    // below.
    if (RV_UI_GetIsBatchMode() == 0)
        m_optimizerOptima.Set(IPostProcessingDock::eOptimizeDenoise, o);

    const float N = amount(offset, o);
    block.p[0][0] = N;
    block.p[1][0] = 0.112f;
    SetFlatCurve(block.p[2]);
    const int first = Run("RV_calcPixelDeNoiseLumHD", buffer, size, block, iCATEGORY_PASS1, 0.0f, 1.0f);
    // A third of the strength with half of the second value: N = 0.6 is followed by about 0.2, and
    // 0.112 by 0.056.
    block.p[0][0] = N * 0.3333f;
    block.p[1][0] = 0.056f;
    SetFlatCurve(block.p[2]);
    const int second = Run("RV_calcPixelDeNoiseLumHD", buffer, size, block, iCATEGORY_PASS1, 0.0f, 1.0f);
    return first == 0 && second == 0;
}

// Runs the enabled channels in the order gamma, contrast, colour, sharpness. Each measures the
// buffer as the channels before it left it, derives an optimum, adds the user's offset and shapes
// the amount by the optimise type before running its kernels. The order therefore affects the
// estimates as well as the picture.
void CPostProcessing::ProcessOptimizerPass2(unsigned int fullWidth, unsigned int fullHeight,
                                            bool preview, unsigned short* buffer,
                                            const QSize& size)
{
    IPostProcessingDock& dock = PostProcessingDockOrDefaults();
    if (!buffer || size.width() <= 0 || size.height() <= 0)
        return;

    const bool gammaOn = dock.IsOptimizeChannelOn(IPostProcessingDock::eOptimizeGamma);
    const bool contrastOn = dock.IsOptimizeChannelOn(IPostProcessingDock::eOptimizeContrast);
    const bool colorOn = dock.IsOptimizeChannelOn(IPostProcessingDock::eOptimizeColor);
    const bool sharpenOn = dock.IsOptimizeChannelOn(IPostProcessingDock::eOptimizeSharpen);
    // W sums the progress weights of the enabled channels, and a channel's share is its weight
    // divided by W. With gamma and contrast on, W is 0.3 and the shares are one third and two
    // thirds. The divisions stand inside the channel branches, where W cannot be 0.
    float W = 0.0f;
    if (gammaOn)
        W += 0.1f;
    if (contrastOn)
        W += 0.2f;
    if (colorOn)
        W += 0.1f;
    if (sharpenOn)
        W += 0.6f;
    float P = 0.0f;

    const bool console = RV_UI_GetAnimMode() != 1 && !preview;
    const bool showOptimum = !preview && RV_UI_GetIsBatchMode() == 0;
    const int type = dock.GetOptimizeType();
    const uint32_t w = (uint32_t)size.width(), h = (uint32_t)size.height();

    RV_Params block;
    ResetBlock(block, fullWidth, fullHeight, size);
    const float f = block.previewscalingfactor;

    if (gammaOn)
    {
        if (console)
            RV_Diag(RV_DIAG_TIMING, "Optimizer Gamma ---------------------------------------------------\n");
        // The luminance limits go into the block before the run that follows, and the gamma
        // estimate comes after that run, so it measures the corrected picture.
        RV_UI_GetMinMaxLuminance(buffer, &block.lummin, &block.lummax, (float)w, (float)h);
        Run("RV_calcPixelautomaticbwpoint", buffer, size, block, -1, 0.0f, 0.0f);

        const float e = OptimizerEstimators().gamma(w, h, buffer);
        const float o = RV_clamp(1.0f - e, 0.0f, 1.0f);
        if (showOptimum)
            m_optimizerOptima.Set(IPostProcessingDock::eOptimizeGamma, o);
        const float G = amount(dock, IPostProcessingDock::eOptimizeGamma, o);

        // Maps G from 0..1 to 0.3..0.7, with G = 0.5 landing on 0.5. As t is below 1, exponents
        // under 1 in the switch raise it and those above 1 lower it: from 0.5, type 6 gives about
        // 0.76 and type 7 gives 0.25.
        float t = 0.4f * G + 0.3f;
        switch (type)
        {
        case 1: t = std::pow(t, 1.2f); break;
        case 2: t = std::pow(t, 0.75f); break;
        case 5: t = std::pow(t, 0.9f); break;
        case 6: t = std::pow(t, 0.4f); break;
        case 7: t = t * t; break;
        default: break;
        }
        const float range = 0.1f / W;
        if (t >= 0.5f)
        {
            block.p[0][0] = 0.5f;
            block.p[1][0] = 0.5f;
            block.p[2][0] = t;
            setBell(block.p[3]);
            Run("RV_calcPixelBasicTools", buffer, size, block, iCATEGORY_PASS2, P, range);
        }
        else
        {
            // Doubles the distance from 0.5, so t = 0.4 is passed as 0.3. At t = 0.5 the other
            // branch takes over with its third slot at 0.5.
            block.p[0][0] = 0.5f + 2.0f * (t - 0.5f);
            block.p[1][0] = 0.0f;
            Run("RV_calcPixelDynamicLuminance", buffer, size, block, iCATEGORY_PASS2, P, range);
        }

        bool lightShadow = true;
        float lsHigh = 0.5f, lsLow = 0.5f;
        switch (type)
        {
        case 2: lsHigh = 0.5f - 0.4f * G; lsLow = 0.5f - 0.1f * G; break;
        case 4: lsHigh = 0.5f + 0.1f * G; lsLow = 0.5f - 0.1f * G; break;
        case 6: lsHigh = 0.5f + 0.25f * G; lsLow = 0.5f; break;
        case 7: lsHigh = 0.5f; lsLow = 0.5f - 0.4f * G; break;
        default: lightShadow = false; break;
        }
        // Four of the types add a second kernel. It reports over the same start and range as the
        // one before, because P moves on once per channel, not per kernel.
        if (lightShadow)
        {
            block.p[0][0] = 1.0f;
            block.p[1][0] = 0.0f;
            block.p[2][0] = lsHigh;
            block.p[3][0] = lsLow;
            Run("RV_calcPixelLightShadow", buffer, size, block, iCATEGORY_PASS2, P, range);
        }
        P += 0.1f / W;
    }

    if (contrastOn)
    {
        if (console)
            RV_Diag(RV_DIAG_TIMING, "Optimizer Contrast ------------------------------------------------\n");
        const float c = OptimizerEstimators().contrast(w, h, buffer);
        // Low measured contrast asks for a high amount: c = 0.025 gives 0.5, and from 0.1 upwards
        // the result is 0.
        const float q = 1.0f - std::sqrt(RV_clamp(10.0f * c, 0.0f, 1.0f));
        const unsigned int mode = RV_UI_GetTonemappingMultipleMode();
        // The exponent bends the optimum by tone mapping mode. For q = 0.5, mode 2 raises it to
        // about 0.71, mode 1 leaves it and the others lower it to about 0.35.
        const float x = mode == 2 ? 0.5f : (mode == 1 ? 1.0f : 1.5f);
        const float o = RV_clamp(std::pow(q, x), 0.0f, 1.0f);
        if (showOptimum)
            m_optimizerOptima.Set(IPostProcessingDock::eOptimizeContrast, o);
        const float L = amount(dock, IPostProcessingDock::eOptimizeContrast, o);

        // The full image's size in megapixels relative to 18, at most 1.
        const double megapixels = (double)w * (double)h / ((double)f * (double)f) / 1000000.0;
        // Dividing by the squared scale undoes the preview reduction in both directions. A 1500 by
        // 1000 buffer at scale 0.5 stands for 6 megapixels, so M is one third, and preview and
        // full run get matching values.
        const float M = RV_min((float)megapixels / 18.0f, 1.0f);

        const char* first = "RV_calcPixelLocalContrast";
        float first0 = 0.0f, first1 = 0.0f;
        bool softDetail = false;
        float soft1 = 0.0f;
        // The type picks the kernel and its two leading values: the first mostly grows with
        // picture size M, the second with the amount L. Type 3 with M = 1 and L = 0.8 gives 0.2
        // for both. Types 2 and 4 ask for an extra soft detail run; the default equals type 4
        // without it.
        switch (type)
        {
        case 1:
            first = "RV_calcPixelSoftDetail";
            first0 = 0.5f;
            first1 = std::pow(L, 0.333f);
            break;
        case 2:
            first0 = 0.6f * M + 0.15f;
            first1 = L;
            softDetail = true;
            soft1 = 0.25f * std::pow(L, 0.333f) + 0.5f;
            break;
        case 3:
            first0 = 0.1f * M + 0.1f;
            first1 = 0.25f * L;
            break;
        case 4:
            first0 = 0.8f * M + 0.2f;
            first1 = std::pow(L, 1.4f);
            softDetail = true;
            soft1 = std::pow(L, 0.333f);
            break;
        case 5:
            first0 = 0.6f * M + 0.2f;
            first1 = 0.4f * std::pow(L, 1.5f);
            break;
        case 6:
            first0 = 0.2f * M + 0.1f;
            first1 = 0.4f * std::pow(L, 1.5f);
            break;
        case 7:
            first0 = 0.8f * M + 0.2f;
            first1 = 0.4f * std::pow(L, 1.5f);
            break;
        default:
            first0 = 0.8f * M + 0.2f;
            first1 = std::pow(L, 1.4f);
            break;
        }
        const float range = 0.2f / W;
        block.p[0][0] = first0;
        block.p[1][0] = first1;
        setBell(block.p[2]);
        Run(first, buffer, size, block, iCATEGORY_PASS2, P, range);
        if (softDetail)
        {
            // The block still holds the values of the previous kernel, so both leading slots and
            // the curve are written again.
            block.p[0][0] = 0.5f;
            block.p[1][0] = soft1;
            setBell(block.p[2]);
            Run("RV_calcPixelSoftDetail", buffer, size, block, iCATEGORY_PASS2, P, range);
        }
        P += 0.2f / W;
    }

    if (colorOn)
    {
        if (console)
            RV_Diag(RV_DIAG_TIMING, "Optimizer Color ---------------------------------------------------\n");
        const float k = OptimizerEstimators().color(w, h, buffer);
        // The clamp keeps the optimum off both extremes: it lies between about 0.003 and 0.80, and
        // falls as the measured colour rises.
        const float o = 1.0f - std::pow(RV_clamp(k, 0.01f, 0.99f), 0.35f);
        if (showOptimum)
            m_optimizerOptima.Set(IPostProcessingDock::eOptimizeColor, o);
        const float K = amount(dock, IPostProcessingDock::eOptimizeColor, o);

        // K = 0.5 gives v = 0.5, and the whole range is 0.2 to 0.8. The type then bends it: from
        // 0.5, type 5 gives 0.25 and type 6 about 0.09.
        float v = 0.2f + 0.6f * K;
        switch (type)
        {
        case 1: v = std::pow(v, 0.9f); break;
        case 2: v = std::pow(v, 1.1f); break;
        case 3: v = std::pow(v, 1.2f); break;
        case 4: v = std::pow(v, 0.9f); break;
        case 5: v = v * v; break;
        case 6: v = 0.5f * std::pow(v, 2.5f); break;
        case 7: v = std::pow(v, 1.5f); break;
        default: break;
        }
        block.p[0][0] = v;
        SetFlatCurve(block.p[1]);
        Run("RV_calcPixelColorIntensity", buffer, size, block, iCATEGORY_PASS2, P, 0.1f / W);
        P += 0.1f / W;
    }

    // Previews and real-time playback end here, with the earlier channels already applied. The
    // sharpening below can therefore log and store its optimum without testing for them again.
    if (preview || RV_UI_GetAnimMode() == 1)
        return;

    if (sharpenOn)
    {
        RV_Diag(RV_DIAG_TIMING, "Optimizer Sharpen -------------------------------------------------\n");
        const float hEstimate = OptimizerEstimators().sharpen(w, h, 3, buffer);
        // An estimate of 0 or less gives the full optimum of 1, 0.02 gives 0.5, and 0.04 or more
        // gives 0.
        const float o = RV_clamp(hEstimate / -0.04f + 1.0f, 0.0f, 1.0f);
        if (RV_UI_GetIsBatchMode() == 0)
            m_optimizerOptima.Set(IPostProcessingDock::eOptimizeSharpen, o);
        const float S = amount(dock, IPostProcessingDock::eOptimizeSharpen, o);
        block.p[0][0] = S;
        block.p[1][0] = 0.112f;
        SetFlatCurve(block.p[2]);
        Run("RV_calcPixelHDLumSharpen", buffer, size, block, iCATEGORY_PASS2, P, 0.6f / W);
    }
}
