// Internal helpers of the exposure preparation operators.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_records.h"

// A stripe record with the parameter block and the operation's value block.
TaskFuncParams RV_PrepTaskRecord(RV_Params* params, void* values);

// The engine's scratch buffer for an RGB16 image of width x height pixels,
// its size in `bytes`; null for an empty image or when it cannot be had.
uint16_t* RV_PrepScratch(int width, int height, size_t& bytes);

// The re-exposure's exponent q x r for the exposure values old -> new.
float RV_reExposeExponent(float oldValue, float newValue);

// The automatic zoom of the RAW geometry: the zoom that the border test finds
// for these slots (slot 4 not included). When `tries` is not null it receives
// the 20 zooms tested, in order.
float RV_calcRAWGeometryAutoZoom(int width, int height, const RV_Params* params, float* tries);
