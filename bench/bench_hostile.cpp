// Hostile inputs that start-up, imports and project opening meet, each
// generated before it is timed: an add-on catalogue nested 36 000 levels deep
// (252 KB), one of 1 000 operators of ten sliders each (about 1 MB), both
// read after the shipped catalogue as at start-up with their pages built; a
// 100 MB preset chosen for import and lying among the user presets when the
// presets dock starts; a 100 MB list-import file of one repeated image; a
// project whose data folder holds 50 000 undo folders, opened by the main
// window; the worst add-on catalogues and list files we know at the readers'
// byte caps (tests/support/hostilexml.h). The shipped catalogue alone and
// the project without undo points are the baselines: each hostile input
// should add well under 2 s to them.
// The counter peak_rss_MB is the process's peak resident memory after the
// run (the QApplication and the window included), so run one benchmark per
// process (--benchmark_filter) to read it for one input. Milliseconds.
// Runs offscreen.
#include "bench/bench_windowseries.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrreceivedmessage.h"
#include "model/postprocessing.h"
#include "model/presetimport.h"
#include "model/cataloguedocument.h"
#include "model/projectfiles.h"
#include "operators/hdroperatorcatalogue.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "tests/support/hostilexml.h"
#include "widgets/hdrdialogservice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace
{
class SilentProgressWindow : public IProgressWindow
{
public:
    unsigned int HighestType() const override { return 0; }  // never waits for a click
    void EnableContinueButton() override {}
};

struct App
{
    App()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_hostile";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        HDRProgressThread::SetWindowFactory([](HDRProgressThread*, const QString&) -> IProgressWindow* {
            return new SilentProgressWindow;
        });
        HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    }
    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
};

// Never destroyed: the application outlives every benchmark and the
// process ends without tearing Qt down after main.
App& app()
{
    static App* a = new App;
    return *a;
}

double peakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_maxrss / 1024.0;
}

// Writes `head`, then `chunk` until the file holds `bytes`, then `tail`,
// without holding the file in memory.
void writeLarge(const QString& path, const QByteArray& head, const QByteArray& chunk, qint64 bytes,
                const QByteArray& tail)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(head);
    while (f.size() < bytes)
        f.write(chunk);
    f.write(tail);
}

// The shipped catalogue, then the add-on catalogue, as the operator dock reads them.
void readCatalogues(benchmark::State& state, const QByteArray& addon)
{
    app();
    QFile shippedFile(QStringLiteral(":/operators/PPOperators.xml"));
    if (!shippedFile.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray shipped = shippedFile.readAll();
    for (auto _ : state)
    {
        QWidget parent;
        auto* stack = new QStackedWidget(&parent);
        HDROperatorCatalogue catalogue(&parent, stack, nullptr);
        catalogue.AddToStackedWidgetFromDoc(HDROperatorCatalogue::ParseCatalogue(shipped));
        if (!addon.isEmpty())
        {
            QString error;
            catalogue.AddAddonToStackedWidgetFromDoc(HDROperatorCatalogue::ParseCatalogue(addon, &error));
            if (error.isEmpty())
                std::abort();
        }
        benchmark::DoNotOptimize(stack->count());
    }
    state.counters["peak_rss_MB"] = peakRssMB();
}

// What every start costs anyway: the shipped catalogue alone.
void BM_CatalogueShippedOnly(benchmark::State& state)
{
    readCatalogues(state, QByteArray());
}

void BM_CatalogueNested36000(benchmark::State& state)
{
    readCatalogues(state, "<operators>" + QByteArray("<a>").repeated(36000) + QByteArray("</a>").repeated(36000) +
                              "</operators>");
}

void BM_Catalogue1000OperatorsOfTenSliders(benchmark::State& state)
{
    const QByteArray slider = "<slider visible=\"1\" version=\"0\" tooltip=\"t\" name=\"S\" low=\"a\" high=\"b\" "
                              "unit=\"%\" min=\"0\" max=\"100\" default=\"50\" grating=\"0\" style=\" \"/>";
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><operators>";
    for (int i = 0; i < 1001; ++i)
        text += "<operator visible=\"1\" version=\"0\" name=\"O" + QByteArray::number(i) + "\" kernel=\"K" +
                QByteArray::number(i) + "\">" + slider.repeated(10) + "</operator>";
    readCatalogues(state, text + "</operators>");
}

// A 100 MB preset: the import check and copy refuse it, and the presets dock
// started with it among the user presets does not read it.
void BM_Preset100MB(benchmark::State& state)
{
    app();
    QDir().mkpath(HDRFolders::UserDataFolder());
    const QString big = HDRFolders::UserDataFolder() + QStringLiteral("pp_vu_000001.ini");
    writeLarge(big, "[General]\nTimeStamp=1\nDisplayName=Gross\nCategory=user\n",
               QByteArray("[Operator_000000]\nKernel=RV_calcPixelSharpen\n").repeated(1 << 14), 100 << 20, "");
    const QString target = app().home.filePath(QStringLiteral("imported.ini"));
    for (auto _ : state)
    {
        if (HDRPresetImport::Check(big, {}) != HDRPresetImport::eTooLarge || HDRPresetImport::Copy(big, target))
            std::abort();
        HDRPresetsDockWidget dock(QStringLiteral("Voreinstellungen"), nullptr);
        benchmark::DoNotOptimize(dock.Tiles().size());
    }
    QFile::remove(big);
    state.counters["peak_rss_MB"] = peakRssMB();
}

void BM_List100MB(benchmark::State& state)
{
    app();
    const QString big = app().home.filePath(QStringLiteral("big.lif"));
    writeLarge(big, "<r><ImportPath>/in</ImportPath><ImageCount>3</ImageCount>",
               QByteArray("<Image0000>DSC_0002.jpg</Image0000>").repeated(1 << 15), 100 << 20,
               "<Image0001>x.jpg</Image0001></r>");
    state.counters["generated_rss_MB"] = peakRssMB();
    for (auto _ : state)
    {
        const SListImport list = HDRReceivedMessage::ReadListImport(big);
        if (list.m_vPaths.size() != 1 || !list.m_bTooLarge)
            std::abort();
    }
    QFile::remove(big);
    state.counters["peak_rss_MB"] = peakRssMB();
}

// Opening a project of 50 000 undo folders (the newest undo points up to the
// undo maximum come back); with 0 the same project without undo points.
void BM_ProjectUndoFolders(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    const QString shortcuts = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile(shortcuts).open(QIODevice::WriteOnly);
    HDRMainWindow::SetShortcutsIniPath(shortcuts);
    auto window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("bench"));
    hdrbench::openSeededSeries(*window, 600, 400);
    const QString path = dir.filePath(QStringLiteral("Viele.hdrTessaly"));
    window->SetProjectFilePath(path);
    window->Actions().saveProjectAct->setEnabled(true);
    window->saveProjectFile();
    if (!window->LastProjectSaveSucceeded())
        std::abort();
    const QString data = dir.filePath(QStringLiteral("Viele.data"));
    const int folders = (int)state.range(0);
    for (int i = 0; i < folders; ++i)
        QDir().mkdir(data + QStringLiteral("/temp%1").arg(i));
    if (folders > 0)
    {
        QFile f(data + QStringLiteral("/timeline.ini"));
        f.open(QIODevice::WriteOnly);
        f.write("[General]\nundolevel=" + QByteArray::number(folders - 1) + "\n");
    }
    for (auto _ : state)
    {
        window->openProject(path);
        if (folders > 0 && (window->UndoLevel() < 0 || window->UndoLevel() >= HDRProjectFiles::iMAX_RECOVERED_UNDO_POINTS))
            std::abort();
    }
    CExposureSeries* series = window->ExposureSeries();
    window.reset();
    delete series;
    HDRMainWindow::SetShortcutsIniPath(QString());
    state.counters["peak_rss_MB"] = peakRssMB();
}

// The worst outside XML texts we know at the readers' byte caps
// (tests/support/hostilexml.h), one per argument: an add-on catalogue read
// by the post-processing dock as at a start (its pages included), a list
// file read as a handed-over list. peak_growth_MB is how far the peak
// resident memory grew while one was read, cpu_s the thread's processor time.
void hostileText(benchmark::State& state, const hdrtest::SHostileText& text, const std::function<void()>& read)
{
    state.SetLabel(text.name);
    double peak = 0, cpu = 0;
    for (auto _ : state)
    {
        const hdrtest::SCost cost = hdrtest::MeasureCost(read);
        peak = std::max(peak, cost.peakBytes / 1048576.0);
        cpu = std::max(cpu, cost.cpuSeconds);
    }
    state.counters["peak_growth_MB"] = peak;
    state.counters["cpu_s"] = cpu;
}

void BM_HostileCatalogue(benchmark::State& state)
{
    app();
    static const std::vector<hdrtest::SHostileText> texts =
        hdrtest::HostileCatalogues(HDRCatalogueDocument::kMaxBytes);
    const hdrtest::SHostileText& text = texts.at((size_t)state.range(0));
    const QString folder = app().home.path() + QStringLiteral("/");
    QDir().mkpath(folder + QStringLiteral("Addons/xml"));
    QFile f(folder + QStringLiteral("Addons/xml/hostile.xml"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.text) != text.text.size())
        std::abort();
    f.close();
    // One read (the benchmark's one iteration) on a dock of its own: an
    // add-on's pages count against the dock's budget.
    QWidget parent;
    HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"), &parent);
    hostileText(state, text, [&] {
        dock.LoadAddonCatalogues(folder,
                                 [](int slot) { return slot == 0 ? QStringLiteral("hostile.xml") : QString(); });
    });
}

void BM_HostileList(benchmark::State& state)
{
    app();
    static const std::vector<hdrtest::SHostileText> texts =
        hdrtest::HostileLists(HDRReceivedMessage::kMaxListImportBytes, HDRReceivedMessage::kMaxListMarkup);
    const hdrtest::SHostileText& text = texts.at((size_t)state.range(0));
    const QString path = app().home.filePath(QStringLiteral("hostile.lif"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.text) != text.text.size())
        std::abort();
    f.close();
    hostileText(state, text,
                [&] { benchmark::DoNotOptimize(HDRReceivedMessage::ReadListImport(path).m_vPaths.size()); });
}
}  // namespace

BENCHMARK(BM_CatalogueShippedOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CatalogueNested36000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Catalogue1000OperatorsOfTenSliders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Preset100MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_List100MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProjectUndoFolders)
    ->Arg(0)
    ->Arg(HDRProjectFiles::iMAX_UNDO_LEVEL + 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_HostileCatalogue)
    ->DenseRange(0, (int)hdrtest::HostileCatalogues(1 << 10).size() - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_HostileList)
    ->DenseRange(0, (int)hdrtest::HostileLists(1 << 10, 1).size() - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
