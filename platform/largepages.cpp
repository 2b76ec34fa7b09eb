/*
 * Restarts the program once with an extra allocator setting in its environment. The checks come
 * first, then the new value is built and set, and the process image is replaced. That value also
 * prevents a loop: the restarted program finds the tunable present, gets an empty string from the
 * builder and returns.
 */
#include "platform/largepages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace
{
constexpr const char* kTunable = "glibc.malloc.hugetlb";

bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}
}  // namespace

std::string Platform::LargePagesTunables(const char* current)
{
    const std::string present = current ? current : "";
    // Tunables are name=value pairs separated by colons.
    size_t from = 0;
    // After the last pair end equals the size, so from becomes size + 1 and the loop ends.
    while (from <= present.size())
    {
        const size_t end = std::min(present.find(':', from), present.size());
        const std::string pair = present.substr(from, end - from);
        // The "=" is compared too, so a longer name with the same beginning does not count.
        if (pair.compare(0, std::strlen(kTunable) + 1, std::string(kTunable) + "=") == 0)
            return std::string();
        from = end + 1;
    }
    const std::string added = std::string(kTunable) + "=1";
    return present.empty() ? added : present + ":" + added;
}

bool Platform::LargePagesOnRequestOnly(const std::string& systemMode)
{
    return systemMode.find("[madvise]") != std::string::npos;
}

void Platform::UseLargePagesForAllocations(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    if (underSanitizer() || !argv || !argv[0])
        return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = LargePagesTunables(current);
    if (tunables.empty())
        return;
    std::ifstream modeFile("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string mode((std::istreambuf_iterator<char>(modeFile)), std::istreambuf_iterator<char>());
    // An unreadable mode file gives an empty string, and so no restart.
    if (!LargePagesOnRequestOnly(mode))
        return;
    // Copied first, because setenv may invalidate the text that getenv returned.
    const std::string before = current ? current : "";
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Still here: the new start failed; go on as before.
    if (current)
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}
