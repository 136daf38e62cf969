// An effect file's text with every pass's shader functions translated to GLSL, as the OpenGL
// device translates them when an effect is made; the translation needs no device.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/effect/effect_contents.h"
#include "platform/gfx/effect/effect_lexer.h"
#include "platform/gfx/gl/gl_shader_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    gfx::EffectContents contents;
    try {
        contents = gfx::ReadEffectText(text);
    } catch (const gfx::EffectSyntaxError&) {
        return 0;
    }
    // A compiler of its own each time, which keeps what it compiled in memory only.
    gfx::GlShaderCompiler compiler(std::nullopt);
    std::string messages;
    compiler.Compile(contents, text, "input.fx", messages);
    return 0;
}
