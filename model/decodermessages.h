// The decoders' own messages (FreeImage and the libraries under it, such as
// libjpeg's "Premature end of JPEG file"): printed as warnings through the
// diagnostics sink (libtiff's lookups of tags it does not know and its
// warnings as information) and, while a CDecoderMessages scope lives on a thread,
// collected for the picture that thread decodes, so a loader can tell a
// damaged picture from a sound one.
#pragma once

#include <QStringList>

namespace DecoderMessages
{
// Puts the handler in place of FreeImage's (once per process; repeated calls
// do nothing).
void Install();
// True when one of the messages says the picture's data is incomplete or
// damaged, so that what was decoded is not the picture (a truncated JPEG
// decodes its missing rows grey).
bool ReportDamage(const QStringList& messages);
}  // namespace DecoderMessages

// Collects the messages of the decoders that run on this thread while it
// lives (scopes do not nest).
class CDecoderMessages
{
public:
    CDecoderMessages();
    ~CDecoderMessages();
    CDecoderMessages(const CDecoderMessages&) = delete;
    CDecoderMessages& operator=(const CDecoderMessages&) = delete;

    QStringList Messages() const;
};
