// Animation frames: the frame sequence that both animation exports (the web
// animation and the QuickTime movie, model/animationexport.h) render from
// the current series: a wipe from left to right across the exposures,
// followed by five frames of the result. Each frame can pass through up to
// three 3-D kernels whose parameters move over the sequence, can lose its
// green or blue channel for a stereo view, and is scaled to the export's
// frame size.
//
// Arguments (SAnimationArguments, in the order of the exports' ten
// arguments): metadata flag (the master exposure's file is the metadata
// source of every frame), one value that is not read, the JPEG quality
// (1..99 directly, any other value takes the settings' quality), the
// requested frame width (0 or less: the export's default size), the
// focal-length flags (1, 2, 4), the light flags (1, 2, 4 animate the light;
// 8 chooses the ray-trace pass), the rotation flags (1, 2, 4, 8, 0x20, 0x40,
// 0x80), the stereo mode (0 none; 2 also clears green, 3 blue), the author
// and the title.
//
// With E exposures the sequence has N = E + 5 frames; frame f's phase is
// p = f / N. Frame f < E copies exposure f from column (int)(w * f / E) to
// the right edge over the working image, whose columns to the left keep the
// previous frame's pixels; frames from E on copy the whole result.
//
// The 3-D kernels are run by name through the kernel manager on the working
// image in place; the engine's dispatcher has no operator for them, so they
// leave the image as it is, and only the channel clearing changes pixels.
#pragma once

#include "engine/core/RV_records.h"

#include <QString>

#include <cstdint>
#include <vector>

struct SAnimationArguments
{
    bool bMetadata = false;
    int iUnused = 1;
    int iQuality = 80;
    int iWidth = 0;
    int iFocalFlags = 0;
    int iLightFlags = 0;
    int iRotationFlags = 0;
    int iStereoMode = 0;
    QString sAuthor;
    QString sTitle;
};

// One picture the frames read (RGB16, top row first, not owned).
struct SAnimationPicture
{
    const uint16_t* pusImage = nullptr;
    int iWidth = 0;
    int iHeight = 0;
};

// What the frames are made of: the result (its size is the working size),
// the exposures in series order, the series' full size and its depth map.
struct SAnimationSource
{
    SAnimationPicture sResult;
    std::vector<SAnimationPicture> vExposures;
    int iFullWidth = 0;
    int iFullHeight = 0;
    const uint16_t* pusDepthMap = nullptr;
    int iDepthWidth = 0;
    int iDepthHeight = 0;
};

// Rectangle of the working image that is scaled to a frame (right and
// bottom excluded).
struct SAnimationRect
{
    int iLeft = 0;
    int iTop = 0;
    int iRight = 0;
    int iBottom = 0;
};

namespace HDRAnimation
{
// Progress category of the animation exports.
constexpr unsigned int uiPROGRESS_CATEGORY = 14;

// N = exposures + 5.
int FrameCount(int exposures);
// The whole image, or its middle 94 % (0.03 .. 0.97 of each side, truncated).
SAnimationRect SourceRect(int width, int height, bool inner);

enum EPass
{
    ePassLight,
    ePassRayTrace,
    ePassFocalLength,
    ePassRotation,
    ePassStereo
};
// The passes of every frame, in their order: light or ray trace, focal
// length, then rotation or else stereo.
std::vector<EPass> FramePasses(const SAnimationArguments& args);
const char* PassKernel(EPass pass);
// Writes the pass's slots of the parameter block for phase p.
void FillPassSlots(EPass pass, const SAnimationArguments& args, float phase, RV_Params& params);

// The caption and page heading: "title - author" when both are given, else
// whichever is not empty.
QString Heading(const QString& title, const QString& author);

// The buffers of one export and the steps of one frame.
class CFrameRenderer
{
public:
    CFrameRenderer() = default;
    ~CFrameRenderer();
    CFrameRenderer(const CFrameRenderer&) = delete;
    CFrameRenderer& operator=(const CFrameRenderer&) = delete;

    // Allocates the working image (the result's size) and the scaled frame
    // of frameWidth x frameHeight. False, with nothing kept, when the source
    // has no result or no exposure, a size is not positive or an allocation
    // failed.
    bool Prepare(const SAnimationSource& source, int frameWidth, int frameHeight, const SAnimationRect& rect);

    // Renders frame f of `frames`: source, passes, channel clearing, scaling.
    void Render(int f, int frames, const SAnimationArguments& args);

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    int FrameWidth() const { return m_iFrameWidth; }
    int FrameHeight() const { return m_iFrameHeight; }
    int Exposures() const { return (int)m_Source.vExposures.size(); }
    const uint16_t* Working() const { return m_pusWorking; }
    const uint16_t* Scaled() const { return m_pusScaled; }

private:
    void Release();
    // Exposure i at the working size (its own buffer, or a scaled copy).
    const uint16_t* ExposureAtWorkingSize(int i);

    SAnimationSource m_Source;
    SAnimationRect m_Rect;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iFrameWidth = 0;
    int m_iFrameHeight = 0;
    uint16_t* m_pusWorking = nullptr;
    uint16_t* m_pusScaled = nullptr;
    uint16_t* m_pusExposure = nullptr;  // scaled copy of an exposure of another size
    RV_Params* m_pParams = nullptr;
};
}  // namespace HDRAnimation
