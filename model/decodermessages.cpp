// Decoder messages; see decodermessages.h.
#include "model/decodermessages.h"

#include "engine/core/RV_diagnostics.h"

#include <FreeImage.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

namespace
{
thread_local QStringList* t_pCollected = nullptr;

void handler(FREE_IMAGE_FORMAT fif, const char* message)
{
    const char* text = message ? message : "";
    if (t_pCollected)
        t_pCollected->append(QString::fromLocal8Bit(text));
    if (fif != FIF_UNKNOWN)
        RV_Diag(RV_DIAG_WARNING, "*** %s Format: %s ***\n", FreeImage_GetFormatFromFIF(fif), text);
    else
        RV_Diag(RV_DIAG_WARNING, "*** %s ***\n", text);
}
// libtiff, under FreeImage's TIFF reader and writer, prints its messages on
// stderr itself unless it is given handlers. Most of them are lookups of
// EXIF tags that its own table lacks ("Internal error, unknown tag") and
// warnings about fields it skips: information, not faults of the picture.
// Its other errors are warnings like FreeImage's.
using TiffHandler = void (*)(const char* module, const char* format, va_list arguments);
using TiffSetHandler = TiffHandler (*)(TiffHandler);

void tiffMessage(bool error, const char* module, const char* format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof(text), format ? format : "", arguments);
    const bool lookup = std::strstr(text, "unknown tag") != nullptr;
    const char* from = module ? module : "TIFF";
    if (error && !lookup)
    {
        if (t_pCollected)
            t_pCollected->append(QString::fromLocal8Bit(from) + QStringLiteral(": ") + QString::fromLocal8Bit(text));
        RV_Diag(RV_DIAG_WARNING, "*** TIFF: %s: %s ***\n", from, text);
    }
    else
    {
        RV_Diag(RV_DIAG_INFO, "TIFF: %s: %s\n", from, text);
    }
}

void tiffError(const char* module, const char* format, va_list arguments)
{
    tiffMessage(true, module, format, arguments);
}

void tiffWarning(const char* module, const char* format, va_list arguments)
{
    tiffMessage(false, module, format, arguments);
}

// The handlers go to the libtiff that FreeImage loaded (found by name, so
// the program links nothing beyond FreeImage); none without one.
void installTiffHandlers()
{
    if (auto setError = reinterpret_cast<TiffSetHandler>(::dlsym(RTLD_DEFAULT, "TIFFSetErrorHandler")))
        setError(&tiffError);
    if (auto setWarning = reinterpret_cast<TiffSetHandler>(::dlsym(RTLD_DEFAULT, "TIFFSetWarningHandler")))
        setWarning(&tiffWarning);
}
}  // namespace

void DecoderMessages::Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        FreeImage_SetOutputMessage(handler);
        installTiffHandlers();
    });
}

bool DecoderMessages::ReportDamage(const QStringList& messages)
{
    // libjpeg's warnings for data that ends early or breaks off inside a
    // segment; the rows after that point are made up by the decoder.
    for (const QString& m : messages)
        if (m.contains(QLatin1String("Premature end of JPEG file"), Qt::CaseInsensitive) ||
            m.contains(QLatin1String("premature end of data segment"), Qt::CaseInsensitive))
            return true;
    return false;
}

CDecoderMessages::CDecoderMessages()
{
    DecoderMessages::Install();
    t_pCollected = new QStringList;
}

CDecoderMessages::~CDecoderMessages()
{
    delete t_pCollected;
    t_pCollected = nullptr;
}

QStringList CDecoderMessages::Messages() const
{
    return t_pCollected ? *t_pCollected : QStringList();
}
