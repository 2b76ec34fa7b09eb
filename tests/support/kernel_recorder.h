// A recording dispatcher behind the kernel manager: while a KernelRecorder
// lives, OpenCLManager::executeKernel hands its engine calls to the recorder,
// which keeps the kernel name, sizes, progress category, start and range and
// a copy of the parameter block as the dispatcher received it. Model and
// pipeline tests check the exact kernel sequence with it.
#pragma once

#include "engine/core/RV_records.h"
#include "model/openclmanager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hdrtest
{
struct KernelCall
{
    std::string kernel;
    uint32_t width = 0;
    uint32_t height = 0;
    const uint16_t* source = nullptr;
    uint16_t* destination = nullptr;
    uint32_t sourcePixelSize = 0;
    uint32_t destinationPixelSize = 0;
    int category = 0;
    float progressStart = 0.0f;
    float progressRange = 0.0f;
    RV_Params params{};  // the whole block, slots included, at the time of the call
    int result = 0;      // what the call returned to the manager
};

// Value j of parameter slot k of a recorded call.
inline float slot(const KernelCall& call, int k, int j = 0)
{
    return call.params.p[k][j];
}

class KernelRecorder
{
public:
    enum EMode
    {
        eRecordOnly,      // nothing runs; every call returns result()
        eRecordAndRun     // the engine's dispatcher runs after recording
    };

    explicit KernelRecorder(EMode mode = eRecordOnly);
    ~KernelRecorder();
    KernelRecorder(const KernelRecorder&) = delete;
    KernelRecorder& operator=(const KernelRecorder&) = delete;

    const std::vector<KernelCall>& calls() const { return m_calls; }
    // The kernel names in call order.
    std::vector<std::string> kernels() const;
    void clear() { m_calls.clear(); }
    // The result of recorded calls in eRecordOnly mode (0 unless set).
    void setResult(int result) { m_result = result; }

private:
    static int dispatch(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                        uint16_t* destination, uint32_t sourcePixelSize,
                        uint32_t destinationPixelSize, RV_Params* params, int progressCategory,
                        float progressStart, float progressRange);

    EMode m_mode;
    int m_result = 0;
    std::vector<KernelCall> m_calls;
    RV_KernelDispatcher m_previous;  // the dispatcher in place before this recorder
};
}  // namespace hdrtest
