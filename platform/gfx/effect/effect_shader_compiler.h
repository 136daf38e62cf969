#pragma once
// What a drawing backend makes of an effect's shader code when the effect is made: its own
// compiled form of the passes, which it finds again on the effect when it draws. A pass
// whose shaders do not compile is left to the backend's built-in drawing; the compiler's
// words go to messages.
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/effect/effect_contents.h"

namespace gfx {

class CompiledEffectShaders {
public:
    virtual ~CompiledEffectShaders() = default;
};

class EffectShaderCompiler {
public:
    virtual ~EffectShaderCompiler() = default;
    // Null when no pass has shaders of its own.
    virtual std::shared_ptr<const CompiledEffectShaders> Compile(const EffectContents& contents, std::string_view text,
                                                                 std::string_view sourceName,
                                                                 std::string& messages) = 0;
};

}  // namespace gfx
