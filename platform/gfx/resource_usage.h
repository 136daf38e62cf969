#pragma once
// The usage bits and resource kinds of a format check.
#include <cstdint>

namespace gfx {

constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDepthStencil = 0x2;
// Asks whether the format can be blended after the pixel shader (alpha blending).
constexpr uint32_t kUsageQueryPostPixelShaderBlending = 0x80000;

enum class ResourceType : uint32_t {
    Surface = 1,
    Texture = 3,
    CubeTexture = 5,
};

}  // namespace gfx
