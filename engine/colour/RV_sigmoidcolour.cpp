// Sigmoid colour curves and the home-computer palette. Both read only the
// pixels they write (the palette a block before it fills the block) and run
// in place; result 0 (-2 without a buffer).
//
// RV_calcPixelSigmoidColor (no catalogue entry; run only by kernel name):
// slots 0, 2, 4 the position of red, green, blue (exponent g = 1.5 - v),
// slots 1, 3, 5 their strength (steepness k = 3 v + 1). Per channel with
// c = value / 65535: y = (1 / (1 + e^(-k (2 c^g - 1))) - lo) / (hi - lo),
// lo = 1 / (1 + e^k), hi = 1 / (1 + e^-k): 0 stays 0, 1 stays 1, c^g = 0.5
// maps to 0.5. One row pass, progress every 8th batch.
//
// "C64 Farben" (RV_calcPixelC64, type "color", pano 0): slot 0 "Raster"
// (1..10 px, 0.2222) block height H = trunc(9 v + 1.05), width 2H. Each block's
// mean colour, reduced to 8 bits, is painted with the nearest of the 16
// palette colours (squared distance, the lower index on a tie), each 8-bit
// value written as value x 256 (white as 65280). Block rows run as stripes on
// the task pool; progress after block rows ending on a multiple of 1024 rows. Slots 1, 2
// (combo, geometry) are not read.
#include "engine/colour/RV_colourcast.h"
#include "engine/colour/RV_colourtasks.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_stripes.h"

#include <cmath>

namespace
{
const RV_OpSlot s_sigmoidSlots[] = {
    RV_OpValue("Position Rot", 0.5f),  RV_OpValue("Stärke Rot", 0.5f),  RV_OpValue("Position Grün", 0.5f),
    RV_OpValue("Stärke Grün", 0.5f),   RV_OpValue("Position Blau", 0.5f), RV_OpValue("Stärke Blau", 0.5f),
};
const RV_OpSlot s_c64Slots[] = {
    RV_OpSlider("Raster", 1.0f, 10.0f, "px", 0.2222f).captions("fein", "grob"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

const int kPalette[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178}, {111, 61, 134},  {88, 141, 67},
    {53, 40, 121},   {184, 199, 111}, {111, 79, 37},  {67, 57, 0},     {154, 103, 89},  {68, 68, 68},
    {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149},
};

struct SigmoidValues : RV_OpValues
{
    float exponent[3] = {1.0f, 1.0f, 1.0f};
    float steepness[3] = {1.0f, 1.0f, 1.0f};
};
}  // namespace

const RV_OpDescriptor RV_SigmoidColorDescriptor = {"RV_calcPixelSigmoidColor", nullptr, s_sigmoidSlots, 6};
const RV_OpDescriptor RV_C64Descriptor = {"RV_calcPixelC64", "C64 Farben", s_c64Slots, 3};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelSigmoidColor", RV_calcPixelSigmoidColor, &RV_SigmoidColorDescriptor)
        .geometry(7),
    RV_Kernel("RV_calcPixelC64", RV_calcPixelC64, &RV_C64Descriptor)
        .geometry(2).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_sigmoidcolour, s_kernelRecords);

// ------------------------------------------------------------------ sigmoid curves

void RV_Task_calcPixelSigmoidColorReduced(TaskFuncParams tp)
{
    const SigmoidValues& v = RV_OpValuesOf<SigmoidValues>(tp);
    float lo[3], scale[3];
    for (int c = 0; c < 3; ++c)
    {
        const float k = v.steepness[c];
        lo[c] = 1.0f / (1.0f + expf(k));
        const float hi = 1.0f / (1.0f + expf(-k));
        scale[c] = 1.0f / (hi - lo[c]);
    }
    RV_ColourRows<SigmoidValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        float out[3];
        for (int c = 0; c < 3; ++c)
        {
            const float x = (float)s[c] * RV_INV65535;
            const float t = 2.0f * powf(x, v.exponent[c]) - 1.0f;
            out[c] = (1.0f / (1.0f + expf(-v.steepness[c] * t)) - lo[c]) * scale[c];
        }
        for (int c = 0; c < 3; ++c)
            d[c] = RV_ChannelFromUnit(out[c]);
    });
}

int RV_calcPixelSigmoidColor(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    SigmoidValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    for (int c = 0; c < 3; ++c)
    {
        v.exponent[c] = (1.0f - params->p[2 * c][0]) + 0.5f;
        v.steepness[c] = 3.0f * params->p[2 * c + 1][0] + 1.0f;
    }
    run.rowPass(RV_Task_calcPixelSigmoidColorReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ home-computer palette

int RV_C64PaletteIndex(int red8, int green8, int blue8)
{
    int best = 0, bestDistance = 0x7fffffff;
    for (int i = 0; i < 16; ++i)
    {
        const int dr = red8 - kPalette[i][0], dg = green8 - kPalette[i][1], db = blue8 - kPalette[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

namespace
{
struct C64Values : RV_OpValues
{
    int blockHeight = 1, blockWidth = 2;
    int firstBlockRow = 0;  // the stripes' block rows count from here
};

// Block rows firstBlockRow + [ystart, yend): each reads and writes only its
// own rows, so the blocks run in place.
void c64BlockRows(TaskFuncParams tp)
{
    const C64Values& v = RV_OpValuesOf<C64Values>(tp);
    const int H = v.blockHeight, W = v.blockWidth, width = v.width;
    const size_t stride = (size_t)width * 3;
    for (int row = v.firstBlockRow + tp.ystart; row < v.firstBlockRow + tp.yend; ++row)
    {
        const int y0 = row * H, y1 = RV_imin(y0 + H, v.height);
        for (int x0 = 0; x0 < width; x0 += W)
        {
            const int x1 = RV_imin(x0 + W, width);
            uint32_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
            {
                const uint16_t* s = v.source + (size_t)y * stride;
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += s[(size_t)x * 3 + c];
            }
            const uint32_t count = (uint32_t)((x1 - x0) * (y1 - y0));
            const int* entry = kPalette[RV_C64PaletteIndex((int)(sum[0] / count) >> 8, (int)(sum[1] / count) >> 8,
                                                           (int)(sum[2] / count) >> 8)];
            const uint16_t colour[3] = {(uint16_t)(entry[0] * 256), (uint16_t)(entry[1] * 256),
                                        (uint16_t)(entry[2] * 256)};
            for (int y = y0; y < y1; ++y)
            {
                uint16_t* d = v.target + (size_t)y * stride;
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        d[(size_t)x * 3 + c] = colour[c];
            }
        }
    }
}
}  // namespace

int RV_calcPixelC64(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    C64Values v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int H = RV_imin(10, RV_imax(1, RV_OpFixed(9.0f * params->p[0][0] + 1.0f + 0.05f, 1.0f)));
    v.blockHeight = H;
    v.blockWidth = 2 * H;
    const int blockRows = (height + H - 1) / H;
    TaskFuncParams record = run.record();
    // The block rows in runs that end where a progress report is due (a
    // block row ending on a multiple of 1024 rows) or at the bottom.
    int first = 0;
    for (int row = 0; row < blockRows; ++row)
    {
        const int y1 = RV_imin((row + 1) * H, height);
        const bool report = y1 % 1024 == 0;
        if (!report && row + 1 < blockRows)
            continue;
        v.firstBlockRow = first;
        RV_RunBasic(c64BlockRows, record, row + 1 - first);
        first = row + 1;
        if (report)
            RV_ReportProgress((float)y1 / (float)height);
    }
    return run.finish();
}
