// What the preview's picture label draws over the picture, and its
// magnifier (see hdrimagepreview.h):
// - the navigator: while a picture larger than the view is dragged, a
//   thumbnail 20 pixels from the visible area's left and bottom edges, veiled
//   except for the visible part, which is framed;
// - the animation overlay: during the post-processing dock's real-time
//   playback (engine animation mode) a film strip runs along the top and
//   bottom edges, one pixel per paint, under the display text and the hint
//   that the space bar stops it;
// - the preview-generation overlay: the progress of the preset thumbnails
//   (engine preview-generation mode and progress);
// - the brush of paint mode: one dab per stroke point (points within 3
//   pixels of the last drawn one left out) or, between strokes, the brush
//   cursor under the mouse; in the painter's panorama mode each dab shows
//   again one label width to the left and right;
// - the magnifier: while a position picker's colour pipette is active, a
//   105 x 105 window beside the pointer with the 7 x 7 pixmap pixels around
//   it enlarged.
// The label reads the engine settings only when it paints or the mouse moves.
#include "views/hdrimagepreview.h"

#include "engine/core/RV_settings.h"
#include "engine/render/RV_brushcursor.h"
#include "engine/render/RV_compareview.h"
#include "engine/render/RV_render.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "services/hdrpixmapcreator.h"
#include "services/options.h"
#include "widgets/hdrpositionpicker.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{
constexpr float kNavigatorShare = 0.35f;
constexpr int kNavigatorMargin = 20;
constexpr int kBrushPicture = 129;
constexpr int kMagnifierCells = 7;
constexpr int kMagnifierSize = 105;
constexpr int kDabSpacing = 3;


// A text with its shadow: first in shadow at shadowBand, then in colour at band.
void ShadowedText(QPainter& painter, const QRect& shadowBand, const QRect& band, const QFont& font,
                  const QColor& colour, const QString& text)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(shadowBand, Qt::AlignCenter, text);
    painter.setPen(colour);
    painter.drawText(band, Qt::AlignCenter, text);
}
}  // namespace

// --- navigator ----------------------------------------------------------------

float HDRImageLabel::SeriesLongSide() const
{
    for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
        if (const auto* preview = qobject_cast<const HDRImagePreview*>(w))
        {
            const CExposureSeries* series = preview->Series();
            return series ? float(std::max(series->m_uiWidth, series->m_uiHeight)) : 0.0f;
        }
    return 0.0f;
}

QRect HDRImageLabel::NavigatorRect() const
{
    const auto* view = qobject_cast<const HDRImageScrollArea*>(m_pView);
    const QPixmap pm = pixmap();
    if (view == nullptr || !view->IsPressed() || pm.isNull())
        return QRect();
    const int vw = view->width();
    const int vh = view->height();
    const int lw = width();
    const int lh = height();
    if (lw <= vw && lh <= vh)
        return QRect();
    const int pw = pm.width();
    const int ph = pm.height();
    int tw = std::clamp(int(kNavigatorShare * float(vw)), 0, pw);
    int th = std::clamp(int(kNavigatorShare * float(vh)), 0, ph);
    IExposure::GetScaledSize(tw, th, unsigned(pw), unsigned(ph));

    const QPoint m = mapFromParent(QPoint(kNavigatorMargin, vh - th - kNavigatorMargin));
    const int x = m.x() < 0 ? kNavigatorMargin : m.x();
    const int y = m.y() > lh - th - 17 ? lh - th - kNavigatorMargin : m.y();
    return QRect(x, y, tw, th);
}

void HDRImageLabel::PaintNavigator(QPainter& painter, const QPixmap& pm)
{
    const QRect box = NavigatorRect();
    if (box.isEmpty())
        return;
    const int x = box.x();
    const int y = box.y();
    const int tw = box.width();
    const int th = box.height();
    const QPixmap thumb = pm.scaled(2 * tw, 2 * th, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(x, y, thumb);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(QPoint(x, y), QPoint(x + tw - 1, y + th - 1)), QColor(0, 0, 0, 128));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(QPen(QColor(31, 31, 31), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(x - 1, y - 1), QPoint(x - 1 + tw, y - 1 + th)));

    // The visible part of the picture, without the veil.
    const QPoint a = mapFromParent(QPoint(0, 0));
    const QPoint b = mapFromParent(QPoint(m_pView->width(), m_pView->height()));
    const float lw = float(width());
    const float lh = float(height());
    const int x0 = int(float(std::max(a.x(), 0)) / lw * float(tw));
    const int y0 = int(float(std::max(a.y(), 0)) / lh * float(th));
    const int x1 = int(float(tw) * float(std::min(width(), b.x())) / lw);
    const int y1 = int(float(th) * float(std::min(height(), b.y())) / lh);
    if (x1 > x0 && y1 > y0)
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(QRect(x + x0, y + y0, x1 - x0, y1 - y0), thumb, QRect(x0, y0, x1 - x0, y1 - y0));
        painter.setPen(QPen(QColor(224, 224, 255), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawRect(QRect(QPoint(x + x0, y + y0), QPoint(x + x1 - 1, y + y1 - 1)));
    }
    painter.restore();
}

// --- animation and preview-generation overlays -----------------------------------

void HDRImageLabel::TextBands(QRect* mainBand, QRect* hintBand) const
{
    const QPoint p = mapFromParent(QPoint(0, 30));
    const int vw = m_pView->width();
    const int slack = std::max(0, m_pView->height() - height());
    *mainBand = QRect(p, QPoint(p.x() + vw, p.y() + slack + 30));
    *hintBand = QRect(p, QPoint(p.x() + vw, p.y() + slack + 72));
}

void HDRImageLabel::PaintAnimationOverlay(QPainter& painter)
{
    if (RV_UI_GetAnimMode() == 0)
    {
        m_iAnimationFrame = 0;
        return;
    }
    const int sw = m_FilmStrip.width();
    const int sh = m_FilmStrip.height();
    if (sw > 0 && sh > 0)
    {
        const int shift = m_iAnimationFrame % sw;
        for (int k = 0; k * sw < sw + width(); ++k)
        {
            painter.drawImage(k * sw - shift, 0, m_FilmStrip);
            painter.drawImage(k * sw - shift, height() - sh, m_FilmStrip);
        }
    }

    QRect mainBand;
    QRect hintBand;
    TextBands(&mainBand, &hintBand);
    const QString text = g_pHDRImagePreview != nullptr ? g_pHDRImagePreview->GetDisplayText() : QString();
    ShadowedText(painter, mainBand, mainBand.translated(-2, -2), QFont(QStringLiteral("Arial"), 18), Qt::white,
                 text);
    ShadowedText(painter, hintBand, hintBand.translated(-2, -2), QFont(QStringLiteral("Arial"), 12),
                 QColor(255, 255, 192), tr("Leertaste zum stoppen"));
    ++m_iAnimationFrame;
}

QString HDRImageLabel::PreviewGenerationText(float fProgress)
{
    return tr("Vorschaubilder werden erzeugt") + QString::asprintf(" ... %3.0f%%", double(fProgress * 100.0f));
}

QString HDRImageLabel::PreviewGenerationHint(float fProgress)
{
    QString hint = tr("Bitte einen Moment Geduld");
    const int dots = std::max(0, int(fProgress * 10.0f));
    for (int i = 0; i < dots; ++i)
        hint = QStringLiteral(". ") + hint + QStringLiteral(" .");
    return hint;
}

void HDRImageLabel::PaintPreviewGenerationOverlay(QPainter& painter)
{
    if (RV_UI_GetShowPreviewGenerationMode() < 1)
        return;
    const float progress = RV_UI_GetPreviewGenerationProgress();
    QRect mainBand;
    QRect hintBand;
    TextBands(&mainBand, &hintBand);
    ShadowedText(painter, mainBand.translated(2, 2), mainBand, QFont(QStringLiteral("Arial"), 18), Qt::white,
                 PreviewGenerationText(progress));
    ShadowedText(painter, hintBand.translated(2, 2), hintBand, QFont(QStringLiteral("Arial"), 12),
                 QColor(255, 255, 192), PreviewGenerationHint(progress));
}

// --- brush -----------------------------------------------------------------------------

float HDRImageLabel::BrushSide() const
{
    const QPixmap pm = pixmap();
    if (pm.isNull() || width() <= 0)
        return 0.0f;
    const float k = float(pm.width()) / float(width());
    float r0 = SeriesLongSide() * 0.1f * 0.5f;
    if (COptions::getInstance()->m_bPreviewMode)
        r0 *= RV_UI_GetPreviewScalingFactor();
    const float s = float(std::max(1, RV_UI_GetImageSizeMode()));
    return (r0 / k) * m_fBrushSize / s;
}

QVector<QPoint> HDRImageLabel::StrokeDabCentres(const QPoint* points, int count)
{
    QVector<QPoint> centres;
    QPoint last(-10, -10);
    for (int i = 0; i < count; ++i)
    {
        const QPoint& p = points[i];
        if (std::abs(p.x() - last.x()) < kDabSpacing && std::abs(p.y() - last.y()) < kDabSpacing)
            continue;
        centres.append(p);
        last = p;
    }
    return centres;
}

void HDRImageLabel::DrawBrushCopy(QPainter& painter, int x, int y, float fSide)
{
    const QRect source(0, 1, kBrushPicture, kBrushPicture - 1);
    const float h = fSide / 2.0f;
    const int side = int(fSide);
    auto draw = [&](float cx) {
        painter.drawImage(QRect(int(cx - h), int(float(y) - h), side, side), m_BrushImage, source);
    };
    draw(float(x));
    if (RV_UI_GetPainterPanoramaMode() == 1)
    {
        draw(float(x + width()));
        draw(float(x - width()));
    }
}

void HDRImageLabel::PaintBrush(QPainter& painter, float fSide)
{
    RV_UI_BrushGenerateToBuffer(kBrushPicture, kBrushPicture, int(m_uiPaintRed), int(m_uiPaintGreen),
                                int(m_uiPaintBlue), m_fBrushOpacity);
    if (RV_Brush_buffer == nullptr)
        return;
    m_BrushImage = QImage(reinterpret_cast<const uchar*>(RV_Brush_buffer), kBrushPicture, kBrushPicture,
                          kBrushPicture * 4, QImage::Format_ARGB32);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_Stroke.isEmpty())
    {
        for (const QPoint& c : StrokeDabCentres(m_Stroke.constData(), int(m_Stroke.size())))
            DrawBrushCopy(painter, c.x(), c.y(), fSide);
        return;
    }
    // Three copies at one place make the semi-transparent cursor denser.
    const QPoint c = mapFromGlobal(QCursor::pos());
    for (int i = 0; i < 3; ++i)
        DrawBrushCopy(painter, c.x(), c.y(), fSide);
}

// --- magnifier ---------------------------------------------------------------------------

bool HDRImageLabel::MagnifierWanted() const
{
    return QApplication::overrideCursor() != nullptr && HDRPositionPicker::s_ePickingMode == 4;
}

void HDRImageLabel::UpdateMagnifier(QPoint globalPos, QPoint pixmapPoint)
{
    const QPixmap pm = pixmap();
    std::unique_ptr<uint32_t[]> block(new (std::nothrow) uint32_t[kMagnifierCells * kMagnifierCells]);
    std::unique_ptr<uint32_t[]> grid(new (std::nothrow) uint32_t[kMagnifierSize * kMagnifierSize]);
    if (block && grid && !pm.isNull())
    {
        // The 7 x 7 block stays inside the picture; a picture narrower or
        // lower than 7 pixels fills the cells beyond it with black.
        const int half = kMagnifierCells / 2;
        const auto start = [half](int p, int size) {
            return size >= kMagnifierCells ? std::clamp(p, half, size - half - 1) - half : 0;
        };
        const int x0 = start(pixmapPoint.x(), pm.width());
        const int y0 = start(pixmapPoint.y(), pm.height());
        const QImage cells =
            pm.copy(x0, y0, kMagnifierCells, kMagnifierCells).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int j = 0; j < kMagnifierCells; ++j)
            for (int i = 0; i < kMagnifierCells; ++i)
                block[j * kMagnifierCells + i] =
                    (i < cells.width() && j < cells.height()) ? uint32_t(cells.pixel(i, j)) : 0xFF000000u;
        if (RV_UI_previewPixelGrid(kMagnifierSize, kMagnifierSize, kMagnifierCells, kMagnifierCells, block.get(),
                                   grid.get()) == 0)
        {
            const QImage image(reinterpret_cast<const uchar*>(grid.get()), kMagnifierSize, kMagnifierSize,
                               kMagnifierSize * 4, QImage::Format_ARGB32);
            const HDRPixmapCreator creator(&image);
            m_pMagnifier->setPixmap(creator.m_Pixmap);
        }
    }
    m_pMagnifier->move(globalPos + QPoint(10, 10));
}
