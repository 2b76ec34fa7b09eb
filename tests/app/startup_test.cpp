// The program itself, started as a separate process with a temporary home
// folder: the installer road and a normal start up to the shown main window
// (the screenshot switch ends it), with the start-up log it writes.
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace
{
QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../app")).filePath(QStringLiteral("hdrtessaly3"));
}

struct SProgramRun
{
    int exitCode = -1;
    QString output;
};

SProgramRun runProgram(const QString& home, const QStringList& arguments, const QString& screenshot = QString(),
                       const QStringList& extraEnvironment = {}, const std::function<void()>& inChild = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : extraEnvironment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("HDR_DIAGNOSTICS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (!screenshot.isEmpty())
        env.insert(QStringLiteral("HDR_SCREENSHOT"), screenshot);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(programPath(), arguments);
    SProgramRun run;
    if (!process.waitForStarted(20000) || !process.waitForFinished(120000))
    {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

QString userFile(const QTemporaryDir& home, const char* name)
{
    return home.filePath(QStringLiteral(".local/share/HDR Tessaly 3/") + QLatin1String(name));
}

// The hidden temporary files anywhere below `folder`.
QStringList leftParts(const QString& folder)
{
    QStringList parts;
    QDirIterator it(folder, {QStringLiteral("*.part"), QStringLiteral("*.part.*")},
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        parts << it.next();
    return parts;
}
}  // namespace

TEST(Startup, InstallerRoadStoresTheLanguageAndExits)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << programPath().toStdString();
    struct Case
    {
        QStringList arguments;
        const char* locale;  // nullptr: nothing stored
    } cases[] = {
        {{"-InitializeAndExit", "-Lang_FR"}, "fr_FR"},
        {{"-InitializeAndExit", "-Lang_EN"}, "en_GB"},
        {{"-InitializeAndExit", "-Lang_de"}, nullptr},
        {{"-InitializeAndExit"}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir home;
        const SProgramRun run = runProgram(home.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QString language = userFile(home, "language.ini");
        if (c.locale)
        {
            EXPECT_EQ(QSettings(language, QSettings::IniFormat).value(QStringLiteral("locale")).toString(),
                      QLatin1String(c.locale));
        }
        else
        {
            EXPECT_FALSE(QFileInfo::exists(language));
        }
        EXPECT_FALSE(QFileInfo::exists(userFile(home, "startup.log")));
        QSettings plugin(userFile(home, "plugin.ini"), QSettings::IniFormat);
        EXPECT_EQ(plugin.value(QStringLiteral("MaxImages")).toInt(), 19);
        EXPECT_EQ(plugin.value(QStringLiteral("ApplicationPath")).toString(), QFileInfo(programPath()).absolutePath());
        QSettings record(home.filePath(QStringLiteral(".local/share/Tessaly Series/HDR Tessaly 3.ini")), QSettings::IniFormat);
        EXPECT_EQ(record.value(QStringLiteral("Version_Minor")).toInt(), 34);
        EXPECT_EQ(record.value(QStringLiteral("Version_Build")).toInt(), 2375);
    }
}

TEST(Startup, NormalStartWritesTheLogAndShowsTheWindow)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << programPath().toStdString();
    QTemporaryDir home;
    const QString shot = QDir(hdrtest::artefactDir(QStringLiteral("startup"))).filePath(QStringLiteral("mainwindow.png"));
    QFile::remove(shot);
    const SProgramRun run = runProgram(home.path(), {}, shot);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    QFile log(userFile(home, "startup.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Programm-ID: HDR_TESSALY_3_2_3BF7CE82"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Programm-Version: 3.34.2375")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CPU -> possible maximum picture size: 89.4785 Megapixel")));
    EXPECT_EQ(lines.filter(QStringLiteral(" ms - MainWindow Init")).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Starting Download: "))).size(), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("Starting..."));
    EXPECT_TRUE(lines.filter(QStringLiteral("Startup-Time")).isEmpty()) << "that line goes to the console only";
    // An information line: the console shows it only when HDR_DIAGNOSTICS asks for it.
    EXPECT_FALSE(run.output.contains(QStringLiteral("Startup-Time: "))) << run.output.toStdString();

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 400);
    EXPECT_GT(picture.height(), 300);
}

// The OpenCL runtime is opened only when a calculation asks for it: the
// program does not name it among its libraries and starts up to its window
// with the library out of reach.
TEST(Startup, StartsWithoutTheOpenCLLibrary)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << programPath().toStdString();
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), programPath()});
    ASSERT_TRUE(readelf.waitForFinished(120000));
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    EXPECT_TRUE(dynamic.contains(QLatin1String("(NEEDED)")));
    EXPECT_FALSE(dynamic.contains(QLatin1String("libOpenCL"))) << dynamic.toStdString();

    QTemporaryDir home, empty;
    const QString shot = QDir(home.path()).filePath(QStringLiteral("window.png"));
    const SProgramRun run =
        runProgram(home.path(), {}, shot,
                   {QStringLiteral("LD_LIBRARY_PATH=") + empty.path(),
                    QStringLiteral("HDR_OPENCL_LIBRARY=") + empty.filePath(QStringLiteral("libOpenCL.so.1"))});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
}

// A series handed to the program at its start is loaded and merged on the
// processor with the OpenCL library out of reach (no folder of the loader's
// search holds it, and the program's own lookup names a missing file): the
// window's picture view shows the merged picture before the screenshot
// switch ends the program.
TEST(Startup, MergesASeriesHandedOverAtStartWithoutTheOpenCLLibrary)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << programPath().toStdString();
    QTemporaryDir home, empty, pictures;
    QStringList series;
    const float gains[] = {0.35f, 1.0f, 2.8f};
    for (int i = 0; i < 3; ++i)
    {
        hdrtest::Image img = hdrtest::makeTexture(480, 320, 7);
        for (uint16_t& v : img.pixels)
            v = (uint16_t)std::min(65535.0f, v * gains[i]);
        series << pictures.filePath(QStringLiteral("frame%1.png").arg(i));
        ASSERT_TRUE(hdrtest::writeImageFile(img, series.last(), 8));
    }
    // The user has switched the RAW development window off for loads (else
    // it waits for its confirmation before the merge).
    {
        const QString userData = home.filePath(QStringLiteral(".local/share/HDR Tessaly 3"));
        ASSERT_TRUE(QDir().mkpath(userData));
        QFile rawdev(userData + QStringLiteral("/rawdev.ini"));
        ASSERT_TRUE(rawdev.open(QIODevice::WriteOnly));
        rawdev.write("[General]\nm_pShowAgainCheckBox=false\n");
    }
    const QString shot = QDir(home.path()).filePath(QStringLiteral("window.png"));
    const SProgramRun run =
        runProgram(home.path(), series, shot,
                   {QStringLiteral("LD_LIBRARY_PATH=") + empty.path(),
                    QStringLiteral("HDR_OPENCL_LIBRARY=") + empty.filePath(QStringLiteral("libOpenCL.so.1")),
                    QStringLiteral("HDR_SCREENSHOT_WINDOWS=image_preview")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());

    // The view shows a picture: the texture's many shades, not a plain area.
    const QImage view = QImage(QDir(home.path()).filePath(QStringLiteral("image_preview.png")))
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(view.isNull());
    ASSERT_GT(view.width(), 100);
    ASSERT_GT(view.height(), 100);
    QSet<QRgb> shades;
    const QRect middle(view.width() / 4, view.height() / 4, view.width() / 2, view.height() / 2);
    for (int y = middle.top(); y <= middle.bottom(); y += 2)
        for (int x = middle.left(); x <= middle.right(); x += 2)
            shades.insert(view.pixel(x, y));
    EXPECT_GT(shades.size(), 200) << "the picture view shows no picture";
}

// The installer road under a file size limit smaller than every file it
// writes, with the signal of that limit as the program inherits it (its
// default ends a process): the program runs to its end, says for every file
// that it is too large, leaves no temporary file and tells the installer by
// its exit code that the language was not stored.
TEST(Startup, AFileSizeLimitIsAFailureWithAMessageNotTheEnd)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << programPath().toStdString();
    QTemporaryDir home;
    const SProgramRun run = runProgram(home.path(), {QStringLiteral("-InitializeAndExit"), QStringLiteral("-Lang_DE")},
                                       QString(), {}, [] {
                                           std::signal(SIGXFSZ, SIG_DFL);
                                           const rlimit limit{8, 8};
                                           ::setrlimit(RLIMIT_FSIZE, &limit);
                                       });
    EXPECT_EQ(run.exitCode, 1) << "ended by a signal (-2) or said nothing (0): " << run.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(userFile(home, "language.ini")));
    for (const QString& file : {home.filePath(QStringLiteral(".local/share/Tessaly Series/HDR Tessaly 3.ini")),
                                userFile(home, "plugin.ini"), userFile(home, "language.ini")})
        EXPECT_TRUE(run.output.contains(QStringLiteral("Dateifehler: ") + file +
                                        QStringLiteral(" konnte nicht erstellt werden (Datei zu groß)")))
            << run.output.toStdString();
    EXPECT_TRUE(leftParts(home.path()).isEmpty()) << leftParts(home.path()).join(' ').toStdString();
}

// plugin.ini and statistic.ini of the data folder as links to files
// elsewhere (as dotfile managers make them): one start reads both through
// the links and writes their targets, which keep every key they held; the
// links stay links.
TEST(Startup, LinkedSettingsFilesKeepTheirKeysAndStayLinks)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << programPath().toStdString();
    QTemporaryDir home, dotfiles;
    const QString data = home.filePath(QStringLiteral(".local/share/HDR Tessaly 3"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString plugin = dotfiles.filePath(QStringLiteral("plugin.ini"));
    const QString statistic = dotfiles.filePath(QStringLiteral("statistic.ini"));
    hdrtest::writeFile(plugin, "[General]\nApplicationPath=/alt\nMaxImages=19\nEigenerSchluessel=behalten\n");
    hdrtest::writeFile(statistic, "[General]\nVERSION=200\nm_iProjectsSaved=7\nm_iProgramStarted=41\n");
    ASSERT_TRUE(QFile::link(plugin, userFile(home, "plugin.ini")));
    ASSERT_TRUE(QFile::link(statistic, userFile(home, "statistic.ini")));

    const SProgramRun run = runProgram(home.path(), {}, home.filePath(QStringLiteral("window.png")));
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFileInfo(userFile(home, "plugin.ini")).isSymLink());
    EXPECT_TRUE(QFileInfo(userFile(home, "statistic.ini")).isSymLink());
    const QSettings pluginIni(plugin, QSettings::IniFormat);
    EXPECT_EQ(pluginIni.value(QStringLiteral("EigenerSchluessel")).toString(), QStringLiteral("behalten"));
    EXPECT_EQ(pluginIni.value(QStringLiteral("ApplicationPath")).toString(), QFileInfo(programPath()).absolutePath());
    const QSettings statisticIni(statistic, QSettings::IniFormat);
    EXPECT_EQ(statisticIni.value(QStringLiteral("m_iProjectsSaved")).toInt(), 7);
    EXPECT_EQ(statisticIni.value(QStringLiteral("m_iProgramStarted")).toInt(), 42);
    EXPECT_TRUE(leftParts(home.path()).isEmpty()) << leftParts(home.path()).join(' ').toStdString();
    EXPECT_TRUE(leftParts(dotfiles.path()).isEmpty()) << leftParts(dotfiles.path()).join(' ').toStdString();
}
