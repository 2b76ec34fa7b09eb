// What the preview's picture label draws over the picture and the controls
// of weight painting: the brush-type box, strokes and their on-screen dabs,
// the brush's size on screen, the panorama twins, the navigator, the film
// strip, the preview-generation texts and the pipette's magnifier.
#include "tests/views/previewtest.h"
#include "engine/core/RV_settings.h"
#include "services/options.h"
#include "tests/support/seriesfixture.h"
#include "views/hdrimagepreview.h"
#include "views/hdrimagepreviewhost.h"
#include "widgets/hdricons.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace
{
class StrokeHost : public QWidget, public IImagePreviewHost
{
public:
    void weightDrawEnded(QVarLengthArray<QPoint> points, f32 radius, f32 opacity) override
    {
        strokes.push_back(points);
        strokeRadius = radius;
        strokeOpacity = opacity;
    }
    // Like the main window, the host shows the current series.
    CExposureSeries* PreviewSeries() const override { return g_pExposureSeries; }
    std::vector<QVarLengthArray<QPoint>> strokes;
    float strokeRadius = 0.0f;
    float strokeOpacity = 0.0f;
};

// Restores the engine and option settings the overlays read.
class SettingsScope
{
public:
    SettingsScope()
        : m_preview(COptions::getInstance()->m_bPreviewMode), m_anim(RV_UI_GetAnimMode()),
          m_generation(RV_UI_GetShowPreviewGenerationMode()), m_progress(RV_UI_GetPreviewGenerationProgress()),
          m_panorama(RV_UI_GetPainterPanoramaMode()), m_brushType(RV_UI_GetBrushTypeMode()),
          m_sizeMode(RV_UI_GetImageSizeMode()), m_scaling(RV_UI_GetPreviewScalingFactor()),
          m_picking(HDRPositionPicker::s_ePickingMode)
    {
    }
    ~SettingsScope()
    {
        COptions::getInstance()->m_bPreviewMode = m_preview;
        RV_UI_SetAnimMode(m_anim);
        RV_UI_SetShowPreviewGenerationMode(m_generation);
        RV_UI_SetPreviewGenerationProgress(m_progress);
        RV_UI_SetPainterPanoramaMode(m_panorama);
        RV_UI_SetBrushTypeMode(m_brushType);
        RV_UI_SetImageSizeMode(m_sizeMode);
        RV_UI_SetPreviewScalingFactor(m_scaling);
        HDRPositionPicker::s_ePickingMode = m_picking;
        while (QApplication::overrideCursor() != nullptr)
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_preview;
    unsigned int m_anim;
    unsigned int m_generation;
    float m_progress;
    unsigned int m_panorama;
    int m_brushType;
    int m_sizeMode;
    float m_scaling;
    int m_picking;
};

void sendWheel(QWidget* w, QPoint pos, Qt::MouseButtons buttons)
{
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, 120), buttons, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        COptions::getInstance()->m_bPreviewMode = false;
        RV_UI_SetImageSizeMode(1);
        HDRIcons::InitTheme();
        host = std::make_unique<StrokeHost>();
        preview = new HDRImagePreview(host.get(), new QToolBar(host.get()), new QToolBar(host.get()), nullptr);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(preview);
    }
    // Shows the window so that the view (the scroll area) is w x h.
    void showView(int w, int h)
    {
        host->resize(w, h + 30);
        host->show();
        QApplication::processEvents();
        const QSize view = preview->GetViewSize();
        host->resize(host->width() + w - view.width(), host->height() + h - view.height());
        QApplication::processEvents();
        ASSERT_EQ(preview->GetViewSize(), QSize(w, h));
    }
    void setZoom(int z)
    {
        preview->ZoomSlider()->SetValueInt(z);
        preview->sliderValueUpdated();
    }
    HDRImageLabel* label() const { return preview->PreviewLabel(); }
    // The label painted into an image of the rectangle r (label pixels).
    QImage render(const QRect& r) const
    {
        QImage image(r.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        label()->render(&image, QPoint(), QRegion(r));
        return image;
    }
    QImage render() const { return render(label()->rect()); }

    SettingsScope settings;
    std::unique_ptr<StrokeHost> host;
    HDRImagePreview* preview = nullptr;
};

// --- weight painting ----------------------------------------------------------------

TEST_F(OverlayTest, BrushBoxListsTheShapesInTheEnginesOrder)
{
    QComboBox* box = preview->BrushTypeBox();
    const int types[] = {0, 1, 3, 4, 5, 8, 9, -1, 2, 6, 7};
    const char* names[] = {"Kreis", "Quadrat", "Raute", "Rechteck", "Rechteck", "Stab",
                           "Stab",  "",        "Quadrat", "Dreieck", "Dreieck"};
    ASSERT_EQ(box->count(), 11);
    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE(i);
        if (types[i] < 0)
        {
            EXPECT_FALSE(box->itemData(i).isValid());  // the separator
            continue;
        }
        EXPECT_EQ(box->itemData(i).toInt(), types[i]);
        EXPECT_EQ(box->itemText(i), QStringLiteral(" ") + QString::fromUtf8(names[i]));
        EXPECT_FALSE(box->itemIcon(i).isNull());
        box->setCurrentIndex(i);
        EXPECT_EQ(RV_UI_GetBrushTypeMode(), types[i]);
    }
}

TEST_F(OverlayTest, AStrokeHandsOnEveryPointButDrawsOnlySpacedDabs)
{
    hdrtest::TestSeries series(4000, 3000);
    preview->SetPixmap(filled(400, 300));
    preview->EnablePaintMode(true, QCursor(), 0.5f, 0.7f, 0, 255, 0);
    const QPoint path[] = {{10, 10}, {11, 11}, {12, 30}, {14, 31}, {40, 31}, {41, 10}};
    sendMouse(label(), QEvent::MouseButtonPress, path[0], Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i < 6; ++i)
        sendMouse(label(), QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton);
    // A move without the left button adds nothing.
    sendMouse(label(), QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(label()->StrokeSize(), 6);
    sendMouse(label(), QEvent::MouseButtonRelease, path[5], Qt::LeftButton, Qt::NoButton);

    ASSERT_EQ(host->strokes.size(), 1u);
    ASSERT_EQ(host->strokes[0].size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(host->strokes[0][i], path[i]);
    EXPECT_FLOAT_EQ(host->strokeRadius, 4000.0f * 0.05f * 0.5f);
    EXPECT_FLOAT_EQ(host->strokeOpacity, 0.7f);
    EXPECT_EQ(label()->StrokeSize(), 0);

    // On screen a point within 3 pixels in both directions of the last drawn
    // one is left out; the first point is always drawn.
    struct
    {
        std::vector<QPoint> points;
        std::vector<QPoint> drawn;
    } cases[] = {
        {{{10, 10}, {11, 11}, {12, 30}, {14, 31}, {40, 31}, {41, 10}}, {{10, 10}, {12, 30}, {40, 31}, {41, 10}}},
        {{{-8, -8}, {0, 0}}, {{0, 0}}},                              // (-8, -8) is near (-10, -10)
        {{{5, 5}, {7, 7}, {6, 4}, {8, 5}}, {{5, 5}, {8, 5}}},       // compared with the last drawn, not the last given
        {{{5, 5}, {8, 6}, {8, 9}}, {{5, 5}, {8, 6}, {8, 9}}},       // 3 apart in one direction is enough
    };
    for (const auto& c : cases)
    {
        const QVector<QPoint> drawn = HDRImageLabel::StrokeDabCentres(c.points.data(), int(c.points.size()));
        EXPECT_EQ(std::vector<QPoint>(drawn.begin(), drawn.end()), c.drawn);
    }
}

TEST_F(OverlayTest, TheWheelZoomsInPaintModeOnlyWithoutAHeldButton)
{
    preview->SetPixmap(filled(400, 300));
    preview->EnablePaintMode(true, QCursor(), 1.0f, 1.0f, 255, 0, 0);
    sendWheel(label(), QPoint(20, 20), Qt::LeftButton);
    EXPECT_EQ(preview->GetZoomValue(), 100);
    sendWheel(label(), QPoint(20, 20), Qt::NoButton);
    EXPECT_EQ(preview->GetZoomValue(), 110);
}

TEST_F(OverlayTest, BrushOnScreenFollowsZoomPreviewScalingAndSizeMode)
{
    hdrtest::TestSeries series(4000, 3000);
    preview->SetPixmap(filled(400, 300));
    preview->EnablePaintMode(true, QCursor(), 0.5f, 1.0f, 255, 0, 0);
    // 100 %: one label pixel per pixmap pixel, r0 = 200.
    EXPECT_FLOAT_EQ(label()->BrushSide(), 100.0f);
    setZoom(200);
    EXPECT_FLOAT_EQ(label()->BrushSide(), 200.0f);
    setZoom(100);
    COptions::getInstance()->m_bPreviewMode = true;
    RV_UI_SetPreviewScalingFactor(0.25f);
    EXPECT_FLOAT_EQ(label()->BrushSide(), 25.0f);
    COptions::getInstance()->m_bPreviewMode = false;
    RV_UI_SetImageSizeMode(2);
    EXPECT_FLOAT_EQ(label()->BrushSide(), 50.0f);
}

TEST_F(OverlayTest, PanoramaModeShowsADabNearTheLeftEdgeAlsoNearTheRightEdge)
{
    hdrtest::TestSeries series(4000, 3000);
    const QColor grey(90, 120, 150);
    preview->SetPixmap(filled(400, 300, grey));
    preview->EnablePaintMode(true, QCursor(), 0.2f, 2.0f, 255, 0, 0);  // a 40-pixel brush
    sendMouse(label(), QEvent::MouseButtonPress, QPoint(5, 150), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(label()->StrokeSize(), 1);

    for (unsigned int panorama : {0u, 1u})
    {
        SCOPED_TRACE(panorama);
        RV_UI_SetPainterPanoramaMode(panorama);
        const QImage image = render();
        EXPECT_GT(qRed(image.pixel(5, 150)), grey.red() + 15);            // the dab itself
        EXPECT_EQ(qRed(image.pixel(200, 150)), grey.red());               // far from both
        if (panorama == 1)
        {
            EXPECT_GT(qRed(image.pixel(396, 150)), grey.red() + 8);      // its twin
        }
        else
        {
            EXPECT_EQ(qRed(image.pixel(396, 150)), grey.red());
        }
    }
    sendMouse(label(), QEvent::MouseButtonRelease, QPoint(5, 150), Qt::LeftButton, Qt::NoButton);
    // Outside paint mode nothing is drawn over the picture.
    preview->EnablePaintMode(false, QCursor(), 1.0f, 1.0f, 0, 0, 0);
    EXPECT_EQ(render().pixel(5, 150), grey.rgb());
}

// --- navigator -------------------------------------------------------------------------

TEST_F(OverlayTest, NavigatorShowsOnlyWhileALargerPictureIsDragged)
{
    showView(1000, 600);
    const QColor grey(200, 200, 200);
    preview->SetPixmap(filled(4000, 3000, grey));
    ASSERT_EQ(label()->size(), QSize(4000, 3000));
    QWidget* viewport = preview->ScrollArea()->viewport();
    EXPECT_TRUE(label()->NavigatorRect().isEmpty());  // not dragged

    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(500, 300), Qt::LeftButton, Qt::LeftButton);
    const QRect nav = label()->NavigatorRect();
    // The box 350 x 210 narrowed to the picture's 4 : 3, 20 pixels from the
    // visible area's left and bottom edges.
    EXPECT_EQ(nav.size(), QSize(280, 210));
    const int hs = preview->ScrollArea()->horizontalScrollBar()->value();
    const int vs = preview->ScrollArea()->verticalScrollBar()->value();
    EXPECT_EQ(nav.topLeft(), QPoint(20 + hs, 600 - 210 - 20 + vs));

    // Veiled except for the visible part, which lies in the thumbnail's middle.
    const QImage image = render(nav);
    EXPECT_LT(qGreen(image.pixel(3, 105)), 120);
    EXPECT_LT(qGreen(image.pixel(276, 105)), 120);
    EXPECT_GT(qGreen(image.pixel(140, 105)), 190);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(500, 300), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(label()->NavigatorRect().isEmpty());
    EXPECT_EQ(render(nav).pixel(3, 105), grey.rgb());

    // A picture smaller than the view in both directions shows none.
    preview->SetPixmap(filled(900, 500, grey));
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(500, 300), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(label()->NavigatorRect().isEmpty());
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(500, 300), Qt::LeftButton, Qt::NoButton);
}

// --- animation and preview-generation overlays -----------------------------------------------

TEST_F(OverlayTest, FilmStripMovesOnePixelPerPaintAndStartsAgainAfterTheAnimation)
{
    showView(500, 400);
    preview->SetPixmap(filled(400, 300));
    preview->SetDisplayText(QStringLiteral("Sättigung 40"));
    RV_UI_SetAnimMode(1);
    const QImage first = render();
    const QImage second = render();
    EXPECT_EQ(label()->AnimationFrame(), 2);
    // The top rows hold only the strip, which moved one pixel to the left.
    int differing = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x + 1 < 400; ++x)
        {
            EXPECT_EQ(second.pixel(x, y), first.pixel(x + 1, y)) << x << "," << y;
            differing += first.pixel(x, y) != first.pixel(x + 1, y);
        }
    EXPECT_GT(differing, 0);  // the strip has a pattern that can move
    // The bottom edge carries the strip too.
    EXPECT_EQ(first.pixel(0, 299), first.pixel(0, 0));

    RV_UI_SetAnimMode(0);
    const QImage after = render();
    EXPECT_EQ(label()->AnimationFrame(), 0);
    EXPECT_EQ(after.pixel(0, 0), QColor(90, 120, 150).rgb());
    RV_UI_SetAnimMode(1);
    EXPECT_EQ(render().pixel(0, 0), first.pixel(0, 0));
}

TEST_F(OverlayTest, PreviewGenerationTextsGrowWithTheProgress)
{
    struct
    {
        float progress;
        const char* text;
        int dots;
    } cases[] = {{0.0f, " ...   0%", 0}, {0.45f, " ...  45%", 4}, {1.0f, " ... 100%", 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(HDRImageLabel::PreviewGenerationText(c.progress),
                  QStringLiteral("Vorschaubilder werden erzeugt") + QLatin1String(c.text));
        const QString dots = QStringLiteral(". ").repeated(c.dots);
        EXPECT_EQ(HDRImageLabel::PreviewGenerationHint(c.progress),
                  dots + QStringLiteral("Bitte einen Moment Geduld") + QStringLiteral(" .").repeated(c.dots));
    }

    // While the mode is on the texts stand over the picture.
    showView(500, 400);
    preview->SetPixmap(filled(400, 300));
    const QImage plain = render();
    RV_UI_SetShowPreviewGenerationMode(1);
    RV_UI_SetPreviewGenerationProgress(0.45f);
    EXPECT_NE(render(), plain);
    RV_UI_SetShowPreviewGenerationMode(0);
    EXPECT_EQ(render(), plain);
}

// --- magnifier -------------------------------------------------------------------------------

class MagnifierTest : public OverlayTest
{
protected:
    // A picture whose every pixel has its own colour.
    static QPixmap coded(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 10, y * 10, 77));
        return QPixmap::fromImage(image);
    }
    // The colour of cell (i, j) of the magnifier's 7 x 7 grid.
    QRgb cell(int i, int j) const
    {
        return label()->Magnifier()->pixmap().toImage().pixel(i * 15 + 7, j * 15 + 7) | 0xFF000000u;
    }
    void move(QPoint p) { sendMouse(label(), QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void enter()
    {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(label()->mapToGlobal(QPoint(1, 1))));
        QApplication::sendEvent(label(), &e);
    }
    void leave()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(label(), &e);
    }
    void startPipette()
    {
        HDRPositionPicker::s_ePickingMode = 4;
        QApplication::setOverrideCursor(Qt::CrossCursor);
    }
};

TEST_F(MagnifierTest, ShowsTheBlockAroundThePointerClampedInsideThePicture)
{
    preview->SetPixmap(coded(20, 20));
    startPipette();
    QLabel* magnifier = label()->Magnifier();
    enter();
    EXPECT_TRUE(magnifier->isVisible());  // before the first move

    struct
    {
        QPoint pointer;
        QPoint first;  // the block's top left pixel
    } cases[] = {{{10, 12}, {7, 9}}, {{0, 1}, {0, 0}}, {{19, 18}, {13, 13}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pointer.x());
        move(c.pointer);
        ASSERT_EQ(magnifier->pixmap().size(), QSize(105, 105));
        for (int j = 0; j < 7; j += 3)
            for (int i = 0; i < 7; i += 3)
                EXPECT_EQ(cell(i, j), qRgb((c.first.x() + i) * 10, (c.first.y() + j) * 10, 77)) << i << "," << j;
        EXPECT_EQ(magnifier->pos(), label()->mapToGlobal(c.pointer) + QPoint(10, 10));
    }

    leave();
    EXPECT_FALSE(magnifier->isVisible());
    enter();
    EXPECT_TRUE(magnifier->isVisible());
    // A move that finds no pipette hides it, and entering then does not show it.
    HDRPositionPicker::s_ePickingMode = -1;
    move(QPoint(5, 5));
    EXPECT_FALSE(magnifier->isVisible());
    enter();
    EXPECT_FALSE(magnifier->isVisible());
    // Nor does a pipette in paint mode.
    HDRPositionPicker::s_ePickingMode = 4;
    preview->EnablePaintMode(true, QCursor(), 1.0f, 1.0f, 255, 0, 0);
    enter();
    move(QPoint(5, 5));
    EXPECT_FALSE(magnifier->isVisible());
}

TEST_F(MagnifierTest, APictureSmallerThanTheBlockFillsTheRestWithBlack)
{
    preview->SetPixmap(coded(4, 3));
    startPipette();
    enter();
    move(QPoint(2, 1));
    ASSERT_EQ(label()->Magnifier()->pixmap().size(), QSize(105, 105));
    EXPECT_EQ(cell(0, 0), qRgb(0, 0, 77));
    EXPECT_EQ(cell(3, 2), qRgb(30, 20, 77));
    EXPECT_EQ(cell(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(cell(0, 3), qRgb(0, 0, 0));
    EXPECT_EQ(cell(6, 6), qRgb(0, 0, 0));
}
}  // namespace
