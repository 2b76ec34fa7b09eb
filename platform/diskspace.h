// Size of the volume that holds a path, in GiB (1024^3 bytes). Tests install
// a provider to stand for volumes of any size.
#pragma once

#include <QString>

#include <functional>

namespace Platform
{
struct SDiskSpace
{
    double totalGiB = -1.0;  // -1 when the size cannot be read
    double freeGiB = -1.0;
};

// The volume of `path` (a missing path counts as its nearest existing folder).
SDiskSpace DiskSpaceInGiB(const QString& path);

using DiskSpaceProvider = std::function<SDiskSpace(const QString&)>;
// Null restores the real query.
void SetDiskSpaceProvider(DiskSpaceProvider provider);
}  // namespace Platform
