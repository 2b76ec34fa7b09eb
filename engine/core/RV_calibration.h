// Dark-frame and flat-frame calibration of an RGB16 photograph with a
// reference frame of the same size taken with the same camera. The image is
// corrected in place; the reference frames are only read.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// Finds the hot pixels of the dark frame (a channel above `threshold`) and
// replaces them, and the pixels next to them, by the mean of the unaffected
// pixels of the (2 radius + 1)^2 window, blended by the pixel's own
// luminance; max(1, iterations) passes. A negative radius counts as 0. The
// dark frame is not subtracted. When its buffers cannot be allocated the
// image stays unchanged.
void RV_UI_CalibrateDarkFrame(int iterations, uint16_t* image, const uint16_t* darkFrame, int width, int height,
                              int radius, int threshold);

// Divides out vignetting and dust shadows: each channel times
// (a + 1 - v) / (max(f, 0.001) + 1 - v), with f the flat frame's pixel
// brightness (equal thirds) and a its average luminance. A strength above 1
// counts as 1.
void RV_UI_CalibrateFlatFrame(float strength, uint16_t* image, const uint16_t* flatFrame, int width, int height);

// The same per channel at full strength, with the flat frame's channel
// averages.
void RV_UI_CalibrateFlatFrameColored(uint16_t* image, const uint16_t* flatFrame, int width, int height);

// Stripe bodies: the hot-pixel mask, the repair with radius 1 and with any
// other radius, the two flat-frame corrections.
void RV_taskpre_CalibrateDarkFrame(TaskFuncParams record);
void RV_task1_CalibrateDarkFrame(TaskFuncParams record);
void RV_task2_CalibrateDarkFrame(TaskFuncParams record);
void RV_task_CalibrateFlatFrame(TaskFuncParams record);
void RV_task_CalibrateFlatFrameColored(TaskFuncParams record);
