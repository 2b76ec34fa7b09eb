// A small selective painter window for the painter, view and radar tests: it
// owns a mask container, an image container, a painter and the brush
// settings, and serves a source and an HDR picture of its own.
#pragma once

#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepapainter.h"

#include <QImage>

#include <vector>

namespace sepatest
{
class Window : public ISePa_Window
{
public:
    // Pictures of w x h with a smooth grey gradient (values 8192..40959).
    Window(int w, int h) : width(w), height(h), source((size_t)w * h * 3), hdr((size_t)w * h * 3)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    const unsigned short v = (unsigned short)(8192 + (32767 * (x + y)) / (w + h));
                    source[((size_t)y * w + x) * 3 + c] = v;
                    hdr[((size_t)y * w + x) * 3 + c] = v;
                }
    }

    SSePa_Data& GetData() const override { return painter.Data(); }
    Helper::SImageMetric GetSourceImage() const override
    {
        if (!hasSource)
            return Helper::SImageMetric();
        return Helper::SImageMetric(const_cast<unsigned short*>(source.data()), Helper::CSize(width, height));
    }
    Helper::SImageMetric GetHDRImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short*>(hdr.data()), hdrSize.Width() > 0
                                                                                 ? hdrSize
                                                                                 : Helper::CSize(width, height));
    }
    CSePa_MaskContainer* GetMaskContainer() const override { return &masks; }
    CSePa_ImageContainer* GetImageContainer() const override { return &images; }
    CSePa_Painter* GetPainter() const override { return &painter; }
    CSePa_BrushParam* GetBrushParam() const override { return &brush; }
    float GetMaskOpacity() const override { return opacity; }

    // Containers created and initialised at the picture's size, the painter
    // initialised (its result a copy of the source).
    // A mask size of 0 x 0 means the picture's size.
    void init(Helper::CSize maskSize = Helper::CSize())
    {
        masks.tCreateMasks(maskSize.Width() > 0 ? maskSize : Helper::CSize(width, height));
        masks.tInit();
        images.tCreateImages(Helper::CSize(width, height));
        images.tInit();
        painter.tInit();
    }

    // The painted result's pixel (x, y), first channel.
    unsigned short dest(int x, int y) const
    {
        const Helper::SImageMetric d = painter.GetDestImage();
        return d.m_pBuffer[((size_t)y * d.m_Size.Width() + x) * 3];
    }
    void setDest(int x, int y, unsigned short v)
    {
        const Helper::SImageMetric d = painter.GetDestImage();
        for (int c = 0; c < 3; ++c)
            d.m_pBuffer[((size_t)y * d.m_Size.Width() + x) * 3 + c] = v;
    }

    // Source and HDR picture from an 8-bit picture of the window's size.
    void setPicture(const QImage& picture)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    source[((size_t)y * width + x) * 3 + c] = hdr[((size_t)y * width + x) * 3 + c] =
                        (unsigned short)(rgb.constScanLine(y)[x * 3 + c] * 257);
    }

    int width, height;
    std::vector<unsigned short> source, hdr;
    bool hasSource = true;
    Helper::CSize hdrSize;  // 0 x 0: the source's size
    float opacity = 0.5f;
    mutable CSePa_MaskContainer masks{this, nullptr};
    mutable CSePa_ImageContainer images{this, nullptr};
    mutable CSePa_Painter painter{this};
    mutable CSePa_BrushParam brush;
};

// A brush whose GetSize() is exactly `pixels` (2..1024).
inline void setBrushSize(CSePa_BrushParam& brush, int pixels)
{
    brush.Init(1.0f);
    brush.SetSizeRel((float)(pixels - 2) / 1022.0f);
}
}  // namespace sepatest
