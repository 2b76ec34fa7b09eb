// Helpers of the fixed kernel chains of CPostProcessing (film type, colour
// tones, documents, emotion, optimiser).
#pragma once

#include "engine/core/RV_records.h"

#include <QSize>

namespace pppasses
{
// Clears the whole block and fills loopstep, the luminance weights, the
// preview scaling factor (buffer size against the full image size) and the
// kernel exponent.
void ResetBlock(RV_Params& block, unsigned int fullWidth, unsigned int fullHeight,
                const QSize& size);
// Sets every float of the ten parameter slots to 0.
void ClearSlots(RV_Params& block);
// Six curve points with the abscissae 0, 0.2 .. 1.0 and the given ordinates.
void SetCurve(float* slot, float y0, float y1, float y2, float y3, float y4, float y5);
inline void SetFlatCurve(float* slot)
{
    SetCurve(slot, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}
// A position (x, y): the slot's first two floats.
void SetPosition(float* slot, float x, float y);
// A colour: the slot's floats 2, 3 and 4.
void SetColor(float* slot, float r, float g, float b);
// One in-place run of the kernel through the kernel manager; returns the
// manager's result (0: done, or nothing to do).
int Run(const char* kernel, unsigned short* buffer, const QSize& size, RV_Params& block,
        int category = -1, float start = 0.0f, float range = 0.0f);
}  // namespace pppasses
