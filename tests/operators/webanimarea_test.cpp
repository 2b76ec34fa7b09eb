// The post-processing dock's web animation area: its built state (hidden in
// both modes, empty fields, quality 80), the quality the slider hands on at
// every position, and what its button and the movie slot pass to the host.
// Under a display the area is grabbed to <temp>/hdrtessaly-tests/webanimarea/.
#include "operators/hdrpostprocessingdockwidget.h"

#include "operators/hdroperatordockshost.h"
#include "tests/support/harness.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The starting values differ from what the dock is expected to send (metadata true against false,
// -1 against 0), so a field that was never filled shows up. The host fills it by position, with
// author before title as in its signatures.
struct SCall
{
    bool video = false;
    bool metadata = true;
    int unused = 0, quality = 0, width = -1, focal = -1, light = -1, rotation = -1, stereo = -1;
    QString author, title;
};

// Stands in for the real host. Both calls go into one list in the order they arrive, and the first
// field tells movie from web animation.
class RecordingHost : public IOperatorDocksHost
{
public:
    void CalcWebAnim(bool m, int u, int q, int w, int f, int l, int r, int s, const QString& author,
                     const QString& title) override
    {
        calls.push_back({false, m, u, q, w, f, l, r, s, author, title});
    }
    void CalcVideoAnim(bool m, int u, int q, int w, int f, int l, int r, int s, const QString& author,
                       const QString& title) override
    {
        calls.push_back({true, m, u, q, w, f, l, r, s, author, title});
    }
    std::vector<SCall> calls;
};

// The dock reaches its host through the installed pointer, not a constructor argument, so SetUp
// and TearDown must keep that pointer valid for as long as the dock lives.
class WebAnimAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDROperatorDocksHost::Install(&host);
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), &parent);
    }
    void TearDown() override
    {
        // The dock is deleted before its host is taken away. Deleting it by hand also removes it
        // from its parent window's children, so the window does not delete it a second time.
        dock.reset();
        HDROperatorDocksHost::Install(nullptr);
    }
    QMainWindow parent;
    RecordingHost host;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};
}  // namespace

TEST_F(WebAnimAreaTest, BuiltHiddenWithEmptyFieldsAndQuality80InBothModes)
{
    // The dock itself is never shown, so isVisible() would be false whatever the state;
    // isVisibleTo() asks whether the box would appear if the dock did.
    EXPECT_FALSE(dock->m_pWebAnimGroupBox->isVisibleTo(dock.get()));
    EXPECT_EQ(dock->m_pWebAnimGroupBox->title(), QStringLiteral("Web-Animationen"));
    EXPECT_LE(dock->m_pWebAnimGroupBox->maximumWidth(), 285);
    EXPECT_TRUE(dock->m_pWebAnimTitleEdit->text().isEmpty());
    EXPECT_TRUE(dock->m_pWebAnimAuthorEdit->text().isEmpty());
    EXPECT_EQ(dock->m_pWebAnimQualitySlider->GetValueInt(), 80);
    EXPECT_EQ(dock->m_pWebAnimQualitySlider->GetCenterValueInt(), 80);
    EXPECT_FALSE(dock->m_pWebAnimSaveButton->isCheckable());
    EXPECT_EQ(dock->m_pWebAnimSaveButton->height(), 40);
    // Finish, expert, then finish again, so the area is checked after switching in both
    // directions.
    for (QPushButton* mode : {dock->m_pFinishModeButton, dock->m_pExpertModeButton, dock->m_pFinishModeButton})
    {
        mode->click();
        EXPECT_FALSE(dock->m_pWebAnimArea->isVisibleTo(dock.get()));
        EXPECT_FALSE(dock->m_pWebAnimGroupBox->isVisibleTo(dock.get()));
    }
}

TEST_F(WebAnimAreaTest, ButtonPassesTheFieldsAndTheSlidersQualityToTheWebAnimation)
{
    // Every slider position hands on its own value as the quality.
    for (int v = 10; v <= 100; ++v)
    {
        // Covers all 91 whole positions from 10 to 100; a rounding slip at a single one stops the
        // test there.
        dock->m_pWebAnimQualitySlider->SetValueInt(v);
        ASSERT_EQ(dock->WebAnimQuality(), v);
    }
    dock->m_pWebAnimQualitySlider->SetValueInt(80);
    dock->m_pWebAnimTitleEdit->setText(QStringLiteral("Altstadt <Abend>"));
    dock->m_pWebAnimAuthorEdit->setText(QStringLiteral("Zoë"));
    dock->m_pWebAnimSaveButton->click();
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(host.calls.size(), 1u);
    const SCall& c = host.calls[0];
    EXPECT_FALSE(c.video);
    EXPECT_FALSE(c.metadata);
    EXPECT_EQ(c.unused, 1);
    EXPECT_EQ(c.quality, 80);
    EXPECT_EQ(c.width, 0);
    // Four fields left at their starting value of -1 would add up to -4.
    EXPECT_EQ(c.focal + c.light + c.rotation + c.stereo, 0);
    // The angle brackets arrive as typed: the dock hands the text on without escaping it.
    EXPECT_EQ(c.title, QStringLiteral("Altstadt <Abend>"));
    EXPECT_EQ(c.author, QStringLiteral("Zoë"));

    // Empty fields go on as empty texts; the movie slot passes the same values.
    dock->m_pWebAnimTitleEdit->clear();
    dock->m_pWebAnimAuthorEdit->clear();
    dock->m_pWebAnimQualitySlider->SetValueInt(10);
    // The slot is called directly, not through a button. The lowest quality, 10, sets this call
    // apart from the first one with 80.
    dock->webAnimVideoSaveButtonClicked();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_TRUE(host.calls[1].video);
    EXPECT_EQ(host.calls[1].quality, 10);
    EXPECT_TRUE(host.calls[1].title.isEmpty());
    EXPECT_TRUE(host.calls[1].author.isEmpty());
}

TEST_F(WebAnimAreaTest, AreaPictureForAPerson)
{
    const QString art = hdrtest::artefactDir(QStringLiteral("webanimarea"));
    // The area as it would look in the dock's column, shown on its own.
    dock->m_pWebAnimTitleEdit->setText(QStringLiteral("Abend am Fluss"));
    dock->m_pWebAnimAuthorEdit->setText(QStringLiteral("Zoë Brandt"));
    // Without a parent the area becomes a window of its own and can be shown although the dock
    // stays hidden.
    dock->m_pWebAnimArea->setParent(nullptr);
    dock->m_pWebAnimArea->show();
    // Showing a parent does not bring up a child that was hidden explicitly, so the box needs its
    // own call.
    dock->m_pWebAnimGroupBox->show();
    // Comes after both show() calls, since a layout reserves no space for hidden widgets.
    dock->m_pWebAnimArea->adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(dock->m_pWebAnimArea->grab().save(QDir(art).filePath(QStringLiteral("webanimarea.png"))));
    dock->m_pWebAnimArea->hide();
    // Gives the area an owner again; a widget without a parent would not be deleted along with the
    // dock.
    dock->m_pWebAnimArea->setParent(dock->ContentWidget());
}
