/*
 * Hands contact pairs to a contact report, either built by hand or made by the scene during a
 * simulation step, and judges the outcome by the touches that the entities' handlers recorded.
 * That record is static and outlasts a single pair, so it has to be cleared between measurements.
 * Whether a pair may collide depends on the current level's team matrix and settings, on the
 * models' collision groups and on the state of the two entities. The tests change one of these and
 * send the pair again.
 */
#include "flow/physics/physx_contact_report.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "engine/graphics/sprite.h"
#include "game/level/level_map.h"
#include "platform/physics/contact_report.h"
#include "tests/flow/physics/physics_world.h"

namespace {

using physicsworld::PhysicsWorld;
using physicsworld::ShieldThing;
using physicsworld::ShotThing;
using physicsworld::Thing;
using physicsworld::Touches;

class Contacts : public PhysicsWorld {
protected:
    // Both entities need their actors first, because a pair names actors and not entities. The
    // three coordinates of the point differ, so a mixed-up component would show.
    static physics::ContactPair PairOf(const CEntity& a, const CEntity& b) {
        physics::ContactPair pair;
        pair.actors[0] = a.GetActor();
        pair.actors[1] = b.GetActor();
        pair.events = physics::kNotifyOnTouch;
        pair.point = {1.0f, 2.0f, 3.0f};
        pair.normal = {0.0f, 1.0f, 0.0f};
        return pair;
    }
    // Whether the pair reached a collision handler.
    bool Collides(const CEntity& a, const CEntity& b) {
        // Touches of earlier pairs would otherwise count as an answer for this one. One handler
        // call is enough for true, whichever entity received it.
        Touches::all.clear();
        report.onContactNotify(PairOf(a, b));
        return !Touches::all.empty();
    }
    // A reference into the level itself, so a write here takes effect with the next pair.
    TeamMatrix& Matrix() { return container.GetCurrentLevel()->m_teamMatrix; }

    // A member and not a local, so it is still alive when TearDown releases the scene it may be
    // installed in.
    PhysXContactReport report;
};

TEST_F(Contacts, BothHandlersRunOnceWithTheOtherAndTheFirstPoint) {
    Thing& a = MakeWithActor(0);
    Thing& b = MakeWithActor(0);
    report.onContactNotify(PairOf(a, b));
    // One pair gives two records: the handler of the pair's first entity runs before that of the
    // second, and each is told of the other.
    ASSERT_EQ(Touches::all.size(), 2u);
    EXPECT_EQ(Touches::all[0].self, &a);
    EXPECT_EQ(Touches::all[0].other, &b);
    EXPECT_EQ(Touches::all[1].self, &b);
    EXPECT_EQ(Touches::all[1].other, &a);
    // Both entities get the same normal; it is not reversed for the second one.
    for (const physicsworld::Touch& touch : Touches::all) {
        EXPECT_EQ((std::array{touch.point.x, touch.point.y, touch.point.z}), (std::array{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ((std::array{touch.normal.x, touch.normal.y, touch.normal.z}), (std::array{0.0f, 1.0f, 0.0f}));
    }
}

TEST_F(Contacts, AnInstalledReportHearsEachTouchingPairOfAStepOnce) {
    InstallContactReport(*PhysicsScene, report);
    Thing& first = MakeWithActor(0);
    Thing& second = MakeWithActor(0);
    // Two spheres of radius 1 with centres 1 apart overlap, as they touch up to a distance of 2.
    second.GetActor()->SetGlobalPosition({1.0f, 0.0f, 0.0f});
    PhysicsScene->Simulate(physics::Scene::kFixedTimeStep);
    ASSERT_TRUE(PhysicsScene->FetchResults());
    ASSERT_EQ(Touches::all.size(), 2u);
    EXPECT_EQ(Touches::all[0].self, &first) << "the actor made first comes first";
    EXPECT_EQ(Touches::all[1].self, &second);
}

TEST_F(Contacts, APairWithADeletedActorOrOneEntityReachesNoHandler) {
    Thing& a = MakeWithActor(0);
    Thing& b = MakeWithActor(0);
    // Either actor of a pair can be marked as deleted, so each side is tried on a fresh pair. The
    // actors themselves still exist, which leaves the flag alone to stop the report.
    for (int side = 0; side < 2; ++side) {
        physics::ContactPair pair = PairOf(a, b);
        pair.isDeletedActor[side] = true;
        report.onContactNotify(pair);
    }
    // An actor made directly in the scene, without CreatePhysXPrimitive, has no entity tied to it.
    physics::ActorDesc loose;
    loose.shapes.push_back(physics::SphereShape(1.0f));
    physics::ContactPair withoutEntity = PairOf(a, b);
    withoutEntity.actors[1] = PhysicsScene->CreateActor(loose);
    report.onContactNotify(withoutEntity);
    // Nothing cleared the record in between, so this covers the three pairs sent above.
    EXPECT_TRUE(Touches::all.empty());
}

TEST_F(Contacts, TheGroundPlaneOnEitherSideOnlyTellsTheEntity) {
    physics::ActorDesc ground;
    ground.shapes.push_back(physics::PlaneShape({0.0f, 1.0f, 0.0f}, 0.0f));
    physics::Actor* plane = PhysicsScene->CreateActor(ground);
    ASSERT_NE(plane, nullptr);
    Thing& a = MakeWithActor(0);
    // The entity's actor fills both sides at first, then the plane replaces one of them, since a
    // plane has no entity that PairOf could take.
    physics::ContactPair planeSecond = PairOf(a, a);
    planeSecond.actors[1] = plane;
    physics::ContactPair planeFirst = PairOf(a, a);
    planeFirst.actors[0] = plane;
    report.onContactNotify(planeSecond);
    report.onContactNotify(planeFirst);
    // One plane contact for each order of the pair, both for the same entity, and no ordinary
    // collision.
    EXPECT_EQ(Touches::planeContacts, (std::vector<CEntity*>{&a, &a}));
    EXPECT_TRUE(Touches::all.empty());
}

TEST_F(Contacts, ShieldsAndOwnersAndParentsAndChildrenNeverCollide) {
    struct Tie {
        const char* name;
        std::function<void(CEntity& a, CEntity& b)> tie;
    };
    // The casts to Shield hold only because the loop below makes both entities of kind 7, which
    // the kind table builds as ShieldThing.
    const Tie ties[] = {
        {"a shields b", [](CEntity& a, CEntity& b) { static_cast<Shield&>(a).SetOwner(&b); }},
        {"b shields a", [](CEntity& a, CEntity& b) { static_cast<Shield&>(b).SetOwner(&a); }},
        {"a is b's child", [](CEntity& a, CEntity& b) { a.AttachTo(&b, -1, kAttachPosition); }},
        {"b is a's child", [](CEntity& a, CEntity& b) { b.AttachTo(&a, -1, kAttachPosition); }},
    };
    for (const Tie& t : ties) {
        SCOPED_TRACE(t.name);
        ShieldThing& a = MakeWithActor<ShieldThing>(7);
        ShieldThing& b = MakeWithActor<ShieldThing>(7);
        // The untied pair has to collide first; otherwise the refusals below could have another
        // cause than the tie.
        EXPECT_TRUE(Collides(a, b));
        t.tie(a, b);
        EXPECT_FALSE(Collides(a, b));
        EXPECT_FALSE(Collides(b, a));
    }
}

// The teams are given to the entities as the collision groups of their models.
struct TeamCase {
    int32_t teamA, teamB;
    std::optional<std::pair<int32_t, int32_t>> cleared;  // one entry set to 0; none: the whole matrix
    bool collide;
};

// Teams outside 1..26 are not looked up; 28 never collides; the matrix is read from A's row.
const TeamCase kTeams[] = {
    {3, 5, std::pair{3, 5}, false}, {5, 3, std::pair{3, 5}, true},   {3, 5, std::pair{5, 3}, true},
    {1, 1, std::nullopt, false},    {26, 26, std::nullopt, false},   {0, 5, std::nullopt, true},
    {5, 0, std::nullopt, true},     {27, 5, std::nullopt, true},     {5, 27, std::nullopt, true},
    {-4, 5, std::nullopt, true},    {28, 0, std::pair{1, 1}, false}, {0, 28, std::pair{1, 1}, false},
};

// Every pair collides but the case's cleared one, or none at all.
void SetMatrixFor(TeamMatrix& matrix, const TeamCase& c) {
    // Starting from a full matrix each time keeps a cleared entry of one case out of the next.
    matrix = AllTeamsCollide();
    if (c.cleared) {
        // The row is the first team and the column the second. Clearing 3, 5 stops a pair of 3
        // against 5, while 5 against 3 reads row 5, column 3, which is still set.
        matrix[c.cleared->first * kTeamMatrixSide + c.cleared->second] = 0;
    } else {
        // With every entry 0, a case that still collides, such as 27 against 5, cannot have been
        // looked up.
        matrix.fill(0);
    }
}

TEST_F(Contacts, TheLevelsTeamMatrixDecidesBetweenTeamsOneToTwentySix) {
    for (const TeamCase& c : kTeams) {
        SCOPED_TRACE(testing::Message() << c.teamA << " against " << c.teamB);
        SetMatrixFor(Matrix(), c);
        // C++ leaves open which of the two entities is made first. That does not matter here,
        // because Collides puts its first argument on side A whatever the order of creation.
        EXPECT_EQ(Collides(MakeWithActor(0, c.teamA), MakeWithActor(0, c.teamB)), c.collide);
    }
}

// The installed report's scene makes exactly the pairs that the teams let collide; each case
// stands apart from the others, and leaves none behind.
TEST_F(Contacts, TheSceneMakesOnlyThePairsTheTeamsLetCollide) {
    InstallContactReport(*PhysicsScene, report);
    float x = 0.0f;
    for (const TeamCase& c : kTeams) {
        SCOPED_TRACE(testing::Message() << c.teamA << " against " << c.teamB);
        SetMatrixFor(Matrix(), c);
        // Each case gets its own place 10 units further on, out of reach of the spheres of radius
        // 1 made before it.
        x += 10.0f;
        // A is made before B because the scene puts the older actor first in a pair, and the first
        // one selects the matrix row.
        physics::Actor* a = MakeWithActor(0, c.teamA).GetActor();
        physics::Actor* b = MakeWithActor(0, c.teamB).GetActor();
        a->SetGlobalPosition({x, 0.0f, 0.0f});
        b->SetGlobalPosition({x + 1.0f, 0.0f, 0.0f});
        Touches::all.clear();
        PhysicsScene->Simulate(physics::Scene::kFixedTimeStep);
        PhysicsScene->FetchResults();
        EXPECT_EQ(PhysicsScene->BroadphasePairCount(), c.collide ? 1u : 0u);
        EXPECT_EQ(Touches::all.size(), c.collide ? 2u : 0u);
        // The entities live on until TearDown and the pair count covers the whole scene, so a
        // colliding pair left enabled would be counted again in the next case.
        a->SetCollisionDisabled(true);
        b->SetCollisionDisabled(true);
    }
}

// Whatever changes a team, the Hidden property, the matrix or the actor's collision, the pair
// follows at the next step.
TEST_F(Contacts, APairFollowsTheTeamsHiddenAndCollisionOfItsEntities) {
    InstallContactReport(*PhysicsScene, report);
    // Row 3, column 5: A has team 3 and is made first, so this is the entry its pair with B reads.
    Matrix()[3 * kTeamMatrixSide + 5] = 0;
    Thing& a = MakeWithActor(0, 3);
    Thing& b = MakeWithActor(0, 5);
    b.GetActor()->SetGlobalPosition({1.0f, 0.0f, 0.0f});
    // The steps build on each other, so their order matters. Once B has group 4, the pair reads
    // row 3, column 4, which is set until the fifth step clears it. Group 0 then takes A out of
    // the lookup, and the pair returns although that entry is still 0.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool paired;
    } steps[] = {
        {"teams 3 and 5", [] {}, false},
        {"B's model takes group 4", [&] { b.GetModelInfo()->m_collisionGroup = 4; }, true},
        {"A hidden", [&] { a.SetHidden(true); }, false},
        {"A shown", [&] { a.SetHidden(false); }, true},
        {"the matrix keeps 3 from 4", [&] { Matrix()[3 * kTeamMatrixSide + 4] = 0; }, false},
        {"A's model leaves the matrix", [&] { a.GetModelInfo()->m_collisionGroup = 0; }, true},
        {"A's collision off", [&] { a.GetActor()->SetCollisionDisabled(true); }, false},
        {"A's collision on", [&] { a.GetActor()->SetCollisionDisabled(false); }, true},
        {"B never collides", [&] { b.GetModelInfo()->m_collisionGroup = 28; }, false},
    };
    // A full simulation step follows each change, and neither actor is moved or made again, so the
    // scene has to notice the change by itself.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        Touches::all.clear();
        PhysicsScene->Simulate(physics::Scene::kFixedTimeStep);
        PhysicsScene->FetchResults();
        EXPECT_EQ(PhysicsScene->BroadphasePairCount(), step.paired ? 1u : 0u);
        EXPECT_EQ(Touches::all.size(), step.paired ? 2u : 0u);
    }
}

TEST_F(Contacts, WithoutALevelOnlyTeamTwentyEightStaysApart) {
    // An empty matrix would keep 3 and 5 apart if it were still read, so their collision below
    // shows that no level was consulted.
    Matrix().fill(0);
    g_EditorPages.pages[kLevelEditorPage] = nullptr;
    EXPECT_TRUE(Collides(MakeWithActor(0, 3), MakeWithActor(0, 5)));
    EXPECT_FALSE(Collides(MakeWithActor(0, 3), MakeWithActor(0, 28)));
}

TEST_F(Contacts, ABulletUsesItsOwnTeamAndOthersTheirModelsGroup) {
    Matrix()[3 * kTeamMatrixSide + 5] = 0;
    ShotThing& shot = MakeWithActor<ShotThing>(4, 3);
    // The bullet's own team is now 0 while its model keeps group 3. Team 0 is not looked up, so
    // the shot hits the target; the plain object with the same values goes by group 3 and is
    // stopped by the cleared entry.
    shot.SetTeam(0);
    Thing& object = MakeWithActor(0, 3);
    object.SetTeam(0);
    Thing& target = MakeWithActor(0, 5);
    EXPECT_TRUE(Collides(shot, target));
    EXPECT_FALSE(Collides(object, target));
}

TEST_F(Contacts, AHiddenEntityOnEitherSideTakesPartInNoCollision) {
    for (int side = 0; side < 2; ++side) {
        // New entities for each side, so the one hidden in the first round plays no part in the
        // second.
        Thing& a = MakeWithActor(0);
        Thing& b = MakeWithActor(0);
        (side == 0 ? a : b).SetHidden(true);
        EXPECT_FALSE(Collides(a, b)) << "side " << side;
    }
}

TEST_F(Contacts, WithPreciseSpritesOnlyOverlappingPixelsCollide) {
    // Sprites without frames never overlap pixel for pixel.
    CSprite spriteA, spriteB;
    Thing& a = MakeWithActor(0);
    Thing& b = MakeWithActor(0);
    Thing& unsprited = MakeWithActor(0);
    a.SetSprite(&spriteA);
    b.SetSprite(&spriteB);
    EXPECT_TRUE(Collides(a, b)) << "the level does not ask for the test";
    container.GetCurrentLevel()->m_settings.preciseSpriteCollision = 1;
    EXPECT_FALSE(Collides(a, b));
    EXPECT_TRUE(Collides(a, unsprited)) << "the test needs two sprites";
    // The sprites are locals and end with this test body, while the entities live until TearDown,
    // so they must let go of them here.
    a.SetSprite(nullptr);
    b.SetSprite(nullptr);
}

// The second handler used to run on an entity that the first had destroyed.
TEST_F(Contacts, AHandlerThatDestroysAnEntityOfThePairEndsIt) {
    for (bool destroyOther : {true, false}) {
        SCOPED_TRACE(destroyOther ? "the other" : "itself");
        Thing& a = MakeWithActor(0);
        Thing& b = MakeWithActor(0);
        // When the entity destroys itself, this function object goes with it while it is still
        // being called, which is why the handler runs a copy.
        a.onTouch = [this, &a, destroyOther](CEntity* other) { entities.DestroyEntity(destroyOther ? other : &a); };
        Touches::all.clear();
        report.onContactNotify(PairOf(a, b));
        // The one record is a's own, written before onTouch ran. No handler may follow it,
        // whichever entity of the pair is gone.
        EXPECT_EQ(Touches::all.size(), 1u);
    }
}

}  // namespace
