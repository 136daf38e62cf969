/*
 * Checks a store that builds its objects in blocks: addresses stay fixed while it grows, a
 * reservation gives adjacent places, and destruction runs first to last. The references Emplace
 * returns are kept as pointers and compared later with indexing or pointer arithmetic.
 */
#include "basics/block_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes its construction and destruction in a shared log.
struct Logged {
    // The body writes this->name because the parameter name has been moved from by then and hides
    // the member.
    Logged(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {
        log.push_back("made " + this->name);
    }
    ~Logged() { log.push_back("gone " + name); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(BlockStore, ObjectsKeepTheirPlaceAndOrderWhileMoreAreAdded) {
    BlockStore<int, 16> store;
    std::vector<int*> addresses;
    store.Reserve(5);
    for (int i = 0; i < 5; ++i) addresses.push_back(&store.Emplace(i));
    // Past the reserved room, and past several blocks made one object at a time.
    for (int i = 5; i < 100; ++i) addresses.push_back(&store.Emplace(i));
    ASSERT_EQ(store.Size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(&store[static_cast<size_t>(i)], addresses[static_cast<size_t>(i)]);
        EXPECT_EQ(store[static_cast<size_t>(i)], i);
    }
    int visited = 0;
    for (int* value : store) EXPECT_EQ(*value, visited++);
    EXPECT_EQ(visited, 100);
}

TEST(BlockStore, ReservedRoomHoldsTheNextObjectsTogether) {
    BlockStore<double, 64> store;
    store.Emplace(1.0);
    store.Reserve(40);
    double* first = &store.Emplace(2.0);
    // The 2.0 at first is object 0 of the reserved 40, so the loop places the other 39, up to
    // first + 39.
    for (int i = 1; i < 40; ++i) EXPECT_EQ(&store.Emplace(2.0), first + i) << "object " << i;
    // A count past the largest block is held to it.
    store.Reserve(1000);
    double* next = &store.Emplace(3.0);
    for (int i = 1; i < 64; ++i) EXPECT_EQ(&store.Emplace(3.0), next + i) << "object " << i;
}

TEST(BlockStore, ClearAndTheStoresEndDestroyEveryObjectOnceFirstToLast) {
    std::vector<std::string> log;
    {
        BlockStore<Logged, 2> store;
        for (const char* name : {"a", "b", "c"}) store.Emplace(log, name);
        store.Clear();
        EXPECT_EQ(log, (std::vector<std::string>{"made a", "made b", "made c", "gone a", "gone b", "gone c"}));
        EXPECT_TRUE(store.Empty());
        // Emptied so that the last comparison sees just d and e, which go with the store at the
        // end of the scope. The log is declared outside because ~Logged still writes to it then.
        log.clear();
        store.Emplace(log, "d");
        store.Emplace(log, "e");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"made d", "made e", "gone d", "gone e"}));
}

}  // namespace
