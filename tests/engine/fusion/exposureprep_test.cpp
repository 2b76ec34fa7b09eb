// Exposure preparation operators, run by kernel name as the application runs
// them.
#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/fusion/RV_exposureprep.h"
#include "tests/support/harness.h"

#include <cmath>
#include <cstring>
#include <vector>

using hdrtest::Image;
using hdrtest::runKernel;

namespace
{
// Drives the colour-space, pre-pass, RAW geometry, re-exposure, synthetic exposure and weight-blur
// kernels on small generated images and compares the 16-bit results with exact copies, closed
// formulas or a slow reference. Settings travel in the numbered slots of RV_Params, which go to
// runKernel with the kernel's name; a return of 0 means success. Several tests pass one image as
// both source and destination, so they take a copy first wherever the old pixels are still needed.
// The panorama mode, the luminance setting and the progress sink are process-wide state, set
// before the run that depends on them.
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The source must hold nine floats in row-major order. The conversion tests put the RGB to XYZ
// matrix in slot 3 and the XYZ to RGB matrix in slot 4, so swapping the slots would reverse the
// conversion.
void setMatrix(RV_Params& p, int slot, const float* m)
{
    std::memcpy(p.p[slot], m, 9 * sizeof(float));
}

// Every 16-bit value once (and the rest of the last row repeating 65535).
Image allValues()
{
    // 256 x 86 pixels of three channels give 66048 values, so the 65536 distinct ones fit and 512
    // repeats remain. Position i holds the value i up to 65535, which lets tests read
    // dst.pixels[v] as the kernel's answer for the input v.
    Image img = hdrtest::makeImage(256, 86);
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = (uint16_t)(i < 65536 ? i : 65535);
    return img;
}

// Scope guard for the global panorama setting. The old mode is read in the initialiser list,
// before the body sets the new one, and the destructor puts it back even when a failed ASSERT
// leaves the test early.
class PanoramaMode
{
public:
    explicit PanoramaMode(unsigned int mode) : m_old(RV_UI_GetPanoramaMode())
    {
        RV_UI_SetPanoramaMode(mode);
    }
    ~PanoramaMode() { RV_UI_SetPanoramaMode(m_old); }

private:
    unsigned int m_old;
};

// Global because the sink receives just a category and a value, with no pointer through which a
// test could pass its own list. A test has to clear it before recording.
std::vector<float> g_progress;
void recordProgress(int category, float progress)
{
    // Category 4 is the number the RAW geometry progress test puts in its run options; reports
    // under other categories are dropped, so the two numbers must change together.
    if (category == 4)
        g_progress.push_back(progress);
}
}  // namespace

// ---------------------------------------------------------------------------
// Colour-space tables and conversion

TEST(ColorSpaces, EachMatrixMapsWhiteToItsWhitePointAndInvertsItsPartner)
{
    struct White
    {
        int entry;
        double X, Z;
    };
    // Each pair holds the X and Z of a white point; Y is 1 by convention and is checked as a
    // literal below.
    const double d65[2] = {0.95047, 1.08883}, d50[2] = {0.96422, 0.82521};
    const double c[2] = {0.98074, 1.18232}, e[2] = {1.0, 1.0};
    // Indexed like the colour-space tables, so the order here must follow theirs. It covers
    // entries 0 to 15.
    const double* whites[16] = {d65, d65, d50, d65, d50, d50, d65, e,
                                d50, d50, d50, d50, c,   d65, d65, d50};
    for (int i = 0; i < RV_COLORSPACE_COUNT; ++i)
    {
        SCOPED_TRACE(i);
        const float* m = ColorSpacesRGBXYZ[i];
        const float* inv = ColorSpacesXYZRGB[i];
        // Entries from 16 on have no white point listed here and skip this check, but still go
        // through the inverse check below. The bound also keeps the index inside whites.
        if (i < 16)
        {
            // RGB white is (1, 1, 1), so multiplying it by the matrix leaves the sum of each row:
            // the three sums are the X, Y and Z of white.
            EXPECT_NEAR(m[0] + m[1] + m[2], whites[i][0], 2e-6);
            EXPECT_NEAR(m[3] + m[4] + m[5], 1.0, 2e-6);
            EXPECT_NEAR(m[6] + m[7] + m[8], whites[i][1], 2e-6);
        }
        for (int r = 0; r < 3; ++r)
        {
            for (int col = 0; col < 3; ++col)
            {
                double sum = 0;
                // Row r of one matrix times column col of its partner, both row-major. The product
                // has to be the identity, with ones on the diagonal and zeros elsewhere; summing
                // in double keeps the check's own rounding far below the tolerance.
                for (int k = 0; k < 3; ++k)
                    sum += (double)m[r * 3 + k] * inv[k * 3 + col];
                EXPECT_NEAR(sum, r == col ? 1.0 : 0.0, 2e-6) << r << "," << col;
            }
        }
    }
    // The published values that the exposure conversion relies on.
    EXPECT_EQ(ColorSpacesRGBXYZ[0][0], 0.4124564f);
    EXPECT_EQ(ColorSpacesXYZRGB[2][8], 1.211813f);
    EXPECT_EQ(ColorSpacesRGBXYZ[16][1], 0.2664f);
    EXPECT_EQ(ColorSpacesRGBXYZ[17][8], 0.91822f);
}

// With the identity in both slots, any rounding in the path would show as a changed value, and
// allValues makes the first run cover the whole 16-bit range.
TEST(ColorSpaceConversion, IdentityMatricesCopyBitExactly)
{
    const Image src = allValues();
    Image dst = hdrtest::makeImage(src.width, src.height);
    RV_Params p = hdrtest::makeKernelParams();
    setMatrix(p, 3, kIdentity);
    setMatrix(p, 4, kIdentity);
    ASSERT_EQ(runKernel("RV_calcPixelColorSpaceConversion", src, dst, p), 0);
    EXPECT_EQ(dst.pixels, src.pixels);

    // In place, as the exposure conversion runs it.
    Image img = hdrtest::makeTexture(97, 61, 3);
    // Taken before the run, because source and destination are the same image and the input is
    // overwritten.
    const Image before = img;
    ASSERT_EQ(runKernel("RV_calcPixelColorSpaceConversion", img, img, p), 0);
    EXPECT_EQ(img.pixels, before.pixels);
}

// Converts through XYZ by pairing the matrix to XYZ of one space with the matrix from XYZ of
// another. The three pixels are white, a mid grey and pure green, in that order.
TEST(ColorSpaceConversion, BetweenWorkingSpacesNeutralsStayAndOutOfGamutClamps)
{
    Image img = hdrtest::makeImage(3, 1);
    const uint16_t px[9] = {65535, 65535, 65535, 20000, 20000, 20000, 0, 65535, 0};
    std::memcpy(img.data(), px, sizeof px);
    RV_Params p = hdrtest::makeKernelParams();
    setMatrix(p, 3, ColorSpacesRGBXYZ[0]);
    setMatrix(p, 4, ColorSpacesXYZRGB[1]);
    Image out = hdrtest::makeImage(3, 1);
    ASSERT_EQ(runKernel("RV_calcPixelColorSpaceConversion", img, out, p), 0);
    // Both spaces have the D65 white: greys stay grey within the fixed point.
    for (int c = 0; c < 3; ++c)
    {
        // The 10-bit coefficients are truncated: at most about 0.3 % low.
        EXPECT_NEAR(out.at(0, 0, c), 65535, 330) << c;
        EXPECT_NEAR(out.at(1, 0, c), 20000, 100) << c;
    }
    // Pure sRGB green lies inside Adobe RGB at about (0.282, 1, 0.041).
    EXPECT_NEAR(out.at(2, 0, 0), 0.282 * 65535, 400);
    EXPECT_NEAR(out.at(2, 0, 1), 65535, 330);
    EXPECT_NEAR(out.at(2, 0, 2), 0.041 * 65535, 400);

    // Adobe green in sRGB lies outside the gamut: red clamps at 0.
    Image adobeGreen = hdrtest::makeConstant(1, 1, 0, 65535, 0);
    setMatrix(p, 3, ColorSpacesRGBXYZ[1]);
    setMatrix(p, 4, ColorSpacesXYZRGB[0]);
    ASSERT_EQ(runKernel("RV_calcPixelColorSpaceConversion", adobeGreen, out, p), 0);
    EXPECT_EQ(out.at(0, 0, 0), 0);
    EXPECT_NEAR(out.at(0, 0, 1), 65535, 330);
    EXPECT_EQ(out.at(0, 0, 2), 0);
}

// ---------------------------------------------------------------------------
// Combined pre-pass

namespace
{
// Slot 0 takes the local contrast, slot 1 the shadow strength and slot 2 the three white-balance
// amounts. Identity matrices keep the colour conversion out of the result. White balance is
// neutral at 0, 0, 0, where the factor is 1 - 0; amounts of 1, 1, 1 give 1.99999 - 1 = 0.99999 and
// can lower a value by one step.
RV_Params prePassParams(float contrast, float shadows, float r, float g, float b)
{
    RV_Params p = hdrtest::makeKernelParams({contrast, shadows});
    p.p[2][0] = r;
    p.p[2][1] = g;
    p.p[2][2] = b;
    setMatrix(p, 3, kIdentity);
    setMatrix(p, 4, kIdentity);
    return p;
}
}  // namespace

TEST(CombinedPrePass, NeutralSettingsLeaveEveryChannel)
{
    const Image src = hdrtest::makeTexture(83, 67, 11);
    // Both settings have to switch local contrast off: zero strength as well as a negative one.
    // Other tests use -1 to isolate a single part of the pre-pass.
    for (float contrast : {0.0f, -1.0f})
    {
        SCOPED_TRACE(contrast);
        Image dst = hdrtest::makeImage(src.width, src.height);
        RV_Params p = prePassParams(contrast, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", src, dst, p), 0);
        EXPECT_EQ(dst.pixels, src.pixels);
    }
}

TEST(CombinedPrePass, LocalContrastWhiteBalanceAndDeterminism)
{
    const Image src = hdrtest::makeTexture(83, 67, 11);
    // Full local contrast changes the textured image.
    Image dst = hdrtest::makeImage(src.width, src.height);
    RV_Params p = prePassParams(1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", src, dst, p), 0);
    EXPECT_NE(dst.pixels, src.pixels);

    // White balance: m = (1.2 + 1 + 0.8) x 0.33333 + 1, channels x (m - a).
    Image grey = hdrtest::makeConstant(4, 4, 40000, 40000, 40000);
    Image balanced = hdrtest::makeImage(4, 4);
    // Contrast -1 and shadows 0 leave white balance as the one active step, so the expected values
    // can be written as a plain product.
    p = prePassParams(-1.0f, 0.0f, 1.2f, 1.0f, 0.8f);
    ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", grey, balanced, p), 0);
    // m is 1.99999, not 2, because the factor is 0.33333. Red becomes 40000 x 0.79999 = 31999.6,
    // and the cast cuts it to 31999; a larger amount darkens its channel. The expectation has to
    // use the same float arithmetic and truncation, as the comparison is exact.
    const float m = 3.0f * 0.33333f + 1.0f;
    EXPECT_EQ(balanced.at(2, 2, 0), (uint16_t)(int)(40000.0f * (m - 1.2f)));
    EXPECT_EQ(balanced.at(2, 2, 1), (uint16_t)(int)(40000.0f * (m - 1.0f)));
    EXPECT_EQ(balanced.at(2, 2, 2), (uint16_t)(int)(40000.0f * (m - 0.8f)));

    for (unsigned int panorama : {0u, 1u})
    {
        PanoramaMode mode(panorama);
        // The lambda is run again for the different thread counts, so it must start from a new
        // copy of src each time; an in-place run on a shared image would feed one result into the
        // next. It uses EXPECT because the ASSERT macros return void and cannot stand in a lambda
        // that returns bytes.
        hdrtest::expectSameForThreadCounts([&] {
            Image img = src;  // in place
            RV_Params q = prePassParams(0.7f, 1.0f, 1.0f, 1.1f, 0.9f);
            EXPECT_EQ(runKernel("RV_calcPixelCombinedPrePass", img, img, q), 0);
            return hdrtest::asBytes(img.pixels);
        });
    }
}

TEST(CombinedPrePass, PanoramaWindowWrapsAroundTheRow)
{
    // A slightly brighter last column: only the wrapped window of the first
    // column sees it.
    Image src = hdrtest::makeConstant(8, 3, 10000, 10000, 10000);
    for (int y = 0; y < 3; ++y)
        for (int c = 0; c < 3; ++c)
            src.at(7, y, c) = 10600;
    // White balance and shadows are off, so a change in the flat area can come from the local
    // contrast window alone.
    RV_Params p = prePassParams(0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
    Image clipped = hdrtest::makeImage(8, 3), wrapped = hdrtest::makeImage(8, 3);
    {
        PanoramaMode mode(0);
        ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", src, clipped, p), 0);
    }
    {
        PanoramaMode mode(1);
        ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", src, wrapped, p), 0);
    }
    // Row 1 is the middle row. Column 0 sees just the flat 10000 when the window is clipped and
    // has to stay exact; with wrapping, column 7 becomes its left neighbour and shifts the result.
    // Column 3 must not depend on the mode.
    EXPECT_EQ(clipped.at(0, 1, 0), 10000);
    EXPECT_NE(wrapped.at(0, 1, 0), 10000);
    EXPECT_EQ(clipped.at(3, 1, 0), wrapped.at(3, 1, 0));
}

TEST(CombinedPrePass, DarkAreasTurnTowardsTheirGreyNotBlack)
{
    // A dark red: luminance 0.0917 with equal weights.
    Image src = hdrtest::makeConstant(4, 4, 12000, 3000, 3000);
    Image dst = hdrtest::makeImage(4, 4);
    RV_UI_SetLuminanzConv(1);
    RV_Params p = prePassParams(-1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", src, dst, p), 0);
    // The weights are read from the parameters that the kernel gets, so the expectation follows
    // the luminance setting made above.
    const float l = (p.lumr * 12000 + p.lumg * 3000 + p.lumb * 3000) / 65535.0f;
    // The blend grows with the square of the distance below mid luminance. Here l is about 0.092,
    // so d2 is about 0.667: red goes from 12000 to about 7996 and green from 3000 to about 5002.
    // Pixel and grey have the same luminance, so mixing them keeps it, which the check below
    // confirms.
    const float d2 = (2 * (0.5f - l)) * (2 * (0.5f - l));
    EXPECT_NEAR(dst.at(1, 1, 0), 12000 * (1 - d2) + d2 * l * 65535, 2);
    EXPECT_NEAR(dst.at(1, 1, 1), 3000 * (1 - d2) + d2 * l * 65535, 2);
    // The pixel keeps its luminance.
    const float lum = (p.lumr * dst.at(1, 1, 0) + p.lumg * dst.at(1, 1, 1) +
                       p.lumb * dst.at(1, 1, 2)) / 65535.0f;
    EXPECT_NEAR(lum, l, 1e-4);

    // Light pixels are left alone.
    Image light = hdrtest::makeConstant(4, 4, 50000, 40000, 30000);
    ASSERT_EQ(runKernel("RV_calcPixelCombinedPrePass", light, dst, p), 0);
    EXPECT_EQ(dst.pixels, light.pixels);
}

// ---------------------------------------------------------------------------
// RAW geometry

namespace
{
// The neutral point is 0.5 for most slots, including the second values of slots 6 and 7. Slot 4,
// an addition to the zoom, and slot 8, which turns the automatic zoom on, are neutral at 0.
RV_Params neutralGeometry()
{
    RV_Params p = hdrtest::makeKernelParams({0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f});
    p.p[6][1] = 0.5f;
    p.p[7][1] = 0.5f;
    return p;
}
}  // namespace

TEST(RAWGeometry, NeutralSlotsScaleBy0_9995AboutTheCentre)
{
    const Image flat = hdrtest::makeConstant(64, 48, 30000, 20000, 10000);
    Image out = hdrtest::makeImage(64, 48);
    RV_Params p = neutralGeometry();
    ASSERT_EQ(runKernel("RV_calcPixelRAWGeometry", flat, out, p), 0);
    // Nothing falls outside: a flat picture stays flat (up to the float step).
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(flat.data(), out.data(), flat.pixels.size()));

    // A ramp shows the small zoom: pixel x samples 32 + (x - 32) x 0.9995.
    const Image ramp = hdrtest::makeGradient(64, 48);
    ASSERT_EQ(runKernel("RV_calcPixelRAWGeometry", ramp, out, p), 0);
    for (int x : {0, 10, 32, 50, 63})
    {
        // Pixel 0 samples at 0.016 and pixel 63 at about 62.98, so both ends stay inside the
        // picture. Row 24 is the vertical centre, where the zoom moves nothing, so y can be passed
        // as it is.
        const float sx = 32.0f + (x - 32.0f) * 0.9995f;
        const RV_float3 expected = RV_tex2D16intBilinear(64, 48, ramp.data(), sx, 24.0f);
        EXPECT_NEAR(out.at(x, 24, 0), 65535.0f * expected.x, 3.0f) << x;
    }
}

TEST(RAWGeometry, AutomaticZoomTries)
{
    // Neutral geometry: the first try (5.01) fits, so the second is 0.01; the
    // search settles just above 0.9995, the zoom at which the corners touch.
    RV_Params p = neutralGeometry();
    p.p[8][0] = 1.0f;
    // Receives the zoom of each try in order. The search starts at 5.01 and steps by 5, then by
    // 2.5: since 5.01 fits it goes down to 0.01, and since that does not fit it goes up to 2.51.
    float tries[20];
    const float fitted = RV_calcRAWGeometryAutoZoom(64, 48, &p, tries);
    EXPECT_EQ(tries[0], 5.01f);
    EXPECT_NEAR(tries[1], 0.01f, 1e-5f);
    EXPECT_NEAR(tries[2], 2.51f, 1e-5f);
    EXPECT_GT(fitted, 0.999f);
    EXPECT_LT(fitted, 1.001f);

    // A perspective so strong that the top rows never map into the image:
    // no try fits, the tries climb from 5.01 to 10.01, and the zoom used is
    // slot 4 + 5.01.
    RV_Params hopeless = neutralGeometry();
    hopeless.p[1][0] = 10.5f;
    hopeless.p[8][0] = 1.0f;
    // When no try fits, the return value is the starting zoom of 5.01, not the last value tried,
    // although the tries went on upwards.
    EXPECT_EQ(RV_calcRAWGeometryAutoZoom(64, 48, &hopeless, tries), 5.01f);
    EXPECT_EQ(tries[1], 10.01f);
    EXPECT_EQ(tries[2], 12.51f);

    const Image src = hdrtest::makeTexture(64, 48, 5);
    Image automatic = hdrtest::makeImage(64, 48), manual = hdrtest::makeImage(64, 48);
    // Set to a value other than zero so that the comparison shows slot 4 being added to the
    // searched zoom as well.
    hopeless.p[4][0] = 0.25f;
    ASSERT_EQ(runKernel("RV_calcPixelRAWGeometry", src, automatic, hopeless), 0);
    RV_Params fixed = hopeless;
    fixed.p[8][0] = 0.0f;
    // The automatic run uses 0.25 + 5.01 = 5.26. The manual one adds 1 to its slot, so the slot
    // must hold 4.26 to reach the same zoom, and the pictures can then be compared exactly.
    fixed.p[4][0] = 0.25f + 5.01f - 1.0f;  // Z = slot 4 + 1 without the search
    ASSERT_EQ(runKernel("RV_calcPixelRAWGeometry", src, manual, fixed), 0);
    EXPECT_EQ(automatic.pixels, manual.pixels);
}

TEST(RAWGeometry, CorrectionsAreThreadIndependentAndReportProgress)
{
    const Image src = hdrtest::makeTexture(150, 131, 9);
    hdrtest::expectSameForThreadCounts([&] {
        Image img = src;  // in place
        // Sets slots away from neutral and turns the automatic zoom on, so the search and the main
        // pass both take part in the comparison between thread counts.
        RV_Params p = hdrtest::makeKernelParams({0.7f, 0.55f, 0.45f, 0.6f, 0.1f, 0.52f, 0.5f, 0.5f, 1.0f});
        p.p[6][1] = 0.48f;
        p.p[7][1] = 0.5f;
        EXPECT_EQ(runKernel("RV_calcPixelRAWGeometry", img, img, p), 0);
        return hdrtest::asBytes(img.pixels);
    });

    // The main pass reports under the dispatcher's category, start and range.
    g_progress.clear();
    C_SetMessageSink(recordProgress);
    Image dst = hdrtest::makeImage(150, 131);
    RV_Params p = neutralGeometry();
    hdrtest::KernelRunOptions run;
    run.progressCategory = 4;
    run.progressStart = 0.2f;
    run.progressRange = 0.5f;
    // EXPECT rather than ASSERT: a failure here must still reach the next line, which removes the
    // sink before a later test could report into it.
    EXPECT_EQ(runKernel("RV_calcPixelRAWGeometry", src, dst, p, run), 0);
    C_SetMessageSink(nullptr);
    // Has to stop the test on an empty list, since front() and back() are undefined there.
    ASSERT_FALSE(g_progress.empty());
    EXPECT_GT(g_progress.front(), 0.2f);
    // The last report is start plus the full range, 0.2 + 0.5. The first one lies above 0.2
    // because it comes after some work is done.
    EXPECT_FLOAT_EQ(g_progress.back(), 0.7f);
}

// ---------------------------------------------------------------------------
// Re-exposure and synthetic exposure

TEST(ReExposePicture, EqualValuesGiveTheIdentityUpToOneStep)
{
    const Image src = allValues();
    Image dst = hdrtest::makeImage(src.width, src.height);
    ASSERT_EQ(runKernel("RV_calcPixelReExposePicture", src, dst, {0.5f, 0.5f}), 0);
    int lowered = 0;
    // Stops at 65536 because the values behind it merely repeat 65535.
    for (size_t i = 0; i < 65536; ++i)
    {
        ASSERT_TRUE(dst.pixels[i] == src.pixels[i] || dst.pixels[i] + 1 == src.pixels[i]) << i;
        lowered += dst.pixels[i] != src.pixels[i];
    }
    EXPECT_GT(lowered, 0);  // the single-precision 1/65535 lies just below the exact value
    EXPECT_EQ(dst.pixels[0], 0);
    EXPECT_EQ(dst.pixels[65535], 65535);
}

TEST(ReExposePicture, BrighterAndDarkerKeepTheEnds)
{
    const Image src = allValues();
    // The pairs cover a brighter and a darker change from neutral, a start away from 0.5, and the
    // full swing from 1 to 0.
    struct Case
    {
        float oldValue, newValue;
    } cases[] = {{0.5f, 0.7f}, {0.5f, 0.1f}, {0.2f, 0.9f}, {1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.oldValue << " -> " << c.newValue);
        Image dst = hdrtest::makeImage(src.width, src.height);
        ASSERT_EQ(runKernel("RV_calcPixelReExposePicture", src, dst, {c.oldValue, c.newValue}), 0);
        EXPECT_EQ(dst.pixels[65535], 65535);
        EXPECT_EQ(dst.pixels[0], 0);
        // The curve is a power function whose exponent compares the two settings. For 0.5 to 0.7
        // it is 1 x 0.8^1.3, about 0.748, which lifts 32768 to about 39000. An exponent below 1
        // brightens and one above 1 darkens, while 0 and 1 map to themselves for any positive
        // exponent, hence the exact checks at both ends.
        const double e = std::pow(1.5 - c.oldValue, -1.3) * std::pow(1.5 - c.newValue, 1.3);
        EXPECT_NEAR(dst.pixels[32768], 65535.0 * std::pow(32768 / 65535.0, e), 2.0);
        if (c.newValue > c.oldValue)
        {
            EXPECT_GT(dst.pixels[32768], 32768);
        }
        else
        {
            EXPECT_LT(dst.pixels[32768], 32768);
        }
    }
}

TEST(SyntheticExposePicture, NeutralBrighterDarker)
{
    const Image src = allValues();
    Image dst = hdrtest::makeImage(src.width, src.height);
    ASSERT_EQ(runKernel("RV_calcPixelSyntheticExposePicture", src, dst, {0.5f}), 0);
    for (size_t i = 0; i < 65536; ++i)
        ASSERT_TRUE(dst.pixels[i] == src.pixels[i] || dst.pixels[i] + 1 == src.pixels[i]) << i;

    // Black and white alone are enough here, because the offsets show at the ends of the range.
    Image ends = hdrtest::makeImage(2, 1);
    const uint16_t px[6] = {0, 0, 0, 65535, 65535, 65535};
    std::memcpy(ends.data(), px, sizeof px);
    Image out = hdrtest::makeImage(2, 1);
    // Darker (t = 0.6): white takes the last table entry, 1, then the offset.
    ASSERT_EQ(runKernel("RV_calcPixelSyntheticExposePicture", ends, out, {0.2f}), 0);
    EXPECT_EQ(out.at(0, 0), 0);
    // t is twice the distance of the setting from 0.5, so 0.2 and 0.8 both give 0.6. White drops
    // to 0.925 of full scale, about 60620.
    EXPECT_NEAR(out.at(1, 0), (1.0 - 0.125 * 0.6) * 65535, 2);
    // Brighter (t = 0.6): black is lifted by the offset, white stays white.
    ASSERT_EQ(runKernel("RV_calcPixelSyntheticExposePicture", ends, out, {0.8f}), 0);
    // The lift is 0.3 of full scale, about 19660. It is four times as large per unit of t as the
    // drop on the dark side, so the two directions are not mirror images.
    EXPECT_NEAR(out.at(0, 0), 0.5 * 0.6 * 65535, 2);
    EXPECT_EQ(out.at(1, 0), 65535);
}

// ---------------------------------------------------------------------------
// Linear blur of weight maps

namespace
{
// Builds a one-channel map whose rows are all alike, so the vertical stage averages equal values
// and the expected numbers can be worked out from a single row. The list must not be longer than
// width.
Image weightMap(int width, int height, std::initializer_list<uint16_t> row)
{
    Image m = hdrtest::makeImage(width, height, 1);
    for (int y = 0; y < height; ++y)
    {
        int x = 0;
        for (uint16_t v : row)
            m.at(x++, y) = v;
    }
    return m;
}
}  // namespace

TEST(HDRlinBlurHorVer, HalfWidthOneAveragesNeighbours)
{
    Image map = weightMap(5, 3, {1000, 3000, 65535, 0, 777});
    const Image before = map;
    // k = trunc(1.9 / 1) = 1: every stage stores ((sum >> 8) x 32768) >> 8.
    ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", map, map, {1.9f, 1.0f}), 0);
    // With k = 1 the window is a pixel and its right neighbour, and the last column pairs with
    // itself. The first entry is 4000 >> 8 = 15, times 128 = 1920. The vertical stage adds two
    // equal values, 3840 >> 8 = 15, and returns 1920 again, so one stage's formula describes both.
    const uint16_t expected[5] = {(uint16_t)(((1000 + 3000) >> 8) * 128),
                                  (uint16_t)(((3000 + 65535) >> 8) * 128),
                                  (uint16_t)(((65535 + 0) >> 8) * 128), (uint16_t)((777 >> 8) * 128),
                                  (uint16_t)(((777 + 777) >> 8) * 128)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(map.at(x, y), expected[x]) << x << "," << y;

    // The panorama mode pairs the last column with the first.
    Image wrapped = before;
    PanoramaMode mode(1);
    ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", wrapped, wrapped, {1.0f, 1.0f}), 0);
    EXPECT_EQ(wrapped.at(4, 1), ((777 + 1000) >> 8) * 128);
}

TEST(HDRlinBlurHorVer, NothingToDoAndRepeatedPasses)
{
    const Image src = hdrtest::makeTexture(40, 30, 2);
    Image map = hdrtest::makeImage(40, 30, 1);
    // Takes the first channel of each texture pixel, as the blur works on one-channel maps.
    for (size_t i = 0; i < map.pixels.size(); ++i)
        map.pixels[i] = src.pixels[i * 3];
    const Image before = map;
    // A half-width that truncates to 0, a pass count below 1 and a negative radius are not errors:
    // the kernel returns 0 and must leave the map untouched, without even the rounding loss of a
    // blur stage.
    for (auto pair : {std::vector<float>{0.9f, 1.0f}, std::vector<float>{3.0f, 0.5f},
                       std::vector<float>{-4.0f, 2.0f}})
    {
        Image m = before;
        ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", m, m, {pair[0], pair[1]}), 0);
        EXPECT_EQ(m.pixels, before.pixels) << pair[0] << "/" << pair[1];
    }
    // A one-pixel-wide map has no neighbours to average.
    Image column = weightMap(1, 4, {5000});
    ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", column, column, {4.0f, 1.0f}), 0);
    // Tests for exactly 5000 because a real stage with k = 4 would lose low bits: 40000 >> 8 =
    // 156, times 8192, >> 8 gives 4992.
    EXPECT_EQ(column.at(0, 2), 5000);

    // Three passes of half-width 2 equal three single passes, in place or not.
    Image once = before;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", once, once, {2.0f, 1.0f}), 0);
    Image inPlace = before;
    // The radius is shared among the passes: 6 / 3 gives k = 2 for each of the three.
    ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", inPlace, inPlace, {6.0f, 3.0f}), 0);
    Image apart = hdrtest::makeImage(40, 30, 1);
    ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", before, apart, {6.0f, 3.0f}), 0);
    EXPECT_EQ(inPlace.pixels, once.pixels);
    EXPECT_EQ(apart.pixels, once.pixels);
}

// The blur against its definition, window sums taken afresh at every pixel
// (clamped at the borders): every pass a horizontal and a vertical box of
// 2 k, each stage stored as ((sum >> 8) x (65536 / 2 k)) >> 8. The shapes
// put the window against the map's height (2 k below it, at it, past it,
// and k past it) and the width across more than one group of the columns
// the vertical pass takes together, with a remainder.
TEST(HDRlinBlurHorVer, RunningSumsGiveTheWindowSums)
{
    struct Case
    {
        int width, height, k, passes;
    } cases[] = {{301, 97, 9, 2}, {150, 40, 20, 1}, {283, 41, 27, 2}, {140, 12, 30, 3}, {9, 200, 4, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", k " << c.k << ", " << c.passes);
        const Image src = hdrtest::makeTexture(c.width, c.height, c.k);
        std::vector<uint32_t> expected((size_t)c.width * c.height);
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = src.pixels[i * 3];
        // Integer division, so the weight is cut as well: k = 9 gives 65536 / 18 = 3640. A flat
        // 10000 then sums to 180000, >> 8 is 703, and 703 x 3640 >> 8 is 9995. These losses are
        // part of the expected result, so the reference must truncate at the same places.
        const uint32_t q = 65536u / (uint32_t)(2 * c.k);
        // Positions past a border read the nearest edge pixel, so each window always sums 2 k
        // values and the same weight q fits everywhere.
        auto clamp = [](int v, int n) { return std::min(std::max(v, 0), n - 1); };
        for (int pass = 0; pass < c.passes; ++pass)
        {
            // The horizontal result needs its own buffer, because the vertical stage reads rows
            // above and below the one it writes. It writes back to expected, which becomes the
            // input of the next pass.
            std::vector<uint32_t> rows(expected.size());
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                {
                    uint32_t sum = 0;
                    // The window is even and so not centred: it runs from k - 1 pixels before x to
                    // k after it.
                    for (int j = -c.k + 1; j <= c.k; ++j)
                        sum += expected[(size_t)y * c.width + clamp(x + j, c.width)];
                    rows[(size_t)y * c.width + x] = ((sum >> 8) * q) >> 8;
                }
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                {
                    uint32_t sum = 0;
                    for (int j = -c.k + 1; j <= c.k; ++j)
                        sum += rows[(size_t)clamp(y + j, c.height) * c.width + x];
                    expected[(size_t)y * c.width + x] = ((sum >> 8) * q) >> 8;
                }
        }
        Image map = hdrtest::makeImage(c.width, c.height, 1);
        for (size_t i = 0; i < map.pixels.size(); ++i)
            map.pixels[i] = src.pixels[i * 3];
        Image apart = hdrtest::makeImage(c.width, c.height, 1);
        // The extra half keeps the truncated quotient at k even if the float division rounds down:
        // for k = 9 and two passes, 18.5 / 2 = 9.25 gives 9.
        const float radius = (float)(c.k * c.passes) + 0.5f, passes = (float)c.passes;
        // Must come before the in-place run, which overwrites map, the source of both.
        ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", map, apart, {radius, passes}), 0);
        ASSERT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", map, map, {radius, passes}), 0);
        for (size_t i = 0; i < expected.size(); ++i)
        {
            ASSERT_EQ(map.pixels[i], expected[i]) << "in place, pixel " << i;
            ASSERT_EQ(apart.pixels[i], expected[i]) << "apart, pixel " << i;
        }
    }
}

// Large enough for row and column stripes: the same map for every thread
// count, in place, with and without the panorama wrap.
TEST(HDRlinBlurHorVer, SameMapForEveryThreadCount)
{
    const Image src = hdrtest::makeTexture(401, 300, 7);
    Image map = hdrtest::makeImage(401, 300, 1);
    for (size_t i = 0; i < map.pixels.size(); ++i)
        map.pixels[i] = src.pixels[i * 3];
    for (int panorama : {0, 1})
    {
        PanoramaMode mode(panorama);
        hdrtest::expectSameForThreadCounts([&] {
            Image m = map;
            // 24 / 3 gives k = 8 for each of the three passes.
            EXPECT_EQ(runKernel("RV_calcPixelHDRlinBlurHorVer", m, m, {24.0f, 3.0f}), 0);
            return hdrtest::asBytes(m.pixels);
        });
    }
}

// ---------------------------------------------------------------------------
// Failures

TEST(ExposurePreparation, AllocationFailureLeavesTheDestination)
{
    const Image src = hdrtest::makeTexture(32, 24, 4);
    RV_Params prepass = prePassParams(0.5f, 1.0f, 1.0f, 1.0f, 1.0f);
    RV_Params geometry = neutralGeometry();
    struct Case
    {
        const char* kernel;
        RV_Params params;
        int channels;
    } cases[] = {
        {"RV_calcPixelCombinedPrePass", prepass, 3},
        {"RV_calcPixelRAWGeometry", geometry, 3},
        {"RV_calcPixelReExposePicture", hdrtest::makeKernelParams({0.5f, 0.8f}), 3},
        {"RV_calcPixelHDRlinBlurHorVer", hdrtest::makeKernelParams({4.0f, 2.0f}), 1},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.kernel);
        Image dst = hdrtest::makeImage(32, 24, c.channels);
        // A known fill makes even a partly written destination visible in the comparison with
        // before.
        for (uint16_t& v : dst.pixels)
            v = 1234;
        const Image before = dst;
        // The blur case needs a one-channel source, so it takes a copy of the filled map; the
        // other kernels read the three-channel texture.
        Image in = c.channels == 3 ? src : dst;
        for (int successes : {0, 1})
        {
            RV_ClearBuffer();
            hdrtest::FailAllocations fail(successes);
            RV_Params p = c.params;
            const int result = runKernel(c.kernel, in, dst, p);
            // With no successful allocation each listed kernel has to report the error and leave
            // the destination alone. After one success just the blur is held to that; the others
            // may finish or fail, so their results are not checked.
            if (successes == 0 || std::strcmp(c.kernel, "RV_calcPixelHDRlinBlurHorVer") == 0)
            {
                EXPECT_EQ(result, RV_ERR_NOMEM);
                EXPECT_EQ(dst.pixels, before.pixels);
            }
        }
    }
}
