/*
 * Checks the exposure model: turning FreeImage bitmaps into top-down 16-bit RGB, reading Exif
 * data, working out sizes and file names, rotating and cropping, reporting damaged files and
 * filling the shared display buffer. The conversion tests paint tiny bitmaps by hand and pass them
 * through convert, which returns the engine buffer as a vector. The geometry tests start from
 * TestExposure, whose planes hold known patterns, and compare pixels or whole snapshots before and
 * after a step. Engine settings, the options object and the static display buffers outlive a
 * single call, so the tests set the gamma value and preview mode they depend on first.
 */
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposure.h"
#include "model/imageloader.h"
#include "model/mainwindowservices.h"
#include "model/picturefiles.h"
#include "tests/support/harness.h"
#include "tests/support/wholeroad.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

namespace
{
// A prepared-looking exposure with given sizes and recognisable contents.
struct TestExposure : CExposure
{
    TestExposure(unsigned w, unsigned h, unsigned pw, unsigned ph)
    {
        // The four sizes must be in place before CreateBuffer, which takes no arguments and can
        // only size the planes from these fields.
        m_uiWidth = w;
        m_uiHeight = h;
        m_uiWidthPrev = pw;
        m_uiHeightPrev = ph;
        EXPECT_TRUE(CreateBuffer());
        // Each plane gets its own multiplier, so a copy from the wrong plane or a shifted index
        // shows up as a wrong number. The cast wraps at 65536, which larger test images reach.
        for (size_t i = 0; i < (size_t)w * h * 3; ++i)
            m_pusBuffer[i] = (unsigned short)(i * 7 + 1);
        for (size_t i = 0; i < (size_t)pw * ph * 3; ++i)
            m_pusBufferPrev[i] = (unsigned short)(i * 5 + 3);
        // The weight maps hold one value per pixel, not three, so their index is y * width + x
        // without the channel factor.
        for (size_t i = 0; i < (size_t)w * h; ++i)
        {
            m_pusMWeight[i] = (unsigned short)(i * 11);
            m_pusAWeight[i] = (unsigned short)(i * 13);
        }
        for (size_t i = 0; i < (size_t)pw * ph; ++i)
            m_pusMWeightPrev[i] = (unsigned short)(i * 17);
    }
    // Joins the planes and the full image size into one vector, so a single comparison covers the
    // exposure. The full image comes first, which lets a test index the result directly as (y *
    // width + x) * 3. The size is appended because a 7 x 5 and a 5 x 7 image have planes of equal
    // length.
    std::vector<unsigned short> snapshot() const
    {
        std::vector<unsigned short> s(m_pusBuffer, m_pusBuffer + (size_t)m_uiWidth * m_uiHeight * 3);
        s.insert(s.end(), m_pusMWeight, m_pusMWeight + (size_t)m_uiWidth * m_uiHeight);
        s.insert(s.end(), m_pusAWeight, m_pusAWeight + (size_t)m_uiWidth * m_uiHeight);
        s.insert(s.end(), m_pusBufferPrev, m_pusBufferPrev + (size_t)m_uiWidthPrev * m_uiHeightPrev * 3);
        s.insert(s.end(), m_pusMWeightPrev, m_pusMWeightPrev + (size_t)m_uiWidthPrev * m_uiHeightPrev);
        s.push_back((unsigned short)m_uiWidth);
        s.push_back((unsigned short)m_uiHeight);
        return s;
    }
};

// Prefills the output with 0xABCD, so a pixel the conversion skips stands out instead of passing
// for black. The bitmap stays with the caller.
std::vector<unsigned short> convert(FIBITMAP* bmp, bool striped = false)
{
    std::vector<unsigned short> out((size_t)FreeImage_GetWidth(bmp) * FreeImage_GetHeight(bmp) * 3, 0xABCD);
    CExposure::own_FreeImage_ConvertToRGB16(bmp, out.data(), striped);
    return out;
}

// Returns a tag the caller has to delete. For ASCII tags one element is one byte, so count and
// length are the same number, and both include the terminating zero: "N" gives 2.
FITAG* asciiTag(const char* key, const char* value, WORD id = 0)
{
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagID(tag, id);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    const DWORD length = (DWORD)std::strlen(value) + 1;
    FreeImage_SetTagCount(tag, length);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagValue(tag, value);
    return tag;
}

void setAscii(FIBITMAP* bmp, FREE_IMAGE_MDMODEL model, const char* key, const char* value, WORD id = 0)
{
    FITAG* tag = asciiTag(key, value, id);
    FreeImage_SetMetadata(model, bmp, key, tag);
    // FreeImage_SetMetadata stores its own copy of the tag, so this one has to be deleted here or
    // it leaks.
    FreeImage_DeleteTag(tag);
}
}  // namespace

TEST(ExposureConversion, IntegerTypesTopDownWithTheirChannelMappings)
{
    // 8-bit RGB: bottom-up rows, BGR byte order, 255 -> 65280.
    FIBITMAP* rgb = FreeImage_Allocate(2, 2, 24);
    BYTE* bottom = FreeImage_GetScanLine(rgb, 0);
    bottom[FI_RGBA_RED] = 255;
    bottom[FI_RGBA_GREEN] = 1;
    bottom[FI_RGBA_BLUE] = 2;
    for (bool striped : {false, true})
    {
        const auto out = convert(rgb, striped);
        // The bottom row of the bitmap is the last row of the engine buffer.
        EXPECT_EQ(out[6], 65280);
        // Eight-bit values are multiplied by 256, so 1 becomes 256 and 2 becomes 512. Index 6 is
        // the first pixel of the second row: (1 * 2 + 0) * 3.
        EXPECT_EQ(out[7], 256);
        EXPECT_EQ(out[8], 512);
        EXPECT_EQ(out[0], 0);
    }
    // Integer images leave the engine's HDR flag at 0; the float test expects 1 after its
    // conversion.
    EXPECT_EQ(RV_UI_GetLoadedIsHDRMode(), 0u);

    // A palette bitmap goes through 24 bits first and gives the same values.
    FIBITMAP* palette = FreeImage_ConvertTo8Bits(rgb);
    ASSERT_NE(palette, nullptr);
    // Going to 8 bits loses colour, so the reference is the palette bitmap expanded again, not the
    // original RGB bitmap.
    FIBITMAP* back24 = FreeImage_ConvertTo24Bits(palette);
    EXPECT_EQ(convert(palette), convert(back24));
    FreeImage_Unload(back24);
    FreeImage_Unload(palette);
    FreeImage_Unload(rgb);

    // Sixteen-bit input is taken over unscaled, and a single grey channel is repeated into red,
    // green and blue.
    FIBITMAP* grey = FreeImage_AllocateT(FIT_UINT16, 1, 1);
    reinterpret_cast<unsigned short*>(FreeImage_GetScanLine(grey, 0))[0] = 12345;
    EXPECT_EQ(convert(grey), (std::vector<unsigned short>{12345, 12345, 12345}));
    FreeImage_Unload(grey);

    // Sixteen-bit pixels are read through their named fields, and the alpha value 4 must not
    // appear in the three-channel result.
    FIBITMAP* rgba16 = FreeImage_AllocateT(FIT_RGBA16, 1, 1);
    FIRGBA16* p = reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(rgba16, 0));
    p->red = 1;
    p->green = 2;
    p->blue = 3;
    p->alpha = 4;
    EXPECT_EQ(convert(rgba16), (std::vector<unsigned short>{1, 2, 3}));
    FreeImage_Unload(rgba16);
}

TEST(ExposureConversion, FloatImagesNormaliseByTheirRange)
{
    hdrtest::ThreadCount threads(1);
    // This is the g in the exponent below. It is a setting of the engine, so it is fixed here to
    // make the expected numbers hold.
    RV_UI_SetHDRGammaValue(2.2f);
    // Values 0..100: exponent 1 / (g + ln(1 + ln 100)).
    FIBITMAP* f = FreeImage_AllocateT(FIT_FLOAT, 3, 1);
    float* v = reinterpret_cast<float*>(FreeImage_GetScanLine(f, 0));
    v[0] = -5.0f;  // clipped to 0 in the bitmap
    v[1] = 50.0f;
    v[2] = 100.0f;
    auto out = convert(f);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(RV_UI_GetLoadedIsHDRMode(), 1u);
    // Worked through for a maximum of 100: ln 100 = 4.605, ln 5.605 = 1.724, and 1 / (2.2 + 1.724)
    // = 0.255. The middle value 50 is half the range, and 0.5 to that power is about 0.838, so it
    // lands near 54900 of 65535. The final cast truncates instead of rounding.
    const float exponent = 1.0f / (2.2f + std::log(1.0f + std::log(100.0f)));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], (unsigned short)(int)(std::pow(0.5f, exponent) * 65535.0f));
    EXPECT_EQ(out[6], 65535);
    EXPECT_EQ(out[3], out[4]);

    // One value everywhere: shown against black, so white, and said by
    // PictureFiles::IsUniformFloat (1e6 once became a black exposure silently).
    EXPECT_FALSE(PictureFiles::IsUniformFloat(f));
    for (float value : {7.0f, 1e6f})
    {
        v[0] = v[1] = v[2] = value;
        EXPECT_TRUE(PictureFiles::IsUniformFloat(f)) << value;
        out = convert(f);
        EXPECT_EQ(out[0], 65535) << value;
    }
    // Zero everywhere is uniform too, but it stays black: there is no positive value to show
    // against black.
    v[0] = v[1] = v[2] = 0.0f;
    EXPECT_TRUE(PictureFiles::IsUniformFloat(f));
    out = convert(f);
    EXPECT_EQ(out[0], 0);
    FreeImage_Unload(f);

    // Narrow ranges (below 1/e and below 1) still give a visible, ordered ramp.
    for (float scale : {0.1f, 0.5f})
    {
        // With a maximum of 0.1 the formula above would need the logarithm of 1 + ln 0.1, about
        // -1.3, which has no real value, so small maxima need their own handling. The four pixels
        // hold 0, 1/3, 2/3 and 3/3 of the scale and start at indices 0, 3, 6 and 9.
        FIBITMAP* rgbf = FreeImage_AllocateT(FIT_RGBAF, 4, 1);
        FIRGBAF* px = reinterpret_cast<FIRGBAF*>(FreeImage_GetScanLine(rgbf, 0));
        for (int i = 0; i < 4; ++i)
            px[i].red = px[i].green = px[i].blue = scale * (float)i / 3.0f;
        const auto ramp = convert(rgbf);
        EXPECT_EQ(ramp[0], 0);
        EXPECT_EQ(ramp[9], 65535);
        EXPECT_GT(ramp[3], 0) << scale;
        EXPECT_LT(ramp[3], ramp[6]) << scale;
        FreeImage_Unload(rgbf);
    }

    // NaN counts as black, infinity as the largest finite value.
    FIBITMAP* bad = FreeImage_AllocateT(FIT_RGBAF, 3, 1);
    FIRGBAF* b = reinterpret_cast<FIRGBAF*>(FreeImage_GetScanLine(bad, 0));
    b[0] = {NAN, NAN, NAN, 1};
    b[1] = {1.0f, 1.0f, 1.0f, 1};
    // Only red is infinite. Green holds 2, the largest finite value, so both must come out white;
    // if infinity set the range, green would drop to black.
    b[2] = {INFINITY, 2.0f, 2.0f, 1};
    const auto clean = convert(bad);
    EXPECT_EQ(clean[0], 0);
    EXPECT_EQ(clean[6], 65535);
    EXPECT_EQ(clean[7], 65535);
    FreeImage_Unload(bad);
}

// The metadata comes from the file itself, read without its pixels: a
// camera JPEG's exposure time reaches the exposure.
TEST(ExposureMetadata, ExposureTimeFromCameraJpeg)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera.jpg"));
    FIBITMAP* bmp = FreeImage_Allocate(64, 48, 24);
    ASSERT_TRUE(hdrtest::saveCameraJpeg(bmp, path, 1, 8));
    // The bitmap is gone before the exposure is created, so the exposure time can come from the
    // file alone.
    FreeImage_Unload(bmp);
    CExposure e;
    // LoadExif takes no path, so the path has to be stored first. The camera file was written with
    // 1 and 8, which reads back as 1/8 = 0.125 seconds.
    e.SetFilePath(path);
    e.LoadExif();
    EXPECT_FLOAT_EQ(e.m_fExposureTime, 0.125f);
    EXPECT_TRUE(e.m_mapExif[1].value(FIMD_EXIF_EXIF).contains(QStringLiteral("ExposureTime")));
}

TEST(ExposureMetadata, TablesAndParsedValues)
{
    FIBITMAP* bmp = FreeImage_Allocate(1, 1, 24);
    setAscii(bmp, FIMD_EXIF_MAIN, "Make", "Kamera");
    setAscii(bmp, FIMD_EXIF_MAIN, "Model", "K-1");
    setAscii(bmp, FIMD_EXIF_MAIN, "DateTime", "2014:03:01 00:00:00");
    // The id stays 0 here, so this entry has to be recognised by its key text to supply the ISO
    // value 400.
    setAscii(bmp, FIMD_EXIF_EXIF, "Tag 0x8832", "400");
    setAscii(bmp, FIMD_EXIF_GPS, "GPSLatitudeRef", "N");
    setAscii(bmp, FIMD_EXIF_GPS, "GPSLatitude", "48:8:30.50");
    CExposure e;
    e.ParseExif(bmp);
    e.SetDateTime(bmp);
    EXPECT_EQ(e.m_sCameraMaker, QStringLiteral("Kamera"));
    EXPECT_EQ(e.m_sCameraModel, QStringLiteral("K-1"));
    EXPECT_EQ(e.m_iISOSpeedRatings, 400);
    // The first map holds the heading for each metadata model and the second the HTML table, both
    // keyed by the FreeImage model number.
    EXPECT_EQ(e.m_mapExif[0].value(FIMD_EXIF_MAIN), QStringLiteral("Exif - main info"));
    EXPECT_EQ(e.m_mapExif[0].value(FIMD_EXIF_GPS), QStringLiteral("Exif GPS"));
    const QString table = e.m_mapExif[1].value(FIMD_EXIF_MAIN);
    EXPECT_TRUE(table.startsWith(QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">")));
    EXPECT_TRUE(table.contains(QStringLiteral("<TR><TD width=\"125\">Make</TD><TD width=\"200\">Kamera</TD>")));
    EXPECT_TRUE(table.endsWith(QStringLiteral("</table>")));
    // A model without tags gets no heading at all, so readers of the map must expect missing keys.
    EXPECT_FALSE(e.m_mapExif[0].contains(FIMD_EXIF_MAKERNOTE));
    // Degrees, minutes and seconds are combined: 48 + 8/60 + 30.5/3600 = 48.14180556. The expected
    // text differs in the sixth decimal, by less than one single-precision step at this size, so a
    // change in number type or order of operations can alter it.
    EXPECT_EQ(e.GetGPSNSvalue(), QStringLiteral("N48.14180756"));
    // No longitude was set, so the text is empty and not a zero coordinate.
    EXPECT_EQ(e.GetGPSWEvalue(), QString());
    EXPECT_EQ(e.m_iDateTime, CExposure::SecondsSince1980(2014, 3, 1, 0, 0, 0));
    FreeImage_Unload(bmp);
}

TEST(ExposureMetadata, CaptureTimesAndShutterTexts)
{
    // 2014 is no leap year, so 1 March follows 28 February directly. The 2016 check below finds 29
    // February in between and therefore expects two days.
    EXPECT_EQ(CExposure::SecondsSince1980(2014, 3, 1, 0, 0, 0) - CExposure::SecondsSince1980(2014, 2, 28, 23, 59, 59),
              1);
    // Times before 1980 give the marker -1 and not a negative offset; this one would otherwise be
    // -3600.
    EXPECT_EQ(CExposure::SecondsSince1980(1979, 12, 31, 23, 0, 0), -1);
    EXPECT_EQ(CExposure::SecondsSince1980(2016, 3, 1, 0, 0, 0) - CExposure::SecondsSince1980(2016, 2, 28, 0, 0, 0),
              2 * 86400);
    EXPECT_EQ(CExposure::SecondsSince1980(1980, 1, 1, 0, 0, 0), 0);
    // Dates after 19 January 2048 do not overflow.
    const qint64 late = CExposure::SecondsSince1980(2050, 6, 1, 12, 0, 0);
    EXPECT_GT(late, (qint64)INT32_MAX);
    EXPECT_EQ(late - CExposure::SecondsSince1980(2050, 6, 1, 11, 0, 0), 3600);

    // The text is rounded to a customary shutter speed while the seconds stay exact: 10/2523 is
    // 1/252.3, shown as 1/250 but returned as 0.003964. A denominator of one disappears, so 2/1
    // reads as 2 sec.
    struct { const char* value; const char* text; float seconds; } cases[] = {
        {"1/250 sec", "1/250 sec", 0.004f},
        {"1/60 sec", "1/60 sec", 1.0f / 60.0f},
        {"10/2523 sec", "1/250 sec", 10.0f / 2523.0f},
        {"2/1 sec", "2 sec", 2.0f},
        {"30 sec", "30 sec", 30.0f},
    };
    for (const auto& c : cases)
    {
        // Starts at an impossible time, so a call that leaves the output untouched fails the
        // comparison.
        float seconds = -1.0f;
        EXPECT_EQ(CExposure::ExposureTimeText(QString::fromLatin1(c.value), &seconds), QString::fromLatin1(c.text))
            << c.value;
        EXPECT_FLOAT_EQ(seconds, c.seconds) << c.value;
    }
}

TEST(ExposureModel, ScaledSizesAndFileNames)
{
    // Width and height are both input and output, fitted into a 4000 x 2000 original. 400 x 300 is
    // limited by its width, 400 / 4000 = 0.1, giving 400 x 200. A zero side or a width beyond the
    // original yields the full size, and only two zeros return false.
    struct { int w, h; bool result; int ow, oh; } cases[] = {
        {0, 0, false, 4000, 2000}, {0, 300, true, 4000, 2000}, {400, 300, true, 400, 200},
        {5000, 100, true, 4000, 2000}, {100, 300, true, 100, 50},
    };
    for (const auto& c : cases)
    {
        int w = c.w, h = c.h;
        EXPECT_EQ(IExposure::GetScaledSize(w, h, 4000, 2000), c.result) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.ow);
        EXPECT_EQ(h, c.oh);
    }
    EXPECT_EQ(CExposure::ExtractFileName(QStringLiteral("bild.jpg")), QStringLiteral("bild.jpg"));
    EXPECT_EQ(CExposure::ExtractFileName(QStringLiteral("/a/b/bild.jpg")), QStringLiteral("bild.jpg"));
    // Backslashes count as separators on every platform, so Windows paths work elsewhere as well.
    EXPECT_EQ(CExposure::ExtractFileName(QStringLiteral("C:\\a\\bild.tif")), QStringLiteral("bild.tif"));
}

TEST(ExposureModel, PaintedWeightsSurviveLaterClearsAndTheDisplayBufferFollowsTheInstances)
{
    {
        // The inner block destroys the exposure before the last check. The display buffer is
        // static and must be gone once no exposure is left.
        TestExposure e(8, 6, 4, 3);
        ASSERT_NE(IExposure::sm_pbRGBA, nullptr);
        // CreateBuffer cleared the manual maps once; later clears keep what is painted.
        e.ClearBuffer();
        e.m_pusMWeight[5] = 999;
        e.ClearBuffer();
        EXPECT_EQ(e.m_pusMWeight[5], 999);
        // The constructor had put 5 * 13 = 65 here, so the zero shows that ClearBuffer does empty
        // the automatic map.
        EXPECT_EQ(e.m_pusAWeight[5], 0);
    }
    EXPECT_EQ(IExposure::sm_pbRGBA, nullptr);
}

TEST(ExposureTransforms, RoundTripsAreIdentities)
{
    // Unequal sides make a forgotten swap of width and height visible.
    TestExposure e(7, 5, 4, 3);
    const auto before = e.snapshot();
    for (int i = 0; i < 4; ++i)
        e.RotateLeft();
    EXPECT_EQ(e.snapshot(), before);
    // For the pixel check below, new (2, 1) comes from old (1, 5 - 1 - 2) = (1, 2). That is old
    // pixel 2 * 7 + 1 = 15, whose first channel holds 45 * 7 + 1 = 316.
    e.RotateRight();
    EXPECT_EQ(e.m_uiWidth, 5u);
    EXPECT_EQ(e.m_uiHeightPrev, 4u);
    // new (x, y) = old (y, H - 1 - x)
    EXPECT_EQ(e.m_pusBuffer[(1 * 5 + 2) * 3], before[((5 - 1 - 2) * 7 + 1) * 3]);
    e.RotateLeft();
    EXPECT_EQ(e.snapshot(), before);
    e.Mirror();
    e.Mirror();
    e.Flip();
    e.Flip();
    EXPECT_EQ(e.snapshot(), before);
}

TEST(ExposureTransforms, CropMovesTheManualMapButNotTheAutomaticOne)
{
    TestExposure e(8, 6, 4, 3);
    const std::vector<unsigned short> automatic(e.m_pusAWeight, e.m_pusAWeight + 48);
    const unsigned short manualAt = e.m_pusMWeight[2 * 8 + 3];
    const unsigned short pixelAt = e.m_pusBuffer[(2 * 8 + 3) * 3 + 1];
    // Right and bottom are exclusive: 7 - 3 = 4 columns and 5 - 2 = 3 rows remain. Old pixel (3,
    // 2), index 19, becomes the new origin and brings its manual weight 19 * 11 = 209 along.
    e.Resize(3, 2, 7, 5, true);
    EXPECT_EQ(e.m_uiWidth, 4u);
    EXPECT_EQ(e.m_uiHeight, 3u);
    EXPECT_EQ(e.m_pusMWeight[0], manualAt);
    EXPECT_EQ(e.m_pusBuffer[1], pixelAt);
    // The automatic map keeps its 48 values in the old 8-wide layout, so its indices do not follow
    // the crop.
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusAWeight, e.m_pusAWeight + 48), automatic);
}

TEST(ExposureLoading, DamagedFilesGiveAClearMessage)
{
    QTemporaryDir dir;
    const hdrtest::Image img = hdrtest::makeTexture(64, 48, 3);
    const QString jpg = dir.filePath(QStringLiteral("gut.jpg"));
    ASSERT_TRUE(hdrtest::writeImageFile(img, jpg, 8));
    QFile good(jpg);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();

    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    };
    // A JPEG cut to a third, plain text under an image name, and an empty file: these fail at
    // different depths of the loader.
    const QString files[] = {write(QStringLiteral("kaputt.jpg"), bytes.left(bytes.size() / 3)),
                             write(QStringLiteral("text.jpg"), "kein Bild, nur Text\n"),
                             write(QStringLiteral("leer.tif"), QByteArray())};

    HDRProgressThread::SetWindowFactory(nullptr);
    // The display has to exist before the first load, so that the spy is connected when the
    // messages arrive.
    HDRProgressThread display(1, 0);
    QSignalSpy messages(&display, &HDRProgressThread::sendMessage);
    for (const QString& path : files)
    {
        float luminance = 0.0f;
        FIBITMAP* bmp = HDRMainWindowServices::LoadImageToFiBitmap(path, &luminance);
        CExposure e;
        if (bmp && FreeImage_HasPixels(bmp) && FreeImage_GetWidth(bmp) > 0)
        {
            // A truncated JPEG may still decode partly; it must then be a whole bitmap.
            EXPECT_TRUE(e.Load(path, bmp));
            // Load leaves the bitmap with the caller, even when it succeeds.
            FreeImage_Unload(bmp);
            continue;
        }
        // A bitmap without pixels still has to be released; the exposure is then given null, as
        // after a failed load.
        if (bmp)
            FreeImage_Unload(bmp);
        EXPECT_FALSE(e.Load(path, nullptr));
    }
    // The text file and the empty file must each fail, while the truncated JPEG may go either way,
    // hence at least two.
    ASSERT_GE(messages.count(), 2);
    const SMessage last = messages.last().first().value<SMessage>();
    EXPECT_EQ(last.uiType, 2u);
    EXPECT_TRUE(last.sText.endsWith(QStringLiteral(": Datei konnte nicht geladen werden.")));
}

TEST(ExposurePictures, BufferChoiceAndDisplayBuffer)
{
    TestExposure e(1000, 800, 100, 80);
    COptions::getInstance()->m_bPreviewMode = false;
    unsigned int bw = 0, bh = 0;
    // The preview is chosen although the request is larger than its 100 x 80 pixels, so the
    // returned size, not the requested one, describes the buffer.
    EXPECT_EQ(e.PictureBuffer(300, 200, &bw, &bh), e.m_pusBufferPrev);
    EXPECT_EQ(bw, 100u);
    EXPECT_EQ(e.PictureBuffer(800, 600, &bw, &bh), e.m_pusBuffer);
    // Preview mode overrides the choice by size: the same 800 x 600 request that got the full
    // image now gets the preview.
    COptions::getInstance()->m_bPreviewMode = true;
    EXPECT_EQ(e.PictureBuffer(800, 600, &bw, &bh), e.m_pusBufferPrev);
    COptions::getInstance()->m_bPreviewMode = false;

    // The plain picture of a buffer lands in the shared display buffer at the requested size.
    std::vector<unsigned short> white(4 * 4 * 3, 65535);
    // A static call, yet it draws into the buffer that exists through the exposure above, so that
    // exposure has to stay alive.
    IExposure::CreatePixmap(white.data(), 4, 4, 2, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<uint32_t*>(IExposure::sm_pbRGBA)[i], 0xFFFFFFFFu);
    // A histogram asked larger than the image is drawn at the image size and sets the grey background.
    IExposure::CreateHistogram(white.data(), 4, 4, 400, 300, true, true, true, true, false);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[0], 46);
}
