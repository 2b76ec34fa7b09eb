/*
 * Checks the image services with files in a temporary folder and with bitmaps in memory. Saved
 * pictures are read back and compared, input that is no image has to give null or false, and the
 * EXIF rotation is run with its global switch on and off. That switch lives in
 * g_sRAWDevelopmentState and is shared by the whole process, so the rotation test changes it
 * through a scope object that puts the old value back.
 */
#include "model/mainwindowservices.h"
#include "model/rawdevelopmentstate.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QTemporaryDir>

namespace
{
using namespace HDRMainWindowServices;

// Sets an EXIF orientation tag on a bitmap in memory.
void SetOrientation(FIBITMAP* bitmap, unsigned short value)
{
    // Type, count and length go in before the value, because FreeImage_SetTagValue copies as many
    // bytes as the length says, here 2 for one short. FreeImage_SetMetadata stores its own copy,
    // so the tag made here has to be deleted here.
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "Orientation");
    FreeImage_SetTagType(tag, FIDT_SHORT);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, 2);
    FreeImage_SetTagValue(tag, &value);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", tag);
    FreeImage_DeleteTag(tag);
}

struct OrientationScope
{
    // The member initialiser runs before the constructor body, so it catches the old value before
    // the body overwrites it.
    bool saved = g_sRAWDevelopmentState.m_bOrientationCheckBox;
    explicit OrientationScope(bool on) { g_sRAWDevelopmentState.m_bOrientationCheckBox = on; }
    ~OrientationScope() { g_sRAWDevelopmentState.m_bOrientationCheckBox = saved; }
};
}

TEST(MainWindowServices, Tiff16AndJpegRoundTripWithNonAsciiNames)
{
    QTemporaryDir dir;
    const hdrtest::Image img = hdrtest::makeTexture(37, 23, 5);
    const QString tiff = dir.filePath(QString::fromUtf8("Belichtung_ä€.tif"));
    ASSERT_TRUE(SaveTiff16ImageFile(tiff, img.data(), img.width, img.height));
    const hdrtest::Image back = hdrtest::readImageFile(tiff);
    ASSERT_EQ(back.width, img.width);
    // The 16-bit TIFF keeps every value, so the pixels must be equal; for the JPEG below, which is
    // lossy, only the size is compared.
    EXPECT_EQ(back.pixels, img.pixels);

    const QString jpeg = dir.filePath(QString::fromUtf8("Vorschau_ö.jpg"));
    ASSERT_TRUE(SaveJpgImageFileSimple(jpeg, img.data(), img.width, img.height, 90));
    // Starts at 0 so that the -1 expected below must have been written by the call.
    float luminance = 0.0f;
    FIBITMAP* loaded = LoadImageToFiBitmap(jpeg, &luminance);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loaded), unsigned(img.width));
    EXPECT_EQ(FreeImage_GetHeight(loaded), unsigned(img.height));
    EXPECT_EQ(luminance, -1.0f);
    FreeImage_Unload(loaded);
}

TEST(MainWindowServices, RefusesWhatIsNoImage)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath("text.jpg");
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
    // Closing flushes the text to disk; f lives until the end of the test, so its destructor would
    // come too late for the load.
    f.close();
    float luminance = 0.0f;
    EXPECT_EQ(LoadImageToFiBitmap(fake, &luminance), nullptr);
    EXPECT_EQ(luminance, -1.0f);
    // The luminance pointer is optional, and null is passed for it here.
    EXPECT_EQ(LoadImageToFiBitmap(dir.filePath("missing.png"), nullptr), nullptr);
    EXPECT_EQ(CreateBitmapFromRGB16(nullptr, 4, 4, 16), nullptr);
    EXPECT_FALSE(SaveTiff16ImageFile(dir.filePath("x.tif"), nullptr, 4, 4));
}

TEST(MainWindowServices, RotatesByExifOrientationOnlyWhenAsked)
{
    struct Case
    {
        unsigned short orientation;
        bool on;
        // Orientations 6 and 8 are quarter turns and make 5 x 8 out of 8 x 5. Orientation 3 is a
        // half turn and 1 is upright, so both keep the size, and with the switch off 6 keeps it
        // too.
        bool turned; // width and height swapped
    } cases[] = {{6, true, true}, {8, true, true}, {3, true, false}, {1, true, false}, {6, false, false}};
    const hdrtest::Image img = hdrtest::makeTexture(8, 5, 2);
    for (const Case& c : cases)
    {
        OrientationScope scope(c.on);
        FIBITMAP* bitmap = CreateBitmapFromRGB16(img.data(), img.width, img.height, 16);
        ASSERT_NE(bitmap, nullptr);
        SetOrientation(bitmap, c.orientation);
        const unsigned short corner = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, 0))[0].red;
        FIBITMAP* result = RotateFreeImageByExifOrientation(bitmap);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(result), c.turned ? 5u : 8u) << c.orientation << " " << c.on;
        if (c.orientation == 3 && c.on)
        {
            // 180 degrees: the bottom-left pixel moves to the top-right.
            const FIRGB16* top = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(result, 4));
            // Row 4 and column 7 are the last ones of the 8 x 5 picture.
            EXPECT_EQ(top[7].red, corner);
        }
        FreeImage_Unload(result);
    }
    EXPECT_EQ(RotateFreeImageByExifOrientation(nullptr), nullptr);
}
