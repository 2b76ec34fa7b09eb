// Public entry points of the glow, blur and focus operators (type "smooth").
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its working memory cannot be
// obtained (the destination is then untouched) or -2 for a missing buffer or
// block. Each operator's descriptor gives its catalogue entry and defaults.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// "Gauss-Weichzeichnung": four box passes over a copy of the source. Slot 0
// "Radius" (0..100 %, blur size trunc(v^1.3 min(width, height) 0.48)).
int RV_calcPixelGaussSmooth(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Aura": the source darkened by a power curve, screened with the blurred
// copy, mixed by "Intensität" and stretched by the automatic black and white
// point. Slots 0 "Radius", 1 "Intensität", 2 "Abdunkeln".
int RV_calcPixelGaussAura(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Fokus": a sharp zone round "Zentrum", bilateral blur outside it. Slots 0
// "Weichzeichnung", 1 "Radius", 2 "Zentrum".
int RV_calcPixelFocus(int width, int height, const uint16_t* source, uint16_t* dest,
                      int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Bildleuchten": the neighbourhood's mean luminance recoloured by the pixel,
// tinted by the complement of a colour temperature, masked. Slots 0 "Radius",
// 1 "Stärke", 2 "Temperatur", 3 "Maskierung".
int RV_calcPixelImageBloom(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Intensives Leuchten": overlay of each channel with its widely blurred
// plane. Slots 0 "Glättung", 1 "Leuchten", 2 "Maskierung".
int RV_calcPixelSoftRGBContrast(int width, int height, const uint16_t* source, uint16_t* dest,
                                int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Neon Leuchten": a blurred mask of colour closeness added in that colour
// over the darkened source. Slots 0 "Stärke", 1 "Weichheit", 2 "Abdunkeln",
// 3 "Farbton".
int RV_calcPixelNeonLight(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Kreis-Weichzeichnung": rotational blur round the image centre. Slots 0
// "Länge", 1 "Winkel".
int RV_calcPixelRadialBlur(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "gerichtete Weichzeichnung": motion blur along a drawn line. Slots 0
// "Leuchten", 1 "Richtung", 2 "Maskierung".
int RV_calcPixelDirBlur(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Warp": zoom blur towards "Zentrum". Slots 0 "Länge", 1 "Leuchten",
// 2 "Zentrum", 3 "Maskierung".
int RV_calcPixelWarp(int width, int height, const uint16_t* source, uint16_t* dest,
                     int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

extern const RV_OpDescriptor RV_GaussSmoothDescriptor;
extern const RV_OpDescriptor RV_GaussAuraDescriptor;
extern const RV_OpDescriptor RV_FocusDescriptor;
extern const RV_OpDescriptor RV_ImageBloomDescriptor;
extern const RV_OpDescriptor RV_SoftRGBContrastDescriptor;
extern const RV_OpDescriptor RV_NeonLightDescriptor;
extern const RV_OpDescriptor RV_RadialBlurDescriptor;
extern const RV_OpDescriptor RV_DirBlurDescriptor;
extern const RV_OpDescriptor RV_WarpDescriptor;

// Row tasks and table passes (value blocks private to each operator's file).
void RV_Task_calcPixelGaussAuraReduced(TaskFuncParams tp);
void RV_Task_calcPixelFocusReduced(TaskFuncParams tp);
void RV_TaskPre2_calcPixelBloom(TaskFuncParams tp);
void RV_Task_calcPixelImageBloomReduced(TaskFuncParams tp);
void RV_TaskPre2_calcPixelSoftRGBContrast(TaskFuncParams tp);
void RV_TaskLayer_calcPixelSoftRGBContrastReduced(TaskFuncParams tp);
void RV_pre1Task_calcPixelNeonLight(TaskFuncParams tp);
void RV_Task_calcPixelNeonLightReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelRadialBlur(TaskFuncParams tp);
void RV_Task_calcPixelRadialBlur(TaskFuncParams tp);
void RV_Task_calcPixelDirBlur(TaskFuncParams tp);
void RV_Task_calcPixelWarpReduced(TaskFuncParams tp);
