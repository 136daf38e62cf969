/*
 * Checks how an effect's parameters are matched against the names the renderer fills in. Most
 * tests compile a small effect text with no device, pass it to GetEffectAutoParameterFlags and
 * compare the bit masks it returns for matrices, material and scene values, and lights. The last
 * test covers IsAutomaticEffectParameter, which judges a name by itself, with no effect, and
 * follows different rules on case and on which names count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model_info/auto_parameters.h"
#include "platform/gfx/effect/effect.h"

namespace {

// A compile failure is reported with the compiler's messages, but the effect is still returned, so
// the caller may then hold null.
std::unique_ptr<gfx::Effect> Effect(const std::string& text) {
    std::unique_ptr<gfx::Effect> effect;
    std::string errors;
    EXPECT_EQ(gfx::CreateEffectFromText(nullptr, text, "probe.fx", effect, &errors), os::S_OK) << errors;
    return effect;
}

// The names before the light structure fill two masks: 15 of them, from the matrices to the screen
// size, give 0x7FFF, and the 16 from the material colours to textureShadow give 0xFFFF. The ten
// members of Light give 0x3FF in a light slot.
constexpr const char* kEveryName = R"(
float4x4 matWorldViewProj; float4x4 matWorldView; float4x4 matWorldProj; float4x4 matViewProj;
float4x4 matWorld; float4x4 matView; float4x4 matProj; float4x3 matBoneWorldMatrixArray[26];
float3 vCameraPosition; float3 vCameraDirection; float4 vCameraFocalPosition;
float4x4 matViewToLightProj; float4x4 matInverseView; int iScreenWidth; int iScreenHeight;
float4 colourMaterialDiffuse; float4 colourMaterialSpecular; float4 colourMaterialAmbient; float4 colourAmbient;
float fAmbientIntensity; int CurNumBones; float fFogStart; float fFogEnd; float4 colourFogColour; bool bFogEnabled;
float fFrameTime; float fGameTime; float fAbsoluteTime; bool bIsTimePaused; int iNumberOfLights; texture textureShadow;
struct Light {
    int iType; float3 vPosition; float3 vDirection; float4 colour; float fRange; float fFalloff;
    float fInnerAngle; float fOuterAngle; bool bEnabled; bool bShadowActive;
};
Light light[8];
)";

// A name added to the matcher needs a declaration in kEveryName and a wider mask here, or this
// test no longer covers it.
TEST(AutoParameterMasks, AnEffectWithEveryNameSetsEveryBit) {
    const std::unique_ptr<gfx::Effect> effect = Effect(kEveryName);
    const EffectAutoParameterMasks masks = GetEffectAutoParameterFlags(effect.get());
    EXPECT_EQ(masks.matrices, 0x7FFFu);
    EXPECT_EQ(masks.materialAndScene, 0xFFFFu);
    for (uint32_t light : masks.lights) EXPECT_EQ(light, 0x3FFu);
    EXPECT_EQ(masks.spare, 0u);
}

TEST(AutoParameterMasks, ALightMemberSetsItsBitInTheSlotsTheArrayHas) {
    const std::unique_ptr<gfx::Effect> effect = Effect(R"(
        struct Light { float fRange; };
        Light light[4];
        float fUnrelated;
    )");
    const EffectAutoParameterMasks masks = GetEffectAutoParameterFlags(effect.get());
    for (int slot = 0; slot < kAutoLightSlots; ++slot) {
        // The array has four elements, so slots 0 to 3 get the range bit and the later ones stay
        // zero. The name without a meaning, fUnrelated, adds no bit anywhere.
        EXPECT_EQ(masks.lights[slot], slot < 4 ? kAutoLightRange : 0u) << slot;
    }
    EXPECT_EQ(masks.matrices, 0u);
    EXPECT_EQ(masks.materialAndScene, 0u);
}

TEST(AutoParameterMasks, ANameOfTheWrongTypeLeavesItsBitClear) {
    // Two names here do set bits: the bone matrix, although it is no array, and iScreenWidth,
    // which has its right type. The others have a wrong type or, for MATVIEW, the wrong case.
    const std::unique_ptr<gfx::Effect> effect = Effect(R"(
        float4 matWorld;
        float4x4 vCameraPosition;
        float textureShadow;
        float4 fFogStart;
        texture colourAmbient;
        float4x4 matBoneWorldMatrixArray;
        float4x4 MATVIEW;
        int iScreenWidth;
    )");
    const EffectAutoParameterMasks masks = GetEffectAutoParameterFlags(effect.get());
    EXPECT_EQ(masks.matrices, kAutoMatBoneWorldMatrixArray | kAutoScreenWidth)
        << "a single matrix takes an empty array; names are compared with their case";
    EXPECT_EQ(masks.materialAndScene, 0u);
}

TEST(AutoParameterMasks, ANullEffectHasNoBits) {
    const EffectAutoParameterMasks masks = GetEffectAutoParameterFlags(nullptr);
    EXPECT_EQ(masks.matrices | masks.materialAndScene | masks.spare, 0u);
    for (uint32_t light : masks.lights) EXPECT_EQ(light, 0u);
}

TEST(AutoParameterMasks, ProbingLeavesPlaceholdersTheDrawOverwrites) {
    const std::unique_ptr<gfx::Effect> effect = Effect(R"(
        struct Light { float3 vDirection; float fOuterAngle; };
        Light light[1];
    )");
    // The masks are not needed here; the call is made for what it leaves behind in the effect.
    GetEffectAutoParameterFlags(effect.get());
    gfx::Vec4 direction{};
    ASSERT_EQ(effect->GetVector("light[0].vDirection", direction), os::S_OK);
    // The probe writes to the parameters it tests, so a light direction reads as y = 1 and an
    // outer angle as 1000 until real values are set.
    EXPECT_FLOAT_EQ(direction.y, 1.0f);
    float angle = 0.0f;
    ASSERT_EQ(effect->GetFloat("light[0].fOuterAngle", angle), os::S_OK);
    EXPECT_FLOAT_EQ(angle, 1000.0f);
}

struct Automatic {
    const char* name;
    bool automatic;
};

TEST(AutomaticEffectParameter, NamesTheRendererFills) {
    // Case is ignored here, unlike in the masks. A light index must be one digit from 0 to 7, so 8
    // and 03 are refused. Some names that do have a mask bit, such as matInverseView, iScreenWidth
    // and bShadowActive, are still not automatic.
    const Automatic table[] = {
        {"matWorld", true},         {"MATWORLD", true},          {"matBoneWorldMatrixArray", true},
        {"vCameraFocalPosition", true}, {"colourMaterialAmbient", true}, {"curnumbones", true},
        {"fFogStart", true},        {"iNumberOfLights", true},   {"light[0].iType", true},
        {"LIGHT[7].BENABLED", true}, {"light[8].bEnabled", false}, {"light[0].bShadowActive", false},
        {"light[03].fRange", false}, {"matInverseView", false},   {"matViewToLightProj", false},
        {"iScreenWidth", false},    {"textureShadow", false},    {"matWorldX", false},
        {"", false},
    };
    for (const Automatic& row : table) EXPECT_EQ(IsAutomaticEffectParameter(row.name), row.automatic) << row.name;
}

}  // namespace
