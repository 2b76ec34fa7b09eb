// Mesh alignment internals: the mesh record, the derived search parameters,
// the mesh smoothing and the triangle warp. Internal to the fusion engine.
#pragma once

#include <cstdint>

enum
{
    RV_MESH_MAX = 101,   // most grid points per side
    RV_MESH_MAX_PATTERN = 64
};

// A grid of n x n points; point (row j, column i) at (x[j][i], y[j][i]).
struct RV_Mesh
{
    int n;
    float cellWidth;    // width / n
    float cellHeight;   // height / n
    float x[RV_MESH_MAX][RV_MESH_MAX];
    float y[RV_MESH_MAX][RV_MESH_MAX];
};

// Search parameters derived from the arguments of a mesh search.
struct RV_MeshParams
{
    int gridCount;        // n, 2 .. 101
    int maxDisplacement;  // m, pixels
    int patternRadius;    // P, 10 .. 64
    float matchShare;     // t, 0.8 .. 0.9999999
};

RV_MeshParams RV_MeshParameters(int width, int height, int gridSize, float quality, float radius,
                                float matchShare);

// The regular grid: x = i * width / (n - 1), y = j * height / (n - 1), the
// last row lowered to height - 1.
void RV_MeshInitGrid(RV_Mesh& mesh, int width, int height, int n);

// One pass of 1 2 1 / 2 8 2 / 1 2 1 smoothing of the displacements of the
// interior points; copy is scratch for the displaced grid before smoothing.
void RV_MeshSmooth(const RV_Mesh& regular, RV_Mesh& displaced, RV_Mesh& copy);

// Fills out (which starts as a copy of image) through the displaced grid,
// triangle by triangle, the regular triangle as output and the displaced one
// as source. Triangles whose corners did not move are skipped.
void RV_MeshWarp(const uint16_t* image, uint16_t* out, int width, int height,
                 const RV_Mesh& regular, const RV_Mesh& displaced, int interpolation);
