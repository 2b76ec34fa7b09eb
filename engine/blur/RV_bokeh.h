// Public entry points of the bokeh operators (type "smooth"): out-of-focus
// highlights in the shape of a lens aperture read from an engine texture.
//
// Both follow the operator frame (engine/core/RV_operatorframe.h) and return
// 0, -1 when the shape texture is missing or their working memory cannot be
// had (the destination is then untouched) or -2 for a missing buffer or
// block. They read the source completely (reduced) before they write, so
// source and destination may be one buffer.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// "Bokeh": the gathered image itself. Slots 0 "Typ" (texture slots 68..99),
// 1 "Unschärfe", 2 "Winkel", 3 "Leuchten", 4 "Sättigung", 5 "Präzision".
int RV_calcPixelBokehBlur(int width, int height, const uint16_t* source, uint16_t* dest,
                          int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Licht-Bokeh": the gathered image laid over the source with a lightening
// blend; "Typ" picks texture slots 660..677.
int RV_calcPixelBokehLight(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// The first texture slots of the two shape ranges.
constexpr int RV_BOKEH_BLUR_FIRST_SLOT = 68;
constexpr int RV_BOKEH_LIGHT_FIRST_SLOT = 660;

extern const RV_OpDescriptor RV_BokehBlurDescriptor;
extern const RV_OpDescriptor RV_BokehLightDescriptor;
