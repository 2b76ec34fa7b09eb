// The engine's grow-only scratch buffer.
//
// Operators use it for temporary planes; it belongs to whichever operation is
// running (one multi-threaded operation at a time). Its contents are not kept
// when it grows and it is never cleared.
#pragma once

#include <cstddef>

// Returns the scratch buffer, at least `size` bytes long. A larger request
// frees the old buffer and allocates `size` bytes; on failure it returns null
// and leaves no buffer (capacity 0), so the next request allocates afresh.
// A request that fits returns the buffer unchanged (null while there is none).
void* RV_UpdateBuffer(size_t size);
// Frees the scratch buffer and, outside the operators, the kept large blocks
// (RV_ReleaseKeptBlocks); the next request allocates afresh.
void RV_ClearBuffer();
// Hands the scratch buffer over to the caller, who frees it with RV_Free, and
// stores its capacity in *capacity (0 and null without a buffer). The engine
// is then without one, as after RV_ClearBuffer, so no operator writes into
// the block: a caller that needs a large block of its own right after an
// operator reuses pages already in memory instead of fresh ones.
void* RV_TakeBuffer(size_t* capacity);
// The recorded capacity in bytes (0 without a buffer).
size_t RV_GetBufferCapacity();
