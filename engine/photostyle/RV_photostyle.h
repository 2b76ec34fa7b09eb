// Public entry points of the photo styles, the polarising filter and the
// season operator: composites that run a fixed chain of other operators on a
// work buffer (the frame is RV_composite.h).
//
// Every operator has the dispatcher's signature: width, height, the RGB16
// source and destination (which may be one buffer), their bytes per pixel (6
// and 6) and the parameter block, which is never written. It returns 0, -1
// when the work buffer or a step's working memory cannot be obtained
// (destination and block untouched; the progress statics too when the work
// buffer is missing) or -2 for a missing buffer or block. Each operator's descriptor gives its catalogue
// entry and defaults; slots after the listed sliders are the combo and
// geometry elements, which are not read.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

#define RV_PHOTOSTYLE_DRIVER(name)                                                                   \
    int name(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel, \
             int destBytesPerPixel, RV_Params* params)

// "Fotostil: Dragan": bleach bypass on the mid-tones, softening and then
// growing local contrast, edge enhancement, sharpen / denoise / sharpen and
// the brightness. Slots 0 "Intensität", 1 "Helligkeit", 2 "Detail", 3 "Farbe".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleDragan);
// "Fotostil: Low-Key" and "Fotostil: High-Key": colour intensity, local
// contrast on the shadows (highlights) at growing radii with a darkening
// (brightening) tone curve, a black and white point; high-key bleaches last.
// Slots 0 "Intensität", 1 "Details", 2 "Farbe", 3 "Glättung", high-key
// 4 "Bleichen".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleLowKey);
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleHighKey);
// "Fotostil: Cross-Entwicklung": the three channel curves bent against each
// other, brightness, grain and a vignette. Slots 0 "Rot", 1 "Grün", 2 "Blau",
// 3 "Helligkeit", 4 "Körnung", 5 "Vignette".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleCross);
// "Fotostil: Lomo" and "Fotostil: Holga": toy cameras, a bright centre, dark
// borders, blur away from the centre and grain (Holga: a chromatic shift).
// Slots 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 position "Zentrum".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleLomo);
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleHolga);
// "Fotostil: Orton": a soft glow over a smoothed, contrast-enhanced image.
// Slots 0 "Intensität", 1 "Helligkeit", 2 "Körnung".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleOrton);
// "Fotostil: Buttercream": a pastel colour mixed in, blue-toned shadows;
// "Fotostil: Lith-Print": a hard tone curve, toning and a highlight glow.
// Slots 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 colour "Farbton".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleButtercream);
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleLithPrint);
// "Fotostil: Infrarot": softened local contrast, a red and then a
// yellow-green filter ending in grey, a warm glow and grain. Slots
// 0 "Intensität", 1 "Helligkeit", 2 "Körnung".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleInfrared);
// "Fotostil: Indian Summer": green foliage turned to autumn colours by the
// colour map below, an optional glow and optional grain. Slots 0 "Intensität",
// 1 "Helligkeit", 2 "Sättigung", 3 "Körnung", 4 "Leuchten".
RV_PHOTOSTYLE_DRIVER(RV_calcPixelStyleIndianSummer);
// "Polfilter": local and soft contrast, darker highlights, coloured light and
// shadow, a tone curve and an automatic black and white point. Slots
// 0 "Details", 1 "Lichter", 2 "Farbe". Leaves the progress statics alone.
RV_PHOTOSTYLE_DRIVER(RV_calcPixelPolfilter);
// "Jahreszeit": one day-of-year slider interpolated between five fixed points
// of the year into a colour palette, a colour temperature and a highlight
// adjustment. Slot 0 "Tag". Leaves the progress statics alone.
RV_PHOTOSTYLE_DRIVER(RV_calcPixelYeartime);

// The Indian-summer colour map, every pixel on its own (row stripes on the
// task pool; source and destination may be one buffer): green pixels (saturation above 0.1, hue 50..130 degrees) get their
// hue turned towards red by k (more in dark pixels), their saturation moved by
// dS and their value by dV; every other pixel keeps its colour.
void RV_TaskMap_calcPixelStyleIndianSummer(int width, int height, const uint16_t* source, uint16_t* dest,
                                           float k, float dS, float dV);

// The season's interpolation: the ten settings (colour palette slots 0..7,
// colour temperature, highlights) for the slider value d, and the table
// position t = d x 4 x 0.9999 it was read at.
void RV_SeasonSettings(float d, float settings[10], float* t = nullptr);

extern const RV_OpDescriptor RV_StyleDraganDescriptor;
extern const RV_OpDescriptor RV_StyleLowKeyDescriptor;
extern const RV_OpDescriptor RV_StyleHighKeyDescriptor;
extern const RV_OpDescriptor RV_StyleCrossDescriptor;
extern const RV_OpDescriptor RV_StyleLomoDescriptor;
extern const RV_OpDescriptor RV_StyleHolgaDescriptor;
extern const RV_OpDescriptor RV_StyleOrtonDescriptor;
extern const RV_OpDescriptor RV_StyleButtercreamDescriptor;
extern const RV_OpDescriptor RV_StyleLithPrintDescriptor;
extern const RV_OpDescriptor RV_StyleInfraredDescriptor;
extern const RV_OpDescriptor RV_StyleIndianSummerDescriptor;
extern const RV_OpDescriptor RV_PolfilterDescriptor;
extern const RV_OpDescriptor RV_YeartimeDescriptor;
