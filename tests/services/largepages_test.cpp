// The start-up's choice of large pages: the tunables it hands the new start,
// and the system modes it starts again under.
#include "platform/largepages.h"

#include <gtest/gtest.h>

TEST(LargePages, TunablesAddHugePagesOnceAndKeepTheUsersOwn)
{
    struct Case
    {
        const char* current;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
        // Set already, also switched off by the user: no new start.
        {"glibc.malloc.hugetlb=1", ""},
        {"glibc.malloc.hugetlb=0", ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0:glibc.malloc.tcache_count=0", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::LargePagesTunables(c.current), c.expected) << (c.current ? c.current : "(none)");
}

TEST(LargePages, OnlyASystemThatGivesHugePagesOnRequestNeedsANewStart)
{
    EXPECT_TRUE(Platform::LargePagesOnRequestOnly("always [madvise] never\n"));
    EXPECT_FALSE(Platform::LargePagesOnRequestOnly("[always] madvise never\n"));
    EXPECT_FALSE(Platform::LargePagesOnRequestOnly("always madvise [never]\n"));
    EXPECT_FALSE(Platform::LargePagesOnRequestOnly(""));  // no such file
}
