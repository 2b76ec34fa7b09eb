// The main window's geometry and stacking commands: the pixel rectangle of a
// relative crop record; the preview's turning buttons on a generated series
// (four left turns and two mirrors or flips give back every picture and
// painted weight map); the alignment buttons on a real hand-held series; and
// stacking dark and light frames into a master frame through the window's
// slot, with the files, the name, the filters and the load question checked.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/cropdata.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/framestack.h"
#include "services/hdrstatistic.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The preview's extra buttons, in tool-bar order.
enum EExtra
{
    eMIRROR,
    eFLIP,
    eROTATE_LEFT,
    eROTATE_RIGHT,
    eALIGN_SHIFT,
    eALIGN_ROTATE,
    eALIGN_ZOOM
};

struct SSnapshot
{
    unsigned int width = 0, height = 0;
    std::vector<std::vector<uint16_t>> pictures, manualMaps;
    std::vector<uint16_t> result;
};

// Field by field, so that a failure tells which buffers differ.
::testing::AssertionResult Same(const SSnapshot& a, const SSnapshot& b)
{
    if (a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure() << "size " << a.width << "x" << a.height << " vs " << b.width << "x"
                                             << b.height;
    for (size_t k = 0; k < a.pictures.size() && k < b.pictures.size(); ++k)
    {
        if (a.pictures[k] != b.pictures[k])
            return ::testing::AssertionFailure() << "picture " << k;
        if (a.manualMaps[k] != b.manualMaps[k])
            return ::testing::AssertionFailure() << "painted weights " << k;
    }
    if (a.pictures.size() != b.pictures.size())
        return ::testing::AssertionFailure() << "exposure count";
    if (a.result != b.result)
    {
        size_t differ = 0;
        for (size_t i = 0; i < a.result.size() && i < b.result.size(); ++i)
            differ += a.result[i] != b.result[i];
        return ::testing::AssertionFailure() << "merged result (" << differ << " values differ)";
    }
    return ::testing::AssertionSuccess();
}

SSnapshot Snapshot(HDRMainWindow& w)
{
    SSnapshot s;
    CExposureSeries* series = w.ExposureSeries();
    s.width = series->m_uiWidth;
    s.height = series->m_uiHeight;
    const size_t pixels = (size_t)s.width * s.height;
    for (CExposure* e : series->m_vExposures)
    {
        s.pictures.emplace_back(e->m_pusBuffer, e->m_pusBuffer + pixels * 3);
        s.manualMaps.emplace_back(e->m_pusMWeight, e->m_pusMWeight + pixels);
    }
    int rw = 0, rh = 0;
    const unsigned short* result = w.GetActualResultBuffer(&rw, &rh);
    if (result)
        s.result.assign(result, result + (size_t)rw * rh * 3);
    return s;
}

// A command that arrives while a run goes on (the merge or post-processing
// that a load starts) waits for it: wait until every run and waiting
// command has ended, with a generous cap.
void Settle(HDRMainWindow& w)
{
    HDRCalculationRunner* runner = w.CalculationRunner();
    QElapsedTimer clock;
    clock.start();
    do
    {
        QApplication::processEvents();
        QThread::msleep(5);
    } while ((runner->IsBusy() || runner->PendingCount() > 0) && clock.elapsed() < 600000);
    QApplication::processEvents();
}

void Click(HDRMainWindow& w, EExtra button)
{
    QPushButton* b = w.ImagePreview()->ExtraButton(button);
    ASSERT_NE(b, nullptr);
    // The extras show (and work) once the user has switched them on.
    if (!w.ImagePreview()->ExtrasButton()->isChecked())
        w.ImagePreview()->ExtrasButton()->click();
    QApplication::processEvents();
    ASSERT_TRUE(w.ImagePreview()->ExtraAction(button)->isVisible());
    ASSERT_TRUE(b->isEnabled());
    b->click();
    Settle(w);
}

bool Invoke(HDRMainWindow& w, const char* slot)
{
    const bool ok = QMetaObject::invokeMethod(&w, slot);
    Settle(w);
    return ok;
}

bool Invoke(HDRMainWindow& w, const char* slot, const QStringList& files)
{
    const bool ok = QMetaObject::invokeMethod(&w, slot, Q_ARG(QStringList, files));
    Settle(w);
    return ok;
}

// The window with RAW development asked of nobody, alignment off unless the
// test turns it on.
class GeometryWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = hdrtest::makeTestWindow(dir, false);
        // After the window has read the RAW development record.
        raw.state().m_bShowAgainCheckBox = false;
        raw.state().m_bAlignmentGroupBox = false;
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        HDRDialogService::SetChoiceAnswerer(nullptr);
        HDRDialogService::SetFileAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    void Load(const QStringList& files)
    {
        w->loadExposureLatitude(files, true);
        Settle(*w);
        ASSERT_NE(w->ExposureSeries(), nullptr);
        ASSERT_GE(w->ExposureSeries()->m_vExposures.size(), files.size());
    }

    hdrtest::TempHome home;
    hdrtest::RAWDevelopmentScope raw;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> w;
};
}  // namespace

TEST(GeometryCommands, CropRectangleFromRelativeRecord)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto window = hdrtest::makeTestWindow(dir, false);
    struct SCase
    {
        unsigned int width, height;
        float left, right, top, bottom;
        int x1, x2, y1, y2, result;
    };
    const SCase cases[] = {
        {4000, 3000, 0.5f, 0.55f, 0.1f, 0.9f, 1850, 2350, 300, 2700, -9},  // widened on both sides
        {4000, 3000, 0.0f, 0.05f, 0.0f, 1.0f, 0, 500, 0, 3000, -9},        // only to the right at the left edge
        {4000, 3000, 0.98f, 1.0f, 0.0f, 1.0f, 3500, 4000, 0, 3000, -9},    // only to the left at the right edge
        {4001, 3000, 0.1f, 0.9f, 0.0f, 1.0f, 400, 3600, 0, 3000, 0},       // truncated, not rounded
        {4000, 3000, 0.2f, 0.8f, 0.45f, 0.5f, 800, 3200, 1175, 1675, -9},  // widened in height
    };
    window->SetExposureSeries(new CExposureSeries());
    for (const SCase& c : cases)
    {
        window->ExposureSeries()->m_uiWidth = c.width;
        window->ExposureSeries()->m_uiHeight = c.height;
        SCropData crop;
        crop.RectRel.Set(c.left, c.top, c.right, c.bottom);
        int x1 = -1, x2 = -1, y1 = -1, y2 = -1;
        EXPECT_EQ(window->CalcCropRectCoordsFromCropData(&crop, &x1, &x2, &y1, &y2), c.result) << c.left;
        EXPECT_EQ(x1, c.x1) << c.left;
        EXPECT_EQ(x2, c.x2) << c.left;
        EXPECT_EQ(y1, c.y1) << c.left;
        EXPECT_EQ(y2, c.y2) << c.left;
        // Outputs may be left out.
        EXPECT_EQ(window->CalcCropRectCoordsFromCropData(&crop, nullptr, nullptr, nullptr, nullptr), c.result);
    }
    // Without a record (or a series): the minimum square and -2.
    int x1 = -1, x2 = -1, y1 = -1, y2 = -1;
    EXPECT_EQ(window->CalcCropRectCoordsFromCropData(nullptr, &x1, &x2, &y1, &y2), -2);
    EXPECT_EQ(std::vector<int>({x1, x2, y1, y2}), std::vector<int>({0, 500, 0, 500}));
    delete window->ExposureSeries();
    window->SetExposureSeries(nullptr);
    SCropData crop;
    EXPECT_EQ(window->CalcCropRectCoordsFromCropData(&crop, &x1, &x2, &y1, &y2), -2);
}

TEST_F(GeometryWindow, TurningButtonsTransformEveryPictureAndMapAndComeBack)
{
    // Three exposures of one texture, 640 x 520 so that a turn shows.
    const hdrtest::Image texture = hdrtest::makeTexture(640, 520, 7);
    QStringList files;
    for (int k = 0; k < 3; ++k)
    {
        hdrtest::Image frame = texture;
        for (uint16_t& v : frame.pixels)
            v = (uint16_t)std::min(65535.0f, v * (0.35f + 0.5f * k));
        files << dir.filePath(QStringLiteral("turn_%1.tif").arg(k));
        ASSERT_TRUE(hdrtest::writeImageFile(frame, files.last()));
    }
    Load(files);
    // A painted weight that is not symmetric in any direction.
    CExposure* first = w->ExposureSeries()->m_vExposures.first();
    ASSERT_NE(first->m_pusMWeight, nullptr);
    for (int y = 10; y < 60; ++y)
        for (int x = 20; x < 200; ++x)
            first->m_pusMWeight[(size_t)y * 640 + x] = (uint16_t)(1000 + x + 3 * y);
    // The merge with the painted weights is the starting point.
    w->geometryClicked();
    Settle(*w);
    const SSnapshot start = Snapshot(*w);
    ASSERT_FALSE(start.result.empty());
    HDRStatistic& counts = *w->Statistic();
    const int lefts = counts.m_iRotateLeftClicked, mirrors = counts.m_iHMirrorClicked;

    Click(*w, eROTATE_LEFT);
    SSnapshot turned = Snapshot(*w);
    EXPECT_EQ(turned.width, 520u);
    EXPECT_EQ(turned.height, 640u);
    int rw = 0, rh = 0;
    ASSERT_NE(w->GetActualResultBuffer(&rw, &rh), nullptr);
    EXPECT_EQ(rw, 520);
    EXPECT_EQ(rh, 640);
    // Turned left: the first row's last pixel is now the first column's first.
    EXPECT_EQ(turned.pictures[1][0], start.pictures[1][(size_t)639 * 3]);
    for (int k = 0; k < 3; ++k)
        Click(*w, eROTATE_LEFT);
    EXPECT_TRUE(Same(Snapshot(*w), start));
    EXPECT_EQ(counts.m_iRotateLeftClicked, lefts + 4);

    Click(*w, eROTATE_RIGHT);
    EXPECT_EQ(w->ExposureSeries()->m_uiWidth, 520u);
    Click(*w, eROTATE_LEFT);
    EXPECT_TRUE(Same(Snapshot(*w), start));

    for (EExtra flip : {eMIRROR, eFLIP})
    {
        Click(*w, flip);
        const SSnapshot once = Snapshot(*w);
        EXPECT_EQ(once.width, 640u);
        EXPECT_FALSE(once.result == start.result) << flip;
        EXPECT_FALSE(once.manualMaps == start.manualMaps) << flip;
        Click(*w, flip);
        EXPECT_TRUE(Same(Snapshot(*w), start)) << flip;
    }
    EXPECT_EQ(counts.m_iHMirrorClicked, mirrors + 2);
}

TEST_F(GeometryWindow, TurningWithoutASeriesOnlyCounts)
{
    const int rights = w->Statistic()->m_iRotateRightClicked;
    const int flips = w->Statistic()->m_iVMirrorClicked;
    w->RotateRight();
    w->Flip();
    Settle(*w);
    EXPECT_EQ(w->ExposureSeries(), nullptr);
    EXPECT_EQ(w->Statistic()->m_iRotateRightClicked, rights + 1);
    EXPECT_EQ(w->Statistic()->m_iVMirrorClicked, flips + 1);
}

TEST_F(GeometryWindow, AlignButtonsRealignASeriesAsLoadingAlignedDoes)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    // Three neighbouring exposures of the living room, the second shifted, the
    // third turned and scaled a little, as a hand-held camera moves.
    const QStringList sources =
        hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("living_room1"))).mid(3, 3);
    ASSERT_EQ(sources.size(), 3);
    QStringList files;
    for (int k = 0; k < 3; ++k)
    {
        hdrtest::Image picture = hdrtest::readImageFile(sources[k]);
        ASSERT_GT(picture.width, 0);
        if (k == 1)
            picture = hdrtest::shifted(picture, 9, -6);
        if (k == 2)
            picture = hdrtest::rotatedZoomed(picture, 0.012f, 1.015f);
        files << dir.filePath(QStringLiteral("room_%1.tif").arg(k));
        ASSERT_TRUE(hdrtest::writeImageFile(picture, files.last()));
    }

    // Loaded with the shift correction alone.
    raw.state().m_bAlignmentGroupBox = true;
    raw.state().m_bAlignmentDisplacementCheckBox = true;
    raw.state().m_bAlignmentRotateCheckBox = raw.state().m_bAlignmentZoomCheckBox = false;
    raw.state().m_bAlignmentAutoCropCheckBox = raw.state().m_bAlignmentAlignGeneticCheckBox = false;
    Load(files);
    const SSnapshot aligned = Snapshot(*w);

    // Loaded unaligned, then shifted from the preview's button.
    raw.state().m_bAlignmentGroupBox = false;
    Load(files);
    const SSnapshot unaligned = Snapshot(*w);
    EXPECT_FALSE(unaligned.result == aligned.result);
    const int shifts = w->Statistic()->m_iAlignScrollClicked;
    Click(*w, eALIGN_SHIFT);
    EXPECT_EQ(w->Statistic()->m_iAlignScrollClicked, shifts + 1);
    EXPECT_TRUE(Same(Snapshot(*w), aligned));

    // The turn and zoom searches move the turned picture further.
    for (EExtra button : {eALIGN_ROTATE, eALIGN_ZOOM})
    {
        const SSnapshot before = Snapshot(*w);
        Click(*w, button);
        EXPECT_FALSE(Snapshot(*w).result == before.result) << button;
    }
}

TEST(FrameStacking, NamesBatchesAndBrightness)
{
    using namespace FrameStack;
    EXPECT_EQ(MasterName(QStringLiteral("C:\\Bilder\\IMG_0001.CR2"), 20, eDARKFRAMES),
              QStringLiteral("IMG_0001_plus_19_Masterdark"));
    EXPECT_EQ(MasterName(QStringLiteral("/fotos/nacht.v2/IMG_0001.tif"), 20, eLIGHTFRAMES),
              QStringLiteral("IMG_0001_plus_19_Masterlight"));
    EXPECT_EQ(MasterName(QStringLiteral("/fotos/flat"), 1, eFLATFRAMES), QStringLiteral("flat_plus_0_Masterflat"));

    EXPECT_EQ(BatchSize(10, 4), 8);  // 8 + 2
    EXPECT_EQ(BatchSize(8, 4), 4);
    EXPECT_EQ(BatchSize(3, 0), 2);
    EXPECT_EQ(BatchSize(2, 0), 1);

    EXPECT_NEAR(BrightnessTarget(0.6f, 0.5f), 0.8342f, 5e-4f);
    EXPECT_NEAR(BrightnessTarget(0.45f, 0.5f), 0.2040f, 5e-4f);
    EXPECT_FLOAT_EQ(BrightnessTarget(0.3f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(BrightnessTarget(0.0f, 1.0f), 0.01f);
    EXPECT_FLOAT_EQ(BrightnessTarget(1.0f, 0.0f), 1.0f);
}

TEST_F(GeometryWindow, DarkFramesAreAveragedSavedAndLoadedBack)
{
    // 20 frames of one size (65535, 65535, 65534, ...), one of another size
    // and one unreadable file, which are passed over.
    QStringList files;
    for (int k = 0; k < 20; ++k)
    {
        const uint16_t v = (k % 3 == 2) ? 65534 : 65535;
        files << dir.filePath(QStringLiteral("IMG_%1.tif").arg(k + 1, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::makeConstant(520, 510, v, v, v), files.last()));
    }
    files << dir.filePath(QStringLiteral("IMG_0099.tif"));
    ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::makeConstant(600, 510, 0, 0, 0), files.last()));
    files << dir.filePath(QStringLiteral("IMG_0100.tif"));
    {
        QFile broken(files.last());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("II*\0not a picture");
    }

    QStringList choices;
    HDRDialogService::SetChoiceAnswerer([&](const HDRDialogService::SChoiceRequest& r) {
        choices = r.choices;
        return 1;  // dark frames
    });
    QString proposal, filters, preselected;
    const QString target = dir.filePath(QStringLiteral("master.tiff"));
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        proposal = r.directory;
        filters = r.filter;
        preselected = r.selectedFilter;
        return QStringList{target};
    });
    QStringList questions;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        questions << r.text;
        return true;
    });
    QStringList reversed = files;
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_TRUE(Invoke(*w, "loadAndStackImages", reversed));

    EXPECT_EQ(choices, QStringList({"Lightframes", "Darkframes", "Flatframes"}));
    EXPECT_TRUE(proposal.endsWith(QStringLiteral("/IMG_0001_plus_19_Masterdark"))) << proposal.toStdString();
    EXPECT_EQ(filters, HDRMainWindow::StackSaveFilter());
    EXPECT_EQ(preselected, QStringLiteral("TIFF 16-Bit (*.tiff)"));
    const hdrtest::Image master = hdrtest::readImageFile(target);
    ASSERT_EQ(master.width, 520);
    ASSERT_EQ(master.height, 510);
    // (14 x 65535 + 6 x 65534) / 20 = 65534.7, truncated.
    for (uint16_t v : master.pixels)
        ASSERT_EQ(v, 65534);
    EXPECT_EQ(questions, QStringList({"Wollen Sie das gestapelte Ergebnisbild einladen?"}));
    ASSERT_NE(w->ExposureSeries(), nullptr);
    EXPECT_EQ(w->ExposureSeries()->m_uiWidth, 520u);
    EXPECT_EQ(w->ExposureSeries()->m_uiHeight, 510u);
}

TEST_F(GeometryWindow, LightFramesAreAlignedOntoTheFirstAndCancellingKeepsTheSeries)
{
    const hdrtest::Image texture = hdrtest::makeTexture(640, 520, 3);
    QStringList files;
    const int shifts[][2] = {{0, 0}, {6, -4}, {-5, 7}, {3, 5}};
    for (int k = 0; k < 4; ++k)
    {
        files << dir.filePath(QStringLiteral("light_%1.tif").arg(k));
        ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::shifted(texture, shifts[k][0], shifts[k][1]), files.last()));
    }
    Load(files.mid(0, 2));
    CExposureSeries* series = w->ExposureSeries();

    // Cancelling the question or the save dialog changes nothing.
    int answer = -1;
    HDRDialogService::SetChoiceAnswerer([&](const HDRDialogService::SChoiceRequest&) { return answer; });
    QStringList saved;
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        return r.kind == HDRDialogService::EFileKind::SaveFile ? saved : QStringList();
    });
    int asked = 0;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        asked += r.text == QStringLiteral("Wollen Sie das gestapelte Ergebnisbild einladen?");
        return false;
    });
    ASSERT_TRUE(Invoke(*w, "loadAndStackImages", files));
    EXPECT_EQ(w->ExposureSeries(), series);
    answer = 0;  // light frames, but no files chosen
    ASSERT_TRUE(Invoke(*w, "loadAndStackImages"));
    EXPECT_EQ(w->ExposureSeries(), series);
    EXPECT_EQ(asked, 0);

    // Stacked as light frames and as dark frames (not aligned).
    const QString light = dir.filePath(QStringLiteral("light.tiff")), dark = dir.filePath(QStringLiteral("dark.tiff"));
    saved = {light};
    ASSERT_TRUE(Invoke(*w, "loadAndStackImages", files));
    answer = 1;
    saved = {dark};
    ASSERT_TRUE(Invoke(*w, "loadAndStackImages", files));
    EXPECT_EQ(asked, 2);  // the load questions, both answered no

    auto error = [&](const QString& path) {
        const hdrtest::Image m = hdrtest::readImageFile(path);
        EXPECT_EQ(m.width, 640);
        double sum = 0.0;
        int count = 0;
        for (int y = 40; y < m.height - 40; ++y)
            for (int x = 40; x < m.width - 40; ++x, ++count)
                sum += std::abs(double(m.at(x, y, 1)) - double(texture.at(x, y, 1)));
        return count ? sum / count : 1e9;
    };
    const double alignedError = error(light), unalignedError = error(dark);
    EXPECT_LT(alignedError, unalignedError * 0.5) << alignedError << " vs " << unalignedError;
}
