// The selective painter's pixel buffers and the container base of its masks
// and composite images.
//
// - Helper::CImageBuffer<T, K>: a grow-only array of pixels of K elements of
//   T each, rows packed (w x h x K elements), with its size. Making it hold
//   w x h pixels reuses a large enough allocation with its content, else
//   allocates a fresh zero-filled one. CMono16Buffer (masks), CRGB48Buffer
//   (composite images, interleaved RGB) and CARGB32Buffer (0xAARRGGBB display
//   pixels) are its three forms.
// - CSePa_Buffer<T>: a mask or image buffer with its stored record
//   (SSePa_BufferParam: kind, slot index, bOccupied). Only occupied buffers
//   are transformed and written to files.
// - Helper::CImageBufferIO<T>: the buffer-file batch of model/TW_ImageBufferIO.h
//   filled from (file path, buffer) pairs; its save and load throw
//   Helper::CExceptionIOFailure where the batch reports a failure.
// - CSePa_BufferContainer<T>: one resolution and a created state for all
//   buffers of a container, the creation, destroy, resize and size checks,
//   and the whole-container transforms (crop, mirror, flip, rotate left and
//   right) that run through one scratch buffer and the derived container's
//   five task operations.
//
// Buffer files (written and read by the batch on job threads while the
// caller waits): no header, the first w x h x bytes-per-pixel bytes of the
// buffer (2 for masks, 6 for composite images, little-endian 16-bit values),
// as a 4-byte big-endian length and a zlib stream while the engine's buffer
// compression switch is on, raw while it is off. A missing file or one whose
// length (or stated length) differs from w x h x bytes per pixel is refused.
//
// Operations whose names begin with t throw: Helper::CExceptionInvalidParameter
// for a size below 1 x 1, above uiMAX_PIXELS pixels, or an empty crop;
// Helper::CExceptionIOFailure from the buffer files; std::bad_alloc when an
// allocation fails. Console lines go through the diagnostics sink (info).
// GUI thread only.
#pragma once

#include "model/TW_ImageBufferIO.h"
#include "painter/sepamaskdescription.h"
#include "painter/sepawindowinterface.h"
#include "services/TW_Helper.h"

#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <cstring>
#include <new>

// One console line of the painter (a line break is added).
void SePa_Print(const QString& line);
// "12.5 MB" for a byte count (megabytes to 999.9, else gigabytes).
QString SePa_MemorySizeString(quint64 bytes);

namespace Helper
{
template <class T, unsigned K>
class CImageBuffer : public CGrowingBuffer<T>
{
public:
    using Element = T;
    static constexpr unsigned uiELEMENTS_PER_PIXEL = K;
    static constexpr int iBYTES_PER_PIXEL = (int)(sizeof(T) * K);

    // Size 0 x 0 and the allocation freed.
    void Destroy() override
    {
        m_Size = CSize();
        CGrowingBuffer<T>::Destroy();
    }

    // Makes the buffer hold size's pixels: a missing or too small allocation
    // is replaced by a zero-filled one of exactly that many elements; a large
    // enough one stays with its content. Throws std::bad_alloc.
    void Hold(const CSize& size)
    {
        const quint64 n = (quint64)(size.Width() > 0 ? size.Width() : 0) *
                          (quint64)(size.Height() > 0 ? size.Height() : 0) * K;
        if (n > 0xFFFFFFFFu)
            throw std::bad_alloc();
        if (!this->Get() || this->Capacity() < n)
        {
            Destroy();
            if (n > 0 && !this->Grow((unsigned int)n))
                throw std::bad_alloc();
        }
        m_Size = size;
    }

    // The elements, or null when the buffer holds no data.
    T* Data() const { return this->Get(); }
    bool HasData() const { return this->Get() != nullptr; }
    const CSize& Size() const { return m_Size; }
    int Width() const { return m_Size.Width(); }
    int Height() const { return m_Size.Height(); }
    void SetSize(const CSize& size) { m_Size = size; }
    // Elements that the size covers (w x h x K; 0 for a size below 1 x 1).
    quint64 SizeElements() const
    {
        if (m_Size.Width() < 1 || m_Size.Height() < 1)
            return 0;
        return (quint64)m_Size.Width() * (quint64)m_Size.Height() * K;
    }

private:
    CSize m_Size;
};

class CRGB48Buffer : public CImageBuffer<unsigned short, 3u>
{
};
class CMono16Buffer : public CImageBuffer<unsigned short, 1u>
{
};
class CARGB32Buffer : public CImageBuffer<unsigned int, 1u>
{
};
}  // namespace Helper

// A mask or composite image buffer with its stored record.
template <class T>
class CSePa_Buffer : public T
{
public:
    CSePa_Buffer(SSePa_ParamBase::EType kind, quint32 slotIndex) : m_Param(kind, slotIndex) {}
    CSePa_Buffer(const CSePa_Buffer&) = delete;
    CSePa_Buffer& operator=(const CSePa_Buffer&) = delete;

    SSePa_BufferParam& Param() { return m_Param; }
    const SSePa_BufferParam& Param() const { return m_Param; }

    // Size 0 x 0, allocation freed, record reset.
    void Empty()
    {
        this->Destroy();
        m_Param.Reset();
    }

private:
    SSePa_BufferParam m_Param;
};

namespace Helper
{
// The buffer-file batch filled from (file path, buffer) pairs.
template <class T>
class CImageBufferIO : public CImageBufferIOBase
{
public:
    struct SIOParam
    {
        QString strFilePath;
        T* pBuffer = nullptr;  // not owned
    };

    void ClrIOParams() { m_IOParams.clear(); }
    void AddIOParam(const QString& filePath, T* buffer) { m_IOParams.append(SIOParam{filePath, buffer}); }
    int IOParamCount() const { return (int)m_IOParams.size(); }
    // The listed file paths and data pointers (null for a buffer without data).
    QString FileName(int i) const { return m_FileNames.value(i); }
    const unsigned char* BufferPointer(int i) const { return m_Buffers.value(i); }

    // Fills the five lists from the pairs (a buffer without data is listed
    // with a null pointer and gets no file). Throws CExceptionIOFailure for
    // an empty pair list.
    void tSetUpIOBuffer()
    {
        ClrIOBuffer();
        if (m_IOParams.isEmpty())
            throw CExceptionIOFailure();
        for (const SIOParam& p : m_IOParams)
        {
            unsigned char* data = p.pBuffer && p.pBuffer->HasData()
                                      ? reinterpret_cast<unsigned char*>(p.pBuffer->Data())
                                      : nullptr;
            const int width = p.pBuffer ? p.pBuffer->Width() : 0;
            const int height = p.pBuffer ? p.pBuffer->Height() : 0;
            AddIOBuffer(p.strFilePath, data, width, height, T::iBYTES_PER_PIXEL);
            SePa_Print(QStringLiteral("%1  0x%2   %3   %4   %5")
                           .arg(p.strFilePath)
                           .arg((quintptr)data, 0, 16)
                           .arg(width)
                           .arg(height)
                           .arg(T::iBYTES_PER_PIXEL));
        }
    }
    // The batch's save and load; a failure of any file throws (a file that
    // could not be written whole: CExceptionFileFailure naming it).
    void tSaveIOBuffer()
    {
        if (CImageBufferIOBase::tSaveIOBuffer() != 0)
        {
            if (!Failure().isEmpty())
                throw CExceptionFileFailure(Failure());
            throw CExceptionIOFailure();
        }
    }
    void tLoadIOBuffer()
    {
        if (CImageBufferIOBase::tLoadIOBuffer() != 0)
            throw CExceptionIOFailure();
    }

private:
    QVarLengthArray<SIOParam, 256> m_IOParams;
};
}  // namespace Helper

template <class T>
class CSePa_BufferContainer
{
public:
    enum ETask : quint32
    {
        eTASK_CROP = 0,
        eTASK_MIRROR = 1,
        eTASK_FLIP = 2,
        eTASK_ROTATE_LEFT = 3,
        eTASK_ROTATE_RIGHT = 4
    };

    // The most pixels of one buffer: w x h x 6 bytes stay below 2^32, as for
    // the pictures of a series.
    static constexpr quint64 uiMAX_PIXELS = 715827882u;

    explicit CSePa_BufferContainer(ISePa_Window* owner)
        : m_pOwner(owner), m_Scratch(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK)
    {
    }
    virtual ~CSePa_BufferContainer() = default;
    CSePa_BufferContainer(const CSePa_BufferContainer&) = delete;
    CSePa_BufferContainer& operator=(const CSePa_BufferContainer&) = delete;

    ISePa_Window* Owner() const { return m_pOwner; }
    bool IsCreated() const { return m_bCreated; }
    const Helper::CSize& Resolution() const { return m_Resolution; }

    // Whole-container transforms; nothing when the container is not created.
    // The crop keeps columns left .. right - 1 and rows top .. bottom - 1
    // (right and bottom exclusive) and throws for an empty or inverted
    // rectangle. Rotations swap the resolution. Each occupied buffer is
    // transformed; a buffer whose transform fails (the crop reaches beyond
    // it) and every unoccupied one becomes zero-filled at the new size.
    void tCrop(const Helper::CRect& rect)
    {
        if (!m_bCreated)
            return;
        const Helper::CRect work(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1));
        if (!work.IsGreater(Helper::CSize(0, 0)))
            throw Helper::CExceptionInvalidParameter();
        SePa_Print(QStringLiteral("CSePa_BufferContainer::Crop() -> TL = %1/%2   BR = %3/%4")
                       .arg(work.top())
                       .arg(work.left())
                       .arg(work.bottom())
                       .arg(work.right()));
        const Helper::CSize size(rect.right() - rect.left(), rect.bottom() - rect.top());
        ScratchScope scratch(m_Scratch, size);
        tPerformCrop(work, m_Scratch);
        m_Resolution = size;
    }
    void tMirror() { transformWhole(eTASK_MIRROR); }
    void tFlip() { transformWhole(eTASK_FLIP); }
    void tRotateLeft() { transformWhole(eTASK_ROTATE_LEFT); }
    void tRotateRight() { transformWhole(eTASK_ROTATE_RIGHT); }

    // A size read from a project section fits the picture being painted
    // (either way round, as rotations swap it): a section cannot make the
    // painter allocate more than the picture's own masks. Throws
    // Helper::CExceptionInvalidParameter for a larger size or when there is
    // no picture.
    void tCheckStoredSize(int width, int height) const
    {
        const Helper::SImageMetric picture = m_pOwner ? m_pOwner->GetSourceImage() : Helper::SImageMetric();
        const int w = picture.m_Size.Width(), h = picture.m_Size.Height();
        const bool fits = (width <= w && height <= h) || (width <= h && height <= w);
        if (!picture.IsValid() || !fits)
        {
            SePa_Print(QStringLiteral("CSePa_BufferContainer::tLoad() -> stored size %1 x %2 refused for a picture "
                                      "of %3 x %4")
                           .arg(width)
                           .arg(height)
                           .arg(w)
                           .arg(h));
            throw Helper::CExceptionInvalidParameter();
        }
    }

protected:
    virtual void tPerformCrop(const Helper::CRect& rect, T& scratch) = 0;
    virtual void tPerformMirror(T& scratch) = 0;
    virtual void tPerformFlip(T& scratch) = 0;
    virtual void tPerformRotateLeft(T& scratch) = 0;
    virtual void tPerformRotateRight(T& scratch) = 0;

    // Not created, resolution 0 x 0, batch counters 0.
    void ClearCreated()
    {
        m_bCreated = false;
        m_Resolution = Helper::CSize();
        m_uiBatchCount = 0;
        m_uiBatchBytes = 0;
    }

    // One buffer of a creation batch: holds the size, record reset.
    void tCreateBuffer(T& buffer, const Helper::CSize& size)
    {
        checkSize(size);
        buffer.Hold(size);
        buffer.Param().Reset();
        ++m_uiBatchCount;
        m_uiBatchBytes += (quint64)buffer.Capacity() * 2;
        SePa_Print(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::tCreateBuffer() -> Buffer created (%1/%2).")
                       .arg(size.Width())
                       .arg(size.Height()));
    }

    // One buffer of a destroy batch; a buffer without data is passed over
    // (its record stays).
    void DestroyBuffer(T& buffer)
    {
        if (!buffer.HasData())
            return;
        ++m_uiBatchCount;
        m_uiBatchBytes += (quint64)buffer.Capacity() * 2;
        const Helper::CSize old = buffer.Size();
        buffer.Empty();
        SePa_Print(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::DestroyBuffer() -> Buffer destroyed (%1/%2).")
                       .arg(old.Width())
                       .arg(old.Height()));
    }

    void CommitDestroy() const
    {
        if (m_uiBatchCount == 0)
            return;
        SePa_Print(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::CommitDestroy() -> %1 Buffer destroyed (%2).")
                       .arg(m_uiBatchCount)
                       .arg(SePa_MemorySizeString(m_uiBatchBytes)));
    }

    void SetCreated(const Helper::CSize& size)
    {
        m_bCreated = true;
        m_Resolution = size;
        if (m_uiBatchCount == 0)
            return;
        SePa_Print(QStringLiteral("CSePa_BufferContainer::SetCreated() -> %1 Buffer created (%2/%3 = %4).")
                       .arg(m_uiBatchCount)
                       .arg(size.Width())
                       .arg(size.Height())
                       .arg(SePa_MemorySizeString(m_uiBatchBytes)));
    }

    // The buffer's size equals the given one (data not looked at).
    bool IsBufferValid(const T& buffer, const Helper::CSize& size) const
    {
        const bool valid = buffer.Width() == size.Width() && buffer.Height() == size.Height();
        SePa_Print(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::IsBufferValid() -> Buffer size ( %1 / %2 ) - "
                                  "Requested size: ( %3 / %4 ) -> %5")
                       .arg(buffer.Width())
                       .arg(buffer.Height())
                       .arg(size.Width())
                       .arg(size.Height())
                       .arg(valid ? QStringLiteral("Valid") : QStringLiteral("Invalid")));
        return valid;
    }

    // A fresh zero-filled allocation of the new size, content dropped; a
    // buffer without data stays as it is. The record is not touched.
    void tResizeBuffer(T& buffer, const Helper::CSize& size)
    {
        if (!buffer.HasData())
            return;
        const Helper::CSize old = buffer.Size();
        buffer.Destroy();
        checkSize(size);
        buffer.Hold(size);
        SePa_Print(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::tResizeBuffer() -> Buffer resized (%1/%2 -> "
                                  "%3/%4).")
                       .arg(old.Width())
                       .arg(old.Height())
                       .arg(size.Width())
                       .arg(size.Height()));
    }

    // One transform of one buffer through the scratch, which already has the
    // result's size. The buffer ends at the scratch's size: transformed when
    // it is occupied and the transform fits it, else zero-filled.
    void tPerformTask(quint32 task, const Helper::CRect& rect, T& scratch, T& buffer)
    {
        if (!buffer.Param().bOccupied)
        {
            SePa_Print(QStringLiteral(
                "CSePa_BufferContainer< T_BUFFER >::tPerformTask() -> Buffer isn't occupied -> Skipping task."));
            tResizeBuffer(buffer, scratch.Size());
            return;
        }
        SePa_Print(QStringLiteral(
            "CSePa_BufferContainer< T_BUFFER >::tPerformTask() -> Buffer is occupied -> Performing task."));
        const bool done = task <= eTASK_ROTATE_RIGHT && transform((ETask)task, rect, scratch, buffer);
        tResizeBuffer(buffer, scratch.Size());
        const quint64 n = scratch.SizeElements();
        if (done && n > 0 && scratch.HasData() && buffer.HasData() && scratch.Capacity() >= n &&
            buffer.Capacity() >= n)
            std::memcpy(buffer.Data(), scratch.Data(), (size_t)n * sizeof(typename T::Element));
    }

    // The buffer-file lists of the last save or load (a const save fills
    // them too).
    mutable Helper::CImageBufferIO<T> m_IO;

private:
    static void checkSize(const Helper::CSize& size)
    {
        if (size.Width() < 1 || size.Height() < 1 ||
            (quint64)size.Width() * (quint64)size.Height() > uiMAX_PIXELS)
            throw Helper::CExceptionInvalidParameter();
    }

    // The scratch holds a size for one transform and is emptied again on
    // every way out.
    class ScratchScope
    {
    public:
        ScratchScope(T& scratch, const Helper::CSize& size) : m_rScratch(scratch)
        {
            m_rScratch.Hold(size);
            m_rScratch.Param().Reset();
        }
        ~ScratchScope() { m_rScratch.Empty(); }

    private:
        T& m_rScratch;
    };

    void transformWhole(ETask task)
    {
        if (!m_bCreated)
            return;
        const int w = m_Resolution.Width(), h = m_Resolution.Height();
        if (w < 1 || h < 1)
            throw Helper::CExceptionInvalidParameter();
        const bool rotate = task == eTASK_ROTATE_LEFT || task == eTASK_ROTATE_RIGHT;
        const Helper::CSize size = rotate ? Helper::CSize(h, w) : Helper::CSize(w, h);
        {
            ScratchScope scratch(m_Scratch, size);
            switch (task)
            {
            case eTASK_MIRROR: tPerformMirror(m_Scratch); break;
            case eTASK_FLIP: tPerformFlip(m_Scratch); break;
            case eTASK_ROTATE_LEFT: tPerformRotateLeft(m_Scratch); break;
            default: tPerformRotateRight(m_Scratch); break;
            }
        }
        m_Resolution = size;
    }

    // The pixel moves of one task; false when the sizes do not fit.
    static bool transform(ETask task, const Helper::CRect& rect, T& scratch, const T& buffer)
    {
        constexpr unsigned K = T::uiELEMENTS_PER_PIXEL;
        using E = typename T::Element;
        const int W = buffer.Width(), H = buffer.Height();
        if (!buffer.HasData() || W < 1 || H < 1 || !scratch.HasData() ||
            buffer.Capacity() < buffer.SizeElements())
            return false;
        const int SW = scratch.Width(), SH = scratch.Height();
        if (scratch.Capacity() < scratch.SizeElements())
            return false;
        const E* src = buffer.Data();
        E* dst = scratch.Data();
        auto move = [&](int x, int y, int tx, int ty) {
            const E* s = src + ((size_t)y * W + x) * K;
            E* d = dst + ((size_t)ty * SW + tx) * K;
            for (unsigned k = 0; k < K; ++k)
                d[k] = s[k];
        };
        switch (task)
        {
        case eTASK_CROP:
        {
            const int width = rect.right() - rect.left() + 1, height = rect.bottom() - rect.top() + 1;
            if (width != SW || height != SH || rect.left() < 0 || rect.top() < 0 || rect.left() + width > W ||
                rect.top() + height > H)
                return false;
            for (int r = 0; r < height; ++r)
                std::memcpy(dst + (size_t)r * SW * K, src + ((size_t)(rect.top() + r) * W + rect.left()) * K,
                            (size_t)width * K * sizeof(E));
            return true;
        }
        case eTASK_MIRROR:
        case eTASK_FLIP:
            if (SW != W || SH != H)
                return false;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    task == eTASK_MIRROR ? move(x, y, W - 1 - x, y) : move(x, y, x, H - 1 - y);
            return true;
        case eTASK_ROTATE_LEFT:
        case eTASK_ROTATE_RIGHT:
            if (SW != H || SH != W)
                return false;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    task == eTASK_ROTATE_LEFT ? move(x, y, y, W - 1 - x) : move(x, y, H - 1 - y, x);
            return true;
        }
        return false;
    }

    ISePa_Window* m_pOwner;
    bool m_bCreated = false;
    Helper::CSize m_Resolution;
    T m_Scratch;
    quint64 m_uiBatchCount = 0;
    quint64 m_uiBatchBytes = 0;
};
