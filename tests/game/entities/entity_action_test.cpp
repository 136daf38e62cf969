/*
 * Sends action codes with input values to an entity and checks how it moves, turns, thrusts or
 * teleports. Hold repeats an action over frames with the same value as current and previous input,
 * while Act makes one call with a chosen previous value, which is how a sudden press is told from
 * a held one. The settings are stored on the entity before the calls, as each action reads its
 * speeds, times and rates from there. Other tests cover stick directions, codes that leave a plain
 * entity alone, and the codes that reach the game state or the message queue.
 */
#include "game/entities/entity_action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "platform/framework/messages.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/support/message_queue.h"

namespace {

using frames::Driven;
using frames::kFrameTime;

// These two stand for stored settings that are not usable numbers, which must not spread into
// position or velocity.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class EntityActions : public frames::EntityFrames {
protected:
    // The action for a number of frames with the same input each frame.
    static void Hold(Driven& entity, EntityAction action, float value, int frameCount, bool pressed = true) {
        // The value is passed as the previous one too, so a held action does not look like a fresh
        // press.
        ForFrames(frameCount, [&] {
            entity.HandleAction(ActionCode(action), value, value, 1.0f, {0, 0}, {0, 0}, pressed);
        });
    }
    // Always counts as pressed. A release needs HandleAction itself, or Hold with its last
    // argument false.
    static void Act(Driven& entity, EntityAction action, float value, float previous, CVector2 stick = {0, 0}) {
        entity.HandleAction(ActionCode(action), value, previous, 1.0f, stick, {0, 0}, true);
    }
};

TEST(EntityActionNames, CodesNameTheirActionsAndOthersHaveNone) {
    const struct {
        int32_t code;
        const char* name;
    } cases[] = {
        {0, "Unused"},
        {6, "Move -Z"},
        {19, "Fire 1"},
        {36, "Custom Logic"},
        {40, "Set Direction 2D"},
        {54, "Thrust 5 Impulse"},
        {62, "Move Left Perpendicular to Spline"},
        {68, "Teleport"},
        {69, "Fire 6"},
        {76, "Quit to Menu"},
        {77, "Exit App"},
        {78, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) {
        if (c.name) {
            EXPECT_STREQ(EntityActionName(c.code), c.name) << c.code;
        } else {
            EXPECT_EQ(EntityActionName(c.code), nullptr) << c.code;
        }
    }
}

TEST_F(EntityActions, EachMovementTypeMovesAlongAnAxisAtTheFixedFrameTime) {
    // With a maximum speed of 10 and an acceleration of 2 seconds, the accelerated types gain 10 /
    // 2 = 5 a second, scaled by the size of the input where the name says so. The sign of the
    // input does not matter: the action gives the direction, so -0.5 on the +x action still moves
    // to +5. The direct types change the position at once, the others only the velocity, which is
    // why their position stays 0.
    const struct {
        const char* what;
        MovementType type;
        EntityAction action;
        float value;
        int frames;
        float position, velocity;
    } cases[] = {
        {"direct: Max Speed a second", MovementType::Direct, EntityAction::MovePlusX, 0.5f, 60, 10.0f, 0.0f},
        {"direct, negative", MovementType::Direct, EntityAction::MoveMinusX, -1.0f, 30, -5.0f, 0.0f},
        {"direct scaled by the input", MovementType::DirectScaled, EntityAction::MovePlusX, -0.5f, 60, 5.0f, 0.0f},
        {"accelerated: Max / Acceleration a second", MovementType::Accelerated, EntityAction::MovePlusX, 0.5f, 60, 0.0f,
         5.0f},
        {"accelerated scaled", MovementType::AcceleratedScaled, EntityAction::MoveMinusX, -0.5f, 60, 0.0f, -2.5f},
        {"eased: Max Speed within Acceleration seconds", MovementType::Eased, EntityAction::MovePlusX, 1.0f, 130, 0.0f,
         10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven entity;
        // The arguments are the movement type, the maximum speed, and the acceleration and braking
        // times in seconds.
        entity.Moves(c.type, 10, 2, 1);
        Hold(entity, c.action, c.value, c.frames);
        EXPECT_NEAR(entity.GetPosition().x, c.position, 1e-3f);
        EXPECT_NEAR(entity.GetVelocity().x, c.velocity, 1e-3f);
        EXPECT_EQ(entity.GetPosition().y, 0.0f);
    }
}

TEST_F(EntityActions, AReleasedAxisBrakesTowardsZeroWithoutPassingIt) {
    for (const MovementType type : {MovementType::Accelerated, MovementType::Eased}) {
        SCOPED_TRACE(static_cast<int>(type));
        Driven entity;
        // Braking takes 10 / 10 = 1 a second off. From a velocity of 1, 30 frames leave 0.5, and
        // the 90 after them are more than enough to stop.
        entity.Moves(type, 10, 10, 10);
        entity.SetVelocity({1, 0, 0});
        Hold(entity, EntityAction::MovePlusX, 0, 30, false);
        // The figure halfway is checked only for the accelerated type, whose braking is linear.
        // For both types the end has to be exactly 0, so a last step past zero must be cut short.
        if (type == MovementType::Accelerated) {
            EXPECT_NEAR(entity.GetVelocity().x, 0.5f, 1e-3f);
        }
        Hold(entity, EntityAction::MovePlusX, 0, 90, false);
        EXPECT_EQ(entity.GetVelocity().x, 0.0f);
    }
}

TEST_F(EntityActions, AcceleratingNeitherFightsTheOppositeReleaseNorAVelocityTheOtherWay) {
    Driven entity;
    entity.Moves(MovementType::Accelerated, 10, 2, 1);
    // As the control step calls them: +x held, -x released, every frame.
    ForFrames(60, [&] {
        entity.HandleAction(ActionCode(EntityAction::MovePlusX), 1, 1, 1, {1, 0}, {1, 0}, true);
        // If this release braked, it would eat into the speed gained by +x in the same frame. The
        // full 10 / 2 = 5 after one second shows that it does not.
        entity.HandleAction(ActionCode(EntityAction::MoveMinusX), 1, 1, 1, {1, 0}, {1, 0}, false);
    });
    EXPECT_NEAR(entity.GetVelocity().x, 5.0f, 1e-3f);

    // Pressing +x against a velocity of -3 leaves it as it is: the action does not slow movement
    // the other way.
    entity.SetVelocity({-3, 0, 0});
    Hold(entity, EntityAction::MovePlusX, 1, 10);
    EXPECT_EQ(entity.GetVelocity().x, -3.0f);
}

// The first frame steps at once, and half a second is 30 frames, so further steps are due around
// frames 31 and 61. The checkpoints keep a little away from those frames, so that rounding of the
// summed time does not matter.
TEST_F(EntityActions, SteppedMovementStepsAtOnceAndThenEveryStepInterval) {
    Driven entity;
    entity.m_movementType = static_cast<int32_t>(MovementType::Stepped);
    entity.m_stepSize = 20;
    entity.m_stepInterval = 0.5f;
    const struct {
        int frames;  // in all, so far
        float y;
    } checkpoints[] = {{1, 20}, {29, 20}, {32, 40}, {58, 40}, {62, 60}};
    int done = 0;
    for (const auto& checkpoint : checkpoints) {
        // Checkpoints count from the start, so only the difference is held: 1, 28, 3, 26 and 4
        // frames.
        Hold(entity, EntityAction::MovePlusY, 1, checkpoint.frames - done);
        done = checkpoint.frames;
        EXPECT_EQ(entity.GetPosition().y, checkpoint.y) << "after " << done << " frames";
    }
    // A full second without the press would be enough for two more steps, but none may happen.
    Hold(entity, EntityAction::MovePlusY, 1, 60, false);
    EXPECT_EQ(entity.GetPosition().y, 60.0f);
}

TEST_F(EntityActions, StoredValuesThatDivideOrOverflowNeverReachPositionOrVelocity) {
    // The acceleration is a time that the maximum speed is divided by. With 1e-40 the result is
    // about 1e41, past the largest float of about 3.4e38, so it would turn infinite even though
    // both settings are finite.
    const struct {
        const char* what;
        float maxSpeed, acceleration, brake;
        float velocity;  // expected after pressing and releasing
    } cases[] = {
        {"no acceleration time reaches Max Speed at once", 10, 0, 0, 0},
        {"a negative time too", 10, -1, -1, 0},
        {"a tiny time", 10, 1e-40f, 1e-40f, 0},
        {"Max Speed not a number", kNaN, 2, 2, 0},
        {"Max Speed infinite", kInfinity, 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const MovementType type : {MovementType::Direct, MovementType::Accelerated, MovementType::Eased}) {
            Driven entity;
            entity.Moves(type, c.maxSpeed, c.acceleration, c.brake);
            // Axis movement, movement along the heading and the forward speed are separate results
            // of the same settings, so each of them is driven before the checks.
            Hold(entity, EntityAction::MovePlusX, 1, 3);
            Hold(entity, EntityAction::MoveForward, 1, 3);
            Act(entity, EntityAction::IncreaseSpeed, 1, 1);
            entity.ProcessControls(false);
            EXPECT_TRUE(IsFiniteVector(entity.GetPosition()));
            EXPECT_TRUE(IsFiniteVector(entity.GetVelocity()));
            EXPECT_TRUE(std::isfinite(entity.GetForwardSpeed()));
            // The release brings the braking time into play, which can divide badly just as the
            // acceleration time can.
            Hold(entity, EntityAction::MovePlusX, 0, 3, false);
            EXPECT_TRUE(IsFiniteVector(entity.GetVelocity()));
        }
    }
    // With both times at 0 a single frame is enough to reach the full speed, and a single released
    // frame to stop.
    Driven instant;
    instant.Moves(MovementType::Accelerated, 10, 0, 0);
    Hold(instant, EntityAction::MoveMinusY, -1, 1);
    EXPECT_EQ(instant.GetVelocity().y, -10.0f);
    Hold(instant, EntityAction::MoveMinusY, 0, 1, false);
    EXPECT_EQ(instant.GetVelocity().y, 0.0f);
}

TEST_F(EntityActions, TurningWaitsForTheMinimumTurningSpeed) {
    Driven entity;
    entity.m_turnRate = 2;
    entity.m_minimumTurnSpeed = 5;
    // The entity stands still, below the minimum turning speed of 5, so half a second of yaw turns
    // nothing.
    Hold(entity, EntityAction::RotatePlusYaw, 1, 30);
    EXPECT_EQ(entity.GetRotation().x, 0.0f);

    // A speed equal to the minimum is enough. At 2 radians a second, 30 frames then turn by 1
    // radian.
    entity.SetVelocity({0, 0, 5});
    Hold(entity, EntityAction::RotatePlusYaw, 1, 30);
    EXPECT_NEAR(entity.GetRotation().x, 1.0f, 1e-4f);
    Hold(entity, EntityAction::RotateMinusRoll, 1, 15);
    // Turning back by 15 frames, or 0.5 radians, from 0 does not give a negative angle: it wraps
    // to just below a full turn.
    EXPECT_NEAR(entity.GetRotation().z, kTwoPi - 0.5f, 1e-4f);
    Hold(entity, EntityAction::RotatePlusPitch, 1, 30, false);
    EXPECT_EQ(entity.GetRotation().y, 0.0f);
}

TEST_F(EntityActions, AcceleratedTurningBuildsAngularVelocityAndBrakesTheOtherWay) {
    Driven entity;
    entity.m_movementType = static_cast<int32_t>(MovementType::Accelerated);
    entity.m_angularAcceleration = 3;
    entity.m_angularBraking = 6;
    Hold(entity, EntityAction::RotatePlusPitch, 1, 60);
    EXPECT_NEAR(entity.GetAngularVelocity().y, 3.0f, 1e-3f);
    // Turning against the spin uses the braking rate: 3 - 6 * 0.5 = 0. With the acceleration rate
    // of 3 it would still be at 1.5.
    Hold(entity, EntityAction::RotateMinusPitch, 1, 30);
    EXPECT_NEAR(entity.GetAngularVelocity().y, 0.0f, 1e-3f);
}

TEST_F(EntityActions, HeadingMovesFollowTheRotationAndItsOffset) {
    const struct {
        EntityAction action;
        CVector3 rotation;
        CVector3 moved;
    } cases[] = {
        {EntityAction::MoveForward, {0, 0, 0}, {0, 0, 1}},       {EntityAction::MoveBackwards, {0, 0, 0}, {0, 0, -1}},
        {EntityAction::StrafeLeft, {0, 0, 0}, {-1, 0, 0}},       {EntityAction::StrafeRight, {0, 0, 0}, {1, 0, 0}},
        {EntityAction::StrafeUp, {0, 0, 0}, {0, 1, 0}},          {EntityAction::StrafeDown, {0, 0, 0}, {0, -1, 0}},
        {EntityAction::MoveForward, {kPi / 2, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EntityActionName(ActionCode(c.action)));
        Driven entity;
        // At 6 units a second, 10 frames or a sixth of a second move the entity by exactly one
        // unit, so the expected moves are plain unit directions.
        entity.m_maxSpeed = 6;
        // Half of the angle goes into the rotation and half into the offset. If only one of them
        // counted, the quarter turn would move it diagonally along x and z instead of along x.
        entity.SetRotation(c.rotation * 0.5f);
        entity.SetRotationOffset(c.rotation * 0.5f);
        Hold(entity, c.action, 1, 10);
        const CVector3 position = entity.GetPosition();
        EXPECT_NEAR(position.x, c.moved.x, 1e-4f);
        EXPECT_NEAR(position.y, c.moved.y, 1e-4f);
        EXPECT_NEAR(position.z, c.moved.z, 1e-4f);
    }
}

TEST_F(EntityActions, ThrustAndSpeedActionsStayWithinTheirBounds) {
    Driven entity;
    entity.m_acceleration = 10;
    entity.m_maxSpeed = 25;
    entity.m_thrustForces[1] = 3;
    // One step is larger than the 3 stored, so the force stops at 0 and does not go negative. Four
    // steps up would pass the maximum speed of 25, which is the upper bound here.
    Act(entity, EntityAction::DecreaseThrust1, 1, 0);
    EXPECT_EQ(entity.m_thrustForces[1], 0.0f);
    ForFrames(4, [&] { Act(entity, EntityAction::IncreaseThrust1, 1, 1); });
    EXPECT_EQ(entity.m_thrustForces[1], 25.0f);

    // The flag is set by the press and cleared by the release, so thrust lasts as long as the
    // button is held. The number in the action's name is the index.
    Act(entity, EntityAction::Thrust3, 1, 0);
    EXPECT_EQ(entity.m_thrusting[3], 1);
    entity.HandleAction(ActionCode(EntityAction::Thrust3), 0, 1, 1, {0, 0}, {0, 0}, false);
    EXPECT_EQ(entity.m_thrusting[3], 0);

    // The speed changes by the maximum speed each second: half a second at 25 gives 12.5.
    ForFrames(30, [&] { Act(entity, EntityAction::IncreaseSpeed, 1, 1); });
    EXPECT_NEAR(entity.GetForwardSpeed(), 12.5f, 1e-3f);
    // Increasing answers only to positive input and decreasing only to negative input, so neither
    // of these calls changes the speed.
    Act(entity, EntityAction::IncreaseSpeed, -1, -1);
    Act(entity, EntityAction::DecreaseSpeed, 1, 1);
    EXPECT_NEAR(entity.GetForwardSpeed(), 12.5f, 1e-3f);
    // A whole second takes 25 off, from 12.5 down to -12.5, so the forward speed may go below
    // zero.
    ForFrames(60, [&] { Act(entity, EntityAction::DecreaseSpeed, -1, -1); });
    EXPECT_NEAR(entity.GetForwardSpeed(), -12.5f, 1e-3f);
}

TEST_F(EntityActions, AFlickTurnsOnceAndTeleportsWhileHoldingDoesNot) {
    Driven parent;
    parent.SetPosition({7, 8, 9});
    // An action fires when the input jumps from low to high between two frames. A start from 0.5
    // is too high to count, a swing from -1 counts, and 0.95 is already high enough. Holding at 1
    // gives no further jump, so it fires once.
    const struct {
        const char* what;
        EntityAction action;
        float values[4];  // the frame before, then frame by frame
        float yaw;
        bool teleported;
    } cases[] = {
        {"held down, a half turn once", EntityAction::RotateYaw180, {0, 1, 1, 1}, kPi, false},
        {"two presses, two half turns", EntityAction::RotateYaw180, {0, 1, 0, 1}, 0, false},
        {"slowly pressed, none", EntityAction::RotateYaw180, {0.5f, 1, 1, 1}, 0, false},
        {"swung from -1 to 1, a flick", EntityAction::RotateYaw180, {-1, 1, 1, 1}, kPi, false},
        {"a teleport flick", EntityAction::Teleport, {0, 0.95f, 1, 1}, 0, true},
        {"a teleport swung from -1", EntityAction::Teleport, {-1, 1, 0, 0}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven entity;
        // Teleporting moves the entity to its parent, so a z of 9 tells that it happened.
        entity.AttachTo(&parent, -1, 0);
        for (int frame = 1; frame < 4; ++frame) Act(entity, c.action, c.values[frame], c.values[frame - 1]);
        // Two half turns add up to a full one, so the remainder is compared and not the raw angle.
        EXPECT_NEAR(std::fmod(entity.GetRotation().x, kTwoPi), c.yaw, 1e-4f);
        EXPECT_EQ(entity.GetPosition().z, c.teleported ? 9.0f : 0.0f);
    }
}

TEST_F(EntityActions, APlayerWithoutAParentTeleportsToItsLinkedEntity) {
    Driven player(EntityKind::Player), linked, npc(EntityKind::NPC);
    linked.SetPosition({1, 2, 3});
    player.SetLinkedEntity(&linked);
    // The NPC has the same link and gets the same input, so the entity kind alone decides who
    // moves.
    npc.SetLinkedEntity(&linked);
    Act(player, EntityAction::Teleport, 1, 0);
    Act(npc, EntityAction::Teleport, 1, 0);
    EXPECT_EQ(player.GetPosition().z, 3.0f);
    EXPECT_EQ(npc.GetPosition().z, 0.0f);
}

TEST_F(EntityActions, ThrustImpulsesPushOnlyOnAFlickFromRest) {
    frames::PhysicsWorld physics;
    CSkinnedModel model;
    // Without any rotation in the model, the tag's own z axis is also z in the world, which is the
    // direction checked below.
    model.m_worldMatrix = model.m_rotationScaleMatrix = gfx::MatrixIdentity();
    CModelInfo info{1};
    info.m_tagPointCount = 1;
    // Nine units are the eight characters of the name and the zero that ends it.
    std::copy_n(u"THRUST 2", 9, info.m_tagPoints[0].m_name);
    // The model counts its thrust forces from 0, so index 1 belongs to thrust 2. In the entity's
    // own arrays index 1 is thrust 1.
    info.m_thrustForces[1] = 600;
    const struct {
        const char* what;
        float previous;
        bool pushed;
    } cases[] = {{"from rest", 0.1f, true}, {"swung from -1", -1, false}, {"held", 1, false}};
    // The swing from -1 does not push here, unlike the half turn and the teleport, where the same
    // swing counts as a flick.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven entity;
        entity.SetModelInfo(&info);
        entity.SetModel(&model);
        // Each case gets a new ball, so no velocity is left over from the case before.
        physics::Actor* actor = physics.Ball({0, 0, 0});
        entity.SetActor(actor);
        Act(entity, EntityAction::Thrust2Impulse, 1, c.previous);
        Act(entity, EntityAction::Thrust1Impulse, 1, 0);  // no "Thrust 1" tag
        // An impulse shows in the ball's velocity only after the scene has been stepped and its
        // results fetched.
        physics.scene->Simulate(kFrameTime);
        physics.scene->FetchResults();
        // The tag points along z.
        EXPECT_EQ(actor->GetLinearVelocity().z > 0, c.pushed);
        EXPECT_EQ(actor->GetLinearVelocity().x, 0.0f);
        // The model and its info are locals of the test and the ball came from its scene, so they
        // are taken off before the entity ends with this pass.
        entity.SetActor(nullptr);
        entity.SetModel(nullptr);
        entity.SetModelInfo(nullptr);
    }
}

TEST_F(EntityActions, DirectionsComeFromTheStick) {
    // The angle is measured from the stick pointing up, towards the right: {0, 1} is 0, {1, 0} a
    // quarter turn and {0, -1} a half turn. Left would be minus a quarter and is wrapped to three
    // quarters.
    const struct {
        EntityAction action;
        CVector2 stick;
        CVector3 rotation;
    } cases[] = {
        {EntityAction::SetDirectionYaw, {1, 0}, {kPi / 2, 0, 0}},
        {EntityAction::SetDirectionPitch, {0, 1}, {0, 0, 0}},
        {EntityAction::SetDirectionRoll, {-1, 0}, {0, 0, kTwoPi - kPi / 2}},
        {EntityAction::SetDirection2D, {0, -1}, {0, 0, kPi}},
    };
    for (const auto& c : cases) {
        Driven entity;
        Act(entity, c.action, 1, 1, c.stick);
        EXPECT_NEAR(entity.GetRotation().x, c.rotation.x, 1e-4f) << ActionCode(c.action);
        EXPECT_NEAR(entity.GetRotation().y, c.rotation.y, 1e-4f) << ActionCode(c.action);
        EXPECT_NEAR(entity.GetRotation().z, c.rotation.z, 1e-4f) << ActionCode(c.action);
    }
    Driven released;
    released.SetRotation({0.3f, 0, 0});
    // The stick is centred now and was to the right a frame ago. Taking an angle from {0, 0} would
    // turn the entity away from its 0.3.
    released.HandleAction(ActionCode(EntityAction::SetDirectionYaw), 0, 1, 1, {0, 0}, {1, 0}, false);
    EXPECT_EQ(released.GetRotation().x, 0.3f) << "a released stick keeps the direction";
}

TEST_F(EntityActions, WeaponAndSplineCodesChangeNothingOnAPlainEntity) {
    Driven entity;
    entity.SetPosition({1, 2, 3});
    entity.SetVelocity({4, 5, 6});
    entity.SetRotation({0.1f, 0.2f, 0.3f});
    for (int32_t code = 0; code < kEntityActionCount; ++code) {
        // Picks the codes that must do nothing here; the remaining ones are skipped, since they
        // move, turn or thrust the entity or reach the game. Each picked code gets a fresh full
        // press, the input most likely to set something off.
        const bool inert = code == 0 || (code >= 19 && code <= 28) || code == 36 || (code >= 41 && code <= 48) ||
                           (code >= 60 && code <= 67) || (code >= 69 && code <= 75);
        if (!inert) continue;
        entity.HandleAction(code, 1, 0, 1, {1, 1}, {0, 0}, true);
    }
    EXPECT_EQ(entity.GetPosition().z, 3.0f);
    EXPECT_EQ(entity.GetVelocity().z, 6.0f);
    EXPECT_EQ(entity.GetRotation().z, 0.3f);
    EXPECT_EQ(entity.GetForwardSpeed(), 0.0f);
    for (int thrust = 0; thrust < kThrusts; ++thrust) EXPECT_EQ(entity.m_thrusting[thrust], 0);
    EXPECT_TRUE(gameState.modes.empty());
    EXPECT_FALSE(testsupport::Contains(testsupport::TakeMessages(), framework::WM_QUIT));
}

TEST_F(EntityActions, ThePauseMenuAndQuitCodesReachTheGameAndTheApplication) {
    Driven entity;
    // Empties the queue, so that messages from earlier tests are not counted here.
    testsupport::TakeMessages();
    for (const EntityAction action : {EntityAction::PauseGame, EntityAction::QuitToMenu, EntityAction::ExitApp}) {
        // This is a release, with the input going from 1 to 0. None of the three codes may act on
        // it.
        entity.HandleAction(ActionCode(action), 0, 1, 1, {0, 0}, {0, 0}, false);
    }
    EXPECT_TRUE(gameState.modes.empty());
    EXPECT_FALSE(testsupport::Contains(testsupport::TakeMessages(), framework::WM_QUIT));

    Act(entity, EntityAction::PauseGame, 1, 0);
    Act(entity, EntityAction::QuitToMenu, 1, 0);
    // The game state records each requested mode in order: 9 for the pause, then 0 for the menu.
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{9, 0}));
    Act(entity, EntityAction::ExitApp, 1, 0);
    const std::vector<framework::Message> messages = testsupport::TakeMessages();
    // Exactly one message also shows that the pause and the return to the menu posted none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, framework::WM_QUIT);
    EXPECT_EQ(messages[0].wparam, 0u);

    // Without a game state the pause has nowhere to go. The call only has to return.
    g_pGameState = nullptr;
    Act(entity, EntityAction::PauseGame, 1, 0);
}

}  // namespace
