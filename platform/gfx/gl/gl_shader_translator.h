#pragma once
// One shader function of an effect's HLSL, compiled through glslang's HLSL front end in its
// DX9-compatible mode to SPIR-V and through SPIRV-Cross to the GLSL 330 that the OpenGL
// backend links, with what the backend needs to feed it:
// - vertex inputs at the attribute slots of their semantics;
// - the outputs of the vertex stage and the inputs of the pixel stage named by semantic, so
//   that they meet whatever the functions call them;
// - the vertex stage's clip position turned into OpenGL's (targets drawn upside down, depth
//   from -w, half a pixel as the game's pictures expect) and the pixel stage's alpha test;
// - the effect's globals in one std140 block per stage, each leaf with the name of the
//   effect parameter it holds, and the samplers by their names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class GlShaderStage { Vertex, Pixel };

// An input of the pixel stage: its semantic ("TEXCOORD0"), GLSL name and type ("vec2").
struct GlStageInput {
    std::string semantic;
    std::string name;
    std::string type;
};

enum class GlValueKind { Float, Int, Bool };

// A value of the block: a scalar, a vector, or a matrix of columns x rows as SPIR-V counts
// them (an HLSL float4x3 has 4 columns of 3 here, element [i][j] in column i, row j).
struct GlBlockValue {
    std::string parameter;  // "matWorld", "light[1].colour"
    GlValueKind kind = GlValueKind::Float;
    uint32_t offset = 0;
    uint32_t columns = 1;
    uint32_t rows = 1;
    uint32_t matrixStride = 0;
    bool rowMajor = false;
};

struct GlUniformBlock {
    std::string name;  // empty for a stage without globals
    uint32_t size = 0;
    std::vector<GlBlockValue> values;
};

struct GlTranslatedStage {
    std::string glsl;
    std::vector<GlStageInput> inputs;  // of the pixel stage
    GlUniformBlock block;
    std::vector<std::string> samplers;
};

// Uniforms that the translated stages read besides the effect's.
inline constexpr const char* kGlViewportUniform = "zovk_Viewport";
inline constexpr const char* kGlPixelShiftUniform = "zovk_PixelShift";
inline constexpr const char* kGlAlphaFuncUniform = "zovk_AlphaFunc";  // 0: no test, else a Compare
inline constexpr const char* kGlAlphaRefUniform = "zovk_AlphaRef";
inline constexpr const char* kGlVertexBlockName = "zovk_VertexGlobals";
inline constexpr const char* kGlPixelBlockName = "zovk_PixelGlobals";

// zovk_FromPixels and zovk_FromClip, from positions in target pixels or in the game's clip
// space to OpenGL's, with the uniforms they read.
extern const char* const kGlClipSpaceFunctions;

// The name of the varying of a semantic; the empty string for one that does not pass between
// the stages.
std::string GlVaryingName(std::string_view semantic);

// OutOfTime: the compiler was stopped after its time limit.
enum class GlTranslation { Done, Failed, OutOfTime };

// The compiler's words in log unless done; nothing is thrown past it.
GlTranslation TranslateHlsl(std::string_view code, const std::string& entry, GlShaderStage stage,
                            GlTranslatedStage& out, std::string& log);

}  // namespace gfx
