// hdrexamplegen <build folder>: the example projects and the pictures of the
// user manuals, made by the program itself.
//
// 1. The three example scenes are shot as bracketed JPEG series (with their
//    EXIF exposure times) into <build>/examples/hdr/<n>.data/series/.
// 2. The real main window (offscreen, under a temporary home folder) loads
//    each series, merges it with the program's merge operator, applies the
//    scene's preset in the tone-mapping stage and saves the project as
//    <build>/examples/hdr/<n>.hdrTessaly with its data folder. The exposures'
//    file paths in the project are made relative to the program's folder
//    ("../examples/hdr/<n>.data/series/..."), so the EXIF window finds them
//    in the build and in an installation alike.
// 3. For each manual language the main window is built with that language's
//    translation, opens the example projects and grabs the pictures of the
//    manual into <build>/manualpictures/<locale>/.
//
// hdrexamplegen --scenes <folder>: only shoots the three series into the
// folder (to look at the scenes).
#include "app/hdrapplication.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "model/rawdevelopmentstate.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "batch/hdrbatchwindow.h"
#include "services/hdrfolders.h"
#include "services/options.h"
#include "tools/examplegen/examplescenes.h"
#include "widgets/hdrdialogservice.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
constexpr int iWIDTH = 960;
constexpr int iHEIGHT = 640;
const char* const kLocales[] = {"de_DE", "en_GB", "fr_FR"};

bool fail(const QString& text)
{
    std::fprintf(stderr, "hdrexamplegen: %s\n", qPrintable(text));
    return false;
}

// Runs the event loop until `done` holds (or the cap is reached).
bool waitFor(const std::function<bool()>& done, int capMs = 300000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > capMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

bool idle(HDRMainWindow* w)
{
    return !w->CalculationRunner()->IsBusy() && w->CalculationRunner()->PendingCount() == 0;
}

bool settle(HDRMainWindow* w)
{
    int width = 0, height = 0;
    return waitFor([&] { return idle(w) && w->GetActualResultBuffer(&width, &height) != nullptr; });
}

// The main window as the user sees it at 1280 x 800, with dialogs answered.
std::unique_ptr<HDRMainWindow> makeWindow(const QString& shortcutsIni)
{
    HDRMainWindow::SetShortcutsIniPath(shortcutsIni);
    COptions::getInstance()->m_bPreviewMode = true;
    COptions::getInstance()->m_bRealTimeMode = true;
    auto w = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("HDR Tessaly 3"));
    // The window read the RAW development settings: no dialog on loading.
    g_sRAWDevelopmentState.m_bShowAgainCheckBox = false;
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

QString projectPath(const QString& build, int n)
{
    return QStringLiteral("%1/examples/hdr/%2.hdrTessaly").arg(build).arg(n);
}

// Shoots the series, merges it in the main window, applies the preset and
// saves the project.
bool makeExample(HDRMainWindow* w, const QString& build, int n, const HDRExampleScenes::Scene& scene)
{
    const QString path = projectPath(build, n);
    const QString data = QStringLiteral("%1/examples/hdr/%2.data").arg(build).arg(n);
    QFile::remove(path);
    QDir(data).removeRecursively();
    QString error;
    const QStringList files =
        HDRExampleScenes::ShootSeries(scene, iWIDTH, iHEIGHT, build + QStringLiteral("/examplegen/") + scene.name, &error);
    if (files.isEmpty())
        return fail(error);

    w->loadExposureLatitude(files, true);
    if (!settle(w) || !w->ExposureSeries() || w->ExposureSeries()->m_vExposures.size() != files.size())
        return fail(QStringLiteral("the series of %1 did not load").arg(scene.name));
    w->postProcessing();
    if (!settle(w))
        return fail(QStringLiteral("%1: no tone-mapping stage").arg(scene.name));
    HDRPresetGroupBox* chosen = nullptr;
    for (HDRPresetGroupBox* tile : w->PresetsDock()->Tiles())
        if (QFileInfo(tile->PostProcessing()->m_sSettingsPath).fileName() == scene.preset)
            chosen = tile;
    if (!chosen)
        return fail(QStringLiteral("no preset %1").arg(scene.preset));
    chosen->labelClicked();
    if (!settle(w) || w->PresetsDock()->GetSelectedPresetGroupBox() != chosen)
        return fail(QStringLiteral("%1: the preset was not applied").arg(scene.name));
    // The other tiles' previews are not needed here.
    w->PresetsDock()->StopAllPreviews();

    w->SetProjectFilePath(path);
    w->saveProjectFile();
    if (!w->LastProjectSaveSucceeded())
        return fail(QStringLiteral("cannot save %1").arg(path));

    // The series beside the project, named relative to the program's folder.
    const QString series = data + QStringLiteral("/series");
    QDir().mkpath(series);
    QSettings project(path, QSettings::IniFormat);
    for (int i = 0; i < files.size(); ++i)
    {
        const QString name = QFileInfo(files[i]).fileName();
        QFile::remove(series + QLatin1Char('/') + name);
        if (!QFile::copy(files[i], series + QLatin1Char('/') + name))
            return fail(QStringLiteral("cannot copy %1").arg(files[i]));
        for (const QString& key : project.allKeys())
            if (key.endsWith(QLatin1String("/FilePath")) && project.value(key).toString() == files[i])
                project.setValue(key, QStringLiteral("../examples/hdr/%1.data/series/%2").arg(n).arg(name));
    }
    project.sync();
    if (project.status() != QSettings::NoError)
        return fail(QStringLiteral("cannot rewrite %1").arg(path));
    // All series in one folder for the batch window's picture.
    const QString all = build + QStringLiteral("/examplegen/all");
    QDir().mkpath(all);
    for (const QString& file : files)
    {
        QFile::remove(all + QLatin1Char('/') + QFileInfo(file).fileName());
        QFile::copy(file, all + QLatin1Char('/') + QFileInfo(file).fileName());
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool savePicture(QWidget* widget, const QString& folder, const QString& name)
{
    QCoreApplication::processEvents();
    const QString file = folder + QLatin1Char('/') + name;
    if (!widget || !widget->grab().save(file, "PNG"))
        return fail(QStringLiteral("cannot grab %1").arg(file));
    return true;
}

// The manual's pictures in one language.
bool makePictures(const QString& build, const QString& locale, const QString& shortcutsIni)
{
    QTranslator translator, qt;
    if (!translator.load(build + QStringLiteral("/translations/hdrtessaly_") + locale + QStringLiteral(".qm")))
        return fail(QStringLiteral("no translation for %1").arg(locale));
    COptions::LoadQtTranslation(qt, locale);
    QCoreApplication::installTranslator(&qt);
    QCoreApplication::installTranslator(&translator);
    COptions::getInstance()->m_sLocale = locale;
    const QString folder = build + QStringLiteral("/manualpictures/") + locale;
    QDir().mkpath(folder);
    bool ok = true;
    {
        std::unique_ptr<HDRMainWindow> w = makeWindow(shortcutsIni);
        // The room: the series in the exposure stage, and the merge operators.
        w->openProject(projectPath(build, 1));
        ok = ok && settle(w.get());
        w->PresetsDock()->StopAllPreviews();
        w->editExposureLatitude();
        ok = ok && settle(w.get());
        ok = ok && savePicture(w.get(), folder, QStringLiteral("series.png"));
        ok = ok && savePicture(w->HDROperatorDock(), folder, QStringLiteral("operators.png"));
        // The sunset in the tone-mapping stage, its presets and operators.
        w->newProject();
        w->openProject(projectPath(build, 2));
        ok = ok && settle(w.get());
        // The previews of the three tiles the picture shows; the others are
        // not rendered.
        waitFor([&] {
            const QVector<HDRPresetGroupBox*>& tiles = w->PresetsDock()->Tiles();
            for (int i = 0; i < std::min(3, (int)tiles.size()); ++i)
                if (!tiles[i]->IsPreviewDone())
                    return false;
            return idle(w.get());
        }, 120000);
        w->PresetsDock()->StopAllPreviews();
        ok = ok && savePicture(w.get(), folder, QStringLiteral("overview.png"));
        ok = ok && savePicture(w->PresetsDock(), folder, QStringLiteral("presets.png"));
        ok = ok && savePicture(w->PostProcessingDock(), folder, QStringLiteral("postprocessing.png"));
        // The night street as saved.
        w->newProject();
        w->openProject(projectPath(build, 3));
        ok = ok && settle(w.get());
        w->PresetsDock()->StopAllPreviews();
        ok = ok && savePicture(w.get(), folder, QStringLiteral("project.png"));
        // The batch window over the three series in one folder, as a folder
        // dropped on the main window.
        w->newProject();
        HDRBatchWindow* batch = w->BatchWindow();
        batch->setWindowMode(0);
        batch->setHDRMode(0);
        batch->setDragDropFolder(build + QStringLiteral("/examplegen/all"));
        batch->resize(1100, 720);
        batch->show();
        waitFor([&] { return !batch->IsLoading() && batch->PreviewsComplete(); }, 120000);
        ok = ok && savePicture(batch, folder, QStringLiteral("batch.png"));
        batch->done(0);
        w->close();
    }
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&qt);
    return ok;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--scenes")
    {
        QCoreApplication app(argc, argv);
        for (const HDRExampleScenes::Scene& scene : HDRExampleScenes::Scenes())
        {
            QString error;
            const QStringList files = HDRExampleScenes::ShootSeries(scene, iWIDTH, iHEIGHT,
                                                                    QString::fromLocal8Bit(argv[2]), &error);
            if (files.isEmpty())
                return fail(error), 1;
            for (const QString& f : files)
                std::printf("%s\n", qPrintable(f));
        }
        return 0;
    }
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: hdrexamplegen <build folder>\n       hdrexamplegen --scenes <folder>\n");
        return 2;
    }
    // The program's user folders go into a home folder of our own.
    QTemporaryDir home;
    if (!home.isValid())
        return fail(QStringLiteral("no temporary folder")), 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    RV_DiagSetThreshold(RV_DiagParseThreshold(std::getenv("HDR_DIAGNOSTICS"), RV_DIAG_ERROR));

    HDRApplication app(argc, argv, QStringLiteral("HDR_TESSALY_EXAMPLEGEN"));
    const QString build = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    RV_UI_Init("", QThread::idealThreadCount());
    HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest& m) {
        std::fprintf(stderr, "hdrexamplegen: message: %s\n", qPrintable(m.text));
        return QMessageBox::Ok;
    });
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest& q) {
        std::fprintf(stderr, "hdrexamplegen: question: %s\n", qPrintable(q.text));
        return false;
    });
    const QString shortcutsIni = home.filePath(QStringLiteral("shortcuts.ini"));
    {
        QFile empty(shortcutsIni);
        empty.open(QIODevice::WriteOnly);
    }

    bool ok = true;
    {
        QTranslator german;
        if (!german.load(build + QStringLiteral("/translations/hdrtessaly_de_DE.qm")))
            return fail(QStringLiteral("no German translation")), 1;
        QCoreApplication::installTranslator(&german);
        std::unique_ptr<HDRMainWindow> w = makeWindow(shortcutsIni);
        int n = 1;
        for (const HDRExampleScenes::Scene& scene : HDRExampleScenes::Scenes())
        {
            ok = ok && makeExample(w.get(), build, n++, scene);
            if (ok)
                w->newProject();
        }
        w->close();
        QCoreApplication::removeTranslator(&german);
    }
    for (const char* locale : kLocales)
        ok = ok && makePictures(build, QLatin1String(locale), shortcutsIni);
    RV_UI_Release();
    return ok ? 0 : 1;
}
