// Local contrast, local contour and veiling glare.
#include "tests/engine/tonemap/tonal_support.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_stripes.h"
#include "engine/tonemap/RV_tmtables.h"
#include "engine/tonemap/RV_tonal.h"

using hdrtest::Image;
using namespace tonaltest;

namespace
{
const char* const kLocalKernels[] = {"RV_calcPixelLocalContrast", "RV_calcPixelLocalContour",
                                     "RV_calcPixelVeilingGlare"};

// The grid step of a block the run has completed.
int gridStep(const RV_Params& p)
{
    const int r = (int)(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    return RV_imax(1, RV_calcLoopstep(p.loopstep, r, &p));
}

// Strong settings with the full mask: radius `radius`, strength slider 1.
RV_Params strong(float radius)
{
    RV_Params p = block({radius, 1.0f});
    setFlatCurve(p, 2, 1.0f);
    return p;
}

}  // namespace

TEST(LocalContrast, BlackStaysBlack)
{
    Image img = hdrtest::makeTexture(90, 70, 12);
    for (int y = 0; y < 70; y += 5)
        for (int x = y % 7; x < 90; x += 7)
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = 0;
    for (const char* kernel : {"RV_calcPixelLocalContrast", "RV_calcPixelLocalContour"})
    {
        SCOPED_TRACE(kernel);
        RV_Params p = strong(0.05f);
        Image out = img;
        ASSERT_EQ(run(kernel, img, out, p), RV_OK);
        EXPECT_FALSE(out.pixels == img.pixels);
        for (int y = 0; y < 70; y += 5)
            for (int x = y % 7; x < 90; x += 7)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(out.at(x, y, c), 0) << x << "," << y;
    }
}

TEST(LocalContrast, PanoramaModeSeesAcrossTheBorder)
{
    // A bright band at the right edge; the rest a dim texture.
    Image img = hdrtest::makeTexture(80, 40, 3);
    for (int y = 0; y < 40; ++y)
        for (int x = 74; x < 80; ++x)
            img.at(x, y, 0) = img.at(x, y, 1) = img.at(x, y, 2) = 60000;
    for (const char* kernel : kLocalKernels)
    {
        SCOPED_TRACE(kernel);
        RV_Params p = strong(0.03f);  // radius 15 px
        Image flat = img;
        ASSERT_EQ(run(kernel, img, flat, p), RV_OK);
        PanoramaMode panorama(1);
        Image wrapped = img;
        ASSERT_EQ(run(kernel, img, wrapped, p), RV_OK);
        // The first columns now see the band beyond the left border ...
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            differing += wrapped.at(0, y, 1) != flat.at(0, y, 1);
        EXPECT_GT(differing, 30);
        // ... the middle does not, and the panorama has no seam: turning the
        // image round by whole grid steps turns the result round.
        EXPECT_EQ(wrapped.at(40, 20, 0), flat.at(40, 20, 0));
        const int turn = 23 - 23 % gridStep(p);
        const Image turnedIn = rolled(img, turn);
        Image turnedOut = turnedIn;
        ASSERT_EQ(run(kernel, turnedIn, turnedOut, p), RV_OK);
        EXPECT_TRUE(turnedOut.pixels == rolled(wrapped, turn).pixels);
    }
}

TEST(LocalContrast, CallerBuiltBlockFollowsTheEngineSettings)
{
    // Other operators run the four tasks with a block of their own that sets
    // the sizes, buffers, kernel values and (in adaptive mode) the colour
    // map, and nothing else: they must get what the driver gives.
    const Image img = hdrtest::makeTexture(80, 40, 5);
    const int w = img.width, h = img.height;
    Image plain = img;
    struct Modes
    {
        int adaptive;
        unsigned int panorama;
    };
    for (Modes m : {Modes{0, 0}, Modes{1, 0}, Modes{0, 1}, Modes{1, 1}})
    {
        SCOPED_TRACE(testing::Message() << "adaptive " << m.adaptive << " panorama " << m.panorama);
        AdaptiveMode adaptive(m.adaptive);
        PanoramaMode panorama(m.panorama);
        RV_Params p = strong(0.03f);
        Image driver = img;
        ASSERT_EQ(run("RV_calcPixelLocalContrast", img, driver, p), RV_OK);
        if (m.adaptive == 0 && m.panorama == 0)
            plain = driver;
        else
        {
            EXPECT_FALSE(driver.pixels == plain.pixels) << "the mode changes nothing here";
        }

        // Kernel radius, step and weight scale as the operator documents them.
        const int r0 = (int)(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
        const int t = RV_imax(1, RV_calcLoopstep(p.loopstep, r0, &p));
        const int r = RV_imax(1, r0 - r0 % t);
        int reach = r;
        for (int ky = -r; ky <= r; ++ky)
            reach = RV_imax(reach, RV_iclamp(p.lx[RV_LX_CENTER + ky], 0, RV_MAX_TM_KERNELSIZE));

        std::vector<uint16_t> lumpic((size_t)w * h), colmap((size_t)w * h * 3);
        Image out = img;
        RV_TonemapValues v;
        v.sizex = w;
        v.sizey = h;
        v.source = img.data();
        v.lumpic = lumpic.data();
        if (m.adaptive)
        {
            ASSERT_EQ(RV_calcTMcalcColmap(img.data(), colmap.data(), w, h, 6, 6, p.p[0][0]), RV_OK);
            v.colmap = colmap.data();
        }
        TaskFuncParams record{};
        record.params = &p;
        record.values = &v;
        RV_RunBasic(RV_TaskPre2_calcPixelLocalContrast, record, h);
        v.kernelsize = reach;
        v.kernelscale = 65535.0f / ((float)r * ((float)r + (float)r));
        RV_RunBasic(RV_TaskPre3_calcPixelLocalContrast, record, 2 * reach + 1);
        RV_RunBasic(RV_TaskPre1_calcPixelLocalContrast, record, RV_TONAL_TABLE_ENTRIES);
        v.strength = (p.p[1][0] - 0.25f) * 5.0f;
        v.kernelsize = r;
        v.loopstep = t;
        v.dest = out.data();
        RV_RunGrouped(RV_Task_calcPixelLocalContrastReduced, record, h, false);
        EXPECT_TRUE(out.pixels == driver.pixels);
    }
}

TEST(LocalContrast, InteriorPixelsDoNotDependOnTheirColumn)
{
    // The windows lie on the picture's shared sample grid. The same picture
    // with one grid step more columns on the left: every pixel whose window
    // the edges do not cut gets the same result at its new column.
    const Image img = hdrtest::makeTexture(90, 30, 4);
    for (const char* kernel : kLocalKernels)
    {
        SCOPED_TRACE(kernel);
        RV_Params p = strong(0.03f);  // rows reach 15 px at most
        Image a = img;
        ASSERT_EQ(run(kernel, img, a, p), RV_OK);
        const int step = gridStep(p);
        ASSERT_GE(step, 2);
        const Image wider = withColumnsOnTheLeft(img, step);
        Image b = wider;
        ASSERT_EQ(run(kernel, wider, b, p), RV_OK);
        const int reach = 15 + step;
        for (int y = 0; y < 30; ++y)
            for (int x = reach; x < 90 - reach; ++x)
                ASSERT_EQ(a.at(x, y, 1), b.at(x + step, y, 1)) << x << "," << y;
    }
}

TEST(LocalContrast, ZeroStrengthStillScalesByTheLuminanceRatio)
{
    // s = 0 (slider 0.25): each pixel is scaled by L / (L + 0.001).
    const hdrtest::LuminanceWeights weights(0.25f, 0.5f, 0.25f);
    RV_Params p = block({0.02f, 0.25f});
    setFlatCurve(p, 2, 1.0f);
    for (uint16_t v : {(uint16_t)655, (uint16_t)32768})
    {
        const Image img = hdrtest::makeConstant(30, 20, v, v, v);
        Image out = img;
        ASSERT_EQ(run("RV_calcPixelLocalContrast", img, out, p), RV_OK);
        const float L = (float)v / 65535.0f;
        EXPECT_NEAR(out.at(15, 10, 1), (float)v * L / (L + 0.001f), 1.5f) << v;
    }
}

TEST(LocalContrast, RadiusAndRowWidthsBeyondTheTablesAreClamped)
{
    // Slot 0 at 1 with a unit multiplier of 3 asks for a radius of 1500 and
    // rows 1000 wide: held at the tables' 500 (and at the image width in
    // panorama mode).
    const Image img = hdrtest::makeTexture(60, 50, 4);
    for (unsigned int panorama : {0u, 1u})
    {
        PanoramaMode mode(panorama);
        for (const char* kernel : kLocalKernels)
        {
            SCOPED_TRACE(kernel);
            RV_Params wide = strong(1.0f);
            RV_Params clamped = wide;
            hdrtest::prepareKernelParams(kernel, 60, 50, wide, 3.0f);
            hdrtest::prepareKernelParams(kernel, 60, 50, clamped, 1.0f);
            for (int i = 0; i < RV_LX_SIZE; ++i)
            {
                wide.lx[i] = 1000;
                clamped.lx[i] = panorama ? 60 : 500;
            }
            Image a = img, b = img;
            ASSERT_EQ(runAsIs(kernel, img, a, wide), RV_OK);
            ASSERT_EQ(runAsIs(kernel, img, b, clamped), RV_OK);
            EXPECT_TRUE(a.pixels == b.pixels) << "panorama " << panorama;
        }
    }
}

TEST(LocalContrast, RadiusZeroStillRuns)
{
    for (const char* kernel : kLocalKernels)
    {
        SCOPED_TRACE(kernel);
        RV_Params p = strong(0.0f);
        const Image img = hdrtest::makeTexture(20, 20, 7);
        Image out = img;
        EXPECT_EQ(run(kernel, img, out, p), RV_OK);
    }
}

TEST(LocalContrast, EveryVectorTargetGivesTheBitsOfOnePixelAtATime)
{
    // Rows of 8 * 16 + 5 pixels, a patch of bright and black stripes: the
    // bright ones reach a luminance above 1 with heavy weights, and lie a
    // range-weight table away from their black neighbours.
    Image img = hdrtest::makeTexture(133, 47, 8);
    for (int y = 10; y < 22; ++y)
        for (int x = 50; x < 75; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = x % 6 < 3 ? 46000 : 0;
    // Local Contrast takes the grid nodes a step apart below a step of 8,
    // whole runs of neighbours from 8 on; luminance weights that add up to
    // more than 1 give centres beyond the range-weight table's 65535.
    struct Case
    {
        int loopstep;
        bool nodes;
        bool heavyWeights;
    };
    const Case cases[] = {{1, true, false}, {9, false, false}, {1, true, true}, {9, false, true}};
    struct Modes
    {
        int adaptive;
        unsigned int panorama;
    };
    for (Modes m : {Modes{0, 0}, Modes{1, 0}, Modes{0, 1}})
    {
        AdaptiveMode adaptive(m.adaptive);
        PanoramaMode panorama(m.panorama);
        for (const Case& c : cases)
            for (const char* kernel : {"RV_calcPixelLocalContrast", "RV_calcPixelLocalContour"})
            {
                SCOPED_TRACE(testing::Message()
                             << kernel << " adaptive " << m.adaptive << " panorama " << m.panorama << " loop step "
                             << c.loopstep << " weights " << (c.heavyWeights ? "heavy" : "plain"));
                RV_Params p = strong(0.03f);
                p.loopstep = c.loopstep;
                if (c.heavyWeights)
                {
                    p.lumr = 0.5f;
                    p.lumg = 0.7f;
                    p.lumb = 0.3f;
                }
                Image single = img;
                {
                    const hdrtest::WideLanesMode off(0);
                    ASSERT_EQ(run(kernel, img, single, p), RV_OK);
                }
                EXPECT_EQ(gridStep(p) < 8, c.nodes);
                hdrtest::forEachVectorTarget(
                    [&](const char*)
                    {
                        Image wide = img;
                        ASSERT_EQ(run(kernel, img, wide, p), RV_OK);
                        EXPECT_TRUE(wide.pixels == single.pixels);
                    });
            }
    }
}
