// Caption drawing of the crop record (see cropdata.h).
#include "model/cropdata.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

void DrawCropCaption(QPainter& painter, const SCropData& crop)
{
    const QPaintDevice* device = painter.device();
    if (!device || crop.m_sText.isEmpty())
        return;
    const int width = device->width();
    const int height = device->height();
    static const float afDivisor[3] = {40.0f, 30.0f, 20.0f};
    const float divisor = afDivisor[std::clamp(crop.m_iCaptionSize, 0, 2)];
    const float size = std::max(0.01f, float(std::min(width, height)) / divisor);
    const int margin = std::max(1, height / 20);

    QFont font(crop.m_sFontName);
    font.setPointSizeF(size);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    const QRect area(0, margin, width, std::max(1, height - 2 * margin));
    const Qt::Alignment vertical = crop.m_bFirstCaptionPosition ? Qt::AlignTop : Qt::AlignBottom;
    painter.drawText(area, int(Qt::AlignHCenter | vertical), crop.m_sText);
    painter.restore();
}
