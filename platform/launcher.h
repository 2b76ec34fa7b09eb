// Starting other programs. A program is started with its arguments as a list,
// never through a shell, so names and paths with spaces, quotes or shell
// characters reach the program unchanged. Tests install a handler and see
// the request instead of a started process.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Platform
{
struct SLaunchRequest
{
    QString program;          // an executable path or a name found on PATH
    QStringList arguments;    // passed one by one, never split or expanded
    QString workingDirectory; // empty: the current directory
    // When set, the program is watched instead of detached, and this is
    // called on the GUI thread if it ends with a failure (an exit code other
    // than 0, or a crash): the desktop opener starts, and only then finds no
    // application for the file.
    std::function<void(int exitCode)> onFailedLater;
};

// Starts the program (detached unless it is watched); false when it could
// not be started (or the program is empty).
bool Launch(const SLaunchRequest& request);

// The program that opens a file in the desktop's default application:
// "xdg-open" (the files are its arguments).
QString DesktopOpener();

// True when the path names an existing file the user may execute.
bool IsExecutableFile(const QString& path);

using LaunchHandler = std::function<bool(const SLaunchRequest&)>;
// Null restores the real start.
void SetLaunchHandler(LaunchHandler handler);
}  // namespace Platform
