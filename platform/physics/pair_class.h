#pragma once
// Pair classes: what an actor alone tells of the pairs it may make. The broadphase makes no pair
// of two actors whose classes refuse each other, so such a pair is never stored, walked or
// reported. A pair with a body the solver moves is always made: its push is more than a report.
#include <array>
#include <cstddef>
#include <cstdint>

namespace physics {

constexpr size_t kPairClasses = 32;
// Bit b of row a: an actor of class a may pair with a later-made actor of class b.
using PairClassRows = std::array<uint32_t, kPairClasses>;

// Every actor starts in class 0, and every class pairs with every other until rows are set.
constexpr uint8_t kFirstPairClass = 0;
constexpr PairClassRows EveryPairOfClasses() {
    PairClassRows rows{};
    for (uint32_t& row : rows) row = ~0u;
    return rows;
}

}  // namespace physics
