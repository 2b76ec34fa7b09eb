// Pictures of the post-processing dock for a person to look at: the expert
// mode with a three-operator preset and the finish mode
// (<temp>/hdrtessaly-tests/operators/dock_*.png).
#include "model/postprocessing.h"
#include "operators/hdroperatorlistwidgets.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>

#include <gtest/gtest.h>

// One dock in one window gives both pictures: the preset is set first, then expert mode is grabbed
// from the content widget and finish mode from the whole window.
TEST(PostProcessingDockScreenshot, ExpertAndFinishModes)
{
    hdrtest::TempHome home;
    HDRIcons::InitTheme();
    QTranslator german;
    // The translation is optional here: if it does not load, the pictures are still made, with the
    // source texts.
    if (german.load(QStringLiteral("hdrtessaly_de_DE"), COptions::TranslationFolder()))
        QCoreApplication::installTranslator(&german);

    QMainWindow window;
    auto* dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QWidget(&window));
    window.resize(700, 1000);
    CPostProcessing preset;
    preset.SetDisplayName(QStringLiteral("Natürlich"));
    preset.SetCategory(QStringLiteral("user"));
    for (const char* kernel : {"RV_calcPixelTMfattal", "RV_calcPixelVignette", "RV_calcPixelSepia"})
    {
        SOperator op;
        op.Kernel = QString::fromLatin1(kernel);
        op.uiID = (unsigned int)qHash(op.Kernel);
        // The vignette alone is inactive, so the picture shows checked and unchecked rows side by
        // side.
        op.bActive = op.Kernel != QLatin1String("RV_calcPixelVignette");
        preset.m_vOperators.push_back(op);
    }
    dock->SetCurrentPostProcessing(&preset);
    window.show();

    const QDir dir(hdrtest::artefactDir(QStringLiteral("operators")));
    dock->m_pExpertModeButton->click();
    // Selects the second operator of the preset, so that a parameter page is in the picture too.
    dock->m_pStackList->setCurrentRow(1);
    QApplication::processEvents();
    const QImage expert = dock->ContentWidget()->grab().toImage();
    EXPECT_GT(expert.height(), 600);
    ASSERT_TRUE(expert.save(dir.filePath(QStringLiteral("dock_expert.png"))));

    dock->m_pFinishModeButton->click();
    QApplication::processEvents();
    ASSERT_TRUE(window.grab().toImage().save(dir.filePath(QStringLiteral("dock_finish.png"))));
    // The window was declared before the preset and would outlive it, and the dock with it.
    // Deleting the dock here ends it while the preset it was given still exists.
    delete dock;
}
