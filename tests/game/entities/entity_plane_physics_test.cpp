#include <gtest/gtest.h>

#include <algorithm>

#include "basics/angles.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity_action.h"
#include "game/level/level_rules.h"
#include "tests/engine/camera/camera_fixture.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using frames::Driven;
using frames::kFrameTime;
using zovk::test::ExpectNear;

// An entity whose model information turns physics and its "2D physics" byte on, with an actor
// in a scene that the pose read-back never asks where it is.
class PlanePhysics : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        info.m_physicsEnabled = 1;
        info.m_physics2D = 1;
        info.m_sphereRadius = 2.0f;
        entity.SetModelInfo(&info);
        entity.SetActor(physics.Ball({50, 50, 50}));
        entity.SetPosition({1, 5, 0});
    }
    void TearDown() override {
        entity.SetActor(nullptr);
        entity.SetModel(nullptr);
        entity.SetCollisionModel(nullptr);
        entity.SetModelInfo(nullptr);
        g_CurrentLevelRules = LevelRules{};
        EntityFrames::TearDown();
    }

    frames::PhysicsWorld physics;
    CModelInfo info{1};
    Driven entity;
};

TEST_F(PlanePhysics, TheLevelsGravityMovesTheEntityAndTheActorFollowsIt) {
    g_CurrentLevelRules.gravityOn = true;
    g_CurrentLevelRules.gravity = {0, -6, 0};
    entity.UpdatePhysicsPose();
    entity.UpdatePhysicsPose();
    // Two frames of gravity: the velocity grows by g dt each, and the position by the velocity.
    ExpectNear(entity.GetPosition(), {1, 5 - 6 * kFrameTime * kFrameTime * 3, 0});
    EXPECT_EQ(entity.GetActor()->GetLinearVelocity().y, 0.0f);

    info.m_physics2D = 0;
    entity.UpdatePhysicsPose();
    ExpectNear(entity.GetPosition(), {50, 50, 50});
}

TEST_F(PlanePhysics, WithoutGravityTheEntityStaysWhereItIs) {
    entity.UpdatePhysicsPose();
    ExpectNear(entity.GetPosition(), {1, 5, 0});
}

// The floor at y = 0 holds up a collision model by the lowest corner of its box, turned and
// scaled as the entity stands, and a model without one by its collision sphere; a sprite body
// has no floor.
TEST_F(PlanePhysics, TheFloorHoldsUpCollisionModelsByTheirLowestCornerAndModelsByTheirSphere) {
    CSkinnedModel model, collision;
    collision.m_boundingBoxMin = {-1, -1, -1};
    collision.m_boundingBoxMax = {1, 3, 1};
    struct Case {
        const char* what;
        CSkinnedModel* model;
        CSkinnedModel* collision;
        CVector3 rotation;
        float y;
    } cases[] = {
        {"collision box", &model, &collision, {0, 0, 0}, 2.0f},
        {"collision box upside down", &model, &collision, {0, 0, kPi}, 6.0f},
        {"collision sphere", &model, nullptr, {0, 0, 0}, 2.0f},
        {"no model", nullptr, nullptr, {0, 0, 0}, -3.0f - 6 * kFrameTime * kFrameTime},
    };
    g_CurrentLevelRules.gravityOn = true;
    g_CurrentLevelRules.gravity = {0, -6, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entity.SetModel(c.model);
        entity.SetCollisionModel(c.collision);
        entity.SetRotation(c.rotation);
        entity.SetScale({2, 2, 2});
        entity.SetPosition({0, -3, 0});
        entity.UpdatePhysicsPose();
        EXPECT_NEAR(entity.GetPosition().y, c.y, 1e-3f);
    }
    // A model that stands on the floor stays there under gravity.
    entity.SetModel(&model);
    entity.SetCollisionModel(nullptr);
    entity.SetPosition({0, 2, 0});
    entity.UpdatePhysicsPose();
    EXPECT_NEAR(entity.GetPosition().y, 2.0f, 1e-4f);
}

// A thrust impulse's push is a change of velocity of the entity itself, 30 times the force over
// the frame, along its "Thrust" tag.
TEST_F(PlanePhysics, AThrustImpulsePushesTheEntityAlongItsTag) {
    CSkinnedModel model;
    model.m_worldMatrix = model.m_rotationScaleMatrix = gfx::MatrixIdentity();
    entity.SetModel(&model);
    info.m_tagPointCount = 1;
    std::copy_n(u"Thrust 1", 9, info.m_tagPoints[0].m_name);
    info.m_thrustForces[0] = 2;
    entity.SetPosition({0, 10, 0});
    entity.HandleAction(ActionCode(EntityAction::Thrust1Impulse), 1, 0, 1.0f, {0, 0}, {0, 0}, true);
    entity.UpdatePhysicsPose();
    const float velocity = 2 * 30 * kFrameTime;
    ExpectNear(entity.GetPosition(), {0, 10, velocity * kFrameTime});
    entity.UpdatePhysicsPose();
    ExpectNear(entity.GetPosition(), {0, 10, 2 * velocity * kFrameTime});
}

}  // namespace
