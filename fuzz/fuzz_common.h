// What every fuzz target shares: the program's start-up (a Qt core
// application, the engine on one thread, FreeImage), a small memory budget
// so that nothing a file declares can exhaust the fuzzer's memory, a scratch
// folder, the split of one input into several files, and the heap that one
// reader takes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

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
// How far the heap grew at most (bytes allocated and not yet freed, counted
// by the sanitizer's allocator hooks) while `work` ran: the same for an input
// on every run, whatever else the machine does.
int64_t PeakHeapGrowth(const std::function<void()>& work);
// What one reader of outside text may take of it for an input.
inline constexpr int64_t kMaxReaderHeapBytes = int64_t(300) << 20;
}  // namespace hdrfuzz
