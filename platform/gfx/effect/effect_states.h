#pragma once
// The values of the states that passes and sampler_state blocks set, as the device takes
// them: words ("SrcAlpha", "CCW", "true") and numbers, compared ignoring case.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/device/render_state.h"
#include "platform/gfx/effect/effect_contents.h"

namespace gfx {

struct PassRenderState {
    RenderState state;
    uint32_t value;
};

// The render states of a pass that the device knows, in order; a state whose value does not
// read is left out.
std::vector<PassRenderState> PassRenderStates(const EffectPass& pass);

// Values of the address states.
constexpr uint32_t kAddressWrap = 1;
constexpr uint32_t kAddressMirror = 2;
constexpr uint32_t kAddressClamp = 3;
constexpr uint32_t kAddressBorder = 4;

struct SamplerSettings {
    std::string texture;  // the texture parameter it samples; empty for none
    uint32_t addressU = kAddressWrap;
    uint32_t addressV = kAddressWrap;
    uint32_t addressW = kAddressWrap;
    uint32_t minFilter = kFilterPoint;
    uint32_t magFilter = kFilterPoint;
    uint32_t mipFilter = kFilterNone;
};

SamplerSettings ReadSamplerSettings(const std::vector<EffectStateAssignment>& states);

}  // namespace gfx
