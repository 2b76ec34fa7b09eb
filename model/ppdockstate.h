// What the post-processing pipeline and its special passes read of the
// post-processing dock. The dock implements this interface once it exists and
// registers itself with SetPostProcessingDock; until then the defaults apply.
#pragma once

#include <QString>

class IPostProcessingDock
{
public:
    virtual ~IPostProcessingDock() = default;
    // True when the dock's catalogue knows the kernel.
    virtual bool IsKernelInWidgetList(const QString& kernel) const = 0;
};

// The dock of the running program, or null while there is none.
IPostProcessingDock* PostProcessingDock();
void SetPostProcessingDock(IPostProcessingDock* dock);
