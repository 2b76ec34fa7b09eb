/*
 * Routes each line through one function-local sink; with none set, the line's local 8-bit bytes, a
 * newline and a flush go to standard output.
 */
#include "model/consolelines.h"

#include <cstdio>

namespace
{
HDRConsole::Sink& sink()
{
    static HDRConsole::Sink s;
    return s;
}
}  // namespace

void HDRConsole::Line(const QString& text)
{
    if (sink())
    {
        sink()(text);
        return;
    }
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, (size_t)bytes.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void HDRConsole::SetSink(Sink s)
{
    sink() = std::move(s);
}
