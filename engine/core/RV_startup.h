// The small pieces of engine state set at start-up: the texture folder, the
// start-up pictures, the point-of-interest data, the debug counters and the
// test mode. RV_UI_Init and RV_UI_Release, which reach into every engine
// folder, are in engine/RV_startup.h.
#pragma once

#include <atomic>
#include <cstdint>

// The texture folder given to RV_UI_Init (at most 2047 characters).
const char* RV_UI_GetTexturePath();
void RV_UI_SetTexturePath(const char* texturePath);

// Start-up pictures (RGB16): an 80 x 80 hue wheel and the 250 x 250 picture
// of the Mandelbrot operator, the backgrounds of the position picker.
enum
{
    RV_PIC_COLORCICLE_SIZE = 80,
    RV_PIC_MANDELBROT_SIZE = 250
};
extern uint16_t RV_pic_colorcicle[RV_PIC_COLORCICLE_SIZE * RV_PIC_COLORCICLE_SIZE * 3];
extern uint16_t RV_pic_mandelbrot[RV_PIC_MANDELBROT_SIZE * RV_PIC_MANDELBROT_SIZE * 3];

// Point of interest: the setter stores the flag and x, y and size clamped to
// 0..1; the getter writes each non-null output. (0, 0.5, 0.5, 0.1 at start.)
void RV_UI_SetPOIData(unsigned int active, float x, float y, float size);
void RV_UI_GetPOIData(unsigned int* active, float* x, float* y, float* size);

// Nine debug counters: RV_C1C9_CLEAR zeroes them, RV_C1C9_PRINT prints
// "c1:%lld\r\n" .. "c9:%lld\r\n".
extern std::atomic<long long> RV_c1c9[9];
void RV_C1C9_CLEAR();
void RV_C1C9_PRINT();

// Test mode, a 32-bit mask: RV_UI_SetTestMode sets one bit (0..31, others
// ignored), RV_UI_SetTestModeAbsolut replaces the mask, RV_UI_GetTestMode
// returns the mask and 1 << bit (0 for bits outside 0..31).
void RV_UI_SetTestMode(int bit);
void RV_UI_SetTestModeAbsolut(unsigned int mask);
unsigned int RV_UI_GetTestMode(int bit);
