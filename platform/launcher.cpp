/*
 * Starts a program either detached, with no further interest in it, or as a child whose end is
 * watched so that a late failure can be reported. An installed handler replaces both ways and sees
 * each request with a non-empty program, before the PATH search.
 */
#include "platform/launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace
{
Platform::LaunchHandler& handler()
{
    static Platform::LaunchHandler s_handler;
    return s_handler;
}
}  // namespace

bool Platform::Launch(const SLaunchRequest& request)
{
    if (request.program.isEmpty())
        return false;
    if (handler())
        return handler()(request);
    // A name must be found on PATH: startDetached would report a missing
    // program only on some platforms.
    if (!request.program.contains(QLatin1Char('/')) && QStandardPaths::findExecutable(request.program).isEmpty())
        return false;
    if (!request.onFailedLater)
        return QProcess::startDetached(request.program, request.arguments, request.workingDirectory);
    // Watched: the process object lives until the program ends.
    auto* process = new QProcess;
    process->setProgram(request.program);
    process->setArguments(request.arguments);
    process->setWorkingDirectory(request.workingDirectory);
    // Nobody reads the output, which QProcess would otherwise collect in memory.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Copied, because the caller's request may be gone when the program ends.
    const auto failed = request.onFailedLater;
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         // Exit code 3 is reported as 3, a crash as -1, and 0 not at all.
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed(status == QProcess::NormalExit ? exitCode : -1);
                         process->deleteLater();
                     });
    process->start();
    if (!process->waitForStarted())
    {
        // A failed start emits no finished signal, so the lambda would not free the object.
        delete process;
        return false;
    }
    return true;
}

QString Platform::DesktopOpener()
{
    return QStringLiteral("xdg-open");
}

bool Platform::IsExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile() && info.isExecutable();
}

void Platform::SetLaunchHandler(LaunchHandler h)
{
    handler() = std::move(h);
}
