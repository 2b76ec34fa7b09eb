// Preparation steps of the tone-mapping family: kernel weights, luminance
// picture and the 65536-entry lookup tables. Each step splits its work into
// bands on the task pool and returns when every band is done; none of them
// allocates, so none can fail.
#include "engine/tonemap/RV_tmtables.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

#include <cmath>

namespace
{
// One entry for each 16-bit level: index i stands for i / 65535, so both 0 and 1 have an exact
// entry.
constexpr int kTableSize = 65536;

// The cast is unchecked: a pass that reads its values through here needs tp.values to point to an
// RV_TonemapValues.
RV_TonemapValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<RV_TonemapValues*>(tp.values);
}

// Runs a band task over the table indexes 0..65535.
void runTableBands(RV_TaskFunc task, RV_TonemapValues& values, RV_Params* params)
{
    // The record holds a pointer to the caller's stack block, which is sound because RV_RunBasic
    // returns only after the last band.
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    RV_RunBasic(task, record, kTableSize);
}

// The 0.001 keeps entry 0 finite: it becomes 1000, while entry 65535 is 1 / 1.001, about 0.999.
void fillReciprocal(int start, int end)
{
    for (int i = start; i < end; ++i)
        RV_temp_table[i] = 1.0f / ((float)i * RV_INV65535 + 0.001f);
}

void fillSquareRoot(int start, int end)
{
    for (int i = start; i < end; ++i)
        RV_temp2_table[i] = std::sqrt((float)i * RV_INV65535);
}

// The mask curve "Maskierung": six points of slot 5, x at even, y at odd indexes.
void fillMaskCurve(int start, int end, const RV_Params* params)
{
    // The spline takes the six x values first and then the six y values, hence the even indexes
    // before the odd ones.
    const float* m = params->p[5];
    RV_cubicSplineTable(start, end, RV_temp3_table, m[0], m[2], m[4], m[6], m[8], m[10], m[1],
                        m[3], m[5], m[7], m[9], m[11]);
}

// A band writes only its own index range of the three shared tables, so bands need no lock; a
// later run overwrites the contents.
void fillCommonTables(const TaskFuncParams& tp)
{
    fillReciprocal(tp.ystart, tp.yend);
    fillSquareRoot(tp.ystart, tp.yend);
    fillMaskCurve(tp.ystart, tp.yend, tp.params);
}
}  // namespace

// ---------------------------------------------------------------- kernel weights

void RV_Task_calcPixelTMkernelexptable(TaskFuncParams tp)
{
    const RV_TonemapValues& v = valuesOf(tp);
    const int k = v.kernelsize;
    const float scale = v.kernelscale;
    for (int row = tp.ystart; row < tp.yend; ++row)
    {
        // Rows 0..2k become offsets -k..k; with k = 2, row 0 is ky = -2.
        const int ky = row - k;
        // Points at the middle column, so that negative kx stay inside the row; the kernel centre
        // is always at [RV_MAX_TM_KERNELSIZE][RV_MAX_TM_KERNELSIZE], whatever k is.
        float* line = localexp[RV_MAX_TM_KERNELSIZE + ky] + RV_MAX_TM_KERNELSIZE;
        for (int kx = -k; kx <= k; ++kx)
        {
            // The squared distance times the scale selects the weight; distances past the table's
            // end share entry 65535. Only the upper end is limited, so the scale must not be
            // negative.
            const int index = (int)((float)(kx * kx + ky * ky) * scale);
            line[kx] = RV_exp_table[index < 65535 ? index : 65535];
        }
    }
}

void RV_calcPixelTMkernelexptable(int k, float kernelscale)
{
    RV_TonemapValues values;
    // The clamp keeps the rows and columns inside localexp. Entries outside the square -k..k are
    // not written and keep the weights of an earlier, larger kernel.
    values.kernelsize = RV_iclamp(k, 1, RV_MAX_TM_KERNELSIZE);
    values.kernelscale = kernelscale;
    TaskFuncParams record{};
    record.values = &values;
    // Rows -k..k as 0..2k; the split does not change the table.
    RV_RunBasic(RV_Task_calcPixelTMkernelexptable, record, 2 * values.kernelsize + 1);
}

// ---------------------------------------------------------------- luminance picture

void RV_Task_calcPixelTMlumtab(TaskFuncParams tp)
{
    const RV_TonemapValues& v = valuesOf(tp);
    const RV_Params* params = tp.params;
    // Luminance weights as 14-bit fractions, cut off towards zero: 0.25 becomes 4096. They must
    // add up to at most 16384 for the result to fit 16 bits.
    const int64_t wr = (int)(16384.0f * params->lumr);
    const int64_t wg = (int)(16384.0f * params->lumg);
    const int64_t wb = (int)(16384.0f * params->lumb);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* out = v.lumpic + (size_t)y * width;
        if (v.adaptive)
        {
            const uint16_t* map = v.colmap + (size_t)y * width * 3;
            for (size_t x = 0; x < width; ++x)
            {
                // The map holds weights per pixel as 15-bit fractions, hence the shift by 15 here
                // and by 14 below. The cast comes before the product because two 16-bit factors
                // can exceed an int.
                const int64_t sum = (int64_t)map[x * 3] * src[x * 3] +
                                    (int64_t)map[x * 3 + 1] * src[x * 3 + 1] +
                                    (int64_t)map[x * 3 + 2] * src[x * 3 + 2];
                out[x] = (uint16_t)(sum >> 15);
            }
        }
        else
        {
            for (size_t x = 0; x < width; ++x)
            {
                const int64_t sum = wr * src[x * 3] + wg * src[x * 3 + 1] + wb * src[x * 3 + 2];
                // With weights 4096, 8192 and 4096, a grey pixel of 1000 sums to 16384000 and
                // gives 1000 again.
                out[x] = (uint16_t)(sum >> 14);
            }
        }
    }
}

void RV_calcPixelTMlumpic(int width, int height, const uint16_t* source, uint16_t* lumpic,
                          const uint16_t* colmap, RV_Params* params)
{
    RV_TonemapValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.lumpic = lumpic;
    values.colmap = colmap;
    // Both the map and the mode are required; without a map the task falls back to the global
    // weights and never touches colmap.
    values.adaptive = colmap != nullptr && RV_UI_GetAdaptiveLumPerPixelMode() > 0;
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    // Every row is computed on its own, so the stripes may run side by side.
    RV_RunBasic(RV_Task_calcPixelTMlumtab, record, height);
}

// ---------------------------------------------------------------- light compression

void RV_TaskPre_calcPixelLItable(TaskFuncParams tp)
{
    const float q = valuesOf(tp).licomp;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_litemp_table[i] = std::pow((float)i * RV_INV65535, q);
}

void RV_Pre_calcPixelLItable(float licomp)
{
    RV_TonemapValues values;
    // Maps 0..1 to an exponent of 1.001..2. Above 1 the power lowers values between 0 and 1: at
    // exponent 2, 0.5 becomes 0.25.
    values.licomp = (licomp * 0.999f + 1.0f) + 0.001f;
    runTableBands(RV_TaskPre_calcPixelLItable, values, nullptr);
}

// ---------------------------------------------------------------- edge protection

void RV_TaskPre_calcPixelEPtable(TaskFuncParams tp)
{
    const RV_TonemapValues& v = valuesOf(tp);
    // In this pass licomp carries the edge protection exponent, not the light compression.
    const float x = v.licomp;
    const float m = v.epmultiplier;
    // For a positive exponent the weight falls from 1 at index 0 to 1 - m at 65535; m = 1.5 ends
    // at -0.5.
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_eptemp_table[i] = 1.0f - std::pow((float)i * RV_INV65535, x) * m;
}

void RV_Pre_calcPixelEPtable(float exponent, float multiplier)
{
    // Written as a negated comparison so that a NaN multiplier also returns here.
    if (!(multiplier >= 0.001f))
        return;  // the table keeps its last contents; the row tasks do not read it
    RV_TonemapValues values;
    values.licomp = exponent;
    values.epmultiplier = multiplier;
    runTableBands(RV_TaskPre_calcPixelEPtable, values, nullptr);
}

// ---------------------------------------------------------------- table passes

void RV_TaskPre1_calcPixelTMfattal(TaskFuncParams tp) { fillCommonTables(tp); }
// This and the next five passes need nothing beyond the three common tables.
void RV_TaskPre1_calcPixelTMintense(TaskFuncParams tp) { fillCommonTables(tp); }
void RV_TaskPre1_calcPixelTMlummeangrad(TaskFuncParams tp) { fillCommonTables(tp); }
void RV_TaskPre1_calcPixelTMconstgradlum(TaskFuncParams tp) { fillCommonTables(tp); }
void RV_TaskPre1_calcPixelTMgradlum(TaskFuncParams tp) { fillCommonTables(tp); }
void RV_TaskPre1_calcPixelTMmeanexp(TaskFuncParams tp) { fillCommonTables(tp); }
void RV_TaskPre1_calcPixelTMmeanlin(TaskFuncParams tp) { fillCommonTables(tp); }

void RV_TaskPre1_calcPixelTMmeanlog(TaskFuncParams tp)
{
    fillCommonTables(tp);
    // Strength 0 gives exponent 0 and thus 1 in every entry, which switches the factor off.
    const float e = 0.999f * valuesOf(tp).strength;
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp4_table[i] = 1.0f / std::pow(RV_log2_table[i], e);
}

// RV_temp4_table is shared with the meanlog pass, so it must be refilled when the operator
// changes. The factor falls from e^4 (about 54.6) at a log value of 0 through 1 at 0.5 to about
// 0.018 at 1.
void RV_TaskPre1_calcPixelTMsigmoid(TaskFuncParams tp)
{
    fillCommonTables(tp);
    // The sigmoid's factor of the pixel's own luminance, once per level
    // instead of once per pixel.
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp4_table[i] = std::exp(-4.0f * (2.0f * RV_log2_table[i] - 1.0f));
}

// Fills only the reciprocal table, and its partner below only the mask curve; they write different
// tables, so neither depends on the other. The square root table is left as it was.
void RV_TaskPre2_calcPixelTMmeandiff(TaskFuncParams tp)
{
    fillReciprocal(tp.ystart, tp.yend);
}

void RV_TaskPre1_calcPixelTMmeandiff(TaskFuncParams tp)
{
    fillMaskCurve(tp.ystart, tp.yend, tp.params);
}
