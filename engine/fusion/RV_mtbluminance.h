// The luminance index the threshold bitmaps class pixels by, shared by the
// bitmaps and the alignment frame. Internal to the fusion engine.
//
// index = (R * wr + G * wg + B * wb) >> 16 with the luminance weights in
// 14-bit fixed point, 0..16383. Weights outside 0..1 (only a non-normalised
// triple can give them) are clamped so that the index never leaves the class
// tables.
#pragma once

#include "engine/core/RV_settings.h"

#include <cstdint>

constexpr int RV_MTB_LUM_BINS = 16384;

struct RV_MTBLuminance
{
    uint32_t wr = 0, wg = 0, wb = 0;

    // Reads the current luminance weights.
    RV_MTBLuminance()
    {
        float lr = 0.0f, lg = 0.0f, lb = 0.0f;
        RV_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
        wr = fixed(lr);
        wg = fixed(lg);
        wb = fixed(lb);
    }

    static uint32_t fixed(float w)
    {
        const float v = w * 16384.0f;
        if (!(v > 0.0f))
            return 0;
        return v >= 16384.0f ? 16384u : (uint32_t)(int)v;
    }

    uint32_t operator()(const uint16_t* px) const
    {
        const uint32_t i = (px[0] * wr + px[1] * wg + px[2] * wb) >> 16;
        return i < (uint32_t)RV_MTB_LUM_BINS ? i : (uint32_t)RV_MTB_LUM_BINS - 1;
    }
};
