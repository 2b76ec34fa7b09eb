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
    static const float wheel[7][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                                      {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    float h = hue - std::floor(hue);
    if (!(h >= 0.0f && h < 1.0f))
        h = 0.0f;
    const float pos = h * 6.0f;
    int i = (int)pos;
    if (i > 5)
        i = 5;
    const float t = pos - (float)i;
    const float out[3] = {wheel[i][0] + (wheel[i + 1][0] - wheel[i][0]) * t,
                          wheel[i][1] + (wheel[i + 1][1] - wheel[i][1]) * t,
                          wheel[i][2] + (wheel[i + 1][2] - wheel[i][2]) * t};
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
    const float hue = 0.0f;
    ColorTonesHueToRGB(hue, r1, g1, b1);
    ColorTonesHueToRGB(hue + 0.5f, r2, g2, b2);
}

void IPostProcessingDock::SaturateColorTones(float r, float g, float b, float saturation,
                                             float* outR, float* outG, float* outB) const
{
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

void IPostProcessingDock::SetOptimizeDenoiseSliderValueF(float) {}
void IPostProcessingDock::SetOptimizeGammaSliderValueF(float) {}
void IPostProcessingDock::SetOptimizeContrastSliderValueF(float) {}
void IPostProcessingDock::SetOptimizeColorSliderValueF(float) {}
void IPostProcessingDock::SetOptimizeSharpenSliderValueF(float) {}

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
