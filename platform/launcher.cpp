#include "platform/launcher.h"

#include <QFileInfo>
#include <QProcess>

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
    return QProcess::startDetached(request.program, request.arguments, request.workingDirectory);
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
