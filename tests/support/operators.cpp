#include "tests/support/operators.h"

#include <mutex>

namespace hdrtest
{
void setFlatCurve(RV_Params& params, int slot, float y)
{
    for (int i = 0; i < 6; ++i)
    {
        params.p[slot][2 * i] = 0.2f * (float)i;
        params.p[slot][2 * i + 1] = y;
    }
}

RV_Params operatorBlock(const RV_OpDescriptor& descriptor, std::initializer_list<std::pair<int, float>> values)
{
    RV_Params p = makeKernelParams();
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
    options.unitKernelMultiplier = RV_UI_GetCalculationQuality();
    options.progressCategory = progressCategory;
    return options;
}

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
    std::lock_guard<std::mutex> lock(s_progressMutex);
    return s_progress;
}
}  // namespace hdrtest
