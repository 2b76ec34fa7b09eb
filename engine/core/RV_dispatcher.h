// Running an engine operator by its kernel name.
//
// Every operator has the common signature RV_KernelFunc: it works on the whole
// image, reads its slider values from the parameter slots of the record, and
// returns 0 on success or -1 when a working buffer or a texture it needs is
// missing. Source and destination may be the same buffer. The operators are
// listed by kernel name in RV_kerneltable.cpp.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

using RV_KernelFunc = int (*)(int width, int height, const uint16_t* source, uint16_t* destination,
                              int sourcePixelSize, int destinationPixelSize, RV_Params* params);

// Holds the engine run lock (RV_runlock.h) for the whole run. Stores the progress category, start and range in the progress statics (on
// every call, first), then runs the operator whose kernel name equals `kernel`
// exactly (byte by byte, case-sensitive, whole string) and returns its result.
// -2 (RV_ERR_NOBUFFER) when source or destination is null; nothing runs.
// RV_ERR_NO_KERNEL when no operator of that name exists or its entry has no
// implementation yet; the kernel name is printed and the destination stays
// untouched. Pixel sizes are bytes per pixel: 6 for RGB16, 2 for a weight map.
int RV_UI_executeKernel(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                        uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                        RV_Params* params, int progressCategory, float progressStart,
                        float progressRange);
