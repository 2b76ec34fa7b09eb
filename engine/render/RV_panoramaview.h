// The panorama view: a look into an equirectangular RGB16 panorama
// (longitude across its width, latitude down its height) from its centre,
// turned by yaw and pitch and magnified by zoom, into an ARGB display buffer.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// The view is built in square tiles of 16 pixels (32 from a view width of
// 1600 on). Tiles crossing the panorama's seam or near a pole are computed
// pixel by pixel; the others step the panorama position linearly from their
// corners. Partial tiles at the right and bottom edges are drawn too. At yaw
// and pitch 0 the view's centre looks at (panorama width / 4, panorama
// height / 2). The zoom is kept within 0.001..1000. Returns 0; -2 for a
// missing buffer, an empty panorama, a stride below the view width or a view
// smaller than 2 x 2; -1 when the corner table cannot be allocated (nothing
// drawn).
int RV_MT_CalcPanoramaView(int viewWidth, int viewHeight, int stride, int panoramaWidth, int panoramaHeight,
                           const uint16_t* panorama, float yaw, float pitch, float zoom, uint32_t* view);

// The tile size for a view width: 16 below 1600, else 32.
int RV_PanoramaTileSize(int viewWidth);

void RV_task_CalcPanoramaView(TaskFuncParams record);
