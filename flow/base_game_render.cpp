#include "Halvorn/Hvn/hvngfx/gui_text.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "flow/base_game.h"
#include "game/entity_manager.h"
#include "game/game_globals.h"
#include "game/particle_emitter.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"

void CBaseGame::RenderModels() {
    // SEAM: the level's model pass draws here, before the entities'.
    if (g_pEntityManager) g_pEntityManager->RenderModels(GetCurrentLevelId());
}

void CBaseGame::RenderFlaggedModels() {
    if (g_pEntityManager) g_pEntityManager->RenderFlaggedModels(GetCurrentLevelId());
}

void CBaseGame::RenderEffects() {
    if (g_pEntityManager) g_pEntityManager->RenderEffects(GetCurrentLevelId());
    if (g_pSharedParticleEmitter) g_pSharedParticleEmitter->RenderSprite();
}

void CBaseGame::RenderSpritesAndInterface() {
    // SEAM: the level's sprites draw here, before the entities'.
    if (g_pEntityManager) g_pEntityManager->RenderSprites();
    // SEAM: the HUD and the front end draw here, before the GUI text queue.
    if (g_pDXGUIText) g_pDXGUIText->Render();
}

std::optional<int32_t> CBaseGame::GetCurrentLevelId() const {
    // SEAM: the level container's current level; there is none until it exists.
    return std::nullopt;
}

gfx::Rect CBaseGame::GetViewportRect() const {
    const gfx::Device* device = framework::GetDevice();
    if (device == nullptr) return gfx::Rect{0, 0, 0, 0};
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return gfx::Rect{0, 0, static_cast<int32_t>(backBuffer.width), static_cast<int32_t>(backBuffer.height)};
}
