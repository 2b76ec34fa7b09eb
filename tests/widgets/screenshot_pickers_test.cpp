// Renders the position pickers of every mode (over a photograph of the shared
// series where one is present) and the texture selector with loaded and empty
// slots into pictures under <temp>/hdrtessaly-tests/widgets/ for a person to
// look at (offscreen, or QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "tests/widgets/widgetartefacts.h"
#include "tests/support/currentseries_hosts.h"
#include "tests/support/harness.h"

#include "engine/core/RV_textures.h"
#include "model/exposureseries.h"
#include "widgets/hdricons.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"
#include "widgets/hdrtextureselector.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// The preview picture of the series: a photograph of the shared series
// scaled down, or textured noise when the series is absent.
hdrtest::Image previewPicture()
{
    const QString folder = hdrtest::sharedSeriesDir(QStringLiteral("desktop"));
    hdrtest::Image photo;
    if (!folder.isEmpty())
        photo = hdrtest::readImageFile(QDir(folder).filePath(QStringLiteral("DSC_0108.png")));
    // Covers both a missing folder, where photo was never read, and a read that left the width at
    // 0. The test therefore runs without the photograph too.
    if (photo.width == 0)
        return hdrtest::makeTexture(300, 200, 7);
    // Whole-number step that brings the width to 300 or somewhat more: 1200 gives step 4 and 300
    // columns, 1000 gives step 3 and 333. For a photograph narrower than 300 the division yields
    // 0, and max raises it to 1 so that the next line does not divide by zero.
    const int step = std::max(1, photo.width / 300);
    hdrtest::Image small = hdrtest::makeImage(photo.width / step, photo.height / step);
    // Takes one source pixel per step without averaging. The sizes were rounded down, so x * step
    // and y * step stay inside the photograph.
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c)
                small.at(x, y, c) = photo.at(x * step, y * step, c);
    return small;
}
}  // namespace

TEST(ToolkitScreenshot, PositionPickersAndTextureSelector)
{
    HDRIcons::InitTheme();
    // The British texts, as a user of the English interface sees them.
    QTranslator english;
    // Installed before any picker exists, so that texts looked up during construction are
    // translated as well. If the file cannot be loaded, the test goes on with the untranslated
    // texts.
    if (english.load(QCoreApplication::applicationDirPath() + QStringLiteral("/../translations/hdrtessaly_en_GB.qm")))
        QCoreApplication::installTranslator(&english);
    const hdrtest::Image picture = previewPicture();
    const hdrtest::CurrentSeriesHosts hosts;
    CExposureSeries series;
    // CreateBuffer takes no arguments, so the sizes have to be set first. Full and preview size
    // are equal here, which lets the picture be copied unscaled into the preview buffer.
    series.m_uiWidth = series.m_uiWidthPrev = (unsigned int)picture.width;
    series.m_uiHeight = series.m_uiHeightPrev = (unsigned int)picture.height;
    // Ends the test here on failure, before memcpy writes to the buffer.
    ASSERT_TRUE(series.CreateBuffer());
    std::memcpy(series.m_pusBufferPrev, picture.data(), picture.bytes());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Position pickers"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(16);

    auto* point = new HDRPositionPicker(HDRPositionPicker::eModePosition, QStringLiteral("Mittelpunkt"), &window);
    // Called after the preview buffer has been filled. Only this picker and the line picker make
    // this call; the other four do without it.
    point->UpdateExposureSeries();
    point->SetPositionType(1);
    point->SetPos(0.62f, 0.4f, 0);
    auto* line = new HDRPositionPicker(HDRPositionPicker::eModeLine, QStringLiteral("Verlauf"), &window);
    line->UpdateExposureSeries();
    // The last argument of SetPos selects the point: the line sets 0 and 1, the triangle 0 to 2.
    line->SetPos(0.2f, 0.3f, 0);
    line->SetPos(0.8f, 0.7f, 1);
    auto* triangle = new HDRPositionPicker(HDRPositionPicker::eModeTriangle, QStringLiteral("Dreieck"), &window);
    triangle->SetPos(0.5f, 0.15f, 0);
    triangle->SetPos(0.15f, 0.85f, 1);
    triangle->SetPos(0.85f, 0.8f, 2);
    auto* gradation = new HDRPositionPicker(HDRPositionPicker::eModeSpline, QStringLiteral("Gradation"), &window);
    gradation->SetSplineMode(HDRPositionPicker::eSplGradation, 2);
    auto* effect = new HDRPositionPicker(HDRPositionPicker::eModeSpline, QStringLiteral("Effekt"), &window);
    effect->SetDisplayColorMode(1);
    effect->SetSplineMode(HDRPositionPicker::eSplEffect, 3);
    auto* colour = new HDRPositionPicker(HDRPositionPicker::eModeColor, QStringLiteral("Farbe"), &window);
    colour->SetColor(230, 140, 40);
    HDRPositionPicker* pickers[] = {point, line, triangle, gradation, effect, colour};
    // Fills two rows of three, for example i = 4, the effect picker, in row 1 and column 1.
    // UpdateDisplay follows all the settings above, and the 6 must match the length of pickers.
    for (int i = 0; i < 6; ++i)
    {
        pickers[i]->UpdateDisplay();
        grid->addWidget(pickers[i], i / 3, i % 3);
    }
    window.show();
    QCoreApplication::processEvents();
    const QString path = artefact("positionpickers.png");
    ASSERT_TRUE(window.grab().toImage().save(path)) << path.toStdString();

    // The selector over 0..14: a few slots loaded, slot 4 current, 7 and 11 empty.
    const int loaded[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14};
    for (int slot : loaded)
    {
        // Width and seed depend on the slot, so the textures can be told apart: slot 0 is 48 wide,
        // slot 14 is 48 + 56 = 104.
        const hdrtest::Image t = hdrtest::makeTexture(48 + slot * 4, 48, (uint32_t)slot + 1);
        RV_UI_AllocTextureData(slot, t.width, t.height, 6, slot % 3 == 0 ? 0 : 1);
        // The slot was allocated with the size of this texture just before, so the copy relies on
        // both having the same pixel layout.
        std::memcpy(RV_UI_GetTexturePointer(slot), t.data(), t.bytes());
    }
    CTextureSelector selector(&window);
    HDRSlider slider(nullptr, QStringLiteral("klein"), QStringLiteral("groß"), 0, 14);
    slider.SetValueInt(4);
    // Queued before Show, because Show does not return until the selector is closed: the timer
    // fires inside its event loop, takes the picture and rejects the selector. The check is an
    // EXPECT on purpose, as a failing ASSERT would leave the lambda before reject and Show would
    // go on waiting.
    QTimer::singleShot(0, &selector, [&selector] {
        const QString selectorPath = artefact("textureselector.png");
        EXPECT_TRUE(selector.grab().toImage().save(selectorPath)) << selectorPath.toStdString();
        selector.reject();
    });
    // Rejecting the selector has to give back the slot the slider started with.
    EXPECT_EQ(selector.Show(&slider), 4);
    // The slots belong to no object of this test, so each one allocated above is released here by
    // hand.
    for (int slot : loaded)
        RV_UI_FreeTextureData(slot);
    QCoreApplication::removeTranslator(&english);
}
