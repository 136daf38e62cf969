/*
 * Translates one HLSL stage to GLSL 3.30: glslang reads the HLSL into SPIR-V, SPIRV-Cross writes
 * that out as GLSL, and the text is then edited to add what the device needs. Between the two
 * libraries, inputs, outputs and the uniform block are renamed after their semantics or stage, so
 * that stages translated apart still link by name. The same walk records the inputs, block values
 * and samplers in the GlTranslatedStage. glslang runs in a copy of the process, SPIRV-Cross in
 * this one, and TranslateHlsl turns failures of either into a log and a result.
 */
#include "platform/gfx/gl/gl_shader_translator.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross_c.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <exception>
#include <optional>
#include <span>

#include "platform/gfx/gl/gl_one_wide_types.h"
#include "platform/gfx/gl/gl_vertex_layout.h"
#include "platform/os/isolated_call.h"

namespace gfx {

namespace {

constexpr int kHlslVersion = 100;
// This version has no layout(binding), and no locations on the variables between the stages, so
// the code below removes both kinds of decoration and leaves those things to be matched by name.
constexpr unsigned kGlslVersion = 330;
constexpr const char* kClipPositionName = "zovk_ClipPosition";
// The render targets a pixel stage can write, COLOR0 to COLOR3.
constexpr unsigned kColourTargets = 4;
// Far beyond what any shader takes to compile.
constexpr std::chrono::seconds kCompileTimeLimit{5};

// Done once for the process; glslang wants it before any shader.
bool StartGlslang() {
    static const bool started = glslang::InitializeProcess();
    return started;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// "TEXCOORD" is "TEXCOORD0", "SV_Target" is "COLOR0", "SV_Position" is "POSITION".
std::string NormalSemantic(std::string_view semantic) {
    std::string upper = Upper(semantic);
    if (upper == "SV_POSITION" || upper == "POSITION0") return "POSITION";
    // 9 is the length of "SV_TARGET"; a bare one leaves "COLOR", which gets its 0 below.
    if (upper.rfind("SV_TARGET", 0) == 0) upper = "COLOR" + upper.substr(9);
    if (!upper.empty() && !std::isdigit(static_cast<unsigned char>(upper.back())) && upper != "POSITION" &&
        upper != "DEPTH") {
        upper += "0";
    }
    return upper;
}

bool IsPosition(std::string_view semantic) { return NormalSemantic(semantic) == "POSITION"; }

// Parses, links and generates SPIR-V in the calling process; nothing, with glslang's words in log,
// when the parse or the link fails. Effect code comes here through HlslToSpirvIsolated.
std::optional<std::vector<uint32_t>> HlslToSpirv(std::string_view code, const std::string& entry,
                                                 GlShaderStage stage, std::string& log) {
    StartGlslang();
    const EShLanguage language = stage == GlShaderStage::Vertex ? EShLangVertex : EShLangFragment;
    glslang::TShader shader(language);
    // The view need not end in a null character, which c_str() supplies. The shader keeps the
    // pointers it is given, so the copy and the array have to live until the parse is done.
    const std::string text(code);
    const char* strings[] = {text.c_str()};
    shader.setStrings(strings, 1);
    shader.setEntryPoint(entry.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientOpenGL, kHlslVersion);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Semantics travel with the stage's inputs and outputs, so that they can be met by them.
    shader.setEnvTargetHlslFunctionality1();
    // SPIR-V wants locations and bindings that the HLSL need not give. Those made up here are
    // replaced or removed before the GLSL is written.
    shader.setAutoMapLocations(true);
    shader.setAutoMapBindings(true);
    // The DX9 flag makes a sampler2D a texture and sampler in one, which is the form ReadSamplers
    // looks for.
    const auto messages = static_cast<EShMessages>(EShMsgReadHlsl | EShMsgHlslDX9Compatible | EShMsgSpvRules);
    if (!shader.parse(GetDefaultResources(), kHlslVersion, false, messages)) {
        log = shader.getInfoLog();
        return std::nullopt;
    }
    // Declared after the shader and so destroyed before it, as glslang asks, since the program
    // keeps a pointer to the shader.
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(messages)) {
        log = program.getInfoLog();
        return std::nullopt;
    }
    std::vector<uint32_t> spirv;
    glslang::SpvOptions options;
    glslang::GlslangToSpv(*program.getIntermediate(language), spirv, &options);
    return spirv;
}

// glslang builds its tables of built-in functions at a stage's first shader and keeps them for
// the process: built here, every copy of the process starts with them.
void WarmGlslang(GlShaderStage stage) {
    static bool warm[2] = {false, false};
    bool& done = warm[stage == GlShaderStage::Vertex ? 0 : 1];
    if (done) return;
    done = true;
    std::string ignored;
    HlslToSpirv("float4 Warm() : COLOR0 { return float4(0, 0, 0, 0); }", "Warm", stage, ignored);
}

// glslang's HLSL reader dereferences null on some damaged shaders, and a damaged one can keep it
// busy for ever, so it reads each one in a copy of the process with a time limit; the copy's
// answer is a flag byte, then the SPIR-V words or the log.
std::optional<std::vector<uint32_t>> HlslToSpirvIsolated(std::string_view code, const std::string& entry,
                                                         GlShaderStage stage, std::string& log, bool& outOfTime) {
    WarmGlslang(stage);
    const os::IsolatedAnswer answer = os::RunIsolated(
        [&] {
            // The copy's memory is its own, so a log written there reaches the caller only as part
            // of the reply.
            std::string childLog;
            const std::optional<std::vector<uint32_t>> spirv = HlslToSpirv(code, entry, stage, childLog);
            std::string reply(1, spirv ? '1' : '0');
            if (!spirv) return reply.append(childLog);
            // The words go over as raw memory; both ends are the same program on the same machine,
            // so the byte order agrees.
            return reply.append(reinterpret_cast<const char*>(spirv->data()), spirv->size() * sizeof(uint32_t));
        },
        kCompileTimeLimit);
    // The one place where outOfTime is set. It is kept apart from the other failures because the
    // caller stops translating for the rest of the load.
    if (answer.end == os::IsolatedEnd::OutOfTime) {
        outOfTime = true;
        log = "the shader compiler was stopped after " + std::to_string(kCompileTimeLimit.count()) +
              " seconds on this shader\n";
        return std::nullopt;
    }
    const std::string& bytes = answer.bytes;
    // The copy ended without an answer, so there is no log from glslang to pass on.
    if (answer.end != os::IsolatedEnd::Answered || bytes.empty()) {
        log = "the shader compiler stopped on this shader\n";
        return std::nullopt;
    }
    if (bytes[0] != '1') {
        log = bytes.substr(1);
        return std::nullopt;
    }
    // The words start one byte in, where a uint32_t may not be aligned, hence the copy. A reply of
    // 2001 bytes holds 500 words.
    std::vector<uint32_t> spirv((bytes.size() - 1) / sizeof(uint32_t));
    std::memcpy(spirv.data(), bytes.data() + 1, spirv.size() * sizeof(uint32_t));
    return spirv;
}

// Owns a SPIRV-Cross context. The compiler, the resource lists and the strings they hand out
// belong to that context and end with it, so whatever is to last longer has to be copied. Not
// copyable, since two owners would destroy one context twice.
class Cross {
public:
    Cross() { spvc_context_create(&m_context); }
    ~Cross() { spvc_context_destroy(m_context); }
    Cross(const Cross&) = delete;
    Cross& operator=(const Cross&) = delete;

    // The other methods that use the compiler or the resources need this to have returned true.
    // The parsed form is handed over to the compiler, so it is not freed here.
    bool Load(const std::vector<uint32_t>& spirv) {
        spvc_parsed_ir ir = nullptr;
        if (spvc_context_parse_spirv(m_context, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS) return false;
        if (spvc_context_create_compiler(m_context, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                         &m_compiler) != SPVC_SUCCESS) {
            return false;
        }
        spvc_compiler_options options = nullptr;
        spvc_compiler_create_compiler_options(m_compiler, &options);
        spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, kGlslVersion);
        spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
        // With this on, SPIRV-Cross could write binding layouts through an extension, which a
        // plain 3.30 driver need not have.
        spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
        spvc_compiler_install_compiler_options(m_compiler, options);
        return spvc_compiler_create_shader_resources(m_compiler, &m_resources) == SPVC_SUCCESS;
    }

    std::span<const spvc_reflected_resource> Resources(spvc_resource_type type) const {
        const spvc_reflected_resource* list = nullptr;
        size_t count = 0;
        spvc_resources_get_resource_list_for_type(m_resources, type, &list, &count);
        return {list, count};
    }

    // The semantic as the HLSL spelled it, carried through SPIR-V by the HLSL functionality that
    // HlslToSpirv turns on; empty when the variable has none.
    std::string Semantic(SpvId id) const {
        const char* semantic = spvc_compiler_get_decoration_string(m_compiler, id, SpvDecorationHlslSemanticGOOGLE);
        return semantic ? semantic : "";
    }

    spvc_compiler Compiler() const { return m_compiler; }
    std::string Error() const { return spvc_context_get_last_error_string(m_context); }

private:
    spvc_context m_context = nullptr;
    spvc_compiler m_compiler = nullptr;
    spvc_resources m_resources = nullptr;
};

// A signed vector of three is "ivec3" and a single value "int". A base type other than the two
// integer ones is written as a float type.
std::string GlslType(spvc_type type) {
    const unsigned size = spvc_type_get_vector_size(type);
    const spvc_basetype base = spvc_type_get_basetype(type);
    const std::string prefix = base == SPVC_BASETYPE_INT32 ? "i" : base == SPVC_BASETYPE_UINT32 ? "u" : "";
    if (size <= 1) return base == SPVC_BASETYPE_INT32 ? "int" : base == SPVC_BASETYPE_UINT32 ? "uint" : "float";
    return prefix + "vec" + std::to_string(size);
}

// Gives each vertex input the location of its semantic's attribute slot, so the same vertex layout
// serves different shaders. kGlAttributeCount as a slot means that the semantic has none, and the
// stage fails.
bool BindVertexInputs(Cross& cross, std::string& log) {
    for (const spvc_reflected_resource& input : cross.Resources(SPVC_RESOURCE_TYPE_STAGE_INPUT)) {
        const std::string semantic = cross.Semantic(input.id);
        const GlAttributeSlot slot = GlSlotOfSemantic(semantic);
        if (slot == kGlAttributeCount) {
            log = "vertex input '" + std::string(input.name) + "' has no vertex semantic (" + semantic + ")\n";
            return false;
        }
        spvc_compiler_set_decoration(cross.Compiler(), input.id, SpvDecorationLocation, slot);
    }
    return true;
}

// The vertex stage's outputs; true when its position is an output variable rather than
// gl_Position itself.
bool NameVertexOutputs(Cross& cross) {
    bool positionVariable = false;
    for (const spvc_reflected_resource& output : cross.Resources(SPVC_RESOURCE_TYPE_STAGE_OUTPUT)) {
        const std::string semantic = cross.Semantic(output.id);
        // Varyings meet by name, not location: a vertex stage's "TEXCOORD" and a pixel stage's
        // "TEXCOORD0" both become zovk_vTEXCOORD0.
        spvc_compiler_unset_decoration(cross.Compiler(), output.id, SpvDecorationLocation);
        if (IsPosition(semantic)) {
            spvc_compiler_set_name(cross.Compiler(), output.id, kClipPositionName);
            positionVariable = true;
        } else {
            spvc_compiler_set_name(cross.Compiler(), output.id, GlVaryingName(semantic).c_str());
        }
    }
    return positionVariable;
}

// The target of a "COLOR<n>" output; nothing for a number past the targets.
std::optional<unsigned> ColourTarget(std::string_view semantic) {
    const std::string_view digits = semantic.substr(5);
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return std::nullopt;
    }
    const unsigned target = static_cast<unsigned>(std::stoi(std::string(digits)));
    if (target >= kColourTargets) return std::nullopt;
    return target;
}

// Inputs get the names that NameVertexOutputs gives for the same semantics and are listed in
// out.inputs with their GLSL types. Colour outputs keep a location, the number of their render
// target; outputs of other semantics are left as they are.
bool NamePixelStage(Cross& cross, GlTranslatedStage& out, std::string& log) {
    for (const spvc_reflected_resource& input : cross.Resources(SPVC_RESOURCE_TYPE_STAGE_INPUT)) {
        const std::string semantic = NormalSemantic(cross.Semantic(input.id));
        const std::string name = GlVaryingName(semantic);
        spvc_compiler_unset_decoration(cross.Compiler(), input.id, SpvDecorationLocation);
        spvc_compiler_set_name(cross.Compiler(), input.id, name.c_str());
        out.inputs.push_back(
            GlStageInput{semantic, name, GlslType(spvc_compiler_get_type_handle(cross.Compiler(), input.type_id))});
    }
    for (const spvc_reflected_resource& output : cross.Resources(SPVC_RESOURCE_TYPE_STAGE_OUTPUT)) {
        const std::string semantic = NormalSemantic(cross.Semantic(output.id));
        if (semantic.rfind("COLOR", 0) != 0) continue;
        const std::optional<unsigned> target = ColourTarget(semantic);
        if (!target) {
            log = "the pixel stage writes " + semantic + ", past the " + std::to_string(kColourTargets) +
                  " render targets\n";
            return false;
        }
        spvc_compiler_set_decoration(cross.Compiler(), output.id, SpvDecorationLocation, *target);
    }
    return true;
}

GlValueKind KindOf(spvc_basetype base) {
    if (base == SPVC_BASETYPE_INT32) return GlValueKind::Int;
    // SPIR-V allows no bool in a uniform block, so glslang stores one as an unsigned integer. A
    // parameter declared as unsigned is therefore taken for a Bool too.
    if (base == SPVC_BASETYPE_BOOLEAN || base == SPVC_BASETYPE_UINT32) return GlValueKind::Bool;
    return GlValueKind::Float;
}

// Flattens the block into values with full paths and byte offsets from the block's start. Members
// walks a structure, Member splits an array into elements, and Leaf records a value or goes back
// into Members for a nested structure. With lights at 16, a stride of 32 and color at 16 within
// the structure, "lights[1].color" lands at 16 + 32 + 16 = 64.
class BlockReader {
public:
    BlockReader(spvc_compiler compiler, GlUniformBlock& block) : m_compiler(compiler), m_block(block) {}

    // The members of a structure, at base bytes into the block.
    void Members(spvc_type structure, uint32_t base, const std::string& prefix) {
        const unsigned count = spvc_type_get_num_member_types(structure);
        for (unsigned i = 0; i < count; ++i) {
            unsigned offset = 0;
            spvc_compiler_type_struct_member_offset(m_compiler, structure, i, &offset);
            const char* name = spvc_compiler_get_member_name(m_compiler, spvc_type_get_base_type_id(structure), i);
            Member(structure, i, base + offset, prefix + name);
        }
    }

private:
    void Member(spvc_type structure, unsigned index, uint32_t offset, const std::string& path) {
        const spvc_type type = spvc_compiler_get_type_handle(m_compiler, spvc_type_get_member_type(structure, index));
        const unsigned dimensions = spvc_type_get_num_array_dimensions(type);
        // Arrays of more than one dimension, and those whose length is not a literal, get no entry
        // in values.
        if (dimensions > 1) return;
        if (dimensions == 1 && spvc_type_array_dimension_is_literal(type, 0)) {
            unsigned stride = 0;
            spvc_compiler_type_struct_member_array_stride(m_compiler, structure, index, &stride);
            const unsigned length = spvc_type_get_array_dimension(type, 0);
            for (unsigned element = 0; element < length; ++element) {
                Leaf(structure, index, type, offset + element * stride, path + "[" + std::to_string(element) + "]");
            }
            return;
        }
        if (dimensions == 0) Leaf(structure, index, type, offset, path);
    }

    void Leaf(spvc_type structure, unsigned index, spvc_type type, uint32_t offset, const std::string& path) {
        const spvc_basetype base = spvc_type_get_basetype(type);
        if (base == SPVC_BASETYPE_STRUCT) {
            Members(type, offset, path + ".");
            return;
        }
        GlBlockValue value;
        value.parameter = path;
        value.kind = KindOf(base);
        value.offset = offset;
        // A vector has one column, so a float3 is 1 column and 3 rows. The stride and the row
        // order are asked for only when there is more than one column, and otherwise keep their
        // defaults.
        value.columns = spvc_type_get_columns(type);
        value.rows = spvc_type_get_vector_size(type);
        if (value.columns > 1) {
            spvc_compiler_type_struct_member_matrix_stride(m_compiler, structure, index, &value.matrixStride);
            value.rowMajor =
                spvc_compiler_has_member_decoration(m_compiler, spvc_type_get_base_type_id(structure), index,
                                                    SpvDecorationRowMajor) == SPVC_TRUE;
        }
        m_block.values.push_back(std::move(value));
    }

    spvc_compiler m_compiler;
    GlUniformBlock& m_block;
};

// Reads the first uniform buffer and returns; without one, the block keeps an empty name and no
// values.
void ReadBlock(Cross& cross, GlShaderStage stage, GlTranslatedStage& out) {
    for (const spvc_reflected_resource& buffer : cross.Resources(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
        const spvc_compiler compiler = cross.Compiler();
        out.block.name = stage == GlShaderStage::Vertex ? kGlVertexBlockName : kGlPixelBlockName;
        // In GLSL a block is known by the name of its type, so the type is renamed and not the
        // variable. The two stages use different names because blocks of one name in a linked
        // program have to match.
        spvc_compiler_set_name(compiler, buffer.base_type_id, out.block.name.c_str());
        spvc_compiler_unset_decoration(compiler, buffer.id, SpvDecorationBinding);
        const spvc_type type = spvc_compiler_get_type_handle(compiler, buffer.base_type_id);
        size_t size = 0;
        spvc_compiler_get_declared_struct_size(compiler, type, &size);
        out.block.size = static_cast<uint32_t>(size);
        BlockReader(compiler, out.block).Members(type, 0, "");
        return;
    }
}

void ReadSamplers(Cross& cross, GlTranslatedStage& out) {
    for (const spvc_reflected_resource& sampler : cross.Resources(SPVC_RESOURCE_TYPE_SAMPLED_IMAGE)) {
        // Without a binding the sampler is found by its name, which is why the name is recorded.
        spvc_compiler_unset_decoration(cross.Compiler(), sampler.id, SpvDecorationBinding);
        out.samplers.emplace_back(sampler.name);
    }
}

// Code put at the end of main, which SPIRV-Cross writes last.
bool AppendToMain(std::string& glsl, const std::string& code) {
    const size_t close = glsl.rfind('}');
    if (close == std::string::npos || glsl.find("void main()") == std::string::npos) return false;
    glsl.insert(close, code);
    return true;
}

// 1 to 7 choose a comparison of the alpha with the reference, and other numbers pass. 0 does not
// get here: the line that FinishPixelStage adds skips the test for it. With 5 and a reference of
// 0.5, an alpha of exactly 0.5 does not pass.
const char* const kAlphaTestFunctions = R"(
uniform int zovk_AlphaFunc;
uniform float zovk_AlphaRef;
bool zovk_AlphaPasses(float a) {
    float r = zovk_AlphaRef;
    if (zovk_AlphaFunc == 1) return false;
    if (zovk_AlphaFunc == 2) return a < r;
    if (zovk_AlphaFunc == 3) return a == r;
    if (zovk_AlphaFunc == 4) return a <= r;
    if (zovk_AlphaFunc == 5) return a > r;
    if (zovk_AlphaFunc == 6) return a != r;
    if (zovk_AlphaFunc == 7) return a >= r;
    return true;
}
)";

// After the #version line and the extensions that must follow it.
void InsertDeclarations(std::string& glsl, const std::string& declarations) {
    // The first blank line ends the header. In "#version 330\n\n" it is found at 12 and the text
    // goes in at 13, at the start of the blank line. Without a blank line the text goes at the
    // end.
    const size_t at = glsl.find("\n\n");
    glsl.insert(at == std::string::npos ? glsl.size() : at + 1, declarations);
}

// Makes the stage end by converting its position from the game's clip space to OpenGL's. The
// position is either gl_Position, which is read back and overwritten, or the variable that
// NameVertexOutputs renamed.
bool FinishVertexStage(std::string& glsl, bool positionVariable, std::string& log) {
    const std::string position = positionVariable ? kClipPositionName : "gl_Position";
    if (positionVariable) {
        const std::string declared = std::string("out vec4 ") + kClipPositionName + ";";
        const size_t at = glsl.find(declared);
        if (at == std::string::npos) {
            log = "the vertex stage's position is not a float4\n";
            return false;
        }
        // Removes "out " and so turns the output into an ordinary global: main still writes it,
        // and the added last line reads it.
        glsl.erase(at, 4);
    }
    InsertDeclarations(glsl, kGlClipSpaceFunctions);
    return AppendToMain(glsl, "    gl_Position = zovk_FromClip(" + position + ");\n");
}

// Adds the alpha test, which core OpenGL 3.3 no longer has as a fixed function. It works on the
// COLOR0 output, found by the exact text of its declaration, so an output with fewer than four
// values fails here.
bool FinishPixelStage(std::string& glsl, std::string& log) {
    const std::string output = "layout(location = 0) out vec4 ";
    const size_t at = glsl.find(output);
    if (at == std::string::npos) {
        log = "the pixel stage writes no COLOR0 of four values\n";
        return false;
    }
    const size_t nameEnd = glsl.find(';', at);
    // The name runs from the end of the matched text to the semicolon: "layout(location = 0) out
    // vec4 color;" gives "color".
    const std::string name = glsl.substr(at + output.size(), nameEnd - at - output.size());
    InsertDeclarations(glsl, kAlphaTestFunctions);
    // At the end of main, so that the test sees the final alpha.
    return AppendToMain(glsl, "    if (zovk_AlphaFunc != 0 && !zovk_AlphaPasses(" + name + ".a)) discard;\n");
}

}  // namespace

// zovk_FromPixels takes positions already in pixels, with 1/w in p.w: for p.w = 0.5, w is 2, and
// x, y and z are multiplied by it so that the later division cancels out. With a 640 by 480
// viewport at 0, 0 and no shift, pixel 320, 240 lands at 0, 0. zovk_FromClip maps depth 0 to -w
// and depth w to w. Its shift is multiplied by w for the same reason, and is added after y is
// negated.
const char* const kGlClipSpaceFunctions = R"(
uniform vec4 zovk_Viewport;
uniform float zovk_PixelShift;
// Targets are drawn upside down, so that their first row is the top one as the game reads it.
vec4 zovk_FromPixels(vec4 p) {
    float w = p.w > 0.0 ? 1.0 / p.w : 1.0;
    vec2 ndc = (p.xy + vec2(zovk_PixelShift) - zovk_Viewport.xy) / zovk_Viewport.zw * 2.0 - 1.0;
    return vec4(ndc * w, (p.z * 2.0 - 1.0) * w, w);
}
// Depth runs from 0 to w in the game's clip space.
vec4 zovk_FromClip(vec4 c) {
    vec2 shift = vec2(2.0 * zovk_PixelShift) / zovk_Viewport.zw;
    return vec4(c.x + shift.x * c.w, -c.y + shift.y * c.w, 2.0 * c.z - c.w, c.w);
}
)";

// "Color" gives "zovk_vCOLOR0". Empty for a position, a depth or a missing semantic, which are not
// passed between stages under a varying name.
std::string GlVaryingName(std::string_view semantic) {
    const std::string normal = NormalSemantic(semantic);
    if (normal == "POSITION" || normal == "DEPTH" || normal.empty()) return {};
    return "zovk_v" + normal;
}

namespace {

// The order matters: names and decorations have to be set before spvc_compiler_compile, which
// writes them into the GLSL, and the finishing steps edit the text that it returns.
bool Translate(std::string_view code, const std::string& entry, GlShaderStage stage, GlTranslatedStage& out,
               std::string& log, bool& outOfTime) {
    const std::optional<std::vector<uint32_t>> spirv = HlslToSpirvIsolated(code, entry, stage, log, outOfTime);
    if (!spirv) return false;
    Cross cross;
    if (!cross.Load(*spirv)) {
        log = cross.Error() + "\n";
        return false;
    }
    bool positionVariable = false;
    if (stage == GlShaderStage::Vertex) {
        if (!BindVertexInputs(cross, log)) return false;
        positionVariable = NameVertexOutputs(cross);
    } else if (!NamePixelStage(cross, out, log)) {
        return false;
    }
    ReadBlock(cross, stage, out);
    ReadSamplers(cross, out);
    const char* glsl = nullptr;
    if (spvc_compiler_compile(cross.Compiler(), &glsl) != SPVC_SUCCESS) {
        log = cross.Error() + "\n";
        return false;
    }
    // Copied here because the text belongs to cross, which ends with this function.
    out.glsl = glsl;
    if (stage == GlShaderStage::Vertex) return FinishVertexStage(out.glsl, positionVariable, log);
    return FinishPixelStage(out.glsl, log);
}

}  // namespace

// The entry point for callers. out is complete when the result is Done and empty otherwise, and
// log is written only for a stage that did not translate.
GlTranslation TranslateHlsl(std::string_view code, const std::string& entry, GlShaderStage stage,
                            GlTranslatedStage& out, std::string& log) {
    out = GlTranslatedStage{};
    // Whatever the libraries or this code throw at some shader, the pass is left to the built-in
    // program and the game goes on.
    if (const std::optional<std::string> type = FindOneWideType(code)) {
        log = "the shader names the one-wide type " + *type + ", which the translation cannot take\n";
        return GlTranslation::Failed;
    }
    bool outOfTime = false;
    try {
        if (Translate(code, entry, stage, out, log, outOfTime)) return GlTranslation::Done;
    } catch (const std::exception& error) {
        log = std::string("the translation failed: ") + error.what() + "\n";
    }
    // Translate fills the inputs, block and samplers before its last steps can fail, so what it
    // left is cleared here.
    out = GlTranslatedStage{};
    return outOfTime ? GlTranslation::OutOfTime : GlTranslation::Failed;
}

}  // namespace gfx
