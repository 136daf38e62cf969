#pragma once
// The choice of backend: its name on the command line, and the graphics system made for it.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/gfx/device/graphics_system.h"

namespace gfx {

enum class Backend {
    Null,
    OpenGL,
};

// "null" or "opengl", in any case; empty for any other name.
std::optional<Backend> BackendFromName(std::string_view name);

std::unique_ptr<GraphicsSystem> CreateGraphicsSystem(Backend backend);

}  // namespace gfx
