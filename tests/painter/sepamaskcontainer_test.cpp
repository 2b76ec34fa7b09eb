// The selective painter's buffer containers: the mask container's lifecycle,
// editing, overlay and the whole-container transforms of both containers.
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"

#include "engine/render/RV_spbrush.h"
#include "tests/support/harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using D = CSePa_MaskDescription;

namespace sepacontainer_test
{
// Stands in for the painter window that the containers call back. It supplies settings and empty
// pictures, and counts the requests for a new result instead of computing one.
class Window : public ISePa_Window
{
public:
    // The interface wants a writable reference from a const method. The cast is allowed because
    // the window objects in these tests are not const themselves.
    SSePa_Data& GetData() const override { return const_cast<SSePa_Data&>(data); }
    Helper::SImageMetric GetSourceImage() const override { return Helper::SImageMetric(); }
    Helper::SImageMetric GetHDRImage() const override { return Helper::SImageMetric(); }
    void CalcPainterResult(const SSePa_Brush&) override { ++recalculated; }
    SSePa_Data data{};
    int recalculated = 0;
};

// A created and initialised container of the size.
struct Masks
{
    // The order is fixed: tInit() throws as long as no masks have been created.
    explicit Masks(int w, int h) : masks(&window, nullptr)
    {
        masks.tCreateMasks(Helper::CSize(w, h));
        masks.tInit();
    }
    // The pixel (x, y) of a mask.
    unsigned short at(const D& d, int x, int y)
    {
        // The index uses the mask's current width, so the same call works after a rotation or crop
        // has changed the size.
        const CSePa_MaskBuffer& m = masks.AccessMask(d);
        return m.Data()[y * m.Width() + x];
    }
    // Fills a mask with 1 + x + 10 y and marks it occupied.
    void number(const D& d)
    {
        // Up to a width of 10 each pixel gets its own value, so a misplaced pixel shows up. No
        // value is 0, which keeps them apart from cleared pixels.
        CSePa_MaskBuffer& m = masks.AccessMask(d);
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x)
                m.Data()[y * m.Width() + x] = (unsigned short)(1 + x + 10 * y);
        // Without this flag the transforms would drop the values instead of moving them.
        m.Param().bOccupied = true;
    }
    void fill(const D& d, unsigned short v)
    {
        CSePa_MaskBuffer& m = masks.AccessMask(d);
        std::fill_n(m.Data(), m.Capacity(), v);
        m.Param().bOccupied = true;
    }
    // The container holds the address of the window, so the window is declared first: it is built
    // before the container and destroyed after it.
    Window window;
    CSePa_MaskContainer masks;
};

const D kStd0(D::eTYPE_STANDARD, 0u);
const D kStd3(D::eTYPE_STANDARD, 3u);
const D kCom1(D::eTYPE_COMPOSITE, 1u);
// Index 15 is the last texture slot, which makes it a check of the upper bound.
const D kTex15(D::eTYPE_TEXTURE, 15u);

// Value of source pixel (x, y) of a numbered mask.
unsigned short num(int x, int y)
{
    // Uses the same formula as Masks::number(), so an expected value can be named by its source
    // position: num(3, 1) is 14.
    return (unsigned short)(1 + x + 10 * y);
}
}  // namespace sepacontainer_test
using namespace sepacontainer_test;

TEST(SePaBufferContainer, TransformsMovePixelsAndDropUnoccupiedContent)
{
    // A pixel's position before the transform, then the one it must have afterwards.
    struct Moved
    {
        int x, y, tx, ty;
    };
    struct Case
    {
        const char* name;
        std::function<void(CSePa_MaskContainer&)> run;
        Helper::CSize size;
        std::vector<Moved> moves;
        bool swapsOriginalSize;
    };
    // On masks of 4 x 2, rotating right moves (x, y) to (1 - y, x), so (3, 1) lands at (0, 3).
    // Rotating left moves it to (y, 3 - x), which is (1, 0). Mirroring replaces x by 3 - x, and
    // flipping replaces y by 1 - y.
    const Case cases[] = {
        {"rotate right", [](CSePa_MaskContainer& c) { c.tRotateRight(); }, {2, 4},
         {{0, 0, 1, 0}, {3, 1, 0, 3}, {1, 0, 1, 1}}, true},
        {"rotate left", [](CSePa_MaskContainer& c) { c.tRotateLeft(); }, {2, 4}, {{0, 0, 0, 3}, {3, 1, 1, 0}}, true},
        {"mirror", [](CSePa_MaskContainer& c) { c.tMirror(); }, {4, 2},
         {{0, 0, 3, 0}, {0, 1, 3, 1}, {2, 1, 1, 1}}, false},
        {"flip", [](CSePa_MaskContainer& c) { c.tFlip(); }, {4, 2}, {{0, 0, 0, 1}, {3, 0, 3, 1}, {2, 1, 2, 0}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Masks m(4, 2);
        m.number(kStd0);
        m.fill(kStd3, 777);
        m.masks.AccessMask(kStd3).Param().bOccupied = false;  // data, but not the user's
        m.masks.GetParam(kCom1).iCOM_OriginalWidth = 640;
        m.masks.GetParam(kCom1).iCOM_OriginalHeight = 480;
        m.masks.OnSelectMask(kStd0);
        // Undo and clipboard are filled first, so that their loss can be seen below. Both hold
        // pixels in the old size and must not survive a transform.
        m.masks.CopySelectedMaskToUndo();
        m.masks.CopySelectedMaskToClipboard();
        ASSERT_TRUE(m.masks.IsUndoAvailable());

        c.run(m.masks);
        EXPECT_EQ(c.size, m.masks.Resolution());
        EXPECT_EQ(c.size, m.masks.AccessMask(kStd0).Size());
        for (const Moved& mv : c.moves)
            EXPECT_EQ(num(mv.x, mv.y), m.at(kStd0, mv.tx, mv.ty)) << mv.x << "," << mv.y;
        const CSePa_MaskBuffer& dropped = m.masks.AccessMask(kStd3);
        EXPECT_EQ(c.size, dropped.Size());
        // The 777 must be gone, not just resized: content that is not marked occupied is replaced
        // by zeros.
        EXPECT_TRUE(std::all_of(dropped.Data(), dropped.Data() + dropped.Capacity(),
                                [](unsigned short v) { return v == 0; }));
        // The remembered size of the original picture turns with the mask, so 640 x 480 becomes
        // 480 x 640 on a rotation and stays as it is on mirror and flip.
        EXPECT_EQ(c.swapsOriginalSize ? 480 : 640, m.masks.GetParam(kCom1).iCOM_OriginalWidth);
        EXPECT_FALSE(m.masks.IsUndoAvailable());
        EXPECT_FALSE(m.masks.IsClipboardAvailable());
        EXPECT_TRUE(m.masks.GetSelectedMaskImage().isNull());
    }
}

TEST(SePaBufferContainer, CropKeepsExclusiveEdgesAndRefusesEmptyRectangles)
{
    Masks m(4, 4);
    m.number(kStd0);
    // The right and bottom edges are not included: 3 - 1 = 2 columns and rows remain, starting
    // with source pixel (1, 1).
    m.masks.tCrop(Helper::CRect(QPoint(1, 1), QPoint(3, 3)));
    EXPECT_EQ(Helper::CSize(2, 2), m.masks.Resolution());
    EXPECT_EQ(num(1, 1), m.at(kStd0, 0, 0));
    EXPECT_EQ(num(2, 1), m.at(kStd0, 1, 0));
    EXPECT_EQ(num(1, 2), m.at(kStd0, 0, 1));
    EXPECT_EQ(num(2, 2), m.at(kStd0, 1, 1));
    EXPECT_EQ(4u, m.masks.AccessMask(kStd0).Capacity());

    // This rectangle has no width, and the next one runs backwards. Both are refused before any
    // mask is touched, so the resolution stays 2 x 2.
    EXPECT_THROW(m.masks.tCrop(Helper::CRect(QPoint(1, 0), QPoint(1, 1))), Helper::CExceptionInvalidParameter);
    EXPECT_THROW(m.masks.tCrop(Helper::CRect(QPoint(1, 1), QPoint(0, 0))), Helper::CExceptionInvalidParameter);
    EXPECT_EQ(Helper::CSize(2, 2), m.masks.Resolution());

    // A rectangle beyond the masks: they become zero-filled at its size.
    m.masks.tCrop(Helper::CRect(QPoint(1, 1), QPoint(4, 3)));
    EXPECT_EQ(Helper::CSize(3, 2), m.masks.Resolution());
    const CSePa_MaskBuffer& mask = m.masks.AccessMask(kStd0);
    EXPECT_EQ(Helper::CSize(3, 2), mask.Size());
    // The occupied flag is kept although no pixel of the old content is left.
    EXPECT_TRUE(mask.Param().bOccupied);
    EXPECT_TRUE(std::all_of(mask.Data(), mask.Data() + 6, [](unsigned short v) { return v == 0; }));

    // A container that is not created is passed over.
    Window window;
    CSePa_MaskContainer empty(&window, nullptr);
    // Even an empty rectangle does not throw here, so the test for created masks has to come
    // before the test of the rectangle.
    EXPECT_NO_THROW(empty.tCrop(Helper::CRect(QPoint(1, 1), QPoint(1, 1))));
    EXPECT_NO_THROW(empty.tRotateRight());
    EXPECT_FALSE(empty.IsCreated());
}

TEST(SePaMaskContainer, CreationKeepsSameSizeAndRefusesEmptyOrHugeSizes)
{
    Window window;
    CSePa_MaskContainer masks(&window, nullptr);
    EXPECT_THROW(masks.tInit(), CSePa_ExceptionMasksNotAvailable);
    EXPECT_THROW(masks.tCreateMasks(Helper::CSize(0, 5)), Helper::CExceptionInvalidParameter);
    // This would be 10,000,000,000 pixels, more than a 32-bit count can hold.
    EXPECT_THROW(masks.tCreateMasks(Helper::CSize(100000, 100000)), Helper::CExceptionInvalidParameter);
    EXPECT_FALSE(masks.IsCreated());

    masks.tCreateMasks(Helper::CSize(5, 3));
    ASSERT_TRUE(masks.IsCreated());
    for (const D& d : {kStd0, kCom1, kTex15})
    {
        EXPECT_EQ(15u, masks.AccessMask(d).Capacity());
        EXPECT_FALSE(masks.AccessMask(d).Param().bOccupied);
    }
    CSePa_MaskBuffer& mask = masks.AccessMask(kTex15);
    // With a width of 5, index 7 is pixel (2, 1).
    mask.Data()[7] = 1234;
    mask.Param().bOccupied = true;
    masks.GetParam(kTex15).iTXT_TextureIdx = 4;
    // Asking for the size already in use must keep pixels, flags and parameters.
    masks.tCreateMasks(Helper::CSize(5, 3));
    EXPECT_EQ(1234, masks.AccessMask(kTex15).Data()[7]);
    EXPECT_TRUE(masks.AccessMask(kTex15).Param().bOccupied);
    EXPECT_EQ(4, masks.GetParam(kTex15).iTXT_TextureIdx);

    // Both sizes have 15 pixels, so comparing the pixel count would not be enough: width and
    // height must each match for the content to be kept.
    masks.tCreateMasks(Helper::CSize(3, 5));
    EXPECT_EQ(Helper::CSize(3, 5), masks.Resolution());
    EXPECT_EQ(0, masks.AccessMask(kTex15).Data()[7]);
    EXPECT_FALSE(masks.AccessMask(kTex15).Param().bOccupied);
    EXPECT_EQ(-1, masks.GetParam(kTex15).iTXT_TextureIdx);

    masks.DestroyMasks();
    EXPECT_FALSE(masks.IsCreated());
    // After destruction a valid description still yields a buffer, only one without data, so
    // callers have to check HasData().
    EXPECT_FALSE(masks.AccessMask(kTex15).HasData());
}

TEST(SePaMaskContainer, InvalidDescriptionsGetTheEmptiedFallbacks)
{
    Masks m(4, 2);
    m.fill(kStd3, 9);
    EXPECT_TRUE(m.masks.AccessMask(kStd3).HasData());
    const D unset;
    CSePa_MaskBuffer& fallback = m.masks.AccessMask(unset);
    EXPECT_FALSE(fallback.HasData());
    EXPECT_EQ(Helper::CSize(0, 0), fallback.Size());
    // Gives the fallback memory on purpose. The next invalid access must return it empty again, or
    // one caller's data would reach another.
    fallback.Hold(Helper::CSize(2, 2));
    // Texture slots end at 15, so 16 is the first index that gets the fallback.
    EXPECT_FALSE(m.masks.AccessMask(D(D::eTYPE_TEXTURE, 16u)).HasData());

    // The write goes into the fallback parameters, which are reset on the next access. It is
    // therefore lost and cannot affect a real mask.
    m.masks.GetParam(unset).bActive = true;
    m.masks.GetParam(unset).fIntensityRel = 0.1f;
    EXPECT_FALSE(m.masks.GetParam(unset).bActive);
    EXPECT_FLOAT_EQ(1.0f, m.masks.GetParam(unset).fIntensityRel);

    SSePa_MaskParam p(SSePa_ParamBase::ePARAM_TYPE_STANDARD, 3);
    p.fIntensityRel = 0.3f;
    m.masks.SetParam(kStd3, p);
    EXPECT_FLOAT_EQ(0.3f, m.masks.GetParam(kStd3).fIntensityRel);
}

TEST(SePaMaskContainer, UndoBelongsToOneSlotAndIsUsedUp)
{
    Masks m(4, 2);
    m.number(kStd0);
    m.masks.OnSelectMask(kStd0);
    m.masks.CopySelectedMaskToUndo();
    m.masks.InvertSelectedMask();
    // Inverting takes each value from 65535: pixel (2, 1) goes from 13 to 65522.
    EXPECT_EQ(65535 - num(2, 1), m.at(kStd0, 2, 1));

    m.masks.OnSelectMask(kTex15);
    EXPECT_FALSE(m.masks.IsUndoAvailable());
    m.masks.CopyUndoToSelectedMask();  // not this slot's undo: nothing happens
    EXPECT_FALSE(m.masks.AccessMask(kTex15).Param().bOccupied);
    m.masks.OnSelectMask(kStd0);
    ASSERT_TRUE(m.masks.IsUndoAvailable());
    // The flag is cleared by hand to show that undo brings back the occupied state along with the
    // pixels.
    m.masks.AccessMask(kStd0).Param().bOccupied = false;
    m.masks.CopyUndoToSelectedMask();
    EXPECT_EQ(num(2, 1), m.at(kStd0, 2, 1));
    EXPECT_TRUE(m.masks.AccessMask(kStd0).Param().bOccupied);
    // Undo holds one step, and restoring uses it up.
    EXPECT_FALSE(m.masks.IsUndoAvailable());
}

TEST(SePaMaskContainer, PasteAcrossTypesClearAndInvert)
{
    Masks m(4, 2);
    m.number(kStd3);
    m.masks.OnSelectMask(kStd3);
    EXPECT_FALSE(m.masks.IsClipboardAvailable());
    m.masks.CopySelectedMaskToClipboard();
    m.masks.OnSelectMask(kTex15);
    ASSERT_TRUE(m.masks.IsClipboardAvailable());
    m.masks.CopyClipboardToSelectedMask();
    EXPECT_EQ(num(3, 1), m.at(kTex15, 3, 1));
    EXPECT_TRUE(m.masks.AccessMask(kTex15).Param().bOccupied);
    // Pasting also activates the target, so the pasted content takes effect without another step.
    EXPECT_TRUE(m.masks.GetParam(kTex15).bActive);
    m.masks.OnSelectMask(kCom1);
    // Unlike undo, the clipboard is not used up by pasting.
    m.masks.CopyClipboardToSelectedMask();  // again, into a third type
    EXPECT_EQ(num(1, 0), m.at(kCom1, 1, 0));

    // Invert of an empty mask, then clear.
    const D blur(D::eTYPE_STANDARD, D::eSUB_BLUR);
    m.masks.OnSelectMask(blur);
    m.masks.InvertSelectedMask();
    // The reference stays bound to the blur mask, so the checks after the clear see its new state.
    const CSePa_MaskBuffer& mask = m.masks.AccessMask(blur);
    EXPECT_TRUE(mask.Param().bOccupied);
    EXPECT_TRUE(std::all_of(mask.Data(), mask.Data() + 8, [](unsigned short v) { return v == 65535; }));
    // The overlay repeats the upper byte of the mask value in all four channels: 65535 >> 8 is
    // 255, which gives 0xFFFFFFFF.
    EXPECT_EQ(0xFFFFFFFFu, m.masks.GetSelectedMaskImage().pixel(2, 1));
    m.masks.ClearSelectedMask();
    EXPECT_FALSE(mask.Param().bOccupied);
    EXPECT_TRUE(std::all_of(mask.Data(), mask.Data() + 8, [](unsigned short v) { return v == 0; }));
    EXPECT_EQ(0u, m.masks.GetSelectedMaskImage().pixel(2, 1));

    // Nothing works before tInit or without a selection.
    Window window;
    CSePa_MaskContainer raw(&window, nullptr);
    raw.tCreateMasks(Helper::CSize(2, 2));
    raw.OnSelectMask(kStd0);
    raw.InvertSelectedMask();
    EXPECT_FALSE(raw.AccessMask(kStd0).Param().bOccupied);
    // Neither the selection nor the invert may ask the window for a new result before tInit().
    EXPECT_EQ(0, window.recalculated);
}

TEST(SePaMaskContainer, BrushDabsChangeTheCoveredValuesAndTheOverlay)
{
    // A stencil of full weight in a 9 x 9 square around its centre.
    uint16_t* stencil = RV_UI_GetSPBrushPointer();
    RV_UI_ClearSPBrush();
    // From 508 to 516 are 9 values around 512, the middle of a stencil 1024 wide.
    for (int y = 508; y <= 516; ++y)
        for (int x = 508; x <= 516; ++x)
            stencil[y * RV_SP_BRUSH_SIZE + x] = 65535;

    Masks m(40, 30);
    QSignalSpy updates(&m.masks, &CSePa_MaskContainer::SigUpdate);
    m.masks.OnSelectMask(kStd3);
    ASSERT_EQ(1, updates.count());
    EXPECT_EQ(uiUPDATE_IMAGE, updates.at(0).at(0).toUInt());
    // Selecting a mask asks for one new result and sends one image update.
    EXPECT_EQ(1, m.window.recalculated);

    const QImage preview(1024, 1024, QImage::Format_ARGB32);
    SSePa_Brush brush;
    brush.Set(QPoint(0, 0), QPoint(10, 12), 9, 9.0f / 1024.0f, preview);
    ASSERT_TRUE(m.masks.AddBrushToSelectedMask(brush));
    const unsigned short painted = m.at(kStd3, 10, 12);
    EXPECT_GT(painted, 30000);
    // A brush of 9 covers 4 pixels to each side of its centre (10, 12). Pixel (14, 16) is the last
    // covered corner, and column 15 is already outside.
    EXPECT_EQ(painted, m.at(kStd3, 14, 16));
    EXPECT_EQ(0, m.at(kStd3, 15, 12));
    EXPECT_TRUE(m.masks.AccessMask(kStd3).Param().bOccupied);
    EXPECT_TRUE(m.masks.GetParam(kStd3).bActive);
    const unsigned v = painted >> 8;
    // Multiplying by 0x01010101 copies the byte into alpha, red, green and blue, the form the
    // overlay uses.
    EXPECT_EQ(v * 0x01010101u, m.masks.GetSelectedMaskImage().pixel(10, 12));
    EXPECT_EQ(0u, m.masks.GetSelectedMaskImage().pixel(20, 12));

    ASSERT_TRUE(m.masks.SubBrushFromSelectedMask(brush));
    // Only a lower value is required, not zero. The overlay must then follow the new value.
    EXPECT_LT(m.at(kStd3, 10, 12), painted);
    EXPECT_EQ((unsigned)(m.at(kStd3, 10, 12) >> 8) * 0x01010101u, m.masks.GetSelectedMaskImage().pixel(10, 12));

    // A centre right of the mask still paints the covered edge; a negative
    // centre is not a valid brush.
    brush.Set(QPoint(0, 0), QPoint(42, 5), 9, 9.0f / 1024.0f, preview);
    EXPECT_TRUE(m.masks.AddBrushToSelectedMask(brush));
    // Around centre 42 the brush covers columns 38 to 46. Only 38 and 39 exist in a mask 40 wide,
    // and 37 must stay untouched.
    EXPECT_GT(m.at(kStd3, 39, 5), 0);
    EXPECT_EQ(0, m.at(kStd3, 37, 5));
    brush.Set(QPoint(0, 0), QPoint(-1, 5), 9, 9.0f / 1024.0f, preview);
    EXPECT_FALSE(m.masks.AddBrushToSelectedMask(brush));
    RV_UI_ClearSPBrush();
}

TEST(SePaImageContainer, SlotsFallbackAndCreation)
{
    Window window;
    CSePa_ImageContainer images(&window, nullptr);
    // The number in the file name is padded to two digits, so 3 becomes 03.
    EXPECT_EQ("/p/CompositeImage03.dat", images.FilePath("/p", CSePa_ImageContainer::ID_COMPOSITE_IMAGE, 3));
    EXPECT_EQ("/p/CompositeImage12.dat", images.FilePath("/p", CSePa_ImageContainer::ID_COMPOSITE_IMAGE, 12));
    EXPECT_FALSE(images.AccessCompositeImage(0).HasData());
    EXPECT_THROW(images.tInit(), CSePa_ExceptionImagesNotAvailable);
    EXPECT_THROW(images.tCreateImages(Helper::CSize(3, 0)), Helper::CExceptionInvalidParameter);
    EXPECT_FALSE(images.IsCreated());

    images.tCreateImages(Helper::CSize(3, 2));
    images.tInit();
    EXPECT_TRUE(images.IsInitialised());
    CSePa_ImageBuffer& image = images.AccessCompositeImage(3);
    // Images hold three values per pixel: 3 x 2 x 3 = 18.
    ASSERT_EQ(18u, image.Capacity());
    // Index 17 is the last channel of pixel (2, 1), as (1 * 3 + 2) * 3 + 2 = 17.
    image.Data()[17] = 4242;
    image.Param().bOccupied = true;
    // Slots end at 3, so 4 gets the fallback, which has to be empty on every access, even after
    // the Hold() below.
    CSePa_ImageBuffer& fallback = images.AccessCompositeImage(4);
    EXPECT_FALSE(fallback.HasData());
    fallback.Hold(Helper::CSize(2, 2));
    EXPECT_FALSE(images.AccessCompositeImage(4).HasData());

    images.tCreateImages(Helper::CSize(3, 2));
    EXPECT_EQ(4242, images.AccessCompositeImage(3).Data()[17]);
    EXPECT_TRUE(images.AccessCompositeImage(3).Param().bOccupied);

    // RGB pixels move whole: rotate right puts source (2, 1) at (0, 2).
    images.tRotateRight();
    EXPECT_EQ(Helper::CSize(2, 3), images.Resolution());
    // The new width is 2, so pixel (0, 2) starts at index 12 and its last channel is 14. The value
    // must keep its channel.
    EXPECT_EQ(4242, images.AccessCompositeImage(3).Data()[(2 * 2 + 0) * 3 + 2]);

    images.tCreateImages(Helper::CSize(4, 4));
    // A new size drops the content: the flag is cleared and the 4 x 4 x 3 = 48 values start at
    // zero.
    EXPECT_FALSE(images.AccessCompositeImage(3).Param().bOccupied);
    EXPECT_EQ(48u, images.AccessCompositeImage(3).Capacity());
    EXPECT_EQ(0, images.AccessCompositeImage(3).Data()[17]);
    images.DestroyImages();
    EXPECT_FALSE(images.AccessCompositeImage(3).HasData());
}
