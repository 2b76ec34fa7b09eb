// Public entry points of the engine's rendering and retouch functions.
#pragma once

#include "engine/render/RV_brushcursor.h"
#include "engine/render/RV_captionshadow.h"
#include "engine/render/RV_colorwheel.h"
#include "engine/render/RV_compareview.h"
#include "engine/render/RV_curvepictures.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_histogram.h"
#include "engine/render/RV_geometryviews.h"
#include "engine/render/RV_lines.h"
#include "engine/render/RV_optionpictures.h"
#include "engine/render/RV_panoramaview.h"
#include "engine/render/RV_positionbox.h"
#include "engine/render/RV_radarview.h"
#include "engine/render/RV_sequenceviews.h"
#include "engine/render/RV_spbrush.h"
#include "engine/render/RV_speffects.h"
#include "engine/render/RV_stencilcopy.h"
#include "engine/render/RV_stencilsearch.h"
#include "engine/render/RV_stencilpaint.h"
#include "engine/render/RV_weightviews.h"
#include "engine/render/RV_zoomfloat.h"

#include <cstdint>

// ---- Weight-map brushes ------------------------------------------------------
// Dabs into signed 16-bit maps of width x height values (row stride = width).
// The shape is the engine's brush type (RV_UI_GetBrushTypeMode, 0..9: circle,
// soft square, hard square, diamond, horizontal block, vertical block,
// triangle point up, triangle point down, horizontal stick, vertical stick);
// other types do nothing. Pixels outside the map are skipped one by one, and
// a null map makes a dab do nothing.

// Every pixel of the shape becomes 0.
void RV_UI_BrushFlat(int width, int height, int16_t* map, float x, float y, float radius);
// Adds a signed amount (strength -1..1, falling off by shape) to every pixel
// of the shape; the values stay within -32767..32767.
void RV_UI_BrushPaint(int width, int height, int16_t* map, float x, float y, float radius, float strength);
// Blends every pixel of the shape toward a blurred copy (radius 35) of the map.
void RV_UI_BrushSmooth(int width, int height, int16_t* map, float x, float y, float radius);
// (Re)draws the brush-cursor picture, width x height ARGB words, into
// RV_Brush_buffer; does nothing when it is current.
void RV_UI_BrushGenerateToBuffer(int width, int height, int red, int green, int blue, float opacity);

// The parameters the cursor picture was last drawn with. Belongs to the GUI
// thread, like the picture.
extern int RV_Brush_type;
extern int RV_Brush_sx;
extern int RV_Brush_sy;
extern int RV_Brush_red;
extern int RV_Brush_grn;
extern int RV_Brush_blu;
extern float RV_Brush_opacity;
