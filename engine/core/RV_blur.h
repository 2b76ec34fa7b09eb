// Separable box blurs: a running sum over a window of 2r samples along each
// row, then along each column, repeated over several passes so that the
// result approaches a Gaussian. The window of output i is samples
// i - r + 1 .. i + r.
//
// One member per buffer kind, in a multi-threaded form (RV_MT_..., stripes on
// the task pool) and a single-threaded form for callers that already run on
// parallel job threads. The NoClip members wrap around the edges in both
// directions (panoramas); the others repeat the edge samples.
//
// Kernel-size members: radius = kernelSize / passes per pass. Parameter-record
// members: radius = trunc(slot 0 / slot 1), trunc(slot 1) passes. A radius or
// pass count below 1, or an image one pixel wide, blurs nothing (result 0).
// The radius never exceeds width - 1. With source == destination the blur
// works in place and each pass blurs the previous result; with a separate
// destination every pass starts again from the source.
//
// The 16-bit members that blur every channel (all but the red-and-blue one)
// run their rows and columns through AVX2 where the processor has it, with
// the same bits as the scalar loops.
//
// The multi-threaded members of those kinds, with at most four passes, run
// all passes on tiles of columns walking down the rows (each pass keeping a
// small ring of rows), so that the picture is read and written once; in
// place that needs a reach (passes x radius) of at least 32, tiles at least
// that wide, and the columns within the reach of another tile are held
// aside until every tile is done. Otherwise the horizontally blurred rows go to a temporary
// ring of rows (the whole image for the wrapped members), the column sums to
// one array. Everything is allocated before the first pass. Results: RV_OK, RV_ERR_NOMEM when they
// cannot be allocated (destination unchanged), RV_ERR_NOBUFFER for a missing
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_records.h"

// Whether the AVX2 runs may be used (default true; they are used only when
// the processor has AVX2). Tests switch them off to check the scalar loops.
void RV_BlurSetVectorUnits(bool enabled);
bool RV_BlurVectorUnits();
// Float pictures of at least this many bytes (default 64 MB) have the
// multi-threaded passes write their results past the caches; the bits are
// the same either way. Tests move it to check that.
void RV_BlurSetStreamingFrom(size_t bytes);
size_t RV_BlurStreamingFrom();
// Test hook: where the two workers that blur one tile of columns from its
// top and its bottom row meet (-1, the default: wherever they do). The
// result must not depend on it.
void RV_BlurSetMeetingRow(int row);

// Multi-threaded, clamped edges.
int RV_MT_BlurUnsignedShort3BufferKernelSize(int kernelSize, int passes, int width, int height,
                                             const uint16_t* source, uint16_t* destination, int sourceItemSize,
                                             int itemSize);
// As above, with every pass blurring the result of the one before also when
// source and destination differ (the first pass reads the source), and, with
// a table of 65536 entries, every sample of the result written as
// table[sample] (the source mapped so when there is nothing to blur).
int RV_MT_BlurUnsignedShort3BufferChained(int kernelSize, int passes, int width, int height, const uint16_t* source,
                                          uint16_t* destination, const uint16_t* table);
// Red and blue only; green is neither read nor written.
int RV_MT_BlurUnsignedShort3RBBufferKernelSize(int kernelSize, int passes, int width, int height,
                                               const uint16_t* source, uint16_t* destination,
                                               int sourceItemSize, int itemSize);
int RV_MT_BlurUnsignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                            const uint16_t* source, uint16_t* destination, int sourceItemSize,
                                            int itemSize);
int RV_MT_BlurSignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                          const int16_t* source, int16_t* destination, int sourceItemSize,
                                          int itemSize);
int RV_MT_BlurFloat3BufferKernelSize(int kernelSize, int passes, int width, int height, const float* source,
                                     float* destination, int sourceItemSize, int itemSize);

// Single-threaded, clamped edges.
int RV_BlurUnsignedShort3BufferKernelSize(int kernelSize, int passes, int width, int height,
                                          const uint16_t* source, uint16_t* destination, int sourceItemSize,
                                          int itemSize);
int RV_BlurUnsignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                         const uint16_t* source, uint16_t* destination, int sourceItemSize,
                                         int itemSize);
int RV_BlurFloat3BufferKernelSize(int kernelSize, int passes, int width, int height, const float* source,
                                  float* destination, int sourceItemSize, int itemSize);
int RV_BlurFloatBufferKernelSize(int kernelSize, int passes, int width, int height, const float* source,
                                 float* destination, int sourceItemSize, int itemSize);

// Single-threaded, radius and passes from slots 0 and 1 of the record.
int RV_BlurUnsignedShortBuffer(int width, int height, const uint16_t* source, uint16_t* destination,
                               int sourceItemSize, int itemSize, const RV_Params* params);
int RV_BlurSignedShortBuffer(int width, int height, const int16_t* source, int16_t* destination,
                             int sourceItemSize, int itemSize, const RV_Params* params);
// Wrapped edges in both directions.
int RV_BlurSignedShortBufferNoClip(int width, int height, const int16_t* source, int16_t* destination,
                                   int sourceItemSize, int itemSize, const RV_Params* params);
int RV_BlurUnsignedShortBufferNoClip(int width, int height, const uint16_t* source, uint16_t* destination,
                                     int sourceItemSize, int itemSize, const RV_Params* params);

// Stripe tasks of the multi-threaded members (horizontal: row stripes,
// vertical: column stripes).
void RV_hor_BlurUnsignedShort3BufferKernelSize(TaskFuncParams record);
void RV_vert_BlurUnsignedShort3BufferKernelSize(TaskFuncParams record);
void RV_hor_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams record);
void RV_vert_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams record);
void RV_hor_BlurUnsignedShortBufferKernelSize(TaskFuncParams record);
void RV_vert_BlurUnsignedShortBufferKernelSize(TaskFuncParams record);
void RV_hor_BlurSignedShortBufferKernelSize(TaskFuncParams record);
void RV_vert_BlurSignedShortBufferKernelSize(TaskFuncParams record);
void RV_hor_BlurFloat3BufferKernelSize(TaskFuncParams record);
void RV_vert_BlurFloat3BufferKernelSize(TaskFuncParams record);
