#include "engine/RV_engine.h"
#include "engine/core/RV_runlock.h"
#include "engine/fusion/RV_alignpresets.h"
#include "tests/support/harness.h"

#include <cmath>
#include <string>

namespace
{
class ZoomTable : public ::testing::Test
{
protected:
    void TearDown() override { RV_UI_CalcZoomTable(1); }
};
}  // namespace

TEST(AlignPresets, EachQualityLoadsItsColumn)
{
    struct Column
    {
        int quality, maxpasses;
        float scroll;
        int ystop, detailStop;
        float zoom;
        int zoomSteps, zoomCenter, zoomRate;
        float angle;
        int angleSteps, rotateCenter, rotateRate;
    };
    const Column columns[] = {
        {0, 4, 0.06f, 20, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 80},
        {1, 5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 5.0f, 10, 2, 100},
        {2, 6, 0.16f, 40, 60, 0.12f, 30, 4, 100, 6.0f, 12, 3, 100},
        {3, 7, 0.24f, 50, 90, 0.15f, 40, 5, 100, 7.0f, 14, 4, 100},
        {7, 5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 5.0f, 10, 2, 100},   // out of range: normal
        {-1, 5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 5.0f, 10, 2, 100},
    };
    for (const Column& c : columns)
    {
        testing::internal::CaptureStdout();
        {
            const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
            RV_UI_SetAlignQualityValues(c.quality);
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        const int loaded = (c.quality < 0 || c.quality > 3) ? 1 : c.quality;
        EXPECT_EQ(printed, "Align Quality: " + std::to_string(loaded) + "\r\n");

        SCOPED_TRACE(c.quality);
        EXPECT_EQ(RV_align_mulitpass_maxpasses, c.maxpasses);
        EXPECT_FLOAT_EQ(RV_align_multipass_minimumimprove, 0.002f);
        EXPECT_FLOAT_EQ(RV_align_scroll_radius, c.scroll);
        EXPECT_EQ(RV_align_scroll_equallinesx_stop, 2147483647);
        EXPECT_EQ(RV_align_scroll_equallinesy_stop, c.ystop);
        EXPECT_EQ(RV_align_scroll_abtastrate, 37);
        EXPECT_EQ(RV_align_detail_equallines_stop, c.detailStop);
        EXPECT_FLOAT_EQ(RV_align_zoom_percent, c.zoom);
        EXPECT_EQ(RV_align_zoom_steps, c.zoomSteps);
        EXPECT_EQ(RV_align_zoom_centersteps, c.zoomCenter);
        EXPECT_EQ(RV_align_zoom_abtastrate, c.zoomRate);
        EXPECT_EQ(RV_align_zoom_abtastrateC, c.zoomRate);
        EXPECT_FLOAT_EQ(RV_align_rotate_maxangle, c.angle);
        EXPECT_EQ(RV_align_rotate_anglesteps, c.angleSteps);
        EXPECT_EQ(RV_align_rotate_centersteps, c.rotateCenter);
        EXPECT_EQ(RV_align_rotate_abtastrate, c.rotateRate);
        EXPECT_EQ(RV_align_rotate_abtastrateC, c.rotateRate);
        EXPECT_EQ(RV_align_skip_on_no_change, 1);
        EXPECT_FLOAT_EQ(RV_def_pic_min_equality, 0.5f);
        EXPECT_FLOAT_EQ(RV_align_minimum_improvement, 0.001f);
        EXPECT_EQ(RV_align_use_self_congruence, 0);
        EXPECT_EQ(RV_align_pass_reduce, 0);
        EXPECT_EQ(RV_align_zoom_predict_direction, 0);
    }
    {
        const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
        RV_UI_SetAlignQualityValues(1);
    }
}

TEST_F(ZoomTable, LinearModeIsTheExactFraction)
{
    testing::internal::CaptureStdout();
    RV_UI_CalcZoomTable(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RV_UI_CalcZoomTable: 1\r\n");
    for (uint32_t i = 0; i < 65536; ++i)
        ASSERT_EQ(RV_izoomtable[i], (uint32_t)((uint64_t)16384 * i / 65535)) << i;
    EXPECT_EQ(RV_izoomtable[65535], 16384u);
}

TEST_F(ZoomTable, CurvedModesAreMonotoneSCurvesThroughTheMiddle)
{
    for (int mode = 2; mode <= 6; ++mode)
    {
        SCOPED_TRACE(mode);
        RV_UI_CalcZoomTable(mode);
        EXPECT_EQ(RV_izoomtable[0], 0u);
        EXPECT_EQ(RV_izoomtable[65535], 16384u);
        for (int i = 1; i < 65536; ++i)
        {
            ASSERT_GE(RV_izoomtable[i], RV_izoomtable[i - 1]) << i;
            // Point-symmetric about the middle, up to the truncation of both sides.
            const uint32_t sum = RV_izoomtable[i] + RV_izoomtable[65535 - i];
            ASSERT_TRUE(sum == 16383u || sum == 16384u) << i;
        }
    }
    // Spot values of each curve at t = 0.25 (index 16384 gives t slightly above).
    const double t = 16384 / 65535.0, d = t - 0.5, a = 2 * std::fabs(d);
    const double pi = 3.14159265358979323846;
    const struct
    {
        int mode;
        double v;
    } spots[] = {
        {2, (-std::sqrt(a) + 1) * 0.5},
        {3, (-std::pow(a, 0.333) + 1) * 0.5},
        {4, (std::sin(d * pi) + 1) * 0.5},
        {5, (std::sin(-std::sqrt(a) * 0.5 * pi) + 1) * 0.5},
        {6, (std::sin(-std::pow(a, 0.333) * 0.5 * pi) + 1) * 0.5},
    };
    for (const auto& s : spots)
    {
        RV_UI_CalcZoomTable(s.mode);
        EXPECT_EQ(RV_izoomtable[16384], (uint32_t)(s.v * 16384)) << s.mode;
    }
}

TEST_F(ZoomTable, UnknownModesGiveZeros)
{
    for (int mode : {0, 7, -3})
    {
        RV_UI_CalcZoomTable(mode);
        for (int i = 0; i < 65536; i += 97)
            ASSERT_EQ(RV_izoomtable[i], 0u) << mode << " " << i;
        EXPECT_EQ(RV_izoomtable[65535], 0u);
    }
}
