// The geometry editor reached the way the program reaches it: the real main
// window merges a series, the post-processing dock gets the vignette
// operator, and the page's geometry "Edit" button (hidden in this version,
// clicked here as its connection would) opens the main window's editor on
// that operator's picker. A geometry added in the editor goes through the
// picker's forced update into the operator's geometry parameter, the main
// window post-processes again and refreshes the open editor, which then
// shows the new result. Keeps a PNG under <temp>/hdrtessaly-tests/geometrypainter/.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrstandins.h"
#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "operators/hdroperatorcatalogue.h"
#include "operators/hdroperatorlistwidgets.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "painter/hdrgeometrypainter.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrpositionpicker.h"

#include "engine/core/RV_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(GeometryEditorRoad, EditButtonOpensTheEditorAndItsGeometriesReachTheOperator)
{
    hdrtest::TempHome home;
    // The shipped keys, so the main window gives the editor its shortcuts.
    const QString ini = QStringLiteral(HDR_TEST_SOURCE_DIR "/../resources/settings/shortcuts.ini");
    ASSERT_TRUE(QFile::exists(ini));
    HDRMainWindow::SetShortcutsIniPath(ini);
    HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    COptions::getInstance()->m_bPreviewMode = true;
    COptions::getInstance()->m_bRealTimeMode = true;
    const float previewMegapixels = RV_UI_GetPreviewSize();
    {
        auto window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        RV_UI_SetPreviewSize(0.1f);
        g_sImagePreviewState = SImagePreviewState();
        g_sImagePreviewState.m_iScrollAreaRight = 299;
        g_sImagePreviewState.m_iScrollAreaBottom = 299;
        auto series = std::make_unique<hdrtest::TestSeries>(480, 320);
        const hdrtest::Image base = hdrtest::makeTexture(480, 320, 5);
        for (float gain : {0.4f, 0.8f})
        {
            hdrtest::Image img = base;
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v * gain);
            series->SetMaster(series->add(img));
        }
        window->m_pExposureSeries = series.get();
        window->prepareExposureSeries();
        window->updateDockWidgets(1);
        window->UpdateHDRForced(true);
        window->postProcessing();
        ASSERT_FALSE(window->IsExposureStage());
        CPostProcessing* preset = window->m_pCurrentPostProcessing;
        HDRPostProcessingDockWidget* dock = window->m_pPostProcessingDockWidget;
        ASSERT_NE(preset, nullptr);

        const unsigned int id = (unsigned int)qHash(QStringLiteral("RV_calcPixelVignette"));
        QListWidgetItem* row = dock->addNewOperator(dock->FindOperatorListItem(id));
        ASSERT_NE(row, nullptr);
        const int page = dock->FindOperatorListItemIdx(id);
        ASSERT_GE(page, 0);
        const HDROperatorParameterSet& set = dock->m_pCatalogue->m_ParameterSets[page];
        ASSERT_EQ(set.vGeometryPickers.size(), 1);
        ASSERT_EQ(set.vGeometryEditButtons.size(), 1);
        EXPECT_FALSE(set.vGeometryEditButtons[0]->isVisibleTo(dock)) << "the geometry buttons stay hidden";
        HDRPositionPicker* picker = set.vGeometryPickers[0];

        auto* editor = window->findChild<CGeometryPainter*>(QStringLiteral("geometry_painter_window"));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor, window->m_pGeometryPainter);
        EXPECT_FALSE(editor->Refresh()) << "hidden: nothing to refresh";
        for (int i = 0; i < 18; ++i)
            EXPECT_NE(editor->Shortcut(i), nullptr) << i;
        EXPECT_EQ(editor->Shortcut(0)->key(), QKeySequence(Qt::Key_Delete));

        const int runs = g_sMainWindowState.m_iPostProcessingCounter;
        bool acted = false;
        QImage shown;
        std::function<void()> poll;
        poll = [&] {
            if (!editor->isVisible())
            {
                QTimer::singleShot(10, poll);
                return;
            }
            acted = true;
            EXPECT_EQ(editor->Picker(), picker);
            EXPECT_EQ(editor->Title()->text(), row->text());
            int w = 0, h = 0;
            ASSERT_NE(window->GetActualResultBuffer(&w, &h), nullptr);
            EXPECT_EQ(editor->Canvas()->GetWorkingSize(), QSize(w, h));
            const qint64 before = editor->Canvas()->pixmap().cacheKey();
            EXPECT_FALSE(editor->Canvas()->pixmap().isNull()) << "the current result is shown";

            editor->AddPositiveButton()->click();
            // The picker's forced update made the dock post-process again, and
            // the main window refreshed the open editor with the new result.
            EXPECT_EQ(g_sMainWindowState.m_iPostProcessingCounter, runs + 1);
            EXPECT_NE(editor->Canvas()->pixmap().cacheKey(), before);
            EXPECT_TRUE(editor->DeleteButton()->isEnabled());
            shown = editor->grab().toImage();
            const QString artefacts = hdrtest::artefactDir(QStringLiteral("geometrypainter"));
            if (!artefacts.isEmpty())
                shown.save(QDir(artefacts).filePath(QStringLiteral("geometry_painter_mainwindow.png")));
            editor->FinishButton()->click();
        };
        QTimer::singleShot(0, poll);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, editor, [&] { editor->reject(); });
        guard.start(300000);
        set.vGeometryEditButtons[0]->click();
        guard.stop();
        EXPECT_TRUE(acted);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(shown.isNull());

        // The operator's geometry parameter holds the new geometry (slot 0:
        // positive, radii 0.25, sharpness and roundness 0.5, strength 1,
        // centred), the rest of its 256 values free.
        const SParameter* geometry = nullptr;
        for (const SOperator& op : preset->m_vOperators)
            if (op.Kernel == QLatin1String("RV_calcPixelVignette"))
                for (const SParameter& p : op.vParameters)
                    if (p.eType == 6)
                        geometry = &p;
        ASSERT_NE(geometry, nullptr);
        const float expected[8] = {1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(geometry->pfValues[i], expected[i]) << i;
        for (int i = 8; i < 256; ++i)
            EXPECT_EQ(geometry->pfValues[i], 0.0f) << i;
        window.reset();
    }
    g_sImagePreviewState = SImagePreviewState();
    CPostProcessing::DeleteBuffer();
    RV_UI_SetPreviewSize(previewMegapixels);
    HDRMainWindow::SetShortcutsIniPath(QString());
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRDialogService::SetQuestionAnswerer(nullptr);
}
