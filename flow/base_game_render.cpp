#include "Halvorn/Hvn/hvngfx/gui_text.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "flow/base_game.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"

void CBaseGame::RenderModels() {
    // SEAM: the level's and the entity manager's model passes draw here.
}

void CBaseGame::RenderFlaggedModels() {
    // SEAM: the entity manager's pass of deferred (alpha) models draws here.
}

void CBaseGame::RenderEffects() {
    // SEAM: the particle effects of the entity manager and the emitters draw here.
}

void CBaseGame::RenderSpritesAndInterface() {
    // SEAM: the level's sprites, the entity manager's sprite pass, the HUD and the front end
    // draw here, before the GUI text queue.
    if (g_pDXGUIText) g_pDXGUIText->Render();
}

gfx::Rect CBaseGame::GetViewportRect() const {
    const gfx::Device* device = framework::GetDevice();
    if (device == nullptr) return gfx::Rect{0, 0, 0, 0};
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return gfx::Rect{0, 0, static_cast<int32_t>(backBuffer.width), static_cast<int32_t>(backBuffer.height)};
}
