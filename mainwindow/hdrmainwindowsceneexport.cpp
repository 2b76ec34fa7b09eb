// The main window's exports of the series and its depth map: every exposure
// as an RGBA TIFF with its merge weight as alpha, a synthetic exposure
// series bent from the result, the depth map as a grey picture and the VRML
// relief scene over the depth map (model/sceneexport.h).
//
// Each asks for its target first, then writes on the calculation runner's
// worker thread, which reads only the run's own record and the series'
// buffers (no other calculation runs meanwhile: requests that arrive are
// deferred). The external editor and the VRML viewer get only files that
// were written.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/sceneexport.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace
{
const char* const kButtonStyle = "QPushButton{min-width:50px; min-height: 20px}";
const char* const kSeriesFilters = "TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)";
const char* const kSixteenBitFilter = "TIFF 16-Bit (*.tiff)";
const char* const kCountQuestionStyle =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:160px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px solid "
    "#STYLE_MAINCOLOR+3; }";

QString ProgramText(const char* key)
{
    return QCoreApplication::translate("Program", key);
}

QString SeriesText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}
}  // namespace

QString HDRMainWindow::askSeriesExportPath()
{
    return askResultSavePath(tr("Belichtungsreihe exportieren"), QLatin1String(kSeriesFilters),
                             QLatin1String(kSixteenBitFilter));
}

bool HDRMainWindow::leavePreviewModeForExport()
{
    const COptions* options = COptions::getInstancePtr();
    if (!options || !options->m_bPreviewMode || RV_UI_GetPreviewScalingFactor() >= 1.0f || !m_pImagePreview)
        return false;
    m_pImagePreview->PreviewModeButton()->toggle();
    return true;
}

void HDRMainWindow::startSelectedExternalProgram(const QStringList& files)
{
    if (!m_pOptionsWindow)
        return;
    const auto which = (HDROptionsWindow::EExternals)std::min<unsigned int>(m_pOptionsWindow->m_uiExternalIndex, 3u);
    const QString program = QDir::toNativeSeparators(m_pOptionsWindow->GetExternal(which));
    if (m_pStatistic)
        m_pStatistic->HandleValue(QStringLiteral("m_iExposureSeriesExported"), 1);
    // Only files that were written go to the editor.
    if (!files.isEmpty())
        startExternalProgram(program, files);
}

void HDRMainWindow::exportExposureSeries()
{
    exportExposureSeries(QString());
}

void HDRMainWindow::exportExposureSeries(const QString& path)
{
    if (m_recompute.Defer(QStringLiteral("exportExposureSeries"), [=] { exportExposureSeries(path); }))
        return;
    if (!m_pExposureSeries)
        return;
    endPaintMode();
    const QString target = path.isEmpty() ? askSeriesExportPath() : path;
    if (target.isEmpty())
        return;
    const bool leftPreview = leavePreviewModeForExport();
    QStringList written;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(HDRSceneExport::uiSAVE_CATEGORY, false);
        HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, tr("Belichtungsreihe wird exportiert."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe exportieren"));
        HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, 0.0f);

        HDRSceneExport::SSeriesJob job;
        job.sPath = target;
        if (m_pExposureSeries->m_pMaster)
            job.sMetadataSource = m_pExposureSeries->m_pMaster->m_sFilePath;
        // The full-size pictures when the preview is smaller than the image
        // (preview mode has just been left); else the preview pictures, which
        // then have the full size.
        const bool full = RV_UI_GetPreviewScalingFactor() < 1.0f;
        for (const CExposure* e : m_pExposureSeries->m_vExposures)
        {
            HDRSceneExport::SSeriesExposure x;
            x.pusRGB = full ? e->m_pusBuffer : e->m_pusBufferPrev;
            x.pusAutoWeight = full ? e->m_pusAWeight : e->m_pusAWeightPrev;
            x.psManualWeight = reinterpret_cast<const int16_t*>(full ? e->m_pusMWeight : e->m_pusMWeightPrev);
            x.iWidth = (int)(full ? m_pExposureSeries->m_uiWidth : m_pExposureSeries->m_uiWidthPrev);
            x.iHeight = (int)(full ? m_pExposureSeries->m_uiHeight : m_pExposureSeries->m_uiHeightPrev);
            job.vExposures << x;
        }
        m_recompute.Runner()->Run([&] { written = HDRSceneExport::RunSeriesExport(job); }, false);
        if (leftPreview && m_pImagePreview)
            m_pImagePreview->PreviewModeButton()->toggle();
        startSelectedExternalProgram(written);
    }
}

void HDRMainWindow::createExposureSeries()
{
    createExposureSeries(QString());
}

void HDRMainWindow::createExposureSeries(const QString& path)
{
    if (m_recompute.Defer(QStringLiteral("createExposureSeries"), [=] { createExposureSeries(path); }))
        return;
    if (!m_pExposureSeries)
        return;
    endPaintMode();

    HDRDialogService::SChoiceRequest count;
    count.icon = QMessageBox::Question;
    count.text = SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihe erzeugen"));
    count.informativeText =
        SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"));
    count.choices << SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Drei (-2, 0 EV, +2)"))
                  << SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Fünf (-2 .. 0 EV .. +2)"))
                  << SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Neun (-4 .. 0 EV .. +4)"));
    count.cancelText = SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen"));
    count.styleSheet = GUI::ReplaceStyleSheetCodes(QLatin1String(kCountQuestionStyle), 0x7fffffff);
    const QVector<float> exponents = HDRSceneExport::SyntheticExponents(HDRDialogService::Choose(count));
    if (exponents.isEmpty())
        return;

    const QString target = path.isEmpty() ? askSeriesExportPath() : path;
    if (target.isEmpty())
        return;
    const bool leftPreview = leavePreviewModeForExport();
    QStringList written;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(HDRSceneExport::uiSYNTHETIC_CATEGORY, true);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe erzeugen"));
        HDRProgressThread::AddMessage(HDRSceneExport::uiSYNTHETIC_CATEGORY, tr("Belichtungsreihe wird erzeugt."), 0,
                                      0.0f);
        // The result as it is now, after a full-size recomputation.
        HDRSceneExport::SSyntheticJob job;
        job.sPath = target;
        job.pusResult = GetActualResultBuffer(&job.iWidth, &job.iHeight);
        job.vExponents = exponents;
        m_recompute.Runner()->Run([&] { written = HDRSceneExport::RunSyntheticSeries(job); }, false);
    }
    if (leftPreview && m_pImagePreview)
        m_pImagePreview->PreviewModeButton()->toggle();
    if (written.isEmpty())
        return;

    HDRDialogService::SQuestionRequest open;
    open.parent = this;
    open.icon = QMessageBox::Question;
    open.title = tr("Automatisch öffnen");
    open.text = tr("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?");
    open.yesText = tr("Ja");
    open.noText = tr("Nein");
    open.styleSheet = QLatin1String(kButtonStyle);
    if (HDRDialogService::Ask(open))
        startSelectedExternalProgram(written);
}

void HDRMainWindow::warnNoDepthMap()
{
    HDRDialogService::SQuestionRequest warning;
    warning.parent = this;
    warning.icon = QMessageBox::Warning;
    warning.title = tr("Warnung");
    warning.text = tr("Die Belichtungsreihe hat keine Tiefenkarte.");
    warning.noText = tr("Ok");
    warning.styleSheet = QLatin1String(kButtonStyle);
    HDRDialogService::Ask(warning);
}

void HDRMainWindow::SaveDepthMap()
{
    if (m_recompute.Defer(QStringLiteral("SaveDepthMap"), [this] { SaveDepthMap(); }))
        return;
    if (!m_pExposureSeries)
        return;
    if (!m_pExposureSeries->m_pusDepthMap || m_pExposureSeries->m_uiDepthWidth < 1 ||
        m_pExposureSeries->m_uiDepthHeight < 1)
    {
        warnNoDepthMap();
        return;
    }
    const QString path = askResultSavePath(
        tr("Tiefenkarte speichern"),
        QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"),
        QLatin1String(kSixteenBitFilter), QStringLiteral("_depthmap"));
    if (path.isEmpty())
        return;

    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(HDRSceneExport::uiSAVE_CATEGORY, false);
    HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, tr("Tiefenkarte wird gespeichert"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tiefenkarte speichern"));
    HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, 0.0f);
    const uint16_t* depth = m_pExposureSeries->m_pusDepthMap;
    const int width = (int)m_pExposureSeries->m_uiDepthWidth;
    const int height = (int)m_pExposureSeries->m_uiDepthHeight;
    // The depth map gets the master's camera data like the other pictures
    // of the series.
    const QString metadata = m_pExposureSeries->m_pMaster ? m_pExposureSeries->m_pMaster->m_sFilePath : QString();
    const SImageSaveSettings settings = SImageSaveSettings::Current();
    m_recompute.Runner()->Run([&] { HDRSceneExport::SaveDepthMap(path, depth, width, height, metadata, settings); }, false);
    HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, 1.0f);
}

void HDRMainWindow::ExportVrml(float fMeshDensity, float fSceneSize, float fHeightScale, int iBaseMode,
                               bool bFadeEdges, float fBaseThickness)
{
    if (m_recompute.Defer(QStringLiteral("ExportVrml"), [=] {
            ExportVrml(fMeshDensity, fSceneSize, fHeightScale, iBaseMode, bFadeEdges, fBaseThickness);
        }))
        return;
    const QString results = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    const QString start = results.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results;

    CExposureSeries* series = m_pExposureSeries;
    if (!series || !series->m_pusDepthMap || series->m_uiDepthWidth < 1 || series->m_uiDepthHeight < 1)
    {
        warnNoDepthMap();
        return;
    }
    HDRSceneExport::SVrmlJob job;
    job.pusResult = GetActualResultBuffer(&job.iWidth, &job.iHeight);
    job.sArgs.fMeshDensity = fMeshDensity;
    job.sArgs.fSceneSize = fSceneSize;
    job.sArgs.fHeightScale = fHeightScale;
    job.sArgs.iBaseMode = iBaseMode;
    job.sArgs.bFadeEdges = bFadeEdges;
    job.sArgs.fBaseThickness = fBaseThickness;
    HDRSceneExport::VrmlGridSize(job.pusResult ? job.iWidth : 0, job.pusResult ? job.iHeight : 0, fMeshDensity,
                                 &job.iColumns, &job.iRows);
    // The depth map is read at its own size, whatever the result's size.
    if (job.pusResult && job.iWidth > 0 && job.iHeight > 0)
        job.vGrid = HDRSceneExport::ResampleDepthMap(series->m_pusDepthMap, (int)series->m_uiDepthWidth,
                                                     (int)series->m_uiDepthHeight, job.iColumns, job.iRows);
    if (job.vGrid.empty())
    {
        HDRDialogService::SQuestionRequest warning;
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.title = tr("Warnung");
        warning.text = tr("Zu wenig Speicher für den VRML-Export verfügbar.");
        warning.noText = tr("Ok");
        warning.styleSheet = QLatin1String(kButtonStyle);
        HDRDialogService::Ask(warning);
        return;
    }

    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::Directory;
    request.caption = tr("Speicherpfad auswählen");
    request.directory = start;
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString folder = chosen.isEmpty() ? QString() : chosen.first();
    if (folder.isEmpty())
        return;
    if (m_pStatistic)
        m_pStatistic->HandleValue(QStringLiteral("m_iVrmlCreated"), 1);

    QString scene;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(HDRSceneExport::uiVRML_CATEGORY, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "VRML Export"));
        job.sFolder = folder + QLatin1Char('/') +
                      HDRSceneExport::VrmlFolderName(ProgramText("VERSION_NAME"), QDateTime::currentDateTime());
        job.sVersionText = QStringLiteral("%1 %2 - %3")
                               .arg(ProgramText("VERSION_NAME"), ProgramText("VERSION_VIREO"),
                                    QStringLiteral("V3.34.02375"));
        m_recompute.Runner()->Run([&] { scene = HDRSceneExport::RunVrmlExport(job); }, false);
    }
    if (!scene.isEmpty())
        HDRDialogService::OpenUrl(QUrl::fromLocalFile(scene));
}
