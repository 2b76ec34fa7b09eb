// Public entry points of the engine's rendering and retouch functions.
#pragma once

#include "engine/render/RV_brushcursor.h"
#include "engine/render/RV_colorwheel.h"
#include "engine/render/RV_compareview.h"
#include "engine/render/RV_curvepictures.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_lines.h"
#include "engine/render/RV_optionpictures.h"
#include "engine/render/RV_stencilpaint.h"
#include "engine/render/RV_weightviews.h"
#include "engine/render/RV_zoom.h"
#include "engine/render/RV_zoomfloat.h"
