#pragma once
// Entities whose event effects play particles: the game's entity kinds in a manager of the test's
// own, one particle definition of a sprite layer, the fixed frame time and a recorded game state.
#include <gtest/gtest.h>

#include "basics/frame_time.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "tests/game/definitions/particle_fixture.h"
#include "tests/game/entities/entity_frames.h"

namespace zovk::test {

// The one definition of the project.
constexpr int32_t kPuff = 0;
// A definition id the project does not hold.
constexpr int32_t kMissingDefinition = 9;

class EffectEmitterFixture : public ParticleFixture {
protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_pEntityManager = &entities;
        g_pGameState = &gameState;
        SetFrameTimeSource([] { return frames::kFrameTime; });
    }
    void TearDown() override {
        // The entities' emitters hold sprites of the sprite manager that goes below.
        entities.DestroyAll();
        ParticleFixture::TearDown();
        ResetGameGlobals();
    }

    // Definition kPuff: one burst of one particle living the given seconds.
    void DefinePuff(float life) {
        DefineLayer([life](testsupport::ParticleLayerRecord& layer) {
            layer.oneShot = 1;
            layer.life = life;
        });
    }
    // Definition kPuff: a particle every emission interval, each living five seconds.
    void DefineStream(float interval) {
        DefineLayer([interval](testsupport::ParticleLayerRecord& layer) { layer.emissionInterval = interval; });
    }

    static void Updates(CEntity& entity, int frames) {
        for (int i = 0; i < frames; ++i) entity.Update();
    }
    static ParticleEmitter* EffectEmitter(const CEntity& entity, EntityEvent event, int32_t index = 0) {
        return dynamic_cast<ParticleEmitter*>(entity.EffectEmitters(EventNumber(event)).emitters[index]);
    }

    CEntityManager entities{GameEntityKinds()};
    frames::RecordedGameState gameState;
};

}  // namespace zovk::test
