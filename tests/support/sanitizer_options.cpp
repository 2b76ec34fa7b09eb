// Sanitizer defaults for every test program: tests check that impossible
// allocations come back as null instead of aborting the run. Allocation
// and free stacks keep 2 frames (the allocator's entry and its caller)
// instead of 30: recording longer ones took about a quarter of a GUI test
// program's processor time (Qt allocates small objects all the time); with
// ASAN_OPTIONS=malloc_context_size=30 a rerun brings
// the long ones back when a report needs them. Freed memory stays with the
// allocator instead of going back to the system every few seconds: each
// return cost a system call, a flush of every thread's address cache and the
// page faults of touching the memory again.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0:allocator_may_return_null=1:malloc_context_size=2:"
           "allocator_release_to_os_interval_ms=-1";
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
