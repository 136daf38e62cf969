/*
 * Drives a particle emitter through setup, timed updates, drawing and cleanup, and compares its
 * layers, slots, sprites, models and physics bodies with values worked out by hand. A test first
 * defines a layer, then calls SetUp, which copies the definition into the emitter, and then
 * advances time in fixed steps, since bursts, keyframes, trails and lifetimes are all measured
 * against the emitter's age. Drawing is checked through the null device's log and the sprites' own
 * positions. Tests that install a local object in a global pointer clear that pointer again before
 * they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "basics/random_range.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/physics/physics_globals.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "platform/physics/actor.h"
#include "platform/physics/scene.h"
#include "platform/physics/sdk.h"
#include "tests/game/definitions/particle_fixture.h"
#include "tests/support/x_file_writer.h"

namespace {

using testsupport::KeyframeSpanning;
using testsupport::ParticleDefOf;
using testsupport::ParticleLayerRecord;

class ParticleEmitterTest : public zovk::test::ParticleFixture {};

// Works in radians and needs two vectors of non-zero length, since it divides by both. The clamp
// is there because rounding can push the cosine of parallel vectors just past 1, where acos gives
// NaN.
float AngleBetween(const CVector3& a, const CVector3& b) {
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.Length() * b.Length());
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

// Expects channels from 0 to 255. Each is made unsigned before the shift, because an alpha of 255
// moved up 24 bits does not fit a signed int.
uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// The two layers differ so that each check can tell them apart. Shape, launch velocity and model
// info of the emitter as a whole come from the first layer, and the second asks for 300 particles
// to reach the cap of 256.
TEST_F(ParticleEmitterTest, SetUpBuildsALayerForEachLayerOfTheDefinition) {
    ParticleLayerRecord second = SpriteLayer([](ParticleLayerRecord& layer) {
        layer.maximumParticles = 300;
        layer.keyframes = {KeyframeSpanning(0, 1), KeyframeSpanning(0, 2), KeyframeSpanning(0, 3)};
    });
    ParticleLayerRecord first = SpriteLayer([](ParticleLayerRecord& layer) {
        layer.emitterShape = 2;
        layer.launchVelocity = {1.0f, 2.0f, 3.0f};
    });
    testsupport::ParticleDefRecord definition = ParticleDefOf(0, u"Two", {first});
    definition.layers.push_back(second);
    Define({definition});
    emitter.SetUp(0, true);
    EXPECT_TRUE(emitter.IsReady());
    EXPECT_TRUE(emitter.IsActive());
    EXPECT_EQ(emitter.GetKind(), 5);
    ASSERT_EQ(emitter.GetLayerCount(), 2);
    EXPECT_EQ(std::u16string(emitter.GetLayer(0).GetName()), u"Layer 1");
    EXPECT_EQ(std::u16string(emitter.GetLayer(1).GetName()), u"Layer 2");
    EXPECT_EQ(emitter.GetEmitterShape(), 2);
    EXPECT_FLOAT_EQ(emitter.GetLaunchVelocity().z, 3.0f);
    EXPECT_EQ(emitter.GetModelInfo(), definitions.FindParticleDef(0)->Layers().front().GetModelInfo());
    const ParticleLayer& wide = emitter.GetLayer(1);
    EXPECT_EQ(wide.m_maximumParticles, 256);
    EXPECT_EQ(wide.m_keyframeCount, 3);
    EXPECT_NE(wide.m_spriteTemplate, nullptr);
    EXPECT_NE(wide.m_particles[255].sprite, nullptr);
    EXPECT_NE(emitter.GetLayer(0).m_particles[15].sprite, nullptr);
    EXPECT_EQ(emitter.GetLayer(0).m_particles[16].sprite, nullptr) << "only the slots below the maximum";
    // An index past the last layer falls back to layer 0 instead of failing.
    EXPECT_EQ(&emitter.GetLayer(7), &emitter.GetLayer(0));
}

TEST_F(ParticleEmitterTest, ADefinitionThatIsNotThereLeavesTheLayersAsTheyWere) {
    DefineLayer([](ParticleLayerRecord& layer) { layer.maximumParticles = 4; });
    emitter.SetUp(0, true);
    // The failed lookup must neither clear the four-particle layer nor take back readiness.
    emitter.SetUp(6, false);
    EXPECT_TRUE(emitter.IsReady());
    EXPECT_EQ(emitter.GetLayer(0).m_maximumParticles, 4);
    EXPECT_NE(emitter.GetLayer(0).m_particles[0].sprite, nullptr);
    ParticleEmitter fresh;
    EXPECT_FALSE(fresh.IsReady());
    // Without a definition the emitter becomes ready but stays inactive, although the same second
    // argument activates it when the definition is found.
    fresh.SetUp(6, true);
    EXPECT_TRUE(fresh.IsReady());
    EXPECT_FALSE(fresh.IsActive());
}

// The time since the last burst must exceed the interval, not just equal it. In the continuous
// case the first burst comes at 0.125 s; at frame 5 exactly 0.5 s have passed and nothing happens,
// so the second burst comes at frame 6 and, by the same count, the third at frame 11. A life of
// 100 s keeps deaths out of the counts.
TEST_F(ParticleEmitterTest, BurstsFollowTheLayersSchedule) {
    struct Case {
        const char* name;
        int32_t maximum, burst;
        uint8_t oneShot;
        float interval, life;
        std::vector<int32_t> liveAfterFrames;  // frames of 0.125 s
    } cases[] = {
        {"one shot", 16, 3, 1, 1.0f, 100.0f, {3, 3, 3, 3, 3, 3}},
        {"continuous", 16, 1, 0, 0.5f, 100.0f, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}},
        {"skipped past the maximum", 3, 5, 0, 0.1f, 100.0f, {3, 3}},
        {"at most 256 slots", 300, 300, 1, 1.0f, 100.0f, {256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case defines its layer afresh and sets up the same emitter again, so the previous
        // definition goes first and the emitter is cleaned up at the end of the pass.
        definitions.DeleteAll();
        DefineLayer([&](ParticleLayerRecord& layer) {
            layer.maximumParticles = c.maximum;
            layer.burstCount = c.burst;
            layer.oneShot = c.oneShot;
            layer.emissionInterval = c.interval;
            layer.life = c.life;
        });
        emitter.SetUp(0, true);
        std::vector<int32_t> live;
        for (size_t frame = 0; frame < c.liveAfterFrames.size(); ++frame) {
            emitter.UpdateParticles(0.125f);
            live.push_back(emitter.GetLayer(0).m_liveCount);
        }
        EXPECT_EQ(live, c.liveAfterFrames);
        // The running count and the slots' alive flags are kept separately and have to agree.
        EXPECT_EQ(AliveSlots(), live.back());
        emitter.Cleanup();
    }
}

// Reaching the life is enough to end a particle: born at 0.25, it is gone at 2.25. The emitter is
// still active after that update and turns inactive in the next one, which starts with nothing
// alive.
TEST_F(ParticleEmitterTest, AOneShotLayerEndsTheEmitterOnceItsParticlesHaveEnded) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.oneShot = 1;
        layer.life = 2.0f;
    });
    emitter.SetUp(0, true);
    Run(1, 0.25f);
    EXPECT_EQ(AliveSlots(), 1);
    Run(8, 0.25f);
    EXPECT_EQ(AliveSlots(), 0) << "born at 0.25, ended two seconds later";
    EXPECT_TRUE(emitter.IsActive());
    Run(1, 0.25f);
    EXPECT_FALSE(emitter.IsActive());
    EXPECT_FALSE(emitter.IsBusy());
}

// With random spread off, the factors run evenly from -1 to 1 across the burst, so particle b of 5
// gets -1 + b / 2. A particle turns by its factor times half the spread: a spread of 1 radian puts
// the ends 0.5 radians either side of the launch direction.
TEST_F(ParticleEmitterTest, AnEvenSpreadFansABurstOut) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.burstCount = 5;
        layer.randomSpread = 0;
        layer.spread = {0.0f, 0.0f, 1.0f};
    });
    emitter.SetUp(0, true);
    Run(1, 0.01f);
    const float factors[5] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    for (int b = 0; b < 5; ++b) {
        const EmittedParticle& particle = emitter.GetLayer(0).m_particles[b];
        SCOPED_TRACE(b);
        for (float factor : particle.spreadFactors) EXPECT_FLOAT_EQ(factor, factors[b]);
        EXPECT_NEAR(AngleBetween(particle.direction, {0, 15, 0}), std::fabs(factors[b]) * 0.5f, 1e-4f);
    }
    EXPECT_LT(emitter.GetLayer(0).m_particles[0].direction.x * emitter.GetLayer(0).m_particles[4].direction.x, 0)
        << "the two ends turn to opposite sides";
}

// Replays the random sequence from the same seed, so it depends on the number and order of draws.
// SetUp takes one size per slot, slot 0 first, and the update then takes the spread factors of
// slot 0 before those of slot 1. An extra draw anywhere in between shifts all later values.
TEST_F(ParticleEmitterTest, SizesAndRandomSpreadComeFromTheFifteenBitSource) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.maximumParticles = 2;
        layer.burstCount = 2;
        layer.baseSize = 2.0f;
        layer.sizeVariation = 0.5f;
        layer.spread = {0.4f, 0.6f, 0.8f};
    });
    os::SeedRandom(77);
    emitter.SetUp(0, true);
    os::SeedRandom(77);
    const float first = 2.0f + RandomRange(-0.5f, 0.5f);
    const float second = 2.0f + RandomRange(-0.5f, 0.5f);
    EXPECT_FLOAT_EQ(emitter.GetLayer(0).m_particles[0].sprite->GetScaleX(), first);
    EXPECT_FLOAT_EQ(emitter.GetLayer(0).m_particles[1].sprite->GetScaleY(), second);
    os::SeedRandom(5);
    emitter.UpdateParticles(0.01f);
    os::SeedRandom(5);
    for (int slot = 0; slot < 2; ++slot) {
        for (float factor : emitter.GetLayer(0).m_particles[slot].spreadFactors) {
            // Maps a draw of 0 to -1 and a draw of 32767 to 1, both ends included.
            EXPECT_FLOAT_EQ(factor, -1.0f + static_cast<float>(os::Random()) / 32767.0f * 2.0f) << slot;
        }
    }
}

// Each keyframe lasts one second. At life 0.5 the blend is halfway: green and blue are 127.5, cut
// to 127; size is 2, doubled to 4 by the emitter's scale; and half of the 100 percent speed change
// turns a launch speed of 15 into 22.5.
TEST_F(ParticleEmitterTest, KeyframesDriveColourSizeAndSpeedAndThenHold) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.life = 10.0f;
        layer.oneShot = 1;
        layer.modelInfo.spriteFlags = 0;
        layer.keyframes = {KeyframeSpanning(0, 1), KeyframeSpanning(0, 1)};
        layer.keyframes[1].colour = {1.0f, 0.0f, 0.0f, 1.0f};
        layer.keyframes[1].size = {3.0f, 3.0f, 3.0f};
        layer.keyframes[1].speedChange = 100.0f;
    });
    emitter.SetUp(0, true);
    emitter.SetScale({2, 2, 2});
    Run(1, 0.25f);  // born at the age of 0.25
    // A reference into the layer's slot, so later reads see what the updates in between have done.
    const EmittedParticle& particle = emitter.GetLayer(0).m_particles[0];
    Run(2, 0.25f);  // life 0.5
    EXPECT_EQ(particle.sprite->GetColour(), Argb(255, 255, 127, 127));
    EXPECT_FLOAT_EQ(particle.sprite->GetScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(particle.velocity.Length(), 22.5f);
    Run(1, 0.25f);  // life 0.75
    // This is the blend reached at life 0.75, not the last keyframe's own colour; later updates
    // have to leave it as it is.
    const uint32_t held = particle.sprite->GetColour();
    Run(2, 0.25f);  // life 1.25: the last keyframe holds
    EXPECT_EQ(particle.sprite->GetColour(), held);
    Run(4, 0.25f);  // life 2.25: past every keyframe, it only moves
    // The position is copied here, because the reference above would already show the moved
    // particle after the next update.
    const CVector3 before = particle.position;
    const CVector3 velocity = particle.velocity;
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(particle.position.y, before.y + velocity.y * 0.25f);
    EXPECT_EQ(particle.sprite->GetColour(), held);
}

TEST_F(ParticleEmitterTest, LoopedKeyframesStartAgainPastTheLast) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.life = 10.0f;
        layer.oneShot = 1;
        layer.keyframes = {KeyframeSpanning(0, 1), KeyframeSpanning(0, 1)};
        layer.keyframes[1].colour = {0.0f, 0.0f, 0.0f, 1.0f};
    });
    emitter.SetUp(0, true);
    // Looping is switched on in the layer itself, after SetUp has built it from the definition.
    emitter.GetLayer(0).m_loopKeyframes = 1;
    Run(1, 0.5f);
    const EmittedParticle& particle = emitter.GetLayer(0).m_particles[0];
    // Born at 0.5, the particle reaches life 2, the sum of both keyframes, at age 2.5. Looping
    // moves its birth time up to the current age, so the next pass measures from zero, and white
    // instead of black shows that the first keyframe applies again.
    Run(4, 0.5f);  // life 2: the keyframes start again
    EXPECT_FLOAT_EQ(particle.birthTime, emitter.GetAge());
    EXPECT_EQ(particle.sprite->GetColour(), Argb(255, 255, 255, 255));
}

// Shape 3 leaves a trail. A point needs movement as well as enough time, and a step of 0.02 s is
// long enough for one point per frame. After 40 frames, points 1 to 29 hold x from 40 down to 12,
// the older ones having been pushed out at the cap of 30.
TEST_F(ParticleEmitterTest, ATrailGrowsWhileTheEmitterMovesAndNeverPastItsPoints) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.emitterShape = 3;
        layer.trailPointLife = 100.0f;
    });
    emitter.SetUp(0, true);
    const ParticleLayer& layer = emitter.GetLayer(0);
    Run(5, 0.02f);
    EXPECT_EQ(layer.m_trailCount, 0) << "standing still adds no point";
    for (int frame = 1; frame <= 40; ++frame) {
        emitter.SetPosition({static_cast<float>(frame), 0, 0});
        emitter.UpdateParticles(0.02f);
        ASSERT_EQ(layer.m_trailCount, std::min(frame, 30)) << frame;
    }
    // The head and the newest point stand together, so 29 points make 28 units of trail.
    EXPECT_FLOAT_EQ(layer.m_trailLength, 28.0f);
    EXPECT_FLOAT_EQ(layer.m_trailPoints[1].position.x, 40.0f);
    EXPECT_FLOAT_EQ(layer.m_trailPoints[29].position.x, 12.0f);
    Run(1, 0.01f);
    EXPECT_EQ(layer.m_trailCount, 30) << "no point until 0.0166 s have passed";
}

// Ages grow by 0.03 a frame, so a point is still kept at 0.09 and dropped at 0.12, which leaves
// only a handful.
TEST_F(ParticleEmitterTest, TrailPointsOlderThanTheirLifeAreDropped) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.emitterShape = 3;
        layer.trailPointLife = 0.1f;
    });
    emitter.SetUp(0, true);
    for (int frame = 1; frame <= 20; ++frame) {
        emitter.SetPosition({static_cast<float>(frame), 0, 0});
        emitter.UpdateParticles(0.03f);
    }
    const ParticleLayer& layer = emitter.GetLayer(0);
    ASSERT_GT(layer.m_trailCount, 0);
    EXPECT_LT(layer.m_trailCount, 5);
    for (int32_t k = 0; k < layer.m_trailCount; ++k) EXPECT_LT(layer.m_trailPoints[k].age, 0.1f) << k;
    // Dropping a point lowers the count without clearing its slot, so the entry just past the end
    // still shows the age that ended it.
    EXPECT_GE(layer.m_trailPoints[layer.m_trailCount].age, 0.1f);
}

TEST_F(ParticleEmitterTest, ATrailDrawsOneTexturedQuadPerSegment) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.emitterShape = 3;
        layer.trailPointLife = 100.0f;
        layer.trailWidth = 2.0f;
    });
    emitter.SetUp(0, true);
    // Points 5, 5, 4, 2: the first segment has no length and draws nothing.
    for (float x : {1.0f, 2.0f, 4.0f, 5.0f}) {
        emitter.SetPosition({x, 0, 0});
        emitter.UpdateParticles(0.02f);
    }
    ASSERT_EQ(Null().BeginScene(), os::S_OK);
    emitter.RenderSprite();
    const std::vector<gfx::NullDevice::DrawCall>& draws = Null().GetDrawLog();
    ASSERT_EQ(draws.size(), 2u);
    // Has to match the drawn layout byte for byte, because the logged vertices are read through
    // it: five floats make the stride of 20, and four corners make 80 bytes.
    struct Vertex {
        float x, y, z, u, v;
    };
    const float uAt[3] = {0.25f, 0.25f + 0.5f / 3.0f, 0.75f};  // the frame spans u 0.25 to 0.75
    for (size_t quad = 0; quad < 2; ++quad) {
        SCOPED_TRACE(quad);
        EXPECT_EQ(draws[quad].type, gfx::PrimitiveType::TriangleFan);
        EXPECT_EQ(draws[quad].primitiveCount, 2u);
        EXPECT_EQ(draws[quad].stageZeroColourOperation, gfx::kTextureOpSelectArg1) << "the texture's colour alone";
        ASSERT_EQ(draws[quad].stride, 20u);
        ASSERT_EQ(draws[quad].vertices.size(), 80u);
        const Vertex* v = reinterpret_cast<const Vertex*>(draws[quad].vertices.data());
        EXPECT_NEAR(v[0].u, uAt[quad], 1e-5f);
        EXPECT_NEAR(v[1].u, uAt[quad + 1], 1e-5f);
        EXPECT_FLOAT_EQ(v[0].v, 0.0f);
        EXPECT_FLOAT_EQ(v[3].v, 1.0f);
    }
    // The trail switches the stage to the texture's colour while it draws, so the state is read
    // back to see that it was restored.
    uint32_t after = 0;
    Null().GetTextureStageState(0, gfx::TextureStageState::ColourOperation, &after);
    EXPECT_EQ(after, gfx::kTextureOpModulate) << "the draws after the trail blend as before";
    EXPECT_EQ(Null().EndScene(), os::S_OK);
}

// Separates four controls. Stopping halts bursts while age runs on, from 0.75 to 1.25; Start lifts
// the stop and keeps that age; KillParticles leaves the clock and the last burst time alone;
// Restart sets both to zero. They have to be reset together: a last burst still at 0.75 would lie
// ahead of the new age and hold back the schedule.
TEST_F(ParticleEmitterTest, StartRestartAndKillTreatAgeActivityAndStopApart) {
    DefineLayer([](ParticleLayerRecord& layer) { layer.emissionInterval = 0.1f; });
    emitter.SetUp(0, true);
    Run(3, 0.25f);
    ASSERT_EQ(emitter.GetLayer(0).m_liveCount, 3);
    emitter.SetStopped(true);
    Run(2, 0.25f);
    EXPECT_EQ(emitter.GetLayer(0).m_liveCount, 3) << "stopped: no burst";
    emitter.Start();
    EXPECT_FALSE(emitter.IsStopped());
    EXPECT_FLOAT_EQ(emitter.GetAge(), 1.25f) << "particles live: the age stays";
    const float lastBurst = emitter.GetLayer(0).m_lastEmissionTime;
    emitter.KillParticles();
    EXPECT_EQ(AliveSlots(), 0);
    EXPECT_FLOAT_EQ(emitter.GetAge(), 1.25f);
    EXPECT_FLOAT_EQ(emitter.GetLayer(0).m_lastEmissionTime, lastBurst) << "only the particles go";
    emitter.Deactivate();
    EXPECT_FALSE(emitter.IsBusy());
    emitter.Restart();
    EXPECT_TRUE(emitter.IsActive());
    EXPECT_FLOAT_EQ(emitter.GetAge(), 0.0f);
    EXPECT_FLOAT_EQ(emitter.GetLayer(0).m_lastEmissionTime, 0.0f);
    Run(1, 0.25f);
    EXPECT_EQ(emitter.GetLayer(0).m_liveCount, 1);
    EXPECT_TRUE(emitter.HasLiveParticles());
}

// The update moves the particle, but its sprite gets the new position only in RenderSprite, and
// only when the current layer and space are those of the sprite. Two updates are needed, one to
// emit and one to move the particle away from zero.
TEST_F(ParticleEmitterTest, SpritesDrawOnlyInTheirOwnPass) {
    DefineLayer([](ParticleLayerRecord& layer) { layer.modelInfo.spriteFlags = 0; });
    emitter.SetUp(0, true);
    Run(1, 0.5f);
    Run(1, 0.5f);
    const EmittedParticle& particle = emitter.GetLayer(0).m_particles[0];
    ASSERT_TRUE(particle.alive);
    CurrentSpriteLayer = 0;
    CurrentSpriteSpace = kSpriteSpaceWorld;
    emitter.RenderSprite();
    EXPECT_FLOAT_EQ(particle.sprite->GetY(), 0.0f) << "another pass: left where it was emitted";
    CurrentSpriteLayer = 1;
    emitter.RenderSprite();
    EXPECT_FLOAT_EQ(particle.sprite->GetY(), particle.position.y);
}

// Drawing must not stop at the first dead slot. Bursts come at 0.125, 0.375 and 0.625 s, and with
// a life of 0.6 the first particle ends at 0.75 while the next two still live.
TEST_F(ParticleEmitterTest, EveryLiveParticleDrawsThoughSlotsBeforeItHaveEnded) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.modelInfo.spriteFlags = 0;
        layer.maximumParticles = 8;
        layer.emissionInterval = 0.2f;
        layer.life = 0.6f;
    });
    emitter.SetUp(0, true);
    // Raised so that a drawn particle's height cannot be mistaken for a sprite still at its
    // initial 0.
    emitter.SetPosition({0, 5, 0});
    const ParticleLayer& layer = emitter.GetLayer(0);
    // Finds the first slot that is not alive and looks for a live one behind it. Slots never used
    // count as not alive too, but nothing lives behind them at the start.
    const auto endedBeforeLive = [&layer] {
        const EmittedParticle* particles = layer.m_particles;
        const EmittedParticle* ended = std::find_if(particles, particles + 8, [](const auto& p) { return !p.alive; });
        return std::any_of(ended, particles + 8, [](const auto& p) { return p.alive != 0; });
    };
    for (int frame = 0; frame < 40 && !endedBeforeLive(); ++frame) Run(1, 0.125f);
    // Without such a gap the drawing check below would pass without testing anything.
    ASSERT_TRUE(endedBeforeLive());
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceWorld;
    emitter.RenderSprite();
    for (const EmittedParticle& particle : layer.m_particles) {
        if (!particle.alive) continue;
        EXPECT_NE(particle.position.y, 0.0f);
        EXPECT_FLOAT_EQ(particle.sprite->GetY(), particle.position.y);
    }
}

// Green is the channel that decides here, since red is 1 both for the white default and for the
// keyframe. The position is the emitter's, because a particle has not moved yet in the update that
// emits it.
TEST_F(ParticleEmitterTest, TheLayersAnswerForTheirFirstLiveParticle) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.keyframes[0].colour = {1.0f, 0.0f, 0.0f, 1.0f};
        layer.keyframes[0].size = {2.0f, 3.0f, 1.0f};
    });
    emitter.SetUp(0, true);
    const ParticleLayer& layer = emitter.GetLayer(0);
    EXPECT_FLOAT_EQ(layer.GetCurrentColour().g, 1.0f) << "none alive: white";
    EXPECT_FLOAT_EQ(layer.GetCurrentScale().x, 1.0f);
    emitter.SetPosition({0, 5, 0});
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(layer.GetCurrentColour().r, 1.0f);
    EXPECT_FLOAT_EQ(layer.GetCurrentColour().g, 0.0f);
    EXPECT_FLOAT_EQ(layer.GetCurrentScale().y, 3.0f);
    EXPECT_FLOAT_EQ(layer.GetCurrentPosition().y, 5.0f);
}

TEST_F(ParticleEmitterTest, CleanupReleasesEverySprite) {
    DefineLayer({});
    emitter.SetUp(0, true);
    Run(2, 0.5f);
    EXPECT_GT(manager->GetLiveSpriteCount(), 0u);
    emitter.Cleanup();
    EXPECT_EQ(manager->GetLiveSpriteCount(), 0u);
    EXPECT_EQ(emitter.GetModelInfo(), nullptr);
    EXPECT_EQ(emitter.GetLayer(0).m_spriteTemplate, nullptr);
}

TEST_F(ParticleEmitterTest, AnEntitysEffectEmittersTakeTheirEffectsDefinition) {
    DefineLayer([](ParticleLayerRecord& layer) { layer.maximumParticles = 7; });
    CEntityManager entities(GameEntityKinds());
    // The manager is a local of the test, so the global has to be cleared before the test returns.
    g_pEntityManager = &entities;
    CModelInfo info(1);
    info.EditEventEffect(3)->m_particleDefinition = 0;
    CEntity entity;
    entity.SetModelInfo(&info);
    entity.CreateEffectEmitters();
    auto* made = dynamic_cast<ParticleEmitter*>(entity.EffectEmitters(3).emitters[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetLayer(0).m_maximumParticles, 7);
    EXPECT_FALSE(made->IsActive()) << "set up, waiting for its effect to play";
    EXPECT_EQ(entity.EffectEmitters(4).emitters[0], nullptr);
    // The entity lets go of its emitters and its model while the manager and the model info still
    // exist.
    entity.Cleanup();
    entity.SetModelInfo(nullptr);
    g_pEntityManager = nullptr;
}

// Unlike sprites, which stop at the layer's maximum, models fill all the slots even with a maximum
// of 2. The file's reference count therefore equals the number of slots, and the instance loaded
// for cloning no longer counts.
TEST_F(ParticleEmitterTest, AModelLayerGivesEverySlotAClone) {
    folder.Write(
        "project/models/spark.x",
        testsupport::XText(
            {{testsupport::XFrame{"Spark", testsupport::kXIdentity, {testsupport::XSquare("SparkMesh")}, {}}}, {}, 0}));
    CMeshCache cache;
    g_pMeshCache = &cache;
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.modelFlag = 1;
        layer.modelFileName = u"spark.x";
        layer.maximumParticles = 2;
        // No variation, so each clone's scale is exactly the base size.
        layer.sizeVariation = 0.0f;
        layer.baseSize = 2.0f;
    });
    emitter.SetUp(0, true);
    const ParticleLayer& layer = emitter.GetLayer(0);
    for (const EmittedParticle& particle : layer.m_particles) {
        ASSERT_NE(particle.model, nullptr);
        EXPECT_EQ(particle.model->m_modelInfo, emitter.GetModelInfo());
        EXPECT_FLOAT_EQ(particle.model->m_scale.x, 2.0f);
    }
    EXPECT_EQ(cache.GetFiles().at(0).referenceCount, kParticleSlots) << "the loaded instance went back";
    emitter.SetPosition({0, 3, 0});
    Run(1, 0.1f);
    EXPECT_EQ(layer.m_liveCount, 1);
    EXPECT_FLOAT_EQ(layer.m_particles[0].model->m_position.y, 3.0f);
    emitter.Cleanup();
    EXPECT_EQ(cache.GetFiles().at(0).referenceCount, 0);
    cache.ReleaseAll();
    g_pMeshCache = nullptr;
}

// Adds a physics scene for layers whose particles or emitter have bodies. In TearDown the emitter
// goes first, as its bodies live in the scene, then the global pointer is cleared, and the SDK is
// released after both.
class ParticlePhysicsTest : public ParticleEmitterTest {
protected:
    void SetUp() override {
        ParticleEmitterTest::SetUp();
        m_sdk = physics::CreateSDK(physics::kSDKVersion, {});
        PhysicsScene = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    }
    void TearDown() override {
        emitter.Cleanup();
        PhysicsScene = nullptr;
        physics::ReleaseSDK(m_sdk);
        ParticleEmitterTest::TearDown();
    }

private:
    physics::SDK* m_sdk = nullptr;
};

// Mode 2 gives each particle its own body. Emitted at 0.125 with a life of 0.5, the three
// particles end at 0.625; their bodies stay in the scene with collision off. Each body's user data
// points at the emitter, so none may remain after Cleanup.
TEST_F(ParticlePhysicsTest, EachParticleHasABodyThatSleepsWhenItEndsAndGoesWithTheEmitter) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.physicsMode = 2;
        layer.burstCount = 3;
        layer.oneShot = 1;
        layer.life = 0.5f;
    });
    emitter.SetUp(0, true);
    emitter.SetPosition({1, 2, 3});
    Run(1, 0.125f);
    ASSERT_EQ(PhysicsScene->ActorCount(), 3u);
    const physics::Actor* actor = emitter.GetLayer(0).m_particles[0].actor;
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetUserData(), &emitter);
    EXPECT_EQ(actor->GetShapeType(0), physics::ShapeType::Sphere);
    EXPECT_FALSE(actor->IsCollisionDisabled());
    Run(4, 0.125f);
    EXPECT_EQ(AliveSlots(), 0);
    EXPECT_TRUE(actor->IsCollisionDisabled());
    EXPECT_EQ(PhysicsScene->ActorCount(), 3u) << "kept for the slot's next particle";
    emitter.Cleanup();
    EXPECT_EQ(PhysicsScene->ActorCount(), 0u) << "no body is left naming the emitter";
}

// Mode 1 gives the whole emitter a single body. It stands at the emitter's position plus the
// shape's offset, here (4, 0, 0) + (0, 1, 0), so the height of 1 comes from the offset alone.
TEST_F(ParticlePhysicsTest, APhysicsModeOneEmitterHasOneBodyAtItsPosition) {
    DefineLayer([](ParticleLayerRecord& layer) {
        layer.physicsMode = 1;
        layer.modelInfo.collisionShapes[0].offset = {0.0f, 1.0f, 0.0f};
    });
    emitter.SetUp(0, true);
    emitter.SetPosition({4, 0, 0});
    Run(2, 0.125f);
    ASSERT_EQ(PhysicsScene->ActorCount(), 1u);
    ASSERT_NE(emitter.GetActor(), nullptr);
    EXPECT_FLOAT_EQ(emitter.GetActor()->GetGlobalPosition().y, 1.0f) << "moved to the emitter with the offset";
    emitter.Cleanup();
    EXPECT_EQ(PhysicsScene->ActorCount(), 0u);
}

}  // namespace
