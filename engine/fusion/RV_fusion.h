// Public entry points of the exposure fusion engine.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

// ---------------------------------------------------------------------------
// Threshold bitmaps and congruence (RV_mtb.cpp).
//
// A threshold bitmap holds one byte per pixel: the pixel's luminance class
// among the luminance quantiles of its own image (0 darkest .. L - 1
// brightest). Congruence is the share of equal bytes of two bitmaps. Every
// function here is single-threaded, keeps its working memory local to the
// call and reads no global state but the luminance weights, so alignment
// jobs may call them from several threads at once.

// 4 classes (quantiles 17, 50, 83 %). The three out-pointers receive the
// 17, 50 and 83 % thresholds (0..1); a null pointer is skipped.
void RV_convertToMTB(const uint16_t* image, uint8_t* bitmap, int width, int height,
                     float* lowThreshold, float* midThreshold, float* highThreshold);
void RV_convertToMTB2(const uint16_t* image, uint8_t* bitmap, int width, int height,
                      float* lowThreshold, float* midThreshold, float* highThreshold);
void RV_convertToMTB4(const uint16_t* image, uint8_t* bitmap, int width, int height,
                      float* lowThreshold, float* midThreshold, float* highThreshold);
void RV_convertToMTB6(const uint16_t* image, uint8_t* bitmap, int width, int height,
                      float* lowThreshold, float* midThreshold, float* highThreshold);
void RV_convertToMTB12(const uint16_t* image, uint8_t* bitmap, int width, int height,
                       float* lowThreshold, float* midThreshold, float* highThreshold);

// Box smoothing of a bitmap; the result replaces bitmap, scratch receives the
// horizontal pass. Mode 2 on a bitmap of at least 5 x 5 runs the 4 x 4
// variant, anything else the N x N one.
void RV_smoothMTB(uint32_t mode, int width, int height, uint8_t* bitmap, uint8_t* scratch);
void RV_smoothMTB4x4(int width, int height, uint8_t* bitmap, uint8_t* scratch);
void RV_smoothMTBNxN(uint32_t mode, int width, int height, uint8_t* bitmap, uint8_t* scratch);
// The same bytes as RV_convertToMTB and RV_smoothMTB, the per-pixel passes
// in row stripes on the task pool: for the alignment jobs and the series
// code, never from inside a stripe task.
void RV_convertToMTBStriped(const uint16_t* image, uint8_t* bitmap, int width, int height,
                            float* lowThreshold, float* midThreshold, float* highThreshold);
void RV_smoothMTBStriped(uint32_t mode, int width, int height, uint8_t* bitmap, uint8_t* scratch);
// 3 x 3 median; result in bitmap, scratch overwritten.
void RV_smoothmedianMTB3x3(int width, int height, uint8_t* bitmap, uint8_t* scratch);

// Marks a pixel of an exposure's bitmap that takes no part in a comparison
// (its luminance lies too close to a class threshold to tell the side; see
// the alignment frame). It equals no class, and every congruence and
// candidate score counts only the pixels without it.
constexpr uint8_t RV_MTB_EXCLUDED = 0xFF;

// Sampled (every 4th row and column, divided by width * height / 16) and full
// share of equal bytes among the pixels not marked RV_MTB_EXCLUDED in either
// bitmap; 0 for a null bitmap or when every pixel is marked.
float RV_calcMTBcongruence(const uint8_t* bitmapA, const uint8_t* bitmapB, int width, int height);
float RV_calcMTBcongruenceFull(const uint8_t* bitmapA, const uint8_t* bitmapB, int width, int height);
// 1 minus the mean distance of the normalised colours of two RGB16 images.
float RV_calcRGBcongruenceFull(const uint16_t* imageA, const uint16_t* imageB, int width,
                               int height);

// Congruence of an image with a reference bitmap the caller made the same way
// (4 classes, smoothed with mode 2); bitmap and scratch are work buffers of
// width * height bytes.
float RV_UI_CalcImageCongruenceConstantSrc(const uint8_t* referenceBitmap, uint8_t* scratch,
                                           uint8_t* bitmap, const uint16_t* image, int width,
                                           int height);
// Congruence of two images; allocates its own buffers (0 on failure).
float RV_UI_CalcImageCongruence(const uint16_t* imageA, const uint16_t* imageB, int width,
                                int height);
// 1 when the image is neither nearly all black nor nearly all white, else 0.
uint32_t RV_UI_CalcImageCongruencePossible(const uint16_t* image, int width, int height);

// ---------------------------------------------------------------------------
// Alignment presets and the zoom table (RV_alignpresets.cpp).
//
// Loads alignment quality preset 0 (fast), 1 (normal), 2 (high) or 3 (ultra)
// into the alignment tuning globals; any other value loads preset 1. Prints
// "Align Quality: %d\r\n" with the preset loaded. The caller holds the run
// lock (RV_runlock.h).
void RV_UI_SetAlignQualityValues(int quality);

// Fills the zoom table RV_izoomtable with the interpolation curve `mode`:
// 1 linear, 2 square-root S-curve, 3 cube-root S-curve, 4 sine, 5 and 6 the
// sine of curves 2 and 3; 0 and any other mode give a table of zeros. Prints
// "RV_UI_CalcZoomTable: %d\r\n" with the mode.
void RV_UI_CalcZoomTable(int mode);

// ---------------------------------------------------------------------------
// Exposure preparation (RV_exposureprep.cpp, RV_rawgeometry.cpp,
// RV_colorspaces.cpp).
//
// Operators with the dispatcher's common signature: they change single
// images on the way to the merge and return 0, or -1 when a working buffer
// cannot be had (the destination is then untouched). Source and destination
// may be the same buffer.

// Colour-space matrices, row-major 3 x 3: entries 0..15 the RGB working
// spaces sRGB, Adobe RGB (1998), ProPhoto, Apple, Best, Beta, Bruce, CIE,
// ColorMatch, Don 4, ECI, Ekta Space PS5, NTSC, PAL/SECAM, SMPTE-C and Wide
// Gamut RGB, 16 the Bradford and 17 the von Kries cone response. The second
// table holds the inverses.
enum
{
    RV_COLORSPACE_COUNT = 18
};
extern const float ColorSpacesRGBXYZ[RV_COLORSPACE_COUNT][9];
extern const float ColorSpacesXYZRGB[RV_COLORSPACE_COUNT][9];

// RGB16 -> RGB16 through XYZ in 10-bit fixed point: slot 3 elements 0..8 the
// source-to-XYZ matrix, slot 4 elements 0..8 the XYZ-to-target matrix.
int RV_calcPixelColorSpaceConversion(int width, int height, const uint16_t* source,
                                     uint16_t* destination, int sourcePixelSize,
                                     int destinationPixelSize, RV_Params* params);
// Local contrast (slot 0, negative = off), dark-area optimisation (slot 1),
// white balance (slot 2 elements 0..2) and the colour-space matrices of slots
// 3 and 4 in one pass through the scratch buffer.
int RV_calcPixelCombinedPrePass(int width, int height, const uint16_t* source,
                                uint16_t* destination, int sourcePixelSize,
                                int destinationPixelSize, RV_Params* params);
// Geometry of a developed RAW picture: lens (slot 0), vertical and horizontal
// perspective (slots 1, 2), rotation (slot 3), zoom (slot 4), aspect (slot 5),
// scroll (slot 6 elements 0, 1), centre (slot 7 elements 0, 1) and automatic
// zoom (slot 8 non-zero). Pixels that map outside the source are black.
int RV_calcPixelRAWGeometry(int width, int height, const uint16_t* source, uint16_t* destination,
                            int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Re-exposure from the exposure value of slot 0 to that of slot 1 (0.5 as
// shot, larger is brighter): c -> c^(((1 - old) + 0.5)^-1.3 * ((1 - new) + 0.5)^1.3).
int RV_calcPixelReExposePicture(int width, int height, const uint16_t* source,
                                uint16_t* destination, int sourcePixelSize,
                                int destinationPixelSize, RV_Params* params);
// A brighter (slot 0 above 0.5) or darker synthetic exposure of one picture.
int RV_calcPixelSyntheticExposePicture(int width, int height, const uint16_t* source,
                                       uint16_t* destination, int sourcePixelSize,
                                       int destinationPixelSize, RV_Params* params);
// Repeated box blur of a one-channel 16-bit map: total radius slot 0, passes
// slot 1 (half-width slot 0 / slot 1). Source and destination may be the
// same map; the passes run in stripes on the task pool and work in the
// destination, with a few rows of their own. RV_ERR_NOMEM leaves the
// destination as it was.
int RV_calcPixelHDRlinBlurHorVer(int width, int height, const uint16_t* source,
                                 uint16_t* destination, int sourcePixelSize,
                                 int destinationPixelSize, RV_Params* params);

// ---------------------------------------------------------------------------
// Alignment searches (RV_alignsearch.cpp, RV_alignmesh.cpp).
//
// Each aligns one exposure (image, RGB16, overwritten on success) to the
// reference bitmap of the master exposure (4 classes, smoothed with mode 2,
// made by the caller). workspace is null (buffers allocated in the call) or
// 8 x width x height bytes of the caller: exposure bitmap, smoothing scratch
// and work image. The reference image is only tested for null. Results:
// RV_OK, RV_ERR_NOMEM (also a null reference bitmap), RV_ERR_NOBUFFER,
// RV_ERR_UNUSABLE, RV_ERR_NOTHING_TO_DO (already congruent),
// RV_ERR_NOT_FOUND; on every non-zero result the image is unchanged. The
// valid rectangle (left, top, right, bottom; right and bottom exclusive) is
// written by the shift search always (0, 0, width, height first) and by
// rotation and zoom only when they warp. The HDR model runs one job per
// exposure on its job threads, each with its own workspace; within a job the
// whole-frame passes and the candidate scores use the task pool, with the
// same result for any thread count. Never call them from a stripe task.

// Shift search; radius is the user's alignment radius (0.2 .. 1).
int RV_UI_buildAlignmentScroll(void* workspace, const uint16_t* referenceImage, uint16_t* image,
                               int width, int height, float* congruenceBefore,
                               float* congruenceAfter, int* left, int* top, int* right,
                               int* bottom, const uint8_t* referenceBitmap, float quality,
                               float radius);
// Rotation search; interpolation below 1 warps by nearest pixel, from 1 with
// the zoom-table sampler. pass, quality and the two shares are not used.
int RV_UI_buildAlignmentRotate(int pass, void* workspace, const uint16_t* referenceImage,
                               uint16_t* image, int width, int height, int interpolation,
                               float* congruenceBefore, float* congruenceAfter, int* left,
                               int* top, int* right, int* bottom, const uint8_t* referenceBitmap,
                               float quality, float lowShare, float highShare);
// Zoom search; arguments as for the rotation search.
int RV_UI_buildAlignmentZoom(int pass, void* workspace, const uint16_t* referenceImage,
                             uint16_t* image, int width, int height, int interpolation,
                             float* congruenceBefore, float* congruenceAfter, int* left, int* top,
                             int* right, int* bottom, const uint8_t* referenceBitmap,
                             float quality, float lowShare, float highShare);

// Score of one rotation (radians) about a pivot; columnTable holds up to
// 30000 pairs of floats (null: positions per sample).
float RV_buildAlignmentRotateSingle(float* columnTable, const uint8_t* referenceBitmap,
                                    const uint8_t* bitmap, int width, int height, float angle,
                                    float pivotX, float pivotY, float bestSoFar);
// Score of one zoom about a pivot; columnTable holds up to 30000 ints.
float RV_buildAlignmentZoomSingle(int32_t* columnTable, const uint8_t* referenceBitmap,
                                  const uint8_t* bitmap, int width, int height, float scale,
                                  float pivotX, float pivotY, float bestSoFar);

// Mesh search: gridSize is the approximate cell size in pixels, quality
// (0..1) sets the pattern size, radius (0..1) the largest displacement,
// matchShare (0.8 .. 0.9999999) the share of pattern samples to match. No
// valid rectangle.
int RV_UI_buildAlignmentDetail(void* workspace, const uint16_t* referenceImage, uint16_t* image,
                               int width, int height, int interpolation, int gridSize,
                               float* congruenceBefore, float* congruenceAfter,
                               const uint8_t* referenceBitmap, float quality, float radius,
                               float matchShare);
// Fine mesh: gridSize 10, quality 0, radius 0, matchShare 0.9.
int RV_UI_buildAlignmentMicroDetail(void* workspace, const uint16_t* referenceImage,
                                    uint16_t* image, int width, int height, int interpolation,
                                    float* congruenceBefore, float* congruenceAfter,
                                    const uint8_t* referenceBitmap);

// ---- Merge weight table and detail removal ---------------------------------

// Fills the merge weight table RV_mwtemp_table from the de-ghosting strength
// (0..1): entry 32768 + g is the signed ghost term of the ghost-map value g.
void RV_Pre_calcPixelMWtable(float strength);
// The same table as the last merge filled it, copied for the calling thread
// (the weight views draw without the run lock): entry 32768 + g. Valid on the
// calling thread until its next call there; null without memory.
const int16_t* RV_MergeWeightViewTable();

// Detail-remove steps over the slots 0..count-1 of the record: a per-pixel
// vote on brightness classes that zeroes, in a square of `radius` around the
// pixel, the weights of the exposures the vote rejects. `classes` is the
// number of classes (2..16). Progress goes to `category` from `start` over
// `range`. Result 0, or -1 when a threshold bitmap cannot be allocated.
int RV_calcPixelHDRDetailLum(RV_HDR_DATA* data, int classes, int radius, int count,
                             unsigned int category, float start, float range);
int RV_calcPixelHDRDetailRGB(RV_HDR_DATA* data, int classes, int radius, int count,
                             unsigned int category, float start, float range);
int RV_calcPixelHDRDetailRevealLum(RV_HDR_DATA* data, int classes, int radius, int count,
                                   unsigned int category, float start, float range);
int RV_calcPixelHDRDetailMTB(RV_HDR_DATA* data, int classes, int radius, int count,
                             unsigned int category, float start, float range);

// ---- Weight operators of the merge (RV_hdrweights.cpp, RV_hdrweightswindowed.cpp)
//
// Each writes the 16-bit weight map of one exposure (destination, one sample
// per pixel) from its RGB16 image (source), storing a weight w of 0..1 as
// (int)(w x 65534 + 1), never 0. Common signature of the dispatcher; the
// pixel sizes are ignored. Slots (element 0): 0 radius of the windowed
// operators, 1 difference exponent (e = (1 - s1) x 1.99 + 0.001), 2 exposure
// weight (W = (2 s2)^3; the constant operator stores s2 itself), 3 day/night
// target (0 prefers dark, 1 bright pixels), 5 exposure gamma. Result 0, or -1
// when the scratch buffer cannot grow (the destination is then untouched).
// They post no progress, except the single-threaded variants at the end.

// "Durchschnitt": slot 2 in every pixel.
int RV_calcPixelHDRaverage(int width, int height, const uint16_t* source, uint16_t* destination,
                           int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Table operators: the weight of a pixel is read from 65536 entries.
// "Entropie": far from white in the gamma-adjusted luminance.
int RV_calcPixelFastHDRentropy(int width, int height, const uint16_t* source,
                               uint16_t* destination, int sourcePixelSize,
                               int destinationPixelSize, RV_Params* params);
// "Dia-Scan Intensiv": the entropy term of the brightest channel.
int RV_calcPixelFastHDRmaxentropy(int width, int height, const uint16_t* source,
                                  uint16_t* destination, int sourcePixelSize,
                                  int destinationPixelSize, RV_Params* params);
// Distance of the luminance from the level 1 + dn / 2.
int RV_calcPixelFastHDRabsdist(int width, int height, const uint16_t* source,
                               uint16_t* destination, int sourcePixelSize,
                               int destinationPixelSize, RV_Params* params);
// "Dia-Scan": the same for the brightest channel.
int RV_calcPixelFastHDRrgbabsdist(int width, int height, const uint16_t* source,
                                  uint16_t* destination, int sourcePixelSize,
                                  int destinationPixelSize, RV_Params* params);
// "Luminanz Distanz": closeness of the gamma-adjusted luminance to mid-grey.
int RV_calcPixelFastHDRdistance(int width, int height, const uint16_t* source,
                                uint16_t* destination, int sourcePixelSize,
                                int destinationPixelSize, RV_Params* params);
// "Farbmix": colourfulness to the power e (needs no scratch buffer).
int RV_calcPixelFastHDRrgrbgb(int width, int height, const uint16_t* source, uint16_t* destination,
                              int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Windowed operators (radius slot 0; the record's `lx` gives the half-width
// of every window row).
// "lineare Luminanz": mean absolute luminance difference in the window.
int RV_calcPixelHDRlinear(int width, int height, const uint16_t* source, uint16_t* destination,
                          int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// "Luminanz RGB": bilateral mean of the colour spread.
int RV_calcPixelHDRlumrgb(int width, int height, const uint16_t* source, uint16_t* destination,
                          int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Bilateral mean of squared log-luminance differences.
int RV_calcPixelHDRloglinear(int width, int height, const uint16_t* source, uint16_t* destination,
                             int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Bilateral mean of fourth powers of luminance differences.
int RV_calcPixelHDRquadriclinear(int width, int height, const uint16_t* source,
                                 uint16_t* destination, int sourcePixelSize,
                                 int destinationPixelSize, RV_Params* params);
// Bilateral mean of saturation and value differences (red and green).
int RV_calcPixelHDRsatlig(int width, int height, const uint16_t* source, uint16_t* destination,
                          int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// "Luminanz Entropie": bilateral mean of local entropy and luminance difference.
int RV_calcPixelHDRlumentropy(int width, int height, const uint16_t* source,
                              uint16_t* destination, int sourcePixelSize,
                              int destinationPixelSize, RV_Params* params);
// "Luminanz-Schärfe" and "Farb-Schärfe": local edge energy (luminance or
// largest channel difference).
int RV_calcPixelHDRdetail(int width, int height, const uint16_t* source, uint16_t* destination,
                          int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRrgbdetail(int width, int height, const uint16_t* source, uint16_t* destination,
                             int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Single-threaded windowed variants without a dispatcher entry: they run on
// the caller's thread, ignore slot 5 and report progress (the dispatcher's
// progress statics) every max(1, 100000 / (height + 1)) rows of each row loop.
// Weighted mean of a mid-tone curve; needs a float luminance map (-1 without it).
int RV_calcPixelHDRdistance(int width, int height, const uint16_t* source, uint16_t* destination,
                            int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Weighted mean of the colour differences to the power e.
int RV_calcPixelHDRrgrbgb(int width, int height, const uint16_t* source, uint16_t* destination,
                          int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Weighted mean of the channel differences from the centre.
int RV_calcPixelHDRgradient(int width, int height, const uint16_t* source, uint16_t* destination,
                            int sourcePixelSize, int destinationPixelSize, RV_Params* params);
// Weighted mean of the entropy term; needs a float luminance map (-1 without it).
int RV_calcPixelHDRentropy(int width, int height, const uint16_t* source, uint16_t* destination,
                           int sourcePixelSize, int destinationPixelSize, RV_Params* params);

// ---- HDR merge ---------------------------------------------------------------
// The row-range functions touch only the rows [rowStart, rowEnd) of what they
// write, so that bands of one record can run at once on several threads.
// Those with a result give RV_OK (also for an empty band), RV_ERR_NOBUFFER
// without the record, the buffer they write or any exposure, RV_ERR_NOMEM
// when their working rows cannot be had; a failed band is left as it was.

// Rescales the weight maps so that they compare pixel by pixel: mode 0 of the
// normalise setting makes them sum to 65536, any other mode gives 65535 to
// the largest weight and 0 to the others (the first participating slot is
// the special one when firstSlot is set, else the last).
// RV_OK without work when fewer than two weight maps take part.
int RV_UI_normalizeWeightmaps(RV_HDR_DATA* data, int rowStart, int rowEnd, unsigned int firstSlot);
// The 16-bit merge: fixed-point weighted mean of the exposures into output.
// It takes no heap memory: with its buffers there it always succeeds.
int RV_UI_calcHDRfusion(RV_HDR_DATA* data, int rowStart, int rowEnd);
// The 32-bit merge into the record's RGBF bitmap. Result 0; -2 without a
// bitmap of the record's size and type; -1 when working memory is missing, in
// which case the bitmap is left as it was.
int RV_UI_calcHDRfusionIntegralf32toFiBitmap(RV_HDR_DATA* data, int rowStart, int rowEnd,
                                             unsigned int category);
// False-colour map of the mean brightness of the exposures into output.
int RV_UI_calcHDRLuminanceMap(RV_HDR_DATA* data, int rowStart, int rowEnd);
// Per pixel the index of the exposure that would win the merge, into depth.
int RV_UI_calcDepthMapFusion(RV_HDR_DATA* data, int rowStart, int rowEnd, unsigned int invert);
// The pixel metric of the 32-bit merge (metric 0..5; r, g, b in 0..1).
float RV_calcHDRfusionMetricValue(int metric, float r, float g, float b);
// Coefficients of the compression curve y(x) = 1 / (b e^(-10 a (x - 0.5)) + 1)
// and its values c0 = y(0), c1 = y(1), for the contrast c (0..1).
void RV_calcHDRSigmoidCoefficients(float* a, float* b, float* c0, float* c1, float contrast);
// The 16-bit form of the integral merge (the two trailing integers are unused).
int RV_UI_calcHDRfusionIntegral(RV_HDR_DATA* data, int rowStart, int rowEnd, int, int);
// A double-precision form of the 32-bit merge; results as for the float one.
int RV_UI_calcHDRfusionf64toFiBitmap(RV_HDR_DATA* data, int rowStart, int rowEnd,
                                     unsigned int category);

// ---- Ghost detection ---------------------------------------------------------

// Three-class ghost bitmaps (0 dark, 1 bright, 2 uncertain) of an RGB16 image:
// by the image's global 45 % / 55 % luminance quantiles, or by the quantiles
// of each pixel's neighbourhood. The thresholds go to the out-pointers that
// are not null.
void RV_convertToDeGhostMTB(const uint16_t* image, uint8_t* bitmap, int width, int height,
                            float* lowThreshold, float* highThreshold);
void RV_convertToDeGhostMTBlocal(const uint16_t* image, uint8_t* bitmap, int width, int height,
                                 float* lowThreshold, float* highThreshold);
// Compares one exposure (width x height, the preview size) with the reference
// ghost bitmap and paints negative values into its ghost maps where they
// disagree. fullGhostMap is the full-size map (fullWidth x fullHeight). The
// dabs use brush type 0 whatever the brush setting holds. Result 1 when
// anything was painted, 0 when nothing was, -1 without memory.
int RV_CalcDeGhost(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                   const uint8_t* referenceBitmap, int16_t* ghostMap, int16_t* fullGhostMap,
                   float strength);
// The ghost-map value the moving regions give an exposure that shows
// something else than the region's exposure: the smallest, which no brush
// paints (brushes stop at -32767), so that the merge and its luminance
// balance know the de-ghosting's marks from painted weights.
constexpr int16_t RV_GHOST_REGION_MARK = -32768;
// Whole moving objects from one exposure: the preview images (width x
// height, RGB16; null for an exposure that is not compared, such as a
// synthetic one) are compared with the reference exposure's through the
// level maps between them (RV_levelmaps.h), both ways and within the reach
// of their noise, read only from a level between the toe and the shoulder
// of the one's tone curve to a level there in the other's (a clipped or
// black pixel still counts against such a level); the pixels where one
// disagrees form a motion mask, which
// is cleared of specks, grown and filled into connected regions. Each region
// takes one exposure, the reference where it records the region (or a
// shorter exposure that records it better), otherwise the one that records
// most of it, if the merge would show a second picture there: some other
// exposure shows what that one does not explain through one tone curve over
// the region, or a structure of its own that it does not follow, or the
// exposures that show something else hold half of the region (a surface
// whose brightness alone changed is left to the merge). Every other exposure
// gets RV_GHOST_REGION_MARK where it shows something else than that one or
// cannot be compared with it (grown as the motion mask was, but by a disc;
// the exposures marked anywhere in a region are marked wherever one of them
// is), in the preview maps and the full-size maps
// (fullWidth x fullHeight); every other value of the maps stays as it was, so
// the merge outside the marks is the plain merge. Maps that are null are
// left alone. Result the number of regions taken, -1 without memory.
int RV_DeGhostRegions(const uint16_t* const* images, int count, int reference, int width, int height,
                      int fullWidth, int fullHeight, int16_t* const* ghostMaps, int16_t* const* fullGhostMaps,
                      float strength);
// After the merge: where the ghost maps removed weight, pulls the merged
// output toward the reference image's brightness, by the blurred ghost
// strength but never beyond the pixels whose maps remove weight. Where the
// moving regions marked exposures (RV_GHOST_REGION_MARK), the output is made
// of the exposures the marks leave alone, with the tone the merge has around
// the marks: each read through the level map from that exposure to the output
// over the pixels no ghost map touches, calibrated on the untouched pixels
// about the marks, over the pixels about it of its own level; an exposure
// counts as far as its level can be read (falling smoothly to nothing in the
// toe and towards clipping), and where none can be read, by the tone maps'
// reading of its level all the same. Given the merge with the marks left out
// at the marked pixels (`unmarked`, three channels each, in the order of the
// pixels; used when `unmarkedCount` is their number), the tone and the colour
// are matched to that merge where the regions meet it instead, and the
// regions fade into it over the width of their growth, so that they show no
// seam. Result 0; -1 without
// memory or reference image; -2 without an output image.
int RV_CalcDeGhostLuminanceBalance(RV_HDR_DATA* data, int width, int height, const uint16_t* unmarked = nullptr,
                                   size_t unmarkedCount = 0);
// While it lives, the merge weight table gives the moving regions' mark the
// neutral ghost term 0, so that a merge run meanwhile is the merge without
// the de-ghosting's regions (painted weights still count). The caller holds
// the engine run lock.
class RV_RegionMarksLeftOut
{
public:
    RV_RegionMarksLeftOut();
    ~RV_RegionMarksLeftOut();
    RV_RegionMarksLeftOut(const RV_RegionMarksLeftOut&) = delete;
    RV_RegionMarksLeftOut& operator=(const RV_RegionMarksLeftOut&) = delete;

private:
    int16_t m_iSaved;
};

// ---- Black and white point of the merged image (RV_mergebwpoint.cpp) ---------
// The points of the weighed black/white point (quantiles of the histogram of
// all channel values; slot 0 of the block widens the clip share), applied to
// each pixel's luminance (the block's weights): the three channels of a
// pixel are scaled by one factor, so the stretch keeps the merged colour; a
// pixel at or below the black point becomes black. In place on an RGB16
// image; the points go into the block's lummin and lummax. RV_OK, nothing
// done for an empty image, RV_ERR_NOBUFFER without image or block,
// RV_ERR_NOMEM without memory for the histograms.
// With `count` measured pixels (indices into the image, ascending or not)
// the points are measured as if those pixels held `values` (three channels
// each), and then applied to the image as it is: the de-ghosted merge is
// stretched by the points of the merge without its moving regions.
int RV_MergeBlackWhitePoint(uint16_t* image, int width, int height, RV_Params* params,
                            const size_t* measured = nullptr, const uint16_t* values = nullptr, size_t count = 0);

// ---- Focus stacking (RV_focusstack.cpp) --------------------------------------
// Weight operators for a focus series: each writes a one-channel 16-bit weight
// map (1..65535) that is high where the RGB16 source is locally sharp. Slot 0
// is the radius (x 50 px), slot 2 the weight (the merge writes it per
// exposure; weight (2 x slot 2)^3), slot 3 the contrast threshold; the row
// half-widths `lx` must be filled for the kernel size. Lin and Lum measure the
// luminance's spread in the window, RGB, Varianz, MSE and MCE the averaged
// difference to the neighbours; the pyramid operators average the MSE or MCE
// map of full, half and quarter size. Result 0; -1 when working memory is
// missing (the weight map is then untouched); the pyramid operators answer
// RV_ERR_TOO_SMALL for an image narrower or lower than 4 pixels.
int RV_calcPixelHDRfocusstacklin(int width, int height, const uint16_t* source, uint16_t* destination,
                                 int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstacklum(int width, int height, const uint16_t* source, uint16_t* destination,
                                 int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstackrgb(int width, int height, const uint16_t* source, uint16_t* destination,
                                 int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstackvar(int width, int height, const uint16_t* source, uint16_t* destination,
                                 int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstackmse(int width, int height, const uint16_t* source, uint16_t* destination,
                                 int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstackmce(int width, int height, const uint16_t* source, uint16_t* destination,
                                 int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstackpyramidmse(int width, int height, const uint16_t* source, uint16_t* destination,
                                        int sourcePixelSize, int destinationPixelSize, RV_Params* params);
int RV_calcPixelHDRfocusstackpyramidmce(int width, int height, const uint16_t* source, uint16_t* destination,
                                        int sourcePixelSize, int destinationPixelSize, RV_Params* params);
