// What the post-processing pipeline and its special passes read of the
// post-processing dock. The dock implements this interface once it exists and
// registers itself with SetPostProcessingDock; until then the defaults apply.
#pragma once

#include <QString>

class IPostProcessingDock
{
public:
    virtual ~IPostProcessingDock() = default;
    // True when the dock's catalogue knows the kernel.
    virtual bool IsKernelInWidgetList(const QString& kernel) const = 0;

    // Film types. A record holds 17 values in the order of "filmtypes.xml":
    // gradation, brightness, contrast, denoisesharp, saturation, temperature,
    // grainstrength, grainsize, pal_red .. pal_mag, infrared. Copies record
    // `index` and returns true, or returns false when there is no such record
    // (without a dock there is none).
    enum { iFILMTYPE_VALUES = 17, iMAX_FILMTYPES = 512 };
    virtual bool GetFilmTypeRecord(int index, float values[iFILMTYPE_VALUES]) const;

    // Colour tones: colour 1 for the toning hue, colour 2 for the hue half a
    // turn away; null outputs are skipped. Without a dock the hue is 0 (red).
    virtual void GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2,
                                     float* b2) const;
    // Raises the triple to the power saturation + 0.01 and scales it to unit
    // length (divisor at least 0.001); null outputs are skipped.
    virtual void SaturateColorTones(float r, float g, float b, float saturation, float* outR,
                                    float* outG, float* outB) const;

    // The automatic optimiser: channel switches (off without a dock), user
    // offsets (0) and optimisation type (0, "natürlich"). The optima it finds
    // go to the preset's SOptimizerOptima; the window shows them in the dock.
    enum EOptimizeChannel
    {
        eOptimizeDenoise = 0,
        eOptimizeGamma,
        eOptimizeContrast,
        eOptimizeColor,
        eOptimizeSharpen,
        eOptimizeChannels
    };
    virtual bool IsOptimizeChannelOn(EOptimizeChannel channel) const;
    virtual float GetOptimizeOffset(EOptimizeChannel channel) const;
    virtual int GetOptimizeType() const;

    // The film-type choice for the pipeline: the record number of the current
    // film-type entry and the film intensity and graining sliders (0..1).
    // False (outputs untouched) without a dock.
    virtual bool GetFilmTypeSelection(int* filmType, float* intensity, float* graining) const;
    // Whether the check button that shows the smart colour-space adaption in
    // place of the image is on (off without a dock).
    virtual bool IsSCAViewOn() const;
};

// The optimum of each optimiser channel that a full-size run measured
// (found[c]); a run in batch mode or a preview finds none.
struct SOptimizerOptima
{
    bool abFound[IPostProcessingDock::eOptimizeChannels] = {};
    float afValue[IPostProcessingDock::eOptimizeChannels] = {};

    void Set(IPostProcessingDock::EOptimizeChannel channel, float optimum)
    {
        abFound[channel] = true;
        afValue[channel] = optimum;
    }
};

// Interpolates a hue (turns; 1.0 is red again) on the six-colour wheel red
// (1.0, 0.1, 0.1), yellow, green, cyan, blue, magenta (no channel below 0.1).
void ColorTonesHueToRGB(float hue, float* r, float* g, float* b);

// The dock of the running program, or null while there is none.
IPostProcessingDock* PostProcessingDock();
void SetPostProcessingDock(IPostProcessingDock* dock);
// The registered dock, or an object that answers with the defaults above.
IPostProcessingDock& PostProcessingDockOrDefaults();
