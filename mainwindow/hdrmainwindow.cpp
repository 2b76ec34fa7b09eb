#include "mainwindow/hdrmainwindow.h"

#include "widgets/hdrcursor.h"
#include "widgets/hdricons.h"

#include <QDir>
#include <QStatusBar>

HDRMainWindow* g_pHDRMainWindow = nullptr;

HDRMainWindow::HDRMainWindow(const QString& receivedMessage, QWidget* parent) : QMainWindow(parent)
{
    // Icons and cursors before any control or view exists.
    HDRIcons::InitTheme();
    HDRCursor::Init();
    setWindowTitle(QStringLiteral("HDR Tessaly 3"));
    resize(1280, 800);
    g_pHDRMainWindow = this;
    if (!receivedMessage.isEmpty())
        InterpretReceivedMessage(receivedMessage);
}

HDRMainWindow::~HDRMainWindow()
{
    if (g_pHDRMainWindow == this)
        g_pHDRMainWindow = nullptr;
}

void HDRMainWindow::InterpretReceivedMessage(const QString& path)
{
    m_sLastReceived = path;
    statusBar()->showMessage(path);
}

bool HDRMainWindow::SaveProjectFromFilePath(const QString&)
{
    return false;  // project files are not written yet
}

QString HDRMainWindow::UserDataPath()
{
    return QDir::homePath() + QStringLiteral("/HDR Tessaly 3/");
}
