// Mesh alignment: local correction of what the global searches leave over
// (lens distortion, parallax, a slightly bent horizon).
//
// A regular grid of n x n points lies over the exposure. Every point searches
// its local displacement against the reference bitmap: a five-pixel cross
// test, then a diamond-shaped pattern of the reference bitmap around the
// point. The displaced grid is smoothed once and the exposure is warped
// through it triangle by triangle.
//
// Parameters and ranges:
// - gridSize: approximate cell size in pixels (64 for the mesh kind, 10 for
//   the fine kind); grid count n = trunc(sqrt(w * h / gridSize^2 + 1)),
//   limited to 2 .. 101;
// - quality 0..1 sets the pattern radius 10 .. 64, radius 0..1 the maximum
//   displacement (w + h) / 2 / 100 x radius + 4 pixels, and matchShare
//   (0.8 .. 0.9999999) the share of pattern samples a candidate must match;
// - interpolation: zoom-table mode of the warp, below 1 nearest pixel.
// Results and the frame are those of the global searches (RV_alignframe.h);
// no valid rectangle is handed back.
//
// Single-threaded job function: the mesh records and pattern live in the call.
#include "engine/fusion/RV_alignmesh.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_settings.h"
#include "engine/fusion/RV_alignframe.h"
#include "engine/fusion/RV_fusion.h"

#include <cmath>
#include <cstring>

namespace
{

// The diamond of pattern samples: rows u = -P, -P + 4, ... P; in row u with
// a = P - |u|, columns v = -a, -a + 4, ... a.
struct Diamond
{
    int rows = 0;
    int rowU[RV_MESH_MAX_PATTERN / 2 + 1];
    int rowStart[RV_MESH_MAX_PATTERN / 2 + 2];   // first sample index of each row
    int sampleV[(RV_MESH_MAX_PATTERN / 2 + 1) * (RV_MESH_MAX_PATTERN / 2 + 1)];
    int samples = 0;   // Q

    explicit Diamond(int p)
    {
        for (int u = -p; u <= p; u += 4)
        {
            const int a = p - (u < 0 ? -u : u);
            rowU[rows] = u;
            rowStart[rows] = samples;
            for (int v = -a; v <= a; v += 4)
                sampleV[samples++] = v;
            ++rows;
        }
        rowStart[rows] = samples;
    }
};

struct PointSearch
{
    const uint8_t* reference;
    const uint8_t* bitmap;
    int width, height;
    const Diamond* diamond;
    int patternRadius;
    float matchShare;
    int equalLinesStop;
};

inline uint8_t at(const uint8_t* b, int width, int height, int x, int y)
{
    return b[(size_t)RV_iclamp(y, 0, height - 1) * width + RV_iclamp(x, 0, width - 1)];
}

// Searches one grid point at (x, y) within +-rx, +-ry; writes the best
// displacement and returns true when a candidate beat the match share.
bool searchPoint(const PointSearch& s, int x, int y, int rx, int ry, int& bestDx, int& bestDy)
{
    const Diamond& d = *s.diamond;
    const int w = s.width, h = s.height;
    uint8_t pattern[(RV_MESH_MAX_PATTERN / 2 + 1) * (RV_MESH_MAX_PATTERN / 2 + 1)];
    for (int r = 0; r < d.rows; ++r)
        for (int i = d.rowStart[r]; i < d.rowStart[r + 1]; ++i)
            pattern[i] = at(s.reference, w, h, x + d.sampleV[i], y + d.rowU[r]);
    const uint8_t cross[5] = {at(s.reference, w, h, x, y - 2), at(s.reference, w, h, x - 2, y),
                              at(s.reference, w, h, x, y), at(s.reference, w, h, x + 2, y),
                              at(s.reference, w, h, x, y + 2)};

    const int q = d.samples;
    int best = (int)((float)q * s.matchShare);
    bool found = false;
    int unchanged = 0;
    for (int ky = 0; ky <= 2 * ry; ++ky)
    {
        const int dy = RV_AlignOffset(ky);
        const int before = best;
        const int cy = y + dy;
        if (cy >= 0 && cy < h)
        {
            for (int kx = 0; kx <= 2 * rx; ++kx)
            {
                const int dx = RV_AlignOffset(kx);
                const int cx = x + dx;
                if (cx < 0 || cx >= w)
                    continue;
                if (at(s.bitmap, w, h, cx, cy - 2) != cross[0] ||
                    at(s.bitmap, w, h, cx - 2, cy) != cross[1] ||
                    at(s.bitmap, w, h, cx, cy) != cross[2] ||
                    at(s.bitmap, w, h, cx + 2, cy) != cross[3] ||
                    at(s.bitmap, w, h, cx, cy + 2) != cross[4])
                    continue;
                // A candidate can only win with fewer mismatches than this.
                const int allowed = q - best;
                const int p = s.patternRadius;
                const bool inside = cx - p >= 0 && cx + p < w && cy - p >= 0 && cy + p < h;
                int mismatches = 0;
                for (int r = 0; r < d.rows && mismatches < allowed; ++r)
                {
                    const int sy = cy + d.rowU[r];
                    if (inside)
                    {
                        const uint8_t* row = s.bitmap + (size_t)sy * w + cx;
                        for (int i = d.rowStart[r]; i < d.rowStart[r + 1]; ++i)
                            mismatches += row[d.sampleV[i]] != pattern[i];
                    }
                    else
                    {
                        const uint8_t* row = s.bitmap + (size_t)RV_iclamp(sy, 0, h - 1) * w;
                        for (int i = d.rowStart[r]; i < d.rowStart[r + 1]; ++i)
                            mismatches += row[RV_iclamp(cx + d.sampleV[i], 0, w - 1)] != pattern[i];
                    }
                }
                if (mismatches >= allowed)
                    continue;
                best = q - mismatches;
                bestDx = dx;
                bestDy = dy;
                found = true;
                if (best == q)
                    break;
            }
        }
        if (best == q)
            break;
        if (ky > 0)
        {
            if (best == before)
                ++unchanged;
            else
                unchanged = 0;
            if (unchanged > s.equalLinesStop)
                break;
        }
    }
    return found;
}

// One triangle of the warp whose regular form has a flat top and/or bottom:
// the left edge runs from lt to lb, the right edge from rt to rb (regular
// grid), with the same edges of the displaced grid as source.
struct Vertex
{
    float x, y;
};

void drawTriangle(const uint16_t* image, uint16_t* out, int width, int height, Vertex lt, Vertex lb,
                  Vertex rt, Vertex rb, Vertex slt, Vertex slb, Vertex srt, Vertex srb,
                  int interpolation)
{
    const float span = lb.y - lt.y;
    if (!(span > 0.0f))
        return;
    const float slopeL = (lb.x - lt.x) / span, slopeR = (rb.x - rt.x) / span;
    // The source step per output pixel of the triangle's affine map, taken
    // from its horizontal edge; spans narrower than a pixel (the apex row)
    // use it instead of dividing by their width.
    Vertex affine{0.0f, 0.0f};
    if (rt.x - lt.x > 0.0f)
        affine = Vertex{(srt.x - slt.x) / (rt.x - lt.x), (srt.y - slt.y) / (rt.x - lt.x)};
    else if (rb.x - lb.x > 0.0f)
        affine = Vertex{(srb.x - slb.x) / (rb.x - lb.x), (srb.y - slb.y) / (rb.x - lb.x)};
    const Vertex stepSL{(slb.x - slt.x) / span, (slb.y - slt.y) / span};
    const Vertex stepSR{(srb.x - srt.x) / span, (srb.y - srt.y) / span};
    float l = lt.x, r = rt.x;
    Vertex sl = slt, sr = srt;
    const int yEnd = (int)lb.y;
    for (int y = (int)lt.y; y <= yEnd; ++y, l += slopeL, r += slopeR, sl.x += stepSL.x,
             sl.y += stepSL.y, sr.x += stepSR.x, sr.y += stepSR.y)
    {
        if (y < 0 || y >= height)
            continue;
        const int xs = (int)l;
        const int xe = (int)r < width - 1 ? (int)r : width - 1;
        if (xe < xs)
            continue;
        const bool wide = r - l >= 1.0f;
        const float stepX = wide ? (sr.x - sl.x) / (r - l) : affine.x;
        const float stepY = wide ? (sr.y - sl.y) / (r - l) : affine.y;
        const float firstX = sl.x + ((float)xs - l) * stepX;
        const float firstY = sl.y + ((float)xs - l) * stepY;
        uint16_t* dst = out + (size_t)y * width * 3;
        if (interpolation < 1)
        {
            // 14-bit fixed point along the span.
            long long fx = (long long)(firstX * 16384.0f), fy = (long long)(firstY * 16384.0f);
            const long long dfx = (long long)(stepX * 16384.0f), dfy = (long long)(stepY * 16384.0f);
            if (fy < 0 || (fy >> 14) >= height)
                continue;
            for (int x = xs; x <= xe; ++x, fx += dfx, fy += dfy)
            {
                if (fx < 0 || fy < 0)
                    continue;
                const long long ix = fx >> 14, iy = fy >> 14;
                if (ix < width && iy < height)
                    std::memcpy(dst + (size_t)x * 3, image + ((size_t)iy * width + (size_t)ix) * 3, 6);
            }
        }
        else
        {
            if (firstY < 0.0f || firstY > (float)height)
                continue;
            for (int x = xs; x <= xe; ++x)
            {
                const float sx = sl.x + ((float)x - l) * stepX;
                const float sy = sl.y + ((float)x - l) * stepY;
                RV_tex2D16intAlignToUShort(width, height, image, dst + (size_t)x * 3, sx, sy);
            }
        }
    }
}

inline bool moved(const RV_Mesh& a, const RV_Mesh& b, int j, int i)
{
    return a.x[j][i] != b.x[j][i] || a.y[j][i] != b.y[j][i];
}
}  // namespace

RV_MeshParams RV_MeshParameters(int width, int height, int gridSize, float quality, float radius,
                                float matchShare)
{
    RV_MeshParams p;
    p.maxDisplacement = (int)((float)(width + height) * 0.5f * 0.01f * radius) + 4;
    int pattern = (int)(quality * 54.0f) + 10;
    p.patternRadius = pattern > RV_MESH_MAX_PATTERN ? RV_MESH_MAX_PATTERN : (pattern < 10 ? 10 : pattern);
    p.matchShare = matchShare < 0.8f ? 0.8f : (matchShare > 0.9999999f ? 0.9999999f : matchShare);
    const long long cell = gridSize < 1 ? 1 : gridSize;
    const long long cells = (long long)width * height / (cell * cell);
    int n = (int)std::sqrt((double)(cells + 1));
    p.gridCount = n < 2 ? 2 : (n > RV_MESH_MAX ? RV_MESH_MAX : n);
    return p;
}

void RV_MeshInitGrid(RV_Mesh& mesh, int width, int height, int n)
{
    mesh.n = n;
    mesh.cellWidth = (float)width / (float)n;
    mesh.cellHeight = (float)height / (float)n;
    for (int j = 0; j < n; ++j)
    {
        const float y = j == n - 1 ? (float)(height - 1) : (float)j * (float)height / (float)(n - 1);
        for (int i = 0; i < n; ++i)
        {
            mesh.x[j][i] = (float)i * (float)width / (float)(n - 1);
            mesh.y[j][i] = y;
        }
    }
}

void RV_MeshSmooth(const RV_Mesh& regular, RV_Mesh& displaced, RV_Mesh& copy)
{
    const int n = regular.n;
    if (n <= 2)
        return;
    std::memcpy(&copy, &displaced, sizeof(RV_Mesh));
    static const float weights[3][3] = {{1, 2, 1}, {2, 8, 2}, {1, 2, 1}};
    for (int j = 1; j < n - 1; ++j)
        for (int i = 1; i < n - 1; ++i)
        {
            float sx = 0.0f, sy = 0.0f;
            for (int a = -1; a <= 1; ++a)
                for (int b = -1; b <= 1; ++b)
                {
                    const float w = weights[a + 1][b + 1];
                    sx += w * (copy.x[j + a][i + b] - regular.x[j + a][i + b]);
                    sy += w * (copy.y[j + a][i + b] - regular.y[j + a][i + b]);
                }
            displaced.x[j][i] = regular.x[j][i] + sx / 20.0f;
            displaced.y[j][i] = regular.y[j][i] + sy / 20.0f;
        }
}

void RV_MeshWarp(const uint16_t* image, uint16_t* out, int width, int height,
                 const RV_Mesh& regular, const RV_Mesh& displaced, int interpolation)
{
    const int n = regular.n;
    auto v = [](const RV_Mesh& m, int j, int i) { return Vertex{m.x[j][i], m.y[j][i]}; };
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i)
        {
            // Upper triangle (j, i), (j, i + 1), (j + 1, i + 1): flat top.
            if (moved(regular, displaced, j, i) || moved(regular, displaced, j, i + 1) ||
                moved(regular, displaced, j + 1, i + 1))
                drawTriangle(image, out, width, height, v(regular, j, i), v(regular, j + 1, i + 1),
                             v(regular, j, i + 1), v(regular, j + 1, i + 1), v(displaced, j, i),
                             v(displaced, j + 1, i + 1), v(displaced, j, i + 1),
                             v(displaced, j + 1, i + 1), interpolation);
            // Lower triangle (j, i), (j + 1, i), (j + 1, i + 1): flat bottom.
            if (moved(regular, displaced, j, i) || moved(regular, displaced, j + 1, i) ||
                moved(regular, displaced, j + 1, i + 1))
                drawTriangle(image, out, width, height, v(regular, j, i), v(regular, j + 1, i),
                             v(regular, j, i), v(regular, j + 1, i + 1), v(displaced, j, i),
                             v(displaced, j + 1, i), v(displaced, j, i), v(displaced, j + 1, i + 1),
                             interpolation);
        }
}

int RV_UI_buildAlignmentDetail(void* workspace, const uint16_t* referenceImage, uint16_t* image,
                               int width, int height, int interpolation, int gridSize,
                               float* congruenceBefore, float* congruenceAfter,
                               const uint8_t* referenceBitmap, float quality, float radius,
                               float matchShare)
{
    RV_AlignFrame frame;
    const int result = frame.begin(workspace, referenceImage, image, width, height, referenceBitmap,
                                   3 * sizeof(RV_Mesh), false, congruenceBefore, congruenceAfter, false);
    if (result != RV_OK)
        return result;

    const RV_MeshParams params =
        RV_MeshParameters(width, height, gridSize, quality, radius, matchShare);
    RV_Mesh* meshes = static_cast<RV_Mesh*>(frame.extra());
    RV_Mesh& regular = meshes[0];
    RV_Mesh& displaced = meshes[1];
    RV_Mesh& copy = meshes[2];
    const int n = params.gridCount;
    RV_MeshInitGrid(regular, width, height, n);
    std::memcpy(&displaced, &regular, sizeof(RV_Mesh));

    const Diamond diamond(params.patternRadius);
    const PointSearch search{frame.referenceBitmap(), frame.bitmap(), width, height, &diamond,
                             params.patternRadius, params.matchShare,
                             frame.tuning().detailEqualLinesStop};
    const int limitX = (int)((float)width / (float)n * 0.25f);
    const int limitY = (int)((float)height / (float)n * 0.25f);
    const int rxInner = params.maxDisplacement < limitX ? params.maxDisplacement : limitX;
    const int ryInner = params.maxDisplacement < limitY ? params.maxDisplacement : limitY;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const int rx = (i == 0 || i == n - 1) ? 0 : rxInner;
            const int ry = (j == 0 || j == n - 1) ? 0 : ryInner;
            int dx = 0, dy = 0;
            if (searchPoint(search, (int)regular.x[j][i], (int)regular.y[j][i], rx, ry, dx, dy))
            {
                displaced.x[j][i] = regular.x[j][i] + (float)dx;
                displaced.y[j][i] = regular.y[j][i] + (float)dy;
            }
        }

    if (RV_UI_GetAlignMeshSmooth() && n > 2)
        RV_MeshSmooth(regular, displaced, copy);

    std::memcpy(frame.work(), image, (size_t)width * height * 6);
    RV_MeshWarp(image, frame.work(), width, height, regular, displaced, interpolation);
    return frame.finish(image);
}

int RV_UI_buildAlignmentMicroDetail(void* workspace, const uint16_t* referenceImage,
                                    uint16_t* image, int width, int height, int interpolation,
                                    float* congruenceBefore, float* congruenceAfter,
                                    const uint8_t* referenceBitmap)
{
    return RV_UI_buildAlignmentDetail(workspace, referenceImage, image, width, height,
                                      interpolation, 10, congruenceBefore, congruenceAfter,
                                      referenceBitmap, 0.0f, 0.0f, 0.9f);
}
