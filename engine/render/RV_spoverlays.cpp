// The selective painter's texture overlays and composite pictures, the last
// two stages of RV_UI_CalcSPEffects.
//
// Texture k (a slot of the texture registry, 8-bit RGB):
//   lighting curve (RV_temp_table): ratio = W H / (maskWidth maskHeight + 1),
//   e = ratio (255 ((specularity - 1) / 255)^1.5 + 1) 0.2 + 1,
//   entry v = (v / 65535)^e + 0.5;
//   normal map (engine scratch buffer, 3 bytes per texel): byte 1 the texel's
//   channel mean; bytes 0 and 2 the horizontal and vertical slope sums over a
//   9 x 9 window (7 x 7 for textures up to 499 wide) with wrap-around,
//   shifted right by 5 (4), held to -127..127, plus 128;
//   pass, with w = ((m trunc(16384 I)) >> 14) / 65535 and L, (gx, gy) the
//   blurred luminance and gradient of the pixel: the texture is sampled
//   (wrap-around) at (x sx + L dU, y sy + L dV), its colour scaled by
//   (L / 65535 x 1.5 + specularity / 2048 + max(r, g, b)) x luminance and mixed
//   with the picture's colour by the colour source; the light
//   P = curve[trunc(65535 / (X^2 + Y^2 + 1))] w with X, Y the picture's
//   gradient times structure x 1000 / 65535 minus the texture's slopes; each
//   channel c (1 - w) + t P.
// Composite k (a picture of the mask size):
//   luminance curve (RV_itemp_table): g = 2 - luminance, p = g^2 above 1,
//   else (g - 1) 0.75 + 1, entry v = trunc(65535 (v / 65535)^p);
//   pass: the picture magnified by zoom^3, shifted by scroll / zoom, with the
//   aspect a (manual: squared above 1, square root below; automatic: from the
//   mask's and the picture's original proportions), sampled bilinearly
//   (wrap-around with tiling, else clamped where it covers the pixel and a
//   16 x 16 checkerboard of 20000 and 40000 where it does not); each channel
//   (c (16383 - a') + curve[sample] a') >> 14, a' = (m trunc(16384 I)) >> 16.
//
// Parameters are held to the painter's ranges before use. The normal map's
// wrapped column and row indices are computed once before its stripes; when
// that table or the scratch buffer cannot be had there is no normal map (the
// driver reports it).
#include "engine/render/RV_speffects.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kInv = 1.0f / 65535.0f;

struct TableValues
{
    float exponent;
};

struct NormalMapValues
{
    const uint8_t* texture;
    uint8_t* map;
    int width, height;
    int half;              // 4 (9 x 9) or 3 (7 x 7)
    int shift;             // 5 or 4
    const int* columns;    // wrapped column of x - half .. x + half, offset by half
    const int* rows;       // wrapped row, likewise
};

const uint8_t* textureOf(const SSePa_Data& d, int k, int* width, int* height)
{
    const int slot = d.textureIndex[k];
    if (slot < 0 || slot >= RV_TEXTURE_SLOTS || RV_UI_GetTextureItemsize(slot) != 3)
        return nullptr;
    *width = RV_UI_GetTextureSizeX(slot);
    *height = RV_UI_GetTextureSizeY(slot);
    if (*width < 1 || *height < 1)
        return nullptr;
    return static_cast<const uint8_t*>(RV_UI_GetTexturePointer(slot));
}

void runRows(RV_TaskFunc task, void* values, int rows)
{
    TaskFuncParams record{};
    record.values = values;
    RV_RunBasic(task, record, rows);
}
}  // namespace

// ---------------------------------------------------------------- textures

void RV_TaskPre_CalcSPEffects_Texture(TaskFuncParams t)
{
    const float e = static_cast<const TableValues*>(t.values)->exponent;
    for (int row = t.ystart; row < t.yend; ++row)
        for (int v = row * 256; v < row * 256 + 256; ++v)
            RV_temp_table[v] = std::pow((float)v / 65535.0f, e) + 0.5f;
}

void RV_Pre_CalcSPEffects_Texture(SSePa_Data* data, int k)
{
    if (!data || k < 0 || k >= RV_SP_TEXTURES)
        return;
    const RV_EngineRunLock lock;
    const float ratio = (float)((long long)data->width * data->height) /
                        (float)((long long)data->maskWidth * data->maskHeight + 1);
    const float specular = RV_SPClamp(data->textureSpecularity[k], 1.0f, 256.0f);
    TableValues values{ratio * (255.0f * std::pow((specular - 1.0f) / 255.0f, 1.5f) + 1.0f) * 0.2f + 1.0f};
    runRows(RV_TaskPre_CalcSPEffects_Texture, &values, 256);
}

void RV_TaskPreUVLum_CalcSPEffects_Texture(TaskFuncParams t)
{
    const NormalMapValues& v = *static_cast<const NormalMapValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const uint8_t* in = v.texture + (size_t)y * v.width * 3;
        uint8_t* out = v.map + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, in += 3, out += 3)
            out[1] = (uint8_t)(((int)in[0] + in[1] + in[2]) / 3);
    }
}

void RV_TaskPreUV_CalcSPEffects_Texture(TaskFuncParams t)
{
    const NormalMapValues& v = *static_cast<const NormalMapValues*>(t.values);
    const int h = v.half;
    const size_t stride = (size_t)v.width * 3;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        uint8_t* out = v.map + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x)
        {
            int gx = 0, gy = 0;
            for (int dy = -h; dy <= h; ++dy)
            {
                const uint8_t* row = v.map + (size_t)v.rows[y + h + dy] * stride + 1;
                for (int dx = 1; dx <= h; ++dx)
                    gx += (int)row[(size_t)v.columns[x + h + dx] * 3] - (int)row[(size_t)v.columns[x + h - dx] * 3];
            }
            for (int dy = 1; dy <= h; ++dy)
            {
                const uint8_t* below = v.map + (size_t)v.rows[y + h + dy] * stride + 1;
                const uint8_t* above = v.map + (size_t)v.rows[y + h - dy] * stride + 1;
                for (int dx = -h; dx <= h; ++dx)
                {
                    const size_t c = (size_t)v.columns[x + h + dx] * 3;
                    gy += (int)below[c] - (int)above[c];
                }
            }
            gx = std::clamp(gx >> v.shift, -127, 127);
            gy = std::clamp(gy >> v.shift, -127, 127);
            out[(size_t)x * 3] = (uint8_t)(gx + 128);
            out[(size_t)x * 3 + 2] = (uint8_t)(gy + 128);
        }
    }
}

unsigned char* RVPreUV_CalcSPEffects_Texture(SSePa_Data* data, int k)
{
    if (!data || k < 0 || k >= RV_SP_TEXTURES)
        return nullptr;
    const RV_EngineRunLock lock;
    int tw = 0, th = 0;
    const uint8_t* texture = textureOf(*data, k, &tw, &th);
    if (!texture)
        return nullptr;
    const int half = tw > 499 ? 4 : 3;
    RV_ScopedArray<int> indices((size_t)tw + (size_t)th + 4 * (size_t)half);
    if (!indices)
        return nullptr;
    auto* map = static_cast<uint8_t*>(RV_UpdateBuffer(RV_SafeSize((size_t)tw, (size_t)th, 3)));
    if (!map)
        return nullptr;
    int* columns = indices.get();
    int* rows = columns + tw + 2 * half;
    for (int i = 0; i < tw + 2 * half; ++i)
        columns[i] = rv_sampler::wrapIndex(i - half, tw);
    for (int i = 0; i < th + 2 * half; ++i)
        rows[i] = rv_sampler::wrapIndex(i - half, th);
    NormalMapValues values{texture, map, tw, th, half, half == 4 ? 5 : 4, columns, rows};
    runRows(RV_TaskPreUVLum_CalcSPEffects_Texture, &values, th);
    runRows(RV_TaskPreUV_CalcSPEffects_Texture, &values, th);
    return map;
}

void RV_Task_CalcSPEffects_Texture(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int k = v.index;
    int tw = 0, th = 0;
    const uint8_t* texture = textureOf(d, k, &tw, &th);
    if (!texture || !v.normalMap)
        return;
    const int W = d.width, H = d.height;
    const float longer = (float)std::max(W, H);
    const float scale = RV_SPClamp(d.textureScale[k], 1.0f, 10.0f);
    const float sx = (float)tw / longer * scale, sy = (float)th / longer * scale;
    const float s1 = 1.0f + 0.1f * scale;
    const float dU = (float)tw / 65535.0f * RV_SPClamp(d.textureDistortionH[k], -1.0f, 1.0f) * s1;
    const float dV = (float)th / 65535.0f * RV_SPClamp(d.textureDistortionV[k], -1.0f, 1.0f) * s1;
    const float specular = RV_SPClamp(d.textureSpecularity[k], 1.0f, 256.0f) / 2048.0f;
    const float structure = RV_SPClamp(d.textureStructure[k], 0.0f, 2.0f) * 0.015259022f;
    const float luminance = RV_SPClamp(d.textureLuminance[k], 0.0f, 2.0f);
    const float source = RV_SPClamp(d.textureColorSource[k], 0.0f, 1.0f);
    const int iv = (int)(16384.0f * RV_SPClamp(d.textureIntensity[k], 0.0f, 1.0f));
    const uint16_t* mask = d.textureMask[k];
    const uint16_t* gradient = v.aux + (size_t)W * H;
    for (int row = t.ystart; row < t.yend; ++row)
    {
        const int y = v.Y0 + row;
        const uint16_t* maskRow = mask + (size_t)v.rowMap[y] * d.maskWidth;
        uint16_t* p = d.result + ((size_t)y * W + v.X0) * 3;
        for (int x = v.X0; x < v.X1; ++x, p += 3)
        {
            const int m = maskRow[v.columnMap[x]];
            if (m <= 0)
                continue;
            const float w = (float)((m * iv) >> 14) * kInv;
            const size_t at = (size_t)y * W + x;
            const float L = (float)v.aux[at];
            const int gx = gradient[2 * at], gy = gradient[2 * at + 1];
            float tex[3], slope[2];
            RV_tex2D8intBilinearSeemlessRGBUV(tw, th, texture, v.normalMap, tex, slope, (float)x * sx + L * dU,
                                              (float)y * sy + L * dV);
            const float c[3] = {(float)p[0] * kInv, (float)p[1] * kInv, (float)p[2] * kInv};
            const float lift = (L * kInv * 1.5f + specular + std::max(c[0], std::max(c[1], c[2]))) * luminance;
            for (float& tc : tex)
                tc *= lift;
            float sum = c[0] + c[1] + c[2];
            if (!(sum > 0.0f))
                sum = 0.001f;
            const float k2 = (tex[0] + tex[1] + tex[2]) / sum * (1.0f - source);
            const float X = (float)(gx - 32768) * structure - (2.0f * slope[0] - 1.0f);
            const float Y = (float)(gy - 32768) * structure - (2.0f * slope[1] - 1.0f);
            const uint16_t index = (uint16_t)(unsigned)(int)(65535.0f / (X * X + Y * Y + 1.0f));
            const float P = RV_temp_table[index] * w;
            for (int ch = 0; ch < 3; ++ch)
            {
                const float overlay = tex[ch] * source + c[ch] * k2;
                const float o = c[ch] * (1.0f - w) + overlay * P;
                p[ch] = o > 1.0f ? (uint16_t)65535 : (o > 0.0f ? (uint16_t)(int)(o * 65535.0f) : (uint16_t)0);
            }
        }
    }
}

void RV_CalcSPEffects_Texture(SSePa_Data* data, int k, int X0, int Y0, int X1, int Y1, int W, int H,
                              const int* columnMap, const int* rowMap, const uint16_t* aux,
                              const unsigned char* normalMap)
{
    if (!data || !data->result || k < 0 || k >= RV_SP_TEXTURES || !data->textureMask[k] || !aux || !normalMap ||
        !columnMap || !rowMap || W != data->width || H != data->height || X1 <= X0 || Y1 <= Y0)
        return;
    RV_SPPassValues values{data, k, X0, Y0, X1, Y1, columnMap, rowMap, aux, normalMap};
    runRows(RV_Task_CalcSPEffects_Texture, &values, Y1 - Y0);
}

// ---------------------------------------------------------------- composites

void RV_TaskPre_CalcSPEffects_Composite(TaskFuncParams t)
{
    const float p = static_cast<const TableValues*>(t.values)->exponent;
    for (int row = t.ystart; row < t.yend; ++row)
        for (int v = row * 256; v < row * 256 + 256; ++v)
            RV_itemp_table[v] = (int32_t)(65535.0f * std::pow((float)v / 65535.0f, p));
}

void RV_Pre_CalcSPEffects_Composite(SSePa_Data* data, int k)
{
    if (!data || k < 0 || k >= RV_SP_COMPOSITES)
        return;
    const RV_EngineRunLock lock;
    const float g = 2.0f - RV_SPClamp(data->compositeLuminance[k], 0.1f, 1.9f);
    TableValues values{g > 1.0f ? g * g : (g - 1.0f) * 0.75f + 1.0f};
    runRows(RV_TaskPre_CalcSPEffects_Composite, &values, 256);
}

void RV_Task_CalcSPEffects_Composite(TaskFuncParams t)
{
    const RV_SPPassValues& v = *static_cast<const RV_SPPassValues*>(t.values);
    const SSePa_Data& d = *v.data;
    const int k = v.index;
    const int W = d.width, H = d.height, mw = d.maskWidth, mh = d.maskHeight;
    const float z = RV_SPClamp(d.compositeZoom[k], 0.5f, 1.5f);
    const float c3 = 1.0f / (z * z * z);
    const float oh = RV_SPClamp(d.compositeScrollH[k], -1.0f, 1.0f) / z;
    const float ov = RV_SPClamp(d.compositeScrollV[k], -1.0f, 1.0f) / z;
    float a;
    if (d.compositeAutoAspect[k] != 1)
    {
        a = RV_SPClamp(d.compositeAspect[k], 0.1f, 1.9f);
        a = a > 1.0f ? a * a : (a < 1.0f ? std::sqrt(a) : a);
    }
    else
    {
        const float maskRatio = (float)std::max(1, mw) / (float)std::max(1, mh);
        const float pictureRatio = (float)std::max(1, d.compositeOriginalWidth[k]) /
                                   (float)std::max(1, d.compositeOriginalHeight[k]);
        // Held to a range the samplers can address.
        a = RV_SPClamp(std::sqrt(maskRatio / pictureRatio), 0.001f, 1000.0f);
    }
    const float sx = c3 * a, sy = c3 / a;
    const int iv = (int)(16384.0f * RV_SPClamp(d.compositeIntensity[k], 0.0f, 1.0f));
    const bool tiling = d.compositeTiling[k] == 1;
    const uint16_t* mask = d.compositeMask[k];
    const uint16_t* picture = d.compositeImage[k];
    const float invW = 1.0f / (float)W;
    for (int row = t.ystart; row < t.yend; ++row)
    {
        const int y = v.Y0 + row;
        float pv = (((float)y / (float)H - 0.5f) * sy + 0.5f - ov) * (float)mh;
        const bool rowInside = pv >= 0.0f && pv <= (float)(mh - 1);
        if (tiling)
        {
            pv = std::fmod(pv, (float)mh);
            if (pv < 0.0f)
                pv += (float)mh;
        }
        const uint16_t* maskRow = mask + (size_t)v.rowMap[y] * mw;
        uint16_t* p = d.result + ((size_t)y * W + v.X0) * 3;
        for (int x = v.X0; x < v.X1; ++x, p += 3)
        {
            const int m = maskRow[v.columnMap[x]];
            if (m <= 0)
                continue;
            const int weight = (m * iv) >> 16;
            float pu = (((float)x * invW - 0.5f) * sx + 0.5f - oh) * (float)mw;
            int s[3];
            if (tiling)
            {
                pu = std::fmod(pu, (float)mw);
                if (pu < 0.0f)
                    pu += (float)mw;
                RV_tex2D16intBilinearSeemlessToInt(mw, mh, picture, &s[0], &s[1], &s[2], pu, pv);
            }
            else if (rowInside && pu >= 0.0f && pu <= (float)(mw - 1))
                RV_tex2D16intBilinearToInt(mw, mh, picture, &s[0], &s[1], &s[2], pu, pv);
            else
                s[0] = s[1] = s[2] = ((x >> 4) & 1) == ((y >> 4) & 1) ? 20000 : 40000;
            for (int c = 0; c < 3; ++c)
                p[c] = (uint16_t)((p[c] * (16383 - weight) + RV_itemp_table[std::clamp(s[c], 0, 65535)] * weight) >> 14);
        }
    }
}

void RV_CalcSPEffects_Composite(SSePa_Data* data, int k, int X0, int Y0, int X1, int Y1, const int* columnMap,
                                const int* rowMap)
{
    if (!data || !data->result || k < 0 || k >= RV_SP_COMPOSITES || !data->compositeMask[k] ||
        !data->compositeImage[k] || !columnMap || !rowMap || data->maskWidth < 1 || data->maskHeight < 1 ||
        X1 <= X0 || Y1 <= Y0)
        return;
    RV_SPPassValues values{data, k, X0, Y0, X1, Y1, columnMap, rowMap, nullptr, nullptr};
    runRows(RV_Task_CalcSPEffects_Composite, &values, Y1 - Y0);
}
