// The kernel registry's answers, as tables over the kernels and values that
// matter: the documented examples, the boundaries of each rule and names that
// only resemble a kernel name.
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "tests/support/harness.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Hands out a record in which slots, scale, multipliers and exponent are all 0, so a test sets
// only the inputs its rule reads and the rest stay neutral.
RV_Params zeroRecord()
{
    RV_Params p;
    // Clears the raw bytes, padding included, so nothing left on the stack can reach a registry
    // answer through a field the test did not set.
    std::memset(&p, 0, sizeof p);
    return p;
}

// Restores the two settings the registry reads.
class RegistrySettings
{
public:
    // Takes the values in force at construction, so the object has to exist before the test's
    // first setter call; created later, it would save the test's own value and put that back.
    RegistrySettings()
        : m_mode(RV_UI_GetAdaptiveLumPerPixelMode()), m_pack(RV_UI_GetPixelPerKernelPack()) {}
    // Runs on each way out of the test body, including an early return, because both settings
    // outlive the test and other tests read them.
    ~RegistrySettings()
    {
        RV_UI_SetAdaptiveLumPerPixelMode(m_mode);
        RV_UI_SetPixelPerKernelPack(m_pack);
    }

private:
    int m_mode;
    int m_pack;
};

// One row of answers that depend on the name alone. A geometry or spline of -1 means the kernel
// has no such slot; the other integers are yes/no answers, 1 or 0. The kernel may be null, which
// has to get the same answers as an unknown name.
struct StaticCase
{
    const char* kernel;
    float multiplier;
    int geometry, spline, allowsScaling, fullSize, toneMapping, originalBlend, detailRemove,
        focusStacking, forcesCPU;
};
}  // namespace

// Asks each by-name query about each row. Names must match whole and in exact case: a prefix, a
// lower-case spelling, a trailing space or an extra letter all fall back to multiplier 1, slots
// -1, scaling allowed and 0 for the rest.
TEST(KernelRegistry, AnswersByNameOnly)
{
    RegistrySettings keep;
    // A mode above 0 moves further kernels to the CPU, so the cpu column holds only with the mode
    // off. It also counts on the forceCPU flags being 0, as for RV_calcPixelFastHDRabsdist.
    RV_UI_SetAdaptiveLumPerPixelMode(0);
    const StaticCase cases[] = {
        // kernel                              mult  geo spl scal full tm  ob  dr  fs  cpu
        {"RV_calcPixelTMfattal",               0.9f, 7,  5,  1,   0,   1,  0,  0,  0,  0},
        {"RV_calcPixelTMsigmoid",              1.0f, 7,  5,  1,   0,   1,  0,  0,  0,  0},
        {"RV_calcPixelTMintense",              1.0f, 7,  5,  1,   0,   1,  0,  0,  0,  0},
        {"RV_calcPixelRetinex",                1.0f, 7,  5,  1,   0,   1,  0,  0,  0,  1},
        {"RV_calcPixelAddFrame",               1.0f, 3,  -1, 0,   1,   0,  0,  0,  0,  0},
        {"RV_calcPixelManualRGBpoint",         1.0f, 7,  -1, 1,   0,   0,  0,  0,  0,  1},
        {"RV_calcPixelRAWGeometry",            1.0f, -1, -1, 0,   1,   0,  0,  0,  0,  1},
        {"RV_calcPixelFastHDRabsdist",         1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelHDRfocusstackpyramidmse",1.0f, -1, -1, 1,   0,   0,  0,  0,  1,  1},
        {"RV_calcPixelHDRfocusstacklin",       1.0f, -1, -1, 1,   0,   0,  0,  0,  1,  0},
        {"RV_calcPixelOriginalBlend",          1.0f, 3,  1,  1,   0,   0,  1,  0,  0,  1},
        {"RV_calcPixelDeNoiseRecover",         1.0f, 4,  2,  1,   0,   0,  1,  0,  0,  1},
        {"RV_calcPixelDetailMTB",              1.0f, -1, -1, 1,   0,   0,  0,  1,  0,  0},
        {"RV_calcPixelDetailCreateLUM",        1.0f, -1, -1, 1,   0,   0,  0,  1,  0,  0},
        {"RV_calcPixelColorPencilPaint",       1.0f, 4,  2,  1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelComicPaint",             1.0f, 6,  -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelPencilPaint",            1.0f, 4,  2,  1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelGradationLagrange",      1.0f, 2,  0,  1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelLightBorder",            1.0f, 9,  7,  1,   0,   0,  0,  0,  0,  1},
        {"RV_calcPixelRadialBlur",             1.0f, 3,  -1, 0,   1,   0,  0,  0,  0,  0},
        {"RV_calcPixelSubSharpen",             1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixel3dstereo",               1.0f, 3,  -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixel3drotation",             1.0f, 9,  -1, 1,   0,   0,  0,  0,  0,  0},
        // Names that only resemble kernels get every default.
        {"",                                   1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelTM",                     1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {"rv_calcpixeltmfattal",               1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelTMfattal ",              1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {"RV_calcPixelAddFrameX",              1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
        {nullptr,                              1.0f, -1, -1, 1,   0,   0,  0,  0,  0,  0},
    };
    for (const StaticCase& c : cases)
    {
        // Building a std::string from a null pointer is undefined, so the null row gets a label of
        // its own. The quotes make the empty name and the trailing space visible in a failure
        // message.
        SCOPED_TRACE(c.kernel ? std::string("\"") + c.kernel + "\"" : std::string("null"));
        // Compared exactly, without a tolerance: the registry has to return the float 0.9f itself
        // for RV_calcPixelTMfattal, not a value computed close to it.
        EXPECT_EQ(RV_UI_getSpecificKernelMultiplier(c.kernel), c.multiplier);
        EXPECT_EQ(RV_UI_getKernelGeometryIndex(c.kernel), c.geometry);
        EXPECT_EQ(RV_UI_getKernelSplineIndex(c.kernel), c.spline);
        EXPECT_EQ(RV_UI_checkKernelAllowsScaling(c.kernel), c.allowsScaling);
        EXPECT_EQ(RV_UI_checkKernelNeedFullSize(c.kernel), c.fullSize);
        EXPECT_EQ(RV_UI_checkKernelIsTonemapping(c.kernel), c.toneMapping);
        EXPECT_EQ(RV_UI_checkKernelIsOriginalBlend(c.kernel), c.originalBlend);
        EXPECT_EQ(RV_UI_checkKernelIsDetailRemove(c.kernel), c.detailRemove);
        EXPECT_EQ(RV_UI_checkKernelIsFocusStacking(c.kernel), c.focusStacking);
        EXPECT_EQ(RV_UI_checkKernelForcesCPU(c.kernel), c.forcesCPU);
    }
}

// Over the whole dispatch table: the slots a record names lie in the
// parameter block and differ, every kernel has a finite size at slot 0 and
// scale 0, and the adaptive luminance mode moves exactly the kernels marked
// for it to the CPU.
TEST(KernelRegistry, RecordsAnswerWithinTheBlockAndModes)
{
    RegistrySettings keep;
    RV_UI_SetAdaptiveLumPerPixelMode(0);
    const RV_Params zero = zeroRecord();
    // CPU answers with the mode off, stored by table index. The second loop reads them by the same
    // index, so both loops must walk the table in the same order.
    std::vector<int> plainCpu;
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
    {
        const RV_KernelEntry& e = RV_KernelTable()[i];
        SCOPED_TRACE(e.name);
        // A slot is an index into the parameter block, valid from 0 to 9. Only the upper end is
        // checked, since a negative value stands for no slot.
        EXPECT_LT(e.geometrySlot, 10);
        EXPECT_LT(e.splineSlot, 10);
        // A kernel without a geometry slot passes at once, so -1 for both slots is allowed. With
        // geometry 7 the spline may be 5 or -1 but not 7, or two controls would share one slot.
        EXPECT_TRUE(e.geometrySlot < 0 || e.geometrySlot != e.splineSlot);
        // The descriptor is optional, so the slot count can be checked only for entries that carry
        // one.
        if (e.descriptor)
        {
            EXPECT_LE(e.descriptor->slotCount, 10);
        }
        // With slot 0 and the scale at 0 no kernel of the table reaches the
        // 500 that unknown names get.
        EXPECT_LT(RV_UI_getKernelSize(e.name, &zero), 500);
        plainCpu.push_back(RV_UI_checkKernelForcesCPU(e.name));
    }

    // Any positive value switches the adaptive mode on; the second loop then compares against the
    // answers recorded with it off.
    RV_UI_SetAdaptiveLumPerPixelMode(4641);
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
    {
        const RV_KernelEntry& e = RV_KernelTable()[i];
        // The mode can only add kernels to the CPU set: one that was already forced stays forced,
        // an unmarked one keeps its earlier answer, and a marked one turns to 1.
        EXPECT_EQ(RV_UI_checkKernelForcesCPU(e.name), int(plainCpu[i] || e.has(RV_KERNEL_CPU_ADAPTIVE))) << e.name;
    }
    RV_UI_SetAdaptiveLumPerPixelMode(-1);  // only a value above 0 counts
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelTMfattal"), 0);
}

// The forceCPU flags are globals read at each query, so a change shows in the next answer.
// RegistrySettings does not save them, which is why the test sets each one back to 0 by hand.
TEST(KernelRegistry, ForceCpuFlags)
{
    RegistrySettings keep;
    RV_UI_SetAdaptiveLumPerPixelMode(0);
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelFastHDRabsdist"), 0);
    forceCPU_RV_calcPixelFastHDRabsdist = 1;
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelFastHDRabsdist"), 1);
    // Left at 1, this flag would make AnswersByNameOnly fail for the same kernel whenever that
    // test runs later in the same process.
    forceCPU_RV_calcPixelFastHDRabsdist = 0;

    // The luminance denoise iteration reads the flag of the luminance denoise;
    // the local white balance's flag is spelt "WhiteBalance".
    forceCPU_RV_calcPixelDeNoiseLumHD = 1;
    forceCPU_RV_calcPixelLocalWhiteBalance = 1;
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelDeNoiseLumIterHD"), 1);
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelDeNoiseLumHD"), 1);
    // The kernel name has a small b in "Whitebalance" while its flag has a capital one, so the
    // flag cannot be found by pasting the kernel name after the prefix.
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelLocalWhitebalance"), 1);
    // The UHD variant does not follow the HD flag, although that flag is still 1 here.
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelDeNoiseLumUHD"), 0);
    forceCPU_RV_calcPixelDeNoiseLumHD = 0;
    forceCPU_RV_calcPixelLocalWhiteBalance = 0;
    EXPECT_EQ(RV_UI_checkKernelForcesCPU("RV_calcPixelDeNoiseLumIterHD"), 0);
}

// The size is the product cut down to a whole number: RV_calcPixelPaintbrush gives 5 at scale 1
// but 0 at 0.19, as 0.95 is cut. RV_calcPixelHDRlinBlurHorVer ignores the scale and truncates slot
// 0, so 7.9 at scale 0.25 gives 7, and a slot that is not a number gives 0.
TEST(KernelRegistry, KernelSize)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* kernel;
        float slot0, scale;
        int size;
    } cases[] = {
        {"RV_calcPixelTMfattal", 0.5f, 0.25f, 62},  // 500 x 0.5 x 0.25 = 62.5
        {"RV_calcPixelTMfattal", 1.0f, 1.0f, 500},
        {"RV_calcPixelLocalContrast", 0.001f, 1.0f, 0},
        {"RV_calcPixelRadialBlur", 0.5f, 1.0f, 100},
        {"RV_calcPixelDeNoiseVariance", 0.5f, 0.5f, 12},
        {"RV_calcPixelDeNoiseColor", 0.6f, 1.0f, 10},  // 50 x slot 0 / 3 x s
        {"RV_calcPixelChromaticAberration", 0.5f, 1.0f, 15},
        {"RV_calcPixelStyleCross", 0.0f, 0.5f, 250},
        {"RV_calcPixelStyleLomo", 0.0f, 0.5f, 50},
        {"RV_calcPixelStyleHolga", 0.0f, 0.5f, 40},
        {"RV_calcPixelAddReflector", 0.0f, 1.0f, 50},
        {"RV_calcPixelFire", 0.0f, 1.0f, 25},
        {"RV_calcPixelPaintbrush", 0.0f, 1.0f, 5},
        {"RV_calcPixelPaintbrush", 0.0f, 0.19f, 0},
        {"RV_calcPixelHDRlinBlurHorVer", 7.9f, 0.25f, 7},
        {"RV_calcPixelHDRlinBlurHorVer", nan, 1.0f, 0},
        {"RV_calcPixelBokehLight", 1.0f, 0.25f, 256},
        {"RV_calcPixelDeNoiseLumUHD", 1.0f, 0.25f, 80},
        {"RV_calcPixelGradientSharpen", 1.0f, 0.25f, 20},
        {"RV_calcPixelDoppler", 1.0f, 0.25f, 10},
        {"RV_calcPixelCombinedPrePass", 1.0f, 0.25f, 2},
        {"RV_calcPixelSubSharpen", 1.0f, 0.25f, 1},
        {"RV_calcPixelManualRGBpoint", 1.0f, 1.0f, 0},
        {"RV_calcPixelAddFrame", 1.0f, 1.0f, 0},
        {"RV_calcPixelHDRaverage", 1.0f, 1.0f, 0},
        {"RV_calcPixelHDRfocusstackmce", 0.5f, 1.0f, 25},
        {"RV_calcPixel3dstereo", 0.0f, 0.0f, 500},
        {"", 0.0f, 0.0f, 500},
        {"RV_calcPixelTM", 0.0f, 0.0f, 500},
    };
    // One record serves all rows. That works because each row overwrites both inputs that vary,
    // slot 0 and the scale, while everything else stays 0.
    RV_Params p = zeroRecord();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kernel) + " slot0 " + std::to_string(c.slot0));
        p.p[0][0] = c.slot0;
        p.previewscalingfactor = c.scale;
        EXPECT_EQ(RV_UI_getKernelSize(c.kernel, &p), c.size);
    }
}

// A kernel can be skipped when its sliders sit at their neutral values, mostly within about 0.001:
// RV_calcPixelSoftDetail is neutral at 0.5 in slot 1, so 0.5009 skips and 0.502 runs.
// RV_calcPixelColorMix has no such margin and runs at 0.0001. A slider that is not a number counts
// as changed, so the kernel runs.
TEST(KernelRegistry, ExecutionNeeded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rows also show which slots count: RV_calcPixelLocalContrast skips with slot 0 at 0.7 because
    // slot 1 decides, and RV_calcPixelBasicTools ignores its fourth slider. For
    // RV_calcPixelGradationLagrange the slot 0 values are x, y pairs; the curve is neutral while y
    // equals x, so a last pair of 1.0, 0.99 makes it run.
    struct Case
    {
        const char* kernel;
        std::vector<float> sliders;       // element 0 of slots 0, 1, ...
        std::vector<float> slot0Values; // elements 0, 1, ... of slot 0 (when given)
        int needed;
    } cases[] = {
        {"RV_calcPixelSharpen", {0.001f}, {}, 0},
        {"RV_calcPixelSharpen", {0.0011f}, {}, 1},
        {"RV_calcPixelSharpen", {nan}, {}, 1},
        {"RV_calcPixelRedEyes", {-1.0f}, {}, 0},
        {"RV_calcPixelColorMix", {0.0f}, {}, 0},
        {"RV_calcPixelColorMix", {0.0001f}, {}, 1},
        {"RV_calcPixelImageBloom", {1.0f, 0.001f}, {}, 0},
        {"RV_calcPixelImageBloom", {1.0f, 0.002f}, {}, 1},
        {"RV_calcPixelSoftRGBContrast", {0.0f, -0.001f}, {}, 0},
        {"RV_calcPixelSoftRGBContrast", {0.0f, 0.0015f}, {}, 1},
        {"RV_calcPixelSoftDetail", {0.0f, 0.5009f}, {}, 0},
        {"RV_calcPixelSoftDetail", {0.0f, 0.502f}, {}, 1},
        {"RV_calcPixelLocalContrast", {0.7f, 0.2505f}, {}, 0},
        {"RV_calcPixelLocalContrast", {0.7f, 0.252f}, {}, 1},
        {"RV_calcPixelColorTemperature", {0.35385185f}, {}, 0},
        {"RV_calcPixelColorTemperature", {0.356f}, {}, 1},
        {"RV_calcPixelmanualbwpoint", {0.0f, 1.0f}, {}, 0},
        {"RV_calcPixelmanualbwpoint", {0.0f, 0.998f}, {}, 1},
        {"RV_calcPixelLightShadow", {1.0f, 0.0f, 0.5f, 0.5f}, {}, 0},
        {"RV_calcPixelLightShadow", {0.998f, 0.0f, 0.5f, 0.5f}, {}, 1},
        {"RV_calcPixelLightShadow", {1.0f, 0.0f, 0.5f, 0.502f}, {}, 1},
        {"RV_calcPixelRadialBlur", {0.0f, 0.499f}, {}, 0},
        {"RV_calcPixelRadialBlur", {0.0f, 0.4985f}, {}, 1},
        {"RV_calcPixelColorIntensity", {0.501f}, {}, 0},
        {"RV_calcPixelColorIntensity", {0.5015f}, {}, 1},
        {"RV_calcPixelColorLightShadow", {0.5f, 0.5f}, {}, 0},
        {"RV_calcPixelColorLightShadow", {0.5f, 0.6f}, {}, 1},
        {"RV_calcPixelBasicTools", {0.5f, 0.5f, 0.5f, 0.9f}, {}, 0},
        {"RV_calcPixelBasicTools", {0.5f, 0.5f, 0.45f}, {}, 1},
        {"RV_calcPixelHueExpose", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {}, 0},
        {"RV_calcPixelHueExpose", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.6f}, {}, 1},
        {"RV_calcPixelColorSpectrum", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {}, 0},
        {"RV_calcPixelColorSpectrum", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, nan}, {}, 1},
        {"RV_calcPixelWhitebalance", {}, {0.0f, 0.0f, 0.5f, 0.5005f, 0.5009f}, 0},
        {"RV_calcPixelWhitebalance", {}, {0.0f, 0.0f, 0.5f, 0.5f, 0.502f}, 1},
        {"RV_calcPixelGradationLagrange", {},
         {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f}, 0},
        {"RV_calcPixelGradationLagrange", {},
         {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 0.99f}, 1},
        // Kernels without a rule, and unknown names, are always needed.
        {"RV_calcPixelTMfattal", {0.0f}, {}, 1},
        {"RV_calcPixelTM", {0.0f}, {}, 1},
        {"", {}, {}, 1},
    };
    for (const Case& c : cases)
    {
        // A new record for each row, because rows fill different numbers of slots and leftovers of
        // a longer row would otherwise decide a shorter one.
        RV_Params p = zeroRecord();
        for (size_t k = 0; k < c.sliders.size(); ++k)
            p.p[k][0] = c.sliders[k];
        // Runs after the sliders and also starts at element 0 of slot 0, so a row giving both
        // lists would lose its first slider; the rows therefore fill one list or neither.
        for (size_t i = 0; i < c.slot0Values.size(); ++i)
            p.p[0][i] = c.slot0Values[i];
        SCOPED_TRACE(std::string(c.kernel) + (c.sliders.empty() ? "" : " slot0 " +
                                                                         std::to_string(c.sliders[0])));
        EXPECT_EQ(RV_UI_isKernelExecutionNeeded(c.kernel, &p), c.needed);
    }
}

// Kernels with a quality level get their pack from that level, and the exponent plays no part:
// level 1 gives 64 x 3 even at exponent 4. The others report a slow pack of 0 and take a base pack
// from their radius, times (1 + exponent) / 2, held between 2 and 256. At radius 500 and exponent
// -0.99, 32 x 0.005 = 0.16 is raised to 2.
TEST(KernelRegistry, WorkPacks)
{
    RegistrySettings keep;
    // The setting multiplies only the pixel count, never the slow pack. With 3 the two expected
    // columns differ, so a missing or doubled factor shows.
    RV_UI_SetPixelPerKernelPack(3);
    // The unit factor scales the radius before the base pack is looked up. RV_calcPixelTMfattal at
    // slot 0 = 0.0221 has radius 500 x 0.0221 = 11.05, cut to 11, which falls to 96 where radius
    // 10 still gets 112.
    struct Case
    {
        const char* kernel;
        float slot0, slot1, scale, unit, exponent;
        unsigned int slowPack, pixels;
    } cases[] = {
        // Quality level L = trunc(9 x slot 1 + 0.1).
        {"RV_calcPixelHDSharpen", 0.0f, 0.1f, 1.0f, 1.0f, 4.0f, 64, 64 * 3},   // L = 1
        {"RV_calcPixelHDSharpen", 0.0f, 0.3f, 1.0f, 1.0f, 4.0f, 32, 32 * 3},   // L = 2
        {"RV_calcPixelDeNoiseHD", 0.0f, 0.5f, 1.0f, 1.0f, 4.0f, 16, 16 * 3},   // L = 4
        {"RV_calcPixelDeNoiseLumIterHD", 0.0f, 0.7f, 1.0f, 1.0f, 4.0f, 8, 8 * 3},  // L = 6
        {"RV_calcPixelHDSharpen", 0.0f, 1.0f, 1.0f, 1.0f, 4.0f, 4, 4 * 3},     // L = 9
        {"RV_calcPixelHDSharpen", 0.0f, -5.0f, 1.0f, 1.0f, 4.0f, 64, 64 * 3},
        {"RV_calcPixelUHDLumSharpen", 0.0f, 1.0f, 1.0f, 1.0f, 4.0f, 2, 2 * 3},
        // Size 5 at scale 1: base pack 112 x (1 + 4) / 2 = 280, clamped to 256.
        {"RV_calcPixelPaintbrush", 0.0f, 0.0f, 1.0f, 1.0f, 4.0f, 0, 256 * 3},
        {"RV_calcPixelPaintbrush", 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0, 112 * 3},
        // Radius 2 keeps 128 whatever the exponent.
        {"RV_calcPixelCombinedPrePass", 0.0f, 0.0f, 1.0f, 1.0f, 4.0f, 0, 128 * 3},
        // Radius 500 at a tiny exponent: 32 x 0.5 = 16.
        {"RV_calcPixelTMfattal", 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0, 16 * 3},
        {"RV_calcPixelTMfattal", 1.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0, 2 * 3},
        // Radius 10 and 11 sit on either side of a step.
        {"RV_calcPixelErode", 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0, 112 * 3},
        {"RV_calcPixelTMfattal", 0.0221f, 0.0f, 1.0f, 1.0f, 1.0f, 0, 96 * 3},
        {"RV_calcPixelTM", 0.0f, 0.0f, 1.0f, 0.5f, 1.0f, 0, 48 * 3},  // unknown: 500 x 0.5 = 250
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kernel) + " slot1 " + std::to_string(c.slot1));
        RV_Params p = zeroRecord();
        p.p[0][0] = c.slot0;
        p.p[1][0] = c.slot1;
        p.previewscalingfactor = c.scale;
        // The cleared record holds 0 here, which would shrink each radius to 0 and hide the steps
        // between packs, so each row states its factor.
        p.unit_kernel_multiplier = c.unit;
        p.kernel_exponent = c.exponent;
        EXPECT_EQ(RV_UI_checkKernelForcesSlowGPUExecution(c.kernel, &p), c.slowPack);
        EXPECT_EQ(RV_UI_getMaxPixelPerKernel(c.kernel, &p), c.pixels);
    }
}
