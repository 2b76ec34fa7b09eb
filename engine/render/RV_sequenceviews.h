// Views of the texture selector and the exposure-sequence player: the
// thumbnail of an engine texture slot, the blended frame between two
// exposures with their weights, and the film-strip timeline of a sequence.
// All write ARGB display words (alpha 255), stride = view width. A view
// smaller than 2 x 2 returns -2 and draws nothing.
#pragma once

#include <cstdint>

struct TaskFuncParams;

// The texture of a registry slot fitted into the view (as the compare view)
// over the background colour, drawn by its type code: 0 grey from the green
// channel (bilinear); 1 colour, the magenta key (red > 65279, green 0, blue
// >= 65280) shown as a checkerboard of 8 x 8 squares in greys 47 and 79;
// 2 colour at half brightness; 3 grey from red and green. Other codes leave
// the picture rectangle as it was. Textures of item size 3 are 8-bit RGB,
// of item size 6 or more 16-bit RGB. Returns 1 when drawn; 0 for a missing
// destination, an empty slot or an unknown item size; -2 for a view smaller
// than 2 x 2.
int RV_UI_previewTextureView(int viewWidth, int viewHeight, uint32_t* view, int slot);

// One frame of the sequence player, `fraction` of the way from picture A to
// picture B (a cut at one half unless smooth), both of source width x source
// height, nearest-sampled to the view. The blended weight (weight map plus
// twice the manual table entry, at least 0) shows as transparency over a
// checkerboard of the background colour (mode 0), as brightness (mode 1), or
// both, left and right (mode 2); `level` (0..1) sets how much the weight
// shows. Other modes draw nothing. Returns 0; -2 when any buffer is missing,
// the source is empty or the view smaller than 2 x 2.
int RV_UI_previewSequenceBlend(int sourceWidth, int sourceHeight, const uint16_t* pictureA,
                               const uint16_t* weightsA, const int16_t* manualA, const uint16_t* pictureB,
                               const uint16_t* weightsB, const int16_t* manualB, int viewWidth, int viewHeight,
                               uint32_t* view, int mode, int smooth, float fraction, float level);

// The film strip: as many thumbnails of the strip's height as fit, spread
// from the left edge to the right, each showing the frame at its position
// (cross-faded between neighbouring frames when smooth), on film-strip grey
// with a 7-row border and perforations at top and bottom. Returns 0; -1 when
// a work buffer cannot be allocated (nothing drawn); -2 for a missing buffer
// or frame, no frames, a thumbnail narrower than 1 pixel or a strip smaller
// than 2 x 2.
int RV_UI_previewSequenceTimeline(int sourceWidth, int sourceHeight, int stripWidth, int stripHeight,
                                  int frameCount, const uint16_t* const* frames, uint32_t* strip, int smooth);

void RV_task_previewTextureView(TaskFuncParams record);
void RV_task_UI_previewSequenceBlend(TaskFuncParams record);
