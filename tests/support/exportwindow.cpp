/*
 * Builds a real main window around a generated three-picture series and installs handlers that
 * stand in for its dialogs, URL opening and program launches. Each handler records what it is
 * asked in the object's own lists and answers from its fields, read at the time of the call, so a
 * test can change an answer between two exports. The handlers capture `this`, so the destructor
 * has to clear them. Settings, preview state and handlers are global, which is why one object at a
 * time should be alive.
 */
#include "tests/support/exportwindow.h"

#include "engine/core/RV_settings.h"
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/imagepreviewstate.h"
#include "model/postprocessing.h"
#include "services/options.h"
#include "tests/support/seriesfixture.h"

#include <QFile>

namespace hdrtest
{
ExportWindow::ExportWindow(int w, int h)
{
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    // The temporary QFile creates an empty file and closes it at once, so the path exists before
    // the window is built.
    QFile(ini).open(QIODevice::WriteOnly);
    HDRMainWindow::SetShortcutsIniPath(ini);
    HDRDialogService::SetFileAnswerer([this](const HDRDialogService::SFileRequest& r) {
        fileRequests.push_back(r);
        if (!chooseFilter.isEmpty() && r.chosenFilter)
            *r.chosenFilter = chooseFilter;
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    });
    HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& r) {
        questions << r.text;
        return yes;
    });
    HDRDialogService::SetChoiceAnswerer([this](const HDRDialogService::SChoiceRequest& r) {
        choices.push_back(r);
        return choice;
    });
    HDRDialogService::SetMessageAnswerer([this](const HDRDialogService::SMessageRequest& r) {
        messages << r.text;
        return QMessageBox::Ok;
    });
    HDRDialogService::SetUrlAnswerer([this](const QUrl& url) {
        opened << url;
        return true;
    });
    Platform::SetLaunchHandler([this](const Platform::SLaunchRequest& r) {
        launches.push_back(r);
        return true;
    });
    COptions::getInstance()->m_bPreviewMode = true;
    COptions::getInstance()->m_bRealTimeMode = true;
    // Read before the window is built and the preview is made small, so the destructor puts back
    // the size found here.
    previewMegapixels = RV_UI_GetPreviewSize();
    window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
    RV_UI_SetPreviewSize(0.1f);
    g_sImagePreviewState = SImagePreviewState();
    g_sImagePreviewState.m_iScrollAreaRight = 299;
    g_sImagePreviewState.m_iScrollAreaBottom = 299;
    series = new TestSeries(w, h);
    const Image base = makeTexture(w, h, 9);
    // The factors are about 0.35, 0.65 and 0.95: a base sample of 40000 becomes roughly 14000,
    // 26000 and 38000. All stay below 1, so no sample overflows 16 bits.
    for (int i = 0; i < 3; ++i)
    {
        Image img = base;
        for (uint16_t& v : img.pixels)
            v = (uint16_t)(v * (0.35f + 0.3f * (float)i));
        series->add(img, -1.0f, 0.5f, QStringLiteral("n%1.jpg").arg(i + 1));
    }
    // Index 1 is the middle exposure, the one added as n2.jpg, which the file path below has to
    // match.
    series->SetMaster(series->m_vExposures[1]);
    series->m_pMaster->m_sFilePath = dir.filePath(QStringLiteral("n2.jpg"));
    window->SetExposureSeries(series);
    window->prepareExposureSeries();
    window->updateDockWidgets(1);
    window->UpdateHDRForced(true);
}

ExportWindow::~ExportWindow()
{
    // The window was handed the raw series pointer, so it is destroyed before the series is
    // deleted.
    window.reset();
    delete series;
    g_sImagePreviewState = SImagePreviewState();
    CPostProcessing::DeleteBuffer();
    RV_UI_SetPreviewSize(previewMegapixels);
    COptions::getInstance()->m_bPreviewMode = true;
    HDRMainWindow::SetShortcutsIniPath(QString());
    HDRDialogService::SetFileAnswerer(nullptr);
    HDRDialogService::SetQuestionAnswerer(nullptr);
    HDRDialogService::SetChoiceAnswerer(nullptr);
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRDialogService::SetUrlAnswerer(nullptr);
    Platform::SetLaunchHandler(nullptr);
}

QStringList ExportWindow::launchedFiles() const
{
    return launches.empty() ? QStringList() : launches.back().arguments;
}
}  // namespace hdrtest
