// The stencil editor reached the way a user reaches it: the real main window
// post-processes a series, the post-processing dock's stencil area (finish
// mode) opens the main window's editor on the result computed without
// stencils, and when the editor closes the dock switches the stencils on and
// the result shows them. The on/off button takes them out again.
#include "mainwindow/hdrmainwindow.h"

#include "engine/core/RV_settings.h"
#include "engine/render/RV_stencilcopy.h"
#include "model/postprocessing.h"
#include "model/stencildata.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "painter/hdrstencilpainter.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "widgets/TW_Global.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
std::vector<uint16_t> result(HDRMainWindow& window, int* w, int* h)
{
    const unsigned short* buffer = window.GetActualPPBuffer(w, h);
    if (!buffer || *w <= 0 || *h <= 0)
        return {};
    return std::vector<uint16_t>(buffer, buffer + (size_t)*w * (size_t)*h * 3);
}
}  // namespace

TEST(StencilAreaRoad, TheDockOpensTheEditorOnTheResultWithoutStencilsAndAppliesThemAfterwards)
{
    hdrtest::TempHome home;
    const QString ini = hdrtest::sourcePath(QStringLiteral("resources/settings/shortcuts.ini"));
    {
        hdrtest::ToneMappingWindow road(480, 320, ini);
        HDRMainWindow& window = *road.window;
        HDRPostProcessingDockWidget* dock = window.PostProcessingDock();
        auto* editor = window.findChild<CStencilPainter*>(QStringLiteral("stencil_painter_window"));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(dock->m_pStencilGroupBox, nullptr);
        EXPECT_TRUE(dock->m_pStencilGroupBox->isVisibleTo(dock)) << "shown in the finish mode";
        EXPECT_TRUE(dock->m_pStencilActiveButton->isChecked());
        EXPECT_EQ(1u, RV_UI_GetPPStencilCopyMode());
        dock->resize(320, 900);
        dock->grab().save(QDir(hdrtest::artefactDir(QStringLiteral("stencilpainter"))).filePath(
            QStringLiteral("postprocessingdock.png")));

        int w = 0, h = 0;
        const std::vector<uint16_t> plain = result(window, &w, &h);
        ASSERT_FALSE(plain.empty());
        // A stencil copies the right half's texture onto the left half.
        SStencilData d;
        d.m_dDstX = 0.3, d.m_dDstY = 0.5, d.m_dSrcX = 0.7, d.m_dSrcY = 0.5;
        d.m_fRadius = 0.05f;
        d.m_bFindBestMatch = false;
        // The user switched the stencils off before opening the editor.
        dock->m_pStencilActiveButton->click();
        EXPECT_EQ(0u, RV_UI_GetPPStencilCopyMode());

        bool seen = false;
        std::vector<uint16_t> shown;
        std::function<void()> poll;
        poll = [&] {
            if (!editor->isVisible())
            {
                QTimer::singleShot(10, poll);
                return;
            }
            seen = true;
            const Helper::SImageMetric picture = editor->StencilPicture();
            EXPECT_EQ(w, picture.m_Size.Width());
            EXPECT_EQ(h, picture.m_Size.Height());
            if (picture.IsValid())
                shown.assign(picture.m_pBuffer, picture.m_pBuffer + (size_t)w * (size_t)h * 3);
            editor->SetStencilData(0, d);
            editor->OnUpdate();
            EXPECT_EQ(QStringLiteral("Korrektureinheiten ( 1/200 )"), editor->StencilGroup()->title());
            editor->FinishButton()->click();
        };
        QTimer::singleShot(0, poll);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, editor, [&] { editor->reject(); });
        guard.start(120000);
        dock->m_pStencilOpenButton->click();
        ASSERT_TRUE(seen) << "the dock's button opens the editor";
        EXPECT_EQ(plain, shown) << "the editor works on the result without stencils";

        // Closed: the stencils are on and the result shows them.
        EXPECT_TRUE(dock->m_pStencilActiveButton->isChecked());
        EXPECT_EQ(1u, RV_UI_GetPPStencilCopyMode());
        std::vector<uint16_t> expected = plain;
        const SStencilRawData raw = editor->CopyStencilRawData();
        ASSERT_EQ(1, raw.iCount);
        RV_UI_StencilCopyAll(raw.iCount, raw.afDestinationX, raw.afDestinationY, raw.afRadius, raw.afSourceX,
                             raw.afSourceY, (unsigned int)w, (unsigned int)h, expected.data(), expected.data());
        ASSERT_NE(expected, plain);
        int w2 = 0, h2 = 0;
        EXPECT_EQ(expected, result(window, &w2, &h2));

        // Off again: the result without them, the stencils stay in the editor.
        dock->m_pStencilActiveButton->click();
        EXPECT_EQ(0u, RV_UI_GetPPStencilCopyMode());
        EXPECT_EQ(plain, result(window, &w2, &h2));
        EXPECT_EQ(1u, editor->GetNumStencils());

        // The expert mode hides the area and leaves the switch as it is.
        dock->m_pExpertModeButton->click();
        EXPECT_FALSE(dock->m_pStencilGroupBox->isVisibleTo(dock));
        EXPECT_FALSE(dock->m_pStencilActiveButton->isChecked());
        EXPECT_EQ(0u, RV_UI_GetPPStencilCopyMode());
        dock->m_pFinishModeButton->click();
        EXPECT_TRUE(dock->m_pStencilGroupBox->isVisibleTo(dock));
    }
    RV_UI_SetPPStencilCopyMode(1);
}
