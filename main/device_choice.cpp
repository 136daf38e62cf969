/*
 * Vets a graphics device and adjusts its settings before the framework creates it.
 * IsDeviceAcceptable turns down devices that lack a needed format or shader version, asking the
 * graphics system about formats and the caps about shaders. ModifyDeviceSettings then edits the
 * proposed settings in place, from the caps and from the game's full-screen setting.
 */
#include "main/device_choice.h"

#include "basics/error_context.h"
#include "basics/logging.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/graphics_system.h"
#include "platform/gfx/resources/resource_usage.h"

ZOVK_TRACE_SOURCE("main");

bool IsDeviceAcceptable(const gfx::Caps& caps, gfx::Format adapterFormat, gfx::Format backBufferFormat, bool) {
    ZOVK_TRACE_AUTO("IsDeviceAcceptable");
    const gfx::GraphicsSystem* graphics = framework::GetGraphicsSystem();
    // Without a graphics system the formats cannot be checked, so the device is refused.
    if (!graphics) return false;
    const os::Result blending =
        graphics->CheckDeviceFormat(caps.adapterOrdinal, caps.deviceType, adapterFormat,
                                    gfx::kUsageQueryPostPixelShaderBlending, gfx::ResourceType::Texture, backBufferFormat);
    // LogHResult returns true for a failed result, so the message is logged and the device refused
    // in one step.
    if (LogHResult(blending, "Backbuffer doesn't support alpha blending.\n")) return false;
    const os::Result cubeTargets =
        graphics->CheckDeviceFormat(caps.adapterOrdinal, caps.deviceType, adapterFormat, gfx::kUsageRenderTarget,
                                    gfx::ResourceType::CubeTexture, gfx::Format::A8R8G8B8);
    if (LogHResult(cubeTargets, "32 bit integers are not supported.\n")) return false;
    // Version 2.0 gets this warning and is still accepted; a version below 2.0 logs both messages
    // and is refused.
    if (caps.pixelShaderVersion < gfx::PixelShaderVersion(3, 0)) {
        LogSystemMessage("Warning: Pixel Shader 3.0 could not be found.  Attempting to use Pixel Shader 2.0 instead.\n");
    }
    if (caps.pixelShaderVersion < gfx::PixelShaderVersion(2, 0)) {
        LogSystemMessage("Error: Pixel Shader 2.0 could not be found.  Aborting.\n");
        return false;
    }
    return true;
}

namespace {

// Any one of the three shortfalls is enough.
bool NeedsSoftwareVertexProcessing(const gfx::Caps& caps) {
    return (caps.devCaps & gfx::kDevCapsHardwareTransformAndLight) == 0 ||
           caps.vertexShaderVersion < gfx::VertexShaderVersion(1, 1) || caps.maxVertexBlendMatrices < 2;
}

}  // namespace

bool ModifyDeviceSettings(framework::DeviceSettings& settings, const gfx::Caps& caps) {
    ZOVK_TRACE_AUTO("ModifyDeviceSettings");
    static bool firstCall = true;
    const bool fullScreenGame = g_pBaseGame && g_pBaseGame->Settings.FullScreen && !EditorModeFlag;
    settings.presentParameters.presentationInterval =
        fullScreenGame ? gfx::kPresentIntervalDefault : gfx::kPresentIntervalImmediate;
    // The assignment replaces all the behaviour flags, so the hardware test below no longer
    // matches and software processing stays.
    if (NeedsSoftwareVertexProcessing(caps)) settings.behaviourFlags = gfx::kCreateSoftwareVertexProcessing;
    if (settings.behaviourFlags & gfx::kCreateHardwareVertexProcessing) {
        // A pure device needs hardware vertex processing, so it goes with it.
        settings.behaviourFlags = gfx::kCreateMixedVertexProcessing;
    }
    // The warning can appear only on the first call; a later switch to the reference device stays
    // silent.
    if (firstCall && settings.deviceType == gfx::DeviceType::Ref) framework::ShowSwitchingToRefWarning();
    firstCall = false;
    return true;
}
