// Public entry points of the effect operators: the structure overlays that
// lay a picture from the engine's texture registry over the image.
//
// Every driver has the dispatcher's signature and follows the operator frame
// (engine/core/RV_operatorframe.h) with the effect rules of
// engine/effects/RV_structure.h: width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its texture slot is empty or
// unusable or its working memory cannot be obtained (the destination is then
// untouched), or -2 for a missing buffer or block. Slot values are clamped
// to 0..1 when read. Each operator's descriptor gives its catalogue entry
// and the defaults of its slots.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

#define RV_EFFECT_DRIVER(name)                                                                   \
    int name(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel, \
             int destBytesPerPixel, RV_Params* params)

// ------------------------------------------------------------------ toning and light (RV_structuretone.cpp)

// "Struktur (Tonung)": a turned colour texture (slots 140-171, RGB16) gives
// every pixel its hue and saturation at the pixel's own brightness.
RV_EFFECT_DRIVER(RV_calcPixelStructureTone);
// "Struktur (Licht)": a light texture (slots 110-139, RGB16) added to the
// image, then the automatic black and white point. Leaves the result's
// luminance range in the block's lummin and lummax; the slots stay as given.
RV_EFFECT_DRIVER(RV_calcPixelStructureLight);
extern const RV_OpDescriptor RV_StructureToneDescriptor;
extern const RV_OpDescriptor RV_StructureLightDescriptor;

// ------------------------------------------------------------------ double exposure (RV_structuredouble.cpp)

// "Struktur (Doppelbelichtung)": a second picture (slots 280-291, 8-bit RGB)
// blended into the image. The first choice (slot 280) is the image itself:
// the driver keeps a reduced copy of it in a private picture of slot 280's
// size, replaced on every such run; the registry slot is never written.
RV_EFFECT_DRIVER(RV_calcPixelStructureDouble);
extern const RV_OpDescriptor RV_StructureDoubleDescriptor;
// The private picture of the last run on the image itself (8-bit RGB), or
// null; its size in *width and *height.
const uint8_t* RV_StructureDoubleImage(int* width, int* height);
// Forgets the private picture (a new project, or the engine shutting down).
void RV_StructureDoubleForget();

// ------------------------------------------------------------------ spot and vignette (RV_structurespot.cpp)

// "Struktur (Spot)": one light-spot texture (slots 760-767, 8-bit RGB, at
// most 1099 x 1099 texels are used) placed, turned and added in a colour.
RV_EFFECT_DRIVER(RV_calcPixelStructureSpot);
// "Struktur (Vignette)": darkens or brightens by the green channel of a
// vignette mask (slots 240-260, 8-bit RGB) seen through a bent window.
RV_EFFECT_DRIVER(RV_calcPixelStructureVignette);
extern const RV_OpDescriptor RV_StructureSpotDescriptor;
extern const RV_OpDescriptor RV_StructureVignetteDescriptor;

// ------------------------------------------------------------------ film frame and projection (RV_structurefilm.cpp)

// "Struktur (Filmrahmen)": the image multiplied by a stretched film-frame
// picture (slots 300-329, 8-bit RGB).
RV_EFFECT_DRIVER(RV_calcPixelStructureFilmframe);
// "Struktur (Projektion)": the image projected into a room; red of the
// texture (slots 340-345, 8-bit RGB) is the room light, green its depth.
RV_EFFECT_DRIVER(RV_calcPixelStructureProjection);
extern const RV_OpDescriptor RV_StructureFilmframeDescriptor;
extern const RV_OpDescriptor RV_StructureProjectionDescriptor;

// ------------------------------------------------------------------ placed textures (RV_placedtextures.cpp)

// "Struktur (Glow)" (slots 600-611), "Struktur (Feuerwerk)" (720-737),
// "Belichtungsfehler" (680-689) and "Lichtrahmen" (630-639): one turned,
// scaled and recoloured picture added as light, sharp and then as a halo.
RV_EFFECT_DRIVER(RV_calcPixelStructureGlow);
RV_EFFECT_DRIVER(RV_calcPixelStructureFirework);
RV_EFFECT_DRIVER(RV_calcPixelFaultExposure);
RV_EFFECT_DRIVER(RV_calcPixelLightBorder);
extern const RV_OpDescriptor RV_StructureGlowDescriptor;
extern const RV_OpDescriptor RV_StructureFireworkDescriptor;
extern const RV_OpDescriptor RV_FaultExposureDescriptor;
extern const RV_OpDescriptor RV_LightBorderDescriptor;

// ------------------------------------------------------------------ relief and materials (RV_structurerelief.cpp)

// "Struktur (Wellen)" (slots 400-403) and "Struktur (Puzzle)" (33-39): an
// 8-bit texture read as a relief under a movable light; the wave refracts the
// source along its slopes, the puzzle tiles and shades.
RV_EFFECT_DRIVER(RV_calcPixelStructureWave);
RV_EFFECT_DRIVER(RV_calcPixelStructurePuzzle);
// The tiled materials: "Struktur (Metalle)" (25-31, a lit normal map),
// "Struktur (Papier)" (18-24, tinted), "Struktur (Stein)" (200-227, turned
// and moved), "Struktur (Risse)" (11-17), "Struktur (Leinen)" (46-52) and
// "Struktur (Stoffe)" (4-10); every one shifts the source along its relief.
RV_EFFECT_DRIVER(RV_calcPixelStructureMetal);
RV_EFFECT_DRIVER(RV_calcPixelStructurePaper);
RV_EFFECT_DRIVER(RV_calcPixelStructureStone);
RV_EFFECT_DRIVER(RV_calcPixelStructureCrack);
RV_EFFECT_DRIVER(RV_calcPixelStructureLinen);
RV_EFFECT_DRIVER(RV_calcPixelStructureCloth);
extern const RV_OpDescriptor RV_StructureWaveDescriptor;
extern const RV_OpDescriptor RV_StructurePuzzleDescriptor;
extern const RV_OpDescriptor RV_StructureMetalDescriptor;
extern const RV_OpDescriptor RV_StructurePaperDescriptor;
extern const RV_OpDescriptor RV_StructureStoneDescriptor;
extern const RV_OpDescriptor RV_StructureCrackDescriptor;
extern const RV_OpDescriptor RV_StructureLinenDescriptor;
extern const RV_OpDescriptor RV_StructureClothDescriptor;

// ------------------------------------------------------------------ dust (RV_structuredust.cpp)

// "Struktur (Staub)": 1 to 128 dust sprites from a 4 x 4 sprite sheet (slots
// 61-67, RGB16) at repeatable random places; darkens or lightens. Reseeds the
// engine's random generator.
RV_EFFECT_DRIVER(RV_calcPixelStructureDust);
extern const RV_OpDescriptor RV_StructureDustDescriptor;

// ------------------------------------------------------------------ tilt-shift, fog band and water (RV_tiltshift.cpp, RV_water.cpp)

// "Tilt Shift": a sharp band along a drawn line, the image blurred the more
// the farther from it, with a colour-intensity curve on top.
RV_EFFECT_DRIVER(RV_calcPixelTiltShift);
// "Nebel": a band of textured fog (slots 520-527, 8-bit RGB) along a drawn
// line. An empty fog slot is no error: the image passes through, result 0.
RV_EFFECT_DRIVER(RV_calcPixelTiltFog);
// "Wave Distort": crossing sine waves displace the image, with a shimmer over
// the luminance curve "Wellenreflektion".
RV_EFFECT_DRIVER(RV_calcPixelWaveDistort);
// "Spiegelung": the part above a horizon mirrored into the part below, with
// ripples.
RV_EFFECT_DRIVER(RV_calcPixelReflection);
// "Unter Wasser": red, then green, then blue absorbed with the water depth,
// deeper towards the bottom of the image. Cannot fail.
RV_EFFECT_DRIVER(RV_calcPixelUnderWater);
extern const RV_OpDescriptor RV_TiltShiftDescriptor;
extern const RV_OpDescriptor RV_TiltFogDescriptor;
extern const RV_OpDescriptor RV_WaveDistortDescriptor;
extern const RV_OpDescriptor RV_ReflectionDescriptor;
extern const RV_OpDescriptor RV_UnderWaterDescriptor;
// The catalogue defaults of the two line controls: x1, y1, x2, y2.
extern const float RV_TiltShiftLine[4];
extern const float RV_TiltFogLine[4];

// ------------------------------------------------------------------ night sky (RV_polarlight.cpp, RV_starrysky.cpp, RV_moon.cpp)

// "Polarlicht": an aurora of light curtains hung along a line, added into
// the picture. Reseeds the engine's random generator.
RV_EFFECT_DRIVER(RV_calcPixelPolarLight);
// "Sternenhimmel": random stars on a black layer, blended into the pixels
// above a horizon by their match with a sky colour. Reseeds the generator.
RV_EFFECT_DRIVER(RV_calcPixelStars);
// "Mond": a moon textured from slot 1 (8-bit RGB), lit by its phase, with a
// glow, added to the picture; wraps around the width in panorama mode.
RV_EFFECT_DRIVER(RV_calcPixelMoon);
extern const RV_OpDescriptor RV_PolarLightDescriptor;
extern const RV_OpDescriptor RV_StarsDescriptor;
extern const RV_OpDescriptor RV_MoonDescriptor;

// ------------------------------------------------------------------ particle scenes and bubble raster

#include "engine/effects/RV_particles.h"

// ------------------------------------------------------------------ lens light, lightning and rainbow
// (RV_lensflare.cpp, RV_flash.cpp, RV_rainbow.cpp; no textures)

// "Lichtschein" and "Linsenreflexion": the glow and the flare elements of a
// light source, on the axis from the source through the image centre.
RV_EFFECT_DRIVER(RV_calcPixelLensGlow);
RV_EFFECT_DRIVER(RV_calcPixelLensFlare);
// "Blitz": a branching lightning bolt with a soft aura along a line; reseeds
// the engine's random generator and prints one timing line per step.
RV_EFFECT_DRIVER(RV_calcPixelFlash);
// Draws one bolt of the lightning with all its branches into `light` (three
// floats per pixel, width x height), drawing from the engine's generator:
// wiggle a, radius r and positions in pixels, start energy E lost by `loss`
// per step, start fork chance p0 growing by g per step, start (x, y), base
// step (dx0, dy0) and colour. Returns the number of bolts drawn (0 for an
// energy below 0.001 or no radius); forks stop at 300 nested bolts.
int RV_calcFlash(float* light, bool mainBolt, int width, int height, float a, float r, float E, float loss,
                 float p0, float g, float x, float y, float dx0, float dy0, float red, float green, float blue);
// "Regenbogen": a rainbow arc about a placed centre, never below the
// centre's row. Overwrites RV_temp2_table.
RV_EFFECT_DRIVER(RV_calcPixelRegenbogen);
extern const RV_OpDescriptor RV_LensGlowDescriptor;
extern const RV_OpDescriptor RV_LensFlareDescriptor;
extern const RV_OpDescriptor RV_FlashDescriptor;
extern const RV_OpDescriptor RV_RegenbogenDescriptor;

// ------------------------------------------------------------------ Mandelbrot (RV_mandelbrot.cpp)

// "Mandelbrot": the image replaced by a tinted rendering of the Mandelbrot
// set (zoom, centre, colour phase, tint); the source is not read. RV_UI_Init
// paints the position box's background RV_pic_mandelbrot with it.
RV_EFFECT_DRIVER(RV_calcPixelMandelbrot);
extern const RV_OpDescriptor RV_MandelbrotDescriptor;
void RV_Task_calcPixelMandelbrotReduced(TaskFuncParams tp);
// The run's values read from the block: iterations M, zoom Z, colour phase
// o, centre, normalised tint, and the window's top-left corner and pixel
// steps for a width x height image.
struct RV_MandelbrotView
{
    int iterations = 0;
    float zoom = 1.0f;
    float phase = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
    float tint[3] = {1.0f, 1.0f, 1.0f};
    double left = 0.0, top = 0.0, stepX = 0.0, stepY = 0.0;
};
RV_MandelbrotView RV_MandelbrotViewOf(const RV_Params* params, int width, int height);
// Escape count of c = cx + i cy: the step n at which |z|^2 >= 4, or -1 for a
// point taken as inside (the periodicity probe closed, or n reached M).
int RV_MandelbrotEscape(double cx, double cy, int iterations);
// The escape counts of the row cy, pixels x = 0..width-1 at cx = left + x
// stepX, into counts[x]: the same values as RV_MandelbrotEscape, several
// orbits computed side by side.
void RV_MandelbrotEscapeRow(double left, double stepX, double cy, int iterations, int width, int* counts);

// ------------------------------------------------------------------ streaks (RV_kirlian.cpp, machinery RV_streaks.h)

// "Kirlian Leuchten": glowing streaks that flow out of the image's edges along
// the local slope, added onto a contrast-reduced copy. Reseeds the engine's
// random generator (0x12345678).
RV_EFFECT_DRIVER(RV_calcPixelKirlian);
// "Kirlian Weichzeichnung": every pixel the average of the source along a
// short path steered by the smoothed slope field.
RV_EFFECT_DRIVER(RV_calcPixelSoftKirlian);
// "Verflüssigen": the same with a doubled horizontal pull and an upward
// drift, walked on the turned image (the source is turned in place and
// always turned back).
RV_EFFECT_DRIVER(RV_calcPixelFluidKirlian);
// The glow's values from its slots: start weight w0, decay q, step budget B,
// normalisation target A, strength k, direction D, cohesion and unrest.
struct RV_KirlianSettings
{
    float weight, decay, target, strength, direction, cohesion, unrest;
    int budget;
};
RV_KirlianSettings RV_KirlianSettingsOf(const RV_Params* params);
extern const RV_OpDescriptor RV_KirlianDescriptor;
extern const RV_OpDescriptor RV_SoftKirlianDescriptor;
extern const RV_OpDescriptor RV_FluidKirlianDescriptor;

// ------------------------------------------------------------------ smoke and fire (RV_smokefire.cpp, machinery RV_streaks.h)

// "Rauch": swirling smoke rising from the image's structures darkens it
// towards the smoke colour. Re-seeds the engine's random generator.
RV_EFFECT_DRIVER(RV_calcPixelSmoke);
// "Feuer": flames rising from every pixel, fading from its colour to the
// tint, added sharp and as a blurred aura.
RV_EFFECT_DRIVER(RV_calcPixelFire);
extern const RV_OpDescriptor RV_SmokeDescriptor;
extern const RV_OpDescriptor RV_FireDescriptor;
void RV_Task_calcPixelSmokeStreaks(TaskFuncParams tp);
void RV_Task_calcPixelFireStreaks(TaskFuncParams tp);
// The smoke's six swirl frequencies for swirl omega on a width x height
// image: the generator is seeded with 0x12345678 and re-seeded
// (int)(variation 100 + 9) times, then draws one value per frequency.
void RV_SmokeSwirlFrequencies(float omega, int width, int height, float variation, float phi[6]);
// Swirl term T1..T6 (term 0..5) at table row i: -sin, cos, sin, cos, sin,
// cos of i phi, single precision.
float RV_SmokeSwirlTerm(int term, int i, float phi);
