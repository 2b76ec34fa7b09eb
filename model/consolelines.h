// Console lines of the start-up services (add-ons, textures): one sink with
// the exact texts, so tests can capture them. Without a sink set, each line
// goes to standard output.
#pragma once

#include <QString>

#include <functional>

namespace HDRConsole
{
void Line(const QString& text);

using Sink = std::function<void(const QString&)>;
// Null restores standard output.
void SetSink(Sink sink);
}  // namespace HDRConsole
