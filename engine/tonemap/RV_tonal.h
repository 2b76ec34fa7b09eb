// Internal helpers of the tonal operators of the post-processing catalogue
// (monochrome, basic tools, light, local contrast and soft-layer families):
// number scales, table indexes, the row pass with its progress period, the
// panorama column table, and the value blocks and stripe tasks of each family.
//
// Number scales: a 16-bit channel v is read as v * RV_INV65535 and a result
// x in 0..1 is written back as (int)(x * 65535), truncated, after clamping;
// 15-bit weights (colour map, layer maps) are read as value * RV_INV32767.
#pragma once

#include <cstdint>

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_records.h"
#include "engine/core/kernelthreads.h"
#include "engine/tonemap/RV_tmcurves.h"
#include "engine/tonemap/RV_tmtables.h"

// The single-precision 1/32767.
constexpr float RV_INV32767 = 3.051851e-05f;

// The channel clamps of engine/core/RV_math.h under the names the tonal
// operators use: a 0..1 value (RV_ChannelFromUnit) and a 0..65535 value
// (RV_ChannelFrom16) as a 16-bit channel.
inline uint16_t RV_TonalToChannel(float x)
{
    return RV_ChannelFromUnit(x);
}
inline uint16_t RV_TonalToChannel16(float v)
{
    return RV_ChannelFrom16(v);
}

// A value truncated to 0..limit: 0 below 0 and for a value that is not a
// number (a broken block), `limit` at and above it. Kernel radii from their
// float products, and table indexes.
inline int RV_TonalRadius(float value, int limit)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= (float)limit)
        return limit;
    return (int)value;
}

// Table index (int)(x * 65535) clamped to 0..limit.
inline int RV_TonalIndexLimited(float x, int limit)
{
    return RV_TonalRadius(x * 65535.0f, limit);
}

// Table index of x in 0..1 clamped to 0..65535. (Indexes taken as 16-bit
// values, wrapping beyond 65535, are RV_TMtableIndex.)
inline int RV_TonalIndexClamped(float x)
{
    return RV_TonalIndexLimited(x, 65535);
}

// Fixed-point luminance weights of a block: each weight times `scale`
// (16384 or 16383), truncated. sum(px) is the weighted channel sum of one
// RGB16 pixel; shifted right by 14 it is the pixel's 16-bit luminance.
struct RV_TonalLumWeights
{
    int64_t wr, wg, wb;

    explicit RV_TonalLumWeights(const RV_Params* params, float scale = 16384.0f)
        : wr((int)(params->lumr * scale)), wg((int)(params->lumg * scale)), wb((int)(params->lumb * scale))
    {
    }
    int64_t sum(const uint16_t* px) const { return px[0] * wr + px[1] * wg + px[2] * wb; }
};

// The stripe record of a run: the block and the run's value block.
inline TaskFuncParams RV_TonalRecord(RV_Params* params, void* values)
{
    TaskFuncParams record{};
    record.params = params;
    record.values = values;
    return record;
}

// The input check of every operator of the family: RV_ERR_NOBUFFER without
// source, destination or block (nothing runs), RV_OK with *run false for an
// empty image (nothing to do), RV_OK with *run true otherwise.
inline int RV_TonalCheckInputs(int width, int height, const uint16_t* source, const uint16_t* dest,
                               const RV_Params* params, bool* run)
{
    *run = false;
    if (!source || !dest || !params)
        return RV_ERR_NOBUFFER;
    *run = width > 0 && height > 0;
    return RV_OK;
}

// The opening of every tonal driver (every operator of the family works on
// RGB16, so the pixel sizes are not read):
//   const RV_TonalOpening opening(width, height, source, dest, params);
//   if (!opening.run)
//       return opening.result;
// runs RV_TonalCheckInputs; past it source, destination and block are valid
// and the image is not empty. RV_TonalBegin then sets the size and buffer
// fields of the family's value block and returns its stripe record.
struct RV_TonalOpening
{
    int result = RV_OK;  // what the driver returns when run is false
    bool run = false;    // false: nothing to do or an input is missing

    RV_TonalOpening(int width, int height, const uint16_t* source, const uint16_t* dest,
                    const RV_Params* params)
    {
        result = RV_TonalCheckInputs(width, height, source, dest, params, &run);
    }
};

template <class Values>
inline TaskFuncParams RV_TonalBegin(Values& values, int width, int height, const uint16_t* source,
                                    uint16_t* dest, RV_Params* params)
{
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.dest = dest;
    return RV_TonalRecord(params, &values);
}

// Fills table[start, end) with the six-point mask curve of a parameter slot
// (x at even, y at odd elements 0..11), clamped to 0..1.
void RV_TonalMaskTable(float* table, int start, int end, const float* slot);

// Table passes run over the entries 0..65535 with RV_RunBasic (65536 rows).
enum { RV_TONAL_TABLE_ENTRIES = 65536 };

// Runs a row task over the rows 0..height-1 in the groups of RV_RunGrouped
// (about 64 T rows each), every group cut into RV_BalancedStripeCount(4)
// stripes (RV_RunGroupedBalanced: a slower worker takes fewer of them),
// waiting after each group; tasks keep nothing per stripe. After group k
// (0-based) the progress _progressstart + rows done / height *
// _progressdelta is reported when k is a multiple of `period`; period 0
// reports nothing.
void RV_TonalRowPass(RV_TaskFunc task, TaskFuncParams record, int height, int period);

// Column table of a panorama window: entry reach + j is (j mod width) for
// j = -reach .. width - 1 + reach, so column x + dx of a window whose
// half-width is at most `reach` is table[reach + x + dx]. The table has
// RV_TonalWrapEntries(width, reach) entries (0 on overflow).
size_t RV_TonalWrapEntries(int width, int reach);
void RV_TonalFillWrapTable(int* table, int width, int reach);

// ----------------------------------------------------------------- monochrome

struct RV_MonochromeValues
{
    int sizex = 0;
    int sizey = 0;
    float weights[6] = {0, 0, 0, 0, 0, 0};  // greyscale: red .. purple
    int kernelsize = 1;                       // black-and-white window radius
    int loopstep = 1;
    float quantile = 0;                       // black-and-white white point
    float colourShare = 0;                    // bleach bypass k
    float curveU = 0, curveV = 0;             // bleach bypass S-curve points
    bool panorama = false;
    const int* wrap = nullptr;                // panorama column table, a width each way
    const uint16_t* source = nullptr;
    uint16_t* dest = nullptr;
    uint16_t* lummap = nullptr;               // black-and-white 8-bit luminance
    const RV_OpGridRows* grid = nullptr;      // black-and-white window samples
    const struct RV_BlackWhiteSlide* slide = nullptr;  // black-and-white window along a row
};

void RV_Task_calcPixelGreyscaleReduced(TaskFuncParams tp);
void RV_TaskPre2_calcPixelBlackWhite(TaskFuncParams tp);
void RV_TaskPre1_calcPixelBlackWhite(TaskFuncParams tp);
void RV_Task_calcPixelBlackWhiteReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelBleachBypass(TaskFuncParams tp);
void RV_Task_calcPixelBleachBypassReduced(TaskFuncParams tp);

// ----------------------------------------------------------------- basic tools

struct RV_BasicToolsValues
{
    int sizex = 0;
    int sizey = 0;
    float gamma = 1;
    float brightness = 0;
    float contrast = 1;
    float softness = 0;                      // tilt gamma: 2 * slot 1
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;    // tilt gamma line
    int amplitude = 1;                       // grain A
    uint32_t seed = 0;                       // grain: the engine seed of this run
    int16_t* noise = nullptr;                // grain noise map
    const uint16_t* source = nullptr;
    uint16_t* dest = nullptr;
};

void RV_TaskPre1_calcPixelBasicTools(TaskFuncParams tp);
void RV_TaskPre2_calcPixelBasicTools(TaskFuncParams tp);
void RV_Task_calcPixelBasicToolsReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTiltGamma(TaskFuncParams tp);
void RV_Task_calcPixelTiltGammaReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelAddGrain(TaskFuncParams tp);
void RV_TaskPre2_calcPixelAddGrain(TaskFuncParams tp);
void RV_Task_calcPixelAddGrainReduced(TaskFuncParams tp);

// ----------------------------------------------------------------- light

// The largest LightTuner window radius: its weight table covers offsets -50..50.
enum { RV_LIGHTTUNER_MAX_RADIUS = 50 };

struct RV_LightValues
{
    int sizex = 0;
    int sizey = 0;
    float highlightCut = 1, shadowCut = 0;             // light/shadow
    float highlightExponent = 1, shadowExponent = 1;   // light/shadow table exponents
    int kernelsize = 1;                                // light tuner K
    int reach = 1;                                     // light tuner weight-table reach
    float exponent = 1;                                // light tuner E, vignette 3 * sh
    float lightx = 0, lighty = 0, lightz = 0.1f;
    float centre = 0, border = 0;                      // centre light ce, bo
    float strength = 0;                                // vignette V
    float aspect = 0, cx = 0.5f, cy = 0.5f;
    float tint[3] = {1, 1, 1};
    bool panorama = false;
    bool adaptive = false;
    const int* wrap = nullptr;                         // panorama column table, reach 50
    const uint16_t* source = nullptr;
    uint16_t* dest = nullptr;
    const uint16_t* colmap = nullptr;                  // light/shadow, adaptive mode
    float* lummap = nullptr;                           // light tuner luminance map
};

void RV_TaskPre1_calcPixelLightShadow(TaskFuncParams tp);
void RV_Task_calcPixelLightShadowReduced(TaskFuncParams tp);
void RV_TaskPre2_calcPixelLightTuner(TaskFuncParams tp);
void RV_TaskPre1_calcPixelLightTuner(TaskFuncParams tp);
void RV_Task_calcPixelLightTunerReduced(TaskFuncParams tp);
void RV_Task_calcPixelCenterLightReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelVignette(TaskFuncParams tp);
void RV_Task_calcPixelVignetteReduced(TaskFuncParams tp);

// ----------------------------------------------------------------- soft layers

struct RV_SoftLayerValues
{
    int sizex = 0;
    int sizey = 0;
    float strength = 0;
    float borderleft = 0, borderright = 0, bordertop = 0, borderbottom = 0;
    bool adaptive = false;
    const uint16_t* source = nullptr;   // both the destination
    uint16_t* dest = nullptr;
    const uint16_t* colmap = nullptr;
    int16_t* layermap = nullptr;
    const float* maskslot = nullptr;    // the six points of the mask curve
};

void RV_TaskPre1_calcPixelSoftContrast(TaskFuncParams tp);
void RV_TaskPre2_calcPixelSoftContrast(TaskFuncParams tp);
void RV_TaskLayer_calcPixelSoftContrastReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelSoftDetail(TaskFuncParams tp);
void RV_TaskPre2_calcPixelSoftDetail(TaskFuncParams tp);
void RV_TaskLayer_calcPixelSoftDetailReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelSoftContour(TaskFuncParams tp);
void RV_TaskPre2_calcPixelSoftContour(TaskFuncParams tp);
void RV_TaskLayer_calcPixelSoftContourReduced(TaskFuncParams tp);
void RV_TaskPre1_calcPixelSoftBorderlight(TaskFuncParams tp);
void RV_TaskPre2_calcPixelSoftBorderlight(TaskFuncParams tp);
void RV_TaskLayer_calcPixelSoftBorderlightReduced(TaskFuncParams tp);

// ----------------------------------------------------------------- local contrast

// The local-contrast family runs on the tone-mapping family's value block
// (RV_TonemapValues): sizex, sizey, kernelsize, loopstep, kernelscale,
// strength, source, dest, lumpic, colmap, and the flags panorama and adaptive
// with the column table `wrap` (panorama; entry sizex + x + kx). A caller that
// runs these tasks with a block of its own may leave panorama, adaptive, wrap
// and settingsRead unset: the tasks then follow RV_UI_GetPanoramaMode and
// RV_UI_GetAdaptiveLumPerPixelMode as the drivers do (in adaptive mode the
// caller fills `colmap` with RV_calcTMcalcColmap).
// The luminance-picture tasks and the kernel-weight tasks compute what the
// tone-mapping family's RV_Task_calcPixelTMlumtab and
// RV_Task_calcPixelTMkernelexptable compute (kernel rows as 0 .. 2k).
void RV_TaskPre2_calcPixelLocalContrast(TaskFuncParams tp);
void RV_TaskPre3_calcPixelLocalContrast(TaskFuncParams tp);
void RV_TaskPre1_calcPixelLocalContrast(TaskFuncParams tp);
void RV_Task_calcPixelLocalContrastReduced(TaskFuncParams tp);
void RV_TaskPre2_calcPixelLocalContour(TaskFuncParams tp);
void RV_TaskPre3_calcPixelLocalContour(TaskFuncParams tp);
void RV_TaskPre1_calcPixelLocalContour(TaskFuncParams tp);
void RV_Task_calcPixelLocalContourReduced(TaskFuncParams tp);
void RV_TaskPre3_calcPixelVeilingGlare(TaskFuncParams tp);
void RV_TaskPre1_calcPixelVeilingGlare(TaskFuncParams tp);
// Rows [max(ystart, spare1), yend), columns stripe, stripe + stripes, ...
// (the driver runs it with RV_RunColumns, one chunk of rows at a time).
void RV_Task_calcPixelVeilingGlareReduced(TaskFuncParams tp);
