// Draws the program's cursors and its own theme icons into a resources
// folder: cursors/Cursor_<name>.png (32 x 32, transparent, white shapes with
// a dark outline so they show on light and dark pictures; the hot spot of
// each, as HDRCursor uses it, is where the shape points) and
// icons/16x16/CollapsableArrow*.png (16 x 16, the folding arrows of the
// collapsible groups; the "_Changed" forms mark modified settings), the
// other theme icons of 16x16/ (style menu, frame colour, logo, brush shapes)
// and images/Filmstreifen.png (the preview's film strip).
//
// Usage: hdrdrawartwork <resources folder>
//        hdrdrawartwork --benchmark <images folder>
// The second form draws the benchmark window's pictures (benchmarkpictures.h);
// the build runs it, they are not kept in the source tree.
#include "benchmarkpictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace
{
// These colours are shared by the cursor helpers and the brush icons. QColor needs no running
// application, so they can be built before main starts.
const QColor kOutline(20, 20, 20);
const QColor kFill(250, 250, 250);
const QColor kAccent(60, 120, 180);

// A new QImage holds undefined pixels, so the fill is what makes the background transparent. The
// premultiplied format is the one QPainter blends into fastest.
QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A filled shape with a one-pixel outline.
void shape(QPainter& p, const QPainterPath& path, const QColor& fill = kFill)
{
    // The pen is centred on the path and reaches half a pixel to each side. That is why so many
    // coordinates end in .5: a vertical edge at x = 0.5 covers exactly the pixel column from 0 to
    // 1, while an edge at x = 1.0 would smear over two columns. The pen and brush stay set after
    // the call, so code that draws next without shape() must set its own.
    p.setPen(QPen(kOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// addPolygon leaves the last point unconnected. The fill would close by itself, but the outline
// would lack its final edge without closeSubpath.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath roundedRect(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A white line with a dark halo.
void haloLine(QPainter& p, const QLineF& line)
{
    // The order matters, since the white line must lie on the dark one. The square caps lengthen
    // each line by half its width, so the halo also shows at the ends: a line from 2.5 to 12.5 is
    // white from 2 to 13 and dark from 1 to 14.
    p.setPen(QPen(kOutline, 3.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(line);
    p.setPen(QPen(kFill, 1.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(line);
}

// The small rubber stamp in the lower right corner of the stamp forms.
void stampBadge(QPainter& p)
{
    // The coordinates are canvas coordinates, so the painter must carry no transform here. The
    // stamp cursors call this after their tool, whose transform has been undone by then.
    shape(p, roundedRect(QRectF(19.5, 26.5, 11, 4), 1), kAccent);
    shape(p, polygon({{23.5, 26.5}, {26.5, 26.5}, {26.0, 22.5}, {24.0, 22.5}}));
    QPainterPath knob;
    // The knob spans y from 18 to 23 and is painted last, so it covers the top edge of the neck at
    // 22.5.
    knob.addEllipse(QPointF(25.0, 20.5), 3.0, 2.5);
    shape(p, knob);
}

// The tip lies at (0.5, 0.5), the centre of pixel (0, 0). ghost() draws the same arrow, so a
// change here alters both cursors.
void arrow(QPainter& p)
{
    shape(p, polygon({{0.5, 0.5}, {0.5, 18.5}, {4.8, 14.6}, {8.0, 21.5}, {11.0, 20.2}, {7.9, 13.5}, {13.5, 13.5}}));
}

// A tool drawn along +x from its working point, turned to point up-left
// (working point at the origin) or down-left.
void tool(QPainter& p, const QPointF& origin, qreal degrees, const std::function<void(QPainter&)>& draw)
{
    // Save and restore keep the rotation, pen and brush of the tool away from whatever is drawn
    // afterwards.
    p.save();
    // Translating before rotating makes the working point the pivot, so (0, 0) in the callback
    // lands on the origin at any angle.
    p.translate(origin);
    // Qt's y axis points down, so positive angles turn clockwise. At 45 degrees the tool's body
    // runs down and to the right with its tip up-left; at -45 it runs up and to the right with its
    // tip down-left.
    p.rotate(degrees);
    draw(p);
    p.restore();
}

void paintBrush(QPainter& p)
{
    // Bristles, ferrule and handle follow each other along x from 0 to 28. After the turn the
    // handle's end lies near 0.6 + 28 * 0.707 = 20.4 on both axes, well inside the 32 pixel
    // canvas.
    tool(p, QPointF(0.6, 0.6), 45.0, [](QPainter& q) {
        shape(q, polygon({{0.0, 0.0}, {7.0, -3.0}, {9.0, -3.0}, {9.0, 3.0}, {7.0, 3.0}}), kAccent);
        shape(q, roundedRect(QRectF(9.0, -3.0, 5.0, 6.0), 0.5));
        shape(q, roundedRect(QRectF(14.0, -2.0, 14.0, 4.0), 2.0));
    });
}

void smoothTool(QPainter& p)
{
    tool(p, QPointF(0.6, 0.6), 45.0, [](QPainter& q) {
        QPainterPath tip;
        tip.moveTo(0.0, 0.0);
        // The two curves mirror each other about the x axis, and the second one ends at the
        // starting point, so the outline is complete without closing the subpath.
        tip.cubicTo(2.0, -4.5, 8.0, -4.5, 9.0, -2.5);
        tip.lineTo(9.0, 2.5);
        tip.cubicTo(8.0, 4.5, 2.0, 4.5, 0.0, 0.0);
        shape(q, tip, QColor(200, 200, 200));
        shape(q, roundedRect(QRectF(9.0, -2.0, 19.0, 4.0), 2.0));
    });
    // Smear marks beside the tip.
    p.setPen(QPen(kAccent, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.0, 2.0), QPointF(15.0, 3.0));
    p.drawLine(QPointF(2.0, 11.0), QPointF(3.0, 15.0));
}

void eraser(QPainter& p)
{
    // The body is up to 10 wide and 24 long, shorter and broader than the brush, and narrows to a
    // point at the working point.
    tool(p, QPointF(0.6, 0.6), 45.0, [](QPainter& q) {
        shape(q, polygon({{0.0, 0.0}, {0.0, 0.0}, {4.0, -5.0}, {10.0, -5.0}, {10.0, 5.0}, {4.0, 5.0}}),
              QColor(230, 120, 130));
        shape(q, roundedRect(QRectF(10.0, -5.0, 14.0, 10.0), 1.0));
    });
}

void openHand(QPainter& p)
{
    // Hot spot 8, 8 in the middle of the palm.
    QPainterPath hand;
    // Fingers and palm overlap. Under the default odd-even rule the doubly covered areas would
    // count as holes; the winding rule keeps them filled.
    hand.setFillRule(Qt::WindingFill);
    // The fingers start at x = 3.5, 6.5, 9.5 and 12.5, and the two middle ones reach one pixel
    // higher. The last ends at 12.5 + 2.8 = 15.3, flush with the palm's right edge at 3.5 + 11.8.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(3.5 + i * 3.0, (i == 1 || i == 2) ? 0.5 : 1.5, 2.8, 9.0), 1.4, 1.4);
    hand.addRoundedRect(QRectF(3.5, 6.5, 11.8, 9.0), 3.0, 3.0);
    QPainterPath thumb = polygon({{0.5, 7.5}, {2.0, 6.5}, {5.0, 10.0}, {4.0, 12.5}});
    // Merging the parts into one area leaves only the outer contour. Drawn as separate subpaths,
    // each finger and the thumb would show its outline inside the palm.
    hand = hand.united(thumb).simplified();
    shape(p, hand);
}

void closedHand(QPainter& p)
{
    QPainterPath fist;
    fist.setFillRule(Qt::WindingFill);
    fist.addRoundedRect(QRectF(2.5, 4.5, 12.5, 11.0), 3.5, 3.5);
    // The knuckles sit 3 apart with a radius of 1.7, so neighbours overlap slightly and form a
    // wavy upper edge once simplified() has merged them with the fist.
    for (int i = 0; i < 4; ++i)
        fist.addEllipse(QPointF(4.2 + i * 3.0, 5.0), 1.7, 1.7);
    shape(p, fist.simplified());
    p.setPen(QPen(kOutline, 0.8));
    // The lines lie halfway between the knuckles: the first at x = 5.7, between the centres 4.2
    // and 7.2. They have to follow shape(), whose fill would cover them.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(2.7 + i * 3.0, 5.5), QPointF(2.7 + i * 3.0, 8.0));
}

void cross(QPainter& p)
{
    // Centre pixel (16, 16) stays free; lines at pixel centres.
    const qreal c = 16.5;
    // Each arm's halo ends at 14 or begins at 19, while the centre mark covers 15 to 18, so one
    // transparent pixel separates the mark from every arm. Moving an arm's inner end closes or
    // widens that gap.
    haloLine(p, QLineF(c, 2.5, c, 12.5));
    haloLine(p, QLineF(c, 20.5, c, 30.5));
    haloLine(p, QLineF(2.5, c, 12.5, c));
    haloLine(p, QLineF(20.5, c, 30.5, c));
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    // Without a pen, rectangles on whole coordinates fill whole pixels: the dark square takes
    // pixels 15 to 17 in both directions, the white one only pixel 16.
    p.drawRect(QRectF(15.0, 15.0, 3.0, 3.0));
    p.setBrush(kFill);
    p.drawRect(QRectF(16.0, 16.0, 1.0, 1.0));
}

void pipette(QPainter& p)
{
    // The tip at the bottom-left pixel (0, 31), the bulb up right.
    tool(p, QPointF(0.6, 31.4), -45.0, [](QPainter& q) {
        // Glass tube, collar and bulb join at x = 17 and 21 along the tool's axis. The bulb ends
        // at 32, which after the turn is about 22.6 pixels right of and above the tip.
        shape(q, polygon({{0.0, 0.0}, {4.0, -1.5}, {17.0, -1.5}, {17.0, 1.5}, {4.0, 1.5}}), QColor(210, 230, 250));
        shape(q, roundedRect(QRectF(17.0, -3.5, 4.0, 7.0), 1.0));
        QPainterPath bulb;
        bulb.addRoundedRect(QRectF(21.0, -3.0, 11.0, 6.0), 3.0, 3.0);
        shape(q, bulb, kAccent);
    });
}

void ghost(QPainter& p)
{
    // The arrow marks the hot spot, and the figure stands beside it: the arrow's outline ends at x
    // = 14, exactly where the figure's outline begins.
    arrow(p);
    QPainterPath body;
    body.moveTo(14.5, 30.5);
    body.lineTo(14.5, 19.0);
    body.cubicTo(14.5, 11.0, 29.5, 11.0, 29.5, 19.0);
    // The hem goes back to the left in steps of 2.5, alternating between y = 30.5 and 28.
    // closeSubpath draws the last of these edges, from (17, 28) to (14.5, 30.5).
    body.lineTo(29.5, 30.5);
    body.lineTo(27.0, 28.0);
    body.lineTo(24.5, 30.5);
    body.lineTo(22.0, 28.0);
    body.lineTo(19.5, 30.5);
    body.lineTo(17.0, 28.0);
    body.closeSubpath();
    shape(p, body, QColor(235, 240, 250));
    // shape() left its outline pen active; without NoPen the eyes would grow by half a pixel all
    // round.
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(19.5, 20.0), 1.5, 2.0);
    p.drawEllipse(QPointF(24.5, 20.0), 1.5, 2.0);
}

void dragDirection(QPainter& p)
{
    // Four arrows around the hot spot (8, 8).
    const qreal c = 8.5;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(c - 1.2, 3.5, 2.4, 10.0));
    path.addRect(QRectF(3.5, c - 1.2, 10.0, 2.4));
    path.addPolygon(QPolygonF({{c, 0.5}, {c + 3.5, 4.0}, {c - 3.5, 4.0}}));
    path.addPolygon(QPolygonF({{c, 16.5}, {c + 3.5, 13.0}, {c - 3.5, 13.0}}));
    path.addPolygon(QPolygonF({{0.5, c}, {4.0, c + 3.5}, {4.0, c - 3.5}}));
    path.addPolygon(QPolygonF({{16.5, c}, {13.0, c + 3.5}, {13.0, c - 3.5}}));
    shape(p, path.simplified());
}

// Every picture drawn in this source ends up here. The path of a written file goes to the standard
// output, a failure to the error output. QImage::save creates no folders, so the target folder
// must exist beforehand.
bool save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
    {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool drawCursor(const QString& folder, const char* name, const std::function<void(QPainter&)>& draw)
{
    QImage image = canvas(32);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        draw(p);
    }
    return save(image, QStringLiteral("%1/Cursor_%2.png").arg(folder, QLatin1String(name)));
}

bool drawArrowIcon(const QString& folder, const char* name, bool up, bool changed)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QColor fill = changed ? QColor(235, 150, 40) : QColor(215, 215, 215);
        p.setPen(QPen(QColor(30, 30, 30), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fill);
        // The two triangles mirror each other about y = 8: a base at 11.5 becomes 4.5 and a tip at
        // 4.0 becomes 12.0, so the arrow does not jump when a group folds.
        const QPolygonF triangle = up ? QPolygonF({{2.5, 11.5}, {8.0, 4.0}, {13.5, 11.5}})
                                      : QPolygonF({{2.5, 4.5}, {8.0, 12.0}, {13.5, 4.5}});
        p.drawPolygon(triangle);
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// The theme entries of the style menu: a swatch of the theme's background
// and main colour; the free theme shows a rainbow.
bool drawStyleIcon(const QString& folder, const char* name, const QColor& back, const QColor& main, bool free)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(20, 20, 20), 1.0));
        if (free)
        {
            // The hues run in steps of 60 degrees around the circle. The last stop, i = 6, wraps
            // from 360 to 0, which keeps the hue in the range fromHsv accepts and gives the same
            // red as the first stop, so no seam appears. The back and main colours are not used in
            // this branch.
            QConicalGradient g(8.0, 8.0, 0.0);
            for (int i = 0; i <= 6; ++i)
                g.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 200, 230));
            p.setBrush(g);
            p.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
        }
        else
        {
            p.setBrush(back);
            p.drawRoundedRect(QRectF(1.5, 1.5, 13.0, 13.0), 2.5, 2.5);
            p.setBrush(main);
            p.drawRoundedRect(QRectF(5.0, 5.0, 6.0, 6.0), 1.5, 1.5);
        }
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// The frame colour switch: a grey card inside an ambient frame.
bool drawFrameColorIcon(const QString& folder)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        // Antialiasing stays off because all edges lie on whole pixels. The card leaves a border
        // of 4 pixels left and right and 3 above and below.
        QLinearGradient g(0, 0, 16, 16);
        g.setColorAt(0.0, QColor(90, 130, 190));
        g.setColorAt(1.0, QColor(210, 150, 70));
        p.setBrush(g);
        p.drawRect(0, 1, 16, 14);
        p.setBrush(QColor(128, 128, 128));
        p.drawRect(4, 4, 8, 8);
    }
    return save(image, QStringLiteral("%1/FrameColor.png").arg(folder));
}

// The maker's logo button (68 x 32 at most): the name on a dark plate; the
// news variant carries an orange dot.
bool drawLogo(const QString& folder, const char* name, bool news)
{
    QImage image(64, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(15, 15, 15), 1.0));
        QLinearGradient g(0, 0, 0, 24);
        g.setColorAt(0.0, QColor(70, 110, 160));
        g.setColorAt(1.0, QColor(30, 50, 80));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, 0.5, 63.0, 23.0), 5.0, 5.0);
        // Drawing text needs the QGuiApplication created in main. The size is set in pixels, so it
        // does not depend on the screen resolution, but the letter shapes come from the default
        // font of the machine that runs the tool.
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(240, 240, 240));
        // For the news variant the text area is 8 pixels narrower, which moves the centred text 4
        // pixels to the left and makes room for the dot at x = 55 to 61.
        p.drawText(QRectF(0, 0, news ? 56 : 64, 24), Qt::AlignCenter, QStringLiteral("Veltrane"));
        if (news)
        {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 140, 30));
            p.drawEllipse(QRectF(55.0, 3.0, 6.0, 6.0));
        }
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}
// The check indicators of the style sheet (15 x 15; group boxes scale them
// to 17 x 17): a dark well with a light tick; hover lightens the frame,
// pressed darkens the well, disabled greys everything.
bool drawCheckIndicator(const QString& folder, const char* name, bool checked, int state)
{
    // state: 0 normal, 1 hover, 2 pressed, 3 disabled
    QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // States other than 1 and 3 take the normal frame. A pressed box therefore differs from a
        // normal one only in the darker gradient, and a disabled box uses a flat brush instead of
        // the gradient.
        const QColor frame = state == 3 ? QColor(90, 90, 90) : state == 1 ? QColor(220, 220, 220) : QColor(150, 150, 150);
        QLinearGradient g(0, 0, 0, 15);
        g.setColorAt(0.0, state == 2 ? QColor(20, 20, 20) : QColor(45, 45, 45));
        g.setColorAt(1.0, state == 2 ? QColor(40, 40, 40) : QColor(70, 70, 70));
        p.setPen(QPen(frame, 1.0));
        p.setBrush(state == 3 ? QBrush(QColor(60, 60, 60)) : QBrush(g));
        p.drawRoundedRect(QRectF(0.5, 0.5, 14.0, 14.0), 2.5, 2.5);
        if (checked)
        {
            QPen tick(state == 3 ? QColor(130, 130, 130) : QColor(235, 235, 235), 2.2);
            tick.setCapStyle(Qt::RoundCap);
            tick.setJoinStyle(Qt::RoundJoin);
            p.setPen(tick);
            // The stroke runs down to (6.2, 10.5) and then up to the right. drawPolyline leaves it
            // open; drawPolygon would join the ends and fill the tick.
            const QPointF points[3] = {QPointF(3.5, 7.5), QPointF(6.2, 10.5), QPointF(11.5, 4.0)};
            p.drawPolyline(points, 3);
        }
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// The combo-box arrow (9 x 6), light; the "on" variant points up.
bool drawComboArrow(const QString& folder, const char* name, bool on)
{
    QImage image(9, 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 220, 220));
        // Both triangles share their x values and mirror each other about y = 3, half the
        // picture's height, so the arrow stays in place when it flips.
        const QPointF down[3] = {QPointF(0.5, 0.5), QPointF(8.5, 0.5), QPointF(4.5, 5.5)};
        const QPointF up[3] = {QPointF(0.5, 5.5), QPointF(8.5, 5.5), QPointF(4.5, 0.5)};
        p.drawPolygon(on ? up : down, 3);
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// The brush shapes of weight painting, numbered as the engine's brush types:
// 0 circle, 1 soft square, 2 hard square, 3 diamond, 4 and 5 horizontal and
// vertical block, 6 and 7 triangle up and down, 8 and 9 horizontal and
// vertical stick. The soft shapes fade towards their edge; the hard ones
// carry an outline.
bool drawBrushIcon(const QString& folder, const char* name, int type)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // A mid blue that shows on light and dark tool bars.
        const QColor ink(70, 120, 190);
        // The opacity falls from full at the centre to 200 at radius 4.5 (0.6 * 7.5) and to
        // nothing at 7.5. Beyond that radius the gradient repeats its last colour, which is fully
        // transparent.
        QRadialGradient soft(8.0, 8.0, 7.5);
        soft.setColorAt(0.0, ink);
        soft.setColorAt(0.6, QColor(70, 120, 190, 200));
        soft.setColorAt(1.0, QColor(70, 120, 190, 0));
        p.setPen(QPen(kOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The numbers must agree with the brush table in main. The soft shapes drop the pen, as an
        // outline would cut off their fade.
        switch (type)
        {
        case 0:
            p.setPen(Qt::NoPen);
            p.setBrush(soft);
            p.drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
            break;
        case 1:
            p.setPen(Qt::NoPen);
            p.setBrush(soft);
            p.drawRect(QRectF(1.0, 1.0, 14.0, 14.0));
            break;
        case 2:
            shape(p, polygon({{2.5, 2.5}, {13.5, 2.5}, {13.5, 13.5}, {2.5, 13.5}}), ink);
            break;
        case 3:
            shape(p, polygon({{8.0, 1.0}, {15.0, 8.0}, {8.0, 15.0}, {1.0, 8.0}}), ink);
            break;
        case 4:
            shape(p, polygon({{1.5, 4.5}, {14.5, 4.5}, {14.5, 11.5}, {1.5, 11.5}}), ink);
            break;
        case 5:
            shape(p, polygon({{4.5, 1.5}, {11.5, 1.5}, {11.5, 14.5}, {4.5, 14.5}}), ink);
            break;
        case 6:
            shape(p, polygon({{8.0, 1.5}, {14.5, 13.5}, {1.5, 13.5}}), ink);
            break;
        case 7:
            shape(p, polygon({{1.5, 2.5}, {14.5, 2.5}, {8.0, 14.5}}), ink);
            break;
        case 8:
            shape(p, polygon({{0.5, 6.5}, {15.5, 6.5}, {15.5, 9.5}, {0.5, 9.5}}), ink);
            break;
        // This takes type 9, and any number without a case of its own would also give the vertical
        // stick.
        default:
            shape(p, polygon({{6.5, 0.5}, {9.5, 0.5}, {9.5, 15.5}, {6.5, 15.5}}), ink);
            break;
        }
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// One piece of the film strip that runs along the preview's top and bottom
// edges during real-time playback (images/Filmstreifen.png, 32 x 22): a dark
// band with a sprocket hole at each edge; pieces side by side form the strip.
bool drawFilmStrip(const QString& folder)
{
    QImage image(32, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The band and the holes are slightly translucent, so some of the preview shows through.
        p.fillRect(image.rect(), QColor(16, 16, 16, 230));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(225, 225, 215, 235));
        // The holes mirror each other about the middle of the height: 2 to 7 above, 15 to 20
        // below. With 10 pixels left free on each side, the spacing between holes stays an even 20
        // when pieces are joined.
        p.drawRoundedRect(QRectF(10.0, 2.0, 12.0, 5.0), 1.5, 1.5);
        p.drawRoundedRect(QRectF(10.0, 15.0, 12.0, 5.0), 1.5, 1.5);
        // The middle line spans the full width, so it runs on without a gap from one piece to the
        // next.
        p.fillRect(QRectF(0.0, 9.5, 32.0, 3.0), QColor(60, 60, 60, 230));
    }
    return save(image, QStringLiteral("%1/Filmstreifen.png").arg(folder));
}
}  // namespace

// Colour filter of the grey conversion: a glass disc of the filter colour.
bool drawFilterIcon(const QString& folder, const char* name, const QColor& colour)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(30, 30, 30), 1.0));
        // The gradient's centre (6, 6) lies up and left of the disc's centre (8, 8), which gives
        // the impression of a highlight. Points more than 8 away, at the lower right rim, keep the
        // darker end colour.
        QRadialGradient g(6.0, 6.0, 8.0);
        g.setColorAt(0.0, colour.lighter(135));
        g.setColorAt(1.0, colour.darker(115));
        p.setBrush(g);
        p.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// A toning preset: the main tone above, the counter tone below.
bool drawToneIcon(const QString& folder, const char* name, const QColor& main, const QColor& counter)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        QLinearGradient g(0.0, 2.0, 0.0, 14.0);
        g.setColorAt(0.0, main);
        // The neutral grey sits halfway, at y = 8, so the two tones fade out towards the middle
        // instead of mixing with each other.
        g.setColorAt(0.5, QColor(128, 128, 128));
        g.setColorAt(1.0, counter);
        p.setPen(QPen(QColor(30, 30, 30), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13.0, 13.0), 2.5, 2.5);
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// The scene types of the structure assistant: small landscapes.
bool drawSceneIcon(const QString& folder, const char* name, int scene)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        const QRectF frame(0.5, 1.5, 15.0, 13.0);
        QPainterPath clip;
        clip.addRoundedRect(frame, 2.0, 2.0);
        // The clip lets the scenes use shapes far larger than the icon. The meadow's ellipse, for
        // instance, runs from x = -6 to 22, and only its flat top remains visible as a hill.
        p.setClipPath(clip);
        const QColor sky(110, 160, 225), grass(80, 170, 60), sand(225, 195, 120), water(50, 110, 200);
        p.fillRect(frame, scene == 6 ? QColor(190, 200, 215) : sky);
        // The numbers come from the scene table in main. A number without a case yields the plain
        // sky inside the frame.
        switch (scene)
        {
        case 1:  // meadow
            p.setBrush(grass);
            p.drawEllipse(QRectF(-6.0, 8.0, 28.0, 14.0));
            break;
        case 3:  // beach
            // The sand follows the water and overlaps its lower part, so the shoreline is the
            // curved top of the sand ellipse.
            p.fillRect(QRectF(0.0, 8.0, 16.0, 3.0), water);
            p.setBrush(sand);
            p.drawEllipse(QRectF(-4.0, 10.0, 26.0, 10.0));
            p.setBrush(QColor(255, 220, 60));
            p.drawEllipse(QRectF(10.0, 3.0, 4.0, 4.0));
            break;
        case 4:  // flower
            p.setBrush(grass);
            p.drawRect(QRectF(7.3, 8.0, 1.4, 7.0));
            p.setBrush(QColor(230, 70, 110));
            for (int i = 0; i < 5; ++i)
            {
                // Five petals stand 72 degrees apart on a circle of radius 2.6 around (8, 6.5);
                // the first is at (10.6, 6.5). The yellow centre is painted afterwards, over their
                // inner ends.
                const qreal a = i * 72.0 * 3.14159265 / 180.0;
                p.drawEllipse(QPointF(8.0 + 2.6 * std::cos(a), 6.5 + 2.6 * std::sin(a)), 2.0, 2.0);
            }
            p.setBrush(QColor(255, 220, 60));
            p.drawEllipse(QPointF(8.0, 6.5), 1.5, 1.5);
            break;
        case 5:  // forest
            p.setBrush(QColor(110, 75, 40));
            p.drawRect(QRectF(3.3, 11.0, 1.4, 4.0));
            p.drawRect(QRectF(10.8, 10.0, 1.4, 5.0));
            // The crowns are painted after the trunks and hide their upper ends.
            p.setBrush(QColor(40, 130, 50));
            p.drawPolygon(QPolygonF({{4.0, 3.0}, {7.5, 12.0}, {0.5, 12.0}}));
            p.setBrush(QColor(210, 120, 40));
            p.drawPolygon(QPolygonF({{11.5, 2.0}, {15.5, 11.0}, {7.5, 11.0}}));
            break;
        case 6:  // desert
            p.fillRect(frame, QColor(250, 220, 150));
            p.setBrush(QColor(255, 240, 150));
            p.drawEllipse(QRectF(10.0, 2.5, 4.0, 4.0));
            p.setBrush(QColor(215, 160, 80));
            p.drawEllipse(QRectF(-8.0, 9.0, 20.0, 12.0));
            p.setBrush(QColor(195, 140, 65));
            p.drawEllipse(QRectF(5.0, 10.5, 18.0, 10.0));
            break;
        case 7:  // snowy mountains
            p.setBrush(QColor(120, 125, 140));
            p.drawPolygon(QPolygonF({{-1.0, 15.0}, {6.0, 3.0}, {13.0, 15.0}}));
            p.drawPolygon(QPolygonF({{6.0, 15.0}, {12.0, 6.0}, {18.0, 15.0}}));
            p.setBrush(QColor(250, 250, 250));
            // The snow caps follow the slopes of the mountains. The left slope from (6, 3) to (-1,
            // 15) is at x = 6 - 7 * 4 / 12, about 3.7, when y = 7. If a peak moves, its cap must
            // be worked out again.
            p.drawPolygon(QPolygonF({{3.7, 7.0}, {6.0, 3.0}, {8.3, 7.0}}));
            p.drawPolygon(QPolygonF({{10.4, 8.5}, {12.0, 6.0}, {13.6, 8.5}}));
            break;
        default:
            break;
        }
        // Clipping ends before the outline is drawn, since the clip would cut away the outer half
        // of the pen line, which is centred on the frame's edge.
        p.setClipping(false);
        p.setPen(QPen(QColor(30, 30, 30), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 2.0, 2.0);
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

// Film before or after the operator chain: a film frame and an arrow.
bool drawFilmOrderIcon(const QString& folder, const char* name, bool before)
{
    QImage image = canvas(16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The film and the arrow swap sides: before, the film starts at 1.5 and the arrow at 9.5;
        // after, the arrow starts at 0.5 and the film at 7.5. The arrow points to the right in
        // both.
        const qreal x = before ? 1.5 : 7.5;
        p.setPen(QPen(QColor(30, 30, 30), 1.0));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(x, 2.5, 7.0, 11.0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 230));
        for (int i = 0; i < 4; ++i)
        {
            // Both hole columns keep one pixel from the film's edge. The four rows start at 3.5,
            // 6.1, 8.7 and 11.3, so the last ends at 12.5, inside the frame that ends at 13.5.
            p.drawRect(QRectF(x + 1.0, 3.5 + 2.6 * i, 1.0, 1.2));
            p.drawRect(QRectF(x + 5.0, 3.5 + 2.6 * i, 1.0, 1.2));
        }
        p.setBrush(QColor(235, 150, 40));
        const qreal ax = before ? 9.5 : 0.5;
        p.drawPolygon(QPolygonF({{ax, 6.0}, {ax + 3.0, 6.0}, {ax + 3.0, 4.0}, {ax + 6.0, 8.0},
                                 {ax + 3.0, 12.0}, {ax + 3.0, 10.0}, {ax, 10.0}}));
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}

int main(int argc, char** argv)
{
    // The offscreen platform lets the tool run on a build machine without a display. It must be
    // chosen before QGuiApplication is constructed, which loads the platform plugin; a value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // QGuiApplication takes argc by reference and removes the options it handles itself, such as
    // -platform, so the arguments are counted only after its construction.
    if (argc == 3 && QByteArray(argv[1]) == "--benchmark")
        return drawBenchmarkPictures(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: hdrdrawartwork <resources folder>\n");
        // The exit code is 2 for a wrong call, 1 when a folder or picture could not be written and
        // 0 on success, so a build step can tell them apart.
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString cursors = root.filePath(QStringLiteral("cursors"));
    const QString icons = root.filePath(QStringLiteral("icons/16x16"));
    // mkpath creates missing parent folders too and also succeeds when the folder already exists,
    // so the tool can be run repeatedly on the same folder.
    if (!QDir().mkpath(cursors) || !QDir().mkpath(icons))
    {
        std::fprintf(stderr, "cannot create the folders below %s\n", argv[1]);
        return 1;
    }

    // The &= operator always evaluates its right side, so one failed picture does not stop the
    // remaining ones, and each failure is reported. Written as ok = ok && ..., the first failure
    // would skip everything after it.
    bool ok = true;
    ok &= drawCursor(cursors, "Arrow", arrow);
    ok &= drawCursor(cursors, "Pipette", pipette);
    ok &= drawCursor(cursors, "ClosedHand", closedHand);
    ok &= drawCursor(cursors, "OpenHand", openHand);
    ok &= drawCursor(cursors, "Cross", cross);
    ok &= drawCursor(cursors, "Paint", paintBrush);
    // The badge comes second so that it lies on top of the tool. The Smooth and Clear stamp forms
    // are put together in the same way.
    ok &= drawCursor(cursors, "PaintStamp", [](QPainter& p) {
        paintBrush(p);
        stampBadge(p);
    });
    ok &= drawCursor(cursors, "Smooth", smoothTool);
    ok &= drawCursor(cursors, "SmoothStamp", [](QPainter& p) {
        smoothTool(p);
        stampBadge(p);
    });
    ok &= drawCursor(cursors, "DeGhost", ghost);
    ok &= drawCursor(cursors, "Clear", eraser);
    ok &= drawCursor(cursors, "ClearStamp", [](QPainter& p) {
        eraser(p);
        stampBadge(p);
    });
    ok &= drawCursor(cursors, "DragDirection", dragDirection);

    ok &= drawArrowIcon(icons, "CollapsableArrowUp", true, false);
    ok &= drawArrowIcon(icons, "CollapsableArrowDown", false, false);
    ok &= drawArrowIcon(icons, "CollapsableArrowUp_Changed", true, true);
    ok &= drawArrowIcon(icons, "CollapsableArrowDown_Changed", false, true);
    // Each row holds the background colour and then the main colour. Row i becomes StyleSheet
    // followed by i + 1, so the order of the rows decides which theme a swatch belongs to.
    const QColor themes[7][2] = {{QColor(58, 58, 58), QColor(60, 120, 180)},  {QColor(40, 40, 44), QColor(200, 120, 40)},
                                 {QColor(70, 70, 70), QColor(90, 160, 90)},   {QColor(220, 220, 220), QColor(60, 120, 180)},
                                 {QColor(30, 30, 30), QColor(170, 60, 60)},   {QColor(50, 60, 80), QColor(150, 170, 210)},
                                 {QColor(90, 80, 70), QColor(220, 200, 150)}};
    for (int i = 0; i < 7; ++i)
    {
        // The byte array must be a named variable: constData() points into it and has to stay
        // valid until the drawing call returns.
        const QByteArray n = "StyleSheet" + QByteArray::number(i + 1);
        ok &= drawStyleIcon(icons, n.constData(), themes[i][0], themes[i][1], false);
    }
    // The two invalid colours are only placeholders, since the rainbow branch does not read them.
    ok &= drawStyleIcon(icons, "StyleSheetFree", QColor(), QColor(), true);
    ok &= drawFrameColorIcon(icons);
    ok &= drawLogo(icons, "Veltrane", false);
    ok &= drawLogo(icons, "VeltraneNews", true);

    // Weight painting: the brush shapes and the film strip of the preview.
    const struct
    {
        const char* name;
        int type;
    } brushes[] = {{"BrushTypeCircle", 0},   {"BrushTypeSquareSoft", 1}, {"BrushTypeSquareHard", 2},
                   {"BrushTypeRaute", 3},    {"BrushTypeBlock1", 4},     {"BrushTypeBlock2", 5},
                   {"BrushTypeDreieck1", 6}, {"BrushTypeDreieck2", 7},   {"BrushTypeStab1", 8},
                   {"BrushTypeStab2", 9}};
    for (const auto& b : brushes)
        ok &= drawBrushIcon(icons, b.name, b.type);
    // Post-processing assistants: colour filters, toning presets, scenes and
    // the film order.
    const struct
    {
        const char* name;
        QColor colour;
    } filters[] = {{"Farbfilter_weiss", QColor(245, 245, 245)}, {"Farbfilter_rot", QColor(220, 40, 40)},
                   {"Farbfilter_orange", QColor(240, 140, 30)}, {"Farbfilter_gelb", QColor(240, 220, 40)},
                   {"Farbfilter_grun", QColor(60, 180, 60)},    {"Farbfilter_cyan", QColor(40, 200, 210)},
                   {"Farbfilter_blau", QColor(50, 80, 220)},    {"Farbfilter_violett", QColor(160, 60, 200)}};
    for (const auto& f : filters)
        ok &= drawFilterIcon(icons, f.name, f.colour);
    // The hues are fractions of a full turn. For example, 0.75 becomes 270 degrees, and its
    // counter tone lies opposite at (270 + 180) % 360 = 90. The remainder keeps both below 360, as
    // fromHsv requires.
    const float toneHues[8] = {0.0556f, 0.65f, 0.3f, 0.5f, 0.4f, 0.75f, 0.16f, 0.0f};
    for (int i = 0; i < 8; ++i)
    {
        const QByteArray n = "Farbtonung" + QByteArray::number(i + 1);
        const int hue = (int)(toneHues[i] * 360.0f) % 360;
        ok &= drawToneIcon(icons, n.constData(), QColor::fromHsv(hue, 170, 230),
                           QColor::fromHsv((hue + 180) % 360, 170, 200));
    }
    const struct
    {
        const char* name;
        // These numbers select the case in drawSceneIcon and repeat the number in the file name; 2
        // does not occur in either place.
        int scene;
    } scenes[] = {{"StrukturTyp_01_Wiese", 1}, {"StrukturTyp_03_Strand", 3},    {"StrukturTyp_04_Blume", 4},
                  {"StrukturTyp_05_Wald", 5},  {"StrukturTyp_06_Wuste", 6},     {"StrukturTyp_07_Schneeberg", 7}};
    for (const auto& sc : scenes)
        ok &= drawSceneIcon(icons, sc.name, sc.scene);
    ok &= drawFilmOrderIcon(icons, "FilmTypPre", true);
    ok &= drawFilmOrderIcon(icons, "FilmTypPost", false);
    // The style sheet's indicator pictures.
    const QString styles = root.filePath(QStringLiteral("styles/pictures"));
    // This folder is created only here, after the cursors and icons. If that fails, the drawing
    // calls below still run and report each file they cannot write.
    ok &= QDir().mkpath(styles);
    // The index is the state number that drawCheckIndicator expects, so the order must not change.
    // The loops write eight files; checked = 1 with state = 1, for example, gives
    // checkbox_checked_hover.png.
    const char* const states[4] = {"", "_hover", "_pressed", "_disabled"};
    for (int state = 0; state < 4; ++state)
        for (int checked = 0; checked < 2; ++checked)
        {
            const QByteArray n = QByteArray(checked ? "checkbox_checked" : "checkbox_unchecked") + states[state];
            ok &= drawCheckIndicator(styles, n.constData(), checked != 0, state);
        }
    ok &= drawComboArrow(styles, "combobox_downarrow", false);
    ok &= drawComboArrow(styles, "combobox_downarrow_on", true);
    const QString images = root.filePath(QStringLiteral("images"));
    // The && binds more tightly than &=, so the film strip is drawn only if its folder exists or
    // could be created, and a failure of either step clears ok.
    ok &= QDir().mkpath(images) && drawFilmStrip(images);
    return ok ? 0 : 1;
}
