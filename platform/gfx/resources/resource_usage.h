#pragma once
// The usage bits, memory pools and resource kinds of textures and surfaces and of the
// format checks that ask about them.
#include <cstdint>

namespace gfx {

constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDepthStencil = 0x2;
// A buffer the program only writes to.
constexpr uint32_t kUsageWriteOnly = 0x8;
// A default-pool resource that may be locked.
constexpr uint32_t kUsageDynamic = 0x200;
// Asks whether the format can be blended after the pixel shader (alpha blending).
constexpr uint32_t kUsageQueryPostPixelShaderBlending = 0x80000;

enum class ResourceType : uint32_t {
    Surface = 1,
    Texture = 3,
    CubeTexture = 5,
};

// Where a resource lives. Default-pool resources do not survive a lost device: they must
// all be released before the device can be reset. Managed resources are kept in system
// memory and brought back by the device itself.
enum class Pool : uint32_t {
    Default = 0,
    Managed = 1,
    SystemMem = 2,
};

}  // namespace gfx
