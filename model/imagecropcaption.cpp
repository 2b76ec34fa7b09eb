// The crop-and-caption step of the image writer (see imagecropcaption.h).
#include "engine/core/RV_diagnostics.h"
#include "model/imagecropcaption.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_captionshadow.h"
#include "model/cropdata.h"
#include "model/imagefilewriter.h"
#include "services/hdrprogressthread.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>

namespace HDRMainWindowServices
{
namespace
{
void Console(const QString& line)
{
    // The text goes in as an argument and not as the format, since a caption may contain percent
    // signs.
    RV_Diag(RV_DIAG_INFO, "%s\n", line.toLocal8Bit().constData());
}

QString StageLine(double start, const char* stage)
{
    return QString::asprintf("%11.4f ms - ", RV_UI_CalcTimeDifference(start)) + QLatin1String(stage);
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Paints the caption into a raster and marks its pixels in the mask (cw x ch).
void PaintCaptionMask(const SCropData& crop, unsigned short* mask, int cw, int ch)
{
    const double start = RV_UI_GetActualTime();
    int rw = 0, rh = 0, factor = 1;
    // For a large crop the raster is smaller than the mask, and the loops below map each mask
    // pixel back to a raster pixel.
    CaptionRasterSize(cw, ch, &rw, &rh, &factor);
    Console(QStringLiteral("QImage scaling Faktor: %1 - %2,%3").arg(factor).arg(rw).arg(rh));
    // Fonts need a GUI application; without one the caption is left out.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QImage raster(rw, rh, QImage::Format_RGB32);
    if (raster.isNull())
        return;
    // Black means no caption: every pixel that is not black after painting is taken as part of the
    // text.
    raster.fill(0xff000000u);
    {
        // The inner block ends the painter before the raster's pixels are read.
        QPainter painter(&raster);
        DrawCropCaption(painter, crop);
    }
    // Raster pixels per crop pixel. A crop 20000 wide has a raster 10000 wide, so sx is 0.5 and
    // column 19999 reads raster column 9999. The limits to rw - 1 and rh - 1 keep float rounding
    // inside the raster.
    const float sx = float(rw) / float(cw);
    const float sy = float(rh) / float(ch);
    for (int y = 0; y < ch; ++y)
    {
        const int ry = factor == 1 ? y : RV_imin(int(float(y) * sy), rh - 1);
        const QRgb* line = reinterpret_cast<const QRgb*>(raster.constScanLine(ry));
        unsigned short* out = mask + size_t(y) * size_t(cw) * 3;
        for (int x = 0; x < cw; ++x, out += 3)
        {
            const int rx = factor == 1 ? x : RV_imin(int(float(x) * sx), rw - 1);
            // The alpha byte is masked out because it is set in every pixel. Even a faint edge
            // pixel of a letter becomes full white, so the mask knows only 0 and 65535.
            if ((line[rx] & 0xffffffu) != 0)
                out[0] = out[1] = out[2] = 65535;
        }
    }
    Console(QStringLiteral("CropData.strText=") + crop.strText);
    Console(StageLine(start, "Paint subtitle to QImage"));
}
}  // namespace

SCropRect CropRectangle(const SCropData& crop, int width, int height)
{
    SCropRect r;
    if (width <= 0 || height <= 0)
        return r;
    const float w = float(width), h = float(height);
    // Left and top stop one short of the far edge, while right and bottom start at 1, so a
    // selection beyond the image still touches its last column or row. In a width of 1000, 0.25 to
    // 0.75 gives 250 to 750.
    int L = Clamp(int(crop.RectRel.Left() * w), 0, width - 1);
    int R = Clamp(int(crop.RectRel.Right() * w), 1, width);
    int T = Clamp(int(crop.RectRel.Top() * h), 0, height - 1);
    int B = Clamp(int(crop.RectRel.Bottom() * h), 1, height);

    const float a = crop.fAspect;
    // A selection of zero width or height stays empty whatever the aspect.
    if (a > 0.0f && R != L && B != T)
    {
        const float fw = float(R - L), fh = float(B - T);
        const float cx = float(R + L) * 0.5f, cy = float(B + T) * 0.5f;
        Console(QStringLiteral("Initial Ratio: %1").arg(double(fw / fh)));
        // Within 0.001 of 1 the crop is made square from the shorter side: 400 x 300 at the origin
        // has its centre at 200, which gives columns 50 to 350.
        if (RV_fabs(a - 1.0f) < 0.001f)
        {
            if (fw > fh)
            {
                L = int(fh * -0.5f + cx);
                R = int(fh * 0.5f + cx);
            }
            else if (fh > fw)
            {
                T = int(fw * -0.5f + cy);
                B = int(fw * 0.5f + cy);
            }
        }
        else
        {
            const float ratio = fw / fh;
            // Only the side that is too long is shortened, and the other stays. 600 x 200 at the
            // origin with aspect 1.5 has ratio 3, so the width becomes 200 x 1.5 = 300 and the
            // columns 150 to 450. 200 x 200 with aspect 2 keeps its width and takes rows 50 to
            // 150.
            if (ratio > a)
            {
                L = int(fh * -0.5f * a + cx);
                R = int(a * (fh * 0.5f) + cx);
            }
            else if (ratio < a)
            {
                T = int((fw * -0.5f) / a + cy);
                B = int((fw * 0.5f) / a + cy);
            }
        }
        // Back into the image, keeping the size.
        if (L < 0)
        {
            // The opposite edge moves by the same amount, which keeps the size: -3 to 97 becomes 0
            // to 100.
            R -= L;
            L = 0;
        }
        if (R > width)
        {
            L -= R - width;
            R = width;
        }
        if (T < 0)
        {
            B -= T;
            T = 0;
        }
        if (B > height)
        {
            T -= B - height;
            B = height;
        }
        // Shifting one edge in can push the other out when the rectangle is larger than the image;
        // this cuts off what remains outside.
        L = Clamp(L, 0, width);
        R = Clamp(R, 0, width);
        T = Clamp(T, 0, height);
        B = Clamp(B, 0, height);
        Console(QStringLiteral("Final Ratio: %1").arg(double(R - L) / double(B - T)));
    }
    r.iLeft = L;
    r.iRight = R;
    r.iTop = T;
    r.iBottom = B;
    return r;
}

void CaptionRasterSize(int cw, int ch, int* rasterWidth, int* rasterHeight, int* factor)
{
    int w = cw, h = ch, f = 1;
    // Both sides are halved together to keep the proportions. 20000 x 12000 gives 10000 x 6000
    // with factor 2; 40000 x 3 gives 10000 x 0 with factor 4, and the height is then raised to 1.
    while (w > 16383 || h > 16383)
    {
        w /= 2;
        h /= 2;
        f *= 2;
    }
    *rasterWidth = RV_imax(w, 1);
    *rasterHeight = RV_imax(h, 1);
    *factor = f;
}

// Paints the caption into a mask, draws shadow and box into a copy of the image, then blends both
// into the mask buffer, which is handed out as the result.
bool CropAndCaption(const unsigned short* image, int width, int height, const SCropData& crop,
                    SCroppedImage& result)
{
    const SCropRect rect = CropRectangle(crop, width, height);
    const int L = rect.iLeft, R = rect.iRight, T = rect.iTop, B = rect.iBottom;
    const int cw = rect.Width(), ch = rect.Height();
    if (cw <= 0 || ch <= 0 || !image)
        return false;

    // The mask becomes the cut-out; the working copy takes shadow and box.
    RV_ScopedArray<unsigned short> mask(RV_SafeSize(size_t(cw), size_t(ch), 3), true);
    // The copy has the size of the whole image because shadow and box are addressed in image
    // coordinates, while the mask starts at the crop's corner.
    RV_ScopedArray<unsigned short> work(RV_SafeSize(size_t(width), size_t(height), 3));
    if (!mask || !work)
    {
        HDRProgressThread::AddMessage(
            uiSAVE_CATEGORY,
            QCoreApplication::translate("HDRMainWindow", "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar."),
            0);
        return false;
    }
    std::memcpy(work.get(), image, size_t(width) * size_t(height) * 3 * sizeof(unsigned short));

    const bool caption = !crop.strText.isEmpty();
    if (caption)
        PaintCaptionMask(crop, mask.get(), cw, ch);
    Console(QStringLiteral("Crop Dimension: %1,%2 to %3,%4").arg(width).arg(height).arg(cw).arg(ch));

    double start = RV_UI_GetActualTime();
    if (caption)
    {
        // Bounding box of the caption in image coordinates.
        int x0 = R, x1 = L, y0 = B, y1 = T;
        for (int y = T; y < B; ++y)
        {
            // The mask row is counted from the crop's top, hence y - T.
            const unsigned short* m = mask.get() + size_t(y - T) * size_t(cw) * 3;
            for (int x = L; x < R; ++x, m += 3)
                if (m[0] != 0)
                {
                    x0 = RV_imin(x0, x);
                    x1 = RV_imax(x1, x);
                    y0 = RV_imin(y0, y);
                    y1 = RV_imax(y1, y);
                }
        }
        Console(StageLine(start, "Find minimum rectangle of Text") +
                QStringLiteral(" (%1,%2)-(%3,%4)").arg(x0).arg(y0).arg(x1).arg(y1));
        // The box starts inverted, from R down to L and from B down to T, so it stays inverted
        // when no caption pixel was met.
        const bool found = x0 <= x1 && y0 <= y1;

        start = RV_UI_GetActualTime();
        if (found)
            RV_UI_calcCropViewShadowedText(work.get(), mask.get(), width, cw, ch, x0, x1, y0, y1, L, R, T, B);
        Console(StageLine(start, "Paint Text Shadows"));

        start = RV_UI_GetActualTime();
        // A caption without any pixel has no box to darken.
        if (found && crop.bBackground)
        {
            // The margin grows more slowly than the text: a caption box 60 high gives 10 to the
            // power 0.8, about 6.3, so 6 + 1 = 7 pixels. It is at least 2.
            const int d = RV_imax(int(RV_pow(float((y1 - y0) / 6.0), 0.8f)) + 1, 2);
            int left = x0 - d, right = x1 + d, top = y0 - d, bottom = y1 + d;
            // Each pass darkens a rectangle one pixel larger on every side. The inside is dimmed
            // four times, to about 77 percent, and the outermost ring once, which softens the
            // edge.
            for (int pass = 0; pass < 4; ++pass)
            {
                // Held to the crop in every pass, since the rectangle grows again after each one.
                left = RV_imax(left, L);
                top = RV_imax(top, T);
                right = RV_imin(right, R - 1);
                bottom = RV_imin(bottom, B - 1);
                for (int y = top; y < bottom; ++y)
                {
                    unsigned short* p = work.get() + (size_t(y) * size_t(width) + size_t(left)) * 3;
                    for (int x = left; x < right; ++x, p += 3)
                    {
                        // 240/256 of the value: 65535 becomes 61439.
                        p[0] = (unsigned short)((unsigned(p[0]) * 240u) >> 8);
                        p[1] = (unsigned short)((unsigned(p[1]) * 240u) >> 8);
                        p[2] = (unsigned short)((unsigned(p[2]) * 240u) >> 8);
                    }
                }
                --left;
                --top;
                ++right;
                ++bottom;
            }
        }
        Console(StageLine(start, "Paint Text Background"));
    }

    // The cut-out: the (shadowed, boxed) image with the caption at 180/256.
    start = RV_UI_GetActualTime();
    for (int y = T; y < B; ++y)
    {
        // The same row is mask and destination, so a pixel's mask value must be read before the
        // result overwrites it.
        unsigned short* m = mask.get() + size_t(y - T) * size_t(cw) * 3;
        const unsigned short* s = work.get() + (size_t(y) * size_t(width) + size_t(L)) * 3;
        if (!caption)
        {
            std::memcpy(m, s, size_t(cw) * 3 * sizeof(unsigned short));
            continue;
        }
        for (int x = 0; x < cw; ++x, m += 3, s += 3)
        {
            if (m[0] == 0)
            {
                m[0] = s[0];
                m[1] = s[1];
                m[2] = s[2];
            }
            else
            {
                // The weights add up to 256, so white over white stays 65535, and the caption over
                // black gives 46079.
                m[0] = (unsigned short)((76u * s[0] + 180u * m[0]) >> 8);
                m[1] = (unsigned short)((76u * s[1] + 180u * m[1]) >> 8);
                m[2] = (unsigned short)((76u * s[2] + 180u * m[2]) >> 8);
            }
        }
    }
    Console(StageLine(start, "Copy Text to Image"));

    // The buffer passes to the result, whose destructor frees it. The pointer is simply
    // overwritten, so the result must not hold a buffer yet.
    result.pusImage = mask.release();
    result.iWidth = cw;
    result.iHeight = ch;
    return true;
}
}  // namespace HDRMainWindowServices
