// Weight-map painting in the real main window (offscreen): the paint actions
// and their invariants, the brush handed to the preview, a stroke drawn with
// the mouse on the preview over a moving figure of a real three-exposure
// series (the figure is gone from the merge afterwards, and nothing outside
// the stroke changes), the whole-series commands' question, and saving while
// painting. The merged pictures are kept in
// <temp>/hdrtessaly-tests/weightpainting/ for a person to look at.
#include "mainwindow/hdrmainwindow.h"

#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/weightmapstroke.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned short> pixels;
    unsigned short at(int x, int y, int c) const { return pixels[((size_t)y * width + x) * 3 + c]; }
};

Picture merged(HDRMainWindow& w)
{
    Picture p;
    const unsigned short* b = w.GetActualHDRBuffer(&p.width, &p.height);
    if (b && p.width > 0 && p.height > 0)
        p.pixels.assign(b, b + (size_t)p.width * p.height * 3);
    return p;
}

// Mean absolute channel difference inside r.
double meanDifference(const Picture& a, const Picture& b, const QRect& r)
{
    double sum = 0.0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            for (int c = 0; c < 3; ++c, ++n)
                sum += std::abs((int)a.at(x, y, c) - (int)b.at(x, y, c));
    return n ? sum / n : 0.0;
}

void savePng(const Picture& p, const QString& name)
{
    QImage img(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            img.setPixel(x, y, qRgb(p.at(x, y, 0) >> 8, p.at(x, y, 1) >> 8, p.at(x, y, 2) >> 8));
    img.save(QDir(hdrtest::artefactDir(QStringLiteral("weightpainting"))).filePath(name));
}

void mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// A "pedestrian": a dark coat and a lighter head in the exposure's working
// and full pictures, inside the working rectangle r.
void paintFigure(CExposure* e, const QRect& r, float q)
{
    auto fill = [](unsigned short* buffer, int width, const QRect& area, unsigned short rgb[3]) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                std::memcpy(buffer + ((size_t)y * width + x) * 3, rgb, 6);
    };
    unsigned short coat[3] = {9000, 4000, 30000}, head[3] = {52000, 40000, 33000};
    const QRect headArea(r.left() + r.width() / 3, r.top(), r.width() / 3, r.height() / 5);
    const QRect coatArea(r.left(), r.top() + r.height() / 5, r.width(), r.height() - r.height() / 5);
    fill(e->m_pusBufferPrev, (int)e->m_uiWidthPrev, coatArea, coat);
    fill(e->m_pusBufferPrev, (int)e->m_uiWidthPrev, headArea, head);
    auto full = [q](const QRect& a) {
        return QRect(QPoint((int)(a.left() / q), (int)(a.top() / q)), QPoint((int)(a.right() / q), (int)(a.bottom() / q)));
    };
    fill(e->m_pusBuffer, (int)e->m_uiWidth, full(coatArea), coat);
    fill(e->m_pusBuffer, (int)e->m_uiWidth, full(headArea), head);
}

class WeightPaintingWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = hdrtest::sharedSeriesDir(QStringLiteral("living_room1"));
        if (folder.isEmpty())
        {
            GTEST_SKIP() << "the shared sample series is absent";
        }
        w = hdrtest::makeTestWindow(dir, true);
        // The RAW development dialog (which the window has just read) is not shown before the load.
        raw.state().m_bShowAgainCheckBox = false;
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        // Three neighbouring exposures of the middle of the series.
        QStringList files = hdrtest::seriesImageFiles(folder);
        ASSERT_GE(files.size(), 6);
        files = files.mid(files.size() / 2 - 1, 3);
        w->loadExposureLatitude(files, true);
        QApplication::processEvents();
        ASSERT_NE(w->ExposureSeries(), nullptr);
        ASSERT_EQ(w->ExposureSeries()->m_vExposures.size(), 3);
        ASSERT_TRUE(w->Actions().editWeightMapsAct->isEnabled());
    }
    void TearDown() override
    {
        w.reset();
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRMainWindow::SetShortcutsIniPath(QString());
    }

    hdrtest::TempHome home;
    hdrtest::RAWDevelopmentScope raw;
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<HDRMainWindow> w;
};
}  // namespace

TEST_F(WeightPaintingWindow, ModeActionsAndBrushInvariants)
{
    HDRMainWindow& m = *w;
    EXPECT_FALSE(m.Actions().toolBarPaint->isVisibleTo(&m));
    m.Actions().editWeightMapsAct->trigger();
    ASSERT_TRUE(m.Actions().editWeightMapsAct->isChecked());
    EXPECT_TRUE(m.Actions().toolBarPaint->isVisibleTo(&m));
    // Green on the master, red and blue on its neighbours; red is chosen first.
    EXPECT_EQ(m.ExposureSeriesDock()->GetExposureByWeightColor(1), m.ExposureSeries()->m_pMaster);
    // A colour is offered exactly when an exposure carries it; the first of
    // red, green, blue that exists is chosen.
    QAction* const colours[] = {m.Actions().paintColorRedAct, m.Actions().paintColorGreenAct, m.Actions().paintColorBlueAct};
    QAction* first = nullptr;
    for (int c = 0; c < 3; ++c)
    {
        const bool exists = m.ExposureSeriesDock()->GetExposureByWeightColor(c) != nullptr;
        EXPECT_EQ(colours[c]->isEnabled(), exists);
        if (exists && !first)
            first = colours[c];
    }
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(m.Actions().paintStampAct->isEnabled());
    EXPECT_TRUE(m.Actions().paintBrushAct->isEnabled());
    EXPECT_TRUE(m.Actions().paintSizeMediumAct->isChecked());

    // A colour cannot be unchecked; another colour takes the check.
    first->trigger();
    EXPECT_TRUE(first->isChecked());
    QAction* other = first == m.Actions().paintColorGreenAct ? m.Actions().paintColorBlueAct : m.Actions().paintColorGreenAct;
    ASSERT_TRUE(other->isEnabled());
    other->trigger();
    EXPECT_TRUE(other->isChecked());
    EXPECT_FALSE(first->isChecked());

    // Brush with stamp, then erase: the stamp is unchecked and disabled;
    // brush again enables it but leaves it unchecked.
    HDRImageLabel* label = m.ImagePreview()->PreviewLabel();
    m.Actions().paintBrushAct->trigger();
    EXPECT_TRUE(m.Actions().paintStampAct->isEnabled());
    m.Actions().paintStampAct->trigger();
    EXPECT_TRUE(m.Actions().paintStampAct->isChecked());
    EXPECT_TRUE(label->IsPaintMode());
    m.ImagePreview()->BrushSlider()->SetValueF(1.0f);
    m.ImagePreview()->BrushOpacitySlider()->SetValueF(0.0f);
    m.brushSliderUpdated();
    EXPECT_FLOAT_EQ(label->BrushSize(), WeightBrushSize(m.ImagePreview()->GetBrushSliderValue()));
    EXPECT_FLOAT_EQ(label->BrushSize(), 4.0f);
    EXPECT_FLOAT_EQ(label->BrushOpacity(), 0.1f);
    m.Actions().paintEraseAct->trigger();
    EXPECT_FALSE(m.Actions().paintBrushAct->isChecked());
    EXPECT_FALSE(m.Actions().paintStampAct->isChecked());
    EXPECT_FALSE(m.Actions().paintStampAct->isEnabled());
    m.Actions().paintFlatAct->trigger();
    EXPECT_FALSE(m.Actions().paintEraseAct->isChecked());
    EXPECT_TRUE(m.Actions().paintStampAct->isEnabled());
    EXPECT_FALSE(m.Actions().paintStampAct->isChecked());
    // Switching the tool off ends paint mode in the preview, not painting.
    m.Actions().paintFlatAct->trigger();
    EXPECT_FALSE(label->IsPaintMode());
    EXPECT_TRUE(m.Actions().editWeightMapsAct->isChecked());
    EXPECT_FALSE(m.Actions().paintStampAct->isEnabled());

    // The size buttons keep the slider inside its range and step by three.
    HDRSlider* size = m.ImagePreview()->BrushSlider();
    m.Actions().paintSizePlusAct->trigger();
    EXPECT_EQ(size->GetValueInt(), size->maximum());
    size->SetValueInt(50);
    m.Actions().paintSizeMinusAct->trigger();
    EXPECT_EQ(size->GetValueInt(), 47);
    size->SetValueInt(size->minimum());
    m.Actions().paintSizeMinusAct->trigger();
    EXPECT_EQ(size->GetValueInt(), size->minimum());
    m.Actions().paintSizeLargeAct->trigger();
    EXPECT_TRUE(m.Actions().paintSizeLargeAct->isChecked());
    EXPECT_FALSE(m.Actions().paintSizeMediumAct->isChecked());
    m.Actions().paintSizeLargeAct->trigger();
    EXPECT_TRUE(m.Actions().paintSizeLargeAct->isChecked());

    // Hiding the tool bar by code keeps the mode; leaving clears the colours.
    m.Actions().toolBarPaint->hide();
    EXPECT_TRUE(m.Actions().editWeightMapsAct->isChecked());
    m.Actions().toolBarPaint->show();
    EXPECT_TRUE(m.Actions().toolBarPaint->isVisibleTo(&m));
    m.Actions().editWeightMapsAct->trigger();
    EXPECT_FALSE(m.Actions().editWeightMapsAct->isChecked());
    EXPECT_FALSE(m.Actions().toolBarPaint->isVisibleTo(&m));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(m.ExposureSeriesDock()->GetExposureByWeightColor(c), nullptr);
    EXPECT_FALSE(label->IsPaintMode());
}

TEST_F(WeightPaintingWindow, StrokeOverAMovingFigureRemovesItFromTheMerge)
{
    HDRMainWindow& m = *w;
    CExposureSeries* series = m.ExposureSeries();
    const Picture clean = merged(m);
    ASSERT_FALSE(clean.pixels.empty());
    const float q = RV_UI_GetPreviewScalingFactor();

    m.Actions().editWeightMapsAct->trigger();
    CExposure* master = m.ExposureSeriesDock()->GetExposureByWeightColor(1);
    // A neighbour of the master (red before it, else blue after it).
    CExposure* walker = m.ExposureSeriesDock()->GetExposureByWeightColor(0);
    if (!walker)
        walker = m.ExposureSeriesDock()->GetExposureByWeightColor(2);
    ASSERT_NE(master, nullptr);
    ASSERT_NE(walker, nullptr);
    // The figure walked through one exposure only, where the master records
    // the scene (where it is clipped, the merge takes the other exposures
    // whatever the weights say).
    QRect figure;
    const QSize figureSize(clean.width / 16, clean.height / 4);
    for (int y = clean.height / 8; y + figureSize.height() * 3 / 2 < clean.height && figure.isNull(); y += 16)
        for (int x = clean.width / 8; x + figureSize.width() * 3 / 2 < clean.width && figure.isNull(); x += 16)
        {
            const QRect around = QRect(QPoint(x, y), figureSize * 3 / 2);
            bool recorded = true;
            for (int v = around.top(); v <= around.bottom() && recorded; ++v)
                for (int u = around.left(); u <= around.right() && recorded; ++u)
                    for (int c = 0; c < 3; ++c)
                        recorded = recorded && master->m_pusBufferPrev[((size_t)v * master->m_uiWidthPrev + u) * 3 + c] < 60000;
            if (recorded)
                figure = QRect(around.topLeft() + QPoint(figureSize.width() / 4, figureSize.height() / 4), figureSize);
        }
    ASSERT_FALSE(figure.isNull());
    const std::vector<unsigned short> walkerFull(walker->m_pusBuffer,
                                                 walker->m_pusBuffer + (size_t)walker->m_uiWidth * walker->m_uiHeight * 3);
    const std::vector<unsigned short> walkerPrev(
        walker->m_pusBufferPrev, walker->m_pusBufferPrev + (size_t)walker->m_uiWidthPrev * walker->m_uiHeightPrev * 3);
    paintFigure(walker, figure, q);
    m.UpdateHDRForced(true);
    const Picture ghost = merged(m);
    savePng(ghost, QStringLiteral("ghost_before.png"));
    const double ghostVisible = meanDifference(ghost, clean, figure);
    EXPECT_GT(ghostVisible, 1500.0) << "the figure shows in the merge";

    // Green (the master) with the brush and the stamp, zigzag over the figure
    // with the mouse on the preview's picture.
    m.Actions().paintColorGreenAct->trigger();
    m.Actions().paintBrushAct->trigger();
    m.Actions().paintStampAct->trigger();
    m.ImagePreview()->BrushSlider()->SetValueF(0.25f);
    m.ImagePreview()->BrushOpacitySlider()->SetValueF(1.0f);
    m.brushOpacitySliderUpdated();
    HDRImageLabel* label = m.ImagePreview()->PreviewLabel();
    ASSERT_TRUE(label->IsPaintMode());
    const float k = WeightStrokeZoom(m.ImagePreview()->ZoomSlider()->GetValueF(), RV_UI_GetImageSizeMode());
    const float radius = label->BrushSize() > 0 ? (float)std::max(series->m_uiWidth, series->m_uiHeight) * 0.1f * 0.5f *
                                                      label->BrushSize() * 0.5f * q
                                                : 0.0f;  // in working pixels
    ASSERT_GT(radius, 3.0f);
    auto labelPoint = [&](float x, float y) { return QPoint((int)std::lround(x * k), (int)std::lround(y * k)); };
    // Over the figure and a little around it, as a person paints it out.
    const int margin = (int)(radius * 0.5f);
    const QRect area = figure.adjusted(-margin, -margin, margin, margin);
    for (int pass = 0; pass < 6; ++pass)
    {
        mouse(label, QEvent::MouseButtonPress, labelPoint(area.left(), area.top()), Qt::LeftButton);
        for (float y = area.top(); y <= area.bottom(); y += radius * 0.5f)
            for (float x : {(float)area.left(), (float)area.center().x(), (float)area.right()})
                mouse(label, QEvent::MouseMove, labelPoint(x, y), Qt::LeftButton);
        mouse(label, QEvent::MouseButtonRelease, labelPoint(area.right(), area.bottom()), Qt::NoButton);
        QApplication::processEvents();
    }
    const Picture painted = merged(m);
    savePng(painted, QStringLiteral("ghost_painted.png"));
    m.grab().save(QDir(hdrtest::artefactDir(QStringLiteral("weightpainting"))).filePath(QStringLiteral("window.png")));

    // The same weights over the exposure without the figure.
    std::memcpy(walker->m_pusBuffer, walkerFull.data(), walkerFull.size() * 2);
    std::memcpy(walker->m_pusBufferPrev, walkerPrev.data(), walkerPrev.size() * 2);
    m.UpdateHDRForced(true);
    const Picture cleanPainted = merged(m);
    savePng(cleanPainted, QStringLiteral("clean_painted.png"));
    const double ghostLeft = meanDifference(painted, cleanPainted, figure);
    EXPECT_LT(ghostLeft, ghostVisible / 20.0) << "the figure is gone under the stroke";
    // A close look at the painted place.
    const QRect look = area.adjusted(-(int)radius - 4, -(int)radius - 4, (int)radius + 4, (int)radius + 4).intersected(QRect(0, 0, ghost.width, ghost.height));
    QImage closeUp = QImage(QDir(hdrtest::artefactDir(QStringLiteral("weightpainting"))).filePath(QStringLiteral("ghost_painted.png")))
                         .copy(look);
    closeUp.scaled(look.size() * 3).save(
        QDir(hdrtest::artefactDir(QStringLiteral("weightpainting"))).filePath(QStringLiteral("closeup_painted.png")));
    QImage(QDir(hdrtest::artefactDir(QStringLiteral("weightpainting"))).filePath(QStringLiteral("ghost_before.png")))
        .copy(look)
        .scaled(look.size() * 3)
        .save(QDir(hdrtest::artefactDir(QStringLiteral("weightpainting"))).filePath(QStringLiteral("closeup_before.png")));

    // Pixels away from the stroke are those of the merge before it. The
    // automatic black and white point after the merge is read from the whole
    // picture, so what the stroke changes may move it, and every pixel with
    // it, by a few steps in 65535; a step the eye could see is a change.
    const QRect reach = area.adjusted(-(int)radius - 4, -(int)radius - 4, (int)radius + 4, (int)radius + 4);
    int changedOutside = 0, changedInside = 0;
    const auto apart = [&](int x, int y, int c) { return std::abs((int)ghost.at(x, y, c) - (int)painted.at(x, y, c)) > 16; };
    for (int y = 0; y < ghost.height; ++y)
        for (int x = 0; x < ghost.width; ++x)
        {
            const bool differs = apart(x, y, 0) || apart(x, y, 1) || apart(x, y, 2);
            (reach.contains(x, y) ? changedInside : changedOutside) += differs ? 1 : 0;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, figure.width() * figure.height() / 2);

    // "Nein" to clearing every weight leaves the maps and unchecks the command.
    const size_t mapSize = (size_t)master->m_uiWidth * master->m_uiHeight;
    const std::vector<unsigned short> mapBefore(master->m_pusMWeight, master->m_pusMWeight + mapSize);
    int asked = 0;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        ++asked;
        EXPECT_EQ(r.title, QStringLiteral("Weightmaps löschen"));
        return false;
    });
    m.OptionsWindow()->m_pSafetyQueriesCheckBox->setChecked(true);
    m.Actions().paintFullEraseAct->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m.Actions().paintFullEraseAct->isChecked());
    EXPECT_TRUE(std::equal(mapBefore.begin(), mapBefore.end(), master->m_pusMWeight));
    // "Ja" clears them, and the merge is the clean one again.
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return true; });
    m.Actions().paintFullEraseAct->trigger();
    EXPECT_FALSE(m.Actions().paintFullEraseAct->isChecked());
    EXPECT_TRUE(std::all_of(master->m_pusMWeight, master->m_pusMWeight + mapSize, [](unsigned short v) { return v == 0; }));
    EXPECT_LT(meanDifference(merged(m), clean, figure), 1.0);

    // Saving while painting ends painting first.
    ASSERT_TRUE(m.Actions().editWeightMapsAct->isChecked());
    const QString path = dir.filePath(QStringLiteral("result.png"));
    m.saveResultImage(path, false);
    EXPECT_FALSE(m.Actions().editWeightMapsAct->isChecked());
    EXPECT_FALSE(m.Actions().toolBarPaint->isVisibleTo(&m));
    EXPECT_TRUE(QFile::exists(path));
}
