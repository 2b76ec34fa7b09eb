// The program entry: start-up in a fixed order (product-family record,
// plugin.ini, the installer road "-InitializeAndExit", startup.log, the
// first-start page, language, splash, engine, FreeImage messages, the main
// window), the event loop, and shutdown in a fixed order.
//
// For the screenshot script: with HDR_SCREENSHOT=<file.png> in the
// environment the program saves a picture of the main window into that file
// once the window has been shown and its calculations have ended, and quits. HDR_SCREENSHOT_WINDOWS may name
// further windows by object name (comma-separated, e.g. "about_window"); each
// is shown for a moment and saved beside it as <object name>.png.
#include "app/hdrapplication.h"
#include "app/hdrlegacyfolders.h"
#include "app/hdrprogramrecords.h"
#include "appwindows/hdrprogresswindow.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/decodermessages.h"
#include "model/openclmanager.h"
#include "platform/filehandover.h"
#include "platform/largepages.h"
#include "platform/osversion.h"
#include "services/globalstate.h"
#include "services/hdrsafefile.h"
#include "services/hdrfolders.h"
#include "services/options.h"
#include "widgets/hdrdialogservice.h"

#include <FreeImage.h>

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QSettings>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

// The start-up log: the console stream's own buffer while the log is active,
// and the log file.
std::streambuf* consolebuffer = nullptr;
std::ofstream filestr;

namespace
{
constexpr int iVERSION_MAJOR = 3;
constexpr int iVERSION_MINOR = 34;
constexpr int iVERSION_BUILD = 2375;
const char* const kSeparator = "_____________________________________________________________";  // 61

// The splash picture when the shipped one is missing: a plain dark plate.
QPixmap plainSplash()
{
    QPixmap pixmap(520, 300);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0.0, QColor(40, 55, 80));
    g.setColorAt(1.0, QColor(12, 14, 20));
    p.fillRect(pixmap.rect(), g);
    QFont f = p.font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(230, 230, 235));
    p.drawText(QRect(0, 80, 520, 60), Qt::AlignCenter, QStringLiteral("HDR Tessaly 3"));
    return pixmap;
}
}  // namespace

void WriteVersionIni()
{
    const QString exeFolder = HDRFolders::ExecutableFolder();
    QDir().mkpath(HDRFolders::FamilyFolder());
    HDRSafeFile::CSettingsFile file(HDRFolders::FamilyFolder() + QStringLiteral("HDR Tessaly 3.ini"),
                                    HDRSafeFile::CSettingsFile::iDEFAULT_MAX_BYTES, HDRSafeFile::ELinks::Follow);
    QSettings& record = *file;
    record.setValue(QStringLiteral("Path"), exeFolder);
    // The bundle's property list (macOS); absent elsewhere, then both keys are left out.
    QString plist = exeFolder;
    plist.remove(QStringLiteral("MacOS"), Qt::CaseInsensitive);
    plist += QStringLiteral("info.plist");
    if (QFileInfo::exists(plist))
    {
        QSettings bundle(plist, QSettings::NativeFormat);
        if (bundle.contains(QStringLiteral("CFBundleDisplayName")))
            record.setValue(QStringLiteral("Display_Name"), bundle.value(QStringLiteral("CFBundleDisplayName")));
        if (bundle.contains(QStringLiteral("CFBundleIdentifier")))
            record.setValue(QStringLiteral("Application"), bundle.value(QStringLiteral("CFBundleIdentifier")));
    }
    record.setValue(QStringLiteral("Version_Family"), 0);
    record.setValue(QStringLiteral("Version_Version"), 2);
    record.setValue(QStringLiteral("Version_Major"), iVERSION_MAJOR);
    record.setValue(QStringLiteral("Version_Minor"), iVERSION_MINOR);
    record.setValue(QStringLiteral("Version_Build"), iVERSION_BUILD);
    file.CommitOrSay();
}

void StartLogging()
{
    consolebuffer = std::cout.rdbuf();
    filestr.open((HDRFolders::UserDataFolder() + QStringLiteral("startup.log")).toLocal8Bit().constData(),
                 std::ios::out | std::ios::trunc);
    std::cout.rdbuf(filestr.rdbuf());
}

void StopLogging()
{
    std::cout.flush();
    if (consolebuffer)
        std::cout.rdbuf(consolebuffer);
    filestr.close();
}

int main(int argc, char* argv[])
{
    // A file size limit (RLIMIT_FSIZE) would end the program by its signal,
    // half a file written: ignored, a write beyond it fails with "file too
    // large", which every writer reports ("Datei zu groß") and survives.
    std::signal(SIGXFSZ, SIG_IGN);
    // May start the program again at once, with large pages for every large
    // block (see platform/largepages.h).
    Platform::UseLargePagesForAllocations(argv);
    const double startTime = RV_UI_GetActualTime();
    // The program's console: warnings and errors unless HDR_DIAGNOSTICS asks
    // for more (or less).
    RV_DiagSetThreshold(RV_DiagParseThreshold(std::getenv("HDR_DIAGNOSTICS"), RV_DIAG_WARNING));
    const QString programId = QStringLiteral("HDR_TESSALY_%1_%2_3BF7CE82").arg(3).arg(2);
    HDRApplication app(argc, argv, programId);
    // Settings files that cannot be saved before the main window exists are
    // told once it shows.
    HDRSafeFile::KeepSettingsFailuresForNotice();

    WriteVersionIni();
    QDir().mkpath(HDRFolders::UserDataFolder());
    // The plug-in's record: where the program is and how many pictures it takes.
    const auto writePluginIni = [] {
        HDRSafeFile::EditSettings(HDRFolders::UserDataFolder() + QStringLiteral("plugin.ini"), [](QSettings& ini) {
            ini.setValue(QStringLiteral("ApplicationPath"), HDRFolders::ExecutableFolder());
            ini.setValue(QStringLiteral("MaxImages"), 19);
        });
    };
    writePluginIni();

    // Installer road: store the language and leave.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("-InitializeAndExit"))
    {
        const QString lang = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        QString locale;
        if (lang == QLatin1String("-Lang_DE"))
            locale = QStringLiteral("de_DE");
        else if (lang == QLatin1String("-Lang_EN"))
            locale = QStringLiteral("en_GB");
        else if (lang == QLatin1String("-Lang_FR"))
            locale = QStringLiteral("fr_FR");
        // The installer learns from the exit code whether the language is stored.
        if (!locale.isEmpty() &&
            !HDRSafeFile::EditSettings(HDRFolders::UserDataFolder() + QStringLiteral("language.ini"),
                                       [&locale](QSettings& language) { language.setValue(QStringLiteral("locale"), locale); }))
            return 1;
        return 0;
    }

    // Files handed over by a second start go to the running program.
    const QStringList paths = CFileHandOver::PathsFromArguments(QCoreApplication::arguments());
    if (!paths.isEmpty() && CFileHandOver::SendToRunning(paths))
        return 0;
    CFileHandOver handOver;
    handOver.Listen();
    CFileHandOver::Deliver(paths);

    StartLogging();
    std::cout << "Programm-ID: " << programId.toStdString() << std::endl;
    std::cout << "Programm-Version: " << iVERSION_MAJOR << "." << iVERSION_MINOR << "." << iVERSION_BUILD
              << std::endl;

    QDir::setCurrent(HDRFolders::ExecutableFolder());

    // First-start web page: at the first two starts after installation.
    const QString base = HDRFolders::ApplicationBaseFolder();
    const QString linkIni = base + QStringLiteral("/settings/link_hdr.ini");
    if (QFileInfo::exists(linkIni))
    {
        QSettings link(linkIni, QSettings::IniFormat);
        const QString page = link.value(QStringLiteral("openbrowserpage")).toString();
        if (!page.isEmpty())
        {
            const QString oemPath = HDRFolders::UserDataFolder() + QStringLiteral("oem.ini");
            bool open = true;
            HDRSafeFile::CSettingsFile oemFile(oemPath, HDRSafeFile::CSettingsFile::iDEFAULT_MAX_BYTES,
                                               HDRSafeFile::ELinks::Follow);
            QSettings& oem = *oemFile;
            if (oemFile.WasRead())
            {
                const uint loaded = oem.value(QStringLiteral("loaded")).toUInt() + 1;
                oem.setValue(QStringLiteral("loaded"), loaded);
                open = loaded <= 2;
            }
            else
            {
                oem.setValue(QStringLiteral("loaded"), 1u);
            }
            oemFile.CommitOrSay();
            if (open)
                HDRDialogService::OpenUrl(QUrl(page));
        }
    }

    COptions::getInstance()->init();
    QCoreApplication::installTranslator(&COptions::getInstance()->m_QtTranslator);
    QCoreApplication::installTranslator(&COptions::getInstance()->m_Translator);
    // Folders of an earlier version in the home folder: moved only when the
    // user agrees (the plug-in record follows the folder it ends up in).
    if (HDRLegacyFolders::ShouldOffer())
    {
        HDRLegacyFolders::OfferMove();
        writePluginIni();
    }
    std::cout << std::endl;

    QPixmap splashPicture(base + QStringLiteral("/images/startup.png"));
    if (splashPicture.isNull())
        splashPicture = plainSplash();
    auto splash = std::make_unique<QSplashScreen>(splashPicture);
    splash->show();
    splash->showMessage(QCoreApplication::translate("SplashScreen", "Initialisiere System") + QString(17, QLatin1Char(' ')),
                        Qt::AlignRight | Qt::AlignBottom, QColor(50, 50, 50, 255));
    QCoreApplication::processEvents();

    // There is no macOS version here: the raw value is 0 and the name is the system's.
    const QString systemInfo = Platform::OperatingSystemName() + QStringLiteral(" (x64 Client)");
    std::cout << systemInfo.toStdString() << std::endl;
    std::cout << "QSysInfo::MacintoshVersion: " << 0 << std::endl;

    const QByteArray textures = (base + QStringLiteral("/textures/")).toLocal8Bit();
    RV_UI_Init(textures.constData(), QThread::idealThreadCount());
    std::cout << "Setting IdealThreadCount: " << RV_UI_GetIdealThreadCount() << std::endl;
    std::cout << kSeparator << std::endl;
    std::cout << "Checking availability of calculation methods" << std::endl;
    RV_UI_SetCalcMode(1);
    RV_UI_SetMaxMemAllocSize(1, 1073741824.0);
    std::cout << "CPU -> possible maximum picture size: " << RV_UI_GetMegapixelMaxMemAllocSize(1) << " Megapixel"
              << std::endl;
    std::cout << "OpenCLCheck.exe = " << 0 << std::endl;
    std::cout << "siErrorFlag: " << -1 << std::endl;
    std::cout << "OpenCL init failed" << std::endl;
    RV_UI_SetMaxMemAllocSize(2, 0.0);
    RV_UI_SetMaxMemAllocSize(3, 0.0);
    std::cout << "call RV_UI_SetCalcForceMode(RV_CALCMODE_CPU)" << std::endl;
    RV_UI_SetCalcForceMode(1);
    std::cout << kSeparator << std::endl;
    std::cout << "OpenCL initialisation finished" << std::endl;

    // FreeImage's messages go to the diagnostics as warnings; the loader also
    // reads them to refuse damaged pictures.
    DecoderMessages::Install();
    HDRProgressWindow::Install();

    // The last hand-over before the window existed is its start message: one
    // path, or the paths handed over together, loaded as one series.
    const QStringList pending = app.PendingGroup();
    const QString startMessage = pending.value(0);
    std::cout << "Argc: " << argc << " Argv: " << startMessage.toStdString() << std::endl;
    HDRMainWindow::SetStartPaths(pending);
    auto window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), startMessage, systemInfo);

    QSplashScreen* splashPtr = splash.get();
    HDRMainWindow* windowPtr = window.get();
    QTimer::singleShot(2500, splashPtr, &QSplashScreen::close);
    QTimer::singleShot(2500, windowPtr, &HDRMainWindow::show);

    const QString screenshot = qEnvironmentVariable("HDR_SCREENSHOT");
    // The picture is taken once the window's calculations (a series handed
    // over at the start) have ended.
    std::function<void()> takeScreenshot;
    if (!screenshot.isEmpty())
        takeScreenshot = [windowPtr, screenshot, &takeScreenshot] {
            const HDRCalculationRunner* runner = windowPtr->CalculationRunner();
            if (runner && (runner->IsBusy() || runner->PendingCount() > 0))
            {
                QTimer::singleShot(100, windowPtr, takeScreenshot);
                return;
            }
            bool saved = windowPtr->grab().save(screenshot, "PNG");
            std::fprintf(stderr, "%s %s\n", saved ? "Screenshot saved:" : "Screenshot failed:",
                         qPrintable(screenshot));
            const QDir folder = QFileInfo(screenshot).dir();
            const QStringList names =
                qEnvironmentVariable("HDR_SCREENSHOT_WINDOWS").split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& name : names)
            {
                QWidget* child = windowPtr->findChild<QWidget*>(name.trimmed());
                const QString file = folder.filePath(name.trimmed() + QStringLiteral(".png"));
                bool ok = false;
                if (child)
                {
                    child->show();
                    QCoreApplication::processEvents();
                    ok = child->grab().save(file, "PNG");
                    child->hide();
                }
                std::fprintf(stderr, "%s %s\n", ok ? "Screenshot saved:" : "Screenshot failed:", qPrintable(file));
                saved = saved && ok;
            }
            QCoreApplication::exit(saved ? 0 : 1);
        };
    if (takeScreenshot)
        QTimer::singleShot(3500, windowPtr, takeScreenshot);

    std::cout << kSeparator << std::endl;
    std::cout << "Starting..." << std::endl;
    StopLogging();
    RV_Diag(RV_DIAG_INFO, "Startup-Time: %d ms\n", static_cast<int>(RV_UI_CalcTimeDifference(startTime)));

    const int result = app.exec();

    RV_UI_Release();
    COptions::destroy();
    OpenCLManager::destroy();
    CGlobalState::DeleteInstance();
    window.reset();
    splash.reset();
    return result;
}
