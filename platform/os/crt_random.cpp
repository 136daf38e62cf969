#include "platform/os/crt_random.h"

namespace os {

namespace {
// Each thread keeps its own sequence, as the runtime's does: a worker's draws neither race with
// the game's nor move its sequence, so a seeded game repeats.
thread_local uint32_t g_state = 1;
}

void SeedRandom(uint32_t seed) { g_state = seed; }

int Random() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

}  // namespace os
