/*
 * Checks how an entity drives the particle emitters of its event effects: which emitter a play
 * takes, where it is placed and turned, and when it stops or runs out. A test first defines kPuff
 * as a one-shot puff or a repeating stream, points effects of the shared model information at it
 * and then sets up a ship with that information. Plays come from PlayEffect or from a death that
 * the ship's Update handles. Frames advance by the fixed frame time, so the expected ages are
 * multiples of it.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "basics/angles.h"
#include "engine/graphics/sprite.h"
#include "tests/game/entities/effect_emitter_fixture.h"

namespace {

using frames::kFrameTime;
using zovk::test::kMissingDefinition;
using zovk::test::kPuff;

// An entity whose heading flag, view state and emitter counts the tests set.
class Ship : public frames::Driven {
public:
    using CEntity::m_events;
    using CEntity::m_hasBeenSeen;
    using CEntity::m_storedFlagA;
    using Driven::Driven;
};

// GoogleTest builds a new fixture for each test, so edits to the model information stay within one
// test. Cases looped inside a test share it and must set again whatever they vary.
class EntityEffectEmitters : public zovk::test::EffectEmitterFixture {
protected:
    // The model information whose effects of the given events play definition kPuff.
    void PlayPuffOn(std::initializer_list<EntityEvent> events) {
        // Replaces just the particle definition, so a scale, rotation or tag point of the same
        // effect can be set before or after this call.
        for (EntityEvent event : events) info.EditEventEffect(EventNumber(event))->m_particleDefinition = kPuff;
    }
    // A ship with the model information and the emitters its level gives it.
    void Equip(Ship& ship) {
        // The model information goes in first because the emitters are made for the effects it
        // describes. A test that wants more than one emitter for an event must also set the count
        // before calling Equip.
        ship.SetModelInfo(&info);
        ship.CreateEffectEmitters();
    }

    // As a fixture member it outlives the ships, which are locals of the test bodies and point to
    // it.
    CModelInfo info{1};
};

// Compares by component with a small tolerance, since positions and angles pass through float
// arithmetic. EXPECT is used so that one run reports each component that is off.
void ExpectVector(const CVector3& actual, const CVector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Six frames of 1/60 s make 0.1 s, so both emitters must have reached that age even on a ship that
// was deactivated or disabled right after they started.
TEST_F(EntityEffectEmitters, EveryEffectEmitterPlaysOnByTheFrameTimeWhateverTheEntitysState) {
    DefineStream(0.05f);
    PlayPuffOn({EntityEvent::Thrust, EntityEvent::Brake});
    const struct {
        const char* name;
        bool active, enabled;
    } cases[] = {{"active and enabled", true, true}, {"inactive", false, true}, {"disabled", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ship ship;
        Equip(ship);
        // Both emitters start while the ship is still active and enabled, so the state set below
        // can affect just how they go on.
        ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
        ship.PlayEffect(EventNumber(EntityEvent::Brake), true);
        if (!c.active) ship.Deactivate();
        ship.SetEnabled(c.enabled);
        Updates(ship, 6);
        for (EntityEvent event : {EntityEvent::Thrust, EntityEvent::Brake}) {
            ParticleEmitter* emitter = EffectEmitter(ship, event);
            ASSERT_NE(emitter, nullptr);
            EXPECT_NEAR(emitter->GetAge(), 6 * kFrameTime, 1e-5f);
            EXPECT_EQ(emitter->GetLayer(0).m_liveCount, 2) << "one burst at the start, one 0.05 s later";
        }
    }
}

// The rows change one condition at a time from the first, the single one that expects a stop: a
// pending device reset guard, a game mode other than Play, or a kind other than NPC each keeps the
// ship enabled and its emitters running.
TEST_F(EntityEffectEmitters, AnNPCDisabledOutOfViewStopsEveryEmitterOfItsEffects) {
    DefineStream(0.05f);
    // Events the effects table never plays, so only the view can stop them.
    PlayPuffOn({EntityEvent::Shield, EntityEvent::Spawned});
    const struct {
        const char* name;
        EntityKind kind;
        int32_t deviceResetFrames;
        GameMode mode;
        bool stopped;
    } cases[] = {
        {"an NPC", EntityKind::NPC, 0, GameMode::Play, true},
        {"an NPC just after a device reset", EntityKind::NPC, 3, GameMode::Play, false},
        {"an NPC outside play", EntityKind::NPC, 0, GameMode::LostLife, false},
        {"a plain entity", EntityKind::Entity, 0, GameMode::Play, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard is a global and the mode belongs to the fixture, so both carry over from case
        // to case and are set each time. The last row leaves the guard at 0.
        DeviceResetGuard = c.deviceResetFrames;
        gameState.mode = ModeNumber(c.mode);
        Ship ship(c.kind);
        Equip(ship);
        ship.PlayEffect(EventNumber(EntityEvent::Shield), true);
        ship.PlayEffect(EventNumber(EntityEvent::Spawned), true);
        // The ship is marked as seen before it is updated out of view, so the NPC row meets the
        // state in which it gets disabled.
        ship.m_hasBeenSeen = 1;
        ship.Update();  // no camera: out of view
        EXPECT_EQ(ship.IsEnabled(), !c.stopped);
        for (EntityEvent event : {EntityEvent::Shield, EntityEvent::Spawned}) {
            ParticleEmitter* emitter = EffectEmitter(ship, event);
            ASSERT_NE(emitter, nullptr);
            EXPECT_EQ(emitter->IsStopped(), c.stopped);
            // A stopped emitter may still hold particles from earlier bursts, so the test looks
            // for growth and not for zero. The six frames that follow last 0.1 s, long enough for
            // the 0.05 s stream to burst again.
            const int32_t live = emitter->GetLayer(0).m_liveCount;
            Updates(ship, 6);
            EXPECT_EQ(emitter->GetLayer(0).m_liveCount > live, !c.stopped) << "a stopped emitter bursts no more";
        }
    }
}

// The last two rows differ in kind: a definition number the project lacks still yields an emitter,
// which stays inactive, while -1 yields no emitter at all.
TEST_F(EntityEffectEmitters, ADeathStartsTheDestroyedEmitterAtTheEffectWithItsScaleAndRotation) {
    DefinePuff(1.0f);
    const struct {
        const char* name;
        int32_t definition;
        bool madeWithLevel;
        bool made, started;
    } cases[] = {
        {"made on first use", kPuff, false, true, true},
        {"made with the level", kPuff, true, true, true},
        {"a definition the project lacks", kMissingDefinition, false, true, false},
        {"no definition", -1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEventEffect& destroyed = *info.EditEventEffect(EventNumber(EntityEvent::Destroyed));
        destroyed.m_particleDefinition = c.definition;
        destroyed.m_particleScale = {2, 3, 4};
        destroyed.m_particleRotation = {0, 0.5f, 0};
        // A plain entity plays no effects table, so only the death starts the emitter.
        Ship ship;
        ship.SetModelInfo(&info);
        if (c.madeWithLevel) ship.CreateEffectEmitters();
        // Taken before the death, so the test can tell the level's emitter from one made in its
        // place.
        ParticleEmitter* before = EffectEmitter(ship, EntityEvent::Destroyed);
        ship.SetPosition({4, 5, 6});
        // Differs on purpose from the effect's rotation: the emitter is expected at {0, 0.5, 0},
        // so the entity's own rotation must not reach it on a death.
        ship.SetRotation({1, 1, 1});
        ship.SetHealth(0, true);
        ship.Update();
        ParticleEmitter* emitter = EffectEmitter(ship, EntityEvent::Destroyed);
        ASSERT_EQ(emitter != nullptr, c.made);
        if (!emitter) continue;
        if (c.madeWithLevel) {
            EXPECT_EQ(emitter, before) << "the level's emitter is used";
        }
        EXPECT_EQ(emitter->IsActive(), c.started);
        if (!c.started) continue;
        // The update that handles the death starts the emitter without advancing it. Its first
        // burst shows after the next update.
        EXPECT_EQ(emitter->GetAge(), 0.0f);
        ExpectVector(emitter->GetPosition(), {4, 5, 6});
        ExpectVector(emitter->GetScale(), {2, 3, 4});
        ExpectVector(emitter->GetRotation(), {0, 0.5f, 0});
        ship.Update();
        EXPECT_EQ(emitter->GetLayer(0).m_liveCount, 1);
        ExpectVector(emitter->GetLayer(0).m_particles[0].position, {4, 5, 6});
        Updates(ship, 3);
        // One update above and three here make four frames, about 0.067 s. A restart on a later
        // frame would give a smaller age.
        EXPECT_NEAR(emitter->GetAge(), 4 * kFrameTime, 1e-5f) << "started once, not again while dead";
    }
}

// The update that handles the death also disables the ship, so the puff has to burst and run out
// on an entity that is no longer enabled.
TEST_F(EntityEffectEmitters, TheDeathOfAnEntityRemovedWhenKilledPlaysOutWhileItIsDisabled) {
    DefinePuff(0.25f);
    PlayPuffOn({EntityEvent::Destroyed});
    // Declared before the ship, so the scene and its actors still exist when the ship is
    // destroyed.
    frames::PhysicsWorld physics;
    Ship ship;
    ship.SetModelInfo(&info);
    ship.SetActor(physics.Ball({0, 0, 0}));
    ship.m_removeWhenKilled = 1;
    ship.SetHealth(0, true);
    ship.Update();
    EXPECT_FALSE(ship.IsEnabled());
    ParticleEmitter* emitter = EffectEmitter(ship, EntityEvent::Destroyed);
    ASSERT_NE(emitter, nullptr);
    ship.Update();
    EXPECT_TRUE(emitter->HasLiveParticles());
    // Twenty frames are about 0.33 s, longer than the puff's 0.25 s, so the particles have died
    // and the emitter has gone idle.
    Updates(ship, 20);
    EXPECT_FALSE(emitter->HasLiveParticles());
    EXPECT_FALSE(emitter->IsActive()) << "played out";
    // The physics world owns the ball and releases it, so the ship lets go of the actor first.
    ship.SetActor(nullptr);
}

// Covers both ways an effect starts, the direct play for Thrust and the death for Destroyed. With
// the sprite at (10, 20) and tag 0 at (0, 2, 0), both emitters belong at (10, 22, 0).
TEST_F(EntityEffectEmitters, AnEffectWithATagPointPlaysItsParticlesAtTheTagOfTheSprite) {
    DefinePuff(1.0f);
    PlayPuffOn({EntityEvent::Destroyed, EntityEvent::Thrust});
    info.m_tagPointCount = 1;
    info.m_tagPoints[0].m_position = CVector3(0, 2, 0);
    for (EntityEvent event : {EntityEvent::Destroyed, EntityEvent::Thrust}) {
        info.EditEventEffect(EventNumber(event))->m_tagPoint = 0;
    }
    CSprite sprite;
    sprite.SetPosition(10, 20, 0, 0);
    Ship ship;
    Equip(ship);
    ship.SetSprite(&sprite);
    ship.SetPosition({10, 20, 0});
    ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    ship.SetHealth(0, true);
    ship.Update();
    for (EntityEvent event : {EntityEvent::Destroyed, EntityEvent::Thrust}) {
        SCOPED_TRACE(EventNumber(event));
        ParticleEmitter* emitter = EffectEmitter(ship, event);
        ASSERT_NE(emitter, nullptr);
        ExpectVector(emitter->GetPosition(), {10, 22, 0});
    }
    // The sprite is a local of this test, so the ship drops its pointer before the two are
    // destroyed.
    ship.SetSprite(nullptr);
}

// The heading is the ship's rotation when the flag says so or when the ship does not move;
// otherwise it follows from the velocity. Moving by (0, 0, -2) gives a first angle of pi/2, and
// climbing by (0, 3, 0) gives a second angle of 3pi/2.
TEST_F(EntityEffectEmitters, AnEffectStartsAnIdleEmitterTurnedAlongTheHeading) {
    DefinePuff(1.0f);
    CEventEffect& thrust = *info.EditEventEffect(EventNumber(EntityEvent::Thrust));
    thrust.m_particleDefinition = kPuff;
    thrust.m_particleScale = {2, 3, 4};
    thrust.m_particleRotation = {0.5f, 0, 0};
    const CVector3 rotation(0.1f, 0.2f, 0.3f);
    const struct {
        const char* name;
        bool steersByRotation;
        CVector3 velocity, heading;
    } cases[] = {
        {"steered by its rotation", true, {0, 0, -2}, rotation},
        {"at rest", false, {0, 0, 0}, rotation},
        {"moving along -z", false, {0, 0, -2}, {kPi / 2, 0, 0}},
        {"climbing", false, {0, 3, 0}, {0, 3 * kPi / 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ship ship;
        Equip(ship);
        ship.m_storedFlagA = c.steersByRotation;
        ship.SetPosition({1, 2, 3});
        ship.SetRotation(rotation);
        ship.SetVelocity(c.velocity);
        ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
        ParticleEmitter* emitter = EffectEmitter(ship, EntityEvent::Thrust);
        ASSERT_NE(emitter, nullptr);
        EXPECT_TRUE(emitter->IsActive());
        ExpectVector(emitter->GetPosition(), {1, 2, 3});
        ExpectVector(emitter->GetScale(), {2, 3, 4});
        // Here the effect's rotation lands in the offset and the heading in the rotation itself,
        // unlike a death, where the effect's rotation is the emitter's rotation.
        ExpectVector(emitter->GetRotationOffset(), {0.5f, 0, 0});
        ExpectVector(emitter->GetRotation(), c.heading);
    }
}

TEST_F(EntityEffectEmitters, ABusyEmitterPlaysOnWhereItStartedAndTheNextIdleOneTakesTheEffect) {
    DefinePuff(1.0f);
    PlayPuffOn({EntityEvent::Thrust});
    Ship ship;
    // Set before Equip, because that is when the level's emitters are made.
    ship.m_events->effectEmitters[EventNumber(EntityEvent::Thrust)].count = 2;
    Equip(ship);
    ParticleEmitter* first = EffectEmitter(ship, EntityEvent::Thrust, 0);
    ParticleEmitter* second = EffectEmitter(ship, EntityEvent::Thrust, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto playAt = [&](float x) {
        ship.SetPosition({x, 0, 0});
        ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    };
    // The first play takes emitter 0, which is then three frames old. The play at x = 2 finds it
    // busy and takes emitter 1, and the play at x = 3 finds no idle emitter and changes nothing.
    playAt(1);
    Updates(ship, 3);
    playAt(2);
    EXPECT_EQ(first->GetPosition().x, 1.0f);
    EXPECT_NEAR(first->GetAge(), 3 * kFrameTime, 1e-5f) << "not started again";
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(second->GetPosition().x, 2.0f);
    playAt(3);
    EXPECT_EQ(first->GetPosition().x, 1.0f);
    EXPECT_EQ(second->GetPosition().x, 2.0f) << "both busy: neither moves";
}

TEST_F(EntityEffectEmitters, AnEmitterThatHasPlayedOutStartsAfresh) {
    DefinePuff(0.1f);
    PlayPuffOn({EntityEvent::Thrust});
    Ship ship;
    Equip(ship);
    ParticleEmitter* emitter = EffectEmitter(ship, EntityEvent::Thrust);
    ASSERT_NE(emitter, nullptr);
    ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    // Twelve frames last 0.2 s, twice the puff's 0.1 s.
    Updates(ship, 12);
    // Without this the second play could meet a busy emitter, and the checks below would say
    // nothing about a fresh start.
    ASSERT_FALSE(emitter->IsActive());
    ship.SetPosition({0, 7, 0});
    ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    EXPECT_TRUE(emitter->IsActive());
    EXPECT_EQ(emitter->GetAge(), 0.0f);
    EXPECT_EQ(emitter->GetPosition().y, 7.0f);
    ship.Update();
    EXPECT_EQ(emitter->GetLayer(0).m_liveCount, 1) << "its one-shot burst comes again";
}

// Both Thrust emitters are started and then stopped by a single play with off. The Brake emitter
// plays the same definition, which shows that the stop goes by event and not by definition.
TEST_F(EntityEffectEmitters, PlayingAnEffectOffStopsEveryEmitterOfThatEventOnly) {
    DefineStream(0.05f);
    PlayPuffOn({EntityEvent::Thrust, EntityEvent::Brake});
    Ship ship;
    ship.m_events->effectEmitters[EventNumber(EntityEvent::Thrust)].count = 2;
    Equip(ship);
    // Two plays are needed, since one play starts a single idle emitter.
    for (int i = 0; i < 2; ++i) ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    ship.PlayEffect(EventNumber(EntityEvent::Brake), true);
    ship.PlayEffect(EventNumber(EntityEvent::Thrust), false);
    ParticleEmitter* thrusts[] = {EffectEmitter(ship, EntityEvent::Thrust, 0),
                                  EffectEmitter(ship, EntityEvent::Thrust, 1)};
    ParticleEmitter* brake = EffectEmitter(ship, EntityEvent::Brake);
    for (ParticleEmitter* thrust : thrusts) {
        ASSERT_NE(thrust, nullptr);
        EXPECT_TRUE(thrust->IsStopped());
    }
    ASSERT_NE(brake, nullptr);
    EXPECT_FALSE(brake->IsStopped());
    Updates(ship, 6);
    // No update ran between start and stop, so the Thrust emitters hold no particles from before
    // the stop. Brake has its two bursts within the same 0.1 s.
    for (ParticleEmitter* thrust : thrusts) EXPECT_EQ(thrust->GetLayer(0).m_liveCount, 0);
    EXPECT_EQ(brake->GetLayer(0).m_liveCount, 2);
}

}  // namespace
