// Transforms of an exposure: flip, mirror, quarter turns and crop. The image
// and the manual weight map move together, at full and at preview size; the
// automatic maps are recomputed by the next merge.
#include "model/exposure.h"

#include "engine/RV_engine.h"

#include <cstring>

// Rearranges the buffer in place by reading from a snapshot in temp, which must hold at least
// width * height * channels values. A quarter turn leaves the data in the new layout, but the
// stored dimensions are the caller's task.
void CExposure::TransformBuffer(unsigned short* buffer, unsigned short* temp, unsigned int width,
                                unsigned int height, int channels, ETransform transform)
{
    // A missing buffer or an unset size (0xFFFFFFFF) is skipped quietly, which lets Transform pass
    // its optional buffers without testing them.
    if (!buffer || width == 0 || height == 0 || width == 0xFFFFFFFFu)
        return;
    const size_t count = (size_t)width * height * channels;
    std::memcpy(temp, buffer, count * sizeof(unsigned short));
    const size_t rowValues = (size_t)width * channels;
    switch (transform)
    {
    case eFLIP:
        for (unsigned int r = 0; r < height; ++r)
            std::memcpy(buffer + r * rowValues, temp + (size_t)(height - 1 - r) * rowValues,
                        rowValues * sizeof(unsigned short));
        break;
    case eMIRROR:
        for (unsigned int r = 0; r < height; ++r)
        {
            const unsigned short* src = temp + r * rowValues;
            unsigned short* dst = buffer + r * rowValues;
            // Whole pixels are moved, not single values, so the channel order within a pixel
            // survives the mirroring.
            for (unsigned int c = 0; c < width; ++c)
                std::memcpy(dst + (size_t)c * channels, src + (size_t)(width - 1 - c) * channels,
                            channels * sizeof(unsigned short));
        }
        break;
    case eROTATE_RIGHT:
    case eROTATE_LEFT:
    {
        // The new image is `height` wide and `width` high.
        const unsigned int nw = height, nh = width;
        for (unsigned int y = 0; y < nh; ++y)
            for (unsigned int x = 0; x < nw; ++x)
            {
                // Finds the old pixel for each new one. For an image 3 wide and 2 high, the new
                // top left pixel comes from the old bottom left (ox 0, oy 1) when turning right,
                // and from the old top right (ox 2, oy 0) when turning left.
                const unsigned int ox = transform == eROTATE_RIGHT ? y : width - 1 - y;
                const unsigned int oy = transform == eROTATE_RIGHT ? height - 1 - x : x;
                std::memcpy(buffer + ((size_t)y * nw + x) * channels, temp + ((size_t)oy * width + ox) * channels,
                            channels * sizeof(unsigned short));
            }
        break;
    }
    }
}

void CExposure::Transform(ETransform transform)
{
    if (m_uiWidth == 0xFFFFFFFFu || m_uiHeight == 0xFFFFFFFFu)
        return;
    // One scratch buffer serves all four calls below. It is sized for the full image with three
    // channels, so the preview must not have more pixels than the full image. If the allocation
    // fails, nothing has moved yet and image, maps and sizes still agree.
    unsigned short* temp = RV_AllocArray<unsigned short>((size_t)m_uiWidth * m_uiHeight * 3);
    if (!temp)
        return;
    TransformBuffer(m_pusBuffer, temp, m_uiWidth, m_uiHeight, 3, transform);
    // An unpainted map stays zero: moving it would only bring its memory in.
    if (!ManualMapIsZero())
        TransformBuffer(m_pusMWeight, temp, m_uiWidth, m_uiHeight, 1, transform);
    TransformBuffer(m_pusBufferPrev, temp, m_uiWidthPrev, m_uiHeightPrev, 3, transform);
    TransformBuffer(m_pusMWeightPrev, temp, m_uiWidthPrev, m_uiHeightPrev, 1, transform);
    RV_Free(temp);
    // The swap has to follow all the calls above, since they need the old dimensions to read the
    // old layout.
    if (transform == eROTATE_RIGHT || transform == eROTATE_LEFT)
    {
        std::swap(m_uiWidth, m_uiHeight);
        std::swap(m_uiWidthPrev, m_uiHeightPrev);
    }
}

void CExposure::Flip()
{
    Transform(eFLIP);
}

void CExposure::Mirror()
{
    Transform(eMIRROR);
}

void CExposure::RotateRight()
{
    Transform(eROTATE_RIGHT);
}

void CExposure::RotateLeft()
{
    Transform(eROTATE_LEFT);
}

// Crops to the given rectangle, with right and bottom exclusive. The full-size buffers are
// compacted in place and keep their allocation; the preview gets a new size and, on request, new
// content.
void CExposure::Resize(int left, int top, int right, int bottom, bool rebuildPreview)
{
    // Only rectangles inside the image make sense; anything else is ignored.
    if (left < 0 || top < 0 || right <= left || bottom <= top || (unsigned)right > m_uiWidth ||
        (unsigned)bottom > m_uiHeight)
        return;
    const unsigned int nw = (unsigned)(right - left), nh = (unsigned)(bottom - top);
    auto compact = [&](unsigned short* buffer, int channels) {
        if (!buffer)
            return;
        // Rows go from top to bottom because each one moves towards the start of the buffer, so no
        // row is overwritten before it is read. With width 10, left 2, top 1 and a new width of 5,
        // row 1 moves from pixel 12 to 0 and row 2 from 22 to 5. A row can overlap its own target,
        // hence memmove.
        for (int y = top; y < bottom; ++y)
            std::memmove(buffer + (size_t)(y - top) * nw * channels,
                         buffer + ((size_t)y * m_uiWidth + left) * channels, (size_t)nw * channels * 2);
    };
    compact(m_pusBuffer, 3);
    // An unpainted map is zero when cropped too, and so is its preview map:
    // moving or reading it would only bring its memory in.
    const bool unpainted = ManualMapIsZero();
    if (!unpainted)
        compact(m_pusMWeight, 1);
    // Set only after compacting, because the lambda reads m_uiWidth as the row stride of the
    // uncropped image.
    m_uiWidth = nw;
    m_uiHeight = nh;

    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)nw, (float)nh, RV_UI_GetPreviewSize());
    const unsigned int npw = (unsigned)pw, nph = (unsigned)ph;
    // An unset preview size counts as zero pixels, so that the first real size triggers an
    // allocation. Otherwise the buffers are replaced only when the new preview needs more room.
    const size_t oldPixels = (m_uiWidthPrev == 0xFFFFFFFFu) ? 0 : (size_t)m_uiWidthPrev * m_uiHeightPrev;
    const size_t newPixels = (size_t)npw * nph;
    if (newPixels > oldPixels)
        ReallocatePreviewBuffers(newPixels);
    m_uiWidthPrev = npw;
    m_uiHeightPrev = nph;
    // Clearing gives an unpainted map its correct preview without reading the large map. A painted
    // one is filled in below, but only with rebuildPreview; without it the preview pixels are not
    // recomputed here although their size has changed.
    if (m_pusMWeightPrev)
        std::memset(m_pusMWeightPrev, 0, newPixels * 2);
    if (rebuildPreview)
    {
        if (m_pusBuffer && m_pusBufferPrev)
            RV_UI_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, (float)npw, (float)nph, (float)npw, (float)nw,
                                     (float)nh, 0.0f, 0.0f, (float)nw, (float)nh);
        if (m_pusMWeight && m_pusMWeightPrev && !unpainted)
            RV_UI_zoomPreviewWeightmapInterpolateLowQuantize(
                reinterpret_cast<const int16_t*>(m_pusMWeight), reinterpret_cast<int16_t*>(m_pusMWeightPrev),
                (float)npw, (float)nph, (float)npw, (float)nw, (float)nh, 0.0f, 0.0f, (float)nw, (float)nh);
    }
}
