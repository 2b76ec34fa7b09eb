// Sanitizer defaults for every test program: tests check that impossible
// allocations come back as null instead of aborting the run.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0:allocator_may_return_null=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// ThreadSanitizer builds (HDR_TSAN): the suppressions for the uninstrumented
// Qt libraries, kept beside this file; impossible allocations come back as
// null here too (without it TSan ends the program at the first such test).
extern "C" const char* __tsan_default_options()
{
    return "suppressions=" HDR_TEST_SOURCE_DIR "/support/tsan.supp:second_deadlock_stack=1:allocator_may_return_null=1";
}
