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
// The OpenCL back end (mode 2: the first CPU device, mode 3: the first GPU
// device of the first platform, reached through the ICD loader): a caller
// gives a mode its budget (setMaxMemAllocSize, from the device's largest
// allocation) and initialises it (init: context, in-order queue, the program
// built from ":/kernels/RV_calc.cl"); from then on the mode choice may send
// a request to the device. Whole-image runs keep a chain of kernels on the
// device (the first run writes the source, the last reads the result back
// and frees the two chain buffers); images above the budget run in stripes
// of 500 rows with the kernel height's halo rows above and below. Every run
// is divided into work packs (partitionLineKernel), with a right-margin pass
// for the columns that the local size does not cover. "kernel.ini" in the
// user data folder keeps the per-kernel force-CPU flags of the speed table
// for 19 loads. Device byte counts are 64-bit.
//
// Both runs hold the engine run lock (engine/core/RV_runlock.h): a call from
// a second thread waits until the running calculation ends.
#pragma once

#include "engine/RV_engine.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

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

// What setMaxMemAllocSize learns of a device; tests may alter it on its way.
struct SOpenCLDeviceDescription
{
    bool available = false;
    bool compilerAvailable = false;
    uint64_t maxMemAllocSize = 131072;  // bytes
    QByteArray version;                 // "OpenCL 1.2 ..."
};
using OpenCLDeviceFilter = void (*)(SOpenCLDeviceDescription& device);

// One stripe of a striped device run: the source rows [sourceRow,
// sourceRow + bufferRows) in the device buffer, `rows` output rows from
// buffer row `outputRow` on, for image rows from `imageRow` on.
struct SOpenCLStripe
{
    uint32_t sourceRow, bufferRows, outputRow, rows, imageRow;
};

// What the device runs did, for diagnostics and tests.
struct SOpenCLRunLog
{
    int uploads = 0;       // source images written to the device
    int readbacks = 0;     // results read back into a destination
    int packs = 0;         // work packs of the main pass
    int marginPacks = 0;   // work packs of the right-margin pass
    size_t localSizeX = 0; // local size x of the last division
    std::vector<SOpenCLStripe> stripes;  // of the last striped run
};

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
    // The call in place.
    static RV_KernelDispatcher KernelDispatcher() { return s_pDispatcher; }

    // ---------------------------------------------------------------- OpenCL back end
    // Context, queue and program of mode 2 or 3 from the kernel source.
    // 0 when the mode is ready; -1 without a device, without a budget for
    // the mode or when its context cannot be made; in mode 3 also when the
    // build fails (mode 2 keeps the failed program: its runs fail and fall
    // back to the CPU).
    int init(int mode);
    // Sets the engine's budget of mode 2 or 3 from its device: the largest
    // allocation - 131072 bytes; 0 for an unavailable device or compiler and
    // for an OpenCL 1.0 device. 0, or -1 when a query failed (budget 0).
    int setMaxMemAllocSize(int mode);
    // Sets the engine's pixels per work pack to 8192 and prints it.
    void calcPixelPerKernelPack();
    // Divides rows [firstRow, firstRow + rows) of width columns into work
    // packs of at most pixelsPerPack pixels, local size (x, 1), and a
    // right-margin pass for the columns beyond the last multiple of x.
    // Progress as start + done x range (category -1: no message). Returns 0
    // or -6 when an enqueue or a wait failed (also for packs of 0 rows).
    int partitionLineKernel(void* kernel, uint32_t firstRow, uint32_t width, uint32_t rows,
                            uint32_t pixelsPerPack, void* queue, int progressCategory,
                            float progressStart, float progressRange);
    // One enqueue over the rows with the local size of generateKernelLocalSize.
    bool partitionNoneKernel(void* kernel, uint32_t firstRow, uint32_t width, uint32_t rows, void* queue);
    // Tiles of whole rows, the tile height a multiple of the local y.
    bool partitionTileKernel(void* kernel, uint32_t width, uint32_t height, uint32_t pixelsPerPack,
                             void* queue);
    // The largest local size (x, y) dividing width and height within the
    // device's limits; (1, 1) when nothing larger qualifies.
    void generateKernelLocalSize(uint32_t width, uint32_t height, size_t* localX, size_t* localY);
    // Times a kernel on the CPU and with free mode choice; 1 when the CPU is
    // faster (copy time added to the CPU's), else 0. Leaves the forced mode 0.
    int checkKernelSpeed(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                         uint16_t* destination, uint32_t sourcePixelSize,
                         uint32_t destinationPixelSize, RV_Params* params, bool firstInChain,
                         bool lastInChain, double copyTime);
    // Measures the 48 kernels of the speed table and sets their force-CPU flags.
    void compareKernelSpeeds();
    // Reads the force-CPU flags from "kernel.ini" and counts the load; false
    // when the file is missing or after 19 loads (the table is due again).
    bool kernelSpeedFromSettings();
    // Writes the load counter and the 48 flags into "kernel.ini".
    bool kernelSpeedToSettings();
    // "kernel.ini" in the user data folder.
    static QString KernelSettingsFile();

    // True for status 0; otherwise prints "ERROR checkErr: label (status)".
    bool checkErr(int status, const char* label) const;
    // As checkErr with "ERROR checkBuildErr: ", then the program's build log.
    bool checkBuildErr(int status, const char* label, void* device, void* program) const;
    // Prints whether the pointer is set; true when it is.
    bool checkFuncPtr(const void* pointer, const char* label) const;

    // What the device runs did since the last ClearRunLog.
    const SOpenCLRunLog& runLog() const { return m_log; }
    void clearRunLog() { m_log = SOpenCLRunLog(); }

    // Test seams. A kernel source text in place of the resource (empty: the
    // resource again); a filter over the device description that
    // setMaxMemAllocSize reads (null: none); a status that the next `count`
    // OpenCL calls of that label (the checkErr label, such as
    // "clCreateBuffer") return without being made (count < 0: every call,
    // status 0: the fault removed).
    static void SetKernelSourceText(const QByteArray& text);
    static OpenCLDeviceFilter SetDeviceFilter(OpenCLDeviceFilter filter);
    static void InjectFault(const char* label, int status, int count = -1);
    static void ClearFaults();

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
    // The device runs of the OpenCL back end; false when a step fails (then
    // the request runs on the CPU). A whole-image run that fails in the
    // middle of a chain first brings the chain's image into the destination
    // and sets *fromDestination: the CPU run then reads the destination.
    bool runWholeImageOnDevice(const char* kernel, uint32_t width, uint32_t height,
                               const uint16_t* source, uint16_t* destination,
                               uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                               RV_Params* params, int progressCategory, float progressStart,
                               float progressRange, bool firstInChain, bool lastInChain,
                               bool* fromDestination);
    bool runStripesOnDevice(const char* kernel, uint32_t width, uint32_t height,
                            const uint16_t* source, uint16_t* destination,
                            uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                            RV_Params* params, int kernelHeight, int progressCategory,
                            float progressStart, float progressRange);
    // A chain whose image is still on the device ends: the image is read
    // into the destination (when it fits it) and the chain buffers are
    // released. True when the destination now holds the chain's image.
    bool settleChain(uint16_t* destination, uint32_t width, uint32_t height,
                     uint32_t sourcePixelSize, uint32_t destinationPixelSize);
    void releaseChain();
    void releaseMode(int mode);

    // The first device of the mode, found by init (null before).
    void* cpu_device;
    void* gpu_device;
    // The chain's image: which mode's context holds it and its shape.
    bool m_bChainHoldsImage;
    int m_iChainMode;
    uint32_t m_uiChainWidth, m_uiChainHeight, m_uiChainPixelSize;
    uint64_t m_chainBytes[2];
    SOpenCLRunLog m_log;

    static OpenCLManager* m_pInstance;
    static RV_KernelDispatcher s_pDispatcher;
};
