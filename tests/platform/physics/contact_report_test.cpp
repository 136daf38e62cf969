/*
 * Checks which touching pairs a scene reports, in what order and with what contents. The flags set
 * for a pair of actor groups choose the events, a step finds the contacts, and the callback
 * receives one pair per call. The fixture's callback copies pairs into a list that the tests read
 * after running; tests that need another scene or another reaction install their own callback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/platform/physics/scene_fixture.h"

namespace {

// Names actors by creation number instead of by pointer, so that reports from two separate SDK
// instances can be compared.
struct Reported {
    uint32_t first;
    uint32_t second;
    uint32_t events;
    bool operator==(const Reported&) const = default;
};

class PhysicsContactReport : public physicstest::SceneFixture {
protected:
    PhysicsContactReport() {
        m_scene->SetContactReport([this](const physics::ContactPair& pair) { m_pairs.push_back(pair); });
    }

    // Three balls dropped onto two boxes; what the report heard, frame by frame.
    std::vector<Reported> DropBalls(uint32_t flags) {
        // Set before the first step, so contacts are reported from the start.
        m_scene->SetActorGroupPairFlags(0, 0, flags);
        StaticBox(0.0f, 0.0f, 0.0f);
        StaticBox(3.0f, 0.0f, 0.0f);
        Ball(3.0f, 1.0f, 0.0f);
        Ball(0.0f, 2.0f, 0.0f);
        // Set 0.2 to the side of the ball below it, so the two meet off centre and do not simply
        // stack.
        Ball(0.2f, 3.5f, 0.0f);
        Run(2.0f);
        std::vector<Reported> heard;
        // The pairs hold pointers to actors, which are still valid here because nothing has been
        // released since the run.
        for (const physics::ContactPair& pair : m_pairs) {
            heard.push_back({pair.actors[0]->GetCreationNumber(), pair.actors[1]->GetCreationNumber(), pair.events});
        }
        return heard;
    }

    // Grows over every run until a test clears it.
    std::vector<physics::ContactPair> m_pairs;
};

TEST_F(PhysicsContactReport, ATouchingPairIsReportedWithItsPointAndNormal) {
    m_scene->SetActorGroupPairFlags(0, 0, physics::kNotifyOnStartTouch);
    physics::Actor* box = StaticBox(0.0f, 0.0f, 0.0f);
    physics::Actor* ball = Ball(0.0f, 1.0f, 0.0f);
    Run(1.0f);
    // The ball goes on resting on the box after landing, yet only the first touch counts as a
    // start.
    ASSERT_EQ(m_pairs.size(), 1u);
    const physics::ContactPair& pair = m_pairs[0];
    EXPECT_EQ(pair.actors[0], box);
    EXPECT_EQ(pair.actors[1], ball);
    EXPECT_EQ(pair.events, physics::kNotifyOnStartTouch);
    EXPECT_NEAR(pair.point.y, 0.0f, 0.02f);
    // From the ball towards the box.
    EXPECT_NEAR(pair.normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsContactReport, NothingIsReportedWithoutFlagsForTheGroups) {
    const std::vector<Reported> heard = DropBalls(0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PhysicsContactReport, TwoRunsOfTheSameSceneReportTheSameOrder) {
    const std::vector<Reported> first = DropBalls(physics::kNotifyOnTouch | physics::kNotifyOnStartTouch);
    ASSERT_FALSE(first.empty());
    // Within a pair, the actor created earlier comes first.
    for (const Reported& pair : first) EXPECT_LT(pair.first, pair.second);

    physics::SDK* again = physics::CreateSDK(physics::kSDKVersion, {});
    // The fixture's member now holds the new SDK and the local one the old, which is released
    // below. The scene pointer has to follow, and the new scene needs its own callback.
    std::swap(again, m_sdk);
    m_scene = m_sdk->CreateScene({{0.0f, physicstest::kGravity, 0.0f}});
    m_scene->SetContactReport([this](const physics::ContactPair& pair) { m_pairs.push_back(pair); });
    // Otherwise the second result would begin with the pairs of the first run.
    m_pairs.clear();
    const std::vector<Reported> second = DropBalls(physics::kNotifyOnTouch | physics::kNotifyOnStartTouch);
    physics::ReleaseSDK(again);
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsContactReport, APairThatPartsIsReportedOnce) {
    m_scene->SetActorGroupPairFlags(0, 0, physics::kNotifyOnEndTouch);
    StaticBox(0.0f, 0.0f, 0.0f);
    physics::Actor* ball = Ball(0.0f, 0.5f, 0.0f);
    Run(0.5f);
    // The ball has been touching the box all along, but only partings were asked for.
    EXPECT_TRUE(m_pairs.empty());
    ball->SetLinearVelocity({0.0f, 10.0f, 0.0f});
    Run(0.5f);
    ASSERT_EQ(m_pairs.size(), 1u);
    EXPECT_EQ(m_pairs[0].events, physics::kNotifyOnEndTouch);
}

// The report may release actors; the pairs of the same step still to come mark them.
TEST_F(PhysicsContactReport, AnActorReleasedByTheReportIsMarkedInLaterPairs) {
    m_scene->SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch);
    StaticBox(0.0f, 0.0f, 0.0f);
    physics::Actor* ball = Ball(0.0f, 0.5f, 0.0f);
    Ball(0.0f, 1.5f, 0.0f);
    std::vector<physics::ContactPair> heard;
    m_scene->SetContactReport([&](const physics::ContactPair& pair) {
        heard.push_back(pair);
        // Runs for the second pair as well, where the ball is already gone and the call changes
        // nothing.
        m_scene->ReleaseActor(ball);
    });
    Run(physics::Scene::kFixedTimeStep);
    // The lower ball spans y = 0 to 1, so it touches both the box and the ball above: the pairs
    // are box with ball, then ball with upper ball. Its release during the first leaves a null
    // pointer and a set flag in the second.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].actors[1], ball);
    EXPECT_EQ(heard[1].actors[0], nullptr);
    EXPECT_TRUE(heard[1].isDeletedActor[0]);
    EXPECT_FALSE(heard[1].isDeletedActor[1]);
}

}  // namespace

// A refused pair is never worked out, so never reported; a pair the solver moves a body of is
// pushed apart and reported whatever the filter says.
TEST_F(PhysicsContactReport, APairTheFilterRefusesIsNeverReportedUnlessTheSolverMovesIt) {
    // A kinematic ball on a static box has no body the solver moves, so the filter decides; a
    // dynamic ball is reported even when the filter would refuse.
    const struct {
        bool kinematic, refused, reported;
    } cases[] = {{true, false, true}, {true, true, false}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kinematic " << c.kinematic << ", refused " << c.refused);
        physics::Scene* scene = m_sdk->CreateScene({{0.0f, physicstest::kGravity, 0.0f}});
        std::vector<physics::ContactPair> pairs;
        scene->SetContactReport([&pairs](const physics::ContactPair& pair) { pairs.push_back(pair); });
        scene->SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch);
        physics::ActorDesc box;
        box.shapes.push_back(physics::BoxShape({1.0f, 0.5f, 1.0f}));
        box.globalPose = physicstest::At(0.0f, -0.5f, 0.0f);
        const physics::Actor* floor = scene->CreateActor(box);
        physics::ActorDesc ball;
        ball.shapes.push_back(physics::SphereShape(0.5f));
        ball.body = physics::BodyDesc{};
        ball.body->kinematic = c.kinematic;
        // The box's top is at -0.5 + 0.5 = 0 and the ball's lowest point at -0.05, so they overlap
        // from the first step.
        ball.globalPose = physicstest::At(0.0f, 0.45f, 0.0f);
        const physics::Actor* toucher = scene->CreateActor(ball);
        std::vector<std::pair<const physics::Actor*, const physics::Actor*>> asked;
        scene->SetPairFilter([&](const physics::Actor& first, const physics::Actor& second) {
            asked.emplace_back(&first, &second);
            return !c.refused;
        });
        for (int frame = 0; frame < 30; ++frame) {
            scene->Simulate(physics::Scene::kFixedTimeStep);
            scene->FetchResults();
        }
        EXPECT_EQ(!pairs.empty(), c.reported);
        if (c.kinematic) {
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.front(), std::make_pair(floor, toucher)) << "the actor made first comes first";
        } else {
            // The filter is not even asked about a pair with a dynamic body.
            EXPECT_TRUE(asked.empty());
            EXPECT_GT(toucher->GetGlobalPosition().y, 0.4f) << "the floor still holds the ball";
        }
        m_sdk->ReleaseScene(scene);
    }
}
