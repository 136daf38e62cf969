/*
 * Sets up a generated level for drawing and renders it one main-scene pass at a time. Create makes
 * the OpenGL device first, because the constructor needs it for the sprite batch and texture. The
 * constructor then builds the world, gives its entities sprites and points the game's globals at
 * objects it owns. Those globals are shared by the whole process, so only one level should live at
 * a time.
 */
#include "bench/level_draw.h"

#include <epoxy/gl.h>

#include "engine/graphics/graphics_globals.h"
#include "engine/render/frame_state.h"
#include "flow/flow_globals.h"
#include "game/game_globals.h"
#include "main/frame_render.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_graphics_system.h"

namespace bench {

namespace {

constexpr int32_t kSpriteEdge = 32;
constexpr int32_t kTextureEdge = 64;
constexpr int32_t kBlendedScreenLayer = 1;

// Spreads colours by a wrapping 24-bit product under full alpha: 1 gives 0xFF9E3779 and 2 gives
// 0xFF3C6EF2.
uint32_t Tint(int64_t i) { return static_cast<uint32_t>(0xFF000000u | ((i * 0x9E3779u) & 0xFFFFFFu)); }

bool FillTexture(CTexture& texture) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (!texture.Lock(bits, pitch)) return false;
    for (int32_t y = 0; y < kTextureEdge; ++y) {
        // The pitch is in bytes and may exceed the row's texels, so rows are stepped by it and not
        // by the edge.
        auto* row = reinterpret_cast<uint32_t*>(bits + static_cast<ptrdiff_t>(y) * pitch);
        for (int32_t x = 0; x < kTextureEdge; ++x)
            row[x] = 0x80000000u | ((y * kTextureEdge + x) * 2654435761u & 0x00FFFFFFu);
    }
    return texture.Unlock();
}

void DrawPass() {
    FrameRender(*framework::GetDevice(), kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
    // Without this wait the commands could still be queued on return, and a timed frame would miss
    // part of its drawing.
    glFinish();
}

}  // namespace

// Keeps positions within a 32-pixel margin. At 1024 by 768 the spans are 960 and 704, so sprite 30
// lies at x = 32 + 1110 % 960 = 182 and y = 32 + 1590 % 704 = 214. Both dimensions must exceed 64,
// or the unsigned span becomes zero or wraps.
Quad LevelSpriteQuad(int64_t i, uint32_t width, uint32_t height) {
    const auto x = static_cast<float>(kSpriteEdge + (i * 37) % (width - 2 * kSpriteEdge));
    const auto y = static_cast<float>(kSpriteEdge + (i * 53) % (height - 2 * kSpriteEdge));
    constexpr auto edge = static_cast<float>(kSpriteEdge);
    return Quad{x, y, edge, edge, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, Tint(i)};
}

int64_t LevelSpriteCount(const WorldSize& size) { return size.npcs + size.bullets; }

std::unique_ptr<LevelDraw> LevelDraw::Create(const WorldSize& size, uint32_t width, uint32_t height) {
    framework::SetGraphicsSystem(gfx::CreateGraphicsSystem(gfx::Backend::OpenGL));
    // Success alone is not enough: DrawPass calls OpenGL directly, so a device of another backend
    // is refused too.
    if (os::Failed(framework::CreateDevice(0, true, static_cast<int>(width), static_cast<int>(height), {}, {})) ||
        dynamic_cast<gfx::GlDevice*>(framework::GetDevice()) == nullptr) {
        framework::Shutdown();
        return nullptr;
    }
    return std::unique_ptr<LevelDraw>(new LevelDraw(size, width, height));
}

LevelDraw::LevelDraw(const WorldSize& size, uint32_t width, uint32_t height)
    : m_game(std::make_unique<CBaseGame>()), m_world(std::make_unique<FrameWorld>(size)) {
    framework::GetDevice()->CreateSprite(&m_batch);
    m_texture.Create(u"level sprites", kTextureEdge, kTextureEdge, false, 32);
    // Paired with the Release in the destructor.
    m_texture.AddRef();
    FillTexture(m_texture);
    GiveSprites(size, width, height);
    g_pBaseGame = m_game.get();
    g_pSharedSprite = m_batch;
    EditorModeFlag = false;
    // The renderer's first frame after start draws nothing.
    DrawPass();
}

// The globals are cleared before the objects behind them die, and the batch and texture are
// released while the device still exists. The sprites and frames are members and outlast the
// world, whose entities hold plain pointers to them.
LevelDraw::~LevelDraw() {
    g_pSharedSprite = nullptr;
    g_pBaseGame = nullptr;
    m_world.reset();
    m_game.reset();
    gfx::ReleaseAndClear(m_batch);
    m_texture.Release();
    framework::Shutdown();
}

// The sprite of every NPC and bullet in slot order, placed where the floor puts its quad.
void LevelDraw::GiveSprites(const WorldSize& size, uint32_t width, uint32_t height) {
    int64_t drawn = 0;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount() && drawn < LevelSpriteCount(size); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (!entity || entity->GetKind() == KindNumber(EntityKind::ParticleEmitter)) continue;
        // Only entities that get a sprite advance the index, so empty slots and emitters leave no
        // gaps and the quads match the floor's.
        const Quad quad = LevelSpriteQuad(drawn++, width, height);
        auto frame = std::make_unique<CSpriteFrame>();
        frame->SetTexture(&m_texture);
        frame->SetSourceRect(0, kSpriteEdge, 0, kSpriteEdge);
        auto sprite = std::make_unique<CSprite>();
        sprite->SetLayer(kBlendedScreenLayer);
        sprite->SetPosition(quad.x, quad.y, 0.5f, kSpriteSpaceScreen);
        // Unpacks 0xAARRGGBB into fractions; a red byte of 0x9E becomes 158 / 255, about 0.62.
        sprite->SetColour(((quad.colour >> 16) & 0xFF) / 255.0f, ((quad.colour >> 8) & 0xFF) / 255.0f,
                          (quad.colour & 0xFF) / 255.0f, 1.0f);
        sprite->AddFrame(frame.get(), 1.0f);
        entity->SetPosition({quad.x, quad.y, 0.5f});
        entity->SetSprite(sprite.get());
        // Moving the owner leaves the frame where it is, so the pointer given to the sprite stays
        // valid.
        m_frames.push_back(std::move(frame));
        m_sprites.push_back(std::move(sprite));
    }
}

void LevelDraw::Frame() { DrawPass(); }

}  // namespace bench
