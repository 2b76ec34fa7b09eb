// Public entry points of the colour operators.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block. It returns 0, -1 when its working memory cannot be
// obtained (the destination is then untouched) or -2 for a missing buffer or
// block. Slot k element i is params->p[k][i]; each operator's descriptor
// gives its catalogue entry and the defaults of its slots.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

#define RV_COLOUR_DRIVER(name)                                                                   \
    int name(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel, \
             int destBytesPerPixel, RV_Params* params)

// "Farbkanal Gradation": one six-point curve per channel (slots 0, 1, 2 for
// red, green, blue), each read at the pixel's luminance L and applied as the
// gain curve(L) / L to its channel.
RV_COLOUR_DRIVER(RV_calcPixelColorGradation);

// ------------------------------------------------------------------ channel points (RV_channelpoints.cpp)

// "manueller Weißabgleich": slot 0 the colour that becomes white.
RV_COLOUR_DRIVER(RV_calcPixelWhitebalance);
// "manueller RGB-Punkt": slots 0..5 dark and light point of red, green, blue.
RV_COLOUR_DRIVER(RV_calcPixelManualRGBpoint);
// "gewogene Farbkanäle": slots 0..2 the share of each channel sent to black.
RV_COLOUR_DRIVER(RV_calcPixelWeighedRGB);
// "Rote Augen": slot 0 "Korrektur".
RV_COLOUR_DRIVER(RV_calcPixelRedEyes);

// ------------------------------------------------------------------ original blend (RV_originalblend.cpp)

// "Originalbild einblenden": the source is the image as it entered the
// operator chain, the destination the processed image (read, then replaced).
RV_COLOUR_DRIVER(RV_calcPixelOriginalBlend);

// ------------------------------------------------------------------ balance, mixing, negative (RV_colorbalance.cpp)

// "Farbbalance": slots 0..2 "Cyan-Rot", "Magenta-Grün", "Gelb-Blau".
RV_COLOUR_DRIVER(RV_calcPixelColorBalance);
// "Farbkanäle mischen": slots 0..2 "Rot-Grün", "Rot-Blau", "Grün-Blau".
RV_COLOUR_DRIVER(RV_calcPixelColorExchange);
// "Negativ".
RV_COLOUR_DRIVER(RV_calcPixelNegative);

// ------------------------------------------------------------------ channel gamma and sepia (RV_channelgamma.cpp)

// "Farbkanal Gamma": slots 0..2 the gamma of red, green, blue.
RV_COLOUR_DRIVER(RV_calcPixelGammaColor);
// "Sepia Tönung": slot 0 "Maskierung", slot 1 "Farbton".
RV_COLOUR_DRIVER(RV_calcPixelSepia);

// ------------------------------------------------------------------ HSV operators (RV_hsvcolour.cpp)

// "Farbton Sättigung Belichtung": slots 0..2 hue, saturation, value offsets,
// slot 3 "Maskierung".
RV_COLOUR_DRIVER(RV_calcPixelHSL);
// "Farbtöne anpassen": slots 0..5 the hue turn of the six hue bands.
RV_COLOUR_DRIVER(RV_calcPixelHueShift);
// "Farbtöne belichten": slots 0..5 the exposure of the six hue bands.
RV_COLOUR_DRIVER(RV_calcPixelHueExpose);

// ------------------------------------------------------------------ chrominance balance (RV_balancechroma.cpp)

// "Chrominanz ausgleichen": slot 0 "Stärke", slot 1 "Iterationen", slot 2
// "Maskierung".
RV_COLOUR_DRIVER(RV_calcPixelBalanceChroma);

// ------------------------------------------------------------------ palette and spectrum (RV_colorpalette.cpp)

// "Farbpalette": slots 0..7 the saturation push of eight colour families.
RV_COLOUR_DRIVER(RV_calcPixelColorPalette);
// No catalogue entry: the palette that also moves the value against the push.
RV_COLOUR_DRIVER(RV_calcPixelColorSpectrum);

// ------------------------------------------------------------------ log-curve colour (RV_logcolour.cpp)

// "Farbleuchtkraft": slot 0 "Stärke", slot 1 "Maskierung".
RV_COLOUR_DRIVER(RV_calcPixelColorIntensity);
// "Licht/Schatten färben": slots 0, 1 "Lichter färben", "Schatten färben".
RV_COLOUR_DRIVER(RV_calcPixelColorLightShadow);
// "Sin City" and "Sin City Invers": slot 0 the hidden "Gradationskurve",
// slot 1 "Farbton", the hue that keeps (or loses) its colour.
RV_COLOUR_DRIVER(RV_calcPixelSinCity);
RV_COLOUR_DRIVER(RV_calcPixelInvSinCity);

#undef RV_COLOUR_DRIVER

// ------------------------------------------------------------------ descriptors

extern const RV_OpDescriptor RV_WhitebalanceDescriptor;
extern const RV_OpDescriptor RV_ManualRGBpointDescriptor;
extern const RV_OpDescriptor RV_WeighedRGBDescriptor;
extern const RV_OpDescriptor RV_RedEyesDescriptor;
extern const RV_OpDescriptor RV_OriginalBlendDescriptor;
extern const RV_OpDescriptor RV_ColorBalanceDescriptor;
extern const RV_OpDescriptor RV_ColorExchangeDescriptor;
extern const RV_OpDescriptor RV_NegativeDescriptor;
extern const RV_OpDescriptor RV_GammaColorDescriptor;
extern const RV_OpDescriptor RV_SepiaDescriptor;
extern const RV_OpDescriptor RV_HSLDescriptor;
extern const RV_OpDescriptor RV_HueShiftDescriptor;
extern const RV_OpDescriptor RV_HueExposeDescriptor;
extern const RV_OpDescriptor RV_BalanceChromaDescriptor;
extern const RV_OpDescriptor RV_ColorPaletteDescriptor;
extern const RV_OpDescriptor RV_ColorSpectrumDescriptor;
extern const RV_OpDescriptor RV_ColorIntensityDescriptor;
extern const RV_OpDescriptor RV_ColorLightShadowDescriptor;
extern const RV_OpDescriptor RV_SinCityDescriptor;
extern const RV_OpDescriptor RV_InvSinCityDescriptor;
