#pragma once
// The settings a device is made with; the modify-settings callback may change them.
#include <cstdint>

#include "platform/gfx/device/caps.h"
#include "platform/gfx/device/present_parameters.h"
#include "platform/gfx/resources/format.h"

namespace framework {

struct DeviceSettings {
    uint32_t adapterOrdinal = 0;
    gfx::DeviceType deviceType = gfx::DeviceType::Hal;
    gfx::Format adapterFormat = gfx::Format::Unknown;
    // gfx::kCreateSoftwareVertexProcessing (0x20), kCreateHardwareVertexProcessing (0x40) or
    // kCreateMixedVertexProcessing (0x80), hardware optionally with kCreatePureDevice (0x10).
    uint32_t behaviourFlags = 0;
    gfx::PresentParameters presentParameters;
};

}  // namespace framework
