// The 3-D depth operators of the catalogue (depth map, anaglyph, depth of
// field, fog, light, ray tracing, rotation, snow cover, smoothing, structure,
// focal length). The engine has no driver for them: their records carry what
// the kernel registry answers about them (their geometry slot) and keep them
// out of the dispatch table, so the dispatcher reports them as unknown.
#include "engine/core/RV_kerneltable.h"

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixel3ddepthfog", nullptr).geometry(4).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3ddof", nullptr).geometry(9).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dfocallength", nullptr).geometry(4).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dlight", nullptr).geometry(6).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3draytrace", nullptr).geometry(9).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3drotation", nullptr).geometry(9).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dshowz", nullptr).geometry(2).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dsmooth", nullptr).geometry(3).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dsnowcover", nullptr).geometry(6).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dstereo", nullptr).geometry(3).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dstructure", nullptr).geometry(7).with(RV_KERNEL_NOT_DISPATCHED),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_depth3d, s_kernelRecords);
