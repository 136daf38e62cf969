/*
 * Drives a test entity frame by frame through its control table and checks the position, velocity,
 * rotation, thrust flags and trail that result. Most tests write action codes into
 * m_controls->block, pass a ControlState to Controls and then call ProcessControls, which turns
 * the mapped entries into motion. Controls has to come first in a frame, because ProcessControls
 * works from the state last handed over and, for buttons, from the one before it too. Damping,
 * additive velocities, attachments and the trail are handled in the same ProcessControls call and
 * need no input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using frames::Driven;
using frames::kFrameTime;
using frames::Stick;

// Adds a helper to the shared frame fixture that holds one control state for a number of frames.
class EntityControls : public frames::EntityFrames {
protected:
    // The state is handed over again in each frame, so a change of input shows as a difference
    // between previous and current values in the first frame of a call, and not in the later ones.
    static void Frames(Driven& entity, const ControlState& controls, int count) {
        ForFrames(count, [&] {
            entity.Controls(controls);
            entity.ProcessControls(false);
        });
    }
};

TEST_F(EntityControls, TheMovementStickDrivesItsAxisEntriesUpToMaxSpeed) {
    Driven entity;
    entity.Moves(MovementType::Accelerated, 10, 1, 1);
    // Entries come in pairs, one for each direction of an axis: 0 and 1 answer the movement
    // stick's x to the plus and minus side, 2 and 3 its y.
    entity.m_controls->block[0] = ActionCode(EntityAction::MovePlusX);
    entity.m_controls->block[1] = ActionCode(EntityAction::MoveMinusX);
    entity.m_controls->block[2] = ActionCode(EntityAction::MovePlusY);
    Frames(entity, Stick(1, 0.005f), 30);
    // Thirty steps of 1/6 make 5, half of the Max Speed of 10.
    EXPECT_NEAR(entity.GetVelocity().x, 5.0f, 1e-3f);
    EXPECT_EQ(entity.GetVelocity().y, 0.0f) << "a stick within 0.01 does nothing";
    // v grows by 1/6 each frame and the position takes v / 60 after it.
    EXPECT_NEAR(entity.GetPosition().x, (1.0f / 6) * (30 * 31 / 2) / 60, 1e-3f);
    // Sixty more steps would reach 15 if the speed were not capped.
    Frames(entity, Stick(1, 0), 60);
    EXPECT_NEAR(entity.GetVelocity().x, 10.0f, 1e-4f) << "held at Max Speed";
    // Pushed the other way, +x brakes to a stop in a second and then -x grows.
    Frames(entity, Stick(-1, 0), 59);
    // 10 - 59/6 leaves one last step of 1/6.
    EXPECT_NEAR(entity.GetVelocity().x, 1.0f / 6, 1e-3f);
    Frames(entity, Stick(-1, 0), 31);
    // Going from 1/6 to -31/6 takes 32 steps in 31 frames: the first of them both uses up the last
    // of +x and makes the first step of -x.
    EXPECT_NEAR(entity.GetVelocity().x, -31.0f / 6, 1e-3f);
}

TEST_F(EntityControls, DampingSlowsEachFrameButNeverTurnsTheMotionRound) {
    // The velocity is multiplied by 1 - damping * frame time, with the factor held at 0 or above.
    // A damping of 1 leaves 10 * 59/60, about 9.83; 60 gives exactly 0; 1e9 would reverse the
    // motion without the floor.
    const struct { float damping, velocity; } cases[] = {{1, 10 * (1 - kFrameTime)}, {60, 0}, {1e9f, 0}, {0, 10}};
    for (const auto& c : cases) {
        Driven entity;
        entity.m_movementType = static_cast<int32_t>(MovementType::Accelerated);
        entity.m_maxSpeed = 20;
        entity.m_damping = c.damping;
        entity.SetVelocity({10, 0, 0});
        entity.ProcessControls(false);
        EXPECT_NEAR(entity.GetVelocity().x, c.velocity, 1e-4f) << c.damping;
        // The position has moved by the damped velocity, so damping must be applied before the
        // step is taken.
        EXPECT_NEAR(entity.GetPosition().x, c.velocity * kFrameTime, 1e-4f) << c.damping;
    }
}

TEST_F(EntityControls, SecondStickPadAndButtonEntriesActOnlyBeyondTheirThresholds) {
    // The field entry is the index into m_controls->block that receives the action. Entries 4 and
    // 7 answer the second stick's +x and -y, 8 and 11 the pad's right and down, and buttons count
    // up from kFirstButtonEntry. A value equal to the threshold, like the button at 0.15, does not
    // act.
    const struct {
        const char* what;
        int32_t entry;
        ControlState controls;
        bool acted;
    } cases[] = {
        {"second stick beyond 0.2652", 4,
         [] {
             ControlState s;
             s.sticks[2] = 0.3f;
             return s;
         }(),
         true},
        {"second stick within", 4,
         [] {
             ControlState s;
             s.sticks[2] = 0.26f;
             return s;
         }(),
         false},
        {"second stick y down", 7,
         [] {
             ControlState s;
             s.sticks[3] = -0.5f;
             return s;
         }(),
         true},
        {"pad right", 8,
         [] {
             ControlState s;
             s.pad[0] = 1;
             return s;
         }(),
         true},
        {"pad left on the right entry", 8,
         [] {
             ControlState s;
             s.pad[0] = -1;
             return s;
         }(),
         false},
        {"pad down", 11,
         [] {
             ControlState s;
             s.pad[1] = -1;
             return s;
         }(),
         true},
        {"button above 0.15", kFirstButtonEntry + 3, frames::Buttons(3, 0.2f), true},
        {"button at 0.15", kFirstButtonEntry + 3, frames::Buttons(3, 0.15f), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven entity;
        // Thrust2 sits in this single entry, so m_thrusting[2] tells whether that entry was
        // called.
        entity.m_controls->block[c.entry] = ActionCode(EntityAction::Thrust2);
        entity.Controls(c.controls);
        entity.ProcessControls(false);
        EXPECT_EQ(entity.m_thrusting[2], c.acted ? 1 : 0);
    }
}

// On devices 1 and 2 a player's stick value becomes (|v| - zone) / (1 - zone) with its sign kept,
// and 0 inside the zone, so motion starts from zero at the edge and still reaches 1 at full
// deflection. For example 0.62 gives 0.3802 / 0.7602, about 0.5. Devices 0 and 3, and an NPC on
// any device tried here, use the raw value.
TEST_F(EntityControls, APlayerOnAJoystickOrPadReadsItsSticksThroughTheDeadZones) {
    constexpr float kMovementZone = 0.2398f, kSecondZone = 0.2652f;
    const struct {
        const char* what;
        EntityKind kind;
        int32_t device;
        int32_t stick;
        float value, moved;
    } cases[] = {
        {"pad, resting stick", EntityKind::Player, 2, 0, 0.2f, 0.0f},
        {"pad, movement stick", EntityKind::Player, 2, 0, 0.62f, (0.62f - kMovementZone) / (1 - kMovementZone)},
        {"joystick, movement stick", EntityKind::Player, 1, 0, -0.5f, (-0.5f + kMovementZone) / (1 - kMovementZone)},
        {"joystick, second stick", EntityKind::Player, 1, 2, 0.8f, (0.8f - kSecondZone) / (1 - kSecondZone)},
        {"keyboard", EntityKind::Player, 0, 0, 0.2f, 0.2f},
        {"touch", EntityKind::Player, 3, 0, 0.2f, 0.2f},
        {"an NPC", EntityKind::NPC, 2, 0, 0.2f, 0.2f},
    };
    // InputDevice is a global, so its value is kept and put back for the tests that follow.
    const int32_t device = InputDevice;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputDevice = c.device;
        Driven entity(c.kind);
        // A speed of one unit per frame makes the distance moved in a single frame equal to the
        // stick value after the dead zone.
        entity.Moves(MovementType::DirectScaled, 1 / kFrameTime, 0, 0);
        const int32_t plus = c.stick == 0 ? 0 : 4, minus = plus + 1;
        entity.m_controls->block[plus] = ActionCode(EntityAction::MovePlusX);
        entity.m_controls->block[minus] = ActionCode(EntityAction::MoveMinusX);
        ControlState controls;
        controls.sticks[c.stick] = c.value;
        entity.Controls(controls);
        entity.ProcessControls(false);
        EXPECT_NEAR(entity.GetPosition().x, c.moved, 1e-4f);
    }
    InputDevice = device;
}

TEST_F(EntityControls, AButtonActsWhileDownAndOnceMoreAsItIsLetGo) {
    Driven entity;
    entity.MapButton(0, ActionCode(EntityAction::Thrust1));
    Frames(entity, frames::Buttons(0, 1), 2);
    EXPECT_EQ(entity.m_thrusting[1], 1);
    // The release still calls the action once, now with the button up, and that call is what
    // clears the flag.
    Frames(entity, frames::Buttons(0, 0), 1);
    EXPECT_EQ(entity.m_thrusting[1], 0) << "released through the previous value";
    // The flag is set by hand to catch an unwanted call: another call with the button up would
    // clear it again.
    entity.m_thrusting[1] = 1;
    Frames(entity, frames::Buttons(0, 0), 1);
    EXPECT_EQ(entity.m_thrusting[1], 1) << "a button at rest is not called";
}

TEST_F(EntityControls, TheTrailTakesAPointEveryTenthOfASecondUpToNineteen) {
    Driven entity;
    // With no velocity, the entity moves by SetPosition alone, one unit a frame, so x counts
    // frames.
    entity.SetVelocity({0, 0, 0});
    const struct {
        int frames;  // in all, so far
        int32_t count;
    } checkpoints[] = {{14, 0}, {17, 1}, {23, 2}, {200, 19}};
    int done = 0;
    for (const auto& checkpoint : checkpoints) {
        ForFrames(checkpoint.frames - done, [&] {
            entity.SetPosition(entity.GetPosition() + CVector3(1, 0, 0));
            entity.ProcessControls(false);
        });
        done = checkpoint.frames;
        EXPECT_EQ(entity.m_trailCount, checkpoint.count) << "after " << done << " frames";
    }
    // The newest point is at most 6 frames old even at frame 200, so a full trail goes on taking
    // points and drops its oldest ones.
    EXPECT_LE(entity.GetPosition().x - entity.m_trail[0].x, 6.0f) << "the newest point is in front";
    EXPECT_GT(entity.m_trail[0].x, entity.m_trail[1].x);
}

TEST_F(EntityControls, NothingRunsForAnInactiveOrDisabledEntity) {
    Driven entity;
    entity.m_controls->block[0] = ActionCode(EntityAction::MovePlusX);
    entity.SetEnabled(false);
    Frames(entity, Stick(1, 0), 10);
    EXPECT_EQ(entity.GetPosition().x, 0.0f);
    // Enabled again first, so that the second half tests inactivity alone.
    entity.SetEnabled(true);
    entity.Deactivate();
    Frames(entity, Stick(1, 0), 10);
    EXPECT_EQ(entity.GetPosition().x, 0.0f);
}

TEST_F(EntityControls, StoredValuesThatAreNotNumbersNeverReachThePose) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float bad : {kNaN, kInfinity, -kInfinity}) {
        Driven entity;
        entity.m_controls->block[0] = ActionCode(EntityAction::MovePlusX);
        entity.m_controls->block[2] = ActionCode(EntityAction::MoveForward);
        entity.m_controls->block[3] = ActionCode(EntityAction::RotateMinusYaw);
        // The entity is kept from one movement type to the next, so a bad value that slipped into
        // its state under one type would also show under the others.
        for (const MovementType type : {MovementType::Direct, MovementType::Accelerated, MovementType::Eased}) {
            entity.m_movementType = static_cast<int32_t>(type);
            entity.m_maxSpeed = bad;
            entity.m_damping = bad;
            entity.m_turnRate = bad;
            entity.m_acceleration = bad;
            // The first stick position drives entries 0 and 2, the second drives entry 3, so
            // moving along an axis, moving forward and turning all meet the bad values.
            Frames(entity, Stick(1, 0.5f), 5);
            Frames(entity, Stick(0, -1), 5);
            EXPECT_TRUE(IsFiniteVector(entity.GetPosition())) << bad;
            EXPECT_TRUE(IsFiniteVector(entity.GetVelocity())) << bad;
            EXPECT_TRUE(IsFiniteVector(entity.GetRotation())) << bad;
            EXPECT_TRUE(IsFiniteVector(entity.GetAngularVelocity())) << bad;
        }
    }
}

TEST_F(EntityControls, TheActorTakesThePoseAndAnAttachmentFollowsItsParent) {
    frames::PhysicsWorld physics;
    Driven parent, child;
    physics::Actor* actor = physics.Ball({0, 0, 0});
    child.SetActor(actor);
    child.SetPosition({1, 2, 3});
    child.ProcessControls(false);
    EXPECT_EQ(actor->GetGlobalPosition().z, 3.0f);

    parent.SetPosition({5, 6, 7});
    parent.SetRotation({0.5f, 0, 0});
    // The flags choose what is copied from the parent: here the position follows and the rotation
    // stays 0, and with kAttachRotation below the rotation follows.
    child.AttachTo(&parent, -1, kAttachPosition);
    child.ProcessControls(false);
    EXPECT_EQ(child.GetPosition().z, 7.0f);
    EXPECT_EQ(child.GetRotation().x, 0.0f);
    child.AttachTo(&parent, -1, kAttachRotation);
    child.ProcessControls(false);
    EXPECT_EQ(child.GetRotation().x, 0.5f);
    child.SetActor(nullptr);
}

TEST_F(EntityControls, AdditiveVelocitiesMoveTheAxesTheOptionsAllowAndAlongTheHeading) {
    Driven entity;
    entity.m_additiveVelocity = CVector3(1, 2, 3);
    // Option 1 at zero locks the y axis, so the 2 in the additive velocity has no effect.
    entity.m_controlOptions[1] = 0;
    entity.m_additiveForwardVelocity = 6;
    entity.SetRotation({kPi / 2, 0, 0});
    Frames(entity, {}, 30);
    // Half a second gives 1 * 0.5 from the additive velocity plus 6 * 0.5 from the forward one.
    // The forward part adds nothing to z, which gets 3 * 0.5.
    EXPECT_NEAR(entity.GetPosition().x, 0.5f + 3.0f, 1e-3f) << "the heading turned to +x";
    EXPECT_EQ(entity.GetPosition().y, 0.0f);
    EXPECT_NEAR(entity.GetPosition().z, 1.5f, 1e-3f);
}

}  // namespace
