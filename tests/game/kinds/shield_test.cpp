/*
 * Drives a shield frame by frame and checks what it absorbs, when it is on, and how its power and
 * strength fall and recover. The fixture gives it a live owner with one button mapped to the
 * Shields action; each frame sets the owner's controls and then updates the shield, which reads
 * the button from there. Power drains with time and refills, while strength is worn down by damage
 * and repaired. Either one at zero switches the shield off. The shield starts always on, so tests
 * of the button clear that flag first.
 */
#include "game/kinds/shield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/camera/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/crt_random.h"
#include "tests/game/definitions/sound_fixture.h"
#include "tests/game/entities/entity_frames.h"

namespace {

// The random source's next draw, as the leak's fraction of its range.
constexpr int kDrawZero = 0;
// Half of the largest draw, rounded down. The small difference stays within the tolerance of the
// checks.
constexpr int kDrawHalf = 16383;
constexpr int kDrawOne = os::kRandMax;

constexpr int32_t kShieldsButton = 0;
constexpr int kOneSecond = 60;  // frames

class TestShield : public Shield {
public:
    using CEntity::m_parentTag;
    using Shield::m_alwaysOn;
    using Shield::m_canRepair;
    using Shield::m_coolDownTime;
    using Shield::m_drainTime;
    using Shield::m_initialActiveTime;
    using Shield::m_leakMaximum;
    using Shield::m_leakMinimum;
    using Shield::m_particleIds;
    using Shield::m_power;
    using Shield::m_pressDuration;
    using Shield::m_refillTime;
    using Shield::m_repairTime;
    using Shield::m_strength;
    using Shield::m_timeBeforeRefill;
    using Shield::m_timeBeforeRepair;
};

class ShieldFrames : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        // Without this mapping the button value passed to Frame would never reach the shield as an
        // action.
        owner.MapButton(kShieldsButton, static_cast<int32_t>(EntityAction::Shields));
        owner.SetPosition({1, 2, 3});
        shield.SetOwner(&owner);
    }
    void TearDown() override {
        // The shield is cleaned up while what the base fixture set up is still there.
        shield.Cleanup();
        EntityFrames::TearDown();
    }

    // One frame with the Shields button at the value.
    void Frame(float button = 0) {
        // The controls must be set before the update, or the shield would act on the button of the
        // frame before.
        owner.Controls(frames::Buttons(kShieldsButton, button));
        shield.Update();
    }
    void Frames(int count, float button = 0) {
        ForFrames(count, [&] { Frame(button); });
    }
    // A shield that is on only while asked to be, with no drain.
    void OnWhenAsked() { shield.m_alwaysOn = 0; }

    frames::Driven owner;
    TestShield shield;
};

// The leak is a percentage of the damage: the draw times the span from minimum to maximum, without
// the minimum added. With 10 to 30 and a half draw that is 10 percent, so of 40 damage 4 pass and
// 36 are taken, leaving 64. A leak larger than what was taken gives nothing back: strength 1
// against 100 damage with a leak of 20 stays at 1, and all 100 pass. A negative span does not
// raise the absorbed amount above the damage.
TEST_F(ShieldFrames, AbsorbTakesUpToItsStrengthAndLeaksAShareOfTheDamage) {
    struct Case {
        const char* name;
        bool on;
        float strength, damage, leakMinimum, leakMaximum;
        int draw;
        float passed, strengthAfter;
    } cases[] = {
        {"no leak, more damage than strength", true, 50, 80, 0, 0, kDrawOne, 30, 0},
        {"no leak, a strong shield takes it all", true, 100, 40, 0, 0, kDrawOne, 0, 60},
        {"the full leak of 20 percent", true, 100, 10, 0, 20, kDrawOne, 2, 92},
        {"no leak drawn", true, 100, 10, 0, 20, kDrawZero, 0, 90},
        {"half the span between the leak minimum and maximum", true, 100, 40, 10, 30, kDrawHalf, 4, 64},
        {"a leak larger than what is taken adds no strength", true, 1, 100, 0, 20, kDrawOne, 100, 1},
        {"a leak minimum above its maximum absorbs no more than is taken", true, 100, 10, 20, 0, kDrawOne, 0, 90},
        {"an off shield lets everything through", false, 100, 25, 0, 0, kDrawOne, 25, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shield.m_alwaysOn = c.on ? 1 : 0;
        shield.m_strength = c.strength;
        shield.m_leakMinimum = c.leakMinimum;
        shield.m_leakMaximum = c.leakMaximum;
        // Seeded anew for each case, so that the draw made in Absorb is the one the row names.
        os::SeedRandom(zovk::test::SeedForDraw(c.draw));
        EXPECT_NEAR(shield.Absorb(c.damage), c.passed, 0.01f);
        EXPECT_NEAR(shield.GetStrength(), c.strengthAfter, 0.01f);
    }
}

TEST_F(ShieldFrames, AShieldWornThroughIsOffUntilReset) {
    shield.m_strength = 50;
    shield.Absorb(80);
    EXPECT_FALSE(shield.IsOn());
    EXPECT_FLOAT_EQ(shield.Absorb(10), 10);
    shield.Reset();
    EXPECT_TRUE(shield.IsOn());
    // Reset fills the strength to the maximum, not to the 50 it had at the start of the test.
    EXPECT_FLOAT_EQ(shield.GetStrength(), shield.GetMaximumStrength());
}

TEST_F(ShieldFrames, DamageToTheShieldReachesOnlyALiveOwnerLessWhatItAbsorbs) {
    shield.m_strength = 30;
    shield.ApplyDamage(50, nullptr);
    EXPECT_EQ(owner.GetHealth(), 80);
    // The first hit took 30 of 50 and cost the owner 20. Now the shield is at zero and would let
    // all 50 through, but a disabled owner takes no damage.
    owner.SetEnabled(false);
    shield.ApplyDamage(50, nullptr);
    EXPECT_EQ(owner.GetHealth(), 80);
    EXPECT_FLOAT_EQ(shield.GetStrength(), 0);
}

TEST_F(ShieldFrames, PowerDrainsOverTheDrainTimeAndTheShieldGoesOffAtZero) {
    shield.m_drainTime = 10;
    Frames(kOneSecond);
    EXPECT_NEAR(shield.GetPower(), 90, 0.05f);
    // Nine more seconds use up the remaining 90. The extra frame makes up for rounding in the
    // summed frame times.
    Frames(9 * kOneSecond + 1);
    EXPECT_FLOAT_EQ(shield.GetPower(), 0);
    EXPECT_FALSE(shield.IsOn());
}

TEST_F(ShieldFrames, ADrainTimeOfZeroNeverDrains) {
    Frames(10 * kOneSecond);
    EXPECT_FLOAT_EQ(shield.GetPower(), 100);
    EXPECT_TRUE(shield.IsOn());
}

TEST_F(ShieldFrames, PowerRefillsAfterTheDelayOverTheRefillTime) {
    OnWhenAsked();
    shield.m_power = 0;
    shield.m_timeBeforeRefill = 2;
    shield.m_refillTime = 4;
    // Just short of the two-second delay nothing has come back. By frame 240 two of the four
    // refill seconds have passed, which gives 50, and by frame 362 the refill is complete.
    Frames(2 * kOneSecond - 2);
    EXPECT_FLOAT_EQ(shield.GetPower(), 0);
    Frames(2 * kOneSecond + 2);
    EXPECT_NEAR(shield.GetPower(), 50, 1);
    Frames(2 * kOneSecond + 2);
    EXPECT_FLOAT_EQ(shield.GetPower(), 100);
}

TEST_F(ShieldFrames, ARefillTimeOfZeroRefillsAtOnceAfterTheDelay) {
    OnWhenAsked();
    shield.m_power = 0;
    shield.m_timeBeforeRefill = 1;
    // The refill time is left at zero, so the power jumps to full once the delay is over instead
    // of climbing.
    Frames(kOneSecond + 2);
    EXPECT_FLOAT_EQ(shield.GetPower(), 100);
}

TEST_F(ShieldFrames, APressKeepsTheShieldOnForThePressDuration) {
    OnWhenAsked();
    shield.m_pressDuration = 3;
    // One pressed frame is enough. The button is up for the following 175 frames and the shield
    // still holds; ten frames later the three seconds are over.
    Frame(1);
    EXPECT_TRUE(shield.IsOn());
    Frames(3 * kOneSecond - 5);
    EXPECT_TRUE(shield.IsOn());
    Frames(10);
    EXPECT_FALSE(shield.IsOn());
}

TEST_F(ShieldFrames, HoldingKeepsTheShieldOnUntilThePowerRunsOut) {
    OnWhenAsked();
    shield.m_drainTime = 2;
    // Long enough that no refill sets in during the test and hides the drain.
    shield.m_timeBeforeRefill = 100;
    Frames(kOneSecond, 1);
    EXPECT_TRUE(shield.IsOn());
    // With no press duration set, letting go switches the shield off in the same frame.
    Frame(0);
    EXPECT_FALSE(shield.IsOn());
    Frames(2 * kOneSecond, 1);
    EXPECT_FALSE(shield.IsOn());
    EXPECT_FLOAT_EQ(shield.GetPower(), 0);
}

TEST_F(ShieldFrames, AfterSwitchingOffTheShieldCoolsDownWhateverTheButtonDoes) {
    OnWhenAsked();
    shield.m_pressDuration = 0.5f;
    shield.m_coolDownTime = 1;
    Frames(kOneSecond / 4, 1);
    // The half second of the press runs out while the button is up, and the cool-down begins.
    Frames(kOneSecond / 2);
    ASSERT_FALSE(shield.IsOn());
    Frame(1);
    Frames(kOneSecond / 2, 1);
    EXPECT_FALSE(shield.IsOn());
    // The button has been down all through the cool-down, and the shield comes on at its end
    // without a fresh press.
    Frames(kOneSecond / 2 + 2, 1);
    EXPECT_TRUE(shield.IsOn());
}

TEST_F(ShieldFrames, AnAlwaysOnShieldIgnoresTheCoolDown) {
    shield.m_coolDownTime = 1;
    Frame();
    shield.m_strength = 0;
    Frame();
    // The strength of zero switched the shield off for a frame. Were the one-second cool-down
    // applied here, it would still be off in the next.
    shield.m_strength = 10;
    Frame();
    EXPECT_TRUE(shield.IsOn());
}

TEST_F(ShieldFrames, TheInitialActiveTimeHoldsTheShieldOnAfterAReset) {
    OnWhenAsked();
    shield.m_initialActiveTime = 2;
    // The button is never touched; the reset alone starts the two seconds.
    shield.Reset();
    Frames(2 * kOneSecond - 5);
    EXPECT_TRUE(shield.IsOn());
    Frames(10);
    EXPECT_FALSE(shield.IsOn());
}

TEST_F(ShieldFrames, NothingRunsWithoutALiveOwner) {
    shield.m_drainTime = 1;
    owner.Deactivate();
    // A full second would drain all the power at this drain time, yet it stays at 100.
    Frames(kOneSecond);
    EXPECT_FLOAT_EQ(shield.GetPower(), 100);
    EXPECT_FALSE(shield.IsOn());
}

TEST_F(ShieldFrames, TheShieldFollowsItsOwner) {
    owner.SetRotation({0.5f, 0, 0});
    Frame();
    CVector3 at, turned;
    shield.GetWorldPosition(at);
    shield.GetWorldRotation(turned);
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, 3);
    EXPECT_FLOAT_EQ(turned.x, 0.5f);
}

TEST_F(ShieldFrames, OnAnOwnersSpriteTheShieldSitsAtItsTagJustTowardsTheCamera) {
    CModelInfo info{1};
    info.m_tagPointCount = 1;
    info.m_tagPoints[0].m_position = CVector3(0, 2, 0);
    CSprite sprite;
    sprite.SetPosition(10, 20, 0, 0);
    owner.SetModelInfo(&info);
    owner.SetSprite(&sprite);
    CCamera camera;
    camera.SetPosition({0, 0, -10});
    *camera.GetTarget() = {0, 0, 0};
    g_pGameCamera = &camera;
    shield.m_parentTag = 0;
    Frame();
    CVector3 at;
    shield.GetWorldPosition(at);
    EXPECT_FLOAT_EQ(at.x, 10);
    // The tag lies 2 above the sprite's own position at 20.
    EXPECT_FLOAT_EQ(at.y, 22);
    EXPECT_FLOAT_EQ(at.z, 0.1f);
    // The sprite and the model info are locals, while the owner belongs to the fixture and
    // outlives them.
    owner.SetSprite(nullptr);
    owner.SetModelInfo(nullptr);
}

TEST_F(ShieldFrames, DamageThatIsNotANumberPassesThroughAndLeavesTheStrength) {
    // Subtracting such a value would turn the strength itself into NaN, and no later hit or repair
    // could bring it back to a number.
    EXPECT_TRUE(std::isnan(shield.Absorb(NAN)));
    EXPECT_FLOAT_EQ(shield.GetStrength(), 100);
    EXPECT_TRUE(shield.IsOn());
}

TEST_F(ShieldFrames, RepairQuickensWithTheQuietTimeAndStopsItsEffectAtTheMaximum) {
    shield.m_canRepair = 1;
    shield.m_timeBeforeRepair = 1;
    shield.m_repairTime = 2;
    shield.m_particleIds[static_cast<int32_t>(ShieldEffect::Repair)] = 5;
    // Must come after the particle number is set, as emitters are made only for effects that have
    // one by then.
    shield.CreateEffects();
    ParticleEmitter* emitter = shield.GetEmitter(ShieldEffect::Repair);
    ASSERT_NE(emitter, nullptr);
    shield.Absorb(60);
    Frames(kOneSecond - 1);
    EXPECT_FLOAT_EQ(shield.GetStrength(), 40);
    Frames(10);
    const float early = shield.GetStrength();
    Frame();
    // The gain of a single frame, compared below with that of a frame eleven later, which must be
    // larger.
    const float firstStep = shield.GetStrength() - early;
    Frames(10);
    const float later = shield.GetStrength();
    Frame();
    EXPECT_GT(shield.GetStrength() - later, firstStep);
    EXPECT_FALSE(emitter->IsStopped());
    Frames(5 * kOneSecond);
    EXPECT_FLOAT_EQ(shield.GetStrength(), 100);
    EXPECT_TRUE(emitter->IsStopped());
}

TEST_F(ShieldFrames, AHitOnAnOffShieldStillPutsOffItsRepair) {
    shield.m_canRepair = 1;
    shield.m_timeBeforeRepair = 1;
    shield.m_repairTime = 1;
    shield.Absorb(100);
    ASSERT_FALSE(shield.IsOn());
    Frames(kOneSecond - 10);
    // This hit takes nothing from the strength but starts the quiet time over. After 100 frames in
    // all, only 50 have passed since it, so the one-second delay is not yet over; 20 more frames
    // exceed it.
    shield.Absorb(5);
    Frames(kOneSecond - 10);
    EXPECT_FLOAT_EQ(shield.GetStrength(), 0);
    Frames(20);
    EXPECT_GT(shield.GetStrength(), 0);
}

TEST_F(ShieldFrames, ARepairTimeOfZeroRepairsAtOnce) {
    shield.m_canRepair = 1;
    shield.Absorb(60);
    Frame();
    EXPECT_FLOAT_EQ(shield.GetStrength(), 100);
}

TEST_F(ShieldFrames, EffectsAreMadeOnlyForTheParticleDefinitionsNamed) {
    shield.m_particleIds[static_cast<int32_t>(ShieldEffect::Hit)] = 2;
    shield.CreateEffects();
    EXPECT_EQ(shield.GetEmitter(ShieldEffect::On), nullptr);
    ASSERT_NE(shield.GetEmitter(ShieldEffect::Hit), nullptr);
    EXPECT_EQ(shield.GetEmitter(ShieldEffect::Repair), nullptr);
    owner.SetPosition({7, 8, 9});
    // No frame runs after the owner has moved, so it is Absorb itself that puts the hit emitter at
    // the owner's present place.
    shield.Absorb(5);
    CVector3 at;
    shield.GetEmitter(ShieldEffect::Hit)->GetWorldPosition(at);
    EXPECT_FLOAT_EQ(at.x, 7);
}

TEST(ShieldKind, TheManagerMakesAShieldThatForgetsItsDestroyedOwner) {
    CEntityManager entities(GameEntityKinds());
    auto* shield = dynamic_cast<Shield*>(entities.CreateEntity(KindNumber(EntityKind::Shield)));
    ASSERT_NE(shield, nullptr);
    CEntity* owner = entities.CreateEntity(KindNumber(EntityKind::Entity));
    shield->SetOwner(owner);
    // Destroying the owner through the manager must clear the shield's pointer to it. The calls
    // below then run with no owner: Update does nothing harmful, and damage passes whole.
    entities.DestroyEntity(owner);
    EXPECT_EQ(shield->GetOwner(), nullptr);
    shield->Update();
    EXPECT_FLOAT_EQ(shield->Absorb(10), 10);
    entities.DestroyAll();
}

}  // namespace
