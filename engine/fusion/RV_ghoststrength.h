// The ghost strength shared by the luminance balance and the 32-bit merge:
// per pixel, over the ghost maps, with T the merge weight table's ghost term,
// max(0, min(sum of (-T) >> 1 over the negative terms, 32767) - the largest
// term that is not negative), then blurred with radius max(width, height) / 10
// (wrapping at the left and right edges in painter panorama mode) and kept
// at most the unblurred strength, so the blur softens it inside the painted
// areas and carries none of it outside them. Pixels where a map holds a
// moving region's mark (RV_GHOST_REGION_MARK) have strength 0: the balance
// gives them their tone otherwise.
#pragma once

#include <cstdint>

// Fills and blurs `map` (width x height). Result 0, or -1 when the blur
// cannot get its working memory (the map then holds the unblurred strength).
int RV_BlurredGhostStrength(const int16_t* const* ghosts, int count, int width, int height,
                            int16_t* map);
