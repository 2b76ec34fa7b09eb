// Clone stencils, the editor's helpers: the forbidden discs a source must
// avoid, the search for the source whose surroundings best match a
// destination, and the variation map that shows where the picture has
// structure. Positions are fractions of the width and height (0..1); a radius
// is a fraction of the smaller side. Pictures are RGB16, rows `width` pixels
// apart. The search and the map hold the engine run lock.
#pragma once

#include <cstdint>

// Per-task results of the best-match search (one slot per task, at most 32).
constexpr int RV_STENCIL_SEARCH_TASKS = 32;
extern float stencil_bestx[RV_STENCIL_SEARCH_TASKS];
extern float stencil_besty[RV_STENCIL_SEARCH_TASKS];
extern float stencil_bestdist[RV_STENCIL_SEARCH_TASKS];

// Sets the mask (one byte per pixel) to 1 inside the disc of the given
// relative centre and radius (pixels where r^2 - dy^2 > dx^2). 0, or
// RV_ERR_NOBUFFER for a null mask.
int RV_StencilSetForbidden(unsigned int width, unsigned int height, uint8_t* mask, float x, float y, float radius);

// Searches a source centre for stencil `index` (below `count`) whose ring of
// pixels around the disc's edge best matches the destination's: no source
// centre lies within radius[j] + radius[index] + 1 pixel of any stencil's
// destination, and the disc lies inside the picture. `quality` below 1
// searches a reduced copy (area 0.75 quality + 0.25 of the picture). On 0 the
// outputs hold the relative source centre. Returns RV_ERR_NOMEM (outputs -1),
// RV_ERR_NOBUFFER for a null argument (outputs untouched), RV_ERR_UNUSABLE for
// a destination outside 0..1 or when no candidate qualified (outputs
// negative). Prints "<ms> ms - RV_StencilFindBestMatch - ME: <error>"; the
// error is the mean absolute difference per compared value in 0..1, -1 on the
// paths where no search ran.
int RV_MT_StencilFindBestMatch(int count, int index, const float* destinationX, const float* destinationY,
                               const float* radius, unsigned int width, unsigned int height, const uint16_t* picture,
                               float* outX, float* outY, float quality);

// The variation map of `source` into `destination` (may be the same picture):
// the blurred luminance's root mean square difference to its eight
// neighbours, shaped by `intensity` (0..1), blended over the destination and
// stretched by the automatic black and white point. Missing pictures or
// memory leave the destination untouched.
void RV_UI_StencilCalcVariationToBuffer(unsigned int width, unsigned int height, const uint16_t* source,
                                        uint16_t* destination, float intensity);
