/*
 * Answers the questions asked before a device exists (adapter, display mode, capabilities,
 * formats) and then creates the OpenGL device. Shared helpers check the adapter and the request,
 * while the format answers rest on the OpenGL format table. CreateDevice also stores the
 * renderer's name, which later adapter descriptions include, and the reason when creation fails.
 */
#include "platform/gfx/gl/gl_graphics_system.h"

#include <SDL.h>

#include "platform/gfx/device/adapter_rules.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_formats.h"
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

namespace {

constexpr uint32_t kFallbackWidth = 1280;
constexpr uint32_t kFallbackHeight = 720;
constexpr uint32_t kFallbackRefresh = 60;

bool IsSupported(uint32_t usage, ResourceType resourceType, Format format) {
    // A depth format passes only as a surface with depth-stencil as its sole usage; a depth
    // texture, or any further usage flag, is refused.
    if (IsDepthFormat(format)) return usage == kUsageDepthStencil && resourceType == ResourceType::Surface;
    GlFormat gl;
    if (!GetGlFormat(format, &gl) || (usage & kUsageDepthStencil) != 0) return false;
    constexpr uint32_t targetUsages = kUsageRenderTarget | kUsageQueryPostPixelShaderBlending;
    // Plain colour use needs just an entry in the format table, while drawing into the format or
    // blending on it also needs it to be renderable.
    return (usage & targetUsages) == 0 || IsGlRenderableColour(format);
}

}  // namespace

GlGraphicsSystem::GlGraphicsSystem() : m_caps(ShaderModel3Caps()) {}

std::string GlGraphicsSystem::GetAdapterDescription(uint32_t adapter) const {
    if (adapter >= GetAdapterCount()) return "";
    return m_renderer.empty() ? "OpenGL" : "OpenGL: " + m_renderer;
}

os::Result GlGraphicsSystem::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const {
    if (adapter >= GetAdapterCount() || mode == nullptr) return os::D3DERR_INVALIDCALL;
    SDL_DisplayMode desktop{};
    // Without SDL's video subsystem or a usable desktop size the call still succeeds, with
    // 1280x720 at 60 Hz.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0) {
        *mode = DisplayMode{kFallbackWidth, kFallbackHeight, kFallbackRefresh, kAdapterDisplayFormat};
        return os::S_OK;
    }
    // SDL reports a refresh rate of 0 when it does not know it, and the fallback then stands in.
    const auto refresh = static_cast<uint32_t>(desktop.refresh_rate > 0 ? desktop.refresh_rate : kFallbackRefresh);
    *mode = DisplayMode{static_cast<uint32_t>(desktop.w), static_cast<uint32_t>(desktop.h), refresh, kAdapterDisplayFormat};
    return os::S_OK;
}

os::Result GlGraphicsSystem::GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) const {
    return AdapterCaps(*this, m_caps, adapter, type, caps);
}

os::Result GlGraphicsSystem::CheckDeviceFormat(uint32_t adapter, DeviceType, Format adapterFormat, uint32_t usage,
                                               ResourceType resourceType, Format checkFormat) const {
    const os::Result adapterAnswer = CheckAdapterFormat(*this, adapter, adapterFormat);
    if (os::Failed(adapterAnswer)) return adapterAnswer;
    return IsSupported(usage, resourceType, checkFormat) ? os::S_OK : os::D3DERR_NOTAVAILABLE;
}

os::Result GlGraphicsSystem::CreateDevice(uint32_t adapter, DeviceType type, void* window, uint32_t behaviourFlags,
                                          const PresentParameters& parameters, std::unique_ptr<Device>* device) {
    Caps caps;
    const os::Result result = CheckDeviceRequest(*this, adapter, type, behaviourFlags, parameters, device, &caps);
    if (os::Failed(result)) return result;
    std::unique_ptr<GlDevice> made =
        GlDevice::Create(static_cast<SDL_Window*>(window), caps, parameters, behaviourFlags, &m_lastError);
    if (made == nullptr) return os::D3DERR_NOTAVAILABLE;
    m_lastError.clear();
    m_renderer = made->GetRendererName();
    *device = std::move(made);
    return os::S_OK;
}

}  // namespace gfx
