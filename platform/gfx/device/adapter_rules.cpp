/*
 * Holds the adapter answers that do not depend on how a backend draws. A backend passes itself in
 * as the system, and its adapter count bounds the ordinals; the device request check calls back
 * into its GetDeviceCaps before looking at flags and sizes.
 */
#include "platform/gfx/device/adapter_rules.h"

#include "platform/gfx/device/behaviour_flags.h"
#include "platform/gfx/device/device_rules.h"

namespace gfx {

Caps ShaderModel3Caps() {
    Caps caps;
    caps.devCaps = kDevCapsHardwareTransformAndLight | kDevCapsPureDevice;
    caps.vertexShaderVersion = VertexShaderVersion(3, 0);
    caps.pixelShaderVersion = PixelShaderVersion(3, 0);
    caps.maxVertexBlendMatrices = 4;
    caps.numSimultaneousRenderTargets = kMaxRenderTargets;
    return caps;
}

os::Result AdapterCaps(const GraphicsSystem& system, const Caps& offered, uint32_t adapter, DeviceType type,
                       Caps* caps) {
    if (adapter >= system.GetAdapterCount() || caps == nullptr) return os::D3DERR_INVALIDCALL;
    *caps = offered;
    // These two follow the copy, which would otherwise overwrite them with the offered values.
    caps->deviceType = type;
    caps->adapterOrdinal = adapter;
    return os::S_OK;
}

os::Result CheckAdapterFormat(const GraphicsSystem& system, uint32_t adapter, Format adapterFormat) {
    if (adapter >= system.GetAdapterCount()) return os::D3DERR_INVALIDCALL;
    return adapterFormat == kAdapterDisplayFormat ? os::S_OK : os::D3DERR_NOTAVAILABLE;
}

os::Result CheckDeviceRequest(const GraphicsSystem& system, uint32_t adapter, DeviceType type, uint32_t behaviourFlags,
                              const PresentParameters& parameters, std::unique_ptr<Device>* device, Caps* caps) {
    if (device == nullptr) return os::D3DERR_INVALIDCALL;
    // Emptied before the other checks, so that a later refusal leaves the caller without a stale
    // device.
    device->reset();
    const os::Result result = system.GetDeviceCaps(adapter, type, caps);
    if (os::Failed(result)) return result;
    // By now caps has been filled, so a refusal here can still leave capabilities in it.
    if (!AreBehaviourFlagsValid(behaviourFlags) || !ArePresentParametersValid(parameters)) {
        return os::D3DERR_INVALIDCALL;
    }
    return os::S_OK;
}

}  // namespace gfx
