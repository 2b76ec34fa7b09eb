/*
 * Fills the parameter block that a kernel reads and runs that kernel in place on a picture. A
 * caller first zeroes the block with ResetBlock, writes the kernel's values with the slot setters,
 * then calls Run, once per kernel in a chain. Run does not clear the slots, so old values stay
 * until they are overwritten or ClearSlots is called.
 */
#include "model/postprocessingpasses.h"

#include "engine/core/RV_settings.h"
#include "model/openclmanager.h"

#include <cstring>

namespace pppasses
{
void ResetBlock(RV_Params& block, unsigned int fullWidth, unsigned int fullHeight,
                const QSize& size)
{
    std::memset(&block, 0, sizeof(block));
    block.loopstep = (int32_t)RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&block.lumr, &block.lumg, &block.lumb);
    block.previewscalingfactor = RV_UI_GetPreviewScalingFactorFromResolution(
        (int)fullWidth, (int)fullHeight, size.width(), size.height());
    block.kernel_exponent = RV_UI_GetKernelExponent();
}

void ClearSlots(RV_Params& block)
{
    std::memset(block.p, 0, sizeof(block.p));
}

void SetCurve(float* slot, float y0, float y1, float y2, float y3, float y4, float y5)
{
    static const float x[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const float y[6] = {y0, y1, y2, y3, y4, y5};
    for (int i = 0; i < 6; ++i)
    {
        // Points lie as x, y pairs, so a curve takes floats 0 to 11.
        slot[2 * i] = x[i];
        slot[2 * i + 1] = y[i];
    }
}

void SetPosition(float* slot, float x, float y)
{
    slot[0] = x;
    slot[1] = y;
}

void SetColor(float* slot, float r, float g, float b)
{
    slot[2] = r;
    slot[3] = g;
    slot[4] = b;
}

int Run(const char* kernel, unsigned short* buffer, const QSize& size, RV_Params& block,
        int category, float start, float range)
{
    if (!buffer || size.width() <= 0 || size.height() <= 0)
        return 0;
    // The same buffer is input and output, so the next run works on this run's result.
    return OpenCLManager::getInstance()->executeKernel(kernel, (uint32_t)size.width(), (uint32_t)size.height(),
                                                       buffer, buffer, 6, 6, &block, category, start, range,
                                                       true, true);
}
}  // namespace pppasses
