#include "app/entry/device_callbacks.h"

#include "Halvorn/Hvn/hvngfx/font_cache.h"
#include "Halvorn/Hvn/hvngfx/gui_text.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/lines.h"
#include "Halvorn/Hvn/hvngfx/render_target.h"
#include "Halvorn/Hvn/hvngfx/texture_manager.h"
#include "app/logging.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/gfx/device.h"
#include "platform/gfx/sprite.h"

os::Result OnCreateDevice(gfx::Device& device, const gfx::SurfaceDesc&) {
    // SEAM: the framework's dialogs are made here.
    const os::Result fonts = CreateDefaultFonts(device);
    if (os::Failed(fonts)) {
        LogSystemMessage("Error creating the font.\n");
        return fonts;
    }
    gfx::ReleaseAndClear(g_pSharedSprite);
    const os::Result sprite = device.CreateSprite(&g_pSharedSprite);
    if (os::Failed(sprite)) return sprite;
    CreateLineStores(device);
    if (g_pDXGUIText) g_pDXGUIText->CreateGlyphs();
    // SEAM: the shared effects are made here.
    for (CRenderTarget** target : {&PIPRenderTarget, &ReflectionRenderTarget, &LevelRenderTarget, &TextScaleRenderTarget}) {
        if (!*target) *target = new CRenderTarget;
    }
    // SEAM: the shadow-map and sky-box effects, the post-processing resources and the GUI
    // toolkit are made here before the model information.
    if (g_pBaseGame) g_pBaseGame->InitialiseModelInfo();
    return os::S_OK;
}

os::Result OnResetDevice(gfx::Device& device, const gfx::SurfaceDesc&) {
    // SEAM: the framework's dialogs are reset here.
    LogSystemMessage("OnResetDevice: Reset fonts.\n");
    ResetFonts();
    // SEAM: the effects are reset here.
    LogSystemMessage("OnResetDevice: Reset PIP.\n");
    ReleaseRenderTarget(PIPRenderTarget);
    LogSystemMessage("OnResetDevice: Reset ReflectionRT.\n");
    ReleaseRenderTarget(ReflectionRenderTarget);
    // SEAM: the collision target is released here.
    LogSystemMessage("OnResetDevice: Reset LevelRT.\n");
    ReleaseRenderTarget(LevelRenderTarget);
    LogSystemMessage("OnResetDevice: Reset TextScaleRT.\n");
    ReleaseRenderTarget(TextScaleRenderTarget);
    // SEAM: the editor pages are reset here.
    LogSystemMessage("OnResetDevice: Reset Texture Manager.\n");
    if (g_pTextureManager) g_pTextureManager->OnResetDevice();
    // SEAM: the mesh manager is reset here.
    LogSystemMessage("OnResetDevice: Reset VertexBuffers.\n");
    ResetLineBuffers(device);
    LogSystemMessage("OnResetDevice: Reset 2D Line Manager.\n");
    ResetLineManagers2D();
    LogSystemMessage("OnResetDevice: Reset 3D Line Manager.\n");
    ResetLineManagers3D();
    LogSystemMessage("OnResetDevice: Reset Sprites.\n");
    if (g_pSharedSprite) g_pSharedSprite->OnResetDevice();
    // SEAM: the other default-pool resources are rebuilt here.
    return os::S_OK;
}

void OnLostDevice() {
    // SEAM: the framework's dialogs are told here.
    LoseFonts();
    // SEAM: the effects and the shadow map are told here.
    for (CRenderTarget* target : {PIPRenderTarget, ReflectionRenderTarget, LevelRenderTarget, TextScaleRenderTarget}) {
        ReleaseRenderTarget(target);
    }
    // SEAM: the collision target and the editor pages are told here.
    if (g_pTextureManager) g_pTextureManager->OnLostDevice();
    // SEAM: the mesh manager is told here.
    LoseLineStores();
    if (g_pSharedSprite) g_pSharedSprite->OnLostDevice();
    // SEAM: the other default-pool resources are released here.
}

void OnDestroyDevice() {
    // SEAM: the framework's dialogs are released here.
    ReleaseLineBuffers();
    DestroyFonts();
    if (g_pDXGUIText) g_pDXGUIText->ReleaseGlyphs();
    // SEAM: the GUI manager is told here.
    DeleteLineManagers();
    gfx::ReleaseAndClear(g_pSharedSprite);
    // SEAM: the other device resources are released here.
}

void OnFrameRender(gfx::Device&, double, float) {
    // SEAM: the frame's passes (level target, shadow map, main scene) are drawn here.
}
