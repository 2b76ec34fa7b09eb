// A project gives, once reopened, the picture it gave when it was saved: the
// "desktop" series loaded through the window, two presets chosen in the
// presets dock, the optimizer's "optimaler Tonwert" slider moved, a 16-bit
// TIFF saved through the save action, the project saved, opened in the next
// session through the window's actions, and the TIFF saved again: the same
// picture within one code of 255 (the exposures come back as they were
// saved, and so does the slider's offset from its optimum).
#include "tests/mainwindow/projects/projectwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/postprocessing.h"
#include "model/rawdevelopmentstate.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/rawdevelopment_scope.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_settings.h"

#include <QCheckBox>
#include <QDateTime>
#include <QImage>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace projecttest;

namespace
{
void saveLook(const hdrtest::Image& p, const QString& name)
{
    const QString folder = hdrtest::artefactDir(QStringLiteral("projects"));
    if (folder.isEmpty() || p.pixels.empty())
        return;
    QImage image(p.width, p.height, QImage::Format_RGB888);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width * 3; ++x)
            image.scanLine(y)[x] = (uchar)(p.pixels[(size_t)y * p.width * 3 + x] >> 8);
    image.save(QDir(folder).filePath(name));
}

HDRPresetGroupBox* tileNamed(HDRPresetsDockWidget* dock, const QString& name)
{
    for (HDRPresetGroupBox* tile : dock->Tiles())
        if (tile->PostProcessing() && tile->PostProcessing()->m_sDisplayName == name)
            return tile;
    return nullptr;
}
}  // namespace

TEST(ReopenedProjectRoad, GivesThePictureItGaveWhenSaved)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    hdrtest::RAWDevelopmentScope raw;
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(0);
    {
        Window w;
        raw.state().m_bShowAgainCheckBox = false;
        auto idle = [&] { return !w.window->CalculationRunner() || !w.window->CalculationRunner()->IsBusy(); };
        // Lets the optima a run handed in reach the dock, and the run they
        // start end.
        auto settle = [&] {
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_TRUE(waitFor(idle));
                QCoreApplication::processEvents();
            }
            return waitFor(idle);
        };
        auto answer = [](const QStringList& paths) {
            HDRDialogService::SetFileAnswerer([paths](const HDRDialogService::SFileRequest&) { return paths; });
        };
        const QString before = w.dir.filePath(QStringLiteral("before.tiff"));
        const QString after = w.dir.filePath(QStringLiteral("after.tiff"));
        const QString project = w.dir.filePath(QStringLiteral("desktop.hdrTessaly"));
        // A session of the program on the same user folders.
        auto startSession = [&] {
            delete w.window->ExposureSeries();
            w.window->SetExposureSeries(nullptr);
            w.window.reset();
            w.window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
            raw.state().m_bShowAgainCheckBox = false;
        };
        // The optimizer has learnt from a picture saved a day before: each
        // session starts the tone channel at another trend.
        {
            QSettings learnt(HDRMainWindow::UserDataPath() + QStringLiteral("optimizer.ini"), QSettings::IniFormat);
            learnt.setValue(QStringLiteral("Gamma/amount"), 1);
            learnt.setValue(QStringLiteral("Gamma/0/trend"), -25);
            learnt.setValue(QStringLiteral("Gamma/0/timestamp"), (uint)(QDateTime::currentSecsSinceEpoch() - 86400));
        }
        startSession();
        {
            HDRMainWindow& mw = *w.window;
            const QDir series(hdrtest::sharedSeriesDir(QStringLiteral("desktop")));
            QStringList files;
            for (const QString& name : series.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
                files << series.absoluteFilePath(name);
            ASSERT_GE(files.size(), 3);
            mw.OptionsWindow()->m_pImportPreparationCheckBox->setChecked(false);
            answer(files);
            mw.Actions().loadExposureLatitudeAct->trigger();
            ASSERT_TRUE(waitFor([&] {
                return mw.ExposureSeries() && mw.ExposureSeries()->m_vExposures.size() == files.size();
            }));
            ASSERT_TRUE(settle());
            mw.Actions().postProcessingAct->trigger();
            ASSERT_TRUE(settle());
            ASSERT_FALSE(mw.IsExposureStage());

            for (const char* name : {"Klarer Himmel", "Herbstfarben"})
            {
                HDRPresetGroupBox* tile = tileNamed(mw.PresetsDock(), QString::fromUtf8(name));
                ASSERT_NE(tile, nullptr) << name;
                tile->labelClicked();
                ASSERT_TRUE(settle());
            }
            const auto& tone =
                mw.PostProcessingDock()->m_aOptimizerChannels[HDRPostProcessingDockWidget::eOptimizeGamma];
            ASSERT_TRUE(tone.pButton->isChecked());
            tone.pSlider->SetValueF(std::min(1.0f, tone.pSlider->GetValueF() + 0.2f));
            tone.pSlider->EmitValueUpdated();
            ASSERT_TRUE(settle());

            answer({before});
            mw.Actions().saveResultImageAct->trigger();
            ASSERT_TRUE(settle());
            answer({project});
            mw.Actions().saveProjectAsAct->trigger();
            ASSERT_TRUE(mw.LastProjectSaveSucceeded()) << qPrintable(errors());
        }
        // The next session opens it.
        startSession();
        HDRMainWindow& mw = *w.window;
        answer({project});
        mw.Actions().openProjectAct->trigger();
        ASSERT_NE(mw.ExposureSeries(), nullptr);
        ASSERT_TRUE(settle());
        if (mw.IsExposureStage())
            mw.Actions().postProcessingAct->trigger();
        ASSERT_TRUE(settle());
        answer({after});
        mw.Actions().saveResultImageAct->trigger();
        ASSERT_TRUE(settle());
        HDRDialogService::SetFileAnswerer(nullptr);

        const hdrtest::Image a = hdrtest::readImageFile(before), b = hdrtest::readImageFile(after);
        ASSERT_FALSE(a.pixels.empty());
        // Both as the program writes 16-bit TIFF: RGB, 16 bits a channel.
        for (const QString& written : {before, after})
        {
            const hdrtest::BitmapPtr header(
                FreeImage_Load(FIF_TIFF, QFile::encodeName(written).constData(), FIF_LOAD_NOPIXELS));
            ASSERT_TRUE(header) << written.toStdString();
            ASSERT_EQ(FreeImage_GetImageType(header.get()), FIT_RGB16) << written.toStdString();
        }
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        saveLook(a, QStringLiteral("reopened_before.png"));
        saveLook(b, QStringLiteral("reopened_after.png"));
        double sum = 0.0, largest = 0.0;
        size_t differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
        {
            const double d = ((double)b.pixels[i] - (double)a.pixels[i]) / 257.0;
            sum += d;
            largest = std::max(largest, std::fabs(d));
            differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
        }
        EXPECT_LE(largest, 1.0) << "mean " << sum / (double)a.pixels.size() << " codes, "
                                << 100.0 * (double)differing / (double)a.pixels.size() << " % of the values differ";
    }
    RV_UI_SetAskForSaveProjectMode(ask);
}
