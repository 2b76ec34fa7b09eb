// The exposure slots that take part in a merge: those whose image, weight
// map and ghost map are all set, in slot order.
#pragma once

#include "engine/core/RV_records.h"

struct RV_MergeSlots
{
    int n = 0;
    const uint16_t* images[RV_HDR_MAX_IMAGES];
    const uint16_t* weights[RV_HDR_MAX_IMAGES];
    const int16_t* ghosts[RV_HDR_MAX_IMAGES];
};

// Returns the number of slots collected.
inline int RV_CollectMergeSlots(const RV_HDR_DATA* data, RV_MergeSlots& slots)
{
    slots.n = 0;
    for (int k = 0; k < RV_HDR_MAX_IMAGES; ++k)
    {
        if (data->images[k] && data->weights[k] && data->ghosts[k])
        {
            slots.images[slots.n] = data->images[k];
            slots.weights[slots.n] = data->weights[k];
            slots.ghosts[slots.n] = data->ghosts[k];
            ++slots.n;
        }
    }
    return slots.n;
}

// Rows [rowStart, rowEnd) limited to the record's height; false when nothing
// is left to do.
inline bool RV_ClipMergeRows(const RV_HDR_DATA* data, int& rowStart, int& rowEnd)
{
    if (rowStart < 0)
        rowStart = 0;
    if (rowEnd > data->height)
        rowEnd = data->height;
    return data->width > 0 && rowEnd > rowStart;
}
