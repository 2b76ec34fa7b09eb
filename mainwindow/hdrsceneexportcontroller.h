// CSceneExportController: the main window's exports of the series beyond the
// result picture. The web animation (a dated folder with the frames as an
// image sequence and "Web.html") and the QuickTime movie (800 x 600
// Motion-JPEG with the title as caption) of the current series, made by
// model/animationexport.h; every exposure as an RGBA TIFF with its merge
// weight as alpha, a synthetic exposure series bent from the result, the
// depth map as a grey picture and the VRML relief scene over the depth map,
// made by model/sceneexport.h.
//
// Each asks for its target first (the animations prepare their frame
// buffers before that: a failed allocation ends the export silently), then
// writes on the calculation runner's worker thread, which reads only the
// run's own record and the series' buffers; requests that arrive while a
// calculation runs are deferred. The page, the movie, the scene and the
// external editor get only files that were written; a failed write is
// reported in the progress display and leaves an earlier file as it was.
//
// The controller keeps no state of its own: it works on the window's series
// and result through the window's accessors. The window's commands stay and
// forward here.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CExportController;
class CExposureSeries;
class CRecomputeController;
class HDRMainWindow;
struct SAnimationArguments;
struct SAnimationSource;
namespace HDRAnimation
{
class CFrameRenderer;
struct SExportJob;
}  // namespace HDRAnimation

class CSceneExportController
{
public:
    CSceneExportController(HDRMainWindow& window, CRecomputeController& recompute, CExportController& exporter)
        : m_w(window), m_recompute(recompute), m_export(exporter)
    {
    }
    CSceneExportController(const CSceneExportController&) = delete;
    CSceneExportController& operator=(const CSceneExportController&) = delete;

    // The animations: metadata flag, one not read, JPEG quality, frame width
    // (0: the default), focal-length, light and rotation flags, stereo mode,
    // author and title.
    void WebAnimation(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight, int iRotation,
                      int iStereo, const QString& author, const QString& title);
    void VideoAnimation(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight,
                        int iRotation, int iStereo, const QString& author, const QString& title);
    // An empty path asks for one.
    void ExportSeries(const QString& path);
    void CreateSeries(const QString& path);
    void SaveDepthMap();
    void ExportVrml(float fMeshDensity, float fSceneSize, float fHeightScale, int iBaseMode, bool bFadeEdges,
                    float fBaseThickness);

private:
    // The opening both animations share: a request that arrives while a
    // calculation runs waits under deferKey and comes again through `again`;
    // then a series with exposures is needed, the job takes the arguments and
    // the frames are prepared at the movie's or the web page's size. The
    // series, or null when the export ends here.
    CExposureSeries* OpenAnimation(const QString& deferKey, const std::function<void()>& again, bool bMovie,
                                   const SAnimationArguments& args, HDRAnimation::SExportJob& job,
                                   SAnimationSource& source, HDRAnimation::CFrameRenderer& renderer);
    QString AskSeriesExportPath();
    // Leaves preview mode when the preview is smaller than the picture; true
    // when it did (the caller switches it back after the export).
    bool LeavePreviewMode();
    // The written files to the external editor of the settings' choice.
    void StartSelectedExternalProgram(const QStringList& files);
    void WarnNoDepthMap();
    // The settings' results folder, else the last dialog folder.
    QString ResultsFolder() const;

    HDRMainWindow& m_w;
    CRecomputeController& m_recompute;
    CExportController& m_export;
};
