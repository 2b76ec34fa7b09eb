// "Polygonize" (RV_calcPixelPolygonize), pano 0: the image as flat
// polygons on a mesh whose vertices follow its edges.
//
// Slots: 0 "Radius" (hidden, 1..50 px, 0.00): gradient radius R =
// trunc(50 v psf ukm), 1..50; 1 "Feinheit" (1..100 %, 0.505): N =
// trunc(195 v^2 + 5) cells along the longer side; 2 "Relief" (0..100 %,
// 0.50): above 0 the result is lit by "Wachsbild" (radius slider 0.25,
// "Schärfe" = this value, light at 0.42, 0.42); 3 "Ecken" (3..4, 1.0):
// trunc(v + 3.01) corners, 3 = triangles, 4 = a cell's two triangles as one
// polygon; 4 "Umranden" (0..100 %, 0.25): border strength v psf; 5
// "Struktur" (0..100 %, 0.00): the image's own luminance brought back;
// 6 "Auflösen" (0..100 %, 0.00): polygons whose mean colours differ by less
// than trunc(4096 v) in every channel merge into the lower index; 7 colour
// "Randfarbe" (0.1, 0.1, 0.1). Combo and geometry are not read.
//
// The operator reads its image from the destination (the source argument
// is not read) and writes its result there. Steps: the gradient map
// (engine/enhance), the grid (nx + 1) x (ny + 1) with the longer side N
// cells, each vertex jittered from the fixed seed 0x12345678 (interior
// columns, then interior rows: one draw for the sign, one for the amount)
// and moved to the first strongest edge pixel of its window, two triangles
// per cell rasterised row by row into an index map, the polygons' mean
// colours (merged when asked), the flat fill, the structure, the border and
// the relief, all on a work image copied into the destination at the end.
// An image too elongated for a cell in one direction gets one cell there.
//
// Result 0; -1 when memory cannot be had (also the relief's, reserved first),
// the destination untouched; -2 without a buffer.
#include "engine/artwork/RV_artwork.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"
#include "engine/enhance/RV_enhance.h"

namespace
{
const RV_OpSlot s_polygonizeSlots[] = {
    RV_OpSlider("Radius", 1.0f, 50.0f, "px", 0.0f).captions("klein", "groß").radius().hidden(),
    RV_OpSlider("Feinheit", 1.0f, 100.0f, "%", 0.505f).captions("grob", "fein"),
    RV_OpSlider("Relief", 0.0f, 100.0f, "%", 0.5f).captions("flach", "hoch"),
    RV_OpSlider("Ecken", 3.0f, 4.0f, "", 1.0f).captions("3", "4"),
    RV_OpSlider("Umranden", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Struktur", 0.0f, 100.0f, "%", 0.0f).captions("schwach", "stark"),
    RV_OpSlider("Auflösen", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpColor("Randfarbe", 0.1f, 0.1f, 0.1f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kVertices = 44000;
constexpr int kTriangles = 88000;

// A triangle as the rasteriser walks it: corners in whole pixels, rows
// [yTop, yEnd), and the polygon it paints.
struct Triangle
{
    float X[3], Y[3];
    int yTop, yEnd;
    int polygon;
};

struct PolygonValues : RV_GradientValues
{
    const uint16_t* picture = nullptr;  // the input image
    int* index = nullptr;               // polygon index map
    // Rasterising and colour sums.
    const Triangle* triangles = nullptr;
    int triangleCount = 0;
    std::atomic<int>* highest = nullptr;  // the highest polygon painted
    float* sums = nullptr;                // 4 per polygon: red, green, blue, pixel count
    const int* merge = nullptr;           // polygon -> the polygon it merges into
    // Polygons [polygonsPerGroup g, polygonsPerGroup (g + 1)) lie in rows
    // [groupTop[g], groupEnd[g]); with groupTop null every polygon may be anywhere.
    int polygonsPerGroup = 0;
    const int* groupTop = nullptr;
    const int* groupEnd = nullptr;
    const uint16_t* average = nullptr;  // 4 values per polygon
    float structure = 0;
    float border = 0;
    float borderColour[3] = {0, 0, 0};
};

// One vertex coordinate as a fraction of size - 1 (0 for a size of 1).
float fraction(int p, int size)
{
    return size > 1 ? (float)p / (float)(size - 1) : 0.0f;
}
}  // namespace

const RV_OpDescriptor RV_PolygonizeDescriptor = {"RV_calcPixelPolygonize", "Polygonize", s_polygonizeSlots, 10};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    // Not in place: works on the image in the destination; the source is not read.
    RV_Kernel("RV_calcPixelPolygonize", RV_calcPixelPolygonize, &RV_PolygonizeDescriptor)
        .geometry(9).size(RV_KSIZE_SLOT0_SCALED, 50)
        .with(RV_KERNEL_CPU_ALWAYS | RV_KERNEL_NOT_IN_PLACE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_polygonize, s_kernelRecords);

int RV_PolygonizeDensity(const RV_Params* params)
{
    const float v = params->p[1][0];
    return RV_imin(200, RV_imax(5, RV_OpFixed(v * v * 195.0f + 5.0f, 1.0f)));
}

int RV_PolygonizeCorners(const RV_Params* params)
{
    return RV_OpFixed(params->p[3][0] + 3.01f, 1.0f) >= 4 ? 4 : 3;
}

namespace
{
// The search window of grid line i of n along an axis of `size` pixels.
void meshWindow(int i, int n, int size, int* a, int* b)
{
    if (i == 0)
        *a = 0, *b = 1;
    else if (i == n)
        *a = size - 1, *b = size;
    else
    {
        *a = (int)(((float)i - 0.49f) / (float)n * (float)(size - 1));
        *b = (int)(((float)i + 0.49f) / (float)n * (float)(size - 1));
    }
    *a = RV_imin(RV_imax(*a, 0), size);
    *b = RV_imin(RV_imax(*b, 0), size);
}

// The grid point of line i of n along an axis of `size` pixels.
int meshPoint(int i, int n, int size)
{
    return RV_imin(RV_imax((int)((float)i / (float)n * (float)(size - 1)), 0), size - 1);
}

struct MeshSearch
{
    const uint16_t* gradient;
    int w, h, nx, ny;
    float* vx;  // in: the jittered pixel column; out: the vertex fraction
    float* vy;
};

// Moves the vertices of grid rows [ystart, yend) to the first strongest edge
// pixel of their windows, stronger than the gradient at their grid point.
void searchVertexRows(TaskFuncParams tp)
{
    const MeshSearch& m = *static_cast<const MeshSearch*>(tp.values);
    const size_t w = (size_t)m.w;
    for (int j = tp.ystart; j < tp.yend; ++j)
    {
        int ya, yb;
        meshWindow(j, m.ny, m.h, &ya, &yb);
        const int gy = meshPoint(j, m.ny, m.h);
        for (int i = 0; i <= m.nx; ++i)
        {
            const size_t k = (size_t)j * (m.nx + 1) + i;
            int xa, xb;
            meshWindow(i, m.nx, m.w, &xa, &xb);
            int best = m.gradient[(size_t)gy * w + meshPoint(i, m.nx, m.w)];
            int px = (int)m.vx[k], py = (int)m.vy[k];
            for (int y = ya; y < yb; ++y)
            {
                const uint16_t* row = m.gradient + (size_t)y * w;
                for (int x = xa; x < xb; ++x)
                    if (row[x] > best)
                    {
                        best = row[x];
                        px = x;
                        py = y;
                    }
            }
            m.vx[k] = fraction(px, m.w);
            m.vy[k] = fraction(py, m.h);
        }
    }
}
}  // namespace

int RV_PolygonizeMesh(const uint16_t* gradient, int w, int h, int density, float* vx, float* vy, int* nxOut,
                      int* nyOut)
{
    const float M = (float)RV_imax(w, h);
    const int nx = RV_imax(1, (int)((float)w / M * (float)density));
    const int ny = RV_imax(1, (int)((float)density * ((float)h / M)));
    RV_UI_SetRandomSeed(0x12345678u);
    const int jx = RV_imax(1, (int)((float)(w - 1) / (float)nx * 0.4f));
    const int jy = RV_imax(1, (int)((float)(h - 1) / (float)ny * 0.4f));
    // The draws come in grid order, one vertex after the other; the jittered
    // pixel waits in vx, vy (whole numbers, exact in a float) for the
    // window searches, which then run a grid row per stripe.
    int count = 0;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
        {
            int px = meshPoint(i, nx, w), py = meshPoint(j, ny, h);
            if (i > 0 && i < nx)
            {
                const int a = RV_rand();
                if (a % 2 == 0)
                    px -= RV_rand() % jx;
                else
                    px += RV_rand() % jx;
            }
            if (j > 0 && j < ny)
            {
                const int a = RV_rand();
                if (a % 2 == 0)
                    py -= RV_rand() % jy;
                else
                    py += RV_rand() % jy;
            }
            vx[count] = (float)RV_imin(RV_imax(px, 0), w - 1);
            vy[count] = (float)RV_imin(RV_imax(py, 0), h - 1);
            ++count;
        }
    MeshSearch search{gradient, w, h, nx, ny, vx, vy};
    TaskFuncParams record{};
    record.values = &search;
    RV_RunBasic(searchVertexRows, record, ny + 1);
    *nxOut = nx;
    *nyOut = ny;
    return count;
}

namespace
{
// Rows [ystart, yend) of the index map: cleared to polygon 0, then every
// triangle in turn paints its part of them, a later one over an earlier one.
void rasteriseRows(TaskFuncParams tp)
{
    const PolygonValues& v = RV_OpValuesOf<PolygonValues>(tp);
    const int w = v.width;
    std::memset(v.index + (size_t)tp.ystart * w, 0, (size_t)(tp.yend - tp.ystart) * w * sizeof(int));
    int highest = 0;
    for (int t = 0; t < v.triangleCount; ++t)
    {
        const Triangle& tri = v.triangles[t];
        const float* X = tri.X;
        const float* Y = tri.Y;
        const int yEnd = RV_imin(tri.yEnd, tp.yend);
        for (int y = RV_imax(tri.yTop, tp.ystart); y < yEnd; ++y)
        {
            const float fy = (float)y;
            int lo = 0, hi = 0;
            bool any = false;
            for (int e = 0; e < 3; ++e)
            {
                int p = e, q = (e + 1) % 3;
                if (Y[p] == Y[q])
                    continue;
                if (Y[p] > Y[q])
                    std::swap(p, q);
                if (fy < Y[p] || fy > Y[q])
                    continue;
                const int x = (int)((fy - Y[p]) * (X[q] - X[p]) / (Y[q] - Y[p]) + X[p]);
                lo = any ? RV_imin(lo, x) : x;
                hi = any ? RV_imax(hi, x) : x;
                any = true;
            }
            if (!any)
                continue;
            lo = RV_imin(RV_imax(lo, 0), w);
            hi = RV_imin(RV_imax(hi, 0), w);
            int* row = v.index + (size_t)y * w;
            for (int x = lo; x < hi; ++x)
                row[x] = tri.polygon;
            highest = RV_imax(highest, tri.polygon);
        }
    }
    RV_CombineMax(*v.highest, highest);
}

// Adds the pixels of one row whose polygon lies in [lo, hi) to its sums. A
// run of one polygon adds in registers: the same additions in the same
// order as pixel by pixel, so every sum keeps its bits.
void addRowSums(const int* index, const uint16_t* picture, int width, int lo, int hi, float* sums)
{
    int x = 0;
    while (x < width)
    {
        const int i = index[x];
        if (i < lo || i >= hi)
        {
            ++x;
            continue;
        }
        float* s = sums + (size_t)i * 4;
        float r = s[0], g = s[1], b = s[2], n = s[3];
        for (; x < width && index[x] == i; ++x)
        {
            r += (float)picture[3 * x];
            g += (float)picture[3 * x + 1];
            b += (float)picture[3 * x + 2];
            n += 1.0f;
        }
        s[0] = r, s[1] = g, s[2] = b, s[3] = n;
    }
}

// The colour sums of polygon groups [ystart, yend): each polygon's pixels in
// image order, as one pass over the image would add them. Polygon 0 also
// holds every pixel no triangle painted, anywhere in the image.
void colourSumRows(TaskFuncParams tp)
{
    const PolygonValues& v = RV_OpValuesOf<PolygonValues>(tp);
    if (tp.yend <= tp.ystart)
        return;
    const int w = v.width, h = v.height;
    const int lo = tp.ystart * v.polygonsPerGroup, hi = tp.yend * v.polygonsPerGroup;
    int top = 0, end = h;
    if (v.groupTop)
    {
        top = h, end = 0;
        for (int g = tp.ystart; g < tp.yend; ++g)
            top = RV_imin(top, v.groupTop[g]), end = RV_imax(end, v.groupEnd[g]);
    }
    const bool unpainted = lo == 0;
    for (int y = unpainted ? 0 : top; y < (unpainted ? h : end); ++y)
    {
        const bool own = y >= top && y < end;
        addRowSums(v.index + (size_t)y * w, v.picture + (size_t)y * w * 3, w, lo, own ? hi : 1, v.sums);
    }
}

// Rows [ystart, yend) of the index map to the polygons they merge into.
void mergeIndexRows(TaskFuncParams tp)
{
    const PolygonValues& v = RV_OpValuesOf<PolygonValues>(tp);
    for (size_t i = (size_t)tp.ystart * v.width, n = (size_t)tp.yend * v.width; i < n; ++i)
        v.index[i] = v.merge[v.index[i]];
}
}  // namespace

void RV_Task_calcPixelPolygonizeAvgPaint(TaskFuncParams tp)
{
    const PolygonValues& v = RV_OpValuesOf<PolygonValues>(tp);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int* index = v.index + (size_t)y * width;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const uint16_t* a = v.average + (size_t)index[x] * 4;
            out[3 * x] = a[0], out[3 * x + 1] = a[1], out[3 * x + 2] = a[2];
        }
    }
}

void RV_TaskStructure_calcPixelPolygonize(TaskFuncParams tp)
{
    const PolygonValues& v = RV_OpValuesOf<PolygonValues>(tp);
    const RV_Params* p = tp.params;
    const size_t width = (size_t)v.width;
    const float s = v.structure;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* pic = v.picture + (size_t)y * width * 3;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (size_t x = 0; x < width; ++x)
        {
            const float lp = p->lumr * pic[3 * x] + p->lumg * pic[3 * x + 1] + p->lumb * pic[3 * x + 2];
            const float lw = p->lumr * out[3 * x] + p->lumg * out[3 * x + 1] + p->lumb * out[3 * x + 2];
            const float k = (lp * s + lw * (1.0f - s)) / (lw > 0.0f ? lw : 0.001f);
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = RV_ChannelFrom16((float)out[3 * x + c] * k);
        }
    }
}

void RV_Task_calcPixelPolygonizeBorder(TaskFuncParams tp)
{
    const PolygonValues& v = RV_OpValuesOf<PolygonValues>(tp);
    const int width = v.width, height = v.height;
    const int64_t a = RV_imin(16384, RV_imax(0, RV_OpFixed(1.0f - v.border, 16384.0f)));
    const int64_t colour[3] = {RV_ChannelFromUnit(v.borderColour[0]), RV_ChannelFromUnit(v.borderColour[1]),
                               RV_ChannelFromUnit(v.borderColour[2])};
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const int* row = v.index + (size_t)y * width;
        const int* up = v.index + (size_t)RV_imax(y - 1, 0) * width;
        const int* down = v.index + (size_t)RV_imin(y + 1, height - 1) * width;
        uint16_t* out = v.target + (size_t)y * width * 3;
        for (int x = 0; x < width; ++x)
        {
            const int i = row[x];
            if (i == up[x] && i == down[x] && i == row[RV_imax(x - 1, 0)] && i == row[RV_imin(x + 1, width - 1)])
                continue;
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = (uint16_t)(((int64_t)out[3 * x + c] * a + colour[c] * (16384 - a)) >> 14);
        }
    }
}

int RV_calcPixelPolygonize(int width, int height, const uint16_t*, uint16_t* dest, int sourceBytesPerPixel,
                           int destBytesPerPixel, RV_Params* params)
{
    if (!params)
        return RV_ERR_NOBUFFER;
    RV_Params own = *params;
    PolygonValues v;
    // The input is the destination's image.
    RV_OpRun run(v, width, height, dest, dest, &own, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const size_t pixels = run.pixels();
    const bool relief = params->p[2][0] > 0.0f;
    if (relief && !RV_UpdateBuffer(RV_SafeSize(pixels, sizeof(float))))
        return RV_ERR_NOMEM;
    if (!run.useHeapTarget())
        return RV_ERR_NOMEM;
    // Floats: the luminance plane, then 4 colour sums per polygon.
    float* floats = run.allocate<float>(RV_SafeSize(pixels + (size_t)kTriangles * 4, 1));
    int* index = run.allocate<int>(pixels);
    v.gradient = run.allocate<uint16_t>(pixels);
    float* vertices = run.allocate<float>((size_t)kVertices * 2);
    // Triangles (3 each), the merge table, then each grid row's first and end pixel row.
    int* ints = run.allocate<int>((size_t)kTriangles * 4 + (size_t)kVertices * 2);
    uint16_t* average = run.allocate<uint16_t>((size_t)kTriangles * 4);
    Triangle* shapes = run.allocate<Triangle>(kTriangles);
    if (!floats || !index || !v.gradient || !vertices || !ints || !average || !shapes)
        return RV_ERR_NOMEM;
    v.lumfloat = floats;
    float* sums = floats + pixels;
    float* vx = vertices;
    float* vy = vertices + kVertices;
    int* triangles = ints;
    int* merge = ints + (size_t)kTriangles * 3;
    int* groupTop = ints + (size_t)kTriangles * 4;
    int* groupEnd = groupTop + kVertices;
    const int w = width, h = height;

    // Gradient map.
    const int R = RV_imin(50, RV_imax(1, RV_OpRadius(50.0f, params->p[0][0], params)));
    v.radius = R;
    v.exponent = 0.5f;
    run.tablePass(RV_TaskPre1_calcPixelGradient);
    run.bandPass(RV_TaskPre2_calcPixelGradient, height);
    RV_FillGradientWeights(R);
    RV_setKernelSuperquadricTable(R, &own);
    run.rowPass(RV_Task_calcPixelCalcGradient, 0);
    RV_ReportProgress(0.25f);

    // Mesh and triangles.
    int nx = 1, ny = 1;
    RV_PolygonizeMesh(v.gradient, w, h, RV_PolygonizeDensity(params), vx, vy, &nx, &ny);
    RV_ReportProgress(0.3f);
    int triangleCount = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const int a = j * (nx + 1) + i;
            int* t = triangles + (size_t)triangleCount * 3;
            t[0] = a, t[1] = a + 1, t[2] = a + nx + 1;
            t[3] = a + 1, t[4] = a + nx + 2, t[5] = a + nx + 1;
            triangleCount += 2;
        }

    // Rasterise: the triangles' corners and rows once, then the index map in
    // row bands, each band walking every triangle in order.
    const int corners = RV_PolygonizeCorners(params);
    for (int j = 0; j < ny; ++j)
        groupTop[j] = h, groupEnd[j] = 0;
    for (int t = 0; t < triangleCount; ++t)
    {
        Triangle& tri = shapes[t];
        tri.polygon = corners == 3 ? t : t >> 1;
        for (int k = 0; k < 3; ++k)
        {
            const int vi = triangles[(size_t)t * 3 + k];
            tri.X[k] = (float)(int)((float)w * vx[vi]);
            tri.Y[k] = (float)(int)((float)h * vy[vi]);
        }
        tri.yTop = RV_imin(RV_imax((int)RV_min(RV_min(tri.Y[0], tri.Y[1]), tri.Y[2]), 0), h);
        tri.yEnd = RV_imin(RV_imax((int)RV_max(RV_max(tri.Y[0], tri.Y[1]), tri.Y[2]), 0), h);
        const int group = t / (2 * nx);  // the triangles' grid row
        groupTop[group] = RV_imin(groupTop[group], tri.yTop);
        groupEnd[group] = RV_imax(groupEnd[group], tri.yEnd);
    }
    std::atomic<int> highest{0};
    v.index = index;
    v.triangles = shapes;
    v.triangleCount = triangleCount;
    v.highest = &highest;
    run.bandPass(rasteriseRows, h);
    const int K = highest.load();
    RV_ReportProgress(0.35f);

    // Colour sums and averages: the polygons of a grid row lie in its rows.
    const uint16_t* picture = dest;
    v.picture = picture;
    v.sums = sums;
    auto colourSums = [&](int entries, int groups) {
        std::memset(sums, 0, (size_t)entries * 4 * sizeof(float));
        run.bandPass(colourSumRows, groups);
    };
    auto averages = [&](int entries) {
        for (int t = 0; t < entries; ++t)
        {
            const float* s = sums + (size_t)t * 4;
            uint16_t* a = average + (size_t)t * 4;
            const float f = s[3] > 0.0f ? 1.0f / s[3] : 0.0f;
            for (int c = 0; c < 3; ++c)
                a[c] = s[3] > 0.0f ? RV_ChannelFrom16(s[c] * f) : 0;
        }
    };
    v.polygonsPerGroup = corners == 3 ? 2 * nx : nx;
    v.groupTop = groupTop;
    v.groupEnd = groupEnd;
    colourSums(RV_imax(triangleCount, K + 1), ny);
    RV_ReportProgress(0.4f);
    averages(RV_imax(triangleCount, K + 1));

    const int T = RV_imin(4096, RV_imax(0, RV_OpFixed(params->p[6][0], 16.0f * 256.0f)));
    if (T > 0)
    {
        for (int k = 0; k <= K; ++k)
            merge[k] = k;
        for (int k = 0; k <= K; ++k)
        {
            if (merge[k] != k)
                continue;
            const uint16_t* a = average + (size_t)k * 4;
            for (int m = k + 1; m <= K; ++m)
            {
                if (merge[m] != m)
                    continue;
                const uint16_t* b = average + (size_t)m * 4;
                if (std::abs((int)a[0] - b[0]) < T && std::abs((int)a[1] - b[1]) < T && std::abs((int)a[2] - b[2]) < T)
                    merge[m] = k;
            }
        }
        v.merge = merge;
        run.bandPass(mergeIndexRows, h);
        // Merged polygons lie anywhere: one polygon per group, every row.
        v.polygonsPerGroup = 1;
        v.groupTop = v.groupEnd = nullptr;
        colourSums(K + 1, K + 1);
        averages(K + 1);
    }

    v.average = average;
    run.bandPass(RV_Task_calcPixelPolygonizeAvgPaint, height);
    RV_ReportProgress(0.43f);
    v.structure = params->p[5][0];
    if (v.structure > 0.0f)
        run.rowPass(RV_TaskStructure_calcPixelPolygonize, 0);
    RV_ReportProgress(0.47f);
    v.border = params->p[4][0] * params->previewscalingfactor;
    v.borderColour[0] = params->p[7][2];
    v.borderColour[1] = params->p[7][3];
    v.borderColour[2] = params->p[7][4];
    if (v.border > 0.0f)
        run.bandPass(RV_Task_calcPixelPolygonizeBorder, height);
    RV_ReportProgress(0.5f);

    if (relief)
    {
        own.p[0][0] = 0.25f;
        RV_setKernelSuperquadricTable(RV_OpFixed(12.5f * own.previewscalingfactor, own.unit_kernel_multiplier),
                                      &own);
        own.p[1][0] = params->p[2][0];
        own.p[2][0] = 0.42f;
        own.p[2][1] = 0.42f;
        if (RV_calcPixelWaxPaint(w, h, v.target, v.target, sourceBytesPerPixel, destBytesPerPixel, &own) != RV_OK)
            return RV_ERR_NOMEM;
    }
    RV_ReportProgress(0.85f);
    const int result = run.finish();
    RV_ReportProgress(1.0f);
    return result;
}
