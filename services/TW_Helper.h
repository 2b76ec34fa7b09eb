// Helper: the small value types and maths templates of the interface layer.
//
// Ranges, values that always stay inside their range, points and rectangles
// built from such values (with relative forms whose range is 0..1, which
// views, pickers and the engine exchange), integer and floating sizes and
// rectangles, a reference to an RGB16 buffer, a heap array that only grows,
// and rounding, clamping, interpolation and wrapping functions.
//
// Everything is a plain value type: setters clamp instead of rejecting and
// every function is defined for every input, so nothing here fails. Only
// CGrowingBuffer and CSleep allocate or have side effects. The buffer batch
// that writes and reads buffer files lives in the model
// (model/TW_ImageBufferIO.h); the drawing and style helpers of the GUI
// namespace in widgets/TW_Global.h.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

namespace Helper
{
// ---------------------------------------------------------------------------
// Maths
// ---------------------------------------------------------------------------

// Nearest int, halves away from zero: trunc(x + 0.5) for x >= 0, else
// trunc(x - 0.5).
inline int MathRound(float x)
{
    return x >= 0.0f ? (int)(x + 0.5f) : (int)(x - 0.5f);
}

// x rounded to `decimals` places (halves away from zero); x unchanged for
// more than 8 places.
float MathRound(float x, unsigned int decimals);

// v < min gives min, else v > max gives max, else v (a range whose minimum
// exceeds its maximum therefore yields the minimum for values below it and
// the maximum otherwise).
template <class T>
inline T MathClamp(T v, T min, T max)
{
    return v < min ? min : (v > max ? max : v);
}
// Points clamp x and y separately between a minimum and a maximum point.
inline QPoint MathClamp(const QPoint& v, const QPoint& min, const QPoint& max)
{
    return QPoint(MathClamp(v.x(), min.x(), max.x()), MathClamp(v.y(), min.y(), max.y()));
}
inline QPointF MathClamp(const QPointF& v, const QPointF& min, const QPointF& max)
{
    return QPointF(MathClamp(v.x(), min.x(), max.x()), MathClamp(v.y(), min.y(), max.y()));
}

template <class T>
inline T MathMin(T a, T b)
{
    return a < b ? a : b;
}
template <class T>
inline T MathMax(T a, T b)
{
    return b < a ? a : b;
}
inline float MathMax(float a, float b, float c)
{
    return MathMax(MathMax(a, b), c);
}
inline QSize MathMax(const QSize& a, const QSize& b)
{
    return QSize(MathMax(a.width(), b.width()), MathMax(a.height(), b.height()));
}

template <class T>
inline T MathAbs(T v)
{
    return v < 0 ? -v : v;
}

// (a + b) / 2 in integer division (toward zero), without overflow.
template <class T>
inline T MathMean(T a, T b)
{
    if constexpr (std::is_integral_v<T>)
        return (T)(((int64_t)a + (int64_t)b) / 2);
    else
        return (a + b) / 2;
}

inline bool MathIsInRange(int v, int min, int max)
{
    return min <= v && v <= max;
}
inline bool MathIsInRange(int v, int max)
{
    return 0 <= v && v <= max;
}

inline bool MathIsEqualFlt(float a, float b)
{
    return std::fabs(a - b) < 1.1920929e-6f;
}

// Linear interpolation between a and b at t, clamped to the pair. A
// descending pair is swapped and t mirrored, so MathLerp<int>(10, 0, 0.25)
// is 0 + round(10 * 0.75) = 8.
template <class T>
T MathLerp(T a, T b, float t);

template <>
inline int MathLerp<int>(int a, int b, float t)
{
    if (a > b)
    {
        std::swap(a, b);
        t = 1.0f - t;
    }
    return MathClamp(a + MathRound((float)(b - a) * t), a, b);
}

template <>
inline float MathLerp<float>(float a, float b, float t)
{
    if (a > b)
    {
        std::swap(a, b);
        t = 1.0f - t;
    }
    return MathClamp(a + (b - a) * t, a, b);
}

template <>
inline QColor MathLerp<QColor>(QColor a, QColor b, float t)
{
    return QColor(MathLerp<int>(a.red(), b.red(), t), MathLerp<int>(a.green(), b.green(), t),
                  MathLerp<int>(a.blue(), b.blue(), t), MathLerp<int>(a.alpha(), b.alpha(), t));
}

// There and back: from a towards b up to t = 0.5 and back to a at t = 1
// (t clamped into 0..1).
int MathCycle(int a, int b, float t);
QColor MathCycle(const QColor& c1, QColor c2, float t);

// Where v lies between min and max, 0..1; 0 for an empty or inverted range.
template <class T>
inline float MathPos(T min, T max, T v)
{
    if (max - min <= 0)
        return 0.0f;
    return MathClamp((float)(v - min) / (float)(max - min), 0.0f, 1.0f);
}

// v rounded to a multiple of step (halves away from zero); v itself for a
// step below 1.
template <class T>
inline T MathQuantise(T v, T step)
{
    if (step < 1)
        return v;
    return (T)(MathRound((float)v / (float)step) * step);
}

// v wrapped cyclically into min..max (period max - min + 1), then clamped.
int MathLoop(int v, int min, int max);

// a / b clamped into 0..1, or with offset > 0 the fractional part of
// a / b + offset; 0 unless a and b are positive.
float MathLimitToMax(float a, float b, float offset);

// ln x / ln base; 0 unless base > 1 and x >= 1.
float MathLogB(float base, float x);

// The largest size of the aspect's proportions inside the box, keeping one
// side of the box; the box itself when any side of either is not positive.
QSizeF MathAdjustAspect(const QSizeF& box, const QSizeF& aspect);
// The same on whole sizes, each side rounded half away from zero.
QSize MathAdjustAspect(const QSize& box, const QSize& aspect);

template <class T>
inline void Swap(T& a, T& b)
{
    std::swap(a, b);
}

// Writes v into the n elements at p; nothing for a null pointer or n = 0.
template <class T, class V>
inline void MemFill(T* p, unsigned int n, const V& v)
{
    if (!p)
        return;
    for (unsigned int i = 0; i < n; ++i)
        p[i] = v;
}
template <class T, std::size_t N, class V>
inline void ArrFill(T (&array)[N], const V& v)
{
    MemFill(array, (unsigned int)N, v);
}
template <class T, std::size_t R, std::size_t C, class V>
inline void ArrFill(T (&array)[R][C], const V& v)
{
    MemFill(&array[0][0], (unsigned int)(R * C), v);
}

// Print-style formatting into buffer, never more than capacity bytes
// including the terminating zero (nothing for capacity 0). Returns what
// vsnprintf returns.
int StrPrintF(char* buffer, unsigned int capacity, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int StrPrintFV(char* buffer, unsigned int capacity, const char* format, va_list args);

// ---------------------------------------------------------------------------
// Ranges and ranged values (T is int or float)
// ---------------------------------------------------------------------------

template <class T>
struct SRange
{
    SRange() : m_Min(0), m_Max(0) {}
    SRange(T min, T max) : m_Min(min), m_Max(max) {}
    SRange(const SRange& other) = default;

    void Set(T min, T max)
    {
        m_Min = min;
        m_Max = max;
    }
    void Set(const SRange& other) { Set(other.m_Min, other.m_Max); }
    SRange& operator=(const SRange& other)
    {
        Clr();
        Set(other);
        return *this;
    }
    void Clr() { Set(0, 0); }
    T Min() const { return m_Min; }
    T Max() const { return m_Max; }

    T m_Min;
    T m_Max;
};

template <class T>
struct SRange2D
{
    SRange2D() = default;
    SRange2D(const SRange<T>& x, const SRange<T>& y)
    {
        Clr();
        Set(x, y);
    }
    void Set(const SRange<T>& x, const SRange<T>& y)
    {
        m_X = x;
        m_Y = y;
    }
    void Clr()
    {
        m_X.Clr();
        m_Y.Clr();
    }
    const SRange<T>& X() const { return m_X; }
    const SRange<T>& Y() const { return m_Y; }

    SRange<T> m_X;
    SRange<T> m_Y;
};

// A value that stays inside its range after every write.
template <class T>
struct SRangedValue
{
    SRangedValue() : m_Value(0) {}

    void Set(T v)
    {
        m_Value = v;
        Normalise();
    }
    void Normalise() { m_Value = MathClamp(m_Value, m_Range.Min(), m_Range.Max()); }
    void Clr() { Set(0); }
    T operator=(T v)
    {
        Clr();
        Set(v);
        return m_Value;
    }
    void SetRange(const SRange<T>& range)
    {
        m_Range = range;
        Normalise();
    }
    const SRange<T>& GetRange() const { return m_Range; }
    T Get() const { return m_Value; }
    operator T() const { return m_Value; }

    T m_Value;
    SRange<T> m_Range;
};

template <class T>
struct SRangedPoint
{
    SRangedPoint() = default;

    T X() const { return m_X.Get(); }
    T Y() const { return m_Y.Get(); }
    void SetX(T x) { m_X = x; }
    void SetY(T y) { m_Y = y; }
    void Set(T x, T y)
    {
        SetX(x);
        SetY(y);
    }
    void Clr() { Set(0, 0); }
    void SetXRange(const SRange<T>& range) { m_X.SetRange(range); }
    void SetYRange(const SRange<T>& range) { m_Y.SetRange(range); }
    void SetRange(const SRange2D<T>& range)
    {
        SetXRange(range.X());
        SetYRange(range.Y());
    }
    void SetRange(T xMin, T xMax, T yMin, T yMax)
    {
        SetXRange(SRange<T>(xMin, xMax));
        SetYRange(SRange<T>(yMin, yMax));
    }
    const SRange<T>& GetXRange() const { return m_X.GetRange(); }
    const SRange<T>& GetYRange() const { return m_Y.GetRange(); }
    // Values only; the ranges are not compared.
    bool operator==(const SRangedPoint& other) const { return X() == other.X() && Y() == other.Y(); }
    bool operator!=(const SRangedPoint& other) const { return !(*this == other); }
    operator QPoint() const { return QPoint((int)X(), (int)Y()); }

    SRangedValue<T> m_X;
    SRangedValue<T> m_Y;
};

// Left/Top is the top-left corner, Right/Bottom the bottom-right one; both
// corners carry the same x range and the same y range.
template <class T>
struct SRangedRect
{
    SRangedRect() = default;

    T Left() const { return m_TopLeft.X(); }
    T Top() const { return m_TopLeft.Y(); }
    T Right() const { return m_BottomRight.X(); }
    T Bottom() const { return m_BottomRight.Y(); }
    void SetLeft(T v) { m_TopLeft.SetX(v); }
    void SetTop(T v) { m_TopLeft.SetY(v); }
    void SetRight(T v) { m_BottomRight.SetX(v); }
    void SetBottom(T v) { m_BottomRight.SetY(v); }
    void Set(T left, T top, T right, T bottom)
    {
        SetLeft(left);
        SetTop(top);
        SetRight(right);
        SetBottom(bottom);
    }
    void Clr() { Set(0, 0, 0, 0); }
    void SetXRange(const SRange<T>& range)
    {
        m_TopLeft.SetXRange(range);
        m_BottomRight.SetXRange(range);
    }
    void SetYRange(const SRange<T>& range)
    {
        m_TopLeft.SetYRange(range);
        m_BottomRight.SetYRange(range);
    }
    void SetRange(const SRange<T>& x, const SRange<T>& y)
    {
        SetXRange(x);
        SetYRange(y);
    }
    const SRange<T>& GetXRange() const { return m_TopLeft.GetXRange(); }
    const SRange<T>& GetYRange() const { return m_TopLeft.GetYRange(); }
    SRange2D<T> GetRange() const { return SRange2D<T>(GetXRange(), GetYRange()); }
    void CopyRange(const SRangedRect& other) { SetRange(other.GetXRange(), other.GetYRange()); }
    // The current extent becomes the allowed range.
    void InheritRange() { SetRange(SRange<T>(Left(), Right()), SRange<T>(Top(), Bottom())); }
    void Maximise() { Set(GetXRange().Min(), GetYRange().Min(), GetXRange().Max(), GetYRange().Max()); }
    // No +1: a rectangle with Left == Right has width 0.
    T Width() const { return MathMax<T>(Right() - Left(), 0); }
    T Height() const { return MathMax<T>(Bottom() - Top(), 0); }
    bool IsEmpty() const { return Width() == 0 || Height() == 0; }
    // The four edges; ranges are not compared.
    bool operator==(const SRangedRect& other) const
    {
        return Left() == other.Left() && Top() == other.Top() && Right() == other.Right() &&
               Bottom() == other.Bottom();
    }
    bool operator!=(const SRangedRect& other) const { return !(*this == other); }
    // Same edges, so the QRect is one pixel wider and higher than Width()
    // and Height() say.
    operator QRect() const
    {
        return QRect(QPoint((int)Left(), (int)Top()), QPoint((int)Right(), (int)Bottom()));
    }

    SRangedPoint<T> m_TopLeft;
    SRangedPoint<T> m_BottomRight;
};

// A float kept within 0..1.
struct SRangedValueRel : public SRangedValue<float>
{
    SRangedValueRel() { SetRange(SRange<float>(0.0f, 1.0f)); }
    SRangedValueRel(float v) : SRangedValueRel() { Set(v); }
    float operator=(float v) { return SRangedValue<float>::operator=(v); }
};

// A position inside a view, x and y as fractions of width and height.
struct SRangedPointRel : public SRangedPoint<float>
{
    SRangedPointRel() { SetRange(0.0f, 1.0f, 0.0f, 1.0f); }
    SRangedPointRel(float x, float y) : SRangedPointRel() { Set(x, y); }
};

struct SRangedRectRel : public SRangedRect<float>
{
    SRangedRectRel() { SetRange(SRange<float>(0.0f, 1.0f), SRange<float>(0.0f, 1.0f)); }
};

// The absolute rectangle that `relative` describes inside `absolute`, with
// the absolute rectangle's ranges; each edge rounded (whole types) and
// clamped into its range.
template <class T>
SRangedRect<T> CombineRects(const SRangedRect<T>& absolute, const SRangedRectRel& relative)
{
    auto scaled = [](T size, float f) -> T {
        if constexpr (std::is_integral_v<T>)
            return (T)MathRound((float)size * f);
        else
            return (T)((float)size * f);
    };
    SRangedRect<T> result;
    result.CopyRange(absolute);
    result.SetLeft(absolute.Left() + scaled(absolute.Width(), relative.Left()));
    result.SetTop(absolute.Top() + scaled(absolute.Height(), relative.Top()));
    result.SetRight(absolute.Left() + scaled(absolute.Width(), relative.Right()));
    result.SetBottom(absolute.Top() + scaled(absolute.Height(), relative.Bottom()));
    return result;
}

// ---------------------------------------------------------------------------
// Sizes, rectangles and buffers
// ---------------------------------------------------------------------------

struct CSize
{
    CSize() = default;
    CSize(int width, int height) : m_iWidth(width), m_iHeight(height) {}
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    bool operator==(const CSize& o) const { return m_iWidth == o.m_iWidth && m_iHeight == o.m_iHeight; }
    bool operator!=(const CSize& o) const { return !(*this == o); }

    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
};

inline CSize MathMax(const CSize& a, const CSize& b)
{
    return CSize(MathMax(a.m_iWidth, b.m_iWidth), MathMax(a.m_iHeight, b.m_iHeight));
}

struct CSizeF
{
    CSizeF() = default;
    CSizeF(double width, double height) : m_dWidth(width), m_dHeight(height) {}
    double Width() const { return m_dWidth; }
    double Height() const { return m_dHeight; }
    // Each side through MathRound when round is true, else truncated.
    CSize ToCSize(bool round) const
    {
        if (round)
            return CSize(MathRound((float)m_dWidth), MathRound((float)m_dHeight));
        return CSize((int)m_dWidth, (int)m_dHeight);
    }
    bool IsGreater(const CSizeF& o) const { return m_dWidth > o.m_dWidth && m_dHeight > o.m_dHeight; }
    bool IsGreaterOrEqual(const CSizeF& o) const { return m_dWidth >= o.m_dWidth && m_dHeight >= o.m_dHeight; }

    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
};

// An integer rectangle with the edges of a QRect (right and bottom inclusive).
class CRect : public QRect
{
public:
    using QRect::QRect;
    CRect() = default;
    CRect(const QRect& r) : QRect(r) {}

    // Each edge into the bound's span: top and bottom into top..bottom,
    // left and right into left..right.
    void Clamp(const QRect& bound)
    {
        setTop(MathClamp(top(), bound.top(), bound.bottom()));
        setLeft(MathClamp(left(), bound.left(), bound.right()));
        setBottom(MathClamp(bottom(), bound.top(), bound.bottom()));
        setRight(MathClamp(right(), bound.left(), bound.right()));
    }
    // Valid and wider and higher than the size.
    bool IsGreater(const CSize& size) const
    {
        return left() <= right() && top() <= bottom() && width() > size.Width() && height() > size.Height();
    }
    bool IsGreaterOrEqual(const CSize& size) const
    {
        return left() <= right() && top() <= bottom() && width() >= size.Width() && height() >= size.Height();
    }
};

// A reference to an RGB16 buffer owned elsewhere; never frees it.
struct SImageMetric
{
    SImageMetric() = default;
    SImageMetric(unsigned short* buffer, const CSize& size) { Set(buffer, size); }
    void Set(unsigned short* buffer, const CSize& size)
    {
        Reset();
        m_pBuffer = buffer;
        m_Size = size;
    }
    void Reset()
    {
        m_pBuffer = nullptr;
        m_Size = CSize();
    }
    bool IsValid() const { return m_pBuffer && m_Size.Width() >= 1 && m_Size.Height() >= 1; }
    bool operator==(const SImageMetric& o) const { return m_pBuffer == o.m_pBuffer && m_Size == o.m_Size; }
    bool operator!=(const SImageMetric& o) const { return !(*this == o); }

    unsigned short* m_pBuffer = nullptr;
    CSize m_Size;
};

// A heap array that only grows (T is unsigned int or unsigned short). Views
// keep their display pixels in one and grow it before each use.
template <class T>
class CGrowingBuffer
{
public:
    CGrowingBuffer() = default;
    virtual ~CGrowingBuffer() { Destroy(); }
    CGrowingBuffer(const CGrowingBuffer&) = delete;
    CGrowingBuffer& operator=(const CGrowingBuffer&) = delete;

    virtual void Destroy()
    {
        if (m_pData || m_uiCapacity)
        {
            m_uiCapacity = 0;
            delete[] m_pData;
            m_pData = nullptr;
        }
    }

    // Makes room for n elements: when there is no array or n exceeds the
    // capacity, a new array of n zero elements replaces the old one; else
    // the array and its contents stay. False (and no array) when the
    // allocation fails.
    bool Grow(unsigned int n)
    {
        if (m_pData && n <= m_uiCapacity)
            return true;
        Destroy();
        if (n == 0)
            return false;
        m_pData = new (std::nothrow) T[n];
        if (!m_pData)
            return false;
        std::memset((void*)m_pData, 0, sizeof(T) * (size_t)n);
        m_uiCapacity = n;
        return true;
    }

    // The array, or null when there is none or the capacity is 0.
    T* Get() const { return m_uiCapacity ? m_pData : nullptr; }
    unsigned int Capacity() const { return m_uiCapacity; }

private:
    uint32_t m_uiCapacity = 0;
    T* m_pData = nullptr;
};

// Holder of the thread library's millisecond sleep.
class CSleep
{
public:
    static void msleep(unsigned long ms);
};
}  // namespace Helper
