// Internal helpers of the bilateral tone-mapping family: the value block its
// passes share, the preparation steps that fill the lookup tables before the
// row pass, and the table-pass band tasks.
//
// Tables filled here (shared engine tables, 65536 entries used, index = a
// 16-bit value, v = index * 1.5259022e-05):
//   localexp          kernel weight of offset (kx, ky) at [500 + ky][500 + kx]
//   RV_temp_table     1 / (v + 0.001)                  range weight
//   RV_temp2_table    sqrt(v)                          detail
//   RV_temp3_table    the mask curve "Maskierung" at v
//   RV_temp4_table    1 / log2(1 + v)^(0.999 * strength)  (meanlog)
//                     exp(-4 (2 log2(1 + v) - 1))          (sigmoid)
//   RV_litemp_table   v^q, q = 1 + 0.999 * licomp + 0.001  (light compression)
//   RV_eptemp_table   1 - v^x * m                      (edge protection)
#pragma once

#include "engine/core/RV_records.h"

#include <cstdint>

// The sizes, derived constants and buffer pointers that the passes of one
// tone-mapping run read. Each run owns one; it travels in TaskFuncParams::values.
class RV_OpGridRows;

struct RV_TonemapValues
{
    int sizex = 0;
    int sizey = 0;
    int kernelsize = 0;     // k, window half-height, at least 1
    int loopstep = 1;       // L, sampling step of the window
    float kernelscale = 0;  // distance scale of the kernel weight table
    float strength = 0;     // s
    float microdetail = 0;  // hidden slider, read by no pass
    float detail = 0;       // hidden slider, read by no pass
    float licomp = 0;       // light compression; the exponent of the table steps
    float epmultiplier = 0; // multiplier of the edge-protection table
    const uint16_t* source = nullptr;
    uint16_t* dest = nullptr;
    uint16_t* lumpic = nullptr;        // luminance picture, one value per pixel
    const uint16_t* colmap = nullptr;  // per-pixel luminance weights (adaptive mode)

    // Read once by the driver so that every stripe sees the same settings;
    // the driver then sets `settingsRead`. A block a caller builds for the
    // local-contrast tasks may leave all four unset: those tasks then ask
    // the engine themselves (adaptive when RV_UI_GetAdaptiveLumPerPixelMode()
    // is 1 or more and `colmap` is given, panorama when RV_UI_GetPanoramaMode()
    // is not 0, columns wrapped without a table).
    bool panorama = false;
    bool adaptive = false;
    const int* wrap = nullptr;  // panorama: column of offset kx from x at [sizex + x + kx]
    bool settingsRead = false;
    // Local contrast, contour and veiling glare: their window on the shared
    // sample grid, built by the driver (a task of a block without it builds
    // its own).
    const RV_OpGridRows* grid = nullptr;
    // Local contrast with wide lanes: lumpic at the grid nodes side by side
    // (grid row g, column c at (g / step) * lumnodeColumns + c / step, zeros
    // past a row's last node), built by the driver; null without.
    const int* lumnodes = nullptr;
    int lumnodeColumns = 0;
};

// The largest kernel half-width the kernel weight table and `lx` can hold.
enum { RV_MAX_TM_KERNELSIZE = 500 };

// Range of a 16-bit luminance difference in the range-weight table: the
// table's guard entries (which stay 0) absorb differences just beyond 65535.
enum { RV_TM_MAX_TABLE_INDEX = 65536 + 127 };

// Fills localexp for offsets -k..k (k clamped to 1..500) with
// RV_exp_table[min(65535, (int)((kx^2 + ky^2) * kernelscale))].
void RV_calcPixelTMkernelexptable(int k, float kernelscale);

// Builds the luminance picture (one 16-bit luminance per pixel) of an RGB16
// source, with the colour map's weights in adaptive luminance mode (when a
// map is given), otherwise with the block's lumr, lumg, lumb.
void RV_calcPixelTMlumpic(int width, int height, const uint16_t* source, uint16_t* lumpic,
                          const uint16_t* colmap, RV_Params* params);

// RV_litemp_table[i] = v^((licomp * 0.999 + 1) + 0.001).
void RV_Pre_calcPixelLItable(float licomp);
// RV_eptemp_table[i] = 1 - v^exponent * multiplier; does nothing when the
// multiplier is below 0.001 (or not a number).
void RV_Pre_calcPixelEPtable(float exponent, float multiplier);

// Band tasks of the steps above (rows = table indexes or kernel rows).
void RV_Task_calcPixelTMkernelexptable(TaskFuncParams tp);
void RV_Task_calcPixelTMlumtab(TaskFuncParams tp);
void RV_TaskPre_calcPixelLItable(TaskFuncParams tp);
void RV_TaskPre_calcPixelEPtable(TaskFuncParams tp);

// Stripe task of the colour map (RV_calcTMcalcColmap) and its value block:
// the weights c^p of the rows [ystart, yend), before the blur.
struct RV_ColmapValues
{
    int sizex = 0;
    const uint16_t* source = nullptr;
    uint16_t* colmap = nullptr;
    int exponent = 0;  // p = 1..4; 0: no exponent bit, equal weights
};
void RV_task_calcTMcalcColmap(TaskFuncParams tp);

// Table passes started by the drivers over the band [ystart, yend) of 0..65535.
// The seven identical passes: RV_temp_table, RV_temp2_table and the mask
// curve of slot 5 into RV_temp3_table.
void RV_TaskPre1_calcPixelTMfattal(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMintense(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMlummeangrad(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMconstgradlum(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMgradlum(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMmeanexp(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMmeanlin(TaskFuncParams tp);
// As the eight, plus RV_temp4_table from the value block's strength.
void RV_TaskPre1_calcPixelTMmeanlog(TaskFuncParams tp);
// As the eight, plus the sigmoid's RV_temp4_table.
void RV_TaskPre1_calcPixelTMsigmoid(TaskFuncParams tp);
// Surreal: RV_temp_table only, then the mask curve only.
void RV_TaskPre2_calcPixelTMmeandiff(TaskFuncParams tp);
void RV_TaskPre1_calcPixelTMmeandiff(TaskFuncParams tp);

// Row tasks of the ten operators (rows [ystart, yend) of the value block's image).
void RV_Task_calcPixelTMfattal_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMmeanlog_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMmeanexp_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMsigmoid_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMmeandiff_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMmeanlin_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMgradlum_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMconstgradlum_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMlummeangrad_reduced(TaskFuncParams tp);
void RV_Task_calcPixelTMintense_reduced(TaskFuncParams tp);
