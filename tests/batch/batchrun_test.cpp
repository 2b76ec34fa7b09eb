// The batch run: output names created exclusively and kept inside the target,
// the resort-only moves, the window's lifecycle (engine values set at each
// showing and put back by closing and by Escape, the output formats, the
// default values), runs into a temporary target in both output modes with
// cancelling, and the three shared series processed through the main
// window's batch command, each equal to the whole road of its series, while
// the window keeps turning its event loop.
#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchprocessthread.h"
#include "batch/hdrbatchrun.h"
#include "batch/hdrbatchwindow.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "tests/batch/batchtestsupport.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using batchtest::BatchStaticsScope;
using batchtest::PreviewModeScope;

namespace
{
// Processor time the calling thread has used, in milliseconds.
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits (turning the event loop) until the condition holds; false after the cap.
template <class F>
bool waitFor(F condition, int capMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() > capMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Copies `groups` x 3 pictures of the shared "desktop" series (1024 x 680)
// into `folder`, three neighbouring exposures per group; returns the files.
QStringList writeSyntheticSeries(const QString& folder, int groups)
{
    const QStringList shared = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop")));
    QStringList files;
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < 3; ++k)
        {
            const QString path = QDir(folder).filePath(QStringLiteral("img_%1_%2.png").arg(g).arg(k));
            EXPECT_TRUE(QFile::copy(shared.value(3 * g + k + 2), path));
            files << path;
        }
    return files;
}

// The main window with its batch window shown (not modally) in the given
// modes, fixed groups of three, scanning `source`.
struct ShownBatch
{
    ShownBatch(int outputMode, const QString& source)
    {
        raw.state().m_bShowAgainCheckBox = false;
        window = hdrtest::makeTestWindow(dir, true);
        batch = window->BatchWindow();
        batch->setWindowMode(0);
        batch->setHDRMode(outputMode);
        batch->show();
        QApplication::processEvents();
        batch->m_pMatchModeComboBox->setCurrentIndex(3);  // "3-Bilder Gruppierung"
        batch->m_pSourceEdit->setText(source);
    }
    ~ShownBatch()
    {
        batch->close();
        QApplication::processEvents();
    }
    bool scanned(int series)
    {
        const bool ok = waitFor(
            [&] {
                return !batch->IsLoading() && batch->PreviewsComplete() &&
                       batch->getNumVisibleBatchExposures() == series;
            },
            120000);
        if (!ok)
        {
            ADD_FAILURE() << "loading " << batch->IsLoading() << " previews " << batch->PreviewsComplete() << " series "
                          << batch->getNumVisibleBatchExposures() << " "
                          << batch->m_pStatusLabel->text().toStdString();
        }
        return ok;
    }
    // Starts the run into `target` and waits for its end.
    bool run(const QString& target)
    {
        batch->m_pTargetEdit->setText(target);
        batch->startClicked();
        return waitFor([&] { return !batch->IsRunOpen(); }, 600000);
    }

    BatchStaticsScope statics;
    PreviewModeScope preview;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> window;
    HDRBatchWindow* batch = nullptr;
};

// The mean of each channel over the lines [from, to) counted inward from
// `side` (0 top, 1 bottom, 2 left, 3 right), the 8 px at each end left out.
struct SLineMeans
{
    double c[3] = {0.0, 0.0, 0.0};
    double luma() const { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }
};
SLineMeans lineMeans(const hdrtest::Image& img, int side, int from, int to)
{
    SLineMeans m;
    const bool across = side < 2;
    const int length = across ? img.width : img.height;
    double n = 0.0;
    for (int inward = from; inward < to; ++inward)
        for (int a = 8; a < length - 8; ++a)
        {
            const int x = across ? a : (side == 2 ? inward : img.width - 1 - inward);
            const int y = across ? (side == 0 ? inward : img.height - 1 - inward) : a;
            for (int c = 0; c < 3; ++c)
                m.c[c] += img.at(x, y, c);
            n += 1.0;
        }
    for (double& v : m.c)
        v /= n;
    return m;
}

// A picture's edges are like its inside: no pixel of a registration
// border's pure blue; along every side the outer two lines have the colour
// (r/g, b/g within 0.08) of the lines 3 to 8 px in; and, in the outer 40 px,
// no band of 4 lines has another tone than the picture beside it. The tone
// is compared piece by piece along the side (pieces of 16 px) and the
// median of the pieces is taken, so that what the scene has across the
// lines in a few places (an arch, a window) does not count, while a band
// along the whole side does: each band against the mean of its two
// neighbours, the outermost against the line through the two inside it, so
// that the scene's own falloff towards an edge is followed. Bands made from
// frames that record the place only at the film's fog lay 6.5 to 32 % off
// (memorial0070 to 0076: the step below the top 19 rows 8 %, the right 4
// columns 11 %, the line across the floor 16 %; 0068 to 0076: the top 6.5 %,
// the outermost lines along the bottom, the left and the right 17 to 32 %).
// The pictures' own edges keep within 4.5 % between neighbours and 5.5 % at
// the outermost band, but for the seven short exposures' floor, 7.2 %: the
// tone curve of that dark picture magnifies the falloff of the floor's light
// towards the edge that its frames record. Bounds: 5.5 % between
// neighbours, 10 % for the outermost band.
void expectEdgesLikeInside(const hdrtest::Image& img, const std::string& what)
{
    size_t blue = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            blue += img.at(x, y, 0) < 257 && img.at(x, y, 1) < 257 && img.at(x, y, 2) > 65000 ? 1 : 0;
    EXPECT_EQ(blue, 0u) << what << ": pixels of pure blue";
    const char* const names[4] = {"top", "bottom", "left", "right"};
    constexpr int kBands = 10, kPiece = 16;
    for (int side = 0; side < 4; ++side)
    {
        const SLineMeans outer = lineMeans(img, side, 0, 2), inner = lineMeans(img, side, 3, 9);
        for (int c : {0, 2})
            EXPECT_NEAR(outer.c[c] / outer.c[1], inner.c[c] / inner.c[1], 0.08)
                << what << " " << names[side] << (c == 0 ? " r/g" : " b/g");
        // tone[b][p]: the luma of band b in piece p along the side, the 8 px
        // at each end left out.
        const bool across = side < 2;
        const int pieces = ((across ? img.width : img.height) - 16) / kPiece;
        std::vector<std::vector<double>> tone(kBands, std::vector<double>((size_t)pieces, 0.0));
        for (int b = 0; b < kBands; ++b)
            for (int p = 0; p < pieces; ++p)
            {
                double sum = 0.0;
                for (int inward = 4 * b; inward < 4 * b + 4; ++inward)
                    for (int a = 8 + p * kPiece; a < 8 + (p + 1) * kPiece; ++a)
                    {
                        const int x = across ? a : (side == 2 ? inward : img.width - 1 - inward);
                        const int y = across ? (side == 0 ? inward : img.height - 1 - inward) : a;
                        sum += 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
                    }
                tone[(size_t)b][(size_t)p] = sum / (4.0 * kPiece);
            }
        for (int b = 0; b + 1 < kBands; ++b)
        {
            std::vector<double> ratios;
            for (int p = 0; p < pieces; ++p)
            {
                const double around = b == 0 ? 2.0 * tone[1][(size_t)p] - tone[2][(size_t)p]
                                             : 0.5 * (tone[(size_t)b - 1][(size_t)p] + tone[(size_t)b + 1][(size_t)p]);
                ratios.push_back(tone[(size_t)b][(size_t)p] / std::max(around, 1.0));
            }
            std::nth_element(ratios.begin(), ratios.begin() + (long)ratios.size() / 2, ratios.end());
            EXPECT_NEAR(ratios[ratios.size() / 2], 1.0, b == 0 ? 0.10 : 0.055)
                << what << " " << names[side] << ": lines " << 4 * b << " to " << 4 * b + 3;
        }
    }
}
}  // namespace

TEST(BatchRunFiles, OutputNamesAreOneComponentAndCreatedExclusively)
{
    const struct
    {
        const char* title;
        const char* safe;
    } cases[] = {{"Serie", "Serie"},
                 {"a/b", "a_b"},
                 {"..", "_"},
                 {".", "_"},
                 {"", "_"},
                 {"../../x", ".._.._x"},
                 {"..\\..\\x", "..\\..\\x"},  // an ordinary name on POSIX
                 {"tab\there", "tab_here"}};
    for (const auto& c : cases)
        EXPECT_EQ(HDRBatchRun::SafeComponent(QString::fromUtf8(c.title)), QString::fromUtf8(c.safe)) << c.title;

    QTemporaryDir out;
    const QString folder = out.path();
    // 16-bit output: title.ext, then title_0.ext, title_1.ext, each created at once.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Serie.jpg"), "old"));
    EXPECT_EQ(HDRBatchRun::OutputPath(folder, QStringLiteral("Serie"), QStringLiteral(".jpg"), true),
              folder + QStringLiteral("/Serie_0.jpg"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Serie_0.jpg")));
    EXPECT_EQ(HDRBatchRun::OutputPath(folder, QStringLiteral("Serie"), QStringLiteral(".jpg"), true),
              folder + QStringLiteral("/Serie_1.jpg"));
    // ".tif32" writes ".tif": the free test looks at the file really written.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/F.tif"), "old"));
    EXPECT_EQ(HDRBatchRun::OutputPath(folder, QStringLiteral("F"), QStringLiteral(".tif32"), true),
              folder + QStringLiteral("/F_0.tif32"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/F_0.tif")));
    // 32-bit output: the name as it is, an existing file is written over.
    EXPECT_EQ(HDRBatchRun::OutputPath(folder, QStringLiteral("Serie"), QStringLiteral(".hdr"), false),
              folder + QStringLiteral("/Serie.hdr"));
    // A title that climbs out stays a name inside the folder.
    EXPECT_EQ(HDRBatchRun::OutputPath(folder, QStringLiteral("../../x"), QStringLiteral(".jpg"), true),
              folder + QStringLiteral("/.._.._x.jpg"));
    // A folder that cannot be written gives no name.
    EXPECT_TRUE(HDRBatchRun::OutputPath(folder + QStringLiteral("/missing"), QStringLiteral("S"),
                                        QStringLiteral(".jpg"), true)
                    .isEmpty());
}

TEST(BatchRunFiles, ResortMovesStayInsideTheTargetAndNeverReplace)
{
    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("in"));
    const QString target = root.filePath(QStringLiteral("out"));
    const QString outside = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(target) && QDir().mkpath(outside));
    const QString a = source + QStringLiteral("/a.jpg"), b = source + QStringLiteral("/b.jpg");
    ASSERT_TRUE(writeFile(a, "A") && writeFile(b, "B"));
    // b's name is taken in the series folder already.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/S")));
    ASSERT_TRUE(writeFile(target + QStringLiteral("/S/b.jpg"), "other"));

    HDRBatchRun::SMoveResult r = HDRBatchRun::MoveSeriesFiles(target, QStringLiteral("S"), {a, b}, source);
    EXPECT_EQ(r.vMoved, QStringList{QFileInfo(target).canonicalFilePath() + QStringLiteral("/S/a.jpg")});
    EXPECT_EQ(r.vFailed, QStringList{b});
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    QFile kept(target + QStringLiteral("/S/b.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("other"));

    // A file already in its place stays (nothing deleted, nothing reported).
    r = HDRBatchRun::MoveSeriesFiles(target, QStringLiteral("S"), {target + QStringLiteral("/S/a.jpg")}, source);
    EXPECT_TRUE(r.vMoved.isEmpty() && r.vFailed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/S/a.jpg")));

    // Titles that would climb out make a folder inside the target.
    const QString c = source + QStringLiteral("/c.jpg");
    ASSERT_TRUE(writeFile(c, "C"));
    r = HDRBatchRun::MoveSeriesFiles(target, QStringLiteral("..\\..\\x"), {c}, source);
    ASSERT_EQ(r.vMoved.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/..\\..\\x/c.jpg")));
    const QString d = source + QStringLiteral("/d.jpg");
    ASSERT_TRUE(writeFile(d, "D"));
    r = HDRBatchRun::MoveSeriesFiles(target, QStringLiteral(".."), {d}, source);
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/_/d.jpg")));
    EXPECT_EQ(names(root.path()), (QStringList{QStringLiteral("elsewhere"), QStringLiteral("in"), QStringLiteral("out")}));

    // A series folder that is a link to elsewhere takes nothing.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/L")));
    const QString e = source + QStringLiteral("/e.jpg");
    ASSERT_TRUE(writeFile(e, "E"));
    r = HDRBatchRun::MoveSeriesFiles(target, QStringLiteral("L"), {e}, source);
    EXPECT_EQ(r.vFailed, QStringList{e});
    EXPECT_TRUE(QFileInfo::exists(e));
    EXPECT_TRUE(names(outside).isEmpty());

    // The move claims its name in one step, by rename or by link and
    // unlink: a name taken in the meantime is never replaced.
    for (bool linkOnly : {false, true})
    {
        SCOPED_TRACE(linkOnly);
        const QString from = source + QStringLiteral("/f.jpg"), to = target + QStringLiteral("/S/f.jpg");
        ASSERT_TRUE(writeFile(from, "F") && writeFile(to, "taken"));
        EXPECT_EQ(HDRBatchRun::RenameWithoutReplacing(QFile::encodeName(from).constData(),
                                                      QFile::encodeName(to).constData(), linkOnly),
                  -1);
        EXPECT_EQ(errno, EEXIST);
        QFile taken(to);
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), QByteArray("taken"));
        EXPECT_TRUE(QFileInfo::exists(from));
        ASSERT_TRUE(QFile::remove(to));
        EXPECT_EQ(HDRBatchRun::RenameWithoutReplacing(QFile::encodeName(from).constData(),
                                                      QFile::encodeName(to).constData(), linkOnly),
                  0);
        EXPECT_FALSE(QFileInfo::exists(from));
        QFile moved(to);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), QByteArray("F"));
        ASSERT_TRUE(QFile::remove(to));
    }
}

TEST(BatchRunFiles, ResortMovesOnlyRegularFilesOfTheSourceFolderNeverALinksTarget)
{
    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("in"));
    const QString target = root.filePath(QStringLiteral("out"));
    const QString canary = root.filePath(QStringLiteral("canary"));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(target) && QDir().mkpath(canary + QStringLiteral("/deep")));
    const QString kept = canary + QStringLiteral("/photo.jpg"), deep = canary + QStringLiteral("/deep/x.jpg");
    ASSERT_TRUE(writeFile(kept, "outside") && writeFile(deep, "deep"));
    const QString regular = source + QStringLiteral("/a.jpg");
    ASSERT_TRUE(writeFile(regular, "A"));
    // A link to a file outside, a link to a folder outside (a file reached
    // through it) and a file named directly outside the source folder.
    const QString fileLink = source + QStringLiteral("/b.jpg"), folderLink = source + QStringLiteral("/sub");
    ASSERT_TRUE(QFile::link(kept, fileLink) && QFile::link(canary + QStringLiteral("/deep"), folderLink));
    const QString throughLink = folderLink + QStringLiteral("/x.jpg");

    const HDRBatchRun::SMoveResult r =
        HDRBatchRun::MoveSeriesFiles(target, QStringLiteral("S"), {regular, fileLink, throughLink, kept}, source);
    EXPECT_EQ(r.vMoved, QStringList{QFileInfo(target).canonicalFilePath() + QStringLiteral("/S/a.jpg")});
    EXPECT_EQ(r.vSkipped, (QStringList{fileLink, throughLink, kept}));
    EXPECT_TRUE(r.vFailed.isEmpty());
    // Nothing outside moved; the links still lead to their files.
    EXPECT_EQ(names(canary), (QStringList{QStringLiteral("deep"), QStringLiteral("photo.jpg")}));
    EXPECT_EQ(names(canary + QStringLiteral("/deep")), QStringList{QStringLiteral("x.jpg")});
    QFile viaLink(fileLink);
    ASSERT_TRUE(viaLink.open(QIODevice::ReadOnly));
    EXPECT_EQ(viaLink.readAll(), QByteArray("outside"));
    EXPECT_EQ(names(target + QStringLiteral("/S")), QStringList{QStringLiteral("a.jpg")});
}

TEST(BatchRunLifecycle, ShowSetsTheEngineValuesAndCloseAndEscapePutThemBack)
{
    BatchStaticsScope statics;
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    raw.state().m_bShowAgainCheckBox = false;
    auto w = hdrtest::makeTestWindow(dir, true);
    HDRBatchWindow* batch = w->BatchWindow();
    HDRPostProcessingDockWidget* pp = w->PostProcessingDock();
    ASSERT_NE(pp, nullptr);

    struct SValues
    {
        unsigned int batchMode, kernelOutput, multiple, panorama;
        int structure;
        bool operator==(const SValues& o) const
        {
            return batchMode == o.batchMode && kernelOutput == o.kernelOutput && multiple == o.multiple &&
                   panorama == o.panorama && structure == o.structure;
        }
    };
    const auto current = [&] {
        return SValues{RV_UI_GetIsBatchMode(), RV_UI_GetShowExexcuteKernelOutput(), RV_UI_GetTonemappingMultipleMode(),
                       RV_UI_GetPanoramaMode(), pp->getStructureType()};
    };
    const SValues before{0, 1, 2, 1, 1};
    const SValues shown{1, 0, 0, 0, 0};

    struct SSeen
    {
        SValues values{};
        QStringList extensions;
        int formatAtShow = -1, formatAfterDefault = -1;
    };
    QVector<SSeen> seen;
    bool escape = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != batch)
        {
            // The RAW development dialog the batch commands run first.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        SSeen s;
        s.values = current();
        for (int i = 0; i < batch->m_pFormatComboBox->count(); ++i)
            s.extensions << batch->m_pFormatComboBox->itemData(i).toString();
        s.formatAtShow = batch->m_pFormatComboBox->currentIndex();
        batch->m_pDefaultButton->click();
        s.formatAfterDefault = batch->m_pFormatComboBox->currentIndex();
        seen << s;
        if (escape)
            QTest::keyClick(batch, Qt::Key_Escape);
        else
            batch->m_pCancelButton->click();
    });
    poll.start(5);

    for (int outputMode : {0, 1})
        for (bool byEscape : {false, true})
        {
            SCOPED_TRACE(outputMode * 10 + byEscape);
            RV_UI_SetIsBatchMode(before.batchMode);
            RV_UI_SetShowExexcuteKernelOutput(before.kernelOutput);
            RV_UI_SetTonemappingMultipleMode(before.multiple);
            RV_UI_SetPanoramaMode(before.panorama);
            pp->setStructureType(before.structure);
            escape = byEscape;
            const int n = seen.size();
            (outputMode == 0 ? w->Actions().batchProcessingAct : w->Actions().batchProcessingHDR32Act)->trigger();
            ASSERT_EQ(seen.size(), n + 1);
            EXPECT_TRUE(seen.last().values == shown);
            EXPECT_TRUE(current() == before) << "closing put the values back";
            const QStringList expected =
                outputMode == 0 ? QStringList{".tif", ".jpg", ".tiff", ".png", ".jp2", ".hdr", ".exr", ".tif32", ".pfm"}
                                : QStringList{".hdr", ".exr", ".tif32", ".pfm"};
            EXPECT_EQ(seen.last().extensions, expected);
            EXPECT_EQ(seen.last().formatAtShow, 0);
            EXPECT_EQ(seen.last().formatAfterDefault, 1);
        }
    RV_UI_SetIsBatchMode(0);
    RV_UI_SetShowExexcuteKernelOutput(1);
    RV_UI_SetTonemappingMultipleMode(0);
    RV_UI_SetPanoramaMode(0);
    pp->setStructureType(0);
}

TEST(BatchRunLifecycle, FoldersPresetsAndTheDefaultValues)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    QTemporaryDir source;
    writeSyntheticSeries(source.path(), 1);
    ShownBatch s(0, source.path());
    HDRBatchWindow* batch = s.batch;
    ASSERT_TRUE(s.scanned(1));

    // A relative or missing folder empties the list.
    for (const QString& text : {QStringLiteral("relative/folder"), source.path() + QStringLiteral("/missing")})
    {
        batch->m_pSourceEdit->setText(source.path());
        ASSERT_TRUE(s.scanned(1));
        batch->m_pSourceEdit->setText(text);
        EXPECT_EQ(batch->m_vBatchExposures.size(), 0) << text.toStdString();
        EXPECT_EQ(batch->m_pStatusLabel->text(), QStringLiteral("Bitte gültigen Quell & Zielordner wählen..."));
    }

    // The HDR preset box chooses in the dock's list without telling the main window.
    QComboBox* dockBox = s.window->HDROperatorDock()->m_pPresetComboBox;
    ASSERT_GE(batch->m_pHDRPresetComboBox->count(), 2);
    int operatorChanges = 0;
    QObject::connect(s.window->HDROperatorDock(), &HDROperatorDockWidget::operatorUpdated,
                     [&] { ++operatorChanges; });
    QObject::connect(s.window->HDROperatorDock(), &HDROperatorDockWidget::operatorUpdatedForced,
                     [&] { ++operatorChanges; });
    batch->m_pHDRPresetComboBox->setCurrentIndex(1);
    EXPECT_EQ(dockBox->currentText(), batch->m_pHDRPresetComboBox->itemText(1));
    EXPECT_EQ(operatorChanges, 0);
    // A box without a current entry chooses nothing.
    const int dockIndex = dockBox->currentIndex();
    batch->m_pHDRPresetComboBox->setCurrentIndex(-1);
    EXPECT_EQ(dockBox->currentIndex(), dockIndex);
    // The dock's custom setting is not listed: the default values leave the box empty.
    dockBox->setCurrentIndex(0);
    batch->defaultClicked();
    EXPECT_EQ(batch->m_pHDRPresetComboBox->currentIndex(), -1);
    dockBox->setCurrentIndex(1);
    batch->defaultClicked();
    EXPECT_EQ(batch->m_pHDRPresetComboBox->currentIndex(), 0);

    // The post-processing box holds the dock's tiles by index.
    ASSERT_GE(batch->m_pPPPresetComboBox->count(), 2);
    batch->m_pPPPresetComboBox->setCurrentIndex(1);
    EXPECT_EQ(HDRBatchWindow::s_uiCurrentPPPresetIdx, batch->m_pPPPresetComboBox->itemData(1).toUInt());
    EXPECT_EQ(batch->m_pPPPresetComboBox->itemText(1),
              s.window->PresetsDock()->GetPresetGroupBox(HDRBatchWindow::s_uiCurrentPPPresetIdx)->title());
}

TEST(BatchRunWindow, RunsIntoATargetInBothOutputModesAndCancels)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    QTemporaryDir source, target;
    writeSyntheticSeries(source.path(), 3);
    {
        // 16-bit output: Serie.jpg exists, so the three series become
        // Serie_0.jpg, Serie_1.jpg and Serie_2.jpg; the run ends with the
        // window reset.
        ShownBatch s(0, source.path());
        ASSERT_TRUE(s.scanned(3));
        ASSERT_TRUE(writeFile(target.filePath(QStringLiteral("Serie.jpg")), "old"));
        for (HDRBatchExposureWidget* widget : s.batch->m_vBatchExposures)
            widget->setTitle(QStringLiteral("Serie"));
        s.batch->m_pFormatComboBox->setCurrentIndex(1);
        ASSERT_EQ(s.batch->m_pFormatComboBox->currentData().toString(), QStringLiteral(".jpg"));
        ASSERT_TRUE(s.run(target.path()));
        EXPECT_EQ(names(target.path()), (QStringList{"Serie.jpg", "Serie_0.jpg", "Serie_1.jpg", "Serie_2.jpg"}));
        QFile old(target.filePath(QStringLiteral("Serie.jpg")));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        const QImage result(target.filePath(QStringLiteral("Serie_0.jpg")));
        EXPECT_EQ(result.size(), QSize(1024, 680));
        // The end reset the window.
        EXPECT_EQ(s.batch->m_vBatchExposures.size(), 0);
        EXPECT_EQ(s.batch->m_pStartButton->text(), QStringLiteral("Starten"));
        EXPECT_TRUE(s.batch->m_pTargetEdit->text().isEmpty());
        EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);

        // Cancelling during the first series finishes it and stops; a
        // second cancel posts nothing more.
        s.batch->m_pMatchModeComboBox->setCurrentIndex(3);
        s.batch->m_pSourceEdit->setText(source.path());
        ASSERT_TRUE(s.scanned(3));
        QTemporaryDir second;
        for (HDRBatchExposureWidget* widget : s.batch->m_vBatchExposures)
            widget->setTitle(QStringLiteral("C"));
        s.batch->m_pFormatComboBox->setCurrentIndex(1);
        s.batch->m_pTargetEdit->setText(second.path());
        int cancels = 0;
        s.batch->startClicked();
        ASSERT_NE(s.batch->m_pProcessThread, nullptr);
        QObject::connect(s.batch->m_pProgressThread, &HDRProgressThread::sendMessage, s.batch,
                         [&](const SMessage& m, f32) { cancels += m.sText == QStringLiteral("Wird abgebrochen"); });
        s.batch->progressCancelRequested();
        s.batch->progressCancelRequested();
        ASSERT_TRUE(waitFor([&] { return !s.batch->IsRunOpen(); }, 600000));
        EXPECT_EQ(cancels, 1);
        EXPECT_LE(names(second.path()).size(), 1) << names(second.path()).join(' ').toStdString();
    }
    {
        // 32-bit output: an existing file of the name is written over.
        QTemporaryDir hdrTarget;
        ASSERT_TRUE(writeFile(hdrTarget.filePath(QStringLiteral("H.hdr")), "old"));
        ShownBatch s(1, source.path());
        ASSERT_TRUE(s.scanned(3));
        s.batch->m_vBatchExposures[0]->setTitle(QStringLiteral("H"));
        s.batch->m_vBatchExposures[1]->setChecked(false);
        s.batch->m_vBatchExposures[2]->setChecked(false);
        ASSERT_EQ(s.batch->m_pFormatComboBox->currentData().toString(), QStringLiteral(".hdr"));
        ASSERT_TRUE(s.run(hdrTarget.path()));
        EXPECT_EQ(names(hdrTarget.path()), QStringList{"H.hdr"});
        const QByteArray name = QFile::encodeName(hdrTarget.filePath(QStringLiteral("H.hdr")));
        FIBITMAP* hdr = FreeImage_Load(FIF_HDR, name.constData(), 0);
        ASSERT_NE(hdr, nullptr);
        EXPECT_EQ(FreeImage_GetImageType(hdr), FIT_RGBF);
        EXPECT_EQ(FreeImage_GetWidth(hdr), 1024u);
        FreeImage_Unload(hdr);
    }
}

// The batch's results carry their master's colour profile (the shared
// series' pictures carry Adobe RGB (1998)) in every 16-bit output format.
TEST(BatchRunWindow, ResultsCarryTheMastersColourProfile)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    QTemporaryDir source, target;
    writeSyntheticSeries(source.path(), 1);
    ShownBatch s(0, source.path());
    for (const char* ending : {".jpg", ".tif", ".tiff", ".png", ".jp2"})
    {
        SCOPED_TRACE(ending);
        if (s.batch->m_vBatchExposures.isEmpty())
        {
            s.batch->m_pMatchModeComboBox->setCurrentIndex(3);
            s.batch->m_pSourceEdit->setText(source.path());
        }
        ASSERT_TRUE(s.scanned(1));
        const QString title = QStringLiteral("P") + QLatin1String(ending + 1);
        s.batch->m_vBatchExposures[0]->setTitle(title);
        const int format = s.batch->m_pFormatComboBox->findData(QLatin1String(ending));
        ASSERT_GE(format, 0);
        s.batch->m_pFormatComboBox->setCurrentIndex(format);
        ASSERT_TRUE(s.run(target.path()));
        const QString written = target.filePath(title + QLatin1String(ending));
        ASSERT_TRUE(QFileInfo::exists(written)) << names(target.path()).join(' ').toStdString();
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-ProfileDescription"), written});
        ASSERT_TRUE(exiftool.waitForFinished(120000));
        EXPECT_EQ(QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed(), QStringLiteral("Adobe RGB (1998)"));
    }
}

TEST(BatchRunWindow, HostileTitlesStayInsideTheTarget)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    QTemporaryDir source, root;
    writeSyntheticSeries(source.path(), 1);
    const QString target = root.filePath(QStringLiteral("deep/target"));
    ASSERT_TRUE(QDir().mkpath(target));
    for (bool resort : {false, true})
    {
        SCOPED_TRACE(resort);
        ShownBatch s(0, source.path());
        ASSERT_TRUE(s.scanned(1));
        s.batch->m_vBatchExposures[0]->setTitle(QStringLiteral("..\\..\\x"));
        s.batch->m_pFormatComboBox->setCurrentIndex(1);
        s.batch->m_pResortOnlyCheckBox->setChecked(resort);
        ASSERT_TRUE(s.run(target));
        if (resort)
        {
            EXPECT_EQ(names(target + QStringLiteral("/..\\..\\x")).size(), 3);
        }
        else
        {
            EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/..\\..\\x.jpg")));
        }
        EXPECT_EQ(names(root.path()), QStringList{"deep"});
        EXPECT_EQ(names(root.filePath(QStringLiteral("deep"))), QStringList{"target"});
    }
    // The resort-only run moved the source files.
    EXPECT_TRUE(names(source.path()).isEmpty());
}

TEST(BatchRunLock, AGuiThreadWaitingForTheLockServesTheHoldersPictureRequests)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto w = hdrtest::makeTestWindow(dir, true);  // installs the picture server
    const QImage image(24, 16, QImage::Format_RGB32);
    std::atomic<bool> holding{false};
    QSize made;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const RV_EngineRunLock lock;
        holding = true;
        // Asks the GUI thread for a pixmap while holding the lock.
        HDRPixmapCreator creator(&image);
        made = creator.m_Pixmap.size();
    }));
    worker->start();
    while (!holding)
        QThread::msleep(1);
    {
        // Without the wait hook this would wait forever for the worker,
        // which waits for the GUI thread.
        const RV_EngineRunLock lock;
        EXPECT_EQ(made, image.size());
    }
    worker->wait();
}

TEST(BatchRunRealSeries, ThreeSharedSeriesThroughTheBatchCommandEqualTheirWholeRoads)
{
    const char* const series[] = {"desktop", "living_room1", "memorial"};
    for (const char* name : series)
        HDR_SKIP_WITHOUT_SERIES(name);
    BatchStaticsScope statics;
    PreviewModeScope preview;
    hdrtest::TempHome home;
    QTemporaryDir dir, source, target;
    hdrtest::RAWDevelopmentScope raw;
    raw.state().m_bShowAgainCheckBox = false;
    // The three series in one folder, each file named after its series.
    for (const char* name : series)
        for (const QString& file : hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QString::fromLatin1(name))))
            ASSERT_TRUE(QFile::copy(file, source.filePath(QString::fromLatin1(name) + QLatin1Char('_') +
                                                          QFileInfo(file).fileName())));
    auto w = hdrtest::makeTestWindow(dir, true);
    HDRBatchWindow* batch = w->BatchWindow();
    // The whole road merges with the start operator.
    ASSERT_EQ(w->HDROperatorDock()->GetKernelName(), QStringLiteral("RV_calcPixelFastHDRentropy"));

    QVector<QStringList> groups;
    QStringList titles;
    QString presetPath;
    qint64 maxGap = -1, maxBusy = -1;
    int ticks = 0, slow = 0;
    bool finished = false;
    bool started = false;
    QTimer poll;
    poll.start(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != batch)
        {
            // The RAW development dialog the batch command runs first.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        if (started)
            return;
        started = true;
        const auto end = qScopeGuard([&] {
            finished = true;
            batch->close();
        });
        batch->m_pSourceEdit->setText(source.path());
        ASSERT_TRUE(waitFor(
            [&] { return !batch->IsLoading() && batch->PreviewsComplete() && batch->getNumVisibleBatchExposures() > 0; },
            600000));
        // Automatic grouping may split a shared series at a gap in its brightness.
        ASSERT_GE(batch->getNumVisibleBatchExposures(), 3);
        for (HDRBatchExposureWidget* widget : batch->m_vBatchExposures)
        {
            QStringList files;
            for (const CExposure* e : widget->ExposureSeries()->m_vExposures)
                files << e->m_sFilePath;
            groups << files;
            titles << widget->title();
        }
        HDRPresetGroupBox* tile = w->PresetsDock()->GetPresetGroupBox(HDRBatchWindow::s_uiCurrentPPPresetIdx);
        ASSERT_NE(tile, nullptr);
        presetPath = tile->PostProcessing()->m_sSettingsPath;
        batch->m_pFormatComboBox->setCurrentIndex(1);  // JPEG
        batch->m_pTargetEdit->setText(target.path());

        // The event loop turns while the run computes. Between two ticks of a
        // 10 ms timer the GUI thread's own processor time shows how long it
        // worked at a stretch; the wall-clock gap also holds the time other
        // programs had the processor, which a loaded machine makes long.
        QElapsedTimer clock;
        qint64 last = -1, lastCpu = -1;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            const qint64 cpu = threadCpuMs();
            if (last >= 0 && batch->IsRunOpen())
            {
                maxGap = std::max(maxGap, now - last);
                maxBusy = std::max(maxBusy, cpu - lastCpu);
                slow += (cpu - lastCpu) > 100 ? 1 : 0;
                ++ticks;
            }
            last = now;
            lastCpu = cpu;
        });
        clock.start();
        tick.start(10);
        batch->startClicked();
        ASSERT_TRUE(batch->IsRunOpen());
        ASSERT_TRUE(waitFor([&] { return !batch->IsRunOpen(); }, 1800000));
    });
    w->Actions().batchProcessingAct->trigger();
    ASSERT_TRUE(finished);
    ASSERT_GE(groups.size(), 3);
    EXPECT_GT(ticks, 10);
    // The GUI thread never works 100 ms at a stretch but for a rare paint of
    // a sanitizer build, and never for half a second (processor time, which a
    // heavily loaded machine still stretches a little).
    EXPECT_LE(slow * 100, ticks) << slow << " of " << ticks << " turns took over 100 ms of processor time";
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer sends every memory access through its runtime, which
    // makes the GUI thread's work (a preview's paint, a tile's conversion)
    // five to fifteen times as long.
    constexpr qint64 maxBusyBound = 5000;
#else
    constexpr qint64 maxBusyBound = 500;
#endif
    EXPECT_LE(maxBusy, maxBusyBound) << "the GUI thread worked " << maxBusy << " ms without turning the loop";
    RecordProperty("largest_wall_gap_ms", static_cast<int>(maxGap));

    ASSERT_EQ(names(target.path()).size(), groups.size()) << names(target.path()).join(' ').toStdString();
    // The batch ran with its "automatische Bildoptimierung" box as it starts,
    // unticked: the whole roads run without the optimiser too (the main
    // window's channels start switched on).
    ASSERT_FALSE(batch->m_pOptimizerCheckBox->isChecked());
    w->PostProcessingDock()->SetAllOptimizerButtonsInActive();
    QStringList seen;
    for (int i = 0; i < groups.size(); ++i)
    {
        SCOPED_TRACE(titles[i].toStdString());
        // Each series holds the files of one shared series.
        const QString prefix = QFileInfo(groups[i].first()).fileName().section(QLatin1Char('_'), 0, 0);
        for (const QString& f : groups[i])
            EXPECT_TRUE(QFileInfo(f).fileName().startsWith(prefix)) << f.toStdString();
        seen << prefix;
        const QString base = dir.filePath(QStringLiteral("road_%1").arg(i));
        const hdrtest::WholeRoadResult road = hdrtest::runWholeRoad(groups[i], presetPath, base, false);
        ASSERT_TRUE(road.merged && road.saved);
        const QImage expected(base + QStringLiteral(".jpg"));
        const QImage got(target.filePath(HDRBatchRun::SafeComponent(titles[i]) + QStringLiteral(".jpg")));
        ASSERT_FALSE(got.isNull());
        ASSERT_EQ(got.size(), expected.size());
        // The batch writes the master's colour profile into its result (the
        // bare writer of the road does not): the same pixels either way.
        auto pixels = [](const QImage& image) {
            QImage plain = image.convertToFormat(QImage::Format_RGB32);
            plain.setColorSpace(QColorSpace());
            return plain;
        };
        EXPECT_TRUE(pixels(got) == pixels(expected));
        // Keep the results to look at.
        got.save(QDir(hdrtest::artefactDir(QStringLiteral("batch"))).filePath(prefix + QStringLiteral("_batch.jpg")));
    }
    seen.removeDuplicates();
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"desktop", "living", "memorial"}));
}

// "memorial" in fixed groups of nine, as a batch run over the brackets
// folder groups it: without subfolders the files load by ascending name
// (memorial0061 to 0069 and 0070 to 0076), with them in the scan's order
// (0068 to 0076 and 0061 to 0067). Each short exposure is a registered copy
// whose uncovered borders are pure blue; every one of 0070 to 0076 carries
// blue in the last column, and they record the borders' places only at the
// film's fog. No result has a coloured edge or a band along a side (the
// seven-frame picture had a blue last column, then darker bands along the
// top and the right and a light streak ending in a line above the bottom;
// 0068 to 0076 a darker bottom). The results, 16-bit TIFF, are kept to look
// at.
TEST(BatchRunRealSeries, MemorialInGroupsOfNineGetsEdgesLikeItsInside)
{
    HDR_SKIP_WITHOUT_SERIES("memorial");
    const QStringList files = hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("memorial")));
    ASSERT_EQ(files.size(), 16);
    const struct
    {
        bool subfolders;
        const char* firstOfNine;
        const char* firstOfSeven;
    } cases[] = {{false, "memorial0061.png", "memorial0070.png"}, {true, "memorial0068.png", "memorial0061.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.subfolders ? "with subfolders" : "without subfolders");
        QTemporaryDir source, target;
        for (const QString& file : files)
            ASSERT_TRUE(QFile::copy(file, source.filePath(QFileInfo(file).fileName())));
        ShownBatch s(0, QString());
        s.batch->m_pRecursiveCheckBox->setChecked(c.subfolders);
        s.batch->m_pMatchModeComboBox->setCurrentIndex(9);  // "9-Bilder Gruppierung"
        s.batch->m_pSourceEdit->setText(source.path());
        ASSERT_TRUE(s.scanned(2));
        QMap<int, QString> titleBySize, firstBySize;
        for (HDRBatchExposureWidget* widget : s.batch->m_vBatchExposures)
        {
            QStringList names;
            for (const CExposure* e : widget->ExposureSeries()->m_vExposures)
                names << QFileInfo(e->m_sFilePath).fileName();
            names.sort();
            titleBySize[names.size()] = widget->title();
            firstBySize[names.size()] = names.first();
        }
        ASSERT_EQ(titleBySize.keys(), (QList<int>{7, 9}));
        EXPECT_EQ(firstBySize[9], QString::fromLatin1(c.firstOfNine));
        EXPECT_EQ(firstBySize[7], QString::fromLatin1(c.firstOfSeven));
        s.batch->m_pFormatComboBox->setCurrentIndex(s.batch->m_pFormatComboBox->findData(QStringLiteral(".tiff")));
        ASSERT_TRUE(s.run(target.path()));
        for (auto it = titleBySize.cbegin(); it != titleBySize.cend(); ++it)
        {
            const QString path = target.filePath(HDRBatchRun::SafeComponent(it.value()) + QStringLiteral(".tiff"));
            const hdrtest::Image result = hdrtest::readImageFile(path);
            ASSERT_EQ(result.width, 512) << path.toStdString();
            ASSERT_EQ(result.height, 768);
            const QString from = firstBySize[it.key()].mid(8, 4);
            expectEdgesLikeInside(result, std::to_string(it.key()) + " frames from " + from.toStdString());
            const QString kept = QDir(hdrtest::artefactDir(QStringLiteral("batch")))
                                     .filePath(QStringLiteral("memorial_%1_frames_from_%2.tiff").arg(it.key()).arg(from));
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
    }
}

// Two runs whose results go into their own source folder, both with "PNG
// 16-Bit" chosen: the end of the first keeps the format list in its order
// and the choice, and the scan after it leaves the result out, so the
// second run merges the same three pictures and writes a 16-bit PNG again.
TEST(BatchRunWindow, ASecondRunIntoTheSourceKeepsTheFormatAndLeavesTheResultsOut)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    QTemporaryDir source;
    const QStringList pictures = writeSyntheticSeries(source.path(), 1);
    ShownBatch s(0, source.path());
    ASSERT_TRUE(s.scanned(1));
    QComboBox* formats = s.batch->m_pFormatComboBox;
    QStringList order;
    for (int i = 0; i < formats->count(); ++i)
        order << formats->itemText(i);
    const int png = formats->findText(QStringLiteral("PNG 16-Bit (*.png)"));
    ASSERT_GE(png, 0);
    QStringList written;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        if (run == 1)
        {
            s.batch->m_pSourceEdit->setText(source.path());
            ASSERT_TRUE(s.scanned(1));
        }
        // The user picks the same entry of the list both times.
        formats->setCurrentIndex(png);
        QStringList files;
        for (const CExposure* e : s.batch->m_vBatchExposures[0]->ExposureSeries()->m_vExposures)
            files << e->m_sFilePath;
        files.sort();
        EXPECT_EQ(files, pictures);
        const QStringList before = names(source.path());
        ASSERT_TRUE(s.run(source.path()));
        QStringList order2;
        for (int i = 0; i < formats->count(); ++i)
            order2 << formats->itemText(i);
        EXPECT_EQ(order2, order);
        EXPECT_EQ(formats->currentText(), QStringLiteral("PNG 16-Bit (*.png)"));
        QStringList added = names(source.path());
        for (const QString& n : before)
            added.removeAll(n);
        ASSERT_EQ(added.size(), 1) << added.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(added[0].endsWith(QStringLiteral(".png")));
        const QString result = source.filePath(added[0]);
        written << result;
        const QByteArray name = QFile::encodeName(result);
        ASSERT_EQ(FreeImage_GetFileType(name.constData(), 0), FIF_PNG) << result.toStdString();
        FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, name.constData(), 0);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(FreeImage_GetImageType(bitmap), FIT_RGB16);
        FreeImage_Unload(bitmap);
    }
    // The record outlives the window: a scan of the folder from now on
    // leaves both results out, and lists a result again once it is the
    // user's (changed since).
    QStringList all = pictures + written;
    EXPECT_EQ(HDRBatchRun::WithoutResults(all), pictures);
    ASSERT_TRUE(writeFile(written[0], "the user's own picture now"));
    EXPECT_EQ(HDRBatchRun::WithoutResults(all), pictures + QStringList{written[0]});
}
