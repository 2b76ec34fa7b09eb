// The 3 x 3 denoise and sharpen operators: what they share (thread counts,
// in place, panorama wrap, failures, odd sizes), and each one's formula at a
// few hand-computed pixels.
#include "tests/support/operators.h"

#include "engine/RV_engine.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using hdrtest::Image;

namespace
{
struct Filter3x3
{
    const char* kernel;
    std::function<RV_Params()> block;  // settings that act visibly
    int progressPeriod;
    bool keepsFlatImages;              // a uniform image passes unchanged
};

std::vector<Filter3x3> filters3x3()
{
    return {
        {"RV_calcPixelDeNoiseAverage", [] { return hdrtest::deNoiseAverageBlock(0.6f); }, 4, true},
        {"RV_calcPixelSubDeNoiseAverage", [] { return hdrtest::subDeNoiseAverageBlock(0.8f, 0.5f); }, 8, true},
        {"RV_calcPixelDeNoiseMinMax", [] { return hdrtest::deNoiseMinMaxBlock(0.5f); }, 8, true},
        {"RV_calcPixelSharpen", [] { return hdrtest::sharpenBlock(0.8f); }, 8, true},
        // Sub-sharpen applies its factor to flat areas as well.
        {"RV_calcPixelSubSharpen", [] { return hdrtest::subSharpenBlock(0.7f, 0.5f); }, 8, false},
    };
}

Image run(const Filter3x3& op, const Image& src)
{
    Image dst = hdrtest::makeImage(src.width, src.height);
    EXPECT_EQ(hdrtest::runOperator(op.kernel, src, dst, op.block()), RV_OK) << op.kernel;
    return dst;
}

// A grey 3 x 3 (or w x h) image with one value at (cx, cy) and another around it.
Image greyWithCentre(int w, int h, int cx, int cy, uint16_t centre, uint16_t around)
{
    Image img = hdrtest::makeConstant(w, h, around, around, around);
    for (int c = 0; c < 3; ++c)
        img.at(cx, cy, c) = centre;
    return img;
}

// Luminance weights that make a grey value its own luminance (4096, 8192,
// 4096 in 14 bits).
RV_Params withEvenWeights(RV_Params p)
{
    p.lumr = 0.25f;
    p.lumg = 0.5f;
    p.lumb = 0.25f;
    return p;
}
}  // namespace

TEST(Operators3x3, SameBytesForOneThreeAndEightThreadsAndInPlace)
{
    const Image src = hdrtest::makeTexture(64, 65, 7);
    for (const Filter3x3& op : filters3x3())
    {
        SCOPED_TRACE(op.kernel);
        hdrtest::expectSameForThreadCounts([&] { return hdrtest::asBytes(run(op, src).pixels); });
        const Image separate = run(op, src);
        EXPECT_NE(separate.pixels, src.pixels);
        Image inPlace = src;
        ASSERT_EQ(hdrtest::runOperator(op.kernel, inPlace, inPlace, op.block()), RV_OK);
        EXPECT_EQ(inPlace.pixels, separate.pixels);
    }
}

TEST(Operators3x3, UniformImagesAndZeroMasksLeaveTheImage)
{
    const Image flat = hdrtest::makeConstant(9, 7, 30000, 12345, 65535);
    const Image texture = hdrtest::makeTexture(24, 20, 3);
    for (const Filter3x3& op : filters3x3())
    {
        SCOPED_TRACE(op.kernel);
        if (op.keepsFlatImages)
        {
            const Image out = run(op, flat);
            EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(flat.data(), out.data(), flat.pixels.size()));
        }
    }
    // A masking curve of 0 everywhere passes the source.
    const std::pair<const char*, RV_Params> masked[] = {
        {"RV_calcPixelDeNoiseAverage", hdrtest::deNoiseAverageBlock(0.6f, 0.0f)},
        {"RV_calcPixelDeNoiseMinMax", hdrtest::deNoiseMinMaxBlock(0.5f, 0.0f)},
        {"RV_calcPixelSharpen", hdrtest::sharpenBlock(1.0f, 0.0f)},
    };
    for (const auto& m : masked)
    {
        Image out = hdrtest::makeImage(texture.width, texture.height);
        ASSERT_EQ(hdrtest::runOperator(m.first, texture, out, m.second), RV_OK);
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(texture.data(), out.data(), texture.pixels.size())) << m.first;
    }
    // Intensity 0 leaves sub-sharpen's pixels exactly as they are, strength 0 Sharpen's up to the round trip.
    Image out = hdrtest::makeImage(texture.width, texture.height);
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelSubSharpen", texture, out, hdrtest::subSharpenBlock(0.0f, 0.7f)), RV_OK);
    EXPECT_EQ(out.pixels, texture.pixels);
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelSharpen", texture, out, hdrtest::sharpenBlock(0.0f)), RV_OK);
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(texture.data(), out.data(), texture.pixels.size()));
}

TEST(Operators3x3, HandComputedPixels)
{
    struct Case
    {
        const char* kernel;
        RV_Params params;
        Image src;
        int x, y;
        int expected;  // every channel (grey images)
    };
    const Case cases[] = {
        // Sharpen, s = 1: mn 16384, mx 32768, q = 1; range 8192 .. 49152,
        // ratio = 24576 / (40960 x 0.5000076) = 1.19998, 0.5000076 x 1.19998 x 65535.
        {"RV_calcPixelSharpen", withEvenWeights(hdrtest::sharpenBlock(1.0f)),
         [] { Image i = greyWithCentre(3, 3, 1, 1, 32768, 32768); for (int c = 0; c < 3; ++c) i.at(0, 0, c) = 16384; return i; }(),
         1, 1, 39321},
        // DeNoiseAverage, slot 0 = 1 (exponent 1.005): Lc 40000, Ln = 20000 x 16381 >> 14 = 19996,
        // F = 8/9 x (20004 / 65535)^1.005 = 0.269721; e = 0.610361 F + 200000 (1 - F) / 589815.
        {"RV_calcPixelDeNoiseAverage", withEvenWeights(hdrtest::deNoiseAverageBlock(1.0f)),
         greyWithCentre(3, 3, 1, 1, 40000, 20000), 1, 1, 27017},
        // Min-max, slot 0 = 0.5: k = 0.832487, D = 1000, t = 0.0945604; factor 0.974371 x 30000.
        {"RV_calcPixelDeNoiseMinMax", withEvenWeights(hdrtest::deNoiseMinMaxBlock(0.5f)),
         greyWithCentre(3, 3, 1, 1, 30000, 29000), 1, 1, 29231},
        // Sub-step average, I = 1, scale 0.5, centre of nine: Lc 39992, Lm 22218, L1 31105,
        // d = 39992 - 31105 / 9 = 36536; 200000 a + 40000 b.
        {"RV_calcPixelSubDeNoiseAverage", withEvenWeights(hdrtest::subDeNoiseAverageBlock(1.0f, 0.5f)),
         greyWithCentre(3, 3, 1, 1, 40000, 20000), 1, 1, 31661},
        // The corner of the same image sees six samples (two columns, top row repeated):
        // S = 140000, Lc 19996, Lm 23328, L1 21662, d = 16386; 140000 a + 20000 b.
        {"RV_calcPixelSubDeNoiseAverage", withEvenWeights(hdrtest::subDeNoiseAverageBlock(1.0f, 0.5f)),
         greyWithCentre(3, 3, 1, 1, 40000, 20000), 0, 0, 21597},
        // A black centre in the min-max denoise stays black.
        {"RV_calcPixelDeNoiseMinMax", hdrtest::deNoiseMinMaxBlock(1.0f),
         greyWithCentre(3, 3, 1, 1, 0, 20000), 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        Image out = hdrtest::makeImage(c.src.width, c.src.height);
        ASSERT_EQ(hdrtest::runOperator(c.kernel, c.src, out, c.params), RV_OK);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(out.at(c.x, c.y, ch), c.expected, 2) << c.kernel << " at " << c.x << "," << c.y;
    }
}

TEST(Operators3x3, PanoramaModeJoinsTheLeftAndRightEdges)
{
    const Image src = hdrtest::makeTexture(40, 12, 11);
    hdrtest::PanoramaMode panorama(1);
    for (const Filter3x3& op : filters3x3())
    {
        // Wrapped columns make the operators commute with a horizontal roll.
        const Image a = rolled(run(op, src), 13);
        const Image b = run(op, rolled(src, 13));
        EXPECT_EQ(a.pixels, b.pixels) << op.kernel;
    }
    // A dark left column changes Sharpen's right column only in panorama mode.
    Image edge = hdrtest::makeConstant(6, 3, 40000, 40000, 40000);
    for (int y = 0; y < 3; ++y)
        for (int c = 0; c < 3; ++c)
            edge.at(0, y, c) = 5000;
    const Image wrapped = run(filters3x3()[3], edge);
    hdrtest::PanoramaMode off(0);
    Image clamped = run(filters3x3()[3], edge);
    EXPECT_NE(wrapped.at(5, 1), clamped.at(5, 1));
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(&edge.at(5, 1), &clamped.at(5, 1), 3));
}

TEST(Operators3x3, ScratchFailureLeavesTheDestination)
{
    const Image src = hdrtest::makeTexture(16, 9, 5);
    for (const Filter3x3& op : filters3x3())
    {
        Image dst = hdrtest::makeConstant(16, 9, 1, 2, 3);
        const Image before = dst;
        RV_ClearBuffer();
        {
            hdrtest::FailAllocations fail(0);
            EXPECT_EQ(hdrtest::runOperator(op.kernel, src, dst, op.block()), RV_ERR_NOMEM) << op.kernel;
        }
        EXPECT_EQ(dst.pixels, before.pixels) << op.kernel;
    }
}

TEST(Operators3x3, ProgressAfterTheirBatches)
{
    // 9 batches with one thread: reports at 0, 4, 8 (every 4th) or 0, 8 (every 8th).
    hdrtest::ThreadCount one(1);
    const Image src = hdrtest::makeTexture(3, 9 * 64, 2);
    for (const Filter3x3& op : filters3x3())
    {
        hdrtest::ProgressRecorder progress;
        Image dst = hdrtest::makeImage(src.width, src.height);
        ASSERT_EQ(hdrtest::runOperator(op.kernel, src, dst, op.block(), 3), RV_OK);
        EXPECT_EQ((int)progress.count(), op.progressPeriod == 4 ? 3 : 2) << op.kernel;
    }
}

TEST(Operators3x3, OddSizesAndExtremeSlotsStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Filter3x3& op : filters3x3())
        for (const auto& size : {std::pair<int, int>{1, 1}, {2, 3}, {7, 1}, {1, 7}})
            for (float value : {0.0f, 1.0f, -1.0f, nan, inf, -inf, 1e30f})
                for (unsigned panorama : {0u, 1u})
                {
                    hdrtest::PanoramaMode mode(panorama);
                    const Image src = hdrtest::makeTexture(size.first, size.second, 9);
                    Image dst = hdrtest::makeImage(size.first, size.second);
                    RV_Params p = op.block();
                    p.p[0][0] = value;
                    p.p[1][0] = value;
                    p.p[1][1] = value;
                    ASSERT_EQ(hdrtest::runOperator(op.kernel, src, dst, p), RV_OK) << op.kernel;
                }
    // A one-pixel-wide image in panorama mode is its own neighbour.
    hdrtest::PanoramaMode mode(1);
    const Image column = hdrtest::makeTexture(1, 9, 4);
    Image out = hdrtest::makeImage(1, 9);
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelSharpen", column, out, hdrtest::sharpenBlock(1.0f)), RV_OK);
    hdrtest::PanoramaMode off(0);
    Image outOff = hdrtest::makeImage(1, 9);
    ASSERT_EQ(hdrtest::runOperator("RV_calcPixelSharpen", column, outOff, hdrtest::sharpenBlock(1.0f)), RV_OK);
    EXPECT_EQ(out.pixels, outOff.pixels);
}

TEST(Operators3x3, RegistryAnswers)
{
    struct Case
    {
        const char* kernel;
        int size;
    };
    for (const Case& c : {Case{"RV_calcPixelSharpen", 1}, Case{"RV_calcPixelSubSharpen", 1},
                          Case{"RV_calcPixelDeNoiseAverage", 2}, Case{"RV_calcPixelSubDeNoiseAverage", 2},
                          Case{"RV_calcPixelDeNoiseMinMax", 1}})
    {
        const RV_Params p = hdrtest::makeKernelParams({0.7f});
        EXPECT_EQ(RV_UI_getKernelSize(c.kernel, &p), c.size) << c.kernel;
    }
    const RV_Params off = hdrtest::sharpenBlock(0.001f), on = hdrtest::sharpenBlock(0.002f);
    EXPECT_EQ(RV_UI_isKernelExecutionNeeded("RV_calcPixelSharpen", &off), 0);
    EXPECT_EQ(RV_UI_isKernelExecutionNeeded("RV_calcPixelSharpen", &on), 1);
}
