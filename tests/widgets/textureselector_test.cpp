// The texture selector: the grid chosen for a range, the thumbnails of
// loaded and empty texture slots, the frame of the current texture, and what
// Show returns for a choice, a close and an invalid slider.
#include "tests/widgets/widgets_support.h"

#include "engine/core/RV_textures.h"
#include "widgets/hdrslider.h"
#include "widgets/hdrtextureselector.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using widgetstest::mouse;

namespace
{
// Synthetic 16-bit colour textures in some registry slots, freed afterwards.
class Textures
{
public:
    explicit Textures(const std::vector<int>& numbers) : m_slots(numbers)
    {
        for (int slot : m_slots)
        {
            RV_UI_AllocTextureData(slot, 16, 16, 6, 1);
            auto* p = static_cast<uint16_t*>(RV_UI_GetTexturePointer(slot));
            for (int i = 0; i < 16 * 16; ++i)
            {
                p[3 * i] = (uint16_t)(slot * 997 % 65536);
                p[3 * i + 1] = 20000;
                p[3 * i + 2] = (uint16_t)(i * 200);
            }
        }
    }
    ~Textures()
    {
        for (int slot : m_slots)
            RV_UI_FreeTextureData(slot);
    }

private:
    std::vector<int> m_slots;
};

std::unique_ptr<HDRSlider> slider(int min, int max, int value)
{
    auto s = std::make_unique<HDRSlider>(nullptr, QStringLiteral("klein"), QStringLiteral("groß"), min, max);
    s->SetValueInt(value);
    return s;
}

// Runs `during` once the modal selector is up, then closes it unless that did.
int showAndDo(CTextureSelector& selector, const HDRSlider& s, std::function<void()> during)
{
    QTimer::singleShot(0, &selector, [&selector, during] {
        during();
        if (selector.isVisible())
            selector.reject();
    });
    return selector.Show(&s);
}

int visibleButtons(const CTextureSelector& selector)
{
    int n = 0;
    for (int r = 0; r < CTextureSelector::iROWS; ++r)
        for (int c = 0; c < CTextureSelector::iCOLUMNS; ++c)
            n += selector.GetButton(r, c)->isVisible() ? 1 : 0;
    return n;
}
}  // namespace

TEST(CTextureSelector, GridForTheRange)
{
    CTextureSelector selector(nullptr);
    selector.SetMaxGridSize(QSize(960, 540));  // a 1920 x 1080 screen
    selector.SetupGrids();
    struct Case
    {
        int count, index, columns, rows;
    };
    const Case cases[] = {{1, 0, 3, 1}, {3, 0, 3, 1}, {4, 1, 4, 1}, {10, 4, 5, 2}, {11, 5, 4, 3},
                          {29, 11, 6, 5}, {31, 12, 8, 4}, {50, 16, 10, 5}, {51, 16, 10, 5}, {1000, 16, 10, 5}};
    for (const Case& c : cases)
    {
        const int index = selector.GetGridIdx(c.count);
        EXPECT_EQ(index, c.index) << c.count;
        EXPECT_EQ(selector.GetGrid(index).GetNumX(), c.columns) << c.count;
        EXPECT_EQ(selector.GetGrid(index).GetNumY(), c.rows) << c.count;
    }
    const SGridData& largest = selector.GetGrid(16);
    EXPECT_EQ(largest.GetThumbnailSize(), QSize(86, 86));  // min(960 / 10 - 10, 540 / 5 - 10)
    EXPECT_EQ(largest.GetFrameSize(), QSize(96, 96));
    EXPECT_EQ(largest.GetGridSize(), QSize(960, 480));
}

TEST(CTextureSelector, GridDataLimits)
{
    SGridData g;
    g.Set(12, 7, 5, QSize(1200, 700));  // cut to 10 x 5
    EXPECT_EQ(g.GetNumX(), 10);
    EXPECT_EQ(g.GetNumY(), 5);
    EXPECT_EQ(g.GetThumbnailSize(), QSize(110, 110));
    g.Set(10, 5, 5, QSize(100, 1000));  // cells of 0 pixels: empty
    EXPECT_EQ(g.MaxThumbnails(), 0);
    EXPECT_EQ(g.GetFrameSize(), QSize(0, 0));
    g.Set(0, 5, 5, QSize(1000, 1000));
    EXPECT_EQ(g.MaxThumbnails(), 0);

    // A screen too small for any grid still picks the last one, which holds nothing.
    CTextureSelector selector(nullptr);
    selector.SetMaxGridSize(QSize(20, 20));
    selector.SetupGrids();
    EXPECT_EQ(selector.GetGridIdx(5), 16);
    EXPECT_EQ(selector.GetGrid(16).MaxThumbnails(), 0);
}

TEST(CTextureSelector, ThumbnailsOfLoadedAndEmptySlots)
{
    // Slots 0..9 with 3 and 7 not loaded.
    Textures textures({0, 1, 2, 4, 5, 6, 8, 9});
    CTextureSelector selector(nullptr);
    auto s = slider(0, 9, 5);
    int shown = 0;
    bool checked = false;
    const int result = showAndDo(selector, *s, [&] {
        checked = true;
        EXPECT_EQ(selector.GetGridData().GetNumX(), 5);
        EXPECT_EQ(selector.GetGridData().GetNumY(), 2);
        shown = visibleButtons(selector);
        for (int t = 0; t <= 9; ++t)
        {
            QPushButton* b = selector.GetButton(t / 5, t % 5);
            SCOPED_TRACE(t);
            const bool loaded = t != 3 && t != 7;
            EXPECT_EQ(b->isEnabled(), loaded);
            EXPECT_EQ(b->icon().isNull(), !loaded);
            EXPECT_EQ(b->text(), loaded ? QString() : QString::number(t));
            EXPECT_EQ(b->size(), selector.GetGridData().GetFrameSize());
        }
        // The current texture is framed red; the others are not.
        const QSize side = selector.GetGridData().GetThumbnailSize();
        const QImage current = selector.GetButton(1, 0)->icon().pixmap(side).toImage();
        const QImage other = selector.GetButton(0, 4)->icon().pixmap(side).toImage();
        ASSERT_EQ(current.size(), side);
        EXPECT_EQ(current.pixel(0, side.height() / 2), qRgb(255, 0, 0));
        EXPECT_EQ(current.pixel(1, 1), qRgb(255, 0, 0));
        EXPECT_EQ(current.pixel(2, 2), qRgb(46, 46, 46));
        EXPECT_NE(other.pixel(0, side.height() / 2), qRgb(255, 0, 0));
        // Pressing a thumbnail chooses its texture at once.
        mouse(selector.GetButton(1, 3), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(result, 8);
    EXPECT_EQ(selector.result(), QDialog::Accepted);

    // A disabled (empty) slot cannot be chosen; closing returns the slider's value.
    const int closed = showAndDo(selector, *s, [&] {
        mouse(selector.GetButton(0, 3), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    });
    EXPECT_EQ(closed, 5);
}

TEST(CTextureSelector, RangesAndInvalidSliders)
{
    Textures textures({20, 30, 70});
    CTextureSelector selector(nullptr);

    // 11 textures: 4 x 3, the twelfth button shown but disabled and blank.
    auto eleven = slider(20, 30, 30);
    showAndDo(selector, *eleven, [&] {
        EXPECT_EQ(selector.GetGridData().MaxThumbnails(), 12);
        EXPECT_EQ(visibleButtons(selector), 12);
        QPushButton* last = selector.GetButton(2, 3);
        EXPECT_FALSE(last->isEnabled());
        EXPECT_TRUE(last->text().isEmpty());
        EXPECT_TRUE(selector.GetButton(2, 2)->isEnabled());  // texture 30
        EXPECT_TRUE(selector.GetButton(0, 0)->isEnabled());  // texture 20
    });

    // More than 50: the first 50 from the minimum (20..69); 70 is beyond them.
    auto many = slider(20, 90, 20);
    const int chosen = showAndDo(selector, *many, [&] {
        EXPECT_EQ(selector.GetGridIndex(), 16);
        EXPECT_EQ(visibleButtons(selector), 50);
        EXPECT_EQ(selector.GetButton(4, 9)->text(), QStringLiteral("69"));
        EXPECT_FALSE(selector.GetButton(4, 9)->isEnabled());
        mouse(selector.GetButton(1, 0), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    });
    EXPECT_EQ(chosen, 30);

    // After a smaller range the surplus buttons are hidden again.
    auto three = slider(20, 22, 21);
    showAndDo(selector, *three, [&] { EXPECT_EQ(visibleButtons(selector), 3); });

    // A negative minimum: nothing is shown, the value comes back unchanged.
    auto negative = slider(-5, 5, 2);
    bool shownModally = false;
    EXPECT_EQ(showAndDo(selector, *negative, [&] { shownModally = selector.isVisible(); }), 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownModally);
    EXPECT_EQ(selector.Show(nullptr), -1);
}

TEST(CTextureSelector, CentredOnTheScreen)
{
    Textures textures({0});
    CTextureSelector selector(nullptr);
    auto s = slider(0, 0, 0);
    showAndDo(selector, *s, [] {});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int cx = (screen.left() + screen.right()) / 2, cy = (screen.top() + screen.bottom()) / 2;
    EXPECT_NEAR(selector.x(), cx - (selector.width() - 1) / 2, 1);
    EXPECT_NEAR(selector.y(), cy - (selector.height() - 1) / 2, 1);
    EXPECT_EQ(selector.windowTitle(), QStringLiteral("Texture Selector"));
}
