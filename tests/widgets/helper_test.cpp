// The Helper value types and maths and the GUI measuring, string and drawing
// helpers.
#include "widgets/TW_Global.h"

#include <QApplication>
#include <QImage>
#include <QLine>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Helper;

namespace
{
Helper::SRangedRect<int> rect(int l, int t, int r, int b, int range)
{
    SRangedRect<int> out;
    out.SetRange(SRange<int>(0, range), SRange<int>(0, range));
    out.Set(l, t, r, b);
    return out;
}
}  // namespace

TEST(HelperMaths, DocumentedValues)
{
    struct Case
    {
        const char* what;
        int got;
        int expected;
    };
    // MathLoop includes both limits, so 0..9 has a period of 10: 23 becomes 3, -25 becomes 5 and
    // INT_MIN, with remainder -8, becomes 2. MathCycle peaks at 0.5, so 0.75 is halfway down
    // again, 50. MathClamp tests the minimum first: with limits 10 and 0, 5 is below 10 and gives
    // 10, while 15 passes that test and is cut to 0.
    const Case cases[] = {
        {"MathLerp<int>(10, 0, 0.25) swaps the pair", MathLerp<int>(10, 0, 0.25f), 8},
        {"MathLerp<int>(0, 10, 1.5) clamps", MathLerp<int>(0, 10, 1.5f), 10},
        {"MathRound(-2.5)", MathRound(-2.5f), -3},
        {"MathRound(2.5)", MathRound(2.5f), 3},
        {"MathLoop(-1, 0, 9)", MathLoop(-1, 0, 9), 9},
        {"MathLoop(23, 0, 9)", MathLoop(23, 0, 9), 3},
        {"MathLoop(-25, 0, 9)", MathLoop(-25, 0, 9), 5},
        {"MathLoop(5, 3, 2) only clamps", MathLoop(5, 3, 2), 2},
        {"MathLoop(INT_MIN, 0, 9) does not overflow", MathLoop(INT_MIN, 0, 9), (int)(((int64_t)INT_MIN % 10 + 10) % 10)},
        {"MathCycle(0, 100, 0.75)", MathCycle(0, 100, 0.75f), 50},
        {"MathCycle(0, 100, 0.5)", MathCycle(0, 100, 0.5f), 100},
        {"MathCycle(0, 100, 1) returns", MathCycle(0, 100, 1.0f), 0},
        {"MathQuantise(7, 5)", MathQuantise(7, 5), 5},
        {"MathQuantise(8, 5)", MathQuantise(8, 5), 10},
        {"MathQuantise(8, 0) keeps", MathQuantise(8, 0), 8},
        {"MathMean(-3, 0) toward zero", MathMean<int>(-3, 0), -1},
        {"MathMean(INT_MAX, INT_MAX)", MathMean<int>(INT_MAX, INT_MAX), INT_MAX},
        {"MathClamp with min > max below", MathClamp(5, 10, 0), 10},
        {"MathClamp with min > max above", MathClamp(15, 10, 0), 0},
        {"AdjustWidth(100)", GUI::AdjustWidth(100), 136},
        {"AdjustHeight(20)", GUI::AdjustHeight(20), 26},
        {"AdjustHeight(15) rounds 19.5 up", GUI::AdjustHeight(15), 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // 1.25 is exact in binary, so this is a true tie, and ties go away from zero on both sides.
    EXPECT_FLOAT_EQ(MathRound(1.25f, 1), 1.3f);
    EXPECT_FLOAT_EQ(MathRound(-1.25f, 1), -1.3f);
    EXPECT_FLOAT_EQ(MathRound(1.23456f, 9), 1.23456f);
    // The arguments are minimum, maximum and value. Minimum equal to maximum gives 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(MathPos(10, 10, 12), 0.0f);
    EXPECT_FLOAT_EQ(MathPos(0.0f, 4.0f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(MathLogB(2.0f, 8.0f), 3.0f);
    EXPECT_FLOAT_EQ(MathLogB(1.0f, 8.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathLimitToMax(3.0f, 2.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathLimitToMax(3.0f, 2.0f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(MathLimitToMax(-1.0f, 2.0f, 0.0f), 0.0f);
    // The second size supplies only the proportions; the result is the largest such size inside
    // the first. 2:1 within 300 x 400 is 300 x 150. A first size without height comes back as it
    // is.
    EXPECT_EQ(MathAdjustAspect(QSize(400, 300), QSize(100, 100)), QSize(300, 300));
    EXPECT_EQ(MathAdjustAspect(QSize(300, 400), QSize(100, 50)), QSize(300, 150));
    EXPECT_EQ(MathAdjustAspect(QSize(400, 0), QSize(100, 100)), QSize(400, 0));
    EXPECT_EQ(MathLerp<QColor>(QColor(0, 0, 0, 0), QColor(200, 100, 50, 255), 0.5f), QColor(100, 50, 25, 128));
}

TEST(HelperRangedTypes, ValuesStayInTheirRanges)
{
    SRangedValue<int> v;
    v.SetRange(SRange<int>(0, 10));
    // The assignment yields the stored value, 10, not the 15 assigned. A later, narrower range
    // clamps the value at once, without a new assignment.
    EXPECT_EQ(v = 15, 10);
    v.SetRange(SRange<int>(0, 5));
    EXPECT_EQ(v.Get(), 5);

    // A default rectangle has ranges 0..0: every edge stays 0 until a range is set.
    SRangedRect<int> empty;
    empty.Set(5, 6, 7, 8);
    EXPECT_EQ(empty.Left(), 0);
    EXPECT_EQ(empty.Bottom(), 0);
    EXPECT_TRUE(empty.IsEmpty());

    SRangedRect<int> sliver = rect(2, 3, 2, 9, 100);
    EXPECT_EQ(sliver.Width(), 0);
    EXPECT_TRUE(sliver.IsEmpty());
    // SRangedRect measures right minus left, so equal edges mean width 0. QRect counts both edge
    // pixels, so the same rectangle becomes one pixel wide there.
    EXPECT_EQ(QRect(sliver).width(), 1);

    SRangedRect<int> r = rect(10, 20, 30, 40, 100);
    // InheritRange() makes the present edges the limits, so the rectangle can no longer grow: 0
    // goes back to 10 and 99 to 30.
    r.InheritRange();
    r.SetLeft(0);
    r.SetRight(99);
    EXPECT_EQ(r.Left(), 10);
    EXPECT_EQ(r.Right(), 30);
    r.SetRange(SRange<int>(0, 50), SRange<int>(5, 60));
    r.Maximise();
    // The expected rectangle has range 0..100 and still compares equal, so the comparison looks at
    // the edges and not at the ranges.
    EXPECT_EQ(r, rect(0, 5, 50, 60, 100));

    SRangedPointRel p(1.5f, -0.5f);
    EXPECT_FLOAT_EQ(p.X(), 1.0f);
    EXPECT_FLOAT_EQ(p.Y(), 0.0f);
    SRangedValueRel rel(2.0f);
    EXPECT_FLOAT_EQ((float)rel, 1.0f);
    EXPECT_FLOAT_EQ(rel = -3.0f, 0.0f);
}

TEST(HelperRangedTypes, CombineRects)
{
    SRangedRectRel relative;
    relative.Set(0.25f, 0.5f, 0.75f, 1.0f);
    // The relative rectangle is scaled by the absolute size and moved to its corner. Both sides
    // measure 200, so x runs from 100 + 0.25 * 200 = 150 to 250 and y from 50 + 0.5 * 200 = 150 to
    // 250.
    const SRangedRect<int> combined = CombineRects(rect(100, 50, 300, 250, 1000), relative);
    EXPECT_EQ(combined, rect(150, 150, 250, 250, 1000));
    EXPECT_EQ(combined.GetXRange().Max(), 1000);

    // The default absolute rectangle has ranges 0..0, and so has the result.
    const SRangedRect<int> none = CombineRects(SRangedRect<int>(), relative);
    EXPECT_EQ(none, SRangedRect<int>());
}

TEST(HelperBuffers, GrowingBufferOnlyGrows)
{
    CGrowingBuffer<unsigned short> buffer;
    EXPECT_EQ(buffer.Get(), nullptr);
    ASSERT_TRUE(buffer.Grow(4));
    buffer.Get()[3] = 7;
    ASSERT_TRUE(buffer.Grow(2));  // smaller: array and contents stay
    EXPECT_EQ(buffer.Capacity(), 4u);
    EXPECT_EQ(buffer.Get()[3], 7);
    // Growing copies nothing: the 7 written above is gone, and pointers taken from Get() earlier
    // must not be used afterwards.
    ASSERT_TRUE(buffer.Grow(8));  // larger: a new zero-filled array
    EXPECT_EQ(buffer.Capacity(), 8u);
    for (unsigned int i = 0; i < 8; ++i)
        EXPECT_EQ(buffer.Get()[i], 0) << i;
    buffer.Destroy();
    EXPECT_EQ(buffer.Get(), nullptr);
    EXPECT_EQ(buffer.Capacity(), 0u);

    unsigned short pixels[6] = {};
    SImageMetric metric(pixels, CSize(1, 2));
    EXPECT_TRUE(metric.IsValid());
    metric.Set(pixels, CSize(0, 2));
    EXPECT_FALSE(metric.IsValid());

    CRect c(QPoint(-5, 2), QPoint(20, 30));
    c.Clamp(QRect(0, 0, 10, 10));
    // QRect(0, 0, 10, 10) ends at pixel 9, so the clamped rectangle measures 10 x 8. IsGreater()
    // needs both sides strictly larger, and equal widths of 10 already fail.
    EXPECT_EQ(QRect(c), QRect(QPoint(0, 2), QPoint(9, 9)));
    EXPECT_TRUE(c.IsGreater(CSize(9, 7)));
    EXPECT_FALSE(c.IsGreater(CSize(10, 7)));
    EXPECT_TRUE(c.IsGreaterOrEqual(CSize(10, 8)));

    char text[6];
    StrPrintF(text, sizeof text, "%d-%s", 12, "abcdef");
    EXPECT_STREQ(text, "12-ab");
}

TEST(GuiStrings, ShorteningAndSizes)
{
    const QString letters = QStringLiteral("abcdefghij");
    // The count is for the letters kept, without the separator: six make three at each end. One
    // letter cannot be split between the ends and gives an empty string.
    EXPECT_EQ(GUI::SplitString(letters, QStringLiteral("..."), 6), QStringLiteral("abc...hij"));
    EXPECT_EQ(GUI::SplitString(letters, QStringLiteral("..."), 1), QString());
    EXPECT_EQ(GUI::SplitString(letters, QStringLiteral("..."), 10), letters);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Two average character widths are held back from the given width. Here that leaves nothing,
    // so even two letters yield an empty string.
    EXPECT_EQ(GUI::TruncateString(QStringLiteral("ab"), QStringLiteral("..."), font,
                                  2 * metrics.averageCharWidth()),
              QString());
    const QString longText = QStringLiteral("/home/user/pictures/2026/holiday/series_0001.tif");
    const int width = 160;
    const QString shortened = GUI::TruncateString(longText, QStringLiteral("..."), font, width);
    EXPECT_TRUE(shortened.contains(QStringLiteral("..."))) << shortened.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shortened), width - 2 * metrics.averageCharWidth());
    // Without the three dots, length() - 3 is the number of letters kept. One letter more no
    // longer fits, so the shortened text is the longest possible.
    EXPECT_GT(metrics.horizontalAdvance(GUI::SplitString(longText, QStringLiteral("..."),
                                                         shortened.length() - 3 + 1)),
              width - 2 * metrics.averageCharWidth());

    // A megabyte is 1048576 bytes here, but 1000 of them already count as a gigabyte.
    EXPECT_EQ(GUI::CreateMemorySizeString(1048576000ul), QStringLiteral("1 GB"));
    EXPECT_EQ(GUI::CreateMemorySizeString(1572864ul), QStringLiteral("1.5 MB"));
    EXPECT_EQ(GUI::CreateMemorySizeString(0ul), QStringLiteral("0 MB"));
    EXPECT_EQ(GUI::CreateMemorySizeString(12ul * 1048576ul), QStringLiteral("12 MB"));
}

TEST(GuiDrawing, ShadowsSitOnePixelRightAndDown)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 1));
    GUI::DrawShadowedLine(painter, QLine(2, 5, 12, 5), 0);
    // The radius-0 shape draws nothing but keeps the painter state.
    painter.setBrush(Qt::blue);
    GUI::DrawShadowedEllipse(painter, QPoint(15, 15), 0, 3);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
    painter.end();

    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(5, 6), QColor(46, 46, 46));
    EXPECT_EQ(image.pixelColor(13, 6), QColor(46, 46, 46));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white));
}

TEST(GuiDrawing, PolygonFillUnderItsOutline)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::red);
    const QPoint square[] = {QPoint(2, 2), QPoint(12, 2), QPoint(12, 12), QPoint(2, 12)};
    GUI::DrawPolygon(painter, square, 4);
    GUI::DrawPolygon(painter, square, 0);  // nothing
    EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
    painter.end();
    // This pixel lies between the last point and the first, so black shows that the outline is
    // closed and drawn over the fill.
    EXPECT_EQ(image.pixelColor(2, 7), QColor(Qt::black));   // outline
    EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::red));     // fill
}
