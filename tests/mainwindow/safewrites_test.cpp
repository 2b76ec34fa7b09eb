// Every writer of the program under a full disk ("no space left") and a
// file size limit ("file too large"): the earlier file keeps every byte, no
// temporary file is left beside it, the caller is told, and the message the
// user gets names the file and the reason. The failing writes come from the
// write hook of services/hdrsafefile.h; one writer also runs in a child
// process under a real file size limit (RLIMIT_FSIZE, SIGXFSZ ignored).
#include "batch/hdrbatchrun.h"
#include "model/addons.h"
#include "model/animationexport.h"
#include "model/imagefilewriter.h"
#include "model/postprocessing.h"
#include "model/presetimport.h"
#include "operators/hdrpresetgroupbox.h"
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepaprojectfolder.h"
#include "raw/rawmoduleprofile.h"
#include "raw/rawmoduleprofilecontrols.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
#include "services/hdrstatistic.h"
#include "services/hdrupdatecheck.h"
#include "tests/support/harness.h"
#include "tests/support/iccprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include <sys/resource.h>

namespace
{
using namespace HDRMainWindowServices;

// A few bytes every write may pass before the hook fails it (besides the
// start, the middle and the last byte of what the writer writes).
constexpr qint64 kPassedBytes = 4;

QStringList PartFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part"), QStringLiteral("*.part.*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// The messages posted to a progress display of the test's own.
struct Posted
{
    Posted()
    {
        HDRProgressThread::SetWindowFactory(nullptr);
        RegisterMessageMetaTypes();
        display = std::make_unique<HDRProgressThread>(1, 0);
        spy = std::make_unique<QSignalSpy>(display.get(), &HDRProgressThread::sendMessage);
        for (unsigned int category : {0u, 4u})
            HDRProgressThread::OpenCategory(category, false);
    }
    QString Errors() const
    {
        QStringList texts;
        for (const QList<QVariant>& args : *spy)
        {
            const SMessage m = args.at(0).value<SMessage>();
            if (m.uiType > 0)
                texts << m.sText;
        }
        return texts.join(QLatin1Char('\n'));
    }
    float Progress() const { return display->OverallProgress(); }
    std::unique_ptr<HDRProgressThread> display;
    std::unique_ptr<QSignalSpy> spy;
};

// What a writer gives back: whether it reported success, and the text the
// user reads about a failure (the progress display's, a message box's, or
// the one its caller builds from the returned reason).
struct SOutcome
{
    bool written = true;
    QString message;
    float progress = -1.0f;  // the progress display's bar at the end (writers that have one)
};

SOutcome FromResult(const QString& path, const HDRSafeFile::SResult& result)
{
    return {result.Ok(), result.Ok() ? QString() : HDRSafeFile::FileErrorText(path, result.iError)};
}

struct Writer
{
    QString name;
    QString target;  // the file that holds the earlier content
    std::function<SOutcome()> write;
    bool fullProgress = false;  // the writer's progress ends at 100 % with the error
};

// A camera-like JPEG with a colour profile: the metadata source that makes
// the image writer add EXIF, IPTC and the profile in its metadata step.
QString MetadataSource(const QString& folder)
{
    const QString path = folder + QStringLiteral("/master.jpg");
    hdrtest::BitmapPtr picture(FreeImage_Allocate(32, 24, 24));
    const QByteArray profile = hdrtest::makeIccProfile("Testprofil sRGB");
    FreeImage_CreateICCProfile(picture.get(), const_cast<char*>(profile.constData()), long(profile.size()));
    FreeImage_Save(FIF_JPEG, picture.get(), QFile::encodeName(path).constData(), 90);
    return path;
}

// A selective painter's model of 6 x 4 pixels with one painted mask and one
// composite image, for its project section.
struct PainterModel : ISePa_Window
{
    PainterModel() : masks(this, nullptr), images(this, nullptr)
    {
        masks.tCreateMasks(Helper::CSize(6, 4));
        images.tCreateImages(Helper::CSize(6, 4));
        CSePa_MaskBuffer& mask = masks.AccessMask(CSePa_MaskDescription(CSePa_MaskDescription::eTYPE_STANDARD, 2u));
        for (unsigned i = 0; i < 24; ++i)
            mask.Data()[i] = (unsigned short)(1000 * i + 7);
        mask.Param().bOccupied = true;
        images.AccessCompositeImage(1).Param().bOccupied = true;
    }
    SSePa_Data& GetData() const override { return const_cast<SSePa_Data&>(data); }
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short*>(picture.data()), Helper::CSize(6, 4));
    }
    Helper::SImageMetric GetHDRImage() const override { return Helper::SImageMetric(); }
    SSePa_Data data{};
    std::vector<unsigned short> picture = std::vector<unsigned short>(6 * 4 * 3);
    CSePa_MaskContainer masks;
    CSePa_ImageContainer images;
};

struct HookOff
{
    ~HookOff() { HDRSafeFile::FailWritesForTests(-1, 0); }
};

// A write that failed: the earlier file byte for byte (or, for a free name,
// none), no temporary file, the progress ended, and the message names the
// file and the reason.
void ExpectRefused(const Writer& w, const SOutcome& outcome, const QByteArray& earlier, bool freeName,
                   const QString& reason)
{
    EXPECT_FALSE(outcome.written);
    if (freeName)
    {
        EXPECT_FALSE(QFileInfo::exists(w.target));
    }
    else
    {
        EXPECT_EQ(hdrtest::readFile(w.target), earlier);
    }
    EXPECT_TRUE(PartFiles(QFileInfo(w.target).absolutePath()).isEmpty());
    // The save's progress is ended, not left where the writing stopped.
    if (w.fullProgress)
    {
        EXPECT_FLOAT_EQ(outcome.progress, 1.0f);
    }
    // Writers without messages of their own: their callers are told.
    if (w.name != QStringLiteral("banded JPEG") && w.name != QStringLiteral("update list"))
    {
        EXPECT_TRUE(outcome.message.contains(QDir::toNativeSeparators(w.target)) ||
                    outcome.message.contains(w.target.section(QLatin1Char('/'), 0, -2)))
            << outcome.message.toStdString();
        // "(<reason>)" after the file, or "<file>: <reason>" as a project's
        // files are reported.
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("(") + reason + QStringLiteral(")")) ||
                    outcome.message.endsWith(QStringLiteral(": ") + reason))
            << outcome.message.toStdString();
    }
}
}  // namespace

TEST(SafeWrites, EveryWriterKeepsTheEarlierFileUnderAFullDiskAndAFileSizeLimit)
{
    hdrtest::TempHome home;
    const QString data = HDRFolders::UserDataFolder();
    ASSERT_TRUE(QDir().mkpath(data));
    QTemporaryDir dir;
    const QString out = dir.path();
    const QString master = MetadataSource(out);
    const hdrtest::Image image = hdrtest::makeGradient(64, 48, 1.0f, 0.6f, 0.3f);
    std::vector<Writer> writers;

    // The ten image formats, with the metadata step where it runs.
    for (const char* ending : {".tif", ".pn8", ".jpg", ".tiff", ".png", ".jp2", ".hdr", ".exr", ".tif32", ".pfm"})
    {
        const QString path = out + QStringLiteral("/bild") + QLatin1String(ending);
        const SImageFileFormat* format = ImageFileFormatForPath(path);
        writers.push_back({QStringLiteral("image ") + QLatin1String(ending), ImageFileTarget(path, *format),
                           [=] {
                               Posted posted;
                               const bool ok = SaveImageFile(path, image.data(), 90, false, image.width,
                                                             image.height, master, nullptr);
                               return SOutcome{ok, posted.Errors(), posted.Progress()};
                           },
                           true});
    }
    writers.push_back({QStringLiteral("banded JPEG"), out + QStringLiteral("/band.jpg"), [=] {
                           // The bare writer has no messages; its callers are told.
                           return SOutcome{SaveJpgImageFileSimple(out + QStringLiteral("/band.jpg"), image.data(),
                                                                  image.width, image.height, 90),
                                           QString()};
                       }});
    writers.push_back({QStringLiteral("float bitmap"), out + QStringLiteral("/float.exr"), [=] {
                           Posted posted;
                           hdrtest::BitmapPtr rgbf(FreeImage_AllocateT(FIT_RGBF, 16, 8));
                           const bool ok =
                               SaveImageFileFromFiBitmap(out + QStringLiteral("/float.exr"), 16, 8, rgbf.get());
                           return SOutcome{ok, posted.Errors(), posted.Progress()};
                       },
                       true});

    // Presets: saving, exporting, importing, the favourites.
    const QString preset = data + QStringLiteral("pp_vu_000001.ini");
    writers.push_back({QStringLiteral("preset"), preset, [=] {
                           CPostProcessing pp;
                           pp.SetDisplayName(QStringLiteral("Abendlicht"));
                           return FromResult(preset, pp.ToSettings(preset, false));
                       }});
    writers.push_back({QStringLiteral("preset export"), out + QStringLiteral("/export.ini"), [=] {
                           CPostProcessing pp;
                           pp.SetDisplayName(QStringLiteral("Export"));
                           return FromResult(out + QStringLiteral("/export.ini"),
                                             pp.ToSettings(out + QStringLiteral("/export.ini"), true));
                       }});
    const QString importSource = out + QStringLiteral("/fremd.ini");
    hdrtest::writeFile(importSource, "[General]\nDisplayName=Fremd\nCategory=user\n");
    writers.push_back({QStringLiteral("preset import"), data + QStringLiteral("pp_vu_000002.ini"), [=] {
                           const QString target = data + QStringLiteral("pp_vu_000002.ini");
                           return FromResult(target, HDRPresetImport::Copy(importSource, target));
                       }});
    writers.push_back({QStringLiteral("favourites"), HDRPresetGroupBox::FavouritesFilePath(), [=] {
                           return FromResult(HDRPresetGroupBox::FavouritesFilePath(),
                                             HDRPresetGroupBox::HandleFavouritesList(true, preset));
                       }});

    // Settings and the other ini files.
    writers.push_back({QStringLiteral("settings file"), data + QStringLiteral("window.ini"), [=] {
                           return FromResult(data + QStringLiteral("window.ini"),
                                             HDRSafeFile::EditSettings(data + QStringLiteral("window.ini"),
                                                                       [](QSettings& s) {
                                                                           s.setValue(QStringLiteral("a/b"), 1);
                                                                       }));
                       }});
    writers.push_back({QStringLiteral("statistics"), data + QStringLiteral("statistic.ini"), [=] {
                           Posted posted;
                           HDRStatistic statistic(data);
                           return SOutcome{false, posted.Errors()};
                       }});
    writers.push_back({QStringLiteral("update list"), data + QStringLiteral("versiondownload.ini"), [=] {
                           const QString ini = data + QStringLiteral("versiondownload.ini");
                           return SOutcome{HDRUpdateCheck::StoreVersionList(
                                               QStringLiteral("[General]\nv_major=3\nv_minor=35\nv_build=1\n"), ini,
                                               QStringLiteral("v")),
                                           QString()};
                       }});

    // The camera profile of the RAW window.
    CRawModuleProfile profile;
    profile.m_Data.strName = QStringLiteral("Canon EOS 5D - ISO 200");
    profile.m_strFileName = CRawModuleProfile::FileNameFor(profile.m_Data.strName);
    profile.m_Data.strHash = CRawModuleProfileControls::HashFilename(profile.m_strFileName);
    const QString profileFile = CRawModuleProfile::GetDirName() + profile.m_strFileName;
    ASSERT_TRUE(QDir().mkpath(CRawModuleProfile::GetDirName()));
    writers.push_back({QStringLiteral("camera profile"), profileFile,
                       [=] { return FromResult(profileFile, profile.Store()); }});

    // The add-on import: the package copied into the add-on folder.
    QTemporaryDir package;
    hdrtest::writeFile(package.filePath(QStringLiteral("pack.tsaddon")),
                       "[Addon]\nname=Test\nfamily=0\nhash=" + QByteArray::number(HDRAddons::kAddonMarker) +
                           "\nmajorversion=3\nminorversion=34\nbuildversion=2375\n");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Addons")));
    writers.push_back({QStringLiteral("add-on import"), data + QStringLiteral("Addons/pack.tsaddon"), [&] {
                           CAddons addons(data);
                           const CAddons::SImportResult r = addons.Import(package.filePath(QStringLiteral("pack.tsaddon")));
                           return SOutcome{r.result == CAddons::EImport::Imported,
                                           HDRSafeFile::FileErrorText(r.sFailedPath, r.iError)};
                       }});

    // The animation exports.
    writers.push_back({QStringLiteral("web page"), out + QStringLiteral("/Web.html"), [=] {
                           return FromResult(out + QStringLiteral("/Web.html"),
                                             HDRAnimation::WriteTextFileSafely(out + QStringLiteral("/Web.html"),
                                                                               QStringLiteral("<html></html>")));
                       }});
    const QString frame = out + QStringLiteral("/frame.jpg");
    hdrtest::writeFile(frame, QByteArray(300, 'f'));
    writers.push_back({QStringLiteral("movie"), out + QStringLiteral("/film.mov"), [=] {
                           Posted posted;
                           const bool ok = HDRAnimation::WriteMovie(out + QStringLiteral("/film.mov"), {frame});
                           return SOutcome{ok, posted.Errors()};
                       }});

    // The selective painter's project section: its ini file and buffer files
    // in a fresh folder that replaces the earlier section only when whole.
    const QString painterData = out + QStringLiteral("/Abend.data");
    writers.push_back({QStringLiteral("selective painter section"),
                       CSePa_ProjectFolder::SettingsFilepath(painterData + QLatin1Char('/') +
                                                             CSePa_ProjectFolder::STR_DIR_NAME),
                       [=] {
                           PainterModel painter;
                           try
                           {
                               return SOutcome{CSePa_ProjectFolder::tSave(painter.masks, painter.images, painterData),
                                               QString()};
                           }
                           catch (const std::exception& e)
                           {
                               return SOutcome{false, QString::fromUtf8(e.what())};
                           }
                       }});

    // The batch's resort run across file systems (a verified copy): the
    // shared memory folder is another file system than the temporary one.
    QTemporaryDir resortTarget(QStringLiteral("/dev/shm/hdrresort-XXXXXX"));
    const bool otherFileSystem = resortTarget.isValid() && QFileInfo(QStringLiteral("/dev/shm")).isDir();
    QTemporaryDir resortSource;
    const QString moved = resortTarget.path() + QStringLiteral("/Serie/a.jpg");
    if (otherFileSystem)
        writers.push_back({QStringLiteral("resort run"), moved, [&] {
                               hdrtest::writeFile(resortSource.filePath(QStringLiteral("a.jpg")), QByteArray(500, 'a'));
                               const HDRBatchRun::SMoveResult r =
                                   HDRBatchRun::MoveSeriesFiles(resortTarget.path(), QStringLiteral("Serie"),
                                                                {resortSource.filePath(QStringLiteral("a.jpg"))},
                                                                resortSource.path());
                               // A source that could not be moved stays where it was.
                               if (!r.vFailed.isEmpty())
                               {
                                   EXPECT_TRUE(QFileInfo::exists(resortSource.filePath(QStringLiteral("a.jpg"))));
                               }
                               return SOutcome{r.vFailed.isEmpty(),
                                               r.vFailed.isEmpty()
                                                   ? QString()
                                                   : moved + QStringLiteral(" (") +
                                                         HDRSafeFile::ReasonText(r.vFailedErrors.value(0)) +
                                                         QLatin1Char(')')};
                           }});

    const HookOff off;
    const QByteArray earlier("earlier content, byte for byte");
    for (const Writer& w : writers)
    {
        // The resort run takes only a free name: there is no earlier file to keep.
        const bool freeName = w.name == QStringLiteral("resort run");
        const auto restore = [&] {
            if (freeName)
                QFile::remove(w.target);
            else
            {
                QFile(w.target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                hdrtest::writeFile(w.target, earlier);
            }
        };
        // When the disk has room the writer works; the size of what it
        // writes gives the byte counts at which its write then fails: at the
        // start, in the middle and at its last byte.
        qint64 size = 0;
        {
            SCOPED_TRACE(w.name.toStdString() + ", room on the disk");
            restore();
            QFile::remove(w.target);
            const SOutcome outcome = w.write();
            // The statistics tell nothing on success.
            EXPECT_TRUE(outcome.written || w.name == QStringLiteral("statistics"));
            EXPECT_TRUE(QFileInfo(w.target).isFile());
            size = QFileInfo(w.target).size();
        }
        std::set<qint64> counts;
        for (const qint64 after : {qint64(0), kPassedBytes, size / 2, size - 1})
            if (after >= 0 && (after < size || after == 0))
                counts.insert(after);
        for (int error : {ENOSPC, EFBIG})
            for (const qint64 after : counts)
            {
                SCOPED_TRACE(testing::Message() << w.name.toStdString() << ", " << std::strerror(error) << " after "
                                                << after << " of " << size << " bytes");
                restore();
                HDRSafeFile::FailWritesForTests(after, error);
                const SOutcome outcome = w.write();
                HDRSafeFile::FailWritesForTests(-1, 0);
                ExpectRefused(w, outcome, earlier, freeName, HDRSafeFile::ReasonText(error));
            }
        // A write-protected earlier file: refused with its reason (the
        // section and the resort run replace whole folders or take free
        // names only).
        if (!freeName && w.name != QStringLiteral("selective painter section"))
        {
            SCOPED_TRACE(w.name.toStdString() + ", write-protected");
            restore();
            ASSERT_TRUE(QFile(w.target).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther));
            const SOutcome outcome = w.write();
            ExpectRefused(w, outcome, earlier, freeName, HDRSafeFile::ReasonText(EACCES));
            QFile(w.target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
}

// A real file size limit: the writer runs in a child process (this test
// program again) under RLIMIT_FSIZE with SIGXFSZ ignored, so its writes
// beyond the limit fail with EFBIG as on a file system that is too small.
// The 16-bit TIFF over a good earlier file of the same name fails honestly:
// false, the message with file and reason, the earlier file byte for byte,
// no temporary file; so do a preset export and a settings edit, with "file
// too large" as their reason.
TEST(SafeWrites, ASaveUnderARealFileSizeLimitFailsHonestly)
{
    const QByteArray childFolder = qgetenv("HDR_TEST_FSIZE_CHILD");
    if (!childFolder.isEmpty())
    {
        // The child: save over the earlier file and report.
        const QString path = QString::fromLocal8Bit(childFolder) + QStringLiteral("/ergebnis.tiff");
        const hdrtest::Image big = hdrtest::makeTexture(1200, 900, 5u);
        Posted posted;
        const bool ok = SaveImageFile(path, big.data(), 90, false, big.width, big.height, QString(), nullptr);
        std::printf("saved=%d\nprogress=%.2f\n%s\n", ok ? 1 : 0, (double)posted.Progress(),
                    posted.Errors().toUtf8().constData());
        // A preset and a settings file larger than the limit.
        CPostProcessing pp;
        pp.SetDisplayName(QString(3 << 20, QLatin1Char('p')));
        const HDRSafeFile::SResult preset =
            pp.ToSettings(QString::fromLocal8Bit(childFolder) + QStringLiteral("/preset.ini"), true);
        const HDRSafeFile::SResult settings = HDRSafeFile::EditSettings(
            QString::fromLocal8Bit(childFolder) + QStringLiteral("/einstellungen.ini"),
            [](QSettings& ini) { ini.setValue(QStringLiteral("wert"), QString(3 << 20, QLatin1Char('s'))); });
        std::printf("preset=%s\nsettings=%s\n", HDRSafeFile::ReasonText(preset.iError).toUtf8().constData(),
                    HDRSafeFile::ReasonText(settings.iError).toUtf8().constData());
        std::fflush(stdout);
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ergebnis.tiff"));
    const hdrtest::Image small = hdrtest::makeTexture(120, 90, 3u);
    ASSERT_TRUE(SaveTiff16ImageFile(path, small.data(), small.width, small.height));
    const QByteArray earlier = hdrtest::readFile(path);
    ASSERT_LT(earlier.size(), 1 << 20);
    const QByteArray earlierIni("[General]\nalt=1\n");
    for (const char* name : {"preset.ini", "einstellungen.ini"})
        hdrtest::writeFile(dir.filePath(QLatin1String(name)), earlierIni);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HDR_TEST_FSIZE_CHILD"), dir.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child runs this one test, whatever shard of the program runs here.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([] {
        // 1 MB: the earlier file fits, the new 6 MB picture does not.
        const rlimit limit{rlim_t(1) << 20, rlim_t(1) << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SafeWrites.ASaveUnderARealFileSizeLimitFailsHonestly")});
    ASSERT_TRUE(child.waitForFinished(600000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("saved=0"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("progress=1.00"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Dateifehler: ") + path +
                                QStringLiteral(" konnte nicht erstellt werden (Datei zu groß)")))
        << output.toStdString();
    EXPECT_EQ(hdrtest::readFile(path), earlier);
    EXPECT_TRUE(output.contains(QStringLiteral("preset=Datei zu groß"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("settings=Datei zu groß"))) << output.toStdString();
    for (const char* name : {"preset.ini", "einstellungen.ini"})
        EXPECT_EQ(hdrtest::readFile(dir.filePath(QLatin1String(name))), earlierIni) << name;
    EXPECT_TRUE(PartFiles(dir.path()).isEmpty()) << PartFiles(dir.path()).join(' ').toStdString();
}
