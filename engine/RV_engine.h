// The image engine's public interface: include this from application code.
#pragma once

#include "engine/core/RV_core.h"
#include "engine/blur/RV_blurglow.h"
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourcast.h"
#include "engine/denoise/RV_denoise.h"
#include "engine/enhance/RV_enhance.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/morphology/RV_morphology.h"
#include "engine/overlay/RV_overlay.h"
#include "engine/paint/RV_paint.h"
#include "engine/render/RV_render.h"
#include "engine/tonemap/RV_tonemap.h"
#include "engine/RV_startup.h"
