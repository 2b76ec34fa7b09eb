#include "tools/examplegen/examplescenes.h"

#include <exiv2/exiv2.hpp>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>

namespace HDRExampleScenes
{
namespace
{
struct Rgb
{
    float r, g, b;
};

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, float s)
{
    return {a.r * s, a.g * s, a.b * s};
}
Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
Rgb mix(Rgb a, Rgb b, float t)
{
    return a * (1.0f - t) + b * t;
}

float clamp01(float x)
{
    return std::min(1.0f, std::max(0.0f, x));
}
float smoothstep(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// 1 inside [a, b] with soft edges of width `soft`.
float band(float x, float a, float b, float soft)
{
    return smoothstep(a - soft, a + soft, x) * (1.0f - smoothstep(b - soft, b + soft, x));
}
float box(float x, float y, float x0, float y0, float x1, float y1, float soft)
{
    return band(x, x0, x1, soft) * band(y, y0, y1, soft);
}

// Value noise with smooth interpolation, and its fractal sum (0..1).
float hash(int x, int y, int seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float)(h & 0xffffff) / (float)0xffffff;
}
float noise(float x, float y, int seed)
{
    const int xi = (int)std::floor(x), yi = (int)std::floor(y);
    float fx = x - (float)xi, fy = y - (float)yi;
    fx = fx * fx * fx * (fx * (fx * 6.0f - 15.0f) + 10.0f);
    fy = fy * fy * fy * (fy * (fy * 6.0f - 15.0f) + 10.0f);
    const float a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
    const float c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
float fbm(float x, float y, int seed, int octaves = 5)
{
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o)
    {
        sum += amplitude * noise(x, y, seed + 17 * o);
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2.03f;
        y *= 2.01f;
    }
    return sum / norm;
}

// Runs body(first, last) over row blocks on all processors.
template <typename F>
void forRows(int height, F body)
{
    const int threads = (int)std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([=] { body(height * t / threads, height * (t + 1) / threads); });
    for (std::thread& th : pool)
        th.join();
}

template <typename F>
Radiance renderWith(int width, int height, F pixel)
{
    Radiance out;
    out.width = width;
    out.height = height;
    out.rgb.resize((size_t)width * height * 3);
    const float aspect = (float)width / (float)height;
    forRows(height, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            for (int x = 0; x < width; ++x)
            {
                // u across 0..aspect, v down 0..1, both at the pixel centre.
                const float v = ((float)y + 0.5f) / (float)height;
                const float u = ((float)x + 0.5f) / (float)height;
                Rgb c = pixel(u, v, aspect);
                // A lens's gentle fall-off towards the corners.
                const float dx = u / aspect - 0.5f, dy = v - 0.5f;
                c = c * (1.0f - 0.35f * (dx * dx + dy * dy));
                float* p = &out.rgb[((size_t)y * width + x) * 3];
                p[0] = std::max(0.0f, c.r);
                p[1] = std::max(0.0f, c.g);
                p[2] = std::max(0.0f, c.b);
            }
    });
    return out;
}

// A glow around a point light: a tight core and a wide halo.
float glow(float d, float core, float halo)
{
    return std::exp(-d / core) + 0.25f * std::exp(-d / halo);
}
}  // namespace

// ---------------------------------------------------------------------------
// A room lit only through its window: the back wall with the window on a
// bright summer day, a potted plant on the sill against the sky, a table in
// the shadow, and the window's light falling on the wooden floor.

Radiance RenderWindowRoom(int width, int height)
{
    return renderWith(width, height, [](float u, float v, float aspect) {
        const float cx = aspect * 0.5f;
        // Window in the back wall (in v units).
        const float wx0 = cx - 0.26f, wx1 = cx + 0.26f, wy0 = 0.14f, wy1 = 0.58f;
        const float floorLine = 0.74f;
        const Rgb sun = {1.0f, 0.93f, 0.82f};
        Rgb c;
        if (v < floorLine)
        {
            // Plaster: the window's light spills onto the wall around it.
            const float wcx = std::clamp(u, wx0, wx1), wcy = std::clamp(v, wy0, wy1);
            const float d = std::hypot(u - wcx, v - wcy);
            const float light = 0.035f + 0.55f * std::exp(-d / 0.12f) + 0.12f * std::exp(-d / 0.45f);
            const float plaster = 0.92f + 0.08f * fbm(u * 40.0f, v * 40.0f, 3);
            c = Rgb{0.62f, 0.55f, 0.46f} * (light * plaster);
            // The skirting board along the floor.
            c = mix(c, Rgb{0.45f, 0.42f, 0.38f} * (light * 0.8f), band(v, floorLine - 0.03f, floorLine, 0.002f));
        }
        else
        {
            // Wooden floor boards running towards the wall.
            const float depth = (v - floorLine) / (1.0f - floorLine);
            const float boardU = (u - cx) / (0.25f + depth) * 6.0f;
            const float seam = std::fabs(boardU - std::round(boardU));
            const float board = std::floor(boardU);
            const float grain = fbm(boardU * 0.6f + board * 3.1f, depth * 30.0f + board * 7.0f, 11, 4);
            Rgb wood = Rgb{0.45f, 0.28f, 0.15f} * (0.75f + 0.5f * grain) * (0.85f + 0.3f * hash((int)board, 1, 5));
            wood = mix(wood * 0.25f, wood, smoothstep(0.0f, 0.03f, seam));
            // Ambient light falls off towards the camera; the sun's patch is
            // the window projected down onto the floor, with the bars' shadows.
            const float ambient = 0.05f + 0.20f * std::exp(-depth / 0.35f);
            const float px0 = wx0 - 0.10f + depth * 0.05f, px1 = wx1 - 0.18f + depth * 0.25f;
            const float py0 = floorLine + 0.06f, py1 = 0.99f;
            float patch = box(u, v, px0, py0, px1, py1, 0.012f + 0.02f * depth);
            const float midU = 0.5f * (px0 + px1), midV = 0.5f * (py0 + py1);
            patch *= 1.0f - 0.9f * band(u, midU - 0.012f, midU + 0.012f, 0.008f);
            patch *= 1.0f - 0.9f * band(v, midV - 0.008f, midV + 0.008f, 0.006f);
            c = wood * (ambient + 2.6f * patch) * sun;
        }
        // The window: sky, a line of trees and a meadow outside.
        const float inside = box(u, v, wx0, wy0, wx1, wy1, 0.002f);
        if (inside > 0.0f)
        {
            const float t = (v - wy0) / (wy1 - wy0);
            Rgb sky = mix(Rgb{0.35f, 0.55f, 1.0f} * 7.0f, Rgb{0.80f, 0.88f, 1.0f} * 11.0f, t);
            const float cloud = smoothstep(0.55f, 0.75f, fbm(u * 5.0f, v * 9.0f, 21));
            sky = mix(sky, Rgb{1.0f, 0.98f, 0.95f} * 16.0f, cloud * (1.0f - t));
            const float treeLine = wy0 + (wy1 - wy0) * (0.62f + 0.12f * fbm(u * 14.0f, 0.5f, 31, 4));
            const float leaves = fbm(u * 60.0f, v * 60.0f, 41, 3);
            Rgb outside = sky;
            if (v > treeLine)
                outside = Rgb{0.16f, 0.30f, 0.10f} * (2.0f + 3.0f * leaves);
            const float meadowLine = wy0 + (wy1 - wy0) * 0.86f;
            if (v > meadowLine)
                outside = Rgb{0.35f, 0.55f, 0.18f} * (3.5f + 1.5f * fbm(u * 30.0f, v * 120.0f, 51, 3));
            // Frame and the cross of the window bars, lit only by the room.
            const float bar = std::max(band(u, cx - 0.009f, cx + 0.009f, 0.002f),
                                       band(v, wy0 + 0.40f * (wy1 - wy0) - 0.008f,
                                            wy0 + 0.40f * (wy1 - wy0) + 0.008f, 0.002f));
            const float frame = 1.0f - box(u, v, wx0 + 0.014f, wy0 + 0.014f, wx1 - 0.014f, wy1 - 0.014f, 0.002f);
            const float wood = std::max(bar, frame);
            outside = mix(outside, Rgb{0.85f, 0.83f, 0.80f} * 0.45f, wood);
            c = mix(c, outside, inside);
        }
        // The sill: a bright ledge under the window.
        c = mix(c, Rgb{0.9f, 0.88f, 0.84f} * 1.6f, box(u, v, wx0 - 0.03f, wy1, wx1 + 0.03f, wy1 + 0.018f, 0.002f));
        // A potted plant on the sill, dark against the bright window.
        {
            const float pu = wx0 + 0.12f, pv = wy1;
            const float pot = box(u, v, pu - 0.035f, pv - 0.07f, pu + 0.035f, pv, 0.002f) *
                              smoothstep(-0.002f, 0.002f, 0.035f - std::fabs(u - pu) - (pv - v) * 0.15f);
            c = mix(c, Rgb{0.55f, 0.25f, 0.15f} * (0.10f + 0.25f * smoothstep(pu - 0.03f, pu + 0.03f, u)), pot);
            float leaf = 0.0f;
            const float top = pv - 0.085f;
            for (int k = 0; k < 9; ++k)
            {
                // Leaves fanned out from the top of the stem, pointing outwards.
                const float a = -1.5f + 0.375f * (float)k + 0.15f * (hash(k, 9, 3) - 0.5f);
                const float sa = std::sin(a), ca = std::cos(a);
                const float reach = 0.045f + 0.012f * hash(k, 4, 3);
                const float du = u - (pu + sa * reach), dv = v - (top - ca * reach);
                const float along = (du * sa - dv * ca) / (reach * 0.95f);
                const float across = (du * ca + dv * sa) / 0.011f;
                leaf = std::max(leaf, smoothstep(1.05f, 0.85f, along * along + across * across));
            }
            const float stem = band(u, pu - 0.003f, pu + 0.003f, 0.001f) * band(v, top, pv - 0.06f, 0.002f);
            c = mix(c, Rgb{0.10f, 0.22f, 0.06f} * (0.35f + 0.3f * fbm(u * 80.0f, v * 80.0f, 61, 3)),
                    std::max(leaf, stem));
        }
        // A table in the shadow on the left, its top catching some light.
        {
            const float tx0 = 0.10f, tx1 = 0.42f, ty = 0.62f;
            const float top = box(u, v, tx0, ty, tx1, ty + 0.025f, 0.002f);
            const float legs = std::max(box(u, v, tx0 + 0.02f, ty, tx0 + 0.04f, 0.90f, 0.002f),
                                        box(u, v, tx1 - 0.04f, ty, tx1 - 0.02f, 0.86f, 0.002f));
            const Rgb walnut = Rgb{0.30f, 0.18f, 0.10f} * (0.8f + 0.4f * fbm(u * 50.0f, v * 4.0f, 71, 3));
            c = mix(c, walnut * 0.12f, legs);
            c = mix(c, walnut * (0.10f + 0.25f * smoothstep(tx0, tx1, u)), top);
            // A white cup on it.
            const float cup = box(u, v, 0.30f, ty - 0.045f, 0.335f, ty, 0.002f);
            c = mix(c, Rgb{0.9f, 0.9f, 0.88f} * (0.06f + 0.22f * smoothstep(0.30f, 0.335f, u)), cup);
        }
        return c;
    });
}

// ---------------------------------------------------------------------------
// The sun setting over a lake between hills: a sky from deep blue to
// glowing orange with lit clouds, hazy far hills, a dark near ridge with
// trees, the lake reflecting the sky, a meadow in the foreground.

namespace
{
Rgb sunsetSky(float u, float v, float aspect)
{
    const float horizon = 0.60f;
    const float su = aspect * 0.60f, sv = 0.545f;
    const float t = clamp01(v / horizon);
    Rgb sky = mix(Rgb{0.08f, 0.14f, 0.45f} * 1.2f, Rgb{0.62f, 0.36f, 0.42f} * 2.2f, smoothstep(0.0f, 0.75f, t));
    sky = mix(sky, Rgb{1.0f, 0.45f, 0.12f} * 6.5f, smoothstep(0.55f, 1.0f, t));
    const float d = std::hypot((u - su) * 0.9f, v - sv);
    sky = sky + Rgb{1.0f, 0.58f, 0.22f} * (22.0f * std::exp(-d / 0.05f) + 6.0f * std::exp(-d / 0.22f));
    // Clouds: stretched bands, lit from below near the sun.
    const float density = smoothstep(0.52f, 0.72f, fbm(u * 2.2f, v * 9.0f, 101)) * band(v, 0.08f, 0.50f, 0.08f);
    const float lit = 3.0f + 40.0f * std::exp(-d / 0.20f);
    const Rgb cloud = mix(Rgb{0.45f, 0.30f, 0.42f} * 1.4f, Rgb{1.0f, 0.48f, 0.25f} * lit,
                          smoothstep(0.3f, 0.9f, fbm(u * 6.0f, v * 24.0f, 111, 4)));
    sky = mix(sky, cloud, density);
    // The sun's disc, partly behind a thin cloud.
    const float disc = smoothstep(0.021f, 0.017f, d);
    sky = mix(sky, Rgb{1.0f, 0.86f, 0.62f} * 320.0f, disc * (1.0f - 0.6f * density));
    return sky;
}
}  // namespace

Radiance RenderSunset(int width, int height)
{
    return renderWith(width, height, [](float u, float v, float aspect) {
        const float horizon = 0.60f;
        const float su = aspect * 0.60f;
        const float farRidge = horizon - 0.035f - 0.05f * fbm(u * 2.5f, 3.0f, 121, 4);
        const float lakeEnd = 0.70f;
        const float nearRidge = 0.66f - 0.09f * fbm(u * 1.6f + 4.0f, 1.0f, 131, 4) + 0.06f * smoothstep(0.3f, 1.2f, u) +
                                0.08f * smoothstep(0.7f, 1.1f, u);
        Rgb c;
        if (v < farRidge)
            c = sunsetSky(u, v, aspect);
        else if (v < horizon)
        {
            // Far hills in the haze, brighter towards the sun.
            const float haze = std::exp(-std::fabs(u - su) / 0.35f);
            c = Rgb{0.40f, 0.28f, 0.36f} * (0.9f + 2.2f * haze) * (0.9f + 0.2f * fbm(u * 30.0f, v * 30.0f, 141, 3));
        }
        else if (v < lakeEnd)
        {
            // The lake mirrors the sky with ripples; the sun leaves a glitter path.
            const float ripple = 0.004f * (fbm(u * 8.0f, v * 160.0f, 151, 3) - 0.5f);
            const float mirrored = 2.0f * horizon - v + ripple * 3.0f;
            c = sunsetSky(u + ripple, std::max(0.0f, mirrored), aspect) * 0.55f;
            const float path = std::exp(-std::fabs(u - su) / (0.02f + 0.25f * (v - horizon)));
            const float glitter = smoothstep(0.62f, 0.80f, fbm(u * 50.0f, v * 300.0f, 161, 2));
            c = c + Rgb{1.0f, 0.75f, 0.45f} * (18.0f * path * glitter);
        }
        else
        {
            // The meadow in front, lit only by the sky behind it.
            const float depth = (v - lakeEnd) / (1.0f - lakeEnd);
            const float grass = fbm(u * 40.0f, v * 160.0f, 171, 4);
            c = Rgb{0.18f, 0.20f, 0.08f} * (0.10f + 0.10f * grass) * (1.0f - 0.4f * depth);
            c = c + Rgb{1.0f, 0.6f, 0.3f} * (0.12f * std::exp(-depth / 0.08f) * std::exp(-std::fabs(u - su) / 0.5f));
        }
        // The near ridge on the left: dark, with a rim of light and a few trees.
        if (v > nearRidge && v < lakeEnd + 0.02f)
        {
            const float ridge = smoothstep(0.0f, 0.004f, v - nearRidge);
            const float rim = std::exp(-(v - nearRidge) / 0.006f);
            const Rgb hill = Rgb{0.08f, 0.07f, 0.05f} * (0.25f + 0.15f * fbm(u * 60.0f, v * 60.0f, 181, 3)) +
                             Rgb{1.0f, 0.6f, 0.3f} * (1.5f * rim);
            c = mix(c, hill, ridge);
        }
        for (int k = 0; k < 6; ++k)
        {
            const float tu = 0.08f + 0.13f * (float)k + 0.03f * hash(k, 2, 7);
            if (tu > 0.90f)
                break;
            const float base = 0.66f - 0.09f * fbm(tu * 1.6f + 4.0f, 1.0f, 131, 4) + 0.06f * smoothstep(0.3f, 1.2f, tu) +
                               0.08f * smoothstep(0.7f, 1.1f, tu) + 0.004f;
            const float h = 0.06f + 0.05f * hash(k, 3, 7);
            const float crown = std::hypot((u - tu) / 0.022f, (v - (base - h)) / (h * 0.55f));
            const float rough = 0.85f + 0.3f * fbm(u * 90.0f, v * 90.0f, 191 + k, 3);
            const float tree = std::max(smoothstep(1.0f, 0.85f, crown / rough),
                                        box(u, v, tu - 0.002f, base - h * 0.5f, tu + 0.002f, base + 0.005f, 0.001f));
            c = mix(c, Rgb{0.05f, 0.05f, 0.04f} * 0.2f, tree);
        }
        return c;
    });
}

// ---------------------------------------------------------------------------
// A street at night: houses with lit windows on both sides, street lamps in
// a row towards the vanishing point with pools of light on the road, a shop
// window, a car's rear lights and a deep blue sky with the town's glow.

namespace
{
struct Lamp
{
    float u, v, size;
};
}  // namespace

Radiance RenderNightStreet(int width, int height)
{
    return renderWith(width, height, [](float u, float v, float aspect) {
        const float cx = aspect * 0.5f, horizon = 0.50f;
        const Rgb sodium = {1.0f, 0.72f, 0.38f};
        // Distance from the vanishing point decides what is where.
        const float du = u - cx, dv = v - horizon;
        // Road: the triangle below the horizon between the kerbs.
        const float kerb = std::fabs(du) / std::max(1e-3f, dv);
        Rgb c;
        // Sky and the houses' silhouettes.
        const float skyT = clamp01(v / horizon);
        c = mix(Rgb{0.010f, 0.016f, 0.045f}, Rgb{0.060f, 0.045f, 0.040f}, skyT * skyT);
        const float stars = smoothstep(0.985f, 1.0f, hash((int)(u * 900.0f), (int)(v * 900.0f), 201));
        c = c + Rgb{1.0f, 1.0f, 1.0f} * (0.3f * stars * (1.0f - skyT));

        // Houses: facades receding to the vanishing point on both sides.
        const float side = du < 0.0f ? -1.0f : 1.0f;
        const float facadeDepth = std::fabs(du);  // 0 at the vanishing point
        const float roof = horizon - facadeDepth * (0.75f + 0.25f * hash((int)(1.0f / (facadeDepth + 0.05f) * 1.5f),
                                                                           (int)side, 211));
        const float ground = horizon + facadeDepth * 0.55f;
        const bool facade = v > roof && v < ground && kerb > 1.5f;
        if (facade)
        {
            // Window grid in perspective: columns by 1 / depth, rows by height.
            const float z = 1.0f / std::max(0.02f, facadeDepth);
            const float col = z * 2.2f;
            const float row = (v - horizon) / std::max(0.02f, facadeDepth) * 3.0f;
            const int ci = (int)std::floor(col), ri = (int)std::floor(row);
            const float fx = col - (float)ci, fy = row - (float)ri;
            const float wall = 0.012f + 0.010f * fbm(u * 50.0f, v * 50.0f, 221, 3);
            c = Rgb{0.9f, 0.85f, 0.8f} * wall;
            const float win = band(fx, 0.25f, 0.75f, 0.03f) * band(fy, 0.2f, 0.7f, 0.03f);
            const float lit = hash(ci, ri + (side > 0 ? 100 : 0), 231);
            Rgb inside = Rgb{0.02f, 0.03f, 0.05f};
            if (lit > 0.55f)
                inside = mix(Rgb{1.0f, 0.72f, 0.42f}, Rgb{0.75f, 0.85f, 1.0f}, lit > 0.92f ? 1.0f : 0.0f) *
                         (1.2f + 2.5f * hash(ci, ri, 241)) * (0.85f + 0.3f * fy);
            c = mix(c, inside, win);
            // The shop window at street level on the right.
            if (side > 0.0f && row > 0.9f && col > 5.0f && col < 9.0f)
            {
                const float glowing = band(row, 1.0f, 1.6f, 0.03f) * band(col, 5.2f, 8.8f, 0.05f);
                const Rgb shop = Rgb{1.0f, 0.93f, 0.85f} * (5.0f + 3.0f * fbm(col * 2.0f, row * 4.0f, 251, 3));
                c = mix(c, shop, glowing);
            }
        }
        else if (v > horizon && kerb <= 1.5f)
        {
            // Asphalt with a dashed centre line and the pavements' edges.
            const float z = 1.0f / std::max(0.005f, dv);
            const float asphalt = 0.018f + 0.012f * fbm(du * z * 3.0f, z * 0.8f, 261, 4);
            c = Rgb{1.0f, 1.0f, 1.0f} * asphalt;
            const float dash = band(std::fabs(du) * z, 0.0f, 0.06f, 0.01f) * smoothstep(0.3f, 0.35f, std::fmod(z * 0.35f, 1.0f));
            c = mix(c, Rgb{0.55f, 0.55f, 0.5f} * 0.04f, dash);
            const float edge = band(kerb, 1.35f, 1.5f, 0.01f);
            c = mix(c, Rgb{0.5f, 0.5f, 0.5f} * 0.03f, edge);
        }
        else if (v > horizon)
        {
            // Pavements.
            c = Rgb{0.6f, 0.58f, 0.55f} * (0.03f + 0.01f * fbm(u * 80.0f, v * 80.0f, 271, 3));
        }

        // Street lamps along both kerbs: poles, heads with bright bulbs, halos
        // and pools of sodium light on the ground below.
        for (int k = 0; k < 5; ++k)
        {
            const float depth = 0.55f / (1.0f + 0.9f * (float)k);  // distance from the vanishing point
            for (float s : {-1.0f, 1.0f})
            {
                const float lu = cx + s * depth * 1.5f, groundV = horizon + depth * 1.0f;
                const float headV = horizon - depth * 0.85f;
                const float pole = box(u, v, lu - 0.004f * depth * 2.0f, headV, lu + 0.004f * depth * 2.0f, groundV, 0.001f);
                c = mix(c, Rgb{0.02f, 0.02f, 0.02f}, pole);
                const float arm = box(u, v, std::min(lu, lu - s * depth * 0.18f), headV - 0.004f * depth * 3.0f,
                                      std::max(lu, lu - s * depth * 0.18f), headV, 0.001f);
                c = mix(c, Rgb{0.02f, 0.02f, 0.02f}, arm);
                const float bu = lu - s * depth * 0.18f, bv = headV + 0.006f * depth * 3.0f;
                const float d = std::hypot(u - bu, v - bv) / (depth * 2.0f);
                c = c + sodium * (90.0f * smoothstep(0.012f, 0.006f, d) + 2.2f * glow(d, 0.02f, 0.09f));
                // The pool of light on the road below the bulb.
                if (v > horizon)
                {
                    const float pu = (u - bu) / (depth * 0.9f), pv = (v - groundV) / (depth * 0.22f);
                    c = c + sodium * (0.45f * std::exp(-(pu * pu + pv * pv) * 1.6f));
                }
            }
        }
        // A car ahead on the road: its body catches the lamps; two red lights.
        {
            const float carU = cx + 0.05f, carV = horizon + 0.09f, w = 0.11f, h = 0.055f;
            const float body = box(u, v, carU - w * 0.5f, carV - h, carU + w * 0.5f, carV, 0.002f) *
                               smoothstep(-0.002f, 0.002f, w * 0.5f - std::fabs(u - carU) - std::max(0.0f, carV - h * 0.45f - v) * 0.6f);
            c = mix(c, Rgb{0.20f, 0.22f, 0.28f} * (0.04f + 0.10f * smoothstep(carV - h, carV, v)), body);
            for (float s : {-1.0f, 1.0f})
            {
                const float d = std::hypot(u - (carU + s * w * 0.38f), (v - (carV - h * 0.35f)) * 1.8f);
                c = c + Rgb{1.0f, 0.08f, 0.04f} * (40.0f * smoothstep(0.008f, 0.005f, d) + 1.0f * glow(d, 0.012f, 0.05f));
            }
        }
        return c;
    });
}

const std::vector<Scene>& Scenes()
{
    static const std::vector<Scene> scenes = {
        {QStringLiteral("window"), RenderWindowRoom, {1.0 / 1000, 1.0 / 250, 1.0 / 60, 1.0 / 15, 1.0 / 4}, 1.0 / 60,
         QStringLiteral("pp_v2_402_architecture_interior.ini")},
        {QStringLiteral("sunset"), RenderSunset, {1.0 / 500, 1.0 / 125, 1.0 / 30}, 1.0 / 125,
         QStringLiteral("pp_v2_304_landscape_drama.ini")},
        {QStringLiteral("night"), RenderNightStreet, {1.0 / 250, 1.0 / 60, 1.0 / 15, 1.0 / 4}, 1.0 / 60,
         QStringLiteral("pp_v2_403_architecture_night.ini")},
    };
    return scenes;
}

std::vector<unsigned char> Shoot(const Radiance& scene, double seconds, double referenceSeconds, unsigned seed)
{
    // The sRGB encoding of the recorded signal 0..1, in 1/16384 steps.
    static const std::vector<float> encode = [] {
        std::vector<float> table(16385);
        for (size_t i = 0; i < table.size(); ++i)
        {
            const float x = (float)i / 16384.0f;
            table[i] = 255.0f * (x <= 0.0031308f ? 12.92f * x : 1.055f * std::pow(x, 1.0f / 2.4f) - 0.055f);
        }
        return table;
    }();
    // Radiance 1.0 at the reference exposure records at a quarter of the
    // sensor's range (a mid-tone two stops below clipping).
    const float gain = (float)(0.25 * seconds / referenceSeconds);
    std::vector<unsigned char> out(scene.rgb.size());
    const size_t row = (size_t)scene.width * 3;
    forRows(scene.height, [&](int first, int last) {
        // Each row has its own generator, so the picture does not depend
        // on the number of processors.
        for (int y = first; y < last; ++y)
        {
            std::minstd_rand random(seed * 7919u + (unsigned)y);
            std::normal_distribution<float> gauss(0.0f, 1.0f);
            std::uniform_real_distribution<float> dither(-0.5f, 0.5f);
            for (size_t i = (size_t)y * row; i < (size_t)(y + 1) * row; ++i)
            {
                float x = scene.rgb[i] * gain;
                // Shot noise grows with the signal, read noise is constant.
                x += gauss(random) * std::sqrt(x * 0.00012f + 0.0000004f);
                x = std::max(0.0f, x);
                // A soft shoulder from 85 % to the clipping point.
                if (x > 0.85f)
                    x = 0.85f + 0.15f * (1.0f - std::exp(-(x - 0.85f) / 0.15f));
                const float at = std::min(x, 1.0f) * 16384.0f;
                const int k = std::min((int)at, 16383);
                const float encoded = encode[(size_t)k] + (encode[(size_t)k + 1] - encode[(size_t)k]) * (at - (float)k);
                out[i] = (unsigned char)std::clamp((int)std::lround(encoded + dither(random)), 0, 255);
            }
        }
    });
    return out;
}

QString ExposureTimeText(double seconds)
{
    if (seconds < 0.5)
        return QStringLiteral("1/%1").arg(std::lround(1.0 / seconds));
    return QString::number(seconds);
}

QStringList ShootSeries(const Scene& scene, int width, int height, const QString& folder, QString* error)
{
    if (!QDir().mkpath(folder))
    {
        *error = QStringLiteral("cannot create ") + folder;
        return {};
    }
    const Radiance radiance = scene.render(width, height);
    QStringList files;
    for (size_t n = 0; n < scene.seconds.size(); ++n)
    {
        const std::vector<unsigned char> pixels =
            Shoot(radiance, scene.seconds[n], scene.referenceSeconds, (unsigned)(1000 + 31 * n + scene.name.size()));
        QImage picture(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            std::copy_n(&pixels[(size_t)y * width * 3], (size_t)width * 3, picture.scanLine(y));
        const QString path = QDir(folder).filePath(QStringLiteral("%1_%2.jpg").arg(scene.name).arg(n + 1));
        if (!picture.save(path, "JPG", 95))
        {
            *error = QStringLiteral("cannot write ") + path;
            return {};
        }
        try
        {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
            image->readMetadata();
            Exiv2::ExifData& exif = image->exifData();
            const double t = scene.seconds[n];
            if (t < 0.5)
                exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, (uint32_t)std::lround(1.0 / t));
            else
                exif["Exif.Photo.ExposureTime"] = Exiv2::URational((uint32_t)std::lround(t * 10.0), 10);
            exif["Exif.Photo.FNumber"] = Exiv2::URational(80, 10);
            exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(100);
            exif["Exif.Photo.FocalLength"] = Exiv2::URational(35, 1);
            exif["Exif.Image.Make"] = "HDR Tessaly";
            exif["Exif.Image.Model"] = "Example scene";
            const std::string when = QStringLiteral("2026:06:21 %1:00:%2")
                                         .arg(20 + (int)scene.name.size() % 3)
                                         .arg((int)n * 2, 2, 10, QLatin1Char('0'))
                                         .toStdString();
            exif["Exif.Image.DateTime"] = when;
            exif["Exif.Photo.DateTimeOriginal"] = when;
            image->writeMetadata();
        }
        catch (const Exiv2::Error& e)
        {
            *error = QStringLiteral("cannot write the EXIF tags of ") + path + QStringLiteral(": ") +
                     QString::fromStdString(e.what());
            return {};
        }
        files << path;
    }
    return files;
}
}  // namespace HDRExampleScenes
