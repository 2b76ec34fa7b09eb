// The colour map of the adaptive per-pixel luminance.
//
// When the adaptive luminance mode is on, a pixel's luminance is taken with
// weights that follow the colour of its surroundings instead of the global
// luminance weights. The map holds three 16-bit weights per pixel (RGB16
// layout): the powers c^p of the pixel's own channels, normalised to a sum of
// about 32767, then box-blurred over a radius proportional to the image's
// smaller side. A luminance is then (wR * R + wG * G + wB * B) >> 15.
//
// Mode bits (RV_UI_GetAdaptiveLumPerPixelMode):
//   0x20, 0x40, 0x80          blur passes P = 2, 3, 4 (highest wins; 1 without)
//   0x100 .. 0x800            weight exponent p = 1 .. 4 (highest wins)
//   0x1000, 0x2000            size factor f = 0.05, 0.1 (0x2000 wins; 0.2 without)
// The application uses 0x1221: p = 2, two passes, f = 0.05.
#include "engine/tonemap/RV_tonemap.h"

#include "engine/core/RV_blur.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/tonemap/RV_tmtables.h"

namespace
{
// Weight exponent of the mode; 0 when none of the exponent bits is set.
int colmapExponent(unsigned int mode)
{
    if (mode & 0x800)
        return 4;
    if (mode & 0x400)
        return 3;
    if (mode & 0x200)
        return 2;
    if (mode & 0x100)
        return 1;
    return 0;
}

}  // namespace

void RV_task_calcTMcalcColmap(TaskFuncParams tp)
{
    const RV_ColmapValues& cv = *static_cast<const RV_ColmapValues*>(tp.values);
    const size_t width = (size_t)cv.sizex;
    const float r = 1.5259022e-05f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = cv.source + (size_t)y * width * 3;
        uint16_t* out = cv.colmap + (size_t)y * width * 3;
        if (cv.exponent == 0)
        {
            // No exponent bit: equal weights, the luminance of a grey pixel.
            for (size_t i = 0; i < width * 3; ++i)
                out[i] = 10922;
            continue;
        }
        for (size_t x = 0; x < width; ++x)
        {
            float w[3];
            for (int c = 0; c < 3; ++c)
            {
                const float ch = (float)src[x * 3 + c] * r + 0.001f;
                float p = ch;
                for (int e = 1; e < cv.exponent; ++e)
                    p = p * ch;
                w[c] = p;
            }
            const float s = 32767.0f / ((w[0] + w[1]) + w[2]);
            out[x * 3] = (uint16_t)(int)(w[0] * s);
            out[x * 3 + 1] = (uint16_t)(int)(w[1] * s);
            out[x * 3 + 2] = (uint16_t)(int)(w[2] * s);
        }
    }
}

int RV_calcTMcalcColmap(const uint16_t* source, uint16_t* colmap, int width, int height,
                        int sourceBytesPerPixel, int destBytesPerPixel, float radiusFactor)
{
    const unsigned int mode = (unsigned int)RV_UI_GetAdaptiveLumPerPixelMode();
    int passes = 1;
    if (mode & 0x20)
        passes = 2;
    if (mode & 0x40)
        passes = 3;
    if (mode & 0x80)
        passes = 4;
    float factor = 0.2f;
    if (mode & 0x1000)
        factor = 0.05f;
    if (mode & 0x2000)
        factor = 0.1f;

    // Only the highest exponent bit decides the stored map.
    RV_ColmapValues values;
    values.sizex = width;
    values.source = source;
    values.colmap = colmap;
    values.exponent = colmapExponent(mode);
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_calcTMcalcColmap, record, height);

    const int radius =
        RV_imax(passes, (int)((float)RV_imin(width, height) * (factor * radiusFactor)));
    return RV_MT_BlurUnsignedShort3BufferKernelSize(radius, passes, width, height, colmap, colmap,
                                                    sourceBytesPerPixel, destBytesPerPixel);
}
