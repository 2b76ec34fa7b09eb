// The non-template parts of the Helper maths (see TW_Helper.h).
#include "services/TW_Helper.h"

#include <QThread>

#include <cstdio>

namespace Helper
{
float MathRound(float x, unsigned int decimals)
{
    if (decimals > 8)
        return x;
    if (decimals == 0)
        return (float)MathRound(x);
    float scale = 1.0f;
    for (unsigned int i = 0; i < decimals; ++i)
        scale *= 10.0f;
    // Scales, rounds to a whole number and scales back: 1.25 with one place gives 12.5, then 13,
    // then 1.3.
    const float scaled = x * scale;
    return std::trunc(x >= 0.0f ? scaled + 0.5f : scaled - 0.5f) / scale;
}

int MathCycle(int a, int b, float t)
{
    // Clamped first, so a t outside 0..1 yields a. The two halves meet at t = 0.5, where both give
    // b; with a = 0, b = 100, t = 0.75 the factor is 0.5 and the result 50.
    t = MathClamp(t, 0.0f, 1.0f);
    if (t <= 0.5f)
        return MathLerp<int>(a, b, 2.0f * t);
    return MathLerp<int>(a, b, 1.0f - 2.0f * (t - 0.5f));
}

QColor MathCycle(const QColor& c1, QColor c2, float t)
{
    return QColor(MathCycle(c1.red(), c2.red(), t), MathCycle(c1.green(), c2.green(), t),
                  MathCycle(c1.blue(), c2.blue(), t), MathCycle(c1.alpha(), c2.alpha(), t));
}

int MathLoop(int v, int min, int max)
{
    // The period is computed in 64 bits because max - min + 1 can exceed an int. For 0..9 it is
    // 10, so 12 wraps to 2 and -3 to 7. An inverted range gives p <= 0 and goes straight to the
    // clamp.
    const int64_t p = (int64_t)max - (int64_t)min + 1;
    int64_t w = v;
    if (p > 0)
    {
        if (w < min)
            w += (((int64_t)min - w + p - 1) / p) * p;  // ceil((min - v) / p) * p
        else if (w > max)
            w -= ((w - (int64_t)max + p - 1) / p) * p;  // floor((max - v) / p) * p
    }
    return (int)MathClamp<int64_t>(w, min, max);
}

float MathLimitToMax(float a, float b, float offset)
{
    // Written as a negated test so that NaN also ends here.
    if (!(a > 0.0f && b > 0.0f))
        return 0.0f;
    float r = a / b;
    if (offset > 0.0f)
    {
        r += offset;
        // Keeps the fraction: a = 3, b = 4, offset = 0.5 gives 1.25, then 0.25. Without an offset,
        // ratios above 1 are clamped to 1 instead.
        r -= std::floor(r);
    }
    return MathClamp(r, 0.0f, 1.0f);
}

float MathLogB(float base, float x)
{
    // Keeps the divisor above zero and the result from going negative; NaN is rejected too.
    if (!(base > 1.0f && x >= 1.0f))
        return 0.0f;
    return std::log(x) / std::log(base);
}

QSizeF MathAdjustAspect(const QSizeF& box, const QSizeF& aspect)
{
    if (box.width() <= 0 || box.height() <= 0 || aspect.width() <= 0 || aspect.height() <= 0)
        return box;
    const float rb = (float)box.width() / (float)box.height();
    const float ra = (float)aspect.width() / (float)aspect.height();
    // The box is too wide, so its height stays: 300 x 200 with aspect 1:1 gives 200 x 200. In the
    // other case the width stays: 200 x 300 with 2:1 gives 200 x 100.
    if (rb > ra)
        return QSizeF(ra * box.height(), box.height());
    if (ra > rb)
        return QSizeF(box.width(), box.width() / ra);
    return box;
}

QSize MathAdjustAspect(const QSize& box, const QSize& aspect)
{
    const QSizeF s = MathAdjustAspect(QSizeF(box), QSizeF(aspect));
    return QSize(MathRound((float)s.width()), MathRound((float)s.height()));
}

int StrPrintFV(char* buffer, unsigned int capacity, const char* format, va_list args)
{
    if (!buffer || capacity == 0 || !format)
        return 0;
    // For output that is cut off, the result is the full length the text needed, so it can reach
    // or exceed capacity.
    return std::vsnprintf(buffer, capacity, format, args);
}

int StrPrintF(char* buffer, unsigned int capacity, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = StrPrintFV(buffer, capacity, format, args);
    va_end(args);
    return n;
}

void CSleep::msleep(unsigned long ms)
{
    // Blocks the calling thread, so no events are handled there meanwhile.
    QThread::msleep(ms);
}
}  // namespace Helper
