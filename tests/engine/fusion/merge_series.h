// A small exposure series in a merge record, for the merge and ghost tests.
#pragma once

#include "engine/RV_engine.h"
#include "tests/support/harness.h"

#include <cstring>
#include <vector>

namespace hdrtest
{
struct MergeSeries
{
    int width = 0;
    int height = 0;
    std::vector<Image> images;
    std::vector<std::vector<uint16_t>> weights;
    std::vector<std::vector<int16_t>> ghosts;
    Image output;
    std::vector<uint16_t> depth;
    RV_HDR_DATA data;

    MergeSeries(int w, int h) : width(w), height(h), output(makeImage(w, h)), depth((size_t)w * h, 0)
    {
        std::memset(&data, 0, sizeof(data));
        data.width = w;
        data.height = h;
    }

    // Adds an exposure with a constant weight and a neutral ghost map.
    void add(const Image& img, uint16_t weight)
    {
        images.push_back(img);
        weights.emplace_back((size_t)width * height, weight);
        ghosts.emplace_back((size_t)width * height, (int16_t)0);
        bind();
    }

    // Points the record's slots at the buffers (after every change of the vectors).
    void bind()
    {
        for (size_t k = 0; k < images.size(); ++k)
        {
            data.images[k] = images[k].data();
            data.weights[k] = weights[k].data();
            data.ghosts[k] = ghosts[k].data();
        }
        data.output = output.data();
        data.depth = depth.data();
    }
};
}  // namespace hdrtest
