// Brush dabs with an explicit brush type, for engine callers that must not
// depend on (or change) the shared brush setting while other work runs.
#pragma once

#include <cstdint>

void RV_BrushPaintType(int type, int width, int height, int16_t* map, float x, float y, float radius,
                       float strength);
