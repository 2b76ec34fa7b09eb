// The batch window's folder scan, series list, previews and editing, in the
// window the main window builds (with its merge operator and presets docks):
// a generated folder of three scenes grouped automatically and in fixed
// groups, unusable files skipped, the previews in index order, edits that
// recompute only the series they touch, and the dialog's results.
#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchwindow.h"
#include "engine/core/RV_diagnostics.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "tests/batch/batchtestsupport.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "widgets/hdrdialogservice.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using batchtest::BatchStaticsScope;
using batchtest::PreviewModeScope;

namespace
{
// Waits (turning the event loop) until `done` holds; false after the cap.
bool waitFor(const std::function<bool()>& done, int capMs = 300000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done())
    {
        if (clock.elapsed() > capMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Closes the window when the code that should have closed it returned early.
struct CloseAtEnd
{
    explicit CloseAtEnd(QWidget* w) : window(w) {}
    ~CloseAtEnd()
    {
        QTimer::singleShot(100, window, [w = window] {
            if (w->isVisible())
                w->close();
        });
    }
    QWidget* window;
};

bool scanDone(const HDRBatchWindow* w)
{
    return !w->IsLoading() && w->PreviewsComplete();
}

// Writes a width x height grey picture whose level at (x, y) is level(x, y).
void writePicture(const QString& path, int width, int height, FREE_IMAGE_FORMAT format,
                  const std::function<int(int, int)>& level)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x)
        {
            const BYTE v = (BYTE)std::clamp(level(x, y), 0, 255);
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
        }
    }
    ASSERT_TRUE(FreeImage_Save(format, bitmap, QFile::encodeName(path).constData(),
                               format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0));
    FreeImage_Unload(bitmap);
}

// Three scenes of three exposures each (0.5, 1 and 2 times the middle
// brightness): "a" (JPEG) bright on the left, "b" (TIFF) bright at the top,
// "c" (JPEG) bright on the right. Then a 400 x 400 picture, one that is too
// bright, and a ".cr2" file that holds text.
void writeSceneFolder(const QString& dir)
{
    const float factors[] = {0.5f, 1.0f, 2.0f};
    for (int e = 0; e < 3; ++e)
    {
        const float f = factors[e];
        const auto scene = [f](bool bright) { return [f, bright](int x, int y) {
            const int base = bright ? 110 : 35;
            return (int)((float)(base + (x + y) % 40) * f);
        }; };
        writePicture(QStringLiteral("%1/a_%2.jpg").arg(dir).arg(e), 600, 600, FIF_JPEG,
                     [&](int x, int y) { return scene(x < 300)(x, y); });
        writePicture(QStringLiteral("%1/b_%2.tif").arg(dir).arg(e), 600, 600, FIF_TIFF,
                     [&](int x, int y) { return scene(y < 300)(x, y); });
        writePicture(QStringLiteral("%1/c_%2.jpg").arg(dir).arg(e), 600, 600, FIF_JPEG,
                     [&](int x, int y) { return scene(x >= 300)(x, y); });
    }
    writePicture(dir + QStringLiteral("/small.jpg"), 400, 400, FIF_JPEG, [](int x, int) { return 60 + x / 4; });
    writePicture(dir + QStringLiteral("/toobright.jpg"), 600, 600, FIF_JPEG, [](int x, int) { return 250 + x % 5; });
    QFile junk(dir + QStringLiteral("/junk.cr2"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no camera file\n");
}

// The file names of every series in view, each sorted, in list order.
QVector<QStringList> seriesFileNames(const HDRBatchWindow* w)
{
    QVector<QStringList> out;
    for (const HDRBatchExposureWidget* widget : w->m_vBatchExposures)
    {
        if (!widget || !widget->ExposureSeries() || widget->isHidden())
            continue;
        QStringList names;
        for (const CExposure* e : widget->ExposureSeries()->m_vExposures)
            names << QFileInfo(e->m_sFilePath).fileName();
        names.sort();
        out << names;
    }
    return out;
}

QVector<int> previewCounts(const HDRBatchWindow* w)
{
    QVector<int> out;
    for (const HDRBatchExposureWidget* widget : w->m_vBatchExposures)
        out << (widget ? widget->PreviewCount() : -1);
    return out;
}

int indexOfSeriesWith(const HDRBatchWindow* w, const QString& prefix)
{
    for (int i = 0; i < w->m_vBatchExposures.size(); ++i)
    {
        const HDRBatchExposureWidget* widget = w->m_vBatchExposures[i];
        if (widget && widget->ExposureSeries() && !widget->ExposureSeries()->m_vExposures.isEmpty() &&
            QFileInfo(widget->ExposureSeries()->m_vExposures.first()->m_sFilePath).fileName().startsWith(prefix))
            return i;
    }
    return -1;
}

// The main window with its batch window shown (not modal) for the tests.
struct BatchFixture
{
    BatchFixture()
    {
        window = hdrtest::makeTestWindow(dir, true);
        // The RAW development dialog (which the window has just read) is not shown.
        raw.state().m_bShowAgainCheckBox = false;
        batch = window->BatchWindow();
        batch->setWindowMode(0);
        batch->setHDRMode(0);
        batch->show();
        writeSceneFolder(folder.path());
    }
    ~BatchFixture()
    {
        if (batch->isVisible())
            batch->close();
    }
    void scan(const QString& path)
    {
        batch->m_pSourceEdit->setText(path);
        ASSERT_TRUE(waitFor([this] { return scanDone(batch); }));
    }

    BatchStaticsScope statics;
    PreviewModeScope preview;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    QTemporaryDir folder;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> window;
    HDRBatchWindow* batch = nullptr;
};
}  // namespace

TEST(BatchScan, AutomaticGroupingFindsTheScenesSkipsWhatItCannotUseAndPreviewsInOrder)
{
    BatchFixture f;
    QVector<int> progress;
    QObject::connect(f.batch->m_pProgressBar, &QProgressBar::valueChanged, [&](int v) { progress << v; });
    hdrtest::DiagnosticsCapture console;
    f.scan(f.folder.path());

    // Three series of three; the small, the too bright and the junk file are out.
    const QVector<QStringList> groups = seriesFileNames(f.batch);
    ASSERT_EQ(groups.size(), 3);
    QVector<QStringList> sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[0], (QStringList{"a_0.jpg", "a_1.jpg", "a_2.jpg"}));
    EXPECT_EQ(sorted[1], (QStringList{"b_0.tif", "b_1.tif", "b_2.tif"}));
    EXPECT_EQ(sorted[2], (QStringList{"c_0.jpg", "c_1.jpg", "c_2.jpg"}));
    EXPECT_EQ(f.batch->m_pSeriesGroup->title(), QStringLiteral("Belichtungsreihen: 3"));

    // Only the junk file is reported, by name, in the status and the console.
    ASSERT_EQ(f.batch->SkippedFiles().size(), 1);
    EXPECT_TRUE(f.batch->SkippedFiles().first().contains(QStringLiteral("junk.cr2")));
    EXPECT_TRUE(f.batch->m_pStatusLabel->text().startsWith(
        QStringLiteral("Belichtungsreihen anpassen oder Berechnung starten - 1 Datei(en)")));
    EXPECT_TRUE(f.batch->m_pStatusLabel->toolTip().contains(QStringLiteral("junk.cr2")));
    EXPECT_TRUE(console.has("Batchfiles before Extension Filter: 12"));
    EXPECT_TRUE(console.has("Batchfiles after Extension Filter: 12"));
    const std::vector<std::string> lines = console.texts();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("junk.cr2") != std::string::npos; }));

    // Loading fills the bar to 80 %, the previews walk it to 100 % in index
    // order, one preview per series; each result thumbnail is set and the
    // series are ready for editing.
    ASSERT_FALSE(progress.isEmpty());
    const int at80 = (int)progress.indexOf(80);
    ASSERT_GE(at80, 0);
    EXPECT_EQ(progress.mid(at80), (QVector<int>{80, 86, 93, 100}));
    for (int i = 0; i < at80; ++i)
        EXPECT_LE(progress[i], 80);
    EXPECT_EQ(previewCounts(f.batch), (QVector<int>{1, 1, 1}));
    for (const HDRBatchExposureWidget* widget : f.batch->m_vBatchExposures)
    {
        EXPECT_TRUE(widget->m_bReady);
        EXPECT_FALSE(widget->ResultLabel()->pixmap().isNull());
        EXPECT_TRUE(widget->isVisible());
        // The thumbnails hold preview-size pictures only.
        EXPECT_EQ(widget->ExposureSeries()->m_pusBuffer, nullptr);
    }
    EXPECT_TRUE(f.batch->m_pAllActiveButton->isEnabled());
    EXPECT_FALSE(f.batch->m_bLoading);

    // Fixed groups of three from the same folder: the series fill in list
    // order by size; the 400 x 400 picture never appears.
    f.batch->m_pMatchModeComboBox->setCurrentIndex(3);
    ASSERT_TRUE(waitFor([&] { return scanDone(f.batch); }));
    QVector<int> sizes;
    for (const QStringList& g : seriesFileNames(f.batch))
        sizes << g.size();
    EXPECT_EQ(sizes, (QVector<int>{3, 3, 3, 1}));
    EXPECT_EQ(HDRBatchWindow::s_uiNumExposuresPerSeries, 3u);

    // Emptying the field ends the scan and the list.
    f.batch->m_pSourceEdit->setText(QString());
    EXPECT_TRUE(f.batch->m_vBatchExposures.isEmpty());
    EXPECT_EQ(f.batch->m_pStatusLabel->text(), QStringLiteral("Bitte gültigen Quell & Zielordner wählen..."));
}

TEST(BatchScan, FixedGroupsOfSevenEqualPicturesAndSingleImages)
{
    BatchFixture f;
    QTemporaryDir seven;
    for (int i = 0; i < 7; ++i)
        writePicture(QStringLiteral("%1/p%2.jpg").arg(seven.path()).arg(i), 600, 600, FIF_JPEG,
                     [i](int x, int y) { return 40 + 10 * i + (x * 3 + y) % 50; });
    const struct
    {
        int matchIndex;
        QVector<int> sizes;
    } cases[] = {{3, {3, 3, 1}}, {1, {1, 1, 1, 1, 1, 1, 1}}, {9, {7}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.matchIndex);
        f.batch->m_pMatchModeComboBox->setCurrentIndex(c.matchIndex);
        f.scan(seven.path());
        QVector<int> sizes;
        QStringList all;
        for (const QStringList& g : seriesFileNames(f.batch))
        {
            sizes << g.size();
            all << g;
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(all.size(), 7);
        f.batch->m_pSourceEdit->setText(QString());
    }

    // An empty folder: no thread, the status says so, the start is possible.
    QTemporaryDir empty;
    f.scan(empty.path());
    EXPECT_TRUE(f.batch->m_vBatchExposures.isEmpty());
    EXPECT_EQ(f.batch->m_pStatusLabel->text(), QStringLiteral("Der Quellordner enthält keine Bilddateien."));
    EXPECT_EQ(f.batch->m_pProgressBar->value(), 0);
    EXPECT_TRUE(f.batch->PreviewsComplete());
}

TEST(BatchScan, EditsRecomputeOnlyTheSeriesTheyTouch)
{
    BatchFixture f;
    f.scan(f.folder.path());
    ASSERT_EQ(f.batch->m_vBatchExposures.size(), 3);
    const int a = indexOfSeriesWith(f.batch, QStringLiteral("a_"));
    const int b = indexOfSeriesWith(f.batch, QStringLiteral("b_"));
    const int c = indexOfSeriesWith(f.batch, QStringLiteral("c_"));
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
    HDRBatchExposureWidget* wa = f.batch->m_vBatchExposures[a];
    HDRBatchExposureWidget* wc = f.batch->m_vBatchExposures[c];
    const auto waitPreviews = [&] { ASSERT_TRUE(waitFor([&] { return scanDone(f.batch); })); };

    // Move an image of "a" into a new series: it shows at the top of the
    // scrolled area, and only it and "a" are computed again.
    QVector<int> before = previewCounts(f.batch);
    Q_EMIT wa->createNewSeries(wa->ThumbnailLabel(0));
    waitPreviews();
    ASSERT_EQ(f.batch->m_vBatchExposures.size(), 4);
    HDRBatchExposureWidget* created = f.batch->m_vBatchExposures[3];
    EXPECT_TRUE(created->m_bReady);
    EXPECT_EQ(created->ExposureCount(), 1);
    EXPECT_EQ(wa->ExposureCount(), 2);
    EXPECT_EQ(f.batch->m_pSeriesArea->verticalScrollBar()->value(), 0);
    QVector<int> after = previewCounts(f.batch);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[i], before[i] + (i == a ? 1 : 0)) << i;
    EXPECT_EQ(after[3], 1);

    // Cut the single image and paste it into "c": the emptied series leaves
    // the view, "c" gains the image and is the only one computed again.
    before = previewCounts(f.batch);
    Q_EMIT created->cutExposure(created->ThumbnailLabel(0));
    EXPECT_FALSE(created->ThumbnailLabel(0)->isEnabled());
    Q_EMIT wc->pasteExposure();
    waitPreviews();
    after = previewCounts(f.batch);
    EXPECT_EQ(wc->ExposureCount(), 4);
    EXPECT_TRUE(created->isHidden());
    EXPECT_EQ(created->ExposureSeries(), nullptr);
    EXPECT_EQ(HDRBatchWindow::s_pCurrentlyCutBatchExposure, nullptr);
    EXPECT_EQ(f.batch->getNumVisibleBatchExposures(), 3);
    EXPECT_EQ(f.batch->m_pSeriesGroup->title(), QStringLiteral("Belichtungsreihen: 3"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], before[i] + (i == c ? 1 : 0)) << i;

    // Remove an image of "c": only "c" again.
    before = after;
    Q_EMIT wc->removeExposure(wc->ThumbnailLabel(1));
    waitPreviews();
    after = previewCounts(f.batch);
    EXPECT_EQ(wc->ExposureCount(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], before[i] + (i == c ? 1 : 0)) << i;

    // The buttons: all inactive and all active skip the removed series;
    // single-image series go; a removed series' signals are ignored.
    f.batch->m_pAllInactiveButton->click();
    EXPECT_FALSE(wa->isChecked());
    EXPECT_FALSE(created->isChecked());
    f.batch->m_pAllActiveButton->click();
    EXPECT_TRUE(wa->isChecked());
    EXPECT_FALSE(created->isChecked());
    f.batch->m_pOnePicSeriesButton->click();
    EXPECT_EQ(f.batch->getNumVisibleBatchExposures(), 3);
    Q_EMIT wa->removeSeries();
    EXPECT_TRUE(wa->isHidden());
    EXPECT_EQ(f.batch->getNumVisibleBatchExposures(), 2);
    EXPECT_TRUE(waitFor([&] { return scanDone(f.batch); }));
}

TEST(BatchScan, BrowserHandsPickedImagesToTheMainWindow)
{
    BatchFixture f;
    f.batch->close();
    int warnings = 0;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        if (r.text == QStringLiteral("Bitte wählen Sie eine oder mehrere Dateien aus."))
            ++warnings;
        return false;
    });
    // A folder dropped on the main window opens the browser on it.
    f.window->BatchWindow()->setDragDropFolder(f.folder.path());
    bool picked = false;
    QTimer::singleShot(0, [&] {
        const CloseAtEnd guard(f.batch);
        ASSERT_TRUE(waitFor([&] { return f.batch->isVisible() && scanDone(f.batch) &&
                                         !f.batch->m_vBatchExposures.isEmpty(); }));
        EXPECT_EQ(f.batch->m_pStatusLabel->text().left(25), QStringLiteral("Bildersuche abgeschlossen"));
        // Nothing checked: the warning, and the browser stays open.
        f.batch->m_pLoadSelectedButton->click();
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(f.batch->isVisible());
        // Two thumbnails of the "b" series are clicked.
        HDRBatchExposureWidget* wb = f.batch->m_vBatchExposures[indexOfSeriesWith(f.batch, QStringLiteral("b_"))];
        QTest::mouseClick(wb->ThumbnailLabel(0), Qt::LeftButton);
        QTest::mouseClick(wb->ThumbnailLabel(2), Qt::LeftButton);
        picked = true;
        f.batch->m_pLoadSelectedButton->click();
    });
    f.window->exposureSeriesBrowse();
    HDRDialogService::SetQuestionAnswerer(nullptr);
    ASSERT_TRUE(picked);
    // The two files were loaded (the series may add synthetic exposures).
    const auto loadedFiles = [&] {
        QStringList names;
        if (f.window->ExposureSeries())
            for (const CExposure* e : f.window->ExposureSeries()->m_vExposures)
                if (!e->m_bSynthetic)
                    names << QFileInfo(e->m_sFilePath).fileName();
        return names;
    };
    ASSERT_TRUE(waitFor([&] { return loadedFiles().size() == 2; }, 60000)) << loadedFiles().join(' ').toStdString();
    QStringList names = loadedFiles();
    names.sort();
    EXPECT_EQ(names, (QStringList{"b_0.tif", "b_2.tif"}));
    // Closing emptied the browser's list.
    EXPECT_TRUE(f.batch->m_vBatchExposures.isEmpty());
}

TEST(BatchScan, RealSeriesInOneFolderFromTheBatchCommandAndOpenedAsAProject)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    HDR_SKIP_WITHOUT_SERIES("memorial");
    HDR_SKIP_WITHOUT_SERIES("taipei");
    BatchStaticsScope statics;
    PreviewModeScope preview;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    QTemporaryDir folder;
    hdrtest::RAWDevelopmentScope raw;
    // Every picture of the shared series, copied into one folder.
    QMap<QString, QString> sourceOf;
    const QString names[] = {"desktop", "living_room1", "memorial", "taipei"};
    for (const QString& name : names)
    {
        const QDir source(hdrtest::sharedDataDir() + QStringLiteral("/brackets/") + name);
        for (const QString& file : source.entryList({QStringLiteral("*.png")}, QDir::Files))
        {
            ASSERT_TRUE(QFile::copy(source.filePath(file), folder.filePath(file)));
            sourceOf[file] = name;
        }
    }
    auto w = hdrtest::makeTestWindow(dir, true);
    raw.state().m_bShowAgainCheckBox = false;
    HDRBatchWindow* batch = w->BatchWindow();

    QVector<QStringList> groups;
    QStringList opened;
    // The batch command runs the RAW development dialog first: it is closed;
    // then the batch window is driven.
    QTimer driver;
    bool started = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal && modal != batch)
        {
            modal->reject();
            return;
        }
        if (started || !batch->isVisible())
            return;
        started = true;
        const CloseAtEnd guard(batch);
        EXPECT_EQ(batch->windowTitle(), QStringLiteral("Stapelverarbeitung"));
        batch->m_pSourceEdit->setText(folder.path());
        ASSERT_TRUE(waitFor([&] { return scanDone(batch); }));
        groups = seriesFileNames(batch);
        const QString shot =
            QDir(hdrtest::artefactDir(QStringLiteral("batch"))).filePath(QStringLiteral("batch_window_series.png"));
        EXPECT_TRUE(batch->grab().save(shot));
        // The RAW development dialog took its record from its widgets when it
        // closed; it is not shown before the load either.
        raw.state().m_bShowAgainCheckBox = false;
        // A double click on the first series' result opens it as a project.
        HDRBatchExposureWidget* first = batch->m_vBatchExposures.first();
        for (const CExposure* e : first->ExposureSeries()->m_vExposures)
            opened << e->m_sFilePath;
        QTest::mouseDClick(first->ResultLabel(), Qt::LeftButton);
    });
    driver.start(50);
    w->Actions().batchProcessingAct->trigger();

    // Each series holds pictures of one shared series only, and every shared
    // series is found. The night frames of "memorial" agree too little with
    // its bright ones to join them, so that series may come as two.
    QMap<QString, int> seriesPerSource;
    for (const QStringList& g : groups)
    {
        ASSERT_FALSE(g.isEmpty());
        const QString name = sourceOf.value(g.first());
        for (const QString& file : g)
            EXPECT_EQ(sourceOf.value(file), name) << file.toStdString();
        ++seriesPerSource[name];
    }
    EXPECT_EQ(seriesPerSource.keys(), (QStringList{"desktop", "living_room1", "memorial", "taipei"}));
    EXPECT_EQ(seriesPerSource.value("desktop"), 1);
    EXPECT_EQ(seriesPerSource.value("living_room1"), 1);
    EXPECT_EQ(seriesPerSource.value("taipei"), 1);
    EXPECT_LE(seriesPerSource.value("memorial"), 2);

    // The main window loaded the series that was opened.
    ASSERT_FALSE(opened.isEmpty());
    const auto loadedFiles = [&] {
        QStringList names;
        if (w->ExposureSeries())
            for (const CExposure* e : w->ExposureSeries()->m_vExposures)
                if (!e->m_bSynthetic)
                    names << e->m_sFilePath;
        return names;
    };
    ASSERT_TRUE(waitFor([&] { return loadedFiles().size() == opened.size(); }, 120000))
        << loadedFiles().join(' ').toStdString();
    QStringList loaded = loadedFiles();
    loaded.sort();
    opened.sort();
    EXPECT_EQ(loaded, opened);
    EXPECT_TRUE(batch->m_vBatchExposures.isEmpty());
}

TEST(BatchScan, TypedSourcePathScansOnceWhenTypingPausesOrAtEnter)
{
    BatchFixture f;
    hdrtest::DiagnosticsCapture capture(RV_DIAG_INFO);
    const auto scans = [&capture] {
        int n = 0;
        for (const std::string& line : capture.texts())
            n += line.rfind("LoadPath:", 0) == 0 ? 1 : 0;
        return n;
    };
    int chooserOpened = 0;
    HDRDialogService::SetFileAnswerer([&chooserOpened](const HDRDialogService::SFileRequest&) {
        ++chooserOpened;
        return QStringList();
    });
    QTimer* pause = f.batch->SourceScanTimer();
    ASSERT_NE(pause, nullptr);

    // Typed key by key (no event is handled in between): every prefix from
    // "/" on is a folder, and none of them is scanned while typing goes on.
    f.batch->m_pSourceEdit->setFocus();
    QTest::keyClicks(f.batch->m_pSourceEdit, f.folder.path());
    EXPECT_EQ(scans(), 0);
    EXPECT_TRUE(pause->isActive());
    EXPECT_EQ(pause->interval(), HDRBatchWindow::iSOURCE_SCAN_DELAY_MS);
    // The pause: its timer runs out (made due at once rather than waited for).
    pause->start(0);
    ASSERT_TRUE(waitFor([&] { return !pause->isActive(); }));
    ASSERT_TRUE(waitFor([&] { return scanDone(f.batch); }));
    EXPECT_EQ(scans(), 1);
    EXPECT_EQ(seriesFileNames(f.batch).size(), 3);

    // A further key ends the finished folder's work and waits again; Enter
    // scans at once and opens no folder chooser.
    QTest::keyClick(f.batch->m_pSourceEdit, Qt::Key_Backspace);
    EXPECT_TRUE(pause->isActive());
    QTest::keyClicks(f.batch->m_pSourceEdit, f.folder.path().right(1));
    QTest::keyClick(f.batch->m_pSourceEdit, Qt::Key_Return);
    EXPECT_FALSE(pause->isActive());
    ASSERT_TRUE(waitFor([&] { return scanDone(f.batch); }));
    EXPECT_EQ(scans(), 2);
    EXPECT_EQ(chooserOpened, 0);
    EXPECT_EQ(seriesFileNames(f.batch).size(), 3);

    // Set by the program (as the folder chooser does), the folder is scanned at once.
    f.batch->m_pSourceEdit->setText(QString());
    f.batch->m_pSourceEdit->setText(f.folder.path());
    EXPECT_FALSE(pause->isActive());
    ASSERT_TRUE(waitFor([&] { return scanDone(f.batch); }));
    EXPECT_EQ(scans(), 3);
    HDRDialogService::SetFileAnswerer(nullptr);
}
