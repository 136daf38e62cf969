/*
 * Checks that InPlace holds at most one value inside its owner's storage, null until emplace makes
 * it. A counter of live objects shows that a second emplace, reset and the end of the owner each
 * destroy the held value once.
 */
#include "basics/in_place.h"

#include <gtest/gtest.h>


namespace {

// Keeps the count through a reference, so the counter must outlive the object. Copying is deleted,
// so emplace has to build the value where it stays.
struct Counted {
    explicit Counted(int value, int& alive) : value(value), alive(alive) { ++alive; }
    ~Counted() { --alive; }
    Counted(const Counted&) = delete;
    int value;
    int& alive;
};

struct Owner {
    InPlace<Counted> held;
};

TEST(InPlace, IsNullUntilMadeAndLivesInItsOwner) {
    int alive = 0;
    Owner owner;
    EXPECT_TRUE(owner.held == nullptr);
    EXPECT_FALSE(owner.held);
    EXPECT_EQ(owner.held.get(), nullptr);

    Counted& made = owner.held.emplace(4, alive);
    ASSERT_TRUE(owner.held);
    EXPECT_TRUE(owner.held != nullptr);
    EXPECT_EQ(owner.held.get(), &made);
    EXPECT_EQ(owner.held->value, 4);
    EXPECT_EQ((*owner.held).value, 4);
    const auto* at = reinterpret_cast<const char*>(owner.held.get());
    const auto* start = reinterpret_cast<const char*>(&owner);
    EXPECT_TRUE(at >= start && at < start + sizeof(Owner)) << "the value is in the owner's own storage";
    EXPECT_EQ(alive, 1);
}

TEST(InPlace, MakingAgainOrResettingDestroysWhatWasMade) {
    int alive = 0;
    {
        InPlace<Counted> held;
        held.emplace(1, alive);
        // The first value must be destroyed here, or the count would be 2.
        held.emplace(2, alive);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(held->value, 2);
        held.reset();
        EXPECT_EQ(alive, 0);
        EXPECT_TRUE(held == nullptr);
        // Left in place so that the end of the block has a value to destroy.
        held.emplace(3, alive);
    }
    EXPECT_EQ(alive, 0) << "the owner's end destroys the value";
}

}  // namespace
