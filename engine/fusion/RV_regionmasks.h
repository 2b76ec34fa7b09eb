// Distances over pixel masks, for the de-ghosting's moving regions: a
// region's outline is grown by a round distance (a square growth turns every
// small piece of it into a box with straight edges), and the region is
// blended into the merge around it by the distance of its pixels to that.
#pragma once

#include <cstdint>
#include <vector>

// Per pixel the squared Euclidean distance to the nearest pixel whose
// `seeds` entry is not 0, over a width x height mask; a very large value
// (1e20) where there is none.
std::vector<float> RV_SquaredDistances(const std::vector<uint8_t>& seeds, int width, int height);

// Grows the mask by a disc of `radius` pixels.
void RV_DilateRound(std::vector<uint8_t>& mask, int width, int height, int radius);
