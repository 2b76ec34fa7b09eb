/*
 * Builds main windows that tests can run without a person answering dialogs. The shortcuts path,
 * dialog answerers and options are process-wide and are set before the window is constructed; the
 * display area is set afterwards. ToneMappingWindow also resets the preview size, the preview
 * state, the path and the answerers in its destructor.
 */
#include "tests/support/testwindow.h"

#include "engine/core/RV_settings.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/postprocessing.h"
#include "model/imagepreviewstate.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"

#include <QFile>

#include <gtest/gtest.h>

namespace hdrtest
{
std::unique_ptr<HDRMainWindow> makeTestWindow(const QTemporaryDir& dir, bool previewMode)
{
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile f(ini);
    // Opening for writing creates the file, or empties an existing one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    HDRMainWindow::SetShortcutsIniPath(ini);
    HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    COptions::getInstance()->m_bPreviewMode = previewMode;
    COptions::getInstance()->m_bRealTimeMode = true;
    auto window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
    g_sImagePreviewState = SImagePreviewState();
    // The edges are inclusive: 0 to 299 makes 300 pixels.
    g_sImagePreviewState.m_iScrollAreaRight = 299;
    g_sImagePreviewState.m_iScrollAreaBottom = 299;
    return window;
}

// The preview size is read here, before the body changes it, so the destructor can put the old
// value back.
ToneMappingWindow::ToneMappingWindow(int width, int height, const QString& shortcutsIni)
    : m_fPreviewMegapixels(RV_UI_GetPreviewSize())
{
    HDRMainWindow::SetShortcutsIniPath(shortcutsIni);
    HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    COptions::getInstance()->m_bPreviewMode = true;
    COptions::getInstance()->m_bRealTimeMode = true;
    window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
    // Must come before the series is made: the TestSeries constructor derives its preview
    // dimensions from this setting.
    RV_UI_SetPreviewSize(0.1f);
    g_sImagePreviewState = SImagePreviewState();
    g_sImagePreviewState.m_iScrollAreaRight = 299;
    g_sImagePreviewState.m_iScrollAreaBottom = 299;
    series = std::make_unique<TestSeries>(width, height);
    const Image base = makeTexture(width, height, 5);
    for (float gain : {0.4f, 0.8f})
    {
        Image img = base;
        // Both gains are below 1, so the product fits 16 bits: 60000 becomes about 24000 and
        // 48000.
        for (uint16_t& v : img.pixels)
            v = (uint16_t)(v * gain);
        series->SetMaster(series->add(img));
    }
    // The window gets a plain pointer; ownership stays with `series`.
    window->SetExposureSeries(series.get());
    window->prepareExposureSeries();
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
    window->postProcessing();
}

ToneMappingWindow::~ToneMappingWindow()
{
    // The window goes first because it was given a plain pointer to the series. Left to the
    // members' own order, the series would be destroyed first, since it is declared after the
    // window.
    window.reset();
    series.reset();
    g_sImagePreviewState = SImagePreviewState();
    CPostProcessing::DeleteBuffer();
    RV_UI_SetPreviewSize(m_fPreviewMegapixels);
    HDRMainWindow::SetShortcutsIniPath(QString());
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRDialogService::SetQuestionAnswerer(nullptr);
}
}  // namespace hdrtest
