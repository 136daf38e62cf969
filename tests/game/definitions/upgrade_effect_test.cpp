/*
 * Runs one upgrade on a carrier entity and follows the particle emitter it starts, through the end
 * of the upgrade and until the emitter is given back. The fixture supplies what the upgrade code
 * reaches through globals: a pool that lends the emitter, a source that knows one upgrade and a
 * level without objects. Applying the upgrade puts an emitter in a slot of the carrier's list, and
 * each Update of that list moves and ages it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/definitions/upgrade.h"
#include "game/game_globals.h"
#include "game/level/level_object_lookup.h"
#include "game/particles/particle_emitter.h"
#include "game/particles/particle_emitter_pool.h"
#include "tests/game/entities/effect_emitter_fixture.h"

namespace {

using frames::kFrameTime;
using zovk::test::kPuff;

constexpr int32_t kGlow = 4;

class OneUpgrade : public UpgradeSource {
public:
    const Upgrade* FindUpgrade(int32_t id) const override { return id == glow.id ? &glow : nullptr; }
    const Player* FindPlayerDefinition(int32_t) const override { return nullptr; }
    Upgrade glow;
};

class EmptyLevel : public LevelObjectLookup {
public:
    std::optional<int32_t> FindLevelNodeKind(int32_t) const override { return std::nullopt; }
    std::optional<int32_t> FindMapElementKind(int32_t) const override { return std::nullopt; }
};

class UpgradeEffect : public zovk::test::EffectEmitterFixture {
protected:
    void SetUp() override {
        EffectEmitterFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefineStream(0.05f);
        g_pParticleEmitterPool = &pool;
        pool.CreateEmitters();
        source.glow.id = kGlow;
        source.glow.duration = 0.5f;
        source.glow.particleDefinitionId = kPuff;
        g_pUpgradeSource = &source;
        g_pCurrentLevelObjects = &level;
        carrier = entities.CreateEntity(KindNumber(EntityKind::NPC));
        carrier->Activate();
        // The list takes the emitter's position from its carrier, so it has to know the entity
        // before the first update.
        carrier->AppliedUpgrades().SetCarrier(carrier);
    }
    void TearDown() override {
        // The entities go before the pool, because their upgrade slots point to its emitters.
        entities.DestroyAll();
        pool.DestroyAll();
        EffectEmitterFixture::TearDown();
    }

    CParticleEmitterPool pool;
    OneUpgrade source;
    EmptyLevel level;
    CEntity* carrier = nullptr;
};

// The frame passes over the slots with nothing to do, but not over a freed slot's emitter.
TEST_F(UpgradeEffect, AnUpgradesEmitterFollowsItsCarrierAndPlaysOnAfterTheUpgradeEnds) {
    ActiveUpgradeList& upgrades = carrier->AppliedUpgrades();
    ApplyUpgrade(upgrades, kGlow);
    // Kept apart from the slot, so the emitter can still be read after the list has given it back.
    ParticleEmitter* glow = upgrades.slots[0].emitter;
    ASSERT_NE(glow, nullptr);
    constexpr int kFrames = 45;  // past the upgrade's half second
    for (int frame = 1; frame <= kFrames; ++frame) {
        // The position is the frame number, so the emitter's x tells which frame it last followed.
        carrier->SetPosition({static_cast<float>(frame), 0.0f, 0.0f});
        upgrades.Update();
    }
    EXPECT_EQ(upgrades.slots[0].inUse, 0) << "the upgrade has run out";
    EXPECT_EQ(glow->GetPosition().x, static_cast<float>(kFrames));
    // The age covers all 45 frames, so the emitter was played once per update, also after the
    // upgrade had ended.
    EXPECT_NEAR(glow->GetAge(), kFrames * kFrameTime, 1e-4f);
    for (int slot = 1; slot < kActiveUpgradeSlots; ++slot) EXPECT_EQ(upgrades.slots[slot].emitter, nullptr);
    upgrades.ReleaseEmitters();
    upgrades.Update();
    EXPECT_NEAR(glow->GetAge(), kFrames * kFrameTime, 1e-4f) << "given back, it is no longer played";
}

}  // namespace
