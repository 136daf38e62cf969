#include <gtest/gtest.h>

#include "tests/platform/physics/scene_fixture.h"

namespace {

using physicstest::At;

// A unit ball at the origin, and boxes of half extent 1 along +x, at x = 5 and x = 10.
class PhysicsSweep : public physicstest::SceneFixture {
protected:
    PhysicsSweep() {
        physics::ActorDesc box;
        box.shapes.push_back(physics::BoxShape({1.0f, 1.0f, 1.0f}));
        box.globalPose = At(10.0f, 0.0f, 0.0f);
        m_far = m_scene->CreateActor(box);
        box.globalPose = At(5.0f, 0.0f, 0.0f);
        m_near = m_scene->CreateActor(box);
        m_ball = Ball(0.0f, 0.0f, 0.0f, 1.0f);
    }

    physics::Actor* m_far;
    physics::Actor* m_near;
    physics::Actor* m_ball;
};

TEST_F(PhysicsSweep, FindsTheFirstBoxInItsPath) {
    physics::SweepHit hit;
    ASSERT_TRUE(m_ball->LinearSweep({20.0f, 0.0f, 0.0f}, &hit));
    EXPECT_EQ(hit.actor, m_near);
    // The ball's surface meets the near face (x = 4) after 3 of the 20 units.
    EXPECT_NEAR(hit.fraction, 3.0f / 20.0f, 0.005f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.0f, 0.01f);
}

TEST_F(PhysicsSweep, MissesWhatIsNotInItsPath) {
    struct Case {
        const char* what;
        physics::Vec3 motion;
    };
    const Case cases[] = {
        {"aimed away", {-20.0f, 0.0f, 0.0f}},
        {"aimed past", {0.0f, 20.0f, 0.0f}},
        {"too short", {2.5f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) EXPECT_FALSE(m_ball->LinearSweep(c.motion, nullptr)) << c.what;
}

TEST_F(PhysicsSweep, PassesActorsWithCollisionDisabled) {
    m_near->SetCollisionDisabled(true);
    physics::SweepHit hit;
    ASSERT_TRUE(m_ball->LinearSweep({20.0f, 0.0f, 0.0f}, &hit));
    EXPECT_EQ(hit.actor, m_far);
    EXPECT_NEAR(hit.fraction, 8.0f / 20.0f, 0.005f);
}

// A sweep of no length asks what the actor overlaps, moved here by its pose.
TEST_F(PhysicsSweep, NoMotionTestsForOverlap) {
    EXPECT_FALSE(m_ball->LinearSweep({0.0f, 0.0f, 0.0f}, nullptr));
    m_ball->SetGlobalPosition({9.5f, 0.0f, 0.0f});
    physics::SweepHit hit;
    ASSERT_TRUE(m_ball->LinearSweep({0.0f, 0.0f, 0.0f}, &hit));
    EXPECT_EQ(hit.actor, m_far);
    EXPECT_EQ(hit.fraction, 0.0f);
}

}  // namespace

// Two boxes mirrored across the ball's path meet it at the same fraction: the one made first is
// hit, whichever side it stands on and whenever the ball was made.
TEST(PhysicsSweepTie, TheActorMadeFirstWinsATie) {
    struct Case {
        const char* what;
        float firstSide;  // y of the box made first
        bool ballFirst;
    };
    const Case cases[] = {
        {"upper box first", 1.5f, false},
        {"lower box first", -1.5f, false},
        {"ball first, upper box next", 1.5f, true},
        {"ball first, lower box next", -1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics::SDK* sdk = physics::CreateSDK(physics::kSDKVersion, {});
        physics::Scene* scene = sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
        physics::ActorDesc ballDesc;
        ballDesc.shapes.push_back(physics::SphereShape(1.0f));
        ballDesc.body = physics::BodyDesc{.kinematic = true};
        physics::Actor* ball = c.ballFirst ? scene->CreateActor(ballDesc) : nullptr;
        physics::ActorDesc box;
        box.shapes.push_back(physics::BoxShape({1.0f, 1.0f, 1.0f}));
        box.globalPose = At(5.0f, c.firstSide, 0.0f);
        physics::Actor* first = scene->CreateActor(box);
        box.globalPose = At(5.0f, -c.firstSide, 0.0f);
        physics::Actor* second = scene->CreateActor(box);
        if (!ball) ball = scene->CreateActor(ballDesc);

        physics::SweepHit alone[2];
        first->SetCollisionDisabled(true);
        ASSERT_TRUE(ball->LinearSweep({20.0f, 0.0f, 0.0f}, &alone[1]));
        first->SetCollisionDisabled(false);
        second->SetCollisionDisabled(true);
        ASSERT_TRUE(ball->LinearSweep({20.0f, 0.0f, 0.0f}, &alone[0]));
        second->SetCollisionDisabled(false);
        ASSERT_EQ(alone[0].fraction, alone[1].fraction);

        physics::SweepHit hit;
        ASSERT_TRUE(ball->LinearSweep({20.0f, 0.0f, 0.0f}, &hit));
        EXPECT_EQ(hit.actor, first);
        EXPECT_EQ(hit.fraction, alone[0].fraction);
        EXPECT_EQ(hit.point.y, alone[0].point.y);
        physics::ReleaseSDK(sdk);
    }
}
