/*
 * Puts a static function in the kernel manager's dispatcher slot for the lifetime of a recorder
 * object and puts the previous one back afterwards. The dispatcher has no object argument, so it
 * finds its recorder through a file-level pointer that the constructor sets and the destructor
 * clears. Each call is stored with its result, which comes from the engine or from a preset value,
 * depending on the mode.
 */
#include "tests/support/kernel_recorder.h"

namespace hdrtest
{
namespace
{
KernelRecorder* s_pActive = nullptr;
}

KernelRecorder::KernelRecorder(EMode mode) : m_mode(mode)
{
    m_previous = OpenCLManager::SetKernelDispatcher(&KernelRecorder::dispatch);
    s_pActive = this;
}

KernelRecorder::~KernelRecorder()
{
    OpenCLManager::SetKernelDispatcher(m_previous);
    s_pActive = nullptr;
}

std::vector<std::string> KernelRecorder::kernels() const
{
    std::vector<std::string> names;
    for (const KernelCall& call : m_calls)
        names.push_back(call.kernel);
    return names;
}

int KernelRecorder::dispatch(const char* kernel, uint32_t width, uint32_t height,
                             const uint16_t* source, uint16_t* destination, uint32_t sourcePixelSize,
                             uint32_t destinationPixelSize, RV_Params* params, int progressCategory,
                             float progressStart, float progressRange)
{
    KernelRecorder& self = *s_pActive;
    KernelCall call;
    call.kernel = kernel ? kernel : "";
    call.width = width;
    call.height = height;
    call.source = source;
    call.destination = destination;
    call.sourcePixelSize = sourcePixelSize;
    call.destinationPixelSize = destinationPixelSize;
    call.category = progressCategory;
    call.progressStart = progressStart;
    call.progressRange = progressRange;
    // Copied before the engine runs, so changes the kernel makes to the block don't show in the
    // record. A null block leaves the copy zeroed.
    if (params)
        call.params = *params;
    call.result = self.m_mode == eRecordAndRun
                      ? RV_UI_executeKernel(kernel, width, height, source, destination, sourcePixelSize,
                                            destinationPixelSize, params, progressCategory,
                                            progressStart, progressRange)
                      : self.m_result;
    // Stored last, once the result is known.
    self.m_calls.push_back(call);
    return call.result;
}
}  // namespace hdrtest
