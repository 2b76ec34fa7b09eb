// The main window's animation and scene exports (hdrsceneexportcontroller.h):
// the web animation and the QuickTime movie of the current series
// (model/animationexport.h), the series as RGBA TIFFs, the synthetic series
// bent from the result, the depth map and the VRML relief scene
// (model/sceneexport.h). Every export renders or writes on the calculation
// runner's worker thread in a progress display of its own.
#include "mainwindow/hdrsceneexportcontroller.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrexportcontroller.h"
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrrecomputecontroller.h"
#include "model/animationexport.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/imagefilewriter.h"
#include "model/sceneexport.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace
{
// Turns a command of the main window into files on disk, with each command following much the same
// path. The request is first offered to the recompute controller's Defer and the method stops if
// it was taken; then the window's data is checked, a target is settled with the user, a job record
// is filled and the runner gets it in a lambda. The records carry pointers into the series' and
// the result's buffers, not pixels, so these buffers must stay in place until Run has returned.
// What the lambda brings back, a path, a flag or a list of files, decides whether something is
// opened afterwards.
const char* const kButtonStyle = "QPushButton{min-width:50px; min-height: 20px}";
const char* const kSeriesFilters = "TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)";
// Spelled exactly like the second entry of kSeriesFilters and like the third entry of the list in
// SaveDepthMap. Changing the wording in one place means changing it in all three.
const char* const kSixteenBitFilter = "TIFF 16-Bit (*.tiff)";
const char* const kCountQuestionStyle =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:160px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px solid "
    "#STYLE_MAINCOLOR+3; }";

// Looks the text up at run time in the context CExposureSeries. The callers wrap their literals in
// QT_TRANSLATE_NOOP with the same context, because the translation tools cannot see a literal
// behind this function; a different context there would leave the text untranslated.
QString SeriesText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

// Qt returns the key itself when the context Program has no entry for it, so the result is not
// empty for a key that has text.
QString ProgramText(const char* key)
{
    return QCoreApplication::translate("Program", key);
}

// Packs the loose parameters in the order in which both animations receive them. Seven of them are
// plain ints in a row, so the compiler does not notice two swapped arguments; a new parameter has
// to be added at the same position here and in both calls.
SAnimationArguments Arguments(bool metadata, int unused, int quality, int width, int focal, int light,
                              int rotation, int stereo, const QString& author, const QString& title)
{
    SAnimationArguments a;
    a.bMetadata = metadata;
    a.iUnused = unused;
    a.iQuality = quality;
    a.iWidth = width;
    a.iFocalFlags = focal;
    a.iLightFlags = light;
    a.iRotationFlags = rotation;
    a.iStereoMode = stereo;
    a.sAuthor = author;
    a.sTitle = title;
    return a;
}

// The frames' source: the result at its size, the exposures at the size of
// the preview-mode flag, the series' full size and depth map.
bool AnimationSource(HDRMainWindow& window, SAnimationSource* source)
{
    // The source is filled only after the series and the result have been checked, so a false
    // return leaves it as it came in. On success it holds borrowed pointers: the series and the
    // result buffer must outlive every use of the source.
    CExposureSeries* series = window.ExposureSeries();
    int w = 0, h = 0;
    const unsigned short* result = window.GetActualResultBuffer(&w, &h);
    if (!series || !result || w < 1 || h < 1)
        return false;
    // Without an options object the exposures count as full size, since preview is then false.
    const COptions* options = COptions::getInstancePtr();
    const bool preview = options && options->m_bPreviewMode;
    source->sResult = {result, w, h};
    for (int i = 0; i < series->m_vExposures.size(); ++i)
    {
        const CExposure* e = series->m_vExposures[i];
        // The size has to describe the very buffer that is passed with it. It is taken from the
        // exposure itself and not from the result, whose width and height may be different.
        source->vExposures.push_back({series->GetExposureBuffer(i), (int)(preview ? e->m_uiWidthPrev : e->m_uiWidth),
                                      (int)(preview ? e->m_uiHeightPrev : e->m_uiHeight)});
    }
    // The full size is passed besides the result's own size, as the result can be a smaller
    // preview picture. The depth map likewise travels with its own width and height; its pointer
    // is passed on even when it is null.
    source->iFullWidth = (int)series->m_uiWidth;
    source->iFullHeight = (int)series->m_uiHeight;
    source->pusDepthMap = series->m_pusDepthMap;
    source->iDepthWidth = (int)series->m_uiDepthWidth;
    source->iDepthHeight = (int)series->m_uiDepthHeight;
    return true;
}

// The buffers of both exports, taken before any dialog: the series' pictures
// and a renderer prepared for the frame size the export's rule gives, taken
// from the middle 94 % of the picture when `inner` is set (SourceRect). False
// when there is nothing to animate or memory is short.
using FrameSizeRule = decltype(&HDRAnimation::WebFrameSize);
// The size rule comes in as a function pointer of the type of WebFrameSize, so VideoFrameSize has
// to keep the same signature. The pictures are collected first, because the rule and the source
// rectangle both need the result's width and height.
bool PrepareFrames(HDRMainWindow& window, FrameSizeRule frameSize, int iWidth, bool inner,
                   SAnimationSource* source, HDRAnimation::CFrameRenderer* renderer)
{
    {
        // The braces end the lock right after the clearing, so it is not held while the pictures
        // are collected and the renderer allocates its memory.
        const RV_EngineRunLock lock;  // another window's calculation may hold the buffer
        RV_ClearBuffer();
    }
    if (!AnimationSource(window, source))
        return false;
    const int w = source->sResult.iWidth, h = source->sResult.iHeight;
    int tw = 0, th = 0;
    frameSize(w, h, iWidth, &tw, &th);
    return renderer->Prepare(*source, tw, th, HDRAnimation::SourceRect(w, h, inner));
}
}  // namespace

// Four things end an export here with null: the request was deferred, there is no series, the
// series has no exposures, or the frames could not be prepared. The callers treat them alike and
// return without a message. A series that is returned means that job.sArgs is set, source points
// at its pictures and renderer is ready, so the callers need not check these again.
CExposureSeries* CSceneExportController::OpenAnimation(const QString& deferKey, const std::function<void()>& again,
                                                      bool bMovie, const SAnimationArguments& args,
                                                      HDRAnimation::SExportJob& job, SAnimationSource& source,
                                                      HDRAnimation::CFrameRenderer& renderer)
{
    // Asked before the series is touched, since a calculation may still be changing it. The
    // deferred call starts again from the top and looks the series up anew.
    if (m_recompute.Defer(deferKey, again))
        return nullptr;
    CExposureSeries* const series = m_w.ExposureSeries();
    if (!series || series->m_vExposures.isEmpty())
        return nullptr;
    job.sArgs = args;
    // The movie always shows the inner part, the web page only at a width of
    // its own.
    const bool inner = bMovie || args.iWidth > 0;
    if (!PrepareFrames(m_w, bMovie ? HDRAnimation::VideoFrameSize : HDRAnimation::WebFrameSize, args.iWidth, inner,
                       &source, &renderer))
        return nullptr;
    return series;
}

// Makes the frames ready, asks for a parent folder, claims a new folder in it and lets the worker
// write the page there. The page is opened in the end only when RunWebAnimation has returned its
// path.
void CSceneExportController::WebAnimation(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal,
                                          int iLight, int iRotation, int iStereo, const QString& author,
                                          const QString& title)
{
    // All three live until the method ends, because the renderer works on the pictures described
    // by source and the worker reaches job and renderer by reference.
    HDRAnimation::SWebJob job;
    SAnimationSource source;
    HDRAnimation::CFrameRenderer renderer;
    // The lambda captures by value, which copies author and title although they are reference
    // parameters. A deferred call runs after this one has returned, when references to the
    // caller's strings could be dangling.
    CExposureSeries* const series = OpenAnimation(
        QStringLiteral("CalcWebAnim"),
        [=] { WebAnimation(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title); },
        false, Arguments(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title), job,
        source, renderer);
    if (!series)
        return;

    HDRDialogService::SFileRequest request;
    request.parent = &m_w;
    request.kind = HDRDialogService::EFileKind::Directory;
    request.caption = HDRMainWindow::tr("Speicherpfad auswählen");
    request.directory = ResultsFolder();
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    // A cancelled dialog gives an empty list, on which first() must not be called; it is turned
    // into an empty path that ends the export.
    const QString folder = chosen.isEmpty() ? QString() : chosen.first();
    if (folder.isEmpty())
        return;
    // Counted once the folder is chosen, so a cancelled dialog does not count but a run that fails
    // later does.
    m_w.CountUsage(QStringLiteral("m_iWebAnimCreated"), 1);

    // The progress object has to exist before the static calls that open a category and set the
    // title. It lives to the end of the method, so the page is opened while the display is still
    // there.
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(HDRAnimation::uiPROGRESS_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Web-Animation"));
    const QString name = ProgramText("VERSION_NAME") + QStringLiteral("_html_") +
                         HDRAnimation::TimeStamp(QDateTime::currentDateTime());
    // ClaimFolder answers with the folder the job may use, and an empty answer means that it could
    // not be created. The job takes this answer and does not join folder and name itself.
    job.sFolder = HDRAnimation::ClaimFolder(folder, name);
    if (job.sFolder.isEmpty())
    {
        HDRProgressThread::AddMessage(HDRAnimation::uiPROGRESS_CATEGORY,
                                      HDRMainWindow::tr("Dateifehler:") + QLatin1Char(' ') + QDir(folder).filePath(name) +
                                          QLatin1Char(' ') + HDRMainWindow::tr("konnte nicht erstellt werden"),
                                      2);
        return;
    }
    // The path stays empty when no metadata is wanted or the series has no master; RunWebAnimation
    // gets its metadata source only through this field.
    if (bMetadata && series->m_pMaster)
        job.sMetadataSource = series->m_pMaster->m_sFilePath;
    job.sTexts.sPageTitle = QStringLiteral("%1 %2 - %3")
                                .arg(ProgramText("VERSION_NAME"), ProgramText("VERSION_VIREO"),
                                     ProgramText("V3.34.02375"));
    job.sTexts.sHeading = HDRAnimation::Heading(title, author);
    job.sTexts.sMadeWith = HDRMainWindow::tr("Erstellt mit");
    job.sTexts.sHomepage = m_w.HomepageURL();
    QString page;
    // The lambda writes page by reference and the next statement reads it, so this relies on Run
    // returning only after the lambda has finished.
    m_recompute.Runner()->Run([&] { page = HDRAnimation::RunWebAnimation(job, renderer); }, false);
    if (!page.isEmpty())
        HDRDialogService::OpenUrl(QUrl::fromLocalFile(page));
    // Sent whether or not a page was made, so that the category reaches its end value either way.
    HDRProgressThread::AddMessage(HDRAnimation::uiPROGRESS_CATEGORY, 1.0f);
}

// Goes the same way as WebAnimation but asks for a file instead of a folder, and learns from a
// flag, not from a returned path, whether the movie exists.
void CSceneExportController::VideoAnimation(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal,
                                            int iLight, int iRotation, int iStereo, const QString& author,
                                            const QString& title)
{
    HDRAnimation::SVideoJob job;
    SAnimationSource source;
    HDRAnimation::CFrameRenderer renderer;
    CExposureSeries* const series = OpenAnimation(
        QStringLiteral("CalcVideoAnim"),
        [=] { VideoAnimation(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title); },
        true, Arguments(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title), job,
        source, renderer);
    if (!series)
        return;

    const QString folder = ResultsFolder();
    // The proposed name carries the current time, so two movies made one after the other do not
    // get the same proposal.
    const QString name = ProgramText("VERSION_NAME") + QLatin1Char('_') +
                         HDRAnimation::TimeStamp(QDateTime::currentDateTime());
    HDRDialogService::SFileRequest request;
    request.parent = &m_w;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = HDRMainWindow::tr("Video speichern");
    request.directory = HDRDialogService::ProposedPath(folder, name);
    request.filter = QStringLiteral(";;Quicktime (*.mov)");
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString answer = chosen.isEmpty() ? QString() : chosen.first();
    if (answer.isEmpty())
        return;
    m_w.CountUsage(QStringLiteral("m_iVideoCreated"), 1);

    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(HDRAnimation::uiPROGRESS_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Video"));
    if (bMetadata && series->m_pMaster)
        job.sMetadataSource = series->m_pMaster->m_sFilePath;
    // The frame files lie in a folder of their own in the user data folder
    // while the movie is made.
    job.sWorkFolder = m_w.UserDataFolder() + QStringLiteral("VideoFrames");
    // The user's answer passes through MoviePath before it is used. From here on job.sMoviePath is
    // the name that counts, and it is also the one opened below; opening answer could miss the
    // file.
    job.sMoviePath = HDRAnimation::MoviePath(answer);
    // Starts as false, so nothing is opened unless the worker reports a movie.
    bool written = false;
    m_recompute.Runner()->Run([&] { written = HDRAnimation::RunVideoAnimation(job, renderer); }, false);
    if (written)
        HDRDialogService::OpenUrl(QUrl::fromLocalFile(job.sMoviePath));
}


// Shared by ExportSeries and CreateSeries, so both offer the same file types. An empty return
// means that no target was chosen.
QString CSceneExportController::AskSeriesExportPath()
{
    return m_export.AskResultSavePath(HDRMainWindow::tr("Belichtungsreihe exportieren"), QLatin1String(kSeriesFilters),
                             QLatin1String(kSixteenBitFilter), QString(), true);
}

// Switches to the full-size picture only where this makes a difference: with preview mode on and a
// factor of 0.5 the button is toggled, with a factor of 1.0 nothing happens and the result is
// false. The caller must keep the answer, because toggle() flips the state: calling it again after
// a false would turn preview mode on or off against the user's setting.
bool CSceneExportController::LeavePreviewMode()
{
    const COptions* options = COptions::getInstancePtr();
    if (!options || !options->m_bPreviewMode || RV_UI_GetPreviewScalingFactor() >= 1.0f || !m_w.ImagePreview())
        return false;
    m_w.ImagePreview()->PreviewModeButton()->toggle();
    return true;
}

// Does nothing without an options window, since the choice of the program is stored there.
void CSceneExportController::StartSelectedExternalProgram(const QStringList& files)
{
    const HDROptionsWindow* options = m_w.OptionsWindow();
    if (!options)
        return;
    // The index is limited to 3 before the cast: 2 stays 2, while 7 becomes 3, so that GetExternal
    // does not receive a value beyond the last one allowed here.
    const auto which = (HDROptionsWindow::EExternals)std::min<unsigned int>(options->m_uiExternalIndex, 3u);
    const QString program = QDir::toNativeSeparators(options->GetExternal(which));
    m_w.CountUsage(QStringLiteral("m_iExposureSeriesExported"), 1);
    // Only files that were written go to the editor.
    if (!files.isEmpty())
        m_w.startExternalProgram(program, files);
}

// Writes the exposures with their two weight maps as they lie in memory. The order matters: the
// target is settled first, then preview mode is left, then the buffers are picked, then the worker
// runs and only after that preview mode comes back.
void CSceneExportController::ExportSeries(const QString& path)
{
    if (m_recompute.Defer(QStringLiteral("exportExposureSeries"), [=] { ExportSeries(path); }))
        return;
    CExposureSeries* const series = m_w.ExposureSeries();
    if (!series)
        return;
    m_w.endPaintMode();
    // A path given by the caller skips the dialog. A deferred call keeps an empty path empty, so
    // the question is asked when the export really starts.
    const QString target = path.isEmpty() ? AskSeriesExportPath() : path;
    if (target.isEmpty())
        return;
    // Placed after the dialog so that a cancelled export leaves the display as it was, and before
    // the buffers are chosen because the choice depends on the full-size pictures.
    const bool leftPreview = LeavePreviewMode();
    QStringList written;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(HDRSceneExport::uiSAVE_CATEGORY, false);
        HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, HDRMainWindow::tr("Belichtungsreihe wird exportiert."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe exportieren"));
        HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, 0.0f);

        HDRSceneExport::SSeriesJob job;
        job.sPath = target;
        if (series->m_pMaster)
            job.sMetadataSource = series->m_pMaster->m_sFilePath;
        // The full-size pictures when the preview is smaller than the image
        // (preview mode has just been left); else the preview pictures, which
        // then have the full size.
        const bool full = RV_UI_GetPreviewScalingFactor() < 1.0f;
        // Picture, both weights and size must come from the same set, full or preview; mixing them
        // would read a buffer with the wrong dimensions. Only pointers go into the job, so filling
        // it costs no picture memory.
        for (const CExposure* e : series->m_vExposures)
        {
            HDRSceneExport::SSeriesExposure x;
            x.pusRGB = full ? e->m_pusBuffer : e->m_pusBufferPrev;
            x.pusAutoWeight = full ? e->m_pusAWeight : e->m_pusAWeightPrev;
            // The cast reads the same 16 bits as a signed number and converts nothing: a stored
            // pattern of 0xFFFF arrives as -1.
            x.psManualWeight = reinterpret_cast<const int16_t*>(full ? e->m_pusMWeight : e->m_pusMWeightPrev);
            // The size comes from the series, so it is the same for all exposures of the job.
            x.iWidth = (int)(full ? series->m_uiWidth : series->m_uiWidthPrev);
            x.iHeight = (int)(full ? series->m_uiHeight : series->m_uiHeightPrev);
            job.vExposures << x;
        }
        m_recompute.Runner()->Run([&] { written = HDRSceneExport::RunSeriesExport(job); }, false);
        // Preview mode returns only after Run, since the worker reads the series' buffers until
        // then. The widget is looked up again instead of being assumed to exist.
        if (leftPreview && m_w.ImagePreview())
            m_w.ImagePreview()->PreviewModeButton()->toggle();
        StartSelectedExternalProgram(written);
    }
}

// Asks how many exposures are wanted, then for the target, and derives the pictures from the
// merged result instead of from the series' exposures. Either question can end the command before
// anything has been changed beyond paint mode.
void CSceneExportController::CreateSeries(const QString& path)
{
    // Deferring comes before the questions, so the user is not asked now and then once more when
    // the call is repeated.
    if (m_recompute.Defer(QStringLiteral("createExposureSeries"), [=] { CreateSeries(path); }))
        return;
    CExposureSeries* const series = m_w.ExposureSeries();
    if (!series)
        return;
    m_w.endPaintMode();

    HDRDialogService::SChoiceRequest count;
    count.icon = QMessageBox::Question;
    count.text = SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihe erzeugen"));
    count.informativeText =
        SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"));
    // By the labels, the three exposures lie 2 EV apart, the five and the nine 1 EV. The answer
    // goes straight into SyntheticExponents, so the order of the choices here and the mapping
    // there belong together.
    count.choices << SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Drei (-2, 0 EV, +2)"))
                  << SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Fünf (-2 .. 0 EV .. +2)"))
                  << SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Neun (-4 .. 0 EV .. +4)"));
    count.cancelText = SeriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen"));
    count.styleSheet = GUI::ReplaceStyleSheetCodes(QLatin1String(kCountQuestionStyle), 0x7fffffff);
    // An empty list of exponents leaves nothing to write and ends the command before a path is
    // asked for.
    const QVector<float> exponents = HDRSceneExport::SyntheticExponents(HDRDialogService::Choose(count));
    if (exponents.isEmpty())
        return;

    const QString target = path.isEmpty() ? AskSeriesExportPath() : path;
    if (target.isEmpty())
        return;
    const bool leftPreview = LeavePreviewMode();
    QStringList written;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(HDRSceneExport::uiSYNTHETIC_CATEGORY, true);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe erzeugen"));
        HDRProgressThread::AddMessage(HDRSceneExport::uiSYNTHETIC_CATEGORY, HDRMainWindow::tr("Belichtungsreihe wird erzeugt."), 0,
                                      0.0f);
        // The result as it is now, after a full-size recomputation.
        HDRSceneExport::SSyntheticJob job;
        job.sPath = target;
        // Fetched only now, after LeavePreviewMode, because pointer and size taken earlier would
        // belong to the preview picture. The call also fills the job's width and height.
        job.pusResult = m_w.GetActualResultBuffer(&job.iWidth, &job.iHeight);
        job.vExponents = exponents;
        m_recompute.Runner()->Run([&] { written = HDRSceneExport::RunSyntheticSeries(job); }, false);
    }
    // The block above has closed the progress display by now, so neither the switch back to the
    // preview nor the question below appears underneath it.
    if (leftPreview && m_w.ImagePreview())
        m_w.ImagePreview()->PreviewModeButton()->toggle();
    // The question is asked only about files that exist; with none written the command ends here.
    if (written.isEmpty())
        return;

    HDRDialogService::SQuestionRequest open;
    open.parent = &m_w;
    open.icon = QMessageBox::Question;
    open.title = HDRMainWindow::tr("Automatisch öffnen");
    open.text = HDRMainWindow::tr("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?");
    open.yesText = HDRMainWindow::tr("Ja");
    open.noText = HDRMainWindow::tr("Nein");
    open.styleSheet = QLatin1String(kButtonStyle);
    if (HDRDialogService::Ask(open))
        StartSelectedExternalProgram(written);
}

// Shared by SaveDepthMap and ExportVrml. Only noText is set, so there is no second answer to
// choose, and the result of Ask is ignored.
void CSceneExportController::WarnNoDepthMap()
{
    HDRDialogService::SQuestionRequest warning;
    warning.parent = &m_w;
    warning.icon = QMessageBox::Warning;
    warning.title = HDRMainWindow::tr("Warnung");
    warning.text = HDRMainWindow::tr("Die Belichtungsreihe hat keine Tiefenkarte.");
    warning.noText = HDRMainWindow::tr("Ok");
    warning.styleSheet = QLatin1String(kButtonStyle);
    HDRDialogService::Ask(warning);
}

// Writes the depth map at its own size, which need not be that of the result. Everything the
// worker needs is copied into locals first, so the lambda does not go through the series or the
// settings.
void CSceneExportController::SaveDepthMap()
{
    if (m_recompute.Defer(QStringLiteral("SaveDepthMap"), [this] { SaveDepthMap(); }))
        return;
    CExposureSeries* const series = m_w.ExposureSeries();
    if (!series)
        return;
    // A pointer alone is not enough: a width or height of 0 also counts as no depth map, since
    // there would be no pixel to write.
    if (!series->m_pusDepthMap || series->m_uiDepthWidth < 1 ||
        series->m_uiDepthHeight < 1)
    {
        WarnNoDepthMap();
        return;
    }
    const QString path = m_export.AskResultSavePath(
        HDRMainWindow::tr("Tiefenkarte speichern"),
        QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"),
        QLatin1String(kSixteenBitFilter), QStringLiteral("_depthmap"), true);
    if (path.isEmpty())
        return;

    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(HDRSceneExport::uiSAVE_CATEGORY, false);
    HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, HDRMainWindow::tr("Tiefenkarte wird gespeichert"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tiefenkarte speichern"));
    HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, 0.0f);
    const uint16_t* depth = series->m_pusDepthMap;
    const int width = (int)series->m_uiDepthWidth;
    const int height = (int)series->m_uiDepthHeight;
    // The depth map gets the master's camera data like the other pictures
    // of the series.
    const QString metadata = series->m_pMaster ? series->m_pMaster->m_sFilePath : QString();
    // Read on this thread before the run starts, so the file is written with the settings as they
    // were at that moment.
    const SImageSaveSettings settings = SImageSaveSettings::Current();
    m_recompute.Runner()->Run([&] { HDRSceneExport::SaveDepthMap(path, depth, width, height, metadata, settings); }, false);
    HDRProgressThread::AddMessage(HDRSceneExport::uiSAVE_CATEGORY, 1.0f);
}

// The fallback serves two cases: no options window yet, and a results path left empty in the
// settings.
QString CSceneExportController::ResultsFolder() const
{
    const HDROptionsWindow* options = m_w.OptionsWindow();
    const QString results = options ? options->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    return results.isEmpty() ? HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results;
}

// Resamples the depth map to a mesh grid, asks for a folder and has the scene written with the
// result picture. The grid is built before the dialog, so a failure is reported before the user
// has picked a folder.
void CSceneExportController::ExportVrml(float fMeshDensity, float fSceneSize, float fHeightScale, int iBaseMode,
                                        bool bFadeEdges, float fBaseThickness)
{
    if (m_recompute.Defer(QStringLiteral("ExportVrml"), [=] {
            ExportVrml(fMeshDensity, fSceneSize, fHeightScale, iBaseMode, bFadeEdges, fBaseThickness);
        }))
        return;
    const QString start = ResultsFolder();

    CExposureSeries* const series = m_w.ExposureSeries();
    if (!series || !series->m_pusDepthMap || series->m_uiDepthWidth < 1 || series->m_uiDepthHeight < 1)
    {
        WarnNoDepthMap();
        return;
    }
    HDRSceneExport::SVrmlJob job;
    job.pusResult = m_w.GetActualResultBuffer(&job.iWidth, &job.iHeight);
    job.sArgs.fMeshDensity = fMeshDensity;
    job.sArgs.fSceneSize = fSceneSize;
    job.sArgs.fHeightScale = fHeightScale;
    job.sArgs.iBaseMode = iBaseMode;
    job.sArgs.bFadeEdges = bFadeEdges;
    job.sArgs.fBaseThickness = fBaseThickness;
    // A missing result is passed as 0 by 0, so width and height are not used without a buffer
    // behind them. The grid size follows from the result's size and the mesh density.
    HDRSceneExport::VrmlGridSize(job.pusResult ? job.iWidth : 0, job.pusResult ? job.iHeight : 0, fMeshDensity,
                                 &job.iColumns, &job.iRows);
    // The depth map is read at its own size, whatever the result's size.
    if (job.pusResult && job.iWidth > 0 && job.iHeight > 0)
        job.vGrid = HDRSceneExport::ResampleDepthMap(series->m_pusDepthMap, (int)series->m_uiDepthWidth,
                                                     (int)series->m_uiDepthHeight, job.iColumns, job.iRows);
    // The grid is empty when there was no result to take a size from and also when resampling gave
    // nothing; both end here with the same message.
    if (job.vGrid.empty())
    {
        HDRDialogService::SQuestionRequest warning;
        warning.parent = &m_w;
        warning.icon = QMessageBox::Warning;
        warning.title = HDRMainWindow::tr("Warnung");
        warning.text = HDRMainWindow::tr("Zu wenig Speicher für den VRML-Export verfügbar.");
        warning.noText = HDRMainWindow::tr("Ok");
        warning.styleSheet = QLatin1String(kButtonStyle);
        HDRDialogService::Ask(warning);
        return;
    }

    HDRDialogService::SFileRequest request;
    request.parent = &m_w;
    request.kind = HDRDialogService::EFileKind::Directory;
    request.caption = HDRMainWindow::tr("Speicherpfad auswählen");
    request.directory = start;
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString folder = chosen.isEmpty() ? QString() : chosen.first();
    if (folder.isEmpty())
        return;
    m_w.CountUsage(QStringLiteral("m_iVrmlCreated"), 1);

    // Declared outside the block so that the path survives it. The progress display closes first
    // and the scene is opened after that.
    QString scene;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(HDRSceneExport::uiVRML_CATEGORY, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "VRML Export"));
        // The scene gets a folder of its own, named from the program name and the current time,
        // below the chosen one.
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
