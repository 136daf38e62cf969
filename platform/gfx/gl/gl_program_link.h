#pragma once
// A program of one vertex and one fragment stage from their GLSL.
#include <epoxy/gl.h>

#include <string>

namespace gfx {

// 0, with the compiler's or linker's words in error (when given), when it does not build.
GLuint GlLinkProgram(const std::string& vertex, const std::string& fragment, std::string* error);

}  // namespace gfx
