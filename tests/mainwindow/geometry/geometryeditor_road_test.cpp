// The geometry editor reached the way the program reaches it: the real main
// window merges a series, the post-processing dock gets the vignette
// operator, and the page's geometry "Edit" button (hidden in this version,
// clicked here as its connection would) opens the main window's editor on
// that operator's picker. A geometry added in the editor goes through the
// picker's forced update into the operator's geometry parameter, the main
// window post-processes again and refreshes the open editor, which then
// shows the new result. Over the real "desktop" series an area dragged with
// the mouse reaches the picker. Keeps PNGs under
// <temp>/hdrtessaly-tests/geometrypainter/.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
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
#include "tests/support/testwindow.h"
#include "tests/support/wholeroad.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrpositionpicker.h"

#include "engine/core/RV_settings.h"

#include <QVector>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(GeometryEditorRoad, EditButtonOpensTheEditorAndItsGeometriesReachTheOperator)
{
    hdrtest::TempHome home;
    // The shipped keys, so the main window gives the editor its shortcuts.
    const QString ini = hdrtest::sourcePath(QStringLiteral("resources/settings/shortcuts.ini"));
    ASSERT_TRUE(QFile::exists(ini));
    {
        hdrtest::ToneMappingWindow road(480, 320, ini);
        std::unique_ptr<HDRMainWindow>& window = road.window;
        ASSERT_FALSE(window->IsExposureStage());
        CPostProcessing* preset = window->CurrentPostProcessing();
        HDRPostProcessingDockWidget* dock = window->PostProcessingDock();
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
        ASSERT_EQ(editor, window->GeometryPainter());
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
    }
}

// The editor over a real merged photograph: a positive and a negative area
// placed with the mouse, the picture kept for looking at.
TEST(GeometryEditorRoad, AreasOverARealPhotograph)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::TempHome home;
    QTemporaryDir dir;
    auto window = hdrtest::makeTestWindow(dir, true);
    window->show();
    QApplication::processEvents();
    window->SetExposureSeries(new CExposureSeries());
    ASSERT_TRUE(window->prepareExposureSeries());
    QVector<SExposure> records;
    for (const QString& file : hdrtest::seriesImageFiles(hdrtest::sharedSeriesDir(QStringLiteral("desktop"))))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    window->ExposureSeries()->AddSeries(records);
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    QElapsedTimer clock;
    clock.start();
    while (window->CalculationRunner()->IsBusy() && clock.elapsed() < 600000)
    {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    window->postProcessing();
    int w = 0, h = 0;
    ASSERT_NE(window->GetActualResultBuffer(&w, &h), nullptr);

    HDRPostProcessingDockWidget* dock = window->PostProcessingDock();
    const unsigned int id = (unsigned int)qHash(QStringLiteral("RV_calcPixelVignette"));
    ASSERT_NE(dock->addNewOperator(dock->FindOperatorListItem(id)), nullptr);
    const HDROperatorParameterSet& set = dock->m_pCatalogue->m_ParameterSets[dock->FindOperatorListItemIdx(id)];
    HDRPositionPicker* picker = set.vGeometryPickers[0];
    CGeometryPainter* editor = window->GeometryPainter();

    // Runs of the main window end before the editor is driven further.
    auto settle = [&] {
        QElapsedTimer wait;
        wait.start();
        while (window->CalculationRunner()->IsBusy() && wait.elapsed() < 600000)
        {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        editor->Refresh();
    };
    bool acted = false;
    std::function<void()> poll;
    poll = [&] {
        if (!editor->isVisible())
        {
            QTimer::singleShot(10, poll);
            return;
        }
        acted = true;
        settle();
        QEnterEvent in(QPointF(10, 10), QPointF(10, 10), QPointF(editor->mapToGlobal(QPoint(10, 10))));
        QApplication::sendEvent(editor, &in);
        editor->AddPositiveButton()->click();
        editor->AddNegativeButton()->click();
        settle();
        CGeometryLabel* canvas = editor->Canvas();
        ASSERT_FALSE(canvas->pixmap().isNull());
        // Both centres lie under the mouse: the press takes the lower slot,
        // the positive area, which is dragged up and to the left.
        CGeometry* positive = canvas->Geometry(0);
        const QPoint from = positive->GetCenter();
        const QPoint to = from - QPoint(canvas->GetImageFrame().Width() / 5, canvas->GetImageFrame().Height() / 6);
        auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(p), QPointF(canvas->mapToGlobal(p)), b, held, Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
        };
        mouse(QEvent::MouseMove, from + QPoint(2, 2), Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from + QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to + QPoint(2, 2), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to + QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(positive->GetCenter(), to);
        float x = 0.0f, y = 0.0f;
        picker->GetPos(&x, &y, 3);
        EXPECT_NEAR(x, 0.3f, 0.01f);
        EXPECT_NEAR(y, 0.5f - 1.0f / 6.0f, 0.01f);
        picker->GetPos(&x, &y, 4);
        EXPECT_EQ(x, 2.0f) << "the negative area stays in slot 1";
        settle();
        const QString artefacts = hdrtest::artefactDir(QStringLiteral("geometrypainter"));
        if (!artefacts.isEmpty())
            editor->grab().save(QDir(artefacts).filePath(QStringLiteral("geometry_painter_desktop.png")));
        editor->FinishButton()->click();
    };
    QTimer::singleShot(0, poll);
    set.vGeometryEditButtons[0]->click();
    EXPECT_TRUE(acted);
}
