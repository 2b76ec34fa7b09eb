// Fuzz target: a message on the hand-over socket.
#include "fuzz/fuzz_common.h"

#include "platform/filehandover.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char*>(data), (qsizetype)size);
    const QStringList paths = CFileHandOver::DecodeMessage(message);
    // Only whole, absolute paths without a NUL and without "." or ".." parts
    // pass, and they pass unchanged through another hand-over.
    for (const QString& p : paths)
    {
        if (!p.startsWith(QLatin1Char('/')) || p.contains(QChar(0)) ||
            p.toUtf8().size() > CFileHandOver::iMAX_PATH_BYTES)
            std::abort();
        for (const QString& part : p.split(QLatin1Char('/')))
            if (part == QLatin1String(".") || part == QLatin1String(".."))
                std::abort();
    }
    if (CFileHandOver::DecodeMessage(CFileHandOver::EncodeMessage(paths)) != paths)
        std::abort();
    return 0;
}
