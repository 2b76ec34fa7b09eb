// "Struktur (Staub)" (RV_calcPixelStructureDust, type "exposure"): dust
// sprites from a sprite sheet scattered at random but repeatable positions.
//   0 "Typ" 61..67: sprite sheet slot 61 + (int)(6 p + 0.05), RGB16
//   1 "Dichte" 1..100 % (0.40): 1 + (int)(127 p) particles
//   2 "Größe" 0..100 % (0.25): sprite edge (int)(128 max(w, h) p / 640)
//   3 "Intensität" -100..100 % (0.90): I = 2 p - 1, darkens above 0,
//     lightens below
//   4 "Zufall" 0..1000 (0.50): (int)(1000 p) re-seedings of the generator
//   5 "Position" (0.5, 0.5): shift of all particle centres (wrapping)
// The sheet's top-left square is a 4 x 4 grid of sprites (128 texels each on
// the shipped 512 x 512 sheets; a smaller sheet gives smaller cells); only
// green is read, 65000 and above is background. The driver copies the source
// into the scratch buffer, the tasks draw into their own rows of it in
// particle order, and the driver copies it to the destination. No progress.
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cstring>
#include <vector>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_random.h"

void RV_Task_calcPixelDust(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_dustSlots[] = {
    RV_OpSlider("Typ", 61.0f, 67.0f, " ", 0.0f).captions("idx1", "idx7").texture(),         RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.40f).captions("gering", "hoch"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "hoch"),      RV_OpSlider("Intensität", -100.0f, 100.0f, "%", 0.90f).captions("weiß", "schwarz"),
    RV_OpSlider("Zufall", 0.0f, 1000.0f, " ", 0.50f).captions("-", "+"),    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpCombo(),                                        RV_OpGeometry(),
};

constexpr int kMaxParticles = 256;  // the particle tables; at most 128 are drawn
constexpr int kSprites = 16;
constexpr int kBackground = 65000;

struct DustValues : RV_OpValues
{
    float size = 0;       // S = max(w, h) "Größe" / 640
    float intensity = 0;  // I, -1..1
    int tw = 0, th = 0;
    int cell = 128;       // texels per sprite cell
    int count = 0;
    const uint16_t* sheet = nullptr;
    const int* cx = nullptr;
    const int* cy = nullptr;
    const int* occupied = nullptr;  // kSprites x cell flags
};

inline int greenAt(const uint16_t* sheet, int tw, int u, int v)
{
    return sheet[((size_t)v * tw + u) * 3 + 1];
}
}  // namespace

const RV_OpDescriptor RV_StructureDustDescriptor = {"RV_calcPixelStructureDust", "Struktur (Staub)", s_dustSlots, 8};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStructureDust", RV_calcPixelStructureDust, &RV_StructureDustDescriptor)
        .geometry(7).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_structuredust, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelStructureDust)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    DustValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();
    const RV_FxTexture tex(RV_FxTextureSlot(params->p[0][0], 61, 67), RV_FX_TEXEL16);
    // A sheet needs at least a 4 x 4 grid of one-texel cells.
    if (!tex.valid() || tex.width < 4 || tex.height < 4)
        return RV_ERR_NOMEM;
    const int cell = RV_imin(128, RV_imin(tex.width, tex.height) / 4);
    int* cx = run.allocate<int>(kMaxParticles);
    int* cy = run.allocate<int>(kMaxParticles);
    int* occupied = run.allocate<int>((size_t)kSprites * cell);
    if (!cx || !cy || !occupied || !run.useScratchTarget())
        return RV_ERR_NOMEM;
    std::memcpy(v.target, source, (size_t)width * height * 3 * sizeof(uint16_t));

    const float density = RV_FxSlot(params->p[1][0]);
    const float size = RV_FxSlot(params->p[2][0]);
    const float intensity = RV_FxSlot(params->p[3][0]);
    const int reseeds = (int)(1000.0f * RV_FxSlot(params->p[4][0]));
    const float px = RV_FxSlot(params->p[5][0]), py = RV_FxSlot(params->p[5][1]);

    RV_UI_SetRandomSeed(0x12345678u);
    for (int i = 0; i < reseeds; ++i)
    {
        const int a = RV_rand();
        const int b = RV_rand();
        RV_UI_SetRandomSeed(((uint32_t)(a & 0x7fff) << 16) + (uint32_t)(b & 0x7fff));
    }

    // Which sprite rows hold any dust (a texel of the row, its right
    // neighbour or the one below at most 64999).
    const uint16_t* sheet = tex.texels16();
    for (int s = 0; s < kSprites; ++s)
    {
        const int u0 = (s % 4) * cell, v0 = (s / 4) * cell;
        for (int r = 0; r < cell; ++r)
        {
            int flag = 0;
            for (int c = 0; c < cell && !flag; ++c)
            {
                const int u = u0 + c, row = v0 + r;
                if (greenAt(sheet, tex.width, u, row) < kBackground ||
                    (c + 1 < cell && greenAt(sheet, tex.width, u + 1, row) < kBackground) ||
                    (r + 1 < cell && greenAt(sheet, tex.width, u, row + 1) < kBackground))
                    flag = 1;
            }
            occupied[s * cell + r] = flag;
        }
    }

    const int count = (int)(1.0f + 127.0f * density);
    for (int i = 0; i < count; ++i)
    {
        const int qx = RV_rand() & 0x7fff;
        int x = (int)((float)qx / 32767.0f * (float)width + px * (float)width);
        if (x >= width)
            x -= width;
        const int qy = RV_rand() & 0x7fff;
        int y = (int)((float)qy / 32767.0f * (float)height + py * (float)height);
        if (y >= height)
            y -= height;
        cx[i] = x;
        cy[i] = y;
    }

    v.size = (float)RV_imax(width, height) * size / 640.0f;
    v.intensity = 2.0f * intensity - 1.0f;
    v.tw = tex.width;
    v.th = tex.height;
    v.cell = cell;
    v.count = count;
    v.sheet = sheet;
    v.cx = cx;
    v.cy = cy;
    v.occupied = occupied;
    run.rowPass(RV_Task_calcPixelDust, 0);
    return run.finish();
}

void RV_Task_calcPixelDust(TaskFuncParams tp)
{
    const DustValues& v = RV_OpValuesOf<DustValues>(tp);
    const int C = v.cell;
    const int P = (int)((float)C * v.size);
    if (P <= 0)
        return;
    const int half = P / 2;
    const float step = (float)C / (float)P;
    const bool darken = v.intensity >= 0.0f;
    const int k = darken ? (int)(1024.0f * v.intensity) : (int)(-1024.0f * v.intensity);
    for (int i = 0; i < v.count; ++i)
    {
        const int s = i % kSprites;
        const int tu0 = (i % 4) * C, tv0 = (s / 4) * C;
        for (int r = 0; r < P; ++r)
        {
            const int y = v.cy[i] - half + r;
            if (y < tp.ystart || y >= tp.yend)
                continue;
            if (!v.occupied[s * C + RV_imin(C - 1, (int)((float)r * step))])
                continue;
            const float tv = (float)r / (float)P * (float)C + (float)tv0;
            uint16_t* row = v.target + (size_t)y * v.width * 3;
            for (int c = 0; c < P; ++c)
            {
                const int x = v.cx[i] - half + c;
                if (x < 0 || x >= v.width)
                    continue;
                const float tu = (float)c * step + (float)tu0;
                const int g = RV_tex2D16intBilinearGreenToInt(v.tw, v.th, v.sheet, tu, tv);
                if (g > 64999)
                    continue;
                uint16_t* px = row + (size_t)x * 3;
                if (darken)
                {
                    const int f = ((g * k) >> 16) + 1024 - k;
                    for (int ch = 0; ch < 3; ++ch)
                        px[ch] = (uint16_t)((px[ch] * f) >> 10);
                }
                else
                {
                    const int a = kBackground - g;
                    for (int ch = 0; ch < 3; ++ch)
                        px[ch] = (uint16_t)RV_imin(65535, (((1024 - k) * px[ch]) >> 10) + (((px[ch] + a) * k) >> 10));
                }
            }
        }
    }
}
