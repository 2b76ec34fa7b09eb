#include "mainwindow/hdrmainwindow.h"
#include "model/cropdata.h"
#include "services/optionswindowstate.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kGrey = 30000;

struct Saved
{
    hdrtest::Image image;
    int captionPixels = 0;   // pixels at the caption value
    int brighter = 0;        // pixels above the grey that are not caption pixels
    int darker = 0;          // pixels below the grey
};

// Saves a grey 400 x 300 picture with a caption through the main window and
// reads the cut-out back. `caption` is the value a caption pixel must have.
Saved SaveWithCaption(const QString& path, bool box, uint16_t caption)
{
    const hdrtest::Image grey = hdrtest::makeConstant(400, 300, kGrey, kGrey, kGrey);
    SCropData crop;
    crop.RectRel.Set(0.1f, 0.1f, 0.9f, 0.9f);
    crop.strText = QStringLiteral("Abendlicht");
    crop.iSize = 2;
    crop.bBottom = true;
    crop.bBackground = box;
    HDRMainWindow::SaveImageFile(path, grey.data(), 90, false, grey.width, grey.height, QString(), &crop);
    Saved s;
    s.image = hdrtest::readImageFile(path);
    for (size_t i = 0; i < s.image.pixels.size(); i += 3)
    {
        const uint16_t v = s.image.pixels[i];
        if (v == caption)
            ++s.captionPixels;
        else if (v > kGrey)
            ++s.brighter;
        else if (v < kGrey)
            ++s.darker;
    }
    return s;
}
}  // namespace

TEST(MainWindowSaving, CaptionIsLaidAt180Over76OfTheShadowedOrBoxedImage)
{
    QTemporaryDir dir;
    const QString art = hdrtest::artefactDir(QStringLiteral("MainWindowSaving"));
    // Without box: caption pixels sit on the unshadowed grey.
    const uint16_t plain = uint16_t((76u * kGrey + 180u * 65535u) >> 8);
    const Saved a = SaveWithCaption(dir.filePath("a.png"), false, plain);
    ASSERT_EQ(a.image.width, 320);
    ASSERT_EQ(a.image.height, 240);
    EXPECT_GT(a.captionPixels, 100);
    EXPECT_EQ(a.brighter, 0);
    EXPECT_GT(a.darker, 0);  // the shadow
    // At the bottom: the upper half is untouched grey.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(a.image.at(x, y, 0), kGrey) << x << "," << y;

    // With box: the box darkens the whole text area four times by 240/256
    // before the caption is laid over it.
    uint32_t boxed = kGrey;
    for (int pass = 0; pass < 4; ++pass)
        boxed = (boxed * 240u) >> 8;
    const Saved b = SaveWithCaption(dir.filePath("b.png"), true, uint16_t((76u * boxed + 180u * 65535u) >> 8));
    EXPECT_EQ(b.captionPixels, a.captionPixels);
    EXPECT_EQ(b.brighter, 0);
    EXPECT_GT(b.darker, a.darker);
    if (!art.isEmpty())
    {
        hdrtest::writeImageFile(a.image, QDir(art).filePath("caption.png"), 8);
        hdrtest::writeImageFile(b.image, QDir(art).filePath("caption_box.png"), 8);
    }
}
