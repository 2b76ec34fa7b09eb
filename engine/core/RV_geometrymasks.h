// Geometry masks: the mask of an operator's local geometries and the marking
// of a mask's border on an image. Masks are width x height unsigned 16-bit
// values, 0 outside.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

// Produces the geometry mask of the record's geometry sets. The sets are not
// evaluated in this engine: every mask value becomes 0. The third, fifth and
// sixth arguments are not read. RV_OK, RV_ERR_NOBUFFER for a missing mask.
int RV_UI_calcPixelGeomtries(int width, int height, const void* unused1, uint16_t* mask, const void* unused2,
                             const void* unused3, RV_Params* params);

// Lightens the image pixels on the mask's border (halfway to white): those
// whose diamond of radius 2 (13 positions, clamped into the image) holds
// both 0 and non-zero mask values. RV_OK, RV_ERR_NOBUFFER.
int RV_UI_calcPixelGeomtriesBorder(int width, int height, uint16_t* image, const uint16_t* mask);

// Stripe bodies.
void RV_Task_calcPixelGeomtries(TaskFuncParams record);
void RV_Task_calcPixelGeomtriesBorder(TaskFuncParams record);
