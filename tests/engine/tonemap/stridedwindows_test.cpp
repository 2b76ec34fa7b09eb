// The operators that sample a large window with a stride (kernel size
// 500 x slot 0, and the flattening denoise's 50 x slot 0): a bright frame
// round the picture must glow into it without bands one stride apart along
// the edges, for every such operator.
#include "tests/engine/tonemap/tonal_support.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_operatorframe.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

using hdrtest::Image;
using namespace tonaltest;

namespace
{
constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kFrame = 8;        // bright frame width
constexpr float kWindow = 90.0f; // the window's radius in pixels

// A dim, gently sloping picture with a fine grain (fixed seed) in a bright
// frame, as the "Frame" operator leaves it.
Image framedPicture(uint32_t seed = 12345u)
{
    Image img = hdrtest::makeImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool frame = x < kFrame || y < kFrame || x >= kWidth - kFrame || y >= kHeight - kFrame;
            seed = seed * 1664525u + 1013904223u;
            const int grain = (int)(seed >> 23) - 256;  // -256..255
            const int base = 14000 + 20 * y + 10 * x + grain;
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = (uint16_t)(frame ? 60000 : base + 600 * c);
        }
    return img;
}

// Mean of the three channels along rows (byRow) or columns, over the other
// coordinate's inner third.
std::vector<double> means(const Image& img, bool byRow)
{
    const int n = byRow ? img.height : img.width;
    const int m = byRow ? img.width : img.height;
    std::vector<double> out((size_t)n, 0.0);
    for (int i = 0; i < n; ++i)
    {
        double sum = 0;
        for (int j = m / 3; j < 2 * m / 3; ++j)
            for (int c = 0; c < 3; ++c)
                sum += byRow ? img.at(j, i, c) : img.at(i, j, c);
        out[(size_t)i] = sum / (3.0 * (2 * m / 3 - m / 3));
    }
    return out;
}

// Root mean square of the second differences of v over [a, b).
double roughness(const std::vector<double>& v, int a, int b)
{
    double sum = 0;
    for (int i = a; i < b; ++i)
    {
        const double d = v[(size_t)i - 1] - 2.0 * v[(size_t)i] + v[(size_t)i + 1];
        sum += d * d;
    }
    return std::sqrt(sum / (b - a));
}

struct StridedCase
{
    const char* kernel;
    bool fullMask;  // set the mask curve (the record's spline slot) to 1
    int lineSlot = -1;  // a sharp line there, in the bottom right corner: the
                        // rest of the picture gets the whole effect
    // The operator itself bends the means next to a bright edge (a plain
    // mean, or a choice between the pixel and its mean): the edge is held
    // to the same window sampled without a stride where that is rougher
    // than the middle.
    bool ownEdge = false;
    // The means over this many pictures of different grain: a result of
    // black or white pixels follows its threshold in the means of many.
    int grains = 1;
    // The edge's second differences within this many times the middle's.
    // The means of black-or-white results keep the grain's noise, which is
    // most of the middle's roughness: there the bands must stand out less.
    double within = 2.0;
};

const StridedCase kCases[] = {
    // glow, focus and tilt-shift
    {"RV_calcPixelImageBloom", true},
    {"RV_calcPixelFocus", false},
    {"RV_calcPixelTiltShift", true, 3, true},
    // the tone mappers
    {"RV_calcPixelTMfattal", true},
    {"RV_calcPixelTMmeanlog", true},
    {"RV_calcPixelTMmeanexp", true},
    {"RV_calcPixelTMsigmoid", true},
    {"RV_calcPixelTMmeandiff", true},
    {"RV_calcPixelTMmeanlin", true},
    {"RV_calcPixelTMgradlum", true},
    {"RV_calcPixelTMconstgradlum", true},
    {"RV_calcPixelTMlummeangrad", true},
    {"RV_calcPixelTMintense", true},
    // local contrast, contour and veiling glare; the polarising filter runs
    // local contrast
    {"RV_calcPixelLocalContrast", true},
    {"RV_calcPixelLocalContour", true},
    {"RV_calcPixelVeilingGlare", true},
    {"RV_calcPixelPolfilter", true},
    // the edge enhancers
    {"RV_calcPixelEnhance", true},
    {"RV_calcPixelColorEnhance", true},
    {"RV_calcPixelArtworkEnhance", true},
    // bilateral smoothing and denoise
    {"RV_calcPixelImageSmooth", true},
    {"RV_calcPixelChannelSmooth", true},
    {"RV_calcPixelColorSmooth", true},
    {"RV_calcPixelSkySmooth", true},
    {"RV_calcPixelDeNoiseBanding", true},
    {"RV_calcPixelColorClouds", true},
    // local white balance and colour contrast
    {"RV_calcPixelLocalWhitebalance", true},
    {"RV_calcPixelColorContrast", true},
    // oil painting, black-and-white (the threshold a quantile of its window),
    // the flattening denoise (a plain mean, 50 x slot 0)
    {"RV_calcPixelOilpaint", true, -1, true},
    {"RV_calcPixelBlackWhite", true, -1, false, 24, 1.25},
    {"RV_calcPixelDeNoiseFlatten", true, -1, true},
};
}  // namespace

TEST(StridedWindows, BrightFrameLeavesNoBandsAlongTheEdges)
{
    for (const StridedCase& c : kCases)
    {
        SCOPED_TRACE(c.kernel);
        const RV_KernelRecord* record = RV_FindKernelRecord(c.kernel);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->sizeRule, RV_KSIZE_SLOT0_SCALED);
        ASSERT_GE(record->sizeFactor, 50.0f);
        // The same window for all: slot 0 as far as it goes, the rest from
        // the unit multiplier (as on a larger picture).
        const float slot0 = std::min(1.0f, kWindow / record->sizeFactor);
        const float unit = kWindow / (record->sizeFactor * slot0);
        RV_Params p = block({});
        RV_OpApplyDefaults(*record->descriptor, &p);
        p.p[0][0] = slot0;
        if (c.fullMask && record->splineSlot >= 0)
            setFlatCurve(p, record->splineSlot, 1.0f);
        if (c.lineSlot >= 0)
            for (int i = 0; i < 4; ++i)
                p.p[c.lineSlot][i] = 1.0f;
        std::vector<double> sums[2] = {std::vector<double>(kHeight, 0.0), std::vector<double>(kWidth, 0.0)};
        const Image img = framedPicture();
        for (int g = 0; g < c.grains; ++g)
        {
            const Image picture = g == 0 ? img : framedPicture(12345u + 7919u * (uint32_t)g);
            Image out = picture;
            ASSERT_EQ(run(c.kernel, picture, out, p, unit), RV_OK);
            if (g == 0)
                // Kept for a person to look at (the top left corner at 100 %).
                hdrtest::writeImageFile(out, QDir(hdrtest::artefactDir(QStringLiteral("stridedwindows")))
                                                 .filePath(QString::fromLatin1(c.kernel) + QStringLiteral(".png")),
                                        8);
            for (bool byRow : {true, false})
            {
                const std::vector<double> m = means(out, byRow);
                for (size_t i = 0; i < m.size(); ++i)
                    sums[byRow ? 0 : 1][i] += m[i] / c.grains;
            }
        }
        // The window is strided: the bands would be that far apart.
        const int step = RV_calcLoopstep(p.loopstep, (int)(record->sizeFactor * slot0 * unit), &p);
        ASSERT_GE(step, 4);
        Image unstrided;
        if (c.ownEdge)
        {
            RV_Params q = p;
            q.loopstep = 1;
            q.cpu_loopstep_mulitplier = 1.0e9f;
            unstrided = img;
            ASSERT_EQ(runAsIs(c.kernel, img, unstrided, q), RV_OK);
        }
        for (bool byRow : {true, false})
        {
            SCOPED_TRACE(byRow ? "rows along the top" : "columns along the left");
            const std::vector<double>& v = sums[byRow ? 0 : 1];
            const int n = byRow ? kHeight : kWidth;
            // Inside the frame, within the window's reach of it; the middle
            // for comparison, as far from every edge.
            const double edge = roughness(v, kFrame + 2, kFrame + 90);
            double middle = roughness(v, n / 2 - 20, n / 2 + 20);
            if (c.ownEdge)
                middle = std::max(middle, roughness(means(unstrided, byRow), kFrame + 2, kFrame + 90));
            std::printf("%-30s %s: second differences next to the edge %.3f, middle %.3f\n", c.kernel,
                        byRow ? "rows" : "columns", edge, middle);
            EXPECT_LE(edge, c.within * middle) << "middle " << middle;
        }
    }
}
