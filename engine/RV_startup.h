// Engine start-up and release.
#pragma once

// Called once at program start, before any engine operation or setting:
// stores the texture folder, sets the thread count and starts the stopwatch,
// gives every setting its start value, loads the normal alignment preset,
// empties the texture registry, builds the lookup and zoom tables and paints
// the start-up pictures.
void RV_UI_Init(const char* texturePath, int threadCount);
// Called once at program end: frees the scratch buffer, every texture, the
// double exposure's picture of the image and the brush-cursor picture. Settings and tables stay.
void RV_UI_Release();
