#pragma once
// What an effect file declares: its parameters in order, and its techniques with their
// passes, each with their annotations.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/effect/effect_parameter.h"

namespace gfx {

struct EffectPass {
    std::string name;  // empty for a pass without a name
    std::vector<EffectParameter> annotations;
};

struct EffectTechnique {
    std::string name;
    std::vector<EffectParameter> annotations;
    std::vector<EffectPass> passes;
};

struct EffectContents {
    std::vector<EffectParameter> parameters;
    std::vector<EffectTechnique> techniques;
};

// Reads an effect file's text. Throws EffectSyntaxError at the first place that does not
// read as an effect.
EffectContents ReadEffectText(std::string_view text);

}  // namespace gfx
