// The crop record and result, and the caption drawing that the crop window's
// preview and the image writer share.
#include "model/cropdata.h"
#include "painter/hdrcropwindow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
Helper::SRangedRect<int> Rect(int l, int t, int r, int b)
{
    Helper::SRangedRect<int> rect;
    rect.SetRange(Helper::SRange<int>(l, r), Helper::SRange<int>(t, b));
    rect.Set(l, t, r, b);
    return rect;
}

// Rows and columns of the white pixels of a picture: first and last row and
// column, and their count.
struct SInk
{
    int top = -1, bottom = -1, left = -1, right = -1, count = 0;
};
SInk Ink(const QImage& image, QRgb background)
{
    SInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
            {
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ++ink.count;
            }
    return ink;
}

QImage Black(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xff000000u);
    return image;
}
}  // namespace

TEST(CropRecord, DefaultsAndResetAndClampedRectangle)
{
    const SCropResult r;
    EXPECT_TRUE(r.bCancelled);
    const SCropData& d = r.CropData;
    EXPECT_FALSE(d.bSelection);
    EXPECT_TRUE(d.bBottom);
    EXPECT_FALSE(d.bBackground);
    EXPECT_EQ(d.fAspect, -1.0f);
    EXPECT_EQ(d.fHelpLine, -1.0f);
    EXPECT_EQ(d.iSize, 1);
    EXPECT_TRUE(d.strText.isEmpty());
    EXPECT_EQ(d.strFont, QStringLiteral("Arial"));
    EXPECT_EQ(d.RectRel.Left(), 0.0f);
    EXPECT_EQ(d.RectRel.Top(), 0.0f);
    EXPECT_EQ(d.RectRel.Right(), 1.0f);
    EXPECT_EQ(d.RectRel.Bottom(), 1.0f);

    // Reset gives back the defaults, strings included; copies are independent.
    SCropResult changed;
    changed.bCancelled = false;
    changed.CropData.strText = QStringLiteral("Abendlicht");
    changed.CropData.strFont = QStringLiteral("DejaVu Sans");
    changed.CropData.bBottom = false;
    changed.CropData.iSize = 2;
    // Edges outside 0..1 are stored clamped.
    changed.CropData.RectRel.Set(-0.5f, 0.25f, 1.5f, 2.0f);
    EXPECT_EQ(changed.CropData.RectRel.Left(), 0.0f);
    EXPECT_EQ(changed.CropData.RectRel.Right(), 1.0f);
    EXPECT_EQ(changed.CropData.RectRel.Bottom(), 1.0f);
    const SCropResult copy = changed;
    changed.Reset();
    EXPECT_TRUE(changed.bCancelled);
    EXPECT_TRUE(changed.CropData.strText.isEmpty());
    EXPECT_EQ(changed.CropData.strFont, QStringLiteral("Arial"));
    EXPECT_TRUE(changed.CropData.bBottom);
    EXPECT_EQ(changed.CropData.RectRel.Top(), 0.0f);
    EXPECT_EQ(copy.CropData.strText, QStringLiteral("Abendlicht"));
    EXPECT_EQ(copy.CropData.RectRel.Top(), 0.25f);
}

TEST(CropCaption, SizesMarginAndTextBox)
{
    SCropData crop;
    struct Case
    {
        int l, t, r, b, size;
        float points;
        int margin;
        QRect box;
    } cases[] = {
        {0, 0, 1000, 600, 0, 15.0f, 30, QRect(0, 30, 1000, 540)},
        {0, 0, 1000, 600, 1, 20.0f, 30, QRect(0, 30, 1000, 540)},
        {0, 0, 1000, 600, 2, 30.0f, 30, QRect(0, 30, 1000, 540)},
        {0, 0, 10, 10, 0, 0.25f, 1, QRect(0, 1, 10, 8)},
        {0, 0, 10, 10, 1, 10.0f / 30.0f, 1, QRect(0, 1, 10, 8)},
        {0, 0, 10, 10, 2, 0.5f, 1, QRect(0, 1, 10, 8)},
        // A selection inside a larger view: the box follows its edges.
        {100, 50, 500, 450, 1, 400.0f / 30.0f, 20, QRect(100, 70, 400, 360)},
    };
    for (const Case& c : cases)
    {
        crop.iSize = c.size;
        const SCropCaptionLayout layout = CropCaptionLayout(Rect(c.l, c.t, c.r, c.b), crop, 1000, 600);
        ASSERT_TRUE(layout.bValid);
        EXPECT_FLOAT_EQ(layout.fPointSize, c.points) << c.r << " " << c.size;
        EXPECT_EQ(layout.iMargin, c.margin);
        EXPECT_EQ(layout.TextBox, c.box);
        EXPECT_EQ(layout.iFlags, int(Qt::AlignHCenter | Qt::AlignBottom));
    }
    crop.bBottom = false;
    EXPECT_EQ(CropCaptionLayout(Rect(0, 0, 1000, 600), crop, 1000, 600).iFlags, 0x24);
    for (int size : {3, -1})
    {
        crop.iSize = size;
        EXPECT_FALSE(CropCaptionLayout(Rect(0, 0, 1000, 600), crop, 1000, 600).bValid) << size;
    }
    crop.iSize = 1;
    EXPECT_FALSE(CropCaptionLayout(Rect(5, 5, 5, 100), crop, 1000, 600).bValid);
}

TEST(CropCaption, WhiteTextAtTheChosenEdgeAndTheBoxOnlyInThePreview)
{
    SCropData crop;
    crop.strText = QStringLiteral("Abendlicht am Meer");
    crop.strFont = QStringLiteral("DejaVu Sans");
    crop.iSize = 2;

    // Over the whole device (what saving draws): white text only, its last
    // row a little above the bottom margin line (descenders stay inside).
    QImage bottom = Black(1000, 600);
    {
        QPainter p(&bottom);
        CCropWindow window(nullptr, CCropWindow::eRESULT, QSize(800, 600));
        window.DrawText(p, crop);
    }
    const SInk b = Ink(bottom, 0xff000000u);
    ASSERT_GT(b.count, 500);
    EXPECT_LE(b.bottom, 600 - 30);
    EXPECT_GT(b.bottom, 600 - 30 - 20);
    EXPECT_GT(b.left, 200);  // centred
    EXPECT_LT(b.right, 800);
    EXPECT_NEAR((b.left + b.right) / 2.0, 500.0, 15.0);
    for (int y = 0; y < bottom.height(); ++y)
        for (int x = 0; x < bottom.width(); ++x)
        {
            const QRgb v = bottom.pixel(x, y);
            ASSERT_TRUE(v == 0xff000000u || (qRed(v) == qGreen(v) && qGreen(v) == qBlue(v)));
        }

    crop.bBottom = false;
    QImage top = Black(1000, 600);
    {
        QPainter p(&top);
        DrawCropCaption(p, crop);
    }
    const SInk t = Ink(top, 0xff000000u);
    EXPECT_GE(t.top, 30);
    EXPECT_LT(t.top, 30 + 20);
    EXPECT_NEAR(t.count, b.count, b.count / 20);

    // Through the whole-device call the background box is never drawn.
    crop.bBackground = true;
    QImage noBox = Black(1000, 600);
    {
        QPainter p(&noBox);
        DrawCropCaption(p, crop);
    }
    EXPECT_EQ(Ink(noBox, 0xff000000u).count, t.count);

    // In the preview the box darkens a grey picture around the text and
    // stays inside the rectangle, even for a caption as wide as it.
    QImage grey(1000, 600, QImage::Format_ARGB32);
    grey.fill(QColor(200, 200, 200));
    crop.strText = QString(200, QLatin1Char('W'));
    {
        QPainter p(&grey);
        DrawCropCaption(p, Rect(100, 100, 600, 400), crop, true);
    }
    int darker = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1000; ++x)
        {
            const QRgb v = grey.pixel(x, y);
            const bool inside = x >= 100 && x <= 600 && y >= 100 && y <= 400;
            if (!inside)
            {
                ASSERT_EQ(qRed(v), 200) << x << "," << y;
            }
            else if (qRed(v) < 200)
                ++darker;
        }
    EXPECT_GT(darker, 1000);

    // An empty text or another size draws nothing, box or not.
    for (int size : {1, 3, -1})
    {
        SCropData none = crop;
        none.iSize = size;
        if (size == 1)
            none.strText.clear();
        QImage untouched(200, 100, QImage::Format_ARGB32);
        untouched.fill(QColor(200, 200, 200));
        QPainter p(&untouched);
        DrawCropCaption(p, Rect(0, 0, 200, 100), none, true);
        p.end();
        EXPECT_EQ(Ink(untouched, QColor(200, 200, 200).rgb()).count, 0) << size;
    }
}
