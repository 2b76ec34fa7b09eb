// Storage of the brush-cursor picture, released with the engine.
#include "engine/render/RV_brushcursor.h"

#include "engine/core/RV_memory.h"

uint32_t* RV_Brush_buffer = nullptr;

void RV_BrushFreeCursor()
{
    RV_Free(RV_Brush_buffer);
    RV_Brush_buffer = nullptr;
}
