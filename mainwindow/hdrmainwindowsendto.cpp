// The main window's save-result command, printing, sending the result to
// other programs and the product family's programs: each forwards to the
// export controller (hdrexportcontroller.h).
#include "mainwindow/hdrmainwindow.h"

#include <QPrinter>

// Turns the window's argument-free commands into calls with fixed arguments: the plain save passes
// an empty path and false, and the numbered send commands pass a zero-based index. The other
// methods hand arguments and return values through unchanged, so no state is kept here and every
// check is left to m_export.
QString HDRMainWindow::SendToFolder() const
{
    return m_export.SendToFolder();
}

void HDRMainWindow::saveResultImage()
{
    m_export.SaveResultImage(QString(), false);
}

void HDRMainWindow::saveResultImage(const QString& path, bool sendTo)
{
    m_export.SaveResultImage(path, sendTo);
}

bool HDRMainWindow::PrintResultImageOn(QPrinter& printer)
{
    return m_export.PrintResultImageOn(printer);
}

void HDRMainWindow::printResultImage()
{
    m_export.PrintResultImage();
}

void HDRMainWindow::saveResultImageAndSendTo(const QString& program, bool useOriginalPath, const QString& format)
{
    m_export.SaveResultImageAndSendTo(program, useOriginalPath, format);
}

void HDRMainWindow::startExternalProgram(const QString& program, const QStringList& files, bool writtenForIt)
{
    m_export.StartExternalProgram(program, files, writtenForIt);
}

void HDRMainWindow::warnExternalProgramFailed(const QString& program)
{
    m_export.WarnExternalProgramFailed(program);
}

// Passes -1, which lies outside the 0 to 3 of the numbered commands below, so the controller can
// tell this command from them.
void HDRMainWindow::sendResultImageTo()
{
    m_export.SendResultImageTo(-1);
}

void HDRMainWindow::sendResultImageToNo1()
{
    m_export.SendResultImageTo(0);
}

void HDRMainWindow::sendResultImageToNo2()
{
    m_export.SendResultImageTo(1);
}

void HDRMainWindow::sendResultImageToNo3()
{
    m_export.SendResultImageTo(2);
}

// The number in the name is one higher than the index: No4 passes 3.
void HDRMainWindow::sendResultImageToNo4()
{
    m_export.SendResultImageTo(3);
}

void HDRMainWindow::sendResultImageToTessaly()
{
    m_export.SendResultImageToFamilyProgram();
}

void HDRMainWindow::SendToImportApplication()
{
    m_export.SendToImportApplication();
}

void HDRMainWindow::LoadAllTessalySeriesIniInformation()
{
    m_export.LoadFamilyPrograms();
}

void HDRMainWindow::LoadSelectedTessalyVersionFromIni()
{
    m_export.RestoreSelectedFamilyProgram();
}

// The int argument is dropped: StoreSelectedFamilyProgram takes no parameter and so has to find
// the selection by itself.
void HDRMainWindow::SelectedTessalyComboBoxChanged(int)
{
    m_export.StoreSelectedFamilyProgram();
}
