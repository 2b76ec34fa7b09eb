// The operator conformance suite: every built kernel of the dispatch table
// (RV_KernelTable) through the same checks. A new operator joins by its kernel
// record; its exceptions are flags of that record.
//
// Checks, each its own test per kernel (ctest runs them in parallel):
//   Sizes          1 x 1, 2 x 3, 7 x 1, 1 x 7 and 64 x 65 run, return 0 (or
//                  RV_ERR_TOO_SMALL with the destination untouched) and
//                  write nothing outside the destination.
//   ThreadCounts   1, 3 and 8 engine threads give the same bytes.
//   InPlace        source and destination the same buffer gives the bytes of
//                  separate buffers (kernels whose source and destination
//                  differ in shape, and the listed exceptions, are left out).
//   AllocationFailure  the n-th engine allocation failing gives -1 with the
//                  destination untouched, for every n until the run needs no
//                  more (then its result is that of a normal run).
//   ExtremeSlots   every slot value 0, 1, -1, 2, NaN and huge: no crash, no
//                  write outside the destination, a result code of
//                  RV_errors.h.
// Buffers carry guard zones before and after; a write outside the image
// changes them (ASan and UBSan catch the rest).
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "tests/support/effecttextures.h"
#include "tests/support/enginetextures.h"
#include "tests/support/harness.h"
#include "tests/support/operatortextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

using hdrtest::Image;

namespace
{
// ------------------------------------------------------------- the exceptions
// Kernels whose in-place result differs from that of separate buffers by
// design carry RV_KERNEL_NOT_IN_PLACE in their record, with the reason beside
// it. They take every other check; the in-place check leaves them out.
bool isInPlaceException(const std::string& kernel)
{
    const RV_KernelRecord* r = RV_FindKernel(kernel.c_str());
    return r && r->has(RV_KERNEL_NOT_IN_PLACE);
}

// ------------------------------------------------------------- textures
// The texture overlays read 8-bit RGB pictures from the texture registry by
// slot number; the start-up loader fills those slots from files the tests do
// not have, so every check first lays a small striped picture into each
// overlay slot that is empty (the engine frees them when it shuts down).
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

// ------------------------------------------------------------- buffer shapes
// Bytes per pixel of source and destination, from the record: the merge's
// weight kernels and the focus-stacking kernels write a one-channel weight
// map; the weight-map blur works on weight maps; everything else is RGB16 to
// RGB16.
struct Shape
{
    int sourceChannels = 3;
    int destinationChannels = 3;
};

Shape shapeOf(const std::string& kernel)
{
    const RV_KernelRecord* r = RV_FindKernel(kernel.c_str());
    if (r && r->has(RV_KERNEL_WEIGHT_BLUR))
        return {1, 1};
    if (r && r->has(RV_KERNEL_WEIGHT_MAP))
        return {3, 1};
    return {};
}

std::vector<std::string> builtKernels()
{
    std::vector<std::string> names;
    const RV_KernelEntry* table = RV_KernelTable();
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
        if (table[i].function)
            names.emplace_back(table[i].name);
    return names;
}

// A buffer of `count` samples between two guard zones.
constexpr size_t kGuard = 64;
constexpr uint16_t kGuardValue = 0xA5C3;

struct Guarded
{
    std::vector<uint16_t> all;
    size_t count;

    explicit Guarded(size_t n, uint16_t fill = 0x1234) : all(n + 2 * kGuard, kGuardValue), count(n)
    {
        std::fill(all.begin() + kGuard, all.begin() + kGuard + (long)n, fill);
    }
    uint16_t* data() { return all.data() + kGuard; }
    const uint16_t* data() const { return all.data() + kGuard; }
    std::vector<uint16_t> image() const
    {
        return std::vector<uint16_t>(all.begin() + kGuard, all.begin() + kGuard + (long)count);
    }
    bool guardsIntact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
            if (all[i] != kGuardValue || all[kGuard + count + i] != kGuardValue)
                return false;
        return true;
    }
};

// The source of a run: textured RGB16, or a weight map of its first channel.
Guarded makeSource(int width, int height, int channels)
{
    const Image tex = hdrtest::makeTexture(std::max(width, 1), std::max(height, 1), 11);
    Guarded g((size_t)width * height * channels);
    for (size_t i = 0; i < (size_t)width * height; ++i)
        for (int c = 0; c < channels; ++c)
            g.data()[i * channels + c] = channels == 1 ? (uint16_t)(tex.pixels[i * 3] >> 1) : tex.pixels[i * 3 + c];
    return g;
}

// Mid values in every element of every slot: each operator acts, none is at
// an end of its ranges.
RV_Params midBlock()
{
    RV_Params p = hdrtest::makeKernelParams({});
    for (int k = 0; k < RV_PARAM_SLOTS; ++k)
        for (int e = 0; e < RV_PARAM_SLOT_SIZE; ++e)
            p.p[k][e] = 0.5f;
    return p;
}

int run(const std::string& kernel, int width, int height, const uint16_t* src, uint16_t* dst, RV_Params params)
{
    // The texture operators read their textures from the registry.
    static const bool textures = (hdrtest::installArtworkTextures(), true);
    (void)textures;
    const Shape s = shapeOf(kernel);
    hdrtest::prepareKernelParams(kernel.c_str(), width, height, params);
    return RV_UI_executeKernel(kernel.c_str(), (uint32_t)width, (uint32_t)height, src, dst,
                               (uint32_t)(2 * s.sourceChannels), (uint32_t)(2 * s.destinationChannels), &params,
                               -1, 0.0f, 1.0f);
}

bool isResultCode(int r)
{
    return r == RV_OK || r == RV_ERR_NOMEM || r == RV_ERR_NOBUFFER || r == RV_ERR_UNUSABLE ||
           r == RV_ERR_NOTHING_TO_DO || r == RV_ERR_NOT_FOUND || r == RV_ERR_WRONG_SIZE ||
           r == RV_ERR_TOO_SMALL;
}

class Conformance : public ::testing::TestWithParam<std::string>
{
public:
    // The texture operators read the engine's texture registry, which the
    // application fills at start: every slot of the texture table holds a
    // small stand-in of its family's texel size, every other slot a small
    // RGB16 picture.
    static void SetUpTestSuite()
    {
        hdrtest::fillTableTextures();
        hdrtest::fillEmptyTextureSlots();
    }

protected:
    void SetUp() override { installOverlayTextures(); }
    const std::string& kernel() const { return GetParam(); }
    Shape shape() const { return shapeOf(GetParam()); }
};

// The in-place check: kernels whose source and destination have one shape,
// without the listed exceptions.
class ConformanceInPlace : public Conformance
{
};

std::vector<std::string> inPlaceKernels()
{
    std::vector<std::string> names;
    for (const std::string& k : builtKernels())
    {
        const Shape s = shapeOf(k);
        if (s.sourceChannels == s.destinationChannels && !isInPlaceException(k))
            names.push_back(k);
    }
    return names;
}
}  // namespace

TEST_P(Conformance, Sizes)
{
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 7}, {64, 65}};
    for (const auto& wh : sizes)
    {
        SCOPED_TRACE(testing::Message() << wh[0] << " x " << wh[1]);
        const Guarded src = makeSource(wh[0], wh[1], shape().sourceChannels);
        Guarded dst((size_t)wh[0] * wh[1] * shape().destinationChannels);
        const std::vector<uint16_t> before = dst.image();
        const int result = run(kernel(), wh[0], wh[1], src.data(), dst.data(), midBlock());
        // An operator that needs a larger image says so and writes nothing.
        if (result == RV_ERR_TOO_SMALL)
        {
            EXPECT_TRUE(dst.image() == before);
        }
        else
        {
            EXPECT_EQ(result, RV_OK);
        }
        EXPECT_TRUE(dst.guardsIntact());
        EXPECT_TRUE(src.guardsIntact());
    }
}

TEST_P(Conformance, ThreadCounts)
{
    const Guarded src = makeSource(64, 65, shape().sourceChannels);
    hdrtest::expectSameForThreadCounts([&] {
        Guarded dst((size_t)64 * 65 * shape().destinationChannels);
        EXPECT_EQ(run(kernel(), 64, 65, src.data(), dst.data(), midBlock()), RV_OK);
        return hdrtest::asBytes(dst.image());
    });
}

TEST_P(ConformanceInPlace, InPlace)
{
    const Guarded src = makeSource(64, 65, shape().sourceChannels);
    Guarded separate(src.count);
    ASSERT_EQ(run(kernel(), 64, 65, src.data(), separate.data(), midBlock()), RV_OK);
    Guarded same = src;
    ASSERT_EQ(run(kernel(), 64, 65, same.data(), same.data(), midBlock()), RV_OK);
    EXPECT_TRUE(same.image() == separate.image()) << "in place differs from separate buffers";
    EXPECT_TRUE(same.guardsIntact());
}

TEST_P(Conformance, AllocationFailure)
{
    const int w = 32, h = 24;
    const Guarded src = makeSource(w, h, shape().sourceChannels);
    // The same destination fill for every run: some operators blend into what
    // the destination already holds.
    const uint16_t fill = 0x4321;
    Guarded normal((size_t)w * h * shape().destinationChannels, fill);
    ASSERT_EQ(run(kernel(), w, h, src.data(), normal.data(), midBlock()), RV_OK);
    for (int successes = 0; successes < 64; ++successes)
    {
        SCOPED_TRACE(testing::Message() << "allocations before the failure: " << successes);
        Guarded dst((size_t)w * h * shape().destinationChannels, fill);
        const std::vector<uint16_t> before = dst.image();
        int result;
        {
            const hdrtest::FailAllocations fail(successes);
            result = run(kernel(), w, h, src.data(), dst.data(), midBlock());
        }
        if (result == RV_OK)
        {
            EXPECT_TRUE(dst.image() == normal.image()) << "a run that needed no more memory differs";
            return;
        }
        EXPECT_EQ(result, RV_ERR_NOMEM);
        EXPECT_TRUE(dst.image() == before) << "destination changed by a failed run";
        EXPECT_TRUE(dst.guardsIntact());
        if (result != RV_ERR_NOMEM || dst.image() != before)
            return;
    }
    ADD_FAILURE() << "still failing after 64 allocations";
}

TEST_P(Conformance, ExtremeSlots)
{
    const float values[] = {0.0f, 1.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e30f};
    const int w = 9, h = 7;
    for (float v : values)
    {
        SCOPED_TRACE(testing::Message() << "every slot " << v);
        RV_Params p = hdrtest::makeKernelParams({});
        for (int k = 0; k < RV_PARAM_SLOTS; ++k)
            for (int e = 0; e < RV_PARAM_SLOT_SIZE; ++e)
                p.p[k][e] = v;
        const Guarded src = makeSource(w, h, shape().sourceChannels);
        Guarded dst((size_t)w * h * shape().destinationChannels);
        const int result = run(kernel(), w, h, src.data(), dst.data(), p);
        EXPECT_TRUE(isResultCode(result)) << result;
        EXPECT_TRUE(dst.guardsIntact());
        EXPECT_TRUE(src.guardsIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ConformanceInPlace, ::testing::ValuesIn(inPlaceKernels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Kernels, Conformance, ::testing::ValuesIn(builtKernels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
