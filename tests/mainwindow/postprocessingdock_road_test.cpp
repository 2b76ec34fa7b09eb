// The post-processing dock inside the main window: an operator added in the
// dock reaches the result through the main window's recomputation, and
// switching it off in the chosen list gives the former result back.
#include "mainwindow/hdrmainwindow.h"

#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "operators/hdroperatorlistwidgets.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/testwindow.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The mean channel value of the shared result buffer.
double resultMean()
{
    // The size is read right after the pointer from the same static buffer, so the two belong to
    // the same run.
    const unsigned short* buffer = CPostProcessing::GetBuffer();
    const QSize size = CPostProcessing::GetBufferSize();
    // A missing or empty buffer gives -1, which no mean of unsigned samples can be. The caller's
    // check for more than 0 then stops the test before anything is compared.
    if (!buffer || size.width() < 1 || size.height() < 1)
        return -1.0;
    double sum = 0;
    // Three channels per pixel, so 400 by 400 makes 480000 samples. The casts come before the
    // multiplication, so the product is not formed in int.
    const size_t n = (size_t)size.width() * (size_t)size.height() * 3;
    for (size_t i = 0; i < n; ++i)
        sum += buffer[i];
    return sum / (double)n;
}
}  // namespace

TEST(PostProcessingDockRoad, AnOperatorAddedInTheDockChangesTheResult)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        // The window lives in an inner block, so it is gone before the temporary folder and home
        // declared outside it.
        hdrtest::ToneMappingWindow road(400, 400, ini);
        std::unique_ptr<HDRMainWindow>& window = road.window;
        ASSERT_FALSE(window->IsExposureStage());
        CPostProcessing* preset = window->CurrentPostProcessing();
        HDRPostProcessingDockWidget* dock = window->PostProcessingDock();
        ASSERT_NE(preset, nullptr);
        ASSERT_EQ(dock->CurrentPostProcessing(), preset);
        const double before = resultMean();
        ASSERT_GT(before, 0.0);

        // Reading the counter first lets the checks test its increase, whatever number of runs
        // came earlier.
        const int runs = g_sMainWindowState.m_iPostProcessingCounter;
        QListWidgetItem* negative = dock->FindOperatorListItem((unsigned int)qHash(QStringLiteral("RV_calcPixelNegative")));
        ASSERT_NE(negative, nullptr);
        QListWidgetItem* row = dock->addNewOperator(negative);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(g_sMainWindowState.m_iPostProcessingCounter, runs + 1);
        const double inverted = resultMean();
        // A negative turns v into 65535 - v, so the two means add up to 65535: 20000 before means
        // about 45535 after.
        EXPECT_NEAR(before + inverted, 65535.0, 2000.0) << before << " " << inverted;

        // Unchecking keeps the row in the list and must cause one more recomputation by itself.
        row->setCheckState(Qt::Unchecked);
        EXPECT_EQ(g_sMainWindowState.m_iPostProcessingCounter, runs + 2);
        EXPECT_NEAR(resultMean(), before, 2.0);
    }
}
