#pragma once
// Sprites of one small sheet (sprite 1 of group 1, one frame) on the null device, particle
// definitions of the test's own as the game's, and the random source seeded at will.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "game/definitions/particle_def_manager.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/crt_random.h"
#include "tests/engine/graphics/sprite_fixture.h"
#include "tests/support/particle_def_writer.h"

namespace zovk::test {

constexpr int32_t kParticleSpriteGroup = 1;
constexpr int32_t kParticleSpriteId = 1;

class ParticleFixture : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        if (HasFatalFailure()) return;
        WriteSolidTexture("spark.png", 8, 4, {255, 255, 255, 255});
        testsupport::SpriteSheet sheet;
        sheet.textures = {{u"spark.png"}};
        testsupport::SheetFrameRecord frame;
        frame.spriteId = kParticleSpriteId;
        frame.x = 2;
        frame.width = 4;
        frame.height = 4;
        sheet.records = {frame};
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", kParticleSpriteGroup, false));
        g_pSpriteManager = manager.get();
        g_pParticleDefManager = &definitions;
        os::SeedRandom(1);
    }

    void TearDown() override {
        emitter.Cleanup();
        definitions.DeleteAll();
        if (manager) manager->DeleteAllSprites();
        g_pSpriteManager = nullptr;
        g_pParticleDefManager = nullptr;
        SpriteFixture::TearDown();
    }

    // The definitions as the project's particle file holds them, loaded.
    void Define(const std::vector<testsupport::ParticleDefRecord>& records) {
        const std::filesystem::path path =
            testsupport::ParticleDefFile(6, records).WriteToFile(folder.Path(), "defs.zvt");
        definitions.Load(path.u16string());
        ASSERT_EQ(definitions.GetDefinitionCount(), records.size());
    }
    // Definition 0 of one sprite layer of the sheet's sprite, shaped by the test.
    void DefineLayer(const std::function<void(testsupport::ParticleLayerRecord&)>& shape) {
        Define({testsupport::ParticleDefOf(0, u"Spark", {SpriteLayer(shape)})});
    }
    static testsupport::ParticleLayerRecord SpriteLayer(
        const std::function<void(testsupport::ParticleLayerRecord&)>& shape = {}) {
        testsupport::ParticleLayerRecord layer;
        layer.spriteGroup = kParticleSpriteGroup;
        layer.spriteId = kParticleSpriteId;
        if (shape) shape(layer);
        return layer;
    }

    // Frames of dt seconds.
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) emitter.UpdateParticles(dt);
    }

    int32_t AliveSlots(int32_t layer = 0) {
        int32_t alive = 0;
        for (const EmittedParticle& particle : emitter.GetLayer(layer).m_particles) alive += particle.alive;
        return alive;
    }

    CParticleDefManager definitions;
    ParticleEmitter emitter;
};

}  // namespace zovk::test
