/*
 * Runs NPC movement programs for a set number of frames and checks where the NPC ends up, which
 * actions it issued and whether it still lives. A table covers the step types in their simple
 * form, and separate tests cover behaviour that depends on time, history, random draws or a
 * spline. Each test writes its steps before the first Update, since the update is what carries
 * them out. Expected distances are multiples of one frame's travel at the fixture's speed of 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "basics/angles.h"
#include "basics/data/binary_reader.h"
#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_type.h"
#include "tests/game/kinds/npc_fixture.h"
#include "tests/support/spline_record_writer.h"

namespace {

using npcs::SteeredNPC;

constexpr float kStep = 10.0f / 60.0f;  // one frame at Max Speed 10

class NPCSteps : public npcs::NPCFrames {};

// One row of the step table. The program writes the steps before the first frame, and the check
// looks at the NPC after the given number of frames. withEnemy comes last with a default so that
// rows without an enemy can leave it out.
struct StepCase {
    std::string name;
    NPCMovementType movement;
    // The enemy is null unless withEnemy is set, so only those rows may dereference it.
    std::function<void(SteeredNPC&, CEntity* enemy)> program;
    int frames;
    std::function<void(const SteeredNPC&)> check;
    bool withEnemy = false;
};

// The tolerance of 1e-3 absorbs the rounding summed over many frames, yet is far below one frame's
// travel of about 0.167, so a missing or extra step still fails.
void Near(const CVector3& got, const CVector3& want, const std::string& name) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << name;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << name;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << name;
}

TEST_F(NPCSteps, EachStepTypeMovesTurnsOrActsAsItsWishSays) {
    const float diagonal = kStep;  // each axis of a summed, normalised direction still moves by Max Speed
    // Frame counts are picked around the thresholds. The two timer rows use a limit of 0.5
    // seconds: 31 frames are about 0.517 seconds and the NPC is dead, 28 are about 0.467 and it
    // lives.
    const std::vector<StepCase> cases = {
        {"None", NPCMovementType::Move, [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::None); }, 3,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, 0}, "None");
             EXPECT_TRUE(n.actions.empty());
         }},
        {"Move +X and Move +Y", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             n.Step(0, AIType::MoveX);
             n.Step(1, AIType::MoveY);
         },
         3,
         [&](const SteeredNPC& n) {
             // Each axis issues its own action in every frame. Three frames bring x and y to 0.5
             // each, not to the 0.354 that a diagonal limited to Max Speed would give.
             EXPECT_EQ(n.Issued(EntityAction::MovePlusX), 3);
             EXPECT_EQ(n.Issued(EntityAction::MovePlusY), 3);
             Near(n.GetPosition(), {3 * diagonal, 3 * diagonal, 0}, "Move +X and Move +Y");
         }},
        {"Move -Z", NPCMovementType::Move, [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::MoveNegZ); }, 2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, -2 * kStep}, "Move -Z");
         }},
        {"an empty step before a moving one", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(1, AIType::MoveNegY); }, 1,
         [](const SteeredNPC& n) {
             // Step 0 is left unwritten, so this shows that an empty step is passed over and does
             // not end the program.
             Near(n.GetPosition(), {0, -kStep, 0}, "gap");
         }},
        {"opposite weighted axes cancel", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // With equal weightings the two wishes sum to a zero vector, which must give no
             // movement rather than a bad normalised direction.
             n.Step(0, AIType::MoveX);
             n.Step(1, AIType::MoveNegX);
         },
         2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, 0}, "cancel");
         }},
        {"a step of weighting 0 adds nothing", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             n.Step(0, AIType::MoveX, 0.0f);
             n.Step(1, AIType::MoveNegZ);
         },
         1,
         [](const SteeredNPC& n) {
             // A weighting of 0 suppresses the action itself, not just the distance it would
             // cover.
             EXPECT_EQ(n.Issued(EntityAction::MovePlusX), 0);
             Near(n.GetPosition(), {0, 0, -kStep}, "weight 0");
         }},
        {"Move Direction", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // The vector gives only a direction: its length of 4 does not matter, and the NPC
             // still covers a single frame's travel.
             n.Step(0, AIType::MoveDirection).vector = {0, 0, -4};
         },
         1,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, -kStep}, "Move Direction");
         }},
        {"Move Forwards facing +x", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // Rotation is in radians with yaw in x. At yaw 0 the NPC faces +z, and a quarter turn
             // makes it face +x.
             n.SetRotation({kPi / 2, 0, 0});
             n.Step(0, AIType::MoveForwards);
         },
         1, [](const SteeredNPC& n) { EXPECT_NEAR(n.GetPosition().x, kStep, 1e-3f); }},
        {"Move Backwards", NPCMovementType::Move, [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::MoveBackwards); }, 1,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, -kStep}, "Move Backwards");
         }},
        {"Move Left", NPCMovementType::Move, [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::MoveLeft); }, 1,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {-kStep, 0, 0}, "Move Left");
         }},
        {"Move Right", NPCMovementType::Move, [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::MoveRight); }, 1,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {kStep, 0, 0}, "Move Right");
         }},
        {"Rotate +Yaw", NPCMovementType::RotateAndMove,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::RotateYaw).rangeMinimum = 1; }, 2,
         [](const SteeredNPC& n) {
             EXPECT_EQ(n.Issued(EntityAction::RotatePlusYaw), 2);
             // Only the sign and a loose upper bound are checked, so the row does not depend on
             // the exact turn rate.
             EXPECT_GT(n.GetRotation().x, 0.0f);
             EXPECT_LT(n.GetRotation().x, 1.0f);
         }},
        {"Rotate -Pitch", NPCMovementType::RotateAndMove,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::RotateNegPitch).rangeMinimum = 1; }, 2,
         [](const SteeredNPC& n) {
             EXPECT_EQ(n.Issued(EntityAction::RotateMinusPitch), 2);
             // A negative turn has an action of its own and is not sent as the positive one with a
             // negative value.
             EXPECT_EQ(n.Issued(EntityAction::RotatePlusPitch), 0);
         }},
        {"Rotate moves nothing with movement type Move", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::RotateRoll).rangeMinimum = 1; }, 2,
         [](const SteeredNPC& n) { EXPECT_TRUE(n.actions.empty()); }},
        {"Chase", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity* enemy) { n.Step(0, AIType::Chase).target = enemy->GetUID(); }, 2,
         [](const SteeredNPC& n) {
             // The enemy stands at x = 20, so two frames of chasing give x of about 0.333.
             Near(n.GetPosition(), {2 * kStep, 0, 0}, "Chase");
             EXPECT_NE(n.GetCurrentEnemy(), nullptr);
         },
         true},
        {"Chase turns towards the enemy and throttles", NPCMovementType::RotateAndMove,
         [](SteeredNPC& n, CEntity* enemy) { n.Step(0, AIType::Chase).target = enemy->GetUID(); }, 1,
         [](const SteeredNPC& n) {
             // The enemy at +x is square to an NPC facing +z, neither ahead nor behind. The frame
             // turns towards it with positive yaw, and its throttle comes out as one MoveBackwards
             // and no MoveForward.
             EXPECT_EQ(n.Issued(EntityAction::RotatePlusYaw), 1);
             EXPECT_EQ(n.Issued(EntityAction::MoveForward), 0);
             EXPECT_EQ(n.Issued(EntityAction::MoveBackwards), 1);
         },
         true},
        {"Chase without an enemy", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::Chase).target = 999; }, 2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, 0}, "Chase without an enemy");
             EXPECT_EQ(n.GetCurrentEnemy(), nullptr);
         }},
        {"Evade", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity* enemy) { n.Step(0, AIType::Evade).target = enemy->GetUID(); }, 2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {-2 * kStep, 0, 0}, "Evade");
         },
         true},
        {"Turn Towards turns without throttle", NPCMovementType::RotateAndMove,
         [](SteeredNPC& n, CEntity* enemy) { n.Step(0, AIType::TurnTowards).target = enemy->GetUID(); }, 1,
         [](const SteeredNPC& n) {
             EXPECT_EQ(n.Issued(EntityAction::RotatePlusYaw), 1);
             EXPECT_EQ(n.Issued(EntityAction::MoveForward) + n.Issued(EntityAction::MoveBackwards), 0);
         },
         true},
        {"Match Y stops short by Proximity", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity* enemy) {
             // Height 10 less a Proximity of 2, held in vector.x, leaves 8 units to climb. That
             // takes 48 frames, so the remaining 12 show that the NPC holds its place. The enemy's
             // x of 20 must have no effect.
             enemy->SetPosition({20, 10, 0});
             MovementStep& step = n.Step(0, AIType::MatchY);
             step.target = enemy->GetUID();
             step.vector.x = 2;
         },
         60,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 8, 0}, "Match Y");
         },
         true},
        {"Step X jumps every frame", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // The jump is a distance per frame, not a speed: three frames of 5 give 15. Starting
             // at y = 4 and z = 6 shows that the other axes keep their values.
             n.SetPosition({0, 4, 6});
             n.Step(0, AIType::StepX).rangeMinimum = 5;
         },
         3,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {15, 4, 6}, "Step X");
         }},
        {"Step Direction", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // Unlike Move Direction, the vector is used at full length, so two frames add it
             // twice.
             n.Step(0, AIType::StepDirection).vector = {1, -2, 3};
         },
         2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {2, -4, 6}, "Step Direction");
         }},
        {"Step Forward facing +x", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             n.SetRotation({kPi / 2, 0, 0});
             n.Step(0, AIType::StepForward).rangeMinimum = 2;
         },
         1,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {2, 0, 0}, "Step Forward");
         }},
        {"Step Left and Step Back", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // Both jumps land in the same frame and simply add up, with no normalising between
             // them.
             n.Step(0, AIType::StepLeft).rangeMinimum = 1;
             n.Step(1, AIType::StepBack).rangeMinimum = 3;
         },
         1,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {-1, 0, -3}, "Step Left and Back");
         }},
        {"Destroy on Distance 0", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::DistanceOnly); }, 1,
         [](const SteeredNPC& n) { EXPECT_EQ(n.GetHealth(), 0); }},
        {"Destroy on Distance 1 after moving a unit", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // Six frames of a sixth of a unit add up to about 1. The NPC must still be alive at
             // the frame in which it gets there.
             n.Step(0, AIType::MoveX);
             n.Step(1, AIType::DistanceOnly).rangeMinimum = 1;
         },
         6,
         [](const SteeredNPC& n) {
             EXPECT_GT(n.GetHealth(), 0);
             EXPECT_NEAR(n.GetDistanceTravelled(), 1.0f, 1e-3f);
         }},
        {"Destroy on Timer", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::TimerOnly).rangeMinimum = 0.5f; }, 31,
         [](const SteeredNPC& n) { EXPECT_EQ(n.GetHealth(), 0); }},
        {"Destroy on Timer not yet", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::TimerOnly).rangeMinimum = 0.5f; }, 28,
         [](const SteeredNPC& n) { EXPECT_GT(n.GetHealth(), 0); }},
        {"Destroy at Point heads there and dies within 5", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // With target -1 the vector itself is the point. After 20 frames the NPC is at z =
             // 3.33, still 6.67 away and so outside the radius of 5.
             MovementStep& step = n.Step(0, AIType::MoveToPointOnly);
             step.target = -1;
             step.vector = {0, 0, 10};
         },
         20,
         [](const SteeredNPC& n) {
             EXPECT_NEAR(n.GetPosition().z, 20 * kStep, 1e-3f);
             EXPECT_GT(n.GetHealth(), 0);
         }},
        {"Destroy at Point arrives", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // The radius of 5 is reached at about frame 30, when z is 5, so 32 frames leave a
             // small margin for rounding.
             MovementStep& step = n.Step(0, AIType::MoveToPointOnly);
             step.target = -1;
             step.vector = {0, 0, 10};
         },
         32, [](const SteeredNPC& n) { EXPECT_EQ(n.GetHealth(), 0); }},
        {"Swing first moves along -x", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // A positive x in the vector starts the swing towards -x. The NPC does not turn here,
             // so the range of 0.5 is not passed and both frames go the same way.
             MovementStep& step = n.Step(0, AIType::Swing);
             step.vector = {1, 0, 0};
             step.rangeMinimum = 0.5f;
         },
         2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {-2 * kStep, 0, 0}, "Swing");
         }},
        {"Follow Spline naming no system", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) { n.Step(0, AIType::FollowSpline).target = 4242; }, 2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, 0}, "Follow Spline");
             // An unknown UID must leave the step without a follower as well as without movement.
             EXPECT_EQ(n.Movement().GetStepFollower(0), nullptr);
         }},
        {"Formation without a formation ends the update", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // Formation2 comes first on purpose: if the update went on to step 1, x would reach
             // 0.333.
             n.Step(0, AIType::Formation2);
             n.Step(1, AIType::MoveX);
         },
         2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, 0}, "Formation");
         }},
        {"types without a wish", NPCMovementType::Move,
         [](SteeredNPC& n, CEntity*) {
             // These types give no direction to move in, and the state change on a damaged enemy
             // must not fire by itself, so the program stays in state 0.
             n.Step(0, AIType::Bounce);
             n.Step(1, AIType::RotateCustom);
             n.Step(2, AIType::ReactionTime);
             n.Step(3, AIType::ChangeStateOnDamagedEnemy);
         },
         2,
         [](const SteeredNPC& n) {
             Near(n.GetPosition(), {0, 0, 0}, "no wish");
             EXPECT_EQ(n.Movement().GetCurrentState(), 0);
         }},
    };
    // Every row gets a new NPC, so actions, timers and distance start from zero and rows cannot
    // affect one another.
    for (const StepCase& c : cases) {
        SteeredNPC& npc = MakeNPC(c.movement);
        CEntity* enemy = c.withEnemy ? &Place(EntityKind::Player, {20, 0, 0}) : nullptr;
        c.program(npc, enemy);
        Frames(npc, c.frames);
        // Many checks are plain expectations without a label, so the trace is what names the
        // failing row.
        SCOPED_TRACE(c.name);
        c.check(npc);
        game.DestroyEntity(&npc);
        if (enemy) {
            // The model belongs to the fixture, so it is detached before the entity goes. Clearing
            // modelled keeps TearDown from touching a destroyed enemy.
            enemy->SetModel(nullptr);
            modelled.clear();
            game.DestroyEntity(enemy);
        }
    }
}

TEST_F(NPCSteps, ChaseFollowsTheEnemyAsItWasAReactionTimeAgo) {
    CEntity& enemy = Place(EntityKind::Player, {0, 0, 0});
    // Ten history entries at x = 0 .. 9, newest first.
    for (int i = 0; i < 10; ++i) {
        enemy.SetPosition({static_cast<float>(i), 50, 0});
        // Six frames are a tenth of a second, so the ten positions span about one second of
        // history.
        ForFrames(6, [&] { enemy.ProcessControls(false); });
    }
    // The NPC shares the enemy's height of 50, which leaves the chase along x alone.
    SteeredNPC& npc = MakeNPC(NPCMovementType::Move, {100, 50, 0});
    MovementStep& chase = npc.Step(0, AIType::Chase);
    chase.target = enemy.GetUID();
    // Equal bounds fix the drawn reaction time at 0.5 seconds, about the middle of the recorded
    // history.
    chase.rangeMinimum = chase.rangeMaximum = 0.5f;
    // SteerTowards is called here without an Update before it, so the enemy has to be resolved by
    // hand first.
    npc.Movement().ResolveCurrentEnemy();
    float throttle = 0;
    CVector3 turn;
    // The point lies 10 units along +z, straight ahead of an unrotated NPC, hence full throttle.
    npc.Movement().SteerTowards({100, 50, 10}, throttle, turn);
    EXPECT_EQ(throttle, 1.0f);
    npc.Update();
    // Heading for an old entry, never past the end of what the enemy has recorded.
    EXPECT_LT(npc.GetPosition().x, 100.0f);
    // The recorded x values run from 0 to 9, so heading for any of them lowers x from 100, and the
    // finite check catches a position built from garbage.
    EXPECT_TRUE(std::isfinite(npc.GetPosition().x));
}

TEST_F(NPCSteps, ANegativeReactionRangeNeverReadsBeforeTheHistory) {
    CEntity& enemy = Place(EntityKind::Player, {30, 0, 0});
    // The enemy stands still while it records, so every valid entry holds x = 30 and draws the NPC
    // towards +x.
    ForFrames(12, [&] { enemy.ProcessControls(false); });
    SteeredNPC& npc = MakeNPC();
    MovementStep& chase = npc.Step(0, AIType::Chase);
    chase.target = enemy.GetUID();
    chase.rangeMinimum = 0.5f;
    // The maximum lies below the minimum and below zero, so the range reaches into negative times,
    // which have no entry in the history.
    chase.rangeMaximum = -3.0f;
    Frames(npc, 5);
    EXPECT_GT(npc.GetPosition().x, 0.0f);
}

TEST_F(NPCSteps, ScatterPicksItsOwnPlaceOrTheFarPointOnceASecond) {
    SteeredNPC& npc = MakeNPC();
    MovementStep& scatter = npc.Step(0, AIType::Scatter);
    scatter.option = 4;  // "X"
    // The y of 5 is there to show that the "X" option ignores it: offsets may differ in x only.
    scatter.vector = {5, 5, 0};
    int far = 0, home = 0, picks = 0, frames = 0;
    float timer = 0;
    while (picks < 40) {
        // The point is chosen relative to where the NPC stands at the pick, so the position has to
        // be read before the update moves it.
        const CVector3 from = npc.GetPosition();
        npc.Update();
        ++frames;
        // The step timer grows only when a new point is picked. A value no larger than the last
        // one means the old point still holds, and the frame is counted without a pick.
        if (npc.Movement().GetStepTimer(0) <= timer) {
            timer = npc.Movement().GetStepTimer(0);
            continue;
        }
        timer = npc.Movement().GetStepTimer(0);
        ++picks;
        const CVector3 offset = npc.Movement().GetStepPoint(0) - from;
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_EQ(offset.z, 0.0f);
        far += std::fabs(offset.x - 5.0f) < 1e-4f;
        home += std::fabs(offset.x) < 1e-4f;
    }
    // One pick a second at 60 frames a second makes 2400 frames for 40 picks, with two frames of
    // slack per pick.
    EXPECT_NEAR(frames, 40 * 60, 40 * 2);
    // Every offset must be one of the two places, with nothing in between.
    EXPECT_EQ(far + home, 40);
    // Both places must turn up more than 8 times in 40. The bound is loose, and the fixture's
    // fixed seed makes the draws repeatable.
    EXPECT_GT(far, 8);
    EXPECT_GT(home, 8);
}

TEST_F(NPCSteps, MoveRandomKeepsToItsPlaneAndHoldsItsDirectionForTheDrawnTime) {
    SteeredNPC& npc = MakeNPC();
    MovementStep& wander = npc.Step(0, AIType::MoveRandom);
    wander.option = 1;  // "XY"
    wander.vector = {2, 2, 0};
    npc.Update();
    const CVector3 first = npc.Movement().GetStepPoint(0);
    EXPECT_EQ(first.z, 0.0f);
    // With the first update this makes 101 frames, about 1.68 seconds, and the direction still
    // holds. The next 30 bring it to 131, about 2.18 seconds, past the 2 given in the vector, and
    // a new direction must have been drawn.
    ForFrames(100, [&] { npc.Update(); });
    EXPECT_EQ(npc.Movement().GetStepPoint(0).x, first.x);
    ForFrames(30, [&] { npc.Update(); });
    EXPECT_NE(npc.Movement().GetStepPoint(0).x, first.x);
    EXPECT_EQ(npc.GetPosition().z, 0.0f);
}

TEST_F(NPCSteps, SwingReversesEachTimeTheTurnFromTheStartPassesTheRange) {
    SteeredNPC& npc = MakeNPC();
    MovementStep& swing = npc.Step(0, AIType::Swing);
    swing.vector = {1, 0, 0};
    swing.rangeMinimum = 0.5f;
    npc.Update();
    EXPECT_LT(npc.GetPosition().x, 0.0f);
    // The yaw is set by hand because a program with movement type Move does not turn the NPC.
    npc.SetRotation({2.5f, 0, 0});  // well past the range
    npc.Update();
    // The position is taken after the frame that notices the turn, so the comparison sees only the
    // frame that follows the reversal.
    const float turnedAt = npc.GetPosition().x;
    npc.Update();
    EXPECT_GT(npc.GetPosition().x, turnedAt);
    // Going back to the starting yaw lets the second 2.5 pass the range afresh, which must reverse
    // the swing again, back towards -x.
    npc.SetRotation({0, 0, 0});
    npc.Update();
    npc.SetRotation({2.5f, 0, 0});
    npc.Update();
    const float backAt = npc.GetPosition().x;
    npc.Update();
    EXPECT_LT(npc.GetPosition().x, backAt);
}

TEST_F(NPCSteps, FollowSplineRidesThePathAndStopsAtItsEnd) {
    CSystemManager splines{GameSystemKinds()};
    // The step looks up its spline by UID through the global manager, so the global has to point
    // at the one that holds it.
    g_pSystemManager = &splines;
    auto* spline = static_cast<Spline*>(splines.CreateSystem(static_cast<int32_t>(SystemType::Spline)));
    ASSERT_NE(spline, nullptr);
    testsupport::SplineRecordFields fields;
    fields.points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
    // One length is given for each point, all zero.
    fields.segmentLengths.assign(fields.points.size(), 0.0f);
    fields.mode = kSplineStraight;
    const testsupport::BinaryWriter record = testsupport::SplineRecord(fields);
    CBinaryReader in(record.Data());
    ASSERT_TRUE(spline->Load(in));
    // Set after Load, so that 900 stands whatever the record contains.
    spline->SetUID(900);
    SteeredNPC& npc = MakeNPC();
    MovementStep& follow = npc.Step(0, AIType::FollowSpline);
    follow.target = 900;
    follow.option = static_cast<int32_t>(SplineEnd::Stop);
    npc.Update();
    // The follower comes into being during the first update that runs the step, not when the step
    // is written.
    ASSERT_NE(npc.Movement().GetStepFollower(0), nullptr);
    EXPECT_GT(npc.GetPosition().z, 0.0f);
    // At speed 10 these 200 frames would cover about 33 units, far more than the path's 3, so the
    // end is certainly reached.
    ForFrames(200, [&] { npc.Update(); });
    EXPECT_TRUE(npc.Movement().GetStepFollower(0)->IsStopped());
    const CVector3 rest = npc.GetPosition();
    ForFrames(5, [&] { npc.Update(); });
    EXPECT_EQ(npc.GetPosition().z, rest.z);
    // The path ends at z = 3, and the limit leaves room for an overshoot of about one frame's
    // travel, 0.167.
    EXPECT_LE(rest.z, 3.2f);
    // The order matters: the NPC, whose step follows the spline, goes first, then the spline. The
    // global is pointed back at the fixture's manager before the local one leaves scope and the
    // pointer would dangle.
    game.DestroyAll();
    splines.DeleteAll();
    g_pSystemManager = &systems;
}

}  // namespace

namespace {

TEST_F(NPCSteps, ATurnPastTheEnemyIsTakenBackOnThatAxis) {
    // Seen from the origin the enemy lies at a yaw of about 0.01 radians, a target small enough
    // for one frame's turn to pass.
    CEntity& enemy = Place(EntityKind::Player, {1, 0, 100});
    // A rate of 30 turns 0.5 radians in a frame, far past 0.01, so the yaw returns to 0. A rate of
    // 0.3 turns 0.005, which falls short of the enemy and is kept.
    for (auto [turnRate, yawAfter] : std::vector<std::pair<float, float>>{{30.0f, 0.0f}, {0.3f, 0.005f}}) {
        SteeredNPC& npc = MakeNPC(NPCMovementType::RotateAndMove);
        npc.m_turnRate = turnRate;
        npc.Step(0, AIType::TurnTowards).target = enemy.GetUID();
        npc.Update();
        // The action is issued in both cases: taking the turn back changes the rotation
        // afterwards, not the decision to turn.
        EXPECT_EQ(npc.Issued(EntityAction::RotatePlusYaw), 1) << turnRate;
        EXPECT_NEAR(npc.GetRotation().x, yawAfter, 1e-4f) << turnRate;
        game.DestroyEntity(&npc);
    }
}

}  // namespace
