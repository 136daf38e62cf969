/*
 * Drives single actors through a scene and checks what they report afterwards: position, sleep
 * state, velocity, mass and material response. Most tests build balls and boxes with the fixture's
 * helpers, step with Run, then compare heights; the static box's top lies at y = 0, so a ball of
 * radius 0.5 rests with its centre at y = 0.5. Tests that must do without gravity create a second
 * scene from the same SDK, step it themselves and release it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/physics/scene_fixture.h"

namespace {

using physicstest::At;

class PhysicsActor : public physicstest::SceneFixture {};

TEST_F(PhysicsActor, AFallingBallComesToRestOnABoxAndSleeps) {
    ASSERT_NE(StaticBox(0.0f, 0.0f, 0.0f), nullptr);
    physics::Actor* ball = Ball(0.0f, 3.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    Run(0.2f);
    // Still falling from y = 3, so a body in motion must not have been put to sleep this early.
    EXPECT_FALSE(ball->IsSleeping());
    Run(4.0f);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.5f, 0.02f);
    EXPECT_TRUE(ball->IsSleeping());
    ball->WakeUp();
    EXPECT_FALSE(ball->IsSleeping());
    ball->PutToSleep();
    EXPECT_TRUE(ball->IsSleeping());
}

TEST_F(PhysicsActor, AResizedSphereMeetsWhatItsOldSizeMissed) {
    physics::Actor* ball = Ball(0.0f, 0.0f, 0.0f);
    ASSERT_NE(Ball(3.0f, 0.0f, 0.0f), nullptr);
    physics::SweepHit hit;
    // A sweep of zero length serves as an overlap test where the ball stands. The centres are 3
    // apart: radii 0.5 + 0.5 leave a gap, 2.75 + 0.5 = 3.25 overlap.
    EXPECT_FALSE(ball->LinearSweep({0.0f, 0.0f, 0.0f}, &hit));
    ball->SetSphereRadius(2.75f);
    EXPECT_TRUE(ball->LinearSweep({0.0f, 0.0f, 0.0f}, &hit));
    ball->SetSphereRadius(0.5f);
    EXPECT_FALSE(ball->LinearSweep({0.0f, 0.0f, 0.0f}, &hit));
}

// A wake counter longer than the time to settle keeps the body awake until it runs out.
TEST_F(PhysicsActor, TheWakeCounterHoldsOffSleep) {
    ASSERT_NE(StaticBox(0.0f, 0.0f, 0.0f), nullptr);
    physics::Actor* ball = Ball(0.0f, 0.5f, 0.0f);
    ASSERT_NE(ball, nullptr);
    ball->WakeUp(3.0f);
    // 2.5 s is inside the 3 s counter, so the ball stays awake although it has been lying on the
    // box from the start; the next second passes the 3 s mark.
    Run(2.5f);
    EXPECT_FALSE(ball->IsSleeping());
    Run(1.0f);
    EXPECT_TRUE(ball->IsSleeping());
}

TEST_F(PhysicsActor, DisabledCollisionLetsABallFallThrough) {
    ASSERT_NE(StaticBox(0.0f, 0.0f, 0.0f), nullptr);
    physics::Actor* ball = Ball(0.0f, 1.0f, 0.0f);
    ASSERT_NE(ball, nullptr);
    ball->SetCollisionDisabled(true);
    EXPECT_TRUE(ball->IsCollisionDisabled());
    Run(1.0f);
    // The box would have held the ball at y = 0.5, so a height under -2 means it went through.
    // Both actors still count as part of the scene.
    EXPECT_LT(ball->GetGlobalPosition().y, -2.0f);
    EXPECT_EQ(m_scene->ActorCount(), 2u);
}

// A release fills its gap with another actor: every actor left still moves, and releasing a
// stranger or one already gone changes nothing.
TEST_F(PhysicsActor, ReleasingActorsInAnyOrderKeepsTheOthersInTheScene) {
    physics::Actor* balls[4];
    for (int i = 0; i < 4; ++i) balls[i] = Ball(static_cast<float>(i) * 3.0f, 10.0f, 0.0f);
    physics::Scene* other = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    physics::ActorDesc strangerDesc;
    strangerDesc.shapes.push_back(physics::SphereShape(0.5f));
    physics::Actor* stranger = other->CreateActor(strangerDesc);
    ASSERT_NE(stranger, nullptr);

    m_scene->ReleaseActor(balls[1]);
    m_scene->ReleaseActor(balls[3]);
    m_scene->ReleaseActor(balls[1]);
    m_scene->ReleaseActor(stranger);
    m_scene->ReleaseActor(nullptr);
    EXPECT_EQ(m_scene->ActorCount(), 2u);
    EXPECT_EQ(other->ActorCount(), 1u);

    Run(0.5f);
    // Both started at y = 10, so a ball that had dropped out of stepping when the gaps were filled
    // would still be there.
    for (physics::Actor* ball : {balls[0], balls[2]}) EXPECT_LT(ball->GetGlobalPosition().y, 9.0f);
    physics::RaycastHit hit;
    // The balls were made at x = 0, 3, 6 and 9. The ray at x = 6 must find the third ball, and the
    // one at x = 9 must find nothing, as the ball there was released.
    ASSERT_TRUE(m_scene->RaycastClosest({6.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f, &hit));
    EXPECT_EQ(hit.actor, balls[2]);
    EXPECT_FALSE(m_scene->RaycastClosest({9.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f, nullptr));

    m_scene->ReleaseActor(balls[2]);
    m_scene->ReleaseActor(balls[0]);
    EXPECT_EQ(m_scene->ActorCount(), 0u);
    m_sdk->ReleaseScene(other);
}

TEST_F(PhysicsActor, AForceOffTheCentreTurnsTheBody) {
    physics::Scene* weightless = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    physics::ActorDesc desc;
    desc.shapes.push_back(physics::BoxShape({1.0f, 1.0f, 1.0f}));
    // Without damping, the spin after the step comes from the push alone.
    desc.body = physics::BodyDesc{.mass = 1.0f, .angularDamping = 0.0f};
    desc.globalPose = At(5.0f, 0.0f, 0.0f);
    physics::Actor* box = weightless->CreateActor(desc);
    ASSERT_NE(box, nullptr);
    // Pushed along +x at a point above the centre: it turns about -z and moves along +x.
    box->AddForceAtPosition({60.0f, 0.0f, 0.0f}, {5.0f, 1.0f, 0.0f});
    weightless->Simulate(physics::Scene::kFixedTimeStep);
    // The point lies (0, 1, 0) from the centre; crossed with the force (60, 0, 0) this gives a
    // torque of (0, 0, -60), so z turns negative and x stays at zero.
    const physics::Vec3 spin = box->GetAngularVelocity();
    EXPECT_LT(spin.z, -0.1f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-5f);
    EXPECT_GT(box->GetLinearVelocity().x, 0.5f);

    // Through the centre it only moves.
    box->SetAngularVelocity({0.0f, 0.0f, 0.0f});
    // The spin had to be cleared first, as nothing damps it and it would carry over into the check
    // below. This push is along y because the velocity left from the first one is along x.
    box->AddForce({0.0f, 60.0f, 0.0f});
    weightless->Simulate(physics::Scene::kFixedTimeStep);
    EXPECT_NEAR(box->GetAngularVelocity().z, 0.0f, 1e-5f);
    EXPECT_GT(box->GetLinearVelocity().y, 0.5f);
}

// Each drop makes its own material, box and ball and releases both actors afterwards, so a test
// can call it twice in one scene without the second ball meeting leftovers of the first.
class PhysicsMaterial : public physicstest::SceneFixture {
protected:
    // The highest a ball dropped from 2 m above a box climbs once it has landed. The
    // material's restitution is changed to changedTo after the first step, while it falls.
    float BounceHeight(float restitution, float changedTo) {
        const auto material = m_scene->CreateMaterial({restitution, 0.5f, 0.5f});
        EXPECT_TRUE(material.has_value());
        physics::Actor* box = StaticBox(0.0f, 0.0f, 0.0f, *material);
        physics::Actor* ball = Ball(0.0f, 2.5f, 0.0f, 0.5f, *material);
        // Points at the scene's own entry: writing to it is the whole change, with no call to tell
        // the scene or the actors.
        physics::Material* held = m_scene->GetMaterial(*material);
        bool landed = false;
        float highest = 0.0f;
        for (int step = 0; step < 120; ++step) {
            Run(physics::Scene::kFixedTimeStep);
            if (step == 0) held->restitution = changedTo;
            const float y = ball->GetGlobalPosition().y;
            // 0.6 is the resting height of 0.5 plus a margin. Once set, the flag stays set;
            // heights before landing are left out, or the drop from 2.5 would be the highest.
            landed = landed || y < 0.6f;
            if (landed) highest = std::max(highest, y);
        }
        m_scene->ReleaseActor(ball);
        m_scene->ReleaseActor(box);
        return highest;
    }
};

TEST_F(PhysicsMaterial, RestitutionMakesABallBounceHigher) {
    const float dead = BounceHeight(0.0f, 0.0f);
    const float lively = BounceHeight(0.8f, 0.8f);
    // With no restitution the ball stays within the landing margin, so what counts as highest is
    // hardly above its resting height.
    EXPECT_LT(dead, 0.6f);
    EXPECT_GT(lively, dead + 0.5f);
}

// A material held and changed after the scene stepped still reaches the bodies made with it.
TEST_F(PhysicsMaterial, AChangedMaterialReachesTheActorsAlreadyMade) {
    const float livened = BounceHeight(0.0f, 0.8f);
    const float deadened = BounceHeight(0.8f, 0.0f);
    EXPECT_LT(deadened, 0.6f);
    EXPECT_GT(livened, deadened + 0.5f);
}

TEST_F(PhysicsMaterial, TheSceneStartsWithTheDefaultMaterialOnly) {
    ASSERT_NE(m_scene->GetMaterial(physics::kDefaultMaterial), nullptr);
    EXPECT_EQ(m_scene->GetMaterial(1), nullptr);
    physics::ActorDesc desc;
    desc.shapes.push_back(physics::SphereShape(1.0f));
    // No material has index 1 yet, so the actor is refused. The first material created takes that
    // index, and the same description then works.
    desc.shapes.back().material = 1;
    EXPECT_EQ(m_scene->CreateActor(desc), nullptr);
    EXPECT_EQ(m_scene->CreateMaterial({}), 1);
    EXPECT_NE(m_scene->CreateActor(desc), nullptr);
}

TEST_F(PhysicsActor, PosesRoundTrip) {
    physics::Actor* ball = Ball(1.0f, 2.0f, 3.0f);
    ASSERT_NE(ball, nullptr);
    // A quarter turn about y.
    physics::Mat34 pose = At(-4.0f, 5.5f, 6.25f);
    // With the row for y left as it is, this sends x to -z and z to x.
    pose.rows[0][0] = 0.0f, pose.rows[0][2] = 1.0f, pose.rows[2][0] = -1.0f, pose.rows[2][2] = 0.0f;
    ball->SetGlobalPose(pose);
    const physics::Mat34 back = ball->GetGlobalPose();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) EXPECT_NEAR(back.rows[row][column], pose.rows[row][column], 1e-6f);
    }
    EXPECT_FLOAT_EQ(back.translation.z, 6.25f);

    const float half = std::sqrt(0.5f);
    ball->SetGlobalOrientation({half, 0.0f, 0.0f, half});
    ball->SetGlobalPosition({7.0f, 8.0f, 9.0f});
    // The position was set after the orientation, so these checks also show that moving the ball
    // keeps its turn.
    const physics::Quat turned = ball->GetGlobalOrientation();
    EXPECT_NEAR(turned.x, half, 1e-6f);
    EXPECT_NEAR(turned.w, half, 1e-6f);
    EXPECT_FLOAT_EQ(ball->GetGlobalPosition().y, 8.0f);
    // For a quaternion this entry is 2 * (y * z - w * x), here 2 * (0 - 0.5) = -1.
    EXPECT_NEAR(ball->GetGlobalPose().rows[1][2], -1.0f, 1e-6f);

    ball->SetLinearVelocity({1.0f, -2.0f, 3.0f});
    EXPECT_FLOAT_EQ(ball->GetLinearVelocity().y, -2.0f);
}

TEST_F(PhysicsActor, DescriptionsThatCannotBeMadeGiveNoActor) {
    struct Case {
        const char* what;
        physics::ActorDesc desc;
    };
    physics::ActorDesc dynamicPlane;
    dynamicPlane.shapes.push_back(physics::PlaneShape({0.0f, 1.0f, 0.0f}, 0.0f));
    // The body is what makes this one invalid: a plane without a body is accepted as static
    // ground.
    dynamicPlane.body = physics::BodyDesc{};
    physics::ActorDesc flatBox;
    flatBox.shapes.push_back(physics::BoxShape({1.0f, 0.0f, 1.0f}));
    physics::ActorDesc pointSphere;
    pointSphere.shapes.push_back(physics::SphereShape(0.0f));
    physics::ActorDesc inverted;
    inverted.shapes.push_back(physics::CapsuleShape(0.5f, -1.0f));
    const Case cases[] = {
        {"no shape", {}}, {"a dynamic plane", dynamicPlane}, {"a flat box", flatBox},
        {"a sphere of radius 0", pointSphere}, {"a capsule of negative height", inverted},
    };
    for (const Case& c : cases) EXPECT_EQ(m_scene->CreateActor(c.desc), nullptr) << c.what;
    // A refused description must leave nothing behind in the scene.
    EXPECT_EQ(m_scene->ActorCount(), 0u);
}

// Mass comes from the body, else from each shape's mass or the density times its volume.
TEST_F(PhysicsActor, MassComesFromTheBodyOrTheShapes) {
    physics::ActorDesc desc;
    desc.shapes.push_back(physics::BoxShape({1.0f, 1.0f, 1.0f}));
    desc.shapes.push_back(physics::SphereShape(1.0f));
    desc.shapes.back().mass = 3.0f;
    desc.shapes.back().localPose = At(0.0f, 2.0f, 0.0f);
    desc.density = 0.5f;
    desc.body = physics::BodyDesc{};
    // The box reaches 1 each way from its centre, so its volume is 8 and its mass 8 * 0.5 = 4; the
    // sphere's own mass of 3 replaces density times volume, which makes 7.
    EXPECT_FLOAT_EQ(m_scene->CreateActor(desc)->GetMass(), 7.0f);
    desc.body->mass = 2.0f;
    EXPECT_FLOAT_EQ(m_scene->CreateActor(desc)->GetMass(), 2.0f);
    // Without a body the same shapes make a static actor.
    desc.body.reset();
    physics::Actor* still = m_scene->CreateActor(desc);
    EXPECT_FALSE(still->IsDynamic());
    EXPECT_EQ(still->GetShapeCount(), 2u);
    EXPECT_EQ(still->GetShapeType(1), physics::ShapeType::Sphere);
}

TEST_F(PhysicsActor, ABallRestsOnAGroundPlane) {
    physics::ActorDesc ground;
    // The normal has length 2 and is scaled to unit length together with the distance: 2y = 2 is
    // the plane y = 1, so the ball rests at 1 + 0.5.
    ground.shapes.push_back(physics::PlaneShape({0.0f, 2.0f, 0.0f}, 2.0f));
    ASSERT_NE(m_scene->CreateActor(ground), nullptr);
    physics::Actor* ball = Ball(0.0f, 3.0f, 0.0f);
    Run(3.0f);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 1.5f, 0.02f);
}

}  // namespace
