/*
 * Forwards the device's state calls to the one DeviceStateBlock it owns. Checks, storage and
 * defaults all lie in the block, and its result codes go back to the caller unchanged. Nothing
 * here draws or tells a backend that a value changed, so a backend has to read the block when it
 * needs the state, or override a setter and still pass the call on.
 */
#include "platform/gfx/device/state_keeping_device.h"

namespace gfx {

os::Result StateKeepingDevice::SetTransform(TransformState state, const Matrix& matrix) {
    return m_state.SetTransform(state, matrix);
}

os::Result StateKeepingDevice::GetTransform(TransformState state, Matrix* matrix) const {
    return m_state.GetTransform(state, matrix);
}

os::Result StateKeepingDevice::SetLight(uint32_t index, const Light& light) { return m_state.SetLight(index, light); }

os::Result StateKeepingDevice::GetLight(uint32_t index, Light* light) const { return m_state.GetLight(index, light); }

os::Result StateKeepingDevice::LightEnable(uint32_t index, bool enable) { return m_state.LightEnable(index, enable); }

os::Result StateKeepingDevice::GetLightEnable(uint32_t index, bool* enabled) const {
    return m_state.GetLightEnable(index, enabled);
}

os::Result StateKeepingDevice::SetMaterial(const MaterialColours& material) {
    // The block takes any material without a check and returns nothing, so this call has no way to
    // fail.
    m_state.SetMaterial(material);
    return os::S_OK;
}

// Refuses only a null pointer, since a material exists from the start.
os::Result StateKeepingDevice::GetMaterial(MaterialColours* material) const { return m_state.GetMaterial(material); }

os::Result StateKeepingDevice::SetRenderState(RenderState state, uint32_t value) {
    return m_state.SetRenderState(state, value);
}

os::Result StateKeepingDevice::GetRenderState(RenderState state, uint32_t* value) const {
    return m_state.GetRenderState(state, value);
}

os::Result StateKeepingDevice::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
    return m_state.SetSamplerState(sampler, state, value);
}

os::Result StateKeepingDevice::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
    return m_state.SetTextureStageState(stage, state, value);
}

os::Result StateKeepingDevice::GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const {
    return m_state.GetTextureStageState(stage, state, value);
}

os::Result StateKeepingDevice::GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const {
    return m_state.GetSamplerState(sampler, state, value);
}

}  // namespace gfx
