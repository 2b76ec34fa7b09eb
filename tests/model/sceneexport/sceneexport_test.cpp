// The series, synthetic-series, depth-map and VRML exports of
// model/sceneexport.h: file names, the RGBA TIFFs read back through
// FreeImage and exiftool, the tone curves, the grey depth picture and the
// scene file's text and mesh counts.
#include "model/sceneexport.h"

#include "model/exposureseries.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/wholeroad.h"

#include "engine/core/RV_memory.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace HDRSceneExport;

namespace
{
// Runs exiftool on one file and returns its tags. The -G switch puts the group before each name,
// hence keys such as "EXIF:Make", and -n gives plain numbers, so Compression reads as 1 and not as
// a word. The JSON is an array with one object per file, so the first is taken. A tool that
// doesn't start or finish within two minutes gives an empty object, whose values read as 0 or an
// empty string.
QJsonObject ExifTool(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("exiftool"),
            {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G"), QStringLiteral("-n"), path});
    if (!p.waitForFinished(120000))
        return {};
    const QJsonArray all = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    return all.isEmpty() ? QJsonObject() : all.at(0).toObject();
}

// The format is fixed to TIFF and not taken from the ending, so a file with other content gives a
// null pointer. The returned pointer owns the bitmap; scan lines taken from it are valid only
// while it lives.
hdrtest::BitmapPtr Load(const QString& path)
{
    return hdrtest::BitmapPtr(FreeImage_Load(FIF_TIFF, QFile::encodeName(path).constData(), 0));
}

// A text that ends in a newline gives one more, empty, string at the end. The VRML tests index
// these lines by number and count that last one too.
QStringList Lines(const QByteArray& text)
{
    return QString::fromLatin1(text).split(QLatin1Char('\n'));
}

// A 4 x 2 exposure: colour 0x12FF in red, pixel (0, 0) with weights
// 40000 + 30000, (1, 0) with 1000 - 2000, (2, 0) with 20000 + 0.
struct SeriesFixture
{
    SeriesFixture()
    {
        // Eight pixels of three interleaved values, stored row by row with the top row first.
        rgb.assign(4 * 2 * 3, 0);
        for (size_t i = 0; i < rgb.size(); i += 3)
        {
            rgb[i] = 0x12FF;
            rgb[i + 1] = 0x8000;
            rgb[i + 2] = (uint16_t)(i * 100);
        }
        rgb[3 * 4 + 1] = 0xFFFF;  // the bottom row's first pixel, to see the orientation
        // Automatic weights are unsigned and manual ones signed. Their sums cover three cases:
        // 70000 lies above the 16-bit range, -1000 below it and 20000 inside it.
        autoW = {40000, 1000, 20000, 0, 0, 0, 0, 0};
        manualW = {30000, -2000, 0, 0, 0, 0, 0, 0};
    }
    // The struct only borrows the vectors' memory, so the fixture must outlive each exposure taken
    // from it and its vectors must not be resized in between.
    SSeriesExposure exposure() const
    {
        SSeriesExposure e;
        e.pusRGB = rgb.data();
        e.pusAutoWeight = autoW.data();
        e.psManualWeight = manualW.data();
        e.iWidth = 4;
        e.iHeight = 2;
        return e;
    }
    std::vector<uint16_t> rgb;
    std::vector<uint16_t> autoW;
    std::vector<int16_t> manualW;
};
}  // namespace

TEST(SeriesExport, FileNamesSplitAtTheLastDot)
{
    // The last dot counts even when it belongs to a folder: "/x/a.b/Serie" splits into "/x/a" and
    // "b/Serie", so the number lands in the folder name. Without any dot the extension is empty
    // and the joined name ends in a dot. Numbers are padded to two digits.
    struct Case
    {
        const char* path;
        int number;
        const char* name;
    } cases[] = {{"/x/Serie.tiff", 1, "/x/Serie_01.tiff"},
                 {"/x/Serie.tiff", 3, "/x/Serie_03.tiff"},
                 {"/x/Serie.tif", 10, "/x/Serie_10.tif"},
                 {"/x/a.b/Serie", 1, "/x/a_01.b/Serie"},
                 {"/x/Serie", 2, "/x/Serie_02."}};
    for (const Case& c : cases)
    {
        QString base, extension;
        SplitSeriesPath(QLatin1String(c.path), &base, &extension);
        EXPECT_EQ(SeriesFileName(base, c.number, extension), QLatin1String(c.name)) << c.path;
    }
    // The alpha is the sum of both weights, held within 0 to 65535: 70000 becomes 65535, -1000
    // becomes 0, and 15000 stays as it is.
    EXPECT_EQ(SeriesAlpha(40000, 30000), 65535);
    EXPECT_EQ(SeriesAlpha(1000, -2000), 0);
    EXPECT_EQ(SeriesAlpha(20000, -5000), 15000);
}

TEST(SeriesExport, ThreeExposuresBecomeRGBA16TiffsWithTheirWeightsAsAlpha)
{
    QTemporaryDir dir;
    hdrtest::ProgressMessages messages;
    SeriesFixture f;
    SSeriesJob job;
    job.sPath = dir.filePath(QStringLiteral("Serie.tiff"));
    // The same exposure three times, so a difference between the files can only come from their
    // place in the series.
    job.vExposures = {f.exposure(), f.exposure(), f.exposure()};
    const QStringList written = RunSeriesExport(job);
    ASSERT_EQ(written.size(), 3);
    for (int k = 0; k < 3; ++k)
    {
        const QString path = dir.filePath(QStringLiteral("Serie_0%1.tiff").arg(k + 1));
        EXPECT_EQ(written[k], QDir::toNativeSeparators(path));
        hdrtest::BitmapPtr b = Load(path);
        ASSERT_TRUE(b) << qPrintable(path);
        ASSERT_EQ(FreeImage_GetImageType(b.get()), FIT_RGBA16);
        ASSERT_EQ(FreeImage_GetWidth(b.get()), 4u);
        ASSERT_EQ(FreeImage_GetHeight(b.get()), 2u);
        // Scan line 1 is the top row.
        const FIRGBA16* top = reinterpret_cast<const FIRGBA16*>(FreeImage_GetScanLine(b.get(), 1));
        const FIRGBA16* bottom = reinterpret_cast<const FIRGBA16*>(FreeImage_GetScanLine(b.get(), 0));
        EXPECT_EQ(top[0].red, 0x12FF);
        EXPECT_EQ(top[0].green, 0x8000);
        EXPECT_EQ(bottom[0].green, 0xFFFF);
        // The clamped sums 40000 + 30000, 1000 - 2000 and 20000 + 0. They hold from the second
        // file on; the first file is opaque throughout, whatever its weights are.
        const uint16_t expected[3] = {65535, 0, 20000};
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(top[x].alpha, k == 0 ? 65535 : expected[x]) << "file " << k + 1 << " x " << x;
        // Uncompressed, whatever the writer's TIFF setting.
        EXPECT_EQ(ExifTool(path).value("EXIF:Compression").toInt(), 1);
    }
    EXPECT_FALSE(messages.list().empty());
    for (const SMessage& m : messages.list())
        EXPECT_NE(m.uiType, 2u) << qPrintable(m.sText);
}

TEST(SeriesExport, EightBitFilesKeepTheHighBytesAndOtherEndingsWriteNothing)
{
    QTemporaryDir dir;
    hdrtest::ProgressMessages messages;
    SeriesFixture f;
    const QString path = dir.filePath(QStringLiteral("e_02.tif"));
    // Index 1 stands for the second file of a series, so the weights are used as alpha; index 0
    // would make it opaque. The ending selects the depth: ".tif" gives 8 bits per channel, ".tiff"
    // gives 16.
    ASSERT_TRUE(ExportExposureFile(path, f.exposure(), 1, QString()));
    hdrtest::BitmapPtr b = Load(path);
    ASSERT_TRUE(b);
    ASSERT_EQ(FreeImage_GetImageType(b.get()), FIT_BITMAP);
    ASSERT_EQ(FreeImage_GetBPP(b.get()), 32u);
    const BYTE* top = FreeImage_GetScanLine(b.get(), 1);
    // 0x12FF must give 0x12: the low byte is dropped. Scaling with rounding would give 0x13, which
    // is why the fixture uses a value just below the next step.
    EXPECT_EQ(top[FI_RGBA_RED], 0x12);
    EXPECT_EQ(top[FI_RGBA_GREEN], 0x80);
    EXPECT_EQ(top[FI_RGBA_ALPHA], 255);
    // One pixel is four bytes, so this is the alpha of x = 1, where 1000 - 2000 was clamped to 0.
    EXPECT_EQ(top[4 + FI_RGBA_ALPHA], 0);

    // A folder with a dot, an unknown ending: no file, no message; an ending
    // in capitals is the same format.
    SSeriesJob job;
    // The split at the folder's dot leaves "b/Serie" as the extension, which matches no format.
    // The export then returns an empty list instead of failing loudly.
    job.sPath = dir.filePath(QStringLiteral("a.b/Serie"));
    job.vExposures = {f.exposure(), f.exposure()};
    EXPECT_TRUE(RunSeriesExport(job).isEmpty());
    EXPECT_FALSE(ExportExposureFile(dir.filePath(QStringLiteral("c.tga")), f.exposure(), 0, QString()));
    ASSERT_TRUE(ExportExposureFile(dir.filePath(QStringLiteral("C.TIFF")), f.exposure(), 0, QString()));
    EXPECT_EQ(FreeImage_GetImageType(Load(dir.filePath(QStringLiteral("C.TIFF"))).get()), FIT_RGBA16);
    // Hidden files and folders are listed as well, so a leftover temporary file or a folder made
    // for the rejected path would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("C.TIFF"), QStringLiteral("e_02.tif")}));
    for (const SMessage& m : messages.list())
        EXPECT_NE(m.uiType, 2u) << qPrintable(m.sText);

    // A folder that cannot be written: the error is posted, nothing is left.
    EXPECT_FALSE(ExportExposureFile(dir.filePath(QStringLiteral("missing/x.tiff")), f.exposure(), 0, QString()));
    EXPECT_TRUE(messages.hasError(QStringLiteral("missing/x.tiff")));
}

TEST(SeriesExport, TheMastersMetadataResolutionAndProgramTagsGoIntoEveryFile)
{
    QTemporaryDir dir;
    const hdrtest::Image img = hdrtest::makeTexture(16, 12, 3);
    const QString master = dir.filePath(QStringLiteral("master.jpg"));
    ASSERT_TRUE(HDRMainWindowServices::SaveJpgImageFileSimple(master, img.data(), img.width, img.height, 90));
    QProcess p;
    // The tags are put into the master with exiftool itself, so the test doesn't rely on the
    // exporter's own tag writing. Without -overwrite_original the tool would keep a backup copy
    // beside the file.
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Kamerawerk"),
                                         QStringLiteral("-ISO=400"), master});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << "exiftool comes with scripts/setup";
    SeriesFixture f;
    // Both depths are tried, since each ending leads to a different pixel format.
    for (const char* name : {"m.tiff", "m.tif"})
    {
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(ExportExposureFile(path, f.exposure(), 1, master));
        const QJsonObject tags = ExifTool(path);
        EXPECT_EQ(tags.value("EXIF:Make").toString(), QStringLiteral("Kamerawerk")) << name;
        EXPECT_EQ(tags.value("EXIF:ISO").toInt(), 400) << name;
        EXPECT_EQ(tags.value("EXIF:XResolution").toInt(), 300) << name;
        EXPECT_TRUE(tags.value("IPTC:ProgramVersion").toString().startsWith(QStringLiteral("V3.34.02375"))) << name;
        // Still the exposure's own pixels and alpha.
        hdrtest::BitmapPtr b = Load(path);
        ASSERT_TRUE(b);
        // The master is 16 pixels wide and the exposure 4, so a width of 4 shows that only tags
        // were taken over, not the picture.
        EXPECT_EQ(FreeImage_GetWidth(b.get()), 4u);
    }
    // Without a readable master: no copied tags.
    const QString bare = dir.filePath(QStringLiteral("bare.tiff"));
    // A master path that doesn't exist is no failure: the file is still written and the call
    // returns true.
    ASSERT_TRUE(ExportExposureFile(bare, f.exposure(), 1, dir.filePath(QStringLiteral("gone.jpg"))));
    EXPECT_FALSE(ExifTool(bare).contains("EXIF:Make"));
}

TEST(SyntheticSeries, ToneCurvesFollowTheExponents)
{
    // Exponents fall from large to small, so the darkest picture comes first. Level 0 goes in
    // factors of 4 and level 1 in factors of 2 over the same range; level 2 reaches further, down
    // to 1/16. A negative level gives an empty list.
    EXPECT_EQ(SyntheticExponents(0), (QVector<float>{4.0f, 1.0f, 0.25f}));
    EXPECT_EQ(SyntheticExponents(1), (QVector<float>{4.0f, 2.0f, 1.0f, 0.5f, 0.25f}));
    EXPECT_EQ(SyntheticExponents(2).size(), 9);
    EXPECT_EQ(SyntheticExponents(2).last(), 0.0625f);
    EXPECT_TRUE(SyntheticExponents(-1).isEmpty());
    // The values fit 65535 * (v / 65535) ^ exponent with the fraction cut off: 49152 with exponent
    // 16 comes to just under 657 and gives 656. An exponent above 1 darkens, one below 1
    // brightens, and 0 and 65535 stay where they are.
    struct Case
    {
        int value;
        float exponent;
        int expected;
    } cases[] = {{32768, 4.0f, 4096},   {32768, 1.0f, 32768},  {32768, 0.25f, 55108}, {49152, 16.0f, 656},
                 {16384, 0.0625f, 60095}, {0, 0.25f, 0},        {65535, 4.0f, 65535},  {65535, 0.0625f, 65535}};
    for (const Case& c : cases)
        EXPECT_EQ(ToneValue(c.value, c.exponent), c.expected) << c.value << " ^ " << c.exponent;
    // Exponent 1 loses one step on 512 values, 257 being the first.
    std::vector<int> table;
    BuildToneTable(1.0f, &table);
    int lower = 0, first = -1;
    // The table is indexed by the 16-bit value itself, so it needs all 65536 entries. Where an
    // entry differs it may only be one lower. The count and the first place pin the exact
    // arithmetic, so a change of rounding or precision shows up here.
    for (int v = 0; v < 65536; ++v)
        if (table[v] != v)
        {
            EXPECT_EQ(table[v], v - 1);
            if (first < 0)
                first = v;
            ++lower;
        }
    EXPECT_EQ(lower, 512);
    EXPECT_EQ(first, 257);
}

TEST(SyntheticSeries, WritesOneBentCopyPerExponentAndTheSourceWhenMemoryIsShort)
{
    QTemporaryDir dir;
    hdrtest::ProgressMessages messages;
    // Red is in the middle of the range and must bend; green at 0 and blue at 65535 are the
    // curve's fixed ends and must come back unchanged in every file.
    const hdrtest::Image src = hdrtest::makeConstant(6, 4, 32768, 0, 65535);
    SSyntheticJob job;
    job.sPath = dir.filePath(QStringLiteral("Syn.tiff"));
    job.pusResult = src.data();
    job.iWidth = src.width;
    job.iHeight = src.height;
    job.vExponents = SyntheticExponents(0);
    const QStringList written = RunSyntheticSeries(job);
    ASSERT_EQ(written.size(), 3);
    const int expected[3] = {4096, 32768, 55108};
    for (int k = 0; k < 3; ++k)
    {
        const hdrtest::Image out = hdrtest::readImageFile(dir.filePath(QStringLiteral("Syn_0%1.tiff").arg(k + 1)));
        ASSERT_EQ(out.width, 6);
        EXPECT_EQ(out.at(2, 3, 0), expected[k]) << k;
        EXPECT_EQ(out.at(2, 3, 1), 0);
        EXPECT_EQ(out.at(2, 3, 2), 65535);
    }
    // No work buffer: every file is the unchanged result.
    job.sPath = dir.filePath(QStringLiteral("Raw.tiff"));
    // Zero lets no further engine allocation succeed, and -1 switches the failure off again. The
    // reset stands before the assertion because ASSERT leaves the function, and the tests that
    // follow would otherwise run without memory.
    RV_TestFailAllocationsAfter(0);
    const QStringList plain = RunSyntheticSeries(job);
    RV_TestFailAllocationsAfter(-1);
    ASSERT_EQ(plain.size(), 3);
    // The first exponent is still 4, so a bent copy would hold 4096 here; 32768 shows that the
    // source was written.
    EXPECT_EQ(hdrtest::readImageFile(dir.filePath(QStringLiteral("Raw_01.tiff"))).at(0, 0, 0), 32768);
}

TEST(SyntheticSeries, RealPhotoBecomesADarkANormalAndABrightPicture)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("living_room1")));
    ASSERT_GE(files.size(), 5);
    // The middle file of the series, chosen so that there is room both to darken and to brighten.
    const hdrtest::Image photo = hdrtest::readImageFile(files[files.size() / 2]);
    ASSERT_GT(photo.width, 0);
    // 8-bit PNGs for a person to look at beside the input.
    const QString art = hdrtest::artefactDir(QStringLiteral("sceneexport"));
    hdrtest::writeImageFile(photo, QDir(art).filePath(QStringLiteral("synthetic_source.png")), 8);
    SSyntheticJob job;
    // The ending "pn8" asks for 8-bit PNGs; the files themselves are named ".png", as the check on
    // the returned names shows.
    job.sPath = QDir(art).filePath(QStringLiteral("synthetic.pn8"));
    job.pusResult = photo.data();
    job.iWidth = photo.width;
    job.iHeight = photo.height;
    job.vExponents = SyntheticExponents(0);
    const QStringList written = RunSyntheticSeries(job);
    ASSERT_EQ(written.size(), 3);
    double mean[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(written[k].endsWith(QStringLiteral("synthetic_0%1.png").arg(k + 1))) << qPrintable(written[k]);
        const hdrtest::Image img = hdrtest::readImageFile(written[k]);
        ASSERT_EQ(img.width, photo.width);
        for (uint16_t v : img.pixels)
            mean[k] += v;
        mean[k] /= (double)img.pixels.size();
    }
    double source = 0;
    for (uint16_t v : photo.pixels)
        source += v;
    source /= (double)photo.pixels.size();
    EXPECT_LT(mean[0], 0.5 * source);
    // Exponent 1 should leave the mean nearly alone. One 8-bit step is 257 on the 16-bit scale, so
    // a tolerance of 300 allows little more than one step.
    EXPECT_NEAR(mean[1], source, 300.0);
    EXPECT_GT(mean[2], 1.3 * source);
}

TEST(DepthMapExport, GreenBecomesGreyInEveryFormat)
{
    std::vector<uint16_t> grey;
    // Three different channel values, so a grey mixed from red or blue would be noticed. Only
    // green, 40000, may appear in the output.
    const uint16_t pixel[3] = {100, 40000, 7};
    ASSERT_TRUE(DepthMapToGrey(pixel, 1, 1, &grey));
    EXPECT_EQ(grey, (std::vector<uint16_t>{40000, 40000, 40000}));
    // An empty depth map is refused with false.
    EXPECT_FALSE(DepthMapToGrey(nullptr, 0, 0, &grey));

    QTemporaryDir dir;
    hdrtest::Image depth = hdrtest::makeGradient(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
        {
            depth.at(x, y, 0) = 100;
            // The largest value is 19 * 3000 = 57000, so the ramp stays within 16 bits. Red and
            // blue keep constants that must not reach the file.
            depth.at(x, y, 1) = (uint16_t)(x * 3000);
            depth.at(x, y, 2) = 7;
        }
    // PNG and ".tiff" carry 16 bits per channel and must match exactly. ".tif" keeps 8 bits, so a
    // value may be off by up to 256; JPEG is lossy as well and gets about eight 8-bit steps.
    struct Case
    {
        const char* name;
        FREE_IMAGE_FORMAT format;
        unsigned bpp;
        int tolerance;
    } cases[] = {{"d.png", FIF_PNG, 48, 0}, {"d.tiff", FIF_TIFF, 48, 0}, {"d.tif", FIF_TIFF, 24, 256},
                 {"d.jpg", FIF_JPEG, 24, 2048}};
    for (const Case& c : cases)
    {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(SaveDepthMap(path, depth.data(), 20, 10, QString())) << c.name;
        // Loading with the expected format makes a file whose content doesn't fit its ending come
        // back as null.
        hdrtest::BitmapPtr b(FreeImage_Load(c.format, QFile::encodeName(path).constData(), 0));
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(FreeImage_GetBPP(b.get()), c.bpp) << c.name;
        const hdrtest::Image back = hdrtest::readImageFile(path);
        for (int x : {0, 7, 19})
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(back.at(x, 5, ch), x * 3000, c.tolerance) << c.name << " x " << x << " ch " << ch;
    }
}

TEST(DepthMapExport, TheSeriesKeepsACopyOfItsDepthMap)
{
    hdrtest::TestSeries series(8, 6);
    const hdrtest::Image depth = hdrtest::makeConstant(8, 6, 1, 2, 3);
    ASSERT_TRUE(SetSeriesDepthMap(&series, depth.data(), 8, 6));
    ASSERT_NE(series.m_pusDepthMap, nullptr);
    // The series must hold its own buffer, so that the caller may release or change the picture
    // afterwards.
    EXPECT_NE(series.m_pusDepthMap, depth.data());
    EXPECT_EQ(series.m_uiDepthWidth, 8u);
    // Pixel 47 is the last of the 8 * 6 = 48, so its green value shows that the copy is complete.
    EXPECT_EQ(series.m_pusDepthMap[3 * 47 + 1], 2);
    // Null with a zero size is a valid call here: it removes the stored map, resets the size and
    // returns true.
    ASSERT_TRUE(SetSeriesDepthMap(&series, nullptr, 0, 0));
    EXPECT_EQ(series.m_pusDepthMap, nullptr);
    EXPECT_EQ(series.m_uiDepthHeight, 0u);
}

TEST(VrmlExport, GridSizeFollowsTheDensityAlone)
{
    // The cases fit a base of 1000 * density points per side, stretched by the root of the aspect
    // ratio: for 4000 x 3000 at 0.1 that is 100 * 1.155 = 115 and 100 * 0.866 = 86. The picture's
    // pixel count plays no part. Neither side goes below 5, even for an empty picture.
    struct Case
    {
        int w, h;
        float density;
        int gx, gy;
    } cases[] = {{4000, 3000, 0.1f, 115, 86}, {1000, 1000, 0.2f, 200, 200}, {800, 600, 0.002f, 5, 5},
                 {0, 0, 0.1f, 5, 5}};
    for (const Case& c : cases)
    {
        int gx = 0, gy = 0;
        VrmlGridSize(c.w, c.h, c.density, &gx, &gy);
        EXPECT_EQ(gx, c.gx) << c.w << " x " << c.h;
        EXPECT_EQ(gy, c.gy) << c.w << " x " << c.h;
    }
    // 115 x 86 points: T = 4 (gx-1)(gy-1) + 4 (gy-1) + 4 (gx-1), V = 2 N.
    const std::vector<uint16_t> grid(115 * 86 * 3, 0);
    int t = 0, v = 0;
    const QByteArray scene = VrmlScene(grid, 115, 86, SVrmlArguments(), QStringLiteral("v"), &t, &v);
    // Two layers with two triangles per cell give 4 * 114 * 85 = 38760. The walls add two
    // triangles per edge step on four sides, 340 + 456, which makes 39556. Each grid point exists
    // once per layer, hence 2 * 9890 vertices.
    EXPECT_EQ(t, 39556);
    EXPECT_EQ(v, 19780);
    // Every triangle of coordIndex ends in -1.
    EXPECT_EQ(scene.count(" -1 "), 39556);
}

TEST(VrmlExport, SceneTextOfAFiveByFiveGrid)
{
    std::vector<uint16_t> grid(5 * 5 * 3, 0);
    // Only green carries the depth, so the index is 3 * (row * columns + column) + 1.
    grid[3 * (2 * 5 + 2) + 1] = 65535;  // the centre at full depth
    grid[3 * (2 * 5 + 1) + 1] = 32768;  // x = 1, y = 2
    SVrmlArguments args;
    args.fSceneSize = 10.0f;
    args.fHeightScale = 2.0f;
    args.fBaseThickness = 0.5f;
    int t = 0, v = 0;
    const QStringList lines = Lines(VrmlScene(grid, 5, 5, args, QStringLiteral("HDR Tessaly 3 Pro - V3.34.02375"), &t, &v));
    EXPECT_EQ(t, 96);
    EXPECT_EQ(v, 50);
    // Fixed line numbers are read below, so a scene that is too short must stop the test first.
    ASSERT_GT(lines.size(), 60);
    EXPECT_EQ(lines[0], QStringLiteral("#VRML V2.0 utf8"));
    EXPECT_EQ(lines[1], QStringLiteral("#created with HDR Tessaly 3 Pro - V3.34.02375"));
    EXPECT_EQ(lines[3], QStringLiteral("DEF Entry1 Viewpoint { position 0.0   0.0 20 orientation 0.0 0.0 1.0 0.0 "
                                       "description \"Top view\" }"));
    EXPECT_EQ(lines[11], QStringLiteral("Background { skyColor 0.18 0.18 0.18 }"));
    EXPECT_EQ(lines[13], QStringLiteral("PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location   5.0   5.0 20.0 }"));
    EXPECT_EQ(lines[21], QStringLiteral("        point ["));
    // Surface row 0 (y = 0): X from -5 in steps of 2, Y = 5 (m = 5).
    EXPECT_EQ(lines[22], QStringLiteral("-5.0000 5.0000 0.0000,-3.0000 5.0000 0.0000,-1.0000 5.0000 0.0000,"
                                        "1.0000 5.0000 0.0000,3.0000 5.0000 0.0000,"));
    // Row 2: heights 1 (32768 of 2) and 2 (65535 of 2).
    EXPECT_TRUE(lines[24].startsWith(QStringLiteral("-5.0000 1.0000 0.0000,-3.0000 1.0000 1.0000,-1.0000 1.0000 2.0000,")))
        << qPrintable(lines[24]);
    // Lower layer, mode 0: half a unit below.
    EXPECT_TRUE(lines[29].startsWith(QStringLiteral("-5.0000 1.0000 -0.5000,-3.0000 1.0000 0.5000,-1.0000 1.0000 1.5000,")))
        << qPrintable(lines[29]);
    // Five columns and four rows: the rows at Y = 4, 2, 0, -2.
    const QStringList wide = Lines(VrmlScene(std::vector<uint16_t>(5 * 4 * 3, 0), 5, 4, args, QString(), nullptr, nullptr));
    for (int y = 0; y < 4; ++y)
        EXPECT_TRUE(wide[22 + y].startsWith(QStringLiteral("-5.0000 %1.0000 0.0000,-3.0000").arg(4 - 2 * y)))
            << qPrintable(wide[22 + y]);
    EXPECT_EQ(lines[32], QStringLiteral("    ]"));
    EXPECT_EQ(lines[34], QStringLiteral("coordIndex ["));
    // Points are numbered row * 5 + column. Each cell gives two triangles with the same winding: 0
    // 1 5 and 1 6 5 for the first one.
    EXPECT_EQ(lines[35], QStringLiteral("0 1 5 -1 1 6 5 -1 1 2 6 -1 2 7 6 -1 2 3 7 -1 3 8 7 -1 3 4 8 -1 4 9 8 -1 "));
    // Lower points start at 25, after the 25 of the surface, and repeat the surface's pattern with
    // that offset.
    EXPECT_EQ(lines[39], QStringLiteral("25 26 30 -1 26 31 30 -1 26 27 31 -1 27 32 31 -1 "
                                        "27 28 32 -1 28 33 32 -1 28 29 33 -1 29 34 33 -1 "));
    // The walls share one line. It begins with the column x = 0, joining surface points 0 and 5 to
    // 25 and 30 below them, and ends with the edge of row 0.
    EXPECT_TRUE(lines[43].startsWith(QStringLiteral("0 5 25 -1 5 30 25 -1 ")));
    EXPECT_TRUE(lines[43].endsWith(QStringLiteral("3 4 28 -1 4 29 28 -1 ]")));
    EXPECT_EQ(lines[44], QStringLiteral("texCoord TextureCoordinate {"));
    // Texture coordinates are column / 5 and (4 - row) / 5. V counts upwards, so the top row gets
    // 0.8 and the last row 0.
    EXPECT_EQ(lines[46], QStringLiteral("0.000000 0.800000,0.200000 0.800000,0.400000 0.800000,0.600000 0.800000,"
                                        "0.800000 0.800000,"));
    EXPECT_EQ(lines[50], QStringLiteral("0.000000 0.000000,0.200000 0.000000,0.400000 0.000000,0.600000 0.000000,"
                                        "0.800000 0.000000,"));
    EXPECT_EQ(lines[56], QStringLiteral(" ]"));
    // The triangles must come in the same order as in coordIndex, or the picture would be laid on
    // the wrong faces. Only the comma after -1 differs.
    EXPECT_TRUE(lines[58].startsWith(QStringLiteral("texCoordIndex [ 0 1 5 -1, 1 6 5 -1, ")));
    EXPECT_TRUE(lines[58].endsWith(QStringLiteral("3 4 28 -1, 4 29 28 -1,  ]")));
    EXPECT_EQ(lines.mid(59), (QStringList{QStringLiteral(" solid FALSE"), QStringLiteral(" }"), QStringLiteral("}"),
                                          QString()}));
}

TEST(VrmlExport, FadedEdgesAndTheThreeBaseModes)
{
    const std::vector<uint16_t> grid(5 * 5 * 3, 65535);
    auto point = [&](const SVrmlArguments& args, int layer, int x, int y) {
        const QStringList lines = Lines(VrmlScene(grid, 5, 5, args, QString(), nullptr, nullptr));
        const QStringList points = lines[22 + layer * 5 + y].split(QLatin1Char(','));
        return points[x].split(QLatin1Char(' '))[2].toDouble();
    };
    SVrmlArguments args;
    args.fSceneSize = 10.0f;
    args.fHeightScale = 4096.0f;
    args.fBaseThickness = 0.5f;
    args.bFadeEdges = true;
    // 4096 x (1 - 0.5^12) = 4095: the border falls to 0, the centre keeps its height.
    EXPECT_EQ(point(args, 0, 0, 0), 0.0);
    EXPECT_EQ(point(args, 0, 4, 2), 0.0);
    EXPECT_NEAR(point(args, 0, 2, 2), 4096.0, 0.001);
    // One step in from the border is half the way to the centre, which gives the 0.5 in the
    // formula. The large height scale makes the loss of 1/4096 exactly one unit, well above the
    // printed precision.
    EXPECT_NEAR(point(args, 0, 1, 2), 4095.0, 0.001);
    args.bFadeEdges = false;
    args.fHeightScale = 2.0f;
    // The surface lies at 2 everywhere. Mode 0 follows it half a unit below, at 1.5, and mode 2 is
    // flat at -0.5. In mode 1 the centre has 1.5 while its neighbours left and right are at -0.5.
    struct Case
    {
        int mode, x, y;
        double z;
    } cases[] = {{0, 0, 0, 1.5}, {0, 2, 2, 1.5}, {2, 2, 2, -0.5}, {2, 0, 4, -0.5},
                 {1, 1, 2, -0.5}, {1, 2, 2, 1.5}, {1, 3, 2, -0.5}};
    for (const Case& c : cases)
    {
        args.iBaseMode = c.mode;
        EXPECT_NEAR(point(args, 1, c.x, c.y), c.z, 1e-4) << "mode " << c.mode << " at " << c.x << ", " << c.y;
    }
}

TEST(VrmlExport, WritesSceneAndTextureAndPrintsItsCounts)
{
    QTemporaryDir dir;
    hdrtest::ProgressMessages messages;
    hdrtest::DiagnosticsCapture diagnostics;
    const hdrtest::Image result = hdrtest::makeTexture(40, 30, 5);
    // A depth map of another size than the result is resampled from its own.
    hdrtest::Image depth = hdrtest::makeConstant(8, 8, 0, 65535, 0);
    SVrmlJob job;
    job.sFolder = dir.filePath(QStringLiteral("scene"));
    job.pusResult = result.data();
    job.iWidth = 40;
    job.iHeight = 30;
    VrmlGridSize(40, 30, 0.002f, &job.iColumns, &job.iRows);
    // The depth map is passed with its own 8 x 8 size and brought to the 5 x 5 grid, three values
    // per point, hence 75. Point 12 is the grid's centre.
    job.vGrid = ResampleDepthMap(depth.data(), 8, 8, job.iColumns, job.iRows);
    ASSERT_EQ(job.vGrid.size(), 75u);
    EXPECT_EQ(job.vGrid[3 * 12 + 1], 65535);
    job.sArgs.fHeightScale = 1.0f;
    job.sVersionText = QStringLiteral("V");
    const QString scene = RunVrmlExport(job);
    EXPECT_EQ(scene, dir.filePath(QStringLiteral("scene/vrml.wrl")));
    // The spelling is part of the printed text and must match letter by letter.
    EXPECT_TRUE(diagnostics.has("VRML Export - 96 triganles / vertices 50"));
    QFile file(scene);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = Lines(file.readAll());
    EXPECT_EQ(lines[0], QStringLiteral("#VRML V2.0 utf8"));
    EXPECT_EQ(lines[11], QStringLiteral("Background { skyColor 0.18 0.18 0.18 }"));
    // The comma after the number marks it as a Z value: full depth times a height scale of 1.
    EXPECT_TRUE(lines[24].contains(QStringLiteral(" 1.0000,")));
    const hdrtest::Image texture = hdrtest::readImageFile(dir.filePath(QStringLiteral("scene/texture.jpg")));
    EXPECT_EQ(texture.width, 40);
    EXPECT_EQ(texture.height, 30);
    // The folder didn't exist before, so it must hold just the scene and its texture, with no
    // temporary file left over.
    EXPECT_EQ(QDir(job.sFolder).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A folder that cannot be made: no scene, an error, no counts printed.
    hdrtest::DiagnosticsCapture again;
    // A plain file takes the name of the parent folder, so creating "file/scene" below it has to
    // fail.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    job.sFolder = dir.filePath(QStringLiteral("file/scene"));
    EXPECT_TRUE(RunVrmlExport(job).isEmpty());
    EXPECT_TRUE(messages.hasError(QStringLiteral("file/scene/vrml.wrl")));
    EXPECT_FALSE(again.has("VRML Export - 96 triganles / vertices 50"));

    // Date and time parts are padded to fixed widths: month 3 becomes 03 and hour 9 becomes 09, so
    // the names of one project sort by time.
    EXPECT_EQ(VrmlFolderName(QStringLiteral("P"), QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15))),
              QStringLiteral("P_vrml_20260314_093015"));
}
