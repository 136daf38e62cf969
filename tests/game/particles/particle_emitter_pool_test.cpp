/*
 * Checks how a pool lends out particle emitters and takes them back, using two definitions told
 * apart by their particle maximum: 2 for id 0 and 5 for id 1. A test acquires by definition id,
 * updates the emitter where it needs live particles, releases it, and reads the entries, the
 * cursor or the manager's sprite count. The order of requests matters, because the pool searches
 * differently once its unused entries have run out.
 */
#include "game/particles/particle_emitter_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/definitions/particle_fixture.h"

namespace {

using testsupport::ParticleDefOf;
using testsupport::ParticleLayerRecord;

class ParticleEmitterPoolTest : public zovk::test::ParticleFixture {
protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        if (HasFatalFailure()) return;
        ParticleLayerRecord few = SpriteLayer([](ParticleLayerRecord& layer) { layer.maximumParticles = 2; });
        ParticleLayerRecord many = SpriteLayer([](ParticleLayerRecord& layer) { layer.maximumParticles = 5; });
        Define({ParticleDefOf(0, u"Few", {few}), ParticleDefOf(1, u"Many", {many})});
        pool.CreateEmitters();
    }
    // Pooled emitters hold sprites counted by the fixture's manager, so they go before the base
    // fixture is torn down.
    void TearDown() override {
        pool.DestroyAll();
        ParticleFixture::TearDown();
    }

    // Gives -1 for an emitter outside the pool, so a request that came back null fails the index
    // checks.
    int32_t IndexOf(const ParticleEmitter* emitter) const {
        for (int32_t i = 0; i < pool.GetEntryCount(); ++i) {
            if (pool.GetEntry(i).emitter == emitter) return i;
        }
        return -1;
    }
    // Every entry handed out once, in order.
    std::vector<ParticleEmitter*> AcquireAll() {
        std::vector<ParticleEmitter*> handedOut;
        for (int32_t i = 0; i < kPooledEmitters; ++i) handedOut.push_back(pool.Acquire(0));
        return handedOut;
    }

    CParticleEmitterPool pool;
};

TEST_F(ParticleEmitterPoolTest, StartsWithEveryEmitterFreeAndReady) {
    ASSERT_EQ(pool.GetEntryCount(), kPooledEmitters);
    for (int32_t i = 0; i < kPooledEmitters; ++i) {
        EXPECT_TRUE(pool.GetEntry(i).free);
        ASSERT_NE(pool.GetEntry(i).emitter, nullptr);
        EXPECT_TRUE(pool.GetEntry(i).emitter->IsReady());
        EXPECT_EQ(pool.GetEntry(i).setUpThread, nullptr);
    }
}

TEST_F(ParticleEmitterPoolTest, HandsOutEmittersSetUpFromTheDefinition) {
    ParticleEmitter* emitter = pool.Acquire(1);
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(pool.GetEntry(0).free);
    EXPECT_TRUE(emitter->IsActive());
    EXPECT_EQ(emitter->GetLayer(0).m_maximumParticles, 5);
    // Slot 4 is the last one below the maximum of 5, so a sprite here means the filling reached
    // the end of the range.
    EXPECT_NE(emitter->GetLayer(0).m_particles[4].sprite, nullptr);
    emitter->UpdateParticles(0.1f);
    EXPECT_EQ(emitter->GetLayer(0).m_liveCount, 1);
}

TEST_F(ParticleEmitterPoolTest, TheFirstRequestsTakeTheEntriesInOrderWhateverIsReleased) {
    std::vector<int32_t> order;
    for (int32_t i = 0; i < kPooledEmitters; ++i) {
        ParticleEmitter* emitter = pool.Acquire(0);
        order.push_back(IndexOf(emitter));
        // Entries 0, 3, 6 and so on become free while the loop still runs, yet the next request
        // must take the next unused entry.
        if (i % 3 == 0) pool.Release(emitter);
    }
    for (int32_t i = 0; i < kPooledEmitters; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(pool.GetCursor(), 0) << "untouched by the fresh entries";
}

// With no unused entry left, the search starts at the cursor: from 0 it reaches 5, from 5 it
// reaches 10 before 3, and then it wraps round to 3. A lower index has no priority.
TEST_F(ParticleEmitterPoolTest, ThenTheSearchGoesRoundFromTheEntryHandedOutLast) {
    const std::vector<ParticleEmitter*> handedOut = AcquireAll();
    pool.Release(handedOut[5]);
    EXPECT_EQ(IndexOf(pool.Acquire(0)), 5);
    EXPECT_EQ(pool.GetCursor(), 5);
    pool.Release(handedOut[3]);
    pool.Release(handedOut[10]);
    EXPECT_EQ(IndexOf(pool.Acquire(0)), 10);
    EXPECT_EQ(pool.GetCursor(), 10);
    EXPECT_EQ(IndexOf(pool.Acquire(0)), 3);
    EXPECT_EQ(pool.GetCursor(), 3);
}

TEST_F(ParticleEmitterPoolTest, WithEveryEmitterInUseARequestGetsNoneAndIsLogged) {
    AcquireAll();
    debugger.clear();
    EXPECT_EQ(pool.Acquire(0), nullptr);
    EXPECT_NE(debugger.find("Error: Unable to find a free Particle Emitter.\n"), std::string::npos) << debugger;
}

TEST_F(ParticleEmitterPoolTest, ReleaseCleansTheEmitterUpAndFreesItsEntry) {
    ParticleEmitter* emitter = pool.Acquire(1);
    emitter->UpdateParticles(0.1f);
    const size_t spritesInUse = manager->GetLiveSpriteCount();
    pool.Release(emitter);
    EXPECT_TRUE(pool.GetEntry(0).free);
    EXPECT_EQ(pool.GetEntry(0).setUpThread, nullptr);
    EXPECT_EQ(emitter->GetLayer(0).m_liveCount, 0);
    EXPECT_EQ(emitter->GetLayer(0).m_particles[0].sprite, nullptr);
    EXPECT_EQ(manager->GetLiveSpriteCount(), spritesInUse - 6) << "the five copies and the template";
}

TEST_F(ParticleEmitterPoolTest, AnEmitterThePoolDoesNotHoldIsLeftAlone) {
    // The fixture's own emitter is not a pool entry; its live particle would be gone if Release
    // cleaned up whatever it was given.
    emitter.SetUp(0, true);
    emitter.UpdateParticles(0.1f);
    pool.Acquire(0);
    pool.Release(&emitter);
    pool.Release(nullptr);
    EXPECT_EQ(emitter.GetLayer(0).m_liveCount, 1);
    EXPECT_FALSE(pool.GetEntry(0).free);
}

TEST_F(ParticleEmitterPoolTest, AnUnknownDefinitionHandsTheEmitterOutWithItsLayers) {
    ParticleEmitter* emitter = pool.Acquire(1);
    pool.Release(emitter);
    // Takes the other entries, so entry 0, last set up from definition 1, is the sole candidate
    // for the unknown id. Its maximum of 5 outlives the release.
    for (int32_t i = 1; i < kPooledEmitters; ++i) pool.Acquire(0);
    ASSERT_EQ(pool.Acquire(42), emitter);
    EXPECT_EQ(emitter->GetLayer(0).m_maximumParticles, 5);
}

TEST_F(ParticleEmitterPoolTest, DestroyAllCleansUpEmittersStillInUse) {
    for (int32_t i = 0; i < 8; ++i) pool.Acquire(i % 2)->UpdateParticles(0.1f);
    EXPECT_GT(manager->GetLiveSpriteCount(), 0u);
    pool.DestroyAll();
    EXPECT_EQ(pool.GetEntryCount(), 0);
    EXPECT_EQ(manager->GetLiveSpriteCount(), 0u);
    EXPECT_EQ(pool.Acquire(0), nullptr);
}

}  // namespace
