// Animation frames (see animationframes.h): the sequence, the pass table and
// the steps of one frame.
#include "model/animationframes.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_zoom.h"
#include "model/openclmanager.h"

#include <cmath>
#include <cstring>
#include <new>

namespace HDRAnimation
{
namespace
{
// Both angles serve the sines in FillPassSlots; the quarter turn shifts a sine so that phase 0
// falls on its lowest or highest value.
constexpr float fPI = 3.1415927f;
constexpr float fHALF_PI = 1.5707964f;

bool bit(int flags, int b)
{
    return (flags & b) != 0;
}
}  // namespace

int FrameCount(int exposures)
{
    return exposures + 5;
}

SAnimationRect SourceRect(int width, int height, bool inner)
{
    SAnimationRect r;
    if (!inner)
    {
        r.iRight = width;
        r.iBottom = height;
        return r;
    }
    r.iLeft = (int)((float)width * 0.03f);
    r.iTop = (int)((float)height * 0.03f);
    r.iRight = (int)((float)width * 0.97f);
    r.iBottom = (int)((float)height * 0.97f);
    return r;
}

// Render runs the passes in this list's order. Light flag 8 only chooses between the two light
// kernels, so flags 9 give ray trace and flags 1 give light. Rotation needs one of its flags 1 to
// 8; 0x20, 0x40 and 0x80 alone add no pass and merely set slots once it runs. When rotation runs,
// the stereo pass is dropped and the stereo mode travels in rotation slot 5.
std::vector<EPass> FramePasses(const SAnimationArguments& args)
{
    std::vector<EPass> passes;
    if (args.iLightFlags != 0)
        passes.push_back(bit(args.iLightFlags, 8) ? ePassRayTrace : ePassLight);
    if (args.iFocalFlags != 0)
        passes.push_back(ePassFocalLength);
    if ((args.iRotationFlags & 0xF) != 0)
        passes.push_back(ePassRotation);
    else if (args.iStereoMode != 0)
        passes.push_back(ePassStereo);
    return passes;
}

const char* PassKernel(EPass pass)
{
    switch (pass)
    {
    case ePassLight:
        return "RV_calcPixel3dlight";
    case ePassRayTrace:
        return "RV_calcPixel3draytrace";
    case ePassFocalLength:
        return "RV_calcPixel3dfocallength";
    case ePassRotation:
        return "RV_calcPixel3drotation";
    case ePassStereo:
        return "RV_calcPixel3dstereo";
    }
    return "";
}

// Writes only the slots of its own pass. Render clears the block once per frame, not between
// passes, so a slot set by an earlier pass of the frame and not written here keeps that value.
void FillPassSlots(EPass pass, const SAnimationArguments& args, float p, RV_Params& params)
{
    // One full turn over the sequence. For f below N the phase stays below 1, so with N = 8 the
    // last frame stands at 7/8 of a turn and a loop returns to frame 0 without showing the same
    // position twice.
    const float turn = 2.0f * fPI * p;
    switch (pass)
    {
    case ePassLight:
    {
        const int f = args.iLightFlags;
        RV_Slot(params, 0) = 1.0f;
        // The shifted sine starts at 0, reaches 1 at phase 0.5 and falls back towards 0.
        RV_Slot(params, 1) = bit(f, 4) ? 0.5f * std::sin(turn - fHALF_PI) + 0.5f : 0.0f;
        RV_Slot(params, 2) = 0.5f;
        // With flags 1 and 2 together the sine and cosine describe a circle around 0.75, from 0 to
        // 1.5, starting at (0.75, 1.5). Without its flag a coordinate rests at 0.5, which is not
        // the circle's centre.
        RV_Slot(params, 3) = bit(f, 1) ? 0.75f * std::sin(turn) + 0.75f : 0.5f;
        RV_Slot(params, 3, 1) = bit(f, 2) ? 0.75f * std::cos(turn) + 0.75f : 0.5f;
        RV_Slot(params, 4, 2) = RV_Slot(params, 4, 3) = RV_Slot(params, 4, 4) = 1.0f;
        break;
    }
    case ePassRayTrace:
    {
        const int f = args.iLightFlags;
        RV_Slot(params, 0) = 1.0f;
        // No offset: it runs from -0.5 to 0.5.
        RV_Slot(params, 1) = bit(f, 4) ? 0.5f * std::sin(turn - fHALF_PI) : 0.0f;
        RV_Slot(params, 2) = 0.5f;
        RV_Slot(params, 3) = 0.0f;
        RV_Slot(params, 4) = 0.3f;
        RV_Slot(params, 5) = 0.75f;
        // The circle here has radius 0.5 around 0.5, so a coordinate without its flag rests
        // exactly at the centre.
        RV_Slot(params, 6) = bit(f, 1) ? 0.5f * std::sin(turn) + 0.5f : 0.5f;
        RV_Slot(params, 6, 1) = bit(f, 2) ? 0.5f * std::cos(turn) + 0.5f : 0.5f;
        RV_Slot(params, 7, 2) = RV_Slot(params, 7, 3) = RV_Slot(params, 7, 4) = 1.0f;
        break;
    }
    case ePassFocalLength:
    {
        const int f = args.iFocalFlags;
        // Shifted the other way than in the light pass: the value starts at 1, reaches 0 at phase
        // 0.5 and rises again, while without the flag it stays 0.
        RV_Slot(params, 0) = bit(f, 4) ? 0.5f * std::sin(turn + fHALF_PI) + 0.5f : 0.0f;
        RV_Slot(params, 1) = 1.0f;
        // The negated angle turns the circle in the opposite direction to the light's; only the
        // sine changes by it, as the cosine is the same for both signs. The range is 0 to 1.2.
        RV_Slot(params, 2) = bit(f, 1) ? 0.6f * std::sin(-turn) + 0.6f : 0.5f;
        RV_Slot(params, 2, 1) = bit(f, 2) ? 0.6f * std::cos(-turn) + 0.6f : 0.5f;
        break;
    }
    case ePassRotation:
    {
        const int f = args.iRotationFlags;
        // The three rotation values fall linearly instead of swinging: with N = 8 they go 0.5,
        // 0.375, 0.25 and so on to -0.375, never quite reaching -0.5.
        RV_Slot(params, 0) = bit(f, 1) ? 0.5f - p : 0.5f;
        RV_Slot(params, 1) = bit(f, 2) ? 0.5f - p : 0.5f;
        RV_Slot(params, 2) = bit(f, 4) ? 0.5f - p : 0.5f;
        // Animated, the value swings between 0.2 and 0.8, starting at 0.5 and falling first; at
        // rest it is 0.1, outside that range.
        RV_Slot(params, 3) = bit(f, 8) ? 0.3f * std::sin(-turn) + 0.5f : 0.1f;
        RV_Slot(params, 4) = 0.4f;
        RV_Slot(params, 5) = args.iStereoMode != 0 ? 1.0f : 0.0f;
        // Flag 0x40 wins when 0x20 is set as well.
        RV_Slot(params, 6) = bit(f, 0x40) ? 1.0f : bit(f, 0x20) ? 0.5f : 0.0f;
        RV_Slot(params, 7) = bit(f, 0x80) ? 1.0f : 0.0f;
        break;
    }
    // These values depend neither on the phase nor on the stereo mode; modes 2 and 3 differ from
    // the others only in Render's channel clearing.
    case ePassStereo:
        RV_Slot(params, 0) = 0.5f;
        RV_Slot(params, 1) = 1.0f;
        RV_Slot(params, 2) = 0.5f;
        RV_Slot(params, 3) = 0.25f;
        break;
    }
}

QString Heading(const QString& title, const QString& author)
{
    if (!title.isEmpty() && !author.isEmpty())
        return title + QStringLiteral(" - ") + author;
    return title.isEmpty() ? author : title;
}

// ---------------------------------------------------------------------------
// CFrameRenderer

CFrameRenderer::~CFrameRenderer()
{
    Release();
}

// Resetting the pointers lets this run repeatedly, from Prepare and again from the destructor, and
// the null working image makes Render return at once.
void CFrameRenderer::Release()
{
    RV_Free(m_pusWorking);
    RV_Free(m_pusScaled);
    RV_Free(m_pusExposure);
    delete m_pParams;
    m_pusWorking = m_pusScaled = m_pusExposure = nullptr;
    m_pParams = nullptr;
    m_iWidth = m_iHeight = m_iFrameWidth = m_iFrameHeight = 0;
}

bool CFrameRenderer::Prepare(const SAnimationSource& source, int frameWidth, int frameHeight,
                             const SAnimationRect& rect)
{
    // Releasing first lets one renderer be prepared again for another export; a source rejected
    // below then leaves no buffers of the previous one.
    Release();
    const SAnimationPicture& result = source.sResult;
    if (!result.pusImage || result.iWidth < 1 || result.iHeight < 1 || frameWidth < 1 || frameHeight < 1 ||
        source.vExposures.empty())
        return false;
    // All exposures are checked here because Render reads them without a further test.
    for (const SAnimationPicture& e : source.vExposures)
        if (!e.pusImage || e.iWidth < 1 || e.iHeight < 1)
            return false;
    // This copies the picture records, not their pixels, so the pixel buffers and the depth map
    // must outlive the last Render call. The rectangle is taken as given and has to refer to the
    // result's size.
    m_Source = source;
    m_Rect = rect;
    m_iWidth = result.iWidth;
    m_iHeight = result.iHeight;
    m_iFrameWidth = frameWidth;
    m_iFrameHeight = frameHeight;
    const size_t pixels = RV_SafeSize((size_t)m_iWidth, (size_t)m_iHeight, 3);
    m_pusWorking = RV_AllocArray<uint16_t>(pixels);
    m_pusScaled = RV_AllocArray<uint16_t>(RV_SafeSize((size_t)frameWidth, (size_t)frameHeight, 3));
    // One scratch buffer is enough for all exposures of another size, since a frame reads a single
    // exposure. When all sizes match it stays null, which the check below does not count as a
    // failure.
    bool scaledCopy = false;
    for (const SAnimationPicture& e : source.vExposures)
        scaledCopy = scaledCopy || e.iWidth != m_iWidth || e.iHeight != m_iHeight;
    if (scaledCopy)
        m_pusExposure = RV_AllocArray<uint16_t>(pixels);
    m_pParams = new (std::nothrow) RV_Params;
    if (!m_pusWorking || !m_pusScaled || (scaledCopy && !m_pusExposure) || !m_pParams)
    {
        Release();
        return false;
    }
    // The first frame overwrites the whole image; until then it is black.
    std::memset(m_pusWorking, 0, pixels * sizeof(uint16_t));
    return true;
}

const uint16_t* CFrameRenderer::ExposureAtWorkingSize(int i)
{
    const SAnimationPicture& e = m_Source.vExposures[(size_t)i];
    if (e.iWidth == m_iWidth && e.iHeight == m_iHeight)
        return e.pusImage;
    // An exposure of another size than the result (the result may be smaller
    // than the working size) is scaled to it rather than read past its end.
    RV_MT_zoomPreviewPicture(e.pusImage, m_pusExposure, (float)m_iWidth, (float)m_iHeight, (float)m_iWidth,
                             (float)e.iWidth, (float)e.iHeight, 0.0f, 0.0f, (float)e.iWidth, (float)e.iHeight);
    // The next exposure of another size overwrites this buffer, so the pointer is to be used
    // before the next call.
    return m_pusExposure;
}

void CFrameRenderer::Render(int f, int frames, const SAnimationArguments& args)
{
    // Without a successful Prepare there is no working image; the second test keeps the phase
    // division below from dividing by zero.
    if (!m_pusWorking || frames < 1)
        return;
    const int exposures = Exposures();
    const size_t rowValues = (size_t)m_iWidth * 3;
    // 1. Source: the wipe, or the result.
    if (f < exposures)
    {
        // With width 1000 and 3 exposures the wipe starts at columns 0, 333 and 666. After frame 2
        // the image shows exposure 0 up to column 332, exposure 1 up to 665 and exposure 2 to the
        // right edge, which holds only if the frames are rendered in ascending order from 0.
        const int x0 = (int)((float)m_iWidth * (float)f / (float)exposures);
        const uint16_t* exposure = ExposureAtWorkingSize(f);
        const size_t offset = (size_t)x0 * 3;
        const size_t count = rowValues - offset;
        for (int y = 0; y < m_iHeight; ++y)
            std::memcpy(m_pusWorking + (size_t)y * rowValues + offset, exposure + (size_t)y * rowValues + offset,
                        count * sizeof(uint16_t));
    }
    else
    {
        // Copied anew for every result frame, because the passes and the channel clearing work in
        // the working image itself and would otherwise build on the previous frame.
        std::memcpy(m_pusWorking, m_Source.sResult.pusImage, rowValues * (size_t)m_iHeight * sizeof(uint16_t));
    }

    // 2. The parameter block with its general fields.
    RV_Params& params = *m_pParams;
    std::memset(&params, 0, sizeof(RV_Params));
    params.loopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
    params.previewscalingfactor =
        RV_UI_GetPreviewScalingFactorFromResolution(m_Source.iFullWidth, m_Source.iFullHeight, m_iWidth, m_iHeight);
    params.kernel_exponent = RV_UI_GetKernelExponent();
    params.depthmapwidth = m_Source.iDepthWidth;
    params.depthmapheight = m_Source.iDepthHeight;
    params.depthmap = const_cast<uint16_t*>(m_Source.pusDepthMap);

    // 3.-5. The 3-D passes, in place; their results are not read.
    const float phase = (float)f / (float)frames;
    for (EPass pass : FramePasses(args))
    {
        FillPassSlots(pass, args, phase, params);
        OpenCLManager::getInstance()->executeKernel(PassKernel(pass), (uint32_t)m_iWidth, (uint32_t)m_iHeight,
                                                    m_pusWorking, m_pusWorking, 6, 6, &params, -1, 0.0f, 0.0f,
                                                    true, true);
    }

    // 6. Channel clearing of the stereo view.
    if (args.iStereoMode == 2 || args.iStereoMode == 3)
    {
        // The index within an RGB triple: 1 is green, 2 is blue. This depends on the mode alone,
        // so it also happens when rotation has replaced the stereo pass. It precedes the scaling,
        // so the scaled frame is made from the cleared image.
        const size_t channel = args.iStereoMode == 2 ? 1 : 2;
        const size_t count = (size_t)m_iWidth * (size_t)m_iHeight;
        for (size_t i = 0; i < count; ++i)
            m_pusWorking[i * 3 + channel] = 0;
    }

    // 7. Scaling of the source rectangle to the frame size.
    RV_MT_zoomPreviewPicture(m_pusWorking, m_pusScaled, (float)m_iFrameWidth, (float)m_iFrameHeight,
                             (float)m_iFrameWidth, (float)m_iWidth, (float)m_iHeight, (float)m_Rect.iLeft,
                             (float)m_Rect.iTop, (float)m_Rect.iRight, (float)m_Rect.iBottom);
}
}  // namespace HDRAnimation
