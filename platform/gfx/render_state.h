#pragma once
// The fixed-function render states that the game sets by name.
#include <cstdint>

namespace gfx {

enum class RenderState : uint32_t {
    Lighting = 137,
    AntialiasedLineEnable = 176,
};

// The value a device starts with and returns to after a reset.
uint32_t DefaultRenderStateValue(RenderState state);

}  // namespace gfx
