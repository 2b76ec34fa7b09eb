// The post-processing dock's project section in the real main window: a
// series loaded through the load action, two operators added in the dock and
// a grey filter chosen, saved as a project; a new project and opening the
// saved one give the same chosen list, grey values, groups, merged picture
// and result, pixel for pixel.
#include "tests/mainwindow/projects/projectwindow.h"

#include "model/postprocessing.h"
#include "operators/hdroperatorlistwidgets.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "services/options.h"
#include "tests/support/rawdevelopment_scope.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_settings.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

using namespace projecttest;

namespace
{
// One string per row, in stack order, with the text and the check state. Comparing two such lists
// therefore covers the operators, their order and whether each is switched on.
QStringList chosenRows(const HDRPostProcessingDockWidget* dock)
{
    QStringList rows;
    for (int r = 0; r < dock->m_pStackList->count(); ++r)
        rows << dock->m_pStackList->item(r)->text() +
                    (dock->m_pStackList->item(r)->checkState() == Qt::Checked ? QStringLiteral(" on")
                                                                              : QStringLiteral(" off"));
    return rows;
}

// Copies the processed picture, three values per pixel, because the window's buffer may change or
// go with the next project. A null buffer gives an empty vector. The cast to size_t comes first,
// so the product is not computed in int.
std::vector<unsigned short> result(HDRMainWindow& w, QSize* size)
{
    int width = 0, height = 0;
    const unsigned short* buffer = w.GetActualPPBuffer(&width, &height);
    *size = QSize(width, height);
    return buffer ? std::vector<unsigned short>(buffer, buffer + (size_t)width * height * 3)
                  : std::vector<unsigned short>();
}
}  // namespace

TEST(PPDockProjectRoad, ASavedStackAndPictureComeBackAfterANewProject)
{
    hdrtest::RAWDevelopmentScope raw;
    // The exposures are stored without compression, so the merge sees the same pictures.
    hdrtest::BufferCompression off(0, 6);
    const bool previewMode = COptions::getInstance()->m_bPreviewMode;
    COptions::getInstance()->m_bPreviewMode = true;
    COptions::getInstance()->m_bRealTimeMode = true;
    const unsigned int savedAsk = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(0);
    {
        // The window lives in an inner block, so it is destroyed before the modes at the end are
        // put back.
        Window w;
        raw.state().m_bShowAgainCheckBox = false;
        QStringList files;
        // One texture at three gains makes a bracketed series. A value of 40000 becomes 16000,
        // 40000 and, as 72000 is above the range, 65535. Without the cap the conversion to 16 bits
        // would be undefined.
        for (float gain : {0.4f, 1.0f, 1.8f})
        {
            hdrtest::Image img = hdrtest::makeTexture(520, 400, 11);
            for (uint16_t& v : img.pixels)
                v = (uint16_t)std::min(65535.0f, v * gain);
            files << w.dir.filePath(QStringLiteral("shot%1.png").arg(files.size()));
            ASSERT_TRUE(hdrtest::writeImageFile(img, files.last(), 8));
        }
        // Stands in for the file dialog that the load action opens.
        HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest&) { return files; });
        w.window->Actions().loadExposureLatitudeAct->trigger();
        ASSERT_TRUE(waitFor([&] {
            return w.window->ExposureSeries() && w.window->ExposureSeries()->m_vExposures.size() == 3;
        }));
        w.window->Actions().postProcessingAct->trigger();
        ASSERT_FALSE(w.window->IsExposureStage());
        HDRPostProcessingDockWidget* dock = w.window->PostProcessingDock();
        // No runner counts as idle too, so the wait also ends when nothing was ever calculated.
        auto idle = [&] { return !w.window->CalculationRunner() || !w.window->CalculationRunner()->IsBusy(); };

        // The stack may already hold rows, so the two added operators are counted on top of these.
        const int presetRows = dock->m_pStackList->count();
        for (const char* kernel : {"RV_calcPixelNegative", "RV_calcPixelColorIntensity"})
        {
            // The list finds its items by the hash of the kernel's name, so the spelling has to
            // match exactly.
            QListWidgetItem* item = dock->FindOperatorListItem((unsigned int)qHash(QString::fromLatin1(kernel)));
            ASSERT_NE(item, nullptr) << kernel;
            ASSERT_NE(dock->addNewOperator(item), nullptr) << kernel;
        }
        dock->m_apGreyFilterButtons[3]->click();
        // Collapse(false) closes the group. It is the state that must come back after the project
        // is opened again.
        dock->m_pTonemappingCollapsible->Collapse(false);
        // Adding operators and choosing the filter can start a calculation. The picture is read
        // only once that has ended.
        ASSERT_TRUE(waitFor(idle));
        const QStringList stack = chosenRows(dock);
        ASSERT_EQ(stack.size(), presetRows + 2);
        const float hue = dock->m_pGreyHueSlider->GetValueF();
        const float intensity = dock->m_pGreyIntensitySlider->GetValueF();
        // A zero here would mean that the filter click had no effect, and the comparison after
        // reopening would be worth little.
        ASSERT_GT(intensity, 0.0f);
        QSize size;
        const std::vector<unsigned short> before = result(*w.window, &size);
        int hw = 0, hh = 0;
        const unsigned short* hdr = w.window->GetActualHDRBuffer(&hw, &hh);
        // A copy as well, since the merged buffer belongs to the window and the series is about to
        // be closed.
        const std::vector<unsigned short> mergedBefore(hdr, hdr + (size_t)hw * hh * 3);
        ASSERT_FALSE(before.empty());

        const QString path = w.save(QStringLiteral("stack.hdrTessaly"));
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        {
            // Reads the file itself, so a missing section shows up here and not only as a wrong
            // picture later.
            QSettings stored(path, QSettings::IniFormat);
            EXPECT_TRUE(stored.contains(QStringLiteral("PostProcessingDock/GreyScaleSaturation")));
            EXPECT_TRUE(stored.contains(QStringLiteral("OperatorDock/Preset")));
        }

        // Empties the window first, so what is compared below must come from the saved file and
        // not from what was still loaded.
        ASSERT_TRUE(w.window->newProject());
        EXPECT_EQ(w.window->ExposureSeries(), nullptr);

        w.window->openProject(path);
        ASSERT_TRUE(waitFor(idle));
        ASSERT_NE(w.window->ExposureSeries(), nullptr);
        // Opening may end in either stage, but the comparison needs the processed picture.
        if (w.window->IsExposureStage())
            w.window->Actions().postProcessingAct->trigger();
        ASSERT_TRUE(waitFor(idle));
        EXPECT_EQ(chosenRows(dock), stack);
        EXPECT_FLOAT_EQ(dock->m_pGreyHueSlider->GetValueF(), hue);
        EXPECT_FLOAT_EQ(dock->m_pGreyIntensitySlider->GetValueF(), intensity);
        EXPECT_FALSE(dock->m_pTonemappingCollapsible->IsOpened());
        // Fetched again, because the pointer from before the new project may no longer be valid.
        // The size check must stop the test, as std::equal reads as many values from this buffer
        // as the saved copy holds.
        hdr = w.window->GetActualHDRBuffer(&hw, &hh);
        ASSERT_EQ((size_t)hw * hh * 3, mergedBefore.size());
        EXPECT_TRUE(std::equal(mergedBefore.begin(), mergedBefore.end(), hdr)) << "the same merged picture";
        QSize reopenedSize;
        const std::vector<unsigned short> after = result(*w.window, &reopenedSize);
        ASSERT_EQ(reopenedSize, size);
        // The added intensity operator's default lies between thousandths,
        // which a preset copy alone does not keep.
        ASSERT_EQ(after.size(), before.size());
        // Counts the values that differ and keeps the largest gap for the message: 1000 against
        // 1003 counts once with a gap of 3. Not even a difference of 1 is allowed.
        size_t differing = 0;
        int largest = 0;
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
            {
                ++differing;
                largest = std::max(largest, std::abs((int)after[i] - (int)before[i]));
            }
        EXPECT_EQ(differing, 0u) << "largest difference " << largest;
    }
    RV_UI_SetAskForSaveProjectMode(savedAsk);
    COptions::getInstance()->m_bPreviewMode = previewMode;
}
