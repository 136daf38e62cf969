/*
 * Checks that setting a thread's processor mask takes effect and returns the mask it replaced,
 * reading the real mask back through pthread_getaffinity_np.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <thread>

#include "platform/os/thread_affinity.h"

namespace {

uint64_t CurrentMask() {
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    uint64_t mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu) {
        if (CPU_ISSET(cpu, &set)) mask |= uint64_t{1} << cpu;
    }
    return mask;
}

// On a thread of its own, so the test program's main thread keeps every processor.
TEST(ThreadAffinity, PinsTheCurrentThreadAndReturnsThePreviousMask) {
    std::thread([] {
        const uint64_t original = CurrentMask();
        ASSERT_NE(original, 0u);
        // Keeps only the lowest set bit: 0b1100 gives 0b0100. It comes from the thread's own mask,
        // so the pin names a processor the thread may use.
        const uint64_t first = original & (~original + 1);
        EXPECT_EQ(os::SetCurrentThreadAffinityMask(first), original);
        EXPECT_EQ(CurrentMask(), first);
        EXPECT_EQ(os::SetCurrentThreadAffinityMask(0), 0u);
        EXPECT_EQ(CurrentMask(), first);
        EXPECT_EQ(os::SetCurrentThreadAffinityMask(original), first);
        EXPECT_EQ(CurrentMask(), original);
    }).join();
}

}  // namespace
