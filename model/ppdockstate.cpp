#include "model/ppdockstate.h"

namespace
{
IPostProcessingDock* s_dock = nullptr;
}

IPostProcessingDock* PostProcessingDock()
{
    return s_dock;
}

void SetPostProcessingDock(IPostProcessingDock* dock)
{
    s_dock = dock;
}
