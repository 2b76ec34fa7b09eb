// Public entry points of the artwork operators (catalogue type "artwork"):
// the relief family, region painting, brush strokes, cubes, photo mosaics,
// chalk drawing and polygon art.
//
// Every operator has the dispatcher's signature and follows the operator
// frame (engine/core/RV_operatorframe.h): width, height, the RGB16 source and
// destination (which may be one buffer), their bytes per pixel (6 and 6) and
// the parameter block, which is unchanged on return. It returns 0, -1 when
// its working memory or a texture it reads cannot be had (the destination is
// then untouched) or -2 for a missing buffer or block. Each operator's
// descriptor gives its catalogue entry and defaults.
#pragma once

#include <cstdint>

#include "engine/core/RV_operatorframe.h"

struct RV_Params;

// ------------------------------------------------------------------ relief family

// "Wachsbild": every colour times the light on the luminance relief. Slots 0
// "Radius" (ks = trunc(50 v psf ukm), 1..50), 1 "Schärfe" (exponent 2 v +
// 0.001), 2 position "Position" (light (x - 0.5, y - 0.5, 0.1)). Also lights
// the results of the baroque painting, the brush strokes and the polygons.
int RV_calcPixelWaxPaint(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Folie": every channel raised to at least the light on the relief. Slots 0
// "Details", 1 "Transparenz", 2 "Position", used as the wax paint's.
int RV_calcPixelPlastics(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Weiches Relief": the pixel's luminance against a blurred luminance map,
// lit and toned towards "Farbton". Slots 0 "Radius", 1 "Schärfe", 2
// "Glättung", 3 "Farbtonung", 4 "Lichtquelle", 5 "Farbton".
int RV_calcPixelSoftRelief(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// ------------------------------------------------------------------ region painting

// "Pinselzeichnung": regions grown over the 4-neighbourhood within a
// tolerance of the seed's colour, each painted in its mean colour. Slots 0
// "Pinsel" (growth bound), 1 "Schärfe" (tolerance).
int RV_calcPixelPainting(int width, int height, const uint16_t* source, uint16_t* dest,
                         int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Barock Gemälde": regions grown over the 8-neighbourhood of a luminance
// plane, darker neighbours first, then lit by the wax relief. Slots 0
// "Relief", 1 "Pinsel" (hidden), 2 "Schärfe", 3 "Lichtquelle".
int RV_calcPixelOelbild(int width, int height, const uint16_t* source, uint16_t* dest,
                        int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// The growth of one region from a seed, by an explicit stack in the order of
// the depth-first visit (tests compare them with a recursive reference).
// Painting: 4-neighbourhood above, left, right, below; a pixel joins while
// its depth is below `bound` and each channel is within (int)t of the seed's,
// t falling by the factor 0.998 per step. Baroque: 8-neighbourhood of the
// 16-bit plane, free neighbours visited lowest value first, a pixel joins
// while |ref - value| <= tolerance - depth. labels: 0xFFFFFFFF = free. The
// stack holds at least min(bound, width * height) frames.
struct RV_PaintingFrame
{
    int x, y, depth, next;
    float tolerance;
};
struct RV_OelbildFrame
{
    int x, y, depth, value, count, next;
    int neighbour[8];  // pixel indices, ordered
};
void RV_calcPaintingRegion(int seedX, int seedY, uint32_t region, int bound, float tolerance, bool panorama,
                           int width, int height, const uint16_t* source, uint32_t* labels,
                           RV_PaintingFrame* stack);
void RV_calcOelbildRegion(int seedX, int seedY, uint32_t region, int bound, int tolerance, bool panorama,
                          int width, int height, const uint16_t* plane, uint32_t* labels, RV_OelbildFrame* stack);

// ------------------------------------------------------------------ stamped pieces

// "Pinselstriche": layers of brush dabs from textures 440..471. Slots 0
// "Typ", 1 "Schichten", 2 "Größe", 3 "Deckkraft", 4 "Zufall", 5 "Relief",
// 6 position "Position".
int RV_calcPixelPaintbrush(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Würfel": shaded cubes from texture 3 mixed in through a masking curve.
// Slots 0 "Größe", 1 "Transparenz", 2 "Rand", 3 "Maskierung".
int RV_calcPixelCubify(int width, int height, const uint16_t* source, uint16_t* dest,
                       int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Foto Mosaik": tiles cut out of the image itself. Slots 0 "Feinheit", 1
// "Ausschnitte", 2 "Tonung".
int RV_calcPixelFotoMosaik(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Foto Themen-Mosaik": tiles from the 6 x 6 pictures of textures 540..542.
// Slots 0 "Typ", 1 "Feinheit", 2 "Tonung".
int RV_calcPixelThemeMosaik(int width, int height, const uint16_t* source, uint16_t* dest,
                            int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Kreidezeichnung": chalk dabs of the image's bleached colours on tinted
// paper. Slots 0 "Typ", 1 "Details", 2 "Feinheit", 3 "Bleichen", 4
// "Blenden", 5 "Farbton".
int RV_calcPixelChalkPaint(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);
// "Polygonize": flat polygons on an edge-following mesh. It reads its input
// from the destination. Slots 0 "Radius" (hidden), 1 "Feinheit", 2 "Relief",
// 3 "Ecken", 4 "Umranden", 5 "Struktur", 6 "Auflösen", 7 "Randfarbe".
int RV_calcPixelPolygonize(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params);

// Tile transforms of the mosaics: destination (x, y) (mirrored: upside down,
// flipped: left and right exchanged, both: turned by 180 degrees) = source
// (x, y) with every channel v as trunc(powf(v / 65535, gamma) 65535).
void mosaic_gamma(int width, int height, const uint16_t* source, uint16_t* dest, float gamma);
void mosaic_mirror(int width, int height, const uint16_t* source, uint16_t* dest, float gamma);
void mosaic_flip(int width, int height, const uint16_t* source, uint16_t* dest, float gamma);
void mosaic_mirrorflip(int width, int height, const uint16_t* source, uint16_t* dest, float gamma);
// Resamples the region (x0, y0)-(x1, y1) (fractions of the source) into
// `block` and appends its five gamma variants (each followed by its three
// mirrored forms when `variants` is set) to the bank; returns the new count,
// or -1 when the resampler found no memory (the bank is then not extended).
int mosaic_createblock(float x0, float y0, float x1, float y1, int count, int tileWidth, int tileHeight,
                       int sourceWidth, int sourceHeight, int tileStride, const uint16_t* source, uint16_t* block,
                       uint16_t* bank, int variants);

// Geometry of the artwork operators, for tests and tools.
struct RV_MosaicGeometry
{
    int tileWidth, tileHeight;  // at least 5 each
    int cutouts;                // cut-outs per side (photo mosaic)
};
RV_MosaicGeometry RV_FotoMosaikGeometry(int width, int height, const RV_Params* params);
// The polygon grid density N of slot 1 ("Feinheit") and the corners 3 or 4
// of slot 3 ("Ecken").
int RV_PolygonizeDensity(const RV_Params* params);
int RV_PolygonizeCorners(const RV_Params* params);
// The polygon mesh of one image: vertex fractions (x, y) in grid order,
// (nx + 1) (ny + 1) of them, from a gradient map (width x height). Returns
// the vertex count; nx and ny receive the cells per row and column.
int RV_PolygonizeMesh(const uint16_t* gradient, int width, int height, int density, float* vx, float* vy,
                      int* nx, int* ny);
// Brush layers (int)(v 95 + 5) of slot 1 ("Schichten").
int RV_PaintbrushLayers(const RV_Params* params);
// Cube size (int)(v 7 + 1) of slot 0 and edge (int)(v 8 + 0.05) of slot 2.
int RV_CubifySize(const RV_Params* params);
int RV_CubifyEdge(const RV_Params* params);

extern const RV_OpDescriptor RV_WaxPaintDescriptor;
extern const RV_OpDescriptor RV_PlasticsDescriptor;
extern const RV_OpDescriptor RV_SoftReliefDescriptor;
extern const RV_OpDescriptor RV_PaintingDescriptor;
extern const RV_OpDescriptor RV_OelbildDescriptor;
extern const RV_OpDescriptor RV_PaintbrushDescriptor;
extern const RV_OpDescriptor RV_CubifyDescriptor;
extern const RV_OpDescriptor RV_FotoMosaikDescriptor;
extern const RV_OpDescriptor RV_ThemeMosaikDescriptor;
extern const RV_OpDescriptor RV_ChalkPaintDescriptor;
extern const RV_OpDescriptor RV_PolygonizeDescriptor;

// Passes and row tasks (value blocks private to each operator's file).
void RV_TaskPre1_calcPixelWaxPaint(TaskFuncParams tp);
void RV_TaskPre2_calcPixelWaxPaint(TaskFuncParams tp);
void RV_Task_calcPixelWaxPaintReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelPlastics(TaskFuncParams tp);
void RV_TaskPre2_calcPixelPlastics(TaskFuncParams tp);
void RV_Task_calcPixelPlasticsReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelSoftRelief(TaskFuncParams tp);
void RV_TaskPre2_calcPixelSoftRelief(TaskFuncParams tp);
void RV_TaskPre3_calcPixelSoftRelief(TaskFuncParams tp);
void RV_Task_calcPixelSoftReliefReduced(TaskFuncParams tp);
void RV_TaskPre2_calcPixelOelbild(TaskFuncParams tp);
void RV_Task_calcPixelPaintingReduced(TaskFuncParams tp);
void RV_Task_calcPixelOelbildReduced(TaskFuncParams tp);
void RV_Task_calcPixelPaintbrush(TaskFuncParams tp);
void RV_TaskPre1_calcPixelCubify(TaskFuncParams tp);
void RV_Task_calcPixelCubifyReduced(TaskFuncParams tp);
void RV_Task_calcPixelFotoMosaik(TaskFuncParams tp);
void RV_TaskColMap_calcPixelChalkPaint(TaskFuncParams tp);
void RV_TaskDetMapTab_calcPixelChalkPaint(TaskFuncParams tp);
void RV_TaskDetMap_calcPixelChalkPaint(TaskFuncParams tp);
void RV_TaskChaMap_calcPixelChalkPaint(TaskFuncParams tp);
void RV_TaskTextChaMap_calcPixelChalkPaint(TaskFuncParams tp);
void RV_TaskToImage_calcPixelChalkPaint(TaskFuncParams tp);
void RV_Task_calcPixelPolygonizeAvgPaint(TaskFuncParams tp);
void RV_TaskStructure_calcPixelPolygonize(TaskFuncParams tp);
void RV_Task_calcPixelPolygonizeBorder(TaskFuncParams tp);
