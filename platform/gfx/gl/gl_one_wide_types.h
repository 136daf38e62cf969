#pragma once
// HLSL's one-wide vectors and matrices (float1, half4x1, vector<float, 1>, ...). glslang's HLSL
// reader dereferences null when one of them meets a matrix in mul(), so a shader that names
// one is never handed to it.
#include <optional>
#include <string>
#include <string_view>

namespace gfx {

// The first one-wide type the code names, if any.
std::optional<std::string> FindOneWideType(std::string_view code);

}  // namespace gfx
