// The banded baseline JPEG encoder (see jpegbands.h).
#include "model/jpegbands.h"

#include "engine/core/RV_stripelambda.h"
#include "model/ordereddither.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace
{
constexpr int iMCU_ROWS = 16;          // 4:2:0: an MCU is 16 x 16 pixels
constexpr int iMAX_DIMENSION = 65500;  // libjpeg's limit
static_assert(iJPEG_BAND_ROWS % iMCU_ROWS == 0, "bands of whole MCU rows");
// A band of the widest picture still fits the restart interval's 16 bits.
static_assert((iMAX_DIMENSION + iMCU_ROWS - 1) / iMCU_ROWS * (iJPEG_BAND_ROWS / iMCU_ROWS) <= 65535,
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

// The encoded bytes go into a vector that doubles when it is full.
struct SVectorDestination
{
    jpeg_destination_mgr pub;
    std::vector<uint8_t>* out;
    size_t initial;
};

bool Resize(std::vector<uint8_t>& out, size_t size)
{
    try
    {
        out.resize(size);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

void InitDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<SVectorDestination*>(cinfo->dest);
    if (!Resize(*d->out, d->initial))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d->pub.next_output_byte = d->out->data();
    d->pub.free_in_buffer = d->out->size();
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<SVectorDestination*>(cinfo->dest);
    const size_t used = d->out->size();
    if (!Resize(*d->out, used * 2))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d->pub.next_output_byte = d->out->data() + used;
    d->pub.free_in_buffer = d->out->size() - used;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<SVectorDestination*>(cinfo->dest);
    d->out->resize(d->out->size() - d->pub.free_in_buffer);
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
                std::vector<uint8_t>& out, uint8_t* scratch)
{
    jpeg_compress_struct cinfo;
    SErrorManager error;
    SVectorDestination destination;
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
    destination.initial = size_t(y1 - y0) * size_t(width) / 2 + 4096;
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

unsigned ReadBigEndian16(const std::vector<uint8_t>& b, size_t at)
{
    return unsigned(b[at]) << 8 | unsigned(b[at + 1]);
}

// The offset of the entropy-coded segment of a JPEG that libjpeg wrote (the
// byte after the SOS header) and of the frame height in its SOF0 header; 0
// when the markers are not the expected ones. The segment ends before EOI.
size_t EntropyStart(const std::vector<uint8_t>& b, size_t* heightAt)
{
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9)
        return 0;
    size_t at = 2;
    while (at + 4 <= b.size())
    {
        if (b[at] != 0xFF)
            return 0;
        const uint8_t marker = b[at + 1];
        const size_t length = ReadBigEndian16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size() - 2)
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

bool EncodeJpegBands(const unsigned short* rgb, int width, int height, int quality, std::vector<SJpegBand>& bands)
{
    bands.clear();
    if (!rgb || width <= 0 || height <= 0 || width > iMAX_DIMENSION || height > iMAX_DIMENSION)
        return false;
    const int bandRows = iJPEG_BAND_ROWS;
    const int count = (height + bandRows - 1) / bandRows;
    // One band is the plain file; more bands restart after each band's MCUs.
    const unsigned restartInterval =
        count > 1 ? unsigned(bandRows / iMCU_ROWS) * unsigned((width + iMCU_ROWS - 1) / iMCU_ROWS) : 0u;
    try
    {
        bands.resize(size_t(count));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    std::atomic<bool> failed{false};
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
            band.end = last ? band.bytes.size() : band.bytes.size() - 2;
            if (b == 0)
            {
                band.begin = 0;
                band.bytes[heightAt] = uint8_t(height >> 8);
                band.bytes[heightAt + 1] = uint8_t(height & 0xFF);
            }
            else
            {
                // RSTn, n counting 0..7 from the first restart, over the
                // band's headers just before its entropy-coded segment.
                band.begin = start - 2;
                band.bytes[band.begin] = 0xFF;
                band.bytes[band.begin + 1] = uint8_t(0xD0 + (b - 1) % 8);
            }
        }
    });
    if (failed)
    {
        bands.clear();
        return false;
    }
    return true;
}
