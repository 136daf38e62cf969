/*
 * Follows bullets from launch to their end: flight, homing, scale change, collisions, sweeps and
 * the stored record. A bullet moves only after it is marked launched, and each Update advances it
 * by one frame of a sixtieth of a second, which is how the tests turn frame counts into distances.
 * Bullets that need no manager are owned by the fixture's list; those whose destruction must reach
 * weapons, targets or other bullets are created through the fixture's manager. Physics worlds are
 * local to a test, so actors are detached before their world ends.
 */
#include "game/kinds/bullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "basics/vector_helpers.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/bullet_team_filter.h"
#include "game/kinds/weapon.h"
#include "game/particles/emitted_particle.h"
#include "game/particles/particle_emitter.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/support/bullet_record_writer.h"

namespace {

using frames::kFrameTime;

// A launched bullet whose flight settings the test gives directly.
class Flying : public Bullet {
public:
    using Bullet::m_activeArea;
    using Bullet::m_homingType;
    using Bullet::m_scaleChange;
    using Bullet::m_scaleChangeDuration;
    using CEntity::m_bulletSpeedMultiplier;
    using CEntity::m_collisionResponse;
    using CEntity::m_enemyBulletSpeedMultiplier;
    using CEntity::m_enemySpeedMultiplier;
    using CEntity::m_health;
    using CEntity::m_speedMultiplier;
    using CEntity::m_velocity;
    using CEntity::SpeedFactor;

    // SetFlight alone leaves a template that stays still, and MarkLaunched is what lets Update
    // move it. The damage of 10 is what later tests see taken from a victim's health. Returning
    // the bullet lets a test create and launch it in one line.
    Flying& Launch(float range, float speed) {
        SetFlight(range, speed, 10.0f);
        MarkLaunched();
        return *this;
    }
};

// Offers two ways to make an entity. MakeBullet and Adopt keep it outside the manager, while Make
// puts it in a manager slot.
class BulletFlight : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        // The rules are global, so each test starts from the defaults and may change them freely.
        g_CurrentLevelRules = LevelRules{};
    }
    Flying& MakeBullet() { return *static_cast<Flying*>(Adopt(new Flying)); }
    // Takes ownership. The returned pointer stays good while the list grows, because the list
    // moves its owning pointers and not the entities.
    CEntity* Adopt(CEntity* entity) {
        owned.emplace_back(entity);
        return entity;
    }
    // Runs the full number of frames even if the bullet finishes early, then tells whether it is
    // still in flight.
    static bool Flies(Flying& bullet, int frames) {
        for (int i = 0; i < frames; ++i) bullet.Update();
        return !bullet.IsFinished();
    }
    // Entities made by this manager go through its destroy, which tells the others.
    template <typename Kind>
    Kind& Make(int32_t kind) {
        // The cast is unchecked: the type asked for must be the class registered for that kind in
        // the table below, or a base of it.
        return *static_cast<Kind*>(game.CreateEntity(kind));
    }

    std::vector<std::unique_ptr<CEntity>> owned;
    // A table of its own lets kind 4 construct a Flying, which Make needs for its cast. Kinds not
    // filled in have no constructor and cannot be created.
    CEntityManager game{[] {
        EntityKindTable kinds{};
        kinds[1] = &ConstructKind<CEntity, frames::Driven>;
        kinds[2] = &ConstructKind<CEntity, frames::Driven>;
        kinds[3] = &ConstructKind<CEntity, Weapon>;
        kinds[4] = &ConstructKind<CEntity, Flying>;
        return kinds;
    }()};
};

TEST_F(BulletFlight, ItsControlsRunAtTheBulletSpeedTimesTheEnemyBulletSpeedOfAnEnemysShot) {
    for (const bool enemy : {false, true}) {
        SCOPED_TRACE(enemy);
        Flying& bullet = MakeBullet();
        // The general multipliers 5 and 7 must not appear in the result. A player's shot gives 2,
        // an enemy's gives 2 times 3, which is 6.
        bullet.m_speedMultiplier = 5.0f;
        bullet.m_enemySpeedMultiplier = 7.0f;
        bullet.m_bulletSpeedMultiplier = 2.0f;
        bullet.m_enemyBulletSpeedMultiplier = 3.0f;
        bullet.SetFiredByEnemy(enemy);
        EXPECT_FLOAT_EQ(bullet.SpeedFactor(), enemy ? 6.0f : 2.0f);
    }
}

TEST_F(BulletFlight, ACollisionResponseReleasesTheCarryingParticleAndStopStopsTheBullet) {
    const struct {
        int32_t response;
        float speed;
        // Response 0 leaves the bullet on its particle, 5 releases it and sets its speed to 0, and
        // 6 and 7 release it but keep the speed of 8.
        bool carried;
    } cases[] = {{0, 8.0f, true}, {5, 0.0f, false}, {6, 8.0f, false}, {7, 8.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response);
        Flying& bullet = MakeBullet().Launch(100, 8);
        bullet.m_collisionResponse = c.response;
        EmittedParticle particle;
        particle.carriesEntity = 1;
        bullet.SetCarryingParticle(&particle);
        frames::Driven wall;
        bullet.OnCollision(&wall, {0, 0, 0}, {0, 1, 0});
        EXPECT_FLOAT_EQ(bullet.GetSpeed(), c.speed);
        EXPECT_EQ(particle.carriesEntity != 0, c.carried);
        // The particle ends with this pass while the bullet lives on in the fixture's list, so the
        // link between them is cut here.
        bullet.SetCarryingParticle(nullptr);
    }
}

TEST_F(BulletFlight, ATemplateNeverMoves) {
    Flying& bullet = MakeBullet();
    // Has range and speed but is never marked launched, so after a full second of updates both its
    // place and its age are still 0.
    bullet.SetFlight(100.0f, 20.0f, 1.0f);
    ForFrames(60, [&] { bullet.Update(); });
    EXPECT_EQ(bullet.GetPosition().z, 0.0f);
    EXPECT_EQ(bullet.GetAge(), 0.0f);
}

TEST_F(BulletFlight, ExpiresOnceItHasFlownItsRange) {
    // A range of 100 at speed 20 takes 5 seconds. After 294 frames it has covered 98 units, and 12
    // more carry it past the end, where health drops to 0 and it is disabled.
    Flying& bullet = MakeBullet().Launch(100.0f, 20.0f);
    EXPECT_TRUE(Flies(bullet, 294));  // 4.9 s
    EXPECT_NEAR(bullet.GetPosition().z, 98.0f, 0.01f);
    EXPECT_FALSE(Flies(bullet, 12));  // 5.1 s
    EXPECT_EQ(bullet.GetHealth(), 0);
    EXPECT_FALSE(bullet.IsEnabled());
}

TEST_F(BulletFlight, HealthAtZeroFinishesItAndTheManagerRemovesItWithoutAnImpact) {
    Weapon& weapon = Make<Weapon>(3);
    Flying& bullet = Make<Flying>(4).Launch(100.0f, 20.0f);
    bullet.SetWeapon(&weapon, -1);
    // The link has two sides, the bullet's pointer to its weapon and the weapon's list of bullets.
    // Both are set so that the removal from the list can be seen.
    weapon.AddBullet(&bullet);
    bullet.m_health = 0;
    bullet.Update();
    EXPECT_TRUE(bullet.IsFinished());
    EXPECT_TRUE(bullet.IsKilled());
    // The countdown still has its full value, because the same update that finds the health at 0
    // starts it.
    EXPECT_EQ(bullet.GetKillCountdown(), kKillCountdownFrames);
    EXPECT_TRUE(weapon.ActiveBullets().empty());
}

TEST_F(BulletFlight, AFixedPointHomingBulletFinishesNearItsPointWithHealthKept) {
    Flying& bullet = MakeBullet().Launch(1000.0f, 30.0f);
    bullet.m_homingType = 5;
    bullet.SetFixedTargetPoint({0, 0, 10});
    // At speed 30 a frame covers half a unit, so 19 frames stop 0.5 short of the point at z 10,
    // which is near enough to finish. Unlike reaching the range, this leaves the health above 0.
    ForFrames(19, [&] { bullet.Update(); });  // 9.5 units
    EXPECT_TRUE(bullet.IsFinished());
    EXPECT_GT(bullet.GetHealth(), 0);
}

TEST_F(BulletFlight, AFixedPointHomingBulletWithoutAPointFliesStraightOn) {
    Flying& bullet = MakeBullet().Launch(1000.0f, 30.0f);
    bullet.m_homingType = 5;
    // With no point given the bullet must not home on some default place: it covers 30 units
    // straight ahead and its rotation stays 0.
    ForFrames(60, [&] { bullet.Update(); });
    EXPECT_FALSE(bullet.IsFinished());
    EXPECT_NEAR(bullet.GetPosition().z, 30.0f, 0.01f);
    EXPECT_EQ(bullet.GetRotation().x, 0.0f);
    EXPECT_EQ(bullet.GetRotation().y, 0.0f);
}

TEST_F(BulletFlight, HomingTurnsTowardsItsTargetOnEverySide) {
    // The targets lie right, left, above and below, so a turn with the wrong sign on either axis
    // fails for one of them.
    for (CVector3 at : {CVector3(20, 0, 5), CVector3(-20, 0, 5), CVector3(0, 20, 5), CVector3(0, -20, 5)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        CEntity& target = *Adopt(new CEntity);
        target.SetPosition(at);
        Flying& bullet = MakeBullet().Launch(1000.0f, 1.0f);
        bullet.m_homingType = 4;
        bullet.SetHomingTarget(&target);
        const CVector3 toTarget = NormaliseVector3(at);
        // The dot product of two unit vectors is the cosine of the angle between them. It starts
        // near 0.24 and must rise by more than 0.1. At speed 1 the bullet moves just half a unit
        // meanwhile, so the gain comes from turning.
        const float before = DotProduct(TurnByAngles({0, 0, 1}, bullet.GetRotation()), toTarget);
        ForFrames(30, [&] { bullet.Update(); });
        EXPECT_GT(DotProduct(TurnByAngles({0, 0, 1}, bullet.GetRotation()), toTarget), before + 0.1f);
    }
}

TEST_F(BulletFlight, CleanupDeletesEmittersMadeOutsideThePoolAndForgetsBoth) {
    Flying& bullet = MakeBullet().Launch(100.0f, 1.0f);
    // The last argument says that the emitters are not from the pool. Ownership passes to the
    // bullet, and the test must not delete them itself.
    bullet.SetEmitters(new ParticleEmitter, new ParticleEmitter, false);
    bullet.Cleanup();
    EXPECT_EQ(bullet.GetTrailEmitter(), nullptr);
    EXPECT_EQ(bullet.GetImpactEmitter(), nullptr);
}

TEST_F(BulletFlight, AHomingTargetThatIsDestroyedIsForgotten) {
    // Target and bullet are both made by the manager, since its destroy is what tells the bullet
    // that the target is gone. The ten updates that follow would otherwise use a deleted entity.
    CEntity& target = Make<CEntity>(2);
    Flying& bullet = Make<Flying>(4).Launch(1000.0f, 1.0f);
    bullet.m_homingType = 4;
    bullet.SetHomingTarget(&target);
    game.DestroyEntity(&target);
    EXPECT_EQ(bullet.GetHomingTarget(), nullptr);
    EXPECT_TRUE(Flies(bullet, 10));
}

TEST_F(BulletFlight, AScaleChangeGrowsTheScaleOverItsDuration) {
    Flying& bullet = MakeBullet().Launch(1000.0f, 1.0f);
    // The change is in percent: 100 doubles x and y over 2 seconds, and 0 leaves z alone. After
    // one second the scale is about 1.5; after three it holds at 2 and grows no further.
    bullet.m_scaleChange = {100, 100, 0};
    bullet.m_scaleChangeDuration = 2.0f;
    ForFrames(60, [&] { bullet.Update(); });
    EXPECT_NEAR(bullet.GetScale().x, 1.5f, 0.02f);
    ForFrames(120, [&] { bullet.Update(); });
    EXPECT_NEAR(bullet.GetScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bullet.GetScale().y, 2.0f, 1e-5f);
    EXPECT_EQ(bullet.GetScale().z, 1.0f);
}

TEST_F(BulletFlight, LeavingTheActiveAreaWithAreaAction1StopsAndKillsIt) {
    Flying& bullet = MakeBullet().Launch(1000.0f, 60.0f);
    bullet.m_activeArea.areaKind = 1;
    bullet.m_activeArea.minimum = {-10, -10, -10};
    bullet.m_activeArea.maximum = {10, 10, 10};
    bullet.m_activeArea.areaAction = 1;
    // Speed 60 is one unit a frame, so the eleventh frame takes the bullet past the area's limit
    // of 10 on z.
    ForFrames(11, [&] { bullet.Update(); });  // 11 units
    EXPECT_EQ(bullet.GetSpeed(), 0.0f);
    EXPECT_FALSE(bullet.IsEnabled());
    EXPECT_TRUE(bullet.IsKilled());
}

TEST_F(BulletFlight, ContactsWithItsOwnerAndItsSiblingsAreIgnored) {
    CEntity& owner = Create<CEntity>(1);
    owner.SetUID(7);
    CEntity& stranger = Create<CEntity>(2);
    Weapon& weapon = Make<Weapon>(3);
    weapon.SetOwner(&owner);
    Flying& bullet = Make<Flying>(4).Launch(100, 1);
    Flying& sibling = Make<Flying>(4).Launch(100, 1);
    bullet.SetWeapon(&weapon, 7);
    sibling.SetWeapon(&weapon, 7);
    // The stranger comes last and is the contact that should set the flag, which proves that
    // contacts register here at all.
    for (CEntity* other : {&owner, static_cast<CEntity*>(&sibling), &stranger}) {
        bullet.OnCollision(other, {0, 0, 0}, {0, 0, 0});
    }
    EXPECT_EQ(bullet.GetFrameFlags() & kFrameCollided, kFrameCollided);
    // The flag does not tell who set it, so a second bullet meets just the owner and the sibling
    // and must end with no flags.
    Flying& lone = Make<Flying>(4).Launch(100, 1);
    lone.SetWeapon(&weapon, 7);
    lone.OnCollision(&owner, {0, 0, 0}, {0, 0, 0});
    lone.OnCollision(&sibling, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(lone.GetFrameFlags(), 0);
}

TEST_F(BulletFlight, ABulletWhoseOwnerAndWeaponWentKeepsFlyingAndStillHits) {
    g_pEntityManager = &game;
    CEntity& owner = Make<CEntity>(1);
    owner.SetUID(3);
    Weapon& weapon = Make<Weapon>(3);
    weapon.SetOwner(&owner);
    Flying& bullet = Make<Flying>(4).Launch(1000.0f, 10.0f);
    bullet.SetWeapon(&weapon, 3);
    weapon.AddBullet(&bullet);
    ForFrames(10, [&] { bullet.Update(); });
    // The owner goes first and the weapon second, which checks each link in turn: the weapon
    // forgets its owner, then the bullet forgets its weapon.
    game.DestroyEntity(&owner);
    EXPECT_EQ(weapon.GetOwner(), nullptr);
    game.DestroyEntity(&weapon);
    EXPECT_EQ(bullet.GetWeapon(), nullptr);
    EXPECT_TRUE(Flies(bullet, 30));
    frames::Driven& victim = Make<frames::Driven>(2);
    victim.m_health = 50;
    victim.OnCollision(&bullet, {0, 0, 0}, {0, 0, 0});
    // The bullet's own damage of 10 is taken from 50, so a hit does not need the weapon to exist.
    EXPECT_EQ(victim.GetHealth(), 40);
    // The end of the bullet must also work with no weapon left to remove it from.
    bullet.m_health = 0;
    bullet.Update();
    EXPECT_TRUE(bullet.IsKilled());
}

TEST(BulletTeams, TheTeamMatrixDropsOnlyContactsBetweenTeamsItHolds) {
    probe::Level level;
    g_pCurrentLevelObjects = &level;
    // With every entry at 0, a contact the matrix decides is dropped. What still counts must
    // therefore come from a team outside it: 0, -1, 27 and 28 are outside, while 26 is inside.
    g_CurrentLevelRules.teamMatrix.fill(0);
    struct Case {
        int32_t bulletTeam, otherTeam;
        bool counts;
    } cases[] = {{1, 2, false}, {26, 26, false}, {0, 2, true},  {2, 0, true},
                 {27, 1, true}, {1, 27, true},   {28, 3, true}, {-1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bulletTeam << " with " << c.otherTeam);
        Bullet bullet;
        bullet.SetTeam(c.bulletTeam);
        CEntity other;
        other.SetTeam(c.otherTeam);
        EXPECT_EQ(BulletContactCounts(bullet, &other), c.counts);
    }
    // The entry at row 1, column 2 is the one read for a bullet of team 1 meeting team 2. Setting
    // it turns the first case of the table from dropped to counted.
    g_CurrentLevelRules.teamMatrix[1 * kTeamMatrixSide + 2] = 1;
    Bullet bullet;
    bullet.SetTeam(1);
    CEntity other;
    other.SetTeam(2);
    EXPECT_TRUE(BulletContactCounts(bullet, &other));
    // This test has no fixture to tidy up after it, and the level the global points at is about to
    // go out of scope.
    ResetGameGlobals();
}

// Only a bullet whose velocity outruns its size sweeps; a slow one leaves contacts to the scene.
TEST_F(BulletFlight, TheSweepFindsAHitAheadOfAFastBulletOnly) {
    g_pEntityManager = &game;
    // The launch speed is 90 in both passes and only the velocity differs, so the velocity alone
    // decides whether the sweep runs. At 90 a frame covers 1.5 units, and the target at z 3 loses
    // 10 of its 100 health.
    for (float velocity : {90.0f, 0.0f}) {
        SCOPED_TRACE(velocity);
        frames::PhysicsWorld physics;
        frames::Driven& target = Make<frames::Driven>(2);
        target.SetActor(physics.Ball({0, 0, 3}));
        Flying& bullet = Make<Flying>(4).Launch(1000.0f, 90.0f);
        bullet.SetActor(physics.Ball({0, 0, 0}));
        bullet.m_velocity = {0, 0, velocity};
        bullet.Update();
        const bool fast = velocity > 0;
        EXPECT_EQ(target.GetFrameFlags() & kFrameHitByBullet, fast ? kFrameHitByBullet : 0);
        EXPECT_EQ(target.GetHealth(), fast ? 90 : 100);
        // The entities stay in the manager after this pass, while the actors belong to a physics
        // world that ends with it.
        bullet.SetActor(nullptr);
        target.SetActor(nullptr);
    }
}

// A shot meets neither a friend the team matrix keeps it from nor a shot of its own weapon: it
// goes through them to the enemy behind, and the friend loses no health.
TEST_F(BulletFlight, TheSweepPassesFriendsAndSiblingShotsToTheEnemyBehind) {
    g_pEntityManager = &game;
    constexpr int32_t kEnemies = 1, kFriends = 2;
    // Closes friend against friend alone. The other entries keep their defaults, which let a shot
    // of team 2 hurt team 1.
    g_CurrentLevelRules.teamMatrix[kFriends * kTeamMatrixSide + kFriends] = 0;
    for (bool siblingInTheWay : {false, true}) {
        SCOPED_TRACE(siblingInTheWay ? "a shot of its own weapon in the way" : "a friend in the way");
        frames::PhysicsWorld physics;
        Weapon& weapon = Make<Weapon>(3);
        Flying& bullet = Make<Flying>(4).Launch(1000.0f, 90.0f);
        bullet.SetWeapon(&weapon, -1);
        bullet.SetTeam(kFriends);
        bullet.SetActor(physics.Ball({0, 0, 0}));
        bullet.m_velocity = {0, 0, 90.0f};
        CEntity* inTheWay = nullptr;
        if (siblingInTheWay) {
            // Speed 0 keeps the sibling in its place between the bullet and the enemy.
            Flying& sibling = Make<Flying>(4).Launch(1000.0f, 0.0f);
            sibling.SetWeapon(&weapon, -1);
            // On the enemy team the matrix would let it be hit, so the shared weapon is the one
            // thing that can spare it.
            sibling.SetTeam(kEnemies);
            inTheWay = &sibling;
        } else {
            inTheWay = &Make<frames::Driven>(2);
            inTheWay->SetTeam(kFriends);
        }
        inTheWay->SetActor(physics.Ball({0, 0, 2.6f}));
        frames::Driven& enemy = Make<frames::Driven>(2);
        enemy.SetTeam(kEnemies);
        // Slightly behind the one in the way, at 3.3 against 2.6. A sweep that took the first
        // thing it met and stopped would never reach it.
        enemy.SetActor(physics.Ball({0, 0, 3.3f}));
        bullet.Update();
        EXPECT_EQ(enemy.GetHealth(), 90);
        EXPECT_EQ(inTheWay->GetFrameFlags() & kFrameHitByBullet, 0);
        if (!siblingInTheWay) {
            EXPECT_EQ(inTheWay->GetHealth(), 100);
        }
        for (CEntity* entity : {static_cast<CEntity*>(&bullet), inTheWay, static_cast<CEntity*>(&enemy)})
            entity->SetActor(nullptr);
    }
}

TEST(BulletRecord, EachVersionReadsItsOwnFieldsToTheLastByte) {
    const testsupport::BulletRecordFields f;
    struct Case {
        int32_t version;
        int32_t trail, impact, homing;
        float turnRate, duration;
        uint8_t inherit;
    } cases[] = {
        {2, -1, -1, 0, 1.0f, 0.0f, 0}, {3, -1, -1, 0, 1.0f, 0.0f, 1}, {6, -1, -1, 0, 1.0f, 0.0f, 1},
        {7, 7, -1, 1, 2.5f, 0.0f, 1},  {9, 7, -1, 1, 2.5f, 2.0f, 1},  {10, 7, -1, 4, 2.5f, 2.0f, 1},
        {12, 7, -1, 4, 2.5f, 2.0f, 1}, {13, 7, 9, 4, 2.5f, 2.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const auto record = testsupport::BulletRecord(c.version, f);
        CBinaryReader in(record.Data());
        Bullet bullet;
        ASSERT_TRUE(bullet.Load(in, c.version));
        // Nothing may be left over: a field skipped for this version would leave bytes behind even
        // if the values checked below were right.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(std::u16string(bullet.GetDefinitionName()), f.name);
        EXPECT_EQ(bullet.GetRange(), f.range);
        EXPECT_EQ(bullet.GetSpeed(), f.speed);
        EXPECT_EQ(bullet.GetDamageMultiplier(), f.damageMultiplier);
        EXPECT_EQ(bullet.GetTrailParticleId(), c.trail);
        EXPECT_EQ(bullet.GetImpactParticleId(), c.impact);
        EXPECT_EQ(static_cast<int32_t>(bullet.GetHomingType()), c.homing);
    }
}

TEST(BulletRecord, SavesTheNewestLayoutAndAShortRecordIsReported) {
    const testsupport::BulletRecordFields f;
    const auto record = testsupport::BulletRecord(30, f);
    Bullet bullet;
    CBinaryReader in(record.Data());
    ASSERT_TRUE(bullet.Load(in, 30));
    CBinaryWriter out;
    // Save takes no version and writes the current layout, so the copy is loaded with the current
    // layout version and not with 30.
    bullet.Save(out);
    Bullet copy;
    CBinaryReader back(out.Data());
    ASSERT_TRUE(copy.Load(back, kEntityRecordLayoutVersion));
    EXPECT_EQ(back.Remaining(), 0u);
    EXPECT_EQ(std::u16string(copy.GetDefinitionName()), f.name);
    EXPECT_EQ(copy.GetImpactParticleId(), f.impactParticleId);
    EXPECT_EQ(copy.GetHomingType(), HomingType::WeaponTarget);
    CBinaryWriter again;
    copy.Save(again);
    // Saving the copy gives the same bytes again, which also covers the fields that are not
    // compared one by one.
    EXPECT_EQ(again.Data(), out.Data());
    // Three bytes short, so the read runs out of data before the record's end and Load has to
    // return false.
    const std::vector<uint8_t> cut(record.Data().begin(), record.Data().end() - 3);
    CBinaryReader shortIn(cut);
    Bullet partial;
    EXPECT_FALSE(partial.Load(shortIn, 30));
}

}  // namespace
