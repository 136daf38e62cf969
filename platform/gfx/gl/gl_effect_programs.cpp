/*
 * Links an effect pass's translated shaders into an OpenGL program on first request and remembers
 * the outcome for later draws. Get takes the pass's own vertex GLSL or generates a fixed-function
 * stage, links it with the pixel GLSL, and has Locate look up the uniforms and assign sampler
 * units and block bindings. A failed link is kept as an entry without a program, so it is logged
 * once and later requests get null without another try. The calls need the OpenGL context to be
 * current.
 */
#include "platform/gfx/gl/gl_effect_programs.h"

#include <algorithm>

#include "platform/gfx/gfx_log.h"
#include "platform/gfx/gl/gl_program_link.h"

namespace gfx {

namespace {

constexpr const char* kFixedFunctionHeader = R"(#version 330
layout(location = 0) in vec4 zovk_aPosition;
// For row vectors, given untransposed: M * v here is v * M there.
uniform mat4 zovk_WorldViewProj;
)";

// Attributes are declared as vec4, so a narrower input needs a swizzle to match its type; the
// empty suffix passes the whole vector.
std::string Components(const std::string& type) {
    if (type == "float") return ".x";
    if (type == "vec2") return ".xy";
    if (type == "vec3") return ".xyz";
    return "";
}

// An empty name means there is no block to bind, and GL_INVALID_INDEX comes back for a block that
// is not active in the linked program.
void BindBlock(GLuint program, const GlUniformBlock& block, GLuint binding) {
    if (block.name.empty()) return;
    const GLuint index = glGetUniformBlockIndex(program, block.name.c_str());
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

// A name both stages use is listed once, as it is a single uniform after linking: vertex {a} with
// pixel {b, a} puts a on unit 0 and b on unit 1.
std::vector<std::string> Samplers(const GlPassShaders& shaders) {
    std::vector<std::string> samplers = shaders.vertex.samplers;
    for (const std::string& name : shaders.pixel.samplers) {
        if (std::find(samplers.begin(), samplers.end(), name) == samplers.end()) samplers.push_back(name);
    }
    return samplers;
}

GlEffectProgram Locate(GLuint program, const GlPassShaders& shaders) {
    GlEffectProgram made;
    made.program = program;
    made.viewport = glGetUniformLocation(program, kGlViewportUniform);
    made.pixelShift = glGetUniformLocation(program, kGlPixelShiftUniform);
    made.alphaFunc = glGetUniformLocation(program, kGlAlphaFuncUniform);
    made.alphaRef = glGetUniformLocation(program, kGlAlphaRefUniform);
    made.worldViewProj = glGetUniformLocation(program, "zovk_WorldViewProj");
    made.samplers = Samplers(shaders);
    BindBlock(program, shaders.vertex.block, kGlVertexBlockBinding);
    BindBlock(program, shaders.pixel.block, kGlPixelBlockBinding);
    // glUniform1i writes to the current program, so this one is made current first and stays so on
    // return.
    glUseProgram(program);
    for (size_t unit = 0; unit < made.samplers.size(); ++unit) {
        glUniform1i(glGetUniformLocation(program, made.samplers[unit].c_str()), static_cast<GLint>(unit));
    }
    return made;
}

void SayNotLinked(const GlPassName& name, const std::string& error) {
    const std::string said = "Video: " + std::string(name.effect) + ": technique '" + std::string(name.technique) +
                             "', pass " + std::to_string(name.pass) +
                             " does not link and is drawn by the built-in program:\n" + error +
                             (error.empty() || error.back() != '\n' ? "\n" : "");
    LogMessage(said.c_str());
}

}  // namespace

std::string FixedFunctionVertexStage(const std::vector<GlStageInput>& inputs, bool pretransformed) {
    std::string declarations;
    std::string body;
    for (const GlStageInput& input : inputs) {
        const GlAttributeSlot slot = GlSlotOfSemantic(input.semantic);
        declarations += "out " + input.type + " " + input.name + ";\n";
        if (slot == kGlAttributeCount) {
            body += "    " + input.name + " = " + input.type + "(0.0);\n";
            continue;
        }
        // A vec2 input uv at slot 3 becomes "layout(location = 3) in vec4 zovk_a3;" and "uv =
        // zovk_a3.xy;". Position is not declared again because the header already does that.
        const std::string attribute = "zovk_a" + std::to_string(slot);
        if (slot != kGlPosition) declarations += "layout(location = " + std::to_string(slot) + ") in vec4 " + attribute + ";\n";
        const std::string read = slot == kGlPosition ? "zovk_aPosition" : attribute;
        body += "    " + input.name + " = " + read + Components(input.type) + ";\n";
    }
    const std::string position = pretransformed ? "zovk_FromPixels(zovk_aPosition)"
                                                : "zovk_FromClip(zovk_WorldViewProj * zovk_aPosition)";
    return kFixedFunctionHeader + std::string(kGlClipSpaceFunctions) + declarations + "void main() {\n    gl_Position = " + position + ";\n" + body + "}\n";
}

const GlEffectProgram* GlEffectPrograms::Get(const GlPassShaders& shaders, const GlVertexLayout& layout,
                                             const GlPassName& name) {
    // The key holds the address of the shaders, so they must stay where they are while their entry
    // exists. The flag stays false for a pass with its own vertex stage, which therefore gets one
    // program for both kinds of layout.
    const Key key{&shaders, !shaders.hasVertexStage && layout.pretransformed};
    auto found = m_programs.find(key);
    if (found == m_programs.end()) {
        const std::string vertex = shaders.hasVertexStage ? shaders.vertex.glsl
                                                          : FixedFunctionVertexStage(shaders.pixel.inputs, layout.pretransformed);
        std::string error;
        const GLuint program = GlLinkProgram(vertex, shaders.pixel.glsl, &error);
        if (program == 0) SayNotLinked(name, error);
        found = m_programs.emplace(key, program ? Locate(program, shaders) : GlEffectProgram{}).first;
    }
    return found->second.program != 0 ? &found->second : nullptr;
}

void GlEffectPrograms::Release() {
    // Pointers handed out by Get end here; until then they stay valid, since a std::map does not
    // move its entries when others are added.
    for (auto& [key, program] : m_programs) {
        if (program.program != 0) glDeleteProgram(program.program);
    }
    m_programs.clear();
}

}  // namespace gfx
