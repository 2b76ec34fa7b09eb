// HDR_THREAD_SANITIZER: defined in ThreadSanitizer builds (HDR_TSAN), by
// GCC's macro or clang's feature test, for the few places that hand data
// between threads in a way TSan must be shown.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define HDR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HDR_THREAD_SANITIZER 1
#endif
#endif
