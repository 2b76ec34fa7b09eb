// The kernel manager: the one road by which application code runs an engine
// operator by its kernel name.
//
// executeKernel asks the kernel registry whether the operator would change
// anything, completes the caller's parameter block with the values every
// operator reads (curve coefficients, panorama mode, edge protection, image
// size, kernel multiplier, loop-step multipliers, the superquadric row widths
// `lx`), chooses the calculation mode, runs the operator and prints one
// timing line. Mode 1 runs on the engine's CPU dispatcher; modes 2 and 3
// (OpenCL on a CPU or GPU device) are granted by the engine only with a
// memory budget above 0, and start-up gives them none, so every request runs
// on the CPU. A device run that fails falls back to the CPU run.
//
// Both runs hold the engine run lock (engine/core/RV_runlock.h): a call from
// a second thread waits until the running calculation ends.
#pragma once

#include "engine/RV_engine.h"

#include <QString>

#include <cstdint>

enum ECalcMode
{
    RV_CALCMODE_NONE = 0,
    RV_CALCMODE_CPU = 1,      // the engine's CPU dispatcher
    RV_CALCMODE_OCL_CPU = 2,  // OpenCL on a CPU device
    RV_CALCMODE_OCL_GPU = 3   // OpenCL on a GPU device
};

enum
{
    RV_KERNELSTRIPE_HEIGHT = 500,  // rows per stripe of a striped device run
    RV_MAX_KERNEL_HEIGHT = 500     // largest kernel height the row-width table holds
};

// The engine call that runs an operator; the engine's RV_UI_executeKernel
// unless a test has put a recorder in its place.
using RV_KernelDispatcher = int (*)(const char* kernel, uint32_t width, uint32_t height,
                                    const uint16_t* source, uint16_t* destination,
                                    uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                                    RV_Params* params, int progressCategory, float progressStart,
                                    float progressRange);

class OpenCLManager
{
public:
    static OpenCLManager* getInstance();     // created on first use
    static OpenCLManager* getInstancePtr();  // null while none exists; never creates
    static void destroy();

    // Runs the named operator over width x height pixels from source into
    // destination (RGB16: 6 bytes per pixel; a 16-bit weight map: 2). Source
    // and destination may be the same buffer. `params` is read and completed;
    // it keeps the completed fields. Progress is reported under the category
    // (-1: none) as start + fraction x range. The chain flags matter only to
    // whole-image device runs (first: upload the source; last: read back and
    // free the device buffers); a single run passes true and true.
    // Returns 0 when a cancel request is pending or the operator would change
    // nothing (then nothing is written), else the result of the road taken.
    int executeKernel(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                      uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                      RV_Params* params, int progressCategory, float progressStart,
                      float progressRange, bool firstInChain, bool lastInChain);
    // The whole-image road of executeKernel.
    int executeKernelFull(const char* kernel, uint32_t width, uint32_t height,
                          const uint16_t* source, uint16_t* destination, uint32_t sourcePixelSize,
                          uint32_t destinationPixelSize, RV_Params* params, int progressCategory,
                          float progressStart, float progressRange, bool firstInChain,
                          bool lastInChain);

    // The unit kernel multiplier: the engine's calculation quality, for every kernel.
    float getKernelMultiplier(const char* kernel) const;
    // Fills `lx` with the superquadric row widths of a kernel of height n;
    // heights outside 0..500 leave it unchanged.
    void setKernelSuperquadricTable(int n, RV_Params* params) const;
    // Stores eight values as geometry set `set` (values set x 8 .. set x 8 + 7)
    // of parameter slot `slot`; a slot or set outside the block is ignored.
    void SetGeometryToParams(RV_Params* params, int slot, int set, float v0, float v1, float v2,
                             float v3, float v4, float v5, float v6, float v7) const;

    bool LoadOpenCL_DLL() const { return true; }
    void* getWriteEventList() const { return nullptr; }
    void* getKernelEventList() const { return nullptr; }
    int getWriteEventListSize() const { return 0; }
    int getKernelEventListSize() const { return 0; }

    // Puts another engine call in place of the dispatcher (tests record the
    // kernel sequence with it); null restores the engine's dispatcher.
    // Returns the call that was in place.
    static RV_KernelDispatcher SetKernelDispatcher(RV_KernelDispatcher dispatcher);

    // Status of the last OpenCL call (0 = success).
    int32_t err;
    // Context, command queue and built program of mode 2 and of mode 3; null
    // until the OpenCL back end is initialised.
    void* cpu_context;
    void* cpu_queue;
    void* cpu_program;
    void* gpu_context;
    void* gpu_queue;
    void* gpu_program;
    // Device buffers that carry an image from one whole-image run to the next.
    void* chain_buffers[2];
    int32_t chain_input;   // buffer holding the next run's input
    int32_t chain_output;  // buffer receiving the next run's output
    // Device description; nothing fills it.
    QString device_text;

private:
    OpenCLManager();
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager&) = delete;
    OpenCLManager& operator=(const OpenCLManager&) = delete;

    // Sets the calculation mode for a request of `bytes` device bytes.
    void chooseCalcMode(const char* kernel, uint32_t width, uint32_t height, double bytes) const;
    // The CPU run: mode 1, multiplier and row widths anew, then the dispatcher.
    int runOnCpu(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                 uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                 RV_Params* params, int progressCategory, float progressStart,
                 float progressRange) const;
    // The device runs of the OpenCL back end; false when a step fails (always
    // while the back end is not initialised).
    bool runWholeImageOnDevice(const char* kernel, uint32_t width, uint32_t height,
                               const uint16_t* source, uint16_t* destination,
                               uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                               RV_Params* params, bool firstInChain, bool lastInChain);
    bool runStripesOnDevice(const char* kernel, uint32_t width, uint32_t height,
                            const uint16_t* source, uint16_t* destination,
                            uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                            RV_Params* params, int kernelHeight);

    static OpenCLManager* m_pInstance;
    static RV_KernelDispatcher s_pDispatcher;
};
