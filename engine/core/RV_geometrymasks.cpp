// Geometry masks and their border marking. Both drivers use the grouped
// split (about 64 rows per stripe, one wait per group) and report no
// progress.
#include "engine/core/RV_geometrymasks.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_stripes.h"

#include <algorithm>
#include <cstring>

namespace
{
// Zeroes masks and brightens image pixels where a mask changes between zero and non-zero. Each
// driver checks its arguments, fills one values block on its own stack and passes it through the
// record to RV_RunGrouped, which runs the matching stripe body on row ranges. The stripes share
// that block and only read it, and each writes only its own rows.
struct GeometryValues
{
    uint16_t* mask;
    const uint16_t* constMask;
    uint16_t* image;
    int width, height;
};

// The diamond of radius 2: 13 offsets.
const int kDiamond[13][2] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0}, {0, 0},
                             {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2}};
}  // namespace

void RV_Task_calcPixelGeomtries(TaskFuncParams t)
{
    const GeometryValues& v = *static_cast<const GeometryValues*>(t.values);
    std::memset(v.mask + (size_t)t.ystart * v.width, 0, (size_t)(t.yend - t.ystart) * v.width * sizeof(uint16_t));
}

void RV_Task_calcPixelGeomtriesBorder(TaskFuncParams t)
{
    const GeometryValues& v = *static_cast<const GeometryValues*>(t.values);
    const int w = v.width, h = v.height;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        // Neighbour rows may belong to another stripe, but only the mask is read there, so the
        // image can be changed in place.
        uint16_t* p = v.image + (size_t)y * w * 3;
        for (int x = 0; x < w; ++x, p += 3)
        {
            // Both sides of an edge are marked: if the mask turns on at x = 10 in every row,
            // columns 8 to 11 change. Clamping repeats the edge pixels, so the image boundary
            // alone never counts as a border.
            bool inside = false, outside = false;
            for (const auto& d : kDiamond)
            {
                const int xx = std::min(w - 1, std::max(0, x + d[0]));
                const int yy = std::min(h - 1, std::max(0, y + d[1]));
                if (v.constMask[(size_t)yy * w + xx] != 0)
                    inside = true;
                else
                    outside = true;
            }
            // The sum is formed in int, since it can reach 131070; 0 becomes 32767 and 65535 stays
            // as it is.
            if (inside && outside)
                for (int c = 0; c < 3; ++c)
                    p[c] = (uint16_t)(((int)p[c] + 65535) >> 1);
        }
    }
}

int RV_UI_calcPixelGeomtries(int width, int height, const void* /*unused1*/, uint16_t* mask,
                             const void* /*unused2*/, const void* /*unused3*/, RV_Params* params)
{
    // An empty size succeeds before the pointer test, so a null mask is accepted with it.
    if (width < 1 || height < 1)
        return RV_OK;
    if (!mask)
        return RV_ERR_NOBUFFER;
    GeometryValues values{mask, mask, nullptr, width, height};
    TaskFuncParams record{};
    record.params = params;
    record.values = &values;
    RV_RunGrouped(RV_Task_calcPixelGeomtries, record, height, false);
    return RV_OK;
}

int RV_UI_calcPixelGeomtriesBorder(int width, int height, uint16_t* image, const uint16_t* mask)
{
    if (width < 1 || height < 1)
        return RV_OK;
    if (!image || !mask)
        return RV_ERR_NOBUFFER;
    GeometryValues values{nullptr, mask, image, width, height};
    TaskFuncParams record{};
    record.values = &values;
    RV_RunGrouped(RV_Task_calcPixelGeomtriesBorder, record, height, false);
    return RV_OK;
}
