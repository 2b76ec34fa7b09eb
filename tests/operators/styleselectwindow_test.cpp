// The interface style window: the bright-design box follows the stored
// colour, the field and swatch show the colour under the marker, applying
// hands colour and round flag back, discarding keeps what SetData gave; a
// picture of the window in two themes for a person to look at.
#include "operators/hdrstyleselectwindow.h"

#include "services/hdrtheme.h"
#include "tests/support/harness.h"
#include "widgets/TW_Global.h"
#include "widgets/hdricons.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
QRgb swatchColour(const HDRStyleSelectWindow& w)
{
    return w.m_pColorLabel->pixmap().toImage().pixel(75, 75) & 0xffffffu;
}
}  // namespace

TEST(StyleSelectWindow, BrightBoxFollowsTheStoredColour)
{
    HDRStyleSelectWindow w(nullptr);
    EXPECT_TRUE(w.m_pBrightCheckBox->isChecked());
    EXPECT_TRUE(w.m_pBorderCheckBox->isChecked());
    struct Case
    {
        int colour;
        bool bright;
    } cases[] = {{0x808080, true}, {0x7f7f81, false}, {0x5f5f5f, false}, {0xffffff, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        w.SetData(c.colour, false);
        EXPECT_FALSE(w.m_pBorderCheckBox->isChecked());
        w.show();
        EXPECT_EQ(w.m_pBrightCheckBox->isChecked(), c.bright);
        // The swatch shows the colour under the marker found for the stored one.
        EXPECT_EQ(swatchColour(w), static_cast<QRgb>(w.m_iNewStyleColor));
        EXPECT_EQ(w.m_pColorSelectLabel->pixmap().size(), QSize(350, 150));
        w.close();
    }
}

TEST(StyleSelectWindow, ApplyDiscardAndClicks)
{
    HDRStyleSelectWindow w(nullptr);
    w.SetData(0x404080, true);
    w.show();
    const int underMarker = w.m_iNewStyleColor;
    EXPECT_EQ(w.m_iStyleColor, 0x404080) << "nothing applied yet";

    // A click in the field moves the marker; the swatch is not a field.
    QTest::mouseClick(w.m_pColorLabel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(w.m_iNewStyleColor, underMarker);
    QTest::mouseClick(w.m_pColorSelectLabel, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_NE(w.m_iNewStyleColor, underMarker);
    EXPECT_NEAR(w.m_fMarkerX, 20.0f / 350.0f, 1e-4);
    EXPECT_EQ(swatchColour(w), static_cast<QRgb>(w.m_iNewStyleColor));
    const int picked = w.m_iNewStyleColor;
    // A press on the outermost pixel stays inside the field.
    QTest::mouseClick(w.m_pColorSelectLabel, Qt::LeftButton, {}, QPoint(0, 149));
    EXPECT_FLOAT_EQ(w.m_fMarkerX, 0.001f);
    QTest::mouseClick(w.m_pColorSelectLabel, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(w.m_iNewStyleColor, picked);

    // The bright box repaints at the same marker with other colours.
    w.m_pBrightCheckBox->click();
    EXPECT_NE(w.m_iNewStyleColor, picked);
    w.m_pBrightCheckBox->click();
    EXPECT_EQ(w.m_iNewStyleColor, picked);

    // Round box toggled, then discarded: the given values stay.
    w.m_pBorderCheckBox->click();
    EXPECT_FALSE(w.m_bNewStyleBorder);
    w.m_pDiscardButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.m_iStyleColor, 0x404080);
    EXPECT_TRUE(w.m_bStyleBorder);

    // Applied: the colour under the marker and the box's state.
    w.SetData(0x404080, true);
    w.show();
    QTest::mouseClick(w.m_pColorSelectLabel, Qt::LeftButton, {}, QPoint(20, 30));
    w.m_pBorderCheckBox->click();
    w.m_pConfirmButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.m_iStyleColor, w.m_iNewStyleColor);
    EXPECT_FALSE(w.m_bStyleBorder);

    // Escape closes like discarding.
    w.SetData(0x202020, true);
    w.show();
    QTest::mouseClick(w.m_pColorSelectLabel, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.m_iStyleColor, 0x202020);
}

TEST(StyleSelectWindow, ScreenshotInTwoThemes)
{
    HDRIcons::InitTheme();
    QFile css(QStringLiteral(":/styles/style.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(css.readAll());
    const int code = HDRTheme::Code(), colour = HDRTheme::Colour();
    const bool round = HDRTheme::Round();
    const QDir dir(hdrtest::artefactDir(QStringLiteral("operators")));
    const struct
    {
        int code;
        int colour;
        const char* file;
    } themes[] = {{2, 0x5f5f5f, "styleselect_theme3.png"}, {3, 0xbfbfbf, "styleselect_theme4.png"},
                  {99, 0x4060a0, "styleselect_free.png"}};
    for (const auto& t : themes)
    {
        HDRTheme::SetTheme(t.code, t.colour, true);
        QWidget parent;
        parent.setStyleSheet(GUI::ReplaceStyleSheetCodes(sheet));
        HDRStyleSelectWindow w(&parent);
        w.SetData(t.colour, true);
        w.show();
        QTest::qWait(20);
        const QImage image = w.grab().toImage();
        EXPECT_GE(image.width(), 550);
        ASSERT_TRUE(image.save(dir.filePath(QLatin1String(t.file))));
        w.close();
    }
    HDRTheme::SetTheme(code, colour, round);
}
