// Public entry points of the colour-cast, tint, filter, palette and local
// colour operators: colour temperature and time of day, grey tint, colour
// mix, colour filter, colour gradient, sigmoid curves, the home-computer
// palette, the automatic local white balance, colour contrast, chromatic
// aberration correction and the photo reflector.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its working memory cannot be
// obtained (the destination is then untouched) or -2 for a missing buffer or
// block. Each operator's descriptor gives its catalogue entry and defaults.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

#define RV_COLOURCAST_DRIVER(name)                                                                   \
    int name(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel, \
             int destBytesPerPixel, RV_Params* params)

// ------------------------------------------------------------------ temperature (RV_temperature.cpp)

// "Farbtemperatur": slot 0 "Temperatur" (T = v 15500 + 1000 K), slot 1
// "Maskierung".
RV_COLOURCAST_DRIVER(RV_calcPixelColorTemperature);
// "Tageszeit": slot 0 "Uhrzeit" (hour v 24 0.9999), slot 1 "Maskierung".
RV_COLOURCAST_DRIVER(RV_calcPixelDaytime);

// The kelvin the colour temperature applies for its slot 0.
float RV_ColorTemperatureKelvin(float slot);

// What the time of day takes from its slot 0: the hour, the light's colour
// temperature in kelvin and the darkening exponent.
struct RV_DaytimeLight
{
    float hour;
    float kelvin;
    float exponent;
};
RV_DaytimeLight RV_DaytimeLightOf(float slot);

// ------------------------------------------------------------------ tints (RV_tintcolour.cpp)

// "graue Tinte": slot 0 "Bleichung", slot 1 "Maskierung".
RV_COLOURCAST_DRIVER(RV_calcPixelColorTint);
// "Farbton hinzumischen": slot 0 "Stärke", slot 1 colour "Farbton".
RV_COLOURCAST_DRIVER(RV_calcPixelColorMix);
// "Farbfilter": slots 0 "Farbton", 1 "Intensität", 2 "Entfärbung".
RV_COLOURCAST_DRIVER(RV_calcPixelColorFilter);
// "Farbverlauf": slots 0 "Breite", 1 "Intensität", 2 line "Position",
// 3 colour "Farbton".
RV_COLOURCAST_DRIVER(RV_calcPixelTiltColor);

// ------------------------------------------------------------------ sigmoid and palette (RV_sigmoidcolour.cpp)

// No catalogue entry: slots 0..5 position and strength of red, green, blue.
RV_COLOURCAST_DRIVER(RV_calcPixelSigmoidColor);
// "C64 Farben": slot 0 "Raster" (block height 1..10 rows, blocks twice as wide).
RV_COLOURCAST_DRIVER(RV_calcPixelC64);

// The palette entry the home-computer look paints an 8-bit average colour
// with (nearest by squared distance, the lower index on a tie).
int RV_C64PaletteIndex(int red8, int green8, int blue8);

// ------------------------------------------------------------------ local colour (RV_localcolour.cpp)

// "automatischer lokaler Weißabgleich": slot 0 "Radius", slot 1 "Stärke".
RV_COLOURCAST_DRIVER(RV_calcPixelLocalWhitebalance);
// "Color Contrast": slot 0 "Radius", slot 1 "Stärke", slot 2 "Maskierung".
RV_COLOURCAST_DRIVER(RV_calcPixelColorContrast);
// "chromatische Aberrationen korrigieren": slot 0 "Radius" (hidden), slot 1
// "Schärfe".
RV_COLOURCAST_DRIVER(RV_calcPixelChromaticAberration);

// ------------------------------------------------------------------ reflector (RV_reflector.cpp)

// "Foto-Reflektor": slot 0 position "Position", slot 1 colour "Farbe".
RV_COLOURCAST_DRIVER(RV_calcPixelAddReflector);

#undef RV_COLOURCAST_DRIVER

// ------------------------------------------------------------------ descriptors

extern const RV_OpDescriptor RV_ColorTemperatureDescriptor;
extern const RV_OpDescriptor RV_DaytimeDescriptor;
extern const RV_OpDescriptor RV_ColorTintDescriptor;
extern const RV_OpDescriptor RV_ColorMixDescriptor;
extern const RV_OpDescriptor RV_ColorFilterDescriptor;
extern const RV_OpDescriptor RV_TiltColorDescriptor;
extern const RV_OpDescriptor RV_SigmoidColorDescriptor;
extern const RV_OpDescriptor RV_C64Descriptor;
extern const RV_OpDescriptor RV_LocalWhitebalanceDescriptor;
extern const RV_OpDescriptor RV_ColorContrastDescriptor;
extern const RV_OpDescriptor RV_ChromaticAberrationDescriptor;
extern const RV_OpDescriptor RV_AddReflectorDescriptor;
