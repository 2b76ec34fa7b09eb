// The picture label bases, the modified push button, the section frame and
// the silent combo box.
#include "tests/widgets/widgets_support.h"

#include "widgets/GUI_BaseLabel.h"
#include "widgets/GUI_ComboBox.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_SectionFrame.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace GUI;

TEST(BaseLabel, ContentsAndRelativePositions)
{
    CBaseLabel label;
    label.resize(100, 50);
    iCBaseLabel whole;
    whole.resize(100, 50);
    struct Case
    {
        QPoint pos;
        float x, y;
    };
    // Positions are divided by the label size and clamped to 0..1: 150 / 100 stops at 1, -5 at 0,
    // and 10 / 50 is 0.2. Both label classes must agree.
    for (const Case& c : {Case{QPoint(50, 25), 0.5f, 0.5f}, Case{QPoint(150, 80), 1.0f, 1.0f},
                          Case{QPoint(-5, 10), 0.0f, 0.2f}})
    {
        const Helper::SRangedPointRel rel = label.MousePosToRel(c.pos);
        EXPECT_FLOAT_EQ(rel.X(), c.x) << c.pos.x();
        EXPECT_FLOAT_EQ(rel.Y(), c.y) << c.pos.y();
        const Helper::SRangedPointRel irel = whole.iMousePosToRel(c.pos);
        EXPECT_FLOAT_EQ(irel.X(), c.x);
        EXPECT_FLOAT_EQ(irel.Y(), c.y);
    }

    EXPECT_EQ(label.fPixmapRect(), QRectF());
    QPixmap pixmap(30, 20);
    pixmap.fill(Qt::blue);
    label.setPixmap(pixmap);
    EXPECT_EQ(label.fPixmapRect(), QRectF(0, 0, 30, 20));

    label.resize(20, 200);
    // A border of 10 on both sides uses up the width of 20, and the whole rectangle becomes null
    // although height is left.
    label.SetBorderSize(10.0f);
    EXPECT_EQ(label.fSafeContentsRect(), QRectF());
    label.SetBorderSize(-3.0f);
    EXPECT_FLOAT_EQ(label.GetBorderSize(), 0.0f);
    label.SetBorderSize(4.0f);
    EXPECT_EQ(label.fSafeContentsRect(), QRectF(4, 4, 12, 192));

    whole.resize(21, 30);
    // 21 - 2 * 10 leaves a single column, which still counts as contents.
    whole.iSetBorderSize(10);
    EXPECT_EQ(whole.iSafeContentsRect(), QRect(10, 10, 1, 10));
    EXPECT_TRUE(whole.iPixmapRect().isEmpty());
}

TEST(BaseLabel, ThemeBackgroundAndBorder)
{
    CBaseLabel label;
    label.resize(40, 30);
    // Magenta is the fallback for a key the theme lacks, so the next check proves that the theme
    // really supplied the colour.
    const QColor background = ThemeColor(QStringLiteral("STYLE_BACKGROUND"), QColor(Qt::magenta));
    EXPECT_NE(background, QColor(Qt::magenta));
    EXPECT_EQ(label.BackgroundColor(), background);

    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::green);
    label.DrawBorder(painter);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    painter.end();
    const QColor border = ThemeColor(QStringLiteral("STYLE_MAINCOLOR-2"), QColor());
    // (39, 29) is the last pixel of the 40 x 30 label; the border must lie inside the label and
    // not one pixel beyond.
    for (const QPoint& p : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 0), QPoint(0, 15), QPoint(39, 15)})
        EXPECT_EQ(image.pixelColor(p), border) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white));
}

TEST(PushButton, ModifiedFrameAndSilentCheck)
{
    CPushButton button;
    button.setCheckable(true);
    button.show();
    widgetstest::StyleChangeCounter changes(&button);
    button.SetModified(true);
    EXPECT_EQ(button.styleSheet(), QStringLiteral("QPushButton { border: 2px solid #ff0000; }"));
    // The number of events for one style change is not assumed; what matters is that repeating the
    // same state sets no style sheet again.
    const int once = changes.count();
    button.SetModified(true);
    EXPECT_EQ(changes.count(), once);
    button.SetModified(false);
    EXPECT_EQ(button.styleSheet(), QString());
    const int cleared = changes.count();
    button.SetModified(false);
    EXPECT_EQ(changes.count(), cleared);

    QSignalSpy toggled(&button, &QPushButton::toggled);
    button.SetChecked(true, true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    // The silent call must leave signals unblocked, or the later change would go unreported.
    EXPECT_FALSE(button.signalsBlocked());
    button.SetChecked(false, false);
    EXPECT_EQ(toggled.count(), 1);
}

TEST(SectionFrame, ThemedBorderWhenShown)
{
    CSectionFrame frame;
    // The style sheet selects by this object name, so under another name the border rule would no
    // longer apply.
    EXPECT_EQ(frame.objectName(), QStringLiteral("Frame"));
    EXPECT_TRUE(frame.styleSheet().isEmpty());
    frame.show();
    const QString border = ThemeColor(QStringLiteral("STYLE_MAINCOLOR-2"), QColor()).name();
    EXPECT_EQ(frame.styleSheet(), QStringLiteral("#Frame { border: 1px solid; border-color: %1; }").arg(border));

    CComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // addItems() has already made the first item current, so the spy is created afterwards to
    // leave that signal out.
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    box.SetCurrentIndex(2, true);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    box.SetCurrentIndex(1, false);
    EXPECT_EQ(changed.count(), 1);
}
