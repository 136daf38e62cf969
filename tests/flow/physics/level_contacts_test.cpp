// The contacts of a small level, frame by frame, as the base game's frame makes them: the game
// writes every entity's pose, the scene steps, the report calls the handlers and the entities
// whose model turns physics on read their pose back. Whatever the scene does with the bodies
// whose motion comes from the game, these pairs, points and normals must reach the handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "flow/physics/physx_contact_report.h"
#include "tests/flow/physics/physics_world.h"

namespace {

using physicsworld::PhysicsWorld;
using physicsworld::Thing;
using physicsworld::Touches;

constexpr int kFrames = 24;
constexpr float kSlack = 1e-4f;

struct Heard {
    int frame;
    CEntity* self;
    CEntity* other;
    CVector3 point;
    CVector3 normal;
};

// A path gives the entity's position in a frame, before the step.
using Path = std::function<CVector3(int frame)>;

// Along x from x0 at frame 0, a step each frame.
Path Line(float x0, float step, float y, float z) {
    return [=](int frame) { return CVector3(x0 + step * static_cast<float>(frame), y, z); };
}

// Up to the turning frame and back again.
Path ThereAndBack(float x0, float step, int turn, float z) {
    return [=](int frame) {
        const int along = frame <= turn ? frame : 2 * turn - frame;
        return CVector3(x0 + step * static_cast<float>(along), 0.0f, z);
    };
}

class LevelContacts : public PhysicsWorld {
protected:
    void SetUp() override {
        PhysicsWorld::SetUp();
        InstallContactReport(*PhysicsScene, report);
        posed = &Model(kCollisionSphere);
        driven = &Model(kCollisionSphere);
        driven->m_physicsEnabled = 1;
        boxed = &Model(kCollisionSphereAndBox);
        boxed->m_collisionShapes[0].m_scale = {2.0f, 2.0f, 2.0f};
    }

    // An entity of the level whose pose the game writes every frame.
    Thing& Posed(const Path& path, CModelInfo* info = nullptr, bool scenery = false) {
        Thing& entity = Make(0, info ? info : posed, path(0));
        Live(entity, scenery);
        if (path) paths.emplace(&entity, path);
        return entity;
    }

    // An entity whose model turns physics on, set going at the velocity (units per second).
    Thing& Driven(const CVector3& at, const CVector3& velocity) {
        Thing& entity = Make(0, driven, at);
        Live(entity, false);
        entity.GetActor()->SetLinearVelocity({velocity.x, velocity.y, velocity.z});
        return entity;
    }

    void Live(Thing& entity, bool scenery) {
        entity.SetUID(++uids);
        entity.Activate();
        entity.SetEnabled(true);
        CreatePhysXPrimitive(&entity, scenery);
        ASSERT_NE(entity.GetActor(), nullptr);
    }

    // The base game's frames: poses written, the step, its contacts, the results read back.
    void Play(int frames = kFrames) {
        for (int frame = 1; frame <= frames; ++frame) {
            for (auto& [entity, path] : paths) {
                entity->SetPosition(path(frame));
                entity->SyncActorPose();
            }
            for (CEntity* entity : driving) entity->SyncActorPose();
            Touches::all.clear();
            PhysicsScene->Simulate(physics::Scene::kFixedTimeStep);
            PhysicsScene->FetchResults();
            entities.ApplyPhysicsResults();
            for (const physicsworld::Touch& t : Touches::all) heard.push_back({frame, t.self, t.other, t.point, t.normal});
        }
    }

    // What the handlers of the two heard, in the order they heard it.
    std::vector<Heard> Between(const CEntity& a, const CEntity& b) const {
        std::vector<Heard> between;
        for (const Heard& h : heard) {
            if ((h.self == &a && h.other == &b) || (h.self == &b && h.other == &a)) between.push_back(h);
        }
        return between;
    }

    PhysXContactReport report;
    CModelInfo* posed = nullptr;
    CModelInfo* driven = nullptr;
    CModelInfo* boxed = nullptr;
    std::map<CEntity*, Path> paths;
    std::vector<CEntity*> driving;
    std::vector<Heard> heard;
    int32_t uids = 0;
};

void ExpectNear(const CVector3& got, const CVector3& wanted, const char* what) {
    EXPECT_NEAR(got.x, wanted.x, kSlack) << what;
    EXPECT_NEAR(got.y, wanted.y, kSlack) << what;
    EXPECT_NEAR(got.z, wanted.z, kSlack) << what;
}

// Every frame of the touch: the first-made entity's handler, then the other's, each with the
// pair's one point and its normal (from the later-made entity towards the first).
void ExpectTouches(const std::vector<Heard>& got, const CEntity& first, const CEntity& second,
                   const std::vector<int>& frames, const std::function<CVector3(int)>& point,
                   const std::function<CVector3(int)>& normal) {
    ASSERT_EQ(got.size(), 2 * frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << frames[i]);
        for (size_t side = 0; side < 2; ++side) {
            const Heard& h = got[2 * i + side];
            EXPECT_EQ(h.frame, frames[i]);
            EXPECT_EQ(h.self, side == 0 ? &first : &second);
            ExpectNear(h.point, point(frames[i]), "point");
            ExpectNear(h.normal, normal(frames[i]), "normal");
        }
    }
}

// The frame in which the runners turn back.
constexpr int kTurn = 8;

// Pose-driven runners touch a pose-driven post, a static rock and a static box wall and turn back
// before their centres pass; two bodies with physics meet head-on; a third rams a pose-driven
// target. Each pair stands apart from the others.
class ALevel : public LevelContacts {
protected:
    void SetUp() override {
        LevelContacts::SetUp();
        runner = &Posed(ThereAndBack(-5.25f, 0.5f, kTurn, 0.0f));
        post = &Posed(Line(0.0f, 0.0f, 0.0f, 0.0f));
        walker = &Posed(ThereAndBack(-5.25f, 0.5f, kTurn, 20.0f));
        rock = &Posed(Line(0.0f, 0.0f, 0.0f, 20.0f), nullptr, true);
        left = &Driven({-5.25f, 0.0f, 40.0f}, {30.0f, 0.0f, 0.0f});
        right = &Driven({5.25f, 0.0f, 40.0f}, {-30.0f, 0.0f, 0.0f});
        ram = &Driven({-5.25f, 0.0f, 60.0f}, {30.0f, 0.0f, 0.0f});
        target = &Posed(Line(0.0f, 0.0f, 0.0f, 60.0f));
        slider = &Posed(ThereAndBack(-5.25f, 0.5f, kTurn, 80.0f));
        wall = &Posed(Line(0.0f, 0.0f, 0.0f, 80.0f), boxed, true);
        driving = {left, right, ram};
    }

    Thing *runner, *post, *walker, *rock, *left, *right, *ram, *target, *slider, *wall;
};

// Half-way between the runner's surface and the post's (or the wall's face): both reach 1 from
// their centres, the runner's at x - 0.5 frames from its start.
CVector3 RunnerTouch(int frame, float z) {
    const int along = frame <= kTurn ? frame : 2 * kTurn - frame;
    return {(-5.25f + 0.5f * static_cast<float>(along)) * 0.5f, 0.0f, z};
}

const CVector3 kTowardsMinusX{-1.0f, 0.0f, 0.0f};

TEST_F(ALevel, PoseDrivenEntitiesTouchWhereTheGamePutThemWhileTheyOverlap) {
    Play();
    struct Pair {
        const char* what;
        Thing* mover;
        Thing* still;
        float z;
    };
    for (const Pair& pair : {Pair{"a post", runner, post, 0.0f}, Pair{"a static rock", walker, rock, 20.0f},
                             Pair{"a static box", slider, wall, 80.0f}}) {
        SCOPED_TRACE(pair.what);
        ExpectTouches(
            Between(*pair.mover, *pair.still), *pair.mover, *pair.still, {7, 8, 9},
            [&](int frame) { return RunnerTouch(frame, pair.z); }, [](int) { return kTowardsMinusX; });
    }
}

TEST_F(ALevel, BodiesWithPhysicsMeetHeadOnAndStayTouching) {
    Play();
    std::vector<int> frames;
    for (int frame = 10; frame <= kFrames; ++frame) frames.push_back(frame);
    // Each covers half a unit a frame and moves after the frame's contacts are found: 8.5 units
    // apart after nine frames, so first touching in the tenth.
    ExpectTouches(
        Between(*left, *right), *left, *right, frames, [](int) { return CVector3(0.0f, 0.0f, 40.0f); },
        [](int) { return kTowardsMinusX; });
    EXPECT_NEAR(left->GetPosition().x, left->GetActor()->GetGlobalPosition().x, kSlack) << "the entity follows its body";
}

TEST_F(ALevel, ABodyWithPhysicsFirstTouchesAPoseDrivenOneWhereItsPathMeetsIt) {
    Play();
    const std::vector<Heard> got = Between(*ram, *target);
    ASSERT_GE(got.size(), 4u);
    for (size_t side = 0; side < 2; ++side) {
        EXPECT_EQ(got[side].frame, 8);
        EXPECT_EQ(got[side].self, side == 0 ? ram : target);
        ExpectNear(got[side].point, {-0.875f, 0.0f, 60.0f}, "point");
        ExpectNear(got[side].normal, kTowardsMinusX, "normal");
    }
    EXPECT_EQ(got[2].frame, 9) << "and still touches it in the next frame";
}

TEST_F(ALevel, NoOtherEntitiesTouch) {
    Play();
    const std::vector<std::pair<CEntity*, CEntity*>> pairs = {{runner, post}, {walker, rock}, {left, right},
                                                               {ram, target}, {slider, wall}};
    size_t paired = 0;
    for (const auto& [a, b] : pairs) paired += Between(*a, *b).size();
    EXPECT_EQ(paired, heard.size());
}

// A sweep of each entity's actor meets the next body on its path, whatever moves either.
TEST_F(ALevel, SweepsMeetPoseDrivenStaticAndPhysicsBodies) {
    struct Sweep {
        const char* what;
        Thing* from;
        float along;
        Thing* meets;
    };
    const Sweep sweeps[] = {
        {"posed to posed", runner, 10.0f, post},   {"posed to static", walker, 10.0f, rock},
        {"posed to a box", slider, 10.0f, wall},   {"physics to posed", ram, 10.0f, target},
        {"posed to physics", target, -10.0f, ram},
    };
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.what);
        physics::SweepHit hit;
        ASSERT_TRUE(sweep.from->GetActor()->LinearSweep({sweep.along, 0.0f, 0.0f}, &hit));
        EXPECT_EQ(hit.actor, sweep.meets->GetActor());
        // 5.25 apart, 2 of it the two radii (or the ball's and the box's half width).
        EXPECT_NEAR(hit.fraction, 3.25f / 10.0f, 0.005f);
        EXPECT_NEAR(hit.normal.x, sweep.along > 0 ? -1.0f : 1.0f, 1e-3f);
    }
}

// A pose-driven body used to fall asleep 0.4 s after it was made, however the game moved it,
// and two such stopped reporting their touches.
TEST_F(LevelContacts, PoseDrivenEntitiesThatHaveStoodLongStillReportTheirTouches) {
    constexpr int kWait = 60;
    Thing& runner = Posed([](int frame) { return CVector3(frame < kWait ? -5.25f : -1.75f, 0.0f, 0.0f); });
    Thing& post = Posed(Line(0.0f, 0.0f, 0.0f, 0.0f));
    Play(kWait + 2);
    ExpectTouches(
        Between(runner, post), runner, post, {kWait, kWait + 1, kWait + 2},
        [](int) { return CVector3(-0.875f, 0.0f, 0.0f); }, [](int) { return kTowardsMinusX; });
}

// The target's body is where the game puts it, always: the ram stops against it (its material
// gives no bounce, only the overlap is mended) instead of pushing it aside.
TEST_F(ALevel, ABodyWithPhysicsMeetsAPoseDrivenOneAsOneThatDoesNotMove) {
    Play();
    const physics::Vec3 at = target->GetActor()->GetGlobalPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.z, 60.0f);
    EXPECT_LT(ram->GetPosition().x, -1.9f);
    EXPECT_GT(ram->GetPosition().x, -2.5f);
    EXPECT_LT(ram->GetActor()->GetLinearVelocity().x, 0.05f) << "it no longer pushes on";
}

}  // namespace
