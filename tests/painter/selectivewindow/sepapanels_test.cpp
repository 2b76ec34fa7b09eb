// The selective painter's panels: thumbnails and the texture selector, the
// mask opacity override, the paint strip's modes and enabled states, the
// mask panel with its composite and texture pages.
#include "painter/sepacentralcontrols.h"
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepamaskcontrols.h"
#include "painter/sepamaskopacitycontrols.h"
#include "painter/sepapaintcontrols.h"
#include "painter/sepapainter.h"
#include "painter/sepathumbnail.h"
#include "appwindows/ShortcutHelper.h"
#include "engine/core/RV_textures.h"
#include "tests/painter/selectivewindow/sepafixture.h"
#include "tests/support/effecttextures.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_Slider.h"

#include <QComboBox>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace sepatest;

namespace
{
// Renders the button's icon at the first size it offers, so a test can check single pixels. A
// button without an icon gives a null image.
QImage iconImage(const QPushButton& button)
{
    const QList<QSize> sizes = button.icon().availableSizes();
    // An icon without pixmaps offers no sizes, and first() must not be called on an empty list.
    if (sizes.isEmpty())
        return QImage();
    return button.icon().pixmap(sizes.first()).toImage();
}

// Collects the first argument of each recorded signal in the order sent. One comparison against a
// list then checks the flags, the number of signals and their order together.
QList<quint32> flagsOf(const QSignalSpy& spy)
{
    QList<quint32> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toUInt();
    return out;
}

// Makes a texture fill that returns the same value whatever its three arguments are. The value is
// captured by copy, so the fill stays usable after this function has returned.
hdrtest::ScopedTexture::Fill grey(uint16_t v)
{
    return [v](int, int, int) { return v; };
}
}  // namespace

TEST(SePaThumbnail, SizesAreRaisedToTwentyAndIconsInsetByTen)
{
    // The requested size, then the button and icon sizes that must result. For 5 x 40 only the
    // width is raised, giving 20 x 40 and an icon of 20 - 10 by 40 - 10. A zero edge is different:
    // 0 x 40 ends as 20 x 20, so the height of 40 is dropped as well.
    struct SCase
    {
        int w, h;
        QSize button, icon;
    } cases[] = {{5, 40, {20, 40}, {10, 30}}, {0, 40, {20, 20}, {10, 10}}, {100, 80, {100, 80}, {90, 70}}};
    for (const SCase& c : cases)
    {
        CSePa_Thumbnail thumbnail(true, nullptr);
        thumbnail.SetFixedSize(Helper::CSize(c.w, c.h));
        // Minimum and maximum have to agree, otherwise a layout could still stretch or shrink the
        // thumbnail.
        EXPECT_EQ(thumbnail.minimumSize(), c.button) << c.w << " x " << c.h;
        EXPECT_EQ(thumbnail.maximumSize(), c.button) << c.w << " x " << c.h;
        EXPECT_EQ(thumbnail.iconSize(), c.icon) << c.w << " x " << c.h;
    }
}

TEST(SePaThumbnail, IconsAreDrawnOnlyWhenTheyFitAndTheContentChanged)
{
    // Slot 805 has to hold data for as long as thumbnails draw from it. Declared first, the
    // texture is destroyed after both of them.
    hdrtest::ScopedTexture texture(805, 16, 16, 6, grey(50000));
    // An icon of 9 pixels on a side draws no checkerboard.
    CSePa_Thumbnail small(true, nullptr);
    // One short side is enough to prevent drawing: the height of 30 does not make up for the width
    // of 9.
    small.setIconSize(QSize(9, 30));
    small.Clear();
    EXPECT_TRUE(small.icon().isNull());

    CSePa_Thumbnail thumbnail(true, nullptr);
    thumbnail.SetFixedSize(Helper::CSize(40, 40));
    thumbnail.Clear();
    const QImage board = iconImage(thumbnail);
    ASSERT_FALSE(board.isNull());
    EXPECT_EQ(QColor(board.pixel(0, 0)), QColor(88, 88, 88));
    // The button of 40 x 40 has an icon of 30 x 30, so this reads column 30 / 8 + 1 = 4, which
    // must already lie in a lighter square than the corner pixel.
    EXPECT_EQ(QColor(board.pixel(board.width() / 8 + 1, 1)), QColor(168, 168, 168));

    // A slot without data keeps the previous icon.
    RV_UI_FreeTextureData(806);
    // The cache key changes when an icon is replaced. An equal key therefore shows that nothing
    // was drawn, which a comparison of pixels could not tell from drawing the same picture twice.
    const qint64 before = thumbnail.icon().cacheKey();
    thumbnail.Set(806, false);
    EXPECT_EQ(thumbnail.icon().cacheKey(), before);
    // The kind of content moves on to texture although the pixels are still those of the
    // checkerboard, so this value tells what was last set and not what is visible.
    EXPECT_EQ(thumbnail.IconShown(), CSePa_Thumbnail::eICON_TEXTURE);

    // The selected texture wears a red frame over a dark one; the same
    // content again draws nothing.
    thumbnail.Set(805, true);
    QImage selected = iconImage(thumbnail);
    ASSERT_FALSE(selected.isNull());
    EXPECT_EQ(QColor(selected.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(selected.pixel(1, 5)), QColor(Qt::red));
    // The red frame is two pixels wide: columns 0 and 1 are red, and column 2 already belongs to
    // the dark frame.
    EXPECT_EQ(QColor(selected.pixel(2, 5)), QColor(46, 46, 46));
    const qint64 drawn = thumbnail.icon().cacheKey();
    thumbnail.Set(805, true);
    EXPECT_EQ(thumbnail.icon().cacheKey(), drawn);
    // The selection mark counts as content. The same slot with another mark has to be drawn again,
    // or the red frame would stay on a texture that is no longer selected.
    thumbnail.Set(805, false);
    EXPECT_NE(QColor(iconImage(thumbnail).pixel(0, 0)), QColor(Qt::red));

    // A picture is fitted into the icon with its aspect.
    std::vector<unsigned short> picture(100 * 50 * 3, 20000);
    // The picture holds three values per pixel. Fitting 100 x 50 into the 30 x 30 icon scales by
    // 30 / 100, which gives 30 x 15 instead of a stretched square.
    thumbnail.Set(Helper::SImageMetric(picture.data(), Helper::CSize(100, 50)));
    EXPECT_EQ(iconImage(thumbnail).size(), QSize(30, 15));
}

TEST(SePaSelector, OffersSlots800To863AndClosesOnEveryClick)
{
    CSePa_Selector selector(nullptr);
    ASSERT_EQ(selector.Count(), 64);
    selector.Init(805);
    for (int i = 0; i < selector.Count(); ++i)
    {
        // Thumbnail i stands for texture slot 800 + i, so initialising with 805 marks index 5 and
        // no other.
        EXPECT_EQ(selector.Thumbnail(i)->Content().iTextureIdx, 800 + i);
        EXPECT_EQ(selector.Thumbnail(i)->Content().bSelected, i == 5);
        EXPECT_TRUE(selector.Thumbnail(i)->isEnabled());
    }

    QSignalSpy chosen(&selector, &CSePa_Selector::SigTextureSelected);
    QSignalSpy closed(&selector, &CSePa_Selector::SigClose);
    QTest::mouseClick(selector.Thumbnail(3), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 803);
    EXPECT_EQ(closed.size(), 1);
    // Indices just outside 0 to 63 choose no texture but still close the selector: one close from
    // the click and two from these calls make three.
    selector.OnThumbnailSelected(64);
    selector.OnThumbnailSelected(-1);
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(closed.size(), 3);

    // Contents of 1000 x 700 give thumbnails of min(125, 87) - 18; contents
    // too small for one pixel leave them as they are.
    selector.resize(1000, 700);
    // The sizes come from whole-number division by 8: 1000 / 8 = 125 and 700 / 8 = 87. The smaller
    // one less 18 is 69, used for both edges.
    selector.ResizeGrid();
    EXPECT_EQ(selector.Thumbnail(0)->width(), 69);
    EXPECT_EQ(selector.Thumbnail(63)->height(), 69);
    selector.resize(150, 150);
    // Here 150 / 8 = 18, and 18 - 18 leaves nothing to show, so the earlier size of 69 stays.
    selector.ResizeGrid();
    EXPECT_EQ(selector.Thumbnail(0)->width(), 69);
}

TEST(SePaMaskOpacity, ShortcutsForceZeroOrOneUntilPressedAgain)
{
    SWindow w;
    CSePa_MaskOpacityControls* opacity = w.window->GetMaskOpacityControls();
    // A value away from both 0 and 1, so that a forced opacity can be told from the slider's own.
    opacity->Slider()->SetValueFloat(0.3f, false);
    ASSERT_FLOAT_EQ(opacity->GetMaskOpacity(), 0.3f);

    // Each step: the slot pressed (false: plain, true: Shift), then the
    // override, the opacity the view uses and whether the slider is usable.
    struct SStep
    {
        bool shift;
        bool overwrite;
        float opacity;
    } steps[] = {{false, true, 0.0f}, {false, false, 0.3f}, {false, true, 0.0f},
                 {true, true, 1.0f},  {true, false, 0.3f},  {true, true, 1.0f}, {false, true, 0.0f}};
    QSignalSpy updates(opacity, &CSePa_MaskOpacityControls::SigUpdate);
    for (const SStep& s : steps)
    {
        // Pressing the same shortcut twice releases the override, while pressing the other one
        // switches straight over. In the fourth step opacity goes from a forced 0 to a forced 1
        // without passing through the slider's 0.3.
        if (s.shift)
            opacity->OnOpacityOverwriteMax();
        else
            opacity->OnOpacityOverwriteMin();
        w.window->Update(0);
        EXPECT_EQ(opacity->IsOverwrite(), s.overwrite);
        EXPECT_FLOAT_EQ(opacity->GetMaskOpacity(), s.opacity);
        // The window has to report the same opacity as the panel, forced or not.
        EXPECT_FLOAT_EQ(w.window->GetMaskOpacity(), s.opacity);
        EXPECT_EQ(opacity->Slider()->GetSlider()->isEnabled(), !s.overwrite);
        // The slider keeps its own value while forced.
        EXPECT_NEAR(opacity->Slider()->GetValueFloat(), 0.3f, 1e-6);
    }
    // Each of the seven presses sends exactly one update, the releasing ones included, and its
    // flags are 0.
    EXPECT_EQ(flagsOf(updates), QList<quint32>(std::size(steps), 0u));

    // The panel stays usable while the texture selector is shown.
    w.window->GetCentralControls()->OnOpenSelector(-1);
    EXPECT_TRUE(opacity->isEnabled());
    EXPECT_FALSE(w.window->GetPageControls()->isEnabled());
    EXPECT_FALSE(w.window->GetMaskControls()->isEnabled());
}

TEST(SePaMaskOpacity, WindowShortcutsComeFromTheSelectivePainterCategory)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    {
        // The inner block ends the life of the settings object before the helper is made. Its
        // destructor writes the file, so the helper finds the keys on disk.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("SelectivePainter/toggleMaskOpacity"), QStringLiteral("O"));
        // A key may also be written by its Qt name; this one has to arrive as a plain "+".
        s.setValue(QStringLiteral("SelectivePainter/brushSizePlus"), QStringLiteral("Qt::Key_Plus"));
        s.setValue(QStringLiteral("SelectivePainter/undo"), QStringLiteral("U"));
    }
    SWindow w;
    CShortcutHelper helper(ini);
    w.window->CreateShortcuts(&helper);
    QStringList keys;
    // Escape is not among the keys written to the file, so it is left out of the comparison.
    for (QShortcut* s : w.window->findChildren<QShortcut*>())
        if (s->key() != QKeySequence(Qt::Key_Escape))
            keys << s->key().toString();
    keys.sort();
    // Three entries give four shortcuts, because the key for the mask opacity is also registered
    // together with Shift. The list is sorted, so the order in which the shortcuts were created
    // does not matter.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("+"), QStringLiteral("O"), QStringLiteral("Shift+O"),
                                 QStringLiteral("U")}));

    // A null helper makes none.
    SWindow other;
    // The number is compared with the one before the call and not with zero, since the window may
    // own shortcuts of its own.
    const int before = other.window->findChildren<QShortcut*>().size();
    other.window->CreateShortcuts(nullptr);
    EXPECT_EQ(other.window->findChildren<QShortcut*>().size(), before);
}

// ---------------------------------------------------------------------------

TEST(SePaPaintControls, ModeButtonsFollowThePainterAndTheView)
{
    SWindow w;
    ASSERT_TRUE(w.initialised);
    CSePa_PaintControls* paint = w.window->GetPaintControls();
    CSePa_Painter* painter = w.window->GetPainter();
    w.window->Update(0);
    // Without a selected mask add and subtract are disabled.
    EXPECT_FALSE(w.window->GetMaskContainer()->SelectedMask().IsValid());
    EXPECT_FALSE(paint->AddButton()->isEnabled());

    w.window->show();  // the mask panel selects its first mask
    ASSERT_TRUE(w.window->GetMaskContainer()->SelectedMask().IsValid());
    w.window->Update(0);
    EXPECT_TRUE(paint->AddButton()->isEnabled());
    // Fill is already the checked brush mode although nothing is being painted. It stays disabled,
    // like the size slider, until add or subtract is switched on.
    EXPECT_TRUE(paint->FillButton()->isChecked());
    EXPECT_FALSE(paint->FillButton()->isEnabled());
    EXPECT_FALSE(paint->SizeSlider()->GetSlider()->isEnabled());

    QSignalSpy updates(paint, &CSePa_PaintControls::SigUpdate);
    paint->AddButton()->click();
    EXPECT_EQ(painter->GetMode(), CSePa_Painter::eMODE_ADD);
    EXPECT_TRUE(paint->FillButton()->isEnabled());
    EXPECT_TRUE(paint->SizeSlider()->GetSlider()->isEnabled());

    paint->SubtractButton()->click();
    EXPECT_EQ(painter->GetMode(), CSePa_Painter::eMODE_SUBTRACT);
    EXPECT_FALSE(paint->AddButton()->isChecked());
    // Going from add to subtract also unchecks add, yet it sends only one update. Two clicks give
    // two entries, so the change of the other button must not report by itself.
    EXPECT_EQ(flagsOf(updates), (QList<quint32>{12u, 12u}));

    // Pressing the checked brush mode still reports.
    QTest::mouseClick(paint->FillButton(), Qt::LeftButton);
    EXPECT_EQ(flagsOf(updates).size(), 3);

    // The size slider's step of 5 reaches the brush.
    paint->SizeSlider()->SingleStepPlus();
    // The value is read from the brush parameters and not from the slider, which shows that the
    // step was passed on.
    EXPECT_NEAR(paint->GetBrushParam()->GetSizeRel(), 0.55f, 1e-6);
    EXPECT_EQ(flagsOf(updates).last(), 12u);

    // The selector stops painting and disables every control.
    w.window->GetCentralControls()->OnOpenSelector(-1);
    // Opening the selector has to end the painting mode itself and not just grey out the buttons,
    // as the painter keeps its mode apart from them.
    EXPECT_EQ(painter->GetMode(), CSePa_Painter::eMODE_NONE);
    EXPECT_FALSE(paint->SubtractButton()->isChecked());
    for (QWidget* c : std::initializer_list<QWidget*>{paint->AddButton(), paint->SubtractButton(),
                                                     paint->FillButton(), paint->RayCastButton(),
                                                     paint->SizeSlider()->GetSlider()})
        EXPECT_FALSE(c->isEnabled());
    // The selector must be closed before the next clicks, because click() on a disabled button
    // does nothing.
    w.window->GetCentralControls()->OnCloseSelector();

    // Unchecking add stops painting: brush controls off, add and subtract on.
    paint->AddButton()->click();
    // The first click checks add and the second unchecks it, which leads back to no mode at all.
    paint->AddButton()->click();
    EXPECT_EQ(painter->GetMode(), CSePa_Painter::eMODE_NONE);
    EXPECT_TRUE(paint->AddButton()->isEnabled());
    EXPECT_FALSE(paint->OpacitySlider()->GetSlider()->isEnabled());

    // Update writes the sliders silently.
    updates.clear();
    // The parameter is changed behind the panel's back and Update() then copies it into the
    // slider. If that sent a signal, refreshing the panel would look like an edit by the user.
    paint->GetBrushParam()->SetOpacityRel(0.2f);
    paint->Update();
    EXPECT_NEAR(paint->OpacitySlider()->GetValueFloat(), 0.2f, 1e-6);
    EXPECT_TRUE(updates.isEmpty());
    w.window->hide();
}

// ---------------------------------------------------------------------------

namespace
{
// Imitates a press on a type button. setChecked() does not emit clicked(), so the slot is called
// by hand, after the button already shows its new state.
void selectType(CSePa_MaskControls* masks, int typeIdx)
{
    masks->TypeButton(typeIdx)->setChecked(true);
    masks->OnTypeSelected(typeIdx);
}

// Goes through the button and not a slot, so it has no effect while the button is disabled.
void activate(CSePa_MaskControls* masks)
{
    masks->ActivateButton()->click();
}
}  // namespace

TEST(SePaMaskControls, ShowSelectsTheFirstMaskAndTheButtonsFollowIt)
{
    SWindow w;
    CSePa_MaskControls* panel = w.window->GetMaskControls();
    CSePa_MaskContainer* masks = w.window->GetMaskContainer();
    EXPECT_EQ(panel->NumTypes(), 3u);
    EXPECT_EQ(panel->StartTypeIdx(), 0);
    w.window->show();
    EXPECT_EQ(masks->SelectedMask(), CSePa_MaskDescription(CSePa_MaskDescription::eTYPE_STANDARD, 0u));
    EXPECT_EQ(panel->SubTypeSelector()->count(), 10);
    // isVisible() is true only when all parents are shown too, so this check has to come after
    // show().
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panel->TypeButton(i)->isVisible());
    // Indices count from zero and names from one, so composite index 2 is number 3. Types run from
    // 0 to 2, and type 3 gets the placeholder name.
    EXPECT_EQ(CSePa_MaskControls::SubTypeName(1, 2), QStringLiteral("mask_composite_3"));
    EXPECT_EQ(CSePa_MaskControls::SubTypeName(3, 0), QStringLiteral("___UNKNOWN___"));

    // An inactive mask: only activate (and paste with a clipboard) usable.
    w.window->Update(0);
    EXPECT_TRUE(panel->ActivateButton()->isEnabled());
    for (QWidget* b : std::initializer_list<QWidget*>{panel->CopyButton(), panel->ClearButton(),
                                                     panel->InvertButton(), panel->UndoButton(),
                                                     panel->PasteButton(), panel->IntensitySlider()->GetSlider()})
        EXPECT_FALSE(b->isEnabled());

    QSignalSpy updates(panel, &CSePa_MaskControls::SigUpdate);
    activate(panel);
    EXPECT_TRUE(masks->GetSelectedMaskParam().bActive);
    EXPECT_EQ(flagsOf(updates), QList<quint32>{1u});
    // Page 0 is the empty one, so a type's page is its index plus one: 1 for standard, 2 for
    // composite.
    EXPECT_EQ(panel->TypeControlStack()->currentIndex(), 1);
    EXPECT_TRUE(panel->InvertButton()->isEnabled());
    // Activating a mask does not give it content. Copy waits for the occupied flag, which the
    // invert below sets.
    EXPECT_FALSE(panel->CopyButton()->isEnabled());  // not occupied

    panel->InvertButton()->click();  // fills the mask and keeps an undo copy
    w.window->Update(0);
    EXPECT_TRUE(masks->AccessSelectedMask().Param().bOccupied);
    EXPECT_TRUE(panel->CopyButton()->isEnabled());
    EXPECT_TRUE(panel->UndoButton()->isEnabled());
    panel->CopyButton()->click();
    // Copying makes paste usable at once, with no window update in between.
    EXPECT_TRUE(panel->PasteButton()->isEnabled());

    // The active mask's entry wears the green marker at the next update.
    const QImage marker = panel->SubTypeSelector()->itemIcon(0).pixmap(5, 5).toImage();
    // Pixel (2, 2) is the centre of the 5 x 5 marker, away from its edges.
    EXPECT_EQ(QColor(marker.pixel(2, 2)), QColor(Qt::green));

    // Re-pressing the selected type changes nothing; another type selects
    // its first slot.
    updates.clear();
    panel->OnTypeSelected(0);
    EXPECT_TRUE(updates.isEmpty());
    selectType(panel, 2);
    EXPECT_EQ(masks->SelectedMask().Type(), CSePa_MaskDescription::eTYPE_TEXTURE);
    EXPECT_EQ(panel->SubTypeSelector()->count(), 16);
    // An inactive mask, even with paste available, shows no page.
    EXPECT_EQ(panel->TypeControlStack()->currentIndex(), 0);
    // The clipboard is not tied to a type: the copy taken from a standard mask can be pasted into
    // a texture mask.
    EXPECT_TRUE(panel->PasteButton()->isEnabled());
    w.window->hide();
}

TEST(SePaMaskControls, CompositePageLoadsAPictureAndGuardsItsSliders)
{
    SWindow w;
    CSePa_MaskControls* panel = w.window->GetMaskControls();
    CSePa_MaskContainer* masks = w.window->GetMaskContainer();
    w.window->show();
    selectType(panel, 1);
    activate(panel);
    ASSERT_EQ(panel->TypeControlStack()->currentIndex(), 2);

    // Without a picture: the thumbnail can be clicked, the rest waits.
    EXPECT_TRUE(panel->CompositeThumbnail()->isEnabled());
    EXPECT_EQ(panel->CompositeThumbnail()->IconWanted(), CSePa_Thumbnail::eICON_CHECKERBOARD);
    EXPECT_FALSE(panel->ComZoomSlider()->GetSlider()->isEnabled());
    EXPECT_FALSE(panel->TilingButton()->isEnabled());

    // A cancelled dialog changes nothing; a failed load keeps the path only.
    QSignalSpy updates(panel, &CSePa_MaskControls::SigUpdate);
    // The fake host has no dialog answer yet, and the panel takes that as a cancelled dialog.
    panel->CompositeThumbnail()->click();
    EXPECT_TRUE(masks->GetSelectedMaskParam().strCOM_ImagePath.isEmpty());
    w.host.m_sDialogAnswer = QStringLiteral("/pictures/sky.png");
    // With a result other than 0 the fake loader leaves the buffer and the file size untouched, so
    // the image slot must not become occupied.
    w.host.m_iLoadResult = -1;
    panel->CompositeThumbnail()->click();
    EXPECT_EQ(masks->GetSelectedMaskParam().strCOM_ImagePath, QStringLiteral("/pictures/sky.png"));
    // The first composite mask uses image slot 0. The reference is kept across the next load,
    // which has to fill this same buffer.
    CSePa_ImageBuffer& image = w.window->GetImageContainer()->AccessCompositeImage(0);
    EXPECT_FALSE(image.Param().bOccupied);
    EXPECT_TRUE(updates.isEmpty());

    w.host.m_iLoadResult = 0;
    panel->CompositeThumbnail()->click();
    EXPECT_TRUE(image.Param().bOccupied);
    // This is the width of the file as the loader reports it, not the 64 pixels of the buffer the
    // picture was scaled into.
    EXPECT_EQ(masks->GetSelectedMaskParam().iCOM_OriginalWidth, 640);
    EXPECT_EQ(flagsOf(updates), QList<quint32>{1u});
    EXPECT_EQ(panel->CompositeThumbnail()->IconWanted(), CSePa_Thumbnail::eICON_IMAGE);
    EXPECT_TRUE(panel->ComZoomSlider()->GetSlider()->isEnabled());
    EXPECT_TRUE(panel->ComAspectSlider()->GetSlider()->isEnabled());

    // Auto aspect disables the aspect slider, which keeps its value.
    panel->ComAspectSlider()->SetValueFloat(0.8f, false);
    panel->AutoAspectButton()->click();
    EXPECT_TRUE(masks->GetSelectedMaskParam().bCOM_AutoAspect);
    EXPECT_FALSE(panel->ComAspectSlider()->GetSlider()->isEnabled());
    EXPECT_NEAR(panel->ComAspectSlider()->GetValueFloat(), 0.8f, 1e-6);
    panel->AutoAspectButton()->click();
    EXPECT_TRUE(panel->ComAspectSlider()->GetSlider()->isEnabled());
    // The value set before auto aspect must be the one the mask uses once auto aspect is off
    // again.
    EXPECT_NEAR(masks->GetSelectedMaskParam().fCOM_AspectRel, 0.8f, 1e-6);
    w.window->hide();
}

TEST(SePaMaskControls, TexturePageChoosesItsTextureInTheSelector)
{
    // The texture is created before the window so that slot 805 has data when the panel and the
    // selector draw it.
    hdrtest::ScopedTexture texture(805, 16, 16, 6, grey(40000));
    SWindow w;
    CSePa_MaskControls* panel = w.window->GetMaskControls();
    CSePa_MaskContainer* masks = w.window->GetMaskContainer();
    CSePa_CentralControls* central = w.window->GetCentralControls();
    w.window->show();
    selectType(panel, 2);
    activate(panel);
    EXPECT_EQ(panel->TextureThumbnail()->IconWanted(), CSePa_Thumbnail::eICON_CHECKERBOARD);
    EXPECT_FALSE(panel->TxtScaleSlider()->GetSlider()->isEnabled());

    panel->TextureThumbnail()->click();
    // The selector takes the place of the picture in the central area until a texture is chosen.
    ASSERT_FALSE(central->IsImageActive());
    // Thumbnail 5 stands for slot 800 + 5, the one filled above.
    QTest::mouseClick(central->GetSelector()->Thumbnail(5), Qt::LeftButton);
    EXPECT_TRUE(central->IsImageActive());
    EXPECT_EQ(masks->GetSelectedMaskParam().iTXT_TextureIdx, 805);
    EXPECT_EQ(panel->TextureThumbnail()->Content().iTextureIdx, 805);
    // The red selection frame belongs to the selector; the panel shows the same texture without
    // it.
    EXPECT_FALSE(panel->TextureThumbnail()->Content().bSelected);
    EXPECT_TRUE(panel->TxtColorSourceSlider()->GetSlider()->isEnabled());

    // The selector marks the current texture; choosing it again sends nothing.
    panel->TextureThumbnail()->click();
    EXPECT_TRUE(central->GetSelector()->Thumbnail(5)->Content().bSelected);
    // The spy starts only after the selector is open, so any signal it records could come only
    // from choosing the texture.
    QSignalSpy updates(panel, &CSePa_MaskControls::SigUpdate);
    QTest::mouseClick(central->GetSelector()->Thumbnail(5), Qt::LeftButton);
    EXPECT_TRUE(updates.isEmpty());
    w.window->hide();
}
