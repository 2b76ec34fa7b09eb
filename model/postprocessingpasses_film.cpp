// Film-type and colour-tone passes.
#include "model/postprocessing.h"

#include "engine/core/RV_math.h"
#include "model/postprocessingpasses.h"
#include "model/ppdockstate.h"

#include <cmath>

using namespace pppasses;

namespace
{
// Positions in a film type record. Eight palette entries start at ePaletteRed, which is 8, and
// fill 8 to 15; this is why eInfrared is set to 16 explicitly. Inserting a name earlier would
// shift the positions after it and read the wrong values.
enum EFilmValue
{
    eGradation = 0,
    eBrightness,
    eContrast,
    eDenoiseSharp,
    eSaturation,
    eTemperature,
    eGrainStrength,
    eGrainSize,
    ePaletteRed,
    eInfrared = 16
};

// The record value blended with its neutral value by the intensity.
inline float blend(float neutral, float value, float s)
{
    return neutral * (1.0f - s) + s * value;
}
}  // namespace

// Reads the record of the chosen film type, then runs up to eight kernels in a fixed order, from
// the infrared mix to the grain. A step whose value is practically neutral is skipped. The first
// intensity scales the record values towards neutral; grain strength comes from the second one
// instead.
void CPostProcessing::ProcessFilmType(unsigned int fullWidth, unsigned int fullHeight, bool,
                                      unsigned short* buffer, const QSize& size)
{
    const float s = m_fFilmTypValue1;
    const float g = m_fFilmTypValue2;

    // Index 0 is the list's entry for no film type; an index without a record
    // applies nothing either.
    if (m_iFilmTyp < 1)
        return;
    float R[IPostProcessingDock::iFILMTYPE_VALUES] = {};
    if (!PostProcessingDockOrDefaults().GetFilmTypeRecord(m_iFilmTyp, R))
        return;

    float palette[8];
    for (int i = 0; i < 8; ++i)
    {
        const float q = blend(0.5f, R[ePaletteRed + i], s) - 0.5f;
        // The power below 1 enlarges small deviations: q = 0.0625 becomes 0.125, giving 0.625. The
        // sign is split off first because pow of a negative base with a fractional exponent is not
        // a number.
        palette[i] = RV_sign(q) * std::pow(std::fabs(q), 0.75f) + 0.5f;
    }

    RV_Params block;
    ResetBlock(block, fullWidth, fullHeight, size);

    const float h = s * R[eInfrared];
    if (h > 0.005f)
    {
        ClearSlots(block);
        // The slots start from a common 0.5 and spread as h grows. With h = 0.5, a is 0.25 and
        // they hold 0.25, 0.45, 0.75, 0.3, 0.25 and 0.25.
        const float a = (1.0f - h) * 0.5f;
        block.p[0][0] = a;
        block.p[1][0] = a + 0.4f * h;
        block.p[2][0] = a + h;
        block.p[3][0] = a + 0.1f * h;
        block.p[4][0] = a;
        block.p[5][0] = a;
        Run("RV_calcPixelHueExpose", buffer, size, block);
    }

    bool paletteNeeded = false;
    // One entry off neutral is enough, since the kernel takes all eight together.
    for (float v : palette)
        paletteNeeded = paletteNeeded || std::fabs(v - 0.5f) >= 0.001f;
    if (paletteNeeded)
    {
        ClearSlots(block);
        for (int i = 0; i < 8; ++i)
            block.p[i][0] = palette[i];
        Run("RV_calcPixelColorPalette", buffer, size, block);
    }

    const float G = s * R[eGradation];
    if (std::fabs(G) >= 0.001f)
    {
        ClearSlots(block);
        // Positive G steepens the curve and negative G flattens it. G = 0.1 gives 0, 0.1, 0.35,
        // 0.65, 0.9 and 1.
        SetCurve(block.p[0], 0.0f, 0.2f - G, 0.4f - 0.5f * G, 0.6f + 0.5f * G, 0.8f + G, 1.0f);
        Run("RV_calcPixelGradationLagrange", buffer, size, block);
    }

    const float b = blend(0.5f, R[eBrightness], s);
    const float c = blend(0.5f, R[eContrast], s);
    if (std::fabs(b - 0.5f) >= 0.001f || std::fabs(c - 0.5f) >= 0.001f)
    {
        ClearSlots(block);
        block.p[0][0] = b;
        block.p[1][0] = c;
        block.p[2][0] = 0.5f;
        SetFlatCurve(block.p[3]);
        Run("RV_calcPixelBasicTools", buffer, size, block);
    }

    const float D = s * R[eDenoiseSharp];
    if (std::fabs(D) >= 0.001f)
    {
        ClearSlots(block);
        // One signed value serves two kernels: -0.3 reduces noise with amount 0.3, and +0.3
        // sharpens with 0.3.
        block.p[0][0] = D < 0.0f ? -D : D;
        SetFlatCurve(block.p[1]);
        Run(D < 0.0f ? "RV_calcPixelDeNoiseAverage" : "RV_calcPixelSharpen", buffer, size, block);
    }

    const float S = blend(0.5f, R[eSaturation], s);
    if (std::fabs(S - 0.5f) >= 0.001f)
    {
        ClearSlots(block);
        block.p[0][0] = S;
        SetFlatCurve(block.p[1]);
        Run("RV_calcPixelColorIntensity", buffer, size, block);
    }

    // Neutral is 0.36 here, not 0.5, and the test below must use the same number.
    const float T = blend(0.36f, R[eTemperature], s);
    if (std::fabs(T - 0.36f) >= 0.001f)
    {
        ClearSlots(block);
        block.p[0][0] = T;
        SetFlatCurve(block.p[1]);
        Run("RV_calcPixelColorTemperature", buffer, size, block);
    }

    if (std::fabs(g) >= 0.001f)
    {
        ClearSlots(block);
        block.p[0][0] = g;
        // The grain size is taken from the record as it is, not scaled by an intensity.
        block.p[1][0] = R[eGrainSize];
        SetCurve(block.p[2], 1.0f, 0.8f, 0.65f, 0.52f, 0.41f, 0.31f);
        Run("RV_calcPixelAddGrain", buffer, size, block);
    }
}

// Tints the picture in one or two runs of the same kernel, each with its own colour and curve.
// Both colours are fetched from the dock and saturated before the mode is looked at.
void CPostProcessing::ProcessColorTones(unsigned int fullWidth, unsigned int fullHeight, bool,
                                        unsigned short* buffer, const QSize& size, int toneMode,
                                        float intensity, float saturation)
{
    RV_Params block;
    ResetBlock(block, fullWidth, fullHeight, size);
    ClearSlots(block);

    const IPostProcessingDock& dock = PostProcessingDockOrDefaults();
    float c1[3] = {}, c2[3] = {};
    dock.GetColorTonesColors(&c1[0], &c1[1], &c1[2], &c2[0], &c2[1], &c2[2]);
    dock.SaturateColorTones(c1[0], c1[1], c1[2], saturation, &c1[0], &c1[1], &c1[2]);
    dock.SaturateColorTones(c2[0], c2[1], c2[2], saturation, &c2[0], &c2[1], &c2[2]);

    // Per mode: the colour (1 or 2) and curve ordinates (times the intensity)
    // of the first run, then of the second (colour 0: no second run).
    struct SToneRun
    {
        int color;
        float y[6];
    };
    static const SToneRun modes[8][2] = {
        {{1, {1, 1, 1, 1, 1, 1}}, {0, {}}},
        {{1, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0}}, {0, {}}},
        {{1, {0, 0.1f, 0.3f, 0.7f, 0.9f, 1}}, {0, {}}},
        {{1, {0, 0.5f, 0.9f, 0.9f, 0.5f, 0}}, {0, {}}},
        {{2, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0}}, {1, {0, 0.35f, 0.6f, 0.75f, 0.9f, 1}}},
        {{2, {1, 0.6f, 0.2f, 0.05f, 0.02f, 0}}, {1, {0, 0.05f, 0.1f, 0.3f, 0.8f, 1}}},
        {{2, {1, 0.9f, 0.65f, 0.36f, 0.09f, 0}}, {1, {0, 0.09f, 0.36f, 0.65f, 0.9f, 1}}},
        {{2, {1, 0.8f, 0.1f, 0.1f, 0.8f, 1}}, {1, {0, 0.14f, 0.85f, 0.85f, 0.14f, 0}}},
    };
    // Modes count from 1 and table rows from 0, so this check must stay ahead of the lookup.
    // Another mode leaves the picture untouched.
    if (toneMode < 1 || toneMode > 8)
        return;
    for (const SToneRun& run : modes[toneMode - 1])
    {
        // Ends a mode with a single run; without it the empty entry would be run with the second
        // colour.
        if (run.color == 0)
            break;
        const float* colour = run.color == 1 ? c1 : c2;
        const float i = intensity;
        // Mode 5 at intensity 0.5 first runs colour 2 with 0.5, 0.45, 0.35, 0.15, 0.05 and 0, then
        // colour 1 with 0, 0.175, 0.3, 0.375, 0.45 and 0.5 on that result.
        SetCurve(block.p[0], run.y[0] * i, run.y[1] * i, run.y[2] * i, run.y[3] * i,
                 run.y[4] * i, run.y[5] * i);
        SetColor(block.p[1], colour[0], colour[1], colour[2]);
        Run("RV_calcPixelSepia", buffer, size, block);
    }
}
