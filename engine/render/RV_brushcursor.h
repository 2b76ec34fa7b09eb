// The brush-cursor picture of the preview.
#pragma once

#include <cstdint>

// 32-bit ARGB words owned by the engine, null until drawn. RV_BrushFreeCursor
// frees it and sets it to null (engine release).
extern uint32_t* RV_Brush_buffer;
void RV_BrushFreeCursor();
