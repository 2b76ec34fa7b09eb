/*
 * Paints the base textures from formulas and writes them as raw 16-bit RGB files beside a package
 * description. For each table entry, painterFor picks a function by the entry's stem that returns
 * a colour for one point; relief stems are wrapped by reliefOf, which turns heights into slopes.
 * Generate samples that function at the pixel centres, and WritePackage spreads the entries over
 * several threads. The randomness comes from a hash of coordinates and a seed taken from the
 * entry, so the painters keep no shared state and a repeated run gives the same picture.
 */
#include "tools/texturegen/basetextures.h"

#include "model/addons.h"

#include <QDir>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
using HDRTextureTable::SEntry;

constexpr float kPi = 3.14159265f;

// Channels are meant for 0..1, but sums may leave that range; toU16 clamps them at the end.
struct RGB
{
    float r, g, b;
};

inline RGB grey(float v)
{
    return {v, v, v};
}
// t = 0 gives a and t = 1 gives b. t is not clamped, so callers clamp it where it could run past
// the ends.
inline RGB mix(RGB a, RGB b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline RGB scale(RGB a, float s)
{
    return {a.r * s, a.g * s, a.b * s};
}
inline RGB add(RGB a, RGB b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline float clamp01(float v)
{
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
// Rises from 0 at e0 to 1 at e1 with level ends. The edges must differ, as their distance is the
// divisor. For smooth(0.55, 0.75, 0.6), t is 0.25 and the result 0.0625 * 2.5 = 0.156.
inline float smooth(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
const RGB kMagenta = {1.f, 0.f, 1.f};  // the key colour: transparent

// The products rely on unsigned arithmetic wrapping round, which is defined and equal everywhere.
// Changing a constant changes the pictures of every painter that uses noise.
inline uint32_t hash(uint32_t x, uint32_t y, uint32_t s)
{
    uint32_t h = x * 374761393u + y * 668265263u + s * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Keeps 24 bits, which a float holds exactly, so the largest value is 16777215 / 16777216 and 1 is
// never reached.
inline float rnd(uint32_t x, uint32_t y, uint32_t s)
{
    return (float)(hash(x, y, s) & 0xffffff) / 16777216.f;
}

// Value noise on a lattice of period px x py (tiles seamlessly over it).
float noise(float x, float y, int px, int py, uint32_t seed)
{
    // floor, not a plain cast, keeps negative coordinates continuous: -0.3 falls in cell -1 with
    // fraction 0.7.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = (int)fx, iy = (int)fy;
    const float tx = x - fx, ty = y - fy;
    // The eased fractions have no slope at the lattice points, which hides creases between cells.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, hence the second step: with px =
        // 12, -1 becomes 11, and column 12 becomes 0, which joins the two borders.
        const int wi = ((i % px) + px) % px, wj = ((j % py) + py) % py;
        return rnd((uint32_t)wi, (uint32_t)wj, seed);
    };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    // Bilinear blend in expanded form; at sx = sy = 1 the terms reduce to d.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Fractal noise 0..1 over the unit square (u, v in 0..1), seamless.
float fbm(float u, float v, int base, int octaves, uint32_t seed, float gain = 0.5f)
{
    float sum = 0, amp = 1, norm = 0;
    int period = base;
    for (int o = 0; o < octaves; ++o)
    {
        // Frequency and period double together, so each octave still repeats exactly at u = 1. The
        // seed offset gives each octave a lattice of its own.
        sum += amp * noise(u * period, v * period, period, period, seed + (uint32_t)o * 101u);
        norm += amp;
        amp *= gain;
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1: three octaves at gain 0.5 weigh 1 +
    // 0.5 + 0.25 = 1.75.
    return sum / norm;
}

// Distances to the nearest and second-nearest feature point of a seamless
// cell grid of n x n cells (in cell units).
void voronoi(float u, float v, int n, uint32_t seed, float* f1, float* f2)
{
    const float x = u * n, y = v * n;
    const int cx = (int)std::floor(x), cy = (int)std::floor(y);
    // Larger than any distance the search can meet, since the points of the 3 x 3 neighbouring
    // cells lie less than 3 cells away.
    float d1 = 9, d2 = 9;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            const int gx = cx + i, gy = cy + j;
            // Only the random offset uses the wrapped cell; the position keeps the unwrapped one.
            // With n = 5, cell 5 borrows the point of cell 0 but places it beyond the right
            // border, which makes the pattern seamless.
            const uint32_t wx = (uint32_t)(((gx % n) + n) % n), wy = (uint32_t)(((gy % n) + n) % n);
            const float px = gx + rnd(wx, wy, seed), py = gy + rnd(wx, wy, seed + 7);
            const float d = std::hypot(px - x, py - y);
            if (d < d1)
            {
                // The old nearest point becomes the second nearest, so it has to be moved before
                // it is overwritten.
                d2 = d1;
                d1 = d;
            }
            else if (d < d2)
                d2 = d;
        }
    *f1 = d1;
    *f2 = d2;
}

// A regular polygon (k corners, rotated) or a circle (k < 3): 1 inside.
float shape(float x, float y, int k, float rot, float radius, float soft)
{
    float r = std::hypot(x, y);
    if (k >= 3)
    {
        const float a = std::atan2(y, x) + rot;
        const float seg = 2 * kPi / (float)k;
        // Folds the angle into one segment, -seg/2..seg/2 about the middle of a side; the doubled
        // fmod copes with negative angles.
        const float m = std::fmod(std::fmod(a, seg) + seg, seg) - seg / 2;
        // Stretches the distance so that a straight side has one constant value. The radius is
        // that of the corners: a square of radius 0.42 has its sides at 0.42 * cos(45 degrees) =
        // 0.297.
        r = r * std::cos(m) / std::cos(seg / 2);
    }
    // soft has to be above 0, as smooth would otherwise divide by zero.
    return 1.f - smooth(radius - soft, radius + soft, r);
}

float star(float x, float y, int points, float radius, float soft)
{
    const float a = std::atan2(y, x);
    // The outline swings between the full radius at the tips and a tenth of it (0.55 - 0.45)
    // between them.
    const float rr = radius * (0.55f + 0.45f * std::cos(points * a));
    return 1.f - smooth(rr - soft, rr + soft, std::hypot(x, y));
}

float heart(float x, float y, float size)
{
    x /= size;
    // Picture rows run downwards, so y is turned over to keep the heart upright; 0.25 moves it
    // towards the middle.
    y = -y / size + 0.25f;
    const float a = x * x + y * y - 0.35f;
    // The sign of the implicit heart curve tells inside from outside, so this edge is hard, unlike
    // those of shape and star.
    return a * a * a - x * x * y * y * y < 0 ? 1.f : 0.f;
}

// Fully saturated colour wheel: 0 is red, 1/3 green, 2/3 blue. Whole turns are dropped, so callers
// may pass any multiple of an index.
RGB hue(float h)
{
    h = h - std::floor(h);
    const float r = clamp01(std::fabs(h * 6 - 3) - 1), g = clamp01(2 - std::fabs(h * 6 - 2)),
                b = clamp01(2 - std::fabs(h * 6 - 4));
    return {r, g, b};
}

using Painter = std::function<RGB(float u, float v, int x, int y)>;

// The painter of a file: u, v run 0..1 over the picture, x, y are pixels.
Painter painterFor(const SEntry& e)
{
    const int n = e.indexInRow;
    // Depends only on the table entry, so renumbering a slot or row gives its picture another
    // pattern.
    const uint32_t seed = (uint32_t)(e.slot * 7919 + n * 104729 + (int)e.family * 31);
    const float w = (float)e.width, h = (float)e.height;
    // The lambdas below capture by value, so they hold their own copies of the stem and the entry,
    // and a painter may outlive e. Stems are compared with regard to case.
    const QString& s = e.stem;

    if (s == QLatin1String("structure"))  // structured glass: smooth bumps, seamless
        return [=](float u, float v, int, int) {
            return grey(0.25f + 0.6f * fbm(u, v, 12, 4, seed, 0.45f));
        };
    if (s == QLatin1String("cubes"))  // eight cube sprites in bands of 64 rows
        return [=](float, float, int x, int y) -> RGB {
            const int size = y / 64 + 1;
            // The side of the cube grows by 16 pixels per band: 16 in the first, 64 in the fourth.
            const float c = 2.f * (float)std::min(64, 8 * size), yy = (float)(y % 64);
            const float xx = (float)x;
            if (xx >= c || yy >= c || xx >= 64)
                return grey(0);
            const float t = std::min({xx, yy, c - 1 - xx, c - 1 - yy}) / c;
            float shade = 43690.f / 65535.f;
            // Within the outer 12 percent the left and top borders are lit (0.9) and the right and
            // bottom ones shaded (0.4). The two comparisons ask which border is nearest.
            if (t < 0.12f)
                shade = (xx < yy && xx < c - 1 - yy) || (yy < xx && yy < c - 1 - xx) ? 0.9f : 0.4f;
            return grey(std::max(shade, 1.f / 65535.f));
        };
    if (s == QLatin1String("Fabric") || s == QLatin1String("linen"))  // woven threads
        return [=](float u, float v, int, int) {
            const float k = (s == QLatin1String("linen") ? 96.f : 48.f) + 16.f * n;
            const float wu = std::sin(u * k * kPi), wv = std::sin(v * k * kPi);
            // Equal parity of the two thread numbers makes a chequerboard that decides which
            // thread lies on top: at u * k = 2.5 and v * k = 4.5 both are even and wv shows.
            const bool over = (int)(u * k) % 2 == (int)(v * k) % 2;
            const float thread = over ? std::fabs(wv) : std::fabs(wu);
            const float irr = fbm(u, v, 8, 3, seed);
            return grey(0.35f + 0.4f * thread + 0.25f * (irr - 0.5f));
        };
    if (s == QLatin1String("crack"))  // cracked surface: cell borders
        return [=](float u, float v, int, int) {
            float f1, f2;
            // Shifting u by noise bends the otherwise straight cell borders.
            voronoi(u + 0.04f * fbm(u, v, 6, 3, seed), v, 5 + n, seed, &f1, &f2);
            // f2 - f1 is 0 exactly on a border between two cells, so it serves as the distance
            // from the crack; a higher index widens it.
            const float edge = smooth(0.0f, 0.06f + 0.01f * n, f2 - f1);
            return grey((0.55f + 0.25f * fbm(u, v, 16, 4, seed + 1)) * (0.15f + 0.85f * edge));
        };
    if (s == QLatin1String("paper"))  // paper: fibres; the an_ row aged with stains
        return [=](float u, float v, int, int) {
            const float fibre = fbm(u * 1.f, v, 64, 3, seed, 0.6f);
            float g = 0.78f + 0.12f * (fibre - 0.5f) + 0.05f * (fbm(u, v, 4, 3, seed + 3) - 0.5f);
            if (e.family == HDRTextureTable::FAMILY_AN)
                g -= 0.25f * smooth(0.55f, 0.75f, fbm(u, v, 3, 4, seed + 9));
            return grey(g);
        };
    if (s == QLatin1String("metal"))  // brushed metal with scratches
        return [=](float u, float v, int, int) {
            // The lattice is 64 times finer vertically than horizontally, which draws the noise
            // out into horizontal streaks. The periods equal the factors, so the streaks tile.
            const float streak = noise(u * 4, v * 256, 4, 256, seed);
            const float fine = noise(u * 16, v * 512, 16, 512, seed + 1);
            // Only the crests of a slanting sine pass the threshold, leaving thin parallel lines.
            const float scratch = std::fabs(std::sin((u * 3 + v * 17) * kPi * (3 + n))) > 0.995f ? 0.15f : 0.f;
            return grey(0.45f + 0.25f * streak + 0.1f * fine + scratch);
        };
    if (s == QLatin1String("puzzle"))  // jigsaw pieces: outlines with knobs, bevelled
        return [=](float, float, int x, int y) {
            // gap is half the opening the knob's circle cuts into the edge: sqrt(18 * 18 - 14 *
            // 14) = 11.3. Change radius or off and gap must follow, or line and arc no longer
            // meet.
            const float cell = 128.f, off = 14.f, radius = 18.f, gap = 11.3f;
            const int cx = (int)((float)x / cell), cy = (int)((float)y / cell);
            const float fx = (float)x - cx * cell, fy = (float)y - cy * cell;
            auto out = [&](int i, int j, uint32_t k) { return rnd((uint32_t)i, (uint32_t)j, seed + k) < 0.5f; };
            // The four edges of this piece: position along the normal, the
            // coordinate along the edge, and on which side its knob bulges.
            struct Edge
            {
                float across, along;
                bool knobOutside;  // away from this piece
            };
            // Neighbours ask for the same random value of their common edge, one of them negated,
            // so a knob of one piece is a hollow of the other. across is positive inside this
            // piece.
            const Edge edges[4] = {{cell - fx, fy, out(cx, cy, 0)},
                                   {fx, fy, !out(cx - 1, cy, 0)},
                                   {cell - fy, fx, out(cx, cy, 1)},
                                   {fy, fx, !out(cx, cy - 1, 1)}};
            float d = 1e9f;
            for (const Edge& e : edges)
            {
                const float t = e.along - cell / 2;
                // The straight outline is left out where the knob opens.
                if (std::fabs(t) > gap)
                    d = std::min(d, std::fabs(e.across));
                // knob centre beyond (outside) or inside the edge
                const float centre = e.knobOutside ? -off : off;
                // Only the arc on the bulging side counts. A knob leaving this piece lies in the
                // neighbour's pixels and is drawn there, as that piece sees the same edge with its
                // knob inside.
                const bool farSide = e.knobOutside ? e.across < 0 : e.across > 0;
                const float ring = std::fabs(std::hypot(e.across - centre, t) - radius);
                if (farSide)
                    d = std::min(d, ring);
            }
            // Black on the outline, full tone from 2.5 pixels away; the second smooth below adds
            // the bevel over 2 to 10 pixels.
            const float line = smooth(0.5f, 2.5f, d);
            const float tone = 0.55f + 0.2f * noise(x / 64.f, y / 64.f, 1000, 1000, seed);
            return grey(0.1f + line * (tone + 0.25f * smooth(2.f, 10.f, d)));
        };
    if (s == QLatin1String("bubble"))  // soap bubble: rim and highlight
        return [=](float u, float v, int, int) {
            const float x = u * 2 - 1, y = v * 2 - 1, r = std::hypot(x, y);
            if (r > 0.96f)
                return grey(0);
            // The high power confines the brightness to the rim: at n = 0, half way out gives 0.5
            // to the power 6, about 0.016. A higher index thins the rim.
            const float rim = std::pow(r / 0.96f, 6.f + n);
            const float spot = std::exp(-(std::pow(x + 0.35f, 2.f) + std::pow(y + 0.4f, 2.f)) * 40.f);
            return grey(clamp01(0.08f + 0.8f * rim + 0.9f * spot));
        };
    if (s == QLatin1String("wave"))  // ripples from a few centres
        return [=](float u, float v, int, int) {
            float sum = 0;
            for (int k = 0; k < 3 + n; ++k)
            {
                const float cx = rnd(k, 1, seed), cy = rnd(k, 2, seed);
                sum += std::sin(std::hypot(u - cx, v - cy) * (60.f + 20.f * k));
            }
            // 3 + n sines sum to at most 3 + n in size, so the division keeps the result in 0..1.
            return grey(0.5f + 0.5f * sum / (3.f + n));
        };
    if (s == QLatin1String("pbrush"))  // brush dabs: bristle strokes
        return [=](float u, float v, int, int) {
            const float a = n * 0.39f;
            const float x = (u - 0.5f) * std::cos(a) + (v - 0.5f) * std::sin(a);
            const float y = -(u - 0.5f) * std::sin(a) + (v - 0.5f) * std::cos(a);
            // The dab is an ellipse whose half height takes four steps, from 0.12 to 0.32; n also
            // turns it by 0.39 radians per index.
            const float ex = 0.42f, ey = 0.12f + 0.2f * (float)(n % 4) / 3.f;
            const float body = 1.f - smooth(0.8f, 1.f, std::hypot(x / ex, y / ey));
            // Noise 15 times finer across the stroke than along it reads as bristles.
            const float bristle = 0.6f + 0.4f * noise(x * 4, y * 60, 1000, 1000, seed);
            return grey(body * bristle);
        };
    if (s == QLatin1String("chalk"))  // chalk grain: rough, high contrast
        return [=](float u, float v, int, int) {
            const float g = 0.6f * fbm(u, v, 32, 4, seed, 0.5f) + 0.4f * fbm(u, v, 128, 2, seed + 1);
            // The lower threshold climbs with the index and darkens more of the grain; it stays
            // below the upper one up to n = 9.
            const float grain = smooth(0.3f + 0.04f * n, 0.7f, g);
            return grey(0.2f + 0.75f * grain);
        };
    if (s == QLatin1String("theme"))  // 6 x 6 small pictures of a theme
        return [=](float, float, int x, int y) {
            // The picture must be at least 6 pixels each way, or the cell size becomes 0 and the
            // divisions below fail.
            const int cw = e.width / 6, ch = e.height / 6;
            const int cx = x / cw, cy = y / ch;
            const float lu = (float)(x % cw) / cw, lv = (float)(y % ch) / ch;
            const float baseHue = 0.15f * n + 0.13f * (cx + 6 * cy) * 0.2f;
            RGB c = mix(hue(baseHue), hue(baseHue + 0.5f), lv);
            // The corner count runs from 2 to 6, and shape draws 2 as a circle.
            const float disk = shape(lu - 0.5f, lv - 0.5f, (cx + cy) % 5 + 2, 0.3f * cy, 0.25f, 0.02f);
            c = mix(c, grey(0.2f + 0.15f * (cx % 5)), disk);
            return scale(c, 0.6f + 0.4f * rnd((uint32_t)cx, (uint32_t)cy, seed));
        };
    if (s == QLatin1String("flag"))  // flags: stripes, crosses, discs
        return [=](float u, float v, int, int) {
            const RGB a = hue(rnd(n, 1, seed)), b = grey(0.95f), c = hue(rnd(n, 2, seed));
            RGB col;
            switch (n % 5)
            {
            case 0: col = u < 1.f / 3 ? a : (u < 2.f / 3 ? b : c); break;
            case 1: col = v < 1.f / 3 ? a : (v < 2.f / 3 ? b : c); break;
            case 2: col = (std::fabs(u - 0.36f) < 0.06f || std::fabs(v - 0.5f) < 0.08f) ? b : a; break;
            case 3: col = std::fabs((u - 0.5f) * 0.75f - (v - 0.5f)) < 0.1f ? b : (u + v < 1 ? a : c); break;
            // The factor 1.333 makes the disc round on a picture of 4:3.
            default: col = std::hypot((u - 0.5f) * 1.333f, v - 0.5f) < 0.22f ? c : a; break;
            }
            // cloth: a gentle wave of light
            return scale(col, 0.8f + 0.2f * std::sin(u * 9 + v * 3));
        };
    if (s == QLatin1String("motiv") || s == QLatin1String("hwmotiv"))  // motifs on the magenta key
        return [=](float u, float v, int, int) -> RGB {
            // Scaling by the aspect ratio keeps the motif from being stretched on a picture that
            // is not square.
            const float ax = (u - 0.5f) * w / h, ay = v - 0.5f;
            const bool hand = s == QLatin1String("hwmotiv");
            const float wob = hand ? 0.02f * (noise(u * 10, v * 10, 1000, 1000, seed) - 0.5f) : 0.f;
            float in;
            switch (n % 4)
            {
            case 0: in = heart(ax + wob, ay, 0.45f); break;
            case 1: in = star(ax + wob, ay, 5, 0.38f, 0.004f); break;
            // A ring: the outer disc multiplied by the inverse of the inner one.
            case 2: in = shape(ax + wob, ay, 0, 0, 0.35f, 0.003f) * (1 - shape(ax, ay, 0, 0, 0.2f, 0.003f)); break;
            default: in = shape(ax + wob, ay, 3 + n % 5, 0.2f * n, 0.33f, 0.003f); break;
            }
            // A hard cut instead of a blend, so no edge pixel takes on a mixture with the key
            // colour.
            if (in < 0.5f)
                return kMagenta;
            const RGB col = hue(rnd(n, 3, seed));
            return hand ? mix(grey(0.1f), col, 0.3f) : mix(col, grey(1), 0.3f * ay + 0.15f);
        };
    if (s == QLatin1String("lierr"))  // light leaks: warm flares from an edge
        return [=](float u, float v, int, int) {
            const float ang = rnd(n, 1, seed) * 2 * kPi;
            // The flare's centre lies 0.7 from the middle: at 0 degrees that is u = 1.2, beyond
            // the side, at 45 degrees 0.995, just inside the corner.
            const float ex = 0.5f + 0.7f * std::cos(ang), ey = 0.5f + 0.7f * std::sin(ang);
            const float d = std::hypot(u - ex, v - ey);
            const float flare = std::exp(-d * d * (4.f + 2.f * rnd(n, 2, seed)));
            const float streak = 0.7f + 0.3f * fbm(u, v, 3, 3, seed);
            const RGB warm = mix(RGB{1.f, 0.35f, 0.05f}, RGB{1.f, 0.85f, 0.4f}, flare);
            return scale(warm, clamp01(flare * streak * 1.3f));
        };
    if (s == QLatin1String("stone"))  // stone: cells and grain
        return [=](float u, float v, int, int) {
            float f1, f2;
            voronoi(u, v, 3 + n % 6, seed, &f1, &f2);
            const float joint = smooth(0.0f, 0.05f, f2 - f1);
            const float grain = fbm(u, v, 16, 5, seed + 5);
            // The speckle is chosen by f1 in thousandths of a cell, so it changes with the
            // distance from the feature point.
            return grey((0.3f + 0.45f * grain + 0.1f * rnd((uint32_t)(f1 * 1000), 0, seed)) * (0.3f + 0.7f * joint));
        };
    if (s == QLatin1String("Staub"))  // dust sprites: 4 x 4 sprites of 128 on white
        return [=](float, float, int x, int y) {
            // Numbered row by row: pixel (200, 300) is in row 2, column 1, so sprite 9.
            const int sprite = (y / 128) * 4 + x / 128;
            const float lx = (float)(x % 128) - 64, ly = (float)(y % 128) - 64;
            float dark = 0;
            if (sprite % 3 == 2)  // a hair: a thin curve
            {
                const float c = std::sin(lx * 0.05f + sprite) * 20.f;
                dark = 1.f - smooth(0.5f, 1.8f, std::fabs(ly - c)) ;
                // Fades the hair out by 58 pixels from the centre, before the tile ends at 64.
                dark *= 1.f - smooth(50.f, 58.f, std::fabs(lx));
            }
            else  // a speck of irregular outline
            {
                // Specks have sprite % 6 of 0, 1, 3 or 4, so the radius stays within 8 + 16 + 6 =
                // 30 and clear of the neighbouring tiles.
                const float r = 8.f + 4.f * (sprite % 6) + 6.f * noise(std::atan2(ly, lx) * 1.5f + 5, 0.5f, 1000, 1, seed + sprite);
                dark = 1.f - smooth(r - 1.5f, r + 1.5f, std::hypot(lx, ly));
            }
            const float g = 1.f - 0.9f * dark * (0.7f + 0.3f * rnd((uint32_t)x, (uint32_t)y, seed));
            return grey(g);
        };
    if (s == QLatin1String("Bokeh") || s == QLatin1String("bokeh"))  // aperture shapes
        return [=](float u, float v, int, int) {
            const float x = u - 0.5f, y = v - 0.5f;
            float in;
            // Eight shapes in turn: 0 is a circle, 1 to 5 are polygons of 5 to 9 corners, 6 is a
            // heart and 7 a star.
            if (n % 8 == 6)
                in = heart(x, y, 0.45f);
            else if (n % 8 == 7)
                in = star(x, y, 5, 0.45f, 0.02f);
            else
                in = shape(x, y, n % 8 == 0 ? 0 : 4 + n % 8, 0.1f * n, 0.42f, 0.02f);
            return grey(in * (0.8f + 0.2f * std::hypot(x, y) * 2.f));
        };
    if (s == QLatin1String("light"))  // light structures: coloured rays and glows
        return [=](float u, float v, int, int) {
            const float x = u - 0.5f, y = v - 0.5f;
            const float a = std::atan2(y, x), r = std::hypot(x, y);
            // The factor of the angle is a whole number, so the rays join without a seam where
            // atan2 jumps from pi to -pi.
            const float rays = std::pow(0.5f + 0.5f * std::sin(a * (6 + n % 7) + n), 4.f);
            const float glow = std::exp(-r * r * 10.f);
            return scale(hue(0.08f * n), clamp01(glow + 0.5f * rays * (1 - r * 1.4f)));
        };
    if (s == QLatin1String("tone"))  // toning: smooth two-colour gradients
        return [=](float u, float v, int, int) {
            return mix(hue(n / 32.f), mix(hue(n / 32.f + 0.1f), grey(0.9f), 0.5f), clamp01((u + v) * 0.5f));
        };
    if (s == QLatin1String("vignette"))  // vignette masks: bright centre, dark edge
        return [=](float u, float v, int, int) {
            const float ex = 1.f + 0.5f * (n % 3), ey = 1.f + 0.5f * ((n / 3) % 3);
            // The exponent sets the form: 2 gives an ellipse, 5 almost a rectangle. The final root
            // turns the sum back into a distance.
            const float d = std::pow(std::pow(std::fabs(u - 0.5f) * 2 * ex / 1.5f, 2.f + n % 4) +
                                         std::pow(std::fabs(v - 0.5f) * 2 * ey / 1.5f, 2.f + n % 4),
                                     1.f / (2.f + n % 4));
            return grey(1.f - smooth(0.5f - 0.02f * (n % 7), 1.0f, d));
        };
    if (s == QLatin1String("double"))  // second pictures: sky, hills and trees
        return [=](float u, float v, int, int) {
            const RGB sky = mix(RGB{0.35f, 0.55f, 0.9f}, RGB{0.95f, 0.8f, 0.6f}, v * (0.5f + 0.04f * n));
            // The fixed second coordinate makes the noise a function of u alone, that is a
            // skyline.
            const float ridge = 0.55f + 0.15f * fbm(u, 0.3f, 3, 4, seed) - 0.05f * n / 12.f;
            const float ridge2 = 0.7f + 0.1f * fbm(u, 0.7f, 5, 4, seed + 1);
            RGB c = sky;
            // Painted from back to front: the far hills, then the near ones over them; the clouds
            // below are limited to the sky.
            if (v > ridge)
                c = mix(RGB{0.3f, 0.35f, 0.45f}, RGB{0.2f, 0.3f, 0.25f}, clamp01((v - ridge) * 4));
            if (v > ridge2)
                c = scale(RGB{0.15f, 0.35f, 0.12f}, 0.6f + 0.4f * fbm(u, v, 32, 3, seed + 2));
            const float cloud = smooth(0.55f, 0.75f, fbm(u, v * 2, 4, 5, seed + 3));
            if (v < ridge)
                c = mix(c, grey(0.97f), cloud * 0.8f);
            return c;
        };
    if (s == QLatin1String("frame"))  // film frames around a white inside (multiplied into the image)
        return [=](float u, float v, int, int) -> RGB {
            const float b = 0.06f + 0.01f * (n % 5);
            const float d = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            if (n % 3 == 1)  // rounded inside
            {
                // Distance beyond an inner rectangle that is smaller by the corner radius 0.1;
                // less than 0.1 from it is the rounded opening. With b = 0.06 that rectangle
                // reaches 0.34 from the middle.
                const float cx = std::max(std::fabs(u - 0.5f) - (0.5f - b - 0.1f), 0.f);
                const float cy = std::max(std::fabs(v - 0.5f) - (0.5f - b - 0.1f), 0.f);
                if (std::hypot(cx, cy) < 0.1f)
                    return grey(1.f);
            }
            else if (d > b)
                return grey(1.f);
            const RGB wood = mix(RGB{0.35f, 0.2f, 0.1f}, RGB{0.6f, 0.4f, 0.2f},
                                 noise(u * 4, v * 80 + u * 80, 1000, 1000, seed));
            const RGB col = n % 2 ? wood : mix(hue(n / 30.f), grey(0.9f), 0.6f);
            // Brightest in the middle of the border, where d / b is 0.5, and down to 0.7 at both
            // its edges.
            const float bevel = 0.7f + 0.3f * std::sin(clamp01(d / b) * kPi);
            return scale(col, bevel);
        };
    if (s == QLatin1String("obscura"))  // pinhole picture edges: dark, soft, uneven
        return [=](float u, float v, int, int) {
            const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
            const float edge = 0.75f + 0.08f * n + 0.1f * (fbm(u, v, 8, 3, seed) - 0.5f);
            return grey(1.f - smooth(edge - 0.35f, edge, r));
        };
    // Flakes by size class, modulation tiles at the right. The snow draws a
    // flake of tile row k only within 3k..63-3k of its tile, so row 1 holds
    // the largest flakes and row 9 the smallest (radius below 32 - 3k).
    if (s == QLatin1String("snow"))
        return [=](float, float, int x, int y) {
            const int tx = x / 64, ty = y / 64;
            // The centre of a 64 pixel tile lies between pixels 31 and 32, hence 31.5.
            const float lx = (float)(x % 64) - 31.5f, ly = (float)(y % 64) - 31.5f;
            if (x >= 512)
                return grey(noise(lx / 8 + 4, ly / 8 + 4 * ty, 1000, 1000, seed + ty));
            if (ty == 0)
                return grey(0);
            // Row 1 gives 29 * 0.6 to 29 * 0.9, that is 17.4 to 26.1, which keeps the flake inside
            // the limit of 29.
            const float size = (32.f - 3.f * ty) * (0.6f + 0.3f * rnd(tx, ty, seed));
            const float a = std::atan2(ly, lx), r = std::hypot(lx, ly);
            // The size of cos(3a) peaks six times round the circle, giving six arms; the power
            // narrows them.
            const float arms = std::pow(std::fabs(std::cos(3 * a)), 8.f);
            const float body = 1.f - smooth(size * (0.45f + 0.55f * arms) - 1, size * (0.45f + 0.55f * arms) + 1, r);
            return grey(body);
        };
    if (s == QLatin1String("moon"))  // the moon: maria and craters
        return [=](float u, float v, int, int) {
            const float x = u * 2 - 1, y = v * 2 - 1, r = std::hypot(x, y);
            if (r > 0.98f)
                return grey(0);
            float g = 0.7f - 0.25f * smooth(0.45f, 0.6f, fbm(u, v, 3, 4, seed));
            float f1, f2;
            voronoi(u, v, 14, seed + 4, &f1, &f2);
            // The product of a falling and a rising step darkens a ring about each feature point,
            // strongest at f1 = 0.15, and leaves the crater floor below 0.08 unchanged.
            g -= 0.12f * (1 - smooth(0.15f, 0.3f, f1)) * (smooth(0.08f, 0.15f, f1));
            g += 0.06f * (fbm(u, v, 32, 3, seed + 5) - 0.5f);
            return grey(g * (1 - 0.3f * r * r));
        };
    if (s == QLatin1String("fog"))  // drifting fog, seamless
        return [=](float u, float v, int, int) {
            return grey(smooth(0.3f, 0.8f, fbm(u, v, 3 + n % 3, 5, seed, 0.55f)));
        };
    if (s == QLatin1String("glow"))  // radial glows with a coloured halo
        return [=](float u, float v, int, int) {
            const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
            const float core = std::exp(-r * r * 30.f), halo = std::exp(-r * r * (3.f + n % 4));
            // The sum can pass 1 near the centre, where toU16 cuts it to white.
            return add(scale(grey(1), core), scale(hue(0.07f * n), halo * 0.8f));
        };
    if (s == QLatin1String("border"))  // light borders: glowing frame edge
        return [=](float u, float v, int, int) {
            const float d = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            const float glow = std::exp(-d * (12.f + 2.f * n)) * (0.7f + 0.3f * fbm(u, v, 4, 3, seed));
            return scale(mix(RGB{1.f, 0.6f, 0.2f}, hue(0.1f * n), 0.5f), clamp01(glow * 1.2f));
        };
    if (s == QLatin1String("firework"))  // bursts of sparks on black
        return [=](float u, float v, int, int) {
            const float x = u - 0.5f, y = v - 0.5f, r = std::hypot(x, y);
            const float a = std::atan2(y, x);
            const int rays = 24 + 4 * (n % 6);
            // Gives as many peaks round the circle as rays says; the power 40 leaves thin lines.
            const float ray = std::pow(std::fabs(std::cos(a * rays * 0.5f)), 40.f);
            // The angle becomes a sector number, so the length is constant within a sector and
            // varies from 0.336 to 0.42 between them.
            const float len = 0.42f * (0.8f + 0.2f * rnd((uint32_t)((a + kPi) * rays / (2 * kPi)), 0, seed));
            const float spark = ray * smooth(0.02f, 0.1f, r) * (1 - smooth(len - 0.05f, len, r));
            const float dots = rnd((uint32_t)(u * 512), (uint32_t)(v * 512), seed) > 0.997f ? (1 - r * 2) : 0.f;
            return scale(hue(0.13f * n), clamp01(spark * 1.5f + dots + std::exp(-r * r * 400.f)));
        };
    if (s == QLatin1String("spot"))  // spotlights: soft ellipses
        return [=](float u, float v, int, int) {
            const float ex = 1.f + 0.3f * (n % 3), ey = 1.f + 0.4f * ((n + 1) % 2);
            const float r = std::hypot((u - 0.5f) * 2 * ex, (v - 0.5f) * 2 * ey);
            return scale(mix(grey(1), RGB{1.f, 0.9f, 0.7f}, 0.5f), 1.f - smooth(0.3f, 0.95f, r));
        };
    // A stem without a branch above gets plain clouds and no error, so a misspelt or new stem
    // shows only in the picture.
    return [=](float u, float v, int, int) { return grey(fbm(u, v, 8, 4, seed)); };
}

quint16 toU16(float v)
{
    // Clamped before the cast, since a value above 65535 would not fit. 0.5 gives 32767.5, rounded
    // to 32768.
    return (quint16)std::lround(clamp01(v) * 65535.f);
}
}  // namespace

// The relief families (waves, metals, puzzles, paper) are read by their
// operators as slopes: red and blue the horizontal and vertical slope about
// the middle grey, green the height. Their painters give a height; this
// turns it into that map, gently enough that the surface keeps its shape.
static Painter reliefOf(const SEntry& e, Painter height)
{
    const float du = 1.0f / (float)e.width, dv = 1.0f / (float)e.height;
    // Calls the height painter three times per pixel. At the last column and row it is asked for a
    // point just beyond the picture, so a relief painter must accept u, v above 1 and x, y equal
    // to the size.
    return [=](float u, float v, int x, int y) {
        const float h = height(u, v, x, y).g;
        const float sx = height(u + du, v, x + 1, y).g - h;
        const float sy = height(u, v + dv, x, y + 1).g - h;
        // A flat surface gives 0.5 in red and blue. A height step of 0.1 to the next pixel gives
        // 0.7, and steps beyond 0.25 either way are clipped by toU16.
        return RGB{0.5f + 2.0f * sx, h, 0.5f + 2.0f * sy};
    };
}

// A stem listed here must have a painter that returns grey, as reliefOf reads only the green
// channel.
static bool isRelief(const SEntry& e)
{
    return e.stem == QLatin1String("wave") || e.stem == QLatin1String("metal") ||
           e.stem == QLatin1String("puzzle") || e.stem == QLatin1String("paper");
}

// Returns interleaved red, green and blue, top row first, in the byte order of the machine. It
// touches no shared data, so the workers can run it side by side.
QVector<quint16> HDRBaseTextures::Generate(const SEntry& e)
{
    // The cast widens the product before it is multiplied, so large pictures do not overflow an
    // int.
    QVector<quint16> px((qsizetype)e.width * e.height * 3);
    const Painter paint = isRelief(e) ? reliefOf(e, painterFor(e)) : painterFor(e);
    quint16* p = px.data();
    for (int y = 0; y < e.height; ++y)
    {
        // Samples at pixel centres: a height of 4 gives 0.125, 0.375, 0.625 and 0.875.
        const float v = ((float)y + 0.5f) / (float)e.height;
        for (int x = 0; x < e.width; ++x)
        {
            const RGB c = paint(((float)x + 0.5f) / (float)e.width, v, x, y);
            *p++ = toU16(c.r);
            *p++ = toU16(c.g);
            *p++ = toU16(c.b);
        }
    }
    return px;
}

// Names pcTEXTURE_FOLDER whatever folder the textures really go to; WritePackage uses the same
// constant when no texture folder is given.
QByteArray HDRBaseTextures::PackageText()
{
    return QByteArray("[Addon]\n"
                      "name=HDR Tessaly Base Textures\n"
                      "textures_2d=true\ntextures_3d=false\ntextures_an=true\ntextures_li=true\n"
                      "textures_nat=true\ntextures_cd0=true\ntextures_cd2=true\n"
                      "textures=") +
           pcTEXTURE_FOLDER +
           QByteArray("\nhash=") + QByteArray::number(HDRAddons::kAddonMarker) +
           QByteArray("\naddonversion=1\nfamily=0\nmajorversion=3\nminorversion=34\nbuildversion=2375\n");
}

// Returns the number of textures written, or -1 on any failure. An empty wanted selects every
// entry.
int HDRBaseTextures::WritePackage(const QString& folder, const QString& textureFolder,
                                  const std::function<bool(const HDRTextureTable::SEntry&)>& wanted, int threads)
{
    const QString textures = (textureFolder.isEmpty() ? folder + QLatin1Char('/') + QLatin1String(pcTEXTURE_FOLDER)
                                                      : textureFolder) +
                             QLatin1Char('/');
    if (!QDir().mkpath(textures) || !QDir().mkpath(folder))
        return -1;
    {
        // Committed before the first texture is painted, so a later failure leaves this file and
        // the finished textures in place.
        QSaveFile f(folder + QLatin1Char('/') + QLatin1String(pcPACKAGE_FILE));
        if (!f.open(QIODevice::WriteOnly) || f.write(PackageText()) < 0 || !f.commit())
            return -1;
    }
    std::vector<const SEntry*> todo;
    for (const SEntry& e : HDRTextureTable::Entries())
        if (!wanted || wanted(e))
            todo.push_back(&e);
    // The shared counter hands each index to exactly one worker, which also balances entries of
    // different size.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // After a failure the other workers finish the file in hand and take no further one.
        for (size_t i = next++; i < todo.size() && !failed; i = next++)
        {
            QVector<quint16> px = Generate(*todo[i]);
            // The files are little endian whatever the machine; on a little-endian one this
            // changes nothing.
            for (quint16& v : px)
                v = qToLittleEndian(v);
            QSaveFile f(textures + todo[i]->fileName);
            const qint64 bytes = (qint64)px.size() * 2;
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(reinterpret_cast<const char*>(px.constData()), bytes) != bytes || !f.commit())
                failed = true;
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool, and 0 or
    // less leaves the caller alone.
    for (int t = 1; t < std::max(1, threads); ++t)
        pool.emplace_back(worker);
    worker();
    // The workers refer to local variables of this function, so they must all have ended before it
    // returns.
    for (std::thread& t : pool)
        t.join();
    return failed ? -1 : (int)todo.size();
}
