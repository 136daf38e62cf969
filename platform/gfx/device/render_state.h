#pragma once
// The fixed-function render states that the game sets by name.
#include <cstdint>

namespace gfx {

enum class RenderState : uint32_t {
    ZEnable = 7,
    ZWriteEnable = 14,
    CullMode = 22,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    Lighting = 137,
    NormalizeNormals = 143,
    AntialiasedLineEnable = 176,
};

// Values of CullMode.
constexpr uint32_t kCullNone = 1;
constexpr uint32_t kCullClockwise = 2;
constexpr uint32_t kCullCounterClockwise = 3;

// The states of a texture sampler that the game sets.
enum class SamplerState : uint32_t {
    MagFilter = 5,
    MinFilter = 6,
    MipFilter = 7,
};

// Values of the filter states.
constexpr uint32_t kFilterNone = 0;
constexpr uint32_t kFilterPoint = 1;
constexpr uint32_t kFilterLinear = 2;

// The value a device starts with and returns to after a reset.
uint32_t DefaultRenderStateValue(RenderState state);
uint32_t DefaultSamplerStateValue(SamplerState state);

}  // namespace gfx
