// The crop-and-caption step of the image writer: cuts the crop rectangle,
// fitted to the crop's aspect, out of the image and burns the caption into
// it (white at 180/256 over the image, with a soft shadow and, on request, a
// darkened box behind it). The input image is never changed.
#pragma once

#include "engine/core/RV_memory.h"

struct SCropData;

namespace HDRMainWindowServices
{
// Pixel rectangle: columns [iLeft, iRight), rows [iTop, iBottom).
struct SCropRect
{
    int iLeft = 0;
    int iTop = 0;
    int iRight = 0;
    int iBottom = 0;
    int Width() const { return iRight - iLeft; }
    int Height() const { return iBottom - iTop; }
};

// The crop rectangle of a width x height image: the relative selection in
// pixels (truncated, clamped into the image), fitted to the crop's aspect
// (when above 0) around its centre, pushed back into the image keeping its
// size and clamped. Width or height 0 or less means no crop.
SCropRect CropRectangle(const SCropData& crop, int width, int height);

// Size of the caption raster for a cw x ch crop: both sides halved (integer
// division) while either exceeds 16383, each at least 1; *factor receives
// the accumulated factor (1, 2, 4, ...).
void CaptionRasterSize(int cw, int ch, int* rasterWidth, int* rasterHeight, int* factor);

// The cut-out of a crop step (RGB16, iWidth x iHeight), owned here.
struct SCroppedImage
{
    SCroppedImage() = default;
    ~SCroppedImage() { RV_Free(pusImage); }
    SCroppedImage(const SCroppedImage&) = delete;
    SCroppedImage& operator=(const SCroppedImage&) = delete;
    unsigned short* pusImage = nullptr;
    int iWidth = 0;
    int iHeight = 0;
};

// Runs the step. False when there is no crop (empty rectangle: nothing
// posted) or a working buffer cannot be allocated (then "Nicht genug
// Arbeitsspeicher für den Bildbeschnitt verfügbar." is posted as
// information); the caller then writes the whole image. The caption is left
// out silently when its raster cannot be made (also without a
// QGuiApplication, which fonts need).
bool CropAndCaption(const unsigned short* image, int width, int height, const SCropData& crop,
                    SCroppedImage& result);
}  // namespace HDRMainWindowServices
