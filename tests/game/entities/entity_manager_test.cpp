/*
 * Checks the entity manager's slots, its searches, its update and drawing passes, and above all
 * the order in which it destroys things. The probe classes count updates, draws, clean-ups and
 * living objects, so a test can see what the manager did without a real game around it. Some tests
 * build a second manager with classes of their own; they point the global manager at it while it
 * is in use and put the old one back at the end.
 */
#include "game/entities/entity_manager.h"

#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/models/skinned_model.h"
#include "tests/game/entities/probe_world.h"

namespace {

using probe::Census;

class EntityManager : public probe::World {};

// Three creations fill slots 0 to 2. Destroying the second empties slot 1 without moving the
// third, and the next creation goes there and not to slot 3.
TEST_F(EntityManager, ACreationReusesTheFirstEmptySlot) {
    CEntity* first = entities.CreateEntity(0);
    CEntity* second = entities.CreateEntity(2);
    CEntity* third = entities.CreateEntity(3);
    ASSERT_TRUE(entities.DestroyEntity(second));
    EXPECT_EQ(entities.GetEntity(1), nullptr);

    CEntity* fourth = entities.CreateEntity(7);
    EXPECT_EQ(entities.GetEntity(0), first);
    EXPECT_EQ(entities.GetEntity(1), fourth);
    EXPECT_EQ(entities.GetEntity(2), third);
    EXPECT_EQ(fourth->GetKind(), 7);
    EXPECT_EQ(Census::cleanups, 1);
}

TEST_F(EntityManager, AKindWithoutAClassReservesASlotThatTheNextCreationTakes) {
    CEntity* first = entities.CreateEntity(0);
    // None of these kinds has a class here; -1 also lies below the range of kinds.
    for (int32_t kind : {8, 6, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(entities.CreateEntity(kind), nullptr);
        EXPECT_EQ(entities.GetEntity(1), nullptr);
        CEntity* next = entities.CreateEntity(4);
        EXPECT_EQ(entities.GetEntity(1), next);
        // Slot 2 being empty shows that the failed creation used up no slot for good.
        EXPECT_EQ(entities.GetEntity(2), nullptr);
        // Empties slot 1 again, so the next kind starts from the same state.
        ASSERT_TRUE(entities.DestroyEntity(next));
    }
    EXPECT_EQ(entities.GetEntity(0), first);
}

// A null pointer is treated like an entity from elsewhere: false is returned and the error is
// logged, once for each call. The clean-up count shows that the stranger was left alone.
TEST_F(EntityManager, DestroyingAnEntityNoSlotHoldsIsLoggedAndChangesNothing) {
    CEntity* held = entities.CreateEntity(0);
    probe::Scenery stranger;
    EXPECT_FALSE(entities.DestroyEntity(&stranger));
    EXPECT_FALSE(entities.DestroyEntity(nullptr));
    EXPECT_EQ(log, "Error: Unable to destroy entity.\nError: Unable to destroy entity.\n");
    EXPECT_EQ(entities.GetEntity(0), held);
    EXPECT_EQ(Census::cleanups, 0);
}

// After everything is destroyed the next creation starts at slot 0 again.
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

// Four entities fill slots 0 to 3, and UID 5 belongs to slots 0, 2 and 3. The active one in slot 3
// wins although the others come first; once it is inactive too, the search falls back to the first
// match in slot 0, and that just when inactive ones are allowed.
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

// Index 1 stands for player number 2. The rows also pin down a difference: index 0 accepts a
// player that is active but disabled, while index 1 wants it enabled as well. Allowing inactive
// entities lifts both conditions.
TEST_F(EntityManager, APlayerSearchMatchesTheNumberAfterTheIndex) {
    auto& one = Create<probe::PlayerEntity>(1).SetNumber(1);
    auto& two = Create<probe::PlayerEntity>(1).SetNumber(2);
    // A plain entity that claims the player kind is never taken for a player.
    Create<probe::Scenery>(0).SetKind(1);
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
        // Both players are placed anew for each case, so no state is left over from the row
        // before.
        one.Place(1, c.oneActive, c.oneEnabled);
        two.Place(2, c.twoActive, c.twoEnabled);
        EXPECT_EQ(entities.FindEntityOfKind(1, c.includeInactive, c.index), c.expected);
    }
}

// For kinds other than players the index does not count matches: with three NPCs, index 3 still
// finds one. Being nonzero, it skips the disabled NPC in slot 1 and gives the live one in slot 2,
// whereas index 0 takes the disabled one.
TEST_F(EntityManager, AKindSearchTakesTheFirstThatQualifies) {
    auto& inactive = Create<probe::NPC>(2).Place(1, false);
    auto& disabled = Create<probe::NPC>(2).Place(2, true, false);
    auto& live = Create<probe::NPC>(2).Place(3);
    Create<probe::Weapon>(3).Place(4);
    EXPECT_EQ(entities.FindEntityOfKind(2, true, 0), &inactive);
    EXPECT_EQ(entities.FindEntityOfKind(2, false, 0), &disabled);
    EXPECT_EQ(entities.FindEntityOfKind(2, false, 3), &live);
    EXPECT_EQ(entities.FindEntityOfKind(4, true, 0), nullptr);
}

TEST_F(EntityManager, AConstructedEntityBelongsToNoSlot) {
    // The caller owns the result through the unique_ptr, and the manager's slots stay empty. Kinds
    // without a class, and a number just past the last kind, give null.
    std::unique_ptr<CEntity> loose = entities.ConstructEntity(3);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetKind(), 3);
    EXPECT_EQ(entities.GetEntity(0), nullptr);
    EXPECT_EQ(entities.ConstructEntity(6), nullptr);
    EXPECT_EQ(entities.ConstructEntity(kEntityKindCount), nullptr);
}

TEST_F(EntityManager, AnEntityCreatedDuringTheUpdateWaitsForTheNextFrame) {
    auto& spawner = Create<probe::NPC>(2).Place(1);
    spawner.SetLevelId(3);
    probe::Bullet* spawned = nullptr;
    spawner.onUpdate = [&](probe::NPC&) {
        // The update runs again in the second frame, so this keeps the spawner from making another
        // bullet.
        if (spawned) return;
        spawned = static_cast<probe::Bullet*>(entities.CreateEntity(4));
        // Puts the bullet on the level being updated; otherwise its missing first update could be
        // due to the level and not to the wait.
        spawned->SetLevelId(3);
    };
    entities.UpdateAll(3);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 0);
    entities.UpdateAll(3);
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_EQ(spawner.updates, 2);
}

// The counts are read after both calls. One update for the entity on level 1 therefore also shows
// that the call without a level updated nothing.
TEST_F(EntityManager, OnlyTheCurrentLevelIsUpdatedAndNothingWithoutALevel) {
    auto& here = Create<probe::NPC>(2).Place(1);
    auto& elsewhere = Create<probe::NPC>(2).Place(2);
    here.SetLevelId(1);
    elsewhere.SetLevelId(2);
    entities.UpdateAll(std::nullopt);
    entities.UpdateAll(1);
    EXPECT_EQ(here.updates, 1);
    EXPECT_EQ(elsewhere.updates, 0);
}

// A killed entity keeps its slot through four updates and leaves it in the fifth. In between it is
// neither updated nor drawn, although its memory is still valid.
TEST_F(EntityManager, AKilledEntityGoesInTheFifthUpdateUnseenMeanwhile) {
    auto& victim = Create<probe::NPC>(2).Place(1);
    victim.SetLevelId(0);
    victim.Kill();
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        entities.UpdateAll(0);
        entities.RenderModels(0);
        entities.RenderSprites();
        // Must be a fatal check: the lines below read the victim, which is valid just as long as
        // the slot holds it.
        ASSERT_EQ(entities.GetEntity(0), &victim);
        EXPECT_EQ(victim.updates, 0);
        EXPECT_EQ(victim.drawn.models + victim.drawn.sprites, 0);
    }
    entities.UpdateAll(0);
    // The victim has been deleted by now, so the test looks at the slot and the census and no
    // longer at the entity.
    EXPECT_EQ(entities.GetEntity(0), nullptr);
    EXPECT_EQ(Census::alive, 0);
}

// Which entities each drawing pass reaches, with the current level 1.
TEST_F(EntityManager, TheDrawingPassesDrawLiveEntitiesOfTheirLevel) {
    CSkinnedModel model, deferred;
    deferred.m_alphaDeferred = true;
    CSprite sprite;
    // The passes differ in what they let through. Models need a live entity on the current level,
    // and a deferred model is drawn in the flagged pass as well. Sprites need a live entity but
    // ignore the level. Effects are left out just for a live entity on another level, so disabled,
    // inactive and killed ones still draw theirs.
    struct Case {
        const char* what;
        bool active, enabled, killed;
        int32_t level;
        CSkinnedModel* model;
        bool sprite;
        int32_t models, flagged, effects, sprites;  // draws expected per pass
    } cases[] = {
        {"live, this level", true, true, false, 1, &model, true, 1, 0, 1, 1},
        {"deferred model", true, true, false, 1, &deferred, false, 1, 1, 1, 0},
        {"live, other level", true, true, false, 2, &model, true, 0, 0, 0, 1},
        {"disabled, other level", true, false, false, 2, &model, true, 0, 0, 1, 0},
        {"inactive", false, true, false, 1, &model, true, 0, 0, 1, 0},
        {"killed", true, true, true, 1, &deferred, true, 0, 0, 1, 0},
        {"no model", true, true, false, 1, nullptr, false, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& entity = Create<probe::Scenery>(0).Place(1, c.active, c.enabled);
        entity.SetLevelId(c.level);
        entity.SetModel(c.model);
        entity.SetSprite(c.sprite ? &sprite : nullptr);
        if (c.killed) entity.Kill();
        entities.RenderModels(1);
        // Both model passes add to the same counter, so the first pass's count is saved and the
        // flagged draws are the difference. A deferred model goes from 1 to 2, which gives 1
        // flagged draw.
        const int32_t models = entity.drawn.models;
        entities.RenderFlaggedModels(1);
        EXPECT_EQ(models, c.models);
        EXPECT_EQ(entity.drawn.models - models, c.flagged);
        entities.RenderEffects(1);
        EXPECT_EQ(entity.drawn.effects, c.effects);
        entities.RenderSprites();
        EXPECT_EQ(entity.drawn.sprites, c.sprites);
        // The models and the sprite are locals shared by the cases, so the entity lets go of them
        // before it is destroyed.
        entity.SetModel(nullptr);
        entity.SetSprite(nullptr);
        // Leaves the manager empty, so the next case's entity is the one entity the passes can
        // reach.
        ASSERT_TRUE(entities.DestroyEntity(&entity));
    }
}

// Models belong to a level, so none are drawn when there is no current one. The same entity still
// gets one draw each in the effect and sprite passes.
TEST_F(EntityManager, WithoutACurrentLevelOnlyEffectsAndSpritesAreDrawn) {
    CSkinnedModel model;
    CSprite sprite;
    auto& entity = Create<probe::Scenery>(0).Place(1);
    entity.SetModel(&model);
    entity.SetSprite(&sprite);
    entities.RenderModels(std::nullopt);
    entities.RenderEffects(std::nullopt);
    entities.RenderSprites();
    EXPECT_EQ(entity.drawn.models, 0);
    EXPECT_EQ(entity.drawn.effects, 1);
    EXPECT_EQ(entity.drawn.sprites, 1);
    entity.SetModel(nullptr);
    entity.SetSprite(nullptr);
}

// Stands for an object outside the manager that keeps entity pointers and has to drop them when
// told.
class Holder : public EntityReferenceHolder {
public:
    void ForgetEntities(const EntitySet& gone) override {
        // Goes by the address alone, without reading the entities. Pointers not in the set keep
        // their order.
        std::erase_if(list, [&gone](const CEntity* entity) { return gone.Contains(entity); });
    }
    std::vector<const CEntity*> list;
};

// Every pointer to a destroyed entity is gone before its memory is (the sanitizers watch).
TEST_F(EntityManager, NoPointerToADestroyedEntitySurvives) {
    auto& weapon = Create<probe::Weapon>(3).Place(10);
    auto& shield = Create<probe::Shield>(7).Place(11);
    auto& player = Create<probe::PlayerEntity>(1).SetNumber(1);
    // The weapon is carried in two places, so the test notices if just the first link is cleared.
    player.GiveShield(&shield).Place(1).Arm(0, &weapon).Arm(3, &weapon);
    auto& attached = Create<probe::Scenery>(0).Place(2);
    attached.AttachTo(&player, -1, kAttachPosition | kAttachHealth);
    attached.SetLinkedEntity(&weapon);
    Holder holder;
    holder.list = {&player, &weapon, &shield};
    entities.AddReferenceHolder(&holder);

    ASSERT_TRUE(entities.DestroyEntity(&weapon));
    EXPECT_EQ(player.GetWeapon(0), nullptr);
    EXPECT_EQ(player.GetWeapon(3), nullptr);
    EXPECT_EQ(attached.GetLinkedEntity(), nullptr);
    ASSERT_TRUE(entities.DestroyEntity(&shield));
    EXPECT_EQ(player.GetShield(), nullptr);
    EXPECT_EQ(holder.list, std::vector<const CEntity*>{&player});

    ASSERT_TRUE(entities.DestroyEntity(&player));
    EXPECT_EQ(attached.GetParent(), nullptr);
    EXPECT_EQ(attached.GetAttachmentFlags(), 0);
    // The rider was attached with its health tied to the player, yet it keeps its own 100 when the
    // player is destroyed and the attachment ends.
    EXPECT_EQ(attached.GetHealth(), 100);
    EXPECT_TRUE(holder.list.empty());
    // The holder is a local, so the manager must drop its pointer before the test returns.
    entities.RemoveReferenceHolder(&holder);
}

// A player that destroys its weapons on clean-up, its weapon in a lower slot than itself.
class Owner : public probe::PlayerEntity {
public:
    void Cleanup() override {
        probe::PlayerEntity::Cleanup();
        // Goes through the global manager, so a test that uses this class has to point that at the
        // manager holding the owner. A weapon whose link has been cleared already is skipped.
        if (CEntity* weapon = GetWeapon(0)) g_pEntityManager->DestroyEntity(weapon);
    }
};

TEST_F(EntityManager, DestroyingEverythingLeavesAnOwnerNoWeaponToDestroyTwice) {
    // The table is indexed by kind, so 1 makes an Owner and 3 a Weapon; the null entries are kinds
    // without a class.
    CEntityManager owners({nullptr, &ConstructKind<CEntity, Owner>, nullptr, &ConstructKind<CEntity, probe::Weapon>});
    g_pEntityManager = &owners;
    for (bool weaponFirst : {true, false}) {
        SCOPED_TRACE(weaponFirst ? "weapon in the lower slot" : "owner in the lower slot");
        // Slots fill from the lowest, so the order of creation decides who is lower. Both orders
        // are tried because a pass over the slots would meet the weapon before its owner in one
        // and after it in the other.
        CEntity* weapon = weaponFirst ? owners.CreateEntity(3) : nullptr;
        auto* owner = static_cast<Owner*>(owners.CreateEntity(1));
        if (!weapon) weapon = owners.CreateEntity(3);
        owner->Arm(0, weapon);
        owners.DestroyAll();
        // Destroying an entity that no slot holds logs an error, so an empty log shows that the
        // owner did not ask for its weapon a second time.
        EXPECT_EQ(log, "");
        EXPECT_EQ(Census::alive, 0);
    }
    // The second manager is a local of this test, so the global must not go on pointing to it.
    g_pEntityManager = &entities;
}

TEST_F(EntityManager, DestroyingAGroupClearsEveryLinkToItAndKeepsTheRest) {
    auto& kept = Create<probe::Weapon>(3).Place(10);
    auto& goneWeapon = Create<probe::Weapon>(3).Place(11);
    auto& goneShield = Create<probe::Shield>(7).Place(12);
    auto& player = Create<probe::PlayerEntity>(1).SetNumber(1);
    player.GiveShield(&goneShield).Place(1).Arm(0, &kept).Arm(1, &goneWeapon);
    auto& rider = Create<probe::Scenery>(0).Place(2);
    rider.AttachTo(&player, -1, kAttachPosition);
    rider.SetLinkedEntity(&goneWeapon);
    Holder holder;
    holder.list = {&kept, &goneWeapon, &player, &goneShield};
    entities.AddReferenceHolder(&holder);

    // UIDs above 10 pick the weapon with 11 and the shield with 12. The weapon with 10 lies just
    // outside, and the player and the rider have 1 and 2.
    entities.DestroyEntitiesWhere([](const CEntity& entity) { return entity.GetUID() > 10; });
    // The survivors keep their slots, and the two gaps stay until new creations fill them, slot 1
    // first.
    EXPECT_EQ(EntitySlots(5), (std::vector<CEntity*>{&kept, nullptr, nullptr, &player, &rider}));
    EXPECT_EQ(player.GetWeapon(0), &kept);
    EXPECT_EQ(player.GetWeapon(1), nullptr);
    EXPECT_EQ(player.GetShield(), nullptr);
    EXPECT_EQ(rider.GetParent(), &player);
    EXPECT_EQ(rider.GetLinkedEntity(), nullptr);
    EXPECT_EQ(holder.list, (std::vector<const CEntity*>{&kept, &player}));
    EXPECT_EQ(Census::cleanups, 2);
    EXPECT_EQ(Census::alive, 3);
    CEntity* next = entities.CreateEntity(0);
    EXPECT_EQ(entities.GetEntity(1), next);
    entities.RemoveReferenceHolder(&holder);
}

// Counts the clean-ups that still saw a linked entity, and the fewest probes alive at one.
class Witness : public probe::Scenery {
public:
    void Cleanup() override {
        probe::Scenery::Cleanup();
        linksSeen += GetLinkedEntity() != nullptr;
        // Keeps the smallest count seen so far, so a test must first set it to at least the number
        // alive; from its starting value of 0 it could not show a drop.
        lowestAlive = std::min(lowestAlive, probe::Census::alive);
        // Runs last, so what it creates or destroys does not change the counts taken for this
        // clean-up.
        if (onCleanup) onCleanup();
    }
    // Shared by all witnesses and not reset here, so a test that reads them sets them first.
    static inline int linksSeen = 0;
    static inline int lowestAlive = 0;
    std::function<void()> onCleanup;
};

TEST_F(EntityManager, InAGroupEveryCleanupComesBeforeAnyDeleteAndSeesNoLinkIntoTheGroup) {
    CEntityManager witnesses({&ConstructKind<CEntity, Witness>});
    g_pEntityManager = &witnesses;
    auto* first = static_cast<Witness*>(witnesses.CreateEntity(0));
    auto* second = static_cast<Witness*>(witnesses.CreateEntity(0));
    auto* third = static_cast<Witness*>(witnesses.CreateEntity(0));
    // The links form a ring: first to third, third to second, second to first. Whichever is
    // cleaned up first would see another member unless the links were cut beforehand.
    first->SetLinkedEntity(third);
    second->SetLinkedEntity(first);
    third->SetLinkedEntity(second);
    Witness::linksSeen = 0;
    Witness::lowestAlive = 3;
    witnesses.DestroyAll();
    EXPECT_EQ(Witness::linksSeen, 0);
    // Three alive at the last clean-up means that nothing had been deleted by then. Deleting each
    // one right after its clean-up would have brought this down to 1.
    EXPECT_EQ(Witness::lowestAlive, 3);
    EXPECT_EQ(Census::alive, 0);
    g_pEntityManager = &entities;
}

TEST_F(EntityManager, DestroyingEverythingAlsoTakesWhatTheCleanupsMake) {
    CEntityManager witnesses({&ConstructKind<CEntity, Witness>});
    g_pEntityManager = &witnesses;
    auto* maker = static_cast<Witness*>(witnesses.CreateEntity(0));
    // The entity made here has no callback of its own, so the creations end after one. It appears
    // while everything is being destroyed and must be gone as well.
    maker->onCleanup = [&witnesses] { witnesses.CreateEntity(0); };
    witnesses.DestroyAll();
    EXPECT_EQ(witnesses.GetEntity(0), nullptr);
    EXPECT_EQ(Census::alive, 0);
    g_pEntityManager = &entities;
}

// An entity that a clean-up destroys on its own is forgotten by the group still to be cleaned up
// (the sanitizers watch the read of the link).
TEST_F(EntityManager, AnEntityDestroyedByACleanupInAGroupIsForgottenByTheRestOfTheGroup) {
    CEntityManager witnesses({&ConstructKind<CEntity, Witness>});
    g_pEntityManager = &witnesses;
    auto* destroyer = static_cast<Witness*>(witnesses.CreateEntity(0));
    auto* later = static_cast<Witness*>(witnesses.CreateEntity(0));
    auto* outsider = static_cast<Witness*>(witnesses.CreateEntity(0));
    // UID 1 marks the group. The outsider is not in it and is destroyed by the first member's
    // clean-up, before the second member, which links to it, is cleaned up.
    destroyer->SetUID(1);
    later->SetUID(1);
    later->SetLinkedEntity(outsider);
    destroyer->onCleanup = [&] { EXPECT_TRUE(witnesses.DestroyEntity(outsider)); };
    // The link must already be null here; otherwise it would point to the outsider after its
    // destruction.
    later->onCleanup = [later] { EXPECT_EQ(later->GetLinkedEntity(), nullptr); };
    witnesses.DestroyEntitiesWhere([](const CEntity& entity) { return entity.GetUID() == 1; });
    EXPECT_EQ(log, "");
    EXPECT_EQ(Census::alive, 0);
    g_pEntityManager = &entities;
}

}  // namespace
