#pragma once
// The fixed-function state every device keeps alike: transforms, lights, the material, and
// the render and sampler states, with the checks each setter makes. A reset brings it back
// to its start.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gfx/device/light.h"
#include "platform/gfx/device/material_colours.h"
#include "platform/gfx/device/render_state.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/os/result_code.h"

namespace gfx {

enum class TransformState : uint32_t;

class DeviceStateBlock {
public:
    DeviceStateBlock();

    void Reset();

    os::Result SetTransform(TransformState state, const Matrix& matrix);
    os::Result GetTransform(TransformState state, Matrix* matrix) const;

    os::Result SetLight(uint32_t index, const Light& light);
    os::Result GetLight(uint32_t index, Light* light) const;
    os::Result LightEnable(uint32_t index, bool enable);
    os::Result GetLightEnable(uint32_t index, bool* enabled) const;
    // The enabled lights by index, at most count of them.
    std::vector<Light> EnabledLights(size_t count) const;

    void SetMaterial(const MaterialColours& material) { m_material = material; }
    const MaterialColours& Material() const { return m_material; }
    os::Result GetMaterial(MaterialColours* material) const;

    os::Result SetRenderState(RenderState state, uint32_t value);
    os::Result GetRenderState(RenderState state, uint32_t* value) const;
    // The value of a known state (its default until set).
    uint32_t RenderStateValue(RenderState state) const;

    os::Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value);
    os::Result GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const;
    uint32_t SamplerStateValue(uint32_t sampler, SamplerState state) const;
    os::Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value);
    os::Result GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const;
    uint32_t TextureStageStateValue(uint32_t stage, TextureStageState state) const;

private:
    struct LightSlot {
        Light light;
        bool enabled = false;
    };

    std::array<Matrix, 3> m_transforms{};
    std::map<uint32_t, LightSlot> m_lights;
    MaterialColours m_material;
    std::map<RenderState, uint32_t> m_renderStates;
    std::map<std::pair<uint32_t, SamplerState>, uint32_t> m_samplerStates;
    std::map<std::pair<uint32_t, TextureStageState>, uint32_t> m_textureStageStates;
};

}  // namespace gfx
