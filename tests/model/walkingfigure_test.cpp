// De-ghosting takes a moving person whole from one exposure: three frames
// of a shared series, two stops apart, with a dark figure pasted in that
// walks 40 px to the right from frame to frame, loaded, aligned and merged
// with de-ghosting on. The merge against the merge of the same frames
// without the figure shows the figure at one of its places, dark over its
// whole body, and nothing of it at the others; against the plain merge of
// the same frames (de-ghosting off) it differs only about the figure's
// places. Crops are kept for a person to look at.
#include "services/options.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using hdrtest::Image;

namespace walkingfiguretest
{
// The figure: a head and a body 30 px wide, 112 px high, its top left
// corner at (x, y). Its pixels have a fifth of the frame's own values there,
// as a dark coat in the scene's light would.
constexpr int kFigureWidth = 30, kFigureHeight = 112, kStep = 40;
constexpr int kFigureX = 560, kFigureY = 190;
constexpr double kFigureShade = 0.2;

bool inFigure(int u, int v)
{
    if (u < 0 || v < 0 || u >= kFigureWidth || v >= kFigureHeight)
        return false;
    const double dx = u - 14.5, dy = v - 11.0;
    if (v < 22)
        return dx * dx + dy * dy <= 10.0 * 10.0;
    return u >= 2 && u < kFigureWidth - 2;
}

// Whether (x, y) lies in the figure at place k, `inset` px inside its outline.
bool inPlace(int k, int x, int y, int inset)
{
    const int u = x - (kFigureX + k * kStep), v = y - kFigureY;
    for (int dy = -inset; dy <= inset; ++dy)
        for (int dx = -inset; dx <= inset; ++dx)
            if (!inFigure(u + dx, v + dy))
                return false;
    return true;
}

void pasteFigure(Image& frame, int k)
{
    for (int y = kFigureY; y < kFigureY + kFigureHeight; ++y)
        for (int x = kFigureX + k * kStep; x < kFigureX + k * kStep + kFigureWidth; ++x)
            if (inPlace(k, x, y, 0))
                for (int c = 0; c < 3; ++c)
                    frame.at(x, y, c) = (uint16_t)std::lround(frame.at(x, y, c) * kFigureShade);
}

// Merges the files with de-ghosting on (or off); the merged picture, and
// in `moving` (when given) the pixels where de-ghosting marked an exposure.
Image mergeWithDeGhosting(const QStringList& paths, bool deGhost = true, std::vector<uint8_t>* moving = nullptr)
{
    COptions::getInstance()->m_bPreviewMode = false;
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    g_sRAWDevelopmentState.m_bDeGhostGroupBox = deGhost;
    g_sHDROperatorDockState = SHDROperatorDockState();
    Image merged;
    {
        CExposureSeries series;
        series.m_sHDRKernel = QStringLiteral("RV_calcPixelHDRlinear");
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
void writeCrops(const std::vector<const Image*>& pictures, const QString& path)
{
    const int x0 = kFigureX - 20, y0 = kFigureY - 20;
    const int w = 2 * kStep + kFigureWidth + 40, h = kFigureHeight + 40;
    Image out = hdrtest::makeImage(w * (int)pictures.size(), h);
    for (size_t k = 0; k < pictures.size(); ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    out.at((int)k * w + x, y, c) = pictures[k]->at(x0 + x, y0 + y, c);
    hdrtest::writeImageFile(out, path + QStringLiteral(".tif"), 16);
    hdrtest::writeImageFile(out, path + QStringLiteral(".png"), 8);
}

// The figure's region goes to one exposure whole (the master, which shows
// it at one place and the background at the others): the exposures that
// show the figure anywhere else lose all their weight over it, the others
// keep theirs, so no place shows a half-transparent figure.
TEST(DeGhostFigure, AWalkingFigureIsTakenWholeFromOneFrame)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const QDir folder(hdrtest::sharedSeriesDir(QStringLiteral("living_room1")));
    const QStringList names = {QStringLiteral("DSC_0071.png"), QStringLiteral("DSC_0073.png"),
                               QStringLiteral("DSC_0075.png")};
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    QStringList plain, walking;
    std::vector<Image> frames;
    for (int k = 0; k < names.size(); ++k)
    {
        Image frame = hdrtest::readImageFile(folder.filePath(names[k]));
        ASSERT_GT(frame.width, kFigureX + 2 * kStep + kFigureWidth);
        plain << folder.filePath(names[k]);
        pasteFigure(frame, k);
        const QString path = QDir(own.path()).filePath(QStringLiteral("walking_%1.png").arg(k));
        ASSERT_TRUE(hdrtest::writeImageFile(frame, path, 8));
        walking << path;
        frames.push_back(frame);
    }
    std::vector<uint8_t> ownMotion;
    const Image background = mergeWithDeGhosting(plain, true, &ownMotion);
    const Image merged = mergeWithDeGhosting(walking);
    const Image ghosted = mergeWithDeGhosting(walking, false);
    ASSERT_GT(merged.width, 0);
    ASSERT_EQ(merged.width, background.width) << "the tripod frames keep their size";
    ASSERT_EQ(merged.height, background.height);
    ASSERT_EQ(ghosted.width, merged.width);
    ASSERT_EQ(ghosted.height, merged.height);
    const QString dir = hdrtest::artefactDir(QStringLiteral("DeGhostFigure"));
    writeCrops({&frames[0], &frames[1], &frames[2], &background, &ghosted, &merged}, QDir(dir).filePath("figure"));

    // Away from the figure's places (by more than the regions grow, 8 px at
    // this size, and a pixel of alignment) the picture is the plain merge's,
    // but about the frames' own motion, which de-ghosting takes from one
    // frame as well (leaves in the window's reflection at the right edge,
    // where the merge of the frames without the figure marks them).
    constexpr int kMargin = 12;
    auto nearFigure = [&](int x, int y) {
        for (int k = 0; k < names.size(); ++k)
            if (x >= kFigureX + k * kStep - kMargin && x < kFigureX + k * kStep + kFigureWidth + kMargin &&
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
    std::printf("away from the figure and the frames' own motion (%zu pixels), %zu of %zu pixels differ from the "
                "plain merge by more than half a code\n",
                nearMotion, changed, away);
    EXPECT_EQ(changed, 0u);
    EXPECT_LT(nearMotion, away / 100) << "the frames' own motion is a small part of the picture";

    // At each place the share of the body (2 px inside the outline, where
    // a pixel or two of alignment does not reach) that the merge shows dark
    // (below half the figure-free merge's luma), and the share it shows as
    // the background (within 15 %).
    int whole = -1;
    for (int k = 0; k < names.size(); ++k)
    {
        int count = 0, dark = 0, clear = 0;
        for (int y = kFigureY; y < kFigureY + kFigureHeight; ++y)
            for (int x = kFigureX + k * kStep; x < kFigureX + k * kStep + kFigureWidth; ++x)
            {
                if (!inPlace(k, x, y, 2))
                    continue;
                const double ratio = luma(merged, x, y) / std::max(1.0, luma(background, x, y));
                ++count;
                dark += ratio < 0.5 ? 1 : 0;
                clear += std::fabs(ratio - 1.0) < 0.15 ? 1 : 0;
            }
        const double darkShare = (double)dark / count, clearShare = (double)clear / count;
        std::printf("figure at place %d: dark %.3f, as the background %.3f\n", k, darkShare, clearShare);
        if (darkShare >= 0.95)
        {
            EXPECT_LT(whole, 0) << "the figure at places " << whole << " and " << k;
            whole = k;
        }
        else
        {
            EXPECT_GE(clearShare, 0.95) << "a ghost of the figure at place " << k;
        }
    }
    EXPECT_GE(whole, 0) << "the figure is nowhere whole";
}
}  // namespace walkingfiguretest
