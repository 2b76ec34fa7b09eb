// The kernel manager's OpenCL back end on a real OpenCL device (PoCL on the
// processor in CI): device kernels against the CPU operators, the device
// chain, stripes with halo rows, the right-margin pass, the device budget,
// the CPU fallback after device failures and "kernel.ini".
#define CL_TARGET_OPENCL_VERSION 120
#include "model/opencllibrary.h"

#include "model/openclmanager.h"

#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using hdrtest::Image;

// True when the first platform has a processor device (mode 2's device).
bool hasOpenCLCpuDevice(std::string* why)
{
    cl_platform_id platform = nullptr;
    cl_uint count = 0;
    // One entry is asked for, so this yields the first platform, while count receives the number
    // of platforms there are.
    if (clGetPlatformIDs(1, &platform, &count) != CL_SUCCESS || count == 0)
    {
        *why = "no OpenCL platform is installed";
        return false;
    }
    cl_device_id device = nullptr;
    // A platform without a processor device answers with an error code, not with an empty list, so
    // both the status and the count are tested.
    if (clGetDeviceIDs(platform, CL_DEVICE_TYPE_CPU, 1, &device, &count) != CL_SUCCESS || count == 0)
    {
        *why = "the first OpenCL platform has no processor device";
        return false;
    }
    return true;
}

// Absent hardware is the only reason to skip.
#define HDR_SKIP_WITHOUT_OPENCL()                                                   \
    do                                                                              \
    {                                                                               \
        std::string why;                                                            \
        if (!hasOpenCLCpuDevice(&why))                                              \
            GTEST_SKIP() << "OpenCL device tests skipped: " << why;                 \
    } while (0)

bool anyLineContains(const hdrtest::DiagnosticsCapture& capture, const std::string& part)
{
    // Matches a part of a line, so a test can name the kernel and the route and leave out the
    // rest.
    for (const std::string& line : capture.texts())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// Mode 2 initialised once for the suite; every test starts from a device
// budget for mode 2, no budget for mode 3 and free mode choice.
class OpenCLBackendTest : public ::testing::Test
{
protected:
    // The budget has to be set before init, which answers -1 for a mode whose budget is 0. The
    // value found here is kept in s_budget, since tests change the global budget and SetUp has to
    // restore it.
    static void SetUpTestSuite()
    {
        std::string why;
        // Without a device the suite stays uninitialised, and the device tests skip themselves one
        // by one.
        if (!hasOpenCLCpuDevice(&why))
            return;
        hdrtest::DiagnosticsCapture quiet;
        OpenCLManager* manager = OpenCLManager::getInstance();
        ASSERT_EQ(manager->setMaxMemAllocSize(RV_CALCMODE_OCL_CPU), 0);
        s_budget = RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU);
        ASSERT_EQ(manager->init(RV_CALCMODE_OCL_CPU), 0);
    }
    static void TearDownTestSuite()
    {
        // The manager and the two budgets are global, so they are reset for the suites that follow
        // in the same process.
        OpenCLManager::destroy();
        RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_CPU, 0.0);
        RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_GPU, 0.0);
    }

    void SetUp() override
    {
        // These settings are process-wide; TearDown writes the saved values back.
        m_force = RV_UI_GetCalcForceMode();
        m_quality = RV_UI_GetCalculationQuality();
        m_panorama = RV_UI_GetPanoramaMode();
        m_output = RV_UI_GetShowExexcuteKernelOutput();
        RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_CPU, s_budget);
        RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_GPU, 0.0);
        RV_UI_SetCalcForceMode(0);
        RV_UI_SetCalculationQuality(0.5f);
        RV_UI_SetShowExexcuteKernelOutput(1);
        OpenCLManager::ClearFaults();
        // The pointer can be null when no manager exists, and then there is no log to clear.
        if (OpenCLManager* manager = OpenCLManager::getInstancePtr())
            manager->clearRunLog();

        // Zeroing first gives every slot that a test does not fill a defined value. The three
        // luminance weights set below add up to 1.
        std::memset(&m_block, 0, sizeof(m_block));
        m_block.loopstep = 1;
        m_block.lumr = 0.2125f;
        m_block.lumg = 0.7154f;
        m_block.lumb = 0.0721f;
        m_block.kernel_exponent = 4.0f;
        m_block.previewscalingfactor = 1.0f;
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so an injected fault or a device filter cannot
        // leak into the next test.
        OpenCLManager::ClearFaults();
        OpenCLManager::SetDeviceFilter(nullptr);
        RV_UI_SetCalcForceMode(m_force);
        RV_UI_SetCalculationQuality(m_quality);
        RV_UI_SetPanoramaMode(m_panorama);
        RV_UI_SetShowExexcuteKernelOutput(m_output);
    }

    static OpenCLManager* manager() { return OpenCLManager::getInstance(); }

    // Sharpen at strength s with a rising masking curve (y = 0.3 + 0.6 x), so
    // the device evaluates a real spline.
    RV_Params sharpenBlock(float strength) const
    {
        // Slot 0 takes the strength and slot 1 six curve points as x, y pairs from (0, 0.3) to (1,
        // 0.9). For i = 2 the pair is x = 0.4 and y = 0.54, which is 0.3 + 0.6 x 0.4.
        RV_Params b = m_block;
        b.p[0][0] = strength;
        for (int i = 0; i < 6; ++i)
        {
            b.p[1][2 * i] = 0.2f * (float)i;
            b.p[1][2 * i + 1] = 0.3f + 0.12f * (float)i;
        }
        return b;
    }

    // One run through the manager; the output written to `dst`.
    int run(const char* kernel, const Image& src, Image& dst, RV_Params block, bool first = true, bool last = true)
    {
        // The block comes by value, so whatever the manager writes into it stays in this call.
        // first and last mark the ends of a device chain; with both true the run stands alone.
        return manager()->executeKernel(kernel, (uint32_t)src.width, (uint32_t)src.height, src.data(), dst.data(), 6,
                                        6, &block, -1, 0.0f, 0.0f, first, last);
    }

    // The CPU operator's output for the same request.
    Image cpu(const char* kernel, const Image& src, RV_Params block)
    {
        // Forces the CPU route and restores the former mode afterwards, so a test can mix
        // reference and device runs. The operator works in place on a copy, and src stays as it
        // was.
        const int previous = RV_UI_GetCalcForceMode();
        RV_UI_SetCalcForceMode(RV_CALCMODE_CPU);
        Image out = src;
        run(kernel, src, out, block);
        RV_UI_SetCalcForceMode(previous);
        return out;
    }

    // Static because it is measured once in SetUpTestSuite and read by every test's SetUp; 0 means
    // that no device was found.
    static double s_budget;
    RV_Params m_block;

private:
    int m_force;
    float m_quality;
    unsigned int m_panorama, m_output;
};
double OpenCLBackendTest::s_budget = 0.0;

TEST_F(OpenCLBackendTest, DeviceKernelsEqualTheCpuOperatorsBitForBit)
{
    // GTEST_SKIP returns from the function it stands in, which is why this is a macro in each test
    // body and not a helper function.
    HDR_SKIP_WITHOUT_OPENCL();
    struct Case
    {
        const char* kernel;
        float strength;  // sharpen's slot 0
        int panorama;
        int width, height;
    };
    // 301 columns: local size 256 leaves a right margin of 45 columns.
    const Case cases[] = {
        {"RV_calcPixelNegative", 0.0f, 0, 301, 67},
        {"RV_calcPixelSharpen", 0.8f, 0, 301, 67},
        {"RV_calcPixelSharpen", 1.0f, 1, 301, 67},
        {"RV_calcPixelSharpen", 0.35f, 0, 256, 3},
        {"RV_calcPixelSharpen", 0.6f, 0, 1, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kernel) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.panorama ? " panorama" : ""));
        // Set before both runs, since the CPU reference and the device have to see the same mode.
        RV_UI_SetPanoramaMode((unsigned int)c.panorama);
        const Image src = hdrtest::makeTexture(c.width, c.height, 17u + (uint32_t)c.width);
        const RV_Params block = sharpenBlock(c.strength);
        const Image expected = cpu(c.kernel, src, block);
        // If the operator left the picture unchanged, a device run that merely copies would pass
        // as well, so the reference must differ from its source.
        ASSERT_NE(expected.pixels, src.pixels);

        manager()->clearRunLog();
        // The output starts with a constant unlike the expected picture, so pixels the device
        // never writes show up in the comparison.
        Image out = hdrtest::makeConstant(c.width, c.height, 1, 2, 3);
        hdrtest::DiagnosticsCapture capture;
        EXPECT_EQ(run(c.kernel, src, out, block), 0);
        // Equal pixels alone would not prove a device run, because a CPU fallback gives the same
        // picture. The printed route does.
        EXPECT_TRUE(anyLineContains(capture, std::string(c.kernel) + "/OCL_CPU/komplett"));
        EXPECT_EQ(manager()->runLog().uploads, 1);
        EXPECT_EQ(manager()->runLog().readbacks, 1);
        EXPECT_EQ(out.pixels, expected.pixels);
        // A run that is both first and last leaves no chain buffer behind.
        EXPECT_EQ(manager()->chain_buffers[0], nullptr);
        EXPECT_EQ(manager()->chain_buffers[1], nullptr);
    }
}

TEST_F(OpenCLBackendTest, RightMarginPassCoversTheColumnsBeyondTheLocalSize)
{
    HDR_SKIP_WITHOUT_OPENCL();
    const Image src = hdrtest::makeTexture(301, 40, 5);
    const RV_Params block = sharpenBlock(0.9f);
    const Image expected = cpu("RV_calcPixelSharpen", src, block);

    Image out = hdrtest::makeConstant(301, 40, 0, 0, 0);
    ASSERT_EQ(run("RV_calcPixelSharpen", src, out, block), 0);
    const SOpenCLRunLog& log = manager()->runLog();
    // With a local size of 1 the remainder below would be 0 for any width and there would be no
    // margin to test.
    ASSERT_GT(log.localSizeX, 1u);
    EXPECT_NE(301u % log.localSizeX, 0u);
    // Both the main pass and the margin pass must have been started, each at least once.
    EXPECT_GE(log.packs, 1);
    EXPECT_GE(log.marginPacks, 1);
    EXPECT_EQ(out.pixels, expected.pixels);  // the last columns included

    // A width that is a multiple of the local size needs no margin pass.
    manager()->clearRunLog();
    // 256 divides evenly by every power of two up to 256, so no columns are left over.
    const Image even = hdrtest::makeTexture(256, 8, 6);
    Image evenOut = even;
    ASSERT_EQ(run("RV_calcPixelNegative", even, evenOut, m_block), 0);
    EXPECT_EQ(manager()->runLog().marginPacks, 0);
}

TEST_F(OpenCLBackendTest, WholeImageChainWritesOnlyFirstAndReadsOnlyLast)
{
    HDR_SKIP_WITHOUT_OPENCL();
    const Image src = hdrtest::makeTexture(97, 53, 11);
    const RV_Params sharpen = sharpenBlock(0.7f);
    // The reference feeds each CPU result into the next operator, in the order of the chain below.
    Image expected = cpu("RV_calcPixelSharpen", src, sharpen);
    expected = cpu("RV_calcPixelNegative", expected, m_block);
    expected = cpu("RV_calcPixelSharpen", expected, sharpen);

    Image image = src;  // in place, as the post-processing pipeline runs
    // First but not last: the picture is uploaded and nothing is read back, so the host copy keeps
    // its old pixels.
    ASSERT_EQ(run("RV_calcPixelSharpen", image, image, sharpen, true, false), 0);
    EXPECT_EQ(image.pixels, src.pixels);  // the result stays on the device
    EXPECT_NE(manager()->chain_buffers[0], nullptr);
    // Neither first nor last: it takes its input from the device buffers, as the host pixels are
    // still the untouched source.
    ASSERT_EQ(run("RV_calcPixelNegative", image, image, m_block, false, false), 0);
    EXPECT_EQ(image.pixels, src.pixels);
    ASSERT_EQ(run("RV_calcPixelSharpen", image, image, sharpen, false, true), 0);

    // Three device runs share one upload and one read-back. The CPU runs above must not add to
    // these counts, since the log is not cleared in between.
    EXPECT_EQ(manager()->runLog().uploads, 1);
    EXPECT_EQ(manager()->runLog().readbacks, 1);
    EXPECT_EQ(image.pixels, expected.pixels);
    EXPECT_EQ(manager()->chain_buffers[0], nullptr);  // released by the last run
    EXPECT_EQ(manager()->chain_buffers[1], nullptr);
}

TEST_F(OpenCLBackendTest, ChainThatEndsWithANeutralKernelStillHandsItsImageOver)
{
    HDR_SKIP_WITHOUT_OPENCL();
    const Image src = hdrtest::makeTexture(40, 30, 12);
    Image image = src;
    // After this the negative exists only on the device, and image still holds the source.
    ASSERT_EQ(run("RV_calcPixelNegative", image, image, m_block, true, false), 0);
    // Sharpen at strength 0 changes nothing and does not run at all.
    ASSERT_EQ(run("RV_calcPixelSharpen", image, image, sharpenBlock(0.0f), false, true), 0);
    // The last call skips its kernel but must still do the read-back that last = true stands for;
    // otherwise image would keep the source pixels.
    EXPECT_EQ(image.pixels, cpu("RV_calcPixelNegative", src, m_block).pixels);
    EXPECT_EQ(manager()->chain_buffers[0], nullptr);
}

TEST_F(OpenCLBackendTest, ThousandRowsWithHaloThreeRunAsTwoStripes)
{
    HDR_SKIP_WITHOUT_OPENCL();
    // Sharpen has kernel size 1; quality 3 makes its kernel height 3.
    RV_UI_SetCalculationQuality(3.0f);
    // The whole picture needs 12 x 64 x 1000 = 768000 bytes and the budget set below is 12 x 64 x
    // 700 = 537600, so the run has to be split.
    const uint32_t width = 64, height = 1000;
    // Above the stripe bytes (6 + 6) x 64 x 502, below the whole image's.
    RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_CPU, 12.0 * width * 700);
    const Image src = hdrtest::makeTexture((int)width, (int)height, 21);
    const RV_Params block = sharpenBlock(0.9f);
    const Image expected = cpu("RV_calcPixelSharpen", src, block);

    Image image = src;
    hdrtest::DiagnosticsCapture capture;
    // Calls the manager directly with a block of its own, because run() takes a copy and would
    // hide the state of y_offset after the run.
    RV_Params used = block;
    ASSERT_EQ(manager()->executeKernel("RV_calcPixelSharpen", width, height, image.data(), image.data(), 6, 6, &used,
                                       -1, 0.0f, 0.0f, true, true),
              0);
    // The line shows the halo of 3 rows and the 500 rows per stripe.
    EXPECT_TRUE(anyLineContains(capture, "RV_calcPixelSharpen/OCL_CPU/zerlegt(3,500),Err:0"));
    const std::vector<SOpenCLStripe>& stripes = manager()->runLog().stripes;
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(stripes.size(), 2u);
    // rows 0-499 from buffer rows 0-502; rows 500-999 from source row 497 on,
    // output from buffer row 3.
    EXPECT_EQ(stripes[0].sourceRow, 0u);
    // 500 result rows and 3 halo rows below them; there is nothing above the first row to read.
    EXPECT_EQ(stripes[0].bufferRows, 503u);
    EXPECT_EQ(stripes[0].outputRow, 0u);
    EXPECT_EQ(stripes[0].rows, 500u);
    EXPECT_EQ(stripes[0].imageRow, 0u);
    // 500 - 3 = 497, and 497 + 503 = 1000, so the second stripe's buffer ends exactly at the last
    // row of the picture.
    EXPECT_EQ(stripes[1].sourceRow, 497u);
    EXPECT_EQ(stripes[1].bufferRows, 503u);
    EXPECT_EQ(stripes[1].outputRow, 3u);
    EXPECT_EQ(stripes[1].rows, 500u);
    EXPECT_EQ(stripes[1].imageRow, 500u);
    // The offset must be back at 0 when the call returns, so the block can be used again.
    EXPECT_EQ(used.y_offset, 0);
    // Rows 497 to 499 are output of the first stripe and halo input of the second. Working in
    // place, the second stripe still has to see their source values, or the seam would differ.
    EXPECT_EQ(image.pixels, expected.pixels);  // in place, stripe seams included
}

TEST_F(OpenCLBackendTest, DeviceBudgetFollowsTheDeviceDescription)
{
    HDR_SKIP_WITHOUT_OPENCL();
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*filter)(SOpenCLDeviceDescription&);
        int result;
        bool budget;
    };
    // The result and the budget are separate outcomes: the OpenCL 1.0 device gives -1, while a
    // device without compiler or one that is unavailable gives 0 and still ends with no budget.
    const Case cases[] = {
        {"as reported", [](SOpenCLDeviceDescription&) {}, 0, true},
        {"OpenCL 1.0", [](SOpenCLDeviceDescription& d) { d.version = "OpenCL 1.0 pocl"; }, -1, false},
        {"OpenCL 1.1", [](SOpenCLDeviceDescription& d) { d.version = "OpenCL 1.1 pocl"; }, 0, true},
        {"no compiler", [](SOpenCLDeviceDescription& d) { d.compilerAvailable = false; }, 0, false},
        {"unavailable", [](SOpenCLDeviceDescription& d) { d.available = false; }, 0, false},
        {"tiny", [](SOpenCLDeviceDescription& d) { d.maxMemAllocSize = 131072 + 4096; }, 0, true},
    };
    hdrtest::DiagnosticsCapture quiet;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenCLManager::SetDeviceFilter(c.filter);
        // A stale value goes in first, so a refused device passes only if the call really sets the
        // budget to 0.
        RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_CPU, 12345.0);
        EXPECT_EQ(manager()->setMaxMemAllocSize(RV_CALCMODE_OCL_CPU), c.result);
        EXPECT_EQ(RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU) > 0.0, c.budget);
    }
    // Relies on the "tiny" case being last in the table: 131072 + 4096 less the 131072 held back
    // leaves 4096.
    EXPECT_EQ(RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU), 4096.0);
    // The filter has to go before the next query, which must see the real device and arrive at the
    // suite's own budget again.
    OpenCLManager::SetDeviceFilter(nullptr);
    ASSERT_EQ(manager()->setMaxMemAllocSize(RV_CALCMODE_OCL_CPU), 0);
    // The reported budget is the largest allocation less 128 KiB, in 64 bits.
    EXPECT_GT(RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU), 1.0e6);
    EXPECT_EQ(RV_UI_GetMaxMemAllocSize(RV_CALCMODE_OCL_CPU), s_budget);
}

TEST_F(OpenCLBackendTest, DeviceFailuresFallBackToTheCpuWithTheSameResult)
{
    HDR_SKIP_WITHOUT_OPENCL();
    struct Case
    {
        const char* name;
        // The label picks the OpenCL call that fails and status is the error code it reports.
        const char* label;  // the failing call
        int status;
        const char* line;   // what the back end prints
    };
    const Case cases[] = {
        {"device out of memory", "clCreateBuffer", CL_MEM_OBJECT_ALLOCATION_FAILURE, "ERROR checkErr: clCreateBuffer (-4)"},
        {"enqueue refused", "clEnqueueNDRangeKernel", CL_OUT_OF_RESOURCES,
         "ERROR checkErr: clEnqueueNDRangeKernel (-5)"},
        {"read-back failed", "clEnqueueReadBuffer", CL_OUT_OF_HOST_MEMORY, "ERROR checkErr: clEnqueueReadBuffer (-6)"},
    };
    // One picture and one reference serve all cases, as the result must not depend on which call
    // failed.
    const Image src = hdrtest::makeTexture(120, 80, 31);
    const RV_Params block = sharpenBlock(0.75f);
    const Image expected = cpu("RV_calcPixelSharpen", src, block);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenCLManager::InjectFault(c.label, c.status);
        hdrtest::DiagnosticsCapture capture;
        // Source and target are the same memory, so a failed device run must leave the pixels
        // intact for the CPU to start from.
        Image out = src;
        // The caller sees success; the failure appears in the printed lines and in the manager's
        // err.
        EXPECT_EQ(run("RV_calcPixelSharpen", out, out, block), 0);
        EXPECT_EQ(out.pixels, expected.pixels);
        EXPECT_TRUE(capture.has(c.line));
        EXPECT_TRUE(anyLineContains(capture, "RV_calcPixelSharpen/CPU/komplett"));
        EXPECT_NE(manager()->err, 0);
        // Cleared inside the loop so that the fault does not carry over into the next case.
        OpenCLManager::ClearFaults();
    }

    // A kernel the device source does not hold runs on the CPU as well.
    {
        hdrtest::DiagnosticsCapture capture;
        RV_Params grey = m_block;
        Image out = src;
        EXPECT_EQ(run("RV_calcPixelGreyscale", out, out, grey), 0);
        EXPECT_EQ(out.pixels, cpu("RV_calcPixelGreyscale", src, m_block).pixels);
        // The reason for the fallback is that creating this kernel fails, not that a setting sent
        // it to the CPU.
        EXPECT_TRUE(anyLineContains(capture, "ERROR checkErr: clCreateKernel"));
    }

    // In the middle of a chain the device's image comes back first.
    {
        // The reference is the full chain on the CPU: negative, sharpen, negative.
        Image expectedChain = cpu("RV_calcPixelNegative", src, m_block);
        expectedChain = cpu("RV_calcPixelSharpen", expectedChain, block);
        expectedChain = cpu("RV_calcPixelNegative", expectedChain, m_block);
        hdrtest::DiagnosticsCapture quiet;
        Image image = src;
        // The negative now lies on the device alone. If the CPU took over from the host pixels in
        // the next step, it would sharpen the source and lose this step.
        ASSERT_EQ(run("RV_calcPixelNegative", image, image, m_block, true, false), 0);
        // Injected after the first run, so the fault hits the kernel in the middle of the chain.
        OpenCLManager::InjectFault("clEnqueueNDRangeKernel", CL_OUT_OF_RESOURCES, 1);
        ASSERT_EQ(run("RV_calcPixelSharpen", image, image, block, false, false), 0);
        ASSERT_EQ(run("RV_calcPixelNegative", image, image, m_block, false, true), 0);
        EXPECT_EQ(image.pixels, expectedChain.pixels);
        // The chain has to release its device buffers even though one of its steps ran on the CPU.
        EXPECT_EQ(manager()->chain_buffers[0], nullptr);
        EXPECT_EQ(manager()->chain_buffers[1], nullptr);
    }

    // A striped run whose device buffer cannot be had.
    {
        // 1100 rows of 120 pixels need 12 x 120 x 1100 = 1584000 bytes against a budget of
        // 1008000, so this picture goes the striped way.
        RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_CPU, 12.0 * 120 * 700);
        const Image tall = hdrtest::makeTexture(120, 1100, 32);
        const Image expectedTall = cpu("RV_calcPixelSharpen", tall, block);
        // Set after the reference is made and left in place during the run; TearDown clears it.
        OpenCLManager::InjectFault("clCreateBuffer", CL_MEM_OBJECT_ALLOCATION_FAILURE);
        hdrtest::DiagnosticsCapture capture;
        Image out = tall;
        EXPECT_EQ(run("RV_calcPixelSharpen", out, out, block), 0);
        // The fallback has to cover all 1100 rows, not just the stripe that failed.
        EXPECT_EQ(out.pixels, expectedTall.pixels);
        EXPECT_TRUE(anyLineContains(capture, "RV_calcPixelSharpen/CPU/komplett"));
    }
}

TEST_F(OpenCLBackendTest, ProgramThatDoesNotBuildLeavesEveryRunToTheCpu)
{
    HDR_SKIP_WITHOUT_OPENCL();
    const Image src = hdrtest::makeTexture(64, 48, 41);
    const RV_Params block = sharpenBlock(0.5f);
    // Made before the broken source is set, so the reference does not depend on the state of the
    // program.
    const Image expected = cpu("RV_calcPixelSharpen", src, block);
    {
        hdrtest::DiagnosticsCapture capture;
        // The text takes effect when init builds the program, so it is set first.
        OpenCLManager::SetKernelSourceText("__kernel void RV_calcPixelSharpen( { this is not OpenCL C");
        // Mode 2 keeps its failed program; mode 3 would answer -1.
        EXPECT_EQ(manager()->init(RV_CALCMODE_OCL_CPU), 0);
        // Changes only what a later init builds; the run below still meets the failed program.
        OpenCLManager::SetKernelSourceText(QByteArray());
        EXPECT_TRUE(anyLineContains(capture, "ERROR checkBuildErr: clBuildProgram"));

        Image out = src;
        EXPECT_EQ(run("RV_calcPixelSharpen", out, out, block), 0);
        EXPECT_EQ(out.pixels, expected.pixels);
        // The run succeeds by going to the CPU as a whole, as the printed route shows.
        EXPECT_TRUE(anyLineContains(capture, "RV_calcPixelSharpen/CPU/komplett"));
    }
    // The shipped source builds again.
    hdrtest::DiagnosticsCapture capture;
    // The manager is shared by the suite, so without this second init the tests that follow would
    // find the failed program.
    ASSERT_EQ(manager()->init(RV_CALCMODE_OCL_CPU), 0);
    EXPECT_FALSE(anyLineContains(capture, "ERROR"));
    Image out = src;
    EXPECT_EQ(run("RV_calcPixelSharpen", out, out, block), 0);
    EXPECT_EQ(out.pixels, expected.pixels);
    // Shows that the device is in use again and the earlier failure did not leave the mode on the
    // CPU for good.
    EXPECT_TRUE(anyLineContains(capture, "RV_calcPixelSharpen/OCL_CPU/komplett"));
}

TEST_F(OpenCLBackendTest, InitWithoutBudgetRefusesTheMode)
{
    HDR_SKIP_WITHOUT_OPENCL();
    hdrtest::DiagnosticsCapture quiet;
    // SetUp gives the budget back before the next test, so it needs no restoring here.
    RV_UI_SetMaxMemAllocSize(RV_CALCMODE_OCL_CPU, 0.0);
    EXPECT_EQ(manager()->init(RV_CALCMODE_OCL_CPU), -1);
}

// The speed table's file needs no device.
class KernelSpeedTableTest : public ::testing::Test
{
protected:
    // The flags are globals that steer kernels to the CPU, so a 1 left behind would change the
    // route of later runs.
    void TearDown() override
    {
// RV_FORCECPU_FLAGS applies this macro to each kernel in its list, and the token pasting builds
// the variable name, so a kernel added to that list is reset here too. The load count is cleared
// separately below.
#define RV_CLEAR_FLAG(kernel) forceCPU_##kernel = 0;
        RV_FORCECPU_FLAGS(RV_CLEAR_FLAG)
#undef RV_CLEAR_FLAG
        forceCPU_RV_loaded = 0;
        OpenCLManager::destroy();
    }
    // WriteOnly truncates, so the text replaces the whole file. An ASSERT in this helper ends the
    // helper but not the test that called it.
    static void write(const QByteArray& text)
    {
        QFile file(OpenCLManager::KernelSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A missing file reads as an empty array, so the checks on the content fail without a crash.
    static QByteArray read()
    {
        QFile file(OpenCLManager::KernelSettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(KernelSpeedTableTest, ServesNineteenLoadsThenAsksForANewMeasurement)
{
    // Must stand before the first lookup, which expects to find no file.
    hdrtest::TempHome home;
    OpenCLManager* manager = OpenCLManager::getInstance();
    EXPECT_FALSE(manager->kernelSpeedFromSettings());  // no file

    // Writing creates the user data folder; 49 keys in the table's order.
    forceCPU_RV_calcPixelSharpen = 1;
    // Two flags that stand next to each other in the table are set, so a shift by one line in the
    // written order would be noticed.
    forceCPU_RV_calcPixelLocalWhiteBalance = 1;
    ASSERT_TRUE(manager->kernelSpeedToSettings());
    // Trimming removes a newline at the end, which split would otherwise turn into an extra empty
    // entry.
    const QList<QByteArray> lines = read().trimmed().split('\n');
    // The load count and 48 kernel flags. The fixed positions checked below reach from the first
    // line to the last.
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines[0], "forceCPU_RV_loaded=0");
    EXPECT_EQ(lines[1], "forceCPU_RV_calcPixelReExposePicture=0");
    EXPECT_EQ(lines[21], "forceCPU_RV_calcPixelSharpen=1");
    EXPECT_EQ(lines[22], "forceCPU_RV_calcPixelLocalWhiteBalance=1");
    EXPECT_EQ(lines[48], "forceCPU_RV_calcPixelFastHDRrgbabsdist=0");

    // A stored count of 5: the flags come in and the count becomes 6.
    forceCPU_RV_calcPixelSharpen = 0;
    // Both flags go back to 0, so a 1 seen after the next load comes from the file.
    forceCPU_RV_calcPixelLocalWhiteBalance = 0;
    // The file names only some of the keys; Sepia is absent and is expected to stay 0 below.
    write("forceCPU_RV_loaded=5\nforceCPU_RV_calcPixelSharpen=1\nforceCPU_RV_calcPixelNegative=1\n");
    EXPECT_TRUE(manager->kernelSpeedFromSettings());
    EXPECT_EQ(forceCPU_RV_loaded, 6u);
    EXPECT_EQ(forceCPU_RV_calcPixelSharpen, 1u);
    EXPECT_EQ(forceCPU_RV_calcPixelNegative, 1u);
    EXPECT_EQ(forceCPU_RV_calcPixelSepia, 0u);
    // The lookup by kernel name must agree with the flag variable.
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelSharpen"), 1);
    // The raised count is written back to the file at once, so the next load continues from 6.
    EXPECT_TRUE(read().startsWith("forceCPU_RV_loaded=6\n"));

    // 19 loads served: the next answers false and resets the count.
    write("forceCPU_RV_loaded=19\nforceCPU_RV_calcPixelSepia=1\n");
    EXPECT_FALSE(manager->kernelSpeedFromSettings());
    // The count starts over at 0 when a new measurement is due.
    EXPECT_EQ(forceCPU_RV_loaded, 0u);
    EXPECT_EQ(forceCPU_RV_calcPixelSepia, 0u);  // not read
    // The other side of the limit: a stored 18 is still served and becomes 19, the value that is
    // refused above.
    write("forceCPU_RV_loaded=18\n");
    EXPECT_TRUE(manager->kernelSpeedFromSettings());
    EXPECT_EQ(forceCPU_RV_loaded, 19u);
}
}  // namespace
