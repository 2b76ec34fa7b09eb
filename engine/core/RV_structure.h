// Structure detection: sorts the pixels of an RGB16 image into up to four
// classes (sky, foliage, clouds, other ... for seven scene types; sharpness,
// luminance or saturation bands for three generic ones) and returns one
// smoothed 16-bit mask per class (0..32767, read as signed by the blur).
//
// Everything rests on the structure buffer: five 16-bit values per pixel,
// rows packed back to back: luminance (R + 2G + B) >> 2, local detail, and
// the red, green and blue components of the colour direction (each channel
// over |RGB|, x 65535; black gives 37836 in all three).
#pragma once

#include <cstdint>

struct TaskFuncParams;

enum
{
    RV_STRUCTURE_ENTRIES = 5,
    RV_STRUCTURE_TYPES = 10,
    RV_STRUCTURE_MARK = 32767
};

// Detection types 1..10.
enum ERVStructureType
{
    RV_STRUCTURE_LANDSCAPE = 1,
    RV_STRUCTURE_ALTSTADT = 2,
    RV_STRUCTURE_BEACH = 3,
    RV_STRUCTURE_BLUMEN = 4,
    RV_STRUCTURE_WALD = 5,
    RV_STRUCTURE_WUSTE = 6,
    RV_STRUCTURE_SCHNEEBERG = 7,
    RV_STRUCTURE_SHARPNESS = 8,
    RV_STRUCTURE_LUMINANCE = 9,
    RV_STRUCTURE_SATURATION = 10
};

// Builds the structure buffer in the engine's scratch buffer, clears the four
// maps, marks each pixel in the maps of its class (32767) and smooths the
// maps with a radius of max(width, height) x 0.48 x smoothing^1.5 x 0.5 in
// two passes (wrapped across the edges in panorama mode). A type outside
// 1..10 leaves the maps at 0. When the scratch buffer cannot be had, the maps
// are left as they were. A null map is skipped. `unused` is kept for the
// callers and not read.
void RV_calcStructureDetection(int type, const uint16_t* source, const uint16_t* unused, int width, int height,
                               uint16_t* map1, uint16_t* map2, uint16_t* map3, uint16_t* map4, float smoothing);

// Fills a caller-owned structure buffer of width x height x 5 values.
// Neighbours wrap around the image edges.
void RV_calcStructureBuffer(const uint16_t* source, int width, int height, uint16_t* structure);

// B = A x (16384 - m) + B x m (14-bit), with m the maps weighted by the four
// class strengths.
void RV_blendStructureDetection(float strength1, float strength2, float strength3, float strength4,
                                const uint16_t* imageA, uint16_t* imageB, int width, int height,
                                const uint16_t* map1, const uint16_t* map2, const uint16_t* map3,
                                const uint16_t* map4);

// False-colour picture of the maps: each output channel is the sum of the
// four colours (0x00RRGGBB) weighted by map x strength, limited to
// 0..65535. `unused` is not read.
void RV_showStructureDetection(float strength1, float strength2, float strength3, float strength4,
                               const uint16_t* unused, uint16_t* output, int width, int height,
                               const uint16_t* map1, const uint16_t* map2, const uint16_t* map3,
                               const uint16_t* map4, int colour1, int colour2, int colour3, int colour4);

// Pictures of one part of a structure buffer, on the calling thread:
// luminance and detail as grey, the colour direction as red, green, blue.
void RV_showStructureLuminance(const uint16_t* unused, uint16_t* output, int width, int height,
                               const uint16_t* structure);
void RV_showStructureDetail(const uint16_t* unused, uint16_t* output, int width, int height,
                            const uint16_t* structure);
void RV_showStructureChrominance(const uint16_t* unused, uint16_t* output, int width, int height,
                                 const uint16_t* structure);

// Stripe bodies.
void RV_task_calcStructureBuffer(TaskFuncParams record);
void RV_task_calcStructureDetection_Landscape(TaskFuncParams record);
void RV_task_calcStructureDetection_Altstadt(TaskFuncParams record);
void RV_task_calcStructureDetection_Beach(TaskFuncParams record);
void RV_task_calcStructureDetection_Blumen(TaskFuncParams record);
void RV_task_calcStructureDetection_Wald(TaskFuncParams record);
void RV_task_calcStructureDetection_Wuste(TaskFuncParams record);
void RV_task_calcStructureDetection_Schneeberg(TaskFuncParams record);
void RV_task_calcStructureDetection_Sharpness(TaskFuncParams record);
void RV_task_calcStructureDetection_Luminance(TaskFuncParams record);
void RV_task_calcStructureDetection_Saturation(TaskFuncParams record);
void RV_task_blurStructureDetection(TaskFuncParams record);
void RV_task_blendStructureDetection(TaskFuncParams record);
void RV_task_showStructureDetection(TaskFuncParams record);
