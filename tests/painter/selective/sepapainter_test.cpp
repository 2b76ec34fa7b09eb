// The selective painter's brush settings and painter: size mapping, stamps,
// the minimum distance between committed stamps, strokes and the area the
// result is recomputed over.
#include "tests/painter/selective/sepawindow_fixture.h"

#include "engine/core/RV_errors.h"
#include "engine/render/RV_speffects.h"

#include <gtest/gtest.h>

using D = CSePa_MaskDescription;
using namespace sepatest;

TEST(SePaBrushParam, SizeMappingAndGenerateParam)
{
    CSePa_BrushParam b;
    // Before Init the range is 2..2.
    for (float rel : {0.0f, 0.5f, 1.0f})
    {
        b.SetSizeRel(rel);
        EXPECT_EQ(b.GetSize(), 2) << rel;
    }
    struct Case
    {
        float ratio, rel;
        int max, size;
    } cases[] = {
        {1.0f, 0.5f, 1024, 513},  // 2 + round(1022 x 0.5)
        {1.0f, 1.0f, 1024, 1024}, {1.0f, 0.0f, 1024, 2}, {0.0f, 0.7f, 2, 2},
        {5.0f, 1.0f, 1024, 1024}, {0.25f, 1.0f, 256, 256}, {-3.0f, 1.0f, 2, 2},
    };
    for (const Case& c : cases)
    {
        b.Reset();
        b.Init(c.ratio);
        b.SetSizeRel(c.rel);
        EXPECT_EQ(b.GetSizeMax(), c.max) << c.ratio;
        EXPECT_EQ(b.GetSizeMin(), 2);
        EXPECT_EQ(b.GetSize(), c.size) << c.ratio << " " << c.rel;
    }

    // Relative values are held to 0..1.
    b.Reset();
    b.Init(1.0f);
    b.SetSizeRel(7.0f);
    b.SetOpacityRel(-1.0f);
    b.SetEdgeDetectRel(0.25f);
    b.SetSoftnessRel(2.0f);
    CSePa_BrushParam::SGenerateParam g = b.GetGenerateParam();
    EXPECT_EQ(g.iMode, 2);  // fill
    EXPECT_FLOAT_EQ(g.fSizeRel, 1.0f);
    EXPECT_FLOAT_EQ(g.fOpacity, 0.0f);
    EXPECT_FLOAT_EQ(g.fEdgeDetect, 0.25f);
    EXPECT_FLOAT_EQ(g.fSoftness, 1.0f);
    b.EnableRayCast(true);
    b.SetSizeRel(0.0f);
    g = b.GetGenerateParam();
    EXPECT_EQ(g.iMode, 1);
    EXPECT_FLOAT_EQ(g.fSizeRel, 0.001953125f);  // 2 / 1024
}

TEST(SePaPainter, MinAddDistanceFollowsTheBrushSize)
{
    Window w(16, 16);
    const struct
    {
        int size, distance;
    } cases[] = {{2, 1}, {7, 1}, {8, 2}, {12, 3}, {19, 4}, {20, 5}, {513, 5}, {1024, 5}};
    for (const auto& c : cases)
    {
        setBrushSize(w.brush, c.size);
        ASSERT_EQ(w.brush.GetSize(), c.size);
        EXPECT_EQ(w.painter.MinAddDistance(), c.distance) << c.size;
    }
}

TEST(SePaPainter, StampsNeedASourceAndAPositionOnIt)
{
    Window w(40, 30);
    setBrushSize(w.brush, 20);
    CSePa_Painter& p = w.painter;

    p.GenerateBrush(QPoint(5, 6), QPoint(20, 15));
    ASSERT_TRUE(p.GetBrush().IsValid());
    EXPECT_EQ(p.GetBrush().PntView, QPoint(5, 6));
    EXPECT_EQ(p.GetBrush().PntImage, QPoint(20, 15));
    EXPECT_EQ(p.GetBrush().iSize, 20);
    EXPECT_FLOAT_EQ(p.GetBrush().fSizeRel, 20.0f / 1024.0f);
    // The preview: 1024 x 1024, centred on the stamp, a white glow whose
    // opacity follows the stencil; transparent far from the centre.
    const QImage& img = p.GetBrush().Image;
    ASSERT_EQ(img.size(), QSize(1024, 1024));
    const QRgb centre = img.pixel(512, 512);
    EXPECT_GT(qAlpha(centre), 100);
    EXPECT_EQ(qRed(centre), qAlpha(centre));
    EXPECT_EQ(qBlue(centre), qAlpha(centre));
    EXPECT_EQ(qAlpha(img.pixel(512 + 40, 512)), 0);

    for (const QPoint& off : {QPoint(40, 0), QPoint(0, 30), QPoint(-1, 3), QPoint(3, -1)})
    {
        p.GenerateBrush(QPoint(5, 6), off);
        EXPECT_FALSE(p.GetBrush().IsValid()) << off.x() << "," << off.y();
    }
    w.hasSource = false;
    p.GenerateBrush(QPoint(5, 6), QPoint(20, 15));
    EXPECT_FALSE(p.GetBrush().IsValid());
}

TEST(SePaPainter, InitNeedsMasksAndMatchingPictures)
{
    {
        Window w(8, 6);
        EXPECT_THROW(w.painter.tInit(), CSePa_ExceptionMasksNotAvailable);
    }
    {
        Window w(8, 6);
        w.hdrSize = Helper::CSize(8, 5);
        EXPECT_THROW(w.init(), Helper::CExceptionInvalidParameter);
        EXPECT_FALSE(w.painter.GetDestImage().IsValid());
    }
    {
        Window w(8, 6);
        w.hasSource = false;
        w.masks.tCreateMasks(Helper::CSize(8, 6));
        w.masks.tInit();
        EXPECT_THROW(w.painter.tInit(), Helper::CExceptionInvalidParameter);
    }
    Window w(8, 6);
    w.init();
    const Helper::SImageMetric d = w.painter.GetDestImage();
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(d.m_Size, Helper::CSize(8, 6));
    EXPECT_NE(d.m_pBuffer, w.source.data());
    EXPECT_TRUE(std::equal(w.source.begin(), w.source.end(), d.m_pBuffer));
    w.painter.Exit();
    EXPECT_FALSE(w.painter.GetDestImage().IsValid());
    EXPECT_FALSE(w.painter.GetBrush().IsValid());
}

// A window with a 20-pixel brush (minimum distance 5), the expose effect
// selected, the painter adding.
struct Stroke : ::testing::Test
{
    Stroke() : w(128, 96)
    {
        w.init();
        setBrushSize(w.brush, 20);
        w.brush.SetOpacityRel(1.0f);
        w.brush.SetEdgeDetectRel(0.0f);
        w.masks.OnSelectMask(kExpose);
        w.masks.GetParam(kExpose).fIntensityRel = 1.0f;
        w.painter.SetActive(CSePa_Painter::eMODE_ADD);
    }
    void stamp(int x, int y)
    {
        w.painter.GenerateBrush(QPoint(x, y), QPoint(x, y));
        w.painter.CommitBrush();
    }
    const D kExpose{D::eTYPE_STANDARD, (unsigned)RV_SP_EXPOSE};
    Window w;
};

TEST_F(Stroke, FirstStampAlwaysCommitsLaterOnesAfterTheMinimumDistance)
{
    CSePa_Painter& p = w.painter;
    ASSERT_EQ(p.MinAddDistance(), 5);
    p.BeginCommitBlock();
    EXPECT_TRUE(p.IsCommitBlockOpen());
    EXPECT_EQ(p.LastCommitted(), QPoint(-1, -1));
    const struct
    {
        int x, y, committed;
    } steps[] = {
        {40, 40, 1},  // the first stamp always
        {40, 40, 1},  // the same place
        {44, 40, 1},  // one pixel short of the distance
        {45, 40, 2},  // exactly the distance
        {48, 44, 3},  // 3-4-5: exactly the distance on a diagonal
        {51, 47, 3},  // 3-3: short
    };
    for (const auto& s : steps)
    {
        stamp(s.x, s.y);
        EXPECT_EQ(p.CommittedCount(), s.committed) << s.x << "," << s.y;
    }
    EXPECT_EQ(p.LastCommitted(), QPoint(48, 44));
    EXPECT_GT(w.masks.AccessMask(kExpose).Data()[40 * 128 + 40], 0);
    EXPECT_TRUE(w.masks.GetParam(kExpose).bActive);  // adding activates

    // A new stroke starts afresh: its first stamp commits even at the last
    // place, and an invalid stamp (off the picture) commits nothing.
    p.EndCommitBlock();
    p.BeginCommitBlock();
    stamp(48, 44);
    EXPECT_EQ(p.CommittedCount(), 1);
    p.GenerateBrush(QPoint(0, 0), QPoint(500, 500));
    p.CommitBrush();
    EXPECT_EQ(p.CommittedCount(), 1);
    // Mode none paints nothing.
    p.SetActive(CSePa_Painter::eMODE_NONE);
    stamp(90, 80);
    EXPECT_EQ(p.CommittedCount(), 1);
}

TEST_F(Stroke, SubtractingNeverActivatesAMask)
{
    w.masks.GetParam(kExpose).bActive = false;
    w.painter.SetActive(CSePa_Painter::eMODE_SUBTRACT);
    w.painter.BeginCommitBlock();
    stamp(40, 40);
    EXPECT_EQ(w.painter.CommittedCount(), 1);
    EXPECT_FALSE(w.masks.GetParam(kExpose).bActive);
    // The stroke can be undone as one step.
    EXPECT_TRUE(w.masks.IsUndoAvailable());
}

// Marks a pixel near the brush and one far from it in the result, strokes,
// and reports which marks the recomputation overwrote.
TEST_F(Stroke, OnlyTheBrushAreaIsRecomputedForOneStampIntoAnActiveMask)
{
    const unsigned short kMark = 1;
    struct Case
    {
        const char* name;
        bool active;
        int stamps;  // 0: a stroke that commits nothing
        bool ended, nearRedone, farRedone;
    } cases[] = {
        {"nothing committed", true, 0, false, false, false},
        {"one stamp, active mask", true, 1, true, true, false},
        {"one stamp, inactive mask", false, 1, true, true, true},
        {"two stamps, active mask", true, 2, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        w.masks.ClearSelectedMask();
        w.masks.GetParam(kExpose).bActive = c.active;
        w.setDest(42, 40, kMark);    // inside the brush
        w.setDest(120, 90, kMark);   // far from it
        w.painter.BeginCommitBlock();
        if (c.stamps == 0)
            w.painter.GenerateBrush(QPoint(0, 0), QPoint(-5, 3));
        for (int i = 0; i < c.stamps; ++i)
            stamp(40 + 10 * i, 40);
        EXPECT_EQ(w.painter.EndCommitBlock(), c.ended);
        EXPECT_FALSE(w.painter.IsCommitBlockOpen());
        EXPECT_EQ(w.dest(42, 40) != kMark, c.nearRedone);
        EXPECT_EQ(w.dest(120, 90) != kMark, c.farRedone);
        if (c.farRedone)
        {
            // No mask there: the source itself.
            EXPECT_EQ(w.dest(120, 90), w.source[(90 * 128 + 120) * 3]);
        }
        if (c.ended && c.stamps == 1 && c.active)
        {
            EXPECT_EQ(w.painter.Data().brushX, 40);
        }
    }
    // The exposed area is brighter than the source.
    EXPECT_GT(w.dest(40, 40), w.source[(40 * 128 + 40) * 3]);
    // A second EndCommitBlock has no block to close.
    EXPECT_FALSE(w.painter.EndCommitBlock());
}

TEST_F(Stroke, PreparedRecordAndEngineAnswers)
{
    CSePa_Painter& p = w.painter;
    p.PrepareData(true);
    SSePa_Data& d = p.Data();
    EXPECT_EQ(d.source, w.source.data());
    EXPECT_EQ(d.hdr, w.hdr.data());
    EXPECT_EQ(d.result, p.GetDestImage().m_pBuffer);
    EXPECT_EQ(d.width, 128);
    EXPECT_EQ(d.maskWidth, 128);
    EXPECT_EQ(d.maskHeight, 96);
    EXPECT_EQ(d.effectMask[RV_SP_EXPOSE], w.masks.AccessMask(kExpose).Data());
    EXPECT_FLOAT_EQ(d.effectIntensity[RV_SP_EXPOSE], w.masks.GetParam(kExpose).Intensity());
    const D tex(D::eTYPE_TEXTURE, 0u);
    EXPECT_EQ(d.textureIndex[0], w.masks.GetParam(tex).iTXT_TextureIdx);
    EXPECT_FLOAT_EQ(d.textureScale[0], w.masks.GetParam(tex).TXT_Scale());
    EXPECT_EQ(d.compositeImage[0], w.images.AccessCompositeImage(0).Data());
    EXPECT_EQ(&w.GetData(), &d);

    // For external use: masks and parameters, no pictures.
    p.PrepareData(false);
    EXPECT_EQ(d.source, nullptr);
    EXPECT_EQ(d.result, nullptr);
    EXPECT_EQ(d.effectMask[RV_SP_EXPOSE], w.masks.AccessMask(kExpose).Data());

    // A default brush recomputes the whole picture.
    p.CalcResult(SSePa_Brush());
    EXPECT_EQ(d.brushX, -1);
    EXPECT_EQ(d.brushY, -1);

    // An HDR picture of another size: no pictures, the engine refuses and
    // the result keeps what it had.
    w.setDest(3, 3, 7);
    w.hdrSize = Helper::CSize(128, 95);
    p.CalcResult(SSePa_Brush());
    EXPECT_EQ(d.hdr, nullptr);
    EXPECT_EQ(d.source, nullptr);
    EXPECT_EQ(d.result, nullptr);
    EXPECT_EQ(RV_UI_CalcSPEffects(&d), RV_ERR_NOBUFFER);
    EXPECT_EQ(w.dest(3, 3), 7);
}

TEST_F(Stroke, TheWindowLetsItsPainterRecomputeOnASelection)
{
    w.setDest(120, 90, 3);
    w.masks.OnSelectMask(D(D::eTYPE_STANDARD, (unsigned)RV_SP_BLUR));
    EXPECT_EQ(w.dest(120, 90), w.source[(90 * 128 + 120) * 3]);
}
