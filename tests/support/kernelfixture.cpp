#include "tests/support/kernelfixture.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "tests/support/effecttextures.h"
#include "tests/support/enginetextures.h"
#include "tests/support/operators.h"
#include "tests/support/operatortextures.h"

namespace hdrtest
{
// Three bands of rows; within a band every row is the same except where the
// frame, the noise patch and the dark corner lie.
//   rows   0..56   gradients: red rising, green falling, blue rising slowly
//   rows  57..113  the same at 60 %, with a dark block between columns 80
//                  and 175 (vertical edges) and a bright bar at 200..215
//   rows 114..170  the gradients in steps of 32 columns
// A bright frame (65535, two pixels wide) from (16, 12) to (239, 158), a
// 32 x 32 patch of seeded noise at (200, 118) and a dark corner (values below
// 256) at the bottom left, 48 x 40.
Image kernelTestPicture()
{
    Image img = hdrtest::makeImage(kKernelPictureWidth, kKernelPictureHeight);
    for (int y = 0; y < kKernelPictureHeight; ++y)
        for (int x = 0; x < kKernelPictureWidth; ++x)
        {
            int r = 1200 + x * 250, g = 65000 - x * 240, b = 9000 + x * 90;
            if (y >= 57 && y < 114)
            {
                r = r * 3 / 5;
                g = g * 3 / 5;
                b = b * 3 / 5;
                if (x >= 80 && x < 176)
                {
                    r /= 6;
                    g /= 6;
                    b /= 6;
                }
                if (x >= 200 && x < 216)
                    r = g = b = 60000;
            }
            else if (y >= 114)
            {
                const int step = x / 32 * 32;
                r = 1200 + step * 250;
                g = 65000 - step * 240;
                b = 30000;
            }
            img.at(x, y, 0) = (uint16_t)r;
            img.at(x, y, 1) = (uint16_t)g;
            img.at(x, y, 2) = (uint16_t)b;
        }
    // The bright frame.
    for (int y = 12; y <= 158; ++y)
        for (int x = 16; x <= 239; ++x)
        {
            const bool edge = y < 14 || y > 156 || x < 18 || x > 237;
            if (edge)
                for (int c = 0; c < 3; ++c)
                    img.at(x, y, c) = 65535;
        }
    // The noise patch (a linear congruential generator, seed 140).
    uint32_t seed = 140;
    for (int y = 118; y < 150; ++y)
        for (int x = 200; x < 232; ++x)
            for (int c = 0; c < 3; ++c)
            {
                seed = seed * 1664525u + 1013904223u;
                img.at(x, y, c) = (uint16_t)(20000 + (seed >> 16) % 24000);
            }
    // The dark corner.
    for (int y = kKernelPictureHeight - 40; y < kKernelPictureHeight; ++y)
        for (int x = 0; x < 48; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = (uint16_t)(x * 5 + c * 8);
    return img;
}

namespace
{
// Channels of source and destination: the weight kernels write a one-channel
// map, the weight-map blur reads and writes one; everything else is RGB16.
struct Shape
{
    int sourceChannels = 3;
    int destinationChannels = 3;
};

Shape shapeOf(const RV_KernelRecord& r)
{
    if (r.has(RV_KERNEL_WEIGHT_BLUR))
        return {1, 1};
    if (r.has(RV_KERNEL_WEIGHT_MAP))
        return {3, 1};
    return {};
}

// The block of a kernel: the descriptor's defaults (its lines too, which
// RV_OpApplyDefaults leaves to the caller); a kernel without a descriptor
// gets 0.5 in every element of every slot, where each operator acts and none
// is at an end of its ranges.
RV_Params defaultBlock(const RV_KernelRecord& r)
{
    RV_Params p = hdrtest::makeKernelParams({});
    if (!r.descriptor)
    {
        for (int k = 0; k < RV_PARAM_SLOTS; ++k)
            for (int e = 0; e < RV_PARAM_SLOT_SIZE; ++e)
                p.p[k][e] = 0.5f;
        return p;
    }
    RV_OpApplyDefaults(*r.descriptor, &p);
    for (int k = 0; k < r.descriptor->slotCount && k < RV_PARAM_SLOTS; ++k)
    {
        const RV_OpSlot& slot = r.descriptor->slotTable[k];
        if (slot.kind == RV_OPSLOT_LINE)
            for (int e = 0; e < 4; ++e)
                p.p[k][e] = slot.defaultLine[e];
    }
    return p;
}

// The source of a kernel: the picture, or for a weight map its first
// channel halved.
Image sourceFor(const Shape& shape)
{
    const Image picture = kernelTestPicture();
    if (shape.sourceChannels == 3)
        return picture;
    Image map = hdrtest::makeImage(kKernelPictureWidth, kKernelPictureHeight, 1);
    for (size_t i = 0; i < map.pixels.size(); ++i)
        map.pixels[i] = (uint16_t)(picture.pixels[i * 3] >> 1);
    return map;
}

// The overlay slots the start-up loader fills from files: a small striped
// picture in each that is still empty.
void installOverlayTextures()
{
    const int ranges[3][2] = {{360, 391}, {420, 429}, {480, 497}};
    for (const auto& range : ranges)
        for (int slot = range[0]; slot <= range[1]; ++slot)
        {
            if (RV_UI_GetTexturePointer(slot))
                continue;
            RV_UI_AllocTextureData(slot, 5, 3, 3, 0);
            uint8_t* t = static_cast<uint8_t*>(RV_UI_GetTexturePointer(slot));
            ASSERT_NE(t, nullptr);
            for (int i = 0; i < 5 * 3 * 3; ++i)
                t[i] = (uint8_t)(i * 37 + slot);
        }
}
}  // namespace

std::vector<std::string> builtKernels()
{
    std::vector<std::string> names;
    const RV_KernelEntry* table = RV_KernelTable();
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
        if (table[i].function)
            names.emplace_back(table[i].name);
    return names;
}

void installKernelTextures()
{
    fillTableTextures();
    installArtworkTextures();
    installOverlayTextures();
    fillEmptyTextureSlots();
}

Image kernelResultAtDefaults(const std::string& kernel, int threads, int* result)
{
    const RV_KernelRecord* r = RV_FindKernel(kernel.c_str());
    if (!r)
    {
        *result = RV_ERR_NOBUFFER;
        ADD_FAILURE() << "no kernel " << kernel;
        return Image{};
    }
    const Shape shape = shapeOf(*r);
    const Image src = sourceFor(shape);
    // Operators that blend into their destination find the picture there,
    // as in the program, where they run in place.
    Image dst = shape.sourceChannels == shape.destinationChannels
                    ? src
                    : makeImage(kKernelPictureWidth, kKernelPictureHeight, shape.destinationChannels);
    RV_Params params = defaultBlock(*r);
    const ThreadCount count(threads);
    *result = runKernel(r->name, src, dst, params, managerOptions());
    return dst;
}
}  // namespace hdrtest
