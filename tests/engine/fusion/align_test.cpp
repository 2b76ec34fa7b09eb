// Alignment searches: shift, rotation, zoom and mesh, their result codes and
// concurrent jobs.
#include "engine/RV_engine.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/fusion/RV_alignmesh.h"
#include "tests/support/harness.h"

#include <QDir>

#include <cmath>
#include <cstring>
#include <thread>

using hdrtest::Image;

namespace
{
// Imitates another exposure of the same scene: the curve keeps the order of the values and leaves
// 0 and 65535 in place, so the structure stays while the brightness changes. Exponents below 1
// brighten: with 0.6 a quarter of the range becomes about 0.435 of it. For a positive exponent the
// rounded result fits 16 bits.
Image gammaOf(const Image& src, double gamma)
{
    Image out = src;
    for (auto& v : out.pixels)
        v = (uint16_t)std::lround(std::pow(v / 65535.0, gamma) * 65535.0);
    return out;
}

// Prepares the reference side once, one byte per pixel, for the searches to share. The exposure's
// own bitmap is not passed to them; they get only its pixels. Smoothing has to follow the
// conversion, as it works on the converted bytes.
std::vector<uint8_t> referenceBitmapOf(const Image& img)
{
    std::vector<uint8_t> bitmap((size_t)img.width * img.height), scratch(bitmap.size());
    RV_convertToMTB(img.data(), bitmap.data(), img.width, img.height, nullptr, nullptr, nullptr);
    // The scratch buffer has the size of the bitmap and is dropped afterwards; what the callers
    // get is the content of the bitmap buffer after this call.
    RV_smoothMTB(2, img.width, img.height, bitmap.data(), scratch.data());
    return bitmap;
}

// Mean absolute difference of two images over a rectangle.
double meanDifference(const Image& a, const Image& b, int x0, int y0, int x1, int y1)
{
    // x1 and y1 are exclusive, and n counts channel samples rather than pixels, so a 10 x 10
    // rectangle divides by 300. An empty rectangle gives 0 instead of a division by zero.
    double sum = 0;
    long long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c, ++n)
                sum += std::abs((int)a.at(x, y, c) - (int)b.at(x, y, c));
    return n ? sum / n : 0.0;
}

// The values run from 0 without gaps, and the tests rely on it: they loop from kShift to kFineMesh
// and use the value as index into the names of kindName() and into Case::expected. A new kind has
// to be added in all these places in the same order.
enum EKind
{
    kShift,
    kRotate,
    kZoom,
    kMesh,
    kFineMesh
};

// The start values are marks for "not written". Tests compare with -7 and -100 to prove that a
// search returned before it touched a score or an edge, so they must stay values that no search
// would report.
struct Outcome
{
    int result = 99;
    float before = -7.0f, after = -7.0f;
    int left = -100, top = -100, right = -100, bottom = -100;
};

// One entry for the five searches, which align the image in place. Arguments that a kind has no
// use for are dropped silently: the shift takes no interpolation, and the radius reaches only the
// shift and the coarse mesh.
Outcome run(EKind kind, Image& img, const Image& reference, const uint8_t* referenceBitmap,
            void* workspace = nullptr, int interpolation = 1, float radius = 1.0f)
{
    Outcome o;
    // An image of zero width is passed as a null pointer. This is how
    // MissingBuffersAndFailedAllocations leaves out a buffer without a second set of calls.
    const uint16_t* ref = reference.width ? reference.data() : nullptr;
    uint16_t* data = img.width ? img.data() : nullptr;
    switch (kind)
    {
    case kShift:
        o.result = RV_UI_buildAlignmentScroll(workspace, ref, data, img.width, img.height, &o.before,
                                              &o.after, &o.left, &o.top, &o.right, &o.bottom,
                                              referenceBitmap, 1.0f, radius);
        break;
    case kRotate:
        o.result = RV_UI_buildAlignmentRotate(1, workspace, ref, data, img.width, img.height,
                                              interpolation, &o.before, &o.after, &o.left, &o.top,
                                              &o.right, &o.bottom, referenceBitmap, 1.0f, 0.1f, 0.9f);
        break;
    case kZoom:
        o.result = RV_UI_buildAlignmentZoom(1, workspace, ref, data, img.width, img.height,
                                            interpolation, &o.before, &o.after, &o.left, &o.top,
                                            &o.right, &o.bottom, referenceBitmap, 1.0f, 0.1f, 0.9f);
        break;
    // The two mesh calls have no parameters for a valid rectangle, so left, top, right and bottom
    // keep their -100.
    case kMesh:
        o.result = RV_UI_buildAlignmentDetail(workspace, ref, data, img.width, img.height,
                                              interpolation, 64, &o.before, &o.after,
                                              referenceBitmap, 1.0f, radius, 0.9f);
        break;
    case kFineMesh:
        o.result = RV_UI_buildAlignmentMicroDetail(workspace, ref, data, img.width, img.height,
                                                   interpolation, &o.before, &o.after,
                                                   referenceBitmap);
        break;
    }
    return o;
}

const char* kindName(EKind k)
{
    static const char* names[] = {"shift", "rotate", "zoom", "mesh", "fine mesh"};
    return names[k];
}

class AlignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            // The inner braces release the lock before the zoom table is calculated, so the lock
            // covers only the tuning values.
            const RV_EngineRunLock lock;  // the tuning values belong to the running calculation
            RV_UI_SetAlignQualityValues(1);
        }
        RV_UI_CalcZoomTable(1);
    }
    // As a member it is constructed before SetUp() and destroyed after the test body, so reference
    // bitmaps and searches of one test work under the same luminance weights.
    hdrtest::LuminanceWeights m_weights{0.2125f, 0.7154f, 0.0721f};
};
}  // namespace

TEST_F(AlignTest, ShiftSearchFindsAKnownOffsetExactly)
{
    const int w = 400, h = 300;
    const Image reference = hdrtest::makeTexture(w, h, 3);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    // The search moves pixels but does not change their tone, so a perfect result equals the
    // unshifted reference with the exposure's gamma, not the reference itself.
    const Image expected = gammaOf(reference, 0.6);
    struct Case
    {
        int dx, dy;  // where the exposure's content matches the reference
    };
    // (35, 0) lies on the edge of the range: (400 + 300) / 2 x 0.1.
    const Case cases[] = {{3, -2}, {-7, 5}, {0, 4}, {35, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Image img = gammaOf(hdrtest::shifted(reference, c.dx, c.dy), 0.6);
        const Outcome o = run(kShift, img, reference, refBitmap.data());
        ASSERT_EQ(o.result, RV_OK);
        // The rectangle is where the original frame lies after moving back, not yet clipped to the
        // image. For (3, -2) it is left -3, top 2, right 397, bottom 302, and clipping leaves
        // columns 0 to 396 and rows 2 to 299.
        EXPECT_EQ(o.left, -c.dx);
        EXPECT_EQ(o.top, -c.dy);
        EXPECT_EQ(o.right, w - c.dx);
        EXPECT_EQ(o.bottom, h - c.dy);
        EXPECT_GT(o.after, o.before + 0.1f);
        // Inside the valid rectangle the content is moved back pixel for pixel.
        const int x0 = std::max(0, o.left), y0 = std::max(0, o.top);
        const int x1 = std::min(w, o.right), y1 = std::min(h, o.bottom);
        for (int y = y0; y < y1; ++y)
        {
            // The index counts 16-bit samples, three per pixel, while memcmp counts bytes, six per
            // pixel. The comparison covers only the clipped columns, as the rest holds repeated
            // edge pixels.
            const size_t at = ((size_t)y * w + x0) * 3;
            ASSERT_EQ(0, std::memcmp(img.data() + at, expected.data() + at, (size_t)(x1 - x0) * 6)) << y;
        }
        // Edge pixels repeat outside it.
        if (o.left < 0)
        {
            // With dx = 35 the valid part ends at x1 = 365, so column 399 must show the same value
            // as column 364.
            EXPECT_EQ(img.at(w - 1, h / 2), img.at(x1 - 1, h / 2));
        }

        // A caller workspace gives the same result.
        Image again = gammaOf(hdrtest::shifted(reference, c.dx, c.dy), 0.6);
        // Eight bytes per pixel, 960000 here. Without a workspace the search has to find its own
        // memory, and the pixels must not depend on which of the two it used.
        std::vector<uint8_t> workspace((size_t)w * h * 8);
        const Outcome ow = run(kShift, again, reference, refBitmap.data(), workspace.data());
        EXPECT_EQ(ow.result, RV_OK);
        EXPECT_EQ(again.pixels, img.pixels);
    }
}

TEST_F(AlignTest, ResultCodesLeaveTheImageUntouched)
{
    const int w = 160, h = 120;
    const Image reference = hdrtest::makeTexture(w, h, 8);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    // In place, with a small patch of other content: no transformation does
    // better than none.
    Image aligned = reference;
    const Image other = hdrtest::makeTexture(w, h, 31);
    // The patch covers 32 x 24 = 768 of 19200 pixels, 4 percent. That is enough to get past the -4
    // of an identical picture, yet the remaining 96 percent still match best without a movement.
    for (int y = 40; y < 64; ++y)
        for (int x = 60; x < 92; ++x)
            for (int c = 0; c < 3; ++c)
                aligned.at(x, y, c) = other.at(x, y, c);

    struct Case
    {
        const char* name;
        Image image;
        // Indexed by the EKind value, so the columns must keep the order of the enum.
        int expected[5];  // shift, rotate, zoom, mesh, fine mesh
    };
    // The checks below tie the codes to stages: -4 goes with a starting score of at least 0.99, -3
    // and -4 leave the final score unwritten, and -5 is the only one of the three for which that
    // score may have been set.
    const Case cases[] = {
        {"identical", reference, {-4, -4, -4, -4, -4}},
        {"black", hdrtest::makeConstant(w, h, 0, 0, 0), {-3, -3, -3, -3, -3}},
        {"white", hdrtest::makeConstant(w, h, 65535, 65535, 65535), {-3, -3, -3, -3, -3}},
        // Flat grey: only the shift search refuses coinciding thresholds; the
        // others find nothing that changes its bitmap.
        {"zero range", hdrtest::makeConstant(w, h, 20000, 20000, 20000), {-3, -5, -5, -5, -5}},
        {"aligned", aligned, {-5, -5, -5, -5, -5}},
    };
    for (const Case& c : cases)
        for (int k = kShift; k <= kFineMesh; ++k)
        {
            SCOPED_TRACE(std::string(c.name) + " " + kindName((EKind)k));
            // A fresh copy for every search, so that a search that did change its pixels could not
            // spoil the input of the next one.
            Image img = c.image;
            const Outcome o = run((EKind)k, img, reference, refBitmap.data());
            EXPECT_EQ(o.result, c.expected[k]);
            EXPECT_EQ(img.pixels, c.image.pixels);
            if (c.expected[k] == -4)
            {
                EXPECT_GE(o.before, 0.99f);
            }
            if (k == kShift)
            {
                // The shift search resets the rectangle before any test.
                EXPECT_EQ(o.left, 0);
                EXPECT_EQ(o.top, 0);
                EXPECT_EQ(o.right, w);
                EXPECT_EQ(o.bottom, h);
            }
            else if (k != kMesh && k != kFineMesh)
            {
                // For these codes rotation and zoom leave the caller's rectangle alone, unlike the
                // shift. A caller that runs them must not read the edges unless the search
                // succeeded.
                EXPECT_EQ(o.left, -100);
            }
            // Nothing is warped before these results.
            if (c.expected[k] != -5)
            {
                EXPECT_EQ(o.after, -7.0f);
            }
        }
}

TEST_F(AlignTest, MissingBuffersAndFailedAllocations)
{
    const int w = 96, h = 64;
    const Image reference = hdrtest::makeTexture(w, h, 4);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    const Image source = hdrtest::shifted(reference, 2, 1);
    for (int k = kShift; k <= kFineMesh; ++k)
    {
        SCOPED_TRACE(kindName((EKind)k));
        Image img = source;
        Image none;
        EXPECT_EQ(run((EKind)k, none, reference, refBitmap.data()).result, RV_ERR_NOBUFFER);
        EXPECT_EQ(run((EKind)k, img, none, refBitmap.data()).result, RV_ERR_NOBUFFER);
        // A missing bitmap is reported as a lack of memory, not as a missing buffer like the two
        // images above. Callers that tell the codes apart have to know this.
        EXPECT_EQ(run((EKind)k, img, reference, nullptr).result, RV_ERR_NOMEM);
        {
            // No workspace is passed here, so the search depends on an allocation. The inner scope
            // ends the failure mode before the next kind runs.
            hdrtest::FailAllocations fail(0);
            EXPECT_EQ(run((EKind)k, img, reference, refBitmap.data()).result, RV_ERR_NOMEM);
        }
        // The same image went through the refused calls without being restored in between, so this
        // one comparison covers them together.
        EXPECT_EQ(img.pixels, source.pixels);
    }
    // Required out-pointers.
    Image img = source;
    // Exactly one out-pointer is null in each call, the score before the shift and then the left
    // edge of the rotation. The other arguments are valid, so the null alone decides the code.
    int l, t, r, b;
    float after;
    EXPECT_EQ(RV_UI_buildAlignmentScroll(nullptr, reference.data(), img.data(), w, h, nullptr, &after,
                                         &l, &t, &r, &b, refBitmap.data(), 1.0f, 1.0f),
              RV_ERR_NOBUFFER);
    float before;
    EXPECT_EQ(RV_UI_buildAlignmentRotate(1, nullptr, reference.data(), img.data(), w, h, 1, &before,
                                         &after, nullptr, &t, &r, &b, refBitmap.data(), 1, 0.1f, 0.9f),
              RV_ERR_NOBUFFER);
}

TEST_F(AlignTest, CandidateScores)
{
    const int w = 200, h = 150;
    const std::vector<uint8_t> bitmap = referenceBitmapOf(hdrtest::makeTexture(w, h, 2));
    // Work tables for the scorers: floats for the rotation and 32-bit integers for the zoom. They
    // are allocated here by the caller, and the 200 columns of this image stay far below their
    // length.
    std::vector<float> rotateTable(2 * 30000);
    std::vector<int32_t> zoomTable(30000);
    // The identity agrees everywhere.
    EXPECT_FLOAT_EQ(RV_buildAlignmentRotateSingle(rotateTable.data(), bitmap.data(), bitmap.data(), w,
                                                  h, 0.0f, w / 2.0f, h / 2.0f, 0.0f),
                    1.0f);
    EXPECT_FLOAT_EQ(RV_buildAlignmentZoomSingle(zoomTable.data(), bitmap.data(), bitmap.data(), w, h,
                                                1.0f, w / 2.0f, h / 2.0f, 0.0f),
                    1.0f);
    // Without a column table (very wide images) the score is the same.
    for (float angle : {0.01f, -0.03f, 0.08f})
        EXPECT_EQ(RV_buildAlignmentRotateSingle(rotateTable.data(), bitmap.data(), bitmap.data(), w, h,
                                                angle, 60.0f, 100.0f, 0.0f),
                  RV_buildAlignmentRotateSingle(nullptr, bitmap.data(), bitmap.data(), w, h, angle,
                                                60.0f, 100.0f, 0.0f));
    // A rotation counts samples that leave the image as mismatches; a zoom
    // out of the image divides only by the samples inside.
    const float turned = RV_buildAlignmentRotateSingle(rotateTable.data(), bitmap.data(), bitmap.data(),
                                                       w, h, 0.2f, w / 2.0f, h / 2.0f, 0.0f);
    EXPECT_LT(turned, 0.9f);
    // With the same value everywhere, samples inside the picture cannot disagree, so a lower score
    // can come only from samples that fall outside. At scale 1.5 only about 1 / 1.5^2, 44 percent,
    // lie inside, yet the zoom must still score 1.
    const std::vector<uint8_t> flat((size_t)w * h, 3);
    EXPECT_FLOAT_EQ(RV_buildAlignmentZoomSingle(zoomTable.data(), flat.data(), flat.data(), w, h, 1.5f,
                                                w / 2.0f, h / 2.0f, 0.0f),
                    1.0f);
    // The same flat bitmap loses score when turned, because the corners that swing out of the
    // picture count against it. This is the difference between the two ways of dividing.
    EXPECT_LT(RV_buildAlignmentRotateSingle(rotateTable.data(), flat.data(), flat.data(), w, h, 0.2f,
                                            w / 2.0f, h / 2.0f, 0.0f),
              0.95f);
}

// The scores of the sample runs (the vector paths, on every target the
// processor runs) against one sample at a time (the WideLanesMode setting
// off), on bitmaps with marked samples, for turns and zooms whose samples
// reach the last bytes of both bitmaps and leave the picture on every side.
TEST_F(AlignTest, SampleBatchesScoreLikeOneSampleAtATime)
{
    // Odd sizes that are no multiple of a vector width: a row of 203 samples is 12 runs of 16 and
    // a rest of 11, so full runs and remainders both occur.
    const int w = 203, h = 151;
    std::vector<uint8_t> reference = referenceBitmapOf(hdrtest::makeTexture(w, h, 5));
    std::vector<uint8_t> exposure = referenceBitmapOf(gammaOf(hdrtest::makeTexture(w, h, 6), 1.2));
    // Because 203 = 7 x 29, the marks fall in the same 29 columns of every row. A step of 7 has no
    // common factor with 8 or 16, so the marks move through the positions of successive vector
    // runs.
    for (size_t i = 0; i < exposure.size(); i += 7)
        exposure[i] = RV_MTB_EXCLUDED;
    // The loop does not reach the last byte, as index 30652 is no multiple of 7, so it is marked
    // separately.
    exposure.back() = RV_MTB_EXCLUDED;
    // The reference's last byte equals the exposure's last but one. A path that reads one byte too
    // early at the end would count a match where the correct byte is an excluded one, and its
    // score would differ.
    reference.back() = exposure[exposure.size() - 2];
    std::vector<float> rotateTable(2 * 30000);
    std::vector<int32_t> zoomTable(30000);
    // Nine pivots with four angles and four scales, two bounds for each, give 144 scores in a
    // fixed order, so two runs can be compared as whole vectors.
    auto scores = [&] {
        std::vector<float> out;
        for (const float pivotX : {0.0f, w / 2.0f, (float)w})
            for (const float pivotY : {0.0f, h / 2.0f, (float)h})
            {
                for (const float angle : {0.0f, 0.004f, -0.02f, 0.3f})
                    for (const float bound : {0.0f, 0.6f})
                        out.push_back(RV_buildAlignmentRotateSingle(rotateTable.data(), reference.data(),
                                                                    exposure.data(), w, h, angle, pivotX, pivotY,
                                                                    bound));
                for (const float scale : {1.0f, 0.99f, 1.013f, 1.4f})
                    for (const float bound : {0.0f, 0.6f})
                        out.push_back(RV_buildAlignmentZoomSingle(zoomTable.data(), reference.data(),
                                                                  exposure.data(), w, h, scale, pivotX, pivotY,
                                                                  bound));
            }
        return out;
    };
    // Whole searches, which read the reference's samples once per search.
    const Image texture = hdrtest::makeTexture(w, h, 5);
    const std::vector<uint8_t> textureBitmap = referenceBitmapOf(texture);
    // The single scores could agree while a search prepares its samples differently, so complete
    // rotation and zoom searches are compared by their final pixels too.
    auto searches = [&] {
        std::vector<Image> out;
        for (const EKind kind : {kRotate, kZoom})
        {
            Image img = gammaOf(hdrtest::rotatedZoomed(texture, kind == kRotate ? 0.02f : 0.0f,
                                                       kind == kZoom ? 1.03f : 1.0f),
                                1.1);
            const Outcome o = run(kind, img, texture, textureBitmap.data());
            EXPECT_EQ(o.result, RV_OK) << kindName(kind);
            out.push_back(img);
        }
        return out;
    };
    std::vector<float> single;
    std::vector<Image> singleSearches;
    {
        // The scope ends the one-at-a-time setting before the vector targets run. Without it both
        // sides would use the same path and the comparison would prove nothing.
        const hdrtest::WideLanesMode off(0);
        single = scores();
        singleSearches = searches();
    }
    hdrtest::forEachVectorTarget([&](const char*) {
        // Exact equality of floats, without tolerance: a vector path must arrive at the same score
        // bit for bit, since a tiny difference could make a search pick another candidate.
        EXPECT_EQ(scores(), single);
        const std::vector<Image> wideSearches = searches();
        for (size_t i = 0; i < wideSearches.size(); ++i)
            EXPECT_TRUE(wideSearches[i].pixels == singleSearches[i].pixels) << i;
    });
}

TEST_F(AlignTest, RotationSearchFindsAKnownSmallRotation)
{
    const int w = 400, h = 300;
    const Image reference = hdrtest::makeTexture(w, h, 12);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    const Image expected = gammaOf(reference, 0.7);
    // 1.25 degrees is the fifth of the ten quadratic steps up to 5 degrees.
    const double angle = 1.25 * M_PI / 180.0;
    for (int interpolation : {0, 1})
    {
        SCOPED_TRACE(interpolation);
        // Rebuilt for each interpolation, because the search overwrites its image. This copy stays
        // as the "before" side of the comparison at the end.
        const Image source = gammaOf(hdrtest::rotatedZoomed(reference, (float)angle, 1.0f), 0.7);
        Image img = source;
        const Outcome o = run(kRotate, img, reference, refBitmap.data(), nullptr, interpolation);
        ASSERT_EQ(o.result, RV_OK);
        EXPECT_GT(o.after, o.before + 0.1f);
        // The rectangle follows the corners rotated about the centre.
        auto corner = [&](double x, double y, double& ox, double& oy) {
            const double dx = x - w / 2.0, dy = y - h / 2.0;
            ox = w / 2.0 + dx * std::cos(angle) - dy * std::sin(angle);
            oy = h / 2.0 + dx * std::sin(angle) + dy * std::cos(angle);
        };
        // The result is the upright rectangle inside the turned frame, so each side takes the
        // inner one of its two corners. On the left these lie at x = 3.3 and -3.2, which gives 3;
        // the other sides come out as right 396, top 4 and bottom 295. One pixel of tolerance
        // allows for another rounding.
        double x00, y00, x10, y10, x01, y01, x11, y11;
        corner(0, 0, x00, y00);
        corner(w, 0, x10, y10);
        corner(0, h, x01, y01);
        corner(w, h, x11, y11);
        EXPECT_NEAR(o.left, std::max(0, (int)std::max(x00, x01)), 1);
        EXPECT_NEAR(o.right, std::min(w, (int)std::min(x10, x11)), 1);
        EXPECT_NEAR(o.top, std::max(0, (int)std::max(y00, y10)), 1);
        EXPECT_NEAR(o.bottom, std::min(h, (int)std::min(y01, y11)), 1);
        // The content is turned back.
        const double before = meanDifference(source, expected, 20, 20, w - 20, h - 20);
        // The margin of 20 pixels keeps clear of the border, where the turned picture has no
        // content of its own. Turning there and back resamples twice, so the test asks for half
        // the difference and not for equality.
        const double afterDiff = meanDifference(img, expected, 20, 20, w - 20, h - 20);
        EXPECT_LT(afterDiff, before * 0.5);
    }
}

TEST_F(AlignTest, ZoomSearchFindsAKnownSmallZoom)
{
    const int w = 400, h = 320;
    const Image reference = hdrtest::makeTexture(w, h, 17);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    const Image expected = gammaOf(reference, 0.7);
    // 1.0325 = coarse step 1.03 plus ten fine steps of 0.1 / 20^2.
    const float zoom = 1.0325f;
    for (int interpolation : {0, 1})
    {
        SCOPED_TRACE(interpolation);
        const Image source = gammaOf(hdrtest::rotatedZoomed(reference, 0.0f, zoom), 0.7);
        Image img = source;
        const Outcome o = run(kZoom, img, reference, refBitmap.data(), nullptr, interpolation);
        ASSERT_EQ(o.result, RV_OK);
        // Source rectangle x0 = 200 - 200 s, x1 = 200 + 200 s, y0 = 160 - 160 s ...
        EXPECT_EQ(o.left, 6);
        // The margins, 6 of 200 and 5 of 160 pixels from the centre, are both about 3 percent, as
        // one scale serves both axes. Unlike the rotation test, this one allows no rounding
        // difference.
        EXPECT_EQ(o.right, w - 6);
        EXPECT_EQ(o.top, 5);
        EXPECT_EQ(o.bottom, h - 5);
        const double before = meanDifference(source, expected, 20, 20, w - 20, h - 20);
        const double afterDiff = meanDifference(img, expected, 20, 20, w - 20, h - 20);
        EXPECT_LT(afterDiff, before * 0.5);
    }
}

TEST(MeshAlignment, GridAndPatternSizes)
{
    struct Case
    {
        int width, height, gridSize;
        float quality, radius, matchShare;
        RV_MeshParams expected;
    };
    // The expected grid counts fit the mean side divided by the grid size, cut to a whole number
    // and held between 2 and 101: 3500 / 64 gives 54, 560 / 64 gives 8, 90 / 64 gives 1 and is
    // raised, 3500 / 10 gives 350 and is lowered. The match share is held between 0.8 and
    // 0.9999999.
    const Case cases[] = {
        // The mesh kind on 4000 x 3000: 54 x 54 points.
        {4000, 3000, 64, 0.5f, 1.0f, 0.9f, {54, 39, 37, 0.9f}},
        // The fine kind: the largest grid, pattern radius 10, 4 pixels.
        {4000, 3000, 10, 0.0f, 0.0f, 0.9f, {101, 4, 10, 0.9f}},
        // A small image gets the smallest grid; shares and patterns are limited.
        {100, 80, 64, 1.0f, 0.2f, 0.5f, {2, 4, 64, 0.8f}},
        {640, 480, 64, 0.2f, 1.0f, 1.5f, {8, 9, 20, 0.9999999f}},
    };
    for (const Case& c : cases)
    {
        const RV_MeshParams p =
            RV_MeshParameters(c.width, c.height, c.gridSize, c.quality, c.radius, c.matchShare);
        EXPECT_EQ(p.gridCount, c.expected.gridCount);
        EXPECT_EQ(p.maxDisplacement, c.expected.maxDisplacement);
        EXPECT_EQ(p.patternRadius, c.expected.patternRadius);
        EXPECT_FLOAT_EQ(p.matchShare, c.expected.matchShare);
    }

    // Four points make three cells, and the first index is the row. The inner rows are spaced by
    // the full height, 200 / 3 = 66.67, so lowering the last row to 199 makes only the bottom
    // cells shorter.
    RV_Mesh mesh;
    RV_MeshInitGrid(mesh, 300, 200, 4);
    EXPECT_FLOAT_EQ(mesh.x[0][3], 300.0f);  // the last column lies outside the image
    EXPECT_FLOAT_EQ(mesh.y[3][0], 199.0f);  // the last row is lowered into it
    EXPECT_FLOAT_EQ(mesh.y[1][2], 200.0f / 3.0f);
}

TEST(MeshAlignment, SmoothingKeepsItsShareOfADisplacement)
{
    RV_Mesh regular, displaced, copy;
    RV_MeshInitGrid(regular, 500, 500, 5);
    displaced = regular;
    // The middle of the 5 x 5 grid is chosen because its eight neighbours are all inner points, so
    // the weights can be seen without an effect of the border.
    displaced.x[2][2] += 10.0f;
    displaced.y[2][2] -= 20.0f;
    // The second mesh is smoothed in place, relative to the regular one; the third only provides
    // room for a copy.
    RV_MeshSmooth(regular, displaced, copy);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
        {
            // The weights are 8 for the point, 2 for each of its four direct neighbours and 1 for
            // each of the four diagonal ones, 20 together. The 10 in x therefore becomes 4, 1 and
            // 0.5, and the -20 in y becomes -8, -2 and -1. The outer ring must not move.
            const int dj = std::abs(j - 2), di = std::abs(i - 2);
            float share = 0.0f;
            if (dj == 0 && di == 0)
                share = 8.0f / 20.0f;
            else if (dj + di == 1)
                share = 2.0f / 20.0f;
            else if (dj == 1 && di == 1)
                share = 1.0f / 20.0f;
            EXPECT_NEAR(displaced.x[j][i] - regular.x[j][i], 10.0f * share, 1e-4f) << j << "," << i;
            EXPECT_NEAR(displaced.y[j][i] - regular.y[j][i], -20.0f * share, 1e-4f) << j << "," << i;
        }
}

TEST_F(AlignTest, TriangleWarp)
{
    const int w = 120, h = 301;
    const Image image = hdrtest::makeTexture(w, h, 6);
    RV_Mesh regular, displaced;
    RV_MeshInitGrid(regular, w, h, 4);  // rows at 0, 100.33, 200.67, 300

    // A mesh that did not move leaves every pixel as it was.
    displaced = regular;
    // Equality is required with interpolation as well: at whole pixel positions it must return the
    // sample itself without a rounding error.
    for (int interpolation : {0, 1})
    {
        Image out = image;
        RV_MeshWarp(image.data(), out.data(), w, h, regular, displaced, interpolation);
        EXPECT_EQ(out.pixels, image.pixels);
    }

    // Every point moved by (3.5, 0): each output pixel reads the source 3.5
    // pixels to the right, the nearest warp therefore 3 pixels.
    const int wi = 121, hi = 300;  // rows at 0, 100, 200, 299; columns at 0, 40.33 ...
    const Image img = hdrtest::makeTexture(wi, hi, 7);
    RV_MeshInitGrid(regular, wi, hi, 4);
    displaced = regular;
    // The border points move too, which gives all triangles the same offset. If they stayed, the
    // outer cells would be stretched and the read position would vary from pixel to pixel.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            displaced.x[j][i] += 3.5f;
    Image out = img;
    RV_MeshWarp(img.data(), out.data(), wi, hi, regular, displaced, 0);
    // The last column checked is 116, which reads at 119.5, still between columns 119 and 120 of
    // the 121. Further right the source position would leave the picture. The half pixel is cut
    // off, not rounded up to 4.
    for (int y = 0; y < hi; ++y)
        for (int x = 0; x < wi - 4; ++x)
            ASSERT_EQ(out.at(x, y, 1), img.at(x + 3, y, 1)) << x << "," << y;
}

TEST_F(AlignTest, MeshSearchCorrectsALocalOffset)
{
    const int w = 320, h = 240;
    const Image reference = hdrtest::makeTexture(w, h, 23);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    // The offset of (2, 1) is the same over the whole picture, so the points that may move should
    // all find the same displacement.
    const Image source = gammaOf(hdrtest::shifted(reference, 2, 1), 0.8);
    for (EKind kind : {kMesh, kFineMesh})
        for (int interpolation : {0, 1})
        {
            SCOPED_TRACE(std::string(kindName(kind)) + " " + std::to_string(interpolation));
            Image img = source;
            const Outcome o = run(kind, img, reference, refBitmap.data(), nullptr, interpolation);
            EXPECT_EQ(o.result, RV_OK);
            // The required gain is smaller than in the shift and rotation tests, 0.02 against 0.1.
            EXPECT_GT(o.after, o.before + 0.02f);
            EXPECT_EQ(o.left, -100);  // no rectangle
        }

    // On an image this small the grid is 2 x 2: only corners, nothing moves.
    const Image small = hdrtest::makeTexture(100, 80, 2);
    // The size is that of the 100 x 80 case in GridAndPatternSizes, where a grid size of 64 gives
    // two points per side. run() passes the same 64.
    const std::vector<uint8_t> smallBitmap = referenceBitmapOf(small);
    Image img = hdrtest::shifted(small, 2, 1);
    const Image untouched = img;
    EXPECT_EQ(run(kMesh, img, small, smallBitmap.data()).result, RV_ERR_NOT_FOUND);
    EXPECT_EQ(img.pixels, untouched.pixels);
}

namespace
{
// One frame-stacking style job: rotation, shift, zoom, mesh and fine mesh in a
// row on one exposure, with its own workspace.
struct JobResult
{
    // One entry per search in the order in which alignJob() runs them, which is not the order of
    // EKind.
    std::vector<Outcome> outcomes;
    std::vector<uint16_t> pixels;
};

// The image is taken by value, so the caller's exposure stays as it was and can serve for several
// runs. The reference and its bitmap are only read, which lets several threads share them.
JobResult alignJob(Image img, const Image& reference, const std::vector<uint8_t>& refBitmap)
{
    JobResult r;
    // A workspace per job, reused by its five searches one after the other. Shared between jobs,
    // it would be overwritten by one search while another still reads it.
    std::vector<uint8_t> workspace((size_t)img.width * img.height * 8);
    // Each search continues on the pixels the previous one left, so a small deviation in an early
    // step carries on into the later scores and into the final picture.
    for (EKind k : {kRotate, kShift, kZoom, kMesh, kFineMesh})
        r.outcomes.push_back(run(k, img, reference, refBitmap.data(), workspace.data()));
    r.pixels = img.pixels;
    return r;
}
}  // namespace

TEST_F(AlignTest, ConcurrentJobsMatchSequentialOnes)
{
    const int w = 240, h = 180;
    const Image reference = hdrtest::makeTexture(w, h, 40);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    std::vector<Image> exposures;
    exposures.push_back(gammaOf(hdrtest::shifted(reference, 4, -3), 0.5));
    exposures.push_back(gammaOf(hdrtest::rotatedZoomed(reference, 0.02f, 1.0f), 1.4));
    exposures.push_back(gammaOf(hdrtest::rotatedZoomed(reference, 0.0f, 1.04f), 0.8));
    exposures.push_back(gammaOf(hdrtest::shifted(hdrtest::rotatedZoomed(reference, -0.01f, 0.98f), -2, 3), 1.2));

    std::vector<JobResult> sequential;
    for (const Image& e : exposures)
        sequential.push_back(alignJob(e, reference, refBitmap));

    // The slots exist before the threads start and each thread writes only its own, so no lock is
    // needed. Growing the vector from the threads would move the elements under the others.
    std::vector<JobResult> parallel(exposures.size());
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while the threads run. The rest
    // is captured by reference and outlives them, as they are joined below.
    for (size_t i = 0; i < exposures.size(); ++i)
        threads.emplace_back([&, i] { parallel[i] = alignJob(exposures[i], reference, refBitmap); });
    for (auto& t : threads)
        t.join();

    // Guards against an empty success: if every search refused its input, the two sides would
    // agree without a single picture having been aligned.
    bool anyAligned = false;
    for (size_t i = 0; i < exposures.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(parallel[i].outcomes.size(), sequential[i].outcomes.size());
        for (size_t k = 0; k < sequential[i].outcomes.size(); ++k)
        {
            const Outcome& a = sequential[i].outcomes[k];
            const Outcome& b = parallel[i].outcomes[k];
            EXPECT_EQ(a.result, b.result);
            // Scores are compared exactly. Where a search left a score or an edge unwritten, both
            // sides hold the start value of Outcome, so it also shows when only one of them wrote
            // it.
            EXPECT_EQ(a.before, b.before);
            EXPECT_EQ(a.after, b.after);
            EXPECT_EQ(a.left, b.left);
            EXPECT_EQ(a.top, b.top);
            EXPECT_EQ(a.right, b.right);
            EXPECT_EQ(a.bottom, b.bottom);
            anyAligned |= a.result == RV_OK;
        }
        EXPECT_EQ(parallel[i].pixels, sequential[i].pixels);
    }
    EXPECT_TRUE(anyAligned);
}

TEST_F(AlignTest, EveryThreadCountGivesTheSameJobs)
{
    // Large enough for the whole-frame passes to run in stripes; the
    // candidates of the rotation and zoom searches are scored in batches.
    const int w = 400, h = 300;
    const Image reference = hdrtest::makeTexture(w, h, 41);
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);
    std::vector<Image> exposures;
    exposures.push_back(gammaOf(hdrtest::shifted(reference, -5, 2), 0.6));
    exposures.push_back(gammaOf(hdrtest::rotatedZoomed(reference, 0.015f, 1.0f), 1.3));
    exposures.push_back(gammaOf(hdrtest::rotatedZoomed(reference, 0.0f, 1.035f), 0.9));
    exposures.push_back(gammaOf(hdrtest::shifted(hdrtest::rotatedZoomed(reference, 0.01f, 0.97f), 3, -2), 1.1));

    std::vector<JobResult> single;
    {
        // The scope ends the single-thread setting before the loop below sets 3 and 8 threads.
        hdrtest::ThreadCount count(1);
        for (const Image& e : exposures)
            single.push_back(alignJob(e, reference, refBitmap));
    }
    bool anyAligned = false;
    for (int threads : {3, 8})
    {
        hdrtest::ThreadCount count(threads);
        for (size_t i = 0; i < exposures.size(); ++i)
        {
            SCOPED_TRACE("threads " + std::to_string(threads) + " exposure " + std::to_string(i));
            const JobResult r = alignJob(exposures[i], reference, refBitmap);
            // Stops the test before the loop indexes the other vector by the same k.
            ASSERT_EQ(r.outcomes.size(), single[i].outcomes.size());
            for (size_t k = 0; k < r.outcomes.size(); ++k)
            {
                const Outcome& a = single[i].outcomes[k];
                const Outcome& b = r.outcomes[k];
                EXPECT_EQ(a.result, b.result);
                EXPECT_EQ(a.before, b.before);
                EXPECT_EQ(a.after, b.after);
                EXPECT_EQ(a.left, b.left);
                EXPECT_EQ(a.top, b.top);
                EXPECT_EQ(a.right, b.right);
                EXPECT_EQ(a.bottom, b.bottom);
                anyAligned |= a.result == RV_OK;
            }
            EXPECT_EQ(r.pixels, single[i].pixels);
        }
    }
    EXPECT_TRUE(anyAligned);
}

TEST_F(AlignTest, RealNeighbouringExposuresAlignBackToAKnownOffset)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QDir dir(hdrtest::sharedSeriesDir("desktop"));
    const Image reference = hdrtest::readImageFile(dir.filePath("DSC_0109.png"));
    const Image neighbour = hdrtest::readImageFile(dir.filePath("DSC_0110.png"));
    ASSERT_GT(reference.width, 0);
    ASSERT_EQ(neighbour.width, reference.width);
    ASSERT_EQ(neighbour.height, reference.height);
    const int w = reference.width, h = reference.height;
    const std::vector<uint8_t> refBitmap = referenceBitmapOf(reference);

    // The pair as taken: whatever small offset it has of its own.
    Image asTaken = neighbour;
    // Only the rectangle of this run is used further on. The moved pixels are dropped, and the
    // second search starts again from the unmoved neighbour.
    const Outcome own = run(kShift, asTaken, reference, refBitmap.data());
    // The rectangle's left edge is minus the offset, hence the sign. If the search changes
    // nothing, the pair counts as having no offset of its own.
    const int ownDx = own.result == RV_OK ? -own.left : 0;
    const int ownDy = own.result == RV_OK ? -own.top : 0;
    EXPECT_LE(std::abs(ownDx) + std::abs(ownDy), 2);

    const int dx = 9, dy = -6;
    // The known offset is added to the pair's own. If that were (1, 0), the search should find
    // (10, -6), so left would be -10 and top 6.
    Image img = hdrtest::shifted(neighbour, dx, dy);
    const Outcome o = run(kShift, img, reference, refBitmap.data());
    ASSERT_EQ(o.result, RV_OK);
    EXPECT_EQ(o.left, -(dx + ownDx));
    EXPECT_EQ(o.top, -(dy + ownDy));
    EXPECT_EQ(o.right, w - (dx + ownDx));
    EXPECT_EQ(o.bottom, h - (dy + ownDy));
    EXPECT_GT(o.after, o.before);
}
