// De-ghosting on the shared series, which hold still (tripod shots and film
// scans): the whole road with de-ghosting on against the same road without
// it (the shared road). Outside what the de-ghosting takes for moving (the
// pixels where it marked an exposure, and a margin about them) the picture
// keeps the plain road's brightness and its flat patches their calm; what
// it takes for moving is a small part of the picture, and where it meets the
// rest, in flat places, it shows no edge and no step of tone. Over the whole
// merged picture it keeps to the plain merge (memorial, desktop and taipei
// hold nothing that moves: not a pixel is marked and the merge is the plain
// one; living_room1's leaves in the window's reflection move: an RMS of at
// most 0.3 code, at most 0.05 % of the pixels more than 16 codes off) and
// draws no sliver: a surface whose brightness alone changes between the
// frames (desktop's laptop screen) is no motion, and a region's tone draws no
// edge. The figures are
// printed; the two pictures side by side, the marked pixels and 100 % crops
// about the largest marked area (the inputs beside) go to the artefacts.
#include "services/options.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/rawdevelopmentstate.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"
#include "tests/wholeroad/sharedroad.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using hdrtest::Image;

namespace deghoststilltest
{
// The road with de-ghosting on: its merged and its post-processed picture,
// the aligned inputs, and the pixels where de-ghosting marked an exposure.
struct DeGhostedRoad
{
    Image merged, result;
    std::vector<Image> inputs;
    std::vector<uint8_t> moving;
    std::vector<uint32_t> marked;  // per pixel the exposures marked there, one bit each
};

// Loads, aligns, de-ghosts and merges the series as the road does (the start
// merge operator), and post-processes the merge with the road's preset; the
// road's saving is left out.
DeGhostedRoad deGhostedRoad(const QString& name)
{
    DeGhostedRoad road;
    QTemporaryDir work;
    const QString preset = QDir(work.path()).filePath(QStringLiteral("pp_vu_000001.ini"));
    if (!work.isValid() || !hdrtest::writeToneMappingPreset(preset))
        return road;
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    options->m_bPreviewMode = false;
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    g_sRAWDevelopmentState.m_bDeGhostGroupBox = true;
    const hdrtest::ThreadCount threads(QThread::idealThreadCount());
    {
        CExposureSeries series;
        hdrtest::addSeriesWithEntropyMerge(series, hdrtest::sharedSeriesDir(name));
        if (series.GetNumActive() > 0 && series.m_pusBuffer)
        {
            const int w = (int)series.m_uiWidth, h = (int)series.m_uiHeight;
            road.merged = hdrtest::makeImage(w, h);
            std::copy(series.m_pusBuffer, series.m_pusBuffer + road.merged.pixels.size(), road.merged.pixels.begin());
            road.moving.assign((size_t)w * h, 0);
            road.marked.assign((size_t)w * h, 0);
            for (int k = 0; k < series.m_vExposures.size(); ++k)
            {
                const CExposure* exposure = series.m_vExposures[k];
                for (size_t i = 0; i < road.moving.size(); ++i)
                {
                    road.moving[i] |= exposure->m_pusMWeight[i] != 0 ? 1 : 0;
                    road.marked[i] |= exposure->m_pusMWeight[i] != 0 ? 1u << (k % 32) : 0u;
                }
                Image input = hdrtest::makeImage(w, h);
                std::copy(exposure->m_pusBuffer, exposure->m_pusBuffer + input.pixels.size(), input.pixels.begin());
                road.inputs.push_back(std::move(input));
            }
            std::vector<uint16_t> result = hdrtest::postProcessMerged(series, preset);
            if (!result.empty())
            {
                road.result.width = w;
                road.result.height = h;
                road.result.pixels = std::move(result);
            }
        }
    }
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    options->m_bPreviewMode = previewMode;
    return road;
}

// Luma in codes of 255.
double lumaAt(const Image& img, size_t i)
{
    const uint16_t* p = &img.pixels[i * 3];
    return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 257.0;
}

// The pixels that lie more than `margin` px from every marked one.
std::vector<uint8_t> awayFrom(const std::vector<uint8_t>& moving, int width, int height, int margin)
{
    std::vector<uint8_t> away(moving.size(), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (moving[(size_t)y * width + x])
                for (int v = std::max(0, y - margin); v <= std::min(height - 1, y + margin); ++v)
                    std::fill_n(away.begin() + (ptrdiff_t)((size_t)v * width + std::max(0, x - margin)),
                                std::min(width - 1, x + margin) - std::max(0, x - margin) + 1, (uint8_t)0);
    return away;
}

double meanLuma(const Image& img, const std::vector<uint8_t>& use)
{
    double sum = 0.0, count = 0.0;
    for (size_t i = 0; i < use.size(); ++i)
        if (use[i])
        {
            sum += lumaAt(img, i);
            count += 1.0;
        }
    return count > 0.0 ? sum / count : 0.0;
}

constexpr int kPatch = 32;

// The deviation of luma in a kPatch square at (x0, y0) about the plane
// fitted to it (a smooth gradient counts as flat), in codes.
double patchDeviation(const Image& img, int x0, int y0)
{
    return wholeroad::planeDeviation(
        kPatch, [&](int x, int y) { return lumaAt(img, (size_t)(y0 + y) * img.width + x0 + x); });
}

struct Patch
{
    int x, y;
    double deviation;
};

// The six flattest patches of the picture wholly among the `use` pixels,
// well inside its range and two patch sizes apart.
std::vector<Patch> flatPatches(const Image& img, const std::vector<uint8_t>& use)
{
    std::vector<Patch> candidates;
    for (int y = 0; y + kPatch <= img.height; y += kPatch / 2)
        for (int x = 0; x + kPatch <= img.width; x += kPatch / 2)
        {
            bool inside = true;
            double mean = 0.0;
            for (int j = 0; j < kPatch && inside; ++j)
                for (int i = 0; i < kPatch; ++i)
                {
                    const size_t at = (size_t)(y + j) * img.width + x + i;
                    inside = inside && use[at];
                    mean += lumaAt(img, at);
                }
            mean /= kPatch * kPatch;
            if (inside && mean > 20.0 && mean < 235.0)
                candidates.push_back({x, y, patchDeviation(img, x, y)});
        }
    std::sort(candidates.begin(), candidates.end(),
              [](const Patch& a, const Patch& b) { return a.deviation < b.deviation; });
    std::vector<Patch> chosen;
    for (const Patch& p : candidates)
    {
        if (std::all_of(chosen.begin(), chosen.end(), [&](const Patch& q) {
                return std::abs(p.x - q.x) >= 2 * kPatch || std::abs(p.y - q.y) >= 2 * kPatch;
            }))
            chosen.push_back(p);
        if (chosen.size() == 6)
            break;
    }
    return chosen;
}

// The seams of the taken regions: across the edges of the marks in places
// where the plain merge is flat (its luma within 2 codes of the mean over
// 7 x 7 about the edge), either the regions' outlines (marked against
// unmarked) or the edges inside them where the exposures marked change. Per
// edge the luma step between the two pixels beside it, in the de-ghosted and
// in the plain merge (a hard edge or a block makes it larger than the noise
// does), and the mean tone step from 2 px on one side to 2 px on the other,
// the de-ghosted picture's less the plain one's (a region whose tone does not
// meet the merge about it has one even where it fades in), in codes.
struct Seams
{
    double plain = 0.0, deGhosted = 0.0, tone = 0.0;
    size_t edges = 0;
};

// Whether the picture is flat about (x, y): its luma within 2 codes of the
// mean over 7 x 7.
bool flatAt(const Image& img, int x, int y)
{
    double sum = 0.0, squares = 0.0;
    for (int v = y - 3; v <= y + 3; ++v)
        for (int u = x - 3; u <= x + 3; ++u)
        {
            const double l = lumaAt(img, (size_t)v * img.width + u);
            sum += l;
            squares += l * l;
        }
    const double mean = sum / 49.0;
    return squares / 49.0 - mean * mean <= 2.0 * 2.0;
}

Seams seamSteps(const Image& off, const Image& on, const std::vector<uint32_t>& marked, bool outline)
{
    Seams seams;
    const int w = off.width, h = off.height;
    auto flat = [&](int x, int y) { return flatAt(off, x, y); };
    constexpr int kReach = 2;
    for (int y = kReach + 4; y < h - kReach - 4; ++y)
        for (int x = kReach + 4; x < w - kReach - 4; ++x)
            for (const auto& [dx, dy] : {std::pair<int, int>{1, 0}, std::pair<int, int>{0, 1}})
            {
                const size_t i = (size_t)y * w + x, j = (size_t)(y + dy) * w + x + dx;
                if (marked[i] == marked[j] || ((marked[i] == 0 || marked[j] == 0) != outline) || !flat(x, y))
                    continue;
                seams.plain += std::fabs(lumaAt(off, i) - lumaAt(off, j));
                seams.deGhosted += std::fabs(lumaAt(on, i) - lumaAt(on, j));
                // From the side with more marks to the other.
                const double sign = marked[i] > marked[j] ? 1.0 : -1.0;
                const size_t a = (size_t)(y - (kReach - 1) * dy) * w + x - (kReach - 1) * dx;
                const size_t b = (size_t)(y + kReach * dy) * w + x + kReach * dx;
                seams.tone += sign * ((lumaAt(on, a) - lumaAt(on, b)) - (lumaAt(off, a) - lumaAt(off, b)));
                ++seams.edges;
            }
    if (seams.edges > 0)
    {
        seams.plain /= (double)seams.edges;
        seams.deGhosted /= (double)seams.edges;
        seams.tone /= (double)seams.edges;
    }
    return seams;
}

// How far the de-ghosted merge departs from the plain one over the whole
// picture, in 8-bit codes of the 16-bit merges (/ 257): the RMS over every
// channel of every pixel, and the share of pixels with a channel more than
// 16 codes off.
struct Departure
{
    double rms = 0.0, farShare = 0.0;
};

Departure departure(const Image& off, const Image& on)
{
    Departure d;
    double squares = 0.0;
    size_t far = 0;
    const size_t pixels = (size_t)off.width * off.height;
    for (size_t i = 0; i < pixels; ++i)
    {
        double largest = 0.0;
        for (int c = 0; c < 3; ++c)
        {
            const double step = ((double)on.pixels[3 * i + c] - (double)off.pixels[3 * i + c]) / 257.0;
            squares += step * step;
            largest = std::max(largest, std::fabs(step));
        }
        far += largest > 16.0 ? 1 : 0;
    }
    d.rms = std::sqrt(squares / (3.0 * (double)pixels));
    d.farShare = (double)far / (double)pixels;
    return d;
}

// A sliver: a hard edge that the de-ghosting draws inside or along its marks
// where the plain merge is flat. Between every two neighbours of which one
// is marked, in flat places of the plain merge, the step of the difference
// between the two merges' luma (a smooth change of tone makes it small, an
// edge as large as the edge); the largest, in codes.
double largestSliverStep(const Image& off, const Image& on, const std::vector<uint32_t>& marked)
{
    const int w = off.width, h = off.height;
    double largest = 0.0;
    for (int y = 4; y < h - 4; ++y)
        for (int x = 4; x < w - 4; ++x)
            for (const auto& [dx, dy] : {std::pair<int, int>{1, 0}, std::pair<int, int>{0, 1}})
            {
                const size_t i = (size_t)y * w + x, j = (size_t)(y + dy) * w + x + dx;
                if ((marked[i] == 0 && marked[j] == 0) || !flatAt(off, x, y))
                    continue;
                largest = std::max(largest, std::fabs((lumaAt(on, i) - lumaAt(off, i)) - (lumaAt(on, j) - lumaAt(off, j))));
            }
    return largest;
}

// Crops of the pictures side by side at 100 %, `size` square about (cx, cy).
void writeCrops(const std::vector<const Image*>& pictures, int cx, int cy, int size, const QString& path)
{
    Image out = hdrtest::makeImage(size * (int)pictures.size(), size);
    for (size_t k = 0; k < pictures.size(); ++k)
    {
        const Image& p = *pictures[k];
        const int x0 = std::clamp(cx - size / 2, 0, std::max(0, p.width - size));
        const int y0 = std::clamp(cy - size / 2, 0, std::max(0, p.height - size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                for (int c = 0; c < 3; ++c)
                    out.at((int)k * size + x, y, c) =
                        p.at(std::min(p.width - 1, x0 + x), std::min(p.height - 1, y0 + y), c);
    }
    hdrtest::writeImageFile(out, path, 8);
}

struct StillSeries
{
    const char* name;
    double share;  // the largest share of the picture marked
    double rms;    // the largest RMS against the plain merge, in codes
};

class DeGhostingStillScene : public ::testing::TestWithParam<StillSeries>
{
};

TEST_P(DeGhostingStillScene, LeavesWhatHoldsStillAsThePlainRoad)
{
    const StillSeries series = GetParam();
    const QString name = QString::fromLatin1(series.name);
    HDR_SKIP_WITHOUT_SERIES(series.name);
    const wholeroad::SharedRoad& plain = wholeroad::sharedRoad(name);
    ASSERT_TRUE(plain.road.merged) << "the plain road made no picture";
    Image plainResult;
    plainResult.width = plain.road.width;
    plainResult.height = plain.road.height;
    plainResult.pixels = plain.road.pixels;
    const DeGhostedRoad road = deGhostedRoad(name);
    ASSERT_EQ(road.result.width, plainResult.width) << "the de-ghosted road made no picture of the plain size";
    ASSERT_EQ(road.result.height, plainResult.height);
    ASSERT_EQ(road.merged.width, plain.merged.width);
    const int w = road.result.width, h = road.result.height;

    // What de-ghosting takes for moving, and the pixels away from it (the
    // regions are grown by 8 px at these sizes; a tone mapper's gradients
    // reach a few pixels further).
    const size_t moving = (size_t)std::count(road.moving.begin(), road.moving.end(), 1);
    const std::vector<uint8_t> away = awayFrom(road.moving, w, h, 16);
    const double share = (double)moving / (double)road.moving.size();
    std::printf("%s: de-ghosting marks %.2f %% of the picture\n", series.name, 100.0 * share);
    EXPECT_LE(share, series.share) << "a still scene is taken for moving";

    const Image* pictures[2][2] = {{&plain.merged, &road.merged}, {&plainResult, &road.result}};
    const char* names[2] = {"merged", "result"};
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(names[k]);
        const Image& off = *pictures[k][0];
        const Image& on = *pictures[k][1];
        const double before = meanLuma(off, away), after = meanLuma(on, away);
        std::printf("%s %s, outside the moving regions: mean luma %.2f, de-ghosted %.2f\n", series.name, names[k],
                    before, after);
        EXPECT_NEAR(after, before, 1.0);
        for (const Patch& p : flatPatches(off, away))
        {
            const double deGhosted = patchDeviation(on, p.x, p.y);
            std::printf("   flat patch at %d, %d: deviation %.3f, de-ghosted %.3f\n", p.x, p.y, p.deviation,
                        deGhosted);
            EXPECT_LE(deGhosted, 1.05 * p.deviation) << "patch at " << p.x << ", " << p.y;
        }
    }

    // Where the regions meet the merge about them, and inside them where
    // the marked exposures change, the merge shows no edge and no step of
    // tone that the plain merge has not.
    for (const bool outline : {true, false})
    {
        const Seams seams = seamSteps(plain.merged, road.merged, road.marked, outline);
        std::printf("%s: across %zu edges of the marks (%s) in flat places, step beside the edge %.3f, plain %.3f; "
                    "tone step over 4 px %.3f\n",
                    series.name, seams.edges, outline ? "outlines" : "inside", seams.deGhosted, seams.plain,
                    seams.tone);
        EXPECT_LE(seams.deGhosted, 1.25 * seams.plain + 0.1) << (outline ? "a seam at the outline" : "a seam inside");
        EXPECT_LE(std::fabs(seams.tone), 0.5) << (outline ? "a tone step at the outline" : "a tone step inside");
    }

    // Over the whole merged picture the de-ghosted road keeps to the plain
    // one (what de-ghosting takes for moving included), and draws no sliver.
    const Departure d = departure(plain.merged, road.merged);
    const double sliver = largestSliverStep(plain.merged, road.merged, road.marked);
    std::printf("%s: against the plain merge RMS %.3f codes, %.4f %% of the pixels more than 16 codes off; largest "
                "sliver step %.2f codes\n",
                series.name, d.rms, 100.0 * d.farShare, sliver);
    EXPECT_LE(d.rms, series.rms);
    EXPECT_LE(d.farShare, 0.0005);
    EXPECT_LE(sliver, 6.0) << "a hard edge inside or along the marks";

    // For a person to look at: both pictures, the marks, and 100 % crops of
    // the inputs and both pictures about the middle of the marked pixels.
    const QDir dir(hdrtest::artefactDir(QStringLiteral("DeGhostingStillScene")));
    hdrtest::writeImageFile(plainResult, dir.filePath(name + QStringLiteral("_plain.png")), 8);
    hdrtest::writeImageFile(road.result, dir.filePath(name + QStringLiteral("_deghosted.png")), 8);
    Image marks = road.result;
    double cx = 0.0, cy = 0.0;
    for (size_t i = 0; i < road.moving.size(); ++i)
        if (road.moving[i])
        {
            marks.pixels[3 * i] = 65535;
            cx += (double)(i % (size_t)w);
            cy += (double)(i / (size_t)w);
        }
    hdrtest::writeImageFile(marks, dir.filePath(name + QStringLiteral("_moving.png")), 8);
    if (moving > 0)
    {
        std::vector<const Image*> crops = {&plainResult, &road.result, &plain.merged, &road.merged};
        for (const Image& input : road.inputs)
            crops.push_back(&input);
        writeCrops(crops, (int)(cx / (double)moving), (int)(cy / (double)moving), 160,
                   dir.filePath(name + QStringLiteral("_crops.png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Series, DeGhostingStillScene,
                         ::testing::Values(StillSeries{"memorial", 0.0, 0.0}, StillSeries{"desktop", 0.0, 0.0},
                                           StillSeries{"living_room1", 0.002, 0.3}, StillSeries{"taipei", 0.0, 0.0}),
                         [](const ::testing::TestParamInfo<StillSeries>& info) { return std::string(info.param.name); });
}  // namespace deghoststilltest
