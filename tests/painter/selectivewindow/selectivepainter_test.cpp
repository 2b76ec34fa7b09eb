// The selective painter window: its size, the texture selector page with
// Escape and the refused close, the failed start without a result, the
// project section ("SelectivePainter"), and a picture of the window on a
// real photograph.
#include "painter/sepacentralcontrols.h"
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepamaskcontrols.h"
#include "painter/sepathumbnail.h"
#include "tests/painter/selectivewindow/sepafixture.h"
#include "tests/support/effecttextures.h"
#include "tests/support/harness.h"
#include "widgets/GUI_PushButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sepatest;

// The share is 85 percent of each side, cut down rather than rounded: 1001 x 0.85 = 850.85 gives
// 850, and 701 x 0.85 = 595.85 gives 595. The odd-sized third screen is the case that tells
// cutting from rounding.
TEST(SelectivePainter, WindowIsAFixedShareOfTheScreen)
{
    struct SCase
    {
        QSize screen, window;
    } cases[] = {{{1440, 900}, {1224, 765}}, {{1920, 1080}, {1632, 918}}, {{1001, 701}, {850, 595}}};
    for (const SCase& c : cases)
    {
        CFakeHost host;
        CSelectivePainter window(&host, nullptr, c.screen);
        // Equal minimum and maximum sizes are what fix the window: no resize, by user or layout,
        // can leave that one value.
        EXPECT_EQ(window.minimumSize(), c.window);
        EXPECT_EQ(window.maximumSize(), c.window);
        EXPECT_EQ(window.windowModality(), Qt::WindowModal);
    }
}

TEST(SelectivePainter, SelectorShowsTheTextureSlotsAndEscapeClosesOnlyIt)
{
    // Both textures are declared before the window, so they are destroyed after it and stay in
    // place as long as it exists.
    hdrtest::ScopedTexture a(805, 16, 16, 6, [](int, int, int) { return (uint16_t)50000; });
    hdrtest::ScopedTexture b(806, 16, 16, 6, [](int, int, int) { return (uint16_t)50000; });
    SWindow w;
    ASSERT_TRUE(w.initialised);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get(), 60000));
    w.window->activateWindow();
    CSePa_CentralControls* central = w.window->GetCentralControls();
    ASSERT_TRUE(central->IsImageActive());
    EXPECT_FALSE(central->CloseShortcut()->isEnabled());

    w.window->GetMaskControls()->OnTypeSelected(2, true);
    // The index is set before the selector opens, because the page marks the current texture:
    // slots start at 800, so 805 must show up as thumbnail 5.
    w.window->GetMaskContainer()->GetSelectedMaskParam().iTXT_TextureIdx = 805;
    w.window->GetMaskControls()->TXT_OnTextureClicked();
    ASSERT_FALSE(central->IsImageActive());
    EXPECT_TRUE(central->CloseShortcut()->isEnabled());
    CSePa_Selector* selector = central->GetSelector();
    ASSERT_EQ(selector->Count(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(selector->Thumbnail(i)->Content().iTextureIdx, 800 + i);
    // Reads the icon's top left pixel, which belongs to the frame and not to the texture. With no
    // sizes in the icon, value(0) yields an invalid size instead of reading past the list.
    const auto frame = [&](int i) {
        const QIcon icon = selector->Thumbnail(i)->icon();
        return QColor(icon.pixmap(icon.availableSizes().value(0)).toImage().pixel(0, 0));
    };
    EXPECT_EQ(frame(5), QColor(Qt::red));
    EXPECT_NE(frame(6), QColor(Qt::red));

    // Closing is refused on the selector page, by request and by button.
    w.window->reject();
    // reject() and close() are separate entries to closing a dialog, and the button click below is
    // a third; each has to be refused while the selector is open.
    w.window->close();
    QTest::mouseClick(w.window->GetPageControls()->CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_FALSE(central->IsImageActive());

    // Escape leaves the selector and nothing else.
    emit central->CloseShortcut()->activated();
    // The shortcut's signal is emitted directly instead of sending a key press, so the outcome
    // does not depend on which window holds the keyboard focus.
    EXPECT_TRUE(central->IsImageActive());
    EXPECT_FALSE(central->CloseShortcut()->isEnabled());
    // Leaving by Escape picks nothing, so the mask keeps the texture it had when the page opened.
    EXPECT_EQ(w.window->GetMaskContainer()->GetSelectedMaskParam().iTXT_TextureIdx, 805);
    EXPECT_TRUE(w.window->isVisible());

    // On the painting view the close button closes.
    QTest::mouseClick(w.window->GetPageControls()->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(w.window->isVisible());
}

TEST(SelectivePainter, ShowWithoutAResultReportsAndOpensNothing)
{
    CMessageScope messages;
    CFakeHost host;  // no picture
    CSelectivePainter window(&host, nullptr, QSize(1440, 900));
    bool shown = false;
    // If Show() did open the dialog, its event loop would run this timer, which notes the visible
    // window and ends the dialog, so a failure shows up as a failed check and not as a hang.
    QTimer::singleShot(0, [&] {
        shown = window.isVisible();
        window.done(0);
    });
    EXPECT_FALSE(window.Show());
    // When Show() returns without an event loop the timer is still pending. It has to run here,
    // because its lambda refers to local variables that are gone once the test returns.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.m_Texts.size(), 1);
    EXPECT_TRUE(messages.m_Texts[0].startsWith(QStringLiteral("Critical Error: Something just went wrong: ")))
        << messages.m_Texts[0].toStdString();
    // The failed start must not leave masks behind.
    EXPECT_FALSE(window.GetMaskContainer()->IsCreated());
}

TEST(SelectivePainter, ShowRunsTheDialogOnTheResultAndKeepsTheMasks)
{
    // The window is left uninitialised here, so the masks found at the end were created by Show()
    // itself at the host picture's 40 x 30.
    SWindow w(false, 40, 30);
    // The timer is queued first because Show() blocks until the dialog closes. Ending it through
    // reject() still counts as a successful Show().
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(w.window->isVisible());
        w.window->reject();
    });
    EXPECT_TRUE(w.window->Show());
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_TRUE(w.window->GetMaskContainer()->IsCreated());
    EXPECT_EQ(w.window->GetMaskContainer()->Resolution(), Helper::CSize(40, 30));
    EXPECT_TRUE(w.messages.m_Texts.isEmpty());
}

namespace
{
// A window whose first standard mask is active, half painted, with a
// composite picture in slot 1.
void paintSomething(CSelectivePainter& window)
{
    CSePa_MaskContainer* masks = window.GetMaskContainer();
    const CSePa_MaskDescription mask(CSePa_MaskDescription::eTYPE_STANDARD, 3u);
    masks->OnSelectMask(mask);
    CSePa_MaskBuffer& buffer = masks->AccessMask(mask);
    // Fills the first half in row order: at 64 x 48 that is elements 0 to 1535, while 1536 to 3071
    // keep their value. The load test relies on this by checking the first and the last element.
    for (int i = 0; i < buffer.Width() * buffer.Height() / 2; ++i)
        buffer.Data()[i] = 65535;
    // Pixels written through the raw pointer cannot raise the flag, so it is set by hand, here and
    // for the image below.
    buffer.Param().bOccupied = true;
    masks->GetParam(mask).bActive = true;
    masks->GetParam(mask).fIntensityRel = 0.25f;
    CSePa_ImageBuffer& image = window.GetImageContainer()->AccessCompositeImage(1);
    std::fill(image.Data(), image.Data() + image.SizeElements(), (unsigned short)12345);
    image.Param().bOccupied = true;
}
}  // namespace

TEST(SelectivePainter, ProjectSectionSavesAndLoadsVersionOne)
{
    QTemporaryDir project;
    ASSERT_TRUE(project.isValid());
    QSettings head(project.filePath(QStringLiteral("project.ini")), QSettings::IniFormat);
    const CSePa_MaskDescription mask(CSePa_MaskDescription::eTYPE_STANDARD, 3u);
    {
        SWindow w;
        ASSERT_TRUE(w.initialised);
        // A registered section: the project's save reaches it.
        paintSomething(*w.window);
        // The window is not passed in: the static call finds it through the list of registered
        // sections, so it must still exist at this point.
        IProject::Save(head, project.path());
        EXPECT_TRUE(w.messages.m_Texts.isEmpty());
    }
    const QString folder = project.filePath(QStringLiteral("SelectivePainter"));
    {
        // A QSettings object writes its changes at the latest when destroyed, so the ini file is
        // opened in blocks of its own here and below; that way an edit is on disk before the next
        // load reads it.
        QSettings ini(folder + QStringLiteral("/SelectivePainter.ini"), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("VersionMajor")).toInt(), 1);
        EXPECT_EQ(ini.value(QStringLiteral("VersionMinor")).toInt(), 3);
    }
    // The number in a file name is the mask's or slot's index in two digits: mask 3 gives 03,
    // composite slot 1 gives 01.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/StandardMask03.dat")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/CompositeImage01.dat")));

    // Loading (any minor) rebuilds masks and pictures at the stored size.
    {
        QSettings ini(folder + QStringLiteral("/SelectivePainter.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("VersionMinor"), 7);
    }
    // This window starts without masks, so whatever is found after the load came from the project.
    SWindow loaded(false);
    IProject::Load(head, project.path());
    CSePa_MaskContainer* masks = loaded.window->GetMaskContainer();
    ASSERT_TRUE(masks->IsCreated());
    EXPECT_EQ(masks->Resolution(), Helper::CSize(64, 48));
    const CSePa_MaskBuffer& buffer = masks->AccessMask(mask);
    EXPECT_TRUE(buffer.Param().bOccupied);
    EXPECT_EQ(buffer.Data()[0], 65535);
    // Element 3071 lies in the half that was never painted, so a load that filled the whole mask
    // would fail here.
    EXPECT_EQ(buffer.Data()[64 * 48 - 1], 0);
    EXPECT_TRUE(masks->GetParam(mask).bActive);
    EXPECT_FLOAT_EQ(masks->GetParam(mask).fIntensityRel, 0.25f);
    EXPECT_EQ(loaded.window->GetImageContainer()->AccessCompositeImage(1).Data()[5], 12345);
    // The loaded masks have the result's size: showing keeps them.
    ASSERT_TRUE(loaded.window->Init());
    EXPECT_EQ(masks->AccessMask(mask).Data()[0], 65535);

    // Another major version leaves the painter cleared, without a message.
    {
        QSettings ini(folder + QStringLiteral("/SelectivePainter.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("VersionMajor"), 2);
    }
    loaded.window->LoadProject(head, project.path());
    EXPECT_FALSE(masks->IsCreated());
    // Clearing covers the parameters too: the mask loaded as active above is inactive again.
    EXPECT_FALSE(masks->GetParam(mask).bActive);
    EXPECT_TRUE(loaded.messages.m_Texts.isEmpty());

    // So does a project without the painter's folder.
    QTemporaryDir empty;
    paintSomething(*loaded.window);
    loaded.window->LoadProject(head, empty.path());
    EXPECT_FALSE(masks->IsCreated());
    EXPECT_TRUE(loaded.messages.m_Texts.isEmpty());
}

TEST(SelectivePainter, SaveWithoutMasksWritesTheVersionAndSectionGoesWithTheWindow)
{
    QTemporaryDir project;
    QSettings head(project.filePath(QStringLiteral("project.ini")), QSettings::IniFormat);
    IProject* section = nullptr;
    {
        SWindow w(false);
        section = w.window.get();
        // The window registers on construction and leaves the list on destruction. The pointer
        // outlives the window but is only compared afterwards, never dereferenced.
        EXPECT_NE(std::find(std::begin(IProject::s_ppPtr), std::end(IProject::s_ppPtr), section),
                  std::end(IProject::s_ppPtr));
        w.window->SaveProject(head, project.path());
    }
    EXPECT_EQ(std::find(std::begin(IProject::s_ppPtr), std::end(IProject::s_ppPtr), section),
              std::end(IProject::s_ppPtr));
    QSettings ini(project.filePath(QStringLiteral("SelectivePainter/SelectivePainter.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("VersionMajor")).toInt(), 1);
    EXPECT_EQ(ini.value(QStringLiteral("VersionMinor")).toInt(), 3);
    // The ini file is the only one: without masks no .dat file is written.
    EXPECT_EQ(QDir(project.filePath(QStringLiteral("SelectivePainter"))).entryList(QDir::Files).size(), 1);
}

TEST(SelectivePainter, TransformsTurnMasksAndPictures)
{
    SWindow w;
    ASSERT_TRUE(w.initialised);
    paintSomething(*w.window);
    w.window->RotateRight();
    // The quarter turn swaps the sides, 64 x 48 to 48 x 64, and masks and images have to stay at
    // the same size.
    EXPECT_EQ(w.window->GetMaskContainer()->Resolution(), Helper::CSize(48, 64));
    EXPECT_EQ(w.window->GetImageContainer()->Resolution(), Helper::CSize(48, 64));
    // The second corner is exclusive: 0 to 20 and 0 to 30 give 20 x 30, not 21 x 31. The rectangle
    // applies to the picture as already turned.
    w.window->Crop(Helper::CRect(QPoint(0, 0), QPoint(20, 30)));
    EXPECT_EQ(w.window->GetMaskContainer()->Resolution(), Helper::CSize(20, 30));
    EXPECT_TRUE(w.messages.m_Texts.isEmpty());
    // An empty crop is reported and clears the painter.
    w.window->Crop(Helper::CRect(QPoint(5, 5), QPoint(5, 5)));
    EXPECT_EQ(w.messages.m_Texts.size(), 1);
    EXPECT_FALSE(w.window->GetMaskContainer()->IsCreated());
}

// The window over a real photograph with a painted, active mask, kept as a
// picture for a person to look at.
TEST(SelectivePainter, PictureOfTheWindowOnARealPhotograph)
{
    // Without the photographs the test is skipped, not failed.
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QString path = hdrtest::sharedSeriesDir(QStringLiteral("desktop")) + QStringLiteral("/DSC_0106.png");
    QImage photo(path);
    ASSERT_FALSE(photo.isNull()) << path.toStdString();
    photo = photo.scaledToWidth(900, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGBX64);
    SWindow w(false);
    w.host.SetPicture(photo.width(), photo.height(), 0);
    for (int y = 0; y < photo.height(); ++y)
    {
        // This format holds four 16-bit values per pixel and the host three, so the source steps
        // by 4 and the fourth value is dropped.
        const quint16* row = reinterpret_cast<const quint16*>(photo.constScanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            for (int c = 0; c < 3; ++c)
                w.host.m_Pixels[((size_t)y * photo.width() + x) * 3 + c] = row[x * 4 + c];
    }
    ASSERT_TRUE(w.window->Init());
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get(), 60000));
    CSePa_MaskContainer* masks = w.window->GetMaskContainer();
    const CSePa_MaskDescription mask(CSePa_MaskDescription::eTYPE_STANDARD, 1u);
    CSePa_MaskControls* panel = w.window->GetMaskControls();
    // The choice goes through the panel's own selector, and the check below confirms that the mask
    // container followed it.
    panel->SubTypeSelector()->setCurrentIndex(1);
    ASSERT_EQ(masks->SelectedMask(), mask);
    CSePa_MaskBuffer& buffer = masks->AccessMask(mask);
    // Paints a block over the middle half of the height and from one fifth to one half of the
    // width: on a mask 900 wide, columns 180 to 449.
    for (int y = buffer.Height() / 4; y < buffer.Height() * 3 / 4; ++y)
        for (int x = buffer.Width() / 5; x < buffer.Width() / 2; ++x)
            buffer.Data()[(size_t)y * buffer.Width() + x] = 65535;
    buffer.Param().bOccupied = true;
    panel->ActivateButton()->click();
    // The mask was written directly into its buffer, so its display image has to be rebuilt before
    // the update redraws the view and the radar.
    masks->RefreshSelectedMaskImage();
    w.window->Update(uiUPDATE_IMAGE | uiUPDATE_RADAR);
    // Keeps the event loop running briefly so that pending repaints are done before the window is
    // grabbed.
    QTest::qWait(50);
    const QString out = hdrtest::artefactDir(QStringLiteral("selectivepainter")) + QStringLiteral("/window.png");
    ASSERT_TRUE(w.window->grab().save(out));
    std::printf("picture of the selective painter window: %s\n", qPrintable(out));
    EXPECT_TRUE(w.messages.m_Texts.isEmpty());
    w.window->hide();
}
