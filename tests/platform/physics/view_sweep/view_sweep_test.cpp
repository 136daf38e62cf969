#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/memory_stream.h"
#include "platform/physics/cooked_mesh_format.h"
#include "platform/physics/sdk.h"
#include "tests/platform/physics/scene_fixture.h"
#include "tests/support/binary_writer.h"

namespace {

using physicstest::At;

constexpr float kReach = 1000.0f;

physics::Vec3 Scaled(const physics::Vec3& v, float by) { return {v.x * by, v.y * by, v.z * by}; }

// A square of two triangles, side 2 * half, in the plane z = 0 of the mesh.
std::shared_ptr<physics::TriangleMesh> Square(float half) {
    testsupport::BinaryWriter writer;
    writer.UInt32(physics::kCookedMeshTag).UInt32(4).UInt32(2);
    writer.Vector3(-half, -half, 0).Vector3(half, -half, 0).Vector3(half, half, 0).Vector3(-half, half, 0);
    writer.UInt32(0).UInt32(1).UInt32(2).UInt32(0).UInt32(2).UInt32(3);
    const std::vector<uint8_t> bytes = writer.Data();
    const MemoryReadBuffer stream(bytes.data(), bytes.size());
    return physics::CreateTriangleMesh(stream);
}

// Both sweeps of one actor along the view: the same actor met, at the same fraction within the
// tolerance of Bullet's cast (a gap of 0.001 along the normal, more along the motion when the
// motion grazes).
void ExpectSameHit(const physics::Actor& sweeper, const physics::Vec3& motion, const std::string& what) {
    physics::SweepHit bullet, view;
    const bool bulletMet = sweeper.LinearSweep(motion, &bullet);
    const bool viewMet = sweeper.SweepAlongView(motion, &view);
    ASSERT_EQ(viewMet, bulletMet) << what << ", sweeper " << sweeper.GetName();
    if (!bulletMet) return;
    EXPECT_EQ(view.actor, bullet.actor) << what << ", sweeper " << sweeper.GetName() << " met " << view.actor->GetName()
                                        << " at " << view.fraction << " instead of " << bullet.actor->GetName() << " at "
                                        << bullet.fraction;
    EXPECT_NEAR(view.fraction, bullet.fraction, 1e-4f) << what;
}

// Scenes of every kind of body the game makes, scattered about a line of sight, some of them
// beyond its reach and some twins of another (a tie, which the one made first wins).
class RandomScene {
public:
    explicit RandomScene(uint32_t seed) : m_random(seed), m_square(Square(3.0f)) {}
    ~RandomScene() { physics::ReleaseSDK(m_sdk); }
    RandomScene(const RandomScene&) = delete;
    RandomScene& operator=(const RandomScene&) = delete;

    void Check(uint32_t seed) {
        for (int i = 0; i < 80; ++i) Add(RandomBody());
        // A view a little off the z axis, and one straight along it.
        const physics::Vec3 views[] = {{Uniform(-0.2f, 0.2f), Uniform(-0.2f, 0.2f), 1.0f}, {0, 0, 1}};
        for (const physics::Vec3& view : views) {
            const float length = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
            const physics::Vec3 motion = Scaled(view, kReach / length);
            for (int round = 0; round < 4; ++round) {
                const std::string what = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
                for (const physics::Actor* actor : m_actors) ExpectSameHit(*actor, motion, what);
                Stir();
                m_scene->Simulate(physics::Scene::kFixedTimeStep);
                m_scene->FetchResults();
            }
        }
    }

private:

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    physics::Vec3 Around() { return {Uniform(-12, 12), Uniform(-12, 12), Uniform(-20, 1100)}; }

    physics::ActorDesc RandomBody() {
        physics::ActorDesc desc;
        desc.globalPose = At(0, 0, 0);
        desc.globalPose.translation = Around();
        const int kind = std::uniform_int_distribution<int>(0, 6)(m_random);
        const auto offset = [&] { return At(Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2)); };
        switch (kind) {
            case 0:  // the game's usual body: one sphere, placed by the game
                desc.shapes.push_back(physics::SphereShape(Uniform(0.3f, 3)));
                desc.body = physics::BodyDesc{.kinematic = true};
                break;
            case 1:  // several spheres
                for (int i = 0; i < 3; ++i) {
                    desc.shapes.push_back(physics::SphereShape(Uniform(0.3f, 2)));
                    desc.shapes.back().localPose = offset();
                }
                desc.body = physics::BodyDesc{.kinematic = true};
                break;
            case 2:
                desc.shapes.push_back(physics::BoxShape({Uniform(0.3f, 3), Uniform(0.3f, 3), Uniform(0.3f, 3)}));
                break;
            case 3:
                desc.shapes.push_back(physics::CapsuleShape(Uniform(0.3f, 1.5f), Uniform(0.5f, 3)));
                desc.body = physics::BodyDesc{.kinematic = true};
                break;
            case 4:
                desc.shape.mesh = m_square;
                break;
            case 5:  // a sphere, a box and a capsule
                desc.shapes.push_back(physics::SphereShape(Uniform(0.3f, 2)));
                desc.shapes.push_back(physics::BoxShape({Uniform(0.3f, 2), Uniform(0.3f, 2), Uniform(0.3f, 2)}));
                desc.shapes.back().localPose = offset();
                desc.shapes.push_back(physics::CapsuleShape(Uniform(0.3f, 1), Uniform(0.5f, 2)));
                desc.shapes.back().localPose = offset();
                desc.body = physics::BodyDesc{.kinematic = true};
                break;
            default:  // a sphere the solver moves: its bounds lag its pose after a step
                desc.shapes.push_back(physics::SphereShape(Uniform(0.3f, 2)));
                desc.body = physics::BodyDesc{};
                break;
        }
        return desc;
    }

    void Add(physics::ActorDesc desc) {
        desc.name = std::to_string(m_made++);
        m_actors.push_back(m_scene->CreateActor(desc));
        // Twins stand where their first stands: a tie along any line.
        if (std::uniform_int_distribution<int>(0, 7)(m_random) != 0) return;
        desc.name = std::to_string(m_made++) + " twin";
        m_actors.push_back(m_scene->CreateActor(desc));
    }

    // Moves, switches off and on, releases and adds bodies, as a frame of play does between sweeps.
    void Stir() {
        for (physics::Actor*& actor : m_actors) {
            const int what = std::uniform_int_distribution<int>(0, 9)(m_random);
            if (what == 0) {
                actor->SetGlobalPosition(Around());
            } else if (what == 1) {
                const physics::Vec3 at = actor->GetGlobalPosition();
                actor->SetGlobalPosition({at.x + Uniform(-1, 1), at.y + Uniform(-1, 1), at.z});
            } else if (what == 2) {
                actor->SetCollisionDisabled(!actor->IsCollisionDisabled());
            } else if (what == 3) {
                m_scene->ReleaseActor(actor);
                actor = m_scene->CreateActor(RandomBody());
            } else if (what == 4) {
                actor->SetLinearVelocity({Uniform(-30, 30), Uniform(-30, 30), Uniform(-30, 30)});
            }
        }
    }

    physics::SDK* m_sdk = physics::CreateSDK(physics::kSDKVersion, {});
    physics::Scene* m_scene = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    std::mt19937 m_random;
    std::shared_ptr<physics::TriangleMesh> m_square;
    std::vector<physics::Actor*> m_actors;
    int m_made = 0;
};

TEST(ViewSweep, MeetsWhatBulletsSweepMeetsInScenesOfEveryKindOfBody) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RandomScene scene(seed);
        scene.Check(seed);
    }
}

class ViewSweepCases : public physicstest::SceneFixture {
protected:
    ViewSweepCases() { m_scene = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}}); }

    physics::Actor* Sphere(float x, float y, float z, float radius, bool movedBySolver = false) {
        physics::ActorDesc desc;
        desc.shapes.push_back(physics::SphereShape(radius));
        desc.globalPose = At(x, y, z);
        desc.body = physics::BodyDesc{.kinematic = !movedBySolver};
        return m_scene->CreateActor(desc);
    }
};

// Spheres met in closed form: a twin, a mirror image and a sphere just within or beyond the
// reach of the sweep give what Bullet's cast gives.
TEST_F(ViewSweepCases, SpheresMeetAsBulletsCastMeetsThem) {
    const physics::Vec3 view{0, 0, kReach};
    struct Case {
        const char* what;
        std::vector<physics::Vec3> spheres;  // x, y, z of unit spheres, made in order
        int met;                             // index of the sphere met, -1 for none
    };
    const Case cases[] = {
        {"twins: the one made first", {{0, 0, 40}, {0, 0, 40}}, 0},
        {"mirrored across the line", {{0.5f, 0, 40}, {-0.5f, 0, 40}}, 0},
        {"the nearer of two", {{0, 0.5f, 60}, {0, 0, 40}}, 1},
        {"just within reach", {{0, 0, 1001.5f}}, 0},
        {"beyond reach", {{0, 0, 1002.5f}}, -1},
        {"behind the sweeper", {{0, 0, -5}}, -1},
        {"beside the line", {{2.5f, 0, 40}}, -1},
        {"overlapping ahead: met at once", {{0, 0.5f, 0.5f}}, 0},
        {"overlapping alongside: not met", {{1.5f, 0, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics::Actor* sweeper = Sphere(0, 0, 0, 1);
        std::vector<physics::Actor*> made;
        for (const physics::Vec3& at : c.spheres) made.push_back(Sphere(at.x, at.y, at.z, 1));
        physics::SweepHit bullet, viewHit;
        const bool bulletMet = sweeper->LinearSweep(view, &bullet);
        ASSERT_EQ(sweeper->SweepAlongView(view, &viewHit), c.met >= 0);
        ASSERT_EQ(bulletMet, c.met >= 0) << "Bullet's own sweep agrees";
        if (c.met >= 0) {
            EXPECT_EQ(viewHit.actor, made[static_cast<size_t>(c.met)]);
            EXPECT_EQ(bullet.actor, viewHit.actor);
            EXPECT_NEAR(viewHit.fraction, bullet.fraction, 1e-5f);
        }
        m_scene->ReleaseActor(sweeper);
        for (physics::Actor* actor : made) m_scene->ReleaseActor(actor);
    }
}

// A sphere that passes another within Bullet's touching gap is met or not as the float steps of
// Bullet's cast happen to fall; near the gap, at the end of the reach and across the line of
// centres, the view sweep must decide as Bullet does. Bullet's cast of a compound never tests a
// sphere within the gap whose bounds do not meet the cast's.
TEST_F(ViewSweepCases, DecidesGrazesAsBulletsCastDoes) {
    const physics::Vec3 view{0, 0, kReach};
    struct Line {
        const char* what;
        physics::Vec3 at;    // of the unit sphere met or passed, for step 0
        physics::Vec3 step;  // how far each step moves it
    };
    const Line lines[] = {
        {"grazed near", {2, 0, 3}, {1e-4f, 0, 0}},
        {"grazed far", {2, 0, 240}, {1e-4f, 0, 0}},
        {"grazed farther", {0, 2, 720}, {0, 1e-4f, 0}},
        {"grazed at the end of the reach", {1.4142f, 1.4142f, 998}, {1e-4f, 1e-4f, 0}},
        {"head on at the end of the reach", {0, 0, 1002}, {0, 0, 1e-4f}},
        {"touching beside the start", {2.001f, 0, 0}, {0, 0, 1e-4f}},
        {"touching beside, the bounds apart", {2.0001f, 0, 0.02f}, {0, 0, 1e-4f}},
    };
    physics::Actor* sweeper = Sphere(0, 0, 0, 1);
    // A sphere the solver moves is a child of a compound; one it does not is the body's shape.
    for (const bool movedBySolver : {false, true}) {
        for (const Line& line : lines) {
            for (int step = -30; step <= 30; ++step) {
                const float by = static_cast<float>(step);
                const physics::Vec3 at{line.at.x + by * line.step.x, line.at.y + by * line.step.y,
                                       line.at.z + by * line.step.z};
                // Moved into place, as in play: its leaf in the broadphase is then wider than its bounds.
                physics::Actor* other = Sphere(at.x, at.y + 0.01f, at.z, 1, movedBySolver);
                other->SetGlobalPosition(at);
                physics::SweepHit bullet, viewHit;
                const bool bulletMet = sweeper->LinearSweep(view, &bullet);
                const std::string what = std::string(line.what) + (movedBySolver ? ", moved by the solver" : "") +
                                         ", step " + std::to_string(step);
                EXPECT_EQ(sweeper->SweepAlongView(view, &viewHit), bulletMet) << what;
                if (bulletMet) {
                    EXPECT_NEAR(viewHit.fraction, bullet.fraction, 1e-4f) << what;
                }
                m_scene->ReleaseActor(other);
            }
        }
    }
}

// The grid follows what happens between sweeps: a sphere moved into the line, switched off, made
// after the first sweep, or released, is met or passed as it now stands.
TEST_F(ViewSweepCases, FollowsBodiesMovedMadeAndReleasedBetweenSweeps) {
    const physics::Vec3 view{0, 0, kReach};
    physics::Actor* sweeper = Sphere(0, 0, 0, 1);
    physics::Actor* far = Sphere(0, 0, 300, 1);
    physics::Actor* aside = Sphere(50, 0, 100, 1);
    physics::SweepHit hit;
    ASSERT_TRUE(sweeper->SweepAlongView(view, &hit));
    EXPECT_EQ(hit.actor, far);
    aside->SetGlobalPosition({0, 0, 100});
    ASSERT_TRUE(sweeper->SweepAlongView(view, &hit));
    EXPECT_EQ(hit.actor, aside) << "moved into the line";
    aside->SetCollisionDisabled(true);
    ASSERT_TRUE(sweeper->SweepAlongView(view, &hit));
    EXPECT_EQ(hit.actor, far) << "switched off";
    physics::Actor* made = Sphere(0, 0, 50, 1);
    ASSERT_TRUE(sweeper->SweepAlongView(view, &hit));
    EXPECT_EQ(hit.actor, made) << "made after the first sweep";
    m_scene->ReleaseActor(made);
    m_scene->ReleaseActor(far);
    EXPECT_FALSE(sweeper->SweepAlongView(view, &hit)) << "released";
    sweeper->SetGlobalPosition({50, 0, 0});
    aside->SetCollisionDisabled(false);
    EXPECT_FALSE(sweeper->SweepAlongView(view, &hit)) << "the sweeper moved off the line";
    // From (50, 0, 0) towards (0, 0, 100).
    const float toAside = kReach / std::sqrt(50.0f * 50.0f + 100.0f * 100.0f);
    ASSERT_TRUE(sweeper->SweepAlongView({-50.0f * toAside, 0, 100.0f * toAside}, &hit)) << "another view";
    EXPECT_EQ(hit.actor, aside);
}

// A sphere moved a little stays within its broadphase leaf: the sweep still meets or passes it
// where it now stands (one the solver moved, as Bullet's sweep does through its lagging bounds).
TEST_F(ViewSweepCases, MeetsSpheresWhereSmallMovesLeaveThem) {
    const physics::Vec3 view{0, 0, kReach};
    physics::Actor* sweeper = Sphere(0, 0, 0, 1);
    for (const bool movedBySolver : {false, true}) {
        SCOPED_TRACE(movedBySolver ? "moved by the solver" : "placed by the game");
        physics::Actor* other = Sphere(2.004f, 0, 100, 1, movedBySolver);
        physics::SweepHit hit;
        EXPECT_FALSE(sweeper->SweepAlongView(view, &hit)) << "just beside the line";
        for (const float x : {1.998f, 2.004f, 1.99f}) {
            if (movedBySolver) {
                other->SetLinearVelocity({(x - other->GetGlobalPosition().x) / physics::Scene::kFixedTimeStep, 0, 0});
                m_scene->Simulate(physics::Scene::kFixedTimeStep);
                m_scene->FetchResults();
            } else {
                other->SetGlobalPosition({x, 0, 100});
            }
            physics::SweepHit bullet;
            const bool meets = sweeper->LinearSweep(view, &bullet);
            if (!movedBySolver) {
                EXPECT_EQ(meets, x < 2.0f) << "Bullet's own sweep, at x " << x;
            }
            ASSERT_EQ(sweeper->SweepAlongView(view, &hit), meets) << "at x " << x;
            if (meets) {
                EXPECT_NEAR(hit.fraction, bullet.fraction, 1e-4f);
            }
        }
        m_scene->ReleaseActor(other);
    }
}

}  // namespace
