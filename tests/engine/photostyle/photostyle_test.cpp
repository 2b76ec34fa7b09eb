// The photo styles, the polarising filter and the season: their chains seen
// through a recording step table (which operators, in which order, with which
// slot values and which part of the progress range), the frame's failure path,
// and the Indian-summer colour map pixel by pixel. Thread-count identity, in
// place runs and extreme slot values of the real chains are the conformance
// suite's.
#include "tests/support/operators.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/photostyle/RV_composite.h"

#include <cstring>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
// One recorded call. The block is held by value, so later changes the composite makes to its block
// cannot reach an earlier record. The two pointers serve only for comparing addresses; the tests
// never read pixels through them.
struct Step
{
    std::string kernel;
    const uint16_t* source;
    uint16_t* dest;
    RV_Params block;
    float start, delta;  // the progress statics when the step began
};

// The hook is a plain function without a context argument, so the live recorder publishes its
// vector here. recordStep dereferences it unchecked, which is why it may be installed only while a
// StepRecorder exists.
std::vector<Step>* s_steps = nullptr;
bool s_runSteps = false;

// Takes the record before the driver runs, so block and progress statics are seen as the step
// receives them. A skipped step reports 0, which the composite takes as success and goes on with
// the chain.
int recordStep(const RV_CompositeStep& step, int width, int height, const uint16_t* source, uint16_t* dest,
               int sbpp, int dbpp, RV_Params* params)
{
    s_steps->push_back(
        Step{step.kernel, source, dest, *params, RV_progress._progressstart, RV_progress._progressdelta});
    return s_runSteps ? step.driver(width, height, source, dest, sbpp, dbpp, params) : 0;
}

// Installs the recording table for a scope; the steps do nothing unless asked.
class StepRecorder
{
public:
    // The hook state is global, so the newest recorder gets the steps even while an older one is
    // still in scope, and destroying either one ends the recording.
    explicit StepRecorder(bool runSteps = false)
    {
        s_steps = &m_steps;
        s_runSteps = runSteps;
        RV_SetCompositeStepHook(recordStep);
    }
    // Removes the hook before clearing the pointer, so no step can arrive without a vector to go
    // to. Being a destructor, it also runs when a failed ASSERT leaves the test early.
    ~StepRecorder()
    {
        RV_SetCompositeStepHook(nullptr);
        s_steps = nullptr;
    }
    const std::vector<Step>& steps() const { return m_steps; }
    // Reduces the records to their names in run order, so one comparison covers both the selection
    // and the order of the steps and a mismatch prints the whole list.
    std::vector<std::string> kernels() const
    {
        std::vector<std::string> k;
        for (const Step& s : m_steps)
            k.push_back(s.kernel);
        return k;
    }

private:
    std::vector<Step> m_steps;
};

// Looks the driver up by name in the kernel table; an unknown name gives null, which runComposite
// turns into a failed check instead of a call.
RV_KernelFunc driverOf(const char* kernel)
{
    const RV_KernelEntry* e = RV_FindKernel(kernel);
    return e ? e->function : nullptr;
}

// A range that is neither empty at the start nor full at the end, so a composite that ignored the
// progress it was given would show. Four advancing steps, for example, begin at 0.2, 0.35, 0.5 and
// 0.65 and end at 0.8.
constexpr float kStart = 0.2f, kDelta = 0.6f;

// Runs `kernel` straight (as the dispatcher would, after setting the
// progress statics) on a small picture.
int runComposite(const char* kernel, RV_Params& params, const Image& src, Image& dst)
{
    // The composites change these statics and do not put them back, so they have to be set before
    // each run; otherwise a run would start from what the previous one left.
    RV_progress._progressstart = kStart;
    RV_progress._progressdelta = kDelta;
    RV_KernelFunc f = driverOf(kernel);
    EXPECT_NE(f, nullptr) << kernel;
    return f ? f(src.width, src.height, src.data(), dst.data(), 6, 6, &params) : -99;
}

// A curve slot holds x and y alternately, with x in steps of 0.2. The fourth value, k = 3, is
// therefore checked at index 6 for x = 0.6 and at index 7 for y. Only as many points are checked
// as the list has values, so a full curve from 0 to 1 needs six.
void expectCurve(const RV_Params& p, int slot, std::initializer_list<float> y, const std::string& where)
{
    int k = 0;
    for (float v : y)
    {
        EXPECT_FLOAT_EQ(p.p[slot][2 * k], 0.2f * (float)k) << where << " slot " << slot << " x" << k;
        // The tolerance is absolute because many expected values are 0, where a comparison
        // relative to the value would leave no room for rounding.
        EXPECT_NEAR(p.p[slot][2 * k + 1], v, 1e-6f) << where << " slot " << slot << " y" << k;
        ++k;
    }
}

// Two curves that several steps share, listed as y values for expectCurve: the first is 1 at each
// point, the second falls to 0 at both ends and is full only at x = 0.4 and 0.6.
const std::initializer_list<float> kFlat = {1, 1, 1, 1, 1, 1};
const std::initializer_list<float> kMid = {0, 0.8f, 1, 1, 0.8f, 0};

// The chains by kernel: the step operators in order and after which steps the
// progress start moves on (N = the step count unless the style says otherwise).
struct Chain
{
    const RV_OpDescriptor* descriptor;
    std::vector<const char*> steps;
    // Runs parallel to steps. A false entry means that the following step starts at the same
    // progress as this one. In the Dragan chain the seventh step does not advance, so the start
    // moves eight times by 0.6 / 9 and ends near 0.733 instead of 0.8.
    std::vector<bool> advances;
    // Divides the incoming delta and also counts steps that do not advance: the infrared chain
    // divides by 6 but moves on five times, ending at 0.7.
    int n;  // 0: the progress statics are left alone
};

// The table drives both the order test and the failure test, so a style added here is covered by
// both. The Indian summer is left out because its steps depend on the slot values; it has a test
// of its own.
const std::vector<Chain>& chains()
{
    static const std::vector<Chain> c = {
        {&RV_StyleDraganDescriptor,
         {"RV_calcPixelBleachBypass", "RV_calcPixelLocalContrast", "RV_calcPixelEnhance", "RV_calcPixelLocalContrast",
          "RV_calcPixelLocalContrast", "RV_calcPixelSharpen", "RV_calcPixelDeNoiseAverage", "RV_calcPixelSharpen",
          "RV_calcPixelDynamicLuminance"},
         {1, 1, 1, 1, 1, 1, 0, 1, 1},
         9},
        {&RV_StyleLowKeyDescriptor,
         {"RV_calcPixelColorIntensity", "RV_calcPixelLocalContrast", "RV_calcPixelLocalContrast",
          "RV_calcPixelGradationLagrange", "RV_calcPixelLocalContrast", "RV_calcPixelGradationLagrange",
          "RV_calcPixelLocalContrast", "RV_calcPixelGradationLagrange", "RV_calcPixelLocalContrast",
          "RV_calcPixelWeighedBW"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         10},
        {&RV_StyleHighKeyDescriptor,
         {"RV_calcPixelColorIntensity", "RV_calcPixelLocalContrast", "RV_calcPixelLocalContrast",
          "RV_calcPixelGradationLagrange", "RV_calcPixelLocalContrast", "RV_calcPixelGradationLagrange",
          "RV_calcPixelLocalContrast", "RV_calcPixelGradationLagrange", "RV_calcPixelLocalContrast",
          "RV_calcPixelWeighedBW", "RV_calcPixelColorTint"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         11},
        {&RV_StyleCrossDescriptor,
         {"RV_calcPixelColorGradation", "RV_calcPixelDynamicLuminance", "RV_calcPixelAddGrain",
          "RV_calcPixelSoftBorderlight"},
         {1, 1, 1, 1},
         4},
        {&RV_StyleLomoDescriptor,
         {"RV_calcPixelCenterLight", "RV_calcPixelBasicTools", "RV_calcPixelFocus", "RV_calcPixelGammaColor",
          "RV_calcPixelGradationLagrange", "RV_calcPixelDynamicLuminance", "RV_calcPixelAddGrain"},
         {1, 1, 1, 1, 1, 1, 1},
         7},
        {&RV_StyleHolgaDescriptor,
         {"RV_calcPixelChromaticMove", "RV_calcPixelFocus", "RV_calcPixelLightShadow", "RV_calcPixelCenterLight",
          "RV_calcPixelDynamicLuminance", "RV_calcPixelAddGrain"},
         {1, 1, 1, 1, 1, 1},
         6},
        {&RV_StyleOrtonDescriptor,
         {"RV_calcPixelBasicTools", "RV_calcPixelImageSmooth", "RV_calcPixelLocalContrast",
          "RV_calcPixelSoftRGBContrast", "RV_calcPixelDynamicLuminance", "RV_calcPixelAddGrain"},
         {1, 1, 1, 1, 1, 1},
         6},
        {&RV_StyleButtercreamDescriptor,
         {"RV_calcPixelLightShadow", "RV_calcPixelColorMix", "RV_calcPixelSepia", "RV_calcPixelLocalContrast",
          "RV_calcPixelBasicTools", "RV_calcPixelDynamicLuminance", "RV_calcPixelAddGrain"},
         {1, 1, 1, 1, 1, 1, 1},
         7},
        {&RV_StyleLithPrintDescriptor,
         {"RV_calcPixelGradationLagrange", "RV_calcPixelLocalContrast", "RV_calcPixelLocalContrast",
          "RV_calcPixelSepia", "RV_calcPixelImageBloom", "RV_calcPixelDynamicLuminance", "RV_calcPixelAddGrain"},
         {1, 1, 1, 1, 0, 1, 1},
         7},
        {&RV_StyleInfraredDescriptor,
         {"RV_calcPixelLocalContrast", "RV_calcPixelDynamicLuminance", "RV_calcPixelColorFilter",
          "RV_calcPixelColorFilter", "RV_calcPixelImageBloom", "RV_calcPixelAddGrain"},
         {1, 1, 1, 1, 0, 1},
         6},
        {&RV_PolfilterDescriptor,
         {"RV_calcPixelLocalContrast", "RV_calcPixelSoftContrast", "RV_calcPixelLightShadow",
          "RV_calcPixelColorLightShadow", "RV_calcPixelGradationLagrange", "RV_calcPixelautomaticbwpoint"},
         {0, 0, 0, 0, 0, 0},
         0},
        {&RV_YeartimeDescriptor,
         {"RV_calcPixelColorPalette", "RV_calcPixelColorTemperature", "RV_calcPixelLightShadow"},
         {0, 0, 0},
         0},
    };
    return c;
}

RV_Params styleBlock(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    // Completed as the kernel manager completes it (unit multiplier 0.5).
    RV_Params p = hdrtest::operatorBlock(d, values);
    // Together with the unit multiplier 0.5 this fixes the outline radii the tests expect (25, 75
    // and 251); changing either factor changes all of them.
    p.previewscalingfactor = 1.0f;
    // Has to come before the outline is filled below, so that nothing done here can replace the
    // marker values.
    hdrtest::prepareKernelParams(d.kernel, 8, 8, p, 0.5f);
    for (int16_t& w : p.lx)
        w = 77;  // the caller's outline: recognisable where a step did not get a new one
    return p;
}
}  // namespace

// Because the steps are only recorded, this checks the wiring of the chains, not their picture:
// names, buffers, progress shares and the untouched caller's block.
TEST(PhotoStyle, EveryChainRunsItsStepsInOrderOnTheWorkBufferWithItsShareOfTheProgress)
{
    const Image src = hdrtest::makeTexture(9, 7, 3);
    for (const Chain& chain : chains())
    {
        const std::string name = chain.descriptor->kernel;
        RV_Params params = styleBlock(*chain.descriptor);
        const RV_Params before = params;
        Image dst = hdrtest::makeImage(src.width, src.height);
        StepRecorder rec;
        ASSERT_EQ(runComposite(chain.descriptor->kernel, params, src, dst), RV_OK) << name;

        // This must be an ASSERT: the loop below indexes the advances by step number, and a longer
        // recording would read past their end.
        ASSERT_EQ(rec.kernels(), std::vector<std::string>(chain.steps.begin(), chain.steps.end())) << name;
        EXPECT_EQ(std::memcmp(&params, &before, sizeof(RV_Params)), 0) << name << ": the caller's block is read only";
        const std::vector<Step>& steps = rec.steps();
        const float delta = chain.n > 0 ? kDelta / (float)chain.n : kDelta;
        float start = kStart;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const std::string where = name + " step " + std::to_string(i + 1);
            // Only the first step reads the source; every step writes the work buffer.
            EXPECT_EQ(steps[i].dest, steps[0].dest) << where;
            // No step is handed the caller's destination; the steps work on a buffer of the
            // composite's own.
            EXPECT_NE(steps[i].dest, dst.data()) << where;
            if (i == 0)
            {
                EXPECT_EQ(steps[i].source, src.data()) << where;
            }
            else if (steps[i].kernel != "RV_calcPixelSoftContrast")
            {
                // From the second step on the chain works in place. The soft contrast is exempt
                // because the polarising filter hands it the original source, although it works on
                // its destination.
                EXPECT_EQ(steps[i].source, steps[i].dest) << where;
            }
            EXPECT_FLOAT_EQ(steps[i].delta, delta) << where;
            EXPECT_FLOAT_EQ(steps[i].start, start) << where;
            // Moves on only after the checks, since the recorded start is the one in force before
            // the step. Chains with n = 0 have no advancing step, so both statics stay at 0.2 and
            // 0.6 throughout.
            if (chain.advances[i])
                start += delta;
        }
        EXPECT_FLOAT_EQ(RV_progress._progressdelta, delta) << name << ": the statics are not restored";
        EXPECT_FLOAT_EQ(RV_progress._progressstart, start) << name;
    }
}

TEST(PhotoStyle, DraganWritesItsNineStepTable)
{
    // Four different values, so that a slider reaching the wrong slot cannot pass unnoticed.
    const float I = 0.6f, B = 0.3f, D = 0.7f, F = 0.2f;
    RV_Params params = styleBlock(RV_StyleDraganDescriptor, {{0, I}, {1, B}, {2, D}, {3, F}});
    const Image src = hdrtest::makeTexture(8, 8, 1);
    Image dst = hdrtest::makeImage(8, 8);
    StepRecorder rec;
    ASSERT_EQ(runComposite("RV_calcPixelStyleDragan", params, src, dst), RV_OK);
    const std::vector<Step>& s = rec.steps();
    ASSERT_EQ(s.size(), 9u);

    // With these sliders the step gets 0.3 x 0.6 = 0.18 here and 1 - 0.2 = 0.8 in the next slot.
    EXPECT_FLOAT_EQ(s[0].block.p[0][0], 0.3f * I);
    EXPECT_FLOAT_EQ(s[0].block.p[1][0], 1.0f - F);
    expectCurve(s[0].block, 2, kMid, "bleach bypass");
    EXPECT_EQ(s[0].block.lx[RV_LX_CENTER], 77) << "the first step keeps the caller's outline";

    // Local contrast at 50 px: 500 x 0.1 x preview scale 1 x unit multiplier 0.5 = radius 25.
    EXPECT_FLOAT_EQ(s[1].block.p[0][0], 0.1f);
    // Gives 0.175, below the neutral 0.25, so this pass softens. The two later local contrast
    // passes get 0.25 + 0.3 = 0.55 and strengthen.
    EXPECT_FLOAT_EQ(s[1].block.p[1][0], 0.25f - 0.125f * I);
    expectCurve(s[1].block, 2, kFlat, "soft local contrast");
    EXPECT_EQ(s[1].block.lx[RV_LX_CENTER], 25);
    // Only the entries within the radius are rewritten. The first one beyond it, 26 from the
    // centre, still holds the caller's marker.
    EXPECT_EQ(s[1].block.lx[RV_LX_CENTER + 26], 77);

    EXPECT_FLOAT_EQ(s[2].block.p[1][0], 0.1f * I + 0.5f * D);
    EXPECT_FLOAT_EQ(s[2].block.p[2][0], I);
    expectCurve(s[2].block, 3, kFlat, "enhance");

    EXPECT_FLOAT_EQ(s[3].block.p[0][0], 0.3f);
    // 500 x 0.3 x 0.5 = 75, which is already odd and stays as it is, unlike the 250 of the next
    // pass.
    EXPECT_EQ(s[3].block.lx[RV_LX_CENTER], 75);
    EXPECT_FLOAT_EQ(s[4].block.p[0][0], 1.0f);
    EXPECT_EQ(s[4].block.lx[RV_LX_CENTER], 251) << "radius 250, half-widths odd";
    for (int k : {3, 4})
    {
        EXPECT_FLOAT_EQ(s[k].block.p[1][0], 0.25f + 0.5f * I);
        expectCurve(s[k].block, 2, kMid, "local contrast");
    }
    // These three steps set no outline of their own. One block travels down the chain, so they
    // still carry the outline of the last local contrast, and moving that step would change what
    // they see.
    for (int k : {5, 6, 7})
    {
        EXPECT_FLOAT_EQ(s[k].block.p[0][0], I);
        expectCurve(s[k].block, 1, kFlat, "sharpen / denoise");
        EXPECT_EQ(s[k].block.lx[RV_LX_CENTER], 251) << "not recomputed";
    }
    EXPECT_FLOAT_EQ(s[8].block.p[0][0], B);
    EXPECT_FLOAT_EQ(s[8].block.p[1][0], 0.0f);
}

// Each style has its own scope, so its recorder is gone before the next one is installed. The
// slider values are chosen to make the expected slots easy to work out: neutral at 0, full effect
// at 1.
TEST(PhotoStyle, KeyCrossAndToyCameraSlotValues)
{
    const Image src = hdrtest::makeTexture(6, 6, 2);
    Image dst = hdrtest::makeImage(6, 6);
    {
        // Low-key with I = 0: the tone curves are the identity points.
        RV_Params p = styleBlock(RV_StyleLowKeyDescriptor, {{0, 0.0f}, {2, 1.0f}, {3, 0.0f}});
        StepRecorder rec;
        ASSERT_EQ(runComposite("RV_calcPixelStyleLowKey", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        EXPECT_FLOAT_EQ(s[0].block.p[0][0], 0.5f) << "F = 1 gives the colour intensity its 100 %";
        EXPECT_FLOAT_EQ(s[1].block.p[1][0], 0.25f) << "G = 0: neutral";
        expectCurve(s[2].block, 2, {0, 1, 0.35f, 0.1f, 0.05f, 0}, "shadow mask");
        // The indices 3, 5 and 7 are the chain's three tone curve steps; at each point y equals x.
        for (int k : {3, 5, 7})
            expectCurve(s[k].block, 0, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, "identity tone curve");
        EXPECT_FLOAT_EQ(s[9].block.p[0][0], 0.0f);
    }
    {
        const float I = 0.5f, W = 0.4f;
        RV_Params p = styleBlock(RV_StyleHighKeyDescriptor, {{0, I}, {4, W}});
        StepRecorder rec;
        ASSERT_EQ(runComposite("RV_calcPixelStyleHighKey", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        expectCurve(s[4].block, 2, {0, 0.1f, 0.25f, 0.65f, 1, 0}, "highlight mask");
        // For I = 0.5 the points are 0, 0.24, 0.52, 0.71, 0.865 and 1: the ends stay fixed and the
        // lift is strongest at x = 0.4.
        expectCurve(s[5].block, 0, {0, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1},
                    "brightening tone curve");
        EXPECT_EQ(s[6].block.lx[RV_LX_CENTER], 75) << "150 px at unit multiplier 0.5";
        EXPECT_FLOAT_EQ(s[10].block.p[0][0], 0.5f * W);
    }
    {
        // Cross: Sr = 1 bends red by 0.5 and green and blue by -0.125.
        RV_Params p = styleBlock(RV_StyleCrossDescriptor, {{0, 1.0f}, {5, 0.8f}});
        StepRecorder rec;
        ASSERT_EQ(runComposite("RV_calcPixelStyleCross", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        // A positive bend raises the dark points and lowers the bright ones, a negative one does
        // the reverse. Red gets about 0.298 at x = 0.2 and 0.703 at x = 0.8, while green and blue
        // get about 0.176 and 0.824.
        const float bends[3] = {0.5f, -0.125f, -0.125f};
        for (int c = 0; c < 3; ++c)
        {
            const float d = bends[c];
            expectCurve(s[0].block, c, {0, 0.2f + 0.195f * d, 0.4f + 0.095f * d, 0.6f - 0.095f * d, 0.8f - 0.195f * d, 1},
                        "channel curve");
        }
        // One slider value is spread over four slots of the border step.
        for (int slot = 2; slot <= 5; ++slot)
            EXPECT_FLOAT_EQ(s[3].block.p[slot][0], 0.8f) << "vignette slot " << slot;
        EXPECT_FLOAT_EQ(s[3].block.p[0][0], 0.75f);
        EXPECT_FLOAT_EQ(s[3].block.p[1][0], 0.05f);
    }
    {
        // Holga: the centre reaches the chromatic shift (slot 4), the focus
        // (slot 2) and the centre light (slot 3).
        RV_Params p = styleBlock(RV_StyleHolgaDescriptor, {{0, 0.0f}});
        // The centre is a point with two components, so it is written straight into the finished
        // block.
        p.p[3][0] = 0.3f;
        p.p[3][1] = 0.7f;
        StepRecorder rec;
        ASSERT_EQ(runComposite("RV_calcPixelStyleHolga", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        // Indexed by step. The -1 stands for the light-shadow step, which has no centre and which
        // the loop below leaves out.
        const int slotOf[] = {4, 2, -1, 3};
        for (int k : {0, 1, 3})
        {
            EXPECT_FLOAT_EQ(s[k].block.p[slotOf[k]][0], 0.3f) << s[k].kernel;
            EXPECT_FLOAT_EQ(s[k].block.p[slotOf[k]][1], 0.7f) << s[k].kernel;
        }
        EXPECT_FLOAT_EQ(s[1].block.p[0][0], 0.16f);
        EXPECT_FLOAT_EQ(s[2].block.p[2][0], 0.5f) << "I = 0: both light-shadow adjustments neutral";
        EXPECT_FLOAT_EQ(s[2].block.p[3][0], 0.5f);
        EXPECT_FLOAT_EQ(s[3].block.p[0][0], 0.5f);
        EXPECT_FLOAT_EQ(s[3].block.p[1][0], 0.5f);
        EXPECT_EQ(s[1].block.lx[RV_LX_CENTER], 77) << "the focus uses the outline the block came with";
    }
    {
        // Buttercream: the colour reaches only the colour mix; the sepia step
        // always tones towards blue.
        RV_Params p = styleBlock(RV_StyleButtercreamDescriptor);
        // No slider values are given, so the colour mix is checked against the operator's default
        // colour.
        StepRecorder rec;
        ASSERT_EQ(runComposite("RV_calcPixelStyleButtercream", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        EXPECT_FLOAT_EQ(s[1].block.p[1][2], 0.63f);
        EXPECT_FLOAT_EQ(s[1].block.p[1][3], 0.40f);
        EXPECT_FLOAT_EQ(s[2].block.p[1][2], 0.1f);
        EXPECT_FLOAT_EQ(s[2].block.p[1][4], 0.8f);
        expectCurve(s[2].block, 0, {1, 0.8f, 0.2f, 0.04f, 0.02f, 0}, "shadow toning");
    }
}

// Both chains leave the progress statics alone, so only slot values, buffers and the luminance
// range matter here.
TEST(PhotoStyle, PolfilterAndSeason)
{
    const Image src = hdrtest::makeTexture(6, 5, 4);
    Image dst = hdrtest::makeImage(6, 5);
    {
        const float D = 0.0f, H = 0.5f;
        RV_Params p = styleBlock(RV_PolfilterDescriptor, {{0, D}, {1, H}});
        // Values no measured range can have. Finding them in a step's block proves that the range
        // had not been replaced by then.
        p.lummin = -5.0f;
        p.lummax = 9.0f;
        // The steps really run in this case: the last one needs the luminance range of the work
        // buffer, which would hold no processed picture if they were only recorded.
        StepRecorder rec(true);
        ASSERT_EQ(runComposite("RV_calcPixelPolfilter", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        EXPECT_FLOAT_EQ(s[0].block.p[1][0], 0.25f) << "D = 0: neutral local contrast";
        EXPECT_FLOAT_EQ(s[1].block.p[1][0], 0.5f) << "D = 0: neutral soft contrast";
        EXPECT_EQ(s[1].source, src.data()) << "the soft contrast is handed the source, works on its destination";
        // For H = 0.5 the factor is 0.8, giving 0.16, 0.32, 0.48 and 0.64 for the inner points,
        // while the last point stays at 1.
        const float a = 1.0f - 0.4f * H;
        expectCurve(s[4].block, 0, {0, 0.2f * a, 0.4f * a, 0.6f * a, 0.8f * a, 1}, "scaled line");
        // The black and white point gets the work buffer's luminance range.
        EXPECT_GE(s[5].block.lummin, 0.0f);
        EXPECT_LE(s[5].block.lummax, 1.0f);
        // The strict comparison relies on a textured source; in a picture of one colour the two
        // limits would coincide.
        EXPECT_LT(s[5].block.lummin, s[5].block.lummax);
        EXPECT_FLOAT_EQ(s[4].block.lummin, -5.0f) << "read just before the last step";
    }
    {
        // d = 0.5: t = 1.9998, almost exactly column 2.
        float v[10], t = 0;
        RV_SeasonSettings(0.5f, v, &t);
        EXPECT_NEAR(t, 1.9998f, 1e-6f);
        RV_Params p = styleBlock(RV_YeartimeDescriptor);
        StepRecorder rec;
        ASSERT_EQ(runComposite("RV_calcPixelYeartime", p, src, dst), RV_OK);
        const auto& s = rec.steps();
        // The ten season settings go to three steps: eight to the palette and one each to the
        // temperature and the light-shadow step. They are compared to 1e-4 and not exactly because
        // the position falls just short of column 2.
        const float column2[8] = {0.5f, 0.57f, 0.62f, 0.58f, 0.5f, 0.5f, 0.5f, 0.5f};
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_NEAR(s[0].block.p[slot][0], column2[slot], 1e-4f) << "palette slot " << slot;
        EXPECT_NEAR(s[1].block.p[0][0], 0.5f, 1e-4f);
        EXPECT_NEAR(s[2].block.p[2][0], 0.5f, 1e-4f);
        // Both ends of the slider give nearly the same settings.
        float first[10], last[10];
        // The year closes on itself, so the two ends of the slider have to meet. The check of the
        // first row below pins an actual value, since two equally wrong ends would also agree.
        RV_SeasonSettings(0.0f, first);
        RV_SeasonSettings(1.0f, last);
        for (int r = 0; r < 10; ++r)
            EXPECT_NEAR(first[r], last[r], 1e-3f) << "row " << r;
        EXPECT_FLOAT_EQ(first[0], 0.25f);
    }
}

// The colour map does not pass through the step hook, so the recorder sees only the bloom and the
// grain. Leaving those out must not shorten the progress: it still moves three times by 0.2, from
// 0.2 to 0.8.
TEST(PhotoStyle, IndianSummerWithoutGlowAndGrainRunsOnlyTheMapAndStillMovesTheProgressThreeTimes)
{
    const Image src = hdrtest::makeTexture(6, 5, 5);
    Image dst = hdrtest::makeImage(6, 5);
    // Slot 3 feeds the grain and slot 4 the glow. The grain value is small but not zero, which
    // shows that the step is dropped below a threshold and not just at 0.
    RV_Params p = styleBlock(RV_StyleIndianSummerDescriptor, {{3, 0.001f}, {4, 0.0f}});
    StepRecorder rec;
    ASSERT_EQ(runComposite("RV_calcPixelStyleIndianSummer", p, src, dst), RV_OK);
    EXPECT_TRUE(rec.steps().empty());
    EXPECT_NEAR(RV_progress._progressstart, kStart + kDelta, 1e-6f);

    RV_Params q = styleBlock(RV_StyleIndianSummerDescriptor, {{3, 0.5f}, {4, 0.4f}});
    // Takes over the hook from the first recorder, whose list stays empty.
    StepRecorder rec2;
    ASSERT_EQ(runComposite("RV_calcPixelStyleIndianSummer", q, src, dst), RV_OK);
    ASSERT_EQ(rec2.kernels(), (std::vector<std::string>{"RV_calcPixelImageBloom", "RV_calcPixelAddGrain"}));
    EXPECT_FLOAT_EQ(rec2.steps()[0].block.p[1][0], 0.75f * 0.4f);
    // The first recorded step already works in place, whereas the other chains begin by reading
    // the source.
    EXPECT_EQ(rec2.steps()[0].source, rec2.steps()[0].dest) << "the map came first";
    expectCurve(rec2.steps()[1].block, 2, {0.3f, 0.8f, 1, 1, 0.8f, 0.3f}, "grain mask");
}

// Calls the map's task function directly, without the composite's work buffer, progress or step
// hook, so each output pixel can be traced to one input pixel.
TEST(PhotoStyle, IndianSummerColourMap)
{
    // Blue-dominant, black, near-grey: bit for bit unchanged.
    const Image kept = hdrtest::pixelRow({{10000, 20000, 40000}, {0, 0, 0}, {30000, 31000, 32500}, {65535, 65535, 65535}});
    Image out = hdrtest::makeImage(kept.width, 1);
    // The first strength is at its full 1.0, so unchanged pixels mean that the map passes these
    // colours by, not that it is turned off. The exact comparison also rules out a float round
    // trip for them.
    RV_TaskMap_calcPixelStyleIndianSummer(kept.width, 1, kept.data(), out.data(), 1.0f, 0.2f, 0.2f);
    EXPECT_EQ(out.pixels, kept.pixels);

    // Green pixels: a bright one (V = 1) keeps its hue, a dark one turns
    // furthest towards red; with I = 0 and neutral sliders only the float
    // round trip remains.
    const Image greens = hdrtest::pixelRow({{20000, 65535, 10000}, {6000, 16000, 3000}});
    Image turned = hdrtest::makeImage(2, 1);
    RV_TaskMap_calcPixelStyleIndianSummer(2, 1, greens.data(), turned.data(), 0.6f, 0.0f, 0.0f);
    // One level below full scale is allowed for the conversion to float and back.
    EXPECT_GE(turned.at(0, 0, 1), 65534) << "V = 1: no hue shift";
    EXPECT_NEAR(turned.at(0, 0, 0), 20000, 40);
    // This pixel has V = 16000 / 65535, about 0.24. Its red starts well below its green, 6000
    // against 16000, and has to end above it.
    EXPECT_GT(turned.at(1, 0, 0), turned.at(1, 0, 1)) << "dark green turned past yellow towards red";

    Image same = hdrtest::makeImage(2, 1);
    RV_TaskMap_calcPixelStyleIndianSummer(2, 1, greens.data(), same.data(), 0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < same.pixels.size(); ++i)
        EXPECT_NEAR(same.pixels[i], greens.pixels[i], 3) << i;
}

// The composite therefore has to obtain its work buffer before it divides the progress range or
// runs a step; doing either first would leave traces of a run that never happened.
TEST(PhotoStyle, AFailedWorkBufferLeavesDestinationBlockAndProgressAsTheyWere)
{
    const Image src = hdrtest::makeTexture(5, 4, 6);
    for (const Chain& chain : chains())
    {
        RV_Params params = styleBlock(*chain.descriptor);
        const RV_Params before = params;
        // Three different channel values make a stray write or a copy from the source show up in
        // the comparison.
        Image dst = hdrtest::makeConstant(5, 4, 111, 222, 333);
        const Image dstBefore = dst;
        StepRecorder rec;
        // Declared outside the inner scope so that the allocation failure is lifted before the
        // checks, which allocate memory for their messages.
        int result;
        {
            hdrtest::FailAllocations fail(0);
            result = runComposite(chain.descriptor->kernel, params, src, dst);
        }
        EXPECT_EQ(result, RV_ERR_NOMEM) << chain.descriptor->kernel;
        EXPECT_TRUE(rec.steps().empty());
        EXPECT_EQ(dst.pixels, dstBefore.pixels) << chain.descriptor->kernel;
        EXPECT_EQ(std::memcmp(&params, &before, sizeof(RV_Params)), 0) << chain.descriptor->kernel;
        EXPECT_FLOAT_EQ(RV_progress._progressstart, kStart);
        EXPECT_FLOAT_EQ(RV_progress._progressdelta, kDelta);
    }
}
