// The benchmark window's pictures (see benchmarkpictures.h). Every random
// choice comes from one seeded generator of our own, so the files are the
// same on every build.
#include "benchmarkpictures.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{
// Width and height of a panel in pixels. The drawing functions mix it with fixed coordinates, such
// as the water line at 345 or the bottle between x 400 and 456, so a new value would not scale the
// scenes; those numbers would have to change with it.
const int kPanel = 512;
const double kPi = 3.14159265358979323846;

// xorshift32: the same numbers everywhere.
class Random
{
public:
    // Xorshift maps a state of zero to zero, so a zero seed would return 0 for ever. It is
    // replaced by 1, and from any nonzero state the steps below never reach zero.
    explicit Random(uint32_t seed) : m_state(seed ? seed : 1u) {}
    uint32_t next()
    {
        // The state itself is the result. The three shifts, in this order and on an unsigned 32
        // bit type, give the full cycle of nonzero values. uniform() drops the low 8 bits and
        // divides the remaining 24 by 2^24 = 16777216, so its fraction stays below 1.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() >> 8) / 16777216.0; }

private:
    uint32_t m_state;
};

bool save(const QImage& image, const QString& path)
{
    // The format is given explicitly, so it does not depend on the file name. Success prints the
    // path to stdout and a failure goes to stderr; the caller learns of it only through the return
    // value.
    if (!image.save(path, "PNG"))
    {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A ridge line across the panel by midpoint displacement: heights at
// width + 1 points, starting around `base` and rough by `rough` pixels.
QVector<double> ridge(Random& random, int width, double base, double rough)
{
    // The halving below needs a power of two, so the line is built on the smallest one that is not
    // less than width: 512 stays 512, while 300 would use 512 and be cut afterwards.
    int n = 1;
    while (n < width)
        n *= 2;
    QVector<double> h(n + 1, base);
    h[0] = base + random.uniform(-rough, rough);
    h[n] = base + random.uniform(-rough, rough);
    double spread = rough;
    // Each pass sets the points halfway between those already known: for n = 512 first 256, then
    // 128 and 384, and so on down to the odd indices. Both neighbours were set by an earlier pass,
    // so the passes must run from coarse to fine.
    for (int step = n; step > 1; step /= 2)
    {
        for (int i = step / 2; i < n; i += step)
            h[i] = 0.5 * (h[i - step / 2] + h[i + step / 2]) + random.uniform(-spread, spread);
        // Finer points move less, which keeps large hills with small roughness on them. With rough
        // = 40 the offsets reach 40, then 22, then 12.1 pixels.
        spread *= 0.55;
    }
    // Drops the surplus points when width is not a power of two. The last height then belongs to x
    // = width, so the line reaches the panel's right edge.
    h.resize(width + 1);
    return h;
}

QPainterPath ridgeArea(const QVector<double>& h, double bottom)
{
    // The index in h is the x coordinate and y grows downwards, so bottom is normally the larger
    // value. The outline runs up the left side, along the ridge and down the right side, ready to
    // be filled.
    QPainterPath path;
    path.moveTo(0, bottom);
    for (int x = 0; x < h.size(); ++x)
        path.lineTo(x, h[x]);
    path.lineTo(h.size() - 1, bottom);
    path.closeSubpath();
    return path;
}

// Fine grain over a rectangle of an RGB32 image (the look of a photograph).
void grain(QImage& image, const QRect& area, Random& random, int amount)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. The area must lie within the image, since nothing here clips it.
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
        {
            // One draw serves all three channels of a pixel, so the grain changes its brightness
            // and hardly its tint. The sums are clamped because a bright or dark pixel could
            // otherwise leave 0..255 and spill into the neighbouring channel.
            const int d = (int)random.uniform(-amount, amount + 1);
            const QRgb v = row[x];
            row[x] = qRgb(qBound(0, qRed(v) + d, 255), qBound(0, qGreen(v) + d, 255), qBound(0, qBlue(v) + d, 255));
        }
    }
}

// Phase 1, tone mapping: a backlit lake landscape, from deep shadows to the sun.
void landscape(QPainter& p, Random& random)
{
    // The scene is painted from back to front: sky, sun, clouds, far ridge, near ridge with firs,
    // lake, shore. Each layer hides the lower ends of the one before, so the order cannot be
    // changed freely.
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.0, QColor(24, 48, 112));
    sky.setColorAt(0.55, QColor(120, 130, 170));
    sky.setColorAt(0.85, QColor(236, 170, 110));
    sky.setColorAt(1.0, QColor(255, 214, 150));
    p.fillRect(QRect(0, 0, kPanel, 340), sky);

    const QPointF sun(330, 262);
    QRadialGradient glow(sun, 190);
    glow.setColorAt(0.0, QColor(255, 250, 230, 255));
    glow.setColorAt(0.12, QColor(255, 236, 170, 220));
    glow.setColorAt(0.45, QColor(255, 190, 110, 90));
    glow.setColorAt(1.0, QColor(255, 160, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, 190, 190);
    p.setBrush(QColor(255, 253, 240));
    p.drawEllipse(sun, 20, 20);

    // Clouds with lit lower edges.
    for (int i = 0; i < 14; ++i)
    {
        const QPointF c(random.uniform(0, kPanel), random.uniform(40, 200));
        const double w = random.uniform(40, 110), h = random.uniform(10, 26);
        // The gradient's radius is the cloud's half width w, while the ellipse is only h high. The
        // cloud therefore fades out fully to the left and right but keeps a firmer upper and lower
        // edge.
        QRadialGradient cloud(c, w);
        const int shade = (int)random.uniform(150, 215);
        cloud.setColorAt(0.0, QColor(shade, shade - 10, shade - 25, 200));
        cloud.setColorAt(1.0, QColor(shade, shade - 10, shade - 25, 0));
        p.setBrush(cloud);
        p.drawEllipse(c, w, h);
        p.setBrush(QColor(255, 210, 150, 70));
        p.drawEllipse(c + QPointF(0, h * 0.45), w * 0.7, h * 0.35);
    }

    const QVector<double> far = ridge(random, kPanel, 285, 40);
    QLinearGradient farFill(0, 230, 0, 340);
    farFill.setColorAt(0.0, QColor(96, 96, 128));
    farFill.setColorAt(1.0, QColor(150, 130, 140));
    p.setBrush(farFill);
    p.drawPath(ridgeArea(far, 345));

    const QVector<double> near = ridge(random, kPanel, 330, 25);
    p.setBrush(QColor(26, 34, 28));
    p.drawPath(ridgeArea(near, 345));
    // Firs along the near ridge.
    for (int i = 0; i < 60; ++i)
    {
        const int x = (int)random.uniform(0, kPanel);
        const double h = random.uniform(12, 40), w = h * 0.28;
        // The upper bound of uniform() is excluded, so x is at most 511 and a valid index into the
        // 513 heights of the ridge. The foot sits 2 pixels below the ridge line so that no gap
        // shows on a slope.
        const double y = near[x] + 2;
        QPainterPath tree;
        tree.moveTo(x, y - h);
        tree.lineTo(x - w, y);
        tree.lineTo(x + w, y);
        tree.closeSubpath();
        p.setBrush(QColor(14, 22 + (int)random.uniform(0, 12), 16));
        p.drawPath(tree);
    }

    // The lake mirrors the sky, darker, with ripples.
    QLinearGradient water(0, 345, 0, 470);
    water.setColorAt(0.0, QColor(200, 150, 105));
    water.setColorAt(0.35, QColor(110, 100, 120));
    water.setColorAt(1.0, QColor(22, 34, 70));
    p.setBrush(water);
    // This opaque rectangle also covers whatever reaches below y = 345, such as the feet of firs
    // and dips of the near ridge, and so gives a straight water line. It has to follow them.
    p.drawRect(QRect(0, 345, kPanel, 130));
    p.setBrush(QColor(255, 235, 190, 150));
    p.drawEllipse(QPointF(sun.x(), 360), 16, 5);
    for (int i = 0; i < 90; ++i)
    {
        const double y = random.uniform(348, 470);
        const double x = random.uniform(0, kPanel);
        // Ripples grow toward the viewer: the factor is 1 at y = 470 but about 0.13 at y = 348,
        // where a length of 50 shrinks to some 6 pixels. Those within 60 pixels of the sun's x and
        // above y = 420 are light and form its reflection.
        const double len = random.uniform(8, 50) * (y - 330) / 140.0;
        const bool lit = std::fabs(x - sun.x()) < 60 && y < 420;
        p.setPen(QPen(lit ? QColor(255, 230, 180, 200) : QColor(12, 18, 40, 140), 1.0));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    // The ripples left a pen set. Without this reset the shore and the rocks would get outlines.
    p.setPen(Qt::NoPen);
    // A dark shore with rocks in the foreground.
    const QVector<double> shore = ridge(random, kPanel, 470, 14);
    p.setBrush(QColor(16, 14, 12));
    p.drawPath(ridgeArea(shore, kPanel));
    for (int i = 0; i < 10; ++i)
    {
        const QPointF c(random.uniform(0, kPanel), random.uniform(470, 505));
        const double r = random.uniform(8, 22);
        QRadialGradient rock(c - QPointF(r * 0.4, r * 0.5), r * 1.4);
        rock.setColorAt(0.0, QColor(70, 60, 52));
        rock.setColorAt(1.0, QColor(20, 18, 16));
        p.setBrush(rock);
        p.drawEllipse(c, r * 1.3, r * 0.8);
    }
}

// Phase 2, geometry: a facade with a regular window grid above a tiled square
// in perspective; straight lines show every turn and bend.
void facade(QPainter& p, Random& random)
{
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0.0, QColor(90, 150, 215));
    sky.setColorAt(1.0, QColor(190, 215, 235));
    p.fillRect(QRect(0, 0, kPanel, 320), sky);

    const QRectF wall(48, 52, 416, 268);
    QLinearGradient stone(wall.topLeft(), wall.topRight());
    stone.setColorAt(0.0, QColor(214, 192, 160));
    stone.setColorAt(1.0, QColor(176, 150, 118));
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    p.drawRect(wall);
    // Cornice and roof.
    p.setBrush(QColor(120, 72, 56));
    QPainterPath roof;
    roof.moveTo(36, 54);
    roof.lineTo(256, 8);
    roof.lineTo(476, 54);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(236, 226, 210));
    p.drawRect(QRectF(40, 50, 432, 8));
    p.drawRect(QRectF(40, 160, 432, 5));
    // Pillars.
    for (int i = 0; i < 5; ++i)
    {
        // The pillars start at x = 52, 154, 256, 358 and 460. The window columns below are spaced
        // to fit between them, so the two formulas belong together.
        const double x = 52 + i * 102;
        QLinearGradient pillar(x, 0, x + 14, 0);
        pillar.setColorAt(0.0, QColor(245, 238, 225));
        pillar.setColorAt(1.0, QColor(170, 156, 136));
        p.setBrush(pillar);
        p.drawRect(QRectF(x, 58, 14, 262));
    }
    // Windows: frames, glass with a reflected sky, crossbars.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col)
        {
            // The door takes the place of the two middle windows in the lowest row: it covers x
            // 226 to 286, and those windows would start at 223.5 and 276.
            if (row == 3 && (col == 3 || col == 4))
                continue;
            // col / 2 is an integer division, so 4 extra pixels are added after every second
            // window. Column 1 starts at 74 + 48.5 = 122.5 and column 2 at 74 + 97 + 4 = 175, just
            // past the pillar that ends at 168.
            const QRectF frame(74 + col * 48.5 + (col / 2) * 4.0, 72 + row * 62, 30, 44);
            p.setBrush(QColor(246, 242, 232));
            p.drawRect(frame.adjusted(-3, -3, 3, 3));
            QLinearGradient glass(frame.topLeft(), frame.bottomRight());
            const int tint = (int)random.uniform(0, 30);
            glass.setColorAt(0.0, QColor(150 + tint, 190 + tint / 2, 230));
            glass.setColorAt(0.5, QColor(40, 60, 90));
            glass.setColorAt(1.0, QColor(20, 30, 50));
            p.setBrush(glass);
            p.drawRect(frame);
            p.setBrush(QColor(246, 242, 232));
            p.drawRect(QRectF(frame.center().x() - 1, frame.top(), 2, frame.height()));
            p.drawRect(QRectF(frame.left(), frame.top() + 16, frame.width(), 2));
        }
    // The door.
    p.setBrush(QColor(70, 40, 28));
    p.drawRect(QRectF(226, 252, 60, 68));
    p.setBrush(QColor(200, 170, 90));
    p.drawEllipse(QPointF(276, 290), 3, 3);

    // The square: black and white tiles toward a vanishing point.
    const QPointF vanish(256, 210);
    const double top = 320, bottom = kPanel;
    const int columns = 14, rows = 9;
    // Maps a point of the flat square to the picture by scaling its distance from the vanishing
    // point with depth. At v = 1 depth is 1 and y = 512; at v = 0 it is 0.25 and y would be 285.5,
    // which is above the square, so y is held at 320.
    auto at = [&](double u, double v)
    {
        // u: -1..1 across at the bottom edge, v: 0 (far) .. 1 (near) in depth.
        const double depth = 1.0 / (1.0 + 3.0 * (1.0 - v));
        const double y = vanish.y() + (bottom - vanish.y()) * depth;
        const double x = vanish.x() + u * 620.0 * depth;
        return QPointF(x, std::max(y, top));
    };
    // Grey ground for the corners beside the far tiles, which the narrowing grid does not reach.
    p.fillRect(QRectF(0, top, kPanel, bottom - top), QColor(120, 120, 120));
    // Because of the limit in at(), rows 0 to 2 collapse onto the line y = 320. Row 3 is the first
    // with any height, from 320 to about 323. Near tiles run far past both sides and are cut by
    // the clip that drawStrip sets.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const double u0 = -1.0 + 2.0 * c / columns, u1 = -1.0 + 2.0 * (c + 1) / columns;
            const double v0 = (double)r / rows, v1 = (double)(r + 1) / rows;
            QPolygonF tile;
            tile << at(u0, v0) << at(u1, v0) << at(u1, v1) << at(u0, v1);
            p.setBrush(((r + c) % 2) ? QColor(235, 232, 225) : QColor(40, 40, 44));
            p.drawPolygon(tile);
        }
    // Two lamp posts.
    for (double x : {120.0, 392.0})
    {
        p.setBrush(QColor(30, 30, 34));
        p.drawRect(QRectF(x - 3, 200, 6, 220));
        p.setBrush(QColor(255, 240, 190));
        p.drawEllipse(QPointF(x, 196), 10, 10);
    }
}

// Phase 3, details: a stone wall with mortar above dense foliage, with grain.
void textures(QPainter& p, Random& random)
{
    p.fillRect(QRect(0, 0, kPanel, 300), QColor(150, 145, 135));
    double y = 0;
    int course = 0;
    // Courses are stacked until they pass y = 300. The last one may hang over by nearly 40 pixels,
    // which the opaque foliage ground painted later covers.
    while (y < 300)
    {
        const double h = random.uniform(26, 40);
        // Odd courses start 10 to 40 pixels left of the panel, so their joints do not line up at
        // the edge with those of the even ones. A brick is at least 40 wide, so the first still
        // reaches the panel.
        double x = (course % 2) ? -random.uniform(10, 40) : 0;
        while (x < kPanel)
        {
            const double w = random.uniform(40, 90);
            // The range leaves room for the offsets below: base is 90 to 189, so the channels stay
            // between 50 and 214 and form valid colours.
            const int base = (int)random.uniform(90, 190);
            QLinearGradient brick(x, y, x + w, y + h);
            brick.setColorAt(0.0, QColor(base + 25, base + 10, base - 15));
            brick.setColorAt(1.0, QColor(base - 20, base - 28, base - 40));
            p.setPen(Qt::NoPen);
            p.setBrush(brick);
            // The brick is inset by 2 pixels on each side, so 4 pixels of the background filled
            // first show between neighbours as mortar.
            p.drawRoundedRect(QRectF(x + 2, y + 2, w - 4, h - 4), 4, 4);
            // Cracks and pits.
            p.setPen(QPen(QColor(60, 55, 50, 160), 1.0));
            for (int k = 0; k < 3; ++k)
            {
                const QPointF a(x + random.uniform(4, w - 4), y + random.uniform(4, h - 4));
                p.drawLine(a, a + QPointF(random.uniform(-9, 9), random.uniform(-6, 6)));
            }
            x += w;
        }
        y += h;
        ++course;
    }
    p.setPen(Qt::NoPen);
    // Foliage: many small leaves in layers, darker behind.
    p.fillRect(QRect(0, 300, kPanel, 212), QColor(18, 40, 16));
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 900; ++i)
        {
            // Leaf centres may lie up to 10 pixels outside the panel, so that the foliage does not
            // thin out at the edges; the clip cuts the rest. Each layer starts 10 pixels lower and
            // is 30 brighter in green than the one behind it.
            const QPointF c(random.uniform(-10, kPanel + 10), random.uniform(290 + layer * 10, kPanel + 10));
            const double len = random.uniform(6, 14);
            const int g = (int)random.uniform(70, 150) + layer * 30;
            // Every leaf is drawn around its own origin and then moved and turned, so the gradient
            // and the midrib turn with it. Without save and restore the transforms would add up
            // from leaf to leaf.
            p.save();
            p.translate(c);
            p.rotate(random.uniform(0, 360));
            QLinearGradient leaf(-len, 0, len, 0);
            leaf.setColorAt(0.0, QColor(g / 3, g, g / 4));
            leaf.setColorAt(1.0, QColor(g / 5, g * 2 / 3, g / 6));
            p.setBrush(leaf);
            p.drawEllipse(QPointF(0, 0), len, len * 0.4);
            p.setPen(QPen(QColor(g / 6, g / 3, g / 8), 0.6));
            p.drawLine(QPointF(-len, 0), QPointF(len, 0));
            p.setPen(Qt::NoPen);
            p.restore();
        }
    // A few small white and yellow flowers.
    for (int i = 0; i < 40; ++i)
    {
        const QPointF c(random.uniform(0, kPanel), random.uniform(320, kPanel));
        p.setBrush(i % 3 ? QColor(245, 245, 235) : QColor(250, 215, 60));
        // Five petals stand on a circle of radius 3.5, 72 degrees apart. The centre is painted
        // after them because they overlap there.
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(c + QPointF(3.5 * std::cos(k * 2 * kPi / 5), 3.5 * std::sin(k * 2 * kPi / 5)), 2.4, 2.4);
        p.setBrush(QColor(220, 150, 30));
        p.drawEllipse(c, 1.6, 1.6);
    }
}

QColor hue(double h, int s, int v)
{
    // QColor takes hues from 0 to 359 only. The double modulo brings any rounded angle into that
    // range: -12 becomes 348 and 359.6 rounds to 360 and becomes 0. Callers may therefore add
    // random offsets freely.
    return QColor::fromHsv(((int)std::lround(h) % 360 + 360) % 360, s, v);
}

// Phase 4, colour tones: balloons of every hue over rows of flowers.
void colours(QPainter& p, Random& random)
{
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.0, QColor(70, 150, 220));
    sky.setColorAt(0.6, QColor(150, 200, 235));
    sky.setColorAt(1.0, QColor(240, 215, 200));
    p.fillRect(QRect(0, 0, kPanel, 340), sky);
    p.setPen(Qt::NoPen);

    // Rows of flowers in every hue, narrower toward the horizon.
    const double horizon = 330;
    for (int r = 0; r < 12; ++r)
    {
        // The exponent 1.6 makes the bands thin at the horizon and wide in front: over 182 pixels
        // the first is about 3 high and the last about 24. One pixel is added to the height so
        // that no seam shows between bands with fractional edges; the next band paints over it.
        const double y0 = horizon + (kPanel - horizon) * std::pow(r / 12.0, 1.6);
        const double y1 = horizon + (kPanel - horizon) * std::pow((r + 1) / 12.0, 1.6);
        p.fillRect(QRectF(0, y0, kPanel, y1 - y0 + 1), hue(r * 30.0, 210, 60 + r * 15));
        const int count = 20 + r * 10;
        for (int i = 0; i < count; ++i)
        {
            const QPointF c(random.uniform(0, kPanel), random.uniform(y0, y1));
            const double size = 1.0 + r * 0.5;
            p.setBrush(hue(r * 30.0 + random.uniform(-12, 12), 230, 255));
            p.drawEllipse(c, size, size * 0.8);
        }
    }
    // Balloons with strings, highlights and shading.
    for (int i = 0; i < 26; ++i)
    {
        const double h = i * 360.0 / 26.0;
        const QPointF c(random.uniform(30, kPanel - 30), random.uniform(40, 300));
        const double r = random.uniform(16, 34);
        p.setPen(QPen(QColor(80, 80, 80, 160), 1.0));
        // The string is drawn before the balloon and begins at its lowest point, r * 1.2 below the
        // centre. The knot comes last, with its tip at r * 1.15 inside the balloon, and hides the
        // joint.
        p.drawLine(c + QPointF(0, r * 1.2), c + QPointF(random.uniform(-20, 20), r * 1.2 + random.uniform(40, 90)));
        p.setPen(Qt::NoPen);
        QRadialGradient shade(c - QPointF(r * 0.35, r * 0.45), r * 1.5);
        shade.setColorAt(0.0, hue(h, 60, 255));
        shade.setColorAt(0.35, hue(h, 230, 240));
        shade.setColorAt(1.0, hue(h, 255, 90));
        p.setBrush(shade);
        p.drawEllipse(c, r, r * 1.2);
        p.setBrush(hue(h, 255, 120));
        QPainterPath knot;
        knot.moveTo(c + QPointF(0, r * 1.15));
        knot.lineTo(c + QPointF(-4, r * 1.3));
        knot.lineTo(c + QPointF(4, r * 1.3));
        knot.closeSubpath();
        p.drawPath(knot);
    }
}

// Phase 5, sketch: a still life with clear outlines and soft shading.
void stillLife(QPainter& p, Random& random)
{
    QLinearGradient wall(0, 0, kPanel, 0);
    wall.setColorAt(0.0, QColor(205, 196, 178));
    wall.setColorAt(1.0, QColor(120, 112, 100));
    p.fillRect(QRect(0, 0, kPanel, 360), wall);
    p.setPen(Qt::NoPen);
    // A window with a cross frame and its light.
    p.setBrush(QColor(250, 246, 232));
    p.drawRect(QRectF(40, 30, 150, 190));
    p.setBrush(QColor(90, 70, 50));
    p.drawRect(QRectF(36, 26, 158, 6));
    p.drawRect(QRectF(36, 218, 158, 6));
    p.drawRect(QRectF(36, 26, 6, 198));
    p.drawRect(QRectF(188, 26, 6, 198));
    p.drawRect(QRectF(112, 26, 6, 198));
    p.drawRect(QRectF(36, 120, 158, 5));

    // Table top and front.
    QLinearGradient table(0, 360, 0, kPanel);
    table.setColorAt(0.0, QColor(150, 96, 56));
    table.setColorAt(1.0, QColor(70, 40, 22));
    p.setBrush(table);
    p.drawRect(QRectF(0, 360, kPanel, 152));
    p.setPen(QPen(QColor(40, 22, 12), 2.0));
    p.drawLine(QPointF(0, 360), QPointF(kPanel, 360));
    for (int i = 0; i < 14; ++i)
    {
        const double y = random.uniform(368, 505);
        p.setPen(QPen(QColor(60, 34, 18, 120), 1.0));
        p.drawLine(QPointF(0, y), QPointF(kPanel, y + random.uniform(-4, 4)));
    }
    // A cloth with folds.
    QPainterPath cloth;
    // The outline follows a wavy upper edge to the right, drops to the panel's corner and returns
    // along a wavy lower edge that stops at x = 292. Closing it draws the slanted left side.
    cloth.moveTo(250, 372);
    for (int x = 250; x <= 512; x += 4)
        cloth.lineTo(x, 372 + 6 * std::sin(x * 0.08));
    cloth.lineTo(512, 512);
    for (int x = 512; x >= 290; x -= 4)
        cloth.lineTo(x, 505 + 5 * std::sin(x * 0.11));
    cloth.closeSubpath();
    QLinearGradient clothFill(250, 0, 512, 0);
    // Eleven stops alternate between dark and light every 26.2 pixels, starting and ending dark,
    // which reads as vertical folds.
    for (int k = 0; k <= 10; ++k)
        clothFill.setColorAt(k / 10.0, (k % 2) ? QColor(230, 230, 240) : QColor(170, 175, 200));
    p.setPen(QPen(QColor(60, 60, 80), 1.5));
    p.setBrush(clothFill);
    p.drawPath(cloth);

    // Shadows on the table.
    p.setPen(Qt::NoPen);
    // The shadows are translucent and come after the table and the cloth but before the objects,
    // so they darken the ground and not the things standing on it.
    p.setBrush(QColor(30, 18, 10, 110));
    p.drawEllipse(QPointF(170, 392), 70, 12);
    p.drawEllipse(QPointF(350, 420), 42, 9);
    p.drawEllipse(QPointF(420, 405), 34, 8);

    // The vase.
    QPainterPath vase;
    // The outline goes from the foot up the left side, across the rim at y = 186 and down the
    // right side. Foot and rim are both centred on x = 170, where the shadow and the stems are
    // placed too.
    vase.moveTo(140, 388);
    vase.cubicTo(90, 360, 95, 260, 140, 230);
    vase.cubicTo(150, 222, 150, 200, 138, 186);
    vase.lineTo(202, 186);
    vase.cubicTo(190, 200, 190, 222, 200, 230);
    vase.cubicTo(245, 260, 250, 360, 200, 388);
    vase.closeSubpath();
    QLinearGradient glaze(95, 0, 245, 0);
    glaze.setColorAt(0.0, QColor(20, 50, 90));
    glaze.setColorAt(0.3, QColor(90, 150, 210));
    glaze.setColorAt(0.45, QColor(220, 235, 250));
    glaze.setColorAt(1.0, QColor(16, 36, 70));
    p.setPen(QPen(QColor(10, 20, 40), 2.0));
    p.setBrush(glaze);
    p.drawPath(vase);
    // Stems and leaves out of the vase.
    p.setPen(QPen(QColor(50, 90, 40), 2.0));
    for (int i = 0; i < 5; ++i)
    {
        const QPointF tip(110 + i * 30 + random.uniform(-8, 8), 80 + random.uniform(0, 60));
        // All stems start at one point 4 pixels below the rim and are painted over the vase. Their
        // tips are spread 30 pixels apart, each moved by up to 8 pixels sideways.
        p.drawLine(QPointF(170, 190), tip);
        p.setBrush(hue(20 + i * 60, 200, 230));
        p.drawEllipse(tip, 12, 12);
        p.setBrush(QColor(250, 220, 80));
        p.drawEllipse(tip, 4, 4);
    }
    // Apples and a bottle.
    auto fruit = [&](const QPointF& c, double r, const QColor& colour)
    {
        // The gradient's centre lies up and to the left of the fruit's, which puts the highlight
        // there. In Qt, darker(300) divides the brightness by three and darker(400) by four, so
        // the outline is darker than the shaded rim.
        QRadialGradient shade(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
        shade.setColorAt(0.0, colour.lighter(170));
        shade.setColorAt(0.4, colour);
        shade.setColorAt(1.0, colour.darker(300));
        p.setPen(QPen(colour.darker(400), 1.5));
        p.setBrush(shade);
        p.drawEllipse(c, r, r * 0.92);
        p.setPen(QPen(QColor(70, 45, 20), 2.0));
        p.drawLine(c - QPointF(0, r * 0.85), c - QPointF(-3, r * 1.2));
    };
    // The order sets the overlap: the second and third fruit cover the edges of the first. The
    // bottle follows and is slightly translucent, so the edge of the third fruit, which reaches x
    // = 410, shows faintly through it.
    fruit(QPointF(340, 392), 30, QColor(190, 30, 30));
    fruit(QPointF(300, 404), 22, QColor(140, 180, 40));
    fruit(QPointF(385, 410), 25, QColor(210, 120, 20));
    QPainterPath bottle;
    bottle.moveTo(400, 398);
    bottle.lineTo(400, 250);
    bottle.cubicTo(400, 225, 418, 220, 418, 190);
    bottle.lineTo(418, 150);
    bottle.lineTo(438, 150);
    bottle.lineTo(438, 190);
    bottle.cubicTo(438, 220, 456, 225, 456, 250);
    bottle.lineTo(456, 398);
    bottle.closeSubpath();
    QLinearGradient bottleGlass(400, 0, 456, 0);
    bottleGlass.setColorAt(0.0, QColor(10, 50, 20, 230));
    bottleGlass.setColorAt(0.3, QColor(120, 200, 130, 220));
    bottleGlass.setColorAt(1.0, QColor(5, 30, 10, 240));
    p.setPen(QPen(QColor(5, 25, 10), 2.0));
    p.setBrush(bottleGlass);
    p.drawPath(bottle);
}

// The 2560 x 512 strip of five panels.
bool drawStrip(const QString& folder)
{
    QImage image(5 * kPanel, kPanel, QImage::Format_RGB32);
    image.fill(Qt::black);
    // One generator runs through all five panels and then the grain. Adding, removing or
    // reordering a draw in one panel changes the random details of everything painted after it.
    Random random(0x5eed1234u);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 5; ++i)
    {
        // The clip is set in strip coordinates before the origin moves, and cuts whatever a scene
        // paints beyond its panel. Restore then undoes clip, shift, pen and brush; otherwise the
        // shifts would add up and panel 2 would land at 1536 instead of 1024.
        p.save();
        p.setClipRect(QRect(i * kPanel, 0, kPanel, kPanel));
        p.translate(i * kPanel, 0);
        switch (i)
        {
            case 0:
                landscape(p, random);
                break;
            case 1:
                facade(p, random);
                break;
            case 2:
                textures(p, random);
                break;
            case 3:
                colours(p, random);
                break;
            default:
                stillLife(p, random);
                break;
        }
        p.restore();
    }
    // Painting has to be finished before grain() writes straight into the image's rows. Grain also
    // needs the 32 bit pixels, so the conversion to 24 bits waits until the save.
    p.end();
    // The texture panel gets the grain of a photograph, pixel by pixel.
    grain(image, QRect(2 * kPanel, 0, kPanel, kPanel), random, 6);
    return save(image.convertToFormat(QImage::Format_RGB888), QStringLiteral("%1/Benchmark1.png").arg(folder));
}

// The speedometer dial: its needle turns about the picture's centre pixel
// (31, 31), 0 degrees pointing up, the scale from -120 to +120 degrees.
bool drawDial(const QString& folder)
{
    QImage image(63, 63, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QPointF c(31.0, 31.0);
        QRadialGradient face(c - QPointF(6, 8), 40);
        face.setColorAt(0.0, QColor(70, 72, 80, 235));
        face.setColorAt(1.0, QColor(18, 18, 22, 235));
        p.setPen(QPen(QColor(210, 210, 215), 1.5));
        p.setBrush(face);
        p.drawEllipse(c, 29.5, 29.5);
        // The coloured scale: red, yellow, green from the left end to the right.
        for (int a = -120; a < 120; ++a)
        {
            // f runs from 0 at the left end to just under 2, i picks the pair of stops and t the
            // place between them. For a = -60, f is 0.5 and the colour (255, 127, 0); at a = 0 the
            // second pair starts with pure yellow. i + 1 never exceeds 2.
            const double f = 2.0 * (120.0 + a) / 240.0;
            const int i = f < 1.0 ? 0 : 1;
            const double t = f - i;
            const QColor stops[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0)};
            const QColor colour((int)(stops[i].red() * (1 - t) + stops[i + 1].red() * t),
                                (int)(stops[i].green() * (1 - t) + stops[i + 1].green() * t),
                                (int)(stops[i].blue() * (1 - t) + stops[i + 1].blue() * t));
            p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::FlatCap));
            // drawArc counts from three o'clock, counter-clockwise, in 1/16 degrees.
            p.drawArc(QRectF(c.x() - 24, c.y() - 24, 48, 48), (90 - a - 1) * 16, 2 * 16);
        }
        // Ticks: long every 40 degrees, short between.
        for (int a = -120; a <= 120; a += 20)
        {
            const double r = a * kPi / 180.0;
            const bool major = (a + 120) % 40 == 0;
            const double r0 = major ? 15.5 : 18.5, r1 = 21.5;
            p.setPen(QPen(QColor(235, 235, 235), major ? 1.6 : 1.0, Qt::SolidLine, Qt::FlatCap));
            // Sine for x and minus cosine for y put 0 degrees at the top and turn clockwise, as y
            // grows downwards. The ticks end at radius 21.5, just inside the coloured band, whose
            // inner edge is at 22.25.
            p.drawLine(c + QPointF(r0 * std::sin(r), -r0 * std::cos(r)),
                       c + QPointF(r1 * std::sin(r), -r1 * std::cos(r)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 200, 205));
        p.drawEllipse(c, 3.0, 3.0);
    }
    // The inner block has ended, so the painter is destroyed and its work complete before the
    // image is saved. drawStar does the same.
    return save(image, QStringLiteral("%1/Tacho.png").arg(folder));
}

// A 16 x 16 star filled from the left to `fill` (0..1) in gold, grey beyond.
bool drawStar(const QString& folder, const char* name, double fill)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPolygonF star;
        for (int k = 0; k < 10; ++k)
        {
            // Ten points 36 degrees apart alternate between the outer and the inner radius,
            // starting with a tip at the top. The centre is at y = 8.6 because the lower tips
            // reach less far than the upper one: the star then spans about 1.2 to 14.6.
            const double r = (k % 2) ? 3.1 : 7.4;
            const double a = k * kPi / 5.0;
            star << QPointF(8.0 + r * std::sin(a), 8.6 - r * std::cos(a));
        }
        p.setPen(QPen(QColor(130, 130, 130), 1.0));
        p.setBrush(QColor(215, 215, 215));
        p.drawPolygon(star);
        if (fill > 0.0)
        {
            // The gold star is painted over the grey one, clipped at its right. For fill 0.5 the
            // edge is 0.6 + 7.4 = 8, the star's axis; for 0.25 it is 4.3. Fill 0 is left out above
            // because the clip would still be 0.6 pixels wide.
            p.setClipRect(QRectF(0.0, 0.0, 0.6 + 14.8 * fill, 16.0));
            QLinearGradient gold(0, 1, 0, 15);
            gold.setColorAt(0.0, QColor(255, 235, 120));
            gold.setColorAt(1.0, QColor(235, 160, 20));
            p.setPen(QPen(QColor(140, 90, 0), 1.0));
            p.setBrush(gold);
            p.drawPolygon(star);
        }
    }
    return save(image, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)));
}
}  // namespace

bool drawBenchmarkPictures(const QString& folder)
{
    // mkpath creates missing parent folders as well and also succeeds when the folder already
    // exists, so repeated runs work and replace the earlier pictures.
    if (!QDir().mkpath(folder))
    {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    bool ok = drawStrip(folder);
    // &= does not short-circuit as && would: after a failure the remaining pictures are still
    // drawn, each failure is reported by save(), and the result is true only if all were written.
    ok &= drawDial(folder);
    ok &= drawStar(folder, "Star100", 1.0);
    ok &= drawStar(folder, "Star075", 0.75);
    ok &= drawStar(folder, "Star050", 0.5);
    ok &= drawStar(folder, "Star025", 0.25);
    ok &= drawStar(folder, "Star000", 0.0);
    return ok;
}
