/*
 * Converts a 64-bit mask to the calling thread's processor set and the old set back to a mask.
 */
#include "platform/os/thread_affinity.h"

#include <pthread.h>
#include <sched.h>

namespace os {

namespace {

constexpr int kMaskBits = 64;

uint64_t MaskOf(const cpu_set_t& set) {
    uint64_t mask = 0;
    for (int cpu = 0; cpu < kMaskBits; ++cpu) {
        // Processors 0 and 2 give 1 + 4 = 5.
        if (CPU_ISSET(cpu, &set)) mask |= uint64_t{1} << cpu;
    }
    return mask;
}

}  // namespace

uint64_t SetCurrentThreadAffinityMask(uint64_t mask) {
    if (mask == 0) return 0;
    cpu_set_t previous;
    CPU_ZERO(&previous);
    // The old set must be read first: once the new one is applied it is lost.
    if (pthread_getaffinity_np(pthread_self(), sizeof previous, &previous) != 0) return 0;
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    for (int cpu = 0; cpu < kMaskBits; ++cpu) {
        if (mask & (uint64_t{1} << cpu)) CPU_SET(cpu, &wanted);
    }
    if (pthread_setaffinity_np(pthread_self(), sizeof wanted, &wanted) != 0) return 0;
    return MaskOf(previous);
}

}  // namespace os
