/*
 * Checks how an entity loses health and what follows from it: the log line, the damage source,
 * score and chains for a player, and the turn, stop or reflection after a collision. Damage
 * arrives either directly through ApplyDamage or through OnCollision, which works out the amount
 * from a bullet or from the contact itself. A bullet knows its owner by UID, so a player must have
 * that UID before the shot lands in order to be credited. FrameCounter, the level rules and the
 * event log are shared state that the tests set or clear before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "engine/model_info/model_info.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using frames::Driven;
using frames::Shot;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Killer = probe::PlayerEntity;

using EntityDamage = frames::EntityFrames;

TEST_F(EntityDamage, DamageIsTruncatedFlooredAtZeroAndLoggedWithItsSource) {
    Driven gunner;
    gunner.SetName(u"Gunner");
    // The amount is cut to an integer before it is subtracted, while the log prints it unrounded
    // to two places: 12.5 takes 12 and leaves 88, and 0.999 takes nothing yet is logged as 1.00.
    // Healing is not capped at the starting 100, and amounts of zero, below zero or not a number
    // write no line.
    const struct {
        const char* what;
        float amount;
        CEntity* source;
        int32_t health;
        std::vector<std::string> lines;
    } cases[] = {
        {"a part is dropped", 12.5f, nullptr, 88, {"Target received 12.50 damage from Unknown"}},
        {"named source", 0.999f, &gunner, 100, {"Target received 1.00 damage from Gunner"}},
        {"not below 0", 150, &gunner, 0, {"Target received 150.00 damage from Gunner"}},
        {"beyond any integer",
         1e30f,
         nullptr,
         0,
         {"Target received 1000000015047466219876688855040.00 damage from Unknown"}},
        {"nothing", 0, &gunner, 100, {}},
        {"a negative amount heals silently", -5, nullptr, 105, {}},
        {"not a number does nothing", kNaN, nullptr, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eventLog.lines.clear();
        Driven target;
        target.SetName(u"Target");
        target.ApplyDamage(c.amount, c.source);
        EXPECT_EQ(target.GetHealth(), c.health);
        EXPECT_EQ(eventLog.lines, c.lines);
        // The source is recorded even when no health is lost, as in the row with an amount of 0.
        EXPECT_EQ(target.GetLastDamageSource(), c.source);
    }
    // The loop clears the lines but not the prefixed flags, so this covers all that was logged in
    // the test.
    EXPECT_EQ(std::count(eventLog.prefixed.begin(), eventLog.prefixed.end(), true), 0);
}

TEST_F(EntityDamage, AnInvulnerablePlayerTakesNothingAndAHealthAttachmentPassesItToTheParent) {
    Killer& player = Create<Killer>(1);
    player.Invulnerable(0.5f);
    player.ApplyDamage(40, nullptr);
    EXPECT_EQ(player.GetHealth(), 100);
    // Setting the time to 0 ends the protection at once, and the same hit now takes 40.
    player.Invulnerable(0);
    player.ApplyDamage(40, nullptr);
    EXPECT_EQ(player.GetHealth(), 60);

    Driven parent, child;
    parent.SetName(u"Hull");
    child.SetName(u"Turret");
    // With kAttachHealth the damage is applied to the parent and logged under the parent's name;
    // the child's own m_health stays as it was.
    child.AttachTo(&parent, -1, kAttachHealth);
    eventLog.lines.clear();
    child.ApplyDamage(30, nullptr);
    EXPECT_EQ(parent.GetHealth(), 70);
    EXPECT_EQ(child.m_health, 100);
    EXPECT_EQ(eventLog.lines, std::vector<std::string>({"Hull received 30.00 damage from Unknown"}));
    // Attaching again replaces the flags, and without kAttachHealth the child takes its own
    // damage.
    child.AttachTo(&parent, -1, kAttachPosition | kAttachRotation);
    child.ApplyDamage(30, nullptr);
    EXPECT_EQ(child.GetHealth(), 70);
}

TEST_F(EntityDamage, BulletsHurtByDamageTimesMultiplierButNeverTheirOwner) {
    Killer& owner = Create<Killer>(1);
    owner.SetUID(7);
    owner.SetName(u"Ace");
    // Damage times multiplier gives 10 * 1.5 = 15, hence 85. The second row's target has UID 7,
    // the same as the shot's owner, which is what spares it.
    const struct {
        const char* what;
        EntityKind kind;
        int32_t uid;
        float damage, multiplier;
        int32_t health;
    } cases[] = {
        {"a hit", EntityKind::NPC, 20, 10, 1.5f, 85},
        {"its own shot", EntityKind::NPC, 7, 10, 1.5f, 100},
        {"an emitter takes nothing", EntityKind::ParticleEmitter, 20, 10, 1, 100},
        {"a plain entity neither", EntityKind::PlainEntity, 20, 10, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven target(c.kind);
        target.SetUID(c.uid);
        Shot shot(c.damage, c.multiplier, 7);
        target.OnCollision(&shot, {0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(target.GetHealth(), c.health);
        // The hit flag is set in all four rows, including those where no health is lost.
        EXPECT_EQ(target.GetFrameFlags(), kFrameHitByBullet);
        // The recorded source is the player who fired, not the bullet. The NPC with the owner's
        // UID gets it too, although it loses nothing.
        EXPECT_EQ(target.GetLastDamageSource(), c.kind == EntityKind::NPC ? &owner : nullptr);
    }
}

TEST_F(EntityDamage, AKillByAPlayersShotScoresAndChains) {
    g_CurrentLevelRules.chainTime = 2;
    Killer& player = Create<Killer>(1);
    player.SetUID(7);
    player.ScoreMultiplier(1.5f);
    // The columns score and chain hold running totals after each hit. A kill adds 10 * 1.5 = 15.
    // The second victim is left with 50 of its 150, so nothing changes; the next kill on team 3
    // makes the chain 2, and the one on team 4 starts it again at 1.
    const struct {
        int32_t team, health;
        int32_t score, chain;
    } kills[] = {
        {3, 10, 15, 1},
        {3, 150, 15, 1},  // survives
        {3, 10, 30, 2},
        {4, 5, 45, 1},
    };
    for (const auto& kill : kills) {
        Driven victim(EntityKind::NPC);
        victim.m_team = kill.team;
        victim.m_killScore = 10;
        victim.m_health = victim.m_previousHealth = kill.health;
        Shot shot(100, 1, 7);
        victim.OnCollision(&shot, {0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(player.GetScore(), kill.score);
        EXPECT_EQ(player.GetChainCount(), kill.chain);
    }
    // An already dead victim is not killed again.
    Driven dead(EntityKind::NPC);
    dead.m_killScore = 10;
    dead.m_health = 0;
    Shot shot(100, 1, 7);
    dead.OnCollision(&shot, {0, 0, 0}, {0, 0, 0});
    // Scoring needs the victim to go from alive to dead in this hit, so hitting one that already
    // stands at 0 adds nothing.
    EXPECT_EQ(player.GetScore(), 45);
}

TEST_F(EntityDamage, TwoKillsOfOneTeamWithinTheChainTimeChainAcrossFrames) {
    g_CurrentLevelRules.chainTime = 2;
    Killer& player = Create<Killer>(1);
    Driven first, second;
    first.m_team = second.m_team = 5;
    player.CountChainHit(&first);
    // Sixty updates are one second, half of the chain time, so the chain must survive them.
    ForFrames(60, [&] { player.Update(); });
    player.CountChainHit(&second);
    EXPECT_EQ(player.GetChainCount(), 2);
}

TEST_F(EntityDamage, TheShotOfADestroyedOwnerStillHurtsButScoresForNoOne) {
    Killer& owner = Create<Killer>(1);
    owner.SetUID(7);
    Shot shot(200, 1, 7);
    // The shot still carries UID 7, but no entity answers to it any more. The damage is applied
    // all the same, with a null source that the log shows as Unknown.
    entities.DestroyEntity(&owner);
    Driven victim(EntityKind::NPC);
    victim.SetName(u"Drone");
    victim.m_killScore = 50;
    victim.OnCollision(&shot, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(victim.GetHealth(), 0);
    EXPECT_EQ(victim.GetLastDamageSource(), nullptr);
    EXPECT_EQ(eventLog.lines, std::vector<std::string>({"Drone received 200.00 damage from Unknown"}));
}

TEST_F(EntityDamage, ContactDamageScalesWithSpeedBetweenTheOthersPercentages) {
    CModelInfo info{1};
    info.m_collisionDamage = 100;
    info.m_damageAtMinSpeed = 50;
    info.m_damageAtMaxSpeed = 100;
    // The other's collision damage is scaled by a percentage that runs from 50 at rest to 100 at
    // Max Speed: speed 5 of 10 gives 75, leaving 25. A Max Speed of 0 or not a number counts as
    // standing still, which avoids the division. Without a model on the other, the damage is (0.2
    // + 0.5) * 100 = 70 and no source is recorded.
    const struct {
        const char* what;
        float maxSpeed, speed;
        bool otherHasModel;
        int32_t health;
        bool sourced;
    } cases[] = {
        {"half speed", 10, 5, true, 25, true},
        {"standing", 10, 0, true, 50, true},
        {"full speed", 10, 10, true, 0, true},
        {"no Max Speed: no speed at all", 0, 5, true, 50, true},
        {"Max Speed not a number", kNaN, 5, true, 50, true},
        {"no model: both accelerations times 100", 10, 5, false, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven self(EntityKind::NPC), other;
        self.m_maxSpeed = c.maxSpeed;
        self.SetVelocity({0, c.speed, 0});
        self.m_acceleration = 0.2f;
        other.m_acceleration = 0.5f;
        self.m_health = 100;
        if (c.otherHasModel) other.SetModelInfo(&info);
        self.OnCollision(&other, {0, 0, 0}, {0, 1, 0});
        EXPECT_EQ(self.GetHealth(), c.health);
        EXPECT_EQ(self.GetLastDamageSource(), c.sourced ? &other : nullptr);
        EXPECT_EQ(self.GetFrameFlags(), kFrameCollided);
        other.SetModelInfo(nullptr);
    }
}

TEST_F(EntityDamage, RammingKillsScoreForALivingPlayerOnly) {
    // The victim dies in both rounds; a player at 0 health gets no score for it.
    for (const int32_t playerHealth : {100, 0}) {
        Killer& player = Create<Killer>(1);
        player.SetHealth(playerHealth, false);
        Driven victim(EntityKind::NPC);
        victim.m_killScore = 30;
        victim.m_health = 1;
        victim.OnCollision(&player, {0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(victim.GetHealth(), 0);
        EXPECT_EQ(player.GetScore(), playerHealth > 0 ? 30 : 0);
        // The next round creates a player of its own, so this one has to go first.
        entities.DestroyEntity(&player);
    }
}

TEST_F(EntityDamage, ABulletIgnoresWhatItHitInTheFrameBefore) {
    Driven bullet(EntityKind::Bullet), wall;
    wall.SetUID(3);
    // Without a model a contact costs the sum of both accelerations times 100, here 1 point a hit.
    wall.m_acceleration = 0.01f;
    bullet.m_acceleration = 0;
    const struct {
        int32_t frame;
        int32_t health;
    } hits[] = {{10, 99}, {11, 99}, {12, 98}, {14, 97}, {14, 96}};
    for (const auto& hit : hits) {
        FrameCounter = hit.frame;
        bullet.OnCollision(&wall, {0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(bullet.GetHealth(), hit.health) << "frame " << hit.frame;
    }
}

TEST_F(EntityDamage, InScreenSpaceAnEntityIsHitByAnotherOnlyOnceAFrame) {
    for (const bool screenSpace : {false, true}) {
        SCOPED_TRACE(screenSpace);
        g_CurrentLevelRules.screenSpaceCollision = screenSpace;
        Driven self(EntityKind::NPC), other;
        other.SetUID(9);
        self.m_acceleration = 0.01f;
        other.m_acceleration = 0;
        FrameCounter = 4;
        self.OnCollision(&other, {0, 0, 0}, {0, 0, 0});
        self.OnCollision(&other, {0, 0, 0}, {0, 0, 0});
        // Each counted contact costs 1 point. In screen space the second call in frame 4 is
        // dropped, leaving 99 rather than 98; the new frame then lets one more through in both
        // modes.
        EXPECT_EQ(self.GetHealth(), screenSpace ? 99 : 98);
        FrameCounter = 5;
        self.OnCollision(&other, {0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(self.GetHealth(), screenSpace ? 98 : 97);
    }
}

TEST_F(EntityDamage, CollisionResponsesTurnStopOrReflectTheEntity) {
    // Response 5 is the one that plays the Stop event. Responses 6 and 9 turn (0, 0, 4) into (0,
    // 0, -4) although the normal is at right angles to it, where a mirror in the surface would
    // leave it unchanged. A zero normal, or one that is not a number, gives no direction to turn
    // to, so the rotation is kept.
    const struct {
        const char* what;
        int32_t response;
        CVector3 normal;
        CVector3 velocity, rotation;
        bool stopPlayed;
    } cases[] = {
        {"none", 0, {0, 1, 0}, {0, 0, 4}, {0, 0, 0}, false},
        {"stop", 5, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, true},
        {"reflect", 6, {0, 1, 0}, {0, 0, -4}, {kPi, kPi, kPi}, false},
        {"reflect, older", 9, {0, 1, 0}, {0, 0, -4}, {kPi, kPi, kPi}, false},
        {"turn to the normal", 1, {0, 1, 0}, {0, 0, 4}, {kPi / 2, 0, 0}, false},
        {"turn without a normal keeps the rotation", 1, {0, 0, 0}, {0, 0, 4}, {0, 0, 0}, false},
        {"nor with one that is not a number", 1, {kNaN, 0, 0}, {0, 0, 4}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Driven self(EntityKind::PlainEntity), other(EntityKind::PlainEntity);
        self.m_collisionResponse = c.response;
        self.SetVelocity({0, 0, 4});
        self.OnCollision(&other, {0, 0, 0}, c.normal);
        EXPECT_NEAR(self.GetVelocity().z, c.velocity.z, 1e-4f);
        // Rotation is compared in x and z; y is checked just for being finite.
        EXPECT_NEAR(self.GetRotation().x, c.rotation.x, 1e-4f);
        EXPECT_NEAR(self.GetRotation().z, c.rotation.z, 1e-4f);
        EXPECT_TRUE(IsFiniteVector(self.GetRotation()));
        EXPECT_EQ(self.Count(EntityEvent::Stop, true), c.stopPlayed ? 1 : 0);
    }
}

TEST_F(EntityDamage, QuarterTurnResponsesTurnAboutTheSideOrTheUpVector) {
    const struct {
        int32_t response;
        CVector3 forward;
    } cases[] = {{7, {0, 1, 0}}, {8, {0, -1, 0}}, {10, {-1, 0, 0}}, {11, {1, 0, 0}}};
    // Filled in the order of the cases, so indexes 0 to 3 stand for responses 7, 8, 10 and 11.
    std::vector<CVector3> turned;
    for (const auto& c : cases) {
        Driven self(EntityKind::PlainEntity), other(EntityKind::PlainEntity);
        self.m_collisionResponse = c.response;
        self.OnCollision(&other, {0, 0, 0}, {0, 1, 0});
        turned.push_back(self.m_forward);
        // For a unit vector with z at 0, |x| + |y| is 1 only when it lies along an axis; halfway
        // between two axes it would be about 1.41. This pins the turn to a quarter without fixing
        // its sign, which the comparisons after the loop check in pairs.
        EXPECT_NEAR(std::fabs(self.m_forward.x) + std::fabs(self.m_forward.y), 1.0f, 1e-4f) << c.response;
        EXPECT_NEAR(self.m_forward.z, 0.0f, 1e-4f) << c.response;
    }
    EXPECT_NEAR(turned[0].y, -turned[1].y, 1e-4f) << "7 and 8 turn opposite ways";
    EXPECT_NEAR(turned[2].x, -turned[3].x, 1e-4f) << "10 and 11 too";
    EXPECT_NEAR(turned[0].x, 0.0f, 1e-4f) << "7 turns about the side vector";
    EXPECT_NEAR(turned[2].y, 0.0f, 1e-4f) << "10 about the up vector";
}

}  // namespace
