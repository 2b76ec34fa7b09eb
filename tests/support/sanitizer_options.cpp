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
