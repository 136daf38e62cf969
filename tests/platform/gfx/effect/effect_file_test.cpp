/*
 * Reads effect text and files without a device and checks what the reader makes of them. The good
 * cases share one model effect and look at its parameters, default values, annotations, techniques
 * and the names that reach into arrays and structures. The bad cases check that a failed read
 * leaves no effect and that the error begins with the file name and the line at fault. Further
 * tests pin the size limits from both sides, with declarations that must be refused and large ones
 * that must still read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gfx/effect/effect.h"
#include "tests/support/model_effect_text.h"
#include "tests/support/temp_folder.h"

namespace {

using gfx::ParameterClass;
using gfx::ParameterType;

// A failed read is reported here with the reader's own messages but does not stop the test,
// because EXPECT_EQ is not fatal. The result can then be null, which is why the callers assert on
// it before using it.
std::unique_ptr<gfx::Effect> Read(std::string_view text) {
    std::unique_ptr<gfx::Effect> effect;
    std::string errors;
    EXPECT_EQ(gfx::CreateEffectFromText(nullptr, text, "test.fx", effect, &errors), os::S_OK) << errors;
    return effect;
}

constexpr const char* kModelEffect = testsupport::kModelEffectText;

// One row per parameter. Zero elements means the parameter is not an array, and objects such as
// strings, textures and samplers have zero rows and columns. The matPalette row, for example,
// reads as 26 elements of 4 rows by 3 columns.
struct ExpectedParameter {
    const char* name;
    const char* semantic;
    ParameterClass parameterClass;
    ParameterType type;
    uint32_t rows;
    uint32_t columns;
    uint32_t elements;
};

TEST(EffectReader, ListsTheParametersInOrderWithTheirDescriptions) {
    const std::unique_ptr<gfx::Effect> effect = Read(kModelEffect);
    ASSERT_NE(effect, nullptr);
    const ExpectedParameter expected[] = {
        {"matWorldViewProj", "WORLDVIEWPROJECTION", ParameterClass::MatrixColumns, ParameterType::Float, 4, 4, 0},
        {"matPalette", "", ParameterClass::MatrixRows, ParameterType::Float, 4, 3, 26},
        {"fShininess", "SPECULARPOWER", ParameterClass::Scalar, ParameterType::Float, 1, 1, 0},
        {"colourTint", "", ParameterClass::Vector, ParameterType::Float, 1, 4, 0},
        {"vOffset", "", ParameterClass::Vector, ParameterType::Float, 1, 3, 0},
        {"iCount", "", ParameterClass::Scalar, ParameterType::Int, 1, 1, 0},
        {"bGlow", "", ParameterClass::Scalar, ParameterType::Bool, 1, 1, 0},
        {"sMode", "", ParameterClass::Object, ParameterType::String, 0, 0, 0},
        {"textureDiffuse", "", ParameterClass::Object, ParameterType::Texture, 0, 0, 0},
        {"textureEnvironment", "ENVCUBEMAP", ParameterClass::Object, ParameterType::TextureCube, 0, 0, 0},
        {"diffuseSampler", "", ParameterClass::Object, ParameterType::Sampler2D, 0, 0, 0},
        {"light", "", ParameterClass::Struct, ParameterType::Void, 0, 0, 8},
    };
    // Fatal on purpose: the loop indexes both lists with the same i, and GetParameter returns null
    // past the end, so a shorter list would be dereferenced as null.
    ASSERT_EQ(effect->GetParameterCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const gfx::ParameterDesc& desc = effect->GetParameter(i)->Desc();
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(desc.name, expected[i].name);
        EXPECT_EQ(desc.semantic, expected[i].semantic);
        EXPECT_EQ(desc.parameterClass, expected[i].parameterClass);
        EXPECT_EQ(desc.type, expected[i].type);
        EXPECT_EQ(desc.rows, expected[i].rows);
        EXPECT_EQ(desc.columns, expected[i].columns);
        EXPECT_EQ(desc.elements, expected[i].elements);
    }
    EXPECT_EQ(effect->GetParameterByName("kPi"), nullptr) << "static variables are not parameters";
    EXPECT_EQ(effect->GetParameter(std::size(expected)), nullptr);
}

TEST(EffectReader, InitialValuesAreTheDefaults) {
    const std::unique_ptr<gfx::Effect> effect = Read(kModelEffect);
    ASSERT_NE(effect, nullptr);
    float shininess = 0.0f;
    EXPECT_EQ(effect->GetFloat("fShininess", shininess), os::S_OK);
    EXPECT_FLOAT_EQ(shininess, 16.0f);
    gfx::Vec4 tint{};
    EXPECT_EQ(effect->GetVector("colourTint", tint), os::S_OK);
    EXPECT_FLOAT_EQ(tint.y, 0.5f);
    EXPECT_FLOAT_EQ(tint.z, 0.25f);
    float offset[3] = {};
    EXPECT_EQ(effect->GetFloatArray("vOffset", offset), os::S_OK);
    EXPECT_FLOAT_EQ(offset[0], -1.0f);
    EXPECT_FLOAT_EQ(offset[1], 2.5f);
    EXPECT_FLOAT_EQ(offset[2], 0.5f);
    int32_t count = 0;
    EXPECT_EQ(effect->GetInt("iCount", count), os::S_OK);
    EXPECT_EQ(count, 16);
    bool glow = false;
    EXPECT_EQ(effect->GetBool("bGlow", glow), os::S_OK);
    EXPECT_TRUE(glow);
    std::string mode;
    EXPECT_EQ(effect->GetString("sMode", mode), os::S_OK);
    EXPECT_EQ(mode, "add");
    gfx::Matrix matrix{};
    // Set to a value the effect does not hold, so that reading zero afterwards proves the getter
    // wrote the matrix.
    matrix.m[2][1] = 7.0f;
    EXPECT_EQ(effect->GetMatrix("matWorldViewProj", matrix), os::S_OK);
    EXPECT_EQ(matrix.m[2][1], 0.0f) << "a declaration without a value starts at zero";
}

TEST(EffectReader, ReadsAnnotationsOfParametersTechniquesAndPasses) {
    const std::unique_ptr<gfx::Effect> effect = Read(kModelEffect);
    ASSERT_NE(effect, nullptr);
    const gfx::EffectParameter* shininess = effect->GetParameterByName("fShininess");
    ASSERT_NE(shininess, nullptr);
    EXPECT_EQ(shininess->Desc().annotations, 5u);
    std::string text;
    EXPECT_EQ(shininess->GetAnnotationByName("UIWidget")->GetString(text), os::S_OK);
    EXPECT_EQ(text, "Slider");
    float value = 0.0f;
    EXPECT_EQ(shininess->GetAnnotationByName("UIMax")->GetFloat(value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 128.0f);
    EXPECT_EQ(shininess->GetAnnotationByName("UIStep")->Desc().type, ParameterType::Float);
    EXPECT_EQ(shininess->GetAnnotationByName("UIName")->Desc().type, ParameterType::String);
    EXPECT_EQ(shininess->GetAnnotationByName("uiname"), nullptr) << "names are compared with their case";

    ASSERT_EQ(effect->GetTechniqueCount(), 2u);
    const gfx::EffectTechnique* standard = effect->GetTechniqueByName("Standard");
    ASSERT_NE(standard, nullptr);
    ASSERT_EQ(standard->annotations.size(), 1u);
    EXPECT_EQ(standard->annotations[0].Desc().name, "Kind");
    ASSERT_EQ(standard->passes.size(), 2u);
    EXPECT_EQ(standard->passes[0].name, "P0");
    // The second pass is declared without a name; it is still listed, with an empty string as its
    // name.
    EXPECT_EQ(standard->passes[1].name, "");
    ASSERT_EQ(standard->passes[0].annotations.size(), 1u);
    EXPECT_EQ(standard->passes[0].annotations[0].GetFloat(value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(effect->GetTechnique(1)->passes[0].name, "Only");
}

TEST(EffectReader, NamesReachIntoArraysAndStructures) {
    const std::unique_ptr<gfx::Effect> effect = Read(kModelEffect);
    ASSERT_NE(effect, nullptr);
    const gfx::EffectParameter* range = effect->GetParameterByName("light[3].fRange");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Desc().type, ParameterType::Float);
    EXPECT_EQ(effect->GetParameterByName("light[3]")->Desc().structMembers, 3u);
    EXPECT_NE(effect->GetParameterByName("matPalette[25]"), nullptr);
    // Each name breaks one rule: an index equal to the element count (8 and 26, where 7 and 25 are
    // the last), an unknown member, a member taken from a whole array without an index, an index
    // that is empty, not a number or not closed, a member of a scalar, and a name that does not
    // exist. All of them give null rather than the nearest match.
    for (const char* missing : {"light[8].fRange", "light[3].fSpot", "light.fRange", "light[]", "light[x]", "light[3",
                                "matPalette[26]", "fShininess.x", "nothing"}) {
        EXPECT_EQ(effect->GetParameterByName(missing), nullptr) << missing;
    }
    EXPECT_EQ(effect->SetFloat("light[3].fRange", 250.0f), os::S_OK);
    float value = 0.0f;
    EXPECT_EQ(effect->GetFloat("light[3].fRange", value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 250.0f);
    EXPECT_EQ(effect->GetFloat("light[2].fRange", value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 0.0f) << "each element keeps its own value";
}

// The line counts from 1 and is the one the error must name, which is not always the line where
// the mistake was made.
struct BadEffect {
    const char* text;
    int line;
};

TEST(EffectReader, TextThatDoesNotReadFailsNamingTheLine) {
    const BadEffect cases[] = {
        {"float a;\nfloat b = ;\n", 2},
        {"float a;\n\nfloat4 b = {1, 2, 3};\n", 3},
        {"float a\nfloat b;\n", 2},
        {"float a;\nfloat a;\n", 2},
        {"technique T {\n  pass P { \n", 3},
        {"float f = \"text\";\n", 1},
        {"/* never closed\nfloat a;\n", 1},
        {"float a;\nstring s = \"open\n;", 2},
        {"void v;\n", 1},
        {"float a[0];\n", 1},
        {"float a;\nfloat b[1e300];\n", 2},
        {"float a[2.5];\n", 1},
        {"unknown_type x;\n", 1},
        {"#define F(x) x\nfloat a;\n", 1},
        {"technique T { float x; }\n", 1},
        {"float a < int Count = 1.5.2; >;\n", 1},
        {"struct S { float4x4 m[4096]; };\nS s[4096];\n", 2},
        {"struct S { float4x4 m[4096]; float x; };\n", 1},
        {"struct A { float4x4 m[64]; };\nstruct B { A a[64]; };\nstruct C { B b[64]; };\n", 2},
        {"struct A { float4 v[64]; };\nA a[64];\nA b[2], c[300];\n", 3},
    };
    for (const BadEffect& bad : cases) {
        std::unique_ptr<gfx::Effect> effect;
        std::string errors;
        EXPECT_EQ(gfx::CreateEffectFromText(nullptr, bad.text, "bad.fx", effect, &errors), os::E_FAIL) << bad.text;
        EXPECT_EQ(effect, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix such as "bad.fx(2,". The column after the comma is left open.
        EXPECT_EQ(errors.rfind("bad.fx(" + std::to_string(bad.line) + ",", 0), 0u) << bad.text << "\n" << errors;
        EXPECT_NE(errors.find("error"), std::string::npos);
    }
}

// The text grows by one line per level while the content doubles: A10 holds 1024 floats and A22
// holds 4194304, all from 24 lines without a single array. A limit on array sizes alone would not
// stop this, so the size has to be checked as structures are nested.
TEST(EffectReader, StructuresThatDoubleAtEachLevelAreRefusedWhereTheyGrowTooLarge) {
    // Each level holds two of the one below: level 22 would be some eight million nodes.
    const auto name = [](int level) {
        std::string text = "A";
        text += std::to_string(level);
        return text;
    };
    std::string text = "struct A0 { float x; };\n";
    for (int level = 1; level <= 22; ++level) {
        text += "struct " + name(level) + " { " + name(level - 1) + " a; " + name(level - 1) + " b; };\n";
    }
    text += "A22 big;\n";
    std::unique_ptr<gfx::Effect> effect;
    std::string errors;
    EXPECT_EQ(gfx::CreateEffectFromText(nullptr, text, "doubling.fx", effect, &errors), os::E_FAIL);
    EXPECT_NE(errors.find("structure too large"), std::string::npos) << errors;
}

// The counterpart of the refused sizes: palette holds 4096 matrices, 65536 floats, and many holds
// 64 times 64 vectors. If a limit is tightened too far, this test fails while the ones for bad
// text still pass.
TEST(EffectReader, TheLargestArraysStillRead) {
    const std::unique_ptr<gfx::Effect> effect =
        Read("float4x4 palette[4096];\nstruct S { float4 v[64]; };\nS many[64];\n");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->GetParameterByName("palette"), nullptr);
    ASSERT_NE(effect->GetParameterByName("many"), nullptr);
}

TEST(EffectReader, FilesAreReadWithTheirPathInTheErrors) {
    testsupport::TempFolder folder;
    folder.Write("fx/good.fx", "float fValue = 2;\ntechnique T { pass P {} }\n");
    folder.Write("fx/bad.fx", "float fValue = 2;\nfloat4 = 1;\n");
    std::unique_ptr<gfx::Effect> effect;
    // Filled beforehand to show that a successful read empties the error text instead of leaving
    // an old message in it.
    std::string errors = "stale";
    ASSERT_EQ(gfx::CreateEffectFromFile(nullptr, folder.Wide(u"fx\\good.fx"), effect, &errors), os::S_OK);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetParameterCount(), 1u);
    EXPECT_EQ(errors, "");

    // The effect still holds the good file at this point, so the null check that follows shows
    // that a failed read clears the caller's pointer. The message is searched for "bad.fx(2,"
    // rather than compared from its start, because the folder's path comes before the name.
    EXPECT_EQ(gfx::CreateEffectFromFile(nullptr, folder.Wide(u"fx\\bad.fx"), effect, &errors), os::E_FAIL);
    EXPECT_EQ(effect, nullptr);
    EXPECT_NE(errors.find("bad.fx(2,"), std::string::npos) << errors;

    // The error text is optional: null is passed here, and the result code alone tells that the
    // file is missing.
    EXPECT_EQ(gfx::CreateEffectFromFile(nullptr, folder.Wide(u"fx\\missing.fx"), effect, nullptr),
              os::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(effect, nullptr);
}

}  // namespace
