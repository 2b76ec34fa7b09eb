// CBaseLabel: the base of every label that shows a picture (compare dock,
// sequence player, crop, geometry and stencil editors, RAW development). It
// measures its contents, keeps a border free inside them and maps mouse
// positions to relative coordinates 0..1. Subclasses paint and handle the
// mouse themselves.
//
// iCBaseLabel is the same in whole pixels (the selective painter's labels).
#pragma once

#include "services/TW_Helper.h"

#include <QColor>
#include <QLabel>
#include <QRectF>

class QPainter;

namespace GUI
{
class CBaseLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CBaseLabel(QWidget* parent = nullptr);

    // The margin that the safe contents rectangle keeps free (>= 0).
    void SetBorderSize(float border);
    float GetBorderSize() const { return m_fBorderSize; }
    QRectF fContentsRect() const;
    // (0, 0, pixmap width, pixmap height), or all zero without a valid pixmap.
    QRectF fPixmapRect() const;
    // The contents inset by the border, or all zero unless the contents are
    // wider and higher than twice the border.
    QRectF fSafeContentsRect() const;
    // The position (relative to the label) as fractions of the contents'
    // width and height, each clamped into 0..1; (0, 0) for empty contents.
    Helper::SRangedPointRel MousePosToRel(const QPoint& pos) const;
    // The theme's "STYLE_BACKGROUND", black when it does not resolve.
    QColor BackgroundColor() const;
    // A one-pixel line in "STYLE_MAINCOLOR-2" on the outermost pixels of the
    // contents; the painter state is kept.
    void DrawBorder(QPainter& painter) const;

private:
    float m_fBorderSize = 0.0f;
};

class iCBaseLabel : public QLabel
{
    Q_OBJECT

public:
    explicit iCBaseLabel(QWidget* parent = nullptr);

    void iSetBorderSize(int border);
    int iGetBorderSize() const { return m_iBorderSize; }
    QRect iContentsRect() const;
    QRect iPixmapRect() const;
    QRect iSafeContentsRect() const;
    Helper::SRangedPointRel iMousePosToRel(const QPoint& pos) const;
    QColor iBackgroundColor() const;
    void iDrawBorder(QPainter& painter) const;

private:
    int m_iBorderSize = 0;
};
}  // namespace GUI
