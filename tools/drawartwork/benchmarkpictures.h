// The benchmark window's pictures, drawn procedurally at build time into an
// images folder: Benchmark1.png (2560 x 512 RGB, five 512 x 512 panels for
// the five phases: a backlit landscape, a facade with a tiled floor, stone and
// foliage textures, a field of coloured balloons, a still life with hard
// edges), Tacho.png (63 x 63, the speedometer dial without its needle, scale
// from -120 to +120 degrees) and Star100/075/050/025/000.png (16 x 16 stars
// filled to a whole, three quarters, a half, a quarter and nothing).
#pragma once

#include <QString>

// Draws all seven files into `folder`; false when one cannot be written.
bool drawBenchmarkPictures(const QString& folder);
