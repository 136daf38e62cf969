#pragma once
// How a device presents: its back buffer, window mode and vertical-retrace wait.
#include <cstdint>

#include "platform/gfx/resources/format.h"

namespace gfx {

// Presentation intervals: the default waits for the vertical retrace, immediate never does.
constexpr uint32_t kPresentIntervalDefault = 0;
constexpr uint32_t kPresentIntervalOne = 1;
constexpr uint32_t kPresentIntervalImmediate = 0x80000000;

struct PresentParameters {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 1;
    bool windowed = true;
    bool enableAutoDepthStencil = true;
    Format autoDepthStencilFormat = Format::D24S8;
    uint32_t presentationInterval = kPresentIntervalDefault;
};

}  // namespace gfx
