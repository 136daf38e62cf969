/*
 * Lets a backend inherit the state half of the Device interface and write only the rest. Callers
 * go through the checked overrides, while the derived device reads the same block through State().
 */
#pragma once
// The part of a device that every backend keeps alike: the transforms, lights, material and
// render and sampler states, answered from one DeviceStateBlock.
#include <cstdint>

#include "platform/gfx/device/device.h"
#include "platform/gfx/device/device_state_block.h"

namespace gfx {

class StateKeepingDevice : public Device {
public:
    os::Result SetTransform(TransformState state, const Matrix& matrix) override;
    os::Result GetTransform(TransformState state, Matrix* matrix) const override;

    os::Result SetLight(uint32_t index, const Light& light) override;
    os::Result GetLight(uint32_t index, Light* light) const override;
    os::Result LightEnable(uint32_t index, bool enable) override;
    os::Result GetLightEnable(uint32_t index, bool* enabled) const override;

    os::Result SetMaterial(const MaterialColours& material) override;
    os::Result GetMaterial(MaterialColours* material) const override;

    os::Result SetRenderState(RenderState state, uint32_t value) override;
    os::Result GetRenderState(RenderState state, uint32_t* value) const override;
    os::Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override;
    os::Result GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const override;
    os::Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
    os::Result GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const override;

protected:
    // Gives a derived device what the public calls do not offer, such as Reset, EnabledLights and
    // RenderStateValue. Changes made through it are seen by the public getters at once, as there
    // is no second copy.
    DeviceStateBlock& State() { return m_state; }
    const DeviceStateBlock& State() const { return m_state; }

private:
    // Its own constructor sets the starting state, so this class needs none.
    DeviceStateBlock m_state;
};

}  // namespace gfx
