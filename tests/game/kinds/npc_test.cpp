/*
 * Writes movement steps straight into NPCs made by the shared fixture, runs a counted number of
 * frames and checks the resulting state, position, weapon triggers or surviving steps. Conditions
 * and timers are met on exact frames, so the frame counts belong to the expected values. Loops
 * that make an NPC per case destroy it before the next one, so that it cannot act as an enemy or
 * team mate there. Tests that point a global at a local object put the global back before that
 * object goes away.
 */
#include <gtest/gtest.h>

#include "game/game_globals.h"
#include "game/level/level_entity_link.h"

#include <vector>

#include "basics/data/binary_reader.h"
#include "game/definitions/weapon_def.h"
#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"
#include "game/systems/system_kinds.h"
#include "tests/game/kinds/npc_fixture.h"
#include "tests/support/spline_record_writer.h"

namespace {

using npcs::CountingWeapon;
using npcs::SteeredNPC;

class NPCStates : public npcs::NPCFrames {};

TEST_F(NPCStates, ChangeStateOnTimerSwitchesOnTheFirstFrameWhoseTimeHasReachedIt) {
    SteeredNPC& npc = MakeNPC();
    MovementStep& timer = npc.Step(0, AIType::ChangeStateOnTimer);
    timer.target = 1;
    timer.rangeMinimum = 2;
    // At 60 frames a second, 2 seconds are 120 frames. After 119 the NPC must still be in state 0;
    // the 3 further frames leave room for rounding in the summed time.
    Frames(npc, 119);
    EXPECT_EQ(npc.Movement().GetCurrentState(), 0);
    Frames(npc, 3);
    EXPECT_EQ(npc.Movement().GetCurrentState(), 1);
}

TEST_F(NPCStates, TheStepsOfTheNewStateRunFromTheNextFrame) {
    SteeredNPC& npc = MakeNPC();
    npc.Step(0, AIType::ChangeState).target = 2;
    npc.Movement().GetState(2).steps[0].type = AITypeCode(AIType::MoveNegX);
    npc.Update();
    EXPECT_EQ(npc.Movement().GetCurrentState(), 2);
    // The switch and the first move of state 2 must not share a frame, so x is still 0 after the
    // first Update.
    EXPECT_EQ(npc.GetPosition().x, 0.0f);
    npc.Update();
    EXPECT_LT(npc.GetPosition().x, 0.0f);
}

TEST_F(NPCStates, StateIndexesOutsideTheStatesAndTheCurrentStateChangeNothing) {
    // -1, 4 and 99 name no state and 0 is the state the NPC is already in. All three kinds of
    // change step carry the same target, so none of them may act on it.
    for (int32_t target : {-1, 4, 99, 0}) {
        SteeredNPC& npc = MakeNPC();
        npc.Step(0, AIType::ChangeState).target = target;
        npc.Step(1, AIType::ChangeStateOnTimer).target = target;
        npc.Step(2, AIType::ChangeStateOnDistance).target = target;
        Frames(npc, 3);
        EXPECT_EQ(npc.Movement().GetCurrentState(), 0) << target;
        game.DestroyEntity(&npc);
    }
}

TEST_F(NPCStates, DistanceProximityAndPointConditionsSwitchWhenMet) {
    struct Case {
        AIType type;
        // The threshold: distance travelled for ChangeStateOnDistance, gap to the enemy for
        // ChangeStateOnProximity. The point cases leave it at 0 and use the point instead.
        float number;
        CVector3 point;
        int frames;
        int32_t expected;
    };
    // A distance condition sees the travel of the frames before the current one: after 6 frames it
    // has seen 5, which is less than 1 unit, and after 8 it has seen 7, which is enough. The point
    // {1, 0, 0} counts as reached from the origin on the first frame, so the match has a
    // tolerance, while a move along x never nears z 50.
    const std::vector<Case> cases = {
        {AIType::ChangeStateOnDistance, 1.0f, {}, 6, 0},  // 5 frames travelled when tested
        {AIType::ChangeStateOnDistance, 1.0f, {}, 8, 3},
        {AIType::ChangeStateOnProximity, 5.0f, {}, 1, 3},  // the enemy stands 4 away
        {AIType::ChangeStateOnProximity, 3.0f, {}, 1, 0},
        {AIType::ChangeStateAtPoint, 0, {1, 0, 0}, 1, 3},
        {AIType::ChangeStateAtPoint, 0, {0, 0, 50}, 10, 0},
    };
    for (const Case& c : cases) {
        SteeredNPC& npc = MakeNPC();
        CEntity& enemy = Place(EntityKind::Player, {0, 4, 0});
        MovementStep& chase = npc.Step(0, AIType::Chase, 0.0f);  // names the enemy, moves nothing
        chase.target = enemy.GetUID();
        npc.Step(1, AIType::MoveX);
        MovementStep& change = npc.Step(2, c.type);
        change.target = 3;
        change.rangeMinimum = c.number;
        change.vector = c.point;
        // The point cases run without an enemy and without the chase, so that only the position
        // can cause the switch.
        if (c.type == AIType::ChangeStateAtPoint) npc.SetCurrentEnemy(nullptr);
        if (c.type == AIType::ChangeStateAtPoint) chase.type = AITypeCode(AIType::None);
        Frames(npc, c.frames);
        EXPECT_EQ(npc.Movement().GetCurrentState(), c.expected) << AITypeDisplayName(AITypeCode(c.type)) << c.frames;
        game.DestroyEntity(&npc);
    }
}

// Gives NPCs weapons that count their triggers. The fixture owns the weapons and the NPCs hold
// plain pointers to them, so slots have to be emptied before the weapons go.
class NPCFiring : public npcs::NPCFrames {
protected:
    CountingWeapon& Arm(SteeredNPC& npc, int32_t slot, EntityAction action) {
        // Each weapon is allocated on its own, so references handed out earlier stay valid when
        // the vector grows.
        weapons.push_back(std::make_unique<CountingWeapon>());
        CountingWeapon& weapon = *weapons.back();
        weapon.SetDefinition(&definition);
        weapon.MapFirstButton(ActionCode(action));
        npc.Arm(slot, &weapon);
        return weapon;
    }
    // Empties every weapon slot of every NPC still in the game before the base class tears down
    // and before the weapons are destroyed. Empty entity slots need no check, since dynamic_cast
    // turns a null pointer into null.
    void TearDown() override {
        for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
            for (int i = 0; i < game.GetSlotCount(); ++i) {
                if (auto* npc = dynamic_cast<SteeredNPC*>(game.GetEntity(i))) npc->Arm(slot, nullptr);
            }
        }
        NPCFrames::TearDown();
    }
    // The button counts from 0 while the actions count from 1: button 1 matches weapons mapped to
    // Fire2. The step always goes into slot 0 of the program, replacing the one there.
    MovementStep& FireStep(SteeredNPC& npc, int32_t button, float frequency) {
        MovementStep& fire = npc.Step(0, AIType::Fire);
        fire.target = button;
        // With both ends equal the interval is exact and not a range.
        fire.rangeMinimum = fire.rangeMaximum = frequency;
        return fire;
    }

    WeaponDef definition;
    std::vector<std::unique_ptr<CountingWeapon>> weapons;
};

TEST_F(NPCFiring, AFrequencyOfOneSecondTriggersOncePerSecond) {
    SteeredNPC& npc = MakeNPC();
    CountingWeapon& weapon = Arm(npc, 0, EntityAction::Fire1);
    FireStep(npc, 0, 1.0f);
    // 150 frames are 2.5 seconds. The first trigger does not wait, so they fall at about 0, 1 and
    // 2 seconds, which makes 3.
    Frames(npc, 150);
    EXPECT_EQ(weapon.triggers, 3);
}

TEST_F(NPCFiring, EveryWeaponMappedToTheStepsButtonFiresAndNoOther) {
    SteeredNPC& npc = MakeNPC();
    CountingWeapon& first = Arm(npc, 0, EntityAction::Fire2);
    CountingWeapon& second = Arm(npc, 1, EntityAction::Fire2);
    CountingWeapon& other = Arm(npc, 2, EntityAction::Fire1);
    CountingWeapon& sixth = Arm(npc, 5, EntityAction::Fire6);
    // The match goes by mapped action: the weapons in slots 0 and 1 both answer to Fire2, the one
    // in slot 2 does not. The interval of 10 seconds rules out a second trigger during the test.
    FireStep(npc, 1, 10.0f);
    npc.Update();
    EXPECT_EQ(first.triggers, 1);
    EXPECT_EQ(second.triggers, 1);
    EXPECT_EQ(other.triggers, 0);
    FireStep(npc, 5, 10.0f);
    // The rewritten step must fire on the very next frame, although the 10 seconds of the earlier
    // one have hardly begun.
    npc.Update();
    EXPECT_EQ(sixth.triggers, 1);
}

TEST_F(NPCFiring, AStepNamingAnEmptySlotDoesNothing) {
    SteeredNPC& npc = MakeNPC();
    CountingWeapon& weapon = Arm(npc, 0, EntityAction::Fire4);
    // Button 3 matches Fire4, to which the weapon in slot 0 is mapped, yet nothing fires because
    // slot 3 itself is empty. The step's target thus has to name an occupied slot as well as a
    // button. The interval of 0 leaves no waiting time that could hide a trigger.
    FireStep(npc, 3, 0.0f);
    Frames(npc, 3);
    EXPECT_EQ(weapon.triggers, 0);
}

TEST_F(NPCFiring, MaxAngleAndProximityHoldFireAtTheCurrentEnemy) {
    struct Case {
        CVector3 enemy;
        float maxAngle, proximity;
        int triggers;
    };
    const std::vector<Case> cases = {
        {{0, 0, 10}, 0.5f, 0, 1},   // straight ahead
        {{10, 0, 0}, 0.5f, 0, 0},   // a quarter turn off
        {{10, 0, 0}, 0, 0, 1},      // no angle limit
        {{0, 0, 10}, 0, 20.0f, 1},  // near enough
        {{0, 0, 30}, 0, 20.0f, 0},  // too far
    };
    for (const Case& c : cases) {
        SteeredNPC& npc = MakeNPC();
        CEntity& enemy = Place(EntityKind::Player, c.enemy);
        // Makes the Player entity the current enemy without turning the NPC, so the angles of the
        // cases stay as listed.
        npc.Step(1, AIType::TurnTowards, 0.0f).target = enemy.GetUID();
        CountingWeapon& weapon = Arm(npc, 0, EntityAction::Fire1);
        MovementStep& fire = FireStep(npc, 0, 10.0f);
        // The step's vector carries the limits: y is the largest angle and z the largest distance,
        // and 0 switches a limit off.
        fire.vector = {0, c.maxAngle, c.proximity};
        // Two frames give the fire step one that follows the naming of the enemy. The 10 second
        // interval still keeps the count at 1.
        Frames(npc, 2);
        EXPECT_EQ(weapon.triggers, c.triggers) << c.enemy.x << " " << c.enemy.z;
        // The weapon belongs to the fixture, so it leaves the slot before its NPC is destroyed.
        npc.Arm(0, nullptr);
        game.DestroyEntity(&npc);
    }
}

TEST_F(NPCFiring, WithoutAnEnemyOnlyHostileTeamsCount) {
    struct Case {
        int32_t ownTeam, otherTeam;
        int triggers;
    };
    // Proximity 20 with the NPC 10 ahead: only a hostile one is near enough.
    const std::vector<Case> cases = {{1, 2, 1}, {1, 1, 0}, {1, 5, 0}, {3, 0, 1}};
    // Both teams decide the outcome: team 1 fires at 2 but holds against its own team and against
    // 5, while team 3 fires at 0. With no hostile NPC near enough, the proximity limit keeps the
    // weapon silent.
    for (const Case& c : cases) {
        SteeredNPC& npc = MakeNPC();
        npc.SetTargetingTeam(c.ownTeam);
        auto& other = static_cast<SteeredNPC&>(Place(EntityKind::NPC, {0, 0, 10}));
        other.SetTargetingTeam(c.otherTeam);
        CountingWeapon& weapon = Arm(npc, 0, EntityAction::Fire1);
        FireStep(npc, 0, 10.0f).vector = {0, 0, 20.0f};
        npc.Update();
        EXPECT_EQ(weapon.triggers, c.triggers) << c.ownTeam << " against " << c.otherTeam;
        npc.Arm(0, nullptr);
        other.SetModel(nullptr);
        game.DestroyEntity(&other);
        game.DestroyEntity(&npc);
    }
    modelled.clear();
}

TEST_F(NPCFiring, AvoidTeamHoldsFireWhileATeamMateIsInTheLineOfFire) {
    struct Case {
        CVector3 mate;
        int triggers;
    };
    // A mate 20 ahead blocks the shot, one 90 ahead is too far away to count, and one 20 to the
    // side is out of the line.
    const std::vector<Case> cases = {{{0, 0, 20}, 0}, {{0, 0, 90}, 1}, {{20, 0, 0}, 1}};
    for (const Case& c : cases) {
        SteeredNPC& npc = MakeNPC();
        npc.SetTargetingTeam(2);
        auto& mate = static_cast<SteeredNPC&>(Place(EntityKind::NPC, c.mate));
        mate.SetTargetingTeam(2);
        CountingWeapon& weapon = Arm(npc, 0, EntityAction::Fire1);
        // Option 1 turns on the check for team mates; no angle or distance limit is set here.
        FireStep(npc, 0, 10.0f).option = 1;
        npc.Update();
        EXPECT_EQ(weapon.triggers, c.triggers) << c.mate.x << " " << c.mate.z;
        npc.Arm(0, nullptr);
        mate.SetModel(nullptr);
        game.DestroyEntity(&mate);
        game.DestroyEntity(&npc);
    }
    modelled.clear();
}

TEST(NPCTeams, TeamsZeroAndFiveAreNotHostile) {
    NPC npc;
    // 28 shows that a high team number is hostile too, so the rule is not a range from 1 to 4.
    for (auto [team, hostile] : std::vector<std::pair<int32_t, bool>>{{0, false}, {5, false}, {1, true}, {28, true}}) {
        npc.SetTargetingTeam(team);
        EXPECT_EQ(npc.IsHostileTeam(), hostile) << team;
    }
}

// The active area is a box given by its two corners, and the fifth value is what happens on
// leaving it: 1 destroys, 2 wraps, 3 reflects, 4 bounces and 6 stops.
class NPCArea : public npcs::NPCFrames {};

TEST_F(NPCArea, DestroySelfLeavesTheNPCKilledAndTheManagerRemovesItAfterItsCountdown) {
    SteeredNPC& npc = MakeNPC(NPCMovementType::Move, {0, 0, 0});
    npc.SetLevelId(0);
    npc.m_activeArea = {{-1, -1, -1}, {1, 1, 1}, 1, 0, 1, -1};
    // One step of 5 takes the NPC from the origin past the box edge at 1 in a single frame.
    npc.Step(0, AIType::StepX).rangeMinimum = 5;
    // A minimal level list, there to show that the NPC has itself removed from the level as soon
    // as it is killed.
    struct : LevelEntityLink {
        const std::vector<CEntity*>& GetLevelEntities() const override { return entities; }
        void RemoveLevelEntity(const CEntity& entity) override { std::erase(entities, &entity); }
        std::vector<CEntity*> entities;
    } level;
    level.entities = {&npc};
    g_pLevelEntityLink = &level;
    npc.Update();
    // Cleared straight after the Update that needs it, since the level is a local object.
    g_pLevelEntityLink = nullptr;
    EXPECT_TRUE(level.entities.empty());
    EXPECT_TRUE(npc.IsKilled());
    EXPECT_FALSE(npc.IsEnabled());
    // Compares addresses only and never reads the NPC, so it can still be called once the entity
    // has been removed.
    const auto present = [&] {
        for (int i = 0; i < game.GetSlotCount(); ++i) {
            if (game.GetEntity(i) == &npc) return true;
        }
        return false;
    };
    // The Update that killed the NPC is not part of the countdown: it survives one manager update
    // less than the full count and goes with the last.
    for (int frame = 0; frame < kKillCountdownFrames - 1; ++frame) game.UpdateAll(0);
    EXPECT_TRUE(present());
    game.UpdateAll(0);
    EXPECT_FALSE(present());
}

TEST_F(NPCArea, BouncingTurnsAxisAndDirectionStepsWholeAndReflectingOnlyTheLeavingComponents) {
    struct Case {
        int32_t action;
        CVector3 direction;
        CVector3 turned;
    };
    const std::vector<Case> cases = {
        {4, {1, 1, 0}, {-1, -1, 0}},  // bounce
        {3, {1, 1, 0}, {-1, 1, 0}},   // reflect
    };
    for (const Case& c : cases) {
        SteeredNPC& npc = MakeNPC(NPCMovementType::Move, {4.95f, 0, 0});
        npc.m_activeArea = {{-5, -5, -5}, {5, 5, 5}, 1, 0, c.action, -1};
        // This step moves nothing itself, so the direction step alone carries the NPC over the
        // edge at 5; the axis step must be turned all the same.
        npc.Step(0, AIType::MoveX, 0.0f);
        // Starting at x 4.95 the NPC leaves through x while y stays well inside. Bounce therefore
        // negates both components and reflect only x.
        npc.Step(1, AIType::MoveDirection).vector = c.direction;
        Frames(npc, 2);
        EXPECT_EQ(npc.Movement().GetStep(0).type, AITypeCode(AIType::MoveNegX)) << c.action;
        const CVector3 v = npc.Movement().GetStep(1).vector;
        EXPECT_EQ(v.x, c.turned.x) << c.action;
        EXPECT_EQ(v.y, c.turned.y) << c.action;
        EXPECT_LE(npc.GetPosition().x, 5.0f);
        game.DestroyEntity(&npc);
    }
}

TEST_F(NPCArea, WrapAndStopKeepTheNPCInItsBox) {
    // An exit past 5 ends exactly on an edge, with the overshoot dropped: wrap puts the NPC on the
    // far side at -5, stop holds it at 5.
    for (auto [action, x] : std::vector<std::pair<int32_t, float>>{{2, -5.0f}, {6, 5.0f}}) {
        SteeredNPC& npc = MakeNPC(NPCMovementType::Move, {4.95f, 0, 0});
        npc.m_activeArea = {{-5, -5, -5}, {5, 5, 5}, 1, 0, action, -1};
        npc.Step(0, AIType::MoveX);
        npc.Update();
        EXPECT_FLOAT_EQ(npc.GetPosition().x, x) << action;
        game.DestroyEntity(&npc);
    }
}

TEST_F(NPCArea, AStopCollisionEmptiesTheMovingStepsOfTheCurrentState) {
    SteeredNPC& npc = MakeNPC();
    // Collision responses have their own numbering: stop is 5 here but 6 as an area action.
    npc.m_collisionResponse = 5;
    npc.Step(0, AIType::Chase);
    npc.Step(1, AIType::Fire);
    npc.Step(2, AIType::FollowSpline);
    npc.Step(3, AIType::StepX);
    CEntity& wall = Place(EntityKind::Entity, {1, 0, 0});
    npc.OnCollision(&wall, {1, 0, 0}, {-1, 0, 0});
    // Chase and FollowSpline are emptied. Fire stays because it does not move the NPC, and StepX
    // stays as well.
    const std::vector<AIType> left = {AIType::None, AIType::Fire, AIType::None, AIType::StepX};
    for (int32_t i = 0; i < kStepsPerState; ++i) EXPECT_EQ(npc.Movement().GetStep(i).type, AITypeCode(left[i])) << i;
}

class NPCCopies : public npcs::NPCFrames {};

// Changes made to the clone after copying must not show in the source, and steps of states other
// than the current one have to be copied too.
TEST_F(NPCCopies, ACloneOwnsACopyOfTheProgramAndNotTheSourcesMovement) {
    SteeredNPC& source = MakeNPC();
    source.SetTargetingTeam(3);
    source.Step(0, AIType::MoveX);
    source.Movement().FormationSlot() = 7;
    source.Movement().GetState(1).steps[2].type = AITypeCode(AIType::Chase);
    SteeredNPC& clone = MakeNPC();
    clone.CopyFrom(source);
    EXPECT_NE(&clone.Movement(), &source.Movement());
    EXPECT_EQ(clone.GetTargetingTeam(), 3);
    EXPECT_EQ(clone.Movement().GetStep(0).type, AITypeCode(AIType::MoveX));
    EXPECT_EQ(clone.Movement().GetState(1).steps[2].type, AITypeCode(AIType::Chase));
    clone.Step(0, AIType::MoveNegY);
    EXPECT_EQ(source.Movement().GetStep(0).type, AITypeCode(AIType::MoveX));
    // The property reaches the clone's own movement.
    PropertySlot* slot = clone.GetProperty(clone.FindProperty(u"Formation Slot"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(slot->value), 7);
    // Both movements hold 7, so the value alone could not tell them apart. Only the address shows
    // that the slot was not copied with a pointer into the source.
    EXPECT_EQ(slot->value, &clone.Movement().FormationSlot());
    // The clone moves itself, not the source.
    clone.Update();
    EXPECT_LT(clone.GetPosition().y, 0.0f);
    EXPECT_EQ(source.GetPosition().y, 0.0f);
}

TEST_F(NPCCopies, ACloneMakesItsOwnSplineFollowerAndOutlivesTheSource) {
    CSystemManager splines{GameSystemKinds()};
    g_pSystemManager = &splines;
    auto* spline = static_cast<Spline*>(splines.CreateSystem(static_cast<int32_t>(SystemType::Spline)));
    testsupport::SplineRecordFields fields;
    // The points lie along z, so following the spline shows up as a growing z.
    fields.points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
    fields.segmentLengths.assign(fields.points.size(), 0.0f);
    fields.mode = kSplineStraight;
    const testsupport::BinaryWriter record = testsupport::SplineRecord(fields);
    CBinaryReader in(record.Data());
    ASSERT_TRUE(spline->Load(in));
    // Set after the load so that 77, which the steps name as their target, is the UID that counts.
    spline->SetUID(77);

    SteeredNPC& source = MakeNPC();
    source.Step(0, AIType::FollowSpline).target = 77;
    Frames(source, 10);
    ASSERT_NE(source.Movement().GetStepFollower(0), nullptr);
    SteeredNPC& clone = MakeNPC();
    clone.CopyFrom(source);
    // A follower appears when the step runs and not when it is copied, so the clone has none yet.
    EXPECT_EQ(clone.Movement().GetStepFollower(0), nullptr);
    // The source goes before the clone has moved. A follower or movement shared between the two
    // would be gone by the clone's first frame.
    game.DestroyEntity(&source);
    Frames(clone, 10);
    ASSERT_NE(clone.Movement().GetStepFollower(0), nullptr);
    EXPECT_GT(clone.GetPosition().z, 0.0f);
    // Entities are destroyed ahead of the splines they follow, and the global then returns to the
    // fixture's manager because this one is local.
    game.DestroyAll();
    splines.DeleteAll();
    g_pSystemManager = &systems;
}

}  // namespace
