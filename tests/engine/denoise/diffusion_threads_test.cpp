// The error diffusion of the dither and of the artefact removal runs as a
// wavefront of rows on the task pool, each row handing its progress to the
// next one in chunks of pixels. A picture several chunks wide (the last one
// partial) and taller than the thread count must give the bytes of one
// thread at every thread count, run after run (an ordering fault shows only
// now and then, so the runs repeat).
#include "tests/support/harness.h"
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <gtest/gtest.h>

using hdrtest::Image;

namespace
{
struct DiffusionCase
{
    const char* kernel;
    RV_Params block;
};

TEST(ErrorDiffusion, WavefrontGivesTheBitsOfOneThread)
{
    const Image src = hdrtest::makeTexture(700, 23, 4711);
    const DiffusionCase cases[] = {
        {"RV_calcPixelDitherFS", hdrtest::operatorBlock(RV_DitherFSDescriptor, {{0, 0.9f}})},
        {"RV_calcPixelDitherFS", hdrtest::operatorBlock(RV_DitherFSDescriptor, {{0, 0.5f}})},
        {"RV_calcPixelRemoveArtifacts",
         hdrtest::operatorBlock(RV_RemoveArtifactsDescriptor, {{0, 0.8f}, {1, 0.4f}, {2, 0.9f}})},
    };
    for (const DiffusionCase& c : cases)
    {
        SCOPED_TRACE(c.kernel);
        Image single;
        {
            hdrtest::ThreadCount one(1);
            single = hdrtest::operatorResultOver(c.kernel, src, c.block);
        }
        EXPECT_NE(single.pixels, src.pixels);
        for (int threads : {2, 3, 8})
            for (int run = 0; run < 4; ++run)
            {
                hdrtest::ThreadCount count(threads);
                EXPECT_EQ(hdrtest::operatorResultOver(c.kernel, src, c.block).pixels, single.pixels)
                    << threads << " threads, run " << run;
            }
    }
}
}  // namespace
