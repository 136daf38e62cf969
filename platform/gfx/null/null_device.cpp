/*
 * Keeps the surfaces, scene state and clears of a device whose pixels live in memory. The
 * constructor builds a back buffer, and a depth buffer if asked for, and binds them; Reset drops
 * them and builds new ones from the new parameters. Clear checks its flags, then writes into
 * whatever surfaces are bound, limited to the viewport. The scene flag set by BeginScene and
 * dropped by EndScene bars Reset and Present while it is up, and the lost flag fails Present until
 * a Reset succeeds.
 */
#include "platform/gfx/null/null_device.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/pixel_codec.h"

namespace gfx {

namespace {

// Gives null both for a null surface and for one of another class, so the setters hand IsBindable
// the original pointer as well as the cast one.
NullSurface* AsNull(Surface* surface) { return dynamic_cast<NullSurface*>(surface); }

uint32_t DepthUnits(float z, uint32_t maximum) {
    // Clamping comes before the cast because converting a negative float to an unsigned integer is
    // undefined.
    const float clamped = std::clamp(z, 0.0f, 1.0f);
    return static_cast<uint32_t>(clamped * static_cast<float>(maximum) + 0.5f);
}

}  // namespace

// The body runs once m_parameters is initialised, which CreateOwnSurfaces reads to size the
// surfaces.
NullDevice::NullDevice(const Caps& caps, const PresentParameters& parameters, uint32_t behaviourFlags)
    : m_caps(caps),
      m_parameters(parameters),
      m_ledger(std::make_shared<ResourceCounts>()),
      m_behaviourFlags(behaviourFlags),
      m_softwareVertexProcessing((behaviourFlags & kCreateSoftwareVertexProcessing) != 0) {
    CreateOwnSurfaces();
}

NullDevice::~NullDevice() {
    UnbindAll();
    ReleaseOwnSurfaces();
}

void NullDevice::CreateOwnSurfaces() {
    // The null ledger keeps the device's own surfaces out of the live counts, which Reset requires
    // to show no default pool resources.
    m_backBuffer = new NullSurface(GetBackBufferDesc(), nullptr);
    // The slot and m_backBuffer each keep their own reference, so binding another target does not
    // destroy the back buffer.
    Hold(m_renderTargets[0], m_backBuffer);
    ResetViewportToTarget();
    if (!m_parameters.enableAutoDepthStencil) return;
    m_autoDepthStencil = new NullSurface(AutoDepthStencilDesc(m_parameters), nullptr);
    Hold(m_depthStencil, m_autoDepthStencil);
}

void NullDevice::ReleaseOwnSurfaces() {
    // Every slot is emptied, including those holding targets that a caller bound.
    for (NullSurface*& target : m_renderTargets) ReleaseAndClear(target);
    ReleaseAndClear(m_depthStencil);
    ReleaseAndClear(m_backBuffer);
    ReleaseAndClear(m_autoDepthStencil);
}

bool NullDevice::AreOwnSurfacesFree() const {
    // The gfx:: prefix is needed: inside the class the member's name hides the free function of
    // the same name.
    return gfx::AreOwnSurfacesFree(m_renderTargets, m_depthStencil, m_backBuffer, m_autoDepthStencil);
}

SurfaceDesc NullDevice::GetBackBufferDesc() const { return BackBufferDesc(m_parameters); }

// A lost device can be reset at once, so this answers "not reset" where Present answers "lost".
os::Result NullDevice::TestCooperativeLevel() const { return m_lost ? os::D3DERR_DEVICENOTRESET : os::S_OK; }

// All checks come before the first change, so a refused Reset leaves surfaces, state and the lost
// flag as they were.
os::Result NullDevice::Reset(const PresentParameters& parameters) {
    if (m_inScene || !ArePresentParametersValid(parameters)) return os::D3DERR_INVALIDCALL;
    if (m_ledger->liveDefaultPool != 0 || !AreOwnSurfacesFree()) return os::D3DERR_INVALIDCALL;
    ReleaseOwnSurfaces();
    // This must sit between the release and the creation, since CreateOwnSurfaces takes sizes and
    // formats from m_parameters.
    m_parameters = parameters;
    CreateOwnSurfaces();
    State().Reset();
    UnbindAll();
    m_lost = false;
    ++m_counters.resets;
    return os::S_OK;
}

os::Result NullDevice::GetRenderTarget(uint32_t index, Surface** surface) {
    if (index >= kMaxRenderTargets) return os::D3DERR_INVALIDCALL;
    return ShareBound(m_renderTargets[index], surface);
}

os::Result NullDevice::SetRenderTarget(uint32_t index, Surface* surface) {
    // Target 0 can be replaced but not unbound; ClearTarget uses it without a null test.
    if (index >= kMaxRenderTargets || (index == 0 && surface == nullptr)) return os::D3DERR_INVALIDCALL;
    NullSurface* target = AsNull(surface);
    if (!IsBindable(surface, target, kUsageRenderTarget)) return os::D3DERR_INVALIDCALL;
    Hold(m_renderTargets[index], target);
    // A viewport set earlier is lost here, so callers must set theirs after changing target 0.
    if (index == 0) ResetViewportToTarget();
    return os::S_OK;
}

os::Result NullDevice::GetDepthStencilSurface(Surface** surface) {
    return ShareBound(m_depthStencil, surface);
}

os::Result NullDevice::SetDepthStencilSurface(Surface* surface) {
    NullSurface* depth = AsNull(surface);
    if (!IsBindable(surface, depth, kUsageDepthStencil)) return os::D3DERR_INVALIDCALL;
    Hold(m_depthStencil, depth);
    return os::S_OK;
}

os::Result NullDevice::GetRenderTargetData(Surface* renderTarget, Surface* destination) {
    NullSurface* source = AsNull(renderTarget);
    NullSurface* target = AsNull(destination);
    if (source == nullptr || target == nullptr) return os::D3DERR_INVALIDCALL;
    if (!CanCopyRenderTargetData(source->GetDesc(), target->GetDesc()) || target->Pixels().IsLocked()) {
        return os::D3DERR_INVALIDCALL;
    }
    target->Pixels().CopyFrom(source->Pixels());
    return os::S_OK;
}

os::Result NullDevice::UpdateSurface(Surface* source, Surface* destination) {
    NullSurface* from = AsNull(source);
    NullSurface* to = AsNull(destination);
    if (from == nullptr || to == nullptr) return os::D3DERR_INVALIDCALL;
    if (!CanUpdateSurface(from->GetDesc(), to->GetDesc()) || from->Pixels().IsLocked()) return os::D3DERR_INVALIDCALL;
    to->Pixels().CopyFrom(from->Pixels());
    return os::S_OK;
}

os::Result NullDevice::BeginScene() {
    if (m_inScene) return os::D3DERR_INVALIDCALL;
    m_inScene = true;
    // Emptied at the start of a scene and not at its end, so the draws stay readable until the
    // next scene begins.
    m_drawLog.clear();
    ++m_counters.scenesBegun;
    return os::S_OK;
}

os::Result NullDevice::EndScene() {
    if (!m_inScene) return os::D3DERR_INVALIDCALL;
    m_inScene = false;
    ++m_counters.scenesEnded;
    return os::S_OK;
}

os::Result NullDevice::Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    const SurfaceDesc depthDesc = m_depthStencil ? m_depthStencil->GetDesc() : SurfaceDesc{};
    // A null description stands for having no depth buffer. A refused clear touches no pixels and
    // changes neither m_lastClear nor the count.
    if (!AreClearFlagsValid(flags, m_depthStencil ? &depthDesc : nullptr)) return os::D3DERR_INVALIDCALL;
    const bool depth = (flags & (kClearZBuffer | kClearStencil)) != 0;
    if ((flags & kClearTarget) != 0) ClearTarget(colour);
    // ClearDepth uses m_depthStencil without a null test, so it depends on the flag check above.
    if (depth) ClearDepth(flags, z, stencil);
    m_lastClear = ClearCall{flags, colour, z, stencil};
    ++m_counters.clears;
    return os::S_OK;
}

namespace {

// The viewport's pixels within a surface, which a clear fills and nothing else.
struct ViewportSpan {
    // Right and bottom are exclusive, so equal edges mean an empty span.
    uint32_t left, top, right, bottom;

    static ViewportSpan Of(const Viewport& v, uint32_t width, uint32_t height) {
        const uint32_t left = std::min(v.x, width);
        const uint32_t top = std::min(v.y, height);
        // Limiting the width to what remains avoids overflow in x + width. On a surface 640 wide,
        // x 600 and width 100 give 600 to 640; x 700 gives the empty span 640 to 640.
        return {left, top, std::min(width, left + std::min(v.width, width - left)),
                std::min(height, top + std::min(v.height, height - top))};
    }
};

}  // namespace

void NullDevice::ClearTarget(uint32_t colour) {
    PixelStore& pixels = m_renderTargets[0]->Pixels();
    const Format format = pixels.Desc().format;
    // The pixels stay as they are for such a format, yet Clear still succeeds and is counted.
    if (!CanEncodeFromArgb(format)) return;
    const uint32_t unit = FormatUnitBytes(format);
    uint8_t encoded[4] = {};
    EncodeArgbPixel(format, colour, encoded);
    const ViewportSpan span = ViewportSpan::Of(m_viewport, pixels.Desc().width, pixels.Rows());
    // Waiting work may be dropped only if every pixel is about to be overwritten; after a partial
    // clear, the pixels outside the viewport still need it.
    if (span.left == 0 && span.top == 0 && span.right == pixels.Desc().width && span.bottom == pixels.Rows()) {
        pixels.DropPending();
    }
    for (uint32_t row = span.top; row < span.bottom; ++row) {
        for (uint32_t x = span.left; x < span.right; ++x) std::memcpy(pixels.Row(row) + x * unit, encoded, unit);
    }
}

// D24S8 words hold the depth in their top 24 bits and the stencil in the low 8; D16 is depth alone.
void NullDevice::ClearDepth(uint32_t flags, float z, uint32_t stencil) {
    PixelStore& pixels = m_depthStencil->Pixels();
    const bool wide = pixels.Desc().format == Format::D24S8;
    const uint32_t unit = wide ? 4 : 2;
    const uint32_t depth = wide ? DepthUnits(z, 0xFFFFFF) << 8 : DepthUnits(z, 0xFFFF);
    // The mask splits the word so that clearing one part keeps the other.
    const uint32_t depthMask = wide ? 0xFFFFFF00u : 0xFFFFu;
    const ViewportSpan span = ViewportSpan::Of(m_viewport, pixels.Desc().width, pixels.Rows());
    for (uint32_t row = span.top; row < span.bottom; ++row) {
        for (uint32_t x = span.left; x < span.right; ++x) {
            uint8_t* word = pixels.Row(row) + x * unit;
            uint32_t value = 0;
            // The word is put together byte by byte, lowest first, so the stored layout does not
            // depend on the host's byte order.
            for (uint32_t i = 0; i < unit; ++i) value |= static_cast<uint32_t>(word[i]) << (8 * i);
            if ((flags & kClearZBuffer) != 0) value = (value & ~depthMask) | depth;
            // In D24S8, a word of 0x12345678 cleared to stencil 0xAB becomes 0x123456AB.
            if ((flags & kClearStencil) != 0) value = (value & depthMask) | (stencil & 0xFF);
            for (uint32_t i = 0; i < unit; ++i) word[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
}

os::Result NullDevice::Present() {
    // The scene test comes first, so a lost device inside a scene reports an invalid call. Failed
    // presents are not counted.
    if (m_inScene) return os::D3DERR_INVALIDCALL;
    if (m_lost) return os::D3DERR_DEVICELOST;
    ++m_counters.presents;
    return os::S_OK;
}

}  // namespace gfx
