// The main window's animation exports: the web animation and the QuickTime
// movie of the current series forward to the scene export controller
// (hdrsceneexportcontroller.h).
#include "mainwindow/hdrmainwindow.h"

void HDRMainWindow::CalcWebAnim(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight,
                                int iRotation, int iStereo, QString author, QString title)
{
    m_scene.WebAnimation(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title);
}

void HDRMainWindow::CalcVideoAnim(bool bMetadata, int iUnused, int iQuality, int iWidth, int iFocal, int iLight,
                                  int iRotation, int iStereo, QString author, QString title)
{
    m_scene.VideoAnimation(bMetadata, iUnused, iQuality, iWidth, iFocal, iLight, iRotation, iStereo, author, title);
}
