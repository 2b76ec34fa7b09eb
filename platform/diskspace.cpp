/*
 * Reports the total and available space of the volume behind a path, either from an installed
 * provider or from QStorageInfo asked about the nearest folder that exists.
 */
#include "platform/diskspace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace
{
Platform::DiskSpaceProvider& provider()
{
    // Created on first use, so a provider can be installed even during static initialisation.
    static Platform::DiskSpaceProvider s_provider;
    return s_provider;
}

// The path itself when it exists, else the nearest existing parent folder.
QString existingAncestor(const QString& path)
{
    QString p = QDir::cleanPath(path.isEmpty() ? QDir::currentPath() : path);
    // Climbs from /a/b/c to /a/b to /a. At the root the parent equals the path, which ends the
    // loop.
    while (!p.isEmpty() && !QFileInfo::exists(p))
    {
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            break;
        p = parent;
    }
    return p;
}
}  // namespace

Platform::SDiskSpace Platform::DiskSpaceInGiB(const QString& path)
{
    if (provider())
        return provider()(path);
    SDiskSpace space;
    const QStorageInfo info(existingAncestor(path));
    // The result keeps its -1 values here.
    if (!info.isValid() || !info.isReady())
        return space;
    const double gib = 1024.0 * 1024.0 * 1024.0;
    space.totalGiB = (double)info.bytesTotal() / gib;
    // Space available to the current user, which can be less than all free space.
    space.freeGiB = (double)info.bytesAvailable() / gib;
    return space;
}

void Platform::SetDiskSpaceProvider(DiskSpaceProvider p)
{
    provider() = std::move(p);
}
