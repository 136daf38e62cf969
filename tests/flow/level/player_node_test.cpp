/*
 * Builds small levels from node records, has the container turn them into entities and checks the
 * players, shields and weapons that result. The tests share one order: fill the records, Load
 * them, give nodes model information by their index in the loaded list, call PrepareGame, then
 * fetch an entity by its node's UID with Made. Model information has to be given before
 * PrepareGame, since a player node without it makes no entity. The loops that load several levels
 * call CleanupGame at the end of each round so the next starts from an unprepared container.
 */
#include <gtest/gtest.h>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/kinds/weapon.h"
#include "game/systems/spline.h"
#include "tests/flow/level/level_nodes_fixture.h"
#include "tests/support/spline_record_writer.h"
#include "tests/support/timer_record_writer.h"

namespace {

using levelnodes::ExpectVector;
using levelnodes::kPlayerDefinition;
using levelnodes::kShieldDefinition;
using levelnodes::kWeaponDefinition;
using levelnodes::Node;
using testsupport::NodeRecordFields;

// Both armed slots of ArmedPlayer name this UID, so a test that checks the weapons' targets must
// also load an object node with it.
constexpr int32_t kTargetUID = 11;

// A player of the definition, with a shield and weapons in slots 0 and 3, beside the object its
// weapons aim at.
NodeRecordFields ArmedPlayer(int32_t uid) {
    NodeRecordFields player = Node(uid, LevelNodeKind::Player);
    player.definition = kPlayerDefinition;
    player.shieldDefinition = kShieldDefinition;
    player.shieldTag = 2;
    player.shieldEnabled = 1;
    player.inputController = 2;
    player.position = {5, 6, 7};
    player.rotation = {0.5f, 0.25f, 0.125f};
    player.scale = {2, 2, 2};
    player.weaponSlots->definitions[0] = kWeaponDefinition;
    player.weaponSlots->targets[0] = kTargetUID;
    player.weaponSlots->fireButtons[0] = 2;
    player.weaponSlots->definitions[3] = kWeaponDefinition;
    player.weaponSlots->targets[3] = kTargetUID;
    player.weaponSlots->fireButtons[3] = 5;
    // Only slot 3 is switched off. Slot 0 keeps the flag Node gave it, which the first test
    // expects to be on, so the two weapons show both states.
    player.weaponSlots->enabled[3] = 0;
    return player;
}

class PlayerNodes : public levelnodes::LevelNodes {};

TEST_F(PlayerNodes, APlayerTakesItsDefinitionShieldAndWeaponsAndIsPlacedByItsNode) {
    // The target's node stands after the player's, so the target checks below also cover a weapon
    // whose target comes later in the level than its owner.
    Load({ArmedPlayer(12), Node(kTargetUID, LevelNodeKind::Object)});
    GiveModelInfo(0);
    container.PrepareGame(false);

    auto* player = Made<Player>(12);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(NodeAt(0).hasRuntimeEntity, 1);
    EXPECT_EQ(player->GetKind(), KindNumber(EntityKind::Player));
    EXPECT_EQ(std::u16string(player->GetName()), u"NodeM");
    EXPECT_EQ(player->GetBaseDefinition(), kPlayerDefinition);
    EXPECT_EQ(player->GetCurrentDefinition(), kPlayerDefinition);
    EXPECT_EQ(player->GetPlayerNumber(), 2);
    ExpectVector(player->GetPosition(), CVector3(5, 6, 7));
    ExpectVector(player->GetRotation(), CVector3(0.5f, 0.25f, 0.125f));
    ExpectVector(player->GetScale(), CVector3(2, 2, 2));
    EXPECT_EQ(player->GetModelInfo(), NodeAt(0).modelInfo);
    // The start, level start and checkpoint positions all begin at the node's position, so a
    // player who has reached no checkpoint still has a place to return to.
    ExpectVector(player->GetStartPosition(), CVector3(5, 6, 7));
    ExpectVector(player->GetStartRotation(), CVector3(0.5f, 0.25f, 0.125f));
    ExpectVector(player->GetLevelStartPosition(), CVector3(5, 6, 7));
    ExpectVector(player->GetCheckpointPosition(), CVector3(5, 6, 7));
    // A newly made player begins with its whole invulnerability time still to run.
    EXPECT_FLOAT_EQ(player->GetInvulnerabilityLeft(), player->GetTimeInvulnerable());

    // The cast gives null both for no shield and for an entity of another kind, so the assertion
    // after it covers both. The weapon casts below work the same way.
    auto* shield = dynamic_cast<Shield*>(player->GetShield());
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->GetOwner(), player);
    ExpectVector(shield->GetPosition(), CVector3(5, 6, 7));
    EXPECT_TRUE(shield->IsEnabled());
    EXPECT_TRUE(shield->IsActive());
    EXPECT_EQ(shield->GetLevelId(), player->GetLevelId());
    EXPECT_FLOAT_EQ(shield->GetStrength(), 70.0f);
    EXPECT_FLOAT_EQ(shield->GetMaximumStrength(), 70.0f);

    auto* first = dynamic_cast<Weapon*>(player->GetWeapon(0));
    auto* fourth = dynamic_cast<Weapon*>(player->GetWeapon(3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    // Weapons keep the slot number of the node and are not packed together: slot 1 has no
    // definition and stays empty, while the second weapon is found at 3.
    EXPECT_EQ(player->GetWeapon(1), nullptr);
    EXPECT_EQ(first->GetDefinition(), definitions.FindWeapon(kWeaponDefinition));
    // The node counts fire buttons from zero and the actions count from one, so button 2 becomes
    // Fire3 and button 5 in the other slot becomes Fire6.
    EXPECT_EQ(first->ControlBlock()[kFirstButtonEntry], ActionCode(EntityAction::Fire3));
    EXPECT_EQ(fourth->ControlBlock()[kFirstButtonEntry], ActionCode(EntityAction::Fire6));
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(fourth->IsEnabled());
    EXPECT_EQ(first->GetLevelId(), NodeAt(0).levelId);
    // The bullet homes on the weapon's target, which the slot names.
    EXPECT_EQ(first->GetTarget(), Made<CEntity>(kTargetUID));
    EXPECT_EQ(fourth->GetTarget(), Made<CEntity>(kTargetUID));

    // The shield has to be listed among the level's entities in its own right, beside the player
    // that carries it.
    const std::vector<CEntity*>& listed = container.LevelEntities().Entities();
    EXPECT_NE(std::find(listed.begin(), listed.end(), shield), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), player), listed.end());
}

TEST_F(PlayerNodes, ACloneTakesTheSourcesBodyAndWeaponsButItsOwnPlaceAndSwitches) {
    NodeRecordFields clone = Node(13, LevelNodeKind::Player);
    clone.cloneSource = 12;
    // This definition must lose to the source's: the clone is expected to report
    // kPlayerDefinition, not 99.
    clone.definition = 99;
    clone.inputController = 4;
    clone.position = {-1, -2, -3};
    // Both switches are the reverse of the source's, where slot 0 is on and slot 3 off. If the
    // clone copied the source's switches along with the weapons, both checks at the end would
    // fail.
    clone.weaponSlots->enabled[0] = 0;
    clone.weaponSlots->enabled[3] = 1;
    Load({ArmedPlayer(12), clone, Node(kTargetUID, LevelNodeKind::Object)});
    // Only the source, at index 0, is given model information. The clone at index 1 has to take it
    // from there.
    GiveModelInfo(0);
    container.PrepareGame(false);

    Player* made = Made<Player>(13);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBaseDefinition(), kPlayerDefinition);
    EXPECT_EQ(made->GetModelInfo(), NodeAt(0).modelInfo);
    EXPECT_EQ(std::u16string(made->GetName()), u"NodeN");
    ExpectVector(made->GetPosition(), CVector3(-1, -2, -3));
    EXPECT_EQ(made->GetPlayerNumber(), 4);
    ASSERT_NE(made->GetWeapon(0), nullptr);
    ASSERT_NE(made->GetWeapon(3), nullptr);
    EXPECT_FALSE(made->GetWeapon(0)->IsEnabled());
    EXPECT_TRUE(made->GetWeapon(3)->IsEnabled());
    // The clone's node names no shield of its own.
    EXPECT_EQ(made->GetShield(), nullptr);
}

TEST_F(PlayerNodes, ASourceWithoutModelInformationMakesNothing) {
    Load({ArmedPlayer(12)});
    // Counted after Load, so the comparison measures PrepareGame alone. An equal count also rules
    // out a shield or weapon left behind without its player.
    const int32_t before = LiveEntities();
    container.PrepareGame(false);
    EXPECT_EQ(Made<Player>(12), nullptr);
    EXPECT_EQ(LiveEntities(), before);
    EXPECT_EQ(NodeAt(0).hasRuntimeEntity, 0);
    EXPECT_TRUE(container.LevelEntities().Entities().empty());
}

TEST_F(PlayerNodes, APlayerLeavesTheSpriteOfItsDefinitionToTheDefinition) {
    CSpriteManager sprites;
    g_pSpriteManager = &sprites;
    Load({ArmedPlayer(12)});
    GiveModelInfo(0);
    Player* definition = definitions.FindPlayer(kPlayerDefinition);
    ASSERT_NE(definition, nullptr);
    // The definition holds the sprite and the player made from it must hold none. If the player
    // took it over, CleanupGame could release a sprite the definition still points to; the live
    // count of 1 afterwards shows that it survived.
    definition->SetSprite(sprites.CreateEmptySprite());
    container.PrepareGame(false);
    ASSERT_NE(Made<Player>(12), nullptr);
    EXPECT_EQ(Made<Player>(12)->GetSprite(), nullptr);
    container.CleanupGame();
    EXPECT_EQ(sprites.GetLiveSpriteCount(), 1u);
    // The definitions belong to the fixture and outlive the local sprite manager, so the
    // definition's pointer and the global one are both cleared before the manager goes out of
    // scope.
    definition->SetSprite(nullptr);
    g_pSpriteManager = nullptr;
}

TEST_F(PlayerNodes, TheLastPlayerNodeDecidesTheCollisionCheck) {
    struct Case {
        int32_t firstResponse, secondResponse;
        bool checked;
    };
    // The two responses are swapped between the cases. With 0 then 3 the check ends on, with 3
    // then 0 it ends off, so neither the first player nor a rule that any player can switch it on
    // would satisfy both.
    for (const Case& c : {Case{0, 3, true}, Case{3, 0, false}}) {
        SCOPED_TRACE(c.firstResponse);
        testsupport::DefinitionsFileFields file = levelnodes::Definitions();
        // The fixture's own players are dropped, leaving 41 and 42 as the only player definitions
        // in the file.
        file.players.clear();
        file.players.push_back(testsupport::PlayerRecord(levelnodes::kDefinitionsVersion,
                                                         levelnodes::PlayerDefinition(41, c.firstResponse)));
        file.players.push_back(testsupport::PlayerRecord(levelnodes::kDefinitionsVersion,
                                                         levelnodes::PlayerDefinition(42, c.secondResponse)));
        NodeRecordFields first = Node(12, LevelNodeKind::Player);
        first.definition = 41;
        NodeRecordFields second = Node(13, LevelNodeKind::Player);
        second.definition = 42;
        Load({first, second}, file);
        GiveModelInfo(0);
        GiveModelInfo(1);
        // Starts from the opposite of the expected value, so the test passes only if PrepareGame
        // really writes the flag.
        game.collisionCheck = !c.checked;
        container.PrepareGame(false);
        EXPECT_EQ(game.collisionCheck, c.checked);
        container.CleanupGame();
    }
}

TEST_F(PlayerNodes, APlayerNamingAPlayerAsParentIsItsChildAndNPCsFollowTheLastPlayer) {
    NodeRecordFields first = Node(12, LevelNodeKind::Player);
    first.definition = kPlayerDefinition;
    NodeRecordFields second = Node(13, LevelNodeKind::Player);
    second.definition = kPlayerDefinition;
    second.parentUID = 12;
    NodeRecordFields npc = Node(14, LevelNodeKind::NPC);
    Load({first, second, npc});
    GiveModelInfo(0);
    GiveModelInfo(1);
    container.PrepareGame(false);
    Player* parent = Made<Player>(12);
    Player* child = Made<Player>(13);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(parent->GetChildPlayer(), child);
    EXPECT_EQ(child->GetChildPlayer(), nullptr);
    EXPECT_EQ(child->GetParent(), parent);
    ASSERT_NE(Made<NPC>(14), nullptr);
    // Two players are made and the NPC's node names neither. The link goes to the one made from
    // the later node, UID 13, even though that player is itself a child.
    EXPECT_EQ(Made<NPC>(14)->GetPlayerLink(), child) << "the player in the highest slot";

    // The child goes while its parent lives on. The parent must drop its pointer, or it would be
    // left pointing at a destroyed entity when CleanupGame runs.
    entities.DestroyEntity(child);
    EXPECT_EQ(parent->GetChildPlayer(), nullptr) << "a destroyed child is forgotten";
    container.CleanupGame();
}

TEST_F(PlayerNodes, ThePathSplineIsTheSplineOfTheElementTheNodeNames) {
    testsupport::ElementRecordFields spline;
    spline.uid = 50;
    spline.kind = 4;
    testsupport::SplineRecordFields splineRecord;
    splineRecord.uid = 50;
    spline.record = testsupport::SplineRecord(splineRecord).Data();
    testsupport::ElementRecordFields timer;
    timer.uid = 51;
    timer.kind = 11;
    testsupport::TimerRecordFields timerRecord;
    timerRecord.uid = 51;
    timer.record = testsupport::TimerRecord(50, timerRecord).Data();
    struct Case {
        int32_t uid;
        bool found;
    };
    // UID 50 is the spline. 51 exists but is a timer, so finding an element is not enough and its
    // kind must match too; 52 and -1 match no element. In the last three cases the player is still
    // made, only without a path.
    for (const Case& c : {Case{50, true}, Case{51, false}, Case{52, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.uid);
        NodeRecordFields player = Node(12, LevelNodeKind::Player);
        player.definition = kPlayerDefinition;
        player.movementSpline = c.uid;
        Load({player}, levelnodes::Definitions(), {spline, timer});
        GiveModelInfo(0);
        container.PrepareGame(false);
        ASSERT_NE(Made<Player>(12), nullptr);
        Spline* found = Made<Player>(12)->GetPathSpline();
        EXPECT_EQ(found != nullptr, c.found);
        if (found) {
            EXPECT_EQ(found->GetUID(), 50);
        }
        container.CleanupGame();
    }
}

}  // namespace
