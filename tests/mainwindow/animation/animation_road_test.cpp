// The animation exports through the real main window (offscreen), on three
// exposures of a real series: the web animation area's button in the
// post-processing dock writes the dated folder with eight frames and the
// page, which the main window opens and a headless browser (Debian's
// chromium) shows with its first frame; the movie export writes an 800 x 600
// Motion-JPEG movie that ffprobe reads and ffmpeg decodes, with the title
// caption, and opens it. Pictures for a person (frames, browser screenshot,
// movie frames as PNG) go to <temp>/hdrtessaly-tests/animation/.
#include "mainwindow/hdrmainwindow.h"

#include "model/animationexport.h"
#include "model/exposureseries.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace
{
QString RunTool(const QString& program, const QStringList& args, const QStringList& environment = {})
{
    QProcess p;
    if (!environment.isEmpty())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& kv : environment)
            env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000))
    {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("timeout");
    }
    return QString::fromUtf8(p.readAll());
}

// Mean absolute difference (0..255) between `frame` and the part of `shot`
// at (x0, y0), over a grid of samples.
double Difference(const QImage& shot, const QImage& frame, int x0, int y0)
{
    double sum = 0.0;
    int n = 0;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
        {
            const int x = (frame.width() - 1) * i / 15, y = (frame.height() - 1) * j / 15;
            if (x0 + x >= shot.width() || y0 + y >= shot.height())
                return 1e9;
            const QRgb a = shot.pixel(x0 + x, y0 + y), b = frame.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            n += 3;
        }
    return sum / n;
}

// Where the frame lies in the browser's screenshot best, and how well.
double BestPlacement(const QImage& shot, const QImage& frame)
{
    double best = 1e9;
    for (int y0 = 0; y0 < 200; ++y0)
        for (int x0 = 0; x0 < 40; ++x0)
            best = std::min(best, Difference(shot, frame, x0, y0));
    return best;
}

class AnimationRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDR_SKIP_WITHOUT_SERIES("living_room1");
        w = hdrtest::makeTestWindow(dir, true);
        raw.state().m_bShowAgainCheckBox = false;
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("living_room1")));
        ASSERT_GE(files.size(), 6);
        w->loadExposureLatitude(files.mid(files.size() / 2 - 1, 3), true);
        for (int i = 0; i < 600 && !result(); ++i)
            QTest::qWait(100);
        ASSERT_NE(result(), nullptr);
        ASSERT_EQ(w->ExposureSeries()->m_vExposures.size(), 3);
        HDRDialogService::SetUrlAnswerer([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        w.reset();
        HDRDialogService::SetFileAnswerer(nullptr);
        HDRDialogService::SetUrlAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRMainWindow::SetShortcutsIniPath(QString());
    }
    const unsigned short* result()
    {
        return w->GetActualResultBuffer(&width, &height);
    }

    QTemporaryDir dir;
    QTemporaryDir out;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> w;
    QList<QUrl> opened;
    int width = 0, height = 0;
};
}  // namespace

TEST_F(AnimationRoad, AreaButtonWritesTheWebAnimationAndTheBrowserShowsItsFirstFrame)
{
    const QString art = hdrtest::artefactDir(QStringLiteral("animation"));
    QList<HDRDialogService::SFileRequest> asked;
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        asked << r;
        return QStringList{out.path()};
    });
    HDRPostProcessingDockWidget* dock = w->PostProcessingDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->m_pWebAnimGroupBox->isVisibleTo(dock));
    // A picture of the area as the window draws it (shown only for the picture:
    // the dock keeps it hidden in both modes).
    dock->m_pWebAnimArea->show();
    dock->m_pWebAnimGroupBox->show();
    QApplication::processEvents();
    EXPECT_FALSE(dock->m_pWebAnimSaveButton->icon().isNull());
    dock->m_pWebAnimGroupBox->grab().save(QDir(art).filePath(QStringLiteral("webanimarea.png")));
    dock->m_pWebAnimGroupBox->hide();
    dock->m_pWebAnimArea->hide();
    dock->m_pWebAnimTitleEdit->setText(QStringLiteral("Wohnzimmer <Abend>"));
    dock->m_pWebAnimAuthorEdit->setText(QStringLiteral("Zoë"));
    dock->m_pWebAnimSaveButton->click();
    for (int i = 0; i < 600 && opened.isEmpty(); ++i)
        QTest::qWait(100);

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, HDRDialogService::EFileKind::Directory);
    const QStringList folders = QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].contains(QStringLiteral("_html_"))) << qPrintable(folders[0]);
    const QString folder = QDir(out.path()).filePath(folders[0]);
    const QString page = folder + QStringLiteral("/Web.html");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(page));

    // Eight frames at the web frame size of the working picture.
    int tw = 0, th = 0;
    HDRAnimation::WebFrameSize(width, height, 0, &tw, &th);
    const QStringList frames = QDir(folder + QStringLiteral("/ImageSequence")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(frames.size(), 8);
    QImage first(folder + QStringLiteral("/ImageSequence/0000.jpg"));
    ASSERT_EQ(first.size(), QSize(tw, th));
    for (const QString& f : frames)
        QFile::copy(folder + QStringLiteral("/ImageSequence/") + f, QDir(art).filePath(QStringLiteral("web_") + f));

    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll().mid(3));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 84);
    EXPECT_EQ(lines[5], QStringLiteral("var DelayMs = 1000;"));
    EXPECT_EQ(lines[8], QStringLiteral("    AnimationArr[0][1] = 8;"));
    EXPECT_EQ(lines[59], QStringLiteral(" <font size=\"6\" color=\"#cfcfcf\"> Wohnzimmer &lt;Abend&gt; - Zoë</br>"));
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(lines[73].contains(QStringLiteral("<img src=\"ImageSequence/000%1.jpg\" id=\"FP%1\"/>").arg(k)));

    // The browser shows the page with the first frame: the page's script
    // steps on only a second after the window has loaded.
    QTemporaryDir home;
    const QString shot = QDir(art).filePath(QStringLiteral("browser.png"));
    QFile::remove(shot);
    const QString log = RunTool(QStringLiteral("chromium"),
                                {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=%1,%2").arg(tw + 100).arg(th + 300),
                                 QStringLiteral("--screenshot=") + shot,
                                 QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)},
                                {QStringLiteral("HOME=") + home.path()});
    const QImage browser(shot);
    ASSERT_FALSE(browser.isNull()) << qPrintable(log);
    const QImage frame0(folder + QStringLiteral("/ImageSequence/0000.jpg"));
    const QImage frame1(folder + QStringLiteral("/ImageSequence/0001.jpg"));
    const QImage frame7(folder + QStringLiteral("/ImageSequence/0007.jpg"));
    const double shown = BestPlacement(browser, frame0);
    std::printf("browser: frame 0 %.2f, frame 1 %.2f, frame 7 %.2f\n", shown, BestPlacement(browser, frame1),
                BestPlacement(browser, frame7));
    EXPECT_LT(shown, 1.0);
    // The frame shown is the first, neither the next one nor the result at the end.
    EXPECT_LT(shown, BestPlacement(browser, frame1));
    EXPECT_LT(shown, BestPlacement(browser, frame7));

    // A second and a half later the page shows the next frame.
    const QString later = QDir(art).filePath(QStringLiteral("browser_later.png"));
    QFile::remove(later);
    RunTool(QStringLiteral("chromium"),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=%1,%2").arg(tw + 100).arg(th + 300),
             QStringLiteral("--virtual-time-budget=1500"), QStringLiteral("--screenshot=") + later,
             QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)},
            {QStringLiteral("HOME=") + home.path()});
    const QImage next(later);
    ASSERT_FALSE(next.isNull());
    const double stepped = BestPlacement(next, frame1);
    std::printf("browser later: frame 0 %.2f, frame 1 %.2f\n", BestPlacement(next, frame0), stepped);
    EXPECT_LT(stepped, 1.0);
    EXPECT_LT(stepped, BestPlacement(next, frame0));
}

TEST_F(AnimationRoad, MovieOfTheSeriesPlaysWithItsCaption)
{
    const QString art = hdrtest::artefactDir(QStringLiteral("animation"));
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        EXPECT_EQ(r.kind, HDRDialogService::EFileKind::SaveFile);
        return QStringList{out.filePath(QStringLiteral("wohnzimmer"))};
    });
    w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, QStringLiteral("Zoë"), QStringLiteral("Wohnzimmer"));
    for (int i = 0; i < 600 && opened.isEmpty(); ++i)
        QTest::qWait(100);
    const QString movie = out.filePath(QStringLiteral("wohnzimmer.mov"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(movie));
    // The frame files are gone from the user data folder.
    EXPECT_TRUE(QDir(w->UserDataPath() + QStringLiteral("VideoFrames")).entryList(QDir::Files).isEmpty());

    const QString probe = RunTool(QStringLiteral("ffprobe"),
                              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                               QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,width,height,nb_read_frames"),
                               QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), movie});
    EXPECT_TRUE(probe.contains(QStringLiteral("codec_name=mjpeg"))) << qPrintable(probe);
    EXPECT_TRUE(probe.contains(QStringLiteral("width=800\nheight=600"))) << qPrintable(probe);
    EXPECT_TRUE(probe.contains(QStringLiteral("nb_read_frames=8"))) << qPrintable(probe);
    const QString errors = RunTool(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                                          movie, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    EXPECT_TRUE(errors.trimmed().isEmpty()) << qPrintable(errors);

    // Every frame as a PNG for a person; the last shows the result with the
    // caption in a box along the bottom edge.
    for (const QString& f : QDir(art).entryList({QStringLiteral("movie_*.png")}, QDir::Files))
        QFile::remove(QDir(art).filePath(f));
    RunTool(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), movie,
                                   QDir(art).filePath(QStringLiteral("movie_%02d.png"))});
    EXPECT_EQ(QDir(art).entryList({QStringLiteral("movie_*.png")}, QDir::Files).size(), 8);
    const QImage last(QDir(art).filePath(QStringLiteral("movie_08.png")));
    ASSERT_EQ(last.size(), QSize(800, 600));
    int tw = 0, th = 0;
    HDRAnimation::VideoFrameSize(width, height, 0, &tw, &th);
    // Black above the picture, the caption's bright letters in the bottom rows.
    const int top = HDRAnimation::VideoRow(th);
    if (top > 4)
    {
        EXPECT_LT(qGray(last.pixel(400, top / 2)), 20);
    }
    int bright = 0;
    for (int y = 560; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            bright += qGray(last.pixel(x, y)) > 170 ? 1 : 0;
    EXPECT_GT(bright, 30);
}
