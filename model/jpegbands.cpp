// The banded baseline JPEG encoder (see jpegbands.h).
#include "model/jpegbands.h"

#include "engine/core/RV_stripelambda.h"
#include "model/ordereddither.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace
{
// Bytes in memory of malloc, grown by realloc: a large block moves by
// remapping its pages, neither copied nor cleared, and pages never written
// are never touched.
class CJpegBytes
{
public:
    CJpegBytes() = default;
    CJpegBytes(const CJpegBytes&) = delete;
    CJpegBytes& operator=(const CJpegBytes&) = delete;
    ~CJpegBytes() { Free(); }

    // False (the bytes as they were) when there is no memory.
    bool Resize(size_t size)
    {
        void* grown = std::realloc(m_pData, size ? size : 1);
        if (!grown)
            return false;
        m_pData = static_cast<uint8_t*>(grown);
        m_uSize = size;
        return true;
    }
    void Free()
    {
        std::free(m_pData);
        m_pData = nullptr;
        m_uSize = 0;
    }
    uint8_t* Data() const { return m_pData; }
    size_t Size() const { return m_uSize; }

private:
    uint8_t* m_pData = nullptr;
    size_t m_uSize = 0;
};

// One band's bytes: the range [begin, end) of `bytes` goes into the file.
struct SJpegBand
{
    CJpegBytes bytes;
    size_t begin = 0;
    size_t end = 0;
    bool ready = false;
};

constexpr int iMCU_ROWS = 16;          // 4:2:0: an MCU is 16 x 16 pixels
static_assert(iJPEG_BAND_ROWS % iMCU_ROWS == 0, "bands of whole MCU rows");
// A band of the widest picture still fits the restart interval's 16 bits.
static_assert((iJPEG_MAX_DIMENSION + iMCU_ROWS - 1) / iMCU_ROWS * (iJPEG_BAND_ROWS / iMCU_ROWS) <= 65535,
              "one band's MCUs are one restart interval");
// The JFIF resolution FreeImage's writer stores for a bitmap of its default
// resolution (2835 dots per metre): 72 dots per inch.
constexpr UINT16 uJFIF_DPI = 72;

// libjpeg's errors end the band's encoding through a long jump; its warnings
// and traces are not printed.
struct SErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<SErrorManager*>(cinfo->err)->jump, 1);
}

void NoMessage(j_common_ptr)
{
}

// The encoded bytes go into a block that doubles when it is full.
struct SBytesDestination
{
    jpeg_destination_mgr pub;
    CJpegBytes* out;
    size_t initial;
};

void InitDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<SBytesDestination*>(cinfo->dest);
    if (!d->out->Resize(d->initial))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d->pub.next_output_byte = d->out->Data();
    d->pub.free_in_buffer = d->out->Size();
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<SBytesDestination*>(cinfo->dest);
    const size_t used = d->out->Size();
    if (!d->out->Resize(used * 2))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d->pub.next_output_byte = d->out->Data() + used;
    d->pub.free_in_buffer = d->out->Size() - used;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<SBytesDestination*>(cinfo->dest);
    if (!d->out->Resize(d->out->Size() - d->pub.free_in_buffer))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

// Rows [y0, y1) of the picture, 8-bit RGB, into `rows` (one row per width * 3
// bytes).
void DitherRows(const unsigned short* rgb, int width, int y0, int y1, uint8_t* rows)
{
    for (int y = y0; y < y1; ++y)
    {
        const unsigned short* src = rgb + size_t(y) * size_t(width) * 3;
        uint8_t* line = rows + size_t(y - y0) * size_t(width) * 3;
        const uint8_t* thresholds = OrderedDither().t[y & 15];
        for (int x = 0; x < width; ++x, src += 3, line += 3)
        {
            const int t = thresholds[x & 15];
            line[0] = OrderedDithered(src[0], t);
            line[1] = OrderedDithered(src[1], t);
            line[2] = OrderedDithered(src[2], t);
        }
    }
}

// Encodes rows [y0, y1) as a JPEG of their own into `out`; `scratch` holds
// one MCU row of 8-bit pixels. No object with a destructor lives in this
// frame: an error jumps back into it.
bool EncodeBand(const unsigned short* rgb, int width, int y0, int y1, int quality, unsigned restartInterval,
                CJpegBytes& out, uint8_t* scratch)
{
    jpeg_compress_struct cinfo;
    SErrorManager error;
    SBytesDestination destination;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = ErrorExit;
    error.pub.output_message = NoMessage;
    if (setjmp(error.jump))
    {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    destination.pub.init_destination = InitDestination;
    destination.pub.empty_output_buffer = EmptyOutputBuffer;
    destination.pub.term_destination = TermDestination;
    destination.out = &out;
    // A byte a pixel holds a camera picture at a high quality; the pages
    // beyond the encoded bytes stay untouched.
    destination.initial = size_t(y1 - y0) * size_t(width) + 4096;
    cinfo.dest = &destination.pub;

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(y1 - y0);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.X_density = uJFIF_DPI;
    cinfo.Y_density = uJFIF_DPI;
    cinfo.density_unit = 1;
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.restart_interval = restartInterval;
    jpeg_start_compress(&cinfo, TRUE);

    JSAMPROW pointers[iMCU_ROWS];
    for (int y = y0; y < y1; y += iMCU_ROWS)
    {
        const int rows = std::min(iMCU_ROWS, y1 - y);
        DitherRows(rgb, width, y, y + rows, scratch);
        for (int i = 0; i < rows; ++i)
            pointers[i] = scratch + size_t(i) * size_t(width) * 3;
        JDIMENSION written = 0;
        while (written < JDIMENSION(rows))
            written += jpeg_write_scanlines(&cinfo, pointers + written, JDIMENSION(rows) - written);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

unsigned ReadBigEndian16(const uint8_t* b, size_t at)
{
    return unsigned(b[at]) << 8 | unsigned(b[at + 1]);
}

// The offset of the entropy-coded segment of a JPEG that libjpeg wrote (the
// byte after the SOS header) and of the frame height in its SOF0 header; 0
// when the markers are not the expected ones. The segment ends before EOI.
size_t EntropyStart(const CJpegBytes& bytes, size_t* heightAt)
{
    const uint8_t* b = bytes.Data();
    const size_t size = bytes.Size();
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8 || b[size - 2] != 0xFF || b[size - 1] != 0xD9)
        return 0;
    size_t at = 2;
    while (at + 4 <= size)
    {
        if (b[at] != 0xFF)
            return 0;
        const uint8_t marker = b[at + 1];
        const size_t length = ReadBigEndian16(b, at + 2);
        if (length < 2 || at + 2 + length > size - 2)
            return 0;
        if (marker == 0xC0)
        {
            if (length < 7)
                return 0;
            *heightAt = at + 5;
        }
        if (marker == 0xDA)
            return *heightAt ? at + 2 + length : 0;
        at += 2 + length;
    }
    return 0;
}
}  // namespace

bool EncodeJpegBands(const unsigned short* rgb, int width, int height, int quality, const JpegBytesSink& write)
{
    if (!rgb || width <= 0 || height <= 0 || width > iJPEG_MAX_DIMENSION || height > iJPEG_MAX_DIMENSION)
        return false;
    const int bandRows = iJPEG_BAND_ROWS;
    const int count = (height + bandRows - 1) / bandRows;
    // One band is the plain file; more bands restart after each band's MCUs.
    const unsigned restartInterval =
        count > 1 ? unsigned(bandRows / iMCU_ROWS) * unsigned((width + iMCU_ROWS - 1) / iMCU_ROWS) : 0u;
    std::unique_ptr<SJpegBand[]> bands(new (std::nothrow) SJpegBand[size_t(count)]);
    if (!bands)
        return false;

    // The bands go out in order: whoever finishes the first band not yet
    // written writes it and every ready one after it, outside the lock; the
    // others meanwhile only mark theirs ready.
    std::mutex lock;
    int next = 0;
    bool writing = false;
    std::atomic<bool> failed{false};
    const auto finished = [&](int b) {
        std::unique_lock<std::mutex> guard(lock);
        bands[size_t(b)].ready = true;
        if (writing)
            return;
        writing = true;
        while (next < count && bands[size_t(next)].ready && !failed)
        {
            SJpegBand& band = bands[size_t(next)];
            guard.unlock();
            if (!write(band.bytes.Data() + band.begin, band.end - band.begin))
                failed = true;
            band.bytes.Free();
            guard.lock();
            ++next;
        }
        writing = false;
    };

    const int stripes =
        rv_stripes::balancedStripeCount(size_t(width) * size_t(height), size_t(1) << 16, count, 4, 1);
    rv_stripes::runStripes(count, stripes, [&](int b0, int b1, int) {
        std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[size_t(iMCU_ROWS) * size_t(width) * 3]);
        if (!scratch)
        {
            failed = true;
            return;
        }
        for (int b = b0; b < b1 && !failed; ++b)
        {
            SJpegBand& band = bands[size_t(b)];
            const int y0 = b * bandRows;
            const int y1 = std::min(height, y0 + bandRows);
            size_t heightAt = 0;
            size_t start = 0;
            if (!EncodeBand(rgb, width, y0, y1, quality, restartInterval, band.bytes, scratch.get()) ||
                (start = EntropyStart(band.bytes, &heightAt)) == 0)
            {
                failed = true;
                return;
            }
            const bool last = b == count - 1;
            uint8_t* bytes = band.bytes.Data();
            band.end = last ? band.bytes.Size() : band.bytes.Size() - 2;
            if (b == 0)
            {
                band.begin = 0;
                bytes[heightAt] = uint8_t(height >> 8);
                bytes[heightAt + 1] = uint8_t(height & 0xFF);
            }
            else
            {
                // RSTn, n counting 0..7 from the first restart, over the
                // band's headers just before its entropy-coded segment.
                band.begin = start - 2;
                bytes[band.begin] = 0xFF;
                bytes[band.begin + 1] = uint8_t(0xD0 + (b - 1) % 8);
            }
            finished(b);
        }
    });
    // Every band was written when none failed: the last stripe's tasks have
    // all returned, and each wrote or left its band to a writer still busy
    // inside finished(), which the wait above covers too.
    return !failed && next == count;
}
