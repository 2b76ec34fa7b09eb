/*
 * Checks an exposure series on small exposures built in memory: which series is current, sorting,
 * master choice, removal, synthetic exposures, change detection, fusion weights and the names
 * derived from a series. The tests fill the list directly through a helper, so sizes, order and
 * flags are exactly what each test sets, and then call one operation and read the public fields
 * back. Three globals are shared between tests: the current series pointer, the options singleton
 * and the main window state. Tests that change the latter two put them back at their end.
 */
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "tests/support/harness.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// The preview is half the full size per side. The sizes differ so that a mix-up of full and
// preview buffers shows up in the tests that index near the end of a buffer.
constexpr unsigned kPlainW = 64, kPlainH = 64, kPlainPW = 32, kPlainPH = 32;

// An exposure of the series' size; the preview holds `preview` when given.
CExposure* makeExposure(float luminance, const QString& name = QString(),
                        const hdrtest::Image* preview = nullptr)
{
    // The caller gets a raw pointer and owns it until a series has taken it. The four sizes are
    // set before CreateBuffer, which takes no arguments and has to find them in the exposure.
    auto* e = new CExposure();
    e->m_uiWidth = kPlainW;
    e->m_uiHeight = kPlainH;
    e->m_uiWidthPrev = kPlainPW;
    e->m_uiHeightPrev = kPlainPH;
    EXPECT_TRUE(e->CreateBuffer());
    // The copy takes its length from the image, not from the buffer, so a picture passed here must
    // measure kPlainPW x kPlainPH; a larger one would write past the preview.
    if (preview)
        std::memcpy(e->m_pusBufferPrev, preview->data(), preview->bytes());
    e->m_fAvgLuminance = luminance;
    e->m_sFileName = name;
    return e;
}

// A series with its size already fixed, as if a first picture had been loaded, so that exposures
// can be put in without files.
struct PlainSeries : CExposureSeries
{
    PlainSeries()
    {
        m_uiWidth = kPlainW;
        m_uiHeight = kPlainH;
        m_uiWidthPrev = kPlainPW;
        m_uiHeightPrev = kPlainPH;
    }
    // Appends without sorting, limit or master choice, so list order is call order. Returns the
    // pointer so that a flag can be set in the same statement.
    CExposure* add(CExposure* e)
    {
        m_vExposures.append(e);
        return e;
    }
};

// Preview mode off for a scope. The singleton is destroyed at the end, so a test that switches the
// mode on does not pass it to the next one. Declare it before the series: locals end in reverse
// order, and the series then goes while the options still exist.
struct Options
{
    Options() { COptions::getInstance()->m_bPreviewMode = false; }
    ~Options() { COptions::destroy(); }
};
}  // namespace

TEST(ExposureSeries, CurrentSeriesFollowsConstructionAndDestruction)
{
    auto first = std::make_unique<CExposureSeries>();
    EXPECT_EQ(g_pExposureSeries, first.get());
    EXPECT_TRUE(first->m_bFirstLoad);
    EXPECT_EQ(first->m_fHDRContrast, 1.0f);
    auto second = std::make_unique<CExposureSeries>();
    EXPECT_EQ(g_pExposureSeries, second.get());
    // Ending a series that is no longer the current one leaves the current one.
    first.reset();
    EXPECT_EQ(g_pExposureSeries, second.get());
    second.reset();
    EXPECT_EQ(g_pExposureSeries, nullptr);
}

TEST(ExposureSeries, SortIsStableAndAscending)
{
    PlainSeries s;
    CExposure* a = s.add(makeExposure(0.5f));
    CExposure* b = s.add(makeExposure(0.2f));
    CExposure* c = s.add(makeExposure(0.5f));
    CExposure* d = s.add(makeExposure(0.2f));
    CExposure* e = s.add(makeExposure(0.1f));
    s.Sort();
    // Equal luminances keep their insertion order: b was added before d (0.2), a before c (0.5).
    // An unstable sort could swap either pair.
    const QVector<CExposure*> expected{e, b, d, a, c};
    EXPECT_EQ(s.m_vExposures, expected);
}

TEST(ExposureSeries, MasterChoiceByLuminance)
{
    struct Case
    {
        std::vector<float> luminances;  // in list order
        int master;                     // index in that list
    };
    // The base is min x 0.7 + max x 0.3 of the luminances inside the window. First case: 0.05 and
    // 0.95 fall outside, 0.2 x 0.7 + 0.5 x 0.3 = 0.29, and 0.2 is 0.09 away against 0.21 for 0.5.
    // Third case: 0.1 x 0.7 + 0.6 x 0.3 = 0.25.
    const Case cases[] = {
        {{0.05f, 0.2f, 0.5f, 0.95f}, 1},  // window 0.2..0.5, base 0.29
        {{0.95f, 0.01f, 0.03f}, 2},       // nothing in the window: base 0.25
        {{0.6f, 0.4f, 0.1f}, 2},          // 0.1 and 0.4 equally near base 0.25: the darker wins
        {{0.3f, 0.3f, 0.8f}, 0},          // same luminance: the first in list order
        {{0.7f}, 0},
    };
    for (const Case& c : cases)
    {
        PlainSeries s;
        for (float lum : c.luminances)
            s.add(makeExposure(lum));
        // Held as a pointer before the call, so the check does not depend on the list order
        // afterwards.
        CExposure* expected = s.m_vExposures[c.master];
        s.UpdateMaster();
        EXPECT_EQ(s.m_pMaster, expected) << "case with " << c.luminances.size() << " exposures";
        // The master is recorded twice, as the series' pointer and as a flag in the exposure.
        // Counting the flags shows that exactly one is set.
        int masters = 0;
        for (CExposure* e : s.m_vExposures)
            masters += e->m_bMaster ? 1 : 0;
        EXPECT_EQ(masters, 1);
        EXPECT_TRUE(expected->m_bMaster);
    }

    // Only synthetic exposures: the master stays as it was.
    PlainSeries s;
    CExposure* e = s.add(makeExposure(0.5f));
    e->m_bSynthetic = true;
    s.UpdateMaster();
    EXPECT_EQ(s.m_pMaster, nullptr);
}

TEST(ExposureSeries, RemovingTheMaster)
{
    PlainSeries s;
    s.add(makeExposure(0.1f));
    CExposure* middle = s.add(makeExposure(0.3f));
    s.add(makeExposure(0.8f));
    // Base 0.1 x 0.7 + 0.8 x 0.3 = 0.31, so 0.3 is nearest.
    s.UpdateMaster();
    ASSERT_EQ(s.m_pMaster, middle);

    s.Remove(middle, true, false);  // not forced: nothing happens
    EXPECT_EQ(s.m_vExposures.size(), 3);
    EXPECT_EQ(s.m_pMaster, middle);

    s.Remove(middle, true, true);  // forced: deleted; a new master from the rest
    ASSERT_EQ(s.m_vExposures.size(), 2);
    EXPECT_TRUE(s.Exists(s.m_pMaster));
    EXPECT_TRUE(s.m_pMaster->m_bMaster);

    // Forcing out the last exposures leaves no master behind.
    s.Remove(s.m_vExposures[0] == s.m_pMaster ? s.m_vExposures[1] : s.m_vExposures[0], true, true);
    // With the list empty the pointer has to become null, or it would point at the deleted
    // exposure.
    s.Remove(s.m_pMaster, true, true);
    EXPECT_TRUE(s.m_vExposures.isEmpty());
    EXPECT_EQ(s.m_pMaster, nullptr);

    // An exposure not in the list changes nothing.
    CExposure stranger;
    s.Remove(&stranger, false, true);
    EXPECT_TRUE(s.m_vExposures.isEmpty());
}

TEST(ExposureSeries, SyntheticExposuresStopAtNineteen)
{
    Options options;
    PlainSeries s;
    const hdrtest::Image picture = hdrtest::makeTexture(kPlainPW, kPlainPH, 3);
    // 17 exposures leave room for exactly two synthetic ones below the limit of 19.
    for (int i = 0; i < 17; ++i)
        s.add(makeExposure(0.1f + 0.04f * i, QStringLiteral("IMG_%1.JPG").arg(i), &picture));
    s.UpdateMaster();
    ASSERT_NE(s.m_pMaster, nullptr);

    EXPECT_FALSE(s.AddSynthetic(nullptr, 0.0f, false, false));  // 18
    // The third argument picks the end of the list: false puts the exposure at the front, true at
    // the back. The dark 0.0 and the bright 0.75 so land where sorting by brightness would want
    // them.
    CExposure* front = s.m_vExposures.first();
    EXPECT_TRUE(front->m_bSynthetic);
    EXPECT_EQ(front->m_fExposureValue, 0.0f);
    // The result says that the list is full, not that something was added: the 19th is added and
    // gives true, the twentieth is refused and gives true as well.
    EXPECT_TRUE(s.AddSynthetic(nullptr, 0.75f, true, false));  // 19
    EXPECT_TRUE(s.m_vExposures.last()->m_bSynthetic);
    EXPECT_EQ(s.m_vExposures.last()->m_fExposureValue, 0.75f);
    EXPECT_TRUE(s.AddSynthetic(nullptr, 0.75f, true, false));  // the twentieth is refused
    EXPECT_EQ(s.m_vExposures.size(), 19);
    // Every call has given its hold on the reserve back, the refused one included.
    EXPECT_EQ(s.m_uiDummyBufferRefs, 0u);
    EXPECT_EQ(s.m_pbDummyBuffer, nullptr);

    // The batch path takes up to 33.
    for (int i = 0; i < 20; ++i)
    {
        CExposure* e = makeExposure(0.5f);
        s.AddExposure(e);
        // A refused exposure still belongs to the caller. From 19 exposures, 14 of these 20 fit
        // and the other 6 are deleted here.
        if (!s.Exists(e))
            delete e;
    }
    EXPECT_EQ(s.m_vExposures.size(), 33);
}

TEST(ExposureSeries, SyntheticWithoutReserveOrSourceAddsNothing)
{
    Options options;
    PlainSeries s;
    s.add(makeExposure(0.4f));
    s.UpdateMaster();
    {
        // The inner scope confines the failing allocations to this one call. The result is false
        // here too, so false alone does not prove that an exposure was added.
        hdrtest::FailAllocations fail(0);
        EXPECT_FALSE(s.AddSynthetic(nullptr, 0.0f, false, false));
    }
    EXPECT_EQ(s.m_vExposures.size(), 1);
    EXPECT_EQ(s.m_uiDummyBufferRefs, 0u);

    // Toggling: a file exposure becomes synthetic; back again needs its file,
    // and without one it is removed and deleted.
    CExposure* other = s.add(makeExposure(0.8f));
    s.AddSynthetic(other, -1.0f, false, false);
    EXPECT_TRUE(other->m_bSynthetic);
    // The -1 passed in is not stored as it is; the exposure ends up with 0.5.
    EXPECT_EQ(other->m_fExposureValue, 0.5f);
    s.AddSynthetic(other, -1.0f, false, false);
    // The second toggle has deleted `other`, so the pointer must not be used from here on.
    EXPECT_EQ(s.m_vExposures.size(), 1);
    // The master itself is never made synthetic.
    s.AddSynthetic(s.m_pMaster, -1.0f, false, false);
    EXPECT_FALSE(s.m_pMaster->m_bSynthetic);
}

TEST(ExposureSeries, ReserveNestsThroughItsCount)
{
    PlainSeries s;
    EXPECT_TRUE(s.CreateDummyBuffer());
    unsigned char* reserve = s.m_pbDummyBuffer;
    // The second call raises the count and keeps the same block. Two calls therefore need two
    // clears: 2, 1, then 0, where the block is released.
    EXPECT_TRUE(s.CreateDummyBuffer());
    EXPECT_EQ(s.m_pbDummyBuffer, reserve);
    s.ClearDummyBuffer();
    EXPECT_NE(s.m_pbDummyBuffer, nullptr);
    s.ClearDummyBuffer();
    EXPECT_EQ(s.m_pbDummyBuffer, nullptr);
    s.ClearDummyBuffer();  // extra calls at 0 do nothing
    EXPECT_EQ(s.m_uiDummyBufferRefs, 0u);
}

TEST(ExposureSeries, ListQueries)
{
    Options options;
    PlainSeries s;
    s.add(makeExposure(0.2f, "a.tif"));
    s.add(makeExposure(0.4f, "b.tif"))->m_bActive = false;
    s.add(makeExposure(0.6f, "c.tif"));
    // An index outside the list is clamped to its ends: -5 reads entry 0, 100 reads entry 2.
    EXPECT_EQ(s.GetFileName(-5), "a.tif");
    EXPECT_EQ(s.GetFileName(100), "c.tif");
    EXPECT_EQ(s.GetNumActive(), 2);
    EXPECT_EQ(s.GetExposureBuffer(1), s.m_vExposures[1]->m_pusBuffer);
    COptions::getInstance()->m_bPreviewMode = true;
    // The same getter now hands out the preview buffer, and index 7 is clamped to 2.
    EXPECT_EQ(s.GetMWeightBuffer(7), s.m_vExposures[2]->m_pusMWeightPrev);
    s.m_vExposures[2]->m_pusMWeightPrev[3] = 9;
    // The last element, 4095, of the full-size map. Clearing has to cover both sizes over their
    // whole length, although preview mode is on at that moment.
    s.m_vExposures[0]->m_pusMWeight[kPlainW * kPlainH - 1] = 9;
    s.ClearManualWeightmaps();
    EXPECT_EQ(s.m_vExposures[2]->m_pusMWeightPrev[3], 0);
    EXPECT_EQ(s.m_vExposures[0]->m_pusMWeight[kPlainW * kPlainH - 1], 0);
    s.ExchangeExposures(0, 2);
    EXPECT_EQ(s.GetFileName(0), "c.tif");
}

TEST(ExposureSeries, StateSnapshotSeesEveryRecordedField)
{
    using Change = std::function<void(PlainSeries&)>;
    // One change per recorded field. The parameter case sets a far entry to 1e-7, so neither a
    // shortened comparison nor a tolerance would pass; the order case swaps 0.2 and 0.4 without
    // changing any exposure.
    const std::pair<const char*, Change> changes[] = {
        {"luminance", [](PlainSeries& s) { s.m_vExposures[1]->m_fAvgLuminance += 0.01f; }},
        {"global weight", [](PlainSeries& s) { s.m_vExposures[0]->m_fGlobalWeight = 0.25f; }},
        {"active", [](PlainSeries& s) { s.m_vExposures[2]->m_bActive = false; }},
        {"master", [](PlainSeries& s) { s.m_vExposures[2]->m_bMaster = true; }},
        {"synthetic", [](PlainSeries& s) { s.m_vExposures[0]->m_bSynthetic = true; }},
        {"exposure value", [](PlainSeries& s) { s.m_vExposures[1]->m_fExposureValue = 0.6f; }},
        {"order", [](PlainSeries& s) { s.ExchangeExposures(0, 1); }},
        {"kernel", [](PlainSeries& s) { s.m_sHDRKernel = "RV_calcPixelHDRFusion"; }},
        {"parameter", [](PlainSeries& s) { s.m_afHDRParams[9][255] = 1e-7f; }},
        {"NaN weight", [](PlainSeries& s) { s.m_vExposures[0]->m_fGlobalWeight = std::nanf(""); }},
    };
    for (const auto& [name, change] : changes)
    {
        PlainSeries s;
        for (float lum : {0.2f, 0.4f, 0.6f})
            s.add(makeExposure(lum));
        s.m_sHDRKernel = "RV_calcPixelHDR";
        s.m_afHDRParams[0][0] = 0.5f;
        // All setup comes before this call, otherwise it would itself count as a change.
        s.RememberState();
        // Passing false asks without clearing the snapshot, so the same one serves the second
        // question. Without this check, a comparison that reports a change every time would pass.
        EXPECT_FALSE(s.HasStateChanged(false)) << name;
        change(s);
        EXPECT_TRUE(s.HasStateChanged(false)) << name;
    }

    PlainSeries s;
    for (float lum : {0.2f, 0.4f, 0.6f})
        s.add(makeExposure(lum, "x.jpg"));
    s.RememberState();
    // Fields outside the snapshot are no change.
    s.m_vExposures[0]->m_bDark = true;
    s.m_vExposures[1]->m_sFileName = "y.jpg";
    s.m_fHDRContrast = 7.0f;
    EXPECT_FALSE(s.HasStateChanged(false));
    // Losing exposures from the end keeps the state equal.
    delete s.m_vExposures.takeLast();
    // Passing true clears the snapshot after the answer is found, so this call still compares with
    // the old one.
    EXPECT_FALSE(s.HasStateChanged(true));
    // The snapshot is cleared: the next question reports a change.
    EXPECT_TRUE(s.HasStateChanged(true));
    EXPECT_TRUE(s.HasStateChanged(false));
}

TEST(ExposureSeriesWeights, ModesOnKnownLuminances)
{
    PlainSeries s;
    const hdrtest::Image dark = hdrtest::makeConstant(kPlainPW, kPlainPH, 26318, 26318, 26318);  // 0.4 as sampled
    const hdrtest::Image white = hdrtest::makeConstant(kPlainPW, kPlainPH, 65535, 65535, 65535);
    const hdrtest::Image black = hdrtest::makeConstant(kPlainPW, kPlainPH, 0, 0, 0);
    const hdrtest::Image grey = hdrtest::makeConstant(kPlainPW, kPlainPH, 16384, 16384, 16384);
    s.add(makeExposure(0.4f, "a", &dark));
    s.add(makeExposure(1.0f, "b", &white))->m_bMaster = true;
    s.add(makeExposure(0.0f, "c", &black));
    s.add(makeExposure(0.25f, "d", &grey));
    const float lumDark = RV_UI_GetAverageLuminance(dark.data(), kPlainPW, kPlainPH);
    ASSERT_NEAR(lumDark, 0.4f, 5e-4f);

    s.CalcGlobalHDRWeights(1);
    for (CExposure* e : s.m_vExposures)
        EXPECT_EQ(e->m_fGlobalWeight, 0.5f);

    s.CalcGlobalHDRWeights(2);
    // The weight is sqrt(2 x (0.6 - |0.4 - L|)), highest at luminance 0.4: sqrt(1.2) = 1.0954. At
    // 1.0 it would be 0.
    EXPECT_NEAR(s.m_vExposures[0]->m_fGlobalWeight, 1.0954f, 1e-3f);
    // White is sampled a little below 1.0, where the weight falls towards 0.
    const float lumWhite = RV_UI_GetAverageLuminance(white.data(), kPlainPW, kPlainPH);
    EXPECT_NEAR(s.m_vExposures[1]->m_fGlobalWeight, std::sqrt(2.0f * (0.6f - std::fabs(0.4f - lumWhite))), 1e-5f);
    EXPECT_LT(s.m_vExposures[1]->m_fGlobalWeight, 0.1f);

    s.CalcGlobalHDRWeights(5);
    EXPECT_EQ(s.m_vExposures[1]->m_fGlobalWeight, 1.0f);
    // The three others together weigh as much as the master.
    for (int i : {0, 2, 3})
        EXPECT_FLOAT_EQ(s.m_vExposures[i]->m_fGlobalWeight, 1.0f / 3.0f);

    s.CalcGlobalHDRWeights(6);
    // Mode 6 gives sqrt(L), sqrt(0.25) = 0.5 for the grey. Mode 7 gives sqrt(1 - L), so black goes
    // from 0 to 1.
    EXPECT_NEAR(s.m_vExposures[3]->m_fGlobalWeight, 0.5f, 3e-3f);
    EXPECT_NEAR(s.m_vExposures[2]->m_fGlobalWeight, 0.0f, 1e-3f);
    s.CalcGlobalHDRWeights(7);
    EXPECT_NEAR(s.m_vExposures[3]->m_fGlobalWeight, std::sqrt(0.75f), 3e-3f);
    EXPECT_NEAR(s.m_vExposures[2]->m_fGlobalWeight, 1.0f, 1e-3f);

    // Unknown modes change nothing.
    for (int mode : {0, 8, -1})
    {
        s.CalcGlobalHDRWeights(mode);
        EXPECT_NEAR(s.m_vExposures[2]->m_fGlobalWeight, 1.0f, 1e-3f);
    }
}

TEST(ExposureSeriesWeights, CongruenceModesFavourTheMasterAndSynthetics)
{
    PlainSeries s;
    const hdrtest::Image scene = hdrtest::makeTexture(kPlainPW, kPlainPH, 11);
    const hdrtest::Image other = hdrtest::makeTexture(kPlainPW, kPlainPH, 97);
    const hdrtest::Image flat = hdrtest::makeConstant(kPlainPW, kPlainPH, 0, 0, 0);
    s.add(makeExposure(0.5f, "m", &scene))->m_bMaster = true;
    // A black preview has nothing in common with the scene, so a weight of 1 can come only from
    // the synthetic flag.
    s.add(makeExposure(0.5f, "s", &flat))->m_bSynthetic = true;
    s.add(makeExposure(0.5f, "same", &scene));
    s.add(makeExposure(0.5f, "other", &other));

    s.CalcGlobalHDRWeights(3);
    EXPECT_EQ(s.m_vExposures[0]->m_fGlobalWeight, 1.0f);
    EXPECT_EQ(s.m_vExposures[1]->m_fGlobalWeight, 1.0f);
    EXPECT_EQ(s.m_vExposures[2]->m_fGlobalWeight, 1.0f);
    EXPECT_LT(s.m_vExposures[3]->m_fGlobalWeight, 1.0f);

    s.CalcGlobalHDRWeights(4);
    EXPECT_EQ(s.m_vExposures[0]->m_fGlobalWeight, 1.0f);
    EXPECT_EQ(s.m_vExposures[1]->m_fGlobalWeight, 1.0f);
    // For a picture equal to the master, mode 4 depends on the distance from mid luminance alone:
    // 0.5 at L = 0.5, rising to 1 at 0 or 1. With L = 0.4, d is 0.2 and the weight about 0.83.
    const float d = 2.0f * std::fabs(0.5f - RV_UI_GetAverageLuminance(scene.data(), kPlainPW, kPlainPH));
    EXPECT_NEAR(s.m_vExposures[2]->m_fGlobalWeight, 0.5f + 0.5f * std::pow(d, 0.25f), 1e-5f);

    // Without working memory the weights stay.
    {
        hdrtest::FailAllocations fail(1);
        // A marker that a finished calculation would overwrite; 0.125 is exact in binary, so it
        // can be compared for equality.
        s.m_vExposures[3]->m_fGlobalWeight = 0.125f;
        s.CalcGlobalHDRWeights(3);
    }
    EXPECT_EQ(s.m_vExposures[3]->m_fGlobalWeight, 0.125f);
}

TEST(ExposureSeriesWeights, CongruenceOfACandidate)
{
    const hdrtest::Image scene = hdrtest::makeTexture(kPlainPW, kPlainPH, 5);
    const qint64 t0 = 1000000;
    // Shots 10 seconds apart: three of them span t0 to t0 + 20.
    auto makeSeries = [&](int count) {
        auto s = std::make_unique<PlainSeries>();
        for (int i = 0; i < count; ++i)
            s->add(makeExposure(0.5f, QStringLiteral("IMG_%1.JPG").arg(i), &scene))->m_iDateTime = t0 + 10 * i;
        return s;
    };
    auto candidateAt = [&](qint64 t, const QString& name = "IMG_9.JPG") {
        std::unique_ptr<CExposure> c(makeExposure(0.5f, name, &scene));
        c->m_iDateTime = t;
        return c;
    };
    auto s = makeSeries(3);
    // A time of -1 means unknown and costs nothing, so this value is the reference for the time
    // penalties below.
    const float unknown = s->CalcCongruence(candidateAt(-1).get());
    ASSERT_GT(unknown, 0.9f);
    EXPECT_EQ(s->CalcCongruence(candidateAt(t0 + 15).get()), unknown);             // inside the span
    // Outside the span the factor is sqrt(1 - distance / 1200 s), counted from the nearer end. 600
    // s after the last shot gives sqrt(0.5), 300 s before the first gives sqrt(0.75).
    EXPECT_FLOAT_EQ(s->CalcCongruence(candidateAt(t0 + 20 + 600).get()), unknown * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(s->CalcCongruence(candidateAt(t0 - 300).get()), unknown * std::sqrt(0.75f));
    EXPECT_EQ(s->CalcCongruence(candidateAt(t0 - 1300).get()), 0.0f);              // beyond 20 minutes
    EXPECT_EQ(s->CalcCongruence(candidateAt(-1, "IMG_9.jpg").get()), 0.0f);        // extension case
    EXPECT_EQ(makeSeries(2)->CalcCongruence(candidateAt(t0 + 5000).get()), unknown);  // no penalty

    std::unique_ptr<CExposure> larger(makeExposure(0.5f, "IMG_9.JPG", &scene));
    // Changed after the buffers were made, so they are still kPlainW wide: only the size
    // comparison may look at this exposure.
    larger->m_uiWidth = kPlainW + 1;
    EXPECT_EQ(s->CalcCongruence(larger.get()), 0.0f);
    PlainSeries empty;
    EXPECT_EQ(empty.CalcCongruence(candidateAt(-1).get()), 0.0f);
    // Built before the allocations fail, so that the failure hits the calculation and not the
    // candidate.
    const auto candidate = candidateAt(-1);
    {
        hdrtest::FailAllocations fail(2);
        EXPECT_EQ(s->CalcCongruence(candidate.get()), 0.0f);
    }
}

TEST(ExposureSeriesNames, MergedFileNames)
{
    struct Case
    {
        QStringList files;
        int maxLength;
        bool lightroom;
        QString expected;
    };
    QStringList nineteen;
    // The first name stays whole and each later one adds "_" and two digits: 8 + 18 x 3 = 62
    // characters.
    QString joined = "IMG_0001";
    for (int i = 1; i <= 19; ++i)
    {
        nineteen << QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
        if (i > 1)
            joined += QStringLiteral("_%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    ASSERT_EQ(joined.size(), 62);
    // Names are sorted, the first is kept whole and the others lose the prefix common to all;
    // equal names leave an empty part, hence "x_". Only the last extension is dropped. Under
    // Lightroom the order is reversed. When the result is longer than the limit, as 62 against 30,
    // the first two and the last part remain.
    const Case cases[] = {
        {{"IMG_0002.JPG", "IMG_0001.JPG", "IMG_0003.JPG"}, 100, false, "IMG_0001_2_3"},
        {{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"}, 100, true, "IMG_0003_2_1"},
        {{"b.tif", "a.tif"}, 100, false, "a_b"},
        {{"x.jpg", "x.jpg"}, 100, false, "x_"},
        {{"Photo.Final.tif"}, 100, false, "Photo.Final"},
        {{"noext", "Noext2"}, 100, false, "noext_Noext2"},
        {nineteen, 100, false, joined},
        {nineteen, 30, false, "IMG_0001_02___19"},
    };
    for (const Case& c : cases)
    {
        g_sMainWindowState.m_bWindowExists = c.lightroom;
        g_sMainWindowState.m_sImportApplication = c.lightroom ? "Lightroom" : "";
        PlainSeries s;
        for (const QString& f : c.files)
            s.add(makeExposure(0.5f, f));
        // Its name would sort first and destroy the common prefix if synthetic exposures were
        // counted.
        s.add(makeExposure(0.5f, "AAA_synthetic.tif"))->m_bSynthetic = true;
        EXPECT_EQ(s.GetMergedFilename(c.maxLength), c.expected);
    }
    // The state is global, so the import application must not stay set for later tests.
    g_sMainWindowState = SMainWindowState();
}

TEST(ExposureSeriesNames, CameraProfileNames)
{
    struct Case
    {
        QString maker, model;
        int iso;
        bool fileSafe;
        QString expected;
    };
    // Maker and model are trimmed, a maker repeated in the model is dropped, and the ISO part
    // appears only above 0. The long names are cut to 20 and 25 characters, which leaves the space
    // at the end. With fileSafe, characters such as "/" and "[" become "_". Without maker and
    // model the ISO value is left out too.
    const Case cases[] = {
        {"NIKON CORPORATION", "NIKON ZQ-41", 100, false, "Nikon ZQ-41 - ISO 100"},
        {"Canon", "Vista 3Q", -1, false, "Canon Vista 3Q"},
        {"  SONY ", "TRX-9Q5", 200, false, "Sony TRX-9Q5 - ISO 200"},
        {"Sony Ericsson Mobile", "Q731x", 0, false, "Sony Q731x"},
        {"", "QX4/QX4S", 0, true, "QX4_QX4S"},
        {"", "", 400, true, "Unknown"},
        {"Some Very Long Maker Name Inc", "Model With A Rather Long Name 1", 0, false,
         "Some Very Long Maker Model With A Rather Long "},
        {"Acme", "X1 [v2]", 50, true, "Acme X1 _v2_ - ISO 50"},
    };
    for (const Case& c : cases)
    {
        PlainSeries s;
        // Put before the master, so that taking the first exposure instead of the flagged one
        // would fail.
        s.add(makeExposure(0.2f));
        CExposure* master = s.add(makeExposure(0.5f));
        master->m_bMaster = true;
        master->m_sCameraMaker = c.maker;
        master->m_sCameraModel = c.model;
        master->m_iISOSpeedRatings = c.iso;
        EXPECT_EQ(s.GetProfileName(c.fileSafe), c.expected) << c.maker.toStdString();
    }
    PlainSeries none;
    none.add(makeExposure(0.5f))->m_sCameraModel = "Vista 3Q";  // not the master
    EXPECT_EQ(none.GetProfileName(true), "Unknown");
}
