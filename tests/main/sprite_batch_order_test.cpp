/*
 * Checks the order in which the entity manager's sprites and effects reach the shared sprite
 * during a rendered frame. The fixture puts a recording sprite in the shared sprite's place and
 * has the frame's sprite and effect passes call the manager, so batch starts and draws land in one
 * event list. The test labels each sprite by its colour, renders the same scene twice and compares
 * the events with a fixed list. It does this with plain entities, then with one that creates
 * another entity while it draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/render/frame_state.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "main/frame_render.h"
#include "platform/os/text.h"
#include "tests/main/frame_fixture.h"

namespace {

using zovk::test::Events;

// Notes each draw by the colour it was given.
class ColourNotingSprite : public zovk::test::RecordingSprite {
public:
    // The base class gets the same list, so each draw stands after the batch start it belongs to.
    explicit ColourNotingSprite(Events& events) : RecordingSprite("sprite", events), m_events(events) {}
    os::Result Draw(gfx::Texture*, const gfx::Rect*, const gfx::Vec3*, const gfx::Vec3*, uint32_t colour) override {
        m_events.push_back(os::FormatNarrow("draw %X", colour));
        return os::S_OK;
    }

private:
    Events& m_events;
};

// Draws a second sprite after its own, in whichever batch that one belongs to, as particles do.
class TwoSpriteEntity : public CEntity {
public:
    void RenderSprite() override {
        CEntity::RenderSprite();
        if (second) second->Render();
    }
    // No single key covers both sprites. In the test, the entity's own sprite 03 is on screen
    // layer 1 and draws under 0x150, while its second, 13, is on world layer 0 and draws under
    // 0x144.
    std::optional<SpriteBatchKey> GetSpriteBatch() const override { return std::nullopt; }

    CSprite* second = nullptr;
};

// Draws an effect sprite in the effect passes, in whichever batch that one belongs to.
class EffectEntity : public CEntity {
public:
    void RenderEffects() override {
        if (effect) effect->Render();
    }
    bool HasEffectsToDraw() const override { return effect != nullptr; }

    CSprite* effect = nullptr;
};

// Makes a new entity in its first draw.
class SpawningEntity : public CEntity {
public:
    void RenderSprite() override {
        // The flag limits this to the first draw; without it later draws would keep adding
        // entities. The new entity is given no sprite, so the expected draws stay the same.
        if (!spawned) g_pEntityManager->CreateEntity(KindNumber(EntityKind::Entity));
        spawned = true;
        CEntity::RenderSprite();
    }

    bool spawned = false;
};

// Puts the test's classes under existing kind numbers, so that CreateEntity builds them:
// PlainEntity gives a TwoSpriteEntity, Player a SpawningEntity and Shield an EffectEntity. The
// remaining kinds have no constructor here.
EntityKindTable BatchOrderKinds() {
    EntityKindTable kinds{};
    kinds[KindNumber(EntityKind::Entity)] = &ConstructKind<CEntity, CEntity>;
    kinds[KindNumber(EntityKind::PlainEntity)] = &ConstructKind<CEntity, TwoSpriteEntity>;
    kinds[KindNumber(EntityKind::Player)] = &ConstructKind<CEntity, SpawningEntity>;
    kinds[KindNumber(EntityKind::Shield)] = &ConstructKind<CEntity, EffectEntity>;
    return kinds;
}

class SpriteBatchOrder : public zovk::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_device = &MakeDevice();
        m_texture.Create(u"batch order", 8, 8, false, 32);
        m_texture.AddRef();
        gfx::ReleaseAndClear(g_pSharedSprite);
        g_pSharedSprite = new ColourNotingSprite(events);
        g_pEntityManager = new CEntityManager(BatchOrderKinds());
        // The hook reads the global manager when a pass runs, so the manager has to exist before
        // the first FrameRender below.
        game->onPass = [](const std::string& pass) {
            if (pass == "RenderSpritesAndInterface") g_pEntityManager->RenderSprites();
            if (pass == "RenderEffects") g_pEntityManager->RenderEffects(std::nullopt);
        };
        FrameRender(*m_device, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
    }
    void TearDown() override {
        // Entities point at sprites that m_sprites owns, so the manager goes while those still
        // exist.
        delete g_pEntityManager;
        g_pEntityManager = nullptr;
        m_texture.Release();
        FrameFixture::TearDown();
    }

    // A one-frame sprite of the layer and space whose draws show the colour.
    CSprite* MakeSprite(int32_t layer, int32_t space, uint32_t colour) {
        auto frame = std::make_unique<CSpriteFrame>();
        frame->SetTexture(&m_texture);
        frame->SetSourceRect(0, 8, 0, 8);
        auto sprite = std::make_unique<CSprite>();
        sprite->SetLayer(layer);
        sprite->SetPosition(0, 0, 0, space);
        sprite->AddFrame(frame.get(), 1.0f);
        frame->SetPackedColour(colour);
        m_frames.push_back(std::move(frame));
        m_sprites.push_back(std::move(sprite));
        return m_sprites.back().get();
    }

    void AddEffect(int32_t layer, uint32_t colour) {
        auto* entity = dynamic_cast<EffectEntity*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::Shield)));
        ASSERT_NE(entity, nullptr);
        entity->effect = MakeSprite(layer, kSpriteSpaceWorld, colour);
    }

    CEntity* Add(int32_t kind, int32_t layer, int32_t space, uint32_t colour) {
        CEntity* entity = g_pEntityManager->CreateEntity(kind);
        entity->Activate();
        entity->SetSprite(MakeSprite(layer, space, colour));
        return entity;
    }

    // The batches begun and the draws in them, from one frame.
    Events DrawOneFrame() {
        // Drops what the setup or an earlier frame left, so the result holds this frame alone.
        TakeEvents();
        FrameRender(*m_device, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
        Events kept;
        for (const std::string& event : TakeEvents()) {
            if (event.rfind("sprite:begin", 0) == 0 || event.rfind("draw", 0) == 0) kept.push_back(event);
        }
        return kept;
    }

    gfx::NullDevice* m_device = nullptr;
    CTexture m_texture;
    // Sprites are given raw pointers to these frames, and frames one to the texture. Members are
    // destroyed in reverse order, so the sprites go first and the texture last.
    std::vector<std::unique_ptr<CSpriteFrame>> m_frames;
    std::vector<std::unique_ptr<CSprite>> m_sprites;
};

TEST_F(SpriteBatchOrder, EachSpriteAndEffectDrawsInItsOwnBatchInSlotOrder) {
    const int32_t plain = KindNumber(EntityKind::Entity);
    const int32_t spawning = KindNumber(EntityKind::Player);
    // A draw made in the middle of the batches ends their sorting; the rest draw as before.
    for (const int32_t secondKind : {plain, spawning}) {
        AddEffect(1, 0xFF000021);
        Add(plain, 0, kSpriteSpaceScreen, 0xFF000001);
        Add(secondKind, 1, kSpriteSpaceWorld, 0xFF000002);
        auto* both =
            dynamic_cast<TwoSpriteEntity*>(Add(KindNumber(EntityKind::PlainEntity), 1, kSpriteSpaceScreen, 0xFF000003));
        ASSERT_NE(both, nullptr);
        both->second = MakeSprite(0, kSpriteSpaceWorld, 0xFF000013);
        AddEffect(0, 0xFF000022);
        Add(plain, 0, kSpriteSpaceWorld, 0xFF000004);
        AddEffect(1, 0xFF000023);
        Add(plain, 1, kSpriteSpaceScreen, 0xFF000005);
        Add(plain, 0, kSpriteSpaceScreen, 0xFF000006)->SetHidden(true);
        Add(plain, 1, kSpriteSpaceWorld, 0xFF000007)->SetEnabled(false);
        Add(plain, 0, kSpriteSpaceScreen, 0xFF000008);
        Add(plain, 1, kSpriteSpaceWorld, 0xFF000009);
        Add(plain, 2, kSpriteSpaceWorld, 0xFF00000A);
        // Within a batch, draws follow the order of creation: 13 comes before 04 because its
        // entity was added earlier. 06 is hidden, 07 is disabled, and 0A, on layer 2, appears in
        // no batch. Of the two 0x194 batches, the first holds the world sprites of layer 1 and the
        // second the effects of that layer.
        const Events expected = {"sprite:begin 0x140", "draw FF000001",      "draw FF000008",      "sprite:begin 0x144",
                                 "draw FF000013",      "draw FF000004",      "sprite:begin 0x194", "draw FF000002",
                                 "draw FF000009",      "sprite:begin 0x194", "draw FF000021",      "draw FF000023",
                                 "sprite:begin 0x184", "draw FF000022",      "sprite:begin 0x150", "draw FF000003",
                                 "draw FF000005"};
        EXPECT_EQ(DrawOneFrame(), expected) << "second entity of kind " << secondKind;
        // In the spawning round this frame starts with the extra entity already in the manager.
        EXPECT_EQ(DrawOneFrame(), expected) << "next frame, second entity of kind " << secondKind;
        g_pEntityManager->DestroyAll();
    }
}

}  // namespace
