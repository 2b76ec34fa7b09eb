// Weight-map strokes: brush formulas, coordinate mapping and dab spacing, the
// strengths of brush, stamp and eraser, the flat tool on both map sizes and
// the panorama wrap.
#include "model/weightmapstroke.h"

#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "tests/support/seriesfixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
int16_t* fullMap(CExposure* e)
{
    return reinterpret_cast<int16_t*>(e->m_pusMWeight);
}

int16_t* previewMap(CExposure* e)
{
    return reinterpret_cast<int16_t*>(e->m_pusMWeightPrev);
}

int16_t at(CExposure* e, int x, int y, bool preview = false)
{
    return preview ? previewMap(e)[(size_t)y * e->m_uiWidthPrev + x] : fullMap(e)[(size_t)y * e->m_uiWidth + x];
}

// Circle brush for the run of a test.
struct BrushTypeScope
{
    int old = RV_UI_GetBrushTypeMode();
    unsigned pano = RV_UI_GetPainterPanoramaMode();
    BrushTypeScope() { RV_UI_SetBrushTypeMode(0); }
    ~BrushTypeScope()
    {
        RV_UI_SetBrushTypeMode(old);
        RV_UI_SetPainterPanoramaMode(pano);
    }
};

struct Fixture
{
    hdrtest::TestSeries series{400, 300};
    CExposure* e[3];
    explicit Fixture(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            e[i] = series.add(hdrtest::makeConstant(400, 300, 20000, 20000, 20000));
    }
};

// A one-point stroke at full-size position (x, y) with the preview mode off.
SWeightStroke onePoint(EWeightTool tool, bool stamp, int x, int y, float diameter, float opacity)
{
    SWeightStroke s;
    s.eTool = tool;
    s.bStamp = stamp;
    s.vPoints = {QPoint(x, y)};
    s.fBrushSize = diameter;
    s.fOpacity = opacity;
    s.fZoom = 1.0f;
    s.fPreviewScale = 0.5f;
    s.bPreviewMode = false;
    return s;
}
}  // namespace

TEST(WeightMapStroke, BrushFormulasAndZoom)
{
    EXPECT_NEAR(WeightBrushSize(0.0f), 0.1265f, 0.0001f);
    EXPECT_FLOAT_EQ(WeightBrushSize(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(WeightBrushOpacity(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(WeightBrushOpacity(1.0f), 2.0f);
    EXPECT_NEAR(WeightBrushOpacity(0.5f), 1.05f, 1e-6f);
    // 200 % at image size mode 1 and 2; 5 % is the slider's start.
    EXPECT_NEAR(WeightStrokeZoom(195.0f / 995.0f, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(WeightStrokeZoom(195.0f / 995.0f, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(WeightStrokeZoom(0.0f, 1), 0.05f, 1e-6f);
}

TEST(WeightMapStroke, LabelPointsMapToPreviewAndFullPositions)
{
    SWeightStroke s;
    s.vPoints = {QPoint(200, 100)};
    s.fZoom = WeightStrokeZoom(195.0f / 995.0f, 1);
    s.fPreviewScale = 0.25f;
    s.bPreviewMode = true;
    int skipped = -1;
    QVector<SWeightStrokeDab> dabs = WeightStrokeDabs(s, &skipped);
    ASSERT_EQ(dabs.size(), 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_NEAR(dabs[0].preview.x(), 100.0, 1e-3);
    EXPECT_NEAR(dabs[0].preview.y(), 50.0, 1e-3);
    EXPECT_NEAR(dabs[0].full.x(), 400.0, 1e-2);
    EXPECT_NEAR(dabs[0].full.y(), 200.0, 1e-2);

    s.bPreviewMode = false;  // the working picture is the full one
    dabs = WeightStrokeDabs(s, &skipped);
    EXPECT_NEAR(dabs[0].full.x(), 100.0, 1e-3);
    EXPECT_NEAR(dabs[0].preview.x(), 25.0, 1e-3);
}

TEST(WeightMapStroke, DabSpacingCountsSkippedPoints)
{
    SWeightStroke s;
    s.fZoom = 2.0f;  // label pixels are half working pixels
    s.bPreviewMode = false;
    // Working positions: (-9,-9) near the start (-10,-10): skipped; (0,0)
    // applied; (1,1) and (2.5,-2.5) within 3 on both axes: skipped; (3,0)
    // 3 away on x: applied; (3,3) 3 away on y: applied; (4,4): skipped.
    s.vPoints = {QPoint(-18, -18), QPoint(0, 0), QPoint(2, 2), QPoint(5, -5), QPoint(6, 0), QPoint(6, 6), QPoint(8, 8)};
    int skipped = 0;
    const QVector<SWeightStrokeDab> dabs = WeightStrokeDabs(s, &skipped);
    ASSERT_EQ(dabs.size(), 3);
    EXPECT_EQ(skipped, 4);
    EXPECT_EQ(dabs[1].full, QPointF(3, 0));
    EXPECT_EQ(dabs[2].full, QPointF(3, 3));
    // Every stroke starts afresh: one point near the start paints nothing.
    s.vPoints = {QPoint(-16, -16)};
    EXPECT_TRUE(WeightStrokeDabs(s, &skipped).isEmpty());
    EXPECT_EQ(skipped, 1);
}

TEST(WeightMapStroke, BrushStampAndEraseStrengths)
{
    const BrushTypeScope brush;
    RV_UI_SetPainterPanoramaMode(0);
    struct Case
    {
        const char* name;
        int exposures;
        EWeightTool tool;
        bool stamp;
        float opacity;
        float target, others;  // expected fraction of 32767 at the dab centre
    } cases[] = {
        {"brush", 3, EWeightTool::Brush, false, 1.0f, 0.05f, 0.0f},
        {"brush and stamp", 3, EWeightTool::Brush, true, 1.0f, 0.05f, -0.025f},
        {"brush and stamp, opacity 2", 3, EWeightTool::Brush, true, 2.0f, 0.1f, -0.05f},
        {"brush and stamp, one exposure", 1, EWeightTool::Brush, true, 1.0f, 0.05f, 0.0f},
        {"erase ignores the stamp", 3, EWeightTool::Erase, true, 1.0f, -0.03f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f(c.exposures);
        SWeightStroke s = onePoint(c.tool, c.stamp, 200, 150, 20.0f, c.opacity);
        const float q = (float)f.e[0]->m_uiWidthPrev / 400.0f;
        s.fPreviewScale = q;
        const SWeightStrokeResult r = ApplyWeightStroke(f.series, f.e[0], s);
        EXPECT_EQ(r.iApplied, 1);
        EXPECT_NEAR(at(f.e[0], 200, 150), c.target * 32767.0f, 1.5f);
        for (int i = 1; i < c.exposures; ++i)
            EXPECT_NEAR(at(f.e[i], 200, 150), c.others * 32767.0f, 1.5f);
        // Outside the brush nothing changes; the preview map follows the full one.
        EXPECT_EQ(at(f.e[0], 250, 150), 0);
        const int16_t preview = at(f.e[0], (int)(200 * q), (int)(150 * q), true);
        EXPECT_EQ(preview > 0, c.target > 0.0f) << preview;
        EXPECT_EQ(preview < 0, c.target < 0.0f) << preview;
    }
}

TEST(WeightMapStroke, FlatResetsBothSizesAndWrapsInPanoramaMode)
{
    const BrushTypeScope brush;
    for (const bool pano : {false, true})
    {
        SCOPED_TRACE(pano ? "panorama" : "plain");
        RV_UI_SetPainterPanoramaMode(pano ? 1 : 0);
        Fixture f;
        for (CExposure* e : f.e)
        {
            std::fill(fullMap(e), fullMap(e) + 400 * 300, int16_t(1000));
            std::fill(previewMap(e), previewMap(e) + e->m_uiWidthPrev * e->m_uiHeightPrev, int16_t(1000));
        }
        SWeightStroke s = onePoint(EWeightTool::Flat, true, 2, 150, 20.0f, 1.0f);
        s.bPanorama = pano;
        ApplyWeightStroke(f.series, f.e[1], s);
        for (CExposure* e : f.e)
        {
            EXPECT_EQ(at(e, 2, 150), 0);
            EXPECT_EQ(at(e, 1, 75, true), 0);
            EXPECT_EQ(at(e, 398, 150), pano ? 0 : 1000);  // the dab's left part shows at the right edge
            EXPECT_EQ(at(e, 200, 150), 1000);
        }

        // The brush wraps too (on the job of each exposure).
        SWeightStroke b = onePoint(EWeightTool::Brush, false, 398, 150, 20.0f, 1.0f);
        b.bPanorama = pano;
        ApplyWeightStroke(f.series, f.e[0], b);
        EXPECT_GT(at(f.e[0], 398, 150), 1000);
        EXPECT_EQ(at(f.e[0], 2, 150) > 0, pano);
    }
}

TEST(WeightMapStroke, SoftenBlursTheTargetOrEveryExposure)
{
    const BrushTypeScope brush;
    RV_UI_SetPainterPanoramaMode(0);
    for (const bool stamp : {false, true})
    {
        SCOPED_TRACE(stamp ? "stamp" : "target only");
        Fixture f;
        for (CExposure* e : f.e)  // a hard edge at x = 200
            for (int y = 0; y < 300; ++y)
                std::fill(fullMap(e) + y * 400 + 200, fullMap(e) + y * 400 + 400, int16_t(20000));
        ApplyWeightStroke(f.series, f.e[2], onePoint(EWeightTool::Soften, stamp, 200, 150, 40.0f, 1.0f));
        EXPECT_GT(at(f.e[2], 198, 150), 0);
        EXPECT_LT(at(f.e[2], 201, 150), 20000);
        EXPECT_EQ(at(f.e[0], 198, 150) > 0, stamp);
        EXPECT_EQ(at(f.e[1], 198, 150) > 0, stamp);
    }
}

TEST(WeightMapStroke, NoTargetPaintsNothing)
{
    Fixture f;
    CExposure stranger;
    const SWeightStrokeResult r = ApplyWeightStroke(f.series, &stranger, onePoint(EWeightTool::Brush, true, 10, 10, 20, 1));
    EXPECT_EQ(r.iApplied, 0);
    EXPECT_EQ(ApplyWeightStroke(f.series, nullptr, onePoint(EWeightTool::Brush, true, 10, 10, 20, 1)).iApplied, 0);
    EXPECT_EQ(at(f.e[0], 10, 10), 0);
}
