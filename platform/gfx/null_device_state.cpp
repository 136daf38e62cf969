/*
 * Stores the fixed-function state of the device: viewport, material, transforms, lights and the
 * vertex processing mode. Setters that can refuse do so before they write, and getters copy the
 * stored value out or fail on a null pointer. The viewport is tied to render target 0, which must
 * be bound whenever it is set or reset. Lights live in a sparse map, where a slot appears the
 * first time a light is set or its enable state is written.
 */
#include "platform/gfx/math_vector.h"
#include "platform/gfx/null_device.h"

namespace gfx {

namespace {

// The slot of a transform in the device's table, or -1.
int TransformSlot(TransformState state) {
    // The slots index m_transforms, which has three entries, so another transform needs a larger
    // array as well as a case here.
    switch (state) {
        case TransformState::View: return 0;
        case TransformState::Projection: return 1;
        case TransformState::World: return 2;
    }
    return -1;
}

bool IsLightValid(const Light& light) {
    const bool aimed = light.type == LightType::Spot || light.type == LightType::Directional;
    // An enum value outside the three known types is refused too.
    if (light.type != LightType::Point && !aimed) return false;
    // A spot or directional light needs a direction that is not zero; a point light's direction is
    // ignored.
    if (aimed && Vec3Length(light.direction) == 0.0f) return false;
    // Written as comparisons that must hold, so a NaN fails them and the light is refused.
    return light.range >= 0.0f && light.attenuation0 >= 0.0f && light.attenuation1 >= 0.0f &&
           light.attenuation2 >= 0.0f;
}

Light DefaultLight() {
    // White light along positive z, the light Direct3D 9 gives an index that is enabled before it
    // is set.
    Light light;
    light.type = LightType::Directional;
    light.diffuse = ColourValue{1.0f, 1.0f, 1.0f, 0.0f};
    light.direction = Vec3{0.0f, 0.0f, 1.0f};
    return light;
}

}  // namespace

void NullDevice::ResetViewportToTarget() {
    const SurfaceDesc desc = m_renderTargets[0]->GetDesc();
    m_viewport = Viewport{0, 0, desc.width, desc.height, 0.0f, 1.0f};
}

os::Result NullDevice::SetViewport(const Viewport& viewport) {
    const SurfaceDesc desc = m_renderTargets[0]->GetDesc();
    // Each offset is compared with the target before it is subtracted, so the room left cannot go
    // below zero. On a target 1280 wide, x 1000 leaves 280, so a width of 280 fits and 300 is
    // refused.
    const bool inside = viewport.width > 0 && viewport.height > 0 && viewport.x <= desc.width &&
                        viewport.y <= desc.height && viewport.width <= desc.width - viewport.x &&
                        viewport.height <= desc.height - viewport.y;
    // Equal depths are allowed, which maps everything to a single depth.
    if (!inside || viewport.minZ < 0.0f || viewport.maxZ > 1.0f || viewport.minZ > viewport.maxZ) {
        return os::D3DERR_INVALIDCALL;
    }
    m_viewport = viewport;
    return os::S_OK;
}

os::Result NullDevice::GetViewport(Viewport* viewport) const {
    if (viewport == nullptr) return os::D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return os::S_OK;
}

os::Result NullDevice::SetMaterial(const MaterialColours& material) {
    m_material = material;
    return os::S_OK;
}

os::Result NullDevice::GetMaterial(MaterialColours* material) const {
    if (material == nullptr) return os::D3DERR_INVALIDCALL;
    *material = m_material;
    return os::S_OK;
}

os::Result NullDevice::SetSoftwareVertexProcessing(bool software) {
    const bool mixed = (m_behaviourFlags & kCreateMixedVertexProcessing) != 0;
    // Without the mixed flag the mode is fixed, but asking for the mode already in use still
    // succeeds.
    if (!mixed && software != m_softwareVertexProcessing) return os::D3DERR_INVALIDCALL;
    m_softwareVertexProcessing = software;
    return os::S_OK;
}

os::Result NullDevice::SetTransform(TransformState state, const Matrix& matrix) {
    const int slot = TransformSlot(state);
    // Must come before the table is indexed, as an unknown transform has slot -1.
    if (slot < 0) return os::D3DERR_INVALIDCALL;
    m_transforms[slot] = matrix;
    return os::S_OK;
}

os::Result NullDevice::GetTransform(TransformState state, Matrix* matrix) const {
    const int slot = TransformSlot(state);
    if (slot < 0 || matrix == nullptr) return os::D3DERR_INVALIDCALL;
    *matrix = m_transforms[slot];
    return os::S_OK;
}

os::Result NullDevice::SetLight(uint32_t index, const Light& light) {
    if (!IsLightValid(light)) return os::D3DERR_INVALIDCALL;
    // Creates a disabled slot for a new index; for an existing one only the light is replaced, so
    // an enabled light stays enabled.
    m_lights[index].light = light;
    return os::S_OK;
}

os::Result NullDevice::GetLight(uint32_t index, Light* light) const {
    const auto found = m_lights.find(index);
    // An index that was neither set nor passed to LightEnable has no slot and is refused, not
    // answered with a default.
    if (found == m_lights.end() || light == nullptr) return os::D3DERR_INVALIDCALL;
    *light = found->second.light;
    return os::S_OK;
}

os::Result NullDevice::LightEnable(uint32_t index, bool enable) {
    auto found = m_lights.find(index);
    // Even disabling an unknown index creates its slot, after which GetLight succeeds and returns
    // the default light.
    if (found == m_lights.end()) found = m_lights.emplace(index, LightSlot{DefaultLight(), false}).first;
    found->second.enabled = enable;
    return os::S_OK;
}

os::Result NullDevice::GetLightEnable(uint32_t index, bool* enabled) const {
    const auto found = m_lights.find(index);
    if (found == m_lights.end() || enabled == nullptr) return os::D3DERR_INVALIDCALL;
    *enabled = found->second.enabled;
    return os::S_OK;
}

}  // namespace gfx
