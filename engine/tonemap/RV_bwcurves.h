// Internal helpers of the black and white point operators and of the
// luminance curve operators: their value blocks and stripe tasks.
//
// The black and white point family stretches each channel through a point
// table of 65536 16-bit entries (entry i = output of input value i) kept in
// the engine's scratch buffer; the curve family multiplies every channel of a
// pixel by a gain table entry curve(L) / L at the pixel's luminance L (65536
// floats in the scratch buffer, entry 0 = 0).
#pragma once

#include <cstdint>

#include "engine/core/RV_records.h"

// Bytes of the point table and of the gain table in the scratch buffer.
enum
{
    RV_BWPOINT_TABLE_BYTES = 65536 * 2,
    RV_GAIN_TABLE_BYTES = 65536 * 4,
    RV_WEIGHEDBW_STRIPES = 8,     // histogram stripes of the weighed black/white point
    RV_HISTEQ_BINS = 16384        // luminance bins of the histogram equalisation
};

// ------------------------------------------------------------ black and white point

struct RV_BWPointValues
{
    int sizex = 0;
    int sizey = 0;
    float lummin = 0, lummax = 1;        // the two points of the point table
    float black = 0, mid = 0, white = 0; // percentile points B, M, W
    const uint16_t* source = nullptr;
    uint16_t* dest = nullptr;
    uint16_t* table = nullptr;           // point table (scratch buffer)
    uint32_t* histograms = nullptr;      // weighed: 8 partial histograms of 65536 bins
};

void RV_TaskPre1_calcPixelbwpoint(TaskFuncParams tp);
void RV_Task_calcPixelbwpoint(TaskFuncParams tp);
void RV_Task_calcPixelmanualbwpointReduced(TaskFuncParams tp);
void RV_Task_calcPixelautomaticbwpointReduced(TaskFuncParams tp);
void RV_Taskpre_calcPixelWeighedBW(TaskFuncParams tp);
void RV_Task_calcPixelpercentbwpointReduced(TaskFuncParams tp);

// The two points of the weighed black and white point from a histogram of all
// channel values (`count` values in all) and the clip share q: black is the
// last bin whose cumulative share is at most q (0 when already bin 0 holds
// more), white the first bin whose cumulative share exceeds 1 - q / 4.
void RV_WeighedBWPoints(const uint32_t* histogram, float count, float q, float* black, float* white);

// The weighed black and white point of a picture: its channel histogram in
// stripes on the task pool, then RV_WeighedBWPoints with the clip share of
// slot 0 (the spread). RV_OK, or RV_ERR_NOMEM without the histograms.
int RV_WeighedBWPointsOf(const uint16_t* image, int width, int height, RV_Params* params, float* black,
                         float* white);

// The three percentile bins of the percentile black/white point: the first
// bin whose cumulative count reaches each threshold, the highest bin when no
// bin reaches it. `histogram` holds 65536 luminance bins.
void RV_PercentBWPoints(const uint32_t* histogram, const int thresholds[3], int bins[3]);

// ------------------------------------------------------------ luminance curves

struct RV_CurveValues
{
    int sizex = 0;
    int sizey = 0;
    bool adaptive = false;
    const uint16_t* source = nullptr;
    uint16_t* dest = nullptr;
    float* gain = nullptr;             // gain table (scratch buffer); colour gradation: three
    const uint16_t* colmap = nullptr;  // adaptive mode: the colour map
};

void RV_TaskPre1_calcPixelGradationLagrange(TaskFuncParams tp);
void RV_Task_calcPixelGradationLagrangeReduced(TaskFuncParams tp);
void RV_Task_calcPixelAdjustLuminanceReduced(TaskFuncParams tp);

// The six inner heights of the equalisation curve at x = 0.2, 0.4, 0.6, 0.8
// from the histogram of 16384 luminance bins and the strength s. Bins 0..9
// and 16375..16383 take no part; without any sample in between the curve
// stays on the diagonal.
void RV_HistogramEqualizeHeights(const uint32_t* histogram, float s, float heights[4]);

// Turns entries 1..65535 of a curve table (curve values at i / 65535) into
// gains curve / x over [start, end); entry 0 becomes 0.
void RV_CurveToGain(float* table, int start, int end);

// The colour gradation (engine/colour) runs on the same value block: its
// three gain tables (red, green, blue) follow each other from `gain` on.
void RV_TaskPre1_calcPixelColorGradation(TaskFuncParams tp);
void RV_Task_calcPixelColorGradationReduced(TaskFuncParams tp);
