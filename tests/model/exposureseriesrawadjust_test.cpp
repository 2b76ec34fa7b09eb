// The series' RAW development chain: the size of the RAW window's preview,
// which steps a record runs with which slot values (recorded), that a neutral
// record changes nothing, the brilliance blend, and a real series whose
// merge gets brighter and warmer with the matching record (pictures in the
// artefact folder).
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/rawdevelopmentstate.h"
#include "model/hdroperatordockstate.h"
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/wholeroad.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The record at which every step is skipped (the window's defaults).
RV_RAWADJUST_DATA neutralRecord()
{
    // Value-initialising clears the flags as well as the values, so panorama mode and every other
    // flag not named below start at zero.
    RV_RAWADJUST_DATA d{};
    // Mid-scale is the resting point of most sliders. The loop has to come first, because the
    // lines after it overwrite the values that rest elsewhere.
    for (float& v : d.values)
        v = 0.5f;
    d.values[eWHITEBALANCE_TEMPERATURE] = 0.34814814f;
    // What keeps the white balance step off is that the three values are equal, not that they are
    // 1.0; a record with 0.7 in all three is skipped too.
    d.values[eWHITEBALANCE_RED] = d.values[eWHITEBALANCE_GREEN] = d.values[eWHITEBALANCE_BLUE] = 1.0f;
    // These are amounts that start at zero, so any clear step above zero turns their kernel on.
    for (int k : {eDENOISE_NOISE, eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eEXPOSE_BRILLIANCE,
                  eEXPOSE_BLACKPOINT, eCOLOR_ABERRATION})
        d.values[k] = 0.0f;
    d.values[eDENOISE_QUALITY] = 2.0f / 9.0f;
    d.values[eEXPOSE_WHITEPOINT] = 1.0f;
    // Clarity and micro details rest at a quarter of the scale. The slots checked further down fit
    // twice the distance from there: 0.75 gives 1.0 and 1.0 gives 1.5.
    d.values[eDETAIL_CLARITY] = d.values[eDETAIL_MICRODETAIL] = 0.25f;
    d.flags[eDISTORTION_AUTOFIT] = 1;
    return d;
}

// Develops the picture in place and returns the names of the kernels that were called, in call
// order. The recorder belongs to the caller and must be alive during the call; an empty result
// means that every step was skipped.
std::vector<std::string> kernelsFor(CExposureSeries& series, const RV_RAWADJUST_DATA& data, hdrtest::Image& img,
                                    hdrtest::KernelRecorder& recorder)
{
    // One recorder serves many records, so the calls of the previous run have to go first.
    recorder.clear();
    // The last four arguments are the progress category, the start, the share of the range and the
    // divisor of the offsets; here there is no category, and the chain has the whole range from 0
    // to 1.
    series.CalcRAWAdjustOnBuffer(data, (unsigned)img.width, (unsigned)img.height, img.pixels.data(), img.pixels.data(),
                                 -1, 0.0f, 1.0f, 1.0f);
    return recorder.kernels();
}

// Mean of one channel of an interleaved three-channel picture, with c from 0 to 2. The picture
// must not be empty, or the division gives no number.
double meanChannel(const hdrtest::Image& img, int c)
{
    double sum = 0.0;
    for (size_t i = (size_t)c; i < img.pixels.size(); i += 3)
        sum += img.pixels[i];
    return sum / (double)(img.pixels.size() / 3);
}
}  // namespace

// The expected sizes follow the larger of 160 / width and 120 / height, capped at 1. For 6000 x
// 4000 these are 0.027 and 0.03, so 0.03 gives 180 x 120. For 4000 x 100 the height would need
// enlarging, so the size stays as it is.
TEST(SeriesRAWAdjust, MinimumSizeKeepsTheAspectAboveThePreviewFloor)
{
    const struct
    {
        unsigned w, h, ew, eh;
    } cases[] = {{1600, 1200, 160, 120},
                 {6000, 4000, 180, 120},
                 {500, 500, 160, 160},
                 {100, 100, 100, 100},
                 {4000, 100, 4000, 100}};
    for (const auto& c : cases)
    {
        unsigned w = 0, h = 0;
        CExposureSeries::CalcRAWAdjustMinimumSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.ew) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.eh) << c.w << " x " << c.h;
        CExposureSeries::CalcRAWAdjustMinimumSize(c.w, c.h, nullptr, &h);  // null outputs are skipped
        EXPECT_EQ(h, c.eh);
    }
}

// Moves one value at a time away from the neutral record and compares the kernels called, which
// pins down both the neutral value of a step and how far a slider must move before the step runs.
TEST(SeriesRAWAdjust, StepsRunOnlyWhenTheirValuesLeaveNeutral)
{
    hdrtest::TestSeries series(64, 48);
    hdrtest::Image img = hdrtest::makeTexture(64, 48, 3);
    const hdrtest::Image original = img;

    // Neutral: nothing runs, a separate target receives the source.
    {
        // The braces end this recorder before the one for the table below is created.
        hdrtest::KernelRecorder recorder;
        EXPECT_TRUE(kernelsFor(series, neutralRecord(), img, recorder).empty());
        hdrtest::Image target = hdrtest::makeImage(64, 48);
        // With no step to run, nothing would write the target, so the chain itself has to copy the
        // source there.
        series.CalcRAWAdjustOnBuffer(neutralRecord(), 64, 48, img.pixels.data(), target.pixels.data(), -1, 0.0f, 1.0f,
                                     1.0f);
        EXPECT_EQ(target.pixels, original.pixels);
        EXPECT_TRUE(recorder.calls().empty());
        // Null buffers end at once.
        series.CalcRAWAdjustOnBuffer(neutralRecord(), 64, 48, nullptr, target.pixels.data(), -1, 0.0f, 1.0f, 1.0f);
        EXPECT_TRUE(recorder.calls().empty());
    }

    // The two 0.5002 rows differ only in the slider: 0.0002 off the middle is enough for the lens
    // correction and too little for the vertical one. Noise and smoothing list their kernel twice
    // because each runs in two passes.
    const struct
    {
        int value;
        float v;
        std::vector<std::string> kernels;
    } cases[] = {
        {eWHITEBALANCE_RED, 0.7f, {"RV_calcPixelWhitebalance"}},
        {eDISTORTION_LENS, 0.5002f, {"RV_calcPixelRAWGeometry"}},  // a tenth of the usual step
        {eDISTORTION_VERTICAL, 0.5002f, {}},                       // the usual step
        {eDISTORTION_VERTICAL, 0.6f, {"RV_calcPixelRAWGeometry"}},
        {eDENOISE_NOISE, 0.3f, {"RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseLumHD"}},
        {eDENOISE_SMOOTH, 0.3f, {"RV_calcPixelLocalContrast", "RV_calcPixelLocalContrast"}},
        {eEXPOSE_WHITEPOINT, 0.9f, {"RV_calcPixelmanualbwpoint"}},
        {ePALETTE_CYAN, 0.2f, {"RV_calcPixelColorPalette"}},
    };
    hdrtest::KernelRecorder recorder;
    for (const auto& c : cases)
    {
        // A fresh neutral record for each row, so that steps switched on by earlier rows don't add
        // their kernels to the list.
        RV_RAWADJUST_DATA d = neutralRecord();
        d.values[c.value] = c.v;
        EXPECT_EQ(kernelsFor(series, d, img, recorder), c.kernels) << c.value << " = " << c.v;
    }
    // All three colour values equal: no white balance.
    RV_RAWADJUST_DATA grey = neutralRecord();
    // The first row of the table set red alone to 0.7 and the step ran; with all three at 0.7
    // there is no difference between the channels left to correct.
    grey.values[eWHITEBALANCE_RED] = grey.values[eWHITEBALANCE_GREEN] = grey.values[eWHITEBALANCE_BLUE] = 0.7f;
    EXPECT_TRUE(kernelsFor(series, grey, img, recorder).empty());
}

// Switches on every step in a single record, so the list of 21 kernels fixes their order, and the
// indices used below for slots and progress are positions in that list.
TEST(SeriesRAWAdjust, EveryStepInOrderWithItsSlotsAndProgress)
{
    hdrtest::TestSeries series(64, 48);
    hdrtest::Image img = hdrtest::makeTexture(64, 48, 5);
    RV_RAWADJUST_DATA d = neutralRecord();
    // These seven rest at zero, so a quarter is enough to start each of them.
    for (int k : {eDENOISE_NOISE, eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eCOLOR_ABERRATION,
                  eEXPOSE_BRILLIANCE, eEXPOSE_BLACKPOINT})
        d.values[k] = 0.25f;
    d.values[eDENOISE_QUALITY] = 0.25f;
    d.values[eWHITEBALANCE_TEMPERATURE] = 0.6f;
    // Red and green stay at 1.0, so the channels differ and the white balance runs; its blue slot
    // is checked below.
    d.values[eWHITEBALANCE_BLUE] = 0.8f;
    d.values[eCOLORBALANCE_CR] = 0.7f;
    d.values[eEXPOSE_GAMMA] = 0.7f;
    d.values[eEXPOSE_SHADOWS] = 0.6f;
    d.values[eDETAIL_CLARITY] = 0.75f;
    d.values[eDETAIL_MICRODETAIL] = 1.0f;
    d.values[eDETAIL_MICRODETAIL_SHADOWS] = 0.2f;
    d.values[eCOLOR_INTENSITY] = 0.7f;
    d.values[ePALETTE_RED] = 0.7f;
    d.values[eCOLOR_LIGHTS] = 0.7f;
    // Zero is the far end here, not the off position, which is 0.5.
    d.values[eDISTORTION_VIGNETTE] = 0.0f;
    d.values[eDISTORTION_ZOOM] = 0.6f;
    d.flags[ePANORAMA_MODE] = 1;

    // The engine's panorama mode is global. The chain takes it over from the record while its
    // kernels run, so the value from before is kept to check that it comes back.
    const unsigned int panorama = RV_UI_GetPanoramaMode();
    hdrtest::KernelRecorder recorder;
    series.CalcRAWAdjustOnBuffer(d, 64, 48, img.pixels.data(), img.pixels.data(), 22, 0.5f, 0.25f, 2.0f);
    const std::vector<std::string> expected = {
        "RV_calcPixelDeNoiseLumHD",   "RV_calcPixelDeNoiseLumHD",        "RV_calcPixelLocalContrast",
        "RV_calcPixelLocalContrast",  "RV_calcPixelDeNoiseMedian",       "RV_calcPixelColorTemperature",
        "RV_calcPixelWhitebalance",   "RV_calcPixelChromaticAberration", "RV_calcPixelColorBalance",
        "RV_calcPixelWeighedBW",      "RV_calcPixelBasicTools",          "RV_calcPixelLightShadow",
        "RV_calcPixelmanualbwpoint",  "RV_calcPixelLocalContrast",       "RV_calcPixelLocalContrast",
        "RV_calcPixelColorIntensity", "RV_calcPixelColorPalette",        "RV_calcPixelColorLightShadow",
        "RV_calcPixelVignette",       "RV_calcPixelRAWGeometry",         "RV_calcPixelHDLumSharpen"};
    // An assertion that ends the test, because the checks below index the recorded calls up to
    // number 20.
    ASSERT_EQ(recorder.kernels(), expected);
    const auto& calls = recorder.calls();
    for (const auto& call : calls)
    {
        EXPECT_EQ(call.source, call.destination) << call.kernel;  // in place on the target
        EXPECT_EQ(call.category, 22);
        EXPECT_EQ(call.params.panoramamode, 1) << call.kernel;
    }
    EXPECT_EQ(RV_UI_GetPanoramaMode(), panorama);  // restored
    // Progress: the steps share [0.5, 0.5 + 0.25) of the category, fCount = 2
    // dividing the offsets; the denoise pair splits its weight 3 : 1.
    EXPECT_FLOAT_EQ(calls[0].progressStart, 0.5f);
    // A ratio is compared rather than fixed shares, so the check holds whatever part of the total
    // the denoise pair gets.
    EXPECT_NEAR(calls[0].progressRange / calls[1].progressRange, 3.0f, 1e-4f);
    float ranges = 0.0f;
    for (const auto& call : calls)
        ranges += call.progressRange;
    // The shares add up to the full 0.25 passed in; the divisor of 2 acts on the start offsets and
    // not on the shares.
    EXPECT_NEAR(ranges, 0.25f, 1e-5f);
    // Dividing a share by 0.25 gives the step's weight, and the next step starts half that weight
    // later. A weight of 0.1 would have a share of 0.025 and move the start by 0.05.
    EXPECT_NEAR(calls[1].progressStart - calls[0].progressStart, calls[0].progressRange / 0.25f / 2.0f, 1e-5f);

    // Slots of a few steps.
    EXPECT_FLOAT_EQ(calls[0].params.p[0][0], std::pow(0.25f, 1.2f));  // full size: psf 1
    EXPECT_FLOAT_EQ(calls[0].params.p[1][0], 0.25f + 0.001f);         // quality
    // The second denoise pass gets half the quality of the first.
    EXPECT_FLOAT_EQ(calls[1].params.p[1][0], (0.25f + 0.001f) * 0.5f);
    // The smoothing strength is reduced by a term that depends on the strength itself: 0.25
    // becomes about 0.184.
    EXPECT_FLOAT_EQ(calls[2].params.p[1][0], 0.25f - 0.1875f * std::pow(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(calls[4].params.p[1][3], 0.8f);  // the bell curve at x = 0.2
    EXPECT_FLOAT_EQ(calls[6].params.p[0][4], 0.8f);  // blue of the white balance
    EXPECT_FLOAT_EQ(calls[8].params.p[0][0], 0.6f);  // cyan-red 0.5 + 0.5 x 0.2
    EXPECT_FLOAT_EQ(calls[10].params.p[2][0], 0.6f);
    EXPECT_FLOAT_EQ(calls[13].params.p[1][0], 1.0f);  // clarity 0.75
    EXPECT_FLOAT_EQ(calls[14].params.p[1][0], 1.5f);  // micro details 1.0
    // The micro-detail curve: shadows 0.2, midtones and lights 0.5.
    const float curve[6] = {0.2f, 0.2f + 0.125f, 0.05f + 0.5f, 0.5f + 0.125f, 0.125f + 0.5f, 0.5f};
    // The curve is stored as six points in one row of slots, x at the even places and y at the odd
    // ones, with x running from 0 to 1 in steps of 0.2.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(calls[14].params.p[2][2 * i], 0.2f * i);
        EXPECT_FLOAT_EQ(calls[14].params.p[2][2 * i + 1], curve[i]);
    }
    EXPECT_FLOAT_EQ(calls[18].params.p[0][0], 0.5f - 0.35f);  // vignette fully dark
    EXPECT_FLOAT_EQ(calls[19].params.p[4][0], 0.1f);          // zoom - 0.5
    // The record never sets this flag itself; it comes from the neutral record.
    EXPECT_FLOAT_EQ(calls[19].params.p[8][0], 1.0f);          // auto-fit
    EXPECT_FLOAT_EQ(calls[20].params.p[0][0], 0.25f);         // sharpen x psf^0.5
}

// Rebuilds the brilliance step by hand, running the operator alone on the same input and mixing
// both pictures, and compares the mix with what the chain delivers.
TEST(SeriesRAWAdjust, BrillianceBlendsTheOperatorResultWithTheInput)
{
    hdrtest::TestSeries series(40, 30);
    const hdrtest::Image input = hdrtest::makeTexture(40, 30, 9);
    RV_RAWADJUST_DATA d = neutralRecord();
    d.values[eEXPOSE_BRILLIANCE] = 0.25f;  // blend factor 8192: an even mix

    // The chain works in place, so it gets a copy and the input stays intact for the mix.
    hdrtest::Image full = input;
    // The operator alone at the strength the record gives, with the
    // luminance weights the chain takes (the settings sliders).
    SetLuminanceRGBBySliderValues();
    hdrtest::Image alone = input;
    RV_Params params{};
    params.previewscalingfactor = 1.0f;
    params.kernel_exponent = RV_UI_GetKernelExponent();
    params.loopstep = RV_UI_GetLoopstep();
    // Read only after the slider values have been applied above, since the weights handed to the
    // kernel must be the ones the chain will use.
    RV_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
    // The strength depends on the picture as well as on the slider. An average luminance of 0.36
    // would give 0.36^1.5 x 0.25 = 0.054.
    params.p[0][0] = std::pow(RV_UI_GetAverageLuminance(input.pixels.data(), 40.0f, 30.0f), 1.5f) * 0.25f;
    hdrtest::KernelRunOptions options;
    options.unitKernelMultiplier = RV_UI_GetCalculationQuality();
    ASSERT_EQ(hdrtest::runKernel("RV_calcPixelWeighedBW", input, alone, params, options), 0);

    series.CalcRAWAdjustOnBuffer(d, 40, 30, full.pixels.data(), full.pixels.data(), -1, 0.0f, 1.0f, 1.0f);
    int off = 0;
    for (size_t i = 0; i < input.pixels.size(); ++i)
    {
        // Fixed-point mix in which 16384 stands for one: 1000 and 3001 give 2000, the half being
        // cut off. Even two values of 65535 stay within 32 unsigned bits.
        const int mix = (int)(((unsigned)input.pixels[i] * 8192u + (unsigned)alone.pixels[i] * 8192u) >> 14);
        off = std::max(off, std::abs(mix - (int)full.pixels[i]));
    }
    // One step of 65535 is allowed for rounding.
    EXPECT_LE(off, 1);
    // Without this, a chain that skipped the step could pass if the operator hardly changed the
    // picture.
    EXPECT_NE(full.pixels, input.pixels);
}

// Runs real files through loading, development and merge, and judges the results by channel means,
// since exact pixels are only known for the neutral record.
TEST(SeriesRAWAdjust, RealSeriesMergeGetsBrighterAndWarmer)
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("living_room1"));
    if (folder.isEmpty())
    {
        GTEST_SKIP() << "sample series absent";
    }
    // Options, development state and dock state are global, so they are set to known values here
    // instead of relying on what an earlier test left.
    COptions::getInstance()->m_bPreviewMode = false;
    g_sRAWDevelopmentState = SRAWDevelopmentState();
    // Must follow the reset in the line before, which would otherwise bring the default back.
    g_sRAWDevelopmentState.m_bAlignmentGroupBox = false;
    g_sHDROperatorDockState = SHDROperatorDockState();

    // Three frames a stop apart around the middle of the series.
    const QStringList files = hdrtest::seriesImageFiles(folder);
    ASSERT_GE(files.size(), 7);
    auto load = [&](CExposureSeries& series)
    {
        series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
        const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
        // Only the first value of each parameter slot is set, the slot being the first index.
        for (int slot = 0; slot < 5; ++slot)
            series.m_afHDRParams[slot][0] = defaults[slot];
        QVector<SExposure> records;
        for (int i : {3, 4, 5})
        {
            SExposure record;
            record.m_sFilePath = files[i];
            records.append(record);
        }
        series.AddSeries(records);
    };
    // Merges the series in its present state and returns a copy of the result, so that it can be
    // compared with later merges of the same series.
    auto merged = [](CExposureSeries& series)
    {
        series.HasStateChanged(true);
        EXPECT_TRUE(series.HDR(true, false));
        hdrtest::Image img = hdrtest::makeImage((int)series.m_uiWidth, (int)series.m_uiHeight);
        std::copy(series.m_pusBuffer, series.m_pusBuffer + img.pixels.size(), img.pixels.begin());
        return img;
    };
    const QString out = hdrtest::artefactDir(QStringLiteral("SeriesRAWAdjust"));

    CExposureSeries series;
    load(series);
    ASSERT_EQ(series.m_vExposures.size(), 3);
    const hdrtest::Image before = merged(series);
    // The channel means below divide by the number of pixels.
    ASSERT_FALSE(before.pixels.empty());
    hdrtest::writeImageFile(before, out + QStringLiteral("/merge_before.png"), 8);

    // The neutral record leaves the merge byte for byte.
    series.CalcRAWAdjust(neutralRecord());
    EXPECT_EQ(merged(series).pixels, before.pixels);

    // Brighter.
    RV_RAWADJUST_DATA bright = neutralRecord();
    bright.values[eEXPOSE_GAMMA] = 0.75f;
    series.CalcRAWAdjust(bright);
    const hdrtest::Image brighter = merged(series);
    hdrtest::writeImageFile(brighter, out + QStringLiteral("/merge_brighter.png"), 8);
    // An unweighted sum of the three means is enough here, as only a rise of more than five per
    // cent is asked for.
    const double lumBefore = meanChannel(before, 0) + meanChannel(before, 1) + meanChannel(before, 2);
    const double lumBrighter = meanChannel(brighter, 0) + meanChannel(brighter, 1) + meanChannel(brighter, 2);
    EXPECT_GT(lumBrighter, lumBefore * 1.05);

    // Warmer: a fresh series (the brightened one would add both changes).
    CExposureSeries fresh;
    load(fresh);
    RV_RAWADJUST_DATA warm = neutralRecord();
    warm.values[eWHITEBALANCE_TEMPERATURE] = 0.6f;
    fresh.CalcRAWAdjust(warm);
    const hdrtest::Image warmer = merged(fresh);
    hdrtest::writeImageFile(warmer, out + QStringLiteral("/merge_warmer.png"), 8);
    // Red against blue is a measure of warmth that ignores brightness: scaling both channels by
    // the same factor leaves the ratio unchanged.
    const double ratioBefore = meanChannel(before, 0) / meanChannel(before, 2);
    const double ratioWarmer = meanChannel(warmer, 0) / meanChannel(warmer, 2);
    EXPECT_GT(ratioWarmer, ratioBefore * 1.05);

    // Drops the options object and the changed development state, so that later tests in this
    // process don't inherit them.
    COptions::destroy();
    g_sRAWDevelopmentState = SRAWDevelopmentState();
}
