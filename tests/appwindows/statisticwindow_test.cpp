/*
 * Opens the statistic window on a fresh statistic and checks its fixed sizes, its exit button and
 * that a reopened window shows the new count.
 */
#include "appwindows/hdrstatisticwindow.h"
#include "services/hdrfolders.h"
#include "services/hdrstatistic.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(StatisticWindow, ShowsTheReportOfTheMomentAndCloses)
{
    // Must come first: the folder asked for next has to lie in the temporary home.
    hdrtest::TempHome home;
    ASSERT_TRUE(QDir().mkpath(HDRFolders::UserDataFolder()));
    HDRStatistic statistic(HDRFolders::UserDataFolder());
    HDRStatisticWindow window(nullptr, &statistic);
    EXPECT_EQ(QSize(600, 600), window.m_pTextBrowser->size());
    EXPECT_TRUE(window.m_pTextBrowser->isReadOnly());
    EXPECT_EQ(QSize(106, 34), window.m_pExitButton->size());
    EXPECT_EQ("<H3><p>tooltip StatistikWindow verlassen</p></H3><p></p>", window.m_pExitButton->toolTip());

    window.show();
    EXPECT_TRUE(window.m_pTextBrowser->toPlainText().contains("Hilfe geöffnet: 0"));
    // The click only hides the window, which lives on the stack and is shown again below.
    window.m_pExitButton->click();
    EXPECT_FALSE(window.isVisible());

    // A counted action between two openings shows at the second.
    statistic.HandleValue("m_iHelpOpened", 1);
    window.show();
    EXPECT_TRUE(window.m_pTextBrowser->toPlainText().contains("Hilfe geöffnet: 1"));
    window.close();
}
