// Pictures of exposures: the plain picture, the weighted fusion preview, the
// weight-map picture and the histogram, drawn into the shared display buffer.
#include "model/exposure.h"

#include "services/hdrpixmapcreator.h"
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"

#include <QImage>

#include <cstdio>

namespace
{
// Draws pictures of an exposure into the shared static buffer sm_pbRGBA and wraps the result as a
// QPixmap. The overloads without a source buffer settle the size, let PictureBuffer choose the
// full or the preview source and pass both on to the overload that takes a buffer. There the
// target size is computed, the display buffer ensured, the engine draws, and
// pixmapFromDisplayBuffer finishes. The next picture overwrites the same memory, so drawing and
// wrapping belong together and must not overlap with another picture.
QPixmap pixmapFromDisplayBuffer(int width, int height)
{
    // QImage does not copy this memory, it only refers to it. The stride of width * 4 means rows
    // without padding, so width must be the one the engine has just drawn with.
    const QImage image(IExposure::sm_pbRGBA, width, height, width * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    return creator.m_Pixmap;
}

int displayGammaFlag()
{
    // Both conditions must hold: the view option is on and the engine reports a display gamma mode
    // other than 0.
    return (OptionsWindowState().bGammaView.load() && RV_UI_GetDisplayGammaHDRMode() != 0) ? 1 : 0;
}

bool previewMode()
{
    return COptions::getInstance()->m_bPreviewMode;
}

void setBackground(unsigned char r, unsigned char g, unsigned char b)
{
    IExposure::sm_pbBackgroundColor[0] = r;
    IExposure::sm_pbBackgroundColor[1] = g;
    IExposure::sm_pbBackgroundColor[2] = b;
}
}  // namespace

const unsigned short* IExposure::PictureBuffer(int width, int height, unsigned int* bufferWidth,
                                               unsigned int* bufferHeight) const
{
    // One short side is enough: 480 x 600 takes the preview, 500 x 500 the full picture unless
    // preview mode is on. A negative size also counts as small. The reported width and height
    // belong to the returned buffer, which may be null.
    const bool usePreview = (width < 500 || height < 500) || previewMode();
    *bufferWidth = usePreview ? m_uiWidthPrev : m_uiWidth;
    *bufferHeight = usePreview ? m_uiHeightPrev : m_uiHeight;
    return usePreview ? m_pusBufferPrev : m_pusBuffer;
}

QPixmap IExposure::CreatePixmap(const unsigned short* buffer, unsigned int width, unsigned int height,
                                unsigned int requestedWidth, unsigned int requestedHeight)
{
    unsigned int tw = 0, th = 0;
    RV_UI_CalcImageSize(requestedWidth, requestedHeight, &tw, &th);
    // The order matters: the display buffer is only requested once there is a source and a target
    // size that is not zero. A failure gives a null pixmap, which callers can test with isNull.
    if (!buffer || tw == 0 || th == 0 || !EnsureDisplayBuffer(tw, th))
        return QPixmap();
    RV_UI_previewColor(buffer, reinterpret_cast<uint32_t*>(sm_pbRGBA), displayGammaFlag(), (float)tw, (float)th,
                       (float)tw, (float)width, (float)height, 0.0f, 0.0f, (float)width, (float)height);
    return pixmapFromDisplayBuffer((int)tw, (int)th);
}

QPixmap IExposure::CreatePixmap(int requestedWidth, int requestedHeight)
{
    int w = requestedWidth, h = requestedHeight;
    // The copies exist because GetScaledSize may change both values. Its result is kept, as it
    // decides further down whether the background colour is taken from the picture.
    const bool requested = GetScaledSize(w, h);
    unsigned int bw = 0, bh = 0;
    const unsigned short* buffer = PictureBuffer(w, h, &bw, &bh);
    QPixmap pixmap = CreatePixmap(buffer, bw, bh, (unsigned int)w, (unsigned int)h);
    if (!requested && sm_pbRGBA)
        RV_UI_GetBorderColorFromBuffer((int)bw, (int)bh, reinterpret_cast<uint32_t*>(sm_pbRGBA),
                                       &sm_pbBackgroundColor[0], &sm_pbBackgroundColor[1],
                                       &sm_pbBackgroundColor[2]);
    return pixmap;
}

QPixmap IExposure::CreatePixmapWeighted(const unsigned short* buffer, unsigned int width, unsigned int height,
                                        unsigned int requestedWidth, unsigned int requestedHeight, float weight,
                                        CExposure* first, CExposure* second, CExposure* third)
{
    unsigned int tw = 0, th = 0;
    RV_UI_CalcImageSize(requestedWidth, requestedHeight, &tw, &th);
    if (!buffer || tw == 0 || th == 0 || !EnsureDisplayBuffer(tw, th))
        return QPixmap();
    const bool preview = previewMode();
    CExposure* exposures[3] = {first, second, third};
    // An exposure that was not passed leaves null in both of its slots, and the engine call
    // receives these nulls in the same positions.
    const unsigned short* automatic[3] = {nullptr, nullptr, nullptr};
    const int16_t* manual[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i)
    {
        if (!exposures[i])
            continue;
        automatic[i] = preview ? exposures[i]->m_pusAWeightPrev : exposures[i]->m_pusAWeight;
        // The manual map is stored as unsigned short but read as signed 16 bit values, so a stored
        // 65535 reaches the engine as -1.
        manual[i] = reinterpret_cast<const int16_t*>(preview ? exposures[i]->m_pusMWeightPrev
                                                           : exposures[i]->m_pusMWeight);
    }
    RV_UI_previewWeightmapFusion((int)tw, (int)th, (int)tw, (int)width, (int)height, buffer, 0.0f, 0.0f,
                                 (float)width, (float)height, weight, automatic[0], automatic[1], automatic[2],
                                 manual[0], manual[1], manual[2], reinterpret_cast<uint32_t*>(sm_pbRGBA),
                                 displayGammaFlag());
    return pixmapFromDisplayBuffer((int)tw, (int)th);
}

QPixmap IExposure::CreatePixmapWeighted(int requestedWidth, int requestedHeight, float weight, CExposure* first,
                                        CExposure* second, CExposure* third)
{
    int w = requestedWidth, h = requestedHeight;
    GetScaledSize(w, h);
    unsigned int bw = 0, bh = 0;
    const unsigned short* buffer = PictureBuffer(w, h, &bw, &bh);
    QPixmap pixmap = CreatePixmapWeighted(buffer, bw, bh, (unsigned int)w, (unsigned int)h, weight, first,
                                          second, third);
    // The weighted preview gets a fixed dark grey surround instead of one sampled from the
    // picture. It is set even if the pixmap came back null.
    setBackground(46, 46, 46);
    return pixmap;
}

// Shows the automatic and the manual map of this exposure in one picture. Both must exist in the
// size that preview mode selects, otherwise the result is a null pixmap and the background colour
// stays as it was.
QPixmap CExposure::CreatePixmapFromWeightmap(int requestedWidth, int requestedHeight)
{
    int w = requestedWidth, h = requestedHeight;
    const bool requested = GetScaledSize(w, h);
    int tw = 0, th = 0;
    RV_UI_CalcImageSizeSigned(w, h, &tw, &th);
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const unsigned int mw = preview ? m_uiWidthPrev : m_uiWidth;
    const unsigned int mh = preview ? m_uiHeightPrev : m_uiHeight;
    const unsigned short* automatic = preview ? m_pusAWeightPrev : m_pusAWeight;
    const int16_t* manual = reinterpret_cast<const int16_t*>(preview ? m_pusMWeightPrev : m_pusMWeight);
    // The signed target size is checked here, before the casts to unsigned, where a negative value
    // would turn into a huge one.
    if (!automatic || !manual || tw <= 0 || th <= 0 || !EnsureDisplayBuffer((unsigned)tw, (unsigned)th))
        return QPixmap();
    RV_UI_previewWeightmap(automatic, manual, reinterpret_cast<uint32_t*>(sm_pbRGBA), (float)tw, (float)th,
                           (float)tw, (float)mw, (float)mh, 0.0f, 0.0f, (float)mw, (float)mh);
    // The colour is sampled from the pixels just drawn, so this has to come after the engine call.
    if (!requested)
        RV_UI_GetBorderColorFromBuffer(tw, th, reinterpret_cast<uint32_t*>(sm_pbRGBA),
                                       &sm_pbBackgroundColor[0], &sm_pbBackgroundColor[1],
                                       &sm_pbBackgroundColor[2]);
    return pixmapFromDisplayBuffer(tw, th);
}

QPixmap IExposure::CreateHistogram(const unsigned short* buffer, unsigned int width, unsigned int height,
                                   unsigned int requestedWidth, unsigned int requestedHeight, bool luminance,
                                   bool red, bool green, bool blue, bool cumulative)
{
    unsigned int tw = 0, th = 0;
    // The histogram is never requested larger than its source: for a source 1200 wide and a
    // request of 1600, 1200 goes into the size calculation.
    RV_UI_CalcImageSize(std::min(width, requestedWidth), std::min(height, requestedHeight), &tw, &th);
    if (!buffer || tw == 0 || th == 0 || !EnsureDisplayBuffer(tw, th))
        return QPixmap();
    const double start = RV_UI_GetActualTime();
    RV_UI_calcHistogram(buffer, reinterpret_cast<uint32_t*>(sm_pbRGBA), (int)tw, (int)width, (int)height,
                        (int)tw, (int)th, luminance, red, green, blue, cumulative, 1);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_calcHistogram\n", RV_UI_CalcTimeDifference(start));
    setBackground(46, 46, 46);
    return pixmapFromDisplayBuffer((int)tw, (int)th);
}

QPixmap IExposure::CreateHistogram(int requestedWidth, int requestedHeight, bool luminance, bool red, bool green,
                                   bool blue, bool cumulative)
{
    int w = requestedWidth, h = requestedHeight;
    // Only two negative sides ask for the scaled size. A single negative side stays as it is,
    // makes PictureBuffer choose the preview and is passed on below as 0.
    if (w < 0 && h < 0)
        GetScaledSize(w, h);
    unsigned int bw = 0, bh = 0;
    const unsigned short* buffer = PictureBuffer(w, h, &bw, &bh);
    // Without the lower limit of 0, a side of -1 would become 4294967295 in the cast.
    return CreateHistogram(buffer, bw, bh, (unsigned int)std::max(w, 0), (unsigned int)std::max(h, 0), luminance,
                           red, green, blue, cumulative);
}
