/*
 * Checks how the system manager creates systems from a table of kinds, finds them by UID or type,
 * and deletes them. Exact comparisons with the captured log show which misses are reported, and a
 * census of cleanups and live objects shows what deletion really reached.
 */
#include "game/system_manager.h"

#include <gtest/gtest.h>

#include "tests/game/probe_world.h"

namespace {

using probe::Census;

class SystemManager : public probe::World {};

TEST_F(SystemManager, CreatesSystemsOfTheTableAndStoresTheirType) {
    CSystem* timer = systems.CreateSystem(11);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetType(), 11);
    EXPECT_EQ(timer->GetUID(), 0);
    EXPECT_EQ(systems.GetCount(), 1);
}

TEST_F(SystemManager, ATypeWithoutAClassIsLoggedAndGivesNull) {
    SystemKindTable kinds = probe::SystemKinds();
    kinds[4] = nullptr;
    CSystemManager partial(kinds);
    // Type 4 had its table entry removed above, while 13 and -1 have no class to begin with; all
    // three take the same failure path.
    for (int32_t type : {13, -1, 4}) {
        SCOPED_TRACE(type);
        log.clear();
        EXPECT_EQ(partial.CreateSystem(type), nullptr);
        EXPECT_EQ(log, "Error: CreateSystem: Unable to create system.\n");
    }
    EXPECT_EQ(partial.GetCount(), 0);
}

// Both systems share UID and type, so the earlier one has to win. A UID miss is logged each time,
// a type miss only when the second argument asks for it.
TEST_F(SystemManager, LookupsFindTheFirstAndReportMissesAsAsked) {
    auto& first = CreateSystem<7>(70);
    CreateSystem<7>(70);
    EXPECT_EQ(systems.FindSystem(70), &first);
    EXPECT_EQ(systems.FindSystemByType(7, true), &first);
    EXPECT_EQ(log, "");

    EXPECT_EQ(systems.FindSystem(-1), nullptr);
    EXPECT_EQ(log, "FindSystem failed to find UID -1\n");
    log.clear();
    EXPECT_EQ(systems.FindSystemByType(4, false), nullptr);
    EXPECT_EQ(log, "");
    EXPECT_EQ(systems.FindSystemByType(4, true), nullptr);
    EXPECT_EQ(log, "FindSystem failed to find system type 4\n");
}

TEST_F(SystemManager, DeletingASystemRemovesItsSlot) {
    CSystem* a = systems.CreateSystem(2);
    CSystem* b = systems.CreateSystem(3);
    CSystem* c = systems.CreateSystem(5);
    b->SetUID(33);
    systems.DeleteSystem(b);
    EXPECT_EQ(systems.GetCount(), 2);
    EXPECT_EQ(Census::cleanups, 1);
    EXPECT_EQ(systems.FindSystemByType(2, false), a);
    EXPECT_EQ(systems.FindSystemByType(5, false), c);
    EXPECT_EQ(systems.FindSystemByType(3, false), nullptr);

    // Shares type 2 with a system in the list, so deletion has to go by identity. It is never the
    // manager's to delete and remains the one object alive at the end.
    probe::System<2> stranger;
    systems.DeleteSystem(&stranger);
    systems.DeleteSystem(nullptr);
    EXPECT_EQ(systems.GetCount(), 2);
    EXPECT_EQ(Census::cleanups, 1);

    systems.DeleteAll();
    EXPECT_EQ(systems.GetCount(), 0);
    EXPECT_EQ(Census::cleanups, 3);
    EXPECT_EQ(Census::alive, 1);
}

}  // namespace
