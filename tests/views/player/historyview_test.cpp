// The history view over a store of test entries: its size for a screen, the
// day filter, paging and dragging targets, the position bar, the picture
// cache, the frame rate snapping, the hover and pick, and deleting.
#include "views/HDRhistoryview.h"

#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
struct Fixture
{
    Fixture() : folder(dir.path() + QStringLiteral("/History/")) { QDir().mkpath(folder); }

    // An image entry made `daysAgo` days ago (negative: no day), with a
    // thumbnail of the given colour.
    void entry(int n, int daysAgo, bool project, QColor colour = Qt::darkCyan)
    {
        CHistoryStore store(folder);
        QSettings s(store.EntryPath(n), QSettings::IniFormat);
        s.setValue("IsProject", project);
        s.setValue("ProductFamily", 0);
        const QString file = dir.filePath(QStringLiteral("file%1.tif").arg(n));
        QFile(file).open(QIODevice::WriteOnly);
        if (project)
            s.setValue("ProjectPath", file);
        else
        {
            s.setValue("Images", 1);
            s.setValue("ImagePath_00000", file);
        }
        if (daysAgo >= 0)
            s.setValue("NumberOfDay", QDate::currentDate().toJulianDay() - daysAgo);
        s.setValue("Width", 4000);
        s.setValue("Height", 3000);
        s.setValue("Date", "14.12.2026");
        s.setValue("Time", "09:00");
        QImage thumb(160, 120, QImage::Format_RGB32);
        thumb.fill(colour);
        thumb.save(CHistoryStore::ThumbnailPath(store.EntryPath(n)));
        store.SetHistoryIndex(std::max(store.GetHistoryIndex(), n));
    }

    QTemporaryDir dir;
    QString folder;
};
}  // namespace

TEST(HistoryView, SizesAndFrameIntervals)
{
    struct Case
    {
        QSize screen, view;
    };
    for (const Case& c : {Case{QSize(1920, 1080), QSize(1632, 816)}, Case{QSize(800, 600), QSize(680, 340)}})
        EXPECT_EQ(HDRHistoryView::ViewSizeForScreen(c.screen), c.view) << c.screen.width();
    struct Snap
    {
        float measured, interval;
    };
    for (const Snap& c : {Snap{10, 16.66f}, Snap{20, 33.33f}, Snap{32, 50}, Snap{60, 66.66f}, Snap{65, 100}})
        EXPECT_FLOAT_EQ(HDRHistoryView::SnapInterval(c.measured), c.interval) << c.measured;
    Fixture f;
    HDRHistoryView view(nullptr, QSize(1920, 1080), f.folder);
    EXPECT_EQ(view.ViewSize(), QSize(1632, 816));
    EXPECT_EQ(view.PictureLabel()->size(), QSize(1632, 816));
}

TEST(HistoryView, DayFilterAndPerListPositions)
{
    Fixture f;
    f.entry(1, 400, false);
    f.entry(2, 20, false);
    f.entry(3, 0, false);
    f.entry(4, -1, false);  // without a day: always shown
    f.entry(5, 3, true);
    f.entry(6, 100, true);
    HDRHistoryView view(nullptr, QSize(800, 600), f.folder);
    view.resetData();
    EXPECT_EQ(view.ShownImages().size(), 4);
    EXPECT_EQ(view.ShownProjects().size(), 2);
    EXPECT_EQ(view.ImagesButton()->text(), QStringLiteral("Bilder (4)"));
    // It opens at the newest entry, gliding in from a quarter before it.
    EXPECT_FLOAT_EQ(view.Position(), 2.75f);
    EXPECT_FLOAT_EQ(view.Target(), 3.0f);

    struct Case
    {
        int index;
        int images, projects;
    };
    for (const Case& c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 3, 1}, Case{3, 3, 1}, Case{4, 3, 2}, Case{5, 4, 2}})
    {
        view.DaysBackBox()->setCurrentIndex(c.index);
        EXPECT_EQ(view.ShownImages().size(), c.images) << c.index;
        EXPECT_EQ(view.ShownProjects().size(), c.projects) << c.index;
    }
    EXPECT_EQ(view.ProjectsButton()->text(), QStringLiteral("Projekte (2)"));

    // Each list keeps its own target.
    view.SetTarget(2.0f);
    view.ProjectsButton()->click();
    EXPECT_FALSE(view.IsImageList());
    view.SetTarget(1.0f);
    view.ImagesButton()->click();
    EXPECT_TRUE(view.IsImageList());
    EXPECT_FLOAT_EQ(view.Target(), 2.0f);
    view.ProjectsButton()->click();
    EXPECT_FLOAT_EQ(view.Target(), 1.0f);
}

TEST(HistoryView, PagingDraggingAndThePositionBarSetTheTarget)
{
    Fixture f;
    for (int n = 1; n <= 12; ++n)
        f.entry(n, 1, false);
    HDRHistoryView view(nullptr, QSize(800, 600), f.folder);
    view.resetData();
    struct Case
    {
        float from;
        void (HDRHistoryView::*step)();
        float to;
    };
    const Case cases[] = {
        {3.0f, &HDRHistoryView::toPrev, 2.0f},       {3.0f, &HDRHistoryView::toNext, 4.0f},
        {3.6f, &HDRHistoryView::toPrev, 3.0f},       {5.0f, &HDRHistoryView::previousPage, 2.0f},
        {5.0f, &HDRHistoryView::nextPage, 8.0f},     {10.0f, &HDRHistoryView::nextPage, 11.0f},
        {1.0f, &HDRHistoryView::previousPage, 0.0f}, {6.0f, &HDRHistoryView::toEnd, 11.0f},
        {6.0f, &HDRHistoryView::toStart, 0.0f},
    };
    for (const Case& c : cases)
    {
        view.SetTarget(c.from);
        (view.*c.step)();
        EXPECT_FLOAT_EQ(view.Target(), c.to) << c.from;
    }
    // Dragging 350 pixels to the left moves one and a half entries on.
    view.SetTarget(4.0f);
    view.AutoButton()->setChecked(true);
    view.cursorDrag(350, 0);
    EXPECT_FLOAT_EQ(view.Target(), 5.5f);
    EXPECT_FALSE(view.AutoButton()->isChecked());

    // The position bar exists after a frame: a press at its middle goes to
    // the middle of the list; presses above it do nothing.
    view.calcView();
    const QSize v = view.ViewSize();
    view.mousePressed(v.width() / 2, v.height() - 5);
    EXPECT_NEAR(view.Target(), 5.5f, 0.01f);
    view.mousePressed(v.width(), v.height() - 5);
    EXPECT_FLOAT_EQ(view.Target(), 11.0f);
    view.mousePressed(0, v.height() / 2);
    EXPECT_FLOAT_EQ(view.Target(), 11.0f);

    // Gliding: a tenth of the distance per 30 ms.
    view.SetPosition(1.0f);
    view.SetTarget(11.0f);
    view.calcView();
    EXPECT_NEAR(view.Position(), 1.0f + 10.0f * 0.1f / 30.0f, 1e-4f);
}

TEST(HistoryView, CacheHoverPickAndDelete)
{
    Fixture f;
    f.entry(1, 1, false, Qt::red);
    f.entry(2, 1, false, Qt::green);
    f.entry(3, 1, false, Qt::blue);
    HDRHistoryView view(nullptr, QSize(800, 600), f.folder);
    view.SetSafetyPrompts([] { return true; });
    view.show();
    QApplication::processEvents();
    ASSERT_NE(view.Timer(), nullptr);
    QTimer* timer = view.Timer();
    EXPECT_EQ(timer->interval() == 16 || timer->interval() == 33 || timer->interval() == 50 ||
                  timer->interval() == 66 || timer->interval() == 100,
              true)
        << timer->interval();
    view.Timer()->stop();

    // The pictures were cached by path; a second request finds the slot.
    const QString picture = HDRHistoryView::PicturePath(view.ShownImages()[2]);
    const int slot = view.GetImageCacheIndex(picture);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(view.AddImageToCache(picture), slot);
    EXPECT_EQ(view.GetImageCacheIndex(QStringLiteral("/nowhere.png")), -1);

    // The floor under the newest (blue) entry in the middle.
    view.SetPosition(2.0f);
    view.SetTarget(2.0f);
    view.calcView();
    const QImage frame = view.PictureLabel()->pixmap().toImage();
    // The middle entry stands on a baseline at 0.65 of the height.
    const QPoint over(view.ViewSize().width() / 2, (int)(view.ViewSize().height() * 0.65f) - 20);
    const QColor middle = frame.pixelColor(over);
    EXPECT_GT(middle.blue(), middle.red() + 50);
    EXPECT_EQ(frame.pixelColor(3, 3), QColor(23, 23, 23));

    // A double click on the floor picks nothing and keeps the view open.
    view.doubleClick();
    EXPECT_TRUE(view.isVisible());
    // Hover the middle entry, then pick it.
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.ScrollArea()->viewport(), &move);
    view.calcView();
    EXPECT_EQ(view.HoveredEntry(), view.ShownImages()[2]);
    view.doubleClick();
    EXPECT_EQ(view.PickedEntry(), view.ShownImages()[2]);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.Timer(), nullptr);

    // Deleting: "Nein" keeps everything, "Ja" clears the store.
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest& q) {
        EXPECT_EQ(q.title, QStringLiteral("History löschen?"));
        return false;
    });
    view.clearClicked();
    EXPECT_TRUE(QFile::exists(CHistoryStore(f.folder).EntryPath(1)));
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return true; });
    view.clearClicked();
    EXPECT_FALSE(QFile::exists(CHistoryStore(f.folder).EntryPath(1)));
    HDRDialogService::SetQuestionAnswerer(nullptr);
    view.resetData();
    EXPECT_TRUE(view.ShownImages().isEmpty());
    view.calcView();
    EXPECT_FALSE(view.PictureLabel()->pixmap().isNull());
}
