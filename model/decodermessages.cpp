// Decoder messages; see decodermessages.h.
#include "model/decodermessages.h"

#include "engine/core/RV_diagnostics.h"

#include <FreeImage.h>

#include <mutex>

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
}  // namespace

void DecoderMessages::Install()
{
    static std::once_flag once;
    std::call_once(once, [] { FreeImage_SetOutputMessage(handler); });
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
