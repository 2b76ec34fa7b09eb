// What every fuzz target shares: the program's start-up (a Qt core
// application, the engine on one thread, FreeImage), a small memory budget
// so that nothing a file declares can exhaust the fuzzer's memory, a scratch
// folder, and the split of one input into several files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace hdrfuzz
{
// Once per process: the application object, the engine, FreeImage, the
// budget (256 MiB "available"), console output of the program silenced.
void Initialise();
// A folder of this process for files written by a run (emptied by ClearScratch).
QString Scratch();
void ClearScratch();
// Writes bytes into a file of the scratch folder and returns its path.
QString WriteScratch(const QString& name, const QByteArray& data);
// The parts of an input separated by the file boundary; and the reverse.
extern const QByteArray kBoundary;
QList<QByteArray> Split(const uint8_t* data, size_t size);
QByteArray Join(const QList<QByteArray>& parts);
}  // namespace hdrfuzz
