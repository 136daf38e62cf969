/*
 * Checks the arena by the addresses it hands out: aligned, apart from each other, in one run after
 * Reserve, and available again after Release.
 */
#include "basics/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool AlignedTo(const void* at, size_t alignment) { return reinterpret_cast<uintptr_t>(at) % alignment == 0; }

TEST(Arena, EveryAllocationKeepsItsAlignmentAndOverlapsNoOther) {
    Arena arena;
    const struct {
        size_t size, alignment;
    } asked[] = {{3, 1}, {40, 8}, {100, 64}, {1, 1}, {2880, 64}, {7, 4}, {200000, 16}, {24, 8}};
    std::vector<std::pair<std::byte*, std::byte*>> made;
    for (const auto& [size, alignment] : asked) {
        auto* at = static_cast<std::byte*>(arena.Allocate(size, alignment));
        EXPECT_TRUE(AlignedTo(at, alignment)) << size << " bytes at " << alignment;
        // Ranges are half-open, so two allocations may touch: one that starts exactly at another's
        // end passes.
        for (const auto& [start, end] : made) EXPECT_TRUE(at + size <= start || at >= end) << size << " bytes overlap";
        made.emplace_back(at, at + size);
    }
}

TEST(Arena, ReservedRoomHoldsTheNextAllocationsInOneRun) {
    Arena arena;
    // A small odd-sized allocation first, so that the reserve does not start from an untouched
    // arena.
    arena.Allocate(10, 1);
    // 192 is 3 * 64, so objects aligned to 64 follow each other without padding and object i lies
    // exactly i * 192 bytes after the first.
    constexpr size_t kObject = 192;
    arena.Reserve(100 * kObject, 64);
    auto* first = static_cast<std::byte*>(arena.Allocate(kObject, 64));
    for (size_t i = 1; i < 100; ++i) EXPECT_EQ(arena.Allocate(kObject, 64), first + i * kObject) << "object " << i;
    arena.Release();
    EXPECT_TRUE(AlignedTo(arena.Allocate(8, 8), 8)) << "the arena serves again after a release";
}

}  // namespace
