// Rules of the series alignment (CExposureSeries::Align) that do not need a
// series: how many passes run, what an alignment job's result code means to
// the user and to the later steps, and how the usable rectangle grows before
// the crop.
#pragma once

#include <QString>

namespace HDRSeriesAlignment
{
// The fewest and the most passes of one call: exactly one without the
// multi-pass mode; with it at least 2 and at most the loaded quality
// preset's pass count.
struct SPassLimits
{
    int iFewest = 1;
    int iMost = 1;
};

// Switches the engine's multi-pass mode and reads the limits back (the
// quality preset must be loaded first).
SPassLimits PassLimits(bool bMultiPass);

// Whether another pass runs after `passesDone` passes whose last averages
// of the five steps sum to fSumOfAverages.
bool RunsAnotherPass(int passesDone, const SPassLimits& limits, float fSumOfAverages);

// The message of a job's result code: false for codes without one.
bool ResultMessage(int iCode, QString* text, unsigned int* type);

// Whether a result code leaves the exposure out of every later step and
// pass: too little information always, nothing to do in the detail steps.
bool ExcludesExposure(int iCode, bool bDetailStep);

// Grows the rectangle [left, right) x [top, bottom) towards 500 x 500
// pixels, one pixel on each side per step and inside the image, in at most
// 1000 steps. Returns the number of steps taken.
int GrowCropRectangle(int& left, int& top, int& right, int& bottom, int width, int height);

// A value of the search-radius or accuracy slider as the alignment takes it:
// below 0.5 it becomes v x 0.6 + 0.2.
inline float DialogSliderValue(float v)
{
    return v < 0.5f ? v * 0.6f + 0.2f : v;
}
}  // namespace HDRSeriesAlignment
