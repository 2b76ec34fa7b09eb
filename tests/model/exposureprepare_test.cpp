/*
 * Checks how a loaded exposure is prepared: which engine kernels the development dialog's choices
 * start, with which parameters and in which order, and what happens to preview, luminance and
 * messages. Most tests switch every dialog group off, turn on the ones they need and run prepare,
 * which loads and prepares a synthetic image. Where the kernels matter, a KernelRecorder is
 * created before that call and its list is compared afterwards. The last test covers the batch
 * variant, which runs no preparation kernels and keeps either the full image or a preview.
 */
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "model/mainwindowservices.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"
#include "tests/support/rawdevelopment_scope.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Large enough for CExposure, but 400 rows are below the 500 the batch variant demands, so the
// batch test brings its own size.
constexpr int kPrepareW = 600, kPrepareH = 400;

// Every preparation step off; alignment off, so the preview is made.
void allOff(SRAWDevelopmentState& s)
{
    s.m_bDenoiseGroupBox = false;
    s.m_bOptimizeGroupBox = false;
    s.m_bWhiteBalanceGroupBox = false;
    s.m_bColorspaceGroupBox = false;
    s.m_bAlignmentGroupBox = false;
}

// Behaves like a radio group: for q from 0 to 2 exactly one button is set, and any other value
// clears all three.
void quality(SRAWDevelopmentState& s, int q)
{
    for (int i = 0; i < 3; ++i)
        s.m_abDenoiseQualityButton[i] = i == q;
}

// Loads and prepares an exposure from an RGB16 image; the bitmap is consumed.
std::unique_ptr<CExposure> prepare(const hdrtest::Image& img, float previewLuminance, bool* ok)
{
    // The same bitmap goes to Load and then to Prepare, and must not be unloaded by the caller
    // afterwards. The directory in the path matters to the message test, which expects the bare
    // file name. A previewLuminance of -1 means that no RAW preview was measured.
    FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(img.data(), img.width, img.height, 16);
    auto e = std::make_unique<CExposure>();
    EXPECT_TRUE(e->Load(QStringLiteral("/bilder/belichtung.tif"), bitmap));
    *ok = e->Prepare(bitmap, previewLuminance);
    // The exposure is returned even when preparation failed, so callers check ok before they use
    // it.
    return e;
}

// Detects a plane that was never filled. An empty range also counts as zero, so the sizes passed
// in must be real ones.
bool allZero(const unsigned short* p, size_t n)
{
    return std::all_of(p, p + n, [](unsigned short v) { return v == 0; });
}
}  // namespace

TEST(ExposurePreparation, DialogChoicesPickTheOperators)
{
    const hdrtest::Image img = hdrtest::makeTexture(kPrepareW, kPrepareH, 11);
    // Six pairs of position and value, from 0 to 1 in steps of 0.2, each with the value 1: a curve
    // that changes nothing along its length.
    const float flatCurve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    // One dialog setup and its outcome. The set function runs on top of the state with every group
    // off, kernels is the exact sequence expected, and check looks at the parameters of the
    // recorded calls; it is null where no call is expected.
    struct Case
    {
        const char* name;
        std::function<void(SRAWDevelopmentState&)> set;
        std::vector<std::string> kernels;
        std::function<void(const std::vector<hdrtest::KernelCall>&)> check;
    };
    const Case cases[] = {
        {"nothing chosen", [](SRAWDevelopmentState&) {}, {}, nullptr},
        {"luminance denoise, quality 1",
         [](SRAWDevelopmentState& s) {
             s.m_bDenoiseGroupBox = true;
             quality(s, 1);
         },
         {"RV_calcPixelDeNoiseLumHD"},
         [&](const std::vector<hdrtest::KernelCall>& c) {
             // The quality button selects this constant: 0.112 for quality 1 and 0.445 for quality
             // 2, with the kernel itself unchanged.
             EXPECT_FLOAT_EQ(c[0].params.p[1][0], 0.112f);
             EXPECT_GE(c[0].params.p[0][0], 0.0f);
             EXPECT_LE(c[0].params.p[0][0], 1.0f);
             EXPECT_TRUE(std::equal(flatCurve, flatCurve + 12, c[0].params.p[2]));
             EXPECT_EQ(c[0].params.p[3][0], 0.0f);
             EXPECT_EQ(c[0].params.p[3][1], 100.0f);
             EXPECT_EQ(c[0].params.loopstep, 1);
             EXPECT_EQ(c[0].params.previewscalingfactor, 1.0f);
         }},
        {"luminance denoise, quality 2, with hot pixels",
         [](SRAWDevelopmentState& s) {
             s.m_bDenoiseGroupBox = true;
             s.m_bDenoiseHotPixelCheckBox = true;
             // Hot pixels add a second kernel after the luminance pass, so c[1] in the check below
             // is the median call.
             quality(s, 2);
         },
         {"RV_calcPixelDeNoiseLumHD", "RV_calcPixelDeNoiseMedian"},
         [&](const std::vector<hdrtest::KernelCall>& c) {
             EXPECT_FLOAT_EQ(c[0].params.p[1][0], 0.445f);
             EXPECT_EQ(c[1].params.p[0][0], 1.0f);
             EXPECT_TRUE(std::equal(flatCurve, flatCurve + 12, c[1].params.p[1]));
             EXPECT_EQ(c[1].params.panoramamode, 1);
         }},
        {"denoise quality 0 runs in the combined pass",
         [](SRAWDevelopmentState& s) {
             s.m_bDenoiseGroupBox = true;
             s.m_bDenoiseDarkCheckBox = false;
             // The slider reaches the kernel as its square root, which makes low settings
             // stronger: 0.25 arrives as 0.5.
             s.m_fDenoiseSlider = 0.25f;
             quality(s, 0);
         },
         {"RV_calcPixelCombinedPrePass"},
         [](const std::vector<hdrtest::KernelCall>& c) {
             EXPECT_FLOAT_EQ(c[0].params.p[0][0], 0.5f);  // 0.25^0.5
             EXPECT_EQ(c[0].params.p[1][0], 0.0f);
             // White balance is off, so its factor is the neutral 1.
             EXPECT_EQ(c[0].params.p[2][0], 1.0f);
             EXPECT_EQ(c[0].params.panoramamode, 1);
         }},
        {"dark areas",
         [](SRAWDevelopmentState& s) {
             s.m_bOptimizeGroupBox = true;
             s.m_bOptimizeDarkGreyCheckBox = true;
         },
         {"RV_calcPixelCombinedPrePass"},
         [](const std::vector<hdrtest::KernelCall>& c) {
             // In the combined pass -1 stands for no denoising, since 0 would be a valid strength.
             // The second parameter switches the dark areas on with 1 and off with 0.
             EXPECT_EQ(c[0].params.p[0][0], -1.0f);
             EXPECT_EQ(c[0].params.p[1][0], 1.0f);
         }},
        {"white balance from a colour temperature",
         [](SRAWDevelopmentState& s) {
             s.m_bWhiteBalanceGroupBox = true;
             s.m_fWhiteBalanceTemperature = 3200.0f;
         },
         {"RV_calcPixelCombinedPrePass"},
         [](const std::vector<hdrtest::KernelCall>& c) {
             float r = 0, g = 0, b = 0;
             // The expected factors come from the engine's own function, so the test checks that
             // the dialog's temperature is handed on and not the colour formula. The last
             // comparison makes sure that 3200 does not yield equal red and blue, which would hide
             // swapped channels.
             RV_UI_GetWhiteValue(nullptr, &r, &g, &b, 3200.0f, 1.0f, 1.0f);
             EXPECT_EQ(c[0].params.p[2][0], r);
             EXPECT_EQ(c[0].params.p[2][1], g);
             EXPECT_EQ(c[0].params.p[2][2], b);
             EXPECT_NE(r, b);
         }},
        {"colour space alone",
         [](SRAWDevelopmentState& s) {
             s.m_bColorspaceGroupBox = true;
             s.m_iColorspaceComboBox = 2;
         },
         {"RV_calcPixelColorSpaceConversion"},
         [](const std::vector<hdrtest::KernelCall>& c) {
             // Parameter 3 is the matrix from sRGB to XYZ and parameter 4 the one from XYZ to the
             // chosen space. Elements 0 and 8 are opposite corners of a 3 x 3 matrix, enough to
             // tell the spaces apart.
             EXPECT_FLOAT_EQ(c[0].params.p[3][0], 0.4124564f);
             EXPECT_FLOAT_EQ(c[0].params.p[3][8], 0.9503041f);
             EXPECT_FLOAT_EQ(c[0].params.p[4][0], 1.345943f);  // ProPhoto
             EXPECT_FLOAT_EQ(c[0].params.p[4][8], 1.211813f);
         }},
        {"colour space sRGB converts nothing",
         [](SRAWDevelopmentState& s) {
             // The image is already in sRGB, so index 0 starts no kernel even though the group is
             // on.
             s.m_bColorspaceGroupBox = true;
             s.m_iColorspaceComboBox = 0;
         },
         {},
         nullptr},
        {"colour space with dark areas joins the combined pass",
         [](SRAWDevelopmentState& s) {
             // With another combined step active, the conversion is folded into that pass and the
             // separate kernel disappears; the target matrix stays in parameter 4.
             s.m_bColorspaceGroupBox = true;
             s.m_iColorspaceComboBox = 8;
             s.m_bOptimizeGroupBox = true;
             s.m_bOptimizeDarkGreyCheckBox = true;
         },
         {"RV_calcPixelCombinedPrePass"},
         [](const std::vector<hdrtest::KernelCall>& c) {
             EXPECT_FLOAT_EQ(c[0].params.p[4][0], 2.642287f);  // ColorMatch
         }},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hdrtest::RAWDevelopmentScope dialog;
        // Each case starts from the same switched-off state, so its kernels stem from its own
        // choices alone.
        allOff(dialog.state());
        c.set(dialog.state());
        // Has to exist before prepare runs, or the calls would go unrecorded.
        hdrtest::KernelRecorder recorder;
        bool ok = false;
        auto e = prepare(img, -1.0f, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(recorder.kernels(), c.kernels);
        for (const hdrtest::KernelCall& call : recorder.calls())
        {
            EXPECT_EQ(call.width, (uint32_t)kPrepareW);
            // Every step reads and writes the full-size image in place, so a later kernel works on
            // the result of the one before it.
            EXPECT_EQ(call.source, e->m_pusBuffer);
            EXPECT_EQ(call.destination, e->m_pusBuffer);
            EXPECT_EQ(call.category, -1);
        }
        // The comparison of kernels does not stop the test, so without this size check a missing
        // call would make c[0] or c[1] read past the end.
        if (c.check && recorder.calls().size() == c.kernels.size())
            c.check(recorder.calls());
        // No RAW preview measured: the exposure stays as shot.
        EXPECT_EQ(e->m_fExposureValue, 0.5f);
        // Some kernels run with panorama mode 1, and the engine-wide setting must be back at 0
        // afterwards or it would affect later work.
        EXPECT_EQ(RV_UI_GetPanoramaMode(), 0u);
    }
}

TEST(ExposurePreparation, StepsPostTheirMessagesUnderTheFileName)
{
    hdrtest::RAWDevelopmentScope dialog;
    allOff(dialog.state());
    dialog.state().m_bDenoiseGroupBox = true;
    dialog.state().m_bDenoiseHotPixelCheckBox = true;
    // Quality 0 runs inside the combined pass, so this also shows that a step without its own
    // kernel still reports itself.
    quality(dialog.state(), 0);
    dialog.state().m_bWhiteBalanceGroupBox = true;
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(2, 0);
    QSignalSpy messages(&display, &HDRProgressThread::sendMessage);
    hdrtest::KernelRecorder recorder;
    bool ok = false;
    auto e = prepare(hdrtest::makeTexture(kPrepareW, kPrepareH, 2), -1.0f, &ok);
    ASSERT_TRUE(ok);
    QStringList texts;
    for (const QList<QVariant>& m : messages)
    {
        const SMessage msg = m.first().value<SMessage>();
        EXPECT_EQ(msg.uiCategory, 2u);
        // Progress notes have type 0, unlike the load failure, which is posted with type 2.
        EXPECT_EQ(msg.uiType, 0u);
        texts << msg.sText;
    }
    // The order is fixed: hot pixels first, then white balance, then denoising. The prefix is the
    // file name without the directory /bilder.
    EXPECT_EQ(texts, QStringList({QStringLiteral("belichtung.tif: Hotpixel werden entfernt"),
                                  QStringLiteral("belichtung.tif: Weißabgleich wird berechnet"),
                                  QStringLiteral("belichtung.tif: Entrauschen wird berechnet")}));
}

TEST(ExposurePreparation, MovingAlignmentLeavesThePreviewToTheSeries)
{
    const hdrtest::Image img = hdrtest::makeTexture(kPrepareW, kPrepareH, 5);
    for (const bool moving : {true, false})
    {
        hdrtest::RAWDevelopmentScope dialog;
        allOff(dialog.state());
        dialog.state().m_bAlignmentGroupBox = true;
        // Displacement is the one setting that changes between the two runs; the alignment group
        // itself is on in both.
        dialog.state().m_bAlignmentDisplacementCheckBox = moving;
        dialog.state().m_bAlignmentDetailCheckBox = false;
        dialog.state().m_bAlignmentMicroDetailsCheckBox = false;
        bool ok = false;
        auto e = prepare(img, -1.0f, &ok);
        ASSERT_TRUE(ok);
        // With displacement on, the preview buffer exists but stays zero, because the images will
        // still be moved against each other. Without it the preview is filled at once.
        EXPECT_EQ(allZero(e->m_pusBufferPrev, (size_t)e->m_uiWidthPrev * e->m_uiHeightPrev * 3), moving);
        // The full image is ready in both cases and equals the input apart from rounding through
        // float.
        EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(img.data(), e->m_pusBuffer, img.pixels.size()));
        // The average is taken from the full image, so it is valid even while the preview is still
        // empty.
        EXPECT_FLOAT_EQ(e->m_fAvgLuminance, RV_UI_GetAverageLuminance(img.data(), kPrepareW, kPrepareH));
    }
}

TEST(ExposurePreparation, RawDecodeIsMatchedToItsPreview)
{
    hdrtest::RAWDevelopmentScope dialog;
    allOff(dialog.state());
    const hdrtest::Image img = hdrtest::makeTexture(kPrepareW, kPrepareH, 8);
    // The luminance of the untouched decode is the reference against which the preview value of
    // each case is compared.
    const float raw = RV_UI_GetAverageLuminance(img.data(), kPrepareW, kPrepareH);

    // The slider moves from 0.5 by half the luminance difference raised to 0.175, up for a
    // brighter preview and down for a darker one. A difference of 0.2 gives 0.2^0.175 = 0.755 and
    // thus 0.877 or 0.123. The small exponent lets slight differences move it far. The third case
    // is capped at 1, the largest luminance.
    struct Case
    {
        float preview;
        int reExposures;  // preview and full image
        float slider;
    } cases[] = {
        {-1.0f, 0, 0.5f},
        {raw, 2, 0.5f},
        {std::min(1.0f, raw + 0.2f), 2, 0.5f + 0.5f * std::pow(std::min(1.0f, raw + 0.2f) - raw, 0.175f)},
        {raw * 0.5f, 2, 0.5f - 0.5f * std::pow(raw * 0.5f, 0.175f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preview);
        // The kernels have to run here as well as be recorded, because the luminance after
        // re-exposure is compared below.
        hdrtest::KernelRecorder recorder(hdrtest::KernelRecorder::eRecordAndRun);
        bool ok = false;
        auto e = prepare(img, c.preview, &ok);
        ASSERT_TRUE(ok);
        int count = 0;
        for (const hdrtest::KernelCall& call : recorder.calls())
        {
            if (call.kernel != "RV_calcPixelReExposePicture")
                continue;
            ++count;
            // The first parameter is the old exposure position and the second the new one.
            EXPECT_EQ(call.params.p[0][0], 0.5f);
            EXPECT_NEAR(call.params.p[1][0], c.slider, 1e-5f);
        }
        // The registry may skip the identity re-exposure before it reaches the engine.
        if (c.slider != 0.5f)
        {
            EXPECT_EQ(count, c.reExposures);
        }
        // The match becomes the new starting point: the pixels change, but the exposure still
        // reports the neutral 0.5.
        EXPECT_EQ(e->m_fExposureValue, 0.5f);
        if (c.slider > 0.5f)
        {
            EXPECT_GT(e->m_fAvgLuminance, raw);
        }
        if (c.slider < 0.5f)
        {
            EXPECT_LT(e->m_fAvgLuminance, raw);
        }
    }
}

TEST(ExposurePreparation, ReExposeAndRecalcPreview)
{
    hdrtest::RAWDevelopmentScope dialog;
    allOff(dialog.state());
    bool ok = false;
    auto e = prepare(hdrtest::makeTexture(kPrepareW, kPrepareH, 3), -1.0f, &ok);
    ASSERT_TRUE(ok);
    const float before = e->m_fAvgLuminance;
    e->ReExpose(0.8f);
    EXPECT_EQ(e->m_fExposureValue, 0.8f);
    EXPECT_GT(e->m_fAvgLuminance, before);
    // ReExpose takes an absolute position, not a step, so 0.5 leads back to the start from 0.8.
    // The result is compared with a tolerance, as the pixels need not return bit for bit.
    e->ReExpose(0.5f);
    EXPECT_NEAR(e->m_fAvgLuminance, before, 0.01f);

    e->m_uiWidth = 300;  // as after a crop
    e->m_uiHeight = 400;
    // The size was cut from 600 x 400 to 300 x 400, which still fits the allocated planes but
    // turns landscape into portrait, so the old preview size no longer suits.
    e->RecalcPreview();
    float pw = 0, ph = 0, f = 0;
    RV_UI_calcPreviewResolution(&pw, &ph, &f, 300.0f, 400.0f, RV_UI_GetPreviewSize());
    // The engine returns the preview size as floats, and the exposure stores them truncated to
    // whole pixels.
    EXPECT_EQ(e->m_uiWidthPrev, (unsigned)pw);
    EXPECT_EQ(e->m_uiHeightPrev, (unsigned)ph);
    // The preview's manual weights must be empty after the recalculation, since positions from the
    // old size would point at other pixels.
    EXPECT_TRUE(allZero(e->m_pusMWeightPrev, (size_t)e->m_uiWidthPrev * e->m_uiHeightPrev));
}

TEST(ExposurePreparation, BatchKeepsOnlyItsPreviewInPreviewMode)
{
    hdrtest::RAWDevelopmentScope dialog;
    // Both sides lie above the batch minimum of 500.
    const int w = 700, h = 520;
    const hdrtest::Image img = hdrtest::makeTexture(w, h, 4);
    COptions* options = COptions::getInstance();
    // The options object is shared by the whole program, so the old setting is kept and put back
    // at the end.
    const bool savedPreview = options->m_bPreviewMode;
    for (const bool preview : {true, false})
    {
        options->m_bPreviewMode = preview;
        hdrtest::KernelRecorder recorder;
        FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(img.data(), w, h, 16);
        CExposureBatch e;
        ASSERT_TRUE(e.Load(QStringLiteral("stapel.tif"), bitmap));
        ASSERT_TRUE(e.Prepare(bitmap, -1.0f));
        EXPECT_TRUE(recorder.kernels().empty());  // no preparation operators in the batch
        // In preview mode the full image buffer is null and the preview is filled; otherwise the
        // full image is there and the preview stays zero. Code that handles batch exposures has to
        // check which of the two it has.
        EXPECT_EQ(e.m_pusBuffer == nullptr, preview);
        EXPECT_EQ(allZero(e.m_pusBufferPrev, (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3), !preview);
        FreeImage_Unload(bitmap);  // the batch window unloads it
    }
    // Below 500 x 500 the batch refuses without a message.
    const hdrtest::Image small = hdrtest::makeTexture(499, 600, 4);
    // Only the width is too small, by one pixel, which shows that a single short side is enough
    // for a refusal.
    FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(small.data(), 499, 600, 16);
    CExposureBatch e;
    // Load accepts the small image; the size is rejected in Prepare.
    ASSERT_TRUE(e.Load(QStringLiteral("klein.tif"), bitmap));
    EXPECT_FALSE(e.Prepare(bitmap, -1.0f));
    // A refused bitmap still belongs to the caller and has to be released here.
    FreeImage_Unload(bitmap);
    options->m_bPreviewMode = savedPreview;
}
