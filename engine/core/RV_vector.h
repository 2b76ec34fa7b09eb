// The engine's vector paths: the switch that turns them on, the target the
// processor runs them on, and the rules every vector path keeps.
//
// A vector path is written once against Highway (<hwy/highway.h>) and the
// engine's per-target helpers (engine/core/RV_vector-inl.h). The build
// compiles it for every target of the set (AVX-512, AVX2, SSE4 and the
// baseline on x86-64; NEON and SVE on 64-bit Arm; engine/CMakeLists.txt) and
// Highway's dispatch picks the best one the processor has on the first call
// (HWY_EXPORT, HWY_DYNAMIC_DISPATCH). The vector paths run whenever the
// WideLanesMode setting is on (the default), on every target the dispatch
// picks but the one-lane baseline (SCALAR, or EMU128 with a newer compiler):
// there the vector code measured slower than the one-pixel loops (the fusion
// by 15 %, the table weights 2.5 times), so RV_WideLanes() is false and the
// one-pixel paths run, as with the setting off. Either way the bits are the
// same, and tests compare the two. A path that is slower than its one-pixel
// loop on another target too (measured) returns 0 pixels done there, naming
// the target (the table weights on SSE4, whose gathers are emulated).
//
// The rules:
// - The same bits as the one-pixel path. Each lane is one pixel (or one
//   sample), and it takes that pixel's operations in the one-pixel path's
//   order: the same products and sums, association included
//   ((lumr r + lumg g) + lumb b stays that), one rounding each. The engine is
//   compiled with -ffp-contract=off, so no multiply and add are fused behind
//   the code's back; a vector path never calls MulAdd, NegMulAdd, MulSub or
//   their kin, nor ApproximateReciprocal or ApproximateReciprocalSqrt. Div
//   and Sqrt round correctly and are allowed. Integer paths are exact
//   anyway, but keep the one-pixel path's widths (a 32-bit product wraps as
//   the one-pixel path's does).
// - A float becomes an integer only where the one-pixel path converts it:
//   the lanes the one-pixel path keeps from the conversion (a value that is
//   not a number, one beyond int's range) are masked off before it
//   (RV_TruncateWhere), because targets convert those differently.
// - Lanes are a run of Lanes(d) pixels side by side; d is RV_DF (float) or
//   a descriptor rebound from it, so that every 32-bit lane holds one pixel
//   on every target (16 with AVX-512, 8 with AVX2, 4 with SSE4 or NEON,
//   1 on the baseline, a processor's own number with SVE). Never assume a
//   count: loops step by hn::Lanes(d), buffers are hn::MaxLanes(d) long,
//   vectors are never put in arrays or structs (SVE's have no size), and
//   every operation is one of Highway's functions (hn::Add, hn::Lt, hn::Eq,
//   …), never an operator, which SVE's vectors lack. Integer comparisons
//   are Eq, Ne, Lt and Gt only (Highway has no integer Le and Ge).
// - Tails: a vector function takes whole runs and returns how many pixels it
//   did; the caller's one-pixel loop does the rest of the row (the usual
//   form: `x = HWY_DYNAMIC_DISPATCH(rowWide)(...)` then the pixel loop from
//   x). Where a tail must go through the vector code (a row of samples
//   counted in lanes), the last run is padded (RV_LoadN, RV_LoadChannelsN:
//   nothing beyond the row is read) and its lanes beyond the row are masked
//   off with hn::FirstN; they never reach a store or a count.
// - No read beyond a buffer, even in lanes that are masked off: a gather's
//   index is set to a valid one (0) in masked lanes first, and the helpers
//   that read 32-bit words of narrower tables say how far they reach.
//
// Adding a vector path to a family file (engine/fusion/RV_mergebwpoint.cpp
// is the shortest example):
//   1. At the top of the file, before any other include:
//        #undef HWY_TARGET_INCLUDE
//        #define HWY_TARGET_INCLUDE "engine/<folder>/RV_<file>.cpp"
//        #include <hwy/foreach_target.h>  // must come before highway.h
//        #include <hwy/highway.h>
//      then the file's usual includes (among them "engine/core/RV_vector.h"
//      and "engine/core/RV_vector-inl.h"). foreach_target.h compiles the
//      file once per target: everything outside the two sections below is
//      seen several times.
//   2. What the vector code and the one-pixel code share (value structs,
//      inline one-pixel helpers) goes in a block that is compiled once:
//        #ifndef RV_<FILE>_SHARED
//        #define RV_<FILE>_SHARED
//        namespace { ... }
//        #endif
//   3. The vector code, compiled once per target:
//        HWY_BEFORE_NAMESPACE();
//        namespace {
//        namespace HWY_NAMESPACE {
//        using namespace RV_Vector::HWY_NAMESPACE;  // hn::, RV_DF, RV_Load…
//        int rowWide(const Values& v, uint16_t* row, int width)
//        {
//            const RV_DF df;
//            const int n = (int)hn::Lanes(df);
//            int x = 0;
//            for (; x + n <= width; x += n) { ... }
//            return x;
//        }
//        }  // namespace HWY_NAMESPACE
//        }  // namespace
//        HWY_AFTER_NAMESPACE();
//   4. Everything else (the one-pixel loops, the stripe tasks, the drivers,
//      descriptors and kernel records) under `#if HWY_ONCE` ... `#endif`,
//      the export table first:
//        namespace {
//        HWY_EXPORT(rowWide);
//        void rowTask(TaskFuncParams tp)
//        {
//            const bool wide = RV_WideLanes();  // once per task
//            for (int y = ...)
//            {
//                int x = wide ? HWY_DYNAMIC_DISPATCH(rowWide)(v, row, width) : 0;
//                for (; x < width; ++x)
//                    onePixel(...);
//            }
//        }
//        }
//      The one-pixel path stays as it was: it is what the vector path is
//      measured against.
//   5. No intrinsics. A loop that gains nothing from a rewrite keeps
//      RV_VECTOR_CLONES (engine/core/RV_vectorclones.h: the compiler's own
//      vectorising of the same loop for AVX2).
//   Per-target code that several files share lives in an -inl.h header with
//   a per-target include guard (as RV_vector-inl.h's), which each user
//   includes inside its HWY_NAMESPACE section (engine/denoise/
//   RV_bilateral-inl.h, engine/effects/RV_streakswide-inl.h).
//   6. Tests: the kernel's expected picture (tests/engine/expected) checks the
//      best target; tests/engine/vector runs every dispatched kernel and one
//      real series on every target the processor has against WideLanesMode
//      off, and names the target and the kernel that differ. A path that no
//      kernel reaches at its defaults gets a case in the family's test
//      comparing RV_WideLanes on and off (hdrtest::WideLanesMode), which
//      RV_SetVectorTargetForTest runs on each target.
//
// Restricting the targets (tests): RV_VectorTargets() lists the targets that
// are compiled and that the processor runs, best first;
// RV_SetVectorTargetForTest(t) makes the dispatch choose t (0: the best one
// again) on its next call. It may only be called while no calculation runs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/RV_settings.h"

// Whether the target the dispatch picks runs the vector paths (every one but
// the one-lane baseline). A dispatched call.
bool RV_VectorLanesPay();

// Whether the vector paths run: the WideLanesMode setting (1 by default) on
// a target that runs them. Asked once per task or row, not per pixel.
inline bool RV_WideLanes()
{
    return RV_UI_GetWideLanesMode() != 0 && RV_VectorLanesPay();
}

// The target the dispatch runs the vector paths on ("AVX3" for AVX-512,
// "AVX2", "SSE4", "NEON", "SVE", "SCALAR" for the baseline, …).
const char* RV_VectorTargetName();

// The targets that are compiled in and that this processor runs, best first
// (Highway's target bits). Taken once, before any restriction.
const std::vector<int64_t>& RV_VectorTargets();
const char* RV_VectorTargetNameOf(int64_t target);

// Restricts the dispatch to `target` (one of RV_VectorTargets(); 0 lifts the
// restriction). For tests; never while a calculation runs.
void RV_SetVectorTargetForTest(int64_t target);

// Whether a vector path was dispatched since the last
// RV_SetVectorTargetForTest, RV_WideLanes() with the setting on included
// (tests skip the other targets for a kernel that never asks).
bool RV_VectorPathDispatched();
