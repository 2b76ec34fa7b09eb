// Smoke and fire on real photographs at preview size (scale 0.5), at the
// catalogue defaults and a few other settings. The results are written as
// PNG for a person to look at; the checks are coarse: smoke darkens towards
// its colour, fire adds warm light, and the picture stays recognisable.
#include "tests/engine/effects/effectruns.h"
#include "tests/support/operators.h"

#include "engine/effects/RV_effects.h"

#include <QDir>

#include <cmath>

using hdrtest::Image;

namespace
{
// Sums in double and divides by the pixel count, so the result stays on the scale of the stored
// samples. An image without pixels gives 0/0, a NaN that fails every comparison below.
double mean(const Image& img, int channel)
{
    double sum = 0.0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += img.at(x, y, channel);
    return sum / ((double)img.width * img.height);
}

}  // namespace

TEST(SmokeFireRealData, TheDeskAndTheLivingRoomAtPreviewSize)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const struct
    {
        const char* series;
        const char* file;
    } pictures[] = {{"living_room1", "DSC_0073.png"}, {"desktop", "DSC_0110.png"}};
    struct Run
    {
        const RV_OpDescriptor* descriptor;
        // Pairs of parameter slot and value, laid over the defaults; an empty list runs the
        // defaults alone.
        std::vector<std::pair<int, float>> values;
        const char* name;
    };
    const Run runs[] = {
        {&RV_SmokeDescriptor, {}, "smoke"},
        {&RV_SmokeDescriptor, {{3, 0.9f}, {5, 1.0f}, {6, 0.3f}}, "smoke_wind_swirl"},
        {&RV_SmokeDescriptor, {{2, 0.3f}, {0, 0.0f}}, "smoke_thin_sharp"},
        {&RV_FireDescriptor, {}, "fire"},
        {&RV_FireDescriptor, {{3, 0.0f}, {2, 0.2f}}, "fire_no_aura_cool"},
        {&RV_FireDescriptor, {{3, 1.0f}, {4, 0.2f}}, "fire_aura_wind"},
    };
    const QString out = hdrtest::artefactDir("smokefire_realdata");
    for (const auto& p : pictures)
    {
        const Image full = hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir(p.series)).filePath(p.file));
        // Checked before halving, which needs at least two columns to leave one.
        ASSERT_GT(full.width, 1);
        const Image src = hdrtest::halved(full);
        ASSERT_TRUE(hdrtest::writeImageFile(src, QDir(out).filePath(QString("%1_source.png").arg(p.series)), 8));
        for (const Run& r : runs)
        {
            SCOPED_TRACE(testing::Message() << p.series << " " << r.name);
            RV_Params params = hdrtest::operatorBlock(*r.descriptor);
            // Only the first value of a slot is replaced: {3, 0.9f} sets p[3][0] and leaves the
            // rest of the block alone.
            for (const auto& v : r.values)
                params.p[v.first][0] = v.second;
            // Matches the halved picture, so the operator knows it works at half size.
            params.previewscalingfactor = 0.5f;
            // A fresh copy for each run: the operator works in place on it, and src stays intact
            // for the comparisons.
            Image dst = src;
            ASSERT_EQ(hdrtest::runOperator(r.descriptor->kernel, dst, dst, params), RV_OK);
            EXPECT_TRUE(hdrtest::writeImageFile(dst, QDir(out).filePath(QString("%1_%2.png").arg(p.series, r.name)), 8));
            EXPECT_GT(correlation(src, dst), 0.5);
            if (r.descriptor == &RV_SmokeDescriptor)
            {
                EXPECT_LT(mean(dst, 1), mean(src, 1));
            }
            else
            {
                // Red must gain more than blue: +900 against +300 passes, an even +500 on both
                // fails.
                EXPECT_GT(mean(dst, 0) - mean(src, 0), mean(dst, 2) - mean(src, 2)) << "warm light";
                // Needed as well, since red -100 with blue -300 would satisfy the check above
                // while darkening the picture.
                EXPECT_GT(mean(dst, 0), mean(src, 0));
            }
        }
    }
}
