// The batch series widget: throttled redraws of a growing series, the
// thumbnail slots, its title, hovering, checking and its context menu.
#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchwindow.h"
#include "model/exposureseries.h"
#include "tests/batch/batchtestsupport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using batchtest::BatchStaticsScope;
using batchtest::makeExposure;
using batchtest::PreviewModeScope;

namespace
{
// Counts labels that hold a pixmap; a blank slot does not count even if it is visible.
int slotsWithPicture(const HDRBatchExposureWidget& w)
{
    int n = 0;
    for (int i = 0; i < HDRBatchExposureWidget::iTHUMBNAIL_SLOTS; ++i)
        n += w.ThumbnailLabel(i)->pixmap().isNull() ? 0 : 1;
    return n;
}

// Fills a widget with `count` images of one size.
void fill(HDRBatchExposureWidget& w, int count, int width = 600, int height = 520)
{
    // The last argument spreads over the series: three images get 40, 90 and 140.
    for (int i = 0; i < count; ++i)
    {
        CExposureBatch* e = makeExposure(QStringLiteral("/photos/IMG_%1.JPG").arg(4711 + i), width, height,
                                         40 + (i * 150) / std::max(1, count));
        // A failed assertion leaves only this function, and the calling test goes on. An accepted
        // exposure is the widget's from then on.
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(w.AddExposureBatch(e));
    }
}

// The enabled entries of the menu (separators left out), by text.
QStringList entries(QMenu& menu, bool enabledOnly)
{
    // The texts keep the order of the menu, so the comparisons below fix that order too.
    QStringList out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator() && (!enabledOnly || a->isEnabled()))
            out << a->text();
    return out;
}
}  // namespace

TEST(BatchSeriesWidget, GrowingSeriesIsRedrawnAtOneToNineAndTwelve)
{
    // The scopes stand before the widgets and so end after them.
    BatchStaticsScope statics;
    PreviewModeScope preview;
    HDRBatchExposureWidget w(0);
    QVector<int> redrawnAt;
    for (int i = 0; i < 12; ++i)
    {
        // A redraw is seen by the counter moving during the add, not by looking at the pictures.
        const int before = w.RedrawCount();
        CExposureBatch* e = makeExposure(QStringLiteral("/photos/IMG_%1.CR2").arg(4711 + i), 600, 520, 20 + i * 15);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(w.AddExposureBatch(e));
        if (w.RedrawCount() > before)
            redrawnAt << w.ExposureCount();
        if (w.ExposureCount() == 10 || w.ExposureCount() == 11)
        {
            EXPECT_EQ(slotsWithPicture(w), 9);  // not redrawn: the title alone changed
        }
        EXPECT_FALSE(w.title().isEmpty());
    }
    // The outer brackets keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(redrawnAt, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12}));
    // The redraw at 12 also fills in the images 10 and 11, which had been left out.
    EXPECT_EQ(slotsWithPicture(w), 12);
    // Automatic grouping: the merged name and the first file's extension.
    HDRBatchWindow::s_uiNumExposuresPerSeries = 0;
    w.GenerateFileName();
    const QString merged = w.ExposureSeries()->GetMergedFilename(80);
    EXPECT_EQ(w.title(), merged + QStringLiteral("_CR2"));
    // With a fixed number of images per series the extension is left off. The title does not
    // follow the static by itself, so it is generated again.
    HDRBatchWindow::s_uiNumExposuresPerSeries = 3;
    w.GenerateFileName();
    EXPECT_EQ(w.title(), merged);
}

TEST(BatchSeriesWidget, ThreeImagesLeaveBlankSlotsAndSingleFileTitle)
{
    BatchStaticsScope statics;
    PreviewModeScope preview;
    HDRBatchWindow::s_uiNumExposuresPerSeries = 0;
    HDRBatchExposureWidget single(0);
    CExposureBatch* e = makeExposure(QStringLiteral("/photos/IMG_4711.CR2"), 600, 520, 120);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(single.AddExposureBatch(e));
    // A single image gives its own file name, with the dot turned into an underscore.
    EXPECT_EQ(single.title(), QStringLiteral("IMG_4711_CR2"));

    HDRBatchExposureWidget w(0);
    fill(w, 3);
    w.RefreshExposureSeries(true);
    for (int i = 0; i < HDRBatchExposureWidget::iTHUMBNAIL_SLOTS; ++i)
    {
        SCOPED_TRACE(i);
        const HDRExposureLabel* label = w.ThumbnailLabel(i);
        // Slots 0 to 2 hold a picture and a frame 2 wide, 3 to 16 are visible but blank and
        // frameless, and from 17 on they are hidden.
        EXPECT_EQ(label->isHidden(), i >= 17);
        EXPECT_EQ(label->pixmap().isNull(), i >= 3);
        EXPECT_EQ(label->lineWidth(), i < 3 ? 2 : 0);
        EXPECT_FALSE(label->m_bCheckable);
    }
    // A label that is not one of the shown thumbnails changes nothing.
    EXPECT_EQ(w.RemoveExposureBatch(w.ThumbnailLabel(5), true), nullptr);
    // This label holds a picture, but in another widget, so even with true nothing may be removed.
    EXPECT_EQ(w.RemoveExposureBatch(single.ThumbnailLabel(0), true), nullptr);
    EXPECT_EQ(w.ExposureCount(), 3);
    // A removed, kept exposure comes back to the caller.
    CExposureBatch* taken = w.RemoveExposureBatch(w.ThumbnailLabel(0), false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(w.ExposureCount(), 2);
    EXPECT_FALSE(w.ExposureSeries()->Exists(taken));
    // The false above handed the exposure over, so the test has to free it.
    delete taken;

    // Remembers the two images left, by path and without a bitmap.
    w.RememberFilePaths();
    ASSERT_EQ(w.RememberedFiles().size(), 2);
    EXPECT_TRUE(w.RememberedFiles()[0].m_sFilePath.startsWith(QStringLiteral("/photos/IMG_")));
    EXPECT_EQ(w.RememberedFiles()[0].m_pBitmap, nullptr);
    w.DeleteExposureSeries();
    EXPECT_EQ(w.ExposureSeries(), nullptr);
    EXPECT_EQ(w.ExposureCount(), 0);
    // The label itself still exists; it is the series behind it that is gone.
    EXPECT_EQ(w.FindExposureLabel(w.ThumbnailLabel(0)), nullptr);
    w.DeleteExposureSeries();  // twice is harmless
}

TEST(BatchSeriesWidget, HoverAndChecking)
{
    BatchStaticsScope statics;
    PreviewModeScope preview;
    // Built before the static preview label is read, and kept until the end of the test because
    // the hover checks go through that label.
    HDRBatchWindow window(nullptr, nullptr, nullptr, nullptr);
    QLabel* big = HDRBatchWindow::s_pPreviewLabel;
    // Mode 0 is the batch, mode 1 the browser.
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        HDRBatchExposureWidget w(mode);
        fill(w, 2);
        HDRExposureLabel* thumb = w.ThumbnailLabel(0);
        const QSize picture = thumb->pixmap().size();
        ASSERT_FALSE(picture.isEmpty());

        // Not ready: hovering shows nothing.
        Q_EMIT thumb->entered();
        // 1 x 1 is the size of the preview label while it shows nothing.
        EXPECT_EQ(big->size(), QSize(1, 1));
        w.m_bReady = true;
        Q_EMIT thumb->entered();
        EXPECT_EQ(big->size(), picture);
        EXPECT_EQ(HDRBatchWindow::s_pCurrentExposureLabel, thumb);
        Q_EMIT thumb->left();
        EXPECT_EQ(big->size(), QSize(1, 1));
        EXPECT_EQ(HDRBatchWindow::s_pCurrentExposureLabel, nullptr);
        // A blank slot beyond the images changes nothing.
        Q_EMIT w.ThumbnailLabel(4)->entered();
        EXPECT_EQ(big->size(), QSize(1, 1));

        // Browser thumbnails toggle on a click; batch thumbnails never do.
        w.show();
        QTest::mouseClick(thumb, Qt::LeftButton);
        EXPECT_EQ(w.ExposureLabelIsChecked(0), mode == 1);
        EXPECT_FALSE(w.ExposureLabelIsChecked(1));
        // An index past the slots answers false instead of reaching outside the list.
        EXPECT_FALSE(w.ExposureLabelIsChecked(99));
        // The two modes are opposites: in the batch the series as a whole is checked, in the
        // browser its single thumbnails.
        EXPECT_EQ(w.isCheckable(), mode == 0);
        w.hide();

        // Double clicks on the result open the series only once ready.
        QSignalSpy open(&w, &HDRBatchExposureWidget::openSeriesAsProject);
        Q_EMIT w.ResultLabel()->SigDoubleClicked();
        EXPECT_EQ(open.count(), 1);
        w.m_bReady = false;
        Q_EMIT w.ResultLabel()->SigDoubleClicked();
        EXPECT_EQ(open.count(), 1);
    }
}

TEST(BatchSeriesWidget, ContextMenuOffersWhatTheSeriesAllows)
{
    BatchStaticsScope statics;
    PreviewModeScope preview;
    HDRBatchExposureWidget batch(0), browser(1);
    fill(batch, 1);
    fill(browser, 1);
    {
        QMenu menu;
        batch.FillContextMenu(&menu);
        // Before the series is ready the batch offers only its deactivation, and the browser
        // nothing.
        EXPECT_EQ(entries(menu, false), QStringList{"Belichtungsreihe deaktivieren"});
        QMenu empty;
        browser.FillContextMenu(&empty);
        EXPECT_TRUE(entries(empty, false).isEmpty());
    }
    batch.m_bReady = true;
    browser.m_bReady = true;
    // Stands in for a real mouse: the menu takes the label with this attribute as the one its
    // image entries act on.
    batch.ThumbnailLabel(0)->setAttribute(Qt::WA_UnderMouse, true);
    {
        QMenu menu;
        batch.FillContextMenu(&menu);
        EXPECT_EQ(entries(menu, false),
                  (QStringList{"Als Projekt öffnen", "Belichtungsreihe deaktivieren", "Belichtungsreihe entfernen",
                               "Bild in neue Reihe verschieben", "Bild ausschneiden", "Bild einfügen",
                               "Bild entfernen"}));
        // A single image cannot move to a new series; nothing is cut.
        EXPECT_EQ(entries(menu, true),
                  (QStringList{"Als Projekt öffnen", "Belichtungsreihe deaktivieren", "Belichtungsreihe entfernen",
                               "Bild ausschneiden", "Bild entfernen"}));
        EXPECT_EQ(batch.m_pContextLabel, batch.ThumbnailLabel(0));
        QSignalSpy cut(&batch, &HDRBatchExposureWidget::cutExposure);
        batch.m_pCutAction->trigger();
        ASSERT_EQ(cut.count(), 1);
        // The signal carries the label the menu was filled for, not an index or the exposure.
        EXPECT_EQ(cut.first().first().value<HDRExposureLabel*>(), batch.ThumbnailLabel(0));
        batch.m_pDeactivateAction->trigger();
        EXPECT_FALSE(batch.isChecked());
    }
    QMenu browserMenu;
    browser.FillContextMenu(&browserMenu);
    EXPECT_FALSE(entries(browserMenu, false).contains(QStringLiteral("Belichtungsreihe entfernen")));
    EXPECT_FALSE(browser.m_pCutAction->isEnabled());  // no image under the mouse

    // Pasting: only an image cut from another series of the same size, and not into 19 images.
    HDRBatchExposureWidget same(0), other(0), full(0);
    fill(same, 2);
    fill(other, 1, 640, 520);
    fill(full, 19);
    const auto pasteEnabled = [](HDRBatchExposureWidget& w) {
        // A series that is not ready has a shorter menu without the paste entry, so it is made
        // ready first.
        w.m_bReady = true;
        QMenu menu;
        w.FillContextMenu(&menu);
        return w.m_pPasteAction->isEnabled();
    };
    EXPECT_FALSE(pasteEnabled(same));
    HDRBatchWindow::s_pCurrentlyCutBatchExposure = &batch;
    HDRBatchWindow::s_pCurrentlyCutExposureLabel = batch.ThumbnailLabel(0);
    // The cut image is 600 x 520 and comes from batch. It fits same; batch is its own source,
    // other holds a width of 640, and full already has 19 images.
    EXPECT_TRUE(pasteEnabled(same));
    EXPECT_FALSE(pasteEnabled(batch));
    EXPECT_FALSE(pasteEnabled(other));
    EXPECT_FALSE(pasteEnabled(full));
    // Two images with one under the mouse may move to a new series.
    same.ThumbnailLabel(1)->setAttribute(Qt::WA_UnderMouse, true);
    // Called only to fill a menu again, which updates the actions for the label now under the
    // mouse. The action read next is still there after that menu is gone.
    pasteEnabled(same);
    EXPECT_TRUE(same.m_pNewSeriesAction->isEnabled());

    // Opening the menu activates the series, even when dismissed.
    batch.setChecked(false);
    batch.show();
    // Queued before the event is sent, because the open menu holds up sendEvent; the timer fires
    // in the menu's own event loop and closes it.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), batch.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&batch, &event);
    EXPECT_TRUE(batch.isChecked());
    // The flag must be down again once the menu has closed.
    EXPECT_FALSE(HDRBatchWindow::s_bContextMenuOpen);
}
