/*
 * Keeps the fixed-function state in memory behind checked setters and getters. A setter first
 * tests its index or state name and refuses with D3DERR_INVALIDCALL before anything is stored, so
 * a refused call leaves the block as it was. The render, sampler and texture stage maps hold only
 * what has been set. A lookup that finds no entry falls back to the default functions of
 * render_state, which is why clearing the maps is enough to restore the defaults.
 */
#include "platform/gfx/device/device_state_block.h"

#include "platform/gfx/device/device.h"
#include "platform/gfx/math/math_vector.h"

namespace gfx {

namespace {

// The slot of a transform in the block's table, or -1.
int TransformSlot(TransformState state) {
    // These slots index m_transforms, which has three entries, so another transform needs both a
    // case here and a larger array.
    switch (state) {
        case TransformState::View: return 0;
        case TransformState::Projection: return 1;
        case TransformState::World: return 2;
    }
    return -1;
}

// Spot and directional lights need a direction of non-zero length, while a point light's direction
// is not looked at. The length need not be 1. Since a comparison with NaN is false, a NaN range or
// attenuation is refused along with the negative ones.
bool IsLightValid(const Light& light) {
    const bool aimed = light.type == LightType::Spot || light.type == LightType::Directional;
    if (light.type != LightType::Point && !aimed) return false;
    if (aimed && Vec3Length(light.direction) == 0.0f) return false;
    return light.range >= 0.0f && light.attenuation0 >= 0.0f && light.attenuation1 >= 0.0f &&
           light.attenuation2 >= 0.0f;
}

// The light that LightEnable puts at an index never set: white, shining along +z. Range and
// attenuations stay at 0, so it would also pass IsLightValid.
Light DefaultLight() {
    Light light;
    light.type = LightType::Directional;
    light.diffuse = ColourValue{1.0f, 1.0f, 1.0f, 0.0f};
    light.direction = Vec3{0.0f, 0.0f, 1.0f};
    return light;
}

// Decides which states the block accepts. A state added here also needs a case in
// DefaultRenderStateValue, or it reads as 0 until it is set. The switch has no default label, so a
// number cast to the enum that matches no case falls through to false.
bool IsKnownRenderState(RenderState state) {
    switch (state) {
        case RenderState::ZEnable:
        case RenderState::ZWriteEnable:
        case RenderState::FillMode:
        case RenderState::AlphaTestEnable:
        case RenderState::SrcBlend:
        case RenderState::DestBlend:
        case RenderState::ZFunc:
        case RenderState::AlphaRef:
        case RenderState::AlphaFunc:
        case RenderState::BlendOp:
        case RenderState::CullMode:
        case RenderState::DitherEnable:
        case RenderState::AlphaBlendEnable:
        case RenderState::Lighting:
        case RenderState::Ambient:
        case RenderState::NormalizeNormals:
        case RenderState::AntialiasedLineEnable: return true;
    }
    return false;
}

bool IsKnownTextureStageState(TextureStageState state) {
    switch (state) {
        case TextureStageState::ColourOperation:
        case TextureStageState::ColourArgument1:
        case TextureStageState::ColourArgument2: return true;
    }
    return false;
}

bool IsKnownSamplerState(SamplerState state) {
    switch (state) {
        case SamplerState::MagFilter:
        case SamplerState::MinFilter:
        case SamplerState::MipFilter: return true;
    }
    return false;
}

}  // namespace

// Going through Reset gives a new block the same identity transforms as one that has been reset.
DeviceStateBlock::DeviceStateBlock() { Reset(); }

void DeviceStateBlock::Reset() {
    m_transforms.fill(MatrixIdentity());
    // Drops the enabled flags together with the lights, so no light is on after a reset.
    m_lights.clear();
    m_material = MaterialColours{};
    m_renderStates.clear();
    m_samplerStates.clear();
    m_textureStageStates.clear();
}

os::Result DeviceStateBlock::SetTransform(TransformState state, const Matrix& matrix) {
    const int slot = TransformSlot(state);
    // The check must come before the array access, since an unknown state gives slot -1.
    if (slot < 0) return os::D3DERR_INVALIDCALL;
    m_transforms[slot] = matrix;
    return os::S_OK;
}

os::Result DeviceStateBlock::GetTransform(TransformState state, Matrix* matrix) const {
    const int slot = TransformSlot(state);
    if (slot < 0 || matrix == nullptr) return os::D3DERR_INVALIDCALL;
    *matrix = m_transforms[slot];
    return os::S_OK;
}

os::Result DeviceStateBlock::SetLight(uint32_t index, const Light& light) {
    if (!IsLightValid(light)) return os::D3DERR_INVALIDCALL;
    // The map's operator[] makes a missing slot, which starts disabled. For an existing slot only
    // the light is replaced, so a light that is on stays on with its new values.
    m_lights[index].light = light;
    return os::S_OK;
}

os::Result DeviceStateBlock::GetLight(uint32_t index, Light* light) const {
    const auto found = m_lights.find(index);
    // An index counts as existing once SetLight or LightEnable has succeeded for it. Asking about
    // any other index is refused and makes no slot.
    if (found == m_lights.end() || light == nullptr) return os::D3DERR_INVALIDCALL;
    *light = found->second.light;
    return os::S_OK;
}

os::Result DeviceStateBlock::LightEnable(uint32_t index, bool enable) {
    auto found = m_lights.find(index);
    // Enabling or disabling an index never set creates it with the default light, so even
    // LightEnable(5, false) makes GetLight(5) succeed afterwards.
    if (found == m_lights.end()) found = m_lights.emplace(index, LightSlot{DefaultLight(), false}).first;
    found->second.enabled = enable;
    return os::S_OK;
}

os::Result DeviceStateBlock::GetLightEnable(uint32_t index, bool* enabled) const {
    const auto found = m_lights.find(index);
    if (found == m_lights.end() || enabled == nullptr) return os::D3DERR_INVALIDCALL;
    *enabled = found->second.enabled;
    return os::S_OK;
}

// The map is ordered by index, so the lowest enabled indices win. With lights 0, 2 and 5 enabled
// and a count of 2, the result holds lights 0 and 2. Disabled lights do not use up the count, and
// a count of 0 gives an empty list.
std::vector<Light> DeviceStateBlock::EnabledLights(size_t count) const {
    std::vector<Light> lights;
    for (const auto& [index, slot] : m_lights) {
        if (lights.size() == count) break;
        if (slot.enabled) lights.push_back(slot.light);
    }
    return lights;
}

os::Result DeviceStateBlock::GetMaterial(MaterialColours* material) const {
    if (material == nullptr) return os::D3DERR_INVALIDCALL;
    *material = m_material;
    return os::S_OK;
}

os::Result DeviceStateBlock::SetRenderState(RenderState state, uint32_t value) {
    // Only the state's name is checked; the value is stored as given.
    if (!IsKnownRenderState(state)) return os::D3DERR_INVALIDCALL;
    m_renderStates[state] = value;
    return os::S_OK;
}

os::Result DeviceStateBlock::GetRenderState(RenderState state, uint32_t* value) const {
    if (!IsKnownRenderState(state) || value == nullptr) return os::D3DERR_INVALIDCALL;
    *value = RenderStateValue(state);
    return os::S_OK;
}

// Uses find rather than operator[], so that reading adds no entry and the method can be const.
// ZFunc reads 4 (LessEqual) until it is set.
uint32_t DeviceStateBlock::RenderStateValue(RenderState state) const {
    const auto found = m_renderStates.find(state);
    return found == m_renderStates.end() ? DefaultRenderStateValue(state) : found->second;
}

os::Result DeviceStateBlock::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
    if (sampler >= kMaxTextureStages || !IsKnownSamplerState(state)) return os::D3DERR_INVALIDCALL;
    // The key pairs the sampler with the state, so each sampler keeps its own filters.
    m_samplerStates[{sampler, state}] = value;
    return os::S_OK;
}

os::Result DeviceStateBlock::GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const {
    if (sampler >= kMaxTextureStages || !IsKnownSamplerState(state) || value == nullptr) {
        return os::D3DERR_INVALIDCALL;
    }
    *value = SamplerStateValue(sampler, state);
    return os::S_OK;
}

// Checks neither argument: a sampler out of range finds no entry and gets the state's default.
// GetSamplerState makes the checks before calling this.
uint32_t DeviceStateBlock::SamplerStateValue(uint32_t sampler, SamplerState state) const {
    const auto found = m_samplerStates.find({sampler, state});
    return found == m_samplerStates.end() ? DefaultSamplerStateValue(state) : found->second;
}

os::Result DeviceStateBlock::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
    if (stage >= kMaxTextureStages || !IsKnownTextureStageState(state)) return os::D3DERR_INVALIDCALL;
    m_textureStageStates[{stage, state}] = value;
    return os::S_OK;
}

os::Result DeviceStateBlock::GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const {
    if (stage >= kMaxTextureStages || !IsKnownTextureStageState(state) || value == nullptr) {
        return os::D3DERR_INVALIDCALL;
    }
    *value = TextureStageStateValue(stage, state);
    return os::S_OK;
}

// The stage is passed on to the default as well, because the default ColourOperation differs
// between stage 0 and the others.
uint32_t DeviceStateBlock::TextureStageStateValue(uint32_t stage, TextureStageState state) const {
    const auto found = m_textureStageStates.find({stage, state});
    return found == m_textureStageStates.end() ? DefaultTextureStageStateValue(stage, state) : found->second;
}

}  // namespace gfx
