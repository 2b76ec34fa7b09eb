// The engine's OpenCL kernels: device versions of engine operators, each
// named like its CPU operator (RV_calcPixel<Name>) and giving the same
// result bit for bit.
//
// Every kernel takes the same five arguments: 0 the width, 1 the rows of the
// buffers passed (a stripe of the image or the whole image), 2 the RGB16
// source, 3 the RGB16 destination, 4 the parameter block (struct Params, the
// layout of the engine's RV_Params, 12744 bytes). Work item (x, y) computes
// buffer row y, column x; buffer row y is image row y + y_offset, and
// neighbourhoods are clipped to the image rows 0 .. height - 1 of the block
// (a striped run passes the halo rows they reach). Source and destination
// are different device buffers.
//
// The arithmetic follows the CPU operators step for step in single
// precision; contraction into fused multiply-adds is off, so every product
// and sum is rounded as on the processor.
//
// The host defines CL_COMPILE_ALG_TONEMAPPING and CL_COMPILE_ALG_HDR before
// this text; no kernel of those sections is in this source yet.

#pragma OPENCL FP_CONTRACT OFF

#define RV_INV65535 1.5259022e-5f

struct Params
{
    int loopstep;
    float lumr, lumg, lumb;
    float lummin, lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;
    int geometry_needed;
    int geometry_addidx[32];
    int geometry_addam;
    int geometry_subidx[32];
    int geometry_subam;
    int width, height;
    int y_offset;
    float a[7], b[7], c[7], d[7], xp[7];
    float p[10][256];
    short lx[1001];
    int depthmapwidth, depthmapheight;
    ulong depthmap;  // a host pointer; never read on the device
};

// ------------------------------------------------------------------ helpers

// A result in 0..1 as a 16-bit channel: (int)(x * 65535); 0 below 0 and for
// a value that is not a number, 65535 above 1.
inline ushort RV_toChannel(float x)
{
    if (x > 1.0f)
        return 65535;
    if (x > 0.0f)
        return (ushort)(int)(x * 65535.0f);
    return 0;
}

// A float times a scale, truncated to an int, saturating; 0 for NaN.
inline int RV_fixed(float value, float scale)
{
    const float v = value * scale;
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return (int)v;
}

// The 16-bit luminance of one pixel: (R wr + G wg + B wb) >> 14 with the
// fixed-point weights, keeping the low 16 bits.
inline int RV_luminance(__global const ushort* px, long wr, long wg, long wb)
{
    const long sum = (long)px[0] * wr + (long)px[1] * wg + (long)px[2] * wb;
    return (int)(ushort)(sum >> 14);
}

// The six-point curve of the block's spline coefficients (elements 1..6) at
// x, clamped to 0..1 as the CPU operators' curve tables are.
inline float RV_curve(__global const struct Params* P, float x)
{
    int segment = 1;
    for (int i = 2; i <= 6; ++i)
        if (x >= P->xp[i])
            segment = i;
    const float t = x - P->xp[segment];
    const float v = P->a[segment] + P->b[segment] * t + P->c[segment] * t * t + P->d[segment] * t * t * t;
    if (v < 0.0f)
        return 0.0f;
    if (1.0f < v)
        return 1.0f;
    return v;
}

// The buffer row of image row `row`, kept inside the buffer.
inline int RV_bufferRow(int row, int offset, int rows)
{
    const int r = row - offset;
    return r < 0 ? 0 : (r >= rows ? rows - 1 : r);
}

// ------------------------------------------------------------------ negative

// "Negativ": 65535 - v per channel.
__kernel void RV_calcPixelNegative(const uint width, const uint rows, __global const ushort* source,
                                   __global ushort* dest, __global const struct Params* P)
{
    const size_t x = get_global_id(0);
    const size_t y = get_global_id(1);
    if (x >= width || y >= rows)
        return;
    const size_t i = (y * width + x) * 3;
    dest[i] = (ushort)(65535 - source[i]);
    dest[i + 1] = (ushort)(65535 - source[i + 1]);
    dest[i + 2] = (ushort)(65535 - source[i + 2]);
}

// ------------------------------------------------------------------ sharpen

// "Schärfen": slot 0 strength s, slot 1 the curve "Maskierung". The minimum
// and maximum of the luminance in the 3 x 3 window (rows clamped to the
// image, columns clamped or wrapped in panorama mode) map the centre
// luminance onto a wider range; the channels are scaled by new / old
// luminance, faded out in flat windows, and mixed with the source by the
// curve at the centre luminance.
__kernel void RV_calcPixelSharpen(const uint width, const uint rows, __global const ushort* source,
                                  __global ushort* dest, __global const struct Params* P)
{
    const int x = (int)get_global_id(0);
    const int y = (int)get_global_id(1);
    const int w = (int)width;
    if (x >= w || y >= (int)rows)
        return;
    const long wr = RV_fixed(P->lumr, 16384.0f);
    const long wg = RV_fixed(P->lumg, 16384.0f);
    const long wb = RV_fixed(P->lumb, 16384.0f);

    const int offset = P->y_offset;
    const int imageRow = y + offset;
    const int above = imageRow > 0 ? imageRow - 1 : 0;
    const int below = imageRow + 1 < P->height ? imageRow + 1 : P->height - 1;
    const int bufferRows[3] = {RV_bufferRow(above, offset, (int)rows), y, RV_bufferRow(below, offset, (int)rows)};
    int left, right;
    if (P->panoramamode != 0)
    {
        left = x == 0 ? w - 1 : x - 1;
        right = x == w - 1 ? 0 : x + 1;
    }
    else
    {
        left = x > 0 ? x - 1 : 0;
        right = x + 1 < w ? x + 1 : w - 1;
    }
    const int columns[3] = {left, x, right};

    int lo = 65535, hi = 0;
    for (int j = 0; j < 3; ++j)
    {
        __global const ushort* row = source + (size_t)bufferRows[j] * (size_t)w * 3;
        for (int i = 0; i < 3; ++i)
        {
            const int L = RV_luminance(row + (size_t)columns[i] * 3, wr, wg, wb);
            lo = L < lo ? L : lo;
            hi = L > hi ? L : hi;
        }
    }
    __global const ushort* src = source + ((size_t)y * (size_t)w + (size_t)x) * 3;
    const int L0 = RV_luminance(src, wr, wg, wb);
    const float s = P->p[0][0];
    float factor = 1.0f;
    if (hi - lo > 0)
    {
        const float fade = 0.00030518044f * (float)(hi - lo);
        const float q = fade < 1.0f ? fade : 1.0f;
        const int low = lo >> 1;
        const int high = (hi >> 1) + 32768;
        const float ratio =
            L0 == 0 ? 0.0f : (float)(L0 - low) / ((float)(high - low) * (float)L0 * RV_INV65535);
        factor = (ratio * q + (1.0f - q)) * s + (1.0f - s);
    }
    const float m = RV_curve(P, (float)L0 * RV_INV65535);
    __global ushort* out = dest + ((size_t)y * (size_t)w + (size_t)x) * 3;
    for (int k = 0; k < 3; ++k)
    {
        const float c = (float)src[k] * RV_INV65535;
        out[k] = RV_toChannel(c + (c * factor - c) * m);
    }
}
