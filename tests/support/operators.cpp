/*
 * Builds parameter blocks, runs kernels on them and reduces pictures to single numbers. The block
 * builders all start from the descriptor's defaults, so a slot they do not set keeps its default,
 * and the run helpers all pass through runOperator. Progress messages arrive in a free function
 * and are therefore collected in one list for the whole program, guarded by a mutex.
 */
#include "tests/support/operators.h"

#include <algorithm>
#include <cmath>

#include <mutex>

namespace hdrtest
{
void setFlatCurve(RV_Params& params, int slot, float y)
{
    // Points are stored as x, y pairs in elements 0 to 11: point 3 puts x = 0.6 in element 6 and
    // its y in element 7.
    for (int i = 0; i < 6; ++i)
    {
        params.p[slot][2 * i] = 0.2f * (float)i;
        params.p[slot][2 * i + 1] = y;
    }
}

RV_Params operatorBlock(const RV_OpDescriptor& descriptor, std::initializer_list<std::pair<int, float>> values)
{
    RV_Params p = makeKernelParams();
    // The defaults go in first, or they would overwrite the given values. If a slot is listed
    // twice, the last value stays.
    RV_OpApplyDefaults(descriptor, &p);
    for (const auto& v : values)
        p.p[v.first][0] = v.second;
    return p;
}

RV_Params deNoiseAverageBlock(float sharpness, float mask)
{
    RV_Params p = operatorBlock(RV_DeNoiseAverageDescriptor, {{0, sharpness}});
    setFlatCurve(p, 1, mask);
    return p;
}

RV_Params subDeNoiseAverageBlock(float intensity, float scale)
{
    return operatorBlock(RV_SubDeNoiseAverageDescriptor, {{0, intensity}, {1, scale}});
}

RV_Params deNoiseMinMaxBlock(float sharpness, float mask)
{
    RV_Params p = operatorBlock(RV_DeNoiseMinMaxDescriptor, {{0, sharpness}});
    setFlatCurve(p, 1, mask);
    return p;
}

RV_Params sharpenBlock(float strength, float mask)
{
    RV_Params p = operatorBlock(RV_SharpenDescriptor, {{0, strength}});
    setFlatCurve(p, 1, mask);
    return p;
}

RV_Params subSharpenBlock(float intensity, float scale)
{
    return operatorBlock(RV_SubSharpenDescriptor, {{0, intensity}, {1, scale}});
}

KernelRunOptions managerOptions(int progressCategory)
{
    KernelRunOptions options;
    // Read on every call, so a changed quality setting takes effect at the next run.
    options.unitKernelMultiplier = RV_UI_GetCalculationQuality();
    options.progressCategory = progressCategory;
    return options;
}

// The block is passed by value: completing it alters only this copy, and callers can reuse theirs
// for other sizes.
int runOperator(const char* kernel, const Image& src, Image& dst, RV_Params params, int progressCategory)
{
    return runKernel(kernel, src, dst, params, managerOptions(progressCategory));
}

namespace
{
std::mutex s_progressMutex;
std::vector<std::pair<int, float>> s_progress;

void recordProgress(int category, float progress)
{
    std::lock_guard<std::mutex> lock(s_progressMutex);
    s_progress.emplace_back(category, progress);
}
}  // namespace

ProgressRecorder::ProgressRecorder()
{
    // Use one recorder at a time: a second one empties the shared list, and whichever is destroyed
    // first removes the sink for both.
    std::lock_guard<std::mutex> lock(s_progressMutex);
    s_progress.clear();
    C_SetMessageSink(recordProgress);
}

ProgressRecorder::~ProgressRecorder()
{
    C_SetMessageSink(nullptr);
}

std::vector<std::pair<int, float>> ProgressRecorder::messages() const
{
    // Returns a copy, so callers can walk through it without the lock while messages still arrive.
    std::lock_guard<std::mutex> lock(s_progressMutex);
    return s_progress;
}
Image operatorResult(const char* kernel, const Image& src, const RV_Params& params)
{
    Image dst = makeImage(src.width, src.height);
    EXPECT_EQ(runOperator(kernel, src, dst, params), RV_OK) << kernel;
    return dst;
}

Image operatorResultOver(const char* kernel, const Image& src, const RV_Params& params)
{
    Image dst = src;
    EXPECT_EQ(runOperator(kernel, src, dst, params), RV_OK) << kernel;
    return dst;
}

Image halved(const Image& img)
{
    // An odd last column or row is dropped: 5 x 3 becomes 2 x 1, which keeps 2 * x + 1 inside the
    // source.
    Image out = makeImage(img.width / 2, img.height / 2);
    // The four samples are added as int, at most 262140, and the division truncates: 1, 2, 2, 2
    // gives 7 / 4 = 1.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.at(x, y, c) = (uint16_t)((img.at(2 * x, 2 * y, c) + img.at(2 * x + 1, 2 * y, c) +
                                              img.at(2 * x, 2 * y + 1, c) + img.at(2 * x + 1, 2 * y + 1, c)) /
                                             4);
    return out;
}

double horizontalDetail(const Image& img)
{
    double sum = 0.0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x + 1 < img.width; ++x)
            sum += std::fabs((double)img.at(x + 1, y, 1) - img.at(x, y, 1));
    // Each row has width - 1 pairs, so the picture must be at least two pixels wide. Greens 10,
    // 14, 11 give (4 + 3) / 2 = 3.5.
    return sum / ((double)img.height * (img.width - 1));
}

double meanValue(const Image& img)
{
    double sum = 0.0;
    for (uint16_t v : img.pixels)
        sum += v;
    return sum / (double)img.pixels.size();
}

double standardDeviation(const Image& img)
{
    double sum = 0.0, sq = 0.0;
    for (uint16_t v : img.pixels)
        sum += v, sq += (double)v * v;
    const double n = (double)img.pixels.size(), m = sum / n;
    // Population deviation: values 2 and 4 give 20 / 2 - 3 * 3 = 1. For a flat picture rounding
    // can push the difference just below zero, and the clamp keeps the root from becoming NaN.
    return std::sqrt(std::max(0.0, sq / n - m * m));
}

}  // namespace hdrtest
