#pragma once
// Device behaviour flags: exactly one vertex-processing kind, optionally a pure device.
#include <cstdint>

namespace gfx {

constexpr uint32_t kCreatePureDevice = 0x10;
constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;
constexpr uint32_t kCreateMixedVertexProcessing = 0x80;

// Whether the flags name exactly one vertex-processing kind and nothing unknown.
bool AreBehaviourFlagsValid(uint32_t behaviourFlags);

}  // namespace gfx
