#include "app/hdrapplication.h"
#include "app/hdrprogresswindow.h"
#include "services/globalstate.h"
#include "engine/RV_engine.h"
#include "mainwindow/hdrmainwindow.h"
#include "platform/filehandover.h"

#include <QDir>
#include <QThread>

int main(int argc, char* argv[])
{
    const double startTime = RV_UI_GetActualTime();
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

    // The engine: textures from the application base folder (the parent of
    // the executable's folder), one stripe per hardware thread, the
    // processor path with a 1 GiB budget.
    const QString baseFolder = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
    const QByteArray textures = QDir(baseFolder).filePath("textures").toUtf8();
    RV_UI_Init(textures.constData(), QThread::idealThreadCount());
    RV_UI_SetCalcMode(1);
    RV_UI_SetMaxMemAllocSize(1, 1073741824.0);
    RV_UI_SetMaxMemAllocSize(2, 0.0);
    RV_UI_SetMaxMemAllocSize(3, 0.0);
    RV_UI_SetCalcForceMode(1);

    HDRProgressWindow::Install();

    // Every file handed over before the window existed reaches it, in order.
    const QStringList pending = app.PendingPaths();
    HDRMainWindow* window = new HDRMainWindow(pending.value(0));
    for (int i = 1; i < pending.size(); ++i)
        window->InterpretReceivedMessage(pending[i]);
    window->show();
    const int result = app.exec();

    RV_UI_Release();
    CGlobalState::DeleteInstance();
    delete window;
    return result;
}
