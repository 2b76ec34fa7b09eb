// The series and scene exports through the real main window (offscreen):
// the exposure series as RGBA TIFFs with the weights as alpha, the
// synthetic series with its count and open questions, the depth map (also
// through the merge dock's save button) and the VRML scene, with their
// dialogs, the preview mode left and restored, and the external editor or
// viewer started only with files that were written.
#include "mainwindow/hdrmainwindow.h"

#include "model/exposure.h"
#include "model/imagepreviewstate.h"
#include "model/postprocessing.h"
#include "model/sceneexport.h"
#include "operators/hdroperatordockwidget.h"
#include "platform/launcher.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/exportwindow.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The export window with a second folder for what the exports write.
struct Window : hdrtest::ExportWindow
{
    using hdrtest::ExportWindow::ExportWindow;
    QTemporaryDir out;
};

hdrtest::BitmapPtr LoadTiff(const QString& path)
{
    return hdrtest::BitmapPtr(FreeImage_Load(FIF_TIFF, QFile::encodeName(path).constData(), 0));
}

// A depth map of w x h pixels whose green value rises from left to right.
hdrtest::Image DepthRamp(int w, int h)
{
    hdrtest::Image d = hdrtest::makeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            d.at(x, y, 0) = 100;
            d.at(x, y, 1) = (uint16_t)(65535 * x / (w - 1));
            d.at(x, y, 2) = 7;
        }
    return d;
}
}  // namespace

TEST(SceneExportWindow, ExposureSeriesWritesRGBA16TiffsWithTheWeightsAndStartsTheEditor)
{
    Window w;
    // Preview mode off (merged at full size): the weights set here are the
    // ones written.
    w.window->previewModeToggled(false);
    ASSERT_FALSE(COptions::getInstance()->m_bPreviewMode);
    CExposure* second = w.series->m_vExposures[1];
    ASSERT_NE(second->m_pusAWeight, nullptr);
    ASSERT_NE(second->m_pusMWeight, nullptr);
    second->m_pusAWeight[0] = 40000;
    second->m_pusMWeight[0] = (unsigned short)(short)30000;
    second->m_pusAWeight[1] = 1000;
    second->m_pusMWeight[1] = (unsigned short)(short)-2000;
    const QString path = w.out.filePath(QStringLiteral("Serie.tiff"));
    w.window->exportExposureSeries(path);

    EXPECT_TRUE(w.fileRequests.empty());
    QStringList expected;
    for (int k = 1; k <= 3; ++k)
    {
        const QString file = w.out.filePath(QStringLiteral("Serie_0%1.tiff").arg(k));
        expected << QDir::toNativeSeparators(file);
        hdrtest::BitmapPtr b = LoadTiff(file);
        ASSERT_TRUE(b) << qPrintable(file);
        ASSERT_EQ(FreeImage_GetImageType(b.get()), FIT_RGBA16);
        EXPECT_EQ(FreeImage_GetWidth(b.get()), 600u);
        EXPECT_EQ(FreeImage_GetHeight(b.get()), 400u);
        const FIRGBA16* top = reinterpret_cast<const FIRGBA16*>(FreeImage_GetScanLine(b.get(), 399));
        if (k == 1)
        {
            EXPECT_EQ(top[0].alpha, 65535);
            EXPECT_EQ(top[1].alpha, 65535);
        }
        if (k == 2)
        {
            EXPECT_EQ(top[0].alpha, 65535);
            EXPECT_EQ(top[1].alpha, 0);
            EXPECT_EQ(top[5].red, second->m_pusBuffer[15]);
        }
    }
    EXPECT_EQ(w.launchedFiles(), expected);

    // A path whose last dot lies in a folder name writes nothing, and nothing
    // is handed to the editor.
    w.launches.clear();
    w.window->exportExposureSeries(QStringLiteral("/x/a.b/Serie"));
    EXPECT_TRUE(w.launches.empty());
    EXPECT_FALSE(QDir(QStringLiteral("/x")).exists());
}

TEST(SceneExportWindow, ExposureSeriesAsksForTheFileAndLeavesPreviewModeForTheFullSize)
{
    Window w;
    ASSERT_LT(RV_UI_GetPreviewScalingFactor(), 1.0f);
    // Cancelled: nothing.
    w.window->exportExposureSeries();
    ASSERT_EQ(w.fileRequests.size(), 1u);
    const HDRDialogService::SFileRequest& r = w.fileRequests[0];
    EXPECT_EQ(r.kind, HDRDialogService::EFileKind::SaveFile);
    EXPECT_EQ(r.caption, QStringLiteral("Belichtungsreihe exportieren"));
    EXPECT_EQ(r.filter, QStringLiteral("TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"));
    EXPECT_EQ(r.selectedFilter, QStringLiteral("TIFF 16-Bit (*.tiff)"));
    EXPECT_TRUE(r.directory.startsWith(QLatin1Char('/'))) << qPrintable(r.directory);
    EXPECT_TRUE(r.directory.endsWith(w.series->GetMergedFilename(100))) << qPrintable(r.directory);
    EXPECT_TRUE(w.launches.empty());
    EXPECT_TRUE(QDir(w.out.path()).isEmpty());

    w.answer = w.out.filePath(QStringLiteral("Reihe.tif"));
    w.window->exportExposureSeries();
    hdrtest::BitmapPtr b = LoadTiff(w.out.filePath(QStringLiteral("Reihe_03.tif")));
    ASSERT_TRUE(b);
    EXPECT_EQ(FreeImage_GetBPP(b.get()), 32u);
    // Written at the full size, then back in preview mode.
    EXPECT_EQ(FreeImage_GetWidth(b.get()), 600u);
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    int width = 0, height = 0;
    ASSERT_NE(w.window->GetActualResultBuffer(&width, &height), nullptr);
    EXPECT_LT(width, 600);
    EXPECT_EQ(w.launchedFiles().size(), 3);
}

TEST(SceneExportWindow, SyntheticSeriesAsksForTheCountWritesTheFilesAndOpensThemOnYes)
{
    Window w;
    w.window->previewModeToggled(false);
    ASSERT_FALSE(COptions::getInstance()->m_bPreviewMode);
    int width = 0, height = 0;
    const unsigned short* result = w.window->GetActualResultBuffer(&width, &height);
    ASSERT_NE(result, nullptr);
    const std::vector<unsigned short> source(result, result + (size_t)width * height * 3);

    // "Abbrechen": no dialog, no file.
    const QString path = w.out.filePath(QStringLiteral("Syn.tiff"));
    w.window->createExposureSeries(path);
    ASSERT_EQ(w.choices.size(), 1u);
    EXPECT_EQ(w.choices[0].text, QStringLiteral("Belichtungsreihe erzeugen"));
    EXPECT_EQ(w.choices[0].choices.size(), 3);
    EXPECT_EQ(w.choices[0].choices[2], QStringLiteral("Neun (-4 .. 0 EV .. +4)"));
    EXPECT_EQ(w.choices[0].cancelText, QStringLiteral("Abbrechen"));
    EXPECT_TRUE(QDir(w.out.path()).isEmpty());

    // "Drei", "Nein": three files, no editor.
    w.choice = 0;
    w.window->createExposureSeries(path);
    EXPECT_TRUE(w.fileRequests.empty());
    EXPECT_TRUE(w.questions.contains(QStringLiteral("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?")));
    EXPECT_TRUE(w.launches.empty());
    const float exponents[3] = {4.0f, 1.0f, 0.25f};
    for (int k = 0; k < 3; ++k)
    {
        const hdrtest::Image img = hdrtest::readImageFile(w.out.filePath(QStringLiteral("Syn_0%1.tiff").arg(k + 1)));
        ASSERT_EQ(img.width, width);
        ASSERT_EQ(img.height, height);
        for (size_t i : {(size_t)0, source.size() / 2 + 1, source.size() - 1})
            EXPECT_EQ(img.pixels[i], HDRSceneExport::ToneValue(source[i], exponents[k])) << k << " at " << i;
    }

    // "Fünf", "Ja": five files go to the editor.
    w.choice = 1;
    w.yes = true;
    w.window->createExposureSeries(w.out.filePath(QStringLiteral("Funf.tif")));
    ASSERT_EQ(w.launchedFiles().size(), 5);
    EXPECT_EQ(w.launchedFiles()[4], QDir::toNativeSeparators(w.out.filePath(QStringLiteral("Funf_05.tif"))));
}

TEST(SceneExportWindow, DepthMapFromTheDockButtonIsAGreyPictureWithTheMastersMetadata)
{
    Window w;
    // Without a depth map: a warning, no dialog.
    w.window->SaveDepthMap();
    EXPECT_TRUE(w.questions.contains(QStringLiteral("Die Belichtungsreihe hat keine Tiefenkarte.")));
    EXPECT_TRUE(w.fileRequests.empty());

    // The master's file carries camera data.
    const hdrtest::Image img = hdrtest::makeTexture(16, 12, 3);
    ASSERT_TRUE(HDRMainWindowServices::SaveJpgImageFileSimple(w.series->m_pMaster->m_sFilePath, img.data(), 16, 12, 90));
    hdrtest::Image depth = DepthRamp(60, 40);
    depth.at(0, 0, 0) = 100;
    depth.at(0, 0, 1) = 40000;
    depth.at(0, 0, 2) = 7;
    ASSERT_TRUE(HDRSceneExport::SetSeriesDepthMap(w.series, depth.data(), 60, 40));
    w.answer = w.out.filePath(QStringLiteral("tiefe.png"));
    w.window->HDROperatorDock()->m_pDepthmapSaveButton->click();
    ASSERT_EQ(w.fileRequests.size(), 1u);
    EXPECT_EQ(w.fileRequests[0].caption, QStringLiteral("Tiefenkarte speichern"));
    EXPECT_TRUE(w.fileRequests[0].directory.endsWith(w.series->GetMergedFilename(100) + QStringLiteral("_depthmap")));
    EXPECT_EQ(w.fileRequests[0].filter,
              QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"));
    const hdrtest::Image back = hdrtest::readImageFile(w.answer);
    ASSERT_EQ(back.width, 60);
    ASSERT_EQ(back.height, 40);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(back.at(0, 0, c), 40000);
        EXPECT_EQ(back.at(59, 20, c), 65535);
    }
    // The master's resolution came along (300 dpi as dots per metre).
    hdrtest::BitmapPtr png(FreeImage_Load(FIF_PNG, QFile::encodeName(w.answer).constData(), 0));
    ASSERT_TRUE(png);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(png.get()), 11811u);
    // A grey picture to look at.
    QFile::remove(hdrtest::artefactDir(QStringLiteral("sceneexport")) + QStringLiteral("/depthmap.png"));
    QFile::copy(w.answer, hdrtest::artefactDir(QStringLiteral("sceneexport")) + QStringLiteral("/depthmap.png"));
}

TEST(SceneExportWindow, VrmlSceneOverTheDepthMapOpensInTheViewer)
{
    Window w;
    hdrtest::DiagnosticsCapture diagnostics;
    // Without a depth map: the warning says so; no dialog, no count.
    w.window->ExportVrml(0.002f, 10.0f, 1.0f, 0, false, 0.5f);
    EXPECT_TRUE(w.questions.contains(QStringLiteral("Die Belichtungsreihe hat keine Tiefenkarte.")));
    EXPECT_TRUE(w.fileRequests.empty());

    // A depth map of its own size (not the result's): read at that size.
    const hdrtest::Image depth = DepthRamp(37, 23);
    ASSERT_TRUE(HDRSceneExport::SetSeriesDepthMap(w.series, depth.data(), 37, 23));
    // Cancelled: nothing is written or opened.
    w.window->ExportVrml(0.002f, 10.0f, 1.0f, 0, false, 0.5f);
    ASSERT_EQ(w.fileRequests.size(), 1u);
    EXPECT_EQ(w.fileRequests[0].kind, HDRDialogService::EFileKind::Directory);
    EXPECT_EQ(w.fileRequests[0].caption, QStringLiteral("Speicherpfad auswählen"));
    EXPECT_TRUE(QDir(w.out.path()).isEmpty());

    w.answer = w.out.path();
    w.window->ExportVrml(0.002f, 10.0f, 1.0f, 0, false, 0.5f);
    const QStringList folders = QDir(w.out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].contains(QRegularExpression(QStringLiteral("_vrml_\\d{8}_\\d{6}$")))) << qPrintable(folders[0]);
    const QString scene = w.out.filePath(folders[0] + QStringLiteral("/vrml.wrl"));
    ASSERT_EQ(w.opened.size(), 1);
    EXPECT_EQ(w.opened[0], QUrl::fromLocalFile(scene));
    EXPECT_TRUE(diagnostics.has("VRML Export - 96 triganles / vertices 50"));
    QFile file(scene);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 30);
    EXPECT_EQ(lines[0], QStringLiteral("#VRML V2.0 utf8"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("#created with "))) << qPrintable(lines[1]);
    EXPECT_EQ(lines[11], QStringLiteral("Background { skyColor 0.18 0.18 0.18 }"));
    // The surface rises from left to right with the depth ramp.
    const QStringList row = lines[22].split(QLatin1Char(','));
    ASSERT_EQ(row.size(), 6);
    double previous = -1.0;
    for (int x = 0; x < 5; ++x)
    {
        const double z = row[x].split(QLatin1Char(' ')).at(2).toDouble();
        EXPECT_GT(z, previous) << qPrintable(lines[22]);
        previous = z;
    }
    EXPECT_LT(row[0].split(QLatin1Char(' ')).at(2).toDouble(), 0.2);
    EXPECT_GT(previous, 0.7);
    int width = 0, height = 0;
    ASSERT_NE(w.window->GetActualResultBuffer(&width, &height), nullptr);
    const hdrtest::Image texture = hdrtest::readImageFile(w.out.filePath(folders[0] + QStringLiteral("/texture.jpg")));
    EXPECT_EQ(texture.width, width);
    EXPECT_EQ(texture.height, height);
}
