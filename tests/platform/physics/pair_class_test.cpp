#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/physics/scene.h"
#include "tests/platform/physics/scene_fixture.h"

namespace {

constexpr uint8_t kRed = 1, kBlue = 2;

// Every class pairs with every class but red with a later blue.
physics::PairClassRows RedRefusesBlue() {
    physics::PairClassRows rows = physics::EveryPairOfClasses();
    rows[kRed] &= ~(1u << kBlue);
    return rows;
}

class PairClasses : public physicstest::SceneFixture {
protected:
    // A kinematic ball: placed by the game, never pushed, so only its class decides its pairs.
    physics::Actor* Placed(float x, uint8_t pairClass) {
        physics::ActorDesc desc;
        desc.shapes.push_back(physics::SphereShape(0.5f));
        desc.globalPose = physicstest::At(x, 0.0f, 0.0f);
        desc.body = physics::BodyDesc{};
        desc.body->kinematic = true;
        physics::Actor* actor = m_scene->CreateActor(desc);
        actor->SetPairClass(pairClass);
        return actor;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            m_scene->Simulate(physics::Scene::kFixedTimeStep);
            m_scene->FetchResults();
        }
    }
};

// The rows are read one way: the class of the actor made first picks the row.
TEST_F(PairClasses, ARefusedPairNeverEntersTheBroadphase) {
    const struct {
        uint8_t first, second;
        size_t pairs;
    } cases[] = {{kRed, kBlue, 0}, {kBlue, kRed, 1}, {kRed, kRed, 1}, {physics::kFirstPairClass, kBlue, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " then " << int(c.second));
        physics::Scene* scene = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
        std::swap(scene, m_scene);
        m_scene->SetPairClassRows(RedRefusesBlue());
        Placed(0.0f, c.first);
        Placed(0.6f, c.second);
        Step();
        EXPECT_EQ(m_scene->BroadphasePairCount(), c.pairs);
        std::swap(scene, m_scene);
        m_sdk->ReleaseScene(scene);
    }
}

// A body the solver moves is pushed by what it meets whatever the classes say.
TEST_F(PairClasses, ABodyTheSolverMovesPairsWhateverItsClass) {
    m_scene->SetPairClassRows(RedRefusesBlue());
    physics::Actor* floor = StaticBox(0.0f, 0.0f, 0.0f);
    floor->SetPairClass(kRed);
    physics::Actor* ball = Ball(0.0f, 0.6f, 0.0f);
    ball->SetPairClass(kBlue);
    Run(1.0f);
    EXPECT_EQ(m_scene->BroadphasePairCount(), 1u);
    EXPECT_GT(ball->GetGlobalPosition().y, 0.4f) << "the floor still holds the ball";
}

// A change of class takes a refused pair away at once and makes an allowed one at the next step,
// also once both actors stood still long enough to leave the broadphase's moving set.
TEST_F(PairClasses, PairsFollowAChangeOfClassOrOfTheRows) {
    m_scene->SetPairClassRows(RedRefusesBlue());
    physics::Actor* red = Placed(0.0f, kRed);
    physics::Actor* other = Placed(0.6f, kRed);
    for (int stillSteps : {1, 5}) {
        SCOPED_TRACE(testing::Message() << stillSteps << " steps standing still");
        Step(stillSteps);
        ASSERT_EQ(m_scene->BroadphasePairCount(), 1u);
        other->SetPairClass(kBlue);
        EXPECT_EQ(m_scene->BroadphasePairCount(), 0u) << "gone before the next step";
        Step(stillSteps);
        EXPECT_EQ(m_scene->BroadphasePairCount(), 0u);
        m_scene->SetPairClassRows(physics::EveryPairOfClasses());
        Step();
        EXPECT_EQ(m_scene->BroadphasePairCount(), 1u) << "the rows let it through again";
        m_scene->SetPairClassRows(RedRefusesBlue());
        EXPECT_EQ(m_scene->BroadphasePairCount(), 0u) << "the rows refuse it again";
        Step(stillSteps);
        other->SetPairClass(kRed);
        Step();
        EXPECT_EQ(m_scene->BroadphasePairCount(), 1u) << "its class lets it through again";
    }
    EXPECT_EQ(red->GetPairClass(), kRed);
}

// The pairs the classes keep are reported as they were without any class: the same actors, events,
// points and normals, frame by frame.
TEST_F(PairClasses, KeptPairsReportWhatTheyReportedWithoutClasses) {
    using Heard = std::tuple<uint32_t, uint32_t, uint32_t, float, float, float, float, float, float>;
    const auto run = [this](bool classes) {
        physics::Scene* scene = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
        std::swap(scene, m_scene);
        std::vector<Heard> heard;
        m_scene->SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch | physics::kNotifyOnStartTouch);
        m_scene->SetContactReport([&heard](const physics::ContactPair& pair) {
            heard.emplace_back(pair.actors[0]->GetCreationNumber(), pair.actors[1]->GetCreationNumber(), pair.events,
                               pair.point.x, pair.point.y, pair.point.z, pair.normal.x, pair.normal.y, pair.normal.z);
        });
        if (classes) m_scene->SetPairClassRows(RedRefusesBlue());
        std::vector<physics::Actor*> actors;
        for (int i = 0; i < 6; ++i) actors.push_back(Placed(0.7f * static_cast<float>(i), i % 3 == 0 ? kRed : kBlue));
        for (int frame = 0; frame < 20; ++frame) {
            for (size_t i = 0; i < actors.size(); ++i) {
                const float x = 0.7f * static_cast<float>(i) + 0.02f * static_cast<float>(frame) * (i % 2 ? 1.0f : -1.0f);
                actors[i]->SetGlobalPosition({x, 0.01f * static_cast<float>(i), 0.0f});
            }
            Step();
        }
        std::swap(scene, m_scene);
        m_sdk->ReleaseScene(scene);
        return heard;
    };
    const std::vector<Heard> all = run(false);
    std::vector<Heard> kept;
    for (const Heard& pair : all) {
        // Actors 1 and 4 are red; a red one made before a blue one is refused.
        const uint32_t first = std::get<0>(pair), second = std::get<1>(pair);
        const bool firstRed = (first - 1) % 3 == 0, secondRed = (second - 1) % 3 == 0;
        if (!(firstRed && !secondRed)) kept.push_back(pair);
    }
    ASSERT_LT(kept.size(), all.size()) << "the scene has refused pairs";
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(run(true), kept);
}

}  // namespace
