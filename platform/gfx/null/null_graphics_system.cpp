/*
 * Answers what the null adapter can do and makes devices that follow those answers. A format query
 * passes the adapter check, then the list of refusals, then a fixed table of supported uses.
 * CreateDevice lets the shared request check fill in the capabilities, then holds the behaviour
 * flags against them. The stored capabilities and refusals can change between calls, so the same
 * question may get a different answer later.
 */
#include "platform/gfx/null/null_graphics_system.h"

#include "platform/gfx/device/adapter_rules.h"
#include "platform/gfx/null/null_device.h"

namespace gfx {

namespace {

bool IsColourFormat(Format format) { return format == Format::A8R8G8B8 || format == Format::X8R8G8B8; }

bool IsSupported(uint32_t usage, ResourceType resourceType, Format format) {
    // A depth format needs exactly the depth-stencil usage on a plain surface; usage 0 or an extra
    // bit is turned down.
    if (format == Format::D24S8) return usage == kUsageDepthStencil && resourceType == ResourceType::Surface;
    constexpr uint32_t colourUsages = kUsageRenderTarget | kUsageQueryPostPixelShaderBlending;
    // Only bits outside the two colour usages count against the request, so usage 0 passes for a
    // colour format, whatever the resource type.
    return IsColourFormat(format) && (usage & ~colourUsages) == 0;
}

}  // namespace

NullGraphicsSystem::NullGraphicsSystem() : m_caps(ShaderModel3Caps()) {}

std::string NullGraphicsSystem::GetAdapterDescription(uint32_t adapter) const {
    return adapter < GetAdapterCount() ? "Null device" : "";
}

os::Result NullGraphicsSystem::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const {
    if (adapter >= GetAdapterCount() || mode == nullptr) return os::D3DERR_INVALIDCALL;
    *mode = DisplayMode{1280, 720, 60, kAdapterDisplayFormat};
    return os::S_OK;
}

os::Result NullGraphicsSystem::GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) const {
    return AdapterCaps(*this, m_caps, adapter, type, caps);
}

os::Result NullGraphicsSystem::CheckDeviceFormat(uint32_t adapter, DeviceType, Format adapterFormat, uint32_t usage,
                                                 ResourceType resourceType, Format checkFormat) const {
    const os::Result adapterAnswer = CheckAdapterFormat(*this, adapter, adapterFormat);
    if (os::Failed(adapterAnswer)) return adapterAnswer;
    // Refusals are looked at before the table, so they can take support away but never add it.
    if (IsRefused(usage, resourceType, checkFormat)) return os::D3DERR_NOTAVAILABLE;
    return IsSupported(usage, resourceType, checkFormat) ? os::S_OK : os::D3DERR_NOTAVAILABLE;
}

os::Result NullGraphicsSystem::CreateDevice(uint32_t adapter, DeviceType type, void*, uint32_t behaviourFlags,
                                            const PresentParameters& parameters, std::unique_ptr<Device>* device) {
    Caps caps;
    const os::Result result = CheckDeviceRequest(*this, adapter, type, behaviourFlags, parameters, device, &caps);
    if (os::Failed(result)) return result;
    // Hardware here means that the software bit is absent, so each such request needs hardware
    // transform and lighting in the capabilities.
    const bool hardware = (behaviourFlags & kCreateSoftwareVertexProcessing) == 0;
    if (hardware && (caps.devCaps & kDevCapsHardwareTransformAndLight) == 0) return os::D3DERR_INVALIDCALL;
    if ((behaviourFlags & kCreatePureDevice) != 0 && (caps.devCaps & kDevCapsPureDevice) == 0) {
        return os::D3DERR_INVALIDCALL;
    }
    *device = std::make_unique<NullDevice>(caps, parameters, behaviourFlags);
    return os::S_OK;
}

void NullGraphicsSystem::RefuseFormat(uint32_t usage, ResourceType resourceType, Format format) {
    m_refusals.push_back(Refusal{usage, resourceType, format});
}

bool NullGraphicsSystem::IsRefused(uint32_t usage, ResourceType resourceType, Format format) const {
    for (const Refusal& refusal : m_refusals) {
        // One shared usage bit is enough: refusing render target use also refuses a query for
        // render target together with blending. A query with usage 0 shares no bit and is never
        // refused.
        if (refusal.resourceType == resourceType && refusal.format == format && (refusal.usage & usage) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace gfx
