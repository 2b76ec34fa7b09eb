/*
 * Runs one kernel many times on the same input and compares whole pixel buffers. One run with
 * separate buffers serves as the reference for the in-place run, the run with another source and
 * the first run that gets all its allocations. The second check covers tiny pictures with extreme
 * slot values and looks only at the return code.
 */
#include "tests/support/operatorcontract.h"

#include <cstring>
#include <limits>

namespace hdrtest
{
Image runFrom(const OperatorContract& op, const Image& src, const Image& start)
{
    Image dst = start;
    EXPECT_EQ(runOperator(op.kernel, src, dst, op.block), RV_OK) << op.kernel;
    return dst;
}

void expectOperatorContract(const OperatorContract& op, const Image& src)
{
    SCOPED_TRACE(op.kernel);
    // A destination-working operator gets the image in the destination and
    // noise as its source.
    const Image other = makeTexture(src.width, src.height, 991);
    const Image& source = op.readsDestination ? other : src;
    const Image start = op.readsDestination ? src : makeConstant(src.width, src.height, 7, 8, 9);
    expectSameForThreadCounts([&] { return asBytes(runFrom(op, source, start).pixels); });

    const Image separate = runFrom(op, source, start);
    EXPECT_NE(separate.pixels, src.pixels) << "the settings should change the test image";
    Image inPlace = src;
    ASSERT_EQ(runOperator(op.kernel, inPlace, inPlace, op.block), RV_OK);
    if (op.readsDestination)
    {
        // The noise source is swapped for black; equal pixels show that the source has no
        // influence on the result.
        EXPECT_EQ(runFrom(op, makeConstant(src.width, src.height, 0, 0, 0), start).pixels, separate.pixels);
    }
    EXPECT_EQ(inPlace.pixels, separate.pixels);

    // The completed block is unchanged by the run.
    RV_Params params = op.block;
    // Completed here, before the snapshot, so that filling in the block does not count as a change
    // made by the run.
    prepareKernelParams(op.kernel, src.width, src.height, params, managerOptions().unitKernelMultiplier);
    RV_Params before;
    // Copied and compared as raw bytes: this includes padding, and a NaN equals itself.
    std::memcpy(&before, &params, sizeof before);
    Image dst = start;
    ASSERT_EQ(runKernel(op.kernel, source, dst, params, managerOptions()), RV_OK);
    EXPECT_EQ(std::memcmp(&before, &params, sizeof before), 0) << "parameter block changed";

    // Every allocation, one after the other, fails: -1 and nothing written.
    for (int successes = 0; successes < 64; ++successes)
    {
        RV_ClearBuffer();
        Image failed = start;
        int result;
        {
            // Limited to this block, so the failure is lifted before the checks, which may
            // allocate themselves.
            FailAllocations fail(successes);
            result = runOperator(op.kernel, source, failed, op.block);
        }
        if (result == RV_OK)
        {
            EXPECT_EQ(failed.pixels, separate.pixels);
            break;
        }
        EXPECT_EQ(result, RV_ERR_NOMEM) << "after " << successes << " allocations";
        EXPECT_EQ(failed.pixels, start.pixels) << "after " << successes << " allocations";
    }
}

void expectExtremeSlotsStayInBounds(const OperatorContract& op)
{
    SCOPED_TRACE(op.kernel);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Four sizes, seven values and two modes make 56 runs; the first failing one ends the
    // function.
    for (const auto& size : {std::pair<int, int>{1, 1}, {2, 3}, {7, 1}, {1, 7}})
        for (float value : {0.0f, 1.0f, -1.0f, nan, inf, -inf, 1e30f})
            for (unsigned panorama : {0u, 1u})
            {
                PanoramaMode mode(panorama);
                const Image src = makeTexture(size.first, size.second, 9);
                Image dst = src;
                RV_Params p = op.block;
                // Elements 0, 1 and 3 are overwritten: the plain value or first x, and the y of
                // the first two curve points. Elements 2 and 4 keep the x values from the block.
                for (int k = 0; k < RV_PARAM_SLOTS; ++k)
                    for (int i = 0; i < 5; ++i)
                        p.p[k][i] = i == 0 || (i % 2 == 1) ? value : p.p[k][i];
                ASSERT_EQ(runOperator(op.kernel, src, dst, p), RV_OK) << "value " << value;
            }
}
}  // namespace hdrtest
