// The crop record and its caption drawing (see cropdata.h).
#include "model/cropdata.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

SCropData::SCropData()
{
    // The constructor goes through Reset, so a new record and a reset one cannot differ in their
    // defaults.
    Reset();
}

void SCropData::Reset()
{
    bSelection = false;
    bBottom = true;
    bBackground = false;
    fAspect = -1.0f;
    fHelpLine = -1.0f;
    iSize = 1;
    strText = QString();
    strFont = QStringLiteral("Arial");
    RectRel.Set(0.0f, 0.0f, 1.0f, 1.0f);
}

SCropResult::SCropResult()
{
    Reset();
}

void SCropResult::Reset()
{
    bCancelled = true;
    CropData.Reset();
}

// Worked example: a 1200 x 900 rectangle at the origin with iSize 1 gives 900 / 30 = 30 points, a
// margin of 900 / 20 = 45 and, on a device at least that large, a text box from y 45 with height
// 810.
SCropCaptionLayout CropCaptionLayout(const Helper::SRangedRect<int>& rect, const SCropData& crop, int deviceWidth,
                                     int deviceHeight)
{
    SCropCaptionLayout layout;
    const int width = rect.Right() - rect.Left();
    const int height = rect.Bottom() - rect.Top();
    if (width < 1 || height < 1)
        return layout;
    float divisor = 0.0f;
    switch (crop.iSize)
    {
    case 0: divisor = 40.0f; break;
    case 1: divisor = 30.0f; break;
    case 2: divisor = 20.0f; break;
    default: return layout;
    }
    layout.bValid = true;
    // The lower bound keeps the size above zero, as QFont::setPointSizeF requires.
    layout.fPointSize = std::max((float)std::min(width, height) / divisor, 0.01f);
    layout.iMargin = std::max(height / 20, 1);
    layout.TextBox = QRect(rect.Left(), rect.Top() + layout.iMargin, std::min(width, deviceWidth),
                           std::min(height - 2 * layout.iMargin, deviceHeight));
    layout.iFlags = crop.bBottom ? int(Qt::AlignHCenter | Qt::AlignBottom) : int(Qt::AlignHCenter | Qt::AlignTop);
    return layout;
}

void DrawCropCaption(QPainter& painter, const Helper::SRangedRect<int>& rect, const SCropData& crop, bool bPreview)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    const SCropCaptionLayout layout = CropCaptionLayout(rect, crop, device->width(), device->height());
    if (!layout.bValid)
        return;
    // Every path from here must reach the restore at the end; the early returns all lie before
    // this point.
    painter.save();
    const float pointSize = layout.fPointSize;
    QFont font(crop.strFont);
    font.setPointSizeF(pointSize);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (bPreview && !crop.strText.isEmpty() && crop.bBackground)
    {
        // Measured for the painter's own device, so that the box matches the text at that device's
        // resolution.
        const QFontMetrics metrics(font, const_cast<QPaintDevice*>(device));
        QRect box = metrics.boundingRect(layout.TextBox, layout.iFlags, crop.strText);
        // The padding grows with the font: at 20 points it is 7 pixels left, 5 right, 4 above and
        // 3 below, each side cut off at the rectangle's edge.
        box.setLeft(std::max(box.left() - Helper::MathRound(pointSize * 0.35f), rect.Left()));
        box.setRight(std::min(box.right() + Helper::MathRound(pointSize * 0.25f), rect.Right()));
        box.setTop(std::max(box.top() - Helper::MathRound(pointSize * 0.2f), rect.Top()));
        box.setBottom(std::min(box.bottom() + Helper::MathRound(pointSize * 0.15f), rect.Bottom()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(QColor(64, 64, 64, 128), Qt::SolidPattern));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawRect(box);
    }

    painter.setPen(QColor(255, 255, 255, 255));
    // Set only after the box is drawn, because the half-transparent box needs SourceOver to blend
    // with the picture.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawText(layout.TextBox, layout.iFlags, crop.strText);
    painter.restore();
}

void DrawCropCaption(QPainter& painter, const SCropData& crop)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    const int w = device->width();
    const int h = device->height();
    if (w < 1 || h < 1)
        return;
    Helper::SRangedRect<int> rect;
    // The range comes before the edges, because the ranged rectangle keeps its edges within it.
    rect.SetRange(Helper::SRange<int>(0, w), Helper::SRange<int>(0, h));
    rect.Set(0, 0, w, h);
    DrawCropCaption(painter, rect, crop, false);
}
