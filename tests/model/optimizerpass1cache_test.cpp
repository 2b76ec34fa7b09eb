// The kept result of the optimiser's first pass: a run over the same picture
// with the same settings takes it and ends bit for bit where a run without
// it ends; a change of any input the pass reads runs the pass again; a
// failed or cancelled pass and a picture above the size limit are not kept.
#include "engine/core/RV_dispatcher.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_estimators.h"
#include "engine/core/RV_settings.h"
#include "engine/RV_engine.h"
#include "model/openclmanager.h"
#include "model/optimizerpass1cache.h"
#include "model/postprocessing.h"
#include "model/ppdockstate.h"
#include "model/ppoptimizerestimators.h"
#include "services/optionswindowstate.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The optimiser asks the dock which channels are on; only noise is, with an adjustable offset.
// That leaves the noise estimate as the one active channel, so its call count can stand for the
// number of passes.
class DenoiseDock : public IPostProcessingDock
{
public:
    bool IsKernelInWidgetList(const QString&) const override { return true; }
    bool IsOptimizeChannelOn(EOptimizeChannel c) const override { return c == eOptimizeDenoise; }
    float GetOptimizeOffset(EOptimizeChannel c) const override { return c == eOptimizeDenoise ? offset : 0.0f; }
    float offset = 0.1f;
};

// The engine's estimators; the noise estimate counts the passes that ran.
int g_passes = 0;
// The lambdas capture nothing, so the counter lives at namespace scope and is set back by hand
// wherever a test counts anew.
const SOptimizerEstimators kCountingEstimators = {
    [](uint32_t w, uint32_t h, const uint16_t* p, int step) {
        ++g_passes;
        return RV_UI_CalcOptimizeDeNoiseValue((int)w, (int)h, p, step);
    },
    [](uint32_t w, uint32_t h, const uint16_t* p) { return RV_UI_CalcOptimizeGammaValue((int)w, (int)h, p); },
    [](uint32_t w, uint32_t h, const uint16_t* p) { return RV_UI_CalcOptimizeContrastValue((int)w, (int)h, p); },
    [](uint32_t w, uint32_t h, const uint16_t* p) { return RV_UI_CalcOptimizeColorValue((int)w, (int)h, p); },
    [](uint32_t w, uint32_t h, int step, const uint16_t* p) {
        return RV_UI_CalcOptimizeSharpenValue((int)w, (int)h, step, p);
    },
};
// Another table with the same answers.
const SOptimizerEstimators kOtherEstimators = {
    [](uint32_t w, uint32_t h, const uint16_t* p, int step) {
        ++g_passes;
        return RV_UI_CalcOptimizeDeNoiseValue((int)w, (int)h, p, step);
    },
    kCountingEstimators.gamma, kCountingEstimators.contrast, kCountingEstimators.color,
    kCountingEstimators.sharpen,
};

// A dispatcher that runs the engine and raises the cancel request.
int cancellingDispatcher(const char* kernel, uint32_t width, uint32_t height, const uint16_t* source,
                         uint16_t* destination, uint32_t sourcePixelSize, uint32_t destinationPixelSize,
                         RV_Params* params, int category, float start, float range)
{
    // The kernel runs to its end and its result is passed on unchanged; only the request raised
    // afterwards marks the pass as cancelled.
    const int result = RV_UI_executeKernel(kernel, width, height, source, destination, sourcePixelSize,
                                           destinationPixelSize, params, category, start, range);
    RV_UI_SetIsCalculatingCancelRequest(1);
    return result;
}

// Each test starts and ends without a kept result, with the fixture's dock and the counting
// estimators registered in between. The buffer, the cache and the dock pointer are shared by the
// whole process, so what a test leaves there would reach the next one.
class OptimizerPass1CacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops the kept result along with the working buffer, so the first run of a test has to
        // run the pass.
        CPostProcessing::DeleteBuffer();
        SetPostProcessingDock(&dock);
        SetOptimizerEstimators(&kCountingEstimators);
        g_passes = 0;
        source = hdrtest::makeTexture(96, 64, 17);
    }
    void TearDown() override
    {
        // The registered dock is a member of this fixture, so the pointer is cleared before the
        // object goes away.
        SetPostProcessingDock(nullptr);
        SetOptimizerEstimators(nullptr);
        CPostProcessing::DeleteBuffer();
    }

    // A full run of the empty chain (the picture after the pass) over the
    // source scaled to `wanted` (0 x 0: its own size).
    std::vector<unsigned short> run(const hdrtest::Image& picture, unsigned int fullWidth = 192,
                                    unsigned int fullHeight = 128, QSize wanted = QSize(0, 0))
    {
        // Found values left from the previous run are cleared; otherwise a test could not tell
        // whether taking the kept result fills them in.
        preset.m_optimizerOptima = SOptimizerOptima();
        EXPECT_TRUE(preset.InitBuffer(picture.data(), QSize(picture.width, picture.height), wanted, false));
        EXPECT_TRUE(preset.Process(fullWidth, fullHeight, false));
        // Asked after Process, since the working size can differ from the picture's: 48 x 32
        // wanted gives 48 * 32 * 3 = 4608 values. The copy is needed because the next run works in
        // the same shared buffer.
        const QSize size = CPostProcessing::GetBufferSize();
        const unsigned short* b = CPostProcessing::GetBuffer();
        return std::vector<unsigned short>(b, b + (size_t)size.width() * (size_t)size.height() * 3);
    }

    DenoiseDock dock;
    CPostProcessing preset;
    hdrtest::Image source;
};

TEST_F(OptimizerPass1CacheTest, TheKeptResultEqualsAFreshPassBitForBit)
{
    // The counter is not set back within this test, so the counts expected below add up over the
    // four runs: 1, 1, 1 and 2.
    const std::vector<unsigned short> fresh = run(source);
    const SOptimizerOptima freshOptima = preset.m_optimizerOptima;
    ASSERT_EQ(1, g_passes);
    ASSERT_TRUE(freshOptima.abFound[IPostProcessingDock::eOptimizeDenoise]);
    // The pass changed the picture, so taking the kept one shows.
    EXPECT_NE(source.pixels, fresh);
    // Two pictures' worth of 16-bit RGB: 96 * 64 * 3 * 2 = 36864 bytes, doubled to 73728.
    EXPECT_EQ(2u * 96u * 64u * 3u * sizeof(unsigned short), CPostProcessing::_s_OptimizerPass1Cache.Bytes());

    const std::vector<unsigned short> kept = run(source);
    EXPECT_EQ(1, g_passes) << "the second run takes the kept result";
    EXPECT_EQ(fresh, kept);
    EXPECT_TRUE(preset.m_optimizerOptima.abFound[IPostProcessingDock::eOptimizeDenoise]);
    EXPECT_EQ(freshOptima.afValue[IPostProcessingDock::eOptimizeDenoise],
              preset.m_optimizerOptima.afValue[IPostProcessingDock::eOptimizeDenoise]);

    // A chain after the pass starts from the kept picture as from a fresh one.
    SOperator op;
    // The operator is added after the result was kept. The pass does not depend on the chain
    // behind it, so the count stays at 1 and only the chain's own work is new.
    op.Kernel = QStringLiteral("RV_calcPixelBasicTools");
    for (float v : {0.7f, 0.4f, 0.6f})
    {
        SParameter p;
        p.pfValues[0] = v;
        op.vParameters.append(p);
    }
    preset.m_vOperators.push_back(op);
    const std::vector<unsigned short> chainKept = run(source);
    EXPECT_EQ(1, g_passes);
    CPostProcessing::DeleteBuffer();
    const std::vector<unsigned short> chainFresh = run(source);
    EXPECT_EQ(2, g_passes);
    EXPECT_EQ(chainFresh, chainKept);
}

// Each case changes one input of the pass after a run has kept its result:
// the next run must run the pass again, and its picture must be the one a
// run without anything kept gives.
TEST_F(OptimizerPass1CacheTest, EveryInputThePassReadsRunsItAgain)
{
    hdrtest::Image changed = source;
    changed.at(50, 30, 1) += 1;
    const hdrtest::Image wide = hdrtest::makeTexture(120, 64, 17);
    hdrtest::KernelRecorder* recorder = nullptr;

    // change and undo alter global settings around the compared runs; picture, fullWidth and
    // wanted go straight into run. A case that needs only the latter has empty functions.
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
        const hdrtest::Image* picture;
        unsigned int fullWidth;
        QSize wanted;
    };
    SOptionsWindowState& options = OptionsWindowState();
    const float luminance = options.fLuminanceR.load();
    const int loopstep = RV_UI_GetLoopstep();
    const float exponent = RV_UI_GetKernelExponent(), quality = RV_UI_GetCalculationQuality();
    const float rate = RV_UI_GetKernelSampleRate(), count = RV_UI_GetAnimCount();
    const float edge = RV_UI_GetTMEdgeProtectExponent(), edgeSlider = RV_UI_GetTMEdgeProtectExponentSlider();
    const double budget = RV_UI_GetMaxMemAllocSize(1);
    const QSize own(0, 0);
    const std::vector<Case> cases = {
        {"one source value", [] {}, [] {}, &changed, 192, own},
        {"the source's size", [] {}, [] {}, &wide, 192, own},
        {"the working size", [] {}, [] {}, &source, 192, QSize(48, 32)},
        {"the full size it stands for", [] {}, [] {}, &source, 384, own},
        {"the dock's noise offset", [this] { dock.offset = 0.3f; }, [this] { dock.offset = 0.1f; }, &source, 192,
         own},
        {"batch mode", [] { RV_UI_SetIsBatchMode(1); }, [] { RV_UI_SetIsBatchMode(0); }, &source, 192, own},
        {"the luminance weights", [&] { options.fLuminanceR = 0.9f; }, [&] { options.fLuminanceR = luminance; },
         &source, 192, own},
        {"the loop step", [&] { RV_UI_SetLoopstep(loopstep + 1); }, [&] { RV_UI_SetLoopstep(loopstep); }, &source,
         192, own},
        {"the kernel exponent", [&] { RV_UI_SetKernelExponent(exponent + 1.0f); },
         [&] { RV_UI_SetKernelExponent(exponent); }, &source, 192, own},
        {"the calculation quality", [&] { RV_UI_SetCalculationQuality(quality + 0.25f); },
         [&] { RV_UI_SetCalculationQuality(quality); }, &source, 192, own},
        {"the kernel sample rate", [&] { RV_UI_SetKernelSampleRate(rate + 0.25f); },
         [&] { RV_UI_SetKernelSampleRate(rate); }, &source, 192, own},
        {"the animation count", [&] { RV_UI_SetAnimCount(count + 3.0f); }, [&] { RV_UI_SetAnimCount(count); },
         &source, 192, own},
        {"the edge protection", [] { RV_UI_SetTMEdgeProtectExponentBySliderValue(0.5f); },
         [&] {
             RV_UI_SetTMEdgeProtectExponent(edge);
             RV_UI_SetTMEdgeProtectExponentSliderValue(edgeSlider);
         },
         &source, 192, own},
        {"the forced calculation mode", [] { RV_UI_SetCalcForceMode(1); }, [] { RV_UI_SetCalcForceMode(0); },
         &source, 192, own},
        {"the processor's memory budget (whole picture or stripes)",
         [&] { RV_UI_SetMaxMemAllocSize(1, budget + 1.0e9); }, [&] { RV_UI_SetMaxMemAllocSize(1, budget); },
         &source, 192, own},
        {"the estimator", [] { SetOptimizerEstimators(&kOtherEstimators); },
         [] { SetOptimizerEstimators(&kCountingEstimators); }, &source, 192, own},
        {"the dispatcher",
         [&] { recorder = new hdrtest::KernelRecorder(hdrtest::KernelRecorder::eRecordAndRun); },
         [&] {
             // The recorder has to live from change to undo, across both compared runs, so it is
             // made on the heap instead of in a scope.
             delete recorder;
             recorder = nullptr;
         },
         &source, 192, own},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPostProcessing::DeleteBuffer();
        g_passes = 0;
        // The first run fills the cache and the second takes from it, so a count of 1 proves there
        // is something to invalidate. The ASSERT comes before change, so leaving the test here
        // leaves no setting altered.
        run(source);
        run(source);
        ASSERT_EQ(1, g_passes) << "kept before the change";

        c.change();
        const std::vector<unsigned short> after = run(*c.picture, c.fullWidth, 128, c.wanted);
        EXPECT_EQ(2, g_passes);
        // The reference must be made under the changed setting, so undo waits until this run is
        // done.
        CPostProcessing::DeleteBuffer();
        const std::vector<unsigned short> fresh = run(*c.picture, c.fullWidth, 128, c.wanted);
        c.undo();
        EXPECT_EQ(fresh, after);
    }
}

// Each part puts one obstacle in the way and then asks the cache itself whether it holds anything;
// where passes are counted, two equal runs must count two.
TEST_F(OptimizerPass1CacheTest, AFailedCancelledOrTooLargePassIsNotKept)
{
    {
        hdrtest::KernelRecorder failing;
        failing.setResult(RV_ERR_NOMEM);
        // run still expects Process to succeed here: a kernel error in the pass does not fail the
        // whole run, it only keeps the result from being stored.
        run(source);
        run(source);
        EXPECT_EQ(2, g_passes) << "a kernel error";
        EXPECT_FALSE(CPostProcessing::_s_OptimizerPass1Cache.HasResult());
    }
    {
        // The setter returns the dispatcher it replaces, and that one is put back at the end of
        // the block; otherwise the later runs would raise the request too.
        const RV_KernelDispatcher previous = OpenCLManager::SetKernelDispatcher(&cancellingDispatcher);
        run(source);
        EXPECT_FALSE(CPostProcessing::_s_OptimizerPass1Cache.HasResult()) << "a cancel request";
        OpenCLManager::SetKernelDispatcher(previous);
    }

    // Above twice the preview size (at least 0.1 MP, so 200 000 pixels).
    CPostProcessing::DeleteBuffer();
    const float previewSize = RV_UI_GetPreviewSize();
    RV_UI_SetPreviewSize(0.1f);
    // 512 * 400 = 204800 pixels, just above the limit of 200000; the fixture's 96 * 64 = 6144 stay
    // far below it.
    const hdrtest::Image large = hdrtest::makeTexture(512, 400, 3);
    g_passes = 0;
    run(large, 512, 400);
    run(large, 512, 400);
    EXPECT_EQ(2, g_passes);
    EXPECT_FALSE(CPostProcessing::_s_OptimizerPass1Cache.HasResult());
    EXPECT_EQ(0u, CPostProcessing::_s_OptimizerPass1Cache.Bytes());

    // What was kept of a preview stays through a run that is not kept.
    run(source);
    run(large, 512, 400);
    // Set back only now, so that the passes of the two runs above are left out and 0 means the
    // last run took the small picture's result.
    g_passes = 0;
    run(source);
    EXPECT_EQ(0, g_passes);
    RV_UI_SetPreviewSize(previewSize);
}
}  // namespace
