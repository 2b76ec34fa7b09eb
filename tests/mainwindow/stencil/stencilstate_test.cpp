// The real main window and its clone stencils: it hands the post-processing
// run a copy of the stencil editor's stencils, and a new project drops them.
#include "mainwindow/hdrmainwindow.h"

#include "painter/hdrstencilpainter.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/stencildata.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MainWindowStencils, TheRunGetsACopyOfTheEditorsStencilsAndANewProjectClearsThem)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    {
        auto window = hdrtest::makeTestWindow(dir, false);
        auto* painter = window->findChild<CStencilPainter*>(QStringLiteral("stencil_painter_window"));
        ASSERT_NE(painter, nullptr);
        ASSERT_TRUE(g_sMainWindowState.m_fnGetStencilRawData);
        EXPECT_EQ(0, g_sMainWindowState.m_fnGetStencilRawData().iCount);

        SStencilData d;
        d.m_dDstX = 0.25, d.m_dDstY = 0.75, d.m_dSrcX = 0.6, d.m_dSrcY = 0.4, d.m_fRadius = 0.03f;
        painter->SetStencilData(0, d);
        const SStencilRawData raw = g_sMainWindowState.m_fnGetStencilRawData();
        ASSERT_EQ(1, raw.iCount);
        EXPECT_FLOAT_EQ(0.25f, raw.afDestinationX[0]);
        EXPECT_FLOAT_EQ(0.75f, raw.afDestinationY[0]);
        EXPECT_FLOAT_EQ(0.6f, raw.afSourceX[0]);
        EXPECT_FLOAT_EQ(0.4f, raw.afSourceY[0]);
        EXPECT_FLOAT_EQ(0.03f, raw.afRadius[0]);

        // A new project (a series was open) starts without stencils.
        window->SetExposureSeries(new CExposureSeries());
        ASSERT_TRUE(window->newProject());
        EXPECT_EQ(0u, painter->GetNumStencils());
        EXPECT_EQ(0, g_sMainWindowState.m_fnGetStencilRawData().iCount);
    }
    // The closed window leaves nothing behind for a later run.
    EXPECT_FALSE(g_sMainWindowState.m_fnGetStencilRawData);
}
