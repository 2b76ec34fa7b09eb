// The main window's exports of the series and its depth map: every exposure
// as an RGBA TIFF, a synthetic exposure series bent from the result, the
// depth map as a grey picture and the VRML relief scene forward to the scene
// export controller (hdrsceneexportcontroller.h).
#include "mainwindow/hdrmainwindow.h"

void HDRMainWindow::exportExposureSeries()
{
    m_scene.ExportSeries(QString());
}

void HDRMainWindow::exportExposureSeries(const QString& path)
{
    m_scene.ExportSeries(path);
}

void HDRMainWindow::createExposureSeries()
{
    m_scene.CreateSeries(QString());
}

void HDRMainWindow::createExposureSeries(const QString& path)
{
    m_scene.CreateSeries(path);
}

void HDRMainWindow::SaveDepthMap()
{
    m_scene.SaveDepthMap();
}

void HDRMainWindow::ExportVrml(float fMeshDensity, float fSceneSize, float fHeightScale, int iBaseMode,
                               bool bFadeEdges, float fBaseThickness)
{
    m_scene.ExportVrml(fMeshDensity, fSceneSize, fHeightScale, iBaseMode, bFadeEdges, fBaseThickness);
}
