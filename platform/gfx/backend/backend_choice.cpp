/*
 * Maps a backend's name to its enum value, and that value to a newly made graphics system owned by
 * the caller.
 */
#include "platform/gfx/backend/backend_choice.h"

#include <string>

#include "platform/gfx/gl/gl_graphics_system.h"
#include "platform/gfx/null/null_graphics_system.h"

namespace gfx {

std::optional<Backend> BackendFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        // Folds ASCII letters only, so the result does not depend on the locale: "OpenGL" becomes
        // "opengl".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower == "null") return Backend::Null;
    if (lower == "opengl") return Backend::OpenGL;
    return std::nullopt;
}

std::unique_ptr<GraphicsSystem> CreateGraphicsSystem(Backend backend) {
    switch (backend) {
        case Backend::Null: return std::make_unique<NullGraphicsSystem>();
        case Backend::OpenGL: return std::make_unique<GlGraphicsSystem>();
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

}  // namespace gfx
