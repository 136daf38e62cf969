#pragma once
// What an adapter's device can do, as the device-acceptance and settings checks read it.
#include <cstdint>

namespace gfx {

enum class DeviceType : uint32_t {
    Hal = 1,  // the hardware device
    Ref = 2,  // the reference rasteriser: slow, for checking
};

// Device capability bits.
constexpr uint32_t kDevCapsHardwareTransformAndLight = 0x10000;
constexpr uint32_t kDevCapsPureDevice = 0x100000;

// Shader versions compare as plain numbers: 3.0 is above 2.0.
constexpr uint32_t PixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }
constexpr uint32_t VertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | major << 8 | minor; }

struct Caps {
    DeviceType deviceType = DeviceType::Hal;
    uint32_t adapterOrdinal = 0;
    uint32_t devCaps = 0;
    uint32_t vertexShaderVersion = 0;
    uint32_t pixelShaderVersion = 0;
    uint32_t maxVertexBlendMatrices = 0;
    uint32_t numSimultaneousRenderTargets = 1;
};

}  // namespace gfx
