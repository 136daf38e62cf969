#pragma once
// The on-disk form of one effect's compiled shaders: the source name and hash of the text
// they were compiled from, the compiler's words, and each pass's translated stages. Text
// lines of numbers and length-prefixed strings; a file that does not read whole, or whose
// counts pass the bytes left, reads as none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/gl/gl_shader_compiler.h"

namespace gfx {

struct GlCachedEffect {
    std::string sourceName;
    uint64_t textHash = 0;
    std::string messages;
    std::shared_ptr<const GlEffectShaders> shaders;  // null when no pass compiled
};

std::string WriteShaderCacheFile(const GlCachedEffect& effect);
std::optional<GlCachedEffect> ReadShaderCacheFile(std::string_view bytes);

}  // namespace gfx
