// The vector layer's queries (RV_vector.h): which target the dispatch picks,
// which targets are compiled and supported, and the tests' restriction.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/core/RV_vector.cpp"
#include <hwy/foreach_target.h>  // before highway.h
#include <hwy/highway.h>

#include "engine/core/RV_vector.h"

HWY_BEFORE_NAMESPACE();
namespace
{
namespace HWY_NAMESPACE
{
// The target this copy is compiled for.
int64_t compiledTarget()
{
    return HWY_TARGET;
}

// Whether the vector paths run on this target: not on the one-lane
// baseline, whose vector code is the one-pixel loop's steps with the vector
// code's overhead.
bool lanesPay()
{
    return HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128;
}
}  // namespace HWY_NAMESPACE
}  // namespace
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <hwy/targets.h>

namespace
{
HWY_EXPORT(compiledTarget);
HWY_EXPORT(lanesPay);
}  // namespace

bool RV_VectorLanesPay()
{
    return HWY_DYNAMIC_DISPATCH(lanesPay)();
}

const char* RV_VectorTargetName()
{
    return hwy::TargetName(HWY_DYNAMIC_DISPATCH(compiledTarget)());
}

const std::vector<int64_t>& RV_VectorTargets()
{
    // HWY_TARGETS is this file's, which is the engine's (the target set is a
    // definition of the engine library).
    static const std::vector<int64_t> targets = hwy::SupportedAndGeneratedTargets();
    return targets;
}

const char* RV_VectorTargetNameOf(int64_t target)
{
    return hwy::TargetName(target);
}

void RV_SetVectorTargetForTest(int64_t target)
{
    // The list is taken before the first restriction (a restricted
    // processor would report only the one target).
    (void)RV_VectorTargets();
    // Highway forgets its choice here; the next dispatched call chooses
    // again among the targets it is given.
    hwy::SetSupportedTargetsForTest(target);
}

bool RV_VectorPathDispatched()
{
    return hwy::GetChosenTarget().IsInitialized();
}
#endif
