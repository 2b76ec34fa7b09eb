// Small whole-image operations on RGB16 buffers: channel conversions in
// place, colour transfers (HSL blends), a grey conversion through a coloured
// filter and a cross-fade. Each runs as row stripes on the task pool and
// returns when they are done. Two-image functions take images of the same
// size.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// All three channels = the luminance with the engine's current weights.
void RV_UI_ChannelConvertLuminance(uint16_t* image, int width, int height);
// The other two channels take the named channel.
void RV_UI_ChannelConvertRedLuminance(uint16_t* image, int width, int height);
void RV_UI_ChannelConvertGreenLuminance(uint16_t* image, int width, int height);
void RV_UI_ChannelConvertBlueLuminance(uint16_t* image, int width, int height);
// The colour direction: each channel x 65535 / |RGB|; black becomes 37836.
void RV_UI_ChannelConvertColorMap(uint16_t* image, int width, int height);
// The signed difference second - image through the curve x^(1 - 0.75 v),
// halved and put around 32767. Uses the scratch table RV_itemp_table. Null
// images do nothing.
void RV_UI_ChannelConvertDifference(float strength, uint16_t* image, const uint16_t* second, int width,
                                    int height);

// Gives the brightness image B the colour of A, s of the transfer replacing
// B: method 0 in HSV (hue and saturation of A, value of B's green), methods
// 1 to 4 by scaling A with a brightness ratio (green over mean, green over
// luminance, squared length, length). Other methods do nothing. Results are
// limited to 0..65535.
void RV_UI_HslBlend(float strength, int width, int height, const uint16_t* colourImage, uint16_t* image,
                    int method);

// Destination = grey image of the source through a filter colour taken from
// the hue circle red, yellow, green, cyan, blue, magenta at position `hue`
// (taken modulo 6), mixed with equal weights by 1 - strength.
void RV_UI_calcGreyConversion(float hue, float strength, const uint16_t* source, uint16_t* destination, int width,
                              int height);

// B = A + (B - A) x intensity, in 13-bit fixed point.
void RV_blendBufferIntensity(float intensity, const uint16_t* imageA, uint16_t* imageB, int width, int height);

// Stripe bodies.
void RV_task_ChannelConvertLuminance(TaskFuncParams record);
void RV_task_ChannelConvertRedLuminance(TaskFuncParams record);
void RV_task_ChannelConvertGreenLuminance(TaskFuncParams record);
void RV_task_ChannelConvertBlueLuminance(TaskFuncParams record);
void RV_task_ChannelConvertColorMap(TaskFuncParams record);
void RV_TaskPre_ChannelConvertDifference(TaskFuncParams record);
void RV_task_ChannelConvertDifference(TaskFuncParams record);
void RV_task_HslBlend(TaskFuncParams record);
void RV_task_HslBlend2(TaskFuncParams record);
void RV_task_HslBlend3(TaskFuncParams record);
void RV_task_HslBlend4(TaskFuncParams record);
void RV_task_HslBlend5(TaskFuncParams record);
void RV_task_calcGreyConversion(TaskFuncParams record);
void RV_task_blendBufferIntensity(TaskFuncParams record);
