/*
 * Drives the OpenCLManager singleton through executeKernel and checks what it writes into the
 * parameter block, what it prints and what it passes to the dispatcher. The fixture puts the
 * engine's global settings into a known state before each test and restores them afterwards. A
 * test sets slots or settings, usually creates a KernelRecorder that takes the dispatcher's place,
 * and calls run(), which returns the captured console text. The checks then read the shared
 * m_params, the timing line and the recorded calls. The recorder has to exist before run() is
 * called without real buffers.
 */
#include "model/openclmanager.h"

#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using hdrtest::KernelRecorder;

// The engine settings the manager reads, restored after each test.
class KernelManagerTest : public ::testing::Test
{
protected:
    // Saves every setting the tests change, except the cancel request, before overwriting any of
    // them. A test that changes a further engine setting needs a save here and a restore in
    // TearDown, because these settings are global and would carry over into the next test.
    void SetUp() override
    {
        m_mode = RV_UI_GetCalcMode();
        m_force = RV_UI_GetCalcForceMode();
        for (int i = 1; i <= 3; ++i)
            m_budget[i] = RV_UI_GetMaxMemAllocSize(i);
        m_quality = RV_UI_GetCalculationQuality();
        m_sampleRate = RV_UI_GetKernelSampleRate();
        m_panorama = RV_UI_GetPanoramaMode();
        m_edgeExp = RV_UI_GetTMEdgeProtectExponent();
        m_edgeSlider = RV_UI_GetTMEdgeProtectExponentSlider();
        m_anim = RV_UI_GetAnimCount();
        m_output = RV_UI_GetShowExexcuteKernelOutput();

        // The start-up state: CPU budget 1 GiB, no device budget, CPU forced.
        RV_UI_SetMaxMemAllocSize(1, 1073741824.0);
        RV_UI_SetMaxMemAllocSize(2, 0.0);
        RV_UI_SetMaxMemAllocSize(3, 0.0);
        RV_UI_SetCalcForceMode(1);
        // Quality scales the kernel size: the Erode size of 10 gives height 10 x 0.5 = 5, the
        // number most expected timing lines contain.
        RV_UI_SetCalculationQuality(0.5f);
        RV_UI_SetKernelSampleRate(0.65f);
        // run() returns the timing line only while this switch is on; with 0 it returns an empty
        // string even though the kernel ran.
        RV_UI_SetShowExexcuteKernelOutput(1);

        // Clears the whole block, since several tests compare it byte by byte with memcmp.
        std::memset(&m_params, 0, sizeof(m_params));
        // The outline values in lx depend on this exponent; the expected rows in the first test
        // are worked out for 4.
        m_params.kernel_exponent = 4.0f;
        m_params.previewscalingfactor = 1.0f;
    }
    void TearDown() override
    {
        // The cancel request is cleared rather than restored. Left at 1, it would make
        // executeKernel return 0 without running anything in later tests.
        RV_UI_SetIsCalculatingCancelRequest(0);
        for (int i = 1; i <= 3; ++i)
            RV_UI_SetMaxMemAllocSize(i, m_budget[i]);
        RV_UI_SetCalcMode(m_mode);
        RV_UI_SetCalcForceMode(m_force);
        RV_UI_SetCalculationQuality(m_quality);
        RV_UI_SetKernelSampleRate(m_sampleRate);
        RV_UI_SetPanoramaMode(m_panorama);
        RV_UI_SetTMEdgeProtectExponent(m_edgeExp);
        RV_UI_SetTMEdgeProtectExponentSliderValue(m_edgeSlider);
        RV_UI_SetAnimCount(m_anim);
        RV_UI_SetShowExexcuteKernelOutput(m_output);
        // Gives the next test a new manager; the singleton test relies on finding none at its
        // start. That test also destroys the manager itself, so this call can come when no
        // instance is left.
        OpenCLManager::destroy();
    }

    // Runs one kernel through the manager and returns its console output.
    std::string run(const char* kernel, uint32_t width, uint32_t height, int* result = nullptr,
                    const uint16_t* source = nullptr, uint16_t* destination = nullptr)
    {
        // Holds 12 bytes, two pixels of 6 bytes, however large the image passed to run() claims to
        // be. A kernel that really touched the pixels would run past it, so callers without their
        // own buffers need a KernelRecorder in place.
        static uint16_t dummy[6];
        // The capture starts before getInstance(), so text printed while the manager is created
        // would count as output too. GoogleTest allows one stdout capture at a time, so a test
        // must not hold its own around run().
        testing::internal::CaptureStdout();
        const int r = OpenCLManager::getInstance()->executeKernel(
            kernel, width, height, source ? source : dummy, destination ? destination : dummy, 6, 6,
            &m_params, 5, 0.25f, 0.5f, true, true);
        if (result)
            *result = r;
        return testing::internal::GetCapturedStdout();
    }

    // Shared by all run() calls of one test and not reset between them: values from an earlier
    // call stay until something overwrites them.
    RV_Params m_params;

private:
    int m_mode, m_force;
    // Indexed directly by the budget numbers 1 to 3; entry 0 is not used.
    double m_budget[4];
    float m_quality, m_sampleRate, m_edgeExp, m_edgeSlider, m_anim;
    unsigned int m_panorama, m_output;
};

// "%11.4f ms <kernel>/<mode>/<road>(<kernel height>,500),Err:<result>" and a line end.
bool isTimingLine(const std::string& line, const std::string& tail)
{
    // The dot does not match a line end, so two timing lines in one output fail the match.
    static const QRegularExpression format("^ *[0-9]+\\.[0-9]{4} ms (.*)\n$");
    const QRegularExpressionMatch match = format.match(QString::fromStdString(line));
    // The number is padded to 11 characters and " ms " adds 4, so the kernel name cannot start
    // before column 15.
    return match.hasMatch() && match.capturedStart(1) >= 15 &&
           match.captured(1).toStdString() == tail;
}

TEST_F(KernelManagerTest, CompletesTheParameterBlockAndPrintsTheTimingLine)
{
    RV_UI_SetPanoramaMode(1);
    RV_UI_SetTMEdgeProtectExponent(1.75f);
    RV_UI_SetTMEdgeProtectExponentSliderValue(0.3f);
    RV_UI_SetAnimCount(3.0f);
    // Stale values on purpose: the checks below show that 9 and 77 are replaced by 0, and the 7777
    // in lx shows which rows were written.
    m_params.geometry_needed = 9;
    m_params.y_offset = 77;
    for (int16_t& entry : m_params.lx)
        entry = 7777;

    KernelRecorder recorder;
    // Erode: kernel size 10, so the kernel height is 5 at quality 0.5.
    const std::string line = run("RV_calcPixelErode", 64, 48);
    EXPECT_TRUE(isTimingLine(line, "RV_calcPixelErode/CPU/komplett(5,500),Err:0"))
        << line;

    EXPECT_EQ(m_params.geometry_needed, 0);
    EXPECT_EQ(m_params.panoramamode, 1);
    // Compared with the getter instead of 1.75, so the check holds for whatever value the engine
    // stored.
    EXPECT_EQ(m_params.tmedgeprotectexp, RV_UI_GetTMEdgeProtectExponent());
    EXPECT_EQ(m_params.tmedgeprotectmul, RV_UI_GetTMEdgeProtectExponentSlider());
    EXPECT_EQ(m_params.width, 64);
    EXPECT_EQ(m_params.height, 48);
    EXPECT_EQ(m_params.y_offset, 0);
    EXPECT_EQ(m_params.unit_kernel_multiplier, 0.5f);
    EXPECT_EQ(m_params.anim_count, 3.0f);
    // 1.0 x 0.65 x 17.5 = 11.375: the kernel's own factor, the sample rate from SetUp and a
    // constant. The comparison is exact, so another order of factors could round differently and
    // fail.
    EXPECT_EQ(m_params.cpu_loopstep_mulitplier, 1.0f * 0.65f * 17.5f);
    EXPECT_EQ(m_params.gpu_loopstep_mulitplier, m_params.cpu_loopstep_mulitplier);

    // The outline of a kernel of height 5 with exponent 4: (1 - sqrt(i / 5))^2 x 5,
    // truncated and made odd; rows farther out keep their values.
    const int16_t outline[] = {5, 1, 1, 1, 1, 1};
    // Row 1: (1 - sqrt(0.2))^2 x 5 = 1.53, truncated to 1. Row 2: 0.68 becomes 0 and is then made
    // odd, giving 1. Both sides of the centre at index 500 must match.
    for (int i = 0; i <= 5; ++i)
    {
        EXPECT_EQ(m_params.lx[500 + i], outline[i]) << i;
        EXPECT_EQ(m_params.lx[500 - i], outline[i]) << i;
    }
    EXPECT_EQ(m_params.lx[494], 7777);
    EXPECT_EQ(m_params.lx[506], 7777);

    // The dispatcher saw the completed block.
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(std::memcmp(&recorder.calls()[0].params, &m_params, sizeof(RV_Params)), 0);
}

TEST_F(KernelManagerTest, LoopStepMultiplierPerKernelFamily)
{
    KernelRecorder recorder;
    const struct
    {
        const char* kernel;
        float specific;
    } cases[] = {
        {"RV_calcPixelTMfattal", 0.9f},   {"RV_calcPixelTMmeanlog", 0.9f},
        {"RV_calcPixelTMmeandiff", 0.9f}, {"RV_calcPixelTMsigmoid", 1.0f},
        {"RV_calcPixelErode", 1.0f},      {"RV_calcPixelNegative", 1.0f},
    };
    for (const auto& c : cases)
    {
        m_params.p[0][0] = 0.5f;
        run(c.kernel, 32, 32);
        EXPECT_EQ(m_params.cpu_loopstep_mulitplier, c.specific * 0.65f * 17.5f) << c.kernel;
        EXPECT_EQ(m_params.gpu_loopstep_mulitplier, c.specific * 0.65f * 17.5f) << c.kernel;
    }
    // Needed besides the checks in the loop: a skipped kernel would leave the multipliers of the
    // previous case in m_params, and neighbouring cases with the same factor would still pass.
    EXPECT_EQ(recorder.kernels().size(), std::size(cases));
}

TEST_F(KernelManagerTest, KernelHeightRules)
{
    KernelRecorder recorder;
    const struct
    {
        const char* kernel;
        float slot0;
        float quality;
        int height;       // in the timing line
        int outlineRows;  // rows of lx written on each side of the centre, -1: none
    } cases[] = {
        // Kernel size 7 at quality 0.5: 3.
        {"RV_calcPixelHDRlinBlurHorVer", 7.0f, 0.5f, 3, 3},
        // A point operator (size 0 counts as 1) truncates to 0, which counts as 1.
        {"RV_calcPixelNegative", 0.0f, 0.5f, 1, 1},
        // Above 500 rows the outline stays as it was.
        {"RV_calcPixelHDRlinBlurHorVer", 800.0f, 1.0f, 800, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kernel);
        RV_UI_SetCalculationQuality(c.quality);
        m_params.p[0][0] = c.slot0;
        // The outline holds positive odd numbers, so a remaining -3 marks a row that was not
        // written.
        for (int16_t& entry : m_params.lx)
            entry = -3;
        const std::string line = run(c.kernel, 40, 30);
        EXPECT_TRUE(isTimingLine(line, (std::string(c.kernel) + "/CPU/komplett(" +
                                                      std::to_string(c.height) + ",500),Err:0")))
            << line;
        for (int i = 0; i <= 500; ++i)
        {
            // With -1 this is false for every row, so the 800 case demands that all of lx from 0
            // to 1000 is untouched.
            const bool written = i <= c.outlineRows;
            EXPECT_EQ(m_params.lx[500 + i] != -3, written) << i;
            EXPECT_EQ(m_params.lx[500 - i] != -3, written) << i;
            // At height 1 the centre row gives 1, and row 1 gives 0, which is made odd and so
            // becomes 1 too.
            if (c.outlineRows == 1 && written)
            {
                EXPECT_EQ(m_params.lx[500 + i], 1) << i;
            }
        }
    }
}

TEST_F(KernelManagerTest, CurveSlotBecomesSplineCoefficients)
{
    // Sharpen keeps its curve in slot 1 as six (x, y) pairs.
    m_params.p[0][0] = 0.4f;
    const float curve[12] = {0.0f, 0.1f, 0.2f, 0.5f, 0.4f, 0.55f, 0.6f, 0.6f, 0.8f, 0.9f, 1.0f, 0.95f};
    std::memcpy(m_params.p[1], curve, sizeof(curve));

    // The reference comes from the engine's own spline function, which takes the six x values
    // first and then the six y values, while the slot holds them interleaved.
    RV_Params expected;
    std::memset(&expected, 0, sizeof(expected));
    RV_cubicSplineCoefficients(&expected, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.1f, 0.5f, 0.55f, 0.6f,
                               0.9f, 0.95f);

    KernelRecorder recorder;
    run("RV_calcPixelSharpen", 16, 16);
    EXPECT_EQ(std::memcmp(m_params.a, expected.a, sizeof(expected.a)), 0);
    EXPECT_EQ(std::memcmp(m_params.b, expected.b, sizeof(expected.b)), 0);
    EXPECT_EQ(std::memcmp(m_params.c, expected.c, sizeof(expected.c)), 0);
    EXPECT_EQ(std::memcmp(m_params.d, expected.d, sizeof(expected.d)), 0);
    EXPECT_EQ(std::memcmp(m_params.xp, expected.xp, sizeof(expected.xp)), 0);
    // The second x value, 0.2, lands in xp[2] and the fifth, 0.8, in xp[5].
    EXPECT_EQ(m_params.xp[2], 0.2f);
    EXPECT_EQ(m_params.xp[5], 0.8f);
}

TEST_F(KernelManagerTest, NothingRunsForNeutralParametersOrACancelRequest)
{
    KernelRecorder recorder;
    for (int16_t& entry : m_params.lx)
        entry = 42;
    // Preparation would replace these with 64 and 0.5, so unchanged bytes prove that the manager
    // returned before it.
    m_params.width = 3;
    m_params.unit_kernel_multiplier = 9.0f;

    // Sharpen with amount 0 would change nothing.
    RV_Params before = m_params;
    int result = -7;
    EXPECT_EQ(run("RV_calcPixelSharpen", 64, 64, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&before, &m_params, sizeof(RV_Params)), 0);

    // A pending cancel request: nothing at all, even for a needed kernel.
    m_params.p[0][0] = 0.5f;
    before = m_params;
    RV_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(run("RV_calcPixelSharpen", 64, 64, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&before, &m_params, sizeof(RV_Params)), 0);
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(KernelManagerTest, MissingBufferReportsMinusTwoAfterThePreparation)
{
    // The engine's own dispatcher.
    hdrtest::Image image = hdrtest::makeConstant(8, 8, 1, 2, 3);
    const hdrtest::Image original = image;
    for (bool missingSource : {true, false})
    {
        // Reset on each pass, so that the width of 8 checked below comes from this call and not
        // from the previous one.
        std::memset(&m_params, 0, sizeof(m_params));
        m_params.kernel_exponent = 4.0f;
        int result = 0;
        testing::internal::CaptureStdout();
        // Called directly because run() would replace a null buffer with its dummy.
        result = OpenCLManager::getInstance()->executeKernel(
            "RV_calcPixelErode", 8, 8, missingSource ? nullptr : image.data(),
            missingSource ? image.data() : nullptr, 6, 6, &m_params, -1, 0.0f, 1.0f, true, true);
        const std::string line = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, RV_ERR_NOBUFFER);
        EXPECT_TRUE(isTimingLine(line, "RV_calcPixelErode/CPU/komplett(5,500),Err:-2"))
            << line;
        EXPECT_EQ(m_params.width, 8);
        // The image is the buffer that was supplied, as destination in the first pass and as
        // source in the second; neither may change it.
        EXPECT_EQ(image.pixels, original.pixels);
    }
}

TEST_F(KernelManagerTest, RecorderSeesSizesProgressAndSlotsInOrder)
{
    KernelRecorder recorder;
    recorder.setResult(-1);
    // Sized to the calls below: 1 x 2 pixels of 6 bytes fill source, and the 2-byte destination
    // pixel of the second call fits in weights.
    uint16_t source[6] = {};
    uint16_t weights[2] = {};
    OpenCLManager* manager = OpenCLManager::getInstance();

    m_params.p[0][0] = 0.25f;
    m_params.p[3][17] = 0.75f;
    EXPECT_EQ(manager->executeKernel("RV_calcPixelErode", 1, 2, source, source, 6, 6, &m_params, 5,
                                     0.1f, 0.4f, true, false),
              -1);
    EXPECT_EQ(manager->executeKernel("RV_calcPixelHDRlinear", 1, 1, source, weights, 6, 2, &m_params,
                                     -1, 0.5f, 0.5f, false, true),
              -1);
    // Of the 300 characters passed in, 255 arrive in the record.
    const std::string longName(300, 'K');
    manager->executeKernel(longName.c_str(), 1, 1, source, source, 6, 6, &m_params, 12, 0.0f, 1.0f,
                           true, true);

    ASSERT_EQ(recorder.kernels(),
              (std::vector<std::string>{"RV_calcPixelErode", "RV_calcPixelHDRlinear", std::string(255, 'K')}));
    const hdrtest::KernelCall& first = recorder.calls()[0];
    EXPECT_EQ(first.width, 1u);
    EXPECT_EQ(first.height, 2u);
    EXPECT_EQ(first.source, source);
    EXPECT_EQ(first.destination, source);
    EXPECT_EQ(first.category, 5);
    EXPECT_EQ(first.progressStart, 0.1f);
    EXPECT_EQ(first.progressRange, 0.4f);
    EXPECT_EQ(first.params.p[0][0], 0.25f);
    EXPECT_EQ(first.params.p[3][17], 0.75f);
    const hdrtest::KernelCall& second = recorder.calls()[1];
    EXPECT_EQ(second.destination, weights);
    EXPECT_EQ(second.sourcePixelSize, 6u);
    EXPECT_EQ(second.destinationPixelSize, 2u);
    EXPECT_EQ(second.category, -1);
    EXPECT_EQ(recorder.calls()[2].category, 12);
}

TEST_F(KernelManagerTest, EveryRequestRunsOnTheCpuWhateverSizeModeAndBudget)
{
    KernelRecorder recorder;
    recorder.setResult(-5);
    m_params.p[0][0] = 0.5f;
    const struct
    {
        int force;
        double cpuBudget;     // small: the whole image exceeds it
        double deviceBudget;  // above 0: a device mode is granted, its run fails
        uint32_t width, height;
    } cases[] = {
        {1, 1073741824.0, 0.0, 64, 64},        {0, 1073741824.0, 0.0, 64, 64},
        {3, 1073741824.0, 0.0, 64, 64},        {2, 1000.0, 0.0, 40, 1000},
        {0, 1000.0, 0.0, 40, 1000},            {0, 1073741824.0, 1e15, 64, 64},
        {3, 1000.0, 1e15, 40, 1000},           {0, 1000.0, 1e15, 40000, 40000},
    };
    // At 6 bytes a pixel, 40 x 1000 takes 240000 bytes against a budget of 1000, and 40000 x 40000
    // takes 9.6e9 bytes, more than 32 bits can count.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "force " << c.force << " budget " << c.cpuBudget << " device "
                                        << c.deviceBudget << " " << c.width << "x" << c.height);
        RV_UI_SetCalcForceMode(c.force);
        RV_UI_SetMaxMemAllocSize(1, c.cpuBudget);
        RV_UI_SetMaxMemAllocSize(2, c.deviceBudget);
        RV_UI_SetMaxMemAllocSize(3, c.deviceBudget);
        int result = 0;
        const std::string line = run("RV_calcPixelErode", c.width, c.height, &result);
        EXPECT_EQ(result, -5);
        EXPECT_TRUE(isTimingLine(line, "RV_calcPixelErode/CPU/komplett(5,500),Err:-5"))
            << line;
        EXPECT_EQ(RV_UI_GetCalcMode(), RV_CALCMODE_CPU);
    }
    // One call per case: a small budget does not split the image into parts, and a granted device
    // mode adds no second call.
    EXPECT_EQ(recorder.calls().size(), std::size(cases));
    for (const hdrtest::KernelCall& call : recorder.calls())
        EXPECT_EQ(call.params.unit_kernel_multiplier, 0.5f);
}

TEST_F(KernelManagerTest, TimingLineFollowsTheEngineSwitch)
{
    KernelRecorder recorder;
    RV_UI_SetShowExexcuteKernelOutput(0);
    // Starts at 1 so that the 0 checked below must come from the call; the recorded call shows
    // that the switch silences only the text.
    int result = 1;
    EXPECT_EQ(run("RV_calcPixelErode", 8, 8, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(recorder.calls().size(), 1u);
}

TEST_F(KernelManagerTest, SingletonAndGeometryHelper)
{
    EXPECT_EQ(OpenCLManager::getInstancePtr(), nullptr);
    OpenCLManager* manager = OpenCLManager::getInstance();
    EXPECT_EQ(OpenCLManager::getInstancePtr(), manager);
    EXPECT_EQ(manager->chain_input, 0);
    EXPECT_EQ(manager->chain_output, 1);
    EXPECT_TRUE(manager->device_text.isEmpty());
    EXPECT_TRUE(manager->LoadOpenCL_DLL());
    EXPECT_EQ(manager->getKernelMultiplier("RV_calcPixelTMfattal"), RV_UI_GetCalculationQuality());

    // The third argument counts groups of eight values: group 2 starts at entry 2 x 8 = 16 of slot
    // 6.
    manager->SetGeometryToParams(&m_params, 6, 2, 1, 2, 3, 4, 5, 6, 7, 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(m_params.p[6][16 + k], (float)(k + 1));
    const RV_Params before = m_params;
    // Group 32 would start at entry 256, and the next call names slot 10; both requests must leave
    // the block unchanged.
    manager->SetGeometryToParams(&m_params, 6, 32, 1, 2, 3, 4, 5, 6, 7, 8);
    manager->SetGeometryToParams(&m_params, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(std::memcmp(&before, &m_params, sizeof(RV_Params)), 0);

    OpenCLManager::destroy();
    EXPECT_EQ(OpenCLManager::getInstancePtr(), nullptr);
}
}  // namespace
