#include "engine/core/RV_diagnostics.h"
#include "model/cropdata.h"
#include "model/decodermessages.h"
#include "model/imagecropcaption.h"
#include "model/imagefilewriter.h"
#include "model/imagemetadata.h"
#include "model/mainwindowservices.h"
#include "model/picturefiles.h"
#include "model/rawdevelopmentstate.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/harness.h"
#include "tests/support/iccprofile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace HDRMainWindowServices;

// The messages a save posts to a progress display of its own.
struct MessageLog
{
    HDRProgressThread display{1, 0};
    QSignalSpy spy{&display, &HDRProgressThread::sendMessage};
    MessageLog()
    {
        RegisterMessageMetaTypes();
        HDRProgressThread::OpenCategory(uiSAVE_CATEGORY, false);
    }
    QList<SMessage> Messages() const
    {
        QList<SMessage> list;
        for (const QList<QVariant>& args : spy)
            list.append(args.at(0).value<SMessage>());
        return list;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const SMessage& m : Messages())
            if (!m.sText.isEmpty())
                texts.append(m.sText);
        return texts;
    }
};

struct Loaded
{
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    FREE_IMAGE_TYPE type = FIT_UNKNOWN;
    unsigned bpp = 0;
};

Loaded Inspect(const QString& path)
{
    Loaded l;
    const QByteArray file = QFile::encodeName(path);
    l.format = FreeImage_GetFileType(file.constData(), 0);
    FIBITMAP* b = FreeImage_Load(l.format, file.constData(), FIF_LOAD_NOPIXELS);
    if (!b)
        return l;
    l.type = FreeImage_GetImageType(b);
    l.bpp = FreeImage_GetBPP(b);
    FreeImage_Unload(b);
    return l;
}

// A 64 x 48 gradient whose top eight rows (one JPEG block) differ in blue
// from all others, so that a flipped file shows.
hdrtest::Image Fixture()
{
    hdrtest::Image img = hdrtest::makeGradient(64, 48, 1.0f, 0.6f, 0.3f);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y, 2) = uint16_t(y < 8 ? 60000 : 1000 + 500 * y);
    return img;
}

// exiftool's answer for one file as a JSON object (groups in the keys).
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

bool HasExifTool()
{
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-ver")});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

QStringList PartFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}
}  // namespace

TEST(ImageFileWriter, TenEndingsReadBackWithTypeDepthAndSamples)
{
    struct Case
    {
        const char* name;     // path written
        const char* written;  // file that must appear
        FREE_IMAGE_FORMAT format;
        FREE_IMAGE_TYPE type;
        unsigned bpp;
        int kind;          // 8, 16, 32 (float)
        bool lossy;        // compare the mean error instead of every sample
        double tolerance;  // 8/16-bit: in 16-bit units; float: absolute, or
                           // relative to the pixel's largest channel for RGBE
    } cases[] = {
        {"a.tif", "a.tif", FIF_TIFF, FIT_BITMAP, 24, 8, false, 257},  // dithered: one code up at most
        {"a.pn8", "a.png", FIF_PNG, FIT_BITMAP, 24, 8, false, 257},
        {"a.jpg", "a.jpg", FIF_JPEG, FIT_BITMAP, 24, 8, true, 1000},
        {"b.tiff", "b.tiff", FIF_TIFF, FIT_RGB16, 48, 16, false, 0},
        {"b.png", "b.png", FIF_PNG, FIT_RGB16, 48, 16, false, 0},
        {"b.jp2", "b.jp2", FIF_JP2, FIT_RGB16, 48, 16, true, 1000},
        {"c.hdr", "c.hdr", FIF_HDR, FIT_RGBF, 96, 32, false, 1.0 / 64},
        {"c.exr", "c.exr", FIF_EXR, FIT_RGBF, 96, 32, false, 0.001},
        {"x.tif32", "x.tif", FIF_TIFF, FIT_RGBF, 96, 32, false, 1e-6},
        {"c.pfm", "c.pfm", FIF_PFM, FIT_RGBF, 96, 32, false, 1e-6},
    };
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MessageLog log;
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(SaveImageFile(path, img.data(), 100, false, img.width, img.height, QString(), nullptr));
        const QString written = dir.filePath(QLatin1String(c.written));
        const Loaded l = Inspect(written);
        EXPECT_EQ(l.format, c.format);
        EXPECT_EQ(l.type, c.type);
        EXPECT_EQ(l.bpp, c.bpp);
        // The text names the path as given; the last message is success.
        ASSERT_GE(log.Texts().size(), 2);
        EXPECT_TRUE(log.Texts().at(0).startsWith(path + QLatin1Char(' ')));
        EXPECT_EQ(log.Messages().last().sText, QStringLiteral("Speichern erfolgreich"));
        EXPECT_EQ(log.Messages().last().fProgress, 1.0f);

        // Float samples are (v / 65535)^2.2; 8-bit ones the high bytes, or one
        // more where the dither rounds up.
        double worst = 0.0, sum = 0.0, topBlue = 0.0;
        const size_t n = img.pixels.size();
        if (c.kind == 32)
        {
            const hdrtest::FloatImage back = hdrtest::readFloatImageFile(written);
            ASSERT_EQ(back.width, img.width);
            ASSERT_EQ(back.height, img.height);
            for (size_t i = 0; i < n; ++i)
            {
                const double want = std::pow(img.pixels[i] / 65535.0, 2.2);
                double err = std::fabs(back.pixels[i] - want);
                if (c.format == FIF_HDR)  // one exponent per pixel
                {
                    const size_t p = i - i % 3;
                    err /= std::max({back.pixels[p], back.pixels[p + 1], back.pixels[p + 2], 1e-6f});
                }
                else if (c.format == FIF_EXR)  // half: relative precision
                {
                    err /= std::max(want, 1e-3);
                }
                worst = std::max(worst, err);
            }
            topBlue = back.pixels[5 * 3 + 2];
            EXPECT_NEAR(topBlue, std::pow(60000 / 65535.0, 2.2), 0.01);
        }
        else
        {
            const hdrtest::Image back = hdrtest::readImageFile(written);
            ASSERT_EQ(back.width, img.width);
            ASSERT_EQ(back.height, img.height);
            for (size_t i = 0; i < n; ++i)
            {
                const double err = c.kind == 8 ? std::fabs(double(back.pixels[i] >> 8) - (img.pixels[i] >> 8)) * 257
                                               : std::fabs(double(back.pixels[i]) - img.pixels[i]);
                worst = std::max(worst, err);
                sum += err;
            }
            for (int x = 0; x < img.width; ++x)
                topBlue += back.at(x, 0, 2) / double(img.width);
            EXPECT_NEAR(topBlue, 60000, 3000);
        }
        EXPECT_LE(c.lossy ? sum / double(n) : worst, c.tolerance);
    }
    // Only the replaced names exist for the two renamed endings.
    EXPECT_FALSE(QFile::exists(dir.filePath("a.pn8")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.tif32")));
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
}

// 8-bit files are dithered: a smooth gradient over a few codes keeps its
// level in every block of the pattern (truncation would leave steps of a
// whole code, half a code low on average), black and white stay exact, and the bytes do not
// depend on the thread count.
TEST(ImageFileWriter, EightBitFilesAreDitheredWithoutSteps)
{
    QTemporaryDir dir;
    const int w = 512, h = 64;
    hdrtest::Image img = hdrtest::makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = uint16_t(c == 0 ? (y < 8 ? 0 : y < 16 ? 65535 : 30000 + 2 * x)
                                                  : 30000 + 2 * x + 100 * c);
    auto save = [&](int threads) {
        hdrtest::ThreadCount count(threads);
        const QString path = dir.filePath(QStringLiteral("g%1.pn8").arg(threads));
        EXPECT_TRUE(SaveImageFile(path, img.data(), 100, false, w, h, QString(), nullptr));
        return hdrtest::readImageFile(dir.filePath(QStringLiteral("g%1.png").arg(threads)));
    };
    const hdrtest::Image one = save(1);
    const hdrtest::Image all = save(8);
    ASSERT_EQ(one.width, w);
    EXPECT_TRUE(one.pixels == all.pixels) << "the bytes depend on the thread count";
    double worst = 0.0;
    for (int x0 = 0; x0 < w; x0 += 16)
        for (int c = 0; c < 3; ++c)
        {
            // Mean of a 16 x 16 block (a whole period of the pattern) against
            // the mean of v / 256.
            double mean = 0.0, level = 0.0;
            for (int y = 16; y < 32; ++y)
                for (int x = x0; x < x0 + 16; ++x)
                {
                    mean += (one.at(x, y, c) >> 8) / 256.0;
                    level += img.at(x, y, c) / 256.0 / 256.0;
                }
            worst = std::max(worst, std::fabs(mean - level));
        }
    for (int x = 0; x < w; ++x)
    {
        EXPECT_EQ(one.at(x, 0, 0), 0);
        EXPECT_EQ(one.at(x, 8, 0) >> 8, 255);
    }
    EXPECT_LE(worst, 0.1) << "codes between a block's mean and its 16-bit level";
}

TEST(ImageFileWriter, EndingsInAnyCaseAndReplacedOnlyAtTheEnd)
{
    const hdrtest::Image img = hdrtest::makeGradient(8, 4);
    QTemporaryDir dir;
    // An ending in capitals is the same format, written under the name as
    // typed (a replaced ending in capitals too); ".jpeg" is a JPEG's too.
    struct Case
    {
        const char* name;
        const char* written;
        FREE_IMAGE_FORMAT format;
        FREE_IMAGE_TYPE type;
    } cases[] = {{"c.JPG", "c.JPG", FIF_JPEG, FIT_BITMAP},   {"c.EXR", "c.EXR", FIF_EXR, FIT_RGBF},
                 {"c.TIFF", "c.TIFF", FIF_TIFF, FIT_RGB16}, {"c.TIF32", "c.TIF", FIF_TIFF, FIT_RGBF},
                 {"c.Pn8", "c.png", FIF_PNG, FIT_BITMAP},    {"d.jpeg", "d.jpeg", FIF_JPEG, FIT_BITMAP},
                 {"e.JPEG", "e.JPEG", FIF_JPEG, FIT_BITMAP}};
    {
        QTemporaryDir capitals;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(SaveImageFile(capitals.filePath(QLatin1String(c.name)), img.data(), 90, false, img.width,
                                      img.height, QString(), nullptr));
            const Loaded l = Inspect(capitals.filePath(QLatin1String(c.written)));
            EXPECT_EQ(l.format, c.format);
            EXPECT_EQ(l.type, c.type);
        }
        EXPECT_EQ(QDir(capitals.path()).entryList(QDir::Files | QDir::Hidden).size(), int(std::size(cases)));
    }
    // Unknown endings: nothing written, and the file error says so.
    for (const char* name : {"a.jpe", "a.bmp", "a.tif3", "noending"})
    {
        MessageLog log;
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_FALSE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, QString(), nullptr)) << name;
        ASSERT_EQ(log.Messages().size(), 1) << name;
        EXPECT_EQ(log.Messages()[0].sText, QStringLiteral("Dateifehler: ") + path +
                                               QStringLiteral(" konnte nicht erstellt werden (kein Format für diese "
                                                              "Dateiendung)"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

    // A folder named like an ending keeps its name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.pn8"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("y.tif32"));
    EXPECT_TRUE(SaveImageFile(dir.filePath("x.pn8/r.pn8"), img.data(), 90, false, img.width, img.height, QString(),
                              nullptr));
    EXPECT_TRUE(SaveImageFile(dir.filePath("y.tif32/r.tif32"), img.data(), 90, false, img.width, img.height,
                              QString(), nullptr));
    EXPECT_EQ(Inspect(dir.filePath("x.pn8/r.png")).type, FIT_BITMAP);
    EXPECT_EQ(Inspect(dir.filePath("y.tif32/r.tif")).type, FIT_RGBF);
}

TEST(ImageFileWriter, SaveFlagsFollowSettingsQualityAndPreviewGeneration)
{
    SImageSaveSettings s;
    s.iJpegQuality = 70;
    s.bJpegOptimize = true;
    s.bJpegProgressive = true;
    s.iTiffCompression = 2;
    s.iPngCompression = 3;
    s.bPngInterlaced = true;
    auto flags = [&](const char* path, int quality) {
        return ImageFileSaveFlags(*ImageFileFormatForPath(QLatin1String(path)), s, quality);
    };
    // Quality 1..99 is the caller's; 0 and 100 take the slider's value.
    EXPECT_EQ(flags("a.jpg", 90), 90 | JPEG_OPTIMIZE | JPEG_PROGRESSIVE);
    EXPECT_EQ(flags("a.jpg", 100), 70 | JPEG_OPTIMIZE | JPEG_PROGRESSIVE);
    EXPECT_EQ(flags("a.jpg", 0), 70 | JPEG_OPTIMIZE | JPEG_PROGRESSIVE);
    EXPECT_EQ(flags("a.tif", 0), TIFF_DEFLATE);
    EXPECT_EQ(flags("a.tif32", 0), TIFF_DEFLATE);
    EXPECT_EQ(flags("a.png", 0), PNG_Z_BEST_COMPRESSION | PNG_INTERLACED);
    EXPECT_EQ(flags("a.pn8", 0), PNG_Z_BEST_COMPRESSION | PNG_INTERLACED);
    EXPECT_EQ(flags("a.exr", 0), EXR_NONE);
    EXPECT_EQ(flags("a.jp2", 0), 0);
    s.bPreviewGeneration = true;
    EXPECT_EQ(flags("a.pn8", 0), PNG_Z_NO_COMPRESSION);
    EXPECT_EQ(flags("a.png", 0), PNG_Z_BEST_COMPRESSION | PNG_INTERLACED);
    s.iTiffCompression = 7;
    s.iPngCompression = -1;
    s.bPngInterlaced = false;
    EXPECT_EQ(flags("a.tiff", 0), TIFF_DEFAULT);
    EXPECT_EQ(flags("a.png", 0), 0);
}

TEST(ImageFileWriter, ExrIsHalfAndUncompressed)
{
    // exiftool comes with scripts/setup (libimage-exiftool-perl).
    ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir;
    const QString path = dir.filePath("h.exr");
    ASSERT_TRUE(SaveImageFile(path, img.data(), 0, false, img.width, img.height, QString(), nullptr));
    const QJsonObject tags = ExifTool(path);
    EXPECT_EQ(tags.value("OpenEXR:Compression").toInt(-1), 0) << QJsonDocument(tags).toJson().constData();
    const QString channels = QString::fromUtf8(QJsonDocument(QJsonArray{tags.value("OpenEXR:Channels")}).toJson());
    EXPECT_EQ(channels.count(QStringLiteral("half")), 3) << channels.toStdString();
}

TEST(ImageFileWriter, MetadataResolutionAndProgramTagsComeOnlyWithASource)
{
    // exiftool comes with scripts/setup (libimage-exiftool-perl).
    ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
    QTemporaryDir dir;
    const hdrtest::Image img = Fixture();
    // The source: a JPEG with camera EXIF written by exiftool.
    const QString master = dir.filePath("master.jpg");
    ASSERT_TRUE(SaveJpgImageFileSimple(master, img.data(), img.width, img.height, 90));
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Kamerawerk"),
                                         QStringLiteral("-Model=KW 7"), QStringLiteral("-ISO=400"), master});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);

    // JPEG, TIFF and PNG carry the resolution, the copied EXIF and the
    // program tags (TIFF and PNG through libexiv2); the float formats nothing.
    struct Case
    {
        const char* name;
        const char* written;
        bool exifAndIptc;  // the file carries the copied EXIF and the program tags
        const char* dpiKey;
        int dpi;  // with a source
    } cases[] = {{"m.jpg", "m.jpg", true, "JFIF:XResolution", 300},
                 {"m.tiff", "m.tiff", true, "EXIF:XResolution", 300},
                 {"m.pn8", "m.png", true, "PNG:PixelsPerUnitX", 11811},
                 {"m.png", "m.png", true, "PNG:PixelsPerUnitY", 11811}};
    for (const Case& c : cases)
        for (bool withSource : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (withSource ? " with source" : " without source"));
            ASSERT_TRUE(SaveImageFile(dir.filePath(QLatin1String(c.name)), img.data(), 90, false, img.width,
                                      img.height, withSource ? master : QString(), nullptr));
            const QJsonObject tags = ExifTool(dir.filePath(QLatin1String(c.written)));
            // FreeImage reads the file back with everything it carries.
            EXPECT_EQ(hdrtest::readImageFile(dir.filePath(QLatin1String(c.written))).width, img.width);
            if (!c.exifAndIptc)
            {
                EXPECT_FALSE(tags.contains("IPTC:ProgramVersion"));
            }
            EXPECT_EQ(tags.value(QLatin1String(c.dpiKey)).toInt() == c.dpi, withSource);
            if (c.exifAndIptc)
            {
                EXPECT_EQ(tags.value("EXIF:Make").toString() == "Kamerawerk", withSource);
                EXPECT_EQ(tags.value("EXIF:ISO").toInt() == 400, withSource);
                const QString program = tags.value("IPTC:OriginatingProgram").toString();
                EXPECT_EQ(program == "HDR Tessaly 3" || program == "VERSION_NAME", withSource);
                EXPECT_EQ(tags.value("IPTC:ProgramVersion").toString().startsWith("V3.34.02375"), withSource);
            }
        }
    // A missing or unreadable source is no source.
    const QString path = dir.filePath("n.jpg");
    ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, dir.filePath("missing.jpg"),
                              nullptr));
    EXPECT_FALSE(ExifTool(path).contains("IPTC:OriginatingProgram"));
}

// A picture of a real series saved as 8-bit TIFF, 16-bit TIFF and PNG
// carries its master's camera EXIF and the program's IPTC tag, and reads
// back whole.
TEST(ImageFileWriter, TiffAndPngOfARealSeriesCarryTheMastersExifAndTheProgramTag)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
    QTemporaryDir dir;
    const hdrtest::Image img =
        hdrtest::readImageFile(QDir(hdrtest::sharedSeriesDir(QStringLiteral("living_room1"))).filePath("DSC_0074.png"));
    ASSERT_GT(img.width, 0);
    // The series carries no EXIF: its master gets what a camera writes
    // (DSC_0074 is the 1/2 s exposure of the series' list).
    const QString master = dir.filePath("DSC_0074.jpg");
    ASSERT_TRUE(SaveJpgImageFileSimple(master, img.data(), img.width, img.height, 90));
    QProcess p;
    p.start(QStringLiteral("exiftool"),
            {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=NIKON CORPORATION"),
             QStringLiteral("-Model=NIKON D700"), QStringLiteral("-ExposureTime=0.5"), QStringLiteral("-FNumber=8"),
             QStringLiteral("-ISO=200"), QStringLiteral("-Orientation#=1"), master});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();

    for (const char* name : {"r.tif", "r.tiff", "r.pn8", "r.png"})
    {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, master, nullptr));
        const QString written = path.endsWith(".pn8") ? dir.filePath("r.png") : path;
        const QJsonObject tags = ExifTool(written);
        EXPECT_DOUBLE_EQ(tags.value("EXIF:ExposureTime").toDouble(), 0.5);
        EXPECT_DOUBLE_EQ(tags.value("EXIF:FNumber").toDouble(), 8.0);
        EXPECT_EQ(tags.value("EXIF:ISO").toInt(), 200);
        EXPECT_EQ(tags.value("EXIF:Model").toString(), "NIKON D700");
        const QString program = tags.value("IPTC:OriginatingProgram").toString();
        EXPECT_TRUE(program == "HDR Tessaly 3" || program == "VERSION_NAME") << program.toStdString();
        // The written picture's own size, not the master's layout tags.
        EXPECT_EQ(tags.value("EXIF:ExifImageWidth").toInt(img.width), img.width);
        const hdrtest::Image back = hdrtest::readImageFile(written);
        EXPECT_EQ(back.width, img.width);
        EXPECT_EQ(back.height, img.height);
        EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
    }
}

TEST(ImageFileWriter, ProgramTagsAreAsciiWithTheirZeroAndDpiIsTruncated)
{
    FIBITMAP* b = FreeImage_Allocate(4, 4, 24);
    add_tags(b);
    FITAG* tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, b, "OriginatingProgram", &tag));
    EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_ASCII);
    const char* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
    EXPECT_EQ(FreeImage_GetTagLength(tag), std::strlen(value) + 1);
    EXPECT_EQ(FreeImage_GetTagCount(tag), std::strlen(value) + 1);
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, b, "ProgramVersion", &tag));
    SetFreeImageDpi(b, 300);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(b), 11811u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(b), 11811u);
    SetFreeImageDpi(nullptr, 300);
    FreeImage_Unload(b);
}

TEST(ImageFileWriter, FailuresAreReportedAndKeepTheEarlierFile)
{
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir;
    // A missing folder: the error names the path as given.
    {
        MessageLog log;
        const QString path = dir.filePath("nowhere/r.pn8");
        int error = 0;
        EXPECT_FALSE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, QString(), nullptr,
                                   SImageSaveSettings::Current(), &error));
        EXPECT_EQ(error, ENOENT);
        ASSERT_FALSE(log.Messages().isEmpty());
        const SMessage last = log.Messages().last();
        EXPECT_EQ(last.uiType, 2u);
        EXPECT_EQ(last.sText, QStringLiteral("Dateifehler: ") + path +
                                  QStringLiteral(" konnte nicht erstellt werden (Ordner nicht vorhanden)"));
        // The save's progress ends with its failure.
        EXPECT_EQ(last.fProgress, 1.0f);
        EXPECT_FALSE(log.Texts().contains(QStringLiteral("Speichern erfolgreich")));
    }
    // A write that fails half-way leaves the earlier file as it was and no
    // temporary file (JPEG cannot take a 16-bit bitmap).
    const QString earlier = dir.filePath("keep.jpg");
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier contents");
    }
    FIBITMAP* wide = FreeImage_AllocateT(FIT_RGB16, 8, 8);
    EXPECT_FALSE(SaveBitmapAtomically(wide, FIF_JPEG, earlier, 90));
    FreeImage_Unload(wide);
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("earlier contents"));
    }
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
    // A successful save replaces it; a folder in the target's place is refused.
    EXPECT_TRUE(SaveImageFile(earlier, img.data(), 90, false, img.width, img.height, QString(), nullptr));
    EXPECT_EQ(Inspect(earlier).format, FIF_JPEG);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.tif"));
    int error = 0;
    EXPECT_FALSE(SaveImageFile(dir.filePath("folder.tif"), img.data(), 90, false, img.width, img.height, QString(),
                               nullptr, SImageSaveSettings::Current(), &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
}

// The tagged picture is handed on; an exception of the one it is handed to
// (the write) goes on to the caller, never taken for a picture that cannot
// be tagged (which would be written again, untagged).
TEST(ImageFileWriter, AnExceptionOfTheTaggedPicturesWriteIsNotAnUntaggablePicture)
{
    const hdrtest::Image img = Fixture();
    FIBITMAP* bitmap = FreeImage_Allocate(img.width, img.height, 24);
    FIMEMORY* memory = FreeImage_OpenMemory();
    ASSERT_TRUE(FreeImage_SaveToMemory(FIF_JPEG, bitmap, memory, 90));
    BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(FreeImage_AcquireMemory(memory, &data, &size));
    SImageMetadata metadata;
    metadata.program = "Programm";
    metadata.version = "1";
    size_t tagged = 0;
    EXPECT_TRUE(TagImageInMemory(data, size, metadata, [&](const uint8_t*, size_t n) { tagged = n; }));
    EXPECT_GT(tagged, size_t(size));
    EXPECT_THROW(TagImageInMemory(data, size, metadata,
                                  [](const uint8_t*, size_t) { throw std::runtime_error("the write failed"); }),
                 std::runtime_error);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
}

TEST(ImageFileWriter, LinksPlantedAtTemporaryNamesAreNeverFollowed)
{
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir, outside;
    const QString canary = outside.filePath(QStringLiteral("canary.tif"));
    {
        QFile f(canary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("canary");
    }
    // Links at the names an earlier writer would have chosen (program id and
    // a counter) and at the final name.
    const QString target = dir.filePath(QStringLiteral("r.tif"));
    QStringList planted;
    for (int n = 0; n < 32; ++n)
        planted << dir.filePath(QStringLiteral(".r.tif.%1-%2.part").arg(QCoreApplication::applicationPid()).arg(n));
    planted << dir.filePath(QStringLiteral(".r.tif.part"));
    for (const QString& link : planted)
        ASSERT_TRUE(QFile::link(canary, link));
    ASSERT_TRUE(QFile::link(canary, target));
    QString written;
    FIBITMAP* bitmap = FreeImage_Allocate(img.width, img.height, 24);
    EXPECT_TRUE(SaveBitmapAtomically(bitmap, FIF_TIFF, target, TIFF_NONE, nullptr,
                                     [&written](const QString& temporary) { written = temporary; }));
    FreeImage_Unload(bitmap);
    // The result is a file of its own in the link's place; the canary is as it was.
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(Inspect(target).format, FIF_TIFF);
    EXPECT_FALSE(planted.contains(written));
    for (const QString& link : planted)
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), canary);
    QFile f(canary);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("canary"));
    EXPECT_EQ(QFileInfo(target).permissions() & QFileDevice::WriteOwner, QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(target).permissions() & QFileDevice::ReadOther);
}

TEST(ImageFileWriter, ATemporaryFileSwappedForALinkIsNotRenamedIntoPlace)
{
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir, outside;
    const QString canary = outside.filePath(QStringLiteral("canary.tif"));
    {
        QFile f(canary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("canary");
    }
    const QString target = dir.filePath(QStringLiteral("r.tif"));
    ASSERT_TRUE(SaveImageFile(target, img.data(), 90, false, img.width, img.height, QString(), nullptr));
    const QByteArray before = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    FIBITMAP* bitmap = FreeImage_Allocate(8, 8, 24);
    const bool saved = SaveBitmapAtomically(bitmap, FIF_TIFF, target, TIFF_NONE, nullptr, [&canary](const QString& temporary) {
                           QFile::remove(temporary);
                           QFile::link(canary, temporary);
                       }).Ok();
    FreeImage_Unload(bitmap);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), before);
    QFile f(canary);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("canary"));
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
}

TEST(ImageFileWriter, OutOfMemoryIsReportedWithoutAFile)
{
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir;
    MessageLog log;
    // A bitmap FreeImage cannot allocate.
    EXPECT_FALSE(SaveImageFile(dir.filePath("huge.tiff"), img.data(), 90, false, 1 << 20, 1 << 20, QString(),
                               nullptr));
    ASSERT_FALSE(log.Messages().isEmpty());
    EXPECT_EQ(log.Messages().last().sText, QStringLiteral("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
    EXPECT_EQ(log.Messages().last().uiType, 2u);
    EXPECT_FALSE(QFile::exists(dir.filePath("huge.tiff")));
}

TEST(ImageFileWriter, ProgressIsPostedTwentyTimesAtMostThenTheText)
{
    struct Case
    {
        int height;
        int values;  // progress values without text before the format text
    } cases[] = {{1, 1}, {48, 16}, {400, 20}};
    QTemporaryDir dir;
    for (const Case& c : cases)
    {
        const hdrtest::Image img = hdrtest::makeGradient(4, c.height);
        MessageLog log;
        ASSERT_TRUE(SaveImageFile(dir.filePath("p.tif"), img.data(), 90, false, img.width, img.height, QString(),
                                  nullptr));
        const QList<SMessage> messages = log.Messages();
        int values = 0;
        while (values < messages.size() && messages[values].sText.isEmpty())
            ++values;
        EXPECT_EQ(values, c.values) << c.height;
        ASSERT_LT(values, messages.size());
        EXPECT_EQ(messages[0].fProgress, 0.0f);
        EXPECT_EQ(messages[values].fProgress, 0.5f);
    }
}

TEST(ImageFileWriter, FloatBitmapWriterTakesOnlyFloatEndings)
{
    QTemporaryDir dir;
    FIBITMAP* rgbf = FreeImage_AllocateT(FIT_RGBF, 16, 8);
    for (unsigned y = 0; y < 8; ++y)
    {
        FIRGBF* line = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(rgbf, y));
        for (unsigned x = 0; x < 16; ++x)
            line[x] = FIRGBF{x * 0.5f, y * 0.25f, 3.0f};
    }
    for (const char* name : {"f.hdr", "f.exr", "f.pfm", "f.tif32"})
        EXPECT_TRUE(SaveImageFileFromFiBitmap(dir.filePath(QLatin1String(name)), 16, 8, rgbf)) << name;
    EXPECT_EQ(Inspect(dir.filePath("f.tif")).type, FIT_RGBF);
    // Always LZW, whatever the settings say.
    EXPECT_EQ(ExifTool(dir.filePath("f.tif")).value("EXIF:Compression").toInt(), 5);
    const hdrtest::FloatImage back = hdrtest::readFloatImageFile(dir.filePath("f.pfm"));
    ASSERT_EQ(back.width, 16);
    EXPECT_EQ(back.pixels[(size_t(0) * 16 + 4) * 3], 2.0f);  // top row = last scan line
    EXPECT_EQ(back.pixels[(size_t(0) * 16 + 4) * 3 + 1], 7 * 0.25f);
    // The bitmap stays the caller's; other endings are ignored.
    EXPECT_EQ(FreeImage_GetWidth(rgbf), 16u);
    MessageLog log;
    EXPECT_FALSE(SaveImageFileFromFiBitmap(dir.filePath("f.tif"), 16, 8, rgbf));
    EXPECT_FALSE(SaveImageFileFromFiBitmap(dir.filePath("f.png"), 16, 8, rgbf));
    EXPECT_TRUE(log.Messages().isEmpty());
    EXPECT_FALSE(SaveImageFileFromFiBitmap(dir.filePath("g.hdr"), 16, 8, nullptr));
    EXPECT_EQ(log.Messages().last().sText, QStringLiteral("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
    FreeImage_Unload(rgbf);
}

TEST(ImageFileWriter, SimpleJpegWritersTakeOnlyJpgAndAddNothing)
{
    const hdrtest::Image img = Fixture();
    QTemporaryDir dir;
    for (const char* name : {"s.jpeg", "s.png"})
        EXPECT_FALSE(SaveJpgImageFileSimple(dir.filePath(QLatin1String(name)), img.data(), img.width, img.height, 90));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_TRUE(SaveJpgImageFileSimple(dir.filePath("S.JPG"), img.data(), img.width, img.height, 90));
    EXPECT_EQ(FreeImage_GetFileType(QFile::encodeName(dir.filePath("S.JPG")).constData(), 0), FIF_JPEG);

    const QString path = dir.filePath("s.jpg");
    ASSERT_TRUE(SaveJpgImageFileSimple(path, img.data(), img.width, img.height, 90));
    const hdrtest::Image back = hdrtest::readImageFile(path);
    ASSERT_EQ(back.width, img.width);
    EXPECT_NEAR(back.at(10, 0, 2), 60000, 6 * 257);  // top row kept
    {
        const QJsonObject tags = ExifTool(path);
        EXPECT_FALSE(tags.contains("IPTC:OriginatingProgram"));
        EXPECT_FALSE(tags.contains("EXIF:Make"));
    }

    // To memory: the same bytes as the file; a null stream or a wrong ending does nothing.
    FIMEMORY* memory = FreeImage_OpenMemory();
    EXPECT_TRUE(SaveJpgImageFileToMemorySimple(memory, "m.jpg", img.data(), img.width, img.height, 90));
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), f.readAll());
    FreeImage_CloseMemory(memory);
    EXPECT_FALSE(SaveJpgImageFileToMemorySimple(nullptr, "m.jpg", img.data(), img.width, img.height, 90));
    FIMEMORY* other = FreeImage_OpenMemory();
    EXPECT_FALSE(SaveJpgImageFileToMemorySimple(other, "m.jpeg", img.data(), img.width, img.height, 90));
    FreeImage_CloseMemory(other);
}

namespace
{
// The markers of a baseline JPEG file as the writer makes them: the frame
// size, the restart interval (0 without DRI), the RSTn markers of the
// entropy-coded data in order (n - 0xD0), whether it ends in EOI right after
// that data, and how many SOF0, DQT, DHT and APP0 segments it has.
struct JpegMarkers
{
    int width = 0, height = 0;
    int restartInterval = 0;
    std::vector<int> restarts;
    bool endsWithEoi = false;
    int frames = 0, quantTables = 0, huffmanTables = 0, app0 = 0;
};

JpegMarkers WalkJpeg(const QByteArray& file)
{
    JpegMarkers m;
    const auto byte = [&](int at) { return int(uint8_t(file.at(at))); };
    if (file.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return m;
    int at = 2;
    while (at + 4 <= file.size() && byte(at) == 0xFF)
    {
        const int marker = byte(at + 1);
        const int length = byte(at + 2) << 8 | byte(at + 3);
        if (at + 2 + length > file.size())
            return m;
        m.frames += marker == 0xC0;
        m.quantTables += marker == 0xDB;
        m.huffmanTables += marker == 0xC4;
        m.app0 += marker == 0xE0;
        if (marker == 0xC0)
        {
            m.height = byte(at + 5) << 8 | byte(at + 6);
            m.width = byte(at + 7) << 8 | byte(at + 8);
        }
        if (marker == 0xDD)
            m.restartInterval = byte(at + 4) << 8 | byte(at + 5);
        at += 2 + length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data: FF 00 is a stuffed byte, FF D0..D7 a restart.
        for (; at + 1 < file.size(); ++at)
        {
            if (byte(at) != 0xFF || byte(at + 1) == 0x00)
                continue;
            if (byte(at + 1) >= 0xD0 && byte(at + 1) <= 0xD7)
            {
                m.restarts.push_back(byte(at + 1) - 0xD0);
                ++at;
                continue;
            }
            m.endsWithEoi = byte(at + 1) == 0xD9 && at + 2 == file.size();
            return m;
        }
        return m;
    }
    return m;
}

// The file FreeImage's JPEG writer makes of the writer's 8-bit picture.
QByteArray FreeImageJpeg(const hdrtest::Image& img, int quality)
{
    FIBITMAP* bitmap = CreateBitmapFromRGB16(img.data(), img.width, img.height, 8);
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray bytes;
    if (bitmap && FreeImage_SaveToMemory(FIF_JPEG, bitmap, memory, quality))
    {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        bytes = QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return bytes;
}
}  // namespace

// The simple JPEG writer encodes 128-row bands on the task pool and joins
// them with restart markers: every size decodes to exactly the pixels of
// FreeImage's file of the same picture, a picture of one band is that very
// file, and the bytes do not depend on the thread count.
TEST(ImageFileWriter, BandedJpegDecodesToFreeImagesPixels)
{
    struct Case
    {
        int width, height, quality;
    };
    // One band (1 x 1, odd sizes, exactly 128 rows), two bands with a last
    // one of one row, and more than eight bands (the RSTn numbers wrap).
    const Case cases[] = {{1, 1, 90},  {17, 9, 95},   {64, 128, 90}, {333, 250, 90},
                          {40, 129, 95}, {29, 1300, 90}, {520, 300, 0}, {35, 300, 100}};
    QTemporaryDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " q " << c.quality);
        hdrtest::Image img = hdrtest::makeTexture(c.width, c.height, 7u + uint32_t(c.width));
        // Full black and white, so that the dither's clamp and the extreme
        // coefficients are in it too.
        for (int x = 0; x < c.width; x += 5)
            for (int ch = 0; ch < 3; ++ch)
                img.at(x, c.height / 2, ch) = x % 10 ? 65535 : 0;
        const QString path = dir.filePath(QStringLiteral("banded.jpg"));
        ASSERT_TRUE(SaveJpgImageFileSimple(path, img.data(), img.width, img.height, c.quality));
        const QByteArray written = hdrtest::readFile(path);
        const QByteArray reference = FreeImageJpeg(img, c.quality);
        ASSERT_FALSE(reference.isEmpty());

        const int bands = (c.height + 127) / 128;
        const JpegMarkers m = WalkJpeg(written);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        EXPECT_TRUE(m.endsWithEoi);
        EXPECT_EQ(m.frames, 1);
        EXPECT_EQ(m.app0, 1);
        EXPECT_EQ(m.quantTables, WalkJpeg(reference).quantTables);
        EXPECT_EQ(m.huffmanTables, WalkJpeg(reference).huffmanTables);
        EXPECT_EQ(m.restartInterval, bands > 1 ? 8 * ((c.width + 15) / 16) : 0);
        std::vector<int> expected;
        for (int b = 1; b < bands; ++b)
            expected.push_back((b - 1) % 8);
        EXPECT_EQ(m.restarts, expected);
        if (bands == 1)
            EXPECT_EQ(written, reference);
        else if (c.width == 333)
        {
            // Another reader of the markers finds the frame and nothing amiss.
            ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
            const QJsonObject tags = ExifTool(path);
            EXPECT_EQ(tags.value("File:ImageWidth").toInt(), c.width);
            EXPECT_EQ(tags.value("File:ImageHeight").toInt(), c.height);
            EXPECT_EQ(tags.value("File:YCbCrSubSampling").toString(), QStringLiteral("2 2"));
            EXPECT_FALSE(tags.contains("ExifTool:Warning"));
            EXPECT_FALSE(tags.contains("ExifTool:Error"));
        }

        const QString other = dir.filePath(QStringLiteral("reference.jpg"));
        hdrtest::writeFile(other, reference);
        const hdrtest::Image decoded = hdrtest::readImageFile(path);
        const hdrtest::Image expectedPixels = hdrtest::readImageFile(other);
        ASSERT_EQ(decoded.width, c.width);
        ASSERT_EQ(decoded.height, c.height);
        EXPECT_TRUE(decoded.pixels == expectedPixels.pixels);
        if (bands > 2)
            hdrtest::expectSameForThreadCounts([&] {
                EXPECT_TRUE(SaveJpgImageFileSimple(path, img.data(), img.width, img.height, c.quality));
                const QByteArray bytes = hdrtest::readFile(path);
                return std::vector<uint8_t>(bytes.begin(), bytes.end());
            });
    }
}

// A plain JPEG that cannot be written or encoded fails, keeps the earlier
// file as it was and leaves no temporary file; flags beyond a bare quality
// still reach FreeImage's writer.
TEST(ImageFileWriter, SimpleJpegFailuresKeepTheEarlierFile)
{
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("keep.jpg"));
    hdrtest::writeFile(earlier, QByteArray("earlier contents"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
    const hdrtest::Image img = hdrtest::makeTexture(70, 40, 3u);
    const hdrtest::Image wide = hdrtest::makeConstant(65501, 1, 100, 200, 300);
    struct Case
    {
        const char* what;
        QString path;
        const hdrtest::Image* image;
        int width, height;
    };
    const Case cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("nowhere/r.jpg")), &img, img.width, img.height},
        {"folder in the target's place", dir.filePath(QStringLiteral("folder.jpg")), &img, img.width, img.height},
        {"wider than JPEG allows", earlier, &wide, wide.width, wide.height},
        {"no rows", earlier, &img, img.width, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SaveJpgImageFileSimple(c.path, c.image->data(), c.width, c.height, 90));
        EXPECT_EQ(hdrtest::readFile(earlier), QByteArray("earlier contents"));
        EXPECT_TRUE(PartFiles(dir.path()).isEmpty());
    }
    // Optimised coding is FreeImage's: its very file.
    const int optimised = 90 | JPEG_OPTIMIZE;
    ASSERT_TRUE(SaveJpgImageFileSimple(earlier, img.data(), img.width, img.height, optimised));
    EXPECT_EQ(hdrtest::readFile(earlier), FreeImageJpeg(img, optimised));
}

TEST(ImageCropCaption, RectangleFitsAspectAndStaysInTheImage)
{
    struct Case
    {
        const char* what;
        float left, top, right, bottom, aspect;
        int L, T, R, B;
    } cases[] = {
        // 300 x 200 selection centred at column 250 of a 500 x 400 image.
        {"square", 0.2f, 0.25f, 0.8f, 0.75f, 1.0f, 150, 100, 350, 300},
        {"free keeps the selection", 0.2f, 0.25f, 0.8f, 0.75f, -1.0f, 100, 100, 400, 300},
        {"free clamps into the image", -0.5f, -1.0f, 1.5f, 2.0f, 0.0f, 0, 0, 500, 400},
        {"wider than the aspect", 0.2f, 0.25f, 0.8f, 0.75f, 0.5f, 200, 100, 300, 300},
        {"taller than the aspect", 0.2f, 0.25f, 0.8f, 0.75f, 3.0f, 100, 150, 400, 250},
        // Drawn upwards at the bottom border: the fitted rows would reach
        // beyond it and are pushed up keeping their height.
        {"pushed in at the border", 0.2f, 0.95f, 0.8f, 0.55f, 1.2f, 100, 150, 400, 400},
    };
    for (const Case& c : cases)
    {
        SCropData crop;
        crop.RectRel.Set(c.left, c.top, c.right, c.bottom);
        crop.fAspect = c.aspect;
        const SCropRect r = CropRectangle(crop, 500, 400);
        EXPECT_EQ(r.iLeft, c.L) << c.what;
        EXPECT_EQ(r.iTop, c.T) << c.what;
        EXPECT_EQ(r.iRight, c.R) << c.what;
        EXPECT_EQ(r.iBottom, c.B) << c.what;
    }
}

TEST(ImageCropCaption, CaptionRasterHalvesBeyond16383)
{
    struct Case
    {
        int cw, ch, rw, rh, factor;
    } cases[] = {{16383, 100, 16383, 100, 1}, {16384, 100, 8192, 50, 2}, {40000, 20000, 10000, 5000, 4},
                 {100000, 1, 12500, 1, 8}};
    for (const Case& c : cases)
    {
        int rw = 0, rh = 0, f = 0;
        CaptionRasterSize(c.cw, c.ch, &rw, &rh, &f);
        EXPECT_EQ(rw, c.rw);
        EXPECT_EQ(rh, c.rh);
        EXPECT_EQ(f, c.factor);
    }
}

TEST(ImageCropCaption, SavedFileIsTheCutOutOrTheWholeImage)
{
    const hdrtest::Image img = hdrtest::makeTexture(500, 400, 3);
    QTemporaryDir dir;
    SCropData crop;
    crop.RectRel.Set(0.2f, 0.25f, 0.8f, 0.75f);
    crop.fAspect = 1.0f;
    crop.bBackground = true;  // no effect without a caption
    const QString path = dir.filePath("c.png");
    ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, QString(), &crop));
    const hdrtest::Image back = hdrtest::readImageFile(path);
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 200);
    for (int y = 0; y < 200; y += 13)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(back.at(x, y, 1), img.at(150 + x, 100 + y, 1)) << x << "," << y;

    // A selection that truncates to zero width saves the whole image.
    crop.RectRel.Set(0.5f, 0.25f, 0.501f, 0.75f);
    crop.fAspect = 0.0f;
    MessageLog log;
    ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, QString(), &crop));
    EXPECT_EQ(hdrtest::readImageFile(path).width, 500);
    EXPECT_EQ(log.Texts().size(), 2);  // format text and success only

    // Out of memory for the working buffers: the message, then the whole image.
    crop.RectRel.Set(0.2f, 0.25f, 0.8f, 0.75f);
    {
        MessageLog oom;
        hdrtest::FailAllocations fail(0);
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, QString(), &crop));
        ASSERT_FALSE(oom.Texts().isEmpty());
        EXPECT_EQ(oom.Texts().at(0), QStringLiteral("Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar."));
        EXPECT_EQ(oom.Messages().at(0).uiType, 0u);
    }
    EXPECT_EQ(hdrtest::readImageFile(path).width, 500);
}


TEST(ImageFileWriter, FloatFilesOfTheExposureStageAreMergedAfresh)
{
    COptions::getInstance()->m_bPreviewMode = false;
    QTemporaryDir dir;
    const hdrtest::Image given = hdrtest::makeConstant(48, 40, 32768, 32768, 32768);
    const float converted = std::pow(32768.0f / 65535.0f, 2.2f);
    auto first = [](const QString& path) {
        const hdrtest::FloatImage f = hdrtest::readFloatImageFile(path);
        return f.pixels.empty() ? -1.0f : f.pixels[0];
    };
    {
        hdrtest::TestSeries series(48, 40);
        for (uint16_t v : {8000, 50000})
        {
            CExposure* e = series.add(hdrtest::makeConstant(48, 40, v, v, v), v < 30000 ? 0.1f : 0.8f);
            std::fill(e->m_pusAWeight, e->m_pusAWeight + 48 * 40, uint16_t(30000));
        }
        SImageSaveSettings merging;
        merging.pMergeSeries = &series;
        // The merge needs no image of its own.
        ASSERT_TRUE(SaveImageFile(dir.filePath("m.pfm"), nullptr, 0, true, 48, 40, QString(), nullptr, merging));
        const hdrtest::FloatImage merged = hdrtest::readFloatImageFile(dir.filePath("m.pfm"));
        ASSERT_EQ(merged.width, 48);
        for (float v : merged.pixels)
            ASSERT_TRUE(std::isfinite(v) && v >= 0.0f);
        // With crop data, or when the image is not the exposure stage, the
        // given image is converted instead.
        SCropData whole;
        ASSERT_TRUE(SaveImageFile(dir.filePath("c.pfm"), given.data(), 0, true, 48, 40, QString(), &whole, merging));
        EXPECT_FLOAT_EQ(first(dir.filePath("c.pfm")), converted);
        ASSERT_TRUE(SaveImageFile(dir.filePath("p.pfm"), given.data(), 0, false, 48, 40, QString(), nullptr, merging));
        // Settings that name no series write the given image even while a series exists.
        ASSERT_TRUE(SaveImageFile(dir.filePath("s.pfm"), given.data(), 0, true, 48, 40, QString(), nullptr));
        EXPECT_FLOAT_EQ(first(dir.filePath("s.pfm")), converted);
        EXPECT_FLOAT_EQ(first(dir.filePath("p.pfm")), converted);
        EXPECT_NE(first(dir.filePath("m.pfm")), converted);
    }
    // Without a series the image itself is written.
    SImageSaveSettings none;
    ASSERT_TRUE(SaveImageFile(dir.filePath("n.pfm"), given.data(), 0, true, 48, 40, QString(), nullptr, none));
    EXPECT_FLOAT_EQ(first(dir.filePath("n.pfm")), converted);
    COptions::destroy();
}

TEST(ImageFileWriter, CopiedOrientationIsUprightWhenTheLoaderTurnedThePictures)
{
    // exiftool comes with scripts/setup (libimage-exiftool-perl).
    ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
    QTemporaryDir dir;
    const hdrtest::Image img = Fixture();
    const QString master = dir.filePath("portrait.jpg");
    ASSERT_TRUE(SaveJpgImageFileSimple(master, img.data(), img.width, img.height, 90));
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-overwrite_original"), QStringLiteral("-Orientation#=6"),
                                         QStringLiteral("-Make=Kamerawerk"), master});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);
    const bool before = g_sRAWDevelopmentState.m_bOrientationCheckBox;
    for (bool turned : {true, false})
    {
        g_sRAWDevelopmentState.m_bOrientationCheckBox = turned;
        const QString path = dir.filePath(turned ? "turned.jpg" : "asis.jpg");
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, master, nullptr));
        const QJsonObject tags = ExifTool(path);
        EXPECT_EQ(tags.value("EXIF:Orientation").toInt(), turned ? 1 : 6) << turned;
        EXPECT_EQ(tags.value("EXIF:Make").toString(), QStringLiteral("Kamerawerk"));
    }
    g_sRAWDevelopmentState.m_bOrientationCheckBox = before;
}

// The master's colour profile goes into every 8- and 16-bit picture, with
// the EXIF colour space following it; a master without one gives pictures
// without one. The JPEG's JFIF header and its copied EXIF state the same
// resolution.
TEST(ImageFileWriter, MastersColourProfileAndResolutionAgreeInEveryFormat)
{
    // exiftool comes with scripts/setup (libimage-exiftool-perl).
    ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
    QTemporaryDir dir;
    const hdrtest::Image img = Fixture();
    const QString iccFile = dir.filePath("adobe.icc");
    {
        QFile f(iccFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hdrtest::makeIccProfile("Kamerawerk Adobe RGB (1998)"));
    }
    EXPECT_EQ(IccProfileDescription(hdrtest::makeIccProfile("Kamerawerk Adobe RGB (1998)")),
              QStringLiteral("Kamerawerk Adobe RGB (1998)"));
    EXPECT_TRUE(IccProfileDescription(QByteArray(200, 'x')).isEmpty());

    // Camera JPEGs: EXIF at 94 pixels per centimetre claiming sRGB, one with
    // the Adobe RGB profile embedded, one without a profile.
    auto camera = [&](const QString& path, bool profile) {
        ASSERT_TRUE(SaveJpgImageFileSimple(path, img.data(), img.width, img.height, 90));
        QStringList args = {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Kamerawerk"),
                            QStringLiteral("-ISO=400"),            QStringLiteral("-XResolution=94"),
                            QStringLiteral("-YResolution=94"),      QStringLiteral("-ResolutionUnit=cm"),
                            QStringLiteral("-ColorSpace#=1"),       QStringLiteral("-InteropIndex=R98")};
        if (profile)
            args << QStringLiteral("-ICC_Profile<=") + iccFile;
        QProcess p;
        p.start(QStringLiteral("exiftool"), args << path);
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    };
    const QString withProfile = dir.filePath("profile.jpg");
    const QString withoutProfile = dir.filePath("plain.jpg");
    camera(withProfile, true);
    camera(withoutProfile, false);
    // A PNG master with a profile and no EXIF at all.
    const QString png = dir.filePath("profile.png");
    {
        hdrtest::BitmapPtr b(CreateBitmapFromRGB16(img.data(), img.width, img.height, 16));
        const QByteArray icc = hdrtest::makeIccProfile("Kamerawerk sRGB");
        FreeImage_CreateICCProfile(b.get(), const_cast<char*>(icc.constData()), long(icc.size()));
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, b.get(), QFile::encodeName(png).constData(), 0));
    }

    for (const char* name : {"m.jpg", "m.tif", "m.tiff", "m.pn8", "m.png", "m.jp2"})
    {
        const QString path = dir.filePath(QLatin1String(name));
        const QString written = ImageFileTarget(path, *ImageFileFormatForPath(path));
        SCOPED_TRACE(name);
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, withProfile, nullptr));
        QJsonObject tags = ExifTool(written);
        EXPECT_EQ(tags.value("ICC_Profile:ProfileDescription").toString(), "Kamerawerk Adobe RGB (1998)");
        EXPECT_EQ(tags.value("EXIF:Make").toString(), "Kamerawerk");
        // Adobe RGB as cameras write it: uncalibrated, interoperability R03.
        EXPECT_EQ(tags.value("EXIF:ColorSpace").toInt(), 0xFFFF);
        EXPECT_EQ(tags.value("EXIF:InteropIndex").toString(), "R03");
        EXPECT_EQ(tags.value("EXIF:XResolution").toInt(), 300);
        EXPECT_EQ(tags.value("EXIF:YResolution").toInt(), 300);
        EXPECT_EQ(tags.value("EXIF:ResolutionUnit").toInt(), 2);  // inches
        if (QString::fromLatin1(name).endsWith(".jpg"))
        {
            EXPECT_EQ(tags.value("JFIF:XResolution").toInt(), 300);
            EXPECT_EQ(tags.value("JFIF:ResolutionUnit").toInt(), 1);  // inches
        }
        // The program reads its own results back with profile and EXIF
        // (FreeImage's TIFF reader alone would copy the profile from memory
        // that its EXIF step has freed).
        {
            const QByteArray file = FreeImagePath(written);
            PictureFiles::ECheck check = PictureFiles::ECheck::eDamaged;
            hdrtest::BitmapPtr back(PictureFiles::LoadChecked(ReadableImageFormat(file), file, 0, &check));
            ASSERT_NE(back.get(), nullptr);
            EXPECT_EQ((int)FreeImage_GetWidth(back.get()), img.width);
            if (ImageFileFormatForPath(path)->eFormat == FIF_TIFF)
            {
                const FIICCPROFILE* icc = FreeImage_GetICCProfile(back.get());
                EXPECT_EQ(IccProfileDescription(QByteArray(static_cast<const char*>(icc->data), (int)icc->size)),
                          QStringLiteral("Kamerawerk Adobe RGB (1998)"));
                FITAG* make = nullptr;
                EXPECT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_MAIN, back.get(), "Make", &make) && make);
                EXPECT_GT(FreeImage_GetMetadataCount(FIMD_EXIF_EXIF, back.get()), 0u);
            }
        }

        // Nothing invented: no profile, the camera's colour space kept.
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, withoutProfile, nullptr));
        tags = ExifTool(written);
        EXPECT_FALSE(tags.contains("ICC_Profile:ProfileDescription"));
        EXPECT_EQ(tags.value("EXIF:ColorSpace").toInt(), 1);
        EXPECT_EQ(tags.value("EXIF:XResolution").toInt(), 300);

        // A profile without EXIF: the profile alone, an sRGB one included.
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, png, nullptr));
        tags = ExifTool(written);
        EXPECT_EQ(tags.value("ICC_Profile:ProfileDescription").toString(), "Kamerawerk sRGB");
        EXPECT_FALSE(tags.contains("EXIF:ColorSpace"));
        EXPECT_FALSE(tags.contains("EXIF:Make"));

        // No master: neither profile nor EXIF.
        ASSERT_TRUE(SaveImageFile(path, img.data(), 90, false, img.width, img.height, QString(), nullptr));
        tags = ExifTool(written);
        EXPECT_FALSE(tags.contains("ICC_Profile:ProfileDescription"));
        EXPECT_FALSE(tags.contains("EXIF:ColorSpace"));
    }
    // The float formats carry linear samples: no profile.
    ASSERT_TRUE(SaveImageFile(dir.filePath("m.tif32"), img.data(), 90, false, img.width, img.height, withProfile,
                              nullptr));
    EXPECT_FALSE(ExifTool(dir.filePath("m.tif")).contains("ICC_Profile:ProfileDescription"));
}

// A TIFF save of a master with a camera's EXIF prints nothing: not on the
// console (libtiff writes its errors straight to stderr unless handled) and
// nothing at warning level through the diagnostics; the EXIF still
// arrives, and reading the file back is as quiet.
TEST(ImageFileWriter, TiffSaveWithCameraExifKeepsTheConsoleClean)
{
    // exiftool comes with scripts/setup (libimage-exiftool-perl).
    ASSERT_TRUE(HasExifTool()) << "exiftool is not installed";
    QTemporaryDir dir;
    const hdrtest::Image img = Fixture();
    const QString master = dir.filePath("camera.jpg");
    ASSERT_TRUE(SaveJpgImageFileSimple(master, img.data(), img.width, img.height, 90));
    QProcess p;
    p.start(QStringLiteral("exiftool"),
            {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Kamerawerk"), QStringLiteral("-Model=KW 7"),
             QStringLiteral("-ExposureTime=0.01"), QStringLiteral("-FNumber=8"), QStringLiteral("-ISO=200"),
             QStringLiteral("-DateTimeOriginal=2024:01:01 10:00:00"), QStringLiteral("-FocalLength=35"),
             QStringLiteral("-LensModel=L 35"), QStringLiteral("-ColorSpace#=65535"), QStringLiteral("-InteropIndex=R03"),
             QStringLiteral("-ExposureProgram#=1"), QStringLiteral("-MeteringMode#=5"), QStringLiteral("-Flash#=0"),
             QStringLiteral("-WhiteBalance#=0"), QStringLiteral("-GPSLatitude=48.1"), QStringLiteral("-GPSLatitudeRef=N"),
             QStringLiteral("-BodySerialNumber=123"), QStringLiteral("-Software=FW 1"), master});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();

    hdrtest::DiagnosticsCapture diagnostics(RV_DIAG_WARNING);
    const QString console = dir.filePath("stderr.txt");
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int file = ::open(QFile::encodeName(console).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, 2);
    ::close(file);
    const bool eight = SaveImageFile(dir.filePath("r.tif"), img.data(), 90, false, img.width, img.height, master, nullptr);
    const bool sixteen =
        SaveImageFile(dir.filePath("r.tiff"), img.data(), 90, false, img.width, img.height, master, nullptr);
    // Reading it back: libtiff's lookups of the EXIF tags it does not know
    // come as information through the diagnostics.
    DecoderMessages::Install();
    const int backWidth = hdrtest::readImageFile(dir.filePath("r.tiff")).width;
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ASSERT_TRUE(eight && sixteen);
    EXPECT_EQ(backWidth, img.width);
    QFile printed(console);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), QByteArray());
    EXPECT_TRUE(diagnostics.texts().empty()) << diagnostics.texts().front();
    for (const char* name : {"r.tif", "r.tiff"})
    {
        const QJsonObject tags = ExifTool(dir.filePath(QLatin1String(name)));
        EXPECT_EQ(tags.value("EXIF:Make").toString(), "Kamerawerk") << name;
        EXPECT_DOUBLE_EQ(tags.value("EXIF:ExposureTime").toDouble(), 0.01) << name;
        EXPECT_DOUBLE_EQ(tags.value("EXIF:FNumber").toDouble(), 8.0) << name;
    }
}
