// Real tripod brackets through loading, alignment and merge: the alignment
// leaves still frames alone and finds real moves, the shadows keep the colour
// of the exposures that record them, and clipped padding does not bleed in.
// Pictures before and after go to the test's artefact folder.
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "engine/fusion/RV_alignpresets.h"
#include "tests/support/displacement.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Two tests walk this list, pass over a name for which sharedSeriesDir gives an empty folder, and
// report a skip only when none is left. "desktop" and "memorial" are also compared by name inside
// those loops and loaded by name in tests of their own, so a renamed folder has to be changed
// there too.
const char* const kTripodSeries[] = {"desktop", "living_room1", "memorial"};

// The program's start operator "Entropie" at its catalogue defaults.
void setStartOperator(CExposureSeries& series)
{
    // Has to run before the files are added: result() reads the merge that loading leaves behind,
    // and nothing sets the operator again afterwards.
    series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
    const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
    for (int k = 0; k < 5; ++k)
        series.m_afHDRParams[k][0] = defaults[k];
}

// A series loaded from a sample folder as a user loads it (with or without
// the loading's alignment), merged at full size.
struct Loaded
{
    // The switches live in globals, so they are set before AddSeries, and with two objects alive
    // the one built last decides what a later alignment or merge sees. The globals are replaced as
    // a whole, so nothing set by an earlier test carries over into this load.
    Loaded(const QString& folder, bool align, bool denoise = true)
    {
        COptions::getInstance()->m_bPreviewMode = false;
        g_sRAWDevelopmentState = SRAWDevelopmentState();
        g_sRAWDevelopmentState.m_bAlignmentGroupBox = align;
        g_sRAWDevelopmentState.m_bDenoiseGroupBox = denoise;
        g_sHDROperatorDockState = SHDROperatorDockState();
        setStartOperator(series);
        QVector<SExposure> files;
        // Sorted by name, so that two loads of one folder hand over their files in the same order;
        // the tests compare exposure i of one load with exposure i of the other.
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        {
            SExposure file;
            file.m_sFilePath = folder + QLatin1Char('/') + name;
            files.append(file);
        }
        series.AddSeries(files);
    }
    ~Loaded()
    {
        COptions::destroy();
        g_sRAWDevelopmentState = SRAWDevelopmentState();
    }
    int width() const { return (int)series.m_uiWidth; }
    int height() const { return (int)series.m_uiHeight; }
    // Copies with the size of the series, not of the exposure, so each exposure must have that
    // size. An alignment may crop the series, so a picture taken before it can be larger than one
    // taken after. The copy stays valid when the exposure's buffer is changed later.
    hdrtest::Image image(const CExposure* e) const
    {
        hdrtest::Image img = hdrtest::makeImage(width(), height());
        std::copy(e->m_pusBuffer, e->m_pusBuffer + img.pixels.size(), img.pixels.begin());
        return img;
    }
    hdrtest::Image result() const
    {
        hdrtest::Image img = hdrtest::makeImage(width(), height());
        if (series.m_pusBuffer)
            std::copy(series.m_pusBuffer, series.m_pusBuffer + img.pixels.size(), img.pixels.begin());
        return img;
    }
    CExposureSeries series;
};
}  // namespace

namespace
{
// The ratios are free of scale, contrast is on the 0..1 scale and mean on 0..255. The ref values
// come from the inputs, the others from the merged picture.
struct Shadows
{
    double rg = 0, bg = 0, refRg = 0, refBg = 0, contrast = 0, mean[3] = {0, 0, 0};
};

// The darkest fifth of `result` (by luma): its r/g, b/g and the standard
// deviation of its luma, and r/g, b/g of the same pixels in the exposure
// that records each best (the brightest one with no channel above 250/255).
Shadows shadows(const Loaded& road, const hdrtest::Image& result)
{
    const int w = result.width, h = result.height;
    std::vector<float> l((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            l[(size_t)y * w + x] = hdrtest::pixelLuma(result, x, y);
    // nth_element reorders its data, so it works on a copy; l must keep its pixel order for the
    // second pass.
    std::vector<float> sorted = l;
    const size_t k = sorted.size() / 5;
    std::nth_element(sorted.begin(), sorted.begin() + (long)k, sorted.end());
    const float threshold = sorted[k];
    double s[3] = {0, 0, 0}, r[3] = {0, 0, 0}, sl = 0, sll = 0;
    size_t count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t i = (size_t)y * w + x;
            // The threshold is itself one of the lumas, so at least one pixel passes and count is
            // never zero for a picture that has pixels. Ties pass as well: of 10 different lumas k
            // = 2 keeps 3 pixels, while a flat picture keeps all of them.
            if (l[i] > threshold)
                continue;
            ++count;
            for (int c = 0; c < 3; ++c)
                s[c] += result.at(x, y, c);
            sl += l[i];
            sll += (double)l[i] * l[i];
            // Stays null when every exposure has a channel above the limit. Such a pixel counts
            // for the merged colour but adds nothing to the reference sums.
            const uint16_t* best = nullptr;
            // Starts below zero so that a pixel that is black in every exposure still finds a
            // reference.
            int bestMax = -1;
            for (const CExposure* e : road.series.m_vExposures)
            {
                const uint16_t* p = e->m_pusBuffer + i * 3;
                const int m = std::max({p[0], p[1], p[2]});
                // 250 * 257 = 64250 is 250 of 255 on the 16-bit scale. A pixel with maxima 9000,
                // 40000 and 65535 in three exposures takes the second: the third is over the limit
                // and the first is darker.
                if (m <= 250 * 257 && m > bestMax)
                {
                    bestMax = m;
                    best = p;
                }
            }
            if (best)
                for (int c = 0; c < 3; ++c)
                    r[c] += best[c];
        }
    Shadows out;
    // Ratios of sums, not means of per-pixel ratios: a single pixel with no green cannot divide by
    // zero, and the brighter, less noisy pixels weigh more.
    out.rg = s[0] / s[1];
    out.bg = s[2] / s[1];
    out.refRg = r[0] / r[1];
    out.refBg = r[2] / r[1];
    const double mean = sl / (double)count;
    // The mean square minus the squared mean: lumas of 1000 and 3000 give 5000000 - 4000000, a
    // deviation of 1000 and a contrast of 0.015. On a flat area rounding can push the difference
    // just below zero, hence the clamp before the root.
    out.contrast = std::sqrt(std::max(0.0, sll / (double)count - mean * mean)) / 65535.0;
    for (int c = 0; c < 3; ++c)
        out.mean[c] = s[c] / (double)count / 257.0;
    return out;
}
}  // namespace


namespace
{
// Alignment successes per step, read from the progress messages.
struct StepSuccesses
{
    int shift = 0, rotate = 0, zoom = 0, other = 0;
    int total() const { return shift + rotate + zoom + other; }
};

// Reads the messages in order: a heading selects the counter, and each success message after it
// adds to that counter. Shift heading, success, success, rotate heading gives shift 2 and rotate
// 0. The texts must match the program's messages letter for letter.
StepSuccesses successes(const hdrtest::ProgressMessages& messages)
{
    StepSuccesses s;
    // A success reported before any heading lands here, so total() still counts it.
    int* current = &s.other;
    for (const SMessage& m : messages.list())
    {
        if (m.sText == QStringLiteral("Berechne Verschiebungs-Bildausrichtung"))
            current = &s.shift;
        else if (m.sText == QStringLiteral("Berechne Rotate-Bildausrichtung"))
            current = &s.rotate;
        else if (m.sText == QStringLiteral("Berechne Zoom-Bildausrichtung"))
            current = &s.zoom;
        else if (m.sText.startsWith(QStringLiteral("Berechne")))
            current = &s.other;
        else if (m.sText.endsWith(QStringLiteral("wurde erfolgreich ausgerichtet")))
            ++*current;
    }
    return s;
}

// Falls back to the first exposure when none is marked, so the series must not be empty.
const CExposure* masterOf(const CExposureSeries& series)
{
    for (const CExposure* e : series.m_vExposures)
        if (e->m_bMaster)
            return e;
    return series.m_vExposures.first();
}

// Compares the pixel (x, y) of a with (x + ox, y + oy) of b, per channel on the 16-bit scale. The
// rectangle is given in a's coordinates without its right and lower edge, and both it and its
// shifted copy must lie inside their pictures. An empty rectangle gives 0.
double meanAbsDifference(const hdrtest::Image& a, const hdrtest::Image& b, int ox, int oy, int x0, int y0, int x1,
                         int y1)
{
    double sum = 0.0;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c, ++count)
                sum += std::abs((int)a.at(x, y, c) - (int)b.at(x + ox, y + oy, c));
    return count ? sum / (double)count : 0.0;
}
}  // namespace

TEST(RealPhotos, TripodSeriesAreLeftInPlaceAndASecondAlignmentRefusesEverything)
{
    int tried = 0;
    for (const char* name : kTripodSeries)
    {
        const QString folder = hdrtest::sharedSeriesDir(name);
        if (folder.isEmpty())
            continue;
        ++tried;
        SCOPED_TRACE(name);
        // As a user loads them: with the preparation's noise reduction.
        Loaded plain(folder, false);
        // Created after the plain load and before the aligned one, so the messages it has when
        // they are counted include the aligned load's steps but not those of the plain load.
        hdrtest::ProgressMessages first;
        Loaded aligned(folder, true);
        const StepSuccesses s = successes(first);
        EXPECT_EQ(s.rotate, 0);
        EXPECT_EQ(s.zoom, 0);
        if (s.total() == 0)
        {
            EXPECT_EQ(aligned.width(), plain.width());
            EXPECT_EQ(aligned.height(), plain.height());
        }
        int ox = 0, oy = 0;
        // The master is the frame the others are aligned to, so its place in the uncropped picture
        // gives the crop for all frames. Everything below compares through this offset, hence the
        // assertion.
        ASSERT_TRUE(hdrtest::cropOffset(aligned.image(masterOf(aligned.series)), plain.image(masterOf(plain.series)), ox, oy));
        ASSERT_EQ(plain.series.m_vExposures.size(), aligned.series.m_vExposures.size());
        for (int i = 0; i < plain.series.m_vExposures.size(); ++i)
        {
            const hdrtest::Image after = aligned.image(aligned.series.m_vExposures[i]);
            const hdrtest::Image before = plain.image(plain.series.m_vExposures[i]);
            const float moved = hdrtest::largestDisplacement(after, before, ox, oy);
            std::printf("%s %s: shift steps %d, moved by at most %.2f px\n", name,
                        qPrintable(plain.series.m_vExposures[i]->m_sFileName), s.shift, moved);
            // A frame too dark to measure anywhere must be the untouched one.
            if (moved < 0.0f)
            {
                EXPECT_TRUE(hdrtest::sameAsCrop(after, before, ox, oy)) << qPrintable(plain.series.m_vExposures[i]->m_sFileName);
            }
            else
            {
                EXPECT_LE(moved, 1.5f) << qPrintable(plain.series.m_vExposures[i]->m_sFileName);
            }
        }

        if (QString::fromLatin1(name) == QStringLiteral("desktop"))
        {
            // Beside the monitor thumbnail (about 330..355 x 295..330) the
            // merge equals the merge of the untouched frames: no second copy.
            const hdrtest::Image merged = aligned.result(), still = plain.result();
            // The region is given in uncropped coordinates and moved into the cropped picture:
            // with ox = 3, column 277 of the merge is compared with column 280 of the still one.
            const double d = meanAbsDifference(merged, still, ox, oy, 280 - ox, 260 - oy, 420 - ox, 370 - oy);
            std::printf("desktop: mean difference beside the thumbnail %.1f of 65535\n", d);
            // 257 is one step of an 8-bit picture on the 16-bit scale.
            EXPECT_LT(d, 257.0);
            const QString dir = hdrtest::artefactDir(QStringLiteral("RealPhotos"));
            hdrtest::writeImageFile(merged, dir + QStringLiteral("/desktop_aligned.png"), 8);
        }

        // A second run finds nothing left to do and changes nothing.
        std::vector<hdrtest::Image> once;
        // Copied before the second run, which works on the same exposures.
        for (const CExposure* e : aligned.series.m_vExposures)
            once.push_back(aligned.image(e));
        const int w = aligned.width(), h = aligned.height();
        hdrtest::ProgressMessages second;
        // Runs with the alignment still switched on, because the aligned series was constructed
        // after the plain one and its state is the one in force.
        aligned.series.AlignAndOptimizeFromDialog(nullptr, true);
        const StepSuccesses again = successes(second);
        std::printf("%s: second run, %d steps kept, %d x %d -> %d x %d\n", name, again.total(), w, h, aligned.width(),
                    aligned.height());
        EXPECT_EQ(again.rotate + again.zoom, 0);
        if (s.total() == 0)
        {
            // Nothing moved the first time: nothing moves now.
            EXPECT_EQ(again.total(), 0);
            EXPECT_EQ(aligned.width(), w);
            EXPECT_EQ(aligned.height(), h);
            // The size is tested again because a failed EXPECT does not stop the test, and
            // pictures of different sizes cannot be compared pixel by pixel.
            for (int i = 0; i < aligned.series.m_vExposures.size() && aligned.width() == w && aligned.height() == h; ++i)
                EXPECT_TRUE(aligned.image(aligned.series.m_vExposures[i]).pixels == once[(size_t)i].pixels) << i;
        }
        else
        {
            // A frame left half a pixel off may tip over by one more pixel.
            int ox2 = 0, oy2 = 0;
            // The second run may crop further, so the offset is found anew. It is again taken
            // against the untouched frames, so the limit below holds for both runs together, not
            // for the second alone.
            ASSERT_TRUE(hdrtest::cropOffset(aligned.image(masterOf(aligned.series)), plain.image(masterOf(plain.series)), ox2, oy2));
            for (int i = 0; i < plain.series.m_vExposures.size(); ++i)
            {
                const hdrtest::Image after = aligned.image(aligned.series.m_vExposures[i]);
                const hdrtest::Image before = plain.image(plain.series.m_vExposures[i]);
                const float moved = hdrtest::largestDisplacement(after, before, ox2, oy2);
                if (moved < 0.0f)
                {
                    EXPECT_TRUE(hdrtest::sameAsCrop(after, before, ox2, oy2)) << i;
                }
                else
                {
                    EXPECT_LE(moved, 1.5f) << i;
                }
            }
        }
    }
    if (tried == 0)
    {
        GTEST_SKIP() << "no sample series available";
    }
}

TEST(RealPhotos, KnownMovesAreRecovered)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    // Loaded without alignment, so the copies taken below are the frames before any move.
    Loaded road(hdrtest::sharedSeriesDir("desktop"), false);
    CExposureSeries& series = road.series;
    const int n = series.m_vExposures.size();
    // The table of moves below reaches up to index 10.
    ASSERT_GE(n, 11);
    const int w = road.width(), h = road.height();
    // The list runs from the darkest exposure up; the master stays put.
    struct Move
    {
        int index;
        int dx, dy;
        float degrees, zoom;
    };
    // A row with a shift ignores its angle and zoom; the other rows are turned and zoomed. Small
    // values suffice: 0.3 degrees is 0.00524 rad, which moves a point 400 pixels from the pivot by
    // 2.1 pixels, and a zoom of 1.01 moves one at 300 pixels by 3.
    const Move moves[] = {{0, 7, 3, 0.0f, 1.0f},   // the darkest frame
                          {3, -4, 2, 0.0f, 1.0f},
                          {8, 0, 0, 0.3f, 1.0f},
                          {10, 0, 0, 0.0f, 1.01f}};
    std::vector<hdrtest::Image> originals;
    for (const CExposure* e : series.m_vExposures)
        originals.push_back(road.image(e));
    for (const Move& m : moves)
    {
        CExposure* e = series.m_vExposures[m.index];
        // Moving the master would move the reference that the result is measured against.
        ASSERT_FALSE(e->m_bMaster);
        hdrtest::Image moved = m.dx || m.dy ? hdrtest::shifted(originals[(size_t)m.index], m.dx, m.dy)
                                            : hdrtest::rotatedZoomed(originals[(size_t)m.index],
                                                                     m.degrees * 3.14159265f / 180.0f, m.zoom);
        std::copy(moved.pixels.begin(), moved.pixels.end(), e->m_pusBuffer);
        // The move must be measurable and larger than the 1.5 pixels tolerated at the end;
        // otherwise a frame that was never aligned could pass.
        ASSERT_GT(hdrtest::largestDisplacement(moved, originals[(size_t)m.index], 0, 0), 2.0f) << m.index;
    }
    // Switched on only now, after the frames were loaded and moved; the destructor of road resets
    // it.
    g_sRAWDevelopmentState.m_bAlignmentGroupBox = true;
    series.AlignAndOptimizeFromDialog(nullptr, true);

    int ox = 0, oy = 0;
    // The originals are stored in list order, so the master's index finds its copy from before the
    // alignment. The list holds non-const pointers, which is why indexOf needs the cast.
    ASSERT_TRUE(hdrtest::cropOffset(road.image(masterOf(series)), originals[(size_t)series.m_vExposures.indexOf(
                                                             const_cast<CExposure*>(masterOf(series)))],
                           ox, oy));
    std::printf("known moves: %d x %d -> %d x %d\n", w, h, road.width(), road.height());
    for (const Move& m : moves)
    {
        const hdrtest::Image aligned = road.image(series.m_vExposures[m.index]);
        // Only the turned frame is measured with the turn included; the shifted and zoomed ones
        // use the plain displacement.
        const float left = m.degrees != 0.0f ? hdrtest::residualTurnAndShift(aligned, originals[(size_t)m.index], ox, oy)
                                             : hdrtest::largestDisplacement(aligned, originals[(size_t)m.index], ox, oy);
        std::printf("  exposure %d: left over %.2f px\n", m.index, left);
        // A negative value means that nothing could be measured, which must not pass as a small
        // remainder.
        EXPECT_GE(left, 0.0f) << m.index;
        EXPECT_LE(left, 1.5f) << m.index;
    }
}

TEST(RealPhotos, ShadowsKeepTheColourOfTheExposuresThatRecordThem)
{
    int tried = 0;
    for (const char* name : kTripodSeries)
    {
        const QString folder = hdrtest::sharedSeriesDir(name);
        if (folder.isEmpty())
            continue;
        ++tried;
        SCOPED_TRACE(name);
        Loaded road(folder, true);
        // The merge itself: the automatic black and white point after it
        // stretches whatever tint the scene has.
        g_sHDROperatorDockState.m_bBWMode = false;
        const QString dir = hdrtest::artefactDir(QStringLiteral("RealPhotos"));
        Shadows sh[2];
        for (int mode = 0; mode < 2; ++mode)
        {
            // The mode is a setting of the engine, not of the series. Both merges use the same
            // loaded and aligned exposures, so the mode is the only thing changed between them.
            // Mode 1 comes last and stays set.
            RV_UI_SetHDRRecordedWeightsMode(mode);
            road.series.HDR(true, true);
            const hdrtest::Image result = road.result();
            sh[mode] = shadows(road, result);
            hdrtest::writeImageFile(result, dir + QStringLiteral("/%1_%2.png").arg(name).arg(mode ? "after" : "before"),
                                    8);
        }
        RV_UI_SetHDRRecordedWeightsMode(1);
        for (int mode = 0; mode < 2; ++mode)
            std::printf("%s %s: shadows r/g %.3f b/g %.3f (best-exposed input %.3f %.3f), contrast %.4f\n", name,
                        mode ? "after " : "before", sh[mode].rg, sh[mode].bg, sh[mode].refRg, sh[mode].refBg,
                        sh[mode].contrast);
        // The shadows may lose at most a tenth of their contrast: 0.050 in mode 0 asks for at
        // least 0.045 in mode 1.
        EXPECT_GE(sh[1].contrast, 0.9 * sh[0].contrast);
        // The film scans of the church change their colour balance with the
        // exposure, so no single input holds the merged shadows' colour.
        if (QString::fromLatin1(name) == QStringLiteral("memorial"))
            continue;
        // Only mode 1 is held to the inputs' colour; mode 0 is printed for comparison. A reference
        // of 1.10 allows 1.04 to 1.16.
        EXPECT_NEAR(sh[1].rg, sh[1].refRg, 0.06);
        EXPECT_NEAR(sh[1].bg, sh[1].refBg, 0.06);
    }
    if (tried == 0)
    {
        GTEST_SKIP() << "no sample series available";
    }
}

TEST(RealPhotos, MemorialHasNoBlueBand)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    Loaded road(hdrtest::sharedSeriesDir("memorial"), true);
    // The merge made by loading, with the dock state at its defaults; no further HDR call is
    // needed.
    const hdrtest::Image result = road.result();
    hdrtest::writeImageFile(result, hdrtest::artefactDir(QStringLiteral("RealPhotos")) + QStringLiteral("/memorial.png"),
                            8);
    // Blue above the larger of red and green, in the top 12 rows and in the
    // rest of the picture (the scene's own tint).
    double top[3] = {0, 0, 0}, rest[3] = {0, 0, 0};
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            for (int c = 0; c < 3; ++c)
                (y < 12 ? top : rest)[c] += result.at(x, y, c);
    // Each sum is divided by its own number of pixels, since the two areas differ greatly in size.
    // The picture has to be taller than 12 rows.
    const double topRows = 12.0 * result.width, restRows = (double)(result.height - 12) * result.width;
    // Mean red, green and blue of 100, 110 and 115 give an excess of 5; a negative value means
    // that blue does not lead.
    const double topTint = (top[2] - std::max(top[0], top[1])) / topRows / 257.0;
    const double sceneTint = (rest[2] - std::max(rest[0], rest[1])) / restRows / 257.0;
    std::printf("memorial: blue excess top rows %.1f, scene %.1f (of 255)\n", topTint, sceneTint);
    // A scene without a blue tint counts as 0, not as a negative allowance: a scene at -10 permits
    // 2 in the top rows, a scene at 5 permits 7.
    EXPECT_LE(topTint, std::max(0.0, sceneTint) + 2.0);
}
