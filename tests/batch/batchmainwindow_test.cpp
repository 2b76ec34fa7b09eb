// The batch window as the main window opens it: the three commands open it
// in their modes, its HDR preset box lists the merge operator dock's presets,
// and a series widget merges, post-processes and reloads real photographs
// with the main window's docks (a picture of the window is kept).
#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchpreviewsthread.h"
#include "batch/hdrbatchrun.h"
#include "batch/hdrbatchwindow.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrthreadjoin.h"
#include "services/options.h"
#include "tests/batch/batchtestsupport.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/testwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using batchtest::BatchStaticsScope;
using batchtest::PreviewModeScope;

namespace
{
// What the batch window showed during one opening. The modes start at -1, so a value that was
// never recorded cannot pass for mode 0.
struct SOpened
{
    QString title;
    int windowMode = -1;
    int outputMode = -1;
    bool processingShown = false;
    int formats = 0;
};

// Answers every modal window by rejecting it; the batch window's state is
// recorded first.
struct ModalCloser
{
    // A command that opens a modal dialog does not return until the dialog closes, so the test
    // cannot act on it from the outside. The timer fires inside the dialog's own event loop and
    // does the work there. The lambda keeps `this`, so the object has to stay in place while the
    // timer runs.
    explicit ModalCloser(HDRBatchWindow* batch)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, batch] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // No dialog is open at this tick; the timer repeats and looks again.
            if (!dialog)
                return;
            // Any other modal dialog is closed without an entry, so `opened` counts openings of
            // the batch window alone.
            if (dialog == batch)
            {
                SOpened o;
                o.title = batch->windowTitle();
                o.windowMode = batch->GetWindowMode();
                o.outputMode = batch->GetHDRMode();
                // isVisible() is true only while the window itself is on screen, so this has to be
                // read before reject() hides it.
                o.processingShown = batch->m_pPPPresetComboBox->isVisible();
                o.formats = batch->m_pFormatComboBox->count();
                opened << o;
            }
            // Closing in the same tick that recorded the state gives one entry per opening and
            // lets the blocked trigger() call return.
            dialog->reject();
        });
        timer.start(5);
    }
    QTimer timer;
    QVector<SOpened> opened;
};

// Picks up to `count` PNG files spread over the series in name order. A folder with fewer files
// gives a shorter list and a missing one an empty list, so the caller checks the size.
QStringList seriesFiles(const QString& name, int count)
{
    const QDir dir(hdrtest::sharedDataDir() + QStringLiteral("/brackets/") + name);
    QStringList files = dir.entryList(QStringList{QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QStringList out;
    // The step is the whole-number quotient, at least 1: 9 files and a count of 3 give indexes 0,
    // 3 and 6, while 2 files give a quotient of 0, raised to 1, and both are taken. The division
    // runs only after a file was taken, so a count of 0 never reaches it.
    for (int i = 0; i < files.size() && out.size() < count; i += std::max(1, (int)files.size() / count))
        out << dir.filePath(files[i]);
    return out;
}
}  // namespace

TEST(BatchWindowFromMainWindow, CommandsOpenTheWindowInTheirModesAndKeepTheWork)
{
    // Declared before the window, so it is destroyed after it.
    BatchStaticsScope statics;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    raw.state().m_bShowAgainCheckBox = false;
    auto w = hdrtest::makeTestWindow(dir, true);
    HDRBatchWindow* batch = w->BatchWindow();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->objectName(), QStringLiteral("batch_window"));
    EXPECT_FALSE(batch->isVisible());

    // The HDR preset box: the dock's presets without its first (custom) entry.
    QComboBox* dockBox = w->HDROperatorDock()->m_pPresetComboBox;
    // With a single entry the loop below would compare nothing and the test would pass without
    // checking a preset.
    ASSERT_GT(dockBox->count(), 1);
    // The boxes are offset by one: a dock box of 5 entries needs 4 here, and dock entry 1 is
    // compared with batch entry 0.
    ASSERT_EQ(batch->m_pHDRPresetComboBox->count(), dockBox->count() - 1);
    for (int i = 1; i < dockBox->count(); ++i)
        EXPECT_EQ(batch->m_pHDRPresetComboBox->itemText(i - 1), dockBox->itemText(i));

    // Has to exist before the first trigger(), which would otherwise wait for a dialog that nobody
    // closes.
    ModalCloser closer(batch);
    w->Actions().batchProcessingAct->trigger();
    w->Actions().batchProcessingHDR32Act->trigger();
    w->Actions().exposureSeriesBrowseAct->trigger();
    // Stops the test on any other number, because the loop below indexes the entries 0 to 2.
    ASSERT_EQ(closer.opened.size(), 3);
    // One row per command, in the order of the triggers above. The preset box for post-processing
    // shows only when both modes are 0. The format list shrinks from 9 to 4 with output mode 1,
    // while window mode 1 leaves it at 9.
    const struct
    {
        const char* title;
        int windowMode, outputMode;
        bool processing;
        int formats;
    } expected[] = {{"Stapelverarbeitung", 0, 0, true, 9},
                    {"Stapelverarbeitung", 0, 1, false, 4},
                    {"Belichtungsreihen-Browser", 1, 0, false, 9}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(closer.opened[i].title, QLatin1String(expected[i].title));
        EXPECT_EQ(closer.opened[i].windowMode, expected[i].windowMode);
        EXPECT_EQ(closer.opened[i].outputMode, expected[i].outputMode);
        EXPECT_EQ(closer.opened[i].processingShown, expected[i].processing);
        EXPECT_EQ(closer.opened[i].formats, expected[i].formats);
    }
    // Nothing was handed back, so no project was started or ended.
    EXPECT_EQ(w->ExposureSeries(), nullptr);
    EXPECT_EQ(g_pExposureSeries, nullptr);
}

TEST(BatchWindowFromMainWindow, SeriesWidgetMergesPostProcessesAndReloadsRealPhotos)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QStringList files = seriesFiles(QStringLiteral("desktop"), 3);
    ASSERT_EQ(files.size(), 3);
    BatchStaticsScope statics;
    PreviewModeScope preview;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    raw.state().m_bShowAgainCheckBox = false;
    // The German display texts of the text keys, as the program shows them.
    QTranslator german;
    // If the translation does not load, nothing is installed, and the removal at the end of the
    // test has no effect.
    if (german.load(QStringLiteral("hdrtessaly_de_DE"), COptions::TranslationFolder()))
        QCoreApplication::installTranslator(&german);
    auto w = hdrtest::makeTestWindow(dir, true);
    HDRBatchWindow* batch = w->BatchWindow();

    auto* widget = new HDRBatchExposureWidget(0, w->HDROperatorDock(), w->PresetsDock());
    for (const QString& f : files)
    {
        CExposureBatch* e = batchtest::loadExposure(f);
        ASSERT_NE(e, nullptr) << f.toStdString();
        ASSERT_TRUE(widget->AddExposureBatch(e));
    }
    batch->m_pSeriesLayout->addWidget(widget);
    widget->m_bReady = true;
    batch->setWindowMode(0);
    batch->setHDRMode(0);
    batch->show();
    // Delivers the events that show() queued before the widget is asked to refresh.
    QApplication::processEvents();

    // The refresh merged the series with the dock's operator.
    widget->RefreshExposureSeries(true);
    EXPECT_EQ(widget->ExposureSeries()->m_sHDRKernel, w->HDROperatorDock()->GetKernelName());
    ASSERT_NE(widget->ExposureSeries()->m_pusBufferPrev, nullptr);
    EXPECT_FALSE(widget->ResultLabel()->pixmap().isNull());
    EXPECT_TRUE(widget->title().endsWith(QStringLiteral("_png")));
    // The result thumbnail after post-processing with the first preset.
    widget->CalculatePreview(false);
    const QPixmap result = widget->ResultLabel()->pixmap();
    ASSERT_FALSE(result.isNull());
    EXPECT_GT(result.width(), 40);
    {
        // The previews thread runs the widget's calculation: the same
        // preview buffer; with the preview-mode flag off it works at full
        // size, as the widget does.
        auto shared = [] {
            // Returns a copy, three values per pixel, because the buffer is static and the
            // thread's calculation below uses the same one. A missing buffer gives an empty
            // vector, which the assertion after the first call catches.
            const QSize size = CPostProcessing::_s_PreviewSize;
            const unsigned short* b = CPostProcessing::_s_pusPreviewBuffer;
            return b ? std::vector<unsigned short>(b, b + (size_t)size.width() * size.height() * 3)
                     : std::vector<unsigned short>();
        };
        const std::vector<unsigned short> fromWidget = shared();
        ASSERT_FALSE(fromWidget.empty());
        HDRPresetGroupBox* tile =
            w->PresetsDock()->GetPresetGroupBox(HDRBatchWindow::s_uiCurrentPPPresetIdx);
        ASSERT_NE(tile, nullptr);
        for (bool previewFlag : {true, false})
        {
            SCOPED_TRACE(previewFlag);
            // The flag has the tested value only while the thread is constructed and given its
            // series and preset; it is on again before start(). The picture's size therefore shows
            // which value was taken over during that preparation.
            COptions::getInstance()->m_bPreviewMode = previewFlag;
            HDRBatchPreviewsThread thread(1);
            thread.SetSeries(0, widget->ExposureSeries(), false);
            thread.SetPreset(tile->PostProcessing());
            COptions::getInstance()->m_bPreviewMode = true;
            QImage picture;
            // The thread object belongs to the test's thread, so a default connection would queue
            // the call, and wait() runs no event loop to deliver it. The direct connection stores
            // the picture in the worker thread, and `picture` is read only after wait() has
            // returned.
            QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &thread,
                             [&](quint32, const QImage& p) { picture = p; }, Qt::DirectConnection);
            thread.start();
            ASSERT_TRUE(thread.wait());
            HDRThreadJoin::Joined(&thread);
            const CExposureSeries* series = widget->ExposureSeries();
            if (previewFlag)
            {
                EXPECT_EQ(picture.size(), QSize((int)series->m_uiWidthPrev, (int)series->m_uiHeightPrev));
                EXPECT_TRUE(shared() == fromWidget);
            }
            else if (series->m_pusBuffer)
            {
                // Without preview mode the picture has the full size, provided the series holds a
                // full-size merge; otherwise the null picture below is expected.
                EXPECT_EQ(picture.size(), QSize((int)series->m_uiWidth, (int)series->m_uiHeight));
            }
            else
            {
                EXPECT_TRUE(picture.isNull()) << "no full-size merge to work on";
            }
        }
    }
    // The hover preview shows a thumbnail in the help column.
    Q_EMIT widget->ThumbnailLabel(1)->entered();
    // Lets events that the hover signal may have queued run before the label's width is read.
    QApplication::processEvents();
    EXPECT_GT(HDRBatchWindow::s_pPreviewLabel->width(), 1);
    const QString shot = QDir(hdrtest::artefactDir(QStringLiteral("batch"))).filePath(QStringLiteral("batch_window.png"));
    EXPECT_TRUE(batch->grab().save(shot));
    Q_EMIT widget->ThumbnailLabel(1)->left();

    // The run's full-size reload: a 16-bit result of the full size, preview mode back on.
    widget->RememberFilePaths();
    // The paths have to be remembered before this: the results below are reloaded from the files,
    // and the job for the run is built from the same remembered list.
    widget->DeleteExposureSeries();
    {
        hdrtest::ProgressMessages messages;
        unsigned short* full = widget->CalculateResult();
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
        EXPECT_EQ(CPostProcessing::GetBufferSize(),
                  QSize((int)widget->ExposureSeries()->m_uiWidth, (int)widget->ExposureSeries()->m_uiHeight));
        EXPECT_EQ(widget->ExposureSeries()->m_uiWidth, 1024u);
        const QSize size = CPostProcessing::GetBufferSize();
        // Copied before the run post-processes, since that also goes through CPostProcessing's
        // buffer. At 1024 x 680 pixels these are 2,088,960 values.
        const std::vector<unsigned short> fromWidget(full, full + (size_t)size.width() * size.height() * 3);
        // The run's worker loads and post-processes through the same calls,
        // from the window's record: the same pixels.
        std::shared_ptr<SBatchRun> run = batch->TakeRunRecord();
        SBatchSeriesJob job;
        for (const SExposure& file : widget->RememberedFiles())
            job.vFiles << file.m_sFilePath;
        // Kept until the end of the block, because the run's 32-bit merge further down works on
        // the exposures loaded here.
        CExposureSeries series;
        ASSERT_TRUE(HDRBatchRun::LoadAndMerge(*run, job, series));
        const unsigned short* fromRun = HDRBatchRun::PostProcess(*run, series);
        ASSERT_NE(fromRun, nullptr);
        // Asserted before the comparison, as std::equal gets no end for `fromRun` and would read
        // past a smaller buffer.
        ASSERT_EQ(CPostProcessing::GetBufferSize(), QSize(1024, 680));
        EXPECT_TRUE(std::equal(fromWidget.begin(), fromWidget.end(), fromRun)) << "the window's result and the run's differ";

        // The 32-bit merge of the window is the run's, pixel for pixel.
        FIBITMAP* hdr = widget->Calculate32BitHDR();
        ASSERT_NE(hdr, nullptr);
        EXPECT_EQ(FreeImage_GetImageType(hdr), FIT_RGBF);
        EXPECT_EQ(FreeImage_GetWidth(hdr), 1024u);
        // The pixel in the middle of the 1024 x 680 picture, row 340 and column 512. One channel
        // above zero is enough to tell the merge from a black picture.
        const FIRGBF* px = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(hdr, 340)) + 512;
        EXPECT_TRUE(px->red > 0.0f || px->green > 0.0f || px->blue > 0.0f);
        FIBITMAP* hdrRun = HDRBatchRun::Merge32Bit(series);
        ASSERT_NE(hdrRun, nullptr);
        bool same = FreeImage_GetWidth(hdrRun) == FreeImage_GetWidth(hdr) &&
                    FreeImage_GetHeight(hdrRun) == FreeImage_GetHeight(hdr);
        // `same` starts with the equal dimensions, so rows are read only if both bitmaps have
        // them, and the loop ends at the first difference. Each comparison covers the width times
        // the pixel size, not the pitch, which leaves out any padding at the end of a row.
        for (unsigned y = 0; same && y < FreeImage_GetHeight(hdr); ++y)
            same = std::memcmp(FreeImage_GetScanLine(hdr, (int)y), FreeImage_GetScanLine(hdrRun, (int)y),
                               FreeImage_GetWidth(hdr) * sizeof(FIRGBF)) == 0;
        EXPECT_TRUE(same) << "the window's 32-bit merge and the run's differ";
        // Both bitmaps belong to the caller and are released here.
        FreeImage_Unload(hdrRun);
        FreeImage_Unload(hdr);
        EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    }
    // Files that are gone: no result, a warning, preview mode back on.
    auto* gone = new HDRBatchExposureWidget(0, w->HDROperatorDock(), w->PresetsDock());
    CExposureBatch* e = batchtest::makeExposure(dir.filePath(QStringLiteral("missing.jpg")), 600, 520, 120);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(gone->AddExposureBatch(e));
    gone->RememberFilePaths();
    // With the series deleted, the calculations below have only the remembered path to go by.
    gone->DeleteExposureSeries();
    {
        hdrtest::ProgressMessages messages;
        EXPECT_EQ(gone->CalculateResult(), nullptr);
        EXPECT_EQ(gone->Calculate32BitHDR(), nullptr);
        EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
        // One warning from each of the two calls above; `messages` is new in this block, so
        // earlier ones do not count.
        EXPECT_EQ(messages.count(QStringLiteral("Belichtungsreihe konnte nicht geladen werden.")), 2);
    }
    // This widget was never put into a layout, so no parent deletes it.
    delete gone;
    batch->hide();
    // Deleted while the window still exists; Qt then takes it out of its parent, which will not
    // delete it a second time.
    delete widget;
    QCoreApplication::removeTranslator(&german);
}
