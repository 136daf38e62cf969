/*
 * Checks how CSystemManager makes, finds, updates and deletes systems. CreateSystem looks the type
 * number up in a table of maker functions, appends the result and owns it until DeleteSystem or
 * DeleteAll. The first tests use the probe systems of the shared fixture, which count clean-ups
 * and living objects. The later ones use ScriptedSystem, whose hooks let a test call back into the
 * manager in the middle of UpdateAll or DeleteAll.
 */
#include "game/systems/system_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "tests/game/entities/probe_world.h"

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
    // 13 and -1 lie outside the table, and 4 is inside it with its entry emptied above; all three
    // take the same way out.
    for (int32_t type : {13, -1, 4}) {
        SCOPED_TRACE(type);
        log.clear();
        EXPECT_EQ(partial.CreateSystem(type), nullptr);
        EXPECT_EQ(log, "Error: CreateSystem: Unable to create system.\n");
    }
    EXPECT_EQ(partial.GetCount(), 0);
}

TEST_F(SystemManager, LookupsFindTheFirstAndReportMissesAsAsked) {
    auto& first = CreateSystem<7>(70);
    CreateSystem<7>(70);
    EXPECT_EQ(systems.FindSystem(70), &first);
    EXPECT_EQ(systems.FindSystemByType(7, true), &first);
    EXPECT_EQ(log, "");

    EXPECT_EQ(systems.FindSystem(-1), nullptr);
    EXPECT_EQ(log, "FindSystem failed to find UID -1\n");
    log.clear();
    // The flag chooses whether a miss by type is logged; FindSystem above logs without being
    // asked.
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

    probe::System<2> stranger;
    // This one lives on the stack and was never in the list, so the manager must leave it alone;
    // deleting it would free memory the manager does not own.
    systems.DeleteSystem(&stranger);
    systems.DeleteSystem(nullptr);
    EXPECT_EQ(systems.GetCount(), 2);
    EXPECT_EQ(Census::cleanups, 1);

    systems.DeleteAll();
    EXPECT_EQ(systems.GetCount(), 0);
    EXPECT_EQ(Census::cleanups, 3);
    // The one still alive is the stranger, which goes at the end of the scope.
    EXPECT_EQ(Census::alive, 1);
}

TEST_F(SystemManager, EveryTypeOfTheTableIsMadeWithItsTypeAndAppended) {
    for (int32_t type = 0; type < kSystemTypeCount; ++type) {
        SCOPED_TRACE(type);
        CSystem* system = systems.CreateSystem(type);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->GetType(), type);
        EXPECT_EQ(systems.GetCount(), type + 1);
        EXPECT_EQ(systems.FindSystemByType(type, false), system);
    }
    EXPECT_EQ(log, "");
}

// Used as a table entry like any other maker, so the exception comes up inside CreateSystem, which
// turns it into a null result and adds nothing to the list.
std::unique_ptr<CSystem> OutOfMemory() { throw std::bad_alloc(); }

TEST_F(SystemManager, AFailedAllocationIsLoggedAndGivesNull) {
    SystemKindTable kinds = probe::SystemKinds();
    kinds[11] = &OutOfMemory;
    CSystemManager starved(kinds);
    EXPECT_EQ(starved.CreateSystem(11), nullptr);
    EXPECT_EQ(log, "Error: CreateSystem: Unable to create system.\n");
    EXPECT_EQ(starved.GetCount(), 0);
}

// A system whose update and clean-up run what the test gives it.
class ScriptedSystem : public CSystem {
public:
    // The hooks are static because the table's maker functions take no arguments, so a test has no
    // way to hand a hook to one system. They outlive each test and have to be reset around it.
    static inline std::function<void(ScriptedSystem&)> onUpdate;
    static inline std::function<void(ScriptedSystem&)> onCleanup;
    static inline std::vector<int32_t> updated;

    void Update() override {
        updated.push_back(GetUID());
        if (onUpdate) onUpdate(*this);
    }
    void Cleanup() override {
        if (onCleanup) onCleanup(*this);
        CSystem::Cleanup();
    }
};

class ScriptedSystems : public probe::World {
protected:
    void SetUp() override {
        World::SetUp();
        ScriptedSystem::onUpdate = {};
        ScriptedSystem::onCleanup = {};
        ScriptedSystem::updated.clear();
    }
    void TearDown() override {
        // Systems go while the hooks are still set, so their clean-ups run the test's hook after
        // the test body has ended. A hook that refers to locals of the test therefore needs the
        // list emptied in the test itself.
        scripted.DeleteAll();
        ScriptedSystem::onUpdate = {};
        ScriptedSystem::onCleanup = {};
        World::TearDown();
    }
    static SystemKindTable Kinds() {
        SystemKindTable kinds{};
        kinds[7] = &ConstructKind<CSystem, ScriptedSystem>;
        return kinds;
    }
    CSystem* Make(int32_t uid, int32_t levelId) {
        CSystem* system = scripted.CreateSystem(7);
        EXPECT_NE(system, nullptr);
        system->SetUID(uid);
        system->SetLevelId(levelId);
        return system;
    }

    CSystemManager scripted{Kinds()};
};

TEST_F(ScriptedSystems, UpdateAllUpdatesOnlyTheSystemsOfTheCurrentLevel) {
    Make(1, 4);
    Make(2, 5);
    Make(3, 4);
    struct Case {
        std::optional<int32_t> level;
        std::vector<int32_t> updated;
    };
    for (const Case& c : {Case{4, {1, 3}}, Case{5, {2}}, Case{6, {}}, Case{std::nullopt, {}}}) {
        SCOPED_TRACE(c.level.value_or(-99));
        ScriptedSystem::updated.clear();
        scripted.UpdateAll(c.level);
        EXPECT_EQ(ScriptedSystem::updated, c.updated);
    }
}

TEST_F(ScriptedSystems, SystemsAppendedDuringThePassAreUpdatedInIt) {
    Make(1, 4);
    Make(2, 4);
    // The first update appends enough systems to move the list's storage.
    ScriptedSystem::onUpdate = [this](ScriptedSystem& system) {
        // Without this, system 299, which is on the current level, would append another 299 on its
        // own update and the pass would never end.
        if (system.GetUID() != 1) return;
        for (int32_t uid = 100; uid < 300; ++uid) Make(uid, uid == 299 ? 4 : 9);
    };
    scripted.UpdateAll(4);
    EXPECT_EQ(ScriptedSystem::updated, (std::vector<int32_t>{1, 2, 299}));
    // Two at the start and 200 appended, of which only 299 is on level 4.
    EXPECT_EQ(scripted.GetCount(), 202);
}

TEST_F(ScriptedSystems, ACleanUpDuringDeleteAllFindsNoSystemDeletedBeforeIt) {
    Make(1, 0);
    Make(2, 0);
    std::vector<bool> foundTheFirst;
    ScriptedSystem::onCleanup = [&](ScriptedSystem&) { foundTheFirst.push_back(scripted.FindSystem(1) != nullptr); };
    scripted.DeleteAll();
    // System 1 is still in the list during its own clean-up and gone by that of system 2, so
    // systems are removed one at a time from the front.
    EXPECT_EQ(foundTheFirst, (std::vector<bool>{true, false}));
    EXPECT_EQ(scripted.GetCount(), 0);
    EXPECT_EQ(scripted.FindSystem(2), nullptr);
}

}  // namespace
