// The kernel manager's OpenCL back end: initialisation of a mode, the device
// budget, the whole-image run with its device chain, the striped run, the
// division into work packs, the speed table and "kernel.ini", and the
// diagnostics of failed calls. See model/openclmanager.h.
//
// Every OpenCL call whose failure matters goes through `call`, which lets a
// test make it fail (InjectFault) and reports a failure through checkErr.
// Run status: 0 success, -1 a device allocation failed (or the engine's
// scratch buffer did not grow), -6 any other failed call; any status other
// than 0 makes the manager run the request on the CPU.
#include "model/openclmanager.h"

#include "engine/core/RV_diagnostics.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"

#include "model/opencllibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int iSTATUS_NOMEM = -1;
constexpr int iSTATUS_FAILED = -6;
// The whole block goes to the device byte for byte in one write, so a changed field in RV_Params
// has to be matched by the block's layout in the kernel source.
constexpr size_t PARAMS_BYTES = sizeof(RV_Params);  // 12744
// Taken off the device's largest single allocation to give the budget. A device reporting this
// amount or less ends with a budget of 0, which init treats as no usable device.
constexpr uint64_t uiBUDGET_RESERVE = 131072;
// Caps the work-group size in partitionLineKernel alone; generateKernelLocalSize works with the
// device's own limit.
constexpr size_t MAX_LOCAL_SIZE = 256;
constexpr const char* pcBUILD_OPTIONS = "-cl-mad-enable";
constexpr const char* pcSEPARATOR = "_____________________________________________________________";

// While this is empty, init reads the kernel source from the resource file.
QByteArray s_sourceText;  // test stand-in for the resource
// Called by setMaxMemAllocSize with the device's description before any decision is taken from it,
// so whatever it changes there decides the outcome.
OpenCLDeviceFilter s_deviceFilter = nullptr;

// One injected failure. An entry whose count has run down to 0 stays in the map but no longer
// fires.
struct SFault
{
    int status;
    int remaining;  // < 0: every call
};
// Keyed by the label text at the call site, which must match exactly. It is file-wide state shared
// by every manager, so a test has to clear it before the next one starts.
std::map<std::string, SFault> s_faults;

// True when a fault is injected for the label: *status gets its code.
bool injected(const char* label, cl_int* status)
{
    auto it = s_faults.find(label);
    if (it == s_faults.end() || it->second.remaining == 0)
        return false;
    *status = it->second.status;
    // A count of 2 makes two calls fail and lets the third through; a negative count is left alone
    // and so never runs out.
    if (it->second.remaining > 0)
        --it->second.remaining;
    return true;
}

// Meant for a status already known to be a failure, since CL_SUCCESS would also come out as -6.
// CL_MEM_OBJECT_ALLOCATION_FAILURE (-4) becomes -1, while CL_OUT_OF_RESOURCES (-5) becomes -6.
int runStatus(cl_int status)
{
    return status == CL_MEM_OBJECT_ALLOCATION_FAILURE ? iSTATUS_NOMEM : iSTATUS_FAILED;
}

// Any mode other than the GPU one counts as CPU, the same rule by which init and
// setMaxMemAllocSize choose their slot.
cl_device_type deviceType(int mode)
{
    return mode == RV_CALCMODE_OCL_GPU ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU;
}

// The first device of the mode's type on the first platform.
cl_int firstDevice(int mode, cl_platform_id* platform, cl_device_id* device)
{
    // The count may come back larger than the two entries asked for; only entry 0 is used, so that
    // does no harm to the lookup.
    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint count = 0;
    cl_int status = clGetPlatformIDs(2, platforms, &count);
    if (status != CL_SUCCESS)
        return status;
    if (count == 0)
        return CL_DEVICE_NOT_FOUND;
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint devCount = 0;
    status = clGetDeviceIDs(platforms[0], deviceType(mode), 2, devices, &devCount);
    if (status != CL_SUCCESS)
        return status;
    if (devCount == 0)
        return CL_DEVICE_NOT_FOUND;
    // The platform is optional: setMaxMemAllocSize passes null because it needs the device alone.
    if (platform)
        *platform = platforms[0];
    *device = devices[0];
    return CL_SUCCESS;
}

// Yields an empty array when the query fails, which includes a text longer than the 511 bytes
// offered. The last byte stays zero, so the text is terminated in any case.
QByteArray deviceString(cl_device_id device, cl_device_info what)
{
    char text[512] = {0};
    if (clGetDeviceInfo(device, what, sizeof(text) - 1, text, nullptr) != CL_SUCCESS)
        return QByteArray();
    return QByteArray(text);
}

// The queue's device limits: largest work-item size of dimensions 0 and 1
// and the work-group size (preset 1; on a failed query 256 in mode 3, 1 in
// mode 2). False when a query failed.
bool deviceLimits(cl_command_queue queue, int mode, size_t* item0, size_t* item1, size_t* group)
{
    *item0 = *item1 = 1;
    *group = 1;
    cl_device_id device = nullptr;
    // The device is taken from the queue, so the limits belong to the device that will really run
    // the kernel. A null queue is handled like a failed query.
    if (!queue || clGetCommandQueueInfo(queue, CL_QUEUE_DEVICE, sizeof(device), &device, nullptr) != CL_SUCCESS)
    {
        *group = mode == RV_CALCMODE_OCL_GPU ? 256 : 1;
        return false;
    }
    bool ok = true;
    cl_uint dimensions = 0;
    if (clGetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dimensions), &dimensions, nullptr) !=
            CL_SUCCESS ||
        dimensions < 1)
        ok = false;
    else
    {
        // The query fills one entry per dimension, so the array has to be as long as the dimension
        // count just read.
        std::vector<size_t> sizes(dimensions, 1);
        if (clGetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_SIZES, sizeof(size_t) * dimensions, sizes.data(),
                            nullptr) != CL_SUCCESS)
            ok = false;
        *item0 = sizes[0];
        *item1 = dimensions > 1 ? sizes[1] : 1;
    }
    if (clGetDeviceInfo(device, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(size_t), group, nullptr) != CL_SUCCESS)
    {
        *group = mode == RV_CALCMODE_OCL_GPU ? 256 : 1;
        ok = false;
    }
    // The outputs hold usable values even when this is false. generateKernelLocalSize relies on
    // that and ignores the result, whereas partitionLineKernel turns false into a failed run.
    return ok;
}

// The force-CPU flags of the speed table, in the order of "kernel.ini".
struct SFlag
{
    const char* key;
    // Points at the global flag itself, so loading the settings or measuring a kernel through this
    // table changes the flag directly.
    uint32_t* flag;
};
// Each kernel name in RV_FORCECPU_FLAGS becomes one row: the text "forceCPU_" plus the name as
// key, and the address of the variable of that same name. Adding a name to that list therefore
// extends both loading and saving, and its place in the list is its place in the file.
#define RV_FLAG_ROW(kernel) {"forceCPU_" #kernel, &forceCPU_##kernel},
const SFlag s_flags[] = {RV_FORCECPU_FLAGS(RV_FLAG_ROW)};
#undef RV_FLAG_ROW
constexpr const char* pcLOAD_COUNTER_KEY = "forceCPU_RV_loaded";
// A file with a stored counter of 18 is still loaded, as load 19; a stored 19 gives 20, which is
// over the limit, and kernelSpeedFromSettings then reports that there is no table.
constexpr uint32_t uiMAX_LOADS = 19;

// A pixel count that cannot overflow: 64-bit products of 32-bit sizes.
uint64_t bytesOf(uint64_t a, uint64_t b, uint64_t c)
{
    // An image of 30000 x 30000 pixels at 6 bytes needs 5400000000 bytes, more than 32 bits can
    // hold, so the operands have to be widened before they are multiplied.
    return a * b * c;
}
}  // namespace

// ------------------------------------------------------------------ test seams

void OpenCLManager::SetKernelSourceText(const QByteArray& text)
{
    // Takes effect at the next init; a program already built keeps running. Setting an empty text
    // brings the resource back.
    s_sourceText = text;
}

// Hands back the filter it replaces, so that a test can put the earlier one back when it is done.
OpenCLDeviceFilter OpenCLManager::SetDeviceFilter(OpenCLDeviceFilter filter)
{
    const OpenCLDeviceFilter previous = s_deviceFilter;
    s_deviceFilter = filter;
    return previous;
}

// A status of 0 removes the fault for the label and any other status replaces the entry with its
// count. A negative count makes every call fail, and a count of 0 stores a fault that does not
// fire.
void OpenCLManager::InjectFault(const char* label, int status, int count)
{
    if (!label)
        return;
    if (status == 0)
        s_faults.erase(label);
    else
        s_faults[label] = SFault{status, count};
}

void OpenCLManager::ClearFaults()
{
    s_faults.clear();
}

// ------------------------------------------------------------------ diagnostics

bool OpenCLManager::checkErr(int status, const char* label) const
{
    // Only reports and translates to a bool: neither err nor a run status is changed here, so the
    // caller has to record the failure itself.
    if (status == CL_SUCCESS)
        return true;
    RV_Diag(RV_DIAG_ERROR, "ERROR checkErr: %s (%d)\n", label ? label : "", status);
    return false;
}

bool OpenCLManager::checkBuildErr(int status, const char* label, void* device, void* program) const
{
    if (status == CL_SUCCESS)
        return true;
    RV_Diag(RV_DIAG_ERROR, "ERROR checkBuildErr: %s (%d)\n", label ? label : "", status);
    size_t size = 0;
    // The log is fetched in two steps, first its length and then its text, because its size is not
    // known beforehand. Without a program or device the status line above is all that gets logged.
    if (program && device &&
        clGetProgramBuildInfo((cl_program)program, (cl_device_id)device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) ==
            CL_SUCCESS &&
        size > 0)
    {
        std::string log(size, '\0');
        if (clGetProgramBuildInfo((cl_program)program, (cl_device_id)device, CL_PROGRAM_BUILD_LOG, size, &log[0],
                                  nullptr) == CL_SUCCESS)
            RV_Diag(RV_DIAG_ERROR, "%s\n", log.c_str());
    }
    return false;
}

bool OpenCLManager::checkFuncPtr(const void* pointer, const char* label) const
{
    // Logs found pointers as well as missing ones, so the diagnostics show the outcome of each
    // lookup.
    RV_Diag(RV_DIAG_INFO, "%scheckFuncPtr: %s %p\n", pointer ? "SUCCESS " : "ERROR ", label ? label : "", pointer);
    return pointer != nullptr;
}

// ------------------------------------------------------------------ initialisation

void OpenCLManager::releaseMode(int mode)
{
    // Pointers to the members let one body serve both modes and also clear the fields at the end,
    // so a second call finds nulls and releases nothing twice.
    void** program = mode == RV_CALCMODE_OCL_GPU ? &gpu_program : &cpu_program;
    void** queue = mode == RV_CALCMODE_OCL_GPU ? &gpu_queue : &cpu_queue;
    void** context = mode == RV_CALCMODE_OCL_GPU ? &gpu_context : &cpu_context;
    // A chain held in this mode has its buffers in the context released below, so it goes first,
    // along with its bookkeeping. A chain of the other mode is left untouched.
    if (m_bChainHoldsImage && m_iChainMode == mode)
        releaseChain();
    // The program and the queue go before the context they were created in. A failed release is
    // logged and the remaining ones still take place.
    if (*program)
        checkErr(clReleaseProgram((cl_program)*program), "clReleaseProgram");
    if (*queue)
        checkErr(clReleaseCommandQueue((cl_command_queue)*queue), "clReleaseCommandQueue");
    if (*context)
        checkErr(clReleaseContext((cl_context)*context),
                 mode == RV_CALCMODE_OCL_GPU ? "clReleaseContext2" : "clReleaseContext");
    *program = *queue = *context = nullptr;
    (mode == RV_CALCMODE_OCL_GPU ? gpu_device : cpu_device) = nullptr;
}

// Sets up context, queue and program for one mode and returns 0 or -1. setMaxMemAllocSize must
// have run for the mode before, because a budget of 0 makes this give up. The objects are stored
// in the members as they are created, so a late failure can leave a context and queue without a
// program.
int OpenCLManager::init(int mode)
{
    const double start = RV_UI_GetActualTime();
    RV_Diag(RV_DIAG_TIMING, "%s\nOpenCLManager::init\n", pcSEPARATOR);
    if (mode == RV_CALCMODE_OCL_CPU)
        RV_Diag(RV_DIAG_TIMING, "Initializing OpenCL: CPU\n");
    else if (mode == RV_CALCMODE_OCL_GPU)
        RV_Diag(RV_DIAG_TIMING, "Initializing OpenCL: GPU\n");
    const int slot = mode == RV_CALCMODE_OCL_GPU ? RV_CALCMODE_OCL_GPU : RV_CALCMODE_OCL_CPU;
    int result = -1;

    // The steps sit in a lambda so that each early return still reaches the timing message below,
    // with result left at its preset of -1.
    [&] {
        RV_Diag(RV_DIAG_TIMING, "call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
        cl_platform_id platforms[2] = {nullptr, nullptr};
        cl_uint platformCount = 0;
        err = clGetPlatformIDs(2, platforms, &platformCount);
        if (!checkErr(err, "clGetPlatformIDs") || platformCount == 0)
            return;
        char platformText[512];
        // The five platform queries have consecutive codes, 0x900 to 0x904, which is why a counter
        // can walk through them. A failure is logged but does not end the initialisation.
        for (cl_platform_info info = CL_PLATFORM_PROFILE; info <= CL_PLATFORM_EXTENSIONS; ++info)
        {
            RV_Diag(RV_DIAG_TIMING, "call clGetPlatformInfo(platforms[0], 0x%x, 512, text, NULL)\n", info);
            err = clGetPlatformInfo(platforms[0], info, sizeof(platformText), platformText, nullptr);
            checkErr(err, "clGetPlatformInfo");
        }
        RV_Diag(RV_DIAG_TIMING, "call clGetDeviceIDs(platforms[0], type, 2, devices, &num_devices)\n");
        cl_device_id devices[2] = {nullptr, nullptr};
        cl_uint deviceCount = 0;
        err = clGetDeviceIDs(platforms[0], deviceType(mode), 2, devices, &deviceCount);
        // Having no device of this type is an ordinary case, so it returns without an error
        // message. The budget test keeps out devices that setMaxMemAllocSize turned down.
        if (err != CL_SUCCESS || deviceCount == 0 || !(RV_UI_GetMaxMemAllocSize(slot) > 0.0))
            return;
        cl_device_id device = devices[0];

        // These values serve the log alone. A failed query leaves its variable at 0 and the
        // initialisation goes on; the limits for the work packs are read afresh by deviceLimits.
        cl_uint units = 0, dimensions = 0;
        size_t group = 0;
        cl_ulong maxAlloc = 0, globalMem = 0, constBuffer = 0, localMem = 0;
        checkErr(clGetDeviceInfo(device, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(units), &units, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_COMPUTE_UNITS");
        RV_Diag(RV_DIAG_TIMING, "Compute units: %u\n", units);
        checkErr(clGetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dimensions), &dimensions,
                                 nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS");
        RV_Diag(RV_DIAG_TIMING, "Max. workitem dimensions: %u\n", dimensions);
        if (dimensions > 0)
        {
            std::vector<size_t> sizes(dimensions, 0);
            checkErr(clGetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_SIZES, sizeof(size_t) * dimensions,
                                     sizes.data(), nullptr),
                     "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_SIZES");
            std::string joined;
            for (size_t i = 0; i < sizes.size(); ++i)
                joined += (i ? "/" : "") + std::to_string(sizes[i]);
            RV_Diag(RV_DIAG_TIMING, "Max. workitem sizes: %s\n", joined.c_str());
        }
        checkErr(clGetDeviceInfo(device, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(group), &group, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_GROUP_SIZE");
        RV_Diag(RV_DIAG_TIMING, "Max. workgroup size: %zu\n", group);
        checkErr(clGetDeviceInfo(device, CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE");
        // The factor is 1 / 1048576, turning bytes into MB: 1073741824 bytes are shown as 1024.
        RV_Diag(RV_DIAG_TIMING, "Max. memory allocsize: %g MB\n", (double)maxAlloc * 9.536743e-7);
        checkErr(clGetDeviceInfo(device, CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(globalMem), &globalMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_GLOBAL_MEM_SIZE");
        checkErr(clGetDeviceInfo(device, CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, sizeof(constBuffer), &constBuffer,
                                 nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE");
        checkErr(clGetDeviceInfo(device, CL_DEVICE_LOCAL_MEM_SIZE, sizeof(localMem), &localMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_LOCAL_MEM_SIZE");
        RV_Diag(RV_DIAG_TIMING, "Device: %s\n", deviceString(device, CL_DEVICE_NAME).constData());

        // A second initialisation replaces the mode's objects.
        releaseMode(slot);
        // The earlier objects are already released here, so a failure from now on leaves the mode
        // without a working set and runWholeImageOnDevice sends its requests to the CPU.
        RV_Diag(RV_DIAG_TIMING, "call clCreateContext(properties, 1, devices, NULL, NULL, &err)\n");
        // A list of name and value pairs that OpenCL reads up to the closing 0.
        const cl_context_properties properties[] = {CL_CONTEXT_PLATFORM, (cl_context_properties)platforms[0], 0};
        cl_context context = nullptr;
        // An injected fault sets err and skips the call, so context stays null and the check below
        // sees the same picture as after a real failure.
        if (!injected("clCreateContext", &err))
            context = clCreateContext(properties, 1, &device, nullptr, nullptr, &err);
        if (!checkErr(err, "clCreateContext") || !context)
        {
            if (context)
                clReleaseContext(context);
            return;
        }
        RV_Diag(RV_DIAG_TIMING, "call clCreateCommandQueue(context, devices[0], 0, &err)\n");
        cl_command_queue queue = clCreateCommandQueue(context, device, 0, &err);
        if (!checkErr(err, "clCreateCommandQueue") || !queue)
        {
            // The context is not yet stored in a member, so nothing else would release it after
            // this return.
            clReleaseContext(context);
            return;
        }
        (slot == RV_CALCMODE_OCL_GPU ? gpu_context : cpu_context) = context;
        (slot == RV_CALCMODE_OCL_GPU ? gpu_queue : cpu_queue) = queue;
        (slot == RV_CALCMODE_OCL_GPU ? gpu_device : cpu_device) = device;

        QByteArray source = s_sourceText;
        if (source.isEmpty())
        {
            // If the resource cannot be opened, the program consists of the two defines alone. It
            // then contains no kernels, and the failure shows up when a run asks for one.
            QFile file(QStringLiteral(":/kernels/RV_calc.cl"));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                checkErr(-1, "RV_calc.cl");
            else
                source = file.readAll();
        }
        const QByteArray text =
            QByteArray("#define CL_COMPILE_ALG_TONEMAPPING \r\n#define CL_COMPILE_ALG_HDR \r\n") + source;
        RV_Diag(RV_DIAG_TIMING, "Creating program from source\n");
        RV_Diag(RV_DIAG_TIMING, "call clCreateProgramWithSource(context, 1, &source, &length, &err)\n");
        const char* strings[] = {text.constData()};
        const size_t lengths[] = {(size_t)text.size() + 1};
        cl_program program = clCreateProgramWithSource(context, 1, strings, lengths, &err);
        // Context and queue already belong to the manager at this point, so they are left for
        // releaseMode instead of being released here.
        if (!checkErr(err, "clCreateProgramWithSource") || !program)
            return;
        (slot == RV_CALCMODE_OCL_GPU ? gpu_program : cpu_program) = program;
        RV_Diag(RV_DIAG_TIMING, "%d ms - clCreateProgramWithSource\n", (int)RV_UI_CalcTimeDifference(start));

        if (slot == RV_CALCMODE_OCL_GPU)
            RV_Diag(RV_DIAG_TIMING, "call clBuildProgram(gpu_program, 1, devices, %s, NULL, NULL )\n",
                    pcBUILD_OPTIONS);
        if (!injected("clBuildProgram", &err))
            err = clBuildProgram(program, 1, &device, pcBUILD_OPTIONS, nullptr, nullptr);
        const bool built = checkBuildErr(err, "clBuildProgram", device, program);
        // A failed build makes the GPU initialisation fail. In CPU mode it is logged and 0 is
        // returned all the same; clCreateKernel then fails in the run, and that request falls back
        // to the CPU code.
        result = (slot == RV_CALCMODE_OCL_GPU && !built) ? -1 : 0;
    }();

    RV_Diag(RV_DIAG_TIMING, "%d ms - OpenCL Init\n", (int)RV_UI_CalcTimeDifference(start));
    return result;
}

// Finds the mode's device and sets its memory budget, which decides whether init accepts the mode.
// It returns -1 for a failed query or an OpenCL 1.0 device; 0 does not promise a usable device,
// since the budget may still be 0.
int OpenCLManager::setMaxMemAllocSize(int mode)
{
    const int slot = mode == RV_CALCMODE_OCL_GPU ? RV_CALCMODE_OCL_GPU : RV_CALCMODE_OCL_CPU;
    RV_Diag(RV_DIAG_TIMING, "%s\nOpenCLManager::setMaxMemAllocSize\n", pcSEPARATOR);
    // Cleared first, so that every early return below leaves the mode switched off instead of
    // keeping the budget of an earlier call.
    RV_UI_SetMaxMemAllocSize(slot, 0.0);
    RV_Diag(RV_DIAG_TIMING, "Device Type: %d\n", slot == RV_CALCMODE_OCL_GPU ? 4 : 2);

    cl_uint platformCount = 0;
    // Only the number of platforms is asked for here; firstDevice makes its own query for the
    // handles. An injected fault leaves the count at 0.
    if (!injected("clGetPlatformIDs", &err))
        err = clGetPlatformIDs(0, nullptr, &platformCount);
    RV_Diag(RV_DIAG_TIMING, "clGetPlatformIDs: %d - num_platforms:%u\n", err, platformCount);
    if (err != CL_SUCCESS || platformCount == 0)
        return -1;
    cl_device_id device = nullptr;
    err = firstDevice(slot, nullptr, &device);
    RV_Diag(RV_DIAG_TIMING, "clGetDeviceIDs: %d\n", err);
    if (err != CL_SUCCESS)
        return -1;

    // Gathers the answers in one place so that the filter can alter them. The decisions further
    // down read this description and not the raw values.
    SOpenCLDeviceDescription desc;
    cl_bool available = CL_FALSE, compiler = CL_FALSE;
    err = clGetDeviceInfo(device, CL_DEVICE_AVAILABLE, sizeof(available), &available, nullptr);
    RV_Diag(RV_DIAG_TIMING, "clGetDeviceInfo:CL_DEVICE_AVAILABLE: %d\n", err);
    if (err != CL_SUCCESS)
        return -1;
    err = clGetDeviceInfo(device, CL_DEVICE_COMPILER_AVAILABLE, sizeof(compiler), &compiler, nullptr);
    RV_Diag(RV_DIAG_TIMING, "clGetDeviceInfo:CL_DEVICE_COMPILER_AVAILABLE: %d\n", err);
    if (err != CL_SUCCESS)
        return -1;
    // Starts at the reserve, so the budget worked out from an unchanged value would be 0.
    cl_ulong maxAlloc = uiBUDGET_RESERVE;
    err = clGetDeviceInfo(device, CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr);
    if (!checkErr(err, "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    char version[512] = {0};
    err = clGetDeviceInfo(device, CL_DEVICE_VERSION, sizeof(version) - 1, version, nullptr);
    if (!checkErr(err, "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    desc.available = available == CL_TRUE;
    desc.compilerAvailable = compiler == CL_TRUE;
    desc.maxMemAllocSize = maxAlloc;
    desc.version = QByteArray(version);
    if (s_deviceFilter)
        s_deviceFilter(desc);

    // A device that is switched off or has no compiler is a valid answer and not a failed query,
    // hence 0. The budget set at the top is still 0, so init will not use the device.
    if (!desc.available || !desc.compilerAvailable)
        return 0;
    // OpenCL 1.0 lacks what the kernels rely on (global offsets among them).
    if (desc.version.startsWith("OpenCL 1.0"))
    {
        RV_UI_SetMaxMemAllocSize(slot, 0.0);
        return -1;
    }
    // The values are unsigned, so the comparison has to come first or a small device would wrap
    // round to a huge budget. A limit of 1073741824 bytes gives 1073610752.
    const uint64_t budget = desc.maxMemAllocSize > uiBUDGET_RESERVE ? desc.maxMemAllocSize - uiBUDGET_RESERVE : 0;
    RV_UI_SetMaxMemAllocSize(slot, (double)budget);
    return 0;
}

void OpenCLManager::calcPixelPerKernelPack()
{
    RV_Diag(RV_DIAG_TIMING, "%s\nCalculating PixelPerKernelPack\n", pcSEPARATOR);
    // The pack size is a fixed 8192 pixels; nothing is measured here.
    RV_UI_SetPixelPerKernelPack(8192);
    RV_Diag(RV_DIAG_TIMING, "MaxPixelPerKernelPack: %d\n%s\n", RV_UI_GetPixelPerKernelPack(), pcSEPARATOR);
}

// ------------------------------------------------------------------ work packs

int OpenCLManager::partitionLineKernel(void* kernelHandle, uint32_t firstRow, uint32_t width, uint32_t rows,
                                       uint32_t pixelsPerPack, void* queueHandle, int category, float start,
                                       float range)
{
    // A cancel is not a failure: 0 is returned although nothing was enqueued, so callers test for
    // the cancel again before they read a result back.
    if (RV_UI_GetIsCalculatingCancelRequest() == 1)
        return 0;
    cl_kernel kernel = (cl_kernel)kernelHandle;
    cl_command_queue queue = (cl_command_queue)queueHandle;
    const int mode = RV_UI_GetCalcMode();
    double lastMessage = RV_UI_GetActualTime();
    int status = 0;

    size_t item0 = 1, item1 = 1, group = 1;
    if (!deviceLimits(queue, mode, &item0, &item1, &group))
        status = iSTATUS_FAILED;
    group = std::min(group, MAX_LOCAL_SIZE);
    // The local width is bounded by the device, the cap and the image, and is at least 1 so that
    // the division below is defined. With item0 1024, group 256 and width 1000 it is 256.
    const size_t localX = std::max<size_t>(1, std::min({item0, group, (size_t)width}));
    // OpenCL 1.x needs a global size that is a multiple of the local size. Width 1000 with a local
    // width of 256 gives 768 columns here and leaves a right margin of 232.
    const size_t main = (width / localX) * localX;
    m_log.localSizeX = localX;

    const double total = (double)rows * (double)width;
    double done = 0.0;
    // Maps the pixels handed out so far to start .. start + range: with start 0.2 and range 0.6,
    // half the pixels give 0.5. Messages go out at most every 100 ms and not at all for a negative
    // category, while the global progress is set for each pack.
    auto progress = [&](double pixels) {
        done += pixels;
        const float p = total > 0.0 ? (float)(done * range / total) + start : start;
        if (category >= 0 && RV_UI_CalcTimeDifference(lastMessage) >= 100.0)
        {
            HDRProgressThread::AddMessage((unsigned int)category, p);
            lastMessage = RV_UI_GetActualTime();
        }
        RV_UI_SetGlobalCalculationProgress(p);
    };
    // One pack: columns [x0, x0 + w) of rows [r, r + n), then the wait.
    auto pack = [&](size_t x0, size_t w, size_t local, size_t r, size_t n) {
        // The row offset includes firstRow, so the kernel's global ids are rows of the buffer. The
        // striped run uses this to skip the neighbour rows at the top.
        const size_t offset[2] = {x0, firstRow + r};
        const size_t global[2] = {w, n};
        const size_t localSize[2] = {local, 1};
        cl_int e = CL_SUCCESS;
        if (n == 0 || w == 0)
            e = CL_INVALID_GLOBAL_WORK_SIZE;  // a pack of no rows: what an OpenCL 1.x runtime answers
        else if (!injected("clEnqueueNDRangeKernel", &e))
            e = clEnqueueNDRangeKernel(queue, kernel, 2, offset, global, localSize, 0, nullptr, nullptr);
        if (!checkErr(e, "clEnqueueNDRangeKernel"))
            return false;
        progress((double)w * (double)n);
        // Waiting after each pack is what makes a cancel effective: the loops below test for it
        // between packs, and without the wait all packs would already be queued.
        if (!injected("clFinish", &e))
            e = clFinish(queue);
        return checkErr(e, "clFinish");
    };
    auto cancelled = [] { return RV_UI_GetIsCalculatingCancelRequest() == 1; };

    if (status == 0 && main > 0)
    {
        // Whole rows per pack, at most all of them. 8192 pixels over 768 columns give 10 rows, so
        // 25 rows run as packs of 10, 10 and then 5.
        const size_t packRows = std::min<size_t>(pixelsPerPack / main, rows);
        size_t r = 0;
        if (packRows == 0)
        {
            // When a single row has more pixels than a pack may hold, packRows is 0 and the loop
            // in the other branch would not advance. The empty pack reports an error instead, and
            // the run ends with -6.
            if (!pack(0, main, localX, 0, 0))
                status = iSTATUS_FAILED;
        }
        else
        {
            for (; r + packRows <= rows && status == 0 && !cancelled(); r += packRows)
            {
                ++m_log.packs;
                if (!pack(0, main, localX, r, packRows))
                    status = iSTATUS_FAILED;
            }
            // The rows left over when packRows does not divide the height. After a failure or a
            // cancel they are skipped too.
            if (r < rows && status == 0 && !cancelled())
            {
                ++m_log.packs;
                if (!pack(0, main, localX, r, rows - r))
                    status = iSTATUS_FAILED;
            }
        }
    }
    // Right margin: the columns that no whole local size covers.
    if (main < width && status == 0)
    {
        // The margin is narrower than localX, so its full width can serve as the local size
        // without breaking a device limit. 232 columns at 8192 pixels per pack make 35 rows.
        const size_t margin = width - main;
        const size_t packRows = std::min<size_t>(pixelsPerPack / margin, rows);
        size_t r = 0;
        if (packRows == 0)
        {
            if (!pack(main, margin, margin, 0, 0))
                status = iSTATUS_FAILED;
        }
        else
        {
            for (; r + packRows <= rows && status == 0 && !cancelled(); r += packRows)
            {
                ++m_log.marginPacks;
                if (!pack(main, margin, margin, r, packRows))
                    status = iSTATUS_FAILED;
            }
            if (r < rows && status == 0 && !cancelled())
            {
                ++m_log.marginPacks;
                if (!pack(main, margin, margin, r, rows - r))
                    status = iSTATUS_FAILED;
            }
        }
    }
    // err is touched on failure alone, so a good run does not wipe out an earlier error. A
    // cancelled run arrives here with status 0 and part of its rows undone.
    if (status != 0)
        err = status;
    return status;
}

void OpenCLManager::generateKernelLocalSize(uint32_t width, uint32_t height, size_t* localX, size_t* localY)
{
    const int mode = RV_UI_GetCalcMode();
    void* queue = mode == RV_CALCMODE_OCL_GPU ? gpu_queue : cpu_queue;
    size_t item0 = 1, item1 = 1, group = 1;
    // The result is ignored on purpose of the presets: after a failed query the limits are still
    // at least 1, and the search below simply finds a smaller group.
    deviceLimits((cl_command_queue)queue, mode, &item0, &item1, &group);
    size_t bestX = 1, bestY = 1;
    if (item1 != 0 && group != 0)
    {
        // Looks for the largest x * y where x divides the width and y the height. For 12 x 8 with
        // item limits 8 and 8 and a group limit of 16 it moves from 6 x 1 over 6 x 2 to 4 x 4; 2 x
        // 8 has the same area and does not replace it, because the comparison is strict.
        for (size_t y = 1; y <= item1 && y <= group; ++y)
        {
            if (height % y != 0)
                continue;
            for (size_t x = 1; x <= item0 && x * y <= group; ++x)
                if (width % x == 0 && x * y > bestX * bestY)
                {
                    bestX = x;
                    bestY = y;
                }
        }
    }
    *localX = bestX;
    *localY = bestY;
}

// Enqueues all rows as one piece. It neither waits nor looks for a cancel nor reports progress, so
// the caller has to finish the queue before it uses the result.
bool OpenCLManager::partitionNoneKernel(void* kernel, uint32_t firstRow, uint32_t width, uint32_t rows, void* queue)
{
    size_t lx = 1, ly = 1;
    generateKernelLocalSize(width, rows, &lx, &ly);
    const size_t offset[2] = {0, firstRow};
    const size_t global[2] = {width, rows};
    const size_t local[2] = {lx, ly};
    cl_int e = CL_SUCCESS;
    if (!injected("clEnqueueNDRangeKernel", &e))
        e = clEnqueueNDRangeKernel((cl_command_queue)queue, (cl_kernel)kernel, 2, offset, global, local, 0, nullptr,
                                   nullptr);
    return checkErr(e, "clEnqueueNDRangeKernel");
}

bool OpenCLManager::partitionTileKernel(void* kernel, uint32_t width, uint32_t height, uint32_t pixelsPerPack,
                                        void* queue)
{
    size_t lx = 1, ly = 1;
    generateKernelLocalSize(width, height, &lx, &ly);
    const size_t limit = width ? pixelsPerPack / width : 0;
    size_t tile = 0;
    // Searches for the tallest tile that is a multiple of the local height, divides the image
    // height and stays below the pack limit. With width 1024, 8192 pixels per pack, ly 2 and
    // height 100 the limit is 8 rows; 2 and 4 fit, 6 does not divide 100, so the tile is 4.
    for (size_t t = ly; t < limit; t += ly)
        if (height % t == 0)
            tile = t;
    // No tile fitted, so one local height is used, which also divides the image height. The tile
    // may then hold more pixels than pixelsPerPack.
    if (tile == 0)
        tile = ly;
    bool ok = false;
    for (size_t y = 0; y < height; y += tile)
    {
        const size_t offset[2] = {0, y};
        const size_t global[2] = {width, std::min<size_t>(tile, height - y)};
        const size_t local[2] = {lx, ly};
        cl_int e = CL_SUCCESS;
        if (!injected("clEnqueueNDRangeKernel", &e))
            e = clEnqueueNDRangeKernel((cl_command_queue)queue, (cl_kernel)kernel, 2, offset, global, local, 0,
                                       nullptr, nullptr);
        ok = checkErr(e, "clEnqueueNDRangeKernel");
    }
    return ok;
}

// ------------------------------------------------------------------ device chain

void OpenCLManager::releaseChain()
{
    // Empty slots are skipped, so a call without a chain merely resets the fields.
    for (int i = 0; i < 2; ++i)
    {
        if (chain_buffers[i])
            checkErr(clReleaseMemObject((cl_mem)chain_buffers[i]), "clReleaseMemObject");
        chain_buffers[i] = nullptr;
        m_chainBytes[i] = 0;
    }
    // The next chain starts with buffer 0 as input again. The stored mode and sizes are left as
    // they are, since they count only while an image is held.
    chain_input = 0;
    chain_output = 1;
    m_bChainHoldsImage = false;
}

// Ends the chain and tries to save its image for the CPU run. True means the image now lies in the
// destination and has to be taken as input from there; with false the caller's source stands.
// Either way no chain is left afterwards.
bool OpenCLManager::settleChain(uint16_t* destination, uint32_t width, uint32_t height, uint32_t sourcePixelSize,
                                uint32_t destinationPixelSize)
{
    if (!m_bChainHoldsImage)
    {
        // Buffers of a chain that never got its image (its first run failed) go as well.
        if (chain_buffers[0] || chain_buffers[1])
            releaseChain();
        return false;
    }
    // The chain's image is read only into a destination of its shape.
    bool pulled = false;
    // Chosen by the mode the chain was built in, not the current one, because the buffers belong
    // to that mode's context.
    void* queue = m_iChainMode == RV_CALCMODE_OCL_GPU ? gpu_queue : cpu_queue;
    // Both pixel sizes must equal that of the held image: the destination has to have room for it,
    // and the next run must read it in that format. A 6-byte image is therefore not put into a
    // 2-byte destination.
    if (destination && queue && width == m_uiChainWidth && height == m_uiChainHeight &&
        sourcePixelSize == m_uiChainPixelSize && destinationPixelSize == m_uiChainPixelSize)
    {
        const uint64_t bytes = bytesOf(width, height, m_uiChainPixelSize);
        cl_int e = CL_SUCCESS;
        // The read blocks, so the image has fully arrived before releaseChain frees the buffer. It
        // comes from chain_input because each run swaps the two indices once its result is ready.
        if (!injected("clEnqueueReadBuffer", &e))
            e = clEnqueueReadBuffer((cl_command_queue)queue, (cl_mem)chain_buffers[chain_input], CL_TRUE, 0,
                                    (size_t)bytes, destination, 0, nullptr, nullptr);
        pulled = checkErr(e, "clEnqueueReadBuffer");
        if (pulled)
            ++m_log.readbacks;
    }
    else
    {
        RV_Diag(RV_DIAG_WARNING, "OpenCL chain ended by a request of another image size; its image is dropped\n");
    }
    releaseChain();
    return pulled;
}

// Runs a kernel over the full image. In a chain the first run uploads, the runs between leave
// their result on the device and swap the two buffers, and the last one reads back. False means
// the CPU has to do this step, and *fromDestination then says whether its input is in the
// destination instead of the source.
bool OpenCLManager::runWholeImageOnDevice(const char* kernelName, uint32_t width, uint32_t height,
                                          const uint16_t* source, uint16_t* destination, uint32_t sourcePixelSize,
                                          uint32_t destinationPixelSize, RV_Params* params, int progressCategory,
                                          float progressStart, float progressRange, bool firstInChain,
                                          bool lastInChain, bool* fromDestination)
{
    *fromDestination = false;
    const int mode = RV_UI_GetCalcMode();
    cl_context context = (cl_context)(mode == RV_CALCMODE_OCL_GPU ? gpu_context : cpu_context);
    cl_command_queue queue = (cl_command_queue)(mode == RV_CALCMODE_OCL_GPU ? gpu_queue : cpu_queue);
    cl_program program = (cl_program)(mode == RV_CALCMODE_OCL_GPU ? gpu_program : cpu_program);
    if (!context || !queue || !program || !source || !destination)
    {
        // Not initialised (or no buffers): the CPU run takes over, with the chain's image.
        *fromDestination = settleChain(destination, width, height, sourcePixelSize, destinationPixelSize);
        return false;
    }
    const uint64_t inBytes = bytesOf(height, width, sourcePixelSize);
    const uint64_t outBytes = bytesOf(height, width, destinationPixelSize);

    // A chain continues on the device only with its image there, from this
    // mode, in buffers of this run's sizes; otherwise this run starts anew
    // from the caller's source (after bringing a held image over).
    bool upload = firstInChain || !m_bChainHoldsImage;
    // Checked before anything is changed, so that a mismatch can still save the held image. A
    // missing output buffer is no obstacle, as it is created further down in the right size.
    if (!upload && (m_iChainMode != mode || width != m_uiChainWidth || height != m_uiChainHeight ||
                    sourcePixelSize != m_uiChainPixelSize || m_chainBytes[chain_input] < inBytes ||
                    (chain_buffers[chain_output] && m_chainBytes[chain_output] < outBytes)))
    {
        *fromDestination = settleChain(destination, width, height, sourcePixelSize, destinationPixelSize);
        return false;
    }
    if (upload)
    {
        // Buffers of the other mode belong to another context and cannot be used here, so that
        // chain is dropped whole.
        if (m_bChainHoldsImage && m_iChainMode != mode)
            releaseChain();
        // A new first run discards the image held so far, since its input comes from the caller's
        // source. Buffers that are large enough are kept and filled again, which spares an
        // allocation.
        m_bChainHoldsImage = false;
        for (int i = 0; i < 2; ++i)
        {
            const uint64_t need = i == chain_input ? inBytes : outBytes;
            if (chain_buffers[i] && (m_chainBytes[i] < need || m_iChainMode != mode))
            {
                checkErr(clReleaseMemObject((cl_mem)chain_buffers[i]), "clReleaseMemObject");
                chain_buffers[i] = nullptr;
                m_chainBytes[i] = 0;
            }
        }
    }
    // Set only after the comparisons above, which need the mode of the previous run.
    m_iChainMode = mode;

    int status = 0;
    auto createBuffer = [&](cl_mem_flags flags, uint64_t bytes, cl_mem* out) {
        cl_int e = CL_SUCCESS;
        *out = nullptr;
        if (!injected("clCreateBuffer", &e))
            *out = clCreateBuffer(context, flags, (size_t)bytes, nullptr, &e);
        if (!checkErr(e, "clCreateBuffer") || !*out)
        {
            // A null buffer without an error code is counted as a failed allocation, so the run
            // cannot go on with it and ends with -1.
            status = runStatus(e == CL_SUCCESS ? CL_MEM_OBJECT_ALLOCATION_FAILURE : e);
            return false;
        }
        return true;
    };
    // Keeps the first failure: once status is set, later errors are neither logged nor allowed to
    // replace it. The return value tells whether the run as a whole is still good.
    auto step = [&](cl_int e, const char* label) {
        if (status == 0 && !checkErr(e, label))
            status = runStatus(e);
        return status == 0;
    };

    const int in = chain_input, out = chain_output;
    // Both buffers are created for reading and writing, because the output of one run is the input
    // of the next.
    for (int i : {in, out})
        if (!chain_buffers[i] && status == 0)
        {
            cl_mem buffer = nullptr;
            const uint64_t bytes = i == in ? inBytes : outBytes;
            if (createBuffer(CL_MEM_READ_WRITE, bytes, &buffer))
            {
                chain_buffers[i] = buffer;
                m_chainBytes[i] = bytes;
            }
        }
    cl_mem block = nullptr;
    if (status == 0)
        createBuffer(CL_MEM_READ_ONLY, PARAMS_BYTES, &block);

    cl_int e = CL_SUCCESS;
    if (status == 0 && upload)
    {
        // The write does not block, so source has to stay unchanged until the queue has been
        // finished. The same holds for params in the next write.
        if (!injected("clEnqueueWriteBuffer", &e))
            e = clEnqueueWriteBuffer(queue, (cl_mem)chain_buffers[in], CL_FALSE, 0, (size_t)inBytes, source, 0,
                                     nullptr, nullptr);
        if (step(e, "clEnqueueWriteBuffer"))
            ++m_log.uploads;
    }
    if (status == 0)
    {
        if (!injected("clEnqueueWriteBuffer", &e))
            e = clEnqueueWriteBuffer(queue, block, CL_FALSE, 0, PARAMS_BYTES, params, 0, nullptr, nullptr);
        step(e, "clEnqueueWriteBuffer");
    }
    cl_kernel kernel = nullptr;
    if (status == 0)
    {
        if (!injected("clCreateKernel", &e))
            kernel = clCreateKernel(program, kernelName, &e);
        step(e, "clCreateKernel");
    }
    if (status == 0)
    {
        // The argument order is fixed by the kernels: width, height, input, output, parameter
        // block. clSetKernelArg copies each value, so these locals need not outlive the block.
        const cl_uint w = width, h = height;
        cl_mem inBuffer = (cl_mem)chain_buffers[in], outBuffer = (cl_mem)chain_buffers[out];
        step(clSetKernelArg(kernel, 0, sizeof(w), &w), "clSetKernelArg");
        step(clSetKernelArg(kernel, 1, sizeof(h), &h), "clSetKernelArg");
        step(clSetKernelArg(kernel, 2, sizeof(cl_mem), &inBuffer), "clSetKernelArg");
        step(clSetKernelArg(kernel, 3, sizeof(cl_mem), &outBuffer), "clSetKernelArg");
        step(clSetKernelArg(kernel, 4, sizeof(cl_mem), &block), "clSetKernelArg");
    }
    if (status == 0)
        status = partitionLineKernel(kernel, 0, width, height, RV_UI_getMaxPixelPerKernel(kernelName, params), queue,
                                     progressCategory, progressStart, progressRange);
    // After a cancel the image is incomplete, so it is not read back. The status is still 0 and
    // the run returns true with the destination unchanged.
    if (status == 0 && lastInChain && RV_UI_GetIsCalculatingCancelRequest() != 1)
    {
        if (!injected("clEnqueueReadBuffer", &e))
            e = clEnqueueReadBuffer(queue, (cl_mem)chain_buffers[out], CL_FALSE, 0, (size_t)outBytes, destination, 0,
                                    nullptr, nullptr);
        if (step(e, "clEnqueueReadBuffer"))
            ++m_log.readbacks;
    }
    checkErr(clFlush(queue), "clFlush");
    e = CL_SUCCESS;
    // Completes the non-blocking read above, so the destination may be used only after this. It
    // also has to precede the releases, and its own failure makes the run fail.
    if (!injected("clFinish", &e))
        e = clFinish(queue);
    step(e, "clFinish");
    if (kernel)
        checkErr(clReleaseKernel(kernel), "clReleaseKernel");
    if (block)
        checkErr(clReleaseMemObject(block), "clReleaseMemObject");

    if (status != 0)
    {
        // Failure leaves the caller's source as the valid input if this run had uploaded it. In a
        // continued chain the input exists on the device alone, so it has to be fetched.
        err = status;
        // The chain's image (this run's input) goes to the destination for the CPU run.
        if (!upload)
        {
            *fromDestination = settleChain(destination, width, height, sourcePixelSize, destinationPixelSize);
        }
        else
            releaseChain();
        return false;
    }
    if (lastInChain)
    {
        releaseChain();
    }
    else
    {
        // This run's output becomes the next run's input: 0 and 1 turn into 1 and 0, and back
        // again after the run that follows.
        chain_input = (chain_input + 1) % 2;
        chain_output = (chain_output + 1) % 2;
        m_bChainHoldsImage = true;
        m_uiChainWidth = width;
        m_uiChainHeight = height;
        // The held image is this run's result, so its pixel size is that of the destination.
        m_uiChainPixelSize = destinationPixelSize;
    }
    return true;
}

// ------------------------------------------------------------------ stripes

bool OpenCLManager::runStripesOnDevice(const char* kernelName, uint32_t width, uint32_t height,
                                       const uint16_t* source, uint16_t* destination, uint32_t sourcePixelSize,
                                       uint32_t destinationPixelSize, RV_Params* params, int kernelHeight,
                                       int progressCategory, float progressStart, float progressRange)
{
    m_log.stripes.clear();
    const int mode = RV_UI_GetCalcMode();
    cl_context context = (cl_context)(mode == RV_CALCMODE_OCL_GPU ? gpu_context : cpu_context);
    cl_command_queue queue = (cl_command_queue)(mode == RV_CALCMODE_OCL_GPU ? gpu_queue : cpu_queue);
    cl_program program = (cl_program)(mode == RV_CALCMODE_OCL_GPU ? gpu_program : cpu_program);
    if (!context || !queue || !program || !source || !destination || width == 0 || height == 0)
        return false;
    // At least one neighbour row is kept above and below each stripe, even for a kernel that
    // reports no height.
    const uint32_t h = (uint32_t)std::max(1, kernelHeight);
    const uint32_t stripe = RV_KERNELSTRIPE_HEIGHT;
    const uint64_t imageBytes = bytesOf(height, width, destinationPixelSize);
    // The result is assembled here and copied once all stripes are done. A failed run thus leaves
    // the destination as it was, and should source and destination be the same memory, later
    // stripes still read unprocessed rows.
    auto* scratch = static_cast<uint8_t*>(RV_UpdateBuffer((size_t)imageBytes));
    if (!scratch)
    {
        err = iSTATUS_NOMEM;
        return false;
    }
    // Room for a middle stripe with h neighbour rows on both sides; the first and last stripes use
    // less of it. The same buffers serve all stripes.
    const uint64_t bufferRows = 2 * (uint64_t)h + stripe;
    const uint64_t rowIn = (uint64_t)width * sourcePixelSize;
    const uint64_t rowOut = (uint64_t)width * destinationPixelSize;

    int status = 0;
    auto createBuffer = [&](cl_mem_flags flags, uint64_t bytes) -> cl_mem {
        cl_int e = CL_SUCCESS;
        cl_mem buffer = nullptr;
        // After one failure the remaining requests return null at once, so the three calls below
        // need no checks between them.
        if (status != 0)
            return nullptr;
        if (!injected("clCreateBuffer", &e))
            buffer = clCreateBuffer(context, flags, (size_t)bytes, nullptr, &e);
        if (!checkErr(e, "clCreateBuffer") || !buffer)
            status = runStatus(e == CL_SUCCESS ? CL_MEM_OBJECT_ALLOCATION_FAILURE : e);
        return buffer;
    };
    auto step = [&](cl_int e, const char* label) {
        if (status == 0 && !checkErr(e, label))
            status = runStatus(e);
        return status == 0;
    };
    cl_mem in = createBuffer(CL_MEM_READ_ONLY, rowIn * bufferRows);
    cl_mem out = createBuffer(CL_MEM_WRITE_ONLY, rowOut * bufferRows);
    cl_mem block = createBuffer(CL_MEM_READ_ONLY, PARAMS_BYTES);
    cl_kernel kernel = nullptr;
    cl_int e = CL_SUCCESS;
    if (status == 0)
    {
        if (!injected("clCreateKernel", &e))
            kernel = clCreateKernel(program, kernelName, &e);
        step(e, "clCreateKernel");
    }
    const uint32_t pixelsPerPack = RV_UI_getMaxPixelPerKernel(kernelName, params);
    // The product is formed in 64 bits so that it cannot wrap before it reaches the height.
    for (uint32_t k = 0; status == 0 && (uint64_t)stripe * k < height; ++k)
    {
        // With stripes of 100 rows, h 10 and height 250, stripe 0 buffers rows 0 to 109. Stripe 1
        // buffers 120 rows from row 90 and computes 100 from buffer row 10. Stripe 2 buffers the
        // last 60 rows from row 190 and computes 50. Since the values are unsigned, h must not
        // exceed the stripe height.
        const uint32_t first = stripe * k;
        const uint32_t rows = std::min(stripe, height - first);
        const uint32_t s = k == 0 ? 0 : first - h;
        const uint32_t offsetRow = k == 0 ? 0 : h;
        const uint32_t wanted = k == 0 ? stripe + h : (uint32_t)bufferRows;
        const uint32_t buffered = std::min(wanted, height - s);
        m_log.stripes.push_back(SOpenCLStripe{s, buffered, offsetRow, rows, first});

        // Gives the kernel the image row of the buffer's first row. It is written to the caller's
        // block and sent without blocking, so the previous stripe must be finished before it
        // changes; the clFinish at the end of the loop sees to that.
        params->y_offset = (int32_t)s;
        if (!injected("clEnqueueWriteBuffer", &e))
            e = clEnqueueWriteBuffer(queue, in, CL_FALSE, 0, (size_t)(rowIn * buffered),
                                     reinterpret_cast<const uint8_t*>(source) + rowIn * s, 0, nullptr, nullptr);
        if (step(e, "clEnqueueWriteBuffer"))
            ++m_log.uploads;
        if (status == 0)
        {
            if (!injected("clEnqueueWriteBuffer", &e))
                e = clEnqueueWriteBuffer(queue, block, CL_FALSE, 0, PARAMS_BYTES, params, 0, nullptr, nullptr);
            step(e, "clEnqueueWriteBuffer");
        }
        if (status == 0)
        {
            // The kernel is told the number of buffered rows as its height, so its border handling
            // applies to the buffer and cannot reach past the rows uploaded.
            const cl_uint w = width, r = buffered;
            step(clSetKernelArg(kernel, 0, sizeof(w), &w), "clSetKernelArg");
            step(clSetKernelArg(kernel, 1, sizeof(r), &r), "clSetKernelArg");
            step(clSetKernelArg(kernel, 2, sizeof(cl_mem), &in), "clSetKernelArg");
            step(clSetKernelArg(kernel, 3, sizeof(cl_mem), &out), "clSetKernelArg");
            step(clSetKernelArg(kernel, 4, sizeof(cl_mem), &block), "clSetKernelArg");
        }
        // Only the stripe's own rows are computed; the neighbour rows around them are input alone.
        // Category -1 keeps the packs from sending messages, as the loop reports once per stripe.
        if (status == 0)
            status = partitionLineKernel(kernel, offsetRow, width, rows, pixelsPerPack, queue, -1, 0.0f, 0.0f);
        if (status == 0 && RV_UI_GetIsCalculatingCancelRequest() != 1)
        {
            // Skips the neighbour rows at the top of the output buffer and puts the stripe's rows
            // at their place in the full image.
            if (!injected("clEnqueueReadBuffer", &e))
                e = clEnqueueReadBuffer(queue, out, CL_FALSE, (size_t)(rowOut * offsetRow), (size_t)(rowOut * rows),
                                        scratch + rowOut * first, 0, nullptr, nullptr);
            step(e, "clEnqueueReadBuffer");
        }
        checkErr(clFlush(queue), "clFlush");
        if (!injected("clFinish", &e))
            e = clFinish(queue);
        step(e, "clFinish");
        const float p = (float)((double)stripe * (k + 1) * progressRange / height) + progressStart;
        if (progressCategory >= 0)
            HDRProgressThread::AddMessage((unsigned int)progressCategory, p);
        RV_UI_SetGlobalCalculationProgress(p);
    }
    // The block belongs to the caller, who may pass it on to a run over the whole image, where row
    // 0 is the first row. It is reset after a failure too.
    params->y_offset = 0;
    if (status == 0)
    {
        // Counted as one readback although each stripe was read separately.
        std::memcpy(destination, scratch, (size_t)imageBytes);
        ++m_log.readbacks;
    }
    if (kernel)
        checkErr(clReleaseKernel(kernel), "clReleaseKernel");
    for (cl_mem buffer : {in, out, block})
        if (buffer)
            checkErr(clReleaseMemObject(buffer), "clReleaseMemObject");
    if (status != 0)
        err = status;
    return status == 0;
}

// ------------------------------------------------------------------ speed table

int OpenCLManager::checkKernelSpeed(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                                    uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                                    RV_Params* params, bool firstInChain, bool lastInChain, double copyTime)
{
    RV_UI_SetShowExexcuteKernelOutput(0);
    // Forces the first run onto the CPU. The 0 further down lifts this, so the second run follows
    // the mode that is set, and t1 and t2 compare the two ways.
    RV_UI_SetCalcForceMode(RV_CALCMODE_CPU);
    RV_UI_SetTime();
    executeKernel(kernel, width, height, source, destination, sourcePixelSize, destinationPixelSize, params, -1,
                  0.0f, 0.0f, firstInChain, lastInChain);
    const double t1 = RV_UI_GetTimeDifference();
    RV_UI_SetCalcForceMode(0);
    RV_UI_SetTime();
    executeKernel(kernel, width, height, source, destination, sourcePixelSize, destinationPixelSize, params, -1,
                  0.0f, 0.0f, firstInChain, lastInChain);
    const double t2 = RV_UI_GetTimeDifference();
    int answer = 0;
    // Choosing the CPU inside a chain costs a transfer, so copyTime is added to its side, and it
    // has to win by more than 2 percent. With t1 90 and t2 100, a copy time of 5 gives 0.95 and
    // picks the CPU, while 10 gives 1.0 and does not. A t2 of 0 is never divided by and leaves the
    // kernel on the device.
    if (t2 > 0.0 && (t1 + copyTime) / t2 < 0.98)
    {
        RV_Diag(RV_DIAG_TIMING, "%s --> CPU: %g vs GPU: %g\n", kernel, t1, t2);
        answer = 1;
    }
    else
    {
        RV_Diag(RV_DIAG_TIMING, "%s --> GPU: %g vs CPU: %g\n", kernel, t2, t1);
    }
    RV_UI_SetShowExexcuteKernelOutput(1);
    return answer;
}

// Fills the force-CPU flags by timing each kernel both ways on a random image. The copy time has
// to be measured first, because the comparisons of the chained kernels use it.
void OpenCLManager::compareKernelSpeeds()
{
    RV_Diag(RV_DIAG_TIMING, "%s\nChecking kernel specific execution speeds\n", pcSEPARATOR);
    const uint32_t size = 1730;
    // 2992900 pixels; with three 16-bit channels each of the two images takes 17957400 bytes.
    const size_t pixels = (size_t)size * size;
    std::vector<uint16_t> source, destination;
    try
    {
        source.resize(pixels * 3);
        destination.resize(pixels * 3);
    }
    catch (const std::bad_alloc&)
    {
        // Without the test images nothing is measured and the flags keep their present values.
        return;
    }
    for (uint16_t& v : source)
        v = (uint16_t)(std::rand() % 32767);

    RV_Params block;
    // Fields not set below must read as 0, and a plain local struct would hold arbitrary bytes
    // that then go to the device.
    std::memset(&block, 0, sizeof(block));
    RV_UI_GetLuminanzConvRGB(&block.lumr, &block.lumg, &block.lumb);
    block.lummin = 0.1f;
    block.lummax = 0.9f;
    block.previewscalingfactor = 1.0f;
    block.kernel_exponent = RV_UI_GetKernelExponent();
    block.loopstep = RV_UI_GetLoopstep();
    // Each test gets its own copy, because the runs take the block by non-const pointer and may
    // change it, as the striped run does with y_offset.
    auto fresh = [&block] {
        RV_Params b = block;
        b.p[0][0] = 0.5f;  // the test values: the first two sliders half way
        b.p[1][0] = 0.5f;
        for (int i = 0; i < 6; ++i)  // and a flat curve at full effect where a curve is read
        {
            b.p[2][2 * i] = b.p[1][2 * i] = 0.2f * (float)i;
            b.p[2][2 * i + 1] = 1.0f;
        }
        return b;
    };

    RV_Diag(RV_DIAG_TIMING, "Calulating GPU buffer copy time ...\n");
    RV_Params test = fresh();
    // This run is not timed, so that one-time costs of a first call do not end up in the copy
    // time.
    executeKernel("RV_calcPixelNegative", size, size, source.data(), destination.data(), 6, 6, &test, -1, 0.0f, 0.0f,
                  true, true);
    RV_UI_SetCalcForceMode(0);
    RV_UI_SetTime();
    executeKernel("RV_calcPixelNegative", size, size, source.data(), destination.data(), 6, 6, &test, -1, 0.0f, 0.0f,
                  true, true);
    const double ta = RV_UI_GetTimeDifference();
    // Also untimed: it is first but not last in its chain, so its result stays on the device for
    // the timed run that follows, which then neither uploads nor reads back.
    executeKernel("RV_calcPixelNegative", size, size, source.data(), destination.data(), 6, 6, &test, -1, 0.0f, 0.0f,
                  true, false);
    RV_UI_SetTime();
    executeKernel("RV_calcPixelNegative", size, size, source.data(), destination.data(), 6, 6, &test, -1, 0.0f, 0.0f,
                  false, false);
    const double tb = RV_UI_GetTimeDifference();
    // The first timing includes upload and readback and the second neither, so the difference is
    // the cost of both: 40 against 25 gives 15.
    const double copy = ta - tb;
    RV_Diag(RV_DIAG_TIMING, "Time with Buffercopy: %g\nTime without Buffercopy: %g\nTime Buffercopy: %g\n", ta, tb,
            copy);

    static const char* const chained[] = {
        "RV_calcPixelReExposePicture", "RV_calcPixelSyntheticExposePicture", "RV_calcPixelmanualbwpoint",
        "RV_calcPixelBasicTools", "RV_calcPixelColorTint", "RV_calcPixelNegative", "RV_calcPixelGreyscale",
        "RV_calcPixelColorSolarize", "RV_calcPixelGammaColor", "RV_calcPixelColorIntensity",
        "RV_calcPixelColorTemperature", "RV_calcPixelColorBalance", "RV_calcPixelWhitebalance",
        "RV_calcPixelGradationLagrange", "RV_calcPixelUnderWater", "RV_calcPixelDeNoiseMedian",
        "RV_calcPixelDeNoiseAverage", "RV_calcPixelSepia", "RV_calcPixelPosterize", "RV_calcPixelSharpen",
        "RV_calcPixelLocalWhitebalance", "RV_calcPixelLightShadow", "RV_calcPixelColorLightShadow", "RV_calcPixelHSL",
        "RV_calcPixelVignette", "RV_calcPixelLensCorrection", "RV_calcPixelAirbag", "RV_calcPixelWaveDistort",
        "RV_calcPixelColorPalette", "RV_calcPixelBleachBypass", "RV_calcPixelColorSpaceConversion"};
    // These write 2 bytes per pixel instead of 6. They are timed as complete runs, first and last
    // at once, so their transfers are already in the device time and the copy time passed is 0.
    static const char* const weights[] = {
        "RV_calcPixelHDRaverage",    "RV_calcPixelFastHDRentropy",   "RV_calcPixelFastHDRmaxentropy",
        "RV_calcPixelFastHDRrgrbgb", "RV_calcPixelFastHDRdistance",  "RV_calcPixelHDRlumentropy",
        "RV_calcPixelHDRlumrgb",     "RV_calcPixelHDRlinear",        "RV_calcPixelHDRquadriclinear",
        "RV_calcPixelHDRsatlig",     "RV_calcPixelFastHDRabsdist",   "RV_calcPixelFastHDRrgbabsdist"};
    auto flagOf = [](const char* kernel) -> uint32_t* {
        // The flag's name differs from the kernel's in one capital letter, so a plain prefix would
        // not find it.
        const std::string key = std::strcmp(kernel, "RV_calcPixelLocalWhitebalance") == 0
                                    ? std::string("forceCPU_RV_calcPixelLocalWhiteBalance")
                                    : std::string("forceCPU_") + kernel;
        for (const SFlag& f : s_flags)
            if (key == f.key)
                return f.flag;
        return nullptr;
    };
    for (const char* kernel : chained)
    {
        RV_Params b = fresh();
        // A kernel without a row in the table is not run at all, as there would be no place for
        // the answer.
        if (uint32_t* flag = flagOf(kernel))
            *flag = (uint32_t)checkKernelSpeed(kernel, size, size, source.data(), destination.data(), 6, 6, &b, false,
                                               false, copy);
    }
    // The chain runs above leave nothing on the device.
    releaseChain();
    for (const char* kernel : weights)
    {
        RV_Params b = fresh();
        if (uint32_t* flag = flagOf(kernel))
            *flag = (uint32_t)checkKernelSpeed(kernel, size, size, source.data(), destination.data(), 6, 2, &b, true,
                                               true, 0.0);
    }
    // Not measured: the flag is cleared, so the speed table does not hold this kernel back from
    // the device.
    forceCPU_RV_calcPixelHDRloglinear = 0;
    {
        RV_Params b = fresh();
        // One measurement sets two flags. The image is cut to 500 x 500, a corner of the buffers
        // above being enough to hold it.
        forceCPU_RV_calcPixelDeNoiseHD = forceCPU_RV_calcPixelHDSharpen = (uint32_t)checkKernelSpeed(
            "RV_calcPixelDeNoiseHD", 500, 500, source.data(), destination.data(), 6, 6, &b, false, false, copy);
        b = fresh();
        forceCPU_RV_calcPixelDeNoiseLumHD = forceCPU_RV_calcPixelHDLumSharpen = (uint32_t)checkKernelSpeed(
            "RV_calcPixelDeNoiseLumHD", 500, 500, source.data(), destination.data(), 6, 6, &b, false, false, copy);
    }
    releaseChain();
}

QString OpenCLManager::KernelSettingsFile()
{
    // The file name is appended directly, so the folder text has to bring its own closing
    // separator.
    return HDRFolders::UserDataFolder() + QStringLiteral("kernel.ini");
}

// Loads the flags and counts the load. False means there is no usable table, either because the
// file is missing or because it has been loaded too often, and the speeds have to be measured
// again.
bool OpenCLManager::kernelSpeedFromSettings()
{
    const QString path = KernelSettingsFile();
    if (!QFileInfo::exists(path))
        return false;
    uint32_t counter = 0;
    {
        // The block closes this object before the file is written anew below.
        const QSettings ini(path, QSettings::IniFormat);
        counter = ini.value(QLatin1String(pcLOAD_COUNTER_KEY), 0).toUInt() + 1;
        forceCPU_RV_loaded = counter;
        if (counter > uiMAX_LOADS)
        {
            // With the counter back at 0, the next saved table starts its count afresh. The flags
            // are not read in this case.
            forceCPU_RV_loaded = 0;
            return false;
        }
        // A key that is missing, for example after a new kernel joined the table, reads as 0 and
        // so does not force the CPU.
        for (const SFlag& f : s_flags)
            *f.flag = ini.value(QLatin1String(f.key), 0).toUInt();
    }
    // Stores the raised counter; without this the file would never reach its limit. A failed write
    // is logged there and does not matter here, since the flags are already loaded.
    kernelSpeedToSettings();
    return true;
}

bool OpenCLManager::kernelSpeedToSettings()
{
    // Written by hand so that the keys keep the order of the table.
    QByteArray text;
    // The lines have no section header, and QSettings finds such keys under their plain names when
    // the file is read.
    text += QByteArray(pcLOAD_COUNTER_KEY) + '=' + QByteArray::number(forceCPU_RV_loaded) + '\n';
    for (const SFlag& f : s_flags)
        text += QByteArray(f.key) + '=' + QByteArray::number(*f.flag) + '\n';
    // On a first start the folder may not exist yet, and the write below needs it.
    QDir().mkpath(HDRFolders::UserDataFolder());
    const HDRSafeFile::SResult written = HDRSafeFile::WriteBytes(KernelSettingsFile(), text);
    if (!written)
    {
        RV_Diag(RV_DIAG_WARNING, "kernel.ini could not be written: %s\n",
                qPrintable(HDRSafeFile::ReasonText(written.iError)));
        return false;
    }
    return true;
}
