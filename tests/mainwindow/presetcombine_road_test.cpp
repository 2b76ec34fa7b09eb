// The preset combiner and the variants browser reached through the main
// window: the presets dock's "Kombinieren" button runs the combiner, whose
// confirmation adds a user preset tile; the shipped keys reach the browser;
// a new project closes both from outside.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "operators/hdralgorithmbrowser.h"
#include "operators/hdrpresetcombinewindow.h"
#include "operators/hdrpresetsdockwidget.h"
#include "model/postprocessing.h"
#include "services/hdrfolders.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "widgets/hdrdialogservice.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Owns one main window and the static hooks it runs with. The shortcuts path and the dialog
// answerers belong to the process, not to the window, so the constructor sets them before it
// builds the window and the destructor takes them back after the window is gone. Otherwise one
// test's answers would still be in force in the next.
struct RoadWindow
{
    explicit RoadWindow(const QString& shortcuts = QString())
    {
        // Without a path the window gets an existing but empty ini file in the test's own folder,
        // so no shortcut is read from it. The test that needs the shipped keys passes their file
        // instead.
        QString ini = shortcuts;
        if (ini.isEmpty())
        {
            ini = dir.filePath(QStringLiteral("shortcuts.ini"));
            QFile f(ini);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        HDRMainWindow::SetShortcutsIniPath(ini);
        HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
    }
    ~RoadWindow()
    {
        // The window goes first, while the path and the answerers still stand. Resetting an
        // already empty pointer does nothing, which the last test relies on: it destroys the
        // window itself.
        window.reset();
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
        // The constructor installs no input answerer, but a test may, so it is cleared here for
        // all of them.
        HDRDialogService::SetInputAnswerer(nullptr);
    }
    // Bare file names, not paths, sorted by name. The last test compares them as one joined string
    // and so depends on the order.
    QStringList userFiles() const
    {
        return QDir(HDRFolders::UserDataFolder()).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    }
    // Members are built in this order and destroyed in reverse, so the temporary home is there
    // before the window and outlasts it.
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
};
}  // namespace

TEST(PresetCombineRoad, TheDocksCombineButtonAddsTheJoinedPresetAsATile)
{
    RoadWindow road;
    HDRMainWindow& w = *road.window;
    HDRPresetsDockWidget* dock = w.PresetsDock();
    // The pickers below choose entries 0 and 1, so two tiles are the least this test can work
    // with.
    ASSERT_GE(dock->Tiles().size(), 2);
    const int tiles = dock->Tiles().size();
    CPostProcessing* first = dock->Tiles()[0]->PostProcessing();
    CPostProcessing* second = dock->Tiles()[1]->PostProcessing();
    // Counted before the combiner runs. The joined preset must hold both lists in full: 3 and 4
    // operators would have to give 7.
    const size_t operators = first->m_vOperators.size() + second->m_vOperators.size();

    QString proposed;
    // Keeps the name the combiner proposes for the check below, then answers with another one.
    // Returning true stands for accepting the input.
    HDRDialogService::SetInputAnswerer([&](const HDRDialogService::SInputRequest& r, QString* text) {
        proposed = r.text;
        *text = QStringLiteral("Kombi");
        return true;
    });
    bool shown = false;
    // Queued before the click, because the click returns only after the combiner has closed. The
    // timer fires from the combiner's own event loop, when the window is already up.
    QTimer::singleShot(0, w.PresetCombineWindow(), [&] {
        HDRPresetCombineWindow* c = w.PresetCombineWindow();
        shown = c->isVisible();
        c->PickerA()->setCurrentIndex(0);
        c->PickerB()->setCurrentIndex(1);
        c->ConfirmButton()->click();
        // If the confirmation left the window open, the click that opened it would not return.
        // Closing it here lets the checks below fail instead of the test hanging.
        if (c->isVisible())
            c->CloseControlled();
    });
    dock->m_pCombineButton->click();
    ASSERT_TRUE(shown);

    EXPECT_EQ(proposed, first->GetDisplayName() + QStringLiteral(" + ") + second->GetDisplayName());
    // Stops here on a mismatch, since the checks below take the last tile to be the new one.
    ASSERT_EQ(dock->Tiles().size(), tiles + 1);
    CPostProcessing* added = dock->Tiles().last()->PostProcessing();
    EXPECT_EQ(added->m_sDisplayName, QStringLiteral("Kombi"));
    EXPECT_EQ(added->m_sCategory, QStringLiteral("user"));
    EXPECT_EQ(added->m_vOperators.size(), operators);
    EXPECT_EQ(dock->GetSelectedPresetGroupBox(), dock->Tiles().last());
    EXPECT_EQ(road.userFiles().filter(QStringLiteral("pp_vu_")).size(), 1);
    EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathA()));
    EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathB()));
}

TEST(PresetCombineRoad, ANewProjectClosesTheCombinerAndTheBrowserFromOutside)
{
    RoadWindow road(hdrtest::sourcePath(QStringLiteral("resources/settings/shortcuts.ini")));
    HDRMainWindow& w = *road.window;
    HDRAlgorithmBrowser* browser = w.AlgorithmBrowser();
    // The main window registered the browser's shipped keys.
    for (int i = 0; i < 9; ++i)
        EXPECT_NE(browser->Shortcut(i), nullptr) << i;

    bool combinerShown = false;
    // The new project starts from inside the combiner's event loop. The click below returns only
    // if that closes the combiner.
    QTimer::singleShot(0, w.PresetCombineWindow(), [&] {
        combinerShown = w.PresetCombineWindow()->isVisible();
        w.newProject();
    });
    w.PresetsDock()->m_pCombineButton->click();
    EXPECT_TRUE(combinerShown);
    EXPECT_FALSE(w.PresetCombineWindow()->isVisible());
    EXPECT_TRUE(road.userFiles().filter(QStringLiteral("pp_vu_")).isEmpty());
    EXPECT_FALSE(QFile::exists(HDRPresetCombineWindow::TempPathA()));

    // Three bytes for each of the 64 x 48 pixels, 9216 in all, every one set to 100. Count and
    // name list below are set to match this single picture at index 0.
    std::vector<unsigned char> picture(64 * 48 * 3, 100);
    browser->SetImageBufferPointer(picture.data(), 0, 64, 48);
    browser->m_iNumImages = 1;
    browser->m_ImageNames = {QStringLiteral("eins")};
    bool browserShown = false;
    // The same pattern as for the combiner: queued first, then run by the loop that exec() starts.
    QTimer::singleShot(0, browser, [&] {
        browserShown = browser->isVisible();
        w.newProject();
    });
    browser->exec();
    EXPECT_TRUE(browserShown);
    // The close from outside must show in the selection value as well as in the picture at index
    // 0, which the browser must have let go.
    EXPECT_EQ(browser->m_iSelectedImage, -2);
    EXPECT_FALSE(browser->HasImage(0));
}

// However the combiner closes (its window's close button, Escape, "Abbrechen",
// hidden from outside as the screenshot run does, destroyed with the window
// while open), it leaves none of its temporary files and no preset behind.
TEST(PresetCombineRoad, NoTemporaryFileIsLeftHoweverTheCombinerCloses)
{
    RoadWindow road;
    HDRMainWindow& w = *road.window;
    // The pattern is anchored at the start of the name, so other ini files in the folder do not
    // count. It reads the folder through the fixture and not through the window, so it still works
    // once the window is destroyed.
    const auto ownFiles = [&road] {
        return road.userFiles().filter(QRegularExpression(QStringLiteral("^(_temp|pp_vu_)"))).join(QLatin1Char(' ')).toStdString();
    };
    const struct
    {
        const char* how;
        std::function<void(HDRPresetCombineWindow*)> close;
    } cases[] = {
        {"close button", [](HDRPresetCombineWindow* c) { c->windowHandle()->close(); }},
        {"Escape", [](HDRPresetCombineWindow* c) { QTest::keyClick(c, Qt::Key_Escape); }},
        {"Abbrechen", [](HDRPresetCombineWindow* c) { c->CancelButton()->click(); }},
        {"hidden", [](HDRPresetCombineWindow* c) { c->hide(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Filled while the combiner is open. It proves that the temporary files did exist, without
        // which finding none afterwards would say nothing.
        std::string during;
        EXPECT_TRUE(hdrtest::answerModal([&] { w.PresetsDock()->m_pCombineButton->click(); }, w.PresetCombineWindow(),
                                         [&](QWidget*) {
                                             during = ownFiles();
                                             c.close(w.PresetCombineWindow());
                                         }));
        EXPECT_EQ(during, "_tempA.ini _tempAB.ini _tempB.ini");
        EXPECT_FALSE(w.PresetCombineWindow()->isVisible());
        // Lets work that the close has posted run before the folder is read again.
        QCoreApplication::processEvents();
        EXPECT_EQ(ownFiles(), "");
    }
    // Shown without a modal loop, so control comes straight back and the window can be destroyed
    // while the combiner is open.
    w.PresetCombineWindow()->show();
    EXPECT_EQ(ownFiles(), "_tempA.ini _tempAB.ini _tempB.ini");
    road.window.reset();
    EXPECT_EQ(ownFiles(), "");
}
