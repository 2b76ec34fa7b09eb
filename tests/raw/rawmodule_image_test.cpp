// The RAW adjust window's image view on its own: fit, maximum and 1:1 zoom,
// double clicks, dragging with the centre clamped to the picture, the wheel,
// colour picking. The view's safe contents are 400 x 300 (406 x 306 less the
// border of 3).
#include "tests/support/harness.h"

#include "raw/rawmoduleimage.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
class RawModuleImageView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pView = std::make_unique<CRawModuleImage>(nullptr);
        m_pView->resize(406, 306);
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get(), 60000));
        ASSERT_EQ(m_pView->fSafeContentsRect(), QRectF(3, 3, 400, 300));
    }
    void TearDown() override { m_pView.reset(); }

    // A picture of four coloured quadrants.
    void SetPicture(int w, int h)
    {
        QPixmap picture(w, h);
        QPainter p(&picture);
        p.fillRect(0, 0, w / 2, h / 2, Qt::red);
        p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
        p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
        p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
        p.end();
        m_pView->setPixmap(picture);
        m_pView->SetZoomFactor(1.0f);
        m_pView->CalcParam();
    }
    // The widget position that shows the picture point `rel`.
    QPoint At(const QPointF& rel)
    {
        const QRectF r = m_pView->PictureRectF();
        return QPointF(r.x() + rel.x() * r.width(), r.y() + rel.y() * r.height()).toPoint();
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(m_pView.get(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(m_pView.get(), to);
        QTest::mouseRelease(m_pView.get(), Qt::LeftButton, Qt::NoModifier, to);
        m_pView->CalcParam();
    }
    void Wheel(int delta)
    {
        const QPointF pos(200, 150);
        QWheelEvent wheel(pos, m_pView->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pView.get(), &wheel);
    }

    std::unique_ptr<CRawModuleImage> m_pView;
};
}  // namespace

TEST_F(RawModuleImageView, FitMaximumAndOneToOneFollowThePictureSize)
{
    struct SCase
    {
        QSize picture;
        float max;       // ten screen pixels per picture pixel, never below the fit
        float oneToOne;  // one screen pixel per picture pixel, never below the fit
        QRectF fit;
    };
    const SCase cases[] = {
        {QSize(800, 600), 20.0f, 2.0f, QRectF(3, 3, 400, 300)},
        {QSize(400, 100), 10.0f, 1.0f, QRectF(3, 103, 400, 100)},  // wider: centred vertically
        {QSize(20, 15), 1.0f, 1.0f, QRectF(3, 3, 400, 300)},       // too small to zoom at all
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        SetPicture(c.picture.width(), c.picture.height());
        EXPECT_FLOAT_EQ(m_pView->GetZoomFactorMax(), c.max);
        EXPECT_EQ(m_pView->PictureRectF(), c.fit);
        m_pView->SetZoomFactor(1000.0f);
        EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), c.max);
        EXPECT_FLOAT_EQ(m_pView->GetZoomStrengthRel(), c.max > 1.0f ? 1.0f : 0.0f);
        m_pView->Zoom(1.1f);
        EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), c.max);
        m_pView->SetZoomFactor(0.1f);
        EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 1.0f);
        m_pView->SetZoom(QPointF(0.5, 0.5), 1.0f);
        EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), c.oneToOne);
        // The slider runs logarithmically from the fit to the maximum.
        m_pView->SetZoomStrengthRel(1.0f);
        EXPECT_NEAR(m_pView->GetZoomFactor(), c.max, 1e-3 * c.max);
        m_pView->SetZoomStrengthRel(0.5f);
        EXPECT_NEAR(m_pView->GetZoomFactor(), std::sqrt(c.max), 1e-3 * c.max);
        EXPECT_NEAR(m_pView->GetZoomStrengthRel(), c.max > 1.0f ? 0.5f : 0.0f, 1e-4);
    }
    // 1:1 shows the picture pixel for pixel.
    SetPicture(800, 600);
    m_pView->SetZoom(QPointF(0.5, 0.5), 1.0f);
    EXPECT_EQ(m_pView->PictureRectF().size(), QSizeF(800, 600));

    // Without a picture nothing zooms and no point is on the picture.
    m_pView->setPixmap(QPixmap());
    m_pView->CalcParam();
    m_pView->SetZoomFactor(5.0f);
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 2.0f);
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactorMax(), 0.0f);
    EXPECT_EQ(m_pView->GetImagePosRel(QPoint(200, 150)), QPointF(-1, -1));
    QColor colour;
    EXPECT_FALSE(m_pView->PickColor(colour, QPointF(0.5, 0.5)));
}

TEST_F(RawModuleImageView, DoubleClickGoesToOneToOneOnThePointAndBackToFit)
{
    SetPicture(800, 600);
    // On the picture point (0.75, 0.25): 1:1 with that point in the middle.
    QTest::mouseDClick(m_pView.get(), Qt::LeftButton, Qt::NoModifier, At(QPointF(0.75, 0.25)));
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 2.0f);
    m_pView->CalcParam();
    const QPointF middle = m_pView->GetImagePosRel(QPoint(203, 153));
    EXPECT_NEAR(middle.x(), 0.75, 0.01);
    EXPECT_NEAR(middle.y(), 0.25, 0.01);
    // Anywhere on a zoomed picture: back to fit.
    QTest::mouseDClick(m_pView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 1.0f);

    // Beside a fitted picture nothing changes.
    SetPicture(400, 100);
    QTest::mouseDClick(m_pView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 1.0f);
}

TEST_F(RawModuleImageView, DraggingNeverShowsBeyondThePictureAndTheWheelWaitsForTheDrop)
{
    SetPicture(800, 600);
    m_pView->SetZoom(QPointF(0.5, 0.5), 1.0f);
    m_pView->CalcParam();
    const QRectF S = m_pView->fSafeContentsRect();

    // Dragged far right and down: the picture's top-left corner stops at the
    // view's; far left and up: the bottom-right corner.
    Drag(QPoint(10, 10), QPoint(400, 300));
    QRectF r = m_pView->PictureRectF();
    EXPECT_DOUBLE_EQ(r.left(), S.left());
    EXPECT_DOUBLE_EQ(r.top(), S.top());
    EXPECT_EQ(m_pView->GetMouseMode(), CRawModuleImage::eIDLE);
    Drag(QPoint(400, 300), QPoint(10, 10));
    Drag(QPoint(400, 300), QPoint(10, 10));
    r = m_pView->PictureRectF();
    EXPECT_NEAR(r.right(), S.right(), 1e-3);
    EXPECT_NEAR(r.bottom(), S.bottom(), 1e-3);

    // A small drag moves the picture with the mouse.
    m_pView->SetZoom(QPointF(0.5, 0.5), 1.0f);
    const QRectF before = m_pView->PictureRectF();
    Drag(QPoint(200, 150), QPoint(240, 130));
    r = m_pView->PictureRectF();
    // The mouse moves by its share of the contents (406 x 306), the picture
    // by the same share of the fitted size (400 x 300).
    EXPECT_NEAR(r.left() - before.left(), 40.0 * 400.0 / 406.0, 0.5);
    EXPECT_NEAR(r.top() - before.top(), -20.0 * 300.0 / 306.0, 0.5);

    // A picture lower than the view stays centred vertically however it is dragged.
    SetPicture(800, 100);
    m_pView->SetZoom(QPointF(0.5, 0.5), 1.0f);
    Drag(QPoint(200, 150), QPoint(300, 300));
    EXPECT_DOUBLE_EQ(m_pView->PictureRectF().center().y(), S.center().y());
    EXPECT_LT(m_pView->PictureRectF().center().x(), S.center().x() + 200.0 + 1e-6);
    EXPECT_GT(m_pView->PictureRectF().center().x(), S.center().x());

    // The wheel does nothing during a drag, and zooms by 1.1 after it.
    SetPicture(800, 600);
    QTest::mousePress(m_pView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    ASSERT_EQ(m_pView->GetMouseMode(), CRawModuleImage::ePANNING);
    Wheel(120);
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 1.0f);
    QTest::mouseRelease(m_pView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    Wheel(120);
    EXPECT_FLOAT_EQ(m_pView->GetZoomFactor(), 1.1f);
    Wheel(-120);
    EXPECT_NEAR(m_pView->GetZoomFactor(), 1.0f, 1e-6);
}

TEST_F(RawModuleImageView, PickColorReadsTheShownPixel)
{
    SetPicture(64, 48);
    const struct
    {
        QPointF at;
        QColor colour;
    } cases[] = {{{0.1, 0.1}, Qt::red},   {{0.9, 0.1}, Qt::green}, {{0.1, 0.9}, Qt::blue},
                 {{0.9, 0.9}, Qt::white}, {{1.5, -3.0}, Qt::green}};  // clamped to the corner
    for (const auto& c : cases)
    {
        QColor colour;
        ASSERT_TRUE(m_pView->PickColor(colour, c.at));
        EXPECT_EQ(colour, c.colour) << c.at.x() << ", " << c.at.y();
    }
}
