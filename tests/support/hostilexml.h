// The worst XML texts we know for the readers of outside XML, each filled up
// to a reader's byte cap: add-on catalogues (HDRCatalogueDocument::kMaxBytes)
// and list-import files (HDRReceivedMessage::kMaxListImportBytes). Document
// types (of attribute, element or entity declarations, or an external one
// with a long literal), huge comments and processing instructions and many
// of them, deep nesting, long names, values and texts, attributes in one tag
// and in all, namespace declarations in scope, character references, CDATA;
// for a catalogue also the most operators and controls with the longest
// values the reader takes, for a list also HTML in its values and many
// values. Shared by the cost tests and the hostile-input benchmark; needs no
// test framework.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hdrtest
{
struct SHostileText
{
    std::string name;
    QByteArray text;  // at most the bytes asked for
};

std::vector<SHostileText> HostileCatalogues(int64_t bytes);
// With as many HTML tags in values as the list reader reads (markup).
std::vector<SHostileText> HostileLists(int64_t bytes, int markup);

// What one run of `work` cost the calling thread: its processor time (not
// the wall clock: a loaded machine changes it little) and the growth of the
// process's peak resident memory.
struct SCost
{
    double cpuSeconds = 0;
    uint64_t peakBytes = 0;
};
SCost MeasureCost(const std::function<void()>& work);
// What the cost tests allow one hostile text in the sanitizer build, on a
// loaded machine: four times what the worst one takes there (1 s of
// processor time, 150 MB), below what a document type or a quadratic path
// took (5 s to minutes).
inline constexpr double kCostBoundSeconds = 4;
inline constexpr uint64_t kCostBoundBytes = (uint64_t)300 << 20;
}  // namespace hdrtest
