// Document and emotion passes.
#include "model/postprocessing.h"

#include "services/hdrprogressthread.h"
#include "engine/core/RV_settings.h"
#include "model/postprocessingpasses.h"
#include "engine/core/RV_diagnostics.h"

#include <cmath>
#include <cstdio>

using namespace pppasses;

namespace
{
enum
{
    iCATEGORY_DOCUMENTS = 21,
    iCATEGORY_EMOTION = 20,
    iCATEGORY_KERNEL = 12
};

// Ordinate 0 at both ends and 1 from 0.2 to 0.8, which takes the two extremes out of the curve.
void setArch(float* slot)
{
    SetCurve(slot, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
}

// A run that reports on the kernel category over the whole range.
void runReporting(const char* kernel, unsigned short* buffer, const QSize& size,
                  RV_Params& block)
{
    Run(kernel, buffer, size, block, iCATEGORY_KERNEL, 0.0f, 1.0f);
}

void progress(unsigned int category, float value)
{
    HDRProgressThread::AddMessage(category, value);
}

// Gates the header line alone; the kernels run the same with or without it.
bool consoleLines(bool preview)
{
    return !preview && RV_UI_GetAnimMode() != 1;
}
}  // namespace

// Ten independent steps on one buffer, each working on the result of those before it. d1 to d4 and
// d8 are neutral at 0.5, the others at 0. The eighth value is applied before the seventh, so the
// gradation curve comes after erosion or dilation. Kernel results are not checked: a failed run
// does not stop the chain.
void CPostProcessing::ProcessDocuments(unsigned int fullWidth, unsigned int fullHeight,
                                       bool preview, unsigned short* buffer, const QSize& size,
                                       float d1, float d2, float d3, float d4, float d5, float d6,
                                       float d7, float d8, float d9, float d10)
{
    if (consoleLines(preview))
        RV_Diag(RV_DIAG_TIMING, "Documents --------------------------------------------------------\n");

    RV_Params block;
    ResetBlock(block, fullWidth, fullHeight, size);

    // Values within 0.001 of 0.5 count as neutral, so rounding in a stored setting does not start
    // a kernel.
    if (std::fabs(d1 - 0.5f) > 0.001f)
    {
        block.p[0][0] = d1;
        block.p[1][0] = 0.0f;
        SetPosition(block.p[2], 0.5f, 0.5f);
        runReporting("RV_calcPixelHorizon", buffer, size, block);
    }
    // Progress is posted whether or not the step ran, so the sequence of messages is the same for
    // all settings.
    progress(iCATEGORY_DOCUMENTS, 0.0f);

    if (std::fabs(d2 - 0.5f) > 0.001f || std::fabs(d3 - 0.5f) > 0.001f ||
        std::fabs(d4 - 0.5f) > 0.001f)
    {
        block.p[0][0] = d2;
        block.p[1][0] = d3;
        // The third value is passed as a signed offset, 0 at neutral, while the first two keep
        // their 0..1 form. An input of 0.7 arrives as 0.2.
        block.p[2][0] = d4 - 0.5f;
        SetPosition(block.p[3], 0.5f, 0.5f);
        runReporting("RV_calcPixelPerspective", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.125f);

    if (d5 > 0.0f)
    {
        block.p[0][0] = 0.8f * d5;
        block.p[1][0] = 0.334f;
        SetFlatCurve(block.p[2]);
        runReporting("RV_calcPixelDeNoiseLumHD", buffer, size, block);
        block.p[0][0] = 0.15f;
        // Falls from 0.25 towards 0 as d5 grows, so d5 = 0.5 gives 0.125. The d9 step uses the
        // same kernel but rises from 0.25, the opposite direction.
        block.p[1][0] = 0.25f - 0.25f * d5;
        SetFlatCurve(block.p[2]);
        Run("RV_calcPixelLocalContrast", buffer, size, block);
        block.p[0][0] = 0.4f;
        block.p[1][0] = 0.25f - 0.25f * d5;
        SetFlatCurve(block.p[2]);
        Run("RV_calcPixelLocalContrast", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.25f);

    if (d6 > 0.0f)
    {
        block.p[0][0] = 0.5f;
        block.p[1][0] = d6;
        Run("RV_calcPixelLocalWhitebalance", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.375f);

    // The amount is fixed; the value only chooses erosion or dilation.
    if (d8 > 0.5f || d8 < 0.5f)
    {
        // Exactly 0.5 skips this step. There is no tolerance here, so 0.501 already erodes by the
        // full fixed amount.
        block.p[0][0] = 0.112f;
        block.p[1][0] = 0.0f;
        SetFlatCurve(block.p[2]);
        Run(d8 > 0.5f ? "RV_calcPixelErode" : "RV_calcPixelDilate", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.5f);

    if (d7 > 0.0f)
    {
        const float g = 0.2f * d7;
        // An S-curve with fixed end points. At d7 = 1, g is 0.2 and the ordinates are 0, 0.02,
        // 0.2, 0.8, 0.98 and 1: dark points go down and bright ones up by equal amounts.
        SetCurve(block.p[0], 0.0f, 0.2f - 0.9f * g, 0.4f - g, 0.6f + g, 0.8f + 0.9f * g, 1.0f);
        Run("RV_calcPixelGradationLagrange", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.625f);

    if (d9 > 0.0f)
    {
        block.p[0][0] = 0.25f;
        block.p[1][0] = 0.25f + 0.75f * d9;
        setArch(block.p[2]);
        Run("RV_calcPixelLocalContrast", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.75f);

    if (d10 > 0.0f)
    {
        block.p[0][0] = d10;
        block.p[1][0] = 0.334f;
        SetFlatCurve(block.p[2]);
        runReporting("RV_calcPixelHDLumSharpen", buffer, size, block);
    }
    progress(iCATEGORY_DOCUMENTS, 0.875f);
    progress(iCATEGORY_DOCUMENTS, 1.0f);
}

// Seven values, neutral at 0.5, whose two sides mostly select different kernel chains. The
// distance from 0.5 becomes a strength, and the steps run in order on the same buffer, so
// exchanging two of them changes the picture. Slots are not cleared in between: a kernel added
// here must have all the slots it reads written first.
void CPostProcessing::ProcessEmotion(unsigned int fullWidth, unsigned int fullHeight,
                                     bool preview, unsigned short* buffer, const QSize& size,
                                     float e1, float e2, float e3, float e4, float e5, float e6,
                                     float e7)
{
    if (consoleLines(preview))
        RV_Diag(RV_DIAG_TIMING, "Emotions --------------------------------------------------------\n");

    RV_Params block;
    ResetBlock(block, fullWidth, fullHeight, size);
    // b and block are the same object, and the lambda captures it by reference, so run sends
    // whatever the lines before it wrote through b.
    RV_Params& b = block;
    auto run = [&](const char* kernel) { Run(kernel, buffer, size, block); };
    // Both lambdas map half of the value range to a strength of 0..1: below(0.2) is 0.6 and
    // above(0.9) is 0.8. They are called inside the matching branch, which keeps the result
    // positive.
    auto below = [](float v) { return 2.0f * (0.5f - v); };
    auto above = [](float v) { return 2.0f * (v - 0.5f); };

    // Value 1: colour palette above, colour temperature on either side.
    if (e1 > 0.5f)
    {
        // The eight slots move away from 0.5 by their own shift. With e1 = 0.75, u is 0.5, so the
        // first becomes 0.6 and the fifth 0.385.
        const float u = above(e1);
        static const float shift[8] = {0.2f, 0.3f, 0.13f, -0.09f, -0.23f, -0.3f, -0.27f, -0.16f};
        for (int i = 0; i < 8; ++i)
            b.p[i][0] = 0.5f + u * shift[i];
        run("RV_calcPixelColorPalette");
    }
    if (std::fabs(e1 - 0.5f) > 0.001f)
    {
        // Signed shift around the base value: e1 = 1 adds 0.1665 and e1 = 0 subtracts it. Above
        // 0.5 this runs on top of the palette change.
        b.p[0][0] = 0.35385185f + 0.333f * (e1 - 0.5f);
        SetFlatCurve(b.p[1]);
        run("RV_calcPixelColorTemperature");
    }
    progress(iCATEGORY_EMOTION, 1.0f / 6.0f);

    if (e2 < 0.5f)
    {
        const float d = below(e2);
        b.p[0][0] = 0.2f;
        // Starts at 0.25 and sinks to 0 at full strength, so the effect grows smoothly from the
        // neutral value. With e2 = 0.25, d is 0.5 and the slot holds 0.125.
        b.p[1][0] = 0.25f - 0.25f * d;
        setArch(b.p[2]);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 1.0f;
        b.p[1][0] = 0.5f * d;
        SetCurve(b.p[2], 0.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.0f);
        run("RV_calcPixelSoftRGBContrast");
        b.p[0][0] = 0.5f + 0.3f * d;
        b.p[1][0] = 0.5f - 0.3f * d;
        b.p[2][0] = 0.8f;
        SetPosition(b.p[3], 0.5f, 0.5f);
        run("RV_calcPixelCenterLight");
    }
    else if (e2 > 0.5f)
    {
        const float u = above(e2);
        b.p[0][0] = 1.0f;
        // The upper side leaves the same 0.25 in the other direction and reaches 1 at e2 = 1.
        b.p[1][0] = 0.25f + 0.75f * u;
        setArch(b.p[2]);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 0.3f * u;
        b.p[1][0] = 0.5f * u;
        SetFlatCurve(b.p[2]);
        run("RV_calcPixelBleachBypass");
    }
    progress(iCATEGORY_EMOTION, 1.0f / 3.0f);

    if (e3 < 0.5f)
    {
        const float d = below(e3);
        b.p[0][0] = 0.2f;
        b.p[1][0] = 0.25f - 0.25f * d;
        setArch(b.p[2]);
        run("RV_calcPixelLocalContrast");
        // The three slots leave 0.5 by different amounts; at e3 = 0 they hold 0.28, 0.6 and 0.7.
        // The upper branch moves them the opposite way, to 0.75, 0.43 and 0.45 at e3 = 1.
        b.p[0][0] = 0.5f - 0.22f * d;
        b.p[1][0] = 0.5f + 0.1f * d;
        b.p[2][0] = 0.5f + 0.2f * d;
        run("RV_calcPixelColorBalance");
    }
    else if (e3 > 0.5f)
    {
        const float u = above(e3);
        // S-curve that steepens the middle: at e3 = 1 the inner ordinates are 0.08, 0.34, 0.66 and
        // 0.92.
        SetCurve(b.p[0], 0.0f, 0.2f - 0.12f * u, 0.4f - 0.06f * u, 0.6f + 0.06f * u,
                 0.8f + 0.12f * u, 1.0f);
        run("RV_calcPixelGradationLagrange");
        b.p[0][0] = 0.65f;
        b.p[1][0] = 0.25f + 0.5f * u;
        setArch(b.p[2]);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 0.5f + 0.25f * u;
        b.p[1][0] = 0.5f - 0.07f * u;
        b.p[2][0] = 0.5f - 0.05f * u;
        run("RV_calcPixelColorBalance");
    }

    // The third value posts no progress of its own; the 0.5 after this step covers both.
    if (e4 < 0.5f)
    {
        const float d = below(e4);
        b.p[0][0] = 0.1f * d;
        b.p[1][0] = 0.7f * d;
        SetFlatCurve(b.p[2]);
        run("RV_calcPixelBleachBypass");
        // The e3 curve with its signs reversed, which flattens the middle: at e4 = 0 the inner
        // ordinates are 0.32, 0.46, 0.54 and 0.68.
        SetCurve(b.p[0], 0.0f, 0.2f + 0.12f * d, 0.4f + 0.06f * d, 0.6f - 0.06f * d,
                 0.8f - 0.12f * d, 1.0f);
        run("RV_calcPixelGradationLagrange");
    }
    else if (e4 > 0.5f)
    {
        const float u = above(e4);
        b.p[0][0] = 0.5f + 0.08f * u;
        SetFlatCurve(b.p[1]);
        run("RV_calcPixelColorIntensity");
        b.p[0][0] = 0.5f * u;
        run("RV_calcPixelHistogramEqualize");
        b.p[0][0] = 1.0f;
        b.p[1][0] = 0.25f * u;
        SetCurve(b.p[2], 0.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.0f);
        run("RV_calcPixelSoftRGBContrast");
    }
    progress(iCATEGORY_EMOTION, 0.5f);

    if (e5 < 0.5f)
    {
        const float d = below(e5);
        b.p[0][0] = 0.5f;
        b.p[1][0] = 0.25f + 0.5f * d;
        SetCurve(b.p[2], 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 0.5f;
        b.p[1][0] = 0.5f;
        // The first two slots stay at 0.5 and the third carries the change: down to 0.3 here, up
        // to 0.65 in the upper branch.
        b.p[2][0] = 0.5f - 0.2f * d;
        SetCurve(b.p[3], 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        run("RV_calcPixelBasicTools");
        b.p[0][0] = 0.5f - 0.3f * d;
        SetCurve(b.p[1], 1.0f, 1.0f, 0.9f, 0.8f, 0.3f, 0.0f);
        run("RV_calcPixelColorIntensity");
        b.p[0][0] = 0.5f - 0.05f * d;
        b.p[1][0] = 0.5f - 0.05f * d;
        b.p[2][0] = 0.5f + 0.05f * d;
        run("RV_calcPixelColorBalance");
    }
    else if (e5 > 0.5f)
    {
        const float u = above(e5);
        b.p[0][0] = 0.15f;
        b.p[1][0] = 0.25f - 0.25f * u;
        SetCurve(b.p[2], 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 0.5f;
        b.p[1][0] = 0.5f;
        b.p[2][0] = 0.5f + 0.15f * u;
        SetCurve(b.p[3], 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        run("RV_calcPixelBasicTools");
        b.p[0][0] = 0.5f + 0.1f * u;
        b.p[1][0] = 0.5f;
        b.p[2][0] = 0.5f - 0.1f * u;
        run("RV_calcPixelColorBalance");
        b.p[0][0] = 0.15f;
        b.p[1][0] = 0.4f * u;
        // The unshifted base value of the colour temperature steps, whatever the strength; the
        // bloom grows through the second slot, up to 0.4.
        b.p[2][0] = 0.35385185f;
        SetCurve(b.p[3], 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        run("RV_calcPixelImageBloom");
    }
    progress(iCATEGORY_EMOTION, 2.0f / 3.0f);

    if (e6 < 0.5f)
    {
        const float d = below(e6);
        // The smoothing does not depend on d, so it comes in at full amount as soon as e6 drops
        // below 0.5. The two kernels after it do scale.
        b.p[0][0] = 0.35f;
        b.p[1][0] = 1.0f;
        SetFlatCurve(b.p[2]);
        run("RV_calcPixelImageSmooth");
        b.p[0][0] = 1.0f;
        b.p[1][0] = 0.5f - 0.3f * d;
        setArch(b.p[2]);
        run("RV_calcPixelSoftContrast");
        b.p[0][0] = 0.5f - 0.1f * d;
        b.p[1][0] = 0.5f + 0.15f * d;
        b.p[2][0] = 0.8f;
        SetPosition(b.p[3], 0.5f, 0.5f);
        run("RV_calcPixelCenterLight");
    }
    else if (e6 > 0.5f)
    {
        const float u = above(e6);
        // Focus and vignette use fixed values for any e6 above 0.5; the strength enters through
        // the histogram step alone.
        b.p[0][0] = 0.2f;
        b.p[1][0] = 0.8f;
        SetPosition(b.p[2], 0.5f, 0.5f);
        run("RV_calcPixelFocus");
        b.p[0][0] = 0.43f;
        b.p[1][0] = 0.3f;
        b.p[2][0] = 0.8f;
        SetPosition(b.p[3], 0.5f, 0.5f);
        SetColor(b.p[4], 1.0f, 1.0f, 1.0f);
        run("RV_calcPixelVignette");
        b.p[0][0] = 0.5f * u;
        run("RV_calcPixelHistogramEqualize");
    }
    progress(iCATEGORY_EMOTION, 5.0f / 6.0f);

    if (e7 < 0.5f)
    {
        const float d = below(e7);
        b.p[0][0] = 0.9f * d;
        // Dividing by 255 turns 8-bit channel values into the 0..1 range, here about 0.898, 0.698
        // and 0.424.
        SetColor(b.p[1], 229.0f / 255.0f, 178.0f / 255.0f, 108.0f / 255.0f);
        run("RV_calcPixelColorMix");
        b.p[0][0] = 0.5f;
        b.p[1][0] = 0.5f - 0.25f * d;
        b.p[2][0] = 0.8f;
        SetPosition(b.p[3], 0.5f, 0.5f);
        run("RV_calcPixelCenterLight");
    }
    else if (e7 > 0.5f)
    {
        const float u = above(e7);
        b.p[0][0] = 1.0f;
        b.p[1][0] = 0.5f - 0.2f * u;
        SetFlatCurve(b.p[2]);
        run("RV_calcPixelSoftContrast");
        b.p[0][0] = 0.05f;
        // Two local contrast runs pull in opposite directions. At e7 = 1 the first has 0.05 and 0
        // in its leading slots, the second 0.5 and 0.65.
        b.p[1][0] = 0.25f - 0.25f * u;
        setArch(b.p[2]);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 0.5f;
        b.p[1][0] = 0.25f + 0.4f * u;
        setArch(b.p[2]);
        run("RV_calcPixelLocalContrast");
        b.p[0][0] = 0.35385185f - 0.03f * u;
        SetFlatCurve(b.p[1]);
        run("RV_calcPixelColorTemperature");
    }
    progress(iCATEGORY_EMOTION, 1.0f);

    // This run has no condition: with all seven values at 0.5 it is the one kernel that still
    // executes.
    b.p[0][0] = 0.0f;
    run("RV_calcPixelWeighedBW");
    progress(iCATEGORY_EMOTION, 1.0f);
}
