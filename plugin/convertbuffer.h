// Pixel converters: one chunk of host pixels (planes interleaved, 8-bit,
// 16-bit or 32-bit float samples) into three samples per pixel for the
// export file — 16-bit big-endian for PPM, 32-bit float in the machine's
// little-endian order for PFM. Grey becomes three equal samples; alpha and
// extra planes are dropped. Each converter owns two fixed buffers of 30000
// samples and never allocates while it works.
//
// Chunk size: min(30000 / max(planes, 3), 10000) pixels — 10000 for up to
// three planes, 7500 for four, 6000 for five.
#pragma once

#include "plugin/pluginhelpers.h"
#include "plugin/plugintypes.h"

#include <cstdint>

enum EInputFormat : int
{
    eInputNone = 0,
    eInputRGB = 1,
    eInputGray = 2
};

class IConvertBuffer
{
public:
    virtual ~IConvertBuffer() = default;
    virtual bool Create(EInputFormat format, unsigned planes) = 0;
    virtual void Destroy() = 0;
    virtual unsigned GetMaxPixel() const = 0;
    virtual bool SetData(const void* source, unsigned sourceBytes, unsigned pixels) = 0;
    virtual bool ConvertData(unsigned pixels) = 0;
    virtual bool GetData(void** out, unsigned* outBytes, unsigned pixels) = 0;
};

namespace _hlp
{
// v in both bytes: 0 -> 0, 128 -> 32896, 255 -> 65535.
inline unsigned short MapTo16Bit(unsigned char v)
{
    return (unsigned short)(v * 257u);
}
inline float MathClamp(float x, float low, float high)
{
    return low > x ? low : (x > high ? high : x);
}
// The clamped value times 65535 in single precision, cut toward zero.
inline unsigned short MapTo16Bit(float x)
{
    return (unsigned short)(MathClamp(x, 0.f, 1.f) * 65535.f);
}
inline unsigned short EndianSwap(unsigned short v)
{
    return (unsigned short)((v << 8) | (v >> 8));
}
}  // namespace _hlp

template <typename Out, typename In>
class CConvertBuffer : public IConvertBuffer
{
public:
    static constexpr unsigned iSAMPLES = 30000;

    CConvertBuffer() { Reset(); }
    ~CConvertBuffer() override { Destroy(); }

    bool Create(EInputFormat format, unsigned planes) override
    {
        if (format == eInputNone || planes == 0)
            throw eErrBadArgument;
        Reset();
        m_eFormat = format;
        m_uiPlanes = planes;
        m_uiMaxPixel = _hlp::MathMin(iSAMPLES / _hlp::MathMax(planes, 3u), 10000u);
        if (m_uiMaxPixel == 0)
            return false;
        m_uiInPixelBytes = planes * (unsigned)sizeof(In);
        m_uiOutPixelBytes = 3 * (unsigned)sizeof(Out);
        m_uiInBufferBytes = iSAMPLES * (unsigned)sizeof(In);
        m_uiOutBufferBytes = iSAMPLES * (unsigned)sizeof(Out);
        return true;
    }

    void Destroy() override { Reset(); }

    unsigned GetMaxPixel() const override
    {
        Check();
        return m_uiMaxPixel;
    }

    bool SetData(const void* source, unsigned sourceBytes, unsigned pixels) override
    {
        if (!source || !sourceBytes || !pixels || pixels > m_uiMaxPixel)
            throw eErrBadArgument;
        Check();
        const unsigned long long n = (unsigned long long)pixels * m_uiInPixelBytes;
        if (n > m_uiInBufferBytes || n > sourceBytes)
            return false;
        const unsigned char* from = static_cast<const unsigned char*>(source);
        unsigned char* to = reinterpret_cast<unsigned char*>(m_aIn);
        for (unsigned long long i = 0; i < n; ++i)
            to[i] = from[i];
        return true;
    }

    bool ConvertData(unsigned pixels) override
    {
        if (!pixels || pixels > m_uiMaxPixel)
            throw eErrBadArgument;
        Check();
        if (m_eFormat == eInputRGB)
            for (unsigned i = 0; i < pixels; ++i)
                ConvertRGB(3 * i, i * m_uiPlanes);
        else if (m_eFormat == eInputGray)
            for (unsigned i = 0; i < pixels; ++i)
                ConvertGray(3 * i, i * m_uiPlanes);
        else
            return false;
        return true;
    }

    bool GetData(void** out, unsigned* outBytes, unsigned pixels) override
    {
        if (!out || !outBytes || !pixels || pixels > m_uiMaxPixel)
            throw eErrBadArgument;
        Check();
        const unsigned n = pixels * m_uiOutPixelBytes;
        if (n > m_uiOutBufferBytes)
            return false;
        *out = m_aOut;
        *outBytes = n;
        return true;
    }

    bool IsValid() const
    {
        return m_uiPlanes && m_uiMaxPixel && m_uiInPixelBytes && m_uiOutPixelBytes && m_uiInBufferBytes &&
               m_uiOutBufferBytes && m_eFormat != eInputNone;
    }

    void Reset()
    {
        m_uiPlanes = m_uiMaxPixel = m_uiInPixelBytes = m_uiOutPixelBytes = 0;
        m_uiInBufferBytes = m_uiOutBufferBytes = 0;
        m_eFormat = eInputNone;
        _hlp::MiscFill(m_aIn, iSAMPLES, In(0));
        _hlp::MiscFill(m_aOut, iSAMPLES, Out(0));
    }

    Out Convert(In v) const;

    void ConvertRGB(unsigned outIndex, unsigned inIndex)
    {
        if (outIndex > iSAMPLES - 3 || inIndex > iSAMPLES - 3)
            throw eErrBadArgument;
        m_aOut[outIndex] = Convert(m_aIn[inIndex]);
        m_aOut[outIndex + 1] = Convert(m_aIn[inIndex + 1]);
        m_aOut[outIndex + 2] = Convert(m_aIn[inIndex + 2]);
    }

    void ConvertGray(unsigned outIndex, unsigned inIndex)
    {
        if (outIndex > iSAMPLES - 3 || inIndex > iSAMPLES - 1)
            throw eErrBadArgument;
        const Out v = Convert(m_aIn[inIndex]);
        m_aOut[outIndex] = m_aOut[outIndex + 1] = m_aOut[outIndex + 2] = v;
    }

private:
    void Check() const
    {
        if (!IsValid())
            throw eErrBadArgument;
    }

    unsigned m_uiPlanes;
    unsigned m_uiMaxPixel;
    unsigned m_uiInPixelBytes;
    unsigned m_uiOutPixelBytes;
    unsigned m_uiInBufferBytes;
    unsigned m_uiOutBufferBytes;
    EInputFormat m_eFormat;
    In m_aIn[iSAMPLES];
    Out m_aOut[iSAMPLES];
};

// 8-bit: v x 257, most significant byte first in the file.
template <>
inline unsigned short CConvertBuffer<unsigned short, unsigned char>::Convert(unsigned char v) const
{
    return _hlp::EndianSwap(_hlp::MapTo16Bit(v));
}
// 16-bit host values run 0..32768: 0 -> 0, v -> 2v - 1, 32768 and up -> 65535.
template <>
inline unsigned short CConvertBuffer<unsigned short, unsigned short>::Convert(unsigned short v) const
{
    return _hlp::EndianSwap(_hlp::MapTo16Bit((float)v / 32768.f));
}
// Float samples pass unchanged (neither scaled nor clamped).
template <>
inline float CConvertBuffer<float, float>::Convert(float v) const
{
    return v;
}
