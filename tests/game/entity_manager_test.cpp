/*
 * Exercises the manager's slots and its lookups by UID and by kind. Creation fills the first empty
 * slot, destruction empties a slot without moving the others, and a search returns an entity or
 * null. The tests read the result back through GetEntity, the log text and the counters in Census.
 * Many expectations depend on the order of creation, because that order decides which slot an
 * entity has and which match comes first.
 */
#include "game/entity_manager.h"

#include <gtest/gtest.h>

#include "tests/game/probe_world.h"

namespace {

using probe::Census;

class EntityManager : public probe::World {};

TEST_F(EntityManager, ACreationReusesTheFirstEmptySlot) {
    CEntity* first = entities.CreateEntity(0);
    CEntity* second = entities.CreateEntity(2);
    CEntity* third = entities.CreateEntity(3);
    ASSERT_TRUE(entities.DestroyEntity(second));
    EXPECT_EQ(entities.GetEntity(1), nullptr);

    // Slot 1 was emptied above while slot 2 stayed in use, so the new entity lands in slot 1
    // instead of being appended as slot 3.
    CEntity* fourth = entities.CreateEntity(7);
    EXPECT_EQ(entities.GetEntity(0), first);
    EXPECT_EQ(entities.GetEntity(1), fourth);
    EXPECT_EQ(entities.GetEntity(2), third);
    EXPECT_EQ(fourth->GetKind(), 7);
    EXPECT_EQ(Census::cleanups, 1);
}

TEST_F(EntityManager, AKindWithoutAClassReservesASlotThatTheNextCreationTakes) {
    CEntity* first = entities.CreateEntity(0);
    for (int32_t kind : {8, 6, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(entities.CreateEntity(kind), nullptr);
        EXPECT_EQ(entities.GetEntity(1), nullptr);
        // The failed creation left slot 1 reading as null, and this one must land there. Had the
        // failure used the slot up, the entity would appear in slot 2.
        CEntity* next = entities.CreateEntity(4);
        EXPECT_EQ(entities.GetEntity(1), next);
        EXPECT_EQ(entities.GetEntity(2), nullptr);
        // Empties slot 1 again so that the next kind in the list meets the same state.
        ASSERT_TRUE(entities.DestroyEntity(next));
    }
    EXPECT_EQ(entities.GetEntity(0), first);
}

TEST_F(EntityManager, DestroyingAnEntityNoSlotHoldsIsLoggedAndChangesNothing) {
    CEntity* held = entities.CreateEntity(0);
    // Built on the stack, so no slot of the manager refers to it. This attempt and the one with
    // null each log one line and return false.
    probe::Scenery stranger;
    EXPECT_FALSE(entities.DestroyEntity(&stranger));
    EXPECT_FALSE(entities.DestroyEntity(nullptr));
    EXPECT_EQ(log, "Error: Unable to destroy entity.\nError: Unable to destroy entity.\n");
    EXPECT_EQ(entities.GetEntity(0), held);
    EXPECT_EQ(Census::cleanups, 0);
}

TEST_F(EntityManager, DestroyAllKeepsTheSlotsEmpty) {
    entities.CreateEntity(0);
    entities.CreateEntity(1);
    entities.DestroyAll();
    EXPECT_EQ(Census::alive, 0);
    EXPECT_EQ(Census::cleanups, 2);
    EXPECT_EQ(entities.GetEntity(0), nullptr);
    CEntity* again = entities.CreateEntity(2);
    EXPECT_EQ(entities.GetEntity(0), again);
}

// The inactive match is created first and the active one last, so slot order alone would pick the
// wrong one. Once the active one is deactivated, a search that allows inactive entities falls back
// to the earliest match, and a search that does not returns null.
TEST_F(EntityManager, AnActiveMatchOfTheUIDIsPreferred) {
    auto& inactive = Create<probe::NPC>(2).Place(5, false);
    Create<probe::Scenery>(0).Place(6);
    Create<probe::Scenery>(0).Place(5, false);
    auto& active = Create<probe::Scenery>(0).Place(5);
    EXPECT_EQ(entities.FindEntityByUID(5, true), &active);
    EXPECT_EQ(entities.FindEntityByUID(5, false), &active);
    active.Deactivate();
    EXPECT_EQ(entities.FindEntityByUID(5, true), &inactive);
    EXPECT_EQ(entities.FindEntityByUID(5, false), nullptr);
    EXPECT_EQ(entities.FindEntityByUID(7, true), nullptr);
}

TEST_F(EntityManager, APlayerSearchMatchesTheNumberAfterTheIndex) {
    auto& one = Create<probe::PlayerEntity>(1).SetNumber(1);
    auto& two = Create<probe::PlayerEntity>(1).SetNumber(2);
    // A plain entity that claims the player kind is never taken for a player.
    Create<probe::Scenery>(0).SetKind(1);
    // For the player kind, index n looks for player number n + 1. Index 0 asks for an active
    // player but accepts a disabled one, while index 1 asks for both active and enabled. Allowing
    // inactive entities lifts both demands: player 2, inactive and disabled, is still found.
    struct Case {
        const char* what;
        bool oneActive, oneEnabled, twoActive, twoEnabled, includeInactive;
        int32_t index;
        CEntity* expected;
    } cases[] = {
        {"index 1 finds player 2", true, true, true, true, false, 1, &two},
        {"index 1 needs player 2 enabled", true, true, true, false, false, 1, nullptr},
        {"index 1 needs player 2 active", true, true, false, true, false, 1, nullptr},
        {"inactive allowed", true, true, false, false, true, 1, &two},
        {"index 0 takes a disabled player 1", true, false, true, true, false, 0, &one},
        {"index 0 still needs player 1 active", false, true, true, true, false, 0, nullptr},
        {"no player 3", true, true, true, true, true, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both players are set anew for each case, so no case depends on the one before it.
        one.Place(1, c.oneActive, c.oneEnabled);
        two.Place(2, c.twoActive, c.twoEnabled);
        EXPECT_EQ(entities.FindEntityOfKind(1, c.includeInactive, c.index), c.expected);
    }
}

TEST_F(EntityManager, AKindSearchTakesTheFirstThatQualifies) {
    auto& inactive = Create<probe::NPC>(2).Place(1, false);
    auto& disabled = Create<probe::NPC>(2).Place(2, true, false);
    auto& live = Create<probe::NPC>(2).Place(3);
    Create<probe::Weapon>(3).Place(4);
    EXPECT_EQ(entities.FindEntityOfKind(2, true, 0), &inactive);
    EXPECT_EQ(entities.FindEntityOfKind(2, false, 0), &disabled);
    // For this kind a non-zero index does not count matches: there is one active and enabled
    // entity, yet index 3 finds it. What the index changes is that the disabled one, accepted at
    // index 0, is now passed over.
    EXPECT_EQ(entities.FindEntityOfKind(2, false, 3), &live);
    EXPECT_EQ(entities.FindEntityOfKind(4, true, 0), nullptr);
}

TEST_F(EntityManager, AConstructedEntityBelongsToNoSlot) {
    // The caller owns the result through the unique_ptr, and the manager's slot 0 stays empty. A
    // kind that has no class, or lies at the count, gives null.
    std::unique_ptr<CEntity> loose = entities.ConstructEntity(3);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetKind(), 3);
    EXPECT_EQ(entities.GetEntity(0), nullptr);
    EXPECT_EQ(entities.ConstructEntity(6), nullptr);
    EXPECT_EQ(entities.ConstructEntity(kEntityKindCount), nullptr);
}

}  // namespace
