#include "app/hdrapplication.h"
#include "app/hdrprogresswindow.h"
#include "app/services/globalstate.h"
#include "engine/RV_engine.h"
#include "mainwindow/hdrmainwindow.h"
#include "platform/filehandover.h"

#include <QDir>
#include <QThread>

int main(int argc, char* argv[])
{
    const double startTime = 0.0;
    const QString programId = QStringLiteral("HDR_TESSALY_%1_%2_3BF7CE82").arg(3).arg(2);
    HDRApplication app(argc, argv, programId);
    (void)startTime;

    // Files handed over by a second start go to the running program.
    const QStringList paths = CFileHandOver::PathsFromArguments(QCoreApplication::arguments());
    if (!paths.isEmpty() && CFileHandOver::SendToRunning(paths))
        return 0;
    CFileHandOver handOver;
    handOver.Listen();
    CFileHandOver::Deliver(paths);

    const QString baseFolder = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
    const QByteArray textures = QDir(baseFolder).filePath("textures").toUtf8();
    (void)textures;
    RV_UI_SetIdealThreadCount(QThread::idealThreadCount());

    HDRProgressWindow::Install();

    HDRMainWindow* window = new HDRMainWindow(app.PendingMessage());
    window->show();
    const int result = app.exec();

    CGlobalState::DeleteInstance();
    delete window;
    return result;
}
