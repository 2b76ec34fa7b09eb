// Helpers for the post-processing operator tests: parameter blocks built
// from an operator's descriptor (slot builders), runs with the block
// completed the way the kernel manager completes it after start-up (unit
// kernel multiplier 0.5 = the calculation quality, loop-step multiplier
// 17.5 x 0.65 = 11.375, the outline `lx` for the registry's kernel size), and
// a recorder of the engine's progress messages.
#pragma once

#include "tests/support/harness.h"

#include "engine/RV_engine.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace hdrtest
{
// Six curve points in `slot`: x = 0, 0.2, .., 1, every y the same.
void setFlatCurve(RV_Params& params, int slot, float y);

// A block as makeKernelParams builds it, with the descriptor's defaults in
// its slots, then `values` (slot, element-0 value) on top.
RV_Params operatorBlock(const RV_OpDescriptor& descriptor,
                        std::initializer_list<std::pair<int, float>> values = {});

// Slot builders of the 3 x 3 operators (masking curves flat at `mask`).
RV_Params deNoiseAverageBlock(float sharpness, float mask = 1.0f);
RV_Params subDeNoiseAverageBlock(float intensity, float scale);
RV_Params deNoiseMinMaxBlock(float sharpness, float mask = 1.0f);
RV_Params sharpenBlock(float strength, float mask = 1.0f);
RV_Params subSharpenBlock(float intensity, float scale);

// Measures for the real-photograph runs: the picture at half size (2 x 2
// box average, the preview scale 0.5), the mean absolute difference of the
// green channel from its right neighbour (local detail), and the mean and
// standard deviation of every value.
Image halved(const Image& img);
double horizontalDetail(const Image& img);
double meanValue(const Image& img);
double standardDeviation(const Image& img);

// The kernel manager's completion after start-up: unit kernel multiplier 0.5.
KernelRunOptions managerOptions(int progressCategory = -1);
// runKernel with managerOptions(): the block is completed in place.
int runOperator(const char* kernel, const Image& src, Image& dst, RV_Params params,
                int progressCategory = -1);
// runOperator into a new picture of src's size, expecting RV_OK: black to
// start with, or (operatorResultOver) a copy of src for the operators that
// read their destination.
Image operatorResult(const char* kernel, const Image& src, const RV_Params& params);
Image operatorResultOver(const char* kernel, const Image& src, const RV_Params& params);

// Records C_AddMessage calls (category, progress) for a scope; the sink is
// removed afterwards.
class ProgressRecorder
{
public:
    ProgressRecorder();
    ~ProgressRecorder();
    std::vector<std::pair<int, float>> messages() const;
    size_t count() const { return messages().size(); }
};
}  // namespace hdrtest
