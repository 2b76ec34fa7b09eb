// The crop windows in the real main window with a real merged series: the
// window's crop command (invoked through its meta-object, as nothing else
// reaches it) crops the series to the selection of the series crop window;
// a cancelled window changes nothing; a crop below 500 pixels is widened
// with a warning; a crop and a caption chosen in the result crop window and
// saved through the window's image writer give the cropped picture with the
// caption at the bottom. Keeps PNGs under <temp>/hdrtessaly-tests/cropwindow/.
#include "mainwindow/hdrmainwindow.h"

#include "model/cropdata.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "painter/hdrcropselection.h"
#include "painter/hdrcropwindow.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "widgets/hdrdialogservice.h"

#include <QVector>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace
{
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void drag(CCropLabel* view, QPoint from, QPoint to)
{
    mouse(view, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Calls `act` once `window` is visible; the guard closes it after a long cap.
void WhenShown(CCropWindow* window, std::function<void()> act, bool* done)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        if (window->isVisible())
        {
            act();
            *done = true;
            if (window->isVisible())
                window->reject();
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
    QTimer::singleShot(300000, window, [window] { window->reject(); });
}

// The desktop series merged in the real window (exposure stage).
std::unique_ptr<HDRMainWindow> WindowWithDesktopSeries(QTemporaryDir& dir)
{
    auto window = hdrtest::makeTestWindow(dir, false);
    window->resize(1400, 900);
    window->show();
    QApplication::processEvents();
    window->SetExposureSeries(new CExposureSeries());
    EXPECT_TRUE(window->prepareExposureSeries());
    QVector<SExposure> records;
    for (const QString& file : hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop"))))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    window->ExposureSeries()->AddSeries(records);
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    QApplication::processEvents();
    return window;
}

struct SQuestions
{
    SQuestions()
    {
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& r) {
            texts << r.text;
            return false;
        });
    }
    ~SQuestions() { HDRDialogService::SetQuestionAnswerer(nullptr); }
    QStringList texts;
};
}  // namespace

TEST(CropCommand, SeriesCropWindowCropsTheSeriesAndCancelChangesNothing)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto window = WindowWithDesktopSeries(dir);
    CExposureSeries* series = window->ExposureSeries();
    ASSERT_EQ(series->m_uiWidth, 1024u);
    ASSERT_EQ(series->m_uiHeight, 680u);
    auto* cropWindow = window->findChild<CCropWindow*>(QStringLiteral("crop_window_es"));
    ASSERT_NE(cropWindow, nullptr);
    ASSERT_EQ(cropWindow->Mode(), CCropWindow::eEXPOSURE_SERIES);

    // Cancelled: the series keeps its size.
    bool done = false;
    WhenShown(cropWindow, [&] { cropWindow->CancelButton()->click(); }, &done);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "OnImageCrop"));
    EXPECT_TRUE(done);
    EXPECT_EQ(series->m_uiWidth, 1024u);

    // Left edge to 30 % and top edge to 20 % of the picture, then apply.
    done = false;
    const QString art = hdrtest::artefactDir(QStringLiteral("cropwindow"));
    WhenShown(cropWindow, [&] {
        CCropLabel* view = cropWindow->View();
        ASSERT_FALSE(view->pixmap().isNull());
        const auto& f = view->Selection()->GetFrame();
        const int cy = (f.Top() + f.Bottom()) / 2;
        drag(view, QPoint(f.Left(), cy), QPoint(f.Left() + f.Width() * 3 / 10, cy));
        // The top handle sits at the middle of the selection's top edge.
        const auto& s = view->Selection()->GetSelection();
        const int cx = (s.Left() + s.Right()) / 2;
        drag(view, QPoint(cx, f.Top()), QPoint(cx, f.Top() + f.Height() / 5));
        ASSERT_TRUE(cropWindow->AcceptButton()->isEnabled());
        if (!art.isEmpty())
            cropWindow->grab().save(QDir(art).filePath("crop_window_es.png"));
        cropWindow->AcceptButton()->click();
    }, &done);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "OnImageCrop"));
    ASSERT_TRUE(done);
    EXPECT_NEAR(int(series->m_uiWidth), 1024 * 7 / 10, 4);
    EXPECT_NEAR(int(series->m_uiHeight), 680 * 8 / 10, 4);
    // The merged result follows, and both windows start afresh.
    int w = 0, h = 0;
    ASSERT_NE(window->GetActualResultBuffer(&w, &h), nullptr);
    EXPECT_EQ(w, int(series->m_uiWidth));
    EXPECT_EQ(h, int(series->m_uiHeight));
    EXPECT_FALSE(cropWindow->View()->HasSelection());

    // A record below the minimum is widened to 500 pixels, with a warning.
    SQuestions questions;
    SCropData narrow;
    narrow.RectRel.Set(0.4f, 0.0f, 0.45f, 1.0f);
    const unsigned int height = series->m_uiHeight;
    window->CropExposureSeriesFromCropData(&narrow);
    EXPECT_EQ(series->m_uiWidth, 500u);
    EXPECT_EQ(series->m_uiHeight, height);
    ASSERT_EQ(questions.texts.size(), 1);
    EXPECT_EQ(questions.texts.at(0),
              QStringLiteral("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst"));
}

TEST(CropCommand, SavedMergedSeriesIsCroppedWithTheCaptionAtTheBottom)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto window = WindowWithDesktopSeries(dir);
    auto* cropWindow = window->findChild<CCropWindow*>(QStringLiteral("crop_window"));
    ASSERT_NE(cropWindow, nullptr);
    ASSERT_EQ(cropWindow->Mode(), CCropWindow::eRESULT);
    const QString art = hdrtest::artefactDir(QStringLiteral("cropwindow"));

    // The user keeps the picture from 20 % of its width and height and
    // writes a large caption.
    bool done = false;
    WhenShown(cropWindow, [&] {
        CCropLabel* view = cropWindow->View();
        const auto& f = view->Selection()->GetFrame();
        drag(view, QPoint(f.Left(), f.Top()), QPoint(f.Left() + f.Width() / 5, f.Top() + f.Height() / 5));
        cropWindow->SubTitleEdit()->setText(QStringLiteral("Schreibtisch am Abend"));
        cropWindow->SizeButton(2)->click();
        cropWindow->BackgroundButton()->click();
        mouse(view, QEvent::MouseMove, QPoint(f.Left() + f.Width() / 2, f.Top() + f.Height() / 2), Qt::NoButton,
              Qt::NoButton);
        if (!art.isEmpty())
            cropWindow->grab().save(QDir(art).filePath("crop_window.png"));
        cropWindow->SaveButton()->click();
    }, &done);
    const SCropResult result = cropWindow->Show();
    ASSERT_TRUE(done);
    ASSERT_FALSE(result.bCancelled);
    ASSERT_TRUE(result.CropData.bSelection);
    EXPECT_TRUE(result.CropData.bBottom);

    int w = 0, h = 0;
    const unsigned short* picture = window->GetActualResultBuffer(&w, &h);
    ASSERT_NE(picture, nullptr);
    const QString captioned = dir.filePath("captioned.png");
    const QString plain = dir.filePath("plain.png");
    HDRMainWindow::SaveImageFile(captioned, picture, 90, false, w, h, QString(), &result.CropData);
    SCropData noCaption = result.CropData;
    noCaption.strText.clear();
    HDRMainWindow::SaveImageFile(plain, picture, 90, false, w, h, QString(), &noCaption);
    const hdrtest::Image a = hdrtest::readImageFile(captioned);
    const hdrtest::Image b = hdrtest::readImageFile(plain);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_NEAR(a.width, w * 4 / 5, 4);
    EXPECT_NEAR(a.height, h * 4 / 5, 4);
    // The cut-out is the picture's lower right part.
    EXPECT_EQ(b.at(b.width - 1, b.height - 1, 1), picture[(size_t(h - 1) * w + (w - 1)) * 3 + 1]);

    // The caption changes only the lower part, and there it brightens.
    int changedTop = 0, changedBottom = 0, brighter = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y, 1) != b.at(x, y, 1))
            {
                if (y < a.height * 3 / 4)
                    ++changedTop;
                else
                    ++changedBottom;
                if (a.at(x, y, 1) > b.at(x, y, 1))
                    ++brighter;
            }
    EXPECT_EQ(changedTop, 0);
    EXPECT_GT(changedBottom, 1000);
    EXPECT_GT(brighter, 500);
    if (!art.isEmpty())
    {
        QFile::copy(captioned, QDir(art).filePath("saved_with_caption.png"));
        QFile::copy(plain, QDir(art).filePath("saved_without_caption.png"));
    }
}
