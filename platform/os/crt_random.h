#pragma once
// The game's one random source: the sequence and 15-bit range of the Windows C
// runtime's rand(), which the game's fractions (rand() / 32767) and indexes
// (rand() % n) rely on.
#include <cstdint>

namespace os {

constexpr int kRandMax = 32767;

// Restarts the calling thread's sequence; every thread starts as if seeded with 1.
void SeedRandom(uint32_t seed);
// 0 to kRandMax.
int Random();

}  // namespace os
