/*
 * Runs one image kernel at a time and decides whether it goes to an OpenCL device or to the
 * processor. executeKernel fills the parameter block, picks a calc mode from the memory a stripe
 * needs, then hands the picture over whole or tries it in stripes. executeKernelFull picks the
 * mode again, this time from the memory of the whole image. Whenever a device run reports failure,
 * control falls to runOnCpu, which calls the replaceable dispatcher. An image that a chain still
 * holds on the device has to be settled into the destination before the processor can continue
 * from it.
 */
#include "model/openclmanager.h"
#include "engine/core/RV_diagnostics.h"

#include "model/missingoperators.h"

#include <cstdio>
#include <cstring>

namespace
{
// Kernel names are copied into buffers of this size (255 characters and the end).
constexpr size_t KERNEL_NAME_SIZE = 256;
// Largest picture, in pixels, that the device modes take.
constexpr double dMAX_DEVICE_PIXELS = 715827882.0;
constexpr float fLOOPSTEP_FACTOR = 17.5f;

// Indexed directly by the calc mode, so the order has to follow the RV_CALCMODE values from NONE
// to OCL_GPU.
const char* const MODE_NAMES[] = {"none", "CPU", "OCL_CPU", "OCL_GPU"};
const char* const ROAD_NAMES[] = {"komplett", "zerlegt"};
enum ERoad
{
    eROAD_WHOLE = 0,
    eROAD_STRIPES = 1
};

// Taking the array by reference lets the compiler reject buffers of another size. A null kernel
// becomes an empty name, and a 300-character name keeps its first 255.
void copyKernelName(char (&buffer)[KERNEL_NAME_SIZE], const char* kernel)
{
    std::strncpy(buffer, kernel ? kernel : "", KERNEL_NAME_SIZE - 1);
    // strncpy writes no terminator when the name fills all the bytes it may copy.
    buffer[KERNEL_NAME_SIZE - 1] = '\0';
}

const char* modeName(int mode)
{
    return (mode >= RV_CALCMODE_NONE && mode <= RV_CALCMODE_OCL_GPU) ? MODE_NAMES[mode] : MODE_NAMES[0];
}

bool isDeviceMode(int mode)
{
    return mode == RV_CALCMODE_OCL_CPU || mode == RV_CALCMODE_OCL_GPU;
}

// The kernel height: kernel size x unit kernel multiplier, truncated, at least 1.
int kernelHeight(int kernelSize, float unitKernelMultiplier)
{
    // The cast drops the fraction: 5 x 0.5 = 2.5 gives 2, and 1 x 0.5 = 0.5 gives 0, which the
    // next line raises to 1.
    const int height = (int)((float)kernelSize * unitKernelMultiplier);
    return height < 1 ? 1 : height;
}
}  // namespace

OpenCLManager* OpenCLManager::m_pInstance = nullptr;
// Static, so a dispatcher set by the caller outlives destroy() and applies to the next instance
// too.
RV_KernelDispatcher OpenCLManager::s_pDispatcher = &RV_UI_executeKernel;

// No OpenCL call is made here: all handles start null, so creating the manager does not open the
// runtime library.
OpenCLManager::OpenCLManager()
    : err(0),
      cpu_context(nullptr),
      cpu_queue(nullptr),
      cpu_program(nullptr),
      gpu_context(nullptr),
      gpu_queue(nullptr),
      gpu_program(nullptr),
      chain_buffers{nullptr, nullptr},
      chain_input(0),
      chain_output(1),
      cpu_device(nullptr),
      gpu_device(nullptr),
      m_bChainHoldsImage(false),
      m_iChainMode(0),
      m_uiChainWidth(0),
      m_uiChainHeight(0),
      m_uiChainPixelSize(0),
      m_chainBytes{0, 0}
{
}

// Chain buffers still held go first (their context is released after them),
// then the programs, queues and contexts of both modes.
OpenCLManager::~OpenCLManager()
{
    releaseChain();
    releaseMode(RV_CALCMODE_OCL_CPU);
    releaseMode(RV_CALCMODE_OCL_GPU);
}

OpenCLManager* OpenCLManager::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new OpenCLManager();
    return m_pInstance;
}

// Unlike getInstance, this never creates the manager; it returns null before the first getInstance
// and after destroy.
OpenCLManager* OpenCLManager::getInstancePtr()
{
    return m_pInstance;
}

void OpenCLManager::destroy()
{
    delete m_pInstance;
    // Clearing the pointer lets a later getInstance build a new manager, and makes a second
    // destroy a harmless delete of null.
    m_pInstance = nullptr;
}

// Returns the previous dispatcher so that a caller can put it back later; passing null selects the
// engine's own RV_UI_executeKernel.
RV_KernelDispatcher OpenCLManager::SetKernelDispatcher(RV_KernelDispatcher dispatcher)
{
    const RV_KernelDispatcher previous = s_pDispatcher;
    s_pDispatcher = dispatcher ? dispatcher : &RV_UI_executeKernel;
    return previous;
}

// The kernel name is ignored: the multiplier is the global calculation quality for all kernels.
float OpenCLManager::getKernelMultiplier(const char* /*kernel*/) const
{
    return RV_UI_GetCalculationQuality();
}

void OpenCLManager::setKernelSuperquadricTable(int n, RV_Params* params) const
{
    // The engine's outline: for each row offset i the odd half-width of the
    // superellipse |x/n|^(2/e) + |i/n|^(2/e) = 1, e = kernel_exponent.
    RV_setKernelSuperquadricTable(n, params);
}

void OpenCLManager::SetGeometryToParams(RV_Params* params, int slot, int set, float v0, float v1,
                                        float v2, float v3, float v4, float v5, float v6,
                                        float v7) const
{
    // A set is a block of eight floats and must fit in its slot completely: set 1 fills indexes 8
    // to 15 and needs a slot size of at least 16. Anything out of range is dropped without a
    // report.
    if (!params || slot < 0 || slot >= RV_PARAM_SLOTS || set < 0 || (set + 1) * 8 > RV_PARAM_SLOT_SIZE)
        return;
    float* values = &params->p[slot][set * 8];
    const float geometry[8] = {v0, v1, v2, v3, v4, v5, v6, v7};
    std::memcpy(values, geometry, sizeof(geometry));
}

void OpenCLManager::chooseCalcMode(const char* kernel, uint32_t width, uint32_t height,
                                   double bytes) const
{
    // Starts from the processor and lets later choices overwrite earlier ones, so the GPU wins
    // when both devices have room. A budget equal to the need is not enough. A 30000 x 30000
    // picture has 900,000,000 pixels, above the limit, and skips both device tests. The result is
    // left in the engine, where callers read it with RV_UI_GetCalcMode.
    RV_UI_SetCalcMode(RV_CALCMODE_CPU);
    const bool forcesCPU = RV_UI_checkKernelForcesCPU(kernel) != 0;
    if ((double)width * (double)height <= dMAX_DEVICE_PIXELS && !forcesCPU)
    {
        // The engine grants a device mode only with a budget above 0.
        if (RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU) > bytes)
            RV_UI_SetCalcMode(RV_CALCMODE_OCL_CPU);
        if (RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_GPU) > bytes)
            RV_UI_SetCalcMode(RV_CALCMODE_OCL_GPU);
    }
    // A forced mode comes last and overrides the size and budget tests, but not a kernel that
    // insists on the processor.
    if (RV_UI_GetCalcForceMode() != 0 && !forcesCPU)
        RV_UI_SetCalcMode(RV_UI_GetCalcForceMode());
}

int OpenCLManager::runOnCpu(const char* kernel, uint32_t width, uint32_t height,
                            const uint16_t* source, uint16_t* destination, uint32_t sourcePixelSize,
                            uint32_t destinationPixelSize, RV_Params* params, int progressCategory,
                            float progressStart, float progressRange) const
{
    // This may follow a failed device run, so the mode is switched first; the multiplier and the
    // superquadric table are then set again before dispatch. params must not be null here.
    RV_UI_SetCalcMode(RV_CALCMODE_CPU);
    params->unit_kernel_multiplier = getKernelMultiplier(kernel);
    setKernelSuperquadricTable(
        kernelHeight(RV_UI_getKernelSize(kernel, params), params->unit_kernel_multiplier), params);
    return s_pDispatcher(kernel, width, height, source, destination, sourcePixelSize,
                         destinationPixelSize, params, progressCategory, progressStart, progressRange);
}

int OpenCLManager::executeKernel(const char* kernel, uint32_t width, uint32_t height,
                                 const uint16_t* source, uint16_t* destination,
                                 uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                                 RV_Params* params, int progressCategory, float progressStart,
                                 float progressRange, bool firstInChain, bool lastInChain)
{
    // executeKernelFull creates a second lock while this one is alive, so the lock type has to
    // permit nesting on one thread.
    const RV_EngineRunLock lock;
    static char localkernelname[KERNEL_NAME_SIZE];

    // A chain that ends with a request that runs nothing still hands its
    // image over.
    if (RV_UI_GetIsCalculatingCancelRequest() == 1)
    {
        if (lastInChain)
            settleChain(destination, width, height, sourcePixelSize, destinationPixelSize);
        return 0;
    }
    // Tested after the cancel request, so a cancelled call returns 0 even without parameters.
    if (!params)
        return RV_ERR_NOBUFFER;
    RV_UI_SetTime();
    copyKernelName(localkernelname, kernel);
    if (RV_UI_isKernelExecutionNeeded(localkernelname, params) == 0)
    {
        if (lastInChain)
            settleChain(destination, width, height, sourcePixelSize, destinationPixelSize);
        return 0;
    }

    // Curve coefficients of the kernel's curve slot: six points as x, y pairs.
    params->geometry_needed = 0;
    const int splineSlot = RV_UI_getKernelSplineIndex(localkernelname);
    if (splineSlot >= 0 && splineSlot < RV_PARAM_SLOTS)
    {
        // The slot stores x and y alternately; the call wants the six x values (even indexes)
        // first, then the six y values (odd indexes).
        const float* c = params->p[splineSlot];
        RV_cubicSplineCoefficients(params, c[0], c[2], c[4], c[6], c[8], c[10], c[1], c[3], c[5],
                                   c[7], c[9], c[11]);
    }
    params->panoramamode = (int32_t)RV_UI_GetPanoramaMode();
    params->tmedgeprotectexp = RV_UI_GetTMEdgeProtectExponent();
    params->tmedgeprotectmul = RV_UI_GetTMEdgeProtectExponentSlider();
    params->width = (int32_t)width;
    params->height = (int32_t)height;
    params->y_offset = 0;

    // RV_UI_getKernelSize is given params, so the picture size and panorama mode are filled in
    // before it.
    int kernelSize = RV_UI_getKernelSize(localkernelname, params);
    if (kernelSize < 1)
        kernelSize = 1;
    const double pixelBytes = (double)sourcePixelSize + (double)destinationPixelSize;
    // A stripe needs kernelSize extra rows above and below it, for input and output together. With
    // 8 + 8 bytes a pixel, width 4000 and kernel size 10, that is 64,000 bytes a row times 20 +
    // RV_KERNELSTRIPE_HEIGHT rows.
    const double stripeBytes =
        pixelBytes * (double)width * (double)(2 * kernelSize + RV_KERNELSTRIPE_HEIGHT);
    chooseCalcMode(localkernelname, width, height, stripeBytes);

    params->unit_kernel_multiplier = getKernelMultiplier(localkernelname);
    params->anim_count = RV_UI_GetAnimCount();
    const float loopstepMultiplier = RV_UI_getSpecificKernelMultiplier(localkernelname) *
                                     RV_UI_GetKernelSampleRate() * fLOOPSTEP_FACTOR;
    params->gpu_loopstep_mulitplier = loopstepMultiplier;
    params->cpu_loopstep_mulitplier = loopstepMultiplier;
    const int h = kernelHeight(kernelSize, params->unit_kernel_multiplier);
    setKernelSuperquadricTable(h, params);

    int road = eROAD_WHOLE;
    int result = 0;
    const double imageBytes = (double)height * (double)width * pixelBytes;
    // The whole road is taken when the picture is lower than kernel plus stripe, when the kernel
    // needs the full picture, or when the budget exceeds the image: 6000 x 4000 at 8 + 8 bytes
    // needs more than 384,000,000 bytes. It does not promise a device run, since executeKernelFull
    // chooses the mode anew.
    if ((double)height < (double)h + RV_KERNELSTRIPE_HEIGHT ||
        RV_UI_checkKernelNeedFullSize(localkernelname) != 0 ||
        RV_UI_GetMaxMemAllocSize(RV_UI_GetCalcMode()) > imageBytes)
    {
        result = executeKernelFull(localkernelname, width, height, source, destination,
                                   sourcePixelSize, destinationPixelSize, params, progressCategory,
                                   progressStart, progressRange, firstInChain, lastInChain);
    }
    else
    {
        // Neither road continues a device chain: its image comes over first.
        if (settleChain(destination, width, height, sourcePixelSize, destinationPixelSize))
            source = destination;
        // If the stripe run returns false, the processor computes the whole picture from the same
        // source.
        if (isDeviceMode(RV_UI_GetCalcMode()) &&
            runStripesOnDevice(localkernelname, width, height, source, destination, sourcePixelSize,
                               destinationPixelSize, params, h, progressCategory, progressStart,
                               progressRange))
        {
            road = eROAD_STRIPES;
            result = 0;
        }
        else
        {
            // road stays eROAD_WHOLE here, because the processor gets the picture in one call.
            result = runOnCpu(localkernelname, width, height, source, destination, sourcePixelSize,
                              destinationPixelSize, params, progressCategory, progressStart,
                              progressRange);
        }
    }

    // An operator that is not built yet: the run's report names it.
    if (result == RV_ERR_NO_KERNEL)
        CMissingOperatorReport::Note(kernel);

    // The mode is read only now, so a run that fell back to the processor is reported as CPU.
    if (RV_UI_GetShowExexcuteKernelOutput() != 0)
    {
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", RV_UI_GetTimeDifference(), localkernelname,
                    modeName(RV_UI_GetCalcMode()), ROAD_NAMES[road], h,
                    (int)RV_KERNELSTRIPE_HEIGHT, result);
    }
    return result;
}

int OpenCLManager::executeKernelFull(const char* kernel, uint32_t width, uint32_t height,
                                     const uint16_t* source, uint16_t* destination,
                                     uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                                     RV_Params* params, int progressCategory, float progressStart,
                                     float progressRange, bool firstInChain, bool lastInChain)
{
    const RV_EngineRunLock lock;
    // Must stay separate from the buffer in executeKernel, which is passed in as kernel: strncpy
    // may not copy between overlapping strings.
    static char localkernelname[KERNEL_NAME_SIZE];
    copyKernelName(localkernelname, kernel);

    const double imageBytes =
        (double)height * (double)width * ((double)sourcePixelSize + (double)destinationPixelSize);
    // A device with room for a stripe may lack room for the whole image, so the earlier choice
    // cannot be reused.
    chooseCalcMode(localkernelname, width, height, imageBytes);
    params->unit_kernel_multiplier = getKernelMultiplier(localkernelname);

    if (isDeviceMode(RV_UI_GetCalcMode()))
    {
        // Stays false unless the device run sets it; when that run fails with it set, the
        // processor must read its input from destination instead of source.
        bool fromDestination = false;
        if (runWholeImageOnDevice(localkernelname, width, height, source, destination,
                                  sourcePixelSize, destinationPixelSize, params, progressCategory,
                                  progressStart, progressRange, firstInChain, lastInChain,
                                  &fromDestination))
            return 0;
        if (fromDestination)
            source = destination;
    }
    else if (settleChain(destination, width, height, sourcePixelSize, destinationPixelSize))
    {
        // The chain's image has just been brought into destination, so the processor works from
        // there and the caller's source is no longer used.
        source = destination;
    }
    return runOnCpu(localkernelname, width, height, source, destination, sourcePixelSize,
                    destinationPixelSize, params, progressCategory, progressStart, progressRange);
}
