/*
 * Keeps the one registered dock and supplies the answers that apply without it. PostProcessingDock
 * may return null and its callers must test for that, while PostProcessingDockOrDefaults always
 * yields an object. The pointer is only stored, neither owned nor locked, so a dock has to be
 * unregistered with null before it is destroyed.
 */
#include "model/ppdockstate.h"

#include <cmath>

namespace
{
IPostProcessingDock* s_dock = nullptr;
}

IPostProcessingDock* PostProcessingDock()
{
    return s_dock;
}

void SetPostProcessingDock(IPostProcessingDock* dock)
{
    s_dock = dock;
}

bool IPostProcessingDock::GetFilmTypeRecord(int, float[iFILMTYPE_VALUES]) const
{
    return false;
}

void ColorTonesHueToRGB(float hue, float* r, float* g, float* b)
{
    // Red, yellow, green, cyan, blue, magenta; no channel falls below 0.1.
    static const float wheel[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                      {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};
    // A hue that is not finite counts as red, since it could not be turned into an index.
    if (!std::isfinite(hue))
        hue = 0.0f;
    const float t = hue * 6.0f;
    const float f = t - std::floor(t);
    const long long whole = (long long)std::floor(t);
    // The second remainder brings negative hues onto the wheel: -0.25 gives t = -1.5, whole = -2
    // and index 4, halfway from blue to magenta, the same as 0.75.
    const int i0 = (int)(((whole % 6) + 6) % 6);
    const int i1 = (i0 + 1) % 6;
    const float out[3] = {wheel[i0][0] * (1.0f - f) + wheel[i1][0] * f, wheel[i0][1] * (1.0f - f) + wheel[i1][1] * f,
                          wheel[i0][2] * (1.0f - f) + wheel[i1][2] * f};
    if (r)
        *r = out[0];
    if (g)
        *g = out[1];
    if (b)
        *b = out[2];
}

void IPostProcessingDock::GetColorTonesColors(float* r1, float* g1, float* b1, float* r2,
                                              float* g2, float* b2) const
{
    // The counter hue 0.5 falls on wheel index 3, so the second colour is cyan (0.1, 1, 1).
    const float hue = 0.0f;
    float counter = hue + 0.5f;
    if (counter > 1.0f)
        counter -= 1.0f;
    ColorTonesHueToRGB(hue, r1, g1, b1);
    ColorTonesHueToRGB(counter, r2, g2, b2);
}

void IPostProcessingDock::SaturateColorTones(float r, float g, float b, float saturation,
                                             float* outR, float* outG, float* outB) const
{
    // With saturation 0 the exponent 0.01 brings positive channels close to 1, so red (1, 0.1,
    // 0.1) becomes the near grey (0.59, 0.57, 0.57). Channels must not be negative, or pow yields
    // NaN.
    const float e = saturation + 0.01f;
    const float pr = std::pow(r, e), pg = std::pow(g, e), pb = std::pow(b, e);
    float length = std::sqrt(pr * pr + pg * pg + pb * pb);
    if (length < 0.001f)
        length = 0.001f;
    if (outR)
        *outR = pr / length;
    if (outG)
        *outG = pg / length;
    if (outB)
        *outB = pb / length;
}

bool IPostProcessingDock::IsOptimizeChannelOn(EOptimizeChannel) const
{
    return false;
}

float IPostProcessingDock::GetOptimizeOffset(EOptimizeChannel) const
{
    return 0.0f;
}

int IPostProcessingDock::GetOptimizeType() const
{
    return 0;
}


bool IPostProcessingDock::GetFilmTypeSelection(int*, float*, float*) const
{
    return false;
}

bool IPostProcessingDock::IsSCAViewOn() const
{
    return false;
}

namespace
{
// Accepts every kernel name, unlike kernelAvailable, which asks the engine when there is no dock.
class CDefaultDock final : public IPostProcessingDock
{
public:
    bool IsKernelInWidgetList(const QString&) const override { return true; }
};
}  // namespace

IPostProcessingDock& PostProcessingDockOrDefaults()
{
    static CDefaultDock defaults;
    return s_dock ? *s_dock : defaults;
}
