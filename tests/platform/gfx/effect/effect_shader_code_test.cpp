/*
 * Checks how effect text is split into plain shader code and the data the effect framework keeps
 * for itself. One sample effect is read afresh in each test, and the parts of the resulting
 * contents are examined: the blanked shader code, the shader calls and render states of a pass,
 * the sampler states and the functions with their parameters. The states stay as text in the
 * contents until PassRenderStates and ReadSamplerSettings turn them into device values.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/effect/effect_contents.h"
#include "platform/gfx/effect/effect_states.h"

namespace {

constexpr const char* kEffect = R"(texture g_txSrc < string UIName = "Source"; >;
string g_sName = "x";
float4 g_vTint < float UIMin = 0; > = {1, 0, 0, 1};
sampler2D g_samSrc = sampler_state {
    Texture = <g_txSrc>;
    AddressU = Clamp;
    AddressV = Mirror;
    MinFilter = Linear;
    MagFilter = Point;
    MipFilter = None;
};
float4 TintPS(float2 uv : TEXCOORD0, uniform float4 scale, uniform bool on) : COLOR0 {
    return tex2D(g_samSrc, uv) * g_vTint;
}
float4 MainVS(in float4 p : POSITION, out float2 t : TEXCOORD0) : POSITION { t = p.xy; return p; }
technique T < int n = 1; > {
    pass P0 {
        VertexShader = compile vs_2_0 MainVS();
        PixelShader = compile ps_3_0 TintPS(float4(1, 2, 3, 4), true);
        AlphaBlendEnable = TRUE;
        SrcBlend = SrcAlpha;
        AlphaRef = 0x80;
        CullMode = (None);
        Unknown[2] = 3 + 4;
    }
}
)";

// Framework syntax is overwritten in place rather than cut out, so a position in the shader code
// is the same position in the effect text. Within one declaration only part may go: g_vTint loses
// its annotation but keeps its initial value.
TEST(EffectShaderCode, TheFrameworksOwnSyntaxIsBlankedWhereItWas) {
    const gfx::EffectContents contents = gfx::ReadEffectText(kEffect);
    const std::string& code = contents.shaderCode;
    ASSERT_EQ(code.size(), std::string(kEffect).size()) << "lines and columns stay";
    for (const char* gone : {"texture", "string", "UIName", "UIMin", "sampler_state", "AddressU", "technique",
                             "compile", "AlphaBlendEnable"}) {
        EXPECT_EQ(code.find(gone), std::string::npos) << gone;
    }
    for (const char* kept : {"float4 g_vTint", "= {1, 0, 0, 1};", "sampler2D g_samSrc", "float4 TintPS(",
                             "return tex2D(g_samSrc, uv) * g_vTint;", "float4 MainVS("}) {
        EXPECT_NE(code.find(kept), std::string::npos) << kept;
    }
    // Counting the source up to code.size() relies on the sizes having been asserted equal above.
    // Equal counts mean that line breaks inside blanked parts survive as well.
    EXPECT_EQ(std::count(code.begin(), code.end(), '\n'), std::count(kEffect, kEffect + code.size(), '\n'));
}

TEST(EffectShaderCode, PassesGiveTheirShaderCallsAndStates) {
    const gfx::EffectContents contents = gfx::ReadEffectText(kEffect);
    const gfx::EffectPass& pass = contents.techniques.at(0).passes.at(0);
    EXPECT_EQ(pass.vertexShader.profile, "vs_2_0");
    EXPECT_EQ(pass.vertexShader.function, "MainVS");
    EXPECT_TRUE(pass.vertexShader.arguments.empty());
    EXPECT_EQ(pass.pixelShader.profile, "ps_3_0");
    EXPECT_EQ(pass.pixelShader.function, "TintPS");
    // Arguments are split only at commas outside brackets, so the four numbers of float4(1, 2, 3,
    // 4) stay together and the call has two arguments, not five.
    EXPECT_EQ(pass.pixelShader.arguments, (std::vector<std::string>{"float4(1, 2, 3, 4)", "true"}));

    // The pass has five assignments besides its two shaders. Unknown[2] has no matching render
    // state, and the other four come back in the order they were written.
    const std::vector<gfx::PassRenderState> states = gfx::PassRenderStates(pass);
    ASSERT_EQ(states.size(), 4u) << "the unknown state is left out";
    EXPECT_EQ(states[0].state, gfx::RenderState::AlphaBlendEnable);
    EXPECT_EQ(states[0].value, 1u) << "words in any case";
    EXPECT_EQ(states[1].state, gfx::RenderState::SrcBlend);
    EXPECT_EQ(states[1].value, static_cast<uint32_t>(gfx::Blend::SrcAlpha));
    EXPECT_EQ(states[2].state, gfx::RenderState::AlphaRef);
    EXPECT_EQ(states[2].value, 0x80u);
    EXPECT_EQ(states[3].state, gfx::RenderState::CullMode);
    EXPECT_EQ(states[3].value, gfx::kCullNone) << "a word in brackets";
}

TEST(EffectShaderCode, SamplerStatesNameTheirTextureAndModes) {
    const gfx::EffectContents contents = gfx::ReadEffectText(kEffect);
    ASSERT_TRUE(contents.samplerStates.contains("g_samSrc"));
    const gfx::SamplerSettings settings = gfx::ReadSamplerSettings(contents.samplerStates.at("g_samSrc"));
    EXPECT_EQ(settings.texture, "g_txSrc");
    EXPECT_EQ(settings.addressU, gfx::kAddressClamp);
    EXPECT_EQ(settings.addressV, gfx::kAddressMirror);
    // The sampler sets no AddressW, so this shows the value that ReadSamplerSettings starts from.
    EXPECT_EQ(settings.addressW, gfx::kAddressWrap) << "not given";
    EXPECT_EQ(settings.minFilter, gfx::kFilterLinear);
    EXPECT_EQ(settings.magFilter, gfx::kFilterPoint);
    EXPECT_EQ(settings.mipFilter, gfx::kFilterNone);
}

// A parameter's text keeps its qualifiers and semantic, while its name is picked out separately:
// "out float2 t : TEXCOORD0" gives t. TintPS has two uniform parameters, scale and on, matching
// the two arguments of its compile call in P0.
TEST(EffectShaderCode, FunctionsKeepTheirParametersAsWritten) {
    const gfx::EffectContents contents = gfx::ReadEffectText(kEffect);
    const gfx::EffectFunction& tint = contents.functions.at("TintPS");
    EXPECT_EQ(tint.returnType, "float4");
    EXPECT_EQ(tint.returnSemantic, "COLOR0");
    ASSERT_EQ(tint.parameters.size(), 3u);
    EXPECT_EQ(tint.parameters[0].text, "float2 uv : TEXCOORD0");
    EXPECT_EQ(tint.parameters[0].name, "uv");
    EXPECT_FALSE(tint.parameters[0].isUniform);
    EXPECT_EQ(tint.parameters[1].name, "scale");
    EXPECT_TRUE(tint.parameters[1].isUniform);
    EXPECT_TRUE(tint.parameters[2].isUniform);
    const gfx::EffectFunction& vertex = contents.functions.at("MainVS");
    ASSERT_EQ(vertex.parameters.size(), 2u);
    EXPECT_EQ(vertex.parameters[1].text, "out float2 t : TEXCOORD0");
    EXPECT_EQ(vertex.parameters[1].name, "t");
}

}  // namespace
