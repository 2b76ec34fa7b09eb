/*
 * Tests the exposure alignment at two levels. The small decision functions for pass count,
 * messages, exclusion and crop growth are checked against tables, while Align runs on series built
 * from a generated texture and copies of it that were shifted, darkened or replaced by a flat
 * colour. The offset of a copy is known, so success is judged by how closely its pixels match the
 * master afterwards, and the course of the passes by counting progress messages. Align rewrites
 * exposures in place, so pixels needed for a comparison are copied before it runs.
 */
#include "services/options.h"
#include "engine/core/RV_runlock.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/rawdevelopmentstate.h"
#include "model/seriesalignment.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using namespace HDRSeriesAlignment;

// Adds exposures by image and name, since the alignment messages are matched by that name. This
// add hides the overloads of the base, so a call with another luminance or weight has to be
// written as TestSeries::add.
struct AlignSeries : hdrtest::TestSeries
{
    using TestSeries::TestSeries;
    CExposure* add(const hdrtest::Image& image, const QString& name)
    {
        return TestSeries::add(image, -1.0f, 0.5f, name);
    }
};

// A darker copy: every channel scaled by `factor`.
hdrtest::Image scaled(const hdrtest::Image& src, float factor)
{
    // The factor has to lie in 0..1: nothing clamps the product, and one above 65535 does not fit
    // the cast. The cast drops the fraction, so 30001 x 0.015 = 450.015 becomes 450.
    hdrtest::Image out = src;
    for (uint16_t& v : out.pixels)
        v = (uint16_t)((float)v * factor);
    return out;
}

// The alignment's messages, counted by text.
struct Messages : hdrtest::ProgressMessages
{
    int operator()(const QString& text) const { return count(text); }
};

// Selects one quality button for the lifetime of the object. It must stay alive across the Align
// calls, and because the destructor resets the whole raw development state, other changes to that
// state are lost with it.
struct Quality
{
    explicit Quality(int button)
    {
        for (int i = 0; i < 4; ++i)
            g_sRAWDevelopmentState.m_abAlignmentQualityButton[i] = i == button;
    }
    ~Quality() { g_sRAWDevelopmentState = SRAWDevelopmentState(); }
};

// Takes a copy, because Align writes into the same buffer and a kept pointer would compare the
// result with itself.
std::vector<uint16_t> pixelsOf(const CExposure* e)
{
    return std::vector<uint16_t>(e->m_pusBuffer, e->m_pusBuffer + (size_t)e->m_uiWidth * e->m_uiHeight * 3);
}

// Mean absolute difference of two images inside a border.
double interiorDifference(const CExposure* a, const CExposure* b, int border)
{
    // Both images must have the size of the first, whose width and height index the two buffers.
    // The border must leave at least one pixel: with none the count stays 0 and 0.0 / 0.0 gives
    // NaN, which fails the EXPECT_LT checks.
    double sum = 0.0;
    size_t count = 0;
    const int w = (int)a->m_uiWidth, h = (int)a->m_uiHeight;
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const size_t i = ((size_t)y * w + x) * 3 + c;
                sum += std::abs((int)a->m_pusBuffer[i] - (int)b->m_pusBuffer[i]);
                ++count;
            }
    return sum / (double)count;
}
}  // namespace

// Asks RunsAnotherPass in a loop and counts the passes. With an improvement that stays at 0.01 the
// limit of the quality decides: 4, 5, 6 or 7 passes for quality 0 to 3.
TEST(SeriesAlignment, PassesByQualityAndImprovement)
{
    struct Case
    {
        int quality;
        bool multiPass;
        float improvement;  // sum of the step averages after every pass
        int passes;
    };
    const Case cases[] = {
        {0, true, 0.01f, 4}, {1, true, 0.01f, 5}, {2, true, 0.01f, 6}, {3, true, 0.01f, 7},
        {9, true, 0.01f, 5},                       // outside 0..3 counts as normal quality
        {3, true, 0.002f, 2}, {3, true, 0.0f, 2},  // at least two passes, more only above 0.002
        {3, false, 0.5f, 1},  {0, false, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << " multi-pass " << c.multiPass << " improvement "
                                        << c.improvement);
        {
            const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
            RV_UI_SetAlignQualityValues(c.quality);
        }
        const SPassLimits limits = PassLimits(c.multiPass);
        int passes = 0;
        // A start value far above 0.002 stands for steps not yet measured; the case's improvement
        // counts from the second question on.
        float sum = 5.0f;  // every step starts at 1.0
        while (RunsAnotherPass(passes, limits, sum))
        {
            ++passes;
            sum = c.improvement;
        }
        EXPECT_EQ(passes, c.passes);
    }
    RV_UI_SetAlignMultiPassMode(0);
    {
        const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
        RV_UI_SetAlignQualityValues(1);
    }
}

// Exclusion depends on the step as well as on the code: an exposure that needs no alignment stays
// in for rotation, shift and zoom but drops out of the detail steps, whereas one with too little
// information drops out of both.
TEST(SeriesAlignment, ResultCodesMessagesAndExclusion)
{
    struct Case
    {
        int code;
        const char* text;  // null: no message
        unsigned type;
        bool excluded;        // in rotation, shift and zoom
        bool excludedDetail;  // in the detail steps
    };
    const Case cases[] = {
        {RV_OK, "wurde erfolgreich ausgerichtet", 0, false, false},
        {RV_ERR_NOMEM, "nicht genug freier Speicher verfügbar", 2, false, false},
        {RV_ERR_NOBUFFER, "enthält einen Leerzeiger", 2, false, false},
        {RV_ERR_UNUSABLE, "enthält zu wenig Information", 1, true, true},
        {RV_ERR_NOTHING_TO_DO, "benötigt keine Ausrichtung", 1, false, true},
        {RV_ERR_NOT_FOUND, "erreichte keine Verbesserung", 1, false, false},
        {RV_ERR_WRONG_SIZE, nullptr, 0, false, false},
        {1, nullptr, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        QString text;
        unsigned type = 99;
        EXPECT_EQ(ResultMessage(c.code, &text, &type), c.text != nullptr);
        if (c.text)
        {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
            EXPECT_EQ(type, c.type);
        }
        EXPECT_EQ(ExcludesExposure(c.code, false), c.excluded);
        EXPECT_EQ(ExcludesExposure(c.code, true), c.excludedDetail);
    }
}

// GrowCropRectangle changes the four edges in place and returns the number of steps. A side below
// 500 gains one pixel at each edge that still has room: 300 wide takes 100 steps in the open, but
// 200 with the left edge at 0. A width limited to 400 by the image never gets there and ends at
// 1000 steps.
TEST(SeriesAlignment, CropGrowsTowardsFiveHundredPixels)
{
    struct Case
    {
        int rect[4];     // left, top, right, bottom
        int width, height;
        int grown[4];
        int steps;
    };
    const Case cases[] = {
        {{350, 100, 650, 900}, 1000, 1000, {250, 100, 750, 900}, 100},  // 300 x 800: 100 steps to 500 wide
        {{0, 0, 300, 600}, 1000, 1000, {0, 0, 500, 600}, 200},          // held by the left border
        {{10, 20, 700, 620}, 1000, 1000, {10, 20, 700, 620}, 0},        // large enough already
        {{50, 50, 350, 900}, 400, 1000, {0, 50, 400, 900}, 1000},       // the image is narrower than 500
    };
    for (const Case& c : cases)
    {
        int l = c.rect[0], t = c.rect[1], r = c.rect[2], b = c.rect[3];
        EXPECT_EQ(GrowCropRectangle(l, t, r, b, c.width, c.height), c.steps);
        EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>(c.grown, c.grown + 4)));
    }
    // These three points lie on 0.2 + 0.6 x value: 0.4 gives 0.2 + 0.24 = 0.44, and 0.5 maps to
    // itself.
    EXPECT_FLOAT_EQ(DialogSliderValue(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(DialogSliderValue(0.4f), 0.44f);
    EXPECT_FLOAT_EQ(DialogSliderValue(0.5f), 0.5f);
}

TEST(SeriesAlignment, AlignsExcludesAndLeavesMasterAndUnmovedExtremesUntouched)
{
    Quality quality(0);
    const int w = 192, h = 160;
    AlignSeries s(w, h);
    const hdrtest::Image texture = hdrtest::makeTexture(w, h, 11);
    CExposure* master = s.add(texture, "master");
    master->m_bMaster = true;
    CExposure* moved = s.add(hdrtest::shifted(texture, 4, -3), "moved");
    s.add(hdrtest::makeConstant(w, h, 30000, 30000, 30000), "flat");
    s.add(texture, "same");
    // At 0.015 the brightest possible sample is 983 of 65535, so the exposure is temporarily
    // re-exposed for the comparison. It is not displaced, so its own pixels must come back
    // unchanged.
    CExposure* dark = s.add(scaled(texture, 0.015f), "dark");
    const std::vector<uint16_t> masterBefore = pixelsOf(master);
    const std::vector<uint16_t> darkBefore = pixelsOf(dark);
    const double movedBefore = interiorDifference(master, moved, 12);

    Messages messages;
    // The first argument is the first pass that runs the detail step, the ninth turns cropping on
    // and the eleventh allows several passes.
    s.Align(2, true, false, false, true, false, 0.5f, 0.5f, false, 6, true, nullptr, false);

    EXPECT_EQ(pixelsOf(master), masterBefore);
    EXPECT_EQ(pixelsOf(dark), darkBefore);
    EXPECT_LT(interiorDifference(master, moved, 12), movedBefore / 4);

    EXPECT_EQ(messages("moved wurde erfolgreich ausgerichtet"), 1);
    EXPECT_EQ(messages("flat enthält zu wenig Information"), 1);  // never tried again
    EXPECT_EQ(messages("same benötigt keine Ausrichtung"), 1);      // no success: left out of pass 2
    EXPECT_EQ(messages("dark wird temporär umbelichtet"), 1);
    EXPECT_EQ(messages("Berechne Verschiebungs-Bildausrichtung"), 2);
    EXPECT_EQ(messages("Berechne Detail-Bildausrichtung"), 1);  // from the second pass on
    EXPECT_EQ(messages("Masterbild wird wieder hergestellt"), 1);
}

TEST(SeriesAlignment, ExposuresTakingTurnsWithWorkBuffersAlignAsTheyDoAlone)
{
    // Five exposures share a few work buffers, each handed from one job to
    // the next with what that job left in it: every exposure must come out
    // as it does when it is the only one aligned.
    Quality quality(0);
    const int w = 192, h = 160;
    const hdrtest::Image texture = hdrtest::makeTexture(w, h, 17);
    const int shifts[5][2] = {{4, -3}, {-5, 2}, {2, 5}, {-3, -4}, {6, 1}};
    // A negative argument aligns all five shifted copies together, an index aligns that copy alone
    // with the master. The series dies with the call, so the pixels are returned as copies.
    auto alignAll = [&](int only) {
        AlignSeries s(w, h);
        s.add(texture, "master")->m_bMaster = true;
        std::vector<CExposure*> moved;
        for (int i = 0; i < 5; ++i)
            if (only < 0 || only == i)
                moved.push_back(s.add(hdrtest::shifted(texture, shifts[i][0], shifts[i][1]), "moved"));
        s.Align(2, true, true, true, false, false, 0.5f, 0.5f, false, 6, false, nullptr, false);
        std::vector<std::vector<uint16_t>> out;
        for (const CExposure* e : moved)
            out.push_back(pixelsOf(e));
        return out;
    };
    const std::vector<std::vector<uint16_t>> together = alignAll(-1);
    ASSERT_EQ(together.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<std::vector<uint16_t>> alone = alignAll(i);
        EXPECT_TRUE(together[(size_t)i] == alone[0]);
        // Without this check the comparison would also hold if Align had left the exposures as
        // they were.
        EXPECT_FALSE(together[(size_t)i] == hdrtest::shifted(texture, shifts[i][0], shifts[i][1]).pixels);
    }
}

// With several passes switched off, pass 1 is the last one, so a detail step that may start at
// pass 2 is not announced, while the shift step runs once in both cases.
TEST(SeriesAlignment, SinglePassRunsDetailOnlyFromPassOne)
{
    Quality quality(0);
    const int w = 160, h = 128;
    const hdrtest::Image texture = hdrtest::makeTexture(w, h, 5);
    for (int firstDetailPass : {1, 2})
    {
        SCOPED_TRACE(firstDetailPass);
        AlignSeries s(w, h);
        s.add(texture, "master")->m_bMaster = true;
        s.add(hdrtest::shifted(texture, 2, 2), "moved");
        Messages messages;
        s.Align(firstDetailPass, true, false, false, true, false, 0.5f, 0.5f, false, 6, false, nullptr, false);
        EXPECT_EQ(messages("Berechne Verschiebungs-Bildausrichtung"), 1);
        EXPECT_EQ(messages("Berechne Detail-Bildausrichtung"), firstDetailPass == 1 ? 1 : 0);
    }
}

// The frame of 640 x 560 leaves room to cut off the strips that the shifts of 12 columns and 9
// rows make unusable while both sides stay at 500 or more.
TEST(SeriesAlignment, CropCutsTheUnusableBorderOfEveryExposure)
{
    Quality quality(0);
    const int w = 640, h = 560;
    AlignSeries s(w, h);
    const hdrtest::Image texture = hdrtest::makeTexture(w, h, 3);
    CExposure* master = s.add(texture, "master");
    master->m_bMaster = true;
    CExposure* moved = s.add(hdrtest::shifted(texture, 12, 0), "moved");
    CExposure* dark = s.add(scaled(hdrtest::shifted(texture, 0, 9), 0.015f), "dark");

    s.Align(2, true, false, false, false, false, 0.5f, 0.5f, true, 6, false, nullptr, false);

    ASSERT_LT(s.m_uiWidth, (unsigned)w);
    ASSERT_LT(s.m_uiHeight, (unsigned)h);
    EXPECT_GE(s.m_uiWidth, 500u);
    EXPECT_GE(s.m_uiHeight, 500u);
    for (const CExposure* e : {master, moved, dark})
    {
        EXPECT_EQ(e->m_uiWidth, s.m_uiWidth);
        EXPECT_EQ(e->m_uiHeight, s.m_uiHeight);
    }
    // The master is cropped, not re-exposed: its first row is a row piece of the texture.
    bool found = false;
    // The crop offset is not known, so the positions where a row of the new width fits are tried
    // until one equals the master's first row exactly.
    for (int dy = 0; dy <= h - (int)s.m_uiHeight && !found; ++dy)
        for (int dx = 0; dx <= w - (int)s.m_uiWidth && !found; ++dx)
            found = std::equal(master->m_pusBuffer, master->m_pusBuffer + s.m_uiWidth * 3,
                               texture.data() + ((size_t)dy * w + dx) * 3);
    EXPECT_TRUE(found);
    EXPECT_LT(interiorDifference(master, moved, 4), 600.0);
    // The dark exposure was aligned through its re-exposed copy: it matches
    // the darkened master and is as dark as before.
    AlignSeries expected((int)s.m_uiWidth, (int)s.m_uiHeight);
    hdrtest::Image darkMaster = hdrtest::makeImage((int)s.m_uiWidth, (int)s.m_uiHeight);
    std::memcpy(darkMaster.data(), master->m_pusBuffer, darkMaster.bytes());
    const CExposure* reference = expected.add(scaled(darkMaster, 0.015f), "reference");
    EXPECT_LT(interiorDifference(reference, dark, 4), 30.0);
    EXPECT_LT(RV_UI_GetAverageLuminance(dark->m_pusBuffer, (float)s.m_uiWidth, (float)s.m_uiHeight), 0.03f);
}
