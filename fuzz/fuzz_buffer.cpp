// Fuzz target: a compressed buffer file of a project and the image
// transforms undone after reading it. Byte 0 gives the transform flags, byte
// 1 the image width; the rest is the file (Qt's zlib framing).
#include "fuzz/fuzz_common.h"

#include "engine/core/RV_compress.h"
#include "engine/core/RV_errors.h"
#include "model/exposureseries.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6 || size > (1u << 20))
        return 0;
    const unsigned int flags = data[0] & 15u;
    const int width = 1 + data[1] % 64;
    const uint8_t* file = data + 2;
    const size_t length = size - 2;
    // The length the file states is the length the caller expects here.
    const size_t expected = ((size_t)file[0] << 24) | ((size_t)file[1] << 16) | ((size_t)file[2] << 8) | file[3];
    if (expected > (4u << 20))
        return 0;
    const QString path = hdrfuzz::WriteScratch(QStringLiteral("CMap0000.dat"),
                                               QByteArray(reinterpret_cast<const char*>(file), (qsizetype)length));
    std::vector<char> buffer(expected + 1, '\x5a');
    const bool failed = CExposureSeries::LoadDataBuffer(buffer.data(), expected, path, true);
    // Never a byte beyond the expected length; a failure leaves the buffer as it was.
    if (buffer[expected] != '\x5a')
        std::abort();
    if (failed)
    {
        for (size_t i = 0; i < expected; ++i)
            if (buffer[i] != '\x5a')
                std::abort();
        return 0;
    }
    if (expected % 6 == 0 && expected > 0 && (expected / 6) % (size_t)width == 0)
    {
        const int height = (int)(expected / 6 / (size_t)width);
        std::vector<uint16_t> image(expected / 2);
        std::memcpy(image.data(), buffer.data(), expected);
        RV_UI_ConvertFromCompress(image.data(), expected, width, height, flags);
        // The same size read as another one is refused and changes nothing.
        const std::vector<uint16_t> before = image;
        if (RV_UI_ConvertFromCompress(image.data(), expected + 6, width, height, flags) != RV_ERR_WRONG_SIZE ||
            image != before)
            std::abort();
    }
    return 0;
}
