#include "app/entry/device_callbacks.h"

#include "flow/base_game.h"
#include "flow/flow_globals.h"

os::Result OnCreateDevice(gfx::Device&, const gfx::SurfaceDesc&) {
    // SEAM: the device's resources (fonts, lines, effects, render targets, the GUI toolkit)
    // are made here before the model information.
    if (g_pBaseGame) g_pBaseGame->InitialiseModelInfo();
    return os::S_OK;
}

os::Result OnResetDevice(gfx::Device&, const gfx::SurfaceDesc&) {
    // SEAM: default-pool resources are rebuilt here.
    return os::S_OK;
}

void OnLostDevice() {
    // SEAM: default-pool resources are released here.
}

void OnDestroyDevice() {
    // SEAM: the device's resources are released here.
}

void OnFrameRender(gfx::Device&, double, float) {
    // SEAM: the frame's passes (level target, shadow map, main scene) are drawn here.
}
