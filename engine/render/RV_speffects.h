// The selective painter's result: starting from its source picture, up to ten
// local effects (blend back to the HDR picture, expose up and down, colour
// intensity up and down, colour shift, sharpen, blur, details up and down),
// sixteen texture overlays and four composite pictures, each with its own
// 16-bit mask (0 = absent, 65535 = full) and intensity, applied inside the
// painted area. The painter fills one SSePa_Data record and calls
// RV_UI_CalcSPEffects once per refresh; with a brush position only the square
// around the brush is recomputed.
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

enum
{
    RV_SP_EFFECTS = 10,
    RV_SP_COMPOSITES = 4,
    RV_SP_TEXTURES = 16
};

// The standard effects by number: the number indexes the masks, flags and
// intensities of the record.
enum ERVSPEffect
{
    RV_SP_ORIGINAL_BLEND = 0,
    RV_SP_EXPOSE = 1,
    RV_SP_EXPOSE_NEG = 2,
    RV_SP_COLOR_INTENSITY = 3,
    RV_SP_COLOR_INTENSITY_NEG = 4,
    RV_SP_COLOR_SHIFT = 5,
    RV_SP_SHARPEN = 6,
    RV_SP_BLUR = 7,
    RV_SP_DETAILS = 8,
    RV_SP_DETAILS_NEG = 9
};

// The painter's record. An effect, texture or composite acts when its mask is
// not null, its active flag is exactly 1 and its intensity is above 0 (a
// texture also needs an index 0..1023, a composite its picture). Masks and
// composite pictures have the mask size; the three pictures the image size.
struct SSePa_Data
{
    int32_t brushX, brushY;  // brush centre in mask pixels; negative: the whole image
    float brushSize;         // relative brush size: half side trunc(512 x size) mask pixels
    int32_t width, height;
    uint16_t* hdr;     // RGB16: target of the original blend, source of every luminance map
    uint16_t* source;  // RGB16: the result starts from it; source of the blur
    uint16_t* result;  // RGB16, written; may be the source itself
    int32_t maskWidth, maskHeight;

    uint16_t* effectMask[RV_SP_EFFECTS];
    int32_t effectActive[RV_SP_EFFECTS];
    float effectIntensity[RV_SP_EFFECTS];  // 0..1

    uint16_t* compositeMask[RV_SP_COMPOSITES];
    uint16_t* compositeImage[RV_SP_COMPOSITES];  // RGB16 of the mask size
    int32_t compositeActive[RV_SP_COMPOSITES];
    float compositeIntensity[RV_SP_COMPOSITES];  // 0..1
    float compositeZoom[RV_SP_COMPOSITES];       // 0.5..1.5: magnified by zoom^3
    float compositeScrollH[RV_SP_COMPOSITES];    // -1..1
    float compositeScrollV[RV_SP_COMPOSITES];    // -1..1
    int32_t compositeTiling[RV_SP_COMPOSITES];   // 1: repeat beyond the edges
    float compositeLuminance[RV_SP_COMPOSITES];  // 0.1..1.9, 1 unchanged
    int32_t compositeAutoAspect[RV_SP_COMPOSITES];
    float compositeAspect[RV_SP_COMPOSITES];  // 0.1..1.9
    int32_t compositeOriginalWidth[RV_SP_COMPOSITES];
    int32_t compositeOriginalHeight[RV_SP_COMPOSITES];

    uint16_t* textureMask[RV_SP_TEXTURES];
    int32_t textureActive[RV_SP_TEXTURES];
    float textureIntensity[RV_SP_TEXTURES];    // 0..1
    int32_t textureIndex[RV_SP_TEXTURES];      // texture registry slot, -1 none
    float textureScale[RV_SP_TEXTURES];        // 1..10 repetitions over the longer side
    float textureSpecularity[RV_SP_TEXTURES];  // 1..256
    float textureLuminance[RV_SP_TEXTURES];    // 0..2
    float textureStructure[RV_SP_TEXTURES];    // 0..2: the picture's relief bends the light
    float textureDistortionH[RV_SP_TEXTURES];  // -1..1
    float textureDistortionV[RV_SP_TEXTURES];  // -1..1
    float textureColorSource[RV_SP_TEXTURES];  // 0..1: 1 the texture's colours
};

// The painter's reset: zeros and null pointers, every texture index -1.
void RV_UI_ResetSPEffectsData(SSePa_Data* data);

// Renders the result over the area. Returns RV_OK, RV_ERR_NOBUFFER for a null
// record or picture (nothing written), RV_ERR_NOMEM when a working buffer,
// a blur or a texture's normal map cannot be had (working buffers are
// allocated before anything is written; a later failure leaves the effects
// that ran before it in the result). Holds the engine run lock.
int RV_UI_CalcSPEffects(SSePa_Data* data);

// The passes, each over columns X0..X1-1 and rows Y0..Y1-1 in row stripes,
// with the column and row maps from image to mask pixels. The auxiliary
// buffer (W x H x 3 values) holds the blurred source (blur), the luminance
// map (sharpen), the blurred luminance map (details) or the blurred luminance
// map followed by the gradient map (textures).
void RV_CalcSPEffects_OriginalBlend(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                    const int* columnMap, const int* rowMap);
void RV_CalcSPEffects_Expose(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                             const int* rowMap);
void RV_CalcSPEffects_Expose_Neg(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                 const int* columnMap, const int* rowMap);
void RV_CalcSPEffects_ColorIntensity(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                     const int* columnMap, const int* rowMap);
void RV_CalcSPEffects_ColorIntensity_Neg(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                         const int* columnMap, const int* rowMap);
void RV_CalcSPEffects_ColorShift(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                 const int* columnMap, const int* rowMap);
void RV_CalcSPEffects_Sharpen(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                              const int* rowMap, const uint16_t* aux);
void RV_CalcSPEffects_Blur(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                           const int* rowMap, const uint16_t* aux);
void RV_CalcSPEffects_Details(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1, const int* columnMap,
                              const int* rowMap, const uint16_t* aux);
void RV_CalcSPEffects_Details_Neg(SSePa_Data* data, int effect, int X0, int Y0, int X1, int Y1,
                                  const int* columnMap, const int* rowMap, const uint16_t* aux);

// aux[y W + x] = ((R + G + B) x 5461) >> 14 of the HDR picture over the area
// widened by the margin and clipped to the picture.
void RV_CalcSPLuminanceMap(SSePa_Data* data, uint16_t* aux, int X0, int Y0, int X1, int Y1, int margin);
// aux[W H + 2 (y W + x)] and the next value: horizontal and vertical
// ((sum of the 3 x 3 block's right column - left column) >> 4) + 32768 of the
// luminance map (neighbours clamped), over the widened area.
void RV_CalcGradientFromLuminanceMap(SSePa_Data* data, uint16_t* aux, int X0, int Y0, int X1, int Y1, int margin);

// Texture overlay k: its lighting curve into RV_temp_table; its normal map in
// the engine scratch buffer (texture width x height x 3 bytes: horizontal
// slope + 128, luminance, vertical slope + 128), null when the slot is empty
// or no buffer can be had; its pass (nothing without a normal map).
void RV_Pre_CalcSPEffects_Texture(SSePa_Data* data, int k);
unsigned char* RVPreUV_CalcSPEffects_Texture(SSePa_Data* data, int k);
void RV_CalcSPEffects_Texture(SSePa_Data* data, int k, int X0, int Y0, int X1, int Y1, int W, int H,
                              const int* columnMap, const int* rowMap, const uint16_t* aux,
                              const unsigned char* normalMap);
// Composite k: its luminance curve into RV_itemp_table; its pass.
void RV_Pre_CalcSPEffects_Composite(SSePa_Data* data, int k);
void RV_CalcSPEffects_Composite(SSePa_Data* data, int k, int X0, int Y0, int X1, int Y1, const int* columnMap,
                                const int* rowMap);

// Stripe tasks.
void RV_Task_CalcSPEffects_OriginalBlend(TaskFuncParams record);
void RV_Task_CalcSPEffects_Expose(TaskFuncParams record);
void RV_Task_CalcSPEffects_Expose_Neg(TaskFuncParams record);
void RV_Task_CalcSPEffects_ColorIntensity(TaskFuncParams record);
void RV_Task_CalcSPEffects_ColorIntensity_Neg(TaskFuncParams record);
void RV_Task_CalcSPEffects_ColorShift(TaskFuncParams record);
void RV_Task_CalcSPEffects_Sharpen(TaskFuncParams record);
void RV_Task_CalcSPEffects_Blur(TaskFuncParams record);
void RV_Task_CalcSPEffects_Details(TaskFuncParams record);
void RV_Task_CalcSPEffects_Details_Neg(TaskFuncParams record);
void RV_Task_CalcSPLuminanceMap(TaskFuncParams record);
void RV_Task_CalcGradientFromLuminanceMap(TaskFuncParams record);
void RV_TaskPre_CalcSPEffects_Texture(TaskFuncParams record);
void RV_TaskPreUVLum_CalcSPEffects_Texture(TaskFuncParams record);
void RV_TaskPreUV_CalcSPEffects_Texture(TaskFuncParams record);
void RV_Task_CalcSPEffects_Texture(TaskFuncParams record);
void RV_TaskPre_CalcSPEffects_Composite(TaskFuncParams record);
void RV_Task_CalcSPEffects_Composite(TaskFuncParams record);

// The value block of the pass tasks: rows Y0..Y1-1 are the stripe rows
// 0..Y1-Y0-1, columns X0..X1-1 in every stripe.
struct RV_SPPassValues
{
    SSePa_Data* data;
    int index;  // effect, texture or composite number
    int X0, Y0, X1, Y1;
    const int* columnMap;
    const int* rowMap;
    const uint16_t* aux;
    const unsigned char* normalMap;
};

// A parameter held to lo..hi; not a number gives lo.
inline float RV_SPClamp(float v, float lo, float hi)
{
    return v > lo ? (v < hi ? v : hi) : lo;
}
