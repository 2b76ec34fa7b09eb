// The weather particle scenes and the bubble raster: snow flakes, rising air
// bubbles, floating soap bubbles and rain streaks scattered over the image,
// and the image turned into a raster of shaded spheres.
//
// Every driver has the dispatcher's signature (RV_EFFECT_DRIVER): width,
// height, the RGB16 source and destination (which may be one buffer), their
// bytes per pixel (6 and 6) and the parameter block. Slot values are clamped
// to 0..1 when read, the preview scaling factor too. Each operator's
// descriptor gives its catalogue entry and the defaults of its slots.
#pragma once

#include "engine/effects/RV_effects.h"

// ------------------------------------------------------------------ particle scenes (RV_particles.cpp)
//
// The particles are drawn one after another, in an order a seeded generator
// decides, into the destination after the source has been copied into it;
// the source is never written. They return 0 (RV_ERR_NOBUFFER without a
// buffer or block): a missing or unusable texture draws nothing and leaves a
// plain copy. Snow and rain wrap around both image edges in every mode, the
// bubbles wrap around the left and right edges in panorama mode only.

// "Schnee": ten layers of flakes from the snow sheet (slot 32, RGB16, at
// least 576 x 640 texels: 64 x 64 flake tiles by size class in columns
// 0..511, modulation tiles at 512..575), added as light.
RV_EFFECT_DRIVER(RV_calcPixelSnow);
// "Luftblasen": bubbles from the six bubble images (slots 40..45, RGB16, all
// of slot 40's size) rising from an emitter; only their bright parts, in grey.
RV_EFFECT_DRIVER(RV_calcPixelAirBubbles);
// "Seifenblasen": the same bubble images, coloured, upside down, scattered
// round an emitter.
RV_EFFECT_DRIVER(RV_calcPixelSoapBubbles);
// "Regen": evenly spread streaks blended towards 80 % white. The drop list is
// the run's own (-1 when it cannot be had); it is drawn in row stripes, each
// stripe task its rows of every drop that reaches them, while the driver
// waits.
RV_EFFECT_DRIVER(RV_calcPixelRain);
void RV_Task_calcPixelRain(TaskFuncParams tp);
extern const RV_OpDescriptor RV_SnowDescriptor;
extern const RV_OpDescriptor RV_AirBubblesDescriptor;
extern const RV_OpDescriptor RV_SoapBubblesDescriptor;
extern const RV_OpDescriptor RV_RainDescriptor;

// ------------------------------------------------------------------ bubble raster (RV_bubbleraster.cpp)

// "Bubble-Tea": square cells of the image become spheres on black, their
// radius by the cell's brightness, lit from a movable light; the higher part
// of two overlapping spheres wins. Runs in row stripes. Returns 0, or
// RV_ERR_NOMEM (destination untouched) when its memory cannot be had.
RV_EFFECT_DRIVER(RV_calcPixelBubble);
// The whole raster: cells of step stepX x stepY, cell size `cell` (pixels),
// light (lx, ly, lz), structure 0..1; draws into `output` (black) and the
// height map `heights` (zero), both width x height, in row stripes on the
// task pool (the same bits at any stripe count); reports progress.
void RV_Task_calcPixelBubbleReduced(float structure, float lx, float ly, float lz, float cell, int width,
                                    int height, const uint16_t* source, uint16_t* output, float* heights,
                                    int stepX, int stepY);
extern const RV_OpDescriptor RV_BubbleDescriptor;
