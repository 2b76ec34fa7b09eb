/*
 * Checks that a series carries all its exposures along when it is turned, flipped, cropped or
 * given new previews. Exposures with textured pictures and painted manual maps are built in
 * memory, and a series call is judged against copies taken before it, against the same move made
 * on each exposure alone, or against previews rebuilt from the full size. The engine's preview
 * size, its scale mode and the display area are global. A scope object therefore sets them before
 * a series is built, whose preview sizes may derive from them, and restores them at the end.
 */
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/imagepreviewstate.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The engine's preview settings and the display area for a scope.
struct PreviewScope
{
    // The old settings are saved in the initialiser list, before the body overwrites them.
    PreviewScope(float size, int scaleMode)
        : m_size(RV_UI_GetPreviewSize()), m_mode(RV_UI_GetPreviewScaleMode()), m_area(g_sImagePreviewState)
    {
        RV_UI_SetPreviewSize(size);
        RV_UI_SetPreviewScaleMode(scaleMode);
        COptions::getInstance()->m_bPreviewMode = false;
    }
    // Being a destructor, this also runs when a failed assertion leaves the test early, so the
    // global settings can't leak into the next test.
    ~PreviewScope()
    {
        RV_UI_SetPreviewSize(m_size);
        RV_UI_SetPreviewScaleMode(m_mode);
        g_sImagePreviewState = m_area;
        COptions::destroy();
    }
    // The edges are inclusive, hence the minus one: a width of 1010 gives left 5 and right 1014.
    // The offsets of 5 and 7 keep a right or bottom edge from passing for a size. Call it only
    // while a scope object is alive, which puts the area back.
    static void setDisplay(int width, int height)
    {
        g_sImagePreviewState.m_iScrollAreaLeft = 5;
        g_sImagePreviewState.m_iScrollAreaTop = 7;
        g_sImagePreviewState.m_iScrollAreaRight = 5 + width - 1;
        g_sImagePreviewState.m_iScrollAreaBottom = 7 + height - 1;
    }
    // The settings as they were before the scope, not the ones it applies.
    float m_size;
    int m_mode;
    SImagePreviewState m_area;
};

// Copies count values, not bytes. A null pointer gives an empty vector, so an exposure without a
// buffer can still be put in a snapshot and compared.
std::vector<uint16_t> copyOf(const uint16_t* p, size_t count)
{
    return p ? std::vector<uint16_t>(p, p + count) : std::vector<uint16_t>();
}

// Everything of an exposure that the transforms move: sizes, both images and
// both manual maps.
struct Snapshot
{
    // The sizes must stay declared before the vectors: members are initialised in the order of
    // declaration, and the vector lengths are computed from these four.
    unsigned w, h, pw, ph;
    std::vector<uint16_t> image, map, preview, previewMap;

    // Takes deep copies, so the snapshot stays valid after a transform has replaced or freed the
    // buffers of the exposure.
    explicit Snapshot(const CExposure& e)
        : w(e.m_uiWidth), h(e.m_uiHeight), pw(e.m_uiWidthPrev), ph(e.m_uiHeightPrev),
          image(copyOf(e.m_pusBuffer, (size_t)w * h * 3)), map(copyOf(e.m_pusMWeight, (size_t)w * h)),
          preview(copyOf(e.m_pusBufferPrev, (size_t)pw * ph * 3)),
          previewMap(copyOf(e.m_pusMWeightPrev, (size_t)pw * ph))
    {
    }
    // Sizes are compared along with the pixels, since 64 x 48 and 48 x 64 hold the same number of
    // values.
    bool operator==(const Snapshot& o) const
    {
        return w == o.w && h == o.h && pw == o.pw && ph == o.ph && image == o.image && map == o.map &&
               preview == o.preview && previewMap == o.previewMap;
    }
};

// An exposure with textured pictures and manual maps; the preview size is the
// one the engine gives for the full size unless given.
CExposure* makeExposure(unsigned w, unsigned h, uint32_t seed, unsigned previewWidth = 0, unsigned previewHeight = 0)
{
    // Returned as a raw pointer; the series below puts it in its own list of exposures.
    auto* e = new CExposure();
    e->m_uiWidth = w;
    e->m_uiHeight = h;
    // A preview width of zero means that the engine works out both sides, and a height given
    // without a width is then ignored.
    float pw = (float)previewWidth, ph = (float)previewHeight;
    if (previewWidth == 0)
        RV_UI_calcPreviewResolution(&pw, &ph, nullptr, (float)w, (float)h, RV_UI_GetPreviewSize());
    e->m_uiWidthPrev = (unsigned)pw;
    e->m_uiHeightPrev = (unsigned)ph;
    // The four sizes have to be set before this call, which creates the buffers that are filled
    // below.
    EXPECT_TRUE(e->CreateBuffer());
    const hdrtest::Image full = hdrtest::makeTexture((int)w, (int)h, seed);
    // The preview gets a texture of its own instead of a reduced copy of the full picture, so a
    // preview that was kept can be told from one that was rebuilt.
    const hdrtest::Image prev = hdrtest::makeTexture((int)pw, (int)ph, seed + 100);
    std::memcpy(e->m_pusBuffer, full.data(), full.bytes());
    std::memcpy(e->m_pusBufferPrev, prev.data(), prev.bytes());
    // The manual maps are taken from the textures, green for the full size and blue for the
    // preview, so both have a pattern in which a wrong move shows.
    for (size_t i = 0; i < (size_t)w * h; ++i)
        e->m_pusMWeight[i] = full.pixels[i * 3 + 1];
    for (size_t i = 0; i < (size_t)e->m_uiWidthPrev * e->m_uiHeightPrev; ++i)
        e->m_pusMWeightPrev[i] = prev.pixels[i * 3 + 2];
    return e;
}

// A series filled directly through the members of its base class, without loading files. It needs
// at least one exposure, because the first one becomes the master and provides the preview size.
struct TransformSeries : CExposureSeries
{
    TransformSeries(unsigned w, unsigned h, int count, unsigned pw = 0, unsigned ph = 0)
    {
        // Each exposure gets its own seed, so exposures that were mixed up would show in a
        // comparison.
        for (int i = 0; i < count; ++i)
            m_vExposures.append(makeExposure(w, h, 11 + (uint32_t)i, pw, ph));
        // The master is marked twice, by the flag on the exposure and by the pointer in the
        // series, and the two have to agree.
        m_vExposures[0]->m_bMaster = true;
        m_pMaster = m_vExposures[0];
        m_uiWidth = w;
        m_uiHeight = h;
        m_uiWidthPrev = m_vExposures[0]->m_uiWidthPrev;
        m_uiHeightPrev = m_vExposures[0]->m_uiHeightPrev;
    }
    // Kept apart from the constructor because some tests need a series without a merge result. The
    // buffers take the series sizes of this moment, three values per pixel.
    void allocateResults()
    {
        m_pusBuffer = RV_AllocArrayZero<unsigned short>((size_t)m_uiWidth * m_uiHeight * 3);
        m_pusBufferPrev = RV_AllocArrayZero<unsigned short>((size_t)m_uiWidthPrev * m_uiHeightPrev * 3);
    }
    // One snapshot per exposure in series order, so comparing two lists checks the order as well.
    std::vector<Snapshot> snapshots() const
    {
        std::vector<Snapshot> out;
        for (const CExposure* e : m_vExposures)
            out.emplace_back(*e);
        return out;
    }
};

// The preview image and manual preview map that a rebuild from the full size gives.
void expectPreviewRebuiltFromFullSize(const CExposure& e)
{
    // Uses the preview size the exposure has now, so a test has to check that size separately.
    const size_t count = (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev;
    std::vector<uint16_t> preview(count * 3), map(count);
    // The source rectangle is the whole picture, from 0, 0 to the full width and height.
    RV_UI_zoomPreviewPicture(e.m_pusBuffer, preview.data(), (float)e.m_uiWidthPrev, (float)e.m_uiHeightPrev,
                             (float)e.m_uiWidthPrev, (float)e.m_uiWidth, (float)e.m_uiHeight, 0, 0,
                             (float)e.m_uiWidth, (float)e.m_uiHeight);
    // The function takes signed 16-bit maps while the buffers are unsigned; the casts only change
    // the type seen, not the bits.
    RV_UI_zoomPreviewWeightmapInterpolateLowQuantize(
        reinterpret_cast<const int16_t*>(e.m_pusMWeight), reinterpret_cast<int16_t*>(map.data()),
        (float)e.m_uiWidthPrev, (float)e.m_uiHeightPrev, (float)e.m_uiWidthPrev, (float)e.m_uiWidth,
        (float)e.m_uiHeight, 0, 0, (float)e.m_uiWidth, (float)e.m_uiHeight);
    // The values must match exactly, as the same engine functions run on the same input.
    EXPECT_EQ(copyOf(e.m_pusBufferPrev, count * 3), preview);
    EXPECT_EQ(copyOf(e.m_pusMWeightPrev, count), map);
}
}  // namespace

// Two series with the same seeds start out identical. One is moved by the series call and the
// other exposure by exposure, and both must end up the same; whether a single exposure moves its
// pixels correctly is not decided here.
TEST(ExposureSeriesTransforms, EachTransformMovesEveryExposureAndTheSeriesSize)
{
    PreviewScope scope(0.1f, 0);
    struct Case
    {
        const char* name;
        std::function<void(CExposureSeries&)> series;
        std::function<void(CExposure&)> exposure;
        bool swapsSizes;
    };
    const Case cases[] = {
        {"RotateRight", [](CExposureSeries& s) { s.RotateRight(); }, [](CExposure& e) { e.RotateRight(); }, true},
        {"RotateLeft", [](CExposureSeries& s) { s.RotateLeft(); }, [](CExposure& e) { e.RotateLeft(); }, true},
        {"Flip", [](CExposureSeries& s) { s.Flip(); }, [](CExposure& e) { e.Flip(); }, false},
        {"Mirror", [](CExposureSeries& s) { s.Mirror(); }, [](CExposure& e) { e.Mirror(); }, false},
    };
    for (const Case& c : cases)
    {
        // Neither the full size nor the preview is square, so a missing swap of the sides shows in
        // both: after a quarter turn 64 x 48 is 48 x 64, and 32 x 24 is 24 x 32.
        TransformSeries s(64, 48, 3, 32, 24);
        s.allocateResults();
        // The addresses are noted to see that a transform does not reallocate the result buffers.
        const unsigned short* result = s.m_pusBuffer;
        const unsigned short* resultPrev = s.m_pusBufferPrev;
        TransformSeries reference(64, 48, 3, 32, 24);
        for (CExposure* e : reference.m_vExposures)
            c.exposure(*e);

        c.series(s);
        EXPECT_EQ(s.snapshots(), reference.snapshots()) << c.name;
        EXPECT_EQ(s.m_uiWidth, c.swapsSizes ? 48u : 64u) << c.name;
        EXPECT_EQ(s.m_uiHeight, c.swapsSizes ? 64u : 48u) << c.name;
        EXPECT_EQ(s.m_uiWidthPrev, c.swapsSizes ? 24u : 32u) << c.name;
        EXPECT_EQ(s.m_uiHeightPrev, c.swapsSizes ? 32u : 24u) << c.name;
        // The result buffers wait for the next merge.
        EXPECT_EQ(s.m_pusBuffer, result) << c.name;
        EXPECT_EQ(s.m_pusBufferPrev, resultPrev) << c.name;
    }
}

// Checks moves that cancel each other out, which must give back each pixel and size exactly.
TEST(ExposureSeriesTransforms, RoundTripsRestoreSizesAndPictures)
{
    PreviewScope scope(0.1f, 0);
    TransformSeries s(64, 48, 3, 32, 24);
    const std::vector<Snapshot> before = s.snapshots();

    s.RotateRight();
    s.RotateLeft();
    EXPECT_EQ(s.snapshots(), before);
    EXPECT_EQ(s.m_uiWidth, 64u);
    EXPECT_EQ(s.m_uiHeight, 48u);
    EXPECT_EQ(s.m_uiWidthPrev, 32u);
    EXPECT_EQ(s.m_uiHeightPrev, 24u);

    s.Flip();
    // A flip that did nothing would pass the double flip below, so a single one has to show a
    // change first.
    EXPECT_FALSE(s.snapshots() == before);
    s.Flip();
    EXPECT_EQ(s.snapshots(), before);

    // Four quarter turns to the right are the identity too.
    for (int i = 0; i < 4; ++i)
        s.RotateRight();
    EXPECT_EQ(s.snapshots(), before);
}

// The rectangle is left, top, right, bottom, with right and bottom just outside it: 10, 20, 110,
// 220 leaves 100 x 200. The last argument selects whether the previews are rebuilt.
TEST(ExposureSeriesTransforms, CropKeepsOrRebuildsThePreviews)
{
    // A budget of one million pixels is far above 160 x 240 = 38400, so the previews start at full
    // size.
    PreviewScope scope(1.0f, 0);
    for (const bool withPreview : {false, true})
    {
        TransformSeries s(160, 240, 3);
        s.allocateResults();
        const std::vector<Snapshot> before = s.snapshots();

        EXPECT_EQ(s.Resize(10, 20, 110, 220, withPreview), 0);
        EXPECT_EQ(s.m_uiWidth, 100u);
        EXPECT_EQ(s.m_uiHeight, 200u);
        // Below the preview budget the preview has the picture's size.
        EXPECT_EQ(s.m_uiWidthPrev, 100u);
        EXPECT_EQ(s.m_uiHeightPrev, 200u);
        ASSERT_NE(s.m_pusBuffer, nullptr);
        ASSERT_NE(s.m_pusBufferPrev, nullptr);
        // This buffer is static, so it is shared by all exposures and series rather than owned by
        // this one.
        ASSERT_NE(IExposure::sm_pbRGBA, nullptr);

        for (int i = 0; i < s.m_vExposures.size(); ++i)
        {
            const CExposure& e = *s.m_vExposures[i];
            const Snapshot& old = before[(size_t)i];
            ASSERT_EQ(e.m_uiWidth, 100u);
            ASSERT_EQ(e.m_uiHeight, 200u);
            // A pixel x, y of the crop comes from x + 10, y + 20 of the old picture, which is 160
            // wide. Two upper corners and a point in the last row are enough to catch a wrong
            // offset or row length.
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{37, 199}})
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(e.m_pusBuffer[((size_t)y * 100 + x) * 3 + c],
                              old.image[((size_t)(y + 20) * 160 + x + 10) * 3 + c]);
            EXPECT_EQ(e.m_pusMWeight[0], old.map[(size_t)20 * 160 + 10]);
            // The two cases differ only in the preview: either it matches the cropped full
            // picture, or its memory still begins with the old values, although the preview size
            // has changed in both cases.
            if (withPreview)
            {
                expectPreviewRebuiltFromFullSize(e);
            }
            else
            {
                // The old preview picture stays as it was.
                EXPECT_EQ(copyOf(e.m_pusBufferPrev, (size_t)100 * 200 * 3),
                          std::vector<uint16_t>(old.preview.begin(), old.preview.begin() + 100 * 200 * 3));
            }
        }
    }
}

TEST(ExposureSeriesTransforms, UnpaintedManualMapsStayZeroAndGiveTheirMemoryBack)
{
    // A crop that rebuilds the previews, then a quarter turn: the unpainted
    // map is neither moved nor read, so its memory goes back and it and its
    // preview map stay zero; the painted map of the other exposure moves.
    PreviewScope scope(1.0f, 0);
    TransformSeries s(640, 480, 2);
    CExposure* painted = s.m_vExposures[0];
    CExposure* unpainted = s.m_vExposures[1];
    // The length is in bytes, two per map value. Only the full-size map is cleared here; its
    // preview map still holds a texture, which the crop has to replace with zeros.
    std::memset(unpainted->m_pusMWeight, 0, (size_t)640 * 480 * 2);
    // Kept from before the crop to trace one value through both moves. The crop's last row is old
    // row 20 + 440 - 1 = 459 and its first column is 10, and the turn brings that corner to index
    // 0.
    const std::vector<uint16_t> paintedMap = copyOf(painted->m_pusMWeight, (size_t)640 * 480);

    EXPECT_EQ(s.Resize(10, 20, 610, 460, true), 0);
    s.RotateRight();

    // The turn swaps 600 x 440 to 440 x 600, so the number of pixels is the same either way.
    const size_t count = (size_t)600 * 440;
    ASSERT_EQ((size_t)unpainted->m_uiWidth * unpainted->m_uiHeight, count);
    // Measured before the comparison in the next line, because reading the map could bring its
    // pages into memory.
    EXPECT_EQ(hdrtest::residentBytes(unpainted->m_pusMWeight, count * 2), 0u);
    EXPECT_EQ(copyOf(unpainted->m_pusMWeight, count), std::vector<uint16_t>(count, 0));
    const size_t previewCount = (size_t)unpainted->m_uiWidthPrev * unpainted->m_uiHeightPrev;
    EXPECT_EQ(copyOf(unpainted->m_pusMWeightPrev, previewCount), std::vector<uint16_t>(previewCount, 0));
    // Turned right, the top left corner is the crop's bottom left one.
    EXPECT_EQ(painted->m_pusMWeight[0], paintedMap[(size_t)459 * 640 + 10]);
    // The whole map takes twice count in bytes, so this asks for more than half of it to be
    // resident. It also shows that the measurement can report something other than zero.
    EXPECT_GT(hdrtest::residentBytes(painted->m_pusMWeight, count * 2), count);
}

TEST(ExposureSeriesTransforms, CropOutsideTheSeriesChangesNothing)
{
    PreviewScope scope(1.0f, 0);
    // The first four rows cross one edge each, by a single pixel. The next two have no width and
    // no height, and the last has its right edge left of the left one.
    const int rects[][4] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 161, 10}, {0, 0, 10, 241},
                            {10, 10, 10, 20}, {10, 20, 20, 20}, {50, 0, 40, 10}};
    for (const auto& r : rects)
    {
        // A new series for every rectangle, so one wrongly accepted crop can't affect the rows
        // after it.
        TransformSeries s(160, 240, 2);
        const std::vector<Snapshot> before = s.snapshots();
        EXPECT_NE(s.Resize(r[0], r[1], r[2], r[3], true), 0) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
        EXPECT_EQ(s.m_uiWidth, 160u);
        EXPECT_EQ(s.m_uiHeight, 240u);
        EXPECT_EQ(s.snapshots(), before);
    }
    // The whole picture is a valid rectangle.
    TransformSeries s(160, 240, 2);
    // Right and bottom may equal the width and height, since they lie just outside the rectangle;
    // one more, as in the 161 and 241 rows above, is refused.
    EXPECT_EQ(s.Resize(0, 0, 160, 240, false), 0);
    EXPECT_EQ(s.m_uiWidth, 160u);
}

TEST(ExposureSeriesTransforms, RecalcPreviewFollowsTheEnginePreviewSize)
{
    // 640 x 480 is about 0.31 million pixels and below this budget, so each series starts with
    // previews at full size and the lower setting must shrink them.
    PreviewScope scope(1.0f, 0);
    for (const bool withResult : {false, true})
    {
        TransformSeries s(640, 480, 2);
        if (withResult)
            s.allocateResults();
        // Changed only after the series was built; set earlier, the previews would already have
        // the small size and nothing would be tested.
        RV_UI_SetPreviewSize(0.1f);
        s.RecalcPreview();
        float pw = 0, ph = 0;
        RV_UI_calcPreviewResolution(&pw, &ph, nullptr, 640, 480, 0.1f);
        // Makes sure that the new setting really asks for a smaller preview.
        ASSERT_LT(pw, 640.f);
        EXPECT_EQ(s.m_uiWidthPrev, (unsigned)pw);
        EXPECT_EQ(s.m_uiHeightPrev, (unsigned)ph);
        // The preview of the merge result is allocated again only if there was one before.
        EXPECT_EQ(s.m_pusBufferPrev != nullptr, withResult);
        for (const CExposure* e : s.m_vExposures)
        {
            EXPECT_EQ(e->m_uiWidthPrev, (unsigned)pw);
            EXPECT_EQ(e->m_uiHeightPrev, (unsigned)ph);
            ASSERT_NE(e->m_pusBufferPrev, nullptr);
            ASSERT_NE(e->m_pusAWeightPrev, nullptr);
            ASSERT_NE(e->m_pusMWeightPrev, nullptr);
            // The map held a texture before the call, so the zeros show that a fresh one took its
            // place.
            EXPECT_EQ(copyOf(e->m_pusMWeightPrev, (size_t)pw * ph), std::vector<uint16_t>((size_t)pw * ph, 0));
        }
        // Back to the large budget, so the series of the next pass starts with full-size previews
        // again.
        RV_UI_SetPreviewSize(1.0f);
    }
}

// Covers the fitting alone, which is static and needs no series. The size setting is the fitted
// picture in millions of pixels: 999 x 666 gives 0.665. It is held between 0.3 and 2.5.
TEST(ExposureSeriesTransforms, PreviewSizeFittedToTheDisplayArea)
{
    struct Case
    {
        unsigned w, h;
        int aw, ah, mode;
        bool fits;
        int fw, fh;       // fitted picture, -1: not checked
        float megapixels; // expected size setting
        float tolerance;
    };
    // Ten pixels are taken off each side of the area, so 1010 x 760 leaves 1000 x 750. In the
    // second row the halved sides give about 0.17 million pixels, which is raised to 0.3; in the
    // third, about 6 million are cut to 2.5. Rows that end at a limit have no tolerance.
    const Case cases[] = {
        // The loop ends at the first size below 1000 x 750 on both sides.
        {6000, 4000, 1010, 760, 1, true, 999, 666, 0.665f, 0.002f},
        // Scale mode 2 halves both sides: below the lower limit.
        {6000, 4000, 1010, 760, 2, true, 999, 666, 0.3f, 0.0f},
        // A large display reaches the upper limit.
        {6000, 4000, 3010, 2010, 1, true, -1, -1, 2.5f, 0.0f},
        // Portrait picture in a landscape area: the height decides.
        {4000, 6000, 1010, 760, 1, true, -1, 749, 0.374f, 0.002f},
        // A picture already inside the area still takes one step.
        {640, 480, 1010, 760, 1, true, 639, 479, 0.306f, 0.001f},
        {6000, 4000, 150, 760, 1, false, 0, 0, 0, 0},
        {6000, 4000, 1010, 150, 1, false, 0, 0, 0, 0},
        {6000, 4000, 1010, 760, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The starting values of -1 show afterwards whether a refused fit left the size setting
        // untouched.
        float mp = -1;
        int fw = -1, fh = -1;
        const bool fits = CExposureSeries::FitPreviewSizeToDisplay(c.w, c.h, c.aw, c.ah, c.mode, &mp, &fw, &fh);
        ASSERT_EQ(fits, c.fits) << c.w << "x" << c.h << " in " << c.aw << "x" << c.ah << " mode " << c.mode;
        if (!fits)
        {
            EXPECT_EQ(mp, -1.0f);
            continue;
        }
        // Strictly smaller, as the fitting goes on until both sides are below the reduced area.
        EXPECT_LT(fw, c.aw - 10);
        EXPECT_LT(fh, c.ah - 10);
        if (c.fw >= 0)
        {
            EXPECT_EQ(fw, c.fw);
        }
        if (c.fh >= 0)
        {
            EXPECT_EQ(fh, c.fh);
        }
        EXPECT_NEAR(mp, c.megapixels, c.tolerance) << c.w << "x" << c.h << " mode " << c.mode;
    }
}

TEST(ExposureSeriesTransforms, PreviewSeriesRebuildsPreviewsForTheDisplay)
{
    PreviewScope scope(0.1f, 1);
    TransformSeries s(640, 480, 3);
    // The master is exposure 0, so the source and the target of the computation expected below are
    // different exposures.
    CExposure* synthetic = s.m_vExposures[2];
    synthetic->m_bSynthetic = true;
    synthetic->m_fExposureValue = 0.8f;
    const unsigned oldPw = s.m_uiWidthPrev;
    ASSERT_LT(oldPw, 640u);

    // Set after the series was built with the small setting, so its previews no longer suit the
    // display and have to grow.
    PreviewScope::setDisplay(1010, 760);
    // The kernels are run as well as recorded, so the synthetic exposure gets a new full-size
    // picture from which its preview can be made.
    hdrtest::KernelRecorder recorder(hdrtest::KernelRecorder::eRecordAndRun);
    s.RecalcPreviewSeries();

    // 639 x 479 fits the display: 0.306 million pixels.
    EXPECT_NEAR(RV_UI_GetPreviewSize(), 639.f * 479.f / 1e6f, 1e-5f);
    float pw = 0, ph = 0;
    RV_UI_calcPreviewResolution(&pw, &ph, nullptr, 640, 480, RV_UI_GetPreviewSize());
    EXPECT_EQ(s.m_uiWidthPrev, (unsigned)pw);
    EXPECT_EQ(s.m_uiHeightPrev, (unsigned)ph);
    EXPECT_GT(s.m_uiWidthPrev, oldPw);

    // The synthetic exposure was computed from the master as shot first.
    ASSERT_EQ(recorder.calls().size(), 1u);
    const hdrtest::KernelCall& call = recorder.calls()[0];
    EXPECT_EQ(call.kernel, "RV_calcPixelReExposePicture");
    EXPECT_EQ(call.source, s.m_vExposures[0]->m_pusBuffer);
    EXPECT_EQ(call.destination, synthetic->m_pusBuffer);
    EXPECT_EQ(call.width, 640u);
    EXPECT_EQ(call.height, 480u);
    EXPECT_EQ(call.category, -1);
    EXPECT_EQ(call.params.p[0][0], 0.5f);
    // The exposure value set on the synthetic exposure above reaches the kernel unchanged.
    EXPECT_EQ(call.params.p[1][0], 0.8f);

    // This also checks the order for the synthetic exposure: a preview made before its full-size
    // picture was computed would not match that picture.
    for (const CExposure* e : s.m_vExposures)
    {
        ASSERT_EQ(e->m_uiWidthPrev, (unsigned)pw);
        ASSERT_EQ(e->m_uiHeightPrev, (unsigned)ph);
        expectPreviewRebuiltFromFullSize(*e);
    }

    // Nothing changed since: a second call rebuilds nothing.
    const unsigned short* preview = s.m_vExposures[1]->m_pusBufferPrev;
    // Without clearing, the call from the first run would still be in the list.
    recorder.clear();
    s.RecalcPreviewSeries();
    EXPECT_EQ(s.m_vExposures[1]->m_pusBufferPrev, preview);
    EXPECT_TRUE(recorder.calls().empty());
}

TEST(ExposureSeriesTransforms, PreviewSeriesWithoutFittingKeepsTheSizeSetting)
{
    struct Case
    {
        int aw, ah, mode;
    };
    // Three reasons for not fitting: both sides of the area too small, only the height too small,
    // and scale mode 0.
    const Case cases[] = {{150, 150, 1}, {1010, 150, 1}, {1010, 760, 0}};
    for (const Case& c : cases)
    {
        // The previews already match the setting: nothing is rebuilt.
        {
            // The scope comes before the series, whose preview size is derived from the setting,
            // and its end restores the setting before the second block begins.
            PreviewScope scope(0.1f, c.mode);
            PreviewScope::setDisplay(c.aw, c.ah);
            TransformSeries s(640, 480, 2);
            const std::vector<Snapshot> before = s.snapshots();
            // The address is compared as well as the content, because a rebuild could produce the
            // same size in a new buffer.
            const unsigned short* preview = s.m_vExposures[0]->m_pusBufferPrev;
            s.RecalcPreviewSeries();
            EXPECT_EQ(RV_UI_GetPreviewSize(), 0.1f);
            EXPECT_EQ(s.m_vExposures[0]->m_pusBufferPrev, preview);
            EXPECT_EQ(s.snapshots(), before);
        }
        // The setting changed since the previews were made: they are rebuilt at it.
        {
            PreviewScope scope(0.1f, c.mode);
            PreviewScope::setDisplay(c.aw, c.ah);
            TransformSeries s(640, 480, 2);
            // Set after the previews were made, so they no longer match. The series has to notice
            // this by itself, as no fitting takes place.
            RV_UI_SetPreviewSize(0.2f);
            s.RecalcPreviewSeries();
            EXPECT_EQ(RV_UI_GetPreviewSize(), 0.2f);
            float pw = 0, ph = 0;
            RV_UI_calcPreviewResolution(&pw, &ph, nullptr, 640, 480, 0.2f);
            EXPECT_EQ(s.m_uiWidthPrev, (unsigned)pw);
            for (const CExposure* e : s.m_vExposures)
            {
                ASSERT_EQ(e->m_uiWidthPrev, (unsigned)pw);
                expectPreviewRebuiltFromFullSize(*e);
            }
        }
    }
}

TEST(ExposureSeriesTransforms, PreviewSeriesDoesNothingWithoutAFullSizeImage)
{
    // Display and mode are those under which 640 x 480 would be fitted and the setting raised to
    // about 0.306, so an unchanged 0.1 below shows that the call stopped before that.
    PreviewScope scope(0.1f, 1);
    PreviewScope::setDisplay(1010, 760);
    TransformSeries s(640, 480, 3);
    // One exposure of three without its picture is enough to stop the whole call. The pointer is
    // cleared straight after the release, since the snapshot and the series would otherwise still
    // use it.
    RV_Free(s.m_vExposures[1]->m_pusBuffer);
    s.m_vExposures[1]->m_pusBuffer = nullptr;
    // Taken after the picture was removed, so both snapshots have an empty image for this exposure
    // and can be equal.
    const std::vector<Snapshot> before = s.snapshots();
    const unsigned pw = s.m_uiWidthPrev;

    hdrtest::KernelRecorder recorder;
    s.RecalcPreviewSeries();
    EXPECT_EQ(RV_UI_GetPreviewSize(), 0.1f);
    EXPECT_EQ(s.m_uiWidthPrev, pw);
    EXPECT_EQ(s.snapshots(), before);
    EXPECT_TRUE(recorder.calls().empty());

    // An empty series has nothing to fit either.
    CExposureSeries empty;
    empty.RecalcPreviewSeries();
    EXPECT_EQ(RV_UI_GetPreviewSize(), 0.1f);
}
