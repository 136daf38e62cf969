#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "tests/platform/physics/scene_fixture.h"

namespace {

using physicstest::At;

class KinematicActor : public physicstest::SceneFixture {
protected:
    physics::Actor* Kinematic(physics::ShapeDesc shape, const physics::Mat34& pose, physics::Scene* scene = nullptr) {
        physics::ActorDesc desc;
        desc.shapes.push_back(shape);
        desc.globalPose = pose;
        desc.body = physics::BodyDesc{.kinematic = true};
        return (scene ? scene : m_scene)->CreateActor(desc);
    }
};

TEST_F(KinematicActor, StaysWhereItIsPlacedAndStopsAFallingBall) {
    physics::Actor* box = Kinematic(physics::BoxShape({1.0f, 0.5f, 1.0f}), At(0.0f, -0.5f, 0.0f));
    ASSERT_NE(box, nullptr);
    physics::Actor* ball = Ball(0.0f, 3.0f, 0.0f);
    Run(3.0f);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.5f, 0.02f) << "the ball rests on the box's top";
    const physics::Vec3 at = box->GetGlobalPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, -0.5f);
    EXPECT_EQ(at.z, 0.0f);
    // Placed anew, it carries nothing of a velocity into the steps.
    box->SetGlobalPosition({0.0f, -0.4f, 0.0f});
    Run(0.5f);
    EXPECT_EQ(box->GetGlobalPosition().y, -0.4f);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.6f, 0.03f) << "and lifts the ball with it";
}

TEST_F(KinematicActor, HasABodyThatTheSolverLeavesAlone) {
    physics::Actor* still = Kinematic(physics::SphereShape(1.0f), At(0.0f, 5.0f, 0.0f));
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->IsDynamic());
    EXPECT_FALSE(still->IsMovedBySolver());
    still->SetLinearVelocity({1.0f, 0.0f, 0.0f});
    still->AddForce({0.0f, 100.0f, 0.0f});
    still->PutToSleep();
    EXPECT_FALSE(still->IsSleeping());
    Run(1.0f);
    EXPECT_EQ(still->GetGlobalPosition().y, 5.0f) << "no gravity, velocity or force moves it";
    EXPECT_EQ(still->GetLinearVelocity().x, 0.0f);
    EXPECT_FALSE(still->IsSleeping());
}

// The pairs of a kinematic ball standing where it is for seconds, against one of each kind.
TEST_F(KinematicActor, TouchesStaticKinematicAndMovingActorsHoweverLongItStands) {
    physics::Scene* flat = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    flat->SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch);
    std::set<std::pair<uint32_t, uint32_t>> lastStep;
    flat->SetContactReport([&](const physics::ContactPair& pair) {
        lastStep.emplace(pair.actors[0]->GetCreationNumber(), pair.actors[1]->GetCreationNumber());
    });
    physics::Actor* middle = Kinematic(physics::SphereShape(1.0f), At(0.0f, 0.0f, 0.0f), flat);
    physics::ActorDesc rock;
    rock.shapes.push_back(physics::SphereShape(1.0f));
    rock.globalPose = At(1.5f, 0.0f, 0.0f);
    ASSERT_NE(flat->CreateActor(rock), nullptr);
    ASSERT_NE(Kinematic(physics::SphereShape(1.0f), At(-1.5f, 0.0f, 0.0f), flat), nullptr);
    physics::ActorDesc ball = rock;
    ball.globalPose = At(0.0f, 1.5f, 0.0f);
    ball.body = physics::BodyDesc{};
    physics::Actor* moving = flat->CreateActor(ball);
    ASSERT_NE(moving, nullptr);
    for (int step = 0; step < 180; ++step) {
        lastStep.clear();
        // Held in place by the game, as a pose-driven entity's body is.
        moving->SetGlobalPosition({0.0f, 1.5f, 0.0f});
        moving->SetLinearVelocity({0.0f, 0.0f, 0.0f});
        flat->Simulate(physics::Scene::kFixedTimeStep);
        flat->FetchResults();
    }
    const uint32_t m = middle->GetCreationNumber();
    EXPECT_EQ(lastStep, (std::set<std::pair<uint32_t, uint32_t>>{{m, m + 1}, {m, m + 2}, {m, m + 3}}));
    m_sdk->ReleaseScene(flat);
}

// Only a moved body's bounds are worked out in a step; rays still find every body where it is.
TEST_F(KinematicActor, RaysFindBodiesWhereTheSolverOrTheirPoseLeftThem) {
    physics::Scene* flat = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    physics::ActorDesc ball;
    ball.shapes.push_back(physics::SphereShape(0.5f));
    ball.body = physics::BodyDesc{};
    physics::Actor* rolling = flat->CreateActor(ball);
    rolling->SetLinearVelocity({10.0f, 0.0f, 0.0f});
    physics::Actor* placed = Kinematic(physics::SphereShape(0.5f), At(0.0f, 0.0f, 20.0f), flat);
    for (int step = 0; step < 60; ++step) {
        flat->Simulate(physics::Scene::kFixedTimeStep);
        flat->FetchResults();
        placed->SetGlobalPosition({0.0f, 0.0f, 20.0f - 0.25f * static_cast<float>(step)});
    }
    physics::RaycastHit hit;
    ASSERT_TRUE(flat->RaycastClosest({10.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, &hit));
    EXPECT_EQ(hit.actor, rolling);
    ASSERT_TRUE(flat->RaycastClosest({0.0f, 5.0f, 5.25f}, {0.0f, -1.0f, 0.0f}, 10.0f, &hit));
    EXPECT_EQ(hit.actor, placed);
    EXPECT_FALSE(flat->RaycastClosest({0.0f, 5.0f, 20.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, nullptr));
    m_sdk->ReleaseScene(flat);
}

// A placed ball's bounds reach ahead along its motion; whichever way it goes next (on, back,
// aside, or a jump across the field), it touches exactly the posts it overlaps, in the frame
// it overlaps them, and a ray finds it where it stands.
TEST_F(KinematicActor, APlacedBallTouchesWhatItOverlapsWhereverItGoesNext) {
    physics::Scene* flat = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    flat->SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch);
    std::set<uint32_t> touched;
    flat->SetContactReport([&](const physics::ContactPair& pair) { touched.insert(pair.actors[1]->GetCreationNumber()); });
    physics::Actor* ball = Kinematic(physics::SphereShape(0.5f), At(-3.0f, 0.0f, 0.0f), flat);
    // Posts of the same size on a grid 3 apart; the ball moves by 0.75, so a post is either
    // 0.75 from its centre (overlapping) or at least 1.5 (apart).
    std::vector<physics::Vec3> posts;
    for (float x : {0.0f, 3.0f, 6.0f}) {
        for (float z : {0.0f, 3.0f}) posts.push_back({x, 0.0f, z});
    }
    for (const physics::Vec3& at : posts) ASSERT_NE(Kinematic(physics::SphereShape(0.5f), At(at.x, at.y, at.z), flat), nullptr);
    std::vector<physics::Vec3> path;
    for (int i = 0; i <= 12; ++i) path.push_back({-3.0f + 0.75f * static_cast<float>(i), 0.0f, 0.0f});  // on
    for (int i = 1; i <= 4; ++i) path.push_back({6.0f, 0.0f, 0.75f * static_cast<float>(i)});           // aside
    for (int i = 1; i <= 8; ++i) path.push_back({6.0f - 0.75f * static_cast<float>(i), 0.0f, 3.0f});    // back
    path.push_back({6.0f, 0.0f, 0.0f});                                                                  // a jump
    path.push_back({6.75f, 0.0f, 0.0f});
    for (size_t frame = 0; frame < path.size(); ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const physics::Vec3 at = path[frame];
        ball->SetGlobalPosition(at);
        touched.clear();
        flat->Simulate(physics::Scene::kFixedTimeStep);
        flat->FetchResults();
        std::set<uint32_t> overlapped;
        for (size_t post = 0; post < posts.size(); ++post) {
            const float dx = posts[post].x - at.x, dz = posts[post].z - at.z;
            if (dx * dx + dz * dz < 1.0f) overlapped.insert(ball->GetCreationNumber() + 1 + static_cast<uint32_t>(post));
        }
        EXPECT_EQ(touched, overlapped);
        physics::RaycastHit hit;
        ASSERT_TRUE(flat->RaycastClosest({at.x, 5.0f, at.z}, {0.0f, -1.0f, 0.0f}, 10.0f, &hit));
        EXPECT_EQ(hit.actor, ball);
    }
    m_sdk->ReleaseScene(flat);
}

// Placed balls on crossing paths at speeds of their own (their leaves keep moving away from the
// ones the tree put them beside) touch exactly the balls they overlap, frame by frame.
TEST_F(KinematicActor, PlacedBallsOnCrossingPathsTouchExactlyWhatTheyOverlap) {
    physics::Scene* flat = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    flat->SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch);
    std::set<std::pair<uint32_t, uint32_t>> touched;
    flat->SetContactReport([&](const physics::ContactPair& pair) {
        touched.emplace(pair.actors[0]->GetCreationNumber(), pair.actors[1]->GetCreationNumber());
    });
    constexpr int kBalls = 60;
    constexpr float kRadius = 0.5f;
    std::vector<physics::Actor*> balls;
    std::vector<physics::Vec3> starts, velocities;
    for (int i = 0; i < kBalls; ++i) {
        // On a ring, each heading across it at one of a few speeds, so that the paths cross.
        const float angle = 0.1047f * static_cast<float>(i);
        const float speed = 0.2f + 0.1f * static_cast<float>(i % 5);
        starts.push_back({12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle)});
        velocities.push_back({-speed * std::cos(angle + 0.3f), 0.0f, -speed * std::sin(angle + 0.3f)});
        balls.push_back(Kinematic(physics::SphereShape(kRadius), At(starts[i].x, 0.0f, starts[i].z), flat));
        ASSERT_NE(balls.back(), nullptr);
    }
    int touchingFrames = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        std::vector<physics::Vec3> at;
        for (int i = 0; i < kBalls; ++i) {
            const float t = static_cast<float>(frame);
            at.push_back({starts[i].x + velocities[i].x * t, 0.0f, starts[i].z + velocities[i].z * t});
            balls[i]->SetGlobalPosition(at.back());
        }
        touched.clear();
        flat->Simulate(physics::Scene::kFixedTimeStep);
        flat->FetchResults();
        // Touching: the balls overlap. Gaps within a hair of none are left out, as rounding may put
        // them on either side.
        std::set<std::pair<uint32_t, uint32_t>> overlapping, borderline;
        for (int i = 0; i < kBalls; ++i) {
            for (int j = i + 1; j < kBalls; ++j) {
                const float dx = at[j].x - at[i].x, dz = at[j].z - at[i].z;
                const float gap = std::sqrt(dx * dx + dz * dz) - 2.0f * kRadius;
                const std::pair<uint32_t, uint32_t> key{balls[i]->GetCreationNumber(), balls[j]->GetCreationNumber()};
                if (std::abs(gap) < 1e-3f) {
                    borderline.insert(key);
                } else if (gap < 0.0f) {
                    overlapping.insert(key);
                }
            }
        }
        for (const auto& key : borderline) touched.erase(key);
        EXPECT_EQ(touched, overlapping);
        touchingFrames += !overlapping.empty();
    }
    EXPECT_GT(touchingFrames, 20) << "the paths cross often enough to test";
    m_sdk->ReleaseScene(flat);
}

}  // namespace
