// Large pages for every large allocation of the process, not only the
// engine's own blocks.
#pragma once

#include <string>

namespace Platform
{
// The program's pictures are blocks of 50 to 400 MB (a 24 MP exposure, its
// 8-bit decode, float planes, the saved file's bitmap). The engine asks the
// system for 2 MB pages on its own blocks, but FreeImage's decoded bitmaps
// and the other libraries' blocks come from the C library's allocator, on
// 4 KB pages: a 24 MP decode then takes 18 000 page faults as FreeImage
// clears it, which on a virtual machine costs more than decoding the file.
//
// The GNU C library puts its large blocks on transparent huge pages when
// its tunable glibc.malloc.hugetlb is 1; tunables are read only as a
// process starts. So, on Linux with glibc and where the system gives huge
// pages only on request ("madvise"), the program starts itself again at
// once with that tunable added to GLIBC_TUNABLES, keeping its process id,
// arguments and environment. Nothing happens when the tunable is already
// set (also to 0: how a user switches this off), under a sanitizer (which
// brings its own allocator), or when the system gives huge pages always or
// never. If the new start fails the program goes on as it is.
//
// Call first thing in main(), before any thread or window exists.
void UseLargePagesForAllocations(char** argv);

// The value of GLIBC_TUNABLES for the new start: `current` (null or the
// present value) with glibc.malloc.hugetlb=1 added, or an empty string when
// `current` already sets that tunable.
std::string LargePagesTunables(const char* current);

// Whether a new start would help under the system's huge-page mode, the
// contents of /sys/kernel/mm/transparent_hugepage/enabled ("always
// [madvise] never"): only when the bracketed choice is madvise.
bool LargePagesOnRequestOnly(const std::string& systemMode);
}  // namespace Platform
