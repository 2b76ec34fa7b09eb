// De-ghosting takes a moving person whole from one exposure: three frames
// of a shared series, two stops apart, with a dark figure pasted in that
// walks 40 px to the right from frame to frame (or turns on the spot, 8 px
// from frame to frame, its places overlapping, and as dark as black hair),
// loaded, aligned and merged with de-ghosting on and the merge operator the
// program starts with. The merge against the merge of the same frames
// without the figure shows the figure at one of its places, dark over its
// whole body, and nothing of it at the others; against the plain merge of
// the same frames (de-ghosting off) it differs only about the figure's
// places. On the street series, whose passers-by appear in some frames
// only, every region taken is one frame's picture, a pair of walkers pasted
// into one frame alone comes out whole or not at all, and away from what
// moved the merge is the plain one. Crops are kept for a person to look at.
#include "services/options.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using hdrtest::Image;

namespace walkingfiguretest
{
// The figure: a head and a body 30 px wide, 112 px high, its top left
// corner at (x, y). Its pixels have a share of the frame's own values there
// (a fifth, as a dark coat in the scene's light would, or a twentieth, as
// black hair, which the frames record in the toe of their tone curve).
constexpr int kFigureWidth = 30, kFigureHeight = 112;
constexpr int kFigureX = 560, kFigureY = 190;

bool inFigure(int u, int v)
{
    if (u < 0 || v < 0 || u >= kFigureWidth || v >= kFigureHeight)
        return false;
    const double dx = u - 14.5, dy = v - 11.0;
    if (v < 22)
        return dx * dx + dy * dy <= 10.0 * 10.0;
    return u >= 2 && u < kFigureWidth - 2;
}

// Whether (x, y) lies in the figure at place k, `inset` px inside its
// outline, the places `step` px apart.
bool inPlace(int k, int step, int x, int y, int inset)
{
    const int u = x - (kFigureX + k * step), v = y - kFigureY;
    for (int dy = -inset; dy <= inset; ++dy)
        for (int dx = -inset; dx <= inset; ++dx)
            if (!inFigure(u + dx, v + dy))
                return false;
    return true;
}

void pasteFigure(Image& frame, int k, int step, double shade)
{
    for (int y = kFigureY; y < kFigureY + kFigureHeight; ++y)
        for (int x = kFigureX + k * step; x < kFigureX + k * step + kFigureWidth; ++x)
            if (inPlace(k, step, x, y, 0))
                for (int c = 0; c < 3; ++c)
                    frame.at(x, y, c) = (uint16_t)std::lround(frame.at(x, y, c) * shade);
}

// The pasted walkers on the street: a head and a body 16 px wide, 50 px
// high, the first with its top left corner at (kWalkerX, kWalkerY), the
// second 22 px to the right.
constexpr int kWalkerX = 172, kWalkerY = 290;

bool inWalker(int u, int v)
{
    if (u < 0 || v < 0 || u >= 16 || v >= 50)
        return false;
    const double dx = u - 7.5, dy = v - 5.6;
    return v < 11 ? dx * dx + dy * dy <= 5.6 * 5.6 : u >= 2 && u < 14;
}

// What a merge with de-ghosting leaves besides its picture: per exposure
// (in the series' order) the aligned picture and whether de-ghosting marked
// each pixel, and the file name of the master.
struct DeGhosted
{
    std::vector<Image> inputs;
    std::vector<std::vector<uint8_t>> marked;
    QString master;
};

// Merges the files with de-ghosting on (or off); the merged picture, and
// in `moving` (when given) the pixels where de-ghosting marked an exposure.
Image mergeWithDeGhosting(const QStringList& paths, bool deGhost = true, std::vector<uint8_t>* moving = nullptr,
                          DeGhosted* detail = nullptr)
{
    COptions::getInstance()->m_bPreviewMode = false;
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    g_sRAWDevelopmentState.m_bDeGhostGroupBox = deGhost;
    g_sHDROperatorDockState = SHDROperatorDockState();
    Image merged;
    {
        CExposureSeries series;
        // The merge operator the program starts with ("Entropie"), which moves
        // weight onto the frames that record a level best.
        series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
        std::memset(series.m_afHDRParams, 0, sizeof(series.m_afHDRParams));
        const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
        for (int k = 0; k < 5; ++k)
            series.m_afHDRParams[k][0] = defaults[k];
        QVector<SExposure> files;
        for (const QString& path : paths)
        {
            SExposure file;
            file.m_sFilePath = path;
            files.append(file);
        }
        series.AddSeries(files);
        series.HDR(true, true);
        if (series.m_pusBuffer)
        {
            merged = hdrtest::makeImage((int)series.m_uiWidth, (int)series.m_uiHeight);
            std::copy(series.m_pusBuffer, series.m_pusBuffer + merged.pixels.size(), merged.pixels.begin());
            if (moving)
            {
                moving->assign((size_t)merged.width * merged.height, 0);
                for (const CExposure* exposure : series.m_vExposures)
                    for (size_t i = 0; i < moving->size(); ++i)
                        (*moving)[i] |= exposure->m_pusMWeight[i] != 0 ? 1 : 0;
            }
            if (detail)
                for (const CExposure* exposure : series.m_vExposures)
                {
                    Image input = hdrtest::makeImage(merged.width, merged.height);
                    std::copy(exposure->m_pusBuffer, exposure->m_pusBuffer + input.pixels.size(), input.pixels.begin());
                    detail->inputs.push_back(std::move(input));
                    std::vector<uint8_t> marks((size_t)merged.width * merged.height);
                    for (size_t i = 0; i < marks.size(); ++i)
                        marks[i] = exposure->m_pusMWeight[i] != 0 ? 1 : 0;
                    detail->marked.push_back(std::move(marks));
                    if (exposure->m_bMaster)
                        detail->master = exposure->m_sFileName;
                }
        }
    }
    COptions::destroy();
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    return merged;
}

double luma(const Image& img, int x, int y)
{
    return 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
}

// A crop around the figure's places of each picture side by side (path
// without its extension: a 16-bit TIFF and an 8-bit PNG).
void writeCrops(const std::vector<const Image*>& pictures, int step, const QString& path)
{
    const int x0 = kFigureX - 20, y0 = kFigureY - 20;
    const int w = 2 * step + kFigureWidth + 40, h = kFigureHeight + 40;
    Image out = hdrtest::makeImage(w * (int)pictures.size(), h);
    for (size_t k = 0; k < pictures.size(); ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    out.at((int)k * w + x, y, c) = pictures[k]->at(x0 + x, y0 + y, c);
    hdrtest::writeImageFile(out, path + QStringLiteral(".tif"), 16);
    hdrtest::writeImageFile(out, path + QStringLiteral(".png"), 8);
}

// Whether (x, y) lies within `reach` px of the figure at place k.
bool nearPlace(int k, int step, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (inPlace(k, step, x + dx, y + dy, 0))
                return true;
    return false;
}

// The figure's region goes to one exposure whole (the master, which shows
// it at one place and the background at the others): the exposures that
// show the figure anywhere else lose all their weight over it, the others
// keep theirs, so no place shows a half-transparent figure. So also when
// the figure only turns on the spot and its places overlap (a head turning
// between the exposures): it appears once, not as two or three translucent
// copies.
TEST(DeGhostFigure, AWalkingFigureIsTakenWholeFromOneFrame)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const QDir folder(hdrtest::sharedSeriesDir(QStringLiteral("living_room1")));
    const QStringList names = {QStringLiteral("DSC_0071.png"), QStringLiteral("DSC_0073.png"),
                               QStringLiteral("DSC_0075.png")};
    QStringList plain;
    for (const QString& name : names)
        plain << folder.filePath(name);
    std::vector<uint8_t> ownMotion;
    const Image background = mergeWithDeGhosting(plain, true, &ownMotion);
    ASSERT_GT(background.width, 0);
    for (const int step : {40, 8})
    {
        SCOPED_TRACE(step == 40 ? "walking" : "turning on the spot");
        const double shade = step == 40 ? 0.2 : 0.05;
        QTemporaryDir own;
        ASSERT_TRUE(own.isValid());
        QStringList walking;
        std::vector<Image> frames;
        for (int k = 0; k < names.size(); ++k)
        {
            Image frame = hdrtest::readImageFile(folder.filePath(names[k]));
            ASSERT_GT(frame.width, kFigureX + 2 * step + kFigureWidth);
            pasteFigure(frame, k, step, shade);
            const QString path = QDir(own.path()).filePath(QStringLiteral("walking_%1.png").arg(k));
            ASSERT_TRUE(hdrtest::writeImageFile(frame, path, 8));
            walking << path;
            frames.push_back(frame);
        }
        const Image merged = mergeWithDeGhosting(walking);
        const Image ghosted = mergeWithDeGhosting(walking, false);
        ASSERT_EQ(merged.width, background.width) << "the tripod frames keep their size";
        ASSERT_EQ(merged.height, background.height);
        ASSERT_EQ(ghosted.width, merged.width);
        ASSERT_EQ(ghosted.height, merged.height);
        const QString dir = hdrtest::artefactDir(QStringLiteral("DeGhostFigure"));
        writeCrops({&frames[0], &frames[1], &frames[2], &background, &ghosted, &merged}, step,
                   QDir(dir).filePath(QStringLiteral("figure_step%1").arg(step)));

        // Away from the figure's places (by more than the regions grow, 8 px
        // at this size, and a pixel of alignment) the picture is the plain
        // merge's, but about the frames' own motion, which de-ghosting takes
        // from one frame as well (leaves in the window's reflection at the
        // right edge, where the merge of the frames without the figure marks
        // them).
        constexpr int kMargin = 12;
        auto nearFigure = [&](int x, int y) {
            for (int k = 0; k < names.size(); ++k)
                if (x >= kFigureX + k * step - kMargin && x < kFigureX + k * step + kFigureWidth + kMargin &&
                    y >= kFigureY - kMargin && y < kFigureY + kFigureHeight + kMargin)
                    return true;
            return false;
        };
        ASSERT_EQ(ownMotion.size(), (size_t)merged.width * merged.height);
        std::vector<uint8_t> nearOwn(ownMotion.size(), 0);
        for (int y = 0; y < merged.height; ++y)
            for (int x = 0; x < merged.width; ++x)
                if (ownMotion[(size_t)y * merged.width + x])
                    for (int v = std::max(0, y - kMargin); v <= std::min(merged.height - 1, y + kMargin); ++v)
                        for (int u = std::max(0, x - kMargin); u <= std::min(merged.width - 1, x + kMargin); ++u)
                            nearOwn[(size_t)v * merged.width + u] = 1;
        size_t away = 0, nearMotion = 0, changed = 0;
        for (int y = 0; y < merged.height; ++y)
            for (int x = 0; x < merged.width; ++x)
            {
                if (nearFigure(x, y))
                    continue;
                if (nearOwn[(size_t)y * merged.width + x])
                {
                    ++nearMotion;
                    continue;
                }
                ++away;
                changed += std::fabs(luma(merged, x, y) - luma(ghosted, x, y)) > 0.5 * 257.0 ? 1 : 0;
            }
        std::printf("away from the figure and the frames' own motion (%zu pixels), %zu of %zu pixels differ from "
                    "the plain merge by more than half a code\n",
                    nearMotion, changed, away);
        EXPECT_EQ(changed, 0u);
        EXPECT_LT(nearMotion, away / 100) << "the frames' own motion is a small part of the picture";

        // For each place: the share of its body (2 px inside the outline,
        // where a pixel or two of alignment does not reach) that the merge
        // shows dark (below half the figure-free merge's luma), and the share
        // of the other places' bodies, more than 2 px from it, that it shows
        // as the background (within 15 %). One place is dark and the rest
        // clear.
        int whole = -1;
        for (int k = 0; k < names.size(); ++k)
        {
            int count = 0, dark = 0, others = 0, clear = 0;
            for (int y = kFigureY; y < kFigureY + kFigureHeight; ++y)
                for (int x = kFigureX; x < kFigureX + 2 * step + kFigureWidth; ++x)
                {
                    const double ratio = luma(merged, x, y) / std::max(1.0, luma(background, x, y));
                    if (inPlace(k, step, x, y, 2))
                    {
                        ++count;
                        dark += ratio < 0.5 ? 1 : 0;
                    }
                    else if (!nearPlace(k, step, x, y, 2) &&
                             (inPlace((k + 1) % 3, step, x, y, 2) || inPlace((k + 2) % 3, step, x, y, 2)))
                    {
                        ++others;
                        clear += std::fabs(ratio - 1.0) < 0.15 ? 1 : 0;
                    }
                }
            const double darkShare = (double)dark / count, clearShare = (double)clear / std::max(1, others);
            std::printf("figure at place %d: dark %.3f, the other places as the background %.3f\n", k, darkShare,
                        clearShare);
            if (darkShare >= 0.95)
            {
                EXPECT_LT(whole, 0) << "the figure at places " << whole << " and " << k;
                EXPECT_GE(clearShare, 0.95) << "a copy of the figure beside it at place " << k;
                whole = k;
            }
        }
        EXPECT_GE(whole, 0) << "the figure is nowhere whole";
    }
}

// The 4-connected pieces of a mask, each as the list of its pixels.
std::vector<std::vector<size_t>> pieces(const std::vector<uint8_t>& mask, int width, int height)
{
    std::vector<std::vector<size_t>> found;
    std::vector<uint8_t> seen(mask.size(), 0);
    for (size_t start = 0; start < mask.size(); ++start)
    {
        if (!mask[start] || seen[start])
            continue;
        std::vector<size_t> piece, stack{start};
        seen[start] = 1;
        while (!stack.empty())
        {
            const size_t i = stack.back();
            stack.pop_back();
            piece.push_back(i);
            const int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int n = 0; n < 4; ++n)
                if (nx[n] >= 0 && ny[n] >= 0 && nx[n] < width && ny[n] < height)
                {
                    const size_t j = (size_t)ny[n] * width + nx[n];
                    if (mask[j] && !seen[j])
                    {
                        seen[j] = 1;
                        stack.push_back(j);
                    }
                }
        }
        found.push_back(std::move(piece));
    }
    return found;
}

// How closely the luma of picture a follows that of picture b over the given
// pixels: their correlation, and the deviation (in codes of 255) of a from
// the straight line through b that fits it best.
struct Following
{
    double correlation = 0.0, deviation = 0.0;
};

Following following(const Image& a, const Image& b, const std::vector<size_t>& at)
{
    double sa = 0.0, sb = 0.0, saa = 0.0, sbb = 0.0, sab = 0.0;
    for (const size_t i : at)
    {
        const int x = (int)(i % (size_t)a.width), y = (int)(i / (size_t)a.width);
        const double la = luma(a, x, y) / 257.0, lb = luma(b, x, y) / 257.0;
        sa += la;
        sb += lb;
        saa += la * la;
        sbb += lb * lb;
        sab += la * lb;
    }
    const double n = (double)at.size();
    const double va = saa / n - (sa / n) * (sa / n), vb = sbb / n - (sb / n) * (sb / n);
    const double cov = sab / n - (sa / n) * (sb / n);
    Following f;
    if (va > 0.0 && vb > 0.0)
    {
        f.correlation = cov / std::sqrt(va * vb);
        f.deviation = std::sqrt(std::max(0.0, va - cov * cov / vb));
    }
    return f;
}

// The street series' passers-by, on a crop of the street (640 x 500 px,
// the lamp post's people and the road's walkers in it). With de-ghosting on:
// - every region it takes (5 px inside its outline, past the fade into the
//   merge about it) is one frame's picture: its luma follows one of the
//   aligned frames' (a correlation of 0.9 at least, or within 2 codes of
//   it where the region is all but even; a mix of frames, the people half
//   transparent, follows none so closely);
// - more than 16 px from its marks the merge is the plain merge's;
// - a pair of walkers pasted into one frame alone, the master or one two
//   stops away, comes out whole (dark over 90 % of each body) or not at all
//   (as the background over 95 %), never as a faint trace.
TEST(DeGhostStreet, PeopleAreTakenWholeFromOneFrame)
{
    HDR_SKIP_WITHOUT_SERIES("street2");
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("street2")));
    constexpr int kX = 128, kY = 180, kW = 640, kH = 500;
    std::vector<Image> crops;
    for (const QString& file : files)
    {
        const Image frame = hdrtest::readImageFile(file);
        ASSERT_GE(frame.width, kX + kW);
        ASSERT_GE(frame.height, kY + kH);
        Image crop = hdrtest::makeImage(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c)
                    crop.at(x, y, c) = frame.at(kX + x, kY + y, c);
        crops.push_back(std::move(crop));
    }
    // The frames as files, with the walkers pasted into the one named.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    auto written = [&](const QString& tag, const QString& pasteInto) {
        QStringList paths;
        for (int k = 0; k < files.size(); ++k)
        {
            Image frame = crops[(size_t)k];
            const QString name = QFileInfo(files[k]).fileName();
            if (name == pasteInto)
                for (const int place : {0, 1})
                    for (int v = 0; v < 50; ++v)
                        for (int u = 0; u < 16; ++u)
                            if (inWalker(u, v))
                                for (int c = 0; c < 3; ++c)
                                    frame.at(kWalkerX + place * 22 + u, kWalkerY + v, c) =
                                        (uint16_t)std::lround(0.35 * frame.at(40 + u + 30 * place, 60 + v, c));
            const QString path = QDir(own.path()).filePath(tag + QStringLiteral("_") + name);
            EXPECT_TRUE(hdrtest::writeImageFile(frame, path, 8));
            paths << path;
        }
        return paths;
    };
    const QStringList street = written(QStringLiteral("street"), QString());
    DeGhosted detail;
    std::vector<uint8_t> moving;
    const Image merged = mergeWithDeGhosting(street, true, &moving, &detail);
    const Image plainMerge = mergeWithDeGhosting(street, false);
    ASSERT_EQ(merged.width, kW) << "the tripod frames keep their size";
    ASSERT_EQ(plainMerge.width, kW);
    ASSERT_EQ(detail.inputs.size(), (size_t)files.size());
    const QDir dir(hdrtest::artefactDir(QStringLiteral("DeGhostStreet")));
    hdrtest::writeImageFile(merged, dir.filePath(QStringLiteral("street_deghosted.png")), 8);
    hdrtest::writeImageFile(plainMerge, dir.filePath(QStringLiteral("street_plain.png")), 8);

    // Each region taken is one frame's picture.
    int regions = 0;
    for (const std::vector<size_t>& piece : pieces(moving, kW, kH))
    {
        std::vector<size_t> inner;
        for (const size_t i : piece)
        {
            const int x = (int)(i % (size_t)kW), y = (int)(i / (size_t)kW);
            bool deep = x >= 5 && y >= 5 && x + 5 < kW && y + 5 < kH;
            for (int v = y - 5; v <= y + 5 && deep; ++v)
                for (int u = x - 5; u <= x + 5 && deep; ++u)
                    deep = (u - x) * (u - x) + (v - y) * (v - y) > 25 || moving[(size_t)v * kW + u] != 0;
            if (deep)
                inner.push_back(i);
        }
        if (inner.size() < 20)
            continue;
        ++regions;
        Following best;
        for (const Image& input : detail.inputs)
        {
            const Following f = following(merged, input, inner);
            if (f.correlation > best.correlation)
                best = f;
        }
        const size_t at = piece.front();
        std::printf("region about %zu, %zu (%zu px inside): follows one frame by %.3f, %.2f codes off\n",
                    at % (size_t)kW, at / (size_t)kW, inner.size(), best.correlation, best.deviation);
        EXPECT_TRUE(best.correlation >= 0.9 || best.deviation <= 2.0)
            << "the region about " << at % (size_t)kW << ", " << at / (size_t)kW << " mixes frames";
    }
    EXPECT_GE(regions, 2) << "the lamp post's people and the road's walkers are taken";

    // Away from the marks the plain merge.
    size_t away = 0, changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            bool near = false;
            for (int v = std::max(0, y - 16); v <= std::min(kH - 1, y + 16) && !near; ++v)
                for (int u = std::max(0, x - 16); u <= std::min(kW - 1, x + 16) && !near; ++u)
                    near = moving[(size_t)v * kW + u] != 0;
            if (near)
                continue;
            ++away;
            changed += std::fabs(luma(merged, x, y) - luma(plainMerge, x, y)) > 0.5 * 257.0 ? 1 : 0;
        }
    EXPECT_EQ(changed, 0u) << "of " << away << " pixels away from the marks";

    // The walkers in one frame alone.
    int master = -1;
    for (int k = 0; k < files.size(); ++k)
        if (QStringLiteral("street_") + QFileInfo(files[k]).fileName() == detail.master)
            master = k;
    ASSERT_GE(master, 0) << "the master " << detail.master.toStdString() << " among the files";
    for (const int frame : {master, (master + 2) % (int)files.size()})
    {
        const QString name = QFileInfo(files[frame]).fileName();
        SCOPED_TRACE(name.toStdString() + (frame == master ? " (the master)" : ""));
        const Image withWalkers = mergeWithDeGhosting(written(QStringLiteral("walkers"), name));
        ASSERT_EQ(withWalkers.width, kW);
        hdrtest::writeImageFile(withWalkers, dir.filePath(QStringLiteral("walkers_in_") + name), 8);
        for (const int place : {0, 1})
        {
            int count = 0, dark = 0, clear = 0;
            for (int v = 2; v < 48; ++v)
                for (int u = 2; u < 14; ++u)
                {
                    bool inside = true;
                    for (int dv = -2; dv <= 2 && inside; ++dv)
                        for (int du = -2; du <= 2 && inside; ++du)
                            inside = inWalker(u + du, v + dv);
                    if (!inside)
                        continue;
                    const int x = kWalkerX + place * 22 + u, y = kWalkerY + v;
                    const double ratio = luma(withWalkers, x, y) / std::max(1.0, luma(merged, x, y));
                    ++count;
                    dark += ratio < 0.6 ? 1 : 0;
                    clear += std::fabs(ratio - 1.0) < 0.15 ? 1 : 0;
                }
            const double darkShare = (double)dark / count, clearShare = (double)clear / count;
            std::printf("walker %d: dark %.3f, as the background %.3f\n", place, darkShare, clearShare);
            EXPECT_TRUE(darkShare >= 0.9 || clearShare >= 0.95) << "a trace of walker " << place;
        }
    }
}
}  // namespace walkingfiguretest
