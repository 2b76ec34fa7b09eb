// Pictures of the settings window for a person to look at: both tabs and the
// three pages that are never shown, under the offscreen platform or Xvfb
// (<temp>/hdrtessaly-tests/settings/*.png).
#include "tests/support/harness.h"

#include "engine/core/RV_settings.h"
#include "platform/diskspace.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "widgets/TW_Global.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(OptionsWindowScreenshot, TabsAndWorkingPages)
{
    hdrtest::TempHome home;
    // The mode is global state, so the value found here is kept and written back by the last
    // statement of the test.
    const int force = RV_UI_GetCalcForceMode();
    RV_UI_SetCalcForceMode(1);
    // Fixed figures make the disk space shown in the pictures independent of the machine that runs
    // the test.
    Platform::SetDiskSpaceProvider([](const QString&) { return Platform::SDiskSpace{250.9, 120.0}; });
    HDRIcons::InitTheme();
    // The German display texts of the translation keys, as the program shows them.
    QTranslator german;
    // The translator has to be installed before the window is constructed, because texts set
    // during construction are looked up at that moment. If the file can't be loaded the test goes
    // on and the pictures show the untranslated keys.
    if (german.load(QStringLiteral("hdrtessaly_de_DE"), COptions::TranslationFolder()))
        QCoreApplication::installTranslator(&german);

    HDROptionsWindow window(nullptr);
    window.setObjectName(QStringLiteral("options_window"));
    // The #STYLE_ codes aren't valid style sheet colours, so they are replaced before Qt parses
    // the sheet.
    window.setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral(
        "QDialog, QWidget#properties_program, QWidget#properties_calc, QWidget#properties_fileformat,"
        " QWidget#properties_automatics { background: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }"
        "QTabWidget#options_programm_tab::pane { border: 1px solid #STYLE_BORDERCOLOR; background: #STYLE_BACKGROUND; }"
        "QGroupBox { color: #STYLE_TEXTCOLOR; }")));
    window.show();
    const QDir dir(hdrtest::artefactDir(QStringLiteral("settings")));
    const char* names[2] = {"tab_programm.png", "tab_export.png"};
    for (int i = 0; i < 2; ++i)
    {
        window.m_pTabWidget->setCurrentIndex(i);
        // Lets pending layout and paint events of the newly selected tab run before the picture is
        // taken.
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        EXPECT_GT(image.width(), 798);
        ASSERT_TRUE(image.save(dir.filePath(QLatin1String(names[i]))));
    }

    // The working pages, shown here on their own for once.
    const struct
    {
        QWidget* page;
        const char* name;
    } pages[] = {{window.m_pCalcWidget, "page_calc.png"},
                 {window.m_pFileformatWidget, "page_fileformat.png"},
                 {window.m_pAutomaticsWidget, "page_automatics.png"}};
    for (const auto& p : pages)
    {
        // Without a parent the page becomes a window of its own, so it can be shown and grabbed
        // apart from the options window.
        p.page->setParent(nullptr);
        // Showing a parent doesn't show children that were hidden explicitly, so each direct child
        // is shown by hand.
        for (QWidget* child : p.page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->show();
        // A style sheet reaches only a widget's own descendants, so the detached page would lose
        // the window's colours without this copy.
        p.page->setStyleSheet(window.styleSheet());
        p.page->show();
        QApplication::processEvents();
        ASSERT_TRUE(p.page->grab().toImage().save(dir.filePath(QLatin1String(p.name))));
        p.page->hide();
        // Gives ownership back to the window, which then deletes the page together with its other
        // children.
        p.page->setParent(&window);
    }
    window.reject();
    QCoreApplication::removeTranslator(&german);
    Platform::SetDiskSpaceProvider(nullptr);
    RV_UI_SetCalcForceMode(force);
}
