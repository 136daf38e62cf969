#pragma once
// What an effect file declares: its parameters in order, its techniques with their passes,
// each with their annotations, the states its passes and samplers set, and its shader code.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/effect/effect_parameter.h"

namespace gfx {

// "Name = value;" in a pass or a sampler_state block. A value of one word or number is kept;
// anything longer reads as not known.
struct EffectStateAssignment {
    std::string name;
    std::string word;  // the value as written when it is a word, else empty
    double number = 0.0;
    bool isNumber = false;
};

// "compile vs_2_0 F(1, true)": the profile, the function and the arguments as written.
struct EffectShaderCall {
    std::string profile;
    std::string function;
    std::vector<std::string> arguments;

    bool IsSet() const { return !function.empty(); }
};

struct EffectPass {
    std::string name;  // empty for a pass without a name
    std::vector<EffectParameter> annotations;
    EffectShaderCall vertexShader;
    EffectShaderCall pixelShader;
    std::vector<EffectStateAssignment> states;  // other than the shaders, in order
};

struct EffectTechnique {
    std::string name;
    std::vector<EffectParameter> annotations;
    std::vector<EffectPass> passes;
};

// One parameter of a shader function as written, and whether it is a uniform one, which a
// compile call's arguments fill in order.
struct EffectFunctionParameter {
    std::string text;
    std::string name;
    bool isUniform = false;
};

struct EffectFunction {
    std::string returnType;      // as written, "void" included
    std::string returnSemantic;  // empty without one
    std::vector<EffectFunctionParameter> parameters;
};

struct EffectContents {
    std::vector<EffectParameter> parameters;
    std::vector<EffectTechnique> techniques;
    // The sampler_state blocks of sampler parameters, by the sampler's name.
    std::map<std::string, std::vector<EffectStateAssignment>, std::less<>> samplerStates;
    std::map<std::string, EffectFunction, std::less<>> functions;
    // The text without the effect framework's own syntax (techniques, annotations, texture
    // and string declarations, sampler_state blocks), which are blanked so that lines and
    // columns stay where they were.
    std::string shaderCode;
};

// Reads an effect file's text. Throws EffectSyntaxError at the first place that does not
// read as an effect.
EffectContents ReadEffectText(std::string_view text);

// The state of that name (compared ignoring case) in a list; null without one.
const EffectStateAssignment* FindEffectState(const std::vector<EffectStateAssignment>& states, std::string_view name);

}  // namespace gfx
