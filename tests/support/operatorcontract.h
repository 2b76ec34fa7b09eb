// The contract every post-processing operator keeps, checked for one kernel
// with one parameter block on one image: the same bytes with 1, 3 and 8
// threads; in place the same as with separate buffers (or, for operators
// that work on the destination, the source argument never read); the
// completed parameter block byte-identical after the run; every allocation
// failure reported as -1 with the destination untouched; odd sizes, extreme
// slot values and panorama mode run without leaving the buffers.
#pragma once

#include "tests/support/operators.h"

namespace hdrtest
{
struct OperatorContract
{
    const char* kernel;
    RV_Params block;                 // settings that act visibly
    bool readsDestination = false;   // works on the destination, source unused
};

void expectOperatorContract(const OperatorContract& op, const Image& src);
// Odd sizes (1 x 1, 2 x 3, 7 x 1, 1 x 7) with 0, 1, -1, NaN, +-inf and 1e30
// in element 0 of every slot and in the curve points, panorama on and off.
void expectExtremeSlotsStayInBounds(const OperatorContract& op);
// Runs `op` on src into a destination that starts as `start`.
Image runFrom(const OperatorContract& op, const Image& src, const Image& start);
}  // namespace hdrtest
