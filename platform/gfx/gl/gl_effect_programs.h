#pragma once
// The OpenGL programs linked from effect passes' translated shaders, made when a pass first
// draws and kept until the context goes. A pass without a vertex shader of its own gets the
// fixed-function vertex stage that its vertices imply: positions in target pixels or through
// the device's matrices, and each input of the pixel stage from the vertex attribute of its
// semantic.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/gl/gl_shader_compiler.h"
#include "platform/gfx/gl/gl_vertex_layout.h"

namespace gfx {

struct GlEffectProgram {
    GLuint program = 0;
    GLint viewport = -1;
    GLint pixelShift = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
    GLint worldViewProj = -1;  // of the fixed-function vertex stage
    // Texture unit i samples the pass's samplers[i].
    std::vector<std::string> samplers;
};

// Uniform block bindings of the two stages.
constexpr GLuint kGlVertexBlockBinding = 0;
constexpr GLuint kGlPixelBlockBinding = 1;

// Which pass of which effect file a program is made for, to name it when it fails.
struct GlPassName {
    std::string_view effect;
    std::string_view technique;
    int32_t pass = 0;
};

class GlEffectPrograms {
public:
    // Null when the GLSL does not link (the pass is then drawn by the built-in programs, which
    // the first failure logs with the driver's words).
    const GlEffectProgram* Get(const GlPassShaders& shaders, const GlVertexLayout& layout, const GlPassName& name);
    void Release();

private:
    // The pass, and for the fixed-function vertex stage whether positions are in pixels.
    using Key = std::pair<const GlPassShaders*, bool>;
    std::map<Key, GlEffectProgram> m_programs;
};

// The fixed-function vertex stage for a pixel stage's inputs.
std::string FixedFunctionVertexStage(const std::vector<GlStageInput>& inputs, bool pretransformed);

}  // namespace gfx
