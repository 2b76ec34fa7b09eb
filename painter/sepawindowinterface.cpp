// The selective painter's window interface: picture access and the brush stamp.
#include "painter/sepawindowinterface.h"

#include "painter/sepapainter.h"

namespace
{
// Both picture getters pass through here, so a null buffer or a size below 1 gives the same
// invalid metric.
Helper::SImageMetric metric(unsigned short* buffer, int width, int height)
{
    if (!buffer || width < 1 || height < 1)
        return Helper::SImageMetric();
    return Helper::SImageMetric(buffer, Helper::CSize(width, height));
}
}  // namespace

Helper::SImageMetric SePa_SourceImageOf(ISePa_ImageHost* host)
{
    if (!host)
        return Helper::SImageMetric();
    // Set to 0 because a host without a picture leaves the sizes untouched.
    int width = 0, height = 0;
    unsigned short* buffer = host->GetActualPPBuffer(&width, &height);
    return metric(buffer, width, height);
}

Helper::SImageMetric SePa_HDRImageOf(ISePa_ImageHost* host)
{
    if (!host)
        return Helper::SImageMetric();
    int width = 0, height = 0;
    unsigned short* buffer = host->GetActualHDRBuffer(&width, &height);
    return metric(buffer, width, height);
}

void ISePa_Window::CalcPainterResult(const SSePa_Brush& brush)
{
    // GetPainter() returns null unless the window overrides it, and the request is then dropped.
    if (CSePa_Painter* painter = GetPainter())
        painter->CalcResult(brush);
}

void SSePa_Brush::Reset()
{
    iSize = 0;
    fSizeRel = 0.0f;
    PntView = QPoint(-1, -1);
    PntImage = QPoint(-1, -1);
    Image = QImage();
    bValid = false;
}

void SSePa_Brush::Set(const QPoint& view, const QPoint& image, int size, float sizeRel, const QImage& preview)
{
    Reset();
    PntView = view;
    PntImage = image;
    iSize = size;
    fSizeRel = sizeRel;
    // QImage shares its data, so no pixels are copied until one of the two images is changed.
    Image = preview;
    bValid = true;
}

bool SSePa_Brush::IsValid() const
{
    // bValid alone only tells that Set() was called. A stamp set at view position (-3, 10) has
    // bValid true but is still refused here.
    return bValid && iSize >= 1 && fSizeRel > 0.0f && PntView.x() >= 0 && PntView.y() >= 0 && PntImage.x() >= 0 &&
           PntImage.y() >= 0 && !Image.isNull();
}
