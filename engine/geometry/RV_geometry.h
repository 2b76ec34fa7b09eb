// Public entry points of the geometric operators (type "geometry"): they
// resample the picture through an inverse mapping from each destination
// pixel to a source point.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer: the row task writes a work image in
// the scratch buffer that is copied over the destination at the end), their
// bytes per pixel (6 and 6) and the parameter block. It returns 0, -1 when
// the work image (or, for the glass pane, its texture) cannot be had (the
// destination is then untouched) or -2 for a missing buffer or block. None
// reads the panorama mode: a source point outside the picture is black (or,
// for the glass pane, the edge pixel), never wrapped. Each operator's
// descriptor gives its catalogue entry and the defaults of its slots.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

#define RV_GEOMETRY_DRIVER(name)                                                                   \
    int name(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel, \
             int destBytesPerPixel, RV_Params* params)

// ------------------------------------------------------------------ rotation (RV_rotation.cpp)

// "Drehung": slots 0 "Winkel", 1 "Twist", 2 "Zoom", 3 "Zentrum".
RV_GEOMETRY_DRIVER(RV_calcPixelRotate);
// "Horizont ausrichten": slots 0 "Bogenminuten" (+-10 degrees), 1 "Zoom",
// 2 "Zentrum".
RV_GEOMETRY_DRIVER(RV_calcPixelHorizon);

// ------------------------------------------------------------------ perspective and frame (RV_perspective.cpp)

// "Perspektive korrigieren": slots 0 "Vertikal", 1 "Horizontal", 2 "Zoom",
// 3 "Zentrum".
RV_GEOMETRY_DRIVER(RV_calcPixelPerspective);
// "Motiv verkleinern": slots 0 "Zoom" (50..100 %), 1 "Zentrum".
RV_GEOMETRY_DRIVER(RV_calcPixelAddFrame);

// ------------------------------------------------------------------ local distortions (RV_distortions.cpp)

// "Magnet": slots 0 "Stärke", 1 "Größe", 2 "Zoom", 3 "Zentrum".
RV_GEOMETRY_DRIVER(RV_calcPixelMagnet);
// "Verwirbeln": slots 0 "Größe", 1 "Twist", 2 "Zoom", 3 "Zentrum".
RV_GEOMETRY_DRIVER(RV_calcPixelTwirl);
// "Airbag": slots 0 "Verzerrung", 1 "Zoom", 2 "Position".
RV_GEOMETRY_DRIVER(RV_calcPixelAirbag);

// ------------------------------------------------------------------ lens (RV_lens.cpp)

// "Linsenkorrektur": slots 0 "Stärke" (barrel .. pincushion), 1 "Position".
RV_GEOMETRY_DRIVER(RV_calcPixelLensCorrection);
// "Chromatische Verschiebung": slots 0 "Beugung", 1..3 "Rot", "Grün",
// "Blau", 4 "Position".
RV_GEOMETRY_DRIVER(RV_calcPixelChromaticMove);

// ------------------------------------------------------------------ glass pane (RV_glass.cpp)

// "Glasscheibe": slots 0 "Struktur", 1 "Brechung", 2 "Lichtquelle"; reads
// the glass structure in engine texture slot 2.
RV_GEOMETRY_DRIVER(RV_calcPixelGlasStruct);

#undef RV_GEOMETRY_DRIVER

// The engine texture slot of the glass structure ("2d_structure.dat").
constexpr int RV_GLASS_TEXTURE_SLOT = 2;

// ------------------------------------------------------------------ descriptors

extern const RV_OpDescriptor RV_RotateDescriptor;
extern const RV_OpDescriptor RV_HorizonDescriptor;
extern const RV_OpDescriptor RV_PerspectiveDescriptor;
extern const RV_OpDescriptor RV_AddFrameDescriptor;
extern const RV_OpDescriptor RV_MagnetDescriptor;
extern const RV_OpDescriptor RV_TwirlDescriptor;
extern const RV_OpDescriptor RV_AirbagDescriptor;
extern const RV_OpDescriptor RV_LensCorrectionDescriptor;
extern const RV_OpDescriptor RV_ChromaticMoveDescriptor;
extern const RV_OpDescriptor RV_GlasStructDescriptor;
