#include "app/entry/device_callbacks.h"

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/render_target.h"
#include "Halvorn/Hvn/hvngfx/texture_manager.h"
#include "app/logging.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"

os::Result OnCreateDevice(gfx::Device&, const gfx::SurfaceDesc&) {
    // SEAM: the device's resources (fonts, the shared sprite, lines, the shared effects) are made here.
    for (CRenderTarget** target : {&PIPRenderTarget, &ReflectionRenderTarget, &LevelRenderTarget, &TextScaleRenderTarget}) {
        if (!*target) *target = new CRenderTarget;
    }
    // SEAM: the shadow-map and sky-box effects, the post-processing resources and the GUI
    // toolkit are made here before the model information.
    if (g_pBaseGame) g_pBaseGame->InitialiseModelInfo();
    return os::S_OK;
}

os::Result OnResetDevice(gfx::Device&, const gfx::SurfaceDesc&) {
    // SEAM: the framework's dialogs, the fonts and the effects are reset here.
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
    // SEAM: the other default-pool resources are rebuilt here.
    return os::S_OK;
}

void OnLostDevice() {
    // SEAM: the framework's dialogs, the fonts, the effects and the shadow map are told here.
    for (CRenderTarget* target : {PIPRenderTarget, ReflectionRenderTarget, LevelRenderTarget, TextScaleRenderTarget}) {
        ReleaseRenderTarget(target);
    }
    // SEAM: the collision target and the editor pages are told here.
    if (g_pTextureManager) g_pTextureManager->OnLostDevice();
    // SEAM: the other default-pool resources are released here.
}

void OnDestroyDevice() {
    // SEAM: the device's resources are released here.
}

void OnFrameRender(gfx::Device&, double, float) {
    // SEAM: the frame's passes (level target, shadow map, main scene) are drawn here.
}
