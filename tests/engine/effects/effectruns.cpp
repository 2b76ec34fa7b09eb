/*
 * Runs an effect and hands back the picture it produced, fills engine texture slots from generated
 * 16-bit data, and measures how alike two pictures are. The descriptor form of the run helper
 * passes its kernel name on to the named form, which does the work and checks the return code.
 */
#include "tests/engine/effects/effectruns.h"

#include "engine/core/RV_textures.h"
#include "tools/texturegen/basetextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

hdrtest::Image run(const char* kernel, const hdrtest::Image& src, const RV_Params& p, int expected)
{
    hdrtest::Image dst = hdrtest::makeConstant(src.width, src.height, 1, 2, 3);
    // A non-fatal check, since a fatal one cannot be used in a function that returns a value; the
    // picture is returned even after a mismatch.
    EXPECT_EQ(hdrtest::runOperator(kernel, src, dst, p), expected) << kernel;
    return dst;
}

hdrtest::Image run(const RV_OpDescriptor& d, const hdrtest::Image& src, const RV_Params& p)
{
    return run(d.kernel, src, p);
}

RV_Params block(const RV_OpDescriptor& d, std::initializer_list<std::pair<int, float>> values)
{
    return hdrtest::operatorBlock(d, values);
}

void loadBaseTexture(int slot, int texelBytes)
{
    for (const HDRTextureTable::SEntry& e : HDRTextureTable::Entries())
        if (e.slot == slot)
        {
            const QVector<quint16> pixels = HDRBaseTextures::Generate(e);
            const int itemSize = texelBytes ? texelBytes : e.eightBit ? 3 : 6;
            RV_UI_AllocTextureData(slot, e.width, e.height, itemSize, e.type);
            void* p = RV_UI_GetTexturePointer(slot);
            ASSERT_TRUE(p);
            // Counts colour components, not texels. Three-byte texels keep the high byte, so
            // 0xABCD becomes 0xAB.
            for (int i = 0; i < pixels.size(); ++i)
                if (itemSize == 3)
                    static_cast<uint8_t*>(p)[i] = (uint8_t)(pixels[i] >> 8);
                else
                    static_cast<uint16_t*>(p)[i] = pixels[i];
        }
}

double correlation(const hdrtest::Image& a, const hdrtest::Image& b)
{
    double ma = 0, mb = 0;
    const size_t n = (size_t)a.width * a.height;
    for (size_t i = 0; i < n; ++i)
        ma += a.pixels[i * 3 + 1], mb += b.pixels[i * 3 + 1];
    ma /= (double)n;
    mb /= (double)n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double da = a.pixels[i * 3 + 1] - ma, db = b.pixels[i * 3 + 1] - mb;
        sab += da * db;
        saa += da * da;
        sbb += db * db;
    }
    // The small term avoids dividing by zero: a uniform picture gives 0.
    return sab / std::sqrt(saa * sbb + 1e-9);
}
