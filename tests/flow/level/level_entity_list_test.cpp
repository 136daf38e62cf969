/*
 * Checks that a level's entity list stays in step with the entity manager it watches. Entities are
 * created in the probe world and appended to the list; then one is destroyed through the manager,
 * or the whole list is torn down, and the slots, links and Census counts show what happened.
 */
#include "flow/level/level_entity_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/entities/probe_world.h"

namespace {

using probe::Census;

class LevelEntities : public probe::World {
protected:
    void SetUp() override {
        probe::World::SetUp();
        list.Watch(&entities);
    }
    // The list stops watching before the world takes its entity manager down.
    void TearDown() override {
        list.StopWatching();
        probe::World::TearDown();
    }

    LevelEntityList list;
};

TEST_F(LevelEntities, AnEntityDestroyedDuringPlayLeavesTheList) {
    auto& first = Create<probe::NPC>(2).Place(1);
    auto& second = Create<probe::NPC>(2).Place(2);
    list.Append(&first);
    list.Append(&second);
    ASSERT_TRUE(entities.DestroyEntity(&first));
    EXPECT_EQ(list.Entities(), std::vector<CEntity*>{&second});
}

TEST_F(LevelEntities, TearingDownDestroysTheListedAndClearsTheLinksOfTheRest) {
    auto& player = Create<probe::PlayerEntity>(1).SetNumber(1);
    auto& npc = Create<probe::NPC>(2).Place(2);
    auto& rider = Create<probe::Scenery>(0).Place(3);
    auto& weapon = Create<probe::Weapon>(3).Place(4);
    // The links cross the list's border: the rider hangs on a listed entity, while the unlisted
    // player holds a listed weapon and a link to the listed NPC.
    rider.AttachTo(&npc, -1, kAttachPosition);
    player.Arm(0, &weapon).SetLinkedEntity(&npc);
    list.Append(&npc);
    list.Append(&rider);
    list.Append(&weapon);

    list.DestroyAll();
    EXPECT_TRUE(list.Entities().empty());
    EXPECT_EQ(EntitySlots(4), (std::vector<CEntity*>{&player, nullptr, nullptr, nullptr}));
    EXPECT_EQ(player.GetWeapon(0), nullptr);
    EXPECT_EQ(player.GetLinkedEntity(), nullptr);
    // The NPC, the rider and the weapon are cleaned up once each, which leaves the player as the
    // one alive.
    EXPECT_EQ(Census::cleanups, 3);
    EXPECT_EQ(Census::alive, 1);
}

TEST_F(LevelEntities, AListedEntityTheManagerDoesNotHoldIsDroppedUntouched) {
    // This entity lives on the stack, so the list must not destroy it; the single cleanup counted
    // below is the NPC's.
    probe::Scenery stranger;
    auto& npc = Create<probe::NPC>(2).Place(2);
    list.Append(&stranger);
    list.Append(&npc);
    list.DestroyAll();
    EXPECT_TRUE(list.Entities().empty());
    EXPECT_EQ(entities.GetEntity(0), nullptr);
    EXPECT_EQ(Census::cleanups, 1);
}

}  // namespace
