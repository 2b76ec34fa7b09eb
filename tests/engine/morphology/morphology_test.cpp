// Dilation, erosion and the Doppler filter: the operator contract, growing
// and shrinking dots, the iteration count and window radius at their
// defaults, and panorama wrapping.
#include "tests/support/operatorcontract.h"

#include "engine/RV_engine.h"

#include <cmath>

using hdrtest::Image;
using hdrtest::OperatorContract;

namespace
{
RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values = {})
{
    return hdrtest::operatorBlock(d, values);
}

std::vector<OperatorContract> operators()
{
    return {
        {"RV_calcPixelDilate", block(RV_DilateDescriptor)},
        {"RV_calcPixelErode", block(RV_ErodeDescriptor, {{0, 0.3f}})},
        {"RV_calcPixelDoppler", block(RV_DopplerDescriptor, {{1, 0.8f}})},
    };
}

Image dot(int w, int h, int x, int y, uint16_t value, uint16_t around)
{
    Image img = hdrtest::makeConstant(w, h, around, around, around);
    for (int c = 0; c < 3; ++c)
        img.at(x, y, c) = value;
    return img;
}
}  // namespace

TEST(Morphology, KeepsTheOperatorContract)
{
    const Image src = hdrtest::makeTexture(45, 70, 12);
    for (const OperatorContract& op : operators())
    {
        hdrtest::expectOperatorContract(op, src);
        hdrtest::expectExtremeSlotsStayInBounds(op);
    }
}

TEST(Morphology, DilatingAWhiteDotGivesASquareOfSideTwoMPlusOne)
{
    // Defaults: "Qualität" 0.112 gives M = 2; 0 gives 1, 1 gives 10.
    for (const auto& c : {std::pair<float, int>{0.112f, 2}, {0.0f, 1}, {1.0f, 10}})
    {
        const Image out = hdrtest::operatorResult("RV_calcPixelDilate", dot(25, 25, 12, 12, 65535, 0), block(RV_DilateDescriptor, {{0, c.first}}));
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
            {
                const bool inside = std::abs(x - 12) <= c.second && std::abs(y - 12) <= c.second;
                if (inside)
                {
                    ASSERT_GE(out.at(x, y, 1), 65533) << x << "," << y << " M " << c.second;
                }
                else
                {
                    ASSERT_EQ(out.at(x, y, 1), 0) << x << "," << y << " M " << c.second;
                }
            }
    }
    // One erosion takes the dot down to the weighted mean of its window,
    // itself included (its plane luminance lies below its own): 1 / (1 + 4
    // exp(-1.235) + 4 exp(-2.47)) of white; the black pixels stay.
    const Image eroded = hdrtest::operatorResult("RV_calcPixelErode", dot(9, 9, 4, 4, 65535, 0), block(RV_ErodeDescriptor, {{0, 0.0f}}));
    const double axial = std::exp(-(0.98 * 0.75 + 0.5)), diagonal = axial * axial;
    EXPECT_NEAR(eroded.at(4, 4, 0), 65535.0 / (1 + 4 * axial + 4 * diagonal), 2.0);
    EXPECT_EQ(eroded.at(3, 4, 0), 0);
}

TEST(Morphology, DopplerRadiusFollowsQuality)
{
    // A dark pixel at distance d from a bright dot moves only while d <= R:
    // R = 3 at the default 0.223, 1 at 0, 10 at 1.
    for (const auto& c : {std::pair<float, int>{0.223f, 3}, {0.0f, 1}, {1.0f, 10}})
    {
        const Image out = hdrtest::operatorResult("RV_calcPixelDoppler", dot(31, 5, 2, 2, 60000, 10000), block(RV_DopplerDescriptor, {{0, c.first}}));
        EXPECT_GT(out.at(2 + c.second, 2, 0), 10001) << "R " << c.second;
        EXPECT_NEAR(out.at(3 + c.second, 2, 0), 10000, 1) << "R " << c.second;
    }
}

TEST(Morphology, FlatImagesAndZeroMasksPass)
{
    const Image flat = hdrtest::makeConstant(13, 11, 30000, 12345, 65535);
    const Image texture = hdrtest::makeTexture(20, 16, 3);
    for (const OperatorContract& op : operators())
    {
        Image out = hdrtest::operatorResult(op.kernel, flat, op.block);
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(flat.data(), out.data(), flat.pixels.size())) << op.kernel;
        RV_Params masked = op.block;
        hdrtest::setFlatCurve(masked, 2, 0.0f);
        out = hdrtest::operatorResult(op.kernel, texture, masked);
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(texture.data(), out.data(), texture.pixels.size())) << op.kernel;
    }
}

TEST(Morphology, PanoramaModeWrapsTheColumns)
{
    // A bright dot in column 0 reaches the last column only in panorama mode.
    const Image src = dot(12, 5, 0, 2, 65535, 0);
    for (const OperatorContract& op : {operators()[0], operators()[2]})
    {
        EXPECT_EQ(hdrtest::operatorResult(op.kernel, src, op.block).at(11, 2, 0), 0) << op.kernel;
        hdrtest::PanoramaMode panorama(1);
        EXPECT_GT(hdrtest::operatorResult(op.kernel, src, op.block).at(11, 2, 0), 0) << op.kernel;
    }
}

TEST(Morphology, ProgressAfterEachIterationOrEveryFourthOrEighthBatch)
{
    hdrtest::ThreadCount one(1);
    const Image tall = hdrtest::makeTexture(3, 9 * 16, 2);  // 9 batches of 16 rows
    auto reports = [&](const char* kernel, const RV_Params& p) {
        hdrtest::ProgressRecorder progress;
        Image dst = tall;
        EXPECT_EQ(hdrtest::runOperator(kernel, tall, dst, p, 3), RV_OK);
        return progress.count();
    };
    EXPECT_EQ(reports("RV_calcPixelDilate", block(RV_DilateDescriptor)), 2u);
    EXPECT_EQ(reports("RV_calcPixelDoppler", block(RV_DopplerDescriptor)), 2u);            // R = 3: batches 0, 8
    EXPECT_EQ(reports("RV_calcPixelDoppler", block(RV_DopplerDescriptor, {{0, 0.5f}})), 3u);  // R = 5: 0, 4, 8
}
