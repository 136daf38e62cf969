/*
 * Draws small meshes and a screen quad with effects given as text, then reads pixels back and
 * compares them with colours worked out by hand. A test sets the effect's parameters, draws over a
 * clear colour and calls ReadTarget, so a probe shows either the drawn shape or the clear colour
 * behind it. The cases cover a model with its own matrix, failed compiles and links, the render
 * states of a pass and two-bone skinning. Probe positions are worked out for the fixture's 64 by
 * 48 target and move if that size changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/gl/gl_shader_compiler.h"
#include "tests/platform/gfx/gfx_log_capture.h"
#include "tests/platform/gfx/gl/gl_effect_shader_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

// Opaque blue. PixelNear leaves alpha out of its comparison, so only the colour tells an untouched
// pixel from a drawn one.
constexpr uint32_t kClear = 0xFF0000FF;

// A colour formula of the effect's own: half the tint plus a quarter of the normal.
constexpr const char* kModelEffect = R"(
MATRIX matWorldViewProj;
float4 g_vTint = {1, 1, 1, 1};
struct VsOut { float4 position : POSITION; float3 normal : TEXCOORD0; };
VsOut ModelVS(float4 position : POSITION, float3 normal : NORMAL) {
    VsOut o;
    o.position = mul(position, matWorldViewProj);
    o.normal = normal;
    return o;
}
float4 ModelPS(float3 normal : TEXCOORD0) : COLOR0 { return float4(g_vTint.rgb * 0.5 + normal * 0.25, 1); }
technique Custom {
    pass P0 {
        VertexShader = compile vs_2_0 ModelVS();
        PixelShader = compile ps_2_0 ModelPS();
        CullMode = None;
    }
}
)";

std::string WithMatrixType(const std::string& type, std::string text = kModelEffect) {
    // The search is case-sensitive and takes the first match, the placeholder type of the
    // declaration. The text was taken by value, so the shared source is unchanged. A text without
    // the placeholder makes replace throw, since find then gives npos.
    return text.replace(text.find("MATRIX"), 6, type);
}

// The layout has to match the vertex format set in DrawSquare: position first, then the normal at
// byte 12, 24 bytes in all.
struct ModelVertex {
    float x, y, z;
    float nx, ny, nz;
};

class GlModelEffects : public zovk::test::GlEffectShaderTest {
protected:
    // A square of half the screen's height about the centre, moved right by a quarter of the
    // screen through the effect's matrix.
    void DrawSquare(gfx::Effect& effect) {
        const ModelVertex square[] = {{-0.5f, -0.5f, 0.5f, 0, 0, 1}, {-0.5f, 0.5f, 0.5f, 0, 0, 1},
                                      {0.5f, -0.5f, 0.5f, 0, 0, 1},  {0.5f, 0.5f, 0.5f, 0, 0, 1}};
        // Scaling comes first, then the move; the other way round the move would be halved too.
        // The corners go from 0.5 to 0.25, then x shifts by 0.5, giving x 0.25 to 0.75 and y -0.25
        // to 0.25. On 64 by 48 pixels that is columns 40 to 55 and rows 18 to 29.
        effect.SetMatrix("matWorldViewProj",
                         gfx::MatrixMultiply(gfx::MatrixScaling(0.5f, 0.5f, 1.0f), gfx::MatrixTranslation(0.5f, 0, 0)));
        DrawStrip(effect, [&] { return device->SetFVF(gfx::kFvfXyz | gfx::kFvfNormal); }, square, kClear);
    }
};

TEST_F(GlModelEffects, AModelDrawsWithItsEffectsOwnFormulaWhereItsMatrixPutsIt) {
    if (!device) return;
    // The storage order named in the source must not change the picture: a matrix passed
    // transposed would put the square elsewhere.
    for (const char* matrix : {"float4x4", "row_major float4x4", "column_major float4x4"}) {
        SCOPED_TRACE(matrix);
        std::unique_ptr<gfx::Effect> effect = FromText(WithMatrixType(matrix));
        ASSERT_NE(effect, nullptr);
        effect->SetVector("g_vTint", {1.0f, 0.5f, 0.0f, 1.0f});
        DrawSquare(*effect);
        const Picture shown = ReadTarget(*device);
        // Red is 1.0 * 0.5 = 0x80, green 0.5 * 0.5 = 0x40, and blue gets nothing from the tint but
        // 1 * 0.25 = 0x40 from the normal. The next two probes lie one pixel inside opposite
        // corners of the square.
        EXPECT_TRUE(PixelNear(shown, 48, 24, 0xFF804040, 2)) << "half the tint and a quarter of the normal";
        EXPECT_TRUE(PixelNear(shown, 41, 19, 0xFF804040, 2));
        EXPECT_TRUE(PixelNear(shown, 55, 29, 0xFF804040, 2));
        EXPECT_TRUE(PixelNear(shown, 32, 24, kClear, 0)) << "moved away from the centre";
        EXPECT_TRUE(PixelNear(shown, 48, 10, kClear, 0));
    }
}

TEST_F(GlModelEffects, AnEffectThatDoesNotCompileSaysWhyAndDrawsWithTheBuiltInProgram) {
    if (!device) return;
    std::string text = WithMatrixType("float4x4");
    // Only the pixel shader is broken; the matrix declaration stays valid, which lets the built-in
    // program still place the square.
    text.replace(text.find("normal * 0.25"), 13, "undeclaredThing");
    std::string messages;
    std::unique_ptr<gfx::Effect> effect = FromText(text, &messages);
    ASSERT_NE(effect, nullptr) << "a bad effect never stops a game";
    EXPECT_NE(messages.find("test.fx: technique 'Custom', pass 0"), std::string::npos) << messages;
    EXPECT_NE(messages.find("'undeclaredThing' : unknown variable"), std::string::npos) << messages;
    DrawSquare(*effect);
    const Picture shown = ReadTarget(*device);
    EXPECT_TRUE(PixelNear(shown, 48, 24, 0xFFFFFFFF, 1)) << "unlit and white, in the same place";
    EXPECT_TRUE(PixelNear(shown, 32, 24, kClear, 0));
}

// Stages that each compile but clash over a uniform's type, so that only the link fails: the
// first draw says so once with the effect file, technique and pass and the driver's words, and
// every draw is the built-in program's.
TEST_F(GlModelEffects, AnEffectWhoseStagesDoNotLinkIsNamedOnceAndDrawsWithTheBuiltInProgram) {
    if (!device) return;
    const zovk::test::GfxLogCapture log;
    // The GLSL is written by hand, so both stages get past compiling and the clash shows only at
    // the link: zovk_Clash is a float in one stage and a vec2 in the other. The effect text
    // supplies the technique name and the matrix.
    auto pass = std::make_shared<gfx::GlPassShaders>();
    pass->hasVertexStage = true;
    pass->vertex.glsl = "#version 330\nlayout(location = 0) in vec4 p;\nuniform float zovk_Clash;\n"
                        "void main() { gl_Position = p * zovk_Clash; }\n";
    pass->pixel.glsl = "#version 330\nuniform vec2 zovk_Clash;\nout vec4 c;\n"
                       "void main() { c = vec4(zovk_Clash, 0.0, 1.0); }\n";
    auto shaders = std::make_shared<gfx::GlEffectShaders>();
    shaders->sourceName = "clashing.fx";
    shaders->passes = {{pass}};
    gfx::Effect effect(device.get(), gfx::ReadEffectText(WithMatrixType("float4x4")), shaders);
    for (int draw = 0; draw < 2; ++draw) {
        DrawSquare(effect);
        const Picture shown = ReadTarget(*device);
        EXPECT_TRUE(PixelNear(shown, 48, 24, 0xFFFFFFFF, 1)) << "unlit and white, in the same place";
        EXPECT_TRUE(PixelNear(shown, 32, 24, kClear, 0));
    }
    // Two draws but one message: the failure must be remembered after the first draw, not reported
    // for each. Being fatal, this check also guards the indexing below.
    ASSERT_EQ(log.Messages().size(), 1u);
    const std::string said = "Video: clashing.fx: technique 'Custom', pass 0 does not link and is drawn by the "
                             "built-in program:\n";
    EXPECT_EQ(log.Messages()[0].rfind(said, 0), 0u) << log.Messages()[0];
    EXPECT_NE(log.Messages()[0].find("zovk_Clash"), std::string::npos) << "the driver's words: " << log.Messages()[0];
}

// A constant colour with half alpha over the screen quad, under the states of the pass.
constexpr const char* kStatesEffect = R"(
float4 HalfRedPS() : COLOR0 { return float4(1, 0, 0, 0.5); }
technique T { pass P0 { PixelShader = compile ps_2_0 HalfRedPS(); STATES } }
)";

struct PassStates {
    const char* states;
    uint32_t expected;
};

TEST_F(GlModelEffects, EachPassRenderStateChangesThePictureAndIsPutBackAfterThePass) {
    if (!device) return;
    // The source is red with alpha 0.5 and the target blue. SrcAlpha with InvSrcAlpha gives half
    // of each, 0x800080; Zero with SrcColor multiplies blue by red, giving black; RevSubtract
    // takes red from blue, and red clamps at 0. In the alpha tests 0.5 is about 0x80, so it fails
    // Greater against 0x90 and passes against 0x40. Wireframe leaves the probed pixel blue because
    // it lies off the quad's edges and diagonal.
    const PassStates cases[] = {
        {"", 0xFFFF0000},
        {"AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;", 0xFF800080},
        {"AlphaBlendEnable = true; SrcBlend = One; DestBlend = One;", 0xFFFF00FF},
        {"AlphaBlendEnable = true; SrcBlend = Zero; DestBlend = SrcColor;", 0xFF000000},
        {"AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; BlendOp = RevSubtract;", 0xFF0000FF},
        {"AlphaTestEnable = true; AlphaRef = 0x90; AlphaFunc = Greater;", kClear},
        {"AlphaTestEnable = true; AlphaRef = 0x40; AlphaFunc = Greater;", 0xFFFF0000},
        {"AlphaTestEnable = true; AlphaRef = 0x40; AlphaFunc = Less;", kClear},
        {"CullMode = CW;", kClear},
        {"CullMode = CCW;", 0xFFFF0000},
        {"FillMode = Wireframe;", kClear},
    };
    for (const PassStates& pass : cases) {
        SCOPED_TRACE(pass.states);
        std::string text = kStatesEffect;
        text.replace(text.find("STATES"), 6, pass.states);
        std::unique_ptr<gfx::Effect> effect = FromText(text);
        ASSERT_NE(effect, nullptr);
        DrawScreenQuad(*effect, kClear);
        EXPECT_TRUE(PixelNear(ReadTarget(*device), 10, 30, pass.expected, 2));
        // Read after the draw has ended: a state left over from the pass would leak into whatever
        // is drawn next.
        for (gfx::RenderState state : {gfx::RenderState::AlphaBlendEnable, gfx::RenderState::AlphaTestEnable,
                                       gfx::RenderState::CullMode, gfx::RenderState::FillMode}) {
            uint32_t value = 0;
            device->GetRenderState(state, &value);
            EXPECT_EQ(value, gfx::DefaultRenderStateValue(state)) << "put back: " << static_cast<uint32_t>(state);
        }
    }
}

constexpr const char* kSkinnedEffect = R"(
float4x4 matBones[2];
float4 SkinVS(float4 position : POSITION, float4 weights : BLENDWEIGHT, float4 indices : BLENDINDICES,
              out float4 colour : COLOR0) : POSITION {
    float4 first = mul(position, matBones[(int)indices.x]);
    float4 second = mul(position, matBones[(int)indices.y]);
    colour = float4(0, 1, 0, 1);
    return first * weights.x + second * (1 - weights.x);
}
float4 SkinPS(float4 colour : COLOR0) : COLOR0 { return colour; }
technique Skinned {
    pass P0 { VertexShader = compile vs_2_0 SkinVS(); PixelShader = compile ps_2_0 SkinPS(); CullMode = None; }
}
)";

// The offsets in kSkinnedDeclaration follow this layout: weight at byte 12, indices at byte 16.
// One weight is enough, as the shader gives the second bone 1 minus it.
struct SkinnedVertex {
    float x, y, z;
    float weight;
    uint8_t indices[4];
};

const gfx::VertexDeclaration kSkinnedDeclaration = {
    {0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
    {0, 12, gfx::DeclType::Float1, 0, gfx::DeclUsage::BlendWeight, 0},
    {0, 16, gfx::DeclType::UByte4, 0, gfx::DeclUsage::BlendIndices, 0},
};

TEST_F(GlModelEffects, TheSkinnedMeshEffectBlendsTwoBonesOnTheGraphicsCard) {
    if (!device) return;
    std::unique_ptr<gfx::Effect> effect = FromText(kSkinnedEffect);
    ASSERT_NE(effect, nullptr);
    // The first bone keeps the square at the centre, the second moves it a whole screen
    // width right; halfway between, it lands half a screen right.
    const gfx::Matrix scaled = gfx::MatrixScaling(0.25f, 0.25f, 1.0f);
    // The first bone alone covers columns 24 to 39, and the second, shifted by 1.0 in clip space,
    // starts at column 56. Equal weights average the two, so the square is centred at x = 0.5 and
    // covers columns 40 to 55. The probes at 48, 32 and 60 tell the three outcomes apart.
    const gfx::Matrix bones[] = {scaled, gfx::MatrixMultiply(scaled, gfx::MatrixTranslation(1.0f, 0, 0))};
    ASSERT_EQ(effect->SetMatrixArray("matBones", bones), os::S_OK);
    const SkinnedVertex square[] = {{-1, -1, 0.5f, 0.5f, {0, 1, 0, 0}}, {-1, 1, 0.5f, 0.5f, {0, 1, 0, 0}},
                                    {1, -1, 0.5f, 0.5f, {0, 1, 0, 0}},  {1, 1, 0.5f, 0.5f, {0, 1, 0, 0}}};
    DrawStrip(*effect, [&] { return device->SetVertexDeclaration(kSkinnedDeclaration); }, square, kClear);
    const Picture shown = ReadTarget(*device);
    EXPECT_TRUE(PixelNear(shown, 48, 24, 0xFF00FF00, 1)) << "half a screen right";
    EXPECT_TRUE(PixelNear(shown, 32, 24, kClear, 0)) << "not where the first bone alone puts it";
    EXPECT_TRUE(PixelNear(shown, 60, 24, kClear, 0)) << "nor the second";
}

}  // namespace
