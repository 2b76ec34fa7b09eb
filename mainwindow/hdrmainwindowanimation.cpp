// The main window's animation exports: the web animation (a dated folder
// with the frames as an image sequence and "Web.html") and the QuickTime
// movie (800 x 600 Motion-JPEG with the title as caption) of the current
// series, both made by model/animationexport.h.
//
// Both prepare the frame buffers first (a failed allocation ends the export
// silently), ask for the target, count the use, open a progress display in
// category 14 and render on the calculation runner's worker thread, which
// reads only the run's own record and the series' buffers (no other
// calculation runs meanwhile: requests that arrive are deferred). The page
// or movie is opened only when it was written; a failed write is reported
// in the progress display and leaves an earlier file as it was.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/animationexport.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_runlock.h"
#include "engine/core/RV_buffer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QUrl>

namespace
{
QString ProgramText(const char* key)
{
    return QCoreApplication::translate("Program", key);
}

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
    CExposureSeries* series = window.ExposureSeries();
    int w = 0, h = 0;
    const unsigned short* result = window.GetActualResultBuffer(&w, &h);
    if (!series || !result || w < 1 || h < 1)
        return false;
    const COptions* options = COptions::getInstancePtr();
    const bool preview = options && options->m_bPreviewMode;
    source->sResult = {result, w, h};
    for (int i = 0; i < series->m_vExposures.size(); ++i)
    {
        const CExposure* e = series->m_vExposures[i];
        source->vExposures.push_back({series->GetExposureBuffer(i), (int)(preview ? e->m_uiWidthPrev : e->m_uiWidth),
                                      (int)(preview ? e->m_uiHeightPrev : e->m_uiHeight)});
    }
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
bool PrepareFrames(HDRMainWindow& window, FrameSizeRule frameSize, int iWidth, bool inner,
                   SAnimationSource* source, HDRAnimation::CFrameRenderer* renderer)
{
    {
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

void HDRMainWindow::CalcWebAnim(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight,
                                int iRotation, int iStereo, QString author, QString title)
{
    if (m_recompute.Defer(QStringLiteral("CalcWebAnim"), [=] {
            CalcWebAnim(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title);
        }))
        return;
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty())
        return;
    HDRAnimation::SWebJob job;
    job.sArgs = Arguments(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title);
    SAnimationSource source;
    HDRAnimation::CFrameRenderer renderer;
    if (!PrepareFrames(*this, HDRAnimation::WebFrameSize, iWidth, iWidth > 0, &source, &renderer))
        return;

    const QString results = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::Directory;
    request.caption = tr("Speicherpfad auswählen");
    request.directory = results.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results;
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString folder = chosen.isEmpty() ? QString() : chosen.first();
    if (folder.isEmpty())
        return;
    if (m_pStatistic)
        m_pStatistic->HandleValue(QStringLiteral("m_iWebAnimCreated"), 1);

    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(HDRAnimation::uiPROGRESS_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Web-Animation"));
    const QString name = ProgramText("VERSION_NAME") + QStringLiteral("_html_") +
                         HDRAnimation::TimeStamp(QDateTime::currentDateTime());
    job.sFolder = HDRAnimation::ClaimFolder(folder, name);
    if (job.sFolder.isEmpty())
    {
        HDRProgressThread::AddMessage(HDRAnimation::uiPROGRESS_CATEGORY,
                                      tr("Dateifehler:") + QLatin1Char(' ') + QDir(folder).filePath(name) +
                                          QLatin1Char(' ') + tr("konnte nicht erstellt werden"),
                                      2);
        return;
    }
    if (bMetadata && m_pExposureSeries->m_pMaster)
        job.sMetadataSource = m_pExposureSeries->m_pMaster->m_sFilePath;
    job.sTexts.sPageTitle = QStringLiteral("%1 %2 - %3")
                                .arg(ProgramText("VERSION_NAME"), ProgramText("VERSION_VIREO"),
                                     ProgramText("V3.34.02375"));
    job.sTexts.sHeading = HDRAnimation::Heading(title, author);
    job.sTexts.sMadeWith = tr("Erstellt mit");
    job.sTexts.sHomepage = m_sHomepageURL;
    QString page;
    m_recompute.Runner()->Run([&] { page = HDRAnimation::RunWebAnimation(job, renderer); }, false);
    if (!page.isEmpty())
        HDRDialogService::OpenUrl(QUrl::fromLocalFile(page));
    HDRProgressThread::AddMessage(HDRAnimation::uiPROGRESS_CATEGORY, 1.0f);
}

void HDRMainWindow::CalcVideoAnim(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight,
                                  int iRotation, int iStereo, QString author, QString title)
{
    if (m_recompute.Defer(QStringLiteral("CalcVideoAnim"), [=] {
            CalcVideoAnim(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title);
        }))
        return;
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty())
        return;
    HDRAnimation::SVideoJob job;
    job.sArgs = Arguments(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title);
    SAnimationSource source;
    HDRAnimation::CFrameRenderer renderer;
    if (!PrepareFrames(*this, HDRAnimation::VideoFrameSize, iWidth, true, &source, &renderer))
        return;

    const QString results = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    const QString folder = results.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results;
    const QString name = ProgramText("VERSION_NAME") + QLatin1Char('_') +
                         HDRAnimation::TimeStamp(QDateTime::currentDateTime());
    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = tr("Video speichern");
    request.directory = folder + QLatin1Char('/') + name;
    request.filter = QStringLiteral(";;Quicktime (*.mov)");
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString answer = chosen.isEmpty() ? QString() : chosen.first();
    if (answer.isEmpty())
        return;
    if (m_pStatistic)
        m_pStatistic->HandleValue(QStringLiteral("m_iVideoCreated"), 1);

    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(HDRAnimation::uiPROGRESS_CATEGORY, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Video"));
    if (bMetadata && m_pExposureSeries->m_pMaster)
        job.sMetadataSource = m_pExposureSeries->m_pMaster->m_sFilePath;
    // The frame files lie in a folder of their own in the user data folder
    // while the movie is made.
    job.sWorkFolder = m_sUserDataPath + QStringLiteral("VideoFrames");
    job.sMoviePath = HDRAnimation::MoviePath(answer);
    bool written = false;
    m_recompute.Runner()->Run([&] { written = HDRAnimation::RunVideoAnimation(job, renderer); }, false);
    if (written)
        HDRDialogService::OpenUrl(QUrl::fromLocalFile(job.sMoviePath));
}
