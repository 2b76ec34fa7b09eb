// Public entry points of the engine's rendering functions.
#pragma once

#include "engine/render/RV_zoom.h"
