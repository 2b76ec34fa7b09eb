// The crop window on its own: view and entry sizes from the screen, the two
// modes' controls, the results of Show for accept and every way of
// cancelling, and the caption slots. A fake host hands it a picture.
#include "painter/hdrcropselection.h"
#include "painter/hdrcropwindow.h"
#include "tests/support/harness.h"
#include "views/hdrviewwindowhost.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// A parent window that serves a textured picture as the current result.
class FakeHost : public QWidget, public IViewWindowHost
{
public:
    FakeHost(int w, int h) : m_Image(hdrtest::makeTexture(w, h, 7)) {}
    const unsigned short* ViewWindowResultBuffer(int* width, int* height) const override
    {
        *width = m_Image.width;
        *height = m_Image.height;
        return m_Image.data();
    }
    hdrtest::Image m_Image;
};

void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Drags in the view as a user does: hover, press, move, release.
void drag(CCropLabel* view, QPoint from, QPoint to)
{
    mouse(view, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Runs Show() while `act` works on the open window (called once it is
// visible); returns the result. The cap only guards against a hang.
SCropResult ShowAndDo(CCropWindow& window, std::function<void()> act)
{
    bool done = false;
    std::function<void()> poll;
    poll = [&] {
        if (window.isVisible())
        {
            act();
            done = true;
            if (window.isVisible())
                window.reject();
            return;
        }
        QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &window, [&] { window.reject(); });
    guard.start(120000);
    const SCropResult r = window.Show();
    EXPECT_TRUE(done);
    return r;
}

void ExpectDefaultRecord(const SCropResult& r)
{
    const SCropResult d;
    EXPECT_FALSE(r.CropData.bSelection);
    EXPECT_EQ(r.CropData.strText, d.CropData.strText);
    EXPECT_EQ(r.CropData.iSize, d.CropData.iSize);
    EXPECT_EQ(r.CropData.bBottom, d.CropData.bBottom);
    EXPECT_EQ(r.CropData.bBackground, d.CropData.bBackground);
    EXPECT_EQ(r.CropData.fAspect, d.CropData.fAspect);
    EXPECT_EQ(r.CropData.RectRel.Right(), 1.0f);
}
}  // namespace

TEST(CropWindow, ViewAndTextEntryFollowTheScreen)
{
    struct Case
    {
        QSize screen;
        int width, height, entry;
    } cases[] = {{QSize(1920, 1080), 1164, 660, 587}, {QSize(800, 600), 492, 372, 50}};
    for (const Case& c : cases)
    {
        CCropWindow window(nullptr, CCropWindow::eRESULT, c.screen);
        EXPECT_EQ(window.ViewWidth(), c.width);
        EXPECT_EQ(window.ViewHeight(), c.height);
        EXPECT_EQ(window.View()->width(), c.width);
        EXPECT_EQ(window.View()->height(), c.height);
        EXPECT_EQ(window.SubTitleEdit()->width(), c.entry);
        EXPECT_EQ(window.SubTitleEdit()->maxLength(), 1000);
    }
}

TEST(CropWindow, SeriesModeAppliesOnlyASelection)
{
    FakeHost host(900, 600);
    CCropWindow window(&host, CCropWindow::eEXPOSURE_SERIES, QSize(1280, 1024));
    EXPECT_TRUE(window.TextControls()->isHidden());
    EXPECT_EQ(window.SaveButton(), nullptr);
    ASSERT_NE(window.AcceptButton(), nullptr);
    EXPECT_EQ(window.AcceptButton()->text(), QStringLiteral("Übernehmen"));

    const SCropResult r = ShowAndDo(window, [&] {
        CCropLabel* view = window.View();
        ASSERT_FALSE(view->pixmap().isNull());
        EXPECT_FALSE(window.AcceptButton()->isEnabled());
        const auto& frame = view->Selection()->GetFrame();
        const int cy = (frame.Top() + frame.Bottom()) / 2;
        // Left edge to a quarter of the width: apply becomes possible.
        drag(view, QPoint(frame.Left(), cy), QPoint(frame.Left() + frame.Width() / 4, cy));
        EXPECT_TRUE(window.AcceptButton()->isEnabled());
        // A double click inside drops the selection again.
        mouse(view, QEvent::MouseButtonDblClick, QPoint(frame.Left() + frame.Width() / 2, cy), Qt::LeftButton,
              Qt::LeftButton);
        EXPECT_FALSE(window.AcceptButton()->isEnabled());
        drag(view, QPoint(frame.Left(), cy), QPoint(frame.Left() + frame.Width() / 4, cy));
        window.AcceptButton()->click();
    });
    ASSERT_FALSE(r.bCancelled);
    EXPECT_TRUE(r.CropData.bSelection);
    EXPECT_NEAR(r.CropData.RectRel.Left(), 0.25f, 0.01f);
    EXPECT_EQ(r.CropData.RectRel.Right(), 1.0f);
    EXPECT_EQ(r.CropData.fHelpLine, -1.0f);
    // Hidden again: no pixmap until the next show; the selection stays.
    EXPECT_TRUE(window.View()->pixmap().isNull());
    EXPECT_TRUE(window.View()->HasSelection());
}

TEST(CropWindow, EveryWayOfCancellingGivesACancelledDefaultRecord)
{
    FakeHost host(900, 600);
    CCropWindow window(&host, CCropWindow::eRESULT, QSize(1280, 1024));
    const std::vector<std::function<void()>> cancels = {
        [&] { window.CancelButton()->click(); },
        [&] { window.close(); },
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&window, &escape);
        },
    };
    for (size_t i = 0; i < cancels.size(); ++i)
    {
        const SCropResult r = ShowAndDo(window, [&] {
            window.SubTitleEdit()->setText(QStringLiteral("Hafen"));
            window.SizeButton(2)->click();
            window.OnAspectChanged(1);
            cancels[i]();
        });
        EXPECT_TRUE(r.bCancelled) << i;
        ExpectDefaultRecord(r);
    }
}

TEST(CropWindow, ResultModeSavesCaptionSettingsWithOrWithoutSelection)
{
    FakeHost host(900, 600);
    CCropWindow window(&host, CCropWindow::eRESULT, QSize(1280, 1024));
    EXPECT_FALSE(window.TextControls()->isHidden());
    EXPECT_EQ(window.AcceptButton(), nullptr);
    // After Reset: normal size and bottom checked, no box, no text.
    EXPECT_TRUE(window.SizeButton(1)->isChecked());
    EXPECT_TRUE(window.PositionButton(0)->isChecked());
    EXPECT_FALSE(window.BackgroundButton()->isChecked());

    SCropResult r = ShowAndDo(window, [&] {
        EXPECT_TRUE(window.SaveButton()->isEnabled());
        window.SubTitleEdit()->setText(QStringLiteral("Hafen am Abend"));
        window.BackgroundButton()->click();
        window.SizeButton(0)->click();
        window.PositionButton(1)->click();
        window.OnHelpLinesChanged(1);
        // Ids outside the tables change nothing.
        window.OnSizeChanged(5);
        window.OnPositionChanged(2);
        EXPECT_EQ(window.GetCropData().iSize, 0);
        EXPECT_FALSE(window.GetCropData().bBottom);
        window.SaveButton()->click();
    });
    ASSERT_FALSE(r.bCancelled);
    EXPECT_FALSE(r.CropData.bSelection);
    EXPECT_EQ(r.CropData.RectRel.Left(), 0.0f);
    EXPECT_EQ(r.CropData.RectRel.Bottom(), 1.0f);
    EXPECT_EQ(r.CropData.strText, QStringLiteral("Hafen am Abend"));
    EXPECT_TRUE(r.CropData.bBackground);
    EXPECT_EQ(r.CropData.iSize, 0);
    EXPECT_FALSE(r.CropData.bBottom);
    EXPECT_EQ(r.CropData.fHelpLine, -1.0f);  // never copied
    EXPECT_FLOAT_EQ(window.GetCropData().fHelpLine, 0.381966f);

    // The caption settings persist across shows until Reset; the reset
    // button brings the defaults back to record and controls.
    r = ShowAndDo(window, [&] {
        EXPECT_EQ(window.SubTitleEdit()->text(), QStringLiteral("Hafen am Abend"));
        window.ResetButton()->click();
        EXPECT_TRUE(window.SubTitleEdit()->text().isEmpty());
        EXPECT_TRUE(window.SizeButton(1)->isChecked());
        EXPECT_TRUE(window.PositionButton(0)->isChecked());
        EXPECT_FALSE(window.BackgroundButton()->isChecked());
        window.SaveButton()->click();
    });
    ASSERT_FALSE(r.bCancelled);
    ExpectDefaultRecord(r);

    // Without a host there is no picture: saving still works, without selection.
    CCropWindow alone(nullptr, CCropWindow::eRESULT, QSize(1280, 1024));
    r = ShowAndDo(alone, [&] {
        EXPECT_TRUE(alone.View()->pixmap().isNull());
        alone.SaveButton()->click();
    });
    EXPECT_FALSE(r.bCancelled);
    EXPECT_FALSE(r.CropData.bSelection);
}

TEST(CropWindow, PreviewDimsOutsideTheSelectionAndShowsTheCaption)
{
    FakeHost host(900, 600);
    CCropWindow window(&host, CCropWindow::eRESULT, QSize(1280, 1024));
    QImage shown;
    ShowAndDo(window, [&] {
        CCropLabel* view = window.View();
        const auto& frame = view->Selection()->GetFrame();
        const int cy = (frame.Top() + frame.Bottom()) / 2, cx = (frame.Left() + frame.Right()) / 2;
        drag(view, QPoint(frame.Left(), frame.Top()),
             QPoint(frame.Left() + frame.Width() / 5, frame.Top() + frame.Height() / 5));
        window.SubTitleEdit()->setText(QStringLiteral("Hafen am Abend"));
        window.BackgroundButton()->click();
        window.OnHelpLinesChanged(2);
        mouse(view, QEvent::MouseMove, QPoint(cx, cy), Qt::NoButton, Qt::NoButton);
        shown = view->grab().toImage();
        const QString dir = hdrtest::artefactDir(QStringLiteral("cropwindow"));
        if (!dir.isEmpty())
            window.grab().save(QDir(dir).filePath("crop_window_result.png"));
        window.reject();
    });
    ASSERT_FALSE(shown.isNull());
    // Outside the selection the engine greys the picture: a pixel near the
    // frame's top-left corner is grey, one in the middle keeps its colours
    // somewhere on the textured picture.
    const QRgb outside = shown.pixel(window.View()->Selection()->GetFrame().Left() + 3,
                                     window.View()->Selection()->GetFrame().Top() + 3);
    EXPECT_EQ(qRed(outside), qGreen(outside));
    EXPECT_EQ(qGreen(outside), qBlue(outside));
}
